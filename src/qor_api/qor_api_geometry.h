// The geometry module's path commands and shape generator, as interfaces over the scalar type T
// (float or double). The module registers its classes under the names of the hooks below
// ("MoveToPath2DCommand{float}"); objects are created by name. Operation lists follow qor_api_object.h
// and name T, the parameter of the interface template that expands them.
#ifndef QOR_API_GEOMETRY_H
#define QOR_API_GEOMETRY_H

#include "qor_api_core.h"
#include "qor_geometry.h"
#include "qor_geometryAnchors.h"
#include "qor_math.h"
#include "qor_api_object.h"

#include <cstdint>

namespace qor {

template <typename T> class Path2D;
template <typename T> class RoundedRect;

template <typename T> class Path2DCommandReserved;
template <typename T> class MoveToPath2DCommandReserved;
template <typename T> class LineToPath2DCommandReserved;
template <typename T> class CurveToPath2DCommandReserved;
template <typename T> class SmoothPath2DCommandReserved;
template <typename T> class QuadCurveToPath2DCommandReserved;
template <typename T> class QuadSmoothPath2DCommandReserved;
template <typename T> class ArcPath2DCommandReserved;
template <typename T> class ClosePath2DCommandReserved;
template <typename T> class ShapeGeneratorReserved;

} // namespace qor

// A point of a command: read, changed in place, replaced.
#define QOR_PATH2D_COMMAND_POINT(X, Point) \
    X(const qor::ExtVector2<T>&, get##Point, (), (), const) \
    X(qor::ExtVector2<T>&, getMutable##Point, (), (), ) \
    X(void, set##Point, (const qor::ExtVector2<T>& point), (point), )

#define QOR_IPATH2D_COMMAND_OPERATIONS(X) \
    X(qor::Path2DCommandReserved<T>*, getPath2DCommandReserved, (), (), const)

#define QOR_IMOVE_TO_PATH2D_COMMAND_OPERATIONS(X) \
    QOR_PATH2D_COMMAND_POINT(X, Position) \
    X(qor::MoveToPath2DCommandReserved<T>*, getMoveToPath2DCommandReserved, (), (), const)

#define QOR_ILINE_TO_PATH2D_COMMAND_OPERATIONS(X) \
    QOR_PATH2D_COMMAND_POINT(X, Position) \
    X(qor::LineToPath2DCommandReserved<T>*, getLineToPath2DCommandReserved, (), (), const)

#define QOR_ICURVE_TO_PATH2D_COMMAND_OPERATIONS(X) \
    QOR_PATH2D_COMMAND_POINT(X, P1) \
    QOR_PATH2D_COMMAND_POINT(X, P2) \
    QOR_PATH2D_COMMAND_POINT(X, P3) \
    X(qor::CurveToPath2DCommandReserved<T>*, getCurveToPath2DCommandReserved, (), (), const)

#define QOR_ISMOOTH_PATH2D_COMMAND_OPERATIONS(X) \
    QOR_PATH2D_COMMAND_POINT(X, P2) \
    QOR_PATH2D_COMMAND_POINT(X, P3) \
    X(qor::SmoothPath2DCommandReserved<T>*, getSmoothPath2DCommandReserved, (), (), const)

#define QOR_IQUAD_CURVE_TO_PATH2D_COMMAND_OPERATIONS(X) \
    QOR_PATH2D_COMMAND_POINT(X, P1) \
    QOR_PATH2D_COMMAND_POINT(X, P2) \
    X(qor::QuadCurveToPath2DCommandReserved<T>*, getQuadCurveToPath2DCommandReserved, (), (), const)

#define QOR_IQUAD_SMOOTH_PATH2D_COMMAND_OPERATIONS(X) \
    QOR_PATH2D_COMMAND_POINT(X, P2) \
    X(qor::QuadSmoothPath2DCommandReserved<T>*, getQuadSmoothPath2DCommandReserved, (), (), const)

#define QOR_IARC_PATH2D_COMMAND_OPERATIONS(X) \
    X(const qor::Vector2<T>&, getRadius, (), (), const) \
    X(qor::Vector2<T>&, getMutableRadius, (), (), ) \
    X(void, setRadius, (const qor::Vector2<T>& radius), (radius), ) \
    X(const T&, getRotation, (), (), const) \
    X(T&, getMutableRotation, (), (), ) \
    X(void, setRotation, (const T& rotation), (rotation), ) \
    X(bool_t, isLargeArc, (), (), const) \
    X(void, setLargeArc, (bool_t largeArc), (largeArc), ) \
    X(bool_t, isClockwise, (), (), const) \
    X(void, setClockwise, (bool_t clockwise), (clockwise), ) \
    QOR_PATH2D_COMMAND_POINT(X, EndArc) \
    X(qor::ArcPath2DCommandReserved<T>*, getArcPath2DCommandReserved, (), (), const)

#define QOR_ICLOSE_PATH2D_COMMAND_OPERATIONS(X) \
    X(qor::ClosePath2DCommandReserved<T>*, getClosePath2DCommandReserved, (), (), const)

// Appends the outline of rect, placed at position, to path (created when null); returns the path
// written into, or null.
#define QOR_ISHAPE_GENERATOR_OPERATIONS(X) \
    X(qor::Path2D<T>*, generateRoundedRectAsPath2D, \
      (const qor::ExtVector2<T>& position, const qor::RoundedRect<T>& rect, qor::SizeWidthAnchorEnum widthAnchor, \
       qor::SizeHeightAnchorEnum heightAnchor, qor::Path2D<T>* path), \
      (position, rect, widthAnchor, heightAnchor, path), ) \
    X(qor::ShapeGeneratorReserved<T>*, getShapeGeneratorReserved, (), (), const)

// (interface name without I, base interface over T, operations, registered base name)
#define QOR_GEOMETRY_INTERFACES(X) \
    X(Path2DCommand, IObject, QOR_IPATH2D_COMMAND_OPERATIONS, "Path2DCommand") \
    X(MoveToPath2DCommand, IPath2DCommand<T>, QOR_IMOVE_TO_PATH2D_COMMAND_OPERATIONS, "MoveToPath2DCommand") \
    X(LineToPath2DCommand, IPath2DCommand<T>, QOR_ILINE_TO_PATH2D_COMMAND_OPERATIONS, "LineToPath2DCommand") \
    X(CurveToPath2DCommand, IPath2DCommand<T>, QOR_ICURVE_TO_PATH2D_COMMAND_OPERATIONS, "CurveToPath2DCommand") \
    X(SmoothPath2DCommand, IPath2DCommand<T>, QOR_ISMOOTH_PATH2D_COMMAND_OPERATIONS, "SmoothPath2DCommand") \
    X(QuadCurveToPath2DCommand, IPath2DCommand<T>, QOR_IQUAD_CURVE_TO_PATH2D_COMMAND_OPERATIONS, \
      "QuadCurveToPath2DCommand") \
    X(QuadSmoothPath2DCommand, IPath2DCommand<T>, QOR_IQUAD_SMOOTH_PATH2D_COMMAND_OPERATIONS, \
      "QuadSmoothPath2DCommand") \
    X(ArcPath2DCommand, IPath2DCommand<T>, QOR_IARC_PATH2D_COMMAND_OPERATIONS, "ArcPath2DCommand") \
    X(ClosePath2DCommand, IPath2DCommand<T>, QOR_ICLOSE_PATH2D_COMMAND_OPERATIONS, "ClosePath2DCommand") \
    X(ShapeGenerator, IObject, QOR_ISHAPE_GENERATOR_OPERATIONS, "ShapeGenerator")

// The scalar types: (T, text in the registered name).
#define QOR_GEOMETRY_SCALARS(X, a, b, c, d) \
    X(float, "float", a, b, c, d) \
    X(double, "double", a, b, c, d)

namespace qor {

#define QOR_DECLARE_GEOMETRY_INTERFACE(Name, Base, OPERATIONS, baseName) \
    template <typename T> \
    class I##Name : public virtual Base { \
    public: \
        ~I##Name() override {} \
        OPERATIONS(QOR_DECLARE_PURE_OPERATION) \
    };
QOR_GEOMETRY_INTERFACES(QOR_DECLARE_GEOMETRY_INTERFACE)
#undef QOR_DECLARE_GEOMETRY_INTERFACE

} // namespace qor

#define QOR_DECLARE_GEOMETRY_INTERFACE_NAME_FOR(T, scalarText, Name, baseName, c, d) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name<T>, baseName "{" scalarText "}")
#define QOR_DECLARE_GEOMETRY_INTERFACE_NAMES(Name, Base, OPERATIONS, baseName) \
    QOR_GEOMETRY_SCALARS(QOR_DECLARE_GEOMETRY_INTERFACE_NAME_FOR, Name, baseName, , )
QOR_GEOMETRY_INTERFACES(QOR_DECLARE_GEOMETRY_INTERFACE_NAMES)
#undef QOR_DECLARE_GEOMETRY_INTERFACE_NAMES
#undef QOR_DECLARE_GEOMETRY_INTERFACE_NAME_FOR

#endif
