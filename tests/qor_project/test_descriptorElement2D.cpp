/*
 * Runs one set of typed checks over six 2D element classes that each keep an optional descriptor
 * object beside a small array of values, then adds separate tests for named accessors, file layout
 * and copying. The class name of an element picks its row of expected keys and initial values, and
 * shape() gives it a state that a default element cannot be mistaken for. Two hand-made serializer
 * ends support the layout tests: OptionalRecorder turns write calls into text lines, and
 * BooleansOnly feeds a reader nothing but chosen Booleans. Elements are made and released inside
 * the tests, so no state passes from one test to the next.
 */
#include "painting_test_support.h"
#include "qor_descriptorElement2D.h"
#include "qor_projectWrappers.h"

#include <map>
#include <string>
#include <vector>

namespace {

class DescriptorElements : public projectTest::StartedProject {};

// What each member keeps beside its descriptor, and the key it files the descriptor under.
struct MemberFacts {
    // This is also the stem of the presence Boolean in binary files: the key "circle" gives
    // "exist_circle". It is a serialization key only, and a lookup by path with it must give null.
    const char* m_key;
    const char* m_firstValueKey;
    // The order is that of m_values, and the length must equal the array's, which the first typed
    // test asserts before it compares any item.
    std::vector<double> m_initialValues;
};

// The ellipse and the arc share the circle's key and its initial count of 16, so a key alone does
// not tell which class wrote a record.
const std::map<std::string, MemberFacts> g_members = {
    {"RoundedRectElement2D", {"roundedRect", "widthSegments", {1, 1, 1}}},
    {"CircleElement2D", {"circle", "segments", {16}}},
    {"EllipseElement2D", {"circle", "segments", {16}}},
    {"ArcElement2D", {"circle", "segments", {16}}},
    {"SplineElement2D", {"spline2D", "width", {0, 0}}},
    {"PathElement2D", {"path2D", "width", {0, 0}}},
};

// Looks the row up by class name without the scalar: "CircleElement2D{double}" is cut at the brace
// to "CircleElement2D". A name without a brace is used whole, because find then gives npos. A
// class with no row makes at() throw, so a type added to Members needs a row in g_members too.
const MemberFacts& factsOf(const qor::IObject& element)
{
    const std::string name = element.getClassName().m_data;
    return g_members.at(name.substr(0, name.find('{')));
}

template <class E>
class EachDescriptorElement : public DescriptorElements {};
// Both scalar types occur in the list, so a check written for this suite has to hold for float and
// for double.
typedef testing::Types<qor::RoundedRectElement2D<float>, qor::CircleElement2D<double>, qor::EllipseElement2D<float>,
                       qor::ArcElement2D<float>, qor::SplineElement2D<double>, qor::PathElement2D<float> >
    Members;
TYPED_TEST_SUITE(EachDescriptorElement, Members);

// Gives the element a descriptor that differs from a default one, and values other than the
// initial ones.
template <class E>
void shape(E& element)
{
    // Asking for the mutable descriptor is what creates it. The argument 0 takes no extra
    // reference, so there is nothing to release here.
    element.getMutableDescriptor(0)->m_origin.x = 3;
    // The item type differs between the classes, segment counts in some and sizes in others, hence
    // auto&. The number 5 is none of the initial values 0, 1 and 16, and it is exact in every type
    // used, so later comparisons can be for equality.
    for (auto& value : element.m_values) value = 5;
}

// Records the nested variables and the absent-optional marker besides the values.
class OptionalRecorder : public objectTest::RecordingSerializer {
public:
    using RecordingSerializer::RecordingSerializer;

    // The result 1 reports success, so the element goes on to write the content of the variable.
    // The matching end call is recorded too, which keeps the nesting visible in m_calls.
    bool_t beginWriteVariable(const qor::String& name, bool_t) override
    {
        m_calls.push_back(std::string("begin variable ") + name.m_data);
        return 1;
    }
    void endWriteVariable() override { m_calls.push_back("end variable"); }
    bool_t writeNullOptional() override
    {
        m_calls.push_back("null optional");
        return 1;
    }
    bool_t beginWriteHeaderStructure(const qor::String& className) override
    {
        m_calls.push_back(std::string("header structure ") + className.m_data);
        return 1;
    }
    // Keeps the name and the count but drops the type, so a block of two items named circles would
    // appear as "begin multiple circles 2".
    bool_t beginWriteMultipleVariables(const qor::String& name, uint32_t count, qor::RawTypeEnum) override
    {
        m_calls.push_back(std::string("begin multiple ") + name.m_data + " " + std::to_string(count));
        return 1;
    }
    void endWriteMultipleVariables() override { m_calls.push_back("end multiple"); }
    // Accepted without a record: a count or an item start adds no line, so the expected lists in
    // the tests need not mention them.
    bool_t writeCount(const uint32_t&, qor::RawTypeEnum) override { return 1; }
    bool_t beginWriteVariableItem(uint32_t) override { return 1; }
// Generates one accepting override per kind of value. The word forms the method name and the type
// forms the signature; the code and the width are not used here.
#define OPTIONAL_RECORDER_MULTIPLE(X, word, type, code, width) \
    bool_t writeMultiple##word##Variables(const qor::String&, uint32_t, const type*, uint32_t, \
                                          qor::NameMappingCallback<type>) override \
    { \
        return 1; \
    }
// These kinds take one more bool_t before the callback. They need a macro of their own, since an
// override with the shorter signature would match no base method and would not compile.
#define OPTIONAL_RECORDER_MULTIPLE_HEXADECIMAL(X, word, type, code, width) \
    bool_t writeMultiple##word##Variables(const qor::String&, uint32_t, const type*, uint32_t, bool_t, \
                                          qor::NameMappingCallback<type>) override \
    { \
        return 1; \
    }
    QOR_KINDS_SPLIT_HEXADECIMAL(OPTIONAL_RECORDER_MULTIPLE, OPTIONAL_RECORDER_MULTIPLE_HEXADECIMAL, )
#undef OPTIONAL_RECORDER_MULTIPLE
#undef OPTIONAL_RECORDER_MULTIPLE_HEXADECIMAL

    // The calls from the first that mentions text on.
    std::vector<std::string> callsFrom(const std::string& text) const
    {
        // The text may stand anywhere in a call, not just at its start. The result is a copy of
        // the tail of m_calls, so a longer result means an earlier first match, and no match gives
        // an empty list.
        for (size_t index = 0; index < m_calls.size(); ++index)
            if (m_calls[index].find(text) != std::string::npos)
                return std::vector<std::string>(m_calls.begin() + index, m_calls.end());
        return {};
    }
};

// An input that holds nothing but the Booleans it is given.
class BooleansOnly : public objectTest::StubDeserializer {
public:
    explicit BooleansOnly(bool_t binary) : m_binary(binary) {}

    bool_t isBinaryFormat() const override { return m_binary; }
// Returning 1 with found at 0 means that the read went well but the variable is not there.
// Returning 0 instead would look like a failed read and end the test at its first assertion.
#define BOOLEANS_ONLY_ABSENT(X, word, type, code, width) \
    bool_t readSingle##word##Variable(const qor::String&, bool_t& found, type&, qor::NameMappingCallback<type>) \
        override \
    { \
        found = 0; \
        return 1; \
    } \
    bool_t readMultiple##word##Variables(const qor::String&, bool_t& found, qor::Array<type>&, \
                                         qor::NameMappingCallback<type>) override \
    { \
        found = 0; \
        return 1; \
    }
    // The Boolean kind is left out of these expansions because its single read has to consult the
    // map, so both of its methods are written by hand below.
    QOR_KINDS_NUMBER(BOOLEANS_ONLY_ABSENT, )
    QOR_KINDS_STRING(BOOLEANS_ONLY_ABSENT, )
#undef BOOLEANS_ONLY_ABSENT
    bool_t readMultipleBooleanVariables(const qor::String&, bool_t& found, qor::Array<bool_t>&,
                                        qor::NameMappingCallback<bool_t>) override
    {
        return absent(found);
    }
    bool_t readSingleBooleanVariable(const qor::String& name, bool_t& found, bool_t& value,
                                     qor::NameMappingCallback<bool_t>) override
    {
        auto it = m_booleans.find(name.m_data);
        found = it != m_booleans.end();
        // The caller's value stays as it was when the name is missing from the map.
        if (found) value = it->second;
        return 1;
    }
    // Nested variables, objects and blocks are absent whatever the Booleans say, which is how a
    // descriptor can be announced without being written.
    bool_t beginReadSingleVariable(const qor::String&, bool_t& found) override { return absent(found); }
    bool_t beginReadSingleObject(const qor::String&, bool_t& found) override { return absent(found); }
    bool_t beginReadMultipleVariables(const qor::String&, bool_t& found, uint8_t*) override { return absent(found); }

    bool_t m_binary;
    std::map<std::string, bool_t> m_booleans;

private:
    static bool_t absent(bool_t& found)
    {
        found = 0;
        return 1;
    }
};

} // namespace

TYPED_TEST(EachDescriptorElement, TheDescriptorIsMadeOnFirstNeedAndCounted)
{
    TypeParam element;
    const MemberFacts& facts = factsOf(element);
    EXPECT_EQ(nullptr, element.getDescriptor());
    // Stops the test before the loop if the table and the class disagree on the number of values,
    // as the loop indexes m_values by the length of the table.
    ASSERT_EQ(facts.m_initialValues.size(), sizeof(element.m_values) / sizeof(element.m_values[0]));
    for (size_t index = 0; index < facts.m_initialValues.size(); ++index)
        EXPECT_EQ(facts.m_initialValues[index], element.m_values[index]);
    EXPECT_TRUE(element.findClassGUID(QOR_SHAPE_ELEMENT_2D_CLASS_GUID));
    // Comparing addresses shows that the query for the shape interface returns this very object
    // and not some other one.
    EXPECT_EQ(static_cast<const qor::IObject*>(&element),
              element.findInterfaceObjectByClassGUID(QOR_SHAPE_ELEMENT_2D_CLASS_GUID));
    EXPECT_FALSE(element.findClassGUID(QOR_RECT_ELEMENT_2D_CLASS_GUID));
    EXPECT_EQ(100u, element.getClassVersion());
    // The full name with its scalar in braces is what the factory takes. The GUID check then shows
    // that the name led to the same class, and the test has to release what it created.
    qor::IObject* created = qor_createObjectFromName(element.getClassName());
    ASSERT_NE(nullptr, created);
    EXPECT_TRUE(created->getClassGUID() == element.getClassGUID());
    created->release();

    auto* made = element.getMutableDescriptor(0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, element.getMutableDescriptor(0));
    EXPECT_EQ(made, element.getDescriptor());
    // The count holds only references beyond the element's own, so a descriptor that just the
    // element holds stands at 0.
    EXPECT_EQ(0u, made->m_refCount);
    // With the argument 1 the caller gets a reference of its own, and the count rises from 0 to 1.
    // This keeps the object alive through clearDescriptor(), after which the count is back at 0
    // and the test holds the last reference. Without it, reading kept->m_refCount after the clear
    // would touch a freed object.
    auto* kept = element.getMutableDescriptor(1);
    EXPECT_EQ(1u, kept->m_refCount);
    element.clearDescriptor();
    EXPECT_EQ(nullptr, element.getDescriptor());
    EXPECT_EQ(0u, kept->m_refCount);
    kept->release();

    // Neither the descriptor nor the values have a path.
    EXPECT_EQ(nullptr, element.getVariableReferenceByPath(facts.m_key));
    EXPECT_EQ(nullptr, element.getVariableReferenceByPath(facts.m_firstValueKey));
}

TYPED_TEST(EachDescriptorElement, RoundTripsWithAndWithoutADescriptorInEveryFormat)
{
    TypeParam bare;
    bare.setName("Bare");
    TypeParam shaped;
    shape(shaped);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // The object read back belongs to the test and is released before the pointer is used
        // again for the shaped element.
        TypeParam* read = projectTest::roundTrip<TypeParam>(&bare, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Bare", read->getName().m_data);
        // Absence has to survive the file as absence: a reader that made a default descriptor here
        // would fail.
        EXPECT_EQ(nullptr, read->getDescriptor());
        read->release();

        read = projectTest::roundTrip<TypeParam>(&shaped, format);
        ASSERT_NE(nullptr, read);
        ASSERT_NE(nullptr, read->getDescriptor());
        EXPECT_EQ(3, read->getDescriptor()->m_origin.x);
        for (auto value : read->m_values) EXPECT_EQ(5, value);
        read->release();
    }
}

TYPED_TEST(EachDescriptorElement, ClonesOwnTheirDescriptor)
{
    TypeParam element;
    shape(element);
    qor::IObject* cloned = element.clone();
    auto* clone = dynamic_cast<TypeParam*>(cloned);
    ASSERT_NE(nullptr, clone);
    ASSERT_NE(nullptr, clone->getDescriptor());
    // Different addresses alone would not prove independence, so the test also writes 9 into the
    // clone and finds the source still at 3.
    EXPECT_NE(element.getDescriptor(), clone->getDescriptor());
    EXPECT_EQ(3, clone->getDescriptor()->m_origin.x);
    EXPECT_EQ(5, clone->m_values[0]);
    clone->getMutableDescriptor(0)->m_origin.x = 9;
    EXPECT_EQ(3, element.getDescriptor()->m_origin.x);
    // A source without a descriptor leaves the copy without one.
    TypeParam bare;
    // The clone holds a descriptor at this point, so the copy must drop it. Skipping an absent
    // source descriptor would leave the 9 behind.
    clone->copyUnsafe(&bare);
    EXPECT_EQ(nullptr, clone->getDescriptor());
    cloned->release();

    element.clear();
    EXPECT_EQ(nullptr, element.getDescriptor());
    // Clearing puts the values back to their initial ones, for example 16 segments for a circle,
    // rather than to zero.
    EXPECT_EQ(factsOf(element).m_initialValues[0], element.m_values[0]);
}

TYPED_TEST(EachDescriptorElement, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialElement)
{
    TypeParam element;
    // The element is shaped first so that the file includes a descriptor, and cuts can then fall
    // inside it as well as around it.
    shape(element);
    projectTest::readEveryPrefix(&element);
}

TEST_F(DescriptorElements, TheNamedOperationsReachTheDescriptorAndTheValues)
{
    qor::RoundedRectElement2D<float> rounded;
    EXPECT_EQ(nullptr, rounded.getRoundedRect());
    rounded.getMutableRoundedRect(0)->m_filletRadius = 4;
    EXPECT_EQ(4.0f, rounded.getRoundedRect()->m_filletRadius);
    // The largest 32-bit value is kept as given, without clamping, and the neighbouring fillet
    // count stays at its initial 1.
    rounded.setHeightSegments(0xFFFFFFFF);
    EXPECT_EQ(0xFFFFFFFFu, rounded.getHeightSegments());
    EXPECT_EQ(1u, rounded.getFilletSegments());
    rounded.clearRoundedRect();
    EXPECT_EQ(nullptr, rounded.getRoundedRect());

    qor::ArcElement2D<double> arc;
    arc.setSegments(3);
    EXPECT_EQ(3u, arc.getSegments());
    EXPECT_NE(nullptr, arc.getArcElement2DReserved());
    qor::CircleElement2D<float> circle;
    EXPECT_FALSE(circle.findClassGUID(QOR_ROUNDED_RECT_ELEMENT_2D_CLASS_GUID));
    EXPECT_TRUE(circle.findClassGUID(QOR_CIRCLE_ELEMENT_2D_CLASS_GUID));

    qor::PathElement2D<float> path;
    path.setWidth(100);
    // The mutable getter hands out a reference, so assigning to it changes the element just as the
    // setter does for the width.
    path.getMutableHeight() = 50;
    EXPECT_EQ(100.0f, path.getWidth());
    EXPECT_EQ(50.0f, path.getHeight());
    // The text holds one move and one line, which gives the two commands counted in the clone
    // below.
    path.getMutablePath2D(0)->pushBackSVGPath("M 0 0 L 10 10");
    ASSERT_NE(nullptr, path.getPath2D()->getCommands());
    qor::IObject* cloned = path.clone();
    auto* clone = dynamic_cast<qor::PathElement2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(2u, clone->getPath2D()->getCommands()->getSize());
    // The command array sits one level below the descriptor, so a clone that copied the descriptor
    // but shared its commands would be caught here.
    EXPECT_NE(path.getPath2D()->getCommands(), clone->getPath2D()->getCommands());
    EXPECT_EQ(50.0f, clone->getHeight());
    cloned->release();

    // The paints route as on every shape element.
    paintingTest::PathAttribute* fill = new paintingTest::PathAttribute();
    paintingTest::handOver(fill, [&](qor::IGraphicsAttribute* held) { path.setGraphicsAttribute(0, held); });
    paintingTest::FloatValue value(2);
    // The path goes through the element to its fill attribute, so the 2 arrives in the attribute
    // object that the test still points to.
    EXPECT_TRUE(path.setVariableValue("graphicsAttributes[fill].uniforms[0]", &value));
    EXPECT_EQ(2.0f, fill->m_uniform);
    EXPECT_EQ(nullptr, path.getVariableReferenceByPath("width"));
}

// The ellipse files its descriptor under the circle's key. Binary formats name its presence first;
// an absent descriptor is the absent-optional marker; the header declares the presence Boolean
// (type 1), the structure and the key (type 254).
TEST_F(DescriptorElements, TheFileShapesOfPresentAndAbsentDescriptors)
{
    qor::EllipseElement2D<float> ellipse;
    const struct {
        bool_t m_binary;
        bool m_present;
        // Only the beginning of the tail is listed. Calls after these are not compared, so the
        // inside of a present descriptor may change without touching the table.
        std::vector<std::string> m_calls;
    } cases[] = {
        {1, false, {"boolean exist_circle=0", "null optional", "uint32 segments=16"}},
        {0, false, {"null optional", "uint32 segments=16"}},
        {1, true, {"boolean exist_circle=1", "begin variable circle"}},
        {0, true, {"begin variable circle"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.m_binary) + (entry.m_present ? " present" : " absent"));
        // One ellipse serves all rows, so each row sets its own state first. In the last row the
        // descriptor of the third is still there and is used again.
        if (entry.m_present)
            ellipse.getMutableEllipse(0)->m_axis.x = 2;
        else
            ellipse.clearEllipse();
        OptionalRecorder recorder(entry.m_binary);
        bool_t flag = 0;
        ASSERT_TRUE(ellipse.writeSerialized(&recorder, 0, flag));
        // The tail has to start at the first call the row expects, and that differs:
        // "exist_circle" for binary, otherwise the nested variable or the marker. For the second
        // row it starts at "null optional".
        const std::vector<std::string> calls =
            recorder.callsFrom(entry.m_binary ? "exist_circle" : (entry.m_present ? "variable circle" : "null optional"));
        ASSERT_GE(calls.size(), entry.m_calls.size());
        EXPECT_EQ(entry.m_calls, std::vector<std::string>(calls.begin(), calls.begin() + entry.m_calls.size()));
        // Looks through the whole record rather than the tail, since a presence Boolean written
        // earlier by mistake would lie before the tail.
        for (const std::string& call : recorder.m_calls)
            if (!entry.m_binary) {
                EXPECT_EQ(std::string::npos, call.find("exist_")) << call;
            }
    }

    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "header, present" : "header, absent");
        if (present) ellipse.getMutableEllipse(0);
        else ellipse.clearEllipse();
        OptionalRecorder recorder(1);
        bool_t flag = 0;
        // The second argument 1 asks for the header pass, where declarations are written in place
        // of values.
        ASSERT_TRUE(ellipse.writeSerialized(&recorder, 1, flag));
        const std::vector<std::string> calls = recorder.callsFrom("exist_circle");
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ("header variable exist_circle 1", calls[0]);
        // One comparison covers both cases: the structure must follow the presence Boolean
        // directly when there is a descriptor, and must not stand there when there is none.
        EXPECT_EQ(present, calls[1] == "header structure Ellipse{float}");
        EXPECT_EQ("header variable circle 254", recorder.callsFrom("header variable circle ").at(0));
        // A search backwards from position 0 can match only at the start, so 0 means that the call
        // begins with this text. The segments must be the next declaration after the key.
        EXPECT_EQ(0u, recorder.callsFrom("header variable circle ").at(1).rfind("header uint32 segments", 0));
    }
}

// The path's width and height are properties of the element in the text formats.
TEST_F(DescriptorElements, ThePathSizeIsWrittenAsProperties)
{
    qor::PathElement2D<float> path;
    // Only the width is set, so the height is expected at its initial 0 right behind it.
    path.setWidth(7);
    for (bool_t binary : {0, 1}) {
        SCOPED_TRACE(binary);
        OptionalRecorder recorder(binary);
        bool_t flag = 0;
        ASSERT_TRUE(path.writeSerialized(&recorder, 0, flag));
        const std::vector<std::string> calls = recorder.callsFrom("float width=7");
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ("float width=7.000000 @", calls[0]);
        EXPECT_EQ("float height=0.000000 @", calls[1]);
        // The text formats write the size in the property pass, before the descriptor's marker.
        EXPECT_EQ(!binary, calls.size() > recorder.callsFrom("null optional").size());
    }
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&path, data, "xml", 0, ""));
    const std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    // The search text stops after the 7, so the check does not depend on how many decimals follow.
    EXPECT_NE(std::string::npos, xml.find("width=\"7")) << xml;
}

// A binary presence Boolean without the nested variable keeps a default descriptor; the text
// formats hold a descriptor only with its variable.
TEST_F(DescriptorElements, ADescriptorNamedButNotWritten)
{
    for (bool_t binary : {0, 1}) {
        for (bool_t exist : {0, 1}) {
            SCOPED_TRACE(std::to_string(binary) + " " + std::to_string(exist));
            BooleansOnly input(binary);
            input.m_booleans["exist_roundedRect"] = exist;
            qor::RoundedRectElement2D<float> rounded;
            ASSERT_TRUE(rounded.readSerialized(&input));
            // Of the four combinations only binary 1 with exist 1 yields a descriptor; the other
            // three must leave the pointer null.
            EXPECT_EQ(binary && exist, rounded.getRoundedRect() != nullptr);
            if (rounded.getRoundedRect() != nullptr) {
                EXPECT_TRUE(qor::RoundedRect<float>() == *rounded.getRoundedRect());
            }
            // The input holds no segment counts either, so the initial 1 has to stay.
            EXPECT_EQ(1u, rounded.getWidthSegments());
        }
    }
}

// Only a present descriptor declares its structure: an element without one written first does not
// lose the descriptor of one written after it.
TEST_F(DescriptorElements, AnAbsentDescriptorStillDeclaresItsStructure)
{
    qor::Element2D<float> parent;
    qor::CircleElement2D<float>* bare = new qor::CircleElement2D<float>();
    qor::CircleElement2D<float>* shaped = new qor::CircleElement2D<float>();
    shaped->getMutableCircle(0)->m_radius = 6;
    shaped->getMutableCircle(0)->m_origin.y = 2;
    // The order matters: the circle without a descriptor is written first, so the one after it
    // depends on its structure still being declared.
    parent.pushBack(bare);
    parent.pushBack(shaped);
    // The parent keeps the circles alive from here on, so the test gives up its own references.
    bare->release();
    shaped->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::Element2D<float> >(&parent, format);
        ASSERT_NE(nullptr, read);
        std::vector<qor::CircleElement2D<float>*> circles;
        ASSERT_NE(nullptr, read->getNodes());
        for (auto it = read->getNodes()->beginConst(); it != read->getNodes()->endConst(); ++it)
            circles.push_back(dynamic_cast<qor::CircleElement2D<float>*>(*it));
        ASSERT_EQ(2u, circles.size());
        auto* first = circles[0];
        auto* second = circles[1];
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        // The first circle must still be without a descriptor, so the declaration made for its
        // sake may not turn into an object on reading.
        EXPECT_EQ(nullptr, first->getCircle());
        ASSERT_NE(nullptr, second->getCircle());
        EXPECT_EQ(6.0f, second->getCircle()->m_radius);
        EXPECT_EQ(2.0f, second->getCircle()->m_origin.y);
        read->release();
    }
}

TEST_F(DescriptorElements, CopiesAcceptOnlyTheirOwnClassAndScalarType)
{
    qor::CircleElement2D<float> circle;
    circle.setName("Target");
    circle.setSegments(8);
    qor::ShapeElement2D<float> plainShape;
    qor::EllipseElement2D<float> sibling;
    qor::CircleElement2D<double> twin;
    // The whole log line is compared, including the function signature in the form GCC prints it,
    // so renaming the method or changing its parameters changes this text.
    const std::string refused =
        "void qor::CircleElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy from is "
        "not a CircleElement2D{float} object, nothing is copied\n";
    // The three sources are wrong in different ways: a plain shape lacks the descriptor, the
    // ellipse is another class with the same key, and the last is the same class over double.
    for (const qor::IObject* source : std::vector<const qor::IObject*>{&plainShape, &sibling, &twin}) {
        SCOPED_TRACE(source->getClassName().m_data);
        EXPECT_EQ(refused, objectTest::logOf([&] { circle.copyUnsafe(source); }));
    }
    // Copying an object onto itself must be silent and lose nothing; the name and the 8 segments
    // checked next also show that the refused copies changed nothing.
    EXPECT_EQ("", objectTest::logOf([&] { circle.copyUnsafe(&circle); }));
    EXPECT_STREQ("Target", circle.getName().m_data);
    EXPECT_EQ(8u, circle.getSegments());

    qor::WCircleElement2D<float> wrapped;
    wrapped.initObjectInterface();
    wrapped.setSegments(24);
    wrapped.getMutableCircle(0)->m_radius = 1;
    // A wrapper over the same scalar type is accepted as a source: the segments go from 8 to 24,
    // and the circle gains a descriptor it did not have.
    circle.copyUnsafe(&wrapped);
    EXPECT_EQ(24u, circle.getSegments());
    ASSERT_NE(nullptr, circle.getCircle());
    EXPECT_EQ(1.0f, circle.getCircle()->m_radius);
}
