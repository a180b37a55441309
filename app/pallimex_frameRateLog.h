// The frame-rate log, the run's results: one report line a second, each written at once and checked.
// The file is the run's own: made new, under a name with a suffix where another run's log has the
// name already. The first line that is not stored is reported with the system's reason (a WARNING in
// the main log and on standard error) and the run goes on; at the end standard error says how many
// report lines were lost, so that no result goes missing without a word, and standard output names
// the file written.
#ifndef PALLIMEX_FRAME_RATE_LOG_H
#define PALLIMEX_FRAME_RATE_LOG_H

#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace pallimex {

// A line the disk refuses is told with the main log's text, QOR_LOG_UNWRITTEN_FORMAT.
// "Frame-rate report lines not written to log file:%s: %llu" with the path and the count.
extern const char* const FRAME_RATE_LINES_LOST_FORMAT;
// "Frame-rate log: %s\n" with the absolute path of the log written, the last line of a run that had one.
extern const char* const FRAME_RATE_LOG_WRITTEN_FORMAT;

// Held by the application for the whole run. Its file is closed by close, or else when the object
// goes (a process that ends on a fatal path, every line already written), which names it too.
class FrameRateLog {
public:
    FrameRateLog() = default;
    ~FrameRateLog();

    // Makes the file, relative paths below the working directory (qor_createLogFileExclusively):
    // path, or the first free name with a suffix. One that cannot be made is left out with its
    // WARNING and the system's reason, and the run goes on.
    bool_t open(const qor::String& path);
    // Takes a descriptor open for writing as the log's file, named path; the log closes it.
    bool_t open(int descriptor, const qor::String& path);
    bool_t isOpen() const;
    // The file written: the path opened, with the suffix it took.
    const qor::String& getPath() const;
    // Writes the report line whole.
    void writeLine(const qor::String& line);
    // Closes the file, tells of the lines lost, then names the file on standard output.
    void close();
    uint64_t getLostLines() const;

private:
    FrameRateLog(const FrameRateLog&) = delete;
    FrameRateLog& operator=(const FrameRateLog&) = delete;

    // The last line of a run that had the log: its absolute path on standard output.
    void printName() const;
    // Reports the first failure only, with errorNumber's reason.
    void reportFailure(const char* function, int errorNumber);

    int m_descriptor = -1;
    qor::String m_path;
    qor::String m_absolutePath;
    uint64_t m_lostLines = 0;
    bool_t m_failed = 0;
};

} // namespace pallimex

#endif
