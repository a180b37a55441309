/*
 * Defines the gradient node classes by running the header's level and field lists through
 * definition macros, then adds the field accessors class by class.
 */
#include "qor_materialPatternNodes.h"

namespace qor {

// The header declares the classes from this same list. A class added there also needs an accessor
// block below for its own fields.
QOR_PATTERN_NODE_LEVELS(QOR_DEFINE_MATERIAL_NODE_LEVEL)

#define QOR_PATTERN_NODE_ACCESSORS(kind, Type, member, Name, key, defaultValue) \
    QOR_NODE_FIELD_ACCESSORS_OF(PatternTexture2DMaterialNode, kind, Type, member, Name)
QOR_PATTERN_NODE_FIELDS(QOR_PATTERN_NODE_ACCESSORS)
#undef QOR_PATTERN_NODE_ACCESSORS
#define QOR_LINEAR_PATTERN_NODE_ACCESSORS(kind, Type, member, Name, key, defaultValue) \
    QOR_NODE_FIELD_ACCESSORS_OF(LinearPatternTexture2DMaterialNode, kind, Type, member, Name)
QOR_LINEAR_PATTERN_NODE_FIELDS(QOR_LINEAR_PATTERN_NODE_ACCESSORS)
#undef QOR_LINEAR_PATTERN_NODE_ACCESSORS
#define QOR_RADIAL_PATTERN_NODE_ACCESSORS(kind, Type, member, Name, key, defaultValue) \
    QOR_NODE_FIELD_ACCESSORS_OF(RadialPatternTexture2DMaterialNode, kind, Type, member, Name)
QOR_RADIAL_PATTERN_NODE_FIELDS(QOR_RADIAL_PATTERN_NODE_ACCESSORS)
#undef QOR_RADIAL_PATTERN_NODE_ACCESSORS

} // namespace qor
