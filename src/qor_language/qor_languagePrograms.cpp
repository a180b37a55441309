/*
 * Turns program type names into their numbers and back for binary and text programs, then expands
 * the header's class list into the definitions of the two program classes.
 */
#include "qor_languagePrograms.h"

#include "qor_constantNameMap.h"

namespace qor {

bool_t constantMapCallbackLanguageBinaryProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<uint8_t>::Entry entries[] = {{"ASM", LANGUAGE_BINARY_PROGRAM_TYPE_ASM}};
    // Built on the first call and kept for later ones; nameToValue picks the direction over the
    // same entries.
    static const ConstantNameMap<uint8_t> map(entries);
    return map.convert(name, value, nameToValue);
}

bool_t constantMapCallbackLanguageTextProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<uint8_t>::Entry entries[] = {
        {"ANSI_C", LANGUAGE_TEXT_PROGRAM_TYPE_ANSI_C},         {"CPP", LANGUAGE_TEXT_PROGRAM_TYPE_CPP},
        {"CSHARP", LANGUAGE_TEXT_PROGRAM_TYPE_CSHARP},         {"JAVA", LANGUAGE_TEXT_PROGRAM_TYPE_JAVA},
        {"CHAI", LANGUAGE_TEXT_PROGRAM_TYPE_CHAI},             {"JAVASCRIPT", LANGUAGE_TEXT_PROGRAM_TYPE_JAVASCRIPT},
        {"PYTHON2", LANGUAGE_TEXT_PROGRAM_TYPE_PYTHON2},       {"PYTHON3", LANGUAGE_TEXT_PROGRAM_TYPE_PYTHON3},
        {"LUA", LANGUAGE_TEXT_PROGRAM_TYPE_LUA}};
    static const ConstantNameMap<uint8_t> map(entries);
    return map.convert(name, value, nameToValue);
}

// The list names the two callbacks above as the classes' name maps.
QOR_LANGUAGE_PROGRAM_CLASSES(QOR_DEFINE_TYPED_PROGRAM)

} // namespace qor
