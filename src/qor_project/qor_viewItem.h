// qor::ViewItem, one entry of a list, tree or icon view: a tree node whose children are further
// items, with a name and index that the finds and the nodes[...] paths match, the column it belongs
// to, five flags, the cells of a row (items keyed by column name), and the aspect template and
// aspect variables from which a container view makes and fills the instance element that shows it.
//
// The item's own operations call the other operations of the same object on its top-level object,
// so that a class extending the item through its wrapper (a GUI item) takes part.
#ifndef QOR_PROJECT_VIEW_ITEM_H
#define QOR_PROJECT_VIEW_ITEM_H

#include "qor_api_project.h"
#include "qor_aspectVariableStore.h"
#include "qor_backwardsReserved.h"
#include "qor_containerWrappers.h"

#include <cstdint>

namespace qor {

class ViewItem;

// The item's companion: the item's own lifecycle levels and its scratch values.
class ViewItemCompanion : public TreeNodeBackwardsReserved<ViewItem, IViewItem, ViewItemReserved> {
public:
    explicit ViewItemCompanion(ViewItem* owner);

    QOR_VIEW_ITEM_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IViewItem* source) override;
};

class ViewItem : public WTreeNodeListOfObjects, public virtual IViewItem {
public:
    ViewItem();
    ~ViewItem() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReference(const String& path) override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValue(const String& path, IVariableValueAbstract* value) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    bool_t pushFront(ITreeNodeListOfObjects* child) override;
    bool_t pushBack(ITreeNodeListOfObjects* child) override;
    void clearNodes() override;

    QOR_IVIEW_ITEM_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The item's level of the object lifecycle (the companion runs the same). A derived class runs
    // them first for its base level.
    void init_This();
    void release_This();
    void copy_Backwards(const ViewItem* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t skipNodes);

    // The top-level object as a view item: the outermost wrapper (or the class derived from it),
    // else this item.
    IViewItem* getTopLevelItem() const;

    String m_name;
    uint32_t m_index;
    String m_column;
    bool_t m_enabled;
    bool_t m_visible;
    bool_t m_hidden;
    bool_t m_opened;
    bool_t m_alwaysOpened;
    // Column name to cell (a view item that is not a child of this one); one owner.
    IHashMapOfObjects<String>* m_cells;
    // The aspect variables and the aspect template.
    AspectVariableStore m_aspects;
    String m_selectedAspectFeature;
    String m_selectedAspectState;
    String m_selectedAspectAction;
    // Depth in the tree that a container view unfolded; not saved.
    uint32_t m_treeShift;
    // Scratch values of the item's users, reached through the companion; not saved.
    bool_t m_tempEnabled;
    bool_t m_tempVisible;
    bool_t m_tempHidden;
    GUIDReference<ITemplate> m_tempAspectTemplate;
    ViewItemCompanion* m_viewItemReserved;

private:
    // Marks the top-level object dirty, as every setter that changed something does.
    void markChanged() const;
    // Drops the children read from a file that are not view items, with a WARNING.
    void dropForeignNodes();

    ViewItem(const ViewItem&) = delete;
    ViewItem& operator=(const ViewItem&) = delete;
};

// Hands the aspect variables of an item or column of a dimension to an instance element: nothing
// unless top is dirty; base(element) alone while there is no dirty map or element is no instance of
// the dimension; else every variable, then base(element) too (true when all of it succeeded).
template <class Instance, class Base>
bool_t passDimensionAspectVariables(const IObject* top, const IHashMapOfObjects<String>* map, IElement* element,
                                    Base base)
{
    if (!top->isDirty()) return 1;
    Instance* instance = asClassOf<Instance>(element);
    if (map == nullptr || !map->isDirty() || instance == nullptr) return base(element);
    const bool_t passed = AspectVariableStore::passTo(map, instance);
    return base(element) && passed;
}

} // namespace qor

#endif
