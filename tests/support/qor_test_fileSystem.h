// For the tests of writes that the file system refuses: the names in a folder, a call run under a
// file size limit, which refuses writes past it as a full disk would, without special rights, and a
// full device of the test's own.
#ifndef QOR_TEST_FILE_SYSTEM_H
#define QOR_TEST_FILE_SYSTEM_H

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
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

// Makes at the path a node that is no regular file, of the kind "fifo", "socket" or "device" (the
// test's own full device). False where it cannot be made (a device needs the right to make one).
inline bool makeIrregularNode(const std::string& path, const std::string& kind)
{
    if (kind == "fifo") return mkfifo(path.c_str(), 0644) == 0;
    if (kind == "device") return makeFullDevice(path);
    sockaddr_un address{};
    if (kind != "socket" || path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0) return false;
    // The node stays once the socket is closed.
    const bool bound = bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(server);
    return bound;
}

// Runs the call, which must not wait on the FIFO at the path. A call still running after a grace of
// half a minute gets a writer that opens the FIFO, which lets a reader waiting in its open go on, so
// that a call that waits fails its test instead of holding the suite. True when it returned alone.
inline bool returnsWithoutAWriter(const std::string& fifo, const std::function<void()>& call)
{
    std::atomic<bool> returned(false);
    std::atomic<bool> released(false);
    std::thread watchdog([&] {
        const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!returned && std::chrono::steady_clock::now() < grace) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!returned) {
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                released = true;
                close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    call();
    returned = true;
    watchdog.join();
    return !released;
}
} // namespace qorTest

#endif
