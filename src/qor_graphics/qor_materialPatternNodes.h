// The gradient nodes: qor::PatternTexture2DMaterialNode holds what every 2D pattern has (placement,
// coordinate conventions, extend and the colour stops) and qor::LinearPatternTexture2DMaterialNode
// adds its start and end points, qor::RadialPatternTexture2DMaterialNode its start and end circles. The stops are run-time state: set by code, copied with the node,
// never cleared or written.
#ifndef QOR_GRAPHICS_MATERIAL_PATTERN_NODES_H
#define QOR_GRAPHICS_MATERIAL_PATTERN_NODES_H

#include "qor_materialNodeLevel.h"
#include "qor_shape2D.h"

namespace qor {

#define QOR_PATTERN_NODE_FIELDS(X) \
    QOR_TEXTURE_PLACEMENT_FIELDS(X) \
    X(STOPS, Array<ColorRGBAStop<float> >, m_colorStops, ColorStops, , )
#define QOR_LINEAR_PATTERN_NODE_FIELDS(X) \
    X(VALUE, Vector2<float>, m_startPoint, StartPoint, "startPoint", Vector2<float>(0.0f, 0.0f)) \
    X(VALUE, Vector2<float>, m_endPoint, EndPoint, "endPoint", Vector2<float>(0.0f, 0.0f))
// Both circles centred at (0, 0) with anchor codes 0; offset 0 on a point, offset 1 at radius 50.
#define QOR_RADIAL_PATTERN_NODE_FIELDS(X) \
    X(VALUE, Circle<float>, m_startCircle, StartCircle, "startCircle", Circle<float>(ExtVector2<float>(), 0.0f)) \
    X(VALUE, Circle<float>, m_endCircle, EndCircle, "endCircle", Circle<float>(ExtVector2<float>(), 50.0f))

// (class, base, operation list, class GUID, fields), the base first.
#define QOR_PATTERN_NODE_LEVELS(X) \
    X(PatternTexture2DMaterialNode, MaterialNode, QOR_IPATTERN_TEXTURE2D_MATERIAL_NODE_OPERATIONS, \
      QOR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, QOR_PATTERN_NODE_FIELDS) \
    X(LinearPatternTexture2DMaterialNode, PatternTexture2DMaterialNode, \
      QOR_ILINEAR_PATTERN_TEXTURE2D_MATERIAL_NODE_OPERATIONS, QOR_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, \
      QOR_LINEAR_PATTERN_NODE_FIELDS) \
    X(RadialPatternTexture2DMaterialNode, PatternTexture2DMaterialNode, \
      QOR_IRADIAL_PATTERN_TEXTURE2D_MATERIAL_NODE_OPERATIONS, QOR_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, \
      QOR_RADIAL_PATTERN_NODE_FIELDS)
QOR_PATTERN_NODE_LEVELS(QOR_DECLARE_MATERIAL_NODE_LEVEL)

} // namespace qor

#endif
