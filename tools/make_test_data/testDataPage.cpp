#include "testDataPage.h"

#include "pallimex_pageElements.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_classGUIDs.h"
#include "qor_graphicsWrappers.h"
#include "qor_physicsWrappers.h"
#include "qor_projectWrappers.h"
#include "qor_wrapper.h"
#include "testDataLayout.h"

#include <cstdio>
#include <cstdlib>

namespace testData {

namespace {

// The colour of each look of a hand-built skin: the actions the engine selects on hover and press.
struct LookColor {
    const char* m_action;
    qor::ColorRGBA<float> m_color;
};
const LookColor PLAIN_SKIN_LOOKS[] = {
    {"Normal", qor::ColorRGBA<float>(0.2f, 0.6f, 0.2f, 1)},
    {"MouseOn", qor::ColorRGBA<float>(0.9f, 0.8f, 0.1f, 1)},
    {"Click", qor::ColorRGBA<float>(0.8f, 0.1f, 0.1f, 1)},
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "make_test_data: %s\n", what);
    std::exit(EXIT_FAILURE);
}

template <class I>
I* create()
{
    I* made = qor_createObject<I>();
    if (made == nullptr) fail("a framework class is missing");
    return made;
}
template <class I>
I* createByName()
{
    I* made = qor_createObjectFromAssociatedName<I>();
    if (made == nullptr) fail("a framework class is missing");
    return made;
}

// One look of a skin: a rect filling the widget in the look's colour, hit as the widget's region.
qor::IRectElement2D<float>* createLook(const LookColor& look, const guid_t& colorMaterial)
{
    qor::IRectElement2D<float>* rect = create<qor::IRectElement2D<float> >();
    rect->setName(look.m_action);
    rect->setUseCanvasRect(1);
    rect->setStretchToCanvas(1);
    rect->setVisible(1);
    rect->setCollision(1);
    rect->setRect(qor::Rect<float>(0, 0, 16, 16));
    rect->setCanvasRect(pallimex::edgeAnchoredCanvas(0));
    pallimex::setFill(rect, colorMaterial, &look.m_color);
    // The hit reaches the skin one level up, which hands it to the widget.
    qor::ICollisionAttribute* collision = createByName<qor::ICollisionAttribute>();
    collision->setEventParent(1);
    collision->setEventString(look.m_action);
    rect->setPhysicsAttribute(0, collision);
    collision->release();
    return rect;
}

// A dynamic template whose content shows one look per action.
qor::IDynamicTemplate2D<float>* createPlainSkin(const char* name, const guid_t& colorMaterial)
{
    qor::IMultiAspectElement2D<float>* skin = create<qor::IMultiAspectElement2D<float> >();
    skin->setName("Skin");
    skin->setUseCanvasRect(1);
    skin->setCanvasRect(pallimex::edgeAnchoredCanvas(0));
    skin->setVisible(1);
    for (const LookColor& look : PLAIN_SKIN_LOOKS) {
        qor::IRectElement2D<float>* layer = createLook(look, colorMaterial);
        skin->pushBack(layer);
        qor::IElementAspect* aspect = create<qor::IElementAspect>();
        aspect->setFeature("Normal");
        aspect->setState("Normal");
        aspect->setAction(look.m_action);
        aspect->pushBackElementLayer(layer->getGUID());
        skin->pushBackAspect(aspect);
        aspect->release();
        layer->release();
    }
    qor::IDynamicTemplate2D<float>* made = create<qor::IDynamicTemplate2D<float> >();
    made->setName(name);
    made->setContent(skin);
    skin->release();
    return made;
}

qor::IResourcesCategory* addCategory(qor::IResourcesPack* pack, const char* name)
{
    qor::IResourcesCategory* category = create<qor::IResourcesCategory>();
    category->setName(name);
    pack->insertCategory(category);
    return category;
}

} // namespace

qor::IGuiPage2D<float>* createTestPage(bool_t gpuPage)
{
    qor::IObject* object = qor_createObjectFromName("GuiPage2D{float}");
    qor::IGuiPage2D<float>* page = dynamic_cast<qor::IGuiPage2D<float>*>(object);
    if (page == nullptr) fail("the GUI page class is missing");
    page->setName(gpuPage ? "TestGpuGuiPage" : "TestCpuGuiPage");
    page->setViewport(qor::Rect<float>(0, 0, 1920, 1080));

    qor::IResourcesPack* pack = page->getMutableEmbeddedResourcesPack(0);
    qor::IResourcesCategory* templates = addCategory(pack, pallimex::TEMPLATES_CATEGORY_NAME);
    qor::IResourcesCategory* materials = addCategory(pack, pallimex::MATERIALS_CATEGORY_NAME);
    qor::IResourcesCategory* textures = addCategory(pack, pallimex::TEXTURES_CATEGORY_NAME);

    qor::IMaterial* colorMaterial = pallimex::createColorMaterial();
    colorMaterial->setName("SkinColorMaterial");
    materials->pushBackResource(colorMaterial);
    guid_t skins[SKIN_COUNT];
    qor::IDynamicTemplate2D<float>* plainSkin = createPlainSkin("PlainSkin", colorMaterial->getGUID());
    skins[SKIN_PLAIN] = plainSkin->getGUID();
    templates->pushBackResource(plainSkin);
    plainSkin->release();
    colorMaterial->release();

    qor::IElement* root = page->getMutableRoot(0);
    for (const WidgetLayout& layout : getPageWidgets(gpuPage)) {
        qor::IObject* created = qor_createObjectFromName(layout.m_className);
        qor::IWidget2D<float>* widget = dynamic_cast<qor::IWidget2D<float>*>(created);
        if (widget == nullptr) fail(layout.m_className);
        widget->setName(layout.m_name);
        widget->setVisible(1);
        widget->setUseCanvasRect(1);
        widget->setCanvasRect(pallimex::placedCanvas(layout.m_rect, 0));
        widget->getMutableReference().refObject(nullptr, skins[layout.m_skin]);
        root->pushBack(widget);
        widget->release();
    }
    templates->release();
    materials->release();
    textures->release();
    return page;
}

} // namespace testData
