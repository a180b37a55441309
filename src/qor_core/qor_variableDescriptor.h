// qor::VariableDescriptorAbstract and qor::VariableDescriptor<T>: the metadata of one property, with
// their companions and the name map of qor::DescriptorTypeEnum. One template serves every value
// type; the behaviour differs by value kind only.
#ifndef QOR_CORE_VARIABLE_DESCRIPTOR_H
#define QOR_CORE_VARIABLE_DESCRIPTOR_H

#include "qor_api_variableDescriptor.h"
#include "qor_classGUIDs.h"
#include "qor_backwardsReserved.h"
#include "qor_object.h"
#include "qor_objectReference.h"
#include "qor_serializedField.h"
#include "qor_variableSerialization.h"

namespace qor {

namespace descriptorKeys {
QOR_SERIALIZED_KEY(name, "name")
QOR_SERIALIZED_KEY(type, "type")
QOR_SERIALIZED_KEY(category, "category")
QOR_SERIALIZED_KEY(label, "label")
QOR_SERIALIZED_KEY(description, "description")
QOR_SERIALIZED_KEY(propagationPaths, "propagationPaths")
QOR_SERIALIZED_KEY(defaultValue, "default")
} // namespace descriptorKeys

// Name map of DescriptorTypeEnum ("UNKNOWN" 0 to "SUB_IMAGE_ID" 13). direction 0: value to name;
// otherwise name to value. A miss returns 0 and leaves the output unchanged.
bool_t constantMapCallbackDescriptorTypeEnum(String& name, uint8_t& value, bool_t direction);

QOR_DECLARE_BACKWARDS_RESERVED(VariableDescriptorAbstractReserved, VariableDescriptorAbstract,
                               IVariableDescriptorAbstract)

template <typename T>
class VariableDescriptor;

template <typename T>
class VariableDescriptorReserved : public BackwardsReserved<VariableDescriptor<T>, IVariableDescriptor<T>> {
public:
    explicit VariableDescriptorReserved(VariableDescriptor<T>* owner)
        : BackwardsReserved<VariableDescriptor<T>, IVariableDescriptor<T>>(owner)
    {
        QOR_ASSERT(this->m_object != NULL);
    }
};

// The untyped descriptor; a complete class of its own (no default value).
class VariableDescriptorAbstract : public Object, public virtual IVariableDescriptorAbstract {
public:
    VariableDescriptorAbstract();
    ~VariableDescriptorAbstract() override;

    // Copying refuses (silently, like a foreign class) a source that is not a descriptor, and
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

    QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const VariableDescriptorAbstract* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    DescriptorTypeEnum m_type;
    String m_category;
    String m_label;
    String m_description;
    // In the order added; duplicates and empty paths are kept.
    List<String> m_propagationPaths;
    VariableDescriptorAbstractReserved* m_variableDescriptorAbstractReserved;

private:
    VariableDescriptorAbstract(const VariableDescriptorAbstract&) = delete;
    VariableDescriptorAbstract& operator=(const VariableDescriptorAbstract&) = delete;
};

// The descriptor of a property of type T, with its default value. A string or object reference
// default is an uncounted pointer: nothing here changes the count of what it points to.
template <typename T>
class VariableDescriptor : public VariableDescriptorAbstract, public virtual IVariableDescriptor<T> {
public:
    using Traits = ValueTypeTraits<T>;
    static constexpr ValueKindEnum KIND = Traits::KIND;
    static constexpr bool IS_REFERENCE_KIND =
        KIND == ValueKindEnum::STRING_REFERENCE || KIND == ValueKindEnum::OBJECT_REFERENCE;

    VariableDescriptor() : m_default(), m_variableDescriptorReserved(nullptr)
    {
        m_variableDescriptorReserved = new VariableDescriptorReserved<T>(this);
        VariableDescriptor::init_This();
    }
    VariableDescriptor(const String& name, const String& category, const String& label, const String& description,
                       const T& defaultValue)
        : VariableDescriptor()
    {
        m_name = name;
        m_category = category;
        m_label = label;
        m_description = description;
        m_default = defaultValue;
    }
    ~VariableDescriptor() override
    {
        VariableDescriptor::release_This();
        m_variableDescriptorReserved->release();
    }

    // ---- copying, cloning, clearing

    void copyUnsafe(const IObject* source) override
    {
        if (source == static_cast<const IObject*>(this)) return;
        const VariableDescriptor* typedSource = dynamic_cast<const VariableDescriptor*>(source);
        // Another value type shares the class GUID: never read it as this type.
        if (source != nullptr && (typedSource == nullptr || source->getClassVariableTypeEnum() != Traits::CODE))
            return;
        clear();
        copy_Backwards(typedSource);
    }
    IObject* clone() const override
    {
        VariableDescriptor* copied = new VariableDescriptor();
        copied->copyUnsafe(this);
        return copied;
    }
    void clear() override
    {
        VariableDescriptor::release_This();
        VariableDescriptorAbstract::clear();
        VariableDescriptor::init_This();
    }

    // ---- identity and class tests

    const String& getClassName() const override
    {
        return qor_getNameAssociatedToType<IVariableDescriptor<T>>(nullptr);
    }
    VariableTypeEnum getClassVariableTypeEnum() const override { return Traits::CODE; }
    unsigned long getClassVariableTypeSize() const override { return Traits::HELD_SIZE; }
    const guid_t& getClassGUID() const override { return QOR_VARIABLE_DESCRIPTOR_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == QOR_VARIABLE_DESCRIPTOR_CLASS_GUID ? 1
                                                               : VariableDescriptorAbstract::findClassGUID(classGUID);
    }
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override
    {
        if (classGUID == QOR_VARIABLE_DESCRIPTOR_CLASS_GUID) return const_cast<VariableDescriptor*>(this);
        return VariableDescriptorAbstract::findInterfaceObjectByClassGUID(classGUID);
    }
    // The default value never takes part in a walk: only the object GUID does.
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override
    {
        VariableDescriptorAbstract::collectResourceGUIDReferences(recursive, references);
    }
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override
    {
        VariableDescriptorAbstract::collectGUIDsWhereAvailable(recursive, guids);
    }
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override
    {
        VariableDescriptorAbstract::replaceGUIDsWhereAvailable(recursive, oldToNew);
    }

    // ---- serialization

    bool_t readSerialized(IDeserializer* deserializer) override { return readSerialized_Backwards(deserializer); }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag);
        });
    }

    // ---- IVariableDescriptor<T>

    const T& getDefault() const override { return m_default; }
    void setDefault(const T& value) override { m_default = value; }
    VariableDescriptorReserved<T>* getVariableDescriptorReserved() const override
    {
        return m_variableDescriptorReserved;
    }

    // ---- class levels

    void init_This()
    {
        if constexpr (KIND == ValueKindEnum::SCALAR)
            m_default = 0;
        else if constexpr (IS_REFERENCE_KIND)
            m_default = nullptr; // never owned, so never released
    }
    void release_This()
    {
        if constexpr (KIND == ValueKindEnum::GUID) m_default = guid_t();
    }
    void copy_Backwards(const VariableDescriptor* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        VariableDescriptorAbstract::copy_Backwards(p_src);
        m_default = p_src->m_default;
    }
    bool_t readSerialized_Backwards(IDeserializer* deserializer)
    {
        if (!VariableDescriptorAbstract::readSerialized_Backwards(deserializer)) return 0;
        if constexpr (IS_REFERENCE_KIND)
            return 1; // the pointer default is neither written nor read
        else
            return variable_serialization::readHeldValue(deserializer, descriptorKeys::defaultValue(), m_default);
    }
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag)
    {
        if (!VariableDescriptorAbstract::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag))
            return 0;
        return variable_serialization::writeHeldValue(serializer, descriptorKeys::defaultValue(), m_default,
                                                      propertyPass, headerPass, headerFlag, 0);
    }

    T m_default;
    VariableDescriptorReserved<T>* m_variableDescriptorReserved;
};

} // namespace qor

// The 67 instances are compiled in qor_variableDescriptor*.cpp.
#define QOR_VARIABLE_DESCRIPTOR_EXTERN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, extern template class qor::VariableDescriptor<Type>;)
QOR_VALUE_TYPES(QOR_VARIABLE_DESCRIPTOR_EXTERN)
#undef QOR_VARIABLE_DESCRIPTOR_EXTERN

#endif
