// One instance of each aspect skin family on a small page, laid out by the generic engine, drawn by
// the cairo device off screen and compared by a hash of the captured pixels. A regression check:
// when a skin's drawing changes on purpose, look at the image the failure writes and take its hash.
#include "gui_test_support.h"
#include "qor_api_graphicsTypes.h"
#include "qor_api_image.h"
#include "qor_api_variableDescriptor.h"
#include "qor_materialEnumerations.h"
#include "qor_valueControls.h"
#include "qor_button.h"
#include "qor_cairoMain.h"
#include "qor_comboBox.h"
#include "qor_deviceRecords.h"
#include "qor_engineMain.h"
#include "qor_formWindow.h"
#include "qor_frameBox.h"
#include "qor_frameWindow.h"
#include "qor_listView.h"
#include "qor_menuBox.h"
#include "qor_scrollBar.h"
#include "qor_tabStrip.h"
#include "qor_textBox.h"
#include "qor_toolBar.h"
#include "qor_treeView.h"
#include "skin_test_support.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using qor::Rect;
using skinTest::Template;

// One size for the drawable, the page, the viewport, the scissor and the size expected of the
// capture. Changing it changes the image, and with it the expected hash.
const qor::Rect<int> VIEWPORT(0, 0, 480, 320);

struct Rgb {
    uint8_t r, g, b;
};

// An RGB atlas painted in code: cells of a colour inside a darker one-pixel border.
class Atlas {
public:
    // Three bytes for each pixel and no padding between rows. The cast to size_t comes first, so
    // the product is formed in the wider type. The background fill then leaves no pixel unset.
    Atlas(unsigned int width, unsigned int height, Rgb background)
        : m_width(width), m_height(height), m_pixels(size_t(width) * height * 3)
    {
        fill(0, 0, width, height, background);
    }
    // Paints a solid rect. Whatever reaches over the right or bottom edge is cut off: in an atlas
    // 80 wide, a fill from x 70 with width 20 paints columns 70 to 79.
    void fill(unsigned int x, unsigned int y, unsigned int width, unsigned int height, Rgb color)
    {
        for (unsigned int row = y; row < y + height && row < m_height; ++row)
            for (unsigned int column = x; column < x + width && column < m_width; ++column) {
                // For column 2 of row 1 in an atlas 32 wide this is (32 + 2) x 3, so the pixel
                // starts at byte 102.
                unsigned char* pixel = &m_pixels[(size_t(row) * m_width + column) * 3];
                pixel[0] = color.r;
                pixel[1] = color.g;
                pixel[2] = color.b;
            }
    }
    void cell(unsigned int x, unsigned int y, unsigned int width, unsigned int height, Rgb color)
    {
        // The whole cell is first painted at three fifths of the colour, so 200 becomes 120, and
        // the full colour then goes over all but the outer pixel. The order matters, since the
        // first fill covers the inside too.
        fill(x, y, width, height, {uint8_t(color.r * 3 / 5), uint8_t(color.g * 3 / 5), uint8_t(color.b * 3 / 5)});
        // A cell of 2 or less in either direction is all border. The test also keeps the unsigned
        // subtraction from wrapping round to a huge size.
        if (width > 2 && height > 2) fill(x + 1, y + 1, width - 2, height - 2, color);
    }
    // columns x rows cells of the size given from the origin, coloured by colorOf(column, row).
    void grid(unsigned int width, unsigned int height, unsigned int columns, unsigned int rows,
              const std::function<Rgb(unsigned int, unsigned int)>& colorOf)
    {
        // The cells touch without gaps, so a skin's cell offset is simply column times width and
        // row times height. With 32 x 24 cells, column 3 of row 1 starts at (96, 24).
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned int column = 0; column < columns; ++column)
                cell(column * width, row * height, width, height, colorOf(column, row));
    }

    // The image as a texture in its category.
    qor::IImageTexture2D* texture() const
    {
        // Returns a new texture that the caller releases, or null if the image could not be
        // created or the texture did not accept it.
        qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
        if (image == nullptr) return nullptr;
        image->init(m_width, m_height, m_width * 3, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB,
                    qor::PixelFormatEnum(-1), 0);
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        // Copied row by row because the image reports its own pitch, which need not be equal to
        // the atlas's width times 3.
        for (unsigned int row = 0; row < m_height; ++row)
            std::copy(&m_pixels[size_t(row) * m_width * 3], &m_pixels[size_t(row + 1) * m_width * 3],
                      data + size_t(row) * image->getPitch());
        qor::IImageTexture2D* made = qor_createObject<qor::IImageTexture2D>();
        made->initImageData(m_width, m_height, qor::PIXEL_FORMAT_ARGB_32, qor::PixelFormatEnum(-1), 0);
        // The image is RGB with 24 bits and the texture is set up as ARGB with 32, so the result
        // is checked. The local image is released in either case, before the result is looked at.
        const bool_t taken = made->setColorChannel(image);
        image->release();
        if (!taken) {
            made->release();
            return nullptr;
        }
        return made;
    }

private:
    unsigned int m_width;
    unsigned int m_height;
    std::vector<unsigned char> m_pixels;
};

Rgb scaled(Rgb color, unsigned int percent)
{
    // The product is formed in unsigned int and limited to 255 before it is narrowed back. A
    // channel of 220 at 120 percent gives 264 and is stored as 255; without the limit it would
    // wrap to 8.
    auto channel = [percent](uint8_t value) { return uint8_t(std::min(255u, value * percent / 100)); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

// The base colour stage takes output 0 of the node.
void paintBaseColorWith(qor::IMaterial* material, qor::IMaterialNode* node)
{
    // The node goes into the material's list first, and the stage then refers to it by GUID and
    // output index. The list holds its own reference, so callers release theirs afterwards.
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
    stage->getMutableInput().refObjectInputIndex(nullptr, node->getGUID(), 0);
    // The connection alone is not all that is set; the stage is also switched on explicitly.
    stage->setEnabled(1);
}

// The material refers to its texture by GUID with no object pointer, so the texture has to be in
// the resources pack for the engine to find it. The caller owns the new material.
qor::IMaterial* imageMaterial(const guid_t& texture)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    qor::IImageTexture2DMaterialNode* node = qor_createObject<qor::IImageTexture2DMaterialNode>();
    node->getMutableTexture().staticValue.refObject(nullptr, texture);
    node->setAbsoluteCoords(0);
    node->setExtend(qor::EXTEND_REPEAT);
    // Nearest filtering takes one texel as it is, without mixing neighbours, so a cell's colour
    // does not blend with the cell or background beside it.
    node->setFiltering(qor::FILTERING_NEAREST);
    paintBaseColorWith(material, node);
    node->release();
    return material;
}

// A material whose colour is the attribute's uniform 0.
qor::IMaterial* colorMaterial()
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    qor::IColorRGBAMaterialNode* node = qor_createObject<qor::IColorRGBAMaterialNode>();
    // The node takes its value from a uniform instead of a fixed colour. The number 0 is the
    // position of the "color" descriptor pushed below, so that one has to stay first in the block.
    node->getMutableValue().uniformID = 0;
    paintBaseColorWith(material, node);
    qor::IUniformBufferDescriptor* block = material->getMutableUniformBufferDescriptor(0);
    block->setName("material");
    block->setTypeName("materialUBO");
    block->pushUniformDescriptor(qor_createVariableDescriptor<qor::ColorRGBA<float> >(
        "color", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", qor::ColorRGBA<float>(0, 0, 0, 0)));
    node->release();
    return material;
}

// The pack keeps its reference to the category, so the pointer returned is borrowed and is good
// for as long as the pack lives.
qor::IResourcesCategory* category(qor::IResourcesPack* pack, const char* name)
{
    qor::IResourcesCategory* made = qor_createObject<qor::IResourcesCategory>();
    made->setName(name);
    pack->insertCategory(made);
    made->release();
    return made;
}

template <class T>
void releaseAndClear(T*& object)
{
    // The pointer is taken by reference and set to null, so clearing a member twice, or one that
    // SetUp never reached, does nothing.
    if (object != nullptr) object->release();
    object = nullptr;
}

// FNV-1a over the visible pixels, row by row (the pitch's padding left out).
uint64_t pixelHash(qor::IImage* image)
{
    // The start value and the multiplier are the standard 64-bit FNV constants. The multiplication
    // is meant to overflow; unsigned arithmetic makes that a plain reduction modulo 2 to the power
    // 64.
    uint64_t hash = 14695981039346656037ull;
    const unsigned char* data = static_cast<const unsigned char*>(image->getData());
    for (unsigned int row = 0; row < image->getHeight(); ++row)
        for (unsigned int byte = 0; byte < image->getWidth() * 4; ++byte) {
            hash ^= data[size_t(row) * image->getPitch() + byte];
            hash *= 1099511628211ull;
        }
    return hash;
}

// The ABGR capture as a binary PPM, for a person to look at.
void writePortablePixmap(qor::IImage* image, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    // The file is just a help for looking at a failure, so if it cannot be opened the function
    // gives up quietly and leaves the verdict to the hash comparison.
    if (file == nullptr) return;
    std::fprintf(file, "P6\n%u %u\n255\n", image->getWidth(), image->getHeight());
    const unsigned char* data = static_cast<const unsigned char*>(image->getData());
    for (unsigned int row = 0; row < image->getHeight(); ++row)
        for (unsigned int column = 0; column < image->getWidth(); ++column) {
            const unsigned char* pixel = data + size_t(row) * image->getPitch() + column * 4;
            // Byte 0 of a captured pixel is alpha and is dropped; blue, green and red follow, and
            // are turned round to the red, green, blue order that PPM wants.
            const unsigned char rgb[3] = {pixel[3], pixel[2], pixel[1]};
            std::fwrite(rgb, 1, 3, file);
        }
    std::fclose(file);
}

// Adds a working drawing set-up to the skin fixture: cairo context, device and drawable, a
// resources pack with three categories, the two engines and one page they share. Helpers put
// materials and templates into the pack, place widgets on the page and draw it.
class RenderedSkins : public skinTest::StartedSkins {
protected:
    void SetUp() override
    {
        // Cairo keeps its caches for the life of the process; the module's unload must not hide
        // them from the leak report's suppressions.
        static void* const keptLoaded = dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NODELETE);
        (void)keptLoaded;
        StartedSkins::SetUp();
        // A fatal assertion ends only the function it stands in, so after a call to a helper that
        // asserts, SetUp has to ask whether it failed and stop by itself.
        if (HasFatalFailure()) return;
        // The entry points of the two modules are set to the linked functions before the two
        // initialise calls below.
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        ASSERT_TRUE(m_data->engineInitialize());
        ASSERT_TRUE(m_data->libCairoInitialize());
        startContext();
        if (HasFatalFailure()) return;
        startEngines();
    }

    // Engines and page first, then the drawable (unset first, since the device holds it), the
    // context and the device.
    void TearDown() override
    {
        releaseAndClear(m_graphicsEngine);
        releaseAndClear(m_genericEngine);
        releaseAndClear(m_page);
        releaseAndClear(m_handler);
        // Both tests for null are needed because TearDown also runs after a SetUp that stopped
        // half way, when the context may not exist.
        if (m_context != nullptr) m_context->setDrawableForRendering(nullptr);
        releaseAndClear(m_drawable);
        if (m_context != nullptr) m_context->deinitialize();
        releaseAndClear(m_context);
        releaseAndClear(m_device);
        // The base fixture is taken down after the objects made here are released, and cairo's own
        // clean-up comes last.
        StartedSkins::TearDown();
        qor::cairoDeinitialize();
    }

    void startContext()
    {
        // Fills the three members for context, device and drawable; the fixture owns them from
        // here and releases them in TearDown.
        ASSERT_TRUE(guiTest::startOffscreenCairo(VIEWPORT.width, VIEWPORT.height, m_context, m_device, m_drawable));
        m_environment.worldViewMatrix.setIdentity();
    }

    void startEngines()
    {
        // Handler, pack and categories come first, because both engines are given the handler and
        // look up templates, materials and textures through it.
        m_handler = qor_createObjectFromAssociatedName<qor::IResourcesHandler>();
        qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
        m_templates = category(pack, "Templates");
        m_materials = category(pack, "Materials");
        m_textures = category(pack, "Textures");
        // Once the handler holds the pack, the local reference can go. The three category members
        // remain usable because the pack lives on in the handler.
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_genericEngine = qor_createObjectFromAssociatedName<qor::IGenericEngine2D>();
        m_genericEngine->setResourcesHandler(m_handler);
        m_genericEngine->setGraphicsContext(m_context);
        m_graphicsEngine = qor_createObject<qor::IGraphicsEngine2D>();
        m_graphicsEngine->setContext(m_context);
        m_graphicsEngine->setResourcesHandler(m_handler);
        m_page = new qor::GuiPage2D<float>();
        m_page->setViewport(Rect<float>(0, 0, float(VIEWPORT.width), float(VIEWPORT.height)));
        // Both engines get the same page: the generic one lays it out and the graphics one draws
        // the result, so different scenes would leave the drawing without its layout.
        m_genericEngine->setCurrentScene(m_page);
        m_graphicsEngine->setCurrentScene(m_page);
    }

    // The atlas as a texture and an image material over it, both in the pack; the material is the
    // pack's.
    qor::IMaterial* publish(const Atlas& atlas)
    {
        qor::IImageTexture2D* texture = atlas.texture();
        EXPECT_NE(nullptr, texture);
        if (texture == nullptr) return nullptr;
        // The texture is in the pack before the local reference is released, so the GUID stored in
        // the material has something to resolve to when the page is drawn.
        m_textures->pushBackResource(texture);
        qor::IMaterial* made = imageMaterial(texture->getGUID());
        texture->release();
        return keep(made);
    }
    // Hands ownership to the pack and gives the same pointer back, so a newly created material can
    // be stored and used in one expression. The material must not be null.
    qor::IMaterial* keep(qor::IMaterial* made)
    {
        m_materials->pushBackResource(made);
        made->release();
        return made;
    }
    // The template into the pack; it stays usable by pointer.
    Template* keep(Template* made)
    {
        EXPECT_NE(nullptr, made);
        if (made == nullptr) return nullptr;
        m_templates->pushBackResource(made);
        made->release();
        return made;
    }
    // The widget (taken over) bound to the template and placed at the rect.
    void place(qor::IWidget2D<float>* widget, Template* made, const Rect<float>& rect)
    {
        ASSERT_NE(nullptr, made);
        // The rect is absolute on the page, with no anchoring to a parent, and its size may range
        // from 0 to 65536. The flag on the next line makes the widget use it.
        widget->setCanvasRect(qor::ExtRect<float>(rect, 0, 0, 0, 0, 0, 65536, 0, 65536, qor::ExtVector2<float>()));
        widget->setUseCanvasRect(1);
        // The widget is bound by GUID, so the template has to be in the pack already; the test
        // does this by wrapping each create call in keep.
        widget->getMutableReference().setGUID(made->getGUID());
        // The page takes its own reference, which is why the widget can be created with new in the
        // argument and released here.
        m_page->getMutableRoot(0)->pushBack(widget);
        widget->release();
    }

    // Two laid-out frames (the first unfolds the skins, the second lays out what the widgets
    // wrote), the second drawn; the captured front surface, the caller's.
    qor::IImage* drawAndCapture()
    {
        // With a single pass, anything the widgets write into their skins while unfolding would
        // not yet be laid out when the page is drawn.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(m_genericEngine->beginIteration());
            m_genericEngine->endIteration();
        }
        EXPECT_TRUE(m_graphicsEngine->beginIteration());
        m_context->setViewport(VIEWPORT);
        m_context->setScissor(VIEWPORT);
        // The drawable must be set and the context prepared before a layer is begun. The scene is
        // then recorded into that layer and does not reach the drawable until the frame below.
        EXPECT_TRUE(m_context->setDrawableForRendering(m_drawable));
        EXPECT_TRUE(m_context->prepareForRendering());
        qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, m_environment);
        EXPECT_NE(nullptr, layer);
        if (layer == nullptr) return nullptr;
        EXPECT_TRUE(m_graphicsEngine->drawScene());
        m_context->endDraw2DRenderingLayer();
        m_graphicsEngine->endIteration();
        // The background is a dark bluish gray, so uncovered parts of the page have a fixed colour
        // and the hash does not depend on what was in the buffer.
        EXPECT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(0.3f, 0.3f, 0.35f, 1), 1.0f));
        m_context->draw2DRenderingLayer(layer);
        m_context->endFrameRendering(1);
        // The layer has been drawn into the frame by now, so it can be released before the picture
        // is read back.
        layer->release();
        return m_device->captureFramebufferToImage(nullptr);
    }

    qor::IGraphicsContext* m_context = nullptr;
    qor::IGraphicsDevice* m_device = nullptr;
    qor::IDeviceDrawable* m_drawable = nullptr;
    qor::Draw2DEnvironment m_environment;
    qor::IResourcesHandler* m_handler = nullptr;
    // This and the next two are borrowed from the pack, so TearDown does not release them.
    qor::IResourcesCategory* m_templates = nullptr;
    qor::IResourcesCategory* m_materials = nullptr;
    qor::IResourcesCategory* m_textures = nullptr;
    qor::IGenericEngine2D* m_genericEngine = nullptr;
    qor::IGraphicsEngine2D* m_graphicsEngine = nullptr;
    qor::GuiPage2D<float>* m_page = nullptr;
};

// The button atlas: 32 x 24 cells, four looks in columns, the Normal and Check states in rows.
const Rgb BUTTON_COLORS[2][4] = {
    {{200, 200, 200}, {150, 200, 250}, {90, 140, 220}, {170, 170, 170}},
    {{110, 210, 110}, {90, 200, 170}, {40, 150, 70}, {150, 175, 150}},
};
// A loud magenta that no cell uses. If a skin reads outside its cell, the colour shows up in the
// picture and is easy to see.
const Rgb NO_CELL = {255, 0, 255};
const Rect<float> BUTTON_CELL(0, 0, 32, 24);
// An even margin of 4 inside the cell: 4 + 24 + 4 = 32 across and 4 + 16 + 4 = 24 down. The inner
// rects below follow the same scheme with margins of 3 and 2.
const Rect<float> BUTTON_INNER(4, 4, 24, 16);
const Rect<float> CHECK_CELL(0, 0, 16, 16);
const Rect<float> FIELD_CELL(0, 0, 32, 24);
const Rect<float> FIELD_INNER(3, 3, 26, 18);
const Rect<float> VIEW_INNER(2, 2, 28, 20);
const Rect<float> COMBO_BUTTON_CELL(0, 0, 16, 16);
const Rect<float> COMBO_BUTTON_INNER(3, 3, 10, 10);

} // namespace

// Paints the atlases, builds the templates from them, places one widget of each kind and compares
// the hash of the picture. The order is fixed: templates need their materials, and composed
// templates need the button and scroll bar templates they contain.
TEST_F(RenderedSkins, EverySkinFamilyDrawsItsRegressionImage)
{
    // The same four by two layout serves both sizes: an atlas of 128 x 48 for the regular button
    // and 64 x 32 for the check button.
    auto buttonAtlas = [&](const Rect<float>& cell) {
        Atlas atlas(unsigned(cell.width) * 4, unsigned(cell.height) * 2, NO_CELL);
        atlas.grid(unsigned(cell.width), unsigned(cell.height), 4, 2,
                   [](unsigned int column, unsigned int row) { return BUTTON_COLORS[row][column]; });
        return publish(atlas);
    };
    qor::IMaterial* buttons = buttonAtlas(BUTTON_CELL);
    qor::IMaterial* checks = buttonAtlas(CHECK_CELL);
    Atlas windowButtonAtlas(84, 84, NO_CELL);
    windowButtonAtlas.grid(21, 21, 4, 4, [](unsigned int column, unsigned int row) {
        static const Rgb kinds[4] = {{70, 130, 200}, {70, 170, 90}, {200, 160, 60}, {200, 70, 70}};
        // Each kind of button has its own colour by column, and the rows get darker by a tenth
        // each: 100, 90, 80 and 70 percent. A wrong column or row therefore gives a different
        // colour.
        return scaled(kinds[column], 100 - row * 10);
    });
    qor::IMaterial* windowButtons = publish(windowButtonAtlas);
    // The scroll-bar buttons' fixed layout: three rows of three 16 x 16 looks, the track cells from
    // x 48 and the arrow and grip icons around them.
    Atlas scrollAtlas(80, 68, NO_CELL);
    // The three rows are alike, and the columns get brighter: 100, 110 and 120 percent. In the
    // last column blue would be 264 and is held at 255.
    scrollAtlas.grid(16, 16, 3, 3, [](unsigned int column, unsigned int) { return scaled({120, 160, 220}, 100 + column * 10); });
    scrollAtlas.cell(48, 0, 17, 17, {100, 140, 200});
    scrollAtlas.cell(48, 17, 17, 17, {100, 140, 200});
    scrollAtlas.cell(48, 34, 17, 17, {80, 110, 160});
    scrollAtlas.cell(48, 51, 17, 17, {80, 110, 160});
    scrollAtlas.fill(65, 0, 15, 25, {40, 40, 40});
    scrollAtlas.fill(0, 48, 34, 10, {40, 40, 40});
    qor::IMaterial* scroll = publish(scrollAtlas);
    Atlas fieldAtlas(32, 24, {120, 120, 130});
    // Leaves one pixel of the darker background on each side, so the field has a visible frame.
    fieldAtlas.fill(1, 1, 30, 22, {250, 250, 250});
    qor::IMaterial* field = publish(fieldAtlas);
    Atlas formAtlas(208, 264, NO_CELL);
    formAtlas.cell(0, 0, 208, 132, {60, 110, 190});
    // The light area leaves margins of 15 and 18 at the sides, 37 at the top and 14 at the bottom
    // of the upper 208 x 132 cell.
    formAtlas.fill(15, 37, 175, 81, {236, 236, 240});
    formAtlas.cell(0, 132, 208, 132, {150, 150, 160});
    qor::IMaterial* form = publish(formAtlas);
    Atlas barAtlas(160, 62, NO_CELL);
    // The upper half alone is painted. The lower 31 rows keep the magenta, so a look that reads
    // them would stand out.
    barAtlas.cell(0, 0, 160, 31, {60, 110, 190});
    qor::IMaterial* bar = publish(barAtlas);
    Atlas frameAtlas(143, 110, NO_CELL);
    frameAtlas.cell(0, 0, 143, 87, {70, 140, 90});
    // The light area leaves 5 at each side, 24 above and 6 below within the 87 rows of the upper
    // cell; the 23 rows under it are a cell of their own.
    frameAtlas.fill(5, 24, 133, 57, {236, 236, 240});
    frameAtlas.cell(0, 87, 143, 23, {70, 140, 90});
    qor::IMaterial* frame = publish(frameAtlas);
    qor::IMaterial* color = keep(colorMaterial());
    // Checks for any failure, not just fatal ones, because publish reports with EXPECT. Past this
    // point the materials are used without a null test.
    ASSERT_FALSE(HasFailure());

    Template* windowButton[4];
    for (unsigned int kind = 0; kind < 4; ++kind)
        windowButton[kind] = keep(qor::guiCreateWindowButtonAspectTemplate(Rect<float>(0, 0, 21, 21),
                                                                           Rect<float>(0, 0, 21, 21), windowButtons, kind, 1));
    Template* barButton[2][4];
    for (unsigned int vertical = 0; vertical < 2; ++vertical)
        for (unsigned int kind = 0; kind < 4; ++kind)
            barButton[vertical][kind] = keep(qor::guiCreateScrollBarButtonAspectTemplate(scroll, scroll, kind, vertical));
    Template* scrollBar[2];
    for (unsigned int vertical = 0; vertical < 2; ++vertical) {
        // The order of the parts is what the scroll bar template expects: kinds 1, 2, 3, 3 and 0.
        // Kind 3 fills two places, so four button templates are enough for five parts.
        Template* parts[5] = {barButton[vertical][1], barButton[vertical][2], barButton[vertical][3],
                              barButton[vertical][3], barButton[vertical][0]};
        scrollBar[vertical] = keep(qor::guiCreateScrollBarAspectTemplate(parts, vertical));
    }
    // The frame window takes three of the four window buttons and leaves out kind 1.
    Template* frameButtons[3] = {windowButton[0], windowButton[2], windowButton[3]};

    place(new qor::ButtonWidget2D<float>(),
          keep(qor::guiCreateRegularButtonAspectTemplate(BUTTON_CELL, BUTTON_INNER, BUTTON_CELL, buttons, nullptr, color)),
          Rect<float>(8, 8, 80, 24));
    place(new qor::ButtonWidget2D<float>(), keep(qor::guiCreateCheckButtonAspectTemplate(CHECK_CELL, CHECK_CELL, checks, color)),
          Rect<float>(96, 12, 16, 16));
    // The same two scroll bar templates are used directly here and again as parts of the list
    // view, tree view and menu box below, so a change in them shows in several places of the
    // picture.
    place(new qor::ScrollBarWidget2D<float>(), scrollBar[0], Rect<float>(8, 40, 160, 16));
    place(new qor::ScrollBarWidget2D<float>(), scrollBar[1], Rect<float>(176, 8, 16, 120));
    place(new qor::TextBoxWidget2D<float>(),
          keep(qor::guiCreateTextBoxAspectTemplate(FIELD_CELL, FIELD_INNER, FIELD_CELL, field, color, color, nullptr,
                                                   color, color, nullptr, nullptr)),
          Rect<float>(8, 64, 100, 24));
    place(new qor::ComboBoxWidget2D<float>(),
          keep(qor::guiCreateComboBoxAspectTemplate(FIELD_CELL, FIELD_INNER, FIELD_INNER, FIELD_CELL, COMBO_BUTTON_CELL,
                                                    COMBO_BUTTON_INNER, COMBO_BUTTON_CELL, field, scroll, scroll, color,
                                                    nullptr, color, color, nullptr)),
          Rect<float>(8, 96, 120, 24));
    place(new qor::ListViewWidget2D<float>(),
          keep(qor::guiCreateListViewAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, field, color, nullptr,
                                                    scrollBar[0], scrollBar[1])),
          Rect<float>(8, 128, 90, 80));
    place(new qor::TreeViewWidget2D<float>(),
          keep(qor::guiCreateTreeViewAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, field, color, nullptr,
                                                    scrollBar[0], scrollBar[1])),
          Rect<float>(104, 136, 90, 80));
    place(new qor::MenuBoxWidget2D<float>(),
          keep(qor::guiCreateMenuBoxAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, field, color, nullptr,
                                                   scrollBar[0], scrollBar[1])),
          Rect<float>(8, 216, 90, 60));
    place(new qor::FormWindowWidget2D<float>(),
          keep(qor::guiCreateFormWindowAspectTemplate(windowButton, form, bar, bar, color, color, nullptr)),
          Rect<float>(208, 8, 200, 130));
    place(new qor::FrameWindowWidget2D<float>(),
          keep(qor::guiCreateFrameWindowAspectTemplate(frameButtons, frame, frame, frame, color, color, nullptr)),
          Rect<float>(208, 148, 150, 90));
    place(new qor::ToolBarWidget2D<float>(),
          keep(qor::guiCreateToolBarAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, FIELD_CELL, field, color,
                                                   nullptr)),
          Rect<float>(208, 248, 150, 28));
    place(new qor::FrameBoxWidget2D<float>(),
          keep(qor::guiCreateFrameBoxAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, FIELD_CELL, field,
                                                    color, nullptr)),
          Rect<float>(368, 148, 100, 90));
    place(new qor::TabStripWidget2D<float>(),
          keep(qor::guiCreateTabStripAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, field, color, nullptr)),
          Rect<float>(104, 284, 360, 28));
    // A fatal assertion inside place returns from place alone and the test would go on, so the
    // failures are collected here before anything is drawn.
    ASSERT_FALSE(HasFailure());

    // The system module is stood in, so no font face is found: the captions and texts warn and draw
    // nothing, which keeps the image free of the machine's fonts.
    qor::IImage* captured = nullptr;
    objectTest::logOf([&] { captured = drawAndCapture(); });
    // Null means that no layer could be begun or the capture failed; the size and the hash below
    // need an image.
    ASSERT_NE(nullptr, captured);
    EXPECT_EQ(unsigned(VIEWPORT.width), captured->getWidth());
    EXPECT_EQ(unsigned(VIEWPORT.height), captured->getHeight());
    const uint64_t hash = pixelHash(captured);
    // Valid for this exact page: any change to a rect, an atlas colour or the background gives
    // another number. Look at the written picture before replacing it.
    const uint64_t expected = 0xc735136fb9673e62ull;
    if (hash != expected) writePortablePixmap(captured, "/tmp/qor_skins_rendered.ppm");
    // The hash is printed in hexadecimal, in the form of the constant above, so that it can be
    // copied there once the new picture has been accepted.
    EXPECT_EQ(expected, hash) << std::hex << "the image written to /tmp/qor_skins_rendered.ppm hashes to 0x" << hash;
    captured->release();
}
