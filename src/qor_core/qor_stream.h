// qor::InputStream / qor::OutputStream / qor::IOStream / qor::IOStreamJoin: the default behaviour
// of the stream interfaces. The input and output bases fail every primitive and build line reading
// and writing on the primitives a derived class supplies; the IO stream forwards to one held input
// and one held output stream; the join assembles such a pair from two existing streams.
//
// The four keep qor::Object's class GUID and version but report the names associated with their
// interfaces, so that they register and survive a save and load under their own names.
#ifndef QOR_CORE_STREAM_H
#define QOR_CORE_STREAM_H

#include "qor_api_stream.h"
#include "qor_backwardsReserved.h"
#include "qor_object.h"

namespace qor {

// The owner check of a companion, evaluated in the companion's own constructor so that the
// assertion line names that constructor.
template <class Owner>
Owner* checkedCompanionOwner(Owner* owner, const char* companionConstructor)
{
    if (owner == NULL) qor_assertFailed(companionConstructor, "m_object != NULL");
    return owner;
}

// Declares `Companion`, the Reserved companion of `Owner`.
#define QOR_DECLARE_COMPANION(Companion, Owner) \
    class Owner; \
    class Companion : public qor::Reserved<Owner> { \
    public: \
        explicit Companion(Owner* owner) \
            : qor::Reserved<Owner>(qor::checkedCompanionOwner(owner, __PRETTY_FUNCTION__)) \
        { \
        } \
    };

QOR_DECLARE_COMPANION(InputStreamReserved, InputStream)
QOR_DECLARE_COMPANION(OutputStreamReserved, OutputStream)
QOR_DECLARE_COMPANION(IOStreamReserved, IOStream)
QOR_DECLARE_COMPANION(IOStreamJoinReserved, IOStreamJoin)

// Number of bytes of the UTF-8 sequence that `lead` starts: 1 below 0x80, 2 for 0xC0-0xDF, 3 for
// 0xE0-0xEF, 4 for 0xF0-0xF7, and 0 for a byte that cannot start a sequence.
inline unsigned int getUTF8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 0;
}

// Bytes of the character at `bytes` (`available` >= 1): its sequence length, cut where the data
// ends or a byte is no continuation byte (so a line feed never hides inside a broken sequence);
// 0 for a byte that cannot start a character.
size_t getUTF8CharacterLength(const unsigned char* bytes, size_t available);

// Bytes taken by the first `count` UTF-8 characters of `bytes`, never beyond `length`. A byte that
// cannot start a character counts as a one-byte character when `takeStrayBytes`; otherwise it ends
// the walk before it, except as the first byte, which is always taken so that a reader makes
// progress.
size_t measureUTF8Characters(const unsigned char* bytes, size_t length, size_t count, bool_t takeStrayBytes);

// Identity members of the file and memory stream classes (own class GUID, associated name).
#define QOR_DECLARE_STREAM_CLASS_IDENTITY() \
    void clear() override; \
    IObject* clone() const override; \
    const String& getClassName() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

// Identity of a stream class with a class GUID of its own; the base is the next level down.
#define QOR_DEFINE_STREAM_CLASS_IDENTITY(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_LIFECYCLE(Class, Base) \
    QOR_DEFINE_OBJECT_NAMES(Class, Base, Interface, classGUID)

class InputStream : public Object, public virtual IInputStream {
public:
    InputStream();
    ~InputStream() override;

    IObject* clone() const override;
    const String& getClassName() const override;

    // Primitives: a derived class supplies them.
    size_t readBytes(void* dst, size_t len) override;
    bool_t readString(String& out, size_t count) override;
    // Appends the next line with its line feed and leaves the stream after it; false (with what
    // was read appended) when the data ends before a line feed.
    bool_t readLine(String& line) override;
    bool_t seek(size_t offset, int whence) override;
    bool_t isSeekAvailable() const override;
    InputStreamReserved* getInputStreamReserved() const override;

    void init_This() {}
    void release_This() {}

    InputStreamReserved* m_inputStreamReserved;

private:
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
};

class OutputStream : public Object, public virtual IOutputStream {
public:
    OutputStream();
    ~OutputStream() override;

    IObject* clone() const override;
    const String& getClassName() const override;

    size_t writeBytes(const void* src, size_t len) override;
    bool_t writeString(const String& text) override;
    // The text, then a line feed.
    bool_t writeLine(const String& line) override;
    bool_t seek(size_t offset, int whence) override;
    bool_t isSeekAvailable() const override;
    void flush() override;
    OutputStreamReserved* getOutputStreamReserved() const override;

    void init_This() {}
    void release_This() {}

    OutputStreamReserved* m_outputStreamReserved;

private:
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
};

class IOStream : public Object, public virtual IIOStream {
public:
    IOStream();
    ~IOStream() override;

    void clear() override;
    IObject* clone() const override;
    const String& getClassName() const override;

    QOR_IIO_STREAM_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    // Drops the held streams.
    void release_This();

    // One counted reference each, or null.
    IInputStream* m_inputStream;
    IOutputStream* m_outputStream;
    IOStreamReserved* m_ioStreamReserved;

private:
    IOStream(const IOStream&) = delete;
    IOStream& operator=(const IOStream&) = delete;
};

class IOStreamJoin : public IOStream, public virtual IIOStreamJoin {
public:
    IOStreamJoin();
    ~IOStreamJoin() override;

    IObject* clone() const override;
    const String& getClassName() const override;

    // Holds both streams (a reference each) when the join holds none yet and both are equally
    // seekable.
    bool_t setInputOutputStreams(IInputStream* input, IOutputStream* output) override;
    IOStreamJoinReserved* getIOStreamJoinReserved() const override;

    void init_This() {}
    void release_This() {}

    IOStreamJoinReserved* m_ioStreamJoinReserved;

private:
    IOStreamJoin(const IOStreamJoin&) = delete;
    IOStreamJoin& operator=(const IOStreamJoin&) = delete;
};

// For the core start-up: registers the twelve stream classes by name in table order
// (InputStream ... IOStreamMemory), and writes their creators into positions 104-115 of the core
// function table, whose write lock the caller holds.
void coreRegisterStreamClasses();
void coreSetStreamCreators(ModuleFunctionTable* table);

// Writes the creator of T into the position that qor_createObject<I> reads.
template <class I, class T>
void setCoreCreator(ModuleFunctionTable* table)
{
    QOR_ASSERT(table != NULL);
    QOR_ASSERT(ObjectCreationSlot<I>::position < table->m_entryCount);
    table->m_entries[ObjectCreationSlot<I>::position] = &qor_objectAllocator<T>;
}

} // namespace qor

#endif
