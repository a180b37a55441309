// The master tables of the reflection system's value types.
//
// QOR_VALUE_TYPES lists every VariableTypeEnum code 0 to 77, in code order, as
//
//     X(code, C++ type, kind, registered suffix, held size, enum text name, change operation, g++ spelling)
//
// - kind: NONE for the codes that have a type-code hook but no variable template (0, 12, 14, 18 to
//   21, 24 to 27), otherwise SCALAR, TEXT, STRUCTURE, GUID, GUID_REFERENCE, STRING_REFERENCE or
//   OBJECT_REFERENCE (a token of ValueKindEnum);
// - registered suffix: the text inside the braces of "VariableValue{...}" / "VariableDescriptor{...}";
// - held size: the byte size reported by getClassVariableTypeSize, the byte-packed size of the value.
//   Memory keeps the natural layout; only raw image copies may use this size, and the types that a
//   uniform buffer copies (scalars, vectors, matrices, colours) are checked to be gap-free;
// - enum text name: the name of the code in the VariableTypeEnum name map, or nullptr;
// - change operation: the VariableReferenceAbstract operation changeValue<op> through which a value
//   of this type is written into a field reference; None where no reference can take it;
// - g++ spelling: the type as the compiler prints it in function signatures.
//
// QOR_VARIABLE_CHANGE_OPERATIONS lists the change operations of VariableReferenceAbstract in SLOT
// order (which differs from code order: each unsigned integer precedes its signed twin, vectors are
// grouped by element type) as
//
//     X(op, source code, (parameter declarations), (argument names), "parameter text", "typedef note")
//
// where the source code is the VariableTypeEnum code of the value kind the operation carries, the
// parameter text is the parameter list as g++ prints it and the typedef note the "name = type" part
// it adds for a fixed-width integer parameter (empty otherwise).
//
// Everything generic over value types (traits, references, values, descriptors, registrations) is
// generated from these two lists. Filter rows by kind with QOR_IF_TEMPLATED_KIND /
// QOR_IF_REFERENCED_KIND.
#ifndef QOR_VALUETYPES_H
#define QOR_VALUETYPES_H

#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_main.h"
#include "qor_math.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {

// A forward declaration is enough because row 77 of the master table uses only the pointer type,
// whose size does not depend on the class definition. This keeps the object model's headers out of
// this one.
class IObject;
// Defined with the object model's records (qor_objectReference.h); only its code and held size are
// needed here.
struct ObjectGUIDReference;

} // namespace qor

// Type-code hook of the GUID reference record, which has no field reference of its own.
template <>
inline qor::VariableTypeEnum qor_getVariableTypeEnum<qor::ObjectGUIDReference>(const qor::ObjectGUIDReference*) {
    // The argument is unnamed and never read; only its static type picks this specialization, so
    // the pointer may be null and the record may still be incomplete here. The specialization has
    // to be visible before the first call for this type, because C++ does not allow one after an
    // implicit instantiation.
    return qor::VARIABLE_TYPE_OBJECT_GUID_REFERENCE;
}

// clang-format off
#define QOR_VALUE_TYPES(X) \
    X(0,  bool_t,                           NONE,             nullptr,                    0,   nullptr,              Bool,                        "bool_t") \
    X(1,  signed char,                      SCALAR,           "int8",                     1,   nullptr,              Int8,                        "signed char") \
    X(2,  unsigned char,                    SCALAR,           "uint8",                    1,   nullptr,              UInt8,                       "unsigned char") \
    X(3,  short,                            SCALAR,           "int16",                    2,   nullptr,              Int16,                       "short int") \
    X(4,  unsigned short,                   SCALAR,           "uint16",                   2,   nullptr,              UInt16,                      "short unsigned int") \
    X(5,  int,                              SCALAR,           "int32",                    4,   "INT32",              Int32,                       "int") \
    X(6,  unsigned int,                     SCALAR,           "uint32",                   4,   "UINT32",             UInt32,                      "unsigned int") \
    X(7,  long,                             SCALAR,           "int64",                    8,   "INT64",              Int64,                       "long int") \
    X(8,  unsigned long,                    SCALAR,           "uint64",                   8,   "UINT64",             UInt64,                      "long unsigned int") \
    X(9,  float,                            SCALAR,           "float",                    4,   "FLOAT",              Float,                       "float") \
    X(10, double,                           SCALAR,           "double",                   8,   "DOUBLE",             Double,                      "double") \
    X(11, qor::String,                      TEXT,             "String",                   100, nullptr,              String,                      "qor::String") \
    X(12, qor::Vector2<unsigned int>,       NONE,             nullptr,                    0,   "VECTOR2_UINT32",     None,                        "qor::Vector2<unsigned int>") \
    X(13, qor::Vector2<int>,                STRUCTURE,        "Vector2{int32}",           8,   "VECTOR2_INT32",      Vector2Int32,                "qor::Vector2<int>") \
    X(14, qor::Vector2<unsigned long>,      NONE,             nullptr,                    0,   "VECTOR2_UINT64",     None,                        "qor::Vector2<long unsigned int>") \
    X(15, qor::Vector2<long>,               STRUCTURE,        "Vector2{int64}",           16,  "VECTOR2_INT64",      Vector2Int64,                "qor::Vector2<long int>") \
    X(16, qor::Vector2<float>,              STRUCTURE,        "Vector2{float}",           8,   "VECTOR2_FLOAT",      Vector2Float,                "qor::Vector2<float>") \
    X(17, qor::Vector2<double>,             STRUCTURE,        "Vector2{double}",          16,  "VECTOR2_DOUBLE",     Vector2Double,               "qor::Vector2<double>") \
    X(18, qor::Vector3<unsigned int>,       NONE,             nullptr,                    0,   "VECTOR3_UINT32",     None,                        "qor::Vector3<unsigned int>") \
    X(19, qor::Vector3<int>,                NONE,             nullptr,                    0,   "VECTOR3_INT32",      None,                        "qor::Vector3<int>") \
    X(20, qor::Vector3<unsigned long>,      NONE,             nullptr,                    0,   "VECTOR3_UINT64",     None,                        "qor::Vector3<long unsigned int>") \
    X(21, qor::Vector3<long>,               NONE,             nullptr,                    0,   "VECTOR3_INT64",      None,                        "qor::Vector3<long int>") \
    X(22, qor::Vector3<float>,              STRUCTURE,        "Vector3{float}",           12,  "VECTOR3_FLOAT",      Vector3Float,                "qor::Vector3<float>") \
    X(23, qor::Vector3<double>,             STRUCTURE,        "Vector3{double}",          24,  "VECTOR3_DOUBLE",     Vector3Double,               "qor::Vector3<double>") \
    X(24, qor::Vector4<unsigned int>,       NONE,             nullptr,                    0,   "VECTOR4_UINT32",     None,                        "qor::Vector4<unsigned int>") \
    X(25, qor::Vector4<int>,                NONE,             nullptr,                    0,   "VECTOR4_INT32",      None,                        "qor::Vector4<int>") \
    X(26, qor::Vector4<unsigned long>,      NONE,             nullptr,                    0,   "VECTOR4_UINT64",     None,                        "qor::Vector4<long unsigned int>") \
    X(27, qor::Vector4<long>,               NONE,             nullptr,                    0,   "VECTOR4_INT64",      None,                        "qor::Vector4<long int>") \
    X(28, qor::Vector4<float>,              STRUCTURE,        "Vector4{float}",           16,  "VECTOR4_FLOAT",      Vector4Float,                "qor::Vector4<float>") \
    X(29, qor::Vector4<double>,             STRUCTURE,        "Vector4{double}",          32,  "VECTOR4_DOUBLE",     Vector4Double,               "qor::Vector4<double>") \
    X(30, qor::Matrix3x3<float>,            STRUCTURE,        "Matrix3x3{float}",         36,  "MATRIX3x3_FLOAT",    Matrix3x3Float,              "qor::Matrix3x3<float>") \
    X(31, qor::Matrix3x3<double>,           STRUCTURE,        "Matrix3x3{double}",        72,  "MATRIX3x3_DOUBLE",   Matrix3x3Double,             "qor::Matrix3x3<double>") \
    X(32, qor::Matrix4x4<float>,            STRUCTURE,        "Matrix4x4{float}",         64,  "MATRIX4x4_FLOAT",    Matrix4x4Float,              "qor::Matrix4x4<float>") \
    X(33, qor::Matrix4x4<double>,           STRUCTURE,        "Matrix4x4{double}",        128, "MATRIX4x4_DOUBLE",   Matrix4x4Double,             "qor::Matrix4x4<double>") \
    X(34, qor::ExtPositionX<float>,         STRUCTURE,        "ExtPositionX{float}",      5,   nullptr,              ExtPositionXFloat,           "qor::ExtPositionX<float>") \
    X(35, qor::ExtPositionX<double>,        STRUCTURE,        "ExtPositionX{double}",     9,   nullptr,              ExtPositionXDouble,          "qor::ExtPositionX<double>") \
    X(36, qor::ExtPositionY<float>,         STRUCTURE,        "ExtPositionY{float}",      5,   nullptr,              ExtPositionYFloat,           "qor::ExtPositionY<float>") \
    X(37, qor::ExtPositionY<double>,        STRUCTURE,        "ExtPositionY{double}",     9,   nullptr,              ExtPositionYDouble,          "qor::ExtPositionY<double>") \
    X(38, qor::ExtPositionZ<float>,         STRUCTURE,        "ExtPositionZ{float}",      5,   nullptr,              ExtPositionZFloat,           "qor::ExtPositionZ<float>") \
    X(39, qor::ExtPositionZ<double>,        STRUCTURE,        "ExtPositionZ{double}",     9,   nullptr,              ExtPositionZDouble,          "qor::ExtPositionZ<double>") \
    X(40, qor::ExtDimensionWidth<float>,    STRUCTURE,        "ExtDimensionWidth{float}", 5,   nullptr,              ExtDimensionWidthFloat,      "qor::ExtDimensionWidth<float>") \
    X(41, qor::ExtDimensionWidth<double>,   STRUCTURE,        "ExtDimensionWidth{double}", 9,  nullptr,              ExtDimensionWidthDouble,     "qor::ExtDimensionWidth<double>") \
    X(42, qor::ExtDimensionHeight<float>,   STRUCTURE,        "ExtDimensionHeight{float}", 5,  nullptr,              ExtDimensionHeightFloat,     "qor::ExtDimensionHeight<float>") \
    X(43, qor::ExtDimensionHeight<double>,  STRUCTURE,        "ExtDimensionHeight{double}", 9, nullptr,              ExtDimensionHeightDouble,    "qor::ExtDimensionHeight<double>") \
    X(44, qor::ExtDimensionDepth<float>,    STRUCTURE,        "ExtDimensionDepth{float}", 5,   nullptr,              ExtDimensionDepthFloat,      "qor::ExtDimensionDepth<float>") \
    X(45, qor::ExtDimensionDepth<double>,   STRUCTURE,        "ExtDimensionDepth{double}", 9,  nullptr,              ExtDimensionDepthDouble,     "qor::ExtDimensionDepth<double>") \
    X(46, qor::ExtVector2<int>,             STRUCTURE,        "ExtVector2{int32}",        10,  nullptr,              ExtVector2Int32,             "qor::ExtVector2<int>") \
    X(47, qor::ExtVector2<long>,            STRUCTURE,        "ExtVector2{int64}",        18,  nullptr,              ExtVector2Int64,             "qor::ExtVector2<long int>") \
    X(48, qor::ExtVector2<float>,           STRUCTURE,        "ExtVector2{float}",        10,  nullptr,              ExtVector2Float,             "qor::ExtVector2<float>") \
    X(49, qor::ExtVector2<double>,          STRUCTURE,        "ExtVector2{double}",       18,  nullptr,              ExtVector2Double,            "qor::ExtVector2<double>") \
    X(50, qor::ExtVector3<float>,           STRUCTURE,        "ExtVector3{float}",        15,  nullptr,              ExtVector3Float,             "qor::ExtVector3<float>") \
    X(51, qor::ExtVector3<double>,          STRUCTURE,        "ExtVector3{double}",       27,  nullptr,              ExtVector3Double,            "qor::ExtVector3<double>") \
    X(52, qor::RectSize<int>,               STRUCTURE,        "RectSize{int32}",          8,   "RECT_SIZE_INT32",    RectSizeInt32,               "qor::RectSize<int>") \
    X(53, qor::RectSize<long>,              STRUCTURE,        "RectSize{int64}",          16,  "RECT_SIZE_INT64",    RectSizeInt64,               "qor::RectSize<long int>") \
    X(54, qor::RectSize<float>,             STRUCTURE,        "RectSize{float}",          8,   "RECT_SIZE_FLOAT",    RectSizeFloat,               "qor::RectSize<float>") \
    X(55, qor::RectSize<double>,            STRUCTURE,        "RectSize{double}",         16,  "RECT_SIZE_DOUBLE",   RectSizeDouble,              "qor::RectSize<double>") \
    X(56, qor::Rect<int>,                   STRUCTURE,        "Rect{int32}",              16,  "RECT_INT32",         RectInt32,                   "qor::Rect<int>") \
    X(57, qor::Rect<long>,                  STRUCTURE,        "Rect{int64}",              32,  "RECT_INT64",         RectInt64,                   "qor::Rect<long int>") \
    X(58, qor::Rect<float>,                 STRUCTURE,        "Rect{float}",              16,  "RECT_FLOAT",         RectFloat,                   "qor::Rect<float>") \
    X(59, qor::Rect<double>,                STRUCTURE,        "Rect{double}",             32,  "RECT_DOUBLE",        RectDouble,                  "qor::Rect<double>") \
    X(60, qor::BoxSize<float>,              STRUCTURE,        "BoxSize{float}",           12,  "BOX_SIZE_FLOAT",     BoxSizeFloat,                "qor::BoxSize<float>") \
    X(61, qor::BoxSize<double>,             STRUCTURE,        "BoxSize{double}",          24,  "BOX_SIZE_DOUBLE",    BoxSizeDouble,               "qor::BoxSize<double>") \
    X(62, qor::Box<float>,                  STRUCTURE,        "Box{float}",               24,  "BOX_FLOAT",          BoxFloat,                    "qor::Box<float>") \
    X(63, qor::Box<double>,                 STRUCTURE,        "Box{double}",              48,  "BOX_DOUBLE",         BoxDouble,                   "qor::Box<double>") \
    X(64, qor::ExtRect<int>,                STRUCTURE,        "ExtRect{int32}",           46,  nullptr,              ExtRectInt32,                "qor::ExtRect<int>") \
    X(65, qor::ExtRect<long>,               STRUCTURE,        "ExtRect{int64}",           86,  nullptr,              ExtRectInt64,                "qor::ExtRect<long int>") \
    X(66, qor::ExtRect<float>,              STRUCTURE,        "ExtRect{float}",           46,  nullptr,              ExtRectFloat,                "qor::ExtRect<float>") \
    X(67, qor::ExtRect<double>,             STRUCTURE,        "ExtRect{double}",          86,  nullptr,              ExtRectDouble,               "qor::ExtRect<double>") \
    X(68, qor::ExtBox<float>,               STRUCTURE,        "ExtBox{float}",            69,  nullptr,              ExtBoxFloat,                 "qor::ExtBox<float>") \
    X(69, qor::ExtBox<double>,              STRUCTURE,        "ExtBox{double}",           129, nullptr,              ExtBoxDouble,                "qor::ExtBox<double>") \
    X(70, qor::ColorRGB<float>,             STRUCTURE,        "ColorRGB{float}",          12,  "COLOR_RGB_FLOAT",    ColorRGBFloat,               "qor::ColorRGB<float>") \
    X(71, qor::ColorRGB<double>,            STRUCTURE,        "ColorRGB{double}",         24,  "COLOR_RGB_DOUBLE",   ColorRGBDouble,              "qor::ColorRGB<double>") \
    X(72, qor::ColorRGBA<float>,            STRUCTURE,        "ColorRGBA{float}",         16,  "COLOR_RGBA_FLOAT",   ColorRGBAFloat,              "qor::ColorRGBA<float>") \
    X(73, qor::ColorRGBA<double>,           STRUCTURE,        "ColorRGBA{double}",        32,  "COLOR_RGBA_DOUBLE",  ColorRGBADouble,             "qor::ColorRGBA<double>") \
    X(74, guid_t,                           GUID,             "guid",                     16,  nullptr,              GUID,                        "guid_t") \
    X(75, qor::ObjectGUIDReference,         GUID_REFERENCE,   "ObjectGUIDReference",      33,  nullptr,              None,                        "qor::ObjectGUIDReference") \
    X(76, qor::String*,                     STRING_REFERENCE, "String *",                 8,   nullptr,              StringReference,             "qor::String*") \
    X(77, qor::IObject*,                    OBJECT_REFERENCE, "Object *",                 8,   nullptr,              ObjectReference,             "qor::IObject*")

// The position of a row is its slot number, so inserting or moving a row renumbers every slot
// after it and must go together with the order of the virtual operations. UInt8 (code 2) sits in
// slot 1 and Int8 (code 1) in slot 2, so a code must never be used as a slot. The parameter and
// argument columns are wrapped in parentheses so that the comma in ObjectReference's two-parameter
// list does not split the column. Do not put a // comment between the rows: lines are joined
// first, and it would swallow the rest of the list.
#define QOR_VARIABLE_CHANGE_OPERATIONS(X) \
    X(Bool,                        0,  (bool_t value),                                 (value),        "bool_t",                                  "") \
    X(UInt8,                       2,  (uint8_t value),                                (value),        "uint8_t",                                 "uint8_t = unsigned char") \
    X(Int8,                        1,  (int8_t value),                                 (value),        "int8_t",                                  "int8_t = signed char") \
    X(UInt16,                      4,  (uint16_t value),                               (value),        "uint16_t",                                "uint16_t = short unsigned int") \
    X(Int16,                       3,  (int16_t value),                                (value),        "int16_t",                                 "int16_t = short int") \
    X(UInt32,                      6,  (uint32_t value),                               (value),        "uint32_t",                                "uint32_t = unsigned int") \
    X(Int32,                       5,  (int32_t value),                                (value),        "int32_t",                                 "int32_t = int") \
    X(UInt64,                      8,  (uint64_t value),                               (value),        "uint64_t",                                "uint64_t = long unsigned int") \
    X(Int64,                       7,  (int64_t value),                                (value),        "int64_t",                                 "int64_t = long int") \
    X(Float,                       9,  (float value),                                  (value),        "float",                                   "") \
    X(Double,                      10, (double value),                                 (value),        "double",                                  "") \
    X(String,                      11, (const qor::String& value),                     (value),        "const qor::String&",                      "") \
    X(Vector2Int32,                13, (const qor::Vector2<int>& value),               (value),        "const qor::Vector2<int>&",                "") \
    X(Vector2Int64,                15, (const qor::Vector2<long>& value),              (value),        "const qor::Vector2<long int>&",           "") \
    X(Vector2Float,                16, (const qor::Vector2<float>& value),             (value),        "const qor::Vector2<float>&",              "") \
    X(Vector3Float,                22, (const qor::Vector3<float>& value),             (value),        "const qor::Vector3<float>&",              "") \
    X(Vector4Float,                28, (const qor::Vector4<float>& value),             (value),        "const qor::Vector4<float>&",              "") \
    X(Vector2Double,               17, (const qor::Vector2<double>& value),            (value),        "const qor::Vector2<double>&",             "") \
    X(Vector3Double,               23, (const qor::Vector3<double>& value),            (value),        "const qor::Vector3<double>&",             "") \
    X(Vector4Double,               29, (const qor::Vector4<double>& value),            (value),        "const qor::Vector4<double>&",             "") \
    X(Matrix3x3Float,              30, (const qor::Matrix3x3<float>& value),           (value),        "const qor::Matrix3x3<float>&",            "") \
    X(Matrix4x4Float,              32, (const qor::Matrix4x4<float>& value),           (value),        "const qor::Matrix4x4<float>&",            "") \
    X(Matrix3x3Double,             31, (const qor::Matrix3x3<double>& value),          (value),        "const qor::Matrix3x3<double>&",           "") \
    X(Matrix4x4Double,             33, (const qor::Matrix4x4<double>& value),          (value),        "const qor::Matrix4x4<double>&",           "") \
    X(ExtPositionXFloat,           34, (const qor::ExtPositionX<float>& value),        (value),        "const qor::ExtPositionX<float>&",         "") \
    X(ExtPositionXDouble,          35, (const qor::ExtPositionX<double>& value),       (value),        "const qor::ExtPositionX<double>&",        "") \
    X(ExtPositionYFloat,           36, (const qor::ExtPositionY<float>& value),        (value),        "const qor::ExtPositionY<float>&",         "") \
    X(ExtPositionYDouble,          37, (const qor::ExtPositionY<double>& value),       (value),        "const qor::ExtPositionY<double>&",        "") \
    X(ExtPositionZFloat,           38, (const qor::ExtPositionZ<float>& value),        (value),        "const qor::ExtPositionZ<float>&",         "") \
    X(ExtPositionZDouble,          39, (const qor::ExtPositionZ<double>& value),       (value),        "const qor::ExtPositionZ<double>&",        "") \
    X(ExtDimensionWidthFloat,      40, (const qor::ExtDimensionWidth<float>& value),   (value),        "const qor::ExtDimensionWidth<float>&",    "") \
    X(ExtDimensionWidthDouble,     41, (const qor::ExtDimensionWidth<double>& value),  (value),        "const qor::ExtDimensionWidth<double>&",   "") \
    X(ExtDimensionHeightFloat,     42, (const qor::ExtDimensionHeight<float>& value),  (value),        "const qor::ExtDimensionHeight<float>&",   "") \
    X(ExtDimensionHeightDouble,    43, (const qor::ExtDimensionHeight<double>& value), (value),        "const qor::ExtDimensionHeight<double>&",  "") \
    X(ExtDimensionDepthFloat,      44, (const qor::ExtDimensionDepth<float>& value),   (value),        "const qor::ExtDimensionDepth<float>&",    "") \
    X(ExtDimensionDepthDouble,     45, (const qor::ExtDimensionDepth<double>& value),  (value),        "const qor::ExtDimensionDepth<double>&",   "") \
    X(ExtVector2Int32,             46, (const qor::ExtVector2<int>& value),            (value),        "const qor::ExtVector2<int>&",             "") \
    X(ExtVector2Int64,             47, (const qor::ExtVector2<long>& value),           (value),        "const qor::ExtVector2<long int>&",        "") \
    X(ExtVector2Float,             48, (const qor::ExtVector2<float>& value),          (value),        "const qor::ExtVector2<float>&",           "") \
    X(ExtVector3Float,             50, (const qor::ExtVector3<float>& value),          (value),        "const qor::ExtVector3<float>&",           "") \
    X(ExtVector2Double,            49, (const qor::ExtVector2<double>& value),         (value),        "const qor::ExtVector2<double>&",          "") \
    X(ExtVector3Double,            51, (const qor::ExtVector3<double>& value),         (value),        "const qor::ExtVector3<double>&",          "") \
    X(RectSizeInt32,               52, (const qor::RectSize<int>& value),              (value),        "const qor::RectSize<int>&",               "") \
    X(RectSizeInt64,               53, (const qor::RectSize<long>& value),             (value),        "const qor::RectSize<long int>&",          "") \
    X(RectSizeFloat,               54, (const qor::RectSize<float>& value),            (value),        "const qor::RectSize<float>&",             "") \
    X(RectSizeDouble,              55, (const qor::RectSize<double>& value),           (value),        "const qor::RectSize<double>&",            "") \
    X(RectInt32,                   56, (const qor::Rect<int>& value),                  (value),        "const qor::Rect<int>&",                   "") \
    X(RectInt64,                   57, (const qor::Rect<long>& value),                 (value),        "const qor::Rect<long int>&",              "") \
    X(RectFloat,                   58, (const qor::Rect<float>& value),                (value),        "const qor::Rect<float>&",                 "") \
    X(RectDouble,                  59, (const qor::Rect<double>& value),               (value),        "const qor::Rect<double>&",                "") \
    X(BoxSizeFloat,                60, (const qor::BoxSize<float>& value),             (value),        "const qor::BoxSize<float>&",              "") \
    X(BoxSizeDouble,               61, (const qor::BoxSize<double>& value),            (value),        "const qor::BoxSize<double>&",             "") \
    X(BoxFloat,                    62, (const qor::Box<float>& value),                 (value),        "const qor::Box<float>&",                  "") \
    X(BoxDouble,                   63, (const qor::Box<double>& value),                (value),        "const qor::Box<double>&",                 "") \
    X(ExtRectInt32,                64, (const qor::ExtRect<int>& value),               (value),        "const qor::ExtRect<int>&",                "") \
    X(ExtRectInt64,                65, (const qor::ExtRect<long>& value),              (value),        "const qor::ExtRect<long int>&",           "") \
    X(ExtRectFloat,                66, (const qor::ExtRect<float>& value),             (value),        "const qor::ExtRect<float>&",              "") \
    X(ExtRectDouble,               67, (const qor::ExtRect<double>& value),            (value),        "const qor::ExtRect<double>&",             "") \
    X(ExtBoxFloat,                 68, (const qor::ExtBox<float>& value),              (value),        "const qor::ExtBox<float>&",               "") \
    X(ExtBoxDouble,                69, (const qor::ExtBox<double>& value),             (value),        "const qor::ExtBox<double>&",              "") \
    X(ColorRGBFloat,               70, (const qor::ColorRGB<float>& value),            (value),        "const qor::ColorRGB<float>&",             "") \
    X(ColorRGBDouble,              71, (const qor::ColorRGB<double>& value),           (value),        "const qor::ColorRGB<double>&",            "") \
    X(ColorRGBAFloat,              72, (const qor::ColorRGBA<float>& value),           (value),        "const qor::ColorRGBA<float>&",            "") \
    X(ColorRGBADouble,             73, (const qor::ColorRGBA<double>& value),          (value),        "const qor::ColorRGBA<double>&",           "") \
    X(GUID,                        74, (const guid_t& value),                          (value),        "const guid_t&",                           "") \
    X(StringReference,             76, (qor::String* value),                           (value),        "qor::String*",                            "") \
    X(ObjectReference,             77, (qor::IObject* value, bool_t clone),            (value, clone), "qor::IObject*, bool_t",                   "")
// clang-format on

// Kind filters for rows of QOR_VALUE_TYPES: QOR_IF_TEMPLATED_KIND(kind, text) keeps `text` for the
// 67 types of the variable templates, QOR_IF_REFERENCED_KIND(kind, text) for the 66 types that
// have a field reference (all of them but the GUID reference).
#define QOR_IF_TEMPLATED_KIND(kind, ...) QOR_IF_TEMPLATED_KIND_##kind(__VA_ARGS__)
// Expands to nothing, so the whole generated text of a row disappears. This is how the eleven NONE
// rows drop out: row 12 with its unsigned vector produces no code, while row 13 with the signed
// one does.
#define QOR_IF_TEMPLATED_KIND_NONE(...)
// Hands the text back unchanged. The macros are variadic so that commas inside the text survive:
// the preprocessor would otherwise count them as separators between arguments.
#define QOR_IF_TEMPLATED_KIND_SCALAR(...) __VA_ARGS__
// A new kind needs one macro here and one in the second family. Without them the pasted name is
// not a macro, stays in the source as an unknown identifier and stops the build at the first row
// that uses the kind.
#define QOR_IF_TEMPLATED_KIND_TEXT(...) __VA_ARGS__
#define QOR_IF_TEMPLATED_KIND_STRUCTURE(...) __VA_ARGS__
#define QOR_IF_TEMPLATED_KIND_GUID(...) __VA_ARGS__
// Kept in this family although the other one drops it: the GUID reference record has values and
// descriptors but no field reference.
#define QOR_IF_TEMPLATED_KIND_GUID_REFERENCE(...) __VA_ARGS__
#define QOR_IF_TEMPLATED_KIND_STRING_REFERENCE(...) __VA_ARGS__
#define QOR_IF_TEMPLATED_KIND_OBJECT_REFERENCE(...) __VA_ARGS__

// The ## operator joins the prefix with the kind token, so the choice is made by the preprocessor,
// before any type exists. An ordinary constexpr test could not do this, since it cannot remove a
// declaration from namespace scope.
#define QOR_IF_REFERENCED_KIND(kind, ...) QOR_IF_REFERENCED_KIND_##kind(__VA_ARGS__)
// Drops the boolean row 0 as well. Its change operation still exists, but it is aimed at unsigned
// byte fields, as acceptsVariableChange shows.
#define QOR_IF_REFERENCED_KIND_NONE(...)
#define QOR_IF_REFERENCED_KIND_SCALAR(...) __VA_ARGS__
#define QOR_IF_REFERENCED_KIND_TEXT(...) __VA_ARGS__
#define QOR_IF_REFERENCED_KIND_STRUCTURE(...) __VA_ARGS__
#define QOR_IF_REFERENCED_KIND_GUID(...) __VA_ARGS__
// The single difference from the first family. It removes row 75 and so takes the 67 templated
// types down to the 66 that have a field reference. It must agree with isReferencedValueType,
// which makes the same exception at run time.
#define QOR_IF_REFERENCED_KIND_GUID_REFERENCE(...)
#define QOR_IF_REFERENCED_KIND_STRING_REFERENCE(...) __VA_ARGS__
#define QOR_IF_REFERENCED_KIND_OBJECT_REFERENCE(...) __VA_ARGS__

namespace qor {

// Value kinds of the variable templates; every per-kind table of values and descriptors keys on it.
enum class ValueKindEnum : unsigned char {
    // No variable template. Such a row has a null suffix and a held size of 0, but it may still
    // carry a text name, as row 12 does, or a change operation, as row 0 does.
    NONE,
    // Codes 1 to 10, the integers and the two floating-point types. The boolean is not among them:
    // bool_t is a typedef of unsigned char and shares its C++ type with code 2.
    SCALAR,
    // Code 11 alone, a String held by value. A pointer to a String is the separate kind
    // STRING_REFERENCE.
    TEXT,
    // Codes 13, 15 to 17, 22, 23 and 28 to 73, which makes 52 types. Some are gap-free images that
    // a uniform buffer can copy, others may have padding in memory, so the kind alone does not
    // tell whether a raw copy of heldSize bytes is valid.
    STRUCTURE,
    GUID,
    // Code 75, the one templated kind whose change slot is None.
    GUID_REFERENCE,
    // Code 76. Its held size of 8 is that of the pointer and says nothing about the length of the
    // string.
    STRING_REFERENCE,
    // Code 77. Its change operation is the one that takes a second argument, the clone flag beside
    // the pointer.
    OBJECT_REFERENCE,
};

// Slot numbers of the change operations (the first 67 virtual operations of a field reference).
enum class VariableChangeSlotEnum : unsigned int {
// Uses only the first column and ignores the others, so each enumerator takes its value from its
// place in the list: Bool is 0, UInt8 is 1, and ObjectReference, the last, is 66. COUNT, which
// follows it, becomes 67 with no number written by hand.
#define QOR_VALUE_TYPES_SLOT_ENUMERATOR(op, sourceCode, parameters, arguments, parameterText, typedefNote) op,
    QOR_VARIABLE_CHANGE_OPERATIONS(QOR_VALUE_TYPES_SLOT_ENUMERATOR)
#undef QOR_VALUE_TYPES_SLOT_ENUMERATOR
    COUNT,
    // Shares the value 67 with COUNT, one past the last valid slot. Test for None before using a
    // slot as an index into VARIABLE_CHANGE_OPERATION_ROWS, as the static checks of the table do.
    // Because both names have the same value, a switch cannot have a case for each.
    None = COUNT, // a value type that no field reference takes
};

// Written by hand, unlike the operation count below, so it has to grow together with
// QOR_VALUE_TYPES. A row too many is rejected as an excess initializer of VALUE_TYPE_ROWS, but
// with a row too few the array would end in zero-filled entries without an error.
constexpr unsigned int VARIABLE_TYPE_CODE_COUNT = 78;
// Taken from the enumeration, so it follows the operation list by itself. A static assertion in
// the source file pins it to 67, which makes adding or removing an operation a deliberate change
// in two places.
constexpr unsigned int VARIABLE_CHANGE_OPERATION_COUNT = static_cast<unsigned int>(VariableChangeSlotEnum::COUNT);

// One row of the master table, for lookups by code at run time.
struct ValueTypeRow {
    // Equal to the index of the row in VALUE_TYPE_ROWS. Lookups depend on this because they index
    // directly instead of searching, and the source file asserts it for every listed row.
    VariableTypeEnum code;
    ValueKindEnum kind;
    // Null exactly for the rows of kind NONE, so check the kind, or call isTemplatedValueType,
    // before building a registered name from it. Row 13 gives "Vector2{int32}", which becomes
    // "VariableValue{Vector2{int32}}".
    const char* suffix;
    // Not a replacement for sizeof. For row 34 it is 5, and the static checks only demand that the
    // C++ type is at least that large, whereas for row 30 they demand exactly 36. Stepping through
    // an array or allocating memory needs sizeof.
    unsigned long heldSize;
    // Independent of the kind. Code 12 has a name but no variable template, and code 1 is a scalar
    // without a name. Code that reads it must expect null, as the name map's constructor does when
    // it skips such rows.
    const char* textName;
    // None for row 75 and for the NONE rows other than row 0, which has the Bool slot. Where it is
    // a real slot, the operation row found there carries this row's code as its sourceCode; a
    // static assertion checks this link between the two tables.
    VariableChangeSlotEnum changeSlot;
    // Not always the text of the C++ type column, because g++ writes long as "long int" and
    // unsigned long as "long unsigned int". Row 15 is declared as Vector2<long> and spelled
    // "qor::Vector2<long int>". Comparisons with compiler-printed signatures need this form.
    const char* compilerSpelling;
};

// One row of the change-operation table, in slot order.
struct VariableChangeOperationRow {
    // Equal to the index of the row, since the enumeration and the array are expanded from the
    // same list in the same order.
    VariableChangeSlotEnum slot;
    const char* name; // "changeValueInt32"
    // The way back from a slot to a value type. Slot 12 is Vector2Int32 and gives code 13, and
    // that code's row in turn names slot 12.
    VariableTypeEnum sourceCode;
    // Has to be kept in step with the parameter declarations by hand, since the two columns are
    // separate. For Int64 vectors the declaration says long while this text says "long int".
    const char* parameterText;
    // Needed for the fixed-width integers because g++ prints a typedef name in a parameter list
    // and explains it separately: the UInt8 operation has the text "uint8_t" and the note "uint8_t
    // = unsigned char".
    const char* typedefNote;
};

// Being inline constexpr, the table is one object shared by all translation units that include the
// header, and it can be read in constant expressions as well as at run time. The kind and
// operation columns are bare tokens that get their enumeration prefix here, so a misspelled one
// fails to compile. Row 5 becomes code 5, SCALAR, "int32", 4, "INT32", Int32, "int".
inline constexpr ValueTypeRow VALUE_TYPE_ROWS[VARIABLE_TYPE_CODE_COUNT] = {
#define QOR_VALUE_TYPES_ROW(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    {VariableTypeEnum(code), ValueKindEnum::kind, suffix, heldSize, textName, VariableChangeSlotEnum::op, spelling},
    QOR_VALUE_TYPES(QOR_VALUE_TYPES_ROW)
#undef QOR_VALUE_TYPES_ROW
};

// The # operator turns the operation token into a string, and the neighbouring literals merge, so
// Int32 gives "changeValueInt32". Name, slot and enumerator come from one token and cannot drift
// apart. The declaration and argument columns are not stored, as they are of use only to macros
// that generate functions.
inline constexpr VariableChangeOperationRow VARIABLE_CHANGE_OPERATION_ROWS[VARIABLE_CHANGE_OPERATION_COUNT] = {
#define QOR_VALUE_TYPES_OPERATION_ROW(op, sourceCode, parameters, arguments, parameterText, typedefNote) \
    {VariableChangeSlotEnum::op, "changeValue" #op, VariableTypeEnum(sourceCode), parameterText, typedefNote},
    QOR_VARIABLE_CHANGE_OPERATIONS(QOR_VALUE_TYPES_OPERATION_ROW)
#undef QOR_VALUE_TYPES_OPERATION_ROW
};

// The row of a code, or null outside 0 to 77.
constexpr const ValueTypeRow* findValueTypeRow(int code) {
    // The count is cast to int so that the comparison stays signed. The range test comes first, so
    // no address outside the array is formed: 0 and 77 give the first and last row, -1 and 78 give
    // null. The pointer refers to the static table and stays valid for the life of the program;
    // callers must not free it.
    return code >= 0 && code < int(VARIABLE_TYPE_CODE_COUNT) ? &VALUE_TYPE_ROWS[code] : nullptr;
}

// The 67 codes that have variable values and descriptors.
constexpr bool isTemplatedValueType(int code) {
    // Accepts any integer, since the lookup turns a code out of range into null and the test below
    // checks for that before it reads the kind. Code 11 gives true, 12 gives false because its
    // kind is NONE, and 78 gives false because it has no row.
    const ValueTypeRow* row = findValueTypeRow(code);
    return row != nullptr && row->kind != ValueKindEnum::NONE;
}

// The 66 codes that have field references.
constexpr bool isReferencedValueType(int code) {
    // The order matters: the first test also proves that the code is in range, so the direct index
    // after && is never reached with a bad one. Code 74 passes both tests, 75 passes the first and
    // fails the second, and 200 stops at the first.
    return isTemplatedValueType(code) && VALUE_TYPE_ROWS[code].kind != ValueKindEnum::GUID_REFERENCE;
}

// Acceptance of a field reference: the field's own kind, plus the five conversions (boolean into
// an unsigned byte, float and double into each other, an RGB colour into the RGBA colour of the
// same element type).
constexpr bool acceptsVariableChange(VariableTypeEnum fieldCode, VariableTypeEnum sourceCode) {
    // Equal codes are accepted without a look at the table, so the answer means something only for
    // a field that has a reference. For code 12, which has none, 12 with 12 gives true as well.
    if (fieldCode == sourceCode)
        return true;
    // The field selects the case, so acceptance has a direction. A new conversion has to be
    // entered under the code of the field that receives the value, and a conversion wanted both
    // ways needs two entries, as float and double have.
    switch (fieldCode) {
    // Costs nothing in representation, since bool_t is itself an unsigned char. The opposite pair,
    // an unsigned byte offered to a field of the boolean code, falls to the default and is
    // refused.
    case VARIABLE_TYPE_UINT8: return sourceCode == VARIABLE_TYPE_BOOL;
    // The one narrowing pair of the five: a value such as 0.1 held as a double has more digits
    // than a float field can keep.
    case VARIABLE_TYPE_FLOAT: return sourceCode == VARIABLE_TYPE_DOUBLE;
    // Loses nothing, because every float value has an exact double counterpart.
    case VARIABLE_TYPE_DOUBLE: return sourceCode == VARIABLE_TYPE_FLOAT;
    // The source has three components and the field four (12 and 16 bytes held), so the value
    // alone does not fill the field. RGBA into an RGB field is refused, and so is an RGB colour of
    // doubles into this float field.
    case VARIABLE_TYPE_COLOR_RGBA_FLOAT: return sourceCode == VARIABLE_TYPE_COLOR_RGB_FLOAT;
    // The same pair for doubles, 24 bytes into 32. Changing the element type and adding the fourth
    // component in one step is not accepted.
    case VARIABLE_TYPE_COLOR_RGBA_DOUBLE: return sourceCode == VARIABLE_TYPE_COLOR_RGB_DOUBLE;
    // Everything else is refused, including conversions that would lose nothing, such as INT32
    // into an INT64 field. Integers have to arrive with the exact width and sign of the field.
    default: return false;
    }
}

// Per-type facts of the 67 templated value types, from the master table.
template <typename T> struct ValueTypeTraits;

// The kind filter is needed here, not just tidy. Rows 0 and 2 both have the C++ type unsigned
// char, and without the filter they would define ValueTypeTraits<unsigned char> twice, which is an
// error. For the same reason the traits of bool_t are those of code 2, UINT8: a type alone cannot
// tell a boolean from an unsigned byte.
#define QOR_VALUE_TYPES_TRAITS(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, template <> struct ValueTypeTraits<Type> {                   \
        static constexpr VariableTypeEnum CODE = VariableTypeEnum(code);                      \
        static constexpr ValueKindEnum KIND = ValueKindEnum::kind;                             \
        static constexpr const char* SUFFIX = suffix;                                          \
        static constexpr unsigned long HELD_SIZE = heldSize;                                   \
        static constexpr VariableChangeSlotEnum CHANGE_SLOT = VariableChangeSlotEnum::op;      \
    };)
// Row 30 yields traits for Matrix3x3<float> with CODE 30, KIND STRUCTURE, HELD_SIZE 36 and
// CHANGE_SLOT Matrix3x3Float, which is slot 20. The specializations only name their type, so the
// incomplete ObjectGUIDReference is no obstacle. A type without a templated row, such as
// Vector3<int>, finds just the undefined primary template and fails to compile when its traits are
// used.
QOR_VALUE_TYPES(QOR_VALUE_TYPES_TRAITS)
#undef QOR_VALUE_TYPES_TRAITS

// The C++ type of every code 0 to 77 (code 0 is the boolean, bool_t).
template <int CODE> struct ValueTypeOfCode;

// No kind filter here: the specializations are keyed by number, so codes 0 and 2 can both name
// unsigned char without a clash. The member is called Type_ because Type is a parameter of this
// macro and would be replaced by the row's type.
#define QOR_VALUE_TYPES_OF_CODE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    template <> struct ValueTypeOfCode<code> { using Type_ = Type; };
// Covers the NONE codes too, so ValueTypeOf<19> is Vector3<int> although that type has no traits.
// The code must be a compile-time constant from 0 to 77, since any other number meets the
// undefined primary template and stops the build. Going from code to type and back through
// ValueTypeTraits returns the same code for the templated kinds, but code 0 comes back as 2.
QOR_VALUE_TYPES(QOR_VALUE_TYPES_OF_CODE)
#undef QOR_VALUE_TYPES_OF_CODE

template <int CODE> using ValueTypeOf = typename ValueTypeOfCode<CODE>::Type_;

// Name map of VariableTypeEnum in the form the serializers take for enum variables: the 44 codes
// with a text name. nameToValue non-zero: name to code; zero: code to name. A miss returns false
// and leaves the output unchanged. Names compare exactly.
bool_t constantMapCallbackVariableTypeEnum(String& name, short& value, bool_t nameToValue);

} // namespace qor

#endif
