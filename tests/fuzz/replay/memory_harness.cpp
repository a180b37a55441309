// A stand-in harness for the replay's memory limit: an input "malloc N" asks for one block of N MB
// and gives it back untouched; "touch N" makes N MB resident, one megabyte at a time, so that no
// single allocation passes any limit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return 0;
    const unsigned long megabytes = std::strtoul(text.c_str() + blank + 1, nullptr, 10);
    const std::string kind = text.substr(0, blank);
    if (kind == "malloc") {
        void* block = std::malloc(megabytes << 20);
        std::free(block);
    } else if (kind == "touch") {
        std::vector<void*> blocks;
        for (unsigned long each = 0; each < megabytes; ++each) {
            blocks.push_back(std::malloc(1ul << 20));
            std::memset(blocks.back(), 1, 1ul << 20);
        }
        for (void* block : blocks) std::free(block);
    }
    return 0;
}
