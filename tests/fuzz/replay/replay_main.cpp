// Replays a libFuzzer harness on files, without libFuzzer: the harness's entry points are called
// once per file of every folder (or file) named on the command line, in name order. Built with the
// sanitizer test configuration, so the committed seeds and saved crash inputs run under
// AddressSanitizer and UndefinedBehaviorSanitizer with the unit tests.
//
// Each input is held to the fuzz pass's memory limit (QOR_FUZZ_MEMORY_LIMIT_MB, the pass's
// -rss_limit_mb), as libFuzzer holds it there: one allocation of that many megabytes or more, or a
// resident size past it, fails the replay naming the input, so that a kept input that would end the
// pass with its out-of-memory fails here too, however the replay is started and whatever the build's
// options.
// Under AddressSanitizer its allocation hook sees every block; without it this driver takes the C
// library's allocation functions itself and hands them on to the C library's own.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

#if defined(__SANITIZE_ADDRESS__)
#define QOR_REPLAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_REPLAY_SANITIZED 1
#endif
#endif
#ifndef QOR_REPLAY_SANITIZED
#define QOR_REPLAY_SANITIZED 0
#endif

// The sanitizers' allocation hooks and stack printer; absent from a build without them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*)) __attribute__((weak));
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

// The resident size the pass allows; a peak past it fails, as in libFuzzer.
constexpr unsigned long long MEMORY_LIMIT_BYTES = static_cast<unsigned long long>(QOR_FUZZ_MEMORY_LIMIT_MB) << 20;

// The input being replayed, for the hook's message: a fixed buffer, as the hook must not allocate.
char g_input[4096] = "(before the first input)";

// libFuzzer's malloc limit compares whole megabytes: a block of exactly the limit fails, one byte
// less passes.
void onAllocation(const volatile void*, size_t size)
{
    if ((size >> 20) < static_cast<size_t>(QOR_FUZZ_MEMORY_LIMIT_MB)) return;
    std::fprintf(stderr, "==%d== ERROR: out-of-memory (malloc(%zu)): at or past the fuzz pass's limit of %d MB, in %s\n",
                 static_cast<int>(getpid()), size, QOR_FUZZ_MEMORY_LIMIT_MB, g_input);
    if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
    // No exit handlers: the leak check would report the block just made.
    std::_Exit(1);
}

void onFree(const volatile void*) {}

#if !QOR_REPLAY_SANITIZED
// n blocks of size bytes each, as one block: past every limit when the product overflows.
size_t productOrMaximum(size_t count, size_t size)
{
    size_t bytes = 0;
    return __builtin_mul_overflow(count, size, &bytes) ? static_cast<size_t>(-1) : bytes;
}

// size rounded up to a whole page, as pvalloc asks: past every limit when that overflows.
size_t wholePages(size_t size)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t rounded = 0;
    return __builtin_add_overflow(size, page - 1, &rounded) ? static_cast<size_t>(-1) : rounded / page * page;
}
#endif

// The peak resident size so far, in bytes.
unsigned long long peakResidentBytes()
{
    struct rusage usage = {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<unsigned long long>(usage.ru_maxrss) << 10;
}

} // namespace

#if !QOR_REPLAY_SANITIZED
// The C library's own allocation functions, which stay in place for free and everything else.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void* __libc_valloc(size_t);
extern "C" void* __libc_pvalloc(size_t);

// Every way of asking for a block: new and the framework's counted allocator end in these too (its
// large blocks come from posix_memalign), and so does reallocarray, through realloc. valloc and
// pvalloc go straight to the C library's inner aligned allocator, so they are taken here as well.
extern "C" void* malloc(size_t size)
{
    onAllocation(nullptr, size);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    onAllocation(nullptr, productOrMaximum(count, size));
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size)
{
    onAllocation(nullptr, size);
    return __libc_realloc(block, size);
}

extern "C" void* memalign(size_t alignment, size_t size)
{
    onAllocation(nullptr, size);
    return __libc_memalign(alignment, size);
}

extern "C" void* aligned_alloc(size_t alignment, size_t size)
{
    onAllocation(nullptr, size);
    return __libc_memalign(alignment, size);
}

extern "C" void* valloc(size_t size)
{
    onAllocation(nullptr, size);
    return __libc_valloc(size);
}

extern "C" void* pvalloc(size_t size)
{
    onAllocation(nullptr, wholePages(size));
    return __libc_pvalloc(size);
}

extern "C" int posix_memalign(void** block, size_t alignment, size_t size)
{
    // The checks of the C library's own posix_memalign, which cannot be reached past this one.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0) return EINVAL;
    onAllocation(nullptr, size);
    void* made = __libc_memalign(alignment, size);
    if (made == nullptr) return ENOMEM;
    *block = made;
    return 0;
}
#endif

int main(int argc, char** argv)
{
    if (__sanitizer_install_malloc_and_free_hooks) __sanitizer_install_malloc_and_free_hooks(&onAllocation, &onFree);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path))
        {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        }
        else if (std::filesystem::is_regular_file(path))
            inputs.push_back(path);
    }
    std::sort(inputs.begin(), inputs.end());

    for (const auto& input : inputs)
    {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::snprintf(g_input, sizeof(g_input), "%s", input.string().c_str());
        std::printf("replay %s (%zu bytes)\n", g_input, bytes.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const unsigned long long resident = peakResidentBytes();
        if (resident > MEMORY_LIMIT_BYTES)
        {
            std::fprintf(stderr, "==%d== ERROR: out-of-memory (resident %llu MB): past the fuzz pass's limit of %d MB, in %s\n",
                         static_cast<int>(getpid()), resident >> 20, QOR_FUZZ_MEMORY_LIMIT_MB, g_input);
            return 1;
        }
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
