// The form window and frame window skins: one tree per window state and look, and the window
// buttons as widgets of their own beside the trees, shown through the aspects' layers.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <string>
#include <vector>

namespace qor {

using namespace skin;

namespace {

const char* const FORM_WINDOW_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateFormWindowAspectTemplate(qor::ITemplate2D<float>**, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)";
const char* const FRAME_WINDOW_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateFrameWindowAspectTemplate(qor::ITemplate2D<float>**, qor::IMaterial*, "
    "qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*, qor::IMaterial*)";

const ColorRGBA<float> BACKGROUND_COLOUR(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1);

// The parts of a window skin named after its prefix ("FormWindow", "FrameWindow").
struct WindowKind {
    const char* prefix;
    const char* widgetClassName;
    const char* clientRegion;

    String part(const char* role) const { return String((std::string(prefix) + "Aspect" + role).c_str()); }
};

const WindowKind FORM_WINDOW = {"FormWindow", "FormWindowWidget2D", "FormWindowClient"};
const WindowKind FRAME_WINDOW = {"FrameWindow", "FrameWindowWidget2D", "FrameWindowClient"};

// The rects of a framed window's normal state, relative to its cell.
struct FrameRects {
    Rect<float> caption;
    Rect<float> inner;
    Rect<float> outer;
    Rect<float> filled;
};

// The window's caption: "<prefix>AspectCaption", "_gray" appended for a grey level above 0.
Held<TextPart> windowCaption(SkinBuild& build, const WindowKind& kind, const Rect<float>& rect,
                             const ExtRect<float>& canvas, IMaterial* captionMaterial, float grey,
                             VerticalPlacementEnum vPlacement)
{
    String name = kind.part("Caption");
    if (grey > 0) name = String((std::string(name.m_data) + "_gray").c_str());
    return build.caption(name, rect, canvas, captionMaterial, ColorRGBA<float>(grey, grey, grey, 1),
                         TextIndentationEnum::LEFT, TextPageTypeEnum::ELLIPSIS, vPlacement);
}

// A rect part that reports a collision region.
void pushRegion(SkinBuild& build, Node* parent, const String& name, const ExtRect<float>& canvas,
                const char* region, uint32_t eventParent)
{
    Held<RectPart> part = build.rectPart(name, canvas);
    build.collide(part.get(), region, eventParent);
    build.push(parent, part);
}

// The colour and image backgrounds (each only with its material) and the client view rect.
void pushClientArea(SkinBuild& build, const WindowKind& kind, Node* parent, const ExtRect<float>& canvas,
                    IMaterial* colorBackground, IMaterial* imageBackground, uint32_t clientEventParent)
{
    if (colorBackground != nullptr) {
        Held<RectPart> colour = build.rectPart(kind.part("ColorBackground"), canvas);
        if (colour) colour->setClipContent(0);
        build.paint(colour.get(), FILL, colorBackground, BACKGROUND_COLOUR);
        build.push(parent, colour);
    }
    if (imageBackground != nullptr) {
        Held<RectPart> image = build.rectPart(kind.part("ImageBackground"), canvas);
        if (image) {
            image->setClipContent(0);
            image->setHidden(1);
        }
        build.paint(image.get(), FILL, imageBackground);
        build.push(parent, image);
    }
    Held<RectPart> view = build.clientViewRect(canvas, kind.widgetClassName);
    if (view) view->setClipContent(1);
    build.collide(view.get(), kind.clientRegion, clientEventParent);
    build.push(parent, view);
}

// The framed window of the normal state: a pre-header band of depth d, the header band with the title
// frame, the title region, the body frame with the client area, and the caption.
Held<Node> createFramedWindowAspect(SkinBuild& build, const WindowKind& kind,
                                    const FrameRects& rects, const Rect<float>& cell, float depth,
                                    const ExtRect<float>& captionCanvas, const Rect<float>& captionRect,
                                    IMaterial* frameMaterial, IMaterial* captionMaterial, IMaterial* colorBackground,
                                    IMaterial* imageBackground, float grey)
{
    const Rect<float>& K = cell;
    const Rect<float>& O = rects.outer;
    const Rect<float>& I = rects.inner;
    const Rect<float>& F = rects.filled;
    const float d = depth;
    Held<Node> root = build.create<Node>();

    Held<RectPart> preHeader = build.rectPart(
        kind.part("PreHeaderRect"), canvasRect(0, 0, 0, d, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT));
    build.push(root.get(), preHeader);
    Held<RectPart> header = build.rectPart(
        kind.part("HeaderRect"),
        canvasRect(0, 0, 0, 14, XAnchor::LEFT, YAnchor::PREV_BOTTOM, WAnchor::RIGHT, HAnchor::HEIGHT));
    build.push(root.get(), header);
    Held<FramedPart> title = build.create<FramedPart>();
    if (title) {
        title->setCropRect(K);
        title->setOverRect(Rect<float>(K.x, K.y, K.width, 28));
        title->setOuterRect(Rect<float>(O.x + K.x, O.y + K.y, O.width, d + 14 - O.y));
        title->setInnerRect(Rect<float>(I.x + K.x, d + K.y, I.width, 14));
        title->setFilledRect(Rect<float>(F.x + K.x, d + K.y, F.width, 14));
        SkinBuild::place(title.get(), kind.part("TitleFramedRect"), insetCanvas(0, -d, 0, 0), 0);
        build.paint(title.get(), STROKE, frameMaterial);
        build.paint(title.get(), FILL, frameMaterial);
    }
    build.push(header.get(), title);
    pushRegion(build, root.get(), kind.part("TitleRect"),
               canvasRect(0, 0, 0, d, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::PREV_BOTTOM),
               "WidgetTitleRect", 2);

    Held<FramedPart> body = build.create<FramedPart>();
    if (body) {
        body->setCropRect(K);
        body->setOverRect(Rect<float>(K.x, K.y + O.y + d + 14, K.width, K.height - O.y - d - 14));
        body->setOuterRect(Rect<float>(O.x + K.x, O.y + K.y + d + 14, O.width, O.height - d - 14));
        body->setInnerRect(movedBy(I, K));
        body->setFilledRect(movedBy(F, K));
        SkinBuild::place(body.get(), kind.part("BodyFramedRect"),
                         canvasRect(0, -d, 0, 0, XAnchor::LEFT, YAnchor::PREV_BOTTOM, WAnchor::RIGHT, HAnchor::BOTTOM),
                         0);
        build.paint(body.get(), STROKE, frameMaterial);
    }
    build.push(root.get(), body);
    pushClientArea(build, kind, body.get(), fillCanvas(), colorBackground, imageBackground, 3);

    Held<TextPart> caption = windowCaption(build, kind, captionRect, captionCanvas, captionMaterial, grey,
                                           VerticalPlacementEnum::TOP);
    build.push(root.get(), caption);
    return root;
}

// The move region and the eight resize regions of a normal form window.
void pushMoveAndResizeRegions(SkinBuild& build, Node* root)
{
    struct Region {
        const char* role;
        ExtRect<float> canvas;
        const char* name;
    };
    static const Region regions[] = {
        {"TitleRect", canvasRect(4, 4, -4, 26, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT),
         "WidgetMove"},
        {"LeftTopRect", canvasRect(-2, -2, 10, 6, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT),
         "WidgetResizeLeftTop"},
        {"TopRect", canvasRect(8, -2, -8, 6, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT),
         "WidgetResizeTop"},
        {"RightTopRect", canvasRect(-8, -2, 10, 6, XAnchor::RIGHT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT),
         "WidgetResizeRightTop"},
        {"LeftRect", canvasRect(-2, 6, 6, -4, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::BOTTOM),
         "WidgetResizeLeft"},
        {"RightRect", canvasRect(-4, 6, 6, -4, XAnchor::RIGHT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::BOTTOM),
         "WidgetResizeRight"},
        {"LeftBottomRect", canvasRect(-2, -4, 10, 6, XAnchor::LEFT, YAnchor::BOTTOM, WAnchor::WIDTH, HAnchor::HEIGHT),
         "WidgetResizeLeftBottom"},
        {"BottomRect", canvasRect(8, -4, -8, 6, XAnchor::LEFT, YAnchor::BOTTOM, WAnchor::RIGHT, HAnchor::HEIGHT),
         "WidgetResizeBottom"},
        {"RightBottomRect", canvasRect(-8, -4, 10, 6, XAnchor::RIGHT, YAnchor::BOTTOM, WAnchor::WIDTH, HAnchor::HEIGHT),
         "WidgetResizeRightBottom"},
    };
    for (const Region& region : regions)
        pushRegion(build, root, FORM_WINDOW.part(region.role), region.canvas, region.name, 2);
}

Held<Node> createFormWindowAspectNormal(SkinBuild& build, const char* aspectElementName, const FrameRects& rects,
                                        const Rect<float>& cell, IMaterial* frameMaterial, IMaterial* captionMaterial,
                                        IMaterial* colorBackground, IMaterial* imageBackground, float grey)
{
    const Rect<float>& C = rects.caption;
    const Rect<float>& O = rects.outer;
    Held<Node> root = createFramedWindowAspect(
        build, FORM_WINDOW, rects, cell, O.y + 8,
        canvasRect(C.x - O.x, 14 - O.y, C.x + C.width - 70 - O.width - O.x, C.height - 14, XAnchor::LEFT,
                   YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT),
        Rect<float>(C.x + cell.x, 0, C.width, C.height), frameMaterial, captionMaterial, colorBackground,
        imageBackground, grey);
    pushMoveAndResizeRegions(build, root.get());
    if (root) SkinBuild::place(root.get(), String(aspectElementName), fillCanvas(8, 8), 0);
    return root;
}

// A bar cut into a left cap, a stretched middle and a right cap (columns of the bar rect's x and width).
void pushBarSlices(SkinBuild& build, Node* parent, const char* const names[3], const Rect<float>& bar,
                   const Rect<float>& cell, float sliceY, float sliceHeight, float canvasHeight, HAnchor heightAnchor,
                   IMaterial* material)
{
    const Rect<float>& B = bar;
    const Rect<float>& K = cell;
    const float rightWidth = K.width - B.x - B.width;
    struct Slice {
        Rect<float> rect;
        ExtRect<float> canvas;
    };
    const Slice slices[3] = {
        {Rect<float>(K.x, K.y + sliceY, B.x, sliceHeight),
         canvasRect(0, 0, B.x, canvasHeight, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH, heightAnchor)},
        {Rect<float>(B.x + K.x, K.y + sliceY, B.width, sliceHeight),
         canvasRect(B.x, 0, B.x + B.width - K.width, canvasHeight, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT,
                    heightAnchor)},
        {Rect<float>(B.x + B.width + K.x, K.y + sliceY, rightWidth, sliceHeight),
         canvasRect(B.x + B.width - K.width, 0, rightWidth, canvasHeight, XAnchor::RIGHT, YAnchor::TOP,
                    WAnchor::WIDTH, heightAnchor)},
    };
    for (size_t index = 0; index < 3; ++index) {
        Held<RectPart> slice = build.rectPart(String(names[index]), slices[index].canvas, 1);
        if (slice) slice->setRect(slices[index].rect);
        build.paint(slice.get(), FILL, material);
        build.push(parent, slice);
    }
}

const char* const FORM_BAR_SLICES[3] = {"FormWindowAspectRect1", "FormWindowAspectRect2", "FormWindowAspectRect3"};

// The title bar of a minimized or maximized form window; the maximized one has the client area below.
Held<Node> createFormWindowAspectBar(SkinBuild& build, const char* aspectElementName, const Rect<float>& bar,
                                     const Rect<float>& cell, IMaterial* barMaterial, IMaterial* captionMaterial,
                                     bool_t withClientArea, IMaterial* colorBackground, IMaterial* imageBackground,
                                     float grey)
{
    const Rect<float>& B = bar;
    Held<Node> root = build.create<Node>();
    if (withClientArea)
        pushClientArea(build, FORM_WINDOW, root.get(), insetCanvas(0, B.height, 0, 0), colorBackground,
                       imageBackground, 2);
    pushBarSlices(build, root.get(), FORM_BAR_SLICES, B, cell, 0, B.height, B.height, HAnchor::HEIGHT, barMaterial);
    Held<TextPart> caption = windowCaption(
        build, FORM_WINDOW, Rect<float>(B.x + cell.x, 0, B.width, B.height),
        canvasRect(B.x + 6, 0, B.x + B.width - cell.width - 76, B.height, XAnchor::LEFT, YAnchor::TOP,
                   WAnchor::RIGHT, HAnchor::HEIGHT),
        captionMaterial, grey, VerticalPlacementEnum::CENTER);
    build.push(root.get(), caption);
    pushRegion(build, root.get(), FORM_WINDOW.part("TitleRect"),
               canvasRect(4, 4, -4, 24, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT), "WidgetTitle",
               2);
    if (root) SkinBuild::place(root.get(), String(aspectElementName), fillCanvas(8, 8), 0);
    return root;
}

Held<Node> createFrameWindowAspectNormal(SkinBuild& build, const char* aspectElementName, const FrameRects& rects,
                                         const Rect<float>& cell, IMaterial* frameMaterial,
                                         IMaterial* captionMaterial, IMaterial* colorBackground,
                                         IMaterial* imageBackground, float grey)
{
    const Rect<float>& C = rects.caption;
    const Rect<float>& O = rects.outer;
    Held<Node> root = createFramedWindowAspect(
        build, FRAME_WINDOW, rects, cell, O.y + 5,
        canvasRect(C.x - O.x, C.y - O.y, C.x + C.width - O.width - O.x, C.height, XAnchor::LEFT, YAnchor::TOP,
                   WAnchor::RIGHT, HAnchor::HEIGHT),
        Rect<float>(C.x + cell.x, C.y, C.width, C.height), frameMaterial, captionMaterial, colorBackground,
        imageBackground, grey);
    if (root) SkinBuild::place(root.get(), String(aspectElementName), fillCanvas(8, 8), 0);
    return root;
}

// The title bar of a minimized frame window: three bands (5, 14 and the rest of the cell high) of
// three slices each.
Held<Node> createFrameWindowAspectMinimized(SkinBuild& build, const char* aspectElementName,
                                            const Rect<float>& captionRect, const Rect<float>& sliceRect,
                                            const Rect<float>& cell, IMaterial* frameMaterial,
                                            IMaterial* captionMaterial, float grey)
{
    struct Band {
        const char* role;
        ExtRect<float> canvas;
        float y;
        float height;
        float sliceCanvasHeight;
        HAnchor sliceHeightAnchor;
        const char* slices[3];
    };
    const float rest = cell.height - 19;
    const Band bands[] = {
        {"PreHeaderRect", canvasRect(0, 0, 0, 5, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT), 0, 5, 5,
         HAnchor::HEIGHT,
         {"FrameWindowAspectRectLeftTop", "FrameWindowAspectRectCenterTop", "FrameWindowAspectRectRightTop"}},
        {"HeaderRect",
         canvasRect(0, 0, 0, 14, XAnchor::LEFT, YAnchor::PREV_BOTTOM, WAnchor::RIGHT, HAnchor::HEIGHT), 5, 14, 0,
         HAnchor::BOTTOM,
         {"FrameWindowAspectRectLeftCenter", "FrameWindowAspectRectCenterCenter",
          "FrameWindowAspectRectRightCenter"}},
        {"PostHeaderRect",
         canvasRect(0, 0, 0, rest, XAnchor::LEFT, YAnchor::PREV_BOTTOM, WAnchor::RIGHT, HAnchor::HEIGHT), 19, rest, 0,
         HAnchor::BOTTOM,
         {"FrameWindowAspectRectLeftBottom", "FrameWindowAspectRectCenterBottom",
          "FrameWindowAspectRectRightBottom"}},
    };
    Held<Node> root = build.create<Node>();
    for (const Band& band : bands) {
        Held<RectPart> part = build.rectPart(FRAME_WINDOW.part(band.role), band.canvas);
        build.push(root.get(), part);
        pushBarSlices(build, part.get(), band.slices, sliceRect, cell, band.y, band.height, band.sliceCanvasHeight,
                      band.sliceHeightAnchor, frameMaterial);
    }
    const Rect<float>& C = captionRect;
    Held<TextPart> caption = windowCaption(
        build, FRAME_WINDOW, Rect<float>(C.x + cell.x, C.y, C.width, C.height),
        canvasRect(C.x, C.y, C.x + C.width - cell.width, C.height, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT,
                   HAnchor::HEIGHT),
        captionMaterial, grey, VerticalPlacementEnum::TOP);
    build.push(root.get(), caption);
    pushRegion(build, root.get(), FRAME_WINDOW.part("TitleRect"), insetCanvas(4, 4, -4, -4), "WidgetTitle", 2);
    if (root) SkinBuild::place(root.get(), String(aspectElementName), fillCanvas(8, 8), 0);
    return root;
}

// A window button: forced focus, the exit behaviour for the exit buttons.
Held<Button> windowButton(SkinBuild& build, const char* name, ITemplate2D<float>* boundTemplate, bool_t exit,
                          const ExtRect<float>& canvas)
{
    Held<Button> button = build.widget<Button>(name, boundTemplate, 1, canvas);
    if (button) {
        button->setForcedFocus(1);
        if (exit) button->setBehavior(ButtonWidget2DBehaviorEnum::EXIT);
    }
    return button;
}

bool_t anyNullEntry(const char* signature, ITemplate2D<float>** templates, size_t count)
{
    if (anyNullArgument(signature, {templates})) return 1;
    for (size_t index = 0; index < count; ++index)
        if (anyNullArgument(signature, {templates[index]})) return 1;
    return 0;
}

const char* const LOOK_ACTIONS[3] = {"Normal", "Gray", "OutOfFocus"};
const char* const LOOK_ELEMENT_SUFFIXES[3] = {"Normal", "Gray", "OutOfFocus"};

#define QOR_SKIN_WINDOW_TITLE_ROWS(prefix) \
    {"Title.String", VARIABLE_TYPE_STRING, {"nodes[" prefix "AspectCaption*].text"}}, \
    {"Title.Color", VARIABLE_TYPE_COLOR_RGB_FLOAT, {"nodes[" prefix "AspectCaption].graphicsAttributes[fill].uniforms[0]"}}, \
    {"Title.Font.Family", VARIABLE_TYPE_STRING, {"nodes[" prefix "AspectCaption].font.family"}}, \
    {"Title.Font.Size", VARIABLE_TYPE_FLOAT, {"nodes[" prefix "AspectCaption].font.size"}}

#define QOR_SKIN_WINDOW_FONT_AND_BACKGROUND_ROWS(prefix) \
    {"Title.Font.Bold", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectCaption].font.bold"}}, \
    {"Title.Font.Italic", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectCaption].font.italic"}}, \
    {"Title.Font.Underline", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectCaption].font.underline"}}, \
    {"Title.Font.StrikeOut", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectCaption].font.strikeOut"}}, \
    {"Title.Font.Raster", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectCaption].font.raster"}}, \
    {"Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, \
     {"nodes[" prefix "AspectColorBackground].graphicsAttributes[fill].uniforms[0]"}}, \
    {"Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectColorBackground].hidden"}}, \
    {"Background.Image", VARIABLE_TYPE_GUID, \
     {"nodes[" prefix "AspectImageBackground].graphicsAttributes[fill].textureSlots[0]"}}, \
    {"Background.Image.SubImageID", VARIABLE_TYPE_UINT32, \
     {"nodes[" prefix "AspectImageBackground].graphicsAttributes[fill].subImageIDSlots[0]"}}, \
    {"Background.Image.Hidden", VARIABLE_TYPE_UINT8, {"nodes[" prefix "AspectImageBackground].hidden"}}

const DescriptorRow g_formWindowRows[] = {
    QOR_SKIN_WINDOW_TITLE_ROWS("FormWindow"),
    {"Title.Font.Height",
     VARIABLE_TYPE_FLOAT,
     {"nodes[FormWindowAspectHeaderRect].canvasRect.height", "nodes[WindowButtonMinimize].canvasRect.y",
      "nodes[WindowButtonMaximize].canvasRect.y", "nodes[WindowButtonNormalize].canvasRect.y",
      "nodes[WindowButtonExit].canvasRect.y"}},
    QOR_SKIN_WINDOW_FONT_AND_BACKGROUND_ROWS("FormWindow"),
    {"Buttons.Minimize.Enabled", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonMinimize].enabled"}},
    {"Buttons.Minimize.Hidden", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonMinimize].hidden"}},
    {"Buttons.Maximize.Enabled", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonMaximize].enabled"}},
    {"Buttons.Maximize.Hidden", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonMaximize].hidden"}},
    {"Buttons.Exit.Enabled", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonExit].enabled"}},
    {"Buttons.Exit.Hidden", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonExit].hidden"}},
};

const DescriptorRow g_frameWindowRows[] = {
    QOR_SKIN_WINDOW_TITLE_ROWS("FrameWindow"),
    {"Title.Font.Height",
     VARIABLE_TYPE_FLOAT,
     {"nodes[FrameWindowAspectHeaderRect].canvasRect.height", "nodes[WindowButtonNormalize].canvasRect.y",
      "nodes[WindowButtonMinimize].canvasRect.y", "nodes[WindowButtonExit].canvasRect.y"}},
    QOR_SKIN_WINDOW_FONT_AND_BACKGROUND_ROWS("FrameWindow"),
    {"Buttons.Minimize.Hidden", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonMinimize].hidden"}},
    {"Buttons.Exit.Hidden", VARIABLE_TYPE_UINT8, {"nodes[WindowButtonExit].hidden"}},
};

#undef QOR_SKIN_WINDOW_TITLE_ROWS
#undef QOR_SKIN_WINDOW_FONT_AND_BACKGROUND_ROWS

} // namespace

ITemplate2D<float>* guiCreateFormWindowAspectTemplate(ITemplate2D<float>** buttons, IMaterial* frameMaterial,
                                                      IMaterial* minimizedBarMaterial,
                                                      IMaterial* maximizedBarMaterial, IMaterial* captionMaterial,
                                                      IMaterial* colorBackgroundMaterial,
                                                      IMaterial* imageBackgroundMaterial)
{
    if (anyNullArgument(FORM_WINDOW_SIGNATURE,
                        {frameMaterial, minimizedBarMaterial, maximizedBarMaterial, captionMaterial}) ||
        anyNullEntry(FORM_WINDOW_SIGNATURE, buttons, 4))
        return nullptr;
    enum { NORMAL_STATE, MINIMIZED_STATE, MAXIMIZED_STATE };
    static const char* const states[3] = {"Normal", "Minimized", "Maximized"};
    const FrameRects frame = {Rect<float>(15, 0, 175, 37), Rect<float>(15, 37, 175, 81), Rect<float>(6, 7, 193, 115),
                              Rect<float>(11, 37, 183, 81)};
    const Rect<float> cellSizes[3] = {Rect<float>(0, 0, 208, 132), Rect<float>(0, 0, 160, 31),
                                      Rect<float>(0, 0, 71, 26)};
    const Rect<float> bars[3] = {Rect<float>(), Rect<float>(6, 0, 148, 31), Rect<float>(3, 0, 65, 26)};
    IMaterial* const materials[3] = {frameMaterial, minimizedBarMaterial, maximizedBarMaterial};

    SkinBuild build;
    Held<Content> content = build.create<Content>();
    // The aspect roots, state by state, look by look (Gray and OutOfFocus share the second row).
    std::vector<Held<Node> > roots;
    for (int state = NORMAL_STATE; state <= MAXIMIZED_STATE; ++state) {
        for (int look = 0; look < 3; ++look) {
            const Rect<float> cell = cellOf(cellSizes[state], 0, look == 0 ? 0 : 1);
            const float grey = look == 0 ? 0 : 0.5f;
            const std::string name = std::string("FormWindowAspect") + LOOK_ELEMENT_SUFFIXES[look];
            roots.push_back(state == NORMAL_STATE
                                ? createFormWindowAspectNormal(build, name.c_str(), frame, cell, materials[state],
                                                               captionMaterial, colorBackgroundMaterial,
                                                               imageBackgroundMaterial, grey)
                                : createFormWindowAspectBar(build, name.c_str(), bars[state], cell, materials[state],
                                                            captionMaterial, state == MAXIMIZED_STATE,
                                                            colorBackgroundMaterial, imageBackgroundMaterial, grey));
            build.push(content.get(), roots.back());
        }
    }
    struct WindowButtonRow {
        const char* name;
        int templateIndex;
        int state;
        float x;
        float originY;
        bool_t exit;
    };
    static const WindowButtonRow buttonRows[9] = {
        {"WindowButtonMinimize", 0, NORMAL_STATE, -76, 9, 0},     {"WindowButtonMaximize", 1, NORMAL_STATE, -53, 9, 0},
        {"WindowButtonExit", 3, NORMAL_STATE, -30, 9, 1},         {"WindowButtonNormalize", 2, MINIMIZED_STATE, -76, 9, 0},
        {"WindowButtonMaximize", 1, MINIMIZED_STATE, -53, 9, 0}, {"WindowButtonExit", 3, MINIMIZED_STATE, -30, 9, 1},
        {"WindowButtonMinimize", 0, MAXIMIZED_STATE, -73, 11, 0}, {"WindowButtonNormalize", 2, MAXIMIZED_STATE, -50, 11, 0},
        {"WindowButtonExit", 3, MAXIMIZED_STATE, -27, 11, 1},
    };
    std::vector<Held<Button> > windowButtons;
    for (const WindowButtonRow& row : buttonRows) {
        windowButtons.push_back(windowButton(
            build, row.name, buttons[row.templateIndex], row.exit,
            withOrigin(canvasRect(row.x, 0, 21, 21, XAnchor::RIGHT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT, 8, 8),
                       0, row.originY, XAnchor::LEFT, YAnchor::TOP)));
        build.push(content.get(), windowButtons.back());
    }
    for (int state = NORMAL_STATE; state <= MAXIMIZED_STATE; ++state) {
        for (int look = 0; look < 3; ++look) {
            build.pushAspect(content.get(), AspectWords{LOOK_ACTIONS[look], states[state], "Normal"},
                             {roots[state * 3 + look].get(), windowButtons[state * 3].get(),
                              windowButtons[state * 3 + 1].get(), windowButtons[state * 3 + 2].get()});
        }
    }
    roots.clear();
    windowButtons.clear();
    SkinBuild::nameContent(content.get(), "FormWindowTemplateContent", 8, 8);
    return build.finish(Held<Node>(content.take()), QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID, {g_formWindowRows});
}

ITemplate2D<float>* guiCreateFrameWindowAspectTemplate(ITemplate2D<float>** buttons, IMaterial* normalFrameMaterial,
                                                       IMaterial* grayFrameMaterial,
                                                       IMaterial* outOfFocusFrameMaterial,
                                                       IMaterial* captionMaterial,
                                                       IMaterial* colorBackgroundMaterial,
                                                       IMaterial* imageBackgroundMaterial)
{
    if (anyNullArgument(FRAME_WINDOW_SIGNATURE,
                        {normalFrameMaterial, grayFrameMaterial, outOfFocusFrameMaterial, captionMaterial}) ||
        anyNullEntry(FRAME_WINDOW_SIGNATURE, buttons, 3))
        return nullptr;
    const FrameRects frame = {Rect<float>(7, 3, 100, 17), Rect<float>(5, 24, 133, 57), Rect<float>(0, 0, 143, 87),
                              Rect<float>(4, 23, 135, 60)};
    const Rect<float> normalCell(0, 0, 143, 87);
    const Rect<float> minimizedCell(0, 87, 143, 23);
    const Rect<float> sliceRect(2, 2, 139, 19);
    // The out-of-focus look has a material of its own in the normal state only; minimized it looks gray.
    IMaterial* const normalMaterials[3] = {normalFrameMaterial, grayFrameMaterial, outOfFocusFrameMaterial};
    IMaterial* const minimizedMaterials[3] = {normalFrameMaterial, grayFrameMaterial, grayFrameMaterial};
    const float normalGreys[3] = {0, 0.5f, 0};
    const float minimizedGreys[3] = {0, 0.5f, 0.5f};

    SkinBuild build;
    Held<Content> content = build.create<Content>();
    std::vector<Held<Node> > roots;
    for (int look = 0; look < 3; ++look) {
        const std::string name = std::string("FrameWindowAspect") + LOOK_ELEMENT_SUFFIXES[look];
        roots.push_back(createFrameWindowAspectNormal(build, name.c_str(), frame, normalCell, normalMaterials[look],
                                                      captionMaterial, colorBackgroundMaterial,
                                                      imageBackgroundMaterial, normalGreys[look]));
        build.push(content.get(), roots.back());
    }
    for (int look = 0; look < 3; ++look) {
        const std::string name = std::string("FrameWindowAspect") + LOOK_ELEMENT_SUFFIXES[look];
        roots.push_back(createFrameWindowAspectMinimized(build, name.c_str(), frame.caption, sliceRect, minimizedCell,
                                                         minimizedMaterials[look], captionMaterial,
                                                         minimizedGreys[look]));
        build.push(content.get(), roots.back());
    }
    Held<Node> border = build.element<Node>(
        String("RightBorder"),
        canvasRect(-5, 4, 0, 17, XAnchor::RIGHT, YAnchor::TOP, WAnchor::PARENT_WIDTH, HAnchor::BOTTOM, 8, 8));
    build.push(content.get(), border);
    const ExtRect<float> buttonCanvas =
        withOrigin(canvasRect(-17, 4, 0, 17, XAnchor::PREV_LEFT, YAnchor::TOP, WAnchor::PREV_LEFT, HAnchor::HEIGHT, 8, 8),
                   0, 10, XAnchor::LEFT, YAnchor::TOP);
    Held<Button> minimize = windowButton(build, "WindowButtonMinimize", buttons[0], 0, buttonCanvas);
    build.push(content.get(), minimize);
    Held<Button> exit = windowButton(build, "WindowButtonExit", buttons[2], 1, buttonCanvas);
    build.push(content.get(), exit);
    Held<Button> normalize = windowButton(build, "WindowButtonNormalize", buttons[1], 0, buttonCanvas);
    build.push(content.get(), normalize);
    for (int index = 0; index < 6; ++index) {
        const bool_t minimized = index >= 3;
        build.pushAspect(content.get(),
                         AspectWords{LOOK_ACTIONS[index % 3], minimized ? "Minimized" : "Normal", "Normal"},
                         {roots[index].get(), border.get(), exit.get(), minimized ? normalize.get() : minimize.get()});
    }
    roots.clear();
    SkinBuild::nameContent(content.get(), "FrameWindowTemplateContent", 8, 8);
    return build.finish(Held<Node>(content.take()), QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID, {g_frameWindowRows});
}

} // namespace qor
