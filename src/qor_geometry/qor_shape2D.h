// The 2D shape value classes: qor::Shape2D (the anchored origin, reference count and the
// serialization entry points shared by every shape) and the rounded rectangle, circle, ellipse,
// arc, spline and polygon hull with their face records. They are plain values, not framework
// objects: their holders create them directly and store them as structure-typed variables named by
// their type names. Each class is one row of QOR_SHAPE_2D_CLASSES over its field table.
#ifndef QOR_GEOMETRY_SHAPE_2D_H
#define QOR_GEOMETRY_SHAPE_2D_H

#include "qor_api_geometry.h"
#include "qor_recordFields.h"
#include "qor_threading.h"

#include <cstdint>

namespace qor {

// The curve kind of the 2D and 3D splines.
enum CurveTypeEnum : int {
    CURVE_TYPE_LINEAR = 0,
    CURVE_TYPE_QUADRATIC = 1,
    CURVE_TYPE_CUBIC = 2,
    CURVE_TYPE_BEZIER = 3,
    CURVE_TYPE_AKIMA = 4,
    CURVE_TYPE_BSPLINE = 5,
};

// The edge profile of the 3D torus, extrusion and lathe shapes.
enum FilletTypeEnum : int {
    FILLET_TYPE_LINEAR = 0,
    FILLET_TYPE_CONVEX = 1,
    FILLET_TYPE_CONCAVE = 2,
    FILLET_TYPE_HALFCIRCLE = 3,
    FILLET_TYPE_ONESTEP = 4,
    FILLET_TYPE_TWOSTEPS = 5,
    FILLET_TYPE_ENGRAVED = 6,
};

// Name callbacks of the serializers: "LINEAR" 0 to "BSPLINE" 5, and "LINEAR" 0 to "ENGRAVED" 6
// (exact, upper-case text).
bool_t constantMapCallbackCurveTypeEnum(String& name, uint8_t& value, bool_t nameToValue);
bool_t constantMapCallbackFilletTypeEnum(String& name, uint8_t& value, bool_t nameToValue);

// The root of the shapes of one dimension (Self, the shape root class: Shape2D<T> or Shape3D<T>): an
// anchored origin (Origin: ExtVector2<T> or ExtVector3<T>) and a reference count (0: one owner).
template <class Self, class Origin>
class AnchoredShape {
public:
    typedef Origin OriginType;

    AnchoredShape() : m_refCount(0) {}
    explicit AnchoredShape(const Origin& origin) : m_origin(origin), m_refCount(0) {}
    AnchoredShape(const AnchoredShape& other) : m_refCount(0) { m_origin = other.m_origin; }
    // The reference count is never copied.
    AnchoredShape& operator=(const AnchoredShape& other)
    {
        m_origin = other.m_origin;
        return *this;
    }
    // Virtual: release through a root pointer runs the most derived destructor.
    virtual ~AnchoredShape() { AnchoredShape::release_This(); }

    virtual void clear() { AnchoredShape::release_This(); }
    virtual const String& getClassName() const { return qor_getNameAssociatedToType<Self>(nullptr); }
    virtual unsigned int getClassVersion() const { return 100; }
    virtual unsigned int getID() const { return 0; }
    // "origin" and its members; a new reference owned by the caller, or null.
    virtual VariableReferenceAbstract* getVariableReferenceByPath(const String& path)
    {
        static const field_lookup::FieldCase<AnchoredShape> cases[] = {
            field_lookup::nested<&AnchoredShape::m_origin>("origin")};
        return field_lookup::lookup(*this, path, cases);
    }
    // The shape is not cleared first: a variable the input lacks keeps its field.
    virtual bool_t readSerialized(IDeserializer* deserializer) { return AnchoredShape::readSerialized_This(deserializer); }
    // A text format gets two passes (single values, then structures), also when asked for a header.
    virtual bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return AnchoredShape::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
        });
    }
    virtual Self* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return static_cast<Self*>(this);
    }
    virtual void release()
    {
        if (m_refCount == 0)
            delete this;
        else
            qor_interlockedDecrementUInt32(&m_refCount);
    }

    // The origins as numbers (NaN equals nothing, 0.0 equals -0.0) with their anchors.
    bool operator==(const AnchoredShape& other) const { return m_origin == other.m_origin; }
    bool operator!=(const AnchoredShape& other) const { return !(*this == other); }

    void init_This() {}
    void release_This() { m_origin = Origin(); }
    void copy_This(const AnchoredShape& other) { m_origin = other.m_origin; }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        return readSingleStructureTypeVariable(deserializer, originKey(), found, m_origin);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        if (headerPass) return writeHeaderSingleStructureTypeVariable(serializer, originKey(), m_origin, headerFlag);
        if (!isElementPass(propertyPass)) return 1;
        return writeSingleStructureTypeVariable(serializer, originKey(), m_origin, 0);
    }

    Origin m_origin;
    volatile unsigned int m_refCount;

private:
    static const String& originKey()
    {
        static const String key("origin");
        return key;
    }
};

// The root of the 2D shapes.
template <typename T>
class Shape2D : public AnchoredShape<Shape2D<T>, ExtVector2<T>> {
public:
    using AnchoredShape<Shape2D<T>, ExtVector2<T>>::AnchoredShape;
};

// A face of a polygon hull: the positions of its corners in the hull's points.
#define QOR_POLY_FACE_2D_MEMBERS(Name) \
    const String& getClassName() const { return qor_getNameAssociatedToType<Name>(nullptr); } \
    unsigned int getClassVersion() const { return 100; }
QOR_DECLARE_FACE_RECORD(PolyTriangle2D, 3, QOR_POLY_FACE_2D_MEMBERS, QOR_NO_FACE_ROWS)
QOR_DECLARE_FACE_RECORD(PolyQuad2D, 4, QOR_POLY_FACE_2D_MEMBERS, QOR_NO_FACE_ROWS)
#undef QOR_POLY_FACE_2D_MEMBERS

// The fields of each shape: F(field kind, field name, default), in order.
#define QOR_ROUNDED_RECT_FIELDS(F) F(REAL, width, 0) F(REAL, height, 0) F(FLAG, fillet, 0) F(REAL, filletRadius, 0)
#define QOR_CIRCLE_FIELDS(F) F(REAL, radius, 0)
#define QOR_ELLIPSE_FIELDS(F) F(VECTOR, axis, 0)
#define QOR_ARC_FIELDS(F) F(VECTOR, axis, 0) F(REAL, startAngle, 0) F(REAL, endAngle, 0)
#define QOR_SPLINE_2D_FIELDS(F) F(CURVE_TYPE, type, CURVE_TYPE_BEZIER) F(POINTS, points, 0) F(FLAG, closed, 0)
#define QOR_POLYGON_HULL_2D_FIELDS(F) F(POINTS, points, 0) F(TRIANGLES, triangles, 0) F(QUADS, quads, 0)

// (class, shape id, fields, whether equality compares the origin): the classes of this file.
#define QOR_SHAPE_2D_CLASSES(X) \
    X(RoundedRect, 1, QOR_ROUNDED_RECT_FIELDS, true) \
    X(Circle, 2, QOR_CIRCLE_FIELDS, true) \
    X(Ellipse, 3, QOR_ELLIPSE_FIELDS, true) \
    X(Arc, 4, QOR_ARC_FIELDS, true) \
    X(Spline2D, 5, QOR_SPLINE_2D_FIELDS, true) \
    X(PolygonHull2D, 7, QOR_POLYGON_HULL_2D_FIELDS, false)

#define QOR_SHAPE_FIELD_TYPE_REAL T
#define QOR_SHAPE_FIELD_TYPE_FLAG bool_t
#define QOR_SHAPE_FIELD_TYPE_VECTOR qor::Vector2<T>
#define QOR_SHAPE_FIELD_TYPE_CURVE_TYPE qor::CurveTypeEnum
#define QOR_SHAPE_FIELD_TYPE_POINTS qor::Array<qor::Vector2<T>>
#define QOR_SHAPE_FIELD_TYPE_TRIANGLES qor::Array<qor::PolyTriangle2D<T>>
#define QOR_SHAPE_FIELD_TYPE_QUADS qor::Array<qor::PolyQuad2D<T>>

// Table rows of each field kind: a point array reflects its first point under the bare name and
// point i under "name[i]"; a face array reflects only into a face ("name[i].indices[0]").
#define QOR_SHAPE_ROWS_REAL(name, defaultValue) record_fields::number<&Owner::m_##name>(#name, defaultValue),
#define QOR_SHAPE_ROWS_FLAG(name, defaultValue) record_fields::flag<&Owner::m_##name>(#name, defaultValue),
#define QOR_SHAPE_ROWS_VECTOR(name, defaultValue) record_fields::structure<&Owner::m_##name>(#name),
#define QOR_SHAPE_ROWS_CURVE_TYPE(name, defaultValue) \
    record_fields::enumeration<&Owner::m_##name, &constantMapCallbackCurveTypeEnum>(#name, defaultValue),
#define QOR_SHAPE_ROWS_POINTS(name, defaultValue) \
    record_fields::structureArray<&Owner::m_##name>(#name), record_fields::item<&Owner::m_##name>(#name "[i]"),
#define QOR_SHAPE_ROWS_FACES(name) \
    record_fields::structureArrayWithoutBareName<&Owner::m_##name>(#name), \
        record_fields::itemContents<&Owner::m_##name>(#name "[i]"),
#define QOR_SHAPE_ROWS_TRIANGLES(name, defaultValue) QOR_SHAPE_ROWS_FACES(name)
#define QOR_SHAPE_ROWS_QUADS(name, defaultValue) QOR_SHAPE_ROWS_FACES(name)

#define QOR_SHAPE_DECLARE_FIELD(kind, name, defaultValue) QOR_SHAPE_FIELD_TYPE_##kind m_##name;
#define QOR_SHAPE_PARAMETER(kind, name, defaultValue) , const QOR_SHAPE_FIELD_TYPE_##kind& name
#define QOR_SHAPE_ASSIGN_PARAMETER(kind, name, defaultValue) m_##name = name;
#define QOR_SHAPE_ROWS(kind, name, defaultValue) QOR_SHAPE_ROWS_##kind(name, defaultValue)

// One shape class on its root (Shape2D or Shape3D): its fields from the rows, its levels over the
// table. Reading and writing run the root level first; reflection hands unknown roots to it.
#define QOR_DECLARE_SHAPE_OVER(Root, Name, shapeID, FIELDS, comparesOrigin) \
    template <typename T> \
    class Name : public Root<T> { \
    public: \
        Name() { Name::init_This(); } \
        /* Each field from its argument, in field order; arrays are container copies. */ \
        Name(const typename Root<T>::OriginType& origin FIELDS(QOR_SHAPE_PARAMETER)) : Root<T>(origin) \
        { \
            Name::init_This(); \
            FIELDS(QOR_SHAPE_ASSIGN_PARAMETER) \
        } \
        Name(const Name& other) : Root<T>() \
        { \
            Name::init_This(); \
            Name::copy_Backwards(other); \
        } \
        /* Keeps the reference count; assigning a shape to itself changes nothing. */ \
        Name& operator=(const Name& other) \
        { \
            if (this != &other) Name::copy_Backwards(other); \
            return *this; \
        } \
        ~Name() override { Name::release_This(); } \
        \
        void clear() override \
        { \
            Name::release_This(); \
            Name::init_This(); \
            Root<T>::clear(); \
        } \
        const String& getClassName() const override { return qor_getNameAssociatedToType<Name>(nullptr); } \
        unsigned int getClassVersion() const override { return 100; } \
        unsigned int getID() const override { return shapeID; } \
        VariableReferenceAbstract* getVariableReferenceByPath(const String& path) override \
        { \
            return field_lookup::lookup<Root<T>>(*this, path, fieldRows()); \
        } \
        bool_t readSerialized(IDeserializer* deserializer) override \
        { \
            return Name::readSerialized_Backwards(deserializer); \
        } \
        bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override \
        { \
            return runWritePasses(serializer, [&](bool_t propertyPass) { \
                return Name::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
            }); \
        } \
        \
        bool operator==(const Name& other) const \
        { \
            if (comparesOrigin && !Root<T>::operator==(other)) return false; \
            return record_fields::equalFields(*this, other, fieldRows()); \
        } \
        bool operator!=(const Name& other) const { return !(*this == other); } \
        \
        /* The defaults of the own fields; release_This also frees the arrays' storage. Rows reset \
           by the release level alone are left to it (see record_fields::resetLevelFields). */ \
        void init_This() { record_fields::resetLevelFields(*this, fieldRows(), false); } \
        void release_This() { record_fields::resetLevelFields(*this, fieldRows(), true); } \
        void copy_Backwards(const Name& other) \
        { \
            Root<T>::copy_This(other); \
            record_fields::copyFields(*this, other, fieldRows()); \
        } \
        bool_t readSerialized_Backwards(IDeserializer* deserializer) \
        { \
            if (!Root<T>::readSerialized_This(deserializer)) return 0; \
            return record_fields::readFields(*this, deserializer, fieldRows()); \
        } \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag) \
        { \
            if (!Root<T>::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0; \
            return record_fields::writeFields(*this, serializer, propertyPass, headerPass, headerFlag, fieldRows()); \
        } \
        \
        FIELDS(QOR_SHAPE_DECLARE_FIELD) \
        \
    private: \
        typedef Name Owner; \
        typedef record_fields::FieldRow<Name> Row; \
        static const auto& fieldRows() \
        { \
            static const Row rows[] = {FIELDS(QOR_SHAPE_ROWS)}; \
            return rows; \
        } \
    };
#define QOR_DECLARE_SHAPE_2D(Name, shapeID, FIELDS, comparesOrigin) \
    QOR_DECLARE_SHAPE_OVER(Shape2D, Name, shapeID, FIELDS, comparesOrigin)
QOR_SHAPE_2D_CLASSES(QOR_DECLARE_SHAPE_2D)

} // namespace qor

// The type names of the shape value classes, one per instance: "Name{float}" and "Name{double}".
#define QOR_SHAPE_2D_TYPE_NAMES(X) \
    X(Shape2D) X(PolyTriangle2D) X(PolyQuad2D) X(PolygonHull2D) X(RoundedRect) X(Circle) X(Ellipse) X(Arc) \
        X(Spline2D) X(Path2D)
#define QOR_DECLARE_SHAPE_TYPE_NAME_FOR(T, scalarText, Name, b, c, d) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Name<T>, #Name "{" scalarText "}")
#define QOR_DECLARE_SHAPE_TYPE_NAME(Name) QOR_GEOMETRY_SCALARS(QOR_DECLARE_SHAPE_TYPE_NAME_FOR, Name, , , )
QOR_SHAPE_2D_TYPE_NAMES(QOR_DECLARE_SHAPE_TYPE_NAME)

// The explicit instantiations of a shape class or record, float and double (for the .cpp files):
// QOR_INSTANTIATE_SHAPE(Name) or, over a class list, QOR_INSTANTIATE_SHAPE_ROW.
#define QOR_INSTANTIATE_SHAPE_FOR(T, scalarText, Name, b, c, d) template class qor::Name<T>;
#define QOR_INSTANTIATE_SHAPE(Name) QOR_GEOMETRY_SCALARS(QOR_INSTANTIATE_SHAPE_FOR, Name, , , )
#define QOR_INSTANTIATE_SHAPE_ROW(Name, shapeID, FIELDS, comparesOrigin) QOR_INSTANTIATE_SHAPE(Name)

#endif
