// The screen engine over the physics module's own hit test: plain widgets made hittable by the
// collision attributes of their skin elements, as the skins make them.
#include "../qor_physics/physics_test_support.h"
#include "screen_engine_fakes.h"

#include <string>
#include <vector>

namespace screenEngineHitTestTests {

using guiTest::CallbackLog;
using guiTest::FakeFormWindow;
using guiTest::RecordingWidget;
using physicsTest::HitRegion;

namespace {

HitRegion<float> region(float x, float y, float width, float height, const char* eventString)
{
    HitRegion<float> result;
    result.m_unfoldedRect = qor::Rect<float>(x, y, width, height);
    result.m_eventString = eventString;
    return result;
}

void clicked(qor::IWidget2D<float>* w, int button)
{
    CallbackLog::add("Click " + CallbackLog::nameOf(w) + " " + std::to_string(button));
}

class ScreenHitTest : public guiTest::ScreenEngineFixture {
protected:
    void SetUp() override
    {
        ScreenEngineFixture::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_PHYSICS] = &qor::physicsInitialize;
        ASSERT_TRUE(m_data->physicsInitialize());
        m_realPhysics = new qor::PhysicsEngine2D();
        m_handler = new physicsTest::FakeResourcesHandler();
        m_realPhysics->setResourcesHandler(m_handler);
        m_engine->setPhysicsEngine2D(m_realPhysics);
        m_engine->setCurrentPage(m_page);
        m_root = m_page->getMutableRoot(0);
    }
    void TearDown() override
    {
        for (qor::UnfoldedSceneElement& entry : m_page->getSceneReserved()->getMutableUnfoldedScene()) {
            if (entry.m_parent != nullptr) entry.m_parent->release();
            entry.m_element->release();
        }
        m_page->getSceneReserved()->getMutableUnfoldedScene().clear();
        m_engine->setPhysicsEngine2D(nullptr);
        m_realPhysics->release();
        m_handler->release();
        ScreenEngineFixture::TearDown();
    }

    // A widget under the page's root laid out at rect (no region of its own) with a skin element
    // that signals it, drawn after it.
    template <class W>
    W* hittable(const char* name, const qor::Rect<float>& rect, const char* regionName)
    {
        W* widget = make<W>(name);
        widget->m_skin = {"Normal", "OutOfFocus", "Gray", "Click", "MouseOn"};
        widget->m_outOfFocus = 0;
        m_root->pushBack(widget);
        physicsTest::setRegion<float>(widget, region(rect.x, rect.y, rect.width, rect.height, nullptr));
        qor::IRectElement2D<float>* skin = physicsTest::addElement<qor::IRectElement2D<float> >(
            widget, "skin", region(rect.x, rect.y, rect.width, rect.height, regionName));
        entry(widget, nullptr);
        entry(skin, widget);
        return widget;
    }
    void entry(qor::IElement* element, qor::IElement* parent)
    {
        element->addRef();
        if (parent != nullptr) parent->addRef();
        m_page->getSceneReserved()->getMutableUnfoldedScene().pushBack(
            qor::UnfoldedSceneElement{qor::UnfoldedSceneElementTypeEnum::ITERATE, element, parent});
    }

    qor::PhysicsEngine2D* m_realPhysics = nullptr;
    physicsTest::FakeResourcesHandler* m_handler = nullptr;
    qor::IElement* m_root = nullptr;
};

} // namespace

TEST_F(ScreenHitTest, AReplayedPressDragAndReleaseMoveAFormWindow)
{
    m_engine->setEventClick(&clicked);
    FakeFormWindow* form = hittable<FakeFormWindow>("form", {100, 100, 200, 30}, "WidgetMove");
    RecordingWidget* button = hittable<RecordingWidget>("button", {400, 100, 50, 20}, "ButtonPress");
    form->setCanvasRect(qor::ExtRect<float>({100, 100, 200, 150}, 0, 0, 0, 0, 0, 65536, 0, 65536, {}));
    frame();

    // The replay: move onto the title, a frame, press, drag by (+30, +12), a frame, release.
    move(110, 110);
    frame();
    press(110, 110);
    EXPECT_EQ(1, m_engine->m_dragMode);
    EXPECT_EQ(9, m_engine->m_dragIndex);
    EXPECT_EQ("Click", form->look());
    move(140, 122, 1);
    frame();
    release(140, 122);
    EXPECT_EQ(130.0f, form->getCanvasRect().x);
    EXPECT_EQ(112.0f, form->getCanvasRect().y);
    EXPECT_EQ(200.0f, form->getCanvasRect().width);
    EXPECT_EQ("Normal", form->look());
    // The layout did not follow in this test, so the release is over the old title still.
    EXPECT_EQ(std::vector<std::string>{"Click form 1"}, std::vector<std::string>(CallbackLog::lines().end() - 1,
                                                                                 CallbackLog::lines().end()));

    // A click on the button elsewhere on the page.
    move(410, 105);
    frame();
    CallbackLog::lines().clear();
    press(410, 105);
    release(410, 105);
    EXPECT_EQ("Click button 1", CallbackLog::lines().back());
    EXPECT_EQ("Normal", button->look());
}

} // namespace screenEngineHitTestTests
