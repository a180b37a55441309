// qor::VertexAttributeInfo: one attribute of a vertex (its role, the value type and number of its
// items, its location, and where it lies in the vertex), as vertex layouts and device vertex
// buffers keep them by key. A plain value record: no base, no companion, copied field by field.
//
// In files it is four values: "format" and "type" as signed 16-bit numbers, written by name in the
// text formats, then "location" and "items". offset and size are derived by the vertex layout and
// never written or read.
#ifndef QOR_API_VERTEX_ATTRIBUTE_INFO_H
#define QOR_API_VERTEX_ATTRIBUTE_INFO_H

#include "qor_api_graphics.h"
#include "qor_serializer.h"
#include "qor_variableReference.h"

namespace qor {

class VertexAttributeInfo {
public:
    VertexAttributeInfo() { init_This(); }
    VertexAttributeInfo(unsigned int attributeLocation, VertexAttributeFormatEnum attributeFormat,
                        VariableTypeEnum attributeType, unsigned int attributeItems, unsigned int attributeOffset,
                        unsigned int attributeSize)
        : location(attributeLocation), format(attributeFormat), type(attributeType), items(attributeItems),
          offset(attributeOffset), size(attributeSize)
    {
    }
    VertexAttributeInfo(const VertexAttributeInfo& source) { copy_This(source); }
    VertexAttributeInfo& operator=(const VertexAttributeInfo& source)
    {
        copy_This(source);
        return *this;
    }

    // Location 0, POSITION, a Vector3<float> item, one item, offset 0, 12 bytes.
    void init_This()
    {
        location = 0;
        format = VERTEX_ATTRIBUTE_FORMAT_POSITION;
        type = VARIABLE_TYPE_VECTOR3_FLOAT;
        items = 1;
        offset = 0;
        size = 12;
    }
    void release_This() {}
    void clear()
    {
        release_This();
        init_This();
    }
    void copy_This(const VertexAttributeInfo& source)
    {
        location = source.location;
        format = source.format;
        type = source.type;
        items = source.items;
        offset = source.offset;
        size = source.size;
    }

    const String& getClassName() const { return qor_getNameAssociatedToType<VertexAttributeInfo>(nullptr); }

    // "format" and "type" (whatever follows them) as 32-bit integers; "location", "items", "offset"
    // and "size" alone as unsigned ones; null for anything else. The caller owns the reference.
    VariableReferenceAbstract* getVariableReferenceByPath(const String& path);

    // A missing "format" or "type" reads as 0; a missing "location" or "items" keeps the field.
    bool_t readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) const;
    bool_t readSerialized_This(IDeserializer* deserializer);
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                bool_t& headerFlag) const;

    unsigned int location;
    VertexAttributeFormatEnum format;
    VariableTypeEnum type;
    unsigned int items;
    // Byte offset of the attribute in the vertex, and bytes of one item.
    unsigned int offset;
    unsigned int size;
};

} // namespace qor

#endif
