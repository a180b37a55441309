// qor::TextElement2D<T> (T float or double), the element that shows text: its own text or one held
// by reference (a string a text box edits), the indentation of its lines, a font request, a text
// page and the layout box in the element's own coordinates. It is painted with four attributes
// (fill, stroke, cursor, selection). The temp values are the results of the last text layout,
// which the graphics context feeds back and a text box reads through the element's paths; they are
// never written to files or copied. Compiled for float and double in qor_textElement2D.cpp.
#ifndef QOR_PROJECT_TEXT_ELEMENT_2D_H
#define QOR_PROJECT_TEXT_ELEMENT_2D_H

#include "qor_shapeElement2D.h"

namespace qor {

// Fill, stroke, the text cursor and the selection rectangles; a missing attribute under a path is
// reported by the getter too.
struct TextAttributes {
    static constexpr unsigned int count = 4;
    static constexpr const char* names[count] = {"fill", "stroke", "cursor", "selection"};
    static constexpr bool logsMissingOnGet = true;
};

// The roots the text element answers itself, ahead of the attribute roots: (name, member, how the
// rest is resolved; see qor_fieldLookup.h).
#define QOR_TEXT_ELEMENT_ROOTS(X) \
    X("text", m_text, Exact) \
    X("indentation", m_indentation, Enumeration) \
    X("font", m_font, NestedContents) \
    X("page", m_page, NestedContents) \
    X("rect", m_rect, Nested) \
    X("textByRef", m_textByRef, Exact) \
    X("tempSolvedRect", m_tempSolvedRect, Nested) \
    X("tempSolvedTransform", m_tempSolvedTransform, Nested) \
    X("tempMaxTextWidth", m_tempMaxTextWidth, Exact) \
    X("tempScreenLines", m_tempScreenLines, Exact) \
    X("tempTotalLines", m_tempTotalLines, Exact) \
    X("tempCursorXPositionInScreenCoords", m_tempCursorXPositionInScreenCoords, Exact) \
    X("tempCursorYPositionInScreenCoords", m_tempCursorYPositionInScreenCoords, Exact) \
    X("tempCursorXPositionInRelativeCoords", m_tempCursorXPositionInRelativeCoords, Exact) \
    X("tempCursorYPositionInRelativeCoords", m_tempCursorYPositionInRelativeCoords, Exact) \
    X("tempCursorYPositionInLines", m_tempCursorYPositionInLines, Exact) \
    X("tempCursorFeedback", m_tempCursorFeedback, Exact) \
    X("tempPointerOnCharInBytes", m_tempPointerOnCharInBytes, Exact) \
    X("tempPointerFeedback", m_tempPointerFeedback, Exact)

struct TextElementRoots {
#define QOR_TEXT_ELEMENT_ROOT_NAME(name, member, kind) name,
    static constexpr const char* names[] = {QOR_TEXT_ELEMENT_ROOTS(QOR_TEXT_ELEMENT_ROOT_NAME)};
#undef QOR_TEXT_ELEMENT_ROOT_NAME
    static constexpr unsigned int count = sizeof(names) / sizeof(names[0]);
};

// The indentation names of the serializers: "LEFT" 0, "CENTER" 1, "RIGHT" 2, "JUSTIFIED" 3.
bool_t constantMapCallbackTextIndentationEnum(String& name, uint8_t& value, bool_t nameToValue);

template <typename T>
class TextElement2D;

// The text element's companion: the temp values of its element, and the element's own level.
template <typename T>
class TextElement2DCompanion
    : public PaintingElementCompanion<TextElement2D<T>, ITextElement2D<T>, TextElement2DReserved<T> > {
public:
    explicit TextElement2DCompanion(TextElement2D<T>* owner);

    QOR_TEXT_ELEMENT2D_RESERVED_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

template <typename T>
class TextElement2D : public Element2D<T>, public virtual ITextElement2D<T> {
public:
    typedef AttributeRouting<TextAttributes, TextElementRoots> Routing;

    TextElement2D();
    ~TextElement2D() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override;
    bool_t setVariableValueByPath(const String& path, IVariableValueAbstract* value) override;
    QOR_DECLARE_ATTRIBUTE_SLOTS()

    QOR_ITEXT_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // This level of the object lifecycle (the companion runs the same). init_This leaves the solved
    // rect and transform alone: construction and release_This set them.
    void init_This();
    void release_This();
    void copy_Backwards(const TextElement2D<T>* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_text;
    TextIndentationEnum m_indentation;
    FontDescription m_font;
    TextPage m_page;
    Rect<T> m_rect;
    // Drawn instead of m_text when set; the element holds one count on it.
    String* m_textByRef;

    // The last layout's results (see TextElement2DReserved).
    Rect<T> m_tempSolvedRect;
    Matrix3x3<T> m_tempSolvedTransform;
    uint32_t m_tempMaxTextWidth;
    uint32_t m_tempScreenLines;
    uint32_t m_tempTotalLines;
    T m_tempCursorXPositionInScreenCoords;
    T m_tempCursorYPositionInScreenCoords;
    T m_tempCursorXPositionInRelativeCoords;
    T m_tempCursorYPositionInRelativeCoords;
    uint32_t m_tempCursorYPositionInLines;
    bool_t m_tempCursorFeedback;
    // 0xFFFFFFFE when the pointer lies on no character.
    uint32_t m_tempPointerOnCharInBytes;
    bool_t m_tempPointerFeedback;

    TextElement2DCompanion<T>* m_textElement2DReserved;
};

extern template class TextElement2DCompanion<float>;
extern template class TextElement2DCompanion<double>;
extern template class TextElement2D<float>;
extern template class TextElement2D<double>;

} // namespace qor

#endif
