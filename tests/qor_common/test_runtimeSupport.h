// Helpers shared by the runtime tests: temporary folders and a log that can be read back.
#ifndef TEST_RUNTIME_SUPPORT_H
#define TEST_RUNTIME_SUPPORT_H

#include "qor_applicationData.h"
#include "qor_list.h"
#include "qor_string.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace runtime_test {

inline std::string makeTemporaryFolder()
{
    char pattern[] = "/tmp/qor_runtime_XXXXXX";
    const char* folder = mkdtemp(pattern);
    EXPECT_NE(folder, nullptr);
    return folder != nullptr ? folder : "";
}

inline void removeTree(const std::string& folder)
{
    // Unreadable folders of a test would stop rm: open them up first.
    const std::string quoted = qorTest::shellQuoted(folder);
    std::string command = "chmod -R u+rwx " + quoted + " 2>/dev/null; rm -rf " + quoted;
    EXPECT_EQ(std::system(command.c_str()), 0);
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::string realPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    std::string result = resolved != nullptr ? resolved : "";
    free(resolved);
    return result;
}

inline std::vector<std::string> toVector(qor::List<qor::String>& list)
{
    std::vector<std::string> items;
    for (qor::String& item : list)
        items.push_back(item.m_data);
    return items;
}

// Makes a fresh application data current whose log goes to a file in a temporary folder, so that
// the full log line, with its function signature, can be checked.
class LoggedRun {
public:
    // The folder's mode can open it to a test that switches users.
    explicit LoggedRun(mode_t folderMode = 0700)
    {
        m_folder = makeTemporaryFolder();
        EXPECT_EQ(chmod(m_folder.c_str(), folderMode), 0);
        EXPECT_EQ(mkdir((m_folder + "/log").c_str(), 0755), 0);
        EXPECT_EQ(chmod((m_folder + "/log").c_str(), folderMode | 0700), 0);
        m_data = new qor::ApplicationData();
        m_data->m_applicationDirectory = (m_folder + "/").c_str();
        qor_setApplicationData(m_data);
    }
    ~LoggedRun()
    {
        qor_setApplicationData(nullptr);
        removeTree(m_folder);
    }

    std::string logText()
    {
        qor::String path;
        m_data->getLogFilePath(path);
        if (path.getLength() == 0)
            return "";
        std::string fullPath = path.m_data[0] == '/' ? std::string(path.m_data) : m_folder + "/" + path.m_data;
        return readFile(fullPath + ".log");
    }

    // The log holds a WARNING line with this function signature and message.
    bool hasWarning(const std::string& function, const std::string& message)
    {
        std::string text = logText();
        return text.find("WARNING ") != std::string::npos &&
               text.find(" unknown " + function + ": " + message + "\n") != std::string::npos;
    }

private:
    std::string m_folder;
    qor::ApplicationData* m_data;
};

} // namespace runtime_test

#endif
