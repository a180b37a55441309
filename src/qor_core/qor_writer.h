// qor::Writer: the object that owns a serializer's output byte array. qor::BinaryWriter adds the
// binary encodings through a qor::BytesStreamWriter bound to the same array; qor::TextWriter is the
// base of the text writers, which append their text to the array. A writer's own state (array,
// byte stream) is never copied or serialized: a clone is an unbound writer.
#ifndef QOR_CORE_WRITER_H
#define QOR_CORE_WRITER_H

#include "qor_api_writer.h"
#include "qor_bytesStream.h"
#include "qor_classGUIDs.h"
#include "qor_backwardsReserved.h"
#include "qor_stream.h"

namespace qor {

class Writer;
class BinaryWriter;
class TextWriter;

// Companion of a writer level: copy_Backwards takes the level's interface.
#define QOR_DECLARE_WRITER_COMPANION(Companion, Owner, Interface) \
    class Companion : public qor::Reserved<Owner> { \
    public: \
        explicit Companion(Owner* owner) \
            : qor::Reserved<Owner>(qor::checkedCompanionOwner(owner, __PRETTY_FUNCTION__)) \
        { \
        } \
        void copy_This(const IObject* source) override { copyLevel(source, __PRETTY_FUNCTION__); } \
        virtual void copy_Backwards(const Interface* source) { copyLevel(source, __PRETTY_FUNCTION__); } \
\
    private: \
        /* The level's copy from source resolved to Owner; a refusal is logged under function. */ \
        void copyLevel(const IObject* source, const char* function); \
    };

QOR_DECLARE_WRITER_COMPANION(WriterReserved, Writer, IWriter)
QOR_DECLARE_WRITER_COMPANION(BinaryWriterReserved, BinaryWriter, IBinaryWriter)
QOR_DECLARE_WRITER_COMPANION(TextWriterReserved, TextWriter, ITextWriter)

#undef QOR_DECLARE_WRITER_COMPANION

// Identity and lifecycle overrides shared by the three writer levels.
#define QOR_DECLARE_WRITER_LEVEL(Class) \
    void clear() override; \
    void copyUnsafe(const IObject* source) override; \
    IObject* clone() const override; \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void copy_Backwards(const Class* p_src);

class Writer : public Object, public virtual IWriter {
public:
    Writer();
    ~Writer() override;

    QOR_DECLARE_WRITER_LEVEL(Writer)

    // With addRef, a reference is taken for the caller.
    Array<unsigned char>* getOutputData(bool_t addRef) const override;
    // Holds a reference on `data` in place of the array held before.
    void setOutputData(Array<unsigned char>* data) override;
    WriterReserved* getWriterReserved() const override;

    void init_This();
    void release_This();

    Array<unsigned char>* m_outputData;
    WriterReserved* m_writerReserved;

private:
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
};

class BinaryWriter : public Writer, public virtual IBinaryWriter {
public:
    BinaryWriter();
    ~BinaryWriter() override;

    // clear goes from this level straight to qor::Object's: the byte stream is unbound (writes
    // fail) while getOutputData still returns the array set before.
    QOR_DECLARE_WRITER_LEVEL(BinaryWriter)

    // Also binds the byte stream to `data`: writer and byte stream hold a reference each.
    void setOutputData(Array<unsigned char>* data) override;

    QOR_IBINARY_WRITER_ENCODING_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    BinaryWriterReserved* getBinaryWriterReserved() const override;

    void init_This() {}
    void release_This();

    BytesStreamWriter m_bytesStream;
    BinaryWriterReserved* m_binaryWriterReserved;

private:
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;
};

class TextWriter : public Writer, public virtual ITextWriter {
public:
    TextWriter();
    ~TextWriter() override;

    QOR_DECLARE_WRITER_LEVEL(TextWriter)

    TextWriterReserved* getTextWriterReserved() const override;

    void init_This() {}
    void release_This() {}

    TextWriterReserved* m_textWriterReserved;

private:
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
};

#undef QOR_DECLARE_WRITER_LEVEL

// Writes the creators of Writer, BinaryWriter and TextWriter into positions 120-122 of the core
// function table, whose write lock the caller holds.
void coreSetWriterCreators(ModuleFunctionTable* table);

} // namespace qor

#endif
