// The JSON serializer's document layout and the deserializer's lookups and conversions.
#include "qor_coreMain.h"
#include "qor_json.h"
#include "qor_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Application data with the core module started: its function table creates the JSON writer and
// parser.
class JsonFormat : public ::testing::Test {
protected:
    // An ASSERT failure here ends SetUp, and GoogleTest then skips the test body, so the tests can
    // rely on a core that started.
    void SetUp() override
    {
        // Each test gets its own application data, which is made current before coreInitialize
        // runs on it.
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        // Log output goes to stdout and is marked as already open, which is why a test can swallow
        // messages with CaptureStdout.
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
        ASSERT_TRUE(qor::coreInitialize(m_data));
    }
    // Only the current pointer is cleared here; the next SetUp installs a new object.
    void TearDown() override { qor_setApplicationData(nullptr); }

    // Copies the output by pointer and size, so nothing depends on a terminating zero. Call it
    // between begin() and end(), while the serializer has a writer.
    static std::string outputOf(const qor::JsonSerializer& serializer)
    {
        return std::string(static_cast<const char*>(serializer.getOutputData()), serializer.getOutputSize());
    }

    // The application data that is current for the running test. SerializerLifecycle points it at
    // a second object halfway through.
    qor::ApplicationData* m_data;
};

TEST_F(JsonFormat, SerializerLifecycle)
{
    qor::JsonSerializer serializer;
    // Without a successful begin(), end and write calls alike return false and the output size
    // stays 0.
    EXPECT_FALSE(serializer.end());
    EXPECT_FALSE(serializer.beginWriteVariable("a", 0));
    EXPECT_FALSE(serializer.writeSingleInt32Variable("a", 1, 0, 0, nullptr));
    EXPECT_FALSE(serializer.writeNullReference());
    EXPECT_FALSE(serializer.writeNullOptional());
    EXPECT_EQ(0u, serializer.getOutputSize());
    ASSERT_TRUE(serializer.begin());
    // A second begin() is refused while the first is still active; the serializer stays usable and
    // the later end() succeeds.
    EXPECT_FALSE(serializer.begin());
    EXPECT_FALSE(serializer.isBinaryFormat());
    EXPECT_EQ(qor::String("JsonSerializer"), serializer.getClassName());
    EXPECT_TRUE(serializer.end());
    EXPECT_FALSE(serializer.end());

    // When no writer can be made nothing begins and nothing is written.
    m_data = new qor::ApplicationData();
    // This object is made current but never given to coreInitialize, so its function table has
    // nothing to create a writer with.
    qor_setApplicationData(m_data);
    m_data->m_logFile = stdout;
    m_data->m_logFileOpened = 1;
    // The failing begin() may log to stdout, so the text is captured and thrown away to keep the
    // test output readable.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(serializer.begin());
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(serializer.writeSingleStringVariable("a", "x", 0, nullptr));
    EXPECT_EQ(nullptr, serializer.getOutputData());
}

// The file header and a plain object, as the save entry points drive a serializer.
TEST_F(JsonFormat, GoldenHeaderAndObject)
{
    // The output is a bare sequence of members with no braces around the whole document. The
    // deserializer tests open text of the same form.
    qor::JsonSerializer s;
    ASSERT_TRUE(s.begin());
    ASSERT_TRUE(s.beginWriteVariable("fileHeader", 0));
    // The 1 after the value keeps the member on the current line. For integers the same flag comes
    // after the hexadecimal flag, as in the version line below.
    ASSERT_TRUE(s.writeSingleStringVariable("format", "json", 1, nullptr));
    ASSERT_TRUE(s.writeSingleUInt32Variable("version", 100, 0, 1, nullptr));
    // With 0 in that place the member starts a new line, indented by four spaces. The separator ",
    // " stays at the end of the line before it.
    ASSERT_TRUE(s.writeSingleStringVariable("info", "", 0, nullptr));
    s.endWriteVariable();
    ASSERT_TRUE(s.beginWriteObject("fileObject", "Object"));
    ASSERT_TRUE(s.writeSingleStringVariable("guid", "", 1, nullptr));
    ASSERT_TRUE(s.writeSingleUInt32Variable("version", 100, 0, 1, nullptr));
    s.endWriteObject();
    EXPECT_EQ("\"fileHeader\":{\"format\":\"json\", \"version\":100, \n    \"info\":\"\"}, \n"
              "\"fileObject\":{\"class\":\"Object\", \"guid\":\"\", \"version\":100}",
              outputOf(s));
}

TEST_F(JsonFormat, ValueAndArrayLayouts)
{
    qor::JsonSerializer s;
    ASSERT_TRUE(s.begin());
    // An empty class name writes no "class" member, so the object opens directly with "b". Compare
    // "fileObject" above, which starts with "class":"Object".
    ASSERT_TRUE(s.beginWriteObject("o", ""));
    const int32_t events[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12};
    ASSERT_TRUE(s.writeSingleBooleanVariable("b", 1, 1, nullptr));
    // When the callback returns 1, its text replaces the value and is written in quotes: "c":""
    // appears instead of TRUE, even though the text is empty.
    ASSERT_TRUE(s.writeSingleBooleanVariable("c", 1, 1, [](qor::String& text, bool_t&, bool_t) -> bool_t {
        text = "";
        return 1;
    }));
    ASSERT_TRUE(s.writeSingleInt8Variable("i8", -1, 0, 1, nullptr));
    // Hexadecimal output widens small types to 32 bits with their sign, so the int8_t -1 becomes
    // 0xFFFFFFFF in capitals.
    ASSERT_TRUE(s.writeSingleInt8Variable("h8", -1, 1, 1, nullptr));
    // 64-bit hexadecimal uses small letters and no padding: 255 gives 0xff.
    ASSERT_TRUE(s.writeSingleUInt64Variable("h64", 255, 1, 1, nullptr));
    ASSERT_TRUE(s.writeSingleInt64Variable("m64", -1, 1, 1, nullptr));
    // Doubles are written with nine decimals, so 0.5 becomes 0.500000000.
    ASSERT_TRUE(s.writeSingleDoubleVariable("d", 0.5, 1, nullptr));
    // The 6 is the number of values per line: twelve events make two lines of six. An array starts
    // on a new line of its own.
    ASSERT_TRUE(s.writeMultipleInt32Variables("e", 12, events, 6, 0, nullptr));
    // Zero values per line means no wrapping, so all three values share one line.
    ASSERT_TRUE(s.writeMultipleInt32Variables("one", 3, events, 0, 0, nullptr));
    // An empty integer array still writes "none":[]. The empty boolean and string arrays that
    // follow also succeed but leave no trace in the expected text.
    ASSERT_TRUE(s.writeMultipleInt32Variables("none", 0, events, 6, 0, nullptr));
    ASSERT_TRUE(s.writeMultipleBooleanVariables("nb", 0, nullptr, 6, nullptr));
    ASSERT_TRUE(s.writeMultipleStringVariables("ns", 0, nullptr, 6, nullptr));
    // Quotes and backslashes must come out escaped, or the reader would take the quote inside a"b
    // as the end of the string.
    const qor::String strings[2] = {"a\"b", "c\\"};
    ASSERT_TRUE(s.writeMultipleStringVariables("s", 2, strings, 0, nullptr));
    // Any nonzero flag is written as TRUE, which the 2 checks. With two values per line, the third
    // flag goes on a second line.
    const bool_t flags[3] = {1, 0, 2};
    ASSERT_TRUE(s.writeMultipleBooleanVariables("f", 3, flags, 2, nullptr));
    ASSERT_TRUE(s.beginWriteMultipleVariables("l", 2, qor::RAW_TYPE_OBJECT));
    // The expected text holds a single {"class":"NULL"} for this item and the null reference
    // together: both calls succeed, but they add one entry between them.
    ASSERT_TRUE(s.beginWriteObjectItem(0, "NULL"));
    s.endWriteObjectItem();
    ASSERT_TRUE(s.writeNullReference());
    s.endWriteMultipleVariables();
    s.endWriteObject();
    EXPECT_EQ("\"o\":{\"b\":TRUE, \"c\":\"\", \"i8\":-1, \"h8\":0xFFFFFFFF, \"h64\":0xff, \"m64\":0xffffffffffffffff, "
              "\"d\":0.500000000, \n"
              "    \"e\":[\n        1, 2, 3, 4, 5, 6, \n        7, 8, 9, 10, 11, -12\n    ], \n"
              "    \"one\":[\n        1, 2, 3\n    ], \n"
              "    \"none\":[], \n"
              "    \"s\":[\n        \"a\\\"b\", \"c\\\\\"\n    ], \n"
              "    \"f\":[\n        TRUE, FALSE, \n        TRUE\n    ], \n"
              "    \"l\":[\n        {\"class\":\"NULL\"}\n    ]\n}",
              outputOf(s));
}

// ---- deserializer

class JsonRead : public JsonFormat {
protected:
    // Starts the deserializer on a copy of the text held by the fixture, so the bytes passed by
    // pointer stay valid after the caller's string is gone. It returns what begin() returns, which
    // is false if the deserializer is already open.
    bool_t open(const std::string& text)
    {
        m_text = text;
        return m_deserializer.begin(m_text.data(), m_text.size());
    }
    // Declared before the deserializer and so destroyed after it, which keeps the text alive for
    // the deserializer's whole life.
    std::string m_text;
    // GoogleTest constructs fixture members before SetUp and destroys them after TearDown, so this
    // object is created and destroyed outside the period in which the core is set up.
    qor::JsonDeserializer m_deserializer;
};

TEST_F(JsonRead, LifecycleAndNoCurrentElement)
{
    bool_t found = 1;
    int32_t value = 7;
    // Reads report a missing value through found, not through the return value: here the call
    // returns true although nothing is open.
    EXPECT_TRUE(m_deserializer.readSingleInt32Variable("a", found, value, nullptr));
    EXPECT_FALSE(found);
    EXPECT_FALSE(m_deserializer.end());
    ASSERT_TRUE(open("\"a\":5, \"o\":{\"a\":6}"));
    // Refused while a text is open; the first text stays in use.
    EXPECT_FALSE(m_deserializer.begin("x", 1));
    // Before any begin step there is no value element: nothing is found.
    found = 1;
    EXPECT_TRUE(m_deserializer.readSingleInt32Variable("a", found, value, nullptr));
    EXPECT_FALSE(found);
    EXPECT_EQ(7, value);
    // More end steps than begin steps leave no current element.
    m_deserializer.endReadSingleVariable();
    m_deserializer.endReadSingleVariable();
    EXPECT_TRUE(m_deserializer.beginReadSingleObject("o", found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(m_deserializer.end());
    EXPECT_FALSE(m_deserializer.end());
}

// One table of conversions: each row is a member read as one kind.
TEST_F(JsonRead, ScalarConversions)
{
    // The members cover number prefixes, trailing characters, values outside the target type, and
    // text that only resembles a boolean.
    ASSERT_TRUE(open("\"v\":{\"x1\":0x1F, \"b1\":0b101, \"o1\":010, \"p\":12abc, \"z\":abc, \"i8\":200, \"m\":-1, "
                     "\"i8b\":300, \"h32\":0xFFFFFFFF, \"h64\":0xffffffffffffffff, \"h64m\":0x8000000000000000, "
                     "\"big\":99999999999999999999, \"f1\":0x10, \"f2\":0X10, \"f3\":1.5e3, \"f4\":-.25, "
                     "\"t\":TRUE, \"tl\":true, \"q\":\"NOT TRUE\", \"s\":\"a\\\"b\\n\", \"one\":[5], \"empty\":[]}"));
    bool_t found = 0;
    ASSERT_TRUE(m_deserializer.beginReadSingleVariable("v", found));
    ASSERT_TRUE(found);
    qor::IDeserializer* d = &m_deserializer;
    int32_t i32 = 0;
    int8_t i8 = 0;
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    int64_t i64 = 0;
    double f64 = 0;
    float f32 = 0;
    // 9 is neither boolean result, so a read that wrote nothing would show up.
    bool_t b = 9;
    d->readSingleInt32Variable("x1", found, i32, nullptr);
    EXPECT_EQ(31, i32);
    d->readSingleInt32Variable("b1", found, i32, nullptr);
    EXPECT_EQ(5, i32);
    // A leading 0 selects octal: 010 is 8.
    d->readSingleInt32Variable("o1", found, i32, nullptr);
    EXPECT_EQ(8, i32);
    // Conversion stops at the first character that doesn't fit, so 12abc gives 12 and abc, with no
    // digits at all, gives 0.
    d->readSingleInt32Variable("p", found, i32, nullptr);
    EXPECT_EQ(12, i32);
    d->readSingleInt32Variable("z", found, i32, nullptr);
    EXPECT_EQ(0, i32);
    // Values too large for the type keep their low bits: 200 - 256 = -56, and 300 - 256 = 44
    // below.
    d->readSingleInt8Variable("i8", found, i8, nullptr);
    EXPECT_EQ(-56, i8);
    d->readSingleInt8Variable("i8b", found, i8, nullptr);
    EXPECT_EQ(44, i8);
    d->readSingleUInt32Variable("m", found, u32, nullptr);
    EXPECT_EQ(4294967295u, u32);
    d->readSingleUInt16Variable("m", found, u16, nullptr);
    EXPECT_EQ(65535, u16);
    d->readSingleInt32Variable("h32", found, i32, nullptr);
    EXPECT_EQ(-1, i32);
    d->readSingleInt64Variable("h64", found, i64, nullptr);
    EXPECT_EQ(-1, i64);
    d->readSingleInt64Variable("h64m", found, i64, nullptr);
    EXPECT_EQ(INT64_MIN, i64);
    // A decimal number beyond 64 bits is clamped to the largest value instead of wrapping.
    d->readSingleInt64Variable("big", found, i64, nullptr);
    EXPECT_EQ(INT64_MAX, i64);
    d->readSingleDoubleVariable("f1", found, f64, nullptr);
    EXPECT_EQ(16.0, f64);
    // Floating-point reads accept only the small 0x prefix. With 0X the number ends at the X,
    // leaving 0, while 0x10 above gives 16.
    d->readSingleDoubleVariable("f2", found, f64, nullptr);
    EXPECT_EQ(0.0, f64);
    d->readSingleFloatVariable("f3", found, f32, nullptr);
    EXPECT_EQ(1500.0f, f32);
    d->readSingleDoubleVariable("f4", found, f64, nullptr);
    EXPECT_EQ(-0.25, f64);
    d->readSingleBooleanVariable("t", found, b, nullptr);
    EXPECT_EQ(1, b);
    // The comparison is case-sensitive, and TRUE may stand anywhere in the value: true reads as 0,
    // but "NOT TRUE" reads as 1.
    d->readSingleBooleanVariable("tl", found, b, nullptr);
    EXPECT_EQ(0, b);
    d->readSingleBooleanVariable("q", found, b, nullptr);
    EXPECT_EQ(1, b);
    qor::String text("old");
    d->readSingleStringVariable("s", found, text, nullptr);
    EXPECT_EQ(qor::String("a\"b\n"), text);
    i32 = 0;
    found = 0;
    // A one-element array can be read as a single value. An empty array counts as found but leaves
    // the variable alone, hence the 77 below.
    d->readSingleInt32Variable("one", found, i32, nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(5, i32);
    i32 = 77;
    found = 0;
    d->readSingleInt32Variable("empty", found, i32, nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(77, i32);
    // Absent strings are left as they were.
    found = 1;
    d->readSingleStringVariable("absent", found, text, nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(qor::String("a\"b\n"), text);
}

TEST_F(JsonRead, ArraysAndStrings)
{
    ASSERT_TRUE(open("\"v\":{\"n\":[\n    1, 2, 3\n], \"gap\":[1,,2], \"tab\":[1\t2], \"e\":[], "
                     "\"bools\":[TRUE, FALSE, TRUE], \"qb\":[\"TRUE\", ab, TRUE], "
                     "\"lines\":[\"one\",\n         \"two\\\\n\"], \"escaped\":[\"a\", \\\"b]}"));
    bool_t found = 0;
    ASSERT_TRUE(m_deserializer.beginReadSingleVariable("v", found));
    qor::IDeserializer* d = &m_deserializer;
    int32_t fixed2[2] = {0, 0};
    // The fixed size limits the read: the third value in the text is dropped. With more room than
    // values, the surplus entries keep their old contents, as the 9 shows.
    d->readFixedMultipleInt32Variables("n", found, 2, fixed2, nullptr);
    EXPECT_EQ(2, fixed2[1]);
    int32_t fixed5[5] = {9, 9, 9, 9, 9};
    d->readFixedMultipleInt32Variables("n", found, 5, fixed5, nullptr);
    EXPECT_EQ(3, fixed5[2]);
    EXPECT_EQ(9, fixed5[3]);
    qor::Array<int32_t> growable;
    d->readMultipleInt32Variables("n", found, growable, nullptr);
    EXPECT_EQ(3u, growable.getSize());
    // The empty place between the commas is skipped and not counted, giving 1 and 2. The new
    // contents replace the three earlier values.
    d->readMultipleInt32Variables("gap", found, growable, nullptr);
    ASSERT_EQ(2u, growable.getSize());
    EXPECT_EQ(2, growable[1]);
    // A tab doesn't separate elements: 1, tab, 2 is one element, and its conversion stops after
    // the 1.
    d->readMultipleInt32Variables("tab", found, growable, nullptr);
    ASSERT_EQ(1u, growable.getSize());
    EXPECT_EQ(1, growable[0]);
    // An empty array is reported as found but doesn't clear the target, so the one element from
    // the previous read remains.
    d->readMultipleInt32Variables("e", found, growable, nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(1u, growable.getSize());
    qor::Array<bool_t> bools;
    d->readMultipleBooleanVariables("bools", found, bools, nullptr);
    ASSERT_EQ(3u, bools.getSize());
    EXPECT_EQ(1, bools[0]);
    EXPECT_EQ(0, bools[1]);
    EXPECT_EQ(1, bools[2]);
    // "ab" is too short to take an index; the quoted TRUE reads 0; the count includes "ab",
    // and the entry it leaves unset starts at zero.
    bools.clear();
    // The last TRUE lands at index 1, because "ab" used up no index, and the result is 0, 1, 0.
    d->readMultipleBooleanVariables("qb", found, bools, nullptr);
    ASSERT_EQ(3u, bools.getSize());
    EXPECT_EQ(0, bools[0]);
    EXPECT_EQ(1, bools[1]);
    EXPECT_EQ(0, bools[2]);
    qor::String text("former");
    // An array of strings read as one string is joined with line breaks. The escaped backslash in
    // the second line becomes one backslash followed by an n, not another line break.
    d->readSingleStringVariable("lines", found, text, nullptr);
    EXPECT_EQ(qor::String("one\ntwo\\n"), text);
    qor::Array<qor::String> strings;
    // The second entry begins with an escaped quote, which doesn't open a string, so only "a" is
    // counted.
    d->readMultipleStringVariables("escaped", found, strings, nullptr);
    ASSERT_EQ(1u, strings.getSize());
    EXPECT_EQ(qor::String("a"), strings[0]);
}

TEST_F(JsonRead, ObjectsAndItems)
{
    ASSERT_TRUE(open("\"o\":{\"x\":1}, \n\"l\":[\n    {\"class\":\"A\", \"v\":2}, \n    {\"class\":\"NULL\"}\n]"));
    qor::IDeserializer* d = &m_deserializer;
    bool_t found = 0;
    ASSERT_TRUE(d->beginReadSingleObject("o", found));
    ASSERT_TRUE(found);
    // An object without a "class" member is still found; its class name is simply empty.
    EXPECT_EQ(qor::String(""), d->getLastClassName());
    d->endReadSingleObject();
    ASSERT_TRUE(d->beginReadMultipleVariables("l", found, nullptr));
    ASSERT_TRUE(found);
    EXPECT_EQ(2u, d->getLastCount());
    // The count was already known from entering the list, and readCount() leaves it at 2.
    EXPECT_TRUE(d->readCount());
    EXPECT_EQ(2u, d->getLastCount());
    ASSERT_TRUE(d->beginReadSingleObjectItem(0, found));
    EXPECT_EQ(qor::String("A"), d->getLastClassName());
    int32_t v = 0;
    d->readSingleInt32Variable("v", found, v, nullptr);
    EXPECT_EQ(2, v);
    d->endReadSingleObjectItem();
    // An item of class "NULL" is found like any other, so the caller has to check the class name.
    // No end step follows this item before item 0 is requested again.
    ASSERT_TRUE(d->beginReadSingleObjectItem(1, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(qor::String("NULL"), d->getLastClassName());
    // The list is entered again: item 0 is found from here.
    ASSERT_TRUE(d->beginReadSingleObjectItem(0, found));
    EXPECT_EQ(qor::String("A"), d->getLastClassName());
    d->endReadSingleObjectItem();
    // Index 2 is past the last item: found is cleared.
    d->beginReadSingleObjectItem(2, found);
    EXPECT_FALSE(found);
    // This one end step returns to the level of "o", although items 1 and 2 had no end step of
    // their own.
    d->endReadMultipleVariables(255);
    ASSERT_TRUE(d->beginReadSingleObject("o", found));
    EXPECT_TRUE(found);
}

// Serializer to deserializer: every kind, arrays, escapes and multi-line strings.
TEST_F(JsonRead, RoundTrip)
{
    qor::JsonSerializer s;
    ASSERT_TRUE(s.begin());
    ASSERT_TRUE(s.beginWriteObject("fileObject", "Fixture"));
    const int64_t extremes[2] = {INT64_MIN, INT64_MAX};
    const double doubles[3] = {0.0, -2.5, 1.0e12};
    const qor::String strings[2] = {"x,\"y\"", "tab\there"};
    // Written in hexadecimal as a widened 32-bit value, 0xFFFFFF80, whose low byte must read back
    // as -128.
    ASSERT_TRUE(s.writeSingleInt8Variable("i8", -128, 1, 1, nullptr));
    ASSERT_TRUE(s.writeSingleInt64Variable("i64", INT64_MIN, 1, 1, nullptr));
    // Written in decimal, this exceeds INT64_MAX, so it checks that the unsigned read isn't
    // limited to the signed range.
    ASSERT_TRUE(s.writeSingleUInt64Variable("u64", UINT64_MAX, 0, 1, nullptr));
    // 0.125 is exact both in binary and in the written decimals, which allows the comparison for
    // equality.
    ASSERT_TRUE(s.writeSingleFloatVariable("f", 0.125f, 0, nullptr));
    // Line ends are normalized on the way through: the "\r\n" comes back as a plain "\n".
    ASSERT_TRUE(s.writeSingleStringVariable("s", "line1\nline2\r\nline3", 0, nullptr));
    ASSERT_TRUE(s.writeSingleStringVariable("q", "a\\b\"c", 1, nullptr));
    ASSERT_TRUE(s.writeMultipleInt64Variables("a64", 2, extremes, 1, 1, nullptr));
    ASSERT_TRUE(s.writeMultipleDoubleVariables("ad", 3, doubles, 2, nullptr));
    // The first string contains a comma and quotes, so it would split into extra elements if the
    // reader separated at commas inside strings.
    ASSERT_TRUE(s.writeMultipleStringVariables("as", 2, strings, 1, nullptr));
    s.endWriteObject();
    // The text is copied while the serializer is still open, before end() closes it.
    const std::string text = outputOf(s);
    s.end();

    ASSERT_TRUE(open(text));
    qor::IDeserializer* d = &m_deserializer;
    bool_t found = 0;
    ASSERT_TRUE(d->beginReadSingleObject("fileObject", found));
    EXPECT_EQ(qor::String("Fixture"), d->getLastClassName());
    int8_t i8 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    qor::String multiLine, quoted;
    d->readSingleInt8Variable("i8", found, i8, nullptr);
    d->readSingleInt64Variable("i64", found, i64, nullptr);
    d->readSingleUInt64Variable("u64", found, u64, nullptr);
    d->readSingleFloatVariable("f", found, f, nullptr);
    d->readSingleStringVariable("s", found, multiLine, nullptr);
    d->readSingleStringVariable("q", found, quoted, nullptr);
    EXPECT_EQ(-128, i8);
    EXPECT_EQ(INT64_MIN, i64);
    EXPECT_EQ(UINT64_MAX, u64);
    EXPECT_EQ(0.125f, f);
    EXPECT_EQ(qor::String("line1\nline2\nline3"), multiLine);
    EXPECT_EQ(qor::String("a\\b\"c"), quoted);
    qor::Array<int64_t> a64;
    d->readMultipleInt64Variables("a64", found, a64, nullptr);
    ASSERT_EQ(2u, a64.getSize());
    EXPECT_EQ(INT64_MIN, a64[0]);
    EXPECT_EQ(INT64_MAX, a64[1]);
    qor::Array<double> ad;
    d->readMultipleDoubleVariables("ad", found, ad, nullptr);
    ASSERT_EQ(3u, ad.getSize());
    EXPECT_EQ(-2.5, ad[1]);
    EXPECT_EQ(1.0e12, ad[2]);
    qor::Array<qor::String> as;
    d->readMultipleStringVariables("as", found, as, nullptr);
    ASSERT_EQ(2u, as.getSize());
    EXPECT_EQ(strings[0], as[0]);
    EXPECT_EQ(strings[1], as[1]);
    d->endReadSingleObject();
}

} // namespace
