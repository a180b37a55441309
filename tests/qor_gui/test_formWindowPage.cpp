// The page the benchmark's GPU road uses: two form windows found by name and class after a save
// and load, each given a full-size rectangle in its client page, and laid out where they were
// placed by the generic 2D engine. (Where the rectangles land inside the windows is the form window
// skin's business: its template shows the client page.)
#include "qor_engineMain.h"
#include "qor_formWindow.h"
#include "qor_genericEngine2D.h"
#include "qor_resourcesHandler.h"
#include "window_test_support.h"

namespace formWindowPageTests {

namespace {

using qor::FormWindowWidget2D;

class FormWindowPage
    : public guiTest::StartedProjectWithWidgets<FormWindowWidget2D<float>, FormWindowWidget2D<double> > {
protected:
    void SetUp() override
    {
        StartedProjectWithWidgets::SetUp();
        // The entry point is in place before engineInitialize is called, and the base SetUp has
        // run by then because m_data is the base fixture's.
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        ASSERT_TRUE(m_data->engineInitialize());
    }
};

qor::ExtRect<float> anchoredRect(float x, float y, float width, float height, unsigned char widthAnchor,
                                 unsigned char heightAnchor)
{
    return qor::ExtRect<float>(qor::Rect<float>(x, y, width, height), 0, 0, widthAnchor, heightAnchor, 0, 65536, 0,
                               65536, qor::ExtVector2<float>());
}

// Windows use WIDTH and HEIGHT, and the test expects them back at exactly the size given. The
// shader rectangles use RIGHT and BOTTOM.
const unsigned char WIDTH = qor::anchorValue(qor::SizeWidthAnchorEnum::WIDTH);
const unsigned char HEIGHT = qor::anchorValue(qor::SizeHeightAnchorEnum::HEIGHT);
const unsigned char RIGHT = qor::anchorValue(qor::SizeWidthAnchorEnum::RIGHT);
const unsigned char BOTTOM = qor::anchorValue(qor::SizeHeightAnchorEnum::BOTTOM);

FormWindowWidget2D<float>* addWindow(qor::IElement* parent, const char* name, const qor::Rect<float>& rect)
{
    FormWindowWidget2D<float>* window = new FormWindowWidget2D<float>();
    window->setName(name);
    window->setCanvasRect(anchoredRect(rect.x, rect.y, rect.width, rect.height, WIDTH, HEIGHT));
    window->setUseCanvasRect(1);
    parent->pushBack(window);
    // The parent holds the window from pushBack on, so giving up the local reference leaves the
    // returned pointer valid while the parent keeps it.
    window->release();
    return window;
}

// The element's solved rect in page coordinates: its corners through its absolute matrix.
qor::Rect<float> pageRect(qor::IElement2D<float>* element)
{
    const qor::Rect<float>& solved = element->getElement2DReserved()->getSolvedRect();
    const qor::Matrix3x3<float>& matrix = element->getElement2DReserved()->getTempMatrix();
    // Corners are points with a third component of 1, which lets the matrix translate them. Width
    // and height come from the difference, so a scale in the matrix is included, but a rotation
    // would distort them.
    const qor::Vector3<float> from = matrix * qor::Vector3<float>(0, 0, 1);
    const qor::Vector3<float> to = matrix * qor::Vector3<float>(solved.width, solved.height, 1);
    return qor::Rect<float>(from.x, from.y, to.x - from.x, to.y - from.y);
}

bool inside(const qor::Rect<float>& inner, const qor::Rect<float>& outer)
{
    // No tolerance: used in both directions this demands exact equality, which suits the
    // whole-number positions here, as they are exact in float. A layout with fractional offsets
    // would need some slack.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

TEST_F(FormWindowPage, WindowsFoundByNameAfterASaveAndLoadHoldTheShaderRectangles)
{
    qor::GuiPage2D<float>* page = new qor::GuiPage2D<float>();
    page->setViewport(qor::Rect<float>(0, 0, 1920, 1080));
    qor::IElement* root = page->getMutableRoot(0);
    addWindow(root, "FormWindow1", qor::Rect<float>(50, 60, 400, 300));
    // The second one deeper below the root.
    qor::IElement2D<float>* group = qor_createObject<qor::IElement2D<float> >();
    group->setName("Group");
    root->pushBack(group);
    group->release();
    addWindow(group, "FormWindow2", qor::Rect<float>(700, 100, 300, 200));

    qor::Array<unsigned char> qgp;
    ASSERT_TRUE(qor_saveToData(page, qgp, "qbf", 0, ""));
    // From here on the saved bytes alone carry the windows, so what is found below was rebuilt
    // from the qbf data.
    page->release();
    qor::IObject* loaded = qor_loadFromData(qgp, "qbf", "");
    qor::GuiPage2D<float>* read = dynamic_cast<qor::GuiPage2D<float>*>(loaded);
    ASSERT_NE(nullptr, read);

    qor::IElement2D<float>* shaderRects[2] = {nullptr, nullptr};
    qor::IFormWindowWidget2D<float>* windows[2] = {nullptr, nullptr};
    const char* const names[2][2] = {{"FormWindow1", "ShaderRect1"}, {"FormWindow2", "ShaderRect2"}};
    for (int index = 0; index < 2; ++index) {
        // FormWindow2 is a child of Group, so the search has to go below the root's direct
        // children.
        qor::IElement* found = read->getMutableRoot(0)->findByNameAndIndex(names[index][0], 0, 1);
        ASSERT_NE(nullptr, found) << names[index][0];
        // The class GUID is checked through the base interface, before the cast, so this covers
        // finding the window by class as well as by name.
        ASSERT_TRUE(found->findClassGUID(QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID));
        windows[index] = dynamic_cast<qor::IFormWindowWidget2D<float>*>(found);
        ASSERT_NE(nullptr, windows[index]);
        qor::IElement2D<float>* shader = qor_createObject<qor::IElement2D<float> >();
        shader->setName(names[index][1]);
        shader->setCanvasRect(anchoredRect(0, 0, 1920, 1080, RIGHT, BOTTOM));
        shader->setUseCanvasRect(1);
        // Released after the push: the client page's reference keeps shaderRects[index] usable
        // after the layout.
        ASSERT_TRUE(windows[index]->pushBackToClientPage(shader));
        shaderRects[index] = shader;
        shader->release();
    }

    qor::GenericEngine2D* engine = new qor::GenericEngine2D();
    // No pack is added, so the windows are laid out without a skin from the handler; the checks
    // stay with the window's placement and the identity of the pushed rectangle.
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    engine->setResourcesHandler(handler);
    engine->setCurrentScene(read);
    ASSERT_TRUE(engine->beginIteration());
    const qor::Rect<float> placed[2] = {qor::Rect<float>(50, 60, 400, 300), qor::Rect<float>(700, 100, 300, 200)};
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(names[index][0]);
        const qor::Rect<float> window = pageRect(windows[index]);
        EXPECT_TRUE(inside(window, placed[index]) && inside(placed[index], window))
            << window.x << "," << window.y << " " << window.width << "x" << window.height;
        qor::IElement* clientPage = windows[index]->getCurrentClientPage(0);
        ASSERT_NE(nullptr, clientPage);
        // Compares addresses, so the client page must return the very element that was pushed,
        // even after the layout has run. The cast brings both sides to the base type, as the
        // pointer value can differ between interfaces of one object.
        EXPECT_EQ(static_cast<qor::IElement*>(shaderRects[index]),
                  clientPage->findByNameAndIndex(names[index][1], 0, 0));
    }
    engine->endIteration();
    // Detached first, so that the engine no longer has the page as its scene when engine, handler
    // and page are released.
    engine->setCurrentScene(nullptr);
    engine->release();
    handler->release();
    loaded->release();
}

} // namespace formWindowPageTests
