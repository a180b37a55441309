// A current registry whose core function table holds the stream and writer creators, with log
// lines written to standard output in the log-file form (which carries the function signature).
#ifndef QOR_TEST_STREAM_TEST_SUPPORT_H
#define QOR_TEST_STREAM_TEST_SUPPORT_H

#include "qor_fileStream.h"
#include "qor_memoryStream.h"
#include "qor_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
