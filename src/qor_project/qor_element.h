// qor::Element, the base of every scene element: a named, indexed node of a GUID-keyed object tree
// (through the tree-node wrapper, which holds the implementing node) with its behaviour flags, the
// draw order of its children, a shortcut to another element, attribute collections, signals for
// the engines and an embedded resources pack.
//
// The element's own operations call the other operations of the same object on its top-level
// object, so that a class extending the element through its wrapper (a widget) takes part.
#ifndef QOR_PROJECT_ELEMENT_H
#define QOR_PROJECT_ELEMENT_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_containerWrappers.h"
// The draw order is a sorted map: its users need the map's iterators.
#include "qor_sortedMap.h"

#include <cstdint>

namespace qor {

class Element;

// The element's companion: the element's own lifecycle levels (for classes extending it through its
// wrapper), its editor mode, minimized chain and temporary flags.
class ElementCompanion : public TreeNodeBackwardsReserved<Element, IElement, ElementReserved> {
public:
    explicit ElementCompanion(Element* owner);

    QOR_ELEMENT_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IElement* source) override;
};

class Element : public WTreeNodeGUIDListOfObjects, public virtual IElement {
public:
    Element();
    ~Element() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReference(const String& path) override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValue(const String& path, IVariableValueAbstract* value) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    // The tree-node operations that also keep the draw order.
    bool_t pushFront(ITreeNodeListOfObjects* child) override;
    bool_t pushBack(ITreeNodeListOfObjects* child) override;
    bool_t remove(ITreeNodeListOfObjects* child) override;
    void clearNodes() override;

    QOR_IELEMENT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // The element's level of the object lifecycle (the companion runs the same).
    void init_This();
    void release_This();
    void copy_Backwards(const Element* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag, bool_t withoutChildren);

    // The top-level object as an element: the outermost wrapper (or the class derived from it), else
    // this element.
    IElement* getTopLevelElement() const;

    // Rereads m_graphicsAttributeSlots from m_graphicsAttributes; every change of the array ends here.
    void refreshGraphicsAttributeSlots();

    // What the engines' walks read of every element in every frame comes first, beside the wrapper
    // part: a walk then touches two or three of the object's cache lines instead of most of them.
    uint32_t m_index;
    // The rank of the layer of the parent's draw order that holds this element.
    int32_t m_drawOrderRank;
    bool_t m_enabled;
    bool_t m_visible;
    bool_t m_audible;
    bool_t m_collision;
    bool_t m_dynamic;
    bool_t m_clientPage;
    bool_t m_hidden;
    bool_t m_overlayed;
    bool_t m_relevantForContentRect;
    bool_t m_unfoldedAspect;
    bool_t m_editorMode;
    bool_t m_pendingResizeSignal;
    bool_t m_tempEnabled;
    bool_t m_tempVisible;
    bool_t m_tempAudible;
    bool_t m_tempCollision;
    bool_t m_tempDynamic;
    bool_t m_tempEditorMode;
    // Rank to layer (a GUID-keyed map of children in drawing order); made on first use.
    ISortedMapOfObjects<int>* m_drawOrder;
    // The flat draw order, rebuilt when the draw order is dirty.
    mutable IArrayOfObjects* m_unfoldedDrawOrder;
    // The first entries of m_graphicsAttributes as graphics attributes (null where absent or of
    // another class), refreshed whenever the array changes: a frame reaches each attribute in one
    // load instead of through the array object and its storage.
    static constexpr uint32_t GRAPHICS_ATTRIBUTE_SLOTS = 4;
    IGraphicsAttribute* m_graphicsAttributeSlots[GRAPHICS_ATTRIBUTE_SLOTS];
    // The element the shortcut found last.
    mutable IElement* m_shortcutTarget;
    ElementCompanion* m_elementReserved;
    IArrayOfObjects* m_graphicsAttributes;
    // Its length is the first thing a shortcut look-up asks, for every element.
    String m_shortcutDepartureTargetParentKeyword;
    String m_name;
    String m_shortcutDepartureTargetName;
    uint32_t m_shortcutDepartureTargetIndex;
    uint32_t m_parentToResize;
    uint32_t m_signalEventToParent;
    uint32_t m_graphicsFeedbackParentCount;
    // Stores its default on first read.
    mutable String m_shortcutArrivalKeyword;
    String m_graphicsFeedbackPath;
    IArrayOfObjects* m_physicsAttributes;
    IArrayOfObjects* m_audioAttributes;
    IElement* m_lastCheckedElement;
    IListOfObjects* m_minimizedChain;
    IResourcesPack* m_embeddedResourcesPack;

private:
    // Places a child in layer rank at the front (last drawn) or back of the layer.
    void placeChildInDrawOrder(int32_t rank, const guid_t& guid, IElement* child, bool_t atFront,
                               const char* function);
    // Moves a child one step towards the front or back of its layer.
    void moveChildInDrawOrder(const guid_t& guid, IElement* child, bool_t forward, const char* function);
    // The parent's draw-order operation for this element.
    template <class Operation>
    void actOnParentDrawOrder(const char* function, Operation operation);
    // Drops the children read from a file that are null or not elements.
    void dropForeignChildren();

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
};

} // namespace qor

#endif
