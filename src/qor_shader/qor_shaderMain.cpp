#include "qor_shaderMain.h"

#include "qor_coreMain.h"
#include "qor_shaderCompiler.h"
#include "qor_shaderPrograms.h"

namespace qor {

namespace {

// The messages of this module name its entry points as the registry knows them.
const char* const SHADER_INITIALIZE_SIGNATURE = "bool_t qor::shaderInitialize(ApplicationData*)";
const char* const SHADER_DEINITIALIZE_SIGNATURE = "void qor::shaderDeinitialize()";

// The classes made creatable by name, in registration order. Each registration builds one
// temporary, whose wrapper creates its implementing object through the core table.
#define QOR_SHADER_CLASSES(X) \
    X(ShaderBinaryProgram) \
    X(ShaderTextProgram) \
    X(ShaderProgramCompiler)

} // namespace

bool_t shaderInitialize(ApplicationData* p_appData)
{
    if (!startCommonAndCore(p_appData, SHADER_INITIALIZE_SIGNATURE, "shader")) return 0;
#define QOR_REGISTER_SHADER_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_SHADER_CLASSES(QOR_REGISTER_SHADER_CLASS)
#undef QOR_REGISTER_SHADER_CLASS
    // Front: modules started later are taken down first.
    p_appData->m_deinitializers.pushFront(&shaderDeinitialize);
    return 1;
}

void shaderDeinitialize() { checkDeinitializeRegistry(SHADER_DEINITIALIZE_SIGNATURE, "shader"); }

} // namespace qor
