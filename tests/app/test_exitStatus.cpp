// The built executable's exit statuses: every fatal path fails with its ERROR, the texts succeed.
// Until every module of the start order is built, each run stops at the first missing one.
#include "pallimex_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProcessRun {
    int m_status;
    std::string m_output;
};

// Runs Pallimex with the arguments; its standard output and error together. A process that ends
// at once is not scanned for leaks.
ProcessRun runPallimex(const std::string& arguments)
{
    const std::string command = std::string("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '") + PALLIMEX_EXECUTABLE +
                                "' " + arguments + " 2>&1";
    ProcessRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) != 0) run.m_output.append(buffer, count);
    const int status = pclose(pipe);
    run.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct ExitCase {
    const char* m_arguments;
    bool m_succeeds;
    const char* m_output;
};

} // namespace

TEST(ExitStatus, RunsOfTheBuiltExecutable)
{
    const std::string missing = PALLIMEX_FIRST_MISSING_MODULE;
    std::vector<ExitCase> cases;
    const std::string missingError = "Unable to initialize " + missing + " module";
    if (!missing.empty()) {
        // The module ERROR comes before the command line is read, whatever it holds.
        for (const char* arguments : {"", "-h", "-x"})
            cases.push_back({arguments, false, missingError.c_str()});
    } else {
        cases = {{"-h", true, "Usage: Pallimex [options]\n"},
                 {"--help.txt", true, "-a --about                  : Print information about the author\n"},
                 {"-v", true, "Version: Pallimex v0.2.1\n"},
                 {"--about", true, "Quorvane Framework v0.9.1\n"},
                 {"-x", false, "Unknown command:-x. Run -h or --help for instructions"},
                 {"--software-rendering -h", true, "Usage: Pallimex [options]\n"}};
    }
    for (const ExitCase& entry : cases) {
        SCOPED_TRACE(std::string("Pallimex ") + entry.m_arguments);
        const ProcessRun run = runPallimex(entry.m_arguments);
        if (entry.m_succeeds)
            EXPECT_EQ(0, run.m_status);
        else
            EXPECT_GT(run.m_status, 0);
        EXPECT_NE(std::string::npos, run.m_output.find(entry.m_output)) << run.m_output;
    }
}

// The fatal path: main's ERROR with its console copy, then a failure status.
TEST(ExitStatusDeathTest, ExitWithErrorLogsAndFails)
{
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            pallimex::exitWithError(pallimex::MAIN_SIGNATURE, pallimex::MODULE_START_FAILED_FORMAT, "gui");
        },
        testing::ExitedWithCode(EXIT_FAILURE), "ERROR: Unable to initialize gui module\n");
}

TEST(ExitStatus, FunctionTextsAreTheOnesTheLogShows)
{
    EXPECT_STREQ("int main(int, char**)", pallimex::MAIN_SIGNATURE);
    EXPECT_STREQ("bool_t iterateMainLoop()", pallimex::ITERATE_MAIN_LOOP_SIGNATURE);
    EXPECT_STREQ("qor::IImageTexture2D* createImageTexture2DFromFiles(const qor::String&, const qor::String&, "
                 "const qor::String&)",
                 pallimex::CREATE_IMAGE_TEXTURE_SIGNATURE);
}
