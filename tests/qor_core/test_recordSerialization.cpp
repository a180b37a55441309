// Write passes, header declarations and read-back of the value records (math, colour, geometry,
// font description, text page), through the recording serializer and through qbf.
#include "object_test_support.h"
#include "qbf_test_support.h"

#include "qor_color.h"
#include "qor_geometry.h"
#include "qor_math.h"
#include "qor_recordSerialization.h"
#include "qor_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using objectTest::RecordedObject;
using Calls = std::vector<std::string>;

// The recording double, extended by the calls that records make besides single values: member
// records become nested recorded objects ("begin name:" ... "end"), matrix arrays are kept as one
// text of their values and recorded as "kind[] name count=N perLine=P".
class RecordSerializer : public objectTest::RecordingSerializer {
public:
    // The flag makes the double pose as a text or a binary format, which decides whether a record
    // writes in two passes or in one, and whether anchors and enumerations go out as names or as
    // numbers.
    explicit RecordSerializer(bool_t binary) : RecordingSerializer(binary) {}

    // A nested record is recorded as an object with an empty class name, which is why its line
    // ends in a bare colon, as in "begin color:". The end call must map to endWriteObject() in the
    // same way, or the following variables would land inside the nested object.
    bool_t beginWriteVariable(const qor::String& name, bool_t) override {
        return beginWriteObject(name, qor::String(""));
    }
    void endWriteVariable() override { endWriteObject(); }
    // With the structure name that a structure-typed variable refers to.
    bool_t writeHeaderVariable(const qor::String& name, uint8_t rawType, uint8_t subType,
                               const qor::String& className) override {
        // The base call comes first because it adds the line that the class name is then appended
        // to. A member record so becomes "header variable color 254 ColorRGBA{float}", while a
        // plain variable with an empty class name keeps the base's line.
        RecordingSerializer::writeHeaderVariable(name, rawType, subType, className);
        if (className.getLength() != 0)
            m_calls.back() += std::string(" ") + className.m_data;
        return 1;
    }

// Defines the header and the data call for one kind of array; "line" is the word that starts the
// recorded text. The data call lets writeSingleStringVariable() store the joined values and add
// its own line to m_calls, then replaces that line with the count and the values per line. The 17
// significant digits are enough for a double to come back exactly from text.
#define RECORD_TEST_ARRAY(word, type, line)                                                                        \
    bool_t writeHeaderMultiple##word##Variables(const qor::String& name, uint32_t, const type*, bool_t& flag)       \
        override {                                                                                                  \
        m_calls.push_back(std::string("header " line "[] ") + name.m_data + (flag ? " flag" : ""));                 \
        return 1;                                                                                                   \
    }                                                                                                               \
    bool_t writeMultiple##word##Variables(const qor::String& name, uint32_t count, const type* values,             \
                                          uint32_t valuesPerLine, qor::NameMappingCallback<type>) override {        \
        std::ostringstream text;                                                                                    \
        text.precision(17);                                                                                         \
        for (uint32_t i = 0; i < count; ++i)                                                                        \
            text << (i != 0 ? " " : "") << values[i];                                                               \
        /* Kept as the text of a string variable, so that the replay finds it by name. */                         \
        const bool_t written = writeSingleStringVariable(name, qor::String(text.str().c_str()), 0, nullptr);       \
        m_calls.back() = std::string(line "[] ") + name.m_data + " count=" + std::to_string(count) +              \
                         " perLine=" + std::to_string(valuesPerLine);                                               \
        return written;                                                                                             \
    }
    // Float and double are the element types of the matrices tested here; other arrays stay with
    // the base class.
    RECORD_TEST_ARRAY(Float, float, "float")
    RECORD_TEST_ARRAY(Double, double, "double")
#undef RECORD_TEST_ARRAY
};

// The counterpart of RecordSerializer: it replays a recorded object and undoes the two mappings
// made there, nested variables kept as objects and arrays kept as one string.
class RecordDeserializer : public objectTest::ReplayDeserializer {
public:
    RecordDeserializer(const RecordedObject& root, bool_t binary) : ReplayDeserializer(root, binary) {}

    // Finds the nested object by name. If the input has none, found tells so, and the record keeps
    // its member.
    bool_t beginReadSingleVariable(const qor::String& name, bool_t& found) override {
        return beginReadSingleObject(name, found);
    }
    void endReadSingleVariable() override { endReadSingleObject(); }

// Fetches the joined text by name and parses up to count numbers straight into the caller's array;
// the reading is done in the loop condition, so the body is empty. A missing name leaves found at
// 0, the array untouched and the result at 1. A refused read returns 0, which stops the record.
#define RECORD_TEST_FIXED_ARRAY(word, type)                                                                         \
    bool_t readFixedMultiple##word##Variables(const qor::String& name, bool_t& found, uint32_t count, type* values, \
                                              qor::NameMappingCallback<type>) override {                            \
        qor::String text;                                                                                           \
        if (!readSingleStringVariable(name, found, text, nullptr))                                                  \
            return 0;                                                                                               \
        std::istringstream input(text.m_data);                                                                      \
        for (uint32_t i = 0; found && i < count && input >> values[i]; ++i) {                                       \
        }                                                                                                           \
        return 1;                                                                                                   \
    }
    RECORD_TEST_FIXED_ARRAY(Float, float)
    RECORD_TEST_FIXED_ARRAY(Double, double)
#undef RECORD_TEST_FIXED_ARRAY
};

// TEXT stands for a format written in two passes, attributes first and elements second. BINARY
// stands for one written in a single pass with the fields in their own order.
enum class Format { TEXT, BINARY };

// The calls of one public write, data or header mode.
template <typename Record> Calls writtenCalls(const Record& record, Format format, bool_t header = 0) {
    // A new serializer for each call keeps the lines of different records apart. The check on the
    // result doesn't end the function, so the lines recorded up to a failure still reach the
    // comparison in the test.
    RecordSerializer serializer(format == Format::BINARY);
    bool_t flag = 0;
    EXPECT_TRUE(record.writeSerialized(&serializer, header, flag));
    return serializer.m_calls;
}

// Written with one format, read back from what it recorded into `target`.
template <typename Record> bool roundTrip(const Record& source, Record& target, Format format) {
    // The reader must be given the same format as the writer, since anchors and enumerations are
    // stored as names in one and as numbers in the other. Fields of the target that the input
    // lacks keep their values, so the tests start from a target that differs from the source where
    // this matters.
    RecordSerializer serializer(format == Format::BINARY);
    bool_t flag = 0;
    if (!source.writeSerialized(&serializer, 0, flag))
        return false;
    RecordDeserializer deserializer(serializer.m_root, format == Format::BINARY);
    return target.readSerialized(&deserializer) != 0;
}

// ---- Scalar records: attributes in the text pass 1, nothing in pass 2; binary: the same once.

TEST(RecordSerialization, ScalarRecordsWriteTheirFieldsOnceAsAttributes) {
    // The lines of each case are recorded while the table is built and compared in the loop below.
    // A trailing "@" marks a variable written as an attribute, and floating-point values show six
    // decimals, so 1.5f appears as "1.500000". The integer cases also fix the width: int goes out
    // as int32, long as int64 and unsigned long as uint64.
    const struct {
        const char* label;
        Calls calls;
        Calls expected;
    } cases[] = {
        {"Vector3<float>", writtenCalls(qor::Vector3<float>(1.5f, -2, 3), Format::TEXT),
         {"float x=1.500000 @", "float y=-2.000000 @", "float z=3.000000 @"}},
        {"Vector2<int>", writtenCalls(qor::Vector2<int>(-5, 7), Format::TEXT), {"int32 x=-5 @", "int32 y=7 @"}},
        {"Vector4<unsigned long>", writtenCalls(qor::Vector4<unsigned long>(1, 2, 3, 4), Format::BINARY),
         {"uint64 x=1 @", "uint64 y=2 @", "uint64 z=3 @", "uint64 w=4 @"}},
        {"Complex<double>", writtenCalls(qor::Complex<double>(0.5, -1), Format::TEXT),
         {"double r=0.500000 @", "double i=-1.000000 @"}},
        {"ColorRGBA<float>", writtenCalls(qor::ColorRGBA<float>(1, 0.5f, 0.25f, 0), Format::TEXT),
         {"float r=1.000000 @", "float g=0.500000 @", "float b=0.250000 @", "float a=0.000000 @"}},
        {"Rect<int>", writtenCalls(qor::Rect<int>(1, 2, 30, 40), Format::BINARY),
         {"int32 x=1 @", "int32 y=2 @", "int32 width=30 @", "int32 height=40 @"}},
        {"BoxSize<double>", writtenCalls(qor::BoxSize<double>(1, 2, 3), Format::TEXT),
         {"double width=1.000000 @", "double height=2.000000 @", "double depth=3.000000 @"}},
        {"Vector2<long> header", writtenCalls(qor::Vector2<long>(1, 2), Format::BINARY, 1),
         {"header int64 x", "header int64 y"}},
        {"ColorRGB<double> header", writtenCalls(qor::ColorRGB<double>(), Format::BINARY, 1),
         {"header double r", "header double g", "header double b"}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.expected, entry.calls) << entry.label;

    // The text passes one by one: all in the attribute pass, nothing in the element pass.
    RecordSerializer text(0);
    bool_t flag = 0;
    const qor::Vector2<float> vector(1, 2);
    // The second argument selects the pass, 0 for elements and 1 for attributes. The element pass
    // runs first here because the list of calls isn't cleared in between: it must still be empty
    // before the attribute pass adds x and y.
    EXPECT_TRUE(vector.writeSerialized_This(&text, 0, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());
    EXPECT_TRUE(vector.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_EQ(2u, text.m_calls.size());
}

TEST(RecordSerialization, ScalarRecordsReadBackAndKeepWhatTheInputLacks) {
    qor::Vector3<float> vector;
    // The numbers are sums of powers of two, so they pass through decimal text without rounding
    // and can be compared exactly.
    ASSERT_TRUE(roundTrip(qor::Vector3<float>(1.5f, -2, 0.25f), vector, Format::TEXT));
    EXPECT_EQ(qor::Vector3<float>(1.5f, -2, 0.25f), vector);
    qor::Rect<long> rect;
    // 300000000000 doesn't fit in 32 bits, so a width narrowed on the way would show.
    ASSERT_TRUE(roundTrip(qor::Rect<long>(-1, 2, 300000000000L, 4), rect, Format::BINARY));
    EXPECT_EQ(qor::Rect<long>(-1, 2, 300000000000L, 4), rect);

    // Only "x" in the input: y keeps its value.
    RecordedObject onlyX;
    // The input of a replay is a map from names to texts, here filled by hand to leave out a
    // field.
    onlyX.m_values["x"] = "5.5";
    RecordDeserializer deserializer(onlyX, 0);
    qor::Vector2<float> partial(1, 2);
    ASSERT_TRUE(partial.readSerialized(&deserializer));
    EXPECT_EQ(qor::Vector2<float>(5.5f, 2), partial);

    // A refused read of "y" keeps the new x and the old later fields.
    RecordedObject full;
    full.m_values = {{"x", "9"}, {"y", "8"}, {"width", "7"}, {"height", "6"}};
    RecordDeserializer failing(full, 1);
    // Calls are counted from 1: the read of x succeeds and yields 9, the read of y is refused.
    // Reading stops there without undoing x, so a caller that gets a failure holds a partly
    // updated record.
    failing.m_failAt = 2;
    qor::Rect<int> refused(1, 2, 3, 4);
    EXPECT_FALSE(refused.readSerialized(&failing));
    EXPECT_EQ(qor::Rect<int>(9, 2, 3, 4), refused);
}

TEST(RecordSerialization, AFailedWriteStopsAtOnce) {
    RecordSerializer serializer(1);
    // The first write is refused. The double records a call even when it refuses it, so a single
    // line in the list proves that y was not attempted.
    serializer.m_failAt = 1;
    bool_t flag = 0;
    EXPECT_FALSE(qor::Vector2<float>(1, 2).writeSerialized(&serializer, 0, flag));
    EXPECT_EQ(Calls{"float x=1.000000 @"}, serializer.m_calls);
}

// ---- Matrices: "v" in the element pass, one column per line.

TEST(RecordSerialization, MatricesWriteOneArrayInTheElementPass) {
    qor::Matrix4x4<double> matrix;
    matrix.setTranslation(qor::Vector3<double>(1, 2, 3));
    // The sixteen values go out in lines of four, one per column, and the 3x3 matrix below gives
    // nine values in lines of three. The missing "@" shows that the array is content and not an
    // attribute.
    EXPECT_EQ(Calls{"double[] v count=16 perLine=4"}, writtenCalls(matrix, Format::TEXT));
    EXPECT_EQ(Calls{"double[] v count=16 perLine=4"}, writtenCalls(matrix, Format::BINARY));
    // A header names the array and its kind; count and values belong to the data.
    EXPECT_EQ(Calls{"header double[] v"}, writtenCalls(matrix, Format::BINARY, 1));
    EXPECT_EQ(Calls{"float[] v count=9 perLine=3"}, writtenCalls(qor::Matrix3x3<float>(), Format::TEXT));

    RecordSerializer text(0);
    bool_t flag = 0;
    // This is the attribute pass, in which a matrix has nothing to write.
    EXPECT_TRUE(matrix.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());

    qor::Matrix4x4<double> copy;
    // Clears the target so that it differs from the source, which has a translation, and the
    // comparison can't succeed without a real read.
    copy.setZero();
    ASSERT_TRUE(roundTrip(matrix, copy, Format::TEXT));
    EXPECT_EQ(matrix, copy);

    // No "v" in the input: the matrix stays.
    RecordedObject empty;
    RecordDeserializer deserializer(empty, 0);
    // A missing array isn't an error: the read succeeds and the copy still equals the matrix from
    // the round trip above.
    EXPECT_TRUE(copy.readSerialized(&deserializer));
    EXPECT_EQ(matrix, copy);
}

// ---- Member records: structure declaration + 254 in the header, nested variable in the element pass.

TEST(RecordSerialization, ColourStopHoldsItsColourAsAMemberRecord) {
    // The order of the lines depends on the format. In text the offset comes first, because
    // attributes are written before the nested colour; in binary the single pass follows the
    // fields, so the colour comes before the offset.
    const qor::ColorRGBAStop<float> stop(qor::ColorRGBA<float>(1, 0, 0.5f, 1), 0.25f);
    const Calls nested = {"begin color:", "float r=1.000000 @", "float g=0.000000 @", "float b=0.500000 @",
                          "float a=1.000000 @", "end"};
    Calls text = {"float offset=0.250000 @"};
    // The nested colour writes its own four fields as attributes of the nested variable, although
    // it is itself written in the element pass of the stop.
    text.insert(text.end(), nested.begin(), nested.end());
    EXPECT_EQ(text, writtenCalls(stop, Format::TEXT));
    Calls binary = nested;
    binary.push_back("float offset=0.250000 @");
    EXPECT_EQ(binary, writtenCalls(stop, Format::BINARY));
    // The structure is declared before the variable that refers to it by name, and the offset
    // follows in the same place as in the binary data. Header and data have to agree on this
    // order.
    EXPECT_EQ((Calls{"header structure ColorRGBA{float}", "header float r", "header float g", "header float b",
                     "header float a", "header end structure", "header variable color 254 ColorRGBA{float}", "header float offset"}),
              writtenCalls(stop, Format::BINARY, 1));

    qor::ColorRGBAStop<float> copy;
    ASSERT_TRUE(roundTrip(stop, copy, Format::TEXT));
    EXPECT_EQ(stop.color, copy.color);
    EXPECT_EQ(0.25f, copy.offset);
}

TEST(RecordSerialization, TransformWritesFiveChildrenWithTheRotationAsContent) {
    qor::Transform2D<float> transform;
    // Position and rotation are given values of their own; the other members keep what the
    // constructor set.
    transform.position = qor::Vector2<float>(3, 4);
    transform.rotation = 30;
    const Calls text = writtenCalls(transform, Format::TEXT);
    std::vector<std::string> children;
    for (const std::string& call : text) {
        // rfind() with position 0 tests for a prefix. The filter keeps the opening lines of the
        // nested records and the rotation, and drops the nested fields and the matrix array.
        if (call.rfind("begin ", 0) == 0 || call.rfind("float rotation", 0) == 0)
            children.push_back(call);
        // Nothing of the transform's own level is an attribute.
        if (call.rfind("float rotation", 0) == 0) {
            EXPECT_EQ(std::string::npos, call.find('@'));
        }
    }
    // The rotation stands between position and scale because it is written as content. As an
    // attribute it would move to the first pass, ahead of baseMatrix.
    EXPECT_EQ((Calls{"begin baseMatrix:", "begin position:", "float rotation=30.000000", "begin scale:",
                     "begin skew:"}),
              children);

    int structures = 0;
    int scalars = 0;
    for (const std::string& call : writtenCalls(transform, Format::BINARY, 1)) {
        // The comparison adds 0 or 1 to the sum. The prefix "header variable " leaves out the
        // lines that open or close a structure, so the sum is the number of member records:
        // baseMatrix, position, scale and skew.
        structures += call.rfind("header variable ", 0) == 0 && call.find(" 254") != std::string::npos;
        scalars += call == "header float rotation";
    }
    EXPECT_EQ(4, structures);
    EXPECT_EQ(1, scalars);

    qor::Transform2D<float> copy;
    ASSERT_TRUE(roundTrip(transform, copy, Format::TEXT));
    EXPECT_EQ(transform, copy);

    // No "scale" in the input: the scale stays.
    RecordedObject partial;
    // The copy has a rotation of 30 from the round trip, so reading 45 shows a change, while the
    // scale of 2 set below is absent from the input and must stay.
    partial.m_values["rotation"] = "45";
    RecordDeserializer deserializer(partial, 0);
    copy.scale = qor::Vector2<float>(2, 2);
    ASSERT_TRUE(copy.readSerialized(&deserializer));
    EXPECT_EQ(45, copy.rotation);
    EXPECT_EQ(qor::Vector2<float>(2, 2), copy.scale);
}

// ---- Anchored types: anchors by name in text formats, as bytes in binary ones.

TEST(RecordSerialization, AnchoredRectWritesAnchorsByNameAndTheOriginInPassTwo) {
    // After the inner rect come the anchors for x, y, width and height, then the minimum and
    // maximum of the width and of the height, then the origin with two anchors of its own. In the
    // text, 2 becomes CENTER, 13 BOTTOM_MINUS_HEIGHT, 20 WIDTH_NEWLINE and 1 PARENT_HEIGHT.
    qor::ExtRect<float> rect(qor::Rect<float>(1, 2, 3, 4), 2, 13, 20, 1, 5, 500, 6, 600,
                             qor::ExtVector2<float>(qor::Vector2<float>(7, 8), 2, 4));
    const Calls attributes = {"float x=1.000000 @",       "float y=2.000000 @",
                              "float width=3.000000 @",   "float height=4.000000 @",
                              "uint8 xAnchor=CENTER @",   "uint8 yAnchor=BOTTOM_MINUS_HEIGHT @",
                              "uint8 widthAnchor=WIDTH_NEWLINE @", "uint8 heightAnchor=PARENT_HEIGHT @",
                              "float minWidth=5.000000 @", "float maxWidth=500.000000 @",
                              "float minHeight=6.000000 @", "float maxHeight=600.000000 @"};
    // The origin is a member record and so comes in the element pass, after the twelve attributes.
    // Its y anchor 4 is written as ABSOLUTE.
    Calls text = attributes;
    for (const char* call : {"begin origin:", "float x=7.000000 @", "float y=8.000000 @", "uint8 xAnchor=CENTER @",
                             "uint8 yAnchor=ABSOLUTE @", "end"})
        text.push_back(call);
    EXPECT_EQ(text, writtenCalls(rect, Format::TEXT));

    // A binary format: one pass with all thirteen variables, the anchors as numbers.
    const Calls binary = writtenCalls(rect, Format::BINARY);
    // Twelve lines are the rect's own fields; the origin adds its opening line, two coordinates,
    // two anchors and its end. The origin therefore opens at index 12, and the width anchor at
    // index 6 is the plain number 20.
    ASSERT_EQ(18u, binary.size());
    EXPECT_EQ("uint8 widthAnchor=20 @", binary[6]);
    EXPECT_EQ("begin origin:", binary[12]);

    const Calls header = writtenCalls(rect, Format::BINARY, 1);
    // An anchor is declared as uint8, the same kind it has in the data. The origin's structure is
    // declared after the twelve fields, and the variable that refers to it closes the header.
    EXPECT_EQ("header uint8 xAnchor", header[4]);
    EXPECT_EQ("header structure ExtVector2{float}", header[12]);
    EXPECT_EQ("header variable origin 254 ExtVector2{float}", header.back());

    for (Format format : {Format::TEXT, Format::BINARY}) {
        qor::ExtRect<float> copy;
        ASSERT_TRUE(roundTrip(rect, copy, format));
        EXPECT_EQ(rect, copy);
    }

    // Missing anchors read 0, missing limits and origin keep their values.
    RecordedObject partial;
    // The reader turns PARENT_WIDTH back into 1. The target starts as a copy of the full rect, so
    // the x anchor falls from 2 to 0 while the minimum width stays at 5: an anchor missing from
    // the input is reset, other missing fields are kept.
    partial.m_values = {{"x", "10"}, {"widthAnchor", "PARENT_WIDTH"}};
    RecordDeserializer deserializer(partial, 0);
    qor::ExtRect<float> kept = rect;
    ASSERT_TRUE(kept.readSerialized(&deserializer));
    EXPECT_EQ(10, kept.x);
    EXPECT_EQ(0, kept.xAnchor);
    EXPECT_EQ(1, kept.widthAnchor);
    EXPECT_EQ(5, kept.minWidth);
    EXPECT_EQ(rect.origin, kept.origin);
}

TEST(RecordSerialization, AnchoredValuesAndVectorsCarryTheirAnchors) {
    // Names depend on the axis: the default anchor of a width is written as RIGHT, that of a depth
    // as FAR.
    EXPECT_EQ((Calls{"double width=0.000000 @", "uint8 widthAnchor=RIGHT @"}),
              writtenCalls(qor::ExtDimensionWidth<double>(), Format::TEXT));
    EXPECT_EQ((Calls{"float depth=0.000000 @", "uint8 depthAnchor=FAR @"}),
              writtenCalls(qor::ExtDimensionDepth<float>(), Format::TEXT));
    // The number 13 is RIGHT_MINUS_SIZE here but BOTTOM_MINUS_HEIGHT for the y anchor of the rect
    // above, so each axis needs its own map of names.
    EXPECT_EQ((Calls{"float x=0.000000 @", "uint8 xAnchor=RIGHT_MINUS_SIZE @"}),
              writtenCalls(qor::ExtPositionX<float>(0, 13), Format::TEXT));
    // 200 has no name, so the text format falls back to the number and no information is lost.
    EXPECT_EQ((Calls{"float x=0.000000 @", "uint8 xAnchor=200 @"}),
              writtenCalls(qor::ExtPositionX<float>(0, 200), Format::TEXT));
    EXPECT_EQ((Calls{"header float z", "header uint8 zAnchor"}),
              writtenCalls(qor::ExtPositionZ<float>(), Format::BINARY, 1));
    // In a vector both coordinates come before both anchors, unlike a single position or
    // dimension, where the anchor directly follows its value. The binary format writes 5 and 4 as
    // they are.
    EXPECT_EQ((Calls{"int32 x=1 @", "int32 y=2 @", "uint8 xAnchor=5 @", "uint8 yAnchor=4 @"}),
              writtenCalls(qor::ExtVector2<int>(qor::Vector2<int>(1, 2), 5, 4), Format::BINARY));

    // Only the value in the input: the anchor becomes 0, not the default 8.
    RecordedObject onlyValue;
    onlyValue.m_values["width"] = "12";
    RecordDeserializer deserializer(onlyValue, 0);
    qor::ExtDimensionWidth<float> dimension;
    ASSERT_TRUE(dimension.readSerialized(&deserializer));
    EXPECT_EQ(qor::ExtDimensionWidth<float>(12, 0), dimension);

    // Value, anchors and limits all differ from one field to its neighbour, so two fields swapped
    // between writing and reading would break the comparison.
    qor::ExtBox<double> box(qor::Box<double>(1, 2, 3, 4, 5, 6), 1, 2, 3, 4, 5, 8, 0, 10, 0, 20, 0, 30,
                            qor::ExtVector3<double>(qor::Vector3<double>(1, 2, 3), 1, 2, 3));
    for (Format format : {Format::TEXT, Format::BINARY}) {
        qor::ExtBox<double> copy;
        ASSERT_TRUE(roundTrip(box, copy, format));
        EXPECT_EQ(box, copy);
    }
}

// ---- Font description and text page: every variable once, in order, as content.

TEST(WordSerialization, FontDescriptionWritesSevenContentVariablesInThePassTwo) {
    // The four flags are bold, italic, underline and strikeOut; raster isn't a constructor
    // argument and is set on its own.
    qor::FontDescription font(qor::String("Mono"), 9.5f, 1, 0, 1, 0);
    font.m_raster = 1;
    const Calls expected = {"string family=Mono", "float size=9.500000", "boolean bold=1", "boolean italic=0",
                            "boolean underline=1", "boolean strikeOut=0", "boolean raster=1"};
    // Both formats give the same list: the fields are content written in one pass, so there are no
    // attributes to move to the front, and no field is written as a name in one format and a
    // number in the other.
    EXPECT_EQ(expected, writtenCalls(font, Format::TEXT));
    EXPECT_EQ(expected, writtenCalls(font, Format::BINARY));
    EXPECT_EQ((Calls{"header string family", "header float size", "header boolean bold", "header boolean italic",
                     "header boolean underline", "header boolean strikeOut", "header boolean raster"}),
              writtenCalls(font, Format::BINARY, 1));

    RecordSerializer text(0);
    bool_t flag = 0;
    // In the attribute pass the font writes nothing; had it done so, its fields would be split
    // between the passes.
    EXPECT_TRUE(font.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());

    qor::FontDescription copy;
    ASSERT_TRUE(roundTrip(font, copy, Format::TEXT));
    EXPECT_TRUE(copy == font);

    // A missing "raster" keeps the field.
    RecordedObject partial;
    // The copy still has raster at 1 from the round trip above. The input holds nothing but the
    // family, so the family changes and the flag must stay.
    partial.m_values["family"] = "Serif";
    RecordDeserializer deserializer(partial, 0);
    ASSERT_TRUE(copy.readSerialized(&deserializer));
    EXPECT_EQ("Serif", std::string(copy.m_family.m_data));
    EXPECT_EQ(1, copy.m_raster);
}

TEST(WordSerialization, TextPageWritesSixteenVariablesWithEnumerationsByName) {
    qor::TextPage page;
    page.m_pageType = qor::TextPageTypeEnum::PASSWORD;
    page.m_hPlacement = 2;
    page.m_ellipsisType = qor::EllipsisTypeEnum::LEFT_RIGHT;
    page.m_marginLeft = 1.5;
    page.m_passwordDisplayCharacter = "#";
    // Neither this field nor m_drawCursor is among the sixteen variables. They get values that
    // differ from a new page's, so that the round trip below can show that they don't travel.
    page.m_skipPosition = qor::Vector2<unsigned int>(4, 9);
    page.m_drawCursor = 1;
    // The placement 2 is written as CENTER, and the fields not set above show their defaults,
    // among them 4294967295, the largest uint32, for marginMaxNewlines and 3 for ellipsisLength.
    const Calls expected = {"uint8 hPlacement=CENTER",
                            "uint8 vPlacement=TOP",
                            "uint8 pageType=PASSWORD",
                            "boolean marginNewline=0",
                            "uint32 marginMaxNewlines=4294967295",
                            "double marginLeft=1.500000",
                            "double marginRight=0.000000",
                            "double marginTop=0.000000",
                            "double marginBottom=0.000000",
                            "boolean vertical=0",
                            "uint8 ellipsisType=LEFT_RIGHT",
                            "uint32 ellipsisLength=3",
                            "string passwordDisplayCharacter=#",
                            "boolean lineCounter=0",
                            "boolean enableCursor=0",
                            "boolean enableSelection=0"};
    EXPECT_EQ(expected, writtenCalls(page, Format::TEXT));
    const Calls binary = writtenCalls(page, Format::BINARY);
    ASSERT_EQ(16u, binary.size());
    // The binary format stores the number of the enumerator, 2 for PASSWORD, where the text has
    // its name.
    EXPECT_EQ("uint8 pageType=2", binary[2]);
    const Calls header = writtenCalls(page, Format::BINARY, 1);
    ASSERT_EQ(16u, header.size());
    EXPECT_EQ("header uint8 pageType", header[2]);

    // The name travels back through the same map; skip and cursor state are not serialized.
    for (Format format : {Format::TEXT, Format::BINARY}) {
        // A new page for each format, so the zeros checked at the end are its own defaults and not
        // leftovers of an earlier read.
        qor::TextPage copy;
        ASSERT_TRUE(roundTrip(page, copy, format));
        EXPECT_EQ(qor::TextPageTypeEnum::PASSWORD, copy.m_pageType);
        EXPECT_EQ(2, copy.m_hPlacement);
        EXPECT_EQ(qor::EllipsisTypeEnum::LEFT_RIGHT, copy.m_ellipsisType);
        EXPECT_EQ(1.5, copy.m_marginLeft);
        EXPECT_EQ("#", std::string(copy.m_passwordDisplayCharacter.m_data));
        EXPECT_EQ(qor::Vector2<unsigned int>(0, 0), copy.m_skipPosition);
        EXPECT_EQ(0, copy.m_drawCursor);
    }
}

TEST(WordSerialization, TextPageEnumerationEdges) {
    // 256 and 258 travel as their low bytes.
    qor::TextPage wide;
    // 256 is 0x100 with the low byte 0, and 258 is 0x102 with the low byte 2. The text format
    // looks up the name after this narrowing, so 256 appears as SINGLELINE, the name of 0.
    wide.m_pageType = static_cast<qor::TextPageTypeEnum>(256);
    wide.m_ellipsisType = static_cast<qor::EllipsisTypeEnum>(258);
    const Calls binary = writtenCalls(wide, Format::BINARY);
    EXPECT_EQ("uint8 pageType=0", binary[2]);
    EXPECT_EQ("uint8 ellipsisType=2", binary[10]);
    EXPECT_EQ("uint8 pageType=SINGLELINE", writtenCalls(wide, Format::TEXT)[2]);

    // An absent "pageType" reads 0; an absent "ellipsisLength" keeps its value.
    RecordedObject partial;
    partial.m_values["vertical"] = "1";
    RecordDeserializer deserializer(partial, 0);
    qor::TextPage page;
    // Both fields start with values other than their defaults, so the test can tell a field that
    // is reset from one that is kept. Like the anchors, the page type is reset to 0 when its name
    // is missing.
    page.m_pageType = qor::TextPageTypeEnum::MULTILINE;
    page.m_ellipsisLength = 12;
    ASSERT_TRUE(page.readSerialized(&deserializer));
    EXPECT_EQ(qor::TextPageTypeEnum::SINGLELINE, page.m_pageType);
    EXPECT_EQ(12u, page.m_ellipsisLength);
    EXPECT_EQ(1, page.m_vertical);

    // An unknown name is refused by the map, and the replay's number parse refuses it too.
    RecordedObject unknown;
    // The names are matched with their case: PASSWORD is known, "password" isn't. Unlike a missing
    // variable, a text that can't be understood makes the read of the whole page fail.
    unknown.m_values["pageType"] = "password";
    RecordDeserializer refusing(unknown, 0);
    EXPECT_FALSE(page.readSerialized(&refusing));
}

// ---- Through the real qbf format, inside an owner that holds each record as a member.

struct RecordOwner {
    qor::Vector3<float> m_vector;
    qor::Matrix4x4<double> m_matrix;
    qor::ColorRGBA<float> m_color;
    qor::Rect<int> m_rect;
    qor::ExtRect<float> m_extRect;
    qor::FontDescription m_font;
    qor::TextPage m_page;

    // Serves for the header and for the data, so both list the same names in the same order. The
    // chain stops at the first member that fails, and the result tells whether the whole owner was
    // written.
    bool_t write(qor::ISerializer* serializer, bool_t header) const {
        bool_t flag = 0;
        return qor::writeMemberField(serializer, "vector", m_vector, 0, header, flag) &&
               qor::writeMemberField(serializer, "matrix", m_matrix, 0, header, flag) &&
               qor::writeMemberField(serializer, "color", m_color, 0, header, flag) &&
               qor::writeMemberField(serializer, "rect", m_rect, 0, header, flag) &&
               qor::writeMemberField(serializer, "extRect", m_extRect, 0, header, flag) &&
               qor::writeMemberField(serializer, "font", m_font, 0, header, flag) &&
               qor::writeMemberField(serializer, "page", m_page, 0, header, flag);
    }
    // Stops at the first failure as well; the members read before it then hold new values and the
    // rest keep their old ones.
    bool_t read(qor::IDeserializer* deserializer) {
        // In another order than written: qbf finds variables by name.
        return qor::readMemberField(deserializer, "page", m_page) &&
               qor::readMemberField(deserializer, "font", m_font) &&
               qor::readMemberField(deserializer, "extRect", m_extRect) &&
               qor::readMemberField(deserializer, "rect", m_rect) &&
               qor::readMemberField(deserializer, "color", m_color) &&
               qor::readMemberField(deserializer, "matrix", m_matrix) &&
               qor::readMemberField(deserializer, "vector", m_vector);
    }
};

TEST(RecordSerialization, RecordsRoundTripThroughQbfInsideAnOwner) {
    RecordOwner source;
    // 0.1f and 1e30f have no short exact decimal form. The comparison at the end is exact, so the
    // format must carry the stored bits and not a rounded text.
    source.m_vector = qor::Vector3<float>(0.1f, -2.5f, 1e30f);
    source.m_matrix.setRotationAxis(33, qor::Vector3<double>(1, 2, 3));
    source.m_matrix.translate(qor::Vector3<double>(-4, 5, 0.125));
    // The alpha of -0.0f compares equal to 0.0f, so the test checks its sign bit separately after
    // the read.
    source.m_color = qor::ColorRGBA<float>(1.0f / 3, 0.5f, 2, -0.0f);
    // The height is the smallest int. It is written as a subtraction because 2147483648 doesn't
    // fit in an int, so it can't be had by negating an int literal.
    source.m_rect = qor::Rect<int>(-7, 8, 2147483647, -2147483647 - 1);
    source.m_extRect = qor::ExtRect<float>(qor::Rect<float>(1, 2, 3, 4), 2, 13, 20, 1, 5, 500, 6, 600,
                                           qor::ExtVector2<float>(qor::Vector2<float>(7, 8), 2, 4));
    source.m_font = qor::FontDescription(qor::String("DejaVu Sans"), 10.25f, 1, 0, 0, 1);
    source.m_font.m_raster = 1;
    source.m_page.m_pageType = qor::TextPageTypeEnum::ELLIPSIS;
    source.m_page.m_vPlacement = 1;
    source.m_page.m_marginMaxNewlines = 5;
    source.m_page.m_marginBottom = -0.75;
    // Three bytes that form one character in UTF-8: the text must pass through as bytes, including
    // those above 0x7F.
    source.m_page.m_passwordDisplayCharacter = "\xe2\x80\xa2";
    source.m_page.m_enableSelection = 1;

    qor::QbfSerializer serializer;
    ASSERT_TRUE(serializer.begin());
    // The header must be complete before the data begins. Both come from the same write()
    // function, first with 1 to declare the members and then with 0 to write their values.
    ASSERT_TRUE(serializer.beginWriteHeader());
    ASSERT_TRUE(source.write(&serializer, 1));
    serializer.endWriteHeader();
    ASSERT_TRUE(source.write(&serializer, 0));
    // The payload is copied before the serializer ends, and the copy stays in scope for as long as
    // the deserializer reads from it.
    const qbfTest::Bytes payload = qbfTest::outputOf(serializer);
    serializer.end();

    RecordOwner target;
    // The source has its default skip position, so a value of (4, 9) after the read proves that
    // the reader left the field alone.
    target.m_page.m_skipPosition = qor::Vector2<unsigned int>(4, 9);
    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    ASSERT_TRUE(target.read(&deserializer));
    EXPECT_TRUE(deserializer.end());

    EXPECT_EQ(source.m_vector, target.m_vector);
    EXPECT_EQ(source.m_matrix, target.m_matrix);
    EXPECT_EQ(source.m_color, target.m_color);
    // The comparison of the colours above would accept 0.0f in place of -0.0f.
    EXPECT_TRUE(std::signbit(target.m_color.a));
    EXPECT_EQ(source.m_rect, target.m_rect);
    EXPECT_EQ(source.m_extRect, target.m_extRect);
    EXPECT_TRUE(source.m_font == target.m_font);
    EXPECT_EQ(qor::TextPageTypeEnum::ELLIPSIS, target.m_page.m_pageType);
    EXPECT_EQ(1, target.m_page.m_vPlacement);
    EXPECT_EQ(5u, target.m_page.m_marginMaxNewlines);
    EXPECT_EQ(-0.75, target.m_page.m_marginBottom);
    EXPECT_EQ("\xe2\x80\xa2", std::string(target.m_page.m_passwordDisplayCharacter.m_data));
    EXPECT_EQ(1, target.m_page.m_enableSelection);
    // Not serialized: the reader's own skip position stays.
    EXPECT_EQ(qor::Vector2<unsigned int>(4, 9), target.m_page.m_skipPosition);
}

} // namespace
