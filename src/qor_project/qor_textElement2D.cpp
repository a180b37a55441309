#include "qor_textElement2D.h"

#include "qor_constantNameMap.h"
#include "qor_elementFields.h"
#include "qor_fieldLookup.h"

namespace qor {

bool_t constantMapCallbackTextIndentationEnum(String& name, uint8_t& value, bool_t nameToValue)
{
#define QOR_TEXT_INDENTATION_ENTRY(enumerator, text) \
    {text, static_cast<uint8_t>(TextIndentationEnum::enumerator)},
    static const ConstantNameMap<uint8_t>::Entry entries[] = {QOR_TEXT_INDENTATIONS(QOR_TEXT_INDENTATION_ENTRY)};
#undef QOR_TEXT_INDENTATION_ENTRY
    static const ConstantNameMap<uint8_t>& map = *new ConstantNameMap<uint8_t>(entries);
    return map.convert(name, value, nameToValue);
}

namespace {

namespace keys {
QOR_SERIALIZED_KEY(text, "text")
QOR_SERIALIZED_KEY(indentation, "indentation")
QOR_SERIALIZED_KEY(font, "font")
QOR_SERIALIZED_KEY(page, "page")
QOR_SERIALIZED_KEY(rect, "rect")
} // namespace keys

// The text level's keys in file order, after the 2D element's. The reference and the temp values
// are never written.
template <typename T, class Visit>
bool_t visitTextKeys(TextElement2D<T>& e, Visit& visit)
{
    using namespace element_fields;
    return visit(keys::text(), e.m_text) &&
           visit(keys::indentation(), enumeration(e.m_indentation, &constantMapCallbackTextIndentationEnum)) &&
           visit(keys::font(), structure(e.m_font)) && visit(keys::page(), structure(e.m_page)) &&
           visit(keys::rect(), structure(e.m_rect));
}

} // namespace

// ---- qor::TextElement2DCompanion

template <typename T>
TextElement2DCompanion<T>::TextElement2DCompanion(TextElement2D<T>* owner)
    : PaintingElementCompanion<TextElement2D<T>, ITextElement2D<T>, TextElement2DReserved<T> >(owner)
{
}

#define QOR_DEFINE_TEXT_TEMP_VALUE(Type, Name, member) \
    QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(TextElement2DCompanion, Type, Name, this->m_object->member)
#define QOR_DEFINE_TEXT_TEMP_SCALAR(Type, Name, member) \
    template <typename T> \
    Type TextElement2DCompanion<T>::get##Name() const \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    void TextElement2DCompanion<T>::set##Name(Type value) \
    { \
        this->m_object->member = value; \
    }
QOR_DEFINE_TEXT_TEMP_VALUE(Rect<T>, TempSolvedRect, m_tempSolvedRect)
QOR_DEFINE_TEXT_TEMP_VALUE(Matrix3x3<T>, TempSolvedTransform, m_tempSolvedTransform)
QOR_DEFINE_TEXT_TEMP_SCALAR(uint32_t, TempMaxTextWidth, m_tempMaxTextWidth)
QOR_DEFINE_TEXT_TEMP_SCALAR(uint32_t, TempScreenLines, m_tempScreenLines)
QOR_DEFINE_TEXT_TEMP_SCALAR(uint32_t, TempTotalLines, m_tempTotalLines)
QOR_DEFINE_TEXT_TEMP_VALUE(T, TempCursorXPositionInScreenCoords, m_tempCursorXPositionInScreenCoords)
QOR_DEFINE_TEXT_TEMP_VALUE(T, TempCursorYPositionInScreenCoords, m_tempCursorYPositionInScreenCoords)
QOR_DEFINE_TEXT_TEMP_VALUE(T, TempCursorXPositionInRelativeCoords, m_tempCursorXPositionInRelativeCoords)
QOR_DEFINE_TEXT_TEMP_VALUE(T, TempCursorYPositionInRelativeCoords, m_tempCursorYPositionInRelativeCoords)
QOR_DEFINE_TEXT_TEMP_SCALAR(uint32_t, TempCursorYPositionInLines, m_tempCursorYPositionInLines)
QOR_DEFINE_TEXT_TEMP_SCALAR(bool_t, TempCursorFeedback, m_tempCursorFeedback)
QOR_DEFINE_TEXT_TEMP_SCALAR(uint32_t, TempPointerOnCharInBytes, m_tempPointerOnCharInBytes)
QOR_DEFINE_TEXT_TEMP_SCALAR(bool_t, TempPointerFeedback, m_tempPointerFeedback)
#undef QOR_DEFINE_TEXT_TEMP_VALUE
#undef QOR_DEFINE_TEXT_TEMP_SCALAR

// ---- qor::TextElement2D

template <typename T>
TextElement2D<T>::TextElement2D()
    : m_indentation(TextIndentationEnum::LEFT), m_textByRef(nullptr), m_textElement2DReserved(nullptr)
{
    m_textElement2DReserved = new TextElement2DCompanion<T>(this);
    TextElement2D<T>::init_This();
}

template <typename T>
TextElement2D<T>::~TextElement2D()
{
    TextElement2D<T>::release_This();
    m_textElement2DReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY_IN(template <typename T>, TextElement2D<T>, Element2D<T>, ITextElement2D<T>,
                                    QOR_TEXT_ELEMENT_2D_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, TextElement2D<T>)
QOR_DEFINE_ATTRIBUTE_SLOTS_IN(template <typename T>, TextElement2D<T>)

template <typename T>
unsigned int TextElement2D<T>::getClassVersion() const
{
    return 100;
}

template <typename T>
void TextElement2D<T>::init_This()
{
    m_indentation = TextIndentationEnum::LEFT;
    m_textByRef = nullptr;
    m_tempMaxTextWidth = m_tempScreenLines = m_tempTotalLines = 0;
    m_tempCursorXPositionInScreenCoords = m_tempCursorYPositionInScreenCoords = 0;
    m_tempCursorXPositionInRelativeCoords = m_tempCursorYPositionInRelativeCoords = 0;
    m_tempCursorYPositionInLines = 0;
    m_tempCursorFeedback = 0;
    m_tempPointerOnCharInBytes = 0;
    m_tempPointerFeedback = 0;
}

template <typename T>
void TextElement2D<T>::release_This()
{
    m_text.clear();
    m_font.release_This();
    m_font.init_This();
    m_page.release_This();
    m_page.init_This();
    m_rect = Rect<T>();
    m_tempSolvedRect = Rect<T>();
    m_tempSolvedTransform.setIdentity();
    setTextByRef(nullptr);
}

// The referenced string is shared: this element takes its own count on it.
template <typename T>
void TextElement2D<T>::copy_Backwards(const TextElement2D<T>* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
    m_text = p_src->m_text;
    m_indentation = p_src->m_indentation;
    m_font = p_src->m_font;
    m_page = p_src->m_page;
    m_rect = p_src->m_rect;
    setTextByRef(p_src->m_textByRef);
}

template <typename T>
bool_t TextElement2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Element2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitTextKeys(*this, reader);
}

template <typename T>
bool_t TextElement2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                   bool_t& headerFlag)
{
    if (!Element2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitTextKeys(*this, writer);
}

// The own roots first (built into the routing's getter map), then the four attribute roots, whose
// missing attribute is reported; any other root goes whole to the element base.
template <typename T>
VariableReferenceAbstract* TextElement2D<T>::getVariableReferenceByPath(const String& path)
{
    typedef TextElement2D<T> C;
#define QOR_TEXT_ELEMENT_ROOT_CASE(name, member, kind) {name, &field_lookup::resolve##kind<&C::member>},
    static const field_lookup::FieldCase<C> roots[] = {QOR_TEXT_ELEMENT_ROOTS(QOR_TEXT_ELEMENT_ROOT_CASE)};
#undef QOR_TEXT_ELEMENT_ROOT_CASE
    static_assert(sizeof(roots) / sizeof(roots[0]) == TextElementRoots::count, "one case per root");
    String root;
    String rest;
    const unsigned int position = Routing::getterCase(path, root, rest);
    if (position < TextElementRoots::count) return roots[position].resolve(*this, rest, 0);
    const unsigned int attribute = Routing::attributeOfGetterCase(position);
    if (attribute != NOT_A_ROOT) return Routing::attributeReference(*this, attribute, rest, __PRETTY_FUNCTION__);
    return Element2D<T>::getVariableReferenceByPath(path);
}

template <typename T>
bool_t TextElement2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    bool_t handled = 0;
    const bool_t applied = Routing::setAttributePath(*this, path, value, handled, __PRETTY_FUNCTION__);
    return handled ? applied : Element2D<T>::setVariableValueByPath(path, value);
}

template <typename T>
const String& TextElement2D<T>::getText() const
{
    return m_text;
}

template <typename T>
void TextElement2D<T>::setText(const String& text)
{
    m_text = text;
}

template <typename T>
TextIndentationEnum TextElement2D<T>::getIndentation() const
{
    return m_indentation;
}

template <typename T>
void TextElement2D<T>::setIndentation(TextIndentationEnum indentation)
{
    m_indentation = indentation;
}

QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(TextElement2D, FontDescription, Font, m_font)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(TextElement2D, TextPage, Page, m_page)
QOR_DEFINE_ELEMENT_VALUE_ACCESSORS(TextElement2D, Rect<T>, Rect, m_rect)

template <typename T>
String* TextElement2D<T>::getTextByRef() const
{
    return m_textByRef;
}

// The new count is taken before the old one is dropped, so setting the held string keeps it.
template <typename T>
void TextElement2D<T>::setTextByRef(String* text)
{
    if (text != nullptr) text->addRef();
    if (m_textByRef != nullptr) m_textByRef->release();
    m_textByRef = text;
}

template <typename T>
TextElement2DReserved<T>* TextElement2D<T>::getTextElement2DReserved() const
{
    return m_textElement2DReserved;
}

template class TextElement2DCompanion<float>;
template class TextElement2DCompanion<double>;
template class TextElement2D<float>;
template class TextElement2D<double>;

} // namespace qor
