// The benchmark's GPU page through the form window skin: two windows saved in a "qgp" page and
// loaded, an element pushed into each window's client page, and the generic 2D engine's layout,
// which unfolds each window's skin, puts the element into that window's client area (the skin's
// client view rect), below the title bar and inside the window.
#include "qor_engineMain.h"
#include "qor_fileContainer.h"
#include "qor_formWindow.h"
#include "qor_genericEngine2D.h"
#include "qor_page.h"
#include "qor_resourcesHandler.h"
#include "skin_test_support.h"

#include <string>
#include <vector>

namespace {

using qor::Rect;

// The base SetUp goes first because m_data is the base fixture's, and the engine module's entry
// point is stored before engineInitialize is called. A failed ASSERT in SetUp keeps the test body
// from running.
class FormWindowClientArea : public skinTest::StartedSkins {
protected:
    void SetUp() override
    {
        StartedSkins::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        ASSERT_TRUE(m_data->engineInitialize());
    }
};

// The element's solved rect in page coordinates: its corners through its absolute matrix.
Rect<float> pageRect(const qor::IElement* element)
{
    // An element that is not a float 2D element, or a null one, yields an empty rect at the origin
    // instead of a crash.
    const qor::IElement2D<float>* element2D = dynamic_cast<const qor::IElement2D<float>*>(element);
    if (element2D == nullptr) return Rect<float>(0, 0, 0, 0);
    const Rect<float>& solved = element2D->getElement2DReserved()->getSolvedRect();
    const qor::Matrix3x3<float>& matrix = element2D->getElement2DReserved()->getTempMatrix();
    // The third component is 1 so that the matrix's translation applies. The solved rect
    // contributes its size alone, as the position is already in the matrix. Taking the size from
    // two opposite corners holds as long as the element is not rotated.
    const qor::Vector3<float> from = matrix * qor::Vector3<float>(0, 0, 1);
    const qor::Vector3<float> to = matrix * qor::Vector3<float>(solved.width, solved.height, 1);
    return Rect<float>(from.x, from.y, to.x - from.x, to.y - from.y);
}

bool inside(const Rect<float>& inner, const Rect<float>& outer)
{
    // Allows for rounding in the layout. Called both ways round, inside() becomes an equality test
    // to within 0.01.
    const float slack = 0.01f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string text(const Rect<float>& rect)
{
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
           std::to_string(rect.height) + ")";
}

qor::FormWindowWidget2D<float>* addWindow(qor::IElement* parent, const char* name, const Rect<float>& rect,
                                          const guid_t& skin)
{
    // The window starts with one reference held here. The parent takes its own in pushBack, so
    // after the release the returned pointer is valid for as long as the parent keeps the window.
    qor::FormWindowWidget2D<float>* window = new qor::FormWindowWidget2D<float>();
    window->setName(name);
    window->setVisible(1);
    window->setCanvasRect(qor::ExtRect<float>(rect, 0, 0, 0, 0, 8, 65536, 8, 65536, qor::ExtVector2<float>()));
    window->setUseCanvasRect(1);
    // The object pointer is null and the skin is named by GUID alone, so the loaded page can find
    // it through the resources handler during layout.
    window->getMutableReference().refObject(nullptr, skin);
    parent->pushBack(window);
    window->release();
    return window;
}

} // namespace

TEST_F(FormWindowClientArea, AnElementPushedIntoEachWindowsClientPageLiesInsideItsClientArea)
{
    skinTest::Template* buttons[4] = {boundTemplate("minimise"), boundTemplate("maximise"), boundTemplate("normalise"),
                                      boundTemplate("exit")};
    skinTest::Template* skin = qor::guiCreateFormWindowAspectTemplate(
        buttons, material("frame"), material("minimised"), material("maximised"), material("caption"),
        material("colour"), nullptr);
    ASSERT_NE(nullptr, skin);

    qor::GuiPage2D<float>* page = new qor::GuiPage2D<float>();
    page->setViewport(Rect<float>(0, 0, 1920, 1080));
    // The two windows do not overlap: x runs from 50 to 450 in the first and from 700 to 1000 in
    // the second. The later search for a client area inside a window relies on this.
    const Rect<float> placed[2] = {Rect<float>(50, 60, 400, 300), Rect<float>(700, 100, 300, 200)};
    addWindow(page->getMutableRoot(0), "FormWindow1", placed[0], skin->getGUID());
    // The second one deeper below the root.
    qor::IElement2D<float>* group = qor_createObject<qor::IElement2D<float> >();
    group->setName("Group");
    page->getMutableRoot(0)->pushBack(group);
    group->release();
    addWindow(group, "FormWindow2", placed[1], skin->getGUID());

    qor::Array<unsigned char> qgp;
    ASSERT_TRUE(qor_saveToData(page, qgp, "qbf", 0, ""));
    // The built page is given up before the checks start, so the windows used from here on come
    // from the loaded copy.
    page->release();
    qor::IObject* loaded = qor_loadFromData(qgp, "qbf", "");
    qor::GuiPage2D<float>* read = dynamic_cast<qor::GuiPage2D<float>*>(loaded);
    ASSERT_NE(nullptr, read);

    const char* const names[2][2] = {{"FormWindow1", "ShaderRect1"}, {"FormWindow2", "ShaderRect2"}};
    qor::IFormWindowWidget2D<float>* windows[2] = {nullptr, nullptr};
    qor::IElement2D<float>* pushed[2] = {nullptr, nullptr};
    for (int index = 0; index < 2; ++index) {
        qor::IElement* found = read->getMutableRoot(0)->findByNameAndIndex(names[index][0], 0, 1);
        // A dynamic_cast of null gives null, so the assertion below covers both a missing name and
        // a wrong type.
        windows[index] = dynamic_cast<qor::IFormWindowWidget2D<float>*>(found);
        ASSERT_NE(nullptr, windows[index]) << names[index][0];
        // Far larger than the window, anchored to fill whatever holds it.
        qor::IElement2D<float>* element = qor_createObject<qor::IElement2D<float> >();
        element->setName(names[index][1]);
        element->setCanvasRect(qor::ExtRect<float>(Rect<float>(0, 0, 0, 0), 0, 0,
                                                   qor::anchorValue(qor::SizeWidthAnchorEnum::RIGHT),
                                                   qor::anchorValue(qor::SizeHeightAnchorEnum::BOTTOM), 16, 65536, 16,
                                                   65536, qor::ExtVector2<float>()));
        element->setUseCanvasRect(1);
        // The client page must hold the element before the release below, since pushed[index]
        // keeps a bare pointer for the checks after layout.
        ASSERT_TRUE(windows[index]->pushBackToClientPage(element));
        pushed[index] = element;
        element->release();
    }

    // The engines find the skin in the handler's "Templates" (the window buttons keep no look here).
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
    qor::IResourcesCategory* templates = qor_createObject<qor::IResourcesCategory>();
    templates->setName("Templates");
    templates->pushBackResource(skin);
    pack->insertCategory(templates);
    handler->getMutableResourcesPacks(0)->pushBack(pack);
    templates->release();
    pack->release();
    skin->release();

    qor::GenericEngine2D* engine = new qor::GenericEngine2D();
    engine->setResourcesHandler(handler);
    engine->setCurrentScene(read);
    // beginIteration solves the layout, so handler and scene are set before it, and the matrices
    // and the unfolded scene are read before endIteration.
    ASSERT_TRUE(engine->beginIteration());
    // The client view rects the layout unfolded, in page coordinates.
    std::vector<Rect<float> > clientAreas;
    for (const qor::UnfoldedSceneElement& entry : read->getSceneReserved()->getMutableUnfoldedScene())
        if (entry.m_element != nullptr && std::string(entry.m_element->getName().m_data) == "WidgetClientViewRect")
            clientAreas.push_back(pageRect(entry.m_element));
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(names[index][0]);
        const Rect<float> window = pageRect(windows[index]);
        const Rect<float> element = pageRect(pushed[index]);
        EXPECT_TRUE(inside(window, placed[index]) && inside(placed[index], window)) << text(window);
        // The element fills the one client area of its window: inside the window, below its title.
        const Rect<float>* area = nullptr;
        for (const Rect<float>& candidate : clientAreas)
            if (inside(candidate, window)) area = &candidate;
        ASSERT_NE(nullptr, area) << "no client view rect inside " << text(window);
        EXPECT_TRUE(inside(element, *area) && inside(*area, element)) << text(element) << " in " << text(*area);
        EXPECT_GT(element.y, window.y + 14) << "the title bar";
        // An empty element in an empty client area would pass the inside checks; asking for more
        // than half of the window's size rules that out.
        EXPECT_GT(element.width, 0.5f * window.width);
        EXPECT_GT(element.height, 0.5f * window.height);
    }
    // The scene is detached before engine and page are released, and the page goes through loaded,
    // the same object as read.
    engine->endIteration();
    engine->setCurrentScene(nullptr);
    engine->release();
    handler->release();
    loaded->release();
}
