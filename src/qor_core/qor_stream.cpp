#include "qor_stream.h"

#include "qor_fileStream.h"
#include "qor_memoryStream.h"

namespace qor {

size_t getUTF8CharacterLength(const unsigned char* bytes, size_t available)
{
    const size_t sequenceLength = getUTF8SequenceLength(bytes[0]);
    if (sequenceLength == 0) return 0;
    size_t length = 1;
    while (length < sequenceLength && length < available && (bytes[length] & 0xC0) == 0x80) ++length;
    return length;
}

size_t measureUTF8Characters(const unsigned char* bytes, size_t length, size_t count, bool_t takeStrayBytes)
{
    size_t index = 0;
    for (size_t taken = 0; taken < count && index < length; ++taken) {
        size_t step = getUTF8CharacterLength(bytes + index, length - index);
        if (step == 0) {
            if (!takeStrayBytes && index > 0) break;
            step = 1;
        }
        index += step;
    }
    return index;
}

// ---- InputStream

InputStream::InputStream() : m_inputStreamReserved(nullptr)
{
    m_inputStreamReserved = new InputStreamReserved(this);
    InputStream::init_This();
}

InputStream::~InputStream()
{
    InputStream::release_This();
    m_inputStreamReserved->release();
}

IObject* InputStream::clone() const
{
    InputStream* copied = new InputStream();
    copied->copyUnsafe(this);
    return copied;
}

const String& InputStream::getClassName() const { return qor_getNameAssociatedToType<IInputStream>(nullptr); }

size_t InputStream::readBytes(void*, size_t) { return 0; }

bool_t InputStream::readString(String&, size_t) { return 0; }

bool_t InputStream::readLine(String& line)
{
    size_t characterCount = 1;
    for (;;) {
        String chunk;
        if (!readString(chunk, characterCount)) return 0;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(chunk.m_data);
        const size_t length = chunk.m_size - 1;
        size_t index = 0;
        while (index < length && bytes[index] != '\n') {
            // A byte that cannot start a character steps one byte.
            const size_t step = getUTF8CharacterLength(bytes + index, length - index);
            index += step > 0 ? step : 1;
        }
        if (index < length) {
            line.pushBackUTF8SubString(chunk.m_data, index + 1);
            const size_t readAhead = length - index - 1;
            if (readAhead > 0 && !seek(readAhead, 2)) return 0;
            return 1;
        }
        line.pushBackUTF8SubString(chunk.m_data, length);
        characterCount *= 2;
    }
}

bool_t InputStream::seek(size_t, int) { return 0; }

bool_t InputStream::isSeekAvailable() const { return 0; }

InputStreamReserved* InputStream::getInputStreamReserved() const { return m_inputStreamReserved; }

// ---- OutputStream

OutputStream::OutputStream() : m_outputStreamReserved(nullptr)
{
    m_outputStreamReserved = new OutputStreamReserved(this);
    OutputStream::init_This();
}

OutputStream::~OutputStream()
{
    OutputStream::release_This();
    m_outputStreamReserved->release();
}

IObject* OutputStream::clone() const
{
    OutputStream* copied = new OutputStream();
    copied->copyUnsafe(this);
    return copied;
}

const String& OutputStream::getClassName() const { return qor_getNameAssociatedToType<IOutputStream>(nullptr); }

size_t OutputStream::writeBytes(const void*, size_t) { return 0; }

bool_t OutputStream::writeString(const String&) { return 0; }

bool_t OutputStream::writeLine(const String& line)
{
    static const String lineFeed("\n");
    if (!writeString(line)) return 0;
    return writeString(lineFeed);
}

bool_t OutputStream::seek(size_t, int) { return 0; }

bool_t OutputStream::isSeekAvailable() const { return 0; }

void OutputStream::flush() {}

OutputStreamReserved* OutputStream::getOutputStreamReserved() const { return m_outputStreamReserved; }

// ---- IOStream

IOStream::IOStream() : m_inputStream(nullptr), m_outputStream(nullptr), m_ioStreamReserved(nullptr)
{
    m_ioStreamReserved = new IOStreamReserved(this);
    IOStream::init_This();
}

IOStream::~IOStream()
{
    IOStream::release_This();
    m_ioStreamReserved->release();
}

void IOStream::init_This()
{
    m_inputStream = nullptr;
    m_outputStream = nullptr;
}

void IOStream::release_This()
{
    if (m_inputStream != nullptr) m_inputStream->release();
    if (m_outputStream != nullptr) m_outputStream->release();
    m_inputStream = nullptr;
    m_outputStream = nullptr;
}

void IOStream::clear()
{
    IOStream::release_This();
    Object::clear();
    IOStream::init_This();
}

IObject* IOStream::clone() const
{
    IOStream* copied = new IOStream();
    copied->copyUnsafe(this);
    return copied;
}

const String& IOStream::getClassName() const { return qor_getNameAssociatedToType<IIOStream>(nullptr); }

size_t IOStream::readBytes(void* dst, size_t len)
{
    return m_inputStream != nullptr ? m_inputStream->readBytes(dst, len) : 0;
}

bool_t IOStream::readString(String& out, size_t count)
{
    return m_inputStream != nullptr ? m_inputStream->readString(out, count) : 0;
}

bool_t IOStream::readLine(String& line) { return m_inputStream != nullptr ? m_inputStream->readLine(line) : 0; }

size_t IOStream::writeBytes(const void* src, size_t len)
{
    return m_outputStream != nullptr ? m_outputStream->writeBytes(src, len) : 0;
}

bool_t IOStream::writeString(const String& text)
{
    return m_outputStream != nullptr ? m_outputStream->writeString(text) : 0;
}

bool_t IOStream::writeLine(const String& line)
{
    return m_outputStream != nullptr ? m_outputStream->writeLine(line) : 0;
}

bool_t IOStream::seek(size_t offset, int whence)
{
    if (m_inputStream != nullptr && !m_inputStream->seek(offset, whence)) return 0;
    if (m_outputStream != nullptr) return m_outputStream->seek(offset, whence);
    return m_inputStream != nullptr;
}

bool_t IOStream::isSeekAvailable() const
{
    if (m_inputStream != nullptr) return m_inputStream->isSeekAvailable();
    if (m_outputStream != nullptr) return m_outputStream->isSeekAvailable();
    return 0;
}

void IOStream::flush()
{
    if (m_outputStream != nullptr) m_outputStream->flush();
}

IInputStream* IOStream::getInputStream() const { return m_inputStream; }

IOutputStream* IOStream::getOutputStream() const { return m_outputStream; }

IOStreamReserved* IOStream::getIOStreamReserved() const { return m_ioStreamReserved; }

// ---- IOStreamJoin

IOStreamJoin::IOStreamJoin() : m_ioStreamJoinReserved(nullptr)
{
    m_ioStreamJoinReserved = new IOStreamJoinReserved(this);
    IOStreamJoin::init_This();
}

IOStreamJoin::~IOStreamJoin()
{
    IOStreamJoin::release_This();
    m_ioStreamJoinReserved->release();
}

IObject* IOStreamJoin::clone() const
{
    IOStreamJoin* copied = new IOStreamJoin();
    copied->copyUnsafe(this);
    return copied;
}

const String& IOStreamJoin::getClassName() const { return qor_getNameAssociatedToType<IIOStreamJoin>(nullptr); }

bool_t IOStreamJoin::setInputOutputStreams(IInputStream* input, IOutputStream* output)
{
    if (input == nullptr || output == nullptr) return 0;
    if (m_inputStream != nullptr || m_outputStream != nullptr) return 0;
    if (input->isSeekAvailable() != output->isSeekAvailable()) return 0;
    input->addRef();
    output->addRef();
    m_inputStream = input;
    m_outputStream = output;
    return 1;
}

IOStreamJoinReserved* IOStreamJoin::getIOStreamJoinReserved() const { return m_ioStreamJoinReserved; }

// ---- core start-up

// The twelve stream classes in core table order (positions 104-115).
#define QOR_CORE_STREAM_CLASSES(X) \
    X(IInputStream, InputStream) \
    X(IOutputStream, OutputStream) \
    X(IIOStream, IOStream) \
    X(IIOStreamJoin, IOStreamJoin) \
    X(IFileStream, FileStream) \
    X(IInputStreamFile, InputStreamFile) \
    X(IOutputStreamFile, OutputStreamFile) \
    X(IIOStreamFile, IOStreamFile) \
    X(IMemoryStream, MemoryStream) \
    X(IInputStreamMemory, InputStreamMemory) \
    X(IOutputStreamMemory, OutputStreamMemory) \
    X(IIOStreamMemory, IOStreamMemory)

void coreRegisterStreamClasses()
{
#define QOR_REGISTER_STREAM_CLASS(Interface, Class) qor_addObjectAllocator<Class>();
    QOR_CORE_STREAM_CLASSES(QOR_REGISTER_STREAM_CLASS)
#undef QOR_REGISTER_STREAM_CLASS
}

void coreSetStreamCreators(ModuleFunctionTable* table)
{
#define QOR_SET_STREAM_CREATOR(Interface, Class) setCoreCreator<Interface, Class>(table);
    QOR_CORE_STREAM_CLASSES(QOR_SET_STREAM_CREATOR)
#undef QOR_SET_STREAM_CREATOR
}

} // namespace qor
