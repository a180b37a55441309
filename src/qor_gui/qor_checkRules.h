// The check rules that buttons and list items share: what a check request does to the entries of
// a group by the pressed entry's behaviour (toggle, option group, exclusive selection, range from
// the last checked entry), and the list-item check that a button standing for a list item and the
// list view's own check both run over the container view's unfolded items.
//
// The walks take the entries as objects and an Entries policy:
//   Entry* as(IObject*)       the object as an entry of the rule, or null to skip it;
//   bool isSelection(Entry*)  whether the entry takes part in selections;
//   void check(Entry*, bool)  sets the entry's status (checked or not).
#ifndef QOR_GUI_CHECK_RULES_H
#define QOR_GUI_CHECK_RULES_H

#include "qor_api_gui.h"

#include <algorithm>

namespace qor {

// Exclusive selection: the pressed entry checked, every other selection entry unchecked.
template <class Objects, class Entries>
void checkExclusive(const Objects& objects, IObject* pressed, Entries& entries)
{
    for (IObject* object : objects) {
        auto* entry = entries.as(object);
        if (entry == nullptr) continue;
        if (object == pressed)
            entries.check(entry, true);
        else if (entries.isSelection(entry))
            entries.check(entry, false);
    }
}

// Range selection: the selection entries from the first of the pressed entry and the anchor to the
// other are checked; nothing is unchecked. Without an anchor only the pressed entry is checked.
// When the anchor is the pressed entry, anchorAlone decides between the pressed entry alone and the
// pressed entry with every selection entry after it.
template <class Objects, class Entries>
void checkRange(const Objects& objects, IObject* pressed, IObject* anchor, bool anchorAlone, Entries& entries)
{
    bool inside = false;
    for (IObject* object : objects) {
        auto* entry = entries.as(object);
        if (entry == nullptr) continue;
        const bool bound = object == pressed || object == anchor;
        if (bound && inside) {
            if (entries.isSelection(entry)) entries.check(entry, true);
            return;
        }
        if (!bound && !inside) continue;
        if (entries.isSelection(entry)) entries.check(entry, true);
        if (anchor == nullptr || (anchorAlone && anchor == pressed)) return;
        inside = true;
    }
}

// The list items of a container view in display order, for the range-for walks above.
class UnfoldedItems {
public:
    explicit UnfoldedItems(const IArrayOfObjects* items)
        : m_begin(items->getData()), m_end(items->getData() + items->getSize())
    {
    }
    IObject* const* begin() const { return m_begin; }
    IObject* const* end() const { return m_end; }

private:
    IObject* const* m_begin;
    IObject* const* m_end;
};

// The list items of the rules: the objects that are list items of Item's kind. Item has the
// behaviour and status operations of a list item.
template <class Item>
struct ListItemEntries {
    static Item* as(IObject* object)
    {
        if (object == nullptr || !object->findClassGUID(QOR_LIST_ITEM_2D_CLASS_GUID)) return nullptr;
        return dynamic_cast<Item*>(object);
    }
    static bool isSelection(Item* item) { return item->getBehavior() == ListItem2DBehaviorEnum::SELECTION; }
    static void check(Item* item, bool checked)
    {
        item->setStatus(checked ? ListItem2DStatusEnum::CHECK : ListItem2DStatusEnum::NORMAL);
    }
};

// The list-item check of a request on item, one of the unfolded items of the view whose companion
// is view (its last checked item and list of checked items). Unchecking removes the item from the
// checked list; checking acts by the item's behaviour (CHECK and CONTROL selection toggle, OPTION
// checks it within the run between the nearest SEPARATOR items, SHIFT selects the range from the
// last checked item, other selections are exclusive) and rebuilds the checked list in display
// order. On the last checked item itself a SHIFT request selects that item alone.
template <class Item, class ViewCompanion>
void checkListItem(const IArrayOfObjects* unfoldedItems, ViewCompanion* view, Item* item, bool_t checked,
                   SelectionModeEnum mode)
{
    ListItemEntries<Item> entries;
    IObject* const pressed = item;
    if (!checked) {
        entries.check(item, false);
        if (IListOfObjects* checkedItems = view->getCheckedItems()) {
            ListOfObjectsIterator found = checkedItems->find(pressed);
            if (found != checkedItems->end()) checkedItems->remove(found);
        }
        return;
    }
    const UnfoldedItems objects(unfoldedItems);
    auto toggle = [&] {
        const bool wasChecked = item->getStatus() != ListItem2DStatusEnum::NORMAL;
        entries.check(item, !wasChecked);
        if (wasChecked)
            view->setLastCheckedItem(nullptr);
        else
            view->setLastCheckedItem(item);
    };
    switch (item->getBehavior()) {
    case ListItem2DBehaviorEnum::CHECK:
        toggle();
        break;
    case ListItem2DBehaviorEnum::OPTION: {
        IObject* const* first = objects.begin();
        IObject* const* last = objects.end();
        IObject* const* at = std::find(first, last, pressed);
        if (at == last) break;
        auto isSeparator = [&](IObject* object) {
            Item* entry = entries.as(object);
            return entry != nullptr && entry->getBehavior() == ListItem2DBehaviorEnum::SEPARATOR;
        };
        IObject* const* groupStart = at;
        while (groupStart != first && !isSeparator(groupStart[-1])) --groupStart;
        for (IObject* const* it = groupStart; it != last; ++it) {
            if (it != at && isSeparator(*it)) break;
            Item* entry = entries.as(*it);
            if (entry == nullptr) continue;
            if (*it == pressed)
                entries.check(entry, true);
            else if (entry->getBehavior() == ListItem2DBehaviorEnum::OPTION)
                entries.check(entry, false);
        }
        view->setLastCheckedItem(item);
        break;
    }
    case ListItem2DBehaviorEnum::SELECTION:
        if (mode == SelectionModeEnum::CONTROL) {
            toggle();
        } else if (mode == SelectionModeEnum::SHIFT) {
            IObject* anchor = view->getLastCheckedItem(0);
            checkRange(objects, pressed, anchor, true, entries);
            view->setLastCheckedItem(item);
        } else {
            checkExclusive(objects, pressed, entries);
            view->setLastCheckedItem(item);
        }
        break;
    default:
        break;
    }
    view->clearCheckedItems();
    IListOfObjects* checkedItems = view->getMutableCheckedItems(0);
    if (checkedItems == nullptr) return;
    for (IObject* object : objects) {
        Item* entry = entries.as(object);
        if (entry != nullptr && entry->getStatus() == ListItem2DStatusEnum::CHECK) checkedItems->pushBack(object);
    }
}

} // namespace qor

#endif
