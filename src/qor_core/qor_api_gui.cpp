/*
 * Defines the destructors of the GUI wrappers and gives the widget enumerations their text names.
 * One list of enumerations is expanded twice: inside the namespace into a name table for each, and
 * at global scope into a pair of functions that read it. One function of the pair looks up a
 * single name, the other appends them all.
 */
#include "qor_guiWrappers.h"

#include <cstddef>

namespace qor {

#define QOR_DEFINE_GUI_WRAPPER_DESTRUCTOR(Name, Base, OPERATIONS, LEVELS) QOR_DEFINE_WRAPPER_DESTRUCTOR(W##Name)
QOR_GUI_WRAPPERS(QOR_DEFINE_GUI_WRAPPER_DESTRUCTOR)
#undef QOR_DEFINE_GUI_WRAPPER_DESTRUCTOR

namespace {

// Each widget enumeration's names, in value order.
template <class Enum>
struct GuiEnumNames;

#define QOR_GUI_ENUM_NAME(value) #value,
#define QOR_DEFINE_GUI_ENUM_NAMES(Name, VALUES) \
    template <> \
    struct GuiEnumNames<Name##Enum> { \
        static constexpr const char* names[] = {VALUES(QOR_GUI_ENUM_NAME)}; \
    };
QOR_GUI_ENUMS(QOR_DEFINE_GUI_ENUM_NAMES)
#undef QOR_DEFINE_GUI_ENUM_NAMES
#undef QOR_GUI_ENUM_NAME

// The name of a value, "Unknown" outside the table (negative values included).
template <class Enum>
const char* guiEnumName(Enum value)
{
    const auto& names = GuiEnumNames<Enum>::names;
    // The value is used as the position, so an enumeration's list must run from 0 without gaps.
    // With three names, 2 gives the last and 3 gives "Unknown".
    const long index = static_cast<long>(value);
    if (index < 0 || static_cast<size_t>(index) >= sizeof(names) / sizeof(names[0])) return "Unknown";
    return names[index];
}

// Every name appended after what the list already holds.
template <class Enum>
void appendGuiEnumNames(List<String>& names)
{
    for (const char* name : GuiEnumNames<Enum>::names) names.pushBack(String(name));
}

} // namespace

} // namespace qor

#define QOR_DEFINE_GUI_ENUM_NAME_FUNCTIONS(Name, VALUES) \
    const char* qor_get##Name##String(qor::Name##Enum value) { return qor::guiEnumName(value); } \
    void qor_get##Name##Strings(qor::List<qor::String>& names) { qor::appendGuiEnumNames<qor::Name##Enum>(names); }
QOR_GUI_ENUMS(QOR_DEFINE_GUI_ENUM_NAME_FUNCTIONS)
#undef QOR_DEFINE_GUI_ENUM_NAME_FUNCTIONS

QOR_GUI_TEMPLATE_WRAPPERS(QOR_INSTANTIATE_PROJECT_TEMPLATE_WRAPPER)
