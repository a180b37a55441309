// Aspect variables: the stored parameters of an instance element. Each pairs a reference by name to
// the template's variable descriptor that declares it with the value itself; a value is taken only
// while the descriptor is bound and of the value's type. Copies and files keep the descriptor's
// name only: the instance binds it again by name.
//
// Instance elements: an element that shows a template. It refers to the template by GUID, holds its
// own clone of the template's content while unfolded (the unfolded aspect, parented to the
// instance's top-level object but not one of its children), selects the aspect shown on that clone,
// pushes its named aspect variables into it along the template's propagation paths and reads
// computed values back. The plain, 2D and 3D classes repeat one design: the shared part is
// InstanceParts over a dimension's traits, and each class forwards to it from thin members.
#ifndef QOR_PROJECT_INSTANCE_H
#define QOR_PROJECT_INSTANCE_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_element2D.h"
#include "qor_element3D.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

#include <type_traits>

namespace qor {

class AspectVariable : public WObject, public virtual IAspectVariable {
public:
    AspectVariable();
    ~AspectVariable() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_IASPECT_VARIABLE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    QOR_DECLARE_CLASS_LEVELS(AspectVariable)

    // Bound only through refObject on the mutable reference; unbound after a copy or a read.
    NameReference<IVariableDescriptorAbstract> m_descriptor;
    // One owner, the aspect variable's; null until a value is set or read.
    IVariableValueAbstract* m_value;
    AspectVariableReserved* m_aspectVariableReserved;

private:
    AspectVariable(const AspectVariable&) = delete;
    AspectVariable& operator=(const AspectVariable&) = delete;
};

// ---- the instance family

// What differs between the plain, 2D and 3D instances: the interfaces of the instance, of its
// unfolded aspect, template and linked view item; the multi-aspect and dynamic-template classes it
// tests for; whether the template governs a new application of the stored values.
struct InstanceDimension {
    typedef IInstanceElement Instance;
    typedef IElement Element;
    typedef ITemplate Template;
    typedef IDynamicTemplate DynamicTemplate;
    typedef IMultiAspectElement MultiAspect;
    typedef IViewItem ViewItem;
    static constexpr bool TEMPLATE_GOVERNS_UPDATE = false;
    static const guid_t& multiAspectClassGUID() { return QOR_MULTI_ASPECT_ELEMENT_CLASS_GUID; }
    static const guid_t& dynamicTemplateClassGUID() { return QOR_DYNAMIC_TEMPLATE_CLASS_GUID; }
    static InstanceElementReserved* companionOf(const Instance* instance)
    {
        return instance->getInstanceElementReserved();
    }
};

template <typename T>
struct InstanceDimension2D {
    typedef IInstanceElement2D<T> Instance;
    typedef IElement2D<T> Element;
    typedef ITemplate2D<T> Template;
    typedef IDynamicTemplate2D<T> DynamicTemplate;
    typedef IMultiAspectElement2D<T> MultiAspect;
    typedef IViewItem2D<T> ViewItem;
    // Stored values reach the content only under a 2D dynamic template, which also rebinds them.
    static constexpr bool TEMPLATE_GOVERNS_UPDATE = true;
    static const guid_t& multiAspectClassGUID() { return QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID; }
    static const guid_t& dynamicTemplateClassGUID() { return QOR_DYNAMIC_TEMPLATE_2D_CLASS_GUID; }
    static InstanceElement2DReserved<T>* companionOf(const Instance* instance)
    {
        return instance->getInstanceElement2DReserved();
    }
};

template <typename T>
struct InstanceDimension3D {
    typedef IInstanceElement3D<T> Instance;
    typedef IElement3D<T> Element;
    typedef ITemplate3D<T> Template;
    typedef IDynamicTemplate3D<T> DynamicTemplate;
    typedef IMultiAspectElement3D<T> MultiAspect;
    typedef IViewItem3D<T> ViewItem;
    static constexpr bool TEMPLATE_GOVERNS_UPDATE = false;
    static const guid_t& multiAspectClassGUID() { return QOR_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID; }
    static const guid_t& dynamicTemplateClassGUID() { return QOR_DYNAMIC_TEMPLATE_3D_CLASS_GUID; }
    static InstanceElement3DReserved<T>* companionOf(const Instance* instance)
    {
        return instance->getInstanceElement3DReserved();
    }
};

// The three parts of an aspect selection, in the order in which an unfolded aspect selects them.
enum class InstanceAspectPart { FEATURE, STATE, ACTION };

// The instance level shared by the three classes: its data and the algorithms over it. The owning
// class passes itself (the implementation object) and its top-level object where an algorithm
// needs them; nothing here logs.
template <class Dimension>
class InstanceParts {
public:
    typedef typename Dimension::Instance Instance;
    typedef typename Dimension::Element Element;
    typedef typename Dimension::Template Template;
    typedef typename Dimension::MultiAspect MultiAspect;
    typedef typename Dimension::ViewItem ViewItem;

    InstanceParts()
        : m_aspectVariables(nullptr), m_unfoldedAspect(nullptr), m_aspectVariablesLock(0), m_aspectDifferenceLock(0),
          m_linkedItem(nullptr)
    {
    }

    void init();
    void release();
    // The template GUID (dirty, no object), the selection and a clone of the source's map when it
    // has one; the unfolded aspect, the lock counters and the linked item are not copied.
    void copyFrom(const InstanceParts& source);

    String& selected(InstanceAspectPart part);
    const String& selected(InstanceAspectPart part) const { return const_cast<InstanceParts*>(this)->selected(part); }
    // Stores the selection the unfolded aspect accepted and passes it to the linked item.
    bool_t select(const Instance* top, InstanceAspectPart part, const String& name);
    // A clone of content (null: none), parented to parent, marked and selected as stored.
    void unfold(const Element* content, ITreeNodeListOfObjects* parent);
    // Resets the unfolded aspect's parent (others may hold it) and drops it.
    void dropUnfoldedAspect();

    // The template's descriptor of name; null while the reference is dirty or unresolved, the
    // template is no dynamic template of this dimension or does not declare name.
    IVariableDescriptorAbstract* findDescriptor(const String& name) const;
    // The generic setter: takes over one owner of value on every path.
    bool_t store(Instance* top, const String& name, IVariableValueAbstract* value);
    void update();
    IVariableValueAbstract* readFeedback(const String& name, bool_t reset) const;

    ViewItem* getLinkedItem(bool_t addRef) const;
    void setLinkedItem(ViewItem* item) { setMember(m_linkedItem, item); }

    // The keys after the element base's; an "aspectVariables" item that is no aspect variable is
    // skipped with a WARNING under function.
    bool_t read(IDeserializer* deserializer, const char* function);
    bool_t write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag);

    void collectResourceGUIDReferences(HashMultiSet<String, guid_t>& references) const;
    void replaceGUIDsWhereAvailable(HashMap<guid_t, guid_t>& oldToNew);

    GUIDReference<Template> m_reference;
    // Variable name to IAspectVariable, in the order of the latest store of each name; one owner.
    IHashMapOfObjects<String>* m_aspectVariables;
    String m_selectedAspectFeature;
    String m_selectedAspectState;
    String m_selectedAspectAction;
    // The instance's own clone of the template content; one owner.
    Element* m_unfoldedAspect;
    // Advisory nesting counters for the code that writes aspect variables.
    uint32_t m_aspectVariablesLock;
    uint32_t m_aspectDifferenceLock;
    // The container-view item this instance shows; one owner.
    ViewItem* m_linkedItem;

private:
    // The unfolded aspect (or clone) as a multi-aspect element of this dimension, else null.
    static MultiAspect* asMultiAspect(Element* element);
    const IHashMapOfObjects<String>* templateDescriptors() const;
    void push(const IVariableDescriptorAbstract* descriptor, IVariableValueAbstract* value) const;

    InstanceParts(const InstanceParts&) = delete;
    InstanceParts& operator=(const InstanceParts&) = delete;
};

// The companion of an instance class: its level of the lifecycle and its linked view item.
template <class Owner, class Interface, class Abstract, class Item>
class InstanceCompanion : public BackwardsReserved<Owner, Interface, Abstract> {
public:
    explicit InstanceCompanion(Owner* owner) : BackwardsReserved<Owner, Interface, Abstract>(owner) {}

    Item* getLinkedItem(bool_t addRef) const override { return this->m_object->m_instance.getLinkedItem(addRef); }
    void setLinkedItem(Item* item) override { this->m_object->m_instance.setLinkedItem(item); }
    void copy_Backwards(const Interface* source) override { this->copyLevel_Backwards(source, __PRETTY_FUNCTION__); }
};

// The members that every instance class declares beside its interface's operations.
#define QOR_DECLARE_INSTANCE_CLASS_MEMBERS(Class, Dim, Companion, member) \
    typedef Dim Dimension; \
    Class(); \
    ~Class() override; \
    QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
    unsigned int getClassVersion() const override; \
    void init_This(); \
    void release_This(); \
    void copy_Backwards(const Class* p_src); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer); \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag); \
    /* The implementation object's top-level object as this class's interface. */ \
    typename Dimension::Instance* getTopLevelInstance() const; \
    InstanceParts<Dimension> m_instance; \
    Companion* m_##member##Reserved; \
    \
private: \
    Class(const Class&) = delete; \
    Class& operator=(const Class&) = delete; \
    \
public:

class InstanceElement;
typedef InstanceCompanion<InstanceElement, IInstanceElement, InstanceElementReserved, IViewItem>
    InstanceElementCompanion;

class InstanceElement : public Element, public virtual IInstanceElement {
public:
    QOR_DECLARE_INSTANCE_CLASS_MEMBERS(InstanceElement, InstanceDimension, InstanceElementCompanion, instanceElement)
    QOR_IINSTANCE_ELEMENT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

template <typename T>
class InstanceElement2D : public Element2D<T>, public virtual IInstanceElement2D<T> {
public:
    typedef InstanceCompanion<InstanceElement2D<T>, IInstanceElement2D<T>, InstanceElement2DReserved<T>,
                              IViewItem2D<T> >
        Companion;
    QOR_DECLARE_INSTANCE_CLASS_MEMBERS(InstanceElement2D, InstanceDimension2D<T>, Companion, instanceElement2D)
    QOR_IINSTANCE_ELEMENT2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    // Also lists the unfolded aspect (by exact name) and what matches inside it.
    IListOfObjects* findElementsByNameAndIndexRange(const String& name, uint32_t firstIndex, uint32_t lastIndex,
                                                    bool_t recursive, IListOfObjects* output) const override;
};

template <typename T>
class InstanceElement3D : public Element3D<T>, public virtual IInstanceElement3D<T> {
public:
    typedef InstanceCompanion<InstanceElement3D<T>, IInstanceElement3D<T>, InstanceElement3DReserved<T>,
                              IViewItem3D<T> >
        Companion;
    QOR_DECLARE_INSTANCE_CLASS_MEMBERS(InstanceElement3D, InstanceDimension3D<T>, Companion, instanceElement3D)
    QOR_IINSTANCE_ELEMENT3D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
};

extern template class InstanceElement2D<float>;
extern template class InstanceElement2D<double>;
extern template class InstanceElement3D<float>;
extern template class InstanceElement3D<double>;

} // namespace qor

#endif
