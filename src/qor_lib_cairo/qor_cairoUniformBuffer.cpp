/*
 * Lets the device create, update and delete uniform buffers that hold no cairo data. An update
 * does no copying: it checks that the descriptor and the buffer have the same number of entries
 * and that the device owns the device buffer, then points it at the given system buffer. Creation
 * sets the device first and goes through the same update, so both follow the same rules.
 */
#include "qor_cairoUniformBuffer.h"

#include "qor_cairoDevice.h"
#include "qor_log.h"

namespace qor {

CairoUniformBuffer::CairoUniformBuffer() { initObjectInterface(); }

CairoUniformBuffer::~CairoUniformBuffer() { CairoUniformBuffer::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoUniformBuffer, WDeviceUniformBuffer, QOR_CAIRO_UNIFORM_BUFFER_CLASS_GUID)

void CairoUniformBuffer::clearDeviceResources() {}

// Tells the device that the buffer is going away; without a device there is nothing to do, since
// no cairo object is held.
void CairoUniformBuffer::release_This()
{
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceUniformBuffer(this);
}

namespace {

// A missing list counts as no entries.
unsigned long entryCount(const IArrayOfObjects* entries) { return entries != nullptr ? entries->getSize() : 0; }

} // namespace

// ---- the device's uniform-buffer operations

IDeviceUniformBuffer* CairoGraphicsDevice::createDeviceUniformBufferFromUniformBuffer(
    IUniformBuffer* buffer, const IUniformBufferDescriptor* descriptor)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (buffer == nullptr) {
        QOR_LOG_WARNING("Uniform buffer is NULL. Unable to create uniform buffer data");
        return nullptr;
    }
    CairoUniformBuffer* deviceBuffer = new CairoUniformBuffer();
    // The device must be set before the update below, which rejects a buffer that this device does
    // not own.
    deviceBuffer->setDevice(getTopLevelDevice());
    deviceBuffer->setSystemResource(buffer);
    if (!updateDeviceUniformBufferFromUniformBuffer(deviceBuffer, buffer, descriptor)) {
        // A failed update drops the sole reference made by new; on success the caller receives it.
        deviceBuffer->release();
        return nullptr;
    }
    return deviceBuffer;
}

bool_t CairoGraphicsDevice::updateDeviceUniformBufferFromUniformBuffer(IDeviceUniformBuffer* deviceBuffer,
                                                                       IUniformBuffer* buffer,
                                                                       const IUniformBufferDescriptor* descriptor)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update device uniform buffer");
        return 0;
    }
    if (buffer == nullptr) {
        QOR_LOG_WARNING("Uniform buffer is NULL. Unable to update cairo device uniform buffer");
        return 0;
    }
    if (deviceBuffer == nullptr) {
        QOR_LOG_WARNING("Device uniform buffer is NULL. Unable to update device uniform buffer");
        return 0;
    }
    // A null descriptor has no uniform descriptors.
    const unsigned long described = descriptor != nullptr ? entryCount(descriptor->getUniformDescriptors()) : 0;
    // Only the counts are compared, not names or types. A descriptor with 3 entries and a buffer
    // with 2 values are refused, while a null descriptor matches a buffer without values.
    if (described != entryCount(buffer->getUniformValues())) {
        QOR_LOG_WARNING("Uniform buffer descriptor:" QOR_ADDRESS_FORMAT " mismatches uniform buffer:" QOR_ADDRESS_FORMAT
                        ". Unable to update uniform buffer data",
                        qor_logAddress(descriptor), qor_logAddress(buffer));
        return 0;
    }
    // Checked before the system resource is replaced, so a refused call leaves the device buffer
    // as it was.
    if (!ownsResource(deviceBuffer)) {
        QOR_LOG_WARNING("Device uniform buffer has been created by a different graphics device. Unable to update");
        return 0;
    }
    // Drawing reads the values of the system resource: it must be the buffer given now, not the one
    // the device buffer was made from.
    deviceBuffer->setSystemResource(buffer);
    return 1;
}

// The work here is the checking, as clearDeviceResources is empty for this class. The result tells
// whether the buffer was accepted as this device's own; the object itself is not released.
bool_t CairoGraphicsDevice::deleteDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to delete device uniform buffer");
        return 0;
    }
    CairoUniformBuffer* deviceBuffer = ownCairoResource<CairoUniformBuffer>(
        p_deviceUniformBuffer, __PRETTY_FUNCTION__, "Device uniform buffer is NULL. Unable to delete",
        "Device uniform buffer has been created by a different graphics device. Unable to delete",
        "p_deviceUniformBuffer->findClassGUID(QOR_CAIRO_UNIFORM_BUFFER_CLASS_GUID)");
    if (deviceBuffer == nullptr) return 0;
    deviceBuffer->clearDeviceResources();
    return 1;
}

} // namespace qor
