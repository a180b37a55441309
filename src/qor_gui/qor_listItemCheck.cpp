/*
 * Applies one check or uncheck to a list item of a container view, updating item statuses, the
 * view's last checked item and its list of checked items. checkListItem gathers the unfolded list
 * items, changes statuses by the target's behaviour and the selection mode, and then rebuilds the
 * checked list from those statuses. Unchecking skips the rebuild and takes just the target out of
 * the list. The last checked item serves as the anchor of a later SHIFT range.
 */
#include "qor_listItemCheck.h"

#include "qor_containerOfObjects.h"

#include <vector>

namespace qor {

// Gives null for a null object, for another class, and for a list item of the other scalar type,
// which passes the GUID test but not the cast.
template <typename T>
IListItem2D<T>* asListItem(IObject* object)
{
    if (object == nullptr || !object->findClassGUID(QOR_LIST_ITEM_2D_CLASS_GUID)) return nullptr;
    return dynamic_cast<IListItem2D<T>*>(object);
}

namespace {

typedef ListItem2DBehaviorEnum Behavior;
typedef ListItem2DStatusEnum Status;

// Any status but NORMAL goes back to NORMAL, and that also clears the last checked item from which
// a SHIFT range would start.
template <typename T>
void toggle(IListItem2D<T>* target, ContainerViewElement2DReserved<T>* state)
{
    if (target->getStatus() == Status::NORMAL) {
        target->setStatus(Status::CHECK);
        state->setLastCheckedItem(target);
    } else {
        target->setStatus(Status::NORMAL);
        state->setLastCheckedItem(nullptr);
    }
}

// The items from the first of target and anchor to the other; to the end when only one is met.
template <typename T>
void checkRange(const std::vector<IListItem2D<T>*>& items, IListItem2D<T>* target, IViewItem2D<T>* anchor)
{
    // With items A B C D, target D and anchor B, the range opens at B, B to D are checked and the
    // loop stops at D; A keeps its status. The order of target and anchor does not matter. Items
    // in between whose behaviour is not SELECTION are passed over.
    bool inRange = false;
    IListItem2D<T>* opening = nullptr;
    for (IListItem2D<T>* item : items) {
        const bool end = item == target || static_cast<IViewItem2D<T>*>(item) == anchor;
        if (!inRange && end) {
            inRange = true;
            opening = item;
        }
        if (!inRange) continue;
        if (item->getBehavior() == Behavior::SELECTION) item->setStatus(Status::CHECK);
        if (end && item != opening) break;
    }
}

} // namespace

template <typename T>
void checkListItem(IContainerViewElement2D<T>* containerView, IViewItem2D<T>* targetItem, bool_t checked,
                   SelectionModeEnum mode)
{
    if (containerView == nullptr) return;
    IListItem2D<T>* target = asListItem<T>(targetItem);
    IArrayOfObjects* unfolded = containerView->getUnfoldedViewItems(0);
    if (target == nullptr || unfolded == nullptr) return;
    ContainerViewElement2DReserved<T>* state = containerView->getContainerViewElement2DReserved();
    std::vector<IListItem2D<T>*> items;
    forEachItemOf(unfolded, [&](IObject* object) {
        if (IListItem2D<T>* item = asListItem<T>(object)) items.push_back(item);
    });

    // Other items keep their statuses, and the last checked item stays as it was.
    if (!checked) {
        target->setStatus(Status::NORMAL);
        if (IListOfObjects* checkedItems = state->getCheckedItems()) {
            ListOfObjectsIterator found = checkedItems->find(target);
            if (found != checkedItems->end()) checkedItems->remove(found);
        }
        return;
    }

    switch (target->getBehavior()) {
    case Behavior::SELECTION:
        if (mode == SelectionModeEnum::SHIFT) {
            IViewItem2D<T>* anchor = state->getLastCheckedItem(1);
            if (anchor == nullptr || anchor == static_cast<IViewItem2D<T>*>(target))
                target->setStatus(Status::CHECK);
            else
                checkRange(items, target, anchor);
            // checkRange compares items with the anchor, so the reference is given back only after
            // it.
            if (anchor != nullptr) anchor->release();
            state->setLastCheckedItem(target);
        } else if (mode == SelectionModeEnum::CONTROL) {
            toggle(target, state);
        } else {
            for (IListItem2D<T>* item : items)
                if (item != target && item->getBehavior() == Behavior::SELECTION) item->setStatus(Status::NORMAL);
            target->setStatus(Status::CHECK);
            state->setLastCheckedItem(target);
        }
        break;
    case Behavior::OPTION: {
        // The group: the run of items between the nearest separators around the target.
        size_t position = 0;
        while (position < items.size() && items[position] != target) ++position;
        // A target that is not among the unfolded items changes no status, though the checked list
        // below is still rebuilt.
        if (position == items.size()) break;
        size_t first = position;
        while (first > 0 && items[first - 1]->getBehavior() != Behavior::SEPARATOR) --first;
        // With separator, O1, O2, separator, O3 and target O2, first is 1 and the loop covers O1
        // and O2. O1 goes to NORMAL, while O3 belongs to another group and keeps its status.
        for (size_t index = first; index < items.size() && items[index]->getBehavior() != Behavior::SEPARATOR;
             ++index)
            if (items[index] != target && items[index]->getBehavior() == Behavior::OPTION)
                items[index]->setStatus(Status::NORMAL);
        target->setStatus(Status::CHECK);
        state->setLastCheckedItem(target);
        break;
    }
    case Behavior::CHECK:
        toggle(target, state);
        break;
    // An item of another behaviour, such as a separator, keeps its status and the last checked
    // item.
    default:
        break;
    }

    // The list is rebuilt from the unfolded items alone, in their order, so a checked item that is
    // not among them drops out.
    state->clearCheckedItems();
    IListOfObjects* checkedItems = state->getMutableCheckedItems(0);
    if (checkedItems == nullptr) return;
    for (IListItem2D<T>* item : items)
        if (item->getStatus() == Status::CHECK) checkedItems->pushBack(item);
}

template IListItem2D<float>* asListItem<float>(IObject*);
template IListItem2D<double>* asListItem<double>(IObject*);
template void checkListItem<float>(IContainerViewElement2D<float>*, IViewItem2D<float>*, bool_t, SelectionModeEnum);
template void checkListItem<double>(IContainerViewElement2D<double>*, IViewItem2D<double>*, bool_t,
                                    SelectionModeEnum);

} // namespace qor
