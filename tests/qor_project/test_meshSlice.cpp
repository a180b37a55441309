// Mesh slices: the refusals of every enable and disable operation, channels following the vertex
// count (with its limits), copies that clone the attached objects, and the serialized form in the
// four formats, including stored data that breaks the channel lengths and an attribute class the
// reader does not know.
#include "project_test_support.h"
#include "qor_elementAttribute.h"
#include "qor_meshSlice.h"
#include "qor_meshVertexAttributes.h"
#include "qor_projectWrappers.h"

#include <algorithm>
#include <functional>
#include <string>

namespace meshSliceTests {

namespace {

// The fixture adds no state of its own, so each test builds the slices it needs and nothing passes
// from one test to another through it.
class MeshSlices : public projectTest::StartedProject {};

// Most tests work on the float instance; the double one is spelled out where the scalar type
// matters.
typedef qor::MeshSlice3D<float> Slice;

// A graphics attribute written under a class name that nothing registers.
class UnregisteredAttribute : public qor::GraphicsAttribute {
public:
    // Only the class name differs from a plain graphics attribute. Everything else is inherited,
    // so a reader that fails on the stored object fails because of its name.
    const qor::String& getClassName() const override
    {
        // The name is returned by reference, so it has to outlive the call; a static local does, a
        // plain local would dangle.
        static const qor::String name("UnregisteredGraphicsAttribute");
        return name;
    }
};

// The bytes are copied with their explicit length, so the result doesn't depend on a terminating
// zero. A failed save is recorded as a test failure, but the function still returns whatever data
// holds.
std::string textOf(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, format, 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// A slice of count vertices with every channel enabled and numbered, two faces and both objects.
template <typename T>
void fillEverything(qor::MeshSlice3D<T>& slice, uint32_t count)
{
    // The count has to come first: the enable operations below refuse to work on a slice with 0
    // vertices.
    slice.setNumOfVertices(count);
    // The point indices run downwards and never reach zero, for example 3, 2, 1 for three
    // vertices, so a list that came back zeroed or merely counted up would be noticed.
    for (uint32_t index = 0; index < count; ++index) slice.getMutableVerticesData()[index] = count - index;
    // Color sets 0 and 1 and texture sets 0 and 7 are the ends of the valid index ranges. Set 3
    // stays off on purpose, because expectSameContent checks that it is still absent. A failing
    // ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(slice.enableNormals() && slice.enableTangentsAndBitangents() && slice.enableColors(0) &&
                slice.enableColors(1) && slice.enableFogCoords() && slice.enableTexCoords(0) &&
                slice.enableTexCoords(7) && slice.enableBones());
    // Each channel gets a different pattern, so data that landed in the wrong channel or at the
    // wrong vertex doesn't compare equal by chance.
    for (uint32_t index = 0; index < count; ++index) {
        slice.getMutableNormalsData()[index].y = T(index) + T(0.5);
        slice.getMutableColorsData(1)[index].w = T(index);
        slice.getMutableTexCoordsData(7)[index].x = T(2 * index);
        slice.getMutableFogCoordsData()[index] = T(index) / 4;
        // The remainder keeps the totals between 0 and 4, the number of influences a vertex has
        // room for.
        slice.getMutableBoneTotalsData()[index] = index % 5;
    }
    // Bones take four entries per vertex. Three vertices give 12 entries, the last with weight 11
    // / 8 = 1.375 and bone index 33; the weights are plain test values and don't add up to 1.
    for (uint32_t index = 0; index < 4 * count; ++index) {
        slice.getMutableBoneWeightsData()[index] = T(index) / 8;
        slice.getMutableBoneIndicesData()[index] = index * 3;
    }
    qor::MeshTriangle3D<T> triangle;
    // Only the last corner and the polygon index are set, and expectSameContent looks for exactly
    // these values, so both functions must be changed together. The quad below follows the same
    // scheme with its fourth corner.
    triangle.m_indices[2] = 2;
    triangle.m_polygonIndex = 7;
    slice.getMutableTriangles().pushBack(triangle);
    qor::MeshQuad3D<T> quad;
    quad.m_indices[3] = 1;
    slice.getMutableQuads().pushBack(quad);
    qor::GraphicsAttribute* attribute = new qor::GraphicsAttribute();
    slice.setGraphicsAttribute(attribute);
    // The slice keeps its own reference, so the one from new is given back here and the attribute
    // then lives as long as the slice holds it.
    attribute->release();
    qor::MeshVertexAttributes* block = new qor::MeshVertexAttributes();
    // Size 4 times 1 item makes 4 bytes per vertex, which is where the 4 * count in
    // expectSameContent comes from.
    block->setSize(4);
    block->setItems(1);
    // The reference from the creation passes straight to the member, which is why no release
    // follows, unlike for the block. This expects a slice that has no layout yet, since a list
    // already there would be overwritten without being released.
    slice.m_attributesLayout = qor_createObject<qor::IArrayOfObjects>();
    slice.m_attributesLayout->pushBack(block);
    block->release();
    // The block was attached after the first call and is still empty. Setting the same count again
    // sizes it along with the channels: 12 bytes for three vertices.
    slice.setNumOfVertices(count);
}

// The expected slice must come from fillEverything: the channel pointers are indexed without null
// checks, and the face values below are the literals written there. Color set 0 and texture set 0
// are not compared.
template <typename T>
void expectSameContent(const qor::MeshSlice3D<T>& expected, const qor::MeshSlice3D<T>& actual)
{
    // Stopping at a different count keeps the loops below from reading past the shorter slice.
    ASSERT_EQ(expected.getNumOfVertices(), actual.getNumOfVertices());
    const uint32_t count = expected.getNumOfVertices();
    for (uint32_t index = 0; index < count; ++index) {
        EXPECT_EQ(expected.getVerticesData()[index], actual.getVerticesData()[index]);
        EXPECT_EQ(expected.getNormalsData()[index].y, actual.getNormalsData()[index].y);
        EXPECT_EQ(expected.getColorsData(1)[index].w, actual.getColorsData(1)[index].w);
        EXPECT_EQ(expected.getTexCoordsData(7)[index].x, actual.getTexCoordsData(7)[index].x);
        // The tolerance is four units in the last place of a double. Float values are widened
        // first, and neighbouring floats lie much further apart than that, so for the float
        // instance this amounts to an exact comparison.
        EXPECT_DOUBLE_EQ(expected.getFogCoordsData()[index], actual.getFogCoordsData()[index]);
        EXPECT_EQ(expected.getBoneTotalsData()[index], actual.getBoneTotalsData()[index]);
    }
    for (uint32_t index = 0; index < 4 * count; ++index) {
        // The text formats' double parser may land one unit in the last place away.
        EXPECT_DOUBLE_EQ(expected.getBoneWeightsData()[index], actual.getBoneWeightsData()[index]);
        EXPECT_EQ(expected.getBoneIndicesData()[index], actual.getBoneIndicesData()[index]);
    }
    EXPECT_NE(nullptr, actual.getTangentsData());
    EXPECT_NE(nullptr, actual.getBitangentsData());
    // A set that was never enabled must come back as null, which is how callers recognise an
    // absent channel.
    EXPECT_EQ(nullptr, actual.getTexCoordsData(3));
    ASSERT_EQ(1u, actual.getTriangles().getSize());
    EXPECT_EQ(2u, actual.getTriangles()[0].m_indices[2]);
    EXPECT_EQ(7u, actual.getTriangles()[0].m_polygonIndex);
    ASSERT_EQ(1u, actual.getQuads().getSize());
    EXPECT_EQ(1u, actual.getQuads()[0].m_indices[3]);
    ASSERT_NE(nullptr, actual.getGraphicsAttribute());
    ASSERT_NE(nullptr, actual.m_attributesLayout);
    ASSERT_EQ(1u, actual.m_attributesLayout->getSize());
    // The list hands out plain objects, so the cast also proves that the entry came back as an
    // attributes block and not as some other class.
    auto* block = dynamic_cast<qor::IMeshVertexAttributes*>(actual.m_attributesLayout->get(0));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(4u * count, block->getData().getSize());
}

} // namespace

// Each row sets a vertex count, optionally brings the slice into a special state, and runs one
// operation that must be refused. Rows that clear part of a channel group get past the earlier
// tests of that group: with weights and indices cleared, enableBones goes on to report the 2 bone
// totals.
TEST_F(MeshSlices, EveryRefusalInTheOrderOfItsTests)
{
    // The operations share their return type and class, so this one beginning of the logged
    // signature fits all rows; the method name follows it in the log.
    const char* const sig = "bool_t qor::MeshSlice3D<T>::";
    // A null m_prepare means that the slice needs nothing beyond its vertex count. The numbers in
    // the messages are entries, not vertices, so two vertices with bones report 8 weights.
    const struct {
        uint32_t m_vertices;
        std::function<void(Slice&)> m_prepare;
        std::function<bool_t(Slice&)> m_operation;
        const char* m_message;
    } rows[] = {
        {0, nullptr, [](Slice& s) { return s.enableNormals(); }, "Number of vertices is 0. Cannot allocate new normals"},
        {5, [](Slice& s) { s.enableNormals(); }, [](Slice& s) { return s.enableNormals(); },
         "There are 5 normals already in use"},
        {0, nullptr, [](Slice& s) { return s.enableTangentsAndBitangents(); },
         "Number of vertices is 0. Cannot allocate new tangents and bitangents"},
        {2, [](Slice& s) { s.enableTangentsAndBitangents(); s.m_tangents.clear(); },
         [](Slice& s) { return s.enableTangentsAndBitangents(); }, "There are 2 bitangents already in use"},
        // The index comes first, before any channel or the vertex count is looked at.
        {0, nullptr, [](Slice& s) { return s.enableColors(2); }, "Color index:2 is equal to or greater than 2"},
        {3, [](Slice& s) { s.enableColors(1); }, [](Slice& s) { return s.enableColors(1); },
         "There are 3 colors with index:1 already in use"},
        {0, nullptr, [](Slice& s) { return s.enableColors(1); },
         "Number of vertices is 0. Cannot allocate new colors with index:1"},
        {1, [](Slice& s) { s.enableFogCoords(); }, [](Slice& s) { return s.enableFogCoords(); },
         "There are 1 fog coords already in use"},
        {0, nullptr, [](Slice& s) { return s.enableFogCoords(); }, "Number of vertices is 0. Cannot allocate new fog coords"},
        {0, nullptr, [](Slice& s) { return s.enableTexCoords(8); }, "Tex coords index:8 is equal to or greater than 8"},
        {2, [](Slice& s) { s.enableTexCoords(7); }, [](Slice& s) { return s.enableTexCoords(7); },
         "There are 2 tex coords with index:7 already in use"},
        {0, nullptr, [](Slice& s) { return s.enableTexCoords(3); },
         "Number of vertices is 0. Cannot allocate new tex coords with index:3"},
        {2, [](Slice& s) { s.enableBones(); }, [](Slice& s) { return s.enableBones(); },
         "There are 8 bone weights already in use"},
        {2, [](Slice& s) { s.enableBones(); s.m_boneWeights.clear(); s.m_boneIndices.clear(); },
         [](Slice& s) { return s.enableBones(); }, "There are 2 bone totals already in use"},
        {0, nullptr, [](Slice& s) { return s.enableBones(); }, "Number of vertices is 0. Cannot allocate new bones"},
        {3, nullptr, [](Slice& s) { return s.disableNormals(); }, "Normals already disabled"},
        {3, nullptr, [](Slice& s) { return s.disableTangentsAndBitangents(); }, "Tangents already disabled"},
        {3, [](Slice& s) { s.enableTangentsAndBitangents(); s.m_bitangents.clear(); },
         [](Slice& s) { return s.disableTangentsAndBitangents(); }, "Bitangents already disabled"},
        {3, nullptr, [](Slice& s) { return s.disableColors(5); }, "Color index:5 is equal to or greater than 2"},
        {3, nullptr, [](Slice& s) { return s.disableColors(0); }, "Colors with index:0 already disabled"},
        {3, nullptr, [](Slice& s) { return s.disableFogCoords(); }, "Fog coords already disabled"},
        {3, nullptr, [](Slice& s) { return s.disableTexCoords(8); }, "Tex coords index:8 is equal to or greater than 8"},
        {3, nullptr, [](Slice& s) { return s.disableTexCoords(3); }, "Tex coords with index:3 already disabled"},
        {3, nullptr, [](Slice& s) { return s.disableBones(); }, "Bone weights already disabled"},
        {3, [](Slice& s) { s.enableBones(); s.m_boneIndices.clear(); }, [](Slice& s) { return s.disableBones(); },
         "Bone indices already disabled"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_message);
        // A new slice for each row keeps the channels enabled by one row from changing the refusal
        // of the next.
        Slice slice;
        slice.setNumOfVertices(row.m_vertices);
        // Calling an empty std::function throws, hence the test.
        if (row.m_prepare) row.m_prepare(slice);
        // The size is taken after the preparation and compared after the refusal. In the last row
        // the 12 weights of three vertices must survive, although the operation fails only at the
        // bone indices: a refusal must not free half a group.
        const unsigned long weights = slice.m_boneWeights.getSize();
        // Starting from true means that the false expected below can only come from the operation.
        bool_t result = 1;
        const std::string log = objectTest::logOf([&] { result = row.m_operation(slice); });
        EXPECT_FALSE(result);
        EXPECT_NE(std::string::npos, log.find(sig)) << log;
        // The colon in front and the line break behind pin down the whole message, so a longer
        // text that merely contains it doesn't pass.
        EXPECT_NE(std::string::npos, log.find(std::string(": ") + row.m_message + "\n")) << log;
        // Exactly one line may be logged: the operation stops at its first failed test and doesn't
        // report the later ones too.
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        EXPECT_EQ(weights, slice.m_boneWeights.getSize());
    }
}

TEST_F(MeshSlices, ChannelsFollowTheVertexCount)
{
    qor::MeshSlice3D<double> slice;
    EXPECT_EQ(0u, slice.getNumOfVertices());
    EXPECT_EQ(nullptr, slice.getNormalsData());
    // There are two color sets, so index 2 is just out of range; the getter answers null instead
    // of reading past the array of sets.
    EXPECT_EQ(nullptr, slice.getColorsData(2));
    EXPECT_EQ(nullptr, slice.getGraphicsAttribute());
    slice.setNumOfVertices(3);
    ASSERT_TRUE(slice.enableBones());
    ASSERT_TRUE(slice.enableTexCoords(3));
    EXPECT_EQ(12u, slice.m_boneWeights.getSize());
    EXPECT_EQ(12u, slice.m_boneIndices.getSize());
    EXPECT_EQ(3u, slice.m_boneTotals.getSize());
    // Values start at 1, so none of the old entries can be mistaken for the zeros that growth
    // adds.
    for (uint32_t index = 0; index < 12; ++index) {
        slice.getMutableBoneWeightsData()[index] = index + 1;
        slice.getMutableBoneIndicesData()[index] = index + 1;
    }
    slice.getMutableTexCoordsData(3)[2].z = 9;

    // Growth: every entry added is zero, the scalar channels and the vertex list included.
    slice.setNumOfVertices(8);
    EXPECT_EQ(32u, slice.m_boneWeights.getSize());
    EXPECT_EQ(32u, slice.m_boneIndices.getSize());
    EXPECT_EQ(8u, slice.m_boneTotals.getSize());
    EXPECT_EQ(nullptr, slice.getNormalsData());
    // Entries 0 to 11 belong to the three old vertices; the five new ones add 5 * 4 = 20 entries,
    // 12 to 31.
    for (uint32_t index = 12; index < 32; ++index) {
        EXPECT_EQ(0.0, slice.getBoneWeightsData()[index]);
        EXPECT_EQ(0u, slice.getBoneIndicesData()[index]);
    }
    for (uint32_t index = 0; index < 8; ++index) EXPECT_EQ(0u, slice.getVerticesData()[index]);
    EXPECT_EQ(0u, slice.getBoneTotalsData()[7]);

    // Shrinking keeps the prefixes.
    slice.setNumOfVertices(2);
    // Two vertices keep 2 * 4 = 8 weights. The ASSERT protects the read of entry 7, which was
    // filled with 7 + 1 = 8.
    ASSERT_EQ(8u, slice.m_boneWeights.getSize());
    EXPECT_EQ(8.0, slice.getBoneWeightsData()[7]);
    EXPECT_EQ(2u, slice.m_texCoords[3].getSize());

    // Disabling frees a set; with no vertices the channels a file delivered stay.
    EXPECT_TRUE(slice.disableTexCoords(3));
    EXPECT_EQ(nullptr, slice.getTexCoordsData(3));
    // The normal is pushed straight into the member because enableNormals would allocate one per
    // vertex.
    slice.m_normals.pushBack(qor::Vector3<double>());
    // The list is cleared directly, since setNumOfVertices(0) would free the normals as well. This
    // gives a slice with normals but no vertices, on which disableNormals reports success and yet
    // leaves them in place.
    slice.m_vertices.clear();
    EXPECT_TRUE(slice.disableNormals());
    EXPECT_NE(nullptr, slice.getNormalsData());

    // Zero vertices: every channel freed, the faces kept, the blocks emptied but still held.
    slice.setNumOfVertices(4);
    slice.getMutableTriangles().pushBack(qor::MeshTriangle3D<double>());
    slice.m_attributesLayout = qor_createObject<qor::IArrayOfObjects>();
    qor::MeshVertexAttributes* block = new qor::MeshVertexAttributes();
    slice.m_attributesLayout->pushBack(block);
    block->release();
    slice.setNumOfVertices(0);
    EXPECT_EQ(nullptr, slice.getNormalsData());
    EXPECT_EQ(nullptr, slice.getBoneWeightsData());
    EXPECT_EQ(1u, slice.getTriangles().getSize());
    // The list object itself must survive; only its entries are dropped, so a holder of the layout
    // has to expect an empty list as well as a null one.
    ASSERT_NE(nullptr, slice.m_attributesLayout);
    EXPECT_EQ(0u, slice.m_attributesLayout->getSize());
}

TEST_F(MeshSlices, SizeLimitsForeignBlocksAndBoundStorage)
{
    Slice slice;
    slice.setNumOfVertices(2);
    ASSERT_TRUE(slice.enableNormals());
    slice.m_attributesLayout = qor_createObject<qor::IArrayOfObjects>();
    qor::MeshVertexAttributes* block = new qor::MeshVertexAttributes();
    // 2^16 times 2^8 makes 2^24 bytes per vertex. Two vertices would still fit into 32 bits, but
    // 256 already need 2^32.
    block->setSize(1u << 16);
    block->setItems(1u << 8);
    slice.m_attributesLayout->pushBack(block);
    block->release();

    // A count of 2^30 or more, or a block outgrowing 32 bits, is refused whole.
    std::string log = objectTest::logOf([&] { slice.setNumOfVertices(1u << 30); });
    EXPECT_NE(std::string::npos, log.find("The vertex count 1073741824 is too large")) << log;
    // 512 vertices would need 2^9 * 2^24 = 2^33 bytes. The count alone is far below its own limit,
    // so it is the block that causes this refusal.
    log = objectTest::logOf([&] { slice.setNumOfVertices(1u << 9); });
    EXPECT_NE(std::string::npos, log.find("cannot hold 512 vertices")) << log;
    // The vertex list, the normals and the block are all unchanged, so the limits are tested
    // before anything is resized. The block is still empty because attaching it doesn't size it.
    EXPECT_EQ(2u, slice.getNumOfVertices());
    EXPECT_EQ(2u, slice.m_normals.getSize());
    EXPECT_EQ(0u, block->getData().getSize());

    // An entry that is no block is skipped, with a WARNING; the block beside it is sized.
    block->setSize(2);
    block->setItems(3);
    qor::GraphicsAttribute* stranger = new qor::GraphicsAttribute();
    slice.m_attributesLayout->pushBack(stranger);
    stranger->release();
    log = objectTest::logOf([&] { slice.setNumOfVertices(4); });
    EXPECT_NE(std::string::npos, log.find("Entry 1 of the attributes layout is no vertex attributes block")) << log;
    // 2 * 3 bytes for each of 4 vertices make 24. The foreign entry doesn't stop the resize.
    EXPECT_EQ(24u, block->getData().getSize());

    // A channel bound to outside storage cannot grow: the enable fails and says so.
    qor::Vector4<float> outside[1];
    // Bound with size 0, the set doesn't count as in use, so enableColors gets past that test and
    // fails only when it tries to grow the storage.
    slice.m_colors[0].bindFixedSizeData(outside, 0);
    log = objectTest::logOf([&] { EXPECT_FALSE(slice.enableColors(0)); });
    EXPECT_NE(std::string::npos, log.find("Cannot allocate new colors with index:0 for 4 vertices")) << log;
    EXPECT_EQ(nullptr, slice.getColorsData(0));
}

TEST_F(MeshSlices, CopiesCloneTheAttachedObjects)
{
    Slice source;
    fillEverything(source, 3);
    qor::IObject* cloned = source.clone();
    // Both pointers name the same object, so only one release is due, at the end of the test.
    auto* clone = dynamic_cast<Slice*>(cloned);
    ASSERT_NE(nullptr, clone);
    expectSameContent(source, *clone);
    // Equal content behind different addresses shows that the objects were cloned and not shared;
    // changing the copy must not reach the source.
    EXPECT_NE(source.getGraphicsAttribute(), clone->getGraphicsAttribute());
    EXPECT_NE(source.m_attributesLayout, clone->m_attributesLayout);
    EXPECT_NE(source.getNormalsData(), clone->getNormalsData());
    EXPECT_TRUE(clone->findClassGUID(QOR_MESH_SLICE_3D_CLASS_GUID));
    EXPECT_EQ(100u, clone->getClassVersion());
    EXPECT_EQ(std::string("MeshSlice3D{float}"), clone->getClassName().m_data);
    // No channel is reachable by path.
    EXPECT_EQ(nullptr, clone->getVariableReferenceByPath("normals"));

    // The double instance shares the class GUID but is refused, leaving the target as it was.
    qor::MeshSlice3D<double> other;
    // Matching class GUIDs are not enough to accept a source, because the scalar types differ. The
    // comparison afterwards shows that the refusal comes before any member is touched.
    const std::string log = objectTest::logOf([&] { clone->copy(&other); });
    EXPECT_NE(std::string::npos, log.find("not a MeshSlice3D{float} object")) << log;
    expectSameContent(source, *clone);

    // Handing the slice its own faces or attribute keeps them.
    clone->setTriangles(clone->getTriangles());
    clone->setGraphicsAttribute(clone->getGraphicsAttribute());
    EXPECT_EQ(7u, clone->getTriangles()[0].m_polygonIndex);
    ASSERT_NE(nullptr, clone->getGraphicsAttribute());
    EXPECT_TRUE(clone->getGraphicsAttribute()->findClassGUID(QOR_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    clone->setGraphicsAttribute(nullptr);
    EXPECT_EQ(nullptr, clone->getGraphicsAttribute());
    cloned->release();
}

TEST_F(MeshSlices, RoundTripsInEveryFormat)
{
    Slice single;
    fillEverything(single, 3);
    qor::MeshSlice3D<double> twice;
    // Different counts for the two scalar types, 3 and 2, keep their expected sizes apart.
    fillEverything(twice, 2);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* readSingle = projectTest::roundTrip<Slice>(&single, format);
        ASSERT_NE(nullptr, readSingle);
        expectSameContent(single, *readSingle);
        // roundTrip hands back a new object that the caller has to release, once per format.
        readSingle->release();
        auto* readTwice = projectTest::roundTrip<qor::MeshSlice3D<double> >(&twice, format);
        ASSERT_NE(nullptr, readTwice);
        expectSameContent(twice, *readTwice);
        readTwice->release();
        // An empty slice reads back empty.
        Slice empty;
        auto* readEmpty = projectTest::roundTrip<Slice>(&empty, format);
        ASSERT_NE(nullptr, readEmpty);
        EXPECT_EQ(0u, readEmpty->getNumOfVertices());
        // A missing layout stays null and doesn't come back as an empty list.
        EXPECT_EQ(nullptr, readEmpty->m_attributesLayout);
        readEmpty->release();
    }
}

TEST_F(MeshSlices, TextLinesAndKeyOrder)
{
    Slice slice;
    // Ten vertices are enough to make the 40 weights wrap after 32 values, while the fog channel
    // shows the layout without wrapping.
    slice.setNumOfVertices(10);
    ASSERT_TRUE(slice.enableFogCoords() && slice.enableBones());
    const std::string xml = textOf(&slice, "xml");
    // "fogCoords": one value per line; "boneWeights" (40 values): a line of 32 and a line of 8.
    const size_t fog = xml.find("fogCoords");
    const size_t weights = xml.find("boneWeights");
    ASSERT_NE(std::string::npos, fog) << xml;
    ASSERT_NE(std::string::npos, weights) << xml;
    const std::string fogText = xml.substr(fog, xml.find("</fogCoords>") - fog);
    // Ten values on ten lines, plus the break that ends the line of the opening tag, make 11. The
    // weights below follow the same count: 1 + 2 = 3.
    EXPECT_EQ(11, std::count(fogText.begin(), fogText.end(), '\n')) << fogText;
    const std::string weightText = xml.substr(weights, xml.find("</boneWeights>") - weights);
    EXPECT_EQ(3, std::count(weightText.begin(), weightText.end(), '\n')) << weightText;
    // The keys in order, after the object's (null objects leave no trace in XML).
    size_t position = 0;
    // The numbers in the keys start at 1, so colors1 is set 0 and texCoords8 is set 7. Normals and
    // others appear here although this slice never enabled them: empty channels are written too.
    for (const char* key : {"vertices", "triangles", "quads", "normals", "tangents", "bitangents", "colors1", "colors2",
                            "fogCoords", "texCoords1", "texCoords8", "boneWeights", "boneIndices", "boneTotals"}) {
        // Each search begins where the previous key was found, so a key written too early is
        // missed and the test fails. The leading bracket matches opening tags only.
        const size_t found = xml.find(std::string("<") + key, position);
        ASSERT_NE(std::string::npos, found) << key << "\n" << xml;
        position = found;
    }
}

TEST_F(MeshSlices, StoredDataThatBreaksTheSliceIsRefused)
{
    // "normals" shorter than "vertices": the read fails rather than leave a short channel.
    Slice broken;
    broken.setNumOfVertices(4);
    ASSERT_TRUE(broken.enableNormals());
    // Resizing the member directly goes round setNumOfVertices, which would have kept the channel
    // at four entries.
    broken.m_normals.resize(3, 0, 0);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        // Saving succeeds in spite of the short channel: the length is tested when reading, not
        // when writing.
        ASSERT_TRUE(qor_saveToData(&broken, data, format, 0, ""));
        qor::IObject* read = nullptr;
        const std::string log = objectTest::logOf([&] { read = qor_loadFromData(data, format, ""); });
        EXPECT_EQ(nullptr, read);
        EXPECT_NE(std::string::npos, log.find("The channel normals holds 3 entries where 4 vertices need 4")) << log;
        // The read is expected to give null; this only frees the object when that expectation has
        // failed.
        if (read != nullptr) read->release();
    }

    // An attribute of a class nobody registered reads as none where the format can step over it;
    // the raw format cannot, and the read fails.
    Slice slice;
    slice.setNumOfVertices(2);
    ASSERT_TRUE(slice.enableNormals());
    UnregisteredAttribute* attribute = new UnregisteredAttribute();
    slice.setGraphicsAttribute(attribute);
    attribute->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Slice* read = nullptr;
        // The captured log is dropped, because this part checks only what was read.
        objectTest::logOf([&] { read = projectTest::roundTrip<Slice>(&slice, format); });
        if (std::string(format) == "raw") {
            EXPECT_EQ(nullptr, read);
            // The checks below dereference the object, which doesn't exist for this format.
            continue;
        }
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(nullptr, read->getGraphicsAttribute());
        // The normals show that skipping the unknown attribute costs nothing else: the rest of the
        // slice still reads in full.
        EXPECT_EQ(2u, read->m_normals.getSize());
        read->release();
    }
    projectTest::readEveryPrefix(&slice);
}

TEST_F(MeshSlices, AWrapperReachesTheSliceThroughItsCompanion)
{
    qor::WMeshSlice3D<float> wrapped;
    // Both wrappers are initialised right after construction, before any slice operation is called
    // on them.
    wrapped.initObjectInterface();
    wrapped.setNumOfVertices(2);
    ASSERT_TRUE(wrapped.enableFogCoords());
    wrapped.getMutableFogCoordsData()[1] = 0.5f;
    qor::WMeshSlice3D<float> target;
    target.initObjectInterface();
    // The argument is the source and the object called is the target: target starts empty and must
    // end up with the two vertices and the fog value 0.5 of wrapped.
    target.copy_Backwards(&wrapped);
    ASSERT_EQ(2u, target.getNumOfVertices());
    ASSERT_NE(nullptr, target.getFogCoordsData());
    EXPECT_EQ(0.5f, target.getFogCoordsData()[1]);
    // What a wrapper writes is read back as a plain slice, so stored data doesn't depend on
    // whether a wrapper was used.
    auto* read = projectTest::roundTrip<qor::MeshSlice3D<float> >(&wrapped, "json");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0.5f, read->getFogCoordsData()[1]);
    read->release();
}

} // namespace meshSliceTests
