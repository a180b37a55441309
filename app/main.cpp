// Pallimex, the GUI rendering benchmark: start-up of the framework's modules, the command line and
// the graphics back end. Every fatal path logs its ERROR and ends the process with a failure status.
#include "pallimex_commandLine.h"
#include "pallimex_messages.h"
#include "qor_api_core.h"
#include "qor_applicationData.h"
#include "qor_log.h"
#include "qor_pallimexData.h"

#include <cstdlib>

// The modules of this build come from the build as PALLIMEX_BUILT_<MODULE>=1 (app/CMakeLists.txt).
// PALLIMEX_ENTRY_POINT(flag, function) is &qor::function when the module is built and null when it
// is not, so that main never references a module that is not linked: its memoised start then fails.
#define PALLIMEX_CAT_(a, b) a##b
#define PALLIMEX_CAT(a, b) PALLIMEX_CAT_(a, b)
#define PALLIMEX_PROBE_1 ~, 1
#define PALLIMEX_SECOND(first, second, ...) second
#define PALLIMEX_IS_BUILT_(...) PALLIMEX_SECOND(__VA_ARGS__, 0, ~)
#define PALLIMEX_IS_BUILT(flag) PALLIMEX_IS_BUILT_(PALLIMEX_CAT(PALLIMEX_PROBE_, PALLIMEX_BUILT_##flag))
#define PALLIMEX_ENTRY_POINT_0(function) nullptr
#define PALLIMEX_ENTRY_POINT_1(function) &qor::function
#define PALLIMEX_ENTRY_POINT(flag, function) PALLIMEX_CAT(PALLIMEX_ENTRY_POINT_, PALLIMEX_IS_BUILT(flag))(function)

// The framework modules in start order: (name in messages, build flag, start call and entry point,
// registry slot).
#define PALLIMEX_FRAMEWORK_MODULES(X) \
    X("core", QOR_CORE, coreInitialize, MODULE_CORE) \
    X("geometry", QOR_GEOMETRY, geometryInitialize, MODULE_GEOMETRY) \
    X("picture", QOR_PICTURE, pictureInitialize, MODULE_PICTURE) \
    X("system", QOR_SYSTEM, systemInitialize, MODULE_SYSTEM) \
    X("project", QOR_PROJECT, projectInitialize, MODULE_PROJECT) \
    X("engine", QOR_ENGINE, engineInitialize, MODULE_ENGINE) \
    X("graphics", QOR_GRAPHICS, graphicsInitialize, MODULE_GRAPHICS) \
    X("physics", QOR_PHYSICS, physicsInitialize, MODULE_PHYSICS) \
    X("gui", QOR_GUI, guiInitialize, MODULE_GUI)

// The graphics back ends: the vulkan module carries the shaderc compiler.
#define PALLIMEX_BACK_END_MODULES(X) \
    X("vulkan", QOR_LIB_VULKAN, libVulkanInitialize, MODULE_VULKAN) \
    X("shaderc", QOR_LIB_VULKAN, libShadercInitialize, MODULE_SHADERC) \
    X("cairo", QOR_LIB_CAIRO, libCairoInitialize, MODULE_CAIRO)

// Every module's entry point, declared here so that only those of the modules built are referenced.
namespace qor {
#define PALLIMEX_DECLARE_ENTRY_POINT(name, flag, function, module) bool_t function(ApplicationData* appData);
PALLIMEX_FRAMEWORK_MODULES(PALLIMEX_DECLARE_ENTRY_POINT)
PALLIMEX_BACK_END_MODULES(PALLIMEX_DECLARE_ENTRY_POINT)
#undef PALLIMEX_DECLARE_ENTRY_POINT
} // namespace qor

namespace {

using pallimex::exitWithError;
using pallimex::MAIN_SIGNATURE;

// One module start: its memoised start call and the entry point this build has for it.
struct ModuleStart {
    const char* m_name;
    qor::ModuleEnum m_module;
    bool_t (qor::ApplicationData::*m_start)();
    qor::moduleInitialize_FUNC m_entryPoint;
};

#define PALLIMEX_MODULE_START(name, flag, function, module) \
    {name, qor::module, &qor::ApplicationData::function, PALLIMEX_ENTRY_POINT(flag, function)},
const ModuleStart FRAMEWORK_MODULES[] = {PALLIMEX_FRAMEWORK_MODULES(PALLIMEX_MODULE_START)};
const ModuleStart BACK_END_MODULES[] = {PALLIMEX_BACK_END_MODULES(PALLIMEX_MODULE_START)};
#undef PALLIMEX_MODULE_START

enum BackEndEnum : unsigned int { BACK_END_VULKAN = 0, BACK_END_SHADERC = 1, BACK_END_CAIRO = 2 };

// The command line's values and the frame rate of the limiter (30 on the software path unless
// forced to 60).
pallimex::CommandLineOptions commandLine;
uint32_t frameRate = 60;

// Installs the module's entry point when its slot is still empty, then starts it once.
bool_t startModule(qor::ApplicationData* appData, const ModuleStart& start)
{
    if (appData->m_moduleEntryPoints[start.m_module] == nullptr)
        appData->m_moduleEntryPoints[start.m_module] = start.m_entryPoint;
    return (appData->*start.m_start)();
}

void startModuleOrExit(qor::ApplicationData* appData, const ModuleStart& start)
{
    if (!startModule(appData, start)) exitWithError(MAIN_SIGNATURE, pallimex::MODULE_START_FAILED_FORMAT, start.m_name);
}

void logInfo(const char* text) { qor_printLog("unknown", 0, qor::LOG_LEVEL_INFO, "INFO", MAIN_SIGNATURE, "%s", text); }

// Vulkan with its shader compiler, or cairo; a vulkan module that does not start falls back to cairo.
void startGraphicsBackEnd(qor::ApplicationData* appData)
{
    if (commandLine.m_gpuRendering) {
        logInfo(pallimex::SELECTED_GPU_RENDERING_TEXT);
        if (startModule(appData, BACK_END_MODULES[BACK_END_VULKAN])) {
            startModuleOrExit(appData, BACK_END_MODULES[BACK_END_SHADERC]);
            return;
        }
        qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", MAIN_SIGNATURE, "%s",
                     pallimex::VULKAN_FALLBACK_TEXT);
        commandLine.m_gpuRendering = 0;
    } else {
        logInfo(pallimex::SELECTED_SOFTWARE_RENDERING_TEXT);
    }
    startModuleOrExit(appData, BACK_END_MODULES[BACK_END_CAIRO]);
}

} // namespace

int main(int argc, char** argv)
{
    qor::ApplicationData* appData = new qor::ApplicationData();
    if (!appData->commonInitialize()) exitWithError(MAIN_SIGNATURE, pallimex::MODULE_START_FAILED_FORMAT, "common");
    for (const ModuleStart& start : FRAMEWORK_MODULES) startModuleOrExit(appData, start);

    pallimex::readCommandLine(argc, argv, commandLine);
    startGraphicsBackEnd(appData);
    if (!commandLine.m_gpuRendering && !commandLine.m_force60Fps) frameRate = 30;
    // Before the events file is read: it names its record by class.
    qor_addObjectAllocator<qor::PallimexData>();

    // The window, the graphics context, the page, the replay loop and the shut-down follow here once
    // the window, graphics and GUI interfaces exist; until then a run stops with a failure status
    // instead of claiming a benchmark it did not draw.
    exitWithError(MAIN_SIGNATURE, "Scene set-up is not available in this build");
}
