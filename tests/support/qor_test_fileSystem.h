// For the tests of writes that the file system refuses: the names in a folder, a call run under a
// file size limit, which refuses writes past it as a full disk would, without special rights, and a
// full device of the test's own.
#ifndef QOR_TEST_FILE_SYSTEM_H
#define QOR_TEST_FILE_SYSTEM_H

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
// Makes at the path a device node of the test's own that refuses every write as a full disk does (the
// numbers of the system's full device), so that no test writes to a device of the machine. False
// where it cannot be made or opened (no right to make devices, a file system mounted without them).
inline bool makeFullDevice(const std::string& path)
{
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return false;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor >= 0) close(descriptor);
    return descriptor >= 0;
}
} // namespace qorTest

#endif
