// A stand-in harness for the replay's memory limit: an input "KIND N" asks for one block of N MB in
// that way (malloc, calloc, realloc, posix_memalign, aligned_alloc, valloc, pvalloc or new, which
// the framework's counted allocator takes) and gives it back untouched; "KIND N LESS" asks for LESS
// bytes less than N MB, so that a row can ask just below a limit. "touch N" makes N MB resident, one
// megabyte at a time, so that no single allocation passes any limit.
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The block escapes to code the compiler cannot see, so that an optimising build still asks for
// it: a block asked for and given back unused may otherwise be dropped altogether.
void keep(void* block) { asm volatile("" : : "g"(block) : "memory"); }

// The ways of asking that take the size alone.
struct SizedWay {
    const char* kind;
    void* (*ask)(size_t);
};
const SizedWay SIZED_WAYS[] = {{"malloc", &malloc}, {"valloc", &valloc}, {"pvalloc", &pvalloc}};

void askAndGiveBack(const std::string& kind, size_t bytes)
{
    for (const SizedWay& way : SIZED_WAYS)
        if (kind == way.kind) {
            void* block = way.ask(bytes);
            keep(block);
            std::free(block);
            return;
        }
    if (kind == "calloc") {
        // A whole number of megabytes as a count of them: the limit holds the product.
        const size_t megabyte = 1ul << 20;
        void* block = bytes % megabyte == 0 ? std::calloc(bytes / megabyte, megabyte) : std::calloc(bytes, 1);
        keep(block);
        std::free(block);
    } else if (kind == "realloc") {
        void* small = std::malloc(16);
        keep(small);
        void* grown = std::realloc(small, bytes);
        keep(grown);
        std::free(grown != nullptr ? grown : small);
    } else if (kind == "posix_memalign") {
        void* block = nullptr;
        if (posix_memalign(&block, 64, bytes) != 0) block = nullptr;
        keep(block);
        std::free(block);
    } else if (kind == "aligned_alloc") {
        // The size must be a multiple of the alignment.
        void* block = std::aligned_alloc(bytes % 64 == 0 ? 64 : 1, bytes);
        keep(block);
        std::free(block);
    } else if (kind == "new") {
        char* block = new char[bytes];
        keep(block);
        delete[] block;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return 0;
    char* end = nullptr;
    const unsigned long megabytes = std::strtoul(text.c_str() + blank + 1, &end, 10);
    const unsigned long less = std::strtoul(end, nullptr, 10);
    const std::string kind = text.substr(0, blank);
    if (kind == "touch") {
        std::vector<void*> blocks;
        for (unsigned long each = 0; each < megabytes; ++each) {
            blocks.push_back(std::malloc(1ul << 20));
            std::memset(blocks.back(), 1, 1ul << 20);
        }
        for (void* block : blocks) std::free(block);
    } else {
        askAndGiveBack(kind, (megabytes << 20) - less);
    }
    return 0;
}
