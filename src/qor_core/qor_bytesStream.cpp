#include "qor_bytesStream.h"

#include "qor_log.h"

#include <cstring>
#include <typeinfo>

// Fixed-width values travel as their in-memory bytes: that is the little-endian encoding only here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the binary formats are little-endian");

namespace qor {

namespace {

// The fast paths live in the header; their failures are reported under the operations callers know.
const char* const WRITE_BYTES_SIGNATURE = "bool_t qor::BytesStreamWriter::writeBytes(const void*, size_t)";
const char* const APPEND_BYTES_SIGNATURE = "bool_t qor::BytesStreamWriter::appendBytes(const void*, size_t)";
const char* const READ_BYTES_SIGNATURE = "bool_t qor::BytesStreamReader::readBytes(void*, size_t)";
const char* const BEGIN_BLOCK_SIGNATURE = "bool_t qor::BytesStreamWriter::beginBlock()";
const char* const END_BLOCK_SIGNATURE = "void qor::BytesStreamWriter::endBlock()";
const char* const PUSH_BLOCK_SIGNATURE = "bool_t qor::BytesStreamReader::pushBlock(size_t)";
const char* const READ_FROM_BLOCK_SIGNATURE = "bool_t qor::BytesStreamReader::readFromBlockPosition(size_t)";

#define QOR_LOG_AS(level, signature, ...) qor_printLog("unknown", 0, LOG_LEVEL_##level, #level, signature, __VA_ARGS__)

// The writer's block stack and the reader's block table: 64-bit entries in a byte array that
// grows to the next power of two.
Array<unsigned char>* createEntryTable()
{
    Array<unsigned char>* table = new Array<unsigned char>();
    table->setAllocationModel(Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                              Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    return table;
}

void releaseArray(Array<unsigned char>*& array)
{
    if (array != nullptr)
        array->release();
    array = nullptr;
}

} // namespace

// ---- writer

BytesStreamWriter::BytesStreamWriter()
    : m_outputData(nullptr), m_position(0), m_blockStack(nullptr), m_writesInPlace(0)
{
}

BytesStreamWriter::~BytesStreamWriter()
{
    clear();
}

void BytesStreamWriter::clear()
{
    releaseArray(m_outputData);
    releaseArray(m_blockStack);
    m_position = 0;
    m_writesInPlace = 0;
}

void BytesStreamWriter::setOutputData(Array<unsigned char>* data)
{
    clear();
    if (data == nullptr)
        return;
    m_outputData = data->addRef();
    // A derived array may redefine its appends: it always gets them called.
    m_writesInPlace = typeid(*data) == typeid(Array<unsigned char>) ? 1 : 0;
}

Array<unsigned char>* BytesStreamWriter::getOutputData(bool_t addRef) const
{
    if (addRef && m_outputData != nullptr)
        m_outputData->addRef();
    return m_outputData;
}

bool_t BytesStreamWriter::appendBytes(const void* src, size_t len)
{
    const unsigned long sizeBefore = m_outputData->getSize();
    m_outputData->pushBackRange(src, len);
    // An array bound to fixed-size data refuses to grow: never count bytes that were not stored.
    if (m_outputData->getSize() != sizeBefore + len) {
        QOR_LOG_WARNING("Internal data cannot grow, cannot write %lu bytes", static_cast<unsigned long>(len));
        return 0;
    }
    m_position += len;
    return 1;
}

bool_t BytesStreamWriter::writeBytesThroughArray(const void* src, size_t len)
{
    if (len == 0)
        return 1;
    if (m_outputData == nullptr) {
        QOR_LOG_AS(WARNING, WRITE_BYTES_SIGNATURE, "Internal data is NULL, cannot write anything");
        return 0;
    }
    return appendBytes(src, len);
}

unsigned char* BytesStreamWriter::appendSpaceThroughArray(size_t len)
{
    if (m_outputData == nullptr) {
        QOR_LOG_AS(WARNING, WRITE_BYTES_SIGNATURE, "Internal data is NULL, cannot write anything");
        return nullptr;
    }
    const unsigned long sizeBefore = m_outputData->getSize();
    if (len != 0) {
        // A null source only grows the array.
        m_outputData->pushBackRange(nullptr, len);
        if (m_outputData->getSize() != sizeBefore + len) {
            QOR_LOG_AS(WARNING, APPEND_BYTES_SIGNATURE, "Internal data cannot grow, cannot write %lu bytes",
                       static_cast<unsigned long>(len));
            return nullptr;
        }
    }
    m_position += len;
    return m_outputData->getData() + sizeBefore;
}

void BytesStreamWriter::reserveOutput(uint64_t totalSize)
{
    if (!m_writesInPlace)
        return;
    Array<unsigned char>* output = m_outputData;
    if (output->m_allocCondition != Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY || totalSize <= output->m_allocatedSize)
        return;
    // Grown to the size (the model picks the block), then rewound over the bytes written.
    const unsigned long size = output->m_size;
    if (output->resize(static_cast<unsigned long>(totalSize), 0, 0))
        output->setOverridePosition(size);
}

bool_t BytesStreamWriter::writeSingleUInt32Ext(const uint32_t& value)
{
    unsigned char bytes[5];
    const unsigned long count = encodeUInt32Ext(value, bytes);
    if (unsigned char* destination = claimInPlace(count)) {
        for (unsigned long i = 0; i < count; ++i)
            destination[i] = bytes[i];
        return 1;
    }
    return writeBytesThroughArray(bytes, count);
}

bool_t BytesStreamWriter::writeSingleInt32Ext(const int32_t& value)
{
    // The two's-complement pattern, no sign folding: every negative value takes four bytes.
    const uint32_t pattern = static_cast<uint32_t>(value);
    return writeSingleUInt32Ext(pattern);
}

bool_t BytesStreamWriter::writeMultipleBooleans(uint32_t count, const bool_t* values)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!writeSingleBoolean(values[i]))
            return 0;
    return 1;
}

#define QOR_DEFINE_WRITE_MULTIPLE(X, word, type, code, width) \
    bool_t BytesStreamWriter::writeMultiple##word(uint32_t count, const type* values) \
    { \
        return writeBytes(values, static_cast<size_t>(count) * width); \
    }
QOR_KINDS_NUMBER(QOR_DEFINE_WRITE_MULTIPLE, )
#undef QOR_DEFINE_WRITE_MULTIPLE

bool_t BytesStreamWriter::beginBlockChecked()
{
    if (m_outputData == nullptr) {
        QOR_LOG_AS(WARNING, BEGIN_BLOCK_SIGNATURE, "Internal data is NULL, cannot write anything");
        return 0;
    }
    if (m_blockStack == nullptr)
        m_blockStack = createEntryTable();
    return openBlock();
}

void BytesStreamWriter::endBlockChecked()
{
    if (m_outputData == nullptr) {
        QOR_LOG_AS(WARNING, END_BLOCK_SIGNATURE, "Internal data is NULL, cannot write anything");
        return;
    }
    if (m_blockStack == nullptr || m_blockStack->getSize() < sizeof(uint64_t)) {
        QOR_LOG_AS(WARNING, END_BLOCK_SIGNATURE, "No block is open, nothing to end");
        return;
    }
    uint64_t placeholderPosition;
    BytesStreamEntries::pop(m_blockStack, placeholderPosition);
    // Positions are offsets into the array only when it was empty when bound.
    const unsigned long outputSize = getOutputSize();
    if (placeholderPosition > outputSize || outputSize - placeholderPosition < sizeof(uint64_t)) {
        reportBlockOutside(placeholderPosition);
        return;
    }
    const uint64_t contentSize = m_position - placeholderPosition - sizeof(uint64_t);
    unsigned char* output = m_writesInPlace ? m_outputData->m_data : m_outputData->getData();
    memcpy(output + placeholderPosition, &contentSize, sizeof(contentSize));
}

void BytesStreamWriter::reportBlockOutside(uint64_t placeholderPosition)
{
    QOR_LOG_AS(WARNING, END_BLOCK_SIGNATURE, "Block size field at %lu lies outside the output data",
               static_cast<unsigned long>(placeholderPosition));
}

// ---- reader

BytesStreamReader::BytesStreamReader()
    : m_inputData(nullptr), m_position(0), m_groupStart(0), m_groupBase(0), m_groupCount(0), m_blockTable(nullptr),
      m_groupClosed(0), m_readsInPlace(0)
{
}

BytesStreamReader::~BytesStreamReader()
{
    clear();
}

void BytesStreamReader::clear()
{
    releaseArray(m_inputData);
    releaseArray(m_blockTable);
    m_position = 0;
    m_groupStart = 0;
    m_groupBase = 0;
    m_groupCount = 0;
    m_groupClosed = 0;
    m_readsInPlace = 0;
}

void BytesStreamReader::setInputData(Array<unsigned char>* data)
{
    clear();
    if (data == nullptr)
        return;
    m_inputData = data->addRef();
    // A derived array may redefine its size and data: they are always asked of it.
    m_readsInPlace = typeid(*data) == typeid(Array<unsigned char>) ? 1 : 0;
}

Array<unsigned char>* BytesStreamReader::getInputData() const
{
    return m_inputData;
}

uint64_t BytesStreamReader::getBlockTableEntryCount() const
{
    return m_blockTable != nullptr ? m_blockTable->getSize() / sizeof(uint64_t) : 0;
}

uint64_t BytesStreamReader::getBlockTableEntry(uint64_t index) const
{
    return BytesStreamEntries::at(m_blockTable, index);
}

bool_t BytesStreamReader::readInPlaceChecked(size_t len, const unsigned char*& bytes)
{
    if (m_inputData == nullptr) {
        QOR_LOG_AS(WARNING, READ_BYTES_SIGNATURE, "Unable to read bytes, internal data is NULL");
        return 0;
    }
    const uint64_t size = m_inputData->getSize();
    // Compared as "what is asked exceeds what is left", which cannot wrap.
    if (m_position > size || len > size - m_position) {
        QOR_LOG_AS(DEBUG, READ_BYTES_SIGNATURE, "Unable to read bytes, current position is over internal data size: %d",
                   static_cast<int>(size));
        return 0;
    }
    unsigned char* data = m_inputData->getData();
    bytes = data != nullptr ? data + m_position : nullptr;
    m_position += len;
    return 1;
}

bool_t BytesStreamReader::readSingleUInt32ExtChecked(uint32_t& value)
{
    // The short form with all its bytes present, in one step.
    const unsigned char* bytes = nullptr;
    const uint64_t start = m_position;
    if (getRemainingSize() >= 5 && readInPlace(1, bytes) && (bytes[0] & 0x80u) == 0 && bytes[0] < 4) {
        const unsigned int count = bytes[0] + 1u;
        uint32_t shortValue = 0;
        for (unsigned int i = 1; i <= count; ++i)
            shortValue = (shortValue << 8) | bytes[i];
        m_position += count;
        value = shortValue;
        return 1;
    }
    m_position = start;
    uint8_t lengthByte;
    if (!readSingleUInt8(lengthByte))
        return 0;
    // A long form: the bytes up to and including the first one with bit 7 clear are skipped.
    uint8_t last = lengthByte;
    while ((last & 0x80u) != 0)
        if (!readSingleUInt8(last))
            return 0;
    value = 0;
    const unsigned int count = (lengthByte & 0x7Fu) + 1;
    for (unsigned int i = 0; i < count; ++i) {
        uint8_t byte;
        if (!readSingleUInt8(byte))
            return 0;
        // Bytes beyond the fourth push the earliest ones out.
        value = static_cast<uint32_t>(value << 8) | byte;
    }
    return 1;
}

bool_t BytesStreamReader::readSingleInt32Ext(int32_t& value)
{
    // Short forms are not sign-extended: 00 FF reads 255.
    uint32_t pattern = 0;
    const bool_t result = readSingleUInt32Ext(pattern);
    value = static_cast<int32_t>(pattern);
    return result;
}

bool_t BytesStreamReader::readMultipleBooleans(uint32_t count, bool_t* values)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!readSingleBoolean(values[i]))
            return 0;
    return 1;
}

#define QOR_DEFINE_READ_MULTIPLE(X, word, type, code, width) \
    bool_t BytesStreamReader::readMultiple##word(uint32_t count, type* values) \
    { \
        return readBytes(values, static_cast<size_t>(count) * width); \
    }
QOR_KINDS_NUMBER(QOR_DEFINE_READ_MULTIPLE, )
#undef QOR_DEFINE_READ_MULTIPLE

bool_t BytesStreamReader::beginGroupOfBlocks()
{
    // The entries of an open group have no count entry yet: a group nested there could not be popped.
    if (m_blockTable != nullptr && !m_groupClosed) {
        QOR_LOG_WARNING("The current group of blocks is still open, cannot begin another one");
        return 0;
    }
    m_groupStart = m_position;
    m_groupBase += m_groupCount;
    m_groupCount = 0;
    m_groupClosed = 0;
    if (m_blockTable == nullptr)
        m_blockTable = createEntryTable();
    return 1;
}

bool_t BytesStreamReader::pushBlockChecked(size_t size)
{
    if (m_blockTable == nullptr || m_groupClosed) {
        QOR_LOG_AS(WARNING, PUSH_BLOCK_SIGNATURE, "No group of blocks is open, cannot push a block");
        return 0;
    }
    const uint64_t sizeFieldPosition = m_position;
    uint64_t blockSize = size;
    if (size == 0 && !readSingleUInt64(blockSize))
        return 0;
    // The size may come from the data: the block must lie within the input.
    const uint64_t inputSize = getInputSize();
    if (m_position > inputSize || blockSize > inputSize - m_position) {
        QOR_LOG_AS(WARNING, PUSH_BLOCK_SIGNATURE, "Block of %lu bytes at position %lu goes past the end of the data (%lu bytes)",
                   static_cast<unsigned long>(blockSize), static_cast<unsigned long>(m_position),
                   static_cast<unsigned long>(inputSize));
        m_position = sizeFieldPosition;
        return 0;
    }
    BytesStreamEntries::push(m_blockTable, m_position);
    m_position += blockSize;
    ++m_groupCount;
    return 1;
}

void BytesStreamReader::endGroupOfBlocks()
{
    if (m_blockTable == nullptr || m_groupClosed) {
        QOR_LOG_WARNING("No group of blocks is open, nothing to end");
        return;
    }
    BytesStreamEntries::push(m_blockTable, m_groupCount);
    m_position = m_groupStart;
    ++m_groupCount;
    m_groupClosed = 1;
}

bool_t BytesStreamReader::readFromBlockPositionChecked(size_t index)
{
    if (m_blockTable == nullptr) {
        QOR_LOG_AS(WARNING, READ_FROM_BLOCK_SIGNATURE, "No group of blocks, cannot read from block %lu",
                   static_cast<unsigned long>(index));
        return 0;
    }
    const uint64_t blockCount = m_groupClosed ? m_groupCount - 1 : m_groupCount;
    if (index >= blockCount) {
        QOR_LOG_AS(WARNING, READ_FROM_BLOCK_SIGNATURE, "Block %lu is outside the group of %lu blocks",
                   static_cast<unsigned long>(index), static_cast<unsigned long>(blockCount));
        return 0;
    }
    m_position = getBlockTableEntry(m_groupBase + index);
    return 1;
}

bool_t BytesStreamReader::reserveTableEntries(uint64_t count)
{
    Array<unsigned char>* table = m_blockTable;
    const unsigned long size = table->m_size;
    // A count beyond what the table can address never fits.
    if (count > (~0UL - size) / sizeof(uint64_t))
        return 0;
    if (!table->resize(size + static_cast<unsigned long>(count * sizeof(uint64_t)), 0, 0))
        return 0;
    table->setOverridePosition(size);
    return 1;
}

bool_t BytesStreamReader::popGroupOfBlocksChecked()
{
    // The outermost group lives until clear; popping it would read the entry before the table.
    if (m_blockTable == nullptr || m_groupBase == 0) {
        QOR_LOG_WARNING("No nested group of blocks, cannot pop");
        return 0;
    }
    // All entries of the current group (its blocks and, once closed, its count entry).
    BytesStreamEntries::drop(m_blockTable, m_groupCount);
    // A group nests only inside a closed one, so the entry now last is the enclosing count entry.
    const uint64_t enclosingBlockCount = getBlockTableEntry(getBlockTableEntryCount() - 1);
    m_groupCount = enclosingBlockCount + 1;
    m_groupBase -= m_groupCount;
    m_groupClosed = 1;
    return 1;
}

#undef QOR_LOG_AS

} // namespace qor
