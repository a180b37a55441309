// The shader module's public interfaces: compiled and source-text shader programs with their type,
// and the compiler from source text. The module registers its classes under the names of the hooks
// below; objects are created by name. Operation lists follow qor_api_object.h.
#ifndef QOR_API_SHADER_H
#define QOR_API_SHADER_H

#include "qor_api_program.h"

#include <cstdint>

namespace qor {

// The kinds of compiled shader code ("SPIRV").
enum ShaderBinaryProgramTypeEnum : int32_t {
    SHADER_BINARY_PROGRAM_TYPE_SPIRV = 0,
};

// The languages of shader source text ("GLSL", "HLSL", "SPIRV_ASM").
enum ShaderTextProgramTypeEnum : int32_t {
    SHADER_TEXT_PROGRAM_TYPE_GLSL = 0,
    SHADER_TEXT_PROGRAM_TYPE_HLSL = 1,
    SHADER_TEXT_PROGRAM_TYPE_SPIRV_ASM = 2,
};

// The stage a shader source is compiled for; 0 names no stage (no second stage).
enum ShaderStageEnum : int32_t {
    SHADER_STAGE_NONE = 0,
    SHADER_STAGE_VERTEX = 1,
    SHADER_STAGE_FRAGMENT = 2,
};

class ShaderBinaryProgramReserved;
class ShaderTextProgramReserved;
class ShaderProgramCompilerReserved;

} // namespace qor

#define QOR_ISHADER_BINARY_PROGRAM_OPERATIONS(X) \
    X(qor::ShaderBinaryProgramTypeEnum, getType, (), (), const) \
    X(void, setType, (qor::ShaderBinaryProgramTypeEnum type), (type), ) \
    X(qor::ShaderBinaryProgramReserved*, getShaderBinaryProgramReserved, (), (), const)

#define QOR_ISHADER_TEXT_PROGRAM_OPERATIONS(X) \
    X(qor::ShaderTextProgramTypeEnum, getType, (), (), const) \
    X(void, setType, (qor::ShaderTextProgramTypeEnum type), (type), ) \
    X(qor::ShaderTextProgramReserved*, getShaderTextProgramReserved, (), (), const)

// getBuildBinary: the code of the last successful compile and its size in bytes (when size is not
// null); null and 0 without one. It comes before compile.
#define QOR_ISHADER_PROGRAM_COMPILER_OPERATIONS(X) \
    X(void*, getBuildBinary, (unsigned long* size), (size), const) \
    X(bool_t, compile, \
      (const qor::String& inputName, const qor::String& entryPoint, const qor::String& source, \
       qor::ShaderStageEnum stage, qor::ShaderStageEnum secondStage), \
      (inputName, entryPoint, source, stage, secondStage), ) \
    X(qor::ShaderProgramCompilerReserved*, getShaderProgramCompilerReserved, (), (), const)

// (interface name without I, base interface, operations, registered name)
#define QOR_SHADER_INTERFACES(X) \
    X(ShaderBinaryProgram, IProgram, QOR_ISHADER_BINARY_PROGRAM_OPERATIONS, "ShaderBinaryProgram") \
    X(ShaderTextProgram, IProgram, QOR_ISHADER_TEXT_PROGRAM_OPERATIONS, "ShaderTextProgram") \
    X(ShaderProgramCompiler, IProgramCompiler, QOR_ISHADER_PROGRAM_COMPILER_OPERATIONS, "ShaderProgramCompiler")

namespace qor {

#define QOR_DECLARE_SHADER_INTERFACE(Name, Base, OPERATIONS, registeredName) \
    class I##Name : public virtual Base { \
    public: \
        ~I##Name() override {} \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };
QOR_SHADER_INTERFACES(QOR_DECLARE_SHADER_INTERFACE)
#undef QOR_DECLARE_SHADER_INTERFACE

} // namespace qor

#define QOR_DECLARE_SHADER_INTERFACE_NAME(Name, Base, OPERATIONS, registeredName) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name, registeredName)
QOR_SHADER_INTERFACES(QOR_DECLARE_SHADER_INTERFACE_NAME)
#undef QOR_DECLARE_SHADER_INTERFACE_NAME

#endif
