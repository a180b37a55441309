// The GUI engines, the skin, the GUI page and the base levels of every widget, widget item and
// widget column. Operation lists follow qor_api_object.h.
#ifndef QOR_API_GUI_BASE_H
#define QOR_API_GUI_BASE_H

#include "qor_api_guiTypes.h"

// The engine's callbacks in setter order: E(X, event name, callback type).
#define QOR_GUI_ENGINE_EVENTS(E, X) \
    E(X, Activate, qor::WidgetEvent_FUNC) \
    E(X, Deactivate, qor::WidgetEvent_FUNC) \
    E(X, Click, qor::WidgetEvent1_FUNC) \
    E(X, DblClick, qor::WidgetEvent1_FUNC) \
    E(X, GotFocus, qor::WidgetEvent_FUNC) \
    E(X, LostFocus, qor::WidgetEvent_FUNC) \
    E(X, KeyDown, qor::WidgetEvent2_FUNC) \
    E(X, KeyUp, qor::WidgetEvent2_FUNC) \
    E(X, Load, qor::WidgetEvent_FUNC) \
    E(X, Unload, qor::WidgetEvent_FUNC) \
    E(X, MouseDown, qor::WidgetEvent5_FUNC) \
    E(X, MouseMove, qor::WidgetEvent5_FUNC) \
    E(X, MouseUp, qor::WidgetEvent5_FUNC) \
    E(X, MouseWheel, qor::WidgetEvent3_FUNC) \
    E(X, ChangeText, qor::WidgetEvent_FUNC) \
    E(X, ChangeValue, qor::WidgetEvent_FUNC) \
    E(X, ChangeItemText, qor::WidgetItemEvent_FUNC) \
    E(X, ChangeItemValue, qor::WidgetItemEvent_FUNC) \
    E(X, OpenDialogBoxForItem, qor::WidgetItemEvent_FUNC) \
    E(X, OpenOrCloseItem, qor::WidgetItemEvent_FUNC) \
    E(X, Timer, qor::WidgetEvent5_FUNC) \
    E(X, Paint, qor::WidgetEvent_FUNC) \
    E(X, Resize, qor::WidgetEvent_FUNC) \
    E(X, ScrollClientPage, qor::WidgetEvent_FUNC) \
    E(X, Exit, qor::WidgetEvent_FUNC) \
    E(X, ExitItem, qor::WidgetItemEvent_FUNC) \
    E(X, SelectedItems, qor::WidgetSelectedItemsEvent_FUNC) \
    E(X, DblClickOnSelectedItems, qor::WidgetSelectedItemsEvent1_FUNC) \
    E(X, EditorMouseDown, qor::WidgetEditorEvent_FUNC) \
    E(X, EditorMouseMove, qor::WidgetEditorEvent_FUNC) \
    E(X, EditorMouseUp, qor::WidgetEditorEvent_FUNC) \
    E(X, EditorTimer, qor::WidgetEditorEvent_FUNC) \
    E(X, RefreshGuiPage, qor::GuiPageEvent_FUNC)

#define QOR_GUI_ENGINE_EVENT_SETTER(X, Event, Callback) X(void, setEvent##Event, (Callback callback), (callback), )

#define QOR_IGUI_ENGINE2D_OPERATIONS(X) \
    X(bool_t, setGenericEngine2D, (qor::IGenericEngine2D * engine), (engine), ) \
    X(bool_t, setGraphicsEngine2D, (qor::IGraphicsEngine2D * engine), (engine), ) \
    X(bool_t, setPhysicsEngine2D, (qor::IPhysicsEngine2D * engine), (engine), ) \
    X(bool_t, isConfigured, (), (), const) \
    QOR_GUI_ENGINE_EVENTS(QOR_GUI_ENGINE_EVENT_SETTER, X) \
    X(bool_t, pushBackPointerFeedbackQuery, (const qor::Vector2<float>& point, int value, bool_t flag), \
      (point, value, flag), ) \
    X(qor::PointerFeedbackQuery*, popFrontPointerFeedbackQuery, (), (), ) \
    X(qor::PointerFeedbackQuery*, frontPointerFeedbackQuery, (), (), const) \
    X(bool_t, pushBackRenderingBarrierQuery, (qor::RenderingBarrier_FUNC callback, qor::RefCountedData * data), \
      (callback, data), ) \
    X(qor::IGuiPage2D<float>*, getCurrentPage, (bool_t addRef), (addRef), const) \
    X(void, setCurrentPage, (qor::IGuiPage2D<float> * page), (page), ) \
    X(qor::GuiEngine2DReserved*, getGuiEngine2DReserved, (), (), const)

// solvePhysics receives the time since the previous frame and the current time, in nanoseconds.
#define QOR_ISCREEN_GUI_ENGINE_OPERATIONS(X) \
    X(bool_t, setScreenWindow, (qor::IWindow * window), (window), ) \
    X(bool_t, hasLockScreenWindow, (), (), const) \
    X(void, setLockScreenWindow, (bool_t lock), (lock), ) \
    X(bool_t, beginIteration, (), (), ) \
    X(void, endIteration, (), (), ) \
    X(bool_t, drawPage, (), (), ) \
    X(bool_t, solvePhysics, (uint64_t elapsed, uint64_t now), (elapsed, now), ) \
    X(qor::ScreenGuiEngineReserved*, getScreenGuiEngineReserved, (), (), const)

// The pages a skin holds, by GUID and by name; the getters add a reference for the caller when
// addRef is set.
#define QOR_IGUI_SKIN_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, Name) \
    X(qor::IScene*, getGuiPage, (bool_t addRef, const guid_t& guid), (addRef, guid), const) \
    X(qor::IScene*, getGuiPageByName, (bool_t addRef, const qor::String& name), (addRef, name), const) \
    X(qor::IHashMapOfObjects<guid_t>*, getGuiPages, (), (), const) \
    X(bool_t, pushBackGuiPage, (qor::IScene * page), (page), ) \
    X(bool_t, removeGuiPage, (const guid_t& guid), (guid), ) \
    X(void, clearGuiPages, (), (), ) \
    X(qor::IResourcesPack*, getEmbeddedResourcesPack, (), (), const) \
    X(qor::IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t addRef), (addRef), ) \
    X(void, clearEmbeddedResourcesPack, (), (), ) \
    X(qor::GuiSkinReserved*, getGuiSkinReserved, (), (), const)

#define QOR_IGUI_PAGE2D_OPERATIONS(X) X(qor::GuiPage2DReserved<T>*, getGuiPage2DReserved, (), (), const)

// A widget's client pages, popup menu and focus state. findParentWidgetByCount and
// getLastWidgetBeforeRoot hand the caller a reference.
#define QOR_IWIDGET2D_OPERATIONS(X) \
    X(bool_t, findParentWidget, (qor::IWidget2D<T> * widget), (widget), const) \
    X(qor::IWidget2D<T>*, findParentWidgetByCount, (uint32_t count), (count), const) \
    X(qor::IWidget2D<T>*, getLastWidgetBeforeRoot, (), (), const) \
    X(qor::IListOfObjects*, findClientPages, (), (), const) \
    X(qor::IElement*, getCurrentClientPage, (bool_t addRef), (addRef), const) \
    X(uint32_t, getCurrentClientPageIndex, (), (), const) \
    X(void, setCurrentClientPage, (uint32_t index), (index), ) \
    X(bool_t, removeClientPage, (uint32_t index), (index), ) \
    X(void, clearClientPages, (), (), ) \
    X(bool_t, pushBackToClientPage, (qor::IElement * element), (element), ) \
    X(bool_t, removeFromClientPage, (qor::IElement * element), (element), ) \
    X(void, clearChildrenWidgets, (), (), ) \
    QOR_GUI_EVENT_PARENT_OPERATIONS(X) \
    X(bool_t, isOutOfFocus, (), (), const) \
    X(void, setOutOfFocus, (bool_t outOfFocus, bool_t updateAspect), (outOfFocus, updateAspect), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasForcedFocus, ForcedFocus) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasChangeDrawOrder, ChangeDrawOrder) \
    QOR_GUI_HINT_TEXT_OPERATIONS(X) \
    X(bool_t, isAvailable, (), (), const) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::GUIDReference<qor::ITemplate2D<T> >, PopupMenuBoxTemplateReference) \
    X(void, openPopupMenuBox, \
      (qor::IMenuItem2D<T> * item, qor::IWidget2D<T> * anchor, bool_t dropDown, qor::IListOfObjects * items), \
      (item, anchor, dropDown, items), ) \
    X(void, repositionOpenedPopupMenuBoxes, (const qor::Rect<int>& screenRect), (screenRect), ) \
    X(void, closeOpenedPopupMenuBoxes, (), (), ) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isLockedOnExternalEvents, LockedOnExternalEvents) \
    X(qor::Widget2DReserved<T>*, getWidget2DReserved, (), (), const)

// The state that items and columns share with widgets; their out-of-focus setter takes one flag.
#define QOR_GUI_ITEM_STATE_OPERATIONS(X) \
    QOR_GUI_EVENT_PARENT_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isOutOfFocus, OutOfFocus) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasForcedFocus, ForcedFocus) \
    QOR_GUI_HINT_TEXT_OPERATIONS(X)

#define QOR_IWIDGET_ITEM2D_OPERATIONS(X) \
    QOR_GUI_ITEM_STATE_OPERATIONS(X) \
    X(qor::WidgetItem2DReserved<T>*, getWidgetItem2DReserved, (), (), const)

#define QOR_IWIDGET_COLUMN2D_OPERATIONS(X) \
    QOR_GUI_ITEM_STATE_OPERATIONS(X) \
    X(qor::WidgetColumn2DReserved<T>*, getWidgetColumn2DReserved, (), (), const)

// (name without I, base interface, operations, class GUID, registered name)
#define QOR_GUI_ENGINE_INTERFACES(X) \
    X(GuiEngine2D, IObject, QOR_IGUI_ENGINE2D_OPERATIONS, QOR_GUI_ENGINE_2D_CLASS_GUID, "GuiEngine2D") \
    X(ScreenGuiEngine, IGuiEngine2D, QOR_ISCREEN_GUI_ENGINE_OPERATIONS, QOR_SCREEN_GUI_ENGINE_CLASS_GUID, \
      "ScreenGuiEngine") \
    X(GuiSkin, IObject, QOR_IGUI_SKIN_OPERATIONS, QOR_GUI_SKIN_CLASS_GUID, "GuiSkin")

// The widget's companion: the window state an engine saves across minimize and maximize, the popup
// chain it opened (counted references; the getters add one when asked), whether its load event was
// raised, and whether its client pages changed since the engine last looked.
#define QOR_WIDGET2D_RESERVED_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Transform2D<T>, TempTransform) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::ExtRect<T>, TempCanvasRect) \
    QOR_GUI_HELD_OPERATIONS(X, qor::IMenuBoxWidget2D<T>, OpenedPopupMenuBox) \
    QOR_GUI_HELD_OPERATIONS(X, qor::IMenuItem2D<T>, OpenedPopupMenuItem) \
    QOR_GUI_HELD_OPERATIONS(X, qor::IWidget2D<T>, OpenedPopupMenuWidget) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isLoaded, Loaded) \
    X(void, setClientPageAsDirty, (), (), ) \
    X(bool_t, consumeClientPageDirtiness, (), (), const)
#define QOR_GUI_COMPANION_ACCESSORS_Widget2D ~, QOR_WIDGET2D_RESERVED_OPERATIONS

// (name without I, base interface, operations, class GUID, companion write level)
#define QOR_GUI_BASE_INTERFACES(X) \
    X(GuiPage2D, IScene2D<T>, QOR_IGUI_PAGE2D_OPERATIONS, QOR_GUI_PAGE_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(Widget2D, IInstanceElement2D<T>, QOR_IWIDGET2D_OPERATIONS, QOR_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(WidgetItem2D, IViewItem2D<T>, QOR_IWIDGET_ITEM2D_OPERATIONS, QOR_WIDGET_ITEM_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_5) \
    X(WidgetColumn2D, IViewColumn2D<T>, QOR_IWIDGET_COLUMN2D_OPERATIONS, QOR_WIDGET_COLUMN_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4)

namespace qor {

// The engines' companions carry no level that a wrapper runs; the skin's carries all five.
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(GuiEngine2D)
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(ScreenGuiEngine)
QOR_DECLARE_COMPANION_BODY(GuiSkinReserved, GuiSkin, IGuiSkin, QOR_COMPANION_WRITE_4)
QOR_GUI_ENGINE_INTERFACES(QOR_DECLARE_NAMED_INTERFACE)

} // namespace qor

QOR_GUI_ENGINE_INTERFACES(QOR_DECLARE_NAMED_INTERFACE_NAME)

QOR_DECLARE_GUI_TEMPLATE_FAMILY(QOR_GUI_BASE_INTERFACES)

#endif
