#include "qor_atomicFileWriter.h"

#include "qor_array.h"
#include "qor_process.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace qor {

namespace {

// Names tried for a named file beside the target before the folder counts as full of them.
const uint32_t MAX_TEMPORARY_NAMES = 256;

std::atomic<bool> s_unnamedFilesAllowed(true);

// The folder part and the name of a path: "." without a folder, "/" for a file at the root. Only
// "/" separates: the kernel's names are system paths, where a backslash is part of a name
// (String::getDirectoryName would split at it).
void splitPath(const String& path, String& folder, String& name)
{
    const char* slash = std::strrchr(path.m_data, '/');
    if (slash == nullptr) {
        folder = String(".");
        name = path;
        return;
    }
    folder = slash == path.m_data ? String("/") : String(path.m_data, size_t(slash - path.m_data));
    name = String(slash + 1);
}

bool isSameFile(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The open file as a path that the kernel resolves to it (a "magic link").
String getDescriptorPath(int descriptor) { return String::newFormatted("/proc/self/fd/%d", descriptor); }

// The path that the kernel gives for an open file; false where it gives none that names it (no
// /proc, a file no longer in a folder, a name too long).
bool getKernelPathOf(int descriptor, String& path)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink(getDescriptorPath(descriptor).m_data, buffer, sizeof(buffer));
    if (length <= 0 || size_t(length) == sizeof(buffer) || buffer[0] != '/') return false;
    path = String(buffer, size_t(length));
    return true;
}

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

// The file system refuses unnamed files (or the kernel predates them).
bool refusesUnnamedFiles(int errorNumber)
{
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

// The names of an open file's extended attributes, each ending with its NUL; false where they
// cannot be listed. A file system without extended attributes lists none.
bool listAttributes(int descriptor, Array<char>& names)
{
    for (;;) {
        const ssize_t size = flistxattr(descriptor, nullptr, 0);
        if (size < 0) {
            names.resize(0, 0, 0);
            return errno == ENOTSUP;
        }
        if (!names.resize(static_cast<unsigned long>(size) + 1, 0, 0)) return false;
        const ssize_t listed = flistxattr(descriptor, names.getData(), static_cast<size_t>(size));
        if (listed >= 0) {
            names.resize(static_cast<unsigned long>(listed), 0, 0);
            return true;
        }
        // The list grew between the two calls.
        if (errno != ERANGE) return false;
    }
}

// Calls `each` with every name of a list of NUL-ended names until it answers false; false then.
template <typename Each>
bool everyName(const Array<char>& names, Each each)
{
    for (unsigned long at = 0; at < names.getSize(); at += std::strlen(names.getData() + at) + 1) {
        if (!each(names.getData() + at)) return false;
    }
    return true;
}

bool hasName(const Array<char>& names, const char* name)
{
    return !everyName(names, [name](const char* listed) { return std::strcmp(listed, name) != 0; });
}

// Makes the extended attributes of `to` those of `from` (an ACL is one of them).
bool copyAttributes(int from, int to)
{
    Array<char> names;
    Array<char> present;
    if (!listAttributes(from, names) || !listAttributes(to, present)) return false;
    // What the new file took from its folder (a default ACL) and the old file lacks.
    const bool removed = everyName(present, [&](const char* name) {
        return hasName(names, name) || fremovexattr(to, name) == 0;
    });
    Array<char> value;
    return removed && everyName(names, [&](const char* name) {
        ssize_t size = fgetxattr(from, name, nullptr, 0);
        if (size < 0 || !value.resize(static_cast<unsigned long>(size) + 1, 0, 0)) return false;
        size = fgetxattr(from, name, value.getData(), static_cast<size_t>(size));
        return size >= 0 && fsetxattr(to, name, value.getData(), static_cast<size_t>(size), 0) == 0;
    });
}

// The inode flags a user may set (append-only, no-dump, no-atime and the like); 0 where the file
// system has none.
int getInodeFlags(int descriptor)
{
    int flags = 0;
    return ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 ? flags & FS_FL_USER_MODIFIABLE : 0;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const String& path)
    : m_path(path), m_mode(MODE_NONE), m_descriptor(-1), m_folder(-1), m_unnamed(0), m_closed(0), m_failed(0),
      m_moved(0), m_errorNumber(0)
{
    // The file streams read backslashes as slashes; the writer names the same files.
    m_path.setCoherentPathSlashes();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_mode == MODE_IN_PLACE)
        closeDescriptor(m_descriptor);
    else if (!m_moved)
        dropNewFile();
    closeDescriptor(m_folder);
}

void AtomicFileWriter::setUnnamedFilesAllowed(bool_t allowed) { s_unnamedFilesAllowed = allowed != 0; }

bool_t AtomicFileWriter::fail(int32_t errorNumber)
{
    if (!m_failed) m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
    m_failed = 1;
    return 0;
}

bool_t AtomicFileWriter::failClosing(int descriptor)
{
    const int errorNumber = errno;
    ::close(descriptor);
    return fail(errorNumber);
}

String AtomicFileWriter::getTemporaryFileName(uint32_t attempt)
{
    return String::newFormatted(".%d-%u.saving", qor_getCurrentProcessId(), attempt);
}

void AtomicFileWriter::dropNewFile()
{
    // An unnamed file vanishes with its last descriptor.
    closeDescriptor(m_descriptor);
    if (m_temporaryName.getLength() != 0) unlinkat(m_folder, m_temporaryName.m_data, 0);
    m_temporaryName = String();
    m_unnamed = 0;
}

bool_t AtomicFileWriter::createNewFile(mode_t mode)
{
    if (s_unnamedFilesAllowed) {
        m_descriptor = openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (m_descriptor >= 0) {
            m_unnamed = 1;
            return 1;
        }
        if (!refusesUnnamedFiles(errno)) return 0;
    }
    for (uint32_t attempt = 0; attempt < MAX_TEMPORARY_NAMES; ++attempt) {
        const String name = getTemporaryFileName(attempt);
        // O_EXCL: a file or link already at the name is never opened, followed or truncated.
        m_descriptor = openat(m_folder, name.m_data, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (m_descriptor >= 0) {
            m_temporaryName = name;
            return 1;
        }
        if (errno != EEXIST) return 0;
    }
    return 0;
}

bool_t AtomicFileWriter::open()
{
    if (m_mode != MODE_NONE || m_failed) return 0;
    // No name: nothing to create.
    if (m_path.m_size <= 1) return fail(ENOENT);
    // The kernel follows the links, with its own checks, and says what the path names.
    const int target = ::open(m_path.m_data, O_PATH | O_CLOEXEC);
    if (target < 0) return errno == ENOENT ? openNewFile() : fail(errno);
    struct stat status;
    if (fstat(target, &status) != 0) return failClosing(target);
    ::close(target);
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (!S_ISREG(status.st_mode)) {
        // A FIFO, a device or a socket takes the bytes where it is, as a plain write gives them.
        m_descriptor = ::open(m_path.m_data, O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (m_descriptor < 0) return fail(errno);
        m_mode = MODE_IN_PLACE;
        return 1;
    }
    // The kernel's own open decides whether the file may be written (a read-only file, a running
    // program, an immutable file), and the open file is what is written or replaced.
    const int writable = ::open(m_path.m_data, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (writable < 0) return fail(errno);
    return openRegularFile(writable);
}

bool_t AtomicFileWriter::openNewFile()
{
    int link = ::open(m_path.m_data, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat status;
    const bool danglingLink = link >= 0 && fstat(link, &status) == 0 && S_ISLNK(status.st_mode);
    closeDescriptor(link);
    if (danglingLink) {
        // The kernel makes the file the link names, through the link, as a plain create would. Once
        // the kernel has named it, the empty file goes again: the new file is made in its folder
        // and named when complete, so that a crash leaves no file behind.
        const int made = ::open(m_path.m_data, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
        if (made < 0) return fail(errno);
        struct stat madeStatus;
        if (fstat(made, &madeStatus) != 0 || !S_ISREG(madeStatus.st_mode) || !findFolderOfOpenFile(made, madeStatus)) {
            // Nowhere to name a new file (or what the link reached is no new file): written there.
            m_descriptor = made;
            m_mode = MODE_IN_PLACE;
            return 1;
        }
        ::close(made);
        if (unlinkat(m_folder, m_name.m_data, 0) != 0) return fail(errno);
    } else {
        String folder;
        splitPath(m_path, folder, m_name);
        // A name that can only be a folder.
        if (m_name.getLength() == 0 || m_name == "." || m_name == "..") return fail(EISDIR);
        m_folder = ::open(folder.m_data, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0) return fail(errno);
    }
    // The mode of a plain create: 0666 less the umask, or what the folder's default ACL gives.
    if (!createNewFile(0666)) return fail(errno);
    m_mode = MODE_CREATE;
    return 1;
}

bool_t AtomicFileWriter::findFolderOfOpenFile(int descriptor, const struct stat& status)
{
    String path;
    String folder;
    if (!getKernelPathOf(descriptor, path)) return 0;
    splitPath(path, folder, m_name);
    closeDescriptor(m_folder);
    m_folder = ::open(folder.m_data, O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The folder holds the file under that name (and not as a file mounted over it).
    struct stat named;
    struct stat folderStatus;
    if (m_folder >= 0 && m_name.getLength() != 0 && fstat(m_folder, &folderStatus) == 0 &&
        folderStatus.st_dev == status.st_dev &&
        fstatat(m_folder, m_name.m_data, &named, AT_SYMLINK_NOFOLLOW) == 0 && isSameFile(named, status))
        return 1;
    closeDescriptor(m_folder);
    return 0;
}

bool_t AtomicFileWriter::openRegularFile(int writable)
{
    struct stat status;
    if (fstat(writable, &status) != 0) return failClosing(writable);
    const uid_t user = geteuid();
    const bool replaceable = S_ISREG(status.st_mode) && status.st_nlink == 1 &&
                             (user == 0 || status.st_uid == user) && findFolderOfOpenFile(writable, status);
    if (replaceable) {
        // While it is written the new file is never open to more than the old one.
        if (createNewFile(status.st_mode & 0777)) {
            if (copyAttributesOfReplaced(writable, status)) {
                ::close(writable);
                m_mode = MODE_REPLACE;
                return 1;
            }
            dropNewFile();
        } else if (errno != EACCES && errno != EPERM) {
            // No room for the new file beside the old one (a full disk): the old one stays whole.
            return failClosing(writable);
        }
    }
    // Written in place, truncated as a plain create truncates it.
    if (S_ISREG(status.st_mode) && ftruncate(writable, 0) != 0) return failClosing(writable);
    closeDescriptor(m_folder);
    m_descriptor = writable;
    m_mode = MODE_IN_PLACE;
    return 1;
}

bool_t AtomicFileWriter::copyAttributesOfReplaced(int replaced, const struct stat& status)
{
    // The owner first: a change of owner clears the set-ID bits that the mode then gives back. A
    // user who is not root may keep the group when a member of it.
    struct stat created;
    if (fstat(m_descriptor, &created) != 0) return 0;
    if ((created.st_uid != status.st_uid || created.st_gid != status.st_gid) &&
        fchown(m_descriptor, status.st_uid, status.st_gid) != 0)
        return 0;
    const mode_t mode = status.st_mode & 07777;
    if (fchmod(m_descriptor, mode) != 0 || !copyAttributes(replaced, m_descriptor)) return 0;
    if (getInodeFlags(replaced) != getInodeFlags(m_descriptor)) return 0;
    // The mode as an ACL leaves it must be the old one.
    if (fstat(m_descriptor, &created) != 0 || (created.st_mode & 07777) != mode) return 0;
    // Truncated as a plain create truncates the old file: the kernel drops the set-ID bits (and a
    // file capability) as it would for a write by this process.
    return ftruncate(m_descriptor, 0) == 0;
}

bool_t AtomicFileWriter::write(const void* bytes, size_t size)
{
    if (m_failed || m_mode == MODE_NONE || m_closed) return 0;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        errno = 0;
        const ssize_t written = ::write(m_descriptor, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail(errno);
        next += written;
        size -= size_t(written);
    }
    return 1;
}

bool_t AtomicFileWriter::close()
{
    if (m_mode == MODE_NONE) return 0;
    if (!m_closed) {
        m_closed = 1;
        struct stat status;
        const bool regular = fstat(m_descriptor, &status) == 0 && S_ISREG(status.st_mode);
        // The data reach the disk before a rename can make them the target's (a FIFO or a device
        // has nothing to sync).
        if (!m_failed && regular && fsync(m_descriptor) != 0) fail(errno);
        // An unnamed file stays open until it is named; its close is checked then.
        if (m_mode == MODE_IN_PLACE || !m_unnamed) {
            const int descriptor = m_descriptor;
            m_descriptor = -1;
            if (::close(descriptor) != 0) fail(errno);
        }
    }
    return !m_failed;
}

bool_t AtomicFileWriter::nameNewFile(bool_t asTarget)
{
    const String source = getDescriptorPath(m_descriptor);
    for (uint32_t attempt = 0; attempt < MAX_TEMPORARY_NAMES; ++attempt) {
        const String name = asTarget ? m_name : getTemporaryFileName(attempt);
        // Through the kernel's link to the open file; without /proc, by the descriptor itself
        // (which takes a privilege).
        int named = linkat(AT_FDCWD, source.m_data, m_folder, name.m_data, AT_SYMLINK_FOLLOW);
        if (named != 0 && errno == ENOENT) named = linkat(m_descriptor, "", m_folder, name.m_data, AT_EMPTY_PATH);
        if (named == 0) {
            if (!asTarget) m_temporaryName = name;
            return 1;
        }
        if (errno != EEXIST || asTarget) return 0;
    }
    return 0;
}

bool_t AtomicFileWriter::replaceTarget()
{
    if (m_failed || !m_closed || m_moved) return 0;
    if (m_mode == MODE_IN_PLACE) {
        m_moved = 1;
        return 1;
    }
    if (m_unnamed) {
        bool_t named = 0;
        if (m_mode == MODE_CREATE) {
            named = nameNewFile(1);
            // A file has taken the name since open: it is replaced as any other.
            if (!named && errno == EEXIST) named = nameNewFile(0);
        } else {
            named = nameNewFile(0);
        }
        if (!named) return fail(errno);
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        if (::close(descriptor) != 0) {
            const int errorNumber = errno;
            // A new file named as the target is no longer the writer's to drop by its temporary name.
            if (m_temporaryName.getLength() == 0) unlinkat(m_folder, m_name.m_data, 0);
            return fail(errorNumber);
        }
    }
    if (m_temporaryName.getLength() != 0) {
        if (renameat(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data) != 0) return fail(errno);
        m_temporaryName = String();
    }
    m_moved = 1;
    // The name itself reaches the disk with the folder. A folder that cannot be synced still holds
    // the old file or the new one, so the replace stands either way.
    const int folder = openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return 1;
}

int32_t AtomicFileWriter::getErrorNumber() const { return m_errorNumber; }

bool_t AtomicFileWriter::writeWholeFile(const String& path, const void* bytes, size_t size, int32_t& errorNumber)
{
    AtomicFileWriter file(path);
    const bool_t written = file.open() && file.write(bytes, size) && file.close() && file.replaceTarget();
    errorNumber = file.getErrorNumber();
    return written;
}

} // namespace qor
