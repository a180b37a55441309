#include "pallimex_frameRateLog.h"

#include "pallimex_messages.h"
#include "qor_api_stream.h"

#include <cerrno>
#include <cstring>

namespace pallimex {

const char* const FRAME_RATE_LOG_UNWRITTEN_FORMAT = "Unable to write log file:%s: %s";
const char* const FRAME_RATE_LINES_LOST_FORMAT = "Frame-rate report lines not written to log file:%s: %llu";

bool_t FrameRateLog::open(const qor::String& path)
{
    m_path = path;
    m_stream = qor_createObject<qor::IOutputStreamFile>();
    if (m_stream != nullptr && m_stream->open(path)) return 1;
    warnWithConsoleCopy(MAIN_SIGNATURE, FRAME_RATE_LOG_UNOPENED_FORMAT, path.m_data);
    if (m_stream != nullptr) m_stream->release();
    m_stream = nullptr;
    return 0;
}

bool_t FrameRateLog::isOpen() const { return m_stream != nullptr; }

void FrameRateLog::writeLine(const qor::String& line)
{
    if (m_stream == nullptr) return;
    // The stream takes nothing more once a write has failed: every later line is lost too.
    const bool_t taken = m_stream->writeString(line);
    m_stream->flush();
    if (taken && !m_stream->hasError()) return;
    ++m_lostLines;
    reportFailure(ITERATE_MAIN_LOOP_SIGNATURE);
}

void FrameRateLog::close()
{
    if (m_stream == nullptr) return;
    m_stream->flush();
    if (!m_stream->close()) reportFailure(MAIN_SIGNATURE);
    m_stream->release();
    m_stream = nullptr;
    if (m_lostLines != 0)
        warnWithConsoleCopy(MAIN_SIGNATURE, FRAME_RATE_LINES_LOST_FORMAT, m_path.m_data, (unsigned long long)m_lostLines);
}

uint64_t FrameRateLog::getLostLines() const { return m_lostLines; }

void FrameRateLog::reportFailure(const char* function)
{
    if (m_failureReported) return;
    m_failureReported = 1;
    const int32_t errorNumber = m_stream->getErrorNumber();
    warnWithConsoleCopy(function, FRAME_RATE_LOG_UNWRITTEN_FORMAT, m_path.m_data,
                        std::strerror(errorNumber != 0 ? errorNumber : EIO));
}

} // namespace pallimex
