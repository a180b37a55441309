// The raw deserializer through the load path. The input is the payload: the harness puts the
// container prefix (raw magic, digest, size) in front, so every input reaches the deserializer
// instead of failing the digest check.
#include "fuzz_fixture.h"
#include "fuzz_text_support.h"
#include "qor_guid.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> document(QOR_BINARY_FILE_PREFIX_SIZE + size);
    std::memcpy(document.data(), QOR_BINARY_RAW_FILE_FORMAT_GUID.m_bytes, 16);
    const uint64_t digest = qor_xxHash64(data, size, QOR_BINARY_RAW_FILE_FORMAT_SEED);
    for (int byte = 0; byte < 8; ++byte) {
        document[16 + byte] = static_cast<uint8_t>(digest >> (8 * byte));
        document[24 + byte] = static_cast<uint8_t>(static_cast<uint64_t>(size) >> (8 * byte));
    }
    if (size > 0) std::memcpy(document.data() + QOR_BINARY_FILE_PREFIX_SIZE, data, size);
    fuzz::loadDocument(document.data(), document.size(), "raw");
    return 0;
}
