// qor::String UTF-8 to UTF-16/UTF-32 conversion against a plain decoding loop into a vector.
#include "qor_array.h"
#include "qor_string.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Mixed text: ASCII words with two-, three- and four-byte characters, about `bytes` long.
std::string makeMixedText(size_t bytes) {
    // The third literal is split because a hex escape takes in all hex digits that follow, and
    // "42" would join the \xAC. The five pieces come to 12 + 6 + 6 + 5 + 5 = 34 bytes.
    static const char* const pieces[] = {"plain ascii ", "caf\xC3\xA9 ", "\xE2\x82\xAC" "42 ", "\xF0\x9F\x98\x80 ",
                                         "line\n"};
    std::string text;
    // Whole pieces are appended, so no character is cut and the text may overshoot: asking for 64
    // bytes gives 63 after nine pieces and 68 after ten.
    for (size_t i = 0; text.size() < bytes; ++i) {
        text += pieces[i % 5];
    }
    return text;
}

// The reference: a straightforward decoder of valid UTF-8, two passes like the string's own.
template <typename Unit> void referenceDecode(const std::string& text, std::vector<Unit>& out) {
    // The input must be valid UTF-8, since the lead byte alone decides how many following bytes
    // are read.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    size_t count = 0;
    for (size_t i = 0; i < size; ++i) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so this counts characters: of
        // C3 A9 only C3 counts.
        count += (bytes[i] & 0xC0) != 0x80;
    }
    // One more unit holds the closing zero.
    out.resize(count + 1);
    size_t n = 0;
    for (size_t i = 0; i < size;) {
        unsigned char b = bytes[i];
        unsigned long value;
        if (b < 0x80) {
            value = b;
            i += 1;
        } else if (b < 0xE0) {
            value = ((b & 0x1Fu) << 6) | (bytes[i + 1] & 0x3Fu);
            i += 2;
        } else if (b < 0xF0) {
            // For E2 82 AC this gives 0x2000 | 0x80 | 0x2C = 0x20AC.
            value = ((b & 0x0Fu) << 12) | ((bytes[i + 1] & 0x3Fu) << 6) | (bytes[i + 2] & 0x3Fu);
            i += 3;
        } else {
            value = ((b & 0x07u) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) | ((bytes[i + 2] & 0x3Fu) << 6) |
                    (bytes[i + 3] & 0x3Fu);
            i += 4;
        }
        out[n++] = static_cast<Unit>(value);
    }
    out[n] = 0;
}

void BM_StringConvertToUnicode16(benchmark::State& state) {
    std::string text = makeMixedText(static_cast<size_t>(state.range(0)));
    qor::String string(text);
    qor::Array<char16_t> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(string.convertToUnicode16(out));
    }
    // The rate uses the real length of the UTF-8 input, which can exceed the requested size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_StringConvertToUnicode32(benchmark::State& state) {
    std::string text = makeMixedText(static_cast<size_t>(state.range(0)));
    qor::String string(text);
    qor::Array<wchar_t> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(string.convertToUnicode32(out));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReferenceDecodeToUnicode16(benchmark::State& state) {
    std::string text = makeMixedText(static_cast<size_t>(state.range(0)));
    std::vector<char16_t> out;
    for (auto _ : state) {
        // The length is the same each time, so the vector allocates in the first iteration and
        // later ones reuse its storage.
        referenceDecode(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ReferenceDecodeToUnicode32(benchmark::State& state) {
    std::string text = makeMixedText(static_cast<size_t>(state.range(0)));
    std::vector<wchar_t> out;
    for (auto _ : state) {
        referenceDecode(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The way back: UTF-16 text into a string, measured then written in one growth.
void BM_StringFromUnicode16(benchmark::State& state) {
    std::string text = makeMixedText(static_cast<size_t>(state.range(0)));
    qor::Array<char16_t> units;
    // The UTF-16 input is prepared once, outside the timing.
    qor::String(text).convertToUnicode16(units);
    for (auto _ : state) {
        // Only a pointer is passed, so the constructor has to find the end from the text itself.
        // Making and destroying the string are both timed.
        qor::String string(units.getData());
        benchmark::DoNotOptimize(string.m_data);
    }
    // Throughput is counted in UTF-8 bytes here too, so it compares with the other direction.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

} // namespace

// Each conversion is registered next to its reference with the same sizes, 64 bytes, 4 KiB and 1
// MiB, so the results can be read in pairs.
BENCHMARK(BM_StringConvertToUnicode16)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_ReferenceDecodeToUnicode16)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_StringConvertToUnicode32)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_ReferenceDecodeToUnicode32)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_StringFromUnicode16)->Arg(64)->Arg(4096)->Arg(1 << 20);
