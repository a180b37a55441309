// The raw deserializer through the load path. The input is the payload: the harness puts the
// container prefix (raw magic, digest, size) in front, so every input reaches the deserializer
// instead of failing the digest check.
#include "fuzz_fixture.h"
#include "fuzz_text_support.h"


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::loadRawPayload(data, size);
    return 0;
}
