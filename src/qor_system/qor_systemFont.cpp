#include "qor_systemFont.h"

#include "qor_api_core.h"
#include "qor_api_image.h"
#include "qor_applicationData.h"
#include "qor_fontBundle.h"
#include "qor_file.h"
#include "qor_log.h"
#include "qor_pair.h"
#include "qor_systemObjects.h"
#include "qor_threading.h"
#include "qor_wrapper.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_MODULE_H

namespace {

const char* const INITIALIZE_FREE_TYPE_SIGNATURE = "bool_t initializeFreeType()";
const char* const DEINITIALIZE_FREE_TYPE_SIGNATURE = "void deinitializeFreeType()";
const char* const CREATE_FONT_FACE_SIGNATURE = "void* qor::extern_createFontFaceFromDescription(const FontDescription&)";
const char* const DELETE_FONT_FACE_SIGNATURE = "bool_t qor::extern_deleteFontFace(FontFace)";
const char* const SET_FONT_SIZE_SIGNATURE = "bool_t qor::extern_setFontSize(FontFace, float)";
const char* const SET_CHAR_SIZE_SIGNATURE = "bool_t qor::extern_setCharSize(FontFace, float)";
const char* const GET_FONT_SIZE_METRICS_SIGNATURE =
    "bool_t qor::extern_getFontSizeMetrics(FontFace, FontSizeMetrics&)";
const char* const CONVERT_GLYPH_SIGNATURE =
    "qor::GlyphBitmapInfo* qor::extern_convertGlyphToBitmap(FontFace, uint32_t, uint32_t)";

// The buffer a built-in face is inflated into; every bundled face fits it.
constexpr unsigned long INFLATE_BUFFER_SIZE = 200000;
// A glyph image side beyond this is refused rather than allocated.
constexpr unsigned long MAX_GLYPH_IMAGE_SIDE = 65535;

FT_Library ftLibraryObject = nullptr;

// Every face handed out holds a reference to the library that opened it (kept in the face's
// client field) and gives it back when deleted. A library ended while callers still hold faces
// (cairo keeps faces in its caches past the device that made them) therefore stays until its last
// face goes: its faces never dangle, and a later library's faces never reuse their addresses.
// FT_Done_FreeType would free the allocator of FT_Init_FreeType whatever the library's count, so
// the libraries run on an allocator that lives as long as the process.
void* allocateFreeTypeBlock(FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); }
void freeFreeTypeBlock(FT_Memory, void* block) { std::free(block); }
void* reallocateFreeTypeBlock(FT_Memory, long, long size, void* block)
{
    return std::realloc(block, static_cast<size_t>(size));
}
FT_MemoryRec_ freeTypeMemory = {nullptr, &allocateFreeTypeBlock, &freeFreeTypeBlock, &reallocateFreeTypeBlock};

FT_Face handOutFace(FT_Face face)
{
    FT_Reference_Library(ftLibraryObject);
    face->generic.data = ftLibraryObject;
    face->generic.finalizer = nullptr;
    return face;
}

qor::HashMap<qor::String, qor::String>& getFontFilePathMap()
{
    static qor::HashMap<qor::String, qor::String>* fontFilePathMap = new qor::HashMap<qor::String, qor::String>();
    return *fontFilePathMap;
}

qor::Mutex& getFontFilePathMutex()
{
    static qor::Mutex* fontFilePathMutex = new qor::Mutex();
    return *fontFilePathMutex;
}

// Never shrinks: faces read the inflated files in place for their whole life.
qor::HashMap<qor::String, qor::Array<unsigned char>*>& getDecompressedFontMap()
{
    static qor::HashMap<qor::String, qor::Array<unsigned char>*>* decompressedFontMap =
        new qor::HashMap<qor::String, qor::Array<unsigned char>*>();
    return *decompressedFontMap;
}

qor::Mutex& getDecompressedFontMutex()
{
    static qor::Mutex* decompressedFontMutex = new qor::Mutex();
    return *decompressedFontMutex;
}

typedef qor::Pair<unsigned char*, unsigned long> BundledStream;

void loadBuiltInFaceTable(qor::HashMap<qor::String, BundledStream>& table)
{
#define QOR_LOAD_BUNDLED_FACE(name, array) \
    table.pushBack(qor::String(name), BundledStream(qor::array, qor::array##_Length), nullptr);
    QOR_FONT_BUNDLE_FACES(QOR_LOAD_BUNDLED_FACE)
#undef QOR_LOAD_BUNDLED_FACE
}

void warnUnloadedBuiltInFace(const qor::String& name)
{
    qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", CREATE_FONT_FACE_SIGNATURE,
                 "Unable to load font face: %s from internal bundle. Skip", name.m_data);
}

// FreeType's refusal of an argument, used for sizes that no integer of the request can hold.
const int INVALID_ARGUMENT_ERROR = FT_Err_Invalid_Argument;

} // namespace

bool_t initializeFreeType()
{
    // What FT_Init_FreeType does, over the process's own allocator.
    FT_Error error = FT_New_Library(&freeTypeMemory, &ftLibraryObject);
    if (error != 0) {
        ftLibraryObject = nullptr;
        qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", INITIALIZE_FREE_TYPE_SIGNATURE,
                     "Unable to initialize FreeType library object with error:%d.\n", error);
        return 0;
    }
    FT_Add_Default_Modules(ftLibraryObject);
    FT_Set_Default_Properties(ftLibraryObject);
    return 1;
}

void deinitializeFreeType()
{
    if (ftLibraryObject == nullptr) return;
    // The faces still open keep the library until they are deleted.
    FT_Error error = FT_Done_Library(ftLibraryObject);
    if (error != 0)
        qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", DEINITIALIZE_FREE_TYPE_SIGNATURE,
                     "Unable to release FreeType library object with error:%d.\n", error);
    ftLibraryObject = nullptr;
}

namespace qor {

const char* const INSTALLED_FONT_ROOTS[2] = {"/usr/share/fonts", "/usr/local/share/fonts"};

String getFontFaceKey(const String& family, bool_t bold, bool_t italic)
{
    return String::newFormatted("%s|%s|%s", family.m_data, bold ? "1" : "0", italic ? "1" : "0");
}

String getBuiltInFontFaceName(const FontDescription& description)
{
    String name = description.m_family;
    if (name == "Cascadia") return name;
    if (description.m_bold && description.m_italic)
        name += " BoldItalic";
    else if (description.m_bold)
        name += " Bold";
    else if (description.m_italic)
        name += " Italic";
    else
        name += " Regular";
    return name;
}

void scanInstalledFontFiles(const List<String>& roots, HashMap<String, String>& keyToPath)
{
    List<String> files;
    // A root or sub-folder that cannot be listed ends that root's listing with the listing's
    // own WARNING; what was listed before it is still scanned.
    for (List<String>::const_iterator root = roots.beginConst(); root != roots.endConst(); ++root)
        qor_getFilesListInDirectory(*root, files, 1);
    for (List<String>::iterator file = files.begin(); file != files.end(); ++file) {
        const char* path = file->m_data;
        const char* dot = std::strrchr(path, '.');
        if (dot == nullptr || std::strcmp(dot + 1, "ttf") != 0) continue;
        FT_Face face = nullptr;
        if (FT_New_Face(ftLibraryObject, path, 0, &face) != 0) {
            qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", CREATE_FONT_FACE_SIGNATURE,
                         "Unable to load font face: %s. Skip", path);
            continue;
        }
        String family(face->family_name != nullptr ? face->family_name : "");
        keyToPath.pushBack(getFontFaceKey(family, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                                          (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0),
                           *file, nullptr);
        FT_Done_Face(face);
    }
    files.clear();
}

FontFace openBuiltInFontFace(const String& name)
{
    Mutex& inflatedMutex = getDecompressedFontMutex();
    HashMap<String, Array<unsigned char>*>& inflated = getDecompressedFontMap();
    inflatedMutex.lock();
    HashMap<String, Array<unsigned char>*>::iterator cached = inflated.find(name);
    if (cached != inflated.end()) {
        Array<unsigned char>* data = cached->m_second;
        if (data == nullptr) qor_assertFailed(CREATE_FONT_FACE_SIGNATURE, "itd->m_second != NULL");
        inflatedMutex.unlock();
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(ftLibraryObject, data->m_data, static_cast<FT_Long>(data->m_size), 0, &face) != 0) {
            warnUnloadedBuiltInFace(name);
            return nullptr;
        }
        return handOutFace(face);
    }
    inflatedMutex.unlock();

    HashMap<String, BundledStream> table;
    loadBuiltInFaceTable(table);
    HashMap<String, BundledStream>::iterator entry = table.find(name);
    if (entry == table.end()) return nullptr;

    Array<unsigned char>* data = new Array<unsigned char>();
    data->resize(INFLATE_BUFFER_SIZE, 0, 0);
    size_t length = qor_decompressData("zip", entry->m_second.m_first, entry->m_second.m_second, data->m_data,
                                       data->m_size);
    data->resize(length, 0, 0);
    FT_Face face = nullptr;
    if (length == 0 ||
        FT_New_Memory_Face(ftLibraryObject, data->m_data, static_cast<FT_Long>(length), 0, &face) != 0) {
        warnUnloadedBuiltInFace(name);
        delete data;
        return nullptr;
    }
    inflatedMutex.lock();
    // An overlapping request inflated the same face first: this array stays with this face.
    inflated.pushBack(name, data, nullptr);
    inflatedMutex.unlock();
    return handOutFace(face);
}

const Array<unsigned char>* findInflatedFontData(const String& name)
{
    Mutex& inflatedMutex = getDecompressedFontMutex();
    HashMap<String, Array<unsigned char>*>& inflated = getDecompressedFontMap();
    inflatedMutex.lock();
    HashMap<String, Array<unsigned char>*>::iterator cached = inflated.find(name);
    const Array<unsigned char>* data = cached != inflated.end() ? cached->m_second : nullptr;
    inflatedMutex.unlock();
    return data;
}

// ---- face requests

void* extern_createFontFaceFromDescription(const FontDescription& description)
{
    if (ftLibraryObject == nullptr) qor_assertFailed(CREATE_FONT_FACE_SIGNATURE, "ftLibraryObject != NULL");
    Mutex& pathMutex = getFontFilePathMutex();
    HashMap<String, String>& paths = getFontFilePathMap();
    pathMutex.lock();
    // Scanned again on every request while no file has been registered.
    if (paths.isEmpty()) {
        List<String> roots;
        for (const char* root : INSTALLED_FONT_ROOTS) roots.pushBack(String(root));
        scanInstalledFontFiles(roots, paths);
    }
    HashMap<String, String>::iterator found =
        paths.find(getFontFaceKey(description.m_family, description.m_bold, description.m_italic));
    if (found != paths.end()) {
        String path = found->m_second;
        pathMutex.unlock();
        FT_Face face = nullptr;
        if (FT_New_Face(ftLibraryObject, path.m_data, 0, &face) != 0) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CREATE_FONT_FACE_SIGNATURE,
                         "Unable to load font face: %s. Skip", path.m_data);
            return nullptr;
        }
        return handOutFace(face);
    }
    pathMutex.unlock();
    return openBuiltInFontFace(getBuiltInFontFaceName(description));
}

bool_t extern_deleteFontFace(FontFace face)
{
    FT_Face ftFace = static_cast<FT_Face>(face);
    FT_Library library = ftFace != nullptr ? static_cast<FT_Library>(ftFace->generic.data) : nullptr;
    if (FT_Done_Face(ftFace) != 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", DELETE_FONT_FACE_SIGNATURE,
                     "Unable to delete font face: " QOR_ADDRESS_FORMAT, qor_logAddress(face));
        return 0;
    }
    if (library != nullptr) FT_Done_Library(library);
    return 1;
}

// ---- sizes and metrics

bool_t extern_setFontSize(FontFace face, float size)
{
    if (face == nullptr) return 0;
    // The size is truncated to an unsigned int; one that no unsigned int holds is refused as
    // FreeType refuses an invalid argument.
    FT_Error error = INVALID_ARGUMENT_ERROR;
    if (size > -1.0f && static_cast<double>(size) < 4294967296.0)
        error = FT_Set_Pixel_Sizes(static_cast<FT_Face>(face), 0, static_cast<FT_UInt>(size));
    if (error != 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SET_FONT_SIZE_SIGNATURE,
                     "Unable to set font size to %f with error:%d", static_cast<double>(size), error);
        return 0;
    }
    return 1;
}

bool_t extern_setCharSize(FontFace face, float size)
{
    if (face == nullptr) return 0;
    // The 26.6 value is truncated to a long; one that no long holds, or a negative one (which
    // FreeType would quietly raise to one point), is refused as FreeType refuses an invalid size.
    double scaled = static_cast<double>(size) * 64.0;
    FT_F26Dot6 value = 0;
    FT_Error error = INVALID_ARGUMENT_ERROR;
    if (scaled > -9223372036854775808.0 - 1.0 && scaled < 9223372036854775808.0) {
        value = static_cast<FT_F26Dot6>(scaled);
        if (value >= 0) error = FT_Set_Char_Size(static_cast<FT_Face>(face), value, value, 96, 96);
    }
    if (error != 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SET_CHAR_SIZE_SIGNATURE,
                     "Unable to set char size to %d with error:%d", static_cast<int>(value), error);
        return 0;
    }
    return 1;
}

bool_t extern_getFontSizeMetrics(FontFace face, FontSizeMetrics& metrics)
{
    if (face == nullptr) return 0;
    const FT_Size activeSize = static_cast<FT_Face>(face)->size;
    if (activeSize == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", GET_FONT_SIZE_METRICS_SIGNATURE,
                     "Unable to get font size metrics: the face has no size");
        return 0;
    }
    std::memset(&metrics, 0, sizeof(metrics));
    const FT_Size_Metrics& sizeMetrics = activeSize->metrics;
    const float fromFixed = 0.015625f;
    metrics.m_ascender = static_cast<float>(sizeMetrics.ascender) * fromFixed;
    metrics.m_descender = static_cast<float>(sizeMetrics.descender) * fromFixed;
    metrics.m_height = static_cast<float>(sizeMetrics.height) * fromFixed;
    metrics.m_maxAdvance = static_cast<float>(sizeMetrics.max_advance) * fromFixed;
    return 1;
}

} // namespace qor

// ---- glyphs

namespace {

// The rendered bitmap as 8-bit coverage rows from the top (positive pitch). FreeType's gray
// bitmaps are used in place; other modes (1-bit, 2- and 4-bit gray, BGRA colour strikes) and
// bottom-up rows are converted into `converted`, whose levels are spread to 0..255. False when
// the bitmap cannot be brought into that form.
bool_t prepareCoverageBitmap(const FT_Bitmap& rendered, FT_Bitmap& converted, const FT_Bitmap*& coverage)
{
    if (rendered.pixel_mode == FT_PIXEL_MODE_GRAY && rendered.pitch > 0 &&
        static_cast<unsigned int>(rendered.pitch) >= rendered.width) {
        coverage = &rendered;
        return 1;
    }
    if (FT_Bitmap_Convert(ftLibraryObject, &rendered, &converted, 1) != 0) return 0;
    if (converted.pixel_mode != FT_PIXEL_MODE_GRAY || converted.pitch <= 0 || converted.buffer == nullptr) return 0;
    if (converted.num_grays > 1 && converted.num_grays < 256) {
        unsigned int top = static_cast<unsigned int>(converted.num_grays - 1);
        for (unsigned int row = 0; row < converted.rows; ++row) {
            unsigned char* pixel = converted.buffer + static_cast<size_t>(row) * static_cast<size_t>(converted.pitch);
            for (unsigned int column = 0; column < converted.width; ++column)
                pixel[column] = static_cast<unsigned char>(pixel[column] >= top ? 255 : pixel[column] * 255 / top);
        }
        converted.num_grays = 256;
    }
    coverage = &converted;
    return 1;
}

// Copies the coverage rows into a new LUMINANCE_8 image with a transparent frame of `border`
// pixels; null (nothing left behind) when an image cannot be made or the copy fails.
qor::IImage* makeGlyphImage(const FT_Bitmap& coverage, uint32_t border)
{
    unsigned long width = coverage.width + 2ul * border;
    unsigned long height = coverage.rows + 2ul * border;
    if (width > MAX_GLYPH_IMAGE_SIDE || height > MAX_GLYPH_IMAGE_SIDE) return nullptr;
    qor::IImage* source = qor_createObjectFromAssociatedName<qor::IImage>();
    if (source == nullptr) return nullptr;
    qor::IImage* glyphImage = qor_createObjectFromAssociatedName<qor::IImage>();
    if (glyphImage == nullptr) {
        source->release();
        return nullptr;
    }
    source->bindFixedSizeData(coverage.buffer, coverage.width, coverage.rows, static_cast<unsigned int>(coverage.pitch),
                              qor::PIXEL_FORMAT_LUMINANCE_8, static_cast<qor::ColorSpaceEnum>(0),
                              qor::PIXEL_FORMAT_NONE, 0);
    glyphImage->init(static_cast<unsigned int>(width), static_cast<unsigned int>(height), 0,
                     qor::PIXEL_FORMAT_LUMINANCE_8, static_cast<qor::ColorSpaceEnum>(0), qor::PIXEL_FORMAT_NONE, 0);
    if (border > 0) glyphImage->clearColor(qor::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f));
    // The bitmap's top-left pixel lands at (border, border).
    unsigned long offset = static_cast<unsigned long>(glyphImage->getBitsPerPixel()) * border / 8 +
                           static_cast<unsigned long>(glyphImage->getPitch()) * border;
    bool_t copied = source->convert(0, glyphImage, offset, 0);
    source->release();
    if (!copied) {
        glyphImage->release();
        return nullptr;
    }
    return glyphImage;
}

} // namespace

namespace qor {

IImage* createGlyphImage(const FT_Bitmap_& rendered, uint32_t border)
{
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    const FT_Bitmap* coverage = nullptr;
    IImage* image = prepareCoverageBitmap(rendered, converted, coverage) ? makeGlyphImage(*coverage, border) : nullptr;
    FT_Bitmap_Done(ftLibraryObject, &converted);
    return image;
}

GlyphBitmapInfo* extern_convertGlyphToBitmap(FontFace face, uint32_t charCode, uint32_t border)
{
    if (face == nullptr) return nullptr;
    FT_Face ftFace = static_cast<FT_Face>(face);
    // A character the face lacks gives glyph 0, the face's missing-glyph shape.
    FT_UInt index = FT_Get_Char_Index(ftFace, charCode);
    FT_Error error = FT_Load_Glyph(ftFace, index, FT_LOAD_NO_AUTOHINT);
    if (error != 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CONVERT_GLYPH_SIGNATURE,
                     "Unable to load glyph for charCode:%d with error:%d", charCode, error);
        return nullptr;
    }
    FT_Glyph glyph = nullptr;
    error = FT_Get_Glyph(ftFace->glyph, &glyph);
    if (error != 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CONVERT_GLYPH_SIGNATURE,
                     "Unable to get glyph for charCode:%d with error:%d", charCode, error);
        return nullptr;
    }
    error = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    if (error != 0) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CONVERT_GLYPH_SIGNATURE,
                     "Unable to convert glyph to bitmap for charCode:%d with error:%d", charCode, error);
        FT_Done_Glyph(glyph);
        return nullptr;
    }
    FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& rendered = bitmapGlyph->bitmap;

    GlyphBitmapInfo* info = new GlyphBitmapInfo();
    if (rendered.width != 0 && rendered.rows != 0 && rendered.buffer != nullptr) {
        info->m_image = createGlyphImage(rendered, border);
        if (info->m_image == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CONVERT_GLYPH_SIGNATURE,
                         "Unable to copy glyph bitmap content into glyph image");
            info->release();
            FT_Done_Glyph(glyph);
            return nullptr;
        }
    }
    // Sizes from the outline's metrics box in fractional pixels, the bearing from the bitmap.
    const FT_GlyphSlot slot = ftFace->glyph;
    const float fromFixed = 0.015625f;
    const float twoBorders = 2.0f * static_cast<float>(border);
    info->m_size[0] = static_cast<float>(slot->metrics.width) * fromFixed + twoBorders;
    info->m_size[1] = static_cast<float>(slot->metrics.height) * fromFixed + twoBorders;
    info->m_offset = Vector2<float>(static_cast<float>(static_cast<int64_t>(bitmapGlyph->left) - border),
                                    static_cast<float>(static_cast<int64_t>(bitmapGlyph->top) + border));
    info->m_advance = Vector2<float>(static_cast<float>(slot->advance.x) * fromFixed,
                                     static_cast<float>(slot->advance.y) * fromFixed);
    FT_Done_Glyph(glyph);
    return info;
}

} // namespace qor
