/*
 * Keeps the state of an editable text box and mirrors it into named aspect variables that the skin
 * and layout use. A look setter stores a property and then writes its variables, while editing
 * methods clamp the shared byte offsets in m_positions, change the String in place and republish
 * the cursor. Layout answers travel the other way through readFeedback: pointer hits and cursor
 * coordinates go to the editing steps, text sizes to the scroll limits. Writes to aspect variables
 * are held back while they are locked, though the fields still change. updateTextBoxAspect then
 * pushes the whole state out and reads the sizes back last.
 */
#include "qor_textBox.h"

#include "qor_api_project.h"
#include "qor_constantNameMap.h"
#include "qor_controlLooks.h"
#include "qor_fieldLookup.h"
#include "qor_guiClock.h"
#include "qor_guiEnumerationNames.h"
#include "qor_guiNumbers.h"
#include "qor_textConversion.h"
#include "qor_textElement2D.h"
#include "qor_word.h"

#include <cmath>
#include <cstdint>

namespace qor {

namespace {

namespace keys {
// Each entry becomes an accessor such as keys::textColor(), and visitKeys pairs most of them with
// a field. The last two, none and max, are not field keys: updateTextFormat compares the text
// itself with them.
QOR_SERIALIZED_KEY(textColor, "textColor")
QOR_SERIALIZED_KEY(textFont, "textFont")
QOR_SERIALIZED_KEY(cursorColor, "cursorColor")
QOR_SERIALIZED_KEY(textSelectionColor, "textSelectionColor")
QOR_SERIALIZED_KEY(textSelectionOutOfFocusColor, "textSelectionOutOfFocusColor")
QOR_SERIALIZED_KEY(border, "border")
QOR_SERIALIZED_KEY(behavior, "behavior")
QOR_SERIALIZED_KEY(text, "text")
QOR_SERIALIZED_KEY(indentation, "indentation")
QOR_SERIALIZED_KEY(vPlacement, "vPlacement")
QOR_SERIALIZED_KEY(marginNewline, "marginNewline")
QOR_SERIALIZED_KEY(marginMaxNewlines, "marginMaxNewlines")
QOR_SERIALIZED_KEY(ellipsisType, "ellipsisType")
QOR_SERIALIZED_KEY(ellipsisLength, "ellipsisLength")
QOR_SERIALIZED_KEY(passwordDisplayCharacter, "passwordDisplayCharacter")
QOR_SERIALIZED_KEY(maxCharacters, "maxCharacters")
QOR_SERIALIZED_KEY(editable, "editable")
QOR_SERIALIZED_KEY(minRange, "minRange")
QOR_SERIALIZED_KEY(maxRange, "maxRange")
QOR_SERIALIZED_KEY(multiple, "multiple")
QOR_SERIALIZED_KEY(metricText, "metricText")
QOR_SERIALIZED_KEY(hScroll, "hScroll")
QOR_SERIALIZED_KEY(hScrollAutoHide, "hScrollAutoHide")
QOR_SERIALIZED_KEY(vScroll, "vScroll")
QOR_SERIALIZED_KEY(vScrollAutoHide, "vScrollAutoHide")
QOR_SERIALIZED_KEY(lineCounter, "lineCounter")
QOR_SERIALIZED_KEY(mouseWheel, "mouseWheel")
QOR_SERIALIZED_KEY(none, "NONE")
QOR_SERIALIZED_KEY(max, "MAX")
} // namespace keys

// The aspect variables the text box writes or reads back: it keeps their values itself.
#define QOR_TEXT_BOX_ASPECT_VARIABLES(X) \
    X(textColor, "Text.Color") \
    X(fontFamily, "Text.Font.Family") \
    X(fontSize, "Text.Font.Size") \
    X(fontBold, "Text.Font.Bold") \
    X(fontItalic, "Text.Font.Italic") \
    X(fontUnderline, "Text.Font.Underline") \
    X(fontStrikeOut, "Text.Font.StrikeOut") \
    X(fontRaster, "Text.Font.Raster") \
    X(textString, "Text.String") \
    X(selectionColor, "Text.Selection.Color") \
    X(selectionOutOfFocusColor, "Text.Selection.OutOfFocus.Color") \
    X(selectionStart, "Text.Selection.StartPositionInBytes") \
    X(selectionEnd, "Text.Selection.EndPositionInBytes") \
    X(backgroundColorHidden, "Background.Color.Hidden") \
    X(backgroundColor, "Background.Color") \
    X(backgroundImageHidden, "Background.Image.Hidden") \
    X(backgroundImage, "Background.Image") \
    X(backgroundSubImage, "Background.Image.SubImageID") \
    X(cursorColor, "Cursor.Color") \
    X(indentation, "Indentation") \
    X(verticalPlacement, "VerticalPlacement") \
    X(pageType, "PageType") \
    X(marginNewline, "MarginNewline") \
    X(marginMaxNewlines, "MarginMaxNewlines") \
    X(ellipsisType, "EllipsisType") \
    X(ellipsisLength, "EllipsisLength") \
    X(passwordCharacter, "PasswordDisplayCharacter") \
    X(lineCounter, "LineCounter") \
    X(hScrollBarHidden, "HScrollBar.Hidden") \
    X(vScrollBarHidden, "VScrollBar.Hidden") \
    X(cursorPosition, "Cursor.PositionInBytes") \
    X(cursorDraw, "Cursor.Draw") \
    X(hScrollBarEnabled, "HScrollBar.Enabled") \
    X(hScrollBarMax, "HScrollBar.Max") \
    X(hScrollBarValue, "HScrollBar.Value") \
    X(vScrollBarEnabled, "VScrollBar.Enabled") \
    X(vScrollBarMax, "VScrollBar.Max") \
    X(vScrollBarValue, "VScrollBar.Value") \
    X(skipX, "SkipPosition.X") \
    X(skipY, "SkipPosition.Y") \
    X(solvedRect, "Temp.SolvedRect") \
    X(solvedTransform, "Temp.SolvedTransform") \
    X(maxTextWidth, "Temp.MaxTextWidth") \
    X(screenLines, "Temp.ScreenLines") \
    X(totalLines, "Temp.TotalLines")

namespace names {
// The list is expanded twice, here into accessors such as names::textColor() for "Text.Color", and
// below into the lookup table of storedAspectVariables. A variable added to the list is therefore
// both nameable and counted as kept by the box; one added by hand is only nameable.
#define QOR_TEXT_BOX_VARIABLE_NAME(id, text) QOR_SERIALIZED_KEY(id, text)
QOR_TEXT_BOX_ASPECT_VARIABLES(QOR_TEXT_BOX_VARIABLE_NAME)
#undef QOR_TEXT_BOX_VARIABLE_NAME
// The layout's answers read by the editing steps.
QOR_SERIALIZED_KEY(pointerFeedback, "Temp.PointerFeedback")
QOR_SERIALIZED_KEY(pointerOnChar, "Temp.PointerOnCharInBytes")
QOR_SERIALIZED_KEY(cursorFeedback, "Temp.CursorFeedback")
QOR_SERIALIZED_KEY(cursorXScreen, "Temp.CursorXPositionInScreenCoords")
QOR_SERIALIZED_KEY(cursorYScreen, "Temp.CursorYPositionInScreenCoords")
QOR_SERIALIZED_KEY(cursorXRelative, "Temp.CursorXPositionInRelativeCoords")
QOR_SERIALIZED_KEY(cursorYRelative, "Temp.CursorYPositionInRelativeCoords")
QOR_SERIALIZED_KEY(cursorLine, "Temp.CursorYPositionInLines")
} // namespace names

// Used as a set of names: isControlAspectVariable asks whether a name is present and ignores the
// value found.
const ConstantNameMap<unsigned char>& storedAspectVariables()
{
// The 0 is a filler, as the map type wants a value for each name.
#define QOR_TEXT_BOX_VARIABLE_ENTRY(id, text) {text, 0},
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        QOR_TEXT_BOX_ASPECT_VARIABLES(QOR_TEXT_BOX_VARIABLE_ENTRY)};
#undef QOR_TEXT_BOX_VARIABLE_ENTRY
    // Built on the first call and deliberately not deleted, so the reference stays usable even
    // while static objects are being destroyed at exit.
    static const ConstantNameMap<unsigned char>& stored = *new ConstantNameMap<unsigned char>(entries);
    return stored;
}

// "PageType" by behaviour: the text page of each kind of entry; the colour codes are single lines.
int32_t pageTypeOf(TextBoxWidget2DBehaviorEnum behavior)
{
    // Indexed by the enumerator's value minus one, so the order must follow the enumeration. Value
    // 3 gives index 2 and page type 2; value 6 gives index 5 and page type 3.
    static const int32_t pageTypes[] = {1, 0, 2, 2, 0, 3};
    // The subtraction is unsigned: a behaviour of 0 wraps to 0xFFFFFFFF and fails the bounds test
    // below, as does 7 with index 6. Both give page type 0 without a separate test for values that
    // are too low.
    const uint32_t index = static_cast<uint32_t>(behavior) - 1;
    return index < sizeof(pageTypes) / sizeof(pageTypes[0]) ? pageTypes[index] : 0;
}

// In place of a byte offset this value means that the pointer is over no character;
// updateCursorPosition then leaves the cursor where it was.
const uint32_t NO_CHARACTER = 0xFFFFFFFEu;
// The cursor time stored when a text is replaced and the cursor is hidden, until showCursor puts a
// real time there.
const uint64_t NANOSECONDS_NONE = 0;

// A layout width as whole pixels; negative or not finite counts as none.
template <typename T>
uint32_t wholePixels(T width)
{
    // Must come before the conversion: NaN and the infinities have no integer value to truncate
    // to.
    if (!std::isfinite(width)) return 0;
    return truncateToInteger<uint32_t>(width);
}

} // namespace

// ---- the companion

template <typename T>
int64_t TextBoxCompanion<T>::getCursorTime() const
{
    // The companion holds no copy of the blink state. It reads the box's field, so a restart by
    // showCursor or a reset by setText is seen here at once.
    return this->m_object->m_cursorTime;
}

// Stores the time and publishes nothing, since no aspect variable carries it; setDrawCursor is the
// half of the blink that the skin sees.
template <typename T>
void TextBoxCompanion<T>::setCursorTime(int64_t time)
{
    this->m_object->m_cursorTime = time;
}

template <typename T>
bool_t TextBoxCompanion<T>::getDrawCursor() const
{
    return this->m_object->m_drawCursor;
}

// No test for an unchanged value: the engine calls only on a change.
template <typename T>
void TextBoxCompanion<T>::setDrawCursor(bool_t draw)
{
    // The field is set before the lock test, so a locked box remembers the new value while its
    // variable keeps the old one.
    TextBoxWidget2D<T>* box = this->m_object;
    box->m_drawCursor = draw;
    ITextBoxWidget2D<T>* me = box->self();
    if (!me->areAspectVariablesLocked()) me->setAspectVariableValueBool(names::cursorDraw(), draw);
}

// ---- construction and the levels

template <typename T>
TextBoxWidget2D<T>::TextBoxWidget2D()
    : m_cursorTime(0), m_drawCursor(0), m_selectionStartXInScreenCoords(0), m_selectionStartYInScreenCoords(0),
      m_selectionStartXInRelativeCoords(0), m_selectionStartYInRelativeCoords(0), m_selectionStartYInLines(0)
{
    // The initializer list zeroes the selection-start coordinates because init_This skips them.
    // deleteSelectionFromText may copy them into the cursor's coordinates before a selection start
    // has been saved, so they need a value from the beginning.
    this->startControl();
}

// The class-qualified call picks this level's release directly, without virtual dispatch, which is
// what a destructor needs once derived parts are gone.
template <typename T>
TextBoxWidget2D<T>::~TextBoxWidget2D()
{
    TextBoxWidget2D<T>::release_This();
}

// The selection-start coordinates are left alone: they keep what was last saved.
template <typename T>
void TextBoxWidget2D<T>::init_This()
{
    // Colour components run from 0 to 1 with alpha last, so the default text is opaque black. The
    // fields are set directly rather than through the setters, so no aspect variable is written
    // here.
    m_textColor = ColorRGBA<float>(0, 0, 0, 1);
    m_textFont = defaultControlFont();
    m_background.init_This();
    // Set after the background's own init_This, so that white has the last word.
    m_background.m_color = ColorRGBA<float>(1, 1, 1, 1);
    m_cursorColor = ColorRGBA<float>(0, 0, 0, 1);
    // In steps of 255 this is 153, 201, 239; the colour for a box out of focus below is the paler
    // 229, 235, 241.
    m_textSelectionColor = ColorRGBA<float>(0.6f, 0.7882353f, 0.9372549f, 1);
    m_textSelectionOutOfFocusColor = ColorRGBA<float>(0.8980392f, 0.92156863f, 0.94509804f, 1);
    m_border = BorderTypeEnum::NORMAL;
    m_behavior = TextBoxWidget2DBehaviorEnum::SINGLELINE;
    m_text.clear();
    m_textByReference = 0;
    m_indentation = TextIndentationEnum::LEFT;
    m_vPlacement = VerticalPlacementEnum::CENTER;
    m_marginNewline = 0;
    // The largest 32-bit value, which amounts to no practical cap on newlines; m_maxCharacters
    // starts the same way.
    m_marginMaxNewlines = 0xFFFFFFFFu;
    m_ellipsisType = EllipsisTypeEnum::RIGHT;
    m_ellipsisLength = 3;
    m_passwordDisplayCharacter = "*";
    m_maxCharacters = 0xFFFFFFFFu;
    m_editable = 1;
    // The range and the multiple matter for NUMERIC behaviour alone, where updateTextFormat
    // applies them. With these defaults an entry of 250 becomes 100.
    m_minRange = -100;
    m_maxRange = 100;
    m_multiple = 1;
    m_metricText.clear();
    m_hScroll = 1;
    m_hScrollAutoHide = 0;
    m_vScroll = 1;
    m_vScrollAutoHide = 0;
    m_lineCounter = 0;
    m_mouseWheel = 1;
    // Cursor, selection start and selection end are byte offsets into the text. All three equal
    // means that nothing is selected.
    m_positions = TextEditPositions{0, 0, 0};
    m_drawCursor = 0;
    m_cursorTime = 0;
    // Sizes stay zero until a layout has answered, which also holds the scroll position at zero.
    resetLayoutState();
}

// Lets go of the texts and the background and clears part of the layout state. Colours, flags,
// numbers and m_positions keep their last contents, so a box that is to be used again needs
// init_This for its defaults.
template <typename T>
void TextBoxWidget2D<T>::release_This()
{
    m_background.release_This();
    m_text.clear();
    m_passwordDisplayCharacter.clear();
    m_metricText.clear();
    m_solvedRect = Rect<T>();
    m_solvedTransform = Matrix3x3<T>();
    m_scrollPosition = Vector2<unsigned int>(0, 0);
}

// Forgets what was derived from laying out the previous text. m_positions is not touched, so
// setText and setTextByRef set it themselves. With both widths at zero, a later
// setHScrollPosition(50) finds 0 < 50 and stores 0 until new sizes have been read back.
template <typename T>
void TextBoxWidget2D<T>::resetLayoutState()
{
    m_scrollPosition = Vector2<unsigned int>(0, 0);
    m_cursorXPositionInScreenCoords = 0;
    m_cursorYPositionInScreenCoords = 0;
    m_cursorXPositionInRelativeCoords = 0;
    m_cursorYPositionInRelativeCoords = 0;
    m_cursorTempXPositionInScreenCoords = 0;
    m_cursorTempXPositionInRelativeCoords = 0;
    m_cursorYPositionInLines = 0;
    m_solvedRect = Rect<T>(0, 0, 0, 0);
    m_solvedTransform = Matrix3x3<T>();
    m_maxTextWidth = 0;
    m_screenLines = 0;
    m_totalLines = 0;
}

// Everything but the selection-start coordinates; a text held by reference is shared, any other
// copied. Nothing is published.
template <typename T>
void TextBoxWidget2D<T>::copy_This(const TextBoxWidget2D<T>& source)
{
    m_textColor = source.m_textColor;
    m_textFont = source.m_textFont;
    m_background = source.m_background;
    m_cursorColor = source.m_cursorColor;
    m_textSelectionColor = source.m_textSelectionColor;
    m_textSelectionOutOfFocusColor = source.m_textSelectionOutOfFocusColor;
    m_border = source.m_border;
    m_behavior = source.m_behavior;
    // Three cases: no text clears this box's text, a referenced text is shared by pointer, and an
    // owned text is duplicated. Without the duplicate, typing in one box would change the text of
    // the other.
    String* text = source.m_text.peek();
    if (text == nullptr)
        m_text.clear();
    else if (source.m_textByReference)
        m_text.set(text);
    else
        m_text.adopt(new String(*text));
    // Must travel with the text: visitKeys uses this flag to decide whether the text is stored,
    // and the next copy uses it to choose between sharing and duplicating.
    m_textByReference = source.m_textByReference;
    m_indentation = source.m_indentation;
    m_vPlacement = source.m_vPlacement;
    m_marginNewline = source.m_marginNewline;
    m_marginMaxNewlines = source.m_marginMaxNewlines;
    m_ellipsisType = source.m_ellipsisType;
    m_ellipsisLength = source.m_ellipsisLength;
    m_passwordDisplayCharacter = source.m_passwordDisplayCharacter;
    m_maxCharacters = source.m_maxCharacters;
    m_editable = source.m_editable;
    m_minRange = source.m_minRange;
    m_maxRange = source.m_maxRange;
    m_multiple = source.m_multiple;
    m_metricText = source.m_metricText;
    m_hScroll = source.m_hScroll;
    m_hScrollAutoHide = source.m_hScrollAutoHide;
    m_vScroll = source.m_vScroll;
    m_vScrollAutoHide = source.m_vScrollAutoHide;
    m_lineCounter = source.m_lineCounter;
    m_mouseWheel = source.m_mouseWheel;
    // Scroll, cursor and size results are taken over as they stand, so the copy has working scroll
    // limits before a layout has answered for it.
    m_scrollPosition = source.m_scrollPosition;
    m_cursorXPositionInScreenCoords = source.m_cursorXPositionInScreenCoords;
    m_cursorYPositionInScreenCoords = source.m_cursorYPositionInScreenCoords;
    m_cursorXPositionInRelativeCoords = source.m_cursorXPositionInRelativeCoords;
    m_cursorYPositionInRelativeCoords = source.m_cursorYPositionInRelativeCoords;
    m_cursorTempXPositionInScreenCoords = source.m_cursorTempXPositionInScreenCoords;
    m_cursorTempXPositionInRelativeCoords = source.m_cursorTempXPositionInRelativeCoords;
    m_cursorYPositionInLines = source.m_cursorYPositionInLines;
    m_positions = source.m_positions;
    m_solvedRect = source.m_solvedRect;
    m_solvedTransform = source.m_solvedTransform;
    m_maxTextWidth = source.m_maxTextWidth;
    m_screenLines = source.m_screenLines;
    m_totalLines = source.m_totalLines;
    m_drawCursor = source.m_drawCursor;
    m_cursorTime = source.m_cursorTime;
}

// Walks the stored properties as pairs of key and field and leaves the action to the visitor.
// Cursor, selection, scroll and layout state are not visited. A new stored property needs an entry
// here as well as in init_This and copy_This.
template <typename T>
template <class Visit>
bool_t TextBoxWidget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // A text held by reference belongs to its giver and is not stored.
    String* ownText = m_textByReference ? nullptr : m_text.peek();
    // The && chain fixes the order of visits from left to right and stops at the first one that
    // fails, so later fields are then not visited and the result is false. The background's own
    // keys come between textFont and cursorColor.
    return visit(keys::textColor(), structure(m_textColor)) && visit(keys::textFont(), structure(m_textFont)) &&
           m_background.visitKeys(visit) &&
           visit(keys::cursorColor(), structure(m_cursorColor)) &&
           visit(keys::textSelectionColor(), structure(m_textSelectionColor)) &&
           visit(keys::textSelectionOutOfFocusColor(), structure(m_textSelectionOutOfFocusColor)) &&
           visit(keys::border(), enumeration(m_border, &constantMapCallbackBorderTypeEnum)) &&
           visit(keys::behavior(), enumeration(m_behavior, &constantMapCallbackTextBoxWidget2DBehaviorEnum)) &&
           visit(keys::text(), optionalText(m_text, ownText)) &&
           visit(keys::indentation(), enumeration(m_indentation, &constantMapCallbackTextIndentationEnum)) &&
           visit(keys::vPlacement(), enumeration(m_vPlacement, &constantMapCallbackVerticalPlacementEnum)) &&
           visit(keys::marginNewline(), flag(m_marginNewline)) &&
           visit(keys::marginMaxNewlines(), m_marginMaxNewlines) &&
           visit(keys::ellipsisType(), enumeration(m_ellipsisType, &constantMapCallbackEllipsisTypeEnum)) &&
           visit(keys::ellipsisLength(), m_ellipsisLength) &&
           visit(keys::passwordDisplayCharacter(), keptString(m_passwordDisplayCharacter)) &&
           visit(keys::maxCharacters(), m_maxCharacters) && visit(keys::editable(), flag(m_editable)) &&
           visit(keys::minRange(), scalar(m_minRange)) && visit(keys::maxRange(), scalar(m_maxRange)) &&
           visit(keys::multiple(), scalar(m_multiple)) && visit(keys::metricText(), keptString(m_metricText)) &&
           visit(keys::hScroll(), flag(m_hScroll)) && visit(keys::hScrollAutoHide(), flag(m_hScrollAutoHide)) &&
           visit(keys::vScroll(), flag(m_vScroll)) && visit(keys::vScrollAutoHide(), flag(m_vScrollAutoHide)) &&
           visit(keys::lineCounter(), flag(m_lineCounter)) && visit(keys::mouseWheel(), flag(m_mouseWheel));
}

// If the base level fails, the box returns at once, with neither the ownership flag nor the format
// touched.
template <typename T>
bool_t TextBoxWidget2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!TextBoxLevel::readSerialized_Backwards(deserializer)) return 0;
    // A text read from a file is the box's own.
    m_textByReference = 0;
    // Has to follow the whole read, since it needs the behaviour, range, multiple and metric text
    // as well as the text. A stored number outside the stored range is brought inside it here.
    updateTextFormat();
    return 1;
}

// True for names in the shared variable list. A pure layout answer such as "Temp.PointerFeedback"
// is read by the box but is not in that list.
template <typename T>
bool_t TextBoxWidget2D<T>::isControlAspectVariable(const String& name)
{
    String key(name);
    unsigned char value = 0;
    return storedAspectVariables().convert(key, value, 1);
}

// The background is the one part asked for resource references. A new property that holds a
// resource GUID must be added both here and in replaceControlResourceGUIDs, or it would go
// uncollected and keep its old GUID after a replacement.
template <typename T>
void TextBoxWidget2D<T>::collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const
{
    m_background.collectResourceGUIDs(references);
}

// Counterpart of collectControlResourceGUIDs: it must reach the same parts of the box, with the
// map giving the new GUID for each old one.
template <typename T>
void TextBoxWidget2D<T>::replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew)
{
    m_background.replaceResourceGUIDs(oldToNew);
}

// ---- the look properties

template <typename T>
void TextBoxWidget2D<T>::writeLook(TextBoxLook look)
{
    // Copies one stored property into its variable or variables. There is no lock test here:
    // setText, setTextByRef and updateTextBoxAspect make it before they call.
    ITextBoxWidget2D<T>* me = this->self();
    switch (look) {
    case TextBoxLook::TEXT_COLOR: me->setAspectVariableValueColorRGBAFloat(names::textColor(), m_textColor); break;
    // One property spread over seven variables. They are written together, so a changed family
    // cannot appear with the size or style of the previous font.
    case TextBoxLook::TEXT_FONT:
        me->setAspectVariableValueString(names::fontFamily(), m_textFont.m_family);
        me->setAspectVariableValueFloat(names::fontSize(), m_textFont.m_size);
        me->setAspectVariableValueBool(names::fontBold(), m_textFont.m_bold);
        me->setAspectVariableValueBool(names::fontItalic(), m_textFont.m_italic);
        me->setAspectVariableValueBool(names::fontUnderline(), m_textFont.m_underline);
        me->setAspectVariableValueBool(names::fontStrikeOut(), m_textFont.m_strikeOut);
        me->setAspectVariableValueBool(names::fontRaster(), m_textFont.m_raster);
        break;
    // Passes the pointer, not a copied value. Editing methods change that same String in place and
    // do not write this variable again; setText and setTextByRef bring in another String and
    // therefore must.
    case TextBoxLook::TEXT_STRING: me->setAspectVariableValueStringByRef(names::textString(), m_text.peek()); break;
    case TextBoxLook::CURSOR_COLOR: me->setAspectVariableValueColorRGBAFloat(names::cursorColor(), m_cursorColor); break;
    case TextBoxLook::SELECTION_COLOR:
        me->setAspectVariableValueColorRGBAFloat(names::selectionColor(), m_textSelectionColor);
        break;
    case TextBoxLook::SELECTION_OUT_OF_FOCUS_COLOR:
        me->setAspectVariableValueColorRGBAFloat(names::selectionOutOfFocusColor(), m_textSelectionOutOfFocusColor);
        break;
    case TextBoxLook::INDENTATION:
        // Enumerations go out as their numeric values, so renumbering an enumerator changes what
        // the skin receives.
        me->setAspectVariableValueInt32(names::indentation(), static_cast<int32_t>(m_indentation));
        break;
    case TextBoxLook::VERTICAL_PLACEMENT:
        me->setAspectVariableValueInt32(names::verticalPlacement(), static_cast<int32_t>(m_vPlacement));
        break;
    // The skin gets the page number from pageTypeOf, not the behaviour's own value, so several
    // behaviours can share a page.
    case TextBoxLook::PAGE_TYPE: me->setAspectVariableValueInt32(names::pageType(), pageTypeOf(m_behavior)); break;
    case TextBoxLook::MARGIN_NEWLINE: me->setAspectVariableValueBool(names::marginNewline(), m_marginNewline); break;
    case TextBoxLook::MARGIN_MAX_NEWLINES:
        me->setAspectVariableValueUInt32(names::marginMaxNewlines(), m_marginMaxNewlines);
        break;
    case TextBoxLook::ELLIPSIS_TYPE:
        me->setAspectVariableValueInt32(names::ellipsisType(), static_cast<int32_t>(m_ellipsisType));
        break;
    case TextBoxLook::ELLIPSIS_LENGTH: me->setAspectVariableValueUInt32(names::ellipsisLength(), m_ellipsisLength); break;
    case TextBoxLook::PASSWORD_CHARACTER:
        me->setAspectVariableValueString(names::passwordCharacter(), m_passwordDisplayCharacter);
        break;
    case TextBoxLook::LINE_COUNTER: me->setAspectVariableValueBool(names::lineCounter(), m_lineCounter); break;
    // The sense is reversed: the property says that the bar is wanted, the variable that it is
    // hidden, so m_hScroll of 1 writes 0. With auto-hide on, the read-back after a layout may
    // write this variable again.
    case TextBoxLook::H_SCROLL: me->setAspectVariableValueBool(names::hScrollBarHidden(), !m_hScroll); break;
    case TextBoxLook::V_SCROLL: me->setAspectVariableValueBool(names::vScrollBarHidden(), !m_vScroll); break;
    }
}

// The mirroring setters: the look protocol of the controls, then the property's variables.
#define QOR_TEXT_BOX_LOOK_SETTERS(X) \
    X(const ColorRGBA<float>&, TextColor, m_textColor, TEXT_COLOR) \
    X(const FontDescription&, TextFont, m_textFont, TEXT_FONT) \
    X(const ColorRGBA<float>&, CursorColor, m_cursorColor, CURSOR_COLOR) \
    X(const ColorRGBA<float>&, TextSelectionColor, m_textSelectionColor, SELECTION_COLOR) \
    X(const ColorRGBA<float>&, TextSelectionOutOfFocusColor, m_textSelectionOutOfFocusColor, \
      SELECTION_OUT_OF_FOCUS_COLOR) \
    X(TextBoxWidget2DBehaviorEnum, Behavior, m_behavior, PAGE_TYPE) \
    X(TextIndentationEnum, Indentation, m_indentation, INDENTATION) \
    X(VerticalPlacementEnum, VerticalPlacement, m_vPlacement, VERTICAL_PLACEMENT) \
    X(bool_t, MarginNewline, m_marginNewline, MARGIN_NEWLINE) \
    X(uint32_t, MarginMaxNewlines, m_marginMaxNewlines, MARGIN_MAX_NEWLINES) \
    X(EllipsisTypeEnum, EllipsisType, m_ellipsisType, ELLIPSIS_TYPE) \
    X(uint32_t, EllipsisLength, m_ellipsisLength, ELLIPSIS_LENGTH) \
    X(const String&, PasswordDisplayCharacter, m_passwordDisplayCharacter, PASSWORD_CHARACTER) \
    X(bool_t, HScroll, m_hScroll, H_SCROLL) \
    X(bool_t, VScroll, m_vScroll, V_SCROLL) \
    X(bool_t, LineCounter, m_lineCounter, LINE_COUNTER)
// The entry for Indentation, for example, becomes setIndentation, whose callback calls
// writeLook(TextBoxLook::INDENTATION). The callback ignores the box pointer it is given because
// writeLook fetches it itself.
#define QOR_DEFINE_TEXT_BOX_LOOK_SETTER(Parameter, Name, member, look) \
    template <typename T> \
    void TextBoxWidget2D<T>::set##Name(Parameter value) \
    { \
        this->setLookProperty(member, value, [this](ITextBoxWidget2D<T>*) { writeLook(TextBoxLook::look); }); \
    }
// setBehavior comes from this list too and writes the page type alone. Switching to NUMERIC leaves
// the present text unformatted until updateTextFormat next runs.
QOR_TEXT_BOX_LOOK_SETTERS(QOR_DEFINE_TEXT_BOX_LOOK_SETTER)
#undef QOR_DEFINE_TEXT_BOX_LOOK_SETTER
#undef QOR_TEXT_BOX_LOOK_SETTERS

// The setters that only store; a changed range, multiple or metric text shows at the next format.
#define QOR_TEXT_BOX_STORED_SETTERS(X) \
    X(uint32_t, MaxCharacters, m_maxCharacters) \
    X(bool_t, Editable, m_editable) \
    X(double, MinRange, m_minRange) \
    X(double, MaxRange, m_maxRange) \
    X(double, Multiple, m_multiple) \
    X(const String&, MetricText, m_metricText) \
    X(bool_t, HScrollAutoHide, m_hScrollAutoHide) \
    X(bool_t, VScrollAutoHide, m_vScrollAutoHide) \
    X(bool_t, MouseWheel, m_mouseWheel)
#define QOR_DEFINE_TEXT_BOX_STORED_SETTER(Parameter, Name, member) \
    template <typename T> \
    void TextBoxWidget2D<T>::set##Name(Parameter value) \
    { \
        member = value; \
    }
QOR_TEXT_BOX_STORED_SETTERS(QOR_DEFINE_TEXT_BOX_STORED_SETTER)
#undef QOR_DEFINE_TEXT_BOX_STORED_SETTER
#undef QOR_TEXT_BOX_STORED_SETTERS

// The getters: (result, getter, member).
#define QOR_TEXT_BOX_GETTERS(X) \
    X(const ColorRGBA<float>&, getTextColor, m_textColor) \
    X(const FontDescription&, getTextFont, m_textFont) \
    X(const ColorRGBA<float>&, getCursorColor, m_cursorColor) \
    X(const ColorRGBA<float>&, getTextSelectionColor, m_textSelectionColor) \
    X(const ColorRGBA<float>&, getTextSelectionOutOfFocusColor, m_textSelectionOutOfFocusColor) \
    X(BorderTypeEnum, getBorder, m_border) \
    X(TextBoxWidget2DBehaviorEnum, getBehavior, m_behavior) \
    X(TextIndentationEnum, getIndentation, m_indentation) \
    X(VerticalPlacementEnum, getVerticalPlacement, m_vPlacement) \
    X(bool_t, hasMarginNewline, m_marginNewline) \
    X(uint32_t, getMarginMaxNewlines, m_marginMaxNewlines) \
    X(EllipsisTypeEnum, getEllipsisType, m_ellipsisType) \
    X(uint32_t, getEllipsisLength, m_ellipsisLength) \
    X(const String&, getPasswordDisplayCharacter, m_passwordDisplayCharacter) \
    X(uint32_t, getMaxCharacters, m_maxCharacters) \
    X(bool_t, isEditable, m_editable) \
    X(double, getMinRange, m_minRange) \
    X(double, getMaxRange, m_maxRange) \
    X(double, getMultiple, m_multiple) \
    X(const String&, getMetricText, m_metricText) \
    X(bool_t, hasHScroll, m_hScroll) \
    X(bool_t, hasHScrollAutoHide, m_hScrollAutoHide) \
    X(bool_t, hasVScroll, m_vScroll) \
    X(bool_t, hasVScrollAutoHide, m_vScrollAutoHide) \
    X(bool_t, hasLineCounter, m_lineCounter) \
    X(bool_t, hasMouseWheel, m_mouseWheel) \
    X(uint32_t, getHScrollPosition, m_scrollPosition.x) \
    X(uint32_t, getVScrollPosition, m_scrollPosition.y) \
    X(const T&, getCursorXPositionInScreenCoords, m_cursorXPositionInScreenCoords) \
    X(const T&, getCursorYPositionInScreenCoords, m_cursorYPositionInScreenCoords) \
    X(const T&, getCursorXPositionInRelativeCoords, m_cursorXPositionInRelativeCoords) \
    X(const T&, getCursorYPositionInRelativeCoords, m_cursorYPositionInRelativeCoords) \
    X(const T&, getCursorTempXPositionInScreenCoords, m_cursorTempXPositionInScreenCoords) \
    X(const T&, getCursorTempXPositionInRelativeCoords, m_cursorTempXPositionInRelativeCoords) \
    X(uint32_t, getCursorYPositionInLines, m_cursorYPositionInLines) \
    X(uint32_t, getCursorPositionInBytes, m_positions.cursor) \
    X(const Rect<T>&, getSolvedRect, m_solvedRect) \
    X(const Matrix3x3<T>&, getSolvedTransform, m_solvedTransform) \
    X(uint32_t, getMaxTextWidth, m_maxTextWidth) \
    X(uint32_t, getScreenLines, m_screenLines) \
    X(uint32_t, getTotalLines, m_totalLines) \
    X(uint32_t, getSelectionStartPositionInBytes, m_positions.selectionStart) \
    X(uint32_t, getSelectionEndPositionInBytes, m_positions.selectionEnd) \
    X(TextBoxWidget2DReserved<T>*, getTextBoxWidget2DReserved, this->getControlReserved())
#define QOR_DEFINE_TEXT_BOX_GETTER(Result, get, member) \
    template <typename T> \
    Result TextBoxWidget2D<T>::get() const \
    { \
        return member; \
    }
QOR_TEXT_BOX_GETTERS(QOR_DEFINE_TEXT_BOX_GETTER)
#undef QOR_DEFINE_TEXT_BOX_GETTER
#undef QOR_TEXT_BOX_GETTERS

#define QOR_TEXT_BOX_MUTABLE_GETTERS(X) \
    X(ColorRGBA<float>, TextColor, m_textColor) \
    X(FontDescription, TextFont, m_textFont) \
    X(ColorRGBA<float>, CursorColor, m_cursorColor) \
    X(ColorRGBA<float>, TextSelectionColor, m_textSelectionColor) \
    X(ColorRGBA<float>, TextSelectionOutOfFocusColor, m_textSelectionOutOfFocusColor)
#define QOR_DEFINE_TEXT_BOX_MUTABLE_GETTER(Type, Name, member) \
    template <typename T> \
    Type& TextBoxWidget2D<T>::getMutable##Name() \
    { \
        return member; \
    }
QOR_TEXT_BOX_MUTABLE_GETTERS(QOR_DEFINE_TEXT_BOX_MUTABLE_GETTER)
#undef QOR_DEFINE_TEXT_BOX_MUTABLE_GETTER
#undef QOR_TEXT_BOX_MUTABLE_GETTERS

QOR_DEFINE_CONTROL_BACKGROUND_OPERATIONS(TextBoxWidget2D, ITextBoxWidget2D, m_background)

template <typename T>
String* TextBoxWidget2D<T>::getTextByRef() const
{
    // Hands out the live String, whether owned or referenced, or null when there is none. Changing
    // it from outside runs no format and moves no cursor; the next editing call clamps the offsets
    // through editableText.
    return m_text.peek();
}

// Stored without an equality or lock test; the feature is selected even while the variables are
// locked.
template <typename T>
void TextBoxWidget2D<T>::setBorder(BorderTypeEnum border)
{
    m_border = border;
    selectBorderFeature(this->self(), border);
}

// ---- scrolling

// The sums are formed in 64 bits: a position near 2^32 must not wrap past the test.
template <typename T>
void TextBoxWidget2D<T>::setHScrollPosition(uint32_t position, bool_t writeScrollBarValue)
{
    const uint64_t width = wholePixels(m_solvedRect.width);
    const uint64_t maxWidth = m_maxTextWidth;
    // The largest position is the text width less the visible width. For a text of 500 and an area
    // of 200, position 400 sums to 600 and is cut to 300, while 300 sums to exactly 500 and stays.
    // A text that fits gives 0.
    if (maxWidth < uint64_t(position) + width) position = width < maxWidth ? uint32_t(maxWidth - width) : 0;
    m_scrollPosition.x = position;
    ITextBoxWidget2D<T>* me = this->self();
    if (me->areAspectVariablesLocked()) return;
    // With writeScrollBarValue at 0 the bar's value is left alone and just the skip variable moves
    // the text. The field above has been stored either way, even for a locked box.
    if (writeScrollBarValue) me->setAspectVariableValueFloat(names::hScrollBarValue(), float(position));
    me->setAspectVariableValueUInt32(names::skipX(), position);
}

// The vertical twin of setHScrollPosition, counted in lines instead of pixels. With 40 lines and
// 10 on screen, position 35 sums to 45 and is cut to 30.
template <typename T>
void TextBoxWidget2D<T>::setVScrollPosition(uint32_t position, bool_t writeScrollBarValue)
{
    const uint64_t screen = m_screenLines;
    const uint64_t total = m_totalLines;
    // The visible count is capped at the total, so when all lines fit the test reduces to position
    // > 0 and any such position becomes 0.
    if (total < uint64_t(position) + (screen < total ? screen : total))
        position = screen < total ? uint32_t(total - screen) : 0;
    m_scrollPosition.y = position;
    ITextBoxWidget2D<T>* me = this->self();
    if (me->areAspectVariablesLocked()) return;
    if (writeScrollBarValue) me->setAspectVariableValueFloat(names::vScrollBarValue(), float(position));
    me->setAspectVariableValueUInt32(names::skipY(), position);
}

// ---- the selection

template <typename T>
void TextBoxWidget2D<T>::setSelectionStartPositionInBytes(uint32_t position)
{
    // Nothing is published here: the variables hold an ordered pair, and
    // setSelectionEndPositionInBytes writes both. Call this one first when setting a new
    // selection.
    m_positions.selectionStart = position;
    // Coordinates are known for the cursor alone, so they can be saved just when the selection
    // starts there. The cursor must therefore have been moved, and its coordinates gathered,
    // before the start is set; otherwise the earlier saved values remain.
    if (position != m_positions.cursor) return;
    // The Temp X is the cursor's actual place on its line. The other X may still hold a remembered
    // column from gatherCursorPosition, which would be wrong for the selection's start.
    m_selectionStartXInScreenCoords = m_cursorTempXPositionInScreenCoords;
    m_selectionStartYInScreenCoords = m_cursorYPositionInScreenCoords;
    m_selectionStartXInRelativeCoords = m_cursorTempXPositionInRelativeCoords;
    m_selectionStartYInRelativeCoords = m_cursorYPositionInRelativeCoords;
    m_selectionStartYInLines = m_cursorYPositionInLines;
}

// Completes a selection: the end is stored and, unless the variables are locked, both ends are
// written.
template <typename T>
void TextBoxWidget2D<T>::setSelectionEndPositionInBytes(uint32_t position)
{
    m_positions.selectionEnd = position;
    if (!this->self()->areAspectVariablesLocked()) writeSelectionVariables();
}

// Publishes the ends in ascending order while m_positions keeps the direction. A selection dragged
// back from 9 to 4 has start 9 and end 4 but is written as 4 and 9. Callers test the lock.
template <typename T>
void TextBoxWidget2D<T>::writeSelectionVariables()
{
    ITextBoxWidget2D<T>* me = this->self();
    me->setAspectVariableValueUInt32(names::selectionStart(), m_positions.selectionLow());
    me->setAspectVariableValueUInt32(names::selectionEnd(), m_positions.selectionHigh());
}

// ---- editing

template <typename T>
String* TextBoxWidget2D<T>::editableText()
{
    // The gate of the editing methods: null means that there is nothing to edit and the caller
    // stops. Clamping comes first because a String held by reference or handed out by getTextByRef
    // may have been shortened since the offsets were set.
    String* text = m_text.peek();
    if (text != nullptr) textEditing::clampPositions(*text, m_positions);
    return text;
}

// The form without a lock test, for callers that have made it; other editing steps go through
// restartBlink.
template <typename T>
void TextBoxWidget2D<T>::writeCursorAndBlink()
{
    this->self()->setAspectVariableValueUInt32(names::cursorPosition(), m_positions.cursor);
    showCursor();
}

// Starts a blink period with the cursor visible. Variable, field and time change together, so that
// a blink timed through the companion counts from this moment instead of hiding the cursor right
// after a keystroke.
template <typename T>
void TextBoxWidget2D<T>::showCursor()
{
    this->self()->setAspectVariableValueBool(names::cursorDraw(), 1);
    m_drawCursor = 1;
    m_cursorTime = qor_gui_getCurrentTime();
}

// On a locked box this does nothing. The moved cursor stays in m_positions until
// updateTextBoxAspect writes it.
template <typename T>
void TextBoxWidget2D<T>::restartBlink()
{
    if (!this->self()->areAspectVariablesLocked()) writeCursorAndBlink();
}

// Returns 0 when there is no text or deleteSelection reports no deletion, and then publishes
// nothing. After a deletion it writes the selection variables but not the cursor, which callers
// publish through restartBlink.
template <typename T>
bool_t TextBoxWidget2D<T>::deleteSelectionFromText()
{
    String* text = editableText();
    if (text == nullptr) return 0;
    bool fromLowEnd = false;
    if (!textEditing::deleteSelection(*text, m_positions, fromLowEnd)) return 0;
    // The cursor stood at the high end: it takes the coordinates saved at the low end.
    if (fromLowEnd) {
        // The layout has not yet seen the shortened text, so the saved coordinates stand in for
        // the cursor's until the next gather. They replace the remembered X as well, so later
        // vertical movement starts from the new place.
        m_cursorXPositionInScreenCoords = m_selectionStartXInScreenCoords;
        m_cursorYPositionInScreenCoords = m_selectionStartYInScreenCoords;
        m_cursorXPositionInRelativeCoords = m_selectionStartXInRelativeCoords;
        m_cursorYPositionInRelativeCoords = m_selectionStartYInRelativeCoords;
        m_cursorYPositionInLines = m_selectionStartYInLines;
    }
    // A numeric text is reformatted at once, which can change its length and move the cursor. The
    // selection variables are written afterwards so that they carry the final offsets.
    updateTextFormat();
    if (!this->self()->areAspectVariablesLocked()) writeSelectionVariables();
    return 1;
}

// A typed character: the selection replaced, the bytes that insert writes put at the cursor.
template <typename T>
template <class Insert>
void TextBoxWidget2D<T>::typeCharacter(Insert&& insert)
{
    String* text = editableText();
    if (text == nullptr) return;
    // The pointer fetched above remains valid: both the deletion and the reformatting change the
    // String in place instead of replacing it.
    deleteSelectionFromText();
    // The text is not formatted after a typed character. With a range of 10 to 100, the first
    // digit of 50 would otherwise be raised to 10 before the second could be typed.
    if (textEditing::insertAtCursor(*text, m_positions, insert)) restartBlink();
}

template <typename T>
void TextBoxWidget2D<T>::insertAsciiCharacter(uint8_t character)
{
    // The callback receives the String and the byte offset at which to write. typeCharacter takes
    // care of the selection, the cursor and the blink.
    typeCharacter([character](String& s, size_t at) { s.insertAsciiCharacter(static_cast<char>(character), at); });
}

template <typename T>
void TextBoxWidget2D<T>::insertUnicode16Character(uint16_t codeUnit)
{
    typeCharacter([codeUnit](String& s, size_t at) { s.insertUnicode16Character(static_cast<char16>(codeUnit), at); });
}

template <typename T>
void TextBoxWidget2D<T>::insertString(const String& inserted)
{
    String* text = editableText();
    if (text == nullptr) return;
    deleteSelectionFromText();
    // The result is not needed: the selection may have been deleted even if nothing was inserted,
    // so the format and the cursor are updated in either case.
    textEditing::insertAtCursor(*text, m_positions, [&inserted](String& s, size_t at) { s.insertString(inserted, at); });
    // Unlike a typed character, an inserted string is formatted right away: putting 250 into an
    // empty numeric box with the default range gives 100. This precedes restartBlink because
    // formatting can move the cursor which that call publishes.
    updateTextFormat();
    restartBlink();
}

template <typename T>
void TextBoxWidget2D<T>::deleteCharacter(bool_t forward)
{
    String* text = editableText();
    if (text == nullptr) return;
    // A selection takes precedence: either direction then removes the selection and no
    // neighbouring character.
    if (deleteSelectionFromText()) {
        restartBlink();
        return;
    }
    if (forward) {
        // The cursor stays: only its blink restarts.
        textEditing::deleteForward(*text, m_positions);
        if (!this->self()->areAspectVariablesLocked()) showCursor();
        return;
    }
    // When deleteBackward reports no change, neither the cursor variable nor the blink time is
    // touched. Neither direction formats the text when it removes a single character.
    if (textEditing::deleteBackward(*text, m_positions)) restartBlink();
}

template <typename T>
void TextBoxWidget2D<T>::cursorPositionNextCharacter()
{
    String* text = editableText();
    // Published just when moveNext reports a move, so a call that cannot move the cursor leaves
    // the variable and the blink as they are.
    if (text != nullptr && textEditing::moveNext(*text, m_positions)) restartBlink();
}

template <typename T>
void TextBoxWidget2D<T>::cursorPositionPrevCharacter()
{
    String* text = editableText();
    if (text != nullptr && textEditing::movePrevious(*text, m_positions)) restartBlink();
}

template <typename T>
void TextBoxWidget2D<T>::shiftTab(bool_t unindent)
{
    String* text = editableText();
    if (text == nullptr) return;
    // Noted before the call because shiftTab is given m_positions to change; the selection
    // variables are written below just when there was a selection to begin with.
    const bool selection = m_positions.hasSelection();
    textEditing::shiftTab(*text, m_positions, unindent != 0);
    ITextBoxWidget2D<T>* me = this->self();
    // The text and the offsets have already changed at this point; the lock holds back the
    // variables alone.
    if (me->areAspectVariablesLocked()) return;
    me->setAspectVariableValueUInt32(names::cursorPosition(), m_positions.cursor);
    if (selection) {
        me->setAspectVariableValueUInt32(names::selectionStart(), m_positions.selectionStart);
        me->setAspectVariableValueUInt32(names::selectionEnd(), m_positions.selectionEnd);
    }
    showCursor();
}

template <typename T>
uint32_t TextBoxWidget2D<T>::getCursorXPositionInCharacters() const
{
    // Being const, this cannot clamp m_positions through editableText. It instead works out a
    // valid character start for this call and leaves the stored offset alone.
    const String* text = m_text.peek();
    if (text == nullptr) return 0;
    return textEditing::columnOf(*text, uint32_t(textEditing::characterStartAtOrBefore(*text, m_positions.cursor)));
}

// ---- the layout's answers

template <typename T>
void TextBoxWidget2D<T>::updateCursorPosition()
{
    // Both answers are read before either is judged, so that one does not stay behind when the
    // other is missing. The cursor moves if both arrived, the feedback flag is set and the offset
    // is not NO_CHARACTER.
    uint32_t character = 0;
    bool_t answered = 0;
    const bool_t hasCharacter = this->readFeedback(names::pointerOnChar(), character, 1);
    const bool_t hasAnswer = this->readFeedback(names::pointerFeedback(), answered, 1);
    if (hasCharacter && hasAnswer && answered && character != NO_CHARACTER) {
        m_positions.cursor = character;
        // Called for its clamping, not its result: the offset came from a layout of a text that
        // may have changed since.
        editableText();
    }
    // The blink restarts even when the pointer hit nothing and the cursor stayed.
    restartBlink();
}

template <typename T>
void TextBoxWidget2D<T>::gatherCursorPosition(bool_t keepRememberedX)
{
    bool_t valid = 0;
    // Without a valid answer the previous coordinates stay in force, as a whole.
    if (!this->readFeedback(names::cursorFeedback(), valid, 1) || !valid) return;
    float xScreen = 0, yScreen = 0, xRelative = 0, yRelative = 0;
    uint32_t line = 0;
    // Every one is read (and so taken) before any is used.
    const bool_t all = this->readFeedback(names::cursorXScreen(), xScreen, 1) &
                       this->readFeedback(names::cursorYScreen(), yScreen, 1) &
                       this->readFeedback(names::cursorXRelative(), xRelative, 1) &
                       this->readFeedback(names::cursorYRelative(), yRelative, 1) &
                       this->readFeedback(names::cursorLine(), line, 1);
    // If one value is missing none is used, so the coordinates do not mix two layouts.
    if (!all) return;
    // The layout measures from the visible edge, so the scroll offset is added to get the place
    // within the whole text: scrolled by 120 and 30 into the view gives 150.
    const T x = T(m_scrollPosition.x) + T(xRelative);
    // The plain X is the remembered column, the Temp X the actual one. Going from x 200 to a short
    // line that ends at 50 with keepRememberedX set leaves 200 remembered and stores 50 as Temp,
    // so a later move to a long line can still aim for 200.
    if (!keepRememberedX) {
        m_cursorXPositionInScreenCoords = T(xScreen);
        m_cursorXPositionInRelativeCoords = x;
    }
    m_cursorTempXPositionInScreenCoords = T(xScreen);
    m_cursorTempXPositionInRelativeCoords = x;
    m_cursorYPositionInScreenCoords = T(yScreen);
    m_cursorYPositionInRelativeCoords = T(yRelative);
    m_cursorYPositionInLines = line;
}

// ---- the text and its format

template <typename T>
void TextBoxWidget2D<T>::setText(const String& value)
{
    // The old cursor kept where the new text allows, on a character start.
    const uint32_t cursor =
        value.getLength() == 0 ? 0 : uint32_t(textEditing::characterStartAtOrBefore(value, m_positions.cursor));
    // The copy is made before adopt is called, and the cursor was worked out before that, so value
    // may be the box's own String as returned by getTextByRef.
    m_text.adopt(new String(value));
    m_textByReference = 0;
    // All three offsets are the same, which drops the old selection; its ends belonged to the
    // replaced text.
    m_positions = TextEditPositions{cursor, cursor, cursor};
    resetLayoutState();
    // Runs before the text is published and after the offsets are set, because a numeric format
    // may shorten the text and must then correct the cursor.
    updateTextFormat();
    ITextBoxWidget2D<T>* me = this->self();
    if (me->areAspectVariablesLocked()) return;
    // Replacing the text hides the cursor and clears its time. An editing step or a full aspect
    // update shows it again through showCursor.
    me->setAspectVariableValueBool(names::cursorDraw(), 0);
    m_drawCursor = 0;
    m_cursorTime = NANOSECONDS_NONE;
    writeLook(TextBoxLook::TEXT_STRING);
}

template <typename T>
void TextBoxWidget2D<T>::setTextByRef(String* text)
{
    // The given String itself is used, not a copy. What is typed here, and the numeric format run
    // a few steps below, write into the giver's String.
    m_text.set(text);
    m_textByReference = 1;
    // The cursor goes to the start, whereas setText tries to keep the old offset.
    m_positions = TextEditPositions{0, 0, 0};
    resetLayoutState();
    updateTextFormat();
    ITextBoxWidget2D<T>* me = this->self();
    if (me->areAspectVariablesLocked()) return;
    me->setAspectVariableValueBool(names::cursorDraw(), 0);
    m_drawCursor = 0;
    m_cursorTime = NANOSECONDS_NONE;
    writeLook(TextBoxLook::TEXT_STRING);
}

template <typename T>
void TextBoxWidget2D<T>::updateTextFormat()
{
    // Formatting applies to a non-empty text in a NUMERIC box; other texts are left exactly as
    // typed. An empty entry is not turned into a number.
    String* text = m_text.peek();
    if (text == nullptr || text->getLength() == 0 || m_behavior != TextBoxWidget2DBehaviorEnum::NUMERIC) return;
    // These two words are accepted in place of a number and stay as they are; without this test
    // they would go through the conversion and come out as a number within the range.
    if (*text == keys::none() || *text == keys::max()) return;
    // Rounding comes before the range test, so the range has the last word even where its bound is
    // no multiple: with a multiple of 30 and a maximum of 100, 130 rounds to 120 and ends as 100.
    double value = roundToMultiple(qor_convertStringToDouble(text->m_data), m_multiple);
    // The negated comparisons also catch NaN, which fails both kinds of test: it becomes the
    // maximum here. The minimum is tested last and wins if the range is inverted: with 10 to 5, a
    // value of 7 becomes 5 and then 10.
    if (!(value <= m_maxRange)) value = m_maxRange;
    if (!(value >= m_minRange)) value = m_minRange;
    String formatted;
    qor_convertDoubleToString(value, formatted);
    // The text is rebuilt from the number each time, so the metric text is appended once however
    // often the format runs.
    if (m_metricText.getLength() != 0) {
        formatted += " ";
        formatted += m_metricText;
    }
    *text = formatted;
    // The rebuilt text may be shorter than the old one. The cursor falls back to a character start
    // within it, and the selection collapses because its offsets no longer describe the same text.
    const uint32_t cursor = uint32_t(textEditing::characterStartAtOrBefore(*text, m_positions.cursor));
    m_positions = TextEditPositions{cursor, cursor, cursor};
}

// ---- the whole aspect

template <typename T>
void TextBoxWidget2D<T>::updateTextBoxAspect()
{
    ITextBoxWidget2D<T>* me = this->self();
    // Chosen ahead of the lock test, as in setBorder: the feature is selected for a locked box
    // too.
    selectBorderFeature(me, m_border);
    if (me->areAspectVariablesLocked()) return;
    writeLook(TextBoxLook::TEXT_COLOR);
    writeLook(TextBoxLook::TEXT_FONT);
    writeLook(TextBoxLook::TEXT_STRING);
    m_background.writeAll(me);
    for (TextBoxLook look :
         {TextBoxLook::CURSOR_COLOR, TextBoxLook::SELECTION_COLOR, TextBoxLook::SELECTION_OUT_OF_FOCUS_COLOR,
          TextBoxLook::INDENTATION, TextBoxLook::VERTICAL_PLACEMENT, TextBoxLook::PAGE_TYPE,
          TextBoxLook::MARGIN_NEWLINE, TextBoxLook::MARGIN_MAX_NEWLINES, TextBoxLook::ELLIPSIS_TYPE,
          TextBoxLook::ELLIPSIS_LENGTH, TextBoxLook::PASSWORD_CHARACTER, TextBoxLook::LINE_COUNTER,
          TextBoxLook::H_SCROLL, TextBoxLook::V_SCROLL})
        writeLook(look);
    // The lock has been tested above, so the direct form is used. A full update thereby also shows
    // the cursor and restarts its blink.
    writeCursorAndBlink();
    writeSelectionVariables();
    // The read-backs come last because they refine what was just written: H_SCROLL and V_SCROLL
    // set the bars' hidden state from the property, and auto-hide then overrides it according to
    // the measured sizes.
    readBackHorizontal();
    readBackVertical();
}

// The scroll bar of an axis after the layout: shown (when it hides itself) and enabled while the
// content exceeds the area, its maximum the excess, the position kept within it.
template <typename T>
void TextBoxWidget2D<T>::readBackHorizontal()
{
    ITextBoxWidget2D<T>* me = this->self();
    Rect<float> rect;
    Matrix3x3<float> transform;
    uint32_t maxTextWidth = 0;
    // The single & evaluates all three reads, where && would stop at the first failure. If one is
    // missing the method returns with the stored sizes and the scroll bar unchanged.
    const bool_t all = this->readFeedback(names::solvedRect(), rect, 0) &
                       this->readFeedback(names::solvedTransform(), transform, 0) &
                       this->readFeedback(names::maxTextWidth(), maxTextWidth, 0);
    if (!all) return;
    // The layout answers in float for either T; rectangle and transform are converted to the box's
    // own type.
    m_solvedRect = Rect<T>(T(rect.x), T(rect.y), T(rect.width), T(rect.height));
    for (unsigned int i = 0; i < 9; ++i) m_solvedTransform.v[i] = T(transform.v[i]);
    m_maxTextWidth = maxTextWidth;
    // Cut to whole pixels just as in setHScrollPosition, so both methods arrive at the same
    // largest position.
    const uint64_t width = wholePixels(m_solvedRect.width);
    if (m_maxTextWidth > width) {
        // A box without a bar skips the hidden and enabled variables, but its maximum and position
        // are still kept up to date below.
        if (m_hScroll) {
            if (m_hScrollAutoHide) me->setAspectVariableValueBool(names::hScrollBarHidden(), 0);
            me->setAspectVariableValueBool(names::hScrollBarEnabled(), 1);
        }
        // Fits in 32 bits, since the branch guarantees a positive difference no larger than the
        // text width. A text of 500 in an area of 200.7 gives 500 - 200 = 300.
        const uint32_t excess = uint32_t(m_maxTextWidth - width);
        me->setAspectVariableValueFloat(names::hScrollBarMax(), float(excess));
        // True when the text has become narrower or the area wider than the scroll position
        // allows: with 500 and 200, a position of 350 is pulled back to 300. A position still in
        // range is not written again.
        if (m_maxTextWidth < width + m_scrollPosition.x) {
            m_scrollPosition.x = excess;
            me->setAspectVariableValueFloat(names::hScrollBarValue(), float(excess));
            me->setAspectVariableValueUInt32(names::skipX(), excess);
        }
        return;
    }
    if (m_hScroll) {
        if (m_hScrollAutoHide) me->setAspectVariableValueBool(names::hScrollBarHidden(), 1);
        me->setAspectVariableValueBool(names::hScrollBarEnabled(), 0);
    }
    // A text that fits cannot be scrolled, so any earlier offset is dropped and both variables
    // return to 0; otherwise the start of the text could stay out of view.
    m_scrollPosition.x = 0;
    me->setAspectVariableValueFloat(names::hScrollBarValue(), 0);
    me->setAspectVariableValueUInt32(names::skipX(), 0);
}

// Same course as readBackHorizontal, with line counts in place of pixel widths and no rectangle to
// convert.
template <typename T>
void TextBoxWidget2D<T>::readBackVertical()
{
    ITextBoxWidget2D<T>* me = this->self();
    uint32_t screenLines = 0;
    uint32_t totalLines = 0;
    const bool_t both = this->readFeedback(names::screenLines(), screenLines, 0) &
                        this->readFeedback(names::totalLines(), totalLines, 0);
    if (!both) return;
    m_screenLines = screenLines;
    m_totalLines = totalLines;
    if (m_screenLines < m_totalLines) {
        if (m_vScroll) {
            if (m_vScrollAutoHide) me->setAspectVariableValueBool(names::vScrollBarHidden(), 0);
            me->setAspectVariableValueBool(names::vScrollBarEnabled(), 1);
        }
        const uint32_t excess = m_totalLines - m_screenLines;
        me->setAspectVariableValueFloat(names::vScrollBarMax(), float(excess));
        // Summed in 64 bits so that a large position cannot wrap. With 12 lines, 5 on screen and a
        // position of 9, the sum 14 exceeds 12 and the position becomes 7.
        if (uint64_t(m_totalLines) < uint64_t(m_scrollPosition.y) + m_screenLines) {
            m_scrollPosition.y = excess;
            me->setAspectVariableValueFloat(names::vScrollBarValue(), float(excess));
            me->setAspectVariableValueUInt32(names::skipY(), excess);
        }
        return;
    }
    if (m_vScroll) {
        if (m_vScrollAutoHide) me->setAspectVariableValueBool(names::vScrollBarHidden(), 1);
        me->setAspectVariableValueBool(names::vScrollBarEnabled(), 0);
    }
    m_scrollPosition.y = 0;
    me->setAspectVariableValueFloat(names::vScrollBarValue(), 0);
    me->setAspectVariableValueUInt32(names::skipY(), 0);
}

// ---- property paths

namespace {

// Gives access to the String inside m_text, so writing through the reference changes the live text
// without the steps of setText. A path that continues past "text", or a box without text, gives
// null.
template <typename T>
VariableReferenceAbstract* resolveText(TextBoxWidget2D<T>& box, const String& rest, unsigned int)
{
    String* text = box.m_text.peek();
    if (!field_lookup::isEmptyRest(rest) || text == nullptr) return nullptr;
    return new VariableReference<String>(text);
}

// The paths whose values the box takes itself: (name, value type, setter call on the top-level box).
enum class TextBoxPathSetter : unsigned int { BORDER, MIN_RANGE, MAX_RANGE, MULTIPLE, METRIC_TEXT, COUNT };

} // namespace

template <typename T>
VariableReferenceAbstract* TextBoxWidget2D<T>::getVariableReferenceByPath(const String& path)
{
    // "text" needs a function because the String may be absent and has to be looked up on each
    // call, while "editable" maps straight to its member. Other paths are left to the lookup at
    // the Widget2D level.
    static const field_lookup::FieldCase<TextBoxWidget2D<T> > cases[] = {
        {"text", &resolveText<T>},
        field_lookup::exact<&TextBoxWidget2D<T>::m_editable>("editable"),
    };
    return field_lookup::lookup<Widget2D<T> >(*this, path, cases);
}

template <typename T>
bool_t TextBoxWidget2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    static const ConstantNameMap<unsigned char>::Entry entries[] = {
        {"border", static_cast<unsigned char>(TextBoxPathSetter::BORDER)},
        {"minRange", static_cast<unsigned char>(TextBoxPathSetter::MIN_RANGE)},
        {"maxRange", static_cast<unsigned char>(TextBoxPathSetter::MAX_RANGE)},
        {"multiple", static_cast<unsigned char>(TextBoxPathSetter::MULTIPLE)},
        {"metricText", static_cast<unsigned char>(TextBoxPathSetter::METRIC_TEXT)},
    };
    // Kept for the life of the process, like the map in storedAspectVariables. COUNT is not an
    // entry, which leaves it free to mean that the path is not one of these.
    static const ConstantNameMap<unsigned char>& setters = *new ConstantNameMap<unsigned char>(entries);
    const unsigned char which = pathRootCase(path, setters, static_cast<unsigned char>(TextBoxPathSetter::COUNT));
    // A null value or another path skips the switch and goes to the base widget.
    if (value != nullptr && which != static_cast<unsigned char>(TextBoxPathSetter::COUNT)) {
        ITextBoxWidget2D<T>* me = this->self();
        switch (static_cast<TextBoxPathSetter>(which)) {
        case TextBoxPathSetter::BORDER:
            // A value of another type yields null, and the break hands the path on to the base
            // instead of forcing a conversion. The border is expected as its integer value.
            if (auto* typed = typedVariableValue<int32_t>(value, VARIABLE_TYPE_INT32)) {
                me->setBorder(static_cast<BorderTypeEnum>(typed->getValue()));
                return 1;
            }
            break;
        case TextBoxPathSetter::MIN_RANGE:
        case TextBoxPathSetter::MAX_RANGE:
        case TextBoxPathSetter::MULTIPLE:
            if (auto* typed = typedVariableValue<double>(value, VARIABLE_TYPE_DOUBLE)) {
                // The three numeric properties share one type test and are told apart afterwards.
                const TextBoxPathSetter setter = static_cast<TextBoxPathSetter>(which);
                if (setter == TextBoxPathSetter::MIN_RANGE)
                    me->setMinRange(typed->getValue());
                else if (setter == TextBoxPathSetter::MAX_RANGE)
                    me->setMaxRange(typed->getValue());
                else
                    me->setMultiple(typed->getValue());
                return 1;
            }
            break;
        case TextBoxPathSetter::METRIC_TEXT:
            if (auto* typed = typedVariableValue<String>(value, VARIABLE_TYPE_STRING)) {
                me->setMetricText(typed->getValue());
                return 1;
            }
            break;
        case TextBoxPathSetter::COUNT: break;
        }
    }
    // Reached by paths that the box does not take itself and by values whose type did not match;
    // the base widget's answer is returned.
    return Widget2D<T>::setVariableValueByPath(path, value);
}

// The member templates are defined in a source file, so other sources can link just against the
// types instantiated here: float and double. Another T needs its own pair of lines.
template class TextBoxCompanion<float>;
template class TextBoxCompanion<double>;
template class TextBoxWidget2D<float>;
template class TextBoxWidget2D<double>;

} // namespace qor
