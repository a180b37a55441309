// The control widgets (buttons, combo boxes, scroll bars, scroll client areas, tool bars, picture
// boxes, separators, progress bars) and the text widgets (text boxes, number boxes, tables).
// Operation lists follow qor_api_object.h; colours are float colours in both instances, the ranges
// and values of scroll bars and number boxes are doubles.
#ifndef QOR_API_GUI_CONTROLS_H
#define QOR_API_GUI_CONTROLS_H

#include "qor_api_guiBase.h"

// A range of numbers with its step multiple, and the unit text shown with it.
#define QOR_GUI_RANGE_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, double, MinRange) \
    QOR_GUI_VALUE_OPERATIONS(X, double, MaxRange) \
    QOR_GUI_VALUE_OPERATIONS(X, double, Multiple) \
    QOR_GUI_TEXT_OPERATIONS(X, MetricText)

// A number edited with an optional step bar.
#define QOR_GUI_NUMBER_VALUE_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, double, Value) \
    QOR_GUI_VALUE_OPERATIONS(X, double, StepValue) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasStepBar, StepBar)

// Pastes the stem onto Color and Font: Text gives the properties TextColor and TextFont, and
// SelectedItemText gives SelectedItemTextColor and SelectedItemTextFont. The string itself is not
// included, so a widget lists it separately.
#define QOR_GUI_TEXT_LOOK_OPERATIONS(X, Name) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, Name##Color) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::FontDescription, Name##Font)

// T in the companion getter is the template parameter of the interface that expands the list, so
// the list can be expanded only where a T is in scope. setChecked stands apart from the Behavior
// and Status pairs because it takes a selection mode along with the flag, which a plain value
// setter has no room for.
#define QOR_IBUTTON_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, Text) \
    QOR_GUI_TEXT_LOOK_OPERATIONS(X, Text) \
    QOR_GUI_TEXT_OPERATIONS(X, ShortcutText) \
    QOR_GUI_ICON_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::ButtonWidget2DBehaviorEnum, Behavior) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::ButtonWidget2DStatusEnum, Status) \
    X(void, setChecked, (bool_t checked, qor::SelectionModeEnum mode), (checked, mode), ) \
    X(qor::ButtonWidget2DReserved<T>*, getButtonWidget2DReserved, (), (), const)

// The stem SelectedItemText is used twice without a clash: the look helper makes the Color and
// Font properties from it, and the text helper makes the string. The selected item can be given by
// name, index and text, each through its own property. The index is a uint32_t, so passing -1
// would arrive as 4294967295 and not as a negative value.
#define QOR_ICOMBO_BOX_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_TEXT_LOOK_OPERATIONS(X, SelectedItemText) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<T>, SelectedItemIconSize) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, SelectedItemIconColor) \
    QOR_GUI_IMAGE_OPERATIONS(X, SelectedItemIcon) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::DrawingPatternTypeEnum, SelectedItemIconType) \
    QOR_GUI_BACKGROUND_OPERATIONS(X, Background) \
    QOR_GUI_BORDER_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, SelectedItemName) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, SelectedItemIndex) \
    QOR_GUI_TEXT_OPERATIONS(X, SelectedItemText) \
    QOR_CONTAINER_VIEW_LIST_OPERATIONS(X, DropDownMenuItems) \
    X(qor::ComboBoxWidget2DReserved<T>*, getComboBoxWidget2DReserved, (), (), const)

// The deltas are in percent of the range; the add operations subtract with the flag set.
#define QOR_ISCROLL_BAR_WIDGET2D_OPERATIONS(X) \
    X(void, startScroll, (), (), ) \
    X(void, scrollValueWithDelta, (double delta), (delta), ) \
    X(void, endScroll, (double delta), (delta), ) \
    X(void, addSmallChangeValue, (bool_t subtract), (subtract), ) \
    X(void, addLargeChangeValue, (bool_t subtract), (subtract), ) \
    QOR_GUI_VALUE_OPERATIONS(X, double, Min) \
    QOR_GUI_VALUE_OPERATIONS(X, double, Max) \
    QOR_GUI_VALUE_OPERATIONS(X, double, SmallChange) \
    QOR_GUI_VALUE_OPERATIONS(X, double, LargeChange) \
    QOR_GUI_VALUE_OPERATIONS(X, double, Multiple) \
    QOR_GUI_VALUE_OPERATIONS(X, double, Value) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::ScrollBarWidget2DBehaviorEnum, Behavior) \
    X(qor::ScrollBarWidget2DReserved<T>*, getScrollBarWidget2DReserved, (), (), const)

// Both scroll positions use the shared scroll position helper, whereas the text box has its own
// helper with whole uint32_t positions; the two widgets' positions are therefore not
// interchangeable. The inner border is a RectSize<T> and follows the instance's number type. The
// flag helper receives the getter's name, hasMouseWheel, and the property's stem, MouseWheel, as
// separate arguments.
#define QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_BACKGROUND_OPERATIONS(X, Background) \
    QOR_GUI_BORDER_OPERATIONS(X) \
    QOR_GUI_SCROLL_SWITCH_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<T>, InnerBorder) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMouseWheel, MouseWheel) \
    QOR_GUI_SCROLL_POSITION_OPERATIONS(X, HScrollPosition) \
    QOR_GUI_SCROLL_POSITION_OPERATIONS(X, VScrollPosition) \
    X(qor::ScrollClientAreaWidget2DReserved<T>*, getScrollClientAreaWidget2DReserved, (), (), const)

// Background and border are all that the tool bar adds to a widget besides its companion getter.
// It has no operation of its own for the contents, so these are reached through the operations of
// IWidget2D<T>, its base in the table below.
#define QOR_ITOOL_BAR_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_BACKGROUND_OPERATIONS(X, Background) \
    QOR_GUI_BORDER_OPERATIONS(X) \
    X(qor::ToolBarWidget2DReserved<T>*, getToolBarWidget2DReserved, (), (), const)

// A list is needed even for a single entry, because each row of the interface table passes the
// name of an operation list.
#define QOR_IPICTURE_BOX_WIDGET2D_OPERATIONS(X) \
    X(qor::PictureBoxWidget2DReserved<T>*, getPictureBoxWidget2DReserved, (), (), const)
// The separator adds no property of its own; its row in the table gives it the base IWidget2D<T>,
// like the other controls.
#define QOR_ISEPARATOR_WIDGET2D_OPERATIONS(X) \
    X(qor::SeparatorWidget2DReserved<T>*, getSeparatorWidget2DReserved, (), (), const)
// No value or range is listed here, in contrast to the scroll bar, whose Min, Max and Value are
// properties of its own list.
#define QOR_IPROGRESS_BAR_WIDGET2D_OPERATIONS(X) \
    X(qor::ProgressBarWidget2DReserved<T>*, getProgressBarWidget2DReserved, (), (), const)

// A text box's scroll position is whole: pixels across, lines down.
#define QOR_TEXT_BOX_SCROLL_POSITION_OPERATIONS(X, Name) \
    X(uint32_t, get##Name, (), (), const) \
    X(void, set##Name, (uint32_t position, bool_t writeScrollBarValue), (position, writeScrollBarValue), )

// XPositionInScreenCoords, for example, becomes getCursorXPositionInScreenCoords. There is no
// setter, and the result is a const T&, so a caller that wants to compare positions before and
// after a cursor move should copy the first value instead of keeping the reference.
#define QOR_TEXT_BOX_CURSOR_COORDINATE(X, Name) X(const T&, getCursor##Name, (), (), const)

// Cursor positions come in several units: coordinates in T, characters across, lines down and
// bytes into the text. The selection ends are in bytes, so compare them with
// getCursorPositionInBytes and not with the character count, which differs once a character takes
// more than one byte. insertUnicode16Character takes one 16-bit unit, and a character above U+FFFF
// needs two: U+1F600 is 0xD83D followed by 0xDE00. setText takes a const string, while
// setTextByRef takes a pointer to a modifiable one. The range operations are listed here and not
// in the number box, which derives from this interface.
#define QOR_ITEXT_BOX_WIDGET2D_OPERATIONS(X) \
    X(void, insertAsciiCharacter, (uint8_t character), (character), ) \
    X(void, insertUnicode16Character, (uint16_t codeUnit), (codeUnit), ) \
    X(void, insertString, (const qor::String& text), (text), ) \
    X(void, deleteCharacter, (bool_t forward), (forward), ) \
    X(void, shiftTab, (bool_t unindent), (unindent), ) \
    QOR_GUI_TEXT_LOOK_OPERATIONS(X, Text) \
    QOR_GUI_BACKGROUND_OPERATIONS(X, Background) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, CursorColor) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, TextSelectionColor) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, TextSelectionOutOfFocusColor) \
    QOR_GUI_BORDER_OPERATIONS(X) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::TextBoxWidget2DBehaviorEnum, Behavior) \
    X(void, setText, (const qor::String& text), (text), ) \
    X(void, setTextByRef, (qor::String * text), (text), ) \
    X(qor::String*, getTextByRef, (), (), const) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::TextIndentationEnum, Indentation) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::VerticalPlacementEnum, VerticalPlacement) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMarginNewline, MarginNewline) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, MarginMaxNewlines) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::EllipsisTypeEnum, EllipsisType) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, EllipsisLength) \
    QOR_GUI_TEXT_OPERATIONS(X, PasswordDisplayCharacter) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, MaxCharacters) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isEditable, Editable) \
    QOR_GUI_RANGE_OPERATIONS(X) \
    QOR_GUI_SCROLL_SWITCH_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasLineCounter, LineCounter) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMouseWheel, MouseWheel) \
    QOR_TEXT_BOX_SCROLL_POSITION_OPERATIONS(X, HScrollPosition) \
    QOR_TEXT_BOX_SCROLL_POSITION_OPERATIONS(X, VScrollPosition) \
    QOR_TEXT_BOX_CURSOR_COORDINATE(X, XPositionInScreenCoords) \
    QOR_TEXT_BOX_CURSOR_COORDINATE(X, YPositionInScreenCoords) \
    QOR_TEXT_BOX_CURSOR_COORDINATE(X, XPositionInRelativeCoords) \
    QOR_TEXT_BOX_CURSOR_COORDINATE(X, YPositionInRelativeCoords) \
    QOR_TEXT_BOX_CURSOR_COORDINATE(X, TempXPositionInScreenCoords) \
    QOR_TEXT_BOX_CURSOR_COORDINATE(X, TempXPositionInRelativeCoords) \
    X(uint32_t, getCursorXPositionInCharacters, (), (), const) \
    X(uint32_t, getCursorYPositionInLines, (), (), const) \
    X(uint32_t, getCursorPositionInBytes, (), (), const) \
    X(const qor::Rect<T>&, getSolvedRect, (), (), const) \
    X(const qor::Matrix3x3<T>&, getSolvedTransform, (), (), const) \
    X(uint32_t, getMaxTextWidth, (), (), const) \
    X(uint32_t, getScreenLines, (), (), const) \
    X(uint32_t, getTotalLines, (), (), const) \
    X(void, gatherCursorPosition, (bool_t keepRememberedX), (keepRememberedX), ) \
    X(void, updateCursorPosition, (), (), ) \
    X(void, cursorPositionPrevCharacter, (), (), ) \
    X(void, cursorPositionNextCharacter, (), (), ) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, SelectionStartPositionInBytes) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, SelectionEndPositionInBytes) \
    X(qor::TextBoxWidget2DReserved<T>*, getTextBoxWidget2DReserved, (), (), const)

// The text box's companion: the cursor's blink phase, which the engine reads and drives every frame
// (the time in nanoseconds of the last restart, and whether the cursor is shown).
#define QOR_TEXT_BOX_WIDGET2D_RESERVED_OPERATIONS(X) \
    X(int64_t, getCursorTime, (), (), const) \
    X(void, setCursorTime, (int64_t time), (time), ) \
    X(bool_t, getDrawCursor, (), (), const) \
    X(void, setDrawCursor, (bool_t draw), (draw), )
// The macro's name ends in the name of the table row, so it can be formed by pasting, and renaming
// the row means renaming this macro too. Its replacement is two arguments, a placeholder and the
// list of companion operations; the comma between them is what puts the list in second place.
#define QOR_GUI_COMPANION_ACCESSORS_TextBoxWidget2D ~, QOR_TEXT_BOX_WIDGET2D_RESERVED_OPERATIONS

// Adds the value, the step and the step bar flag. The limits, the multiple and the unit text come
// from QOR_GUI_RANGE_OPERATIONS in the text box's list, since the table below makes
// ITextBoxWidget2D<T> the base. Value and step are doubles in every instance, whatever T is.
#define QOR_INUMBER_BOX_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_NUMBER_VALUE_OPERATIONS(X) \
    X(qor::NumberBoxWidget2DReserved<T>*, getNumberBoxWidget2DReserved, (), (), const)

// The table widget adds its companion getter alone; its base is IWidget2D<T> and not the text box,
// so it has none of the text editing operations.
#define QOR_ITABLE_WIDGET2D_OPERATIONS(X) X(qor::TableWidget2DReserved<T>*, getTableWidget2DReserved, (), (), const)

// (name without I, base interface, operations, class GUID, companion write level)
#define QOR_GUI_CONTROL_INTERFACES(X) \
    X(ButtonWidget2D, IWidget2D<T>, QOR_IBUTTON_WIDGET2D_OPERATIONS, QOR_BUTTON_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(ComboBoxWidget2D, IWidget2D<T>, QOR_ICOMBO_BOX_WIDGET2D_OPERATIONS, QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(ScrollBarWidget2D, IWidget2D<T>, QOR_ISCROLL_BAR_WIDGET2D_OPERATIONS, QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(ScrollClientAreaWidget2D, IWidget2D<T>, QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS, \
      QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(ToolBarWidget2D, IWidget2D<T>, QOR_ITOOL_BAR_WIDGET2D_OPERATIONS, QOR_TOOL_BAR_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(PictureBoxWidget2D, IWidget2D<T>, QOR_IPICTURE_BOX_WIDGET2D_OPERATIONS, QOR_PICTURE_BOX_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(SeparatorWidget2D, IWidget2D<T>, QOR_ISEPARATOR_WIDGET2D_OPERATIONS, QOR_SEPARATOR_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(ProgressBarWidget2D, IWidget2D<T>, QOR_IPROGRESS_BAR_WIDGET2D_OPERATIONS, \
      QOR_PROGRESS_BAR_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4)

// The text box row comes before the number box row because the second names ITextBoxWidget2D<T> as
// its base; keep bases first when adding rows. In each row the third argument is the bare name of
// an operation list, which is expanded only when a later macro applies it, and the last one sets
// the companion's write level, 4 for all three.
#define QOR_GUI_TEXT_WIDGET_INTERFACES(X) \
    X(TextBoxWidget2D, IWidget2D<T>, QOR_ITEXT_BOX_WIDGET2D_OPERATIONS, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(NumberBoxWidget2D, ITextBoxWidget2D<T>, QOR_INUMBER_BOX_WIDGET2D_OPERATIONS, \
      QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(TableWidget2D, IWidget2D<T>, QOR_ITABLE_WIDGET2D_OPERATIONS, QOR_TABLE_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4)

// The scroll client area's companion: the two sizes read back from its client view's layout.
#define QOR_GUI_COMPANION_ACCESSORS_ScrollClientAreaWidget2D ~, QOR_CLIENT_AREA_ELEMENT2D_RESERVED_OPERATIONS

// This must stay below the operation lists and the companion accessor macros: macros are looked up
// when the family is expanded, so a definition placed further down would not be seen here. The
// order among those definitions does not matter. The base family, which supplies IWidget2D<T>, is
// already declared by qor_api_guiBase.h.
QOR_DECLARE_GUI_TEMPLATE_FAMILY(QOR_GUI_CONTROL_INTERFACES)
QOR_DECLARE_GUI_TEMPLATE_FAMILY(QOR_GUI_TEXT_WIDGET_INTERFACES)

#endif
