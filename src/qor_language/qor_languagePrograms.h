// qor::LanguageBinaryProgram and qor::LanguageTextProgram: program code and program text, each a
// core program (name and content) with the type of its kind or language. Projects keep text
// programs and create them from the class name stored in their files.
#ifndef QOR_LANGUAGE_LANGUAGE_PROGRAMS_H
#define QOR_LANGUAGE_LANGUAGE_PROGRAMS_H

#include "qor_api_language.h"
#include "qor_wrappedPrograms.h"

// (class, companion member stem, wrapper base, interface, type enumeration, name map, class GUID)
#define QOR_LANGUAGE_PROGRAM_CLASSES(X) \
    X(LanguageBinaryProgram, languageBinaryProgram, WProgram, ILanguageBinaryProgram, LanguageBinaryProgramTypeEnum, \
      constantMapCallbackLanguageBinaryProgramTypeEnum, QOR_LANGUAGE_BINARY_PROGRAM_CLASS_GUID) \
    X(LanguageTextProgram, languageTextProgram, WProgram, ILanguageTextProgram, LanguageTextProgramTypeEnum, \
      constantMapCallbackLanguageTextProgramTypeEnum, QOR_LANGUAGE_TEXT_PROGRAM_CLASS_GUID)

namespace qor {

// The names of the program types ("ASM"; "ANSI_C" to "LUA"), compared exactly.
bool_t constantMapCallbackLanguageBinaryProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue);
bool_t constantMapCallbackLanguageTextProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue);

QOR_LANGUAGE_PROGRAM_CLASSES(QOR_DECLARE_WRAPPED_PROGRAM)

} // namespace qor

#endif
