// Glyph rasterisation per glyph: the system module's convertGlyphToBitmap (FreeType's render, then
// the coverage copied into a framed 8-bit image) against FreeType's own load and render of the
// same glyphs, which shows the cost of the image wrapping.
#include "bench_system_support.h"

#include "qor_pictureMain.h"
#include "qor_systemFont.h"
#include "qor_systemObjects.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

namespace {

qor::FontFace sizedFace()
{
    benchSupport::startSystem(&qor::pictureInitialize);
    static qor::FontFace face = [] {
        qor::FontFace opened = qor::openBuiltInFontFace("Liberation Sans Regular");
        if (opened == nullptr || !qor::extern_setCharSize(opened, 16)) std::abort();
        return opened;
    }();
    return face;
}

void BM_convertGlyphToBitmap(benchmark::State& state)
{
    qor::FontFace face = sizedFace();
    const uint32_t border = static_cast<uint32_t>(state.range(0));
    uint32_t charCode = 'A';
    for (auto _ : state) {
        qor::GlyphBitmapInfo* info = qor::extern_convertGlyphToBitmap(face, charCode, border);
        benchmark::DoNotOptimize(info);
        info->release();
        charCode = charCode == 'z' ? 'A' : charCode + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_convertGlyphToBitmap)->Arg(0)->Arg(1);

void BM_freetypeLoadAndRender(benchmark::State& state)
{
    FT_Face face = static_cast<FT_Face>(sizedFace());
    uint32_t charCode = 'A';
    for (auto _ : state) {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, charCode), FT_LOAD_NO_AUTOHINT);
        FT_Glyph glyph = nullptr;
        FT_Get_Glyph(face->glyph, &glyph);
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
        benchmark::DoNotOptimize(glyph);
        FT_Done_Glyph(glyph);
        charCode = charCode == 'z' ? 'A' : charCode + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_freetypeLoadAndRender);

} // namespace
