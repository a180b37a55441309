// The replay of recorded mouse events: each pass of the main loop hands every event whose frame has
// come to the window's mouse handlers that the GUI engine installed.
#ifndef PALLIMEX_REPLAY_H
#define PALLIMEX_REPLAY_H

#include "qor_array.h"
#include "qor_systemObjects.h"
#include "qor_types.h"

#include <cstdint>

namespace pallimex {

// Bits of an event's flags (its sixth integer).
enum MouseEventFlagEnum : uint32_t {
    MOUSE_EVENT_MOVE = 0x01,
    MOUSE_EVENT_LEFT_DOWN = 0x02,
    MOUSE_EVENT_LEFT_UP = 0x04,
    MOUSE_EVENT_RIGHT_DOWN = 0x08,
    MOUSE_EVENT_RIGHT_UP = 0x10,
    MOUSE_EVENT_MIDDLE_DOWN = 0x20,
    MOUSE_EVENT_MIDDLE_UP = 0x40,
};

// Positions of an event's integers.
enum MouseEventValueEnum : unsigned int {
    MOUSE_EVENT_FRAME = 0,
    MOUSE_EVENT_X = 3,
    MOUSE_EVENT_Y = 4,
    MOUSE_EVENT_FLAGS = 5,
    MOUSE_EVENT_VALUES = 6,
};

// The handlers the replay calls; a null handler is skipped.
struct MouseEventHandlers {
    qor::WindowEvent5_FUNC m_mouseDown = nullptr;
    qor::WindowEvent5_FUNC m_mouseMove = nullptr;
    qor::WindowEvent5_FUNC m_mouseUp = nullptr;
};

// The mouse handlers the window holds now (those the GUI engine installed on it).
MouseEventHandlers getMouseEventHandlers(const qor::IWindow* window);

// Where the replay stands in a record, and the button states it has replayed.
struct ReplayState {
    // The next event; null before beginReplay.
    const int* m_readDataEvents = nullptr;
    // Complete events of the record; the replay never reads beyond them.
    uint64_t m_numOfEvents = 0;
    // Events replayed so far.
    uint64_t m_currentEvent = 0;
    int m_leftButton = 0;
    int m_middleButton = 0;
    int m_rightButton = 0;
};

// Puts the replay at the record's first event; false (state unchanged) when the record holds no
// complete event. A partial trailing event is never replayed.
bool_t beginReplay(const qor::Array<int>& mouseEvents, ReplayState& state);

// Replays, in record order, every event due at frameCount (frames started so far); an event's frame
// is halved at 30 frames per second, and an event not yet due holds back every later one. Each
// event sets the buttons its down bits name, calls one handler (move before down before up, none
// without those bits) and then clears the buttons its up bits name. False once the record's last
// event has been replayed: the run ends and the pass draws nothing.
bool_t replayDueEvents(ReplayState& state, uint32_t frameCount, uint32_t frameRate, qor::IWindow* window,
                       const MouseEventHandlers& handlers);

} // namespace pallimex

#endif
