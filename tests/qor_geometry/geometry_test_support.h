// Fixtures of the geometry module's tests: a current registry with common, core and geometry
// started, and log capture in the log-file form that carries the function signatures.
#ifndef QOR_TEST_GEOMETRY_TEST_SUPPORT_H
#define QOR_TEST_GEOMETRY_TEST_SUPPORT_H

#include "qor_applicationData.h"
#include "qor_coreMain.h"
#include "qor_geometryMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace geometryTest {

// "signature: message" of each captured log line, without ids, time stamp and level.
inline std::string loggedLines(const std::string& captured)
{
    std::string lines;
    size_t start = 0;
    while (start < captured.size()) {
        size_t end = captured.find('\n', start);
        if (end == std::string::npos) end = captured.size();
        std::string line = captured.substr(start, end - start);
        size_t source = line.find(" unknown ");
        lines += source == std::string::npos ? line : line.substr(source + 9);
        lines += "\n";
        start = end + 1;
    }
    return lines;
}

inline std::string logOf(const std::function<void()>& call)
{
    testing::internal::CaptureStdout();
    call();
    return loggedLines(testing::internal::GetCapturedStdout());
}

// A fresh registry, current, logging to standard output; no module started.
class CurrentRegistry : public testing::Test {
protected:
    void SetUp() override
    {
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
    }
    void TearDown() override { qor_setApplicationData(nullptr); }

    qor::ApplicationData* m_data = nullptr;
};

// A fresh registry with the geometry module (and so common and core) started.
class StartedGeometry : public CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_GEOMETRY] = &qor::geometryInitialize;
        ASSERT_TRUE(m_data->geometryInitialize());
    }
};

} // namespace geometryTest

#endif
