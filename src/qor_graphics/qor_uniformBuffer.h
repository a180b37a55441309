// A block of shader uniforms on the system side: qor::UniformBufferDescriptor declares it (name, type
// name, binding point, one variable descriptor per uniform) and qor::UniformBuffer carries its
// current values. A uniform's ID is its position in both lists.
#ifndef QOR_GRAPHICS_UNIFORM_BUFFER_H
#define QOR_GRAPHICS_UNIFORM_BUFFER_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_deviceHandle.h"
#include "qor_wrapper.h"

#include <cstdint>

namespace qor {

// Uniform IDs from pages and skins are capped: a larger one would only make a list of gaps.
constexpr uint32_t MAX_UNIFORM_ID = 1024;

QOR_DECLARE_BACKWARDS_RESERVED_OF(UniformBufferDescriptorBackwardsReserved, UniformBufferDescriptor,
                                  IUniformBufferDescriptor, UniformBufferDescriptorReserved)

class UniformBufferDescriptor : public WObject, public virtual IUniformBufferDescriptor {
public:
    UniformBufferDescriptor();
    ~UniformBufferDescriptor() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IUNIFORM_BUFFER_DESCRIPTOR_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const UniformBufferDescriptor* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    String m_typeName;
    uint32_t m_bindingPoint;
    IArrayOfObjects* m_descriptors;
    UniformBufferDescriptorBackwardsReserved* m_uniformBufferDescriptorReserved;

private:
    UniformBufferDescriptor(const UniformBufferDescriptor&) = delete;
    UniformBufferDescriptor& operator=(const UniformBufferDescriptor&) = delete;
};

QOR_DECLARE_BACKWARDS_RESERVED_OF(UniformBufferBackwardsReserved, UniformBuffer, IUniformBuffer, UniformBufferReserved)

class UniformBuffer : public WObject, public virtual IUniformBuffer {
public:
    UniformBuffer();
    ~UniformBuffer() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IUNIFORM_BUFFER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();
    void copy_Backwards(const UniformBuffer* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    IArrayOfObjects* m_values;
    UniformBufferBackwardsReserved* m_uniformBufferReserved;

private:
    UniformBuffer(const UniformBuffer&) = delete;
    UniformBuffer& operator=(const UniformBuffer&) = delete;
};

// The device handle of a uniform buffer.
#define QOR_DEVICE_UNIFORM_BUFFER_FIELDS(X, C) \
    QOR_HANDLE_DEVICE_FIELD(X, C) \
    X(C, COUNTED, m_systemResource, SystemResource, IUniformBuffer, )
#define QOR_DEVICE_UNIFORM_BUFFER_HANDLE(X) \
    X(DeviceUniformBuffer, WObject, QOR_IDEVICE_UNIFORM_BUFFER_OPERATIONS, QOR_DEVICE_UNIFORM_BUFFER_CLASS_GUID, \
      QOR_DEVICE_UNIFORM_BUFFER_FIELDS)
QOR_DEVICE_UNIFORM_BUFFER_HANDLE(QOR_DECLARE_DEVICE_HANDLE)

} // namespace qor

#endif
