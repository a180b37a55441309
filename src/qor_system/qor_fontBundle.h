// The built-in font bundle: nine TrueType faces stored as zlib (RFC 1950) streams, generated at
// build time from the fonts-liberation package (qor_fontBundleTool). "Cascadia" is the bundle's
// monospace face (Liberation Mono Regular). Each stream inflates to at most 200000 bytes.
#ifndef QOR_SYSTEM_FONT_BUNDLE_H
#define QOR_SYSTEM_FONT_BUNDLE_H

// The bundled faces: X(built-in face name, stream array).
#define QOR_FONT_BUNDLE_FACES(X) \
    X("Cascadia", Cascadia_Base) \
    X("Liberation Sans Bold", LiberationSans_Bold) \
    X("Liberation Sans BoldItalic", LiberationSans_BoldItalic) \
    X("Liberation Sans Italic", LiberationSans_Italic) \
    X("Liberation Sans Regular", LiberationSans_Regular) \
    X("Liberation Serif Bold", LiberationSerif_Bold) \
    X("Liberation Serif BoldItalic", LiberationSerif_BoldItalic) \
    X("Liberation Serif Italic", LiberationSerif_Italic) \
    X("Liberation Serif Regular", LiberationSerif_Regular)

namespace qor {

#define QOR_DECLARE_FONT_BUNDLE_STREAM(name, array) \
    extern unsigned char array[]; \
    extern const unsigned long array##_Length;
QOR_FONT_BUNDLE_FACES(QOR_DECLARE_FONT_BUNDLE_STREAM)
#undef QOR_DECLARE_FONT_BUNDLE_STREAM

} // namespace qor

#endif
