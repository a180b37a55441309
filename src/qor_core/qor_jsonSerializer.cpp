/*
 * Writes serialized values as indented JSON text by turning the write calls into tag, property and
 * content calls on an IJsonWriter. begin() creates the writer and its output array, the writes go
 * through m_writer, and end() drops the writer, so the output has to be read between the two.
 * Single values become properties of the innermost open tag, while arrays become a bracketed tag
 * holding lines of values. A successful begin of a variable, object, item or array needs its
 * matching end call, because the writer derives nesting, indent and commas from these pairs.
 */
#include "qor_base64.h"
#include "qor_json.h"
#include "qor_textScan.h"

namespace qor {

namespace {

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// JsonWriter drops this name inside an array, where entries have no key.
const String& itemName()
{
    static const String name("item");
    return name;
}

const String& classMemberName()
{
    static const String name("class");
    return name;
}

const char* booleanText(bool_t value)
{
    return value ? "TRUE" : "FALSE";
}

// Per-line count of an array: the given one when it is between 1 and the count, else the count.
uint32_t valuesPerLineOf(uint32_t count, uint32_t valuesPerLine)
{
    // With a count of 10, both 0 and 11 give 10, which puts everything on one line. A count of 0
    // would give 0 and a loop step that never advances, so the callers rule out empty arrays
    // first.
    return valuesPerLine >= 1 && valuesPerLine <= count ? valuesPerLine : count;
}

// Appends the text of values[first, last) to `line`, each followed by ", " except the array's
// very last value.
template <typename FormatValue>
void appendLine(String& line, uint32_t first, uint32_t last, uint32_t count, FormatValue formatValue)
{
    // One buffer serves all values of the line, so formatValue has to replace its content rather
    // than append to it.
    String text;
    for (uint32_t i = first; i < last; ++i) {
        formatValue(i, text);
        line.pushBackUTF8SubString(text.m_data, text.getLength());
        // The test is against the whole array, not the line, so a line that ends in the middle of
        // the array keeps its comma: five values at two per line give "1, 2, ", then "3, 4, ",
        // then "5".
        if (i + 1 != count)
            line.pushBackUTF8SubString(", ", 2);
    }
}

} // namespace

JsonSerializer::JsonSerializer() : m_writer(nullptr)
{
    JsonSerializer::init_This();
}

JsonSerializer::~JsonSerializer()
{
    JsonSerializer::release_This();
}

// Overwrites m_writer without releasing it, so release_This() has to run first once a writer
// exists.
void JsonSerializer::init_This()
{
    m_writer = nullptr;
    m_lastCount = 0;
}

void JsonSerializer::release_This()
{
    if (m_writer != nullptr)
        m_writer->release();
    m_writer = nullptr;
}

// The order matters: the writer is released while its pointer is still known, then the base class
// is cleared, then the fields are reset. The qualified calls run exactly these versions, even for
// a derived object.
void JsonSerializer::clear()
{
    JsonSerializer::release_This();
    Serializer::clear();
    JsonSerializer::init_This();
}

const String& JsonSerializer::getClassName() const
{
    return qor_getNameAssociatedToType<JsonSerializer>(nullptr);
}

unsigned int JsonSerializer::getClassVersion() const
{
    return 100;
}

const guid_t& JsonSerializer::getClassGUID() const
{
    return QOR_SERIALIZER_JSON_CLASS_GUID;
}

// Tests the own identifier first and leaves the others to the base class, so an object is also
// found under the classes it derives from.
bool_t JsonSerializer::findClassGUID(const guid_t& classGUID) const
{
    return classGUID == QOR_SERIALIZER_JSON_CLASS_GUID ? 1 : Serializer::findClassGUID(classGUID);
}

IObject* JsonSerializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_SERIALIZER_JSON_CLASS_GUID)
        return const_cast<JsonSerializer*>(this);
    return Serializer::findInterfaceObjectByClassGUID(classGUID);
}

// Fails if a writer is already held, so output in progress is not discarded by a second begin();
// call end() first.
bool_t JsonSerializer::begin()
{
    if (m_writer != nullptr)
        return 0;
    // Without application data no writer can be made: nothing is begun and every write fails.
    m_writer = qor_createObject<IJsonWriter>();
    if (m_writer == nullptr)
        return 0;
    Array<unsigned char>* output = new Array<unsigned char>();
    output->setAllocationModel(Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                               Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    m_writer->setOutputData(output);
    // Drops the local reference, leaving the writer as the one that keeps the array alive.
    output->release();
    return 1;
}

// Releases the writer through clear(), after which getOutputData() returns null and
// getOutputSize() returns 0. Copy the output before calling this.
bool_t JsonSerializer::end()
{
    if (m_writer == nullptr)
        return 0;
    clear();
    return 1;
}

bool_t JsonSerializer::isBinaryFormat() const
{
    return 0;
}

bool_t JsonSerializer::isHeaderDependant() const
{
    return 0;
}

// Points into the writer's own array, and a later write can make that array grow and move. Fetch
// the pointer again after writing, and don't free it.
const void* JsonSerializer::getOutputData() const
{
    if (m_writer == nullptr)
        return nullptr;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getData() : nullptr;
}

size_t JsonSerializer::getOutputSize() const
{
    if (m_writer == nullptr)
        return 0;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getSize() : 0;
}

// ---- declarations and brackets

bool_t JsonSerializer::beginWriteHeader()
{
    return 1;
}

void JsonSerializer::endWriteHeader() {}

// Refuses header structures by returning 0, whereas beginWriteHeader() and writeHeaderVariable()
// report success and write nothing.
bool_t JsonSerializer::beginWriteHeaderStructure(const String&)
{
    return 0;
}

void JsonSerializer::endWriteHeaderStructure() {}

bool_t JsonSerializer::writeHeaderVariable(const String&, uint8_t, uint8_t, const String&)
{
    return 1;
}

// Accepts the count without storing it in the text; the extent of an array shows only from the
// entries between its brackets.
bool_t JsonSerializer::writeCount(const uint32_t&, RawTypeEnum)
{
    return 1;
}

// Nothing is written for either; without a writer they fail like every other write.
bool_t JsonSerializer::writeNullReference()
{
    return m_writer != nullptr;
}

bool_t JsonSerializer::writeNullOptional()
{
    return m_writer != nullptr;
}

// Even a plain variable opens a braced tag; its values then become properties inside the braces.
bool_t JsonSerializer::beginWriteVariable(const String& name, bool_t)
{
    return m_writer != nullptr && m_writer->beginTag(name, 0);
}

bool_t JsonSerializer::beginWriteObject(const String& name, const String& className)
{
    if (m_writer == nullptr || !m_writer->beginTag(name, 0))
        return 0;
    // The class name goes inline, which the writer accepts only while the tag has just been
    // opened, so this has to come before any nested tag. Name "node" with class "Foo" gives
    // "node":{"class":"Foo". An empty class name adds no member.
    if (className.getLength() != 0 && !m_writer->addProperty(classMemberName(), className, 0, 0))
        return 0;
    return 1;
}

// Opens a square bracket instead of a brace; the count and the type are not recorded.
bool_t JsonSerializer::beginWriteMultipleVariables(const String& name, uint32_t, RawTypeEnum)
{
    return m_writer != nullptr && m_writer->beginTag(name, 1);
}

bool_t JsonSerializer::beginWriteVariableItem(uint32_t)
{
    return m_writer != nullptr && m_writer->beginTag(itemName(), 0);
}

bool_t JsonSerializer::beginWriteObjectItem(uint32_t, const String& className)
{
    return beginWriteObject(itemName(), className);
}

// The isArray flag picks the closing bracket and is not compared with the one given at the start,
// so each end method has to use the same flag as its begin method. Without a writer these do
// nothing.
#define QOR_JSON_END_TAG(operation, isArray) \
    void JsonSerializer::operation() \
    { \
        if (m_writer != nullptr) \
            m_writer->endTag(isArray); \
    }
QOR_JSON_END_TAG(endWriteVariable, 0)
QOR_JSON_END_TAG(endWriteObject, 0)
QOR_JSON_END_TAG(endWriteVariableItem, 0)
QOR_JSON_END_TAG(endWriteObjectItem, 0)
QOR_JSON_END_TAG(endWriteMultipleVariables, 1)
#undef QOR_JSON_END_TAG

// ---- single values: property-pass values inline, the others on a new line

template <typename T>
bool_t JsonSerializer::writeSingleValue(const String& name, const T& value, bool_t isHexadecimal, bool_t isAttribute,
                                        NameMappingCallback<T> callback)
{
    if (m_writer == nullptr)
        return 0;
    String text;
    // The callback works on a copy. If it declines by returning 0, the text is made from the
    // caller's value, whatever happened to the copy.
    T converted = value;
    // A converted text is a name: quoted, whatever it holds (an empty one gives two quotes).
    if (callback != nullptr && callback(text, converted, 0))
        return m_writer->addProperty(name, text, 0, !isAttribute);
    TextKind<T>::format(value, isHexadecimal, text);
    // Passing 1 for raw leaves the number unquoted. An attribute goes on the current line and
    // fails once a nested tag has closed or content was added, so attributes have to be written
    // first.
    return m_writer->addProperty(name, text, 1, !isAttribute);
}

bool_t JsonSerializer::writeSingleBooleanVariable(const String& name, const bool_t& value, bool_t isAttribute,
                                                  NameMappingCallback<bool_t> callback)
{
    if (m_writer == nullptr)
        return 0;
    String text;
    bool_t converted = value;
    if (callback != nullptr && callback(text, converted, 0))
        return m_writer->addProperty(name, text, 0, !isAttribute);
    // Raw as well, so the word appears without quotes, unlike a name supplied by the callback.
    return m_writer->addProperty(name, booleanText(value), 1, !isAttribute);
}

#define QOR_JSON_WRITE_SINGLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t JsonSerializer::writeSingle##word##Variable(const String& name, const type& value, bool_t isHexadecimal, \
                                                       bool_t isAttribute, NameMappingCallback<type> callback) \
    { \
        return writeSingleValue<type>(name, value, isHexadecimal, isAttribute, callback); \
    }
// Real numbers have no hexadecimal form here, so the flag is fixed at 0.
#define QOR_JSON_WRITE_SINGLE_REAL(X, word, type, code, width) \
    bool_t JsonSerializer::writeSingle##word##Variable(const String& name, const type& value, bool_t isAttribute, \
                                                       NameMappingCallback<type> callback) \
    { \
        return writeSingleValue<type>(name, value, 0, isAttribute, callback); \
    }
// Each kind in these lists gets its own method, with the shared work done in writeSingleValue().
QOR_KINDS_INTEGER(QOR_JSON_WRITE_SINGLE_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_JSON_WRITE_SINGLE_REAL, )
#undef QOR_JSON_WRITE_SINGLE_HEXADECIMAL
#undef QOR_JSON_WRITE_SINGLE_REAL

bool_t JsonSerializer::writeSingleStringVariable(const String& name, const String& value, bool_t isAttribute,
                                                 NameMappingCallback<String> callback)
{
    if (m_writer == nullptr)
        return 0;
    String text;
    String converted = value;
    if (callback != nullptr && callback(text, converted, 0))
        return m_writer->addProperty(name, text, 0, !isAttribute);
    // Not raw, so the writer adds the quotes and the escapes. A value that contains a line feed
    // comes out as an array of its lines.
    return m_writer->addProperty(name, value, 0, !isAttribute);
}

// ---- arrays: lines of values one level deeper; the converter is not used

template <typename T>
bool_t JsonSerializer::writeMultipleValues(const String& name, uint32_t count, const T* values, uint32_t valuesPerLine,
                                           bool_t isHexadecimal, RawTypeEnum code)
{
    // Success here also proves that m_writer is set, which is why the calls below don't test it
    // again.
    if (!beginWriteMultipleVariables(name, count, code))
        return 0;
    // A null or empty array skips the lines but still gets its member: the closing bracket follows
    // the opening one directly, as in "name":[].
    if (values != nullptr && count != 0) {
        const uint32_t perLine = valuesPerLineOf(count, valuesPerLine);
        // Line breaks go through addSpecialCharacters() because addContent() would escape them.
        m_writer->addSpecialCharacters("\n");
        for (uint32_t first = 0; first < count; first += perLine) {
            // The last line may be shorter: five values at two per line give the ranges 0 to 2, 2
            // to 4 and 4 to 5, each end excluded.
            const uint32_t last = count - first > perLine ? first + perLine : count;
            String line;
            appendLine(line, first, last, count,
                       [&](uint32_t i, String& text) { TextKind<T>::format(values[i], isHexadecimal, text); });
            m_writer->addContent(line, 1);
            // No break after the last line, since endTag() adds one before the closing bracket
            // when content was written.
            if (last != count)
                m_writer->addSpecialCharacters("\n");
        }
    }
    endWriteMultipleVariables();
    return 1;
}

#define QOR_JSON_WRITE_MULTIPLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t JsonSerializer::writeMultiple##word##Variables(const String& name, uint32_t count, const type* values, \
                                                          uint32_t valuesPerLine, bool_t isHexadecimal, \
                                                          NameMappingCallback<type>) \
    { \
        return writeMultipleValues<type>(name, count, values, valuesPerLine, isHexadecimal, code); \
    }
#define QOR_JSON_WRITE_MULTIPLE_REAL(X, word, type, code, width) \
    bool_t JsonSerializer::writeMultiple##word##Variables(const String& name, uint32_t count, const type* values, \
                                                          uint32_t valuesPerLine, NameMappingCallback<type>) \
    { \
        return writeMultipleValues<type>(name, count, values, valuesPerLine, 0, code); \
    }
// The generated methods take a name callback only to match the interface; the values are written
// as numbers regardless.
QOR_KINDS_INTEGER(QOR_JSON_WRITE_MULTIPLE_HEXADECIMAL, )
QOR_KINDS_REAL(QOR_JSON_WRITE_MULTIPLE_REAL, )
#undef QOR_JSON_WRITE_MULTIPLE_HEXADECIMAL
#undef QOR_JSON_WRITE_MULTIPLE_REAL

// Empty Boolean and String arrays write nothing at all (not even the member).
bool_t JsonSerializer::writeMultipleBooleanVariables(const String& name, uint32_t count, const bool_t* values,
                                                     uint32_t valuesPerLine, NameMappingCallback<bool_t>)
{
    // Reports success, so a caller can't tell from the result that the member was left out.
    if (values == nullptr || count == 0)
        return 1;
    if (!beginWriteMultipleVariables(name, count, RAW_TYPE_BOOLEAN))
        return 0;
    const uint32_t perLine = valuesPerLineOf(count, valuesPerLine);
    m_writer->addSpecialCharacters("\n");
    for (uint32_t first = 0; first < count; first += perLine) {
        const uint32_t last = count - first > perLine ? first + perLine : count;
        String line;
        appendLine(line, first, last, count, [&](uint32_t i, String& text) { text = booleanText(values[i]); });
        m_writer->addContent(line, 1);
        if (last != count)
            m_writer->addSpecialCharacters("\n");
    }
    endWriteMultipleVariables();
    return 1;
}

bool_t JsonSerializer::writeMultipleStringVariables(const String& name, uint32_t count, const String* values,
                                                    uint32_t valuesPerLine, NameMappingCallback<String>)
{
    if (values == nullptr || count == 0)
        return 1;
    if (!beginWriteMultipleVariables(name, count, RAW_TYPE_STRING))
        return 0;
    const uint32_t perLine = valuesPerLineOf(count, valuesPerLine);
    m_writer->addSpecialCharacters("\n");
    for (uint32_t first = 0; first < count; first += perLine) {
        const uint32_t last = count - first > perLine ? first + perLine : count;
        String line;
        // Each string is escaped and quoted by itself, so the commas between entries stay outside
        // the quotes. A value with line breaks remains one entry here, unlike in
        // writeSingleStringVariable().
        appendLine(line, first, last, count, [&](uint32_t i, String& text) {
            String escaped;
            qor_encodeStringJsonSpecialCharacters(values[i], escaped);
            text = "\"";
            text.pushBackUTF8SubString(escaped.m_data, escaped.getLength());
            text.pushBackUTF8SubString("\"", 1);
        });
        // The empty text makes addContent() write just the indent. The line itself is already
        // escaped, and sending it through addContent() would escape its quotes a second time.
        m_writer->addContent(String(), 1);
        m_writer->addSpecialCharacters(line);
        if (last != count)
            m_writer->addSpecialCharacters("\n");
    }
    endWriteMultipleVariables();
    return 1;
}

} // namespace qor
