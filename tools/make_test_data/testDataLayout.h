// The one description of the generated test pages: every widget with its class, place and skin, and
// the scenario of mouse events played on them. The pages and the recorded events are both made from
// it, so the events always hit what the pages hold.
#ifndef PALLIMEX_TEST_DATA_LAYOUT_H
#define PALLIMEX_TEST_DATA_LAYOUT_H

#include "qor_geometry.h"

#include <cstdint>
#include <vector>

namespace testData {

// The looks a hand-built skin paints, one colour each.
enum SkinEnum : unsigned int {
    SKIN_PLAIN = 0,
    SKIN_COUNT = 1,
};

struct WidgetLayout {
    const char* m_name;
    const char* m_className;
    qor::Rect<float> m_rect;
    SkinEnum m_skin;
};

// The widgets of a page, in page order.
const std::vector<WidgetLayout>& getPageWidgets(bool_t gpuPage);

// One recorded event: the frame it is due, the position and the flags of the replay.
struct RecordedEvent {
    uint32_t m_frame;
    int m_x;
    int m_y;
    int m_flags;
};

// The scenario over the page's widgets: each is hovered twice and clicked; the record ends with an
// event without flags after the last frame of interest.
std::vector<RecordedEvent> getScenario(bool_t gpuPage);

} // namespace testData

#endif
