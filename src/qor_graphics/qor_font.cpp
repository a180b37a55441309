/*
 * Holds a font face's state for its device: a counted reference to that device, the size metrics
 * and a keep-alive flag, which is plain state set and read by callers.
 */
#include "qor_font.h"

namespace qor {

QOR_DEFINE_DEVICE_OBJECT_LEVEL(DeviceFontFace, WObject, QOR_DEVICE_FONT_FACE_CLASS_GUID, WObject::initObjectInterface();)

// A new face counts as used: it survives the sweep of the frame that made it.
void DeviceFontFace::init_This()
{
    m_keepAlive = 1;
    m_sizeMetrics = FontSizeMetrics();
    m_device.adopt(nullptr);
}
void DeviceFontFace::release_This() { m_device.clear(); }

bool_t DeviceFontFace::isKeptAlive() const { return m_keepAlive; }
void DeviceFontFace::setKeepAlive(bool_t value) { m_keepAlive = value; }
const FontSizeMetrics& DeviceFontFace::getSizeMetrics() const { return m_sizeMetrics; }
// Hands out the member itself, so writing through it changes the face at once.
FontSizeMetrics& DeviceFontFace::getMutableSizeMetrics() { return m_sizeMetrics; }
void DeviceFontFace::setSizeMetrics(const FontSizeMetrics& value) { m_sizeMetrics = value; }
IGraphicsDevice* DeviceFontFace::getDevice(bool_t addRef) const { return m_device.get(addRef); }
void DeviceFontFace::setDevice(IGraphicsDevice* device) { m_device.set(device); }

} // namespace qor
