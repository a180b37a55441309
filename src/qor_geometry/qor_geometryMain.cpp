#include "qor_geometryMain.h"

#include "qor_api_core.h"
#include "qor_coreMain.h"
#include "qor_log.h"
#include "qor_path2DCommands.h"
#include "qor_shapeGenerator.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const GEOMETRY_INITIALIZE_SIGNATURE = "bool_t qor::geometryInitialize(ApplicationData*)";
const char* const GEOMETRY_DEINITIALIZE_SIGNATURE = "void qor::geometryDeinitialize()";

// Registers the classes in this order, each with its float instance before its double: the base
// command, the eight kinds in table order, the shape generator.
void registerGeometryClasses()
{
#define QOR_REGISTER_GEOMETRY_CLASS(Class) \
    qor_addObjectAllocator<Class<float>>(); \
    qor_addObjectAllocator<Class<double>>();
#define QOR_REGISTER_PATH2D_COMMAND_KIND(Name, classGUID, FIELDS) QOR_REGISTER_GEOMETRY_CLASS(Name)
    QOR_REGISTER_GEOMETRY_CLASS(Path2DCommand)
    QOR_PATH2D_COMMAND_KINDS(QOR_REGISTER_PATH2D_COMMAND_KIND)
    QOR_REGISTER_GEOMETRY_CLASS(ShapeGenerator)
#undef QOR_REGISTER_PATH2D_COMMAND_KIND
#undef QOR_REGISTER_GEOMETRY_CLASS
}

} // namespace

bool_t geometryInitialize(ApplicationData* p_appData)
{
    if (!startCommonAndCore(p_appData, GEOMETRY_INITIALIZE_SIGNATURE, "geometry")) return 0;
    registerGeometryClasses();
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&geometryDeinitialize);
    return 1;
}

void geometryDeinitialize() { checkDeinitializeRegistry(GEOMETRY_DEINITIALIZE_SIGNATURE, "geometry"); }

} // namespace qor
