// The 3D graphics engine: refusals by scene type, the walk over the root's draw order (hidden and
// not temporarily visible elements), and each mesh slice's interleaved vertex buffer and index list,
// including slices whose data would reach outside the buffers they are copied from or into.
#include "qor_api_project3DRecords.h"
#include "qor_element3D.h"
#include "qor_graphicsEngine3D.h"
#include "qor_api_projectInstances.h"
#include "recording_graphics_context.h"

#include <cstring>
#include <string>
#include <vector>

namespace graphicsEngine3DTests {

namespace {

using graphicsEngineTest::Calls;

const char* const DRAW_SCENE = "virtual bool_t qor::GraphicsEngine3D::drawScene(): ";

// A mesh slice holding its channels in plain arrays; only what the engine reads is answered.
class SliceStubs : public qor::Object, public virtual qor::IMeshSlice3D<float> {
public:
    typedef float T;
    QOR_IMESH_SLICE3D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class TestSlice : public SliceStubs {
public:

    ~TestSlice() override { setGraphicsAttribute(nullptr); }
    const guid_t& getClassGUID() const override { return QOR_MESH_SLICE_3D_CLASS_GUID; }
    bool_t isDirty() const override { return m_dirty; }
    void setDirty(bool_t dirty) override { m_dirty = dirty; }

    const qor::Array<qor::MeshTriangle3D<float> >& getTriangles() const override { return m_triangles; }
    const qor::Array<qor::MeshQuad3D<float> >& getQuads() const override { return m_quads; }
    uint32_t getNumOfVertices() const override { return uint32_t(m_vertices.size()); }
    const uint32_t* getVerticesData() const override { return m_vertices.empty() ? nullptr : m_vertices.data(); }
    const qor::Vector3<float>* getNormalsData() const override { return m_normals.empty() ? nullptr : m_normals.data(); }
    const qor::Vector4<float>* getColorsData(uint32_t set) const override
    {
        return set == 0 && !m_colors.empty() ? m_colors.data() : nullptr;
    }
    qor::IGraphicsAttribute* getGraphicsAttribute() const override { return m_attribute; }
    void setGraphicsAttribute(qor::IGraphicsAttribute* attribute) override
    {
        if (attribute != nullptr) attribute->addRef();
        if (m_attribute != nullptr) m_attribute->release();
        m_attribute = attribute;
    }

    void addTriangle(uint32_t a, uint32_t b, uint32_t c)
    {
        qor::MeshTriangle3D<float> face;
        face.m_indices[0] = a;
        face.m_indices[1] = b;
        face.m_indices[2] = c;
        m_triangles.pushBack(face);
    }
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        qor::MeshQuad3D<float> face;
        const uint32_t corners[] = {a, b, c, d};
        std::memcpy(face.m_indices, corners, sizeof(corners));
        m_quads.pushBack(face);
    }

    bool_t m_dirty = 1;
    qor::Array<qor::MeshTriangle3D<float> > m_triangles;
    qor::Array<qor::MeshQuad3D<float> > m_quads;
    std::vector<uint32_t> m_vertices;
    std::vector<qor::Vector3<float> > m_normals;
    std::vector<qor::Vector4<float> > m_colors;
    qor::IGraphicsAttribute* m_attribute = nullptr;
};

// A 3D element answering as a mesh: its hull's points, its slices and its bones buffer.
class MeshStubs : public qor::Element3D<float>, public virtual qor::IMeshElement3D<float> {
public:
    typedef float T;
    QOR_IPOLYGON_HULL_ELEMENT3D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IMESH_ELEMENT3D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class TestMesh : public MeshStubs {
public:

    TestMesh() : m_slices(qor_createObject<qor::IArrayOfObjects>()) {}
    ~TestMesh() override
    {
        m_slices->release();
        setDeviceBonesStorageBuffer(nullptr);
    }
    const guid_t& getClassGUID() const override { return QOR_MESH_ELEMENT_3D_CLASS_GUID; }
    const qor::PolygonHull3D<float>& getPolygonHull3D() const override { return m_hull; }
    const qor::GUIDReference<qor::IElement3D<float> >& getSkeletonRootNode() const override { return m_skeleton; }
    const qor::IArrayOfObjects* getSlices() const override { return m_slices; }
    void setDeviceBonesStorageBuffer(qor::IObject* buffer) override
    {
        if (buffer != nullptr) buffer->addRef();
        if (m_bones != nullptr) m_bones->release();
        m_bones = buffer;
    }

    qor::PolygonHull3D<float> m_hull;
    qor::GUIDReference<qor::IElement3D<float> > m_skeleton;
    qor::IArrayOfObjects* m_slices;
    qor::IObject* m_bones = nullptr;
};

class GraphicsEngines3D : public graphicsEngineTest::EngineBench<qor::GraphicsEngine3D> {
protected:
    void SetUp() override
    {
        EngineBench::SetUp();
        graphicsTest::registerGraphicsClass<qor::IVertexAttributesLayout, qor::VertexAttributesLayout>(m_data);
        m_scene = qor_createObject<qor::IScene3D<float> >();
        m_engine->setCurrentScene(m_scene);
        m_material = add(m_materials, new qor::Material());
    }
    void TearDown() override
    {
        m_engine->setCurrentScene(nullptr);
        m_scene->release();
        EngineBench::TearDown();
    }

    // A visible mesh under the scene's root (which holds it) with one dirty slice painted by a mesh
    // attribute naming the test material.
    TestMesh* addMesh(TestSlice*& slice, qor::IElement* parent = nullptr)
    {
        TestMesh* mesh = new TestMesh();
        mesh->getElementReserved()->setTempVisible(1);
        slice = new TestSlice();
        qor::MeshGraphicsAttribute* attribute = new qor::MeshGraphicsAttribute();
        attribute->getMutableMaterial().setGUID(m_material->getGUID());
        slice->setGraphicsAttribute(attribute);
        attribute->release();
        mesh->m_slices->pushBack(slice);
        slice->release();
        EXPECT_TRUE((parent != nullptr ? parent : m_scene->getMutableRoot(0))->pushBack(mesh));
        mesh->release();
        return mesh;
    }

    // A slice of four vertices over hull points 0..3, one quad, normals and colours.
    static void fillQuad(TestMesh* mesh, TestSlice* slice)
    {
        for (int point = 0; point < 4; ++point)
            mesh->m_hull.m_points.pushBack(qor::Vector3<float>(float(point), 10.0f + point, 20.0f + point));
        slice->m_vertices = {3, 2, 1, 0};
        slice->m_normals.assign(4, qor::Vector3<float>(0, 0, 1));
        slice->m_colors.assign(4, qor::Vector4<float>(1, 0.5f, 0.25f, 1));
        slice->addQuad(0, 1, 2, 3);
    }

    // A mesh named name under parent whose one slice is a fan of triangles over as many points plus
    // two: it draws as "draw3D 0 <3 x triangles>", which tells the meshes of a walk apart.
    TestMesh* addFan(const char* name, uint32_t triangles, qor::IElement* parent = nullptr)
    {
        TestSlice* slice = nullptr;
        TestMesh* mesh = addMesh(slice, parent);
        mesh->setName(name);
        for (uint32_t point = 0; point < triangles + 2; ++point) {
            mesh->m_hull.m_points.pushBack(qor::Vector3<float>(float(point), 0, 0));
            slice->m_vertices.push_back(point);
        }
        for (uint32_t triangle = 0; triangle < triangles; ++triangle) slice->addTriangle(0, triangle + 1, triangle + 2);
        return mesh;
    }

    // A visible element of class Interface under parent, which holds it.
    template <class Interface>
    Interface* addVisible(qor::IElement* parent)
    {
        Interface* element = qor_createObject<Interface>();
        element->getElementReserved()->setTempVisible(1);
        EXPECT_TRUE(parent->pushBack(element));
        element->release();
        return element;
    }

    void layout(std::initializer_list<std::pair<qor::VertexAttributeFormatEnum, qor::VariableTypeEnum> > entries)
    {
        qor::IVertexAttributesLayout* vertexLayout = m_material->getMutableVertexAttributesLayout(0);
        uint32_t location = 0;
        for (const auto& entry : entries) vertexLayout->insertVertexAttribute(entry.first, entry.second, location++, 1);
    }

    Calls drawFrame(bool_t expected = 1)
    {
        m_context->takeCalls();
        EXPECT_TRUE(m_engine->beginIteration());
        EXPECT_EQ(expected, m_engine->drawScene());
        m_engine->endIteration();
        Calls calls = m_context->takeCalls();
        // The material's resolution is the engine's base's business.
        Calls drawing;
        for (const std::string& call : calls)
            if (call.find("material") == std::string::npos) drawing.push_back(call);
        return drawing;
    }

    template <typename V>
    V valueAt(size_t offset) const
    {
        V value;
        std::memcpy(static_cast<void*>(&value), m_context->m_vertexData.data() + offset, sizeof(V));
        return value;
    }

    qor::IScene3D<float>* m_scene = nullptr;
    qor::Material* m_material = nullptr;
};

} // namespace

TEST_F(GraphicsEngines3D, RefusalsAndSceneTypes)
{
    EXPECT_STREQ("GraphicsEngine3D", m_engine->getClassName().m_data);
    EXPECT_TRUE(m_engine->findClassGUID(QOR_GRAPHICS_ENGINE_CLASS_GUID));
    EXPECT_TRUE(m_engine->findClassGUID(QOR_GRAPHICS_ENGINE_3D_CLASS_GUID));
    EXPECT_FALSE(m_engine->findClassGUID(QOR_GRAPHICS_ENGINE_2D_CLASS_GUID));

    TestSlice* slice = nullptr;
    TestMesh* mesh = addMesh(slice);
    fillQuad(mesh, slice);
    layout({{qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT}});

    // A double scene draws nothing; a scene of no scalar type is refused.
    qor::IScene* doubleScene = qor_createObject<qor::IScene3D<double> >();
    doubleScene->getMutableRoot(0);
    m_engine->setCurrentScene(doubleScene);
    EXPECT_EQ(Calls(), drawFrame());
    qor::IScene* plainScene = qor_createObject<qor::IScene>();
    qor::IElement* plainElement = qor_createObject<qor::IElement>();
    plainScene->getMutableRoot(0)->pushBack(plainElement);
    plainElement->release();
    m_engine->setCurrentScene(plainScene);
    char expected[160];
    std::snprintf(expected, sizeof(expected), "Current scene:0x%" PRIxPTR " class variable type:0x4E is not supported\n",
                  reinterpret_cast<uintptr_t>(plainScene));
    EXPECT_EQ(std::string(DRAW_SCENE) + expected, objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    m_engine->setCurrentScene(nullptr);
    EXPECT_EQ(std::string(DRAW_SCENE) + "Current scene is NULL. Cannot do anything.\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    m_engine->setResourcesHandler(nullptr);
    EXPECT_EQ(std::string(DRAW_SCENE) + "Graphics engine doesn't have a resources handler. Cannot do anything.\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_engine->drawScene()); }));
    doubleScene->release();
    plainScene->release();
}

TEST_F(GraphicsEngines3D, MeshSlicesBecomeInterleavedBuffersOnce)
{
    TestSlice* slice = nullptr;
    TestMesh* mesh = addMesh(slice);
    fillQuad(mesh, slice);
    // Position 12, custom 0, normal 12, colour 16 bytes: stride 40; the custom bytes stay zero.
    layout({{qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT},
            {qor::VERTEX_ATTRIBUTE_FORMAT_NORMAL, qor::VARIABLE_TYPE_VECTOR3_FLOAT},
            {qor::VERTEX_ATTRIBUTE_FORMAT_TANGENT, qor::VARIABLE_TYPE_VECTOR3_FLOAT},
            {qor::VERTEX_ATTRIBUTE_FORMAT_COLOR1, qor::VARIABLE_TYPE_VECTOR4_FLOAT}});
    const uint32_t stride = m_material->getVertexAttributesLayout()->getStride();
    ASSERT_EQ(52u, stride);
    EXPECT_EQ((Calls{"create vertices 208", "create indices 6 24", "draw3D 0 6"}), drawFrame());
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 1, 3, 2}), m_context->m_indexData);
    // Vertex 1 takes hull point 2; no tangents: zero bytes.
    EXPECT_EQ(qor::Vector3<float>(2, 12, 22), valueAt<qor::Vector3<float> >(stride));
    EXPECT_EQ(qor::Vector3<float>(0, 0, 1), valueAt<qor::Vector3<float> >(stride + 12));
    EXPECT_EQ(qor::Vector3<float>(0, 0, 0), valueAt<qor::Vector3<float> >(stride + 24));
    EXPECT_EQ(qor::Vector4<float>(1, 0.5f, 0.25f, 1), valueAt<qor::Vector4<float> >(stride + 36));
    EXPECT_FALSE(slice->isDirty());

    // A clean slice is drawn from its buffers; a hidden or invisible mesh not at all.
    EXPECT_EQ(Calls{"draw3D 0 6"}, drawFrame());
    mesh->getElementReserved()->setTempVisible(0);
    EXPECT_EQ(Calls(), drawFrame());
    mesh->getElementReserved()->setTempVisible(1);
    mesh->setHidden(1);
    EXPECT_EQ(Calls(), drawFrame());
}

// The walk below the root: an instance draws its unfolded aspect and then its own children; a
// multi-aspect element only the layers of its running aspect, none of its children; a shortcut
// target even when hidden; an element not temporarily visible nothing of its subtree.
TEST_F(GraphicsEngines3D, WalkThroughInstancesAspectsAndShortcuts)
{
    layout({{qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT}});
    qor::IElement* root = m_scene->getMutableRoot(0);
    root->setShortcutArrivalKeyword(qor::String("scene"));
    root->getElementReserved()->setTempVisible(1);

    // Instance: aspect (1 triangle), then its own child (2).
    qor::IInstanceElement3D<float>* instance = addVisible<qor::IInstanceElement3D<float> >(root);
    qor::IElement3D<float>* content = qor_createObject<qor::IElement3D<float> >();
    instance->setUnfoldedAspect(content);
    content->release();
    // The instance unfolds a clone of the content: the mesh goes below the clone.
    qor::IElement3D<float>* aspect = instance->getUnfoldedAspect();
    ASSERT_NE(nullptr, aspect);
    aspect->getElementReserved()->setTempVisible(1);
    addFan("aspectMesh", 1, aspect);
    addFan("instanceChild", 2, instance);

    // Multi-aspect: the running aspect shows its first child (3), not its second (4).
    qor::IMultiAspectElement3D<float>* multiAspect = addVisible<qor::IMultiAspectElement3D<float> >(root);
    TestMesh* shown = addFan("shownLayer", 3, multiAspect);
    addFan("otherChild", 4, multiAspect);
    qor::IElementAspect* normal = qor_createObject<qor::IElementAspect>();
    normal->setFeature("Normal");
    normal->setState("Normal");
    normal->setAction("Normal");
    normal->pushBackElementLayer(shown->getGUID());
    ASSERT_TRUE(multiAspect->pushBackAspect(normal));
    normal->release();
    ASSERT_TRUE(multiAspect->selectAspectAction("Normal"));

    // Shortcut: a hidden mesh of the root (5) reached from a plain element.
    TestMesh* hiddenTarget = addFan("hiddenTarget", 5);
    hiddenTarget->setHidden(1);
    qor::IElement3D<float>* departure = addVisible<qor::IElement3D<float> >(root);
    departure->setShortcutDeparture(qor::String("scene"), qor::String("hiddenTarget"), 0);
    ASSERT_EQ(static_cast<qor::IElement*>(hiddenTarget), departure->findByShortcut());

    const Calls drawn = drawFrame();
    Calls draws;
    for (const std::string& call : drawn)
        if (call.rfind("draw3D", 0) == 0) draws.push_back(call);
    EXPECT_EQ((Calls{"draw3D 0 3", "draw3D 0 6", "draw3D 0 9", "draw3D 0 15"}), draws);

    // Not temporarily visible: nothing below the instance, the multi-aspect element or the departure.
    instance->getElementReserved()->setTempVisible(0);
    multiAspect->getElementReserved()->setTempVisible(0);
    departure->getElementReserved()->setTempVisible(0);
    EXPECT_EQ(Calls(), drawFrame());
}

// An attribute narrower than its channel takes only its own bytes: a two-float position of stride 8
// gets x and y of each point, nothing past the vertex.
TEST_F(GraphicsEngines3D, NarrowAttributesTakeOnlyTheirBytes)
{
    TestSlice* slice = nullptr;
    TestMesh* mesh = addMesh(slice);
    fillQuad(mesh, slice);
    layout({{qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR2_FLOAT}});
    ASSERT_EQ(8u, m_material->getVertexAttributesLayout()->getStride());
    EXPECT_EQ((Calls{"create vertices 32", "create indices 6 24", "draw3D 0 6"}), drawFrame());
    EXPECT_EQ(qor::Vector2<float>(0, 10), valueAt<qor::Vector2<float> >(24));
}

// A slice whose data reaches beyond what it is read from or written into is not built: the
// WARNING, the slice loses its attribute and is skipped from then on.
TEST_F(GraphicsEngines3D, SlicesOutOfBoundsAreNotBuilt)
{
    const struct {
        const char* m_name;
        uint32_t m_vertexIndex;
        uint32_t m_faceIndex;
    } cases[] = {
        {"a vertex naming a point the hull lacks", 4, 3},
        {"a face naming a vertex the slice lacks", 0, 4},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        m_engine->setCurrentScene(nullptr);
        m_scene->release();
        m_scene = qor_createObject<qor::IScene3D<float> >();
        m_engine->setCurrentScene(m_scene);
        m_material->clearVertexAttributesLayout();
        layout({{qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT}});
        TestSlice* slice = nullptr;
        TestMesh* mesh = addMesh(slice);
        fillQuad(mesh, slice);
        slice->m_vertices[1] = entry.m_vertexIndex;
        slice->m_quads[0].m_indices[3] = entry.m_faceIndex;
        Calls calls;
        const std::string log = objectTest::logOf([&] { calls = drawFrame(); });
        EXPECT_NE(std::string::npos, log.find("Unable to calculate the vertex buffer for mesh slice 3D:")) << log;
        EXPECT_EQ(Calls(), calls);
        EXPECT_EQ(nullptr, slice->getGraphicsAttribute());
        EXPECT_EQ(Calls(), drawFrame());
    }
}

// The context refusing the index buffer keeps the new vertex buffer on the attribute and fails the
// slice; a skeleton root that is no 3D element gives no bones buffer.
TEST_F(GraphicsEngines3D, RefusedIndexBufferFailsTheSlice)
{
    TestSlice* slice = nullptr;
    TestMesh* mesh = addMesh(slice);
    fillQuad(mesh, slice);
    layout({{qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT}});
    qor::IMeshGraphicsAttribute* attribute = dynamic_cast<qor::IMeshGraphicsAttribute*>(slice->getGraphicsAttribute());
    attribute->addRef();
    m_context->m_createIndices = 0;
    const std::string log = objectTest::logOf([&] {
        EXPECT_EQ((Calls{"create vertices 48", "create indices 6 24"}), drawFrame());
    });
    EXPECT_NE(std::string::npos, log.find("Unable to calculate the vertex buffer")) << log;
    EXPECT_NE(nullptr, attribute->getDeviceVertexBuffer(0));
    EXPECT_EQ(nullptr, attribute->getDeviceIndexBuffer(0));
    attribute->release();
    EXPECT_EQ(nullptr, mesh->m_bones);
}

} // namespace graphicsEngine3DTests
