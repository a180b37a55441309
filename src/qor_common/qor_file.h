// Directory listing.
#ifndef QOR_FILE_H
#define QOR_FILE_H

#include "qor_types.h"

// Appends the full paths of the folder's entries to files, in the order the system returns them.
// Recursive: sub-folders are entered depth-first and only non-folder entries are listed; a folder
// reached again through a symbolic link while it is being listed is not entered a second time.
bool_t qor_getFilesListInDirectory(const qor::String& path, qor::List<qor::String>& files, bool_t recursive);

#endif
