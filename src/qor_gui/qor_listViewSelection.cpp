// The list view's selection (kept by the container view of its skin), its item finds and its two
// scroll bars.
#include "qor_containerOfObjects.h"
#include "qor_listItemCheck.h"
#include "qor_listView.h"
#include "qor_listViewAspectNames.h"

namespace qor {

namespace {

// Wildcard of the two finds below: as an index it matches every item of the name, and as either
// end of a range it leaves that end open. setCheckedItem does not know it and compares it like any
// other index.
const uint32_t ANY_INDEX = 0xFFFFFFFEu;
// Step of the horizontal bar. The vertical bar steps by the average item height instead.
const float H_SCROLL_SMALL_CHANGE = 8.0f;
// A large change is this many small ones: 8 * 5 = 40 for the horizontal bar.
const float LARGE_CHANGE_STEPS = 5.0f;

// A size the container view reported, in float or double.
bool_t readReportedSize(IVariableValueAbstract* value, RectSize<float>& size)
{
    // A dynamic_cast of a null pointer gives null, so a value that was not reported passes both
    // casts and ends in the 0 below with size untouched.
    if (auto* single = dynamic_cast<IVariableValue<RectSize<float> >*>(value)) {
        size = single->getValue();
        return 1;
    }
    if (auto* twice = dynamic_cast<IVariableValue<RectSize<double> >*>(value)) {
        const RectSize<double>& reported = twice->getValue();
        size = RectSize<float>(static_cast<float>(reported.width), static_cast<float>(reported.height));
        return 1;
    }
    return 0;
}

// A feedback value held for the length of an operation.
struct HeldFeedback {
    IVariableValueAbstract* m_value = nullptr;
    ~HeldFeedback()
    {
        // Releasing in the destructor covers the early returns of the operations below, and it
        // happens only after their return expression has been evaluated.
        if (m_value != nullptr) m_value->release();
    }
};

// The clamp of a scroll offset: 0 when everything is visible, the last offset that still shows
// content when position runs past it, else position itself (negative ones too).
template <typename T>
T clampScrollPosition(T position, T visible, T content)
{
    // With 100 visible of 250, position 200 gives 300 > 250 and is clamped to 150, while position
    // 120 stays. When content and visible are equal, a positive position gives content - visible,
    // which is 0.
    if (visible > content) return T(0);
    if (visible + position > content) return content - visible;
    return position;
}

} // namespace

// Goes from the feedback value to the object it names, then to the container view interface.
// holder is set before any test, so it may need releasing even when the result is null; the
// callers here pass the member of a HeldFeedback and keep it until they have finished with the
// view.
template <typename T>
IContainerViewElement2D<T>* ListViewWidget2D<T>::findContainerView(IVariableValueAbstract*& holder) const
{
    holder = self()->getFeedbackValue(listViewAspect::containerView(), 0);
    auto* reference = dynamic_cast<IVariableValue<IObject*>*>(holder);
    IObject* object = reference != nullptr ? reference->getValue() : nullptr;
    // The class GUID is tested before the cast, so an object of another class under this name
    // counts as no container view.
    if (object == nullptr || !object->findClassGUID(QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID)) return nullptr;
    return dynamic_cast<IContainerViewElement2D<T>*>(object);
}

// ---- selection

template <typename T>
IViewItem2D<T>* ListViewWidget2D<T>::getLastCheckedItem(bool_t addRef) const
{
    HeldFeedback held;
    IContainerViewElement2D<T>* view = findContainerView(held.m_value);
    // Without a container view there is no selection to ask, and the result is null.
    return view != nullptr ? view->getContainerViewElement2DReserved()->getLastCheckedItem(addRef) : nullptr;
}

// Has no effect when the skin has no container view; the item is not remembered for later.
template <typename T>
void ListViewWidget2D<T>::setLastCheckedItem(IViewItem2D<T>* item)
{
    HeldFeedback held;
    if (IContainerViewElement2D<T>* view = findContainerView(held.m_value))
        view->getContainerViewElement2DReserved()->setLastCheckedItem(item);
}

// Returns null, not an empty list, when there is no container view, so callers must test for it.
template <typename T>
IListOfObjects* ListViewWidget2D<T>::getCheckedItems() const
{
    HeldFeedback held;
    IContainerViewElement2D<T>* view = findContainerView(held.m_value);
    return view != nullptr ? view->getContainerViewElement2DReserved()->getCheckedItems() : nullptr;
}

// Searches the container view's unfolded items and not m_listItems, so an item that is not
// unfolded cannot be checked through here. Name and index must both be equal, and if nothing
// matches the selection stays as it is.
template <typename T>
void ListViewWidget2D<T>::setCheckedItem(const String& name, uint32_t index, bool_t checked, SelectionModeEnum mode)
{
    HeldFeedback held;
    IContainerViewElement2D<T>* view = findContainerView(held.m_value);
    if (view == nullptr) return;
    IListItem2D<T>* target = nullptr;
    forEachItemOf(view->getUnfoldedViewItems(0), [&](IObject* object) {
        IListItem2D<T>* item = asListItem<T>(object);
        // The walk runs on after a match; testing target first keeps the first of several items
        // with the same name and index.
        if (target == nullptr && item != nullptr && item->getName() == name && item->getIndex() == index) target = item;
    });
    if (target != nullptr) checkListItem<T>(view, target, checked, mode);
}

// Resets both records of the selection. Clearing only the companion would leave items with a
// selected status, and clearing only the statuses would leave getCheckedItems reporting them.
template <typename T>
void ListViewWidget2D<T>::clearCheckedItems()
{
    HeldFeedback held;
    IContainerViewElement2D<T>* view = findContainerView(held.m_value);
    if (view == nullptr) return;
    forEachItemOf(view->getUnfoldedViewItems(0), [](IObject* object) {
        // Every unfolded list item is set to NORMAL, so a status that has nothing to do with the
        // selection is reset as well.
        if (IListItem2D<T>* item = asListItem<T>(object)) item->setStatus(ListItem2DStatusEnum::NORMAL);
    });
    view->getContainerViewElement2DReserved()->clearCheckedItems();
}

// ---- finds

template <typename T>
IViewItem* ListViewWidget2D<T>::findListItemByNameAndIndex(const String& name, uint32_t index, bool_t recursive) const
{
    // A depth-first search in list order: an item is compared before its children, and the first
    // match wins. No reference is taken on the match here.
    IViewItem* found = nullptr;
    forEachItemOf(m_listItems.m_list, [&](IObject* object) {
        // The walk itself goes on to the end of the list, so a match makes the remaining calls
        // return at once and keeps it from being overwritten.
        if (found != nullptr) return;
        IViewItem* item = object != nullptr && object->findClassGUID(QOR_VIEW_ITEM_CLASS_GUID)
                              ? dynamic_cast<IViewItem*>(object)
                              : nullptr;
        if (item == nullptr) return;
        if (item->getName() == name && (index == ANY_INDEX || item->getIndex() == index))
            found = item;
        else if (recursive)
            found = item->findByNameAndIndex(name, index, 1);
    });
    return found;
}

// Appends the matches to result, or to a new list when result is null, and returns the list used.
// A list created here is not released here, so that falls to the caller.
template <typename T>
IListOfObjects* ListViewWidget2D<T>::findListItemsByNameAndIndexRange(const String& name, uint32_t firstIndex,
                                                                      uint32_t lastIndex, bool_t recursive,
                                                                      IListOfObjects* result) const
{
    // Without items the given result comes back as it is, which means null for null. With items
    // but no match, a null result becomes an empty list.
    if (m_listItems.m_list == nullptr) return result;
    if (result == nullptr) result = qor_createObject<IListOfObjects>();
    if (result == nullptr) return nullptr;
    forEachItemOf(m_listItems.m_list, [&](IObject* object) {
        IViewItem* item = object != nullptr && object->findClassGUID(QOR_VIEW_ITEM_CLASS_GUID)
                              ? dynamic_cast<IViewItem*>(object)
                              : nullptr;
        if (item == nullptr) return;
        const uint32_t index = item->getIndex();
        // Besides equality, the item's name may match through compareTruncatedString, which
        // findListItemByNameAndIndex does not accept. Both ends of the range count: 2 to 4 takes
        // 2, 3 and 4, and ANY_INDEX to 4 takes 0 to 4.
        if ((item->getName() == name || item->getName().compareTruncatedString(name)) &&
            (firstIndex == ANY_INDEX || firstIndex <= index) && (lastIndex == ANY_INDEX || lastIndex >= index))
            result->pushBack(object);
        // Children are searched whether or not their parent matched, and their matches follow the
        // parent's in the same list.
        if (recursive) item->findViewItemsByNameAndIndexRange(name, firstIndex, lastIndex, 1, result);
    });
    return result;
}

// ---- scrolling

template <typename T>
void ListViewWidget2D<T>::setHScrollPosition(const T& position, bool_t updateScrollBar)
{
    // Clamps against the sizes updateScrollBars stored last, not against sizes asked for now.
    const T clamped = clampScrollPosition(position, m_containerSizeOnScreen.width, m_maxContainerSize.width);
    // It is the clamped value that is compared and stored, so scrolling further past the end gives
    // the same value again and, under the difference lock, writes nothing.
    if (!storeProperty(m_scrollPosition.x, clamped)) return;
    IListViewWidget2D<T>* me = self();
    // With updateScrollBar 0 the bar's value is left alone and only the container view's offset
    // moves, which suits a caller that got the position from the bar.
    if (updateScrollBar) me->setAspectVariableValueFloat(listViewAspect::hScrollBarValue(), static_cast<float>(clamped));
    me->setAspectVariableValueFloat(listViewAspect::offsetX(), static_cast<float>(clamped));
}

// Works as setHScrollPosition does, with the heights, the y position and the vertical bar.
template <typename T>
void ListViewWidget2D<T>::setVScrollPosition(const T& position, bool_t updateScrollBar)
{
    const T clamped = clampScrollPosition(position, m_containerSizeOnScreen.height, m_maxContainerSize.height);
    if (!storeProperty(m_scrollPosition.y, clamped)) return;
    IListViewWidget2D<T>* me = self();
    if (updateScrollBar) me->setAspectVariableValueFloat(listViewAspect::vScrollBarValue(), static_cast<float>(clamped));
    me->setAspectVariableValueFloat(listViewAspect::offsetY(), static_cast<float>(clamped));
}

// Takes the container view's reported sizes, stores them for the scroll setters, then sets each
// bar's visibility, range and steps and pulls the positions back into range.
template <typename T>
void ListViewWidget2D<T>::updateScrollBars()
{
    IListViewWidget2D<T>* me = self();
    if (me->areAspectVariablesLocked()) return;
    // The hidden flags follow the settings first, so they are right even when the sizes are not
    // reported yet and the method stops below.
    me->setAspectVariableValueBool(listViewAspect::hScrollBarHidden(), m_hScroll ? 0 : 1);
    me->setAspectVariableValueBool(listViewAspect::vScrollBarHidden(), m_vScroll ? 0 : 1);

    HeldFeedback visibleValue, contentValue, averageValue;
    visibleValue.m_value = me->getFeedbackValue(listViewAspect::containerSizeOnScreen(), 0);
    contentValue.m_value = me->getFeedbackValue(listViewAspect::maxContainerSize(), 0);
    averageValue.m_value = me->getFeedbackValue(listViewAspect::averageItemSize(), 0);
    RectSize<float> visible, content, average;
    // All three sizes are needed; if one is missing, the stored sizes and scroll positions keep
    // their values.
    if (!readReportedSize(visibleValue.m_value, visible) || !readReportedSize(contentValue.m_value, content) ||
        !readReportedSize(averageValue.m_value, average))
        return;
    m_containerSizeOnScreen = RectSize<T>(T(visible.width), T(visible.height));
    m_maxContainerSize = RectSize<T>(T(content.width), T(content.height));

    if (m_maxContainerSize.width > m_containerSizeOnScreen.width) {
        // The range is the largest offset, the same limit clampScrollPosition uses: content 500
        // with 300 visible gives 200.
        const T range = m_maxContainerSize.width - m_containerSizeOnScreen.width;
        // Auto-hide acts only on a bar that is switched on; one switched off keeps the hidden flag
        // written above.
        if (m_hScroll && m_hScrollAutoHide) me->setAspectVariableValueBool(listViewAspect::hScrollBarHidden(), 0);
        me->setAspectVariableValueBool(listViewAspect::hScrollBarEnabled(), 1);
        m_hScrollSmallChange = T(H_SCROLL_SMALL_CHANGE);
        me->setAspectVariableValueFloat(listViewAspect::hScrollBarSmallChange(), H_SCROLL_SMALL_CHANGE);
        me->setAspectVariableValueFloat(listViewAspect::hScrollBarLargeChange(), H_SCROLL_SMALL_CHANGE * LARGE_CHANGE_STEPS);
        me->setAspectVariableValueFloat(listViewAspect::hScrollBarMax(), static_cast<float>(range));
        // Content may have shrunk since the last scroll: position 250 with a range of 200 becomes
        // 200. The field is set directly because the value and the offset are written below in
        // either case.
        if (m_scrollPosition.x > range) m_scrollPosition.x = range;
    } else {
        // Without auto-hide the bar stays visible and is only disabled.
        if (m_hScroll && m_hScrollAutoHide) me->setAspectVariableValueBool(listViewAspect::hScrollBarHidden(), 1);
        me->setAspectVariableValueBool(listViewAspect::hScrollBarEnabled(), 0);
        m_scrollPosition.x = T(0);
    }
    me->setAspectVariableValueFloat(listViewAspect::hScrollBarValue(), static_cast<float>(m_scrollPosition.x));
    me->setAspectVariableValueFloat(listViewAspect::offsetX(), static_cast<float>(m_scrollPosition.x));

    if (m_maxContainerSize.height > m_containerSizeOnScreen.height) {
        const T range = m_maxContainerSize.height - m_containerSizeOnScreen.height;
        // The vertical bar's enabled flag is written only while the bar is switched on, whereas
        // the horizontal one's is written regardless.
        if (m_vScroll) {
            if (m_vScrollAutoHide) me->setAspectVariableValueBool(listViewAspect::vScrollBarHidden(), 0);
            me->setAspectVariableValueBool(listViewAspect::vScrollBarEnabled(), 1);
        }
        // One step moves by about one item: an average height of 20 gives a small change of 20 and
        // a large one of 100.
        m_vScrollSmallChange = T(average.height);
        me->setAspectVariableValueFloat(listViewAspect::vScrollBarSmallChange(), average.height);
        me->setAspectVariableValueFloat(listViewAspect::vScrollBarLargeChange(), average.height * LARGE_CHANGE_STEPS);
        me->setAspectVariableValueFloat(listViewAspect::vScrollBarMax(), static_cast<float>(range));
        if (m_scrollPosition.y > range) m_scrollPosition.y = range;
    } else {
        if (m_vScroll) {
            if (m_vScrollAutoHide) me->setAspectVariableValueBool(listViewAspect::vScrollBarHidden(), 1);
            me->setAspectVariableValueBool(listViewAspect::vScrollBarEnabled(), 0);
        }
        // Everything fits, so the view goes back to the top.
        m_scrollPosition.y = T(0);
    }
    me->setAspectVariableValueFloat(listViewAspect::vScrollBarValue(), static_cast<float>(m_scrollPosition.y));
    me->setAspectVariableValueFloat(listViewAspect::offsetY(), static_cast<float>(m_scrollPosition.y));
}

// These lines instantiate the members defined above them in this file, so new members must be
// placed before them.
template class ListViewWidget2D<float>;
template class ListViewWidget2D<double>;

} // namespace qor
