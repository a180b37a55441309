/*
 * Defines the destructors of the project and physics wrappers and converts project enumerations
 * between values and names. Each enumeration gets one table of name and value pairs, which is used
 * in two ways. The callbacks convert a stored byte through a map built from the table, while the
 * global name functions read the table directly by position.
 */
#include "qor_physicsWrappers.h"

#include "qor_constantNameMap.h"

namespace qor {

#define QOR_DEFINE_PROJECT_WRAPPER_DESTRUCTOR(Name, Base, OPERATIONS, LEVELS) QOR_DEFINE_WRAPPER_DESTRUCTOR(W##Name)
QOR_PROJECT_WRAPPERS(QOR_DEFINE_PROJECT_WRAPPER_DESTRUCTOR)
QOR_PHYSICS_WRAPPERS(QOR_DEFINE_PROJECT_WRAPPER_DESTRUCTOR)
#undef QOR_DEFINE_PROJECT_WRAPPER_DESTRUCTOR

namespace {

// Each enumeration's table, in value order: the names of its values and the map built from them.
template <class Enum>
struct ProjectEnumTable;

// Enum is the typedef inside each table's specialisation, so this one entry form serves all the
// enumerations.
#define QOR_PROJECT_ENUM_ENTRY(value) {#value, Enum::value},
#define QOR_DEFINE_PROJECT_ENUM_TABLE(Name, Underlying, VALUES) \
    template <> \
    struct ProjectEnumTable<Name##Enum> { \
        typedef Name##Enum Enum; \
        static constexpr ConstantNameMap<Enum>::Entry entries[] = {VALUES(QOR_PROJECT_ENUM_ENTRY)}; \
    };
QOR_PROJECT_ENUMS(QOR_DEFINE_PROJECT_ENUM_TABLE)
#undef QOR_DEFINE_PROJECT_ENUM_TABLE
#undef QOR_PROJECT_ENUM_ENTRY

template <class Enum>
const ConstantNameMap<Enum>& projectEnumMap()
{
    static const ConstantNameMap<Enum> map(ProjectEnumTable<Enum>::entries);
    return map;
}

// The file-name map of an enumeration stored as a uint8.
template <class Enum>
bool_t convertStoredEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    // The map works on the enumeration type, so the byte is converted through a local copy. It is
    // written back only after a successful conversion: a failed one returns 0 and leaves the
    // caller's byte as it was.
    Enum converted = static_cast<Enum>(value);
    if (!projectEnumMap<Enum>().convert(name, converted, nameToValue)) return 0;
    value = static_cast<unsigned char>(converted);
    return 1;
}

} // namespace

// A plain function for one enumeration, which can be passed by address; the rows of ItemAttribute
// do so for the background and icon types.
bool_t constantMapCallbackDrawingPatternTypeEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertStoredEnum<DrawingPatternTypeEnum>(name, value, nameToValue);
}

bool_t constantMapCallbackContainerViewModeEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertStoredEnum<ContainerViewModeEnum>(name, value, nameToValue);
}

bool_t constantMapCallbackContainerTreeViewModeEnum(String& name, unsigned char& value, unsigned char nameToValue)
{
    return convertStoredEnum<ContainerTreeViewModeEnum>(name, value, nameToValue);
}

// The name of a value, "Unknown" outside the table; every name appended in value order.
template <class Enum>
const char* projectEnumName(Enum value)
{
    const auto& entries = ProjectEnumTable<Enum>::entries;
    // Unlike the map, this ignores the value stored in the entry and trusts the position, so the
    // names are right only while the values run from 0 in list order.
    const long index = static_cast<long>(value);
    if (index < 0 || static_cast<size_t>(index) >= sizeof(entries) / sizeof(entries[0])) return "Unknown";
    return entries[index].m_name;
}

template <class Enum>
void appendProjectEnumNames(List<String>& names)
{
    for (const auto& entry : ProjectEnumTable<Enum>::entries) names.pushBack(String(entry.m_name));
}

} // namespace qor

#define QOR_DEFINE_PROJECT_ENUM_NAME_FUNCTIONS(Name, Underlying, VALUES) \
    const char* qor_get##Name##String(qor::Name##Enum value) { return qor::projectEnumName(value); } \
    void qor_get##Name##Strings(qor::List<qor::String>& names) { qor::appendProjectEnumNames<qor::Name##Enum>(names); }
QOR_PROJECT_ENUMS(QOR_DEFINE_PROJECT_ENUM_NAME_FUNCTIONS)
#undef QOR_DEFINE_PROJECT_ENUM_NAME_FUNCTIONS
