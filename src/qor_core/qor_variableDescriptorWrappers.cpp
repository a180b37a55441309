/*
 * Compiles the descriptor wrappers: the destructor of the abstract one, and a WVariableDescriptor
 * instance for each value type of a templated kind.
 */
#include "qor_variableWrappers.h"

namespace qor {

QOR_DEFINE_WRAPPER_DESTRUCTOR(WVariableDescriptorAbstract)

} // namespace qor

#define QOR_INSTANTIATE_VARIABLE_DESCRIPTOR_WRAPPER(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, template class qor::WVariableDescriptor<Type>;)
QOR_VALUE_TYPES(QOR_INSTANTIATE_VARIABLE_DESCRIPTOR_WRAPPER)
#undef QOR_INSTANTIATE_VARIABLE_DESCRIPTOR_WRAPPER
