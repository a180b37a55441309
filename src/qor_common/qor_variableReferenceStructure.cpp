// The field references of the structure kind (vectors, matrices, geometry records, colours).
#include "qor_variableReference.h"

// Walks the same value-type table as the instantiation of the other kinds, but lets only STRUCTURE
// rows through, so that no reference class is defined twice; a kind without a selector here leaves
// an unknown name and fails to compile.
#define QOR_VARIABLE_REFERENCE_INSTANTIATE_STRUCTURE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_STRUCTURE_REFERENCE_KIND_##kind(template class qor::VariableReference<Type>;)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_NONE(...)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_SCALAR(...)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_TEXT(...)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_STRUCTURE(...) __VA_ARGS__
#define QOR_IF_STRUCTURE_REFERENCE_KIND_GUID(...)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_GUID_REFERENCE(...)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_STRING_REFERENCE(...)
#define QOR_IF_STRUCTURE_REFERENCE_KIND_OBJECT_REFERENCE(...)
QOR_VALUE_TYPES(QOR_VARIABLE_REFERENCE_INSTANTIATE_STRUCTURE)
