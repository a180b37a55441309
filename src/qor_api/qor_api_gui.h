// The GUI module's public layer: every GUI interface (the families below), the companions as other
// modules see them, the names the interfaces register under ("GuiEngine2D", "ButtonWidget2D{float}",
// ...), and the name functions of the widget enumerations.
#ifndef QOR_API_GUI_H
#define QOR_API_GUI_H

#include "qor_api_guiBase.h"
#include "qor_api_guiControls.h"
#include "qor_api_guiTypes.h"
#include "qor_api_guiViews.h"
#include "qor_api_guiWindows.h"

// Every family over T, bases first: (name without I, base interface, operations, class GUID,
// companion write level).
#define QOR_GUI_TEMPLATE_INTERFACES(X) \
    QOR_GUI_BASE_INTERFACES(X) \
    QOR_GUI_CONTROL_INTERFACES(X) \
    QOR_GUI_TEXT_WIDGET_INTERFACES(X) \
    QOR_GUI_WINDOW_INTERFACES(X) \
    QOR_GUI_LIST_VIEW_INTERFACES(X) \
    QOR_GUI_PROPERTY_VIEW_INTERFACES(X)

// The name of a value, or "Unknown" (negative values too); and every name appended to a list,
// in value order, after the entries already there.
#define QOR_DECLARE_GUI_ENUM_NAME_FUNCTIONS(Name, VALUES) \
    const char* qor_get##Name##String(qor::Name##Enum value); \
    void qor_get##Name##Strings(qor::List<qor::String>& names);
QOR_GUI_ENUMS(QOR_DECLARE_GUI_ENUM_NAME_FUNCTIONS)
#undef QOR_DECLARE_GUI_ENUM_NAME_FUNCTIONS

#endif
