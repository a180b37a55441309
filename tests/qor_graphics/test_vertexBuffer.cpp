// Vertex attribute layouts: keys, sizes and offsets in key order, CUSTOM entries, the 64-bit stride
// with its refusal, replacement of the map, copies and the stored records.
#include "graphics_test_support.h"
#include "qor_vertexBuffer.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using Format = qor::VertexAttributeFormatEnum;
constexpr Format POSITION = qor::VERTEX_ATTRIBUTE_FORMAT_POSITION;
constexpr Format TEXCOORD1 = qor::VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1;
constexpr Format BONE_WEIGHT = qor::VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT;
// The cases below expect a standard format's own value as its key (0, 7 and 15 for the three
// above), while a CUSTOM entry gets 15 plus its location and reports format -1. Location 3
// therefore gives key 18, and location 0 gives key 15, which it shares with BONE_WEIGHT.
constexpr Format CUSTOM = qor::VERTEX_ATTRIBUTE_FORMAT_CUSTOM;

// Arguments of one insertVertexAttribute call, kept as data so that a case can list several calls
// in order.
struct Insertion {
    Format m_format;
    // Held as a plain int so that the tables can use bare numbers; insertAll casts it to the enum.
    int m_type;
    uint32_t m_location;
    uint32_t m_items;
};

// (key, format, offset, size) of every entry, in key order.
using Entry = std::tuple<uint32_t, int, uint32_t, uint32_t>;

// Flattens the map into tuples that gtest can compare and print as a whole. Location, type and
// item count are left out, so a test that cares about them has to look the entry up itself.
std::vector<Entry> entriesOf(const qor::IVertexAttributesLayout* layout)
{
    std::vector<Entry> entries;
    const qor::VertexAttributeInfoMap& map = layout->getVertexAttributesDescriptors();
    for (auto entry = map.beginConst(); entry != map.endConst(); ++entry)
        entries.emplace_back(entry->m_first, entry->m_second.format, entry->m_second.offset, entry->m_second.size);
    return entries;
}

// Goes through insertVertexAttribute and not the map, so each step runs the layout's own key,
// replacement and overflow rules. The order of the list matters, because a later insertion can
// replace an earlier entry.
void insertAll(qor::IVertexAttributesLayout* layout, const std::vector<Insertion>& insertions)
{
    for (const Insertion& insertion : insertions)
        layout->insertVertexAttribute(insertion.m_format, static_cast<qor::VariableTypeEnum>(insertion.m_type),
                                      insertion.m_location, insertion.m_items);
}

// Registers the implementation under its interface, so that qor_createObject can make a layout
// from the interface type alone.
class VertexLayouts : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the registration below works on the m_data it
        // inherits.
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IVertexAttributesLayout, qor::VertexAttributesLayout>(m_data);
    }
};

} // namespace

// Each case replays its insertions on a fresh layout, then compares all entries and the stride,
// which is the sum of size times item count over the entries laid out.
TEST_F(VertexLayouts, OffsetsFollowKeyOrderWithSizesFromTheType)
{
    // A value outside the named formats used here, showing that the key is taken from the number
    // itself and sorts after the others.
    const Format HUNDRED = static_cast<Format>(100);
    struct Case {
        const char* m_name;
        std::vector<Insertion> m_insertions;
        std::vector<Entry> m_entries;
        uint32_t m_stride;
    };
    // An offset is the running sum of size times items over the smaller keys. With zero items,
    // position keeps size 12 but advances nothing, so texcoord starts at 0 and its two items make
    // the stride 2 x 8 = 16. An inserted CUSTOM entry stays at offset 0 with the default size 12
    // and leaves the stride alone until a standard insertion lays out the whole map. That is why
    // position then custom gives 12, while custom then position gives 12 + 4 = 16.
    const Case cases[] = {
        {"position then texcoord", {{POSITION, 22, 0, 1}, {TEXCOORD1, 16, 0, 1}}, {{0, 0, 0, 12}, {7, 7, 12, 8}}, 20},
        {"texcoord then position", {{TEXCOORD1, 16, 0, 1}, {POSITION, 22, 0, 1}}, {{0, 0, 0, 12}, {7, 7, 12, 8}}, 20},
        {"position replaced as vec4",
         {{POSITION, 22, 0, 1}, {TEXCOORD1, 16, 0, 1}, {POSITION, 28, 0, 1}},
         {{0, 0, 0, 16}, {7, 7, 16, 8}},
         24},
        {"two items and zero items",
         {{POSITION, 22, 0, 0}, {TEXCOORD1, 16, 0, 2}},
         {{0, 0, 0, 12}, {7, 7, 0, 8}},
         16},
        {"types without element size keep 12",
         {{POSITION, 3, 0, 1}, {static_cast<Format>(1), 7, 0, 1}, {static_cast<Format>(2), 11, 0, 1},
          {static_cast<Format>(3), 31, 0, 1}},
         {{0, 0, 0, 12}, {1, 1, 12, 12}, {2, 2, 24, 12}, {3, 3, 36, 12}},
         48},
        {"custom waits for a standard insertion", {{POSITION, 22, 0, 1}, {CUSTOM, 9, 3, 1}}, {{0, 0, 0, 12}, {18, -1, 0, 12}}, 12},
        {"custom laid out after the standard keys",
         {{CUSTOM, 9, 3, 1}, {POSITION, 22, 0, 1}},
         {{0, 0, 0, 12}, {18, -1, 12, 4}},
         16},
        {"custom at location 0 replaces bone weight", {{BONE_WEIGHT, 9, 0, 1}, {CUSTOM, 22, 0, 2}}, {{15, -1, 0, 12}}, 4},
        {"bone weight replaces the custom entry back",
         {{CUSTOM, 22, 0, 2}, {BONE_WEIGHT, 9, 0, 1}},
         {{15, 15, 0, 4}},
         4},
        {"format 100 is laid out last", {{HUNDRED, 9, 0, 1}, {TEXCOORD1, 16, 0, 1}}, {{7, 7, 0, 8}, {100, 100, 8, 4}}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        qor::IVertexAttributesLayout* layout = qor_createObject<qor::IVertexAttributesLayout>();
        ASSERT_NE(nullptr, layout);
        insertAll(layout, c.m_insertions);
        EXPECT_EQ(c.m_entries, entriesOf(layout));
        EXPECT_EQ(c.m_stride, layout->getStride());
        layout->release();
    }
}

// Fills a layout to the largest 32-bit stride, then checks that a refused insertion logs its
// reason and leaves both entries and stride as they were.
TEST_F(VertexLayouts, StrideThatWouldPass32BitsIsRefusedAndChangesNothing)
{
    qor::VertexAttributesLayout* layout = new qor::VertexAttributesLayout();
    // 12 x 357913941 = 4294967292 bytes, then three one-byte items reach the largest stride exactly.
    layout->insertVertexAttribute(POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT, 0, 357913941u);
    layout->insertVertexAttribute(qor::VERTEX_ATTRIBUTE_FORMAT_FOGCOORD, qor::VARIABLE_TYPE_BOOL, 0, 3);
    EXPECT_EQ(4294967295u, layout->getStride());
    const std::vector<Entry> before = entriesOf(layout);

    // One refusal for a new key and one for replacing an existing key. The float would need
    // 4294967299 bytes. The matrix needs 64 x 4294967295 = 274877906880, which cut to 32 bits is
    // 4294967232 and would seem to fit even with the three one-byte items, so the product must be
    // formed in 64 bits.
    const Insertion refused[] = {
        {TEXCOORD1, qor::VARIABLE_TYPE_FLOAT, 0, 1},
        {POSITION, qor::VARIABLE_TYPE_MATRIX4x4_FLOAT, 0, 0xFFFFFFFFu},
    };
    for (const Insertion& insertion : refused) {
        const std::string log = objectTest::logOf([&] { insertAll(layout, {insertion}); });
        EXPECT_NE(std::string::npos, log.find("qor::VertexAttributesLayout::insertVertexAttribute")) << log;
        EXPECT_NE(std::string::npos, log.find("would exceed 4294967295 bytes")) << log;
        // For the replacement this also proves that the old position entry survives, not just that
        // the new one is absent.
        EXPECT_EQ(before, entriesOf(layout));
        EXPECT_EQ(4294967295u, layout->getStride());
    }
    // Replacing the big entry by a small one fits again.
    layout->insertVertexAttribute(POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT, 0, 1);
    // 12 bytes for the position plus the three one-byte items that are still there.
    EXPECT_EQ(15u, layout->getStride());
    layout->release();
}

// Covers the ways to change a layout other than inserting: assigning a map, editing it directly,
// copying another layout and clearing.
TEST_F(VertexLayouts, ReplacedMapsCopiesAndClear)
{
    qor::VertexAttributesLayout* layout = new qor::VertexAttributesLayout();
    insertAll(layout, {{POSITION, 22, 0, 1}, {TEXCOORD1, 16, 0, 1}});
    // The own map: nothing happens.
    layout->setVertexAttributesDescriptors(layout->getVertexAttributesDescriptors());
    // Source and target are the same map here, so clearing the target before copying would lose
    // both entries.
    EXPECT_EQ(2u, layout->getVertexAttributesDescriptors().getSize());

    // Another map is copied as it is (stale offsets too) and the stride is kept.
    qor::VertexAttributeInfoMap other;
    other.insert(8, qor::VertexAttributeInfo(0, qor::VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, qor::VARIABLE_TYPE_FLOAT, 1, 40, 99));
    qor::VertexAttributesLayout* copied = new qor::VertexAttributesLayout();
    copied->setVertexAttributesDescriptors(other);
    // Emptying the source before the comparison shows that the layout holds entries of its own.
    other.clear();
    EXPECT_EQ((std::vector<Entry>{{8, 8, 40, 99}}), entriesOf(copied));
    EXPECT_EQ(0u, copied->getStride());

    // Hand-changed offsets, sizes and stride give way to the computed ones at the next insertion;
    // a type without element size keeps its changed size.
    copied->getMutableVertexAttributesDescriptors().insert(
        0, qor::VertexAttributeInfo(0, POSITION, qor::VARIABLE_TYPE_INT16, 1, 77, 2));
    // Neither this stride nor the direct map edit above triggers a new layout; the insertion below
    // does.
    copied->setStride(1000);
    copied->insertVertexAttribute(TEXCOORD1, qor::VARIABLE_TYPE_VECTOR2_FLOAT, 0, 1);
    // Key 0 keeps its size 2, so key 7 starts at 2 and key 8 at 2 + 8 = 10. The size 99 of key 8
    // becomes 4, because its float type has a known size, and the stride ends at 14.
    EXPECT_EQ((std::vector<Entry>{{0, 0, 0, 2}, {7, 7, 2, 8}, {8, 8, 10, 4}}), entriesOf(copied));
    EXPECT_EQ(14u, copied->getStride());

    // A copy owns its entries and takes the stride.
    copied->copy(layout);
    EXPECT_EQ(entriesOf(layout), entriesOf(copied));
    EXPECT_EQ(20u, copied->getStride());
    // Widening position in the copy must not reach the source, whose stride stays 20 and whose
    // position stays 12 bytes.
    copied->insertVertexAttribute(POSITION, qor::VARIABLE_TYPE_VECTOR4_FLOAT, 0, 1);
    EXPECT_EQ(20u, layout->getStride());
    EXPECT_EQ(12u, std::get<3>(entriesOf(layout)[0]));

    copied->clear();
    EXPECT_EQ(0u, copied->getVertexAttributesDescriptors().getSize());
    EXPECT_EQ(0u, copied->getStride());
    copied->release();
    layout->release();
}

// Writes a layout and an empty one in each document format and reads them back, expecting offsets,
// sizes and stride to be worked out again on reading.
TEST_F(VertexLayouts, RecordsRoundTripAndTheLayoutIsComputedAnew)
{
    qor::VertexAttributesLayout* layout = new qor::VertexAttributesLayout();
    // The CUSTOM entry at offset 12 after a later standard insertion comes back at offset 0, size 12.
    insertAll(layout, {{CUSTOM, 9, 3, 1}, {POSITION, 22, 0, 1}});
    // Puts the entry back under the same key through the mutable map, which runs no layout, so
    // offset 12 and size 4 stay as the insertion of position left them.
    layout->getMutableVertexAttributesDescriptors().insert(18, [&] {
        qor::VertexAttributeInfo custom = layout->getVertexAttributesDescriptors().find(18);
        custom.location = 3;
        return custom;
    }());
    ASSERT_EQ((std::vector<Entry>{{0, 0, 0, 12}, {18, -1, 12, 4}}), entriesOf(layout));
    qor::VertexAttributesLayout* empty = new qor::VertexAttributesLayout();
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(layout, format);
        auto* read = dynamic_cast<qor::IVertexAttributesLayout*>(loaded);
        ASSERT_NE(nullptr, read);
        // The same result as inserting position and then CUSTOM: the custom entry waits at offset
        // 0 with size 12, and the stride is 12, not the 16 of the layout that was written.
        EXPECT_EQ((std::vector<Entry>{{0, 0, 0, 12}, {18, -1, 0, 12}}), entriesOf(read));
        EXPECT_EQ(qor::VARIABLE_TYPE_FLOAT, read->getVertexAttributesDescriptors().find(18).type);
        EXPECT_EQ(12u, read->getStride());
        // The reference belongs to loaded; read is only a cast view of the same object and must
        // not be used after this.
        loaded->release();

        loaded = graphicsTest::roundTrip(empty, format);
        read = dynamic_cast<qor::IVertexAttributesLayout*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(0u, read->getVertexAttributesDescriptors().getSize());
        loaded->release();
    }
    // An empty layout declares its variable without a record structure.
    objectTest::RecordingSerializer serializer(1);
    bool_t flag = 0;
    ASSERT_TRUE(empty->writeSerialized(&serializer, 1, flag));
    for (const std::string& call : serializer.m_calls) EXPECT_EQ(std::string::npos, call.find("structure")) << call;
    EXPECT_EQ("header variable vertexAttributesDescriptors 253", serializer.m_calls.back());
    empty->release();
    layout->release();
}

// Both halves expect loading to return null instead of a partly filled layout.
TEST_F(VertexLayouts, ReadsThatMeetAnOverflowingStrideOrACorruptCountFail)
{
    qor::VertexAttributesLayout* layout = new qor::VertexAttributesLayout();
    insertAll(layout, {{POSITION, 22, 0, 1}});
    // A stored item count whose stride would not fit 32 bits.
    layout->getMutableVertexAttributesDescriptors().insert(
        7, qor::VertexAttributeInfo(0, TEXCOORD1, qor::VARIABLE_TYPE_MATRIX4x4_FLOAT, 0x10000000u, 0, 64));
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = nullptr;
        const std::string log = objectTest::logOf([&] { loaded = graphicsTest::roundTrip(layout, format); });
        EXPECT_EQ(nullptr, loaded);
        // Attributes are counted from 0 in key order, so 1 is the entry with key 7.
        EXPECT_NE(std::string::npos, log.find("would exceed 4294967295 bytes at attribute 1")) << log;
        if (loaded != nullptr) loaded->release();
    }

    // The sequence count of a qbf or raw document raised far beyond what the bytes hold.
    layout->getMutableVertexAttributesDescriptors().remove(7);
    for (const std::string& format : {std::string("raw"), std::string("qbf")}) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(layout, format, &text);
        // The untouched document must load first, otherwise the null expected below would not show
        // that the changed count caused it.
        ASSERT_NE(nullptr, loaded);
        loaded->release();
        // The count of the one-entry sequence is the only 32-bit 1 directly before the record.
        const std::string one("\x01\x00\x00\x00", 4);
        const size_t at = text.rfind(one);
        ASSERT_NE(std::string::npos, at);
        // Little-endian 0x7fffffff, or 2147483647. Overwriting four bytes with four keeps the rest
        // of the document in place.
        text.replace(at, 4, std::string("\xff\xff\xff\x7f", 4));
        // The earlier object is already released, so the stale pointer must not reach the check or
        // the release below.
        loaded = nullptr;
        objectTest::logOf([&] { loaded = graphicsTest::loadText(text, format); });
        EXPECT_EQ(nullptr, loaded);
        if (loaded != nullptr) loaded->release();
    }
    layout->release();
}
