/*
 * Checks how the shader module starts, what it registers and how its program classes behave. The
 * tests run on two fixtures: one makes the module's entry point available but leaves starting it
 * to the test, the other builds on it and starts the module first, for tests that need the classes
 * registered. Both work on the shared registry m_data, whose allocators, deinitializers and module
 * states the start-up tests inspect directly. The remaining tests take the classes through name
 * mapping, saving and loading, cloning and failed assertions.
 */
#include "../qor_core/object_test_support.h"
#include "qor_test_moduleStart.h"
#include "qor_coreMain.h"
#include "qor_fileContainer.h"
#include "qor_shaderCompiler.h"
#include "qor_shaderMain.h"
#include "qor_shaderPrograms.h"
#include "qor_shaderWrappers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moduleStartTest::registeredNames;

// The order matters: it is compared element by element with the tail of the registered names, so a
// class added to the module's start must be added here at the same position.
const std::vector<std::string> g_shaderClasses = {"ShaderBinaryProgram", "ShaderTextProgram",
                                                  "ShaderProgramCompiler"};

// A fresh current registry with the shader module as its memoised shader start.
class ShaderModule : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line writes through m_data.
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_SHADER] = &qor::shaderInitialize;
    }
};

// The shader module started.
class ShaderClasses : public ShaderModule {
protected:
    void SetUp() override
    {
        ShaderModule::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests on
        // this fixture can rely on a started module.
        ASSERT_TRUE(m_data->shaderInitialize());
    }
};

std::string textOf(const qor::Array<unsigned char>& data)
{
    // The size is passed explicitly, so the bytes need no terminating zero and embedded zeros are
    // kept.
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

} // namespace

TEST_F(ShaderModule, StartsOnceAndRegistersItsClassesLast)
{
    ASSERT_TRUE(m_data->shaderInitialize());
    const std::vector<std::string> names = registeredNames(m_data);
    // Guards the iterator arithmetic below: with fewer than three names, end minus three would
    // point before the beginning.
    ASSERT_GE(names.size(), g_shaderClasses.size());
    // Just the tail is compared, since other classes may be registered before these. With ten
    // names, for example, entries 7 to 9 must be the three shader classes.
    EXPECT_EQ(g_shaderClasses, std::vector<std::string>(names.end() - g_shaderClasses.size(), names.end()));
    // The shader deinitializer is expected at the front of the list, although its class names
    // stand at the end of theirs.
    EXPECT_EQ(&qor::shaderDeinitialize, *m_data->m_deinitializers.begin());
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    // Both counts are taken before the second start; finding them unchanged afterwards shows that
    // a repeated start succeeds without registering anything twice.
    const size_t registered = names.size(), deinitializers = m_data->m_deinitializers.getSize();
    ASSERT_TRUE(m_data->shaderInitialize());
    EXPECT_EQ(registered, m_data->m_objectAllocators.getSize());
    EXPECT_EQ(deinitializers, m_data->m_deinitializers.getSize());
    for (const std::string& name : g_shaderClasses) {
        qor::IObject* object = qor_createObjectFromName(name.c_str());
        ASSERT_NE(nullptr, object) << name;
        EXPECT_EQ(name, object->getClassName().m_data);
        EXPECT_EQ(100u, object->getClassVersion());
        object->release();
    }
}

TEST_F(ShaderModule, FailuresAreLoggedUnderTheEntryPointsSignatures)
{
    // Preset to true, so that the false found after the first call must come from its return
    // value.
    bool_t started = 1;
    EXPECT_EQ("bool_t qor::shaderInitialize(ApplicationData*): Application data is NULL, cannot initialize component "
              "module: shader\n",
              objectTest::logOf([&] { started = qor::shaderInitialize(nullptr); }));
    EXPECT_FALSE(started);
    // With the core dependency marked as failed, the shader start has to give up before it
    // registers a class, which the empty allocator list confirms below.
    m_data->m_moduleStates[qor::MODULE_CORE] = qor::MODULE_STATE_FAILED;
    EXPECT_EQ("bool_t qor::shaderInitialize(ApplicationData*): Unable to initialize component module dependency: "
              "core\n",
              objectTest::logOf([&] { started = m_data->shaderInitialize(); }));
    EXPECT_FALSE(started);
    EXPECT_TRUE(m_data->m_objectAllocators.isEmpty());

    // Comes last because it takes away the current application data; deinitializing then logs a
    // warning.
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: shader\n",
              objectTest::logOf([] { qor::shaderDeinitialize(); }));
}

TEST_F(ShaderClasses, CompilerCompilesNothingThroughItsInterface)
{
    qor::ShaderProgramCompiler compiler;
    qor::IShaderProgramCompiler* asInterface = &compiler;
    // A nonzero start value shows that the call itself writes the zero. The null pointer passed
    // afterwards checks that the size argument is optional.
    unsigned long size = 123;
    EXPECT_EQ(nullptr, asInterface->getBuildBinary(&size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(nullptr, asInterface->getBuildBinary(nullptr));
    EXPECT_FALSE(asInterface->compile("shader", "main", "void main() {}", qor::SHADER_STAGE_VERTEX,
                                      qor::SHADER_STAGE_NONE));
    // The compiler answers to its own class and to the general compiler class, but not to the
    // program class.
    EXPECT_TRUE(compiler.findClassGUID(QOR_SHADER_PROGRAM_COMPILER_CLASS_GUID));
    EXPECT_TRUE(compiler.findClassGUID(QOR_PROGRAM_COMPILER_CLASS_GUID));
    EXPECT_FALSE(compiler.findClassGUID(QOR_PROGRAM_CLASS_GUID));

    // The Vulkan side reaches it by name through the wrapper.
    qor::WShaderProgramCompiler wrapper;
    wrapper.initObjectInterface();
    size = 7;
    EXPECT_EQ(nullptr, wrapper.getBuildBinary(&size));
    EXPECT_EQ(0u, size);
    EXPECT_FALSE(wrapper.compile("shader", "main", "", qor::SHADER_STAGE_FRAGMENT, qor::SHADER_STAGE_NONE));
    EXPECT_NE(nullptr, wrapper.getShaderProgramCompilerReserved());
}

TEST_F(ShaderClasses, TypeNamesMapBothWays)
{
    const struct {
        // The last argument picks the direction: 1 turns the name into a value, 0 turns the value
        // into a name.
        bool_t (*map)(qor::String&, uint8_t&, bool_t);
        const char* name;
        int value;  // -1: unknown name
    } rows[] = {{qor::constantMapCallbackShaderTextProgramTypeEnum, "GLSL", 0},
                {qor::constantMapCallbackShaderTextProgramTypeEnum, "HLSL", 1},
                {qor::constantMapCallbackShaderTextProgramTypeEnum, "SPIRV_ASM", 2},
                {qor::constantMapCallbackShaderTextProgramTypeEnum, "spirv_asm", -1},
                {qor::constantMapCallbackShaderBinaryProgramTypeEnum, "SPIRV", 0},
                {qor::constantMapCallbackShaderBinaryProgramTypeEnum, "spirv", -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qor::String name(row.name);
        // 77 is no value in the table, so finding it afterwards proves that a failed lookup leaves
        // the output alone. For "spirv_asm" the map must return false and keep 77, as names are
        // case sensitive.
        uint8_t value = 77;
        EXPECT_EQ(row.value >= 0, row.map(name, value, 1) != 0);
        EXPECT_EQ(row.value >= 0 ? row.value : 77, value);
        // An unknown name has no value to map back.
        if (row.value < 0) continue;
        qor::String back("unchanged");
        uint8_t number = static_cast<uint8_t>(row.value);
        EXPECT_TRUE(row.map(back, number, 0));
        EXPECT_STREQ(row.name, back.m_data);
    }
    qor::String name("unchanged");
    // One past the highest text program type in the table, 2, so no name is found and the string
    // must stay as it was.
    uint8_t three = 3;
    EXPECT_FALSE(qor::constantMapCallbackShaderTextProgramTypeEnum(name, three, 0));
    EXPECT_STREQ("unchanged", name.m_data);
}

TEST_F(ShaderClasses, ProgramsKeepNameContentAndTypeThroughEveryFormat)
{
    qor::ShaderTextProgram source;
    source.setName("quad");
    source.setContent("void main() { gl_Position = vec4(0); }");
    // HLSL has the value 1. A type lost on the way would read back as 0, which is GLSL, and so be
    // noticed.
    source.setType(qor::SHADER_TEXT_PROGRAM_TYPE_HLSL);
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(&source, data, format, 0, ""));
        if (std::string(format) == "xml") {
            EXPECT_NE(std::string::npos, textOf(data).find("<type> HLSL </type>")) << textOf(data);
        }
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        ASSERT_NE(nullptr, loaded);
        qor::ShaderTextProgram* program = dynamic_cast<qor::ShaderTextProgram*>(loaded);
        ASSERT_NE(nullptr, program);
        EXPECT_STREQ("quad", program->getName().m_data);
        EXPECT_STREQ("void main() { gl_Position = vec4(0); }", program->getContent().m_data);
        EXPECT_EQ(qor::SHADER_TEXT_PROGRAM_TYPE_HLSL, program->getType());
        loaded->release();
    }

    // A value without a name is written as its number; only the low byte is kept.
    source.setType(static_cast<qor::ShaderTextProgramTypeEnum>(3));
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&source, xml, "xml", 0, ""));
    EXPECT_NE(std::string::npos, textOf(xml).find("<type> 3 </type>")) << textOf(xml);
    // 0x102 is 258, or 256 + 2, so the low byte that survives is 2.
    source.setType(static_cast<qor::ShaderTextProgramTypeEnum>(0x102));
    qor::Array<unsigned char> raw;
    ASSERT_TRUE(qor_saveToData(&source, raw, "raw", 0, ""));
    qor::IObject* loaded = qor_loadFromData(raw, "raw", "");
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(2, dynamic_cast<qor::ShaderTextProgram*>(loaded)->getType());
    loaded->release();
}

TEST_F(ShaderClasses, MissingTypeReadsAsZeroOntoTheCurrentState)
{
    objectTest::RecordingSerializer recorded(0);
    qor::ShaderBinaryProgram written;
    written.setContent("code");
    bool_t headerFlag = 0;
    ASSERT_TRUE(written.writeSerialized(&recorded, 0, headerFlag));
    ASSERT_EQ(1u, recorded.m_root.m_values.count("type"));
    EXPECT_EQ("SPIRV", recorded.m_root.m_values["type"]);
    // Both keys are removed to contrast their handling: a missing name leaves the target's name in
    // place, while a missing type resets the type to zero.
    recorded.m_root.m_values.erase("type");
    recorded.m_root.m_values.erase("name");

    qor::ShaderBinaryProgram target;
    target.setName("kept");
    // The target starts with a nonzero type, so the zero expected at the end must come from
    // reading.
    target.setType(static_cast<qor::ShaderBinaryProgramTypeEnum>(5));
    objectTest::ReplayDeserializer replay(recorded.m_root, 0);
    ASSERT_TRUE(target.readSerialized(&replay));
    EXPECT_STREQ("kept", target.getName().m_data);
    EXPECT_STREQ("code", target.getContent().m_data);
    EXPECT_EQ(0, target.getType());
}

TEST_F(ShaderClasses, ClonesCopyTheCoreLevelsAndTheType)
{
    qor::ShaderBinaryProgram source;
    source.setName("n");
    source.setContent("c");
    // 9 has no name in the type map, so the clone must carry over the number itself.
    source.setType(static_cast<qor::ShaderBinaryProgramTypeEnum>(9));
    qor::IObject* cloned = source.clone();
    qor::ShaderBinaryProgram* copy = dynamic_cast<qor::ShaderBinaryProgram*>(cloned);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("n", copy->getName().m_data);
    EXPECT_STREQ("c", copy->getContent().m_data);
    EXPECT_EQ(9, copy->getType());
    // Clearing the copy must leave the source's name intact, which shows that the two don't share
    // state.
    copy->clear();
    EXPECT_STREQ("", copy->getName().m_data);
    EXPECT_EQ(0, copy->getType());
    EXPECT_STREQ("n", source.getName().m_data);
    cloned->release();

    EXPECT_TRUE(source.findClassGUID(QOR_SHADER_BINARY_PROGRAM_CLASS_GUID));
    EXPECT_TRUE(source.findClassGUID(QOR_BINARY_PROGRAM_CLASS_GUID));
    EXPECT_TRUE(source.findClassGUID(QOR_PROGRAM_CLASS_GUID));
    EXPECT_FALSE(source.findClassGUID(QOR_TEXT_PROGRAM_CLASS_GUID));
    // The lookup must lead back to the very same object, not merely report a match.
    EXPECT_EQ(&source, source.findInterfaceObjectByClassGUID(QOR_SHADER_BINARY_PROGRAM_CLASS_GUID));
}

TEST_F(ShaderClasses, BrokenInvariantsNameTheClasses)
{
    // The statement runs in a child process, so the exit caused by the assertion doesn't end the
    // test run. The log goes to stderr because that is the stream the expected pattern is matched
    // against; the redirection stays in the child.
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::ShaderTextProgram program;
            program.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::ShaderTextProgram::copy_Backwards\\(const qor::ShaderTextProgram\\*\\): assert\\(p_src != NULL\\)");
    // The companion object requires an owner, so constructing it with null must end in the
    // constructor's own assertion.
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::ShaderBinaryProgramReserved companion(nullptr);
        },
        objectTest::exitedWithFailure,
        "qor::ShaderBinaryProgramReserved::ShaderBinaryProgramReserved\\(qor::ShaderBinaryProgram\\*\\): "
        "assert\\(m_object != NULL\\)");
}
