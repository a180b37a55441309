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

// Built on the first call, in a function-local static of each table; lookups need no lock afterwards.
template <class Names>
bool_t convertByName(String& name, unsigned char& value, unsigned char nameToValue)
{
    static const ByteNameMap& map = *new ByteNameMap(Names::entries);
    return map.convert(name, value, nameToValue);
}

// Every other enumeration writes its values' own names, in value order: one table each.
#define QOR_GUI_FILE_NAME_ENTRY(value) {#value, static_cast<unsigned char>(Enum::value)},
#define QOR_GUI_FILE_NAMES(Callback, VALUES, EnumType) \
    struct Callback##Names { \
        typedef EnumType Enum; \
        static constexpr ByteNameMap::Entry entries[] = {VALUES(QOR_GUI_FILE_NAME_ENTRY)}; \
    };
QOR_GUI_FILE_NAME_MAPS(QOR_GUI_FILE_NAMES)
#undef QOR_GUI_FILE_NAMES
#undef QOR_GUI_FILE_NAME_ENTRY

} // namespace

bool_t constantMapCallbackScrollBarWidget2DBehaviorEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertByName<ScrollBarBehaviorNames>(name, value, nameToValue);
}

#define QOR_GUI_FILE_NAME_CALLBACK(Callback, VALUES, EnumType) \
    bool_t Callback(String& name, unsigned char& value, unsigned char nameToValue) \
    { \
        return convertByName<Callback##Names>(name, value, nameToValue); \
    }
QOR_GUI_FILE_NAME_MAPS(QOR_GUI_FILE_NAME_CALLBACK)
#undef QOR_GUI_FILE_NAME_CALLBACK

} // namespace qor
