// The image document read path: a raw image document (palette, data-format informations, "data"
// and "alphaData") loaded with the picture module started. The input is the raw payload; the
// harness puts the container prefix in front so that every input reaches the image's reader. The
// seeds are the payloads that tests/qor_picture's seed writer saves.
#include "fuzz_text_support.h"
#include "qor_applicationData.h"
#include "qor_classGUIDs.h"
#include "qor_fileContainer.h"
#include "qor_guid.h"
#include "qor_hash.h"
#include "qor_pictureMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    const char* warnings = std::getenv("QOR_FUZZ_WARNINGS");
    data->m_logLevel = warnings != nullptr && warnings[0] == '1' ? qor::LOG_LEVEL_WARNING : qor::LOG_LEVEL_ERROR;
    data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
    if (!data->pictureInitialize()) {
        std::fprintf(stderr, "the picture module does not start\n");
        std::abort();
    }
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
