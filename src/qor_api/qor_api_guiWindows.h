// The window and frame widgets: form windows, frame windows, frame boxes, docking layouts and MDI
// clients. Operation lists follow qor_api_object.h.
#ifndef QOR_API_GUI_WINDOWS_H
#define QOR_API_GUI_WINDOWS_H

#include "qor_api_guiControls.h"

// A title bar over a background, shared by the three framed windows.
#define QOR_GUI_TITLED_OPERATIONS(X) \
    QOR_GUI_TEXT_OPERATIONS(X, Title) \
    QOR_GUI_TEXT_LOOK_OPERATIONS(X, Title) \
    QOR_GUI_BACKGROUND_OPERATIONS(X, Background)

#define QOR_IFORM_WINDOW_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_TITLED_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isMoveable, Moveable) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isSizeable, Sizeable) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isBlockingGuiPage, BlockGuiPage) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMinimizeButton, MinimizeButton) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMaximizeButton, MaximizeButton) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasExitButton, ExitButton) \
    QOR_GUI_VALUE_OPERATIONS(X, qor::FormWindowWidget2DStatusEnum, Status) \
    X(qor::FormWindowWidget2DReserved<T>*, getFormWindowWidget2DReserved, (), (), const)

#define QOR_IFRAME_WINDOW_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_TITLED_OPERATIONS(X) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasMinimizeButton, MinimizeButton) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, hasExitButton, ExitButton) \
    QOR_ELEMENT_FLAG_OPERATIONS(X, isMinimized, Minimized) \
    X(qor::FrameWindowWidget2DReserved<T>*, getFrameWindowWidget2DReserved, (), (), const)

#define QOR_IFRAME_BOX_WIDGET2D_OPERATIONS(X) \
    QOR_GUI_TITLED_OPERATIONS(X) \
    QOR_GUI_BORDER_OPERATIONS(X) \
    X(qor::FrameBoxWidget2DReserved<T>*, getFrameBoxWidget2DReserved, (), (), const)

#define QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::ExtPositionY<T> >, HSeparators) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Array<qor::ExtPositionX<T> >, VSeparators) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, T, Thickness) \
    X(qor::DockingLayoutWidget2DReserved<T>*, getDockingLayoutWidget2DReserved, (), (), const)

#define QOR_IMDI_CLIENT_WIDGET2D_OPERATIONS(X) \
    X(qor::MdiClientWidget2DReserved<T>*, getMdiClientWidget2DReserved, (), (), const)

// (name without I, base interface, operations, class GUID, companion write level)
#define QOR_GUI_WINDOW_INTERFACES(X) \
    X(FormWindowWidget2D, IWidget2D<T>, QOR_IFORM_WINDOW_WIDGET2D_OPERATIONS, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(FrameWindowWidget2D, IWidget2D<T>, QOR_IFRAME_WINDOW_WIDGET2D_OPERATIONS, \
      QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(FrameBoxWidget2D, IWidget2D<T>, QOR_IFRAME_BOX_WIDGET2D_OPERATIONS, QOR_FRAME_BOX_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4) \
    X(DockingLayoutWidget2D, IWidget2D<T>, QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS, \
      QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID, QOR_COMPANION_WRITE_4) \
    X(MdiClientWidget2D, IWidget2D<T>, QOR_IMDI_CLIENT_WIDGET2D_OPERATIONS, QOR_MDI_CLIENT_WIDGET_2D_CLASS_GUID, \
      QOR_COMPANION_WRITE_4)

QOR_DECLARE_GUI_TEMPLATE_FAMILY(QOR_GUI_WINDOW_INTERFACES)

#endif
