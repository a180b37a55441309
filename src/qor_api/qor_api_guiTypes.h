// What every family of the GUI interfaces shares: the forward declarations of the GUI interfaces,
// their implementation classes and companions, the widget enumerations, the engine's event
// callbacks, and the macros that declare an interface and its companion from a row.
#ifndef QOR_API_GUI_TYPES_H
#define QOR_API_GUI_TYPES_H

#include "qor_api_engine.h"
#include "qor_api_project.h"
#include "qor_systemObjects.h"
#include "qor_threading.h"

#include <cstdint>

// The GUI interfaces (name without I): the three that are no templates, and those over the scalar
// type T.
#define QOR_GUI_PLAIN_INTERFACE_NAMES(X) X(GuiEngine2D) X(ScreenGuiEngine) X(GuiSkin)

#define QOR_GUI_TEMPLATE_INTERFACE_NAMES(X) \
    X(GuiPage2D) X(Widget2D) X(WidgetItem2D) X(WidgetColumn2D) X(ListItem2D) X(ListColumn2D) X(TreeItem2D) \
    X(MenuItem2D) X(PropertyItem2D) X(BooleanPropertyItem2D) X(NumberPropertyItem2D) X(TextPropertyItem2D) \
    X(ListPropertyItem2D) X(TabPageItem2D) X(ExpressionNodeItem2D) X(ButtonWidget2D) X(ComboBoxWidget2D) \
    X(DockingLayoutWidget2D) X(FormWindowWidget2D) X(FrameBoxWidget2D) X(FrameWindowWidget2D) \
    X(MdiClientWidget2D) X(PictureBoxWidget2D) X(ProgressBarWidget2D) X(ScrollBarWidget2D) \
    X(ScrollClientAreaWidget2D) X(SeparatorWidget2D) X(TableWidget2D) X(TextBoxWidget2D) X(NumberBoxWidget2D) \
    X(ToolBarWidget2D) X(ListViewWidget2D) X(TreeViewWidget2D) X(MenuBoxWidget2D) X(PropertyViewWidget2D) \
    X(TabStripWidget2D) X(ExpressionNodeViewWidget2D)

namespace qor {

// Interfaces, implementation classes and companions, declared as the project's are.
QOR_GUI_PLAIN_INTERFACE_NAMES(QOR_FORWARD_DECLARE_PROJECT_PLAIN)
QOR_GUI_TEMPLATE_INTERFACE_NAMES(QOR_FORWARD_DECLARE_PROJECT_TEMPLATE)

// The graphics module's engine and its pending pointer query.
class IGraphicsEngine2D;
class PointerFeedbackQuery;

} // namespace qor

// The widget enumerations: (name without Enum, values in value order). The values count from 0;
// the names of the values are their texts in the name functions.
#define QOR_SELECTION_MODES(V) V(NONE) V(CONTROL) V(SHIFT)
#define QOR_BORDER_TYPES(V) V(NONE) V(NORMAL) V(THIN)
#define QOR_BUTTON_WIDGET2D_BEHAVIORS(V) V(NORMAL) V(OPTION) V(CHECK) V(SELECTION) V(EXIT)
#define QOR_BUTTON_WIDGET2D_STATUSES(V) V(NORMAL) V(CHECK)
#define QOR_FORM_WINDOW_WIDGET2D_STATUSES(V) V(NORMAL) V(MINIMIZED) V(MAXIMIZED)
#define QOR_LIST_ITEM2D_BEHAVIORS(V) V(NORMAL) V(OPTION) V(CHECK) V(SELECTION) V(SEPARATOR)
#define QOR_LIST_ITEM2D_STATUSES(V) V(NORMAL) V(CHECK)
#define QOR_LIST_VIEW_WIDGET2D_BEHAVIORS(V) V(ICONS) V(ROWS) V(ROWS_COLUMNS)
// Files hold "H" and "V" for these values, through the scroll bar's own name map.
#define QOR_SCROLL_BAR_WIDGET2D_BEHAVIORS(V) V(BEHAVIOR_H) V(BEHAVIOR_V)
#define QOR_TEXT_BOX_WIDGET2D_BEHAVIORS(V) \
    V(SINGLELINE) V(MULTILINE) V(NUMERIC) V(PASSWORD) V(PIN) V(FILENAME) V(ELLIPSIS) V(COLOR_RGB_REG) \
    V(COLOR_RGB_HEX) V(COLOR_RGB_REG_HEX) V(COLOR_RGBA_REG) V(COLOR_RGBA_HEX) V(COLOR_RGBA_REG_HEX)
#define QOR_TREE_VIEW_WIDGET2D_BEHAVIORS(V) V(INDENTATION) V(EXPLORER)

#define QOR_GUI_ENUMS(X) \
    X(SelectionMode, QOR_SELECTION_MODES) \
    X(BorderType, QOR_BORDER_TYPES) \
    X(ButtonWidget2DBehavior, QOR_BUTTON_WIDGET2D_BEHAVIORS) \
    X(ButtonWidget2DStatus, QOR_BUTTON_WIDGET2D_STATUSES) \
    X(FormWindowWidget2DStatus, QOR_FORM_WINDOW_WIDGET2D_STATUSES) \
    X(ListItem2DBehavior, QOR_LIST_ITEM2D_BEHAVIORS) \
    X(ListItem2DStatus, QOR_LIST_ITEM2D_STATUSES) \
    X(ListViewWidget2DBehavior, QOR_LIST_VIEW_WIDGET2D_BEHAVIORS) \
    X(ScrollBarWidget2DBehavior, QOR_SCROLL_BAR_WIDGET2D_BEHAVIORS) \
    X(TextBoxWidget2DBehavior, QOR_TEXT_BOX_WIDGET2D_BEHAVIORS) \
    X(TreeViewWidget2DBehavior, QOR_TREE_VIEW_WIDGET2D_BEHAVIORS)

namespace qor {

#define QOR_GUI_ENUMERATOR(value) value,
#define QOR_DECLARE_GUI_ENUM(Name, VALUES) enum class Name##Enum : int32_t { VALUES(QOR_GUI_ENUMERATOR) };
QOR_GUI_ENUMS(QOR_DECLARE_GUI_ENUM)
#undef QOR_DECLARE_GUI_ENUM
#undef QOR_GUI_ENUMERATOR

// The callbacks of the GUI engine: the widget the event concerns, then the event's own arguments
// (buttons, keys, wheel, pointer position and the like).
typedef void (*WidgetEvent_FUNC)(IWidget2D<float>* widget);
typedef void (*WidgetEvent1_FUNC)(IWidget2D<float>* widget, int);
typedef void (*WidgetEvent2_FUNC)(IWidget2D<float>* widget, int, int);
typedef void (*WidgetEvent3_FUNC)(IWidget2D<float>* widget, int, int, int);
typedef void (*WidgetEvent5_FUNC)(IWidget2D<float>* widget, int, int, int, int, int);
typedef void (*WidgetItemEvent_FUNC)(IWidget2D<float>* widget, IViewItem2D<float>* item);
typedef void (*WidgetSelectedItemsEvent_FUNC)(IWidget2D<float>* widget, const IListOfObjects* items);
typedef void (*WidgetSelectedItemsEvent1_FUNC)(IWidget2D<float>* widget, const IListOfObjects* items, int);
typedef void (*WidgetEditorEvent_FUNC)(IWidget2D<float>* widget, IElement2D<float>* element, int, int, int, int, int);
typedef void (*GuiPageEvent_FUNC)();
// A rendering barrier: run with its data once the next 2D rendering layer is closed.
typedef bool_t (*RenderingBarrier_FUNC)(RefCountedData* data);

} // namespace qor

// ---- declaring a family from its rows

// A GUI companion as other modules see it: the accessors of its owner's scratch state that the
// engine uses, the lifecycle levels of its owner and its release. The write level of the items takes
// the children flag (QOR_COMPANION_WRITE_5).
//
// A companion with accessors has them listed by QOR_GUI_COMPANION_ACCESSORS_<Name>, defined as
// "~, <operation list>" before its family is declared; for any other name the macro is undefined,
// its pasted name stays a single argument and the list falls back to QOR_NO_OPERATION.
#define QOR_GUI_SECOND_ARGUMENT(first, second, ...) second
#define QOR_GUI_SECOND_ARGUMENT_OF(...) QOR_GUI_SECOND_ARGUMENT(__VA_ARGS__)
#define QOR_GUI_COMPANION_ACCESSORS(Name) \
    QOR_GUI_SECOND_ARGUMENT_OF(QOR_GUI_COMPANION_ACCESSORS_##Name, QOR_NO_OPERATION, ~)
#define QOR_DECLARE_GUI_TEMPLATE_COMPANION(Name, WRITE) \
    template <typename T> \
    QOR_DECLARE_COMPANION_BODY_WITH(Name##Reserved, Name<T>, I##Name<T>, WRITE, QOR_GUI_COMPANION_ACCESSORS(Name))

// Rows of a family over T: (name without I, base interface, operations, class GUID, companion write
// level). The registered name is the name followed by "{float}" or "{double}".
#define QOR_DECLARE_GUI_TEMPLATE_FAMILY_COMPANION(Name, Base, OPERATIONS, classGUID, WRITE) \
    QOR_DECLARE_GUI_TEMPLATE_COMPANION(Name, WRITE)
#define QOR_DECLARE_GUI_TEMPLATE_FAMILY_INTERFACE(Name, Base, OPERATIONS, classGUID, WRITE) \
    QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE(Name, Base, OPERATIONS, classGUID)
#define QOR_DECLARE_GUI_TEMPLATE_FAMILY_NAME(Name, Base, OPERATIONS, classGUID, WRITE) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name<float>, #Name "{float}") \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name<double>, #Name "{double}")

// Declares the companions, the interfaces and the type names of a family table.
#define QOR_DECLARE_GUI_TEMPLATE_FAMILY(FAMILY) \
    namespace qor { \
    FAMILY(QOR_DECLARE_GUI_TEMPLATE_FAMILY_COMPANION) \
    FAMILY(QOR_DECLARE_GUI_TEMPLATE_FAMILY_INTERFACE) \
    } \
    FAMILY(QOR_DECLARE_GUI_TEMPLATE_FAMILY_NAME)

// ---- operation patterns shared by the widgets, items and columns

// A counted reference a companion holds: the getter adds one for the caller when addRef is set and
// the member is not null; the setter takes the new reference before it drops the old one.
#define QOR_GUI_HELD_OPERATIONS(X, Type, Name) \
    X(Type*, get##Name, (bool_t addRef), (addRef), const) \
    X(void, set##Name, (Type * value), (value), ) \
    X(void, clear##Name, (), (), )

// A property reached by reference: QOR_ELEMENT_VALUE_OPERATIONS (get, getMutable, set). A property
// reached by value: its getter and setter.
#define QOR_GUI_VALUE_OPERATIONS(X, Type, Name) \
    X(Type, get##Name, (), (), const) \
    X(void, set##Name, (Type value), (value), )

// An image given by its GUID and sub-image ID.
#define QOR_GUI_IMAGE_OPERATIONS(X, Name) \
    X(const guid_t&, get##Name##ImageGUID, (), (), const) \
    X(void, set##Name##ImageGUID, (const guid_t& imageGUID), (imageGUID), ) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, Name##SubImageID)

// A background: colour, image and how they are painted.
#define QOR_GUI_BACKGROUND_OPERATIONS(X, Name) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, Name##Color) \
    QOR_GUI_IMAGE_OPERATIONS(X, Name) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::DrawingPatternTypeEnum, Name##Type)

#define QOR_GUI_BORDER_OPERATIONS(X) QOR_GUI_VALUE_OPERATIONS(X, qor::BorderTypeEnum, Border)

// The icon of a button, item or column: its size and colour, then one image per state.
#define QOR_GUI_ICON_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::RectSize<T>, IconSize) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ColorRGBA<float>, IconColor) \
    QOR_GUI_IMAGE_OPERATIONS(X, Icon) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconOutOfFocus) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconMouseOn) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconClick) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconGray) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconSelected) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconSelectedOutOfFocus) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconSelectedMouseOn) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconSelectedClick) \
    QOR_GUI_IMAGE_OPERATIONS(X, IconSelectedGray)

// A text by reference.
#define QOR_GUI_TEXT_OPERATIONS(X, Name) \
    X(const qor::String&, get##Name, (), (), const) \
    X(void, set##Name, (const qor::String& text), (text), )

// The focus and hint state that widgets, items and columns share after the alpha value.
#define QOR_GUI_EVENT_PARENT_OPERATIONS(X) \
    X(float, getAlphaValue, (), (), const) \
    X(void, setAlphaValue, (float alphaValue), (alphaValue), ) \
    QOR_GUI_VALUE_OPERATIONS(X, uint32_t, EventParentCount)
#define QOR_GUI_HINT_TEXT_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, ToolTipText) \
    QOR_GUI_TEXT_OPERATIONS(X, MouseOnText)

// The scroll switches of the text box and the list view, after the horizontal and vertical bars.
#define QOR_GUI_SCROLL_SWITCH_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasHScroll, HScroll) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasHScrollAutoHide, HScrollAutoHide) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasVScroll, VScroll) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasVScrollAutoHide, VScrollAutoHide)

// A scroll position held as a T, set together with the flag that also moves the scroll bar.
#define QOR_GUI_SCROLL_POSITION_OPERATIONS(X, Name) \
    X(const T&, get##Name, (), (), const) \
    X(T&, getMutable##Name, (), (), ) \
    X(void, set##Name, (const T& position, bool_t updateScrollBar), (position, updateScrollBar), )

#endif
