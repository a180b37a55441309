// Mesh elements: the skinning (the four strongest influences per point, the skeleton numbering, the
// lookups by GUID with their WARNINGs, indices outside the hull, foreign entries), copies that
// leave the references dirty and the device buffer behind, and the four formats.
#include "project_test_support.h"
#include "qor_boneBinding.h"
#include "qor_meshElement.h"
#include "qor_meshSlice.h"

#include <string>
#include <vector>

namespace {

class MeshElements : public projectTest::StartedProject {};

typedef qor::MeshElement3D<float> Mesh;

// A mesh that counts the live instances, so that a test sees the tree free it.
struct CountedMesh : public Mesh {
    static int& alive()
    {
        static int count = 0;
        return count;
    }
    CountedMesh() { ++alive(); }
    ~CountedMesh() override { --alive(); }
};

template <class Interface>
Interface* addChild(qor::IElement* parent, const char* name)
{
    Interface* child = qor_createObject<Interface>();
    EXPECT_NE(nullptr, child);
    child->setName(name);
    parent->pushBack(child);
    child->release();
    return child;
}

// A skeleton top with children A (with A1), B and C, then the mesh; the mesh's hull has points
// points, its skeleton root is the top, and it holds one slice whose vertex i shows point i.
struct Scene {
    qor::IElement3D<float>* m_top;
    qor::IElement3D<float>* m_a;
    qor::IElement3D<float>* m_a1;
    qor::IElement3D<float>* m_b;
    qor::IElement3D<float>* m_c;
    Mesh* m_mesh;
    qor::MeshSlice3D<float>* m_slice;

    explicit Scene(uint32_t points)
    {
        m_top = qor_createObject<qor::IElement3D<float> >();
        m_a = addChild<qor::IElement3D<float> >(m_top, "A");
        m_a1 = addChild<qor::IElement3D<float> >(m_a, "A1");
        m_b = addChild<qor::IElement3D<float> >(m_top, "B");
        m_c = addChild<qor::IElement3D<float> >(m_top, "C");
        m_mesh = new CountedMesh();
        m_mesh->setName("mesh");
        m_top->pushBack(m_mesh);
        m_mesh->release();
        for (uint32_t point = 0; point < points; ++point)
            m_mesh->getMutablePolygonHull3D().m_points.pushBack(qor::Vector3<float>(float(point), 0, 0));
        m_mesh->getMutableSkeletonRootNode().setGUID(m_top->getGUID());
        m_slice = new qor::MeshSlice3D<float>();
        m_slice->setNumOfVertices(points);
        for (uint32_t vertex = 0; vertex < points; ++vertex) m_slice->getMutableVerticesData()[vertex] = vertex;
        m_slice->enableBones();
        m_mesh->getMutableSlices(0)->pushBack(m_slice);
        m_slice->release();
    }
    ~Scene()
    {
        if (m_top != nullptr) m_top->release();
    }

    // A binding of node with the given (point, weight) pairs.
    void bind(qor::IElement3D<float>* node, std::initializer_list<std::pair<uint32_t, float> > weights)
    {
        qor::BoneBinding3D<float>* binding = new qor::BoneBinding3D<float>();
        binding->getMutableNodeReference().setGUID(node != nullptr ? node->getGUID() : guid_t{});
        binding->getMutableOffsetMatrix().translate(qor::Vector3<float>(1, 2, 3));
        for (const auto& pair : weights) {
            qor::BoneWeight<float> weight;
            weight.m_pointIndex = pair.first;
            weight.m_weight = pair.second;
            binding->getMutableWeights().pushBack(weight);
        }
        m_mesh->getMutableBoneBindings(0)->pushBack(binding);
        binding->release();
    }

    std::vector<float> weightsOf(uint32_t vertex) const
    {
        const float* w = m_slice->getBoneWeightsData() + 4 * vertex;
        return {w[0], w[1], w[2], w[3]};
    }
    std::vector<uint32_t> bonesOf(uint32_t vertex) const
    {
        const uint32_t* b = m_slice->getBoneIndicesData() + 4 * vertex;
        return {b[0], b[1], b[2], b[3]};
    }
};

std::string guidText(const guid_t& guid)
{
    char text[QOR_GUID_TEXT_SIZE];
    qor_formatGUID(guid, text);
    return text;
}

} // namespace

TEST_F(MeshElements, TheFourStrongestInfluencesOfEachPoint)
{
    // Weight k comes from the binding of node k: A, A1, B, C, the mesh (skeleton indices 1 to 5).
    const struct {
        std::vector<float> m_weights;
        std::vector<float> m_kept;
        std::vector<uint32_t> m_bones;
        uint32_t m_total;
    } rows[] = {
        {{0.1f, 0.5f, 0.2f, 0.4f, 0.3f}, {0.3f, 0.5f, 0.2f, 0.4f}, {5, 2, 3, 4}, 4},
        {{0.2f, 0.2f, 0.5f, 0.5f, 0.3f}, {0.3f, 0.2f, 0.5f, 0.5f}, {5, 2, 3, 4}, 4},
        // A weight equal to the smallest is dropped.
        {{0.2f, 0.2f, 0.5f, 0.5f, 0.2f}, {0.2f, 0.2f, 0.5f, 0.5f}, {1, 2, 3, 4}, 4},
        {{0.7f, 0.1f}, {0.7f, 0.1f, 0, 0}, {1, 2, 0, 0}, 2},
        {{}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_weights.size());
        Scene scene(2);
        qor::IElement3D<float>* nodes[] = {scene.m_a, scene.m_a1, scene.m_b, scene.m_c, scene.m_mesh};
        for (size_t index = 0; index < row.m_weights.size(); ++index) scene.bind(nodes[index], {{1, row.m_weights[index]}});
        // A point index beyond the hull changes nothing; point 0 has no influence.
        scene.bind(scene.m_b, {{7, 0.9f}});
        scene.m_mesh->calculateVertexAttributesForBones();
        EXPECT_EQ(row.m_kept, scene.weightsOf(1));
        EXPECT_EQ(row.m_bones, scene.bonesOf(1));
        EXPECT_EQ(row.m_total, scene.m_slice->getBoneTotalsData()[1]);
        EXPECT_EQ(std::vector<float>(4, 0.0f), scene.weightsOf(0));
        EXPECT_EQ(0u, scene.m_slice->getBoneTotalsData()[0]);
    }
}

TEST_F(MeshElements, TheSkeletonIsNumberedAndResolvedByGUID)
{
    Scene scene(3);
    scene.bind(scene.m_a1, {{0, 0.5f}});
    scene.bind(scene.m_top, {{1, 0.5f}});
    // A slice without bone channels is left alone; an entry that is no slice is skipped.
    qor::MeshSlice3D<float>* plain = new qor::MeshSlice3D<float>();
    plain->setNumOfVertices(2);
    plain->enableFogCoords();
    scene.m_mesh->getMutableSlices(0)->pushBack(plain);
    scene.m_mesh->getMutableBoneBindings(0)->pushBack(plain);
    plain->release();
    qor::BoneBinding3D<float>* stranger = new qor::BoneBinding3D<float>();
    scene.m_mesh->getMutableSlices(0)->pushBack(stranger);
    stranger->release();

    std::string log = objectTest::logOf([&] { scene.m_mesh->calculateVertexAttributesForBones(); });
    qor::IElement3D<float>* walk[] = {scene.m_top, scene.m_a, scene.m_a1, scene.m_b, scene.m_c, scene.m_mesh};
    for (uint32_t index = 0; index < 6; ++index) EXPECT_EQ(index, walk[index]->getElement3DReserved()->getTempMatrixIndex());
    EXPECT_EQ(2u, scene.bonesOf(0)[0]);
    qor::Matrix4x4<float> offset;
    offset.translate(qor::Vector3<float>(1, 2, 3));
    EXPECT_TRUE(offset == scene.m_a1->getElement3DReserved()->getTempOffsetMatrix());
    // The root is not among its own descendants: its binding loses its node.
    EXPECT_NE(std::string::npos, log.find("void qor::MeshElement3D<T>::calculateVertexAttributesForBones() [with T = "
                                          "float]: Unable to find node with guid " +
                                          guidText(scene.m_top->getGUID()) + " used by bone binding. Remove link"))
        << log;
    EXPECT_NE(std::string::npos, log.find("Entry 2 of the slices is no mesh slice")) << log;
    EXPECT_NE(std::string::npos, log.find("Entry 2 of the bone bindings is no bone binding")) << log;
    EXPECT_EQ(0u, scene.m_slice->getBoneTotalsData()[1]);
    EXPECT_NE(nullptr, plain->getFogCoordsData());
    EXPECT_EQ(nullptr, plain->getBoneWeightsData());
    EXPECT_FALSE(scene.m_mesh->getSkeletonRootNode().isDirty());
    // The root is an ancestor: the reference keeps its GUID, not a count on it.
    EXPECT_EQ(nullptr, scene.m_mesh->getSkeletonRootNode().getObject());

    // A second run logs nothing new about nodes and gives the same channels.
    const std::vector<uint32_t> bones = scene.bonesOf(0);
    log = objectTest::logOf([&] { scene.m_mesh->calculateVertexAttributesForBones(); });
    EXPECT_EQ(std::string::npos, log.find("Unable to find")) << log;
    EXPECT_EQ(bones, scene.bonesOf(0));

    // A re-targeted skeleton root resolves on the next run: B as the root numbers B alone.
    qor::HashMap<guid_t, guid_t> map;
    map.pushBack(scene.m_top->getGUID(), scene.m_b->getGUID(), nullptr);
    scene.m_mesh->replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(scene.m_mesh->getSkeletonRootNode().isDirty());
    log = objectTest::logOf([&] { scene.m_mesh->calculateVertexAttributesForBones(); });
    // The mesh is no descendant of B: not found, link removed, the slices untouched.
    EXPECT_NE(std::string::npos, log.find("Unable to find skeleton root node with guid:" +
                                          guidText(scene.m_b->getGUID()) + " referenced by this mesh. Remove link"))
        << log;
    EXPECT_TRUE(scene.m_mesh->getSkeletonRootNode().getGUID() == guid_t{});
    EXPECT_EQ(bones, scene.bonesOf(0));

    // A null skeleton GUID only clears the flag.
    scene.m_mesh->getMutableSkeletonRootNode().setDirty(1);
    log = objectTest::logOf([&] { scene.m_mesh->calculateVertexAttributesForBones(); });
    EXPECT_TRUE(log.empty()) << log;
    EXPECT_FALSE(scene.m_mesh->getSkeletonRootNode().isDirty());
}

TEST_F(MeshElements, ReleasingTheSceneFreesASkinnedMesh)
{
    const int before = CountedMesh::alive();
    Scene scene(2);
    ASSERT_EQ(before + 1, CountedMesh::alive());
    scene.bind(scene.m_a1, {{0, 0.5f}});
    scene.bind(scene.m_b, {{1, 0.5f}});
    // A bone binding may name the mesh itself, which holds the binding.
    scene.bind(scene.m_mesh, {{1, 0.25f}});
    // Skinned twice: the root found once, then found again by its GUID.
    const std::string log = objectTest::logOf([&] {
        scene.m_mesh->calculateVertexAttributesForBones();
        scene.m_mesh->calculateVertexAttributesForBones();
    });
    EXPECT_TRUE(log.find("Unable to find skeleton root") == std::string::npos) << log;
    EXPECT_TRUE(scene.m_top->getGUID() == scene.m_mesh->getSkeletonRootNode().getGUID());
    EXPECT_EQ(2u, scene.bonesOf(0)[0]);
    EXPECT_EQ(5u, scene.bonesOf(1)[1]);
    scene.m_top->release();
    scene.m_top = nullptr;
    EXPECT_EQ(before, CountedMesh::alive());
}

TEST_F(MeshElements, VerticesBeyondTheHullGetNoInfluence)
{
    Scene scene(2);
    scene.bind(scene.m_a, {{0, 0.25f}, {1, 0.75f}, {1000000, 1.0f}});
    scene.m_slice->setNumOfVertices(3);
    scene.m_slice->getMutableVerticesData()[2] = 0xFFFFFFFFu;
    scene.m_slice->getMutableBoneWeightsData()[8] = 5;
    scene.m_mesh->calculateVertexAttributesForBones();
    EXPECT_EQ(0.25f, scene.weightsOf(0)[0]);
    EXPECT_EQ(0.75f, scene.weightsOf(1)[0]);
    EXPECT_EQ(std::vector<float>(4, 0.0f), scene.weightsOf(2));
    EXPECT_EQ(0u, scene.m_slice->getBoneTotalsData()[2]);
}

TEST_F(MeshElements, CopiesLeaveReferencesDirtyAndTheBufferBehind)
{
    Scene scene(2);
    scene.bind(scene.m_a, {{0, 0.5f}});
    scene.m_mesh->calculateVertexAttributesForBones();
    qor::BoneBinding3D<float>* buffer = new qor::BoneBinding3D<float>();
    scene.m_mesh->setDeviceBonesStorageBuffer(buffer);
    scene.m_mesh->setDeviceBonesStorageBuffer(scene.m_mesh->getDeviceBonesStorageBuffer());
    buffer->release();
    ASSERT_EQ(buffer, scene.m_mesh->getDeviceBonesStorageBuffer());

    qor::IObject* cloned = scene.m_mesh->clone();
    auto* clone = dynamic_cast<Mesh*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(nullptr, clone->getDeviceBonesStorageBuffer());
    EXPECT_TRUE(clone->getSkeletonRootNode().isDirty());
    EXPECT_EQ(nullptr, clone->getSkeletonRootNode().getObject());
    EXPECT_TRUE(clone->getSkeletonRootNode().getGUID() == scene.m_top->getGUID());
    ASSERT_NE(nullptr, clone->getSlices());
    EXPECT_NE(scene.m_mesh->getSlices(), clone->getSlices());
    EXPECT_EQ(1u, clone->getSlices()->getSize());
    ASSERT_NE(nullptr, clone->getBoneBindings());
    EXPECT_NE(scene.m_mesh->getBoneBindings(), clone->getBoneBindings());
    auto* binding = dynamic_cast<qor::IBoneBinding3D<float>*>(*clone->getBoneBindings()->beginConst());
    ASSERT_NE(nullptr, binding);
    EXPECT_TRUE(binding->getNodeReference().isDirty());
    EXPECT_TRUE(clone->findClassGUID(QOR_POLYGON_HULL_ELEMENT_3D_CLASS_GUID));
    EXPECT_TRUE(clone->findClassGUID(QOR_ELEMENT_3D_CLASS_GUID));
    EXPECT_FALSE(clone->findClassGUID(QOR_SHAPE_ELEMENT_3D_CLASS_GUID));
    EXPECT_EQ(nullptr, clone->getVariableReferenceByPath("slices"));

    // The other scalar instance is refused; handing the element its own bindings keeps them.
    qor::MeshElement3D<double> other;
    const std::string log = objectTest::logOf([&] { clone->copy(&other); });
    EXPECT_NE(std::string::npos, log.find("not a MeshElement3D{float} object")) << log;
    EXPECT_EQ(1u, clone->getSlices()->getSize());
    clone->setBoneBindings(clone->getBoneBindings());
    ASSERT_NE(nullptr, clone->getBoneBindings());
    EXPECT_EQ(1u, clone->getBoneBindings()->getSize());
    clone->setBoneBindings(nullptr);
    EXPECT_EQ(nullptr, clone->getBoneBindings());
    cloned->release();
}

TEST_F(MeshElements, RoundTripsInEveryFormat)
{
    Scene scene(3);
    scene.bind(scene.m_b, {{2, 0.5f}});
    scene.m_slice->enableNormals();
    qor::MeshElement3D<double> twice;
    twice.getMutablePolygonHull3D().m_points.pushBack(qor::Vector3<double>(1, 2, 3));
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<Mesh>(scene.m_mesh, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(3u, read->getPolygonHull3D().m_points.getSize());
        EXPECT_TRUE(read->getSkeletonRootNode().getGUID() == scene.m_top->getGUID());
        ASSERT_NE(nullptr, read->getSlices());
        ASSERT_EQ(1u, read->getSlices()->getSize());
        auto* slice = dynamic_cast<qor::IMeshSlice3D<float>*>(read->getMutableSlices(0)->get(0));
        ASSERT_NE(nullptr, slice);
        EXPECT_EQ(3u, slice->getNumOfVertices());
        EXPECT_NE(nullptr, slice->getNormalsData());
        ASSERT_NE(nullptr, read->getBoneBindings());
        EXPECT_EQ(1u, read->getBoneBindings()->getSize());
        EXPECT_EQ(std::string("mesh"), read->getName().m_data);
        read->release();
        auto* readTwice = projectTest::roundTrip<qor::MeshElement3D<double> >(&twice, format);
        ASSERT_NE(nullptr, readTwice);
        EXPECT_EQ(nullptr, readTwice->getSlices());
        EXPECT_EQ(nullptr, readTwice->getBoneBindings());
        EXPECT_EQ(3.0, readTwice->getPolygonHull3D().m_points[0].z);
        readTwice->release();
    }
    projectTest::readEveryPrefix(scene.m_mesh);
}

TEST_F(MeshElements, AHullOfTwoToTheThirtyPointsIsNotSkinned)
{
    Scene scene(2);
    scene.bind(scene.m_a, {{0, 0.25f}});
    // Outside storage that claims 2^30 points: the size alone is refused, no point is read.
    qor::Vector3<float> few[2];
    scene.m_mesh->getMutablePolygonHull3D().m_points.bindFixedSizeData(few, 1ul << 30);
    const std::string log = objectTest::logOf([&] { scene.m_mesh->calculateVertexAttributesForBones(); });
    EXPECT_NE(std::string::npos, log.find("The hull has 1073741824 points")) << log;
    EXPECT_EQ(0.0f, scene.weightsOf(0)[0]);
    EXPECT_EQ(0u, scene.m_slice->getBoneTotalsData()[0]);
}
