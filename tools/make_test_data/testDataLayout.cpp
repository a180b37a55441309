#include "testDataLayout.h"

#include "pallimex_replay.h"

namespace testData {

namespace {

// Widgets stay clear of the frame counter's rect at (24, 25, 72 x 25).
const std::vector<WidgetLayout> CPU_PAGE_WIDGETS = {
    {"PlainWidget1", "Widget2D{float}", qor::Rect<float>(200, 150, 240, 120), SKIN_PLAIN},
    {"PlainWidget2", "Widget2D{float}", qor::Rect<float>(600, 150, 240, 120), SKIN_PLAIN},
    {"PlainWidget3", "Widget2D{float}", qor::Rect<float>(1000, 400, 320, 200), SKIN_PLAIN},
};

// Frames between the steps of one widget's scenario: hover, hover again once the previous frame's
// hit test has seen the pointer, press, release.
constexpr uint32_t STEP_FRAMES = 2;
constexpr uint32_t FIRST_FRAME = 10;

} // namespace

const std::vector<WidgetLayout>& getPageWidgets(bool_t) { return CPU_PAGE_WIDGETS; }

std::vector<RecordedEvent> getScenario(bool_t gpuPage)
{
    using pallimex::MOUSE_EVENT_LEFT_DOWN;
    using pallimex::MOUSE_EVENT_LEFT_UP;
    using pallimex::MOUSE_EVENT_MOVE;
    std::vector<RecordedEvent> events;
    uint32_t frame = FIRST_FRAME;
    for (const WidgetLayout& widget : getPageWidgets(gpuPage)) {
        const int x = int(widget.m_rect.x + widget.m_rect.width / 2);
        const int y = int(widget.m_rect.y + widget.m_rect.height / 2);
        const int steps[] = {MOUSE_EVENT_MOVE, MOUSE_EVENT_MOVE, MOUSE_EVENT_LEFT_DOWN, MOUSE_EVENT_LEFT_UP};
        for (int flags : steps) {
            events.push_back({frame, x, y, flags});
            frame += STEP_FRAMES;
        }
    }
    // The last frame of interest is drawn before the record ends.
    events.push_back({frame + 4 * STEP_FRAMES, 0, 0, 0});
    return events;
}

} // namespace testData
