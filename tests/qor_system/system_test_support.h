// Support of the system module's tests: the process-wide registry with the system module started,
// the log captured for message checks, an X display fixture with an observer connection, recording
// window callbacks, and font fixture folders built from the packaged TrueType files.
#ifndef QOR_TEST_SYSTEM_TEST_SUPPORT_H
#define QOR_TEST_SYSTEM_TEST_SUPPORT_H

#include "qor_test_environment.h"
#include "qor_test_quoted.h"

#include "qor_applicationData.h"
#include "qor_coreMain.h"
#include "qor_log.h"
#include "qor_systemMain.h"
#include "qor_window.h"

#if __has_include("qor_pictureMain.h")
#include "qor_pictureMain.h"
#define QOR_TEST_HAS_PICTURE 1
#else
#define QOR_TEST_HAS_PICTURE 0
#endif

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// Last: the X headers' macros must not reach the framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace systemTest {

// The log file of the registry: a temporary file that the tests read back.
inline FILE*& logFile()
{
    static FILE* file = nullptr;
    return file;
}

inline qor::ApplicationData*& processRegistry()
{
    static qor::ApplicationData* data = nullptr;
    return data;
}

inline bool registryStarted() { return processRegistry() != nullptr; }

// Starts common, core, picture (when built) and system on a registry of this process once; later
// calls return the same registry. The module opens its display here, from DISPLAY.
inline qor::ApplicationData* startRegistry()
{
    qor::ApplicationData*& data = processRegistry();
    if (data != nullptr) return data;
    data = new qor::ApplicationData();
    qor_setApplicationData(data);
    logFile() = std::tmpfile();
    data->m_logFile = logFile();
    data->m_logFileOpened = 1;
    data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
#if QOR_TEST_HAS_PICTURE
    data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
    EXPECT_TRUE(data->pictureInitialize());
#endif
    data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
    EXPECT_TRUE(data->systemInitialize());
    return data;
}

// Takes the registry of startRegistry down: the modules end (the system module closes its display)
// and the registry is deleted; a later startRegistry starts a new one.
inline void stopRegistry()
{
    qor::ApplicationData*& data = processRegistry();
    if (data == nullptr) return;
    data->deinitialize();
    // Deletes the registry.
    qor_setApplicationData(nullptr);
    data = nullptr;
    std::fclose(logFile());
    logFile() = nullptr;
}

// In a death test's child only: a fresh registry (the parent's is dropped) whose system module
// starts without an X server; log lines go to standard error, where the death test reads them.
inline qor::ApplicationData* startRegistryWithoutDisplay()
{
    setenv("DISPLAY", ":65000", 1);
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
    data->systemInitialize();
    return data;
}

// The log lines written while it lives, at every level down to TRACE.
class LogCapture {
public:
    LogCapture() : m_level(qor_getLogLevel())
    {
        startRegistry();
        qor_setLogLevel(qor::LOG_LEVEL_TRACE);
        std::fflush(logFile());
        m_start = std::ftell(logFile());
    }
    ~LogCapture() { qor_setLogLevel(m_level); }

    std::string text() const
    {
        std::fflush(logFile());
        long end = std::ftell(logFile());
        std::string content(static_cast<size_t>(end - m_start), '\0');
        std::fseek(logFile(), m_start, SEEK_SET);
        size_t read = std::fread(&content[0], 1, content.size(), logFile());
        content.resize(read);
        std::fseek(logFile(), 0, SEEK_END);
        return content;
    }
    // True when a line holds every one of the texts.
    bool hasLine(std::initializer_list<std::string> parts) const
    {
        std::istringstream lines(text());
        std::string line;
        while (std::getline(lines, line)) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    size_t countLines(const std::string& part) const
    {
        std::istringstream lines(text());
        std::string line;
        size_t count = 0;
        while (std::getline(lines, line)) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    qor::LogLevelEnum m_level;
    long m_start;
};

// ---- recording window callbacks

inline std::vector<std::string>& recordedEvents()
{
    static std::vector<std::string> events;
    return events;
}

template <class Tag, class Callback>
struct Recorder;

template <class Tag, class... Arguments>
struct Recorder<Tag, void (*)(qor::IWindow*, Arguments...)> {
    static void call(qor::IWindow*, Arguments... arguments)
    {
        std::string text = Tag::name();
        for (int value : {arguments...}) text += " " + std::to_string(value);
        recordedEvents().push_back(text);
    }
};
template <class Tag>
struct Recorder<Tag, void (*)(qor::IWindow*)> {
    static void call(qor::IWindow*) { recordedEvents().push_back(Tag::name()); }
};

#define QOR_TEST_EVENT_TAG(X, Event, Callback) \
    struct Event##Tag { \
        static const char* name() { return #Event; } \
    };
QOR_WINDOW_EVENTS(QOR_TEST_EVENT_TAG, ~)
#undef QOR_TEST_EVENT_TAG

// Installs a recorder on every callback of the window.
inline void recordEveryEvent(qor::IWindow* window)
{
#define QOR_TEST_INSTALL_RECORDER(X, Event, Callback) window->setEvent##Event(&Recorder<Event##Tag, Callback>::call);
    QOR_WINDOW_EVENTS(QOR_TEST_INSTALL_RECORDER, ~)
#undef QOR_TEST_INSTALL_RECORDER
}

// The recorded events that start with one of the names, in order.
inline std::vector<std::string> recordedOf(std::initializer_list<std::string> names)
{
    std::vector<std::string> selected;
    for (const std::string& event : recordedEvents())
        for (const std::string& name : names)
            if (event == name || event.compare(0, name.size() + 1, name + " ") == 0) selected.push_back(event);
    return selected;
}

// ---- X display fixture

// Tests on the shared X server. They form one suite (one process, never beside another X test):
// pointer, keyboard and grabs are server-wide. An observer connection of the test's own sees what
// the module sent.
class DisplayFixture : public testing::Test {
protected:
    void SetUp() override
    {
        startRegistry();
        m_display = qor::getDefaultDisplay();
        QOR_REQUIRE_ENVIRONMENT(m_display != nullptr, "no X display (set DISPLAY or run under Xvfb)");
        m_observer = XOpenDisplay(nullptr);
        ASSERT_NE(m_observer, nullptr);
        recordedEvents().clear();
    }
    void TearDown() override
    {
        if (m_display != nullptr) {
            // No button or modifier stays held for the next test.
            for (unsigned int button = 1; button <= 3; ++button)
                XTestFakeButtonEvent(m_display, button, False, CurrentTime);
            for (KeySym keysym : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L, XK_ISO_Level3_Shift}) {
                KeyCode keycode = XKeysymToKeycode(m_display, keysym);
                if (keycode != 0) XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
            }
            XUngrabPointer(m_display, CurrentTime);
            XSync(m_display, True);
        }
        if (m_observer != nullptr) XCloseDisplay(m_observer);
        recordedEvents().clear();
    }

    // A started window at (x, y) of the given size with every callback recorded; owned by the test.
    qor::Window* startWindow(int x, int y, int width, int height)
    {
        qor::Window* window = new qor::Window();
        window->m_canvasRect.x = static_cast<float>(x);
        window->m_canvasRect.y = static_cast<float>(y);
        window->m_canvasRect.width = static_cast<float>(width);
        window->m_canvasRect.height = static_cast<float>(height);
        EXPECT_TRUE(window->start());
        recordEveryEvent(window);
        waitForMapped(window);
        recordedEvents().clear();
        return window;
    }

    void waitForMapped(qor::Window* window)
    {
        for (int turn = 0; turn < 100; ++turn) {
            XWindowAttributes attributes = {};
            XGetWindowAttributes(m_display, window->m_window, &attributes);
            if (attributes.map_state == IsViewable) break;
            XSync(m_display, False);
        }
        pump();
    }

    // Runs the module's pump after a round trip, so that every event caused so far is queued.
    bool_t pump()
    {
        XSync(m_display, False);
        return qor_system_handleEvents();
    }

    // Pumps until the condition holds, a bounded number of turns.
    template <class Condition>
    bool pumpUntil(Condition condition)
    {
        for (int turn = 0; turn < 200; ++turn) {
            pump();
            if (condition()) return true;
        }
        return false;
    }

    // Moves the pointer to a point of the window (root coordinates through the window's origin).
    void pointAt(qor::Window* window, int x, int y)
    {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(m_display, window->m_window, &attributes);
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), attributes.x + attributes.border_width + x,
                             attributes.y + attributes.border_width + y, CurrentTime);
        XSync(m_display, False);
    }

    Display* m_display = nullptr;
    Display* m_observer = nullptr;
};

// The one suite of the tests on the shared server, whatever file they are in.
class SystemX11 : public DisplayFixture {};

// ---- font fixture folders

// The folder of the packaged TrueType files the fixtures are copied from.
inline std::string packagedFontFolder()
{
    const char* folder = std::getenv("QOR_TEST_FONT_FOLDER");
    return folder != nullptr ? folder : "/usr/share/fonts/truetype/liberation";
}

inline bool copyFile(const std::string& from, const std::string& to, size_t keptBytes = static_cast<size_t>(-1))
{
    std::ifstream input(from, std::ios::binary);
    if (!input) return false;
    std::string content((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (keptBytes < content.size()) content.resize(keptBytes);
    std::ofstream output(to, std::ios::binary);
    output.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(output);
}

// A temporary folder removed with everything below it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/qor_system_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made != nullptr ? made : "";
    }
    ~TemporaryFolder()
    {
        if (!m_path.empty()) {
            const std::string quoted = qorTest::shellQuoted(m_path);
            std::string command = "chmod -R u+rwx " + quoted + " && rm -rf " + quoted;
            if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", m_path.c_str());
        }
    }
    std::string path(const std::string& relative) const { return m_path + "/" + relative; }
    void makeFolder(const std::string& relative) const { mkdir(path(relative).c_str(), 0755); }

    std::string m_path;
};

} // namespace systemTest

#endif
