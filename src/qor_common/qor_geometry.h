// Geometry value types of the anchored layout: rects, boxes and their sizes; 2D and 3D transforms
// and the 3D orientation; anchored positions, dimensions and vectors; the anchored rect and box
// with their solvers; and the registered names and type codes of all of them.
//
// Every type is a plain value (no virtual table, no reference count) written once as a template
// over its scalar type; the instances are explicitly instantiated in qor_geometry.cpp and
// qor_geometrySolve.cpp. Instance names spell int as "int32" and long as "int64" ("Rect{int32}").
//
// Solved layout rects are expressed in the parent's own frame: 0 is the parent's left (top) edge
// and its width (height) the opposite edge; only the ABSOLUTE anchors add the parent's x or y.
#ifndef QOR_GEOMETRY_H
#define QOR_GEOMETRY_H

#include "qor_geometryAnchors.h"
#include "qor_main.h"
#include "qor_math.h"
#include "qor_string.h"
#include "qor_types.h"

namespace qor {

// ---- Sizes and rects (int, long, float, double)

template <typename T> class RectSize {
public:
    T width;
    T height;

    RectSize() : width(0), height(0) {}
    RectSize(T widthValue, T heightValue) : width(widthValue), height(heightValue) {}
    RectSize(const RectSize& other) { copy_This(other); }
    RectSize& operator=(const RectSize& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    void init_This() { width = 0; height = 0; }
    void copy_This(const RectSize& other) { width = other.width; height = other.height; }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    // Exact comparison: a NaN field makes two sizes unequal; 0 equals -0.
    bool_t operator==(const RectSize& other) const { return width == other.width && height == other.height; }
    bool_t operator!=(const RectSize& other) const { return !(*this == other); }
};

// Covers x to x + width and y to y + height; nothing normalises a negative or zero size.
template <typename T> class Rect {
public:
    T x;
    T y;
    T width;
    T height;

    Rect() : x(0), y(0), width(0), height(0) {}
    Rect(T xValue, T yValue, T widthValue, T heightValue) : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    Rect(const Rect& other) { copy_This(other); }
    Rect& operator=(const Rect& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    void init_This() { x = 0; y = 0; width = 0; height = 0; }
    void copy_This(const Rect& other) { x = other.x; y = other.y; width = other.width; height = other.height; }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    bool_t operator==(const Rect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool_t operator!=(const Rect& other) const { return !(*this == other); }

    // Overlap, touching spans included. This rect's span is reordered for a negative size, the
    // other rect's span is taken as it is (so the test is not symmetric for negative sizes).
    bool_t checkIntersection(const Rect& other) const;
    // Every edge inclusive; a rect with a negative size contains no point.
    bool_t pointInRect(const Vector2<T>& point) const;
    // Shrinks to the overlap; disjoint rects leave a zero or negative size.
    void intersect(const Rect& other);
    // Grows to hold both rects; an empty rect still pulls the bounds to its corner.
    void boundingRect(const Rect& other);
    // Axis-aligned bounds of the four corners after the matrix (projective divide by p.z); `out`
    // may be this rect. The int and long instances leave `out` unchanged.
    void transformIntoBoundingRect(const Matrix3x3<T>& matrix, Rect& out) const;
    // Grows the rect by `amount` on every side.
    void expand(T amount);
};

// ---- Sizes and boxes (float, double)

template <typename T> class BoxSize {
public:
    T width;
    T height;
    T depth;

    BoxSize() : width(0), height(0), depth(0) {}
    BoxSize(T widthValue, T heightValue, T depthValue) : width(widthValue), height(heightValue), depth(depthValue) {}
    BoxSize(const BoxSize& other) { copy_This(other); }
    BoxSize& operator=(const BoxSize& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    void init_This() { width = 0; height = 0; depth = 0; }
    void copy_This(const BoxSize& other) { width = other.width; height = other.height; depth = other.depth; }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    bool_t operator==(const BoxSize& other) const {
        return width == other.width && height == other.height && depth == other.depth;
    }
    bool_t operator!=(const BoxSize& other) const { return !(*this == other); }
};

template <typename T> class Box {
public:
    T x;
    T y;
    T z;
    T width;
    T height;
    T depth;

    Box() : x(0), y(0), z(0), width(0), height(0), depth(0) {}
    Box(T xValue, T yValue, T zValue, T widthValue, T heightValue, T depthValue)
        : x(xValue), y(yValue), z(zValue), width(widthValue), height(heightValue), depth(depthValue) {}
    Box(const Box& other) { copy_This(other); }
    Box& operator=(const Box& other) { copy_This(other); return *this; }

    void clear() { init_This(); }
    void init_This() { x = 0; y = 0; z = 0; width = 0; height = 0; depth = 0; }
    void copy_This(const Box& other) {
        x = other.x; y = other.y; z = other.z;
        width = other.width; height = other.height; depth = other.depth;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    bool_t operator==(const Box& other) const {
        return x == other.x && y == other.y && z == other.z && width == other.width && height == other.height &&
               depth == other.depth;
    }
    bool_t operator!=(const Box& other) const { return !(*this == other); }
};

// ---- Transforms and orientation (float, double). The engines compose them into matrices; the
// types themselves only hold, copy, compare and clear. `skew` takes no part in the composition.

template <typename T> class Transform2D {
public:
    Matrix3x3<T> baseMatrix;
    Vector2<T> position;
    T rotation;  // degrees
    Vector2<T> scale;
    Vector2<T> skew;

    Transform2D() : rotation(0), scale(1, 1) {}
    Transform2D(const Transform2D& other) { copy_This(other); }
    Transform2D& operator=(const Transform2D& other) { copy_This(other); return *this; }

    void clear() { release_This(); init_This(); }
    // The members back to their cleared values (identity, zero vectors).
    void release_This() { baseMatrix.clear(); position.clear(); scale.clear(); skew.clear(); }
    // The fields whose default is not the member's cleared value.
    void init_This() { rotation = 0; scale = Vector2<T>(1, 1); }
    void copy_This(const Transform2D& other) {
        baseMatrix = other.baseMatrix; position = other.position; rotation = other.rotation;
        scale = other.scale; skew = other.skew;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    bool_t operator==(const Transform2D& other) const {
        return baseMatrix == other.baseMatrix && position == other.position && rotation == other.rotation &&
               scale == other.scale && skew == other.skew;
    }
    bool_t operator!=(const Transform2D& other) const { return !(*this == other); }
};

template <typename T> class Transform3D {
public:
    Matrix4x4<T> baseMatrix;
    Vector3<T> position;
    Vector3<T> rotation;  // degrees about x, y and z
    Vector3<T> scale;
    Vector3<T> skew;

    Transform3D() : scale(1, 1, 1) {}
    Transform3D(const Transform3D& other) { copy_This(other); }
    Transform3D& operator=(const Transform3D& other) { copy_This(other); return *this; }

    void clear() { release_This(); init_This(); }
    void release_This() { baseMatrix.clear(); position.clear(); rotation.clear(); scale.clear(); skew.clear(); }
    void init_This() { scale = Vector3<T>(1, 1, 1); }
    void copy_This(const Transform3D& other) {
        baseMatrix = other.baseMatrix; position = other.position; rotation = other.rotation;
        scale = other.scale; skew = other.skew;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    bool_t operator==(const Transform3D& other) const {
        return baseMatrix == other.baseMatrix && position == other.position && rotation == other.rotation &&
               scale == other.scale && skew == other.skew;
    }
    bool_t operator!=(const Transform3D& other) const { return !(*this == other); }
};

template <typename T> class Orientation3D {
public:
    Vector3<T> at;
    Vector3<T> up;

    Orientation3D() : at(0, 0, -1), up(0, 1, 0) {}
    Orientation3D(const Orientation3D& other) { copy_This(other); }
    Orientation3D& operator=(const Orientation3D& other) { copy_This(other); return *this; }

    void clear() { release_This(); init_This(); }
    void release_This() { at.clear(); up.clear(); }
    void init_This() { at = Vector3<T>(0, 0, -1); up = Vector3<T>(0, 1, 0); }
    void copy_This(const Orientation3D& other) { at = other.at; up = other.up; }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)

    bool_t operator==(const Orientation3D& other) const { return at == other.at && up == other.up; }
    bool_t operator!=(const Orientation3D& other) const { return !(*this == other); }
};

// ---- Anchored positions and dimensions (float, double): one value and its anchor byte. The
// three classes of each family differ only in their field names and anchor enumeration.

#define QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(Class, value, anchor, defaultAnchor)                          \
public:                                                                                                    \
    T value;                                                                                               \
    unsigned char anchor;                                                                                  \
                                                                                                           \
    Class() : value(0), anchor(defaultAnchor) {}                                                           \
    Class(T valueArgument, unsigned char anchorArgument) : value(valueArgument), anchor(anchorArgument) {} \
    Class(const Class& other) { copy_This(other); }                                                        \
    Class& operator=(const Class& other) { copy_This(other); return *this; }                               \
                                                                                                           \
    void clear() { init_This(); }                                                                          \
    void init_This() { value = 0; anchor = defaultAnchor; }                                                \
    void copy_This(const Class& other) { value = other.value; anchor = other.anchor; }                     \
    const String& getClassName() const;                                                                    \
    unsigned int getClassVersion() const { return 100; }                                                   \
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);                             \
    QOR_RECORD_SERIALIZATION_MEMBERS(_This)                                                                \
                                                                                                           \
    /* The value compares as a number (NaN is never equal), the anchor as a byte. */                       \
    bool_t operator==(const Class& other) const { return value == other.value && anchor == other.anchor; } \
    bool_t operator!=(const Class& other) const { return !(*this == other); }

// Anchors 0 to 4 need only the parent rect: v, extent + v, half the extent + v, extent * v / 100,
// parent position + v. Any other anchor returns 0 and leaves `out` untouched.
#define QOR_GEOMETRY_SOLVE_POSITION_MEMBER bool_t solvePosition(T& out, const Rect<T>& parent) const;

template <typename T> class ExtPositionX {
    QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(ExtPositionX, x, xAnchor, 0)
    QOR_GEOMETRY_SOLVE_POSITION_MEMBER
};
template <typename T> class ExtPositionY {
    QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(ExtPositionY, y, yAnchor, 0)
    QOR_GEOMETRY_SOLVE_POSITION_MEMBER
};
// A value type only: nothing solves a z position on its own.
template <typename T> class ExtPositionZ {
    QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(ExtPositionZ, z, zAnchor, 0)
};

// The default anchor 8 (RIGHT, BOTTOM, FAR) makes a default dimension reach the parent's far edge.
// A dimension resolves nothing by itself; the anchored rect and box resolve their own anchors.
static const unsigned char EXT_DIMENSION_DEFAULT_ANCHOR = 8;

template <typename T> class ExtDimensionWidth {
    QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(ExtDimensionWidth, width, widthAnchor, EXT_DIMENSION_DEFAULT_ANCHOR)
};
template <typename T> class ExtDimensionHeight {
    QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(ExtDimensionHeight, height, heightAnchor, EXT_DIMENSION_DEFAULT_ANCHOR)
};
template <typename T> class ExtDimensionDepth {
    QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS(ExtDimensionDepth, depth, depthAnchor, EXT_DIMENSION_DEFAULT_ANCHOR)
};

#undef QOR_GEOMETRY_ANCHORED_SCALAR_MEMBERS
#undef QOR_GEOMETRY_SOLVE_POSITION_MEMBER

// ---- Anchored vectors: ExtVector2 (int, long, float, double), ExtVector3 (float, double).

template <typename T> class ExtVector2 : public Vector2<T> {
public:
    unsigned char xAnchor;
    unsigned char yAnchor;

    ExtVector2() : xAnchor(0), yAnchor(0) {}
    ExtVector2(const Vector2<T>& vector, unsigned char xAnchorValue, unsigned char yAnchorValue)
        : Vector2<T>(vector), xAnchor(xAnchorValue), yAnchor(yAnchorValue) {}
    ExtVector2(const ExtVector2& other) : Vector2<T>() { copy_Backwards(other); }
    ExtVector2& operator=(const ExtVector2& other) { copy_Backwards(other); return *this; }

    void clear() { Vector2<T>::clear(); init_This(); }
    // The anchors only; the components are the base vector's.
    void init_This() { xAnchor = 0; yAnchor = 0; }
    void copy_Backwards(const ExtVector2& other) {
        Vector2<T>::copy_This(other);
        xAnchor = other.xAnchor;
        yAnchor = other.yAnchor;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_Backwards)

    bool_t operator==(const ExtVector2& other) const {
        return this->x == other.x && this->y == other.y && xAnchor == other.xAnchor && yAnchor == other.yAnchor;
    }
    bool_t operator!=(const ExtVector2& other) const { return !(*this == other); }

    // Each component in turn (x, then y) by its anchor 0 to 5, written as soon as solved: the
    // anchors of solvePosition, and 5 adds the component of `previous`. An anchor above 5 returns
    // 0 at once; the components before it stay written, it and those after it keep their values.
    bool_t solveVector(Vector2<T>& out, const Vector2<T>& previous, const Rect<T>& rect) const;
};

template <typename T> class ExtVector3 : public Vector3<T> {
public:
    unsigned char xAnchor;
    unsigned char yAnchor;
    unsigned char zAnchor;

    ExtVector3() : xAnchor(0), yAnchor(0), zAnchor(0) {}
    ExtVector3(const Vector3<T>& vector, unsigned char xAnchorValue, unsigned char yAnchorValue, unsigned char zAnchorValue)
        : Vector3<T>(vector), xAnchor(xAnchorValue), yAnchor(yAnchorValue), zAnchor(zAnchorValue) {}
    ExtVector3(const ExtVector3& other) : Vector3<T>() { copy_Backwards(other); }
    ExtVector3& operator=(const ExtVector3& other) { copy_Backwards(other); return *this; }

    void clear() { Vector3<T>::clear(); init_This(); }
    void init_This() { xAnchor = 0; yAnchor = 0; zAnchor = 0; }
    void copy_Backwards(const ExtVector3& other) {
        Vector3<T>::copy_This(other);
        xAnchor = other.xAnchor;
        yAnchor = other.yAnchor;
        zAnchor = other.zAnchor;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_Backwards)

    bool_t operator==(const ExtVector3& other) const {
        return this->x == other.x && this->y == other.y && this->z == other.z && xAnchor == other.xAnchor &&
               yAnchor == other.yAnchor && zAnchor == other.zAnchor;
    }
    bool_t operator!=(const ExtVector3& other) const { return !(*this == other); }

    // As ExtVector2::solveVector, then z against the box's z and depth.
    bool_t solveVector(Vector3<T>& out, const Vector3<T>& previous, const Box<T>& box) const;
};

// ---- Anchored rect (int, long, float, double)

template <typename T> class ExtRect : public Rect<T> {
public:
    static constexpr T DEFAULT_MAX_SIZE = T(65536);

    unsigned char xAnchor;       // PositionXAnchorEnum
    unsigned char yAnchor;       // PositionYAnchorEnum
    unsigned char widthAnchor;   // SizeWidthAnchorEnum
    unsigned char heightAnchor;  // SizeHeightAnchorEnum
    T minWidth;
    T maxWidth;
    T minHeight;
    T maxHeight;
    ExtVector2<T> origin;  // solved separately by the holder

    ExtRect() { init_This(); }
    ExtRect(const Rect<T>& rect, unsigned char xAnchorValue, unsigned char yAnchorValue, unsigned char widthAnchorValue,
            unsigned char heightAnchorValue, T minWidthValue, T maxWidthValue, T minHeightValue, T maxHeightValue,
            const ExtVector2<T>& originValue)
        : Rect<T>(rect), xAnchor(xAnchorValue), yAnchor(yAnchorValue), widthAnchor(widthAnchorValue),
          heightAnchor(heightAnchorValue), minWidth(minWidthValue), maxWidth(maxWidthValue), minHeight(minHeightValue),
          maxHeight(maxHeightValue), origin(originValue) {}
    ExtRect(const ExtRect& other) : Rect<T>() { copy_Backwards(other); }
    ExtRect& operator=(const ExtRect& other) { copy_Backwards(other); return *this; }

    void clear() { Rect<T>::clear(); release_This(); init_This(); }
    // Anchors to 0 and limits to (0, 65536); the base rect and the origin stay.
    void init_This() {
        xAnchor = 0; yAnchor = 0; widthAnchor = 0; heightAnchor = 0;
        minWidth = 0; maxWidth = DEFAULT_MAX_SIZE; minHeight = 0; maxHeight = DEFAULT_MAX_SIZE;
    }
    // The origin to (0, 0) with both anchors 0; nothing else.
    void release_This() { origin.clear(); }
    void copy_Backwards(const ExtRect& other) {
        Rect<T>::copy_This(other);
        xAnchor = other.xAnchor; yAnchor = other.yAnchor; widthAnchor = other.widthAnchor; heightAnchor = other.heightAnchor;
        minWidth = other.minWidth; maxWidth = other.maxWidth; minHeight = other.minHeight; maxHeight = other.maxHeight;
        origin = other.origin;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_Backwards)

    bool_t operator==(const ExtRect& other) const {
        return Rect<T>::operator==(other) && xAnchor == other.xAnchor && yAnchor == other.yAnchor &&
               widthAnchor == other.widthAnchor && heightAnchor == other.heightAnchor && minWidth == other.minWidth &&
               maxWidth == other.maxWidth && minHeight == other.minHeight && maxHeight == other.maxHeight &&
               origin == other.origin;
    }
    bool_t operator!=(const ExtRect& other) const { return !(*this == other); }

    // Solves the rect into `result`, in the parent's frame, from the parent, the solved previous
    // and next neighbours, the content size, the separator positions (null or short lists count
    // as position 0) and a margin (0 or less: none). Returns 0 with a WARNING when an anchor is
    // beyond its enumeration; the phases before it have already written their fields.
    bool_t solveRect(Rect<T>& result, const Rect<T>& parent, const Rect<T>& prev, const Rect<T>& next,
                     const RectSize<T>& contentSize, const Array<T>* hSeparators, const Array<T>* vSeparators,
                     T margin) const;
};

// ---- Anchored box (float, double)

template <typename T> class ExtBox : public Box<T> {
public:
    static constexpr T DEFAULT_MAX_SIZE = T(65535);

    unsigned char xAnchor;
    unsigned char yAnchor;
    unsigned char zAnchor;
    unsigned char widthAnchor;
    unsigned char heightAnchor;
    unsigned char depthAnchor;
    T minWidth;
    T maxWidth;
    T minHeight;
    T maxHeight;
    T minDepth;
    T maxDepth;
    ExtVector3<T> origin;  // not read by solveBox

    ExtBox() { init_This(); }
    ExtBox(const Box<T>& box, unsigned char xAnchorValue, unsigned char yAnchorValue, unsigned char zAnchorValue,
           unsigned char widthAnchorValue, unsigned char heightAnchorValue, unsigned char depthAnchorValue,
           T minWidthValue, T maxWidthValue, T minHeightValue, T maxHeightValue, T minDepthValue, T maxDepthValue,
           const ExtVector3<T>& originValue)
        : Box<T>(box), xAnchor(xAnchorValue), yAnchor(yAnchorValue), zAnchor(zAnchorValue),
          widthAnchor(widthAnchorValue), heightAnchor(heightAnchorValue), depthAnchor(depthAnchorValue),
          minWidth(minWidthValue), maxWidth(maxWidthValue), minHeight(minHeightValue), maxHeight(maxHeightValue),
          minDepth(minDepthValue), maxDepth(maxDepthValue), origin(originValue) {}
    ExtBox(const ExtBox& other) : Box<T>() { copy_Backwards(other); }
    ExtBox& operator=(const ExtBox& other) { copy_Backwards(other); return *this; }

    void clear() { Box<T>::clear(); release_This(); init_This(); }
    void init_This() {
        xAnchor = 0; yAnchor = 0; zAnchor = 0; widthAnchor = 0; heightAnchor = 0; depthAnchor = 0;
        minWidth = 0; maxWidth = DEFAULT_MAX_SIZE; minHeight = 0; maxHeight = DEFAULT_MAX_SIZE;
        minDepth = 0; maxDepth = DEFAULT_MAX_SIZE;
    }
    void release_This() { origin.clear(); }
    void copy_Backwards(const ExtBox& other) {
        Box<T>::copy_This(other);
        xAnchor = other.xAnchor; yAnchor = other.yAnchor; zAnchor = other.zAnchor;
        widthAnchor = other.widthAnchor; heightAnchor = other.heightAnchor; depthAnchor = other.depthAnchor;
        minWidth = other.minWidth; maxWidth = other.maxWidth; minHeight = other.minHeight;
        maxHeight = other.maxHeight; minDepth = other.minDepth; maxDepth = other.maxDepth;
        origin = other.origin;
    }
    const String& getClassName() const;
    unsigned int getClassVersion() const { return 100; }
    // A new reference on the field that the path names (the caller releases it), or null.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);
    QOR_RECORD_SERIALIZATION_MEMBERS(_Backwards)

    bool_t operator==(const ExtBox& other) const {
        return Box<T>::operator==(other) && xAnchor == other.xAnchor && yAnchor == other.yAnchor &&
               zAnchor == other.zAnchor && widthAnchor == other.widthAnchor && heightAnchor == other.heightAnchor &&
               depthAnchor == other.depthAnchor && minWidth == other.minWidth && maxWidth == other.maxWidth &&
               minHeight == other.minHeight && maxHeight == other.maxHeight && minDepth == other.minDepth &&
               maxDepth == other.maxDepth && origin == other.origin;
    }
    bool_t operator!=(const ExtBox& other) const { return !(*this == other); }

    // Solves only the anchors that need nothing but the parent box: sizes 0 to 4 and 8, positions
    // 0 to 4. Any other anchor returns 0 (no log) with the earlier fields already written.
    bool_t solveBox(Box<T>& result, const Box<T>& parent) const;
};

} // namespace qor

// ---- Registered names, type codes and the compiled instances.

// X(Type, C++ scalar, scalar text of the name): the types without a VariableTypeEnum code.
#define QOR_GEOMETRY_UNCODED_INSTANCES(X) \
    X(Transform2D, float, float)          \
    X(Transform2D, double, double)        \
    X(Transform3D, float, float)          \
    X(Transform3D, double, double)        \
    X(Orientation3D, float, float)        \
    X(Orientation3D, double, double)

// X(Type, C++ scalar, scalar text of the name, VariableTypeEnum code): codes 34 to 69 in order.
#define QOR_GEOMETRY_CODED_INSTANCES(X)                                             \
    X(ExtPositionX, float, float, VARIABLE_TYPE_EXT_POSITION_X_FLOAT)               \
    X(ExtPositionX, double, double, VARIABLE_TYPE_EXT_POSITION_X_DOUBLE)            \
    X(ExtPositionY, float, float, VARIABLE_TYPE_EXT_POSITION_Y_FLOAT)               \
    X(ExtPositionY, double, double, VARIABLE_TYPE_EXT_POSITION_Y_DOUBLE)            \
    X(ExtPositionZ, float, float, VARIABLE_TYPE_EXT_POSITION_Z_FLOAT)               \
    X(ExtPositionZ, double, double, VARIABLE_TYPE_EXT_POSITION_Z_DOUBLE)            \
    X(ExtDimensionWidth, float, float, VARIABLE_TYPE_EXT_DIMENSION_WIDTH_FLOAT)     \
    X(ExtDimensionWidth, double, double, VARIABLE_TYPE_EXT_DIMENSION_WIDTH_DOUBLE)  \
    X(ExtDimensionHeight, float, float, VARIABLE_TYPE_EXT_DIMENSION_HEIGHT_FLOAT)   \
    X(ExtDimensionHeight, double, double, VARIABLE_TYPE_EXT_DIMENSION_HEIGHT_DOUBLE) \
    X(ExtDimensionDepth, float, float, VARIABLE_TYPE_EXT_DIMENSION_DEPTH_FLOAT)     \
    X(ExtDimensionDepth, double, double, VARIABLE_TYPE_EXT_DIMENSION_DEPTH_DOUBLE)  \
    X(ExtVector2, int, int32, VARIABLE_TYPE_EXT_VECTOR2_INT32)                      \
    X(ExtVector2, long, int64, VARIABLE_TYPE_EXT_VECTOR2_INT64)                     \
    X(ExtVector2, float, float, VARIABLE_TYPE_EXT_VECTOR2_FLOAT)                    \
    X(ExtVector2, double, double, VARIABLE_TYPE_EXT_VECTOR2_DOUBLE)                 \
    X(ExtVector3, float, float, VARIABLE_TYPE_EXT_VECTOR3_FLOAT)                    \
    X(ExtVector3, double, double, VARIABLE_TYPE_EXT_VECTOR3_DOUBLE)                 \
    X(RectSize, int, int32, VARIABLE_TYPE_RECT_SIZE_INT32)                          \
    X(RectSize, long, int64, VARIABLE_TYPE_RECT_SIZE_INT64)                         \
    X(RectSize, float, float, VARIABLE_TYPE_RECT_SIZE_FLOAT)                        \
    X(RectSize, double, double, VARIABLE_TYPE_RECT_SIZE_DOUBLE)                     \
    X(Rect, int, int32, VARIABLE_TYPE_RECT_INT32)                                   \
    X(Rect, long, int64, VARIABLE_TYPE_RECT_INT64)                                  \
    X(Rect, float, float, VARIABLE_TYPE_RECT_FLOAT)                                 \
    X(Rect, double, double, VARIABLE_TYPE_RECT_DOUBLE)                              \
    X(BoxSize, float, float, VARIABLE_TYPE_BOX_SIZE_FLOAT)                          \
    X(BoxSize, double, double, VARIABLE_TYPE_BOX_SIZE_DOUBLE)                       \
    X(Box, float, float, VARIABLE_TYPE_BOX_FLOAT)                                   \
    X(Box, double, double, VARIABLE_TYPE_BOX_DOUBLE)                                \
    X(ExtRect, int, int32, VARIABLE_TYPE_EXT_RECT_INT32)                            \
    X(ExtRect, long, int64, VARIABLE_TYPE_EXT_RECT_INT64)                           \
    X(ExtRect, float, float, VARIABLE_TYPE_EXT_RECT_FLOAT)                          \
    X(ExtRect, double, double, VARIABLE_TYPE_EXT_RECT_DOUBLE)                       \
    X(ExtBox, float, float, VARIABLE_TYPE_EXT_BOX_FLOAT)                            \
    X(ExtBox, double, double, VARIABLE_TYPE_EXT_BOX_DOUBLE)

// Name hook (one String built at the first call, the same object every time) and the instance.
#define QOR_GEOMETRY_DECLARE_INSTANCE(Type, T, ...)                                                  \
    template <> const qor::String& qor_getNameAssociatedToType<qor::Type<T>>(const qor::Type<T>*); \
    extern template class qor::Type<T>;
QOR_GEOMETRY_UNCODED_INSTANCES(QOR_GEOMETRY_DECLARE_INSTANCE)
QOR_GEOMETRY_CODED_INSTANCES(QOR_GEOMETRY_DECLARE_INSTANCE)
#undef QOR_GEOMETRY_DECLARE_INSTANCE

// Type-code hook; the pointer only selects the instance.
#define QOR_GEOMETRY_DECLARE_TYPE_CODE(Type, T, name, code)                                                 \
    template <> inline qor::VariableTypeEnum qor_getVariableTypeEnum<qor::Type<T>>(const qor::Type<T>*) { \
        return qor::code;                                                                                   \
    }
QOR_GEOMETRY_CODED_INSTANCES(QOR_GEOMETRY_DECLARE_TYPE_CODE)
#undef QOR_GEOMETRY_DECLARE_TYPE_CODE

#endif
