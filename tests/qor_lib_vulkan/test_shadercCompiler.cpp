/*
 * Compiles small GLSL sources through the shaderc-backed compiler and checks the SPIR-V, the
 * stored result and the log. The fixture starts the shaderc module, creates the compiler by its
 * class name and releases it before the base fixture is torn down. The compiler keeps its
 * instance, options and last result between calls, so the order of calls within a test matters:
 * each compile replaces the result that getBuildBinary reads. Stage mapping, cloning and copying
 * from null are covered as well.
 */
#include "qor_shadercCompiler.h"

#include <cstring>
#include <unistd.h>
#include <string>

#include "vulkan_test_support.h"

namespace {

// The log puts the full signature of the method before each message, so changing the parameters of
// compile means changing this text too.
const std::string COMPILE = "virtual bool_t qor::ShadercCompiler::compile(const qor::String&, const qor::String&, "
                            "const qor::String&, qor::ShaderStageEnum, qor::ShaderStageEnum): ";

const char* const VERTEX_SOURCE = "#version 450\n"
                                  "layout(location = 0) in vec3 inPosition;\n"
                                  "void main() { gl_Position = vec4(inPosition, 1.0); }\n";

// The compiler of a started lib_shaderc module, as the device makes it: by name.
class ShadercCompilerTest : public vulkanTest::VulkanRegistry {
protected:
    void SetUp() override
    {
        VulkanRegistry::SetUp();
        // The module has to be started before the compiler is created by name.
        ASSERT_TRUE(m_data->libShadercInitialize());
        m_compiler = dynamic_cast<qor::ShadercCompiler*>(qor_createObjectFromName("ShadercCompiler"));
        ASSERT_NE(nullptr, m_compiler);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the pointer may
        // still be null here.
        if (m_compiler != nullptr) m_compiler->release();
        VulkanRegistry::TearDown();
    }

    // The name "shader" shows up in shaderc's messages, as in "shader:2: error". The last argument
    // is always stage 0.
    bool_t compile(const char* source, qor::ShaderStageEnum stage)
    {
        return m_compiler->compile(qor::String("shader"), qor::String("main"), qor::String(source), stage,
                                   static_cast<qor::ShaderStageEnum>(0));
    }

    qor::ShadercCompiler* m_compiler = nullptr;
};

// A SPIR-V module is a stream of 32-bit words with a header of five words, hence at least 20 bytes
// and a multiple of 4. The first word is the magic number, read in host byte order; memcpy avoids
// assuming that the pointer is aligned.
bool isSpirv(const void* code, unsigned long size)
{
    uint32_t magic = 0;
    if (code == nullptr || size < 20 || size % 4 != 0) return false;
    std::memcpy(&magic, code, 4);
    return magic == 0x07230203u;
}

} // namespace

TEST_F(ShadercCompilerTest, CompilesToSpirvAndKeepsTheLastResult)
{
    // Starts at a value other than zero to prove that getBuildBinary writes 0 when there is no
    // result. The same is done again after the failed compile.
    unsigned long size = 99;
    EXPECT_EQ(nullptr, m_compiler->getBuildBinary(&size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(nullptr, m_compiler->getBuildBinary(nullptr));

    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_TRUE(compile(VERTEX_SOURCE, qor::SHADER_STAGE_VERTEX)); }));
    void* code = m_compiler->getBuildBinary(&size);
    EXPECT_TRUE(isSpirv(code, size));
    // Kept to check below that a later compile reuses both handles.
    shaderc_compiler_t instance = m_compiler->m_compiler;
    shaderc_compile_options_t options = m_compiler->m_options;

    // A failed compile reports shaderc's message and leaves its own (empty) result in place; the
    // compiler instance and the options are reused.
    bool_t compiled = 1;
    // The signature appears twice because the failure is logged as two messages: the heading, then
    // shaderc's own text.
    EXPECT_EQ(COMPILE + "Unable to compile with errors:\n" + COMPILE +
                  "shader:2: error: 'undefinedThing' : undeclared identifier\n"
                  "shader:2: error: 'assign' :  cannot convert from ' temp float' to ' gl_Position 4-component "
                  "vector of float Position'\n\n",
              objectTest::logOf([&] {
                  compiled = compile("#version 450\nvoid main() { gl_Position = undefinedThing; }\n",
                                     qor::SHADER_STAGE_VERTEX);
              }));
    EXPECT_FALSE(compiled);
    // 2 is shaderc_compilation_status_compilation_error.
    EXPECT_EQ(2, qor_lib_shaderc_result_get_compilation_status(m_compiler->m_result));
    size = 99;
    m_compiler->getBuildBinary(&size);
    EXPECT_EQ(0u, size);
    EXPECT_EQ(instance, m_compiler->m_compiler);
    EXPECT_EQ(options, m_compiler->m_options);

    // clear drops the handles; the next compile makes new ones.
    m_compiler->clear();
    EXPECT_EQ(nullptr, m_compiler->m_compiler);
    EXPECT_EQ(nullptr, m_compiler->getBuildBinary(&size));
    EXPECT_TRUE(compile(VERTEX_SOURCE, qor::SHADER_STAGE_VERTEX));
    EXPECT_NE(nullptr, m_compiler->m_compiler);
}

TEST_F(ShadercCompilerTest, StagesSelectTheShaderKind)
{
    // Stages 1 to 6 have a kind of their own. Everything else listed, including 0, 7 and the
    // out-of-range -1, falls back to inference from the source.
    const struct {
        int m_stage;
        shaderc_shader_kind m_kind;
    } stages[] = {{0, shaderc_glsl_infer_from_source}, {1, shaderc_vertex_shader},
                  {2, shaderc_fragment_shader},        {3, shaderc_compute_shader},
                  {4, shaderc_geometry_shader},        {5, shaderc_tess_control_shader},
                  {6, shaderc_tess_evaluation_shader}, {7, shaderc_glsl_infer_from_source},
                  {8, shaderc_glsl_infer_from_source}, {-1, shaderc_glsl_infer_from_source}};
    for (const auto& stage : stages)
        EXPECT_EQ(static_cast<int>(stage.m_kind),
                  qor::ShadercCompiler::getShadercShaderKind(static_cast<qor::ShaderStageEnum>(stage.m_stage)))
            << stage.m_stage;

    // A fragment source given as a vertex stage fails; inferred, it needs its pragma.
    const char* fragment = "#version 450\nlayout(location = 0) out vec4 color;\nvoid main() { color = vec4(1); }\n";
    EXPECT_TRUE(compile(fragment, qor::SHADER_STAGE_FRAGMENT));
    objectTest::logOf([&] { EXPECT_FALSE(compile(fragment, static_cast<qor::ShaderStageEnum>(0))); });
    const std::string pragma = std::string("#version 450\n#pragma shader_stage(fragment)\n") + (fragment + 13);
    EXPECT_TRUE(compile(pragma.c_str(), static_cast<qor::ShaderStageEnum>(7)));
    // An empty source is passed with length 0 and fails.
    objectTest::logOf([&] { EXPECT_FALSE(compile("", qor::SHADER_STAGE_VERTEX)); });
}

TEST_F(ShadercCompilerTest, ACloneHasNoResultAndCompilesOnItsOwn)
{
    ASSERT_TRUE(compile(VERTEX_SOURCE, qor::SHADER_STAGE_VERTEX));
    qor::IObject* cloned = m_compiler->clone();
    qor::ShadercCompiler* clone = dynamic_cast<qor::ShadercCompiler*>(cloned);
    ASSERT_NE(nullptr, clone);
    unsigned long size = 99;
    // The original has a result at this point, so a null here shows that it was not shared with
    // the clone.
    EXPECT_EQ(nullptr, clone->getBuildBinary(&size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(nullptr, clone->m_compiler);
    // The fixture's compile helper works on m_compiler, so the clone is called directly with the
    // same arguments.
    EXPECT_TRUE(clone->compile(qor::String("shader"), qor::String("main"), qor::String(VERTEX_SOURCE),
                               qor::SHADER_STAGE_VERTEX, static_cast<qor::ShaderStageEnum>(0)));
    EXPECT_NE(m_compiler->m_compiler, clone->m_compiler);
    EXPECT_TRUE(clone->findClassGUID(QOR_SHADERC_BINARY_SHADER_PROGRAM_COMPILER_CLASS_GUID));
    // Both pointers refer to one object, so it is released once.
    cloned->release();
}

TEST_F(ShadercCompilerTest, CopyingFromNullIsABrokenInvariant)
{
    // The statement runs in a child process. GoogleTest matches only stderr, so dup2 sends stdout
    // there as well; the pattern is a regular expression, hence the escaped brackets and asterisk.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            m_compiler->copyUnsafe(nullptr);
        },
        objectTest::exitedWithFailure,
                "void qor::ShadercCompiler::copy_Backwards\\(const qor::ShadercCompiler\\*\\).*assert\\(p_src != NULL\\)");
}
