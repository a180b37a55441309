// A process of the test's without /proc, as in some containers and chroots, for root and an ordinary
// user alike. <sys/mount.h> defines BLOCK_SIZE: include this after the framework's headers.
#ifndef QOR_TEST_WITHOUT_PROC_H
#define QOR_TEST_WITHOUT_PROC_H

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace qorTest
{
// Writes the whole text to the file, checking the write and the close.
inline bool writeText(const char* path, const std::string& text)
{
    const int descriptor = open(path, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool written = write(descriptor, text.data(), text.size()) == ssize_t(text.size());
    return close(descriptor) == 0 && written;
}

// Gives this process (a child of the test's) a user namespace and mounts of its own, where the empty
// folder covers /proc, with its user and group ids kept: root and an ordinary user alike may do so,
// and the parent's mounts stay as they are. False where that is not permitted.
inline bool withoutProc(const std::string& emptyFolder)
{
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    // The maps are written through /proc before it is covered.
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeText("/proc/self/setgroups", "deny") &&
           writeText("/proc/self/uid_map", user + " " + user + " 1") &&
           writeText("/proc/self/gid_map", group + " " + group + " 1") &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(emptyFolder.c_str(), "/proc", nullptr, MS_BIND, nullptr) == 0 && access("/proc/self/fd", F_OK) != 0;
}
} // namespace qorTest

#endif
