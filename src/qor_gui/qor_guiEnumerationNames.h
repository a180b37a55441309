// The names under which the text formats write the widgets' enumerations ("H"/"V" for a scroll
// bar's behaviour, "INDENTATION"/"EXPLORER", "NORMAL"/"MINIMIZED"/"MAXIMIZED"). Each callback
// converts between the stored byte and its name: nameToValue set, the name's value; cleared, the
// value's name. 0 with the output unchanged when the table has no entry. The drawing-pattern map is
// the project module's constantMapCallbackDrawingPatternTypeEnum, the vertical-placement and ellipsis
// maps are the common module's (qor_word.h), the text-indentation map the text element's.
#ifndef QOR_GUI_ENUMERATION_NAMES_H
#define QOR_GUI_ENUMERATION_NAMES_H

#include "qor_string.h"
#include "qor_types.h"

namespace qor {

bool_t constantMapCallbackScrollBarWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackTreeViewWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackFormWindowWidget2DStatusEnum(String& name, unsigned char& value, unsigned char nameToValue);

// The controls' enumerations under their values' own names.
bool_t constantMapCallbackBorderTypeEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackTextBoxWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackButtonWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackButtonWidget2DStatusEnum(String& name, unsigned char& value, unsigned char nameToValue);

} // namespace qor

#endif
