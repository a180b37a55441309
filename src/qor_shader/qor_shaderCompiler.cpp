#include "qor_shaderCompiler.h"

namespace qor {

QOR_DEFINE_WRAPPED_TOOL(ShaderProgramCompiler, shaderProgramCompiler, WProgramCompiler, IShaderProgramCompiler,
                        QOR_SHADER_PROGRAM_COMPILER_CLASS_GUID)

void ShaderProgramCompiler::init_This() {}

void ShaderProgramCompiler::release_This() {}

void ShaderProgramCompiler::copy_Backwards(const ShaderProgramCompiler* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WProgramCompiler::copy_Backwards(p_src);
}

// There is never a compiled result here.
void* ShaderProgramCompiler::getBuildBinary(unsigned long* size) const
{
    if (size != nullptr) *size = 0;
    return nullptr;
}

bool_t ShaderProgramCompiler::compile(const String&, const String&, const String&, ShaderStageEnum, ShaderStageEnum)
{
    return 0;
}

} // namespace qor
