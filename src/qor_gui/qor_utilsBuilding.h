// What the skin builders share: the owner of a builder's own references, the aspect words, canvas
// rects, the standard parts (framed rect frame, client container, client view rect, caption),
// drawing and collision attributes, embedded widgets, and the finishing steps of a template
// (multi-aspect content, compatible class, variable descriptors from tables of rows).
//
// A build runs through one SkinBuild. Every creation goes through it; when one gives null the build
// is marked failed, the helpers given a null object do nothing, and the builder returns null after
// its owners have released what was built. So a builder never calls through a null pointer and
// never returns half a template.
#ifndef QOR_UTILS_BUILDING_H
#define QOR_UTILS_BUILDING_H

#include "qor_api_graphics.h"
#include "qor_api_gui.h"
#include "qor_api_physics.h"
#include "qor_api_variableDescriptor.h"
#include "qor_api_variableValue.h"
#include "qor_classGUIDs.h"
#include "qor_geometryAnchors.h"
#include "qor_itemCanvas2D.h"

#include <initializer_list>

namespace qor {
namespace skin {

using Node = IElement2D<float>;
using RectPart = IRectElement2D<float>;
using FramedPart = IFramedRectElement2D<float>;
using TextPart = ITextElement2D<float>;
using Content = IMultiAspectElement2D<float>;
using Button = IButtonWidget2D<float>;
using ScrollBar = IScrollBarWidget2D<float>;
using XAnchor = PositionXAnchorEnum;
using YAnchor = PositionYAnchorEnum;
using WAnchor = SizeWidthAnchorEnum;
using HAnchor = SizeHeightAnchorEnum;

// Attribute indexes of a shape element.
const uint32_t FILL = 0;
const uint32_t STROKE = 1;

// The colours of the skins: black lines and captions, the white and gray copies of gray captions,
// the colour background.
extern const ColorRGBA<float> COLOUR_BLACK;
extern const ColorRGBA<float> COLOUR_WHITE;
extern const ColorRGBA<float> COLOUR_CAPTION_GRAY;
extern const ColorRGBA<float> COLOUR_BACKGROUND;

// The one counted reference a builder holds on an object it made: released when the owner goes,
// unless handed on with take().
template <class I>
class Held {
public:
    Held() : m_object(nullptr) {}
    explicit Held(I* object) : m_object(object) {}
    Held(Held&& other) : m_object(other.take()) {}
    Held& operator=(Held&& other)
    {
        if (this != &other) {
            reset();
            m_object = other.take();
        }
        return *this;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { reset(); }

    I* get() const { return m_object; }
    I* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    I* take()
    {
        I* object = m_object;
        m_object = nullptr;
        return object;
    }
    void reset()
    {
        if (m_object != nullptr) m_object->release();
        m_object = nullptr;
    }

private:
    I* m_object;
};

// The three words that select an aspect. Its name, action-state-feature, goes into part names; its
// key, feature + state + action, is how the multi-aspect element files the aspect.
struct AspectWords {
    const char* action;
    const char* state;
    const char* feature;

    String name() const;
    String key() const;
};

// Canvas rects.
ExtRect<float> canvasRect(float x, float y, float width, float height, XAnchor xAnchor, YAnchor yAnchor,
                          WAnchor widthAnchor, HAnchor heightAnchor, float minWidth = 0, float minHeight = 0);
// (0, 0, 0, 0) LEFT TOP RIGHT BOTTOM: the element covers its parent.
ExtRect<float> fillCanvas(float minWidth = 0, float minHeight = 0);
// (0, 0, 0, 0) LEFT TOP NEXT_LEFT NEXT_TOP, 8 by 8 at least: up to the next constraints, or without
// them the whole parent (the aspect roots of the framed and scrollable skins).
ExtRect<float> upToNextCanvas();
// An inset of the parent: (left, top, right, bottom) LEFT TOP RIGHT BOTTOM.
ExtRect<float> insetCanvas(float left, float top, float right, float bottom);
ExtRect<float> withOrigin(ExtRect<float> rect, float x, float y, XAnchor xAnchor, YAnchor yAnchor);

// A part placed by a rect relative to the skin cell, shifted by the outer frame rect O that the
// widget's own rect covers: (P.x - O.x, P.y - O.y, (P.x + P.w) - (O.x + O.w), (P.y + P.h) - (O.y + O.h))
// LEFT TOP RIGHT BOTTOM.
ExtRect<float> shiftedByOuter(const Rect<float>& part, const Rect<float>& outer);
// The rect inset by the amount on every side.
Rect<float> insetBy(const Rect<float>& rect, float amount);

// The atlas rect of the cell (column, row) of a grid whose origin and cell size the aspect rect gives.
Rect<float> cellOf(const Rect<float>& aspectRect, float column, float row);
// A cell-relative rect moved by the cell's origin.
Rect<float> movedBy(const Rect<float>& rect, const Rect<float>& cell);
// A canvas rect (x, y, width, height) LEFT TOP RIGHT BOTTOM measured in the cell, shifted to the
// widget's own rect, the outer rect: x and y less the outer rect's origin, width and height plus the
// cell's margins beyond the outer rect on the right and at the bottom.
ExtRect<float> shiftedByOuter(float x, float y, float width, float height, const Rect<float>& cell,
                              const Rect<float>& outer);

// A row of a variable descriptor table: name, value type, up to six propagation paths in which
// "$" stands for the skin's aspect element name.
struct DescriptorRow {
    const char* name;
    VariableTypeEnum type;
    const char* paths[6];
};

// A table of rows, pushed in order; its own prefix, when given, stands for "$" in its paths.
struct DescriptorTable {
    DescriptorTable() : rows(nullptr), count(0), prefix(nullptr) {}
    template <size_t N>
    DescriptorTable(const DescriptorRow (&tableRows)[N], const char* ownPrefix = nullptr)
        : rows(tableRows), count(N), prefix(ownPrefix)
    {
    }
    // The first count rows of a longer table.
    DescriptorTable(const DescriptorRow* tableRows, size_t rowCount, const char* ownPrefix = nullptr)
        : rows(tableRows), count(rowCount), prefix(ownPrefix)
    {
    }
    const DescriptorRow* rows;
    size_t count;
    const char* prefix;
};

// The font of the texts the path selects, as variables named Prefix + ".Font." + field: family and
// size, then the flags bold, italic, underline, strike-out and raster.
#define QOR_SKIN_FONT_FLAG_ROWS(Prefix, path) \
    {Prefix ".Font.Bold", VARIABLE_TYPE_UINT8, {path ".font.bold"}}, \
    {Prefix ".Font.Italic", VARIABLE_TYPE_UINT8, {path ".font.italic"}}, \
    {Prefix ".Font.Underline", VARIABLE_TYPE_UINT8, {path ".font.underline"}}, \
    {Prefix ".Font.StrikeOut", VARIABLE_TYPE_UINT8, {path ".font.strikeOut"}}, \
    {Prefix ".Font.Raster", VARIABLE_TYPE_UINT8, {path ".font.raster"}}
#define QOR_SKIN_FONT_ROWS(Prefix, path) \
    {Prefix ".Font.Family", VARIABLE_TYPE_STRING, {path ".font.family"}}, \
    {Prefix ".Font.Size", VARIABLE_TYPE_FLOAT, {path ".font.size"}}, \
    QOR_SKIN_FONT_FLAG_ROWS(Prefix, path)

// The text and font of the captions "$_Caption*" (colour: the plain captions "$_Caption_*" only).
extern const DescriptorRow TEXT_FONT_ROWS[9];
// The icon images of "$_<action>-<state>*", Normal/OutOfFocus/MouseOn/Click/Gray for the states
// Normal and then Check, each with its sub-image id; "$" is the icon part's name up to its aspect
// name ("RegularButtonAspect_IconRect").
extern const DescriptorRow ICON_IMAGE_ROWS[20];
// The icon's size, "$_IconRect_*".
extern const DescriptorRow ICON_SIZE_ROWS[2];
// How a container view styles its items: view modes, then the text and background of the items in
// each state (normal with its font, out of focus, mouse on, selected, selected out of focus, selected
// mouse on); "$" is the node pattern of the container view ("TabStripAspectContainerView").
extern const DescriptorRow CONTAINER_VIEW_ITEM_ROWS[36];

// The backgrounds of the framed skins, "$" their aspect element name: image hidden, image, image
// sub-image id, colour hidden, colour.
extern const DescriptorRow BACKGROUND_ROWS[5];

// The six variables of a scroll bar named "$" + Bar ("$" the skin's prefix).
#define QOR_SKIN_SCROLL_BAR_ROWS(Bar) \
    {Bar ".Enabled", VARIABLE_TYPE_UINT8, {"nodes[$" Bar "].enabled"}}, \
    {Bar ".Hidden", VARIABLE_TYPE_UINT8, {"nodes[$" Bar "].hidden"}}, \
    {Bar ".Max", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].max"}}, \
    {Bar ".SmallChange", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].smallChange"}}, \
    {Bar ".LargeChange", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].largeChange"}}, \
    {Bar ".Value", VARIABLE_TYPE_FLOAT, {"nodes[$" Bar "].value"}}

// aspect element name + "_" + role + "_" + aspect name.
String partName(const char* aspectElementName, const char* role, const String& aspectName);

class SkinBuild {
public:
    SkinBuild() : m_failed(0) {}

    bool_t failed() const { return m_failed; }
    // Marks the build failed where something it needs was not made.
    void fail() { m_failed = 1; }

    // A new object of interface I, or an empty owner (and a failed build).
    template <class I>
    Held<I> create()
    {
        I* made = qor_createObject<I>();
        if (made == nullptr) m_failed = 1;
        return Held<I>(made);
    }
    // A new object of I made by the name its class registers under.
    template <class I>
    Held<I> createByName()
    {
        IObject* made = qor_createObjectFromName(qor_getNameAssociatedToType<I>(nullptr));
        I* typed = dynamic_cast<I*>(made);
        if (typed == nullptr) {
            if (made != nullptr) made->release();
            m_failed = 1;
        }
        return Held<I>(typed);
    }

    // A new element of interface I: named, placed with its canvas rect, use canvas rect 1.
    template <class I>
    Held<I> element(const String& name, const ExtRect<float>& canvas, bool_t stretch = 0)
    {
        Held<I> made = create<I>();
        if (made) place(made.get(), name, canvas, stretch);
        return made;
    }
    // A rect element with the own rect (0, 0, 100, 100).
    Held<RectPart> rectPart(const String& name, const ExtRect<float>& canvas, bool_t stretch = 0);
    // A caption: the empty text, "Liberation Sans" 10, stretch 0, painted by the text material with
    // the colour (not painted without one), its text rect, indentation, page type and vertical placement.
    Held<TextPart> caption(const String& name, const Rect<float>& rect, const ExtRect<float>& canvas,
                           IMaterial* textMaterial, const ColorRGBA<float>& colour, TextIndentationEnum indentation,
                           TextPageTypeEnum pageType, VerticalPlacementEnum vPlacement);
    // The standard framed rect frame: crop and over rect the cell, outer, inner and filled rects the
    // cell-relative rects moved by the cell; "stroke" and (unless stroke only) "fill" by the material.
    Held<FramedPart> framedRect(const String& name, const Rect<float>& cell, const Rect<float>& inner,
                                const Rect<float>& outer, IMaterial* material, bool_t strokeOnly = 0);
    // The colour background (the colour material, uniform "color" (224, 223, 227) / 255) and the
    // hidden image background, each only with its material, neither clipping, pushed into parent.
    void pushBackgrounds(Node* parent, const char* name, const String& aspectName, const ExtRect<float>& canvas,
                         IMaterial* colorMaterial, IMaterial* imageMaterial);
    // The standard client container: clip content, collision "ClientContainer" at 2.
    Held<RectPart> clientContainer(const String& name);
    // The standard client view rect "WidgetClientViewRect" departing to the widget's client page: a
    // rect element, or (I = IClientAreaElement2D<float>) a client area whose view can be scrolled.
    template <class I = RectPart>
    Held<I> clientViewRect(const ExtRect<float>& canvas, const char* widgetClassName)
    {
        Held<I> made = create<I>();
        if (!made) return made;
        made->setRect(Rect<float>(0, 0, 100, 100));
        place(made.get(), String("WidgetClientViewRect"), canvas, 0);
        made->setShortcutDeparture(String(widgetClassName), String("Widget2DClientPage"), 0);
        return made;
    }
    // A widget of interface I bound to the template's GUID, named, event parent count, placed.
    template <class I>
    Held<I> widget(const char* name, ITemplate2D<float>* boundTemplate, uint32_t eventParentCount,
                   const ExtRect<float>& canvas)
    {
        Held<I> made = createByName<I>();
        if (!made) return made;
        made->setUseCanvasRect(1);
        made->setStretchToCanvas(0);
        made->getMutableReference().refObject(nullptr, boundTemplate->getGUID());
        made->setName(String(name));
        made->setEventParentCount(eventParentCount);
        made->setCanvasRect(canvas);
        return made;
    }

    // Names and places an element (use canvas rect 1 and the stretch flag).
    static void place(Node* element, const String& name, const ExtRect<float>& canvas, bool_t stretch);
    // A drawing attribute bound to the material's GUID, with the colour as uniform 0 "color" when given.
    void paint(IElement* element, uint32_t index, IMaterial* material, const ColorRGBA<float>* colour = nullptr);
    void paint(IElement* element, uint32_t index, IMaterial* material, const ColorRGBA<float>& colour)
    {
        paint(element, index, material, &colour);
    }
    // A collision attribute with the event string and event parent at physics index 0.
    void collide(IElement* element, const char* eventString, uint32_t eventParent);
    // Hands the child to the parent; the caller's owner still releases its own reference.
    template <class P, class C>
    static void push(P* parent, const Held<C>& child)
    {
        if (parent != nullptr && child) parent->pushBack(child.get());
    }

    // An element aspect of the words whose layers are the GUIDs of the elements given (null ones,
    // elements a skin leaves out, are skipped), pushed into the content.
    void pushAspect(Content* content, const AspectWords& words, std::initializer_list<const Node*> layers);
    // Names the multi-aspect content and gives it its fill canvas rect.
    static void nameContent(Node* content, const char* name, float minWidth, float minHeight);
    // The aspect template over the content (taken over), compatible with the class, with the tables'
    // descriptors ("$" replaced by the aspect element name). An item skin also names the item class
    // and suggests the item canvas. Null when the build failed.
    ITemplate2D<float>* finish(Held<Node> content, const guid_t& compatibleClass,
                               std::initializer_list<DescriptorTable> tables = {}, const char* aspectElementName = "",
                               const guid_t* itemClass = nullptr,
                               const ItemCanvas2D<float>* suggestedItemCanvas = nullptr);

private:
    bool_t m_failed;
};

// The scroll-bar pair of the scrollable skins: "<prefix>HScrollBar" along the bottom ending at the
// vertical bar, "<prefix>VScrollBar" along the right edge ending at the horizontal bar, each naming
// the other as its next constraint; only the horizontal one disabled, with its changes set. Each
// bar is pushed into sharedIn right after its set-up when one is given.
struct ScrollBarPair {
    Held<ScrollBar> horizontal;
    Held<ScrollBar> vertical;
};
// A scroll bar widget bound to the template's GUID: named, event parent count 1, its behaviour,
// placed by the canvas rect.
Held<ScrollBar> embeddedScrollBar(SkinBuild& build, const char* name, ITemplate2D<float>* boundTemplate,
                                  ScrollBarWidget2DBehaviorEnum behavior, const ExtRect<float>& canvas);
ScrollBarPair makeScrollBarPair(SkinBuild& build, const char* prefix, ITemplate2D<float>* hTemplate,
                                ITemplate2D<float>* vTemplate, Content* sharedIn);
// The aspect root of a scrollable skin: (0, 0, 0, 0) LEFT TOP NEXT_LEFT NEXT_TOP, 8 by 8 at least, up
// to the scroll bars, which are its next constraints (none when the pair is empty).
void placeBesideScrollBars(Node* root, const ScrollBarPair& bars);

// One border variant of a framed container skin: its feature ("Normal", "NoBorder", "ThinBorder"),
// the container, inner frame and background rects relative to the cell, the thin border flag and
// the frame material (none without a frame).
struct BorderVariant {
    const char* feature;
    Rect<float> container;
    Rect<float> inner;
    Rect<float> background;
    bool_t thinBorder;
    IMaterial* frame;
};

// The frame of a framed skin's aspect, "<name>_FramedRect_<aspect name>" filling the parent: a framed
// rect cut from the cell and stroked with the material or, with the thin border flag, a rect
// stroked in black with it.
void pushFrame(SkinBuild& build, Node* parent, const char* aspectElementName, const String& aspectName,
               bool_t thinBorder, const Rect<float>& cell, const Rect<float>& inner, const Rect<float>& outer,
               IMaterial* frameMaterial);

// The clipping client container "<name>_Container_<aspect name>" (hits reported as "ClientContainer"
// two levels up) placed by the canvas rect, holding the client area "WidgetClientViewRect" whose view
// departs to the widget's client page.
void pushClientArea(SkinBuild& build, Node* parent, const char* aspectElementName, const String& aspectName,
                    const ExtRect<float>& canvas, const char* widgetClassName);

// The framed container aspect element of the tool bar and scroll client area skins (in
// qor_utilsToolBars.cpp): an optional frame (a framed rect cut from the cell, or with the thin
// border flag a rect stroked in black), optional colour and image backgrounds, and the clipping
// client container holding the client view. Parts are placed by the cell-relative rects shifted by
// the outer rect. The trailing flags of its full form never vary and are left out.
Held<Node> createResizableFramedContainerAspect(SkinBuild& build, const char* aspectElementName,
                                                const String& aspectName, const char* widgetClassName,
                                                const Rect<float>& cell, const Rect<float>& container,
                                                const Rect<float>& inner, const Rect<float>& outer,
                                                const Rect<float>& background, bool_t thinBorder,
                                                IMaterial* frameMaterial, IMaterial* colorMaterial,
                                                IMaterial* imageMaterial);

// A framed container skin (in qor_utilsToolBars.cpp): into the content, after any shared children,
// one framed container aspect element "<prefix>Aspect" per border variant, placed up to the scroll
// bars when there are any (the bars then also in each aspect's layers); the content named
// "<prefix>TemplateContent" and the template, compatible with the class, with the tables' variables.
ITemplate2D<float>* finishFramedContainerSkin(SkinBuild& build, Held<Content> content, const char* prefix,
                                              const Rect<float>& cell, const Rect<float>& outer,
                                              const BorderVariant (&variants)[3], IMaterial* colorMaterial,
                                              IMaterial* imageMaterial, const ScrollBarPair& bars,
                                              const guid_t& compatibleClass,
                                              std::initializer_list<DescriptorTable> tables);

// Logs the WARNING of a builder given a null required argument, and answers true when any is null.
bool_t anyNullArgument(const char* signature, std::initializer_list<const void*> arguments);

} // namespace skin
} // namespace qor

#endif
