// Vertex data on the system side: qor::VertexAttributesLayout, the attributes of one vertex by key
// with their offsets and the stride, laid out again on every standard insertion; and the device
// handles of vertex and index buffers.
#ifndef QOR_GRAPHICS_VERTEX_BUFFER_H
#define QOR_GRAPHICS_VERTEX_BUFFER_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_deviceHandle.h"
#include "qor_sortedMap.h"
#include "qor_vertexAttributeInfo.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

// The key of an attribute in a layout: the format, or location + 15 (unsigned) for CUSTOM.
uint32_t getVertexAttributeKey(const VertexAttributeInfo& attribute);
// Bytes of one item of type; storedSize for a type without a fixed element size.
uint32_t getVertexAttributeElementSize(VariableTypeEnum type, uint32_t storedSize);

QOR_DECLARE_BACKWARDS_RESERVED_OF(VertexAttributesLayoutBackwardsReserved, VertexAttributesLayout,
                                  IVertexAttributesLayout, VertexAttributesLayoutReserved)

class VertexAttributesLayout : public WObject, public virtual IVertexAttributesLayout {
public:
    VertexAttributesLayout();
    ~VertexAttributesLayout() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IVERTEX_ATTRIBUTES_LAYOUT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const VertexAttributesLayout* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    VertexAttributeInfoMap m_vertexAttributesDescriptors;
    uint32_t m_stride;
    VertexAttributesLayoutBackwardsReserved* m_vertexAttributesLayoutReserved;

private:
    VertexAttributesLayout(const VertexAttributesLayout&) = delete;
    VertexAttributesLayout& operator=(const VertexAttributesLayout&) = delete;
};

// The vertex buffer keeps its own copy of a layout's descriptors; the index buffer the type of one
// index, set by the device before its first upload (0 until then). The number of indices lives in
// the device's own buffer: this class answers 0.
#define QOR_DEVICE_VERTEX_BUFFER_FIELDS(X, C) \
    X(C, OWN, m_vertexAttributesDescriptors, VertexAttributesDescriptors, VertexAttributeInfoMap, ) \
    QOR_HANDLE_DEVICE_FIELD(X, C)
#define QOR_DEVICE_INDEX_BUFFER_FIELDS(X, C) \
    X(C, VALUE, m_type, Type, VariableTypeEnum, static_cast<VariableTypeEnum>(0)) \
    QOR_HANDLE_DEVICE_FIELD(X, C)
#define QOR_DEVICE_BUFFER_HANDLES(X) \
    X(DeviceVertexBuffer, WObject, QOR_IDEVICE_VERTEX_BUFFER_OPERATIONS, QOR_DEVICE_VERTEX_BUFFER_CLASS_GUID, \
      QOR_DEVICE_VERTEX_BUFFER_FIELDS) \
    X(DeviceIndexBuffer, WObject, QOR_IDEVICE_INDEX_BUFFER_OPERATIONS, QOR_DEVICE_INDEX_BUFFER_CLASS_GUID, \
      QOR_DEVICE_INDEX_BUFFER_FIELDS)
QOR_DEVICE_BUFFER_HANDLES(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
