// qor::TreeViewWidget2D<T> and qor::TreeItem2D<T>: a list view whose items hold child items, shown
// as a tree that opens and closes. The items are nodes of the view item tree and carry their opened
// flag; the skin's container view flattens the tree by the mode the view hands it; the GUI engine
// toggles items. The item adds the parent look of its row. Registered as "TreeViewWidget2D{float}",
// "TreeItem2D{double}", ...; the bases of the menu box and the property view.
#ifndef QOR_GUI_TREE_VIEW_H
#define QOR_GUI_TREE_VIEW_H

#include "qor_listItem.h"
#include "qor_listView.h"

namespace qor {

template <typename T>
class TreeItem2D;
template <typename T>
class TreeViewWidget2D;

template <typename T>
class TreeItem2DCompanion : public TreeNodeBackwardsReserved<TreeItem2D<T>, ITreeItem2D<T>, TreeItem2DReserved<T> > {
public:
    typedef TreeNodeBackwardsReserved<TreeItem2D<T>, ITreeItem2D<T>, TreeItem2DReserved<T> > Frame;
    explicit TreeItem2DCompanion(TreeItem2D<T>* item);
    void copy_Backwards(const ITreeItem2D<T>* source) override;
};

template <typename T>
class TreeViewWidget2DCompanion
    : public BackwardsReserved<TreeViewWidget2D<T>, ITreeViewWidget2D<T>, TreeViewWidget2DReserved<T> > {
public:
    typedef BackwardsReserved<TreeViewWidget2D<T>, ITreeViewWidget2D<T>, TreeViewWidget2DReserved<T> > Frame;
    explicit TreeViewWidget2DCompanion(TreeViewWidget2D<T>* view);
    void copy_Backwards(const ITreeViewWidget2D<T>* source) override;
};

// The object operations of a class that adds one level to a GUI class over T.
#define QOR_DECLARE_GUI_LEVEL_IDENTITY() \
    void copyUnsafe(const IObject* source) override; \
    IObject* clone() const override; \
    void clear() override; \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    VariableTypeEnum getClassVariableTypeEnum() const override; \
    unsigned long getClassVariableTypeSize() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override; \
    bool_t readSerialized(IDeserializer* deserializer) override; \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override; \
    void init_This(); \
    void release_This(); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer);

template <typename T>
class TreeItem2D : public ListItem2D<T>, public virtual ITreeItem2D<T> {
public:
    TreeItem2D();
    ~TreeItem2D() override;

    QOR_DECLARE_GUI_LEVEL_IDENTITY()
    // A parent's row shows "ParentOpen" or "ParentClosed", else "Parent", else "Normal".
    bool_t copyVariablesToInstanceElement(IElement* element) const override;
    TreeItem2DReserved<T>* getTreeItem2DReserved() const override;

    void copy_Backwards(const TreeItem2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutNodes);

    TreeItem2DCompanion<T>* m_treeItem2DReserved;
};

template <typename T>
class TreeViewWidget2D : public ListViewWidget2D<T>, public virtual ITreeViewWidget2D<T> {
public:
    TreeViewWidget2D();
    ~TreeViewWidget2D() override;

    QOR_DECLARE_GUI_LEVEL_IDENTITY()
    bool_t isAspectVariableAlreadyStored(const String& name) override;
    void updateUnfoldedAspect() override;
    QOR_ITREE_VIEW_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void copy_Backwards(const TreeViewWidget2D<T>* p_src);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);
    // "ContainerView.TreeViewMode" from the behaviour, unless the variables are locked.
    void updateTreeViewAspect();

    TreeViewWidget2DBehaviorEnum m_treeBehavior;
    TreeViewWidget2DCompanion<T>* m_treeViewWidget2DReserved;

private:
    void writeTreeViewMode();
};

extern template class TreeItem2DCompanion<float>;
extern template class TreeItem2DCompanion<double>;
extern template class TreeItem2D<float>;
extern template class TreeItem2D<double>;
extern template class TreeViewWidget2DCompanion<float>;
extern template class TreeViewWidget2DCompanion<double>;
extern template class TreeViewWidget2D<float>;
extern template class TreeViewWidget2D<double>;

} // namespace qor

#endif
