// The skins the generator paints for both pages: what they draw on their own colours stays legible.
#include "app_test_support.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"
#include "testDataPage.h"
#include "testDataSkins.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of an sRGB colour, channels from 0 to 1.
double relativeLuminance(double red, double green, double blue)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The contrast ratio of two luminances, from 1 (none) to 21 (black on white).
double contrastRatio(double first, double second)
{
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double luminanceOf(const testData::AtlasColor& color)
{
    return relativeLuminance(color.r / 255.0, color.g / 255.0, color.b / 255.0);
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
        const double ratio = contrastRatio(relativeLuminance(caption->r, caption->g, caption->b), titleBar);
        EXPECT_GE(ratio, 4.5) << "caption (" << caption->r << ", " << caption->g << ", " << caption->b << ")";
        page->release();
    }
}
