// A current registry with the project module started (the scenes the pages hold) and the gui
// classes of the test registered by name; a widget that records its looks; and what drives a
// screen engine without X or a device: a window that keeps its callbacks and event data, layout,
// graphics and physics engines whose results the test scripts (the graphics engine's barrier queue
// is flushed by hand, the physics engine hits rects the test lays out), spies in the system table
// for the mouse cursor and the keyboard, and a clock the test sets.
#ifndef QOR_TEST_GUI_TEST_SUPPORT_H
#define QOR_TEST_GUI_TEST_SUPPORT_H

#include "../qor_graphics/fake_graphics_device.h"
#include "../qor_project/project_test_support.h"
#include "qor_api_system.h"
#include "qor_page.h"
#include "qor_screenEngine.h"
#include "qor_skin.h"
#include "qor_widget.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace guiTest {

class StartedProjectWithGuiClasses : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        StartedProject::SetUp();
        qor_addObjectAllocator<qor::GuiPage2D<float> >();
        qor_addObjectAllocator<qor::GuiPage2D<double> >();
        qor_addObjectAllocator<qor::GuiSkin>();
        qor_addObjectAllocator<qor::Widget2D<float> >();
        qor_addObjectAllocator<qor::Widget2D<double> >();
    }
};

// A widget that records what the widget level does to it through its top-level object: the aspect
// actions selected (only those its "skin" has succeed), the aspect variables set, the draw-order
// moves.
class RecordingWidget : public qor::Widget2D<float> {
public:
    explicit RecordingWidget(const char* name, std::set<std::string> skin = {"Normal", "OutOfFocus", "Gray"})
        : m_skin(std::move(skin))
    {
        setName(name);
    }

    bool_t selectAspectAction(const qor::String& action) override
    {
        if (m_skin.count(action.m_data) == 0) return 0;
        m_actions.push_back(action.m_data);
        return 1;
    }
    bool_t setAspectVariableValueUInt32(const qor::String& name, uint32_t value) override
    {
        m_variables[name.m_data] = value;
        return 1;
    }
    void setDrawOrderFront(int32_t rank) override
    {
        m_frontMoves.push_back(rank);
        qor::Widget2D<float>::setDrawOrderFront(rank);
    }

    const qor::String& getSelectedAspectAction() const override
    {
        m_selected = look().c_str();
        return m_selected;
    }

    std::string look() const { return m_actions.empty() ? "" : m_actions.back(); }

    mutable qor::String m_selected;

    std::set<std::string> m_skin;
    std::vector<std::string> m_actions;
    std::map<std::string, uint32_t> m_variables;
    std::vector<int32_t> m_frontMoves;
};

// ---- the screen engine's surroundings

// A window without X: it keeps the callbacks set on it and its event data (a key it already holds
// is refused, a null value removes the key) and answers the clipboard with failure, as the X11
// window does, unless the test fills m_clipboard.
class EventWindow : public graphicsTest::FakeWindow {
public:
#define QOR_TEST_WINDOW_EVENT(X, Event, Callback) \
    void setEvent##Event(Callback callback) override { m_event##Event = callback; } \
    Callback getEvent##Event() const override { return m_event##Event; } \
    Callback m_event##Event = nullptr;
    QOR_WINDOW_EVENTS(QOR_TEST_WINDOW_EVENT, ~)
#undef QOR_TEST_WINDOW_EVENT

    bool_t setEventData(const qor::String& key, void* data) override
    {
        if (data == nullptr) {
            m_eventData.erase(key.m_data);
            return 1;
        }
        return m_eventData.emplace(key.m_data, data).second ? 1 : 0;
    }
    void* getEventData(const qor::String& key) const override
    {
        auto found = m_eventData.find(key.m_data);
        return found != m_eventData.end() ? found->second : nullptr;
    }
    bool_t getStringFromClipboard(qor::String& text) override
    {
        if (!m_clipboardFilled) return 0;
        text = m_clipboard.c_str();
        return 1;
    }
    bool_t setStringToClipboard(const qor::String& text) override
    {
        m_copied.push_back(text.m_data);
        return 0;
    }

    std::map<std::string, void*> m_eventData;
    bool m_clipboardFilled = false;
    std::string m_clipboard;
    std::vector<std::string> m_copied;
};

class StubGenericEngine2D : public qor::Object, public virtual qor::IGenericEngine2D {
public:
    QOR_IGENERIC_ENGINE2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A layout engine whose pass succeeds unless told otherwise; it counts its passes.
class ScriptedGenericEngine2D : public StubGenericEngine2D {
public:
    bool_t beginIteration() override
    {
        ++m_begins;
        return m_beginResult;
    }
    void endIteration() override { ++m_ends; }
    qor::IResource* relocateTemplateReference(qor::ObjectGUIDReference*) override
    {
        ++m_relocations;
        return nullptr;
    }

    bool_t m_beginResult = 1;
    int m_begins = 0;
    int m_ends = 0;
    int m_relocations = 0;
};

class StubGraphicsEngine2D : public qor::Object, public virtual qor::IGraphicsEngine2D {
public:
    QOR_IGRAPHICS_ENGINE_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IGRAPHICS_ENGINE2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A drawing engine that queues rendering barriers until the test closes a layer (flush) and keeps
// the pointer-feedback queries pushed.
class QueueingGraphicsEngine2D : public StubGraphicsEngine2D {
public:
    ~QueueingGraphicsEngine2D() override { discard(); }

    bool_t beginIteration() override { return m_beginResult; }
    bool_t drawScene() override { return m_drawResult; }
    void endIteration() override { ++m_ends; }
    bool_t pushBackRenderingBarrierQuery(qor::RenderingBarrierCallback callback, qor::RefCountedData* data) override
    {
        if (!m_acceptBarriers) return 0;
        m_barriers.emplace_back(callback, data);
        return 1;
    }
    bool_t pushBackPointerFeedbackQuery(const qor::Vector2<float>& point, int32_t value, bool_t flag) override
    {
        m_pointerQueries.push_back({point, value, flag});
        return 1;
    }

    // Closes a layer: runs the queued pairs in order (those they queue wait) and releases them.
    size_t flush()
    {
        std::vector<std::pair<qor::RenderingBarrierCallback, qor::RefCountedData*> > queued;
        queued.swap(m_barriers);
        for (auto& entry : queued) {
            entry.first(entry.second);
            entry.second->release();
        }
        return queued.size();
    }
    void discard()
    {
        for (auto& entry : m_barriers) entry.second->release();
        m_barriers.clear();
    }

    struct PointerQuery {
        qor::Vector2<float> point;
        int32_t value;
        bool_t flag;
    };
    bool_t m_beginResult = 1;
    bool_t m_drawResult = 1;
    bool_t m_acceptBarriers = 1;
    int m_ends = 0;
    std::vector<std::pair<qor::RenderingBarrierCallback, qor::RefCountedData*> > m_barriers;
    std::vector<PointerQuery> m_pointerQueries;
};

class StubPhysicsEngine2D : public qor::Object, public virtual qor::IPhysicsEngine2D {
public:
    QOR_IPHYSICS_ENGINE2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A hit tester over rects the test lays out, front first: a point inside a rect hits its element
// with its region name and index, signalled to its parent.
class RegionPhysicsEngine2D : public StubPhysicsEngine2D {
public:
    struct Region {
        qor::Rect<float> rect;
        qor::IElement* element;
        std::string name;
        uint32_t index;
        qor::IElement* parent;
    };

    qor::CollisionEvent* collisionBetweenOnePointAndSceneFloat(const qor::Vector2<float>& point) override
    {
        ++m_hitTests;
        for (const Region& region : m_regions) {
            if (!(point.x >= region.rect.x && point.y >= region.rect.y && point.x < region.rect.x + region.rect.width &&
                  point.y < region.rect.y + region.rect.height))
                continue;
            region.element->addRef();
            if (region.parent != nullptr) region.parent->addRef();
            return new qor::CollisionEvent(region.element, region.name.c_str(), region.index, region.parent, 0);
        }
        return nullptr;
    }

    // A widget hit as a whole: the widget is both the element and the widget signalled.
    void addWidget(qor::IWidget2D<float>* widget, const qor::Rect<float>& rect, const std::string& name = "",
                   uint32_t index = 0)
    {
        m_regions.push_back({rect, widget, name, index, widget});
    }

    std::vector<Region> m_regions;
    int m_hitTests = 0;
};

// The spies of the system table: every cursor set, and the keys held on the live keyboard.
struct SystemSpies {
    static std::vector<int>& cursors()
    {
        static std::vector<int> set;
        return set;
    }
    static std::set<int>& keysDown()
    {
        static std::set<int> keys;
        return keys;
    }
    static bool_t setMouseCursor(qor::SystemMouseCursorEnum cursor)
    {
        cursors().push_back(static_cast<int>(cursor));
        return 1;
    }
    static bool_t isKeyDown(qor::SystemKeyEnum key) { return keysDown().count(static_cast<int>(key)) ? 1 : 0; }

    static void install(qor::ApplicationData* data)
    {
        cursors().clear();
        keysDown().clear();
        data->m_system->m_lock.writeLock();
        data->m_system->m_entries[qor::SYSTEM_FUNCTION_SET_MOUSE_CURSOR] = qor::toModuleFunctionEntry(&setMouseCursor);
        data->m_system->m_entries[qor::SYSTEM_FUNCTION_IS_KEY_DOWN] = qor::toModuleFunctionEntry(&isKeyDown);
        data->m_system->m_lock.unlock();
    }
};

// The clock the engines of a test read, in nanoseconds.
inline long& testClock()
{
    static long now = 0;
    return now;
}
inline long readTestClock() { return testClock(); }
inline void setTestClockMilliseconds(long milliseconds) { testClock() = milliseconds * 1000000L; }

// The application's widget callbacks as one ordered log ("Click button 1" and the like).
struct CallbackLog {
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::string nameOf(const qor::IObject* object)
    {
        if (object == nullptr) return "null";
        if (const qor::IElement* element = dynamic_cast<const qor::IElement*>(object)) return element->getName().m_data;
        if (const qor::IViewItem* item = dynamic_cast<const qor::IViewItem*>(object)) return item->getName().m_data;
        return "?";
    }
    static void add(const std::string& line) { lines().push_back(line); }
};

// A configured screen engine on a float page, bound to an event window, with the fake engines.
class ScreenEngineFixture : public StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        SystemSpies::install(m_data);
        CallbackLog::lines().clear();
        testClock() = 0;
        m_engine = new qor::ScreenGuiEngine();
        qor_gui_setClock(&readTestClock);
        m_generic = new ScriptedGenericEngine2D();
        m_graphics = new QueueingGraphicsEngine2D();
        m_physics = new RegionPhysicsEngine2D();
        m_engine->setGenericEngine2D(m_generic);
        m_engine->setGraphicsEngine2D(m_graphics);
        m_engine->setPhysicsEngine2D(m_physics);
        m_page = new qor::GuiPage2D<float>();
        m_engine->setCurrentPage(m_page);
        m_window = new EventWindow();
        ASSERT_TRUE(m_engine->setScreenWindow(m_window));
        m_engine->setEventRefreshGuiPage(&refreshed);
    }

    void TearDown() override
    {
        m_graphics->discard();
        m_physics->m_regions.clear();
        m_page->getSceneReserved()->getMutableUnfoldedScene().clear();
        m_engine->release();
        for (qor::IObject* object : std::vector<qor::IObject*>{m_generic, m_graphics, m_physics, m_page, m_window})
            object->release();
        for (qor::IObject* widget : m_widgets) widget->release();
        qor_gui_setClock(nullptr);
        StartedProjectWithGuiClasses::TearDown();
    }

    static void refreshed() { CallbackLog::add("Refresh"); }

    // A widget the fixture releases; drawn this frame when listed in the unfolded scene.
    template <class W, typename... Arguments>
    W* make(Arguments&&... arguments)
    {
        W* widget = new W(std::forward<Arguments>(arguments)...);
        m_widgets.push_back(widget);
        return widget;
    }
    void draw(qor::IElement* element)
    {
        m_page->getSceneReserved()->getMutableUnfoldedScene().pushBack(
            qor::UnfoldedSceneElement{qor::UnfoldedSceneElementTypeEnum::ITERATE, element, nullptr});
    }

    // One frame as the application runs it, the layer closed in between.
    void frame()
    {
        ASSERT_TRUE(m_engine->beginIteration());
        ASSERT_TRUE(m_engine->drawPage());
        m_graphics->flush();
        m_engine->endIteration();
        ASSERT_TRUE(m_engine->solvePhysics(0, 0));
    }

    void move(int x, int y, int left = 0) { m_window->m_eventMouseMove(m_window, left, 0, 0, x, y); }
    void press(int x, int y, int left = 1, int middle = 0, int right = 0)
    {
        m_window->m_eventMouseDown(m_window, left, middle, right, x, y);
    }
    void release(int x, int y, int left = 1, int middle = 0, int right = 0)
    {
        m_window->m_eventMouseUp(m_window, left, middle, right, x, y);
    }
    std::vector<std::string>& log() { return CallbackLog::lines(); }
    std::vector<int>& cursors() { return SystemSpies::cursors(); }

    qor::ScreenGuiEngine* m_engine = nullptr;
    ScriptedGenericEngine2D* m_generic = nullptr;
    QueueingGraphicsEngine2D* m_graphics = nullptr;
    RegionPhysicsEngine2D* m_physics = nullptr;
    qor::GuiPage2D<float>* m_page = nullptr;
    EventWindow* m_window = nullptr;
    std::vector<qor::IObject*> m_widgets;
};

// The graphics context the off-screen renderings draw with: the cairo device (its module started),
// 32-bit XRGB without depth, stencil or vertical sync, and an off-screen drawable of the given size.
// Each piece lands in its argument as it is made, for the caller to release (the device with a
// reference of its own); false at the first step that fails.
inline bool startOffscreenCairo(int width, int height, qor::IGraphicsContext*& context, qor::IGraphicsDevice*& device,
                                qor::IDeviceDrawable*& drawable)
{
    context = qor_createObject<qor::IGraphicsContext>();
    device = dynamic_cast<qor::IGraphicsDevice*>(qor_createObjectFromName("CairoGraphicsDevice"));
    if (context == nullptr || device == nullptr) return false;
    context->setDevice(device);
    qor::GraphicsDeviceSettings settings;  // 32-bit colour, no stereo by default
    settings.depthBits = 0;
    settings.stencilBits = 0;
    settings.backBuffer = 1;
    settings.verticalSync = 0;
    if (!context->initialize(nullptr, settings)) return false;
    drawable = device->createOffscreenDrawable(width, height, qor::PIXEL_FORMAT_XRGB_32);
    return drawable != nullptr;
}

} // namespace guiTest

#endif
