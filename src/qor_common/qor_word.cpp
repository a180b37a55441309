// The font description, the text page, the text enumerations and their name maps.
#include "qor_word.h"

#include "qor_fieldLookup.h"
#include "qor_constantNameMap.h"
#include "qor_recordSerialization.h"

#include <type_traits>

namespace qor {
namespace {

// Gives a font record and a text page record their defaults, copies, path lookup and serialized
// form, and turns the text enumerations into names and back. Each record reads and writes through
// one && chain, so the first failing call ends the work and its result is returned. Enumeration
// fields go through shared byte helpers that carry a name map callback, with the same callback on
// both sides. The key accessors are likewise shared by reader and writer, so the two cannot drift
// apart in spelling. The name lists and the two enumeration maps expand from the same list macros,
// so one edit there reaches both.
QOR_SERIALIZED_KEY(keyFamily, "family")
QOR_SERIALIZED_KEY(keySize, "size")
QOR_SERIALIZED_KEY(keyBold, "bold")
QOR_SERIALIZED_KEY(keyItalic, "italic")
QOR_SERIALIZED_KEY(keyUnderline, "underline")
QOR_SERIALIZED_KEY(keyStrikeOut, "strikeOut")
QOR_SERIALIZED_KEY(keyRaster, "raster")

QOR_SERIALIZED_KEY(keyHPlacement, "hPlacement")
QOR_SERIALIZED_KEY(keyVPlacement, "vPlacement")
QOR_SERIALIZED_KEY(keyPageType, "pageType")
QOR_SERIALIZED_KEY(keyMarginNewline, "marginNewline")
QOR_SERIALIZED_KEY(keyMarginMaxNewlines, "marginMaxNewlines")
QOR_SERIALIZED_KEY(keyMarginLeft, "marginLeft")
QOR_SERIALIZED_KEY(keyMarginRight, "marginRight")
QOR_SERIALIZED_KEY(keyMarginTop, "marginTop")
QOR_SERIALIZED_KEY(keyMarginBottom, "marginBottom")
QOR_SERIALIZED_KEY(keyVertical, "vertical")
QOR_SERIALIZED_KEY(keyEllipsisType, "ellipsisType")
QOR_SERIALIZED_KEY(keyEllipsisLength, "ellipsisLength")
QOR_SERIALIZED_KEY(keyPasswordDisplayCharacter, "passwordDisplayCharacter")
QOR_SERIALIZED_KEY(keyLineCounter, "lineCounter")
QOR_SERIALIZED_KEY(keyEnableCursor, "enableCursor")
QOR_SERIALIZED_KEY(keyEnableSelection, "enableSelection")

// Name tables in value order, "Unknown" past their end.
#define QOR_TEXT_NAME(enumerator, name) name,
const char* const TEXT_PAGE_TYPE_NAMES[] = {QOR_TEXT_PAGE_TYPES(QOR_TEXT_NAME)};
// Indexed directly by the enumerator's value in nameOf, so the list must run from 0 without gaps.
const char* const ELLIPSIS_TYPE_NAMES[] = {QOR_ELLIPSIS_TYPES(QOR_TEXT_NAME)};
const char* const TEXT_INDENTATION_NAMES[] = {QOR_TEXT_INDENTATIONS(QOR_TEXT_NAME)};
const char* const TEXT_FORMAT_TYPE_NAMES[] = {QOR_TEXT_FORMAT_TYPES(QOR_TEXT_NAME)};
const char* const TEXT_SELECTION_TYPE_NAMES[] = {QOR_TEXT_SELECTION_TYPES(QOR_TEXT_NAME)};
#undef QOR_TEXT_NAME

// Takes N from the array type, so the bound follows a table that grows or shrinks. With three
// names, value 2 gives the last one and value 3 gives "Unknown".
template <typename Enumeration, size_t N>
const char* nameOf(const char* const (&names)[N], Enumeration value) {
    const auto index = static_cast<typename std::underlying_type<Enumeration>::type>(value);
    // The negative test comes before the cast, which would turn -1 into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= N)
        return "Unknown";
    // The pointer comes from a static table, so the caller does not own it and must not free it.
    return names[index];
}

// Adds to the list without clearing it: entries already there stay, and a second call adds the
// names again. "Unknown" is not part of any table and so is not added.
template <size_t N> void appendNames(const char* const (&names)[N], List<String>& out) {
    for (const char* name : names)
        out.pushBack(String(name));
}

// The name maps' tables; the placements carry the names of the geometry enumerations.
const ConstantNameMap<unsigned char>::Entry HORIZONTAL_PLACEMENT_ENTRIES[] = {{"LEFT", 0}, {"RIGHT", 1}, {"CENTER", 2}};
// The two placement tables are not interchangeable: byte 1 is RIGHT in the horizontal one and
// BOTTOM here, and only CENTER has the same value in both.
const ConstantNameMap<unsigned char>::Entry VERTICAL_PLACEMENT_ENTRIES[] = {{"TOP", 0}, {"BOTTOM", 1}, {"CENTER", 2}};
// Relies on an alias called Enumeration in the scope where it is expanded. The cast keeps eight
// bits, so enumerators must stay within 0 to 255 or two names would share a byte.
#define QOR_TEXT_MAP_ENTRY(enumerator, name) {name, static_cast<unsigned char>(Enumeration::enumerator)},
// Declared without a body, so asking for the entries of an enumeration that has no specialization
// fails to compile.
template <typename Enumeration> struct MapEntries;
template <> struct MapEntries<TextPageTypeEnum> {
    using Enumeration = TextPageTypeEnum;
    // A static constexpr member is implicitly inline since C++17, so the array can be bound by
    // reference without a separate definition outside the class.
    static constexpr ConstantNameMap<unsigned char>::Entry entries[] = {QOR_TEXT_PAGE_TYPES(QOR_TEXT_MAP_ENTRY)};
};
template <> struct MapEntries<EllipsisTypeEnum> {
    using Enumeration = EllipsisTypeEnum;
    static constexpr ConstantNameMap<unsigned char>::Entry entries[] = {QOR_ELLIPSIS_TYPES(QOR_TEXT_MAP_ENTRY)};
};
#undef QOR_TEXT_MAP_ENTRY

// A 32-bit enumeration field travels as its low byte.
template <typename Field> uint8_t lowByteOf(Field field) {
    // Going through uint32_t first makes the result well defined for negative values too: -1
    // becomes 0xFFFFFFFF and then 0xFF, while 0x102 becomes 0x02.
    return static_cast<uint8_t>(static_cast<uint32_t>(field) & 0xFFu);
}

// Reads the byte of a 32-bit enumeration field through its name map; the field takes the byte
// (zero-extended) after every successful read, so a missing variable sets it to 0.
template <typename Field>
bool_t readEnumerationField(IDeserializer* deserializer, const String& name, Field& field,
                            NameMappingCallback<uint8_t> nameMap) {
    // Required by the call but not examined afterwards: an absent variable does not count as a
    // failure here.
    bool_t found = 0;
    uint8_t value = 0;
    // A failed read returns before the assignment, so the field keeps its previous value.
    if (!deserializer->readSingleUInt8Variable(name, found, value, nameMap))
        return 0;
    field = static_cast<Field>(value);
    return 1;
}

// Counterpart of readEnumerationField. A key must be given the same name map in both, or the names
// written could not be converted back.
template <typename Field>
bool_t writeEnumerationField(ISerializer* serializer, const String& name, Field field, NameMappingCallback<uint8_t> nameMap,
                             bool_t isAttributePass, bool_t isHeader, bool_t& headerFlag) {
    return writeContentUInt8Field(serializer, name, lowByteOf(field), isAttributePass, isHeader, headerFlag, nameMap);
}

// Reflection of a 32-bit enumeration field: an int reference over the field, whatever follows.
template <auto MEMBER>
VariableReferenceAbstract* resolveEnumeration(field_lookup::RecordOf<MEMBER>& record, const String&, unsigned int) {
    using Enumeration = field_lookup::FieldOf<MEMBER>;
    // Guards the pointer cast below: with an enumeration over unsigned char, storing a four-byte
    // int through the reference would overwrite the three bytes that follow the field.
    static_assert(std::is_same<typename std::underlying_type<Enumeration>::type, int>::value,
                  "enumeration fields are referenced as int");
    // An enumeration with a fixed int type has the size, alignment and aliasing of int.
    return new VariableReference<int>(reinterpret_cast<int*>(&(record.*MEMBER)));
}

// The skip position answers only for one of its components.
VariableReferenceAbstract* resolveSkipPosition(TextPage& page, const String& rest, unsigned int) {
    // A path that ends at the skip position itself yields nullptr, so the pair cannot be replaced
    // in a single change.
    if (field_lookup::isEmptyRest(rest))
        return nullptr;
    // The vector resolves the remainder of the path itself. The reference it returns writes into
    // this page, so the page must outlive it.
    return page.m_skipPosition.getVariableReferenceByPath(rest);
}

} // namespace

// Each map over its table: created on first use and never destroyed.
bool_t constantMapCallbackHorizontalPlacementEnum(String& name, unsigned char& value, unsigned char nameToValue) {
    // Initialization of a local static is thread-safe since C++11. Binding a reference to a heap
    // object means no destructor runs at exit, so names can still be converted while other static
    // objects are being destroyed.
    static const ConstantNameMap<unsigned char>& map = *new ConstantNameMap<unsigned char>(HORIZONTAL_PLACEMENT_ENTRIES);
    // The nameToValue argument selects the direction of the conversion, which is why both name and
    // value are taken by reference.
    return map.convert(name, value, nameToValue);
}

// Has the same signature as the other map callbacks, so that it can be passed as a
// NameMappingCallback to the enumeration field helpers.
bool_t constantMapCallbackVerticalPlacementEnum(String& name, unsigned char& value, unsigned char nameToValue) {
    static const ConstantNameMap<unsigned char>& map = *new ConstantNameMap<unsigned char>(VERTICAL_PLACEMENT_ENTRIES);
    return map.convert(name, value, nameToValue);
}

bool_t constantMapCallbackTextPageTypeEnum(String& name, unsigned char& value, unsigned char nameToValue) {
    // The entries expand from the list macro that also fills TEXT_PAGE_TYPE_NAMES, so a new page
    // type appears in the map and in the name table together.
    static const ConstantNameMap<unsigned char>& map =
        *new ConstantNameMap<unsigned char>(MapEntries<TextPageTypeEnum>::entries);
    return map.convert(name, value, nameToValue);
}

// Used for both reading and writing the ellipsis type. Renaming an entry in its list therefore
// also changes which names are recognized in data written earlier.
bool_t constantMapCallbackEllipsisTypeEnum(String& name, unsigned char& value, unsigned char nameToValue) {
    static const ConstantNameMap<unsigned char>& map =
        *new ConstantNameMap<unsigned char>(MapEntries<EllipsisTypeEnum>::entries);
    return map.convert(name, value, nameToValue);
}

// ---- FontDescription

FontDescription::FontDescription() { init_This(); }

// Sets each field in the initializer list, so init_This is not needed. There is no parameter for
// raster: it starts at 0 and has to be set afterwards. Family and size are stored as given,
// without a check.
FontDescription::FontDescription(const String& family, float size, unsigned char bold, unsigned char italic,
                                 unsigned char underline, unsigned char strikeOut)
    : m_family(family), m_size(size), m_bold(bold), m_italic(italic), m_underline(underline), m_strikeOut(strikeOut),
      m_raster(0) {}

// Skips init_This because copy_This assigns all the fields that init_This would set.
FontDescription::FontDescription(const FontDescription& source) { copy_This(source); }

FontDescription& FontDescription::operator=(const FontDescription& source) {
    copy_This(source);
    return *this;
}

// Compares the size exactly, without a tolerance, so 12.0 and 12.1 are different fonts and a NaN
// size makes a font unequal even to itself. Flags are compared by stored value, not by truth.
bool_t FontDescription::operator==(const FontDescription& other) const {
    return m_family == other.m_family && m_size == other.m_size && m_bold == other.m_bold &&
           m_italic == other.m_italic && m_underline == other.m_underline && m_strikeOut == other.m_strikeOut &&
           m_raster == other.m_raster;
}

// The null pointer only selects the specialization for this type; the specialization does not use
// its argument.
const String& FontDescription::getClassName() const { return qor_getNameAssociatedToType<FontDescription>(nullptr); }

// Matches the path against a table fixed at compile time, whose names are spelled like the
// serialized keys. A reference obtained here writes straight into this object, bypassing its
// methods, and the caller must release() it.
VariableReferenceAbstract* FontDescription::getVariableReferenceByPath(const String& path) {
    using field_lookup::exact;
    static constexpr field_lookup::FieldCase<FontDescription> cases[] = {
        exact<&FontDescription::m_family>("family"),       exact<&FontDescription::m_size>("size"),
        exact<&FontDescription::m_bold>("bold"),           exact<&FontDescription::m_italic>("italic"),
        exact<&FontDescription::m_underline>("underline"), exact<&FontDescription::m_strikeOut>("strikeOut"),
        exact<&FontDescription::m_raster>("raster"),
    };
    return field_lookup::lookup(*this, path, cases);
}

// Assigns all seven fields, since both the default constructor and clear() rely on it alone for
// the starting state: Sans at size 12 with each flag off.
void FontDescription::init_This() {
    m_family = "Sans";
    m_size = 12.0f;
    m_bold = 0;
    m_italic = 0;
    m_underline = 0;
    m_strikeOut = 0;
    m_raster = 0;
}

// Shared by the copy constructor and the assignment. A new field has to be added here as well as
// in init_This, operator==, getHash and the two serialization chains, or it is silently lost in
// one of them.
void FontDescription::copy_This(const FontDescription& source) {
    m_family = source.m_family;
    m_size = source.m_size;
    m_bold = source.m_bold;
    m_italic = source.m_italic;
    m_underline = source.m_underline;
    m_strikeOut = source.m_strikeOut;
    m_raster = source.m_raster;
}

// The defaults are set last, so they are what remains whatever release_This does to the fields.
void FontDescription::clear() {
    release_This();
    init_This();
}

bool_t FontDescription::readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }

// Reads directly into the members, so a failure part way is not undone: if reading bold fails,
// family and size already hold their new values and the remaining flags their old ones.
bool_t FontDescription::readSerialized_This(IDeserializer* deserializer) {
    // One variable serves the whole chain; it is overwritten from call to call and not consulted,
    // so only the return values decide the outcome.
    bool_t found = 0;
    return deserializer->readSingleStringVariable(keyFamily(), found, m_family, nullptr) &&
           deserializer->readSingleFloatVariable(keySize(), found, m_size, nullptr) &&
           deserializer->readSingleBooleanVariable(keyBold(), found, m_bold, nullptr) &&
           deserializer->readSingleBooleanVariable(keyItalic(), found, m_italic, nullptr) &&
           deserializer->readSingleBooleanVariable(keyUnderline(), found, m_underline, nullptr) &&
           deserializer->readSingleBooleanVariable(keyStrikeOut(), found, m_strikeOut, nullptr) &&
           deserializer->readSingleBooleanVariable(keyRaster(), found, m_raster, nullptr);
}

// The pass flag is supplied by runWritePasses, while the lambda captures headerFlag by reference,
// so all passes work on the caller's own flag.
bool_t FontDescription::writeSerialized(ISerializer* serializer, bool_t isHeader, bool_t& headerFlag) const {
    return runWritePasses(serializer, [&](bool_t isAttributePass) {
        return writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag);
    });
}

// Offers the fields in the order in which readSerialized_This asks for them. The full chain runs
// in each pass, and the pass flag is handed on for the writeContent helpers to act on.
bool_t FontDescription::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                             bool_t& headerFlag) const {
    const bool_t pass = isAttributePass;
    return writeContentStringField(serializer, keyFamily(), m_family, pass, isHeader, headerFlag) &&
           writeContentFloatField(serializer, keySize(), m_size, pass, isHeader, headerFlag) &&
           writeContentBooleanField(serializer, keyBold(), m_bold, pass, isHeader, headerFlag) &&
           writeContentBooleanField(serializer, keyItalic(), m_italic, pass, isHeader, headerFlag) &&
           writeContentBooleanField(serializer, keyUnderline(), m_underline, pass, isHeader, headerFlag) &&
           writeContentBooleanField(serializer, keyStrikeOut(), m_strikeOut, pass, isHeader, headerFlag) &&
           writeContentBooleanField(serializer, keyRaster(), m_raster, pass, isHeader, headerFlag);
}

// Builds readable text rather than a digest: the default font gives "Sans|12.000000|0|0|0|0|0".
// The %f format keeps six decimals, so sizes that differ only beyond them produce the same text.
void FontDescription::getHash(String& out) const {
    // Reduces any nonzero flag to "1", so stored values 1 and 2 give the same text although
    // operator== tells them apart.
    const auto flag = [](bool_t value) { return value != 0 ? "1" : "0"; };
    String::newFormatted(out, "%s|%f|%s|%s|%s|%s|%s", m_family.m_data, static_cast<double>(m_size), flag(m_bold),
                         flag(m_italic), flag(m_underline), flag(m_strikeOut), flag(m_raster));
}

// ---- TextPage

TextPage::TextPage() : m_skipPosition(0, 0) { init_This(); }

// The skip position needs a starting value in the initializer list; copy_This then assigns over it
// together with the other fields.
TextPage::TextPage(const TextPage& source) : m_skipPosition(0, 0) { copy_This(source); }

TextPage& TextPage::operator=(const TextPage& source) {
    copy_This(source);
    return *this;
}

const String& TextPage::getClassName() const { return qor_getNameAssociatedToType<TextPage>(nullptr); }

// The reachable fields and the serialized ones are separate sets. Cursor and selection positions
// can be reached here but are not serialized, while the four side margins and the vertical flag
// are serialized but have no entry here.
VariableReferenceAbstract* TextPage::getVariableReferenceByPath(const String& path) {
    using field_lookup::component;
    using field_lookup::exact;
    // The braced entries name their resolver directly: page type and ellipsis type are exposed as
    // int, so a change through them is not checked against the enumerators, and the skip position
    // passes the rest of the path on to its vector.
    static constexpr field_lookup::FieldCase<TextPage> cases[] = {
        component<&TextPage::m_hPlacement>("hPlacement"),
        component<&TextPage::m_vPlacement>("vPlacement"),
        {"pageType", &resolveEnumeration<&TextPage::m_pageType>},
        exact<&TextPage::m_marginNewline>("marginNewline"),
        exact<&TextPage::m_marginMaxNewlines>("marginMaxNewlines"),
        {"ellipsisType", &resolveEnumeration<&TextPage::m_ellipsisType>},
        exact<&TextPage::m_ellipsisLength>("ellipsisLength"),
        exact<&TextPage::m_passwordDisplayCharacter>("passwordDisplayCharacter"),
        exact<&TextPage::m_lineCounter>("lineCounter"),
        {"skipPosition", &resolveSkipPosition},
        exact<&TextPage::m_cursorPositionInBytes>("cursorPositionInBytes"),
        exact<&TextPage::m_drawCursor>("drawCursor"),
        exact<&TextPage::m_enableCursor>("enableCursor"),
        exact<&TextPage::m_enableSelection>("enableSelection"),
        exact<&TextPage::m_textSelectionStartPositionInBytes>("textSelectionStartPositionInBytes"),
        exact<&TextPage::m_textSelectionEndPositionInBytes>("textSelectionEndPositionInBytes"),
    };
    return field_lookup::lookup(*this, path, cases);
}

// Leaves m_skipPosition alone. The default constructor sets it in its initializer list, and
// clear() resets it through release_This.
void TextPage::init_This() {
    m_hPlacement = 0;
    m_vPlacement = 0;
    m_pageType = TextPageTypeEnum::SINGLELINE;
    m_marginNewline = 0;
    // This is the largest value a 32-bit unsigned field can hold, not a marker for an unset field.
    m_marginMaxNewlines = 0xFFFFFFFFu;
    m_marginLeft = 0.0;
    m_marginRight = 0.0;
    m_marginTop = 0.0;
    m_marginBottom = 0.0;
    m_vertical = 0;
    m_ellipsisType = EllipsisTypeEnum::LEFT;
    m_ellipsisLength = 3;
    m_passwordDisplayCharacter = "*";
    m_lineCounter = 0;
    m_cursorPositionInBytes = 0;
    m_drawCursor = 0;
    m_enableCursor = 0;
    m_enableSelection = 0;
    m_textSelectionStartPositionInBytes = 0;
    m_textSelectionEndPositionInBytes = 0;
}

// Copies the complete state, including the skip position, cursor and selection that serialization
// leaves out, so a copy preserves more than writing a page and reading it back.
void TextPage::copy_This(const TextPage& source) {
    m_hPlacement = source.m_hPlacement;
    m_vPlacement = source.m_vPlacement;
    m_pageType = source.m_pageType;
    m_marginNewline = source.m_marginNewline;
    m_marginMaxNewlines = source.m_marginMaxNewlines;
    m_marginLeft = source.m_marginLeft;
    m_marginRight = source.m_marginRight;
    m_marginTop = source.m_marginTop;
    m_marginBottom = source.m_marginBottom;
    m_vertical = source.m_vertical;
    m_ellipsisType = source.m_ellipsisType;
    m_ellipsisLength = source.m_ellipsisLength;
    m_passwordDisplayCharacter = source.m_passwordDisplayCharacter;
    m_lineCounter = source.m_lineCounter;
    m_skipPosition = source.m_skipPosition;
    m_cursorPositionInBytes = source.m_cursorPositionInBytes;
    m_drawCursor = source.m_drawCursor;
    m_enableCursor = source.m_enableCursor;
    m_enableSelection = source.m_enableSelection;
    m_textSelectionStartPositionInBytes = source.m_textSelectionStartPositionInBytes;
    m_textSelectionEndPositionInBytes = source.m_textSelectionEndPositionInBytes;
}

// Resets the one field that init_This does not touch.
void TextPage::release_This() { m_skipPosition = Vector2<unsigned int>(0, 0); }

// Both calls are needed: without release_This an old skip position would survive the clearing.
// They touch different fields, so their order does not affect the result.
void TextPage::clear() {
    release_This();
    init_This();
}

bool_t TextPage::readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }

// Reads sixteen fields and stops at the first failure, keeping what was read so far. Skip
// position, cursor position, drawCursor and both selection positions are not read and keep their
// old values, so a reused page needs clear() first if these should start fresh.
bool_t TextPage::readSerialized_This(IDeserializer* deserializer) {
    bool_t found = 0;
    // Placements and types take byte 0 when their variable is absent, even if the page held
    // something else before the read.
    return readEnumerationField(deserializer, keyHPlacement(), m_hPlacement, &constantMapCallbackHorizontalPlacementEnum) &&
           readEnumerationField(deserializer, keyVPlacement(), m_vPlacement, &constantMapCallbackVerticalPlacementEnum) &&
           readEnumerationField(deserializer, keyPageType(), m_pageType, &constantMapCallbackTextPageTypeEnum) &&
           deserializer->readSingleBooleanVariable(keyMarginNewline(), found, m_marginNewline, nullptr) &&
           deserializer->readSingleUInt32Variable(keyMarginMaxNewlines(), found, m_marginMaxNewlines, nullptr) &&
           deserializer->readSingleDoubleVariable(keyMarginLeft(), found, m_marginLeft, nullptr) &&
           deserializer->readSingleDoubleVariable(keyMarginRight(), found, m_marginRight, nullptr) &&
           deserializer->readSingleDoubleVariable(keyMarginTop(), found, m_marginTop, nullptr) &&
           deserializer->readSingleDoubleVariable(keyMarginBottom(), found, m_marginBottom, nullptr) &&
           deserializer->readSingleBooleanVariable(keyVertical(), found, m_vertical, nullptr) &&
           readEnumerationField(deserializer, keyEllipsisType(), m_ellipsisType, &constantMapCallbackEllipsisTypeEnum) &&
           deserializer->readSingleUInt32Variable(keyEllipsisLength(), found, m_ellipsisLength, nullptr) &&
           deserializer->readSingleStringVariable(keyPasswordDisplayCharacter(), found, m_passwordDisplayCharacter,
                                                  nullptr) &&
           deserializer->readSingleBooleanVariable(keyLineCounter(), found, m_lineCounter, nullptr) &&
           deserializer->readSingleBooleanVariable(keyEnableCursor(), found, m_enableCursor, nullptr) &&
           deserializer->readSingleBooleanVariable(keyEnableSelection(), found, m_enableSelection, nullptr);
}

// Returns what runWritePasses reports. The lambda runs during this call only, so capturing the
// locals by reference is sound.
bool_t TextPage::writeSerialized(ISerializer* serializer, bool_t isHeader, bool_t& headerFlag) const {
    return runWritePasses(serializer, [&](bool_t isAttributePass) {
        return writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag);
    });
}

// Keeps the field order of readSerialized_This; a field added to one chain belongs at the same
// place in the other.
bool_t TextPage::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                      bool_t& headerFlag) const {
    const bool_t pass = isAttributePass;
    // An alias, not a copy: a change made by a field writer must reach the caller's headerFlag.
    bool_t& flag = headerFlag;
    return writeEnumerationField(serializer, keyHPlacement(), m_hPlacement, &constantMapCallbackHorizontalPlacementEnum,
                                 pass, isHeader, flag) &&
           writeEnumerationField(serializer, keyVPlacement(), m_vPlacement, &constantMapCallbackVerticalPlacementEnum,
                                 pass, isHeader, flag) &&
           writeEnumerationField(serializer, keyPageType(), m_pageType, &constantMapCallbackTextPageTypeEnum, pass,
                                 isHeader, flag) &&
           writeContentBooleanField(serializer, keyMarginNewline(), m_marginNewline, pass, isHeader, flag) &&
           writeContentUInt32Field(serializer, keyMarginMaxNewlines(), m_marginMaxNewlines, pass, isHeader, flag) &&
           writeContentDoubleField(serializer, keyMarginLeft(), m_marginLeft, pass, isHeader, flag) &&
           writeContentDoubleField(serializer, keyMarginRight(), m_marginRight, pass, isHeader, flag) &&
           writeContentDoubleField(serializer, keyMarginTop(), m_marginTop, pass, isHeader, flag) &&
           writeContentDoubleField(serializer, keyMarginBottom(), m_marginBottom, pass, isHeader, flag) &&
           writeContentBooleanField(serializer, keyVertical(), m_vertical, pass, isHeader, flag) &&
           writeEnumerationField(serializer, keyEllipsisType(), m_ellipsisType, &constantMapCallbackEllipsisTypeEnum,
                                 pass, isHeader, flag) &&
           writeContentUInt32Field(serializer, keyEllipsisLength(), m_ellipsisLength, pass, isHeader, flag) &&
           writeContentStringField(serializer, keyPasswordDisplayCharacter(), m_passwordDisplayCharacter, pass,
                                   isHeader, flag) &&
           writeContentBooleanField(serializer, keyLineCounter(), m_lineCounter, pass, isHeader, flag) &&
           writeContentBooleanField(serializer, keyEnableCursor(), m_enableCursor, pass, isHeader, flag) &&
           writeContentBooleanField(serializer, keyEnableSelection(), m_enableSelection, pass, isHeader, flag);
}

} // namespace qor

// The parameter is unnamed because only its type matters, which lets callers pass nullptr.
template <> const qor::String& qor_getNameAssociatedToType<qor::FontDescription>(const qor::FontDescription*) {
    // Built on the first call and kept until exit, so the returned reference stays valid between
    // calls and the text is allocated at most once.
    static const qor::String outString("FontDescription");
    return outString;
}

// Has its own static string, so the references returned for the two classes refer to different
// objects.
template <> const qor::String& qor_getNameAssociatedToType<qor::TextPage>(const qor::TextPage*) {
    static const qor::String outString("TextPage");
    return outString;
}

// An out-of-range value gives "Unknown" instead of a null pointer, so the result can be printed
// without a check.
const char* qor_getTextPageTypeString(qor::TextPageTypeEnum value) { return qor::nameOf(qor::TEXT_PAGE_TYPE_NAMES, value); }
const char* qor_getEllipsisTypeString(qor::EllipsisTypeEnum value) { return qor::nameOf(qor::ELLIPSIS_TYPE_NAMES, value); }
const char* qor_getTextIndentationString(qor::TextIndentationEnum value) {
    return qor::nameOf(qor::TEXT_INDENTATION_NAMES, value);
}
const char* qor_getTextFormatTypeString(qor::TextFormatTypeEnum value) {
    return qor::nameOf(qor::TEXT_FORMAT_TYPE_NAMES, value);
}
// Like the indentation and format types, the selection type has a name table here but no name map,
// so this converts in one direction only.
const char* qor_getTextSelectionTypeString(qor::TextSelectionTypeEnum value) {
    return qor::nameOf(qor::TEXT_SELECTION_TYPE_NAMES, value);
}

// Names arrive in value order: if the list was empty before, the name at position 2 belongs to the
// enumerator with value 2. With earlier entries, the positions shift by their number.
void qor_getTextPageTypeStrings(qor::List<qor::String>& out) { qor::appendNames(qor::TEXT_PAGE_TYPE_NAMES, out); }
void qor_getEllipsisTypeStrings(qor::List<qor::String>& out) { qor::appendNames(qor::ELLIPSIS_TYPE_NAMES, out); }
void qor_getTextIndentationStrings(qor::List<qor::String>& out) { qor::appendNames(qor::TEXT_INDENTATION_NAMES, out); }
void qor_getTextFormatTypeStrings(qor::List<qor::String>& out) { qor::appendNames(qor::TEXT_FORMAT_TYPE_NAMES, out); }
// The caller owns the list and should clear it first if it must hold these names alone.
void qor_getTextSelectionTypeStrings(qor::List<qor::String>& out) {
    qor::appendNames(qor::TEXT_SELECTION_TYPE_NAMES, out);
}
