/*
 * Reads and writes a shared byte array through a position, and offers the same array through the
 * input, output and combined stream interfaces. MemoryStream holds the array reference, the access
 * mode and the position. The other classes hold a counted reference to a memory stream and forward
 * to it, answering 0 while they have none. IOStreamMemory builds one target and gives it to both
 * an input and an output view, so a read moves the place of the next write. Each open works only
 * while nothing is held yet.
 */
#include "qor_memoryStream.h"

#include "qor_memory.h"

#include <cstring>

namespace qor {

namespace {

// Makes `stream` the target held in `target`, with a counted reference.
void holdMemoryStream(IMemoryStream*& target, IMemoryStream* stream)
{
    QOR_ASSERT(stream != NULL);
    // The new reference is taken before the old one is dropped, so setting the stream already held
    // does not destroy it.
    stream->addRef();
    // A replaced target is released, not leaked.
    if (target != nullptr) target->release();
    target = stream;
}

// A new memory stream opened on the array, or null (no core table, or a null array).
IMemoryStream* createOpenedMemoryStream(Array<unsigned char>* array, AccessEnum access)
{
    IMemoryStream* stream = qor_createObject<IMemoryStream>();
    if (stream == nullptr) return nullptr;
    if (!stream->open(array, access)) {
        // The new stream has no other holder yet, so a failed open has to drop it here. On success
        // the creation reference passes to the caller.
        stream->release();
        return nullptr;
    }
    return stream;
}

} // namespace

// ---- MemoryStream

QOR_DEFINE_STREAM_CLASS_IDENTITY(MemoryStream, Object, IMemoryStream, QOR_MEMORY_STREAM_CLASS_GUID)

MemoryStream::MemoryStream() : m_array(nullptr), m_memoryStreamReserved(nullptr)
{
    m_memoryStreamReserved = new MemoryStreamReserved(this);
    MemoryStream::init_This();
}

MemoryStream::~MemoryStream()
{
    MemoryStream::release_This();
    m_memoryStreamReserved->release();
}

// Nulls the array without releasing it, so release_This has to run first on an open stream.
void MemoryStream::init_This()
{
    m_array = nullptr;
    m_access = ACCESS_READ_WRITE;
    m_position = 0;
}

void MemoryStream::release_This()
{
    if (m_array != nullptr) m_array->release();
    m_array = nullptr;
}

// Needs an open stream; the callers test m_array first. The size is asked for afresh each time
// because other holders of the array may change it.
uint64_t MemoryStream::getArraySize() const { return m_array->m_size; }

bool_t MemoryStream::open(Array<unsigned char>* array, AccessEnum access)
{
    // An open stream refuses a second array; close has to come first.
    if (array == nullptr || m_array != nullptr) return 0;
    m_array = array->addRef();
    m_access = access;
    m_position = 0;
    return 1;
}

uint64_t MemoryStream::readBytes(void* destination, uint64_t count)
{
    if (m_array == nullptr || m_access == ACCESS_WRITE) return 0;
    const uint64_t size = getArraySize();
    // Another holder may have shrunk the array below the position.
    if (m_position >= size) return 0;
    // Zero stands for a count large enough to be cut to the rest by the next line: with size 10
    // and position 7, a count of 0 reads 3 bytes.
    if (count == 0) count = 0xFFFFFFFF;
    // The subtraction cannot wrap, because the position was just found to be below the size.
    if (count > size - m_position) count = size - m_position;
    if (destination != nullptr) memcpy(destination, m_array->m_data + m_position, count);
    m_position += count;
    return count;
}

// The count is in characters, while the position and the array size are in bytes. The method reads
// enough bytes for the worst case, measures how many of them the wanted characters take, and puts
// the position right behind those.
bool_t MemoryStream::readString(String& text, uint64_t count)
{
    if (m_array == nullptr || m_access == ACCESS_WRITE) return 0;
    const uint64_t size = getArraySize();
    if (m_position >= size) return 0;
    // No more characters than bytes are left, so the read-ahead stays within the data.
    const uint64_t left = size - m_position;
    if (count == 0 || count > left) count = left;
    // A UTF-8 character takes at most 4 bytes. Comparing with left / 4 keeps the multiplication
    // from overflowing: with 10 bytes left, a count of 2 reads 8 bytes, and a count of 3 reads all
    // 10.
    const uint64_t wanted = count <= left / 4 ? count * 4 : left;
    // One extra byte leaves room for the terminating zero even when every byte read is used.
    unsigned char* bytes = static_cast<unsigned char*>(qor_malloc(wanted + 1));
    const uint64_t start = m_position;
    const uint64_t got = readBytes(bytes, wanted);
    if (got == 0) {
        qor_free(bytes);
        return 0;
    }
    // A byte that cannot start a character ends the walk, unless it is the first: that one is
    // taken alone, so a reader never stalls on it.
    const size_t taken = measureUTF8Characters(bytes, got, count, 0);
    bytes[taken] = 0;
    text.pushBackUTF8String(reinterpret_cast<const char*>(bytes));
    // readBytes moved the position past everything read ahead; this returns the bytes beyond the
    // last character taken to the next read.
    seek(start + taken, 0);
    qor_free(bytes);
    return 1;
}

uint64_t MemoryStream::writeBytes(const void* source, uint64_t count)
{
    if (m_array == nullptr || m_access == ACCESS_READ || count == 0 || source == nullptr) return 0;
    // Existing bytes at the position are overwritten, and the position moves by the number of
    // bytes replace reports, so the next write follows on directly.
    const uint64_t written = m_array->replace(source, m_position, count, 0);
    m_position += written;
    return written;
}

bool_t MemoryStream::writeString(const String& text)
{
    // m_size is one more than the bytes to write: a text of size 4 writes 3 bytes, which keeps the
    // terminator out of the array. An empty text writes nothing and returns 0, just like a refused
    // write.
    if (m_array == nullptr || m_access == ACCESS_READ || text.m_size <= 1) return 0;
    return writeBytes(text.m_data, text.m_size - 1) > 0;
}

bool_t MemoryStream::seek(uint64_t offset, int32_t origin)
{
    if (m_array == nullptr) return 0;
    const uint64_t size = getArraySize();
    // The offset is unsigned, so moving back has its own origin. With size 10, position 4 and
    // offset 3, origin 0 gives 3, origin 1 gives 7, origin 2 gives 1 and origin 3 gives 7. Another
    // origin leaves the position where it is and still returns 1.
    switch (origin) {
    case 0: m_position = offset; break;
    case 1: m_position += offset; break;
    case 2: m_position -= offset; break;
    case 3: m_position = size - offset; break;
    default: break;
    }
    // Moving back past the start wraps and lands on the end.
    if (m_position > size) m_position = size;
    return 1;
}

void MemoryStream::close()
{
    // The array is released before init_This nulls the pointer, or its reference would be lost.
    // Afterwards open can be used again.
    MemoryStream::release_This();
    MemoryStream::init_This();
}

AccessEnum MemoryStream::getAccess() const { return m_access; }

MemoryStreamReserved* MemoryStream::getMemoryStreamReserved() const { return m_memoryStreamReserved; }

// ---- InputStreamMemory

QOR_DEFINE_STREAM_CLASS_IDENTITY(InputStreamMemory, InputStream, IInputStreamMemory,
                                 QOR_INPUT_STREAM_MEMORY_CLASS_GUID)

InputStreamMemory::InputStreamMemory() : m_memoryStream(nullptr), m_inputStreamMemoryReserved(nullptr)
{
    m_inputStreamMemoryReserved = new InputStreamMemoryReserved(this);
    InputStreamMemory::init_This();
}

InputStreamMemory::~InputStreamMemory()
{
    InputStreamMemory::release_This();
    m_inputStreamMemoryReserved->release();
}

void InputStreamMemory::init_This() { m_memoryStream = nullptr; }

void InputStreamMemory::release_This()
{
    if (m_memoryStream != nullptr) m_memoryStream->release();
    m_memoryStream = nullptr;
}

size_t InputStreamMemory::readBytes(void* dst, size_t len)
{
    // A result of 0 means either that no target is set or that the target had nothing to give;
    // isSeekAvailable tells whether there is a target.
    return m_memoryStream != nullptr ? m_memoryStream->readBytes(dst, len) : 0;
}

bool_t InputStreamMemory::readString(String& out, size_t count)
{
    return m_memoryStream != nullptr ? m_memoryStream->readString(out, count) : 0;
}

bool_t InputStreamMemory::seek(size_t offset, int whence)
{
    return m_memoryStream != nullptr ? m_memoryStream->seek(offset, whence) : 0;
}

bool_t InputStreamMemory::isSeekAvailable() const { return m_memoryStream != nullptr; }

bool_t InputStreamMemory::open(Array<unsigned char>* array)
{
    // A target given through setMemoryStream blocks open just as an earlier open does.
    if (m_memoryStream != nullptr) return 0;
    // The field takes over the creation reference, so no addRef is needed, and release_This drops
    // it.
    m_memoryStream = createOpenedMemoryStream(array, ACCESS_READ);
    return m_memoryStream != nullptr;
}

// Takes a reference of its own, so the caller keeps its reference and still has to release it.
void InputStreamMemory::setMemoryStream(IMemoryStream* stream) { holdMemoryStream(m_memoryStream, stream); }

InputStreamMemoryReserved* InputStreamMemory::getInputStreamMemoryReserved() const
{
    return m_inputStreamMemoryReserved;
}

// ---- OutputStreamMemory

QOR_DEFINE_STREAM_CLASS_IDENTITY(OutputStreamMemory, OutputStream, IOutputStreamMemory,
                                 QOR_OUTPUT_STREAM_MEMORY_CLASS_GUID)

OutputStreamMemory::OutputStreamMemory() : m_memoryStream(nullptr), m_outputStreamMemoryReserved(nullptr)
{
    m_outputStreamMemoryReserved = new OutputStreamMemoryReserved(this);
    OutputStreamMemory::init_This();
}

OutputStreamMemory::~OutputStreamMemory()
{
    OutputStreamMemory::release_This();
    m_outputStreamMemoryReserved->release();
}

void OutputStreamMemory::init_This() { m_memoryStream = nullptr; }

void OutputStreamMemory::release_This()
{
    if (m_memoryStream != nullptr) m_memoryStream->release();
    m_memoryStream = nullptr;
}

size_t OutputStreamMemory::writeBytes(const void* src, size_t len)
{
    return m_memoryStream != nullptr ? m_memoryStream->writeBytes(src, len) : 0;
}

bool_t OutputStreamMemory::writeString(const String& text)
{
    return m_memoryStream != nullptr ? m_memoryStream->writeString(text) : 0;
}

bool_t OutputStreamMemory::seek(size_t offset, int whence)
{
    return m_memoryStream != nullptr ? m_memoryStream->seek(offset, whence) : 0;
}

bool_t OutputStreamMemory::isSeekAvailable() const { return m_memoryStream != nullptr; }

bool_t OutputStreamMemory::open(Array<unsigned char>* array)
{
    if (m_memoryStream != nullptr) return 0;
    // Opened for writing only, so the target refuses reads. The bytes already in the array stay
    // until they are overwritten.
    m_memoryStream = createOpenedMemoryStream(array, ACCESS_WRITE);
    return m_memoryStream != nullptr;
}

void OutputStreamMemory::setMemoryStream(IMemoryStream* stream) { holdMemoryStream(m_memoryStream, stream); }

OutputStreamMemoryReserved* OutputStreamMemory::getOutputStreamMemoryReserved() const
{
    return m_outputStreamMemoryReserved;
}

// ---- IOStreamMemory

QOR_DEFINE_STREAM_CLASS_IDENTITY(IOStreamMemory, IOStream, IIOStreamMemory, QOR_IO_STREAM_MEMORY_CLASS_GUID)

IOStreamMemory::IOStreamMemory() : m_memoryStream(nullptr), m_ioStreamMemoryReserved(nullptr)
{
    m_ioStreamMemoryReserved = new IOStreamMemoryReserved(this);
    IOStreamMemory::init_This();
}

IOStreamMemory::~IOStreamMemory()
{
    // Drops only this object's own reference to the target; the two views are kept in fields of
    // the IOStream base.
    IOStreamMemory::release_This();
    m_ioStreamMemoryReserved->release();
}

void IOStreamMemory::init_This() { m_memoryStream = nullptr; }

void IOStreamMemory::release_This()
{
    if (m_memoryStream != nullptr) m_memoryStream->release();
    m_memoryStream = nullptr;
}

bool_t IOStreamMemory::seek(size_t offset, int whence)
{
    // Goes straight to the target rather than through a view, since both views work on that same
    // position.
    return m_memoryStream != nullptr ? m_memoryStream->seek(offset, whence) : 0;
}

bool_t IOStreamMemory::open(Array<unsigned char>* array)
{
    if (m_memoryStream != nullptr) return 0;
    IMemoryStream* target = createOpenedMemoryStream(array, ACCESS_READ_WRITE);
    if (target == nullptr) return 0;
    IInputStreamMemory* input = qor_createObject<IInputStreamMemory>();
    IOutputStreamMemory* output = qor_createObject<IOutputStreamMemory>();
    // Nothing has been stored in this object yet, so a failure releases whatever was created and
    // leaves the stream as it was.
    if (input == nullptr || output == nullptr) {
        if (input != nullptr) input->release();
        if (output != nullptr) output->release();
        target->release();
        return 0;
    }
    // This field takes over the creation reference, and each view is then handed the same target
    // to hold for itself.
    m_memoryStream = target;
    input->setMemoryStream(target);
    output->setMemoryStream(target);
    // The base is released before the new views are stored, so that the release cannot act on
    // them. The base fields then take over the creation references of both views.
    IOStream::release_This();
    m_inputStream = input;
    m_outputStream = output;
    return 1;
}

void IOStreamMemory::setMemoryStream(IMemoryStream* stream) { holdMemoryStream(m_memoryStream, stream); }

IOStreamMemoryReserved* IOStreamMemory::getIOStreamMemoryReserved() const { return m_ioStreamMemoryReserved; }

} // namespace qor
