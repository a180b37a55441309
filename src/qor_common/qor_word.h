// Text descriptions held by value: the font request (qor::FontDescription), the layout and editing
// state of a block of text (qor::TextPage), and the text enumerations with their names and the
// name maps through which text formats carry the page's enumeration fields by name.
//
// Both records are plain values with the framework's lifecycle names (init_This, copy_This,
// release_This, clear), reflection by path and serialization by field name. All their variables
// are content values: a text format receives them in its second pass, as elements.
#ifndef QOR_WORD_H
#define QOR_WORD_H

#include "qor_list.h"
#include "qor_main.h"
#include "qor_math.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {

class ISerializer;
class IDeserializer;
class VariableReferenceAbstract;

// ---- Text enumerations. Each has a fixed 32-bit type, so that the int references that reflection
// hands out for the page's enumeration fields cover exactly those fields.

// X(enumerator, name) in value order, from 0.
#define QOR_TEXT_PAGE_TYPES(X) X(SINGLELINE, "SINGLELINE") X(MULTILINE, "MULTILINE") X(PASSWORD, "PASSWORD") X(ELLIPSIS, "ELLIPSIS")
#define QOR_ELLIPSIS_TYPES(X) X(LEFT, "LEFT") X(RIGHT, "RIGHT") X(LEFT_RIGHT, "LEFT_RIGHT") X(CENTER, "CENTER")
// CENTER is 1 and RIGHT 2 here, the reverse of the horizontal placement.
#define QOR_TEXT_INDENTATIONS(X) X(LEFT, "LEFT") X(CENTER, "CENTER") X(RIGHT, "RIGHT") X(JUSTIFIED, "JUSTIFIED")
#define QOR_TEXT_FORMAT_TYPES(X) \
    X(FONT, "FONT") X(SIZE, "SIZE") X(BOLD, "BOLD") X(ITALIC, "ITALIC") X(INDENTATION, "INDENTATION") X(COLOR, "COLOR")
#define QOR_TEXT_SELECTION_TYPES(X) X(NONE, "NONE") X(RANGE, "RANGE") X(RECT, "RECT")

#define QOR_TEXT_ENUMERATOR(enumerator, name) enumerator,
enum class TextPageTypeEnum : int32_t { QOR_TEXT_PAGE_TYPES(QOR_TEXT_ENUMERATOR) };
enum class EllipsisTypeEnum : int32_t { QOR_ELLIPSIS_TYPES(QOR_TEXT_ENUMERATOR) };
enum class TextIndentationEnum : int32_t { QOR_TEXT_INDENTATIONS(QOR_TEXT_ENUMERATOR) };
enum class TextFormatTypeEnum : int32_t { QOR_TEXT_FORMAT_TYPES(QOR_TEXT_ENUMERATOR) };
enum class TextSelectionTypeEnum : int32_t { QOR_TEXT_SELECTION_TYPES(QOR_TEXT_ENUMERATOR) };
#undef QOR_TEXT_ENUMERATOR

// Name maps of the page's enumeration fields, in the form of the serializers' name callbacks:
// nameToValue not 0 turns the name (exact text) into its value, 0 the value into its name; false,
// with the output untouched, for a name or value that the enumeration does not have. Each map is
// filled once, on its first call, and kept for the process; any thread may call it.
bool_t constantMapCallbackHorizontalPlacementEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackVerticalPlacementEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackTextPageTypeEnum(String& name, unsigned char& value, unsigned char nameToValue);
bool_t constantMapCallbackEllipsisTypeEnum(String& name, unsigned char& value, unsigned char nameToValue);

// ---- Font request

class FontDescription {
public:
    String m_family;     // "family", default "Sans"
    float m_size;        // "size", default 12
    bool_t m_bold;       // the flags are raw bytes: 1 set, 0 clear, nothing normalises others
    bool_t m_italic;
    bool_t m_underline;
    bool_t m_strikeOut;
    bool_t m_raster;

    FontDescription();
    // raster starts clear.
    FontDescription(const String& family, float size, unsigned char bold, unsigned char italic, unsigned char underline,
                    unsigned char strikeOut);
    FontDescription(const FontDescription& source);
    FontDescription& operator=(const FontDescription& source);

    // Every field equal: the size as a float (a NaN size is never equal), the flags as bytes.
    bool_t operator==(const FontDescription& other) const;
    bool_t operator!=(const FontDescription& other) const { return !(*this == other); }

    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null. Every
    // field is a leaf: a path that goes on after the field name gives null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);

    void init_This();
    void copy_This(const FontDescription& source);
    void release_This() {}
    void clear();

    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    // The key of the font caches: "family|size|bold|italic|underline|strikeOut|raster", the size
    // with six decimals and each flag "1" when non-zero, "0" otherwise ("Sans|12.000000|0|0|0|0|0").
    void getHash(String& out) const;
};

// ---- Text page

class TextPage {
public:
    int32_t m_hPlacement;                    // a HorizontalPlacementEnum value, held in 32 bits; LEFT
    int32_t m_vPlacement;                    // a VerticalPlacementEnum value, held in 32 bits; TOP
    TextPageTypeEnum m_pageType;             // SINGLELINE
    bool_t m_marginNewline;
    uint32_t m_marginMaxNewlines;            // all bits set
    double m_marginLeft;
    double m_marginRight;
    double m_marginTop;
    double m_marginBottom;
    bool_t m_vertical;
    EllipsisTypeEnum m_ellipsisType;         // LEFT
    uint32_t m_ellipsisLength;               // 3
    String m_passwordDisplayCharacter;       // "*"
    bool_t m_lineCounter;
    Vector2<unsigned int> m_skipPosition;    // run-time state: reachable by path, not serialized
    uint32_t m_cursorPositionInBytes;        // byte offsets into the UTF-8 text, likewise
    bool_t m_drawCursor;
    bool_t m_enableCursor;
    bool_t m_enableSelection;
    uint32_t m_textSelectionStartPositionInBytes;
    uint32_t m_textSelectionEndPositionInBytes;

    TextPage();
    TextPage(const TextPage& source);
    TextPage& operator=(const TextPage& source);

    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null. The
    // enumeration fields answer with an int reference whatever follows their name; skipPosition
    // answers only for a component ("skipPosition.y"); the margins and "vertical" are not reachable.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);

    // Every field to its default but the skip position, which release_This resets.
    void init_This();
    void copy_This(const TextPage& source);
    void release_This();
    void clear();

    // Sixteen variables in field order (not the skip, cursor and selection positions nor
    // drawCursor). Enumeration fields travel as one byte through their name maps: the low byte is
    // written, the byte read is zero-extended, and an enumeration missing from the input reads 0.
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)
};

} // namespace qor

template <> const qor::String& qor_getNameAssociatedToType<qor::FontDescription>(const qor::FontDescription*);
template <> const qor::String& qor_getNameAssociatedToType<qor::TextPage>(const qor::TextPage*);

// Name of a value, "Unknown" outside the enumeration.
const char* qor_getTextPageTypeString(qor::TextPageTypeEnum value);
const char* qor_getEllipsisTypeString(qor::EllipsisTypeEnum value);
const char* qor_getTextIndentationString(qor::TextIndentationEnum value);
const char* qor_getTextFormatTypeString(qor::TextFormatTypeEnum value);
const char* qor_getTextSelectionTypeString(qor::TextSelectionTypeEnum value);

// Appends the name of every value, from 0 upwards; the list is not cleared first.
void qor_getTextPageTypeStrings(qor::List<qor::String>& out);
void qor_getEllipsisTypeStrings(qor::List<qor::String>& out);
void qor_getTextIndentationStrings(qor::List<qor::String>& out);
void qor_getTextFormatTypeStrings(qor::List<qor::String>& out);
void qor_getTextSelectionTypeStrings(qor::List<qor::String>& out);

#endif
