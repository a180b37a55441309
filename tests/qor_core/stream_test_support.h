// A current registry whose core function table holds the stream and writer creators, with log
// lines written to standard output in the log-file form (which carries the function signature).
#ifndef QOR_TEST_STREAM_TEST_SUPPORT_H
#define QOR_TEST_STREAM_TEST_SUPPORT_H

#include "qor_fileStream.h"
#include "qor_memoryStream.h"
#include "qor_writer.h"

#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace streamTest {

class StreamRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        m_data->m_core->m_lock.writeLock();
        qor::coreSetStreamCreators(m_data->m_core);
        qor::coreSetWriterCreators(m_data->m_core);
        m_data->m_core->m_lock.unlock();
    }
    void TearDown() override { qor_setApplicationData(nullptr); }

    qor::ApplicationData* m_data;
};

// The registry with a scratch folder of the test's own, removed with everything in it afterwards.
class StreamFolder : public StreamRegistry {
protected:
    void SetUp() override
    {
        StreamRegistry::SetUp();
        char pattern[] = "/tmp/qor_streamFolder_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_directory = pattern;
    }
    void TearDown() override
    {
        EXPECT_EQ(std::system(("rm -rf " + qorTest::shellQuoted(m_directory)).c_str()), 0);
        StreamRegistry::TearDown();
    }
    std::string path(const std::string& name) const { return m_directory + "/" + name; }
    void writeFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& name) const
    {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string m_directory;
};

inline std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

inline std::string textOf(const qor::String& text) { return std::string(text.m_data, text.m_size - 1); }

// Runs `statement` in a death test with the log lines sent to standard error, where the death
// test matches them.
#define STREAM_EXPECT_ASSERT(statement, pattern) \
    EXPECT_EXIT( \
        { \
            dup2(2, 1); \
            statement; \
        }, \
        testing::ExitedWithCode(1), pattern)

} // namespace streamTest

#endif
