// Writes the seed corpus of every harness from what the project's own serializers produce:
//   fuzz_seeds <folder>   creates <folder>/<harness>/<seed> files (the committed tests/fuzz/seeds).
#include "fuzz_fixture.h"
#include "qor_base64.h"
#include "qor_qbf.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds three sample objects, serializes each in every format and stores the bytes under the
// folder of the harness that reads them, then adds a few hand-made byte streams and texts. Each
// serialized document is read back before it is written. Problems do not stop the run: they are
// printed and counted in a shared counter, which decides the exit code. The core module must be
// started before the first object is made, and the output folder set before the first seed is
// written.
typedef std::vector<unsigned char> Bytes;

std::string g_folder;
int g_failures = 0;

void writeSeed(const std::string& harness, const std::string& name, const Bytes& bytes)
{
    // The mkdir result is ignored because the folder usually exists already from an earlier seed;
    // a real problem shows up when fopen fails. Only one level is created, so g_folder must exist
    // first.
    const std::string folder = g_folder + "/" + harness;
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    // An empty seed counts as written, since fwrite returns 0 and the size is 0.
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++g_failures;
    }
    if (file != nullptr) std::fclose(file);
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The document of object in format, through the save path; the container prefix kept.
Bytes savedDocument(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    if (!qor_saveToData(object, data, format, 0, "")) {
        std::fprintf(stderr, "cannot save as %s\n", format);
        ++g_failures;
        return Bytes();
    }
    // A seed the reader refuses would only teach the fuzzer the refusal path.
    qor::IObject* loaded = qor_loadFromData(data, format, "");
    if (loaded == nullptr) {
        std::fprintf(stderr, "the %s document does not load back\n", format);
        ++g_failures;
    } else {
        loaded->release();
    }
    // A document that fails to load back is still returned and written, but the failure count
    // makes the program exit with 1. Only a failed save gives empty bytes.
    return Bytes(data.getData(), data.getData() + data.getSize());
}

// A qbf payload whose main header holds object as "fixture", as the qbf harness reads it.
Bytes qbfPayload(qor::IObject* object)
{
    qor::QbfSerializer serializer;
    bool_t flag = 0;
    serializer.begin();
    serializer.beginWriteHeader();
    // The header pass declares the object under the same name and before its value, as the write
    // below expects.
    qor::writeHeaderSingleObject(&serializer, "fixture", object, flag);
    serializer.endWriteHeader();
    qor::writeSingleObject(&serializer, "fixture", object);
    const unsigned char* data = static_cast<const unsigned char*>(serializer.getOutputData());
    // Copied out while the serializer is still open, because the pointer belongs to its output and
    // end() comes next.
    Bytes bytes(data, data + serializer.getOutputSize());
    serializer.end();
    // Read back as the harness reads it.
    qor::QbfDeserializer deserializer;
    bool_t found = 0;
    qor::IObject* loaded = nullptr;
    // The order matters: the object is read only once begin has accepted the bytes, and loaded
    // stays null if either step fails.
    if (!deserializer.begin(bytes.data(), bytes.size()) ||
        !qor::readSingleObject<qor::IObject>(&deserializer, "fixture", found, &loaded, "") || loaded == nullptr) {
        std::fprintf(stderr, "the qbf payload does not read back\n");
        ++g_failures;
    }
    if (loaded != nullptr) loaded->release();
    deserializer.end();
    return bytes;
}

// Operation bytes of the byte-stream harness (low five bits: the read; high three: its argument).
enum : unsigned char {
    OP_UINT32_EXT = 1,
    // The integer reads start at 3 and are offset by the kind's code, so 8 means five codes after
    // RAW_TYPE_INT8. Changing the codes or the switch in the harness changes what this seed
    // operation does.
    OP_INT32 = 8,
    OP_DOUBLE = 12,
    OP_BEGIN_GROUP = 17,
    OP_PUSH_BLOCK = 18,
    OP_END_GROUP = 19,
    OP_BLOCK_POSITION = 20,
    OP_POP_GROUP = 21,
    OP_SHORT_TEXT = 23,
};

Bytes withOperations(const Bytes& operations, const Bytes& payload)
{
    Bytes bytes;
    // The count is a single byte, so at most 255 operations fit; a longer list would wrap and its
    // tail would be taken as payload.
    bytes.push_back(static_cast<unsigned char>(operations.size()));
    bytes.insert(bytes.end(), operations.begin(), operations.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    g_folder = argv[1];
    mkdir(g_folder.c_str(), 0755);
    // Registers the fixture class too, which the read-back checks need to create it again.
    fuzz::startCore();

    fuzz::FuzzFixture* fixture = fuzz::newFilledFixture();
    fuzz::FuzzFixture* leaf = new fuzz::FuzzFixture();
    // Without nesting the leaf has no child and no item list, which gives a smaller seed than the
    // full fixture.
    leaf->fill(false);
    qor::Object* plain = new qor::Object();
    const struct {
        const char* name;
        qor::IObject* object;
    } objects[] = {{"fixture", fixture}, {"leaf", leaf}, {"object", plain}};

    for (const auto& entry : objects) {
        const Bytes qbf = qbfPayload(entry.object);
        writeSeed("qbfDeserializer", std::string(entry.name) + ".qbf", qbf);
        for (const char* format : {"xml", "json"}) {
            const Bytes document = savedDocument(entry.object, format);
            writeSeed(std::string(format) + "Parser", std::string(entry.name) + "." + format, document);
            writeSeed(std::string(format) + "Deserializer", std::string(entry.name) + "." + format, document);
        }
        const Bytes raw = savedDocument(entry.object, "raw");
        // The raw harness adds its own prefix, so the saved one is cut off here. A failed save
        // returns empty bytes, and this test keeps the iterator from running past the end.
        if (raw.size() >= QOR_BINARY_FILE_PREFIX_SIZE)
            writeSeed("rawDeserializer", std::string(entry.name) + ".raw",
                      Bytes(raw.begin() + QOR_BINARY_FILE_PREFIX_SIZE, raw.end()));
        // The byte stream harness walks a qbf schema's start, then indexes the blocks after it.
        writeSeed("bytesStream", std::string(entry.name) + ".schema",
                  withOperations({OP_UINT32_EXT, OP_UINT32_EXT, OP_SHORT_TEXT, OP_UINT32_EXT, OP_SHORT_TEXT, OP_INT32,
                                  OP_UINT32_EXT},
                                 qbf));
    }
    fixture->release();
    leaf->release();
    plain->release();

    // Blocks: a group of two 8-byte-sized blocks, read out of order.
    const Bytes blocks = {0x0C, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    // 0x20 puts 1 in the high three bits, so the first OP_BLOCK_POSITION selects position 1 and
    // the later one, with no argument, position 0.
    writeSeed("bytesStream", "blocks",
              withOperations({OP_BEGIN_GROUP, OP_PUSH_BLOCK, OP_PUSH_BLOCK, OP_END_GROUP,
                              static_cast<unsigned char>(OP_BLOCK_POSITION | 0x20), OP_DOUBLE, OP_BLOCK_POSITION,
                              OP_INT32, OP_POP_GROUP},
                             blocks));
    qor::String encoded;
    qor_encodeStringBase64(qor::String("any carnal pleasure."), encoded);
    // With no operations the count byte is 0, so the reader loop does nothing and the whole text
    // goes to the Base64 decoders.
    writeSeed("bytesStream", "base64", withOperations({}, textBytes(encoded.m_data)));

    const char* const texts[] = {"0x1F", "-0b101", "  010", "12abc", "0xffffffffffffffff", "1.5e3", "-.25",
                                 "a &amp;lt; &quot;b&quot; &apos;", "q\\\"uote\\n\\t\\\\ \\u0041", "1, 2,,3 4\r\n5"};
    // Names follow the array order, text0 to text9, so inserting a text in the middle renames the
    // seeds after it.
    for (size_t index = 0; index < sizeof(texts) / sizeof(texts[0]); ++index)
        writeSeed("textScan", "text" + std::to_string(index), textBytes(texts[index]));

    qor_setApplicationData(nullptr);
    // Seeds already written stay in place even when the result is 1; a wrong argument count
    // returns 2 instead.
    return g_failures == 0 ? 0 : 1;
}
