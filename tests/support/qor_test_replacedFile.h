// What a save must leave of the file it writes, which is what a plain create and write would leave,
// for every writer of whole files (a document save, an image export): one table of cases, run on the
// save under test. Each case has a folder of its own in a scratch folder, which goes afterwards.
#ifndef QOR_TEST_REPLACED_FILE_H
#define QOR_TEST_REPLACED_FILE_H

#include "qor_atomicFileWriter.h"
#include "qor_test_fileSystem.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace qorTest
{
// Saves to the path; true when the save says it succeeded.
using SaveToPath = std::function<bool(const std::string& path)>;

// The folder of one case, with the file operations its cases need.
struct CaseFolder {
    std::string m_path;

    std::string path(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& bytes, mode_t mode) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        chmod(path(name).c_str(), mode);
    }
    std::string read(const std::string& name) const
    {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void makeFolder(const std::string& name, mode_t mode) const
    {
        mkdir(path(name).c_str(), 0700);
        chmod(path(name).c_str(), mode);
    }
    void link(const std::string& name, const std::string& target) const { symlink(target.c_str(), path(name).c_str()); }
    // The link's text; empty when the name is no link.
    std::string linkTarget(const std::string& name) const
    {
        char target[PATH_MAX];
        const ssize_t length = readlink(path(name).c_str(), target, sizeof(target));
        return length > 0 ? std::string(target, size_t(length)) : std::string();
    }
    struct stat status(const std::string& name) const
    {
        struct stat status = {};
        lstat(path(name).c_str(), &status);
        return status;
    }
    mode_t mode(const std::string& name) const { return status(name).st_mode & 07777; }
    // The value of an extended attribute; empty when the file has none of the name.
    std::string attribute(const std::string& name, const char* key) const
    {
        char value[1024];
        const ssize_t size = lgetxattr(path(name).c_str(), key, value, sizeof(value));
        return size > 0 ? std::string(value, size_t(size)) : std::string();
    }
    std::vector<std::string> names(const std::string& name = ".") const { return listFolder(path(name)); }
};

// The user id that the refusals run as when the tests run as root, who may write anywhere.
const uid_t UNPRIVILEGED_USER = 65534;

// The exit status of a child whose save failed: this plus the system's reason (errno).
const int REFUSED_EXIT_STATUS = 16;

// The system's reason of a child's failed save, from its wait status; 0 where it gave none.
inline int reasonOfChild(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) >= REFUSED_EXIT_STATUS ? WEXITSTATUS(status) - REFUSED_EXIT_STATUS
                                                                           : 0;
}

// Runs the save in a child once `prepare` has readied it, and returns the child's wait status: 1
// when it saved, REFUSED_EXIT_STATUS plus the reason when it did not. A child that could not be
// readied exits with 2, which fails the test with `what`. `described`, where given, receives the
// reason the writer gives for a failed save there (describeError), as a save's WARNING ends.
inline int saveInChild(const SaveToPath& save, const std::string& path, const std::function<bool()>& prepare,
                       const char* what, std::string* described = nullptr)
{
    int told[2] = {-1, -1};
    if (described != nullptr) {
        described->clear();
        EXPECT_EQ(0, pipe2(told, O_CLOEXEC)) << std::strerror(errno);
    }
    const pid_t child = fork();
    if (child == 0) {
        if (!prepare()) _exit(2);
        if (save(path)) _exit(1);
        const int reason = errno;
        if (told[1] >= 0) {
            const char* text = qor::AtomicFileWriter::describeError(reason);
            const ssize_t sent = write(told[1], text, std::strlen(text));
            (void)sent;
        }
        _exit(REFUSED_EXIT_STATUS + (reason > 0 && reason < 200 ? reason : 0));
    }
    if (told[1] >= 0) close(told[1]);
    int status = 0;
    waitpid(child, &status, 0);
    if (told[0] >= 0) {
        char buffer[4096];
        for (ssize_t count; (count = read(told[0], buffer, sizeof(buffer))) > 0;)
            described->append(buffer, size_t(count));
        close(told[0]);
    }
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << what;
    return status;
}

// Runs the save as a user without special rights: in a child that gives up root's, when the tests
// run as root. The scratch folder is open to that user for it.
inline bool saveWithoutSpecialRights(const SaveToPath& save, const std::string& path)
{
    if (geteuid() != 0) return save(path);
    const int status = saveInChild(
        save, path,
        [] { return setgroups(0, nullptr) == 0 && setgid(UNPRIVILEGED_USER) == 0 && setuid(UNPRIVILEGED_USER) == 0; },
        "the child could not give up root's rights");
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// The filter that gives every call of any of the system calls the answer; with a flag, only the
// calls whose argument of that index has the flag set.
inline std::vector<sock_filter> filterOfCalls(const std::vector<long>& calls, uint32_t answer, int flagArgument,
                                              uint32_t flag)
{
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    for (long call : calls) {
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        if (flagArgument < 0) {
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
        } else {
            // The low half of the argument, where a flag word lies.
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 3));
            program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                       static_cast<__u32>(offsetof(seccomp_data, args) + 8 * size_t(flagArgument))));
            program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flag, 0, 1));
        }
        program.push_back(BPF_STMT(BPF_RET | BPF_K, answer));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return program;
}

// Makes every later call of any of the system calls get the answer (SECCOMP_RET_TRAP, or
// SECCOMP_RET_ERRNO with an error) instead of running; with a flag, only the calls whose argument of
// that index has the flag set.
inline bool answerCalls(const std::vector<long>& calls, uint32_t answer, int flagArgument = -1, uint32_t flag = 0)
{
    std::vector<sock_filter> program = filterOfCalls(calls, answer, flagArgument, flag);
    const sock_fprog filter = {static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// What a supervisor answers a held call with: an error number to fail it with, or 0 to let it run.
using HeldCallAnswer = std::function<int(const seccomp_data& call)>;

// Readies a child so that its first call of any of the system calls waits until `act` has run, and
// then runs as it would have; later calls run at once. `answer`, where given, sees every held call
// from the first on (after `act`) and may fail it instead (a step the file system refuses). `act`
// runs in a thread of the child's own, started before the filter so that the filter does not reach
// it, which answers the held calls (seccomp's user notification).
inline bool actingAtItsFirstCall(const std::vector<long>& calls, const std::function<void()>& act,
                                 const HeldCallAnswer& answer = HeldCallAnswer())
{
    int handOver[2];
    if (pipe2(handOver, O_CLOEXEC) != 0) return false;
    std::thread([act, answer, from = handOver[0]] {
        int listener = -1;
        struct seccomp_notif_sizes sizes = {};
        if (read(from, &listener, sizeof(listener)) != ssize_t(sizeof(listener)) || listener < 0) return;
        // A supervisor that gives up closes its end, which fails the held calls rather than leave
        // them waiting.
        if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) {
            close(listener);
            return;
        }
        std::vector<char> held(sizes.seccomp_notif);
        std::vector<char> response(sizes.seccomp_notif_resp);
        for (bool first = true;; first = false) {
            std::fill(held.begin(), held.end(), 0);
            if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, held.data()) != 0) {
                if (errno == EINTR || errno == ENOENT) continue;
                close(listener);
                return;
            }
            if (first) act();
            const auto* call = reinterpret_cast<const seccomp_notif*>(held.data());
            const int error = answer ? answer(call->data) : 0;
            std::fill(response.begin(), response.end(), 0);
            auto* sent = reinterpret_cast<seccomp_notif_resp*>(response.data());
            sent->id = call->id;
            if (error != 0)
                sent->error = -error;
            else
                sent->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
            ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, sent);
        }
    }).detach();
    std::vector<sock_filter> program = filterOfCalls(calls, SECCOMP_RET_USER_NOTIF, -1, 0);
    const sock_fprog filter = {static_cast<unsigned short>(program.size()), program.data()};
    const int listener =
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
            ? int(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter))
            : -1;
    const bool handedOver = write(handOver[1], &listener, sizeof(listener)) == ssize_t(sizeof(listener));
    return listener >= 0 && handedOver;
}

// Readies a child to be killed (SIGKILL) at its first call of any of the system calls.
inline bool killedAtItsFirstCall(const std::vector<long>& calls)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    struct sigaction killed = {};
    killed.sa_handler = [](int) { kill(getpid(), SIGKILL); };
    sigaction(SIGSYS, &killed, nullptr);
    return answerCalls(calls, SECCOMP_RET_TRAP);
}

// The save in a child that is killed at its first call of any of the system calls, with the new
// file named from the start where namedFilesOnly. True when it died so.
inline bool saveKilledAtItsFirstCall(const SaveToPath& save, const std::string& path, const std::vector<long>& calls,
                                     bool namedFilesOnly)
{
    const int status = saveInChild(
        save, path,
        [&] {
            if (namedFilesOnly) qor::AtomicFileWriter::setUnnamedFilesAllowed(0);
            return killedAtItsFirstCall(calls);
        },
        "the child could not trap its calls");
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Readies a child with mounts of its own, where the source is mounted over the target (a bind
// mount): what the child does to them leaves the parent's mounts as they are.
inline bool mountedOverInOwnMounts(const std::string& source, const std::string& target)
{
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

// Whether a child can ready itself so (a probe of rights that the parent must not take on itself).
inline bool succeedsInChild(const std::function<bool()>& ready)
{
    const pid_t child = fork();
    if (child == 0) _exit(ready() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets or clears an inode flag of a file or folder (chattr +a, +d); false where the file system or
// the user's rights refuse it.
inline bool setInodeFlag(const std::string& path, int flag, bool set)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    bool changed = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = set ? flags | flag : flags & ~flag;
    changed = changed && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    if (descriptor >= 0) close(descriptor);
    return changed;
}

inline bool hasInodeFlag(const std::string& path, int flag)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    const bool has = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & flag) != 0;
    if (descriptor >= 0) close(descriptor);
    return has;
}

inline bool setAppendOnly(const std::string& folder, bool appendOnly)
{
    return setInodeFlag(folder, FS_APPEND_FL, appendOnly);
}

// Saves to the path `saves` times while another thread, as fast as it can, renames over it a link
// to each of the link targets in turn. Before each save the file `removed` (where one is named) goes,
// so that a link to it names a missing file again; after each, `leftAsItMust` checks what it left.
// True when every save succeeded.
inline bool saveWhileLinksAreSwapped(const SaveToPath& save, const std::string& path,
                                     const std::vector<std::string>& linkTargets, const std::string& removed, int saves,
                                     const std::function<bool()>& leftAsItMust)
{
    std::atomic<bool> stop(false);
    std::thread swapper([&] {
        const std::string staged = path + ".staged";
        // Whole rounds only, so that no staged link is left.
        while (!stop) {
            for (const std::string& target : linkTargets) {
                symlink(target.c_str(), staged.c_str());
                rename(staged.c_str(), path.c_str());
            }
        }
    });
    int failed = 0;
    int leftWrong = 0;
    for (int save_ = 0; save_ < saves; ++save_) {
        if (!removed.empty()) unlink(removed.c_str());
        if (!save(path)) ++failed;
        if (!leftAsItMust()) ++leftWrong;
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(0, failed) << "saves failed while the links were swapped";
    EXPECT_EQ(0, leftWrong) << "saves left a file other than they must while the links were swapped";
    return failed == 0;
}

// Whether the system lets this process open the path with the flags (and closes what it opened).
inline bool opens(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags, 0600);
    if (descriptor >= 0) close(descriptor);
    return descriptor >= 0;
}

// The bytes waiting in a pipe or FIFO open for reading without blocking.
inline std::string readWaiting(int descriptor)
{
    std::string bytes;
    char buffer[4096];
    for (ssize_t count; (count = read(descriptor, buffer, sizeof(buffer))) > 0;) bytes.append(buffer, size_t(count));
    return bytes;
}

// An access ACL as the kernel stores it: the owner and the named user read and write, the owning
// group and others nothing, the mask read and write.
inline std::string sharedWithOneUserAcl(uid_t user)
{
    struct Entry {
        uint16_t m_tag;
        uint16_t m_permissions;
        uint32_t m_id;
    };
    const uint32_t version = 2;
    const uint32_t noId = 0xFFFFFFFFu;
    const Entry entries[] = {{0x01, 6, noId}, {0x02, 6, user}, {0x04, 0, noId}, {0x10, 6, noId}, {0x20, 0, noId}};
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof(version));
    bytes.append(reinterpret_cast<const char*>(entries), sizeof(entries));
    return bytes;
}

// The name of a file or link with the extension the save takes its format from.
inline std::string named(const std::string& stem, const std::string& extension) { return stem + "." + extension; }

// What a case needs of the system beyond a folder of its own; a case names the sum of its needs.
enum CaseNeeds {
    NEEDS_ROOT = 1,
    NEEDS_UNNAMED_FILES = 2,
    NEEDS_USER_ATTRIBUTES = 4,
    NEEDS_ACLS = 8,
    NEEDS_DEVICES = 16,
    NEEDS_BIND_MOUNTS = 32,
    NEEDS_APPEND_ONLY_FOLDERS = 64,
    NEEDS_NO_DUMP_FLAGS = 128,
    NEEDS_HELD_CALLS = 256,
};

// The line that names a case or row that did not run, with its reason, as scripts/run-tests.sh
// collects it from the test log.
inline std::string skippedLine(const std::string& name, const std::string& reason)
{
    return "[  SKIPPED ] " + name + ": " + reason + "\n";
}

// Why a case of the needs cannot run here, found with probes in the folder; empty where it can.
inline std::string whyCaseCannotRun(int needs, const CaseFolder& folder)
{
    const std::string file = folder.path("probe");
    const std::string source = folder.path("probe-source");
    folder.write("probe", "", 0644);
    folder.write("probe-source", "", 0644);
    const std::string shared = sharedWithOneUserAcl(UNPRIVILEGED_USER);
    const struct {
        int m_need;
        std::function<bool()> m_probe;
        const char* m_missing;
    } probes[] = {
        {NEEDS_ROOT, [] { return geteuid() == 0; }, "it needs root's rights"},
        {NEEDS_UNNAMED_FILES, [&] { return opens(folder.m_path, O_TMPFILE | O_WRONLY | O_CLOEXEC); },
         "the file system makes no unnamed files, so a killed save leaves its named one"},
        {NEEDS_USER_ATTRIBUTES, [&] { return setxattr(file.c_str(), "user.probe", "1", 1, 0) == 0; },
         "the file system takes no user attributes"},
        {NEEDS_ACLS,
         [&] { return setxattr(file.c_str(), "system.posix_acl_access", shared.data(), shared.size(), 0) == 0; },
         "the file system takes no ACL"},
        {NEEDS_DEVICES, [&] { return mknod(folder.path("probe-device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "mknod is refused"},
        {NEEDS_BIND_MOUNTS, [&] { return succeedsInChild([&] { return mountedOverInOwnMounts(source, file); }); },
         "a bind mount is not permitted here"},
        {NEEDS_APPEND_ONLY_FOLDERS,
         [&] { return setAppendOnly(folder.m_path, true) && setAppendOnly(folder.m_path, false); },
         "an append-only folder (chattr +a) is refused"},
        {NEEDS_NO_DUMP_FLAGS, [&] { return setInodeFlag(file, FS_NODUMP_FL, true); },
         "the no-dump flag (chattr +d) is refused"},
        {NEEDS_HELD_CALLS,
         [] { return succeedsInChild([] { return actingAtItsFirstCall({SYS_renameat2}, [] {}); }); },
         "a system call cannot be held for a thread to act first (seccomp's user notification)"},
    };
    std::string why;
    for (const auto& each : probes) {
        if ((needs & each.m_need) == 0 || !why.empty()) continue;
        errno = 0;
        if (!each.m_probe())
            why = errno != 0 ? std::string(each.m_missing) + ": " + std::strerror(errno) : each.m_missing;
    }
    for (const char* probe : {"probe", "probe-source", "probe-device"}) unlink(folder.path(probe).c_str());
    return why;
}

// Sets the umask for a scope, and removes a scratch folder at its end, on every path out of it.
struct ScratchScope {
    std::string m_folder;
    mode_t m_umaskBefore;

    ScratchScope(const std::string& folder, mode_t mask) : m_folder(folder), m_umaskBefore(umask(mask)) {}
    ~ScratchScope()
    {
        umask(m_umaskBefore);
        EXPECT_EQ(0, std::system(("rm -rf " + qorTest::shellQuoted(m_folder)).c_str()));
    }
};

// How checkReplacedFiles runs: every case on the save, or only the probes, to tell which cases
// cannot run here.
enum ReplacedFilesRun { RUN_EVERY_CASE, REPORT_CASES_THAT_CANNOT_RUN };

// A case of the table as it comes to run here: why it cannot, empty where it can.
struct CaseRun {
    std::string m_name;
    int m_needs;
    std::string m_whyNot;
};

// The table's cases as they come to run here: how many the table holds, and each one looked at.
struct CasesHere {
    size_t m_inTable;
    std::vector<CaseRun> m_cases;
};

// The lines that name the cases that did not run, each with its reason.
inline std::string listCasesNotRun(const std::vector<CaseRun>& cases)
{
    std::string listing;
    for (const CaseRun& each : cases) {
        if (!each.m_whyNot.empty()) listing += skippedLine(each.m_name, each.m_whyNot);
    }
    return listing;
}

// Runs every case on the save, for files of the extension. The umask is 027 throughout, so that a
// mode a plain create gives and a mode kept from the old file differ. A case that cannot run here is
// listed with its reason (listCasesNotRun); REPORT_CASES_THAT_CANNOT_RUN runs no save. `here`, where
// given, receives every case with why it cannot run.
inline void checkReplacedFiles(const std::string& extension, const SaveToPath& save,
                               ReplacedFilesRun run = RUN_EVERY_CASE, CasesHere* here = nullptr)
{
    char pattern[] = "/tmp/qor_replacedFile_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string scratch = pattern;
    chmod(scratch.c_str(), 0755);
    const ScratchScope scope(scratch, 027);
    const bool root = geteuid() == 0;
    // The user who saves WITHOUT_SPECIAL_RIGHTS.
    const uid_t saver = root ? UNPRIVILEGED_USER : geteuid();

    // The bytes the save writes, from a save to a new file.
    const CaseFolder reference{scratch};
    const std::string doc = named("doc", extension);
    std::string saved = "probe";
    if (run == RUN_EVERY_CASE) {
        ASSERT_TRUE(save(reference.path(doc)));
        saved = reference.read(doc);
        ASSERT_FALSE(saved.empty());
        unlink(reference.path(doc).c_str());
    }
    // What an existing file holds: more than the save writes, so that a write in place that does not
    // truncate leaves a tail.
    const std::string old(saved.size() + 100, 'o');

    const std::string longName = named(std::string(250 - 1 - extension.size(), 'n'), extension);
    const std::string firstTemporary = qor::AtomicFileWriter::getTemporaryFileName(0).m_data;
    const std::string secondTemporary = qor::AtomicFileWriter::getTemporaryFileName(1).m_data;
    const std::string link = named("link", extension);
    const std::string made = named("made", extension);
    using Names = std::vector<std::string>;
    // Who saves: this process, this process with named new files only, a user without special
    // rights, a child killed before its rename or as it gives its new file (named from the start) the
    // old file's attributes, this process while links are swapped over the target, a child where the
    // target has a file mounted over it, a child whose every close fails with EIO, or a child whose
    // first naming call waits until the case has put something else at the name (and, NOT_GIVEN_BACK,
    // whose second exchange of names, the one that gives the name back, fails with EIO).
    enum Saver {
        AS_IS,
        WITH_NAMED_FILES_ONLY,
        WITHOUT_SPECIAL_RIGHTS,
        KILLED_BEFORE_ITS_RENAME,
        KILLED_AS_IT_GIVES_ATTRIBUTES,
        WHILE_LINKS_ARE_SWAPPED,
        WITH_A_FILE_MOUNTED_OVER_IT,
        WITH_CLOSES_FAILING,
        WITH_THE_NAME_TAKEN_BEFORE_ITS_RENAME,
        WITH_THE_NAME_TAKEN_AND_NOT_GIVEN_BACK,
    };
    // Every call that gives a file a name it did not have: the first comes after the open, and
    // before the new file can be the target.
    const std::vector<long> naming = {SYS_link, SYS_linkat, SYS_rename, SYS_renameat, SYS_renameat2};
    // What the save must come to; AS_OPEN_DOES: saved where the system lets this process open the
    // target as the save opens it, else refused.
    enum Outcome { SAVED, REFUSED, KILLED, AS_OPEN_DOES };
    // How a saved file got its bytes: a new file in its place, or written where it is. A file kept
    // by a refused or killed save is the same file too.
    enum Way { REPLACED, IN_PLACE };
    // The system's reason of the last save's failure, and, for a save in a child that tells it, the
    // writer's description of it.
    int reason = 0;
    std::string described;
    // The case of a doc already there with the mode, and the check of a doc of the saved bytes alone
    // in its folder, with the mode.
    const auto existingDoc = [&](mode_t mode) {
        return [&, mode](const CaseFolder& folder) {
            folder.write(doc, old, mode);
            return doc;
        };
    };
    const auto holdsOnlyTheSavedDoc = [&](mode_t mode) {
        return [&, mode](const CaseFolder& folder, Outcome) {
            EXPECT_EQ(saved, folder.read(doc));
            EXPECT_EQ(mode, folder.mode(doc));
            EXPECT_EQ(Names{doc}, folder.names());
        };
    };
    // Files planted at the first two temporary names, and the check that the save left them.
    const auto plantedAtTemporaryNames = [&](const CaseFolder& folder) {
        folder.write(doc, old, 0640);
        folder.write(firstTemporary, "PLANTED", 0666);
        folder.write("victim", "VICTIM", 0666);
        folder.link(secondTemporary, "victim");
        return doc;
    };
    const auto plantedFilesUntouched = [&](const CaseFolder& folder, Outcome) {
        EXPECT_EQ(saved, folder.read(doc));
        EXPECT_EQ("PLANTED", folder.read(firstTemporary));
        EXPECT_EQ("victim", folder.linkTarget(secondTemporary));
        EXPECT_EQ("VICTIM", folder.read("victim"));
        EXPECT_EQ((Names{firstTemporary, secondTemporary, doc, "victim"}), folder.names());
    };
    const auto setAcl = [](const std::string& path, const char* key, uid_t user) {
        const std::string shared = sharedWithOneUserAcl(user);
        return setxattr(path.c_str(), key, shared.data(), shared.size(), 0) == 0;
    };
    // The reading ends of the FIFO and the pipe of their cases; an ACL and a mount's source kept.
    int fifoReader = -1;
    int pipeEnds[2] = {-1, -1};
    std::string acl;
    std::string mountSource;
    // What a case saved WHILE_LINKS_ARE_SWAPPED swaps over the target, the file that goes before each
    // save (none where empty), how many saves, and what must hold after each.
    struct {
        std::vector<std::string> m_targets;
        std::string m_removed;
        int m_saves;
        std::function<bool()> m_leftAsItMust;
    } swaps;
    // What a case saved WITH_THE_NAME_TAKEN_BEFORE_ITS_RENAME does to the name: the existing doc goes,
    // and `put` puts something else there.
    std::function<void()> takeName;
    const auto docTakenBeforeItsRename = [&](const std::function<void(const CaseFolder&)>& put) {
        return [&, put](const CaseFolder& folder) {
            folder.write(doc, old, 0640);
            takeName = [&, put, folder] {
                unlink(folder.path(doc).c_str());
                put(folder);
            };
            return doc;
        };
    };
    // A link to a file "victim" takes the name.
    const auto linkToAVictimTakesTheDoc = docTakenBeforeItsRename([&](const CaseFolder& folder) {
        folder.write("victim", "VICTIM", 0640);
        folder.link(doc, "victim");
    });
    // The check of a link to "victim" that took the doc's name in the folder and could not be given
    // it back: it lies under the child's temporary name, which sorts first, and the reason names it
    // there by the folder's real path.
    const auto linkKeptAsideIn = [&](const CaseFolder& folder) {
        EXPECT_EQ(EEXIST, reason) << std::strerror(reason);
        const Names names = folder.names();
        ASSERT_EQ(3u, names.size()) << testing::PrintToString(names);
        const std::string& aside = names[0];
        EXPECT_EQ((Names{aside, doc, "victim"}), names);
        EXPECT_EQ(".saving", aside.substr(aside.size() - std::strlen(".saving"))) << aside;
        EXPECT_EQ("victim", folder.linkTarget(aside));
        EXPECT_EQ("VICTIM", folder.read("victim"));
        EXPECT_EQ(0640u, folder.mode("victim"));
        EXPECT_TRUE(S_ISREG(folder.status(doc).st_mode));
        EXPECT_EQ(saved, folder.read(doc));
        char real[PATH_MAX];
        ASSERT_NE(nullptr, realpath(folder.m_path.c_str(), real));
        EXPECT_EQ(std::string("File exists: another file took the name while this one was being saved; giving the "
                              "name back failed (") +
                      std::strerror(EIO) + "): that file now lies at " + real + "/" + aside,
                  described);
    };
    const struct {
        std::string m_name;
        // What the case needs of the system (CaseNeeds); a case whose needs are not met is skipped.
        int m_needs;
        // Sets the case up; the save is given the name returned.
        std::function<std::string(const CaseFolder&)> m_prepare;
        Saver m_saver;
        Outcome m_outcome;
        // The file (below the case folder) that gets or keeps the bytes, and how a save gives them;
        // none for a file that did not exist before the save.
        std::string m_file;
        Way m_way;
        // Given the outcome the save came to.
        std::function<void(const CaseFolder&, Outcome)> m_check;
    } table[] = {
        {"a new file gets the mode of a plain create", 0, [&](const CaseFolder&) { return doc; }, AS_IS, SAVED,
         "", REPLACED, holdsOnlyTheSavedDoc(0640)},
        {"a 0600 target stays 0600", 0, existingDoc(0600), AS_IS, SAVED, doc, REPLACED,
         holdsOnlyTheSavedDoc(0600)},
        {"a 0664 target stays 0664", 0, existingDoc(0664), AS_IS, SAVED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) { EXPECT_EQ(0664u, folder.mode(doc)); }},
        {"a file of another user keeps its owner and group", NEEDS_ROOT,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 0640);
             EXPECT_EQ(0, chown(folder.path(doc).c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER));
             return doc;
         },
         AS_IS, SAVED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read(doc));
             EXPECT_EQ(UNPRIVILEGED_USER, folder.status(doc).st_uid);
             EXPECT_EQ(UNPRIVILEGED_USER, folder.status(doc).st_gid);
             EXPECT_EQ(0640u, folder.mode(doc));
         }},
        {"a link stays a link, and the file it names gets the new bytes", 0,
         [&](const CaseFolder& folder) {
             // A relative link, read from its own folder whatever the working folder.
             folder.makeFolder("real", 0755);
             folder.write("real/" + doc, old, 0640);
             folder.link(link, "real/" + doc);
             return link;
         },
         AS_IS, SAVED, "real/" + doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ("real/" + doc, folder.linkTarget(link));
             EXPECT_EQ(saved, folder.read("real/" + doc));
             EXPECT_EQ(0640u, folder.mode("real/" + doc));
             EXPECT_EQ((Names{link, "real"}), folder.names());
             EXPECT_EQ(Names{doc}, folder.names("real"));
         }},
        {"a link to a missing file makes that file", 0,
         [&](const CaseFolder& folder) {
             folder.link(link, folder.path(doc));
             return link;
         },
         AS_IS, SAVED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(folder.path(doc), folder.linkTarget(link));
             EXPECT_EQ(saved, folder.read(doc));
             EXPECT_EQ(0640u, folder.mode(doc));
             EXPECT_EQ((Names{doc, link}), folder.names());
         }},
        {"a link to a pipe of this process gives the pipe the bytes", 0,
         [&](const CaseFolder& folder) {
             EXPECT_EQ(0, pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC));
             folder.link(link, "/proc/self/fd/" + std::to_string(pipeEnds[1]));
             return link;
         },
         AS_IS, SAVED, "", IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, readWaiting(pipeEnds[0]));
             EXPECT_EQ("/proc/self/fd/" + std::to_string(pipeEnds[1]), folder.linkTarget(link));
             EXPECT_EQ(Names{link}, folder.names());
             close(pipeEnds[0]);
             close(pipeEnds[1]);
         }},
        {"a FIFO gives its reader the bytes and stays a FIFO", 0,
         [&](const CaseFolder& folder) {
             EXPECT_EQ(0, mkfifo(folder.path(doc).c_str(), 0640));
             fifoReader = open(folder.path(doc).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             EXPECT_LE(0, fifoReader);
             return doc;
         },
         AS_IS, SAVED, doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, readWaiting(fifoReader));
             EXPECT_TRUE(S_ISFIFO(folder.status(doc).st_mode));
             EXPECT_EQ(Names{doc}, folder.names());
             close(fifoReader);
         }},
        {"a device stays a device with its numbers", NEEDS_ROOT + NEEDS_DEVICES,
         [&](const CaseFolder& folder) {
             // A null device of the case's own; a file system mounted without devices refuses it, as
             // open does.
             EXPECT_EQ(0, mknod(folder.path(doc).c_str(), S_IFCHR | 0666, makedev(1, 3)));
             return doc;
         },
         AS_IS, AS_OPEN_DOES, doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_TRUE(S_ISCHR(folder.status(doc).st_mode));
             EXPECT_EQ(makedev(1, 3), folder.status(doc).st_rdev);
             EXPECT_EQ(0640u, folder.mode(doc));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        {"both names of a file with two links get the new bytes", 0,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 0640);
             EXPECT_EQ(0, ::link(folder.path(doc).c_str(), folder.path("other").c_str()));
             return doc;
         },
         AS_IS, SAVED, doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read(doc));
             EXPECT_EQ(saved, folder.read("other"));
             EXPECT_EQ(2u, folder.status(doc).st_nlink);
             EXPECT_EQ(folder.status(doc).st_ino, folder.status("other").st_ino);
             EXPECT_EQ((Names{doc, "other"}), folder.names());
         }},
        {"another user's world-writable file keeps its owner, and its set-ID bits go as a write drops them",
         NEEDS_ROOT,
         [&](const CaseFolder& folder) {
             // A folder the writer could rename in: the file must still be written where it is.
             chmod(folder.m_path.c_str(), 0777);
             folder.write(doc, old, 06777);
             return doc;
         },
         WITHOUT_SPECIAL_RIGHTS, SAVED, doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read(doc));
             EXPECT_EQ(0u, folder.status(doc).st_uid);
             EXPECT_EQ(0u, folder.status(doc).st_gid);
             EXPECT_EQ(0777u, folder.mode(doc));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        // Where fs.protected_regular is 0 the system opens such a file, and the case reduces to another
        // user's file written in place.
        {"another user's file planted in a sticky world-writable folder is written only as a plain create opens it",
         NEEDS_ROOT,
         [&](const CaseFolder& folder) {
             folder.makeFolder("shared", 01777);
             folder.write("shared/" + doc, old, 0666);
             EXPECT_EQ(0, chown(folder.path("shared/" + doc).c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER));
             return "shared/" + doc;
         },
         AS_IS, AS_OPEN_DOES, "shared/" + doc, REPLACED,
         [&](const CaseFolder& folder, Outcome outcome) {
             EXPECT_EQ(outcome == SAVED ? saved : old, folder.read("shared/" + doc));
             EXPECT_EQ(UNPRIVILEGED_USER, folder.status("shared/" + doc).st_uid);
             EXPECT_EQ(Names{doc}, folder.names("shared"));
         }},
        {"an own set-user-ID file loses the bit as a write drops it", 0,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 04755);
             if (root) {
                 EXPECT_EQ(0, chown(folder.path(doc).c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER));
                 EXPECT_EQ(0, chmod(folder.path(doc).c_str(), 04755));
                 EXPECT_EQ(0, chown(folder.m_path.c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER));
             }
             return doc;
         },
         WITHOUT_SPECIAL_RIGHTS, SAVED, doc, REPLACED, holdsOnlyTheSavedDoc(0755)},
        {"a user extended attribute is kept", NEEDS_USER_ATTRIBUTES,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 0640);
             EXPECT_EQ(0, setxattr(folder.path(doc).c_str(), "user.note", "kept", 4, 0));
             return doc;
         },
         AS_IS, SAVED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome outcome) {
             holdsOnlyTheSavedDoc(0640)(folder, outcome);
             EXPECT_EQ("kept", folder.attribute(doc, "user.note"));
         }},
        {"a file shared through an ACL keeps it, and its owning group gains nothing", NEEDS_ACLS,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 0600);
             EXPECT_TRUE(setAcl(folder.path(doc), "system.posix_acl_access", UNPRIVILEGED_USER));
             acl = folder.attribute(doc, "system.posix_acl_access");
             EXPECT_EQ(0660u, folder.mode(doc));
             return doc;
         },
         AS_IS, SAVED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome outcome) {
             // The mode's group bits are the ACL's mask.
             holdsOnlyTheSavedDoc(0660)(folder, outcome);
             EXPECT_EQ(acl, folder.attribute(doc, "system.posix_acl_access"));
         }},
        {"a file in a folder with a default ACL keeps its own ACL and gains none of the folder's", NEEDS_ACLS,
         [&](const CaseFolder& folder) {
             folder.makeFolder("shared", 0755);
             folder.write("shared/" + doc, old, 0600);
             EXPECT_TRUE(setAcl(folder.path("shared/" + doc), "system.posix_acl_access", UNPRIVILEGED_USER - 1));
             EXPECT_TRUE(setAcl(folder.path("shared"), "system.posix_acl_default", UNPRIVILEGED_USER));
             acl = folder.attribute("shared/" + doc, "system.posix_acl_access");
             return "shared/" + doc;
         },
         AS_IS, SAVED, "shared/" + doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read("shared/" + doc));
             EXPECT_EQ(0660u, folder.mode("shared/" + doc));
             EXPECT_EQ(acl, folder.attribute("shared/" + doc, "system.posix_acl_access"));
             EXPECT_EQ(Names{doc}, folder.names("shared"));
         }},
        // Without an ACL of its own, the new file must lose all it took from the folder's default ACL:
        // the old file's mode alone decides, and the ACL's user reads nothing.
        {"a file without an ACL in a folder with a default ACL gains none of the folder's", NEEDS_ACLS,
         [&](const CaseFolder& folder) {
             folder.makeFolder("shared", 0755);
             folder.write("shared/" + doc, old, 0640);
             EXPECT_TRUE(setAcl(folder.path("shared"), "system.posix_acl_default", UNPRIVILEGED_USER));
             return "shared/" + doc;
         },
         AS_IS, SAVED, "shared/" + doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             const std::string file = "shared/" + doc;
             EXPECT_EQ(saved, folder.read(file));
             EXPECT_EQ(0640u, folder.mode(file));
             EXPECT_EQ("", folder.attribute(file, "system.posix_acl_access"));
             if (root) {
                 EXPECT_FALSE(succeedsInChild([&] {
                     return setgroups(0, nullptr) == 0 && setgid(UNPRIVILEGED_USER) == 0 &&
                            setuid(UNPRIVILEGED_USER) == 0 && opens(folder.path(file), O_RDONLY | O_CLOEXEC);
                 })) << "the default ACL's user reads the saved file";
             }
             EXPECT_EQ(Names{doc}, folder.names("shared"));
         }},
        {"a file with the no-dump flag keeps it", NEEDS_NO_DUMP_FLAGS,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 0640);
             EXPECT_TRUE(setInodeFlag(folder.path(doc), FS_NODUMP_FL, true));
             return doc;
         },
         AS_IS, SAVED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome outcome) {
             holdsOnlyTheSavedDoc(0640)(folder, outcome);
             EXPECT_TRUE(hasInodeFlag(folder.path(doc), FS_NODUMP_FL));
         }},
        {"a close that fails fails the save with its reason, and the old file stays", 0, existingDoc(0640),
         WITH_CLOSES_FAILING, REFUSED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(EIO, reason) << std::strerror(reason);
             EXPECT_EQ(old, folder.read(doc));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        // The unnamed new file has the target's name when its close fails.
        {"a close that fails fails the save of a new file and leaves no file", 0,
         [&](const CaseFolder&) { return doc; }, WITH_CLOSES_FAILING, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(EIO, reason) << std::strerror(reason);
             EXPECT_EQ(Names{}, folder.names());
         }},
        // What something else puts at the name while a replace waits is left to it: the exchange of
        // names puts the new file there only for as long as it takes to see that what came out is not
        // the replaced file.
        {"a FIFO put at the name while the file is replaced is left to it, and the save fails", NEEDS_HELD_CALLS,
         docTakenBeforeItsRename([&](const CaseFolder& folder) { mkfifo(folder.path(doc).c_str(), 0640); }),
         WITH_THE_NAME_TAKEN_BEFORE_ITS_RENAME, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(EEXIST, reason) << std::strerror(reason);
             EXPECT_TRUE(S_ISFIFO(folder.status(doc).st_mode));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        {"a link put at the name while the file is replaced is left to it, and so is the file it names",
         NEEDS_HELD_CALLS,
         linkToAVictimTakesTheDoc,
         WITH_THE_NAME_TAKEN_BEFORE_ITS_RENAME, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(EEXIST, reason) << std::strerror(reason);
             EXPECT_EQ("victim", folder.linkTarget(doc));
             EXPECT_EQ("VICTIM", folder.read("victim"));
             EXPECT_EQ((Names{doc, "victim"}), folder.names());
         }},
        {"another user's file put at the name while the file is replaced is left to it", NEEDS_ROOT + NEEDS_HELD_CALLS,
         docTakenBeforeItsRename([&](const CaseFolder& folder) {
             folder.write(doc, "THEIRS", 0644);
             chown(folder.path(doc).c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER);
         }),
         WITH_THE_NAME_TAKEN_BEFORE_ITS_RENAME, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(EEXIST, reason) << std::strerror(reason);
             EXPECT_EQ("THEIRS", folder.read(doc));
             EXPECT_EQ(UNPRIVILEGED_USER, folder.status(doc).st_uid);
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        // What came out of the name, when it cannot be given the name back, is left where the exchange
        // put it: nothing is removed, and the reason says where it lies rather than send the user to
        // the name, which holds the new file.
        {"a link put at the name that cannot be given the name back stays where it lies, and the reason names it",
         NEEDS_HELD_CALLS,
         linkToAVictimTakesTheDoc,
         WITH_THE_NAME_TAKEN_AND_NOT_GIVEN_BACK, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) { linkKeptAsideIn(folder); }},
        // The reason follows the folder to where it moved while the save waited, by the kernel's path
        // of the folder the writer holds, not by the path that the folder was found by.
        {"a link put at the name that cannot be given the name back is named where its folder has moved since",
         NEEDS_HELD_CALLS,
         [&](const CaseFolder& folder) {
             folder.makeFolder("before", 0755);
             linkToAVictimTakesTheDoc(CaseFolder{folder.path("before")});
             const std::function<void()> takeInPlace = takeName;
             takeName = [folder, takeInPlace] {
                 takeInPlace();
                 rename(folder.path("before").c_str(), folder.path("after").c_str());
             };
             return "before/" + doc;
         },
         WITH_THE_NAME_TAKEN_AND_NOT_GIVEN_BACK, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(Names{"after"}, folder.names());
             linkKeptAsideIn(CaseFolder{folder.path("after")});
         }},
        {"a new file in a folder with a default ACL is open to nobody else before it has the old file's ACL",
         NEEDS_ACLS,
         [&](const CaseFolder& folder) {
             // Readable by its group: the default ACL's user would read through the mask.
             folder.write(doc, old, 0640);
             EXPECT_TRUE(setAcl(folder.m_path, "system.posix_acl_default", UNPRIVILEGED_USER));
             return doc;
         },
         KILLED_AS_IT_GIVES_ATTRIBUTES, KILLED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(old, folder.read(doc));
             // The named new file, as the kill left it: no access for anyone but its owner.
             const Names names = folder.names();
             ASSERT_EQ(2u, names.size());
             const std::string& temporary = names[0] == doc ? names[1] : names[0];
             EXPECT_EQ(0u, folder.mode(temporary) & 077) << temporary;
             unlink(folder.path(temporary).c_str());
         }},
        // Where fs.protected_symlinks is 0 the system follows such a link, and the case reduces to a link
        // to a file of the saver's own.
        {"a link planted in a sticky world-writable folder is followed only as the system follows it", NEEDS_ROOT,
         [&](const CaseFolder& folder) {
             folder.makeFolder("private", 0700);
             folder.write("private/" + doc, old, 0600);
             folder.makeFolder("shared", 01777);
             folder.link("shared/" + link, folder.path("private/" + doc));
             EXPECT_EQ(0, lchown(folder.path("shared/" + link).c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER));
             return "shared/" + link;
         },
         AS_IS, AS_OPEN_DOES, "private/" + doc, REPLACED,
         [&](const CaseFolder& folder, Outcome outcome) {
             EXPECT_EQ(outcome == SAVED ? saved : old, folder.read("private/" + doc));
             EXPECT_EQ(0600u, folder.mode("private/" + doc));
             EXPECT_EQ(Names{doc}, folder.names("private"));
             EXPECT_EQ(Names{link}, folder.names("shared"));
         }},
        {"links swapped over the target while it is saved leave the linked file as it was", NEEDS_USER_ATTRIBUTES,
         [&](const CaseFolder& folder) {
             // The linked file: 0600, with an attribute and a second name, in a 0700 folder.
             folder.makeFolder("private", 0700);
             folder.write("private/" + doc, old, 0600);
             EXPECT_EQ(0, ::link(folder.path("private/" + doc).c_str(), folder.path("private/other").c_str()));
             EXPECT_EQ(0, setxattr(folder.path("private/" + doc).c_str(), "user.note", "kept", 4, 0));
             folder.link(link, folder.path("private/" + doc));
             // A file made through the link to the missing one, after every save: a plain create's,
             // with nothing of the private file.
             const auto madeIsPlain = [&, folder] {
                 struct stat status;
                 return lstat(folder.path(made).c_str(), &status) != 0 ||
                        ((status.st_mode & 07777) == 0640 && folder.attribute(made, "user.note").empty());
             };
             swaps = {{folder.path(made), folder.path("private/" + doc)}, folder.path(made), 300, madeIsPlain};
             return link;
         },
         WHILE_LINKS_ARE_SWAPPED, SAVED, "private/" + doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             const std::string linked = "private/" + doc;
             EXPECT_EQ(0600u, folder.mode(linked));
             EXPECT_EQ(geteuid(), folder.status(linked).st_uid);
             EXPECT_EQ(2u, folder.status(linked).st_nlink);
             EXPECT_EQ(folder.status(linked).st_ino, folder.status("private/other").st_ino);
             EXPECT_EQ("kept", folder.attribute(linked, "user.note"));
             EXPECT_TRUE(folder.read(linked) == saved || folder.read(linked) == old);
             EXPECT_EQ((Names{doc, "other"}), folder.names("private"));
             // The file a link to a missing file made, where the last save went through that link.
             Names names = folder.names();
             if (names.size() == 3u) {
                 EXPECT_EQ(saved, folder.read(made));
                 EXPECT_EQ(0640u, folder.mode(made));
                 EXPECT_EQ(1u, folder.status(made).st_nlink);
             }
             EXPECT_TRUE(names == (Names{link, "private"}) || names == (Names{link, made, "private"}))
                 << testing::PrintToString(names);
         }},
        // A FIFO and a file with two names are both written in place, but only the file is truncated:
        // a save that decided on what an earlier look saw, or that opened the path again, writes
        // the one as the other (a failed truncate, an old tail).
        {"a link swapped between a FIFO and a file with two names during 1,000 saves: each gets whole bytes", 0,
         [&](const CaseFolder& folder) {
             folder.makeFolder("private", 0700);
             folder.write("private/" + doc, old, 0640);
             EXPECT_EQ(0, ::link(folder.path("private/" + doc).c_str(), folder.path("private/other").c_str()));
             EXPECT_EQ(0, mkfifo(folder.path("fifo").c_str(), 0640));
             fifoReader = open(folder.path("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             EXPECT_LE(0, fifoReader);
             folder.link(link, folder.path("private/" + doc));
             // A save that reached the FIFO left the file as it was; one that did not wrote the file.
             const auto wholeBytes = [&, folder] {
                 const std::string piped = readWaiting(fifoReader);
                 const std::string file = folder.read("private/" + doc);
                 return piped == saved ? file == old || file == saved : piped.empty() && file == saved;
             };
             swaps = {{folder.path("fifo"), folder.path("private/" + doc)}, "", 1000, wholeBytes};
             return link;
         },
         WHILE_LINKS_ARE_SWAPPED, SAVED, "private/" + doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             const std::string file = "private/" + doc;
             EXPECT_TRUE(folder.read(file) == saved || folder.read(file) == old);
             EXPECT_EQ(2u, folder.status(file).st_nlink);
             EXPECT_EQ(folder.status(file).st_ino, folder.status("private/other").st_ino);
             EXPECT_TRUE(S_ISFIFO(folder.status("fifo").st_mode));
             EXPECT_EQ((Names{"fifo", link, "private"}), folder.names());
             EXPECT_EQ((Names{doc, "other"}), folder.names("private"));
             close(fifoReader);
         }},
        {"a file mounted over the target gets the bytes, and both files stay", NEEDS_ROOT + NEEDS_BIND_MOUNTS,
         [&](const CaseFolder& folder) {
             folder.makeFolder("source", 0755);
             folder.write("source/" + doc, old, 0640);
             folder.makeFolder("mounted", 0755);
             folder.write("mounted/" + doc, old, 0640);
             mountSource = folder.path("source/" + doc);
             return "mounted/" + doc;
         },
         WITH_A_FILE_MOUNTED_OVER_IT, SAVED, "source/" + doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read("source/" + doc));
             EXPECT_EQ(old, folder.read("mounted/" + doc));
             EXPECT_EQ(Names{doc}, folder.names("source"));
             EXPECT_EQ(Names{doc}, folder.names("mounted"));
         }},
        {"a file in an append-only folder is written in place, and the folder holds nothing else",
         NEEDS_APPEND_ONLY_FOLDERS,
         [&](const CaseFolder& folder) {
             folder.makeFolder("append", 0755);
             folder.write("append/" + doc, old, 0640);
             EXPECT_TRUE(setAppendOnly(folder.path("append"), true));
             return "append/" + doc;
         },
         AS_IS, SAVED, "append/" + doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read("append/" + doc));
             EXPECT_EQ(0640u, folder.mode("append/" + doc));
             EXPECT_EQ(Names{doc}, folder.names("append"));
             EXPECT_TRUE(setAppendOnly(folder.path("append"), false));
         }},
        {"a 250-character name is written", 0,
         [&](const CaseFolder& folder) {
             folder.write(longName, old, 0644);
             return longName;
         },
         AS_IS, SAVED, longName, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read(longName));
             EXPECT_EQ(Names{longName}, folder.names());
         }},
        {"an existing file or link at the temporary name is left untouched", 0, plantedAtTemporaryNames, AS_IS, SAVED,
         doc, REPLACED, plantedFilesUntouched},
        // Where the new file is named from the start, the planted names are the first it tries.
        {"an existing file or link at the temporary name is left untouched by a named new file", 0,
         plantedAtTemporaryNames, WITH_NAMED_FILES_ONLY, SAVED, doc, REPLACED, plantedFilesUntouched},
        {"a save killed before its rename leaves the old file alone", NEEDS_UNNAMED_FILES,
         // Where the file system makes no unnamed files the writer falls back on a named one, which a
         // crash leaves behind.
         [&](const CaseFolder& folder) {
             return existingDoc(0640)(folder);
         },
         KILLED_BEFORE_ITS_RENAME, KILLED, doc, REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(old, folder.read(doc));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        {"a save killed before it names its new file leaves no file", NEEDS_UNNAMED_FILES,
         [&](const CaseFolder&) { return doc; },
         KILLED_BEFORE_ITS_RENAME, KILLED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) { EXPECT_EQ(Names{}, folder.names()); }},
        {"a writable file in a folder that cannot be written is written in place", 0,
         [&](const CaseFolder& folder) {
             // The saver's own file: only the folder keeps it from being replaced.
             folder.makeFolder("locked", 0755);
             folder.write("locked/" + doc, old, 0644);
             if (root) {
                 EXPECT_EQ(0, chown(folder.path("locked/" + doc).c_str(), saver, saver));
             }
             chmod(folder.path("locked").c_str(), 0555);
             return "locked/" + doc;
         },
         WITHOUT_SPECIAL_RIGHTS, SAVED, "locked/" + doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(saved, folder.read("locked/" + doc));
             EXPECT_EQ(0644u, folder.mode("locked/" + doc));
             EXPECT_EQ(saver, folder.status("locked/" + doc).st_uid);
             EXPECT_EQ(Names{doc}, folder.names("locked"));
             chmod(folder.path("locked").c_str(), 0755);
         }},
        {"a new file in a folder that cannot be written is refused", 0,
         [&](const CaseFolder& folder) {
             folder.makeFolder("locked", 0555);
             return "locked/" + doc;
         },
         WITHOUT_SPECIAL_RIGHTS, REFUSED, "", REPLACED,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(Names{}, folder.names("locked"));
             chmod(folder.path("locked").c_str(), 0755);
         }},
        {"a read-only file is refused and kept", 0,
         [&](const CaseFolder& folder) {
             folder.write(doc, old, 0444);
             chmod(folder.m_path.c_str(), 0777);
             return doc;
         },
         WITHOUT_SPECIAL_RIGHTS, REFUSED, doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(old, folder.read(doc));
             EXPECT_EQ(0444u, folder.mode(doc));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
        {"a folder is refused with the system's reason and kept", 0,
         [&](const CaseFolder& folder) {
             folder.makeFolder(doc, 0755);
             folder.write(doc + "/inside", old, 0644);
             return doc;
         },
         AS_IS, REFUSED, doc, IN_PLACE,
         [&](const CaseFolder& folder, Outcome) {
             EXPECT_EQ(EISDIR, reason) << std::strerror(reason);
             EXPECT_EQ(Names{"inside"}, folder.names(doc));
             EXPECT_EQ(old, folder.read(doc + "/inside"));
         }},
    };
    const auto runSave = [&](Saver saver, const CaseFolder& folder, const std::string& target) {
        switch (saver) {
        case AS_IS: {
            errno = 0;
            const bool savedNow = save(target);
            reason = errno;
            return savedNow ? SAVED : REFUSED;
        }
        case WITH_NAMED_FILES_ONLY: {
            qor::AtomicFileWriter::setUnnamedFilesAllowed(0);
            const bool savedNow = save(target);
            qor::AtomicFileWriter::setUnnamedFilesAllowed(1);
            return savedNow ? SAVED : REFUSED;
        }
        case WITHOUT_SPECIAL_RIGHTS: return saveWithoutSpecialRights(save, target) ? SAVED : REFUSED;
        case KILLED_BEFORE_ITS_RENAME: return saveKilledAtItsFirstCall(save, target, naming, false) ? KILLED : REFUSED;
        case KILLED_AS_IT_GIVES_ATTRIBUTES: {
            const std::vector<long> giving = {SYS_fchown, SYS_fchmod, SYS_fsetxattr, SYS_fremovexattr};
            return saveKilledAtItsFirstCall(save, target, giving, true) ? KILLED : REFUSED;
        }
        case WHILE_LINKS_ARE_SWAPPED:
            return saveWhileLinksAreSwapped(save, target, swaps.m_targets, swaps.m_removed, swaps.m_saves,
                                            swaps.m_leftAsItMust)
                       ? SAVED
                       : REFUSED;
        case WITH_A_FILE_MOUNTED_OVER_IT: {
            const int status = saveInChild(save, target, [&] { return mountedOverInOwnMounts(mountSource, target); },
                                           "the child could not mount a file over the target");
            return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? SAVED : REFUSED;
        }
        case WITH_CLOSES_FAILING: {
            const int status = saveInChild(save, target, [] { return answerCalls({SYS_close}, SECCOMP_RET_ERRNO | EIO); },
                                           "the child could not make its closes fail");
            reason = reasonOfChild(status);
            return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? SAVED : REFUSED;
        }
        case WITH_THE_NAME_TAKEN_BEFORE_ITS_RENAME: {
            const int status = saveInChild(save, target, [&] { return actingAtItsFirstCall(naming, takeName); },
                                           "the child could not hold its naming calls");
            reason = reasonOfChild(status);
            return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? SAVED : REFUSED;
        }
        case WITH_THE_NAME_TAKEN_AND_NOT_GIVEN_BACK: {
            const HeldCallAnswer secondExchangeFails = [exchanges = 0](const seccomp_data& call) mutable {
                const bool exchange = call.nr == SYS_renameat2 && (call.args[4] & RENAME_EXCHANGE) != 0;
                return exchange && ++exchanges == 2 ? EIO : 0;
            };
            const int status = saveInChild(
                save, target, [&] { return actingAtItsFirstCall(naming, takeName, secondExchangeFails); },
                "the child could not hold its naming calls", &described);
            reason = reasonOfChild(status);
            return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? SAVED : REFUSED;
        }
        }
        return REFUSED;
    };
    std::vector<CaseRun> runs;
    int index = 0;
    for (const auto& each : table) {
        SCOPED_TRACE(each.m_name);
        const CaseFolder folder{scratch + "/case" + std::to_string(index++)};
        folder.makeFolder("", 0755);
        runs.push_back({each.m_name, each.m_needs, whyCaseCannotRun(each.m_needs, folder)});
        if (!runs.back().m_whyNot.empty() || run == REPORT_CASES_THAT_CANNOT_RUN) continue;
        const std::string name = each.m_prepare(folder);
        const std::string target = folder.path(name);
        // The file that gets or keeps the bytes, as it was before the save.
        const std::string& file = each.m_file;
        const ino_t inode = file.empty() ? 0 : folder.status(file).st_ino;
        const Outcome expected =
            each.m_outcome != AS_OPEN_DOES
                ? each.m_outcome
                : opens(target, O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK) ? SAVED : REFUSED;
        const Outcome outcome = runSave(each.m_saver, folder, target);
        EXPECT_EQ(expected, outcome);
        if (!file.empty()) {
            if (outcome == SAVED && each.m_way == REPLACED)
                EXPECT_NE(inode, folder.status(file).st_ino) << file << " was not replaced";
            else
                EXPECT_EQ(inode, folder.status(file).st_ino) << file << " is not the same file";
        }
        each.m_check(folder, outcome);
    }
    if (run == RUN_EVERY_CASE) std::fputs(listCasesNotRun(runs).c_str(), stdout);
    if (here != nullptr) *here = {std::size(table), runs};
}

// The test of the table's listing: in a child without root's rights (this user, or the unprivileged
// one for root), every case that cannot run there is listed with its reason, those that need root
// among them, one line each; then the cases that cannot run here are the test's skip.
inline void reportReplacedFileCasesThatCannotRun()
{
    EXPECT_EXIT(
        {
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(UNPRIVILEGED_USER) != 0 || setuid(UNPRIVILEGED_USER) != 0))
                std::_Exit(2);
            CasesHere here = {};
            checkReplacedFiles("probe", SaveToPath(), REPORT_CASES_THAT_CANNOT_RUN, &here);
            const std::string listing = listCasesNotRun(here.m_cases);
            std::string failures;
            if (here.m_inTable == 0 || here.m_cases.size() != here.m_inTable)
                failures += "cases were passed over without a word\n";
            size_t notRun = 0;
            for (const CaseRun& each : here.m_cases) {
                if ((each.m_needs & NEEDS_ROOT) != 0 && each.m_whyNot != "it needs root's rights")
                    failures += each.m_name + ": runs without root's rights\n";
                if (each.m_whyNot.empty()) continue;
                ++notRun;
                if (listing.find(skippedLine(each.m_name, each.m_whyNot)) == std::string::npos)
                    failures += each.m_name + ": not listed\n";
            }
            if (size_t(std::count(listing.begin(), listing.end(), '\n')) != notRun)
                failures += "the listing holds other lines:\n" + listing;
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    CasesHere here = {};
    checkReplacedFiles("probe", SaveToPath(), REPORT_CASES_THAT_CANNOT_RUN, &here);
    std::string report;
    size_t notRun = 0;
    for (const CaseRun& each : here.m_cases) {
        if (each.m_whyNot.empty()) continue;
        ++notRun;
        report += "\n  skipped: " + each.m_name + ": " + each.m_whyNot;
    }
    if (notRun != 0) GTEST_SKIP() << notRun << " replaced-file cases cannot run here:" << report;
}
} // namespace qorTest

#endif
