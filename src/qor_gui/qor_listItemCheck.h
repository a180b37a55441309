// The one rule by which a list item is checked or unchecked among the unfolded items of a container
// view: the list view's setCheckedItem and a button's setChecked (a click on an item's row) both
// apply it. The selection is the items' statuses plus the container view companion's checked-items
// list and last checked item.
#ifndef QOR_GUI_LIST_ITEM_CHECK_H
#define QOR_GUI_LIST_ITEM_CHECK_H

#include "qor_api_gui.h"

namespace qor {

// Checks or unchecks target (one of containerView's unfolded list items) by its behaviour:
// - unchecking: target NORMAL and out of the checked-items list; the last checked item stays;
// - SELECTION with SHIFT: every SELECTION item from target to the last checked item (both ends;
//   target alone without one or when it is the last checked item; to the last unfolded item when
//   the last checked item is not unfolded); with CONTROL: toggled as a CHECK item; otherwise target
//   alone among the SELECTION items;
// - OPTION: target alone among the OPTION items between the nearest SEPARATOR items around it;
// - CHECK: toggled (the last checked item is cleared when it goes NORMAL);
// - NORMAL, SEPARATOR and other behaviours: no status changes.
// Every check request ends with the checked-items list rebuilt in unfolded order. Nothing happens
// without unfolded items or when target is not a list item of T.
template <typename T>
void checkListItem(IContainerViewElement2D<T>* containerView, IViewItem2D<T>* target, bool_t checked,
                   SelectionModeEnum mode);

// The unfolded item as a list item of T, or null (another class, another scalar type, null).
template <typename T>
IListItem2D<T>* asListItem(IObject* object);

} // namespace qor

#endif
