// What a test does when the machine lacks something it needs (a display, a Vulkan driver, a font).
// Under CI (CI=true) the test fails: CI installs and starts everything, so a missing piece there is
// a fault. Elsewhere it is skipped with the reason.
#ifndef QOR_TEST_ENVIRONMENT_H
#define QOR_TEST_ENVIRONMENT_H

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace qorTest
{
inline bool isContinuousIntegration()
{
    const char* ci = std::getenv("CI");
    return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}
} // namespace qorTest

// Use at the top of a test body or fixture SetUp: QOR_REQUIRE_ENVIRONMENT(display != nullptr,
// "no X display").
#define QOR_REQUIRE_ENVIRONMENT(condition, reason)                                                  \
    do                                                                                              \
    {                                                                                               \
        if (!(condition))                                                                           \
        {                                                                                           \
            if (qorTest::isContinuousIntegration())                                                 \
                FAIL() << "required under CI: " << (reason);                                        \
            else                                                                                    \
                GTEST_SKIP() << (reason);                                                           \
        }                                                                                           \
    } while (0)

#endif
