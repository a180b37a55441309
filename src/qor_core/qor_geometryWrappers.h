// Wrappers of the geometry module's path commands and shape generator, class templates over the
// scalar type (compiled for float and double in qor_api_geometry.cpp). Each creates its
// implementation by the interface's registered name and forwards every operation.
#ifndef QOR_CORE_GEOMETRY_WRAPPERS_H
#define QOR_CORE_GEOMETRY_WRAPPERS_H

#include "qor_api_geometry.h"
#include "qor_wrapperLevels.h"

// (name without W/I, base wrapper over T, operation list of the level, lifecycle members), bases first.
#define QOR_GEOMETRY_WRAPPERS(X) \
    X(Path2DCommand, WObject, QOR_IPATH2D_COMMAND_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(MoveToPath2DCommand, WPath2DCommand<T>, QOR_IMOVE_TO_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(LineToPath2DCommand, WPath2DCommand<T>, QOR_ILINE_TO_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(CurveToPath2DCommand, WPath2DCommand<T>, QOR_ICURVE_TO_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(SmoothPath2DCommand, WPath2DCommand<T>, QOR_ISMOOTH_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(QuadCurveToPath2DCommand, WPath2DCommand<T>, QOR_IQUAD_CURVE_TO_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(QuadSmoothPath2DCommand, WPath2DCommand<T>, QOR_IQUAD_SMOOTH_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ArcPath2DCommand, WPath2DCommand<T>, QOR_IARC_PATH2D_COMMAND_OPERATIONS, QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ClosePath2DCommand, WPath2DCommand<T>, QOR_ICLOSE_PATH2D_COMMAND_OPERATIONS, \
      QOR_TEMPLATE_WRAPPER_SERIALIZABLE) \
    X(ShapeGenerator, WObject, QOR_ISHAPE_GENERATOR_OPERATIONS, QOR_TEMPLATE_WRAPPER_INIT_RELEASE)

namespace qor {

QOR_GEOMETRY_WRAPPERS(QOR_DECLARE_TEMPLATE_WRAPPER_CREATED_BY_NAME)

} // namespace qor

#endif
