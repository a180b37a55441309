// qor::ShadercCompiler: the shader-program compiler over the shaderc library that the lib_shaderc
// module loads. It compiles the GLSL text of one stage into SPIR-V and keeps the result, failed or
// not, until the next compile. It extends the shader module's compiler through its wrapper, which
// answers the GUID walks and takes part in clear and copy; no shaderc handle is ever copied.
// Registered under "ShadercCompiler".
#ifndef QOR_LIB_VULKAN_SHADERC_COMPILER_H
#define QOR_LIB_VULKAN_SHADERC_COMPILER_H

#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_shaderWrappers.h"

typedef struct shaderc_compiler* shaderc_compiler_t;
typedef struct shaderc_compile_options* shaderc_compile_options_t;
typedef struct shaderc_compilation_result* shaderc_compilation_result_t;

namespace qor {

class ShadercCompiler : public WShaderProgramCompiler {
public:
    ShadercCompiler();
    ~ShadercCompiler() override;

    QOR_DECLARE_OBJECT_LIFECYCLE_IDENTITY()
    unsigned int getClassVersion() const override;

    // The SPIR-V code of the last result (also a failed one) and its length in bytes; null and 0
    // without a result. The code stays the compiler's until the next compile, clear or destruction.
    void* getBuildBinary(unsigned long* size) const override;
    // Compiles source as the kind of stage (1 to 6: vertex, fragment, compute, geometry, tessellation
    // control and evaluation; any other value: inferred from the source's "#pragma shader_stage"),
    // naming it inputName in messages; secondStage plays no part.
    bool_t compile(const String& inputName, const String& entryPoint, const String& source, ShaderStageEnum stage,
                   ShaderStageEnum secondStage) override;

    // The shaderc kind of a stage.
    static int getShadercShaderKind(ShaderStageEnum stage);

    void init_This();
    void release_This();
    void copy_Backwards(const ShadercCompiler* p_src);

    shaderc_compiler_t m_compiler;
    shaderc_compile_options_t m_options;
    shaderc_compilation_result_t m_result;

private:
    ShadercCompiler(const ShadercCompiler&) = delete;
    ShadercCompiler& operator=(const ShadercCompiler&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::ShadercCompiler, "ShadercCompiler")

#endif
