// The screen engine's widget-level events: a completed click (window buttons, exit buttons, checks),
// a press and its auto-repeat (scroll-bar change buttons), a double click, a value change carried
// from a bar to its owner or from an editor to its property item, a selection, an exit, and the
// mouse wheel.
#include "qor_screenEngine.h"

#include "qor_guiNumbers.h"
#include "qor_interfaceCast.h"
#include "qor_screenEngineRouting.h"

#include <cmath>

namespace qor {

using namespace screenRouting;

namespace {

// Anchor values written into a window's canvas rect.
const unsigned char ANCHOR_LEFT = 0;           // PositionXAnchorEnum
const unsigned char ANCHOR_TOP = 0;            // PositionYAnchorEnum
const unsigned char ANCHOR_BOTTOM = 1;         // PositionYAnchorEnum
// Both PREV values place a rect against the window its prev constraint points to, so they go
// together with the refObject calls in layOutMinimizedChain.
const unsigned char ANCHOR_PREV_RIGHT = 6;     // PositionXAnchorEnum
const unsigned char ANCHOR_PREV_BOTTOM = 6;    // PositionYAnchorEnum
const unsigned char ANCHOR_WIDTH = 0;          // SizeWidthAnchorEnum
const unsigned char ANCHOR_HEIGHT = 0;         // SizeHeightAnchorEnum
const unsigned char ANCHOR_FILL_RIGHT = 8;     // SizeWidthAnchorEnum
const unsigned char ANCHOR_FILL_BOTTOM = 8;    // SizeHeightAnchorEnum
const unsigned char ANCHOR_WIDTH_NEWLINE = 20; // SizeWidthAnchorEnum

// The strip is 160 by 31 for a form window. A frame window takes only the two heights and keeps
// its own width.
const float MINIMIZED_WIDTH = 160;
const float MINIMIZED_HEIGHT = 31;
const float MINIMIZED_MIN_HEIGHT = 10;

// Each name is a function-local static, so it is built on first use and does not depend on the
// initialization order of other translation units.
const String& stateNormal() { static const String s("Normal"); return s; }
const String& stateMinimized() { static const String s("Minimized"); return s; }
const String& stateMaximized() { static const String s("Maximized"); return s; }

// A window whose aspect has no such state falls back to "Normal". The selected state is what the
// save, maximize and restore steps test later, so it has to be chosen after them.
void selectStateOrNormal(IWidget2D<float>* window, const String& state)
{
    if (!window->selectAspectState(state)) window->selectAspectState(stateNormal());
}

// The window's geometry before minimize or maximize, kept while its state is "Normal".
void saveNormalGeometry(IWidget2D<float>* window)
{
    // Only a window still in "Normal" is saved. A 400 by 300 window that is maximized and then
    // minimized keeps 400 by 300 as its saved size, because the second save stops here instead of
    // storing the maximized rect.
    if (!(window->getSelectedAspectState() == stateNormal())) return;
    Widget2DReserved<float>* saved = window->getWidget2DReserved();
    saved->setTempCanvasRect(window->getCanvasRect());
    saved->setTempTransform(window->getTransform());
}

// Puts back the rect and transform stored by saveNormalGeometry, so a save must have come first.
// Selecting "Normal" also lets the next minimize or maximize save again.
void restoreNormalGeometry(IWidget2D<float>* window)
{
    Widget2DReserved<float>* saved = window->getWidget2DReserved();
    window->setCanvasRect(saved->getTempCanvasRect());
    window->setTransform(saved->getTempTransform());
    window->selectAspectState(stateNormal());
}

// Minimized form windows line up along the bottom of their parent in minimize order.
void layOutMinimizedChain(IListOfObjects* chain)
{
    // The last window laid out. Entries that are not 2D elements are skipped without breaking the
    // link between their neighbours.
    IElement2D<float>* previous = nullptr;
    for (ListOfObjectsIterator it = chain->begin(); it != chain->end(); ++it) {
        IElement2D<float>* window = as<IElement2D<float> >(*it, QOR_ELEMENT_2D_CLASS_GUID);
        if (window == nullptr) continue;
        ExtRect<float>& rect = window->getMutableCanvasRect();
        // The first window stands in the parent's bottom left corner. Its prev constraints are
        // cleared because it may have been further along the chain before and would otherwise stay
        // bound to a window that has left. Position and size are not touched here; minimizeForm
        // has set them.
        if (previous == nullptr) {
            rect.xAnchor = ANCHOR_LEFT;
            rect.yAnchor = ANCHOR_BOTTOM;
            rect.widthAnchor = ANCHOR_WIDTH;
            window->getMutableHConstraintPrev().refObject(nullptr, guid_t());
            window->getMutableVConstraintPrev().refObject(nullptr, guid_t());
        } else {
            rect.xAnchor = ANCHOR_PREV_RIGHT;
            rect.yAnchor = ANCHOR_PREV_BOTTOM;
            rect.widthAnchor = ANCHOR_WIDTH_NEWLINE;
            // The constraint takes the neighbour's pointer and its GUID together, so both have to
            // change whenever the order of the chain does.
            window->getMutableHConstraintPrev().refObject(previous, previous->getGUID());
            window->getMutableVConstraintPrev().refObject(previous, previous->getGUID());
        }
        previous = window;
    }
}

// Returns the parent as an element holding one counted reference that the caller must release, or
// null. If the parent exists but is not an element, the reference taken by getParent(1) is
// released here so that it does not leak.
IElement* directParentOf(IWidget2D<float>* window)
{
    ITreeNodeListOfObjects* parent = window->getParent(1);
    IElement* element = asElement(parent);
    if (element == nullptr && parent != nullptr) parent->release();
    return element;
}

// Takes the window out of its parent's chain and closes the gap. With A, B and C minimized,
// removing A makes B the corner window and leaves C bound to B. Nothing happens without a parent
// or before a chain exists.
void removeFromMinimizedChain(IWidget2D<float>* window)
{
    Held<IElement> parent(directParentOf(window));
    if (!parent) return;
    IListOfObjects* chain = parent->getElementReserved()->getMinimizedChain();
    if (chain == nullptr) return;
    for (ListOfObjectsIterator it = chain->begin(); it != chain->end(); ++it) {
        // Entries are compared by identity, with the window cast to IObject so that both pointers
        // refer to the same base. The loop ends right after the removal because the iterator may
        // no longer be valid.
        if (*it == static_cast<IObject*>(window)) {
            chain->remove(it);
            break;
        }
    }
    layOutMinimizedChain(chain);
}

// Saves the geometry before overwriting the rect, then shrinks the window to a strip and adds it
// to the parent's chain. A maximized window can come here directly; its earlier saved geometry is
// then left as it is.
void minimizeForm(ScreenGuiEngine* engine, IWidget2D<float>* window)
{
    saveNormalGeometry(window);
    ExtRect<float>& rect = window->getMutableCanvasRect();
    rect.x = 0;
    // Measured from the bottom anchor, so a strip 31 high with y at -31 ends on the parent's
    // bottom edge.
    rect.y = -MINIMIZED_HEIGHT;
    rect.width = MINIMIZED_WIDTH;
    rect.height = MINIMIZED_HEIGHT;
    rect.xAnchor = ANCHOR_LEFT;
    rect.yAnchor = ANCHOR_BOTTOM;
    rect.widthAnchor = ANCHOR_WIDTH;
    rect.heightAnchor = ANCHOR_HEIGHT;
    rect.minHeight = MINIMIZED_MIN_HEIGHT;
    // A transform left on the window would still apply to the strip and displace it. The old one
    // has already been saved with the rect.
    window->setTransform(Transform2D<float>());
    selectStateOrNormal(window, stateMinimized());
    Held<IElement> parent(directParentOf(window));
    if (parent) {
        IListOfObjects* chain = parent->getElementReserved()->getMutableMinimizedChain(0);
        // A window sits in the chain once: the layout binds each entry to the one before it.
        if (chain->find(window) == chain->end()) chain->pushBack(window);
        // Needed even when the window was already in the chain, because the lines above have just
        // reset its anchors to those of a first window.
        layOutMinimizedChain(chain);
    }
    engine->refreshPage();
}

void maximizeForm(ScreenGuiEngine* engine, IWidget2D<float>* window)
{
    // A minimized window saved its normal geometry when it was minimized, so it only has to leave
    // the chain, letting the remaining strips move up. Any other window goes through the save,
    // which ignores one that is already maximized. This must run before the state changes below.
    if (window->getSelectedAspectState() == stateMinimized()) removeFromMinimizedChain(window);
    else saveNormalGeometry(window);
    ExtRect<float>& rect = window->getMutableCanvasRect();
    // Position and size are zero because the fill anchors make the window span its parent.
    rect.x = rect.y = rect.width = rect.height = 0;
    rect.xAnchor = ANCHOR_LEFT;
    rect.yAnchor = ANCHOR_TOP;
    rect.widthAnchor = ANCHOR_FILL_RIGHT;
    rect.heightAnchor = ANCHOR_FILL_BOTTOM;
    window->setTransform(Transform2D<float>());
    selectStateOrNormal(window, stateMaximized());
    engine->refreshPage();
}

void restoreForm(ScreenGuiEngine* engine, IWidget2D<float>* window)
{
    // Tested before restoreNormalGeometry, which selects "Normal"; afterwards the window could no
    // longer be recognized as minimized and would stay in the chain.
    if (window->getSelectedAspectState() == stateMinimized()) removeFromMinimizedChain(window);
    restoreNormalGeometry(window);
    engine->refreshPage();
}

// Collapses a frame window where it stands: only the height, its anchor and the minimum height
// change, while x, y and width stay. Frames do not join the minimized chain, which is why
// restoreFrame has nothing to remove.
void minimizeFrame(ScreenGuiEngine* engine, IWidget2D<float>* window)
{
    saveNormalGeometry(window);
    ExtRect<float>& rect = window->getMutableCanvasRect();
    rect.height = MINIMIZED_HEIGHT;
    rect.heightAnchor = ANCHOR_HEIGHT;
    rect.minHeight = MINIMIZED_MIN_HEIGHT;
    window->setTransform(Transform2D<float>());
    selectStateOrNormal(window, stateMinimized());
    engine->refreshPage();
}

void restoreFrame(ScreenGuiEngine* engine, IWidget2D<float>* window)
{
    restoreNormalGeometry(window);
    engine->refreshPage();
}

// The title buttons of a window: (button name, action on the window).
struct TitleButton {
    const char* name;
    void (*action)(ScreenGuiEngine*, IWidget2D<float>*);
};

const TitleButton FORM_BUTTONS[] = {
    {"WindowButtonMinimize", &minimizeForm},
    {"WindowButtonMaximize", &maximizeForm},
    {"WindowButtonNormalize", &restoreForm},
};
// Frames have no maximize entry, so a button of that name in a frame window does nothing here.
const TitleButton FRAME_BUTTONS[] = {
    {"WindowButtonMinimize", &minimizeFrame},
    {"WindowButtonNormalize", &restoreFrame},
};

// The table size is deduced from the array, so entries can be added without touching the callers.
// A name that is not in the table is ignored, which is the usual case for an ordinary button
// inside a window.
template <size_t N>
void runTitleButton(const TitleButton (&buttons)[N], ScreenGuiEngine* engine, IWidget2D<float>* window,
                    const String& name)
{
    for (const TitleButton& button : buttons)
        if (name == String(button.name)) {
            button.action(engine, window);
            return;
        }
}

// The change buttons of a scroll bar: (name, large change, subtract).
struct ChangeButton {
    const char* name;
    bool large;
    // Handed unchanged to the bar's add functions: 1 lowers the value, 0 raises it.
    bool_t subtract;
};

const ChangeButton CHANGE_BUTTONS[] = {
    {"SmallChangeSubButton", false, 1},
    {"SmallChangeAddButton", false, 0},
    {"LargeChangeSubButton", true, 1},
    {"LargeChangeAddButton", true, 0},
};

} // namespace

// ---- click, press, double click

void ScreenGuiEngine::widgetEventClick(ScreenGuiEngine* engine, IWidget2D<float>* widget, int button)
{
    // Button 1 drives the built-in behaviour in order: title button, exit or dialog button, then
    // the check. Other buttons go straight to the application callback at the end.
    if (engine == nullptr || widget == nullptr) return;
    if (button == 1) {
        IButtonWidget2D<float>* asButton = as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID);
        Held<IWidget2D<float> > parent(eventParentOf(widget));
        if (parent) {
            if (parent->findClassGUID(QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID))
                runTitleButton(FORM_BUTTONS, engine, parent.get(), widget->getName());
            else if (parent->findClassGUID(QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID))
                runTitleButton(FRAME_BUTTONS, engine, parent.get(), widget->getName());
            // The exit is reported for the parent, not for the button that was clicked. The parent
            // is held for this whole block, so it outlives whatever the exit callback does to the
            // page.
            if (asButton != nullptr && asButton->getBehavior() == ButtonWidget2DBehaviorEnum::EXIT) {
                widgetEventExit(engine, parent.get());
            } else if (asButton != nullptr && widget->getName() == String("AnyPropertyDialogBoxButton")) {
                // The button sits in a property row: the row gives the linked item, and the lookup
                // gives the view that contains it. The callback needs both.
                if (IViewItem2D<float>* item = linkedItemOf(parent.get())) {
                    ItemViewLookup lookup(parent.get());
                    IWidget2D<float>* view = asWidget(lookup.view());
                    if (view != nullptr && engine->m_eventOpenDialogBoxForItem != nullptr)
                        engine->m_eventOpenDialogBoxForItem(view, item);
                }
            }
        }
        // Applies with or without a parent. Buttons with SELECTION behaviour are left out and are
        // not checked by this function.
        if (asButton != nullptr && asButton->getBehavior() != ButtonWidget2DBehaviorEnum::SELECTION)
            asButton->setChecked(1, SelectionModeEnum::NONE);
    }
    // Called last, so the application sees the window and the check state as the click left them.
    if (engine->m_eventClick != nullptr && reachesApplication(widget)) engine->m_eventClick(widget, button);
}

void ScreenGuiEngine::widgetEventPress(ScreenGuiEngine* engine, IWidget2D<float>* widget, int button)
{
    // Finds the bar above the pressed button, changes its value by one small or large step, and
    // lets widgetEventChangeValue carry the result to the widget that embeds the bar.
    if (engine == nullptr || widget == nullptr || button != 1) return;
    Held<IWidget2D<float> > parent(eventParentOf(widget));
    IScrollBarWidget2D<float>* bar = as<IScrollBarWidget2D<float> >(parent.get(), QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID);
    if (bar == nullptr) return;
    for (const ChangeButton& change : CHANGE_BUTTONS) {
        if (!(widget->getName() == String(change.name))) continue;
        if (change.large) bar->addLargeChangeValue(change.subtract);
        else bar->addSmallChangeValue(change.subtract);
        break;
    }
    // Also reached when no name matched, so a press on another child of the bar reports the bar's
    // current value.
    widgetEventChangeValue(engine, bar);
}

void ScreenGuiEngine::eventDblClick(IWindow* window, int button)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    // get(1) takes a reference of its own, which keeps the widget alive after the member is
    // cleared and is released at the end. Clearing the member means one remembered click gives at
    // most one double click.
    if (IWidget2D<float>* clicked = engine->m_dblClickWidget.get(1)) {
        widgetEventDblClick(engine, clicked, button);
        engine->m_dblClickWidget.clear();
        clicked->release();
    }
    if (engine->m_previousEventDblClick != nullptr) engine->m_previousEventDblClick(window, button);
}

void ScreenGuiEngine::widgetEventDblClick(ScreenGuiEngine* engine, IWidget2D<float>* widget, int button)
{
    if (engine == nullptr || widget == nullptr) return;
    if (engine->m_eventDblClick != nullptr && reachesApplication(widget)) engine->m_eventDblClick(widget, button);
    // Past this point only a button that represents a list item continues, to report the double
    // click for the list's checked items as a whole.
    if (!widget->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID) ||
        as<IListItem2D<float> >(linkedItemOf(widget), QOR_LIST_ITEM_2D_CLASS_GUID) == nullptr)
        return;
    ItemViewLookup lookup(widget);
    IListViewWidget2D<float>* list = lookup.viewAs<IListViewWidget2D<float> >(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID);
    if (list == nullptr || engine->m_eventDblClickOnSelectedItems == nullptr || !reachesApplication(widget)) return;
    ContainerViewElement2DReserved<float>* checked = lookup.container()->getContainerViewElement2DReserved();
    // The list is fetched with a counted reference that Held releases. If the container has no
    // checked list, the callback receives null for the items.
    Held<IListOfObjects> items(checked->getCheckedItems() != nullptr ? checked->getMutableCheckedItems(1) : nullptr);
    engine->m_eventDblClickOnSelectedItems(list, items.get(), button);
}

// ---- value change, selection, exit

namespace {

// A bar value as an owner's whole position: toward zero, clamped to the unsigned range (NaN 0).
uint32_t barValueAsCount(double value) { return truncateToInteger<uint32_t>(value); }

// The bars an owner embeds, by owner class in the order they are tested (a number box is a text
// box, a menu box a tree view, which is a list view).
enum class BarOwner { NUMBER_BOX, TEXT_BOX, VIEW, SCROLL_CLIENT_AREA };

// The names of the child bars identify the direction. A null horizontal name means the owner has
// no such bar.
struct EmbeddedBarOwner {
    const guid_t* ownerClass;
    BarOwner kind;
    const char* horizontal;
    const char* vertical;
};

// The first matching class wins, so derived classes stand before their bases. If the text box came
// before the number box, "NumberVStepBar" would match neither text bar name and the step would be
// lost.
const EmbeddedBarOwner BAR_OWNERS[] = {
    {&QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID, BarOwner::NUMBER_BOX, nullptr, "NumberVStepBar"},
    {&QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, BarOwner::TEXT_BOX, "TextHScrollBar", "TextVScrollBar"},
    {&QOR_MENU_BOX_WIDGET_2D_CLASS_GUID, BarOwner::VIEW, "MenuBoxHScrollBar", "MenuBoxVScrollBar"},
    {&QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, BarOwner::VIEW, "PropertyViewHScrollBar", "PropertyViewVScrollBar"},
    {&QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, BarOwner::VIEW, "TreeViewHScrollBar", "TreeViewVScrollBar"},
    {&QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID, BarOwner::VIEW, "ListViewHScrollBar", "ListViewVScrollBar"},
    {&QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID, BarOwner::SCROLL_CLIENT_AREA, "ScrollClientAreaHScrollBar",
     "ScrollClientAreaVScrollBar"},
};

// Carries a bar's new value to the widget that embeds it; the setters leave the bar alone.
void carryBarValue(ScreenGuiEngine* engine, IScrollBarWidget2D<float>* bar, IWidget2D<float>* owner)
{
    const EmbeddedBarOwner* entry = nullptr;
    for (const EmbeddedBarOwner& candidate : BAR_OWNERS)
        if (owner->findClassGUID(*candidate.ownerClass)) {
            entry = &candidate;
            break;
        }
    // A bar inside any other widget carries nothing, but widgetEventChangeValue still reports the
    // bar itself.
    if (entry == nullptr) return;
    const String& name = bar->getName();
    // The null test comes first so that no String is built from a null name for the number box.
    const bool horizontal = entry->horizontal != nullptr && name == String(entry->horizontal);
    const bool vertical = name == String(entry->vertical);
    const double value = bar->getValue();
    switch (entry->kind) {
    case BarOwner::NUMBER_BOX:
        if (INumberBoxWidget2D<float>* box = interfaceCast<INumberBoxWidget2D<float>*>(owner)) {
            if (!vertical) return;
            box->setValue(value);
            // Goes back into widgetEventChangeValue with the box as the widget. That takes the
            // text box branch, which stores the number in a property item if the box edits one,
            // and it does not come back here because the box is not a scroll bar.
            ScreenGuiEngine::widgetEventChangeValue(engine, owner);
        }
        return;
    case BarOwner::TEXT_BOX:
        if (ITextBoxWidget2D<float>* box = interfaceCast<ITextBoxWidget2D<float>*>(owner)) {
            // The position is a whole count: 7.9 becomes 7 and -2.5 becomes 0. The 0 as second
            // argument leaves the bar alone, since the bar is where the value came from.
            if (horizontal) box->setHScrollPosition(barValueAsCount(value), 0);
            else if (vertical) box->setVScrollPosition(barValueAsCount(value), 0);
        }
        return;
    case BarOwner::VIEW:
        if (IListViewWidget2D<float>* view = interfaceCast<IListViewWidget2D<float>*>(owner)) {
            const float position = static_cast<float>(value);
            if (horizontal) view->setHScrollPosition(position, 0);
            else if (vertical) view->setVScrollPosition(position, 0);
        }
        return;
    case BarOwner::SCROLL_CLIENT_AREA:
        if (IScrollClientAreaWidget2D<float>* area = interfaceCast<IScrollClientAreaWidget2D<float>*>(owner)) {
            const float position = static_cast<float>(value);
            if (horizontal) area->setHScrollPosition(position, 0);
            else if (vertical) area->setVScrollPosition(position, 0);
            // Scrolling a client area is reported as a page scroll and then as a resize, each only
            // if its callback is set.
            if (engine->m_eventScrollClientPage != nullptr && reachesApplication(owner))
                engine->m_eventScrollClientPage(owner);
            if (engine->m_eventResize != nullptr && reachesApplication(owner)) engine->m_eventResize(owner);
        }
        return;
    }
}

// A text or number box that edits a property item writes the edit into the item.
void storeEditedProperty(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* editor)
{
    // Walks from the editor to its row, from the row to the linked item and on to the view. An
    // editor outside a property view drops out at one of these steps and nothing is stored.
    Held<IWidget2D<float> > row(eventParentOf(editor));
    IViewItem2D<float>* item = row ? linkedItemOf(row.get()) : nullptr;
    if (item == nullptr) return;
    ItemViewLookup lookup(row.get());
    IWidget2D<float>* view = asWidget(lookup.view());
    if (view == nullptr) return;
    if (ITextPropertyItem2D<float>* text =
            as<ITextPropertyItem2D<float> >(item, QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID)) {
        // A null text is stored as an empty string, so clearing the editor clears the item too.
        const String* edited = editor->getTextByRef();
        text->setTextValue(edited != nullptr ? String(*edited) : String());
    } else if (INumberPropertyItem2D<float>* number =
                   as<INumberPropertyItem2D<float> >(item, QOR_NUMBER_PROPERTY_ITEM_2D_CLASS_GUID)) {
        if (INumberBoxWidget2D<float>* box =
                as<INumberBoxWidget2D<float> >(editor, QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID))
            number->setValue(box->getValue());
    }
    // Sent after the item has been written, so the handler can read the new value from it.
    if (engine->m_eventChangeItemValue != nullptr) engine->m_eventChangeItemValue(view, item);
}

} // namespace

// Inner changes are reported before outer ones. For a step bar in a number box that edits a
// property, the callbacks run in the order item, number box, bar.
void ScreenGuiEngine::widgetEventChangeValue(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    if (engine == nullptr || widget == nullptr) return;
    if (IScrollBarWidget2D<float>* bar = as<IScrollBarWidget2D<float> >(widget, QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID)) {
        Held<IWidget2D<float> > owner(eventParentOf(widget));
        if (owner) carryBarValue(engine, bar, owner.get());
    } else if (ITextBoxWidget2D<float>* box = as<ITextBoxWidget2D<float> >(widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID)) {
        storeEditedProperty(engine, box);
    }
    if (engine->m_eventChangeValue != nullptr && reachesApplication(widget)) engine->m_eventChangeValue(widget);
}

void ScreenGuiEngine::widgetEventSelectedItems(ScreenGuiEngine* engine, IWidget2D<float>* widget,
                                               IWidget2D<float>* target, const IListOfObjects* items)
{
    if (engine == nullptr || widget == nullptr || items == nullptr) return;
    // A combo box in a property row writes its choice into the row's item first. The general
    // selection callback below follows in any case.
    if (IComboBoxWidget2D<float>* combo = as<IComboBoxWidget2D<float> >(target, QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID)) {
        Held<IWidget2D<float> > row(eventParentOf(target));
        IViewItem2D<float>* item = row ? linkedItemOf(row.get()) : nullptr;
        if (item != nullptr) {
            ItemViewLookup lookup(row.get());
            if (IWidget2D<float>* view = asWidget(lookup.view())) {
                if (IBooleanPropertyItem2D<float>* flag =
                        as<IBooleanPropertyItem2D<float> >(item, QOR_BOOLEAN_PROPERTY_ITEM_2D_CLASS_GUID)) {
                    // Only the exact text "TRUE" sets the flag; any other text clears it.
                    flag->setBooleanValue(combo->getSelectedItemText() == String("TRUE") ? 1 : 0);
                } else if (IListPropertyItem2D<float>* choice =
                               as<IListPropertyItem2D<float> >(item, QOR_LIST_PROPERTY_ITEM_2D_CLASS_GUID)) {
                    // Name, index, color and text are copied together so that the item describes a
                    // single combo entry.
                    choice->setSelectedName(combo->getSelectedItemName());
                    choice->setSelectedIndex(combo->getSelectedItemIndex());
                    choice->setSelectedColor(combo->getSelectedItemIconColor());
                    choice->setSelectedText(combo->getSelectedItemText());
                }
                if (engine->m_eventChangeItemValue != nullptr) engine->m_eventChangeItemValue(view, item);
            }
        }
    }
    // Whether to report is decided by the widget, but the callback receives the target.
    if (engine->m_eventSelectedItems != nullptr && reachesApplication(widget))
        engine->m_eventSelectedItems(target, items);
}

// Reports in two steps: a button that stands for a list item is first reported as an item leaving
// its list, then the widget itself is reported. The page is refreshed even when no callback is
// set.
void ScreenGuiEngine::widgetEventExit(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    if (engine == nullptr || widget == nullptr) return;
    IViewItem2D<float>* item = linkedItemOf(widget);
    if (widget->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID) &&
        as<IListItem2D<float> >(item, QOR_LIST_ITEM_2D_CLASS_GUID) != nullptr) {
        ItemViewLookup lookup(widget);
        IListViewWidget2D<float>* list = lookup.viewAs<IListViewWidget2D<float> >(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID);
        if (list != nullptr && engine->m_eventExitItem != nullptr && reachesApplication(widget))
            engine->m_eventExitItem(list, item);
    }
    if (engine->m_eventExit != nullptr && reachesApplication(widget)) engine->m_eventExit(widget);
    engine->refreshPage();
}

// ---- wheel

namespace {

const int WHEEL_STEP = 3;

// n = p - 3 * s * delta in 64 bits, then into the signed 32-bit range; never below 0.
int64_t scrolledPosition(int64_t position, int64_t step, int delta)
{
    // With step 1, position 10 and delta 1 give 7, delta -1 gives 13, and position 2 with delta 1
    // gives -1, which becomes 0. The range is cut only after the subtraction, so a large position
    // does not wrap. No upper limit is applied here.
    const int64_t scrolled = truncateToInteger<int32_t>(static_cast<double>(position - WHEEL_STEP * step * delta));
    return scrolled < 0 ? 0 : scrolled;
}

void scrollView(ScreenGuiEngine* engine, IListViewWidget2D<float>* view, int delta)
{
    // Fractions are dropped before the step: position 100.7 with a small change of 20 and delta 1
    // goes to 100 - 60 = 40.
    const int64_t position = truncateToInteger<int32_t>(view->getVScrollPosition());
    const int64_t step = truncateToInteger<int32_t>(view->getVScrollSmallChange());
    // The second argument is 1 here, unlike in carryBarValue, because the change does not come
    // from the bar.
    view->setVScrollPosition(static_cast<float>(scrolledPosition(position, step, delta)), 1);
    view->updateScrollBars();
    engine->refreshPage();
}

} // namespace

void ScreenGuiEngine::eventMouseWheel(IWindow* window, int delta, int x, int y)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    // The target comes from the last hit test; x and y are only passed on to the callbacks.
    CollisionEvent* event = engine->m_collisionEvent;
    IWidget2D<float>* hit =
        event != nullptr && isCollisionEventAvailable(engine, event) ? asWidget(event->getParent()) : nullptr;
    if (hit != nullptr && isWidgetAvailable(engine, hit)) {
        // The hit widget is borrowed from the event, so it needs a reference of its own before
        // Held takes charge of releasing it.
        hit->addRef();
        Held<IWidget2D<float> > current(hit);
        // Climbs one parent at a time until a widget takes the wheel or no parent is left, so a
        // wheel over a plain child scrolls the view around it.
        while (current && !widgetEventMouseWheel(engine, current.get(), delta, x, y))
            current.reset(current->findParentWidgetByCount(1));
    }
    // The replaced window handler is called even when a widget has taken the wheel.
    if (engine->m_previousEventMouseWheel != nullptr) engine->m_previousEventMouseWheel(window, delta, x, y);
}

bool_t ScreenGuiEngine::widgetEventMouseWheel(ScreenGuiEngine* engine, IWidget2D<float>* widget, int delta, int x,
                                              int y)
{
    // Returning 1 ends the climb in eventMouseWheel. A widget in temporary editor mode returns 0
    // instead and passes the wheel to its parent without a callback.
    if (engine == nullptr || widget == nullptr) return 1;
    if (hasTempEditorMode(widget)) return 0;
    bool_t taken = 0;
    if (ITextBoxWidget2D<float>* box = as<ITextBoxWidget2D<float> >(widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID)) {
        // Other text boxes leave the wheel untaken, so an ancestor can scroll. A locked multiline
        // box does take it but stays where it is, which keeps the page behind it from moving.
        if (box->getBehavior() == TextBoxWidget2DBehaviorEnum::MULTILINE) {
            taken = 1;
            if (!widget->isLockedOnExternalEvents()) {
                box->updateUnfoldedAspect();
                // The cast cannot change the value, because scrolledPosition returns 0 to
                // 2147483647.
                box->setVScrollPosition(static_cast<uint32_t>(scrolledPosition(box->getVScrollPosition(), 1, delta)), 1);
                engine->refreshPage();
            }
        }
    } else if (IListViewWidget2D<float>* view =
                   as<IListViewWidget2D<float> >(widget, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID)) {
        scrollView(engine, view, delta);
        taken = 1;
    } else if (widget->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID) &&
               as<IListItem2D<float> >(linkedItemOf(widget), QOR_LIST_ITEM_2D_CLASS_GUID) != nullptr) {
        // A list item's button scrolls the list that owns it and takes the wheel, so the climb
        // ends at the button and the callback below names the button, not the list.
        ItemViewLookup lookup(widget);
        if (IListViewWidget2D<float>* owner =
                lookup.viewAs<IListViewWidget2D<float> >(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID)) {
            scrollView(engine, owner, delta);
            taken = 1;
        }
    }
    // Called whether or not the wheel was taken, so one turn can be reported for several widgets
    // during the climb. The callback has no influence on where the climb stops.
    if (engine->m_eventMouseWheel != nullptr && reachesApplication(widget))
        engine->m_eventMouseWheel(widget, delta, x, y);
    return taken;
}

} // namespace qor
