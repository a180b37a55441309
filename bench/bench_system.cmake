# The glyph bench compares with FreeType's own load and render of the same glyphs, and needs the
# picture module's images; the face bench compares with a bare FT_New_Memory_Face.
pkg_check_modules(QOR_BENCH_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
set(bench_system_glyph_LIBRARIES qor_picture PkgConfig::QOR_BENCH_FREETYPE)
set(bench_system_fontFace_LIBRARIES PkgConfig::QOR_BENCH_FREETYPE)
