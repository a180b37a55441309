/*
 * Gives the value wrappers their one compiled definition, for the abstract level and each typed
 * instance.
 */
#include "qor_variableWrappers.h"

namespace qor {

QOR_DEFINE_WRAPPER_DESTRUCTOR(WVariableValueAbstract)

} // namespace qor

// Must cover every row the header declares extern, or users of that instance fail to link.
#define QOR_INSTANTIATE_VARIABLE_VALUE_WRAPPER(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, template class qor::WVariableValue<Type>;)
QOR_VALUE_TYPES(QOR_INSTANTIATE_VARIABLE_VALUE_WRAPPER)
#undef QOR_INSTANTIATE_VARIABLE_VALUE_WRAPPER
