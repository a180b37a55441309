// The window, screen-data and screen-grabber wrappers over recording fakes registered under the
// system module's names (the module itself is not part of these tests), and the glyph record.
#include "wrapper_test_support.h"
#include "qor_test_quoted.h"

#include "qor_systemWrappers.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Counts the companion calls of the fakes.
struct CompanionLog {
    std::vector<std::string> m_calls;
};

class RecordingScreenDataReserved : public qor::ScreenDataReserved {
public:
    explicit RecordingScreenDataReserved(CompanionLog* log) : m_log(log) {}
    void setSystemMemory(qor::IImage*) override { m_log->m_calls.push_back("setSystemMemory"); }
    void setGPUMemory(qor::IObject*) override { m_log->m_calls.push_back("setGPUMemory"); }
    void setDiffmap(qor::IDiffmap*) override { m_log->m_calls.push_back("setDiffmap"); }
    void init_This() override { m_log->m_calls.push_back("init_This"); }
    void release_This() override { m_log->m_calls.push_back("release_This"); }
    void release() override { delete this; }
    CompanionLog* m_log;
};

class RecordingScreenGrabberReserved : public qor::ScreenGrabberReserved {
public:
    explicit RecordingScreenGrabberReserved(CompanionLog* log) : m_log(log) {}
    void init_This() override { m_log->m_calls.push_back("init_This"); }
    void release_This() override { m_log->m_calls.push_back("release_This"); }
    void release() override { delete this; }
    CompanionLog* m_log;
};

int g_fakesMade = 0;

// A fake of I<Name> registered under I's name: qor::Object for the object level, recording
// operations for the interface's own, except the companion getter where a real companion is needed.
#define DECLARE_SYSTEM_FAKE(Name, OPERATIONS) \
    class Recording##Name : public qor::Object, public virtual qor::I##Name { \
    public: \
        Recording##Name() { ++g_fakesMade; } \
        const qor::String& getClassName() const override { return qor_getNameAssociatedToType<qor::I##Name>(nullptr); } \
        OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION) \
        mutable std::vector<std::string> m_calls; \
    };
DECLARE_SYSTEM_FAKE(Window, QOR_IWINDOW_OPERATIONS)
DECLARE_SYSTEM_FAKE(ScreenData, QOR_ISCREEN_DATA_OPERATIONS)
DECLARE_SYSTEM_FAKE(ScreenGrabber, QOR_ISCREEN_GRABBER_OPERATIONS)
#undef DECLARE_SYSTEM_FAKE

// The same with working companions, for the lifecycle members.
class CompanionScreenData : public RecordingScreenData {
public:
    CompanionScreenData() : m_reserved(new RecordingScreenDataReserved(&s_log)) {}
    ~CompanionScreenData() override { m_reserved->release(); }
    qor::ScreenDataReserved* getScreenDataReserved() const override { return m_reserved; }
    qor::ScreenDataReserved* m_reserved;
    static CompanionLog s_log;
};
CompanionLog CompanionScreenData::s_log;

class CompanionScreenGrabber : public RecordingScreenGrabber {
public:
    CompanionScreenGrabber() : m_reserved(new RecordingScreenGrabberReserved(&s_log)) {}
    ~CompanionScreenGrabber() override { m_reserved->release(); }
    qor::ScreenGrabberReserved* getScreenGrabberReserved() const override { return m_reserved; }
    qor::ScreenGrabberReserved* m_reserved;
    static CompanionLog s_log;
};
CompanionLog CompanionScreenGrabber::s_log;

class SystemWrappers : public wrapperTest::WrapperRegistry {};

#define DEFINE_SYSTEM_FORWARDING_TEST(Name, OPERATIONS) \
    TEST_F(SystemWrappers, W##Name##ForwardsEveryOperation) \
    { \
        qor_addObjectAllocator<Recording##Name>(); \
        qor::W##Name* wrapper = new qor::W##Name(); \
        wrapper->initObjectInterface(); \
        Recording##Name* fake = dynamic_cast<Recording##Name*>(wrapper->m_interfaceObject); \
        ASSERT_NE(fake, nullptr); \
        EXPECT_EQ(fake->getTLIObject(), static_cast<qor::IObject*>(wrapper)); \
        typedef qor::I##Name Level; \
        OPERATIONS(WRAPPER_TEST_CHECK_OPERATION) \
        wrapper->release(); \
    }
DEFINE_SYSTEM_FORWARDING_TEST(Window, QOR_IWINDOW_OPERATIONS)
DEFINE_SYSTEM_FORWARDING_TEST(ScreenData, QOR_ISCREEN_DATA_OPERATIONS)
DEFINE_SYSTEM_FORWARDING_TEST(ScreenGrabber, QOR_ISCREEN_GRABBER_OPERATIONS)

std::vector<std::string> g_names;
#define COLLECT_NAME(result, name, parameters, arguments, qualifiers) g_names.push_back(#name);

TEST(SystemObjectInterfaces, OperationListsHoldTheOperationsInOrder)
{
    g_names.clear();
    QOR_IWINDOW_OPERATIONS(COLLECT_NAME)
    ASSERT_EQ(g_names.size(), 81u);
    EXPECT_EQ(g_names[0], "start");
    EXPECT_EQ(g_names[28], "getDisplayScaling");
    EXPECT_EQ(g_names[29], "setEventActivate");
    EXPECT_EQ(g_names[40], "setEventMouseDown");
    EXPECT_EQ(g_names[48], "setEventExit");
    EXPECT_EQ(g_names[49], "getEventActivate");
    EXPECT_EQ(g_names[68], "getEventExit");
    EXPECT_EQ(g_names[69], "setEventData");
    EXPECT_EQ(g_names[80], "getWindowReserved");

    g_names.clear();
    QOR_ISCREEN_DATA_OPERATIONS(COLLECT_NAME)
    EXPECT_EQ(g_names, (std::vector<std::string>{"getSystemMemory", "getGPUMemory", "getDiffmap",
                                                 "getScreenDataReserved"}));
    g_names.clear();
    QOR_ISCREEN_GRABBER_OPERATIONS(COLLECT_NAME)
    EXPECT_EQ(g_names, (std::vector<std::string>{"getScreenName", "setScreenName", "getScreenWidth",
                                                 "getScreenHeight", "initialize", "refresh", "grabScreen",
                                                 "getScreenGrabberReserved"}));

    // The callbacks take the window first, then the event's ints.
    static_assert(std::is_same<decltype(&qor::IWindow::getEventMouseDown),
                               qor::WindowEvent5_FUNC (qor::IWindow::*)() const>::value,
                  "mouse-down callback");
    static_assert(std::is_same<qor::WindowEvent2_FUNC, void (*)(qor::IWindow*, int, int)>::value, "key callback");
}

TEST(SystemObjectInterfaces, RegisteredNamesAreOneObjectEach)
{
    const qor::String& window = qor_getNameAssociatedToType<qor::IWindow>(nullptr);
    EXPECT_EQ(&window, &qor_getNameAssociatedToType<qor::IWindow>(nullptr));
    EXPECT_STREQ(window.m_data, "Window");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::IScreenData>(nullptr).m_data, "ScreenData");
    EXPECT_STREQ(qor_getNameAssociatedToType<qor::IScreenGrabber>(nullptr).m_data, "ScreenGrabber");
}

void recordMouseDown(qor::IWindow*, int, int, int, int, int) {}

TEST_F(SystemWrappers, BindingOnceAndPassingCallbacksThrough)
{
    qor_addObjectAllocator<RecordingWindow>();
    g_fakesMade = 0;
    qor::WWindow window;
    window.initObjectInterface();
    qor::IObject* held = window.m_interfaceObject;
    window.initObjectInterface();
    EXPECT_EQ(window.m_interfaceObject, held);
    EXPECT_EQ(g_fakesMade, 1);
    // A plain wrapper reports its implementation's class.
    EXPECT_STREQ(window.getClassName().m_data, "Window");
    RecordingWindow* fake = dynamic_cast<RecordingWindow*>(held);
    fake->m_calls.clear();
    window.setEventMouseDown(&recordMouseDown);
    ASSERT_EQ(fake->m_calls.size(), 1u);
    EXPECT_EQ(fake->m_calls[0], wrapperTest::describeCall<qor::WindowEvent5_FUNC>("setEventMouseDown", &recordMouseDown));
}

TEST_F(SystemWrappers, LifecycleMembersReachTheCompanions)
{
    qor_addObjectAllocator<CompanionScreenData>();
    qor_addObjectAllocator<CompanionScreenGrabber>();
    qor::WScreenData data;
    data.initObjectInterface();
    CompanionScreenData::s_log.m_calls.clear();
    data.init_This();
    data.release_This();
    EXPECT_EQ(CompanionScreenData::s_log.m_calls, (std::vector<std::string>{"init_This", "release_This"}));

    qor::WScreenGrabber grabber;
    grabber.initObjectInterface();
    CompanionScreenGrabber::s_log.m_calls.clear();
    grabber.release_This();
    grabber.init_This();
    EXPECT_EQ(CompanionScreenGrabber::s_log.m_calls, (std::vector<std::string>{"release_This", "init_This"}));
}

TEST_F(SystemWrappers, NoRegisteredImplementationIsFatal)
{
    WRAPPER_EXPECT_FATAL(qor::WWindow().initObjectInterface(),
                         qorTest::regexQuoted("void qor::WWindow::initObjectInterface(): assert(interfaceWindow != NULL)"));
    WRAPPER_EXPECT_FATAL(
        qor::WScreenData().initObjectInterface(),
        qorTest::regexQuoted("void qor::WScreenData::initObjectInterface(): assert(interfaceScreenData != NULL)"));
    WRAPPER_EXPECT_FATAL(
        qor::WScreenGrabber().initObjectInterface(),
        qorTest::regexQuoted("void qor::WScreenGrabber::initObjectInterface(): assert(interfaceScreenGrabber != NULL)"));
}

// ---- the glyph record

class CountingImage : public qor::Object, public virtual qor::IImage {
public:
    QOR_IIMAGE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
    void release() override
    {
        ++s_releases;
        qor::Object::release();
    }
    mutable std::vector<std::string> m_calls;
    static int s_releases;
};
int CountingImage::s_releases = 0;

TEST(GlyphBitmapInfo, DefaultsAndTheOwnedImage)
{
    qor::GlyphBitmapInfo* empty = new qor::GlyphBitmapInfo();
    EXPECT_EQ(empty->m_size[0], 0.0f);
    EXPECT_EQ(empty->m_size[1], 0.0f);
    EXPECT_EQ(empty->m_offset, qor::Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(empty->m_advance, qor::Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(empty->m_image, nullptr);
    empty->release();

    CountingImage::s_releases = 0;
    qor::GlyphBitmapInfo* glyph = new qor::GlyphBitmapInfo();
    glyph->m_image = new CountingImage();
    glyph->addRef();
    glyph->release();
    EXPECT_EQ(CountingImage::s_releases, 0);
    glyph->release();
    EXPECT_EQ(CountingImage::s_releases, 1);
}

} // namespace
