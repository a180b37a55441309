// qor::ContainerViewElement2D<T> (T float or double): the 2D element that shows a tree of view items
// inside its rect as icons, rows or rows with columns, optionally indented as a tree. It holds the
// items and columns, the margins, scroll offset and arrangement limits, and the looks of the items
// in six states; once per frame the engine has it flatten the item tree (unfoldViewItems), measure
// the items when something changed and lay out the items on screen, each shown by an instance of
// the item's aspect template (unfoldElementsOnScreen).
//
// The properties come from the one table of qor_containerViewProperties.h. The component parts are
// compiled apart: properties, paths and copies (qor_containerViewElement2D.cpp), file keys
// (qor_containerViewFileKeys.cpp), unfolding and finds (qor_containerViewUnfolding.cpp), looks
// (qor_containerViewLooks.cpp), measuring (qor_containerViewMeasuring.cpp) and the on-screen layout
// (qor_containerViewLayout.cpp).
#ifndef QOR_PROJECT_CONTAINER_VIEW_ELEMENT_2D_H
#define QOR_PROJECT_CONTAINER_VIEW_ELEMENT_2D_H

#include "qor_containerViewProperties.h"
#include "qor_element2D.h"

namespace qor {

// The change flags of the element: the layout's resize flag and the thirteen look groups in look
// order; written to by variable paths, consumed by the layout.
enum class ContainerViewChange : int {
    NO_FLAG = -1,
    ContainerResize,
#define QOR_CONTAINER_VIEW_CHANGE_ENUMERATOR(Group) Group,
    QOR_CONTAINER_VIEW_LOOK_GROUPS(QOR_CONTAINER_VIEW_CHANGE_ENUMERATOR)
#undef QOR_CONTAINER_VIEW_CHANGE_ENUMERATOR
        COUNT
};

constexpr int CONTAINER_VIEW_CHANGE_COUNT = static_cast<int>(ContainerViewChange::COUNT);
constexpr int CONTAINER_VIEW_FIRST_LOOK_GROUP = static_cast<int>(ContainerViewChange::ContainerResize) + 1;

// The member type of each property kind (LIST has two members, see the class).
#define QOR_CONTAINER_VIEW_TYPE_SCALAR T
#define QOR_CONTAINER_VIEW_TYPE_VECTOR Vector2<T>
#define QOR_CONTAINER_VIEW_TYPE_FLAG bool_t
#define QOR_CONTAINER_VIEW_TYPE_COUNT uint32_t
#define QOR_CONTAINER_VIEW_TYPE_COLOR ColorRGBA<float>
#define QOR_CONTAINER_VIEW_TYPE_FONT FontDescription
#define QOR_CONTAINER_VIEW_TYPE_GUID guid_t
#define QOR_CONTAINER_VIEW_TYPE_PATTERN int32_t
#define QOR_CONTAINER_VIEW_TYPE_VIEW_MODE int32_t
#define QOR_CONTAINER_VIEW_TYPE_TREE_VIEW_MODE int32_t

#define QOR_CONTAINER_VIEW_MEMBER_LIST(name) \
    IListOfObjects* m_##name; \
    bool_t m_##name##ByRef;
#define QOR_CONTAINER_VIEW_MEMBER_OF_KIND(KIND, name) QOR_CONTAINER_VIEW_TYPE_##KIND m_##name;
#define QOR_CONTAINER_VIEW_MEMBER_SCALAR(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(SCALAR, name)
#define QOR_CONTAINER_VIEW_MEMBER_VECTOR(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(VECTOR, name)
#define QOR_CONTAINER_VIEW_MEMBER_FLAG(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(FLAG, name)
#define QOR_CONTAINER_VIEW_MEMBER_COUNT(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(COUNT, name)
#define QOR_CONTAINER_VIEW_MEMBER_COLOR(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(COLOR, name)
#define QOR_CONTAINER_VIEW_MEMBER_FONT(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(FONT, name)
#define QOR_CONTAINER_VIEW_MEMBER_GUID(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(GUID, name)
#define QOR_CONTAINER_VIEW_MEMBER_PATTERN(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(PATTERN, name)
#define QOR_CONTAINER_VIEW_MEMBER_VIEW_MODE(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(VIEW_MODE, name)
#define QOR_CONTAINER_VIEW_MEMBER_TREE_VIEW_MODE(name) QOR_CONTAINER_VIEW_MEMBER_OF_KIND(TREE_VIEW_MODE, name)
#define QOR_CONTAINER_VIEW_DECLARE_MEMBER(KIND, Name, name, GROUP, INITIAL) QOR_CONTAINER_VIEW_MEMBER_##KIND(name)

template <typename T>
class ContainerViewElement2D;

// The companion: the checked items and the resize flag, and the element's own level.
template <typename T>
class ContainerViewElement2DCompanion : public BackwardsReserved<ContainerViewElement2D<T>, IContainerViewElement2D<T>,
                                                                 ContainerViewElement2DReserved<T> > {
public:
    explicit ContainerViewElement2DCompanion(ContainerViewElement2D<T>* owner);

    QOR_CONTAINER_VIEW_ELEMENT2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    void copy_Backwards(const IContainerViewElement2D<T>* source) override;
};

template <typename T>
class ContainerViewElement2D : public Element2D<T>, public virtual IContainerViewElement2D<T> {
public:
    typedef ContainerViewReferenceUpdate_FUNC<T> ReferenceCallback;
    typedef ContainerViewTransformUpdate_FUNC<T> TransformCallback;

    ContainerViewElement2D();
    ~ContainerViewElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same).
    void init_This();
    void release_This();
    void copy_Backwards(const ContainerViewElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Clears the transform-updated marks of element and of the visible elements below it: the
    // unfolded aspect of an instance, the running aspects of a multi-aspect element, the children.
    static void resetTransformUpdated(IElement2D<T>* element);

    bool_t& changeFlag(ContainerViewChange change) { return m_dirty[static_cast<int>(change)]; }
    bool_t changeFlag(ContainerViewChange change) const { return m_dirty[static_cast<int>(change)]; }

    // The stored properties (columns and view items each with their by-reference flag).
    QOR_CONTAINER_VIEW_PROPERTIES(QOR_CONTAINER_VIEW_DECLARE_MEMBER)
    // The change flags, all raised by init_This.
    bool_t m_dirty[CONTAINER_VIEW_CHANGE_COUNT];
    // The items in display order (owned), and item GUID to on-screen instance (owned).
    IArrayOfObjects* m_unfoldedViewItems;
    IHashMapOfObjects<guid_t>* m_unfoldedElements;
    // Kept by the list widgets through the companion; one owner each.
    IViewItem2D<T>* m_lastCheckedItem;
    IListOfObjects* m_checkedItems;
    // The widest measured item in whole pixels; UNMEASURED until something was measured.
    uint32_t m_tempMaxItemWidth;
    RectSize<T> m_tempContainerSizeOnScreen;
    RectSize<T> m_tempMaxContainerSize;
    RectSize<T> m_tempAverageItemSize;
    // The element's own top-level object, stored by every path lookup; never owned.
    IObject* m_containerView;
    ContainerViewElement2DCompanion<T>* m_containerViewElement2DReserved;

    static constexpr uint32_t UNMEASURED = 0xFFFFFFFE;

private:
    ContainerViewElement2D(const ContainerViewElement2D&) = delete;
    ContainerViewElement2D& operator=(const ContainerViewElement2D&) = delete;
};

extern template class ContainerViewElement2DCompanion<float>;
extern template class ContainerViewElement2DCompanion<double>;
extern template class ContainerViewElement2D<float>;
extern template class ContainerViewElement2D<double>;

} // namespace qor

#endif
