// The field references of the scalar, text, GUID and pointer kinds.
#include "qor_variableReference.h"

// Pastes the kind column of each QOR_VALUE_TYPES row onto a selector macro that either passes the
// explicit instantiation through or drops it, giving the header's extern template declarations
// their definitions; a new kind needs a selector here too.
#define QOR_VARIABLE_REFERENCE_INSTANTIATE_PLAIN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_PLAIN_REFERENCE_KIND_##kind(template class qor::VariableReference<Type>;)
#define QOR_IF_PLAIN_REFERENCE_KIND_NONE(...)
#define QOR_IF_PLAIN_REFERENCE_KIND_SCALAR(...) __VA_ARGS__
#define QOR_IF_PLAIN_REFERENCE_KIND_TEXT(...) __VA_ARGS__
#define QOR_IF_PLAIN_REFERENCE_KIND_STRUCTURE(...)
#define QOR_IF_PLAIN_REFERENCE_KIND_GUID(...) __VA_ARGS__
#define QOR_IF_PLAIN_REFERENCE_KIND_GUID_REFERENCE(...)
#define QOR_IF_PLAIN_REFERENCE_KIND_STRING_REFERENCE(...) __VA_ARGS__
#define QOR_IF_PLAIN_REFERENCE_KIND_OBJECT_REFERENCE(...) __VA_ARGS__
QOR_VALUE_TYPES(QOR_VARIABLE_REFERENCE_INSTANTIATE_PLAIN)
