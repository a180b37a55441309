// Shared pieces of the application's tests: the core's test registry with the events record
// registered, and the committed test files.
#ifndef PALLIMEX_APP_TEST_SUPPORT_H
#define PALLIMEX_APP_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_applicationData.h"
#include "qor_pallimexData.h"
#include "qor_test_ctestVariables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace appTest {

// The core's test registry (core started, log on standard output), with the record registered.
class StartedCore : public objectTest::StartedCore {
protected:
    void SetUp() override
    {
        objectTest::StartedCore::SetUp();
        if (HasFatalFailure()) return;
        qor_addObjectAllocator<qor::PallimexData>();
    }
};

} // namespace appTest

namespace qor {
bool_t pictureInitialize(ApplicationData* appData);
bool_t graphicsInitialize(ApplicationData* appData);
bool_t guiInitialize(ApplicationData* appData);
} // namespace qor

namespace appTest {

// The modules the application's resources and page elements use, without a display or a device:
// the picture module for image files and the gui module with those it builds on.
class StartedFramework : public StartedCore {
protected:
    void SetUp() override
    {
        StartedCore::SetUp();
        if (HasFatalFailure()) return;
        m_data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_GUI] = &qor::guiInitialize;
        // The system module starts without a display, with its WARNING.
        objectTest::logOf([&] {
            ASSERT_TRUE(m_data->pictureInitialize());
            ASSERT_TRUE(m_data->guiInitialize());
        });
    }
    // The modules' deinitialisers free what their starts opened (the font library among them).
    void TearDown() override
    {
        m_data->deinitialize();
        StartedCore::TearDown();
    }
};

using qorTest::testDataPath;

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

// The relative luminance of an sRGB colour, channels from 0 to 1.
inline double relativeLuminance(double red, double green, double blue)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The contrast ratio of two luminances, from 1 (none) to 21 (black on white).
inline double contrastRatio(double first, double second)
{
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The build folder the tests' environment names, ending in "/"; empty, with the failure naming the
// variable, when none is named.
inline std::string applicationDirectory()
{
    const char* directory = qorTest::ctestVariable("PALLIMEX_APPLICATION_DIRECTORY");
    return directory != nullptr ? std::string(directory) + "/" : std::string();
}

// Runs call and expects it to log no WARNING or ERROR; a failure shows the first three lines,
// "written <during>".
template <typename Call>
void expectQuiet(const std::string& during, Call call)
{
    testing::internal::CaptureStdout();
    call();
    const std::string lines = objectTest::loggedLines(testing::internal::GetCapturedStdout(), true);
    std::string written;
    size_t count = 0;
    for (size_t start = 0, end; start < lines.size(); start = end + 1) {
        end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(start, end - start);
        if (line.rfind("WARNING ", 0) != 0 && line.rfind("ERROR ", 0) != 0) continue;
        if (++count <= 3) written += line + "\n";
    }
    EXPECT_EQ(0u, count) << "written " << during << ", the first of them:\n" << written;
}

} // namespace appTest

#endif
