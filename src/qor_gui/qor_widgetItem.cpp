/*
 * Carries six values of a view item or column through copying and serialization, and hands four of
 * them to a widget. WidgetEntryState holds the values; WidgetEntry2D, layered over the view
 * wrapper, exposes them, creates the widget and fills it when the entry is dirty; the two concrete
 * classes add identity, copy, read and write. Copy, read and write run the wrapper's level first
 * and the state second. One visitKeys serves reader and writer, which keeps both in the same key
 * order.
 */
#include "qor_widgetItem.h"

#include "qor_copySource.h"
#include "qor_elementFields.h"
#include "qor_guiLevelFrame.h"
#include "qor_serializedField.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(alphaValue, "alphaValue")
QOR_SERIALIZED_KEY(eventParentCount, "eventParentCount")
QOR_SERIALIZED_KEY(outOfFocus, "outOfFocus")
QOR_SERIALIZED_KEY(forcedFocus, "forcedFocus")
QOR_SERIALIZED_KEY(toolTipText, "toolTipText")
QOR_SERIALIZED_KEY(mouseOnText, "mouseOnText")
} // namespace keys

// The copy's broken-invariant texts, per class and scalar type.
template <class Class>
struct WidgetEntrySignature;
// The text is assembled by stringizing both arguments: WidgetItem2D with float gives "void
// qor::WidgetItem2D<T>::copy_Backwards(const qor::WidgetItem2D<T>*) [with T = float]". The primary
// template has no definition, so a scalar type without a line below fails to compile.
#define QOR_DEFINE_WIDGET_ENTRY_SIGNATURE(Name, Scalar) \
    template <> \
    struct WidgetEntrySignature<Name<Scalar> > { \
        static constexpr const char* copy = \
            "void qor::" #Name "<T>::copy_Backwards(const qor::" #Name "<T>*) [with T = " #Scalar "]"; \
    };
QOR_DEFINE_WIDGET_ENTRY_SIGNATURE(WidgetItem2D, float)
QOR_DEFINE_WIDGET_ENTRY_SIGNATURE(WidgetItem2D, double)
QOR_DEFINE_WIDGET_ENTRY_SIGNATURE(WidgetColumn2D, float)
QOR_DEFINE_WIDGET_ENTRY_SIGNATURE(WidgetColumn2D, double)
#undef QOR_DEFINE_WIDGET_ENTRY_SIGNATURE

} // namespace

// ---- the shared state

void WidgetEntryState::init_This()
{
    // Same values as the member initializers in the header; change both together.
    m_alphaValue = 1.0f;
    m_eventParentCount = 0;
    m_outOfFocus = 0;
    m_forcedFocus = 0;
    m_toolTipText.clear();
    m_mouseOnText.clear();
}

void WidgetEntryState::release_This()
{
    // Drops the texts; the numbers and flags keep their values until init_This.
    m_toolTipText.clear();
    m_mouseOnText.clear();
}

void WidgetEntryState::copy_This(const WidgetEntryState& source)
{
    // Field by field, so a new field has to be added here as well as in init_This and visitKeys.
    m_alphaValue = source.m_alphaValue;
    m_eventParentCount = source.m_eventParentCount;
    m_outOfFocus = source.m_outOfFocus;
    m_forcedFocus = source.m_forcedFocus;
    m_toolTipText = source.m_toolTipText;
    m_mouseOnText = source.m_mouseOnText;
}

template <class Visit>
bool_t WidgetEntryState::visitKeys(Visit& visit)
{
    using namespace element_fields;
    // && runs left to right, so this sequence is the file order, and the first visit that returns
    // 0 ends the walk. If forcedFocus fails during a read, the three fields before it have already
    // been visited and both texts are left untouched.
    return visit(keys::alphaValue(), m_alphaValue) && visit(keys::eventParentCount(), m_eventParentCount) &&
           visit(keys::outOfFocus(), flag(m_outOfFocus)) && visit(keys::forcedFocus(), flag(m_forcedFocus)) &&
           visit(keys::toolTipText(), m_toolTipText) && visit(keys::mouseOnText(), m_mouseOnText);
}

// ---- the shared level

#define QOR_WIDGET_ENTRY_PREFIX template <typename T, class Wrapper, class Interface, bool propagateFocus>
#define QOR_WIDGET_ENTRY WidgetEntry2D<T, Wrapper, Interface, propagateFocus>

QOR_WIDGET_ENTRY_PREFIX float QOR_WIDGET_ENTRY::getAlphaValue() const { return m_state.m_alphaValue; }
QOR_WIDGET_ENTRY_PREFIX void QOR_WIDGET_ENTRY::setAlphaValue(float alphaValue) { m_state.m_alphaValue = alphaValue; }
QOR_WIDGET_ENTRY_PREFIX uint32_t QOR_WIDGET_ENTRY::getEventParentCount() const { return m_state.m_eventParentCount; }
QOR_WIDGET_ENTRY_PREFIX void QOR_WIDGET_ENTRY::setEventParentCount(uint32_t count) { m_state.m_eventParentCount = count; }
QOR_WIDGET_ENTRY_PREFIX bool_t QOR_WIDGET_ENTRY::isOutOfFocus() const { return m_state.m_outOfFocus; }
// Stores the flag without touching a widget; propagation is decided later, in
// copyVariablesToInstanceElement.
QOR_WIDGET_ENTRY_PREFIX void QOR_WIDGET_ENTRY::setOutOfFocus(bool_t value) { m_state.m_outOfFocus = value; }
QOR_WIDGET_ENTRY_PREFIX bool_t QOR_WIDGET_ENTRY::hasForcedFocus() const { return m_state.m_forcedFocus; }
QOR_WIDGET_ENTRY_PREFIX void QOR_WIDGET_ENTRY::setForcedFocus(bool_t value) { m_state.m_forcedFocus = value; }
// Refers to the entry's own string, so a later setToolTipText or release_This changes what the
// caller sees.
QOR_WIDGET_ENTRY_PREFIX const String& QOR_WIDGET_ENTRY::getToolTipText() const { return m_state.m_toolTipText; }
QOR_WIDGET_ENTRY_PREFIX void QOR_WIDGET_ENTRY::setToolTipText(const String& text) { m_state.m_toolTipText = text; }
QOR_WIDGET_ENTRY_PREFIX const String& QOR_WIDGET_ENTRY::getMouseOnText() const { return m_state.m_mouseOnText; }
QOR_WIDGET_ENTRY_PREFIX void QOR_WIDGET_ENTRY::setMouseOnText(const String& text) { m_state.m_mouseOnText = text; }

// A plain widget, already loaded and with its client pages seen, so the engine raises no load event.
QOR_WIDGET_ENTRY_PREFIX IInstanceElement2D<T>* QOR_WIDGET_ENTRY::createInstanceElementToMatchItem()
{
    IObject* made = qor_createObjectFromName(qor_getNameAssociatedToType<IWidget2D<T> >(nullptr));
    IWidget2D<T>* widget = dynamic_cast<IWidget2D<T>*>(made);
    // The cast gives null both when nothing was created and when the object is of another type; in
    // the second case the object still has to be released.
    if (widget == nullptr) {
        if (made != nullptr) made->release();
        return nullptr;
    }
    widget->getWidget2DReserved()->setLoaded(1);
    widget->getWidget2DReserved()->consumeClientPageDirtiness();
    return widget;
}

// A clean entry copies nothing; the texts stay with the entry.
QOR_WIDGET_ENTRY_PREFIX bool_t QOR_WIDGET_ENTRY::copyVariablesToInstanceElement(IElement* element) const
{
    // The top-level object is asked, so a derived class's isDirty is respected. Returning 1 counts
    // as success and skips the wrapper's copy too.
    if (!this->getTLIObject()->isDirty()) return 1;
    IWidget2D<T>* widget = element != nullptr && element->findClassGUID(QOR_WIDGET_2D_CLASS_GUID)
                               ? dynamic_cast<IWidget2D<T>*>(element)
                               : nullptr;
    // A null element or one that is not a widget is no error here: the four values are skipped and
    // the wrapper still gets the element and decides the result.
    if (widget != nullptr) {
        widget->setAlphaValue(m_state.m_alphaValue);
        widget->setEventParentCount(m_state.m_eventParentCount);
        // The second argument comes from the template flag: a column passes 1, an item passes 0.
        widget->setOutOfFocus(m_state.m_outOfFocus, propagateFocus ? 1 : 0);
        widget->setForcedFocus(m_state.m_forcedFocus);
    }
    return Wrapper::copyVariablesToInstanceElement(element);
}

#undef QOR_WIDGET_ENTRY
#undef QOR_WIDGET_ENTRY_PREFIX

// ---- the two classes

// The identity and lifecycle of Class over T, whose companion member is member and whose wrapper
// level is Base.
#define QOR_DEFINE_WIDGET_ENTRY_IDENTITY(Class, Base, Interface, classGUID, member) \
    QOR_DEFINE_GUI_LEVEL_FRAME_AFTER(Class, Base, Interface, classGUID, member, this->initObjectInterface()) \
    template <typename T> \
    void Class<T>::init_This() \
    { \
        this->m_state.init_This(); \
    } \
    template <typename T> \
    void Class<T>::release_This() \
    { \
        this->m_state.release_This(); \
    } \
    template <typename T> \
    void Class<T>::copy_Backwards(const Class<T>* p_src) \
    { \
        if (p_src == nullptr) qor_assertFailed(WidgetEntrySignature<Class<T> >::copy, "p_src != NULL"); \
        this->Base::copy_Backwards(p_src); \
        this->m_state.copy_This(p_src->m_state); \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        if (!this->Base::readSerialized_Backwards(deserializer)) return 0; \
        element_fields::Reader reader(deserializer); \
        return this->m_state.visitKeys(reader); \
    }

// Both expansions build copy and read in the same order, the view wrapper's level and then
// m_state, and a failed base read returns 0 before any state key is read. A null copy source is
// caught before the base copy uses it. Writing is defined separately below because the item's
// level takes an extra skipNodes argument.
QOR_DEFINE_WIDGET_ENTRY_IDENTITY(WidgetItem2D, WViewItem2D<T>, IWidgetItem2D, QOR_WIDGET_ITEM_2D_CLASS_GUID,
                                 m_widgetItem2DReserved)
QOR_DEFINE_WIDGET_ENTRY_IDENTITY(WidgetColumn2D, WViewColumn2D<T>, IWidgetColumn2D, QOR_WIDGET_COLUMN_2D_CLASS_GUID,
                                 m_widgetColumn2DReserved)
#undef QOR_DEFINE_WIDGET_ENTRY_IDENTITY

// The item writes with the children flag; writeSerialized always writes the children.
template <typename T>
bool_t WidgetItem2D<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // The qualified call stays at this level even in a derived object. headerFlag is captured by
    // reference, so what one pass sets is visible to the next; the final 0 is skipNodes.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return WidgetItem2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0);
    });
}

template <typename T>
bool_t WidgetItem2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                  bool_t& headerFlag, bool_t skipNodes)
{
    // skipNodes matters to the view item level alone. That level must be written first because
    // readSerialized_Backwards reads it first.
    if (!WViewItem2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, skipNodes))
        return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return this->m_state.visitKeys(writer);
}

template <typename T>
WidgetItem2DReserved<T>* WidgetItem2D<T>::getWidgetItem2DReserved() const
{
    return m_widgetItem2DReserved;
}

template <typename T>
bool_t WidgetColumn2D<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return WidgetColumn2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

template <typename T>
bool_t WidgetColumn2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                    bool_t& headerFlag)
{
    // Base before state, matching the read order; a failed base write leaves the state keys
    // unwritten.
    if (!WViewColumn2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return this->m_state.visitKeys(writer);
}

// An empty path names nothing of a column.
template <typename T>
VariableReferenceAbstract* WidgetColumn2D<T>::getVariableReferenceByPath(const String& path)
{
    // Tested first so that an empty path does not reach the wrapper's lookup.
    if (path.getLength() == 0) return nullptr;
    return WViewColumn2D<T>::getVariableReferenceByPath(path);
}

template <typename T>
WidgetColumn2DReserved<T>* WidgetColumn2D<T>::getWidgetColumn2DReserved() const
{
    return m_widgetColumn2DReserved;
}

// Instantiating a derived class explicitly does not do so for its base, hence separate lines for
// the shared level. The last argument must match the base named in the header, 0 for items and 1
// for columns, or a different class is instantiated.
template class WidgetEntry2D<float, WViewItem2D<float>, IWidgetItem2D<float>, 0>;
template class WidgetEntry2D<double, WViewItem2D<double>, IWidgetItem2D<double>, 0>;
template class WidgetEntry2D<float, WViewColumn2D<float>, IWidgetColumn2D<float>, 1>;
template class WidgetEntry2D<double, WViewColumn2D<double>, IWidgetColumn2D<double>, 1>;
// These match the extern template declarations in the header; the member definitions live here, so
// another scalar type needs its own lines.
template class WidgetItem2D<float>;
template class WidgetItem2D<double>;
template class WidgetColumn2D<float>;
template class WidgetColumn2D<double>;

} // namespace qor
