// The enumerations of the material nodes, and the name callbacks through which the node serializers
// write them by name in the text formats (by number in the binary ones).
#ifndef QOR_GRAPHICS_MATERIAL_ENUMERATIONS_H
#define QOR_GRAPHICS_MATERIAL_ENUMERATIONS_H

#include "qor_api_graphicsTypes.h"
#include "qor_string.h"

namespace qor {

// (name, value) rows; the name is also the enumerator's suffix and the text stored in files.
#define QOR_SAMPLING_VALUES(X) X(NONE, 0) X(AREA, 1)
#define QOR_EXTEND_VALUES(X) X(NONE, 0) X(REPEAT, 1) X(MIRROR, 2)
// The arithmetic of an operator node; there is no value 0 or 1.
#define QOR_OPERATOR_VALUES(X) X(ADDITION, 2) X(SUBTRACTION, 3) X(PRODUCT, 4) X(DIVISION, 5)
#define QOR_FILTERING_VALUES(X) X(NEAREST, 0) X(LINEAR, 1) X(GAUSSIAN, 2) X(FAST, 3) X(GOOD, 4) X(BEST, 5)

#define QOR_SAMPLING_ENUMERATOR(name, value) SAMPLING_##name = value,
#define QOR_EXTEND_ENUMERATOR(name, value) EXTEND_##name = value,
#define QOR_OPERATOR_ENUMERATOR(name, value) OPERATOR_##name = value,
#define QOR_FILTERING_ENUMERATOR(name, value) FILTERING_##name = value,
enum SamplingEnum : int { QOR_SAMPLING_VALUES(QOR_SAMPLING_ENUMERATOR) };
enum ExtendEnum : int { QOR_EXTEND_VALUES(QOR_EXTEND_ENUMERATOR) };
enum OperatorEnum : int { QOR_OPERATOR_VALUES(QOR_OPERATOR_ENUMERATOR) };
enum FilteringEnum : int { QOR_FILTERING_VALUES(QOR_FILTERING_ENUMERATOR) };
#undef QOR_SAMPLING_ENUMERATOR
#undef QOR_EXTEND_ENUMERATOR
#undef QOR_OPERATOR_ENUMERATOR
#undef QOR_FILTERING_ENUMERATOR

// Name callbacks of the serializers' 16-bit operations: nameToValue set converts the name (exact,
// case-sensitive) into value, cleared the value into name; false with the output untouched when the
// table has no such row. Only the material node serializers pass them on.
bool_t constantMapCallbackSamplingEnum(String& name, short& value, bool_t nameToValue);
bool_t constantMapCallbackExtendEnum(String& name, short& value, bool_t nameToValue);
bool_t constantMapCallbackOperatorEnum(String& name, short& value, bool_t nameToValue);
bool_t constantMapCallbackFilteringEnum(String& name, short& value, bool_t nameToValue);

} // namespace qor

#endif
