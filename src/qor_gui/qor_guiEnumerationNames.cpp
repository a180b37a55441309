#include "qor_guiEnumerationNames.h"

#include "qor_api_gui.h"
#include "qor_constantNameMap.h"

namespace qor {

namespace {

typedef ConstantNameMap<unsigned char> ByteNameMap;

// Files name a scroll bar's orientation by one letter, not by the enumeration's own value names.
struct ScrollBarBehaviorNames {
    static constexpr ByteNameMap::Entry entries[] = {{"H", 0}, {"V", 1}};
};

// The others write their values' own names, in value order.
#define QOR_GUI_FILE_NAME_ENTRY(value) {#value, static_cast<unsigned char>(Enum::value)},
struct TreeViewBehaviorNames {
    typedef TreeViewWidget2DBehaviorEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_TREE_VIEW_WIDGET2D_BEHAVIORS(QOR_GUI_FILE_NAME_ENTRY)};
};
struct FormWindowStatusNames {
    typedef FormWindowWidget2DStatusEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_FORM_WINDOW_WIDGET2D_STATUSES(QOR_GUI_FILE_NAME_ENTRY)};
};
struct BorderTypeNames {
    typedef BorderTypeEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_BORDER_TYPES(QOR_GUI_FILE_NAME_ENTRY)};
};
struct TextBoxBehaviorNames {
    typedef TextBoxWidget2DBehaviorEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_TEXT_BOX_WIDGET2D_BEHAVIORS(QOR_GUI_FILE_NAME_ENTRY)};
};
struct ButtonBehaviorNames {
    typedef ButtonWidget2DBehaviorEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_BUTTON_WIDGET2D_BEHAVIORS(QOR_GUI_FILE_NAME_ENTRY)};
};
struct ButtonStatusNames {
    typedef ButtonWidget2DStatusEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_BUTTON_WIDGET2D_STATUSES(QOR_GUI_FILE_NAME_ENTRY)};
};
#undef QOR_GUI_FILE_NAME_ENTRY

// Built on the first call, in a function-local static of each table; lookups need no lock afterwards.
template <class Names>
bool_t convertByName(String& name, unsigned char& value, unsigned char nameToValue)
{
    static const ByteNameMap& map = *new ByteNameMap(Names::entries);
    return map.convert(name, value, nameToValue);
}

} // namespace

bool_t constantMapCallbackScrollBarWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<ScrollBarBehaviorNames>(name, value, nameToValue);
}

bool_t constantMapCallbackTreeViewWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<TreeViewBehaviorNames>(name, value, nameToValue);
}

bool_t constantMapCallbackFormWindowWidget2DStatusEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<FormWindowStatusNames>(name, value, nameToValue);
}

bool_t constantMapCallbackBorderTypeEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<BorderTypeNames>(name, value, nameToValue);
}

bool_t constantMapCallbackTextBoxWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<TextBoxBehaviorNames>(name, value, nameToValue);
}

bool_t constantMapCallbackButtonWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<ButtonBehaviorNames>(name, value, nameToValue);
}

bool_t constantMapCallbackButtonWidget2DStatusEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<ButtonStatusNames>(name, value, nameToValue);
}

} // namespace qor
