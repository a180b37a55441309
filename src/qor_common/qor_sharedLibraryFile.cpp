#include "qor_sharedLibraryFile.h"

#include "qor_file.h"
#include "qor_memory.h"
#include "qor_string.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace qor {

namespace {

// The machine and the cache-entry flags of this build's objects (glibc's ldconfig flags: libc6 ELF,
// and the ABI's mark).
#if defined(__x86_64__)
constexpr uint16_t NATIVE_MACHINE = EM_X86_64;
constexpr int32_t NATIVE_CACHE_FLAGS = 0x0303;
#elif defined(__aarch64__)
constexpr uint16_t NATIVE_MACHINE = EM_AARCH64;
constexpr int32_t NATIVE_CACHE_FLAGS = 0x0a03;
#elif defined(__i386__)
constexpr uint16_t NATIVE_MACHINE = EM_386;
constexpr int32_t NATIVE_CACHE_FLAGS = 0x0003;
#else
constexpr uint16_t NATIVE_MACHINE = EM_NONE;
constexpr int32_t NATIVE_CACHE_FLAGS = -1;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char NATIVE_DATA = ELFDATA2LSB;
#else
constexpr unsigned char NATIVE_DATA = ELFDATA2MSB;
#endif
constexpr unsigned char NATIVE_CLASS = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// An open file, closed with its owner.
class OpenFile {
public:
    explicit OpenFile(const char* path) : m_descriptor(qor_openRegularFile(path, O_RDONLY)) {}
    ~OpenFile()
    {
        if (m_descriptor >= 0) close(m_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // False when the file is not open (nor is it when it is no regular file).
    bool size(uint64_t& size) const
    {
        struct stat status;
        if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0) return false;
        size = static_cast<uint64_t>(status.st_size);
        return true;
    }
    bool read(void* buffer, size_t length, uint64_t offset) const
    {
        return pread(m_descriptor, buffer, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
    }

private:
    int m_descriptor;
};

// The file's ELF header when it is an object of this machine, as the loader requires before it looks
// further.
bool readNativeElfHeader(const OpenFile& file, ElfW(Ehdr)& header)
{
    uint64_t size = 0;
    if (!file.size(size) || size < sizeof(header) || !file.read(&header, sizeof(header), 0)) return false;
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == NATIVE_CLASS &&
           header.e_ident[EI_DATA] == NATIVE_DATA &&
           (NATIVE_MACHINE == EM_NONE || header.e_machine == NATIVE_MACHINE);
}

bool isNativeElfObject(const char* path)
{
    ElfW(Ehdr) header;
    return readNativeElfHeader(OpenFile(path), header);
}

// Whether [offset, offset + length) lies within a file of size bytes, without overflow.
bool liesWithin(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// The loader's cache of the configured folders (glibc's "glibc-ld.so.cache1.1" layout: a 48-byte header
// with the entry count, then 24-byte entries whose name and path are offsets into the file).
bool findInLoaderCache(const char* name, String& path)
{
    if (NATIVE_CACHE_FLAGS < 0) return false;
    OpenFile file("/etc/ld.so.cache");
    uint64_t size = 0;
    if (!file.size(size) || size < 48 || size > (64u << 20)) return false;
    std::vector<char> cache(size + 1, '\0');
    if (!file.read(cache.data(), size, 0)) return false;
    static const char MAGIC[] = "glibc-ld.so.cache1.1";
    if (std::memcmp(cache.data(), MAGIC, sizeof(MAGIC) - 1) != 0) return false;
    uint32_t entries = 0;
    std::memcpy(&entries, cache.data() + 20, sizeof(entries));
    if (!liesWithin(48, uint64_t(entries) * 24, size)) return false;
    for (uint32_t index = 0; index < entries; ++index) {
        const char* entry = cache.data() + 48 + size_t(index) * 24;
        int32_t flags = 0;
        uint32_t key = 0, value = 0;
        uint64_t hardwareCapabilities = 0;
        std::memcpy(&flags, entry, 4);
        std::memcpy(&key, entry + 4, 4);
        std::memcpy(&value, entry + 8, 4);
        std::memcpy(&hardwareCapabilities, entry + 16, 8);
        // The buffer ends in a zero byte, so every string within it ends.
        if (flags != NATIVE_CACHE_FLAGS || hardwareCapabilities != 0 || key >= size || value >= size) continue;
        if (std::strcmp(cache.data() + key, name) != 0 || !isNativeElfObject(cache.data() + value)) continue;
        path = cache.data() + value;
        return true;
    }
    return false;
}

} // namespace

bool_t findSharedLibraryFile(const char* name, String& path)
{
    if (name == nullptr || name[0] == '\0') return 0;
    if (std::strchr(name, '/') != nullptr) {
        path = name;
        return 1;
    }
    // The loader's search folders for the program, in its order (LD_LIBRARY_PATH as it read it at start).
    void* program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo counts;
    bool_t found = 0;
    if (program != nullptr && dlinfo(program, RTLD_DI_SERINFOSIZE, &counts) == 0) {
        Dl_serinfo* folders = static_cast<Dl_serinfo*>(qor_malloc(counts.dls_size));
        folders->dls_size = counts.dls_size;
        folders->dls_cnt = counts.dls_cnt;
        if (dlinfo(program, RTLD_DI_SERINFO, folders) == 0) {
            for (unsigned int index = 0; index < folders->dls_cnt && !found; ++index) {
                String candidate(folders->dls_serpath[index].dls_name);
                candidate += "/";
                candidate += name;
                found = isNativeElfObject(candidate.m_data) ? 1 : 0;
                if (found) path = candidate;
            }
        }
        qor_free(folders);
    }
    if (program != nullptr) dlclose(program);
    return found || findInLoaderCache(name, path) ? 1 : 0;
}

bool_t isSharedLibraryFileComplete(const char* path)
{
    OpenFile file(path);
    ElfW(Ehdr) header;
    uint64_t size = 0;
    if (!readNativeElfHeader(file, header) || !file.size(size)) return 0;
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !liesWithin(header.e_phoff, uint64_t(header.e_phnum) * sizeof(ElfW(Phdr)), size))
        return 0;
    for (unsigned int index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment;
        if (!file.read(&segment, sizeof(segment), header.e_phoff + uint64_t(index) * sizeof(segment))) return 0;
        if (!liesWithin(segment.p_offset, segment.p_filesz, size)) return 0;
    }
    return 1;
}

} // namespace qor
