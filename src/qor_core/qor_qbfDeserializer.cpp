/*
 * Reads a qbf payload in place: begin parses the schema, makes main_header the current structure
 * and records where its values lie, so that a named read can go straight to its bytes. Nested
 * structures, objects and arrays open further groups of block positions on the stream, and the
 * structure stack remembers where to return. A begin that entered something therefore needs its
 * matching end, innermost first. A false result means unreadable data or no open input; true with
 * found 0 means the value counts as absent and there is nothing to close. Numbers stored as
 * another kind pass through the conversion templates.
 */
#include "qor_base64.h"
#include "qor_qbf.h"

namespace qor {

namespace {

// The schema structure that describes the top-level values. readSchema refuses a payload without
// it, since named reads would have no structure to start from.
const char* const MAIN_HEADER_NAME = "main_header";

// Element types a schema may hold; any other code has no room in the data and would shift the
// positions of every later element.
bool_t isQbfElementType(uint8_t type)
{
    return isRawValueKind(type) || type == RAW_TYPE_MULTIPLE || type == RAW_TYPE_STRUCTURE || type == RAW_TYPE_OBJECT;
}

bool_t isQbfItemType(uint8_t type)
{
    // RAW_TYPE_MULTIPLE is missing here on purpose of the format's shape: an array whose items are
    // arrays is refused while the schema is read.
    return isRawValueKind(type) || type == RAW_TYPE_STRUCTURE || type == RAW_TYPE_OBJECT;
}

} // namespace

QbfDeserializer::QbfDeserializer() : m_parser(nullptr), m_currentStructure(nullptr), m_expectedPosition(0)
{
    // The qualified call runs this level's own version whatever a derived class declares; the
    // destructor and clear do the same.
    QbfDeserializer::init_This();
}

QbfDeserializer::~QbfDeserializer()
{
    QbfDeserializer::release_This();
}

void QbfDeserializer::init_This()
{
    // Overwrites the pointers without freeing them, so it may run only where nothing is owned: in
    // the constructor, or after release_This.
    m_parser = nullptr;
    m_currentStructure = nullptr;
    m_expectedPosition = 0;
}

void QbfDeserializer::release_This()
{
    if (m_parser != nullptr)
        m_parser->release();
    m_parser = nullptr;
    // m_structures is the sole owner. The name map, the stack and m_currentStructure point to the
    // same structures, so they are emptied here and never deleted through.
    for (unsigned long i = 0; i < m_structures.getSize(); ++i)
        delete m_structures[i];
    m_structures.clear();
    m_structuresByName.clear();
    m_structureStack.clear();
    m_currentStructure = nullptr;
}

void QbfDeserializer::clear()
{
    // The order matters: the schema and parser are freed while their pointers are still known,
    // then the base level is cleared, then the pointers and the expected position start afresh.
    QbfDeserializer::release_This();
    Deserializer::clear();
    QbfDeserializer::init_This();
}

const String& QbfDeserializer::getClassName() const
{
    return qor_getNameAssociatedToType<QbfDeserializer>(nullptr);
}

unsigned int QbfDeserializer::getClassVersion() const
{
    return 100;
}

const guid_t& QbfDeserializer::getClassGUID() const
{
    return QOR_DESERIALIZER_QOR_CLASS_GUID;
}

bool_t QbfDeserializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_DESERIALIZER_QOR_CLASS_GUID ? 1 : Deserializer::findClassGUID(classGUID);
}

IObject* QbfDeserializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    // This level answers for its own GUID; others are passed up to the base. The cast is needed
    // because the lookup is const but hands out a mutable object.
    if (classGUID == QOR_DESERIALIZER_QOR_CLASS_GUID)
        return const_cast<QbfDeserializer*>(this);
    return Deserializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t QbfDeserializer::isBinaryFormat() const
{
    return 1;
}

bool_t QbfDeserializer::isHeaderDependant() const
{
    return 1;
}

// ---- input and schema

bool_t QbfDeserializer::begin(const void* data, size_t size)
{
    // One input at a time: a second begin is refused and leaves the open one, with its groups and
    // schema, as it was.
    if (m_parser != nullptr)
        return 0;
    // Bound to the caller's bytes: read in place, never copied or freed.
    Array<unsigned char>* input = new Array<unsigned char>();
    // The cast only satisfies the binding's parameter type; the caller's bytes are input and are
    // not written by the reads below.
    input->bindFixedSizeData(const_cast<void*>(data), size);
    m_parser = new BinaryParser();
    m_parser->setInputData(input);
    // Gives up this function's own hold on the array; from here on it is reached through the
    // parser.
    input->release();
    m_documentSize = data != nullptr ? size : 0;

    // On failure the parser and the structures read so far stay in place, so another begin returns
    // 0 until end or clear has run.
    if (!readSchema())
        return 0;
    // Data that ends inside "main_header" leaves the later values unrecorded; reading them fails.
    indexStructureBlocks(m_currentStructure, 0);
    // Success means that the schema was readable, not that the values are complete: a truncated
    // main_header still opens, and the values that were reached can be read.
    return 1;
}

bool_t QbfDeserializer::end()
{
    if (m_parser == nullptr)
        return 0;
    // Drops the structures as well as the parser, so pointers into the schema are invalid
    // afterwards.
    clear();
    return 1;
}

bool_t QbfDeserializer::remainingBytesHold(uint64_t count, uint64_t width, const char* what)
{
    // The limit is found by division, because count * width could overflow on a hostile-looking
    // count. With 100 bytes left and width 8 the limit is 100 / 8 = 12, so 12 items pass and 13
    // are refused. Width 0 has no limit to check and passes.
    const uint64_t remaining = stream().getRemainingSize();
    // Texts ask with width 1, once per value: no division for them.
    if (width != 0 && count > (width == 1 ? remaining : remaining / width)) {
        QOR_LOG_WARNING("%lu %s do not fit in the %lu bytes left", static_cast<unsigned long>(count), what,
                        static_cast<unsigned long>(remaining));
        return 0;
    }
    return 1;
}

bool_t QbfDeserializer::readBase64Text(uint64_t length, String& text, bool_t keepUndecodable)
{
    // The comparison is done on the full 64-bit length, before the casts to size_t below. The
    // helper is called just for the failing case, where it writes the warning.
    if (length > stream().getRemainingSize() && !remainingBytesHold(length, 1, "text bytes"))
        return 0;
    // Decoded where the characters lie in the input.
    const unsigned char* characters = nullptr;
    if (!stream().readInPlace(static_cast<size_t>(length), characters))
        return 0;
    const char* encoded = reinterpret_cast<const char*>(characters);
    // Text that does not decode is not an error: the result is still true, and the flag decides
    // between the raw characters and an empty text. Schema names keep the raw characters so that
    // they can still be matched; values and class names do not.
    if (!qor_decodeBase64Text(encoded, static_cast<size_t>(length), text)) {
        if (keepUndecodable)
            text.assignUTF8SubString(encoded, static_cast<size_t>(length));
        else
            text.clear();
    }
    return 1;
}

bool_t QbfDeserializer::readShortText(String& text, bool_t keepUndecodable)
{
    uint16_t length = 0;
    if (!stream().readSingleUInt16(length))
        return 0;
    // A zero length is a valid empty text and has no characters to decode.
    if (length == 0) {
        text.clear();
        return 1;
    }
    return readBase64Text(length, text, keepUndecodable);
}

bool_t QbfDeserializer::readSchemaStructure(QbfHeaderStructure* structure)
{
    uint32_t elementCount = 0;
    // The chain reads number, name and element count in stored order and stops at the first
    // failure, so a later field is never taken from the wrong place.
    if (!stream().readSingleUInt32Ext(structure->m_number) || !readShortText(structure->m_name, 1) ||
        !stream().readSingleUInt32Ext(elementCount)) {
        QOR_LOG_WARNING("Unable to read a structure of the schema");
        return 0;
    }
    // No memory is reserved from the count: elements are added while they can be read.
    for (uint32_t i = 0; i < elementCount; ++i) {
        // Belongs to this loop until it is pushed into the structure, so both failure paths below
        // must delete it themselves.
        QbfHeaderElement* element = new QbfHeaderElement();
        uint16_t nameLength = 0;
        // Stored order again: name length, name, type, subtype, structure number. An element
        // without a name is refused, while a structure's own name may be empty.
        bool_t valid = stream().readSingleUInt16(nameLength) && nameLength != 0 &&
                       readBase64Text(nameLength, element->m_name, 1) && stream().readSingleUInt8(element->m_type) &&
                       stream().readSingleUInt8(element->m_subtype) &&
                       stream().readSingleUInt32Ext(element->m_structureNumber);
        if (!valid) {
            QOR_LOG_WARNING("Unable to read element %u of structure %s", i, structure->m_name.m_data);
            delete element;
            return 0;
        }
        // The subtype matters for arrays alone, so it is checked for them and ignored for other
        // types.
        if (!isQbfElementType(element->m_type) ||
            (element->m_type == RAW_TYPE_MULTIPLE && !isQbfItemType(element->m_subtype))) {
            QOR_LOG_WARNING("Element %s of structure %s has the unknown type %u/%u", element->m_name.m_data,
                            structure->m_name.m_data, static_cast<unsigned int>(element->m_type),
                            static_cast<unsigned int>(element->m_subtype));
            delete element;
            return 0;
        }
        // Taken before the push, so the first element gets position 0. The same number later
        // selects the value's block in the group, which is why elements must stay in schema order.
        const unsigned int position = static_cast<unsigned int>(structure->m_elements.getSize());
        // Cached here so that indexing a structure needs no type switch: 0 marks a value that
        // brings its own stored size.
        element->m_width = getRawKindWidth(element->m_type);
        // From here the structure owns the element, and deleting the structure frees it.
        structure->m_elements.pushBack(element);
        // A repeated name keeps its first position.
        element->m_firstOfName =
            structure->m_elementPositions.find(element->m_name) == structure->m_elementPositions.end() ? 1 : 0;
        structure->m_elementPositions.pushBack(element->m_name, position, nullptr);
    }
    return 1;
}

bool_t QbfDeserializer::readSchema()
{
    uint32_t structureCount = 0;
    if (!stream().readSingleUInt32Ext(structureCount)) {
        QOR_LOG_WARNING("Unable to read the structure count of the schema");
        return 0;
    }
    for (uint32_t i = 0; i < structureCount; ++i) {
        QbfHeaderStructure* structure = new QbfHeaderStructure();
        // A structure that fails halfway is in no container yet, so it is deleted here; earlier
        // ones are left to release_This.
        if (!readSchemaStructure(structure)) {
            delete structure;
            return 0;
        }
        // The pointer stays valid because m_structures holds pointers: growing the array does not
        // move the structures themselves.
        if (structure->m_name == MAIN_HEADER_NAME)
            m_currentStructure = structure;
        // A repeated name keeps the first structure; every structure stays reachable by number.
        m_structuresByName.pushBack(structure->m_name, structure, nullptr);
        m_structures.pushBack(structure);
    }
    if (m_currentStructure == nullptr) {
        QOR_LOG_WARNING("The schema has no main_header structure");
        return 0;
    }
    return 1;
}

QbfHeaderStructure* QbfDeserializer::findStructureByNumber(uint32_t number) const
{
    // Numbers start at 1, so with 3 structures 1 to 3 are valid, 3 gives entry 2, and 0 or 4 is
    // refused. The check is made on use, since the list is still growing while elements that carry
    // numbers are read.
    if (number == 0 || number > m_structures.getSize()) {
        QOR_LOG_WARNING("Structure number %u is outside the %lu structures of the schema", number,
                        static_cast<unsigned long>(m_structures.getSize()));
        return nullptr;
    }
    return m_structures[number - 1];
}

bool_t QbfDeserializer::indexStructureBlocks(const QbfHeaderStructure* structure, bool_t dropIncomplete)
{
    // Fixed widths are skipped as they are; every other type reads its uint64 size (width 0).
    const Array<QbfHeaderElement*>& elements = structure->m_elements;
    // Fast path that records the whole group in one pass. With widths 4, 0 and 8, the second block
    // begins 4 bytes after the first, and the third can be found only through the size stored with
    // the second.
    if (stream().indexGroupInPlace(elements.m_size, [&elements](size_t i) { return elements.m_data[i]->m_width; })) {
        m_expectedPosition = 0;
        return 1;
    }
    // The fast path did not take the group, so the blocks are recorded one at a time to keep what
    // is there and to report where the data ends.
    if (!stream().beginGroupOfBlocks())
        return 0;
    bool_t complete = 1;
    for (unsigned long i = 0; i < structure->m_elements.getSize(); ++i) {
        const size_t width = structure->m_elements[i]->m_width;
        // A block that cannot be recorded ends the walk, because the start of each later block
        // depends on it.
        if (!stream().pushBlock(width)) {
            QOR_LOG_WARNING("The data ends inside the values of structure %s", structure->m_name.m_data);
            complete = 0;
            break;
        }
    }
    stream().endGroupOfBlocks();
    // Its values are most often read in order, from the first.
    m_expectedPosition = 0;
    // The enclosing group becomes current again.
    if (!complete && dropIncomplete)
        stream().popGroupOfBlocks();
    return complete;
}

bool_t QbfDeserializer::enterStructure(QbfHeaderStructure* structure)
{
    // Indexed before anything is pushed, so a failure leaves the stack and the current structure
    // unchanged and the caller must not call the matching end.
    if (!indexStructureBlocks(structure, 1))
        return 0;
    m_structureStack.pushBack(m_currentStructure);
    m_currentStructure = structure;
    return 1;
}

namespace {

// Whether the lookup of `name` gives `position`: the element there has that name and is its first.
__attribute__((always_inline)) inline bool_t isElementNamed(const Array<QbfHeaderElement*>& elements, unsigned int position, const String& name)
{
    // Reached after the last element was read, when the expected position equals the element
    // count.
    if (position >= elements.m_size)
        return 0;
    const QbfHeaderElement* element = elements.m_data[position];
    const size_t length = name.getLength();
    // A repeated name must not match at its second position, or the shortcut would give another
    // value than the map. Comparing lengths first also keeps the loop inside both texts.
    if (!element->m_firstOfName || element->m_name.getLength() != length)
        return 0;
    // Names are short: a plain loop beats a library call.
    const char* elementName = element->m_name.m_data;
    for (size_t i = 0; i < length; ++i)
        if (elementName[i] != name.m_data[i])
            return 0;
    return 1;
}

} // namespace

// Inlined into every named read: it is most of a fixed-width read.
__attribute__((always_inline)) inline QbfDeserializer::LookupResult
QbfDeserializer::locateVariable(const String& name, const QbfHeaderElement** element)
{
    if (m_parser == nullptr || m_currentStructure == nullptr) {
        QOR_LOG_WARNING("No input is open, cannot read %s", name.m_data);
        return LOOKUP_FAILED;
    }
    const Array<QbfHeaderElement*>& elements = m_currentStructure->m_elements;
    // A mere guess, checked by name before use. After a nested structure ends it still holds that
    // structure's position, and a mismatch simply falls back to the map.
    unsigned int position = m_expectedPosition;
    if (!isElementNamed(elements, position, name)) {
        auto it = m_currentStructure->m_elementPositions.find(name);
        if (it == m_currentStructure->m_elementPositions.end())
            return LOOKUP_ABSENT;
        position = it->m_second;
    }
    // The position is resolved in the innermost open group, so that group must be the one of
    // m_currentStructure; a skipped end call would make it read from the wrong block.
    if (!stream().readFromBlockPosition(position)) {
        QOR_LOG_WARNING("The value of %s is not in the data", name.m_data);
        return LOOKUP_FAILED;
    }
    // After position 2 the next read tries 3 first. Reading the last element leaves a value past
    // the end, which isElementNamed rejects.
    m_expectedPosition = position + 1;
    *element = elements[position];
    return LOOKUP_FOUND;
}

// ---- nested values and objects

bool_t QbfDeserializer::beginReadSingleVariable(const String& name, bool_t& found)
{
    const QbfHeaderElement* element = nullptr;
    const LookupResult lookup = locateVariable(name, &element);
    if (lookup == LOOKUP_FAILED)
        return 0;
    // A value of another type is treated like a missing one: nothing is entered, so the caller
    // must not call the end.
    if (lookup == LOOKUP_ABSENT || element->m_type != RAW_TYPE_STRUCTURE) {
        found = 0;
        return 1;
    }
    QbfHeaderStructure* structure = findStructureByNumber(element->m_structureNumber);
    if (structure == nullptr || !enterStructure(structure))
        return 0;
    found = 1;
    return 1;
}

void QbfDeserializer::endReadSingleVariable()
{
    // An end without its begin changes nothing; the list reports the empty stack.
    if (m_structureStack.isEmpty()) {
        m_structureStack.popBack();
        return;
    }
    // Undoes enterStructure in both parts: the value positions and the structure that gives them
    // names must change together.
    stream().popGroupOfBlocks();
    m_currentStructure = m_structureStack.back();
    m_structureStack.popBack();
}

bool_t QbfDeserializer::readClassName(bool_t& isNull)
{
    uint16_t length = 0;
    if (!stream().readSingleUInt16(length)) {
        QOR_LOG_WARNING("Unable to read a class name");
        return 0;
    }
    // Null is stored as a class name of length zero, so a null object needs no flag of its own.
    isNull = length == 0;
    m_lastClassName.clear();
    return isNull ? 1 : readBase64Text(length, m_lastClassName, 0);
}

bool_t QbfDeserializer::beginReadSingleObject(const String& name, bool_t& found)
{
    const QbfHeaderElement* element = nullptr;
    const LookupResult lookup = locateVariable(name, &element);
    if (lookup == LOOKUP_FAILED)
        return 0;
    if (lookup == LOOKUP_ABSENT || element->m_type != RAW_TYPE_OBJECT) {
        found = 0;
        return 1;
    }
    bool_t isNull = 0;
    if (!readClassName(isNull))
        return 0;
    // Both a null object and a class that the schema does not describe end up as found 0.
    // m_lastClassName tells them apart: it is cleared for null and holds the stored name
    // otherwise.
    auto it = isNull ? m_structuresByName.end() : m_structuresByName.find(m_lastClassName);
    if (it == m_structuresByName.end()) {
        found = 0;
        return 1;
    }
    if (!enterStructure(it->m_second))
        return 0;
    found = 1;
    return 1;
}

void QbfDeserializer::endReadSingleObject()
{
    // Objects are entered through enterStructure like plain structures, so leaving them is the
    // same step.
    endReadSingleVariable();
}

// ---- arrays

bool_t QbfDeserializer::beginReadMultipleVariables(const String& name, bool_t& found, uint8_t* itemType)
{
    const QbfHeaderElement* element = nullptr;
    const LookupResult lookup = locateVariable(name, &element);
    if (lookup == LOOKUP_FAILED)
        return 0;
    if (lookup == LOOKUP_ABSENT || element->m_type != RAW_TYPE_MULTIPLE) {
        found = 0;
        return 1;
    }
    uint32_t count = 0;
    if (!stream().readSingleUInt32Ext(count)) {
        QOR_LOG_WARNING("Unable to read the item count of %s", name.m_data);
        return 0;
    }
    // Set before the zero test, so the caller sees count 0 for a stored empty array although found
    // is 0.
    m_lastCount = count;
    // A stored empty array reads as absent.
    if (count == 0) {
        found = 0;
        return 1;
    }
    const uint8_t items = element->m_subtype;
    if (items == RAW_TYPE_STRUCTURE || items == RAW_TYPE_OBJECT) {
        // Structure items share one structure, given by the element's number. Object items name
        // their class one by one, so the number is not consulted for them.
        QbfHeaderStructure* itemStructure =
            items == RAW_TYPE_STRUCTURE ? findStructureByNumber(element->m_structureNumber) : nullptr;
        if (items == RAW_TYPE_STRUCTURE && itemStructure == nullptr)
            return 0;
        // Each item is a block with its own uint64 size: a count from the data never outruns it.
        if (!remainingBytesHold(count, sizeof(uint64_t), "item blocks"))
            return 0;
        // In one pass when every item lies in the data; otherwise block by block, with the report
        // of the first missing one.
        if (!stream().indexGroupInPlace(count, [](size_t) { return size_t(0); })) {
            if (!stream().beginGroupOfBlocks())
                return 0;
            for (uint32_t i = 0; i < count; ++i) {
                if (!stream().pushBlock(0)) {
                    QOR_LOG_WARNING("Item %u of %s is not in the data", i, name.m_data);
                    // The group is finished and then dropped, so that the enclosing group is
                    // current again when the call fails.
                    stream().endGroupOfBlocks();
                    stream().popGroupOfBlocks();
                    return 0;
                }
            }
            stream().endGroupOfBlocks();
        }
        if (itemStructure != nullptr) {
            // Item reads look names up in the current structure, so it is switched once for the
            // whole array and restored by endReadMultipleVariables.
            m_structureStack.pushBack(m_currentStructure);
            m_currentStructure = itemStructure;
        }
    }
    if (itemType != nullptr)
        *itemType = items;
    found = 1;
    return 1;
}

void QbfDeserializer::endReadMultipleVariables(uint8_t itemType)
{
    // Plain values opened no group and pushed no structure, so there is nothing to undo. The
    // caller must pass the item type that the begin call reported.
    if (itemType < RAW_TYPE_STRUCTURE)
        return;
    // Structure items changed both the group and the current structure; object items, handled
    // below, opened just the group of items.
    if (itemType == RAW_TYPE_STRUCTURE) {
        endReadSingleVariable();
        return;
    }
    if (m_parser != nullptr)
        stream().popGroupOfBlocks();
}

bool_t QbfDeserializer::beginReadSingleVariableItem(uint32_t index, bool_t& found)
{
    if (m_parser == nullptr || m_currentStructure == nullptr) {
        QOR_LOG_WARNING("No input is open, cannot read item %u", index);
        return 0;
    }
    // Locates the item in the array's group, which must be the innermost one. A previous item has
    // to be ended first, or the index would select one of its fields.
    if (!stream().readFromBlockPosition(index))
        return 0;
    // Opens the item's own group inside the array's group. The structure is already current, so
    // nothing goes on the stack, and the end call pops this group alone, which makes the next
    // index valid again.
    if (!indexStructureBlocks(m_currentStructure, 1))
        return 0;
    found = 1;
    return 1;
}

void QbfDeserializer::endReadSingleVariableItem()
{
    if (m_parser != nullptr)
        stream().popGroupOfBlocks();
}

bool_t QbfDeserializer::beginReadSingleObjectItem(uint32_t index, bool_t& found)
{
    if (m_parser == nullptr) {
        QOR_LOG_WARNING("No input is open, cannot read item %u", index);
        return 0;
    }
    if (!stream().readFromBlockPosition(index))
        return 0;
    bool_t isNull = 0;
    if (!readClassName(isNull))
        return 0;
    // A null item is found and has no end call.
    if (isNull) {
        // found is 1 for null and for real items alike, so this marker is how the caller can tell
        // that there is nothing to read or to end.
        m_lastClassName = "NULL";
        found = 1;
        return 1;
    }
    auto it = m_structuresByName.find(m_lastClassName);
    // The item is passed over without being entered. Later items are unaffected, because each is
    // located by its index and not by where the last read stopped.
    if (it == m_structuresByName.end()) {
        found = 0;
        return 1;
    }
    if (!enterStructure(it->m_second))
        return 0;
    found = 1;
    return 1;
}

void QbfDeserializer::endReadSingleObjectItem()
{
    endReadSingleVariable();
}

bool_t QbfDeserializer::readCount()
{
    if (m_parser == nullptr) {
        QOR_LOG_WARNING("No input is open, cannot read a count");
        return 0;
    }
    // Reads at the present position without a lookup, so the caller must already have been placed
    // on a count.
    return stream().readSingleUInt32Ext(m_lastCount);
}

// ---- values

template <RawTypeEnum Code>
bool_t QbfDeserializer::readSingleNumber(const String& name, bool_t& found, typename RawKind<Code>::ValueType& value)
{
    const QbfHeaderElement* element = nullptr;
    const LookupResult lookup = locateVariable(name, &element);
    if (lookup == LOOKUP_FAILED)
        return 0;
    if (lookup == LOOKUP_ABSENT) {
        found = 0;
        return 1;
    }
    // Set before the value is read, so found may be 1 although the call returns false; the result
    // has to be tested first. A stored type without a conversion, such as a text, fails here
    // instead of reading as absent.
    found = 1;
    // The same kind is read straight into the target; other kinds go through the conversion
    // switch.
    if (element->m_type == Code)
        return QbfKindReader<Code>::readOne(&stream(), value);
    return parseCorrectIntVariableType<Code>(m_parser, element->m_type, value);
}

template <RawTypeEnum Code>
bool_t QbfDeserializer::readMultipleNumbers(const String& name, bool_t& found, uint32_t capacity,
                                            typename RawKind<Code>::ValueType* fixedValues,
                                            Array<typename RawKind<Code>::ValueType>* growableValues)
{
    bool_t listFound = 0;
    uint8_t itemType = 0;
    if (!beginReadMultipleVariables(name, listFound, &itemType))
        return 0;
    if (!listFound) {
        found = 0;
        return 1;
    }
    // Kept in a local because m_lastCount is later replaced by the number of values delivered.
    const uint32_t storedCount = m_lastCount;
    // A growable array takes everything; a fixed buffer is capped. With 5 stored and a capacity of
    // 3, 3 are read; with 2 stored, 2 are read and the third slot is left alone.
    const uint32_t count = growableValues != nullptr || storedCount < capacity ? storedCount : capacity;
    if (itemType != Code && !isQbfConvertibleType(itemType)) {
        endReadMultipleVariables(itemType);
        // Items that are no numbers: a growable array stays as it was and reads as absent; a
        // caller's buffer is left untouched.
        if (growableValues != nullptr) {
            found = 0;
            return 1;
        }
        m_lastCount = count;
        found = 1;
        return 1;
    }
    // Checked before the resize, so a count from the data cannot cause an allocation for values
    // that are not there.
    if (!remainingBytesHold(count, getRawKindWidth(itemType), "values")) {
        endReadMultipleVariables(itemType);
        return 0;
    }
    typename RawKind<Code>::ValueType* values = fixedValues;
    if (growableValues != nullptr) {
        growableValues->resize(count, 0, 0);
        values = growableValues->getData();
    }
    const bool_t result = itemType == Code ? QbfKindReader<Code>::readMany(&stream(), count, values)
                                           : parseCorrectMultipleIntVariablesType<Code>(m_parser, itemType, count, values);
    // Called before the result is tested, so that the array is closed on success and on failure.
    endReadMultipleVariables(itemType);
    if (!result)
        return 0;
    m_lastCount = count;
    found = 1;
    return 1;
}

bool_t QbfDeserializer::readMultipleStrings(const String& name, bool_t& found, uint32_t capacity, String* fixedValues,
                                            Array<String>* growableValues)
{
    bool_t listFound = 0;
    uint8_t itemType = 0;
    if (!beginReadMultipleVariables(name, listFound, &itemType))
        return 0;
    if (!listFound) {
        found = 0;
        return 1;
    }
    // No conversion leads from numbers to text, so such an array reads as absent for fixed and
    // growable targets alike.
    if (itemType != RAW_TYPE_STRING) {
        endReadMultipleVariables(itemType);
        found = 0;
        return 1;
    }
    const uint32_t storedCount = m_lastCount;
    const uint32_t count = growableValues != nullptr || storedCount < capacity ? storedCount : capacity;
    // Each item takes at least its two-byte length.
    if (!remainingBytesHold(count, 2, "texts")) {
        endReadMultipleVariables(RAW_TYPE_STRING);
        return 0;
    }
    String* values = fixedValues;
    if (growableValues != nullptr) {
        growableValues->resize(count, 0, 0);
        values = growableValues->getData();
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Items have no recorded positions here: each text is read where the previous one stopped,
        // so they must be read in order and a failure ends the loop. Texts already decoded stay in
        // the target.
        uint32_t length = 0;
        if (!stream().readSingleUInt32Ext(length) || !readBase64Text(length, values[i], 0)) {
            QOR_LOG_WARNING("Unable to read text %u of %s", i, name.m_data);
            endReadMultipleVariables(RAW_TYPE_STRING);
            return 0;
        }
    }
    // A growable read took all items, so m_lastCount is already right; a capped read has to lower
    // it to what was delivered.
    if (growableValues == nullptr)
        m_lastCount = count;
    endReadMultipleVariables(RAW_TYPE_STRING);
    found = 1;
    return 1;
}

// Which target is null selects the mode: the fixed form passes its capacity and buffer, the
// growable form passes the array, for which the capacity of 0 is ignored.
#define QOR_QBF_READ_NUMBERS(X, word, type, code, width) \
    bool_t QbfDeserializer::readSingle##word##Variable(const String& name, bool_t& found, type& value, \
                                                       NameMappingCallback<type>) \
    { \
        return readSingleNumber<code>(name, found, value); \
    } \
    bool_t QbfDeserializer::readFixedMultiple##word##Variables(const String& name, bool_t& found, uint32_t count, \
                                                                type* values, NameMappingCallback<type>) \
    { \
        return readMultipleNumbers<code>(name, found, count, values, nullptr); \
    } \
    bool_t QbfDeserializer::readMultiple##word##Variables(const String& name, bool_t& found, Array<type>& values, \
                                                          NameMappingCallback<type>) \
    { \
        return readMultipleNumbers<code>(name, found, 0, nullptr, &values); \
    }
QOR_KINDS_FIXED_WIDTH(QOR_QBF_READ_NUMBERS, )
#undef QOR_QBF_READ_NUMBERS

bool_t QbfDeserializer::readSingleStringVariable(const String& name, bool_t& found, String& value,
                                                 NameMappingCallback<String>)
{
    const QbfHeaderElement* element = nullptr;
    const LookupResult lookup = locateVariable(name, &element);
    if (lookup == LOOKUP_FAILED)
        return 0;
    if (lookup == LOOKUP_ABSENT || element->m_type != RAW_TYPE_STRING) {
        found = 0;
        return 1;
    }
    uint32_t length = 0;
    // Undecodable text gives an empty value and counts as found; a missing length or too few bytes
    // make the call fail.
    if (!stream().readSingleUInt32Ext(length) || !readBase64Text(length, value, 0)) {
        QOR_LOG_WARNING("Unable to read the text of %s", name.m_data);
        return 0;
    }
    found = 1;
    return 1;
}

bool_t QbfDeserializer::readFixedMultipleStringVariables(const String& name, bool_t& found, uint32_t count,
                                                         String* values, NameMappingCallback<String>)
{
    return readMultipleStrings(name, found, count, values, nullptr);
}

bool_t QbfDeserializer::readMultipleStringVariables(const String& name, bool_t& found, Array<String>& values,
                                                    NameMappingCallback<String>)
{
    return readMultipleStrings(name, found, 0, nullptr, &values);
}

} // namespace qor
