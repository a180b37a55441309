// Directory listing and the folders of files about to be written.
#ifndef QOR_FILE_H
#define QOR_FILE_H

#include "qor_types.h"

// Appends the full paths of the folder's entries to files, in the order the system returns them.
// Recursive: sub-folders are entered depth-first and only non-folder entries are listed; a folder
// reached again through a symbolic link while it is being listed is not entered a second time.
bool_t qor_getFilesListInDirectory(const qor::String& path, qor::List<qor::String>& files, bool_t recursive);

// Makes the folder that is to hold the file, with every missing folder on the way to it, so that a
// result written there is not lost to a folder nobody made. True when the folder exists afterwards
// (a path without a folder part names a file of the working directory); otherwise a WARNING naming
// the folder that could not be made, and false with errno set to the system's reason.
bool_t qor_createFolderOfFile(const qor::String& filePath);

// Opens an existing regular file for reading (flags O_RDONLY, or O_RDWR for a file read and written
// in place) and gives its descriptor, close-on-exec, or -1 with errno set. What is decided is what was
// opened: the open does not wait (a FIFO with no writer, a device that blocks), and anything that
// turns out not to be a regular file (a folder: EISDIR; a FIFO, a socket, a device: EINVAL) is closed
// again, so that no file a document or a caller names can hold the reader.
int qor_openRegularFile(const char* path, int flags);

#endif
