// The byte-stream reader under every binary format, driven by the input itself, and Base64
// decoding. The first byte gives the number of operation bytes that follow; the rest is the
// reader's data. Each operation byte picks a read (low five bits) and a small argument (high three).
#include "fuzz_fixture.h"
#include "qor_array.h"
#include "qor_base64.h"
#include "qor_bytesStream.h"
#include "qor_memory.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A short text of the schemas: uint16 count of Base64 characters, the characters, decoded.
void readShortText(qor::BytesStreamReader& reader)
{
    uint16_t length = 0;
    if (!reader.readSingleUInt16(length)) return;
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (!reader.readBytes(text.data(), length)) return;
    qor::String decoded;
    qor_decodeStringBase64(qor::String(text.data()), decoded);
}

void runOperation(qor::BytesStreamReader& reader, unsigned char operation)
{
    const unsigned int argument = operation >> 5;
    unsigned char bytes[8];
    bool_t booleans[8];
    uint32_t u32 = 0;
    int32_t i32 = 0;
    switch (operation & 0x1F) {
    case 0: reader.readSingleBoolean(booleans[0]); break;
    case 1: reader.readSingleUInt32Ext(u32); break;
    case 2: reader.readSingleInt32Ext(i32); break;
#define QOR_FUZZ_READ_SINGLE(X, word, type, code, width) \
    case 3 + code - qor::RAW_TYPE_INT8: { \
        type value; \
        reader.readSingle##word(value); \
        break; \
    }
    QOR_KINDS_INTEGER(QOR_FUZZ_READ_SINGLE, )
#undef QOR_FUZZ_READ_SINGLE
    case 11: { float value; reader.readSingleFloat(value); break; }
    case 12: { double value; reader.readSingleDouble(value); break; }
    case 13: reader.readMultipleBooleans(argument, booleans); break;
    case 14: { int32_t values[8]; reader.readMultipleInt32(argument, values); break; }
    case 15: { double values[8]; reader.readMultipleDouble(argument, values); break; }
    case 16: { uint16_t values[8]; reader.readMultipleUInt16(argument, values); break; }
    case 17: reader.beginGroupOfBlocks(); break;
    case 18: reader.pushBlock(argument == 0 ? 0 : argument * 4); break;
    case 19: reader.endGroupOfBlocks(); break;
    case 20: reader.readFromBlockPosition(argument); break;
    case 21: reader.popGroupOfBlocks(); break;
    case 22: reader.readBytes(bytes, argument); break;
    case 23: readShortText(reader); break;
    default: break;
    }
}

// The C decoders and the string decoder on the data taken as one text.
void decodeBase64(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    std::vector<unsigned char> out(size + 4);
    base64_decode(out.data(), out.size(), text.data());
    base64_decode(out.data(), size / 2, text.data());
    if (unsigned char* decoded = base64_dec_malloc(text.data())) qor_free(decoded);
    qor::String decodedText;
    qor_decodeStringBase64(qor::String(text.data()), decodedText);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t operationCount = data[0] < size - 1 ? data[0] : size - 1;
    const uint8_t* operations = data + 1;
    const uint8_t* payload = operations + operationCount;
    const size_t payloadSize = size - 1 - operationCount;

    // The reader's data in an array of its own size, so reading past it is seen.
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    if (payloadSize > 0) input->pushBackRange(payload, payloadSize);
    qor::BytesStreamReader reader;
    reader.setInputData(input);
    input->release();
    for (size_t index = 0; index < operationCount; ++index) runOperation(reader, operations[index]);
    reader.clear();

    decodeBase64(payload, payloadSize);
    return 0;
}
