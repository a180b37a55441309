// Why a requested target frame was not written: the words of the run's closing ERROR, so that a
// missing image names its cause instead of only its absence.
#ifndef PALLIMEX_TARGET_FRAME_H
#define PALLIMEX_TARGET_FRAME_H

#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace pallimex {

// "Target frame %d was not written to \"%s\": %s" with the frame, the file name and the reason;
// the command line's refusal gives the number as the user typed it, as text (%s), since a number
// that names no frame need not fit in an int.
extern const char* const TARGET_FRAME_NOT_WRITTEN_FORMAT;
extern const char* const TYPED_TARGET_FRAME_NOT_WRITTEN_FORMAT;

// The largest target frame a run counts to.
constexpr int32_t LAST_TARGET_FRAME = INT32_MAX;

// Whether number names a frame: frames are numbered from 1 to LAST_TARGET_FRAME. When it does not,
// reason says why.
bool_t isFrameNumber(long long number, qor::String& reason);

// How far a run with a target frame got.
enum TargetFrameOutcomeEnum : unsigned int {
    // The run ended before the target frame was drawn.
    TARGET_FRAME_NOT_REACHED = 0,
    // The target frame was drawn but the device gave no image of it.
    TARGET_FRAME_NOT_CAPTURED,
    // The image was not exported to the file.
    TARGET_FRAME_NOT_EXPORTED,
    TARGET_FRAME_WRITTEN,
};

// The reason for an outcome other than TARGET_FRAME_WRITTEN. lastFrame is the last frame drawn and
// recordingEnded whether the recording's last event ended the run; frames are numbered from 1, so a
// target below that is never reached. An export that failed is examined in the order a user would
// check it: a file name at all, its extension, an exporter for that extension, the file's folder,
// its permissions, then the system's reason why the file could not be written (writeErrorNumber,
// the errno the exporter left; 0 when it gave none); what remains is the exporter's own failure.
void describeUnwrittenTargetFrame(TargetFrameOutcomeEnum outcome, int32_t targetFrame, const qor::String& fileName,
                                  uint32_t lastFrame, bool_t recordingEnded, int writeErrorNumber,
                                  qor::String& reason);

} // namespace pallimex

#endif
