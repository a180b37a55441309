// The main loop's clocks: the frame limiter that starts frames on period boundaries, and the report
// of the frames counted each second (window caption, frame-rate log line).
#ifndef PALLIMEX_FRAME_CLOCK_H
#define PALLIMEX_FRAME_CLOCK_H

#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace pallimex {

// Frames are reported after more than this many nanoseconds.
constexpr int64_t FRAME_RATE_REPORT_INTERVAL = 1000000000;

// Length of one frame in microseconds at frameRate frames per second (integer division).
int64_t getLimiterPeriod(uint32_t frameRate);

// One limiter step at now (monotonic microseconds). Before nextFrameTime it returns the microseconds
// to sleep and changes nothing: that pass draws and counts nothing. Otherwise it returns 0 and moves
// nextFrameTime to the first period boundary after now, dropping the frames a slow pass missed.
int64_t stepFrameLimiter(int64_t now, int64_t limiterPeriod, int64_t& nextFrameTime);

// True when more than a second (monotonic nanoseconds) has passed since the last report.
bool_t isFrameRateReportDue(int64_t now, int64_t fpsTime);

// "Pallimex V0.2 (FPS: <n>)".
void getFrameRateCaption(int64_t fpsCount, qor::String& out);
// The frame-rate log line: the time text, ", ", the frames counted and a newline.
void getFrameRateLine(const qor::String& timeText, int64_t fpsCount, qor::String& out);
// The frame-rate log beside the main log: its path without extension followed by "_framerate.log".
void getFrameRateLogPath(const qor::String& logFilePath, qor::String& out);

// The GUI's clock in simulated time, for a run whose frames must not depend on how fast they are
// drawn (a target-frame capture draws unthrottled): it reads *frameCount and gives the time of that
// frame at frameRate frames per second, counted from the real time of installation. The caller keeps
// the counter alive until removeReplayClock, which gives the GUI the system's clock again.
void installReplayClock(const uint32_t* frameCount, uint32_t frameRate);
void removeReplayClock();

} // namespace pallimex

#endif
