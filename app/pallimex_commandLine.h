// The command line: the option table, its parser, the usage, version and about texts, and the
// start-up step that acts on them.
#ifndef PALLIMEX_COMMAND_LINE_H
#define PALLIMEX_COMMAND_LINE_H

#include "qor_array.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace pallimex {

// Option cases, in the order of the option table.
enum CommandLineOptionEnum : unsigned int {
    OPTION_HELP_SHORT = 0,
    OPTION_HELP = 1,
    OPTION_VERSION_SHORT = 2,
    OPTION_VERSION = 3,
    OPTION_ABOUT_SHORT = 4,
    OPTION_ABOUT = 5,
    OPTION_SOFTWARE_RENDERING = 6,
    OPTION_GPU_RENDERING = 7,
    OPTION_FRAME_TARGET = 8,
    OPTION_FRAME_TARGET_DASHED = 9,
    OPTION_OUTPUT = 10,
    OPTION_FORCE_60_FPS = 11,
    OPTION_COUNT = 12,
};

// What the command line asks for.
enum CommandLineActionEnum : unsigned int {
    COMMAND_LINE_RUN = 0,
    COMMAND_LINE_USAGE = 1,
    COMMAND_LINE_VERSION = 2,
    COMMAND_LINE_ABOUT = 3,
    COMMAND_LINE_UNKNOWN = 4,
};

// The values the options set, at their defaults: the GPU path, no capture.
struct CommandLineOptions {
    bool_t m_gpuRendering = 1;
    bool_t m_force60Fps = 0;
    // The frame to capture, -1 for none. Only checkCaptureOptions sets it, from a number that names
    // a frame.
    int32_t m_targetFrame = -1;
    qor::String m_targetFrameFileName;
    // "--frame_target" with a value: the number as the user typed it, read as the C library's base-10
    // conversion reads it (leading blanks, a sign, the digits up to the first other character, no
    // digit giving 0) and never cut to fit. Past the 64-bit limits the value saturates, as the
    // conversion does, and the text keeps the digits typed.
    bool_t m_targetFrameGiven = 0;
    long long m_targetFrameNumber = 0;
    qor::String m_targetFrameText;
    // "--output" with a value (even an empty one).
    bool_t m_outputGiven = 0;
};

// Reads the arguments after the program name (arguments[0]) into options, in order. An option is
// matched by its text before the first "."; the first help, version or about option, or the first
// argument that matches nothing (copied to unknownArgument), ends the reading.
CommandLineActionEnum parseCommandLine(const qor::Array<qor::String>& arguments, CommandLineOptions& options,
                                       qor::String& unknownArgument);

// Whether the capture options of a run make sense, before anything is drawn: a target number given
// must name a frame (1 to the largest a run counts to), and an output file needs a target frame.
// Sets the target frame when they do; otherwise error is the ERROR's text. A target without an
// output file is let through: the run then draws to it unthrottled and says that no file was given.
bool_t checkCaptureOptions(CommandLineOptions& options, qor::String& error);

// The texts, each line ending in a newline.
void getUsageText(qor::String& out);
void getVersionText(qor::String& out);
void getAboutText(qor::String& out);

// The start-up step: parses the process's arguments into options; help, version and about print
// their text and end the process with EXIT_SUCCESS; an unknown option, or capture options that
// checkCaptureOptions refuses, is an ERROR of main and ends it with EXIT_FAILURE.
void readCommandLine(int argc, char** argv, CommandLineOptions& options);

} // namespace pallimex

#endif
