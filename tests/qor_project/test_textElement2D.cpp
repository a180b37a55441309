/*
 * Tests the 2D text element: its defaults, access to its fields by path, the graphics slots, the
 * shared referenced text, the temporary values, and copying and saving. An element is changed
 * through setters or paths and then checked directly, after a copy, or after writing and reading
 * it. The temporary values stay out of copies and files, so one helper fills them and another
 * checks that they are back at their start values. Log messages are compared in full, including
 * the signature of the method that reports.
 */
#include "painting_test_support.h"
#include "qor_projectWrappers.h"
#include "qor_textElement2D.h"

#include <string>

namespace {

using paintingTest::FloatValue;
using paintingTest::PathAttribute;

class TextElements : public projectTest::StartedProject {};

// The getter and the setter need separate texts, because the test of missing attributes tells from
// them which of the two reported, and in which order.
const std::string TEXT_GET_SIGNATURE_FLOAT =
    "qor::VariableReferenceAbstract* qor::TextElement2D<T>::getVariableReferenceByPath(const qor::String&) "
    "[with T = float]";
const std::string TEXT_SET_SIGNATURE_FLOAT =
    "bool_t qor::TextElement2D<T>::setVariableValueByPath(const qor::String&, qor::IVariableValueAbstract*) "
    "[with T = float; bool_t = unsigned char]";

// Returns the saved bytes as a string, so that tests can search or edit them. A failed save is
// recorded with EXPECT_TRUE, as the ASSERT form cannot be used in a function that returns a value.
std::string written(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, format, 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The caller owns the returned object and has to release it.
qor::IObject* readText(const std::string& text, const char* format)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return qor_loadFromData(data, format, "");
}

// Gives the temps values unlike their start values, through the companion that has their setters.
// The width is the third number of the rect, so a solved width of 3 means that the values are
// still in place. A new temp should be added both here and in expectInitialTemps.
void fillTemps(qor::TextElement2D<float>& text)
{
    qor::TextElement2DReserved<float>* temps = text.getTextElement2DReserved();
    temps->setTempSolvedRect(qor::Rect<float>(1, 2, 3, 4));
    temps->getMutableTempSolvedTransform().v[2] = 7;
    temps->setTempMaxTextWidth(120);
    temps->setTempTotalLines(9);
    temps->setTempCursorXPositionInScreenCoords(5.5f);
    temps->setTempCursorFeedback(1);
    temps->setTempPointerOnCharInBytes(0xFFFFFFFE);
    temps->setTempPointerFeedback(1);
}

// The init values of the temps, as a fresh, copied, cloned or read element has them.
void expectInitialTemps(const qor::TextElement2D<float>& text)
{
    EXPECT_EQ(0.0f, text.m_tempSolvedRect.width);
    EXPECT_TRUE(qor::Matrix3x3<float>() == text.m_tempSolvedTransform);
    EXPECT_EQ(0u, text.m_tempMaxTextWidth);
    EXPECT_EQ(0u, text.m_tempTotalLines);
    EXPECT_EQ(0.0f, text.m_tempCursorXPositionInScreenCoords);
    EXPECT_EQ(0, text.m_tempCursorFeedback);
    EXPECT_EQ(0u, text.m_tempPointerOnCharInBytes);
    EXPECT_EQ(0, text.m_tempPointerFeedback);
}

// A path and the field its reference must hold (null: no reference), with the typed look at the
// reference.
struct RootCase {
    const char* m_path;
    const void* m_field;
    // A plain function pointer that hides the field's type, which lets rows for fields of
    // different types share one table.
    const void* (*m_target)(qor::VariableReferenceAbstract* reference);
};

// Builds the row for a field of type F. The cast gives null for a reference of another type, and
// null never equals the address of a field, so a wrong type fails the same check as a wrong field.
// A row that expects no reference passes nullptr and must name F, which cannot be deduced from it.
template <class F>
RootCase rootCase(const char* path, F* field)
{
    return {path, field, [](qor::VariableReferenceAbstract* reference) -> const void* {
                auto* typed = dynamic_cast<qor::VariableReference<F>*>(reference);
                return typed != nullptr ? typed->m_variable : nullptr;
            }};
}

} // namespace

TEST_F(TextElements, DefaultsIdentityAndRegistration)
{
    qor::TextElement2D<float> text;
    EXPECT_STREQ("Sans", text.getFont().m_family.m_data);
    EXPECT_EQ(12.0f, text.getFont().m_size);
    EXPECT_EQ(qor::TextIndentationEnum::LEFT, text.getIndentation());
    EXPECT_EQ(nullptr, text.getTextByRef());
    expectInitialTemps(text);
    EXPECT_STREQ("TextElement2D{float}", text.getClassName().m_data);
    EXPECT_EQ(100u, text.getClassVersion());
    EXPECT_TRUE(text.getClassGUID() == QOR_TEXT_ELEMENT_2D_CLASS_GUID);
    EXPECT_TRUE(text.findClassGUID(QOR_ELEMENT_2D_CLASS_GUID));
    EXPECT_FALSE(text.findClassGUID(QOR_SHAPE_ELEMENT_2D_CLASS_GUID));
    // Both scalar types share one class GUID and differ only in the class name here, so the GUID
    // does not tell float from double.
    qor::ITextElement2D<double>* created = qor_createObject<qor::ITextElement2D<double> >();
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ("TextElement2D{double}", created->getClassName().m_data);
    EXPECT_TRUE(created->getClassGUID() == QOR_TEXT_ELEMENT_2D_CLASS_GUID);
    created->release();

    // The setters store what they get, without a range check.
    text.setIndentation(static_cast<qor::TextIndentationEnum>(9));
    EXPECT_EQ(9, static_cast<int>(text.getIndentation()));
}

TEST_F(TextElements, IndentationNames)
{
    // The index is the enum value, from 0 for LEFT to 3 for JUSTIFIED. The callback's last
    // argument gives the direction: 0 turns a value into a name, 1 a name into a value.
    const char* const names[] = {"LEFT", "CENTER", "RIGHT", "JUSTIFIED"};
    for (uint8_t value = 0; value < 4; ++value) {
        qor::String name;
        EXPECT_TRUE(qor::constantMapCallbackTextIndentationEnum(name, value, 0));
        EXPECT_STREQ(names[value], name.m_data);
        // Starts outside 0 to 3, so a callback that leaves it untouched cannot pass.
        uint8_t back = 0xFF;
        EXPECT_TRUE(qor::constantMapCallbackTextIndentationEnum(name, back, 1));
        EXPECT_EQ(value, back);
    }
    // Case counts: "Center" is not "CENTER". The failed lookup must leave the value at 7.
    qor::String unknown("Center");
    uint8_t value = 7;
    EXPECT_FALSE(qor::constantMapCallbackTextIndentationEnum(unknown, value, 1));
    EXPECT_EQ(7, value);
    // The first value past the last name, so there is no name to give.
    value = 4;
    EXPECT_FALSE(qor::constantMapCallbackTextIndentationEnum(unknown, value, 0));
}

// The own roots: which take a rest, which refuse one, which need one.
TEST_F(TextElements, OwnPathRoots)
{
    qor::TextElement2D<float> text;
    text.setIndentation(qor::TextIndentationEnum::RIGHT);
    text.getMutableFont().m_size = 20;
    text.setRect(qor::Rect<float>(0, 0, 50, 10));
    // "text" refuses a rest, while "indentation" ignores one and still gives its field. "font" and
    // "page" give nothing alone and need a rest such as "font.size"; "rect" works both ways. The
    // last row shows that case counts. The indentation is expected through an int32_t pointer,
    // because its reference has that type.
    const RootCase cases[] = {
        rootCase("text", &text.m_text),
        rootCase<float>("text.length", nullptr),
        rootCase("indentation", reinterpret_cast<int32_t*>(&text.m_indentation)),
        rootCase("indentation.anything.else", reinterpret_cast<int32_t*>(&text.m_indentation)),
        rootCase<float>("font", nullptr),
        rootCase("font.size", &text.m_font.m_size),
        rootCase<float>("page", nullptr),
        rootCase("rect", &text.m_rect),
        rootCase("rect.width", &text.m_rect.width),
        rootCase("textByRef", &text.m_textByRef),
        rootCase<float>("textByRef.x", nullptr),
        rootCase("tempSolvedRect.height", &text.m_tempSolvedRect.height),
        rootCase("tempSolvedTransform", &text.m_tempSolvedTransform),
        rootCase("tempTotalLines", &text.m_tempTotalLines),
        rootCase<float>("tempTotalLines.x", nullptr),
        rootCase("tempCursorYPositionInRelativeCoords", &text.m_tempCursorYPositionInRelativeCoords),
        rootCase("tempPointerFeedback", &text.m_tempPointerFeedback),
        rootCase<float>("Text", nullptr),
    };
    for (const RootCase& entry : cases) {
        SCOPED_TRACE(entry.m_path);
        qor::VariableReferenceAbstract* reference = nullptr;
        // Refused paths are silent for these roots, so the log must be empty in both outcomes.
        EXPECT_EQ("", objectTest::logOf([&] { reference = text.getVariableReferenceByPath(entry.m_path); }));
        if (entry.m_field == nullptr) {
            EXPECT_EQ(nullptr, reference);
        } else {
            ASSERT_NE(nullptr, reference);
            // Compares addresses, so the reference must lead into the element itself and not to a
            // copy of the value.
            EXPECT_EQ(entry.m_field, entry.m_target(reference));
        }
        if (reference != nullptr) reference->release();
    }
    // The indentation answers as a signed 32-bit value, "page" reaches into the text page.
    qor::VariableReferenceAbstract* indentation = text.getVariableReferenceByPath("indentation");
    EXPECT_EQ(qor::VARIABLE_TYPE_INT32, indentation->getClassVariableTypeEnum());
    indentation->release();
    qor::VariableReferenceAbstract* cursor = text.getVariableReferenceByPath("page.cursorPositionInBytes");
    ASSERT_NE(nullptr, cursor);
    cursor->release();
    // The base element's roots stay reachable behind the own ones.
    text.setName("Caption");
    qor::VariableReferenceAbstract* name = text.getVariableReferenceByPath("name");
    ASSERT_NE(nullptr, name);
    name->release();

    // Writing by path changes the real field, here from 20 to 14.
    FloatValue size(14);
    EXPECT_TRUE(text.setVariableValue("font.size", &size));
    EXPECT_EQ(14.0f, text.getFont().m_size);
}

// The getter of an attribute root reports a missing attribute as the setter does, so that setting a
// value through the generic setter reports it twice.
TEST_F(TextElements, AttributeRootsReportAMissingAttribute)
{
    qor::TextElement2D<float> text;
    EXPECT_EQ(TEXT_GET_SIGNATURE_FLOAT + ": Unable to find 'selection' attribute\n", objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, text.getVariableReferenceByPath("graphicsAttributes[selection].uniforms[0]"));
              }));
    FloatValue value(0.5f);
    // One call, two messages: the element's own setter is tried first and fails, then the getter
    // is asked for a reference and misses the same attribute. The expected text follows this order
    // of calls.
    EXPECT_EQ(TEXT_SET_SIGNATURE_FLOAT + ": Unable to find 'cursor' attribute\n" + TEXT_GET_SIGNATURE_FLOAT +
                  ": Unable to find 'cursor' attribute\n",
              objectTest::logOf([&] {
                  EXPECT_FALSE(text.setVariableValue("graphicsAttributes[cursor].uniforms[0]", &value));
              }));

    PathAttribute* selection = new PathAttribute();
    // Index 3 is the slot that the name "selection" reaches. The element keeps the attribute from
    // here on, so the plain pointer can be used in the checks below.
    paintingTest::handOver(selection, [&](qor::IGraphicsAttribute* held) { text.setGraphicsAttribute(3, held); });
    qor::VariableReferenceAbstract* uniform = text.getVariableReferenceByPath("graphicsAttributes[selection].uniforms[0]");
    ASSERT_NE(nullptr, uniform);
    uniform->release();
    // The element uses up the part through the brackets and passes only the rest of the path on to
    // the attribute.
    ASSERT_EQ(1u, selection->m_paths.size());
    EXPECT_EQ("uniforms[0]", selection->m_paths[0]);
    EXPECT_TRUE(text.setVariableValue("graphicsAttributes[selection].uniforms[0]", &value));
    EXPECT_EQ(0.5f, selection->m_uniform);
    // Setting index 3 first leaves the lower entries empty, silently for the setter's slot rule.
    EXPECT_EQ(nullptr, text.getGraphicsAttribute(0));
    // The slot for "fill" is empty rather than absent, and it is reported in the same way.
    EXPECT_EQ(TEXT_GET_SIGNATURE_FLOAT + ": Unable to find 'fill' attribute\n", objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, text.getVariableReferenceByPath("graphicsAttributes[fill]"));
              }));
}

TEST_F(TextElements, FourGraphicsSlots)
{
    qor::TextElement2D<float> text;
    qor::GraphicsAttribute* attribute = new qor::GraphicsAttribute();
    // Valid indices are 0 to 3. Index 4 is turned away before the array is made, so the pointer
    // stays null.
    text.setGraphicsAttribute(4, attribute);
    EXPECT_EQ(nullptr, text.m_graphicsAttributes);
    text.setGraphicsAttribute(2, attribute);
    ASSERT_NE(nullptr, text.m_graphicsAttributes);
    EXPECT_EQ(attribute, text.getGraphicsAttribute(2));
    EXPECT_EQ(nullptr, text.getGraphicsAttribute(4));
    // Goes around the setter to put an attribute at index 4. The getter has to apply the limit
    // itself and still answer null.
    text.m_graphicsAttributes->replace(4, attribute);
    EXPECT_EQ(nullptr, text.getGraphicsAttribute(4));
    EXPECT_EQ(nullptr, text.getAudioAttribute(0));
    attribute->release();
}

TEST_F(TextElements, TheReferencedTextIsCountedAndShared)
{
    // The string outlives the element in the block below, so its count can be checked after the
    // element is gone.
    qor::String* shared = new qor::String("edited by a text box");
    {
        qor::TextElement2D<float> text;
        text.setTextByRef(shared);
        // Setting the held string again must not count it twice: 1 stands for the test and the
        // element.
        text.setTextByRef(shared);
        EXPECT_EQ(1u, shared->m_refCount);

        qor::IObject* first = text.clone();
        qor::TextElement2D<float> second;
        second.copyUnsafe(&text);
        // The clone and the copy share the string and add one owner each, from 1 to 3. Releasing
        // the clone and clearing the copy bring it back to 1.
        EXPECT_EQ(3u, shared->m_refCount);
        EXPECT_EQ(shared, dynamic_cast<qor::TextElement2D<float>*>(first)->getTextByRef());
        EXPECT_EQ(shared, second.getTextByRef());
        first->release();
        second.clear();
        EXPECT_EQ(nullptr, second.getTextByRef());
        EXPECT_EQ(1u, shared->m_refCount);

        // Through the generic setter: the path's reference takes the count as the setter does.
        qor::String* other = new qor::String("other");
        qor::VariableValue<qor::String*> value;
        value.setValue(other);
        EXPECT_TRUE(text.setVariableValue("textByRef", &value));
        EXPECT_EQ(other, text.getTextByRef());
        // The element gave up its hold on the old string when the path replaced it, so only the
        // test's own is left.
        EXPECT_EQ(0u, shared->m_refCount);
        text.setTextByRef(nullptr);
        other->release();
        // Taken once more, so that the element's destructor has a reference to give back: the
        // count falls from 1 to 0 at the end of the block.
        text.setTextByRef(shared);
    }
    EXPECT_EQ(0u, shared->m_refCount);
    shared->release();
}

TEST_F(TextElements, TempValuesAreNeitherCopiedNorWrittenAndClearResetsThem)
{
    qor::TextElement2D<float> text;
    text.setText("Frame 12");
    fillTemps(text);
    // The temps can be reached by path although they are left out of copies and files.
    qor::VariableReferenceAbstract* width = text.getVariableReferenceByPath("tempSolvedRect.width");
    EXPECT_EQ(3.0f, *static_cast<qor::VariableReference<float>*>(width)->m_variable);
    width->release();

    qor::IObject* cloned = text.clone();
    auto* clone = dynamic_cast<qor::TextElement2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Frame 12", clone->getText().m_data);
    expectInitialTemps(*clone);
    cloned->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::TextElement2D<float> >(&text, format);
        ASSERT_NE(nullptr, read);
        expectInitialTemps(*read);
        read->release();
    }
    // init_This alone leaves the solved rect and transform.
    text.getTextElement2DReserved()->init_This();
    EXPECT_EQ(3.0f, text.m_tempSolvedRect.width);
    EXPECT_EQ(0u, text.m_tempMaxTextWidth);
    // Filled again because init_This has already reset some of the temps, and the check after
    // clear should start with them all changed.
    fillTemps(text);
    text.getMutableFont().m_size = 30;
    text.clear();
    expectInitialTemps(text);
    EXPECT_EQ(12.0f, text.getFont().m_size);
    EXPECT_STREQ("", text.getText().m_data);
}

TEST_F(TextElements, RoundTripsInEveryFormat)
{
    qor::TextElement2D<double> text;
    text.setName("FrameCounterText");
    text.setText("60 fps");
    text.setIndentation(qor::TextIndentationEnum::CENTER);
    text.getMutableFont().m_family = "Liberation Sans";
    text.getMutableFont().m_bold = 1;
    text.getMutablePage().m_marginLeft = 4;
    text.setRect(qor::Rect<double>(10, 20, 300, 40));
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* cursor) { text.setGraphicsAttribute(2, cursor); });
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::TextElement2D<double> >(&text, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("FrameCounterText", read->getName().m_data);
        EXPECT_STREQ("60 fps", read->getText().m_data);
        EXPECT_EQ(qor::TextIndentationEnum::CENTER, read->getIndentation());
        EXPECT_TRUE(text.getFont() == read->getFont());
        EXPECT_EQ(4.0, read->getPage().m_marginLeft);
        EXPECT_EQ(300.0, read->getRect().width);
        EXPECT_NE(nullptr, read->getGraphicsAttribute(2));
        read->release();
    }
    // Text formats write the indentation by name.
    EXPECT_NE(std::string::npos, written(&text, "xml").find("CENTER"));
    EXPECT_NE(std::string::npos, written(&text, "json").find("\"CENTER\""));
    // Only the low byte of the field is written.
    text.setIndentation(static_cast<qor::TextIndentationEnum>(0x102));
    // 0x102 is 258, and its low byte is 2, the value of RIGHT.
    auto* read = projectTest::roundTrip<qor::TextElement2D<double> >(&text, "qbf");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(qor::TextIndentationEnum::RIGHT, read->getIndentation());
    read->release();
}

// A text file without the indentation, font, page and rect reads with their defaults.
TEST_F(TextElements, MissingKeysReadAsDefaults)
{
    qor::TextElement2D<float> text;
    text.setText("only text");
    std::string xml = written(&text, "xml");
    for (const char* key : {"indentation", "font", "page", "rect"}) {
        // Searched without the closing bracket, since attributes may follow the name.
        const std::string open = std::string("<") + key;
        const size_t begin = xml.find(open);
        ASSERT_NE(std::string::npos, begin) << key;
        const std::string close = std::string("</") + key + ">";
        size_t end = xml.find(close, begin);
        // An element with a closing tag is cut through that tag; one without ends at its own "/>",
        // which is two characters long. The closing tag is looked for first, because a nested
        // element could end in "/>" earlier.
        end = end == std::string::npos ? xml.find("/>", begin) + 2 : end + close.size();
        xml.erase(begin, end - begin);
    }
    qor::IObject* object = readText(xml, "xml");
    auto* read = dynamic_cast<qor::TextElement2D<float>*>(object);
    ASSERT_NE(nullptr, read) << xml;
    // The text was left in the file, so it shows that the remaining keys are still read.
    EXPECT_STREQ("only text", read->getText().m_data);
    EXPECT_EQ(qor::TextIndentationEnum::LEFT, read->getIndentation());
    EXPECT_EQ(12.0f, read->getFont().m_size);
    object->release();
}

TEST_F(TextElements, CopiesAcceptOnlyTextElementsOfTheirScalarType)
{
    qor::TextElement2D<float> text;
    text.setText("kept");
    // The first source has the right scalar type but only the base class, the second the right
    // class but the other scalar type. Both are refused with the same message.
    qor::Element2D<float> base;
    qor::TextElement2D<double> twin;
    const std::string refused =
        "void qor::TextElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy from is "
        "not a TextElement2D{float} object, nothing is copied\n";
    EXPECT_EQ(refused, objectTest::logOf([&] { text.copyUnsafe(&base); }));
    EXPECT_EQ(refused, objectTest::logOf([&] { text.copyUnsafe(&twin); }));
    EXPECT_EQ("", objectTest::logOf([&] { text.copyUnsafe(&text); }));
    // The text has come through two refusals and a copy onto itself, which must not empty the
    // element first.
    EXPECT_STREQ("kept", text.getText().m_data);

    qor::WTextElement2D<float> wrapped;
    wrapped.initObjectInterface();
    wrapped.setText("wrapped");
    text.copyUnsafe(&wrapped);
    EXPECT_STREQ("wrapped", text.getText().m_data);
}

TEST_F(TextElements, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialElement)
{
    qor::TextElement2D<float> text;
    text.setText("prefix");
    text.setIndentation(qor::TextIndentationEnum::JUSTIFIED);
    // The attribute puts a nested object into the file, so that a cut can fall inside it too.
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* fill) { text.setGraphicsAttribute(0, fill); });
    projectTest::readEveryPrefix(&text);
}
