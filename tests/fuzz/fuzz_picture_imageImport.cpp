// The image file import: any bytes through the import entry point with the picture module started.
// The decoder recognises the file type from the content, so one registered format name serves
// every kind. Seeds are small valid files of each format, saved crash inputs damaged ones
// (tests/data/picture/make_damaged.py).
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
    qor::Array<unsigned char>* input = fuzz::newInputArray(data, size);
    qor::IObject* image = qor_importFromData(QOR_IMAGE_CLASS_GUID, static_cast<qor::VariableTypeEnum>(78), *input,
                                             "png", nullptr);
    if (image != nullptr) image->release();
    input->release();
    return 0;
}
