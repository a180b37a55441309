// qor::MemoryStream: a cursor over a counted reference to a byte array, with an access mode; and
// its views qor::InputStreamMemory, qor::OutputStreamMemory and qor::IOStreamMemory, which present
// it through the stream interfaces, so that code reading or writing streams can work in memory.
// Consecutive writes append at the position and the array grows as needed.
#ifndef QOR_CORE_MEMORY_STREAM_H
#define QOR_CORE_MEMORY_STREAM_H

#include "qor_classGUIDs.h"
#include "qor_stream.h"

namespace qor {

QOR_DECLARE_COMPANION(MemoryStreamReserved, MemoryStream)
QOR_DECLARE_COMPANION(InputStreamMemoryReserved, InputStreamMemory)
QOR_DECLARE_COMPANION(OutputStreamMemoryReserved, OutputStreamMemory)
QOR_DECLARE_COMPANION(IOStreamMemoryReserved, IOStreamMemory)

class MemoryStream : public Object, public virtual IMemoryStream {
public:
    MemoryStream();
    ~MemoryStream() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    // Takes a reference on the array; writing does not empty it (writes replace from the start).
    bool_t open(Array<unsigned char>* array, AccessEnum access) override;
    // A count of 0 reads all that is left; a null destination skips the bytes.
    uint64_t readBytes(void* destination, uint64_t count) override;
    bool_t readString(String& text, uint64_t count) override;
    uint64_t writeBytes(const void* source, uint64_t count) override;
    bool_t writeString(const String& text) override;
    bool_t seek(uint64_t offset, int32_t origin) override;
    void close() override;
    AccessEnum getAccess() const override;
    MemoryStreamReserved* getMemoryStreamReserved() const override;

    void init_This();
    void release_This();

    Array<unsigned char>* m_array;
    AccessEnum m_access;
    uint64_t m_position;
    MemoryStreamReserved* m_memoryStreamReserved;

private:
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint64_t getArraySize() const;
};

class InputStreamMemory : public InputStream, public virtual IInputStreamMemory {
public:
    InputStreamMemory();
    ~InputStreamMemory() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    size_t readBytes(void* dst, size_t len) override;
    bool_t readString(String& out, size_t count) override;
    bool_t seek(size_t offset, int whence) override;
    bool_t isSeekAvailable() const override;

    bool_t open(Array<unsigned char>* array) override;
    void setMemoryStream(IMemoryStream* stream) override;
    InputStreamMemoryReserved* getInputStreamMemoryReserved() const override;

    void init_This();
    void release_This();

    IMemoryStream* m_memoryStream;
    InputStreamMemoryReserved* m_inputStreamMemoryReserved;

private:
    InputStreamMemory(const InputStreamMemory&) = delete;
    InputStreamMemory& operator=(const InputStreamMemory&) = delete;
};

class OutputStreamMemory : public OutputStream, public virtual IOutputStreamMemory {
public:
    OutputStreamMemory();
    ~OutputStreamMemory() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    size_t writeBytes(const void* src, size_t len) override;
    bool_t writeString(const String& text) override;
    bool_t seek(size_t offset, int whence) override;
    bool_t isSeekAvailable() const override;

    bool_t open(Array<unsigned char>* array) override;
    void setMemoryStream(IMemoryStream* stream) override;
    OutputStreamMemoryReserved* getOutputStreamMemoryReserved() const override;

    void init_This();
    void release_This();

    IMemoryStream* m_memoryStream;
    OutputStreamMemoryReserved* m_outputStreamMemoryReserved;

private:
    OutputStreamMemory(const OutputStreamMemory&) = delete;
    OutputStreamMemory& operator=(const OutputStreamMemory&) = delete;
};

// Reading and writing share the one position of the target.
class IOStreamMemory : public IOStream, public virtual IIOStreamMemory {
public:
    IOStreamMemory();
    ~IOStreamMemory() override;

    QOR_DECLARE_STREAM_CLASS_IDENTITY()

    // Moves the shared position once.
    bool_t seek(size_t offset, int whence) override;

    bool_t open(Array<unsigned char>* array) override;
    // Records the target only: without views, reads and writes stay unavailable.
    void setMemoryStream(IMemoryStream* stream) override;
    IOStreamMemoryReserved* getIOStreamMemoryReserved() const override;

    void init_This();
    void release_This();

    IMemoryStream* m_memoryStream;
    IOStreamMemoryReserved* m_ioStreamMemoryReserved;

private:
    IOStreamMemory(const IOStreamMemory&) = delete;
    IOStreamMemory& operator=(const IOStreamMemory&) = delete;
};

} // namespace qor

#endif
