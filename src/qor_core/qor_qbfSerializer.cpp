#include "qor_base64.h"
#include "qor_qbf.h"

#include <cstring>

namespace qor {

namespace {

const char* const MAIN_HEADER_NAME = "main_header";

// Names travel as Base64 behind a uint16 length: 49149 bytes give 65532 characters, one more
// byte would give 65536.
const size_t MAX_NAME_LENGTH = 49149;

// An array of at least this many items is sized from its first this many.
const uint32_t ITEMS_SAMPLE_COUNT = 16;
// A larger estimate is not trusted: the output then grows as it always does.
const uint64_t ITEMS_ESTIMATE_LIMIT = 256UL << 20;

} // namespace

QbfHeaderStructure::~QbfHeaderStructure()
{
    // Only one of the two tables holds elements (reader or writer), so each is deleted once.
    for (unsigned long i = 0; i < m_elements.getSize(); ++i)
        delete m_elements[i];
    for (auto it = m_elementsByName.begin(); it != m_elementsByName.end(); ++it)
        delete it->m_second;
}

// ---- QbfSerializer

QbfSerializer::QbfSerializer()
    : m_writer(nullptr), m_headerWritten(0), m_itemsStart(0), m_itemsDepth(0), m_itemsCount(0), m_itemsEnded(0)
{
    QbfSerializer::init_This();
}

QbfSerializer::~QbfSerializer()
{
    QbfSerializer::release_This();
}

void QbfSerializer::init_This()
{
    m_writer = nullptr;
    m_headerWritten = 0;
    m_itemsStart = 0;
    m_itemsDepth = 0;
    m_itemsCount = 0;
    m_itemsEnded = 0;
}

void QbfSerializer::release_This()
{
    delete m_writer;
    m_writer = nullptr;
    for (unsigned long i = 0; i < m_structures.getSize(); ++i)
        delete m_structures[i];
    // A header pass that never ended left its structures only in the map (never numbered).
    for (auto it = m_structuresByName.begin(); it != m_structuresByName.end(); ++it)
        if (it->m_second->m_number == 0)
            delete it->m_second;
    m_structures.clear();
    m_structureStack.clear();
    m_structuresByName.clear();
}

void QbfSerializer::clear()
{
    QbfSerializer::release_This();
    Serializer::clear();
    QbfSerializer::init_This();
}

const String& QbfSerializer::getClassName() const
{
    return qor_getNameAssociatedToType<QbfSerializer>(nullptr);
}

unsigned int QbfSerializer::getClassVersion() const
{
    return 100;
}

const guid_t& QbfSerializer::getClassGUID() const
{
    return QOR_SERIALIZER_QOR_CLASS_GUID;
}

bool_t QbfSerializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_SERIALIZER_QOR_CLASS_GUID ? 1 : Serializer::findClassGUID(classGUID);
}

IObject* QbfSerializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_SERIALIZER_QOR_CLASS_GUID)
        return const_cast<QbfSerializer*>(this);
    return Serializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t QbfSerializer::begin()
{
    if (m_writer != nullptr)
        return 0;
    m_writer = new BytesStreamWriter();
    Array<unsigned char>* output = new Array<unsigned char>();
    output->setAllocationModel(Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                               Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    m_writer->setOutputData(output);
    output->release();
    return 1;
}

bool_t QbfSerializer::end()
{
    if (m_writer == nullptr)
        return 0;
    clear();
    return 1;
}

namespace {

bool_t isWritableName(const String& name)
{
    if (name.getLength() > MAX_NAME_LENGTH) {
        QOR_LOG_WARNING("Name of %lu bytes is too long for the schema (at most %lu)",
                        static_cast<unsigned long>(name.getLength()), static_cast<unsigned long>(MAX_NAME_LENGTH));
        return 0;
    }
    return 1;
}

} // namespace

// ---- header pass

bool_t QbfSerializer::beginWriteHeader()
{
    if (m_headerWritten) {
        QOR_LOG_WARNING("The schema is already written, a payload holds one header");
        return 0;
    }
    QbfHeaderStructure* mainHeader = new QbfHeaderStructure(MAIN_HEADER_NAME, 0);
    if (!m_structuresByName.pushBack(mainHeader->m_name, mainHeader, nullptr)) {
        delete mainHeader;
        return 0;
    }
    m_structureStack.pushBack(mainHeader);
    return 1;
}

bool_t QbfSerializer::beginWriteHeaderStructure(const String& className)
{
    if (!isWritableName(className))
        return 0;
    auto it = m_structuresByName.find(className);
    if (it != m_structuresByName.end()) {
        m_structureStack.pushBack(it->m_second);
        return 1;
    }
    QbfHeaderStructure* structure = new QbfHeaderStructure(className, 0);
    m_structuresByName.pushBack(className, structure, nullptr);
    m_structureStack.pushBack(structure);
    return 1;
}

bool_t QbfSerializer::writeHeaderVariable(const String& name, uint8_t rawType, uint8_t subType, const String& className)
{
    if (m_structureStack.isEmpty()) {
        QOR_LOG_WARNING("No structure is open, cannot declare %s", name.m_data);
        return 0;
    }
    if (!isWritableName(name))
        return 0;
    QbfHeaderStructure* structure = m_structureStack.back();
    // The first declaration of a name stays.
    if (structure->m_elementsByName.find(name) != structure->m_elementsByName.end())
        return 1;
    QbfHeaderElement* element = new QbfHeaderElement();
    element->m_name = name;
    element->m_type = rawType;
    element->m_subtype = subType;
    element->m_structureNumber = 0;
    element->m_structureName = className;
    structure->m_elementsByName.pushBack(name, element, nullptr);
    return 1;
}

void QbfSerializer::endWriteHeaderStructure()
{
    m_structureStack.popBack();
}

void QbfSerializer::endWriteHeader()
{
    m_structureStack.popBack();
    // Structures left open by an unbalanced pass stay owned by the map until numbered below.
    m_structureStack.clear();

    uint32_t nextNumber = 1;
    auto mainHeader = m_structuresByName.find(MAIN_HEADER_NAME);
    if (mainHeader != m_structuresByName.end()) {
        mainHeader->m_second->m_number = nextNumber++;
        m_structures.pushBack(mainHeader->m_second);
    }
    for (auto it = m_structuresByName.begin(); it != m_structuresByName.end(); ++it) {
        if (it->m_second->m_name == MAIN_HEADER_NAME)
            continue;
        it->m_second->m_number = nextNumber++;
        m_structures.pushBack(it->m_second);
    }
    writeSchema();
    m_structuresByName.clear();
    m_headerWritten = 1;
}

void QbfSerializer::writeSchema()
{
    if (m_writer == nullptr) {
        QOR_LOG_WARNING("The serializer is not begun, cannot write the schema");
        return;
    }
    // A failed write leaves an unusable output; the data pass that follows fails on the same writer.
    m_writer->writeSingleUInt32Ext(static_cast<uint32_t>(m_structures.getSize()));
    for (unsigned long i = 0; i < m_structures.getSize(); ++i) {
        QbfHeaderStructure* structure = m_structures[i];
        m_writer->writeSingleUInt32Ext(structure->m_number);
        writeShortText(structure->m_name);
        m_writer->writeSingleUInt32Ext(static_cast<uint32_t>(structure->m_elementsByName.getSize()));
        for (auto it = structure->m_elementsByName.begin(); it != structure->m_elementsByName.end(); ++it) {
            QbfHeaderElement* element = it->m_second;
            // Plain values and objects name no structure: never resolve the empty name.
            if (element->m_structureName.getLength() != 0) {
                auto referenced = m_structuresByName.find(element->m_structureName);
                if (referenced != m_structuresByName.end())
                    element->m_structureNumber = referenced->m_second->m_number;
            }
            writeShortText(element->m_name);
            m_writer->writeSingleUInt8(element->m_type);
            m_writer->writeSingleUInt8(element->m_subtype);
            m_writer->writeSingleUInt32Ext(element->m_structureNumber);
        }
    }
}

bool_t QbfSerializer::writeEncodedText(const String& text, size_t encodedLength)
{
    if (encodedLength == 0)
        return 1;
    // Encoded straight into the output: no text is built per value.
    char* characters = reinterpret_cast<char*>(m_writer->appendSpace(encodedLength));
    if (characters == nullptr)
        return 0;
    qor_encodeBase64Bytes(reinterpret_cast<const unsigned char*>(text.m_data), text.getLength(), characters);
    return 1;
}

bool_t QbfSerializer::writeShortText(const String& text)
{
    const size_t length = getEncodedTextLength(text);
    if (length > 0xFFFF) {
        QOR_LOG_WARNING("Base64 text of %lu characters does not fit a short text", static_cast<unsigned long>(length));
        return 0;
    }
    const uint16_t shortLength = static_cast<uint16_t>(length);
    if (!m_writer->writeSingleUInt16(shortLength))
        return 0;
    return writeEncodedText(text, length);
}

// ---- data pass

namespace {

bool_t reportNotBegun(const char* function)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, "The serializer is not begun, cannot write");
    return 0;
}

} // namespace

#define QOR_QBF_REQUIRE_WRITER() \
    if (m_writer == nullptr) \
    return reportNotBegun(__PRETTY_FUNCTION__)

bool_t QbfSerializer::beginWriteVariable(const String&, bool_t)
{
    QOR_QBF_REQUIRE_WRITER();
    return m_writer->beginBlock();
}

bool_t QbfSerializer::beginWriteObject(const String&, const String& className)
{
    QOR_QBF_REQUIRE_WRITER();
    if (!isWritableName(className))
        return 0;
    if (!m_writer->beginBlock())
        return 0;
    return writeShortText(className);
}

bool_t QbfSerializer::beginWriteMultipleVariables(const String&, uint32_t count, RawTypeEnum)
{
    QOR_QBF_REQUIRE_WRITER();
    if (!m_writer->beginBlock())
        return 0;
    if (!m_writer->writeSingleUInt32Ext(count))
        return 0;
    if (m_itemsCount == 0 && count >= ITEMS_SAMPLE_COUNT) {
        m_itemsStart = m_writer->m_position;
        m_itemsDepth = m_writer->getOpenBlockCount();
        m_itemsCount = count;
        m_itemsEnded = 0;
    }
    return 1;
}

bool_t QbfSerializer::beginWriteVariableItem(uint32_t)
{
    QOR_QBF_REQUIRE_WRITER();
    return m_writer->beginBlock();
}

bool_t QbfSerializer::beginWriteObjectItem(uint32_t, const String& className)
{
    return beginWriteObject(String(), className);
}

void QbfSerializer::endBlockBracket()
{
    if (m_writer == nullptr)
        return;
    m_writer->endBlock();
    if (m_itemsCount == 0)
        return;
    const unsigned long depth = m_writer->getOpenBlockCount();
    if (depth < m_itemsDepth)
        m_itemsCount = 0;
    else if (depth == m_itemsDepth && ++m_itemsEnded == ITEMS_SAMPLE_COUNT)
        sizeOutputForItems();
}

void QbfSerializer::sizeOutputForItems()
{
    // Sized once: the array's later items change nothing here.
    const uint32_t count = m_itemsCount;
    m_itemsCount = 0;
    const uint64_t sampleBytes = m_writer->m_position - m_itemsStart;
    const uint64_t estimate = m_itemsStart + sampleBytes / ITEMS_SAMPLE_COUNT * count;
    if (estimate <= ITEMS_ESTIMATE_LIMIT)
        m_writer->reserveOutput(estimate);
}

// Every data-pass bracket closes the same way.
#define QOR_QBF_END_BLOCK(operation) \
    void QbfSerializer::operation() \
    { \
        endBlockBracket(); \
    }
QOR_QBF_END_BLOCK(endWriteVariable)
QOR_QBF_END_BLOCK(endWriteObject)
QOR_QBF_END_BLOCK(endWriteMultipleVariables)
QOR_QBF_END_BLOCK(endWriteVariableItem)
QOR_QBF_END_BLOCK(endWriteObjectItem)
#undef QOR_QBF_END_BLOCK

bool_t QbfSerializer::writeCount(const uint32_t& count, RawTypeEnum)
{
    QOR_QBF_REQUIRE_WRITER();
    return m_writer->writeSingleUInt32Ext(count);
}

const void* QbfSerializer::getOutputData() const
{
    if (m_writer == nullptr)
        return nullptr;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getData() : nullptr;
}

size_t QbfSerializer::getOutputSize() const
{
    if (m_writer == nullptr)
        return 0;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getSize() : 0;
}

bool_t QbfSerializer::isBinaryFormat() const
{
    return 1;
}

bool_t QbfSerializer::isHeaderDependant() const
{
    return 1;
}

// ---- values

#define QOR_QBF_WRITE_SINGLE(X, word, type, code, width) \
    bool_t QbfSerializer::writeSingle##word##Variable(const String&, const type& value, bool_t, \
                                                      NameMappingCallback<type>) \
    { \
        QOR_QBF_REQUIRE_WRITER(); \
        return m_writer->writeSingle##word(value); \
    }
#define QOR_QBF_WRITE_SINGLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t QbfSerializer::writeSingle##word##Variable(const String&, const type& value, bool_t, bool_t, \
                                                      NameMappingCallback<type>) \
    { \
        QOR_QBF_REQUIRE_WRITER(); \
        return m_writer->writeSingle##word(value); \
    }
QOR_KINDS_BOOLEAN(QOR_QBF_WRITE_SINGLE, )
QOR_KINDS_INTEGER(QOR_QBF_WRITE_SINGLE_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_QBF_WRITE_SINGLE, )
#undef QOR_QBF_WRITE_SINGLE
#undef QOR_QBF_WRITE_SINGLE_HEXADECIMAL

bool_t QbfSerializer::writeSingleStringVariable(const String&, const String& value, bool_t, NameMappingCallback<String>)
{
    QOR_QBF_REQUIRE_WRITER();
    const uint64_t length = getEncodedTextLength(value);
    if (length > 0xFFFFFFFFu) {
        QOR_LOG_WARNING("Text of %lu Base64 characters is too long", static_cast<unsigned long>(length));
        return 0;
    }
    // The block size, the extended length and the characters, in one append.
    unsigned long lengthHeaderSize = 0;
    const unsigned long lengthFieldSize =
        m_writer->getSizeSingleUInt32Ext(static_cast<uint32_t>(length), &lengthHeaderSize) + lengthHeaderSize;
    const uint64_t restSize = lengthFieldSize + length;
    unsigned char* destination = m_writer->appendSpace(sizeof(restSize) + restSize);
    if (destination == nullptr)
        return 0;
    memcpy(destination, &restSize, sizeof(restSize));
    BytesStreamWriter::encodeUInt32Ext(static_cast<uint32_t>(length), destination + sizeof(restSize));
    qor_encodeBase64Bytes(reinterpret_cast<const unsigned char*>(value.m_data), value.getLength(),
                          reinterpret_cast<char*>(destination + sizeof(restSize) + lengthFieldSize));
    return 1;
}

// The items of an array: one bracket, one bulk write.
#define QOR_QBF_WRITE_MULTIPLE_BODY(word, code) \
    if (!beginWriteMultipleVariables(name, count, code)) \
        return 0; \
    const bool_t result = m_writer->writeMultiple##word(count, values); \
    endWriteMultipleVariables(); \
    return result;

bool_t QbfSerializer::writeMultipleBooleanVariables(const String& name, uint32_t count, const bool_t* values, uint32_t,
                                                    NameMappingCallback<bool_t>)
{
    QOR_QBF_WRITE_MULTIPLE_BODY(Booleans, RAW_TYPE_BOOLEAN)
}

#define QOR_QBF_WRITE_MULTIPLE(X, word, type, code, width) \
    bool_t QbfSerializer::writeMultiple##word##Variables(const String& name, uint32_t count, const type* values, \
                                                         uint32_t, NameMappingCallback<type>) \
    { \
        QOR_QBF_WRITE_MULTIPLE_BODY(word, code) \
    }
#define QOR_QBF_WRITE_MULTIPLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t QbfSerializer::writeMultiple##word##Variables(const String& name, uint32_t count, const type* values, \
                                                         uint32_t, bool_t, NameMappingCallback<type>) \
    { \
        QOR_QBF_WRITE_MULTIPLE_BODY(word, code) \
    }
QOR_KINDS_INTEGER(QOR_QBF_WRITE_MULTIPLE_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_QBF_WRITE_MULTIPLE, )
#undef QOR_QBF_WRITE_MULTIPLE
#undef QOR_QBF_WRITE_MULTIPLE_HEXADECIMAL
#undef QOR_QBF_WRITE_MULTIPLE_BODY

bool_t QbfSerializer::writeMultipleStringVariables(const String& name, uint32_t count, const String* values, uint32_t,
                                                   NameMappingCallback<String>)
{
    if (!beginWriteMultipleVariables(name, count, RAW_TYPE_STRING))
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t length = getEncodedTextLength(values[i]);
        const bool_t written = length <= 0xFFFFFFFFu && m_writer->writeSingleUInt32Ext(static_cast<uint32_t>(length)) &&
                               writeEncodedText(values[i], length);
        if (!written) {
            endWriteMultipleVariables();
            return 0;
        }
    }
    endWriteMultipleVariables();
    return 1;
}

// An absent value of a fixed-width kind: the flag 0, then zeros of the kind's width in its place.
#define QOR_QBF_WRITE_ABSENT_OPTIONAL(width) \
    const bool_t absent = 0; \
    if (!writeSingleBooleanVariable("exist_" + name, absent, 0, nullptr)) \
        return 0; \
    static const unsigned char zeros[8] = {}; \
    QOR_QBF_REQUIRE_WRITER(); \
    return m_writer->writeBytes(zeros, width);

#define QOR_QBF_WRITE_OPTIONAL(X, word, type, code, width) \
    bool_t QbfSerializer::writeOptionalSingle##word##Variable(const String& name, const type* value, \
                                                              bool_t isAttribute, NameMappingCallback<type> callback) \
    { \
        if (value != nullptr) \
            return Serializer::writeOptionalSingle##word##Variable(name, value, isAttribute, callback); \
        QOR_QBF_WRITE_ABSENT_OPTIONAL(width) \
    }
#define QOR_QBF_WRITE_OPTIONAL_HEXADECIMAL(X, word, type, code, width) \
    bool_t QbfSerializer::writeOptionalSingle##word##Variable(const String& name, const type* value, \
                                                              bool_t isHexadecimal, bool_t isAttribute, \
                                                              NameMappingCallback<type> callback) \
    { \
        if (value != nullptr) \
            return Serializer::writeOptionalSingle##word##Variable(name, value, isHexadecimal, isAttribute, \
                                                                   callback); \
        QOR_QBF_WRITE_ABSENT_OPTIONAL(width) \
    }
QOR_KINDS_BOOLEAN(QOR_QBF_WRITE_OPTIONAL, )
QOR_KINDS_INTEGER(QOR_QBF_WRITE_OPTIONAL_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_QBF_WRITE_OPTIONAL, )
#undef QOR_QBF_WRITE_OPTIONAL
#undef QOR_QBF_WRITE_OPTIONAL_HEXADECIMAL
#undef QOR_QBF_WRITE_ABSENT_OPTIONAL

bool_t QbfSerializer::writeNullReference()
{
    QOR_QBF_REQUIRE_WRITER();
    if (!m_writer->beginBlock())
        return 0;
    const uint16_t emptyName = 0;
    const bool_t result = m_writer->writeSingleUInt16(emptyName);
    m_writer->endBlock();
    return result;
}

bool_t QbfSerializer::writeNullOptional()
{
    QOR_QBF_REQUIRE_WRITER();
    if (!m_writer->beginBlock())
        return 0;
    m_writer->endBlock();
    return 1;
}

#undef QOR_QBF_REQUIRE_WRITER

} // namespace qor
