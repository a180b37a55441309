/*
 * Writes object fields as a bare run of bytes and reads them back purely by position. On the write
 * side, begin creates the writer, value calls append to its output array, and the caller takes the
 * bytes through getOutputData and getOutputSize before end drops them. Reading mirrors this: begin
 * binds a parser to the caller's bytes, and the value calls consume them in order until end.
 * Header and bracket calls leave no bytes, apart from those that carry a count or a class name.
 * Most value methods are stamped out by kind macros, with array reads going through two templates.
 */
#include "qor_raw.h"

#include "qor_base64.h"
#include "qor_qbf.h"

namespace qor {

namespace {

// The smallest encodings of an array entry: a Boolean takes one byte, an empty string two (its
// UInt32Ext length 00 00); fixed-width kinds take their width.
const uint64_t MIN_STRING_ENCODING = 2;

// Fewest bytes one entry of this kind can take, used as the divisor in readBoundedCount. It must
// stay above zero, so a kind whose WIDTH is 0 (strings) falls back to two.
template <RawTypeEnum Code>
constexpr uint64_t minimumEntryWidth()
{
    return RawKind<Code>::WIDTH != 0 ? RawKind<Code>::WIDTH : MIN_STRING_ENCODING;
}

} // namespace

// ---- RawSerializer

RawSerializer::RawSerializer() : m_writer(nullptr)
{
    RawSerializer::init_This();
}

RawSerializer::~RawSerializer()
{
    RawSerializer::release_This();
}

void RawSerializer::init_This()
{
    m_writer = nullptr;
}

// The pointer is set to null so that a repeated call does nothing: the destructor runs this again
// after clear has already done so.
void RawSerializer::release_This()
{
    if (m_writer != nullptr)
        m_writer->release();
    m_writer = nullptr;
}

void RawSerializer::clear()
{
    // The writer has to be released before init_This, which overwrites the pointer and would lose
    // the reference.
    RawSerializer::release_This();
    Serializer::clear();
    RawSerializer::init_This();
}

const String& RawSerializer::getClassName() const
{
    return qor_getNameAssociatedToType<RawSerializer>(nullptr);
}

unsigned int RawSerializer::getClassVersion() const
{
    return 100;
}

const guid_t& RawSerializer::getClassGUID() const
{
    return QOR_SERIALIZER_RAW_CLASS_GUID;
}

bool_t RawSerializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_SERIALIZER_RAW_CLASS_GUID ? 1 : Serializer::findClassGUID(classGUID);
}

IObject* RawSerializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    // The method is const but returns a mutable object, hence the cast. No reference is added on
    // this path.
    if (classGUID == QOR_SERIALIZER_RAW_CLASS_GUID)
        return const_cast<RawSerializer*>(this);
    return Serializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t RawSerializer::begin()
{
    // A second begin without an end fails and leaves the output written so far untouched.
    if (m_writer != nullptr)
        return 0;
    m_writer = new BinaryWriter();
    Array<unsigned char>* output = new Array<unsigned char>();
    // Many writes of a few bytes follow, so the capacity is set to grow in powers of two rather
    // than by each write's size.
    output->setAllocationModel(Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                               Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    m_writer->setOutputData(output);
    // The writer holds the array from here on. Dropping the local reference leaves it as the
    // owner, so releasing the writer also frees the bytes.
    output->release();
    return 1;
}

// Releases the writer together with its bytes, so the output must be copied out before this call.
// Fails when nothing was begun.
bool_t RawSerializer::end()
{
    if (m_writer == nullptr)
        return 0;
    clear();
    return 1;
}

bool_t RawSerializer::isBinaryFormat() const
{
    return 1;
}

bool_t RawSerializer::isHeaderDependant() const
{
    return 0;
}

// Nothing is declared: the payload carries no schema.
bool_t RawSerializer::beginWriteHeader()
{
    return 1;
}

void RawSerializer::endWriteHeader() {}

// Refusing the structure makes the caller skip its field declarations, as
// Resource::writeSerialized_Backwards does when it gets 0 here.
bool_t RawSerializer::beginWriteHeaderStructure(const String&)
{
    return 0;
}

void RawSerializer::endWriteHeaderStructure() {}

// Reports success without a byte, because callers may pass this result on as their own; 0 would
// make the header pass of Resource fail.
bool_t RawSerializer::writeHeaderVariable(const String&, uint8_t, uint8_t, const String&)
{
    return 1;
}

// Brackets carry no bytes: positions alone tell the reader where it is.
bool_t RawSerializer::beginWriteVariable(const String&, bool_t)
{
    return 1;
}

bool_t RawSerializer::beginWriteVariableItem(uint32_t)
{
    return 1;
}

void RawSerializer::endWriteVariable() {}
void RawSerializer::endWriteObject() {}
void RawSerializer::endWriteMultipleVariables() {}
void RawSerializer::endWriteVariableItem() {}
void RawSerializer::endWriteObjectItem() {}

// An absent optional leaves no byte behind, so nothing in the payload marks its place.
bool_t RawSerializer::writeNullOptional()
{
    return 1;
}

// Points into the writer's own array: a later write may move the bytes, and end or clear frees
// them. Null while idle.
const void* RawSerializer::getOutputData() const
{
    if (m_writer == nullptr)
        return nullptr;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getData() : nullptr;
}

size_t RawSerializer::getOutputSize() const
{
    if (m_writer == nullptr)
        return 0;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getSize() : 0;
}

// A serializer that is not begun writes nothing and fails.
#define QOR_RAW_REQUIRE_WRITER() \
    if (m_writer == nullptr) \
    return 0

// The stored length counts Base64 characters, not the original text, since the reader must know
// how many bytes to take. Three bytes become four characters, so a 6-byte text is stored as length
// 8 and then 8 characters.
bool_t RawSerializer::writeText(const String& text)
{
    QOR_RAW_REQUIRE_WRITER();
    String encoded;
    qor_encodeStringBase64(text, encoded);
    const uint64_t length = encoded.getLength();
    // Tested before the cast, which would cut a length of 4294967296 down to 0 and put it out of
    // step with the characters after it.
    if (length > 0xFFFFFFFFu) {
        QOR_LOG_WARNING("Text of %lu Base64 characters is too long", static_cast<unsigned long>(length));
        return 0;
    }
    if (!m_writer->writeSingleUInt32Ext(static_cast<uint32_t>(length)))
        return 0;
    return length != 0 ? m_writer->writeBytes(encoded.m_data, static_cast<size_t>(length)) : 1;
}

// The limit applies to the encoded form: a name of 49149 bytes gives 65532 characters and fits,
// while 49152 bytes give 65536 and are refused before anything is written.
bool_t RawSerializer::writeClassName(const String& className)
{
    QOR_RAW_REQUIRE_WRITER();
    String encoded;
    qor_encodeStringBase64(className, encoded);
    const size_t length = encoded.getLength();
    if (length > 0xFFFF) {
        QOR_LOG_WARNING("Class name of %lu Base64 characters does not fit its 16-bit length",
                        static_cast<unsigned long>(length));
        return 0;
    }
    const uint16_t shortLength = static_cast<uint16_t>(length);
    if (!m_writer->writeSingleUInt16(shortLength))
        return 0;
    return length != 0 ? m_writer->writeBytes(encoded.m_data, length) : 1;
}

// The variable name is dropped. The class name is the one piece of type information in the
// payload, and the object's fields follow it directly.
bool_t RawSerializer::beginWriteObject(const String&, const String& className)
{
    return writeClassName(className);
}

bool_t RawSerializer::beginWriteObjectItem(uint32_t, const String& className)
{
    return writeClassName(className);
}

// A zero 16-bit length with no characters, which readClassName takes as a null reference. It must
// keep the same width as the length in writeClassName, because the reader cannot know beforehand
// which of the two comes next.
bool_t RawSerializer::writeNullReference()
{
    QOR_RAW_REQUIRE_WRITER();
    const uint16_t emptyName = 0;
    return m_writer->writeSingleUInt16(emptyName);
}

// Writes the count alone and ignores the element type; the entries follow through the item calls.
bool_t RawSerializer::beginWriteMultipleVariables(const String&, uint32_t count, RawTypeEnum)
{
    QOR_RAW_REQUIRE_WRITER();
    return m_writer->writeSingleUInt32Ext(count);
}

bool_t RawSerializer::writeCount(const uint32_t& count, RawTypeEnum)
{
    QOR_RAW_REQUIRE_WRITER();
    return m_writer->writeSingleUInt32Ext(count);
}

// ---- values: the name, flags and callback never reach the bytes

#define QOR_RAW_WRITE_SINGLE(X, word, type, code, width) \
    bool_t RawSerializer::writeSingle##word##Variable(const String&, const type& value, bool_t, \
                                                      NameMappingCallback<type>) \
    { \
        QOR_RAW_REQUIRE_WRITER(); \
        return m_writer->writeSingle##word(value); \
    }
// Integer overrides take one flag more than the Boolean and real ones, so they need a macro of
// their own with the same body.
#define QOR_RAW_WRITE_SINGLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t RawSerializer::writeSingle##word##Variable(const String&, const type& value, bool_t, bool_t, \
                                                      NameMappingCallback<type>) \
    { \
        QOR_RAW_REQUIRE_WRITER(); \
        return m_writer->writeSingle##word(value); \
    }
QOR_KINDS_BOOLEAN(QOR_RAW_WRITE_SINGLE, )
QOR_KINDS_INTEGER(QOR_RAW_WRITE_SINGLE_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_RAW_WRITE_SINGLE, )
#undef QOR_RAW_WRITE_SINGLE
#undef QOR_RAW_WRITE_SINGLE_HEXADECIMAL

bool_t RawSerializer::writeSingleStringVariable(const String&, const String& value, bool_t, NameMappingCallback<String>)
{
    return writeText(value);
}

// The count, then the values back to back in one write.
#define QOR_RAW_WRITE_MULTIPLE_BODY(many) \
    QOR_RAW_REQUIRE_WRITER(); \
    if (!m_writer->writeSingleUInt32Ext(count)) \
        return 0; \
    return count != 0 ? m_writer->writeMultiple##many(count, values) : 1;

// Spelled out by hand because the writer's method ends in a plural, writeMultipleBooleans, while
// the macros below paste the bare kind word. With a count of 0 the values pointer is not used,
// here and in the macro versions.
bool_t RawSerializer::writeMultipleBooleanVariables(const String&, uint32_t count, const bool_t* values, uint32_t,
                                                    NameMappingCallback<bool_t>)
{
    QOR_RAW_WRITE_MULTIPLE_BODY(Booleans)
}

#define QOR_RAW_WRITE_MULTIPLE(X, word, type, code, width) \
    bool_t RawSerializer::writeMultiple##word##Variables(const String&, uint32_t count, const type* values, uint32_t, \
                                                         NameMappingCallback<type>) \
    { \
        QOR_RAW_WRITE_MULTIPLE_BODY(word) \
    }
#define QOR_RAW_WRITE_MULTIPLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t RawSerializer::writeMultiple##word##Variables(const String&, uint32_t count, const type* values, uint32_t, \
                                                         bool_t, NameMappingCallback<type>) \
    { \
        QOR_RAW_WRITE_MULTIPLE_BODY(word) \
    }
QOR_KINDS_INTEGER(QOR_RAW_WRITE_MULTIPLE_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_RAW_WRITE_MULTIPLE, )
#undef QOR_RAW_WRITE_MULTIPLE
#undef QOR_RAW_WRITE_MULTIPLE_HEXADECIMAL
#undef QOR_RAW_WRITE_MULTIPLE_BODY

bool_t RawSerializer::writeMultipleStringVariables(const String&, uint32_t count, const String* values, uint32_t,
                                                   NameMappingCallback<String>)
{
    QOR_RAW_REQUIRE_WRITER();
    if (!m_writer->writeSingleUInt32Ext(count))
        return 0;
    // Strings vary in length, so they go out one by one, each behind its own length. A failure
    // partway leaves the count and the earlier strings in the output.
    for (uint32_t i = 0; i < count; ++i)
        if (!writeText(values[i]))
            return 0;
    return 1;
}

#undef QOR_RAW_REQUIRE_WRITER

// ---- RawDeserializer

RawDeserializer::RawDeserializer() : m_parser(nullptr)
{
    RawDeserializer::init_This();
}

RawDeserializer::~RawDeserializer()
{
    RawDeserializer::release_This();
}

void RawDeserializer::init_This()
{
    m_parser = nullptr;
}

// Drops the parser and with it the binding to the caller's bytes. Like its counterpart in the
// serializer, it can run twice.
void RawDeserializer::release_This()
{
    if (m_parser != nullptr)
        m_parser->release();
    m_parser = nullptr;
}

void RawDeserializer::clear()
{
    RawDeserializer::release_This();
    Deserializer::clear();
    RawDeserializer::init_This();
}

const String& RawDeserializer::getClassName() const
{
    return qor_getNameAssociatedToType<RawDeserializer>(nullptr);
}

unsigned int RawDeserializer::getClassVersion() const
{
    return 100;
}

const guid_t& RawDeserializer::getClassGUID() const
{
    return QOR_DESERIALIZER_RAW_CLASS_GUID;
}

bool_t RawDeserializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_DESERIALIZER_RAW_CLASS_GUID ? 1 : Deserializer::findClassGUID(classGUID);
}

IObject* RawDeserializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_DESERIALIZER_RAW_CLASS_GUID)
        return const_cast<RawDeserializer*>(this);
    return Deserializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t RawDeserializer::isBinaryFormat() const
{
    return 1;
}

bool_t RawDeserializer::isHeaderDependant() const
{
    return 0;
}

bool_t RawDeserializer::begin(const void* data, size_t size)
{
    // An open input must be closed with end first; a second begin fails and keeps the current one.
    if (m_parser != nullptr)
        return 0;
    // Bound to the caller's bytes: read in place, never copied or freed.
    Array<unsigned char>* input = new Array<unsigned char>();
    // Binding takes a mutable pointer, hence the cast.
    input->bindFixedSizeData(const_cast<void*>(data), size);
    m_parser = new BinaryParser();
    m_parser->setInputData(input);
    input->release();
    m_documentSize = data != nullptr ? size : 0;
    return 1;
}

bool_t RawDeserializer::end()
{
    if (m_parser == nullptr)
        return 0;
    clear();
    return 1;
}

// Without names in the payload, absence cannot be detected, so the variable is reported as found.
// If the bytes have run out, the value read that follows is what fails.
bool_t RawDeserializer::beginReadSingleVariable(const String&, bool_t& found)
{
    found = 1;
    return 1;
}

bool_t RawDeserializer::beginReadSingleVariableItem(uint32_t, bool_t& found)
{
    found = 1;
    return 1;
}

void RawDeserializer::endReadSingleVariable() {}
void RawDeserializer::endReadSingleObject() {}
void RawDeserializer::endReadMultipleVariables(uint8_t) {}
void RawDeserializer::endReadSingleVariableItem() {}
void RawDeserializer::endReadSingleObjectItem() {}

// Reads a count and accepts it only if that many entries of the smallest size could still follow.
// With 10 bytes left after the count and 4-byte entries, 10 / 4 gives 2, so a count of 2 passes
// and 3 fails. minimumWidth must not be zero.
bool_t RawDeserializer::readBoundedCount(uint32_t& count, uint64_t minimumWidth)
{
    uint32_t stored = 0;
    if (m_parser == nullptr || !m_parser->readSingleUInt32Ext(stored))
        return 0;
    // A count the remaining bytes cannot hold is broken data, not a reason to allocate.
    if (stored > m_parser->getRemainingSize() / minimumWidth)
        return 0;
    // Set on success alone, so a refused count does not reach the caller.
    count = stored;
    return 1;
}

// The caller must have checked m_parser. The length is compared with the bytes left before the
// buffer is sized, so a false length cannot trigger a huge allocation.
bool_t RawDeserializer::readBase64Text(uint32_t length, String& text)
{
    if (length > m_parser->getRemainingSize())
        return 0;
    String encoded;
    // One extra character holds the terminator set below. Widening before the addition keeps a
    // length of 4294967295 from wrapping to 0 where size_t has 64 bits.
    encoded.resize(static_cast<size_t>(length) + 1);
    if (!m_parser->readBytes(encoded.m_data, length))
        return 0;
    encoded.m_data[length] = 0;
    // Up to the first zero byte, as text; decoded in place (undecodable text stays as read).
    text.clear();
    text.pushBackUTF8String(encoded.m_data);
    qor_decodeStringBase64(text, text);
    return 1;
}

// If the length itself cannot be read, text keeps its old value; once it is read, text is emptied,
// so a later failure does not leave the old value behind.
bool_t RawDeserializer::readText(String& text)
{
    uint32_t length = 0;
    if (m_parser == nullptr || !m_parser->readSingleUInt32Ext(length))
        return 0;
    text.clear();
    if (length == 0)
        return 1;
    return readBase64Text(length, text);
}

// Counterpart of writeClassName and writeNullReference, telling them apart by the 16-bit length. A
// null is a successful read: the return is 1, and the caller learns of it from found and
// m_lastClassName.
bool_t RawDeserializer::readClassName(bool_t& found, bool_t isItem)
{
    uint16_t length = 0;
    if (m_parser == nullptr || !m_parser->readSingleUInt16(length))
        return 0;
    if (length == 0) {
        // An empty record is a null reference: absent for a single object, a "NULL" entry in a list.
        if (isItem) {
            m_lastClassName = "NULL";
            found = 1;
        } else {
            m_lastClassName.clear();
            found = 0;
        }
        return 1;
    }
    if (!readBase64Text(length, m_lastClassName))
        return 0;
    found = 1;
    return 1;
}

bool_t RawDeserializer::beginReadSingleObject(const String&, bool_t& found)
{
    return readClassName(found, 0);
}

bool_t RawDeserializer::beginReadSingleObjectItem(uint32_t, bool_t& found)
{
    return readClassName(found, 1);
}

bool_t RawDeserializer::readCount()
{
    uint32_t count = 0;
    if (m_parser == nullptr || !m_parser->readSingleUInt32Ext(count))
        return 0;
    // Kept in m_lastCount for the caller; a failed read leaves the previous count there.
    m_lastCount = count;
    return 1;
}

bool_t RawDeserializer::beginReadMultipleVariables(const String&, bool_t& found, uint8_t*)
{
    if (!readCount())
        return 0;
    found = 1;
    return 1;
}

// ---- values

bool_t RawDeserializer::readStrings(uint32_t count, String* values)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!readText(values[i]))
            return 0;
    return 1;
}

// Reads into storage the caller has already sized, so the stored count must match exactly: asking
// for 16 values where the data holds 12 fails before any value is written. An empty array succeeds
// without touching values.
template <RawTypeEnum Code>
bool_t RawDeserializer::readFixedValues(bool_t& found, uint32_t count, typename RawKind<Code>::ValueType* values)
{
    uint32_t stored = 0;
    if (!readBoundedCount(stored, minimumEntryWidth<Code>()) || stored != count)
        return 0;
    // Set before the values are read, so found can be 1 even when the call then fails on short
    // data.
    found = 1;
    if (count == 0)
        return 1;
    // Chosen at compile time, so QbfKindReader is not instantiated for strings.
    if constexpr (Code == RAW_TYPE_STRING)
        return readStrings(count, values);
    else
        return QbfKindReader<Code>::readMany(m_parser, count, values);
}

// Sizes the array to the stored count and fills it. A count of 0 reports found but leaves values
// as the caller passed it, existing entries included. When a read fails, the array keeps its new
// size and found is not set.
template <RawTypeEnum Code>
bool_t RawDeserializer::readGrowableValues(bool_t& found, Array<typename RawKind<Code>::ValueType>& values)
{
    typedef typename RawKind<Code>::ValueType ValueType;
    uint32_t count = 0;
    if (!readBoundedCount(count, minimumEntryWidth<Code>()))
        return 0;
    if (count != 0) {
        // Taken before the resize to tell old entries from new: growing from 2 to 5 resets entries
        // 2, 3 and 4, and shrinking resets none.
        const unsigned long oldSize = values.getSize();
        // An array whose model refuses the size fails with nothing stored past its end.
        if (!values.resize(count, 0, 0))
            return 0;
        // Entries added by the resize start at zero (empty strings), whatever the reads leave.
        for (unsigned long i = oldSize; i < count; ++i)
            values[i] = ValueType();
        bool_t read;
        if constexpr (Code == RAW_TYPE_STRING)
            read = readStrings(count, values.getData());
        else
            read = QbfKindReader<Code>::readMany(m_parser, count, values.getData());
        if (!read)
            return 0;
    }
    found = 1;
    return 1;
}

// Needs an open input, otherwise it returns 0; found is 1 either way.
#define QOR_RAW_READ_SINGLE(X, word, type, code, width) \
    bool_t RawDeserializer::readSingle##word##Variable(const String&, bool_t& found, type& value, \
                                                       NameMappingCallback<type>) \
    { \
        found = 1; \
        return m_parser != nullptr && QbfKindReader<code>::readOne(m_parser, value); \
    }
QOR_KINDS_FIXED_WIDTH(QOR_RAW_READ_SINGLE, )
#undef QOR_RAW_READ_SINGLE

bool_t RawDeserializer::readSingleStringVariable(const String&, bool_t& found, String& value,
                                                 NameMappingCallback<String>)
{
    found = 1;
    return readText(value);
}

// Generates the fixed and the growable reader of a kind together. Strings are included here,
// unlike in the single-value macro, because both templates branch on the string code.
#define QOR_RAW_READ_ARRAYS(X, word, type, code, width) \
    bool_t RawDeserializer::readFixedMultiple##word##Variables(const String&, bool_t& found, uint32_t count, \
                                                               type* values, NameMappingCallback<type>) \
    { \
        return readFixedValues<code>(found, count, values); \
    } \
    bool_t RawDeserializer::readMultiple##word##Variables(const String&, bool_t& found, Array<type>& values, \
                                                          NameMappingCallback<type>) \
    { \
        return readGrowableValues<code>(found, values); \
    }
QOR_KINDS(QOR_RAW_READ_ARRAYS, )
#undef QOR_RAW_READ_ARRAYS

} // namespace qor
