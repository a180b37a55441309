/*
 * Creates, updates and deletes the device's vertex, index, storage and uniform buffers. The first
 * three kinds take raw bytes and share the templates below, which differ per kind by the Vulkan
 * class, a row of message texts and two callbacks. A create makes the object, sizes its
 * VulkanBuffer, sets what the kind needs and then calls the public update, so both ways of writing
 * run the same checks. Uniform buffers take another path: the update computes the block layout
 * from the descriptors, sizes the buffer from it and uploads the packed block whole.
 */
#include "qor_api_variableDescriptor.h"
#include "qor_api_variableValue.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanDeviceBuffers.h"
#include "qor_vulkanValueTypes.h"

#include <string>
#include <vector>

namespace qor {

namespace {

// What the messages of one buffer kind say: the kind's words and its operations' signatures.
struct BufferKindTexts {
    const char* m_word;      // "vertex"
    const char* m_capital;   // "Vertex"
    // The next three hold full method signatures, passed to the log as the place a message comes
    // from.
    const char* m_update;
    const char* m_create;
    const char* m_delete;
    // The class check in words, handed to checkResource together with the buffer.
    const char* m_assertion;
};

// Builds one literal by joining adjacent string literals, so every argument must itself be a
// literal, not a variable. The arguments "bool_t", "f" and "int" give "virtual bool_t
// qor::VulkanGraphicsDevice::f(int)".
#define QOR_BUFFER_SIGNATURE(result, name, parameters) \
    "virtual " result " qor::VulkanGraphicsDevice::" name "(" parameters ")"

// These rows are filled by position and all fields have the same type, so two swapped entries
// would still compile and only show up as wrong messages.
const BufferKindTexts VERTEX_TEXTS = {
    "vertex", "Vertex",
    QOR_BUFFER_SIGNATURE("bool_t", "updateDeviceVertexBufferSubDataFromSystemData",
                         "qor::IDeviceVertexBuffer*, size_t, size_t, void*"),
    QOR_BUFFER_SIGNATURE("qor::IDeviceVertexBuffer*", "createDeviceVertexBufferFromSystemData",
                         "const qor::SortedMap<unsigned int, qor::VertexAttributeInfo>&, size_t, void*"),
    QOR_BUFFER_SIGNATURE("bool_t", "deleteDeviceVertexBuffer", "qor::IDeviceVertexBuffer*"),
    "p_vertexBuffer->findClassGUID(QOR_VULKAN_VERTEX_BUFFER_CLASS_GUID)"};
const BufferKindTexts INDEX_TEXTS = {
    "index", "Index",
    QOR_BUFFER_SIGNATURE("bool_t", "updateDeviceIndexBufferSubDataFromSystemData",
                         "qor::IDeviceIndexBuffer*, size_t, size_t, void*"),
    QOR_BUFFER_SIGNATURE("qor::IDeviceIndexBuffer*", "createDeviceIndexBufferFromSystemData",
                         "qor::VariableTypeEnum, size_t, void*"),
    QOR_BUFFER_SIGNATURE("bool_t", "deleteDeviceIndexBuffer", "qor::IDeviceIndexBuffer*"),
    "p_indexBuffer->findClassGUID(QOR_VULKAN_INDEX_BUFFER_CLASS_GUID)"};
const BufferKindTexts STORAGE_TEXTS = {
    "storage", "Storage",
    QOR_BUFFER_SIGNATURE("bool_t", "updateDeviceStorageBufferSubDataFromSystemData",
                         "qor::IDeviceStorageBuffer*, size_t, size_t, void*"),
    QOR_BUFFER_SIGNATURE("qor::IDeviceStorageBuffer*", "createDeviceStorageBufferFromSystemData", "size_t, void*"),
    QOR_BUFFER_SIGNATURE("bool_t", "deleteDeviceStorageBuffer", "qor::IDeviceStorageBuffer*"),
    "p_storageBuffer->findClassGUID(QOR_VULKAN_STORAGE_BUFFER_CLASS_GUID)"};
// The uniform row is used directly by the uniform methods; only its delete goes through a shared
// operation template.
const BufferKindTexts UNIFORM_TEXTS = {
    "uniform", "Uniform",
    QOR_BUFFER_SIGNATURE("bool_t", "updateDeviceUniformBufferFromUniformBuffer",
                         "qor::IDeviceUniformBuffer*, qor::IUniformBuffer*, const qor::IUniformBufferDescriptor*"),
    QOR_BUFFER_SIGNATURE("qor::IDeviceUniformBuffer*", "createDeviceUniformBufferFromUniformBuffer",
                         "qor::IUniformBuffer*, const qor::IUniformBufferDescriptor*"),
    QOR_BUFFER_SIGNATURE("bool_t", "deleteDeviceUniformBuffer", "qor::IDeviceUniformBuffer*"),
    "p_deviceUniformBuffer->findClassGUID(QOR_VULKAN_UNIFORM_BUFFER_CLASS_GUID)"};

void warn(const char* signature, const std::string& message)
{
    // The message is passed as an argument of "%s", so a percent sign in it is printed and not
    // read as a format.
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message.c_str());
}

// With VERTEX_TEXTS and "update" the text ends in "Unable to update device vertex buffer".
std::string notInitialized(const BufferKindTexts& texts, const char* verb)
{
    return std::string("This graphics device has not been initialized yet. Unable to ") + verb + " device " +
           texts.m_word + " buffer";
}

std::string deviceResource(const BufferKindTexts& texts) { return std::string("Device ") + texts.m_word + " buffer"; }

// Turns the interface pointer into this device's own class, or gives null when checkResource
// refuses it. Vulkan has to be named by the caller, while Resource is deduced from the pointer.
template <class Vulkan, class Resource>
Vulkan* checkBuffer(const VulkanGraphicsDevice& device, Resource* buffer, const BufferKindTexts& texts,
                    const char* signature, const char* verb)
{
    // The temporary strings live until the end of this full expression, so their c_str() pointers
    // hold for the whole checkResource call but must not be kept after it.
    return device.checkResource<Vulkan>(buffer, signature, notInitialized(texts, verb).c_str(),
                                        deviceResource(texts).c_str(), verb, texts.m_assertion);
}

// Writes size bytes at offset into an existing buffer and never grows it: a range that does not
// fit is refused whole, with nothing written.
template <class Vulkan, class Resource>
bool_t updateSubData(VulkanGraphicsDevice& device, Resource* buffer, size_t offset, size_t size, void* data,
                     const BufferKindTexts& texts)
{
    Vulkan* vulkan = checkBuffer<Vulkan>(device, buffer, texts, texts.m_update, "update");
    if (vulkan == nullptr) return 0;
    // The sum is made in 64 bits, so a 32-bit size_t cannot wrap it. For a 64-byte buffer, offset
    // 48 with size 16 ends at 64 and passes, while size 32 ends at 80 and is refused.
    const uint64_t end = static_cast<uint64_t>(offset) + size;
    // The second test catches a sum that wrapped around in 64 bits: it would look small enough for
    // the first test, but it is below offset.
    if (vulkan->getVkSize() < end || end < offset) {
        // The values are narrowed to fit %u for the message; the test above used the full 64-bit
        // ones.
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", texts.m_update,
                     "%s subdata range (offset:%u size:%u) is out of %s buffer range (size:%u). Unable to update %s "
                     "buffer data",
                     texts.m_capital, static_cast<unsigned int>(offset), static_cast<unsigned int>(size), texts.m_word,
                     static_cast<unsigned int>(vulkan->getVkSize()), texts.m_word);
        return 0;
    }
    return vulkan->writeWithStagingBuffer(offset, size, data);
}

// Steps 3 to 5 of a create: the resource of this device with a VulkanBuffer of size bytes; null
// after the WARNING (the resource released).
template <class Vulkan>
Vulkan* createSized(VulkanGraphicsDevice& device, size_t size, const BufferKindTexts& texts)
{
    // The new object's reference belongs to this function until it is returned, so the failure
    // path below has to release it.
    Vulkan* buffer = new Vulkan();
    buffer->setDevice(&device);
    // setBuffer takes over the reference createBuffer returns, so nothing is released here.
    // Device-local memory need not be mappable by the CPU, which is why the data is written
    // through a staging buffer.
    buffer->setBuffer(device.createBuffer(Vulkan::USAGE, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT));
    if (!buffer->m_buffer->resize(size)) {
        warn(texts.m_create, std::string("Unable to resize the ") + texts.m_word + " buffer");
        buffer->release();
        return nullptr;
    }
    return buffer;
}

// Empties the GPU side and leaves the object and its VulkanBuffer in place; the caller's reference
// is not released. The buffer classes' release_This also comes here through the device, so this
// must not release the object itself.
template <class Vulkan, class Resource>
bool_t deleteBuffer(const VulkanGraphicsDevice& device, Resource* buffer, const BufferKindTexts& texts)
{
    Vulkan* vulkan = checkBuffer<Vulkan>(device, buffer, texts, texts.m_delete, "delete");
    if (vulkan == nullptr) return 0;
    vulkan->clearDeviceResources();
    return 1;
}

// The shared create of the raw byte kinds. fill sets what the kind stores beside its bytes, and
// update uploads the bytes and returns 0 on failure. The result is either a completely filled
// buffer, whose reference goes to the caller, or null with nothing left behind.
template <class Vulkan, class Interface, class Fill, class Update>
Interface* createFilled(VulkanGraphicsDevice& device, size_t size, void* data, const BufferKindTexts& texts,
                        Fill&& fill, Update&& update)
{
    // Tested before anything is allocated, as the steps below already ask the device for a buffer.
    if (!device.m_initialized) {
        warn(texts.m_create, "This graphics device has not been initialized yet");
        return nullptr;
    }
    // Vulkan does not allow a buffer of size 0, so an empty request ends here and not in the
    // resize.
    if (size == 0) {
        warn(texts.m_create, std::string(texts.m_capital) + " buffer size is 0. Unable to create " + texts.m_word +
                                 " buffer");
        return nullptr;
    }
    Vulkan* buffer = createSized<Vulkan>(device, size, texts);
    if (buffer == nullptr) return nullptr;
    // Runs before the upload, so a buffer that passes the update already has its layout or type.
    fill(buffer);
    if (!update(buffer)) {
        warn(texts.m_create, std::string("Unable to update ") + texts.m_word + " buffer data");
        // Gives up the creation's reference; the half-made buffer must not reach the caller.
        buffer->release();
        return nullptr;
    }
    return buffer;
}

} // namespace

// ---- vertex, index and storage buffers: raw bytes

bool_t VulkanGraphicsDevice::updateDeviceVertexBufferSubDataFromSystemData(IDeviceVertexBuffer* buffer, size_t offset,
                                                                          size_t size, void* data)
{
    // The full size is checked against the buffer's current size, so an update after a delete,
    // which emptied the buffer, has to be preceded by a new create.
    return updateSubData<VulkanVertexBuffer>(*this, buffer, offset, size, data, VERTEX_TEXTS);
}

IDeviceVertexBuffer* VulkanGraphicsDevice::createDeviceVertexBufferFromSystemData(const VertexAttributeInfoMap& layout,
                                                                                  size_t size, void* data)
{
    // Both callbacks run inside this call, so capturing layout, size and data by reference is
    // enough. The update starts at offset 0 with the size the buffer was just given, so its range
    // check passes exactly at the limit.
    return createFilled<VulkanVertexBuffer, IDeviceVertexBuffer>(
        *this, size, data, VERTEX_TEXTS, [&](VulkanVertexBuffer* buffer) { buffer->setVertexAttributesDescriptors(layout); },
        [&](VulkanVertexBuffer* buffer) { return updateDeviceVertexBufferSubDataFromSystemData(buffer, 0, size, data); });
}

bool_t VulkanGraphicsDevice::deleteDeviceVertexBuffer(IDeviceVertexBuffer* buffer)
{
    return deleteBuffer<VulkanVertexBuffer>(*this, buffer, VERTEX_TEXTS);
}

bool_t VulkanGraphicsDevice::updateDeviceIndexBufferSubDataFromSystemData(IDeviceIndexBuffer* buffer, size_t offset,
                                                                         size_t size, void* data)
{
    return updateSubData<VulkanIndexBuffer>(*this, buffer, offset, size, data, INDEX_TEXTS);
}

IDeviceIndexBuffer* VulkanGraphicsDevice::createDeviceIndexBufferFromSystemData(VariableTypeEnum indexType, size_t size,
                                                                                void* data)
{
    // The kind's own data is the index type, set on the buffer before its bytes are uploaded.
    return createFilled<VulkanIndexBuffer, IDeviceIndexBuffer>(
        *this, size, data, INDEX_TEXTS, [&](VulkanIndexBuffer* buffer) { buffer->setType(indexType); },
        [&](VulkanIndexBuffer* buffer) { return updateDeviceIndexBufferSubDataFromSystemData(buffer, 0, size, data); });
}

bool_t VulkanGraphicsDevice::deleteDeviceIndexBuffer(IDeviceIndexBuffer* buffer)
{
    return deleteBuffer<VulkanIndexBuffer>(*this, buffer, INDEX_TEXTS);
}

bool_t VulkanGraphicsDevice::updateDeviceStorageBufferSubDataFromSystemData(IDeviceStorageBuffer* buffer, size_t offset,
                                                                           size_t size, void* data)
{
    return updateSubData<VulkanStorageBuffer>(*this, buffer, offset, size, data, STORAGE_TEXTS);
}

IDeviceStorageBuffer* VulkanGraphicsDevice::createDeviceStorageBufferFromSystemData(size_t size, void* data)
{
    // A storage buffer carries nothing beside its bytes, so its fill step is empty.
    return createFilled<VulkanStorageBuffer, IDeviceStorageBuffer>(
        *this, size, data, STORAGE_TEXTS, [](VulkanStorageBuffer*) {},
        [&](VulkanStorageBuffer* buffer) { return updateDeviceStorageBufferSubDataFromSystemData(buffer, 0, size, data); });
}

bool_t VulkanGraphicsDevice::deleteDeviceStorageBuffer(IDeviceStorageBuffer* buffer)
{
    return deleteBuffer<VulkanStorageBuffer>(*this, buffer, STORAGE_TEXTS);
}

// ---- uniform buffers: values packed by the std140 rules of the shaders' blocks

IDeviceUniformBuffer* VulkanGraphicsDevice::createDeviceUniformBufferFromUniformBuffer(
    IUniformBuffer* source, const IUniformBufferDescriptor* descriptor)
{
    // Makes the object without a VulkanBuffer, since the size is known only once the update has
    // laid out the descriptors. When the layout comes out empty the update still succeeds, and the
    // returned buffer has a null m_buffer; its getters then give null handles and size 0.
    const char* const signature = UNIFORM_TEXTS.m_create;
    if (!m_initialized) {
        warn(signature, "This graphics device has not been initialized yet");
        return nullptr;
    }
    if (source == nullptr) {
        warn(signature, "Uniform buffer is NULL. Unable to create uniform buffer data");
        return nullptr;
    }
    VulkanUniformBuffer* buffer = new VulkanUniformBuffer();
    buffer->setDevice(this);
    buffer->setSystemResource(source);
    // A null descriptor is caught in here, and the update logs its own refusals, so this method
    // adds no second message.
    if (!updateDeviceUniformBufferFromUniformBuffer(buffer, source, descriptor)) {
        buffer->release();
        return nullptr;
    }
    return buffer;
}

bool_t VulkanGraphicsDevice::updateDeviceUniformBufferFromUniformBuffer(IDeviceUniformBuffer* deviceBuffer,
                                                                       IUniformBuffer* source,
                                                                       const IUniformBufferDescriptor* descriptor)
{
    // Packs all values into one block in CPU memory and uploads it in one write. Values and
    // descriptors are paired by index, so both arrays must have the same order and length.
    const char* const signature = UNIFORM_TEXTS.m_update;
    if (!m_initialized) {
        warn(signature, notInitialized(UNIFORM_TEXTS, "update"));
        return 0;
    }
    if (source == nullptr) {
        warn(signature, "Uniform buffer is NULL. Unable to update device uniform buffer");
        return 0;
    }
    if (descriptor == nullptr) {
        warn(signature, "Uniform buffer descriptor is NULL. Unable to update device uniform buffer");
        return 0;
    }
    VulkanUniformBuffer* buffer = checkBuffer<VulkanUniformBuffer>(*this, deviceBuffer, UNIFORM_TEXTS, signature, "update");
    if (buffer == nullptr) return 0;
    IArrayOfObjects* descriptors = descriptor->getUniformDescriptors();
    IArrayOfObjects* values = source->getUniformValues();
    // A missing array counts as an empty one, so null on one side and an empty array on the other
    // still match.
    const unsigned long count = descriptors != nullptr ? descriptors->getSize() : 0;
    // The loops below index both arrays up to count, so unequal lengths must stop here.
    if (count != (values != nullptr ? values->getSize() : 0)) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Uniform buffer descriptor:" QOR_ADDRESS_FORMAT " mismatches uniform buffer:" QOR_ADDRESS_FORMAT
                     ". Unable to update uniform buffer data",
                     qor_logAddress(descriptor), qor_logAddress(source));
        return 0;
    }
    // The members' std140 offsets, from the descriptors' types.
    VulkanStd140Layout layout;
    // Offsets are collected in a first pass because the block can be allocated only when its full
    // size is known. By the std140 rules a float, a vec3 and a float land at 0, 16 and 28: the
    // vec3 is aligned to 16, and the last float fits behind its 12 bytes.
    std::vector<int64_t> offsets(count);
    for (unsigned long index = 0; index < count; ++index) {
        IVariableDescriptorAbstract* uniformDescriptor =
            dynamic_cast<IVariableDescriptorAbstract*>(descriptors->get(static_cast<unsigned int>(index)));
        if (uniformDescriptor == NULL) qor_assertFailed(signature, "uniformDescriptor != NULL");
        // Each offset depends on the members added before it, so add has to run in descriptor
        // order.
        offsets[index] = layout.add(uniformDescriptor->getClassVariableTypeEnum());
    }
    const uint32_t size = layout.getBlockSize();
    // Nothing to upload counts as success; the old contents and the binding point stay as they
    // were.
    if (size == 0) return 1;
    // Made once, on the first update with data. Later updates resize the same VulkanBuffer, also
    // after a delete, which empties it but keeps it.
    if (buffer->m_buffer == nullptr)
        buffer->setBuffer(createBuffer(VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT));
    if (!buffer->m_buffer->resize(size)) {
        warn(signature, "Unable to resize the uniform buffer");
        return 0;
    }
    buffer->m_bindingPoint = descriptor->getBindingPoint();
    // Starts as zeros, so the padding between members and any value left out below reach the
    // shader as 0.
    std::vector<uint8_t> block(size, 0);
    for (unsigned long index = 0; index < count; ++index) {
        IVariableDescriptorAbstract* uniformDescriptor =
            dynamic_cast<IVariableDescriptorAbstract*>(descriptors->get(static_cast<unsigned int>(index)));
        IVariableValueAbstract* uniformValue = dynamic_cast<IVariableValueAbstract*>(values->get(static_cast<unsigned int>(index)));
        if (uniformValue == NULL) qor_assertFailed(signature, "uniformValue != NULL");
        // A negative offset marks a member without a place in the block; it is passed over without
        // a message.
        if (offsets[index] < 0) continue;
        const VariableTypeEnum type = uniformDescriptor->getClassVariableTypeEnum();
        // Sized from the value's own reported size plus 16 bytes of room, so a 12-byte value gets
        // 28. The vector is never empty, even for a reported size of 0.
        std::vector<uint8_t> held(uniformValue->getClassVariableTypeSize() + 16, 0);
        const size_t written = uniformValue->copyValueToData(held.data());
        // The offset was reserved for the descriptor's type, so a value of another type must not
        // be written there: a mat4 of 64 bytes in a float's place would run over its neighbours.
        // The type test comes first, so the write is not tried on a mismatch.
        if (uniformValue->getClassVariableTypeEnum() != type ||
            !writeVulkanStd140Member(type, held.data(), static_cast<uint32_t>(written), block.data() + offsets[index])) {
            // One bad value does not fail the update: its bytes stay 0 and the other members are
            // still uploaded.
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "Uniform value:%lu does not match the type of its descriptor. It is left out", index);
        }
    }
    // Replaces the whole block from offset 0, so no member keeps a value from an earlier update.
    return buffer->writeWithStagingBuffer(0, size, block.data());
}

bool_t VulkanGraphicsDevice::deleteDeviceUniformBuffer(IDeviceUniformBuffer* buffer)
{
    // The VulkanBuffer stays, emptied, and the next update with data sizes it again.
    return deleteBuffer<VulkanUniformBuffer>(*this, buffer, UNIFORM_TEXTS);
}

} // namespace qor
