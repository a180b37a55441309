/*
 * Exercises the program classes of the language module and the two holders that keep programs by
 * name, the compiler and the executor. The fixture starts the module on a fresh registry, which
 * the tests rely on when they clone, save and load objects. One template runs the same set of
 * checks on both holders; the other tests cover type names, the saved formats, the text of failed
 * assertions and the separation of classes by GUID. Objects made with new or returned by clone and
 * load belong to the test, which releases them.
 */
#include "../qor_core/object_test_support.h"
#include "qor_fileContainer.h"
#include "qor_languageCompiler.h"
#include "qor_languageExecutor.h"
#include "qor_languageWrappers.h"
#include "qor_languageMain.h"
#include "qor_languagePrograms.h"
#include "qor_shaderMain.h"
#include "qor_shaderPrograms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The language module started on a fresh current registry.
class LanguageClasses : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        ASSERT_TRUE(qor::languageInitialize(m_data));
    }
};

std::string textOf(const qor::Array<unsigned char>& data)
{
    // The length is passed explicitly because the saved bytes need not end in a zero and may
    // contain zeros, as binary formats can.
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// Makes a program owned by the caller. A holder that takes it in adds its own hold, so the caller
// still has to release the program.
qor::LanguageTextProgram* newProgram(const char* name, const char* content,
                                     qor::LanguageTextProgramTypeEnum type = qor::LANGUAGE_TEXT_PROGRAM_TYPE_ANSI_C)
{
    qor::LanguageTextProgram* program = new qor::LanguageTextProgram();
    program->setName(name);
    program->setContent(content);
    program->setType(type);
    return program;
}

// Runs the same program-set checks on the compiler and the executor.
template <class Holder>
void checkProgramSet()
{
    // The holder makes its map on demand: getPrograms gives null until something is stored, and
    // refused insertions must not create an empty map. A null program and one with an empty name
    // are both refused.
    Holder holder;
    qor::LanguageTextProgram* a = newProgram("a", "first");
    qor::LanguageTextProgram* b = newProgram("b", "second", qor::LANGUAGE_TEXT_PROGRAM_TYPE_LUA);
    qor::LanguageTextProgram* again = newProgram("a", "third");
    qor::LanguageTextProgram* unnamed = newProgram("", "none");
    EXPECT_EQ(nullptr, holder.getPrograms());
    EXPECT_FALSE(holder.insertProgram(nullptr));
    EXPECT_FALSE(holder.insertProgram(unnamed));
    EXPECT_EQ(nullptr, holder.getPrograms());
    EXPECT_TRUE(holder.insertProgram(a));
    EXPECT_TRUE(holder.insertProgram(b));
    // The name is the key, so a second program called "a" is refused and the first one stays, as
    // the lookup below confirms.
    EXPECT_FALSE(holder.insertProgram(again));
    EXPECT_EQ(static_cast<qor::IProgram*>(a), holder.getProgram(0, "a"));
    EXPECT_EQ(nullptr, holder.getProgram(0, "c"));

    // The first argument of getProgram says whether the caller gets a reference of its own. With 1
    // the count rises by one and the caller must release; with 0 it is only a look.
    const unsigned int references = a->getRefCount();
    qor::IProgram* counted = holder.getProgram(1, "a");
    EXPECT_EQ(references + 1, a->getRefCount());
    counted->release();

    // A clone holds other programs with the same names, contents and types.
    qor::IObject* cloned = holder.clone();
    Holder* copy = dynamic_cast<Holder*>(cloned);
    ASSERT_NE(nullptr, copy);
    qor::IProgram* copiedB = copy->getProgram(0, "b");
    ASSERT_NE(nullptr, copiedB);
    // The copy must be deep: a different object under the same name, so that changing a program in
    // the clone leaves the original holder alone.
    EXPECT_NE(static_cast<qor::IProgram*>(b), copiedB);
    EXPECT_STREQ("second", copiedB->getContent().m_data);
    EXPECT_EQ(qor::LANGUAGE_TEXT_PROGRAM_TYPE_LUA, dynamic_cast<qor::ILanguageTextProgram*>(copiedB)->getType());
    EXPECT_EQ(2u, copy->getPrograms()->getSize());
    cloned->release();

    // Removing the last program also drops the map, so the holder is back in its first state and a
    // further removal or lookup finds nothing.
    EXPECT_TRUE(holder.removeProgram("a"));
    EXPECT_TRUE(holder.removeProgram("b"));
    EXPECT_EQ(nullptr, holder.getPrograms());
    EXPECT_FALSE(holder.removeProgram("a"));
    EXPECT_EQ(nullptr, holder.getProgram(0, "a"));

    // Asking for the mutable map creates it even when there are no programs. The 0 asks for no
    // extra reference, which is why the map is not released here.
    qor::IHashMapOfObjects<qor::String>* map = holder.getMutablePrograms(0);
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(map, holder.getPrograms());
    holder.clearPrograms();
    EXPECT_EQ(nullptr, holder.getPrograms());

    // These are the test's own references, including those of the two programs that the holder
    // refused.
    for (qor::LanguageTextProgram* program : {a, b, again, unnamed}) program->release();
}

} // namespace

TEST_F(LanguageClasses, CompilerAndExecutorKeepProgramsByName)
{
    checkProgramSet<qor::LanguageProgramCompiler>();
    checkProgramSet<qor::LanguageProgramExecutor>();
}

TEST_F(LanguageClasses, CompilerAndExecutorDoNothing)
{
    // Both classes can be created and hold programs, but compile, build and exec report failure
    // and a method is neither stored nor found. The GUID checks show that each still answers to
    // its general program compiler or executor class.
    qor::LanguageProgramCompiler compiler;
    EXPECT_FALSE(compiler.compile());
    qor::LanguageProgramExecutor executor;
    const qor::MethodInfo method("f", nullptr, "");
    EXPECT_FALSE(executor.insertMethod(method));
    EXPECT_EQ(nullptr, executor.getMethod("f"));
    EXPECT_FALSE(executor.build());
    EXPECT_FALSE(executor.exec());
    EXPECT_TRUE(executor.findClassGUID(QOR_LANGUAGE_PROGRAM_EXECUTOR_CLASS_GUID));
    EXPECT_TRUE(executor.findClassGUID(QOR_PROGRAM_EXECUTOR_CLASS_GUID));
    EXPECT_TRUE(compiler.findClassGUID(QOR_PROGRAM_COMPILER_CLASS_GUID));
}

// The callback converts in both directions, chosen by its last argument: 1 reads the name and
// writes the value, 0 reads the value and writes the name. "LUA" gives 8 and 8 gives "LUA".
TEST_F(LanguageClasses, TypeNamesMapBothWays)
{
    const struct {
        const char* name;
        int value;  // -1: unknown
    } rows[] = {{"ANSI_C", 0}, {"CPP", 1}, {"PYTHON3", 7}, {"LUA", 8}, {"lua", -1}, {"", -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qor::String name(row.name);
        // 99 marks an untouched output. For "lua", which fails because the match is
        // case-sensitive, and for the empty name the value must still be 99 afterwards.
        uint8_t value = 99;
        EXPECT_EQ(row.value >= 0, qor::constantMapCallbackLanguageTextProgramTypeEnum(name, value, 1) != 0);
        EXPECT_EQ(row.value >= 0 ? row.value : 99, value);
    }
    qor::String name("x");
    uint8_t eight = 8, nine = 9, zero = 0;
    EXPECT_TRUE(qor::constantMapCallbackLanguageTextProgramTypeEnum(name, eight, 0));
    EXPECT_STREQ("LUA", name.m_data);
    // 9 has no name, so the call fails and the name keeps the "LUA" of the call before.
    EXPECT_FALSE(qor::constantMapCallbackLanguageTextProgramTypeEnum(name, nine, 0));
    EXPECT_STREQ("LUA", name.m_data);
    EXPECT_TRUE(qor::constantMapCallbackLanguageBinaryProgramTypeEnum(name, zero, 0));
    EXPECT_STREQ("ASM", name.m_data);
}

TEST_F(LanguageClasses, ProgramsWriteTheirTypeByName)
{
    qor::LanguageTextProgram* program = newProgram("script", "print(1)", qor::LANGUAGE_TEXT_PROGRAM_TYPE_PYTHON3);
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(program, xml, "xml", 0, ""));
    EXPECT_NE(std::string::npos, textOf(xml).find("<type> PYTHON3 </type>")) << textOf(xml);
    EXPECT_NE(std::string::npos, textOf(xml).find("class=\"LanguageTextProgram\"")) << textOf(xml);
    // Each format must bring back type, name and content. The loaded object is a new one that the
    // test releases.
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(program, data, format, 0, ""));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        qor::LanguageTextProgram* read = dynamic_cast<qor::LanguageTextProgram*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::LANGUAGE_TEXT_PROGRAM_TYPE_PYTHON3, read->getType());
        EXPECT_STREQ("script", read->getName().m_data);
        EXPECT_STREQ("print(1)", read->getContent().m_data);
        loaded->release();
    }
    // A value without a name is written as its number, so saving still succeeds and the value is
    // not lost.
    program->setType(static_cast<qor::LanguageTextProgramTypeEnum>(9));
    xml.clear();
    ASSERT_TRUE(qor_saveToData(program, xml, "xml", 0, ""));
    EXPECT_NE(std::string::npos, textOf(xml).find("<type> 9 </type>")) << textOf(xml);
    program->release();
}

TEST_F(LanguageClasses, BrokenInvariantsNameTheClasses)
{
    // EXPECT_EXIT runs the block in a child process and matches its standard error, so the log is
    // sent there inside the block and the parent's registry keeps its own log file. The expected
    // text is a regular expression, hence the escaped parentheses and stars.
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::LanguageTextProgram program;
            program.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::LanguageTextProgram::copy_Backwards\\(const qor::LanguageTextProgram\\*\\): "
        "assert\\(p_src != NULL\\)");
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::LanguageTextProgramReserved companion(nullptr);
        },
        objectTest::exitedWithFailure,
        "qor::LanguageTextProgramReserved::LanguageTextProgramReserved\\(qor::LanguageTextProgram\\*\\): "
        "assert\\(m_object != NULL\\)");
    // The public wrapper names its own member plainly, without the companion it is a template over.
    EXPECT_EXIT(
        {
            m_data->m_logFile = stderr;
            qor::WLanguageBinaryProgram wrapper;
            wrapper.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::WLanguageBinaryProgram::copy_Backwards\\(const qor::WLanguageBinaryProgram\\*\\): "
        "assert\\(p_src != NULL\\)");
}

// The language text and binary programs and the shader binary program have class GUIDs of their
// own: none stands for another, and a copy between any two is refused.
TEST_F(LanguageClasses, ProgramClassesAreToldApartByGUID)
{
    // The shader program belongs to another module, which the fixture does not start.
    ASSERT_TRUE(qor::shaderInitialize(m_data));
    qor::LanguageTextProgram text;
    qor::LanguageBinaryProgram binary;
    qor::ShaderBinaryProgram shader;
    qor::IProgram* programs[] = {&text, &binary, &shader};
    const guid_t* guids[] = {&QOR_LANGUAGE_TEXT_PROGRAM_CLASS_GUID, &QOR_LANGUAGE_BINARY_PROGRAM_CLASS_GUID,
                             &QOR_SHADER_BINARY_PROGRAM_CLASS_GUID};
    for (size_t i = 0; i < 3; ++i) {
        // Distinct names, "program0" to "program2", make an unwanted copy visible later.
        programs[i]->setName(("program" + std::to_string(i)).c_str());
        EXPECT_TRUE(programs[i]->findClassGUID(*guids[i]));
    }
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            // The remaining six ordered pairs cover both directions, since a class could accept
            // another without the reverse being true.
            if (i == j) continue;
            SCOPED_TRACE(std::to_string(i) + " from " + std::to_string(j));
            EXPECT_FALSE(programs[i]->findClassGUID(*guids[j]));
            EXPECT_EQ(nullptr, programs[i]->findInterfaceObjectByClassGUID(*guids[j]));
            const std::string log = objectTest::logOf([&] { programs[i]->copyUnsafe(programs[j]); });
            EXPECT_NE(std::string::npos, log.find("nothing is copied")) << log;
            // The target's name is the witness: had the copy gone through, program 0 copied from
            // program 1 would now be called "program1".
            programs[i]->copy(programs[j]);
            EXPECT_EQ("program" + std::to_string(i), programs[i]->getName().m_data);
        }
}
