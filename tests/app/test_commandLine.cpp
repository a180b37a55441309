// The command line: the option table as one table of cases, the texts, and the start-up step's
// exits.
#include "app_test_support.h"
#include "pallimex_commandLine.h"
#include "pallimex_messages.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

using pallimex::CommandLineActionEnum;
using pallimex::CommandLineOptions;

namespace {

struct CommandLineCase {
    std::vector<const char*> m_arguments;
    CommandLineActionEnum m_action;
    bool_t m_gpuRendering;
    bool_t m_force60Fps;
    int32_t m_targetFrame;
    const char* m_fileName;
    const char* m_unknown;
};

const CommandLineCase COMMAND_LINE_CASES[] = {
    {{}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", ""},
    {{"--software-rendering"}, pallimex::COMMAND_LINE_RUN, 0, 0, -1, "", ""},
    {{"--software-rendering", "--force-60-fps"}, pallimex::COMMAND_LINE_RUN, 0, 1, -1, "", ""},
    // The last of the two back ends wins.
    {{"--software-rendering", "--gpu-rendering"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", ""},
    {{"--gpu-rendering", "--software-rendering"}, pallimex::COMMAND_LINE_RUN, 0, 0, -1, "", ""},
    {{"--frame_target", "120", "--output", "frame.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, 120, "frame.png", ""},
    {{"--frame-target", " -5x"}, pallimex::COMMAND_LINE_RUN, 1, 0, -5, "", ""},
    // No digit gives 0; a missing value leaves the default and is no error.
    {{"--frame_target", "abc"}, pallimex::COMMAND_LINE_RUN, 1, 0, 0, "", ""},
    {{"--frame_target"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", ""},
    {{"--output"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", ""},
    // The value position is skipped even when it looks like an option; out-of-range is cut to 32 bits.
    {{"--output", "--software-rendering"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "--software-rendering", ""},
    {{"--frame_target", "4294967297"}, pallimex::COMMAND_LINE_RUN, 1, 0, 1, "", ""},
    // Only the text before the first "." is matched.
    {{"--help.txt"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "", ""},
    {{"--output.png", "out.bmp"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "out.bmp", ""},
    {{"-h"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "", ""},
    {{"-v"}, pallimex::COMMAND_LINE_VERSION, 1, 0, -1, "", ""},
    {{"--version"}, pallimex::COMMAND_LINE_VERSION, 1, 0, -1, "", ""},
    {{"-a"}, pallimex::COMMAND_LINE_ABOUT, 1, 0, -1, "", ""},
    {{"--about"}, pallimex::COMMAND_LINE_ABOUT, 1, 0, -1, "", ""},
    // Reading stops at the first text option or unknown argument.
    {{"-h", "-x"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "", ""},
    {{"--software-rendering", "-x", "-h"}, pallimex::COMMAND_LINE_UNKNOWN, 0, 0, -1, "", "-x"},
    {{"-x.y"}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "", "-x.y"},
    {{"--HELP"}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "", "--HELP"},
    {{""}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "", ""},
};

qor::Array<qor::String> argumentsOf(const std::vector<const char*>& options)
{
    qor::Array<qor::String> arguments;
    arguments.pushBack(qor::String("Pallimex"));
    for (const char* option : options) arguments.pushBack(qor::String(option));
    return arguments;
}

std::string textOf(void (*get)(qor::String&))
{
    qor::String text;
    get(text);
    return text.m_data;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(text.size(), start) << "the last line ends in a newline";
    return lines;
}

// Runs the start-up step over the arguments (a child process for the exiting ones).
void readArguments(std::vector<const char*> options)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("Pallimex"));
    for (const char* option : options) argv.push_back(const_cast<char*>(option));
    CommandLineOptions parsed;
    pallimex::readCommandLine(static_cast<int>(argv.size()), argv.data(), parsed);
}

void readArgumentsShowingOutput(std::vector<const char*> options)
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    readArguments(options);
}

} // namespace

TEST(CommandLine, OptionTable)
{
    for (const CommandLineCase& entry : COMMAND_LINE_CASES) {
        std::string trace;
        for (const char* argument : entry.m_arguments) trace += std::string("[") + argument + "]";
        SCOPED_TRACE(trace);
        CommandLineOptions options;
        qor::String unknown("");
        EXPECT_EQ(entry.m_action, pallimex::parseCommandLine(argumentsOf(entry.m_arguments), options, unknown));
        EXPECT_EQ(entry.m_gpuRendering, options.m_gpuRendering);
        EXPECT_EQ(entry.m_force60Fps, options.m_force60Fps);
        EXPECT_EQ(entry.m_targetFrame, options.m_targetFrame);
        EXPECT_STREQ(entry.m_fileName, options.m_targetFrameFileName.m_data);
        EXPECT_STREQ(entry.m_unknown, unknown.m_data);
    }
}

TEST(CommandLine, UsageText)
{
    const std::vector<std::string> lines = linesOf(textOf(&pallimex::getUsageText));
    ASSERT_EQ(10u, lines.size());
    EXPECT_EQ("Usage: Pallimex [options]", lines[0]);
    EXPECT_EQ("Options and arguments:", lines[1]);
    EXPECT_EQ("--frame_target       number : Produce exactly the frame with 'number' in the animation sequence", lines[2]);
    EXPECT_EQ("--output             file   : Save the frame as image with the path indicated by 'file' in the cwd. The",
              lines[3]);
    EXPECT_EQ("                              image format is decided by the file name extension (i.e. use .png for PNG)",
              lines[4]);
    EXPECT_EQ("--software-rendering        : Set the test at 30 fps in software rendering mode even if the GPU is "
              "available",
              lines[5]);
    EXPECT_EQ("--force-60-fps              : Force software rendering mode at 60 fps", lines[6]);
    EXPECT_EQ("-h --help                   : Print this help text", lines[7]);
    EXPECT_EQ("-v --version                : Print the application version", lines[8]);
    EXPECT_EQ("-a --about                  : Print information about the author", lines[9]);
}

TEST(CommandLine, VersionAndAboutTexts)
{
    const std::vector<std::string> lines = linesOf(textOf(&pallimex::getVersionText));
    ASSERT_EQ(11u, lines.size());
    EXPECT_EQ("Version: Pallimex v0.2.1", lines[0]);
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ("Features: Cairo; Vulkan; ShaderC", lines[2]);
    EXPECT_EQ(std::string("Compiler: ") + qor_getCompilerInfo(), lines[3]);
    EXPECT_EQ("Quorvane Framework: v0.9.1", lines[4]);
    EXPECT_EQ("Operating System: Linux", lines[5]);
    EXPECT_EQ("CPU Architecture: x86_64", lines[6]);
    EXPECT_EQ("Platform Target: 64 bit", lines[7]);
    EXPECT_EQ("Byte Order: Little Endian", lines[8]);
    EXPECT_EQ("char: 8, short: 16, int: 32, long: 64, long long: 64", lines[9]);
    EXPECT_EQ("float: 32, double: 64, long double: 128, void *: 64", lines[10]);

    const std::vector<std::string> about = linesOf(textOf(&pallimex::getAboutText));
    ASSERT_EQ(3u, about.size());
    EXPECT_NE(std::string::npos, about[1].find("v0.9.1"));
}

// Help, version and about print their text and succeed; an unknown option is main's ERROR and fails.
// The child's standard output goes to its error stream, which the death test matches.
TEST(CommandLineDeathTest, TextOptionsSucceedAndUnknownOptionsFail)
{
    EXPECT_EXIT(readArgumentsShowingOutput({"--help"}), testing::ExitedWithCode(EXIT_SUCCESS),
                "Usage: Pallimex \\[options\\]\n");
    EXPECT_EXIT(readArgumentsShowingOutput({"-v"}), testing::ExitedWithCode(EXIT_SUCCESS), "Version: Pallimex v0.2.1\n");
    EXPECT_EXIT(readArgumentsShowingOutput({"--about", "-x"}), testing::ExitedWithCode(EXIT_SUCCESS),
                "Quorvane Framework v0.9.1");
    EXPECT_EXIT(readArgumentsShowingOutput({"--gpu-rendering", "-x"}), testing::ExitedWithCode(EXIT_FAILURE),
                "ERROR: Unknown command:-x\\. Run -h or --help for instructions");

    testing::internal::CaptureStdout();
    readArguments({"--software-rendering", "--frame_target", "3"});
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}
