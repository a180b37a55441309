/*
 * Implements the drawable levels, which keep the device and, for an offscreen target, the image
 * size. The base level holds the device as a counted reference, replaced by setDevice and dropped
 * in release_This. The lifetime macros create each level's companion before its init_This and
 * release it after its release_This.
 */
#include "qor_drawable.h"

namespace qor {

QOR_DEFINE_DEVICE_OBJECT_LEVEL(DeviceDrawable, WObject, QOR_DEVICE_DRAWABLE_CLASS_GUID, WObject::initObjectInterface();)

void DeviceDrawable::init_This() { m_device.adopt(nullptr); }
void DeviceDrawable::release_This() { m_device.clear(); }
IGraphicsDevice* DeviceDrawable::getDevice(bool_t addRef) const { return m_device.get(addRef); }
void DeviceDrawable::setDevice(IGraphicsDevice* device) { m_device.set(device); }

QOR_DEFINE_DEVICE_OBJECT_LEVEL(DeviceWindowDrawable, DeviceDrawable, QOR_DEVICE_WINDOW_DRAWABLE_CLASS_GUID, )

void DeviceWindowDrawable::init_This() {}
void DeviceWindowDrawable::release_This() {}

QOR_DEFINE_DEVICE_OBJECT_LEVEL(DeviceOffscreenDrawable, DeviceDrawable, QOR_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID, )

void DeviceOffscreenDrawable::init_This()
{
    // The constructor sets only the companion pointer, so without this both sizes would start
    // indeterminate.
    m_width = 0;
    m_height = 0;
}
void DeviceOffscreenDrawable::release_This() {}
uint32_t DeviceOffscreenDrawable::getWidth() const { return m_width; }
void DeviceOffscreenDrawable::setWidth(uint32_t value) { m_width = value; }
uint32_t DeviceOffscreenDrawable::getHeight() const { return m_height; }
void DeviceOffscreenDrawable::setHeight(uint32_t value) { m_height = value; }

} // namespace qor
