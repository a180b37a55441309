// qor::JsonParser::parse on arbitrary text.
#include "fuzz_fixture.h"
#include "fuzz_text_support.h"
#include "qor_json.h"

// Starts the core module once, then hands each input to the JSON parser through the shared
// parseInput helper.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::parseInput<qor::JsonParser>(data, size);
    return 0;
}
