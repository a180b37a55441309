// For the tests of writes that the file system refuses: the names in a folder, and a call run under a
// file size limit, which refuses writes past it as a full disk would, without special rights.
#ifndef QOR_TEST_FILE_SYSTEM_H
#define QOR_TEST_FILE_SYSTEM_H

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace qorTest
{
// The sorted names in the folder, without "." and "..".
inline std::vector<std::string> listFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* directory = opendir(folder.c_str())) {
        while (dirent* entry = readdir(directory))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
        closedir(directory);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the call with no file of the process growing past bytes: such a write fails with EFBIG
// (SIGXFSZ, which would end the process, stays ignored). The limit is lifted again afterwards, so a
// death-test child can still report. Use it in a child process: the ignored signal stays.
inline void withFileSizeLimit(rlim_t bytes, const std::function<void()>& call)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t previous = limit.rlim_cur;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    call();
    limit.rlim_cur = previous;
    setrlimit(RLIMIT_FSIZE, &limit);
}
} // namespace qorTest

#endif
