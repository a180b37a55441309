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

namespace qor {

class BytesStreamWriter {
public:
    BytesStreamWriter();
    virtual ~BytesStreamWriter();

    void clear();
    // Binds `data` (a reference is taken); block positions are offsets into it, so bind an empty array.
    void setOutputData(Array<unsigned char>* data);
    Array<unsigned char>* getOutputData(bool_t addRef) const;

    bool_t writeBytes(const void* src, size_t len);

    bool_t writeSingleBoolean(const bool_t& value);
#define QOR_DECLARE_WRITE_SINGLE(X, word, type, code, width) bool_t writeSingle##word(const type& value);
    QOR_KINDS_NUMBER(QOR_DECLARE_WRITE_SINGLE, )
#undef QOR_DECLARE_WRITE_SINGLE

    // Number of value bytes (1 to 4) of the extended encoding; `headerSize` receives the length byte's 1.
    unsigned long getSizeSingleUInt32Ext(const uint32_t& value, unsigned long* headerSize) const;
    bool_t writeSingleInt32Ext(const int32_t& value);
    bool_t writeSingleUInt32Ext(const uint32_t& value);

    bool_t writeMultipleBooleans(uint32_t count, const bool_t* values);
#define QOR_DECLARE_WRITE_MULTIPLE(X, word, type, code, width) \
    bool_t writeMultiple##word(uint32_t count, const type* values);
    QOR_KINDS_NUMBER(QOR_DECLARE_WRITE_MULTIPLE, )
#undef QOR_DECLARE_WRITE_MULTIPLE

    // A block's size field is patched by endBlock, so a block is written in one pass.
    bool_t beginBlock();
    void endBlock();

public:
    Array<unsigned char>* m_outputData;
    uint64_t m_position;
    Array<unsigned char>* m_blockStack;

private:
    BytesStreamWriter(const BytesStreamWriter&) = delete;
    BytesStreamWriter& operator=(const BytesStreamWriter&) = delete;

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
    bool_t readBytes(void* dst, size_t len);

    bool_t readSingleBoolean(bool_t& value);
#define QOR_DECLARE_READ_SINGLE(X, word, type, code, width) bool_t readSingle##word(type& value);
    QOR_KINDS_NUMBER(QOR_DECLARE_READ_SINGLE, )
#undef QOR_DECLARE_READ_SINGLE

    // Byte by byte: a failure leaves the position after the bytes consumed.
    bool_t readSingleInt32Ext(int32_t& value);
    bool_t readSingleUInt32Ext(uint32_t& value);

    bool_t readMultipleBooleans(uint32_t count, bool_t* values);
#define QOR_DECLARE_READ_MULTIPLE(X, word, type, code, width) bool_t readMultiple##word(uint32_t count, type* values);
    QOR_KINDS_NUMBER(QOR_DECLARE_READ_MULTIPLE, )
#undef QOR_DECLARE_READ_MULTIPLE

    // Groups: open, push each block, close, position on blocks at will, pop. A group opened inside a
    // closed group nests after its entries; the outermost group stays until clear.
    bool_t beginGroupOfBlocks();
    // A size of 0 reads the uint64 size field first. The block must fit in the bytes left.
    bool_t pushBlock(size_t size);
    void endGroupOfBlocks();
    // `index` must be below the current group's block count.
    bool_t readFromBlockPosition(size_t index);
    bool_t popGroupOfBlocks();

public:
    Array<unsigned char>* m_inputData;
    uint64_t m_position;
    uint64_t m_groupStart;
    uint64_t m_groupBase;
    uint64_t m_groupCount;
    Array<unsigned char>* m_blockTable;
    // Whether the current group has its count entry; a group may only nest inside a closed one.
    bool_t m_groupClosed;

private:
    BytesStreamReader(const BytesStreamReader&) = delete;
    BytesStreamReader& operator=(const BytesStreamReader&) = delete;

    uint64_t getInputSize() const;
    uint64_t getBlockTableEntry(uint64_t index) const;
    uint64_t getBlockTableEntryCount() const;
};

} // namespace qor

#endif
