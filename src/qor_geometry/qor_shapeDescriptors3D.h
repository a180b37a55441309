// The 3D shape value classes on the same machinery as the 2D ones (qor_shape2D.h): qor::Shape3D (the
// anchored 3D origin, reference count and serialization entry points every 3D shape shares), the
// face records of a polygon hull with their normals, and the polygon hull. Like the 2D shapes they
// are plain values, not framework objects; their holders store them as structure-typed variables
// named by their type names, which therefore bind stored files.
#ifndef QOR_GEOMETRY_SHAPE_DESCRIPTORS_3D_H
#define QOR_GEOMETRY_SHAPE_DESCRIPTORS_3D_H

#include "qor_shape2D.h"

namespace qor {

// The root of the 3D shapes (id 0).
template <typename T>
class Shape3D : public AnchoredShape<Shape3D<T>, ExtVector3<T>> {
public:
    using AnchoredShape<Shape3D<T>, ExtVector3<T>>::AnchoredShape;
};

// A face of a 3D polygon hull: its corners' positions in the hull's points, and the normal its
// creator gives it (never computed).
#define QOR_POLY_FACE_3D_MEMBERS(Name) qor::Vector3<T> m_normal;
#define QOR_POLY_FACE_3D_ROWS(Name) , qor::record_fields::structure<&Name::m_normal>("normal")
QOR_DECLARE_FACE_RECORD(PolyTriangle3D, 3, QOR_POLY_FACE_3D_MEMBERS, QOR_POLY_FACE_3D_ROWS)
QOR_DECLARE_FACE_RECORD(PolyQuad3D, 4, QOR_POLY_FACE_3D_MEMBERS, QOR_POLY_FACE_3D_ROWS)
#undef QOR_POLY_FACE_3D_MEMBERS
#undef QOR_POLY_FACE_3D_ROWS

// The field kinds of the 3D shapes (see QOR_SHAPE_FIELD_TYPE_REAL and its kin).
#define QOR_SHAPE_FIELD_TYPE_POINTS_3D qor::Array<qor::Vector3<T>>
#define QOR_SHAPE_FIELD_TYPE_TRIANGLES_3D qor::Array<qor::PolyTriangle3D<T>>
#define QOR_SHAPE_FIELD_TYPE_QUADS_3D qor::Array<qor::PolyQuad3D<T>>
#define QOR_SHAPE_ROWS_POINTS_3D(name, defaultValue) QOR_SHAPE_ROWS_POINTS(name, defaultValue)
#define QOR_SHAPE_ROWS_TRIANGLES_3D(name, defaultValue) QOR_SHAPE_ROWS_FACES(name)
#define QOR_SHAPE_ROWS_QUADS_3D(name, defaultValue) QOR_SHAPE_ROWS_FACES(name)

#define QOR_POLYGON_HULL_3D_FIELDS(F) F(POINTS_3D, points, 0) F(TRIANGLES_3D, triangles, 0) F(QUADS_3D, quads, 0)
// The curve type and closed flag are properties (XML attributes); "origin" and "points" elements.
#define QOR_SPLINE_3D_FIELDS(F) F(CURVE_TYPE, type, CURVE_TYPE_BEZIER) F(POINTS_3D, points, 0) F(FLAG, closed, 0)

// (class, shape id, fields, whether equality compares the origin): the 3D classes of this file. Point
// and face arrays compare as raw bits; the hull does not compare its origin.
#define QOR_SHAPE_3D_CLASSES(X) \
    X(Spline3D, 1, QOR_SPLINE_3D_FIELDS, true) \
    X(PolygonHull3D, 10, QOR_POLYGON_HULL_3D_FIELDS, false)

#define QOR_DECLARE_SHAPE_3D(Name, shapeID, FIELDS, comparesOrigin) \
    QOR_DECLARE_SHAPE_OVER(Shape3D, Name, shapeID, FIELDS, comparesOrigin)
QOR_SHAPE_3D_CLASSES(QOR_DECLARE_SHAPE_3D)
#undef QOR_DECLARE_SHAPE_3D

// The 3D descriptors that other files of this module define.
template <typename T> class RoundedBox;
template <typename T> class Sphere;
template <typename T> class Torus;
template <typename T> class Cylinder;
template <typename T> class Cone;
template <typename T> class Extrusion;
template <typename T> class Lathe;

} // namespace qor

// The type names of the 3D shape value classes, one per instance.
#define QOR_SHAPE_3D_TYPE_NAMES(X) \
    X(Shape3D) X(PolyTriangle3D) X(PolyQuad3D) X(PolygonHull3D) X(Spline3D) X(RoundedBox) X(Sphere) X(Torus) \
        X(Cylinder) X(Cone) X(Extrusion) X(Lathe)
QOR_SHAPE_3D_TYPE_NAMES(QOR_DECLARE_SHAPE_TYPE_NAME)

#endif
