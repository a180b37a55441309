#include "pallimex_frameRateLog.h"

#include "pallimex_messages.h"
#include "qor_applicationData.h"
#include "qor_log.h"
#include "qor_process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pallimex {

const char* const FRAME_RATE_LINES_LOST_FORMAT = "Frame-rate report lines not written to log file:%s: %llu";
const char* const FRAME_RATE_LOG_WRITTEN_FORMAT = "Frame-rate log: %s\n";

namespace {

// Writes every byte, again after a signal or a partial write; false with errno set on failure.
bool writeWhole(int descriptor, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

// A run that ends on a fatal path (std::exit) has written every line it counted: its log is still
// named, without the logging that shut-down has left behind.
FrameRateLog::~FrameRateLog()
{
    if (m_descriptor < 0) return;
    ::close(m_descriptor);
    printName();
}

bool_t FrameRateLog::open(const qor::String& path)
{
    qor::String suffix;
    const int descriptor = qor_createLogFileExclusively(path, suffix);
    if (descriptor < 0) {
        const int errorNumber = errno;
        warnWithConsoleCopy(MAIN_SIGNATURE, FRAME_RATE_LOG_UNOPENED_FORMAT, path.m_data, std::strerror(errorNumber));
        return 0;
    }
    return open(descriptor, qor_insertBeforeFileExtension(path, suffix));
}

bool_t FrameRateLog::open(int descriptor, const qor::String& path)
{
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_descriptor = descriptor;
    m_path = path;
    m_absolutePath.clear();
    if (!path.isAbsolutePath()) qor_getCurrentWorkingDirectory(m_absolutePath);
    m_absolutePath += path;
    m_lostLines = 0;
    m_failed = 0;
    return 1;
}

bool_t FrameRateLog::isOpen() const { return m_descriptor >= 0; }

const qor::String& FrameRateLog::getPath() const { return m_path; }

void FrameRateLog::writeLine(const qor::String& line)
{
    if (m_descriptor < 0) return;
    // Nothing more is written once a write has failed: every later line is lost too, and a line
    // written after a lost one would leave a gap nobody sees.
    if (!m_failed && writeWhole(m_descriptor, line.m_data, line.getLength())) return;
    const int errorNumber = errno;
    ++m_lostLines;
    reportFailure(ITERATE_MAIN_LOOP_SIGNATURE, errorNumber);
}

void FrameRateLog::close()
{
    if (m_descriptor < 0) return;
    if (::close(m_descriptor) != 0) reportFailure(MAIN_SIGNATURE, errno);
    m_descriptor = -1;
    if (m_lostLines != 0)
        warnWithConsoleCopy(MAIN_SIGNATURE, FRAME_RATE_LINES_LOST_FORMAT, m_path.m_data, (unsigned long long)m_lostLines);
    printName();
}

uint64_t FrameRateLog::getLostLines() const { return m_lostLines; }

void FrameRateLog::printName() const
{
    std::printf(FRAME_RATE_LOG_WRITTEN_FORMAT, m_absolutePath.m_data);
    std::fflush(stdout);
}

void FrameRateLog::reportFailure(const char* function, int errorNumber)
{
    if (m_failed) return;
    m_failed = 1;
    warnWithConsoleCopy(function, QOR_LOG_UNWRITTEN_FORMAT, m_path.m_data,
                        std::strerror(errorNumber != 0 ? errorNumber : EIO));
}

} // namespace pallimex
