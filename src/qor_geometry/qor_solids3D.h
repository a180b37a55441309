// The parametric 3D solids, plain values on qor::Shape3D: each holds the parameters of one solid
// and nothing else (no value is clamped or cross-checked, and nothing generates geometry from it).
// Each class is one row of QOR_SOLID_3D_CLASSES over its field table.
#ifndef QOR_GEOMETRY_SOLIDS_3D_H
#define QOR_GEOMETRY_SOLIDS_3D_H

#include "qor_shapeDescriptors3D.h"

namespace qor {

// The kinds of the solids of revolution, written as elements (after "origin") in the element pass of
// a text format; a fillet type by name, a missing one read as LINEAR.
#define QOR_SHAPE_FIELD_TYPE_REAL_ELEMENT T
#define QOR_SHAPE_FIELD_TYPE_FLAG_ELEMENT bool_t
#define QOR_SHAPE_FIELD_TYPE_FILLET_TYPE qor::FilletTypeEnum
#define QOR_SHAPE_FIELD_TYPE_VECTOR_3D qor::Vector3<T>
#define QOR_SHAPE_ROWS_REAL_ELEMENT(name, defaultValue) record_fields::contentNumber<&Owner::m_##name>(#name, defaultValue),
#define QOR_SHAPE_ROWS_FLAG_ELEMENT(name, defaultValue) record_fields::contentFlag<&Owner::m_##name>(#name, defaultValue),
#define QOR_SHAPE_ROWS_FILLET_TYPE(name, defaultValue) \
    record_fields::contentEnumeration<&Owner::m_##name, &constantMapCallbackFilletTypeEnum>(#name, defaultValue),
// The swept vectors belong to the release level: init_This leaves them, release_This resets only them.
#define QOR_SHAPE_ROWS_VECTOR_3D(name, defaultValue) record_fields::releasedStructure<&Owner::m_##name>(#name),

// The fields of each solid: F(field kind, field name, default), in order. The rounded box and the
// sphere write their own fields as properties (XML attributes) and "origin" as a child.
#define QOR_ROUNDED_BOX_FIELDS(F) \
    F(REAL, width, 0) F(REAL, height, 0) F(REAL, depth, 0) F(FLAG, fillet, 0) F(REAL, filletRadius, 0)
#define QOR_SPHERE_FIELDS(F) \
    F(REAL, radius, 100) F(FLAG, slice, 0) F(REAL, sliceFrom, 0) F(REAL, sliceTo, 180) F(FLAG, sliceStartCap, 1) \
    F(FLAG, sliceEndCap, 1)

// The slice of a solid of revolution; an end closed by a cap and rounded by a fillet of a profile
// (end: sliceStart, sliceEnd, start or end).
#define QOR_SLICE_FIELDS(F) \
    F(FLAG_ELEMENT, slice, 0) F(REAL_ELEMENT, sliceFrom, 0) F(REAL_ELEMENT, sliceTo, 180)
#define QOR_FILLETED_END_FIELDS(F, end) \
    F(FLAG_ELEMENT, end##Cap, 1) F(FLAG_ELEMENT, end##Fillet, 0) F(REAL_ELEMENT, end##FilletRadius, 10) \
    F(FILLET_TYPE, end##FilletType, 0)
#define QOR_FILLETED_SLICE_FIELDS(F) \
    QOR_SLICE_FIELDS(F) QOR_FILLETED_END_FIELDS(F, sliceStart) QOR_FILLETED_END_FIELDS(F, sliceEnd)
#define QOR_TORUS_FIELDS(F) F(REAL_ELEMENT, ringRadius, 200) F(REAL_ELEMENT, tubeRadius, 50) QOR_FILLETED_SLICE_FIELDS(F)
// The ends, slice and slice caps of a cylinder and a cone.
#define QOR_CAPPED_FIELDS(F) \
    F(REAL_ELEMENT, height, 100) F(FLAG_ELEMENT, upperCap, 1) F(FLAG_ELEMENT, upperFillet, 0) \
    F(REAL_ELEMENT, upperFilletRadius, 10) F(FLAG_ELEMENT, lowerCap, 1) F(FLAG_ELEMENT, lowerFillet, 0) \
    F(REAL_ELEMENT, lowerFilletRadius, 10) QOR_SLICE_FIELDS(F) F(FLAG_ELEMENT, sliceStartCap, 1) \
    F(FLAG_ELEMENT, sliceEndCap, 1)
#define QOR_CYLINDER_FIELDS(F) F(REAL_ELEMENT, radius, 50) QOR_CAPPED_FIELDS(F)
#define QOR_CONE_FIELDS(F) F(REAL_ELEMENT, upperRadius, 0) F(REAL_ELEMENT, lowerRadius, 50) QOR_CAPPED_FIELDS(F)
// The swept solids keep three vectors last, (0, 0, 0) by default (scale too).
#define QOR_SWEEP_VECTOR_FIELDS(F) F(VECTOR_3D, move, 0) F(VECTOR_3D, rotate, 0) F(VECTOR_3D, scale, 0)
#define QOR_EXTRUSION_FIELDS(F) \
    QOR_FILLETED_END_FIELDS(F, start) QOR_FILLETED_END_FIELDS(F, end) QOR_SWEEP_VECTOR_FIELDS(F)
#define QOR_LATHE_FIELDS(F) QOR_FILLETED_SLICE_FIELDS(F) QOR_SWEEP_VECTOR_FIELDS(F)

// (class, shape id, fields, whether equality compares the origin).
#define QOR_SOLID_3D_CLASSES(X) \
    X(RoundedBox, 2, QOR_ROUNDED_BOX_FIELDS, true) \
    X(Sphere, 3, QOR_SPHERE_FIELDS, true) \
    X(Torus, 4, QOR_TORUS_FIELDS, true) \
    X(Cylinder, 5, QOR_CYLINDER_FIELDS, true) \
    X(Cone, 6, QOR_CONE_FIELDS, true) \
    X(Extrusion, 8, QOR_EXTRUSION_FIELDS, true) \
    X(Lathe, 9, QOR_LATHE_FIELDS, true)

#define QOR_DECLARE_SOLID_3D(Name, shapeID, FIELDS, comparesOrigin) \
    QOR_DECLARE_SHAPE_OVER(Shape3D, Name, shapeID, FIELDS, comparesOrigin)
QOR_SOLID_3D_CLASSES(QOR_DECLARE_SOLID_3D)
#undef QOR_DECLARE_SOLID_3D

} // namespace qor

#endif
