// Field lookup by path of the geometry value types: their field-case tables. The anchored records
// list only their own fields and hand any other root, with the whole path, to their base record.
#include "qor_fieldLookup.h"
#include "qor_geometry.h"

namespace qor {

using field_lookup::exact;
using field_lookup::FieldCase;
using field_lookup::nested;

// Sizes, rects and boxes: every field is a leaf that answers only to an empty rest.

template <typename T> VariableReferenceAbstract* RectSize<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<RectSize> cases[] = {exact<&RectSize::width>("width"), exact<&RectSize::height>("height")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Rect<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Rect> cases[] = {exact<&Rect::x>("x"), exact<&Rect::y>("y"),
                                                exact<&Rect::width>("width"), exact<&Rect::height>("height")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* BoxSize<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<BoxSize> cases[] = {exact<&BoxSize::width>("width"), exact<&BoxSize::height>("height"),
                                                   exact<&BoxSize::depth>("depth")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Box<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Box> cases[] = {exact<&Box::x>("x"),         exact<&Box::y>("y"),
                                               exact<&Box::z>("z"),         exact<&Box::width>("width"),
                                               exact<&Box::height>("height"), exact<&Box::depth>("depth")};
    return field_lookup::lookup(*this, path, cases);
}

// Transforms and orientation: member records descend; the 2D rotation is a leaf.

template <typename T> VariableReferenceAbstract* Transform2D<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Transform2D> cases[] = {
        nested<&Transform2D::baseMatrix>("baseMatrix"), nested<&Transform2D::position>("position"),
        exact<&Transform2D::rotation>("rotation"),      nested<&Transform2D::scale>("scale"),
        nested<&Transform2D::skew>("skew")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Transform3D<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Transform3D> cases[] = {
        nested<&Transform3D::baseMatrix>("baseMatrix"), nested<&Transform3D::position>("position"),
        nested<&Transform3D::rotation>("rotation"),     nested<&Transform3D::scale>("scale"),
        nested<&Transform3D::skew>("skew")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Orientation3D<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Orientation3D> cases[] = {nested<&Orientation3D::at>("at"),
                                                         nested<&Orientation3D::up>("up")};
    return field_lookup::lookup(*this, path, cases);
}

// Anchored positions and dimensions: the value and its anchor byte, both leaves.
#define QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(Class, value, anchor)                                              \
    template <typename T> VariableReferenceAbstract* Class<T>::getVariableReferenceByPath(const String& path) { \
        static constexpr FieldCase<Class> cases[] = {exact<&Class::value>(#value), exact<&Class::anchor>(#anchor)}; \
        return field_lookup::lookup(*this, path, cases);                                                       \
    }
QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(ExtPositionX, x, xAnchor)
QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(ExtPositionY, y, yAnchor)
QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(ExtPositionZ, z, zAnchor)
QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(ExtDimensionWidth, width, widthAnchor)
QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(ExtDimensionHeight, height, heightAnchor)
QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP(ExtDimensionDepth, depth, depthAnchor)
#undef QOR_GEOMETRY_ANCHORED_SCALAR_LOOKUP

// Anchored vectors: the anchors here; the components (which ignore the rest) in the base vector.

template <typename T> VariableReferenceAbstract* ExtVector2<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<ExtVector2> cases[] = {exact<&ExtVector2::xAnchor>("xAnchor"),
                                                      exact<&ExtVector2::yAnchor>("yAnchor")};
    return field_lookup::lookup<Vector2<T>>(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* ExtVector3<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<ExtVector3> cases[] = {exact<&ExtVector3::xAnchor>("xAnchor"),
                                                      exact<&ExtVector3::yAnchor>("yAnchor"),
                                                      exact<&ExtVector3::zAnchor>("zAnchor")};
    return field_lookup::lookup<Vector3<T>>(*this, path, cases);
}

// Anchored rect and box: anchors, limits and the origin here; position and size in the base.

template <typename T> VariableReferenceAbstract* ExtRect<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<ExtRect> cases[] = {
        exact<&ExtRect::xAnchor>("xAnchor"),         exact<&ExtRect::yAnchor>("yAnchor"),
        exact<&ExtRect::widthAnchor>("widthAnchor"), exact<&ExtRect::heightAnchor>("heightAnchor"),
        exact<&ExtRect::minWidth>("minWidth"),       exact<&ExtRect::maxWidth>("maxWidth"),
        exact<&ExtRect::minHeight>("minHeight"),     exact<&ExtRect::maxHeight>("maxHeight"),
        nested<&ExtRect::origin>("origin")};
    return field_lookup::lookup<Rect<T>>(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* ExtBox<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<ExtBox> cases[] = {
        exact<&ExtBox::xAnchor>("xAnchor"),           exact<&ExtBox::yAnchor>("yAnchor"),
        exact<&ExtBox::zAnchor>("zAnchor"),           exact<&ExtBox::widthAnchor>("widthAnchor"),
        exact<&ExtBox::heightAnchor>("heightAnchor"), exact<&ExtBox::depthAnchor>("depthAnchor"),
        exact<&ExtBox::minWidth>("minWidth"),         exact<&ExtBox::maxWidth>("maxWidth"),
        exact<&ExtBox::minHeight>("minHeight"),       exact<&ExtBox::maxHeight>("maxHeight"),
        exact<&ExtBox::minDepth>("minDepth"),         exact<&ExtBox::maxDepth>("maxDepth"),
        nested<&ExtBox::origin>("origin")};
    return field_lookup::lookup<Box<T>>(*this, path, cases);
}

} // namespace qor

#define QOR_GEOMETRY_INSTANTIATE_LOOKUP(Type, T, ...) \
    template qor::VariableReferenceAbstract* qor::Type<T>::getVariableReferenceByPath(const qor::String&);
QOR_GEOMETRY_UNCODED_INSTANCES(QOR_GEOMETRY_INSTANTIATE_LOOKUP)
QOR_GEOMETRY_CODED_INSTANCES(QOR_GEOMETRY_INSTANTIATE_LOOKUP)
#undef QOR_GEOMETRY_INSTANTIATE_LOOKUP
