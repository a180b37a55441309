#include "qor_process.h"

#include "qor_file.h"
#include "qor_log.h"
#include "qor_memory.h"
#include "qor_sharedLibraryFile.h"
#include "qor_string.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int qor_getCurrentProcessId()
{
    return (int)getpid();
}

bool_t qor_getCurrentProcessName(qor::String& name)
{
    FILE* file = fopen("/proc/self/comm", "r");
    if (file == NULL) {
        QOR_LOG_WARNING("Unable to open /proc/self/comm");
        return 0;
    }
    char buffer[1024];
    if (fgets(buffer, sizeof(buffer), file) == NULL) {
        QOR_LOG_WARNING("Unable to read process name");
        fclose(file);
        return 0;
    }
    size_t length = strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\n')
        buffer[--length] = 0;
    fclose(file);
    name = buffer;
    return 1;
}

void* qor_loadLibrary(const qor::String& path, bool_t lazy, bool_t global, bool_t reserved)
{
    int mode = (lazy ? RTLD_LAZY : RTLD_NOW) | (global ? RTLD_GLOBAL : RTLD_LOCAL);
    if (path.m_data == NULL) return dlopen(NULL, mode);
    // The loader opens a path even to find it among the loaded libraries, and that open would wait
    // for good on a FIFO with no writer: a path is taken only when it names a regular file, which is
    // opened here without waiting. A bare name is searched for by the loader, as for any program.
    if (strchr(path.m_data, '/') != NULL) {
        const int descriptor = qor_openRegularFile(path.m_data, O_RDONLY);
        if (descriptor < 0) return NULL;
        close(descriptor);
    }
    // A library already in the process is not mapped again.
    void* loaded = dlopen(path.m_data, mode | RTLD_NOLOAD);
    if (loaded != NULL) return loaded;
    // A file cut short would kill the process while the loader maps it: refused like a missing one.
    qor::String file;
    if (qor::findSharedLibraryFile(path.m_data, file) && !qor::isSharedLibraryFileComplete(file.m_data)) return NULL;
    return dlopen(path.m_data, mode);
}

void* qor_getProcAddress(void* library, const qor::String& symbol)
{
    if (library == NULL) {
        QOR_LOG_WARNING("Unable to getProcAddress from NULL handle");
        return NULL;
    }
    return dlsym(library, symbol.m_data);
}

void qor_freeLibrary(void* library)
{
    if (library == NULL) {
        QOR_LOG_WARNING("Trying to freeLibrary with NULL handle: nothing to do");
        return;
    }
    dlclose(library);
}

bool_t qor_getCurrentWorkingDirectory(qor::String& directory)
{
    char buffer[1024];
    if (getcwd(buffer, sizeof(buffer)) == NULL) {
        QOR_LOG_WARNING("Unable to get current working directory. getcwd returned with error");
        return 0;
    }
    directory = buffer;
    directory += "/";
    return 1;
}

bool_t qor_setCurrentWorkingDirectory(const qor::String& directory)
{
    if (chdir(directory.m_data) != 0) {
        QOR_LOG_WARNING("Failed to set current working directory");
        return 0;
    }
    return 1;
}

bool_t qor_readSymbolicLink(const char* linkPath, qor::String& target)
{
    // readlink neither terminates nor reports truncation: a result that fills the buffer may be cut,
    // so read again with a larger one until the text fits with room to spare.
    unsigned long capacity = 1024;
    for (;;) {
        char* buffer = (char*)qor_malloc(capacity);
        ssize_t length = readlink(linkPath, buffer, capacity);
        if (length < 0) {
            qor_free(buffer);
            return 0;
        }
        if ((unsigned long)length < capacity) {
            target.assignUTF8SubString(buffer, (size_t)length);
            qor_free(buffer);
            return 1;
        }
        qor_free(buffer);
        capacity *= 2;
    }
}

namespace qor {

bool_t getProcessDirectoryFromExecutablePath(const String& executablePath, String& directory)
{
    String folder = executablePath.getSeparatedStringLeft('/', NULL, 1, 0);
    if (folder.m_size <= 1)
        return 0;
    directory = folder;
    directory += "/";
    return 1;
}

} // namespace qor

bool_t qor_getCurrentProcessDirectory(qor::String& directory)
{
    qor::String executablePath;
    if (!qor_readSymbolicLink("/proc/self/exe", executablePath)) {
        QOR_LOG_WARNING("Unable to read symbolic link /proc/self/exe");
        return 0;
    }
    if (!qor::getProcessDirectoryFromExecutablePath(executablePath, directory)) {
        // The caller is left with the link text itself.
        directory = executablePath;
        QOR_LOG_WARNING("Unable to get process directory");
        return 0;
    }
    return 1;
}
