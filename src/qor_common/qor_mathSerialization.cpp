// Serialization levels of the math and colour value types: scalar fields as single values (the
// attributes of a text format), the matrix elements as one array "v" in the element pass, and the
// colour stop's colour as a member record.
#include "qor_color.h"
#include "qor_math.h"
#include "qor_recordSerialization.h"

namespace qor {
namespace {

// Each key is used as a function call, such as keyX(), and is shared by reading and writing, so
// the two directions cannot drift apart. Some keys also serve several types: keyR() names a field
// of Complex, ColorRGB and ColorRGBA. Changing a text therefore changes the stored form of all of
// them, and data written under the old name no longer matches.
QOR_SERIALIZED_KEY(keyX, "x")
QOR_SERIALIZED_KEY(keyY, "y")
QOR_SERIALIZED_KEY(keyZ, "z")
QOR_SERIALIZED_KEY(keyW, "w")
QOR_SERIALIZED_KEY(keyR, "r")
QOR_SERIALIZED_KEY(keyI, "i")
QOR_SERIALIZED_KEY(keyG, "g")
QOR_SERIALIZED_KEY(keyB, "b")
QOR_SERIALIZED_KEY(keyA, "a")
QOR_SERIALIZED_KEY(keyV, "v")
QOR_SERIALIZED_KEY(keyColor, "color")
QOR_SERIALIZED_KEY(keyOffset, "offset")

// Values per text line of the matrix arrays: one column each.
constexpr uint32_t MATRIX3X3_VALUES_PER_LINE = 3;
// Sixteen elements at four per line give four lines, as nine at three give three lines above. The
// number goes only to writeArrayField; reading passes just the key and the array.
constexpr uint32_t MATRIX4X4_VALUES_PER_LINE = 4;

} // namespace

// The public levels of a record without a base: reading is the one level, writing runs it per pass.
#define QOR_DEFINE_RECORD_PUBLIC_LEVELS(Type)                                                                   \
    template <typename T> bool_t Type<T>::readSerialized(IDeserializer* deserializer) {                        \
        return readSerialized_This(deserializer);                                                              \
    }                                                                                                          \
    template <typename T>                                                                                      \
    bool_t Type<T>::writeSerialized(ISerializer* serializer, bool_t isHeader, bool_t& headerFlag) const {      \
        return runWritePasses(serializer, [&](bool_t isAttributePass) {                                        \
            return writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag);                    \
        });                                                                                                    \
    }

// Records whose fields are all scalars of the instance's kind, listed once for both directions.
#define QOR_DEFINE_SCALAR_RECORD_LEVELS(Type, ...)                                                             \
    QOR_DEFINE_RECORD_PUBLIC_LEVELS(Type)                                                                      \
    template <typename T> bool_t Type<T>::readSerialized_This(IDeserializer* deserializer) {                   \
        return readSingleFields<T>(deserializer, {__VA_ARGS__});                                               \
    }                                                                                                          \
    template <typename T>                                                                                      \
    bool_t Type<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,     \
                                         bool_t& headerFlag) const {                                           \
        return writeSingleFields<T>(serializer, isAttributePass, isHeader, headerFlag, {__VA_ARGS__});         \
    }

// Each line defines all four serialization members of its type. The preprocessor splits {keyR(),
// r} at its comma, since braces do not protect it, and __VA_ARGS__ joins the pieces again; a macro
// with fixed parameters could not take these pairs. For Complex, reading becomes
// readSingleFields<T>(deserializer, {{keyR(), r}, {keyI(), i}}), and writing passes the same list.
// A field added to a pair list is thus both read and written.
QOR_DEFINE_SCALAR_RECORD_LEVELS(Complex, {keyR(), r}, {keyI(), i})
QOR_DEFINE_SCALAR_RECORD_LEVELS(Vector2, {keyX(), x}, {keyY(), y})
QOR_DEFINE_SCALAR_RECORD_LEVELS(Vector3, {keyX(), x}, {keyY(), y}, {keyZ(), z})
QOR_DEFINE_SCALAR_RECORD_LEVELS(Vector4, {keyX(), x}, {keyY(), y}, {keyZ(), z}, {keyW(), w})
QOR_DEFINE_SCALAR_RECORD_LEVELS(ColorRGB, {keyR(), r}, {keyG(), g}, {keyB(), b})
QOR_DEFINE_SCALAR_RECORD_LEVELS(ColorRGBA, {keyR(), r}, {keyG(), g}, {keyB(), b}, {keyA(), a})

// Matrices: the elements travel as the one array "v", one column per text line.
#define QOR_DEFINE_MATRIX_LEVELS(Type, valuesPerLine)                                                          \
    QOR_DEFINE_RECORD_PUBLIC_LEVELS(Type)                                                                      \
    template <typename T> bool_t Type<T>::readSerialized_This(IDeserializer* deserializer) {                   \
        return readArrayField(deserializer, keyV(), v);                                                        \
    }                                                                                                          \
    template <typename T>                                                                                      \
    bool_t Type<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,     \
                                         bool_t& headerFlag) const {                                           \
        return writeArrayField(serializer, keyV(), v, valuesPerLine, isAttributePass, isHeader, headerFlag);   \
    }

QOR_DEFINE_MATRIX_LEVELS(Matrix3x3, MATRIX3X3_VALUES_PER_LINE)
QOR_DEFINE_MATRIX_LEVELS(Matrix4x4, MATRIX4X4_VALUES_PER_LINE)

// The stop: its colour as a member record (element pass), then the offset (attribute pass).
QOR_DEFINE_RECORD_PUBLIC_LEVELS(ColorRGBAStop)

template <typename T> bool_t ColorRGBAStop<T>::readSerialized_This(IDeserializer* deserializer) {
    // Reading has no passes, so both members are fetched in one call. When the colour fails, the
    // function returns before offset is touched, and offset keeps its earlier value.
    if (!readMemberField(deserializer, keyColor(), color))
        return 0;
    // The outer braces are the field list, the inner ones its single entry. T is given explicitly,
    // as in the scalar records, and the result of this call is the result of the whole stop.
    return readSingleFields<T>(deserializer, {{keyOffset(), offset}});
}

// writeSerialized calls this through runWritePasses, with isAttributePass telling the passes
// apart. Both fields are offered on every call and the helpers receive the flag, so the pass and
// not the order of the statements decides what is written when. A new field has to forward the
// flag in the same way.
template <typename T>
bool_t ColorRGBAStop<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                              bool_t& headerFlag) const {
    // headerFlag is a reference handed on from the caller, so the offset call below sees whatever
    // this call left in it. A failure here ends the pass before the offset is tried.
    if (!writeMemberField(serializer, keyColor(), color, isAttributePass, isHeader, headerFlag))
        return 0;
    // In the attribute pass this call writes the offset; in the element pass the colour above is
    // the field whose turn it is.
    return writeSingleFields<T>(serializer, isAttributePass, isHeader, headerFlag, {{keyOffset(), offset}});
}

#undef QOR_DEFINE_SCALAR_RECORD_LEVELS
#undef QOR_DEFINE_MATRIX_LEVELS
#undef QOR_DEFINE_RECORD_PUBLIC_LEVELS

} // namespace qor

// All four members are instantiated by name, the _This levels included: instantiating only the
// public ones would not guarantee symbols that other translation units can link to. The macro has
// to be used after the definitions above, because an explicit instantiation needs the body of the
// member.
#define QOR_MATH_INSTANTIATE_SERIALIZATION(Type, T)                                                          \
    template bool_t qor::Type<T>::readSerialized(qor::IDeserializer*);                                     \
    template bool_t qor::Type<T>::readSerialized_This(qor::IDeserializer*);                                \
    template bool_t qor::Type<T>::writeSerialized(qor::ISerializer*, bool_t, bool_t&) const;               \
    template bool_t qor::Type<T>::writeSerialized_This(qor::ISerializer*, bool_t, bool_t, bool_t&) const;
// The parameter list has to stay (T, name), the form in which the scalar list macro calls it. One
// vector scalar yields three types with four members each, twelve instantiations.
#define QOR_MATH_INSTANTIATE_VECTOR_SERIALIZATION(T, name)                                                   \
    QOR_MATH_INSTANTIATE_SERIALIZATION(Vector2, T)                                                           \
    QOR_MATH_INSTANTIATE_SERIALIZATION(Vector3, T) QOR_MATH_INSTANTIATE_SERIALIZATION(Vector4, T)
// Six types with four members each make twenty-four instantiations per real scalar. A new record
// type needs an entry here or in the vector macro, and another in the matching lookup macro if it
// can be reached by path.
#define QOR_MATH_INSTANTIATE_REAL_SERIALIZATION(T, name)                                                     \
    QOR_MATH_INSTANTIATE_SERIALIZATION(Complex, T) QOR_MATH_INSTANTIATE_SERIALIZATION(Matrix3x3, T)         \
    QOR_MATH_INSTANTIATE_SERIALIZATION(Matrix4x4, T) QOR_MATH_INSTANTIATE_SERIALIZATION(ColorRGB, T)        \
    QOR_MATH_INSTANTIATE_SERIALIZATION(ColorRGBA, T) QOR_MATH_INSTANTIATE_SERIALIZATION(ColorRGBAStop, T)
// The same two scalar lists drive the field lookups, so a scalar type added to a list gains both
// lookup and serialization.
QOR_MATH_VECTOR_SCALARS(QOR_MATH_INSTANTIATE_VECTOR_SERIALIZATION)
QOR_MATH_REAL_SCALARS(QOR_MATH_INSTANTIATE_REAL_SERIALIZATION)
