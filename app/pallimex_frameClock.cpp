/*
 * Does the main loop's time arithmetic on values the caller passes in, and formats the frame-rate
 * texts. The limiter counts in microseconds, the report interval and the replay clock in
 * nanoseconds. The replay clock is the one piece of state kept here, shared by its install, read
 * and remove functions.
 */
#include "pallimex_frameClock.h"

#include "qor_guiClock.h"
#include "qor_main.h"

#include <cinttypes>

namespace pallimex {

namespace {

struct ReplayClock {
    const uint32_t* frameCount = nullptr;
    int64_t framePeriod = 0;
    int64_t origin = 0;
};
ReplayClock replayClock;

long readReplayClock()
{
    return long(replayClock.origin + int64_t(*replayClock.frameCount) * replayClock.framePeriod);
}

} // namespace

// 60 frames per second gives 16666. A rate of 0 gives 0, with which stepFrameLimiter never moves
// the next frame time.
int64_t getLimiterPeriod(uint32_t frameRate) { return frameRate == 0 ? 0 : 1000000 / static_cast<int64_t>(frameRate); }

int64_t stepFrameLimiter(int64_t now, int64_t limiterPeriod, int64_t& nextFrameTime)
{
    if (nextFrameTime > now) return nextFrameTime - now;
    // With a period of 10, a next time of 100 and now at 125, this adds 10 * (25 / 10 + 1) = 30
    // and gives 130. The + 1 keeps the result after now even when now lies exactly on a boundary.
    if (limiterPeriod > 0) nextFrameTime += limiterPeriod * ((now - nextFrameTime) / limiterPeriod + 1);
    return 0;
}

bool_t isFrameRateReportDue(int64_t now, int64_t fpsTime) { return now - fpsTime > FRAME_RATE_REPORT_INTERVAL; }

void getFrameRateCaption(int64_t fpsCount, qor::String& out)
{
    qor::String::newFormatted(out, "Pallimex V0.2 (FPS: %" PRId64 ")", fpsCount);
}

void getFrameRateLine(const qor::String& timeText, int64_t fpsCount, qor::String& out)
{
    qor::String::newFormatted(out, "%s, %" PRId64 "\n", timeText.m_data, fpsCount);
}

void getFrameRateLogPath(const qor::String& logFilePath, qor::String& out)
{
    out = logFilePath;
    out += "_framerate.log";
}

void installReplayClock(const uint32_t* frameCount, uint32_t frameRate)
{
    replayClock.frameCount = frameCount;
    replayClock.framePeriod = frameRate == 0 ? 0 : 1000000000 / int64_t(frameRate);
    // The counter, period and origin are all set before the GUI is given the reader, which uses
    // them on its first call.
    replayClock.origin = qor_getCurrentTime();
    qor_gui_setClock(&readReplayClock);
}

void removeReplayClock()
{
    // The reader is detached before the reset, because the reset makes frameCount null and the
    // reader dereferences it.
    qor_gui_setClock(nullptr);
    replayClock = ReplayClock();
}

} // namespace pallimex
