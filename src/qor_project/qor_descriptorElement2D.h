// The 2D shape elements whose geometry is one shape descriptor of the geometry module: the
// parametric ones (rounded rect, circle, ellipse, arc), which keep subdivision counts beside it, and
// the free-form ones (spline, path), which keep the width and height of the rect a stretched path
// is solved against. All share qor::DescriptorElement2D<T, Shape>, over the descriptor type, its
// file key and the values kept beside it; their paints and paths are the shape element's.
// Compiled for float and double in qor_descriptorElement2D.cpp.
#ifndef QOR_PROJECT_DESCRIPTOR_ELEMENT_2D_H
#define QOR_PROJECT_DESCRIPTOR_ELEMENT_2D_H

#include "qor_descriptorElement.h"
#include "qor_path2D.h"
#include "qor_shape2D.h"
#include "qor_shapeElement2D.h"

#include <cstdint>

namespace qor {

// The values kept beside a descriptor: Type, count, names (file keys) and initial value, and
// whether the text formats write them as properties of the element.
struct WidthHeightFilletSegments {
    typedef uint32_t Type;
    static constexpr unsigned int count = 3;
    static constexpr const char* names[count] = {"widthSegments", "heightSegments", "filletSegments"};
    static constexpr uint32_t initial = 1;
    static constexpr bool asProperties = false;
};

struct CurveSegments {
    typedef uint32_t Type;
    static constexpr unsigned int count = 1;
    static constexpr const char* names[count] = {"segments"};
    static constexpr uint32_t initial = 16;
    static constexpr bool asProperties = false;
};

template <typename T>
struct FrameSize {
    typedef T Type;
    static constexpr unsigned int count = 2;
    static constexpr const char* names[count] = {"width", "height"};
    static constexpr int initial = 0;
    static constexpr bool asProperties = true;
};

// (element, descriptor, file key, values) of each member. The ellipse and the arc share the circle's key.
QOR_DEFINE_DESCRIPTOR_SHAPE(RoundedRectShape, RoundedRectElement2D, RoundedRect<T>, "roundedRect",
                            WidthHeightFilletSegments)
QOR_DEFINE_DESCRIPTOR_SHAPE(CircleShape, CircleElement2D, Circle<T>, "circle", CurveSegments)
QOR_DEFINE_DESCRIPTOR_SHAPE(EllipseShape, EllipseElement2D, Ellipse<T>, "circle", CurveSegments)
QOR_DEFINE_DESCRIPTOR_SHAPE(ArcShape, ArcElement2D, Arc<T>, "circle", CurveSegments)
QOR_DEFINE_DESCRIPTOR_SHAPE(SplineShape, SplineElement2D, Spline2D<T>, "spline2D", FrameSize<T>)
QOR_DEFINE_DESCRIPTOR_SHAPE(PathShape, PathElement2D, Path2D<T>, "path2D", FrameSize<T>)

// The 2D level over the shape element: see qor_descriptorElement.h.
template <typename T, template <typename> class Shape>
using DescriptorElement2D = DescriptorElement<ShapeElement2D<T>, Shape<T> >;

// The members: (class, companion member, shape, operation list, class GUID).
#define QOR_DESCRIPTOR_ELEMENTS_2D(X) \
    X(RoundedRectElement2D, m_roundedRectElement2DReserved, RoundedRectShape, \
      QOR_IROUNDED_RECT_ELEMENT2D_OPERATIONS, QOR_ROUNDED_RECT_ELEMENT_2D_CLASS_GUID) \
    X(CircleElement2D, m_circleElement2DReserved, CircleShape, QOR_ICIRCLE_ELEMENT2D_OPERATIONS, \
      QOR_CIRCLE_ELEMENT_2D_CLASS_GUID) \
    X(EllipseElement2D, m_ellipseElement2DReserved, EllipseShape, QOR_IELLIPSE_ELEMENT2D_OPERATIONS, \
      QOR_ELLIPSE_ELEMENT_2D_CLASS_GUID) \
    X(ArcElement2D, m_arcElement2DReserved, ArcShape, QOR_IARC_ELEMENT2D_OPERATIONS, QOR_ARC_ELEMENT_2D_CLASS_GUID) \
    X(SplineElement2D, m_splineElement2DReserved, SplineShape, QOR_ISPLINE_ELEMENT2D_OPERATIONS, \
      QOR_SPLINE_ELEMENT_2D_CLASS_GUID) \
    X(PathElement2D, m_pathElement2DReserved, PathShape, QOR_IPATH_ELEMENT2D_OPERATIONS, \
      QOR_PATH_ELEMENT_2D_CLASS_GUID)

// A member answers for its own class GUID and the shape element's.
#define QOR_DECLARE_DESCRIPTOR_ELEMENT_2D(Name, companionMember, Shape, OPERATIONS, classGUID) \
    template <typename T> \
    class Name : public DescriptorElement2D<T, Shape>, public virtual I##Name<T> { \
    public: \
        typedef PaintingElementCompanion<Name<T>, I##Name<T>, Name##Reserved<T> > Companion; \
        \
        Name(); \
        ~Name() override; \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        unsigned int getClassVersion() const override; \
        \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
        \
        Companion* companionMember; \
    }; \
    extern template class Name<float>; \
    extern template class Name<double>;
QOR_DESCRIPTOR_ELEMENTS_2D(QOR_DECLARE_DESCRIPTOR_ELEMENT_2D)
#undef QOR_DECLARE_DESCRIPTOR_ELEMENT_2D

} // namespace qor

#endif
