// qor::TextBoxWidget2D<T>: the text entry control. It holds a UTF-8 text (its own copy or another
// owner's string shared by reference), the cursor and the selection as byte offsets into it, the
// formatting properties and the scroll positions, and mirrors them into the aspect variables of its
// instance element, where the skin's text element lays out and draws the text. The layout's answers
// (where the cursor is, which character lies under a point, how wide and tall the text is) come
// back through "Temp." feedback variables, so the engine drives editing in two steps: an edit at
// once, the read-back after the next 2D layer. Registered as "TextBoxWidget2D{float}" and
// "TextBoxWidget2D{double}"; the number box derives from it.
#ifndef QOR_GUI_TEXT_BOX_H
#define QOR_GUI_TEXT_BOX_H

#include "qor_controlLooks.h"
#include "qor_controlWidget.h"
#include "qor_countedReference.h"
#include "qor_textBoxEditing.h"

namespace qor {

template <typename T>
class TextBoxWidget2D;

// The companion: the engine reads and drives the cursor's blink phase through it.
template <typename T>
class TextBoxCompanion : public ControlCompanion<TextBoxWidget2D<T>, ITextBoxWidget2D<T>, TextBoxWidget2DReserved<T> > {
public:
    explicit TextBoxCompanion(TextBoxWidget2D<T>* box)
        : ControlCompanion<TextBoxWidget2D<T>, ITextBoxWidget2D<T>, TextBoxWidget2DReserved<T> >(box)
    {
    }
    QOR_TEXT_BOX_WIDGET2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

// The aspect variables that a look property writes (see writeLook).
enum class TextBoxLook {
    TEXT_COLOR,
    TEXT_FONT,
    TEXT_STRING,
    CURSOR_COLOR,
    SELECTION_COLOR,
    SELECTION_OUT_OF_FOCUS_COLOR,
    INDENTATION,
    VERTICAL_PLACEMENT,
    PAGE_TYPE,
    MARGIN_NEWLINE,
    MARGIN_MAX_NEWLINES,
    ELLIPSIS_TYPE,
    ELLIPSIS_LENGTH,
    PASSWORD_CHARACTER,
    LINE_COUNTER,
    H_SCROLL,
    V_SCROLL,
};

template <typename T>
class TextBoxWidget2D : public ControlWidget2D<TextBoxWidget2D<T>, T, ITextBoxWidget2D<T>, TextBoxWidget2DReserved<T>,
                                               Widget2D<T>, TextBoxCompanion<T> > {
public:
    typedef ControlWidget2D<TextBoxWidget2D<T>, T, ITextBoxWidget2D<T>, TextBoxWidget2DReserved<T>, Widget2D<T>,
                            TextBoxCompanion<T> >
        TextBoxLevel;

    TextBoxWidget2D();
    ~TextBoxWidget2D() override;

    QOR_ITEXT_BOX_WIDGET2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;

    // ---- the levels of the control skeleton

    void init_This();
    void release_This();
    void copy_This(const TextBoxWidget2D<T>& source);
    template <class Visit>
    bool_t visitKeys(Visit& visit);
    // The keys, then the text formatted as the behaviour wants it.
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    void updateControlAspect() { updateTextBoxAspect(); }
    static bool_t isControlAspectVariable(const String& name);
    void collectControlResourceGUIDs(HashMultiSet<String, guid_t>& references) const;
    void replaceControlResourceGUIDs(HashMap<guid_t, guid_t>& oldToNew);

    // ---- the aspect and the text

    // Publishes the whole state, then reads the layout's results back.
    void updateTextBoxAspect();
    // A NUMERIC text rounded to the multiple, limited to the range and followed by the metric text.
    void updateTextFormat();
    // Deletes the selected bytes; 1 when there was a selection.
    bool_t deleteSelectionFromText();
    // The aspect variables of one look property, from the fields.
    void writeLook(TextBoxLook look);
    // The cursor's position and a shown cursor, restarting its blink.
    void restartBlink();

    // The blink state, through the companion.
    int64_t m_cursorTime;
    bool_t m_drawCursor;

    ColorRGBA<float> m_textColor;
    FontDescription m_textFont;
    ControlBackground m_background;
    ColorRGBA<float> m_cursorColor;
    ColorRGBA<float> m_textSelectionColor;
    ColorRGBA<float> m_textSelectionOutOfFocusColor;
    BorderTypeEnum m_border;
    TextBoxWidget2DBehaviorEnum m_behavior;
    CountedReference<String> m_text;
    bool_t m_textByReference;
    TextIndentationEnum m_indentation;
    VerticalPlacementEnum m_vPlacement;
    bool_t m_marginNewline;
    uint32_t m_marginMaxNewlines;
    EllipsisTypeEnum m_ellipsisType;
    uint32_t m_ellipsisLength;
    String m_passwordDisplayCharacter;
    uint32_t m_maxCharacters;
    bool_t m_editable;
    double m_minRange;
    double m_maxRange;
    double m_multiple;
    String m_metricText;
    bool_t m_hScroll;
    bool_t m_hScrollAutoHide;
    bool_t m_vScroll;
    bool_t m_vScrollAutoHide;
    bool_t m_lineCounter;
    bool_t m_mouseWheel;
    Vector2<unsigned int> m_scrollPosition;

    // Saved when the selection start is set at the cursor, restored when a selection made from its
    // low end is deleted.
    T m_selectionStartXInScreenCoords;
    T m_selectionStartYInScreenCoords;
    T m_selectionStartXInRelativeCoords;
    T m_selectionStartYInRelativeCoords;
    uint32_t m_selectionStartYInLines;

    // Where the layout put the cursor: the X fields are the remembered column of vertical moves, the
    // temp X fields the cursor's actual X; relative X values include the horizontal scroll.
    T m_cursorXPositionInScreenCoords;
    T m_cursorYPositionInScreenCoords;
    T m_cursorXPositionInRelativeCoords;
    T m_cursorYPositionInRelativeCoords;
    T m_cursorTempXPositionInScreenCoords;
    T m_cursorTempXPositionInRelativeCoords;
    uint32_t m_cursorYPositionInLines;
    TextEditPositions m_positions;

    // The layout's results.
    Rect<T> m_solvedRect;
    Matrix3x3<T> m_solvedTransform;
    uint32_t m_maxTextWidth;
    uint32_t m_screenLines;
    uint32_t m_totalLines;

private:
    // The text, its positions clamped to it; null without text.
    String* editableText();
    void resetLayoutState();
    void writeSelectionVariables();
    template <class Insert>
    void typeCharacter(Insert&& insert);
    void writeCursorAndBlink();
    void showCursor();
    void readBackHorizontal();
    void readBackVertical();
};

QOR_DEFINE_CONTROL_SIGNATURES(TextBoxWidget2D)

extern template class TextBoxCompanion<float>;
extern template class TextBoxCompanion<double>;
extern template class TextBoxWidget2D<float>;
extern template class TextBoxWidget2D<double>;

} // namespace qor

#endif
