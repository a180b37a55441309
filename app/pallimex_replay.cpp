/*
 * Feeds a recorded list of mouse events to a window's handlers, a few per call. beginReplay points
 * a ReplayState into the record's integers, and replayDueEvents moves that same state forward from
 * call to call until the events run out. The state borrows the array's data, so the array must
 * stay alive and unchanged while the replay runs.
 */
#include "pallimex_replay.h"

namespace pallimex {

namespace {

// A button's state and the bits that press and release it.
struct ButtonBits {
    int ReplayState::*m_state;
    uint32_t m_down;
    uint32_t m_up;
};

const ButtonBits BUTTONS[] = {
    {&ReplayState::m_leftButton, MOUSE_EVENT_LEFT_DOWN, MOUSE_EVENT_LEFT_UP},
    {&ReplayState::m_middleButton, MOUSE_EVENT_MIDDLE_DOWN, MOUSE_EVENT_MIDDLE_UP},
    {&ReplayState::m_rightButton, MOUSE_EVENT_RIGHT_DOWN, MOUSE_EVENT_RIGHT_UP},
};

constexpr uint32_t ANY_DOWN = MOUSE_EVENT_LEFT_DOWN | MOUSE_EVENT_MIDDLE_DOWN | MOUSE_EVENT_RIGHT_DOWN;
constexpr uint32_t ANY_UP = MOUSE_EVENT_LEFT_UP | MOUSE_EVENT_MIDDLE_UP | MOUSE_EVENT_RIGHT_UP;

// The recorded frames count at 60 frames per second.
constexpr uint32_t HALVED_FRAME_RATE = 30;

// The handler an event's flags select, null when they name none.
qor::WindowEvent5_FUNC handlerOf(uint32_t flags, const MouseEventHandlers& handlers, bool& selected)
{
    selected = true;
    // The first match wins: flags 0x03 (move and left down) reach only the move handler, though
    // the caller still sets the left button.
    if (flags & MOUSE_EVENT_MOVE) return handlers.m_mouseMove;
    if (flags & ANY_DOWN) return handlers.m_mouseDown;
    if (flags & ANY_UP) return handlers.m_mouseUp;
    selected = false;
    return nullptr;
}

} // namespace

MouseEventHandlers getMouseEventHandlers(const qor::IWindow* window)
{
    MouseEventHandlers handlers;
    handlers.m_mouseDown = window->getEventMouseDown();
    handlers.m_mouseMove = window->getEventMouseMove();
    handlers.m_mouseUp = window->getEventMouseUp();
    return handlers;
}

bool_t beginReplay(const qor::Array<int>& mouseEvents, ReplayState& state)
{
    const uint64_t numOfEvents = mouseEvents.getSize() / MOUSE_EVENT_VALUES;
    // The division drops a partial event: 13 integers make 2 events, 5 make none.
    if (numOfEvents == 0) return 0;
    state = ReplayState();
    state.m_readDataEvents = mouseEvents.getData();
    state.m_numOfEvents = numOfEvents;
    return 1;
}

bool_t replayDueEvents(ReplayState& state, uint32_t frameCount, uint32_t frameRate, qor::IWindow* window,
                       const MouseEventHandlers& handlers)
{
    while (state.m_currentEvent < state.m_numOfEvents) {
        const int* event = state.m_readDataEvents;
        uint32_t frame = static_cast<uint32_t>(event[MOUSE_EVENT_FRAME]);
        // At 30 frames per second, recorded frames 6 and 7 both fall due at frame 3.
        if (frameRate == HALVED_FRAME_RATE) frame >>= 1;
        // Nothing has been advanced yet, so the next call examines this same event again.
        if (frameCount < frame) return 1;
        const int x = event[MOUSE_EVENT_X];
        const int y = event[MOUSE_EVENT_Y];
        const uint32_t flags = static_cast<uint32_t>(event[MOUSE_EVENT_FLAGS]);
        state.m_readDataEvents += MOUSE_EVENT_VALUES;

        bool selected = false;
        const qor::WindowEvent5_FUNC handler = handlerOf(flags, handlers, selected);
        if (selected) {
            // Presses are applied before the handler and releases after it, so a handler called
            // for a left release (0x04) still receives the left button as 1 if it was held.
            for (const ButtonBits& button : BUTTONS)
                if (flags & button.m_down) state.*button.m_state = 1;
            if (handler != nullptr)
                handler(window, state.m_leftButton, state.m_middleButton, state.m_rightButton, x, y);
            for (const ButtonBits& button : BUTTONS)
                if (flags & button.m_up) state.*button.m_state = 0;
        }
        if (++state.m_currentEvent == state.m_numOfEvents) return 0;
    }
    return 0;
}

} // namespace pallimex
