// The frame-rate log, the run's results: one report line a second, each written and flushed at once
// and checked. The first line that is not stored is reported with the system's reason (a WARNING in
// the main log and on standard error) and the run goes on; at the end standard error says how many
// report lines were lost, so that no result goes missing without a word.
#ifndef PALLIMEX_FRAME_RATE_LOG_H
#define PALLIMEX_FRAME_RATE_LOG_H

#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {
class IOutputStreamFile;
}

namespace pallimex {

// "Unable to write log file:%s: %s" with the log's path and the system's reason.
extern const char* const FRAME_RATE_LOG_UNWRITTEN_FORMAT;
// "Frame-rate report lines not written to log file:%s: %llu" with the path and the count.
extern const char* const FRAME_RATE_LINES_LOST_FORMAT;

// Held by the application for the whole run. Its stream is released by close only: a process that
// ends on a fatal path releases nothing.
class FrameRateLog {
public:
    // Creates the file; one that does not open is left out with its WARNING, and the run goes on.
    bool_t open(const qor::String& path);
    bool_t isOpen() const;
    // Writes the report line and flushes it.
    void writeLine(const qor::String& line);
    // Flushes and closes the file, then tells of the lines lost.
    void close();
    uint64_t getLostLines() const;

private:
    // Reports the first failure only, with the stream's reason.
    void reportFailure(const char* function);

    qor::IOutputStreamFile* m_stream = nullptr;
    qor::String m_path;
    uint64_t m_lostLines = 0;
    bool_t m_failureReported = 0;
};

} // namespace pallimex

#endif
