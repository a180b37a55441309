/*
 * Converts curve and fillet types to and from their serialized names through one static table
 * each, and instantiates the 2D shape templates for float and double.
 */
#include "qor_shape2D.h"

#include "qor_constantNameMap.h"

namespace qor {

bool_t constantMapCallbackCurveTypeEnum(String& name, uint8_t& value, bool_t nameToValue)
{
    // An enumerator without a row here has no name to convert to or from. Values travel as
    // uint8_t, so they must stay within 0 to 255.
    static const ConstantNameMap<uint8_t>::Entry entries[] = {
        {"LINEAR", CURVE_TYPE_LINEAR}, {"QUADRATIC", CURVE_TYPE_QUADRATIC}, {"CUBIC", CURVE_TYPE_CUBIC},
        {"BEZIER", CURVE_TYPE_BEZIER}, {"AKIMA", CURVE_TYPE_AKIMA},         {"BSPLINE", CURVE_TYPE_BSPLINE},
    };
    // Static like the entries it is built on, so the map is set up on the first call only.
    static const ConstantNameMap<uint8_t> map(entries);
    return map.convert(name, value, nameToValue);
}

bool_t constantMapCallbackFilletTypeEnum(String& name, uint8_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<uint8_t>::Entry entries[] = {
        {"LINEAR", FILLET_TYPE_LINEAR},         {"CONVEX", FILLET_TYPE_CONVEX},     {"CONCAVE", FILLET_TYPE_CONCAVE},
        {"HALFCIRCLE", FILLET_TYPE_HALFCIRCLE}, {"ONESTEP", FILLET_TYPE_ONESTEP},   {"TWOSTEPS", FILLET_TYPE_TWOSTEPS},
        {"ENGRAVED", FILLET_TYPE_ENGRAVED},
    };
    static const ConstantNameMap<uint8_t> map(entries);
    return map.convert(name, value, nameToValue);
}

} // namespace qor

// Every class and face record, float and double, compiled once here.
QOR_INSTANTIATE_SHAPE(Shape2D)
QOR_INSTANTIATE_SHAPE(PolyTriangle2D)
QOR_INSTANTIATE_SHAPE(PolyQuad2D)
QOR_SHAPE_2D_CLASSES(QOR_INSTANTIATE_SHAPE_ROW)
