// The image document read path: a raw image document (palette, data-format informations, "data"
// and "alphaData") loaded with the picture module started. The input is the raw payload; the
// harness puts the container prefix in front so that every input reaches the image's reader. The
// seeds are the payloads that tests/qor_picture's seed writer saves.
#include "fuzz_text_support.h"
#include "qor_applicationData.h"
#include "qor_fileContainer.h"
#include "qor_pictureMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    fuzz::loadRawPayload(data, size);
    return 0;
}
