/*
 * Runs the real start of the project module in a fresh registry and compares what it leaves behind
 * with tables written out here: class names in order, filled creation entries and file extensions.
 * Only the project's entry point is installed beforehand, so the dependencies have to be found and
 * started by the module itself. Further tests start it twice, let each dependency fail, remove its
 * table and take it down without a registry. Together they pin the order of the start:
 * dependencies first, then the registrations, then the table.
 */
#include "project_test_support.h"
#include "qor_test_moduleStart.h"
#include "qor_coreMain.h"
#include "qor_geometryMain.h"
#include "qor_languageMain.h"

#include <string>
#include <vector>

namespace {

using moduleStartTest::deinitializers;
using moduleStartTest::registeredNames;

// The module's messages begin with the signature of the reporting function; the tests append the
// part that differs.
const char* const PROJECT_INITIALIZE = "bool_t qor::projectInitialize(ApplicationData*): ";

// The classes the project module makes creatable, in registration order, with their table entries.
struct ProjectClass {
    // Must equal both the registered name and what the created object returns from getClassName.
    const char* m_name;
    // Index into the project's creation table, the same number as the interface's creation slot.
    unsigned int m_entry;
};
// The order of the rows matters, because they are compared one by one with the end of the list of
// registered names. A new class has to be entered at the place where the module registers it; a
// row missing here shifts the comparison for the rows before it.
const ProjectClass g_projectClasses[] = {
    {"AnimationNode{float}", 0}, {"AnimationNode{double}", 1}, {"AnimationAction{float}", 2},
    {"AnimationAction{double}", 3}, {"Animation{float}", 4}, {"Animation{double}", 5},
    {"Template", 6},
    {"DynamicTemplate", 7},
    {"ProgrammableTemplate", 8},
    {"Template2D{float}", 9},
    {"Template2D{double}", 10},
    {"DynamicTemplate2D{float}", 11},
    {"DynamicTemplate2D{double}", 12},
    {"ProgrammableTemplate2D{float}", 13},
    {"ProgrammableTemplate2D{double}", 14},
    {"Template3D{float}", 15},
    {"Template3D{double}", 16},
    {"DynamicTemplate3D{float}", 17},
    {"DynamicTemplate3D{double}", 18},
    {"ProgrammableTemplate3D{float}", 19},
    {"ProgrammableTemplate3D{double}", 20},
    {"GraphicsAttribute", 21}, {"AudioAttribute", 22}, {"PhysicsAttribute", 23},
    {"ViewItem", 24},
    {"ViewItem2D{float}", 25}, {"ViewItem2D{double}", 26},
    {"ViewItem3D{float}", 27}, {"ViewItem3D{double}", 28},
    {"ViewColumn", 29},
    {"ViewColumn2D{float}", 30}, {"ViewColumn2D{double}", 31},
    {"ViewColumn3D{float}", 32}, {"ViewColumn3D{double}", 33},
    {"ContainerViewElement2D{float}", 34},
    {"ContainerViewElement2D{double}", 35},
    {"DockingLayoutElement2D{float}", 36},
    {"DockingLayoutElement2D{double}", 37},
    {"Element", 38},         {"Element2D{float}", 39}, {"Element2D{double}", 40},
    {"Element3D{float}", 41}, {"Element3D{double}", 42},
    {"AspectVariable", 43},
    {"InstanceElement", 44},
    {"InstanceElement2D{float}", 45},
    {"InstanceElement2D{double}", 46},
    {"InstanceElement3D{float}", 47},
    {"InstanceElement3D{double}", 48},
    {"ElementAspect", 49},
    {"MultiAspectElement", 50},
    {"MultiAspectElement2D{float}", 51},
    {"MultiAspectElement2D{double}", 52},
    {"MultiAspectElement3D{float}", 53},
    {"MultiAspectElement3D{double}", 54},
    {"Project", 55},         {"SceneLevel", 56},      {"Scene", 57},           {"Scene2D{float}", 58},
    {"Scene2D{double}", 59}, {"Scene3D{float}", 60}, {"Scene3D{double}", 61},
    {"ShapeElement2D{float}", 62}, {"ShapeElement2D{double}", 63},
    {"RoundedRectElement2D{float}", 64}, {"RoundedRectElement2D{double}", 65},
    {"CircleElement2D{float}", 66}, {"CircleElement2D{double}", 67},
    {"EllipseElement2D{float}", 68}, {"EllipseElement2D{double}", 69},
    {"ArcElement2D{float}", 70}, {"ArcElement2D{double}", 71},
    {"SplineElement2D{float}", 72}, {"SplineElement2D{double}", 73},
    {"PathElement2D{float}", 74}, {"PathElement2D{double}", 75},
    {"RectElement2D{float}", 76}, {"RectElement2D{double}", 77},
    {"ClientAreaElement2D{float}", 78}, {"ClientAreaElement2D{double}", 79},
    {"FramedRectElement2D{float}", 80}, {"FramedRectElement2D{double}", 81},
    {"TextElement2D{float}", 82}, {"TextElement2D{double}", 83},
    {"ShapeElement3D{float}", 84}, {"ShapeElement3D{double}", 85},
    {"RoundedBoxElement3D{float}", 86}, {"RoundedBoxElement3D{double}", 87},
    {"SphereElement3D{float}", 88}, {"SphereElement3D{double}", 89},
    {"BoneBinding3D{float}", 90}, {"BoneBinding3D{double}", 91},
    {"PolygonHullElement3D{float}", 92}, {"PolygonHullElement3D{double}", 93}, {"MeshVertexAttributes", 94},
    {"MeshSlice3D{float}", 95}, {"MeshSlice3D{double}", 96},
    {"MeshElement3D{float}", 97}, {"MeshElement3D{double}", 98},
};

// Pairs of file extension and serializer format. The first letter follows the format: r for raw, q
// for qbf, x for xml, j for json.
const char* const g_extensions[][2] = {
    {"r2d", "raw"},   {"q2d", "qbf"},   {"x2d", "xml"},   {"j2d", "json"},  {"r3d", "raw"},   {"q3d", "qbf"},
    {"x3d", "xml"},   {"j3d", "json"},  {"rsc2d", "raw"}, {"qsc2d", "qbf"}, {"xsc2d", "xml"}, {"jsc2d", "json"},
    {"rsc3d", "raw"}, {"qsc3d", "qbf"}, {"xsc3d", "xml"}, {"jsc3d", "json"},
};

// Returns an empty string for an extension without a mapping, so a missing one simply fails the
// comparison. The lookup adds nothing to the map.
std::string formatOf(qor::ApplicationData* data, const char* extension)
{
    auto it = data->m_serializerFileFormats.find(qor::String(extension));
    return it == data->m_serializerFileFormats.end() ? std::string() : std::string(it->m_second.m_data);
}

// Counts the creators present in the table, which shows both that nothing beyond the expected
// classes was filled and that a failed start filled nothing. The table itself must exist.
unsigned int filledEntries(qor::ApplicationData* data)
{
    unsigned int filled = 0;
    for (unsigned int entry = 0; entry < data->m_project->m_entryCount; ++entry)
        if (data->m_project->m_entries[entry] != nullptr) ++filled;
    return filled;
}

// A fresh registry whose project start is the project module, with no other entry point installed.
class ProjectModule : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        // The base comes first, since m_data is used right after it.
        CurrentRegistry::SetUp();
        // m_data->projectInitialize() reaches the module through this slot, so it has to be set
        // before a test makes that call.
        m_data->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
    }
};

} // namespace

TEST_F(ProjectModule, StartsItsDependenciesRegistersAndFillsItsTable)
{
    ASSERT_TRUE(m_data->projectInitialize());
    // The fixture did not install these three, so they can only have been set by the project
    // module's start.
    EXPECT_EQ(&qor::coreInitialize, m_data->m_moduleEntryPoints[qor::MODULE_CORE]);
    EXPECT_EQ(&qor::geometryInitialize, m_data->m_moduleEntryPoints[qor::MODULE_GEOMETRY]);
    EXPECT_EQ(&qor::languageInitialize, m_data->m_moduleEntryPoints[qor::MODULE_LANGUAGE]);
    for (qor::ModuleEnum module :
         {qor::MODULE_COMMON, qor::MODULE_CORE, qor::MODULE_GEOMETRY, qor::MODULE_LANGUAGE, qor::MODULE_PROJECT})
        EXPECT_EQ(static_cast<unsigned int>(qor::MODULE_STATE_STARTED), m_data->m_moduleStates[module]);
    // The project module is taken down first, the language module right after it.
    const std::vector<qor::deinitialize_FUNC> functions = deinitializers(m_data);
    // An assertion and not an expectation, because the next lines index into the vector.
    ASSERT_GE(functions.size(), 2u);
    EXPECT_EQ(&qor::projectDeinitialize, functions[0]);
    EXPECT_EQ(&qor::languageDeinitialize, functions[1]);

    // The classes last, in table order, each creatable by name and through its entry.
    const std::vector<std::string> names = registeredNames(m_data);
    const size_t count = sizeof(g_projectClasses) / sizeof(g_projectClasses[0]);
    // Also protects the subtraction below: sizes are unsigned, so with fewer names than classes
    // the index would wrap around to a huge number.
    ASSERT_GE(names.size(), count);
    for (size_t index = 0; index < count; ++index) {
        const ProjectClass& projectClass = g_projectClasses[index];
        SCOPED_TRACE(projectClass.m_name);
        // Compares with the tail of the list, as the dependencies registered their names earlier.
        // With 120 names and 99 classes, for example, index 0 looks at names[21].
        EXPECT_EQ(projectClass.m_name, names[names.size() - count + index]);
        qor::IObject* byName = qor_createObjectFromName(projectClass.m_name);
        ASSERT_NE(nullptr, byName);
        EXPECT_STREQ(projectClass.m_name, byName->getClassName().m_data);
        byName->release();
        qor::objectAllocator_FUNC entry = m_data->m_project->m_entries[projectClass.m_entry];
        ASSERT_NE(nullptr, entry);
        // Both objects must be alive at the same time for the comparison to mean anything; after a
        // release the second could get the first one's address.
        qor::IObject* first = entry();
        qor::IObject* second = entry();
        EXPECT_NE(first, second);
        EXPECT_STREQ(projectClass.m_name, first->getClassName().m_data);
        // A new object has one owner and a count of 0, so a single release for each of the two
        // frees it.
        EXPECT_EQ(0u, first->getRefCount());
        first->release();
        second->release();
    }
    // Entries of classes not built yet stay empty; only instance names are registered.
    EXPECT_EQ(count, filledEntries(m_data));
    // A template class has no entry under its bare name; the argument belongs to it, as in
    // "Scene2D{float}".
    EXPECT_EQ(nullptr, qor_createObjectFromName("Scene2D"));
    for (const auto& extension : g_extensions) EXPECT_EQ(extension[1], formatOf(m_data, extension[0])) << extension[0];
}

TEST_F(ProjectModule, SecondDirectStartKeepsTheFirstRegistrationsAndQueuesItsDeinitialiserAgain)
{
    // Has to happen before the start, so that the module finds the extension already taken.
    qor_addSerializerFileFormat("q2d", "json");  // an earlier module's mapping stays
    ASSERT_TRUE(m_data->projectInitialize());
    const std::vector<std::string> first = registeredNames(m_data);
    // Entry 57 is "Scene" in the table above.
    const qor::objectAllocator_FUNC sceneEntry = m_data->m_project->m_entries[57];
    // Called directly and not through m_data, so the module's code really runs a second time on
    // the same registry.
    ASSERT_TRUE(qor::projectInitialize(m_data));
    // Equal lists, not merely the same set: the second run may neither add a name twice nor change
    // the order.
    EXPECT_EQ(first, registeredNames(m_data));
    EXPECT_EQ(sceneEntry, m_data->m_project->m_entries[57]);
    EXPECT_EQ("json", formatOf(m_data, "q2d"));
    // The neighbouring extension was free and got the module's own format, so only the mapping
    // that existed before is kept.
    EXPECT_EQ("qbf", formatOf(m_data, "q3d"));
    const std::vector<qor::deinitialize_FUNC> functions = deinitializers(m_data);
    ASSERT_GE(functions.size(), 2u);
    // The start queues its deinitialiser without looking for an earlier one, so the function must
    // bear being run twice.
    EXPECT_EQ(&qor::projectDeinitialize, functions[0]);
    EXPECT_EQ(&qor::projectDeinitialize, functions[1]);
    // Shut-down runs it twice, quietly.
    EXPECT_EQ("", objectTest::logOf([&] { m_data->deinitialize(); }));
}

TEST_F(ProjectModule, EachDependencyFailureIsReportedInOrderAndRegistersNothing)
{
    // Starts as true, so that a false result must come from the call.
    bool_t started = 1;
    EXPECT_EQ(std::string(PROJECT_INITIALIZE) + "Application data is NULL, cannot initialize component module: project\n",
              objectTest::logOf([&] { started = qor::projectInitialize(nullptr); }));
    EXPECT_FALSE(started);
    // A failed call with a null argument must leave the current registry in place.
    EXPECT_EQ(m_data, qor_getApplicationData());

    const struct {
        qor::ModuleEnum m_module;
        const char* m_name;
    } dependencies[] = {{qor::MODULE_COMMON, "common"},
                        {qor::MODULE_CORE, "core"},
                        {qor::MODULE_GEOMETRY, "geometry"},
                        {qor::MODULE_LANGUAGE, "language"}};
    // The dependencies are in the order in which the module starts them. When the geometry fails,
    // for example, common and core have started before it, and the message still names geometry
    // alone.
    for (const auto& dependency : dependencies) {
        SCOPED_TRACE(dependency.m_name);
        // Undoes what the previous round started. It has to come before the state is set, so that
        // the forced failure is what the next start finds.
        m_data->deinitialize();
        m_data->m_moduleStates[dependency.m_module] = qor::MODULE_STATE_FAILED;
        EXPECT_EQ(std::string(PROJECT_INITIALIZE) + "Unable to initialize component module dependency: " +
                      dependency.m_name + "\n",
                  objectTest::logOf([&] { started = qor::projectInitialize(m_data); }));
        EXPECT_FALSE(started);
        // Classes and formats are registered only after the dependencies are up, so a failure
        // leaves the table, the names and the extensions untouched.
        EXPECT_EQ(0u, filledEntries(m_data));
        EXPECT_EQ(nullptr, qor_createObjectFromName("Project"));
        EXPECT_EQ("", formatOf(m_data, "q2d"));
    }
}

TEST_F(ProjectModule, MissingTableIsDetectedAfterTheRegistrations)
{
    // Runs in a child process, so the table is gone only there. Standard output is sent to
    // standard error, where the pattern is looked for.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            delete m_data->m_project;
            m_data->m_project = nullptr;
            qor::projectInitialize(m_data);
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_project != NULL\\)");
}

// Uses no fixture, because the point is to have no registry. The quiet case, with a registry, is
// the shut-down in the test of the second start.
TEST(ProjectModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: project\n",
              objectTest::logOf([] { qor::projectDeinitialize(); }));
}
