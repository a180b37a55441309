// qor::IVariableDescriptorAbstract / qor::IVariableDescriptor<T>: the metadata of one property
// (name, presentation type, texts, propagation paths and, typed, a default value), and the hooks
// that name and create them.
//
// The operation lists follow the convention of qor_api_object.h. IVariableDescriptor<T>'s list names the
// template parameter T, so it expands only inside a template over T.
#ifndef QOR_API_VARIABLE_DESCRIPTOR_H
#define QOR_API_VARIABLE_DESCRIPTOR_H

#include "qor_api_core.h"
#include "qor_list.h"
#include "qor_api_object.h"
#include "qor_valueTypes.h"
#include "qor_api_variableValue.h"

namespace qor {

class VariableDescriptorAbstractReserved;
template <typename T>
class VariableDescriptorReserved;

// How an editor presents a property. Held in 32 bits, serialized as one unsigned byte.
enum DescriptorTypeEnum : unsigned int {
    DESCRIPTOR_TYPE_UNKNOWN = 0,
    DESCRIPTOR_TYPE_BOOL = 1,
    DESCRIPTOR_TYPE_SCALAR = 2,
    DESCRIPTOR_TYPE_VECTOR = 3,
    DESCRIPTOR_TYPE_MATRIX = 4,
    DESCRIPTOR_TYPE_RECT = 5,
    DESCRIPTOR_TYPE_BOX = 6,
    DESCRIPTOR_TYPE_EXT_RECT = 7,
    DESCRIPTOR_TYPE_EXT_BOX = 8,
    DESCRIPTOR_TYPE_STRING = 9,
    DESCRIPTOR_TYPE_COLOR = 10,
    DESCRIPTOR_TYPE_OBJECT_GUID = 11,
    DESCRIPTOR_TYPE_TEXTURE_GUID = 12,
    DESCRIPTOR_TYPE_SUB_IMAGE_ID = 13,
};

} // namespace qor

#define QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(qor::DescriptorTypeEnum, getType, (), (), const) \
    X(void, setType, (qor::DescriptorTypeEnum type), (type), ) \
    X(const qor::String&, getCategory, (), (), const) \
    X(void, setCategory, (const qor::String& category), (category), ) \
    X(const qor::String&, getLabel, (), (), const) \
    X(void, setLabel, (const qor::String& label), (label), ) \
    X(const qor::String&, getDescription, (), (), const) \
    X(void, setDescription, (const qor::String& description), (description), ) \
    X(const qor::List<qor::String>&, getPropagationPaths, (), (), const) \
    X(void, pushBackPropagationPath, (const qor::String& path), (path), ) \
    X(void, clearPropagationPaths, (), (), ) \
    X(qor::VariableDescriptorAbstractReserved*, getVariableDescriptorAbstractReserved, (), (), const)

#define QOR_IVARIABLE_DESCRIPTOR_OPERATIONS(X) \
    X(const T&, getDefault, (), (), const) \
    X(void, setDefault, (const T& value), (value), ) \
    X(qor::VariableDescriptorReserved<T>*, getVariableDescriptorReserved, (), (), const)

namespace qor {

class IVariableDescriptorAbstract : public virtual IObject {
public:
    virtual ~IVariableDescriptorAbstract() {}

    QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename T>
class IVariableDescriptor : public virtual IVariableDescriptorAbstract {
public:
    virtual ~IVariableDescriptor() {}

    QOR_IVARIABLE_DESCRIPTOR_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IVariableDescriptorAbstract, "VariableDescriptorAbstract")

#define QOR_DECLARE_VARIABLE_DESCRIPTOR_HOOKS(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, \
        QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IVariableDescriptor<Type>, "VariableDescriptor{" suffix "}") \
        QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IVariableDescriptor<Type>, m_core, \
                                         qor::CORE_POSITION_FIRST_VARIABLE_DESCRIPTOR + \
                                             qor::getCoreVariableTypeRank(code)))
QOR_VALUE_TYPES(QOR_DECLARE_VARIABLE_DESCRIPTOR_HOOKS)
#undef QOR_DECLARE_VARIABLE_DESCRIPTOR_HOOKS

// A new descriptor of T created through the core function table, filled by the setters in this
// order (one propagation path); owned by the caller. Null (nothing called) when none is created.
template <typename T>
qor::IVariableDescriptor<T>* qor_createVariableDescriptor(const qor::String& name, qor::DescriptorTypeEnum type,
                                                          const qor::String& category, const qor::String& label,
                                                          const qor::String& description,
                                                          const qor::String& propagationPath, const T& defaultValue)
{
    qor::IVariableDescriptor<T>* descriptor = qor_createObject<qor::IVariableDescriptor<T>>();
    if (descriptor == nullptr) return nullptr;
    descriptor->setName(name);
    descriptor->setType(type);
    descriptor->setCategory(category);
    descriptor->setLabel(label);
    descriptor->setDescription(description);
    descriptor->pushBackPropagationPath(propagationPath);
    descriptor->setDefault(defaultValue);
    return descriptor;
}

#endif
