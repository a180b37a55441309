// Pallimex, the GUI rendering benchmark: start-up of the framework's modules, the command line and
// the graphics back end. Every fatal path logs its ERROR and ends the process with a failure status.
#include "pallimex_commandLine.h"
#include "pallimex_engines.h"
#include "pallimex_frameClock.h"
#include "pallimex_frameRateLog.h"
#include "pallimex_messages.h"
#include "pallimex_pageElements.h"
#include "pallimex_replay.h"
#include "pallimex_resources.h"
#include "pallimex_targetFrame.h"
#include "qor_api_core.h"
#include "qor_engineWrappers.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"
#include "qor_api_physics.h"
#include "qor_api_stream.h"
#include "qor_api_system.h"
#include "qor_applicationData.h"
#include "qor_classGUIDs.h"
#include "qor_deviceRecords.h"
#include "qor_file.h"
#include "qor_fileContainer.h"
#include "qor_geometryAnchors.h"
#include "qor_log.h"
#include "qor_main.h"
#include "qor_pallimexData.h"
#include "qor_screenDepth.h"
#include "qor_textConversion.h"
#include "qor_variableReference.h"
#include "qor_wrapper.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// ---- The application's state, shared by start-up, the main loop and shut-down.

// The command line's values (the back end, the target frame and its file) and the frame rate of the
// limiter (30 on the software path unless forced to 60).
pallimex::CommandLineOptions commandLine;
uint32_t frameRate = 60;

qor::IWindow* window = nullptr;
qor::IGraphicsContext* context = nullptr;
qor::IDeviceDrawable* drawable = nullptr;
qor::Draw2DEnvironment draw2DEnv;
qor::IResourcesHandler* resourcesHandler = nullptr;
qor::IGenericEngine2D* genericEngine2D = nullptr;
qor::IPhysicsEngine2D* physicsEngine2D = nullptr;
qor::IGraphicsEngine2D* graphicsEngine2D = nullptr;
qor::IGuiPage2D<float>* mainGuiPage = nullptr;
qor::IScreenGuiEngine* guiEngine2D = nullptr;
qor::ITextElement2D<float>* counterElement2D = nullptr;
qor::PallimexData* pallimexData = nullptr;
pallimex::FrameRateLog framerateLog;
pallimex::MouseEventHandlers mouseEventHandlers;
pallimex::ReplayState replay;

bool_t initialize = 0;
bool_t done = 0;
int64_t startTime = 0;
int64_t fpsTime = 0;
int64_t nextFrameTime = 0;
int64_t limiterPeriod = 0;
int64_t fpsCount = 0;
uint32_t frameCount = 0;
bool_t targetAchieved = 0;
// Set when the loop ended on a frame that could not be drawn: the run then fails after shut-down.
bool_t frameFailed = 0;
// How far the target frame got, and whether the recording's last event ended the run.
pallimex::TargetFrameOutcomeEnum targetOutcome = pallimex::TARGET_FRAME_NOT_REACHED;
bool_t recordingEnded = 0;
// The system's reason why the target frame's file could not be written (0: none given).
int targetWriteErrorNumber = 0;

// Fixed values of the window, the device and every frame.
const char* const WINDOW_NAME = "Pallimex";
const char* const WINDOW_CAPTION = "Pallimex V0.2";
const qor::Rect<int> VIEWPORT(0, 0, 1920, 1080);
const qor::ColorRGBA<float> CLEAR_COLOR(0.3647059f, 0.41960785f, 0.6f, 1.0f);
const char* const GPU_PAGE_PATH = "data\\testgpu_guipage.qgp";
const char* const CPU_PAGE_PATH = "data\\testcpu_guipage.qgp";
const char* const GPU_EVENTS_PATH = "data\\gpuanim_60fps.xml";
const char* const CPU_EVENTS_PATH = "data\\cpuanim_60fps.xml";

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
void logError(const char* text) { qor_printLog("unknown", 1, qor::LOG_LEVEL_ERROR, "ERROR", MAIN_SIGNATURE, "%s", text); }
void logWarning(const char* function, const char* text)
{
    qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", function, "%s", text);
}

// A new object of interface I made from the class name registered for it; a missing class is fatal.
template <class I>
I* createByName()
{
    I* made = qor_createObjectFromAssociatedName<I>();
    if (made == nullptr)
        exitWithError(MAIN_SIGNATURE, "Unable to create an object of class %s", qor_getNameAssociatedToType<I>(nullptr).m_data);
    return made;
}
template <class I>
I* createOrExit()
{
    I* made = qor_createObject<I>();
    if (made == nullptr)
        exitWithError(MAIN_SIGNATURE, "Unable to create an object of class %s", qor_getNameAssociatedToType<I>(nullptr).m_data);
    return made;
}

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

// ---- Callbacks: only the window's main-loop one does anything.

bool_t iterateMainLoop();

void windowEventMainLoop(qor::IWindow*)
{
    if (initialize) iterateMainLoop();
}
void windowEventResize(qor::IWindow*) {}
void widgetEventResize(qor::IWidget2D<float>*) {}
void widgetEventSelectedItems(qor::IWidget2D<float>*, const qor::IListOfObjects*) {}

// ---- One pass of the main loop.

// The frame-rate report: caption, frame-rate log line, DEBUG line; then a new count.
void reportFrameRate()
{
    qor::String caption;
    pallimex::getFrameRateCaption(fpsCount, caption);
    window->setCaption(caption);
    window->updateCaption();
    if (framerateLog.isOpen()) {
        qor::String timeText;
        qor::String line;
        qor_getCurrentTimeString(timeText);
        pallimex::getFrameRateLine(timeText, fpsCount, line);
        framerateLog.writeLine(line);
    }
    qor_printLog("unknown", 0, qor::LOG_LEVEL_DEBUG, "DEBUG", pallimex::ITERATE_MAIN_LOOP_SIGNATURE,
                 "Current framerate: %lld", (long long)fpsCount);
    fpsTime = qor_getCurrentTime();
    fpsCount = 0;
}

// Lays the page out and records, replays and presents one frame (the frames before a target are
// neither rasterised beyond one pixel nor shown). Null when the loop must end; fatal failures end
// the process.
qor::IDraw2DRenderingLayer* drawFrame()
{
    using pallimex::exitWithError;
    using pallimex::ITERATE_MAIN_LOOP_SIGNATURE;
    const bool_t showFrame = commandLine.m_targetFrame == -1 || targetAchieved;
    if (!guiEngine2D->beginIteration())
        exitWithError(ITERATE_MAIN_LOOP_SIGNATURE, "Gui engine 2D is unable to begin iteration. Exit");
    context->setViewport(VIEWPORT);
    context->setScissor(showFrame ? VIEWPORT : qor::Rect<int>(0, 0, 1, 1));
    if (!context->setDrawableForRendering(drawable)) {
        logWarning(ITERATE_MAIN_LOOP_SIGNATURE, "Unable to set drawable for rendering");
        return nullptr;
    }
    if (!context->prepareForRendering()) {
        logWarning(ITERATE_MAIN_LOOP_SIGNATURE, "Unable to prepare context for rendering");
        return nullptr;
    }
    qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, draw2DEnv);
    if (layer == nullptr)
        exitWithError(ITERATE_MAIN_LOOP_SIGNATURE, "Graphics context is unable to begin a new 2D rendering layer. Exit");
    if (!guiEngine2D->drawPage())
        exitWithError(ITERATE_MAIN_LOOP_SIGNATURE, "Gui engine 2D is unable to draw current gui page. Exit");
    context->endDraw2DRenderingLayer();
    guiEngine2D->endIteration();
    if (!context->beginFrameRendering(CLEAR_COLOR, 1.0f))
        exitWithError(ITERATE_MAIN_LOOP_SIGNATURE, "Graphics context is unable to begin frame rendering. Exit");
    context->draw2DRenderingLayer(layer);
    context->endFrameRendering(showFrame);
    return layer;
}

// Captures the frame just drawn into the target file.
pallimex::TargetFrameOutcomeEnum writeTargetFrame()
{
    qor::IImage* image = context->captureFramebufferToImage(nullptr);
    if (image == nullptr) return pallimex::TARGET_FRAME_NOT_CAPTURED;
    errno = 0;
    const bool_t written = qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, commandLine.m_targetFrameFileName, qor::String(), nullptr);
    // The exporter leaves the reason of a file it could not write in errno.
    if (!written) targetWriteErrorNumber = errno;
    image->release();
    return written ? pallimex::TARGET_FRAME_WRITTEN : pallimex::TARGET_FRAME_NOT_EXPORTED;
}

bool_t iterateMainLoop()
{
    if (commandLine.m_targetFrame == -1) {
        const int64_t sleep = pallimex::stepFrameLimiter(qor_getCurrentTime() / 1000, limiterPeriod, nextFrameTime);
        if (sleep > 0) {
            qor_sleepAccurate((unsigned int)sleep);
            return 1;
        }
    }
    if (pallimex::isFrameRateReportDue(qor_getCurrentTime(), fpsTime)) reportFrameRate();
    ++fpsCount;

    if (!pallimex::replayDueEvents(replay, frameCount, frameRate, window, mouseEventHandlers)) {
        recordingEnded = 1;
        return 0;
    }

    draw2DEnv.time = float(frameCount) / float(frameRate);
    ++frameCount;
    if (commandLine.m_targetFrame >= 0 && frameCount == uint32_t(commandLine.m_targetFrame)) targetAchieved = 1;
    qor::String counterText;
    qor::String::newFormatted(counterText, "%.6u", frameCount);
    counterElement2D->setText(counterText);

    const int64_t now = qor_getCurrentTime();
    const int64_t elapsed = now - startTime;
    startTime = qor_getCurrentTime();

    qor::IDraw2DRenderingLayer* layer = drawFrame();
    if (layer == nullptr) {
        frameFailed = 1;
        return 0;
    }
    if (targetAchieved) {
        targetOutcome = writeTargetFrame();
        layer->release();
        return 0;
    }
    layer->release();
    guiEngine2D->solvePhysics(uint64_t(elapsed), uint64_t(qor_getCurrentTime()));
    if (qor_system_isKeyDown(qor::SYSTEM_KEY_CONTROL) && qor_system_isKeyDown(qor::SYSTEM_KEY_Q)) done = 1;
    return 1;
}

// ---- Start-up.

// A run whose application folder was not found ends before it reads a file: its input files would
// be looked for below the folder it was started from, and their absence blamed on the files.
void requireApplicationDirectory(const qor::ApplicationData* appData)
{
    const unsigned int state = appData->m_applicationDirectoryState;
    if (state == qor::APPLICATION_DIRECTORY_FOUND) return;
    pallimex::exitWithErrorOnStandardError(MAIN_SIGNATURE, pallimex::APPLICATION_DIRECTORY_NOT_FOUND_FORMAT,
                                           state == qor::APPLICATION_DIRECTORY_EXECUTABLE_IN_ROOT
                                               ? pallimex::EXECUTABLE_IN_ROOT_FOLDER_TEXT
                                               : pallimex::EXECUTABLE_PATH_UNREADABLE_TEXT);
}

// The display the window was asked to start on, as the system module's start-up took it from the
// environment, added to the ERROR of a window that could not start.
qor::String describeRequestedDisplay()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr) return pallimex::DISPLAY_NOT_SET_TEXT;
    if (*name == '\0') return pallimex::DISPLAY_EMPTY_TEXT;
    return qor::String::newFormatted(pallimex::DISPLAY_NOT_OPENED_FORMAT, name);
}

// The window's screen depth, added to the ERROR of a device set-up that failed, when it is not the
// depth the frames are shown at (empty otherwise).
qor::String describeUnpresentableDepth()
{
    const int depth = qor::getWindowScreenDepth(window);
    if (depth == 0 || depth == qor::PRESENTED_SCREEN_DEPTH) return qor::String();
    return qor::String::newFormatted(pallimex::SCREEN_DEPTH_NOT_PRESENTABLE_FORMAT, depth, qor::PRESENTED_SCREEN_DEPTH);
}

// The reason the device keeps for the set-up step it failed, as the end of the ERROR's sentence (its
// full stop left out); empty from a device that keeps none. The device is known here by its
// interface only, so the reason is read as its field "failureReason".
qor::String describeDeviceFailure()
{
    qor::IGraphicsDevice* device = context->getDevice(0);
    qor::VariableReferenceAbstract* field = device != nullptr ? device->getVariableReference("failureReason") : nullptr;
    const auto* reason = dynamic_cast<qor::VariableReference<qor::String>*>(field);
    qor::String text;
    if (reason != nullptr && reason->m_variable->getLength() != 0) {
        const qor::String& kept = *reason->m_variable;
        const size_t length = kept.getLength();
        text = ": ";
        text += kept.m_data[length - 1] == '.' ? qor::String(kept.m_data, length - 1) : kept;
    }
    if (field != nullptr) field->release();
    return text;
}

// Why the device refused the window: a screen depth the frames cannot be shown at, which a device
// may only see as a failure of its own (no queue presents there), else the device's own reason.
qor::String describeDeviceRefusal()
{
    const qor::String depth = describeUnpresentableDepth();
    return depth.getLength() != 0 ? depth : describeDeviceFailure();
}

// The window "Pallimex" at (300, 200), 1920 x 1080, full screen, started.
void startWindow()
{
    using qor::PositionXAnchorEnum;
    using qor::PositionYAnchorEnum;
    window = createByName<qor::IWindow>();
    window->setName(WINDOW_NAME);
    window->setCaption(WINDOW_CAPTION);
    window->setCanvasRect(qor::ExtRect<float>(qor::Rect<float>(300, 200, 1920, 1080),
                                              (unsigned char)PositionXAnchorEnum::LEFT,
                                              (unsigned char)PositionYAnchorEnum::TOP,
                                              (unsigned char)qor::SizeWidthAnchorEnum::WIDTH,
                                              (unsigned char)qor::SizeHeightAnchorEnum::HEIGHT, 0, 65536, 0, 65536,
                                              qor::ExtVector2<float>()));
    window->setFullScreen(1);
    window->setEventResize(windowEventResize);
    window->setEventMainLoop(windowEventMainLoop);
    if (!window->start())
        exitWithError(MAIN_SIGNATURE, "Unable to start the window for drawing the application screen%s",
                      describeRequestedDisplay().m_data);
}

// The context over the chosen device, initialised on the window, with the window's drawable.
void startGraphicsContext()
{
    context = createOrExit<qor::IGraphicsContext>();
    const char* deviceName = commandLine.m_gpuRendering ? "VulkanGraphicsDevice" : "CairoGraphicsDevice";
    logInfo(commandLine.m_gpuRendering ? "Creating Vulkan graphics device" : "Creating Cairo graphics device");
    qor::IObject* deviceObject = qor_createObjectFromName(deviceName);
    qor::IGraphicsDevice* device = dynamic_cast<qor::IGraphicsDevice*>(deviceObject);
    if (device == nullptr) {
        if (deviceObject != nullptr) deviceObject->release();
        exitWithError(MAIN_SIGNATURE, "Unable to create an object of class %s", deviceName);
    }
    context->setDevice(device);
    device->release();
    const qor::GraphicsDeviceSettings settings = pallimex::getDeviceSettings(commandLine.m_targetFrame == -1 ? 1 : 0);
    // A device refuses a window that cannot take its frames, and the ERROR names the depth: the
    // cairo device a run that shows them (a capture, without vertical synchronisation, shows none
    // but its target frame); the Vulkan device at set-up a window that no queue presents to (one
    // of 8 bits), and when the drawable is made a window of any other depth but 24. Any other
    // refusal (no Vulkan driver, say) ends the ERROR with the device's reason.
    if (!context->initialize(window, settings))
        exitWithError(MAIN_SIGNATURE, "Unable to initialize the graphics device%s", describeDeviceRefusal().m_data);
    drawable = context->createWindowDrawable(window);
    if (drawable == nullptr)
        exitWithError(MAIN_SIGNATURE, "Unable to create the drawable of the application window%s",
                      describeDeviceRefusal().m_data);
    draw2DEnv.worldViewMatrix.setIdentity();
}

// The resources handler holding the pack, and the generic, physics and graphics 2D engines on it.
void startEngines(qor::IResourcesPack* pack)
{
    pallimex::PageEngines engines;
    const char* missing = pallimex::createPageEngines(pack, context, engines);
    resourcesHandler = engines.m_resourcesHandler;
    genericEngine2D = engines.m_genericEngine2D;
    physicsEngine2D = engines.m_physicsEngine2D;
    graphicsEngine2D = engines.m_graphicsEngine2D;
    if (missing != nullptr) exitWithError(MAIN_SIGNATURE, "Unable to create an object of class %s", missing);
}

// The page file, taken as a float GUI page, with its embedded resources merged into the
// application's pack and its references re-targeted at them.
void loadGuiPage(const qor::String& pagePath, const qor::String& applicationDirectory, qor::IResourcesPack* pack)
{
    qor::IObject* object = qor_loadFromFile(pagePath, qor::String(), applicationDirectory);
    if (object == nullptr)
        exitWithError(MAIN_SIGNATURE, "Unable to load gui page 2D from: %s. File doesn't exist or corrupted", pagePath.m_data);
    mainGuiPage = object->findClassGUID(QOR_GUI_PAGE_2D_CLASS_GUID) ? dynamic_cast<qor::IGuiPage2D<float>*>(object) : nullptr;
    if (mainGuiPage == nullptr)
        exitWithError(MAIN_SIGNATURE, "File: %s is not a valid gui page 2D. Unable to copy into current gui page", pagePath.m_data);
    pallimex::mergeEmbeddedResources(mainGuiPage, pack);
}

// The events record; a record without one complete event is refused before the loop reads it.
void loadRecordedEvents(const qor::String& eventsPath, const qor::String& applicationDirectory)
{
    qor::IObject* object = qor_loadFromFile(eventsPath, "xml", applicationDirectory);
    if (object == nullptr)
        exitWithError(MAIN_SIGNATURE, "Unable to load pallimex data from %s: file doesn't exist or corrupted", eventsPath.m_data);
    pallimexData = object->findClassGUID(QOR_PALLIMEX_DATA_CLASS_GUID) ? dynamic_cast<qor::PallimexData*>(object) : nullptr;
    if (pallimexData == nullptr)
        exitWithError(MAIN_SIGNATURE, "File %s is not valid pallimex data format. Unable to load", eventsPath.m_data);
    if (!pallimex::beginReplay(pallimexData->m_mouseEvents, replay))
        exitWithError(MAIN_SIGNATURE, pallimex::EVENTS_WITHOUT_COMPLETE_EVENT_FORMAT, eventsPath.m_data);
}

// The engine installs its handlers on the window; the replay keeps the three mouse ones and every
// window handler but the main loop's is removed, so live input reaches nothing.
void bindGuiEngine()
{
    guiEngine2D->setCurrentPage(mainGuiPage);
    guiEngine2D->setScreenWindow(window);
    mouseEventHandlers = pallimex::getMouseEventHandlers(window);
#define PALLIMEX_CLEAR_WINDOW_EVENT(X, Event, Callback) window->setEvent##Event(nullptr);
    QOR_WINDOW_EVENTS(PALLIMEX_CLEAR_WINDOW_EVENT, ~)
#undef PALLIMEX_CLEAR_WINDOW_EVENT
    window->setEventMainLoop(windowEventMainLoop);
    guiEngine2D->setEventResize(widgetEventResize);
    guiEngine2D->setEventSelectedItems(widgetEventSelectedItems);
}

// The frame-rate log below the working directory, its "log" folder made when missing. A log that
// still does not open is left out with a WARNING, which the console shows too: the run's results
// would otherwise be lost without a word. A folder that cannot be made gives its own reason, not
// the open's "No such file or directory".
void openFrameRateLog(qor::ApplicationData* appData)
{
    qor::String logFilePath;
    qor::String path;
    appData->getLogFilePath(logFilePath);
    pallimex::getFrameRateLogPath(logFilePath, path);
    if (!qor_createFolderOfFile(path)) {
        pallimex::warnWithConsoleCopy(MAIN_SIGNATURE, pallimex::FRAME_RATE_LOG_UNOPENED_FORMAT, path.m_data,
                                      std::strerror(errno));
        return;
    }
    framerateLog.open(path);
}

template <class T>
void releaseAndClear(T*& object)
{
    if (object != nullptr) object->release();
    object = nullptr;
}

// ---- Shut-down: the log, the page and the engines, the record, the drawable (unset first, since
// the device holds it), the context and the window, then every module.
void shutDown(qor::ApplicationData* appData)
{
    framerateLog.close();
    releaseAndClear(mainGuiPage);
    releaseAndClear(counterElement2D);
    releaseAndClear(guiEngine2D);
    releaseAndClear(graphicsEngine2D);
    releaseAndClear(genericEngine2D);
    releaseAndClear(physicsEngine2D);
    releaseAndClear(pallimexData);
    releaseAndClear(resourcesHandler);
    context->setDrawableForRendering(nullptr);
    releaseAndClear(drawable);
    context->deinitialize();
    releaseAndClear(context);
    releaseAndClear(window);
    pallimex::removeReplayClock();
    appData->deinitialize();
    // Last, once nothing more is logged: the main log's lines lost, which its own lines cannot tell.
    qor_reportLostLogLines();
}

} // namespace

int main(int argc, char** argv)
{
    qor::ApplicationData* appData = new qor::ApplicationData();
    if (!appData->commonInitialize()) exitWithError(MAIN_SIGNATURE, pallimex::MODULE_START_FAILED_FORMAT, "common");
    for (const ModuleStart& start : FRAMEWORK_MODULES) startModuleOrExit(appData, start);

    pallimex::readCommandLine(argc, argv, commandLine);
    // After the command line: its texts and its refusals read no file.
    requireApplicationDirectory(appData);
    startGraphicsBackEnd(appData);
    if (!commandLine.m_gpuRendering && !commandLine.m_force60Fps) frameRate = 30;
    // A capture draws unthrottled, so its page runs on the replay's simulated time: the caret and the
    // GUI's timers stand at the target frame as they would at the run's frame rate, however fast the
    // machine draws. A normal run keeps the system's clock.
    if (commandLine.m_targetFrame >= 0) pallimex::installReplayClock(&frameCount, frameRate);
    // Before the events file is read: it names its record by class.
    qor_addObjectAllocator<qor::PallimexData>();

    startWindow();
    startGraphicsContext();
    qor::String applicationDirectory;
    qor_getApplicationDirectory(applicationDirectory);
    pallimex::ApplicationResources resources;
    pallimex::createApplicationResources(applicationDirectory, resources);
    startEngines(resources.m_pack);
    for (qor::IMaterial*& material : resources.m_imageMaterials) releaseAndClear(material);

    const qor::String pagePath = commandLine.m_gpuRendering ? GPU_PAGE_PATH : CPU_PAGE_PATH;
    loadGuiPage(pagePath, applicationDirectory, resources.m_pack);
    counterElement2D = pallimex::addApplicationElements(mainGuiPage, resources, commandLine.m_gpuRendering,
                                                        applicationDirectory, pagePath);
    releaseAndClear(resources.m_materialsCategory);
    releaseAndClear(resources.m_pack);
    mainGuiPage->setViewport(qor::Rect<float>(0, 0, 1920, 1080));

    guiEngine2D = createByName<qor::IScreenGuiEngine>();
    guiEngine2D->setGenericEngine2D(genericEngine2D);
    guiEngine2D->setGraphicsEngine2D(graphicsEngine2D);
    guiEngine2D->setPhysicsEngine2D(physicsEngine2D);
    const qor::String eventsPath = commandLine.m_gpuRendering ? GPU_EVENTS_PATH : CPU_EVENTS_PATH;
    loadRecordedEvents(eventsPath, applicationDirectory);
    bindGuiEngine();

    const int64_t now = qor_getCurrentTime();
    startTime = fpsTime = now;
    fpsCount = 0;
    nextFrameTime = now / 1000;
    limiterPeriod = pallimex::getLimiterPeriod(frameRate);
    openFrameRateLog(appData);

    while (!done) {
        if (!qor_system_handleEvents()) break;
        initialize = 1;
        if (!iterateMainLoop()) break;
    }
    // A run that ended on an undrawn frame, or without the target frame it was asked to write, fails
    // after its shut-down.
    bool_t failed = frameFailed;
    if (failed) logError("The benchmark ended on a frame that could not be drawn");
    if (commandLine.m_targetFrame != -1 && targetOutcome != pallimex::TARGET_FRAME_WRITTEN) {
        failed = 1;
        qor::String reason;
        pallimex::describeUnwrittenTargetFrame(targetOutcome, commandLine.m_targetFrame, commandLine.m_targetFrameFileName,
                                               frameCount, recordingEnded, targetWriteErrorNumber, reason);
        logError(qor::String::newFormatted(pallimex::TARGET_FRAME_NOT_WRITTEN_FORMAT, commandLine.m_targetFrame,
                                           commandLine.m_targetFrameFileName.m_data, reason.m_data)
                     .m_data);
    }
    shutDown(appData);
    delete appData;
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
