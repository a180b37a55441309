// Fixture classes of the document tests: a holder that writes and reads every value kind in every
// form (attribute, element, optional present and absent, array with and without values) next to
// objects, a null object, an array of objects with null entries, a record and an array of records;
// and the recorded-events object ("framerate", "mouseEvents" six per event).
#ifndef QOR_TEST_TEXT_FORMATS_TEST_SUPPORT_H
#define QOR_TEST_TEXT_FORMATS_TEST_SUPPORT_H

#include "fileContainer_test_support.h"
#include "qor_rawType.h"
#include "qor_serializedField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace textFormatsTest {

// The serializer and deserializer operations of one kind, by kind code (Boolean and UInt8 share
// their C++ type). Integer kinds take the hexadecimal flag; the others ignore it.
template <qor::RawTypeEnum Code>
struct KindOperations;

// Word is pasted into the serializer method names, so Int32 yields writeSingleInt32Variable. The
// variadic part holds either nothing or hex with its comma, which gives the integer calls one
// argument more than the others. The cast of hex to void keeps the kinds that drop it free of an
// unused parameter.
#define TEXT_FORMATS_KIND_OPERATIONS(word, type, code, ...) \
    template <> \
    struct KindOperations<code> { \
        typedef type T; \
        static const char* kindName() { return #word; } \
        static bool_t declareSingle(qor::ISerializer* s, const qor::String& n, const T& v, bool_t& f) \
        { \
            return s->writeHeaderSingle##word##Variable(n, v, f); \
        } \
        static bool_t declareOptional(qor::ISerializer* s, const qor::String& n, const T* v, bool_t& f) \
        { \
            return s->writeHeaderOptionalSingle##word##Variable(n, v, f); \
        } \
        static bool_t declareMultiple(qor::ISerializer* s, const qor::String& n, const qor::Array<T>& v, bool_t& f) \
        { \
            return s->writeHeaderMultiple##word##Variables(n, (uint32_t)v.getSize(), v.getData(), f); \
        } \
        static bool_t writeSingle(qor::ISerializer* s, const qor::String& n, const T& v, bool_t hex, bool_t attr) \
        { \
            (void)hex; \
            return s->writeSingle##word##Variable(n, v, __VA_ARGS__ attr, nullptr); \
        } \
        static bool_t writeOptional(qor::ISerializer* s, const qor::String& n, const T* v, bool_t hex, bool_t attr) \
        { \
            (void)hex; \
            return s->writeOptionalSingle##word##Variable(n, v, __VA_ARGS__ attr, nullptr); \
        } \
        static bool_t writeMultiple(qor::ISerializer* s, const qor::String& n, const qor::Array<T>& v, \
                                    uint32_t perLine, bool_t hex) \
        { \
            (void)hex; \
            return s->writeMultiple##word##Variables(n, (uint32_t)v.getSize(), v.getData(), perLine, \
                                                     __VA_ARGS__ nullptr); \
        } \
        static bool_t readSingle(qor::IDeserializer* d, const qor::String& n, bool_t& found, T& v) \
        { \
            return d->readSingle##word##Variable(n, found, v, nullptr); \
        } \
        static bool_t readOptional(qor::IDeserializer* d, const qor::String& n, bool_t& found, T** v) \
        { \
            return d->readOptionalSingle##word##Variable(n, found, v, nullptr); \
        } \
        static bool_t readMultiple(qor::IDeserializer* d, const qor::String& n, bool_t& found, qor::Array<T>& v) \
        { \
            return d->readMultiple##word##Variables(n, found, v, nullptr); \
        } \
    };
#define TEXT_FORMATS_PLAIN_KIND(X, word, type, code, width) TEXT_FORMATS_KIND_OPERATIONS(word, type, code, )
// The empty argument after hex supplies the comma, so the call expands to (n, v, hex, attr,
// nullptr); the plain variant expands to (n, v, attr, nullptr).
#define TEXT_FORMATS_HEX_KIND(X, word, type, code, width) TEXT_FORMATS_KIND_OPERATIONS(word, type, code, hex, )
QOR_KINDS_SPLIT_HEXADECIMAL(TEXT_FORMATS_PLAIN_KIND, TEXT_FORMATS_HEX_KIND, )
#undef TEXT_FORMATS_PLAIN_KIND
#undef TEXT_FORMATS_HEX_KIND
#undef TEXT_FORMATS_KIND_OPERATIONS

// One kind in every form. Variable names: a<Kind> attribute, e<Kind> element (integers in
// hexadecimal), o<Kind> optional present, n<Kind> optional absent, m<Kind> array (two per line),
// z<Kind> empty array.
template <qor::RawTypeEnum Code>
struct KindForms {
    // The kind code alone selects the value type and the serializer calls, so the code below is
    // the same for each kind.
    typedef KindOperations<Code> Operations;
    typedef typename Operations::T T;

    KindForms() = default;
    // m_optional is an owning raw pointer, so a memberwise copy would delete it twice. This also
    // makes KindsHolder non-copyable.
    KindForms(const KindForms&) = delete;
    KindForms& operator=(const KindForms&) = delete;
    ~KindForms() { delete m_optional; }

    // Replaces the earlier values, so it can be called again on the same object. m_empty is left
    // alone because the z form has to stay without values.
    void set(const T& attribute, const T& element, const T& optional, std::initializer_list<T> values)
    {
        m_attribute = attribute;
        m_element = element;
        delete m_optional;
        m_optional = new T(optional);
        m_values.clear();
        for (const T& value : values) m_values.pushBack(value);
    }

    // Joins the form letter and the kind name: "a" and Int32 give "aInt32". write and read both
    // build their names here, so the two sides cannot drift apart.
    static qor::String nameOf(const char* form) { return qor::String((std::string(form) + Operations::kindName()).c_str()); }

    // The header pass declares the variables in the order of the binary pass.
    bool_t write(qor::ISerializer* s, bool_t propertyPass, bool_t headerPass, bool_t& flag) const
    {
        // The typed null pointer stands for the n form in the declaration as well as in the value
        // pass.
        const T* absent = nullptr;
        // Declares only and returns before a value is written. The order a, o, n, e, m, z is that
        // of the two blocks below run one after the other, so a change there has to be repeated
        // here and in read.
        if (headerPass)
            return Operations::declareSingle(s, nameOf("a"), m_attribute, flag) &&
                   Operations::declareOptional(s, nameOf("o"), m_optional, flag) &&
                   Operations::declareOptional(s, nameOf("n"), absent, flag) &&
                   Operations::declareSingle(s, nameOf("e"), m_element, flag) &&
                   Operations::declareMultiple(s, nameOf("m"), m_values, flag) &&
                   Operations::declareMultiple(s, nameOf("z"), m_empty, flag);
        // The a, o and n forms go out with the attribute flag set and without hexadecimal. The
        // first failing call ends the chain and the whole write.
        if (qor::isSingleValuePass(s, propertyPass) &&
            !(Operations::writeSingle(s, nameOf("a"), m_attribute, 0, 1) &&
              Operations::writeOptional(s, nameOf("o"), m_optional, 0, 1) &&
              Operations::writeOptional(s, nameOf("n"), absent, 0, 1)))
            return 0;
        // Elements have the attribute flag off. The e form asks for hexadecimal, while the arrays
        // do not; m passes two values per line, so five values take lines of two, two and one.
        if (qor::isElementPass(propertyPass) &&
            !(Operations::writeSingle(s, nameOf("e"), m_element, 1, 0) &&
              Operations::writeMultiple(s, nameOf("m"), m_values, 2, 0) &&
              Operations::writeMultiple(s, nameOf("z"), m_empty, 0, 0)))
            return 0;
        return 1;
    }

    // In the order of the binary pass, for the positional format.
    bool_t read(qor::IDeserializer* d)
    {
        // Only overwritten by the calls and not examined: presence is judged by the optional
        // pointers and the values themselves.
        bool_t found = 0;
        // The pointer is handed over by address below, so the old value has to be freed first or
        // it would leak when overwritten.
        delete m_optional;
        m_optional = nullptr;
        T* absent = nullptr;
        // The chain stops at the first failing read, which leaves the later forms with the values
        // they had before.
        const bool_t read = Operations::readSingle(d, nameOf("a"), found, m_attribute) &&
                            Operations::readOptional(d, nameOf("o"), found, &m_optional) &&
                            Operations::readOptional(d, nameOf("n"), found, &absent) &&
                            Operations::readSingle(d, nameOf("e"), found, m_element) &&
                            Operations::readMultiple(d, nameOf("m"), found, m_values) &&
                            Operations::readMultiple(d, nameOf("z"), found, m_empty);
        // An absent optional value must read back as absent.
        m_absentWasRead = absent != nullptr;
        // Whatever was created for the n form is freed once its presence is noted; deleting a null
        // pointer does nothing.
        delete absent;
        return read;
    }

    // Compares with exact equality, for floating point too, so the test values must survive
    // conversion to text and back without rounding. A failed ASSERT leaves only this function, and
    // the caller goes on with the next kind.
    void expectSameAs(const KindForms& expected) const
    {
        SCOPED_TRACE(Operations::kindName());
        EXPECT_TRUE(m_attribute == expected.m_attribute);
        EXPECT_TRUE(m_element == expected.m_element);
        // Both must be present or both absent. Once this holds, the null test on one side is
        // enough before both are dereferenced.
        ASSERT_EQ(expected.m_optional == nullptr, m_optional == nullptr);
        if (m_optional != nullptr) {
            EXPECT_TRUE(*m_optional == *expected.m_optional);
        }
        // Stays 0 in an object that was never read, so only a read that produced a value for the n
        // form fails here.
        EXPECT_FALSE(m_absentWasRead);
        // Equal sizes are required first, since the loop indexes both arrays with the same
        // counter.
        ASSERT_EQ(expected.m_values.getSize(), m_values.getSize());
        for (unsigned long i = 0; i < m_values.getSize(); ++i) EXPECT_TRUE(m_values[i] == expected.m_values[i]) << i;
        EXPECT_EQ(0u, m_empty.getSize());
    }

    T m_attribute = T();
    T m_element = T();
    // Owned. Null until set or a read supplies a value, in which case the o form is written as
    // absent too.
    T* m_optional = nullptr;
    qor::Array<T> m_values;
    qor::Array<T> m_empty;
    // Result of the last read, kept so that expectSameAs can report it later; set does not touch
    // it.
    bool_t m_absentWasRead = 0;
};

// An enumeration written and read by name in the text formats.
inline bool_t modeNames(qor::String& text, int32_t& value, bool_t reading)
{
    // The position is the value, so "AUTO" stands for 2. The loop bound has to follow the length
    // of this table.
    static const char* const names[] = {"OFF", "ON", "AUTO"};
    // One search serves both directions: reading looks for the text and sets value, writing looks
    // for the value and sets text.
    for (int32_t index = 0; index < 3; ++index) {
        if (reading && text == names[index]) {
            value = index;
            return 1;
        }
        if (!reading && value == index) {
            text = names[index];
            return 1;
        }
    }
    // An unknown name, or a value outside 0 to 2, is reported as failure and leaves text and value
    // unchanged.
    return 0;
}

// Members, reads, writes and comparisons are all generated from this list, so they share one
// order. A kind added here also needs a set call in fillEveryForm, or it is tested only with
// default values.
#define TEXT_FORMATS_EVERY_KIND(M) \
    M(Boolean, qor::RAW_TYPE_BOOLEAN) \
    M(Int8, qor::RAW_TYPE_INT8) \
    M(UInt8, qor::RAW_TYPE_UINT8) \
    M(Int16, qor::RAW_TYPE_INT16) \
    M(UInt16, qor::RAW_TYPE_UINT16) \
    M(Int32, qor::RAW_TYPE_INT32) \
    M(UInt32, qor::RAW_TYPE_UINT32) \
    M(Int64, qor::RAW_TYPE_INT64) \
    M(UInt64, qor::RAW_TYPE_UINT64) \
    M(Float, qor::RAW_TYPE_FLOAT) \
    M(Double, qor::RAW_TYPE_DOUBLE) \
    M(String, qor::RAW_TYPE_STRING)

// Reads an array of records item by item, closing the list as a record list.
template <typename Record>
bool_t readRecordArray(qor::IDeserializer* deserializer, const qor::String& name, std::vector<Record>& records)
{
    // Records are appended to the vector, so the caller has to empty it beforehand.
    bool_t found = 0;
    if (!deserializer->beginReadMultipleVariables(name, found, nullptr)) return 0;
    // A missing array is no error: the call succeeds and leaves the vector as it was.
    if (!found) return 1;
    // Taken before the items are read, because their own reads go through the same deserializer.
    const uint32_t count = deserializer->getLastCount();
    bool_t result = 1;
    for (uint32_t index = 0; index < count && result; ++index) {
        bool_t itemFound = 0;
        result = deserializer->beginReadSingleVariableItem(index, itemFound);
        // An item that is not found is skipped without a placeholder, so the vector can end up
        // shorter than count.
        if (result && itemFound) {
            Record record;
            result = record.readSerialized(deserializer);
            // The item is closed even when its record failed to read, to keep begin and end
            // paired; the failure then ends the loop through result.
            deserializer->endReadSingleVariableItem();
            records.push_back(record);
        }
    }
    // Reached after a failed item too, so that the opened list is closed on each path past the
    // begin call.
    deserializer->endReadMultipleVariables(qor::RAW_TYPE_STRUCTURE);
    return result;
}

// Every kind in every form, a mode written by name, a child object, a null object, an array of
// objects with null entries, an empty array of objects, a record and an array of records.
class KindsHolder : public qor::Object {
public:
    KindsHolder() = default;
    ~KindsHolder() override { releaseObjects(); }

    static const qor::String& className()
    {
        // Built on the first call and kept for the rest of the program, so the returned reference
        // stays valid.
        static const qor::String name("KindsHolder");
        return name;
    }
    const qor::String& getClassName() const override { return className(); }

    // Extremes, exact binary fractions, escapes and line breaks.
    void fillEveryForm()
    {
        m_Boolean.set(1, 1, 1, {1, 0, 1, 1});
        // The arguments are attribute, element, optional and array: here aInt8 is -128, eInt8 is
        // -1 and goes out in hexadecimal, oInt8 is 127, and mInt8 has three values on lines of two
        // and one.
        m_Int8.set(-128, -1, 127, {-128, 127, 0});
        m_UInt8.set(255, 0x80, 7, {0, 255, 1});
        m_Int16.set(-32768, -2, 32767, {-32768, 32767, -1});
        m_UInt16.set(65535, 0xBEEF, 1, {0, 65535});
        m_Int32.set(INT32_MIN, -1, INT32_MAX, {INT32_MIN, INT32_MAX, 0, -7, 6});
        m_UInt32.set(UINT32_MAX, 0xDEADBEEF, 3, {0, UINT32_MAX});
        m_Int64.set(INT64_MIN, -1, INT64_MAX, {INT64_MIN, INT64_MAX, -1});
        m_UInt64.set(UINT64_MAX, UINT64_MAX, 255, {0, UINT64_MAX});
        m_Float.set(-2.5f, 1234.75f, 0.125f, {0.0f, 0.5f, -3.25f});
        // The optional value is 0.0, so a present zero has to be told apart from an absent value.
        m_Double.set(3.140625, -1024.5, 0.0, {2.75, -0.0625, 1048576.0});
        m_String.set("a<b & \"c\" 'd'", "first line\nsecond \"line\"", "",
                     {"", "q\"uote\\", "two\nlines", "a<b>&amp;", "blank separated words"});
        // Written as "AUTO" through modeNames.
        m_mode = 2;
        setChild(new qor::Object());
        // Items and records are appended, so a second call on the same holder would double them.
        // The four entries are object, null, holder, null, which puts a null both between objects
        // and at the end.
        m_items.push_back(new qor::Object());
        m_items.push_back(nullptr);
        // Filled by hand with a few values; calling fillEveryForm on it would create inner holders
        // without end.
        KindsHolder* inner = new KindsHolder();
        inner->m_Int32.set(5, 6, 7, {8});
        inner->m_record.m_info = "inner";
        m_items.push_back(inner);
        m_items.push_back(nullptr);
        m_record.m_format = "rec";
        m_record.m_version = 7;
        m_record.m_info = "multi\nline";
        m_records.push_back(nameReference("first"));
        m_records.push_back(nameReference("second <&>"));
    }

    static qor::ObjectNameReference nameReference(const char* name)
    {
        // Refers by name only, with no object behind it.
        qor::ObjectNameReference reference;
        reference.refObject(nullptr, name);
        return reference;
    }

    void setChild(qor::IObject* child)
    {
        // The previous child is released and the new one is stored without adding a reference, so
        // the caller's reference passes to the holder.
        if (m_child != nullptr) m_child->release();
        m_child = child;
    }

    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        // The lambda runs once for each pass that runWritePasses makes, and writeLevel picks what
        // belongs to that pass.
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            return writeLevel(serializer, propertyPass, headerPass, flag);
        });
    }

    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        // Clears what an earlier read or fill left. Without it, old objects would leak when their
        // pointers are overwritten, and the records would be appended to the old ones.
        releaseObjects();
        // The base part comes first, as in writeLevel; the order of all reads below has to match
        // that function for the positional format.
        if (!Object::readSerialized_This(deserializer)) return 0;
// The return leaves readSerialized itself, so the first kind that fails ends the whole read.
#define TEXT_FORMATS_READ_KIND(word, code) \
    if (!m_##word.read(deserializer)) return 0;
        TEXT_FORMATS_EVERY_KIND(TEXT_FORMATS_READ_KIND)
#undef TEXT_FORMATS_READ_KIND
        bool_t found = 0;
        if (!deserializer->readSingleInt32Variable("mode", found, m_mode, &modeNames)) return 0;
        qor::IObject* child = nullptr;
        if (!qor::readSingleObject<qor::IObject>(deserializer, "child", found, &child, "")) return 0;
        // Assigned without setChild because releaseObjects has already set the member to null.
        if (found) m_child = child;
        qor::IObject* nullChild = nullptr;
        if (!qor::readSingleObject<qor::IObject>(deserializer, "nullChild", found, &nullChild, "")) return 0;
        // Kept even if an object did arrive, so that expectSameAs can report it and releaseObjects
        // can release it.
        m_nullChild = nullChild;
        if (!readObjects(deserializer, "items", m_items) || !readObjects(deserializer, "noItems", m_noItems)) return 0;
        if (!qor::readSingleStructureTypeVariable(deserializer, "record", found, m_record)) return 0;
        return readRecordArray(deserializer, "records", m_records);
    }

    void expectSameAs(const KindsHolder& expected) const
    {
#define TEXT_FORMATS_EXPECT_KIND(word, code) m_##word.expectSameAs(expected.m_##word);
        TEXT_FORMATS_EVERY_KIND(TEXT_FORMATS_EXPECT_KIND)
#undef TEXT_FORMATS_EXPECT_KIND
        EXPECT_EQ(expected.m_mode, m_mode);
        // For the child only presence and class name are compared, not its contents.
        EXPECT_EQ(expected.m_child == nullptr, m_child == nullptr);
        if (m_child != nullptr && expected.m_child != nullptr) {
            EXPECT_STREQ(expected.m_child->getClassName().m_data, m_child->getClassName().m_data);
        }
        EXPECT_EQ(nullptr, m_nullChild);
        ASSERT_EQ(expected.m_items.size(), m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i) {
            SCOPED_TRACE(i);
            // Null entries have to come back at the same index, not merely in the same number.
            ASSERT_EQ(expected.m_items[i] == nullptr, m_items[i] == nullptr);
            if (m_items[i] == nullptr) continue;
            EXPECT_STREQ(expected.m_items[i]->getClassName().m_data, m_items[i]->getClassName().m_data);
            // A plain object yields null in this cast and is done after the class name check; a
            // nested holder is compared in full by recursion.
            const KindsHolder* expectedInner = dynamic_cast<const KindsHolder*>(expected.m_items[i]);
            const KindsHolder* inner = dynamic_cast<const KindsHolder*>(m_items[i]);
            if (expectedInner != nullptr && inner != nullptr) inner->expectSameAs(*expectedInner);
        }
        EXPECT_TRUE(m_noItems.empty());
        EXPECT_STREQ(expected.m_record.m_format.m_data, m_record.m_format.m_data);
        EXPECT_EQ(expected.m_record.m_version, m_record.m_version);
        EXPECT_STREQ(expected.m_record.m_info.m_data, m_record.m_info.m_data);
        ASSERT_EQ(expected.m_records.size(), m_records.size());
        // Records are compared by name alone.
        for (size_t i = 0; i < m_records.size(); ++i)
            EXPECT_STREQ(expected.m_records[i].getName().m_data, m_records[i].getName().m_data);
    }

#define TEXT_FORMATS_DECLARE_KIND(word, code) KindForms<code> m_##word;
    TEXT_FORMATS_EVERY_KIND(TEXT_FORMATS_DECLARE_KIND)
#undef TEXT_FORMATS_DECLARE_KIND
    int32_t m_mode = 0;
    // The holder owns one reference to each non-null object in these pointers and lists, and gives
    // it back in releaseObjects.
    qor::IObject* m_child = nullptr;
    qor::IObject* m_nullChild = nullptr;
    std::vector<qor::IObject*> m_items;
    // Only a read can put entries here: writeLevel passes a literal count of zero.
    std::vector<qor::IObject*> m_noItems;
    qor::FileFormatHeader m_record;
    std::vector<qor::ObjectNameReference> m_records;

private:
    // Writes one pass, or only the declarations when headerPass is set. Base part, kinds, mode,
    // objects, then records is the order that readSerialized relies on.
    bool_t writeLevel(qor::ISerializer* s, bool_t propertyPass, bool_t headerPass, bool_t& flag)
    {
        if (!Object::writeSerialized_This(s, propertyPass, headerPass, flag)) return 0;
#define TEXT_FORMATS_WRITE_KIND(word, code) \
    if (!m_##word.write(s, propertyPass, headerPass, flag)) return 0;
        TEXT_FORMATS_EVERY_KIND(TEXT_FORMATS_WRITE_KIND)
#undef TEXT_FORMATS_WRITE_KIND
        const uint32_t itemCount = static_cast<uint32_t>(m_items.size());
        // Null is passed explicitly for an empty list, since data() of an empty vector may return
        // any pointer.
        qor::IObject** items = m_items.empty() ? nullptr : m_items.data();
        const uint32_t recordCount = static_cast<uint32_t>(m_records.size());
        const qor::ObjectNameReference* records = m_records.empty() ? nullptr : m_records.data();
        if (headerPass)
            return s->writeHeaderSingleInt32Variable("mode", m_mode, flag) &&
                   qor::writeHeaderSingleObject(s, "child", m_child, flag) &&
                   qor::writeHeaderSingleObject(s, "nullChild", m_nullChild, flag) &&
                   qor::writeHeaderMultipleObjects(s, "items", itemCount, items, flag) &&
                   qor::writeHeaderMultipleObjects<qor::IObject>(s, "noItems", 0, nullptr, flag) &&
                   qor::writeHeaderSingleStructureTypeVariable(s, "record", m_record, flag) &&
                   qor::writeHeaderMultipleStructureTypeVariables(s, "records", recordCount, records, flag);
        // The mode goes out as an attribute, with modeNames turning the number into its name.
        if (qor::isSingleValuePass(s, propertyPass) && !s->writeSingleInt32Variable("mode", m_mode, 0, 1, &modeNames))
            return 0;
        // Objects, object lists and records exist only as elements, so a pass without elements
        // ends here with success.
        if (!qor::isElementPass(propertyPass)) return 1;
        return qor::writeSingleObject(s, "child", m_child) && qor::writeSingleObject(s, "nullChild", m_nullChild) &&
               qor::writeMultipleObjects(s, "items", itemCount, items) &&
               qor::writeMultipleObjects<qor::IObject>(s, "noItems", 0, nullptr) &&
               qor::writeSingleStructureTypeVariable(s, "record", m_record, 0) &&
               qor::writeMultipleStructureTypeVariables(s, "records", recordCount, records);
    }

    static bool_t readObjects(qor::IDeserializer* deserializer, const char* name, std::vector<qor::IObject*>& objects)
    {
        bool_t found = 0;
        uint32_t count = 0;
        qor::IObject** items = nullptr;
        const bool_t read = qor::readMultipleObjects<qor::IObject>(deserializer, name, found, &count, &items, "");
        // The array is copied into the vector and then freed, while the objects in it pass to the
        // vector, which has to release them later. This hangs on found and not on the result, so a
        // partly failed read is cleaned up too.
        if (found) {
            objects.assign(items, items + count);
            qor_free(items);
        }
        return read;
    }

    // Drops the references and the records but leaves the kind values, the mode and the single
    // record as they are. The pointers are reset, so it can be called repeatedly.
    void releaseObjects()
    {
        setChild(nullptr);
        if (m_nullChild != nullptr) m_nullChild->release();
        m_nullChild = nullptr;
        for (std::vector<qor::IObject*>* list : {&m_items, &m_noItems}) {
            for (qor::IObject* item : *list)
                if (item != nullptr) item->release();
            list->clear();
        }
        m_records.clear();
    }
};

// The application's recorded mouse events: the frame rate, then six signed values per event.
class RecordedEvents : public qor::Object {
public:
    // Passed as the number of values per line, which puts each event on its own line.
    enum { VALUES_PER_EVENT = 6 };

    static const qor::String& className()
    {
        static const qor::String name("RecordedEvents");
        return name;
    }
    const qor::String& getClassName() const override { return className(); }

    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        // The returns in the lambda are converted to bool_t because its return type is deduced and
        // they all have to agree.
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, flag)) return bool_t(0);
            // Counts values, not events: two events give 12.
            const uint32_t count = static_cast<uint32_t>(m_mouseEvents.getSize());
            if (headerPass)
                return bool_t(serializer->writeHeaderSingleUInt32Variable("framerate", m_framerate, flag) &&
                              serializer->writeHeaderMultipleInt32Variables("mouseEvents", count,
                                                                            m_mouseEvents.getData(), flag));
            if (qor::isSingleValuePass(serializer, propertyPass) &&
                !serializer->writeSingleUInt32Variable("framerate", m_framerate, 0, 1, nullptr))
                return bool_t(0);
            // The frame rate is an attribute and the events are an element, so an attribute-only
            // pass is finished here.
            if (!qor::isElementPass(propertyPass)) return bool_t(1);
            return serializer->writeMultipleInt32Variables("mouseEvents", count, m_mouseEvents.getData(),
                                                           VALUES_PER_EVENT, 0, nullptr);
        });
    }

    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        // Overwritten by both reads and not examined, so the outcome depends only on what the
        // calls return.
        bool_t found = 0;
        return Object::readSerialized_This(deserializer) &&
               deserializer->readSingleUInt32Variable("framerate", found, m_framerate, nullptr) &&
               deserializer->readMultipleInt32Variables("mouseEvents", found, m_mouseEvents, nullptr);
    }

    uint32_t m_framerate = 0;
    qor::Array<int32_t> m_mouseEvents;
};

} // namespace textFormatsTest

#endif
