// The screen engine's mouse routing: press, move and release at the window and at the widget, and
// the rendering-barrier steps that place a text cursor or extend a text selection once the next
// layout is known.
#include "qor_screenEngine.h"

#include "qor_api_system.h"
#include "qor_guiNumbers.h"
#include "qor_screenEngineRouting.h"

#include <algorithm>

namespace qor {

using namespace screenRouting;

namespace {

// The collision regions of a form window: what a left press on each starts (drag mode 1 with this
// index) and the cursor it shows; resize regions in the order they are tested.
struct WindowRegion {
    // Compared for equality with the string of the collision event, so it must match the region
    // name used by the widget's aspect exactly.
    const char* name;
    // Counts from 1 and selects the row dragIndex - 1 of WINDOW_DRAGS; the two tables have to be
    // changed together.
    int32_t dragIndex;
    int cursor;
};

// Kept apart from the resize regions because it depends on isMoveable rather than isSizeable. Its
// index 9 is the last row of WINDOW_DRAGS, which changes the position and leaves the size.
const WindowRegion MOVE_REGION = {"WidgetMove", 9, 2};
const WindowRegion RESIZE_REGIONS[] = {
    {"WidgetResizeLeftTop", 1, 11},    {"WidgetResizeRightBottom", 2, 11}, {"WidgetResizeRightTop", 3, 9},
    {"WidgetResizeLeftBottom", 4, 9},  {"WidgetResizeTop", 5, 10},         {"WidgetResizeBottom", 6, 10},
    {"WidgetResizeLeft", 7, 12},       {"WidgetResizeRight", 8, 12},
};

// How a drag of mode 1 writes the canvas rect from the press rect: per field 0 keeps it, +1 adds the
// delta, -1 subtracts it; and the cursor it shows. Indexed by the drag index 1..9.
struct WindowDrag {
    // Set again on each drag move; it repeats the cursor of the region with the same index, so the
    // shape stays the same from press to release.
    int cursor;
    // Signs applied to the pointer's delta, one for each field of the canvas rect.
    int x, y, width, height;
};

// A left or top edge needs two opposite signs so that the far edge stays put. Row 1 with a press
// rect of x 100 and width 300 and a delta of 20 gives x 120 and width 280: the right edge remains
// at 400.
const WindowDrag WINDOW_DRAGS[] = {
    {11, +1, +1, -1, -1}, {11, 0, 0, +1, +1}, {9, 0, +1, +1, -1}, {9, +1, 0, -1, +1}, {10, 0, +1, 0, -1},
    {10, 0, 0, 0, +1},    {12, +1, 0, -1, 0}, {12, 0, 0, +1, 0},  {2, +1, +1, 0, 0},
};

// Separators stay this far from both edges of their layout.
const float SEPARATOR_MARGIN = 64.0f;

// Returns a pointer into the static table, or null for other names, the move region included.
// Callers own nothing.
const WindowRegion* resizeRegionNamed(const String& region)
{
    for (const WindowRegion& entry : RESIZE_REGIONS)
        if (region == String(entry.name)) return &entry;
    return nullptr;
}

// The docking separator regions: horizontal separators drag with mode 3, vertical with mode 4.
const char* const H_SEPARATOR_REGION = "DockingLayoutHSeparator";
const char* const V_SEPARATOR_REGION = "DockingLayoutVSeparator";
// The same shape as the top and bottom window edges, since a horizontal separator moves along y;
// the vertical one shares the shape of the left and right edges.
const int H_SEPARATOR_CURSOR = 10;
const int V_SEPARATOR_CURSOR = 12;
const int TEXT_CURSOR = 18;
const int ARROW_CURSOR = 2;

// Takes a plain copy of the four numbers. The press handler stores it as the fixed starting point
// that dragWindow adds its deltas to.
Rect<float> rectOf(const ExtRect<float>& rect) { return Rect<float>(rect.x, rect.y, rect.width, rect.height); }

void closeOpenedMenus(ScreenGuiEngine* engine)
{
    // This reference of its own keeps the owner alive while its menus close and the engine's
    // reference is cleared; it is given back last.
    IWidget2D<float>* owner = engine->m_openedMenuOwner.get(1);
    if (owner == nullptr) return;
    owner->closeOpenedPopupMenuBoxes();
    engine->m_openedMenuOwner.clear();
    owner->release();
}

// A NORMAL button that shows exactly a menu item.
bool_t isMenuButton(IWidget2D<float>* widget)
{
    // The behaviour test leaves out SELECTION buttons even when they show a menu item, so those
    // are treated as ordinary selectable buttons.
    IButtonWidget2D<float>* button = as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID);
    return button != nullptr && button->getBehavior() == ButtonWidget2DBehaviorEnum::NORMAL &&
           asExactly<IMenuItem2D<float> >(linkedItemOf(widget), QOR_MENU_ITEM_2D_CLASS_GUID) != nullptr;
}

// A left press on a form window or a docking layout may start a drag.
void startDrag(ScreenGuiEngine* engine, IWidget2D<float>* widget)
{
    // The event is used without a test: eventMouseDown calls this function only after checking
    // that there is a collision event.
    CollisionEvent* event = engine->m_collisionEvent;
    const String& region = event->getString();
    if (IFormWindowWidget2D<float>* form =
            as<IFormWindowWidget2D<float> >(widget, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID)) {
        // The move and resize regions have different names, so at most one matches. A window that
        // is neither moveable nor sizeable starts no drag, whatever region was hit.
        const WindowRegion* started = nullptr;
        if (form->isMoveable() && region == String(MOVE_REGION.name)) started = &MOVE_REGION;
        if (form->isSizeable())
            if (const WindowRegion* resize = resizeRegionNamed(region)) started = resize;
        if (started != nullptr) {
            engine->m_dragMode = 1;
            engine->m_dragIndex = started->dragIndex;
            setCursor(started->cursor);
        }
        // A form window ends here even without a drag, so the separator names are not tried on it.
        return;
    }
    IDockingLayoutWidget2D<float>* layout =
        as<IDockingLayoutWidget2D<float> >(widget, QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID);
    if (layout == nullptr) return;
    const uint32_t index = event->getIndex();
    // The index comes from the skin: a separator the layout does not have starts no drag.
    if (region == String(H_SEPARATOR_REGION)) {
        if (index >= layout->getHSeparators().getSize()) return;
        engine->m_dragMode = 3;
        // The position at the press is stored, and later moves are computed from it instead of
        // from the last position.
        engine->m_pressSeparatorPosition = layout->getHSeparators()[index].y;
        setCursor(H_SEPARATOR_CURSOR);
    } else if (region == String(V_SEPARATOR_REGION)) {
        if (index >= layout->getVSeparators().getSize()) return;
        engine->m_dragMode = 4;
        engine->m_pressSeparatorPosition = layout->getVSeparators()[index].x;
        setCursor(V_SEPARATOR_CURSOR);
    } else {
        return;
    }
    // Reached with an index already checked against the separator count. Another region returns
    // above and leaves the drag state untouched.
    engine->m_dragIndex = static_cast<int32_t>(index);
}

// A separator position kept SEPARATOR_MARGIN away from both edges of a layout of the given size; an
// anchor of 1 (bottom or right) measures from the far edge, with negative values.
float clampSeparator(float position, unsigned char anchor, float size)
{
    // In both branches the second test wins, which decides the result for a layout too small for
    // two margins: size 100 gives 64 from the near edge and -36 from the far one.
    float result;
    if (anchor == 1) {
        // With a size of 1000 the allowed range is -936 to -64: a position of -20 becomes -64 and
        // -990 becomes -936.
        result = std::min(position, -SEPARATOR_MARGIN);
        if (result < SEPARATOR_MARGIN - size) result = SEPARATOR_MARGIN - size;
    } else {
        // With a size of 1000 the allowed range is 64 to 936: a position of 990 becomes 936 and 20
        // becomes 64.
        result = std::min(position, size - SEPARATOR_MARGIN);
        if (result < SEPARATOR_MARGIN) result = SEPARATOR_MARGIN;
    }
    return result;
}

// Moves the pressed separator of a docking layout by the pointer's delta.
void dragDockingSeparator(ScreenGuiEngine* engine, IWidget2D<float>* widget, int32_t dx, int32_t dy)
{
    IDockingLayoutWidget2D<float>* layout =
        as<IDockingLayoutWidget2D<float> >(widget, QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID);
    // The signed index is tested before it is converted, as a negative one would turn into a huge
    // unsigned value.
    if (layout == nullptr || engine->m_dragIndex < 0) return;
    const uint32_t index = static_cast<uint32_t>(engine->m_dragIndex);
    const Rect<float>& solved = widget->getElement2DReserved()->getSolvedRect();
    if (engine->m_dragMode == 3) {
        Array<ExtPositionY<float> >& separators = layout->getMutableHSeparators();
        // The count is checked again on each move, because the layout's separators may have
        // changed since the press.
        if (index >= separators.getSize()) return;
        // Position at the press plus the whole delta, then clamped. As nothing accumulates, a
        // pointer that overshoots the margin and returns finds the separator under it again.
        separators[index].y =
            clampSeparator(engine->m_pressSeparatorPosition + dy, separators[index].yAnchor, solved.height);
    } else {
        Array<ExtPositionX<float> >& separators = layout->getMutableVSeparators();
        if (index >= separators.getSize()) return;
        separators[index].x =
            clampSeparator(engine->m_pressSeparatorPosition + dx, separators[index].xAnchor, solved.width);
    }
    // The unfolded aspect is brought up to date before the resize is reported.
    widget->updateUnfoldedAspect();
    ScreenGuiEngine::widgetEventResize(engine, widget);
}

// Moves or resizes the pressed form window from its rect at the press.
void dragWindow(ScreenGuiEngine* engine, IWidget2D<float>* widget, int32_t dx, int32_t dy)
{
    // The index is used minus 1 to address nine rows, so values outside 1 to 9 must stop here.
    if (engine->m_dragIndex < 1 || engine->m_dragIndex > 9) return;
    const WindowDrag& drag = WINDOW_DRAGS[engine->m_dragIndex - 1];
    setCursor(drag.cursor);
    ExtRect<float>& rect = widget->getMutableCanvasRect();
    const Rect<float>& press = engine->m_pressCanvasRect;
    // Fields with sign 0 are not written at all, so they keep their current value rather than
    // going back to the one at the press. The others are recomputed from the press rect, so
    // rounding does not add up over many moves.
    if (drag.x != 0) rect.x = press.x + drag.x * dx;
    if (drag.y != 0) rect.y = press.y + drag.y * dy;
    if (drag.width != 0) rect.width = press.width + drag.width * dx;
    if (drag.height != 0) rect.height = press.height + drag.height * dy;
}

// The cursor shown over a widget while hovering.
int hoverCursor(IWidget2D<float>* widget, const String& region)
{
    if (IFormWindowWidget2D<float>* form =
            as<IFormWindowWidget2D<float> >(widget, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID)) {
        // A window that cannot be sized shows the arrow over its edges too. The move region is not
        // in the resize table and therefore also gives the arrow.
        const WindowRegion* resize = form->isSizeable() ? resizeRegionNamed(region) : nullptr;
        return resize != nullptr ? resize->cursor : ARROW_CURSOR;
    }
    if (widget->findClassGUID(QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID)) {
        if (region == String(H_SEPARATOR_REGION)) return H_SEPARATOR_CURSOR;
        if (region == String(V_SEPARATOR_REGION)) return V_SEPARATOR_CURSOR;
        return ARROW_CURSOR;
    }
    return widget->findClassGUID(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID) ? TEXT_CURSOR : ARROW_CURSOR;
}

// The hover widget loses its hover: restored (unless exempt, when asked) and dropped.
void dropHover(ScreenGuiEngine* engine, bool honourExemption)
{
    // The widget is only borrowed here, so its look has to be restored before the clear below,
    // which may give up the last reference.
    IWidget2D<float>* hover = engine->m_hoverWidget.peek();
    if (hover == nullptr) return;
    // An exempt or unavailable widget is left as it looks, but it is still dropped as the hover
    // widget.
    if (ScreenGuiEngine::isWidgetAvailable(engine, hover) && !(honourExemption && hasOpenMenuExemption(hover))) {
        resetLook(hover);
        engine->refreshPage();
    }
    engine->m_hoverWidget.clear();
}

// Opens or closes a tree item shown by a button and has its tree laid out again.
void toggleTreeItem(ScreenGuiEngine* engine, IWidget2D<float>* button, IViewItem2D<float>* item)
{
    // The state changes before the lookup, so the item is toggled even if the button hangs in no
    // tree view; the layout and event work below is then skipped.
    item->setOpened(!item->isOpened());
    ItemViewLookup lookup(button);
    if (IContainerViewElement2D<float>* container = lookup.container()) {
        // Both marks are set on the container: one on its item list, one asking for a new
        // container size, since opening or closing changes how many rows there are.
        container->getMutableViewItems(0)->setDirty(1);
        container->getContainerViewElement2DReserved()->setDirtyContainerResize(1);
    }
    ITreeViewWidget2D<float>* tree = lookup.viewAs<ITreeViewWidget2D<float> >(QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID);
    if (tree == nullptr) return;
    if (engine->m_eventOpenOrCloseItem != nullptr && reachesApplication(button))
        engine->m_eventOpenOrCloseItem(tree, item);
    tree->setPendingResizeSignal(1);
}

// The selection mode the keyboard asks for.
SelectionModeEnum keyboardSelectionMode()
{
    // Control is tested first, so it wins when both keys are held. The keyboard is read live, as a
    // mouse event carries no key state here.
    if (qor_system_isKeyDown(static_cast<SystemKeyEnum>(17))) return SelectionModeEnum::CONTROL;
    if (qor_system_isKeyDown(static_cast<SystemKeyEnum>(16))) return SelectionModeEnum::SHIFT;
    return SelectionModeEnum::NONE;
}

// A press on a SELECTION button: check its item in the list view that shows it.
void pressSelectionButton(ScreenGuiEngine* engine, IButtonWidget2D<float>* button, IViewItem2D<float>* item)
{
    // Buttons that do not show a list item have no list to consult, so the keyboard alone decides
    // the mode.
    if (as<IListItem2D<float> >(item, QOR_LIST_ITEM_2D_CLASS_GUID) == nullptr) {
        button->setChecked(1, keyboardSelectionMode());
        return;
    }
    ItemViewLookup lookup(button);
    IListViewWidget2D<float>* list = lookup.viewAs<IListViewWidget2D<float> >(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID);
    // A list item whose button is in no list view is not checked at all.
    if (lookup.container() == nullptr || list == nullptr) return;
    ITabPageItem2D<float>* tab = as<ITabPageItem2D<float> >(item, QOR_TAB_PAGE_ITEM_2D_CLASS_GUID);
    // In a tab strip the press also switches the page. A tab with the page index 0xFFFFFFFE is
    // still checked below but switches nothing.
    if (tab != nullptr && list->findClassGUID(QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID) && tab->getPageIndex() != 0xFFFFFFFEu)
        list->setCurrentClientPage(tab->getPageIndex());
    // A list with single selection ignores Control and Shift and uses NONE.
    button->setChecked(1, list->hasMultiSelection() ? keyboardSelectionMode() : SelectionModeEnum::NONE);
    // The checked items are gathered only when an application handler will receive them.
    if (engine->m_eventSelectedItems == nullptr || !reachesApplication(button)) return;
    ContainerViewElement2DReserved<float>* checked = lookup.container()->getContainerViewElement2DReserved();
    // The list is asked for only when checked items exist; otherwise the holder stays empty and
    // the event carries a null list.
    Held<IListOfObjects> items(checked->getCheckedItems() != nullptr ? checked->getMutableCheckedItems(1) : nullptr);
    ScreenGuiEngine::widgetEventSelectedItems(engine, button, list, items.get());
}

// A press on a menu item's button: open its sub-menu, or pick the leaf and close the menus.
void pressMenuItem(ScreenGuiEngine* engine, IWidget2D<float>* button, IMenuItem2D<float>* item)
{
    ItemViewLookup lookup(button);
    IMenuBoxWidget2D<float>* box = lookup.viewAsExactly<IMenuBoxWidget2D<float> >(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID);
    if (lookup.container() == nullptr || box == nullptr) return;
    // Pressing the item whose sub-menu is already open changes nothing, so the sub-menu is not
    // rebuilt under the pointer.
    if (box->getWidget2DReserved()->getOpenedPopupMenuItem(0) == item) return;
    IWidget2D<float>* owner = box->getMenuBoxWidget2DReserved()->getMenuBoxOwner(0);
    if (item->getNodes() != nullptr) {
        openSubMenu(engine, box, item, button);
        // Only the first menu opened is recorded as owner. A nested sub-menu leaves it in place,
        // so that closeOpenedMenus starts from the outermost one.
        if (engine->m_openedMenuOwner.peek() == nullptr) engine->m_openedMenuOwner.set(box);
        engine->refreshPage();
        return;
    }
    // The event expects a list, so the single item is wrapped in a new one, which the holder
    // releases at the end.
    Held<IListOfObjects> picked(qor_createObject<IListOfObjects>());
    picked->pushBack(item);
    if (IComboBoxWidget2D<float>* combo = as<IComboBoxWidget2D<float> >(owner, QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID)) {
        // A combo box copies the item's name, index, text and icon, so it can show the choice
        // after the menu is gone. This is done before the event, so the handler sees the combo box
        // already updated.
        combo->setSelectedItemName(item->getName());
        combo->setSelectedItemIndex(item->getIndex());
        combo->setSelectedItemText(item->getText());
        combo->setSelectedItemIconSize(item->getIconSize());
        combo->setSelectedItemIconColor(item->getIconColor());
        combo->setSelectedItemIconImageGUID(item->getIconImageGUID());
        combo->setSelectedItemIconSubImageID(item->getIconSubImageID());
    }
    // The pick is reported before the menus close, while the button and its box are still in
    // place. The owner is named as the source, or the box itself when it has none.
    ScreenGuiEngine::widgetEventSelectedItems(engine, button, owner != nullptr ? owner : box, picked.get());
    if (engine->m_openedMenuOwner.peek() == nullptr) return;
    // Clearing the capture tells eventMouseDown to skip the press event and the click look for a
    // button whose menu is closing. Capture and hover are dropped before the menus so that they do
    // not point into a closed one.
    engine->m_capturedWidget.clear();
    engine->m_hoverWidget.clear();
    closeOpenedMenus(engine);
    engine->refreshPage();
}

// A left press on a button: what the item it shows means.
void pressButton(ScreenGuiEngine* engine, IButtonWidget2D<float>* button)
{
    IViewItem2D<float>* item = linkedItemOf(button);
    CollisionEvent* event = engine->m_collisionEvent;
    // The open-or-close region is tested before the button's behaviour, so hitting it on a
    // SELECTION button toggles the row and does not select it.
    if (event != nullptr && event->getString() == String("TreeItemOpenOrClose")) {
        if (as<ITreeItem2D<float> >(item, QOR_TREE_ITEM_2D_CLASS_GUID) != nullptr) toggleTreeItem(engine, button, item);
        return;
    }
    if (button->getBehavior() == ButtonWidget2DBehaviorEnum::SELECTION) {
        pressSelectionButton(engine, button, item);
        return;
    }
    // Menu items come before the tree test and need the exact class, so items of derived classes
    // go on to the checks below.
    if (IMenuItem2D<float>* menuItem = asExactly<IMenuItem2D<float> >(item, QOR_MENU_ITEM_2D_CLASS_GUID)) {
        pressMenuItem(engine, button, menuItem);
        return;
    }
    ITreeItem2D<float>* treeItem = as<ITreeItem2D<float> >(item, QOR_TREE_ITEM_2D_CLASS_GUID);
    // For a NORMAL tree item with children, a press anywhere on the button toggles it, not just
    // one on the open-or-close region.
    if (treeItem != nullptr && treeItem->getBehavior() == ListItem2DBehaviorEnum::NORMAL && item->getNodes() != nullptr)
        toggleTreeItem(engine, button, item);
}

// The drag of a scroll bar's slide button as a percentage of its free track: along x and widths for
// a horizontal bar, y and heights otherwise. False when nothing can move.
bool slideButtonPercent(ScreenGuiEngine* engine, IScrollBarWidget2D<float>* bar, IWidget2D<float>* slide,
                        double scaling, int x, int y, double& percent)
{
    const Element2DReserved<float>* layout = slide->getElement2DReserved();
    if (bar->getBehavior() == ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H) {
        // The free track is the parent's length minus the button's, plus 1: 200 and 50 give 151.
        // With the extra 1, a button as long as its track still has a room of 1 instead of 0.
        const double room = double(layout->getParentSolvedRect().width) - double(layout->getSolvedRect().width) + 1.0;
        return slidePercent(x, engine->m_pressX, scaling, room, percent);
    }
    const double room = double(layout->getParentSolvedRect().height) - double(layout->getSolvedRect().height) + 1.0;
    return slidePercent(y, engine->m_pressY, scaling, room, percent);
}

} // namespace

// ---- press

void ScreenGuiEngine::eventMouseDown(IWindow* window, int left, int middle, int right, int x, int y)
{
    // Main path of a press: take the widget under the pointer, let editor mode intercept, give
    // focus, hit-test again, then run the widget handlers. The callback that was there before is
    // called on each way out once an engine is found.
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    if (left == 1 || middle == 1 || right == 1) {
        // The buttons are stored because move and release decide by these values and not by their
        // own arguments.
        engine->m_leftButton = left;
        engine->m_middleButton = middle;
        engine->m_rightButton = right;
        CollisionEvent* event = engine->m_collisionEvent;
        IWidget2D<float>* candidate = event != nullptr ? asWidget(event->getParent()) : nullptr;
        if (candidate == nullptr || !isWidgetAvailable(engine, candidate)) {
            // A press outside the available widgets closes the open menus. It sets no capture and
            // goes on to the previous callback.
            closeOpenedMenus(engine);
            if (engine->m_previousEventMouseDown != nullptr)
                engine->m_previousEventMouseDown(window, left, middle, right, x, y);
            engine->refreshPage();
            return;
        }
        engine->m_capturedWidget.set(candidate);
        // The press point and the rect are the fixed origin from which later moves compute their
        // deltas.
        engine->m_pressX = x;
        engine->m_pressY = y;
        engine->m_pressCanvasRect = rectOf(candidate->getCanvasRect());

        // A widget in editor mode sends its press to the editor and skips focus, dragging and
        // clicking. The lookup returns a reference that is released before the return.
        if (IWidget2D<float>* editor = getEditorModeWidget(candidate)) {
            IElement2D<float>* element = editorElementOf(event->getObject());
            // The pressed element is remembered so that later moves and the release go to it, even
            // when the pointer has left it.
            if (element != nullptr) engine->m_editorElement.set(element);
            widgetEventEditorMouseDown(engine, editor, element, left, middle, right, x, y);
            if (engine->m_previousEventMouseDown != nullptr)
                engine->m_previousEventMouseDown(window, left, middle, right, x, y);
            editor->release();
            return;
        }

        IWidget2D<float>* captured = candidate;
        // True when the press must not move the focus at this point. A text box is among these
        // because it receives its focus later, in phase 1 of widgetEventMouseDownFeedback, once
        // its cursor is placed.
        const bool_t keepsFocus = isMenuButton(captured) ||
                                  captured->findClassGUID(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID) ||
                                  isPartOfOpenedMenu(engine, captured) || hasTempEditorMode(captured);
        if (!keepsFocus) {
            captured->setOutOfFocus(0, 1);
            engine->refreshPage();
        }

        // The layout may have moved since the last frame: hit-test the press point itself.
        if (engine->m_genericEngine2D.peek()->beginIteration()) {
            engine->m_genericEngine2D.peek()->endIteration();
            engine->replaceCollisionEvent(engine->m_physicsEngine2D.peek()->collisionBetweenOnePointAndSceneFloat(
                Vector2<float>(static_cast<float>(x), static_cast<float>(y))));
            // The event is read again, since the local one from the start of the function was just
            // replaced.
            CollisionEvent* fresh = engine->m_collisionEvent;
            IWidget2D<float>* pressed =
                fresh != nullptr && isCollisionEventAvailable(engine, fresh) ? asWidget(fresh->getParent()) : nullptr;
            if (pressed != nullptr) {
                // If another widget now lies under the point, the first one gets its normal look
                // back, unless it is exempt, and the capture moves to the new one.
                if (pressed != captured) {
                    if (!hasOpenMenuExemption(captured)) {
                        resetLook(captured);
                        engine->refreshPage();
                    }
                    engine->m_capturedWidget.set(pressed);
                }
                // The rect is taken again, as both the captured widget and its layout may differ
                // from those at the start.
                engine->m_pressCanvasRect = rectOf(engine->m_capturedWidget.peek()->getCanvasRect());
            }
        }

        // The widget handled holds one reference of its own: closing a menu may drop the row.
        Held<IWidget2D<float> > pressed(engine->m_capturedWidget.get(1));
        if (!pressed->isAvailable() && !hasTempEditorMode(pressed.get())) {
            // Without a capture, the following moves and the release reach no widget.
            engine->m_capturedWidget.clear();
        } else if (engine->m_collisionEvent != nullptr) {
            if (left != 1) {
                widgetEventMouseDown(engine, pressed.get(), left, middle, right, x, y);
                // A handler may have cleared the capture, as picking a menu item does; no press is
                // reported then.
                if (engine->m_capturedWidget.peek() != nullptr) {
                    // Code 2 stands for the middle button and 3 for the right one. If both are
                    // down, the middle one is reported.
                    widgetEventPress(engine, pressed.get(), middle == 1 ? 2 : 3);
                    engine->m_pressTime = engine->now();
                    engine->m_repeatTime = 0;
                }
            } else {
                // The drag is set up first because it reads the collision event, which the
                // handlers that follow may replace.
                startDrag(engine, pressed.get());
                widgetEventMouseDown(engine, pressed.get(), 1, middle, right, x, y);
                if (engine->m_capturedWidget.peek() != nullptr) {
                    widgetEventPress(engine, pressed.get(), 1);
                    engine->m_pressTime = engine->now();
                    engine->m_repeatTime = 0;
                    // selectAspectAction reports whether the aspect has the click look; without
                    // one the widget falls back to its normal look.
                    if (!pressed->selectAspectAction(names::click())) resetLook(pressed.get());
                    engine->refreshPage();
                }
            }
        }
    }
    if (engine->m_previousEventMouseDown != nullptr) engine->m_previousEventMouseDown(window, left, middle, right, x, y);
}

// The engine's own reaction comes first and depends on the widget: scroll bar button, text box,
// combo box or plain button. The application's handler follows for all three mouse buttons.
void ScreenGuiEngine::widgetEventMouseDown(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                           int right, int x, int y)
{
    if (engine == nullptr || widget == nullptr) return;
    if (left == 1) {
        {
            // The inner block releases the parent before the rest runs, so the reference does not
            // outlive the scroll bar test.
            Held<IWidget2D<float> > owner(eventParentOf(widget));
            IScrollBarWidget2D<float>* bar =
                as<IScrollBarWidget2D<float> >(owner.get(), QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID);
            if (bar != nullptr && widget->getName() == String("SlideButton")) bar->startScroll();
        }
        if (widget->findClassGUID(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID)) {
            // While a placement is still running, further presses start no second one, but they
            // still reach the application.
            if (!widget->isLockedOnExternalEvents()) {
                WidgetEventMouseDownData* payload =
                    new WidgetEventMouseDownData(engine, widget, 1, middle, right, x, y, 0);
                // The character under the pointer is known only after the next layout. The query
                // carries the point, and phase 0 of the feedback uses the answer.
                engine->pushBackPointerFeedbackQuery(Vector2<float>(static_cast<float>(x), static_cast<float>(y)), 0,
                                                     1);
                // Locked only if the step was queued, because the unlocking happens in its last
                // phase.
                if (queuePayload(engine, &ScreenGuiEngine::widgetEventMouseDownFeedback, payload))
                    widget->setLockedOnExternalEvents(1);
                engine->refreshPage();
            }
        } else if (IComboBoxWidget2D<float>* combo =
                       as<IComboBoxWidget2D<float> >(widget, QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID)) {
            // The template reference is relocated before openPopupMenuBox uses it.
            if (IGenericEngine2D* generic = engine->m_genericEngine2D.peek())
                generic->relocateTemplateReference(&widget->getMutablePopupMenuBoxTemplateReference());
            widget->openPopupMenuBox(nullptr, widget, 1, combo->getMutableDropDownMenuItems(0));
            // A menu owner already recorded is kept, so the outermost one stays responsible for
            // closing.
            if (engine->m_openedMenuOwner.peek() == nullptr) engine->m_openedMenuOwner.set(widget);
            engine->refreshPage();
        } else if (IButtonWidget2D<float>* button =
                       as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID)) {
            pressButton(engine, button);
        }
    }
    if (engine->m_eventMouseDown != nullptr && reachesApplication(widget))
        engine->m_eventMouseDown(widget, left, middle, right, x, y);
}

// Places the cursor in two phases: phase 0 turns the pointer query into a position, phase 1 reads
// the geometry of that position from the following layout.
bool_t ScreenGuiEngine::widgetEventMouseDownFeedback(RefCountedData* data)
{
    WidgetEventMouseDownData* press = nullptr;
    ITextBoxWidget2D<float>* box = textBoxStep(data, press);
    if (box == nullptr) return 1;
    if (press->m_phase == 0) {
        box->updateCursorPosition();
        queueNextPhase(press, 1, &ScreenGuiEngine::widgetEventMouseDownFeedback);
        press->m_engine->refreshPage();
    } else if (press->m_phase == 1) {
        box->gatherCursorPosition(0);
        // Both bounds go to the cursor, which clears an older selection and sets the start that a
        // following drag extends from.
        box->setSelectionStartPositionInBytes(box->getCursorPositionInBytes());
        box->setSelectionEndPositionInBytes(box->getCursorPositionInBytes());
        // The text box takes the focus here, and not at the press, when its cursor is already in
        // place.
        box->setOutOfFocus(0, 1);
        press->m_engine->refreshPage();
        box->setLockedOnExternalEvents(0);
    }
    return 1;
}

// ---- move

void ScreenGuiEngine::eventMouseMove(IWindow* window, int left, int middle, int right, int x, int y)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    engine->m_pointerPosition = Vector2<float>(static_cast<float>(x), static_cast<float>(y));
    CollisionEvent* event = engine->m_collisionEvent;

    // With a button held, the move belongs to the captured widget, wherever the pointer is.
    // Otherwise it belongs to the widget under the pointer.
    if (engine->m_leftButton == 1 || engine->m_middleButton == 1 || engine->m_rightButton == 1) {
        // A reference of its own, as the handlers called below may clear the capture.
        Held<IWidget2D<float> > captured(engine->m_capturedWidget.get(1));
        IWidget2D<float>* widget = captured.get();
        if (widget != nullptr && isWidgetAvailable(engine, widget)) {
            if (IWidget2D<float>* editor = getEditorModeWidget(widget)) {
                // The element remembered at the press is passed on, not the one now under the
                // pointer, so an editor drag keeps its target.
                widgetEventEditorMouseMove(engine, editor, engine->m_editorElement.peek(), left, middle, right, x, y);
                setCursor(ARROW_CURSOR);
                if (engine->m_previousEventMouseMove != nullptr)
                    engine->m_previousEventMouseMove(window, left, middle, right, x, y);
                editor->release();
                return;
            }
            const double scaling = widget->getElement2DReserved()->getDisplayScaling();
            int32_t dx = 0;
            int32_t dy = 0;
            // Both deltas must be valid; otherwise the rect or separator stays where it was for
            // this move.
            if (dragDelta(x, engine->m_pressX, scaling, dx) && dragDelta(y, engine->m_pressY, scaling, dy)) {
                if (engine->m_dragMode == 1) dragWindow(engine, widget, dx, dy);
                else if (engine->m_dragMode == 3 || engine->m_dragMode == 4)
                    dragDockingSeparator(engine, widget, dx, dy);
            }
            if (engine->m_leftButton == 1) {
                const bool_t exempt = hasOpenMenuExemption(widget);
                // The pressed look is shown only while the pointer is over the captured widget, so
                // the user sees whether a release would count as a click. Moving back onto it
                // brings the look back.
                const bool_t over = event != nullptr && isCollisionEventAvailable(engine, event) &&
                                    asWidget(event->getParent()) == widget;
                if (over) {
                    if (!widget->selectAspectAction(names::click())) resetLook(widget);
                } else if (!exempt) {
                    resetLook(widget);
                }
                if (!exempt) engine->refreshPage();
            }
            widgetEventMouseMove(engine, widget, left, middle, right, x, y);
        }
    } else if (event == nullptr || !isCollisionEventAvailable(engine, event)) {
        setCursor(ARROW_CURSOR);
        // Over nothing, the hover widget is dropped, but one exempt because of an open menu keeps
        // its look.
        dropHover(engine, true);
        engine->m_hoverTime = engine->now();
        // The null widget and element tell the editor handler that this move belongs to no editor
        // widget.
        if (engine->m_eventEditorMouseMove != nullptr)
            engine->m_eventEditorMouseMove(nullptr, nullptr, left, middle, right, x, y);
    } else {
        IWidget2D<float>* pointed = asWidget(event->getParent());
        if (pointed == nullptr) {
            setCursor(ARROW_CURSOR);
        } else if (IWidget2D<float>* editor = getEditorModeWidget(pointed)) {
            widgetEventEditorMouseMove(engine, editor, editorElementOf(event->getObject()), left, middle, right, x,
                                       y);
            setCursor(ARROW_CURSOR);
            if (engine->m_previousEventMouseMove != nullptr)
                engine->m_previousEventMouseMove(window, left, middle, right, x, y);
            // In editor mode the old hover widget is restored even if an open menu would exempt
            // it.
            dropHover(engine, false);
            editor->release();
            return;
        } else {
            // The pointed widget belongs to the hit test, which the handlers below may replace.
            Held<IWidget2D<float> > held(pointed);
            // The holder releases what it holds, so the borrowed pointer needs a reference to
            // match.
            pointed->addRef();
            // The hover look is changed only on entering a different widget, not on each move
            // inside the same one.
            if (pointed != engine->m_hoverWidget.peek()) {
                dropHover(engine, true);
                engine->m_hoverWidget.set(pointed);
                if (isWidgetAvailable(engine, pointed)) {
                    const String before(pointed->getSelectedAspectAction());
                    // A widget without a hover look is not remembered, so it has nothing to
                    // restore when the pointer leaves.
                    if (!pointed->selectAspectAction(names::mouseOn())) engine->m_hoverWidget.clear();
                    // The action's name before and after is compared, so a redraw is asked for
                    // only when the look really changed.
                    if (!(pointed->getSelectedAspectAction() == before)) engine->refreshPage();
                }
            }
            if (!isWidgetAvailable(engine, pointed)) {
                setCursor(ARROW_CURSOR);
            } else {
                // The cursor is worked out before the handler runs, because the handler may
                // replace the event and its string. It is set afterwards, so it overrides a cursor
                // chosen in between.
                const int cursor = hoverCursor(pointed, event->getString());
                widgetEventMouseMove(engine, pointed, left, middle, right, x, y);
                setCursor(cursor);
            }
        }
        if (engine->m_eventEditorMouseMove != nullptr)
            engine->m_eventEditorMouseMove(nullptr, nullptr, left, middle, right, x, y);
    }
    if (engine->m_previousEventMouseMove != nullptr) engine->m_previousEventMouseMove(window, left, middle, right, x, y);
}

namespace {

// Drags a tab button over another tab of the same strip: the dragged tab takes that tab's place.
void reorderTabs(ScreenGuiEngine* engine, IWidget2D<float>* button, IViewItem2D<float>* dragged)
{
    CollisionEvent* event = engine->m_collisionEvent;
    if (event == nullptr) return;
    IButtonWidget2D<float>* pointed = as<IButtonWidget2D<float> >(event->getParent(), QOR_BUTTON_WIDGET_2D_CLASS_GUID);
    if (pointed == nullptr) return;
    IViewItem2D<float>* target = linkedItemOf(pointed);
    // The dragged tab itself lies under the pointer for much of the drag, and nothing happens
    // then.
    if (as<ITabPageItem2D<float> >(target, QOR_TAB_PAGE_ITEM_2D_CLASS_GUID) == nullptr || target == dragged) return;
    ItemViewLookup pointedLookup(pointed);
    ITabStripWidget2D<float>* strip =
        pointedLookup.viewAs<ITabStripWidget2D<float> >(QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID);
    if (pointedLookup.container() == nullptr || strip == nullptr) return;
    // Pressing a tab re-lays the strip out and replaces its tab buttons, so the captured button may
    // hang in no view any more: its tab then belongs to the strip whose items hold it (checked by
    // the find below). A button still in a view must be in the pointed strip.
    ItemViewLookup lookup(button);
    if (lookup.view() != nullptr && lookup.view() != pointedLookup.view()) return;
    IListOfObjects* items = strip->getMutableListItems(0);
    if (items == nullptr) return;
    // This find is the real test of membership: a dragged item that is not in the pointed strip's
    // list moves nothing.
    ListOfObjectsIterator draggedAt = items->find(dragged);
    if (draggedAt == items->end()) return;
    bool before = false;
    bool found = false;
    // Searches backwards from the dragged item for the target, then forwards if it was not found.
    // Which search succeeds tells on which side to insert.
    for (ListOfObjectsIterator it = draggedAt; it != items->begin();) {
        --it;
        if (*it == target) {
            before = found = true;
            break;
        }
    }
    if (!found) {
        ListOfObjectsIterator it = draggedAt;
        for (++it; it != items->end(); ++it)
            if (*it == target) {
                found = true;
                break;
            }
    }
    if (!found) return;
    // The list's reference goes with the removal: keep the item alive until it is back.
    Held<IViewItem2D<float> > keep(dragged);
    dragged->addRef();
    items->remove(draggedAt);
    // The target is looked up after the removal, so the iterator belongs to the changed list. In A
    // B C D, dragging A onto C inserts after it and gives B C A D; dragging D onto B inserts
    // before it and gives A D B C. The dragged tab ends at the target's old index both times.
    ListOfObjectsIterator targetAt = items->find(target);
    items->insert(targetAt, before ? 0 : 1, dragged);
    strip->updateUnfoldedAspect();
    engine->refreshPage();
}

// Extends the selection of the captured text box toward the pointer, scrolling it at its edges.
void dragTextSelection(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box, int left, int middle, int right, int x,
                       int y)
{
    // The rect and the transform read below must be current, so the aspect is updated first. The
    // pointer is taken into the box's own space, held to its top or bottom edge, and sent back as
    // a query point.
    box->updateUnfoldedAspect();
    const Rect<float> solved = box->getSolvedRect();
    const Matrix3x3<float> transform = box->getSolvedTransform();
    Matrix3x3<float> inverse = transform;
    inverse.inverse();
    Vector3<float> local = inverse * Vector3<float>(static_cast<float>(x), static_cast<float>(y), 1.0f);
    // Dividing by z turns the homogeneous result back into plain coordinates, which matters if the
    // transform has perspective.
    float u = local.x / local.z;
    float v = local.y / local.z;
    const uint32_t position = box->getVScrollPosition();
    if (v < solved.y) {
        // The farther the pointer is above the box, the faster it scrolls: 250 units above give 2
        // + 1 = 3 lines, and 400 or more give the limit of 5.
        const uint32_t lines = std::min<uint32_t>(truncateToInteger<uint32_t>((solved.y - v) / 100.0f) + 1, 5);
        // The point is held at the edge so that the query hits a line of the box.
        v = solved.y;
        // At position 2 a step of 3 lines stops at 0, where the unsigned subtraction would wrap.
        box->setVScrollPosition(position < lines ? 0 : position - lines, 1);
    } else if (v > solved.y + solved.height) {
        const uint32_t lines =
            std::min<uint32_t>(truncateToInteger<uint32_t>((v - (solved.y + solved.height)) / 100.0f) + 1, 5);
        v = solved.y + solved.height;
        box->setVScrollPosition(position + lines, 1);
    }
    // The corrected point goes back through the transform, since the query expects window
    // coordinates as in a press.
    Vector3<float> back = transform * Vector3<float>(u, v, 1.0f);
    WidgetEventMouseMoveData* payload = new WidgetEventMouseMoveData(engine, box, left, middle, right, x, y, 0);
    engine->pushBackPointerFeedbackQuery(Vector2<float>(back.x / back.z, back.y / back.z), 0, 1);
    // The lock holds back further selection steps until this one has finished, so moves that
    // arrive meanwhile extend nothing.
    if (queuePayload(engine, &ScreenGuiEngine::widgetEventMouseMoveFeedback, payload))
        box->setLockedOnExternalEvents(1);
    engine->refreshPage();
}

// While a menu is open, the hover time runs from the last move over anything that cannot open or
// switch a sub-menu.
bool renewsMenuHoverTime(IWidget2D<float>* widget)
{
    if (!isMenuButton(widget)) return true;
    IViewItem2D<float>* item = linkedItemOf(widget);
    ItemViewLookup lookup(widget);
    IMenuBoxWidget2D<float>* box = lookup.viewAsExactly<IMenuBoxWidget2D<float> >(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID);
    if (lookup.container() == nullptr || box == nullptr) return true;
    IMenuItem2D<float>* opened = box->getWidget2DReserved()->getOpenedPopupMenuItem(0);
    // With a sub-menu open, only its own item renews the time. Over a different item the time
    // keeps running, which allows the switch.
    if (opened != nullptr) return opened == item;
    // With no sub-menu open, a leaf renews the time, while an item with children lets it run on
    // towards opening.
    return item->getNodes() == nullptr;
}

} // namespace

// Widget part of a move: with the left button down it scrolls, reorders tabs or selects text;
// otherwise it looks after the menu hover time. The application's handler comes last.
void ScreenGuiEngine::widgetEventMouseMove(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                           int right, int x, int y)
{
    if (engine == nullptr || widget == nullptr) return;
    const double scaling = widget->getElement2DReserved()->getDisplayScaling();
    if (engine->m_leftButton == 1) {
        {
            Held<IWidget2D<float> > owner(eventParentOf(widget));
            IScrollBarWidget2D<float>* bar =
                as<IScrollBarWidget2D<float> >(owner.get(), QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID);
            if (bar != nullptr && widget->getName() == String("SlideButton")) {
                double percent = 0;
                // When the track has no room, the value stays and no change is reported, but the
                // button keeps its pressed look.
                if (slideButtonPercent(engine, bar, widget, scaling, x, y, percent)) {
                    bar->scrollValueWithDelta(percent);
                    widgetEventChangeValue(engine, bar);
                }
                if (!widget->selectAspectAction(names::click())) resetLook(widget);
                engine->refreshPage();
            }
        }
        IButtonWidget2D<float>* button = as<IButtonWidget2D<float> >(widget, QOR_BUTTON_WIDGET_2D_CLASS_GUID);
        ITextBoxWidget2D<float>* box = as<ITextBoxWidget2D<float> >(widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID);
        if (button != nullptr) {
            IViewItem2D<float>* item = linkedItemOf(widget);
            // Only tab page items shown by SELECTION buttons can be reordered; other buttons
            // ignore the drag here.
            if (button->getBehavior() == ButtonWidget2DBehaviorEnum::SELECTION &&
                as<ITabPageItem2D<float> >(item, QOR_TAB_PAGE_ITEM_2D_CLASS_GUID) != nullptr)
                reorderTabs(engine, widget, item);
        } else if (box != nullptr && widget == engine->m_capturedWidget.peek() && !widget->isLockedOnExternalEvents()) {
            // The box must hold the capture, so a move that began on another widget selects
            // nothing in it.
            dragTextSelection(engine, box, left, middle, right, x, y);
        }
    } else if (engine->m_openedMenuOwner.peek() != nullptr && renewsMenuHoverTime(widget)) {
        engine->m_hoverTime = engine->now();
    }
    if (engine->m_eventMouseMove != nullptr && reachesApplication(widget))
        engine->m_eventMouseMove(widget, left, middle, right, x, y);
}

bool_t ScreenGuiEngine::widgetEventMouseMoveFeedback(RefCountedData* data)
{
    WidgetEventMouseMoveData* move = nullptr;
    ITextBoxWidget2D<float>* box = textBoxStep(data, move);
    if (box == nullptr) return 1;
    if (move->m_phase == 0) {
        box->updateCursorPosition();
        // Only the end follows the pointer. The start set at the press remains, so the selection
        // may run backwards.
        box->setSelectionEndPositionInBytes(box->getCursorPositionInBytes());
        queueNextPhase(move, 1, &ScreenGuiEngine::widgetEventMouseMoveFeedback);
        move->m_engine->refreshPage();
    } else if (move->m_phase == 1) {
        box->gatherCursorPosition(0);
        // Scrolling waits for phase 1, because the cursor's x is known only after its geometry has
        // been gathered.
        scrollCursorIntoViewAcross(box, box->getCursorXPositionInRelativeCoords());
        box->setLockedOnExternalEvents(0);
    }
    return 1;
}

// ---- release

void ScreenGuiEngine::eventMouseUp(IWindow* window, int left, int middle, int right, int x, int y)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    // The double-click candidate is dropped at each release and set again below only if this one
    // makes a click.
    engine->m_dblClickWidget.clear();
    if (engine->m_leftButton == 1 || engine->m_middleButton == 1 || engine->m_rightButton == 1) {
        Held<IWidget2D<float> > captured(engine->m_capturedWidget.get(1));
        IWidget2D<float>* widget = captured.get();
        if (widget == nullptr) {
            setCursor(ARROW_CURSOR);
        } else if (IWidget2D<float>* editor = getEditorModeWidget(widget)) {
            widgetEventEditorMouseUp(engine, editor, engine->m_editorElement.peek(), left, middle, right, x, y);
            // The editor path returns early, so it repeats the clean-up found at the end of the
            // function.
            engine->m_editorElement.clear();
            engine->m_capturedWidget.clear();
            engine->m_hoverWidget.clear();
            engine->m_leftButton = engine->m_middleButton = engine->m_rightButton = 0;
            engine->m_dragMode = 0;
            if (engine->m_previousEventMouseUp != nullptr)
                engine->m_previousEventMouseUp(window, left, middle, right, x, y);
            editor->release();
            return;
        } else if (!isWidgetAvailable(engine, widget)) {
            setCursor(ARROW_CURSOR);
        } else {
            CollisionEvent* event = engine->m_collisionEvent;
            if (event != nullptr && isCollisionEventAvailable(engine, event)) {
                if (engine->m_leftButton == 1 && !hasOpenMenuExemption(widget)) {
                    resetLook(widget);
                    engine->refreshPage();
                }
                // A click needs the release to hit the widget that took the press. It is reported
                // before the mouse-up event.
                if (asWidget(event->getParent()) == widget) {
                    widgetEventClick(engine, widget, buttonCode(left, middle, right));
                    engine->m_dblClickWidget.set(widget);
                }
            }
            const int cursor = widget->findClassGUID(QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID) ? TEXT_CURSOR : ARROW_CURSOR;
            widgetEventMouseUp(engine, widget, left, middle, right, x, y);
            // Set after the handler, so the cursor of a finished drag does not remain.
            setCursor(cursor);
        }
    }
    // Runs even when no button was recorded or the widget has become unavailable, so no capture or
    // drag mode is carried over to the next press.
    engine->m_capturedWidget.clear();
    engine->m_hoverWidget.clear();
    engine->m_leftButton = engine->m_middleButton = engine->m_rightButton = 0;
    engine->m_dragMode = 0;
    if (engine->m_previousEventMouseUp != nullptr) engine->m_previousEventMouseUp(window, left, middle, right, x, y);
}

void ScreenGuiEngine::widgetEventMouseUp(ScreenGuiEngine* engine, IWidget2D<float>* widget, int left, int middle,
                                         int right, int x, int y)
{
    if (engine == nullptr || widget == nullptr) return;
    const double scaling = widget->getElement2DReserved()->getDisplayScaling();
    if (engine->m_leftButton == 1) {
        Held<IWidget2D<float> > owner(eventParentOf(widget));
        IScrollBarWidget2D<float>* bar = as<IScrollBarWidget2D<float> >(owner.get(), QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID);
        if (bar != nullptr && widget->getName() == String("SlideButton")) {
            double percent = 0;
            if (slideButtonPercent(engine, bar, widget, scaling, x, y, percent)) {
                // Ends the scroll that startScroll began at the press, using the whole distance
                // from the press point. With no room to move, neither the end nor a value change
                // is reported.
                bar->endScroll(percent);
                widgetEventChangeValue(engine, bar);
            }
            resetLook(widget);
            engine->refreshPage();
        }
    }
    // The application is told last, when the scroll bar already has its final value.
    if (engine->m_eventMouseUp != nullptr && reachesApplication(widget))
        engine->m_eventMouseUp(widget, left, middle, right, x, y);
}

} // namespace qor
