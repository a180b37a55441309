// qor::AtomicFileWriter: a file replaced whole or not at all. The bytes go to a temporary file beside
// the target (in its folder, so that the final rename stays on one file system); every write and the
// close are checked, and only then does a rename put the temporary file in the target's place. A
// writer destroyed before that removes its temporary file, so a failed save (a full disk) leaves an
// existing target as it was and no stray file. The step that fails keeps the system's reason.
#ifndef QOR_CORE_ATOMIC_FILE_WRITER_H
#define QOR_CORE_ATOMIC_FILE_WRITER_H

#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

class IOutputStreamFile;

class AtomicFileWriter {
public:
    // path: the target, absolute or below the current working directory.
    explicit AtomicFileWriter(const String& path);
    // Removes the temporary file unless it has replaced the target.
    ~AtomicFileWriter();

    // Creates the temporary file.
    bool_t open();
    // Appends the bytes; false once any write has failed, after which nothing more is written.
    bool_t write(const void* bytes, size_t size);
    // Closes the temporary file: false when anything written since open was not stored.
    bool_t close();
    // Moves the closed, complete temporary file onto the target.
    bool_t replaceTarget();

    // The system's error number (errno) of the step that failed; 0 while none has.
    int32_t getErrorNumber() const;

    // The four steps for bytes held whole in memory; errorNumber receives the reason of a failure.
    static bool_t writeWholeFile(const String& path, const void* bytes, size_t size, int32_t& errorNumber);

private:
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Keeps the first reason; a step that failed without one reads as an I/O error.
    void fail(int32_t errorNumber);

    String m_path;
    String m_temporaryPath;
    IOutputStreamFile* m_stream;
    bool_t m_created;
    bool_t m_closed;
    bool_t m_failed;
    bool_t m_moved;
    int32_t m_errorNumber;
};

} // namespace qor

#endif
