/*
 * Keeps a serializer's output byte array for the writer levels and adds the binary encodings on
 * top. The array is shared by reference: Writer holds one counted pointer, and BinaryWriter binds
 * its byte stream to the same array, so encoded values land where getOutputData looks. A
 * constructor makes its companion and then runs its own level's init_This; a destructor runs
 * release_This and then releases the companion. Derived destructors run first, so the byte stream
 * lets go before Writer drops the array.
 */
#include "qor_writer.h"

namespace qor {

// The copy runs only on the pointer that copyFromResolvedSource hands back as an Owner; the raw
// source is never cast here.
#define QOR_DEFINE_WRITER_COMPANION_COPY(Companion, Owner) \
    void Companion::copyLevel(const IObject* source, const char* function) \
    { \
        QOR_ASSERT(m_object != NULL); \
        copyFromResolvedSource(static_cast<const Owner*>(m_object), source, function, \
                               [this](const Owner* resolved) { m_object->Owner::copy_Backwards(resolved); }); \
    }

QOR_DEFINE_WRITER_COMPANION_COPY(WriterReserved, Writer)
QOR_DEFINE_WRITER_COMPANION_COPY(BinaryWriterReserved, BinaryWriter)
QOR_DEFINE_WRITER_COMPANION_COPY(TextWriterReserved, TextWriter)

// The identity and lifecycle of one writer level over its base level; clear goes straight to
// qor::Object's.
#define QOR_DEFINE_WRITER_LEVEL(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_COPY(Class) \
    QOR_DEFINE_OBJECT_LIFECYCLE(Class, Object) \
    QOR_DEFINE_OBJECT_NAMES(Class, Base, Interface, classGUID) \
    unsigned int Class::getClassVersion() const { return 100; } \
    void Class::copy_Backwards(const Class* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        Object::copy_This(p_src); \
    }

// ---- Writer

QOR_DEFINE_WRITER_LEVEL(Writer, Object, IWriter, QOR_WRITER_CLASS_GUID)

Writer::Writer() : m_outputData(nullptr), m_writerReserved(nullptr)
{
    m_writerReserved = new WriterReserved(this);
    Writer::init_This();
}

Writer::~Writer()
{
    Writer::release_This();
    m_writerReserved->release();
}

// Overwrites the pointer without releasing it: on a writer that holds an array, release_This must
// come first or that reference is lost.
void Writer::init_This() { m_outputData = nullptr; }

void Writer::release_This()
{
    if (m_outputData != nullptr) m_outputData->release();
    // Nulled so that a second release_This does not release the array twice.
    m_outputData = nullptr;
}

// Without addRef the pointer is borrowed and lasts only as long as something else holds the array.
// A null result carries no reference, so there is nothing to release.
Array<unsigned char>* Writer::getOutputData(bool_t addRef) const
{
    if (addRef && m_outputData != nullptr) m_outputData->addRef();
    return m_outputData;
}

void Writer::setOutputData(Array<unsigned char>* data)
{
    // The new reference first, so that setting the array already held keeps it alive.
    if (data != nullptr) data->addRef();
    if (m_outputData != nullptr) m_outputData->release();
    m_outputData = data;
}

WriterReserved* Writer::getWriterReserved() const { return m_writerReserved; }

// ---- BinaryWriter

QOR_DEFINE_WRITER_LEVEL(BinaryWriter, Writer, IBinaryWriter, QOR_BINARY_WRITER_CLASS_GUID)

BinaryWriter::BinaryWriter() : m_binaryWriterReserved(nullptr)
{
    m_binaryWriterReserved = new BinaryWriterReserved(this);
    BinaryWriter::init_This();
}

BinaryWriter::~BinaryWriter()
{
    BinaryWriter::release_This();
    m_binaryWriterReserved->release();
}

// Undoes this level only; the array held by Writer stays until Writer's own release_This.
void BinaryWriter::release_This() { m_bytesStream.clear(); }

void BinaryWriter::setOutputData(Array<unsigned char>* data)
{
    // Both calls are needed: getOutputData answers from Writer's member, while the encodings write
    // through the stream.
    Writer::setOutputData(data);
    m_bytesStream.setOutputData(data);
}

// Makes one forwarding member per operation of the list; qualifiers carries what follows the
// parameter list, such as const.
#define QOR_FORWARD_TO_BYTES_STREAM(result, name, parameters, arguments, qualifiers) \
    result BinaryWriter::name parameters qualifiers { return m_bytesStream.name arguments; }
QOR_IBINARY_WRITER_ENCODING_OPERATIONS(QOR_FORWARD_TO_BYTES_STREAM)
#undef QOR_FORWARD_TO_BYTES_STREAM

BinaryWriterReserved* BinaryWriter::getBinaryWriterReserved() const { return m_binaryWriterReserved; }

// ---- TextWriter

QOR_DEFINE_WRITER_LEVEL(TextWriter, Writer, ITextWriter, QOR_TEXT_WRITER_CLASS_GUID)

TextWriter::TextWriter() : m_textWriterReserved(nullptr)
{
    m_textWriterReserved = new TextWriterReserved(this);
    TextWriter::init_This();
}

TextWriter::~TextWriter()
{
    TextWriter::release_This();
    m_textWriterReserved->release();
}

TextWriterReserved* TextWriter::getTextWriterReserved() const { return m_textWriterReserved; }

// ---- core start-up

void coreSetWriterCreators(ModuleFunctionTable* table)
{
    setCoreCreator<IWriter, Writer>(table);
    setCoreCreator<IBinaryWriter, BinaryWriter>(table);
    setCoreCreator<ITextWriter, TextWriter>(table);
}

} // namespace qor
