// What ctest hands every test program through its environment: QOR_TEST_DATA (the committed
// fixtures, tests/data) and the entries of a module's TEST_ENVIRONMENT (tests/<module>/settings.cmake).
// A program started by hand without one fails each test that asks for it, naming the variable,
// rather than looking for the fixtures in a folder relative to wherever it was started.
#ifndef QOR_TEST_CTEST_VARIABLES_H
#define QOR_TEST_CTEST_VARIABLES_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qorTest
{
// The value of the variable (the environment's own, which lives as long as the process), or null
// after a fatal failure that names it, so that a fixture's SetUp which asks for it skips its test's
// body. A test that asks many times is told once.
inline const char* ctestVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
    // The first failure stays fatal for the rest of the test: later asks add nothing to it.
    const std::string missing = std::string(name) + " is not set";
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
        for (int part = 0; part < test->result()->total_part_count(); ++part)
            if (std::string(test->result()->GetTestPartResult(part).message()).find(missing) != std::string::npos)
                return nullptr;
    [&missing] {
        FAIL() << missing << ": ctest sets it for this test program (tests/CMakeLists.txt and the module's "
               << "settings.cmake); started by hand, give it as ctest does (ctest -N -V -R NAME in the build "
               << "folder shows each entry's environment)";
    }();
    return nullptr;
}

// A committed file or folder below tests/data, by its path there; empty, with the failure, without
// QOR_TEST_DATA.
inline std::string testDataPath(const std::string& name)
{
    const char* folder = ctestVariable("QOR_TEST_DATA");
    return folder != nullptr ? folder + ("/" + name) : std::string();
}
} // namespace qorTest

#endif
