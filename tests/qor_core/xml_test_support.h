// A current registry with the core module started (its function table creates the XML parser and
// writer), with log lines in the log-file form on standard output (that form carries the function
// signature).
#ifndef QOR_TEST_XML_TEST_SUPPORT_H
#define QOR_TEST_XML_TEST_SUPPORT_H

#include "qor_coreMain.h"
#include "qor_xml.h"

#include <gtest/gtest.h>

#include <string>

namespace xmlTest {

class XmlRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        ASSERT_TRUE(qor::coreInitialize(m_data));
    }
    void TearDown() override
    {
        // Releasing the current registry deletes it; standard output must stay open.
        m_data->m_logFile = nullptr;
        m_data->m_logFileOpened = 0;
        qor_setApplicationData(nullptr);
    }

    qor::ApplicationData* m_data;
};

inline std::string textOf(const qor::WrappedString& view)
{
    return view.m_data != nullptr ? std::string(view.m_data, view.m_length) : std::string();
}

inline std::string outputOf(const qor::XmlSerializer& serializer)
{
    const char* data = static_cast<const char*>(serializer.getOutputData());
    return data != nullptr ? std::string(data, serializer.getOutputSize()) : std::string();
}

} // namespace xmlTest

#endif
