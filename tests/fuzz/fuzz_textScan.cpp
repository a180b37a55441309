// The base-0 integer converter, the floating-point text reader, the token splitter and the XML and
// JSON unescapes on arbitrary text.
#include "fuzz_fixture.h"
#include "qor_base64.h"
#include "qor_textScan.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    size_t used = 0;
    // The integer converters take the length themselves, so they run on the raw input, which has
    // no terminating zero.
    qor_convertTextToInt64(text, size, &used);
    qor_convertTextToUInt64(text, size, &used);
    qor_convertTextToInt64Pattern(text, size, &used);

    // The floating-point reader gets a copy with a zero placed just past the counted size.
    std::vector<char> terminated(text, text + size);
    terminated.push_back('\0');
    qor_convertTextToFloating(terminated.data(), size);
    for (bool_t commaSeparates : {bool_t(0), bool_t(1)}) {
        const char* cursor = text;
        const char* token = nullptr;
        size_t length = 0;
        // The loop ends only when the splitter reports no further token, so a call that succeeds
        // without advancing the cursor shows up as a hang.
        while (qor_nextTextToken(cursor, text + size, commaSeparates, &token, &length)) {}
        qor_countTextTokens(text, size, commaSeparates);
    }

    // The string is built from a bare pointer, so it ends at the first zero byte of the input.
    qor::String input(terminated.data());
    qor::String decoded;
    qor_decodeStringXmlSpecialCharacters(input, decoded);
    qor_decodeStringJsonSpecialCharacters(input, decoded);
    // Input and output are one string here, which exercises decoding in place.
    qor_decodeStringXmlSpecialCharacters(input, input);
    return 0;
}
