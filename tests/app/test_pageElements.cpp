/*
 * Checks what pallimex::addApplicationElements puts on a GUI page built in memory, with no
 * generated page file loaded. The fixture makes an empty page and the resources the call takes,
 * the tests run the call on them, then find the added elements by name and compare their rank,
 * canvas rect and fill. The CPU path must yield a wallpaper and a frame counter and leave the
 * materials category empty. The GPU path must end the process when FormWindow1 is not a form
 * window, so that call runs in a child process.
 */
#include "app_test_support.h"
#include "pallimex_pageElements.h"
#include "qor_api_core.h"
#include "qor_graphicsWrappers.h"

#include <unistd.h>

#include <string>

namespace pageElementsTests {

namespace {

class PageElements : public appTest::StartedFramework {
protected:
    void SetUp() override
    {
        StartedFramework::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this test
        // the code below would go on without a started framework.
        if (HasFatalFailure()) return;
        m_page = dynamic_cast<qor::IGuiPage2D<float>*>(qor_createObjectFromName("GuiPage2D{float}"));
        ASSERT_NE(nullptr, m_page);
        m_resources.m_colorMaterial = pallimex::createColorMaterial();
        // An arbitrary GUID: no material is made for it here, and the wallpaper's fill is only
        // compared with it.
        m_resources.m_wallpaperMaterial.fromString("0a1b2c3d-0000-4000-8000-000000000031");
        m_resources.m_materialsCategory = qor_createObject<qor::IResourcesCategory>();
    }
    void TearDown() override
    {
        // googletest calls TearDown after a fatal failure in SetUp too, so these pointers may
        // still be null. The objects go before the framework that made them.
        if (m_page != nullptr) m_page->release();
        if (m_resources.m_colorMaterial != nullptr) m_resources.m_colorMaterial->release();
        if (m_resources.m_materialsCategory != nullptr) m_resources.m_materialsCategory->release();
        StartedFramework::TearDown();
    }

    // Null when the name is not found or belongs to another kind of element. The tests do not
    // release the result.
    qor::IElement2D<float>* element(const char* name) const
    {
        return dynamic_cast<qor::IElement2D<float>*>(m_page->getRoot()->findByNameAndIndex(name, 0, 1));
    }

    qor::IGuiPage2D<float>* m_page = nullptr;
    pallimex::ApplicationResources m_resources;
};

// The colour an element's fill gives uniform 0, or a marker colour when it has none.
qor::ColorRGBA<float> fillColor(const qor::IElement* element)
{
    const qor::IGraphicsAttribute* fill = element->getGraphicsAttribute(0);
    const auto* value = fill != nullptr
                            ? dynamic_cast<const qor::IVariableValue<qor::ColorRGBA<float> >*>(fill->getMaterialUniform(0))
                            : nullptr;
    // No real channel is negative, so a missing fill cannot equal an expected colour such as (0,
    // 0, 0, 1).
    return value != nullptr ? value->getValue() : qor::ColorRGBA<float>(-1, -1, -1, -1);
}

// The fill's material, or an empty GUID when the fill is missing, disabled or no drawing
// attribute. A match with a real material thus also shows that the fill is enabled.
guid_t fillMaterial(const qor::IElement* element)
{
    const auto* fill = dynamic_cast<const qor::IDrawingAttribute*>(element->getGraphicsAttribute(0));
    return fill != nullptr && fill->isEnabled() ? fill->getMaterial().getGUID() : guid_t();
}

} // namespace

TEST_F(PageElements, TheSoftwarePageGetsTheWallpaperBehindAndTheCounterInFront)
{
    qor::ITextElement2D<float>* counter =
        pallimex::addApplicationElements(m_page, m_resources, 0, "/nowhere/", "data\\testcpu_guipage.qgp");
    ASSERT_NE(nullptr, counter);

    qor::IElement2D<float>* wallpaper = element("DesktopWallpaper");
    ASSERT_NE(nullptr, wallpaper);
    // Rank -1 here against 100 for the counter's rect puts the wallpaper behind and the counter in
    // front.
    EXPECT_EQ(-1, wallpaper->getDrawOrderRank());
    EXPECT_EQ(m_resources.m_wallpaperMaterial, fillMaterial(wallpaper));
    EXPECT_TRUE(wallpaper->hasUseCanvasRect());
    EXPECT_TRUE(wallpaper->isStretchedToCanvas());
    const qor::ExtRect<float>& wallpaperCanvas = wallpaper->getCanvasRect();
    EXPECT_EQ((unsigned char)qor::SizeWidthAnchorEnum::RIGHT, wallpaperCanvas.widthAnchor);
    EXPECT_EQ((unsigned char)qor::SizeHeightAnchorEnum::BOTTOM, wallpaperCanvas.heightAnchor);
    EXPECT_EQ(16.0f, wallpaperCanvas.minWidth);
    EXPECT_EQ(16.0f, wallpaperCanvas.minHeight);

    qor::IElement2D<float>* counterRect = element("FrameCounterRect");
    ASSERT_NE(nullptr, counterRect);
    EXPECT_EQ(100, counterRect->getDrawOrderRank());
    // The cast compares position and size alone, without the anchors and minimum sizes of the
    // ExtRect.
    EXPECT_EQ(qor::Rect<float>(24, 25, 72, 25), static_cast<const qor::Rect<float>&>(counterRect->getCanvasRect()));
    EXPECT_EQ(m_resources.m_colorMaterial->getGUID(), fillMaterial(counterRect));
    EXPECT_EQ(qor::ColorRGBA<float>(1, 1, 1, 1), fillColor(counterRect));

    // The counter is the rect's child: black text in "Liberation Sans" 16.
    EXPECT_EQ(static_cast<qor::IElement*>(counter), counterRect->findByNameAndIndex("FrameCounterText", 0, 0));
    EXPECT_EQ(qor::ColorRGBA<float>(0, 0, 0, 1), fillColor(counter));
    EXPECT_STREQ("Liberation Sans", counter->getFont().m_family.m_data);
    EXPECT_EQ(16.0f, counter->getFont().m_size);
    EXPECT_EQ(qor::TextPageTypeEnum::SINGLELINE, counter->getPage().m_pageType);
    EXPECT_STREQ("", counter->getText().m_data);
    // No shader material on the software path.
    const qor::IHashMapOfObjects<guid_t>* materials = m_resources.m_materialsCategory->getResources();
    EXPECT_TRUE(materials == nullptr || materials->getSize() == 0);
    // The call handed the counter over with a reference for the caller, given back here; the page
    // itself goes in TearDown.
    counter->release();
}

TEST_F(PageElements, AGpuPageWithoutItsFormWindowsEndsTheRunWithAnError)
{
    // An element of the right name that is no form window counts as missing.
    qor::IElement2D<float>* impostor = qor_createObject<qor::IElement2D<float> >();
    impostor->setName("FormWindow1");
    m_page->getMutableRoot(0)->pushBack(impostor);
    // The tree keeps its own reference, so the element stays on the page.
    impostor->release();
    // The statement runs in a child process, whose standard error alone is matched. Standard
    // output is therefore sent there, after a flush that keeps earlier buffered text out of it.
    // The dot in "data.testgpu" stands for the path's backslash.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            pallimex::addApplicationElements(m_page, m_resources, 1, "/nowhere/", "data\\testgpu_guipage.qgp");
        },
        objectTest::exitedWithFailure, "main.*: Gui page data.testgpu_guipage.qgp has no form window FormWindow1");
}

} // namespace pageElementsTests
