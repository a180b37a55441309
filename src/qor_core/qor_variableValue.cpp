// qor::VariableValueAbstract, the copy of a value into a field reference, and the variable values
// of the scalar, text, GUID and reference kinds.
#include "qor_variableValue.h"

namespace qor {

namespace {

// Writes the value of type Type through the reference's change operation `change` (the operation
// of Type's own kind); the reference decides whether its field takes it.
template <typename Type, typename Change>
bool_t copyThroughReference(VariableValueAbstract* value, VariableReferenceAbstract* reference, Change change)
{
    // A cross-cast from the abstract base to the typed interface. A value that does not implement
    // it gives 0 and the reference is not touched.
    IVariableValue<Type>* typedValue = dynamic_cast<IVariableValue<Type>*>(value);
    if (typedValue == nullptr) return 0;
    if constexpr (ValueTypeTraits<Type>::KIND == ValueKindEnum::OBJECT_REFERENCE) {
        // The clone flag is read before the pointer.
        const bool_t cloneObject = typedValue->isCloneObject();
        // Only object references pass the extra flag, which tells the field whether to clone the
        // object.
        return (reference->*change)(typedValue->getValue(), cloneObject) ? 1 : 0;
    } else {
        return (reference->*change)(typedValue->getValue()) ? 1 : 0;
    }
}

} // namespace

VariableValueAbstract::VariableValueAbstract() : m_name(), m_variableValueAbstractReserved(nullptr)
{
    m_variableValueAbstractReserved = new VariableValueAbstractReserved(this);
    VariableValueAbstract::init_This();
}

VariableValueAbstract::~VariableValueAbstract()
{
    VariableValueAbstract::release_This();
    m_variableValueAbstractReserved->release();
}

void VariableValueAbstract::init_This() {}

void VariableValueAbstract::release_This() { m_name.clear(); }

// Copies the Object part and the name only. The companion is left out because each object creates
// its own in the constructor and releases it in the destructor.
void VariableValueAbstract::copy_Backwards(const VariableValueAbstract* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_name = p_src->m_name;
}

void VariableValueAbstract::copyUnsafe(const IObject* source)
{
    if (source == static_cast<const IObject*>(this)) return;
    const VariableValueAbstract* valueSource = dynamic_cast<const VariableValueAbstract*>(source);
    // A bare Object has no name to read.
    if (source != nullptr && valueSource == nullptr) return;
    // The qualified call resets this level and the Object part only, even if the object is of a
    // derived class; VariableValue<T> overrides copyUnsafe to clear and copy its held value too.
    VariableValueAbstract::clear();
    copy_Backwards(valueSource);
}

IObject* VariableValueAbstract::clone() const
{
    // Builds a bare abstract value, so a typed class must override this or its clone would lose
    // the held value. The caller receives the new object.
    VariableValueAbstract* copied = new VariableValueAbstract();
    copied->copyUnsafe(this);
    return copied;
}

void VariableValueAbstract::clear()
{
    // Levels are released from the derived class down to Object and initialised on the way back
    // up. VariableValue<T>::clear wraps this whole call between its own release and init.
    VariableValueAbstract::release_This();
    Object::clear();
    VariableValueAbstract::init_This();
}

const String& VariableValueAbstract::getClassName() const
{
    return qor_getNameAssociatedToType<IVariableValueAbstract>(nullptr);
}

const guid_t& VariableValueAbstract::getClassGUID() const { return QOR_VARIABLE_VALUE_ABSTRACT_CLASS_GUID; }

bool_t VariableValueAbstract::findClassGUID(const guid_t& classGUID) const
{
    // Each level tests its own GUID and hands the rest to its base, so a typed value also answers
    // to the abstract GUID. findInterfaceObjectByClassGUID follows the same chain and must accept
    // the same GUIDs.
    return classGUID == QOR_VARIABLE_VALUE_ABSTRACT_CLASS_GUID ? 1 : Object::findClassGUID(classGUID);
}

IObject* VariableValueAbstract::findInterfaceObjectByClassGUID(const guid_t& classGUID) const
{
    if (classGUID == QOR_VARIABLE_VALUE_ABSTRACT_CLASS_GUID) return const_cast<VariableValueAbstract*>(this);
    return Object::findInterfaceObjectByClassGUID(classGUID);
}

void VariableValueAbstract::collectResourceGUIDReferences(bool_t recursive,
                                                          HashMultiSet<String, guid_t>& references) const
{
    Object::collectResourceGUIDReferences(recursive, references);
}

void VariableValueAbstract::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Object::collectGUIDsWhereAvailable(recursive, guids);
}

void VariableValueAbstract::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Object::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

bool_t VariableValueAbstract::readSerialized(IDeserializer* deserializer)
{
    return readSerialized_Backwards(deserializer);
}

bool_t VariableValueAbstract::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
{
    // The lambda writes every level for the pass it is given. It captures headerFlag by reference,
    // so what the levels set reaches the caller.
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return VariableValueAbstract::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
    });
}

bool_t VariableValueAbstract::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    // Only the result of the read decides success; found is required by the call but not examined
    // here.
    return deserializer->readSingleStringVariable(variableKeys::name(), found, m_name, nullptr);
}

bool_t VariableValueAbstract::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                        bool_t headerPass, bool_t& headerFlag)
{
    // The base part goes first and a failure stops the rest. VariableValue<T> calls this method
    // before writing its value, giving the order Object, name, value, which the read side follows
    // too.
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleStringField(serializer, variableKeys::name(), m_name, propertyPass, headerPass, headerFlag);
}

// A typed value returns a new reference built on the address of its held value; a bare one has no
// value to refer to, so callers must expect null.
VariableReferenceAbstract* VariableValueAbstract::createVariableReference() { return nullptr; }

bool_t VariableValueAbstract::copyValueToVariableReference(VariableReferenceAbstract* reference)
{
    if (reference == nullptr) return 0;
    // The dynamic type decides; codes without a change operation (the GUID reference, 78) call nothing.
    switch (static_cast<int>(getClassVariableTypeEnum())) {
// Each table row of a referenced kind becomes one case: its code is the label, its Type selects
// the template instance and its op is pasted onto changeValue to name the operation. Rows of other
// kinds expand to nothing and end in the default.
#define QOR_VARIABLE_VALUE_COPY_CASE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_REFERENCED_KIND(kind, case code: \
        return copyThroughReference<Type>(this, reference, &VariableReferenceAbstract::changeValue##op);)
        QOR_VALUE_TYPES(QOR_VARIABLE_VALUE_COPY_CASE)
#undef QOR_VARIABLE_VALUE_COPY_CASE
    default:
        return 0;
    }
}

unsigned long VariableValueAbstract::getValueSize() const { return 0; }

// The result is the number of bytes written. A bare value leaves the buffer alone, while a typed
// one copies its HELD_SIZE bytes.
unsigned long VariableValueAbstract::copyValueToData(void*) const { return 0; }

const String& VariableValueAbstract::getName() const { return m_name; }

void VariableValueAbstract::setName(const String& name) { m_name = name; }

VariableValueAbstractReserved* VariableValueAbstract::getVariableValueAbstractReserved() const
{
    return m_variableValueAbstractReserved;
}

} // namespace qor

// Every kind but the structures (qor_variableValueStructure.cpp).
#define QOR_VARIABLE_VALUE_INSTANTIATE_PLAIN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_PLAIN_VALUE_KIND_##kind(template class qor::VariableValue<Type>;)
// The kind of a table row is pasted onto this prefix to choose a filter. A TEXT row keeps its
// instantiation, whereas a STRUCTURE row drops it, since a second definition of the same instance
// would break the one-definition rule. A new kind needs its own filter here, or the pasted name
// stays unexpanded and does not compile.
#define QOR_IF_PLAIN_VALUE_KIND_NONE(...)
#define QOR_IF_PLAIN_VALUE_KIND_SCALAR(...) __VA_ARGS__
#define QOR_IF_PLAIN_VALUE_KIND_TEXT(...) __VA_ARGS__
#define QOR_IF_PLAIN_VALUE_KIND_STRUCTURE(...)
#define QOR_IF_PLAIN_VALUE_KIND_GUID(...) __VA_ARGS__
#define QOR_IF_PLAIN_VALUE_KIND_GUID_REFERENCE(...) __VA_ARGS__
#define QOR_IF_PLAIN_VALUE_KIND_STRING_REFERENCE(...) __VA_ARGS__
#define QOR_IF_PLAIN_VALUE_KIND_OBJECT_REFERENCE(...) __VA_ARGS__
// The header declares these instances extern, so other sources rely on the definitions produced
// here when linking.
QOR_VALUE_TYPES(QOR_VARIABLE_VALUE_INSTANTIATE_PLAIN)
