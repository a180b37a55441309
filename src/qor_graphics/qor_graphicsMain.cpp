/*
 * Ties each graphics interface to its default class at compile time and uses that mapping to make
 * the classes creatable at start-up. One macro list specialises a trait from interface to class;
 * two templates then read the trait for every row of the interface table, one adding an allocator
 * for creation by name, the other setting the row's creator. Start-up runs the dependencies first,
 * then the by-name registration, then queues the shut-down function, and last fills the creator
 * table under its write lock.
 */
#include "qor_graphicsMain.h"

#include "qor_api_graphics.h"
#include "qor_attribute.h"
#include "qor_commandBuffer.h"
#include "qor_context.h"
#include "qor_coreMain.h"
#include "qor_device.h"
#include "qor_drawable.h"
#include "qor_font.h"
#include "qor_graphicsEngine2D.h"
#include "qor_graphicsEngine3D.h"
#include "qor_light.h"
#include "qor_log.h"
#include "qor_material.h"
#include "qor_materialNodes.h"
#include "qor_materialOperatorNodes.h"
#include "qor_materialPatternNodes.h"
#include "qor_materialStages.h"
#include "qor_materialTextureNodes.h"
#include "qor_pathBuffer.h"
#include "qor_pictureMain.h"
#include "qor_projectMain.h"
#include "qor_renderingLayer.h"
#include "qor_storageBuffer.h"
#include "qor_stream.h"
#include "qor_texture.h"
#include "qor_uniformBuffer.h"
#include "qor_vertexBuffer.h"

#include <type_traits>

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const GRAPHICS_INITIALIZE_SIGNATURE = "bool_t qor::graphicsInitialize(ApplicationData*)";
// Spelled by hand, so a change to the function's declaration has to be repeated here.
const char* const GRAPHICS_DEINITIALIZE_SIGNATURE = "void qor::graphicsDeinitialize()";

// The default class of each row of the graphics creation table, by interface. A row whose class has
// not been built yet has none: its entry stays empty and nothing is registered for it.
template <typename I>
struct GraphicsDefaultClass {
    using type = void;
};
#define QOR_GRAPHICS_DEFAULT_CLASS(Name) \
    template <> \
    struct GraphicsDefaultClass<I##Name> { \
        using type = Name; \
    };
// Being listed here is not enough: the rows come from QOR_GRAPHICS_INTERFACES, and a class whose
// interface has no row there gets a trait that neither template below reads.
#define QOR_GRAPHICS_BUILT_CLASSES(X) \
    X(MaterialGraphicsAttribute) \
    X(DrawingAttribute) \
    X(MeshGraphicsAttribute) \
    X(MaterialNode) \
    X(ScalarMaterialNode) \
    X(Vector2MaterialNode) \
    X(Vector3MaterialNode) \
    X(Vector4MaterialNode) \
    X(Matrix3x3MaterialNode) \
    X(Matrix4x4MaterialNode) \
    X(ColorRGBMaterialNode) \
    X(ColorRGBAMaterialNode) \
    X(PatternTexture2DMaterialNode) \
    X(LinearPatternTexture2DMaterialNode) \
    X(RadialPatternTexture2DMaterialNode) \
    X(ShaderProgramTexture2DMaterialNode) \
    X(ImageTexture2DMaterialNode) \
    X(OperatorMaterialNode) \
    X(FunctionMaterialNode) \
    X(MaterialStage) \
    X(DisplacementMaterialStage) \
    X(BaseColorMaterialStage) \
    X(LightingMaterialStage) \
    X(OpacityMaterialStage) \
    X(EmissiveMaterialStage) \
    X(Material) \
    X(Texture) \
    X(Texture1D) \
    X(ImageTexture1D) \
    X(Texture2D) \
    X(ImageTexture2D) \
    X(Texture3D) \
    X(ImageTexture3D) \
    X(UniformBuffer) \
    X(UniformBufferDescriptor) \
    X(VertexAttributesLayout) \
    X(GraphicsContext) \
    X(GraphicsDevice) \
    X(Draw2DRenderingLayer) \
    X(Draw3DRenderingLayer) \
    X(DeviceTexture) \
    X(DeviceTexture1D) \
    X(DeviceImageTexture1D) \
    X(DeviceTexture2D) \
    X(DeviceImageTexture2D) \
    X(DeviceTexture3D) \
    X(DeviceImageTexture3D) \
    X(DeviceVertexBuffer) \
    X(DeviceIndexBuffer) \
    X(DeviceUniformBuffer) \
    X(DeviceMaterial) \
    X(GraphicsEngine) \
    X(GraphicsEngine2D) \
    X(GraphicsEngine3D) \
    X(DeviceLight) \
    X(DevicePathBuffer) \
    X(DeviceStorageBuffer) \
    X(DeviceCommandBuffer2D) \
    X(DeviceCommandBuffer3D) \
    X(DeviceDrawable) \
    X(DeviceWindowDrawable) \
    X(DeviceOffscreenDrawable) \
    X(DeviceFontFace)
// The specialisations must stand before the templates below are instantiated, since C++ does not
// allow a specialisation after its first implicit use.
QOR_GRAPHICS_BUILT_CLASSES(QOR_GRAPHICS_DEFAULT_CLASS)
#undef QOR_GRAPHICS_DEFAULT_CLASS

// The one row that is creatable through its entry but not by name.
constexpr unsigned int GRAPHICS_ENTRY_NOT_REGISTERED_BY_NAME = ObjectCreationSlot<IDeviceLight>::position;

template <typename I>
void registerGraphicsRow()
{
    using Class = typename GraphicsDefaultClass<I>::type;
    // The outer test must be if constexpr: for a row with type void it discards the call, which
    // would otherwise be instantiated with void. The inner test compares slot positions, so
    // IDeviceLight passes the first test and is stopped by the second.
    if constexpr (!std::is_void<Class>::value)
        if (ObjectCreationSlot<I>::position != GRAPHICS_ENTRY_NOT_REGISTERED_BY_NAME) qor_addObjectAllocator<Class>();
}

template <typename I>
void setGraphicsRowCreator(ModuleFunctionTable* table)
{
    using Class = typename GraphicsDefaultClass<I>::type;
    // There is no exception for IDeviceLight here, which is how its row gets a creator although
    // the by-name pass skips it.
    if constexpr (!std::is_void<Class>::value) setCoreCreator<I, Class>(table);
}

// The table's rows in entry order.
void registerGraphicsClasses()
{
// Only the Name column is used; the variadic tail absorbs whatever further columns a row carries.
#define QOR_REGISTER_GRAPHICS_ROW(index, Name, ...) registerGraphicsRow<I##Name>();
    QOR_GRAPHICS_INTERFACES(QOR_REGISTER_GRAPHICS_ROW)
#undef QOR_REGISTER_GRAPHICS_ROW
}

// The caller holds the table's write lock.
void setGraphicsCreators(ModuleFunctionTable* table)
{
#define QOR_SET_GRAPHICS_ROW_CREATOR(index, Name, ...) setGraphicsRowCreator<I##Name>(table);
    QOR_GRAPHICS_INTERFACES(QOR_SET_GRAPHICS_ROW_CREATOR)
#undef QOR_SET_GRAPHICS_ROW_CREATOR
}


// The modules started first, in order.
const ModuleDependency g_graphicsDependencies[] = {
    {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
    {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    {MODULE_PICTURE, &pictureInitialize, &ApplicationData::pictureInitialize, "picture"},
    {MODULE_PROJECT, &projectInitialize, &ApplicationData::projectInitialize, "project"},
};

} // namespace

bool_t graphicsInitialize(ApplicationData* p_appData)
{
    // A failed dependency returns before any change below, so neither the deinitialiser list nor
    // the creator table is touched.
    if (!startModuleDependencies(p_appData, GRAPHICS_INITIALIZE_SIGNATURE, "graphics", g_graphicsDependencies)) return 0;
    registerGraphicsClasses();
    // Front: the graphics module is taken down before the modules it started.
    p_appData->m_deinitializers.pushFront(&graphicsDeinitialize);
    if (p_appData->m_graphics == NULL)
        qor_assertFailed(GRAPHICS_INITIALIZE_SIGNATURE, "p_appData->m_graphics != NULL");
    // Held across the whole fill, so code that takes the same lock sees the table before or after
    // all rows are set, not halfway.
    p_appData->m_graphics->m_lock.writeLock();
    setGraphicsCreators(p_appData->m_graphics);
    p_appData->m_graphics->m_lock.unlock();
    // Both registration helpers return void, so 1 says that the dependencies started, not that
    // each class was accepted.
    return 1;
}

void graphicsDeinitialize() { checkDeinitializeRegistry(GRAPHICS_DEINITIALIZE_SIGNATURE, "graphics"); }

} // namespace qor
