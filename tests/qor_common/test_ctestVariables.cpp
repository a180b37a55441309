// The test programs' one reader of what ctest gives them: a variable that is missing fails the test
// that asks for it, naming the variable; a set one is its value.
#include "qor_test_ctestVariables.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// QOR_TEST_DATA taken out of the process's environment for the scope, as in a program started by
// hand, and put back after.
class WithoutTestData {
public:
    WithoutTestData()
    {
        const char* value = std::getenv("QOR_TEST_DATA");
        m_had = value != nullptr;
        if (m_had) m_value = value;
        unsetenv("QOR_TEST_DATA");
    }
    ~WithoutTestData()
    {
        if (m_had) setenv("QOR_TEST_DATA", m_value.c_str(), 1);
    }

private:
    bool m_had = false;
    std::string m_value;
};

TEST(CtestVariables, AMissingVariableFailsTheTestOnceNamingIt)
{
    EXPECT_FATAL_FAILURE(qorTest::ctestVariable("QOR_TEST_NEVER_SET"),
                         "QOR_TEST_NEVER_SET is not set: ctest sets it for this test program");
    // Set but empty is as good as missing.
    setenv("QOR_TEST_EMPTY_VARIABLE", "", 1);
    EXPECT_FATAL_FAILURE(qorTest::ctestVariable("QOR_TEST_EMPTY_VARIABLE"), "QOR_TEST_EMPTY_VARIABLE is not set");
    unsetenv("QOR_TEST_EMPTY_VARIABLE");
    {
        // The path is empty: nothing relative to the working folder is looked at.
        const WithoutTestData without;
        EXPECT_FATAL_FAILURE(
            {
                if (!qorTest::testDataPath("textFormats/object.raw").empty()) ADD_FAILURE() << "a path without the folder";
            },
            "QOR_TEST_DATA is not set");
    }
    setenv("QOR_TEST_SET_VARIABLE", "/somewhere/stub.so", 1);
    EXPECT_STREQ("/somewhere/stub.so", qorTest::ctestVariable("QOR_TEST_SET_VARIABLE"));
    unsetenv("QOR_TEST_SET_VARIABLE");
}

// What ctest gives every program: the fixtures' folder, below which the committed files lie.
TEST(CtestVariables, TheFixturesLieBelowTheFolderCtestNames)
{
    const char* folder = qorTest::ctestVariable("QOR_TEST_DATA");
    ASSERT_NE(nullptr, folder);
    EXPECT_EQ(std::string(folder) + "/qor_language/corpus", qorTest::testDataPath("qor_language/corpus"));
}

} // namespace
