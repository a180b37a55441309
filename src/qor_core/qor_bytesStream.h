// qor::BytesStreamWriter / qor::BytesStreamReader: the byte-level encoding under the binary formats.
//
// Fixed-width values are their little-endian bytes with no padding; extended 32-bit integers are a
// length byte n - 1 and n value bytes, most significant first; a block is a uint64 content size
// followed by the content. The reader indexes the blocks of a group so that a structure's fields can
// be visited in any order. Input may come from outside: every read is bounded by the bytes present.
#ifndef QOR_BYTES_STREAM_H
#define QOR_BYTES_STREAM_H

#include "qor_array.h"
#include "qor_rawType.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qor {

// The writer's block stack and the reader's block table: 64-bit entries in a byte array. The
// tables are plain arrays that only grow, so an entry that fits is stored, and a shrink kept, in
// place, exactly as the array's own operations would; any other state goes through them.
struct BytesStreamEntries {
    static void push(Array<unsigned char>* table, uint64_t value)
    {
        if (table->m_allocCondition == Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY &&
            table->m_allocatedSize - table->m_size >= sizeof(value)) {
            memcpy(table->m_data + table->m_size, &value, sizeof(value));
            table->m_size += sizeof(value);
            return;
        }
        table->pushBackRange(&value, sizeof(value));
    }
    static void pop(Array<unsigned char>* table, uint64_t& value)
    {
        if (!isShrinkingInPlace(table, sizeof(value))) {
            table->popBackRange(&value, sizeof(value));
            return;
        }
        table->m_size -= sizeof(value);
        memcpy(&value, table->m_data + table->m_size, sizeof(value));
    }
    static void drop(Array<unsigned char>* table, uint64_t count)
    {
        const unsigned long bytes = static_cast<unsigned long>(count * sizeof(uint64_t));
        if (!isShrinkingInPlace(table, bytes)) {
            table->popBackRange(nullptr, bytes);
            return;
        }
        table->m_size -= bytes;
    }
    static uint64_t at(const Array<unsigned char>* table, uint64_t index)
    {
        uint64_t value;
        memcpy(&value, table->m_data + index * sizeof(uint64_t), sizeof(value));
        return value;
    }
    static bool isShrinkingInPlace(const Array<unsigned char>* table, unsigned long bytes)
    {
        return table->m_allocCondition == Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY && bytes <= table->m_size;
    }
};

class BytesStreamWriter {
public:
    BytesStreamWriter();
    virtual ~BytesStreamWriter();

    void clear();
    // Binds `data` (a reference is taken); block positions are offsets into it, so bind an empty array.
    void setOutputData(Array<unsigned char>* data);
    Array<unsigned char>* getOutputData(bool_t addRef) const;

    bool_t writeBytes(const void* src, size_t len)
    {
        if (len == 0)
            return 1;
        // memmove: a source inside the output's spare room reads as it was before the write.
        if (unsigned char* destination = claimInPlace(len)) {
            memmove(destination, src, len);
            return 1;
        }
        return writeBytesThroughArray(src, len);
    }
    // Appends `len` bytes for the caller to fill and returns where they start; null (with a
    // WARNING, nothing appended) when the output is unbound or cannot grow.
    unsigned char* appendSpace(size_t len)
    {
        if (unsigned char* destination = claimInPlace(len))
            return destination;
        return appendSpaceThroughArray(len);
    }
    // Makes room for the output to reach `totalSize` bytes without growing again, in the block
    // a plain array that only grows would get for that size; the bytes and the size stay. Any
    // other output is left to its own appends.
    void reserveOutput(uint64_t totalSize);
    // The blocks begun and not yet ended.
    unsigned long getOpenBlockCount() const
    {
        return m_blockStack != nullptr ? m_blockStack->m_size / sizeof(uint64_t) : 0;
    }

    bool_t writeSingleBoolean(const bool_t& value)
    {
        const uint8_t byte = value == 1 ? 1 : 0;
        return writeValue(byte);
    }
#define QOR_DEFINE_WRITE_SINGLE(X, word, type, code, width) \
    bool_t writeSingle##word(const type& value) \
    { \
        static_assert(sizeof(type) == width, "kind width"); \
        return writeValue(value); \
    }
    QOR_KINDS_NUMBER(QOR_DEFINE_WRITE_SINGLE, )
#undef QOR_DEFINE_WRITE_SINGLE

    // The extended encoding of `value` into `bytes` (room for 5); returns its byte count.
    static unsigned long encodeUInt32Ext(uint32_t value, unsigned char* bytes)
    {
        const unsigned long count = value <= 0xFFu ? 1 : value <= 0xFFFFu ? 2 : value <= 0xFFFFFFu ? 3 : 4;
        bytes[0] = static_cast<unsigned char>(count - 1);
        // Most significant byte first, starting at the first significant one.
        uint32_t shifted = count == 4 ? value : value << ((4 - count) * 8);
        for (unsigned long i = 1; i <= count; ++i) {
            bytes[i] = static_cast<unsigned char>(shifted >> 24);
            shifted <<= 8;
        }
        return count + 1;
    }
    // Number of value bytes (1 to 4) of the extended encoding; `headerSize` receives the length byte's 1.
    unsigned long getSizeSingleUInt32Ext(const uint32_t& value, unsigned long* headerSize) const
    {
        if (headerSize != nullptr)
            *headerSize = 1;
        if (value <= 0xFFu)
            return 1;
        if (value <= 0xFFFFu)
            return 2;
        return value <= 0xFFFFFFu ? 3 : 4;
    }
    bool_t writeSingleInt32Ext(const int32_t& value);
    bool_t writeSingleUInt32Ext(const uint32_t& value);

    bool_t writeMultipleBooleans(uint32_t count, const bool_t* values);
#define QOR_DECLARE_WRITE_MULTIPLE(X, word, type, code, width) \
    bool_t writeMultiple##word(uint32_t count, const type* values);
    QOR_KINDS_NUMBER(QOR_DECLARE_WRITE_MULTIPLE, )
#undef QOR_DECLARE_WRITE_MULTIPLE

    // A block's size field is patched by endBlock, so a block is written in one pass.
    bool_t beginBlock() { return m_writesInPlace && m_blockStack != nullptr ? openBlock() : beginBlockChecked(); }
    void endBlock()
    {
        if (m_writesInPlace && m_blockStack != nullptr &&
            BytesStreamEntries::isShrinkingInPlace(m_blockStack, sizeof(uint64_t))) {
            uint64_t placeholderPosition;
            BytesStreamEntries::pop(m_blockStack, placeholderPosition);
            // Positions are offsets into the array only when it was empty when bound.
            const unsigned long outputSize = m_outputData->m_size;
            if (placeholderPosition <= outputSize && outputSize - placeholderPosition >= sizeof(uint64_t)) {
                const uint64_t contentSize = m_position - placeholderPosition - sizeof(uint64_t);
                memcpy(m_outputData->m_data + placeholderPosition, &contentSize, sizeof(contentSize));
            } else {
                reportBlockOutside(placeholderPosition);
            }
            return;
        }
        endBlockChecked();
    }

public:
    Array<unsigned char>* m_outputData;
    uint64_t m_position;
    Array<unsigned char>* m_blockStack;
    // The output is a plain array: bytes that fit in a block it keeps are written straight in.
    bool_t m_writesInPlace;

private:
    BytesStreamWriter(const BytesStreamWriter&) = delete;
    BytesStreamWriter& operator=(const BytesStreamWriter&) = delete;

    // The place of `len` more bytes when they fit in the output's block and the array only grows
    // (so its own append would copy them to the same place); null otherwise.
    unsigned char* claimInPlace(size_t len)
    {
        if (!m_writesInPlace)
            return nullptr;
        Array<unsigned char>* output = m_outputData;
        if (output->m_allocCondition != Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY ||
            len > output->m_allocatedSize - output->m_size)
            return nullptr;
        unsigned char* destination = output->m_data + output->m_size;
        output->m_size += len;
        m_position += len;
        return destination;
    }
    // A value's bytes (never inside the output) as writeBytes writes them, at a width known here.
    template <typename T>
    bool_t writeValue(const T& value)
    {
        if (unsigned char* destination = claimInPlace(sizeof(T))) {
            memcpy(destination, &value, sizeof(T));
            return 1;
        }
        return writeBytesThroughArray(&value, sizeof(T));
    }
    // The size of the output array (bound).
    unsigned long getOutputSize() const { return m_writesInPlace ? m_outputData->m_size : m_outputData->getSize(); }
    // The array's own append, for growth and for every other model.
    bool_t writeBytesThroughArray(const void* src, size_t len);
    unsigned char* appendSpaceThroughArray(size_t len);
    // Writes a block's size placeholder and keeps its position (bound output, existing stack).
    bool_t openBlock()
    {
        const uint64_t placeholderPosition = m_position;
        const uint64_t placeholder = 0;
        if (!writeValue(placeholder))
            return 0;
        BytesStreamEntries::push(m_blockStack, placeholderPosition);
        return 1;
    }
    // The block operations for any output, with their failures reported.
    bool_t beginBlockChecked();
    void endBlockChecked();
    void reportBlockOutside(uint64_t placeholderPosition);
    // Appends without the unbound check; false when the array did not grow by `len`.
    bool_t appendBytes(const void* src, size_t len);
};

class BytesStreamReader {
public:
    BytesStreamReader();
    virtual ~BytesStreamReader();

    void clear();
    void setInputData(Array<unsigned char>* data);
    Array<unsigned char>* getInputData() const;

    // All `len` bytes or none; the position moves only on success.
    bool_t readBytes(void* dst, size_t len)
    {
        const unsigned char* bytes = nullptr;
        if (!readInPlace(len, bytes))
            return 0;
        if (len != 0)
            memcpy(dst, bytes, len);
        return 1;
    }
    // The next `len` bytes where they lie in the input, as readBytes would read them (and with its
    // failure); valid while the input array is unchanged.
    // Always inlined: it is the whole of most reads.
    __attribute__((always_inline)) bool_t readInPlace(size_t len, const unsigned char*& bytes)
    {
        if (m_readsInPlace) {
            const uint64_t size = m_inputData->m_size;
            // Compared as "what is asked exceeds what is left", which cannot wrap.
            if (m_position <= size && len <= size - m_position) {
                bytes = m_inputData->m_data != nullptr ? m_inputData->m_data + m_position : nullptr;
                m_position += len;
                return 1;
            }
        }
        return readInPlaceChecked(len, bytes);
    }

    // Bytes from the position to the end of the input (0 past it).
    uint64_t getRemainingSize() const
    {
        const uint64_t size = getInputSize();
        return m_position < size ? size - m_position : 0;
    }

    bool_t readSingleBoolean(bool_t& value)
    {
        uint8_t byte;
        if (!readValue(byte))
            return 0;
        value = byte != 0 ? 1 : 0;
        return 1;
    }
#define QOR_DEFINE_READ_SINGLE(X, word, type, code, width) \
    bool_t readSingle##word(type& value) \
    { \
        static_assert(sizeof(type) == width, "kind width"); \
        return readValue(value); \
    }
    QOR_KINDS_NUMBER(QOR_DEFINE_READ_SINGLE, )
#undef QOR_DEFINE_READ_SINGLE

    // Byte by byte: a failure leaves the position after the bytes consumed.
    bool_t readSingleInt32Ext(int32_t& value);
    __attribute__((always_inline)) bool_t readSingleUInt32Ext(uint32_t& value)
    {
        // The short form with all its bytes present, in one step.
        if (m_readsInPlace) {
            const uint64_t size = m_inputData->m_size;
            if (m_position <= size && size - m_position >= 5) {
                const unsigned char* bytes = m_inputData->m_data + m_position;
                if (bytes[0] < 4) {
                    const unsigned int count = bytes[0] + 1u;
                    uint32_t shortValue = 0;
                    for (unsigned int i = 1; i <= count; ++i)
                        shortValue = (shortValue << 8) | bytes[i];
                    m_position += count + 1;
                    value = shortValue;
                    return 1;
                }
            }
        }
        return readSingleUInt32ExtChecked(value);
    }

    bool_t readMultipleBooleans(uint32_t count, bool_t* values);
#define QOR_DECLARE_READ_MULTIPLE(X, word, type, code, width) bool_t readMultiple##word(uint32_t count, type* values);
    QOR_KINDS_NUMBER(QOR_DECLARE_READ_MULTIPLE, )
#undef QOR_DECLARE_READ_MULTIPLE

    // Groups: open, push each block, close, position on blocks at will, pop. A group opened inside a
    // closed group nests after its entries; the outermost group stays until clear.
    bool_t beginGroupOfBlocks();
    // A size of 0 reads the uint64 size field first. The block must fit in the bytes left.
    bool_t pushBlock(size_t size)
    {
        if (m_blockTable != nullptr && !m_groupClosed) {
            const uint64_t sizeFieldPosition = m_position;
            uint64_t blockSize = size;
            if (size == 0 && !readSingleUInt64(blockSize))
                return 0;
            // The size may come from the data: the block must lie within the input.
            const uint64_t inputSize = getInputSize();
            if (m_position <= inputSize && blockSize <= inputSize - m_position) {
                BytesStreamEntries::push(m_blockTable, m_position);
                m_position += blockSize;
                ++m_groupCount;
                return 1;
            }
            m_position = sizeFieldPosition;
        }
        return pushBlockChecked(size);
    }
    void endGroupOfBlocks();
    // A whole group at the read position in one pass: the entries and state of beginGroupOfBlocks,
    // pushBlock(widthOf(i)) for each i below `count` and endGroupOfBlocks, when the table and the
    // input are plain arrays and every block lies in the input (the table first grows, in the
    // block its model gives, to hold the group). Otherwise false, with the table's entries and
    // the positions unchanged: the caller takes the steps one by one, with their reports.
    template <typename WidthOf>
    bool_t indexGroupInPlace(size_t count, WidthOf widthOf)
    {
        Array<unsigned char>* table = m_blockTable;
        if (!m_readsInPlace || table == nullptr || !m_groupClosed ||
            table->m_allocCondition != Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY)
            return 0;
        if ((table->m_allocatedSize - table->m_size) / sizeof(uint64_t) <= count && !reserveTableEntries(count + 1))
            return 0;
        const unsigned char* input = m_inputData->m_data;
        const uint64_t inputSize = m_inputData->m_size;
        unsigned char* entries = table->m_data + table->m_size;
        uint64_t position = m_position;
        for (size_t i = 0; i < count; ++i) {
            uint64_t blockSize = widthOf(i);
            if (blockSize == 0) {
                if (position > inputSize || inputSize - position < sizeof(blockSize))
                    return 0;
                memcpy(&blockSize, input + position, sizeof(blockSize));
                position += sizeof(blockSize);
            }
            if (position > inputSize || blockSize > inputSize - position)
                return 0;
            memcpy(entries + i * sizeof(uint64_t), &position, sizeof(position));
            position += blockSize;
        }
        const uint64_t blockCount = count;
        memcpy(entries + count * sizeof(uint64_t), &blockCount, sizeof(blockCount));
        table->m_size += static_cast<unsigned long>((count + 1) * sizeof(uint64_t));
        m_groupStart = m_position;
        m_groupBase += m_groupCount;
        m_groupCount = count + 1;
        return 1;
    }
    // `index` must be below the current group's block count. Always inlined: every named read
    // of a qbf value starts with it.
    __attribute__((always_inline)) bool_t readFromBlockPosition(size_t index)
    {
        if (m_blockTable != nullptr && index < (m_groupClosed ? m_groupCount - 1 : m_groupCount)) {
            m_position = BytesStreamEntries::at(m_blockTable, m_groupBase + index);
            return 1;
        }
        return readFromBlockPositionChecked(index);
    }
    // Always inlined: every structure read ends with it.
    __attribute__((always_inline)) bool_t popGroupOfBlocks()
    {
        // A plain table holding the group and, before it, the enclosing group's count entry.
        Array<unsigned char>* table = m_blockTable;
        if (table != nullptr && m_groupBase != 0 &&
            BytesStreamEntries::isShrinkingInPlace(table, static_cast<unsigned long>((m_groupCount + 1) * sizeof(uint64_t)))) {
            BytesStreamEntries::drop(table, m_groupCount);
            const uint64_t enclosingBlockCount = BytesStreamEntries::at(table, table->m_size / sizeof(uint64_t) - 1);
            m_groupCount = enclosingBlockCount + 1;
            m_groupBase -= m_groupCount;
            m_groupClosed = 1;
            return 1;
        }
        return popGroupOfBlocksChecked();
    }

public:
    Array<unsigned char>* m_inputData;
    uint64_t m_position;
    uint64_t m_groupStart;
    uint64_t m_groupBase;
    uint64_t m_groupCount;
    Array<unsigned char>* m_blockTable;
    // Whether the current group has its count entry; a group may only nest inside a closed one.
    bool_t m_groupClosed;
    // The input is a plain array: its bytes and size are read without a call.
    bool_t m_readsInPlace;

private:
    BytesStreamReader(const BytesStreamReader&) = delete;
    BytesStreamReader& operator=(const BytesStreamReader&) = delete;

    template <typename T>
    __attribute__((always_inline)) bool_t readValue(T& value)
    {
        const unsigned char* bytes = nullptr;
        if (!readInPlace(sizeof(T), bytes))
            return 0;
        memcpy(&value, bytes, sizeof(T));
        return 1;
    }
    // readInPlace for any array, with its failures reported.
    bool_t readInPlaceChecked(size_t len, const unsigned char*& bytes);
    // The group operations with their failures reported.
    bool_t pushBlockChecked(size_t size);
    bool_t readFromBlockPositionChecked(size_t index);
    bool_t popGroupOfBlocksChecked();
    // Room for `count` more entries in the block table; false when it cannot have it.
    bool_t reserveTableEntries(uint64_t count);
    bool_t readSingleUInt32ExtChecked(uint32_t& value);

    uint64_t getInputSize() const
    {
        if (m_inputData == nullptr)
            return 0;
        return m_readsInPlace ? m_inputData->m_size : m_inputData->getSize();
    }
    uint64_t getBlockTableEntry(uint64_t index) const;
    uint64_t getBlockTableEntryCount() const;
};

} // namespace qor

#endif
