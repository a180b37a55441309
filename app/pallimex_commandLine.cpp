/*
 * Turns the process arguments into the options that main reads, or ends the process with a text.
 * readCommandLine drives it: a first pass stores the values as typed and stops early at an unknown
 * argument or at a request for help, version or about. Only when that pass reaches the end are the
 * capture options checked together and the target's number narrowed to 32 bits. The information
 * texts go to standard output with a success status, and refusals go through exitWithError. main
 * therefore gets control back only for a run it can start.
 */
#include "pallimex_commandLine.h"

#include "pallimex_messages.h"
#include "pallimex_targetFrame.h"
#include "qor_hashmap.h"
#include "qor_main.h"
#include "qor_textConversion.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace pallimex {

namespace {

// The number found for a text is compared with the OPTION_ constants, so the order here has to
// follow that enumeration.
const char* stringsArray[OPTION_COUNT] = {
    "-h",
    "--help",
    "-v",
    "--version",
    "-a",
    "--about",
    "--software-rendering",
    "--gpu-rendering",
    "--frame_target",
    "--frame-target",
    "--output",
    "--force-60-fps",
};

// Built on first use and kept for the run.
const qor::HashMap<qor::String, unsigned int>& stringCases()
{
    // The map is held by pointer and not deleted, so references to it stay valid even while static
    // objects are destroyed at exit.
    static const qor::HashMap<qor::String, unsigned int>* const cases =
        qor::String::createMapOfStringCases(OPTION_COUNT, stringsArray);
    return *cases;
}

const char* const USAGE_LINES[] = {
    "Usage: Pallimex [options]",
    "Options and arguments:",
    "--frame_target       number : Produce exactly the frame with 'number' in the animation sequence",
    "--output             file   : Save the frame as image with the path indicated by 'file' in the cwd. The",
    "                              image format is decided by the file name extension (i.e. use .png for PNG)",
    "--software-rendering        : Set the test at 30 fps in software rendering mode even if the GPU is available",
    "--force-60-fps              : Force software rendering mode at 60 fps",
    "-h --help                   : Print this help text",
    "-v --version                : Print the application version",
    "-a --about                  : Print information about the author",
};

// The framework release the application is built with.
constexpr int FRAMEWORK_VERSION_MAJOR = 0;
constexpr int FRAMEWORK_VERSION_MINOR = 9;
constexpr int FRAMEWORK_VERSION_PATCH = 1;

// The cast matters as much as the product: the results go through a variadic call to %d, which
// takes an int and not a size_t.
constexpr int bitsOf(size_t bytes) { return static_cast<int>(bytes * 8); }

void appendLine(qor::String& out, const char* line)
{
    out += line;
    out += "\n";
}

// The attribute makes the compiler check the arguments (from the third on) against the format (the
// second).
void appendFormatted(qor::String& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendFormatted(qor::String& out, const char* format, ...)
{
    qor::String text;
    va_list arguments;
    va_start(arguments, format);
    qor::String::newArgList(text, format, arguments);
    va_end(arguments);
    out += text;
}

// The action of a case that ends the reading; COMMAND_LINE_RUN for the others.
CommandLineActionEnum actionOfOption(unsigned int option)
{
    switch (option) {
    case OPTION_HELP_SHORT:
    case OPTION_HELP:
        return COMMAND_LINE_USAGE;
    case OPTION_VERSION_SHORT:
    case OPTION_VERSION:
        return COMMAND_LINE_VERSION;
    case OPTION_ABOUT_SHORT:
    case OPTION_ABOUT:
        return COMMAND_LINE_ABOUT;
    // COMMAND_LINE_RUN here tells parseCommandLine to go on reading, not that the reading is over.
    default:
        return COMMAND_LINE_RUN;
    }
}

// Reads the target's number from text as the C library's base-10 conversion does, without a cut to
// 32 bits; a number past the 64-bit limits keeps the digits typed as its text.
void readTargetFrameNumber(const char* text, CommandLineOptions& options)
{
    char* end = nullptr;
    // strtoll sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    options.m_targetFrameNumber = std::strtoll(text, &end, 10);
    options.m_targetFrameGiven = 1;
    if (errno != ERANGE) {
        // The text is rebuilt from the value, so "12abc" becomes "12", and a text without digits
        // becomes "0" while still counting as given.
        qor::String::newFormatted(options.m_targetFrameText, "%lld", options.m_targetFrameNumber);
        return;
    }
    // Past the limits strtoll returns the nearest limit, so the typed digits are copied instead.
    // The white space it skipped is skipped here too, and end cuts what follows: "
    // 99999999999999999999x" gives "99999999999999999999".
    const char* start = text;
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    options.m_targetFrameText = qor::String(start, size_t(end - start));
}

} // namespace

CommandLineActionEnum parseCommandLine(const qor::Array<qor::String>& arguments, CommandLineOptions& options,
                                       qor::String& unknownArgument)
{
    const unsigned long count = arguments.getSize();
    // Position 0 holds the program's name.
    for (unsigned long position = 1; position < count; ++position) {
        const qor::String& argument = arguments[position];
        qor::String root;
        qor::String rest;
        qor::String::getStringPathRoot(argument, root, rest);
        unsigned int index = 0;
        const unsigned int option = qor::String::getCaseFromString(root, index, stringCases());
        // An unknown argument ends the reading at once and is reported whole, although only its
        // root was looked up.
        if (option >= OPTION_COUNT) {
            unknownArgument = argument;
            return COMMAND_LINE_UNKNOWN;
        }
        const CommandLineActionEnum action = actionOfOption(option);
        // The first such option wins: "--frame-target 5 -h" prints the usage with the 5 unchecked,
        // and arguments after "-h" are not looked at.
        if (action != COMMAND_LINE_RUN) return action;
        // A value option takes the next position whether or not an argument stands there.
        const bool hasValue = position + 1 < count;
        switch (option) {
        case OPTION_SOFTWARE_RENDERING:
            options.m_gpuRendering = 0;
            break;
        case OPTION_GPU_RENDERING:
            options.m_gpuRendering = 1;
            break;
        case OPTION_FRAME_TARGET:
        case OPTION_FRAME_TARGET_DASHED:
            // The next argument is taken even if it looks like an option: "--frame-target --output
            // x" reads "--output" as 0 and then x as an option. As the last argument the option
            // stores nothing, and the extra step ends the loop.
            if (hasValue) readTargetFrameNumber(arguments[position + 1].m_data, options);
            ++position;
            break;
        case OPTION_OUTPUT:
            if (hasValue) {
                options.m_targetFrameFileName = arguments[position + 1];
                options.m_outputGiven = 1;
            }
            ++position;
            break;
        case OPTION_FORCE_60_FPS:
            options.m_force60Fps = 1;
            break;
        default:
            break;
        }
    }
    return COMMAND_LINE_RUN;
}

// Runs after the whole line is read, so the order of the two options does not matter. On 0, error
// holds the message; without either option, m_targetFrame keeps its value.
bool_t checkCaptureOptions(CommandLineOptions& options, qor::String& error)
{
    if (options.m_targetFrameGiven) {
        qor::String reason;
        if (!isFrameNumber(options.m_targetFrameNumber, reason)) {
            qor::String::newFormatted(error, TYPED_TARGET_FRAME_NOT_WRITTEN_FORMAT, options.m_targetFrameText.m_data,
                                      options.m_targetFrameFileName.m_data, reason.m_data);
            return 0;
        }
        // The narrowing relies on the check above: 4294967301, if let through, would become 5.
        options.m_targetFrame = static_cast<int32_t>(options.m_targetFrameNumber);
        return 1;
    }
    // main writes an image only for a target frame, so a file name alone is refused rather than
    // ignored.
    if (options.m_outputGiven) {
        qor::String::newFormatted(error, OUTPUT_WITHOUT_TARGET_FRAME_FORMAT, options.m_targetFrameFileName.m_data);
        return 0;
    }
    return 1;
}

void getUsageText(qor::String& out)
{
    out = "";
    for (const char* line : USAGE_LINES) appendLine(out, line);
}

void getVersionText(qor::String& out)
{
    out = "";
    appendLine(out, "Version: Pallimex v0.2.1");
    appendLine(out, "A GUI rendering benchmark: recorded mouse input replayed on a widget page, frame by frame");
    appendLine(out, "Features: Cairo; Vulkan; ShaderC");
    appendFormatted(out, "Compiler: %s\n", qor_getCompilerInfo());
    appendFormatted(out, "Quorvane Framework: v%d.%d.%d\n", FRAMEWORK_VERSION_MAJOR, FRAMEWORK_VERSION_MINOR,
                    FRAMEWORK_VERSION_PATCH);
    appendFormatted(out, "Operating System: %s\n", "Linux");
    appendFormatted(out, "CPU Architecture: %s\n", "x86_64");
    appendLine(out, "Platform Target: 64 bit");
    appendLine(out, qor_getEndianness() == 1 ? "Byte Order: Little Endian" : "Byte Order: Big Endian");
    // These are storage sizes: long double gives 128 on x86-64 Linux, though its value uses 80
    // bits.
    appendFormatted(out, "char: %d, short: %d, int: %d, long: %d, long long: %d\n", bitsOf(sizeof(char)),
                    bitsOf(sizeof(short)), bitsOf(sizeof(int)), bitsOf(sizeof(long)), bitsOf(sizeof(long long)));
    appendFormatted(out, "float: %d, double: %d, long double: %d, void *: %d\n", bitsOf(sizeof(float)),
                    bitsOf(sizeof(double)), bitsOf(sizeof(long double)), bitsOf(sizeof(void*)));
}

void getAboutText(qor::String& out)
{
    out = "";
    appendLine(out, "Pallimex is written and kept up by the Pallimex project's developers.");
    appendFormatted(out, "Made with the Quorvane Framework v%d.%d.%d\n", FRAMEWORK_VERSION_MAJOR,
                    FRAMEWORK_VERSION_MINOR, FRAMEWORK_VERSION_PATCH);
    appendLine(out, "Project page: https://pallimex.example/");
}

void readCommandLine(int argc, char** argv, CommandLineOptions& options)
{
    qor::Array<qor::String> arguments;
    qor_getArrayOfStrings(argc, argv, arguments);
    qor::String unknownArgument;
    qor::String text;
    switch (parseCommandLine(arguments, options, unknownArgument)) {
    case COMMAND_LINE_RUN:
        if (!checkCaptureOptions(options, text)) exitWithError(MAIN_SIGNATURE, "%s", text.m_data);
        return;
    case COMMAND_LINE_UNKNOWN:
        // No break follows because exitWithError does not return; otherwise control would fall
        // into the usage case.
        exitWithError(MAIN_SIGNATURE, UNKNOWN_COMMAND_FORMAT, unknownArgument.m_data);
    case COMMAND_LINE_USAGE:
        getUsageText(text);
        break;
    case COMMAND_LINE_VERSION:
        getVersionText(text);
        break;
    case COMMAND_LINE_ABOUT:
        getAboutText(text);
        break;
    }
    std::fputs(text.m_data, stdout);
    std::fflush(stdout);
    // std::exit does not unwind the stack, so main's shutDown is not reached, although the
    // framework modules have started by now.
    std::exit(EXIT_SUCCESS);
}

} // namespace pallimex
