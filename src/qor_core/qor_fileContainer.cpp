// The file container and the four load/save entry points (qor_fileContainer.h).
#include "qor_fileContainer.h"

#include "qor_api_stream.h"
#include "qor_applicationData.h"
#include "qor_atomicFileWriter.h"
#include "qor_classGUIDs.h"
#include "qor_guid.h"
#include "qor_log.h"
#include "qor_memory.h"
#include "qor_process.h"
#include "qor_serializerObjects.h"

#include <cerrno>
#include <cstring>

namespace qor {

namespace {

// A family's magic and seed, and the class names of its serializer and deserializer.
struct SerializerFamilyEntry {
    // The class names are compared as exact text by hasClassName, so an entry must spell them just
    // as getClassName returns them.
    const char* m_family;
    const char* m_serializerClassName;
    const char* m_deserializerClassName;
};

// The order must stay that of the names in familyName, because getSerializerFamilyName uses the
// index found here to read that list: index 2 is "xml" in both. A new family needs an entry in
// each.
const SerializerFamilyEntry g_families[] = {
    {"raw", "RawSerializer", "RawDeserializer"},
    {"qbf", "QbfSerializer", "QbfDeserializer"},
    {"xml", "XmlSerializer", "XmlDeserializer"},
    {"json", "JsonSerializer", "JsonDeserializer"},
};

// The index is not checked; it must come from a position in g_families.
const String& familyName(size_t index)
{
    // The strings are static so that the returned references stay valid after the call. They are
    // built once, at the first call.
    static const String names[] = {String("raw"), String("qbf"), String("xml"), String("json")};
    return names[index];
}

// Compares the reported class name and not the type, so a class that extends a serializer but
// reports another name does not match. The object must not be null, since it is dereferenced at
// once.
bool_t hasClassName(const IObject* object, const char* className)
{
    return std::strcmp(object->getClassName().m_data, className) == 0;
}

// Stores the lowest byte first whatever the byte order of the machine, so a document can move
// between machines: 0x0102 becomes 02 01 followed by six zero bytes. The destination needs room
// for 8 bytes.
void writeUInt64LittleEndian(unsigned char* destination, uint64_t value)
{
    for (int byte = 0; byte < 8; ++byte) destination[byte] = static_cast<unsigned char>(value >> (8 * byte));
}

// The inverse of writeUInt64LittleEndian. It starts with byte 7, the highest, and shifts it up as
// the lower ones follow, so 02 01 and six zero bytes give 0x0102 again.
uint64_t readUInt64LittleEndian(const unsigned char* source)
{
    uint64_t value = 0;
    for (int byte = 7; byte >= 0; --byte) value = (value << 8) | source[byte];
    return value;
}

// The 32-byte prefix of a binary document: the qbf magic and seed for the qbf serializer, the raw
// ones for any other binary serializer.
void buildContainerPrefix(const ISerializer* serializer, const void* payload, uint64_t size,
                          unsigned char prefix[QOR_BINARY_FILE_PREFIX_SIZE])
{
    // The layout is magic in bytes 0 to 15, digest in 16 to 23 and payload size in 24 to 31.
    // checkContainerPrefix reads the same offsets, so both must change together.
    const bool_t qbf = hasClassName(serializer, "QbfSerializer");
    const guid_t& magic = qbf ? QOR_BINARY_QBF_FILE_FORMAT_GUID : QOR_BINARY_RAW_FILE_FORMAT_GUID;
    const uint64_t seed = qbf ? QOR_BINARY_QBF_FILE_FORMAT_SEED : QOR_BINARY_RAW_FILE_FORMAT_SEED;
    std::memcpy(prefix, magic.m_bytes, 16);
    // The digest covers only the payload. The magic and the size are not part of it, and a reader
    // detects a wrong size only through the digest of the bytes it selects.
    writeUInt64LittleEndian(prefix + 16, qor_xxHash64(payload, size, seed));
    writeUInt64LittleEndian(prefix + 24, size);
}

// Outcome of the container checks, in the order they run; each failure has its message per
// entry point.
enum ContainerCheckEnum {
    CONTAINER_VALID,
    CONTAINER_NOT_ENOUGH_DATA,
    // The document carries the qbf magic but the caller's deserializer is the raw one.
    CONTAINER_QBF_FOR_RAW,
    // The reverse case: raw magic, qbf deserializer.
    CONTAINER_RAW_FOR_QBF,
    CONTAINER_BAD_MAGIC,
    // The prefix was readable, but the digest of the payload differs from the stored one.
    CONTAINER_CORRUPTED,
};

// What the prefix of a binary document says; payloadSize is bounded by the bytes present.
struct ContainerPrefix {
    // Follows from the magic found in the document and not from the deserializer, because the
    // digest was made with the seed that belongs to that magic.
    uint64_t m_seed = 0;
    uint64_t m_digest = 0;
    uint64_t m_payloadSize = 0;
};

// Checks the prefix of a binary document of total size n (prefix holds its first min(n, 32)
// bytes) for the given deserializer.
ContainerCheckEnum checkContainerPrefix(const unsigned char* prefix, uint64_t n, const IDeserializer* deserializer,
                                        ContainerPrefix& out)
{
    // The length is tested twice, here for the magic and below for the rest of the prefix. A
    // document of 20 bytes with an unknown magic is therefore reported as CONTAINER_BAD_MAGIC, and
    // one with a known magic as CONTAINER_NOT_ENOUGH_DATA.
    if (n < 16) return CONTAINER_NOT_ENOUGH_DATA;
    if (std::memcmp(prefix, QOR_BINARY_QBF_FILE_FORMAT_GUID.m_bytes, 16) == 0) {
        // Only the raw deserializer is refused here and only the qbf one below; a binary
        // deserializer with another class name accepts both magics.
        if (hasClassName(deserializer, "RawDeserializer")) return CONTAINER_QBF_FOR_RAW;
        out.m_seed = QOR_BINARY_QBF_FILE_FORMAT_SEED;
    } else if (std::memcmp(prefix, QOR_BINARY_RAW_FILE_FORMAT_GUID.m_bytes, 16) == 0) {
        if (hasClassName(deserializer, "QbfDeserializer")) return CONTAINER_RAW_FOR_QBF;
        out.m_seed = QOR_BINARY_RAW_FILE_FORMAT_SEED;
    } else {
        return CONTAINER_BAD_MAGIC;
    }
    if (n < QOR_BINARY_FILE_PREFIX_SIZE) return CONTAINER_NOT_ENOUGH_DATA;
    out.m_digest = readUInt64LittleEndian(prefix + 16);
    const uint64_t storedSize = readUInt64LittleEndian(prefix + 24);
    const uint64_t present = n - QOR_BINARY_FILE_PREFIX_SIZE;
    // Bytes after the stored size are ignored, and a stored size beyond the end is cut to what is
    // there. With n = 142 and a stored size of 100, 110 bytes are present and 100 are used. With n
    // = 100 the payload is 68 bytes, and the digest check then decides.
    out.m_payloadSize = storedSize < present ? storedSize : present;
    // An empty payload is refused here, so callers can rely on a size of at least 1 once the
    // result is CONTAINER_VALID.
    if (out.m_payloadSize == 0) return CONTAINER_NOT_ENOUGH_DATA;
    return CONTAINER_VALID;
}

// Call it only after checkContainerPrefix returned CONTAINER_VALID, which fills in the seed,
// digest and size. The payload pointer must already be past the prefix and cover m_payloadSize
// bytes.
ContainerCheckEnum checkPayloadDigest(const void* payload, const ContainerPrefix& prefix)
{
    return qor_xxHash64(payload, prefix.m_payloadSize, prefix.m_seed) == prefix.m_digest ? CONTAINER_VALID
                                                                                           : CONTAINER_CORRUPTED;
}

// The directory argument, or the working directory with its trailing "/".
String resolveDirectory(const String& directory)
{
    // m_size counts the terminating zero, so a value above 1 means at least one character. A given
    // directory is returned unchanged and needs its own trailing "/", because resolvePath joins
    // without adding one.
    if (directory.m_size > 1) return directory;
    String workingDirectory;
    qor_getCurrentWorkingDirectory(workingDirectory);
    return workingDirectory;
}

// An absolute path as is, else joined to the directory; backslashes become "/" afterwards, so a
// path that begins with "\" counts as relative.
String resolvePath(const String& path, const String& directory)
{
    // With the directory "/data/" the path "a.xml" becomes "/data/a.xml", while "/tmp/a.xml"
    // ignores the directory.
    String resolved = path.isAbsolutePath() ? path : directory + path;
    resolved.setCoherentPathSlashes();
    return resolved;
}

// The text after the last "." of the path (not a "." in the first character), or empty.
String getPathExtension(const String& path)
{
    const size_t length = path.getLength();
    // position is one past the character under test, and the loop ends before it tests the first
    // one. For "a.xml" it runs from 5 down to 2, finds the "." at index 1 and takes the 3
    // characters from index 2; ".xml" gives the empty text.
    for (size_t position = length; position > 1; --position) {
        if (path.m_data[position - 1] == '.') {
            String extension;
            extension.assignUTF8SubString(path.m_data + position, length - position);
            return extension;
        }
    }
    return String("");
}

// Releases what a load took, in every outcome.
struct LoadResources {
    // Each pointer is stored here as soon as it is obtained, so that every early return of a load
    // releases it.
    IDeserializer* m_deserializer = nullptr;
    bool_t m_begun = 0;
    IInputStreamFile* m_stream = nullptr;

    ~LoadResources()
    {
        if (m_deserializer != nullptr) {
            // end() pairs with a begin() that succeeded and has to run before the release, while
            // the deserializer is still held.
            if (m_begun) m_deserializer->end();
            m_deserializer->release();
        }
        // qor_loadFromFile releases the stream early and then sets the pointer to null, which
        // keeps this from releasing it a second time.
        if (m_stream != nullptr) m_stream->release();
    }
};

// The counterpart of LoadResources for the two save functions, with the same rule: end() only
// after a successful begin(), and before the release.
struct SaveResources {
    ISerializer* m_serializer = nullptr;
    bool_t m_begun = 0;

    ~SaveResources()
    {
        if (m_serializer != nullptr) {
            if (m_begun) m_serializer->end();
            m_serializer->release();
        }
    }
};

// A save to a file that fails leaves in errno the system's reason why the file was not written, or 0
// when it failed otherwise, as an image export does. Declared before the save's other resources, it
// sets errno after their release.
struct SaveToFileOutcome {
    // Stays 0 until the last step of the save, so each return before that counts as a failure
    // without any extra code.
    bool_t m_saved = 0;
    int32_t m_errorNumber = 0;

    ~SaveToFileOutcome()
    {
        // Logging and the releases may overwrite errno on the way out, so the number is kept in
        // the member and put back here. After a successful save errno is not touched.
        if (!m_saved) errno = m_errorNumber;
    }
};

// readHeaderFromFile passes this text to qor_printLog as the signature, so the message appears
// under this member's name and not under that of the free function.
const char* const READ_HEADER_FROM_FILE_SIGNATURE =
    "bool_t qor::IDeserializer::readHeaderFromFile(bool_t&, qor::FileFormatHeader&)";

} // namespace

// Accepts a serializer or a deserializer, since both class names of an entry are tested. An object
// of no listed class gives the empty string, not an error.
const String& getSerializerFamilyName(const IObject* serializerOrDeserializer)
{
    for (size_t index = 0; index < sizeof(g_families) / sizeof(g_families[0]); ++index)
        if (hasClassName(serializerOrDeserializer, g_families[index].m_serializerClassName) ||
            hasClassName(serializerOrDeserializer, g_families[index].m_deserializerClassName))
            return familyName(index);
    return String::getConstEmpty();
}

// Works in up to two passes over the same object. A serializer that depends on a header first gets
// the structures declared, then every serializer gets the data: the declaration for xml,
// "fileHeader", "fileObject". The readers expect this order. A failure may leave partial output in
// the serializer, which both callers discard.
bool_t writeHeaderAndObjectToFile(ISerializer* serializer, FileFormatHeader& header, IObject* object)
{
    // A null object is refused before anything is written, so neither save function can produce a
    // document without an object.
    if (object == nullptr) return 0;
    // The declarations must be complete, and the header pass ended, before the first data variable
    // is written below.
    if (serializer->isHeaderDependant()) {
        if (!serializer->beginWriteHeader()) return 0;
        bool_t headerFlag = 0;
        // Only the pass itself and the "fileObject" declaration decide; the schema's own results
        // show again in the data pass.
        writeHeaderSingleStructureTypeVariable(serializer, fileContainerKeys::fileHeader(), header, headerFlag);
        declareObjectStructure(getTopLevelSerializer(serializer), object, headerFlag);
        if (!serializer->writeHeaderVariable(fileContainerKeys::fileObject(), RAW_TYPE_OBJECT, 0,
                                             String::getConstEmpty()))
            return 0;
        serializer->endWriteHeader();
    }
    // The xml declaration has to come first, because readHeaderFromFile looks for it before it
    // reads "fileHeader".
    if (hasClassName(serializer, "XmlSerializer")) {
        const XmlFormatHeader declaration;
        if (!writeSingleStructureTypeVariable(serializer, fileContainerKeys::xml(), declaration, 1)) return 0;
    }
    if (!writeSingleStructureTypeVariable(serializer, fileContainerKeys::fileHeader(), header, 0)) return 0;
    return writeSingleObject<IObject>(serializer, fileContainerKeys::fileObject(), object);
}

// The return value tells whether the read worked and found whether the header was there, so a
// caller must test both, as readDocument does.
bool_t readHeaderFromFile(IDeserializer* deserializer, bool_t& found, FileFormatHeader& header)
{
    if (hasClassName(deserializer, "XmlDeserializer")) {
        XmlFormatHeader declaration;
        // found is used twice: here for the xml declaration, then for "fileHeader". Only the
        // second meaning reaches a caller that gets a result other than 0.
        if (!readSingleStructureTypeVariable(deserializer, fileContainerKeys::xml(), found, declaration)) return 0;
        // A readable xml document without its declaration is treated as a failure, with its own
        // log line ahead of the one the caller writes.
        if (!found) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", READ_HEADER_FROM_FILE_SIGNATURE,
                         "Xml header not found, non standard xml format");
            return 0;
        }
    }
    return readSingleStructureTypeVariable(deserializer, fileContainerKeys::fileHeader(), found, header);
}

} // namespace qor

using qor::ContainerCheckEnum;

// Appends the document to data without clearing it first. The bytes are added only after the last
// check that can fail, so a save that returns 0 leaves data as it was. The format must be given,
// since there is no path to derive it from.
bool_t qor_saveToData(qor::IObject* object, qor::Array<unsigned char>& data, const qor::String& format,
                      bool_t saveDeferredFiles, const qor::String& directory)
{
    if (qor_getApplicationData() == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot save file format %s to data", format.m_data);
        return 0;
    }
    qor::SaveResources resources;
    resources.m_serializer = qor_getSerializerFromFileFormat(format);
    qor::ISerializer* serializer = resources.m_serializer;
    if (serializer == nullptr) {
        QOR_LOG_WARNING("Unable to find serializer for format: %s", format.m_data);
        return 0;
    }
    // The assignment inside the condition is intended: it records the result for SaveResources,
    // which calls end() only when begin() succeeded.
    if (!(resources.m_begun = serializer->begin())) {
        QOR_LOG_WARNING("The serializer cannot be initialized: bad internal state");
        return 0;
    }
    // The directory and the flag must be set before writeHeaderAndObjectToFile, which does the
    // whole serialization.
    serializer->setCurrentDirectory(qor::resolveDirectory(directory));
    serializer->setSaveDeferredFiles(saveDeferredFiles);
    qor::FileFormatHeader header;
    header.m_format = format;
    if (!qor::writeHeaderAndObjectToFile(serializer, header, object)) {
        QOR_LOG_WARNING("The object cannot be serialized into data: bad object content");
        return 0;
    }
    // The output is fetched from the serializer and copied into data while resources still holds
    // it; the pointer must not be used after this function returns.
    const void* output = serializer->getOutputData();
    const size_t size = serializer->getOutputSize();
    // Only binary documents get the 32-byte prefix. A text document is the bare serializer output,
    // so other tools can read it directly.
    if (serializer->isBinaryFormat()) {
        unsigned char prefix[QOR_BINARY_FILE_PREFIX_SIZE];
        qor::buildContainerPrefix(serializer, output, size, prefix);
        data.pushBackRange(prefix, sizeof(prefix));
    }
    if (size != 0) data.pushBackRange(output, size);
    return 1;
}

// Returns 1 only when the complete document is in place. On failure errno tells a system reason,
// or is 0 when the cause lies elsewhere, such as a missing serializer. Unlike qor_loadFromFile it
// has no "qbf" fallback: without a format, the extension alone selects the serializer.
bool_t qor_saveToFile(qor::IObject* object, const qor::String& path, const qor::String& format,
                      bool_t saveDeferredFiles, const qor::String& directory)
{
    // Must remain the first local. Locals are destroyed in reverse order, so its destructor runs
    // after those of the file and the serializer and has the last word on errno.
    qor::SaveToFileOutcome outcome;
    // The path is resolved before the first check because the log messages name the full path.
    const qor::String resolvedDirectory = qor::resolveDirectory(directory);
    const qor::String resolvedPath = qor::resolvePath(path, resolvedDirectory);
    if (qor_getApplicationData() == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot export file format %s to file %s", format.m_data,
                        resolvedPath.m_data);
        return 0;
    }
    // A given format wins over the extension: "a.dat" with the format "xml" is written as xml, and
    // "a.json" without a format as json.
    const qor::String resolvedFormat = format.m_size > 1 ? format : qor::getPathExtension(resolvedPath);
    qor::SaveResources resources;
    resources.m_serializer = qor_getSerializerFromFileFormat(resolvedFormat);
    qor::ISerializer* serializer = resources.m_serializer;
    if (serializer == nullptr) {
        QOR_LOG_WARNING("Unable to find serializer for format: %s", resolvedFormat.m_data);
        return 0;
    }
    // The document goes to a new file beside the target, which it replaces only once complete (a
    // failed save leaves an existing file as it was), or, for a file that is not the writer's own
    // plain file, into the target itself, as a plain write would.
    qor::AtomicFileWriter file(resolvedPath);
    // The file is opened before the object is serialized, so a path that cannot be written fails
    // before that work is done.
    if (!file.open()) {
        outcome.m_errorNumber = file.getErrorNumber();
        QOR_LOG_WARNING("Unable to open file: %s for writing: %s", resolvedPath.m_data,
                        qor::AtomicFileWriter::describeError(outcome.m_errorNumber));
        return 0;
    }
    if (!(resources.m_begun = serializer->begin())) {
        QOR_LOG_WARNING("The serializer cannot be initialized: bad internal state");
        return 0;
    }
    serializer->setCurrentDirectory(resolvedDirectory);
    serializer->setSaveDeferredFiles(saveDeferredFiles);
    qor::FileFormatHeader header;
    // The header stores the resolved format, so a load that derives its format from the same
    // extension finds the two equal.
    header.m_format = resolvedFormat;
    // m_errorNumber is still 0 on this path, so errno ends as 0 and the caller can tell a content
    // problem from a system one.
    if (!qor::writeHeaderAndObjectToFile(serializer, header, object)) {
        QOR_LOG_WARNING("The object cannot be serialized into data: bad object content");
        return 0;
    }
    const void* output = serializer->getOutputData();
    const size_t size = serializer->getOutputSize();
    if (serializer->isBinaryFormat()) {
        unsigned char prefix[QOR_BINARY_FILE_PREFIX_SIZE];
        qor::buildContainerPrefix(serializer, output, size, prefix);
        // The three writes cover the 16 + 8 + 8 = 32 bytes of the prefix: magic, digest and size.
        file.write(prefix, 16);
        file.write(prefix + 16, 8);
        file.write(prefix + 24, 8);
    }
    // A failed write makes the later ones and the close fail too.
    file.write(output, size);
    // The writes above are not tested one by one, so this is where their failure is noticed. It
    // must be tested before replaceTarget, or an incomplete document could take the place of a
    // good file.
    if (!file.close()) {
        outcome.m_errorNumber = file.getErrorNumber();
        QOR_LOG_WARNING("Unable to write file: %s. The document was not stored completely: %s", resolvedPath.m_data,
                        qor::AtomicFileWriter::describeError(outcome.m_errorNumber));
        return 0;
    }
    if (!file.replaceTarget()) {
        outcome.m_errorNumber = file.getErrorNumber();
        QOR_LOG_WARNING("Unable to write file: %s. The completed document cannot replace it: %s", resolvedPath.m_data,
                        qor::AtomicFileWriter::describeError(outcome.m_errorNumber));
        return 0;
    }
    // Set after the last step that can fail; from here the destructor of outcome leaves errno
    // alone.
    outcome.m_saved = 1;
    return 1;
}

namespace {

// Reads "fileHeader", checks the format and reads "fileObject" from a begun deserializer; the
// caller logs the outcome in its own wording.
enum DocumentReadEnum { DOCUMENT_READ, DOCUMENT_BAD_HEADER, DOCUMENT_FORMAT_MISMATCH, DOCUMENT_BAD_OBJECT };

// Shared by both load functions. object is null unless the result is DOCUMENT_READ. storedFormat
// is filled as soon as the header is read, so that the caller can name it when the formats differ.
DocumentReadEnum readDocument(qor::IDeserializer* deserializer, const qor::String& format, qor::String& storedFormat,
                              qor::IObject*& object)
{
    object = nullptr;
    qor::FileFormatHeader header;
    bool_t found = 0;
    if (!qor::readHeaderFromFile(deserializer, found, header) || !found) return DOCUMENT_BAD_HEADER;
    storedFormat = header.m_format;
    // An empty requested format accepts whatever the header says. Otherwise the texts must be
    // equal: a request for "xml" refuses a document whose header says "qbf".
    if (format.m_size > 1 && format != header.m_format) return DOCUMENT_FORMAT_MISMATCH;
    qor::IObject* rtnObject = nullptr;
    // Reset because it is still 1 from the header; otherwise a read that left it alone would seem
    // to have found the object.
    found = 0;
    const bool_t read = qor::readSingleObject<qor::IObject>(deserializer, qor::fileContainerKeys::fileObject(), found,
                                                             &rtnObject, qor::String::getConstEmpty());
    if (!read || !found) return DOCUMENT_BAD_OBJECT;
    QOR_ASSERT(rtnObject != NULL);
    object = rtnObject;
    return DOCUMENT_READ;
}

} // namespace

// Checks the prefix and the digest of a binary document before the deserializer sees any byte,
// then reads the header and the object. Every failure logs one reason and gives null. The object
// is passed on as readSingleObject delivered it, with no addRef or release here.
qor::IObject* qor_loadFromData(const qor::Array<unsigned char>& data, const qor::String& format,
                               const qor::String& directory)
{
    if (qor_getApplicationData() == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot load file format %s from data", format.m_data);
        return nullptr;
    }
    qor::LoadResources resources;
    resources.m_deserializer = qor_getDeserializerFromFileFormat(format);
    qor::IDeserializer* deserializer = resources.m_deserializer;
    if (deserializer == nullptr) {
        QOR_LOG_WARNING("Unable to find deserializer for format: %s", format.m_data);
        return nullptr;
    }
    // The payload is not copied: the deserializer works on the bytes of data, which must stay
    // unchanged until the function returns.
    const unsigned char* payload = data.getData();
    uint64_t size = data.getSize();
    if (deserializer->isBinaryFormat()) {
        qor::ContainerPrefix prefix;
        ContainerCheckEnum check = qor::checkContainerPrefix(payload, size, deserializer, prefix);
        // The digest can be computed only when the prefix is valid, since the payload size and the
        // seed come from it. For 132 bytes with a stored size of 100, the payload starts at byte
        // 32 and size becomes 100.
        if (check == qor::CONTAINER_VALID) {
            payload += QOR_BINARY_FILE_PREFIX_SIZE;
            size = prefix.m_payloadSize;
            check = qor::checkPayloadDigest(payload, prefix);
        }
        switch (check) {
        case qor::CONTAINER_VALID:
            break;
        case qor::CONTAINER_NOT_ENOUGH_DATA:
            QOR_LOG_WARNING("Unable to deserialize data. Not enough data");
            return nullptr;
        case qor::CONTAINER_QBF_FOR_RAW:
            QOR_LOG_WARNING("Unable to deserialize raw format because file format is qbf");
            return nullptr;
        case qor::CONTAINER_RAW_FOR_QBF:
            QOR_LOG_WARNING("Unable to deserialize qbf format because file format is raw");
            return nullptr;
        case qor::CONTAINER_BAD_MAGIC:
            QOR_LOG_WARNING("Unable to deserialize data. Corrupted header identifier");
            return nullptr;
        case qor::CONTAINER_CORRUPTED:
            QOR_LOG_WARNING("Unable to deserialize data. Corrupted data");
            return nullptr;
        }
    }
    // Same pattern as in the save functions: the result is kept so that LoadResources knows
    // whether end() is due.
    if (!(resources.m_begun = deserializer->begin(payload, size))) {
        QOR_LOG_WARNING("The deserializer cannot be initialized from data: bad data content");
        return nullptr;
    }
    deserializer->setCurrentDirectory(qor::resolveDirectory(directory));
    qor::String storedFormat;
    qor::IObject* object = nullptr;
    switch (readDocument(deserializer, format, storedFormat, object)) {
    case DOCUMENT_READ:
        return object;
    case DOCUMENT_BAD_HEADER:
        QOR_LOG_WARNING("The file header cannot be deserialized from data: bad data format");
        return nullptr;
    case DOCUMENT_FORMAT_MISMATCH:
        QOR_LOG_WARNING("The file format: %s doesn't match the requested format: %s", storedFormat.m_data,
                        format.m_data);
        return nullptr;
    case DOCUMENT_BAD_OBJECT:
        QOR_LOG_WARNING("The object cannot be deserialized from data: bad data format");
        return nullptr;
    }
    // Every enumerator above returns; this covers a value outside the enumeration.
    return nullptr;
}

// Does the work of qor_loadFromData on a file, with two differences: the format may come from the
// extension, and the prefix is read and checked before memory is taken for the payload.
qor::IObject* qor_loadFromFile(const qor::String& path, const qor::String& format, const qor::String& directory)
{
    const qor::String resolvedDirectory = qor::resolveDirectory(directory);
    const qor::String resolvedPath = qor::resolvePath(path, resolvedDirectory);
    if (qor_getApplicationData() == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot import file format %s from file %s", format.m_data,
                        resolvedPath.m_data);
        return nullptr;
    }
    const qor::String resolvedFormat = format.m_size > 1 ? format : qor::getPathExtension(resolvedPath);
    // A path without an extension, such as "/data/scene", is tried as qbf. Only the lookup uses
    // this value; resolvedFormat stays empty, so readDocument accepts any format named in the
    // header.
    const qor::String lookupFormat = resolvedFormat.m_size > 1 ? resolvedFormat : qor::String("qbf");
    // The deserializer reads the payload in place: the block outlives it.
    qor::Array<unsigned char> payload;
    qor::LoadResources resources;
    resources.m_deserializer = qor_getDeserializerFromFileFormat(lookupFormat);
    qor::IDeserializer* deserializer = resources.m_deserializer;
    if (deserializer == nullptr) {
        QOR_LOG_WARNING("Unable to find deserializer for format: %s", lookupFormat.m_data);
        return nullptr;
    }
    // The stream goes into resources at once, so each return before the explicit release below
    // still frees it.
    resources.m_stream = qor_createObject<qor::IInputStreamFile>();
    qor::IInputStreamFile* stream = resources.m_stream;
    if (stream == nullptr || !stream->open(resolvedPath)) {
        QOR_LOG_WARNING("Unable to open file: %s for reading", resolvedPath.m_data);
        return nullptr;
    }
    const uint64_t n = stream->getFileSize();
    // The whole payload is read into one block, sized by what the file really holds.
    ContainerCheckEnum check = qor::CONTAINER_VALID;
    if (deserializer->isBinaryFormat()) {
        unsigned char prefixBytes[QOR_BINARY_FILE_PREFIX_SIZE];
        // A file of 20 bytes is asked for 20 and not 32, so a short file reaches
        // checkContainerPrefix, which names the real cause. For an empty file nothing is read, and
        // that check returns on n alone without looking at prefixBytes.
        const size_t prefixSize = n < QOR_BINARY_FILE_PREFIX_SIZE ? static_cast<size_t>(n) : sizeof(prefixBytes);
        qor::ContainerPrefix prefix;
        if (prefixSize != 0 && stream->readBytes(prefixBytes, prefixSize) != prefixSize)
            check = qor::CONTAINER_NOT_ENOUGH_DATA;
        else
            check = qor::checkContainerPrefix(prefixBytes, n, deserializer, prefix);
        if (check == qor::CONTAINER_VALID) {
            // The size is already limited to the bytes in the file, so a damaged size field cannot
            // request a block larger than the file.
            payload.resize(prefix.m_payloadSize, 0, 0);
            if (stream->readBytes(payload.getData(), prefix.m_payloadSize) != prefix.m_payloadSize)
                check = qor::CONTAINER_NOT_ENOUGH_DATA;
            else
                check = qor::checkPayloadDigest(payload.getData(), prefix);
        }
    } else if (n != 0) {
        // A read of 0 bytes would mean "the rest of the file": an empty file is read as nothing.
        payload.resize(n, 0, 0);
        if (stream->readBytes(payload.getData(), n) != n) check = qor::CONTAINER_NOT_ENOUGH_DATA;
    }
    // The file is not needed any more: nested loads of the object do not keep it open.
    stream->release();
    // Cleared so that the destructor of resources does not release the stream again.
    resources.m_stream = nullptr;
    // The check is evaluated only here, after the release, so success and failure both close the
    // file in one place.
    switch (check) {
    case qor::CONTAINER_VALID:
        break;
    case qor::CONTAINER_NOT_ENOUGH_DATA:
        QOR_LOG_WARNING("Unable to deserialize file: %s. Not enough data", resolvedPath.m_data);
        return nullptr;
    case qor::CONTAINER_QBF_FOR_RAW:
        QOR_LOG_WARNING("Unable to deserialize raw format because file format is qbf");
        return nullptr;
    case qor::CONTAINER_RAW_FOR_QBF:
        QOR_LOG_WARNING("Unable to deserialize qbf format because file format is raw");
        return nullptr;
    case qor::CONTAINER_BAD_MAGIC:
        QOR_LOG_WARNING("Unable to deserialize file: %s. Corrupted header identifier", resolvedPath.m_data);
        return nullptr;
    case qor::CONTAINER_CORRUPTED:
        QOR_LOG_WARNING("Unable to deserialize file: %s. Corrupted data", resolvedPath.m_data);
        return nullptr;
    }
    // An empty text file arrives here with a size of 0; whether that is acceptable is left to
    // begin().
    if (!(resources.m_begun = deserializer->begin(payload.getData(), payload.getSize()))) {
        QOR_LOG_WARNING("The deserializer cannot be initialized from loaded data: bad data content");
        return nullptr;
    }
    deserializer->setCurrentDirectory(resolvedDirectory);
    qor::String storedFormat;
    qor::IObject* object = nullptr;
    // Passes resolvedFormat and not lookupFormat, so the "qbf" fallback is never compared with the
    // header.
    switch (readDocument(deserializer, resolvedFormat, storedFormat, object)) {
    case DOCUMENT_READ:
        return object;
    case DOCUMENT_BAD_HEADER:
        QOR_LOG_WARNING("The file header cannot be deserialized from data: bad data format");
        return nullptr;
    case DOCUMENT_FORMAT_MISMATCH:
        QOR_LOG_WARNING("The file format: %s doesn't match the requested format: %s", storedFormat.m_data,
                        resolvedFormat.m_data);
        return nullptr;
    case DOCUMENT_BAD_OBJECT:
        QOR_LOG_WARNING("The object cannot be deserialized from loaded data: bad data format");
        return nullptr;
    }
    return nullptr;
}
