// The image document read path: a raw image document (palette, data-format informations, "data"
// and "alphaData") loaded with the picture module started. The input is the raw payload; the
// harness puts the container prefix in front so that every input reaches the image's reader. The
// seeds are the payloads that tests/qor_picture's seed writer saves.
#include "fuzz_fixture.h"
#include "fuzz_text_support.h"
#include "qor_pictureMain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startRegistry(qor::MODULE_PICTURE, &qor::pictureInitialize, &qor::ApplicationData::pictureInitialize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::loadRawPayload(data, size);
    return 0;
}
