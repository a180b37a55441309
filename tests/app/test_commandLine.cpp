// The command line: the option table and the checks of the capture options as one table of cases,
// the texts, and the start-up step's exits.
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

// Holds one argument list with all that reading it should give, and drives the command line code
// three ways. The table test passes each row through parseCommandLine and, for a run, through
// checkCaptureOptions, then compares the action, the options, the unknown argument and the
// refusal. The text tests split what the usage, version and about getters return into lines and
// compare those. The death tests call readCommandLine itself, which may end the process, so the
// calls expected to exit run in a child. The expected refusals are strings built ahead of the
// table, which keeps pointers into them.
struct CommandLineCase {
    // The options alone; argumentsOf puts the program's name in front. The pointers are borrowed,
    // so a row needs strings that outlive the table, such as literals.
    std::vector<const char*> m_arguments;
    CommandLineActionEnum m_action;
    // 1 unless the row asks for software rendering: the row without arguments expects 1.
    bool_t m_gpuRendering;
    bool_t m_force60Fps;
    // -1 both for no target and for a refused one: "0" is expected to leave -1 here, and the
    // number typed then shows only in m_refusal.
    int32_t m_targetFrame;
    // Compared whatever the action is, so an --output read before "-h" or an unknown argument
    // still has to be stored.
    const char* m_fileName;
    // "" when every argument was known, but also when the unknown argument is itself empty, as in
    // the table's last row; there only m_action tells the two apart.
    const char* m_unknown;
    // The ERROR that refuses the capture options of a run ("" when they are taken).
    const char* m_refusal;
};

const char* const BELOW_ONE = "frames are numbered from 1, so no frame has that number";
// 2147483647 is 2^31 - 1, the largest value the int32_t target can hold.
const char* const TOO_LARGE = "the number is too large: frames are numbered up to 2147483647";

// typed is the number as the message shows it, not the raw argument: " -5x" is reported as -5 and
// "abc" as 0. Without an output file the message keeps an empty pair of quotes, as in: Target
// frame -5 was not written to "": followed by the reason.
std::string targetRefusal(const char* typed, const char* fileName, const char* reason)
{
    return std::string("Target frame ") + typed + " was not written to \"" + fileName + "\": " + reason;
}
std::string outputRefusal(const char* fileName)
{
    return std::string("No target frame to save as \"") + fileName + "\" (--output): give the frame's number with "
                                                                        "--frame_target";
}

// Strings at file scope are built in the order they are defined, and the table takes their c_str()
// while it is built itself. A new refusal therefore has to stand above the table, and none may be
// changed afterwards, or a row would point at a stale buffer.
const std::string BELOW_ONE_TYPED = targetRefusal("-5", "", BELOW_ONE);
const std::string NO_DIGIT = targetRefusal("0", "", BELOW_ONE);
const std::string MINUS_ONE = targetRefusal("-1", "shot.png", BELOW_ONE);
const std::string ZERO = targetRefusal("0", "shot.png", BELOW_ONE);
// Twenty digits, more than a 64-bit integer holds (2^64 is about 1.8e19), yet the message must
// repeat them all, and the sign alone must decide for the "below 1" reason.
const std::string PAST_64_BITS_NEGATIVE = targetRefusal("-99999999999999999999", "shot.png", BELOW_ONE);
const std::string PAST_64_BITS = targetRefusal("99999999999999999999", "shot.png", TOO_LARGE);
// 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a valid frame.
const std::string PAST_32_BITS = targetRefusal("4294967297", "shot.png", TOO_LARGE);
// 2147483648 is 2^31, the first number refused as too large; the table also has 2147483647, the
// last one taken.
const std::string PAST_31_BITS = targetRefusal("2147483648", "", TOO_LARGE);
const std::string OUTPUT_ONLY = outputRefusal("shot.png");
const std::string OUTPUT_AN_OPTION = outputRefusal("--software-rendering");
const std::string OUTPUT_SUFFIXED = outputRefusal("out.bmp");
const std::string OUTPUT_EMPTY = outputRefusal("");

// Each row fills all eight fields in the struct's order. A field left out at the end would be a
// null pointer, and the test reads the first character of m_refusal. Rows with a refusal still
// expect COMMAND_LINE_RUN, because parsing succeeds and the separate check refuses.
const CommandLineCase COMMAND_LINE_CASES[] = {
    {{}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", ""},
    {{"--software-rendering"}, pallimex::COMMAND_LINE_RUN, 0, 0, -1, "", "", ""},
    {{"--software-rendering", "--force-60-fps"}, pallimex::COMMAND_LINE_RUN, 0, 1, -1, "", "", ""},
    // The last of the two back ends wins.
    {{"--software-rendering", "--gpu-rendering"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", ""},
    {{"--gpu-rendering", "--software-rendering"}, pallimex::COMMAND_LINE_RUN, 0, 0, -1, "", "", ""},
    {{"--frame_target", "120", "--output", "frame.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, 120, "frame.png", "", ""},
    // Leading blanks, a sign, the digits up to the first other character; no digit reads as 0. The
    // number typed is the one refused: below 1 (-1 as well, which is not "no target") or past 32
    // bits, never cut to another frame.
    {{"--frame-target", " -5x"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", BELOW_ONE_TYPED.c_str()},
    {{"--frame_target", " +007x", "--output", "a.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, 7, "a.png", "", ""},
    {{"--frame_target", "abc"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", NO_DIGIT.c_str()},
    {{"--frame_target", "-1", "--output", "shot.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "shot.png", "",
     MINUS_ONE.c_str()},
    {{"--frame_target", "0", "--output", "shot.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "shot.png", "", ZERO.c_str()},
    {{"--frame_target", "-99999999999999999999", "--output", "shot.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1,
     "shot.png", "", PAST_64_BITS_NEGATIVE.c_str()},
    {{"--frame_target", "99999999999999999999", "--output", "shot.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1,
     "shot.png", "", PAST_64_BITS.c_str()},
    {{"--frame_target", "4294967297", "--output", "shot.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "shot.png", "",
     PAST_32_BITS.c_str()},
    {{"--frame_target", "2147483648"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", PAST_31_BITS.c_str()},
    {{"--frame_target", "2147483647"}, pallimex::COMMAND_LINE_RUN, 1, 0, 2147483647, "", "", ""},
    // The last number given is the target; a value-less option has no effect.
    {{"--frame_target", "-1", "--frame_target", "3"}, pallimex::COMMAND_LINE_RUN, 1, 0, 3, "", "", ""},
    {{"--frame_target", "5", "--frame_target"}, pallimex::COMMAND_LINE_RUN, 1, 0, 5, "", "", ""},
    {{"--frame_target"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", ""},
    {{"--output"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", ""},
    // An output file needs a target frame, even an empty name; a target alone is tried as it stands.
    {{"--output", "shot.png"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "shot.png", "", OUTPUT_ONLY.c_str()},
    {{"--output", "shot.png", "--frame_target"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "shot.png", "",
     OUTPUT_ONLY.c_str()},
    {{"--output", ""}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "", "", OUTPUT_EMPTY.c_str()},
    {{"--frame_target", "3"}, pallimex::COMMAND_LINE_RUN, 1, 0, 3, "", "", ""},
    // The value position is skipped even when it looks like an option.
    {{"--output", "--software-rendering"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "--software-rendering", "",
     OUTPUT_AN_OPTION.c_str()},
    // Only the text before the first "." is matched.
    {{"--help.txt"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "", "", ""},
    {{"--output.png", "out.bmp"}, pallimex::COMMAND_LINE_RUN, 1, 0, -1, "out.bmp", "", OUTPUT_SUFFIXED.c_str()},
    {{"-h"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "", "", ""},
    {{"-v"}, pallimex::COMMAND_LINE_VERSION, 1, 0, -1, "", "", ""},
    {{"--version"}, pallimex::COMMAND_LINE_VERSION, 1, 0, -1, "", "", ""},
    {{"-a"}, pallimex::COMMAND_LINE_ABOUT, 1, 0, -1, "", "", ""},
    {{"--about"}, pallimex::COMMAND_LINE_ABOUT, 1, 0, -1, "", "", ""},
    // Reading stops at the first text option or unknown argument, before the capture options are
    // looked at.
    {{"-h", "-x"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "", "", ""},
    {{"--frame_target", "0", "--output", "shot.png", "-h"}, pallimex::COMMAND_LINE_USAGE, 1, 0, -1, "shot.png", "", ""},
    {{"--output", "shot.png", "-x"}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "shot.png", "-x", ""},
    {{"--software-rendering", "-x", "-h"}, pallimex::COMMAND_LINE_UNKNOWN, 0, 0, -1, "", "-x", ""},
    {{"-x.y"}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "", "-x.y", ""},
    {{"--HELP"}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "", "--HELP", ""},
    {{""}, pallimex::COMMAND_LINE_UNKNOWN, 1, 0, -1, "", "", ""},
};

// Puts the program's name at position 0, as in main's argv. The parser has to pass over it: the
// row without options expects a run, not an unknown argument "Pallimex".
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
    // The characters are copied into the std::string before text is destroyed.
    return text.m_data;
}

// Cuts the text at each newline and drops the newlines: "a\nb\n" gives "a" and "b", and a blank
// line gives an empty string. Text after the last newline is not returned but fails the check
// below. An empty text passes that check with no lines, so callers assert the count.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // After the last newline start is one past it, which equals the size only when nothing
    // follows: 4 for "a\nb\n", but 2 against a size of 3 for "a\nb".
    EXPECT_EQ(text.size(), start) << "the last line ends in a newline";
    return lines;
}

// Runs the start-up step over the arguments (a child process for the exiting ones).
void readArguments(std::vector<const char*> options)
{
    std::vector<char*> argv;
    // main's argv is char*, hence the casts; the strings are literals, so they may only be read.
    argv.push_back(const_cast<char*>("Pallimex"));
    for (const char* option : options) argv.push_back(const_cast<char*>(option));
    CommandLineOptions parsed;
    // Returns only for a run whose options are taken; otherwise the process ends inside this call.
    pallimex::readCommandLine(static_cast<int>(argv.size()), argv.data(), parsed);
}

// For use inside EXPECT_EXIT only: the redirection is never undone, so in the test process itself
// it would last for all later tests.
void readArgumentsShowingOutput(std::vector<const char*> options)
{
    // Must come before the reading, since the texts are printed in there. Working on the
    // descriptor also catches output that stdio flushes only at exit.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    readArguments(options);
}

} // namespace

TEST(CommandLine, OptionTable)
{
    for (const CommandLineCase& entry : COMMAND_LINE_CASES) {
        // Names the row in a failure, for example [--output][shot.png]; an empty argument shows as
        // [].
        std::string trace;
        for (const char* argument : entry.m_arguments) trace += std::string("[") + argument + "]";
        SCOPED_TRACE(trace);
        // Made anew for each row, so that no option carries over and the defaults are tested too.
        CommandLineOptions options;
        qor::String unknown("");
        const CommandLineActionEnum action = pallimex::parseCommandLine(argumentsOf(entry.m_arguments), options, unknown);
        EXPECT_EQ(entry.m_action, action);
        // Start-up checks the capture options of a run only.
        qor::String refusal("");
        if (action == pallimex::COMMAND_LINE_RUN) {
            // The check must return true exactly when the row expects no refusal.
            EXPECT_EQ(*entry.m_refusal == '\0', pallimex::checkCaptureOptions(options, refusal));
        }
        // For the other actions refusal is still "", so a bad target followed by "-h" expects ""
        // here.
        EXPECT_STREQ(entry.m_refusal, refusal.m_data);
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
    // Fatal, because the lines are indexed below. Ten are two headings and seven options, of which
    // --output takes two lines.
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
    // Only has to contain something; its wording is not pinned.
    EXPECT_FALSE(lines[1].empty());
    EXPECT_EQ("Features: Cairo; Vulkan; ShaderC", lines[2]);
    // Asked from the framework, so the test holds with whichever compiler builds it.
    EXPECT_EQ(std::string("Compiler: ") + qor_getCompilerInfo(), lines[3]);
    EXPECT_EQ("Quorvane Framework: v0.9.1", lines[4]);
    // From here the values are those of 64-bit x86 Linux, and the test fails on another platform.
    // The sizes are storage in bits: long double takes 128 there, though its value uses 80.
    EXPECT_EQ("Operating System: Linux", lines[5]);
    EXPECT_EQ("CPU Architecture: x86_64", lines[6]);
    EXPECT_EQ("Platform Target: 64 bit", lines[7]);
    EXPECT_EQ("Byte Order: Little Endian", lines[8]);
    EXPECT_EQ("char: 8, short: 16, int: 32, long: 64, long long: 64", lines[9]);
    EXPECT_EQ("float: 32, double: 64, long double: 128, void *: 64", lines[10]);

    const std::vector<std::string> about = linesOf(textOf(&pallimex::getAboutText));
    ASSERT_EQ(3u, about.size());
    // The framework's version is also expected in the version text above and in the --about death
    // test, so a new version changes all three.
    EXPECT_NE(std::string::npos, about[1].find("v0.9.1"));
}

// Help, version and about print their text and succeed; an unknown option is main's ERROR and fails.
// The child's standard output goes to its error stream, which the death test matches.
TEST(CommandLineDeathTest, TextOptionsSucceedAndUnknownOptionsFail)
{
    EXPECT_EXIT(readArgumentsShowingOutput({"--help"}), testing::ExitedWithCode(EXIT_SUCCESS),
                "Usage: Pallimex \\[options\\]\n");
    EXPECT_EXIT(readArgumentsShowingOutput({"-v"}), testing::ExitedWithCode(EXIT_SUCCESS), "Version: Pallimex v0.2.1\n");
    // --about ends the reading, so the unknown -x after it must not turn success into failure.
    EXPECT_EXIT(readArgumentsShowingOutput({"--about", "-x"}), testing::ExitedWithCode(EXIT_SUCCESS),
                "Quorvane Framework v0.9.1");
    // The valid option before -x is read without ending the process. The pattern is a regular
    // expression, hence the escaped dot.
    EXPECT_EXIT(readArgumentsShowingOutput({"--gpu-rendering", "-x"}), testing::ExitedWithCode(EXIT_FAILURE),
                "ERROR: Unknown command:-x\\. Run -h or --help for instructions");
    // Capture options that ask for an image no run can write end the process before anything is drawn.
    EXPECT_EXIT(readArgumentsShowingOutput({"--output", "shot.png"}), testing::ExitedWithCode(EXIT_FAILURE),
                "ERROR: No target frame to save as \"shot\\.png\" \\(--output\\): give the frame's number with "
                "--frame_target\n");
    // Matches only the start of the message; the option table checks its reason.
    EXPECT_EXIT(readArgumentsShowingOutput({"--frame_target", "-1", "--output", "shot.png"}),
                testing::ExitedWithCode(EXIT_FAILURE), "ERROR: Target frame -1 was not written to \"shot\\.png\"");

    // Runs in the test process itself: a run with valid options has to return to the caller and
    // print nothing. An exit here would end the whole test program.
    testing::internal::CaptureStdout();
    readArguments({"--software-rendering", "--frame_target", "3"});
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}
