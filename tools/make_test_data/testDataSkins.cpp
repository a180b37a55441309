#include "testDataSkins.h"

#include "pallimex_pageElements.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_api_image.h"
#include "qor_api_variableDescriptor.h"
#include "qor_physicsWrappers.h"
#include "qor_projectWrappers.h"
#include "qor_utils.h"
#include "testDataSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testData {

const AtlasColor BUTTON_CELL_COLORS[2][4] = {
    {{200, 200, 200}, {150, 200, 250}, {90, 140, 220}, {44, 44, 48}},
    {{110, 210, 110}, {90, 200, 170}, {40, 150, 70}, {36, 52, 36}},
};

const AtlasColor FORM_WINDOW_TITLE_COLORS[2] = {{60, 110, 190}, {12, 14, 20}};

namespace {

using R = qor::Rect<float>;
using Template = qor::ITemplate2D<float>;

// ---- Atlases painted in code.

// An RGB picture whose cells are filled with their colour inside a darker one-pixel border.
class Atlas {
public:
    Atlas(const char* name, unsigned int width, unsigned int height, AtlasColor background)
        : m_name(name), m_width(width), m_height(height), m_pixels(size_t(width) * height * 3),
          m_alpha(size_t(width) * height, 255)
    {
        fill(0, 0, width, height, background);
    }

    void fill(unsigned int x, unsigned int y, unsigned int width, unsigned int height, AtlasColor color)
    {
        for (unsigned int row = y; row < y + height && row < m_height; ++row)
            for (unsigned int column = x; column < x + width && column < m_width; ++column) {
                unsigned char* pixel = &m_pixels[(size_t(row) * m_width + column) * 3];
                pixel[0] = color.r;
                pixel[1] = color.g;
                pixel[2] = color.b;
            }
    }
    void cell(unsigned int x, unsigned int y, unsigned int width, unsigned int height, AtlasColor color)
    {
        const AtlasColor border = {uint8_t(color.r * 3 / 5), uint8_t(color.g * 3 / 5), uint8_t(color.b * 3 / 5)};
        fill(x, y, width, height, border);
        if (width > 2 && height > 2) fill(x + 1, y + 1, width - 2, height - 2, color);
    }
    void cell(const R& rect, AtlasColor color)
    {
        cell(unsigned(rect.x), unsigned(rect.y), unsigned(rect.width), unsigned(rect.height), color);
    }
    // A grid of columns x rows cells of the size given from (x, y), coloured by colorOf(column, row).
    void grid(unsigned int x, unsigned int y, unsigned int width, unsigned int height, unsigned int columns,
              unsigned int rows, const std::function<AtlasColor(unsigned int, unsigned int)>& colorOf)
    {
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned int column = 0; column < columns; ++column)
                cell(x + column * width, y + row * height, width, height, colorOf(column, row));
    }

    // The pixels inside(column, row) of the rect (relative to it) painted in the colour; with
    // clearAround the others turn transparent, for an icon over whatever face its button shows.
    void mark(const R& rect, AtlasColor color, const std::function<bool(int, int)>& inside, bool clearAround = false)
    {
        const unsigned int x0 = unsigned(rect.x), y0 = unsigned(rect.y);
        for (unsigned int row = 0; row < unsigned(rect.height); ++row)
            for (unsigned int column = 0; column < unsigned(rect.width); ++column) {
                if (x0 + column >= m_width || y0 + row >= m_height) continue;
                const bool shown = inside(int(column), int(row));
                if (shown) fill(x0 + column, y0 + row, 1, 1, color);
                if (clearAround) m_alpha[size_t(y0 + row) * m_width + x0 + column] = shown ? 255 : 0;
            }
    }
    void icon(const R& rect, AtlasColor color, const std::function<bool(int, int)>& inside)
    {
        mark(rect, color, inside, true);
    }

    // The texture (into textures) and a material over it (into materials); the material is the
    // caller's, borrowed from the category.
    qor::IMaterial* publish(qor::IResourcesCategory* textures, qor::IResourcesCategory* materials) const
    {
        qor::IImage* image = createByName<qor::IImage>();
        image->init(m_width, m_height, m_width * 3, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB,
                    qor::PixelFormatEnum(-1), 0);
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        for (unsigned int row = 0; row < m_height; ++row)
            std::copy(&m_pixels[size_t(row) * m_width * 3], &m_pixels[size_t(row + 1) * m_width * 3],
                      data + size_t(row) * image->getPitch());
        qor::IImageTexture2D* texture = create<qor::IImageTexture2D>();
        texture->setName(qor::String(m_name) + "Texture");
        texture->initImageData(m_width, m_height, qor::PIXEL_FORMAT_ARGB_32, qor::PixelFormatEnum(-1), 0);
        if (!texture->setColorChannel(image)) fail("an atlas texture cannot take its image");
        image->release();
        qor::IImage* alpha = createByName<qor::IImage>();
        alpha->init(m_width, m_height, m_width, qor::PIXEL_FORMAT_LUMINANCE_8, qor::COLOR_SPACE_RGB,
                    qor::PixelFormatEnum(-1), 0);
        unsigned char* alphaData = static_cast<unsigned char*>(alpha->getData());
        for (unsigned int row = 0; row < m_height; ++row)
            std::copy(&m_alpha[size_t(row) * m_width], &m_alpha[size_t(row + 1) * m_width],
                      alphaData + size_t(row) * alpha->getPitch());
        if (!texture->setAlphaChannel(alpha)) fail("an atlas texture cannot take its alpha");
        alpha->release();
        textures->pushBackResource(texture);
        qor::IMaterial* material = pallimex::createImageMaterial(texture->getGUID(), qor::String(m_name) + "Material");
        texture->release();
        materials->pushBackResource(material);
        material->release();
        return material;
    }

private:
    const char* m_name;
    unsigned int m_width;
    unsigned int m_height;
    std::vector<unsigned char> m_pixels;
    std::vector<unsigned char> m_alpha;
};

AtlasColor scaled(AtlasColor color, unsigned int percent)
{
    auto channel = [percent](uint8_t value) { return uint8_t(std::min(255u, value * percent / 100)); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

const AtlasColor NO_CELL = {255, 0, 255};
const qor::ColorRGBA<float> WINDOW_GREY(224.0f / 255, 223.0f / 255, 227.0f / 255, 1);
const AtlasColor DARK = {40, 40, 40};

// The regular buttons: 32 x 24 cells, looks in columns, the Normal and Check states in rows.
const R BUTTON_CELL(0, 0, 32, 24);
const R BUTTON_INNER(4, 4, 24, 16);
// The check boxes and option buttons: 16 x 16 cells in the same grid.
const R CHECK_BOX_CELL(0, 0, 16, 16);
// The window buttons: one 21 x 21 column per kind (minimise, maximise, normalise, exit), one row per
// look (Normal, MouseOn, Click, Gray).
const R WINDOW_BUTTON_CELL(0, 0, 21, 21);
// Text fields, combo box frames, views and menu boxes: one framed 32 x 24 cell.
const R FIELD_CELL(0, 0, 32, 24);
const R FIELD_INNER(3, 3, 26, 18);
const R VIEW_INNER(VIEW_FRAME, VIEW_FRAME, FIELD_CELL.width - 2 * VIEW_FRAME, FIELD_CELL.height - 2 * VIEW_FRAME);
// The combo box's caption is centred on a box from 4 units above its content to the content's
// bottom: a content 2 units lower than a text box's (its frame 2 units thicker at the top and as much
// thinner at the bottom) puts the caption on the text boxes' baseline.
const R COMBO_INNER(3, 5, 26, 18);
// The property rows' boxes have thin borders, which place their texts by the outer rect alone: one
// 4 units wider at the left and one shorter at the top starts a text box's text as far in as a combo
// box's caption and centres it in the row; one 2 units lower lowers a combo box's caption onto that
// baseline.
const R PROPERTY_TEXT_OUTER(-4, 1, FIELD_CELL.width + 4, FIELD_CELL.height - 1);
const R PROPERTY_COMBO_OUTER(0, 2, FIELD_CELL.width, FIELD_CELL.height);
// A tool bar button's client part: its caption hangs 6 units below the part's top (below the icon's
// place, which the buttons leave empty), so a part 2 units below the top centres it in the buttons.
const R TOOL_BAR_BUTTON_CLIENT(4, 2, 24, 20);
// The combo box's button takes the scroll-bar atlas's third row.
const R COMBO_BUTTON_CELL(0, 0, 16, 16);
const R COMBO_BUTTON_INNER(3, 3, 10, 10);

qor::IMaterial* paintButtonAtlas(const char* name, const R& cell, Categories& categories)
{
    Atlas atlas(name, unsigned(cell.width) * 4, unsigned(cell.height) * 2, NO_CELL);
    atlas.grid(0, 0, unsigned(cell.width), unsigned(cell.height), 4, 2,
               [](unsigned int column, unsigned int row) { return BUTTON_CELL_COLORS[row][column]; });
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// A tool bar button's frame: one cell of the button's size, the frame the builder cuts around the
// inner rect; the pointed-at button has one, the pressed and the checked ones another.
const AtlasColor TOOL_BAR_MOUSE_ON_FRAME = {150, 200, 250};
const AtlasColor TOOL_BAR_CHECK_FRAME = {90, 140, 220};
qor::IMaterial* paintToolBarFrameAtlas(const char* name, const R& cell, AtlasColor color, Categories& categories)
{
    Atlas atlas(name, unsigned(cell.width), unsigned(cell.height), NO_CELL);
    atlas.cell(cell, color);
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// The sign of each window button kind in its 21 x 21 cell: minimise a bar, maximise a window, normalise
// two overlapping windows, exit a cross.
bool inWindowFrame(int column, int row, int left, int top, int size)
{
    const bool across = column >= left && column < left + size, down = row >= top && row < top + size;
    return across && down &&
           (row < top + 2 || row == top + size - 1 || column == left || column == left + size - 1);
}
bool inWindowButtonSign(unsigned int kind, int column, int row)
{
    switch (kind) {
    case 0: return row >= 13 && row <= 14 && column >= 6 && column <= 14;
    case 1: return inWindowFrame(column, row, 6, 6, 9);
    case 2: return inWindowFrame(column, row, 8, 5, 7) || inWindowFrame(column, row, 5, 9, 7);
    default: {
        const int d = column - row, e = column + row - 20;
        return column >= 6 && column <= 14 && row >= 6 && row <= 14 && ((d >= -1 && d <= 0) || (e >= -1 && e <= 0));
    }
    }
}

qor::IMaterial* paintWindowButtonAtlas(Categories& categories)
{
    static const AtlasColor kinds[4] = {{70, 130, 200}, {70, 170, 90}, {200, 160, 60}, {200, 70, 70}};
    static const unsigned int looks[4] = {100, 125, 70, 0};
    Atlas atlas("WindowButtonAtlas", 84, 84, NO_CELL);
    atlas.grid(0, 0, 21, 21, 4, 4, [](unsigned int column, unsigned int row) {
        return row == 3 ? AtlasColor{150, 150, 150} : scaled(kinds[column], looks[row]);
    });
    // Every look of a kind shows its sign: white on the coloured looks, dark on the grey one.
    for (unsigned int kind = 0; kind < 4; ++kind)
        for (unsigned int look = 0; look < 4; ++look)
            atlas.mark(R(float(kind * 21), float(look * 21), 21, 21), look == 3 ? DARK : AtlasColor{250, 250, 250},
                       [kind](int column, int row) { return inWindowButtonSign(kind, column, row); });
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// An arrow's triangle of four steps: step 0 is its base, eight cells across from 1, each later step
// one cell narrower on both sides, step 3 its two-cell tip.
bool inArrow(int step, int across) { return step >= 0 && step < 4 && across >= 1 + step && across <= 8 - step; }

// The scroll-bar buttons' fixed layout: rows of three 16 x 16 cells (Normal, MouseOn, Click) from
// (0, 0), (0, 16) and (0, 32); the 17 x 17 cells of kind 3 at (48, 0) and (48, 17), their click
// cells two rows lower; the arrow and grip icons at (65, 0), (65, 17), (0, 48), (7, 48), (14, 48) and
// (24, 48).
qor::IMaterial* paintScrollBarAtlas(const char* name, AtlasColor base, Categories& categories)
{
    static const unsigned int looks[3] = {100, 120, 75};
    Atlas atlas(name, 80, 68, NO_CELL);
    atlas.grid(0, 0, 16, 16, 3, 3, [&](unsigned int column, unsigned int) { return scaled(base, looks[column]); });
    atlas.grid(48, 0, 17, 17, 1, 2, [&](unsigned int, unsigned int) { return scaled(base, 90); });
    atlas.grid(48, 34, 17, 17, 1, 2, [&](unsigned int, unsigned int) { return scaled(base, 70); });
    // The grips: three ridges across the way the grip slides.
    atlas.icon(R(65, 0, 7, 8), DARK, [](int, int row) { return row % 3 == 1; });
    atlas.icon(R(65, 17, 8, 7), DARK, [](int column, int) { return column % 3 == 1; });
    // The arrows, each a triangle pointing its way: left and right 7 x 10, up and down 10 x 10 (the
    // combo box's button shows the down one).
    atlas.icon(R(0, 48, 7, 10), DARK, [](int column, int row) { return inArrow(4 - column, row); });
    atlas.icon(R(7, 48, 7, 10), DARK, [](int column, int row) { return inArrow(column - 2, row); });
    atlas.icon(R(14, 48, 10, 10), DARK, [](int column, int row) { return inArrow(6 - row, column); });
    atlas.icon(R(24, 48, 10, 10), DARK, [](int column, int row) { return inArrow(row - 3, column); });
    return atlas.publish(categories.m_textures, categories.m_materials);
}

qor::IMaterial* paintFieldAtlas(Categories& categories)
{
    Atlas atlas("FieldAtlas", 32, 24, NO_CELL);
    atlas.fill(0, 0, 32, 24, {120, 120, 130});
    atlas.fill(1, 1, 30, 22, {250, 250, 250});
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// A form window atlas of two rows (the normal look, then the gray and out-of-focus one) of the cell
// size given; the client part of a framed cell is lighter.
qor::IMaterial* paintWindowAtlas(const char* name, unsigned int width, unsigned int rowHeight, const R* client,
                                 Categories& categories)
{
    Atlas atlas(name, width, rowHeight * 2, NO_CELL);
    for (unsigned int row = 0; row < 2; ++row) {
        atlas.cell(0, row * rowHeight, width, rowHeight, FORM_WINDOW_TITLE_COLORS[row]);
        if (client != nullptr)
            atlas.fill(unsigned(client->x), row * rowHeight + unsigned(client->y), unsigned(client->width),
                       unsigned(client->height), {236, 236, 240});
    }
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// A frame window atlas: the normal cell (143 x 87) above the minimised one (143 x 23).
qor::IMaterial* paintFrameWindowAtlas(const char* name, AtlasColor title, Categories& categories)
{
    Atlas atlas(name, 143, 110, NO_CELL);
    atlas.cell(0, 0, 143, 87, title);
    atlas.fill(5, 24, 133, 57, {236, 236, 240});
    atlas.cell(0, 87, 143, 23, title);
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// The tree rows' open and close signs, 10 x 10 over the row: closed at x 10, its mouse-on look at 20,
// open at 30 and 40. A closed item's triangle points right, at the children it hides; an open item's
// points down at them; the mouse-on looks are blue.
qor::IMaterial* paintSignAtlas(Categories& categories)
{
    Atlas atlas("TreeSignAtlas", 50, 10, NO_CELL);
    static const AtlasColor looks[2] = {DARK, {40, 70, 200}};
    for (unsigned int look = 0; look < 2; ++look) {
        atlas.icon(R(float(10 + 10 * look), 0, 10, 10), looks[look],
                   [](int column, int row) { return inArrow(column - 3, row); });
        atlas.icon(R(float(30 + 10 * look), 0, 10, 10), looks[look],
                   [](int column, int row) { return inArrow(row - 3, column); });
    }
    return atlas.publish(categories.m_textures, categories.m_materials);
}

qor::IMaterial* paintSeparatorAtlas(Categories& categories)
{
    Atlas atlas("SeparatorAtlas", 4, 4, {130, 130, 140});
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// ---- Hand-built skins: the plain one with one colour per look, and those of the controls that show
// only what their skin draws (picture box, progress bar, table).

struct LookColor {
    const char* m_action;
    qor::ColorRGBA<float> m_color;
};
const LookColor PLAIN_SKIN_LOOKS[] = {
    {"Normal", qor::ColorRGBA<float>(0.2f, 0.6f, 0.2f, 1)},
    {"MouseOn", qor::ColorRGBA<float>(0.9f, 0.8f, 0.1f, 1)},
    {"Click", qor::ColorRGBA<float>(0.8f, 0.1f, 0.1f, 1)},
};

qor::ColorRGBA<float> colorOf(AtlasColor color)
{
    return qor::ColorRGBA<float>(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1);
}

// The picture box's picture: four quadrants, each a framed cell of its own colour.
const qor::Rect<float> PICTURE_RECT(0, 0, 64, 48);
const AtlasColor PICTURE_QUADRANTS[2][2] = {{{220, 60, 60}, {240, 200, 40}}, {{50, 90, 200}, {60, 170, 80}}};
// The progress bar's track and the part filled up to its value.
const AtlasColor PROGRESS_TRACK = {225, 225, 232};
const AtlasColor PROGRESS_FILL = {40, 120, 220};
// The table's grid lines, header cells and data cells.
const AtlasColor TABLE_GRID = {90, 90, 100};
const AtlasColor TABLE_HEADER = {200, 215, 235};
const AtlasColor TABLE_CELL = {250, 250, 245};

// A visible rect painting its canvas with the material, in the colour when one is given. A stretched
// rect scales its own rect (an image's pixels) and its children to the canvas; one not stretched
// takes the canvas's size, and its children are placed in the canvas's units.
const qor::Rect<float> LOOK_RECT(0, 0, 16, 16);
qor::IRectElement2D<float>* createRect(const char* name, const qor::ExtRect<float>& canvas, const guid_t& material,
                                       const qor::ColorRGBA<float>* color,
                                       const qor::Rect<float>* stretched = &LOOK_RECT)
{
    qor::IRectElement2D<float>* rect = create<qor::IRectElement2D<float> >();
    rect->setName(name);
    rect->setUseCanvasRect(1);
    rect->setStretchToCanvas(stretched != nullptr);
    rect->setVisible(1);
    rect->setRect(stretched != nullptr ? *stretched : LOOK_RECT);
    rect->setCanvasRect(canvas);
    pallimex::setFill(rect, material, color);
    return rect;
}

// One look of the plain skin: a rect filling the widget in the look's colour, hit as the widget's region.
qor::IRectElement2D<float>* createLook(const LookColor& look, const guid_t& colorMaterial)
{
    qor::IRectElement2D<float>* rect = createRect(look.m_action, pallimex::edgeAnchoredCanvas(0), colorMaterial,
                                                  &look.m_color);
    rect->setCollision(1);
    // The hit reaches the skin one level up, which hands it to the widget.
    qor::ICollisionAttribute* collision = createByName<qor::ICollisionAttribute>();
    collision->setEventParent(1);
    collision->setEventString(look.m_action);
    rect->setPhysicsAttribute(0, collision);
    collision->release();
    return rect;
}

// A skin over its layers: one aspect per layer (feature and state "Normal", the layer's action)
// showing that layer. The skin takes the layers over.
struct SkinLayer {
    const char* m_action;
    qor::IElement2D<float>* m_layer;
};
qor::IDynamicTemplate2D<float>* createHandBuiltSkin(const std::vector<SkinLayer>& layers)
{
    qor::IMultiAspectElement2D<float>* skin = create<qor::IMultiAspectElement2D<float> >();
    skin->setName("Skin");
    skin->setUseCanvasRect(1);
    skin->setCanvasRect(pallimex::edgeAnchoredCanvas(0));
    skin->setVisible(1);
    for (const SkinLayer& layer : layers) {
        skin->pushBack(layer.m_layer);
        qor::IElementAspect* aspect = create<qor::IElementAspect>();
        aspect->setFeature("Normal");
        aspect->setState("Normal");
        aspect->setAction(layer.m_action);
        aspect->pushBackElementLayer(layer.m_layer->getGUID());
        skin->pushBackAspect(aspect);
        aspect->release();
        layer.m_layer->release();
    }
    qor::IDynamicTemplate2D<float>* made = create<qor::IDynamicTemplate2D<float> >();
    made->setContent(skin);
    skin->release();
    return made;
}

// A variable of the skin that a widget sets (its instance keeps the value), pushed to the path.
template <class T>
void addSkinVariable(qor::IDynamicTemplate2D<float>* skin, const std::string& name, const std::string& path)
{
    qor::IVariableDescriptor<T>* descriptor = create<qor::IVariableDescriptor<T> >();
    descriptor->setName(name.c_str());
    descriptor->pushBackPropagationPath(path.c_str());
    skin->pushBackVariableDescriptor(descriptor);
    descriptor->release();
}

Template* createPlainSkin(const guid_t& colorMaterial)
{
    std::vector<SkinLayer> looks;
    for (const LookColor& look : PLAIN_SKIN_LOOKS) looks.push_back({look.m_action, createLook(look, colorMaterial)});
    return createHandBuiltSkin(looks);
}

qor::IMaterial* paintPictureAtlas(Categories& categories)
{
    const unsigned int width = unsigned(PICTURE_RECT.width);
    const unsigned int height = unsigned(PICTURE_RECT.height);
    Atlas atlas("PictureAtlas", width, height, NO_CELL);
    atlas.grid(0, 0, width / 2, height / 2, 2, 2,
               [](unsigned int column, unsigned int row) { return PICTURE_QUADRANTS[row][column]; });
    return atlas.publish(categories.m_textures, categories.m_materials);
}

// The picture stretched over the widget.
Template* createPictureBoxSkin(const guid_t& pictureMaterial)
{
    return createHandBuiltSkin(
        {{"Normal", createRect("Picture", pallimex::edgeAnchoredCanvas(0), pictureMaterial, nullptr, &PICTURE_RECT)}});
}

// The track, and over it the part filled from the left to PROGRESS_VARIABLE percent of the width.
Template* createProgressBarSkin(const guid_t& colorMaterial)
{
    const qor::ColorRGBA<float> track = colorOf(PROGRESS_TRACK);
    const qor::ColorRGBA<float> fill = colorOf(PROGRESS_FILL);
    qor::IRectElement2D<float>* root =
        createRect("ProgressTrack", pallimex::edgeAnchoredCanvas(0), colorMaterial, &track, nullptr);
    const qor::ExtRect<float> filled =
        anchoredCanvas(qor::Rect<float>(0, 0, 0, 0), qor::PositionXAnchorEnum::LEFT, qor::PositionYAnchorEnum::TOP,
                       qor::SizeWidthAnchorEnum::PARENT_WIDTH_PERCENT, qor::SizeHeightAnchorEnum::BOTTOM);
    qor::IRectElement2D<float>* part = createRect("ProgressFill", filled, colorMaterial, &fill, nullptr);
    root->pushBack(part);
    part->release();
    qor::IDynamicTemplate2D<float>* skin = createHandBuiltSkin({{"Normal", root}});
    addSkinVariable<float>(skin, PROGRESS_VARIABLE, "nodes[ProgressFill].canvasRect.width");
    return skin;
}

// The grid: a header row and data rows of cells inside one-unit lines, each cell with a caption
// showing the text variable of its row and column.
Template* createTableSkin(const guid_t& colorMaterial)
{
    const qor::ColorRGBA<float> grid = colorOf(TABLE_GRID);
    const qor::ColorRGBA<float> black(0, 0, 0, 1);
    qor::IRectElement2D<float>* root =
        createRect("TableGrid", pallimex::edgeAnchoredCanvas(0), colorMaterial, &grid, nullptr);
    // A caption four units in from its cell's left edge, over its whole height.
    const qor::ExtRect<float> captionCanvas =
        anchoredCanvas(qor::Rect<float>(4, 0, 0, 0), qor::PositionXAnchorEnum::LEFT, qor::PositionYAnchorEnum::TOP,
                       qor::SizeWidthAnchorEnum::RIGHT, qor::SizeHeightAnchorEnum::BOTTOM);
    std::vector<std::pair<std::string, std::string> > cells;
    for (uint32_t row = 0; row < TABLE_ROWS; ++row)
        for (uint32_t column = 0; column < TABLE_COLUMNS; ++column) {
            const std::string place = std::to_string(row) + "_" + std::to_string(column);
            const qor::ColorRGBA<float> background = colorOf(row == 0 ? TABLE_HEADER : TABLE_CELL);
            const qor::Rect<float> rect(1 + column * TABLE_CELL_WIDTH, 1 + row * TABLE_CELL_HEIGHT,
                                        TABLE_CELL_WIDTH - 1, TABLE_CELL_HEIGHT - 1);
            qor::IRectElement2D<float>* cell = createRect(("TableCell_" + place).c_str(),
                                                          pallimex::placedCanvas(rect, 0), colorMaterial, &background,
                                                          nullptr);
            qor::ITextElement2D<float>* caption = create<qor::ITextElement2D<float> >();
            caption->setName(("TableCellText_" + place).c_str());
            caption->setUseCanvasRect(1);
            caption->setStretchToCanvas(0);
            caption->setVisible(1);
            pallimex::setFill(caption, colorMaterial, &black);
            caption->setIndentation(qor::TextIndentationEnum::LEFT);
            caption->getMutableFont().m_family = "Liberation Sans";
            caption->getMutableFont().m_size = 12;
            caption->getMutablePage().m_pageType = qor::TextPageTypeEnum::SINGLELINE;
            caption->getMutablePage().m_vPlacement = int32_t(qor::VerticalPlacementEnum::CENTER);
            caption->setRect(qor::Rect<float>(0, 0, 100, 100));
            caption->setCanvasRect(captionCanvas);
            cell->pushBack(caption);
            caption->release();
            root->pushBack(cell);
            cell->release();
            cells.emplace_back(tableCellVariable(row, column), "nodes[TableCellText_" + place + "].text");
        }
    qor::IDynamicTemplate2D<float>* skin = createHandBuiltSkin({{"Normal", root}});
    for (const auto& cell : cells) addSkinVariable<qor::String>(skin, cell.first, cell.second);
    return skin;
}

// Keeps every template made, for the pack, and the GUIDs of the page's skins.
class SkinSet {
public:
    SkinSet(qor::IResourcesCategory* templates, guid_t (&skins)[SKIN_COUNT]) : m_templates(templates), m_skins(skins) {}

    // The template into the pack (a failed build ends the generator); it stays usable by pointer.
    Template* add(Template* made, const char* name)
    {
        if (made == nullptr) fail(name);
        made->setName(name);
        m_templates->pushBackResource(made);
        made->release();
        return made;
    }
    Template* add(SkinEnum skin, Template* made, const char* name)
    {
        add(made, name);
        m_skins[skin] = made->getGUID();
        return made;
    }

private:
    qor::IResourcesCategory* m_templates;
    guid_t (&m_skins)[SKIN_COUNT];
};

} // namespace

void createSkins(qor::IResourcesCategory* templates, qor::IResourcesCategory* materials,
                 qor::IResourcesCategory* textures, qor::IMaterial* colorMaterial, guid_t (&skins)[SKIN_COUNT])
{
    Categories categories = {templates, materials, textures};
    qor::IMaterial* buttonAtlas = paintButtonAtlas("ButtonAtlas", BUTTON_CELL, categories);
    qor::IMaterial* checkBoxAtlas = paintButtonAtlas("CheckBoxAtlas", CHECK_BOX_CELL, categories);
    qor::IMaterial* windowButtonAtlas = paintWindowButtonAtlas(categories);
    qor::IMaterial* scrollAtlas = paintScrollBarAtlas("ScrollBarAtlas", {120, 160, 220}, categories);
    qor::IMaterial* scrollGrayAtlas = paintScrollBarAtlas("ScrollBarGrayAtlas", {170, 170, 170}, categories);
    qor::IMaterial* fieldAtlas = paintFieldAtlas(categories);
    const R formClient(15, 37, 175, 81);
    qor::IMaterial* formAtlas = paintWindowAtlas("FormWindowAtlas", 208, 132, &formClient, categories);
    qor::IMaterial* formMinimizedAtlas = paintWindowAtlas("FormWindowMinimizedAtlas", 160, 31, nullptr, categories);
    qor::IMaterial* formMaximizedAtlas = paintWindowAtlas("FormWindowMaximizedAtlas", 71, 26, nullptr, categories);
    qor::IMaterial* frameAtlas = paintFrameWindowAtlas("FrameWindowAtlas", {70, 140, 90}, categories);
    qor::IMaterial* frameGrayAtlas =
        paintFrameWindowAtlas("FrameWindowGrayAtlas", FORM_WINDOW_TITLE_COLORS[1], categories);
    qor::IMaterial* frameOutOfFocusAtlas =
        paintFrameWindowAtlas("FrameWindowOutOfFocusAtlas", {120, 150, 130}, categories);
    qor::IMaterial* signAtlas = paintSignAtlas(categories);
    qor::IMaterial* separatorAtlas = paintSeparatorAtlas(categories);
    qor::IMaterial* const text = colorMaterial;

    SkinSet set(templates, skins);
    skins[SKIN_PLAIN] = set.add(createPlainSkin(colorMaterial->getGUID()), "PlainSkin")->getGUID();
    set.add(SKIN_PICTURE_BOX, createPictureBoxSkin(paintPictureAtlas(categories)->getGUID()), "PictureBoxSkin");
    set.add(SKIN_PROGRESS_BAR, createProgressBarSkin(colorMaterial->getGUID()), "ProgressBarSkin");
    set.add(SKIN_TABLE, createTableSkin(colorMaterial->getGUID()), "TableSkin");

    // Buttons and window buttons.
    set.add(SKIN_BUTTON,
            qor::guiCreateRegularButtonAspectTemplate(BUTTON_CELL, BUTTON_INNER, BUTTON_CELL, buttonAtlas, nullptr, text),
            "RegularButtonSkin");
    set.add(SKIN_CHECK_BOX, qor::guiCreateCheckButtonAspectTemplate(CHECK_BOX_CELL, CHECK_BOX_CELL, checkBoxAtlas, text),
            "CheckBoxSkin");
    static const char* const windowButtonNames[4] = {"WindowMinimizeButtonSkin", "WindowMaximizeButtonSkin",
                                                     "WindowNormalizeButtonSkin", "WindowExitButtonSkin"};
    Template* windowButtons[4];
    for (unsigned int kind = 0; kind < 4; ++kind)
        windowButtons[kind] = set.add(
            qor::guiCreateWindowButtonAspectTemplate(WINDOW_BUTTON_CELL, WINDOW_BUTTON_CELL, windowButtonAtlas, kind, 1),
            windowButtonNames[kind]);

    // Scroll-bar buttons of kinds 0 to 3 for both orientations, then the scroll and step bars: the
    // arrows (kinds 1 and 2) change by small steps, the track (kind 3) by large ones, the grip (kind
    // 0) slides.
    Template* barButtons[2][4];
    for (unsigned int vertical = 0; vertical < 2; ++vertical)
        for (unsigned int kind = 0; kind < 4; ++kind) {
            const std::string name = std::string(vertical ? "V" : "H") + "ScrollBarButtonSkin" + std::to_string(kind);
            barButtons[vertical][kind] = set.add(
                qor::guiCreateScrollBarButtonAspectTemplate(scrollAtlas, scrollGrayAtlas, kind, vertical),
                name.c_str());
        }
    Template* scrollBars[2];
    for (unsigned int vertical = 0; vertical < 2; ++vertical) {
        Template* parts[5] = {barButtons[vertical][1], barButtons[vertical][2], barButtons[vertical][3],
                              barButtons[vertical][3], barButtons[vertical][0]};
        scrollBars[vertical] = set.add(vertical ? SKIN_V_SCROLL_BAR : SKIN_H_SCROLL_BAR,
                                       qor::guiCreateScrollBarAspectTemplate(parts, vertical),
                                       vertical ? "VScrollBarSkin" : "HScrollBarSkin");
    }
    Template* stepParts[2] = {barButtons[1][1], barButtons[1][2]};
    Template* stepBar = set.add(qor::guiCreateStepBarAspectTemplate(stepParts, 1), "VStepBarSkin");

    // Windows.
    set.add(SKIN_FORM_WINDOW,
            qor::guiCreateFormWindowAspectTemplate(windowButtons, formAtlas, formMinimizedAtlas, formMaximizedAtlas, text,
                                                   colorMaterial, nullptr),
            "FormWindowSkin");
    Template* frameButtons[3] = {windowButtons[0], windowButtons[2], windowButtons[3]};
    set.add(SKIN_FRAME_WINDOW,
            qor::guiCreateFrameWindowAspectTemplate(frameButtons, frameAtlas, frameGrayAtlas, frameOutOfFocusAtlas, text,
                                                    colorMaterial, nullptr),
            "FrameWindowSkin");

    // Text and number boxes, the combo box and the separator. The combo box shows no icon, but its
    // caption is placed right of the icon rect of the icon's type (an image, by default), so that
    // rect must exist: the colour material fills it, at no width.
    set.add(SKIN_TEXT_BOX,
            qor::guiCreateTextBoxAspectTemplate(FIELD_CELL, FIELD_INNER, FIELD_CELL, fieldAtlas, text, colorMaterial,
                                                nullptr, colorMaterial, colorMaterial, nullptr, nullptr),
            "TextBoxSkin");
    set.add(SKIN_NUMBER_BOX,
            qor::guiCreateNumberBoxAspectTemplate(FIELD_CELL, FIELD_INNER, FIELD_CELL, fieldAtlas, text, colorMaterial,
                                                  nullptr, colorMaterial, colorMaterial, stepBar),
            "NumberBoxSkin");
    set.add(SKIN_COMBO_BOX,
            qor::guiCreateComboBoxAspectTemplate(FIELD_CELL, COMBO_INNER, COMBO_INNER, FIELD_CELL, COMBO_BUTTON_CELL,
                                                 COMBO_BUTTON_INNER, COMBO_BUTTON_CELL, fieldAtlas, scrollAtlas,
                                                 scrollGrayAtlas, colorMaterial, colorMaterial, text, colorMaterial,
                                                 nullptr),
            "ComboBoxSkin");
    set.add(SKIN_H_SEPARATOR, qor::guiCreateSeparatorAspectTemplate(separatorAtlas, 0), "HSeparatorSkin");

    // Item skins, then the views. The items show no icon, but their rows still write the icon's
    // image into its fill, which the colour material gives them.
    set.add(SKIN_LIST_ITEM, qor::guiCreateSingleRowListItemAspectTemplate(colorMaterial, colorMaterial, text),
            "ListItemSkin");
    set.add(SKIN_TREE_ITEM,
            qor::guiCreateSingleRowTreeItemAspectTemplate(colorMaterial, colorMaterial, text, signAtlas, 0),
            "TreeItemSkin");
    set.add(SKIN_MENU_BAR_ITEM, qor::guiCreateMenuBarItemAspectTemplate(colorMaterial, text), "MenuBarItemSkin");
    set.add(SKIN_LIST_VIEW,
            qor::guiCreateListViewAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, fieldAtlas,
                                                 colorMaterial, nullptr, scrollBars[0], scrollBars[1]),
            "ListViewSkin");
    set.add(SKIN_TREE_VIEW,
            qor::guiCreateTreeViewAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, fieldAtlas,
                                                 colorMaterial, nullptr, scrollBars[0], scrollBars[1]),
            "TreeViewSkin");
    Template* menuBox = set.add(SKIN_MENU_BOX,
                                qor::guiCreateMenuBoxAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL,
                                                                    fieldAtlas, colorMaterial, nullptr, scrollBars[0],
                                                                    scrollBars[1]),
                                "MenuBoxSkin");
    Template* popupMenuBox =
        set.add(SKIN_POPUP_MENU_BOX, qor::guiCreateMenuBoxWidgetTemplate(menuBox, WINDOW_GREY, 10), "PopupMenuBox");
    // Like the item rows, the menu items, tabs and tool bar buttons show no icon but write its image
    // into the icon's fill, which the colour material gives them.
    Template* menuItem = set.add(SKIN_MENU_ITEM,
                                 qor::guiCreateMenuItemAspectTemplate(colorMaterial, colorMaterial, text, nullptr),
                                 "MenuItemSkin");

    // The tab strip and its tabs: the button atlas's Normal row frames a tab, its Check row the
    // selected one.
    set.add(SKIN_TAB_PAGE_ITEM,
            qor::guiCreateTabPageItemAspectTemplate(BUTTON_CELL, BUTTON_INNER, BUTTON_CELL, buttonAtlas, buttonAtlas,
                                                    colorMaterial, text, nullptr),
            "TabPageItemSkin");
    set.add(SKIN_TAB_STRIP,
            qor::guiCreateTabStripAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, fieldAtlas,
                                                 colorMaterial, nullptr),
            "TabStripSkin");

    // The property view and one row skin per value kind, over text, number and combo boxes of their
    // own: the rows draw them with thin borders only, so they have no atlas frame.
    set.add(SKIN_PROPERTY_VIEW,
            qor::guiCreatePropertyViewAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, fieldAtlas,
                                                     colorMaterial, nullptr, scrollBars[0], scrollBars[1]),
            "PropertyViewSkin");
    Template* propertyTextBox =
        set.add(qor::guiCreateTextBoxAspectTemplate(FIELD_CELL, FIELD_INNER, PROPERTY_TEXT_OUTER, nullptr, text,
                                                    colorMaterial, nullptr, colorMaterial, colorMaterial, nullptr,
                                                    nullptr),
                "PropertyTextBoxSkin");
    Template* propertyNumberBox =
        set.add(qor::guiCreateNumberBoxAspectTemplate(FIELD_CELL, FIELD_INNER, PROPERTY_TEXT_OUTER, nullptr, text,
                                                      colorMaterial, nullptr, colorMaterial, colorMaterial, stepBar),
                "PropertyNumberBoxSkin");
    Template* propertyComboBox = set.add(
        qor::guiCreateComboBoxAspectTemplate(FIELD_CELL, FIELD_INNER, FIELD_INNER, PROPERTY_COMBO_OUTER,
                                             COMBO_BUTTON_CELL, COMBO_BUTTON_INNER, COMBO_BUTTON_CELL, nullptr,
                                             scrollAtlas, scrollGrayAtlas, colorMaterial, colorMaterial, text,
                                             colorMaterial, nullptr),
        "PropertyComboBoxSkin");
    set.add(SKIN_TEXT_PROPERTY_ITEM, qor::guiCreateTextPropertyItemAspectTemplate(propertyTextBox),
            "TextPropertyItemSkin");
    set.add(SKIN_LIST_PROPERTY_ITEM,
            qor::guiCreateListPropertyItemAspectTemplate(propertyTextBox, propertyComboBox, popupMenuBox, 0),
            "ListPropertyItemSkin");
    set.add(SKIN_BOOLEAN_PROPERTY_ITEM,
            qor::guiCreateBooleanPropertyItemAspectTemplate(propertyTextBox, propertyComboBox, menuItem, popupMenuBox),
            "BooleanPropertyItemSkin");
    set.add(SKIN_NUMBER_PROPERTY_ITEM, qor::guiCreateNumberPropertyItemAspectTemplate(propertyTextBox, propertyNumberBox),
            "NumberPropertyItemSkin");

    // Containers: tool bar and its buttons, frame box, scroll client area, docking layout.
    set.add(SKIN_TOOL_BAR,
            qor::guiCreateToolBarAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, FIELD_CELL, fieldAtlas,
                                                colorMaterial, nullptr),
            "ToolBarSkin");
    set.add(SKIN_TOOL_BAR_BUTTON,
            qor::guiCreateToolBarButtonAspectTemplate(
                BUTTON_CELL, TOOL_BAR_BUTTON_CLIENT, BUTTON_INNER, BUTTON_CELL,
                paintToolBarFrameAtlas("ToolBarButtonMouseOnAtlas", BUTTON_CELL, TOOL_BAR_MOUSE_ON_FRAME, categories),
                paintToolBarFrameAtlas("ToolBarButtonCheckAtlas", BUTTON_CELL, TOOL_BAR_CHECK_FRAME, categories),
                nullptr, colorMaterial, text),
            "ToolBarButtonSkin");
    set.add(SKIN_FRAME_BOX,
            qor::guiCreateFrameBoxAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, FIELD_CELL, fieldAtlas,
                                                 colorMaterial, nullptr),
            "FrameBoxSkin");
    set.add(SKIN_SCROLL_CLIENT_AREA,
            qor::guiCreateScrollClientAreaAspectTemplate(FIELD_CELL, VIEW_INNER, VIEW_INNER, FIELD_CELL, fieldAtlas,
                                                         colorMaterial, nullptr, scrollBars[0], scrollBars[1]),
            "ScrollClientAreaSkin");
    set.add(SKIN_DOCKING_LAYOUT, qor::guiCreateDockingLayoutAspectTemplate(), "DockingLayoutSkin");
}

} // namespace testData
