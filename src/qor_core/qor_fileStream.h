// qor::FileStream: the framework's buffered file. It keeps one block of 256 KiB, aligned to 256 KiB
// boundaries of the file when reading, so a file is read with one fread per block, small writes are
// gathered and written a block at a time, and a seek inside the buffered block costs no system
// call. qor::InputStreamFile, qor::OutputStreamFile and qor::IOStreamFile put it behind the stream
// interfaces.
//
// Every transfer positions the C library file explicitly first and every write is flushed at once,
// so reading and writing may follow each other in read-write mode. A failed read, write, flush or close sets an error flag (hasError)
// instead of passing silently, and keeps the system's reason (getErrorNumber): a full disk is a failed
// save that can say why.
#ifndef QOR_CORE_FILE_STREAM_H
#define QOR_CORE_FILE_STREAM_H

#include "qor_classGUIDs.h"
#include "qor_stream.h"

#include <cstdio>

namespace qor {

QOR_DECLARE_COMPANION(FileStreamReserved, FileStream)
QOR_DECLARE_COMPANION(InputStreamFileReserved, InputStreamFile)
QOR_DECLARE_COMPANION(OutputStreamFileReserved, OutputStreamFile)
QOR_DECLARE_COMPANION(IOStreamFileReserved, IOStreamFile)

class FileStream : public Object, public virtual IFileStream {
public:
    static constexpr uint64_t BLOCK_SIZE = 0x40000;

    FileStream();
    ~FileStream() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    // A relative path is taken below the current working directory; backslashes become slashes.
    // Reading needs a regular file.
    bool_t open(const String& path, AccessEnum access, bool_t create) override;
    // A length of 0 reads the rest of the file (below 4 GiB).
    size_t readBytes(void* dst, size_t len) override;
    bool_t readString(String& out, size_t count) override;
    // The bytes taken; 0 once a write of the file has failed.
    size_t writeBytes(const void* src, size_t len) override;
    // False for an empty text.
    bool_t writeString(const String& text) override;
    bool_t seek(size_t offset, int whence) override;
    void flush() override;
    void close() override;
    uint64_t getSize() const override;
    AccessEnum getAccess() const override;
    bool_t hasError() const override;
    int32_t getErrorNumber() const override;
    FileStreamReserved* getFileStreamReserved() const override;

    void init_This();
    // Flushes, closes the file and frees the buffer.
    void release_This();

    FILE* m_file;
    AccessEnum m_access;
    uint64_t m_size;
    unsigned char* m_buffer;
    uint64_t m_bufferLength;
    uint64_t m_bufferCapacity;
    uint64_t m_bufferPosition;
    uint64_t m_position;
    // Reading: the end of the buffered range. Writing: the file offset of the buffer's first byte.
    uint64_t m_blockOffset;
    // Reading and read-write: the file offset of the buffer's first byte (a block start).
    uint64_t m_bufferStart;
    // Read-write: the buffer holds bytes not yet written to the file.
    bool_t m_bufferDirty;
    bool_t m_error;
    // errno of the first failure of the session (or of the failed open).
    int32_t m_errorNumber;
    FileStreamReserved* m_fileStreamReserved;

private:
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    void reserveBuffer(uint64_t capacity);
    void freeBuffer();
    // Sets m_error; the first failure of a session keeps errno as its reason.
    void recordFailure();
    // Positions the file and transfers; a failure sets m_error.
    size_t readAt(uint64_t offset, unsigned char* dst, uint64_t len);
    bool_t writeAt(uint64_t offset, const unsigned char* src, uint64_t len);
    // Read and read-write: makes the buffer hold the block of m_position.
    void loadBlockOfPosition();
    // Read-write: writes the buffer back when it holds unwritten bytes.
    bool_t writeBackBuffer();
    // The end of the data the stream can reach: the file, plus bytes still buffered.
    uint64_t getDataEnd() const;
    size_t writeBytesSequential(const unsigned char* src, size_t len);
    size_t writeBytesReadWrite(const unsigned char* src, size_t len);
};

class InputStreamFile : public InputStream, public virtual IInputStreamFile {
public:
    InputStreamFile();
    ~InputStreamFile() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    size_t readBytes(void* dst, size_t len) override;
    bool_t readString(String& out, size_t count) override;
    bool_t seek(size_t offset, int whence) override;
    bool_t isSeekAvailable() const override;

    // A failed open keeps the file stream it made: open once, release the object on failure.
    bool_t open(const String& path) override;
    uint64_t getFileSize() const override;
    void setFileStream(IFileStream* fileStream) override;
    InputStreamFileReserved* getInputStreamFileReserved() const override;

    void init_This();
    void release_This();

    IFileStream* m_fileStream;
    InputStreamFileReserved* m_inputStreamFileReserved;

private:
    InputStreamFile(const InputStreamFile&) = delete;
    InputStreamFile& operator=(const InputStreamFile&) = delete;
};

class OutputStreamFile : public OutputStream, public virtual IOutputStreamFile {
public:
    OutputStreamFile();
    ~OutputStreamFile() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    size_t writeBytes(const void* src, size_t len) override;
    bool_t writeString(const String& text) override;
    bool_t seek(size_t offset, int whence) override;
    bool_t isSeekAvailable() const override;
    void flush() override;

    bool_t open(const String& path) override;
    void setFileStream(IFileStream* fileStream) override;
    bool_t hasError() const override;
    int32_t getErrorNumber() const override;
    bool_t close() override;
    OutputStreamFileReserved* getOutputStreamFileReserved() const override;

    void init_This();
    void release_This();

    IFileStream* m_fileStream;
    OutputStreamFileReserved* m_outputStreamFileReserved;

private:
    OutputStreamFile(const OutputStreamFile&) = delete;
    OutputStreamFile& operator=(const OutputStreamFile&) = delete;
};

// Its input and output streams share one file stream, hence one position.
class IOStreamFile : public IOStream, public virtual IIOStreamFile {
public:
    IOStreamFile();
    ~IOStreamFile() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    // Moves the shared position once.
    bool_t seek(size_t offset, int whence) override;

    bool_t open(const String& path, bool_t create) override;
    void setFileStream(IFileStream* fileStream) override;
    IOStreamFileReserved* getIOStreamFileReserved() const override;

    void init_This();
    void release_This();

    IFileStream* m_fileStream;
    IOStreamFileReserved* m_ioStreamFileReserved;

private:
    IOStreamFile(const IOStreamFile&) = delete;
    IOStreamFile& operator=(const IOStreamFile&) = delete;
};

} // namespace qor

#endif
