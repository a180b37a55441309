/*
 * Adds the application's own elements to a page that is already loaded: a wallpaper, a box with
 * the frame counter's text and, for GPU rendering, two shader rects inside form windows the page
 * must contain. Each element is created, set up and attached to its parent, after which the
 * reference from its creation is released, so the tree keeps it alive. The counter text is the
 * exception: it is returned with that reference still held. Shader materials go into the resources
 * category first, because elements refer to their material by GUID.
 */
#include "pallimex_pageElements.h"

#include "pallimex_messages.h"
#include "qor_api_core.h"
#include "qor_api_variableValue.h"
#include "qor_classGUIDs.h"
#include "qor_geometryAnchors.h"

namespace pallimex {

namespace {

using qor::PositionXAnchorEnum;
using qor::PositionYAnchorEnum;
using qor::SizeHeightAnchorEnum;
using qor::SizeWidthAnchorEnum;

} // namespace

// The empty rect with left, top, right and bottom anchors leaves no margin, so the canvas follows
// its parent's edges. The two pairs of minimum and 65536 limit the width and the height.
qor::ExtRect<float> edgeAnchoredCanvas(float minimum)
{
    return qor::ExtRect<float>(qor::Rect<float>(0, 0, 0, 0), (unsigned char)PositionXAnchorEnum::LEFT,
                               (unsigned char)PositionYAnchorEnum::TOP, (unsigned char)SizeWidthAnchorEnum::RIGHT,
                               (unsigned char)SizeHeightAnchorEnum::BOTTOM, minimum, 65536, minimum, 65536,
                               qor::ExtVector2<float>());
}

// Takes its size from rect through the width and height anchors, so it does not grow with its
// parent.
qor::ExtRect<float> placedCanvas(const qor::Rect<float>& rect, float minimum)
{
    return qor::ExtRect<float>(rect, (unsigned char)PositionXAnchorEnum::LEFT, (unsigned char)PositionYAnchorEnum::TOP,
                               (unsigned char)SizeWidthAnchorEnum::WIDTH, (unsigned char)SizeHeightAnchorEnum::HEIGHT,
                               minimum, 65536, minimum, 65536, qor::ExtVector2<float>());
}

// With a null color no uniform is added and the material is used as it stands, as for the
// wallpaper and the shader rects.
void setFill(qor::IElement* element, const guid_t& material, const qor::ColorRGBA<float>* color)
{
    qor::IDrawingAttribute* fill = qor_createObject<qor::IDrawingAttribute>();
    fill->setEnabled(1);
    fill->getMutableMaterial().refObject(nullptr, material);
    // The attribute takes over the value with its one reference.
    if (color != nullptr) fill->insertMaterialUniform(0, qor_createVariableValue("color", *color));
    element->setGraphicsAttribute(0, fill);
    // The element holds the attribute by now, so the reference from its creation is given up.
    fill->release();
}

namespace {

// A visible rect element filling its canvas, painted with material.
qor::IRectElement2D<float>* createRect(const char* name, const qor::Rect<float>& rect, const qor::ExtRect<float>& canvas,
                                       const guid_t& material, const qor::ColorRGBA<float>* color)
{
    // Returned with the reference from its creation, which the caller releases once the element
    // has a parent.
    qor::IRectElement2D<float>* element = qor_createObject<qor::IRectElement2D<float> >();
    element->setName(name);
    // The rect gives the element's own extent and the canvas the area it is stretched over: a
    // shader rect of 1920 by 1080 is scaled to whatever size its window has.
    element->setUseCanvasRect(1);
    element->setStretchToCanvas(1);
    element->setVisible(1);
    setFill(element, material, color);
    element->setRect(rect);
    element->setCanvasRect(canvas);
    return element;
}

// The first element named name with index 0 anywhere below the root, taken as a float form window.
qor::IFormWindowWidget2D<float>* findFormWindow(qor::IGuiPage2D<float>* page, const char* name)
{
    qor::IElement* root = page->getRoot();
    qor::IElement* found = root != nullptr ? root->findByNameAndIndex(name, 0, 1) : nullptr;
    // An element with the right name but another class counts as not found. The cast below also
    // gives null for a form window that is not the float kind, so the caller has one null to test.
    if (found == nullptr || !found->findClassGUID(QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID)) return nullptr;
    return dynamic_cast<qor::IFormWindowWidget2D<float>*>(found);
}

} // namespace

qor::ITextElement2D<float>* addApplicationElements(qor::IGuiPage2D<float>* page, const ApplicationResources& resources,
                                                   bool_t gpuRendering, const qor::String& applicationDirectory,
                                                   const qor::String& pagePath)
{
    const guid_t colorMaterial = resources.m_colorMaterial->getGUID();
    const guid_t wallpaperMaterial = resources.m_wallpaperMaterial;
    qor::IElement* root = page->getMutableRoot(0);

    qor::IRectElement2D<float>* wallpaper = createRect("DesktopWallpaper", qor::Rect<float>(0, 0, 1600, 800),
                                                       edgeAnchoredCanvas(16), wallpaperMaterial, nullptr);
    root->pushBack(wallpaper);
    // The wallpaper is pushed after the page's own content, so its place behind that content comes
    // from this negative order. The counter box uses 100 to stay in front.
    wallpaper->setDrawOrderBack(-1);
    wallpaper->release();

    const qor::ColorRGBA<float> white(1, 1, 1, 1);
    // The box covers x from 24 to 96 and y from 25 to 50. Both sides exceed the minimum of 16, so
    // that limit does not alter it.
    qor::IRectElement2D<float>* counterRect =
        createRect("FrameCounterRect", qor::Rect<float>(0, 0, 72, 25), placedCanvas(qor::Rect<float>(24, 25, 72, 25), 16),
                   colorMaterial, &white);
    root->pushBack(counterRect);
    counterRect->setDrawOrderBack(100);

    const qor::ColorRGBA<float> black(0, 0, 0, 1);
    qor::ITextElement2D<float>* counter = qor_createObject<qor::ITextElement2D<float> >();
    counter->setName("FrameCounterText");
    counter->setUseCanvasRect(1);
    // Unlike the rects, the text is not stretched, so its glyphs keep the font size set below.
    counter->setStretchToCanvas(0);
    setFill(counter, colorMaterial, &black);
    counter->setText(qor::String());
    counter->setIndentation(qor::TextIndentationEnum::LEFT);
    counter->getMutableFont().m_family = "Liberation Sans";
    counter->getMutableFont().m_size = 16;
    counter->getMutablePage().m_pageType = qor::TextPageTypeEnum::SINGLELINE;
    counter->setRect(qor::Rect<float>(0, 0, 100, 100));
    // The anchors refer to the counter box, the parent it is pushed into next, and not to the
    // whole page.
    counter->setCanvasRect(edgeAnchoredCanvas(0));
    counterRect->pushBack(counter);
    counterRect->release();

    // Software rendering ends here, so a page without the two form windows is accepted in that
    // mode.
    if (!gpuRendering) return counter;

    static const char* const SHADER_FILES[] = {"data\\cyber_ball.glsl", "data\\landscape_river.glsl"};
    static const char* const FORM_WINDOWS[] = {"FormWindow1", "FormWindow2"};
    static const char* const SHADER_RECTS[] = {"ShaderRect1", "ShaderRect2"};
    guid_t shaderMaterials[2];
    for (int index = 0; index < 2; ++index) {
        // The two strings are joined as they are, so applicationDirectory has to end with a
        // separator.
        qor::IMaterial* material = createShaderMaterial(applicationDirectory + SHADER_FILES[index]);
        // The GUID is noted for the second loop, which needs nothing else of the material. The
        // category keeps the material once the local reference is released.
        shaderMaterials[index] = material->getGUID();
        resources.m_materialsCategory->pushBackResource(material);
        material->release();
    }
    for (int index = 0; index < 2; ++index) {
        qor::IFormWindowWidget2D<float>* window = findFormWindow(page, FORM_WINDOWS[index]);
        // exitWithError does not return, so window is not null below this check.
        if (window == nullptr)
            exitWithError(MAIN_SIGNATURE, "Gui page %s has no form window %s", pagePath.m_data, FORM_WINDOWS[index]);
        qor::IRectElement2D<float>* shaderRect = createRect(SHADER_RECTS[index], qor::Rect<float>(0, 0, 1920, 1080),
                                                            edgeAnchoredCanvas(16), shaderMaterials[index], nullptr);
        // The rect becomes a child of the window's client page, so its edge anchors follow that
        // page.
        window->pushBackToClientPage(shaderRect);
        shaderRect->release();
    }
    return counter;
}

} // namespace pallimex
