// The value controls of the materials, once for every value type that holds a value of its own.
#include "qor_valueControls.h"

namespace qor {

#define QOR_VALUE_CONTROL_INSTANCES(Type) \
    template class UniformControl<Type>; \
    template class AttributeControl<Type>;
QOR_VALUE_TYPES(QOR_VALUE_CONTROL_ROW)
#undef QOR_VALUE_CONTROL_INSTANCES

// 65 value types, two templates each.
#define QOR_COUNT_VALUE_CONTROL_ROW(code, Type, kind, ...) QOR_IF_VALUE_CONTROL_KIND(kind, +1)
static_assert(0 QOR_VALUE_TYPES(QOR_COUNT_VALUE_CONTROL_ROW) == 65, "a control for each of the 65 value types");
#undef QOR_COUNT_VALUE_CONTROL_ROW

} // namespace qor
