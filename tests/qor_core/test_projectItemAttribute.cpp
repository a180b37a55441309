/*
 * Checks an item attribute, which holds a text colour and font plus a colour, image and kind for
 * both background and icon. The helpers fill, expectDefaults and expectSameFields set or compare
 * its fields, and the tests use them to follow the attribute through clearing, copying and
 * serialization. Recorded calls show the key order and how missing keys are treated, the GUID
 * tests cover collecting and replacing image references, and the last test runs the real formats
 * on the StartedCore fixture.
 */
#include "projectRecords_test_support.h"
#include "qor_api_projectItemAttribute.h"
#include "resource_test_support.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using resourceTest::numberedGUID;

// An item attribute whose owner count the test can read.
class CountedItemAttribute : public qor::ItemAttribute {
public:
    // Has to be declared because the other constructor suppresses the implicit default one.
    CountedItemAttribute() {}
    explicit CountedItemAttribute(const qor::ItemAttribute& other) : qor::ItemAttribute(other) {}
    unsigned int owners() const { return m_refCount; }
};

// Every field away from its default.
void fill(qor::ItemAttribute& attribute)
{
    // Background and icon get different colours, GUIDs, sub-image numbers (2 and 4) and kinds, so
    // code that mixes up the two halves fails the comparison.
    attribute.setTextColor(qor::ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f));
    attribute.getMutableTextFont().m_size = 20;
    attribute.getMutableTextFont().m_bold = 1;
    attribute.setBackgroundColor(qor::ColorRGBA<float>(1, 0, 0, 1));
    attribute.setBackgroundImageGUID(numberedGUID(1));
    attribute.setBackgroundSubImageID(2);
    attribute.setBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    attribute.setIconColor(qor::ColorRGBA<float>(0, 0, 1, 0.5f));
    attribute.setIconImageGUID(numberedGUID(3));
    attribute.setIconSubImageID(4);
    attribute.setIconType(qor::DrawingPatternTypeEnum::COLOR);
}

void expectDefaults(const qor::ItemAttribute& attribute)
{
    EXPECT_TRUE(qor::ColorRGBA<float>() == attribute.getTextColor());
    EXPECT_TRUE(qor::FontDescription() == attribute.getTextFont());
    // The family is also compared with a literal, because the comparison above would accept
    // whatever default FontDescription has.
    EXPECT_STREQ("Sans", attribute.getTextFont().m_family.m_data);
    EXPECT_TRUE(qor::ColorRGBA<float>() == attribute.getBackgroundColor());
    EXPECT_TRUE(guid_t() == attribute.getBackgroundImageGUID());
    // The default sub-image number is not zero, so a clear that merely zeroed the fields would
    // fail here.
    EXPECT_EQ(0xFFFFFFFEu, attribute.getBackgroundSubImageID());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, attribute.getBackgroundType());
    EXPECT_TRUE(qor::ColorRGBA<float>() == attribute.getIconColor());
    EXPECT_TRUE(guid_t() == attribute.getIconImageGUID());
    EXPECT_EQ(0xFFFFFFFEu, attribute.getIconSubImageID());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, attribute.getIconType());
}

void expectSameFields(const qor::ItemAttribute& expected, const qor::ItemAttribute& actual)
{
    EXPECT_TRUE(expected.getTextColor() == actual.getTextColor());
    EXPECT_TRUE(expected.getTextFont() == actual.getTextFont());
    EXPECT_TRUE(expected.getBackgroundColor() == actual.getBackgroundColor());
    EXPECT_TRUE(expected.getBackgroundImageGUID() == actual.getBackgroundImageGUID());
    EXPECT_EQ(expected.getBackgroundSubImageID(), actual.getBackgroundSubImageID());
    // Compares the stored number and not the getter's enum, since the field can hold more than a
    // kind, such as the 259 used below.
    EXPECT_EQ(expected.m_backgroundType, actual.m_backgroundType);
    EXPECT_TRUE(expected.getIconColor() == actual.getIconColor());
    EXPECT_TRUE(expected.getIconImageGUID() == actual.getIconImageGUID());
    EXPECT_EQ(expected.getIconSubImageID(), actual.getIconSubImageID());
    EXPECT_EQ(expected.m_iconType, actual.m_iconType);
}

// The fixture's name is the suite name of the round trip, kept apart from ItemAttributeFields
// because a suite cannot mix TEST and TEST_F.
class ItemAttributes : public objectTest::StartedCore {};

} // namespace

TEST(ItemAttributeFields, DefaultsClearAndOwners)
{
    CountedItemAttribute attribute;
    EXPECT_STREQ("ItemAttribute", attribute.getClassName().m_data);
    EXPECT_EQ(100u, attribute.getClassVersion());
    expectDefaults(attribute);
    fill(attribute);
    // Adds an owner before the clear, which must reset the fields but not the count; otherwise an
    // object still in use would lose track of its owners.
    attribute.addRef();
    attribute.clear();
    expectDefaults(attribute);
    EXPECT_EQ(1u, attribute.owners());

    // A copy has the fields and no further owner; assignment leaves the owners alone.
    fill(attribute);
    CountedItemAttribute copy(attribute);
    expectSameFields(attribute, copy);
    EXPECT_EQ(0u, copy.owners());
    CountedItemAttribute assigned;
    assigned.addRef();
    assigned = attribute;
    expectSameFields(attribute, assigned);
    EXPECT_EQ(1u, assigned.owners());

    // The init level touches the kinds only, the release level everything else.
    attribute.init_This();
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, attribute.getBackgroundType());
    EXPECT_EQ(2u, attribute.getBackgroundSubImageID());
    // init_This has just set the icon kind to NONE, so it gets a value again to show that
    // release_This does not touch it.
    attribute.setIconType(qor::DrawingPatternTypeEnum::COLOR);
    attribute.release_This();
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, attribute.getIconType());
    EXPECT_EQ(0xFFFFFFFEu, attribute.getBackgroundSubImageID());

    // Released through its last owner, a new attribute is destroyed at once (ASan sees a leak otherwise).
    qor::ItemAttribute* shared = new qor::ItemAttribute(attribute);
    shared->addRef();
    shared->release();
    shared->release();
}

TEST(ItemAttributeFields, ReflectionPaths)
{
    qor::ItemAttribute attribute;
    recordTest::expectPathTo(attribute, "textColor", &attribute.m_textColor);
    recordTest::expectPathTo(attribute, "textColor.g", &attribute.m_textColor.g);
    recordTest::expectPathTo(attribute, "textFont.size", &attribute.m_textFont.m_size);
    recordTest::expectPathTo(attribute, "backgroundImageID.subDataID", &attribute.m_backgroundImageID.m_subDataID);
    recordTest::expectPathTo(attribute, "iconImageID.guidRef", &attribute.m_iconImageID.m_guid);
    recordTest::expectPathTo(attribute, "backgroundType", &attribute.m_backgroundType);
    // A kind also answers to ".x", which leads to the same address as its plain name.
    recordTest::expectPathTo(attribute, "iconType.x", &attribute.m_iconType);
    // The font and the two image IDs can be reached only through their parts, whereas textColor
    // above also resolves as a whole.
    recordTest::expectNoPath(attribute, {"textFont", "iconImageID", "backgroundImageID", "textfont.size", "icon", ""});
}

TEST(ItemAttributeFields, TextFormatsWriteEveryKeyAsAnElementOfTheSecondPass)
{
    qor::ItemAttribute attribute;
    // 259 is 0x103. Only its low byte, 3, is written: as the name COLOR_IMAGE in text and as the
    // number 3 in binary.
    attribute.m_backgroundType = 259;
    const Calls keys{"begin textColor:",       "begin textFont:",  "begin backgroundColor:", "begin backgroundImageID:",
                     "uint8 backgroundType=COLOR_IMAGE", "begin iconColor:", "begin iconImageID:", "uint8 iconType=NONE"};
    EXPECT_EQ(keys, recordTest::topLevelCalls(attribute, 0));
    // Both forms write the same eight keys in the same order; just the two kinds, at positions 4
    // and 7, change from names to numbers.
    Calls binary = keys;
    binary[4] = "uint8 backgroundType=3";
    binary[7] = "uint8 iconType=0";
    EXPECT_EQ(binary, recordTest::topLevelCalls(attribute, 1));
    const Calls header = recordTest::topLevelCalls(attribute, 1, 1);
    // The first key is a structure, so the header opens with that structure's declaration and not
    // with a variable.
    EXPECT_EQ("header structure ColorRGBA{float}", header.front());
    EXPECT_EQ("header uint8 iconType", header.back());
}

TEST(ItemAttributeFields, AbsentKindsBecomeNoneOtherAbsentKeysKeepTheirFields)
{
    qor::ItemAttribute written;
    written.setTextColor(qor::ColorRGBA<float>(1, 1, 1, 1));
    written.setIconType(qor::DrawingPatternTypeEnum::COLOR_IMAGE);
    recordTest::CallRecorder recorder(0);
    bool_t headerFlag = 0;
    ASSERT_TRUE(written.writeSerialized(&recorder, 0, headerFlag));
    objectTest::RecordedObject partial = recorder.m_root;
    // A kind is recorded as a plain value and a colour as a nested object, hence the two different
    // maps.
    partial.m_values.erase("backgroundType");
    partial.m_objects.erase("textColor");

    qor::ItemAttribute read;
    // Both fields start away from their defaults, so a kind reset to NONE can be told from a
    // colour that is kept.
    read.setBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    read.setTextColor(qor::ColorRGBA<float>(0.5f, 0.5f, 0.5f, 0.5f));
    recordTest::CallReplay replay(partial, 0);
    ASSERT_TRUE(read.readSerialized(&replay));
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, read.getBackgroundType());
    EXPECT_TRUE(qor::ColorRGBA<float>(0.5f, 0.5f, 0.5f, 0.5f) == read.getTextColor());
    // The kind that was present arrives, which shows that the missing keys did not end the read
    // early.
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR_IMAGE, read.getIconType());
}

TEST(ItemAttributeFields, GUIDWalksCoverTheTwoImages)
{
    qor::ItemAttribute attribute;
    qor::HashMultiSet<qor::String, guid_t> none;
    attribute.collectResourceGUIDReferences(1, none);
    // Both image GUIDs are still zero, and zero GUIDs are not collected.
    EXPECT_EQ(0u, none.getSize());

    attribute.setIconImageGUID(numberedGUID(7));
    qor::HashMultiSet<qor::String, guid_t> references;
    attribute.collectResourceGUIDReferences(0, references);
    // Only the icon has an image, so there is one entry, filed under the resource type "Textures"
    // with a set of GUIDs as its value.
    EXPECT_EQ(1u, references.getSize());
    EXPECT_EQ(1u, references.count(qor::String("Textures")));
    auto textures = references.findConst(qor::String("Textures"));
    ASSERT_TRUE(textures != references.endConst());
    EXPECT_TRUE(textures->m_second.findConst(numberedGUID(7)) != textures->m_second.endConst());
    qor::List<guid_t> guids;
    attribute.collectGUIDsWhereAvailable(1, guids);
    // The image is reported as a resource reference only; this list stays empty although the icon
    // GUID is set.
    EXPECT_EQ(0u, guids.getSize());

    attribute.setBackgroundImageGUID(numberedGUID(5));
    attribute.setBackgroundSubImageID(1);
    attribute.setIconSubImageID(2);
    qor::HashMap<guid_t, guid_t> oldToNew;
    // GUID 7 has a replacement and 5 has none, so the walk must change the icon and leave the
    // background as it is.
    oldToNew.pushBack(numberedGUID(7), numberedGUID(70), nullptr);
    attribute.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_TRUE(numberedGUID(5) == attribute.getBackgroundImageGUID());
    EXPECT_TRUE(numberedGUID(70) == attribute.getIconImageGUID());
    // A replacement changes the GUID alone; the sub-image numbers still select the same part of
    // the new image.
    EXPECT_EQ(1u, attribute.getBackgroundSubImageID());
    EXPECT_EQ(2u, attribute.getIconSubImageID());
}

TEST_F(ItemAttributes, RoundTripInEveryFormat)
{
    qor::ItemAttribute attribute;
    fill(attribute);
    // The stored number does not survive a round trip: 259 is written by its low byte or by name,
    // and comes back as 3.
    attribute.m_iconType = 259;
    for (const char* format : recordTest::g_formats) {
        SCOPED_TRACE(format);
        const qor::ItemAttribute read = recordTest::roundTrip(attribute, format);
        EXPECT_EQ(3, read.m_iconType);
        EXPECT_EQ(qor::DrawingPatternTypeEnum::IMAGE, read.getBackgroundType());
        qor::ItemAttribute expected(attribute);
        // Only the icon kind is adjusted, so every other field must come back exactly as fill set
        // it.
        expected.m_iconType = 3;
        expectSameFields(expected, read);
    }
}
