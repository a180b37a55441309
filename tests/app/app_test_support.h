// Shared pieces of the application's tests: a registry with the core module started and the
// events record registered, for one test at a time.
#ifndef PALLIMEX_APP_TEST_SUPPORT_H
#define PALLIMEX_APP_TEST_SUPPORT_H

#include "qor_applicationData.h"
#include "qor_coreMain.h"
#include "qor_pallimexData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace appTest {

// A fresh registry per test with the log on standard output, taken down afterwards.
class StartedCore : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        m_data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
        ASSERT_TRUE(m_data->coreInitialize());
        qor_addObjectAllocator<qor::PallimexData>();
    }
    void TearDown() override
    {
        m_data->deinitialize();
        // Replacing the current registry deletes it.
        qor_setApplicationData(nullptr);
    }

    qor::ApplicationData* m_data = nullptr;
};

// A committed file below tests/data: QOR_TEST_DATA under CTest, else beside this source.
inline std::string testDataPath(const std::string& name)
{
    const char* folder = std::getenv("QOR_TEST_DATA");
    const std::string source = __FILE__;
    const std::string base = folder != nullptr ? folder : source.substr(0, source.rfind('/')) + "/../data";
    return base + "/" + name;
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline qor::Array<unsigned char> toArray(const std::string& text)
{
    qor::Array<unsigned char> data;
    for (char c : text) data.pushBack(static_cast<unsigned char>(c));
    return data;
}

inline std::string toText(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

} // namespace appTest

#endif
