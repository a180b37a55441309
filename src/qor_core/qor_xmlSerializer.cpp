/*
 * Writes named values, arrays and objects as XML text by turning each write call into tag,
 * property and content calls on an IXmlWriter. begin() creates that writer and hands it a byte
 * array to fill; until then the calls that need a writer return 0 or do nothing. Single numbers
 * and booleans are turned into text and meet in one helper, number arrays share another, and
 * strings have their own paths because they may span lines. Each begin call that opens a tag needs
 * its matching end call. The output has to be read before end(), which releases the writer.
 */
#include "qor_base64.h"
#include "qor_stream.h"
#include "qor_textScan.h"
#include "qor_xml.h"

#include <string.h>

namespace qor {

namespace {

const String& itemTagName()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const String name("item");
    return name;
}

const String& classAttributeName()
{
    static const String name("class");
    return name;
}

// The values per line: the given count when it is between 1 and the number of values.
uint32_t valuesPerLineFor(uint32_t count, uint32_t valuesPerLine)
{
    // With 10 values, a request for 4 gives 4, while 0 or 20 gives 10, which puts everything on
    // one line. The result is 0 only when count is 0, so callers rule that out first: their loops
    // step by this number and would not advance.
    return (valuesPerLine == 0 || valuesPerLine > count) ? count : valuesPerLine;
}

// General case, used for the integer kinds; float and double have specializations below that
// ignore the hexadecimal flag.
template <typename T>
void appendValueText(String& line, const T& value, bool_t isHexadecimal)
{
    String text("");
    TextKind<T>::format(value, isHexadecimal, text);
    line.pushBackUTF8String(text.m_data);
}

// Arrays use the fixed nine-digit form; it is the same text as the single values' one.
template <>
void appendValueText<float>(String& line, const float& value, bool_t)
{
    char buffer[64];
    qor_convertDoubleToCharacters(buffer, sizeof(buffer), (double)value, 9);
    line.pushBackUTF8String(buffer);
}

template <>
void appendValueText<double>(String& line, const double& value, bool_t)
{
    // Takes the same digit argument, 9, as the float version, so both kinds follow one format in
    // arrays.
    char buffer[64];
    qor_convertDoubleToCharacters(buffer, sizeof(buffer), value, 9);
    line.pushBackUTF8String(buffer);
}

} // namespace

XmlSerializer::XmlSerializer() : m_writer(nullptr)
{
    XmlSerializer::init_This();
}

XmlSerializer::~XmlSerializer()
{
    XmlSerializer::release_This();
}

void XmlSerializer::init_This()
{
    m_writer = nullptr;
}

void XmlSerializer::release_This()
{
    // The null test and the reset below let this run before begin(), after end(), or twice in a
    // row, as when clear() is followed by the destructor.
    if (m_writer != nullptr) m_writer->release();
    m_writer = nullptr;
}

void XmlSerializer::clear()
{
    // The writer goes first, then the base class state, then the fields return to their starting
    // values. The qualified names run this class's own steps without dispatching to an override.
    XmlSerializer::release_This();
    Serializer::clear();
    XmlSerializer::init_This();
}

const String& XmlSerializer::getClassName() const
{
    static const String name("XmlSerializer");
    return name;
}

unsigned int XmlSerializer::getClassVersion() const
{
    return 100;
}

const guid_t& XmlSerializer::getClassGUID() const
{
    return QOR_SERIALIZER_XML_CLASS_GUID;
}

bool_t XmlSerializer::findClassGUID(const guid_t& classGUID) const
{
    // An identifier that is not this class's own is passed up to the base class, so an object also
    // answers to the identifiers its base accepts.
    return classGUID == QOR_SERIALIZER_XML_CLASS_GUID ? 1 : Serializer::findClassGUID(classGUID);
}

IObject* XmlSerializer::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    // The method is const but hands out a mutable pointer, hence the cast. No reference is added
    // here.
    if (classGUID == QOR_SERIALIZER_XML_CLASS_GUID) return const_cast<XmlSerializer*>(this);
    return Serializer::findInterfaceObjectByClassGUID(classGUID);
}

bool_t XmlSerializer::begin()
{
    // A second begin() without an end() is refused, which leaves the running output untouched.
    if (m_writer != nullptr) return 0;
    if (qor_getApplicationData() == nullptr) return 0;
    m_writer = qor_createObject<IXmlWriter>();
    if (m_writer == nullptr) return 0;
    Array<unsigned char>* output = new Array<unsigned char>();
    // Output arrives in many small appends, so capacity is set to grow in power-of-two steps
    // rather than to fit each one.
    output->setAllocationModel(Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY,
                               Array<unsigned char>::ALLOC_STEP_POWER_OF_TWO);
    m_writer->setOutputData(output);
    // Gives up the local reference from new; the writer holds the array from here on, and the
    // output getters reach it through the writer.
    output->release();
    return 1;
}

bool_t XmlSerializer::end()
{
    if (m_writer == nullptr) return 0;
    // Drops the writer, so getOutputData() gives null and getOutputSize() gives 0 afterwards.
    // Callers must take the text before this call.
    clear();
    return 1;
}

bool_t XmlSerializer::beginWriteHeader() { return 1; }
void XmlSerializer::endWriteHeader() {}
// Header structures are declined with 0, whereas plain header variables are accepted and dropped:
// nothing of a header reaches the XML.
bool_t XmlSerializer::beginWriteHeaderStructure(const String&) { return 0; }
void XmlSerializer::endWriteHeaderStructure() {}
bool_t XmlSerializer::writeHeaderVariable(const String&, uint8_t, uint8_t, const String&) { return 1; }

bool_t XmlSerializer::beginWriteVariable(const String& name, bool_t declaration)
{
    return m_writer != nullptr ? m_writer->beginTag(name, declaration) : 0;
}

void XmlSerializer::endWriteVariable()
{
    // Containers and multi-line content close with 1; values kept on one line close with 0.
    if (m_writer != nullptr) m_writer->endTag(1);
}

bool_t XmlSerializer::beginWriteObject(const String& name, const String& className)
{
    // The tag must be open before the class property can be added to it. An empty class name
    // leaves the property out and still counts as success.
    if (m_writer == nullptr || !m_writer->beginTag(name, 0)) return 0;
    if (className.getLength() == 0) return 1;
    return m_writer->addProperty(classAttributeName(), className);
}

void XmlSerializer::endWriteObject()
{
    if (m_writer != nullptr) m_writer->endTag(1);
}

bool_t XmlSerializer::beginWriteMultipleVariables(const String& name, uint32_t, RawTypeEnum)
{
    // The count and the raw type are not recorded in the text; only the tag is opened.
    return m_writer != nullptr ? m_writer->beginTag(name, 0) : 0;
}

void XmlSerializer::endWriteMultipleVariables()
{
    if (m_writer != nullptr) m_writer->endTag(1);
}

bool_t XmlSerializer::beginWriteVariableItem(uint32_t)
{
    // The index is not written, so an item's place is given only by the order of the calls.
    return m_writer != nullptr ? m_writer->beginTag(itemTagName(), 0) : 0;
}

void XmlSerializer::endWriteVariableItem()
{
    if (m_writer != nullptr) m_writer->endTag(1);
}

bool_t XmlSerializer::beginWriteObjectItem(uint32_t, const String& className)
{
    // An item is an ordinary object whose tag is "item", with the class name as its "class"
    // property.
    return beginWriteObject(itemTagName(), className);
}

void XmlSerializer::endWriteObjectItem()
{
    if (m_writer != nullptr) m_writer->endTag(1);
}

// Reports success without writing, so that generic callers can go on: the text carries no element
// count.
bool_t XmlSerializer::writeCount(const uint32_t&, RawTypeEnum) { return 1; }

const void* XmlSerializer::getOutputData() const
{
    if (m_writer == nullptr) return nullptr;
    // The pointer returned below belongs to the writer's array. Fetch it again after further
    // writes, since growth may move the data.
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getData() : nullptr;
}

size_t XmlSerializer::getOutputSize() const
{
    if (m_writer == nullptr) return 0;
    Array<unsigned char>* output = m_writer->getOutputData(0);
    return output != nullptr ? output->getSize() : 0;
}

bool_t XmlSerializer::isBinaryFormat() const { return 0; }
bool_t XmlSerializer::isHeaderDependant() const { return 0; }
// A null adds no text of its own; the result only tells whether a writer exists.
bool_t XmlSerializer::writeNullReference() { return m_writer != nullptr ? 1 : 0; }
bool_t XmlSerializer::writeNullOptional() { return m_writer != nullptr ? 1 : 0; }

// ---- single values

bool_t XmlSerializer::writeScalarText(const String& name, const String& text, bool_t isAttribute, const char* function)
{
    if (m_writer == nullptr) return 0;
    // Empty text is refused before any tag is opened, so a failure here leaves no half-written
    // element. The function argument makes the warning name the public method that was called.
    if (text.getLength() == 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, "Value string length is 0, it shouldn't happen.");
        return 0;
    }
    // A property belongs to the tag opened last, so attributes have to be written before that tag
    // gets content.
    if (isAttribute) return m_writer->addProperty(name, text);
    static const String blank(" ");
    // The value 12 becomes the opening tag, a blank, 12, a blank and the end tag. The chain stops
    // at the first step that fails, and the result is then 0.
    return m_writer->beginTag(name, 0) && m_writer->addSpecialCharacters(blank) && m_writer->addNumberContent(text, 0) &&
                   m_writer->addSpecialCharacters(blank) && m_writer->endTag(0)
               ? 1
               : 0;
}

template <typename T>
bool_t XmlSerializer::writeSingleNumber(const String& name, const T& value, bool_t isHexadecimal, bool_t isAttribute,
                                        NameMappingCallback<T> callback, const char* function)
{
    if (m_writer == nullptr) return 0;
    String text("");
    // The callback works on a copy, so it cannot alter the caller's value. When there is no
    // callback or it returns 0, the original value is formatted instead.
    T copy = value;
    if (callback == nullptr || !callback(text, copy, 0)) TextKind<T>::format(value, isHexadecimal, text);
    return writeScalarText(name, text, isAttribute, function);
}

bool_t XmlSerializer::writeSingleBooleanVariable(const String& name, const bool_t& value, bool_t isAttribute,
                                                 NameMappingCallback<bool_t> callback)
{
    if (m_writer == nullptr) return 0;
    String text("");
    bool_t copy = value;
    // Any nonzero value counts as TRUE. A callback that returns nonzero supplies its own text
    // instead.
    if (callback == nullptr || !callback(text, copy, 0)) text = value ? "TRUE" : "FALSE";
    return writeScalarText(name, text, isAttribute, __PRETTY_FUNCTION__);
}

// Defines one public method per integer kind. __PRETTY_FUNCTION__ expands inside each generated
// method, so a warning names that method and not the shared template.
#define QOR_XML_WRITE_SINGLE_INTEGER(X, word, type, code, width) \
    bool_t XmlSerializer::writeSingle##word##Variable(const String& name, const type& value, bool_t isHexadecimal, \
                                                      bool_t isAttribute, NameMappingCallback<type> callback) \
    { \
        return writeSingleNumber<type>(name, value, isHexadecimal, isAttribute, callback, __PRETTY_FUNCTION__); \
    }
QOR_KINDS_INTEGER(QOR_XML_WRITE_SINGLE_INTEGER, )
#undef QOR_XML_WRITE_SINGLE_INTEGER

#define QOR_XML_WRITE_SINGLE_REAL(X, word, type, code, width) \
    bool_t XmlSerializer::writeSingle##word##Variable(const String& name, const type& value, bool_t isAttribute, \
                                                      NameMappingCallback<type> callback) \
    { \
        return writeSingleNumber<type>(name, value, 0, isAttribute, callback, __PRETTY_FUNCTION__); \
    }
QOR_KINDS_REAL(QOR_XML_WRITE_SINGLE_REAL, )
#undef QOR_XML_WRITE_SINGLE_REAL

bool_t XmlSerializer::writeSingleStringVariable(const String& name, const String& value, bool_t isAttribute,
                                                NameMappingCallback<String> callback)
{
    if (m_writer == nullptr) return 0;
    String text("");
    String copy = value;
    // Unlike numbers, an empty string is accepted here and still gets its tag or property.
    if (callback == nullptr || !callback(text, copy, 0)) text = value;
    if (isAttribute) return m_writer->addProperty(name, text);
    if (!m_writer->beginTag(name, 0)) return 0;
    // Gives memchr a valid pointer even when the string has no buffer.
    const char* data = text.m_data != nullptr ? text.m_data : "";
    const size_t length = text.getLength();
    const char* lineBreak = (const char*)memchr(data, '\n', length);
    // A carriage return is looked for only when there is no line feed: in "a\r\nb" the break found
    // is the line feed at index 2. The pointer leads into text, which must stay unchanged until
    // the writer has used it.
    if (lineBreak == nullptr) lineBreak = (const char*)memchr(data, '\r', length);
    static const String blank(" ");
    static const String lineFeed("\n");
    if (lineBreak != nullptr)
        return m_writer->addSpecialCharacters(lineFeed) && m_writer->addStringContent(text, 1, lineBreak) &&
                       m_writer->endTag(1)
                   ? 1
                   : 0;
    // Text without a break stays on the line of its tags, with a blank on either side.
    return m_writer->addSpecialCharacters(blank) && m_writer->addStringContent(text, 0, nullptr) &&
                   m_writer->addSpecialCharacters(blank) && m_writer->endTag(0)
               ? 1
               : 0;
}

// ---- arrays

template <typename T>
bool_t XmlSerializer::writeMultipleNumbers(const String& name, uint32_t count, const T* values, uint32_t valuesPerLine,
                                           bool_t isHexadecimal, RawTypeEnum type)
{
    if (m_writer == nullptr || !beginWriteMultipleVariables(name, count, type)) return 0;
    // A null or empty number array still gets its tag pair, whereas the boolean and string
    // versions below write nothing at all.
    if (values != nullptr && count != 0) {
        const uint32_t perLine = valuesPerLineFor(count, valuesPerLine);
        static const String lineFeed("\n");
        m_writer->addSpecialCharacters(lineFeed);
        // Ten values at four per line give the index ranges 0 to 3, 4 to 7 and 8 to 9.
        for (uint32_t first = 0; first < count; first += perLine) {
            String line("");
            // Comparing what remains, rather than first + perLine, keeps this sum from wrapping
            // around for large counts.
            const uint32_t last = count - first > perLine ? first + perLine : count;
            for (uint32_t i = first; i < last; ++i) {
                appendValueText<T>(line, values[i], isHexadecimal);
                // Each value is followed by a blank, the last on its line included.
                line.pushBackAsciiCharacter(' ');
            }
            m_writer->addNumberContent(line, 1);
            // Line feeds go only between lines; none is added after the last one.
            if (last < count) m_writer->addSpecialCharacters(lineFeed);
        }
    }
    endWriteMultipleVariables();
    return 1;
}

// The kind's code from the list is passed on as the raw type of the array.
#define QOR_XML_WRITE_MULTIPLE_INTEGER(X, word, type, code, width) \
    bool_t XmlSerializer::writeMultiple##word##Variables(const String& name, uint32_t count, const type* values, \
                                                         uint32_t valuesPerLine, bool_t isHexadecimal, \
                                                         NameMappingCallback<type>) \
    { \
        return writeMultipleNumbers<type>(name, count, values, valuesPerLine, isHexadecimal, code); \
    }
QOR_KINDS_INTEGER(QOR_XML_WRITE_MULTIPLE_INTEGER, )
#undef QOR_XML_WRITE_MULTIPLE_INTEGER

#define QOR_XML_WRITE_MULTIPLE_REAL(X, word, type, code, width) \
    bool_t XmlSerializer::writeMultiple##word##Variables(const String& name, uint32_t count, const type* values, \
                                                         uint32_t valuesPerLine, NameMappingCallback<type>) \
    { \
        return writeMultipleNumbers<type>(name, count, values, valuesPerLine, 0, code); \
    }
QOR_KINDS_REAL(QOR_XML_WRITE_MULTIPLE_REAL, )
#undef QOR_XML_WRITE_MULTIPLE_REAL

bool_t XmlSerializer::writeMultipleBooleanVariables(const String& name, uint32_t count, const bool_t* values,
                                                    uint32_t valuesPerLine, NameMappingCallback<bool_t>)
{
    if (m_writer == nullptr) return 0;
    // Nothing to write counts as success, and this is decided before a tag is opened.
    if (values == nullptr || count == 0) return 1;
    if (!beginWriteMultipleVariables(name, count, RAW_TYPE_BOOLEAN)) return 0;
    const uint32_t perLine = valuesPerLineFor(count, valuesPerLine);
    static const String lineFeed("\n");
    m_writer->addSpecialCharacters(lineFeed);
    for (uint32_t first = 0; first < count; first += perLine) {
        String line("");
        const uint32_t last = count - first > perLine ? first + perLine : count;
        // The literals carry their own separating blank, so the values 1, 0, 1 give "TRUE FALSE
        // TRUE " with a blank at the end.
        for (uint32_t i = first; i < last; ++i) line.pushBackUTF8String(values[i] ? "TRUE " : "FALSE ");
        m_writer->addNumberContent(line, 1);
        if (last < count) m_writer->addSpecialCharacters(lineFeed);
    }
    endWriteMultipleVariables();
    return 1;
}

bool_t XmlSerializer::writeMultipleStringVariables(const String& name, uint32_t count, const String* values,
                                                   uint32_t valuesPerLine, NameMappingCallback<String>)
{
    if (m_writer == nullptr) return 0;
    if (values == nullptr || count == 0) return 1;
    if (!beginWriteMultipleVariables(name, count, RAW_TYPE_STRING)) return 0;
    const uint32_t perLine = valuesPerLineFor(count, valuesPerLine);
    static const String lineFeed("\n");
    static const String blank(" ");
    for (uint32_t first = 0; first < count; first += perLine) {
        // The line feed comes before each line here, so no separate one is needed ahead of the
        // loop. Five strings at two per line give three line feeds, before indexes 0, 2 and 4.
        m_writer->addSpecialCharacters(lineFeed);
        const uint32_t last = count - first > perLine ? first + perLine : count;
        for (uint32_t i = first; i < last; ++i) {
            // Several strings on one line stay separate quoted pieces, a blank apart.
            if (i != first) m_writer->addSpecialCharacters(blank);
            // Only the first string of a line passes 1, the same value the number arrays pass for
            // a whole line; the others continue that line with 0.
            m_writer->addStringContent(values[i], i == first ? 1 : 0, nullptr);
        }
    }
    endWriteMultipleVariables();
    return 1;
}

} // namespace qor
