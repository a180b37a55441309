// The steps of a container view's layout call that the layout pass, the measuring pass and the looks
// share: the call's arguments, the size of an item, the item's template and instance, the resize
// target. Internal to the project module.
#ifndef QOR_PROJECT_CONTAINER_VIEW_STEPS_H
#define QOR_PROJECT_CONTAINER_VIEW_STEPS_H

#include "qor_containerViewElement2D.h"
#include "qor_itemCanvas2D.h"

#include <algorithm>

namespace qor {
namespace container_view {

// Tree indentation per level, and its constant part.
constexpr int TREE_INDENT_PER_LEVEL = 20;
constexpr int TREE_INDENT_BASE = 4;
// The gap between the widest item and the shortcut column.
constexpr int SHORTCUT_GAP = 32;
// Added to the widest item when the measured height is limited to fewer rows than there are items.
constexpr int LIMITED_ROWS_ALLOWANCE = 16;

// The arguments of one unfoldElementsOnScreen call.
template <typename T>
struct LayoutCall {
    ISceneReserved* m_sceneReserved;
    const Rect<T>& m_rect;
    IElement2D<T>* m_parent;
    IObject* m_object;
    ContainerViewReferenceUpdate_FUNC<T> m_referenceCallback;
    ContainerViewTransformUpdate_FUNC<T> m_transformCallback;
};

// max(minimum, min(maximum, value)): a minimum above the maximum wins.
template <typename T>
T clampSize(T value, T minimum, T maximum)
{
    return std::max(minimum, std::min(maximum, value));
}

// The width of an item from its canvas: the measured content width or the fixed width, clamped.
template <typename T>
T itemWidthOf(const ItemCanvas2D<T>& canvas, const Rect<T>& content)
{
    return clampSize(canvas.m_addContentWidth ? content.width : canvas.m_fixedSize.width, canvas.m_minWidth,
                     canvas.m_maxWidth);
}

template <typename T>
T itemHeightOf(const ItemCanvas2D<T>& canvas, const Rect<T>& content)
{
    return clampSize(canvas.m_addContentHeight ? content.height : canvas.m_fixedSize.height, canvas.m_minHeight,
                     canvas.m_maxHeight);
}

template <typename T>
bool_t isTreeIndented(const ContainerViewElement2D<T>& element)
{
    return element.m_treeViewMode == static_cast<int32_t>(ContainerTreeViewModeEnum::INDENTATION);
}

template <typename T>
bool_t isViewMode(const ContainerViewElement2D<T>& element, ContainerViewModeEnum mode)
{
    return element.m_viewMode == static_cast<int32_t>(mode);
}

// The right edge at which an icon row wraps: the rect's width less the right margin, or the
// horizontal space after the left margin.
template <typename T>
T iconRowLimit(const ContainerViewElement2D<T>& element, const Rect<T>& rect)
{
    return element.m_marginNewline ? rect.width - element.m_marginRight
                                   : element.m_marginLeft + element.m_maxHorizontalSpace;
}

// The icon row that no item has closed yet: the items after the last close. Only the item at the
// last position closes the final row, so when that item wraps, is hidden or is not measured, the
// row still open is added after the loop.
template <typename T>
struct OpenIconRow {
    bool_t m_open = 0;
    T m_height = 0;

    void add(T height)
    {
        m_height = m_open ? std::max(m_height, height) : height;
        m_open = 1;
    }
    // A row was closed; a wrapping item opens the next one.
    void closeAndOpen(bool_t wraps, T height)
    {
        m_open = wraps;
        m_height = wraps ? height : T(0);
    }
};

// The 2D template that item shows, or null.
template <typename T>
IObject* templateOf(IViewItem2D<T>* item)
{
    IObject* object = item->getAspectTemplate().getObject();
    if (object == nullptr || !object->findClassGUID(QOR_TEMPLATE_2D_CLASS_GUID)) return nullptr;
    return object;
}

// A new instance (owned by the caller) of item's template, its reference bound and clean, parented
// to parent; null when the item makes none.
template <typename T>
IInstanceElement2D<T>* createItemInstance(IViewItem2D<T>* item, IObject* itemTemplate, IElement2D<T>* parent)
{
    IInstanceElement2D<T>* instance = item->createInstanceElementToMatchItem();
    if (instance == nullptr) return nullptr;
    instance->getMutableReference().refObject(itemTemplate, item->getAspectTemplate().getGUID());
    instance->getMutableReference().setDirty(0);
    instance->setParentToResize(2);
    instance->setSignalEventToParent(2);
    instance->setParent(parent);
    return instance;
}

// The element whose size follows the container's content, with one owner for the caller, or null:
// the container's top-level object, or its ancestor parentToResize levels up, or the parent of a
// multi-aspect element found so; only a 2D element counts.
template <typename T>
IObject* findResizeTarget(const ContainerViewElement2D<T>& element);

// The looks of the item states written into instance: every group when writeAll is set, else the
// groups whose change flags are raised. True when something was written.
template <typename T>
bool_t writeItemLooks(const ContainerViewElement2D<T>& element, IInstanceElement2D<T>* instance, bool_t writeAll);

// Measures the unfolded items through off-screen instances; true when it changed the resize
// target's content rect.
template <typename T>
bool_t measureItems(ContainerViewElement2D<T>& element, const LayoutCall<T>& call, IObject* resizeTarget);

} // namespace container_view
} // namespace qor

#endif
