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
#include <cstdio>
#include <cstring>
#include <ctime>

namespace qor {

namespace {

// Names tried for a named file beside the target before the folder counts as full of them.
const uint32_t MAX_TEMPORARY_NAMES = 256;

std::atomic<bool> s_unnamedFilesAllowed(true);

// The reason of a save whose new file found its name taken by another file that it may not replace.
const char* const NAME_TAKEN_MESSAGE = "File exists: another file took the name while this one was being saved";

// The reason of the latest save on this thread whose name another file took, where that file could
// not be given its name back and lies at the new file's temporary name; empty where it got it back.
// A fixed buffer: a shortage of memory must not lose where that file lies.
thread_local char t_nameTakenMessage[PATH_MAX + NAME_MAX + 256] = "";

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

// The status of the file at the name in the folder, or with AT_EMPTY_PATH and "" of the open file
// itself: with its birth time, its mount and its attributes (append-only, immutable, mount root).
bool getStatus(int folder, const char* name, int flags, struct statx& status)
{
    return statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID, &status) == 0;
}

bool getStatus(int descriptor, struct statx& status) { return getStatus(descriptor, "", AT_EMPTY_PATH, status); }

bool isSameFile(const struct statx& first, const struct statx& second)
{
    return first.stx_dev_major == second.stx_dev_major && first.stx_dev_minor == second.stx_dev_minor &&
           first.stx_ino == second.stx_ino;
}

// A shortage of descriptors or memory: a step that meets one fails rather than settle for less.
bool isShortage(int errorNumber) { return errorNumber == EMFILE || errorNumber == ENFILE || errorNumber == ENOMEM; }

// What a user may not give a file (an owner, an attribute, an inode flag), or what the file system
// cannot hold: the file is then written in place, as a plain write keeps them.
bool cannotBeGiven(int errorNumber) { return errorNumber == EPERM || errorNumber == EACCES || errorNumber == ENOTSUP; }

// Whether the open made the file: the writer's own empty file with one link, born since the open
// began (the coarse clock is the one that stamps files). Together with a link found dangling just
// before, this tells the file a plain create made from one that a re-pointed link reached.
bool isMadeSince(const struct statx& status, const struct timespec& since)
{
    const struct statx_timestamp& born = (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_ctime;
    return S_ISREG(status.stx_mode) && status.stx_size == 0 && status.stx_nlink == 1 && status.stx_uid == geteuid() &&
           (born.tv_sec > since.tv_sec || (born.tv_sec == since.tv_sec && born.tv_nsec >= uint32_t(since.tv_nsec)));
}

// Whether the file is mounted over its name in the folder (a bind mount of a file), where a rename
// would meet the mount point.
bool isMountedOver(const struct statx& file, const struct statx& folder)
{
    if ((file.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 && (file.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0)
        return true;
    if ((file.stx_mask & STATX_MNT_ID) != 0 && (folder.stx_mask & STATX_MNT_ID) != 0)
        return file.stx_mnt_id != folder.stx_mnt_id;
    return file.stx_dev_major != folder.stx_dev_major || file.stx_dev_minor != folder.stx_dev_minor;
}

// The open file as a path that the kernel resolves to it (a "magic link").
String getDescriptorPath(int descriptor) { return String::newFormatted("/proc/self/fd/%d", descriptor); }

// Whether the kernel's link to the open file reaches it: an unnamed file is named through that link,
// which a process without /proc lacks.
bool reachesThroughDescriptorPath(int descriptor)
{
    struct statx open;
    struct statx reached;
    return getStatus(descriptor, open) && getStatus(AT_FDCWD, getDescriptorPath(descriptor).m_data, 0, reached) &&
           isSameFile(open, reached);
}

// The path that the kernel gives for an open file; false where it gives none that names it (no
// /proc, a file no longer in a folder, a name too long), with errno set where it failed.
bool getKernelPathOf(int descriptor, String& path)
{
    char buffer[PATH_MAX];
    errno = 0;
    const ssize_t length = readlink(getDescriptorPath(descriptor).m_data, buffer, sizeof(buffer));
    if (length <= 0 || size_t(length) == sizeof(buffer) || buffer[0] != '/') return false;
    path = String(buffer, size_t(length));
    return true;
}

// The path that the links at the path lead to, followed one by one as the kernel follows them (each
// link's text read from the link's own folder), as far as a name that is no link; false where a link
// cannot be read or the chain is longer than the kernel follows. The kernel path of an open file
// without /proc: the caller checks that the path found names that file.
bool followLinks(const String& path, String& linked)
{
    const int MAX_LINKS_FOLLOWED = 40;
    linked = path;
    char buffer[PATH_MAX];
    for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
        const ssize_t length = readlink(linked.m_data, buffer, sizeof(buffer));
        // EINVAL: the name is no link, the end of the chain.
        if (length < 0) return errno == EINVAL;
        if (length == 0 || size_t(length) == sizeof(buffer)) return false;
        const String text(buffer, size_t(length));
        if (buffer[0] == '/') {
            linked = text;
        } else {
            String folder;
            String name;
            splitPath(linked, folder, name);
            linked = String::newFormatted("%s/%s", folder.m_data, text.m_data);
        }
    }
    errno = ELOOP;
    return false;
}

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

// The file system cannot exchange two names (or the kernel predates it).
bool cannotExchangeNames(int errorNumber)
{
    return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP;
}

// The file system refuses unnamed files (or the kernel predates them).
bool refusesUnnamedFiles(int errorNumber)
{
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

// The names of an open file's extended attributes, each ending with its NUL; false with errno set
// where they cannot be listed. A file system without extended attributes lists none.
bool listAttributes(int descriptor, Array<char>& names)
{
    for (;;) {
        const ssize_t size = flistxattr(descriptor, nullptr, 0);
        if (size < 0) {
            names.resize(0, 0, 0);
            return errno == ENOTSUP;
        }
        if (!names.resize(static_cast<unsigned long>(size) + 1, 0, 0)) {
            errno = ENOMEM;
            return false;
        }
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

// Removes from `to` the extended attributes not named in the list: what a new file took from its
// folder (an ACL from the folder's default one).
bool removeAttributesNotIn(const Array<char>& names, int to)
{
    Array<char> present;
    return listAttributes(to, present) && everyName(present, [&](const char* name) {
               return hasName(names, name) || fremovexattr(to, name) == 0;
           });
}

// Gives `to` the listed extended attributes of `from` (an ACL is one of them).
bool copyAttributes(const Array<char>& names, int from, int to)
{
    Array<char> value;
    return everyName(names, [&](const char* name) {
        ssize_t size = fgetxattr(from, name, nullptr, 0);
        if (size < 0) return false;
        if (!value.resize(static_cast<unsigned long>(size) + 1, 0, 0)) {
            errno = ENOMEM;
            return false;
        }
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

// Gives the file the inode flags a user may set, keeping its others; where the file system or the
// user's rights refuse them, the caller finds the flags unchanged.
void setInodeFlags(int descriptor, int userFlags)
{
    int flags = 0;
    if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0) return;
    flags = (flags & ~FS_FL_USER_MODIFIABLE) | userFlags;
    ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const String& path)
    : m_path(path), m_mode(MODE_NONE), m_descriptor(-1), m_folder(-1), m_replaced(-1), m_replacedFile(),
      m_newFile(), m_madeTarget(),
      m_madeTargetKnown(0), m_unnamed(0), m_closed(0), m_failed(0), m_moved(0), m_nameKeptAside(0), m_errorNumber(0)
{
    // The file streams read backslashes as slashes; the writer names the same files.
    m_path.setCoherentPathSlashes();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_mode == MODE_IN_PLACE) closeDescriptor(m_descriptor);
    if (!m_moved) {
        dropNewFile();
        // A failed save takes back the empty file that its open made, as far as it is still that.
        if (m_madeTargetKnown && m_folder >= 0) removeOwnName(m_name, m_madeTarget, 1);
    }
    // Nothing was written through the replaced file's descriptor: its close can lose nothing.
    closeDescriptor(m_replaced);
    closeDescriptor(m_folder);
}

void AtomicFileWriter::setUnnamedFilesAllowed(bool_t allowed) { s_unnamedFilesAllowed = allowed != 0; }

const char* AtomicFileWriter::describeError(int32_t errorNumber)
{
    // The writer's one EEXIST: a name that another file took while this one was written, and where
    // that file lies when it could not be given its name back.
    if (errorNumber != EEXIST) return std::strerror(errorNumber);
    return t_nameTakenMessage[0] != '\0' ? t_nameTakenMessage : NAME_TAKEN_MESSAGE;
}

bool_t AtomicFileWriter::fail(int32_t errorNumber)
{
    if (!m_failed) m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
    // Any other taken name: the reason points no more at a file that an earlier save left aside.
    if (!m_failed && errorNumber == EEXIST && !m_nameKeptAside) t_nameTakenMessage[0] = '\0';
    m_failed = 1;
    return 0;
}

bool_t AtomicFileWriter::failClosing(int descriptor)
{
    const int errorNumber = errno;
    ::close(descriptor);
    return fail(errorNumber);
}

bool_t AtomicFileWriter::failOnShortage(int32_t errorNumber)
{
    if (isShortage(errorNumber)) fail(errorNumber);
    return 0;
}

String AtomicFileWriter::getTemporaryFileName(uint32_t attempt)
{
    return String::newFormatted(".%d-%u.saving", qor_getCurrentProcessId(), attempt);
}

void AtomicFileWriter::removeOwnName(const String& name, const struct statx& file, bool_t onlyEmpty)
{
    struct statx named;
    if (getStatus(m_folder, name.m_data, AT_SYMLINK_NOFOLLOW, named) && isSameFile(named, file) &&
        (!onlyEmpty || (named.stx_size == 0 && named.stx_nlink == 1)))
        unlinkat(m_folder, name.m_data, 0);
}

void AtomicFileWriter::dropNewFile()
{
    // An unnamed file vanishes with its last descriptor.
    closeDescriptor(m_descriptor);
    if (m_temporaryName.getLength() != 0) removeOwnName(m_temporaryName, m_newFile, 0);
    m_temporaryName = String();
    m_unnamed = 0;
}

bool_t AtomicFileWriter::createNewFile(mode_t mode)
{
    // An unnamed file is named through the kernel's link to it: where that cannot be used (no /proc),
    // the named file, decided before a byte is written.
    if (s_unnamedFilesAllowed && reachesThroughDescriptorPath(m_folder)) {
        m_descriptor = openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (m_descriptor >= 0) {
            m_unnamed = 1;
        } else if (!refusesUnnamedFiles(errno)) {
            return 0;
        }
    }
    for (uint32_t attempt = 0; m_descriptor < 0 && attempt < MAX_TEMPORARY_NAMES; ++attempt) {
        const String name = getTemporaryFileName(attempt);
        // O_EXCL: a file or link already at the name is never opened, followed or truncated.
        m_descriptor = openat(m_folder, name.m_data, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (m_descriptor >= 0) {
            m_temporaryName = name;
        } else if (errno != EEXIST) {
            return 0;
        }
    }
    if (m_descriptor < 0) return 0;
    // Which file is the writer's own, so that only its names are ever removed.
    if (getStatus(m_descriptor, m_newFile)) return 1;
    const int errorNumber = errno;
    dropNewFile();
    errno = errorNumber;
    return 0;
}

bool_t AtomicFileWriter::open()
{
    if (m_mode != MODE_NONE || m_failed) return 0;
    // No name: nothing to create.
    if (m_path.m_size <= 1) return fail(ENOENT);
    // The one look at the path before its open: whether it names anything, and whether a link there
    // names a missing file (which the open then makes).
    struct stat named;
    if (lstat(m_path.m_data, &named) != 0) return errno == ENOENT ? openNewFile() : fail(errno);
    const bool_t linkDangled = S_ISLNK(named.st_mode) && stat(m_path.m_data, &named) != 0 && errno == ENOENT;
    return openTarget(linkDangled);
}

bool_t AtomicFileWriter::openNewFile()
{
    String folder;
    splitPath(m_path, folder, m_name);
    // A name that can only be a folder.
    if (m_name.getLength() == 0 || m_name == "." || m_name == "..") return fail(EISDIR);
    m_folder = ::open(folder.m_data, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) return fail(errno);
    // The mode of a plain create: 0666 less the umask, or what the folder's default ACL gives.
    if (!createNewFile(0666)) return fail(errno);
    m_mode = MODE_CREATE;
    return 1;
}

bool_t AtomicFileWriter::openTarget(bool_t linkDangled)
{
    // A link to a missing file: the open makes that file, which a failed save takes back through a
    // folder descriptor. One is held from before the open (the path's folder, given up just before the
    // made file's folder is opened), so that a shortage of descriptors refuses the open rather than
    // the removal.
    if (linkDangled) {
        String folder;
        splitPath(m_path, folder, m_name);
        m_folder = ::open(folder.m_data, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0) return fail(errno);
    }
    struct timespec opening = {};
    clock_gettime(CLOCK_REALTIME_COARSE, &opening);
    // The one open of the target, as a plain create opens it but without truncating it: the kernel
    // follows the links, makes the missing file that a link names and applies all its checks. Every
    // later step works on this descriptor, never on the path again.
    const int target = ::open(m_path.m_data, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (target < 0) return fail(errno);
    struct statx status;
    if (!getStatus(target, status)) return failClosing(target);
    const bool_t regular = S_ISREG(status.stx_mode);
    if (linkDangled && isMadeSince(status, opening)) {
        m_madeTarget = status;
        m_madeTargetKnown = 1;
    }
    if (regular && isReplaceable(target, status)) {
        // Open to its owner alone until it has the old file's attributes (the owner may give it the
        // user attributes, which take write access), and never to more than the old one.
        if (createNewFile(0600)) {
            if (copyAttributesOfReplaced(target, status)) {
                m_replaced = target;
                m_replacedFile = status;
                m_mode = MODE_REPLACE;
                return 1;
            }
            const int errorNumber = errno;
            dropNewFile();
            // No room for the attributes (a full disk) or no memory for them: the old file stays whole.
            errno = errorNumber;
            if (!cannotBeGiven(errorNumber)) return failClosing(target);
        } else if (!cannotBeGiven(errno)) {
            // No room or no descriptor for the new file beside the old one: the old one stays whole.
            return failClosing(target);
        }
    }
    if (m_failed) {
        ::close(target);
        return 0;
    }
    // Written in place, truncated as a plain create truncates it (a FIFO or a device has nothing to
    // truncate).
    if (regular && ftruncate(target, 0) != 0) return failClosing(target);
    // The folder of a made file stays known, to take it back after a failed save.
    if (!m_madeTargetKnown) closeDescriptor(m_folder);
    m_descriptor = target;
    m_mode = MODE_IN_PLACE;
    return 1;
}

bool_t AtomicFileWriter::isReplaceable(int target, const struct statx& status)
{
    const uid_t user = geteuid();
    if (status.stx_nlink != 1 || (user != 0 && status.stx_uid != user) || !findFolderOfOpenFile(target, status))
        return 0;
    struct statx folder;
    if (!getStatus(m_folder, folder)) return failOnShortage(errno);
    // A file mounted over its name, or a folder whose entries may not be renamed or removed
    // (append-only, immutable): a rename there would be refused.
    return !isMountedOver(status, folder) && (folder.stx_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) == 0;
}

bool_t AtomicFileWriter::findFolderOfOpenFile(int descriptor, const struct statx& status)
{
    // Where the path's last part is no link, its own folder names the file: no /proc is needed.
    String folder;
    splitPath(m_path, folder, m_name);
    if (openFolderNaming(folder, status)) return 1;
    if (m_failed) return 0;
    // Reached through a link: the folder that the kernel names for the open file or, without /proc,
    // the one the links lead to; either must name the open file.
    String path;
    if (!getKernelPathOf(descriptor, path)) {
        if (isShortage(errno)) return fail(errno);
        if (!followLinks(m_path, path)) return failOnShortage(errno);
    }
    splitPath(path, folder, m_name);
    return openFolderNaming(folder, status);
}

bool_t AtomicFileWriter::openFolderNaming(const String& folder, const struct statx& status)
{
    closeDescriptor(m_folder);
    if (m_name.getLength() == 0) return 0;
    m_folder = ::open(folder.m_data, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) return failOnShortage(errno);
    m_folderPath = folder;
    struct statx named;
    if (getStatus(m_folder, m_name.m_data, AT_SYMLINK_NOFOLLOW, named) && isSameFile(named, status)) return 1;
    const int errorNumber = errno;
    closeDescriptor(m_folder);
    return failOnShortage(errorNumber);
}

bool_t AtomicFileWriter::copyAttributesOfReplaced(int replaced, const struct statx& status)
{
    // The new file was made with mode 0600, so that what it took from the folder (a default ACL)
    // lets nobody else in; that goes first. Then the owner: a change of owner clears the set-ID bits
    // and a file capability, which the attributes and the mode then give back. A user who is not
    // root may keep the group when a member of it.
    Array<char> names;
    if (!listAttributes(replaced, names) || !removeAttributesNotIn(names, m_descriptor)) return 0;
    if ((m_newFile.stx_uid != status.stx_uid || m_newFile.stx_gid != status.stx_gid) &&
        fchown(m_descriptor, status.stx_uid, status.stx_gid) != 0)
        return 0;
    const mode_t mode = status.stx_mode & 07777;
    if (!copyAttributes(names, replaced, m_descriptor) || fchmod(m_descriptor, mode) != 0) return 0;
    const int inodeFlags = getInodeFlags(replaced);
    if (inodeFlags != getInodeFlags(m_descriptor)) setInodeFlags(m_descriptor, inodeFlags);
    // The inode flags, and the mode as an ACL leaves it, must be the old ones.
    struct statx created;
    if (!getStatus(m_descriptor, created)) return 0;
    if (inodeFlags != getInodeFlags(m_descriptor) || (created.stx_mode & 07777) != mode) {
        errno = EPERM;
        return 0;
    }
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
        // Through the kernel's link to the open file (an unnamed file is made only where it reaches
        // it). Never over a name that is taken.
        if (linkat(AT_FDCWD, source.m_data, m_folder, name.m_data, AT_SYMLINK_FOLLOW) == 0) {
            if (!asTarget) m_temporaryName = name;
            return 1;
        }
        if (errno != EEXIST || asTarget) return 0;
    }
    return 0;
}

bool_t AtomicFileWriter::isPlainFile(const struct statx& file)
{
    struct statx folder;
    return S_ISREG(file.stx_mode) && file.stx_nlink == 1 && file.stx_uid == geteuid() && getStatus(m_folder, folder) &&
           !isMountedOver(file, folder);
}

bool_t AtomicFileWriter::isNameTakenByPlainFile()
{
    struct statx named;
    const bool plain = getStatus(m_folder, m_name.m_data, AT_SYMLINK_NOFOLLOW, named) && isPlainFile(named);
    errno = EEXIST;
    return plain;
}

bool_t AtomicFileWriter::settleExchange()
{
    // What came out of the name has the new file's temporary one now, where no other file can take
    // it from under the look.
    struct statx cameOut;
    errno = 0;
    if (getStatus(m_folder, m_temporaryName.m_data, AT_SYMLINK_NOFOLLOW, cameOut) &&
        (isSameFile(cameOut, m_replacedFile) || isPlainFile(cameOut))) {
        // The replaced file, or another save's (the last save wins). A name that cannot be removed
        // leaves that whole file beside the target; the replace stands.
        unlinkat(m_folder, m_temporaryName.m_data, 0);
        return 1;
    }
    // Anything else (another user's file, a link, a FIFO, a folder) gets its name back, and the new
    // file goes with its temporary name.
    const int errorNumber = errno;
    if (renameat2(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data, RENAME_EXCHANGE) != 0) {
        // Not given back: that file keeps the temporary name, which is no longer the writer's to
        // remove, and the new file stays at the name. The reason says where that file lies.
        describeNameKeptAside(errno);
        m_temporaryName = String();
        errno = EEXIST;
        return 0;
    }
    errno = isShortage(errorNumber) ? errorNumber : EEXIST;
    return 0;
}

void AtomicFileWriter::describeNameKeptAside(int32_t reason)
{
    // The folder by the kernel's path, which follows it where it moved since; without /proc, by the
    // path it was found by, from the working folder where that is relative.
    String folder;
    if (!getKernelPathOf(m_folder, folder)) {
        char working[PATH_MAX];
        folder = m_folderPath.m_data[0] == '/' || getcwd(working, sizeof(working)) == nullptr
                     ? m_folderPath
                     : String::newFormatted("%s/%s", working, m_folderPath.m_data);
    }
    const size_t length = folder.getLength();
    const char* separator = length > 0 && folder.m_data[length - 1] == '/' ? "" : "/";
    std::snprintf(t_nameTakenMessage, sizeof(t_nameTakenMessage),
                  "%s; giving the name back failed (%s): that file now lies at %s%s%s", NAME_TAKEN_MESSAGE,
                  std::strerror(reason), folder.m_data, separator, m_temporaryName.m_data);
    m_nameKeptAside = 1;
}

bool_t AtomicFileWriter::moveNewFileToTarget()
{
    if (m_mode == MODE_REPLACE) {
        // The new file and what the name holds now trade names, so that what held it can be told
        // from the replaced file before it is removed ...
        if (renameat2(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data, RENAME_EXCHANGE) == 0)
            return settleExchange();
        // ... where the file system can exchange names: elsewhere the new file is renamed over the name.
        if (cannotExchangeNames(errno)) return renameat(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data) == 0;
        if (errno != ENOENT) {
            // Refused (a sticky folder, a mount point): for a name that holds another file now, that
            // file took it.
            const int errorNumber = errno;
            struct statx named;
            const bool taken = getStatus(m_folder, m_name.m_data, AT_SYMLINK_NOFOLLOW, named) &&
                               !isSameFile(named, m_replacedFile) && !isPlainFile(named);
            errno = taken ? EEXIST : errorNumber;
            return 0;
        }
        // A name that nothing holds any more gets the new file as a new target does.
    }
    // A new target replaces no file that has taken its name since open ...
    if (renameat2(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data, RENAME_NOREPLACE) == 0) return 1;
    if (errno == EINVAL) {
        // A file system without that rename: the same as a second name and the temporary one removed.
        if (linkat(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data, 0) == 0) {
            removeOwnName(m_temporaryName, m_newFile, 0);
            return 1;
        }
    }
    // ... but one that another save made (a plain file of this user's), which it replaces as it
    // replaces an existing one: the last save wins.
    if (errno != EEXIST || !isNameTakenByPlainFile()) return 0;
    return renameat(m_folder, m_temporaryName.m_data, m_folder, m_name.m_data) == 0;
}

bool_t AtomicFileWriter::replaceTarget()
{
    if (m_failed || !m_closed || m_moved) return 0;
    if (m_mode == MODE_IN_PLACE) {
        m_moved = 1;
        return 1;
    }
    if (m_unnamed) {
        // A new target is named as the target itself; a replacing file first gets a name of its own.
        bool_t named = nameNewFile(m_mode == MODE_CREATE);
        // A name that another file took since open: a name of its own first, and then the rename
        // over that file where it may replace it.
        if (!named && m_mode == MODE_CREATE && errno == EEXIST) named = nameNewFile(0);
        if (!named) return fail(errno);
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        if (::close(descriptor) != 0) {
            const int errorNumber = errno;
            // A new file named as the target is no longer the writer's to drop by its temporary name.
            if (m_temporaryName.getLength() == 0) removeOwnName(m_name, m_newFile, 0);
            return fail(errorNumber);
        }
    }
    if (m_temporaryName.getLength() != 0) {
        if (!moveNewFileToTarget()) {
            // Refused (a folder that forbids it, a mount point): the name the writer gave goes again.
            const int errorNumber = errno;
            dropNewFile();
            return fail(errorNumber);
        }
        m_temporaryName = String();
    }
    m_moved = 1;
    closeDescriptor(m_replaced);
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
