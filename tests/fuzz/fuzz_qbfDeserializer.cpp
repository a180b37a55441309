// The qbf deserializer on arbitrary bytes: begin (the schema and the main index), then the fixture
// object read by name, as a document's object is read.
#include "fuzz_fixture.h"
#include "qor_qbf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qor::QbfDeserializer deserializer;
    if (deserializer.begin(data, size)) {
        bool_t found = 0;
        qor::IObject* object = nullptr;
        qor::readSingleObject<qor::IObject>(&deserializer, "fixture", found, &object, "");
        if (object != nullptr) object->release();
        deserializer.end();
    }
    return 0;
}
