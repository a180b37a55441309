/*
 * Gives a 2D GUI element the behaviour of a widget, for float and double: focus, enabled state,
 * client pages that hold children, and popup menu boxes. setOutOfFocus and setEnabled refresh the
 * looks through setFunctionalAspect, which walks down the subtree, while questions about focus and
 * availability walk up through the enclosing widgets. Calls that a derived object may answer
 * differently go through self(). A popup box is opened hidden under the tree's root and gets its
 * final place and visibility from repositionOpenedPopupMenuBoxes. The companion works directly on
 * the widget's own members, so both see the same state.
 */
#include "qor_widget.h"

#include "qor_constantNameMap.h"
#include "qor_copySource.h"
#include "qor_countedReference.h"
#include "qor_elementFields.h"
#include "qor_guiClassIdentity.h"
#include "qor_guiNumbers.h"
#include "qor_interfaceCast.h"
#include "qor_serializedField.h"

namespace qor {

namespace {

namespace keys {
// The first nine texts are the field names that visitKeys reads and writes, so changing one cuts
// off data saved under the old name. "outOfFocus" (the field) and "OutOfFocus" (the look) differ
// only in the case of the first letter.
QOR_SERIALIZED_KEY(alphaValue, "alphaValue")
QOR_SERIALIZED_KEY(currentClientPage, "currentClientPage")
QOR_SERIALIZED_KEY(eventParentCount, "eventParentCount")
QOR_SERIALIZED_KEY(outOfFocus, "outOfFocus")
QOR_SERIALIZED_KEY(forcedFocus, "forcedFocus")
QOR_SERIALIZED_KEY(changeDrawOrder, "changeDrawOrder")
QOR_SERIALIZED_KEY(toolTipText, "toolTipText")
QOR_SERIALIZED_KEY(mouseOnText, "mouseOnText")
QOR_SERIALIZED_KEY(popupMenuBoxTemplateReference, "popupMenuBoxTemplateReference")
QOR_SERIALIZED_KEY(clientPage, "Widget2DClientPage")
QOR_SERIALIZED_KEY(pageIndex, "PageIndex")
QOR_SERIALIZED_KEY(templates, "Templates")
QOR_SERIALIZED_KEY(normal, "Normal")
QOR_SERIALIZED_KEY(outOfFocusAction, "OutOfFocus")
QOR_SERIALIZED_KEY(gray, "Gray")
QOR_SERIALIZED_KEY(mouseOn, "MouseOn")
} // namespace keys

// The texts of the widget's messages and broken invariants, per scalar type.
template <typename T>
struct Widget2DSignatures;
// #Scalar puts the type's name into the text, so a message tells which instance it came from. The
// primary template is only declared, so another scalar type needs its own line below before
// Widget2D compiles for it.
#define QOR_DEFINE_WIDGET2D_SIGNATURES(Scalar) \
    template <> \
    struct Widget2DSignatures<Scalar> { \
        static constexpr const char* copy = \
            "void qor::Widget2D<T>::copy_Backwards(const qor::Widget2D<T>*) [with T = " #Scalar "]"; \
        static constexpr const char* setOutOfFocus = \
            "void qor::Widget2D<T>::setOutOfFocus(bool_t, bool_t) [with T = " #Scalar "; bool_t = unsigned char]"; \
        static constexpr const char* propagate = "void qor::Widget2D<T>::propagateOutOfFocusDrawOrder(bool_t) " \
                                                 "[with T = " #Scalar "; bool_t = unsigned char]"; \
        static constexpr const char* functionalAspect = "void qor::Widget2D<T>::setFunctionalAspect(bool_t, " \
                                                        "bool_t) [with T = " #Scalar "; bool_t = unsigned char]"; \
        static constexpr const char* pushBackToClientPage = "bool_t qor::Widget2D<T>::pushBackToClientPage(" \
                                                            "qor::IElement*) [with T = " #Scalar \
                                                            "; bool_t = unsigned char]"; \
        static constexpr const char* removeFromClientPage = "bool_t qor::Widget2D<T>::removeFromClientPage(" \
                                                            "qor::IElement*) [with T = " #Scalar \
                                                            "; bool_t = unsigned char]"; \
        static constexpr const char* clearClientPages = \
            "void qor::Widget2D<T>::clearClientPages() [with T = " #Scalar "]"; \
    };
QOR_DEFINE_WIDGET2D_SIGNATURES(float)
QOR_DEFINE_WIDGET2D_SIGNATURES(double)
#undef QOR_DEFINE_WIDGET2D_SIGNATURES

// The aspect variables that the widget level stores itself instead of the instance element.
const ConstantNameMap<unsigned char>& widgetAspectVariables()
{
    static const ConstantNameMap<unsigned char>::Entry entries[] = {{"PageIndex", 0}};
    // The map is built on the first call and not deleted, so it can still be used while other
    // static objects are destroyed at program exit.
    static const ConstantNameMap<unsigned char>& names = *new ConstantNameMap<unsigned char>(entries);
    return names;
}

// The object as a widget of this scalar type, or null: a class-GUID test alone does not tell the
// float instance from the double one.
template <typename T>
IWidget2D<T>* asWidget(IObject* object)
{
    if (object == nullptr || !object->findClassGUID(QOR_WIDGET_2D_CLASS_GUID)) return nullptr;
    return interfaceCast<IWidget2D<T>*>(object);
}

// The same two steps as asWidget: the GUID settles the class, the cast settles the scalar type.
template <typename T>
IElement2D<T>* asElement2D(IObject* object)
{
    if (object == nullptr || !object->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID)) return nullptr;
    return interfaceCast<IElement2D<T>*>(object);
}

// The widget level of a widget; a widget without one is a broken invariant.
template <typename T>
Widget2D<T>* widgetLevelOf(IWidget2D<T>* widget, const char* function)
{
    // The widget may be of a derived class, such as a menu box, so its Widget2D level is asked for
    // by GUID. Callers need that level to reach the widget's own m_outOfFocus, because
    // isOutOfFocus also counts the enclosing widgets. They do not release the result.
    Widget2D<T>* level = interfaceCast<Widget2D<T>*>(widget->queryInterfaceObject(QOR_WIDGET_2D_CLASS_GUID, nullptr));
    if (level == nullptr) qor_assertFailed(function, "sliWidget2D != NULL");
    return level;
}

// The children of list in order; a null child is a broken invariant.
template <class Visit>
void forEachChild(const IListOfObjects* list, const char* function, Visit&& visit)
{
    // A missing list counts as having no children, so callers can pass getNodes() unchecked.
    if (list == nullptr) return;
    for (ListOfObjectsIterator it = list->beginConst(); it != list->endConst(); ++it) {
        if (*it == nullptr) qor_assertFailed(function, "*it != NULL");
        visit(*it);
    }
}

// The nearest enclosing widget of element, with a reference for the caller, or null.
template <typename T>
IWidget2D<T>* nearestEnclosingWidget(const IElement* element)
{
    // getParent(1) returns a node with a reference. The next parent is fetched before the current
    // node is released, since that release may free the node. When a widget is found, the
    // reference on its node passes to the caller.
    ITreeNodeListOfObjects* node = element->getParent(1);
    while (node != nullptr) {
        if (IWidget2D<T>* widget = asWidget<T>(node)) return widget;
        ITreeNodeListOfObjects* parent = node->getParent(1);
        node->release();
        node = parent;
    }
    return nullptr;
}

// Selects action on widget; when the skin lacks it, "Normal".
template <typename T>
void selectActionOrNormal(IWidget2D<T>* widget, const String& action)
{
    if (!widget->selectAspectAction(action)) widget->selectAspectAction(keys::normal());
}

} // namespace

// ---- the companion

template <typename T>
Widget2DCompanion<T>::Widget2DCompanion(Widget2D<T>* widget)
    : BackwardsReserved<Widget2D<T>, IWidget2D<T>, Widget2DReserved<T> >(widget)
{
}

template <typename T>
void Widget2DCompanion<T>::copy_Backwards(const IWidget2D<T>* source)
{
    if (source == nullptr) qor_assertFailed(Widget2DSignatures<T>::copy, "p_src != NULL");
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

// The values live in the widget, not in the companion. getMutable hands out a reference straight
// into the widget, so it must not be kept longer than the widget lives.
#define QOR_DEFINE_WIDGET2D_COMPANION_VALUE(Type, Name, member) \
    template <typename T> \
    const Type& Widget2DCompanion<T>::get##Name() const \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    Type& Widget2DCompanion<T>::getMutable##Name() \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    void Widget2DCompanion<T>::set##Name(const Type& value) \
    { \
        this->m_object->member = value; \
    }
QOR_DEFINE_WIDGET2D_COMPANION_VALUE(Transform2D<T>, TempTransform, m_tempTransform)
QOR_DEFINE_WIDGET2D_COMPANION_VALUE(ExtRect<T>, TempCanvasRect, m_tempCanvasRect)
#undef QOR_DEFINE_WIDGET2D_COMPANION_VALUE

template <typename T>
IMenuBoxWidget2D<T>* Widget2DCompanion<T>::getOpenedPopupMenuBox(bool_t addRef) const
{
    return countedGet(this->m_object->m_openedPopupMenuBox, addRef);
}

template <typename T>
void Widget2DCompanion<T>::setOpenedPopupMenuBox(IMenuBoxWidget2D<T>* box)
{
    countedSet(this->m_object->m_openedPopupMenuBox, box);
}

template <typename T>
void Widget2DCompanion<T>::clearOpenedPopupMenuBox()
{
    countedSet(this->m_object->m_openedPopupMenuBox, static_cast<IMenuBoxWidget2D<T>*>(nullptr));
}

// The held item's opened-box flag follows the item held.
template <typename T>
IMenuItem2D<T>* Widget2DCompanion<T>::getOpenedPopupMenuItem(bool_t addRef) const
{
    return countedGet(this->m_object->m_openedPopupMenuItem, addRef);
}

template <typename T>
void Widget2DCompanion<T>::setOpenedPopupMenuItem(IMenuItem2D<T>* item)
{
    // The new item is referenced before the old one is let go, so setting the item that is already
    // held cannot free it. The flag is set after the clearing for the same case: the other order
    // would leave the held item with 0.
    if (item != nullptr) item->addRef();
    clearOpenedPopupMenuItem();
    this->m_object->m_openedPopupMenuItem = item;
    if (item != nullptr) item->getMenuItem2DReserved()->setOpenedPopupMenuBox(1);
}

template <typename T>
void Widget2DCompanion<T>::clearOpenedPopupMenuItem()
{
    IMenuItem2D<T>*& held = this->m_object->m_openedPopupMenuItem;
    if (held == nullptr) return;
    // The flag is reset while the reference is still held, because the item may be gone after
    // countedSet.
    held->getMenuItem2DReserved()->setOpenedPopupMenuBox(0);
    countedSet(held, static_cast<IMenuItem2D<T>*>(nullptr));
}

// The anchor is drawn highlighted ("MouseOn", else "Normal") while its box is open.
template <typename T>
IWidget2D<T>* Widget2DCompanion<T>::getOpenedPopupMenuWidget(bool_t addRef) const
{
    return countedGet(this->m_object->m_openedPopupMenuWidget, addRef);
}

template <typename T>
void Widget2DCompanion<T>::setOpenedPopupMenuWidget(IWidget2D<T>* widget)
{
    // As with the item, the reference is taken first, and the highlight is selected last so that
    // clearing the same anchor does not undo it.
    if (widget != nullptr) widget->addRef();
    clearOpenedPopupMenuWidget();
    this->m_object->m_openedPopupMenuWidget = widget;
    if (widget != nullptr) selectActionOrNormal(widget, keys::mouseOn());
}

template <typename T>
void Widget2DCompanion<T>::clearOpenedPopupMenuWidget()
{
    IWidget2D<T>*& held = this->m_object->m_openedPopupMenuWidget;
    if (held == nullptr) return;
    held->selectAspectAction(keys::normal());
    countedSet(held, static_cast<IWidget2D<T>*>(nullptr));
}

template <typename T>
bool_t Widget2DCompanion<T>::isLoaded() const
{
    return this->m_object->m_loaded;
}

template <typename T>
void Widget2DCompanion<T>::setLoaded(bool_t loaded)
{
    this->m_object->m_loaded = loaded;
}

template <typename T>
void Widget2DCompanion<T>::setClientPageAsDirty()
{
    this->m_object->m_clientPageDirty = 1;
}

template <typename T>
bool_t Widget2DCompanion<T>::consumeClientPageDirtiness() const
{
    // Reading also resets the mark, so one change is reported once: a second call returns 0 until
    // a page changes again. A new widget starts dirty and so reports 1 on its first call.
    const bool_t dirty = this->m_object->m_clientPageDirty;
    this->m_object->m_clientPageDirty = 0;
    return dirty;
}

// ---- construction and the object level

template <typename T>
Widget2D<T>::Widget2D()
    : m_alphaValue(1.0f), m_currentClientPage(0), m_eventParentCount(0), m_outOfFocus(1), m_forcedFocus(0),
      m_changeDrawOrder(1), m_lockedOnExternalEvents(0), m_openedPopupMenuBox(nullptr),
      m_openedPopupMenuItem(nullptr), m_openedPopupMenuWidget(nullptr), m_loaded(0), m_clientPageDirty(1),
      m_widget2DReserved(nullptr)
{
    WInstanceElement2D<T>::initObjectInterface();
    m_widget2DReserved = new Widget2DCompanion<T>(this);
    Widget2D<T>::init_This();
}

template <typename T>
Widget2D<T>::~Widget2D()
{
    Widget2D<T>::release_This();
    // Gives back the reference that the companion was created with in the constructor.
    m_widget2DReserved->release();
}

// Sets the start values without releasing anything. On a used widget release_This must run first,
// or nulling the popup pointers would lose the references they hold. The template reference is not
// reset here but cleared in release_This.
template <typename T>
void Widget2D<T>::init_This()
{
    m_outOfFocus = 1;
    m_forcedFocus = 0;
    m_alphaValue = 1.0f;
    m_currentClientPage = 0;
    m_eventParentCount = 0;
    m_changeDrawOrder = 1;
    m_toolTipText.clear();
    m_mouseOnText.clear();
    m_lockedOnExternalEvents = 0;
    m_openedPopupMenuBox = nullptr;
    m_openedPopupMenuItem = nullptr;
    m_openedPopupMenuWidget = nullptr;
    m_loaded = 0;
    m_clientPageDirty = 1;
}

// The popup references are dropped without closing the chain; the pointers go with init_This.
template <typename T>
void Widget2D<T>::release_This()
{
    m_toolTipText.clear();
    m_mouseOnText.clear();
    releaseMember(m_openedPopupMenuBox);
    releaseMember(m_openedPopupMenuItem);
    releaseMember(m_openedPopupMenuWidget);
    m_popupMenuBoxTemplateReference.clear();
}

// Copies the settings and the focus state, but not the open popup box, its item and anchor, nor
// the loaded and dirty marks. These belong to one live widget: a copy sharing the popup pointers
// without references of its own would release them a second time.
template <typename T>
void Widget2D<T>::copy_Backwards(const Widget2D<T>* p_src)
{
    if (p_src == nullptr) qor_assertFailed(Widget2DSignatures<T>::copy, "p_src != NULL");
    WInstanceElement2D<T>::copy_Backwards(p_src);
    m_alphaValue = p_src->m_alphaValue;
    m_currentClientPage = p_src->m_currentClientPage;
    m_eventParentCount = p_src->m_eventParentCount;
    m_outOfFocus = p_src->m_outOfFocus;
    m_forcedFocus = p_src->m_forcedFocus;
    m_changeDrawOrder = p_src->m_changeDrawOrder;
    m_toolTipText = p_src->m_toolTipText;
    m_mouseOnText = p_src->m_mouseOnText;
    m_lockedOnExternalEvents = p_src->m_lockedOnExternalEvents;
    m_popupMenuBoxTemplateReference = p_src->m_popupMenuBoxTemplateReference;
}

// Reading and writing both run through this one list, so the two cannot drift apart in names or
// order. The && chain stops at the first visit that fails and returns 0. m_lockedOnExternalEvents
// is not listed: it is copied between widgets but not saved.
template <typename T>
template <class Visit>
bool_t Widget2D<T>::visitKeys(Visit& visit)
{
    using namespace element_fields;
    return visit(keys::alphaValue(), m_alphaValue) && visit(keys::currentClientPage(), m_currentClientPage) &&
           visit(keys::eventParentCount(), m_eventParentCount) && visit(keys::outOfFocus(), flag(m_outOfFocus)) &&
           visit(keys::forcedFocus(), flag(m_forcedFocus)) &&
           visit(keys::changeDrawOrder(), flag(m_changeDrawOrder)) && visit(keys::toolTipText(), m_toolTipText) &&
           visit(keys::mouseOnText(), m_mouseOnText) &&
           visit(keys::popupMenuBoxTemplateReference(),
                 structure<ObjectGUIDReference>(m_popupMenuBoxTemplateReference));
}

template <typename T>
bool_t Widget2D<T>::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The base level's fields come first, and the widget's fields are not touched when reading
    // those fails.
    if (!WInstanceElement2D<T>::readSerialized_Backwards(deserializer)) return 0;
    element_fields::Reader reader(deserializer);
    return visitKeys(reader);
}

template <typename T>
bool_t Widget2D<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                              bool_t& headerFlag)
{
    if (!WInstanceElement2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
    element_fields::Writer writer(serializer, propertyPass, headerPass, headerFlag);
    return visitKeys(writer);
}

template <typename T>
void Widget2D<T>::copyUnsafe(const IObject* source)
{
    // The old state is cleared inside the callback, so this happens only when the helper hands
    // over the resolved source. Clearing first also drops any popup references, which
    // copy_Backwards would leave as they are.
    copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Widget2D<T>* resolved) {
        clear();
        Widget2D<T>::copy_Backwards(resolved);
    });
}

template <typename T>
IObject* Widget2D<T>::clone() const
{
    // Makes a plain Widget2D whatever the full object is, since the class names are spelled out.
    // The caller owns the new object's reference.
    Widget2D<T>* copied = new Widget2D<T>();
    copied->Widget2D<T>::clear();
    copied->Widget2D<T>::copy_Backwards(this);
    return copied;
}

// The order matters: references are released first, then the instance element is cleared, and only
// then are the pointers overwritten by init_This.
template <typename T>
void Widget2D<T>::clear()
{
    Widget2D<T>::release_This();
    this->m_interfaceInstanceElement2D->clear();
    Widget2D<T>::init_This();
}

QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(Widget2D, WInstanceElement2D<T>, IWidget2D, QOR_WIDGET_2D_CLASS_GUID)

template <typename T>
void Widget2D<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WInstanceElement2D<T>::collectResourceGUIDReferences(recursive, references);
    // A GUID equal to a default-constructed one means that no popup template is set, so nothing is
    // reported for it.
    const guid_t& guid = m_popupMenuBoxTemplateReference.getGUID();
    if (!(guid == guid_t())) references.pushBack(keys::templates(), guid, nullptr);
}

template <typename T>
void Widget2D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WInstanceElement2D<T>::collectGUIDsWhereAvailable(recursive, guids);
}

// Points the popup template at its replacement when the map has one, and otherwise keeps it. The
// reference is then marked dirty, because its GUID no longer belongs to the object it named
// before.
template <typename T>
void Widget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WInstanceElement2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
    const guid_t& guid = m_popupMenuBoxTemplateReference.getGUID();
    if (guid == guid_t()) return;
    auto found = oldToNew.find(guid);
    if (found == oldToNew.end()) return;
    m_popupMenuBoxTemplateReference.setGUID(found->m_second);
    m_popupMenuBoxTemplateReference.setDirty(1);
}

template <typename T>
bool_t Widget2D<T>::readSerialized(IDeserializer* deserializer)
{
    // Starts from the cleared state, so members that are not serialized, such as
    // m_lockedOnExternalEvents, have their start values after reading instead of leftovers.
    Widget2D<T>::clear();
    return Widget2D<T>::readSerialized_Backwards(deserializer);
}

template <typename T>
bool_t Widget2D<T>::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // The lambda may run more than once, with runWritePasses choosing propertyPass. It carries
    // headerFlag by reference, so what one pass sets there is seen by the next and by the caller.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return Widget2D<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

// This object can be one level of a larger one, such as a menu box. Going through the top-level
// object lets calls reach the behaviour of the full widget. When there is no top-level widget of
// this scalar type, the level stands for itself.
template <typename T>
IWidget2D<T>* Widget2D<T>::self() const
{
    IWidget2D<T>* top = interfaceCast<IWidget2D<T>*>(this->getTLIObject());
    return top != nullptr ? top : const_cast<Widget2D<T>*>(this);
}

// ---- plain accessors

// A getter and setter of a widget field: (field type, parameter type, getter, setter, member).
#define QOR_WIDGET2D_FIELDS(X) \
    X(float, float, getAlphaValue, setAlphaValue, m_alphaValue) \
    X(uint32_t, uint32_t, getEventParentCount, setEventParentCount, m_eventParentCount) \
    X(bool_t, bool_t, hasChangeDrawOrder, setChangeDrawOrder, m_changeDrawOrder) \
    X(const String&, const String&, getToolTipText, setToolTipText, m_toolTipText) \
    X(const String&, const String&, getMouseOnText, setMouseOnText, m_mouseOnText) \
    X(bool_t, bool_t, isLockedOnExternalEvents, setLockedOnExternalEvents, m_lockedOnExternalEvents)
#define QOR_DEFINE_WIDGET2D_FIELD(Result, Parameter, get, set, member) \
    template <typename T> \
    Result Widget2D<T>::get() const \
    { \
        return member; \
    } \
    template <typename T> \
    void Widget2D<T>::set(Parameter value) \
    { \
        member = value; \
    }
QOR_WIDGET2D_FIELDS(QOR_DEFINE_WIDGET2D_FIELD)
#undef QOR_DEFINE_WIDGET2D_FIELD
#undef QOR_WIDGET2D_FIELDS

template <typename T>
bool_t Widget2D<T>::hasForcedFocus() const
{
    return m_forcedFocus;
}
// Forced focus also takes the focus, without changing the look.
template <typename T>
void Widget2D<T>::setForcedFocus(bool_t forcedFocus)
{
    // Turning forced focus off leaves m_outOfFocus as it is. The widget loses the focus only when
    // a sibling takes it later or setOutOfFocus is called.
    m_forcedFocus = forcedFocus;
    if (forcedFocus) m_outOfFocus = 0;
}
template <typename T>
const GUIDReference<ITemplate2D<T> >& Widget2D<T>::getPopupMenuBoxTemplateReference() const
{
    return m_popupMenuBoxTemplateReference;
}
template <typename T>
GUIDReference<ITemplate2D<T> >& Widget2D<T>::getMutablePopupMenuBoxTemplateReference()
{
    return m_popupMenuBoxTemplateReference;
}
template <typename T>
void Widget2D<T>::setPopupMenuBoxTemplateReference(const GUIDReference<ITemplate2D<T> >& reference)
{
    m_popupMenuBoxTemplateReference = reference;
}
template <typename T>
Widget2DReserved<T>* Widget2D<T>::getWidget2DReserved() const
{
    // Returned without an added reference, so callers must not release it. It is valid as long as
    // the widget.
    return m_widget2DReserved;
}

// ---- focus and the functional looks

template <typename T>
bool_t Widget2D<T>::isOutOfFocus() const
{
    // A cleared flag of its own is not enough: the question goes up the tree, and one enclosing
    // widget that is out of focus makes this one count as out of focus too.
    if (m_outOfFocus) return 1;
    IWidget2D<T>* above = self()->findParentWidgetByCount(1);
    if (above == nullptr) return 0;
    const bool_t outOfFocus = above->isOutOfFocus();
    above->release();
    return outOfFocus;
}

// Losing the focus concerns this widget and the looks below it, and ignores propagate. Gaining it
// also takes the focus from the siblings and, with propagate, repeats the step for each enclosing
// widget. With siblings A, B and C, where C has forced focus, focusing A leaves A and C with flag
// 0 and B with flag 1 and the out-of-focus look.
template <typename T>
void Widget2D<T>::setOutOfFocus(bool_t outOfFocus, bool_t propagate)
{
    IWidget2D<T>* me = self();
    // In editor mode focus requests are ignored, so neither the flags nor the looks change.
    if (me->getElementReserved()->hasEditorMode()) return;
    if (outOfFocus) {
        m_outOfFocus = outOfFocus;
        setFunctionalAspect(1, 0);
        return;
    }
    // Comes with a reference, so each path out of the function below has to release it.
    ITreeNodeListOfObjects* parent = me->getParent(1);
    IElement* parentElement =
        parent != nullptr && parent->findClassGUID(QOR_ELEMENT_CLASS_GUID) ? interfaceCast<IElement*>(parent) : nullptr;
    if (parentElement != nullptr) {
        const IListOfObjects* siblings = parentElement->getNodes();
        if (siblings == nullptr) {
            if (!me->hasForcedFocus()) setFunctionalAspect(0, 0);
            parent->release();
            return;
        }
        const IObject* top = this->getTLIObject();
        // The widget finds itself among its parent's children, and its own flag is cleared in this
        // loop. It is recognised by its top-level object, because the child's interface pointer
        // and this level's address can differ.
        forEachChild(siblings, Widget2DSignatures<T>::setOutOfFocus, [&](IObject* child) {
            IWidget2D<T>* sibling = asWidget<T>(child);
            if (sibling == nullptr) return;
            Widget2D<T>* level = widgetLevelOf(sibling, Widget2DSignatures<T>::setOutOfFocus);
            if (level->getTLIObject() == top || sibling->hasForcedFocus()) {
                level->m_outOfFocus = 0;
                if (sibling->hasChangeDrawOrder()) {
                    sibling->setDrawOrderFront(sibling->getDrawOrderRank());
                    level->propagateOutOfFocusDrawOrder(0);
                }
            } else {
                // Passing 0 for propagate and 1 for outOfFocus keeps the call within the sibling's
                // subtree, so it cannot come back here.
                sibling->setOutOfFocus(1, 0);
                if (sibling->hasChangeDrawOrder()) level->propagateOutOfFocusDrawOrder(1);
            }
        });
    }
    if (parent != nullptr) parent->release();
    // Runs after the loop because setFunctionalAspect reads m_outOfFocus, which has just been
    // cleared for this widget.
    setFunctionalAspect(0, 0);
    if (!propagate) return;
    IWidget2D<T>* above = me->findParentWidgetByCount(1);
    if (above == nullptr) return;
    // The enclosing widget now does the same among its own siblings and refreshes its whole
    // subtree, this widget included.
    above->setOutOfFocus(0, propagate);
    above->release();
}

// Visits the widgets directly below this one, both its own nodes and those of its unfolded aspect,
// and goes on from each. A widget without changeDrawOrder stops the walk, so the widgets under it
// keep their draw order too.
template <typename T>
void Widget2D<T>::propagateOutOfFocusDrawOrder(bool_t flag)
{
    IWidget2D<T>* me = self();
    auto visit = [flag](IObject* child) {
        IWidget2D<T>* widget = asWidget<T>(child);
        if (widget == nullptr || !widget->hasChangeDrawOrder()) return;
        Widget2D<T>* level = widgetLevelOf(widget, Widget2DSignatures<T>::propagate);
        // Only widgets whose own flag says they are in focus are brought forward, and each keeps
        // its rank. The enclosing widgets' state does not count here.
        if (!level->m_outOfFocus) widget->setDrawOrderFront(widget->getDrawOrderRank());
        level->propagateOutOfFocusDrawOrder(flag);
    };
    forEachChild(me->getNodes(), Widget2DSignatures<T>::propagate, visit);
    if (IElement2D<T>* aspect = me->getUnfoldedAspect())
        forEachChild(aspect->getNodes(), Widget2DSignatures<T>::propagate, visit);
}

// Picks this widget's look and hands the result down, so a disabled or unfocused widget affects
// what lies below it. Gray wins over out of focus: a disabled widget without focus shows "Gray". A
// focused widget inside an unfocused one is given inheritedOutOfFocus 1 and shows "OutOfFocus",
// though its flag stays 0.
template <typename T>
void Widget2D<T>::setFunctionalAspect(bool_t inheritedOutOfFocus, bool_t inheritedGray)
{
    IWidget2D<T>* me = self();
    const bool_t gray = !me->isEnabled() || inheritedGray;
    bool_t outOfFocus = 0;
    const String* action = &keys::normal();
    // In temporary editor mode focus has no influence on the look. outOfFocus stays 0 and is also
    // passed down as 0, so the state inherited from above ends here.
    if (me->getElementReserved()->hasTempEditorMode()) {
        if (gray) action = &keys::gray();
    } else {
        outOfFocus = m_outOfFocus || inheritedOutOfFocus;
        if (gray)
            action = &keys::gray();
        else if (outOfFocus)
            action = &keys::outOfFocusAction();
    }
    selectActionOrNormal(me, *action);
    // Widgets are tested first because a widget is an element as well. Taken as a plain element,
    // it would be passed through without getting a look of its own.
    auto visit = [outOfFocus, gray](IObject* child) {
        if (IWidget2D<T>* widget = asWidget<T>(child))
            widgetLevelOf(widget, Widget2DSignatures<T>::functionalAspect)->setFunctionalAspect(outOfFocus, gray);
        else if (IElement2D<T>* element = asElement2D<T>(child))
            setNestedFunctionalAspect(element, outOfFocus, gray);
    };
    forEachChild(me->getNodes(), Widget2DSignatures<T>::functionalAspect, visit);
    if (IElement2D<T>* aspect = me->getUnfoldedAspect())
        forEachChild(aspect->getNodes(), Widget2DSignatures<T>::functionalAspect, visit);
}

// Plain elements get no look themselves but may contain widgets, so the inherited state is carried
// through them unchanged. The walk hands over at each widget, whose own setFunctionalAspect
// continues below it.
template <typename T>
void Widget2D<T>::setNestedFunctionalAspect(IElement2D<T>* element, bool_t inheritedOutOfFocus, bool_t inheritedGray)
{
    forEachChild(element->getNodes(), Widget2DSignatures<T>::functionalAspect, [&](IObject* child) {
        if (IWidget2D<T>* widget = asWidget<T>(child))
            widgetLevelOf(widget, Widget2DSignatures<T>::functionalAspect)
                ->setFunctionalAspect(inheritedOutOfFocus, inheritedGray);
        else if (IElement2D<T>* nested = asElement2D<T>(child))
            setNestedFunctionalAspect(nested, inheritedOutOfFocus, inheritedGray);
    });
}

// Compares availability instead of the enabled flag, as availability also depends on the enclosing
// widgets. Enabling a widget inside a disabled one leaves it unavailable before and after, so no
// look is recomputed. Disabling an available one turns 1 into 0 and grays its subtree.
template <typename T>
void Widget2D<T>::setEnabled(bool_t enabled)
{
    IWidget2D<T>* me = self();
    const bool_t wasAvailable = me->isAvailable();
    WInstanceElement2D<T>::setEnabled(enabled);
    const bool_t available = me->isAvailable();
    if (available != wasAvailable) setFunctionalAspect(me->isOutOfFocus(), !available);
}

template <typename T>
void Widget2D<T>::updateUnfoldedAspect()
{
    WInstanceElement2D<T>::updateUnfoldedAspect();
    IWidget2D<T>* me = self();
    // After the base level's update the aspect is given the current page and the look again, so
    // that both match the widget's state.
    me->setAspectVariableValueUInt32(keys::pageIndex(), m_currentClientPage);
    setFunctionalAspect(me->isOutOfFocus(), !me->isAvailable());
}

// "PageIndex" is kept in m_currentClientPage, so it is reported as stored already, along with the
// variables the base level knows. The converted value itself is not used, only whether the name
// was found.
template <typename T>
bool_t Widget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    if (WInstanceElement2D<T>::isAspectVariableAlreadyStored(name)) return 1;
    String key(name);
    unsigned char value = 0;
    return widgetAspectVariables().convert(key, value, 1);
}

// ---- client pages and the enclosing widgets

template <typename T>
IElement* Widget2D<T>::currentClientPage() const
{
    // The client pages share one name and differ only by index. The result is null until a page
    // with the current index exists, and it carries no reference for the caller.
    return self()->findByNameAndIndex(keys::clientPage(), m_currentClientPage, 0);
}

// Covers the whole range of indices. The caller must release the returned list.
template <typename T>
IListOfObjects* Widget2D<T>::findClientPages() const
{
    return self()->findElementsByNameAndIndexRange(keys::clientPage(), 0, 0xFFFFFFFFu, 0, nullptr);
}

template <typename T>
IElement* Widget2D<T>::getCurrentClientPage(bool_t addRef) const
{
    IElement* page = currentClientPage();
    if (page != nullptr && addRef) page->addRef();
    return page;
}

template <typename T>
uint32_t Widget2D<T>::getCurrentClientPageIndex() const
{
    return m_currentClientPage;
}

// The page need not exist yet: pushBackToClientPage creates it when the first child is added. The
// aspect variable is set along with the member so that the skin shows the same page.
template <typename T>
void Widget2D<T>::setCurrentClientPage(uint32_t index)
{
    m_currentClientPage = index;
    self()->setAspectVariableValueUInt32(keys::pageIndex(), index);
    m_clientPageDirty = 1;
}

// Returns 0 when no page has this index. The other pages keep their indices, and the current index
// does not move, even when the current page is the one removed.
template <typename T>
bool_t Widget2D<T>::removeClientPage(uint32_t index)
{
    IElement* page = self()->findByNameAndIndex(keys::clientPage(), index, 0);
    if (page == nullptr) return 0;
    // The children are taken out while the page is still in the tree. The pointer has no reference
    // of its own, so the page must not be used after remove.
    page->clearNodes();
    self()->remove(page);
    m_clientPageDirty = 1;
    return 1;
}

template <typename T>
void Widget2D<T>::clearClientPages()
{
    IListOfObjects* pages = findClientPages();
    if (pages == nullptr) return;
    IWidget2D<T>* me = self();
    // The pages are gathered in a separate list first, so removing them from the widget does not
    // disturb the loop.
    forEachChild(pages, Widget2DSignatures<T>::clearClientPages, [me](IObject* page) {
        if (IElement* element = interfaceCast<IElement*>(page)) me->remove(element);
    });
    pages->release();
    m_clientPageDirty = 1;
}

// Adds child to the current page and creates that page if needed. Returns 0 for a null child, when
// no page can be created, or when the page refuses the child.
template <typename T>
bool_t Widget2D<T>::pushBackToClientPage(IElement* child)
{
    if (child == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", Widget2DSignatures<T>::pushBackToClientPage,
                     "Child element cannot be NULL");
        return 0;
    }
    IWidget2D<T>* me = self();
    IElement* page = currentClientPage();
    if (page == nullptr) {
        // A new page fills its parent's area, hidden from the name searches of the skin's paths.
        IElement2D<T>* created = qor_createObject<IElement2D<T> >();
        if (created == nullptr) return 0;
        created->setName(keys::clientPage());
        // Name and index together are what currentClientPage searches for, so the next call finds
        // this page instead of making another.
        created->setIndex(m_currentClientPage);
        created->setVisible(1);
        created->setCanvasRect(ExtRect<T>(Rect<T>(0, 0, 0, 0), anchorValue(PositionXAnchorEnum::LEFT),
                                          anchorValue(PositionYAnchorEnum::TOP), anchorValue(SizeWidthAnchorEnum::RIGHT),
                                          anchorValue(SizeHeightAnchorEnum::BOTTOM), 0, T(65536), 0, T(65536),
                                          ExtVector2<T>()));
        created->setClientPage(1);
        created->setUseCanvasRect(1);
        created->setStretchToCanvas(0);
        created->setHidden(1);
        me->pushBack(created);
        // Drops only the creation reference. The tree holds the page from here on, which is why
        // the pointer is still used below.
        created->release();
        page = created;
    }
    if (!page->pushBack(child)) return 0;
    if (IWidget2D<T>* widget = asWidget<T>(child))
        if (!widget->getElementReserved()->hasTempEditorMode()) widget->setOutOfFocus(0, 1);
    m_clientPageDirty = 1;
    return 1;
}

template <typename T>
bool_t Widget2D<T>::removeFromClientPage(IElement* child)
{
    if (child == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", Widget2DSignatures<T>::removeFromClientPage,
                     "Child element cannot be NULL");
        return 0;
    }
    IElement* page = currentClientPage();
    // Without a page there is nothing to remove, and this counts as success. A page that does not
    // give up the child returns 0 and leaves the dirty mark alone.
    if (page == nullptr) return 1;
    if (!page->remove(child)) return 0;
    m_clientPageDirty = 1;
    return 1;
}

// Empties the current page only. The page itself and the other pages stay.
template <typename T>
void Widget2D<T>::clearChildrenWidgets()
{
    IElement* page = currentClientPage();
    if (page == nullptr) return;
    page->clearNodes();
    m_clientPageDirty = 1;
}

// Tells whether widget encloses this one at some distance. The search starts above this widget, so
// asking about the widget itself returns 0.
template <typename T>
bool_t Widget2D<T>::findParentWidget(IWidget2D<T>* widget) const
{
    IWidget2D<T>* above = nearestEnclosingWidget<T>(self());
    if (above == nullptr) return 0;
    const bool_t found = above == widget ? 1 : above->findParentWidget(widget);
    above->release();
    return found;
}

// Goes count widgets up but stops at the outermost one. With two enclosing widgets, count 1 gives
// the nearer, while 2 and 5 both give the outer one; null means count 0 or no enclosing widget.
// The result has a reference, so the nearer one is released when a further one is returned.
template <typename T>
IWidget2D<T>* Widget2D<T>::findParentWidgetByCount(uint32_t count) const
{
    if (count == 0) return nullptr;
    IWidget2D<T>* above = nearestEnclosingWidget<T>(self());
    if (above == nullptr) return nullptr;
    IWidget2D<T>* further = above->findParentWidgetByCount(count - 1);
    if (further == nullptr) return above;
    above->release();
    return further;
}

// The outermost enclosing widget with a reference for the caller; the widget itself, also with one
// (the caller's release must not free a widget it does not own).
template <typename T>
IWidget2D<T>* Widget2D<T>::getLastWidgetBeforeRoot() const
{
    IWidget2D<T>* outermost = self()->findParentWidgetByCount(1);
    if (outermost == nullptr) {
        IWidget2D<T>* me = self();
        me->addRef();
        return me;
    }
    for (;;) {
        // The next widget is looked up before the current one is released, because the lookup
        // still needs the current one.
        IWidget2D<T>* next = outermost->findParentWidgetByCount(1);
        if (next == nullptr) return outermost;
        outermost->release();
        outermost = next;
    }
}

// Available means enabled, with each enclosing widget enabled as well. One disabled widget further
// up is enough for 0.
template <typename T>
bool_t Widget2D<T>::isAvailable() const
{
    if (!self()->isEnabled()) return 0;
    IWidget2D<T>* above = self()->findParentWidgetByCount(1);
    if (above == nullptr) return 1;
    const bool_t available = above->isAvailable();
    above->release();
    return available;
}

// ---- popup menu boxes

namespace {

// The widget's layout rect (unfolded rect through its temporary matrix), in its unscaled units.
template <typename T>
Rect<T> scaledBoundingRect(IElement2D<T>* element, T scaling)
{
    Element2DReserved<T>* layout = element->getElement2DReserved();
    Rect<T> bounds;
    layout->getUnfoldedRect().transformIntoBoundingRect(layout->getTempMatrix(), bounds);
    // Dividing by the display scaling turns displayed units into layout units: an x of 200 at
    // scaling 2 becomes 100.
    return Rect<T>(bounds.x / scaling, bounds.y / scaling, bounds.width / scaling, bounds.height / scaling);
}

} // namespace

template <typename T>
void Widget2D<T>::openPopupMenuBox(IMenuItem2D<T>* item, IWidget2D<T>* anchor, bool_t dropDown,
                                   IListOfObjects* items)
{
    IWidget2D<T>* me = self();
    // One widget has at most one open box. Closing comes before the argument check, so a call
    // without an anchor or items still closes the old box.
    me->closeOpenedPopupMenuBoxes();
    if (anchor == nullptr || items == nullptr) return;
    // A sub-menu uses the template of the widget that opened the first box of the chain.
    IWidget2D<T>* owner = me;
    if (me->findClassGUID(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID))
        if (IMenuBoxWidget2D<T>* box = interfaceCast<IMenuBoxWidget2D<T>*>(me))
            if (IWidget2D<T>* recorded = box->getMenuBoxWidget2DReserved()->getMenuBoxOwner(0)) owner = recorded;
    ITemplate2D<T>* menuTemplate = interfaceCast<ITemplate2D<T>*>(owner->getPopupMenuBoxTemplateReference().getObject());
    if (menuTemplate == nullptr) return;
    IElement* content = menuTemplate->getContent(0);
    if (content == nullptr || !content->findClassGUID(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID)) return;
    ITreeNodeListOfObjects* rootNode = me->getRoot();
    // root and rootNode are two views of one object with one reference, so only rootNode is
    // released.
    IElement* root = rootNode != nullptr && rootNode->findClassGUID(QOR_ELEMENT_CLASS_GUID)
                         ? interfaceCast<IElement*>(rootNode)
                         : nullptr;
    if (root == nullptr) {
        if (rootNode != nullptr) rootNode->release();
        return;
    }
    // The template keeps its content, and each opening works on a fresh clone.
    IObject* copy = content->clone();
    IMenuBoxWidget2D<T>* box = interfaceCast<IMenuBoxWidget2D<T>*>(copy);
    if (box == nullptr) {
        if (copy != nullptr) copy->release();
        rootNode->release();
        return;
    }
    // The member takes over the clone's reference, so there is no addRef here.
    // closeOpenedPopupMenuBoxes releases it.
    m_openedPopupMenuBox = box;
    box->setListItems(items, 0);

    // A first placement: an anchor at (10, 20) of size 80 by 24 puts a drop-down box at (10, 44),
    // below it, and a side menu at (90, 20), to its right. repositionOpenedPopupMenuBoxes later
    // fits it to the screen.
    const Rect<T> anchorRect = scaledBoundingRect(anchor, anchor->getElement2DReserved()->getDisplayScaling());
    const ExtRect<T>& previous = box->getCanvasRect();
    const Rect<T> placed = dropDown ? Rect<T>(anchorRect.x, anchorRect.y + anchorRect.height, previous.width,
                                              previous.height)
                                    : Rect<T>(anchorRect.x + anchorRect.width, anchorRect.y, previous.width,
                                              previous.height);
    box->setCanvasRect(ExtRect<T>(placed, anchorValue(PositionXAnchorEnum::LEFT), anchorValue(PositionYAnchorEnum::TOP),
                                  previous.widthAnchor, previous.heightAnchor, T(32), T(65536), T(32), T(65536),
                                  ExtVector2<T>()));
    // The box stays invisible until it is repositioned. That function takes the invisible state as
    // the sign that the menu size is still to be recorded, so showing the box here would skip that
    // step.
    box->setVisible(0);
    box->setPendingResizeSignal(1);
    root->pushBack(box);

    // The box lies directly under the root and must rank above the widget it was opened from. If
    // the outermost widget has rank 3, the box gets 4, and a sub-menu opened from that box gets 5
    // when no widget encloses the box.
    IWidget2D<T>* outermost = me->getLastWidgetBeforeRoot();
    const int32_t rank = outermost->getDrawOrderRank() + 1;
    outermost->release();
    box->setDrawOrderRank(rank);
    box->setDrawOrderFront(rank);

    MenuBoxWidget2DReserved<T>* boxState = box->getMenuBoxWidget2DReserved();
    // Recording the owner lets a sub-menu opened from this box find the template again.
    boxState->setMenuBoxOwner(owner);
    boxState->setDropDown(dropDown);
    m_widget2DReserved->setOpenedPopupMenuItem(item);
    m_widget2DReserved->setOpenedPopupMenuWidget(anchor);
    rootNode->release();
}

// Fits the open box to the screen beside its anchor, then does the same for the box opened from
// that one. The walk ends at the first widget that has no open box or no anchor. screenRect is in
// displayed units, and its x and y are not used.
template <typename T>
void Widget2D<T>::repositionOpenedPopupMenuBoxes(const Rect<int>& screenRect)
{
    IMenuBoxWidget2D<T>* box = m_openedPopupMenuBox;
    IWidget2D<T>* anchor = m_openedPopupMenuWidget;
    if (box == nullptr || anchor == nullptr) return;
    const T scaling = anchor->getElement2DReserved()->getDisplayScaling();
    const T screenWidth = T(truncateToInteger<int32_t>(T(screenRect.width) / scaling));
    const T screenHeight = T(truncateToInteger<int32_t>(T(screenRect.height) / scaling));
    const Rect<T> a = scaledBoundingRect(anchor, scaling);
    // The anchor's scaling is used for the box too, so both rects and the screen size are in the
    // same units.
    const Rect<T> b = scaledBoundingRect<T>(box, scaling);
    MenuBoxWidget2DReserved<T>* boxState = box->getMenuBoxWidget2DReserved();
    // On the first call after opening, the box still has its natural size, and this is kept as the
    // menu size. Later calls use the kept size: if they measured the box again, a box once cut to
    // the screen could not grow back.
    if (!box->isVisible(0)) {
        box->setVisible(1);
        boxState->setMenuSize(RectSize<T>(b.width, b.height));
    }
    const RectSize<T> menu = boxState->getMenuSize();
    ExtRect<T>& c = box->getMutableCanvasRect();
    c.widthAnchor = anchorValue(SizeWidthAnchorEnum::WIDTH);
    c.heightAnchor = anchorValue(SizeHeightAnchorEnum::HEIGHT);
    if (boxState->isDropDown()) {
        // A drop-down box is at least as wide as its anchor: with an anchor of 150 and a menu of
        // 120 it becomes 150 wide. On a screen 800 wide with the anchor at x 700, it would end at
        // 850, so it moves left to x 650.
        const T width = a.width > menu.width ? a.width : menu.width;
        c.width = screenWidth < width ? screenWidth : width;
        if (a.x + width > screenWidth)
            c.x = screenWidth - width;
        else
            c.x = a.x < 0 ? T(0) : a.x;
        const T below = a.y + a.height;
        // Opens upwards only if the menu does not fit below and there is more room above. On a
        // screen 600 high, an anchor at y 500 with height 30 leaves 70 below: a menu of 200 goes
        // to y 300, and one of 550 goes to y 0, cut to 500. With the anchor at y 100, the menu of
        // 550 stays below, cut to 470.
        if (a.y > screenHeight - below && below + menu.height > screenHeight) {
            if (menu.height > a.y) {
                c.y = 0;
                c.height = a.y;
            } else {
                c.y = a.y - menu.height;
                c.height = menu.height;
            }
        } else {
            c.y = below;
            c.height = below + menu.height > screenHeight ? screenHeight - below : menu.height;
        }
    } else {
        const T right = a.x + a.width;
        // The same choice sideways. On a screen 800 wide, an anchor at x 600 with width 150 leaves
        // 50 on the right: a menu of 120 goes to x 480, and one of 650 goes to x 0, cut to 600.
        if (a.x > screenWidth - right && right + menu.width > screenWidth) {
            if (menu.width > a.x) {
                c.x = 0;
                c.width = a.x;
            } else {
                c.x = a.x - menu.width;
                c.width = menu.width;
            }
        } else {
            c.x = right;
            c.width = b.x + menu.width > screenWidth ? screenWidth - right : menu.width;
        }
        const T bottom = a.y + a.height;
        // A side menu starts level with the anchor's top. If it would run off the screen and there
        // is more room upwards, its lower edge is aligned with the anchor's instead. With a height
        // of 600, an anchor at y 500 with height 30 and a menu of 200 give y 330.
        if (bottom > screenHeight - a.y && a.y + menu.height > screenHeight) {
            if (menu.height > bottom) {
                c.y = 0;
                c.height = bottom;
            } else {
                c.y = bottom - menu.height;
                c.height = menu.height;
            }
        } else {
            c.y = a.y;
            c.height = b.y + menu.height > screenHeight ? screenHeight - a.y : menu.height;
        }
    }
    // Comes after the new rect is set, because the box may now be smaller than its menu.
    box->updateScrollBars();
    box->repositionOpenedPopupMenuBoxes(screenRect);
}

// Closes the box opened from this widget and the boxes opened from that one in turn. If the tree
// has no root element, nothing is closed and the box stays recorded.
template <typename T>
void Widget2D<T>::closeOpenedPopupMenuBoxes()
{
    if (m_openedPopupMenuBox == nullptr) return;
    ITreeNodeListOfObjects* rootNode = self()->getRoot();
    IElement* root = rootNode != nullptr && rootNode->findClassGUID(QOR_ELEMENT_CLASS_GUID)
                         ? interfaceCast<IElement*>(rootNode)
                         : nullptr;
    if (root == nullptr) {
        if (rootNode != nullptr) rootNode->release();
        return;
    }
    // The rest of the chain first: once out of the tree, the box would no longer reach the root that
    // holds the boxes it opened.
    IMenuBoxWidget2D<T>* box = m_openedPopupMenuBox;
    box->closeOpenedPopupMenuBoxes();
    // The member's reference keeps the box alive after the root lets go of it, until the release
    // below.
    root->remove(box);
    rootNode->release();
    box->release();
    m_openedPopupMenuBox = nullptr;
    // Passing null runs the companion's clearing, which resets the item's opened-box flag and puts
    // the anchor back to "Normal".
    m_widget2DReserved->setOpenedPopupMenuItem(nullptr);
    m_widget2DReserved->setOpenedPopupMenuWidget(nullptr);
}

// The member templates are defined in this source file, so other sources can link only to the
// instances made here. These lines must stay below the definitions, since an explicit
// instantiation covers only members already defined at that point.
template class Widget2DCompanion<float>;
template class Widget2DCompanion<double>;
template class Widget2D<float>;
template class Widget2D<double>;

} // namespace qor
