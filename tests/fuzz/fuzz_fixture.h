// The object every deserializer harness loads, and the start-up the harnesses share.
//
// FuzzFixture writes and reads every kind as a single value, an optional (present for some kinds,
// absent for the others) and an array (read back growable or, for a few kinds, fixed), then a child
// object, an array of objects with a null entry, a record and an array of records. Its reads follow
// its writes in order, so the positional raw format reads it as well as the named formats.
#ifndef QOR_FUZZ_FUZZ_FIXTURE_H
#define QOR_FUZZ_FUZZ_FIXTURE_H

#include "qor_api_core.h"
#include "qor_applicationData.h"
#include "qor_coreMain.h"
#include "qor_fileContainer.h"
#include "qor_object.h"
#include "qor_objectReference.h"
#include "qor_serializerObjects.h"
#include "qor_test_heldObjectForms.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

namespace fuzz {

// Per kind: the serializer and deserializer operations by kind word, so one template serves all.
template <qor::RawTypeEnum Code>
struct KindOps;

// FLAG(v) gives the is-hexadecimal argument of the integer kinds ("v,") and nothing for the others.
// Single values travel in decimal, optionals and arrays in hexadecimal (the 64-bit extremes too).
#define QOR_FUZZ_HEXADECIMAL_FLAG(value) value,
#define QOR_FUZZ_NO_FLAG(value)
#define QOR_FUZZ_KIND_OPS_BODY(word, type, code, FLAG) \
    template <> \
    struct KindOps<code> { \
        typedef type T; \
        static bool_t declare(qor::ISerializer* s, const qor::String& name, const T& value, bool_t& flag) \
        { \
            return s->writeHeaderSingle##word##Variable(name, value, flag); \
        } \
        static bool_t declareOptional(qor::ISerializer* s, const qor::String& name, const T* value, bool_t& flag) \
        { \
            return s->writeHeaderOptionalSingle##word##Variable(name, value, flag); \
        } \
        static bool_t declareMultiple(qor::ISerializer* s, const qor::String& name, const qor::Array<T>& values, \
                                      bool_t& flag) \
        { \
            return s->writeHeaderMultiple##word##Variables(name, static_cast<uint32_t>(values.getSize()), \
                                                           values.getData(), flag); \
        } \
        static bool_t writeAttribute(qor::ISerializer* s, const qor::String& name, const T& value) \
        { \
            return s->writeSingle##word##Variable(name, value, FLAG(0) 1, nullptr); \
        } \
        static bool_t writeOptional(qor::ISerializer* s, const qor::String& name, const T* value) \
        { \
            return s->writeOptionalSingle##word##Variable(name, value, FLAG(1) 0, nullptr); \
        } \
        static bool_t writeMultiple(qor::ISerializer* s, const qor::String& name, const qor::Array<T>& values) \
        { \
            return s->writeMultiple##word##Variables(name, static_cast<uint32_t>(values.getSize()), values.getData(), \
                                                     3, FLAG(1) nullptr); \
        } \
        static bool_t read(qor::IDeserializer* d, const qor::String& name, bool_t& found, T& value) \
        { \
            return d->readSingle##word##Variable(name, found, value, nullptr); \
        } \
        static bool_t readOptional(qor::IDeserializer* d, const qor::String& name, bool_t& found, T** value) \
        { \
            return d->readOptionalSingle##word##Variable(name, found, value, nullptr); \
        } \
        static bool_t readFixed(qor::IDeserializer* d, const qor::String& name, bool_t& found, uint32_t count, \
                                T* values) \
        { \
            return d->readFixedMultiple##word##Variables(name, found, count, values, nullptr); \
        } \
        static bool_t readMultiple(qor::IDeserializer* d, const qor::String& name, bool_t& found, \
                                   qor::Array<T>& values) \
        { \
            return d->readMultiple##word##Variables(name, found, values, nullptr); \
        } \
    };
#define QOR_FUZZ_KIND_OPS(X, word, type, code, width) QOR_FUZZ_KIND_OPS_BODY(word, type, code, QOR_FUZZ_NO_FLAG)
#define QOR_FUZZ_KIND_OPS_HEXADECIMAL(X, word, type, code, width) \
    QOR_FUZZ_KIND_OPS_BODY(word, type, code, QOR_FUZZ_HEXADECIMAL_FLAG)
QOR_KINDS_SPLIT_HEXADECIMAL(QOR_FUZZ_KIND_OPS, QOR_FUZZ_KIND_OPS_HEXADECIMAL, )
#undef QOR_FUZZ_KIND_OPS
#undef QOR_FUZZ_KIND_OPS_HEXADECIMAL
#undef QOR_FUZZ_KIND_OPS_BODY
#undef QOR_FUZZ_HEXADECIMAL_FLAG
#undef QOR_FUZZ_NO_FLAG

// Two sample values per kind: extremes, signs, a multi-line string with characters to escape.
template <typename T>
T sampleValue(int which)
{
    if constexpr (std::is_same<T, qor::String>::value)
        return which == 0 ? qor::String("h\xc3\xa9llo <&> \"q\"") : qor::String("two\nlines, {x}");
    else if constexpr (std::is_floating_point<T>::value)
        return which == 0 ? T(-2.25) : T(1.0e30);
    else if constexpr (std::is_signed<T>::value)
        return which == 0 ? std::numeric_limits<T>::min() : T(-1);
    else
        return which == 0 ? std::numeric_limits<T>::max() : T(1);
}

// One kind's fields of the fixture.
template <qor::RawTypeEnum Code>
struct KindFields {
    typedef KindOps<Code> Ops;
    typedef typename Ops::T T;
    // Arrays of these kinds read back through the fixed form (a stored count other than 2 fails).
    static constexpr bool READ_FIXED = Code == qor::RAW_TYPE_INT16 || Code == qor::RAW_TYPE_DOUBLE;

    KindFields() = default;
    KindFields(const KindFields&) = delete;
    KindFields& operator=(const KindFields&) = delete;
    ~KindFields() { delete m_optional; }

    void fill()
    {
        m_single = sampleValue<T>(0);
        delete m_optional;
        m_optional = Code % 2 == 0 ? new T(sampleValue<T>(1)) : nullptr;
        m_multiple.clear();
        m_multiple.pushBack(sampleValue<T>(1));
        m_multiple.pushBack(sampleValue<T>(0));
    }

    // The declarations follow the order of the writes: qbf stores the values in schema order.
    bool_t declareSingle(qor::ISerializer* s, bool_t& flag) const { return Ops::declare(s, m_singleName, m_single, flag); }
    bool_t declareElements(qor::ISerializer* s, bool_t& flag) const
    {
        return Ops::declareOptional(s, m_optionalName, m_optional, flag) &&
               Ops::declareMultiple(s, m_multipleName, m_multiple, flag);
    }
    bool_t writeSingle(qor::ISerializer* s) const { return Ops::writeAttribute(s, m_singleName, m_single); }
    bool_t writeElements(qor::ISerializer* s) const
    {
        return Ops::writeOptional(s, m_optionalName, m_optional) && Ops::writeMultiple(s, m_multipleName, m_multiple);
    }

    bool_t readSingle(qor::IDeserializer* d)
    {
        bool_t found = 0;
        return Ops::read(d, m_singleName, found, m_single);
    }
    bool_t readElements(qor::IDeserializer* d)
    {
        bool_t found = 0;
        delete m_optional;
        m_optional = nullptr;
        if (!Ops::readOptional(d, m_optionalName, found, &m_optional)) return 0;
        if constexpr (READ_FIXED) {
            T values[2] = {T(), T()};
            if (!Ops::readFixed(d, m_multipleName, found, 2, values)) return 0;
            m_multiple.clear();
            if (found) {
                m_multiple.pushBack(values[0]);
                m_multiple.pushBack(values[1]);
            }
            return 1;
        } else {
            return Ops::readMultiple(d, m_multipleName, found, m_multiple);
        }
    }

    const qor::String m_singleName = qor::String("single") + qor::String(qor::RawKind<Code>::WORD);
    const qor::String m_optionalName = qor::String("optional") + qor::String(qor::RawKind<Code>::WORD);
    const qor::String m_multipleName = qor::String("multiple") + qor::String(qor::RawKind<Code>::WORD);
    T m_single{};
    T* m_optional = nullptr;
    qor::Array<T> m_multiple;
};

class FuzzFixture : public qor::Object, public qorTest::HeldObjectForms {
public:

    static const qor::String& className()
    {
        static const qor::String name("FuzzFixture");
        return name;
    }
    const qor::String& getClassName() const override { return className(); }

    // Values in every field; with a child fixture and an item list when nested.
    void fill(bool nested)
    {
        releaseHeld();
#define QOR_FUZZ_FILL(X, word, type, code, width) m_##word.fill();
        QOR_KINDS(QOR_FUZZ_FILL, )
#undef QOR_FUZZ_FILL
        m_record.m_format = "qbf";
        m_record.m_info = "seed";
        m_records.resize(2);
        m_records[0].refObject(nullptr, "first");
        m_records[1].refObject(nullptr, "sec\"ond");
        if (!nested) return;
        FuzzFixture* child = new FuzzFixture();
        child->fill(false);
        m_child = child;
        m_items.push_back(new qor::Object());
        m_items.push_back(nullptr);
        FuzzFixture* item = new FuzzFixture();
        item->fill(false);
        m_items.push_back(item);
    }

    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, flag)) return bool_t(0);
            if (headerPass) {
#define QOR_FUZZ_DECLARE_SINGLE(X, word, type, code, width) \
    if (!m_##word.declareSingle(serializer, flag)) return bool_t(0);
                QOR_KINDS(QOR_FUZZ_DECLARE_SINGLE, )
#undef QOR_FUZZ_DECLARE_SINGLE
#define QOR_FUZZ_DECLARE_ELEMENTS(X, word, type, code, width) \
    if (!m_##word.declareElements(serializer, flag)) return bool_t(0);
                QOR_KINDS(QOR_FUZZ_DECLARE_ELEMENTS, )
#undef QOR_FUZZ_DECLARE_ELEMENTS
                return declareHeld(serializer, flag);
            }
            if (qor::isSingleValuePass(serializer, propertyPass)) {
#define QOR_FUZZ_WRITE_SINGLE(X, word, type, code, width) \
    if (!m_##word.writeSingle(serializer)) return bool_t(0);
                QOR_KINDS(QOR_FUZZ_WRITE_SINGLE, )
#undef QOR_FUZZ_WRITE_SINGLE
            }
            if (!qor::isElementPass(propertyPass)) return bool_t(1);
#define QOR_FUZZ_WRITE_ELEMENTS(X, word, type, code, width) \
    if (!m_##word.writeElements(serializer)) return bool_t(0);
            QOR_KINDS(QOR_FUZZ_WRITE_ELEMENTS, )
#undef QOR_FUZZ_WRITE_ELEMENTS
            return writeHeld(serializer);
        });
    }

    // Stops at the first refused read, as a real level does; what was read stays.
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        releaseHeld();
        if (!Object::readSerialized_This(deserializer)) return 0;
#define QOR_FUZZ_READ_SINGLE(X, word, type, code, width) \
    if (!m_##word.readSingle(deserializer)) return 0;
        QOR_KINDS(QOR_FUZZ_READ_SINGLE, )
#undef QOR_FUZZ_READ_SINGLE
#define QOR_FUZZ_READ_ELEMENTS(X, word, type, code, width) \
    if (!m_##word.readElements(deserializer)) return 0;
        QOR_KINDS(QOR_FUZZ_READ_ELEMENTS, )
#undef QOR_FUZZ_READ_ELEMENTS
        return readHeld(deserializer);
    }

#define QOR_FUZZ_FIELDS(X, word, type, code, width) KindFields<code> m_##word;
    QOR_KINDS(QOR_FUZZ_FIELDS, )
#undef QOR_FUZZ_FIELDS
};

// Every harness starts this: application data with the core module started and the fixture
// registered. Log lines below ERROR are dropped (a harness meets bad input on every run;
// QOR_FUZZ_WARNINGS=1 shows them to triage one input); the rest go to standard error.
// A registry whose log goes to standard error (warnings only with QOR_FUZZ_WARNINGS=1), with module
// started through its memoised start; the harness stops when it cannot start.
inline qor::ApplicationData* startRegistry(qor::ModuleEnum module, qor::moduleInitialize_FUNC entryPoint,
                                           bool_t (qor::ApplicationData::*start)())
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    const char* warnings = std::getenv("QOR_FUZZ_WARNINGS");
    data->m_logLevel = warnings != nullptr && warnings[0] == '1' ? qor::LOG_LEVEL_WARNING : qor::LOG_LEVEL_ERROR;
    data->m_moduleEntryPoints[module] = entryPoint;
    if (!(data->*start)()) {
        std::fprintf(stderr, "the module under test does not start\n");
        std::abort();
    }
    return data;
}

inline void startCore()
{
    startRegistry(qor::MODULE_CORE, &qor::coreInitialize, &qor::ApplicationData::coreInitialize);
    qor_addObjectAllocator<FuzzFixture>();
}

// A new fixture with every field filled (the caller releases it).
inline FuzzFixture* newFilledFixture()
{
    FuzzFixture* fixture = new FuzzFixture();
    fixture->fill(true);
    return fixture;
}

} // namespace fuzz

#endif
