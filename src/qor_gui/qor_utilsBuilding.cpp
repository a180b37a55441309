/*
 * Supplies the shared pieces from which widget templates of a skin are built: tables tying
 * variable names to property paths, arithmetic for anchored rectangles, and helpers that create,
 * paint and nest elements. A caller creates parts, pushes them under a parent and lists them as
 * layers of an aspect; finish then takes the content, turns the table rows into variable
 * descriptors and hands out the template. Element names join the two halves, since partName
 * composes the names that many table paths search for, so both must change together. Creation can
 * fail along the way, so handles are tested for null, and finish yields no template once m_failed
 * is set.
 */
#include "qor_utilsBuilding.h"

#include "qor_log.h"

#include <string>

namespace qor {
namespace skin {

namespace {

// The descriptor creation of each value type, by its code; null for the codes without descriptors.
typedef IVariableDescriptorAbstract* (*DescriptorCreator)();

// Gives each value type a function with the same signature, so creators for different T fit in one
// array of plain pointers; the concrete descriptor leaves through its abstract base.
template <typename T>
IVariableDescriptorAbstract* createDescriptorOf()
{
    return qor_createObject<IVariableDescriptor<T> >();
}

// Passed to QOR_VALUE_TYPES as the operation for each entry. It expands to an assignment inside
// the DescriptorCreators constructor, which is why the bare name g_creators resolves there.
#define QOR_SKIN_DESCRIPTOR_CREATOR(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, g_creators[code] = &createDescriptorOf<Type>;)

// Lookup table indexed directly by type code. The array is zeroed before the constructor body
// runs, so a code that gets no assignment keeps a null pointer, and createDescriptor depends on
// that.
struct DescriptorCreators {
    // The extra element makes the code VARIABLE_TYPE_OBJECT_REFERENCE itself a valid index.
    DescriptorCreator g_creators[VARIABLE_TYPE_OBJECT_REFERENCE + 1] = {};
    DescriptorCreators() { QOR_VALUE_TYPES(QOR_SKIN_DESCRIPTOR_CREATOR) }
};

#undef QOR_SKIN_DESCRIPTOR_CREATOR

// Returns null for a code outside the table or without a creator; finish treats that as a failed
// build.
IVariableDescriptorAbstract* createDescriptor(VariableTypeEnum type)
{
    // Built on the first call and only read afterwards; the language makes this initialisation
    // happen once even with several threads.
    static const DescriptorCreators table;
    // As an unsigned number a negative code becomes very large, so the single upper comparison
    // below rejects it too.
    const unsigned int code = static_cast<unsigned int>(type);
    // The range test has to come first, because it keeps the array access after it within bounds.
    if (code > VARIABLE_TYPE_OBJECT_REFERENCE || table.g_creators[code] == nullptr) return nullptr;
    return table.g_creators[code]();
}

// The path with every "$" replaced by the aspect element name.
String expandPath(const char* path, const char* aspectElementName)
{
    // Copies character by character, so each "$" is replaced, however many there are, and "*"
    // passes through untouched. Neither pointer is tested: path must be a terminated string, and
    // so must the name if the path holds a "$".
    std::string text;
    for (const char* at = path; *at != '\0'; ++at) {
        if (*at == '$')
            text += aspectElementName;
        else
            text += *at;
    }
    return String(text.c_str());
}

} // namespace

// The row counts of these tables are written by hand. Too many rows fail to compile, but too few
// leave empty rows at the end, so adjust the number whenever a row is added or removed.
const DescriptorRow TEXT_FONT_ROWS[9] = {
    {"Text.String", VARIABLE_TYPE_STRING, {"nodes[$_Caption*].text"}},
    {"Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {"nodes[$_Caption_*].graphicsAttributes[fill].uniforms[0]"}},
    QOR_SKIN_FONT_ROWS("Text", "nodes[$_Caption*]"),
};

// Builds two rows by joining adjacent literals, so both arguments must be string literals. With
// "Icon.Gray" and "Gray-Normal" the first row is "Icon.Gray.Image" with a path that starts
// "nodes[$_Gray-Normal*]".
#define QOR_SKIN_ICON_ROWS(Variable, look) \
    {Variable ".Image", VARIABLE_TYPE_GUID, {"nodes[$_" look "*].graphicsAttributes[fill].textureSlots[0]"}}, \
    {Variable ".Image.SubImageID", VARIABLE_TYPE_UINT32, \
     {"nodes[$_" look "*].graphicsAttributes[fill].subImageIDSlots[0]"}}

// Ten uses of two rows each give 20. The looks put action before state, the same order as
// AspectWords::name, so "Normal-Check" stands for action "Normal" with state "Check".
const DescriptorRow ICON_IMAGE_ROWS[20] = {
    QOR_SKIN_ICON_ROWS("Icon", "Normal-Normal"),
    QOR_SKIN_ICON_ROWS("Icon.OutOfFocus", "OutOfFocus-Normal"),
    QOR_SKIN_ICON_ROWS("Icon.MouseOn", "MouseOn-Normal"),
    QOR_SKIN_ICON_ROWS("Icon.Click", "Click-Normal"),
    QOR_SKIN_ICON_ROWS("Icon.Gray", "Gray-Normal"),
    QOR_SKIN_ICON_ROWS("Icon.Selected", "Normal-Check"),
    QOR_SKIN_ICON_ROWS("Icon.Selected.OutOfFocus", "OutOfFocus-Check"),
    QOR_SKIN_ICON_ROWS("Icon.Selected.MouseOn", "MouseOn-Check"),
    QOR_SKIN_ICON_ROWS("Icon.Selected.Click", "Click-Check"),
    QOR_SKIN_ICON_ROWS("Icon.Selected.Gray", "Gray-Check"),
};

#undef QOR_SKIN_ICON_ROWS

const ColorRGBA<float> COLOUR_BLACK(0, 0, 0, 1);
const ColorRGBA<float> COLOUR_WHITE(1, 1, 1, 1);
// Channels run from 0 to 1, so 157 of 255 becomes about 0.616. The float literals matter: integer
// division would give 0.
const ColorRGBA<float> COLOUR_CAPTION_GRAY(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1);
const ColorRGBA<float> COLOUR_BACKGROUND(224.0f / 255.0f, 223.0f / 255.0f, 227.0f / 255.0f, 1);

// The paths rely on the roles "ImageBackground" and "ColorBackground" that pushBackgrounds passes
// to partName. The image part starts hidden there, so a template that shows an image has to set
// Background.Image.Hidden to 0 as well.
const DescriptorRow BACKGROUND_ROWS[5] = {
    {"Background.Image.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ImageBackground_*].hidden"}},
    {"Background.Image", VARIABLE_TYPE_GUID, {"nodes[$_ImageBackground_*].graphicsAttributes[fill].textureSlots[0]"}},
    {"Background.Image.SubImageID", VARIABLE_TYPE_UINT32,
     {"nodes[$_ImageBackground_*].graphicsAttributes[fill].subImageIDSlots[0]"}},
    {"Background.Color.Hidden", VARIABLE_TYPE_UINT8, {"nodes[$_ColorBackground_*].hidden"}},
    {"Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT,
     {"nodes[$_ColorBackground_*].graphicsAttributes[fill].uniforms[0]"}},
};

// These paths reach into canvasRect, the rectangle that place assigns, and not the one given
// through setRect.
const DescriptorRow ICON_SIZE_ROWS[2] = {
    {"Icon.Width", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.width"}},
    {"Icon.Height", VARIABLE_TYPE_FLOAT, {"nodes[$_IconRect_*].canvasRect.height"}},
};

// Addresses the element whose name is exactly the "$" replacement, without a role or aspect after
// it, unlike the tables above.
#define QOR_SKIN_VIEW(tail) "nodes[$]." tail
// Takes the look in two spellings: with dots for the variable name and joined for the property.
// ".Selected.MouseOn" and "SelectedMouseOn" give "ContainerView.Item.Selected.MouseOn.Text.Color"
// and "nodes[$].itemSelectedMouseOnTextColor".
#define QOR_SKIN_ITEM_LOOK_ROWS(Look, look) \
    {"ContainerView.Item" Look ".Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {QOR_SKIN_VIEW("item" look "TextColor")}}, \
    {"ContainerView.Item" Look ".Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, \
     {QOR_SKIN_VIEW("item" look "BackgroundColor")}}, \
    {"ContainerView.Item" Look ".Background.ImageGUID", VARIABLE_TYPE_GUID, \
     {QOR_SKIN_VIEW("item" look "BackgroundImageGUID")}}, \
    {"ContainerView.Item" Look ".Background.SubImageID", VARIABLE_TYPE_UINT32, \
     {QOR_SKIN_VIEW("item" look "BackgroundSubImageID")}}, \
    {"ContainerView.Item" Look ".Background.Type", VARIABLE_TYPE_INT32, {QOR_SKIN_VIEW("item" look "BackgroundType")}}

// Eleven rows written out plus five looks of five rows make 36. The plain item look is spelled out
// and has four font rows, which the macro does not produce for the other looks.
const DescriptorRow CONTAINER_VIEW_ITEM_ROWS[36] = {
    {"ContainerView.ViewMode", VARIABLE_TYPE_INT32, {QOR_SKIN_VIEW("viewMode")}},
    {"ContainerView.TreeViewMode", VARIABLE_TYPE_INT32, {QOR_SKIN_VIEW("treeViewMode")}},
    {"ContainerView.Item.Text.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {QOR_SKIN_VIEW("itemTextColor")}},
    {"ContainerView.Item.Text.Font.Family", VARIABLE_TYPE_STRING, {QOR_SKIN_VIEW("itemTextFont.family")}},
    {"ContainerView.Item.Text.Font.Size", VARIABLE_TYPE_FLOAT, {QOR_SKIN_VIEW("itemTextFont.size")}},
    {"ContainerView.Item.Text.Font.Bold", VARIABLE_TYPE_UINT8, {QOR_SKIN_VIEW("itemTextFont.bold")}},
    {"ContainerView.Item.Text.Font.Italic", VARIABLE_TYPE_UINT8, {QOR_SKIN_VIEW("itemTextFont.italic")}},
    {"ContainerView.Item.Background.Color", VARIABLE_TYPE_COLOR_RGBA_FLOAT, {QOR_SKIN_VIEW("itemBackgroundColor")}},
    {"ContainerView.Item.Background.ImageGUID", VARIABLE_TYPE_GUID, {QOR_SKIN_VIEW("itemBackgroundImageGUID")}},
    {"ContainerView.Item.Background.SubImageID", VARIABLE_TYPE_UINT32, {QOR_SKIN_VIEW("itemBackgroundSubImageID")}},
    {"ContainerView.Item.Background.Type", VARIABLE_TYPE_INT32, {QOR_SKIN_VIEW("itemBackgroundType")}},
    QOR_SKIN_ITEM_LOOK_ROWS(".OutOfFocus", "OutOfFocus"),
    QOR_SKIN_ITEM_LOOK_ROWS(".MouseOn", "MouseOn"),
    QOR_SKIN_ITEM_LOOK_ROWS(".Selected", "Selected"),
    QOR_SKIN_ITEM_LOOK_ROWS(".Selected.OutOfFocus", "SelectedOutOfFocus"),
    QOR_SKIN_ITEM_LOOK_ROWS(".Selected.MouseOn", "SelectedMouseOn"),
};

#undef QOR_SKIN_VIEW
#undef QOR_SKIN_ITEM_LOOK_ROWS

// Joins element, role and aspect with underscores, for example "Button", "Caption" and
// "Normal-Check-Base" to "Button_Caption_Normal-Check-Base". Paths such as "nodes[$_Caption_*]"
// depend on this order and on the separators.
String partName(const char* aspectElementName, const char* role, const String& aspectName)
{
    return String((std::string(aspectElementName) + "_" + role + "_" + aspectName.m_data).c_str());
}

String AspectWords::name() const
{
    return String((std::string(action) + "-" + state + "-" + feature).c_str());
}

// Uses the reverse word order of name and no hyphens: feature "Base", state "Check" and action
// "Click" give "BaseCheckClick" here but "Click-Check-Base" there. The two strings are not
// interchangeable.
String AspectWords::key() const
{
    return String((std::string(feature) + state + action).c_str());
}

// Pairs each offset with its own anchor and leaves the maximum sizes and the origin at their
// defaults. The constructor takes minimum and maximum alternately, width first, so keep that order
// when editing.
ExtRect<float> canvasRect(float x, float y, float width, float height, XAnchor xAnchor, YAnchor yAnchor,
                          WAnchor widthAnchor, HAnchor heightAnchor, float minWidth, float minHeight)
{
    return ExtRect<float>(Rect<float>(x, y, width, height), anchorValue(xAnchor), anchorValue(yAnchor),
                          anchorValue(widthAnchor), anchorValue(heightAnchor), minWidth,
                          ExtRect<float>::DEFAULT_MAX_SIZE, minHeight, ExtRect<float>::DEFAULT_MAX_SIZE,
                          ExtVector2<float>());
}

// Width and height are offsets from the right and bottom anchors here, so four zeros make every
// edge coincide with the parent's.
ExtRect<float> fillCanvas(float minWidth, float minHeight)
{
    return canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM, minWidth, minHeight);
}

// The far edges stop at the next element's left and top, so the element also needs its next
// constraints set, as placeBesideScrollBars does.
ExtRect<float> upToNextCanvas()
{
    return canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::NEXT_LEFT, HAnchor::NEXT_TOP, 8, 8);
}

// All four values are signed offsets from the edge of the same name. A margin of 4 all round is
// therefore 4, 4, -4, -4, with negative numbers on the right and bottom.
ExtRect<float> insetCanvas(float left, float top, float right, float bottom)
{
    return canvasRect(left, top, right, bottom, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM);
}

// The rectangle comes in by value, so the caller's own copy keeps its origin.
ExtRect<float> withOrigin(ExtRect<float> rect, float x, float y, XAnchor xAnchor, YAnchor yAnchor)
{
    rect.origin = ExtVector2<float>(Vector2<float>(x, y), anchorValue(xAnchor), anchorValue(yAnchor));
    return rect;
}

// Expresses part as edge offsets from outer, both given in the same coordinates. For part (10, 10,
// 80, 20) in outer (0, 0, 100, 40) the right offset is 90 - 100 = -10 and the bottom one 30 - 40 =
// -10.
ExtRect<float> shiftedByOuter(const Rect<float>& part, const Rect<float>& outer)
{
    return insetCanvas(part.x - outer.x, part.y - outer.y, (part.x + part.width) - (outer.x + outer.width),
                       (part.y + part.height) - (outer.y + outer.height));
}

// The size shrinks by twice the amount because both opposite sides move: (0, 0, 100, 40) inset by
// 3 is (3, 3, 94, 34). The result is not clamped, so keep the amount below half the smaller side.
Rect<float> insetBy(const Rect<float>& rect, float amount)
{
    return Rect<float>(rect.x + amount, rect.y + amount, rect.width - 2 * amount, rect.height - 2 * amount);
}

// Steps by whole aspect sizes from the first cell: for (0, 0, 50, 20), column 2 and row 1 give
// (100, 20, 50, 20).
Rect<float> cellOf(const Rect<float>& aspectRect, float column, float row)
{
    return Rect<float>(aspectRect.x + aspectRect.width * column, aspectRect.y + aspectRect.height * row,
                       aspectRect.width, aspectRect.height);
}

// Only the position of the cell is used; the size stays that of rect.
Rect<float> movedBy(const Rect<float>& rect, const Rect<float>& cell)
{
    return Rect<float>(rect.x + cell.x, rect.y + cell.y, rect.width, rect.height);
}

// Here width and height are offsets from the cell's far edges, not sizes, and the cell's position
// is not read. With x 4, width -4, a cell 100 wide and an outer rectangle at x 2 that is 96 wide,
// left is 4 - 2 = 2 and right is -4 + 100 - 96 - 2 = -2.
ExtRect<float> shiftedByOuter(float x, float y, float width, float height, const Rect<float>& cell,
                              const Rect<float>& outer)
{
    return insetCanvas(x - outer.x, y - outer.y, width + cell.width - outer.width - outer.x,
                       height + cell.height - outer.height - outer.y);
}

// Dereferences element without a test, so each caller checks its handle first.
void SkinBuild::place(Node* element, const String& name, const ExtRect<float>& canvas, bool_t stretch)
{
    element->setName(name);
    element->setCanvasRect(canvas);
    element->setUseCanvasRect(1);
    element->setStretchToCanvas(stretch);
}

// Returns an empty handle when creation fails. Callers test it before using it directly, while
// paint and collide accept the null pointer it gives.
Held<RectPart> SkinBuild::rectPart(const String& name, const ExtRect<float>& canvas, bool_t stretch)
{
    Held<RectPart> made = create<RectPart>();
    if (!made) return made;
    made->setRect(Rect<float>(0, 0, 100, 100));
    place(made.get(), name, canvas, stretch);
    return made;
}

// The text starts empty. For the Text rows to reach it, the name must carry the "Caption" role
// that their paths look for. Without a material the part is still returned, only without a fill
// attribute.
Held<TextPart> SkinBuild::caption(const String& name, const Rect<float>& rect, const ExtRect<float>& canvas,
                                  IMaterial* textMaterial, const ColorRGBA<float>& colour,
                                  TextIndentationEnum indentation, TextPageTypeEnum pageType,
                                  VerticalPlacementEnum vPlacement)
{
    Held<TextPart> made = create<TextPart>();
    if (!made) return made;
    made->setRect(rect);
    made->setText(String(""));
    made->setIndentation(indentation);
    made->getMutableFont().m_family = String("Liberation Sans");
    made->getMutableFont().m_size = 10;
    made->getMutablePage().m_pageType = pageType;
    made->getMutablePage().m_vPlacement = static_cast<int32_t>(vPlacement);
    place(made.get(), name, canvas, 0);
    if (textMaterial != nullptr) paint(made.get(), FILL, textMaterial, colour);
    return made;
}

// Takes inner and outer relative to the cell and moves them to its position, whereas crop and over
// rectangles are the cell itself. With a cell at (100, 20), an outer rectangle (2, 2, 96, 36)
// becomes (102, 22, 96, 36).
Held<FramedPart> SkinBuild::framedRect(const String& name, const Rect<float>& cell, const Rect<float>& inner,
                                       const Rect<float>& outer, IMaterial* material, bool_t strokeOnly)
{
    Held<FramedPart> made = create<FramedPart>();
    if (!made) return made;
    made->setName(name);
    made->setCropRect(cell);
    made->setOverRect(cell);
    made->setOuterRect(movedBy(outer, cell));
    made->setInnerRect(movedBy(inner, cell));
    made->setFilledRect(movedBy(inner, cell));
    place(made.get(), name, fillCanvas(), 0);
    paint(made.get(), STROKE, material);
    if (!strokeOnly) paint(made.get(), FILL, material);
    return made;
}

// A null material leaves out the matching part, so a caller can ask for either background, both or
// none. The colour part is pushed before the image part, which fixes their order under the parent.
void SkinBuild::pushBackgrounds(Node* parent, const char* name, const String& aspectName, const ExtRect<float>& canvas,
                                IMaterial* colorMaterial, IMaterial* imageMaterial)
{
    if (colorMaterial != nullptr) {
        Held<RectPart> colour = rectPart(partName(name, "ColorBackground", aspectName), canvas);
        if (colour) colour->setClipContent(0);
        // Needs no test of its own, since paint returns at once for a null element.
        paint(colour.get(), FILL, colorMaterial, COLOUR_BACKGROUND);
        push(parent, colour);
    }
    if (imageMaterial != nullptr) {
        Held<RectPart> image = rectPart(partName(name, "ImageBackground", aspectName), canvas);
        if (image) {
            image->setClipContent(0);
            image->setHidden(1);
        }
        paint(image.get(), FILL, imageMaterial);
        push(parent, image);
    }
}

// Clips its content and carries the same collision event as the container made in pushClientArea,
// but always fills its parent.
Held<RectPart> SkinBuild::clientContainer(const String& name)
{
    Held<RectPart> made = rectPart(name, fillCanvas());
    if (!made) return made;
    made->setClipContent(1);
    collide(made.get(), "ClientContainer", 2);
    return made;
}

// Completes the attribute before attaching it, so a failed creation leaves the element's slot as
// it was instead of half set. The index selects the slot, such as FILL or STROKE, and material
// must not be null because its GUID is read.
void SkinBuild::paint(IElement* element, uint32_t index, IMaterial* material, const ColorRGBA<float>* colour)
{
    if (element == nullptr) return;
    Held<IDrawingAttribute> attribute = create<IDrawingAttribute>();
    if (!attribute) return;
    attribute->setEnabled(1);
    attribute->getMutableMaterial().refObject(nullptr, material->getGUID());
    // With a null colour no uniform is inserted. Otherwise it goes in at position 0, which is
    // where the table paths ending in "uniforms[0]" expect it.
    if (colour != nullptr) {
        Held<IVariableValue<ColorRGBA<float> > > value = create<IVariableValue<ColorRGBA<float> > >();
        if (!value) return;
        value->setName(String("color"));
        value->setValue(*colour);
        // The attribute takes the value over.
        attribute->insertMaterialUniform(0, value.take());
    }
    element->setGraphicsAttribute(index, attribute.get());
}

// Uses physics slot 0 every time, so an element can carry one collision attribute set through
// here.
void SkinBuild::collide(IElement* element, const char* eventString, uint32_t eventParent)
{
    if (element == nullptr) return;
    Held<ICollisionAttribute> attribute = createByName<ICollisionAttribute>();
    if (!attribute) return;
    attribute->setEventString(String(eventString));
    attribute->setEventParent(eventParent);
    element->setPhysicsAttribute(0, attribute.get());
}

// Records layers by GUID only, so the nodes must also be pushed into the content tree. The order
// of the list is kept.
void SkinBuild::pushAspect(Content* content, const AspectWords& words, std::initializer_list<const Node*> layers)
{
    if (content == nullptr) return;
    Held<IElementAspect> aspect = create<IElementAspect>();
    if (!aspect) return;
    aspect->setFeature(String(words.feature));
    aspect->setState(String(words.state));
    aspect->setAction(String(words.action));
    for (const Node* layer : layers) {
        // A part that could not be made, or was left out on purpose, arrives as null and is
        // skipped.
        if (layer != nullptr) aspect->pushBackElementLayer(layer->getGUID());
    }
    content->pushBackAspect(aspect.get());
}

void SkinBuild::nameContent(Node* content, const char* name, float minWidth, float minHeight)
{
    if (content != nullptr) place(content, String(name), fillCanvas(minWidth, minHeight), 0);
}

// Takes the content handle by value, so the caller gives it up even when null is returned. The
// finished template passes to the caller through take. Item class and suggested canvas are
// optional and are set only when their pointers are not null.
ITemplate2D<float>* SkinBuild::finish(Held<Node> content, const guid_t& compatibleClass,
                                      std::initializer_list<DescriptorTable> tables, const char* aspectElementName,
                                      const guid_t* itemClass, const ItemCanvas2D<float>* suggestedItemCanvas)
{
    if (m_failed || !content) return nullptr;
    Held<IDynamicTemplate2D<float> > made = create<IDynamicTemplate2D<float> >();
    if (!made) return nullptr;
    made->setCompatibleClassGUID(compatibleClass);
    if (itemClass != nullptr) made->setCompatibleItemClassGUID(*itemClass);
    if (suggestedItemCanvas != nullptr) made->setSuggestedItemCanvas2D(*suggestedItemCanvas);
    made->setContent(content.get());
    // The template has the content by now, and nothing below may use this handle again.
    content.reset();
    for (const DescriptorTable& table : tables) {
        for (const DescriptorRow* row = table.rows; row != table.rows + table.count; ++row) {
            Held<IVariableDescriptorAbstract> descriptor(createDescriptor(row->type));
            if (!descriptor) {
                // The flag outlives this call, so a later finish on the same build returns null
                // too.
                m_failed = 1;
                return nullptr;
            }
            descriptor->setName(String(row->name));
            for (const char* path : row->paths) {
                // Unused entries of the path array are null, so the first null ends the list and
                // anything after it would be ignored.
                if (path == nullptr) break;
                // A table's own prefix wins over the common element name, which lets one template
                // address several elements. With prefix "Header", "nodes[$_Caption*].text" becomes
                // "nodes[Header_Caption*].text" whatever aspectElementName is.
                descriptor->pushBackPropagationPath(
                    expandPath(path, table.prefix != nullptr ? table.prefix : aspectElementName));
            }
            made->pushBackVariableDescriptor(descriptor.get());
        }
    }
    return made.take();
}

// Links the bar to its template by GUID, so boundTemplate must not be null. The bar is returned
// without a parent; makeScrollBarPair pushes it.
Held<ScrollBar> embeddedScrollBar(SkinBuild& build, const char* name, ITemplate2D<float>* boundTemplate,
                                  ScrollBarWidget2DBehaviorEnum behavior, const ExtRect<float>& canvas)
{
    Held<ScrollBar> bar = build.createByName<ScrollBar>();
    if (!bar) return bar;
    bar->setName(String(name));
    bar->setEventParentCount(1);
    bar->setBehavior(behavior);
    bar->setCanvasRect(canvas);
    bar->setUseCanvasRect(1);
    bar->setStretchToCanvas(0);
    bar->getMutableReference().refObject(nullptr, boundTemplate->getGUID());
    return bar;
}

ScrollBarPair makeScrollBarPair(SkinBuild& build, const char* prefix, ITemplate2D<float>* hTemplate,
                                ITemplate2D<float>* vTemplate, Content* sharedIn)
{
    ScrollBarPair pair;
    // The top lies 16 above the parent's bottom and the lower edge on it, giving a strip 16 high.
    // Its right end stops at the next element's left, which the link below makes the vertical bar.
    pair.horizontal = embeddedScrollBar(build, (std::string(prefix) + "HScrollBar").c_str(), hTemplate,
                                        ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H,
                                        canvasRect(0, -16, 0, 0, XAnchor::LEFT, YAnchor::BOTTOM, WAnchor::NEXT_LEFT,
                                                   HAnchor::BOTTOM, 48, 8));
    if (pair.horizontal) {
        pair.horizontal->setEnabled(0);
        pair.horizontal->setSmallChange(16);
        pair.horizontal->setLargeChange(1658);
    }
    SkinBuild::push(sharedIn, pair.horizontal);
    pair.vertical = embeddedScrollBar(build, (std::string(prefix) + "VScrollBar").c_str(), vTemplate,
                                      ScrollBarWidget2DBehaviorEnum::BEHAVIOR_V,
                                      canvasRect(-16, 0, 0, 0, XAnchor::RIGHT, YAnchor::TOP, WAnchor::RIGHT,
                                                 HAnchor::NEXT_TOP, 8, 48));
    SkinBuild::push(sharedIn, pair.vertical);
    // Each link needs the other bar's GUID, so both bars must exist first. The handles are still
    // read here after being pushed, so push has to leave them filled.
    if (pair.horizontal && pair.vertical) {
        pair.horizontal->getMutableHConstraintNext().refObject(nullptr, pair.vertical->getGUID());
        pair.vertical->getMutableVConstraintNext().refObject(nullptr, pair.horizontal->getGUID());
    }
    return pair;
}

// Fits root into the space the two bars leave free. The links cross over: the horizontal
// constraint points to the vertical bar, whose left edge limits the width, and the vertical
// constraint to the horizontal bar. They are set only when both bars exist.
void placeBesideScrollBars(Node* root, const ScrollBarPair& bars)
{
    if (root == nullptr) return;
    root->setCanvasRect(upToNextCanvas());
    root->setUseCanvasRect(1);
    root->setStretchToCanvas(0);
    if (bars.horizontal && bars.vertical) {
        root->getMutableHConstraintNext().refObject(nullptr, bars.vertical->getGUID());
        root->getMutableVConstraintNext().refObject(nullptr, bars.horizontal->getGUID());
    }
}

// Both variants get the same "FramedRect" name, so a path finds either one. The thin border is a
// black stroke around the full canvas and ignores cell, inner and outer; the other passes
// strokeOnly as 1, so no fill is painted.
void pushFrame(SkinBuild& build, Node* parent, const char* aspectElementName, const String& aspectName,
               bool_t thinBorder, const Rect<float>& cell, const Rect<float>& inner, const Rect<float>& outer,
               IMaterial* frameMaterial)
{
    const String name = partName(aspectElementName, "FramedRect", aspectName);
    if (thinBorder) {
        Held<RectPart> line = build.rectPart(name, fillCanvas());
        build.paint(line.get(), STROKE, frameMaterial, COLOUR_BLACK);
        SkinBuild::push(parent, line);
    } else {
        Held<FramedPart> frame = build.framedRect(name, cell, inner, outer, frameMaterial, 1);
        SkinBuild::push(parent, frame);
    }
}

// Nests two elements: an outer container that takes the canvas and clips, and a view that fills
// it. The view is thereby cut off at the container's edges.
void pushClientArea(SkinBuild& build, Node* parent, const char* aspectElementName, const String& aspectName,
                    const ExtRect<float>& canvas, const char* widgetClassName)
{
    Held<RectPart> client = build.rectPart(partName(aspectElementName, "Container", aspectName), canvas);
    if (client) client->setClipContent(1);
    build.collide(client.get(), "ClientContainer", 2);
    SkinBuild::push(parent, client);
    Held<IClientAreaElement2D<float> > view =
        build.clientViewRect<IClientAreaElement2D<float> >(fillCanvas(), widgetClassName);
    SkinBuild::push(client.get(), view);
}

// Stops at the first null and logs one warning, however many arguments are missing. It only
// reports, so the caller has to do the return of NULL that the message announces; an empty list
// counts as complete.
bool_t anyNullArgument(const char* signature, std::initializer_list<const void*> arguments)
{
    for (const void* argument : arguments) {
        if (argument == nullptr) {
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                         "A required argument is NULL. Return NULL");
            return 1;
        }
    }
    return 0;
}

} // namespace skin
} // namespace qor
