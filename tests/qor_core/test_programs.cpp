#include "object_test_support.h"
#include "qor_fileContainer.h"
#include "qor_parserWrappers.h"
#include "qor_programCompilers.h"
#include "qor_programs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using objectTest::RecordingSerializer;
using objectTest::ReplayDeserializer;

class Programs : public objectTest::StartedCore {};

std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The variables a serializer receives from an object, as the recording serializer lists them.
std::vector<std::string> writtenCalls(qor::IObject* object, bool_t binary)
{
    RecordingSerializer serializer(binary);
    bool_t headerFlag = 0;
    EXPECT_TRUE(object->writeSerialized(&serializer, 0, headerFlag));
    return serializer.m_calls;
}

const std::vector<std::string> g_programClasses = {"Program", "BinaryProgram", "TextProgram"};

} // namespace

TEST_F(Programs, NewProgramsAreEmptyAndNamedAfterTheirClass)
{
    qor::IProgram* created[] = {qor_createObject<qor::IProgram>(), qor_createObject<qor::IBinaryProgram>(),
                                qor_createObject<qor::ITextProgram>()};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(g_programClasses[i]);
        qor::IProgram* program = created[i];
        ASSERT_NE(nullptr, program);
        EXPECT_EQ(g_programClasses[i], program->getClassName().m_data);
        EXPECT_EQ(100u, program->getClassVersion());
        EXPECT_STREQ("", program->getName().m_data);
        EXPECT_STREQ("", program->getContent().m_data);
        EXPECT_NE(nullptr, program->getProgramReserved());

        program->setName("main");
        program->setContent("int main() { }");
        program->clear();
        EXPECT_STREQ("", program->getName().m_data);
        EXPECT_STREQ("", program->getContent().m_data);

        qor::IObject* byName = qor_createObjectFromName(g_programClasses[i].c_str());
        ASSERT_NE(nullptr, byName);
        EXPECT_EQ(g_programClasses[i], byName->getClassName().m_data);
        byName->release();
        program->release();
    }
}

TEST_F(Programs, ClassGUIDsFollowTheKinds)
{
    qor::Program program;
    qor::BinaryProgram binary;
    qor::TextProgram text;
    const struct {
        const qor::IObject* object;
        bool program, binary, text;
    } rows[] = {{&program, true, false, false}, {&binary, true, true, false}, {&text, true, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.object->getClassName().m_data);
        EXPECT_EQ(row.program, row.object->findClassGUID(QOR_PROGRAM_CLASS_GUID) != 0);
        EXPECT_EQ(row.binary, row.object->findClassGUID(QOR_BINARY_PROGRAM_CLASS_GUID) != 0);
        EXPECT_EQ(row.text, row.object->findClassGUID(QOR_TEXT_PROGRAM_CLASS_GUID) != 0);
        EXPECT_TRUE(row.object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        EXPECT_EQ(row.binary ? row.object : nullptr, row.object->findInterfaceObjectByClassGUID(QOR_BINARY_PROGRAM_CLASS_GUID));
    }
}

TEST_F(Programs, CloneIsIndependentAndForeignKindsAreRefused)
{
    qor::TextProgram source;
    source.setName("shader");
    source.setContent("void main() {}");
    qor::IObject* cloned = source.clone();
    qor::ITextProgram* copy = dynamic_cast<qor::ITextProgram*>(cloned);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("shader", copy->getName().m_data);
    EXPECT_STREQ("void main() {}", copy->getContent().m_data);
    copy->setContent("changed");
    EXPECT_STREQ("void main() {}", source.getContent().m_data);
    cloned->release();

    // A binary program does not stand for a text program: refused with the copy's own signature.
    qor::BinaryProgram binary;
    binary.setName("code");
    EXPECT_EQ("virtual void qor::TextProgram::copyUnsafe(const qor::IObject*): The object to copy from is not a TextProgram "
              "object, nothing is copied\n",
              objectTest::logOf([&] { source.copyUnsafe(&binary); }));
    source.copy(&binary);
    EXPECT_STREQ("shader", source.getName().m_data);
}

TEST_F(Programs, WritesNameAsPropertyThenContent)
{
    qor::Program plain;
    qor::TextProgram text;
    qor::BinaryProgram binary;
    for (qor::Program* program : std::vector<qor::Program*>{&text, &binary}) {
        program->setName("p");
        program->setContent("c");
    }
    plain.setName("p");
    plain.setContent("c");

    for (bool_t format : {bool_t(0), bool_t(1)}) {
        SCOPED_TRACE(format ? "binary" : "text");
        const std::vector<std::string> calls = writtenCalls(&text, format);
        ASSERT_GE(calls.size(), 2u);
        const std::string name = calls[calls.size() - 2], content = calls.back();
        EXPECT_NE(std::string::npos, name.find(" name=p @")) << name;
        EXPECT_NE(std::string::npos, content.find(" content=c")) << content;
        EXPECT_EQ(std::string::npos, content.find('@'));
        // The kinds write exactly what a plain program writes; only the recorded class differs.
        EXPECT_EQ(calls.size(), writtenCalls(&binary, format).size());
        EXPECT_EQ(calls.size(), writtenCalls(&plain, format).size());
    }

    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&text, xml, "xml", 0, ""));
    const std::string document = textOf(xml);
    EXPECT_NE(std::string::npos, document.find("name=\"p\"")) << document;
    EXPECT_NE(std::string::npos, document.find("<content> \"c\" </content>")) << document;
}

TEST_F(Programs, RoundTripsThroughEveryFormatAndReadsOntoTheCurrentState)
{
    qor::BinaryProgram source;
    source.setName("kernel");
    source.setContent("line 1\nline 2 <&>");
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(&source, data, format, 0, ""));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        ASSERT_NE(nullptr, loaded);
        qor::IBinaryProgram* program = dynamic_cast<qor::IBinaryProgram*>(loaded);
        ASSERT_NE(nullptr, program);
        EXPECT_STREQ("kernel", program->getName().m_data);
        EXPECT_STREQ("line 1\nline 2 <&>", program->getContent().m_data);
        loaded->release();
    }

    // Only "content" in the data: the name read before stays.
    RecordingSerializer recorded(0);
    qor::Program only;
    only.setContent("new content");
    bool_t headerFlag = 0;
    ASSERT_TRUE(only.writeSerialized(&recorded, 0, headerFlag));
    recorded.m_root.m_values.erase("name");
    qor::Program target;
    target.setName("kept");
    ReplayDeserializer replay(recorded.m_root, 0);
    ASSERT_TRUE(target.readSerialized(&replay));
    EXPECT_STREQ("kept", target.getName().m_data);
    EXPECT_STREQ("new content", target.getContent().m_data);
}

TEST_F(Programs, NullCopySourceIsFatal)
{
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::TextProgram program;
            program.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::TextProgram::copy_Backwards\\(const qor::TextProgram\\*\\): assert\\(p_src != NULL\\)");
}

// ---- compilers, binary parser, writers and executors

TEST_F(Programs, ToolsAreCreatableAndNamedAfterTheirClass)
{
    const char* names[] = {"ProgramCompiler", "ProgramBinaryParser", "ProgramBinaryWriter", "ProgramTextWriter",
                           "Executor",        "ASTExecutor",         "RuntimeASTExecutor",  "ProgramExecutor"};
    qor::IObject* fromTable[] = {qor_createObject<qor::IProgramCompiler>(),
                                 qor_createObject<qor::IProgramBinaryParser>(),
                                 qor_createObject<qor::IProgramBinaryWriter>(),
                                 qor_createObject<qor::IProgramTextWriter>(),
                                 qor_createObject<qor::IExecutor>(),
                                 qor_createObject<qor::IASTExecutor>(),
                                 qor_createObject<qor::IRuntimeASTExecutor>(),
                                 qor_createObject<qor::IProgramExecutor>()};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(nullptr, fromTable[i]);
        EXPECT_STREQ(names[i], fromTable[i]->getClassName().m_data);
        EXPECT_EQ(100u, fromTable[i]->getClassVersion());
        qor::IObject* byName = qor_createObjectFromName(names[i]);
        ASSERT_NE(nullptr, byName);
        EXPECT_STREQ(names[i], byName->getClassName().m_data);
        qor::IObject* cloned = fromTable[i]->clone();
        EXPECT_STREQ(names[i], cloned->getClassName().m_data);
        cloned->release();
        byName->release();
        fromTable[i]->release();
    }
}

TEST_F(Programs, ExecutorsKeepNothing)
{
    qor::Executor executor;
    qor::ASTExecutor ast;
    qor::RuntimeASTExecutor runtime;
    qor::ProgramExecutor program;
    int code = 0;
    const qor::MethodInfo method("run", &code, "void run()");
    for (qor::IExecutor* each : std::vector<qor::IExecutor*>{&executor, &ast, &runtime, &program}) {
        SCOPED_TRACE(each->getClassName().m_data);
        EXPECT_FALSE(each->insertMethod(method));
        EXPECT_EQ(nullptr, each->getMethod("run"));
        EXPECT_EQ(nullptr, each->getMethodFromBuild("run"));
        EXPECT_FALSE(each->removeMethod("run"));
        each->clearMethods();
        EXPECT_FALSE(each->build());
        EXPECT_FALSE(each->exec());
        EXPECT_NE(nullptr, each->getExecutorReserved());
    }
    EXPECT_TRUE(runtime.findClassGUID(QOR_RUNTIME_AST_EXECUTOR_CLASS_GUID));
    EXPECT_TRUE(runtime.findClassGUID(QOR_AST_EXECUTOR_CLASS_GUID));
    EXPECT_TRUE(runtime.findClassGUID(QOR_EXECUTOR_CLASS_GUID));
    EXPECT_FALSE(runtime.findClassGUID(QOR_PROGRAM_EXECUTOR_CLASS_GUID));
    EXPECT_FALSE(program.findClassGUID(QOR_AST_EXECUTOR_CLASS_GUID));
}

TEST_F(Programs, ToolsWriteTheObjectLevelOnly)
{
    qor::Object plain;
    qor::ProgramCompiler compiler;
    qor::RuntimeASTExecutor executor;
    for (bool_t format : {bool_t(0), bool_t(1)}) {
        const std::vector<std::string> expected = writtenCalls(&plain, format);
        EXPECT_EQ(expected, writtenCalls(&compiler, format));
        EXPECT_EQ(expected, writtenCalls(&executor, format));
    }
}

TEST_F(Programs, ProgramBinaryParserCopiesNoInput)
{
    qor::ProgramBinaryParser parser;
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    input->pushBack(1);
    parser.setInputData(input);
    qor::IObject* cloned = parser.clone();
    qor::ProgramBinaryParser* copy = dynamic_cast<qor::ProgramBinaryParser*>(cloned);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, copy->getInputData());
    cloned->release();
    input->release();
}

TEST_F(Programs, WrappersChainTheProgramLevels)
{
    qor::WTextProgram source;
    source.initObjectInterface();
    source.setName("n");
    source.setContent("c");
    qor::WTextProgram target;
    target.initObjectInterface();
    target.copy_Backwards(&source);
    EXPECT_STREQ("n", target.getName().m_data);
    EXPECT_STREQ("c", target.getContent().m_data);
    // Each wrapper level runs its own level of the held program: the kind's empties nothing.
    target.release_This();
    EXPECT_STREQ("c", target.getContent().m_data);
    target.WProgram::release_This();
    EXPECT_STREQ("", target.getContent().m_data);
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::WProgramExecutor wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::WProgramExecutor::copy_Backwards\\(const qor::WProgramExecutor\\*\\): assert\\(p_src != NULL\\)");
}
