// The container skins: the docking layout (one docking layout element, its separators set through
// 33 variables), the frame box (a frame cut in eight pieces with the title set into its top edge)
// and the scroll client area (a framed container per border variant beside two shared scroll bars).
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

#include <cstdio>

namespace qor {

using namespace skin;

namespace {

const char* const SCROLL_CLIENT_AREA_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateScrollClientAreaAspectTemplate(const qor::Rect<float>&, "
    "const qor::Rect<float>&, const qor::Rect<float>&, const qor::Rect<float>&, qor::IMaterial*, qor::IMaterial*, "
    "qor::IMaterial*, qor::ITemplate2D<float>*, qor::ITemplate2D<float>*)";

const char* const FRAME_BOX_ASPECT = "FrameBoxAspect";

// ---- docking layout

// The separators counted from 1 in the names and from 0 in the paths, horizontal and vertical in
// turn, then the thickness.
const unsigned int DOCKING_SEPARATORS = 16;

struct DockingLayoutRows {
    char names[2 * DOCKING_SEPARATORS][16];
    char paths[2 * DOCKING_SEPARATORS][20];
    DescriptorRow rows[2 * DOCKING_SEPARATORS + 1];

    DockingLayoutRows()
    {
        for (unsigned int index = 0; index < 2 * DOCKING_SEPARATORS; ++index) {
            const bool horizontal = index % 2 == 0;
            const unsigned int separator = index / 2;
            std::snprintf(names[index], sizeof(names[index]), horizontal ? "HSeparator%u" : "VSeparator%u",
                          separator + 1);
            std::snprintf(paths[index], sizeof(paths[index]), horizontal ? "hSeparators[%u]" : "vSeparators[%u]",
                          separator);
            rows[index] = {names[index],
                           horizontal ? VARIABLE_TYPE_EXT_POSITION_Y_FLOAT : VARIABLE_TYPE_EXT_POSITION_X_FLOAT,
                           {paths[index]}};
        }
        rows[2 * DOCKING_SEPARATORS] = {"Thickness", VARIABLE_TYPE_FLOAT, {"thickness"}};
    }
};

// ---- frame box

// A frame piece: its region of the skin image and its canvas rect relative to the frame element, both
// from the cell C, the inner frame rect I and the outer frame rect O.
struct FramePiece {
    const char* position;
    Rect<float> image;
    ExtRect<float> canvas;
};

// The three columns and rows of the cell along the inner frame rect, the pieces shifted by O.
struct FrameCut {
    FrameCut(const Rect<float>& C, const Rect<float>& I, const Rect<float>& O)
        : left(I.x), right(C.width - I.x - I.width), top(I.y), bottom(C.height - I.y - I.height),
          middleX(C.x + I.x), rightX(C.x + I.x + I.width), middleY(C.y + I.y), bottomY(C.y + I.y + I.height),
          leftEdge(-O.x), topEdge(-O.y), innerLeft(I.x - O.x), innerTop(I.y - O.y),
          innerRight((I.x + I.width) - (O.x + O.width)), innerBottom((I.y + I.height) - (O.y + O.height))
    {
    }
    // Widths of the left and right columns, heights of the top and bottom rows.
    float left, right, top, bottom;
    // Image coordinates where the middle and last column and row start.
    float middleX, rightX, middleY, bottomY;
    // Canvas values: the cell's left and top edges, the inner rect's edges, all shifted by O.
    float leftEdge, topEdge, innerLeft, innerTop, innerRight, innerBottom;
};

// The width of the top piece left of the title.
const float FIRST_TOP_WIDTH = 9;

// Pushes each piece into the frame: stretched to its canvas, painted by the frame material.
void pushPieces(SkinBuild& build, Node* frame, const String& aspectName, const FramePiece* pieces, size_t count,
                IMaterial* frameMaterial)
{
    for (const FramePiece* piece = pieces; piece != pieces + count; ++piece) {
        Held<RectPart> part = build.rectPart(
            String((std::string(aspectName.m_data) + "AspectShape" + piece->position).c_str()), piece->canvas, 1);
        if (part) part->setRect(piece->image);
        build.paint(part.get(), FILL, frameMaterial);
        build.push(frame, part);
    }
}

// The title texts between the two top pieces: one black caption, or a white and a gray copy.
void pushTitles(SkinBuild& build, Node* frame, const char* name, const String& aspectName, IMaterial* colorMaterial,
                bool_t gray)
{
    struct Title {
        const char* role;
        float x, y;
        XAnchor xAnchor;
        const ColorRGBA<float>* colour;
        TextIndentationEnum indentation;
    };
    static const Title titles[3] = {
        {"Caption", 0, 0, XAnchor::PREV_RIGHT, &COLOUR_BLACK, TextIndentationEnum::CENTER},
        {"CaptionGray1", 1, 1, XAnchor::PREV_RIGHT, &COLOUR_WHITE, TextIndentationEnum::LEFT},
        {"CaptionGray2", -1, 0, XAnchor::PREV_LEFT, &COLOUR_CAPTION_GRAY, TextIndentationEnum::LEFT},
    };
    const TextPage defaults;
    for (const Title* title = gray ? titles + 1 : titles; title != (gray ? titles + 3 : titles + 1); ++title) {
        Held<TextPart> text = build.caption(
            partName(name, title->role, aspectName), Rect<float>(0, 0, 100, 100),
            withOrigin(canvasRect(title->x, title->y, 0, 0, title->xAnchor, YAnchor::TOP, WAnchor::CONTENT_WIDTH,
                                  HAnchor::CONTENT_HEIGHT),
                       0, 0, XAnchor::LEFT, YAnchor::CENTER),
            colorMaterial, *title->colour, title->indentation, TextPageTypeEnum::SINGLELINE,
            static_cast<VerticalPlacementEnum>(defaults.m_vPlacement));
        build.push(frame, text);
    }
}

// The frame of the framed looks: a frame element 6 below the top (until the title's half size moves
// it) holding the eight pieces, with the title between the first and the second top piece.
void pushCutFrame(SkinBuild& build, Node* root, const char* name, const String& aspectName, const Rect<float>& C,
                  const Rect<float>& I, const Rect<float>& O, IMaterial* frameMaterial, IMaterial* colorMaterial,
                  bool_t gray)
{
    const FrameCut f(C, I, O);
    Held<RectPart> frame = build.rectPart(partName(name, "FramedRect", aspectName), insetCanvas(0, 6, 0, 0));
    build.push(root, frame);
    const FramePiece before[2] = {
        {"LeftTop", Rect<float>(C.x, C.y, f.left, f.top),
         canvasRect(f.leftEdge, f.topEdge, f.left, f.top, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::HEIGHT)},
        {"CenterTop1", Rect<float>(f.middleX, C.y, FIRST_TOP_WIDTH, f.top),
         canvasRect(f.innerLeft, f.topEdge, f.innerLeft + FIRST_TOP_WIDTH, f.top, XAnchor::LEFT, YAnchor::TOP,
                    WAnchor::LEFT, HAnchor::HEIGHT)},
    };
    const FramePiece after[7] = {
        {"CenterTop2", Rect<float>(f.middleX, C.y, I.width, f.top),
         canvasRect(1, f.topEdge, f.innerRight, f.top, XAnchor::PREV_RIGHT, YAnchor::TOP, WAnchor::RIGHT,
                    HAnchor::HEIGHT)},
        {"RightTop", Rect<float>(f.rightX, C.y, f.right, f.top),
         canvasRect(f.innerRight, f.topEdge, f.right, f.top, XAnchor::RIGHT, YAnchor::TOP, WAnchor::WIDTH,
                    HAnchor::HEIGHT)},
        {"LeftCenter", Rect<float>(C.x, f.middleY, f.left, I.height),
         canvasRect(f.leftEdge, f.innerTop, f.left, f.innerBottom, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH,
                    HAnchor::BOTTOM)},
        {"RightCenter", Rect<float>(f.rightX, f.middleY, f.right, I.height),
         canvasRect(f.innerRight, f.innerTop, f.right, f.innerBottom, XAnchor::RIGHT, YAnchor::TOP, WAnchor::WIDTH,
                    HAnchor::BOTTOM)},
        {"LeftBottom", Rect<float>(C.x, f.bottomY, f.left, f.bottom),
         canvasRect(f.leftEdge, f.innerBottom, f.left, f.bottom, XAnchor::LEFT, YAnchor::BOTTOM, WAnchor::WIDTH,
                    HAnchor::HEIGHT)},
        {"CenterBottom", Rect<float>(f.middleX, f.bottomY, I.width, f.bottom),
         canvasRect(f.innerLeft, f.innerBottom, f.innerRight, f.bottom, XAnchor::LEFT, YAnchor::BOTTOM,
                    WAnchor::RIGHT, HAnchor::HEIGHT)},
        {"RightBottom", Rect<float>(f.rightX, f.bottomY, f.right, f.bottom),
         canvasRect(f.innerRight, f.innerBottom, f.right, f.bottom, XAnchor::RIGHT, YAnchor::BOTTOM, WAnchor::WIDTH,
                    HAnchor::HEIGHT)},
    };
    pushPieces(build, frame.get(), aspectName, before, 2, frameMaterial);
    pushTitles(build, frame.get(), name, aspectName, colorMaterial, gray);
    pushPieces(build, frame.get(), aspectName, after, 7, frameMaterial);
}

// One look of the frame box: backgrounds filling the widget, the frame (cut from the skin image with
// the title, or with the thin border flag a black outline), a header strip as high as the title font
// and below it the clipping client container with the client view. The fifth rect and the second
// flag of the helper's full form are never read and are left out.
Held<Node> createResizableFrameBoxAspect(SkinBuild& build, const char* name, const String& aspectName,
                                         const char* widgetClassName, const Rect<float>& cell,
                                         const Rect<float>& container, const Rect<float>& inner,
                                         const Rect<float>& outer, bool_t thinBorder, IMaterial* frameMaterial,
                                         IMaterial* colorMaterial, IMaterial* imageMaterial, bool_t gray)
{
    Held<Node> root = build.create<Node>();
    build.pushBackgrounds(root.get(), name, aspectName, fillCanvas(), colorMaterial, imageMaterial);
    if (frameMaterial != nullptr) {
        if (thinBorder)
            pushFrame(build, root.get(), name, aspectName, 1, cell, inner, outer, frameMaterial);
        else
            pushCutFrame(build, root.get(), name, aspectName, cell, inner, outer, frameMaterial, colorMaterial, gray);
    }
    Held<RectPart> header = build.rectPart(partName(name, "ContainerHeader", aspectName),
                                           canvasRect(0, 0, 0, 6, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT,
                                                      HAnchor::HEIGHT));
    build.push(root.get(), header);
    // Below the header.
    ExtRect<float> clientCanvas = shiftedByOuter(container, outer);
    clientCanvas.yAnchor = anchorValue(YAnchor::PREV_BOTTOM);
    pushClientArea(build, root.get(), name, aspectName, clientCanvas, widgetClassName);
    if (root) {
        SkinBuild::place(root.get(), String(name), fillCanvas(1, 1), 0);
        root->setClipContent(0);
    }
    return root;
}

const DescriptorRow g_frameBoxTitleRows[] = {
    {"Title.String", VARIABLE_TYPE_STRING, {"nodes[$_Caption*].text"}},
    // An RGB colour written into the RGBA uniform of the plain caption only.
    {"Title.Color", VARIABLE_TYPE_COLOR_RGB_FLOAT, {"nodes[$_Caption_*].graphicsAttributes[fill].uniforms[0]"}},
    {"Title.Font.Family", VARIABLE_TYPE_STRING, {"nodes[$_Caption*].font.family"}},
    {"Title.Font.Size", VARIABLE_TYPE_FLOAT, {"nodes[$_Caption*].font.size", "nodes[$_ContainerHeader_*].canvasRect.height"}},
    {"Title.Font.HalfSize", VARIABLE_TYPE_FLOAT, {"nodes[$_FramedRect_*].canvasRect.y"}},
    QOR_SKIN_FONT_FLAG_ROWS("Title", "nodes[$_Caption*]"),
};

// ---- scroll client area

const DescriptorRow g_clientViewRows[] = {
    {"ClientView.OffsetPosition.X", VARIABLE_TYPE_FLOAT, {"nodes[WidgetClientViewRect].offsetPosition.x"}},
    {"ClientView.OffsetPosition.Y", VARIABLE_TYPE_FLOAT, {"nodes[WidgetClientViewRect].offsetPosition.y"}},
    {"ClientView.ContainerSizeOnScreen", VARIABLE_TYPE_RECT_SIZE_FLOAT,
     {"nodes[WidgetClientViewRect].containerSizeOnScreen"}},
    {"ClientView.MaxContainerSize", VARIABLE_TYPE_RECT_SIZE_FLOAT, {"nodes[WidgetClientViewRect].maxContainerSize"}},
};
const DescriptorRow g_scrollClientAreaBarRows[] = {
    QOR_SKIN_SCROLL_BAR_ROWS("HScrollBar"),
    QOR_SKIN_SCROLL_BAR_ROWS("VScrollBar"),
};

} // namespace

ITemplate2D<float>* guiCreateDockingLayoutAspectTemplate()
{
    static const DockingLayoutRows docking;
    SkinBuild build;
    Held<IDockingLayoutElement2D<float> > content =
        build.element<IDockingLayoutElement2D<float> >(String("DockingLayoutAspect"), fillCanvas());
    build.collide(content.get(), "DockingLayoutContainer", 1);
    if (content) content->setShortcutDeparture(String("DockingLayoutWidget2D"), String("Widget2DClientPage"), 0);
    return build.finish(Held<Node>(content.take()), QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID, {docking.rows});
}

ITemplate2D<float>* guiCreateFrameBoxAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                    const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                    const Rect<float>& /*unreadRect*/, IMaterial* frameMaterial,
                                                    IMaterial* colorMaterial, IMaterial* imageMaterial)
{
    const Rect<float>& O = outerRect;
    struct Look {
        AspectWords words;
        Rect<float> container;
        Rect<float> inner;
        bool_t thinBorder;
        IMaterial* frame;
        bool_t gray;
    };
    const Look looks[4] = {
        {{"Normal", "Normal", "Normal"}, containerRect, innerRect, 0, frameMaterial, 0},
        {{"Gray", "Normal", "Normal"}, containerRect, innerRect, 0, frameMaterial, 1},
        {{"Normal", "Normal", "NoBorder"}, O, O, 0, nullptr, 0},
        {{"Normal", "Normal", "ThinBorder"}, insetBy(O, 3), insetBy(O, 1), 1, colorMaterial, 0},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    for (const Look& look : looks) {
        Held<Node> root =
            createResizableFrameBoxAspect(build, FRAME_BOX_ASPECT, look.words.name(), "FrameBoxWidget2D", cell,
                                          look.container, look.inner, O, look.thinBorder, look.frame, colorMaterial,
                                          imageMaterial, look.gray);
        if (root) root->setCanvasRect(upToNextCanvas());
        build.push(content.get(), root);
        build.pushAspect(content.get(), look.words, {root.get()});
    }
    SkinBuild::nameContent(content.get(), "FrameBoxTemplateContent", 8, 8);
    return build.finish(Held<Node>(content.take()), QOR_FRAME_BOX_WIDGET_2D_CLASS_GUID,
                        {g_frameBoxTitleRows, BACKGROUND_ROWS}, FRAME_BOX_ASPECT);
}

ITemplate2D<float>* guiCreateScrollClientAreaAspectTemplate(const Rect<float>& cell, const Rect<float>& containerRect,
                                                            const Rect<float>& innerRect, const Rect<float>& outerRect,
                                                            IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                            IMaterial* imageMaterial,
                                                            ITemplate2D<float>* hScrollBarTemplate,
                                                            ITemplate2D<float>* vScrollBarTemplate)
{
    if (anyNullArgument(SCROLL_CLIENT_AREA_SIGNATURE, {hScrollBarTemplate, vScrollBarTemplate})) return nullptr;
    const Rect<float>& out = outerRect;
    // The client container keeps its place in every variant; the framed look's background is the
    // container rect.
    const BorderVariant variants[3] = {
        {"Normal", containerRect, innerRect, containerRect, 0, frameMaterial},
        {"NoBorder", containerRect, out, out, 0, nullptr},
        {"ThinBorder", containerRect, insetBy(out, 1), insetBy(out, 1), 1, colorMaterial},
    };
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    ScrollBarPair bars = makeScrollBarPair(build, "ScrollClientArea", hScrollBarTemplate, vScrollBarTemplate,
                                           content.get());
    // The bars stay the content's; the builder's own references go at the end of the build.
    return finishFramedContainerSkin(build, std::move(content), "ScrollClientArea", cell, out, variants, colorMaterial,
                                     imageMaterial, bars, QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID,
                                     {g_clientViewRows, BACKGROUND_ROWS,
                                      DescriptorTable(g_scrollClientAreaBarRows, "ScrollClientArea")});
}

} // namespace qor
