// Reading a 64 MiB file through qor::FileStream against plain fread, in reads of 4 KiB, 64 KiB and
// 1 MiB (the stream buffers 256 KiB blocks, so small reads copy from its buffer).
#include "qor_fileStream.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const size_t FILE_SIZE = size_t(64) << 20;

// A 64 MiB scratch file, written once and removed at exit.
class ScratchFile {
public:
    ScratchFile()
    {
        char pathTemplate[] = "/tmp/qor_bench_fileStream_XXXXXX";
        const int descriptor = mkstemp(pathTemplate);
        if (descriptor < 0) std::abort();
        m_path = pathTemplate;
        std::vector<unsigned char> chunk(1 << 20);
        for (size_t index = 0; index < chunk.size(); ++index) chunk[index] = static_cast<unsigned char>(index * 31 + 7);
        for (size_t written = 0; written < FILE_SIZE; written += chunk.size())
            if (write(descriptor, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) std::abort();
        close(descriptor);
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const ScratchFile& scratchFile()
{
    static const ScratchFile file;
    return file;
}

void BM_qorFileStreamRead(benchmark::State& state)
{
    const qor::String path(scratchFile().path().c_str());
    std::vector<unsigned char> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        qor::FileStream stream;
        if (!stream.open(path, qor::ACCESS_READ, 0)) {
            state.SkipWithError("open failed");
            break;
        }
        size_t total = 0;
        while (size_t got = stream.readBytes(buffer.data(), buffer.size())) total += got;
        stream.close();
        if (total != FILE_SIZE) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_SIZE));
}

void BM_freadRead(benchmark::State& state)
{
    std::vector<unsigned char> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        FILE* file = std::fopen(scratchFile().path().c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("open failed");
            break;
        }
        size_t total = 0;
        while (size_t got = std::fread(buffer.data(), 1, buffer.size(), file)) total += got;
        std::fclose(file);
        if (total != FILE_SIZE) state.SkipWithError("short read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_SIZE));
}

BENCHMARK(BM_qorFileStreamRead)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_freadRead)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
