// The JSON deserializer through the load path: the file header, then the fixture object that
// reads every kind.
#include "fuzz_fixture.h"
#include "fuzz_text_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::loadDocument(data, size, "json");
    return 0;
}
