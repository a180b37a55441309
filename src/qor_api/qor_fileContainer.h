// The file container: the one way to store a whole object and restore it.
//
// A document is, in order: the qbf schema (header-dependent formats only), the XML declaration
// record "xml" (XML only), the file header record "fileHeader" and the object "fileObject". The
// binary families ("raw", "qbf") put a 32-byte prefix in front of it: the 16-byte family magic, the
// XXH64 of the payload with the family's seed and the payload size, both unsigned 64-bit
// little-endian. The text families ("xml", "json") are the serializer's text alone.
//
// A format name (a file extension such as "qgp") selects the family through the serializer
// file-format registry, and the document records it: loading with a format checks that it matches.
//
// Saving to a file never destroys what is there on failure: the document is written to a temporary
// file in the same folder, every write and the close are checked, and only a complete file replaces
// the target.
#ifndef QOR_API_FILE_CONTAINER_H
#define QOR_API_FILE_CONTAINER_H

#include "qor_api_core.h"
#include "qor_serializedField.h"
#include "qor_serializer.h"

#include <cstdint>

// XXH64 seeds of the binary families, chosen by the magic that precedes the payload.
constexpr uint64_t QOR_BINARY_QBF_FILE_FORMAT_SEED = 0xf3e031aa0b4b71acull;
constexpr uint64_t QOR_BINARY_RAW_FILE_FORMAT_SEED = 0x9375e58bc0c5ba10ull;
// Magic, digest and size.
constexpr size_t QOR_BINARY_FILE_PREFIX_SIZE = 32;

namespace qor {

namespace fileContainerKeys {
QOR_SERIALIZED_KEY(format, "format")
QOR_SERIALIZED_KEY(version, "version")
QOR_SERIALIZED_KEY(info, "info")
QOR_SERIALIZED_KEY(encoding, "encoding")
QOR_SERIALIZED_KEY(xml, "xml")
QOR_SERIALIZED_KEY(fileHeader, "fileHeader")
QOR_SERIALIZED_KEY(fileObject, "fileObject")
} // namespace fileContainerKeys

// "fileHeader": the format name the document was saved with, the version (100) and an info text.
// Binary formats get the three fields in one pass; text formats get format and version as
// attributes, then info as an element. Reading keeps the value of a field the data lacks.
struct FileFormatHeader {
    FileFormatHeader() { init_This(); }
    FileFormatHeader(const FileFormatHeader& source) { copy_Backwards(source); }
    FileFormatHeader& operator=(const FileFormatHeader& source)
    {
        copy_Backwards(source);
        return *this;
    }
    virtual ~FileFormatHeader() {}

    virtual bool_t readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }
    virtual bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
        });
    }

    void init_This()
    {
        m_format.clear();
        m_version = 100;
        m_info.clear();
    }
    void copy_Backwards(const FileFormatHeader& source)
    {
        m_format = source.m_format;
        m_version = source.m_version;
        m_info = source.m_info;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        return deserializer->readSingleStringVariable(fileContainerKeys::format(), found, m_format, nullptr) &&
               deserializer->readSingleUInt32Variable(fileContainerKeys::version(), found, m_version, nullptr) &&
               deserializer->readSingleStringVariable(fileContainerKeys::info(), found, m_info, nullptr);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        if (headerPass)
            return serializer->writeHeaderSingleStringVariable(fileContainerKeys::format(), m_format, headerFlag) &&
                   serializer->writeHeaderSingleUInt32Variable(fileContainerKeys::version(), m_version, headerFlag) &&
                   serializer->writeHeaderSingleStringVariable(fileContainerKeys::info(), m_info, headerFlag);
        const bool_t binary = serializer->isBinaryFormat();
        if (binary || propertyPass) {
            if (!serializer->writeSingleStringVariable(fileContainerKeys::format(), m_format, 1, nullptr)) return 0;
            if (!serializer->writeSingleUInt32Variable(fileContainerKeys::version(), m_version, 0, 1, nullptr))
                return 0;
        }
        if (binary || !propertyPass) {
            if (!serializer->writeSingleStringVariable(fileContainerKeys::info(), m_info, 0, nullptr)) return 0;
        }
        return 1;
    }

    String m_format;
    uint32_t m_version;
    String m_info;
};

// "xml": the XML declaration of a document (version "1.0", encoding "utf-8"), both attributes.
// Reading takes both fields and checks neither.
struct XmlFormatHeader {
    XmlFormatHeader() { init_This(); }
    XmlFormatHeader(const XmlFormatHeader& source) { copy_Backwards(source); }
    XmlFormatHeader& operator=(const XmlFormatHeader& source)
    {
        copy_Backwards(source);
        return *this;
    }
    virtual ~XmlFormatHeader() {}

    virtual bool_t readSerialized(IDeserializer* deserializer) { return readSerialized_This(deserializer); }
    virtual bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag)
    {
        return runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeSerialized_This(serializer, propertyPass, headerPass, headerFlag);
        });
    }

    void init_This()
    {
        m_version = "1.0";
        m_encoding = "utf-8";
    }
    void copy_Backwards(const XmlFormatHeader& source)
    {
        m_version = source.m_version;
        m_encoding = source.m_encoding;
    }
    bool_t readSerialized_This(IDeserializer* deserializer)
    {
        bool_t found = 0;
        return deserializer->readSingleStringVariable(fileContainerKeys::version(), found, m_version, nullptr) &&
               deserializer->readSingleStringVariable(fileContainerKeys::encoding(), found, m_encoding, nullptr);
    }
    bool_t writeSerialized_This(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag)
    {
        return writeSingleStringField(serializer, fileContainerKeys::version(), m_version, propertyPass, headerPass,
                                      headerFlag) &&
               writeSingleStringField(serializer, fileContainerKeys::encoding(), m_encoding, propertyPass, headerPass,
                                      headerFlag);
    }

    String m_version;
    String m_encoding;
};

// The whole document into a serializer on which begin has been called: the schema (when the
// format needs one), "xml" (XML serializer only), "fileHeader", then object as "fileObject". The
// caller reads the output afterwards. False for a null object.
bool_t writeHeaderAndObjectToFile(ISerializer* serializer, FileFormatHeader& header, IObject* object);
// "xml" (XML deserializer only; its absence fails) and "fileHeader" from a begun deserializer;
// found tells whether "fileHeader" was there.
bool_t readHeaderFromFile(IDeserializer* deserializer, bool_t& found, FileFormatHeader& header);

// The serializer family of a serializer or deserializer by its class name ("QbfSerializer" gives
// "qbf", "RawDeserializer" "raw", ...); empty for any other class.
const String& getSerializerFamilyName(const IObject* serializerOrDeserializer);

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::XmlFormatHeader, "XmlFormatHeader")

// An empty directory stands for the current working directory; a given one is used unchanged and
// must end with "/". File entry points: a relative path is joined to the directory, backslashes
// become "/", and an empty format means the path's extension ("qbf" when loading a path without
// one, then without format check).

// Appends the object's document (in its container for the binary families) to data.
bool_t qor_saveToData(qor::IObject* object, qor::Array<unsigned char>& data, const qor::String& format,
                      bool_t saveDeferredFiles, const qor::String& directory);
// Writes the same bytes to the file, replacing it only once they are all stored.
bool_t qor_saveToFile(qor::IObject* object, const qor::String& path, const qor::String& format,
                      bool_t saveDeferredFiles, const qor::String& directory);
// A new object (owned by the caller) restored from a document, or null.
qor::IObject* qor_loadFromData(const qor::Array<unsigned char>& data, const qor::String& format,
                               const qor::String& directory);
qor::IObject* qor_loadFromFile(const qor::String& path, const qor::String& format, const qor::String& directory);

#endif
