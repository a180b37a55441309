#include "qor_atomicFileWriter.h"

#include "qor_process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace qor {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
const int MAX_LINKS_FOLLOWED = 40;
// Names tried for the temporary file before the folder counts as full of them.
const uint32_t MAX_TEMPORARY_NAMES = 256;

// The folder part of a path: "." without one, "/" for a file at the root. Only "/" separates here:
// a link's text is a system path, where a backslash is part of a name (String::getDirectoryName
// would split at it).
String getFolderOfPath(const String& path)
{
    const char* slash = std::strrchr(path.m_data, '/');
    if (slash == nullptr) return String(".");
    if (slash == path.m_data) return String("/");
    return String(path.m_data, size_t(slash - path.m_data));
}

String joinPath(const String& folder, const String& name)
{
    return folder.m_size > 1 && folder.m_data[folder.m_size - 2] == '/' ? folder + name : folder + "/" + name;
}

// The file the path names once the symbolic links at its end are followed. A link to a missing file
// gives that file's path, which the save creates, as a plain create through the link would. Any
// other reason the path cannot be read is left to the create, which names it.
bool_t followLinks(const String& path, String& followed, int32_t& errorNumber)
{
    followed = path;
    for (int count = 0;; ++count) {
        char target[PATH_MAX];
        const ssize_t length = readlink(followed.m_data, target, sizeof(target));
        if (length <= 0) return 1;
        if (count == MAX_LINKS_FOLLOWED || size_t(length) == sizeof(target)) {
            errorNumber = count == MAX_LINKS_FOLLOWED ? ELOOP : ENAMETOOLONG;
            return 0;
        }
        const String next(target, size_t(length));
        // A relative link is read from the link's own folder.
        followed = target[0] == '/' || std::strchr(followed.m_data, '/') == nullptr
                       ? next
                       : joinPath(getFolderOfPath(followed), next);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const String& path)
    : m_path(path), m_descriptor(-1), m_replacing(0), m_replacedMode(0), m_replacedOwner(0), m_replacedGroup(0),
      m_created(0), m_closed(0), m_failed(0), m_moved(0), m_errorNumber(0)
{
    // The file streams read backslashes as slashes; the writer names the same files.
    m_path.setCoherentPathSlashes();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_descriptor >= 0) ::close(m_descriptor);
    if (m_created && !m_moved) unlink(m_temporaryPath.m_data);
}

void AtomicFileWriter::fail(int32_t errorNumber)
{
    if (!m_failed) m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
    m_failed = 1;
}

String AtomicFileWriter::getTemporaryFileName(uint32_t attempt)
{
    return String::newFormatted(".%d-%u.saving", qor_getCurrentProcessId(), attempt);
}

bool_t AtomicFileWriter::createTemporaryFile(const String& folder, mode_t mode)
{
    for (uint32_t attempt = 0; attempt < MAX_TEMPORARY_NAMES; ++attempt) {
        const String candidate = joinPath(folder, getTemporaryFileName(attempt));
        // O_EXCL: a file or link already at the name is never opened, followed or truncated.
        const int descriptor = ::open(candidate.m_data, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor >= 0) {
            m_descriptor = descriptor;
            m_temporaryPath = candidate;
            m_created = 1;
            return 1;
        }
        if (errno != EEXIST) break;
    }
    fail(errno);
    return 0;
}

bool_t AtomicFileWriter::open()
{
    if (m_created || m_failed) return 0;
    // No name: nothing to create beside.
    if (m_path.m_size <= 1) {
        fail(ENOENT);
        return 0;
    }
    int32_t errorNumber = 0;
    if (!followLinks(m_path, m_replacedPath, errorNumber)) {
        fail(errorNumber);
        return 0;
    }
    struct stat status;
    m_replacing = stat(m_replacedPath.m_data, &status) == 0 && S_ISREG(status.st_mode);
    if (m_replacing) {
        // A file its owner made read-only stays as it is, as a plain create would leave it.
        if (faccessat(AT_FDCWD, m_replacedPath.m_data, W_OK, AT_EACCESS) != 0) {
            fail(errno);
            return 0;
        }
        m_replacedMode = status.st_mode & 07777;
        m_replacedOwner = status.st_uid;
        m_replacedGroup = status.st_gid;
    }
    // While it is written, the temporary file is never open to more than the result will be: the
    // old file's permission bits, or a plain create's (0666 less the umask).
    return createTemporaryFile(getFolderOfPath(m_replacedPath), m_replacing ? (m_replacedMode & 0777) : 0666);
}

bool_t AtomicFileWriter::write(const void* bytes, size_t size)
{
    if (m_failed || !m_created || m_closed) return 0;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        errno = 0;
        const ssize_t written = ::write(m_descriptor, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            fail(errno);
            return 0;
        }
        next += written;
        size -= size_t(written);
    }
    return 1;
}

bool_t AtomicFileWriter::close()
{
    if (!m_created) return 0;
    if (!m_closed) {
        m_closed = 1;
        if (m_replacing && !m_failed) {
            // The owner first: a change of owner clears the set-user-ID and set-group-ID bits that
            // the mode then gives back. A user who may not give the file away may still keep its
            // group when a member of it; past that the file is the writer's own.
            if (fchown(m_descriptor, m_replacedOwner, m_replacedGroup) != 0) {
                const int ignored = fchown(m_descriptor, uid_t(-1), m_replacedGroup);
                (void)ignored;
            }
            if (fchmod(m_descriptor, m_replacedMode) != 0) fail(errno);
        }
        // The data reach the disk before the rename can make them the target's.
        if (!m_failed && fsync(m_descriptor) != 0) fail(errno);
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        if (::close(descriptor) != 0) fail(errno);
    }
    return !m_failed;
}

bool_t AtomicFileWriter::replaceTarget()
{
    if (m_failed || !m_closed || m_moved) return 0;
    errno = 0;
    if (rename(m_temporaryPath.m_data, m_replacedPath.m_data) != 0) {
        fail(errno);
        return 0;
    }
    m_moved = 1;
    // The rename itself reaches the disk with the folder. A folder that cannot be synced still
    // holds the old file or the new one, so the replace stands either way.
    const int folder = ::open(getFolderOfPath(m_replacedPath).m_data, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
