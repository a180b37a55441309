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

// The other two write their values' own names, in value order.
#define QOR_GUI_FILE_NAME_ENTRY(value) {#value, static_cast<unsigned char>(Enum::value)},
struct TreeViewBehaviorNames {
    typedef TreeViewWidget2DBehaviorEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_TREE_VIEW_WIDGET2D_BEHAVIORS(QOR_GUI_FILE_NAME_ENTRY)};
};
struct FormWindowStatusNames {
    typedef FormWindowWidget2DStatusEnum Enum;
    static constexpr ByteNameMap::Entry entries[] = {QOR_FORM_WINDOW_WIDGET2D_STATUSES(QOR_GUI_FILE_NAME_ENTRY)};
};

// The list view, its items and columns.
#define QOR_GUI_FILE_NAMES(Names, VALUES, EnumType) \
    struct Names { \
        typedef EnumType Enum; \
        static constexpr ByteNameMap::Entry entries[] = {VALUES(QOR_GUI_FILE_NAME_ENTRY)}; \
    };
QOR_GUI_FILE_NAMES(BorderTypeNames, QOR_BORDER_TYPES, BorderTypeEnum)
QOR_GUI_FILE_NAMES(ListViewBehaviorNames, QOR_LIST_VIEW_WIDGET2D_BEHAVIORS, ListViewWidget2DBehaviorEnum)
QOR_GUI_FILE_NAMES(ListItemBehaviorNames, QOR_LIST_ITEM2D_BEHAVIORS, ListItem2DBehaviorEnum)
QOR_GUI_FILE_NAMES(ListItemStatusNames, QOR_LIST_ITEM2D_STATUSES, ListItem2DStatusEnum)
#undef QOR_GUI_FILE_NAMES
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

#define QOR_GUI_FILE_NAME_CALLBACK(Callback, Names) \
    bool_t Callback(String& name, unsigned char& value, unsigned char nameToValue) \
    { \
        return convertByName<Names>(name, value, nameToValue); \
    }
QOR_GUI_FILE_NAME_CALLBACK(constantMapCallbackBorderTypeEnum, BorderTypeNames)
QOR_GUI_FILE_NAME_CALLBACK(constantMapCallbackListViewWidget2DBehaviorEnum, ListViewBehaviorNames)
QOR_GUI_FILE_NAME_CALLBACK(constantMapCallbackListItem2DBehaviorEnum, ListItemBehaviorNames)
QOR_GUI_FILE_NAME_CALLBACK(constantMapCallbackListItem2DStatusEnum, ListItemStatusNames)
#undef QOR_GUI_FILE_NAME_CALLBACK

} // namespace qor
