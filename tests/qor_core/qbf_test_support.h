// Helpers of the qbf tests: per-kind access to the serializer families (keyed by kind, like the
// format), payload capture, and a byte builder for hand-made hostile payloads.
#ifndef QOR_TEST_QBF_TEST_SUPPORT_H
#define QOR_TEST_QBF_TEST_SUPPORT_H

#include "qor_base64.h"
#include "qor_qbf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qbfTest {

// Produces byte payloads in two ways, through the real serializer or by hand, so that valid and
// malformed input can both be tested. KindOps turns a raw type code into the serializer and
// deserializer calls of that kind, which lets one template test cover many kinds. The payload
// functions run a header pass and then a body pass through it, and copy the output before ending
// the serializer. ByteBuilder bypasses the serializer: its calls append to one buffer, so their
// order is the byte layout, and nothing checks that the fields agree.
typedef std::vector<unsigned char> Bytes;

// Left undefined on purpose: a code without a specialization below stops the build instead of
// silently testing nothing.
template <qor::RawTypeEnum Code>
struct KindOps;

// __VA_ARGS__: the flags between the value and the callback (is-attribute, and is-hexadecimal first
// for the integer kinds); the multiple writes take the same count of flags.
#define QBF_TEST_KIND_OPS_BODY(word, type, code, ...) \
    template <> \
    struct KindOps<code> { \
        typedef type T; \
        static bool_t header(qor::ISerializer* s, const qor::String& name, const T& value) \
        { \
            bool_t flag = 0; \
            return s->writeHeaderSingle##word##Variable(name, value, flag); \
        } \
        static bool_t headerOptional(qor::ISerializer* s, const qor::String& name, const T* value) \
        { \
            bool_t flag = 0; \
            return s->writeHeaderOptionalSingle##word##Variable(name, value, flag); \
        } \
        static bool_t headerMultiple(qor::ISerializer* s, const qor::String& name, uint32_t n, const T* values) \
        { \
            bool_t flag = 0; \
            return s->writeHeaderMultiple##word##Variables(name, n, values, flag); \
        } \
        static bool_t write(qor::ISerializer* s, const qor::String& name, const T& value) \
        { \
            return s->writeSingle##word##Variable(name, value, __VA_ARGS__ nullptr); \
        } \
        static bool_t writeOptional(qor::ISerializer* s, const qor::String& name, const T* value) \
        { \
            return s->writeOptionalSingle##word##Variable(name, value, __VA_ARGS__ nullptr); \
        } \
        static bool_t writeMultiple(qor::ISerializer* s, const qor::String& name, uint32_t n, const T* values) \
        { \
            return s->writeMultiple##word##Variables(name, n, values, __VA_ARGS__ nullptr); \
        } \
        static bool_t read(qor::IDeserializer* d, const qor::String& name, bool_t& found, T& value) \
        { \
            return d->readSingle##word##Variable(name, found, value, nullptr); \
        } \
        static bool_t readOptional(qor::IDeserializer* d, const qor::String& name, bool_t& found, T** value) \
        { \
            return d->readOptionalSingle##word##Variable(name, found, value, nullptr); \
        } \
        static bool_t readFixed(qor::IDeserializer* d, const qor::String& name, bool_t& found, uint32_t capacity, \
                                T* values) \
        { \
            return d->readFixedMultiple##word##Variables(name, found, capacity, values, nullptr); \
        } \
        static bool_t readMultiple(qor::IDeserializer* d, const qor::String& name, bool_t& found, \
                                   qor::Array<T>& values) \
        { \
            return d->readMultiple##word##Variables(name, found, values, nullptr); \
        } \
    };
// The empty last argument matters: the variadic part becomes "0, " with its comma, so the body's
// call expands to (name, value, 0, nullptr).
#define QBF_TEST_KIND_OPS(X, word, type, code, width) QBF_TEST_KIND_OPS_BODY(word, type, code, 0, )
// One more zero for the is-hexadecimal flag, which gives (name, value, 0, 0, nullptr).
#define QBF_TEST_KIND_OPS_HEXADECIMAL(X, word, type, code, width) QBF_TEST_KIND_OPS_BODY(word, type, code, 0, 0, )
// Stamps out the specializations, with the integer kinds going to the hexadecimal variant. The
// helper macros must stay defined up to this point.
QOR_KINDS_SPLIT_HEXADECIMAL(QBF_TEST_KIND_OPS, QBF_TEST_KIND_OPS_HEXADECIMAL, )
#undef QBF_TEST_KIND_OPS
#undef QBF_TEST_KIND_OPS_HEXADECIMAL
#undef QBF_TEST_KIND_OPS_BODY

inline Bytes outputOf(const qor::QbfSerializer& serializer)
{
    const unsigned char* data = static_cast<const unsigned char*>(serializer.getOutputData());
    // The range constructor copies the bytes, so the result does not depend on the serializer's
    // own buffer.
    return Bytes(data, data + serializer.getOutputSize());
}

// A payload whose "main_header" holds the single variable "v" of kind Code.
template <qor::RawTypeEnum Code>
Bytes singleValuePayload(const typename KindOps<Code>::T& value)
{
    qor::QbfSerializer serializer;
    serializer.begin();
    serializer.beginWriteHeader();
    // The declaration must use the same name and kind as the write after endWriteHeader, since the
    // header describes what the body holds.
    KindOps<Code>::header(&serializer, "v", value);
    serializer.endWriteHeader();
    KindOps<Code>::write(&serializer, "v", value);
    // Taken before end(), while the output is still the serializer's current one.
    Bytes bytes = outputOf(serializer);
    serializer.end();
    return bytes;
}

// A payload whose "main_header" holds the multiple variable "v" of kind Code.
template <qor::RawTypeEnum Code>
Bytes multipleValuePayload(const std::vector<typename KindOps<Code>::T>& values)
{
    qor::QbfSerializer serializer;
    serializer.begin();
    serializer.beginWriteHeader();
    // The same count goes to the header and the body. An empty vector gives count 0, and its
    // data() may then be null.
    KindOps<Code>::headerMultiple(&serializer, "v", static_cast<uint32_t>(values.size()), values.data());
    serializer.endWriteHeader();
    KindOps<Code>::writeMultiple(&serializer, "v", static_cast<uint32_t>(values.size()), values.data());
    Bytes bytes = outputOf(serializer);
    serializer.end();
    return bytes;
}

// Little-endian fields and the schema's encodings, appended in order.
class ByteBuilder {
public:
    ByteBuilder& u8(unsigned int value)
    {
        // Keeps the low 8 bits only: 0x1FF is appended as FF.
        m_bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    // Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
    ByteBuilder& u16(unsigned int value) { return u8(value & 0xFF).u8((value >> 8) & 0xFF); }
    ByteBuilder& u32(uint32_t value)
    {
        // Lowest byte first: 0x01020304 becomes 04 03 02 01. This is the reverse of ext, which
        // puts the highest byte first after its leading 3.
        for (int i = 0; i < 4; ++i) u8((value >> (8 * i)) & 0xFF);
        return *this;
    }
    ByteBuilder& u64(uint64_t value)
    {
        for (int i = 0; i < 8; ++i) u8(static_cast<unsigned int>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    // UInt32Ext, always in its 4-byte form (readers accept any length).
    ByteBuilder& ext(uint32_t value) { return u8(3).u8(value >> 24).u8((value >> 16) & 0xFF).u8((value >> 8) & 0xFF).u8(value & 0xFF); }
    ByteBuilder& raw(const std::string& text)
    {
        // Adds neither length nor terminator; a caller that needs one appends it separately.
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // uint16 length of the Base64 text, then the text.
    ByteBuilder& shortText(const std::string& text)
    {
        qor::String encoded;
        qor_encodeStringBase64(qor::String(text.c_str()), encoded);
        // Counts the encoded characters, not those of the original text. The field holds 16 bits,
        // so an encoded length of 65540 would be written as 4 while the whole text still follows.
        u16(static_cast<unsigned int>(encoded.getLength()));
        return raw(encoded.m_data);
    }
    // One schema element.
    ByteBuilder& element(const std::string& name, unsigned int type, unsigned int subtype, uint32_t structure)
    {
        // Type and subtype take one byte each, and the structure number always takes five: 2
        // becomes 03 00 00 00 02.
        return shortText(name).u8(type).u8(subtype).ext(structure);
    }
    // Writes only the start of a structure; its elements are appended by later element() calls.
    // elementCount is written as given, so it can deliberately differ from the number that
    // follows.
    ByteBuilder& structure(uint32_t number, const std::string& name, uint32_t elementCount)
    {
        return ext(number).shortText(name).ext(elementCount);
    }
    ByteBuilder& append(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    // Public so that a test can take the finished payload, or alter single bytes of it, directly.
    Bytes m_bytes;
};

} // namespace qbfTest

#endif
