// The frame limiter, the frame-rate report and the replay clock.
#include "pallimex_frameClock.h"

#include "qor_guiClock.h"
#include "qor_main.h"
#include "qor_textConversion.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(FrameClock, LimiterStartsFramesOnPeriodBoundaries)
{
    EXPECT_EQ(16666, pallimex::getLimiterPeriod(60));
    EXPECT_EQ(33333, pallimex::getLimiterPeriod(30));

    struct Step {
        int64_t m_now;
        int64_t m_sleep;
        int64_t m_nextAfter;
    };
    // From next = 1000 with a period of 100: a pass before next only sleeps; a pass at or after it
    // moves next to the first boundary after now, dropping missed frames.
    const Step steps[] = {
        {400, 600, 1000}, {1000, 0, 1100}, {1099, 1, 1100}, {1100, 0, 1200}, {1250, 0, 1300}, {1799, 0, 1800},
        {2000, 0, 2100},
    };
    int64_t nextFrameTime = 1000;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_now);
        EXPECT_EQ(step.m_sleep, pallimex::stepFrameLimiter(step.m_now, 100, nextFrameTime));
        EXPECT_EQ(step.m_nextAfter, nextFrameTime);
    }
}

TEST(FrameClock, ReportComesAfterMoreThanOneSecond)
{
    EXPECT_FALSE(pallimex::isFrameRateReportDue(5000000000, 4000000000));
    EXPECT_TRUE(pallimex::isFrameRateReportDue(5000000001, 4000000000));
    EXPECT_FALSE(pallimex::isFrameRateReportDue(4000000000, 4000000000));
}

TEST(FrameClock, CaptionLineAndLogPath)
{
    qor::String text;
    // 64-bit counts print their digits.
    pallimex::getFrameRateCaption(59, text);
    EXPECT_STREQ("Pallimex V0.2 (FPS: 59)", text.m_data);
    pallimex::getFrameRateCaption(5000000000, text);
    EXPECT_STREQ("Pallimex V0.2 (FPS: 5000000000)", text.m_data);

    pallimex::getFrameRateLine(qor::String("2026-12-17T04:30:07.42Z"), 60, text);
    EXPECT_STREQ("2026-12-17T04:30:07.42Z, 60\n", text.m_data);
    qor::String now;
    qor_getCurrentTimeString(now);
    pallimex::getFrameRateLine(now, 0, text);
    EXPECT_TRUE(std::regex_match(std::string(text.m_data),
                                 std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{2}Z, 0\n")))
        << text.m_data;

    pallimex::getFrameRateLogPath(qor::String("log/Pallimex_2026-12-17_04300742"), text);
    EXPECT_STREQ("log/Pallimex_2026-12-17_04300742_framerate.log", text.m_data);
}

// The GUI reads the frame count's time at the run's rate while the replay clock is installed, and the
// system's clock again once it is removed.
TEST(FrameClock, TheReplayClockCountsFramesAtTheRunsRate)
{
    uint32_t frame = 0;
    pallimex::installReplayClock(&frame, 30);
    const long origin = qor_gui_getCurrentTime();
    frame = 1;
    EXPECT_EQ(origin + 33333333, qor_gui_getCurrentTime());
    frame = 90;
    EXPECT_EQ(origin + 90 * 33333333L, qor_gui_getCurrentTime());
    EXPECT_EQ(origin + 90 * 33333333L, qor_gui_getCurrentTime()) << "the time stands still between frames";
    pallimex::removeReplayClock();
    const long before = qor_getCurrentTime();
    const long now = qor_gui_getCurrentTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, qor_getCurrentTime());
}
