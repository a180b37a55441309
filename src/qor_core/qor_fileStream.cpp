/*
 * Implements buffered file access over a C FILE, and the input, output and two-way streams that
 * forward to it. FileStream keeps its own position and one buffer, and each transfer seeks the
 * FILE explicitly. For write-only access the buffer gathers bytes that follow m_blockOffset;
 * otherwise it mirrors the aligned block around the position and is written back when dirty. The
 * first transfer failure is kept, blocks further writes and survives close. The stream classes
 * share a FileStream by reference count and transfer nothing until open or setFileStream has
 * attached one.
 */
#include "qor_fileStream.h"

#include "qor_file.h"
#include "qor_memory.h"
#include "qor_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qor {

namespace {

uint64_t minimum(uint64_t a, uint64_t b) { return a < b ? a : b; }
uint64_t maximum(uint64_t a, uint64_t b) { return a > b ? a : b; }

// The size of a file opened as a regular one (openRegularFileStream).
bool measureRegularFileSize(FILE* file, uint64_t& size)
{
    // Leaves the file at its start again. On failure errno still holds the reason, which
    // FileStream::open stores.
    if (fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(file);
    if (end < 0 || fseeko(file, 0, SEEK_SET) != 0) return false;
    size = static_cast<uint64_t>(end);
    return true;
}

// A file whose content is read, opened without waiting on what is no regular file (a FIFO would
// hold the reader in its open until a writer came) and refused unless it is one: a directory or a
// device has no size that a reader may trust (glibc reports a directory's as nearly 2^63).
FILE* openRegularFileStream(const char* path, int flags, const char* mode)
{
    // The flags and the mode must agree, as O_RDONLY with "rb" or O_RDWR with "r+b", because
    // fdopen only wraps the descriptor that is already open.
    const int descriptor = qor_openRegularFile(path, flags);
    if (descriptor < 0) return nullptr;
    FILE* file = fdopen(descriptor, mode);
    if (file == nullptr) {
        // Until fdopen succeeds the descriptor belongs to this function and has to be closed here.
        // errno is saved around close, which may change it.
        const int reason = errno;
        close(descriptor);
        errno = reason;
    }
    return file;
}

} // namespace

// ---- FileStream

QOR_DEFINE_STREAM_CLASS_IDENTITY(FileStream, Object, IFileStream, QOR_FILE_STREAM_CLASS_GUID)

FileStream::FileStream() : m_file(nullptr), m_buffer(nullptr), m_error(0), m_errorNumber(0), m_fileStreamReserved(nullptr)
{
    m_fileStreamReserved = new FileStreamReserved(this);
    FileStream::init_This();
}

// The qualified call runs this class's own release, which writes out buffered bytes and closes the
// file, so a stream dropped without close() still stores its data.
FileStream::~FileStream()
{
    FileStream::release_This();
    m_fileStreamReserved->release();
}

// Only overwrites the members. It neither closes m_file nor frees m_buffer, so both must have been
// dealt with before, or they leak.
void FileStream::init_This()
{
    m_file = nullptr;
    m_access = ACCESS_READ_WRITE;
    m_size = 0;
    m_buffer = nullptr;
    m_bufferLength = 0;
    m_bufferCapacity = 0;
    m_bufferPosition = 0;
    m_position = 0;
    m_blockOffset = 0;
    m_bufferStart = 0;
    m_bufferDirty = 0;
    m_error = 0;
    m_errorNumber = 0;
}

void FileStream::release_This()
{
    if (m_file != nullptr) {
        // The stream's own buffer must reach the FILE before fclose. The result of fclose counts
        // too, since the system may report a write problem only then.
        flush();
        errno = 0;
        if (fclose(m_file) != 0) recordFailure();
        m_file = nullptr;
    }
    freeBuffer();
}

// Needs a stream without an open file. The current state is replaced only after the new file is
// open and measured; a failed attempt changes nothing but m_errorNumber.
bool_t FileStream::open(const String& path, AccessEnum access, bool_t create)
{
    if (m_file != nullptr) return 0;
    String fullPath;
    // For an absolute path fullPath stays empty, and the append below yields the path itself; a
    // relative one is appended to the working directory.
    if (!path.isAbsolutePath() && !qor_getCurrentWorkingDirectory(fullPath)) return 0;
    fullPath.pushBackUTF8String(path.m_data);
    fullPath.setCoherentPathSlashes();

    const char* mode;
    switch (access) {
    case ACCESS_READ: mode = "rb"; break;
    case ACCESS_WRITE: mode = "wb"; break;
    case ACCESS_READ_WRITE: mode = create ? "w+b" : "r+b"; break;
    default: return 0;
    }
    // Only these modes need a regular file and its size. "wb" and "w+b" empty the file, so its
    // size starts at 0. The create flag has an effect for ACCESS_READ_WRITE only.
    const bool keepsContent = access == ACCESS_READ || (access == ACCESS_READ_WRITE && !create);
    errno = 0;
    FILE* file = keepsContent ? openRegularFileStream(fullPath.m_data, access == ACCESS_READ ? O_RDONLY : O_RDWR, mode)
                              : fopen64(fullPath.m_data, mode);
    if (file == nullptr) {
        m_errorNumber = errno != 0 ? errno : EIO;
        return 0;
    }
    uint64_t size = 0;
    errno = 0;
    if (keepsContent && !measureRegularFileSize(file, size)) {
        // A size that cannot be read.
        m_errorNumber = errno != 0 ? errno : EINVAL;
        // The reason was taken from errno before this call, which could overwrite it.
        fclose(file);
        return 0;
    }
    // The buffer must be freed first, because init_This sets the pointer to null without freeing
    // it. m_file is assigned after init_This for the same reason.
    freeBuffer();
    init_This();
    m_file = file;
    m_access = access;
    m_size = size;
    return 1;
}

// Keeps the contents and never shrinks. The first request is met exactly, later ones by doubling:
// from 100, a request for 300 gives 400. The minimum of 1 keeps the doubling loop finite and
// leaves m_buffer non-null even for an empty block.
void FileStream::reserveBuffer(uint64_t capacity)
{
    if (capacity == 0) capacity = 1;
    if (m_buffer == nullptr) {
        m_buffer = static_cast<unsigned char*>(qor_malloc(capacity));
        m_bufferCapacity = capacity;
        return;
    }
    if (capacity <= m_bufferCapacity) return;
    uint64_t grown = m_bufferCapacity;
    while (grown < capacity) grown *= 2;
    m_buffer = static_cast<unsigned char*>(qor_realloc(m_buffer, grown));
    m_bufferCapacity = grown;
}

// Discards unwritten bytes, so flush has to come first where they matter. The null pointer makes
// loadBlockOfPosition load its block afresh.
void FileStream::freeBuffer()
{
    qor_free(m_buffer);
    m_buffer = nullptr;
    m_bufferLength = 0;
    m_bufferCapacity = 0;
    m_bufferPosition = 0;
    m_bufferDirty = 0;
}

// Keeps the reason of the first failure, as later ones are often only its consequences.
void FileStream::recordFailure()
{
    // errno is cleared before each call that may fail, so that a failure without a reason of its
    // own (a short read) does not take a stale one.
    if (!m_error) m_errorNumber = errno != 0 ? errno : EIO;
    m_error = 1;
}

// Callers ask only for bytes within the known size, so fewer than len is a failure and not an
// ordinary end of file. The seek also meets the C rule that a positioning call must separate a
// write from a following read on one FILE.
size_t FileStream::readAt(uint64_t offset, unsigned char* dst, uint64_t len)
{
    errno = 0;
    if (fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) {
        recordFailure();
        return 0;
    }
    const size_t got = fread(dst, 1, len, m_file);
    if (got != len) recordFailure();
    return got;
}

bool_t FileStream::writeAt(uint64_t offset, const unsigned char* src, uint64_t len)
{
    errno = 0;
    // The fflush makes a failure show here, where the block is still known, and not at some later
    // call.
    if (fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0 || fwrite(src, 1, len, m_file) != len ||
        fflush(m_file) != 0) {
        recordFailure();
        return 0;
    }
    return 1;
}

// The end of the data as the user sees it, with bytes not yet in the file. If m_size is 100 and
// the buffer starts at 0 and holds 130 bytes, the end is 130. Write-only access counts up to
// m_bufferPosition, since what lies after it in the buffer is no data.
uint64_t FileStream::getDataEnd() const
{
    if (m_access == ACCESS_WRITE) return maximum(m_size, m_blockOffset + m_bufferPosition);
    if (m_buffer != nullptr) return maximum(m_size, m_bufferStart + m_bufferLength);
    return m_size;
}

void FileStream::loadBlockOfPosition()
{
    // Rounds down to a multiple of BLOCK_SIZE: position 2 * BLOCK_SIZE + 5 gives the block at 2 *
    // BLOCK_SIZE and a buffer position of 5.
    const uint64_t blockStart = m_position - m_position % BLOCK_SIZE;
    if (m_buffer == nullptr || m_bufferStart != blockStart) {
        // A failed write-back is recorded in m_error; the block is replaced all the same.
        writeBackBuffer();
        // Must follow the write-back, which can raise m_size; an older size would cut the block
        // short.
        const uint64_t end = minimum(blockStart + BLOCK_SIZE, m_size);
        // At a block boundary that is also the end of the file the length is 0: the block starts
        // empty and is filled by writing.
        const uint64_t length = end > blockStart ? end - blockStart : 0;
        reserveBuffer(length);
        m_bufferLength = length > 0 ? readAt(blockStart, m_buffer, length) : 0;
        m_bufferStart = blockStart;
        m_blockOffset = blockStart + m_bufferLength;
        m_bufferDirty = 0;
    }
    m_bufferPosition = m_position - blockStart;
}

bool_t FileStream::writeBackBuffer()
{
    if (m_access != ACCESS_READ_WRITE || m_buffer == nullptr || !m_bufferDirty || m_bufferLength == 0) return 1;
    // Cleared before the write, so a block that fails is not tried again; the failure stays in
    // m_error.
    m_bufferDirty = 0;
    // Writes the block from its start up to m_bufferLength, not just the changed bytes. That is
    // correct because loadBlockOfPosition filled the rest from the file.
    if (!writeAt(m_bufferStart, m_buffer, m_bufferLength)) return 0;
    m_size = maximum(m_size, m_bufferStart + m_bufferLength);
    return 1;
}

// A null dst skips the bytes: the position advances but nothing is copied. Fewer bytes than
// requested come back at the end of the data or after a failed read.
size_t FileStream::readBytes(void* dst, size_t len)
{
    if (m_file == nullptr || m_access == ACCESS_WRITE) return 0;
    const uint64_t end = getDataEnd();
    if (m_position >= end) return 0;
    // A length of 0 asks for the rest of the file, up to 0xFFFFFFFF bytes in one call.
    if (len == 0) len = 0xFFFFFFFF;
    len = minimum(len, end - m_position);
    unsigned char* destination = static_cast<unsigned char*>(dst);
    size_t done = 0;
    while (done < len) {
        loadBlockOfPosition();
        // Only a failed fread leaves the buffer short of the position.
        if (m_bufferPosition >= m_bufferLength) break;
        // Takes what the current block still has; the next round loads the following block, so a
        // read may span several.
        const size_t take = minimum(m_bufferLength - m_bufferPosition, len - done);
        if (destination != nullptr) memcpy(destination + done, m_buffer + m_bufferPosition, take);
        m_bufferPosition += take;
        m_position += take;
        done += take;
    }
    return done;
}

// count is in characters, and 0 means everything left. The text is appended to out. More bytes
// than needed may be read, after which the position is set back to just behind the last character
// taken.
bool_t FileStream::readString(String& out, size_t count)
{
    if (m_file == nullptr || m_access == ACCESS_WRITE) return 0;
    const uint64_t end = getDataEnd();
    if (m_position >= end) return 0;
    // No more characters than bytes are left, so the read-ahead stays within the file.
    const uint64_t left = end - m_position;
    if (count == 0 || count > left) count = left;
    // A UTF-8 character has at most 4 bytes. With 100 bytes left, a count of 3 reads 12, and a
    // count of 30 reads all 100. Comparing with left / 4 also keeps count * 4 from overflowing.
    const uint64_t wanted = count <= left / 4 ? count * 4 : left;
    unsigned char* bytes = static_cast<unsigned char*>(qor_malloc(wanted + 1));
    const uint64_t start = m_position;
    const size_t got = readBytes(bytes, wanted);
    if (got == 0) {
        qor_free(bytes);
        return 0;
    }
    const size_t walked = measureUTF8Characters(bytes, got, count, 1);
    bytes[walked] = 0;
    out.pushBackUTF8String(reinterpret_cast<const char*>(bytes));
    // For 3 one-byte characters out of 12 bytes read, walked is 3, and the 9 other bytes remain to
    // be read.
    seek(start + walked, 0);
    qor_free(bytes);
    return 1;
}

size_t FileStream::writeBytes(const void* src, size_t len)
{
    // Once a failure is recorded nothing more is accepted, so no later data lands behind a gap.
    // open() clears the error.
    if (m_file == nullptr || m_access == ACCESS_READ || len == 0 || src == nullptr || m_error) return 0;
    const unsigned char* source = static_cast<const unsigned char*>(src);
    return m_access == ACCESS_WRITE ? writeBytesSequential(source, len) : writeBytesReadWrite(source, len);
}

// Here m_bufferLength is the reserved length and m_bufferPosition the number of bytes waiting.
// m_position always equals m_blockOffset + m_bufferPosition.
size_t FileStream::writeBytesSequential(const unsigned char* src, size_t len)
{
    if (m_buffer == nullptr) reserveBuffer(1);
    // The buffer grows only as far as needed and at most to BLOCK_SIZE, so small files use little
    // memory. Whenever the loop below runs, the full block has been reserved.
    if (m_bufferPosition + len > m_bufferLength && m_bufferLength < BLOCK_SIZE) {
        m_bufferLength = minimum(m_bufferPosition + len, BLOCK_SIZE);
        reserveBuffer(m_bufferLength);
    }
    size_t taken = 0;
    // With 10 bytes free in the block and len 25, one round fills the 10 and writes the block; the
    // other 15 stay buffered and the result is 25.
    while (m_bufferPosition + (len - taken) >= BLOCK_SIZE) {
        const size_t fill = BLOCK_SIZE - m_bufferPosition;
        memcpy(m_buffer + m_bufferPosition, src + taken, fill);
        if (!writeAt(m_blockOffset, m_buffer, BLOCK_SIZE)) {
            // The block is lost: report only what earlier blocks stored.
            m_bufferPosition = 0;
            m_position = m_blockOffset;
            return taken;
        }
        taken += fill;
        m_blockOffset += BLOCK_SIZE;
        m_size = maximum(m_size, m_blockOffset);
        m_bufferPosition = 0;
        m_position = m_blockOffset;
    }
    memcpy(m_buffer + m_bufferPosition, src + taken, len - taken);
    m_bufferPosition += len - taken;
    m_position = m_blockOffset + m_bufferPosition;
    return len;
}

// Each round loads the block first, so that the bytes around the new ones are preserved when the
// whole block is written back.
size_t FileStream::writeBytesReadWrite(const unsigned char* src, size_t len)
{
    size_t taken = 0;
    while (taken < len) {
        loadBlockOfPosition();
        // loadBlockOfPosition leaves m_bufferPosition below BLOCK_SIZE, so at least one byte is
        // taken and the loop advances.
        const size_t take = minimum(BLOCK_SIZE - m_bufferPosition, len - taken);
        reserveBuffer(m_bufferPosition + take);
        // Only after a failed fread can the position lie beyond the buffered bytes.
        if (m_bufferPosition > m_bufferLength) memset(m_buffer + m_bufferLength, 0, m_bufferPosition - m_bufferLength);
        memcpy(m_buffer + m_bufferPosition, src + taken, take);
        m_bufferPosition += take;
        // Overwriting bytes in the middle must not shorten the block, hence the maximum.
        m_bufferLength = maximum(m_bufferLength, m_bufferPosition);
        m_bufferDirty = 1;
        m_position += take;
        taken += take;
        // A full block goes to the file at once.
        if (m_bufferPosition == BLOCK_SIZE && !writeBackBuffer()) return taken - take;
    }
    return taken;
}

bool_t FileStream::writeString(const String& text)
{
    if (m_file == nullptr || m_access == ACCESS_READ) return 0;
    if (text.m_size <= 1) return 0;
    // m_size includes the terminating zero, which is not written.
    return writeBytes(text.m_data, text.m_size - 1) > 0;
}

// whence differs from that of fseek: 0 counts from the start, 1 forward from the position, 2
// backward from it and 3 backward from the end. Offsets are unsigned. From position 10, whence 2
// with offset 15 wraps to a huge value and is limited to the end.
bool_t FileStream::seek(size_t offset, int whence)
{
    if (m_file == nullptr) return 0;
    // Writing keeps unflushed bytes beyond m_size: they count as data.
    const uint64_t end = getDataEnd();
    uint64_t position;
    switch (whence) {
    case 0: position = offset; break;
    case 1: position = m_position + offset; break;
    case 2: position = m_position - offset; break;
    case 3: position = end - offset; break;
    default: position = m_position; break;
    }
    // Moving back past the start wraps and lands on the end.
    if (position > end) position = end;

    if (m_access == ACCESS_WRITE) {
        if (position >= m_blockOffset && position <= m_position) {
            // Inside the buffer: later writes replace the buffered bytes and the tail is dropped.
            m_bufferPosition = position - m_blockOffset;
        } else {
            // The waiting bytes belong to the old m_blockOffset, so they must be written before it
            // changes.
            flush();
            if (fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0) return 0;
            m_bufferPosition = 0;
            m_blockOffset = position;
        }
        m_position = position;
        return 1;
    }
    // Reading: the block of the new position is loaded by the next transfer.
    m_position = position;
    if (m_buffer != nullptr && position - position % BLOCK_SIZE == m_bufferStart)
        m_bufferPosition = position - m_bufferStart;
    return 1;
}

// Passes waiting bytes to the file; for ACCESS_READ there is nothing to do. In write-only access
// m_blockOffset moves on by the flushed length, so m_position stays right, and the next block need
// not start at a multiple of BLOCK_SIZE.
void FileStream::flush()
{
    if (m_file == nullptr) return;
    if (m_access == ACCESS_WRITE) {
        if (m_bufferPosition == 0) return;
        if (writeAt(m_blockOffset, m_buffer, m_bufferPosition))
            m_size = maximum(m_size, m_blockOffset + m_bufferPosition);
        m_blockOffset += m_bufferPosition;
        m_bufferPosition = 0;
    } else if (m_access == ACCESS_READ_WRITE) {
        writeBackBuffer();
    }
}

void FileStream::close()
{
    // The last flush and fclose happen in here and may record a failure, so the error is copied
    // only afterwards, before init_This clears it.
    FileStream::release_This();
    // The error of the session stays readable until the next open.
    const bool_t error = m_error;
    const int32_t errorNumber = m_errorNumber;
    FileStream::init_This();
    m_error = error;
    m_errorNumber = errorNumber;
}

// Counts only what has been passed to the file: after 10 bytes are written to a new file it stays
// 0 until a flush or a full block.
uint64_t FileStream::getSize() const { return m_size; }

AccessEnum FileStream::getAccess() const { return m_access; }

bool_t FileStream::hasError() const { return m_error; }

// Also set by a failed open, where hasError stays as it was.
int32_t FileStream::getErrorNumber() const { return m_errorNumber; }

FileStreamReserved* FileStream::getFileStreamReserved() const { return m_fileStreamReserved; }

// ---- InputStreamFile

QOR_DEFINE_STREAM_CLASS_IDENTITY(InputStreamFile, InputStream, IInputStreamFile, QOR_INPUT_STREAM_FILE_CLASS_GUID)

InputStreamFile::InputStreamFile() : m_fileStream(nullptr), m_inputStreamFileReserved(nullptr)
{
    m_inputStreamFileReserved = new InputStreamFileReserved(this);
    InputStreamFile::init_This();
}

InputStreamFile::~InputStreamFile()
{
    InputStreamFile::release_This();
    m_inputStreamFileReserved->release();
}

void InputStreamFile::init_This() { m_fileStream = nullptr; }

// Gives up only this object's reference, so a FileStream shared with other streams stays open for
// them.
void InputStreamFile::release_This()
{
    if (m_fileStream != nullptr) m_fileStream->release();
    m_fileStream = nullptr;
}

size_t InputStreamFile::readBytes(void* dst, size_t len)
{
    return m_fileStream != nullptr ? m_fileStream->readBytes(dst, len) : 0;
}

bool_t InputStreamFile::readString(String& out, size_t count)
{
    return m_fileStream != nullptr ? m_fileStream->readString(out, count) : 0;
}

bool_t InputStreamFile::seek(size_t offset, int whence)
{
    return m_fileStream != nullptr ? m_fileStream->seek(offset, whence) : 0;
}

bool_t InputStreamFile::isSeekAvailable() const { return m_fileStream != nullptr; }

bool_t InputStreamFile::open(const String& path)
{
    if (m_fileStream != nullptr) return 0;
    m_fileStream = qor_createObject<IFileStream>();
    if (m_fileStream == nullptr) return 0;
    // ACCESS_READ ignores the create flag, so the 1 does not create a missing file.
    return m_fileStream->open(path, ACCESS_READ, 1);
}

uint64_t InputStreamFile::getFileSize() const { return m_fileStream != nullptr ? m_fileStream->getSize() : 0; }

void InputStreamFile::setFileStream(IFileStream* fileStream)
{
    // The new stream is referenced before the old one is released, so setting the stream already
    // held cannot destroy it in between. Null detaches the current one.
    if (fileStream != nullptr) fileStream->addRef();
    if (m_fileStream != nullptr) m_fileStream->release();
    m_fileStream = fileStream;
}

InputStreamFileReserved* InputStreamFile::getInputStreamFileReserved() const { return m_inputStreamFileReserved; }

// ---- OutputStreamFile

QOR_DEFINE_STREAM_CLASS_IDENTITY(OutputStreamFile, OutputStream, IOutputStreamFile, QOR_OUTPUT_STREAM_FILE_CLASS_GUID)

OutputStreamFile::OutputStreamFile() : m_fileStream(nullptr), m_outputStreamFileReserved(nullptr)
{
    m_outputStreamFileReserved = new OutputStreamFileReserved(this);
    OutputStreamFile::init_This();
}

OutputStreamFile::~OutputStreamFile()
{
    OutputStreamFile::release_This();
    m_outputStreamFileReserved->release();
}

void OutputStreamFile::init_This() { m_fileStream = nullptr; }

void OutputStreamFile::release_This()
{
    if (m_fileStream != nullptr) m_fileStream->release();
    m_fileStream = nullptr;
}

size_t OutputStreamFile::writeBytes(const void* src, size_t len)
{
    return m_fileStream != nullptr ? m_fileStream->writeBytes(src, len) : 0;
}

bool_t OutputStreamFile::writeString(const String& text)
{
    return m_fileStream != nullptr ? m_fileStream->writeString(text) : 0;
}

bool_t OutputStreamFile::seek(size_t offset, int whence)
{
    return m_fileStream != nullptr ? m_fileStream->seek(offset, whence) : 0;
}

bool_t OutputStreamFile::isSeekAvailable() const { return m_fileStream != nullptr; }

void OutputStreamFile::flush()
{
    if (m_fileStream != nullptr) m_fileStream->flush();
}

// Empties an existing file. After a failed open the FileStream stays attached, so getErrorNumber
// can still give the reason.
bool_t OutputStreamFile::open(const String& path)
{
    if (m_fileStream != nullptr) return 0;
    m_fileStream = qor_createObject<IFileStream>();
    if (m_fileStream == nullptr) return 0;
    return m_fileStream->open(path, ACCESS_WRITE, 1);
}

void OutputStreamFile::setFileStream(IFileStream* fileStream)
{
    if (fileStream != nullptr) fileStream->addRef();
    if (m_fileStream != nullptr) m_fileStream->release();
    m_fileStream = fileStream;
}

bool_t OutputStreamFile::hasError() const { return m_fileStream != nullptr ? m_fileStream->hasError() : 0; }

int32_t OutputStreamFile::getErrorNumber() const
{
    return m_fileStream != nullptr ? m_fileStream->getErrorNumber() : 0;
}

// Reports on the whole session and not just the closing, because FileStream::close keeps the
// recorded error. The FileStream remains attached, so hasError and getErrorNumber still work
// afterwards.
bool_t OutputStreamFile::close()
{
    if (m_fileStream == nullptr) return 0;
    m_fileStream->close();
    return !m_fileStream->hasError();
}

OutputStreamFileReserved* OutputStreamFile::getOutputStreamFileReserved() const
{
    return m_outputStreamFileReserved;
}

// ---- IOStreamFile

QOR_DEFINE_STREAM_CLASS_IDENTITY(IOStreamFile, IOStream, IIOStreamFile, QOR_IO_STREAM_FILE_CLASS_GUID)

IOStreamFile::IOStreamFile() : m_fileStream(nullptr), m_ioStreamFileReserved(nullptr)
{
    m_ioStreamFileReserved = new IOStreamFileReserved(this);
    IOStreamFile::init_This();
}

IOStreamFile::~IOStreamFile()
{
    IOStreamFile::release_This();
    m_ioStreamFileReserved->release();
}

void IOStreamFile::init_This() { m_fileStream = nullptr; }

void IOStreamFile::release_This()
{
    if (m_fileStream != nullptr) m_fileStream->release();
    m_fileStream = nullptr;
}

// Without a file stream of its own it falls back to the seek of IOStream.
bool_t IOStreamFile::seek(size_t offset, int whence)
{
    // Both views move the one shared position: a relative move must happen once.
    if (m_fileStream != nullptr) return m_fileStream->seek(offset, whence);
    return IOStream::seek(offset, whence);
}

// Everything is built in local pointers and taken over only when all parts exist, so a failure
// releases the parts and leaves the object unchanged.
bool_t IOStreamFile::open(const String& path, bool_t create)
{
    if (m_fileStream != nullptr) return 0;
    IFileStream* fileStream = qor_createObject<IFileStream>();
    if (fileStream == nullptr) return 0;
    if (!fileStream->open(path, ACCESS_READ_WRITE, create)) {
        fileStream->release();
        return 0;
    }
    IInputStreamFile* input = qor_createObject<IInputStreamFile>();
    IOutputStreamFile* output = qor_createObject<IOutputStreamFile>();
    if (input == nullptr || output == nullptr) {
        if (input != nullptr) input->release();
        if (output != nullptr) output->release();
        fileStream->release();
        return 0;
    }
    // The reference from creation passes to m_fileStream, and each view adds its own through
    // setFileStream, so the file closes when all three are gone.
    m_fileStream = fileStream;
    input->setFileStream(fileStream);
    output->setFileStream(fileStream);
    // Drops the streams the base still holds before the pointers are overwritten. The creation
    // references of input and output pass to the base, so they are not released here.
    IOStream::release_This();
    m_inputStream = input;
    m_outputStream = output;
    return 1;
}

// Changes the stream that seek uses; the views in m_inputStream and m_outputStream are not touched
// here. As in the other classes, the addRef comes before the release.
void IOStreamFile::setFileStream(IFileStream* fileStream)
{
    if (fileStream != nullptr) fileStream->addRef();
    if (m_fileStream != nullptr) m_fileStream->release();
    m_fileStream = fileStream;
}

IOStreamFileReserved* IOStreamFile::getIOStreamFileReserved() const { return m_ioStreamFileReserved; }

} // namespace qor
