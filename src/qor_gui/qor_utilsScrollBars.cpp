// The scroll bar and step bar skins: trees of embedded button widgets, with no drawing of their own.
#include "qor_utils.h"
#include "qor_utilsBuilding.h"

namespace qor {

using namespace skin;

namespace {

const char* const SCROLL_BAR_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateScrollBarAspectTemplate(qor::ITemplate2D<float>**, bool_t)";
const char* const STEP_BAR_SIGNATURE =
    "qor::ITemplate2D<float>* qor::guiCreateStepBarAspectTemplate(qor::ITemplate2D<float>**, bool_t)";

// A canvas rect for each orientation.
struct Oriented {
    ExtRect<float> horizontal;
    ExtRect<float> vertical;

    const ExtRect<float>& of(bool_t isVertical) const { return isVertical != 0 ? vertical : horizontal; }
};

const Oriented SMALL_SUB = {
    canvasRect(0, 0, 16, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::BOTTOM, 8, 8),
    canvasRect(0, 0, 0, 16, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::HEIGHT, 8, 8)};
const Oriented SMALL_ADD = {
    canvasRect(-16, 0, 16, 0, XAnchor::RIGHT, YAnchor::TOP, WAnchor::WIDTH, HAnchor::BOTTOM, 8, 8),
    canvasRect(0, -16, 0, 16, XAnchor::LEFT, YAnchor::BOTTOM, WAnchor::RIGHT, HAnchor::HEIGHT, 8, 8)};
const Oriented TRACK = {insetCanvas(16, 0, -16, 0), insetCanvas(0, 16, 0, -16)};
const Oriented LARGE_SUB = {
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::NEXT_LEFT, HAnchor::BOTTOM),
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::NEXT_TOP)};
const Oriented LARGE_ADD = {
    canvasRect(0, 0, 0, 0, XAnchor::PREV_RIGHT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM),
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::PREV_BOTTOM, WAnchor::RIGHT, HAnchor::BOTTOM)};
// Placed in percent of the track, 15 percent long but never less than 16.
const Oriented SLIDE = {canvasRect(0, 0, 15, 0, XAnchor::PARENT_WIDTH_PERCENT_WITHOUT_WIDTH, YAnchor::TOP,
                                   WAnchor::PARENT_WIDTH_PERCENT, HAnchor::BOTTOM, 16, 8),
                        canvasRect(0, 0, 0, 15, XAnchor::LEFT, YAnchor::PARENT_HEIGHT_PERCENT_WITHOUT_HEIGHT,
                                   WAnchor::RIGHT, HAnchor::PARENT_HEIGHT_PERCENT, 8, 16)};
const Oriented LARGE_SUB_GRAY = {
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::PARENT_WIDTH, HAnchor::BOTTOM),
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::PARENT_HEIGHT)};
const Oriented STEP_ADD = {
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::CENTER, HAnchor::BOTTOM, 8, 8),
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::TOP, WAnchor::RIGHT, HAnchor::CENTER, 8, 8)};
const Oriented STEP_SUB = {
    canvasRect(0, 0, 0, 0, XAnchor::CENTER, YAnchor::TOP, WAnchor::RIGHT, HAnchor::BOTTOM, 8, 8),
    canvasRect(0, 0, 0, 0, XAnchor::LEFT, YAnchor::CENTER, WAnchor::RIGHT, HAnchor::BOTTOM, 8, 8)};

const DescriptorRow g_horizontalSlideRows[] = {
    {"Slide.Position", VARIABLE_TYPE_FLOAT, {"nodes[SlideButton].canvasRect.x"}},
    {"Slide.Size", VARIABLE_TYPE_FLOAT, {"nodes[SlideButton].canvasRect.width"}},
};
const DescriptorRow g_verticalSlideRows[] = {
    {"Slide.Position", VARIABLE_TYPE_FLOAT, {"nodes[SlideButton].canvasRect.y"}},
    {"Slide.Size", VARIABLE_TYPE_FLOAT, {"nodes[SlideButton].canvasRect.height"}},
};

// Tests the array and its first count entries.
bool_t anyNullTemplate(const char* signature, ITemplate2D<float>** templates, size_t count)
{
    if (anyNullArgument(signature, {templates})) return 1;
    for (size_t index = 0; index < count; ++index)
        if (anyNullArgument(signature, {templates[index]})) return 1;
    return 0;
}

// An embedded button of the bars: event parent count 1.
Held<Button> barButton(SkinBuild& build, const char* name, ITemplate2D<float>* boundTemplate,
                       const ExtRect<float>& canvas)
{
    return build.widget<Button>(name, boundTemplate, 1, canvas);
}

// One aspect of the scroll bar: the two small-change buttons and the track; the track of the normal
// aspect holds the large-change buttons on either side of the slide button, the gray one a single
// large-change button. The aspect root is pushed into the content before its children are made.
void pushScrollBarAspect(SkinBuild& build, Content* content, ITemplate2D<float>** templates, bool_t vertical,
                         bool_t gray)
{
    const char* suffix = gray ? "Gray" : "";
    auto named = [&](const char* name) { return String((std::string(name) + suffix).c_str()); };
    Held<Node> root = build.element<Node>(named("ScrollBarAspect"), gray ? fillCanvas() : fillCanvas(8, 8));
    build.push(content, root);
    Held<Node> track = build.element<Node>(named("ScrollBarContainer"), TRACK.of(vertical));
    Held<Button> smallSub = barButton(build, named("SmallChangeSubButton").m_data, templates[0], SMALL_SUB.of(vertical));
    build.push(root.get(), smallSub);
    Held<Button> smallAdd = barButton(build, named("SmallChangeAddButton").m_data, templates[1], SMALL_ADD.of(vertical));
    build.push(root.get(), smallAdd);
    build.push(root.get(), track);
    if (gray) {
        Held<Button> largeSub =
            barButton(build, "LargeChangeSubButtonGray", templates[2], LARGE_SUB_GRAY.of(vertical));
        build.push(track.get(), largeSub);
    } else {
        Held<Button> largeSub = barButton(build, "LargeChangeSubButton", templates[2], LARGE_SUB.of(vertical));
        build.push(track.get(), largeSub);
        Held<Button> largeAdd = barButton(build, "LargeChangeAddButton", templates[3], LARGE_ADD.of(vertical));
        build.push(track.get(), largeAdd);
        Held<Button> slide = barButton(build, "SlideButton", templates[4], SLIDE.of(vertical));
        build.push(track.get(), slide);
        if (largeSub && largeAdd && slide) {
            const guid_t& slideGUID = slide->getGUID();
            (vertical ? largeSub->getMutableVConstraintNext() : largeSub->getMutableHConstraintNext())
                .refObject(nullptr, slideGUID);
            (vertical ? largeAdd->getMutableVConstraintPrev() : largeAdd->getMutableHConstraintPrev())
                .refObject(nullptr, slideGUID);
        }
    }
    build.pushAspect(content, AspectWords{gray ? "Gray" : "Normal", "Normal", "Normal"}, {root.get()});
}

} // namespace

ITemplate2D<float>* guiCreateScrollBarAspectTemplate(ITemplate2D<float>** templates, bool_t vertical)
{
    if (anyNullTemplate(SCROLL_BAR_SIGNATURE, templates, 5)) return nullptr;
    SkinBuild build;
    Held<Content> content = build.create<Content>();
    pushScrollBarAspect(build, content.get(), templates, vertical, 0);
    pushScrollBarAspect(build, content.get(), templates, vertical, 1);
    SkinBuild::nameContent(content.get(), "ScrollBarTemplateContent", 1, 1);
    return build.finish(Held<Node>(content.take()), QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID,
                        {vertical != 0 ? DescriptorTable(g_verticalSlideRows) : DescriptorTable(g_horizontalSlideRows)});
}

ITemplate2D<float>* guiCreateStepBarAspectTemplate(ITemplate2D<float>** templates, bool_t vertical)
{
    if (anyNullTemplate(STEP_BAR_SIGNATURE, templates, 2)) return nullptr;
    SkinBuild build;
    Held<Node> content = build.element<Node>(String("StepBarAspect"), fillCanvas(1, 1));
    Held<Button> add = barButton(build, "SmallChangeAddButton", templates[0], STEP_ADD.of(vertical));
    build.push(content.get(), add);
    Held<Button> sub = barButton(build, "SmallChangeSubButton", templates[1], STEP_SUB.of(vertical));
    build.push(content.get(), sub);
    return build.finish(std::move(content), QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID);
}

} // namespace qor
