// The file behind a shared-library name, and whether the dynamic loader can map it safely: a file cut
// short still opens, but the loader maps its segments past the end of the file and the process dies
// of SIGBUS when it touches them.
#ifndef QOR_SHARED_LIBRARY_FILE_H
#define QOR_SHARED_LIBRARY_FILE_H

#include "qor_types.h"

namespace qor {

// The file the dynamic loader opens for name: name itself when it holds a '/', otherwise the first ELF
// object of this machine along the loader's own search folders for the program (LD_LIBRARY_PATH, the
// program's run path, the system folders), then its cache of the configured folders; the loader's
// per-CPU glibc-hwcaps subfolders are left out. False when none has it.
bool_t findSharedLibraryFile(const char* name, String& path);

// True when the file is an ELF object of this machine whose program-header table and every segment's
// bytes lie within the file.
bool_t isSharedLibraryFileComplete(const char* path);

} // namespace qor

#endif
