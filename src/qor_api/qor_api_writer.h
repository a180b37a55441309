// qor::IWriter / qor::IBinaryWriter / qor::ITextWriter / qor::IJsonWriter / qor::IXmlWriter: the
// objects that own the output bytes of a serializer. The binary writer adds the byte-level encodings
// of the binary formats; text writers append their text to the output array. Operation lists
// follow the convention of qor_api_object.h.
#ifndef QOR_API_WRITER_H
#define QOR_API_WRITER_H

#include "qor_api_core.h"
#include "qor_array.h"
#include "qor_api_object.h"
#include "qor_rawType.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>
#include <cstdint>

namespace qor {

class WriterReserved;
class BinaryWriterReserved;
class TextWriterReserved;
class JsonWriterReserved;
class XmlWriterReserved;

} // namespace qor

#define QOR_IWRITER_OPERATIONS(X) \
    X(qor::Array<unsigned char>*, getOutputData, (bool_t addRef), (addRef), const) \
    X(void, setOutputData, (qor::Array<unsigned char>* data), (data), ) \
    X(qor::WriterReserved*, getWriterReserved, (), (), const)

#define QOR_IBINARY_WRITER_WRITE_SINGLE(X, word, type, code, width) \
    X(bool_t, writeSingle##word, (const type& value), (value), )

#define QOR_IBINARY_WRITER_WRITE_MULTIPLE(X, word, type, code, width) \
    X(bool_t, writeMultiple##word, (uint32_t count, const type* values), (count, values), )

// The encodings, in contract order: exactly the operations of qor::BytesStreamWriter.
#define QOR_IBINARY_WRITER_ENCODING_OPERATIONS(X) \
    X(bool_t, writeBytes, (const void* src, size_t len), (src, len), ) \
    X(bool_t, writeSingleBoolean, (const bool_t& value), (value), ) \
    QOR_KINDS_NUMBER(QOR_IBINARY_WRITER_WRITE_SINGLE, X) \
    X(unsigned long, getSizeSingleUInt32Ext, (const uint32_t& value, unsigned long* headerSize), \
      (value, headerSize), const) \
    X(bool_t, writeSingleInt32Ext, (const int32_t& value), (value), ) \
    X(bool_t, writeSingleUInt32Ext, (const uint32_t& value), (value), ) \
    X(bool_t, writeMultipleBooleans, (uint32_t count, const bool_t* values), (count, values), ) \
    QOR_KINDS_NUMBER(QOR_IBINARY_WRITER_WRITE_MULTIPLE, X) \
    X(bool_t, beginBlock, (), (), ) \
    X(void, endBlock, (), (), )

#define QOR_IBINARY_WRITER_OPERATIONS(X) \
    QOR_IBINARY_WRITER_ENCODING_OPERATIONS(X) \
    X(qor::BinaryWriterReserved*, getBinaryWriterReserved, (), (), const)

#define QOR_ITEXT_WRITER_OPERATIONS(X) \
    X(qor::TextWriterReserved*, getTextWriterReserved, (), (), const)

// Each writing operation returns 0 and writes nothing without an output array. endTag follows
// beginTag directly here, but comes last in the XML writer.
#define QOR_IJSON_WRITER_OPERATIONS(X) \
    X(bool_t, beginTag, (const qor::String& name, bool_t array), (name, array), ) \
    X(bool_t, endTag, (bool_t array), (array), ) \
    X(bool_t, addProperty, (const qor::String& key, const qor::String& value, bool_t raw, bool_t newLine), \
      (key, value, raw, newLine), ) \
    X(bool_t, addContent, (const qor::String& text, bool_t indent), (text, indent), ) \
    X(bool_t, addSpecialCharacters, (const qor::String& text), (text), ) \
    X(qor::JsonWriterReserved*, getJsonWriterReserved, (), (), const)

// addStringContent: lineBreak points at the first line break inside the text, or is null.
#define QOR_IXML_WRITER_OPERATIONS(X) \
    X(bool_t, beginTag, (const qor::String& name, bool_t declaration), (name, declaration), ) \
    X(bool_t, addProperty, (const qor::String& name, const qor::String& value), (name, value), ) \
    X(bool_t, addNumberContent, (const qor::String& text, bool_t indent), (text, indent), ) \
    X(bool_t, addStringContent, (const qor::String& text, bool_t indent, const char* lineBreak), \
      (text, indent, lineBreak), ) \
    X(bool_t, addSpecialCharacters, (const qor::String& text), (text), ) \
    X(bool_t, endTag, (bool_t lineBreak), (lineBreak), ) \
    X(qor::XmlWriterReserved*, getXmlWriterReserved, (), (), const)

namespace qor {

class IWriter : public virtual IObject {
public:
    QOR_IWRITER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IBinaryWriter : public virtual IWriter {
public:
    QOR_IBINARY_WRITER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class ITextWriter : public virtual IWriter {
public:
    QOR_ITEXT_WRITER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IJsonWriter : public virtual ITextWriter {
public:
    QOR_IJSON_WRITER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IXmlWriter : public virtual ITextWriter {
public:
    QOR_IXML_WRITER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

// Registered names and core function table positions.
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IWriter, "Writer")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IBinaryWriter, "BinaryWriter")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::ITextWriter, "TextWriter")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IJsonWriter, "JsonWriter")
QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IXmlWriter, "XmlWriter")
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IWriter, m_core, qor::CORE_POSITION_WRITER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IBinaryWriter, m_core, qor::CORE_POSITION_BINARY_WRITER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::ITextWriter, m_core, qor::CORE_POSITION_TEXT_WRITER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IJsonWriter, m_core, qor::CORE_POSITION_JSON_WRITER)
QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IXmlWriter, m_core, qor::CORE_POSITION_XML_WRITER)

#endif
