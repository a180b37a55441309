// The views and their items and columns: list, tree and menu views; property views with their
// items; tab strips with their page items; expression node views with their items. Operation lists
// follow qor_api_object.h.
#ifndef QOR_API_GUI_VIEWS_H
#define QOR_API_GUI_VIEWS_H

#include "qor_api_guiControls.h"

// What a list item and a list column show: a text with its colour, the icon, behaviour and status.
// FONT is the column's own text font (the item has the view item's).
#define QOR_GUI_LIST_ENTRY_OPERATIONS(X, FONT, EXTRA) \
    QOR_GUI_TEXT_OPERATIONS(X, Text) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, TextColor) \
    FONT(X) \
    QOR_GUI_ICON_OPERATIONS(X) \
    EXTRA(X) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::ListItem2DBehaviorEnum, Behavior) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::ListItem2DStatusEnum, Status)

#define QOR_GUI_LIST_COLUMN_FONT(X) QOR_ELEMENT_VALUE_OPERATIONS(X, qor::FontDescription, TextFont)
#define QOR_GUI_LIST_ITEM_CUSTOM_COLOR(X) QOR_ELEMENT_FLAG_OPERATIONS(X, hasCustomTextColor, CustomTextColor)

#define QOR_ILIST_ITEM2D_OPERATIONS(X) \
    QOR_GUI_LIST_ENTRY_OPERATIONS(X, QOR_NO_OPERATION, QOR_GUI_LIST_ITEM_CUSTOM_COLOR) \
    X(qor::ListItem2DReserved<T>*, getListItem2DReserved, (), (), const)

#define QOR_ITREE_ITEM2D_OPERATIONS(X) X(qor::TreeItem2DReserved<T>*, getTreeItem2DReserved, (), (), const)

#define QOR_IMENU_ITEM2D_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, ShortcutText) \
    X(qor::MenuItem2DReserved<T>*, getMenuItem2DReserved, (), (), const)

#define QOR_ILIST_COLUMN2D_OPERATIONS(X) \
    QOR_GUI_LIST_ENTRY_OPERATIONS(X, QOR_GUI_LIST_COLUMN_FONT, QOR_NO_OPERATION) \
    X(qor::ListColumn2DReserved<T>*, getListColumn2DReserved, (), (), const)

// The item looks per state are those of the container view element that lays the items out.
// findListItemsByNameAndIndexRange fills and returns the list given.
#define QOR_ILIST_VIEW_WIDGET2D_OPERATIONS(X) \
    X(void, updateScrollBars, (), (), ) \
    QOR_GUI_BACKGROUND_OPERATIONS(X, Background) \
    QOR_CONTAINER_VIEW_ITEM_STATES(QOR_CONTAINER_VIEW_ITEM_LOOK_OPERATIONS, X) \
    QOR_GUI_BORDER_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::ListViewWidget2DBehaviorEnum, Behavior) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMultiSelection, MultiSelection) \
    QOR_CONTAINER_VIEW_LIST_OPERATIONS(X, Columns) \
    QOR_CONTAINER_VIEW_LIST_OPERATIONS(X, ListItems) \
    X(void, setListItemsAsDirty, (), (), ) \
    X(qor::IViewItem*, findListItemByNameAndIndex, (const qor::String& name, uint32_t index, bool_t recursive), \
      (name, index, recursive), const) \
    X(qor::IListOfObjects*, findListItemsByNameAndIndexRange, \
      (const qor::String& name, uint32_t firstIndex, uint32_t lastIndex, bool_t recursive, qor::IListOfObjects* output), \
      (name, firstIndex, lastIndex, recursive, output), const) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginLeft) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginRight) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginTop) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, MarginBottom) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMarginNewline, MarginNewline) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMarginNewcolumn, MarginNewcolumn) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, MaxHeightInRows) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasIrregularItems, IrregularItems) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEditable, Editable) \
    QOR_GUI_SCROLL_SWITCH_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasLineCounter, LineCounter) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMouseWheel, MouseWheel) \
    QOR_GUI_SCROLL_POSITION_OPERATIONS(X, HScrollPosition) \
    QOR_GUI_SCROLL_POSITION_OPERATIONS(X, VScrollPosition) \
    X(const qor::RectSize<T>&, getContainerSizeOnScreen, (), (), const) \
    X(const qor::RectSize<T>&, getMaxContainerSize, (), (), const) \
    X(const T&, getHScrollSmallChange, (), (), const) \
    X(const T&, getVScrollSmallChange, (), (), const) \
    X(qor::IViewItem2D<T>*, getLastCheckedItem, (bool_t addRef), (addRef), const) \
    X(void, setLastCheckedItem, (qor::IViewItem2D<T> * item), (item), ) \
    X(qor::IListOfObjects*, getCheckedItems, (), (), const) \
    X(void, setCheckedItem, \
      (const qor::String& name, uint32_t index, bool_t checked, qor::SelectionModeEnum selectionMode), \
      (name, index, checked, selectionMode), ) \
    X(void, clearCheckedItems, (), (), ) \
    X(qor::ListViewWidget2DReserved<T>*, getListViewWidget2DReserved, (), (), const)

#define QOR_ITREE_VIEW_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::TreeViewWidget2DBehaviorEnum, TreeBehavior) \
    X(qor::TreeViewWidget2DReserved<T>*, getTreeViewWidget2DReserved, (), (), const)

#define QOR_IMENU_BOX_WIDGET2D_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasOpenDropDown, OpenDropDown) \
    X(qor::MenuBoxWidget2DReserved<T>*, getMenuBoxWidget2DReserved, (), (), const)

// The menu item's companion: whether the item has a popup box open. The menu box's: whether it is a
// popup, the widget that opened it (a counted reference), whether it drops down below its anchor,
// and its natural size, recorded when it is first shown.
#define QOR_MENU_ITEM2D_RESERVED_OPERATIONS(X) QOR_ELEMENT_FLAG_OPERATIONS(X, hasOpenedPopupMenuBox, OpenedPopupMenuBox)
#define QOR_MENU_BOX_WIDGET2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isPopup, Popup) \
    QOR_GUI_HELD_OPERATIONS(X, qor::IWidget2D<T>, MenuBoxOwner) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isDropDown, DropDown) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<T>, MenuSize)
// The list item's companion: the status an item carries for the moment (copied, never persisted).
// The list view's: whether its item list changed since the engine last asked (the flag is cleared).
#define QOR_LIST_ITEM2D_RESERVED_OPERATIONS(X) QOR_GUI_VALUE_OPERATIONS(X, qor::ListItem2DStatusEnum, TempStatus)
#define QOR_LIST_VIEW_WIDGET2D_RESERVED_OPERATIONS(X) X(bool_t, consumeListItemsDirtiness, (), (), )
#define QOR_GUI_COMPANION_ACCESSORS_ListItem2D ~, QOR_LIST_ITEM2D_RESERVED_OPERATIONS
#define QOR_GUI_COMPANION_ACCESSORS_ListViewWidget2D ~, QOR_LIST_VIEW_WIDGET2D_RESERVED_OPERATIONS
#define QOR_GUI_COMPANION_ACCESSORS_MenuItem2D ~, QOR_MENU_ITEM2D_RESERVED_OPERATIONS
#define QOR_GUI_COMPANION_ACCESSORS_MenuBoxWidget2D ~, QOR_MENU_BOX_WIDGET2D_RESERVED_OPERATIONS

// (name without I, base interface, operations, class GUID, companion write level); the items'
// companions write with the children flag.
#define QOR_GUI_LIST_VIEW_INTERFACES(X) \
    X(ListItem2D, IWidgetItem2D<T>, QOR_ILIST_ITEM2D_OPERATIONS, QOR_LIST_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(TreeItem2D, IListItem2D<T>, QOR_ITREE_ITEM2D_OPERATIONS, QOR_TREE_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(MenuItem2D, ITreeItem2D<T>, QOR_IMENU_ITEM2D_OPERATIONS, QOR_MENU_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(ListColumn2D, IWidgetColumn2D<T>, QOR_ILIST_COLUMN2D_OPERATIONS, QOR_LIST_COLUMN_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(ListViewWidget2D, IWidget2D<T>, QOR_ILIST_VIEW_WIDGET2D_OPERATIONS, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(TreeViewWidget2D, IListViewWidget2D<T>, QOR_ITREE_VIEW_WIDGET2D_OPERATIONS, \
      QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(MenuBoxWidget2D, ITreeViewWidget2D<T>, QOR_IMENU_BOX_WIDGET2D_OPERATIONS, QOR_MENU_BOX_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4)

// ---- property, tab and expression views

#define QOR_IPROPERTY_ITEM2D_OPERATIONS(X) X(qor::PropertyItem2DReserved<T>*, getPropertyItem2DReserved, (), (), const)

#define QOR_IBOOLEAN_PROPERTY_ITEM2D_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, getBooleanValue, BooleanValue) \
    X(qor::BooleanPropertyItem2DReserved<T>*, getBooleanPropertyItem2DReserved, (), (), const)

#define QOR_INUMBER_PROPERTY_ITEM2D_OPERATIONS(X) \
    QOR_GUI_RANGE_OPERATIONS(X) \
    QOR_GUI_NUMBER_VALUE_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEditable, Editable) \
    X(qor::NumberPropertyItem2DReserved<T>*, getNumberPropertyItem2DReserved, (), (), const)

#define QOR_ITEXT_PROPERTY_ITEM2D_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, TextValue) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEditable, Editable) \
    X(qor::TextPropertyItem2DReserved<T>*, getTextPropertyItem2DReserved, (), (), const)

#define QOR_ILIST_PROPERTY_ITEM2D_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, SelectedName) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, SelectedIndex) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, SelectedColor) \
    QOR_GUI_TEXT_OPERATIONS(X, SelectedText) \
    X(qor::IListOfObjects*, getListItems, (), (), const) \
    X(qor::IListOfObjects*, getMutableListItems, (bool_t addRef), (addRef), ) \
    X(void, clearListItems, (), (), ) \
    X(qor::ListPropertyItem2DReserved<T>*, getListPropertyItem2DReserved, (), (), const)

#define QOR_IPROPERTY_VIEW_WIDGET2D_OPERATIONS(X) \
    X(qor::PropertyViewWidget2DReserved<T>*, getPropertyViewWidget2DReserved, (), (), const)

#define QOR_ITAB_PAGE_ITEM2D_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, PageIndex) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasExitButton, ExitButton) \
    X(qor::TabPageItem2DReserved<T>*, getTabPageItem2DReserved, (), (), const)

#define QOR_ITAB_STRIP_WIDGET2D_OPERATIONS(X) \
    X(qor::TabStripWidget2DReserved<T>*, getTabStripWidget2DReserved, (), (), const)

#define QOR_IEXPRESSION_NODE_ITEM2D_OPERATIONS(X) \
    X(qor::ExpressionNodeItem2DReserved<T>*, getExpressionNodeItem2DReserved, (), (), const)

#define QOR_IEXPRESSION_NODE_VIEW_WIDGET2D_OPERATIONS(X) \
    X(qor::ExpressionNodeViewWidget2DReserved<T>*, getExpressionNodeViewWidget2DReserved, (), (), const)

#define QOR_GUI_PROPERTY_VIEW_INTERFACES(X) \
    X(PropertyItem2D, ITreeItem2D<T>, QOR_IPROPERTY_ITEM2D_OPERATIONS, QOR_PROPERTY_ITEM_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_5) \
    X(BooleanPropertyItem2D, IPropertyItem2D<T>, QOR_IBOOLEAN_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_BOOLEAN_PROPERTY_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(NumberPropertyItem2D, IPropertyItem2D<T>, QOR_INUMBER_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_NUMBER_PROPERTY_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(TextPropertyItem2D, IPropertyItem2D<T>, QOR_ITEXT_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_TEXT_PROPERTY_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(ListPropertyItem2D, IPropertyItem2D<T>, QOR_ILIST_PROPERTY_ITEM2D_OPERATIONS, \
      QOR_LIST_PROPERTY_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(PropertyViewWidget2D, ITreeViewWidget2D<T>, QOR_IPROPERTY_VIEW_WIDGET2D_OPERATIONS, \
      QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(TabPageItem2D, IListItem2D<T>, QOR_ITAB_PAGE_ITEM2D_OPERATIONS, QOR_TAB_PAGE_ITEM_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_5) \
    X(TabStripWidget2D, IListViewWidget2D<T>, QOR_ITAB_STRIP_WIDGET2D_OPERATIONS, QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(ExpressionNodeItem2D, IListItem2D<T>, QOR_IEXPRESSION_NODE_ITEM2D_OPERATIONS, \
      QOR_EXPRESSION_NODE_ITEM_2D_CLASS_GUID, QOR_COMPANION_WRITE_5) \
    X(ExpressionNodeViewWidget2D, IListViewWidget2D<T>, QOR_IEXPRESSION_NODE_VIEW_WIDGET2D_OPERATIONS, \
      QOR_EXPRESSION_NODE_VIEW_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4)

QOR_DECLARE_GUI_TEMPLATE_FAMILY(QOR_GUI_LIST_VIEW_INTERFACES)
QOR_DECLARE_GUI_TEMPLATE_FAMILY(QOR_GUI_PROPERTY_VIEW_INTERFACES)

#endif
