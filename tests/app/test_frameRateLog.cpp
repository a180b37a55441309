// The frame-rate log: the run's own file, made new (a taken name gets a suffix), named on standard
// output at its close; one that cannot be made, and a log the disk refuses, say so with the system's
// reason, the latter once and with how many report lines were lost.
#include "app_test_support.h"
#include "pallimex_frameRateLog.h"
#include "pallimex_messages.h"
#include "qor_test_fileSystem.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class FrameRateLog : public appTest::StartedCore {
protected:
    void SetUp() override
    {
        StartedCore::SetUp();
        char pattern[] = "/tmp/pallimex_framerate_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_folder = pattern;
    }
    void TearDown() override
    {
        if (!m_folder.empty()) {
            const std::string folder = qorTest::shellQuoted(m_folder);
            EXPECT_EQ(0, std::system(("chmod -R u+w " + folder + "; rm -rf " + folder).c_str()));
        }
        StartedCore::TearDown();
    }

    // Runs the call; standardError receives what it printed there, the result is its log lines and
    // the rest of standard output.
    static std::string logAndErrorOf(const std::function<void()>& call, std::string& standardError)
    {
        testing::internal::CaptureStderr();
        const std::string log = objectTest::logOf(call);
        standardError = testing::internal::GetCapturedStderr();
        return log;
    }
    std::string path(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

const char* const FIRST_LINE = "2026-12-17T04:30:07.42Z, 60\n";
const char* const SECOND_LINE = "2026-12-17T04:30:08.42Z, 59\n";

// A free name is taken as it is; a name that anything holds (another run's log, a folder, a link,
// even one to a missing file) is left as it is and the log takes the next free name.
TEST_F(FrameRateLog, TheLogIsAFileOfItsOwnNamedAtItsClose)
{
    const std::string name = "Pallimex_2026-12-28_04313900_framerate";
    const std::string log = name + ".log";
    const struct {
        const char* m_name;
        std::string m_prepare;
        std::string m_written;
    } cases[] = {
        {"free name", "", log},
        {"another run's log", "echo other run > '" + log + "'", name + "-2.log"},
        {"a folder", "mkdir '" + log + "'", name + "-2.log"},
        {"a link to a missing file", "ln -s missing '" + log + "'", name + "-2.log"},
        {"the first suffix taken too", "echo other run > '" + log + "' && echo third run > '" + name + "-2.log'",
         name + "-3.log"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        ASSERT_EQ(0, std::system(("cd " + qorTest::shellQuoted(m_folder) + " && rm -rf ./* && true " +
                                  (each.m_prepare.empty() ? "" : "&& " + each.m_prepare)).c_str()));
        const std::vector<std::string> before = qorTest::listFolder(m_folder);
        pallimex::FrameRateLog frameRateLog;
        std::string standardError;
        const std::string output = logAndErrorOf(
            [&] {
                ASSERT_TRUE(frameRateLog.open(path(log).c_str()));
                frameRateLog.writeLine(FIRST_LINE);
                frameRateLog.writeLine(SECOND_LINE);
                frameRateLog.close();
            },
            standardError);
        EXPECT_EQ("Frame-rate log: " + path(each.m_written) + "\n", output);
        EXPECT_EQ("", standardError);
        EXPECT_FALSE(frameRateLog.isOpen());
        EXPECT_STREQ(path(each.m_written).c_str(), frameRateLog.getPath().m_data);
        EXPECT_EQ(std::string(FIRST_LINE) + SECOND_LINE, appTest::readText(path(each.m_written)));
        // What held a name is untouched.
        if (!each.m_prepare.empty()) {
            std::vector<std::string> after = qorTest::listFolder(m_folder);
            after.erase(std::find(after.begin(), after.end(), each.m_written));
            EXPECT_EQ(before, after);
            if (std::string(each.m_name) == "another run's log") {
                EXPECT_EQ("other run\n", appTest::readText(path(log)));
            }
        }
    }
}

// A relative name is taken below the working directory and named in full at the close.
TEST_F(FrameRateLog, ARelativeNameIsNamedInFull)
{
    char* here = getcwd(nullptr, 0);
    ASSERT_EQ(0, chdir(m_folder.c_str()));
    pallimex::FrameRateLog frameRateLog;
    const std::string output = objectTest::logOf([&] {
        EXPECT_TRUE(frameRateLog.open("run_framerate.log"));
        frameRateLog.close();
    });
    EXPECT_EQ(0, chdir(here));
    free(here);
    EXPECT_EQ("Frame-rate log: " + path("run_framerate.log") + "\n", output);
}

// A run that ends on a fatal path closes nothing: its log, every line written, is named as it goes.
TEST_F(FrameRateLog, ALogLeftOpenIsNamedAsItGoes)
{
    const std::string output = objectTest::logOf([&] {
        pallimex::FrameRateLog frameRateLog;
        ASSERT_TRUE(frameRateLog.open(path("run_framerate.log").c_str()));
        frameRateLog.writeLine(FIRST_LINE);
    });
    EXPECT_EQ("Frame-rate log: " + path("run_framerate.log") + "\n", output);
    EXPECT_EQ(FIRST_LINE, appTest::readText(path("run_framerate.log")));
}

// A log that cannot be made is left out with the WARNING and the reason of the open that failed,
// on the console too; nothing is named at the close, and nothing is left behind.
TEST_F(FrameRateLog, ALogThatCannotBeMadeSaysWhy)
{
    std::string taken;
    for (unsigned int attempt = 2; attempt <= QOR_LOG_FILE_NAME_TRIES; ++attempt)
        taken += " 'full/run_framerate-" + std::to_string(attempt) + ".log'";
    const struct {
        const char* m_name;
        std::string m_prepare;
        std::string m_path;
        const char* m_reason;
        bool m_needsNonRoot;
    } cases[] = {
        {"a file in the folder's place", "touch log", "log/run_framerate.log", "Not a directory", false},
        {"a missing folder", "", "missing/run_framerate.log", "No such file or directory", false},
        {"a read-only folder", "mkdir readonly && chmod a-w readonly", "readonly/run_framerate.log",
         "Permission denied", true},
        {"a name too long", "", std::string(300, 'x') + "_framerate.log", "File name too long", false},
        {"every name taken", "mkdir full && touch full/run_framerate.log" + taken, "full/run_framerate.log",
         "File exists", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        if (each.m_needsNonRoot && geteuid() == 0) {
            std::printf("[  SKIPPED ] %s: root writes in a read-only folder\n", each.m_name);
            continue;
        }
        if (!each.m_prepare.empty()) {
            ASSERT_EQ(0, std::system(("cd " + qorTest::shellQuoted(m_folder) + " && " + each.m_prepare).c_str()));
        }
        const std::vector<std::string> before = qorTest::listFolder(m_folder);
        pallimex::FrameRateLog frameRateLog;
        std::string standardError;
        const std::string logged = logAndErrorOf(
            [&] {
                EXPECT_FALSE(frameRateLog.open(path(each.m_path).c_str()));
                frameRateLog.writeLine(FIRST_LINE);
                frameRateLog.close();
            },
            standardError);
        const std::string message = "Unable to open log file:" + path(each.m_path) + " for writing: " + each.m_reason + "\n";
        EXPECT_EQ(std::string(pallimex::MAIN_SIGNATURE) + ": " + message, logged);
        EXPECT_EQ("WARNING: " + message, standardError);
        EXPECT_FALSE(frameRateLog.isOpen());
        EXPECT_EQ(before, qorTest::listFolder(m_folder));
    }
}

TEST_F(FrameRateLog, AFullDiskIsReportedOnceAndItsLostLinesCounted)
{
    // A full device of the test's own: no test writes to a device of the machine.
    const std::string full = path("full");
    if (!qorTest::makeFullDevice(full)) GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
    pallimex::FrameRateLog log;
    std::string standardError;
    const std::string logged = logAndErrorOf(
        [&] {
            ASSERT_TRUE(log.open(open(full.c_str(), O_WRONLY | O_CLOEXEC), full.c_str()));
            for (int line = 0; line < 3; ++line) log.writeLine(FIRST_LINE);
            log.close();
        },
        standardError);
    EXPECT_EQ(3u, log.getLostLines());
    EXPECT_EQ("bool_t iterateMainLoop(): Unable to write log file:" + full + ": No space left on device\n"
              "int main(int, char**): Frame-rate report lines not written to log file:" + full + ": 3\n"
              "Frame-rate log: " + full + "\n",
              logged);
    EXPECT_EQ("WARNING: Unable to write log file:" + full + ": No space left on device\n"
              "WARNING: Frame-rate report lines not written to log file:" + full + ": 3\n",
              standardError);
}

} // namespace
