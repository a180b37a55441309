// Process identity, shared libraries and the process and working directories.
#ifndef QOR_PROCESS_H
#define QOR_PROCESS_H

#include "qor_types.h"

int qor_getCurrentProcessId();
// The short process name from /proc/self/comm, without its line feed.
bool_t qor_getCurrentProcessName(qor::String& name);

// Opens a shared library; null on failure, with nothing logged. The third flag has no effect. A file
// whose segments reach past its end is refused before the loader maps it.
void* qor_loadLibrary(const qor::String& path, bool_t lazy, bool_t global, bool_t reserved);
// The symbol's address, or null when it is missing (not logged) or the handle is null (logged).
void* qor_getProcAddress(void* library, const qor::String& symbol);
void qor_freeLibrary(void* library);

// The working directory followed by "/".
bool_t qor_getCurrentWorkingDirectory(qor::String& directory);
bool_t qor_setCurrentWorkingDirectory(const qor::String& directory);
// The folder of the executable followed by "/".
bool_t qor_getCurrentProcessDirectory(qor::String& directory);

// The full target text of a symbolic link, however long; false when the link cannot be read.
bool_t qor_readSymbolicLink(const char* linkPath, qor::String& target);

namespace qor {

// The folder part of an executable path followed by "/"; false (directory untouched) when the
// path has no folder part, as for an executable directly in the root folder.
bool_t getProcessDirectoryFromExecutablePath(const String& executablePath, String& directory);

} // namespace qor

#endif
