#include "qor_file.h"

#include "qor_list.h"
#include "qor_log.h"
#include "qor_string.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Warnings of the recursion are reported under the public entry point.
const char* const kListingFunction =
    "bool_t qor_getFilesListInDirectory(const qor::String&, qor::List<qor::String>&, bool_t)";

#define QOR_LISTING_WARNING(...) \
    qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", kListingFunction, __VA_ARGS__)

// The folders being listed, innermost first: a symbolic link back to one of them would recurse forever.
struct FolderBeingListed {
    dev_t m_device;
    ino_t m_inode;
    const FolderBeingListed* m_parent;

    bool contains(dev_t device, ino_t inode) const
    {
        for (const FolderBeingListed* folder = this; folder != NULL; folder = folder->m_parent)
            if (folder->m_device == device && folder->m_inode == inode)
                return true;
        return false;
    }
};

bool_t listFolder(const qor::String& path, qor::List<qor::String>& files, bool_t recursive,
                  const FolderBeingListed* parent)
{
    qor::String folder = path;
    if (folder.m_size > 1 && folder.m_data[folder.m_size - 2] == '/')
        folder.assignUTF8SubString(path.m_data, path.m_size - 2);

    DIR* directory = opendir(folder.m_data);
    if (directory == NULL) {
        QOR_LISTING_WARNING("Unable to open directory: %s", folder.m_data);
        return 0;
    }

    FolderBeingListed self = {0, 0, parent};
    struct stat folderStatus;
    if (fstat(dirfd(directory), &folderStatus) == 0) {
        self.m_device = folderStatus.st_dev;
        self.m_inode = folderStatus.st_ino;
    }

    while (struct dirent* entry = readdir(directory)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        qor::String entryPath = folder;
        entryPath += "/";
        entryPath += entry->d_name;

        struct stat status;
        if (stat(entryPath.m_data, &status) != 0) {
            QOR_LISTING_WARNING("Unable to get stat from file path: %s", entryPath.m_data);
            continue;
        }
        if (S_ISDIR(status.st_mode) && recursive) {
            if (self.contains(status.st_dev, status.st_ino))
                continue;
            if (!listFolder(entryPath, files, recursive, &self)) {
                QOR_LISTING_WARNING("Unable to get file in sub directory: %s", entryPath.m_data);
                closedir(directory);
                return 0;
            }
            continue;
        }
        files.pushBack(entryPath);
    }
    closedir(directory);
    return 1;
}

} // namespace

bool_t qor_getFilesListInDirectory(const qor::String& path, qor::List<qor::String>& files, bool_t recursive)
{
    return listFolder(path, files, recursive, NULL);
}

bool_t qor_createFolderOfFile(const qor::String& filePath)
{
    size_t end = filePath.m_size > 0 ? filePath.m_size - 1 : 0;
    while (end > 0 && filePath.m_data[end] != '/') --end;
    if (end == 0) return 1;
    // The folder's text, cut at each "/" in turn: each folder on the way from the outermost is made
    // when missing (one that exists, or appears meanwhile, is passed over).
    qor::String folder(filePath.m_data);
    folder.m_data[end] = 0;
    int failure = 0;
    for (size_t cut = 1; cut <= end && failure == 0; ++cut) {
        if (cut < end && folder.m_data[cut] != '/') continue;
        folder.m_data[cut] = 0;
        failure = mkdir(folder.m_data, 0777) == 0 || errno == EEXIST ? 0 : errno;
        if (cut < end) folder.m_data[cut] = '/';
    }
    struct stat status;
    if (stat(folder.m_data, &status) == 0 && S_ISDIR(status.st_mode)) return 1;
    const int reason = failure != 0 ? failure : ENOTDIR;
    QOR_LOG_WARNING("Unable to create folder %s: %s", folder.m_data, std::strerror(reason));
    // The caller's own message about the file gives this reason, not the one of the open that follows.
    errno = reason;
    return 0;
}

int qor_openRegularFile(const char* path, int flags)
{
    const int descriptor = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat status;
    int reason = 0;
    if (fstat(descriptor, &status) != 0)
        reason = errno;
    else if (!S_ISREG(status.st_mode))
        reason = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else {
        // Reads of a regular file never wait anyway; the flag is dropped so that the descriptor
        // behaves as a plain open's.
        const int descriptorFlags = fcntl(descriptor, F_GETFL);
        if (descriptorFlags < 0 || fcntl(descriptor, F_SETFL, descriptorFlags & ~O_NONBLOCK) != 0) reason = errno;
    }
    if (reason == 0) return descriptor;
    close(descriptor);
    errno = reason;
    return -1;
}
