// qor::AtomicFileWriter: a file replaced whole or not at all, keeping what its owner relies on.
// - The file replaced is the one the path names once symbolic links are followed: a link stays a
//   link, and the file it names gets the new bytes.
// - The bytes go to a temporary file of a short name of its own in that file's folder (so that the
//   final rename stays on one file system, and any name that fits as the target fits here too). It
//   is created exclusively, never through an existing file or link, with no wider mode than the
//   result's.
// - Every write and the close are checked, and the data reach the disk before a rename puts the
//   temporary file in the target's place: a crash leaves the old file or the new one, never an
//   empty one. A writer destroyed before that removes its temporary file, so a failed save (a full
//   disk) leaves an existing target as it was and no stray file.
// - A replaced file keeps its permission bits, and its owner and group where the process may set
//   them; a new file gets the mode a plain create gives. A file the process may not write, or a
//   folder it may not write in, is refused as a plain create would refuse it.
// The step that fails keeps the system's reason.
#ifndef QOR_CORE_ATOMIC_FILE_WRITER_H
#define QOR_CORE_ATOMIC_FILE_WRITER_H

#include "qor_string.h"
#include "qor_types.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace qor {

class AtomicFileWriter {
public:
    // path: the target, absolute or below the current working directory.
    explicit AtomicFileWriter(const String& path);
    // Removes the temporary file unless it has replaced the target.
    ~AtomicFileWriter();

    // Follows the target's links and creates the temporary file.
    bool_t open();
    // Appends the bytes; false once any write has failed, after which nothing more is written.
    bool_t write(const void* bytes, size_t size);
    // Gives the temporary file the replaced file's mode and owner, stores it on the disk and closes
    // it: false when anything written since open was not stored.
    bool_t close();
    // Moves the closed, complete temporary file onto the target.
    bool_t replaceTarget();

    // The system's error number (errno) of the step that failed; 0 while none has.
    int32_t getErrorNumber() const;

    // The four steps for bytes held whole in memory; errorNumber receives the reason of a failure.
    static bool_t writeWholeFile(const String& path, const void* bytes, size_t size, int32_t& errorNumber);

    // The name open tries at its attempt-th try for the temporary file, in the replaced file's
    // folder; a name already taken (by any file or link) is passed over for the next.
    static String getTemporaryFileName(uint32_t attempt);

private:
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Keeps the first reason; a step that failed without one reads as an I/O error.
    void fail(int32_t errorNumber);
    // Creates the temporary file in the folder under the first free name.
    bool_t createTemporaryFile(const String& folder, mode_t mode);

    String m_path;
    // The file replaced: m_path with the symbolic links at its end followed.
    String m_replacedPath;
    String m_temporaryPath;
    int m_descriptor;
    // An existing regular file is replaced: its mode and owner pass to the new one.
    bool_t m_replacing;
    mode_t m_replacedMode;
    uid_t m_replacedOwner;
    gid_t m_replacedGroup;
    bool_t m_created;
    bool_t m_closed;
    bool_t m_failed;
    bool_t m_moved;
    int32_t m_errorNumber;
};

} // namespace qor

#endif
