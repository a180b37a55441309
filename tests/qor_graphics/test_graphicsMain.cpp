#include "graphics_test_support.h"
#include "qor_coreMain.h"
#include "qor_elementAttribute.h"
#include "qor_graphicsMain.h"
#include "qor_pictureMain.h"
#include "qor_projectMain.h"

#include <string>
#include <vector>

namespace {

// Prefix of the log lines that a failing start writes. The deinitialise warning in the last test
// is expected without it.
const char* const GRAPHICS_INITIALIZE = "bool_t qor::graphicsInitialize(ApplicationData*): ";

// The built graphics classes with their creation-table entries, in entry order.
struct GraphicsClass {
    // Used both as the name to create by and as the text getClassName() must return.
    const char* m_name;
    // Index into m_graphics->m_entries.
    unsigned int m_entry;
};
// The order matters: a row's position gives the expected place among the registered names, while
// the entry number gives the slot. The two part near the end, where 59 is followed by 61; slot 60
// belongs to a class that is not registered by name and is checked separately.
const std::vector<GraphicsClass> g_graphicsClasses = {
    {"MaterialGraphicsAttribute", 0}, {"DrawingAttribute", 1}, {"MeshGraphicsAttribute", 2},
    {"MaterialNode", 3},          {"ScalarMaterialNode", 4},    {"Vector2MaterialNode", 5},
    {"Vector3MaterialNode", 6},   {"Vector4MaterialNode", 7},   {"Matrix3x3MaterialNode", 8},
    {"Matrix4x4MaterialNode", 9}, {"ColorRGBMaterialNode", 10}, {"ColorRGBAMaterialNode", 11},
    {"PatternTexture2DMaterialNode", 12}, {"LinearPatternTexture2DMaterialNode", 13},
    {"RadialPatternTexture2DMaterialNode", 14},
    {"ShaderProgramTexture2DMaterialNode", 15},
    {"ImageTexture2DMaterialNode", 16}, {"OperatorMaterialNode", 17}, {"FunctionMaterialNode", 18},
    {"MaterialStage", 19},        {"DisplacementMaterialStage", 20}, {"BaseColorMaterialStage", 21},
    {"LightingMaterialStage", 22}, {"OpacityMaterialStage", 23},  {"EmissiveMaterialStage", 24},
    {"Material", 25},
    {"Texture", 26},
    {"Texture1D", 27},            {"ImageTexture1D", 28},         {"Texture2D", 29},
    {"ImageTexture2D", 30},       {"Texture3D", 31},              {"ImageTexture3D", 32},
    {"UniformBuffer", 33}, {"UniformBufferDescriptor", 34}, {"VertexAttributesLayout", 35},
    {"GraphicsContext", 36}, {"GraphicsDevice", 37}, {"Draw2DRenderingLayer", 38},
    {"Draw3DRenderingLayer", 39}, {"DeviceTexture", 40}, {"DeviceTexture1D", 41},
    {"DeviceImageTexture1D", 42}, {"DeviceTexture2D", 43}, {"DeviceImageTexture2D", 44},
    {"DeviceTexture3D", 45}, {"DeviceImageTexture3D", 46}, {"DeviceVertexBuffer", 47},
    {"DeviceIndexBuffer", 48}, {"DeviceUniformBuffer", 49}, {"DeviceMaterial", 50},
    {"DeviceCommandBuffer2D", 51}, {"DeviceCommandBuffer3D", 52}, {"DeviceDrawable", 53},
    {"DeviceWindowDrawable", 54}, {"DeviceOffscreenDrawable", 55}, {"GraphicsEngine", 56},
    {"GraphicsEngine2D", 57}, {"GraphicsEngine3D", 58}, {"DeviceFontFace", 59}, {"DevicePathBuffer", 61},
    {"DeviceStorageBuffer", 62},
};

// Names come back in list order, which the caller relies on to find the graphics classes at the
// tail. They are copied into strings, so a result can be held and compared with a later one.
std::vector<std::string> registeredNames(qor::ApplicationData* data)
{
    std::vector<std::string> names;
    for (auto it = data->m_objectAllocators.begin(); it != data->m_objectAllocators.end(); ++it)
        names.push_back(it->m_first.m_data);
    return names;
}

// Listed front to back. Starts use pushFront, so index 0 is the module that queued last.
std::vector<qor::deinitialize_FUNC> deinitializers(qor::ApplicationData* data)
{
    std::vector<qor::deinitialize_FUNC> functions;
    for (auto it = data->m_deinitializers.begin(); it != data->m_deinitializers.end(); ++it) functions.push_back(*it);
    return functions;
}

// Counts the non-null slots over the whole table, so a slot filled by mistake shows up as well as
// one left out.
unsigned int filledEntries(qor::ApplicationData* data)
{
    unsigned int filled = 0;
    for (unsigned int entry = 0; entry < data->m_graphics->m_entryCount; ++entry)
        if (data->m_graphics->m_entries[entry] != nullptr) ++filled;
    return filled;
}

// Stand-ins for the picture and project starts: each starts core as the real ones do and queues a
// deinitialiser of its own, so that the order of the list shows who went first.
void stubPictureDeinitialize() {}
void stubProjectDeinitialize() {}
// Core is started before the push, so core's deinitialiser ends up behind this one. If core fails,
// nothing is queued.
bool_t stubPictureInitialize(qor::ApplicationData* data)
{
    if (!data->coreInitialize()) return 0;
    data->m_deinitializers.pushFront(&stubPictureDeinitialize);
    return 1;
}
// Besides starting core, this fills the project table's creator for the graphics attribute, under
// that table's write lock, before graphics registers its own attribute classes.
bool_t stubProjectInitialize(qor::ApplicationData* data)
{
    if (!data->coreInitialize()) return 0;
    // The graphics attributes extend the project module's attribute.
    data->m_project->m_lock.writeLock();
    qor::setCoreCreator<qor::IGraphicsAttribute, qor::GraphicsAttribute>(data->m_project);
    data->m_project->m_lock.unlock();
    data->m_deinitializers.pushFront(&stubProjectDeinitialize);
    return 1;
}

// A fresh registry whose graphics start is the graphics module, with stand-ins for the picture and
// project modules.
class GraphicsModule : public objectTest::CurrentRegistry {
protected:
    // The base set-up has to come first, since the lines after it write through m_data. Only entry
    // points are set here; no module in them is started until a test asks for it.
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_GRAPHICS] = &qor::graphicsInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &stubPictureInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_PROJECT] = &stubProjectInitialize;
    }
};

} // namespace

// Because each start pushes to the front, the expected list graphics, project, picture, core means
// the start order was core, picture, project, graphics.
TEST_F(GraphicsModule, StartsItsDependenciesFirstAndIsTakenDownFirst)
{
    ASSERT_TRUE(m_data->graphicsInitialize());
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    EXPECT_EQ(&stubPictureInitialize, m_data->m_moduleEntryPoints[qor::MODULE_PICTURE]);
    EXPECT_EQ(&stubProjectInitialize, m_data->m_moduleEntryPoints[qor::MODULE_PROJECT]);
    for (qor::ModuleEnum module :
         {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_PICTURE, qor::MODULE_PROJECT, qor::MODULE_GRAPHICS})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[module]);
    const std::vector<qor::deinitialize_FUNC> functions = deinitializers(m_data);
    // At least four, not exactly four: only the front of the queue is pinned down, and further
    // entries may follow core's.
    ASSERT_GE(functions.size(), 4u);
    EXPECT_EQ(&qor::graphicsDeinitialize, functions[0]);
    EXPECT_EQ(&stubProjectDeinitialize, functions[1]);
    EXPECT_EQ(&stubPictureDeinitialize, functions[2]);
    EXPECT_EQ(&qor::coreDeinitialize, functions[3]);
}

TEST_F(GraphicsModule, RegistersEachBuiltClassByNameAndFillsItsEntry)
{
    ASSERT_TRUE(m_data->graphicsInitialize());
    const std::vector<std::string> names = registeredNames(m_data);
    // Guards the unsigned subtraction in the loop, which would wrap if fewer names than table rows
    // were registered. With 70 names and 62 rows, for example, row 0 is compared with names[8].
    ASSERT_GE(names.size(), g_graphicsClasses.size());
    for (size_t index = 0; index < g_graphicsClasses.size(); ++index) {
        const GraphicsClass& graphicsClass = g_graphicsClasses[index];
        SCOPED_TRACE(graphicsClass.m_name);
        // Registered last, in entry order.
        EXPECT_EQ(graphicsClass.m_name, names[names.size() - g_graphicsClasses.size() + index]);
        // Each class is reached in two ways, by name and through its table slot, and both must
        // yield an object reporting the same class name.
        qor::IObject* byName = qor_createObjectFromName(graphicsClass.m_name);
        ASSERT_NE(nullptr, byName);
        EXPECT_STREQ(graphicsClass.m_name, byName->getClassName().m_data);
        byName->release();
        qor::objectAllocator_FUNC entry = m_data->m_graphics->m_entries[graphicsClass.m_entry];
        ASSERT_NE(nullptr, entry);
        // Both objects are alive at the same time, so different addresses prove that the entry
        // makes a new object on each call. A new object has a count of 0 and is given back with a
        // single release.
        qor::IObject* first = entry();
        qor::IObject* second = entry();
        EXPECT_NE(first, second);
        EXPECT_STREQ(graphicsClass.m_name, first->getClassName().m_data);
        EXPECT_EQ(0u, first->getRefCount());
        first->release();
        second->release();
    }
    // Rows of classes not built yet stay empty; the device light has its entry but is never
    // creatable by name.
    EXPECT_EQ(g_graphicsClasses.size() + 1, filledEntries(m_data));
    qor::objectAllocator_FUNC lightEntry = m_data->m_graphics->m_entries[60];
    ASSERT_NE(nullptr, lightEntry);
    qor::IObject* light = lightEntry();
    EXPECT_STREQ("DeviceLight", light->getClassName().m_data);
    light->release();
    EXPECT_EQ(nullptr, qor_createObjectFromName("DeviceLight"));
}

// Goes through the registry's member, which remembers the module state, not through the free
// function, so the second call must succeed without running the registrations again.
TEST_F(GraphicsModule, SecondMemoisedStartRegistersNothingTwice)
{
    ASSERT_TRUE(m_data->graphicsInitialize());
    const std::vector<std::string> names = registeredNames(m_data);
    const size_t queued = deinitializers(m_data).size();
    EXPECT_TRUE(m_data->graphicsInitialize());
    EXPECT_EQ(names, registeredNames(m_data));
    EXPECT_EQ(queued, deinitializers(m_data).size());
}

TEST_F(GraphicsModule, EachDependencyFailureIsReportedAndStopsTheStart)
{
    // Set to 1 so that the first EXPECT_FALSE can pass only if the call really ran and returned 0.
    bool_t started = 1;
    EXPECT_EQ(std::string(GRAPHICS_INITIALIZE) + "Application data is NULL, cannot initialize component module: graphics\n",
              objectTest::logOf([&] { started = qor::graphicsInitialize(nullptr); }));
    EXPECT_FALSE(started);
    // The failed call with a null argument must leave the current registry in place.
    EXPECT_EQ(m_data, qor_getApplicationData());

    const struct {
        qor::ModuleEnum m_module;
        const char* m_name;
    } dependencies[] = {{qor::MODULE_COMMON, "common"},
                        {qor::MODULE_CORE, "core"},
                        {qor::MODULE_PICTURE, "picture"},
                        {qor::MODULE_PROJECT, "project"}};
    // Every round begins from a torn-down registry and marks one dependency as failed. The
    // graphics start is then called directly, so no remembered graphics state can answer in its
    // place.
    for (const auto& dependency : dependencies) {
        SCOPED_TRACE(dependency.m_name);
        m_data->deinitialize();
        // Set again after each deinitialize, so a round does not depend on what the teardown
        // leaves in the entry points.
        m_data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &stubPictureInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_PROJECT] = &stubProjectInitialize;
        m_data->m_moduleStates[dependency.m_module] = qor::MODULE_STATE_FAILED;
        // The whole log is compared, so dependencies started before the failing one must log
        // nothing, and those after it must not add a second message.
        EXPECT_EQ(std::string(GRAPHICS_INITIALIZE) + "Unable to initialize component module dependency: " +
                      dependency.m_name + "\n",
                  objectTest::logOf([&] { started = qor::graphicsInitialize(m_data); }));
        EXPECT_FALSE(started);
        // Failure must come before any graphics class is registered. The queue may hold
        // deinitialisers of dependencies that did start, but not the one of graphics.
        EXPECT_EQ(0u, filledEntries(m_data));
        for (qor::deinitialize_FUNC function : deinitializers(m_data))
            EXPECT_NE(&qor::graphicsDeinitialize, function);
    }
    // A core that fails leaves picture and project untried.
    m_data->deinitialize();
    m_data->m_moduleStates[qor::MODULE_CORE] = qor::MODULE_STATE_FAILED;
    m_data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &stubPictureInitialize;
    objectTest::logOf([&] { started = qor::graphicsInitialize(m_data); });
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_NOT_TRIED), m_data->m_moduleStates[qor::MODULE_PICTURE]);
    EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_NOT_TRIED), m_data->m_moduleStates[qor::MODULE_PROJECT]);
}

TEST_F(GraphicsModule, MissingTableIsDetectedAfterTheRegistrations)
{
    // The statement runs in a child process, so deleting the table does not touch the registry of
    // the parent. The expected text is matched against the child's stderr, hence the dup2 that
    // sends stdout there.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            delete m_data->m_graphics;
            m_data->m_graphics = nullptr;
            qor::graphicsInitialize(m_data);
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_graphics != NULL\\)");
}

// The real picture and project starts are installed where none is.
TEST(GraphicsModuleDependencies, InstallsThePictureAndProjectStarts)
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stdout;
    data->m_logFileOpened = 1;
    ASSERT_TRUE(qor::graphicsInitialize(data));
    EXPECT_EQ(&qor::pictureInitialize, data->m_moduleEntryPoints[qor::MODULE_PICTURE]);
    EXPECT_EQ(&qor::projectInitialize, data->m_moduleEntryPoints[qor::MODULE_PROJECT]);
    const std::vector<qor::deinitialize_FUNC> functions = deinitializers(data);
    // Only the two front places are checked: graphics queued last, and project just before it.
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(&qor::graphicsDeinitialize, functions[0]);
    EXPECT_EQ(&qor::projectDeinitialize, functions[1]);
    data->deinitialize();
    qor_setApplicationData(nullptr);  // frees the registry
}

TEST(GraphicsModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: graphics\n",
              objectTest::logOf([] { qor::graphicsDeinitialize(); }));
}
