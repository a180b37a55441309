// make_test_data: writes the benchmark's input files into an application directory, made with the
// framework itself: the two GUI pages (and their text twins for review), the two recorded-event
// files and the desktop wallpaper. The folders they go into are made when missing.
//   make_test_data <application directory> <review directory>
#include "pallimex_replay.h"
#include "qor_api_core.h"
#include "qor_api_image.h"
#include "qor_applicationData.h"
#include "qor_atomicFileWriter.h"
#include "qor_classGUIDs.h"
#include "qor_file.h"
#include "qor_fileContainer.h"
#include "qor_pallimexData.h"
#include "testDataLayout.h"
#include "qor_wrapper.h"
#include "testDataPage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qor {
bool_t coreInitialize(ApplicationData* appData);
bool_t pictureInitialize(ApplicationData* appData);
bool_t engineInitialize(ApplicationData* appData);
bool_t guiInitialize(ApplicationData* appData);
} // namespace qor

namespace {

[[noreturn]] void fail(const char* what, const char* path)
{
    std::fprintf(stderr, "make_test_data: %s %s\n", what, path);
    std::exit(EXIT_FAILURE);
}

// A file that was not written: the saves leave the system's reason in errno (0 when the file was
// not what failed).
[[noreturn]] void failToWrite(const char* path)
{
    const int reason = errno;
    if (reason == 0) fail("cannot write", path);
    std::fprintf(stderr, "make_test_data: cannot write %s: %s\n", path, qor::AtomicFileWriter::describeError(reason));
    std::exit(EXIT_FAILURE);
}

// The folder of a file about to be written, made with every missing folder on the way: the
// directories given may be new and empty. One that cannot be made fails the file with its reason.
void makeFolderOf(const qor::String& path)
{
    if (!qor_createFolderOfFile(path)) failToWrite(path.m_data);
}

// The modules the data needs, without a window or a device: the gui module starts the system,
// project, graphics and physics modules it builds on.
void startModules(qor::ApplicationData* appData)
{
    struct Start {
        qor::ModuleEnum m_module;
        qor::moduleInitialize_FUNC m_entryPoint;
        bool_t (qor::ApplicationData::*m_start)();
    };
    const Start starts[] = {
        {qor::MODULE_CORE, &qor::coreInitialize, &qor::ApplicationData::coreInitialize},
        {qor::MODULE_PICTURE, &qor::pictureInitialize, &qor::ApplicationData::pictureInitialize},
        {qor::MODULE_ENGINE, &qor::engineInitialize, &qor::ApplicationData::engineInitialize},
        {qor::MODULE_GUI, &qor::guiInitialize, &qor::ApplicationData::guiInitialize},
    };
    if (!appData->commonInitialize()) fail("cannot start", "the common module");
    for (const Start& start : starts) {
        appData->m_moduleEntryPoints[start.m_module] = start.m_entryPoint;
        if (!(appData->*start.m_start)()) fail("cannot start a module for", "the data");
    }
}

// The wallpaper: large flat zones and one gradient, so that pixel checks survive the stretch and the
// JPEG loss.
void writeWallpaper(const qor::String& path)
{
    const unsigned int width = 1920;
    const unsigned int height = 1080;
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    if (image == nullptr) fail("no image class for", path.m_data);
    image->init(width, height, width * 3, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB, qor::PixelFormatEnum(-1), 0);
    unsigned char* data = static_cast<unsigned char*>(image->getData());
    for (unsigned int y = 0; y < height; ++y) {
        unsigned char* row = data + size_t(y) * image->getPitch();
        for (unsigned int x = 0; x < width; ++x) {
            unsigned char rgb[3];
            if (y < height / 2) {
                // Upper half: a dark blue zone left, a sand zone right.
                const bool_t left = x < width / 2;
                rgb[0] = left ? 30 : 200;
                rgb[1] = left ? 50 : 170;
                rgb[2] = left ? 110 : 90;
            } else {
                // Lower half: a grey-to-teal gradient from left to right.
                const unsigned int step = x * 255 / (width - 1);
                rgb[0] = (unsigned char)(90 - step * 60 / 255);
                rgb[1] = (unsigned char)(90 + step * 80 / 255);
                rgb[2] = (unsigned char)(90 + step * 60 / 255);
            }
            std::memcpy(row + 3 * size_t(x), rgb, 3);
        }
    }
    makeFolderOf(path);
    if (!qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, path, qor::String(), nullptr)) failToWrite(path.m_data);
    image->release();
}

// The recorded events of the page's scenario, six integers an event.
void writeEvents(bool_t gpuPage, const qor::String& path)
{
    qor::PallimexData record;
    for (const testData::RecordedEvent& event : testData::getScenario(gpuPage)) {
        const int values[pallimex::MOUSE_EVENT_VALUES] = {int(event.m_frame), 0, 0, event.m_x, event.m_y, event.m_flags};
        for (int value : values) record.m_mouseEvents.pushBack(value);
    }
    makeFolderOf(path);
    if (!qor_saveToFile(&record, path, "xml", 0, qor::String())) failToWrite(path.m_data);
}

void writePage(bool_t gpuPage, const qor::String& path, const qor::String& reviewPath)
{
    qor::IGuiPage2D<float>* page = testData::createTestPage(gpuPage);
    makeFolderOf(path);
    if (!qor_saveToFile(page, path, qor::String(), 0, qor::String())) failToWrite(path.m_data);
    makeFolderOf(reviewPath);
    if (!qor_saveToFile(page, reviewPath, qor::String(), 0, qor::String())) failToWrite(reviewPath.m_data);
    page->release();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_test_data <application directory> <review directory>\n");
        return EXIT_FAILURE;
    }
    const qor::String directory = qor::String(argv[1]) + "/";
    const qor::String review = qor::String(argv[2]) + "/";
    // The data needs fonts, never a screen: the system module's start-up must not reach an X server
    // the build happens to see.
    unsetenv("DISPLAY");
    qor::ApplicationData* appData = new qor::ApplicationData();
    startModules(appData);
    qor_addObjectAllocator<qor::PallimexData>();

    writeWallpaper(directory + "gfx/wallpaper_desktop.jpg");
    writeEvents(0, directory + "data/cpuanim_60fps.xml");
    writeEvents(1, directory + "data/gpuanim_60fps.xml");
    writePage(0, directory + "data/testcpu_guipage.qgp", review + "testcpu_guipage.xgp");
    writePage(1, directory + "data/testgpu_guipage.qgp", review + "testgpu_guipage.xgp");

    appData->deinitialize();
    delete appData;
    return EXIT_SUCCESS;
}
