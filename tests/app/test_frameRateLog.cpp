// The frame-rate log's checked writes: a log the disk refuses says so once, with the system's
// reason, and at its close how many report lines were lost.
#include "app_test_support.h"
#include "pallimex_frameRateLog.h"
#include "qor_test_fileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

class FrameRateLog : public appTest::StartedCore {
protected:
    // Runs the call; standardError receives what it printed there, the result is its log lines.
    static std::string logAndErrorOf(const std::function<void()>& call, std::string& standardError)
    {
        testing::internal::CaptureStderr();
        const std::string log = objectTest::logOf(call);
        standardError = testing::internal::GetCapturedStderr();
        return log;
    }
};

TEST_F(FrameRateLog, AStoredLogSaysNothing)
{
    const std::string path = testing::TempDir() + "pallimex_framerate.log";
    pallimex::FrameRateLog log;
    std::string standardError;
    const std::string logged = logAndErrorOf(
        [&] {
            ASSERT_TRUE(log.open(path.c_str()));
            log.writeLine("2026-12-17T04:30:07.42Z, 60\n");
            log.writeLine("2026-12-17T04:30:08.42Z, 59\n");
            log.close();
        },
        standardError);
    EXPECT_EQ("", logged);
    EXPECT_EQ("", standardError);
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ("2026-12-17T04:30:07.42Z, 60\n2026-12-17T04:30:08.42Z, 59\n", appTest::readText(path));
    std::remove(path.c_str());
}

TEST_F(FrameRateLog, AFullDiskIsReportedOnceAndItsLostLinesCounted)
{
    // A full device of the test's own: no test writes to a device of the machine.
    const std::string full = testing::TempDir() + "pallimex_full_" + std::to_string(getpid());
    if (!qorTest::makeFullDevice(full)) GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
    pallimex::FrameRateLog log;
    std::string standardError;
    const std::string logged = logAndErrorOf(
        [&] {
            ASSERT_TRUE(log.open(full.c_str()));
            for (int line = 0; line < 3; ++line) log.writeLine("2026-12-17T04:30:07.42Z, 60\n");
            log.close();
        },
        standardError);
    EXPECT_EQ(3u, log.getLostLines());
    EXPECT_EQ("bool_t iterateMainLoop(): Unable to write log file:" + full + ": No space left on device\n"
              "int main(int, char**): Frame-rate report lines not written to log file:" + full + ": 3\n",
              logged);
    EXPECT_EQ("WARNING: Unable to write log file:" + full + ": No space left on device\n"
              "WARNING: Frame-rate report lines not written to log file:" + full + ": 3\n",
              standardError);
    std::remove(full.c_str());
}

} // namespace
