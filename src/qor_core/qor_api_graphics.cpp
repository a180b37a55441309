// Destructors of the graphics wrappers, and the vertex attribute record with its format names.
#include "qor_graphicsWrappers.h"

#include "qor_constantNameMap.h"
#include "qor_fieldLookup.h"
#include "qor_serializedField.h"

namespace qor {

#define QOR_DEFINE_GRAPHICS_WRAPPER_DESTRUCTOR(index, Name, Base, OPERATIONS, LEVEL, classGUID) \
    QOR_DEFINE_WRAPPER_DESTRUCTOR(W##Name)
QOR_GRAPHICS_INTERFACES(QOR_DEFINE_GRAPHICS_WRAPPER_DESTRUCTOR)
#undef QOR_DEFINE_GRAPHICS_WRAPPER_DESTRUCTOR

// ---- qor::VertexAttributeInfo

namespace {

namespace vertexAttributeKeys {
QOR_SERIALIZED_KEY(format, "format")
QOR_SERIALIZED_KEY(type, "type")
QOR_SERIALIZED_KEY(location, "location")
QOR_SERIALIZED_KEY(items, "items")
} // namespace vertexAttributeKeys

// The names of the vertex attribute formats in the text formats; every value from -1 to 17 has one.
bool_t constantMapCallbackVertexAttributeFormatEnum(String& name, short& value, bool_t nameToValue)
{
    static const ConstantNameMap<short>::Entry entries[] = {
#define QOR_VERTEX_ATTRIBUTE_FORMAT_ENTRY(formatName, formatValue) {#formatName, formatValue},
        QOR_VERTEX_ATTRIBUTE_FORMATS(QOR_VERTEX_ATTRIBUTE_FORMAT_ENTRY)
#undef QOR_VERTEX_ATTRIBUTE_FORMAT_ENTRY
    };
    static const ConstantNameMap<short>& map = *new ConstantNameMap<short>(entries);
    return map.convert(name, value, nameToValue);
}

// A 16-bit value read by name; it starts from 0, so a missing key gives 0.
bool_t readNamedInt16(IDeserializer* deserializer, const String& key, NameMappingCallback<short> callback,
                      int& field)
{
    short value = 0;
    bool_t found = 0;
    if (!deserializer->readSingleInt16Variable(key, found, value, callback)) return 0;
    field = value;
    return 1;
}

} // namespace

VariableReferenceAbstract* VertexAttributeInfo::getVariableReferenceByPath(const String& path)
{
    using namespace field_lookup;
    static constexpr FieldCase<VertexAttributeInfo> cases[] = {
        {"format", &resolveEnumeration<&VertexAttributeInfo::format>},
        {"type", &resolveEnumeration<&VertexAttributeInfo::type>},
        exact<&VertexAttributeInfo::location>("location"),
        exact<&VertexAttributeInfo::items>("items"),
        exact<&VertexAttributeInfo::offset>("offset"),
        exact<&VertexAttributeInfo::size>("size"),
    };
    return lookup(*this, path, cases);
}

bool_t VertexAttributeInfo::readSerialized_This(IDeserializer* deserializer)
{
    int value = 0;
    if (!readNamedInt16(deserializer, vertexAttributeKeys::format(), &constantMapCallbackVertexAttributeFormatEnum,
                        value))
        return 0;
    format = VertexAttributeFormatEnum(value);
    if (!readNamedInt16(deserializer, vertexAttributeKeys::type(), &constantMapCallbackVariableTypeEnum, value))
        return 0;
    type = VariableTypeEnum(value);
    bool_t found = 0;
    if (!deserializer->readSingleUInt32Variable(vertexAttributeKeys::location(), found, location, nullptr)) return 0;
    return deserializer->readSingleUInt32Variable(vertexAttributeKeys::items(), found, items, nullptr);
}

bool_t VertexAttributeInfo::writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                 bool_t& headerFlag) const
{
    // The 16-bit forms keep the low 16 bits of the fields.
    const short formatValue = static_cast<short>(format);
    const short typeValue = static_cast<short>(type);
    return writeSingleInt16Field(serializer, vertexAttributeKeys::format(), formatValue, propertyPass, headerPass,
                                 headerFlag, &constantMapCallbackVertexAttributeFormatEnum) &&
           writeSingleInt16Field(serializer, vertexAttributeKeys::type(), typeValue, propertyPass, headerPass,
                                 headerFlag, &constantMapCallbackVariableTypeEnum) &&
           writeSingleUInt32Field(serializer, vertexAttributeKeys::location(), location, propertyPass, headerPass,
                                  headerFlag) &&
           writeSingleUInt32Field(serializer, vertexAttributeKeys::items(), items, propertyPass, headerPass,
                                  headerFlag);
}

// Binary formats take the four values once; text formats take them as properties in the first run,
// and the second run writes nothing.
bool_t VertexAttributeInfo::writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) const
{
    return runWritePasses(serializer, [&](bool_t propertyPass) {
        return writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
    });
}

} // namespace qor
