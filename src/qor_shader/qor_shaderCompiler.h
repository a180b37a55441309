// qor::ShaderProgramCompiler: the shader module's compiler base. It compiles nothing and never has a
// binary; the Vulkan side's compiler wraps one (created by its registered name) and does the work.
#ifndef QOR_SHADER_SHADER_COMPILER_H
#define QOR_SHADER_SHADER_COMPILER_H

#include "qor_api_shader.h"
#include "qor_wrappedPrograms.h"

namespace qor {

QOR_DECLARE_LIFECYCLE_RESERVED(ShaderProgramCompilerReserved, ShaderProgramCompiler, IShaderProgramCompiler)

#define QOR_WRAPPED_TOOL_MEMBERS_OF_ShaderProgramCompiler
QOR_DECLARE_WRAPPED_TOOL(ShaderProgramCompiler, shaderProgramCompiler, WProgramCompiler, IShaderProgramCompiler,
                         QOR_ISHADER_PROGRAM_COMPILER_OPERATIONS)

} // namespace qor

#endif
