/*
 * Brings the project module up and registers it for shutdown. Startup first starts the modules
 * this one depends on, then registers an allocator for each class in the list, maps the scene file
 * extensions to serializers, queues the module's deinitializer and finally fills the creators in
 * the module's function table under its write lock. A single class list drives both the allocators
 * and the creators, so a class added there gets both. The application data passed in carries the
 * function table and the deinitializer list that startup changes.
 */
#include "qor_projectMain.h"

#include "qor_animation.h"
#include "qor_api_project.h"
#include "qor_containerViewElement2D.h"
#include "qor_coreMain.h"
#include "qor_dockingLayoutElement2D.h"
#include "qor_descriptorElement2D.h"
#include "qor_element2D.h"
#include "qor_element3D.h"
#include "qor_elementAttribute.h"
#include "qor_framedRectElement2D.h"
#include "qor_geometryMain.h"
#include "qor_instance.h"
#include "qor_boneBinding.h"
#include "qor_languageMain.h"
#include "qor_meshElement.h"
#include "qor_meshSlice.h"
#include "qor_meshVertexAttributes.h"
#include "qor_multiAspect.h"
#include "qor_project.h"
#include "qor_rectElement2D.h"
#include "qor_scene.h"
#include "qor_shapeElement2D.h"
#include "qor_stream.h"
#include "qor_template.h"
#include "qor_viewColumn.h"
#include "qor_viewItem2D.h"
#include "qor_textElement2D.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const PROJECT_INITIALIZE_SIGNATURE = "bool_t qor::projectInitialize(ApplicationData*)";
// Written out by hand and used as the function name in log messages, so it has to be edited
// together with the signature of the function it names; the compiler does not compare the two.
const char* const PROJECT_DEINITIALIZE_SIGNATURE = "void qor::projectDeinitialize()";

// The classes of the project module function table, (class, interface whose entry creates it), in
// table order. The entries of classes that other parts of the module build stay empty until those
// classes join this list.
#define QOR_PROJECT_OBJECT_CLASSES(X) \
    X(AnimationNode<float>, IAnimationNode<float>) \
    X(AnimationNode<double>, IAnimationNode<double>) \
    X(AnimationAction<float>, IAnimationAction<float>) \
    X(AnimationAction<double>, IAnimationAction<double>) \
    X(Animation<float>, IAnimation<float>) \
    X(Animation<double>, IAnimation<double>) \
    X(Template, ITemplate) \
    X(DynamicTemplate, IDynamicTemplate) \
    X(ProgrammableTemplate, IProgrammableTemplate) \
    X(Template2D<float>, ITemplate2D<float>) \
    X(Template2D<double>, ITemplate2D<double>) \
    X(DynamicTemplate2D<float>, IDynamicTemplate2D<float>) \
    X(DynamicTemplate2D<double>, IDynamicTemplate2D<double>) \
    X(ProgrammableTemplate2D<float>, IProgrammableTemplate2D<float>) \
    X(ProgrammableTemplate2D<double>, IProgrammableTemplate2D<double>) \
    X(Template3D<float>, ITemplate3D<float>) \
    X(Template3D<double>, ITemplate3D<double>) \
    X(DynamicTemplate3D<float>, IDynamicTemplate3D<float>) \
    X(DynamicTemplate3D<double>, IDynamicTemplate3D<double>) \
    X(ProgrammableTemplate3D<float>, IProgrammableTemplate3D<float>) \
    X(ProgrammableTemplate3D<double>, IProgrammableTemplate3D<double>) \
    X(GraphicsAttribute, IGraphicsAttribute) \
    X(AudioAttribute, IAudioAttribute) \
    X(PhysicsAttribute, IPhysicsAttribute) \
    X(ViewItem, IViewItem) \
    X(ViewItem2D<float>, IViewItem2D<float>) \
    X(ViewItem2D<double>, IViewItem2D<double>) \
    X(ViewItem3D<float>, IViewItem3D<float>) \
    X(ViewItem3D<double>, IViewItem3D<double>) \
    X(ViewColumn, IViewColumn) \
    X(ViewColumn2D<float>, IViewColumn2D<float>) \
    X(ViewColumn2D<double>, IViewColumn2D<double>) \
    X(ViewColumn3D<float>, IViewColumn3D<float>) \
    X(ViewColumn3D<double>, IViewColumn3D<double>) \
    X(ContainerViewElement2D<float>, IContainerViewElement2D<float>) \
    X(ContainerViewElement2D<double>, IContainerViewElement2D<double>) \
    X(DockingLayoutElement2D<float>, IDockingLayoutElement2D<float>) \
    X(DockingLayoutElement2D<double>, IDockingLayoutElement2D<double>) \
    X(Element, IElement) \
    X(Element2D<float>, IElement2D<float>) \
    X(Element2D<double>, IElement2D<double>) \
    X(Element3D<float>, IElement3D<float>) \
    X(Element3D<double>, IElement3D<double>) \
    X(AspectVariable, IAspectVariable) \
    X(InstanceElement, IInstanceElement) \
    X(InstanceElement2D<float>, IInstanceElement2D<float>) \
    X(InstanceElement2D<double>, IInstanceElement2D<double>) \
    X(InstanceElement3D<float>, IInstanceElement3D<float>) \
    X(InstanceElement3D<double>, IInstanceElement3D<double>) \
    X(ElementAspect, IElementAspect) \
    X(MultiAspectElement, IMultiAspectElement) \
    X(MultiAspectElement2D<float>, IMultiAspectElement2D<float>) \
    X(MultiAspectElement2D<double>, IMultiAspectElement2D<double>) \
    X(MultiAspectElement3D<float>, IMultiAspectElement3D<float>) \
    X(MultiAspectElement3D<double>, IMultiAspectElement3D<double>) \
    X(Project, IProject) \
    X(SceneLevel, ISceneLevel) \
    X(Scene, IScene) \
    X(Scene2D<float>, IScene2D<float>) \
    X(Scene2D<double>, IScene2D<double>) \
    X(Scene3D<float>, IScene3D<float>) \
    X(Scene3D<double>, IScene3D<double>) \
    X(ShapeElement2D<float>, IShapeElement2D<float>) \
    X(ShapeElement2D<double>, IShapeElement2D<double>) \
    X(RoundedRectElement2D<float>, IRoundedRectElement2D<float>) \
    X(RoundedRectElement2D<double>, IRoundedRectElement2D<double>) \
    X(CircleElement2D<float>, ICircleElement2D<float>) \
    X(CircleElement2D<double>, ICircleElement2D<double>) \
    X(EllipseElement2D<float>, IEllipseElement2D<float>) \
    X(EllipseElement2D<double>, IEllipseElement2D<double>) \
    X(ArcElement2D<float>, IArcElement2D<float>) \
    X(ArcElement2D<double>, IArcElement2D<double>) \
    X(SplineElement2D<float>, ISplineElement2D<float>) \
    X(SplineElement2D<double>, ISplineElement2D<double>) \
    X(PathElement2D<float>, IPathElement2D<float>) \
    X(PathElement2D<double>, IPathElement2D<double>) \
    X(RectElement2D<float>, IRectElement2D<float>) \
    X(RectElement2D<double>, IRectElement2D<double>) \
    X(ClientAreaElement2D<float>, IClientAreaElement2D<float>) \
    X(ClientAreaElement2D<double>, IClientAreaElement2D<double>) \
    X(FramedRectElement2D<float>, IFramedRectElement2D<float>) \
    X(FramedRectElement2D<double>, IFramedRectElement2D<double>) \
    X(TextElement2D<float>, ITextElement2D<float>) \
    X(TextElement2D<double>, ITextElement2D<double>) \
    X(ShapeElement3D<float>, IShapeElement3D<float>) \
    X(ShapeElement3D<double>, IShapeElement3D<double>) \
    X(RoundedBoxElement3D<float>, IRoundedBoxElement3D<float>) \
    X(RoundedBoxElement3D<double>, IRoundedBoxElement3D<double>) \
    X(SphereElement3D<float>, ISphereElement3D<float>) \
    X(SphereElement3D<double>, ISphereElement3D<double>) \
    X(BoneBinding3D<float>, IBoneBinding3D<float>) \
    X(BoneBinding3D<double>, IBoneBinding3D<double>) \
    X(PolygonHullElement3D<float>, IPolygonHullElement3D<float>) \
    X(PolygonHullElement3D<double>, IPolygonHullElement3D<double>) \
    X(MeshVertexAttributes, IMeshVertexAttributes) \
    X(MeshSlice3D<float>, IMeshSlice3D<float>) \
    X(MeshSlice3D<double>, IMeshSlice3D<double>) \
    X(MeshElement3D<float>, IMeshElement3D<float>) \
    X(MeshElement3D<double>, IMeshElement3D<double>)

// The scene file extensions, each mapped to the serializer family its first letter names.
const char* const g_projectFileFormats[][2] = {
    {"r2d", "raw"},   {"q2d", "qbf"},   {"x2d", "xml"},   {"j2d", "json"},  {"r3d", "raw"},   {"q3d", "qbf"},
    {"x3d", "xml"},   {"j3d", "json"},  {"rsc2d", "raw"}, {"qsc2d", "qbf"}, {"xsc2d", "xml"}, {"jsc2d", "json"},
    {"rsc3d", "raw"}, {"qsc3d", "qbf"}, {"xsc3d", "xml"}, {"jsc3d", "json"},
};


// The modules started first, in order.
const ModuleDependency g_projectDependencies[] = {
    {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
    {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    {MODULE_GEOMETRY, &geometryInitialize, &ApplicationData::geometryInitialize, "geometry"},
    {MODULE_LANGUAGE, &languageInitialize, &ApplicationData::languageInitialize, "language"},
};

// Registers by class alone and does not touch the module function table, which is why it can run
// before the table's lock is taken. The interfaces in the list matter only to setProjectCreators.
void registerProjectClasses()
{
// The preprocessor splits arguments at commas outside parentheses, and angle brackets do not
// protect them. A class with two template arguments could not be listed directly, as its comma
// would hand this macro a third argument.
#define QOR_REGISTER_PROJECT_CLASS(Class, Interface) qor_addObjectAllocator<Class>();
    // The first row becomes qor_addObjectAllocator<AnimationNode<float>>(), the next one the same
    // call for double. Each template instance needs its own row, since registering the float form
    // does nothing for the double one.
    QOR_PROJECT_OBJECT_CLASSES(QOR_REGISTER_PROJECT_CLASS)
#undef QOR_REGISTER_PROJECT_CLASS
}

// The caller holds the table's write lock.
void setProjectCreators(ModuleFunctionTable* table)
{
// The template arguments are swapped against the list: a row gives the class first, the call takes
// the interface first. The row for Project becomes setCoreCreator<IProject, Project>(table).
#define QOR_SET_PROJECT_CREATOR(Class, Interface) setCoreCreator<Interface, Class>(table);
    // The interface picks the entry, so an interface should stand in one row only; a second row
    // would aim at the same entry again.
    QOR_PROJECT_OBJECT_CLASSES(QOR_SET_PROJECT_CREATOR)
#undef QOR_SET_PROJECT_CREATOR
}

} // namespace

// Returns 1 once all steps are done and 0 when a dependency does not start. It keeps no flag of
// its own for having run: a second successful call would repeat the registrations and queue the
// deinitializer again, so callers should run it once for an application data object.
bool_t projectInitialize(ApplicationData* p_appData)
{
    // Must come first, because the steps below use services of the modules it starts. On failure
    // the function leaves before registering a class, a format or the deinitializer, so this
    // module has nothing of its own to undo.
    if (!startModuleDependencies(p_appData, PROJECT_INITIALIZE_SIGNATURE, "project", g_projectDependencies)) return 0;
    registerProjectClasses();
    // Each row gives the extension, then the serializer family; "jsc3d" is registered with "json".
    // The loop takes its length from the array, so a new extension needs only a new row.
    for (const auto& format : g_projectFileFormats) qor_addSerializerFileFormat(format[0], format[1]);
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&projectDeinitialize);
    // The table has to exist before this point: this function fills it but does not create it, and
    // the next lines lock it through this pointer.
    if (p_appData->m_project == NULL)
        qor_assertFailed(PROJECT_INITIALIZE_SIGNATURE, "p_appData->m_project != NULL");
    // Holding the write lock over the whole fill keeps other users of the lock from seeing a table
    // with only some creators set. The lock is released by the explicit unlock below, not by a
    // scope object, so a return added between the two would leave the table locked.
    p_appData->m_project->m_lock.writeLock();
    setProjectCreators(p_appData->m_project);
    p_appData->m_project->m_lock.unlock();
    return 1;
}

// Takes no arguments because it is called through the deinitializer list, so it looks up the
// application data itself. It leaves the allocators, file formats and creators as startup set
// them.
void projectDeinitialize()
{
    // Missing application data is only logged as a warning; the function has no result, so its
    // caller is not told.
    if (qor_getApplicationData() == NULL)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", PROJECT_DEINITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot deinitialize module: project");
}

} // namespace qor
