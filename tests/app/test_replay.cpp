// The replay of recorded events, one main-loop pass at a time, through recording handlers.
#include "pallimex_replay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using pallimex::MouseEventHandlers;
using pallimex::ReplayState;

namespace {

// Handler calls as "kind(left,middle,right,x,y)".
std::vector<std::string> g_calls;
qor::IWindow* g_window = nullptr;

void record(const char* kind, qor::IWindow* window, int left, int middle, int right, int x, int y)
{
    EXPECT_EQ(g_window, window);
    g_calls.push_back(std::string(kind) + "(" + std::to_string(left) + "," + std::to_string(middle) + "," +
                      std::to_string(right) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
}
void mouseDown(qor::IWindow* window, int l, int m, int r, int x, int y) { record("down", window, l, m, r, x, y); }
void mouseMove(qor::IWindow* window, int l, int m, int r, int x, int y) { record("move", window, l, m, r, x, y); }
void mouseUp(qor::IWindow* window, int l, int m, int r, int x, int y) { record("up", window, l, m, r, x, y); }

MouseEventHandlers recordingHandlers()
{
    MouseEventHandlers handlers;
    handlers.m_mouseDown = &mouseDown;
    handlers.m_mouseMove = &mouseMove;
    handlers.m_mouseUp = &mouseUp;
    return handlers;
}

// One pass: the frame it starts (frames started before it), the calls it makes, whether it goes on.
struct Pass {
    uint32_t m_frameCount;
    std::vector<std::string> m_calls;
    bool m_goesOn;
};

struct ReplayCase {
    const char* m_name;
    uint32_t m_frameRate;
    std::vector<int> m_events;
    std::vector<Pass> m_passes;
};

const ReplayCase REPLAY_CASES[] = {
    {"events of frame 0 come before the first frame; frame 120 is replayed in the pass drawing 121",
     60,
     {0, 0, 0, 10, 20, 0x01, 120, 0, 0, 30, 40, 0x02, 200, 0, 0, 0, 0, 0},
     {{0, {"move(0,0,0,10,20)"}, true}, {119, {}, true}, {120, {"down(1,0,0,30,40)"}, true}, {121, {}, true},
      {200, {}, false}}},
    {"at 30 frames per second the frame is halved: frame 120 comes in the pass drawing 61",
     30,
     {120, 0, 0, 30, 40, 0x01, 241, 0, 0, 0, 0, 0},
     {{59, {}, true}, {60, {"move(0,0,0,30,40)"}, true}, {119, {}, true}, {120, {}, false}}},
    {"move comes before down before up; down bits are set before the call, up bits cleared after it",
     60,
     {0, 0, 0, 1, 1, 0x02 | 0x04 | 0x01, 0, 0, 0, 2, 2, 0x08 | 0x04, 0, 0, 0, 3, 3, 0x04 | 0x10,
      0, 0, 0, 4, 4, 0x20, 0, 0, 0, 5, 5, 0x40, 0, 0, 0, 6, 6, 0x01, 9, 0, 0, 0, 0, 0},
     {{0,
       {"move(1,0,0,1,1)", "down(0,0,1,2,2)", "up(0,0,1,3,3)", "down(0,1,0,4,4)", "up(0,1,0,5,5)",
        "move(0,0,0,6,6)"},
       true},
      {9, {}, false}}},
    {"an event without flags calls nothing and changes no button",
     60,
     {0, 0, 0, 1, 1, 0x02, 1, 0, 0, 2, 2, 0x80, 2, 0, 0, 3, 3, 0x01, 3, 0, 0, 0, 0, 0},
     {{0, {"down(1,0,0,1,1)"}, true}, {1, {}, true}, {2, {"move(1,0,0,3,3)"}, true}, {3, {}, false}}},
    {"an event not yet due holds back later events, even earlier frames",
     60,
     {10, 0, 0, 1, 1, 0x01, 2, 0, 0, 2, 2, 0x01, 20, 0, 0, 0, 0, 0},
     {{5, {}, true}, {10, {"move(0,0,0,1,1)", "move(0,0,0,2,2)"}, true}, {20, {}, false}}},
    {"the pass that replays the last event ends the run; a partial trailing event is never read",
     60,
     {0, 0, 0, 1, 1, 0x01, 1, 0, 0, 2, 2, 0x01, 0},
     {{0, {"move(0,0,0,1,1)"}, true}, {1, {"move(0,0,0,2,2)"}, false}}},
    {"integers 1 and 2 are not read; the frame compares unsigned (top bit holds back)",
     60,
     {0, -7, 99, 1, 1, 0x01, -1, 0, 0, 2, 2, 0x01},
     {{0, {"move(0,0,0,1,1)"}, true}, {4000000000u, {}, true}}},
};

} // namespace

TEST(Replay, PassesOverEventArrays)
{
    for (const ReplayCase& entry : REPLAY_CASES) {
        SCOPED_TRACE(entry.m_name);
        qor::Array<int> events;
        for (int value : entry.m_events) events.pushBack(value);
        ReplayState state;
        ASSERT_TRUE(pallimex::beginReplay(events, state));
        g_window = reinterpret_cast<qor::IWindow*>(&state);
        for (const Pass& pass : entry.m_passes) {
            SCOPED_TRACE(pass.m_frameCount);
            g_calls.clear();
            EXPECT_EQ(pass.m_goesOn, bool(pallimex::replayDueEvents(state, pass.m_frameCount, entry.m_frameRate,
                                                                    g_window, recordingHandlers())));
            EXPECT_EQ(pass.m_calls, g_calls);
        }
    }
}

TEST(Replay, RecordsWithoutACompleteEventAreRefused)
{
    for (unsigned int size : {0u, 5u}) {
        qor::Array<int> events;
        for (unsigned int i = 0; i < size; ++i) events.pushBack(0);
        ReplayState state;
        state.m_currentEvent = 7;
        EXPECT_FALSE(pallimex::beginReplay(events, state)) << size;
        EXPECT_EQ(7u, state.m_currentEvent);
        EXPECT_EQ(nullptr, state.m_readDataEvents);
    }
}

// Null handlers are skipped; the buttons still follow the events.
TEST(Replay, NullHandlersAreNotCalled)
{
    qor::Array<int> events;
    for (int value : {0, 0, 0, 1, 1, 0x02, 0, 0, 0, 1, 1, 0x01, 5, 0, 0, 0, 0, 0}) events.pushBack(value);
    ReplayState state;
    ASSERT_TRUE(pallimex::beginReplay(events, state));
    EXPECT_TRUE(pallimex::replayDueEvents(state, 0, 60, nullptr, MouseEventHandlers()));
    EXPECT_EQ(1, state.m_leftButton);
    EXPECT_EQ(2u, state.m_currentEvent);
}
