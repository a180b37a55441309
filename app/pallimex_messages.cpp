/*
 * Defines the application's message texts and turns a format with its arguments into a log entry.
 * The three public functions share one path: logMessage formats the text once, logs it and returns
 * it. They differ in the level, in whether the console copy comes from the log or is printed here
 * on standard error, and in whether the process then ends.
 */
#include "pallimex_messages.h"

#include "qor_log.h"
#include "qor_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace pallimex {

const char* const MAIN_SIGNATURE = "int main(int, char**)";
const char* const ITERATE_MAIN_LOOP_SIGNATURE = "bool_t iterateMainLoop()";
const char* const CREATE_IMAGE_TEXTURE_SIGNATURE =
    "qor::IImageTexture2D* createImageTexture2DFromFiles(const qor::String&, const qor::String&, const qor::String&)";

// Other source files see only the declarations of these formats, so the compiler cannot check
// their arguments there. Changing a conversion means changing each caller by hand.
const char* const UNKNOWN_COMMAND_FORMAT = "Unknown command:%s. Run -h or --help for instructions";
const char* const OUTPUT_WITHOUT_TARGET_FRAME_FORMAT =
    "No target frame to save as \"%s\" (--output): give the frame's number with --frame_target";
const char* const MODULE_START_FAILED_FORMAT = "Unable to initialize %s module";
const char* const SELECTED_GPU_RENDERING_TEXT = "Selected GPU rendering with Vulkan";
const char* const SELECTED_SOFTWARE_RENDERING_TEXT = "Selected software rendering with Cairo";
const char* const VULKAN_FALLBACK_TEXT = "Unable to initialize vulkan module. Fallback to Cairo software rendering";
const char* const EVENTS_WITHOUT_COMPLETE_EVENT_FORMAT = "File %s holds no complete mouse event. Unable to replay";
const char* const FRAME_RATE_LOG_UNOPENED_FORMAT = "Unable to open log file:%s for writing: %s";
const char* const APPLICATION_DIRECTORY_NOT_FOUND_FORMAT = "Unable to find the application folder: %s";
const char* const EXECUTABLE_PATH_UNREADABLE_TEXT = "/proc/self/exe could not be read";
const char* const EXECUTABLE_IN_ROOT_FOLDER_TEXT = "the executable lies directly in the root folder";
// This text and the next three begin with a colon because they continue a message that is already
// complete.
const char* const DISPLAY_NOT_OPENED_FORMAT = ": display \"%s\" could not be opened";
const char* const DISPLAY_NOT_SET_TEXT = ": no display was asked for (DISPLAY is not set)";
const char* const DISPLAY_EMPTY_TEXT = ": no display was asked for (DISPLAY is empty)";
const char* const SCREEN_DEPTH_NOT_PRESENTABLE_FORMAT = ": the display's depth is %d bits, and presenting needs %d";

namespace {

// The formatted message, logged under function at the level (console: the log's own console copy).
qor::String logMessage(bool_t console, qor::LogLevelEnum level, const char* levelName, const char* function,
                       const char* format, va_list arguments)
{
    // Formatting uses up the argument list, so the callers print the returned string and do not
    // read their arguments again.
    qor::String message;
    qor::String::newArgList(message, format, arguments);
    // The finished text goes through "%s", so a percent sign inside it, say from a file name, is
    // not read as a conversion.
    qor_printLog("unknown", console, level, levelName, function, "%s", message.m_data);
    return message;
}

} // namespace

void warnWithConsoleCopy(const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const qor::String message = logMessage(0, qor::LOG_LEVEL_WARNING, "WARNING", function, format, arguments);
    va_end(arguments);
    // The newline is added here, which is why the formats above carry none.
    std::fprintf(stderr, "WARNING: %s\n", message.m_data);
}

void exitWithError(const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // The returned text is dropped: with console set to 1 the log prints the copy itself.
    logMessage(1, qor::LOG_LEVEL_ERROR, "ERROR", function, format, arguments);
    va_end(arguments);
    std::fflush(nullptr);
    // std::exit runs static destructors and exit handlers but does not unwind the stack, so the
    // destructors of local objects in this function and its callers do not run.
    std::exit(EXIT_FAILURE);
}

void exitWithErrorOnStandardError(const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const qor::String message = logMessage(0, qor::LOG_LEVEL_ERROR, "ERROR", function, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "ERROR: %s\n", message.m_data);
    // Pushes out every open C output stream before exit handlers and static destructors get to
    // run.
    std::fflush(nullptr);
    std::exit(EXIT_FAILURE);
}

} // namespace pallimex
