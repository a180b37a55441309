// The names under which the text formats write the widgets' enumerations ("H"/"V" for a scroll
// bar's behaviour, "INDENTATION"/"EXPLORER", "NORMAL"/"MINIMIZED"/"MAXIMIZED", ...). Each callback
// converts between the stored byte and its name: nameToValue set, the name's value; cleared, the
// value's name. 0 with the output unchanged when the table has no entry. The drawing-pattern map is
// the project module's constantMapCallbackDrawingPatternTypeEnum, the vertical-placement and ellipsis
// maps are the common module's (qor_word.h), the text-indentation map the text element's.
#ifndef QOR_GUI_ENUMERATION_NAMES_H
#define QOR_GUI_ENUMERATION_NAMES_H

#include "qor_string.h"
#include "qor_types.h"

// The enumerations written under their values' own names, in value order: X(callback, the value
// list of qor_api_gui*.h, enumeration). A widget family adds its row here.
#define QOR_GUI_FILE_NAME_MAPS(X) \
    X(constantMapCallbackTreeViewWidget2DBehaviorEnum, QOR_TREE_VIEW_WIDGET2D_BEHAVIORS, TreeViewWidget2DBehaviorEnum) \
    X(constantMapCallbackFormWindowWidget2DStatusEnum, QOR_FORM_WINDOW_WIDGET2D_STATUSES, \
      FormWindowWidget2DStatusEnum) \
    X(constantMapCallbackBorderTypeEnum, QOR_BORDER_TYPES, BorderTypeEnum) \
    X(constantMapCallbackTextBoxWidget2DBehaviorEnum, QOR_TEXT_BOX_WIDGET2D_BEHAVIORS, TextBoxWidget2DBehaviorEnum) \
    X(constantMapCallbackButtonWidget2DBehaviorEnum, QOR_BUTTON_WIDGET2D_BEHAVIORS, ButtonWidget2DBehaviorEnum) \
    X(constantMapCallbackButtonWidget2DStatusEnum, QOR_BUTTON_WIDGET2D_STATUSES, ButtonWidget2DStatusEnum) \
    X(constantMapCallbackListViewWidget2DBehaviorEnum, QOR_LIST_VIEW_WIDGET2D_BEHAVIORS, ListViewWidget2DBehaviorEnum) \
    X(constantMapCallbackListItem2DBehaviorEnum, QOR_LIST_ITEM2D_BEHAVIORS, ListItem2DBehaviorEnum) \
    X(constantMapCallbackListItem2DStatusEnum, QOR_LIST_ITEM2D_STATUSES, ListItem2DStatusEnum)

namespace qor {

bool_t constantMapCallbackScrollBarWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue);
#define QOR_DECLARE_GUI_FILE_NAME_CALLBACK(Callback, VALUES, EnumType) \
    bool_t Callback(String& name, unsigned char& value, unsigned char nameToValue);
QOR_GUI_FILE_NAME_MAPS(QOR_DECLARE_GUI_FILE_NAME_CALLBACK)
#undef QOR_DECLARE_GUI_FILE_NAME_CALLBACK

} // namespace qor

#endif
