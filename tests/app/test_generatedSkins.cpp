// The skins the generator paints for both pages: what they draw on their own colours stays legible.
#include "app_test_support.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"
#include "testDataPage.h"
#include "testDataSkins.h"

namespace {

double luminanceOf(const testData::AtlasColor& color)
{
    return appTest::relativeLuminance(color.r / 255.0, color.g / 255.0, color.b / 255.0);
}

// The colour an element's fill gives the text, or null.
const qor::ColorRGBA<float>* fillColor(const qor::IElement* element)
{
    const qor::IGraphicsAttribute* fill = element != nullptr ? element->getGraphicsAttribute(0) : nullptr;
    const auto* value = fill != nullptr
                            ? dynamic_cast<const qor::IVariableValue<qor::ColorRGBA<float> >*>(fill->getMaterialUniform(0))
                            : nullptr;
    return value != nullptr ? &value->getValue() : nullptr;
}

class GeneratedSkins : public appTest::StartedFramework {};

} // namespace

TEST_F(GeneratedSkins, FormWindowCaptionsOfInactiveWindowsReadAgainstTheirTitleBars)
{
    // The builder names the captions of the Gray and out-of-focus looks, which share the atlases'
    // second row, with "_gray".
    const double titleBar = luminanceOf(testData::FORM_WINDOW_TITLE_COLORS[1]);
    for (bool_t gpuPage : {0, 1}) {
        SCOPED_TRACE(gpuPage ? "GPU page" : "CPU page");
        qor::IGuiPage2D<float>* page = testData::createTestPage(gpuPage);
        qor::IResourcesCategory* templates =
            page->getMutableEmbeddedResourcesPack(0)->getCategory(0, pallimex::TEMPLATES_CATEGORY_NAME);
        ASSERT_NE(nullptr, templates);
        auto* skin = dynamic_cast<qor::ITemplate2D<float>*>(templates->getResourceByName(0, "FormWindowSkin"));
        ASSERT_NE(nullptr, skin);
        qor::IElement* content = skin->getContent(0);
        ASSERT_NE(nullptr, content);
        const qor::ColorRGBA<float>* caption =
            fillColor(content->findByNameAndIndex("FormWindowAspectCaption_gray", 0, 1));
        ASSERT_NE(nullptr, caption);
        const double ratio =
            appTest::contrastRatio(appTest::relativeLuminance(caption->r, caption->g, caption->b), titleBar);
        EXPECT_GE(ratio, 4.5) << "caption (" << caption->r << ", " << caption->g << ", " << caption->b << ")";
        page->release();
    }
}
