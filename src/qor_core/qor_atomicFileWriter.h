// qor::AtomicFileWriter: a file written as a plain create-and-write would leave it, replaced whole
// or not at all where it can be.
// - A path that names something (a file, a link, a dangling link) is opened once, as a plain create
//   opens it but without truncating it (O_WRONLY|O_CREAT): the kernel follows the links with all its
//   checks (a link or a FIFO planted in a sticky folder, a read-only file, a folder, a running
//   program, an immutable file are refused with its reason) and makes the missing file that a link
//   names. Everything after is decided on that descriptor. A missing name gets a new, unnamed file in
//   the path's folder, named as the target when complete. A name that another file has taken by then
//   is replaced where that file is a plain file such as a save makes (a regular file of this user's
//   with one link, not mounted over): the last save wins. Anything else there (another user's file,
//   a link, a FIFO, a folder) is left to it, and the save fails with EEXIST (describeError).
// - A regular file with one link whose owner and group the writer keeps (its own, or any when the
//   writer is root), named in a folder where the writer may create a file and whose entries may be
//   renamed (not append-only or immutable), and not mounted over its name, is replaced: the bytes go
//   to an unnamed file in that folder (a short-named, exclusively created one where the file system
//   has no unnamed files, or where /proc cannot name an unnamed one), made with no access for anyone
//   but its owner, which gets the old file's owner, group, mode, extended attributes (ACLs included)
//   and the inode flags a user may set before any byte is written, and is
//   named and put in the old file's place only once its bytes are synced: the two files exchange
//   their names, and the old one, now under the new one's, is removed. Whatever took the name since
//   open is left to it as for a new file (another save's plain file is replaced, anything else gets
//   its name back and the save fails with EEXIST; where the name cannot be given back, nothing is
//   removed: the new file keeps the name, that file the new one's .PID-N.saving name, and
//   describeError says where it lies); a file system that cannot exchange names renames
//   the new file over whatever holds the name. A failed save (a full disk: a replace needs room for
//   both files at once; a shortage of descriptors or memory) leaves the old file as it was. A user
//   who is not root keeps only the extended attributes it can read (trusted.* ones are lost).
// - A crash can leave a short-named copy (.PID-N.saving) beside the target: a replace names its new
//   file so before the exchange (as does a new file whose name another file took), and where the file
//   system has no unnamed files, or /proc cannot name one, the new file has that name from the start.
//   The copy is the new file, whole or partial, or, between the exchange and the removal, the old file
//   whole. A file that the open made through a link to a missing file is
//   the writer's own and is replaced as such; a crash leaves it empty, as a plain create would, and a
//   failed save removes it while its name still names it and it is still empty with one link (a
//   folder descriptor is held for that from before the open, so that no shortage keeps it). The
//   writer removes no other file and replaces no file that it may not.
// - Everything else is written in place, truncated as a plain create truncates it: a FIFO (a reader
//   that has gone ends the process with SIGPIPE, as it ends any writer), a device or a socket, a file
//   with more links, another user's file, a file whose attributes cannot be copied, a file in a folder
//   the writer may not write in or whose entries may not be renamed, a file mounted over its name, a
//   file named in no folder that can be found (by its path, by /proc or, without /proc, by following
//   the links' texts). Such a file can be left partial by a
//   failed write.
// - A new file gets the mode a plain create gives; a set-ID bit is kept or dropped as a write by
//   this process would.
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
    // The reason to give for an error number of a failed save: the system's (strerror), but for
    // EEXIST, which says that another file took the name while the new file was written, and, where
    // the latest such save on this thread could not give that file its name back, why and at which
    // path it lies now (valid until the thread's next such save).
    static const char* describeError(int32_t errorNumber);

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
    // Fails with the reason where it is a shortage of descriptors or memory, which must not turn a
    // replace into a write in place. Returns false.
    bool_t failOnShortage(int32_t errorNumber);
    // A path that names nothing: a new file, made in the path's folder.
    bool_t openNewFile();
    // A path that names something: the one open of the target, and what is written. linkDangled:
    // the path was a link to a missing file when looked at.
    bool_t openTarget(bool_t linkDangled);
    // Whether the open regular file is the writer's own plain file, named in a folder where a new
    // file may be renamed over it (m_folder and m_name then name it there).
    bool_t isReplaceable(int target, const struct statx& status);
    // Finds the folder that names the open file: the path's own where its last part is no link,
    // else the one the kernel names; false where none can be found.
    bool_t findFolderOfOpenFile(int descriptor, const struct statx& status);
    // Opens the folder as m_folder where m_name there names the file; false and closed otherwise.
    bool_t openFolderNaming(const String& folder, const struct statx& status);
    // Makes the new file in m_folder; false with errno set when the folder refuses it.
    bool_t createNewFile(mode_t mode);
    // Gives the new file the owner, group, mode and attributes of the replaced one; false with errno
    // set where they cannot all be given.
    bool_t copyAttributesOfReplaced(int replaced, const struct statx& status);
    // Removes the name from m_folder while it still names the file (and, with onlyEmpty, while that
    // file is still empty with one link): a file that took the name since is never removed.
    void removeOwnName(const String& name, const struct statx& file, bool_t onlyEmpty);
    // Drops the new file (before it replaced anything).
    void dropNewFile();
    // Gives the unnamed new file a name in m_folder: the target's own, or a free temporary one.
    bool_t nameNewFile(bool_t asTarget);
    // Whether the name, taken since open, names a plain file such as a save makes, which a new file
    // replaces: a regular file of this user's with one link, not mounted over. errno is EEXIST after.
    bool_t isNameTakenByPlainFile();
    // Whether the file (below m_folder) is a plain file such as a save makes: a regular file of this
    // user's with one link, not mounted over its name.
    bool_t isPlainFile(const struct statx& file);
    // Moves the named new file from its temporary name to the target's.
    bool_t moveNewFileToTarget();
    // After the exchange of a replace: keeps the new file at the name and removes what came out of it
    // where that is the replaced file or another save's, else gives the name back (where that fails,
    // nothing is removed and the reason says where that file lies); false with errno set then.
    bool_t settleExchange();
    // Makes the reason of this thread's EEXIST say that what took the name could not be given it
    // back (reason: the system's) and lies at the new file's temporary name.
    void describeNameKeptAside(int32_t reason);

    String m_path;
    ModeEnum m_mode;
    // The file written: the new file or, in place, the target.
    int m_descriptor;
    // The target's folder (an O_PATH descriptor) and its name there, for a new or replacing file.
    int m_folder;
    String m_name;
    // The path the folder of a replaced file was opened by, to name it without /proc.
    String m_folderPath;
    // The new file's name in m_folder while it has one that is not the target's.
    String m_temporaryName;
    // The replaced file, held open from the one open to the exchange (so that no other file can
    // take its inode number meanwhile), and its status then.
    int m_replaced;
    struct statx m_replacedFile;
    // Which files the writer made: the new file, and the target where the one open made it.
    struct statx m_newFile;
    struct statx m_madeTarget;
    bool_t m_madeTargetKnown;
    bool_t m_unnamed;
    bool_t m_closed;
    bool_t m_failed;
    bool_t m_moved;
    // What took the name keeps the new file's temporary one: the exchange back failed.
    bool_t m_nameKeptAside;
    int32_t m_errorNumber;
};

} // namespace qor

#endif
