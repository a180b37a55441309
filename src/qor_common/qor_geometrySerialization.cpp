// Serialization levels of the geometry value types. Sizes, rects and boxes write their scalars as
// single values; the anchored types add their anchor bytes (carried by name in the text formats)
// and limits, and hold their origin as a member record; the transforms and the orientation are
// made of member records, with the 2D rotation as a content value in the element pass.
#include "qor_geometry.h"
#include "qor_recordSerialization.h"

namespace qor {
namespace {

QOR_SERIALIZED_KEY(keyX, "x")
QOR_SERIALIZED_KEY(keyY, "y")
QOR_SERIALIZED_KEY(keyZ, "z")
QOR_SERIALIZED_KEY(keyWidth, "width")
QOR_SERIALIZED_KEY(keyHeight, "height")
QOR_SERIALIZED_KEY(keyDepth, "depth")
QOR_SERIALIZED_KEY(keyXAnchor, "xAnchor")
QOR_SERIALIZED_KEY(keyYAnchor, "yAnchor")
QOR_SERIALIZED_KEY(keyZAnchor, "zAnchor")
QOR_SERIALIZED_KEY(keyWidthAnchor, "widthAnchor")
QOR_SERIALIZED_KEY(keyHeightAnchor, "heightAnchor")
QOR_SERIALIZED_KEY(keyDepthAnchor, "depthAnchor")
QOR_SERIALIZED_KEY(keyMinWidth, "minWidth")
QOR_SERIALIZED_KEY(keyMaxWidth, "maxWidth")
QOR_SERIALIZED_KEY(keyMinHeight, "minHeight")
QOR_SERIALIZED_KEY(keyMaxHeight, "maxHeight")
QOR_SERIALIZED_KEY(keyMinDepth, "minDepth")
QOR_SERIALIZED_KEY(keyMaxDepth, "maxDepth")
QOR_SERIALIZED_KEY(keyOrigin, "origin")
QOR_SERIALIZED_KEY(keyBaseMatrix, "baseMatrix")
QOR_SERIALIZED_KEY(keyPosition, "position")
QOR_SERIALIZED_KEY(keyRotation, "rotation")
QOR_SERIALIZED_KEY(keyScale, "scale")
QOR_SERIALIZED_KEY(keySkew, "skew")
QOR_SERIALIZED_KEY(keyAt, "at")
QOR_SERIALIZED_KEY(keyUp, "up")

} // namespace

// The public levels: reading is the record's one level; writing runs it once for a binary
// serializer and twice, attribute pass first, for a text one.
#define QOR_DEFINE_RECORD_PUBLIC_LEVELS(Type, Level)                                                             \
    template <typename T> bool_t Type<T>::readSerialized(IDeserializer* deserializer) {                         \
        return readSerialized##Level(deserializer);                                                             \
    }                                                                                                           \
    template <typename T>                                                                                       \
    bool_t Type<T>::writeSerialized(ISerializer* serializer, bool_t isHeader, bool_t& headerFlag) const {       \
        return runWritePasses(serializer, [&](bool_t isAttributePass) {                                         \
            return writeSerialized##Level(serializer, isAttributePass, isHeader, headerFlag);                   \
        });                                                                                                     \
    }

// Records whose fields are all scalars of the instance's kind, listed once for both directions.
#define QOR_DEFINE_SCALAR_RECORD_LEVELS(Type, ...)                                                              \
    QOR_DEFINE_RECORD_PUBLIC_LEVELS(Type, _This)                                                                \
    template <typename T> bool_t Type<T>::readSerialized_This(IDeserializer* deserializer) {                    \
        return readSingleFields<T>(deserializer, {__VA_ARGS__});                                                \
    }                                                                                                           \
    template <typename T>                                                                                       \
    bool_t Type<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,      \
                                         bool_t& headerFlag) const {                                            \
        return writeSingleFields<T>(serializer, isAttributePass, isHeader, headerFlag, {__VA_ARGS__});          \
    }

QOR_DEFINE_SCALAR_RECORD_LEVELS(RectSize, {keyWidth(), width}, {keyHeight(), height})
QOR_DEFINE_SCALAR_RECORD_LEVELS(Rect, {keyX(), x}, {keyY(), y}, {keyWidth(), width}, {keyHeight(), height})
QOR_DEFINE_SCALAR_RECORD_LEVELS(BoxSize, {keyWidth(), width}, {keyHeight(), height}, {keyDepth(), depth})
QOR_DEFINE_SCALAR_RECORD_LEVELS(Box, {keyX(), x}, {keyY(), y}, {keyZ(), z}, {keyWidth(), width},
                                {keyHeight(), height}, {keyDepth(), depth})

// ---- Transforms and orientation: member records, and the 2D rotation as a content value (a child
// element of the text formats, not an attribute).

QOR_DEFINE_RECORD_PUBLIC_LEVELS(Transform2D, _This)

template <typename T> bool_t Transform2D<T>::readSerialized_This(IDeserializer* deserializer) {
    bool_t found = 0;
    return readMemberField(deserializer, keyBaseMatrix(), baseMatrix) &&
           readMemberField(deserializer, keyPosition(), position) &&
           RecordFieldKind<T>::readSingle(deserializer, keyRotation(), found, rotation) &&
           readMemberField(deserializer, keyScale(), scale) && readMemberField(deserializer, keySkew(), skew);
}

template <typename T>
bool_t Transform2D<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                            bool_t& headerFlag) const {
    return writeMemberField(serializer, keyBaseMatrix(), baseMatrix, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keyPosition(), position, isAttributePass, isHeader, headerFlag) &&
           RecordFieldKind<T>::writeContent(serializer, keyRotation(), rotation, isAttributePass, isHeader,
                                            headerFlag) &&
           writeMemberField(serializer, keyScale(), scale, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keySkew(), skew, isAttributePass, isHeader, headerFlag);
}

QOR_DEFINE_RECORD_PUBLIC_LEVELS(Transform3D, _This)

template <typename T> bool_t Transform3D<T>::readSerialized_This(IDeserializer* deserializer) {
    return readMemberField(deserializer, keyBaseMatrix(), baseMatrix) &&
           readMemberField(deserializer, keyPosition(), position) &&
           readMemberField(deserializer, keyRotation(), rotation) &&
           readMemberField(deserializer, keyScale(), scale) && readMemberField(deserializer, keySkew(), skew);
}

template <typename T>
bool_t Transform3D<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                            bool_t& headerFlag) const {
    return writeMemberField(serializer, keyBaseMatrix(), baseMatrix, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keyPosition(), position, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keyRotation(), rotation, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keyScale(), scale, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keySkew(), skew, isAttributePass, isHeader, headerFlag);
}

QOR_DEFINE_RECORD_PUBLIC_LEVELS(Orientation3D, _This)

template <typename T> bool_t Orientation3D<T>::readSerialized_This(IDeserializer* deserializer) {
    return readMemberField(deserializer, keyAt(), at) && readMemberField(deserializer, keyUp(), up);
}

template <typename T>
bool_t Orientation3D<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                              bool_t& headerFlag) const {
    return writeMemberField(serializer, keyAt(), at, isAttributePass, isHeader, headerFlag) &&
           writeMemberField(serializer, keyUp(), up, isAttributePass, isHeader, headerFlag);
}

// ---- Anchored positions and dimensions: the value, then its anchor byte.

#define QOR_DEFINE_ANCHORED_SCALAR_LEVELS(Type, value, valueKey, anchor, anchorKey, nameMap)                     \
    QOR_DEFINE_RECORD_PUBLIC_LEVELS(Type, _This)                                                                \
    template <typename T> bool_t Type<T>::readSerialized_This(IDeserializer* deserializer) {                    \
        return readSingleFields<T>(deserializer, {{valueKey(), value}}) &&                                      \
               readAnchorFields(deserializer, {{anchorKey(), anchor, &nameMap}});                               \
    }                                                                                                           \
    template <typename T>                                                                                       \
    bool_t Type<T>::writeSerialized_This(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,      \
                                         bool_t& headerFlag) const {                                            \
        return writeSingleFields<T>(serializer, isAttributePass, isHeader, headerFlag, {{valueKey(), value}}) && \
               writeAnchorFields(serializer, isAttributePass, isHeader, headerFlag,                             \
                                 {{anchorKey(), anchor, &nameMap}});                                            \
    }

QOR_DEFINE_ANCHORED_SCALAR_LEVELS(ExtPositionX, x, keyX, xAnchor, keyXAnchor, constantMapCallbackPositionXAnchorEnum)
QOR_DEFINE_ANCHORED_SCALAR_LEVELS(ExtPositionY, y, keyY, yAnchor, keyYAnchor, constantMapCallbackPositionYAnchorEnum)
QOR_DEFINE_ANCHORED_SCALAR_LEVELS(ExtPositionZ, z, keyZ, zAnchor, keyZAnchor, constantMapCallbackPositionZAnchorEnum)
QOR_DEFINE_ANCHORED_SCALAR_LEVELS(ExtDimensionWidth, width, keyWidth, widthAnchor, keyWidthAnchor,
                                  constantMapCallbackSizeWidthAnchorEnum)
QOR_DEFINE_ANCHORED_SCALAR_LEVELS(ExtDimensionHeight, height, keyHeight, heightAnchor, keyHeightAnchor,
                                  constantMapCallbackSizeHeightAnchorEnum)
QOR_DEFINE_ANCHORED_SCALAR_LEVELS(ExtDimensionDepth, depth, keyDepth, depthAnchor, keyDepthAnchor,
                                  constantMapCallbackSizeDepthAnchorEnum)

// ---- Anchored vectors: the base vector's level, then one anchor per component.

QOR_DEFINE_RECORD_PUBLIC_LEVELS(ExtVector2, _Backwards)

template <typename T> bool_t ExtVector2<T>::readSerialized_Backwards(IDeserializer* deserializer) {
    return Vector2<T>::readSerialized_This(deserializer) &&
           readAnchorFields(deserializer, {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                                           {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum}});
}

template <typename T>
bool_t ExtVector2<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                                bool_t& headerFlag) const {
    return Vector2<T>::writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag) &&
           writeAnchorFields(serializer, isAttributePass, isHeader, headerFlag,
                             {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                              {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum}});
}

QOR_DEFINE_RECORD_PUBLIC_LEVELS(ExtVector3, _Backwards)

template <typename T> bool_t ExtVector3<T>::readSerialized_Backwards(IDeserializer* deserializer) {
    return Vector3<T>::readSerialized_This(deserializer) &&
           readAnchorFields(deserializer, {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                                           {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum},
                                           {keyZAnchor(), zAnchor, &constantMapCallbackPositionZAnchorEnum}});
}

template <typename T>
bool_t ExtVector3<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                                bool_t& headerFlag) const {
    return Vector3<T>::writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag) &&
           writeAnchorFields(serializer, isAttributePass, isHeader, headerFlag,
                             {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                              {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum},
                              {keyZAnchor(), zAnchor, &constantMapCallbackPositionZAnchorEnum}});
}

// ---- Anchored rect and box: the base level, the anchors, the limits, then the origin record
// (attributes in the first text pass, the nested origin alone in the second).

QOR_DEFINE_RECORD_PUBLIC_LEVELS(ExtRect, _Backwards)

template <typename T> bool_t ExtRect<T>::readSerialized_Backwards(IDeserializer* deserializer) {
    return Rect<T>::readSerialized_This(deserializer) &&
           readAnchorFields(deserializer, {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                                           {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum},
                                           {keyWidthAnchor(), widthAnchor, &constantMapCallbackSizeWidthAnchorEnum},
                                           {keyHeightAnchor(), heightAnchor, &constantMapCallbackSizeHeightAnchorEnum}}) &&
           readSingleFields<T>(deserializer, {{keyMinWidth(), minWidth},
                                              {keyMaxWidth(), maxWidth},
                                              {keyMinHeight(), minHeight},
                                              {keyMaxHeight(), maxHeight}}) &&
           readMemberField(deserializer, keyOrigin(), origin);
}

template <typename T>
bool_t ExtRect<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                             bool_t& headerFlag) const {
    return Rect<T>::writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag) &&
           writeAnchorFields(serializer, isAttributePass, isHeader, headerFlag,
                             {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                              {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum},
                              {keyWidthAnchor(), widthAnchor, &constantMapCallbackSizeWidthAnchorEnum},
                              {keyHeightAnchor(), heightAnchor, &constantMapCallbackSizeHeightAnchorEnum}}) &&
           writeSingleFields<T>(serializer, isAttributePass, isHeader, headerFlag,
                                {{keyMinWidth(), minWidth},
                                 {keyMaxWidth(), maxWidth},
                                 {keyMinHeight(), minHeight},
                                 {keyMaxHeight(), maxHeight}}) &&
           writeMemberField(serializer, keyOrigin(), origin, isAttributePass, isHeader, headerFlag);
}

QOR_DEFINE_RECORD_PUBLIC_LEVELS(ExtBox, _Backwards)

template <typename T> bool_t ExtBox<T>::readSerialized_Backwards(IDeserializer* deserializer) {
    return Box<T>::readSerialized_This(deserializer) &&
           readAnchorFields(deserializer, {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                                           {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum},
                                           {keyZAnchor(), zAnchor, &constantMapCallbackPositionZAnchorEnum},
                                           {keyWidthAnchor(), widthAnchor, &constantMapCallbackSizeWidthAnchorEnum},
                                           {keyHeightAnchor(), heightAnchor, &constantMapCallbackSizeHeightAnchorEnum},
                                           {keyDepthAnchor(), depthAnchor, &constantMapCallbackSizeDepthAnchorEnum}}) &&
           readSingleFields<T>(deserializer, {{keyMinWidth(), minWidth},
                                              {keyMaxWidth(), maxWidth},
                                              {keyMinHeight(), minHeight},
                                              {keyMaxHeight(), maxHeight},
                                              {keyMinDepth(), minDepth},
                                              {keyMaxDepth(), maxDepth}}) &&
           readMemberField(deserializer, keyOrigin(), origin);
}

template <typename T>
bool_t ExtBox<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t isAttributePass, bool_t isHeader,
                                            bool_t& headerFlag) const {
    return Box<T>::writeSerialized_This(serializer, isAttributePass, isHeader, headerFlag) &&
           writeAnchorFields(serializer, isAttributePass, isHeader, headerFlag,
                             {{keyXAnchor(), xAnchor, &constantMapCallbackPositionXAnchorEnum},
                              {keyYAnchor(), yAnchor, &constantMapCallbackPositionYAnchorEnum},
                              {keyZAnchor(), zAnchor, &constantMapCallbackPositionZAnchorEnum},
                              {keyWidthAnchor(), widthAnchor, &constantMapCallbackSizeWidthAnchorEnum},
                              {keyHeightAnchor(), heightAnchor, &constantMapCallbackSizeHeightAnchorEnum},
                              {keyDepthAnchor(), depthAnchor, &constantMapCallbackSizeDepthAnchorEnum}}) &&
           writeSingleFields<T>(serializer, isAttributePass, isHeader, headerFlag,
                                {{keyMinWidth(), minWidth},
                                 {keyMaxWidth(), maxWidth},
                                 {keyMinHeight(), minHeight},
                                 {keyMaxHeight(), maxHeight},
                                 {keyMinDepth(), minDepth},
                                 {keyMaxDepth(), maxDepth}}) &&
           writeMemberField(serializer, keyOrigin(), origin, isAttributePass, isHeader, headerFlag);
}

#undef QOR_DEFINE_ANCHORED_SCALAR_LEVELS
#undef QOR_DEFINE_SCALAR_RECORD_LEVELS
#undef QOR_DEFINE_RECORD_PUBLIC_LEVELS

} // namespace qor

#define QOR_GEOMETRY_INSTANTIATE_SERIALIZATION_LEVEL(Type, T, Level)                                           \
    template bool_t qor::Type<T>::readSerialized(qor::IDeserializer*);                                         \
    template bool_t qor::Type<T>::readSerialized##Level(qor::IDeserializer*);                                  \
    template bool_t qor::Type<T>::writeSerialized(qor::ISerializer*, bool_t, bool_t&) const;                   \
    template bool_t qor::Type<T>::writeSerialized##Level(qor::ISerializer*, bool_t, bool_t, bool_t&) const;
// The level that each type's public operations run: the anchored vectors, rect and box write their
// base first (_Backwards); every other record has one level (_This).
#define QOR_GEOMETRY_LEVEL_Transform2D _This
#define QOR_GEOMETRY_LEVEL_Transform3D _This
#define QOR_GEOMETRY_LEVEL_Orientation3D _This
#define QOR_GEOMETRY_LEVEL_ExtPositionX _This
#define QOR_GEOMETRY_LEVEL_ExtPositionY _This
#define QOR_GEOMETRY_LEVEL_ExtPositionZ _This
#define QOR_GEOMETRY_LEVEL_ExtDimensionWidth _This
#define QOR_GEOMETRY_LEVEL_ExtDimensionHeight _This
#define QOR_GEOMETRY_LEVEL_ExtDimensionDepth _This
#define QOR_GEOMETRY_LEVEL_RectSize _This
#define QOR_GEOMETRY_LEVEL_Rect _This
#define QOR_GEOMETRY_LEVEL_BoxSize _This
#define QOR_GEOMETRY_LEVEL_Box _This
#define QOR_GEOMETRY_LEVEL_ExtVector2 _Backwards
#define QOR_GEOMETRY_LEVEL_ExtVector3 _Backwards
#define QOR_GEOMETRY_LEVEL_ExtRect _Backwards
#define QOR_GEOMETRY_LEVEL_ExtBox _Backwards
// One more expansion step, so that the level name is substituted before it is pasted.
#define QOR_GEOMETRY_INSTANTIATE_SERIALIZATION_EXPANDED(Type, T, Level) \
    QOR_GEOMETRY_INSTANTIATE_SERIALIZATION_LEVEL(Type, T, Level)
#define QOR_GEOMETRY_INSTANTIATE_SERIALIZATION(Type, T, ...) \
    QOR_GEOMETRY_INSTANTIATE_SERIALIZATION_EXPANDED(Type, T, QOR_GEOMETRY_LEVEL_##Type)
QOR_GEOMETRY_UNCODED_INSTANCES(QOR_GEOMETRY_INSTANTIATE_SERIALIZATION)
QOR_GEOMETRY_CODED_INSTANCES(QOR_GEOMETRY_INSTANTIATE_SERIALIZATION)
