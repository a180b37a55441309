/*
 * Implements elements that show a template: an instance keeps a GUID reference to the template, a
 * cloned unfolded aspect, the selected feature, state and action, and a map of aspect variables.
 * InstanceParts holds the logic common to the plain, 2D and 3D classes, which one macro generates
 * and which forward to it. A value set by name is checked against the template's descriptor, put
 * in the map and pushed along the descriptor's paths into the clone. unfold() replaces the clone
 * without pushing values, so update() has to follow it. Feedback runs the other way, from a field
 * of the clone into a new value object.
 */
#include "qor_instance.h"

#include "qor_aspectVariableStore.h"
#include "qor_containerOfObjects.h"
#include "qor_elementFields.h"
#include "qor_interfaceCast.h"
#include "qor_projectMembers.h"
#include "qor_variableReference.h"

namespace qor {

namespace {

// The macro also serves strings that are not keys: the last three are the class name forced on the
// list read, the category for collected template GUIDs and the fallback aspect name.
QOR_SERIALIZED_KEY(descriptorKey, "descriptor")
QOR_SERIALIZED_KEY(valueKey, "value")
QOR_SERIALIZED_KEY(referenceKey, "reference")
QOR_SERIALIZED_KEY(selectedAspectFeatureKey, "selectedAspectFeature")
QOR_SERIALIZED_KEY(selectedAspectStateKey, "selectedAspectState")
QOR_SERIALIZED_KEY(selectedAspectActionKey, "selectedAspectAction")
QOR_SERIALIZED_KEY(aspectVariablesKey, "aspectVariables")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")
QOR_SERIALIZED_KEY(templatesCategoryName, "Templates")
QOR_SERIALIZED_KEY(normalAspect, "Normal")

} // namespace

// ---- qor::AspectVariable

AspectVariable::AspectVariable() : m_value(nullptr), m_aspectVariableReserved(nullptr)
{
    WObject::initObjectInterface();
    m_aspectVariableReserved = new BackwardsReserved<AspectVariable, IAspectVariable, AspectVariableReserved>(this);
    init_This();
}

AspectVariable::~AspectVariable()
{
    AspectVariable::release_This();
    m_aspectVariableReserved->release();
}

// The value is not walked: GUIDs inside it belong to whoever reads them out.
QOR_DEFINE_OBJECT_CLASS_IDENTITY(AspectVariable, WObject, IAspectVariable, QOR_ASPECT_VARIABLE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(AspectVariable)

unsigned int AspectVariable::getClassVersion() const { return 100; }

// Overwrites the pointer without releasing it, so this may run only while no value is held, as in
// the constructor.
void AspectVariable::init_This() { m_value = nullptr; }

void AspectVariable::release_This()
{
    m_descriptor.clear();
    releaseMember(m_value);
}

void AspectVariable::copy_Backwards(const AspectVariable* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_descriptor = p_src->m_descriptor;
    // The clone is made before the old value is dropped. In the other order, copying an object
    // onto itself would lose the value before it could be cloned.
    IVariableValueAbstract* value = cloneMember(p_src->m_value);
    clearMember(m_value);
    m_value = value;
}

bool_t AspectVariable::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!readSingleStructureTypeVariable(deserializer, descriptorKey(), found, m_descriptor)) return 0;
    // The old value goes once the descriptor has been read, and a failed value read does not bring
    // it back. A failed descriptor read returns earlier and leaves the old value in place.
    clearMember(m_value);
    return readMemberObject(deserializer, valueKey(), m_value, String::getConstEmpty());
}

// "descriptor" as an ObjectNameReference structure, then "value" as an object; nothing in the
// first pass of a text format.
bool_t AspectVariable::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The template calls below deduce their record type from this reference, so the structure is
    // declared and written as an ObjectNameReference and not under the typed reference's name.
    const ObjectNameReference& descriptor = m_descriptor;
    if (headerPass) {
        const String& structure = qor_getNameAssociatedToType<ObjectNameReference>(nullptr);
        // When this returns 0 the structure's fields are not declared here, yet the variable below
        // still is, since it needs just the structure's name.
        if (serializer->beginWriteHeaderStructure(structure)) {
            // A flag of its own, so that what the nested fields set in it does not reach this
            // object's headerFlag.
            bool_t descriptorFlag = 0;
            const_cast<ObjectNameReference&>(descriptor).writeSerialized(serializer, 1, descriptorFlag);
            serializer->endWriteHeaderStructure();
        }
        if (!serializer->writeHeaderVariable(descriptorKey(), RAW_TYPE_STRUCTURE, 0, structure)) return 0;
    } else if (isElementPass(propertyPass)) {
        if (!writeSingleStructureTypeVariable(serializer, descriptorKey(), descriptor, 0)) return 0;
    }
    return writeMemberObject(serializer, valueKey(), m_value, propertyPass, headerPass, headerFlag);
}

const NameReference<IVariableDescriptorAbstract>& AspectVariable::getDescriptor() const { return m_descriptor; }
NameReference<IVariableDescriptorAbstract>& AspectVariable::getMutableDescriptor() { return m_descriptor; }

void AspectVariable::setDescriptor(const NameReference<IVariableDescriptorAbstract>& descriptor)
{
    m_descriptor = descriptor;
}

IVariableValueAbstract* AspectVariable::getValue() const { return m_value; }

// The caller's owner passes to the aspect variable on success only; a refused value stays the
// caller's.
bool_t AspectVariable::setValue(IVariableValueAbstract* value)
{
    // The descriptor object supplies the type to compare with. An aspect variable whose descriptor
    // is merely named, not bound to an object, therefore refuses a value; bind it with refObject()
    // first.
    const IObject* descriptor = m_descriptor.getObject();
    if (descriptor == nullptr || value == nullptr) return 0;
    if (value->getClassVariableTypeEnum() != descriptor->getClassVariableTypeEnum()) return 0;
    // The old value's owner is given up before the new one is stored. Because the caller hands
    // over an owner with the value, passing the value already held works as well.
    releaseMember(m_value);
    m_value = value;
    return 1;
}

AspectVariableReserved* AspectVariable::getAspectVariableReserved() const { return m_aspectVariableReserved; }

// ---- the shared instance level

namespace {

// What a feedback read leaves in a field when asked to reset it.
template <class Field>
void resetFeedbackField(Field& field)
{
    // With if constexpr the branches not taken are not compiled for a given Field, which matters
    // because a number has no clear(). A field that is neither a number nor a pointer must offer
    // clear().
    if constexpr (std::is_arithmetic<Field>::value) {
        field = Field(0);
    } else if constexpr (std::is_pointer<Field>::value) {
        // The field's own owner goes; the value object keeps one of its own.
        if (field != nullptr) field->release();
        // Without the null the element would still point to an object whose owner it has given up.
        field = nullptr;
    } else {
        field.clear();
    }
}

// A value object holding a copy of the referenced field, which is reset when asked.
template <class Field>
IVariableValueAbstract* readFeedbackField(VariableReferenceAbstract* reference, bool_t reset)
{
    // A reference to a field of another type, or one that addresses no variable, gives null and
    // leaves the field alone.
    VariableReference<Field>* typed = interfaceCast<VariableReference<Field>*>(reference);
    if (typed == nullptr || typed->m_variable == nullptr) return nullptr;
    IVariableValue<Field>* value = qor_createObject<IVariableValue<Field> >();
    if (value == nullptr) return nullptr;
    // Copy first, reset second: a float field of 3.5 read with reset gives a value of 3.5 and
    // leaves 0 in the field. The other order would hand out the 0.
    value->setValue(*typed->m_variable);
    if (reset) resetFeedbackField(*typed->m_variable);
    return value;
}

// The field kinds that have value classes; a GUID, a GUID reference and the integer vectors
// without value classes give no feedback.
#define QOR_FEEDBACK_KIND_NONE(...)
// Each of these macros either passes its argument through or drops it. The case macro below pastes
// a row's kind onto the prefix, so a GUID row produces no case label and its type ends in the
// default branch.
#define QOR_FEEDBACK_KIND_SCALAR(...) __VA_ARGS__
#define QOR_FEEDBACK_KIND_TEXT(...) __VA_ARGS__
#define QOR_FEEDBACK_KIND_STRUCTURE(...) __VA_ARGS__
#define QOR_FEEDBACK_KIND_GUID(...)
#define QOR_FEEDBACK_KIND_GUID_REFERENCE(...)
#define QOR_FEEDBACK_KIND_STRING_REFERENCE(...) __VA_ARGS__
#define QOR_FEEDBACK_KIND_OBJECT_REFERENCE(...) __VA_ARGS__

// Turns the runtime type code of the reference into a compile-time field type. The reference must
// not be null, which readFeedback() checks before the call; the caller also keeps its owner.
IVariableValueAbstract* readFeedbackValue(VariableReferenceAbstract* reference, bool_t reset)
{
    switch (static_cast<int>(reference->getClassVariableTypeEnum())) {
#define QOR_FEEDBACK_CASE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_FEEDBACK_KIND_##kind(case code: return readFeedbackField<Type>(reference, reset);)
        // Expands to one case for each row whose kind passes its argument through. Two such rows
        // with the same code would not compile.
        QOR_VALUE_TYPES(QOR_FEEDBACK_CASE)
#undef QOR_FEEDBACK_CASE
    default: return nullptr;
    }
}

// The aspect variable of a map entry, or null.
IAspectVariable* asAspectVariable(IObject* object) { return interfaceCast<IAspectVariable*>(object); }

// One row of each selection part: the instance's string, the multi-aspect element's operations and
// the view item's.
template <class Dimension>
struct SelectionOperations {
    typedef typename Dimension::MultiAspect MultiAspect;
    // Pointers to methods let select() and unfold() treat the three parts with one piece of code.
    // A pointer to a virtual method still calls the override of the actual object.
    bool_t (MultiAspect::*m_select)(const String&);
    const String& (MultiAspect::*m_selected)() const;
    bool_t (IViewItem::*m_selectOnItem)(const String&);
};

template <class Dimension>
const SelectionOperations<Dimension>& selectionOperations(InstanceAspectPart part)
{
    typedef typename Dimension::MultiAspect M;
    // The row order has to follow the numeric values of InstanceAspectPart, because the part is
    // the index. A new part needs a row here, an entry in selected() and one in g_aspectParts.
    static const SelectionOperations<Dimension> rows[] = {
        {&M::selectAspectFeature, &M::getSelectedAspectFeature, &IViewItem::selectAspectFeature},
        {&M::selectAspectState, &M::getSelectedAspectState, &IViewItem::selectAspectState},
        {&M::selectAspectAction, &M::getSelectedAspectAction, &IViewItem::selectAspectAction},
    };
    // There is no range check: the code relies on FEATURE, STATE and ACTION being 0, 1 and 2.
    return rows[static_cast<int>(part)];
}

// The order in which unfold() applies the stored selections to a new clone: feature, then state,
// then action.
const InstanceAspectPart g_aspectParts[] = {InstanceAspectPart::FEATURE, InstanceAspectPart::STATE,
                                            InstanceAspectPart::ACTION};

} // namespace

template <class Dimension>
void InstanceParts<Dimension>::init()
{
    // Runs after construction or release only: nothing is held here.
    m_aspectVariables = nullptr;
    // release() leaves these strings empty, so init() has to follow it before the instance is used
    // again with its default selections.
    m_selectedAspectFeature = normalAspect();
    m_selectedAspectState = normalAspect();
    m_selectedAspectAction = normalAspect();
    m_unfoldedAspect = nullptr;
    // These are nesting counters, not flags: after two locks and one unlock the counter is 1 and
    // the query still reports locked. release() does not touch them.
    m_aspectVariablesLock = m_aspectDifferenceLock = 0;
    m_linkedItem = nullptr;
}

// Gives up what the instance holds and empties its strings, but leaves the lock counters to
// init().
template <class Dimension>
void InstanceParts<Dimension>::release()
{
    releaseMember(m_aspectVariables);
    // The parent link has to be cut while the pointer is still held, for the same reason as in
    // dropUnfoldedAspect().
    if (m_unfoldedAspect != nullptr) m_unfoldedAspect->setParent(nullptr);
    releaseMember(m_unfoldedAspect);
    m_reference.clear();
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
    releaseMember(m_linkedItem);
}

// Copies what describes the instance: the template reference, the selections and the variables.
// The unfolded aspect, the lock counters and the linked view item belong to the one object and are
// not copied, so the copy has to be unfolded itself.
template <class Dimension>
void InstanceParts<Dimension>::copyFrom(const InstanceParts& source)
{
    m_reference = source.m_reference;
    m_selectedAspectFeature = source.m_selectedAspectFeature;
    m_selectedAspectState = source.m_selectedAspectState;
    m_selectedAspectAction = source.m_selectedAspectAction;
    // A source without a map leaves the map held here as it is; it does not empty it.
    if (source.m_aspectVariables != nullptr) {
        clearMember(m_aspectVariables);
        m_aspectVariables = cloneMember(source.m_aspectVariables);
    }
}

template <class Dimension>
String& InstanceParts<Dimension>::selected(InstanceAspectPart part)
{
    // The array is local but holds the addresses of the members, so the reference returned stays
    // valid after the call and writing through it changes the instance.
    String* parts[] = {&m_selectedAspectFeature, &m_selectedAspectState, &m_selectedAspectAction};
    return *parts[static_cast<int>(part)];
}

template <class Dimension>
typename InstanceParts<Dimension>::MultiAspect* InstanceParts<Dimension>::asMultiAspect(Element* element)
{
    // The multi-aspect interface is looked up by GUID and not cast from the element directly. A
    // null element or one without that class gives null, which the callers take as content with no
    // aspects to choose from. They do not release the result, so it must not be used longer than
    // the element.
    if (element == nullptr || !element->findClassGUID(Dimension::multiAspectClassGUID())) return nullptr;
    return interfaceCast<MultiAspect*>(element->findInterfaceObjectByClassGUID(Dimension::multiAspectClassGUID()));
}

// Selects one part on the unfolded aspect, stores the name and passes it on to the view item. The
// order matters: a name the multi-aspect refuses is neither stored nor shown.
template <class Dimension>
bool_t InstanceParts<Dimension>::select(const Instance* top, InstanceAspectPart part, const String& name)
{
    // Before anything is unfolded there is nothing to select on, so the call fails and the stored
    // name stays as it was.
    if (m_unfoldedAspect == nullptr) return 0;
    const SelectionOperations<Dimension>& operations = selectionOperations<Dimension>(part);
    String& stored = selected(part);
    if (MultiAspect* multiAspect = asMultiAspect(m_unfoldedAspect)) {
        if (!(multiAspect->*operations.m_select)(name)) return 0;
        // The name is read back from the multi-aspect, so the string stored is the one it reports
        // and not simply the one asked for.
        stored = (multiAspect->*operations.m_selected)();
    } else {
        // Content that is not multi-aspect has nothing to check the name against, so whatever name
        // is given is kept.
        stored = name;
    }
    // The item is looked up on the top-level instance, which need not be the object that holds
    // these parts. The argument 0 asks for no extra reference, hence no release here.
    ViewItem* item = Dimension::companionOf(top)->getLinkedItem(0);
    // Having no view item is not a failure: the selection above is already complete.
    if (item == nullptr) return 1;
    // A 0 from the item becomes the result but undoes nothing; the multi-aspect and the stored
    // string already have the new name.
    return (item->*operations.m_selectOnItem)(stored);
}

template <class Dimension>
void InstanceParts<Dimension>::dropUnfoldedAspect()
{
    if (m_unfoldedAspect == nullptr) return;
    // Other owners (the scene's unfolded list, an event) may keep the clone: no walk up from it
    // may reach this instance any more.
    m_unfoldedAspect->setParent(nullptr);
    clearMember(m_unfoldedAspect);
}

// Replaces the unfolded aspect with a clone of the content, or just drops it when the content is
// null. The caller keeps its content; the instance owns the clone.
template <class Dimension>
void InstanceParts<Dimension>::unfold(const Element* content, ITreeNodeListOfObjects* parent)
{
    if (content == nullptr) {
        dropUnfoldedAspect();
        return;
    }
    // Cloned before the old aspect is dropped, because the content passed in may be that aspect
    // itself or something it owns, and could be gone after the drop.
    Element* clone = cloneMember(content);
    dropUnfoldedAspect();
    m_unfoldedAspect = clone;
    // If cloning failed, the old aspect has been dropped all the same and the instance is left
    // with none.
    if (clone == nullptr) return;
    clone->setParent(parent);
    clone->setAsUnfoldedAspect(1);
    MultiAspect* multiAspect = asMultiAspect(clone);
    if (multiAspect == nullptr) return;
    // The clone falls back to "Normal" per part; the stored selection stays as it is.
    for (InstanceAspectPart part : g_aspectParts) {
        // Say the stored state is "Hover" and the new content lacks it: the clone shows "Normal"
        // while selected() still gives "Hover", so a later unfold of content that has "Hover"
        // selects it again.
        const SelectionOperations<Dimension>& operations = selectionOperations<Dimension>(part);
        if (!(multiAspect->*operations.m_select)(selected(part))) (multiAspect->*operations.m_select)(normalAspect());
    }
}

template <class Dimension>
const IHashMapOfObjects<String>* InstanceParts<Dimension>::templateDescriptors() const
{
    // Null comes back while the reference has no template object, and also when the template is
    // not a dynamic one, since descriptors are read from dynamic templates here.
    IObject* shown = m_reference.getObject();
    if (shown == nullptr || !shown->findClassGUID(Dimension::dynamicTemplateClassGUID())) return nullptr;
    const typename Dimension::DynamicTemplate* dynamicTemplate =
        interfaceCast<const typename Dimension::DynamicTemplate*>(shown);
    return dynamicTemplate != nullptr ? dynamicTemplate->getVariableDescriptors() : nullptr;
}

template <class Dimension>
IVariableDescriptorAbstract* InstanceParts<Dimension>::findDescriptor(const String& name) const
{
    // As long as the reference reports itself dirty no descriptor is found. store() then refuses
    // values and readFeedback() returns null.
    if (m_reference.isDirty()) return nullptr;
    return findDescriptorIn(templateDescriptors(), name);
}

// Sets the value on the unfolded aspect once for each propagation path, so a descriptor with three
// paths changes up to three fields. The same value object serves them all, and its owner stays
// with the caller.
template <class Dimension>
void InstanceParts<Dimension>::push(const IVariableDescriptorAbstract* descriptor, IVariableValueAbstract* value) const
{
    if (m_unfoldedAspect == nullptr || descriptor == nullptr || value == nullptr) return;
    // A path that addresses nothing changes nothing.
    const List<String>& paths = descriptor->getPropagationPaths();
    for (typename List<String>::const_iterator path = paths.beginConst(); path != paths.endConst(); ++path)
        m_unfoldedAspect->setVariableValue(*path, value);
}

// Takes over the caller's owner of a value that is not null, whatever the result: a refused value
// is released here. The caller must not release it after a 0, unlike with
// AspectVariable::setValue().
template <class Dimension>
bool_t InstanceParts<Dimension>::store(Instance* top, const String& name, IVariableValueAbstract* value)
{
    if (value == nullptr) return 0;
    IVariableDescriptorAbstract* descriptor = findDescriptor(name);
    // Both an unknown name and a value of another type end here, before the map or the unfolded
    // aspect has been touched.
    if (descriptor == nullptr || value->getClassVariableTypeEnum() != descriptor->getClassVariableTypeEnum()) {
        value->release();
        return 0;
    }
    IAspectVariable* variable = qor_createObject<IAspectVariable>();
    if (variable == nullptr) {
        value->release();
        return 0;
    }
    // The descriptor must be bound before setValue(), which compares the value's type with the
    // bound object and refuses everything without one.
    variable->getMutableDescriptor().refObject(descriptor, name);
    // setValue() takes the owner on success only, so a refused value is released here. getValue()
    // is then null and the push below does nothing.
    if (!variable->setValue(value)) value->release();
    // A name that the top-level object keeps in a field of its own is pushed, not stored.
    if (!top->isAspectVariableAlreadyStored(name)) {
        IHashMapOfObjects<String>* map = getMutableMember(m_aspectVariables, 0);
        if (map != nullptr) {
            // pushBack() keeps the first entry of a name, so the old entry has to go for the new
            // value to count. Setting "Title" twice leaves one entry, with the second value.
            if (map->find(name) != map->end()) map->remove(name);
            map->pushBack(name, variable, nullptr);
        }
    }
    // The push has to come before the release below: a variable that was not put in the map may
    // end there, and its value with it.
    push(descriptor, variable->getValue());
    variable->release();
    return 1;
}

// Pushes the stored values into the current unfolded aspect again, as is needed after unfold() has
// replaced it. Without an aspect or a map there is nothing to do.
template <class Dimension>
void InstanceParts<Dimension>::update()
{
    if (m_unfoldedAspect == nullptr || m_aspectVariables == nullptr) return;
    // Where the dimension sets this constant, nothing is pushed unless the template shown is a
    // dynamic one. In the other dimensions entries that are already bound are pushed even without
    // such a template.
    if (Dimension::TEMPLATE_GOVERNS_UPDATE) {
        IObject* shown = m_reference.getObject();
        if (shown == nullptr || !shown->findClassGUID(Dimension::dynamicTemplateClassGUID())) return;
    }
    // The descriptors to bind copied or read entries by name; bound entries are pushed without them.
    const IHashMapOfObjects<String>* descriptors = templateDescriptors();
    for (HashMapOfObjectsIterator<String> entry = m_aspectVariables->begin(); entry != m_aspectVariables->end();
         ++entry) {
        IAspectVariable* variable = asAspectVariable(entry->m_second);
        // An entry of another class is passed over and does not end the loop; the same holds below
        // for an entry whose descriptor can't be found.
        if (variable == nullptr) continue;
        const IVariableDescriptorAbstract* descriptor =
            interfaceCast<const IVariableDescriptorAbstract*>(variable->getDescriptor().getObject());
        if (descriptor == nullptr) {
            // Copied or read: bound again by its name, or skipped.
            const String& descriptorName = variable->getDescriptor().getName();
            // An entry with neither a descriptor object nor a name can't be bound to anything.
            if (descriptorName.getLength() == 0) continue;
            IVariableDescriptorAbstract* found = findDescriptorIn(descriptors, descriptorName);
            if (found == nullptr) continue;
            // Binding the entry here saves the lookup next time: the following update() gets the
            // descriptor object straight from the variable.
            variable->getMutableDescriptor().refObject(found, String::getConstEmpty());
            descriptor = found;
        }
        push(descriptor, variable->getValue());
    }
}

// Returns a new value object, whose owner goes to the caller, or null when the name, the aspect or
// the field can't be found. The method is const, yet with reset it changes the field in the
// unfolded aspect.
template <class Dimension>
IVariableValueAbstract* InstanceParts<Dimension>::readFeedback(const String& name, bool_t reset) const
{
    const IVariableDescriptorAbstract* descriptor = findDescriptor(name);
    if (descriptor == nullptr || m_unfoldedAspect == nullptr) return nullptr;
    // The first path only.
    const List<String>& paths = descriptor->getPropagationPaths();
    // A descriptor may have no path at all, and the iterator must not be dereferenced then.
    if (paths.beginConst() == paths.endConst()) return nullptr;
    VariableReferenceAbstract* reference = m_unfoldedAspect->getVariableReference(*paths.beginConst());
    if (reference == nullptr) return nullptr;
    IVariableValueAbstract* value = readFeedbackValue(reference, reset);
    // The reference object is ours to release, and only after the read, which works through it.
    // The value holds its own copy and does not depend on it.
    reference->release();
    return value;
}

template <class Dimension>
typename InstanceParts<Dimension>::ViewItem* InstanceParts<Dimension>::getLinkedItem(bool_t addRef) const
{
    // With addRef set the caller has to release the item it gets; with 0 the pointer is merely
    // lent, as select() uses it.
    if (addRef && m_linkedItem != nullptr) m_linkedItem->addRef();
    return m_linkedItem;
}

namespace {

// A selection string: an absent key leaves it as it is ("Normal" after clearing).
struct SelectionField {
    // A wrapper type of its own makes the visitors pick their special overload. As a plain string,
    // an absent key would be read as empty in the text formats and overwrite "Normal".
    String& m_value;
};

// Adds one overload to the shared Reader. The using declaration for operator() is needed because
// an operator() declared here would otherwise hide all those of the base, and the other keys could
// not be visited.
struct InstanceKeyReader : element_fields::Reader {
    using element_fields::Reader::Reader;
    using element_fields::Reader::operator();
    bool_t operator()(const String& key, SelectionField field)
    {
        bool_t found = 0;
        String read;
        // Reads into a local string, so the field changes only when the key was found.
        if (!m_instanceDeserializer->readSingleStringVariable(key, found, read, nullptr)) return 0;
        if (found) field.m_value = read;
        return 1;
    }
    // The base keeps its deserializer private, hence this second pointer. The inherited
    // constructor does not set it, so it must be assigned before the first visit, as read() does.
    IDeserializer* m_instanceDeserializer;
};

// The writing counterpart, with the using declaration for the same reason as in the reader.
struct InstanceKeyWriter : element_fields::Writer {
    using element_fields::Writer::Writer;
    using element_fields::Writer::operator();
    bool_t operator()(const String& key, SelectionField field)
    {
        // The cast selects the base's plain string overload, so a selection is written like any
        // other string child value.
        return element_fields::Writer::operator()(key, static_cast<const String&>(field.m_value));
    }
};

// The instance keys in file order, after the element base's; the aspect variables travel as a list.
template <class Parts, class Visit>
bool_t visitInstanceKeys(Parts& parts, IListOfObjects*& aspectVariables, Visit& visit)
{
    using namespace element_fields;
    // Naming ObjectGUIDReference gives the structure one registered name in all the dimensions,
    // whatever template interface the typed reference has. A visit that returns 0 keeps the later
    // keys from being visited.
    return visit(referenceKey(), structure<ObjectGUIDReference>(parts.m_reference)) &&
           visit(selectedAspectFeatureKey(), SelectionField{parts.m_selectedAspectFeature}) &&
           visit(selectedAspectStateKey(), SelectionField{parts.m_selectedAspectState}) &&
           visit(selectedAspectActionKey(), SelectionField{parts.m_selectedAspectAction}) &&
           visit(aspectVariablesKey(), heldObject(aspectVariables, listOfObjectsType()));
}

} // namespace

// Reads the reference and the selections straight into the members, and the variables into a
// temporary list from which the map is built. After a failure, the fields read up to then keep
// their new values.
template <class Dimension>
bool_t InstanceParts<Dimension>::read(IDeserializer* deserializer, const char* function)
{
    IListOfObjects* list = nullptr;
    InstanceKeyReader reader(deserializer);
    reader.m_instanceDeserializer = deserializer;
    const bool_t read = visitInstanceKeys(*this, list, reader);
    // Without the key, or after a failed read, the map stays as it was. A list that was read
    // replaces the whole map, even when the list is empty.
    if (read && list != nullptr) {
        clearMember(m_aspectVariables);
        m_aspectVariables = qor_createObject<IHashMapOfObjects<String> >();
        forEachItemOf(list, [&](IObject* item) {
            // If the map could not be created, m_aspectVariables is null and the items are passed
            // over; the read still succeeds.
            if (item == nullptr || m_aspectVariables == nullptr) return;
            IAspectVariable* variable = asAspectVariable(item);
            if (variable == nullptr) {
                // An item of a foreign class costs a warning and is left out, but does not make
                // the read fail.
                qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                             "The item of class %s in aspectVariables is not an aspect variable, it is skipped",
                             item->getClassName().m_data);
                return;
            }
            // Keyed by the value's name; the map keeps the first of a name.
            IVariableValueAbstract* value = variable->getValue();
            // The list carries no keys, so the name has to come from the value. A variable without
            // a value has no name to file it under and is dropped.
            if (value != nullptr) m_aspectVariables->pushBack(value->getName(), variable, nullptr);
        });
    }
    // The list was just a carrier and is released on success and failure alike; the variables put
    // in the map live on there.
    releaseMember(list);
    return read;
}

// Runs once for each pass and builds the temporary list anew each time. The variables themselves
// stay with the map.
template <class Dimension>
bool_t InstanceParts<Dimension>::write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                       bool_t& headerFlag)
{
    IListOfObjects* list = nullptr;
    // No map means that the key is visited with a null object, while an empty map gives an empty
    // list.
    if (m_aspectVariables != nullptr) {
        list = qor_createObject<IListOfObjects>();
        if (list == nullptr) return 0;
        // The entries alone go into the list, not their map keys; read() rebuilds the keys from
        // the names of the values.
        for (HashMapOfObjectsIterator<String> entry = m_aspectVariables->beginConst();
             entry != m_aspectVariables->endConst(); ++entry)
            list->pushBack(entry->m_second);
    }
    InstanceKeyWriter writer(serializer, propertyPass, headerPass, headerFlag);
    const bool_t written = visitInstanceKeys(*this, list, writer);
    releaseMember(list);
    return written;
}

template <class Dimension>
void InstanceParts<Dimension>::collectResourceGUIDReferences(HashMultiSet<String, guid_t>& references) const
{
    // A null GUID stands for no template, so it is left out of the references. The others are
    // filed under the category name.
    if (!isNullGUID(m_reference.getGUID())) references.pushBack(templatesCategoryName(), m_reference.getGUID(), nullptr);
}

template <class Dimension>
void InstanceParts<Dimension>::replaceGUIDsWhereAvailable(HashMap<guid_t, guid_t>& oldToNew)
{
    // A null GUID is not looked up, so no entry of the map can turn an empty reference into a real
    // one.
    if (isNullGUID(m_reference.getGUID())) return;
    // With a map that renames A to B, a reference to A becomes B and a reference to C, which is
    // not in the map, keeps its GUID.
    HashMap<guid_t, guid_t>::iterator renamed = oldToNew.findConst(m_reference.getGUID());
    // The template object stays until the layout engine resolves the new GUID.
    if (renamed != oldToNew.endConst()) m_reference.setGUID(renamed->m_second);
}

// The member templates are defined in this source file, so these five instantiations are what the
// instance classes link against. A new dimension needs a line here.
template class InstanceParts<InstanceDimension>;
template class InstanceParts<InstanceDimension2D<float> >;
template class InstanceParts<InstanceDimension2D<double> >;
template class InstanceParts<InstanceDimension3D<float> >;
template class InstanceParts<InstanceDimension3D<double> >;

// ---- the instance classes

// Each class's prefix, class and base, by the class's name.
#define QOR_INSTANCE_PREFIX_InstanceElement
// The prefix above is empty because this class is not a template; the macro body can then put the
// prefix before each member for all three classes. The bare Name is kept apart since constructors
// and destructors are named without the <T>.
#define QOR_INSTANCE_CLASS_InstanceElement InstanceElement
#define QOR_INSTANCE_PREFIX_InstanceElement2D template <typename T>
#define QOR_INSTANCE_CLASS_InstanceElement2D InstanceElement2D<T>
#define QOR_INSTANCE_PREFIX_InstanceElement3D template <typename T>
#define QOR_INSTANCE_CLASS_InstanceElement3D InstanceElement3D<T>

// The list of setter kinds passes a code with each row, so the parameter has to be there although
// this macro does not use it.
#define QOR_DEFINE_INSTANCE_TYPED_SETTER(Name, Kind, code, Value) \
    QOR_DEFINE_TYPED_ASPECT_SETTER(QOR_INSTANCE_PREFIX_##Name, QOR_INSTANCE_CLASS_##Name, Kind, Value)

// The members of an instance class: Name the class name, Base its element base, Interface its
// interface (over T for the template classes), the interfaces of its template and unfolded aspect and
// its declared companion as the interface spells them, member the companion's member prefix and
// Getter the companion getter of the interface.
#define QOR_DEFINE_INSTANCE_CLASS(Name, Base, Interface, classGUID, TemplateInterface, ElementInterface, Companion, \
                                  member, Getter) \
    QOR_INSTANCE_PREFIX_##Name QOR_INSTANCE_CLASS_##Name::Name() : m_##member##Reserved(nullptr) \
    { \
        m_##member##Reserved = new typename std::remove_pointer<decltype(m_##member##Reserved)>::type(this); \
        QOR_INSTANCE_CLASS_##Name::init_This(); \
    } \
    QOR_INSTANCE_PREFIX_##Name QOR_INSTANCE_CLASS_##Name::~Name() \
    { \
        QOR_INSTANCE_CLASS_##Name::release_This(); \
        m_##member##Reserved->release(); \
    } \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(QOR_INSTANCE_PREFIX_##Name, QOR_INSTANCE_CLASS_##Name, Base, Interface, \
                                       classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(QOR_INSTANCE_PREFIX_##Name, QOR_INSTANCE_CLASS_##Name) \
    QOR_DEFINE_OBJECT_WRITE_FRAME_IN(QOR_INSTANCE_PREFIX_##Name, QOR_INSTANCE_CLASS_##Name) \
    QOR_INSTANCE_PREFIX_##Name unsigned int QOR_INSTANCE_CLASS_##Name::getClassVersion() const { return 100; } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::init_This() { m_instance.init(); } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::release_This() { m_instance.release(); } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::copy_Backwards(const QOR_INSTANCE_CLASS_##Name* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        Base::copy_Backwards(p_src); \
        m_instance.copyFrom(p_src->m_instance); \
    } \
    QOR_INSTANCE_PREFIX_##Name bool_t QOR_INSTANCE_CLASS_##Name::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return Base::readSerialized_Backwards(deserializer) && m_instance.read(deserializer, __PRETTY_FUNCTION__); \
    } \
    QOR_INSTANCE_PREFIX_##Name bool_t QOR_INSTANCE_CLASS_##Name::writeSerialized_Backwards( \
        ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag) \
    { \
        return Base::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0) && \
               m_instance.write(serializer, propertyPass, headerPass, headerFlag); \
    } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::collectResourceGUIDReferences( \
        bool_t recursive, HashMultiSet<String, guid_t>& references) const \
    { \
        Base::collectResourceGUIDReferences(recursive, references); \
        m_instance.collectResourceGUIDReferences(references); \
    } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::collectGUIDsWhereAvailable(bool_t recursive, \
                                                                                         List<guid_t>& guids) const \
    { \
        Base::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::replaceGUIDsWhereAvailable( \
        bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        Base::replaceGUIDsWhereAvailable(recursive, oldToNew); \
        m_instance.replaceGUIDsWhereAvailable(oldToNew); \
    } \
    QOR_INSTANCE_PREFIX_##Name auto QOR_INSTANCE_CLASS_##Name::getTopLevelInstance() const \
        -> typename Dimension::Instance* \
    { \
        typedef typename Dimension::Instance Instance; \
        Instance* top = interfaceCast<Instance*>(this->getTLIObject()); \
        return top != nullptr ? top : const_cast<QOR_INSTANCE_CLASS_##Name*>(this); \
    } \
    QOR_INSTANCE_PREFIX_##Name auto QOR_INSTANCE_CLASS_##Name::getReference() const \
        -> const GUIDReference<TemplateInterface>& \
    { \
        return m_instance.m_reference; \
    } \
    QOR_INSTANCE_PREFIX_##Name auto QOR_INSTANCE_CLASS_##Name::getMutableReference() \
        -> GUIDReference<TemplateInterface>& \
    { \
        return m_instance.m_reference; \
    } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::setReference( \
        const GUIDReference<TemplateInterface>& reference) \
    { \
        m_instance.m_reference = reference; \
    } \
    QOR_INSTANCE_PREFIX_##Name IHashMapOfObjects<String>* QOR_INSTANCE_CLASS_##Name::getAspectVariables(bool_t) const \
    { \
        return m_instance.m_aspectVariables; \
    } \
    QOR_ASPECT_VARIABLE_SETTER_KINDS(QOR_DEFINE_INSTANCE_TYPED_SETTER, Name) \
    QOR_INSTANCE_PREFIX_##Name bool_t QOR_INSTANCE_CLASS_##Name::setAspectVariableValue(const String& name, \
                                                                                       IVariableValueAbstract* value) \
    { \
        return m_instance.store(getTopLevelInstance(), name, value); \
    } \
    QOR_INSTANCE_PREFIX_##Name bool_t QOR_INSTANCE_CLASS_##Name::isAspectVariableAlreadyStored(const String&) \
    { \
        return 0; \
    } \
    QOR_DEFINE_INSTANCE_LOCK(Name, areAspectVariablesLocked, AspectVariables, m_aspectVariablesLock) \
    QOR_DEFINE_INSTANCE_LOCK(Name, isAspectDifferenceLocked, AspectDifference, m_aspectDifferenceLock) \
    QOR_DEFINE_INSTANCE_SELECTION(Name, Feature, FEATURE) \
    QOR_DEFINE_INSTANCE_SELECTION(Name, State, STATE) \
    QOR_DEFINE_INSTANCE_SELECTION(Name, Action, ACTION) \
    QOR_INSTANCE_PREFIX_##Name auto QOR_INSTANCE_CLASS_##Name::getUnfoldedAspect() const \
        -> ElementInterface* \
    { \
        return m_instance.m_unfoldedAspect; \
    } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::setUnfoldedAspect( \
        ElementInterface* content) \
    { \
        m_instance.unfold(content, interfaceCast<ITreeNodeListOfObjects*>(getTopLevelInstance())); \
    } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::updateUnfoldedAspect() { m_instance.update(); } \
    QOR_INSTANCE_PREFIX_##Name IVariableValueAbstract* QOR_INSTANCE_CLASS_##Name::getFeedbackValue(const String& name, \
                                                                                                  bool_t reset) \
    { \
        return m_instance.readFeedback(name, reset); \
    } \
    QOR_INSTANCE_PREFIX_##Name auto QOR_INSTANCE_CLASS_##Name::Getter() const -> Companion* \
    { \
        return m_##member##Reserved; \
    }

// A nesting counter: unlocking at 0 leaves 0.
#define QOR_DEFINE_INSTANCE_LOCK(Name, query, What, counter) \
    QOR_INSTANCE_PREFIX_##Name bool_t QOR_INSTANCE_CLASS_##Name::query() const { return m_instance.counter != 0; } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::lock##What() { ++m_instance.counter; } \
    QOR_INSTANCE_PREFIX_##Name void QOR_INSTANCE_CLASS_##Name::unlock##What() \
    { \
        if (m_instance.counter > 0) --m_instance.counter; \
    }

// Part becomes a piece of the method names and PART the enumerator, so Feature and FEATURE give
// getSelectedAspectFeature() and selectAspectFeature(). The selection goes in with the top-level
// instance, through which select() finds the view item.
#define QOR_DEFINE_INSTANCE_SELECTION(Name, Part, PART) \
    QOR_INSTANCE_PREFIX_##Name const String& QOR_INSTANCE_CLASS_##Name::getSelectedAspect##Part() const \
    { \
        return m_instance.selected(InstanceAspectPart::PART); \
    } \
    QOR_INSTANCE_PREFIX_##Name bool_t QOR_INSTANCE_CLASS_##Name::selectAspect##Part(const String& name) \
    { \
        return m_instance.select(getTopLevelInstance(), InstanceAspectPart::PART, name); \
    }

// Macros are expanded here and not where they are defined, so the class macro can use the lock and
// selection macros that follow it. In the generated classes getTopLevelInstance() falls back to
// the object itself when there is no top-level object of the instance interface, so it does not
// return null.
QOR_DEFINE_INSTANCE_CLASS(InstanceElement, Element, IInstanceElement, QOR_INSTANCE_ELEMENT_CLASS_GUID, ITemplate,
                          IElement, InstanceElementReserved, instanceElement, getInstanceElementReserved)
QOR_DEFINE_INSTANCE_CLASS(InstanceElement2D, Element2D<T>, IInstanceElement2D<T>, QOR_INSTANCE_ELEMENT_2D_CLASS_GUID,
                          ITemplate2D<T>, IElement2D<T>, InstanceElement2DReserved<T>, instanceElement2D,
                          getInstanceElement2DReserved)
QOR_DEFINE_INSTANCE_CLASS(InstanceElement3D, Element3D<T>, IInstanceElement3D<T>, QOR_INSTANCE_ELEMENT_3D_CLASS_GUID,
                          ITemplate3D<T>, IElement3D<T>, InstanceElement3DReserved<T>, instanceElement3D,
                          getInstanceElement3DReserved)

// ---- what only the 2D instance has

template <typename T>
bool_t InstanceElement2D<T>::selectAspectActionExclusive(const String& action, const String& siblingsAction)
{
    // The top-level instance is the one that sits in the parent's child list, so its parent is
    // asked for, and it is the object compared with the siblings below.
    IInstanceElement2D<T>* top = getTopLevelInstance();
    // The argument 1 asks for a counted reference, which is why each exit after the null check
    // releases parentNode.
    ITreeNodeListOfObjects* parentNode = top->getParent(1);
    if (parentNode == nullptr) return 0;
    IElement* parent = interfaceCast<IElement*>(parentNode);
    IListOfObjects* siblings = parent != nullptr && parentNode->findClassGUID(QOR_ELEMENT_CLASS_GUID)
                                   ? parent->getNodes()
                                   : nullptr;
    if (siblings == nullptr) {
        parentNode->release();
        return 0;
    }
    // Gives this instance the action and the other 2D instances under the same parent
    // siblingsAction. With siblings A, B and C, a call on B with "Pressed" and "Normal" leaves B
    // pressed and sets A and C to "Normal".
    forEachItemOf(siblings, [&](IObject* child) {
        if (child == nullptr || !child->findClassGUID(QOR_INSTANCE_ELEMENT_2D_CLASS_GUID)) return;
        IInstanceElement2D<T>* sibling = interfaceCast<IInstanceElement2D<T>*>(child);
        if (sibling == nullptr) return;
        // An instance that refuses its action, this one included, is asked for "Normal" instead.
        if (!sibling->selectAspectAction(sibling == top ? action : siblingsAction))
            sibling->selectAspectAction(normalAspect());
    });
    parentNode->release();
    // The 1 tells that the siblings were gone through, not that each of them accepted its action.
    return 1;
}

template <typename T>
IListOfObjects* InstanceElement2D<T>::findElementsByNameAndIndexRange(const String& name, uint32_t firstIndex,
                                                                      uint32_t lastIndex, bool_t recursive,
                                                                      IListOfObjects* output) const
{
    // Without a child list neither the children nor the unfolded aspect are searched.
    if (getTopLevelInstance()->getNodes() == nullptr) return output;
    output = Element2D<T>::findElementsByNameAndIndexRange(name, firstIndex, lastIndex, recursive, output);
    IElement2D<T>* unfolded = m_instance.m_unfoldedAspect;
    // The base search may give back null, and then there is no list to add to.
    if (output == nullptr || unfolded == nullptr) return output;
    // unfold() does not put the clone in a child list, so the base search does not come across it
    // there and it is compared here. It is added by name alone; the index range is applied in the
    // searches of the levels.
    if (unfolded->getName() == name) output->pushBack(unfolded);
    // The search does not go down into an unfolded aspect that is a client page, though the page
    // itself may have been added above.
    if (recursive && !unfolded->isClientPage())
        unfolded->findElementsByNameAndIndexRange(name, firstIndex, lastIndex, 1, output);
    return output;
}

// These lines generate the 2D and 3D classes for both number types. The plain InstanceElement is
// no template and needs no such line.
template class InstanceElement2D<float>;
template class InstanceElement2D<double>;
template class InstanceElement3D<float>;
template class InstanceElement3D<double>;

} // namespace qor
