#include "qor_applicationData.h"
#include "qor_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
        std::string command = "rm -rf " + m_directory;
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
                           "/log/.+\\.log file for writing\\. Use stdout instead\n"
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
