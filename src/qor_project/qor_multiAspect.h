// Element aspects and multi-aspect elements. An aspect is one look of a multi-aspect element, named
// by a feature, a state and an action, with the element layers (GUIDs of the holder's direct
// children) shown while it is selected; the aspect only stores them. A multi-aspect element keeps
// its aspects by their joined texts, selects one by feature, state and action, and resolves the
// selected aspect's layers against its own children.
//
// The plain, 2D and 3D multi-aspect elements share one design: the aspect map, the selection, the
// running layers, the lookup through them and the files are written once (MultiAspectLevel), over
// the interface of each dimension; the named classes call it from thin members, and the 2D and 3D
// classes are one class definition stamped for each base.
#ifndef QOR_PROJECT_MULTI_ASPECT_H
#define QOR_PROJECT_MULTI_ASPECT_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_element2D.h"
#include "qor_element3D.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

namespace qor {

class ElementAspect : public WObject, public virtual IElementAspect {
public:
    ElementAspect();
    ~ElementAspect() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_IELEMENT_ASPECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Copies of the layers keep only the GUIDs: each copy resolves against its own holder.
    QOR_DECLARE_CLASS_LEVELS(ElementAspect)

    String m_feature;
    String m_state;
    String m_action;
    Array<ObjectGUIDReference> m_elementLayers;
    ElementAspectReserved* m_elementAspectReserved;

private:
    ElementAspect(const ElementAspect&) = delete;
    ElementAspect& operator=(const ElementAspect&) = delete;
};

// ---- the shared design of the multi-aspect elements

// The place of a text in an aspect key.
enum class AspectPart { FEATURE, STATE, ACTION };

// The aspect map, the selection and the current aspect of a multi-aspect element of interface
// Interface, with the algorithms on them. The element itself is passed to the operations that
// reach its tree; operations that a derived class may override are called on its top-level object.
template <class Interface>
class MultiAspectLevel {
public:
    explicit MultiAspectLevel(const char* defaultSelection) : m_defaultSelection(defaultSelection) { init(); }
    ~MultiAspectLevel() { release(); }

    // The map and the current aspect to none, the selection to its default.
    void init();
    // Drops the map (and its owners of the aspects) and empties the selection.
    void release();

    bool_t pushBackAspect(IElementAspect* aspect);
    bool_t removeAspect(const String& key);
    void clearAllAspects();
    const String& getSelected(AspectPart part) const { return *selectedText(part); }
    // Selects text in its part, the other parts from the stored selection (an empty one first set
    // to "Normal", which stays); false without a map or an aspect of that key.
    bool_t select(AspectPart part, const String& text);
    // The current aspect's layers, each resolved to the element's direct child of its GUID; null
    // without a current aspect or when a layer names no such child (that layer is reset).
    Array<ObjectGUIDReference>* getRunningAspectLayers(const Element& element) const;
    // A nodes[...] path searched below the running layers first, then as the element's own.
    VariableReferenceAbstract* getVariableReference(Element& element, const String& name);

    // The map cloned (every aspect, same keys, same order); the selection is not copied.
    void copyFrom(const MultiAspectLevel& source);
    bool_t read(IDeserializer* deserializer);
    bool_t write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag) const;
    // The layer GUIDs of every aspect, not only the current one's.
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew);

    IHashMapOfObjects<String>* m_aspects;
    String m_selectedAspectFeature;
    String m_selectedAspectState;
    String m_selectedAspectAction;
    // The aspect of the selection, held without an owner of its own.
    IElementAspect* m_currentAspect;

private:
    String* selectedText(AspectPart part) const;
    // The current aspect as the element's top-level object reports it.
    static IElementAspect* currentAspectOf(const Element& element);

    const char* m_defaultSelection;
    MultiAspectLevel(const MultiAspectLevel&) = delete;
    MultiAspectLevel& operator=(const MultiAspectLevel&) = delete;
};

// The operations of a multi-aspect element class over its level m_multiAspect.
#define QOR_DEFINE_MULTI_ASPECT_OPERATIONS() \
    Array<ObjectGUIDReference>* getRunningAspectLayers() const override \
    { \
        return m_multiAspect.getRunningAspectLayers(*this); \
    } \
    bool_t pushBackAspect(IElementAspect* aspect) override { return m_multiAspect.pushBackAspect(aspect); } \
    bool_t removeAspect(const String& key) override { return m_multiAspect.removeAspect(key); } \
    void clearAllAspects() override { m_multiAspect.clearAllAspects(); } \
    const String& getSelectedAspectFeature() const override { return m_multiAspect.getSelected(AspectPart::FEATURE); } \
    bool_t selectAspectFeature(const String& feature) override \
    { \
        return m_multiAspect.select(AspectPart::FEATURE, feature); \
    } \
    const String& getSelectedAspectState() const override { return m_multiAspect.getSelected(AspectPart::STATE); } \
    bool_t selectAspectState(const String& state) override { return m_multiAspect.select(AspectPart::STATE, state); } \
    const String& getSelectedAspectAction() const override { return m_multiAspect.getSelected(AspectPart::ACTION); } \
    bool_t selectAspectAction(const String& action) override \
    { \
        return m_multiAspect.select(AspectPart::ACTION, action); \
    } \
    IElementAspect* getCurrentAspect() const override { return m_multiAspect.m_currentAspect; } \
    VariableReferenceAbstract* getVariableReference(const String& name) override \
    { \
        return m_multiAspect.getVariableReference(*this, name); \
    }

// ---- qor::MultiAspectElement

class MultiAspectElement : public Element, public virtual IMultiAspectElement {
public:
    MultiAspectElement();
    ~MultiAspectElement() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_DEFINE_MULTI_ASPECT_OPERATIONS()
    MultiAspectElementReserved* getMultiAspectElementReserved() const override;
    QOR_DECLARE_CLASS_LEVELS(MultiAspectElement)

    MultiAspectLevel<IMultiAspectElement> m_multiAspect;
    MultiAspectElementReserved* m_multiAspectElementReserved;
};

// ---- qor::MultiAspectElement2D<T> and qor::MultiAspectElement3D<T>: the same level over the 2D or
// 3D element; EXTRA declares what one dimension adds.
#define QOR_DECLARE_MULTI_ASPECT_DIMENSION_CLASS(Class, Base, member, EXTRA) \
    template <typename T> \
    class Class : public Base<T>, public virtual I##Class<T> { \
    public: \
        Class(); \
        ~Class() override; \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        QOR_DEFINE_MULTI_ASPECT_OPERATIONS() \
        EXTRA \
        Class##Reserved<T>* get##Class##Reserved() const override; \
        QOR_DECLARE_CLASS_LEVELS(Class<T>) \
        \
        MultiAspectLevel<I##Class<T> > m_multiAspect; \
        Class##Reserved<T>* m_##member##Reserved; \
    }; \
    extern template class Class<float>; \
    extern template class Class<double>;

// The 2D form: this element takes action, every sibling that is a 2D multi-aspect element
// otherAction (or "Normal" when it refuses it); false without a parent element with children.
QOR_DECLARE_MULTI_ASPECT_DIMENSION_CLASS(
    MultiAspectElement2D, Element2D, multiAspectElement2D,
    bool_t selectAspectActionExclusive(const String& action, const String& otherAction) override;)
QOR_DECLARE_MULTI_ASPECT_DIMENSION_CLASS(MultiAspectElement3D, Element3D, multiAspectElement3D, )
#undef QOR_DECLARE_MULTI_ASPECT_DIMENSION_CLASS

} // namespace qor

#endif
