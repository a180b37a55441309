// Field lookup by path of the math and colour value types: their field-case tables.
#include "qor_color.h"
#include "qor_fieldLookup.h"
#include "qor_math.h"

namespace qor {

using field_lookup::component;
using field_lookup::element;
using field_lookup::exact;
using field_lookup::FieldCase;
using field_lookup::nested;

// Records of scalar components: a component ignores whatever follows its name.

template <typename T> VariableReferenceAbstract* Complex<T>::getVariableReferenceByPath(const String& path) {
    // One table per scalar type, built at compile time. It holds pointers to members rather than
    // addresses, so it serves every instance. The names are the same texts the serializer uses as
    // keys for these fields, so a renamed field has to change in both places.
    static constexpr FieldCase<Complex> cases[] = {component<&Complex::r>("r"), component<&Complex::i>("i")};
    // The table names no object; passing *this ties the member pointer of the matching case to
    // this instance.
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Vector2<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Vector2> cases[] = {component<&Vector2::x>("x"), component<&Vector2::y>("y")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Vector3<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<Vector3> cases[] = {component<&Vector3::x>("x"), component<&Vector3::y>("y"),
                                                   component<&Vector3::z>("z")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* Vector4<T>::getVariableReferenceByPath(const String& path) {
    // All four components need their own case: a member left out of the table has no name by which
    // a path could reach it.
    static constexpr FieldCase<Vector4> cases[] = {component<&Vector4::x>("x"), component<&Vector4::y>("y"),
                                                   component<&Vector4::z>("z"), component<&Vector4::w>("w")};
    return field_lookup::lookup(*this, path, cases);
}

// Matrices: "v" is element 0, "v[N]" element N; an index beyond the array gives null.

template <typename T> VariableReferenceAbstract* Matrix3x3<T>::getVariableReferenceByPath(const String& path) {
    // The elements belong to the shared matrix frame.
    using Frame = typename Matrix3x3::Base;
    // Both cases point at the same array: the bare name and the indexed form are separate
    // patterns, so dropping one loses that spelling of the path. The table is typed on Frame
    // because v is declared there, which makes &Frame::v a pointer to a member of Frame.
    static constexpr FieldCase<Frame> cases[] = {element<&Frame::v>("v"), element<&Frame::v>("v[i]")};
    // The cast makes the record type agree with the FieldCase<Frame> table. It is an upcast to a
    // reference, so the lookup works on this matrix and not on a copy.
    return field_lookup::lookup(static_cast<Frame&>(*this), path, cases);
}

template <typename T> VariableReferenceAbstract* Matrix4x4<T>::getVariableReferenceByPath(const String& path) {
    // The elements belong to the shared matrix frame.
    using Frame = typename Matrix4x4::Base;
    static constexpr FieldCase<Frame> cases[] = {element<&Frame::v>("v"), element<&Frame::v>("v[i]")};
    return field_lookup::lookup(static_cast<Frame&>(*this), path, cases);
}

template <typename T> VariableReferenceAbstract* ColorRGB<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<ColorRGB> cases[] = {component<&ColorRGB::r>("r"), component<&ColorRGB::g>("g"),
                                                    component<&ColorRGB::b>("b")};
    return field_lookup::lookup(*this, path, cases);
}

template <typename T> VariableReferenceAbstract* ColorRGBA<T>::getVariableReferenceByPath(const String& path) {
    static constexpr FieldCase<ColorRGBA> cases[] = {component<&ColorRGBA::r>("r"), component<&ColorRGBA::g>("g"),
                                                     component<&ColorRGBA::b>("b"), component<&ColorRGBA::a>("a")};
    return field_lookup::lookup(*this, path, cases);
}

// The stop's colour is a member record; its offset is a plain leaf.
template <typename T> VariableReferenceAbstract* ColorRGBAStop<T>::getVariableReferenceByPath(const String& path) {
    // The two members need different kinds of case. With component instead of exact, offset would
    // come under the rule above that ignores whatever follows the name.
    static constexpr FieldCase<ColorRGBAStop> cases[] = {nested<&ColorRGBAStop::color>("color"),
                                                         exact<&ColorRGBAStop::offset>("offset")};
    return field_lookup::lookup(*this, path, cases);
}

} // namespace qor

// The member bodies are defined in a source file, so other translation units can link only to what
// is instantiated explicitly. The names are fully qualified because the expansion stands outside
// the namespace.
#define QOR_MATH_INSTANTIATE_LOOKUP(Type, T) \
    template qor::VariableReferenceAbstract* qor::Type<T>::getVariableReferenceByPath(const qor::String&);
#define QOR_MATH_INSTANTIATE_VECTOR_LOOKUPS(T, name) \
    QOR_MATH_INSTANTIATE_LOOKUP(Vector2, T) QOR_MATH_INSTANTIATE_LOOKUP(Vector3, T) QOR_MATH_INSTANTIATE_LOOKUP(Vector4, T)
#define QOR_MATH_INSTANTIATE_REAL_LOOKUPS(T, name)                                                           \
    QOR_MATH_INSTANTIATE_LOOKUP(Complex, T) QOR_MATH_INSTANTIATE_LOOKUP(Matrix3x3, T)                       \
    QOR_MATH_INSTANTIATE_LOOKUP(Matrix4x4, T) QOR_MATH_INSTANTIATE_LOOKUP(ColorRGB, T)                      \
    QOR_MATH_INSTANTIATE_LOOKUP(ColorRGBA, T) QOR_MATH_INSTANTIATE_LOOKUP(ColorRGBAStop, T)
// Each list macro applies the given macro to its scalar types: three lookups per vector scalar,
// six per real scalar. A scalar type missing from its list compiles elsewhere but fails to link.
QOR_MATH_VECTOR_SCALARS(QOR_MATH_INSTANTIATE_VECTOR_LOOKUPS)
QOR_MATH_REAL_SCALARS(QOR_MATH_INSTANTIATE_REAL_LOOKUPS)
