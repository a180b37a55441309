/*
 * Tests a 2D layout element that holds horizontal and vertical separators and a thickness, along
 * with computed results that stay with the live object. A filled layout is sent through copying,
 * cloning and each file format and is then checked by one shared function. Other tests address
 * separators by path, including growth of the arrays and its limit, and compare the written XML
 * and the order of binary declarations with fixed text. A hand-made input with a gap in its
 * separator block shows how reading treats absent items.
 */
#include "qor_dockingLayoutElement2D.h"
#include "view_test_support.h"

#include <string>

namespace dockingLayoutElement2DTests {

namespace {

using namespace viewTest;
using Docking = qor::DockingLayoutElement2D<float>;

class DockingLayouts : public projectTest::StartedProject {};

// The start of a log line as GCC prints the function signature; the path test appends the message
// to it and compares the whole line.
const char* const GETTER = "qor::VariableReferenceAbstract* qor::DockingLayoutElement2D<T>::getVariableReferenceByPath("
                           "const qor::String&) [with T = float]: ";

qor::ExtPositionY<float> atY(float y, unsigned char anchor)
{
    qor::ExtPositionY<float> position;
    position.y = y;
    position.yAnchor = anchor;
    return position;
}

qor::ExtPositionX<float> atX(float x, unsigned char anchor)
{
    qor::ExtPositionX<float> position;
    position.x = x;
    position.xAnchor = anchor;
    return position;
}

// A layout with two horizontal separators, one vertical one, thickness 4 and layout results.
void fill(Docking& docking)
{
    docking.setName("Dock");
    docking.getMutableHSeparators().pushBack(atY(100, 0));
    docking.getMutableHSeparators().pushBack(atY(50, 4));
    docking.getMutableVSeparators().pushBack(atX(-30, 1));
    docking.setThickness(4);
    // The results are filled on purpose: only a source that has some can show that copies and
    // files leave them out.
    qor::DockingLayoutElement2DReserved<float>* results = docking.getDockingLayoutElement2DReserved();
    results->getMutableSolvedHSeparators().pushBack(100);
    results->getMutableHSeparatorSegments().pushBack(
        qor::DockingSeparatorSegment<float>(qor::Vector2<float>(0, 80), qor::DOCKING_SEGMENT_CHILD_AFTER));
}

// An ASSERT inside this function leaves only the function, so the calling test carries on
// afterwards. The sizes are asserted before the arrays are indexed.
void expectFilled(const qor::IDockingLayoutElement2D<float>& docking)
{
    ASSERT_EQ(2u, docking.getHSeparators().getSize());
    EXPECT_EQ(50.0f, docking.getHSeparators()[1].y);
    EXPECT_EQ(4, docking.getHSeparators()[1].yAnchor);
    ASSERT_EQ(1u, docking.getVSeparators().getSize());
    EXPECT_EQ(-30.0f, docking.getVSeparators()[0].x);
    EXPECT_EQ(1, docking.getVSeparators()[0].xAnchor);
    EXPECT_EQ(4.0f, docking.getThickness());
    // Layout results never travel.
    qor::DockingLayoutElement2DReserved<float>* results = docking.getDockingLayoutElement2DReserved();
    EXPECT_EQ(0u, results->getSolvedHSeparators().getSize());
    EXPECT_EQ(0u, results->getHSeparatorSegments().getSize());
}

} // namespace

TEST_F(DockingLayouts, NewLayoutsAndTheirOnePhysicsSlot)
{
    Docking docking;
    EXPECT_EQ(0.0f, docking.getThickness());
    // The sizes are unsigned, so a sum of 0 means that both arrays are empty.
    EXPECT_EQ(0u, docking.getHSeparators().getSize() + docking.getVSeparators().getSize());
    EXPECT_STREQ("DockingLayoutElement2D{float}", docking.getClassName().m_data);
    EXPECT_TRUE(docking.findClassGUID(QOR_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID));
    EXPECT_TRUE(docking.findClassGUID(QOR_ELEMENT_2D_CLASS_GUID));
    qor::IObject* other = qor_createObjectFromName("DockingLayoutElement2D{double}");
    ASSERT_NE(nullptr, other);
    // The class GUID is the same for float and double; only the name in braces tells the two
    // apart.
    EXPECT_TRUE(other->getClassGUID() == docking.getClassGUID());
    other->release();

    qor::IPhysicsAttribute* attribute = qor_createObject<qor::IPhysicsAttribute>();
    docking.setPhysicsAttribute(0, nullptr);
    EXPECT_EQ(nullptr, docking.getPhysicsAttribute(0));
    // Slot 1 does not exist, so the call is ignored. Slot 0 is checked as well, to show that the
    // attribute was not stored there instead.
    docking.setPhysicsAttribute(1, attribute);
    EXPECT_EQ(nullptr, docking.getPhysicsAttribute(1));
    EXPECT_EQ(nullptr, docking.getPhysicsAttribute(0));
    docking.setPhysicsAttribute(0, attribute);
    EXPECT_EQ(attribute, docking.getPhysicsAttribute(0));
    // The layout holds the attribute by now, so the test can drop the reference it got on
    // creation.
    attribute->release();
    EXPECT_EQ(nullptr, docking.getGraphicsAttribute(0));
}

TEST_F(DockingLayouts, PathsAddressSeparatorsAndTheThickness)
{
    Docking docking;
    docking.getMutableHSeparators().pushBack(atY(10, 0));
    docking.getMutableHSeparators().pushBack(atY(20, 1));

    // Position 2 is the first one past two items, so the check sits right at the boundary.
    EXPECT_EQ(std::string(GETTER) +
                  "Unable to get reference. The size of hSeparators is 2 and required position: 2 is out of range\n",
              objectTest::logOf([&] { EXPECT_EQ(nullptr, docking.getVariableReferenceByPath("hSeparators[2]")); }));
    // The literal entry name gives no position: out of range too.
    EXPECT_NE(std::string::npos, objectTest::logOf([&] {
                                     EXPECT_EQ(nullptr, docking.getVariableReferenceByPath("hSeparators[i]"));
                                 }).find("The size of hSeparators is 2"));
    // The log is gathered over all these lookups and must stay empty, even for "thickness.x",
    // which gives null without a message.
    std::string quiet = objectTest::logOf([&] {
        // The rest after an item is not looked at: the whole item.
        qor::VariableReferenceAbstract* item = docking.getVariableReferenceByPath("hSeparators[1].y");
        auto* typed = dynamic_cast<qor::VariableReference<qor::ExtPositionY<float> >*>(item);
        ASSERT_NE(nullptr, typed);
        // The reference points at the array item itself and not at a copy, so writing through it
        // changes the layout.
        EXPECT_EQ(&docking.getMutableHSeparators()[1], typed->m_variable);
        item->release();
        EXPECT_EQ(nullptr, docking.getVariableReferenceByPath("thickness.x"));
        qor::VariableReferenceAbstract* thickness = docking.getVariableReferenceByPath("thickness");
        ASSERT_NE(nullptr, dynamic_cast<qor::VariableReference<float>*>(thickness));
        thickness->release();
        // A path that names none of the layout's own variables is still answered by the element
        // beneath it.
        qor::VariableReferenceAbstract* transform = docking.getVariableReferenceByPath("transform.position.x");
        ASSERT_NE(nullptr, transform);
        transform->release();
    });
    EXPECT_EQ("", quiet);

    // A set grows the array to the index (the value arrives through the generic setter's reference).
    qor::IVariableValue<qor::ExtPositionX<float> >* value = qor_createObject<qor::IVariableValue<qor::ExtPositionX<float> > >();
    value->setValue(atX(70, 2));
    // This call reports failure and yet grows the array: index 3 needs 3 + 1 = 4 items. The array
    // is cleared afterwards so that the next setter has to grow it again by itself.
    EXPECT_FALSE(docking.setVariableValueByPath("vSeparators[3]", value));
    EXPECT_EQ(4u, docking.getVSeparators().getSize());
    docking.getMutableVSeparators().clear();
    EXPECT_TRUE(docking.setVariableValue("vSeparators[3]", value));
    ASSERT_EQ(4u, docking.getVSeparators().getSize());
    // The items made to fill the gap, 0 to 2, must be zeroed in both fields, because only index 3
    // receives the value.
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(0.0f, docking.getVSeparators()[i].x);
        EXPECT_EQ(0, docking.getVSeparators()[i].xAnchor);
    }
    EXPECT_EQ(70.0f, docking.getVSeparators()[3].x);
    EXPECT_EQ(2, docking.getVSeparators()[3].xAnchor);
    // A lower index never changes the count.
    EXPECT_TRUE(docking.setVariableValue("vSeparators[1]", value));
    EXPECT_EQ(4u, docking.getVSeparators().getSize());
    EXPECT_EQ(70.0f, docking.getVSeparators()[1].x);

    // Past the path limit, and the literal entry name, nothing grows.
    const std::string refused = objectTest::logOf([&] {
        // Index 256 is refused, and the log names that position. The last index, 4000000000, still
        // fits in 32 unsigned bits, so a path taken at its word would ask for a huge array.
        EXPECT_FALSE(docking.setVariableValue("vSeparators[256]", value));
        EXPECT_FALSE(docking.setVariableValue("vSeparators[i]", value));
        EXPECT_FALSE(docking.setVariableValue("vSeparators[4000000000]", value));
    });
    EXPECT_NE(std::string::npos, refused.find("Unable to grow vSeparators to position 256")) << refused;
    EXPECT_EQ(4u, docking.getVSeparators().getSize());
    value->release();
}

TEST_F(DockingLayouts, CopiesAndFilesCarrySeparatorsButNoLayoutResults)
{
    Docking docking;
    fill(docking);

    Docking copy;
    copy.copyUnsafe(&docking);
    expectFilled(copy);
    qor::IObject* cloned = docking.clone();
    // The cast result is used without a null check, so a clone of the wrong class would crash here
    // rather than fail neatly.
    expectFilled(*dynamic_cast<Docking*>(cloned));
    cloned->release();
    // A source of another scalar or of the element base is refused.
    qor::DockingLayoutElement2D<double> otherScalar;
    qor::Element2D<float> base;
    // The copy was filled before, so the thickness of 4 after each refusal shows that nothing was
    // cleared on the way to the message.
    for (qor::IObject* source : std::initializer_list<qor::IObject*>{&otherScalar, &base}) {
        EXPECT_NE(std::string::npos, objectTest::logOf([&] { copy.copyUnsafe(source); })
                                         .find("is not a DockingLayoutElement2D{float} object, nothing is copied"));
        EXPECT_EQ(4.0f, copy.getThickness());
    }

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Docking* read = projectTest::roundTrip<Docking>(&docking, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Dock", read->getName().m_data);
        expectFilled(*read);
        read->release();
        // An empty layout reads back empty.
        Docking empty;
        Docking* emptyRead = projectTest::roundTrip<Docking>(&empty, format);
        ASSERT_NE(nullptr, emptyRead);
        EXPECT_EQ(0u, emptyRead->getHSeparators().getSize() + emptyRead->getVSeparators().getSize());
        EXPECT_EQ(0.0f, emptyRead->getThickness());
        emptyRead->release();
    }
    projectTest::readEveryPrefix(&docking);
}

TEST_F(DockingLayouts, TheXmlRecordMatchesTheGoldenFile)
{
    Docking docking;
    fill(docking);
    // Replaces the GUIDs with counted ones, so that each run writes the same text and can be
    // compared with a stored file.
    docking.replaceGUIDsWithFakeCounterGUIDs(1);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&docking, data, "xml", 0, ""));
    const std::string golden = projectTest::readProjectDataFile("docking_layout.xml");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(golden, textOf(data));
    // Empty blocks are written with no items.
    Docking empty;
    ASSERT_TRUE(qor_saveToData(&empty, data, "xml", 0, ""));
    // The line breaks and indentation are part of the expected text, so a change to the XML layout
    // shows up here as well as in the golden file.
    EXPECT_NE(std::string::npos, textOf(data).find("<hSeparators />\n    <vSeparators />\n    <thickness> 0 </thickness>"));
}

namespace {

// Input that holds nothing but a "hSeparators" block of three items whose middle item is absent;
// item n carries y = 10 × n. Every other variable is missing.
class SparseSeparatorInput : public objectTest::StubDeserializer {
public:
// Each single read is passed on to answer(), where overload resolution by the type of the value
// decides the result. Blocks of plain values are reported absent.
#define DOCKING_TEST_MISSING_SINGLE(X, word, type, code, width) \
    bool_t readSingle##word##Variable(const qor::String& name, bool_t& found, type& value, \
                                      qor::NameMappingCallback<type>) override \
    { \
        return answer(name, found, value); \
    } \
    bool_t readMultiple##word##Variables(const qor::String&, bool_t& found, qor::Array<type>&, \
                                         qor::NameMappingCallback<type>) override \
    { \
        found = 0; \
        return 1; \
    }
    QOR_KINDS(DOCKING_TEST_MISSING_SINGLE, )
#undef DOCKING_TEST_MISSING_SINGLE

    template <class Value>
    bool_t answer(const qor::String&, bool_t& found, Value&)
    {
        found = 0;
        return 1;
    }
    bool_t answer(const qor::String& name, bool_t& found, float& value)
    {
        // A "y" counts only while an item is open. Item 2, for example, answers 10 × 2 = 20, while
        // outside the block nothing is found.
        found = m_item != NO_ITEM && name == qor::String("y");
        if (found) value = 10.0f * static_cast<float>(m_item);
        return 1;
    }
    bool_t beginReadSingleVariable(const qor::String&, bool_t& found) override
    {
        found = 0;
        return 1;
    }
    bool_t beginReadSingleObject(const qor::String&, bool_t& found) override
    {
        found = 0;
        return 1;
    }
    bool_t beginReadMultipleVariables(const qor::String& name, bool_t& found, uint8_t*) override
    {
        found = name == qor::String("hSeparators");
        return 1;
    }
    // The count includes the absent item, so the reader has to visit indices 0 to 2 and cannot
    // take 3 as the number of results.
    uint32_t getLastCount() const override { return 3; }
    bool_t beginReadSingleVariableItem(uint32_t index, bool_t& found) override
    {
        // For index 1 the item is absent and m_item stays at NO_ITEM, so a reader that went on
        // regardless would find no "y" either.
        found = index != 1;
        if (found) m_item = index;
        return 1;
    }
    void endReadSingleVariableItem() override { m_item = NO_ITEM; }

    // Zero is a valid item index, so the mark for "no item open" is the largest 32-bit value
    // instead.
    static constexpr uint32_t NO_ITEM = 0xFFFFFFFF;
    uint32_t m_item = NO_ITEM;
};

} // namespace

TEST_F(DockingLayouts, ABlockWithAnAbsentItemKeepsThePresentOnesInOrder)
{
    Docking docking;
    // This separator must be gone after reading: the block replaces the old content and does not
    // add to it.
    docking.getMutableHSeparators().pushBack(atY(99, 0));
    SparseSeparatorInput input;
    ASSERT_TRUE(docking.readSerialized(&input));
    // Items 0 and 2 remain and close up, so the 20 of item 2 ends at index 1. A reader that kept
    // the gap would have three items.
    ASSERT_EQ(2u, docking.getHSeparators().getSize());
    EXPECT_EQ(0.0f, docking.getHSeparators()[0].y);
    EXPECT_EQ(20.0f, docking.getHSeparators()[1].y);
    EXPECT_EQ(0u, docking.getVSeparators().getSize());
    EXPECT_EQ(0.0f, docking.getThickness());
}

TEST_F(DockingLayouts, TheBinaryRecordDeclaresTheSeparatorsAfterTheElement)
{
    Docking docking;
    const std::string keys = declaredKeys(docking);
    // The fields of an item are declared before the key of their array, so "y yAnchor" precedes
    // "hSeparators". Each axis has its own fields, and the thickness comes last; "solvedRect"
    // marks the end of the element's own keys.
    EXPECT_NE(std::string::npos, keys.find("solvedRect y yAnchor hSeparators x xAnchor vSeparators thickness ")) << keys;
}

} // namespace dockingLayoutElement2DTests
