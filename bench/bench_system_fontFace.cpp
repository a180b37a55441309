// Opening a built-in face once its file is inflated (the cache lookup, then FT_New_Memory_Face)
// against a bare FT_New_Memory_Face over the same bytes.
#include "bench_system_support.h"

#include "qor_systemFont.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const char* const FACE_NAME = "Liberation Serif Regular";

// Opens and deletes the face once so that its file is already inflated, then looks the bytes up
// under the same name; they are still read after that face is gone.
const qor::Array<unsigned char>* inflatedFace()
{
    // Null leaves the picture module out; repeated calls from both benches start the system only
    // once.
    benchSupport::startSystem(nullptr);
    qor::FontFace first = qor::openBuiltInFontFace(FACE_NAME);
    if (first == nullptr) std::abort();
    qor::extern_deleteFontFace(first);
    return qor::findInflatedFontData(FACE_NAME);
}

void BM_openBuiltInFace(benchmark::State& state)
{
    // Called only for its effect, so the first timed pass does not pay for the inflation.
    inflatedFace();
    for (auto _ : state) {
        qor::FontFace face = qor::openBuiltInFontFace(FACE_NAME);
        benchmark::DoNotOptimize(face);
        // Closing is timed here and in the bare bench alike, so the two figures stay comparable.
        qor::extern_deleteFontFace(face);
    }
}
BENCHMARK(BM_openBuiltInFace);

void BM_bareNewMemoryFace(benchmark::State& state)
{
    const qor::Array<unsigned char>* data = inflatedFace();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        FT_Face face = nullptr;
        // FreeType reads these bytes in place without copying them, so they must outlive the face.
        FT_New_Memory_Face(library, data->m_data, static_cast<FT_Long>(data->m_size), 0, &face);
        benchmark::DoNotOptimize(face);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}
BENCHMARK(BM_bareNewMemoryFace);

} // namespace
