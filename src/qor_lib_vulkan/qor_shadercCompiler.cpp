/*
 * Compiles one stage of GLSL text into SPIR-V through three shaderc handles that live in the
 * object: the compiler, its options and the last result. The first compile makes the compiler and
 * the options and later ones reuse them, while the result is replaced each time and is what
 * getBuildBinary reads. The qor_lib_ calls go through the module's function table, so the
 * lib_shaderc module must be started before the first compile.
 */
#include "qor_shadercCompiler.h"

#include "qor_copySource.h"
#include "qor_shaderCompiler.h"
#include "qor_libShadercFunctions.h"
#include "qor_log.h"

namespace qor {

namespace {

const char* const COMPILE_SIGNATURE =
    "virtual bool_t qor::ShadercCompiler::compile(const qor::String&, const qor::String&, const qor::String&, "
    "qor::ShaderStageEnum, qor::ShaderStageEnum)";
const char* const COPY_BACKWARDS_SIGNATURE = "void qor::ShadercCompiler::copy_Backwards(const qor::ShadercCompiler*)";

void warn(const char* format, const char* text = nullptr)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", COMPILE_SIGNATURE, format, text);
}

} // namespace

ShadercCompiler::ShadercCompiler() : m_compiler(nullptr), m_options(nullptr), m_result(nullptr)
{
    initObjectInterface();
    ShadercCompiler::init_This();
}

ShadercCompiler::~ShadercCompiler() { ShadercCompiler::release_This(); }

QOR_DEFINE_OBJECT_COPY(ShadercCompiler)
QOR_DEFINE_OBJECT_LIFECYCLE(ShadercCompiler, WShaderProgramCompiler)
QOR_DEFINE_OBJECT_NAMES(ShadercCompiler, WShaderProgramCompiler, ShadercCompiler,
                        QOR_SHADERC_BINARY_SHADER_PROGRAM_COMPILER_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(ShadercCompiler, WShaderProgramCompiler)

unsigned int ShadercCompiler::getClassVersion() const { return 100; }

void ShadercCompiler::init_This()
{
    m_compiler = nullptr;
    m_options = nullptr;
    m_result = nullptr;
}

void ShadercCompiler::release_This()
{
    // Each handle is tested by itself, since compile makes them one after another and can stop in
    // between.
    if (m_result != nullptr) qor_lib_shaderc_result_release(m_result);
    if (m_options != nullptr) qor_lib_shaderc_compile_options_release(m_options);
    if (m_compiler != nullptr) qor_lib_shaderc_compiler_release(m_compiler);
}

void ShadercCompiler::copy_Backwards(const ShadercCompiler* p_src)
{
    if (p_src == NULL) qor_assertFailed(COPY_BACKWARDS_SIGNATURE, "p_src != NULL");
    // Only the wrapped implementation's state: a copy compiles with instances of its own.
    WShaderProgramCompiler::copy_Backwards(p_src);
}

int ShadercCompiler::getShadercShaderKind(ShaderStageEnum stage)
{
    // Stages count from 1 and shaderc kinds from 0: stage 1 gives kind 0 and stage 6 gives kind 5,
    // while 0 or 7 falls through to inference.
    if (stage >= 1 && stage <= 6) return static_cast<int>(stage) - 1;
    return shaderc_glsl_infer_from_source;
}

void* ShadercCompiler::getBuildBinary(unsigned long* size) const
{
    // The length is set to 0 as well, so a caller that looks at the size alone sees an empty
    // binary. A caller that wants just the pointer may pass a null size.
    if (m_result == nullptr) {
        if (size != nullptr) *size = 0;
        return nullptr;
    }
    if (size != nullptr) *size = qor_lib_shaderc_result_get_length(m_result);
    return const_cast<char*>(qor_lib_shaderc_result_get_bytes(m_result));
}

bool_t ShadercCompiler::compile(const String& inputName, const String& entryPoint, const String& source,
                                ShaderStageEnum stage, ShaderStageEnum secondStage)
{
    // A creation that fails leaves the member null, so the next compile tries it again.
    if (m_compiler == nullptr) m_compiler = qor_lib_shaderc_compiler_initialize();
    if (m_compiler == nullptr) {
        warn("Cannot initialize shaderc compiler");
        return 0;
    }
    if (m_options == nullptr) m_options = qor_lib_shaderc_compile_options_initialize();
    if (m_options == nullptr) {
        warn("Cannot initialize shaderc compile options");
        return 0;
    }
    // From here on, bytes handed out earlier by getBuildBinary are gone, even if this compile
    // fails.
    if (m_result != nullptr) {
        qor_lib_shaderc_result_release(m_result);
        m_result = nullptr;
    }
    m_result = qor_lib_shaderc_compile_into_spv(m_compiler, source.m_data, source.getLength(),
                                                static_cast<shaderc_shader_kind>(getShadercShaderKind(stage)),
                                                inputName.m_data, entryPoint.m_data, m_options);
    // A failed result is kept in m_result, because the error text printed below belongs to it.
    if (qor_lib_shaderc_result_get_compilation_status(m_result) == shaderc_compilation_status_success) return 1;
    warn("Unable to compile with errors:");
    // The compiler's text goes in as an argument and not as the format, so a percent sign in it is
    // printed as it is.
    warn("%s", qor_lib_shaderc_result_get_error_message(m_result));
    return 0;
}

} // namespace qor
