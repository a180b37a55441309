// The font services of the system module: the process's FreeType library, font faces found among
// the installed TrueType files or in the built-in bundle, and their sizes, metrics and glyphs.
#ifndef QOR_SYSTEM_SYSTEM_FONT_H
#define QOR_SYSTEM_SYSTEM_FONT_H

#include "qor_api_system.h"
#include "qor_array.h"
#include "qor_hashmap.h"
#include "qor_list.h"
#include "qor_string.h"
#include "qor_word.h"

struct FT_Bitmap_;

// Starts the FreeType library of the process; 1 on success.
bool_t initializeFreeType();
// Ends it. Faces still open keep it until they are deleted; the font caches stay for a later start.
void deinitializeFreeType();

namespace qor {

// The folders below which installed TrueType files are looked for, in this order.
extern const char* const INSTALLED_FONT_ROOTS[2];

// Key of a family and style in the installed-file map: "family|bold|italic" with 1 or 0.
String getFontFaceKey(const String& family, bool_t bold, bool_t italic);
// Name of the built-in face serving a request: the family with " BoldItalic", " Bold", " Italic"
// or " Regular", except "Cascadia", which has one face for every style.
String getBuiltInFontFaceName(const FontDescription& description);
// Adds to keyToPath every file with the extension "ttf" listed below the roots (in their order,
// each recursively) that FreeType opens, under the key of its family and style; the first file of
// a key keeps it. Needs the FreeType library.
void scanInstalledFontFiles(const List<String>& roots, HashMap<String, String>& keyToPath);
// A new face over the built-in face of that name, inflating it on the first request; null for a
// name the bundle does not have.
FontFace openBuiltInFontFace(const String& name);
// The inflated file of a built-in face, once a request has opened it; null before.
const Array<unsigned char>* findInflatedFontData(const String& name);
// The glyph image of a rendered bitmap: LUMINANCE_8 coverage with a transparent frame of `border`
// pixels. Gray bitmaps are copied as they are; 1-bit, 2- and 4-bit gray, BGRA and bottom-up
// bitmaps are converted first, their levels spread to 0..255. Null when no "Image" can be made or
// the bitmap cannot be copied; nothing is left behind.
class IImage;
IImage* createGlyphImage(const FT_Bitmap_& rendered, uint32_t border);

} // namespace qor

#endif
