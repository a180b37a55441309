/*
 * Creates device font faces and turns character codes into glyph textures on demand. Creating a
 * face finds or opens a system face, which the device caches by key and shares between font faces.
 * Updating a face opens a conversion, renders the codes it lacks into textures and closes the
 * conversion again; the running state lives in the device, so one conversion can be open at a
 * time. Glyphs belong to their face, whereas system faces belong to the device and are freed by
 * releaseSystemFontFaces.
 */
#include "qor_vulkanFontFace.h"

#include "qor_log.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanImageTexture.h"
#include "qor_vulkanTextLayout.h"

#include <cstring>

namespace qor {

// m_texture is null for a glyph whose bitmap had no image.
VulkanGlyph::~VulkanGlyph()
{
    if (m_texture != nullptr) m_texture->release();
}

VulkanFontFace::VulkanFontFace() : m_systemFontFace(nullptr)
{
    std::memset(m_glyphs, 0, sizeof(m_glyphs));
    initObjectInterface();
    VulkanFontFace::init_This();
}

VulkanFontFace::~VulkanFontFace() { VulkanFontFace::release_This(); }

QOR_DEFINE_VULKAN_OBJECT_IDENTITY(VulkanFontFace, WDeviceFontFace, QOR_VULKAN_FONT_FACE_CLASS_GUID)

void VulkanFontFace::init_This()
{
    m_fontDescription.clear();
    m_systemFontFace = nullptr;
    std::memset(m_glyphs, 0, sizeof(m_glyphs));
}

// The device answers by calling clearDeviceResources on this face. The direct call after it then
// finds null slots and an empty map, so running both frees nothing twice.
void VulkanFontFace::release_This()
{
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceFontFace(dynamic_cast<IDeviceFontFace*>(getTLIObject()));
    // Glyphs are only added by the device that made the face; this frees them should it have refused.
    clearDeviceResources();
}

void VulkanFontFace::clearDeviceResources()
{
    m_fontDescription.clear();
    for (VulkanGlyph*& glyph : m_glyphs) {
        delete glyph;
        glyph = nullptr;
    }
    for (auto it = m_glyphMap.begin(); it != m_glyphMap.end(); ++it) delete it->m_second;
    m_glyphMap.clear();
    // Just the pointer is forgotten: the system face sits in the device's cache and other font
    // faces may be using it.
    m_systemFontFace = nullptr;
}

// Codes below 256 index a plain table, the others go through the hash map: 65 reads m_glyphs[65],
// 8364 is looked up in m_glyphMap. Null means the face has no glyph for the code yet.
VulkanGlyph* VulkanFontFace::getGlyph(unsigned int charCode) const
{
    if (charCode < 256) return m_glyphs[charCode];
    if (m_glyphMap.isEmpty()) return nullptr;
    auto found = m_glyphMap.findConst(charCode);
    return found != m_glyphMap.endConst() ? found->m_second : nullptr;
}

// ---- the device's font operations

namespace {

const char* const CREATE_FONT_FACE_SIGNATURE = "virtual qor::IDeviceFontFace* "
                                               "qor::VulkanGraphicsDevice::createDeviceFontFaceFromFontDescription("
                                               "const qor::FontDescription&)";
const char* const UPDATE_FONT_FACE_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::updateDeviceFontFaceUsedGlyphs(qor::IDeviceFontFace*, const "
    "qor::HashMap<unsigned int, unsigned int>&)";
const char* const DELETE_FONT_FACE_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::deleteDeviceFontFace(qor::IDeviceFontFace*)";
const char* const BEGIN_CONVERSION_SIGNATURE =
    "bool_t qor::VulkanGraphicsDevice::beginGlyphsConvertion(const qor::FontDescription&, void*&)";
const char* const CONVERT_GLYPH_SIGNATURE =
    "qor::GlyphBitmapInfo* qor::VulkanGraphicsDevice::convertGlyphToBitmap(uint32_t)";
const char* const END_CONVERSION_SIGNATURE = "void qor::VulkanGraphicsDevice::endGlyphsConvertion()";
const char* const RELEASE_SIGNATURE = "void qor::VulkanGraphicsDevice::release_This()";

const char* const FONT_FACE_CLASS_ASSERTION = "p_deviceFontFace->findClassGUID(QOR_VULKAN_FONT_FACE_CLASS_GUID)";

void warn(const char* signature, const char* format, unsigned int code = 0)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, format, int(code));
}

} // namespace

// Returns a face without glyphs; updateDeviceFontFaceUsedGlyphs adds them later. The caller
// receives the new object's reference, or null when the device is not initialized or no system
// face can be opened.
IDeviceFontFace* VulkanGraphicsDevice::createDeviceFontFaceFromFontDescription(const FontDescription& description)
{
    if (!checkInitialized(CREATE_FONT_FACE_SIGNATURE)) return nullptr;
    VulkanFontFace* face = new VulkanFontFace();
    face->setDevice(this);
    face->m_fontDescription = description;
    String key;
    getVulkanFontFaceKey(description, key);
    FontFace systemFace = nullptr;
    // Descriptions that produce the same key share one system face. An empty cache is not
    // searched; end() stands for a miss in both cases.
    auto found = m_systemFontFaces.isEmpty() ? m_systemFontFaces.end() : m_systemFontFaces.find(key);
    if (found != m_systemFontFaces.end()) {
        if (found->m_second == NULL) qor_assertFailed(CREATE_FONT_FACE_SIGNATURE, "it->m_second != NULL");
        systemFace = found->m_second;
    } else {
        systemFace = qor_system_createFontFaceFromDescription(description);
        if (systemFace == nullptr) {
            warn(CREATE_FONT_FACE_SIGNATURE, "Unable to create font face");
            // The half-built face is given back before anything enters the cache, so a failure
            // leaves no null entry behind.
            face->release();
            return nullptr;
        }
        m_systemFontFaces.pushBack(key, systemFace, nullptr);
    }
    face->m_systemFontFace = systemFace;
    // The shared face takes this size for the metrics; every conversion sets its own size again.
    FontSizeMetrics metrics;
    qor_system_setFontSize(systemFace, description.m_size);
    qor_system_getFontSizeMetrics(systemFace, metrics);
    face->setSizeMetrics(metrics);
    return face;
}

// On success the caller must finish with endGlyphsConvertion, or every later begin is refused. The
// flag is raised after the size has been accepted, so a failed begin leaves the state as it was
// and needs no end.
bool_t VulkanGraphicsDevice::beginGlyphsConvertion(const FontDescription& description, void*& fontFace)
{
    if (m_glyphsConversionStarted) {
        warn(BEGIN_CONVERSION_SIGNATURE, "This function cannot be called if the glyphs convertion already started");
        return 0;
    }
    if (!qor_system_setCharSize(fontFace, description.m_size)) {
        warn(BEGIN_CONVERSION_SIGNATURE, "Unable to begin glyphs convertion. Cannot set char size");
        return 0;
    }
    m_glyphsConversionStarted = 1;
    m_glyphsConversionFontDescription = description;
    m_glyphsConversionFontFace = fontFace;
    return 1;
}

// Needs an open conversion, whose face and size it uses. The caller has to release the returned
// bitmap.
GlyphBitmapInfo* VulkanGraphicsDevice::convertGlyphToBitmap(uint32_t charCode)
{
    if (!m_glyphsConversionStarted) {
        warn(CONVERT_GLYPH_SIGNATURE, "Unable to convert glyph if the convertion has not been started before");
        return nullptr;
    }
    // One pixel of padding around the bitmap: linear filtering samples a clear border.
    return qor_system_convertGlyphToBitmap(m_glyphsConversionFontFace, charCode, 1);
}

void VulkanGraphicsDevice::endGlyphsConvertion()
{
    if (!m_glyphsConversionStarted) {
        warn(END_CONVERSION_SIGNATURE, "The glyphs convertion didn't started at all, unable to end");
        return;
    }
    // Lowering the flag is enough: the stored description and face are overwritten by the next
    // begin.
    m_glyphsConversionStarted = 0;
}

// Builds a glyph that the caller owns, or returns null if the conversion or the texture upload
// fails. The bitmap is released on each path after it was obtained. One without an image still
// gives a valid glyph: no texture, but with the size, offset and advance that layout needs.
VulkanGlyph* VulkanGraphicsDevice::getGlyphFromCharCode(uint32_t charCode)
{
    GlyphBitmapInfo* bitmap = convertGlyphToBitmap(charCode);
    if (bitmap == nullptr) return nullptr;
    VulkanGlyph* glyph = new VulkanGlyph();
    if (bitmap->m_image != nullptr) {
        glyph->m_texture = new VulkanImageTexture2D();
        glyph->m_texture->setDevice(this);
        // The texture takes the bitmap's size and records its LUMINANCE_8 format.
        if (!glyph->m_texture->update(0, 0, PixelFormatEnum(-1), 0, bitmap->m_image, 0, 0)) {
            // The glyph's destructor releases the texture as well.
            delete glyph;
            bitmap->release();
            return nullptr;
        }
    }
    glyph->m_width = bitmap->m_size[0];
    glyph->m_height = bitmap->m_size[1];
    glyph->m_advance = bitmap->m_advance;
    glyph->m_bitmapOffset = bitmap->m_offset;
    bitmap->release();
    return glyph;
}

// Converts the codes the face does not have yet and skips the rest, so repeated calls with
// overlapping sets are cheap. If one code fails the result is 0, but glyphs added before it stay
// in the face and a later call passes over them.
bool_t VulkanGraphicsDevice::updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                                            const HashMap<unsigned int, unsigned int>& usedGlyphs)
{
    VulkanFontFace* face = checkResource<VulkanFontFace>(
        p_deviceFontFace, UPDATE_FONT_FACE_SIGNATURE,
        "This graphics device has not been initialized yet. Unable to update device font face", "Device font face",
        "update", FONT_FACE_CLASS_ASSERTION);
    if (face == nullptr) return 0;
    if (!beginGlyphsConvertion(face->m_fontDescription, face->m_systemFontFace)) return 0;
    for (auto it = usedGlyphs.beginConst(); it != usedGlyphs.endConst(); ++it) {
        // The code is taken from the entry's value, not from its key.
        const unsigned int code = it->m_second;
        if (code < 256) {
            if (face->m_glyphs[code] != nullptr) continue;
        } else if (!face->m_glyphMap.isEmpty()) {
            auto found = face->m_glyphMap.find(code);
            if (found != face->m_glyphMap.end()) {
                if (found->m_second == NULL) qor_assertFailed(UPDATE_FONT_FACE_SIGNATURE, "it2->m_second != NULL");
                continue;
            }
        }
        VulkanGlyph* glyph = getGlyphFromCharCode(code);
        if (glyph == nullptr) {
            warn(UPDATE_FONT_FACE_SIGNATURE, "Unable to create glyph texture for charCode:%d", code);
            // The conversion has to be closed on this exit too, otherwise the device could not
            // start another one.
            endGlyphsConvertion();
            return 0;
        }
        if (code < 256)
            face->m_glyphs[code] = glyph;
        else
            face->m_glyphMap.pushBack(code, glyph, nullptr);
    }
    endGlyphsConvertion();
    return 1;
}

// Empties the face but does not destroy the object or touch its reference count; whoever holds it
// still has to release it. VulkanFontFace::release_This relies on this when it calls in during
// destruction.
bool_t VulkanGraphicsDevice::deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace)
{
    VulkanFontFace* face = checkResource<VulkanFontFace>(
        p_deviceFontFace, DELETE_FONT_FACE_SIGNATURE,
        "This graphics device has not been initialized yet. Unable to delete device font face", "Device font face",
        "delete", FONT_FACE_CLASS_ASSERTION);
    if (face == nullptr) return 0;
    face->clearDeviceResources();
    return 1;
}

// Font faces keep plain pointers to these system faces, so no glyph may be converted afterwards
// for a face created earlier. Clearing the cache makes the next creation open a system face anew.
void VulkanGraphicsDevice::releaseSystemFontFaces()
{
    for (auto it = m_systemFontFaces.begin(); it != m_systemFontFaces.end(); ++it) {
        if (it->m_second == NULL) qor_assertFailed(RELEASE_SIGNATURE, "it->m_second != NULL");
        qor_system_deleteFontFace(it->m_second);
    }
    m_systemFontFaces.clear();
}

} // namespace qor
