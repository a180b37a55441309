#include "qor_applicationData.h"
#include "qor_log.h"
#include "qor_process.h"
#include "qor_test_fileSystem.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A fresh application data whose application directory is a temporary folder, optionally with "log/".
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qor_log_XXXXXX";
        m_directory = mkdtemp(pattern);
        m_data = new qor::ApplicationData();
        m_data->m_applicationDirectory = (m_directory + "/").c_str();
        qor_setApplicationData(m_data);
    }
    void TearDown() override {
        qor_setApplicationData(nullptr);
        std::string command = "rm -rf " + qorTest::shellQuoted(m_directory);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void createLogFolder() { ASSERT_EQ(mkdir((m_directory + "/log").c_str(), 0755), 0); }
    std::string logFilePath() {
        qor::String path;
        m_data->getLogFilePath(path);
        return m_directory + "/" + path.m_data + ".log";
    }

    std::string m_directory;
    qor::ApplicationData* m_data = nullptr;
};

const char* const kLinePrefix =
    "(\\d+):(\\d+) \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d\\dZ unknown ";

TEST(LogWithoutApplicationData, PrintsTheShortFormUnfiltered) {
    ASSERT_EQ(qor_getApplicationData(), nullptr);
    EXPECT_EQ(qor_getLogLevel(), qor::LOG_LEVEL_DEBUG);
    qor_setLogLevel(qor::LOG_LEVEL_ERROR);  // no application data: nothing to change
    testing::internal::CaptureStdout();
    qor_printLog("unknown", 0, qor::LOG_LEVEL_TRACE, "TRACE", "void f()", "value %d", 42);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TRACE: value 42\n");
}

TEST_F(LogTest, FirstMessageOpensTheTimeStampedFileEvenWhenFiltered) {
    createLogFolder();
    qor::String path;
    m_data->getLogFilePath(path);
    EXPECT_STREQ(path.m_data, "");
    EXPECT_TRUE(m_data->isLogFileStdout());

    QOR_LOG_TRACE("dropped by the default level");
    m_data->getLogFilePath(path);
    std::string stored = path.m_data;
    EXPECT_TRUE(std::regex_match(stored, std::regex("log/.+_\\d{4}-\\d\\d-\\d\\d_\\d{8}"))) << stored;
    EXPECT_EQ(m_data->m_logFileOpened, 1u);
    EXPECT_TRUE(m_data->isLogFileStdout());  // the log is a file of its own
    EXPECT_EQ(readFile(logFilePath()), "");

    QOR_LOG_WARNING("count %d", 3);
    std::string expected = std::string("WARNING ") + kLinePrefix +
                           "virtual void \\{anonymous\\}::LogTest_FirstMessageOpensTheTimeStampedFileEvenWhenFiltered_Test::"
                           "TestBody\\(\\): count 3\n";
    std::string content = readFile(logFilePath());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(content, match, std::regex(expected))) << content;
    EXPECT_EQ(std::stoi(match[1]), getpid());
    EXPECT_EQ(std::stoi(match[2]), gettid());
}

TEST_F(LogTest, LevelFilterAndEmptyMessage) {
    createLogFolder();
    qor_setLogLevel(static_cast<qor::LogLevelEnum>(0));
    EXPECT_EQ(static_cast<int>(qor_getLogLevel()), 0);
    qor_printLog("unknown", 1, qor::LOG_LEVEL_ERROR, "ERROR", "void g()", "never");
    EXPECT_EQ(readFile(logFilePath()), "");

    qor_setLogLevel(qor::LOG_LEVEL_TRACE);
    qor_printLog("unknown", 0, qor::LOG_LEVEL_TRACE, "TRACE", "void g()", "%s", "");
    std::string content = readFile(logFilePath());
    EXPECT_TRUE(std::regex_match(content, std::regex(std::string("TRACE ") + kLinePrefix + "void g\\(\\): \n")))
        << content;
}

TEST_F(LogTest, ConsoleEchoOnlyWhileTheLogIsAFile) {
    createLogFolder();
    testing::internal::CaptureStdout();
    qor_printLog("unknown", 1, qor::LOG_LEVEL_ERROR, "ERROR", "void h()", "broken %s", "thing");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: broken thing\n");
    EXPECT_TRUE(std::regex_search(readFile(logFilePath()), std::regex("void h\\(\\): broken thing\n$")));
}

TEST_F(LogTest, MissingLogFolderIsMade) {
    testing::internal::CaptureStdout();
    QOR_LOG_WARNING("kept");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(m_data->isLogFileStdout());
    EXPECT_TRUE(std::regex_search(readFile(logFilePath()), std::regex(": kept\n$")));
}

// A file where the folder belongs: the log falls back to standard output, every line once.
TEST_F(LogTest, UnmadeLogFolderFallsBackToStandardOutputOnce) {
    std::ofstream(m_directory + "/log") << "in the way";
    testing::internal::CaptureStdout();
    qor_printLog("unknown", 1, qor::LOG_LEVEL_ERROR, "ERROR", "void h()", "once");
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(m_data->isLogFileStdout());
    std::string expected = "WARNING: Unable to create folder " + m_directory + "/log: Not a directory\n"
                           "ERROR: Cannot open " + m_directory +
                           "/log/.+\\.log file for writing\\. Use stdout instead: Not a directory\n"
                           "ERROR " + kLinePrefix + "void h\\(\\): once\n";
    EXPECT_TRUE(std::regex_match(output, std::regex(expected))) << output;
}

TEST_F(LogTest, AbsoluteLogPathIsTakenAsIs) {
    std::string path = m_directory + "/absolute.log";
    m_data->openLogFile(path.c_str());
    m_data->printStringOnLogFile("abc");
    m_data->printStringOnLogFile("");
    EXPECT_EQ(readFile(path), "abc");
}

// The call run in a child process by a user whom the permission bits bind: root leaves its rights
// there (uid and gid 65534, or else a user namespace of the child's own, where the test's files are
// owned by nobody it knows). What the call writes to standard output goes to output. False, with the
// reason in output, when root's rights cannot be left.
bool runWithoutRootRights(const std::function<void()>& call, std::string& output) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        output = std::strerror(errno);
        return false;
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        const uid_t nobody = 65534;
        const bool left = geteuid() != 0 ||
                          (setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
                           setresuid(nobody, nobody, nobody) == 0) ||
                          unshare(CLONE_NEWUSER) == 0;
        if (!left) {
            std::printf("root's rights cannot be left here: %s", std::strerror(errno));
            std::fflush(stdout);
            _exit(2);
        }
        call();
        std::fflush(stdout);
        _exit(0);
    }
    close(ends[1]);
    output.clear();
    char buffer[512];
    ssize_t count = 0;
    while ((count = read(ends[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(count));
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A log folder this user cannot write in: the fallback's ERROR gives the system's reason.
TEST_F(LogTest, ALogFolderThisUserCannotWriteInIsNamedWithTheReason) {
    createLogFolder();
    ASSERT_EQ(0, chmod(m_directory.c_str(), 0755));
    ASSERT_EQ(0, chmod((m_directory + "/log").c_str(), 0555));
    std::string output;
    const bool ran = runWithoutRootRights([&] { m_data->openLogFile("log/run.log"); }, output);
    chmod((m_directory + "/log").c_str(), 0755);
    if (!ran && output.rfind("root's rights", 0) == 0) GTEST_SKIP() << output;
    ASSERT_TRUE(ran) << output;
    EXPECT_EQ("ERROR: Cannot open " + m_directory + "/log/run.log file for writing. Use stdout instead: Permission "
              "denied\n",
              output);
}

TEST(LogFileNames, TheSuffixGoesBeforeTheExtensionOfTheFileName) {
    const struct {
        const char* m_path;
        const char* m_suffixed;
    } cases[] = {
        {"log/Pallimex_2026-12-28_04313900.log", "log/Pallimex_2026-12-28_04313900-2.log"},
        {"log/run-2_framerate.log", "log/run-2_framerate-2.log"},
        {"log/run", "log/run-2"},
        {"log.d/run", "log.d/run-2"},
        {"log/.hidden", "log/.hidden-2"},
        {"log/a.tar.gz", "log/a.tar-2.gz"},
        {"", "-2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_path);
        EXPECT_STREQ(each.m_suffixed, qor_insertBeforeFileExtension(each.m_path, "-2").m_data);
    }
}

// Two runs whose logs get the same name, in one hundredth of a second: each opening makes a file of
// its own (the second under the next free name, which the stored path then holds), and each file
// holds its own lines only, whole, however the two runs' lines alternate. (Each run has its own
// application data; making one current would delete the other.)
TEST_F(LogTest, TwoOpeningsOfOneNameKeepAFileEach) {
    createLogFolder();
    qor::ApplicationData* first = m_data;
    qor::ApplicationData* second = new qor::ApplicationData();
    second->m_applicationDirectory = first->m_applicationDirectory;
    const char* const name = "log/Pallimex_2026-12-28_04313900";
    for (qor::ApplicationData* run : {first, second}) {
        run->m_logFilePath = name;
        run->openLogFile(qor::String(name) + ".log");
        run->m_logFileOpened = 1;
        // A program the run starts inherits neither log.
        ASSERT_NE(run->m_logFile, stdout);
        EXPECT_EQ(fcntl(fileno(run->m_logFile), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    }
    qor::String path;
    first->getLogFilePath(path);
    EXPECT_STREQ(path.m_data, name);
    second->getLogFilePath(path);
    EXPECT_STREQ(path.m_data, (std::string(name) + "-2").c_str());
    for (int line = 0; line < 3; ++line) {
        first->printStringOnLogFile(("first " + std::to_string(line) + "\n").c_str());
        second->printStringOnLogFile(("second " + std::to_string(line) + "\n").c_str());
    }
    delete second;
    EXPECT_EQ(readFile(m_directory + "/" + name + ".log"), "first 0\nfirst 1\nfirst 2\n");
    EXPECT_EQ(readFile(m_directory + "/" + name + "-2.log"), "second 0\nsecond 1\nsecond 2\n");
}

// A first message whose log name (the process name and the time digest) another run holds already
// opens the next free name, and the stored path holds the suffix, so that the files derived from
// it are the run's own as well. The other run takes the very name the opening is handed, whatever
// the time, just before the opening makes its file.
class TakenNameApplicationData : public qor::ApplicationData {
public:
    void openLogFile(const qor::String& path) override {
        m_handed = path.m_data;
        std::ofstream(std::string(m_applicationDirectory.m_data) + m_handed) << "other run\n";
        qor::ApplicationData::openLogFile(path);
    }
    std::string m_handed;
};

TEST_F(LogTest, AFirstMessageWhoseNameIsTakenOpensTheNextFreeName) {
    createLogFolder();
    TakenNameApplicationData* data = new TakenNameApplicationData();
    data->m_applicationDirectory = m_data->m_applicationDirectory;
    qor_setApplicationData(data);
    m_data = data;
    qor::String processName;
    ASSERT_TRUE(qor_getCurrentProcessName(processName));
    QOR_LOG_WARNING("mine");
    std::smatch handed;
    ASSERT_TRUE(std::regex_match(data->m_handed, handed,
                                 std::regex("(log/" + std::string(processName.m_data) + "_\\d{4}-\\d\\d-\\d\\d_\\d{8})\\.log")))
        << data->m_handed;
    qor::String stored;
    m_data->getLogFilePath(stored);
    EXPECT_EQ(handed[1].str() + "-2", stored.m_data);
    EXPECT_EQ(readFile(m_directory + "/" + data->m_handed), "other run\n");
    EXPECT_TRUE(std::regex_match(readFile(logFilePath()), std::regex(std::string("WARNING ") + kLinePrefix + ".+: mine\n")))
        << readFile(logFilePath());
}

// The names tried end with "-<QOR_LOG_FILE_NAME_TRIES>": the last one is taken when it is the only
// free name, and once it is taken too the log falls back to standard output with its usual ERROR,
// and no name beyond it is made.
TEST_F(LogTest, TheLastNameTriedIsTakenAndPastItTheLogFallsBackToStandardOutput) {
    createLogFolder();
    const std::string base = m_directory + "/log/run";
    const std::string last = base + "-" + std::to_string(QOR_LOG_FILE_NAME_TRIES) + ".log";
    std::ofstream(base + ".log") << "taken";
    for (unsigned int attempt = 2; attempt < QOR_LOG_FILE_NAME_TRIES; ++attempt)
        std::ofstream(base + "-" + std::to_string(attempt) + ".log") << "taken";
    m_data->m_logFilePath = "log/run";
    testing::internal::CaptureStdout();
    m_data->openLogFile("log/run.log");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    qor::String stored;
    m_data->getLogFilePath(stored);
    EXPECT_EQ("log/run-" + std::to_string(QOR_LOG_FILE_NAME_TRIES), stored.m_data);
    m_data->printStringOnLogFile("mine\n");
    EXPECT_EQ(readFile(last), "mine\n");

    // Another run of the same name: every name tried is taken now.
    qor::ApplicationData second;
    testing::internal::CaptureStdout();
    second.openLogFile("log/run.log");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Cannot open " + base + ".log file for writing. Use stdout instead: File exists\n");
    EXPECT_FALSE(second.isLogFileStdout());
    std::ifstream beyond(base + "-" + std::to_string(QOR_LOG_FILE_NAME_TRIES + 1) + ".log");
    EXPECT_FALSE(beyond.good());
}

// SIGPIPE ignored while the object lives: a write to a pipe without a reader fails with EPIPE instead
// of ending the process.
class IgnoredBrokenPipeSignal {
public:
    IgnoredBrokenPipeSignal() {
        struct sigaction ignored = {};
        ignored.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignored, &m_previous);
    }
    ~IgnoredBrokenPipeSignal() { sigaction(SIGPIPE, &m_previous, nullptr); }

private:
    struct sigaction m_previous = {};
};

// A log whose stream refuses its lines, as on a full disk: the first line lost is told on standard
// error with the system's reason and the log's name, and the run goes on. No later line is written,
// even once the stream would take it again (a gap nobody sees), and the end of the run tells how
// many lines were lost; a log that lost none tells nothing. For a log file (under a name with a
// suffix, which its reports give) and for the fallback to standard output alike; the stream refuses
// as a full device of the test's own does (where one can be made) and as a pipe whose reader has
// gone does, for any user.
TEST_F(LogTest, ALogWhoseStreamRefusesItsLinesTellsOfTheLoss) {
    const IgnoredBrokenPipeSignal ignored;
    // No test writes to a device of the machine.
    const std::string full = m_directory + "/full";
    const bool deviceMade = qorTest::makeFullDevice(full);
    const int deviceError = errno;
    int readerGone[2] = {-1, -1};
    ASSERT_EQ(0, pipe2(readerGone, O_CLOEXEC));
    close(readerGone[0]);
    const struct {
        const char* m_name;
        int m_descriptor;
        const char* m_reason;
    } refusals[] = {
        {"a full device", deviceMade ? open(full.c_str(), O_WRONLY | O_CLOEXEC) : -1, "No space left on device"},
        {"a pipe without a reader", readerGone[1], "Broken pipe"},
    };
    const struct {
        const char* m_name;
        bool m_toStandardOutput;
    } cases[] = {
        {"a log file under a suffixed name", false},
        {"standard output", true},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.m_name);
        if (refusal.m_descriptor < 0) {
            std::printf("[  SKIPPED ] %s: no device can be made here: %s\n", refusal.m_name,
                        std::strerror(deviceError));
            continue;
        }
        for (const auto& each : cases) {
            SCOPED_TRACE(each.m_name);
            m_data = each.m_toStandardOutput ? new qor::ApplicationData() : new TakenNameApplicationData();
            m_data->m_applicationDirectory = (m_directory + "/").c_str();
            qor_setApplicationData(m_data);
            ASSERT_EQ(0, std::system(("rm -rf " + qorTest::shellQuoted(m_directory + "/log")).c_str()));
            // A file where the log folder belongs leaves the log on standard output.
            if (each.m_toStandardOutput) {
                std::ofstream(m_directory + "/log") << "in the way";
            } else {
                createLogFolder();
            }

            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            QOR_LOG_WARNING("stored");
            qor_reportLostLogLines();
            const int stream = fileno(m_data->m_logFile);
            const int kept = dup(stream);
            const bool swapped = kept >= 0 && dup2(refusal.m_descriptor, stream) == stream;
            // The refusal leaves the caller's errno as it was.
            errno = EXDEV;
            m_data->printStringOnLogFile("lost 0\n");
            const int errnoAfterTheRefusal = errno;
            for (int line = 1; line < 3; ++line) QOR_LOG_WARNING("lost %d", line);
            if (kept >= 0) {
                dup2(kept, stream);
                close(kept);
            }
            QOR_LOG_WARNING("after the loss");
            qor_reportLostLogLines();
            const std::string standardError = testing::internal::GetCapturedStderr();
            const std::string standardOutput = testing::internal::GetCapturedStdout();
            ASSERT_TRUE(swapped);
            EXPECT_EQ(EXDEV, errnoAfterTheRefusal);

            const std::string name = each.m_toStandardOutput ? each.m_name : logFilePath();
            EXPECT_EQ("WARNING: Unable to write log file:" + name + ": " + refusal.m_reason + "\n"
                      "WARNING: Log lines not written to log file:" + name + ": 4\n",
                      standardError);
            const std::string written = each.m_toStandardOutput ? standardOutput : readFile(logFilePath());
            EXPECT_TRUE(
                std::regex_search(written, std::regex(std::string("(^|\n)WARNING ") + kLinePrefix + ".+: stored\n$")))
                << written;
            if (!each.m_toStandardOutput) {
                EXPECT_EQ("", standardOutput);
                EXPECT_TRUE(std::regex_search(name, std::regex("-2\\.log$"))) << name;
            }
        }
    }
    for (const auto& refusal : refusals)
        if (refusal.m_descriptor >= 0) close(refusal.m_descriptor);
}

TEST(LogDeathTest, FailedAssertionIsLoggedAndEndsWithFailureStatus) {
    // Standard output goes to standard error so that the death test can match the message.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            QOR_ASSERT(1 + 1 == 3);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "ERROR: assert\\(1 \\+ 1 == 3\\)");
}

} // namespace
