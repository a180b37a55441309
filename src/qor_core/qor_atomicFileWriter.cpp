#include "qor_atomicFileWriter.h"

#include "qor_api_stream.h"
#include "qor_process.h"
#include "qor_threading.h"

#include <cerrno>
#include <cstdio>

namespace qor {

namespace {

// A name for the temporary file, beside the target and unique in the process.
String getTemporaryPath(const String& path)
{
    static volatile unsigned int s_counter = 0;
    const unsigned int counter = qor_interlockedIncrementUInt32(&s_counter);
    return path + String::newFormatted(".%d-%u.saving", qor_getCurrentProcessId(), counter);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const String& path)
    : m_path(path), m_stream(nullptr), m_created(0), m_closed(0), m_failed(0), m_moved(0), m_errorNumber(0)
{
    // The stream reads backslashes as slashes; the rename must name the same files.
    m_path.setCoherentPathSlashes();
    m_temporaryPath = getTemporaryPath(m_path);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_stream != nullptr) {
        if (!m_closed) m_stream->close();
        m_stream->release();
    }
    if (m_created && !m_moved) std::remove(m_temporaryPath.m_data);
}

void AtomicFileWriter::fail(int32_t errorNumber)
{
    if (!m_failed) m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
    m_failed = 1;
}

bool_t AtomicFileWriter::open()
{
    if (m_stream != nullptr) return 0;
    m_stream = qor_createObject<IOutputStreamFile>();
    if (m_stream == nullptr) {
        fail(ENOMEM);
        return 0;
    }
    m_created = m_stream->open(m_temporaryPath);
    if (!m_created) fail(m_stream->getErrorNumber());
    return m_created;
}

bool_t AtomicFileWriter::write(const void* bytes, size_t size)
{
    if (m_failed || !m_created || m_closed) return 0;
    if (size == 0) return 1;
    if (m_stream->writeBytes(bytes, size) == size) return 1;
    fail(m_stream->getErrorNumber());
    return 0;
}

bool_t AtomicFileWriter::close()
{
    if (!m_created) return 0;
    if (!m_closed) {
        m_closed = 1;
        // The close writes what is still buffered: it decides as much as the writes.
        if (!m_stream->close()) fail(m_stream->getErrorNumber());
    }
    return !m_failed;
}

bool_t AtomicFileWriter::replaceTarget()
{
    if (m_failed || !m_closed || m_moved) return 0;
    errno = 0;
    if (std::rename(m_temporaryPath.m_data, m_path.m_data) != 0) {
        fail(errno);
        return 0;
    }
    m_moved = 1;
    return 1;
}

int32_t AtomicFileWriter::getErrorNumber() const { return m_errorNumber; }

bool_t AtomicFileWriter::writeWholeFile(const String& path, const void* bytes, size_t size, int32_t& errorNumber)
{
    AtomicFileWriter file(path);
    const bool_t written = file.open() && file.write(bytes, size) && file.close() && file.replaceTarget();
    errorNumber = file.getErrorNumber();
    return written;
}

} // namespace qor
