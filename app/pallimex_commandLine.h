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
    int32_t m_targetFrame = -1;
    qor::String m_targetFrameFileName;
};

// Reads the arguments after the program name (arguments[0]) into options, in order. An option is
// matched by its text before the first "."; the first help, version or about option, or the first
// argument that matches nothing (copied to unknownArgument), ends the reading.
CommandLineActionEnum parseCommandLine(const qor::Array<qor::String>& arguments, CommandLineOptions& options,
                                       qor::String& unknownArgument);

// The texts, each line ending in a newline.
void getUsageText(qor::String& out);
void getVersionText(qor::String& out);
void getAboutText(qor::String& out);

// The start-up step: parses the process's arguments into options; help, version and about print
// their text and end the process with EXIT_SUCCESS; an unknown option is the ERROR of main and
// ends it with EXIT_FAILURE.
void readCommandLine(int argc, char** argv, CommandLineOptions& options);

} // namespace pallimex

#endif
