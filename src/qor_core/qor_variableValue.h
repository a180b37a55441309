// qor::VariableValueAbstract and qor::VariableValue<T>: a named value of one of the 67 value types,
// with their companions. One template serves every value type; the behaviour differs by value kind
// only (ValueTypeTraits<T>::KIND), never by type.
#ifndef QOR_CORE_VARIABLE_VALUE_H
#define QOR_CORE_VARIABLE_VALUE_H

#include "qor_classGUIDs.h"
#include "qor_backwardsReserved.h"
#include "qor_object.h"
#include "qor_objectReference.h"
#include "qor_serializedField.h"
#include "qor_variableReference.h"
#include "qor_variableSerialization.h"
#include "qor_api_variableValue.h"

#include <cstring>

namespace qor {

namespace variableKeys {
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(value, "value")
} // namespace variableKeys

QOR_DECLARE_BACKWARDS_RESERVED(VariableValueAbstractReserved, VariableValueAbstract, IVariableValueAbstract)

template <typename T>
class VariableValue;

template <typename T>
class VariableValueReserved : public BackwardsReserved<VariableValue<T>, IVariableValue<T>> {
public:
    explicit VariableValueReserved(VariableValue<T>* owner) : BackwardsReserved<VariableValue<T>, IVariableValue<T>>(owner)
    {
        QOR_ASSERT(this->m_object != NULL);
    }
};

// The base of every variable value: the Object part, the name and the companion. A bare one holds
// no value: code 78, size 0, no field reference.
class VariableValueAbstract : public Object, public virtual IVariableValueAbstract {
public:
    VariableValueAbstract();
    ~VariableValueAbstract() override;

    // Copying refuses (silently, like a foreign class) a source that is not a variable value, and
    // returns at once when the source is this object.
    void copyUnsafe(const IObject* source) override;
    IObject* clone() const override;
    void clear() override;
    const String& getClassName() const override;
    const guid_t& getClassGUID() const override;
    bool_t findClassGUID(const guid_t& classGUID) const override;
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override;
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override;
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;
    bool_t readSerialized(IDeserializer* deserializer) override;
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override;

    QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const VariableValueAbstract* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    VariableValueAbstractReserved* m_variableValueAbstractReserved;

private:
    VariableValueAbstract(const VariableValueAbstract&) = delete;
    VariableValueAbstract& operator=(const VariableValueAbstract&) = delete;
};

// A named value of type T. A string or object reference owns one count of what it points to.
template <typename T>
class VariableValue : public VariableValueAbstract, public virtual IVariableValue<T> {
public:
    using Traits = ValueTypeTraits<T>;
    static constexpr ValueKindEnum KIND = Traits::KIND;
    static constexpr bool IS_REFERENCE_KIND =
        KIND == ValueKindEnum::STRING_REFERENCE || KIND == ValueKindEnum::OBJECT_REFERENCE;

    // Every kind starts at its zero: scalars 0, GUIDs all 0, references null, the others their
    // type's default.
    VariableValue() : m_value(), m_cloneObject(0), m_variableValueReserved(nullptr)
    {
        m_variableValueReserved = new VariableValueReserved<T>(this);
        VariableValue::init_This();
    }
    VariableValue(const String& name, const T& value) : VariableValue()
    {
        m_name = name;
        setValue(value);
    }
    ~VariableValue() override
    {
        VariableValue::release_This();
        m_variableValueReserved->release();
    }

    // ---- copying, cloning, clearing

    void copyUnsafe(const IObject* source) override
    {
        if (source == static_cast<const IObject*>(this)) return;
        const VariableValue* typedSource = dynamic_cast<const VariableValue*>(source);
        // Another value type shares the class GUID: never read it as this type.
        if (source != nullptr && (typedSource == nullptr || source->getClassVariableTypeEnum() != Traits::CODE))
            return;
        clear();
        copy_Backwards(typedSource);
    }
    IObject* clone() const override
    {
        VariableValue* copied = new VariableValue();
        copied->copyUnsafe(this);
        return copied;
    }
    void clear() override
    {
        VariableValue::release_This();
        VariableValueAbstract::clear();
        VariableValue::init_This();
    }

    // ---- identity and class tests

    const String& getClassName() const override { return qor_getNameAssociatedToType<IVariableValue<T>>(nullptr); }
    VariableTypeEnum getClassVariableTypeEnum() const override { return Traits::CODE; }
    unsigned long getClassVariableTypeSize() const override { return Traits::HELD_SIZE; }
    const guid_t& getClassGUID() const override { return QOR_VARIABLE_VALUE_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == QOR_VARIABLE_VALUE_CLASS_GUID ? 1 : VariableValueAbstract::findClassGUID(classGUID);
    }
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == QOR_VARIABLE_VALUE_CLASS_GUID) return const_cast<VariableValue*>(this);
        return VariableValueAbstract::findInterfaceObjectByClassGUID(classGUID);
    }
    // The held value never takes part in a walk: only the object GUID does.
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override
    {
        VariableValueAbstract::collectResourceGUIDReferences(recursive, references);
    }
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override
    {
        VariableValueAbstract::collectGUIDsWhereAvailable(recursive, guids);
    }
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override
    {
        VariableValueAbstract::replaceGUIDsWhereAvailable(recursive, oldToNew);
    }

    // ---- serialization

    bool_t readSerialized(IDeserializer* deserializer) override { return readSerialized_Backwards(deserializer); }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
        });
    }

    // ---- the typed operations of IVariableValueAbstract

    VariableReferenceAbstract* createVariableReference() override
    {
        // No field reference takes a GUID reference record: its GUID stands for it.
        if constexpr (KIND == ValueKindEnum::GUID_REFERENCE)
            return new VariableReference<guid_t>(&m_value.m_guid);
        else
            return new VariableReference<T>(&m_value);
    }
    unsigned long copyValueToData(void* data) const override
    {
        // A borrowed image: no text is copied and no count taken.
        std::memcpy(data, static_cast<const void*>(&m_value), Traits::HELD_SIZE);
        return Traits::HELD_SIZE;
    }

    // ---- IVariableValue<T>

    const T& getValue() const override { return m_value; }
    T& getMutableValue() override { return m_value; }
    void setValue(const T& value) override
    {
        if constexpr (IS_REFERENCE_KIND) {
            // The new owner first: setting the pointer already held keeps its count.
            if (value != nullptr) value->addRef();
            if (m_value != nullptr) m_value->release();
            m_value = value;
        } else {
            m_value = value;
        }
    }
    bool_t isCloneObject() const override { return m_cloneObject; }
    void setCloneObject(bool_t cloneObject) override { m_cloneObject = cloneObject; }
    VariableValueReserved<T>* getVariableValueReserved() const override { return m_variableValueReserved; }

    // ---- class levels

    void init_This()
    {
        m_cloneObject = 0;
        if constexpr (IS_REFERENCE_KIND) m_value = nullptr; // released by release_This, if at all
    }
    void release_This()
    {
        if constexpr (KIND == ValueKindEnum::GUID) {
            m_value = guid_t();
        } else if constexpr (IS_REFERENCE_KIND) {
            if (m_value != nullptr) m_value->release();
        }
    }
    // Overwrites the held value without releasing it: the caller clears first.
    void copy_Backwards(const VariableValue* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        VariableValueAbstract::copy_Backwards(p_src);
        if constexpr (IS_REFERENCE_KIND) {
            // Shared, never cloned: the source's string or object gains one owner.
            m_value = p_src->m_value;
            if (m_value != nullptr) m_value->addRef();
        } else {
            m_value = p_src->m_value;
        }
    }
    bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        if (!VariableValueAbstract::readSerialized_Backwards(deserializer)) return 0;
        if constexpr (KIND == ValueKindEnum::STRING_REFERENCE) {
            bool_t found = 0;
            String* read = nullptr;
            if (!deserializer->readOptionalSingleStringVariable(variableKeys::value(), found, &read, nullptr)) {
                if (read != nullptr) read->release();
                return 0;
            }
            // The string held before gives back its count (the one-count invariant).
            if (m_value != nullptr && m_value != read) m_value->release();
            m_value = read;
            return 1;
        } else if constexpr (KIND == ValueKindEnum::OBJECT_REFERENCE) {
            return 1; // the held object is neither written nor read
        } else {
            return variable_serialization::readHeldValue(deserializer, variableKeys::value(), m_value);
        }
    }
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        if (!VariableValueAbstract::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag))
            return 0;
        return variable_serialization::writeHeldValue(serializer, variableKeys::value(), m_value, propertyPass,
                                                      headerPass, headerFlag, 1);
    }

    T m_value;
    // Set: copying the held object into a field clones it. Not part of the content.
    bool_t m_cloneObject;
    VariableValueReserved<T>* m_variableValueReserved;
};

} // namespace qor

// The 67 instances are compiled in qor_variableValue*.cpp.
#define QOR_VARIABLE_VALUE_EXTERN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, extern template class qor::VariableValue<Type>;)
QOR_VALUE_TYPES(QOR_VARIABLE_VALUE_EXTERN)
#undef QOR_VARIABLE_VALUE_EXTERN

#endif
