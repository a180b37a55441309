// Base64 of 1 MiB, encode and decode, against OpenSSL's EVP_EncodeBlock/EVP_DecodeBlock on the same
// bytes (both write one unbroken line with '=' padding).
#include "qor_base64.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

namespace {

const size_t DATA_SIZE = 1 << 20;
// Four characters per three bytes, rounded up, and the terminating NUL.
const size_t TEXT_SIZE = (DATA_SIZE + 2) / 3 * 4 + 1;

std::vector<unsigned char> makeData()
{
    std::vector<unsigned char> data(DATA_SIZE);
    uint32_t state = 0x12345678u;
    for (unsigned char& byte : data) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return data;
}

std::vector<char> encodedText(const std::vector<unsigned char>& data)
{
    std::vector<char> text(TEXT_SIZE);
    base64_encode(text.data(), text.size(), data.data(), data.size());
    return text;
}

void setProcessed(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * DATA_SIZE));
}

void BM_qorBase64Encode(benchmark::State& state)
{
    const std::vector<unsigned char> data = makeData();
    std::vector<char> text(TEXT_SIZE);
    for (auto _ : state) {
        if (base64_encode(text.data(), text.size(), data.data(), data.size()) < 0) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(text.data());
    }
    setProcessed(state);
}

void BM_opensslBase64Encode(benchmark::State& state)
{
    const std::vector<unsigned char> data = makeData();
    std::vector<unsigned char> text(TEXT_SIZE);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(text.data(), data.data(), static_cast<int>(data.size())));
        benchmark::DoNotOptimize(text.data());
    }
    setProcessed(state);
}

void BM_qorBase64Decode(benchmark::State& state)
{
    const std::vector<char> text = encodedText(makeData());
    std::vector<unsigned char> data(DATA_SIZE + 1);
    for (auto _ : state) {
        if (base64_decode(data.data(), data.size(), text.data()) < 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(data.data());
    }
    setProcessed(state);
}

void BM_opensslBase64Decode(benchmark::State& state)
{
    const std::vector<char> text = encodedText(makeData());
    std::vector<unsigned char> data(DATA_SIZE + 3);
    const int length = static_cast<int>(TEXT_SIZE - 1);
    for (auto _ : state) {
        if (EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()), length) < 0)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(data.data());
    }
    setProcessed(state);
}

BENCHMARK(BM_qorBase64Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_opensslBase64Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_qorBase64Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_opensslBase64Decode)->Unit(benchmark::kMicrosecond);

} // namespace
