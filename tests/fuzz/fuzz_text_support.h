// Input handling shared by the text-format harnesses.
#ifndef QOR_FUZZ_FUZZ_TEXT_SUPPORT_H
#define QOR_FUZZ_FUZZ_TEXT_SUPPORT_H

#include "qor_array.h"
#include "qor_classGUIDs.h"
#include "qor_fileContainer.h"
#include "qor_hash.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

// A counted array holding a copy of the input, exactly its size, so reading past it is seen.
inline qor::Array<unsigned char>* newInputArray(const uint8_t* data, size_t size)
{
    qor::Array<unsigned char>* input = new qor::Array<unsigned char>();
    if (size > 0) input->pushBackRange(data, size);
    return input;
}

// Parses the input with Parser (XmlParser or JsonParser) and walks nothing: the parse itself and
// the release of its tree are what is tested.
template <typename Parser>
void parseInput(const uint8_t* data, size_t size)
{
    qor::Array<unsigned char>* input = newInputArray(data, size);
    Parser parser;
    parser.setInputData(input);
    input->release();
    parser.parse();
}

// The document loaded through the load path as format; the object is released.
inline void loadDocument(const uint8_t* data, size_t size, const char* format)
{
    qor::Array<unsigned char>* input = newInputArray(data, size);
    qor::IObject* object = qor_loadFromData(*input, format, "");
    if (object != nullptr) object->release();
    input->release();
}

// A raw payload behind the container prefix (raw magic, digest, size), loaded through the load path,
// so that every input reaches the raw deserializer instead of failing the digest check.
inline void loadRawPayload(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> document(QOR_BINARY_FILE_PREFIX_SIZE + size);
    std::memcpy(document.data(), QOR_BINARY_RAW_FILE_FORMAT_GUID.m_bytes, 16);
    const uint64_t digest = qor_xxHash64(data, size, QOR_BINARY_RAW_FILE_FORMAT_SEED);
    for (int byte = 0; byte < 8; ++byte) {
        document[16 + byte] = static_cast<uint8_t>(digest >> (8 * byte));
        document[24 + byte] = static_cast<uint8_t>(static_cast<uint64_t>(size) >> (8 * byte));
    }
    if (size > 0) std::memcpy(document.data() + QOR_BINARY_FILE_PREFIX_SIZE, data, size);
    loadDocument(document.data(), document.size(), "raw");
}

} // namespace fuzz

#endif
