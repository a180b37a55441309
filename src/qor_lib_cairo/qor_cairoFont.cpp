/*
 * Makes fonts for the cairo device and turns character codes into cached glyph bitmaps. Creating a
 * face looks up a FreeType and cairo face pair by family and style in m_fontFaces, makes and
 * stores the pair on a miss, and returns a new CairoFontFace that borrows it. Updating the used
 * glyphs opens a conversion, converts the codes the face lacks and closes the conversion again.
 * Since sizes share one FreeType face, the size is set on it before it is measured, converted from
 * or drawn with. Deleting a face frees its glyphs but leaves the pair with the device.
 */
#include "qor_cairoFont.h"

#include "qor_api_system.h"
#include "qor_cairoDevice.h"
#include "qor_cairoTexture.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"

#include <cstring>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

CairoGlyph::~CairoGlyph()
{
    if (m_texture != nullptr) m_texture->release();
}

CairoFontFace::CairoFontFace() : m_freeTypeFontFace(nullptr), m_cairoFontFace(nullptr)
{
    std::memset(m_glyphs, 0, sizeof(m_glyphs));
    initObjectInterface();
    CairoFontFace::init_This();
}

CairoFontFace::~CairoFontFace() { CairoFontFace::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoFontFace, WDeviceFontFace, QOR_CAIRO_FONT_FACE_CLASS_GUID)

void CairoFontFace::init_This()
{
    // Only overwrites the pointers: glyphs already held would be lost, so a face in use is emptied
    // with clearDeviceResources instead.
    m_fontDescription.clear();
    m_freeTypeFontFace = nullptr;
    m_cairoFontFace = nullptr;
    std::memset(m_glyphs, 0, sizeof(m_glyphs));
}

void CairoFontFace::release_This()
{
    // The device refuses the delete while it is uninitialised, and there may be no device at all,
    // so the glyphs are cleared directly afterwards as well. When the device has already done it,
    // the second pass meets null entries and an empty map.
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceFontFace(this);
    clearDeviceResources();
}

void CairoFontFace::clearDeviceResources()
{
    m_fontDescription.clear();
    // Deleting a null entry does nothing, so codes without a glyph need no test.
    for (CairoGlyph*& glyph : m_glyphs) {
        delete glyph;
        glyph = nullptr;
    }
    for (auto it = m_glyphsMap.begin(); it != m_glyphsMap.end(); ++it) delete it->m_second;
    m_glyphsMap.clear();
    // These two are borrowed: they are dropped, not destroyed, because other sizes of the same
    // family and style may still use them.
    m_freeTypeFontFace = nullptr;
    m_cairoFontFace = nullptr;
}

CairoGlyph* CairoFontFace::getGlyph(unsigned int charCode) const
{
    // Code 65 is read straight from m_glyphs[65], where null means not made yet; code 8364 is
    // looked up in the map, where not made means absent.
    if (charCode < 256) return m_glyphs[charCode];
    if (m_glyphsMap.isEmpty()) return nullptr;
    auto found = m_glyphsMap.findConst(charCode);
    return found != m_glyphsMap.endConst() ? found->m_second : nullptr;
}

// A 12 point face is selected at 12 * 96 / 72 = 16. When 0 is returned, cr still has the font it
// had before.
bool_t selectCairoFontFace(cairo_t* cr, IDeviceFontFace* face)
{
    CairoFontFace* cairoFace = interfaceCast<CairoFontFace*>(face);
    if (cairoFace == nullptr || cairoFace->m_cairoFontFace == nullptr) return 0;
    // The FreeType face is shared with the glyph conversions and the size metrics, which set sizes
    // of their own on it, while cairo sets its size only when it believes another one is in force:
    // the face gets the size cairo asks for (points at 96 dpi, the same 26.6 value) before cairo
    // reads it, or text would be measured and outlined at whatever size was set last.
    qor_system_setCharSize(cairoFace->m_freeTypeFontFace, cairoFace->m_fontDescription.m_size);
    qor_lib_cairo_set_font_face(cr, cairoFace->m_cairoFontFace);
    // Points at 96 dpi.
    qor_lib_cairo_set_font_size(cr, double(cairoFace->m_fontDescription.m_size) * 96.0 / 72.0);
    return 1;
}

// A bold family named Sans gives "Sans-B:1-I:0-U:0-S:0-R:0" at 12 points and at 24 alike.
// Underline, strike-out and raster are part of the key too, so descriptions differing only in one
// of them get separate faces.
void getCairoFontFaceKey(const FontDescription& description, String& key)
{
    const auto flag = [](bool_t value) { return value ? "1" : "0"; };
    String::newFormatted(key, "%s-B:%s-I:%s-U:%s-S:%s-R:%s", description.m_family.m_data, flag(description.m_bold),
                         flag(description.m_italic), flag(description.m_underline), flag(description.m_strikeOut),
                         flag(description.m_raster));
}

namespace {

const char* const FONT_FACE_CLASS_ASSERTION = "p_deviceFontFace->findClassGUID(QOR_CAIRO_FONT_FACE_CLASS_GUID)";

// The key under which the cairo font face carries its FreeType face.
const cairo_user_data_key_t FREE_TYPE_FACE_KEY = {};

// Cairo keeps font faces in its caches past their last user: the FreeType face goes with the cairo
// face's last reference. Once the system module is gone there is nothing left to delete it with.
void deleteFreeTypeFace(void* face)
{
    ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr || appData->m_system == nullptr) return;
    appData->m_system->m_lock.readLock();
    // An empty table entry is treated like a missing system module: the face is then left alone.
    const bool started = appData->m_system->m_entries[SYSTEM_FUNCTION_DELETE_FONT_FACE] != nullptr;
    appData->m_system->m_lock.unlock();
    if (started) qor_system_deleteFontFace(face);
}

} // namespace

// ---- the device's font operations

IDeviceFontFace* CairoGraphicsDevice::createDeviceFontFaceFromFontDescription(const FontDescription& description)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    // Made before the lookup because a hit and a miss both return a new object; only the pair
    // inside it is shared. The failure paths below must therefore release it.
    CairoFontFace* face = new CairoFontFace();
    face->setDevice(getTopLevelDevice());
    face->m_fontDescription = description;
    String key;
    getCairoFontFaceKey(description, key);
    FontSizeMetrics metrics;
    if (!m_fontFaces.isEmpty()) {
        auto found = m_fontFaces.find(key);
        if (found != m_fontFaces.end()) {
            if (found->m_second.m_cairoFontFace == NULL)
                qor_assertFailed(__PRETTY_FUNCTION__, "it->m_second.m_cairoFontFace != NULL");
            if (found->m_second.m_freeTypeFontFace == NULL)
                qor_assertFailed(__PRETTY_FUNCTION__, "it->m_second.m_freeTypeFontFace != NULL");
            face->m_freeTypeFontFace = found->m_second.m_freeTypeFontFace;
            face->m_cairoFontFace = found->m_second.m_cairoFontFace;
            // The shared face still has the size of its last user. If that was 24 points and this
            // description asks for 12, reading the metrics without setting the size first would
            // give those for 24.
            qor_system_setFontSize(face->m_freeTypeFontFace, description.m_size);
            qor_system_getFontSizeMetrics(face->m_freeTypeFontFace, metrics);
            face->setSizeMetrics(metrics);
            return face;
        }
    }
    void* freeTypeFace = qor_system_createFontFaceFromDescription(description);
    if (freeTypeFace == nullptr) {
        QOR_LOG_WARNING("Unable to create font face");
        face->release();
        return nullptr;
    }
    cairo_font_face_t* cairoFace = qor_lib_cairo_ft_font_face_create_for_ft_face(
        static_cast<FT_Face>(freeTypeFace), QOR_CAIRO_FT_LOAD_NO_AUTOHINT);
    // On success the FreeType face belongs to the cairo face, whose destruction calls
    // deleteFreeTypeFace. From then on it must not be deleted directly.
    if (qor_lib_cairo_font_face_set_user_data(cairoFace, &FREE_TYPE_FACE_KEY, freeTypeFace, &deleteFreeTypeFace) !=
        CAIRO_STATUS_SUCCESS) {
        // Cairo did not take the FreeType face: it is deleted here.
        qor_lib_cairo_font_face_destroy(cairoFace);
        // The cairo face is built over the FreeType face, so it is destroyed first.
        qor_system_deleteFontFace(freeTypeFace);
        face->release();
        return nullptr;
    }
    face->m_freeTypeFontFace = freeTypeFace;
    face->m_cairoFontFace = cairoFace;
    qor_system_setFontSize(freeTypeFace, description.m_size);
    qor_system_getFontSizeMetrics(freeTypeFace, metrics);
    face->setSizeMetrics(metrics);
    // Stored last, so a failed creation leaves no entry and the next request for the key tries
    // again. The table keeps the reference that came with creating the cairo face; the returned
    // object takes none of its own.
    m_fontFaces.pushBack(key, CairoFontFaceInfo{freeTypeFace, cairoFace}, nullptr);
    return face;
}

bool_t CairoGraphicsDevice::beginGlyphsConvertion(const FontDescription& description, void*& fontFace)
{
    // One conversion at a time: the device has a single set of conversion fields, and a second
    // begin would replace the face under the first.
    if (m_glyphsConversionStarted) {
        QOR_LOG_WARNING("This function cannot be called if the glyphs convertion already started");
        return 0;
    }
    if (!qor_system_setCharSize(fontFace, description.m_size)) {
        QOR_LOG_WARNING("Unable to begin glyphs convertion. Cannot set char size");
        return 0;
    }
    // The state is set only after the size was accepted, so a begin that returned 0 needs no
    // matching end.
    m_glyphsConversionStarted = 1;
    m_glyphsConversionFontDescription = description;
    m_glyphsConversionFontFace = fontFace;
    return 1;
}

GlyphBitmapInfo* CairoGraphicsDevice::convertGlyphToBitmap(unsigned int charCode)
{
    if (!m_glyphsConversionStarted) {
        QOR_LOG_WARNING("Unable to convert glyph if the convertion has not been started before");
        return nullptr;
    }
    // Works at the size beginGlyphsConvertion set; nothing in between may set another size on the
    // shared face.
    return qor_system_convertGlyphToBitmap(m_glyphsConversionFontFace, charCode, 0);
}

void CairoGraphicsDevice::endGlyphsConvertion()
{
    if (!m_glyphsConversionStarted) {
        QOR_LOG_WARNING("The glyphs convertion didn't started at all, unable to end");
        return;
    }
    // Lowering the flag is enough: the remembered face and description stay behind, but
    // convertGlyphToBitmap does not use them until the next begin.
    m_glyphsConversionStarted = 0;
}

CairoGlyph* CairoGraphicsDevice::getGlyphFromCharCode(unsigned int charCode)
{
    GlyphBitmapInfo* bitmap = convertGlyphToBitmap(charCode);
    if (bitmap == nullptr) return nullptr;
    CairoGlyph* glyph = new CairoGlyph();
    // A bitmap without an image still yields a glyph, with a null texture, so a space keeps its
    // advance.
    if (bitmap->m_image != nullptr) {
        glyph->m_texture = new CairoImageTexture2D();
        glyph->m_texture->setDevice(getTopLevelDevice());
        if (!glyph->m_texture->update(0, 0, PixelFormatEnum(-1), bitmap->m_image)) {
            // Deleting the glyph also releases the texture just made, through its destructor. The
            // bitmap is released separately here, as on the normal path.
            delete glyph;
            bitmap->release();
            return nullptr;
        }
    }
    glyph->m_size = Vector2<float>(bitmap->m_size[0], bitmap->m_size[1]);
    glyph->m_advance = bitmap->m_advance;
    glyph->m_bearing = bitmap->m_offset;
    bitmap->release();
    return glyph;
}

bool_t CairoGraphicsDevice::updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                                           const HashMap<unsigned int, unsigned int>& usedGlyphs)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update device font face");
        return 0;
    }
    CairoFontFace* face = ownCairoResource<CairoFontFace>(
        p_deviceFontFace, __PRETTY_FUNCTION__, "Device font face is NULL. Unable to update",
        "Device font face has been created by a different graphics device. Unable to update", FONT_FACE_CLASS_ASSERTION);
    if (face == nullptr) return 0;
    if (!beginGlyphsConvertion(face->m_fontDescription, face->m_freeTypeFontFace)) return 0;
    for (auto it = usedGlyphs.beginConst(); it != usedGlyphs.endConst(); ++it) {
        // The character code is the map's value, not its key.
        const unsigned int code = it->m_second;
        CairoGlyph** slot = nullptr;
        if (code < 256) {
            // Glyphs made by an earlier call are kept, so repeating a call with the same codes
            // converts nothing.
            if (face->m_glyphs[code] != nullptr) continue;
            slot = &face->m_glyphs[code];
        } else {
            auto found = face->m_glyphsMap.find(code);
            if (found != face->m_glyphsMap.end()) {
                if (found->m_second == NULL) qor_assertFailed(__PRETTY_FUNCTION__, "it2->m_second != NULL");
                continue;
            }
        }
        // A null slot at this point means a code from 256 up that the map does not hold yet.
        CairoGlyph* glyph = getGlyphFromCharCode(code);
        if (glyph == nullptr) {
            QOR_LOG_WARNING("Unable to create glyph texture for charCode:%d", int(code));
            // The conversion is closed on failure too, or each later begin on this device would be
            // refused. Glyphs made before the failing code stay in the face, and a retry skips
            // them.
            endGlyphsConvertion();
            return 0;
        }
        if (slot != nullptr)
            *slot = glyph;
        else
            face->m_glyphsMap.pushBack(code, glyph, nullptr);
    }
    endGlyphsConvertion();
    return 1;
}

bool_t CairoGraphicsDevice::deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to delete device font face");
        return 0;
    }
    CairoFontFace* face = ownCairoResource<CairoFontFace>(
        p_deviceFontFace, __PRETTY_FUNCTION__, "Device font face is NULL. Unable to delete",
        "Device font face has been created by a different graphics device. Unable to delete device font face",
        FONT_FACE_CLASS_ASSERTION);
    if (face == nullptr) return 0;
    // The object itself survives, but its description and borrowed pointers are cleared along with
    // the glyphs, so selectCairoFontFace returns 0 for it afterwards.
    face->clearDeviceResources();
    return 1;
}

} // namespace qor
