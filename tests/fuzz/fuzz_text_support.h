// Input handling shared by the text-format harnesses.
#ifndef QOR_FUZZ_FUZZ_TEXT_SUPPORT_H
#define QOR_FUZZ_FUZZ_TEXT_SUPPORT_H

#include "qor_array.h"
#include "qor_fileContainer.h"

#include <cstddef>
#include <cstdint>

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

} // namespace fuzz

#endif
