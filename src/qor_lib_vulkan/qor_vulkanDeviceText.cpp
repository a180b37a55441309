// The Vulkan device's side of text: measuring pieces of text and finding the character under a
// point over the glyphs of its font faces. Text is drawn from glyph bitmaps only on this device.
#include "qor_log.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanFontFace.h"
#include "qor_vulkanTextLayout.h"

namespace qor {

namespace {

const char* const EXTENTS_BITMAP_SIGNATURE =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsBitmapRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&)";
const char* const EXTENTS_PATH_SIGNATURE =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsPathRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&)";
const char* const POINT_IN_TEXT_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::pointInTextToRender(qor::IDeviceFontFace*, const qor::Vector2<float>&, "
    "const char*, size_t, const char*, const qor::Vector2<float>&, float, uint32_t&)";

void warn(const char* signature, const char* message)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", message);
}

} // namespace

VulkanFontFace* VulkanGraphicsDevice::measuringFontFace(IDeviceFontFace* p_fontFace, const char* signature,
                                                        const char* verb) const
{
    if (p_fontFace == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "The argument fontFace is NULL. Unable to %s",
                     verb);
        return nullptr;
    }
    if (static_cast<const IObject*>(p_fontFace->getDevice(0)) != getTLIObject()) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "Device font face has been created by a different graphics device. Unable to %s", verb);
        return nullptr;
    }
    if (!p_fontFace->findClassGUID(QOR_VULKAN_FONT_FACE_CLASS_GUID))
        qor_assertFailed(signature, "p_fontFace->findClassGUID(QOR_VULKAN_FONT_FACE_CLASS_GUID)");
    return dynamic_cast<VulkanFontFace*>(p_fontFace);
}

const char* VulkanGraphicsDevice::calculateTextExtentsBitmapRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS
{
    const VulkanFontFace* face = measuringFontFace(fontFace, EXTENTS_BITMAP_SIGNATURE, "calculate text extents");
    if (face == nullptr) return text;
    return measureTextExtents(*face, text, length, passwordCharacter, maxWidth, extents);
}

const char* VulkanGraphicsDevice::calculateTextExtentsPathRendering QOR_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMETERS
{
    (void)length;
    (void)passwordCharacter;
    (void)maxWidth;
    (void)extents;
    warn(EXTENTS_PATH_SIGNATURE, fontFace == nullptr ? "The argument fontFace is NULL. Unable to calculate text extents"
                                                     : "Path rendering is not supported");
    return text;
}

bool_t VulkanGraphicsDevice::pointInTextToRender(IDeviceFontFace* fontFace, const Vector2<float>& origin,
                                                 const char* text, size_t length, const char* passwordCharacter,
                                                 const Vector2<float>& point, float lineHeight, uint32_t& byteIndex)
{
    const VulkanFontFace* face = measuringFontFace(fontFace, POINT_IN_TEXT_SIGNATURE, "get point in text to render");
    if (face == nullptr) return 0;
    return hitTestText(*face, origin, text, length, passwordCharacter, point, lineHeight, byteIndex);
}

} // namespace qor
