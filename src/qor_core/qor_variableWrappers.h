// Wrappers of the variable values and property descriptors: the two abstract levels, created by
// registered name, and the typed levels qor::WVariableValue<T> / qor::WVariableDescriptor<T> for the
// 67 value types of the master table, created through the core function table. Every operation is
// forwarded to the held implementation (qor_wrapper.h); the lifecycle members reach the typed
// level's companion, whose _Backwards forms walk every level from qor::Object up, so the typed
// copy_Backwards never calls the abstract one.
#ifndef QOR_CORE_VARIABLE_WRAPPERS_H
#define QOR_CORE_VARIABLE_WRAPPERS_H

#include "qor_api_variableDescriptor.h"
#include "qor_api_variableValue.h"
#include "qor_variableDescriptor.h"
#include "qor_variableValue.h"
#include "qor_wrapper.h"

namespace qor {

class WVariableValueAbstract : public WObject, public virtual IVariableValueAbstract {
public:
    QOR_WRAPPER_CLASS_BODY(WVariableValueAbstract, WObject, VariableValueAbstract,
                           qor_createObjectFromAssociatedName<qor::IVariableValueAbstract>(),
                           QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS)
    QOR_WRAPPER_SERIALIZABLE(WVariableValueAbstract, VariableValueAbstract)
};

class WVariableDescriptorAbstract : public WObject, public virtual IVariableDescriptorAbstract {
public:
    QOR_WRAPPER_CLASS_BODY(WVariableDescriptorAbstract, WObject, VariableDescriptorAbstract,
                           qor_createObjectFromAssociatedName<qor::IVariableDescriptorAbstract>(),
                           QOR_IVARIABLE_DESCRIPTOR_ABSTRACT_OPERATIONS)
    QOR_WRAPPER_SERIALIZABLE(WVariableDescriptorAbstract, VariableDescriptorAbstract)
};

// The abstract levels' forwarders (name, references, data copies) come from the bases; the object
// level's from qor::WObject.
template <typename T>
class WVariableValue : public WVariableValueAbstract, public virtual IVariableValue<T> {
public:
    QOR_WRAPPER_CLASS_BODY_OF(WVariableValue, WVariableValueAbstract, VariableValue, qor::IVariableValue<T>,
                              qor_createObject<qor::IVariableValue<T>>(), QOR_IVARIABLE_VALUE_OPERATIONS)
    QOR_WRAPPER_SERIALIZABLE(WVariableValue, VariableValue)
};

template <typename T>
class WVariableDescriptor : public WVariableDescriptorAbstract, public virtual IVariableDescriptor<T> {
public:
    QOR_WRAPPER_CLASS_BODY_OF(WVariableDescriptor, WVariableDescriptorAbstract, VariableDescriptor,
                              qor::IVariableDescriptor<T>, qor_createObject<qor::IVariableDescriptor<T>>(),
                              QOR_IVARIABLE_DESCRIPTOR_OPERATIONS)
    QOR_WRAPPER_SERIALIZABLE(WVariableDescriptor, VariableDescriptor)
};

template <typename T>
WVariableValue<T>::~WVariableValue()
{
}

template <typename T>
WVariableDescriptor<T>::~WVariableDescriptor()
{
}

} // namespace qor

// The 134 instances are compiled once each, in qor_variableValueWrappers.cpp and
// qor_variableDescriptorWrappers.cpp.
#define QOR_VARIABLE_WRAPPERS_EXTERN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, extern template class qor::WVariableValue<Type>; \
                          extern template class qor::WVariableDescriptor<Type>;)
QOR_VALUE_TYPES(QOR_VARIABLE_WRAPPERS_EXTERN)
#undef QOR_VARIABLE_WRAPPERS_EXTERN

#endif
