// qor::AtomicFileWriter: a file written as a plain create-and-write would leave it, replaced whole
// or not at all where it can be.
// - The kernel follows the path's links, with its own checks (a link it refuses to follow is
//   refused with its reason), and names the file it reached; that file is the one written. A link
//   to a missing file makes the file it names, as a plain create through the link would.
// - A regular file with one link whose owner and group the writer keeps (its own, or any when the
//   writer is root), in a folder where the writer may create a file, is replaced: the bytes go to
//   an unnamed file in that folder (a short-named, exclusively created one where the file system
//   has no unnamed files), which gets the old file's owner, group, mode and extended attributes
//   (ACLs included) and is named and renamed over the old file only once its bytes are synced. A
//   crash while the bytes are written leaves the old file and no other; a failed save (a full disk:
//   a replace needs room for both files at once) leaves the old file as it was.
// - Everything else is written in place through the kernel's own open, as a plain write writes it:
//   a FIFO, a device or a socket, a file with more links, another user's file, a file whose
//   attributes cannot be copied, a file in a folder the writer may not write in. Such a file can be
//   left partial by a failed write.
// - A new file gets the mode a plain create gives; a set-ID bit is kept or dropped as a write by
//   this process would; a read-only file, a folder and a new file in a folder that cannot be
//   written are refused as a plain create would refuse them.
// Every write and close is checked, and the step that fails keeps the system's reason.
#ifndef QOR_CORE_ATOMIC_FILE_WRITER_H
#define QOR_CORE_ATOMIC_FILE_WRITER_H

#include "qor_string.h"
#include "qor_types.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace qor {

class AtomicFileWriter {
public:
    // path: the target, absolute or below the current working directory.
    explicit AtomicFileWriter(const String& path);
    // Drops the new file unless it has replaced the target.
    ~AtomicFileWriter();

    // Opens the target through the kernel and settles how it is written (replaced, made or written
    // in place).
    bool_t open();
    // Appends the bytes; false once any write has failed, after which nothing more is written.
    bool_t write(const void* bytes, size_t size);
    // Stores what was written on the disk and, for a file written in place, closes it: false when
    // anything written since open was not stored.
    bool_t close();
    // Puts the closed, complete new file in the target's place (nothing to do for a file written in
    // place).
    bool_t replaceTarget();

    // The system's error number (errno) of the step that failed; 0 while none has.
    int32_t getErrorNumber() const;

    // The four steps for bytes held whole in memory; errorNumber receives the reason of a failure.
    static bool_t writeWholeFile(const String& path, const void* bytes, size_t size, int32_t& errorNumber);

    // The name tried at the attempt-th try for a named file beside the target (the new file under a
    // name of its own before its rename, or the whole temporary file where the file system has no
    // unnamed files); a name already taken (by any file or link) is passed over for the next.
    static String getTemporaryFileName(uint32_t attempt);

    // Whether the new file is written unnamed where the file system allows it (the default); tests
    // turn it off to run the named fallback.
    static void setUnnamedFilesAllowed(bool_t allowed);

private:
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    enum ModeEnum {
        MODE_NONE,
        // A new file, named as the target when complete.
        MODE_CREATE,
        // A new file renamed over the old one when complete.
        MODE_REPLACE,
        // The target itself, opened for writing.
        MODE_IN_PLACE,
    };

    // Keeps the first reason; a step that failed without one reads as an I/O error. Returns false.
    bool_t fail(int32_t errorNumber);
    // Closes the descriptor and fails with the reason errno held.
    bool_t failClosing(int descriptor);
    // A path that names nothing: a new file, made in the path's folder or through its link.
    bool_t openNewFile();
    // An existing regular file opened for writing: replaced where that leaves what a plain write
    // would, else written in place.
    bool_t openRegularFile(int writable);
    // Looks up the folder that the kernel names for the open file and checks that its name there is
    // still that file; false where it cannot be named.
    bool_t findFolderOfOpenFile(int descriptor, const struct stat& status);
    // Makes the new file in m_folder; false with errno set when the folder refuses it.
    bool_t createNewFile(mode_t mode);
    // Gives the new file the owner, group, mode and attributes of the replaced one; false where
    // they cannot all be given.
    bool_t copyAttributesOfReplaced(int replaced, const struct stat& status);
    // Drops the new file (before it replaced anything).
    void dropNewFile();
    // Gives the unnamed new file a name in m_folder: the target's own, or a free temporary one.
    bool_t nameNewFile(bool_t asTarget);

    String m_path;
    ModeEnum m_mode;
    // The file written: the new file or, in place, the target.
    int m_descriptor;
    // The target's folder (an O_PATH descriptor) and its name there, for a new or replacing file.
    int m_folder;
    String m_name;
    // The new file's name in m_folder while it has one that is not the target's.
    String m_temporaryName;
    bool_t m_unnamed;
    bool_t m_closed;
    bool_t m_failed;
    bool_t m_moved;
    int32_t m_errorNumber;
};

} // namespace qor

#endif
