// qor::ShaderBinaryProgram and qor::ShaderTextProgram: compiled shader code and shader source text,
// each a core program (name and content) with the type of its language or kind.
#ifndef QOR_SHADER_SHADER_PROGRAMS_H
#define QOR_SHADER_SHADER_PROGRAMS_H

#include "qor_api_shader.h"
#include "qor_wrappedPrograms.h"

// (class, companion member stem, wrapper base, interface, type enumeration, name map, class GUID)
#define QOR_SHADER_PROGRAM_CLASSES(X) \
    X(ShaderBinaryProgram, shaderBinaryProgram, WBinaryProgram, IShaderBinaryProgram, ShaderBinaryProgramTypeEnum, \
      constantMapCallbackShaderBinaryProgramTypeEnum, QOR_SHADER_BINARY_PROGRAM_CLASS_GUID) \
    X(ShaderTextProgram, shaderTextProgram, WTextProgram, IShaderTextProgram, ShaderTextProgramTypeEnum, \
      constantMapCallbackShaderTextProgramTypeEnum, QOR_SHADER_TEXT_PROGRAM_CLASS_GUID)

namespace qor {

// The names of the program types ("SPIRV"; "GLSL", "HLSL", "SPIRV_ASM"), compared exactly.
bool_t constantMapCallbackShaderBinaryProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue);
bool_t constantMapCallbackShaderTextProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue);

QOR_SHADER_PROGRAM_CLASSES(QOR_DECLARE_WRAPPED_PROGRAM)

} // namespace qor

#endif
