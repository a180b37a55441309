/*
 * Checks the qbf writer and reader against fixed bytes, against each other and against damaged
 * input. A qbf payload is a schema of numbered structures followed by data without names, so the
 * writer needs a header pass and then a data pass in the same order, while the reader looks values
 * up by name in any order. The middle of the code builds a fixture that holds each value kind in
 * five forms plus nested structures and objects; the round trip, prefix and mutation tests share
 * it. Smaller payloads are put together byte by byte where the writer would not produce them.
 * Warnings are checked through captured standard output.
 */
#include "qbf_test_support.h"
#include "qor_guid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using qbfTest::ByteBuilder;
using qbfTest::Bytes;
using qbfTest::KindOps;

namespace {

// Two hex digits make one byte, so "0201" gives 2 and 1. A single digit left at the end is
// dropped.
Bytes fromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The payload of a plain object (class "Object", zero GUID, version 100) inside the file container.
const char* const GOLDEN_OBJECT_PAYLOAD =
    "00030001100062574670626C396F5A57466B5A58493D000210005A6D6C735A55"
    "686C5957526C63673D3DFE00000210005A6D6C735A553969616D566A64413D3D"
    "FF00000000021800526D6C735A555A76636D31686445686C5957526C63673D3D"
    "000308005A6D3979625746300F0000000C00646D567963326C7662673D3D0700"
    "000008006157356D62773D3D0F0000000003080054324A715A574E3000020800"
    "5A3356705A413D3D0F0000000C00646D567963326C7662673D3D070000001C00"
    "0000000000000600000000000000000463574A6D640000000200000000000000"
    "00001800000000000000080054324A715A574E30020000000000000000006400"
    "0000";

// The save sequence of the file container: the header record "fileHeader", then "fileObject".
Bytes saveThroughFileProtocol(qor::IObject* object)
{
    // Runs both passes on one serializer. The data calls must come in the order of the header
    // declarations, because the data holds no names and a reader finds a value by its place in the
    // schema.
    qor::QbfSerializer serializer;
    EXPECT_TRUE(serializer.begin());
    bool_t flag = 0;
    const qor::String format("qbf"), info("");
    const uint32_t version = 100;
    EXPECT_TRUE(serializer.beginWriteHeader());
    // The variable names its structure before that structure is declared; the writer connects the
    // two by name.
    serializer.writeHeaderVariable("fileHeader", qor::RAW_TYPE_STRUCTURE, 0, "FileFormatHeader");
    serializer.beginWriteHeaderStructure("FileFormatHeader");
    serializer.writeHeaderSingleStringVariable("format", format, flag);
    serializer.writeHeaderSingleUInt32Variable("version", version, flag);
    serializer.writeHeaderSingleStringVariable("info", info, flag);
    serializer.endWriteHeaderStructure();
    // No class is given here, because the class name of an object is stored with its data.
    serializer.writeHeaderVariable("fileObject", qor::RAW_TYPE_OBJECT, 0, "");
    serializer.beginWriteHeaderStructure(object->getClassName());
    // The argument 1 asks the object to declare its fields; the call in the data pass uses 0 and
    // writes their values.
    object->writeSerialized(&serializer, 1, flag);
    serializer.endWriteHeaderStructure();
    serializer.endWriteHeader();

    EXPECT_TRUE(serializer.beginWriteVariable("fileHeader", 0));
    serializer.writeSingleStringVariable("format", format, 0, nullptr);
    serializer.writeSingleUInt32Variable("version", version, 0, 0, nullptr);
    serializer.writeSingleStringVariable("info", info, 0, nullptr);
    serializer.endWriteVariable();
    EXPECT_TRUE(serializer.beginWriteObject("fileObject", object->getClassName()));
    EXPECT_TRUE(object->writeSerialized(&serializer, 0, flag));
    serializer.endWriteObject();
    // The bytes are copied out before end() closes the serializer.
    Bytes bytes = qbfTest::outputOf(serializer);
    EXPECT_TRUE(serializer.end());
    return bytes;
}

// "LEVEL: message" lines captured from standard output.
class CapturedLog {
public:
    // GoogleTest allows one capture of standard output at a time, so a second CapturedLog may
    // start only after text() of the first was called or the first was destroyed.
    CapturedLog() { testing::internal::CaptureStdout(); }
    // The first call ends the capture and stores the text, and later calls return the stored copy.
    // Output printed after the first call is no longer captured.
    std::string text()
    {
        if (!m_done) m_text = testing::internal::GetCapturedStdout();
        m_done = true;
        return m_text;
    }
    // Ends the capture even when an ASSERT leaves the test early; otherwise the next capture would
    // fail.
    ~CapturedLog() { text(); }

private:
    bool m_done = false;
    std::string m_text;
};

bool hasWarning(const std::string& log)
{
    return log.find("WARNING") != std::string::npos;
}

} // namespace

// ---- golden payload

TEST(QbfGoldenPayload, PlainObjectIsTheDocumentedBytesAndReadsBack)
{
    qor::Object object;
    // The payload is compared with the fixed bytes, so a change in the layout shows even if the
    // reader was changed to match.
    const Bytes payload = saveThroughFileProtocol(&object);
    const Bytes golden = fromHex(GOLDEN_OBJECT_PAYLOAD);
    // Checks the length of the constant first, so a damaged hex text is not mistaken for a change
    // in the writer.
    ASSERT_EQ(258u, golden.size());
    EXPECT_EQ(golden, payload);

    qor::QbfDeserializer deserializer;
    // Reads the fixed bytes and not the fresh payload, which tests the reader independently of the
    // writer.
    ASSERT_TRUE(deserializer.begin(golden.data(), golden.size()));
    bool_t found = 0;
    ASSERT_TRUE(deserializer.beginReadSingleVariable("fileHeader", found));
    ASSERT_TRUE(found);
    qor::String format;
    uint32_t version = 0;
    EXPECT_TRUE(deserializer.readSingleStringVariable("format", found, format, nullptr));
    EXPECT_TRUE(deserializer.readSingleUInt32Variable("version", found, version, nullptr));
    EXPECT_STREQ("qbf", format.m_data);
    EXPECT_EQ(100u, version);
    // Leaves the header record, so that "fileObject" is looked up at the top level again. The
    // "info" text was never read, which is allowed because values are found by name.
    deserializer.endReadSingleVariable();

    ASSERT_TRUE(deserializer.beginReadSingleObject("fileObject", found));
    ASSERT_TRUE(found);
    EXPECT_STREQ("Object", deserializer.getLastClassName().m_data);
    qor::Object copy;
    EXPECT_TRUE(copy.readSerialized(&deserializer));
    deserializer.endReadSingleObject();
    EXPECT_EQ(100u, copy.m_version);
    EXPECT_EQ(guid_t(), copy.m_guid);
    EXPECT_TRUE(deserializer.end());
    // With no input open any more, a second end() reports failure.
    EXPECT_FALSE(deserializer.end());
}

// ---- value encodings

TEST(QbfSerializerEncoding, ValuesAndBlocksHaveTheirDocumentedBytes)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        Bytes (*write)();
        const char* hex;
    };
    // Numbers are stored low byte first, so 258 gives 02 01. Texts and arrays start with a block
    // size of 8 bytes. For the string array the size is 10: two bytes for the count, two for the
    // length of the first text, its four Base64 characters, and two for the empty text.
    const Case cases[] = {
        {"empty string", [] { return qbfTest::singleValuePayload<qor::RAW_TYPE_STRING>(""); },
         "02000000000000000000"},
        {"Boolean 2 is 0", [] { return qbfTest::singleValuePayload<qor::RAW_TYPE_BOOLEAN>(2); }, "00"},
        {"Boolean 1", [] { return qbfTest::singleValuePayload<qor::RAW_TYPE_BOOLEAN>(1); }, "01"},
        {"UInt16 258", [] { return qbfTest::singleValuePayload<qor::RAW_TYPE_UINT16>(258); }, "0201"},
        {"Int32 array of none", [] { return qbfTest::multipleValuePayload<qor::RAW_TYPE_INT32>({}); },
         "02000000000000000000"},
        {"String array", [] { return qbfTest::multipleValuePayload<qor::RAW_TYPE_STRING>({"a", ""}); },
         "0A000000000000000002000459513D3D0000"},
    };
    for (const Case& c : cases) {
        const Bytes payload = c.write();
        const Bytes expected = fromHex(c.hex);
        // Without this check, the end iterator minus the expected size could point before the
        // start of the payload.
        ASSERT_GE(payload.size(), expected.size()) << c.what;
        // The data follows the schema: compare the tail.
        EXPECT_EQ(expected, Bytes(payload.end() - expected.size(), payload.end())) << c.what;
    }

    // A Base64 text of 300 characters: size 303, the length 01 01 2C, the characters.
    const qor::String text(std::string(225, 'x'));
    // 225 characters are 75 groups of three, and Base64 turns each group into four characters,
    // which makes 300.
    const Bytes payload = qbfTest::singleValuePayload<qor::RAW_TYPE_STRING>(text);
    // The tail is the 8 bytes of the block size plus the block of 303 bytes, 311 in all.
    const Bytes tail(payload.end() - 311, payload.end());
    // The size 303 is 0x12F and is stored low byte first, as 2F 01. The length 300 is 0x12C and
    // follows its leading 01 with the high byte first.
    EXPECT_EQ(fromHex("2F01000000000000" "01012C"), Bytes(tail.begin(), tail.begin() + 11));
    EXPECT_EQ(std::string("eHh4"), std::string(tail.begin() + 11, tail.begin() + 15));
}

TEST(QbfSerializerEncoding, NullObjectAbsentOptionalsAndItemsKeepTheLayout)
{
    qor::QbfSerializer serializer;
    ASSERT_TRUE(serializer.begin());
    serializer.beginWriteHeader();
    // Typed null pointers select the kind; the header still declares the two optional values
    // although they are absent.
    const int32_t* noInt = nullptr;
    const qor::String* noText = nullptr;
    KindOps<qor::RAW_TYPE_INT32>::headerOptional(&serializer, "n", noInt);
    KindOps<qor::RAW_TYPE_STRING>::headerOptional(&serializer, "t", noText);
    serializer.writeHeaderVariable("o", qor::RAW_TYPE_OBJECT, 0, "");
    serializer.endWriteHeader();
    // Marks where the data starts, so the comparison below covers the data only.
    const size_t schemaSize = serializer.getOutputSize();
    EXPECT_TRUE(KindOps<qor::RAW_TYPE_INT32>::writeOptional(&serializer, "n", noInt));
    EXPECT_TRUE(KindOps<qor::RAW_TYPE_STRING>::writeOptional(&serializer, "t", noText));
    EXPECT_TRUE(serializer.writeNullReference());
    // The data comes to 24 bytes: 1 + 4 for the number, 1 + 8 for the text and 8 + 2 for the null
    // object.
    const Bytes payload = qbfTest::outputOf(serializer);
    // Flag 0 and four zero bytes for the Int32 (its width), flag 0 and an empty block for the
    // text, the null object's block of size 2.
    EXPECT_EQ(fromHex("00" "00000000" "00" "0000000000000000" "0200000000000000" "0000"),
              Bytes(payload.begin() + static_cast<long>(schemaSize), payload.end()));

    // The reader steps over the absent Int32 by its width.
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    bool_t found = 1;
    // The pointer starts out non-null, so the test fails if the reader forgets to clear it. It
    // must not be dereferenced or deleted.
    int32_t* value = reinterpret_cast<int32_t*>(1);
    EXPECT_TRUE(KindOps<qor::RAW_TYPE_INT32>::readOptional(&deserializer, "n", found, &value));
    EXPECT_EQ(nullptr, value);
    // "t" is never asked for, so the reader has to step over its flag and empty block by itself to
    // reach "o".
    ASSERT_TRUE(deserializer.beginReadSingleObject("o", found));
    EXPECT_FALSE(found);
    EXPECT_STREQ("", deserializer.getLastClassName().m_data);
}

// ---- writer schema

TEST(QbfSerializerSchema, StructuresAreNumberedByFirstDeclarationAndElementsMerge)
{
    qor::QbfSerializer serializer;
    ASSERT_TRUE(serializer.begin());
    ASSERT_TRUE(serializer.beginWriteHeader());
    // A header is already open, so a second one is refused.
    EXPECT_FALSE(serializer.beginWriteHeader());
    serializer.writeHeaderVariable("a", qor::RAW_TYPE_STRUCTURE, 0, "A");
    serializer.writeHeaderVariable("objects", qor::RAW_TYPE_MULTIPLE, qor::RAW_TYPE_OBJECT, "");
    // This structure is never declared. The variable itself is kept, and the reader sees structure
    // number 0 for it.
    serializer.writeHeaderVariable("missing", qor::RAW_TYPE_STRUCTURE, 0, "Undeclared");
    serializer.beginWriteHeaderStructure("A");
    serializer.writeHeaderVariable("x", qor::RAW_TYPE_INT32, 0, "");
    // The second "x" is dropped and the first one keeps its type, Int32.
    serializer.writeHeaderVariable("x", qor::RAW_TYPE_FLOAT, 0, "");
    // B nested in A closes before A's next declaration.
    serializer.beginWriteHeaderStructure("B");
    serializer.writeHeaderVariable("inB", qor::RAW_TYPE_UINT8, 0, "");
    serializer.endWriteHeaderStructure();
    serializer.writeHeaderVariable("afterB", qor::RAW_TYPE_STRUCTURE, 0, "B");
    serializer.endWriteHeaderStructure();
    // Opening "A" again continues the existing structure: "second" is appended to its elements and
    // no new number is given out.
    serializer.beginWriteHeaderStructure("A");
    serializer.writeHeaderVariable("second", qor::RAW_TYPE_DOUBLE, 0, "");
    serializer.endWriteHeaderStructure();
    serializer.beginWriteHeaderStructure("C");
    serializer.endWriteHeaderStructure();
    serializer.endWriteHeader();

    EXPECT_TRUE(serializer.m_structureStack.isEmpty());
    // The name lookup serves only to build the header, and endWriteHeader leaves it empty.
    EXPECT_TRUE(serializer.m_structuresByName.isEmpty());
    ASSERT_EQ(4u, serializer.m_structures.getSize());
    const char* names[] = {"main_header", "A", "B", "C"};
    // Numbers start at 1, with "main_header" first; 0 stays free to mean that an element has no
    // structure.
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_STREQ(names[i], serializer.m_structures[i]->m_name.m_data);
        EXPECT_EQ(i + 1, serializer.m_structures[i]->m_number);
    }
    // A serializer accepts one header per begin(), even after that header is closed.
    EXPECT_FALSE(serializer.beginWriteHeader());

    // Read back through the reader's index (the data pass is not needed for the schema).
    const Bytes payload = qbfTest::outputOf(serializer);
    qor::QbfDeserializer deserializer;
    CapturedLog log;  // the absent data is reported when "main_header" is indexed
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    // Ends the capture early, so that the checks below print their failures as usual.
    log.text();
    ASSERT_EQ(4u, deserializer.m_structures.getSize());
    const qor::QbfHeaderStructure* mainHeader = deserializer.m_structures[0];
    ASSERT_EQ(3u, mainHeader->m_elements.getSize());
    EXPECT_EQ(2u, mainHeader->m_elements[0]->m_structureNumber);
    // An array of objects has no structure number, since the class may differ from item to item
    // and is stored with the data.
    EXPECT_EQ(0u, mainHeader->m_elements[1]->m_structureNumber);
    EXPECT_EQ(qor::RAW_TYPE_OBJECT, mainHeader->m_elements[1]->m_subtype);
    EXPECT_EQ(0u, mainHeader->m_elements[2]->m_structureNumber);
    const qor::QbfHeaderStructure* a = deserializer.m_structures[1];
    // Three elements remain: the first "x", then "afterB", then "second" from the later
    // declaration.
    ASSERT_EQ(3u, a->m_elements.getSize());
    EXPECT_STREQ("x", a->m_elements[0]->m_name.m_data);
    EXPECT_EQ(qor::RAW_TYPE_INT32, a->m_elements[0]->m_type);
    EXPECT_STREQ("afterB", a->m_elements[1]->m_name.m_data);
    EXPECT_EQ(3u, a->m_elements[1]->m_structureNumber);
    EXPECT_STREQ("second", a->m_elements[2]->m_name.m_data);
    // "inB" went into B and not into A, although B was opened while A was still open.
    EXPECT_EQ(1u, deserializer.m_structures[2]->m_elements.getSize());
    EXPECT_EQ(0u, deserializer.m_structures[3]->m_elements.getSize());
}

TEST(QbfSerializerSchema, RefusedDeclarationsAndStateErrors)
{
    qor::QbfSerializer serializer;
    CapturedLog log;
    // Before begin() there is no output, so ending, writing data and declaring are refused.
    EXPECT_FALSE(serializer.end());
    EXPECT_FALSE(serializer.beginWriteVariable("v", 0));
    EXPECT_FALSE(serializer.writeHeaderVariable("v", qor::RAW_TYPE_INT32, 0, ""));
    ASSERT_TRUE(serializer.begin());
    EXPECT_FALSE(serializer.begin());
    // No structure open.
    EXPECT_FALSE(serializer.writeHeaderVariable("v", qor::RAW_TYPE_INT32, 0, ""));
    // Nothing is open, so this changes nothing and only logs the warning checked below.
    serializer.endWriteHeaderStructure();
    ASSERT_TRUE(serializer.beginWriteHeader());
    // A name whose Base64 text would not fit the uint16 length is refused where it is declared.
    const qor::String longest(std::string(49149, 'n'));
    const qor::String tooLong(std::string(49150, 'n'));
    EXPECT_TRUE(serializer.writeHeaderVariable(longest, qor::RAW_TYPE_INT32, 0, ""));
    EXPECT_FALSE(serializer.writeHeaderVariable(tooLong, qor::RAW_TYPE_INT32, 0, ""));
    EXPECT_FALSE(serializer.beginWriteHeaderStructure(tooLong));
    serializer.endWriteHeader();
    // Class names are written with the data as well, so both ways of opening an object apply the
    // same limit there.
    EXPECT_FALSE(serializer.beginWriteObject("o", tooLong));
    EXPECT_FALSE(serializer.beginWriteObjectItem(0, tooLong));
    const std::string text = log.text();
    EXPECT_NE(std::string::npos,
              text.find("WARNING: Cannot pop further, the list is empty"));
    EXPECT_NE(std::string::npos, text.find("is too long for the schema"));
    // end, then begin again: a new empty output.
    EXPECT_TRUE(serializer.end());
    EXPECT_TRUE(serializer.begin());
    // The earlier output is gone after the restart, and the next check shows that a header may be
    // written again.
    EXPECT_EQ(0u, serializer.getOutputSize());
    EXPECT_TRUE(serializer.beginWriteHeader());
}

TEST(QbfSerializerSchema, EmptyStackPopNamesTheListFunction)
{
    // Application data with standard output as its log file lets CapturedLog see the message
    // together with the name of the function that logs it.
    qor::ApplicationData* data = new qor::ApplicationData();
    data->m_logFile = stdout;
    data->m_logFileOpened = 1;
    qor_setApplicationData(data);
    qor::QbfSerializer serializer;
    CapturedLog log;
    serializer.endWriteHeaderStructure();
    const std::string text = log.text();
    // Clears the global application data before the check, so later tests do not run with this log
    // setup.
    qor_setApplicationData(nullptr);
    EXPECT_NE(std::string::npos, text.find("void qor::List<T>::popBack() [with T = qor::QbfHeaderStructure*]: "
                                           "Cannot pop further, the list is empty"));
}

// ---- a fixture with every form

namespace {

// Has no general definition, so a kind without a sample below fails at link time instead of being
// skipped unnoticed.
template <qor::RawTypeEnum Code>
typename KindOps<Code>::T sampleValue(int which);

// 0 selects the first sample and any other number the second.
#define QBF_TEST_SAMPLE(code, a, b) \
    template <> \
    KindOps<code>::T sampleValue<code>(int which) \
    { \
        return which == 0 ? KindOps<code>::T(a) : KindOps<code>::T(b); \
    }
// The samples are chosen to show wrong widths and signs. For example, 60000 does not fit int16_t,
// 4000000000 does not fit int32_t, and -5000000000000 needs more than 32 bits. The first text
// holds a two-byte UTF-8 character and the second is empty.
QBF_TEST_SAMPLE(qor::RAW_TYPE_BOOLEAN, 1, 0)
QBF_TEST_SAMPLE(qor::RAW_TYPE_INT8, -5, 100)
QBF_TEST_SAMPLE(qor::RAW_TYPE_UINT8, 200, 7)
QBF_TEST_SAMPLE(qor::RAW_TYPE_INT16, -300, 12345)
QBF_TEST_SAMPLE(qor::RAW_TYPE_UINT16, 60000, 3)
QBF_TEST_SAMPLE(qor::RAW_TYPE_INT32, -70000, 1 << 30)
QBF_TEST_SAMPLE(qor::RAW_TYPE_UINT32, 4000000000u, 9)
QBF_TEST_SAMPLE(qor::RAW_TYPE_INT64, -5000000000000LL, 42)
QBF_TEST_SAMPLE(qor::RAW_TYPE_UINT64, 0xFFFFFFFFFFFFFFFFull, 1)
QBF_TEST_SAMPLE(qor::RAW_TYPE_FLOAT, 1.5f, -0.25f)
QBF_TEST_SAMPLE(qor::RAW_TYPE_DOUBLE, -2.25, 1e300)
QBF_TEST_SAMPLE(qor::RAW_TYPE_STRING, "h\xc3\xa9llo", "")
#undef QBF_TEST_SAMPLE

// Declares (header pass) or writes (data pass) each kind as single, optional present and absent,
// multiple with two items and with none.
template <qor::RawTypeEnum Code>
void writeKindForms(qor::ISerializer* s, bool header, const std::string& word)
{
    // One function serves both passes, so the five forms keep the same names and order in each. A
    // form added to one branch must be added to the other at the same place, or the data no longer
    // matches the schema.
    typedef KindOps<Code> Ops;
    const typename Ops::T values[2] = {sampleValue<Code>(0), sampleValue<Code>(1)};
    const typename Ops::T* absent = nullptr;
    if (header) {
        Ops::header(s, ("single" + word).c_str(), values[0]);
        Ops::headerOptional(s, ("optional" + word).c_str(), &values[1]);
        Ops::headerOptional(s, ("absent" + word).c_str(), absent);
        Ops::headerMultiple(s, ("multiple" + word).c_str(), 2, values);
        // The count 0 decides that the array is empty; the pointer is still valid.
        Ops::headerMultiple(s, ("empty" + word).c_str(), 0, values);
    } else {
        EXPECT_TRUE(Ops::write(s, ("single" + word).c_str(), values[0]));
        EXPECT_TRUE(Ops::writeOptional(s, ("optional" + word).c_str(), &values[1]));
        EXPECT_TRUE(Ops::writeOptional(s, ("absent" + word).c_str(), absent));
        EXPECT_TRUE(Ops::writeMultiple(s, ("multiple" + word).c_str(), 2, values));
        EXPECT_TRUE(Ops::writeMultiple(s, ("empty" + word).c_str(), 0, values));
    }
}

// Writes the two fields of a "Point" into whatever is open, a single structure or an array item.
// In the header pass the values have no effect on the schema, so callers may pass zeros.
void writePointFields(qor::ISerializer* s, bool header, int32_t x, double y)
{
    if (header) {
        KindOps<qor::RAW_TYPE_INT32>::header(s, "x", x);
        KindOps<qor::RAW_TYPE_DOUBLE>::header(s, "y", y);
    } else {
        KindOps<qor::RAW_TYPE_INT32>::write(s, "x", x);
        KindOps<qor::RAW_TYPE_DOUBLE>::write(s, "y", y);
    }
}

// Objects of the fixture: plain objects with a fixed GUID.
guid_t fixtureGUID(int which)
{
    // Gives bytes 1 to 16 for 0 and 17 to 32 for 1. No byte is zero, so neither can be confused
    // with a default GUID.
    guid_t guid{};
    for (int i = 0; i < 16; ++i) guid.m_bytes[i] = static_cast<unsigned char>(which * 16 + i + 1);
    return guid;
}

void writeRichFixture(qor::ISerializer* s, bool header)
{
// QOR_KINDS expands this once per value kind, and the stringized word ends the names, as in
// "singleInt32".
#define QBF_TEST_WRITE_FORMS(X, word, type, code, width) writeKindForms<code>(s, header, #word);
    QOR_KINDS(QBF_TEST_WRITE_FORMS, )
#undef QBF_TEST_WRITE_FORMS
    qor::Object objects[2];
    objects[0].m_guid = fixtureGUID(0);
    objects[1].m_guid = fixtureGUID(1);
    bool_t flag = 0;
    if (header) {
        s->writeHeaderVariable("point", qor::RAW_TYPE_STRUCTURE, 0, "Point");
        s->beginWriteHeaderStructure("Point");
        writePointFields(s, true, 0, 0);
        s->endWriteHeaderStructure();
        s->writeHeaderVariable("points", qor::RAW_TYPE_MULTIPLE, qor::RAW_TYPE_STRUCTURE, "Point");
        s->writeHeaderVariable("object", qor::RAW_TYPE_OBJECT, 0, "");
        // The class is declared once and serves "object" as well as the items of "objects".
        s->beginWriteHeaderStructure("Object");
        objects[0].writeSerialized(s, 1, flag);
        s->endWriteHeaderStructure();
        s->writeHeaderVariable("nothing", qor::RAW_TYPE_OBJECT, 0, "");
        s->writeHeaderVariable("objects", qor::RAW_TYPE_MULTIPLE, qor::RAW_TYPE_OBJECT, "");
        return;
    }
    // From here on the order must repeat the header branch: point, points, object, nothing,
    // objects.
    EXPECT_TRUE(s->beginWriteVariable("point", 0));
    writePointFields(s, false, -7, 0.5);
    s->endWriteVariable();
    EXPECT_TRUE(s->beginWriteMultipleVariables("points", 2, qor::RAW_TYPE_STRUCTURE));
    for (uint32_t i = 0; i < 2; ++i) {
        s->beginWriteVariableItem(i);
        // The items are (10, 0.0) and (11, 2.5), so a reader that takes the wrong item gets other
        // numbers.
        writePointFields(s, false, static_cast<int32_t>(i) + 10, i * 2.5);
        s->endWriteVariableItem();
    }
    s->endWriteMultipleVariables();
    EXPECT_TRUE(s->beginWriteObject("object", "Object"));
    objects[0].writeSerialized(s, 0, flag);
    s->endWriteObject();
    // Fills the place of "nothing". Leaving it out would shift the data of "objects" that follows.
    EXPECT_TRUE(s->writeNullReference());
    EXPECT_TRUE(s->beginWriteMultipleVariables("objects", 3, qor::RAW_TYPE_OBJECT));
    for (uint32_t i = 0; i < 3; ++i) {
        // The middle item is null, which checks that the reader steps over it and still finds the
        // third one.
        if (i == 1) {
            s->writeNullReference();
            continue;
        }
        s->beginWriteObjectItem(i, "Object");
        // Integer division maps item 0 to object 0 and item 2 to object 1.
        objects[i / 2].writeSerialized(s, 0, flag);
        s->endWriteObjectItem();
    }
    s->endWriteMultipleVariables();
}

// Builds the complete payload in both passes. The result is the same for each call, so the tests
// can compare, cut and change it freely.
Bytes richPayload()
{
    qor::QbfSerializer serializer;
    serializer.begin();
    serializer.beginWriteHeader();
    writeRichFixture(&serializer, true);
    serializer.endWriteHeader();
    writeRichFixture(&serializer, false);
    Bytes bytes = qbfTest::outputOf(serializer);
    serializer.end();
    return bytes;
}

// What the reader of the fixture saw, as text lines; every read failure ends the read.
struct RichReading {
    // The lines are kept in reading order, so one comparison checks the values and the sequence
    // together.
    std::vector<std::string> m_lines;
    void add(const std::string& line) { m_lines.push_back(line); }
};

template <typename T>
std::string show(const T& value)
{
    // Texts are quoted so that an empty one stays visible. Floating-point numbers print with six
    // decimals, and the unary plus turns small integers into int so that they print as numbers.
    if constexpr (std::is_same<T, qor::String>::value)
        return std::string("\"") + value.m_data + "\"";
    else if constexpr (std::is_floating_point<T>::value)
        return std::to_string(value);
    else
        return std::to_string(+value);
}

// Reads in the reverse order of writing: a reader goes by name, not by order.
template <qor::RawTypeEnum Code>
bool readKindForms(qor::IDeserializer* d, const std::string& word, RichReading& out)
{
    typedef KindOps<Code> Ops;
    typedef typename Ops::T T;
    bool_t found = 0;
    qor::Array<T> values;
    // A false result means a failure and ends the whole read. A missing or empty array is no
    // failure: it returns true with found 0.
    if (!Ops::readMultiple(d, ("empty" + word).c_str(), found, values)) return false;
    out.add("empty" + word + (found ? " found" : " absent") + " " + std::to_string(values.getSize()));
    found = 0;
    if (!Ops::readMultiple(d, ("multiple" + word).c_str(), found, values)) return false;
    std::string line = "multiple" + word + (found ? " found" : " absent");
    for (unsigned long i = 0; i < values.getSize(); ++i) line += " " + show(values[i]);
    out.add(line);
    // Both forms go through the same call; the absent one must leave the pointer null.
    for (const char* form : {"absent", "optional"}) {
        T* optional = nullptr;
        if (!Ops::readOptional(d, (form + word).c_str(), found, &optional)) {
            // The reader allocates the optional value and the caller owns it, so it is deleted on
            // failure too. Deleting null is allowed.
            delete optional;
            return false;
        }
        out.add(form + word + " " + (optional != nullptr ? show(*optional) : std::string("null")));
        delete optional;
    }
    T single{};
    if (!Ops::read(d, ("single" + word).c_str(), found, single)) return false;
    out.add("single" + word + " " + show(single));
    return true;
}

bool readPoint(qor::IDeserializer* d, RichReading& out, const std::string& label)
{
    bool_t found = 0;
    double y = 0;
    int32_t x = 0;
    // Reads y before x, the reverse of the writing order, within the structure that is open at the
    // moment.
    if (!d->readSingleDoubleVariable("y", found, y, nullptr)) return false;
    if (!d->readSingleInt32Variable("x", found, x, nullptr)) return false;
    out.add(label + " " + std::to_string(x) + " " + std::to_string(y));
    return true;
}

bool readObjectBody(qor::IDeserializer* d, RichReading& out, const std::string& label)
{
    // Expects the object to be open already and leaves it open; the caller closes it whatever the
    // result.
    qor::Object object;
    if (!object.readSerialized(d)) return false;
    out.add(label + " " + d->getLastClassName().m_data + " " + qor_getGUIDString(object.m_guid).m_data + " " +
            std::to_string(object.m_version));
    return true;
}

bool readRichFixture(qor::IDeserializer* d, RichReading& out)
{
    bool_t found = 0;
    uint8_t itemType = 0;
    // The item type comes back here and has to be handed to endReadMultipleVariables when the
    // array is closed.
    if (!d->beginReadMultipleVariables("objects", found, &itemType)) return false;
    if (found) {
        // The count is taken at once, because getLastCount() speaks of the latest array and a read
        // inside an item could change it.
        const uint32_t count = d->getLastCount();
        for (uint32_t i = 0; i < count; ++i) {
            bool_t itemFound = 0;
            if (!d->beginReadSingleObjectItem(i, itemFound)) {
                d->endReadMultipleVariables(itemType);
                return false;
            }
            // An item of an unknown class comes back as not found, a null item as found with the
            // class name "NULL". Neither was opened, so the loop goes on without an end call.
            if (!itemFound || d->getLastClassName() == "NULL") {
                out.add("objects[" + std::to_string(i) + "] " + (itemFound ? "NULL" : "unknown"));
                continue;
            }
            const bool ok = readObjectBody(d, out, "objects[" + std::to_string(i) + "]");
            // The item is closed before the result is checked, so a failed body leaves no open
            // item behind.
            d->endReadSingleObjectItem();
            if (!ok) {
                d->endReadMultipleVariables(itemType);
                return false;
            }
        }
        d->endReadMultipleVariables(itemType);
    }
    for (const char* name : {"nothing", "object"}) {
        found = 0;
        if (!d->beginReadSingleObject(name, found)) return false;
        // A single null object comes back as not found with an empty class name, unlike a null
        // array item, which reports "NULL".
        if (!found) {
            out.add(std::string(name) + " absent \"" + d->getLastClassName().m_data + "\"");
            continue;
        }
        const bool ok = readObjectBody(d, out, name);
        d->endReadSingleObject();
        if (!ok) return false;
    }
    found = 0;
    if (!d->beginReadMultipleVariables("points", found, &itemType)) return false;
    if (found) {
        const uint32_t count = d->getLastCount();
        for (uint32_t i = 0; i < count; ++i) {
            bool_t itemFound = 0;
            if (!d->beginReadSingleVariableItem(i, itemFound)) {
                d->endReadMultipleVariables(itemType);
                return false;
            }
            const bool ok = readPoint(d, out, "points[" + std::to_string(i) + "]");
            // As with the objects above, the item is closed first and the array is then closed on
            // the failure path too.
            d->endReadSingleVariableItem();
            if (!ok) {
                d->endReadMultipleVariables(itemType);
                return false;
            }
        }
        d->endReadMultipleVariables(itemType);
    }
    found = 0;
    if (!d->beginReadSingleVariable("point", found)) return false;
    if (found) {
        const bool ok = readPoint(d, out, "point");
        d->endReadSingleVariable();
        if (!ok) return false;
    }
// The return leaves readRichFixture itself, so the first kind that fails ends the read.
#define QBF_TEST_READ_FORMS(X, word, type, code, width) \
    if (!readKindForms<code>(d, #word, out)) return false;
    QOR_KINDS(QBF_TEST_READ_FORMS, )
#undef QBF_TEST_READ_FORMS
    return true;
}

// begin, the whole fixture, end.
bool readRichPayload(const unsigned char* data, size_t size, RichReading& out)
{
    qor::QbfDeserializer deserializer;
    // The fixture is read only if begin accepted the schema. The call to end() below follows in
    // both cases, because reading may stop at any point.
    const bool ok = deserializer.begin(data, size) && readRichFixture(&deserializer, out);
    deserializer.end();
    return ok;
}

} // namespace

TEST(QbfRoundTrip, EveryFormReadsBackByNameInAnyOrder)
{
    const Bytes payload = richPayload();
    RichReading reading;
    ASSERT_TRUE(readRichPayload(payload.data(), payload.size(), reading));
    const std::string guid0 = qor_getGUIDString(fixtureGUID(0)).m_data;
    const std::string guid1 = qor_getGUIDString(fixtureGUID(1)).m_data;
    // The lines follow the reading order, which reverses the writing order: the objects come
    // first, and within a kind the empty array comes first and the single value last.
    const std::vector<std::string> expected = {
        "objects[0] Object " + guid0 + " 100",
        "objects[1] NULL",
        "objects[2] Object " + guid1 + " 100",
        "nothing absent \"\"",
        "object Object " + guid0 + " 100",
        "points[0] 10 0.000000",
        "points[1] 11 2.500000",
        "point -7 0.500000",
        "emptyBoolean absent 0", "multipleBoolean found 1 0", "absentBoolean null", "optionalBoolean 0",
        "singleBoolean 1",
        "emptyInt8 absent 0", "multipleInt8 found -5 100", "absentInt8 null", "optionalInt8 100", "singleInt8 -5",
        "emptyUInt8 absent 0", "multipleUInt8 found 200 7", "absentUInt8 null", "optionalUInt8 7",
        "singleUInt8 200",
        "emptyInt16 absent 0", "multipleInt16 found -300 12345", "absentInt16 null", "optionalInt16 12345",
        "singleInt16 -300",
        "emptyUInt16 absent 0", "multipleUInt16 found 60000 3", "absentUInt16 null", "optionalUInt16 3",
        "singleUInt16 60000",
        "emptyInt32 absent 0", "multipleInt32 found -70000 1073741824", "absentInt32 null",
        "optionalInt32 1073741824", "singleInt32 -70000",
        "emptyUInt32 absent 0", "multipleUInt32 found 4000000000 9", "absentUInt32 null", "optionalUInt32 9",
        "singleUInt32 4000000000",
        "emptyInt64 absent 0", "multipleInt64 found -5000000000000 42", "absentInt64 null", "optionalInt64 42",
        "singleInt64 -5000000000000",
        "emptyUInt64 absent 0", "multipleUInt64 found 18446744073709551615 1", "absentUInt64 null",
        "optionalUInt64 1", "singleUInt64 18446744073709551615",
        "emptyFloat absent 0", "multipleFloat found 1.500000 -0.250000", "absentFloat null",
        "optionalFloat -0.250000", "singleFloat 1.500000",
        "emptyDouble absent 0", "multipleDouble found -2.250000 " + std::to_string(1e300), "absentDouble null",
        "optionalDouble " + std::to_string(1e300), "singleDouble -2.250000",
        "emptyString absent 0", "multipleString found \"h\xc3\xa9llo\" \"\"", "absentString null",
        "optionalString \"\"", "singleString \"h\xc3\xa9llo\"",
    };
    // Compares complete lists, so a line that is missing, extra or out of place fails as well.
    EXPECT_EQ(expected, reading.m_lines);
}

// ---- reader behaviour

TEST(QbfDeserializer, MissingNamesWrongShapesAndEmptyArraysLeaveTheDestination)
{
    const Bytes payload = richPayload();
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    // An input is already open, so the second begin is refused; the reads below still use the
    // first input.
    EXPECT_FALSE(deserializer.begin(payload.data(), payload.size()));

    // Starts as 1, so the test sees whether the reader sets it to 0 for an unknown name.
    bool_t found = 1;
    int32_t number = 77;
    EXPECT_TRUE(deserializer.readSingleInt32Variable("nowhere", found, number, nullptr));
    EXPECT_FALSE(found);
    EXPECT_EQ(77, number);
    // A string asked as a number fails, found; a number asked as a string is absent.
    EXPECT_FALSE(deserializer.readSingleInt32Variable("singleString", found, number, nullptr));
    EXPECT_TRUE(found);
    EXPECT_EQ(77, number);
    qor::String text("kept");
    EXPECT_TRUE(deserializer.readSingleStringVariable("singleInt32", found, text, nullptr));
    EXPECT_FALSE(found);
    EXPECT_STREQ("kept", text.m_data);
    // A stored empty array reads as absent and leaves the caller's array.
    qor::Array<int32_t> numbers;
    // The 5 must survive the reads below, since an array that counts as absent may not be emptied.
    numbers.pushBack(5);
    found = 1;
    EXPECT_TRUE(deserializer.readMultipleInt32Variables("emptyInt32", found, numbers, nullptr));
    EXPECT_FALSE(found);
    ASSERT_EQ(1u, numbers.getSize());
    // Items that are no numbers: the growable array is untouched and absent, a buffer untouched.
    EXPECT_TRUE(deserializer.readMultipleInt32Variables("multipleString", found, numbers, nullptr));
    EXPECT_FALSE(found);
    EXPECT_EQ(1u, numbers.getSize());
    // Shows that a fixed buffer keeps its contents when the stored items cannot be converted to
    // numbers.
    int64_t buffer[2] = {3, 4};
    EXPECT_TRUE(deserializer.readFixedMultipleInt64Variables("multipleString", found, 2, buffer, nullptr));
    EXPECT_EQ(3, buffer[0]);
    qor::Array<qor::String> texts;
    EXPECT_TRUE(deserializer.readMultipleStringVariables("multipleInt32", found, texts, nullptr));
    EXPECT_FALSE(found);
    EXPECT_EQ(0u, texts.getSize());
    // Asked as a nested value or an object what is stored otherwise: absent.
    EXPECT_TRUE(deserializer.beginReadSingleVariable("object", found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(deserializer.beginReadSingleObject("point", found));
    EXPECT_FALSE(found);
}

TEST(QbfDeserializer, FixedCapacityClampsTheCountAndKeepsTheRest)
{
    const Bytes four = qbfTest::multipleValuePayload<qor::RAW_TYPE_FLOAT>({1.f, 2.f, 3.f, 4.f});
    const Bytes two = qbfTest::multipleValuePayload<qor::RAW_TYPE_FLOAT>({5.f, 6.f});
    // The -1 entries mark places that no read has filled.
    float buffer[4] = {-1.f, -1.f, -1.f, -1.f};
    bool_t found = 0;
    {
        qor::QbfDeserializer deserializer;
        ASSERT_TRUE(deserializer.begin(four.data(), four.size()));
        EXPECT_TRUE(deserializer.readFixedMultipleFloatVariables("v", found, 2, buffer, nullptr));
        // The count is the number of items delivered, 2, and not the 4 that are stored.
        EXPECT_EQ(2u, deserializer.getLastCount());
        EXPECT_EQ(1.f, buffer[0]);
        EXPECT_EQ(2.f, buffer[1]);
        EXPECT_EQ(-1.f, buffer[2]);
    }
    {
        qor::QbfDeserializer deserializer;
        ASSERT_TRUE(deserializer.begin(two.data(), two.size()));
        // Here the capacity is larger than the array: two items are filled and the rest of the
        // buffer keeps its -1.
        EXPECT_TRUE(deserializer.readFixedMultipleFloatVariables("v", found, 4, buffer, nullptr));
        EXPECT_TRUE(found);
        EXPECT_EQ(2u, deserializer.getLastCount());
        EXPECT_EQ(5.f, buffer[0]);
        EXPECT_EQ(6.f, buffer[1]);
        EXPECT_EQ(-1.f, buffer[2]);
        EXPECT_EQ(-1.f, buffer[3]);
    }
    // Converted arrays: Int16 items sign-extend into Int32, Doubles round to the nearest Float.
    const Bytes shorts = qbfTest::multipleValuePayload<qor::RAW_TYPE_INT16>({-1, 300, -32768, 7});
    // 1e40 is above the largest float, about 3.4e38, so it becomes infinity and does not make the
    // read fail.
    const Bytes doubles = qbfTest::multipleValuePayload<qor::RAW_TYPE_DOUBLE>({0.1, 1e40});
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(shorts.data(), shorts.size()));
    qor::Array<int32_t> ints;
    EXPECT_TRUE(deserializer.readMultipleInt32Variables("v", found, ints, nullptr));
    ASSERT_EQ(4u, ints.getSize());
    EXPECT_EQ(-1, ints[0]);
    EXPECT_EQ(300, ints[1]);
    EXPECT_EQ(-32768, ints[2]);
    // Closing the input lets the same reader begin again with another payload.
    deserializer.end();
    ASSERT_TRUE(deserializer.begin(doubles.data(), doubles.size()));
    qor::Array<float> floats;
    EXPECT_TRUE(deserializer.readMultipleFloatVariables("v", found, floats, nullptr));
    ASSERT_EQ(2u, floats.getSize());
    EXPECT_EQ(0.1f, floats[0]);
    EXPECT_TRUE(std::isinf(floats[1]));
}

namespace {

template <qor::RawTypeEnum From, qor::RawTypeEnum To>
typename KindOps<To>::T readAs(const typename KindOps<From>::T& stored)
{
    // Stores one value named "v" as From and asks for it as To, so each line of the test below
    // checks one conversion by itself.
    const Bytes payload = qbfTest::singleValuePayload<From>(stored);
    qor::QbfDeserializer deserializer;
    EXPECT_TRUE(deserializer.begin(payload.data(), payload.size()));
    typename KindOps<To>::T value{};
    bool_t found = 0;
    EXPECT_TRUE(KindOps<To>::read(&deserializer, "v", found, value));
    EXPECT_TRUE(found);
    return value;
}

} // namespace

TEST(QbfConversion, StoredNumbersConvertToTheRequestedKind)
{
    using namespace qor;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Integers keep their low bits: 300 is 256 + 44, which leaves 44 in eight bits.
    EXPECT_EQ(44, (readAs<RAW_TYPE_INT16, RAW_TYPE_INT8>(300)));
    // A Boolean asks whether the number is nonzero, so the low byte alone does not decide.
    EXPECT_EQ(1, (readAs<RAW_TYPE_INT16, RAW_TYPE_BOOLEAN>(300)));
    EXPECT_EQ(300.f, (readAs<RAW_TYPE_INT16, RAW_TYPE_FLOAT>(300)));
    EXPECT_EQ(65535, (readAs<RAW_TYPE_INT16, RAW_TYPE_UINT16>(-1)));
    EXPECT_EQ(4294967295u, (readAs<RAW_TYPE_INT8, RAW_TYPE_UINT32>(-1)));
    // 200 does not fit int8_t and wraps to 200 - 256 = -56.
    EXPECT_EQ(-56, (readAs<RAW_TYPE_UINT8, RAW_TYPE_INT8>(200)));
    // 4000000000 - 4294967296 = -294967296.
    EXPECT_EQ(-294967296, (readAs<RAW_TYPE_UINT32, RAW_TYPE_INT32>(4000000000u)));
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(-2, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_INT32>(-2.9)));
    EXPECT_EQ(2, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_INT32>(2.9)));
    EXPECT_EQ(200, (readAs<RAW_TYPE_FLOAT, RAW_TYPE_UINT8>(200.9f)));
    // NaN is not equal to zero and therefore counts as true, while -0.0 on the next line equals
    // zero and counts as false.
    EXPECT_EQ(1, (readAs<RAW_TYPE_FLOAT, RAW_TYPE_BOOLEAN>(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(0, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_BOOLEAN>(-0.0)));
    // The largest uint64_t, 2^64 - 1, has no exact double and rounds up to 2^64.
    EXPECT_EQ(18446744073709551616.0, (readAs<RAW_TYPE_UINT64, RAW_TYPE_DOUBLE>(0xFFFFFFFFFFFFFFFFull)));
    // 1e19 is above the int64_t range but fits uint64_t, so a conversion through int64_t would
    // spoil it.
    EXPECT_EQ(10000000000000000000ull, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_UINT64>(1e19)));
    // A UInt64 goes straight to Float: through Double, 2^63 + 2^39 + 1 would round twice down to 2^63.
    EXPECT_EQ(9223373136366403584.f, (readAs<RAW_TYPE_UINT64, RAW_TYPE_FLOAT>(0x8000008000000001ull)));
    EXPECT_EQ(1, (readAs<RAW_TYPE_BOOLEAN, RAW_TYPE_UINT8>(1)));
    EXPECT_EQ(1.0, (readAs<RAW_TYPE_BOOLEAN, RAW_TYPE_DOUBLE>(1)));
    EXPECT_EQ(0.1f, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_FLOAT>(0.1)));
    EXPECT_EQ(static_cast<double>(0.1f), (readAs<RAW_TYPE_FLOAT, RAW_TYPE_DOUBLE>(0.1f)));
    // Out of range, infinite and NaN saturate (NaN gives 0).
    EXPECT_EQ(127, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_INT8>(1e10)));
    EXPECT_EQ(-128, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_INT8>(-inf)));
    EXPECT_EQ(0u, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_UINT32>(-5.0)));
    // -0.9 is cut to 0 and is within range, while the -5.0 above reaches the same result by
    // stopping at the lower limit.
    EXPECT_EQ(0u, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_UINT32>(-0.9)));
    EXPECT_EQ(0, (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_INT64>(nan)));
    // 9.3e18 is slightly above the int64_t maximum of about 9.22e18.
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_INT64>(9.3e18)));
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), (readAs<RAW_TYPE_FLOAT, RAW_TYPE_INT64>(-9.3e18f)));
    EXPECT_EQ(std::numeric_limits<uint64_t>::max(), (readAs<RAW_TYPE_DOUBLE, RAW_TYPE_UINT64>(inf)));
}

TEST(QbfDeserializer, ObjectsWithUnknownOrRepeatedStructuresAndSchemaOddities)
{
    // Two structures named "Item": objects of that class read with the first. "Lost" has no
    // structure. A repeated element name resolves to its first position.
    ByteBuilder b;
    // The first number is the count of structures. Each structure then gives its number, name and
    // element count, and each element its name, type, item type and structure number.
    b.ext(4);
    b.structure(1, "main_header", 3)
        .element("first", 255, 0, 0)
        .element("lost", 255, 0, 0)
        .element("first", 6, 0, 0);
    b.structure(2, "Item", 1).element("a", 6, 0, 0);
    b.structure(3, "Item", 1).element("b", 6, 0, 0);
    b.structure(4, "", 0);  // an empty structure name is accepted
    // The block size covers what follows it: 2 bytes for the name length, 8 Base64 characters for
    // "Item" and 4 bytes for the number.
    b.u64(2 + 8 + 4).shortText("Item").u32(11);
    b.u64(2 + 8).shortText("Lost");
    // Belongs to the second element named "first". It must never be returned, because that name
    // means the object.
    b.u32(99);
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(b.m_bytes.data(), b.m_bytes.size()));
    EXPECT_STREQ("", deserializer.m_structures[3]->m_name.m_data);
    bool_t found = 0;
    // The class has no structure, so the object counts as not found and nothing is opened, yet its
    // class name can still be asked for.
    ASSERT_TRUE(deserializer.beginReadSingleObject("lost", found));
    EXPECT_FALSE(found);
    EXPECT_STREQ("Lost", deserializer.getLastClassName().m_data);
    EXPECT_TRUE(deserializer.m_structureStack.isEmpty());
    ASSERT_TRUE(deserializer.beginReadSingleObject("first", found));
    ASSERT_TRUE(found);
    int32_t value = 0;
    // "a" exists only in the first "Item" structure, so finding it shows which of the two was
    // used.
    EXPECT_TRUE(deserializer.readSingleInt32Variable("a", found, value, nullptr));
    EXPECT_TRUE(found);
    EXPECT_EQ(11, value);
    deserializer.endReadSingleObject();
    // The repeated name resolves to its first position, the object: no number there.
    EXPECT_FALSE(deserializer.readSingleInt32Variable("first", found, value, nullptr));
    EXPECT_TRUE(found);
    // The value still holds the 11 from before: the failed read neither changed it nor went on to
    // the later element with 99.
    EXPECT_EQ(11, value);
}

TEST(QbfDeserializer, NamesReadInAnyOrderResolveToTheirFirstElement)
{
    // "x" is declared twice: after "y", the element that follows in the schema is the second "x",
    // yet the name still means the first.
    ByteBuilder b;
    b.ext(1);
    b.structure(1, "main_header", 3).element("x", 6, 0, 0).element("y", 6, 0, 0).element("x", 6, 0, 0);
    // The three elements hold 1, 2 and 3; the 3 of the second "x" must not come back for any name.
    b.u32(1).u32(2).u32(3);
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(b.m_bytes.data(), b.m_bytes.size()));
    // The sequence covers going forward, going back, asking for the same name twice and asking
    // after an unknown name. A -1 marks a name that must not be found.
    const std::vector<std::pair<const char*, int32_t>> reads = {
        {"y", 2}, {"x", 1}, {"y", 2}, {"y", 2}, {"x", 1}, {"x", 1}, {"z", -1}, {"x", 1},
    };
    for (const auto& read : reads) {
        bool_t found = 0;
        int32_t value = -1;
        ASSERT_TRUE(deserializer.readSingleInt32Variable(read.first, found, value, nullptr));
        EXPECT_EQ(read.second >= 0, found != 0) << read.first;
        EXPECT_EQ(read.second, value) << read.first;
    }
    deserializer.end();
}

TEST(QbfDeserializer, UnbalancedEndCallsChangeNothingButWarn)
{
    const Bytes payload = qbfTest::singleValuePayload<qor::RAW_TYPE_INT32>(123);
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    CapturedLog log;
    deserializer.endReadSingleVariable();
    deserializer.endReadSingleObject();
    // Arrays of structures (254) and arrays of objects (255) are both closed here without having
    // been opened.
    deserializer.endReadMultipleVariables(254);
    deserializer.endReadMultipleVariables(255);
    deserializer.endReadSingleVariableItem();
    const std::string text = log.text();
    // Two different warnings are expected, one for the empty list of open structures and one for
    // the nested blocks.
    EXPECT_NE(std::string::npos, text.find("Cannot pop further, the list is empty"));
    EXPECT_NE(std::string::npos, text.find("No nested group of blocks, cannot pop"));
    bool_t found = 0;
    int32_t value = 0;
    // The reader still stands at the top level, so the value is found as if the extra end calls
    // had not happened.
    EXPECT_TRUE(deserializer.readSingleInt32Variable("v", found, value, nullptr));
    EXPECT_EQ(123, value);
    // No input: reads fail with a warning instead of touching a null structure.
    qor::QbfDeserializer closed;
    // This second capture may start because text() has already ended the first one.
    CapturedLog closedLog;
    EXPECT_FALSE(closed.readSingleInt32Variable("v", found, value, nullptr));
    EXPECT_FALSE(closed.readCount());
    closed.endReadSingleVariable();
    EXPECT_TRUE(hasWarning(closedLog.text()));
}

// ---- robustness

TEST(QbfRobustness, EveryPrefixOfTheRichPayloadFailsWithAWarning)
{
    const Bytes payload = richPayload();
    // Starts with the empty input and stops one byte before the full payload, which would read
    // without failure. Each prefix gets a new reader.
    for (size_t length = 0; length < payload.size(); ++length) {
        // A copy of exactly `length` bytes, so that AddressSanitizer sees any over-read.
        std::vector<unsigned char> prefix(payload.begin(), payload.begin() + static_cast<long>(length));
        RichReading reading;
        CapturedLog log;
        const bool ok = readRichPayload(prefix.data(), prefix.size(), reading);
        const std::string text = log.text();
        EXPECT_FALSE(ok) << "prefix of " << length << " bytes";
        EXPECT_TRUE(hasWarning(text)) << "prefix of " << length << " bytes";
        // Stops at the first prefix that breaks the rule, so one fault does not print a message
        // for each longer prefix.
        if (ok || !hasWarning(text)) break;
    }
}

TEST(QbfRobustness, ByteMutationsNeverCrash)
{
    const Bytes payload = richPayload();
    size_t succeeded = 0;
    // One capture around the whole loop takes in the warnings of all the damaged payloads.
    CapturedLog log;
    for (size_t position = 0; position < payload.size(); ++position) {
        for (int mutation = 0; mutation < 3; ++mutation) {
            // Each round changes a single byte in a new copy, so the changes do not add up.
            std::vector<unsigned char> mutated(payload);
            // The three changes are 0x00, 0xFF and the old byte plus one, where the cast wraps 255
            // to 0.
            mutated[position] = mutation == 0 ? 0x00 : mutation == 1 ? 0xFF : static_cast<unsigned char>(mutated[position] + 1);
            RichReading reading;
            if (readRichPayload(mutated.data(), mutated.size(), reading)) ++succeeded;
        }
    }
    log.text();
    // Mutated values (not sizes or names) still read; the point is that nothing crashed.
    EXPECT_GT(succeeded, 0u);
}

namespace {

// The schema of a payload whose main_header holds the given elements.
ByteBuilder schemaOf(const std::function<void(ByteBuilder&)>& elements, uint32_t elementCount, uint32_t extraStructures = 0)
{
    // Writes the schema only, and callers append the data. elementCount goes into the schema as
    // given, so it must match what the elements function adds.
    ByteBuilder b;
    b.ext(1 + extraStructures).structure(1, "main_header", elementCount);
    elements(b);
    return b;
}

} // namespace

TEST(QbfRobustness, HostileFieldsFailCleanly)
{
    struct Case {
        const char* what;
        // Separates the two moments of failure: a broken schema is refused by begin(), while
        // broken data shows only when the fixture is read.
        bool beginFails;
        Bytes bytes;
    };
    const uint32_t huge = 0xFFFFFFFFu;
    std::vector<Case> cases;
    cases.push_back({"structure count 0xFFFFFFFF", true, ByteBuilder().ext(huge).m_bytes});
    cases.push_back({"element count 0xFFFFFFFF", true, ByteBuilder().ext(1).structure(1, "main_header", huge).m_bytes});
    // The name claims 65535 characters but only 16 follow, so the length must be compared with the
    // bytes that are left.
    cases.push_back({"structure name length 0xFFFF", true, ByteBuilder().ext(1).ext(1).u16(0xFFFF).raw("bWFpbl9oZWFkZXI=").m_bytes});
    // An element needs a name, because it is looked up by it.
    cases.push_back({"empty element name", true, ByteBuilder().ext(1).structure(1, "main_header", 1).u16(0).u8(6).u8(0).ext(0).m_bytes});
    for (unsigned int type : {0u, 10u, 13u, 200u})
        cases.push_back({"element type outside the table", true,
                         schemaOf([type](ByteBuilder& b) { b.element("v", type, 0, 0); }, 1).m_bytes});
    // 253 is the code for an array, so an array whose items are arrays is refused along with the
    // codes outside the table.
    for (unsigned int subtype : {0u, 10u, 253u})
        cases.push_back({"item type outside the table", true,
                         schemaOf([subtype](ByteBuilder& b) { b.element("v", 253, subtype, 0); }, 1).m_bytes});
    cases.push_back({"no main_header", true, ByteBuilder().ext(1).structure(1, "other", 0).m_bytes});
    cases.push_back({"no structure", true, ByteBuilder().ext(0).m_bytes});
    // The element ends after its type; its item type and structure number are missing.
    cases.push_back({"truncated element", true, ByteBuilder().ext(1).structure(1, "main_header", 1).shortText("v").u8(6).m_bytes});

    // Data-side hostility: begin succeeds, the fixture read fails.
    auto withData = [](const std::function<void(ByteBuilder&)>& elements, uint32_t count,
                       const std::function<void(ByteBuilder&)>& data, uint32_t extra = 0) {
        // The names in the schema are names of the fixture, so the reader actually reaches the
        // broken data.
        ByteBuilder b = schemaOf(elements, count, extra);
        data(b);
        return b.m_bytes;
    };
    // Adding this size to a position would wrap around in 64 bits, so it has to be checked against
    // the bytes that are left.
    cases.push_back({"block size 2^64-1", false,
                     withData([](ByteBuilder& b) { b.element("objects", 253, 255, 0); }, 1,
                              [](ByteBuilder& b) { b.u64(0xFFFFFFFFFFFFFFFFull).ext(1); })});
    // The block has room for the count and one null object (8 + 2 bytes), far less than the count
    // claims.
    cases.push_back({"object item count 0xFFFFFFFF", false,
                     withData([](ByteBuilder& b) { b.element("objects", 253, 255, 0); }, 1,
                              [huge](ByteBuilder& b) { b.u64(5 + 10).ext(huge).u64(2).u16(0); })});
    // The array has one item but no structure that describes it, so the item cannot be read.
    cases.push_back({"record count with structure number 0", false,
                     withData([](ByteBuilder& b) { b.element("points", 253, 254, 0); }, 1,
                              [](ByteBuilder& b) { b.u64(5).ext(1); })});
    // The schema has a single structure while the element refers to number 2. begin() still
    // accepts this, and the failure comes when "point" is opened.
    cases.push_back({"record with structure number S+1", false,
                     withData([](ByteBuilder& b) { b.element("point", 254, 0, 2); }, 1,
                              [](ByteBuilder& b) { b.u64(0); })});
    // The stored kind is the requested one. The count must be checked against the block before
    // space is reserved or bytes are copied.
    cases.push_back({"number count 0xFFFFFFFF", false,
                     withData([](ByteBuilder& b) { b.element("multipleInt64", 253, 8, 0); }, 1,
                              [huge](ByteBuilder& b) { b.u64(5 + 8).ext(huge).u64(1); })});
    // The same count with items stored as another kind, which takes the path that converts item by
    // item.
    cases.push_back({"converted count 0xFFFFFFFF", false,
                     withData([](ByteBuilder& b) { b.element("multipleInt64", 253, 6, 0); }, 1,
                              [huge](ByteBuilder& b) { b.u64(5 + 8).ext(huge).u64(1); })});
    // Even an empty text takes two bytes, so this block of seven holds one text at most after the
    // five bytes of the count.
    cases.push_back({"text count 0xFFFFFFFF", false,
                     withData([](ByteBuilder& b) { b.element("multipleString", 253, 15, 0); }, 1,
                              [huge](ByteBuilder& b) { b.u64(5 + 2).ext(huge).u8(0).u8(0); })});
    // The block size itself is right; it is the length inside it that goes beyond the block.
    cases.push_back({"text length 0xFFFFFFFF", false,
                     withData([](ByteBuilder& b) { b.element("singleString", 15, 0, 0); }, 1,
                              [huge](ByteBuilder& b) { b.u64(5 + 4).ext(huge).raw("YWJj"); })});
    cases.push_back({"class name length 0xFFFF", false,
                     withData([](ByteBuilder& b) { b.element("object", 255, 0, 0); }, 1,
                              [](ByteBuilder& b) { b.u64(6).u16(0xFFFF).raw("T2Jq"); })});
    // The block claims 100 bytes although only the two bytes of the name length follow.
    cases.push_back({"object block larger than its data", false,
                     withData([](ByteBuilder& b) { b.element("object", 255, 0, 0); }, 1,
                              [](ByteBuilder& b) { b.u64(100).u16(0); })});

    for (const Case& c : cases) {
        CapturedLog log;
        qor::QbfDeserializer deserializer;
        const bool begun = deserializer.begin(c.bytes.data(), c.bytes.size());
        RichReading reading;
        // The reader passes over fixture names that the small schema lacks, since a missing name
        // is no failure, until it comes to the broken element.
        const bool read = begun && readRichFixture(&deserializer, reading);
        deserializer.end();
        const std::string text = log.text();
        // Checks where the failure happens as well as that it happens, so a schema fault may not
        // slip through to the data stage.
        EXPECT_EQ(!c.beginFails, begun) << c.what;
        EXPECT_FALSE(read) << c.what;
        EXPECT_TRUE(hasWarning(text)) << c.what;
    }

    // Two structures named "main_header": the last one is current.
    ByteBuilder twoMains;
    // For "main_header" the later structure wins, while for class names the first one does. The
    // only data is the 5, which must therefore belong to "b".
    twoMains.ext(2).structure(1, "main_header", 1).element("a", 6, 0, 0).structure(2, "main_header", 1).element("b", 6, 0, 0);
    twoMains.u32(5);
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(twoMains.m_bytes.data(), twoMains.m_bytes.size()));
    bool_t found = 0;
    int32_t value = 0;
    EXPECT_TRUE(deserializer.readSingleInt32Variable("b", found, value, nullptr));
    EXPECT_TRUE(found);
    EXPECT_EQ(5, value);
}

TEST(QbfRobustness, HundredThousandNestedObjectsNeedNoRecursion)
{
    // At this depth, code that called itself once per level could run out of stack, so the writer
    // and the reader have to keep their own stacks.
    const int depth = 100000;
    qor::QbfSerializer serializer;
    ASSERT_TRUE(serializer.begin());
    serializer.beginWriteHeader();
    // "child" is declared in the main header for the outermost object and again in "Node" for the
    // levels below.
    serializer.writeHeaderVariable("child", qor::RAW_TYPE_OBJECT, 0, "");
    serializer.beginWriteHeaderStructure("Node");
    serializer.writeHeaderVariable("child", qor::RAW_TYPE_OBJECT, 0, "");
    serializer.endWriteHeaderStructure();
    serializer.endWriteHeader();
    for (int i = 0; i < depth; ++i) ASSERT_TRUE(serializer.beginWriteObject("child", "Node"));
    // The innermost node also has a "child" in its schema, so a null object has to fill that
    // place.
    serializer.writeNullReference();
    for (int i = 0; i < depth; ++i) serializer.endWriteObject();
    const Bytes payload = qbfTest::outputOf(serializer);

    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    int levels = 0;
    bool_t found = 1;
    // Each object found becomes the current one, so the same name leads one level deeper until the
    // null object ends the loop.
    while (found) {
        ASSERT_TRUE(deserializer.beginReadSingleObject("child", found));
        if (found) ++levels;
    }
    EXPECT_EQ(depth, levels);
    // The null object was never opened, so there are exactly as many end calls as levels found.
    for (int i = 0; i < levels; ++i) deserializer.endReadSingleObject();
    EXPECT_TRUE(deserializer.m_structureStack.isEmpty());
    // After the last end call the lookup is back in the structure where begin() started.
    EXPECT_STREQ("main_header", deserializer.m_currentStructure->m_name.m_data);
}

// ---- identity and registration

TEST(QbfIdentity, ClassNamesGUIDsAndRegistration)
{
    qor::QbfSerializer serializer;
    qor::QbfDeserializer deserializer;
    EXPECT_STREQ("QbfSerializer", serializer.getClassName().m_data);
    EXPECT_STREQ("QbfDeserializer", deserializer.getClassName().m_data);
    EXPECT_EQ(100u, serializer.getClassVersion());
    EXPECT_EQ(QOR_SERIALIZER_QOR_CLASS_GUID, serializer.getClassGUID());
    EXPECT_EQ(QOR_DESERIALIZER_QOR_CLASS_GUID, deserializer.getClassGUID());
    // A class answers to the GUIDs of its bases as well as its own, but not to that of its
    // counterpart, as the check on the reader below shows.
    EXPECT_TRUE(serializer.findClassGUID(QOR_SERIALIZER_CLASS_GUID));
    EXPECT_TRUE(deserializer.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(deserializer.findClassGUID(QOR_SERIALIZER_QOR_CLASS_GUID));
    EXPECT_EQ(&deserializer, deserializer.findInterfaceObjectByClassGUID(QOR_DESERIALIZER_QOR_CLASS_GUID));
    EXPECT_TRUE(serializer.isBinaryFormat() && serializer.isHeaderDependant());
    EXPECT_TRUE(deserializer.isBinaryFormat() && deserializer.isHeaderDependant());

    // The registrations need application data, and both allocators are added before the format is
    // looked up, because the lookup has to create objects of these classes.
    qor_setApplicationData(new qor::ApplicationData());
    qor_addObjectAllocator<qor::QbfSerializer>();
    qor_addObjectAllocator<qor::QbfDeserializer>();
    qor_addSerializerFileFormat("qbf", "qbf");
    qor::ISerializer* created = qor_getSerializerFromFileFormat("qbf");
    qor::IDeserializer* reader = qor_getDeserializerFromFileFormat("qbf");
    ASSERT_NE(nullptr, created);
    ASSERT_NE(nullptr, reader);
    // The lookup returns interface pointers, so the cast checks which class was really created.
    EXPECT_NE(nullptr, dynamic_cast<qor::QbfSerializer*>(created));
    EXPECT_NE(nullptr, dynamic_cast<qor::QbfDeserializer*>(reader));
    // The caller owns the created objects and releases them while the application data is still
    // set.
    created->release();
    reader->release();
    qor_setApplicationData(nullptr);
}
