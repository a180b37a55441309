// The application's log texts and its one fatal path. Messages name the function they belong to as
// the application's own code reads, so every log line of a fatal path is the same whichever helper
// reports it.
#ifndef PALLIMEX_MESSAGES_H
#define PALLIMEX_MESSAGES_H

#include "qor_types.h"

namespace pallimex {

// Function texts of the application's log lines.
extern const char* const MAIN_SIGNATURE;
extern const char* const ITERATE_MAIN_LOOP_SIGNATURE;
extern const char* const CREATE_IMAGE_TEXTURE_SIGNATURE;

// Start-up messages.
extern const char* const UNKNOWN_COMMAND_FORMAT;
extern const char* const OUTPUT_WITHOUT_TARGET_FRAME_FORMAT;
extern const char* const MODULE_START_FAILED_FORMAT;
extern const char* const SELECTED_GPU_RENDERING_TEXT;
extern const char* const SELECTED_SOFTWARE_RENDERING_TEXT;
extern const char* const VULKAN_FALLBACK_TEXT;
extern const char* const EVENTS_WITHOUT_COMPLETE_EVENT_FORMAT;
extern const char* const FRAME_RATE_LOG_UNOPENED_FORMAT;
// The ERROR of a run whose application folder, below which its input files lie, was not found, with
// the reason: the executable's path could not be read, or names no folder.
extern const char* const APPLICATION_DIRECTORY_NOT_FOUND_FORMAT;
extern const char* const EXECUTABLE_PATH_UNREADABLE_TEXT;
extern const char* const EXECUTABLE_IN_ROOT_FOLDER_TEXT;
// What start-up adds to the ERROR of a window that could not start (the display asked for) and of a
// device set-up that failed on a screen whose depth cannot show the frames.
extern const char* const DISPLAY_NOT_OPENED_FORMAT;
extern const char* const DISPLAY_NOT_SET_TEXT;
extern const char* const DISPLAY_EMPTY_TEXT;
extern const char* const SCREEN_DEPTH_NOT_PRESENTABLE_FORMAT;

// Logs the WARNING under function and prints it on standard error too: for the results of the run
// (its frame-rate log) that would otherwise be lost without a word on the console.
void warnWithConsoleCopy(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs the ERROR under function (with its console copy) and ends the process with EXIT_FAILURE,
// without any shut-down: every fatal path of the application goes through here.
[[noreturn]] void exitWithError(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same, with the ERROR's copy on standard error instead of the log's console copy.
[[noreturn]] void exitWithErrorOnStandardError(const char* function, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

} // namespace pallimex

#endif
