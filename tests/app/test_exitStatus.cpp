// The built executable's exit statuses: every fatal path fails with its ERROR, the texts succeed.
// Until every module of the start order is built, each run stops at the first missing one.
#include "app_test_support.h"
#include "pallimex_messages.h"
#include "qor_fileContainer.h"
#include "qor_sharedLibraryFile.h"
#include "qor_test_environment.h"
#include "qor_test_fileSystem.h"
#include "qor_test_logNames.h"
#include "qor_test_processRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using qorTest::ProcessRun;
using qorTest::shellQuoted;

// Runs the executable with the arguments from its own folder, with further VAR=value settings in its
// environment; its standard output and error together. A process that ends at once is not scanned for
// leaks.
ProcessRun runPallimex(const std::string& arguments, const std::string& executable = PALLIMEX_EXECUTABLE,
                       const std::string& environment = "")
{
    const std::string folder = executable.substr(0, executable.rfind('/'));
    const std::string command = "cd " + shellQuoted(folder) + " && " + environment +
                                " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + shellQuoted(executable) + " " +
                                arguments + " 2>&1";
    return qorTest::runCommand(command);
}

// The command, run in a user and a mount namespace of its own (as their root, so for root and an
// ordinary user alike) once the mounts, a shell text that has the folder as "$0", are made there. The
// mounts are the command's alone and end with it.
std::string inOwnMounts(const std::string& mounts, const std::string& folder, const std::string& command)
{
    return "unshare --user --map-root-user --mount sh -c " + shellQuoted(mounts + " && exec \"$@\"") + " " +
           shellQuoted(folder) + " " + command;
}

bool canMakeOwnMounts()
{
    return qorTest::runCommand("unshare --user --map-root-user --mount true 2>&1").m_status == 0;
}

// An events record of five integers: no complete event.
const char* const FIVE_INTEGERS_RECORD =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<fileHeader format=\"xml\" version=\"100\">\\n"
    "<info> \"\" </info>\\n</fileHeader>\\n<fileObject class=\"PallimexData\" guid=\"\" version=\"100\" "
    "framerate=\"60\">\\n<mouseEvents> 10 0 0 5 5 </mouseEvents>\\n</fileObject>\\n";

// A short events record: two moves, then the last event at frame 6. Runs that go to the last event
// end there instead of replaying the whole generated scenario (which the replay test and the
// end-to-end runs cover).
const char* const SHORT_RECORD =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<fileHeader format=\"xml\" version=\"100\">\\n"
    "<info> \"\" </info>\\n</fileHeader>\\n<fileObject class=\"PallimexData\" guid=\"\" version=\"100\" "
    "framerate=\"60\">\\n<mouseEvents>\\n2 0 0 5 5 1\\n4 0 0 5 5 1\\n6 0 0 5 5 0\\n</mouseEvents>\\n</fileObject>\\n";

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

namespace {

// The standard output and error of a run, apart; the exit status, -1 when it did not run or ended by
// a signal.
struct LimitedRun {
    int m_status = -1;
    std::string m_output;
    std::string m_errors;
};

// Runs the executable with the arguments from the folder, with no file of it growing past 0 bytes
// (SIGXFSZ ignored, so that the write fails with EFBIG) and its standard output and error kept
// apart. No leak scan: the run's own tests cover its memory.
LimitedRun runWithoutFileSpace(const std::string& folder, const std::string& executable,
                               const std::vector<std::string>& arguments)
{
    LimitedRun run;
    // Everything the child needs is made before the fork: after it, only calls safe there.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) environment.push_back(*entry);
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") + (asanOptions != nullptr ? asanOptions : "") +
                          ":detect_leaks=0");
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) environmentPointers.push_back(&entry[0]);
    environmentPointers.push_back(nullptr);
    std::vector<std::string> words = {executable};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argumentPointers;
    for (std::string& word : words) argumentPointers.push_back(&word[0]);
    argumentPointers.push_back(nullptr);

    int output[2];
    int errors[2];
    if (pipe2(output, O_CLOEXEC) != 0) return run;
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        // A test process that crashes takes the run along.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        struct sigaction ignored = {};
        ignored.sa_handler = SIG_IGN;
        rlimit noSpace;
        getrlimit(RLIMIT_FSIZE, &noSpace);
        noSpace.rlim_cur = 0;
        if (chdir(folder.c_str()) != 0 || sigaction(SIGXFSZ, &ignored, nullptr) != 0 ||
            setrlimit(RLIMIT_FSIZE, &noSpace) != 0 || dup2(output[1], STDOUT_FILENO) < 0 ||
            dup2(errors[1], STDERR_FILENO) < 0)
            _exit(127);
        execve(executable.c_str(), argumentPointers.data(), environmentPointers.data());
        _exit(127);
    }
    close(output[1]);
    close(errors[1]);
    // Both read at once: a run that fills one pipe while the other is read would never end.
    pollfd ends[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* texts[2] = {&run.m_output, &run.m_errors};
    int openEnds = child > 0 ? 2 : 0;
    while (openEnds > 0 && poll(ends, 2, -1) > 0) {
        for (int end = 0; end < 2; ++end) {
            if (ends[end].fd < 0 || ends[end].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = read(ends[end].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[end]->append(buffer, static_cast<size_t>(count));
                continue;
            }
            close(ends[end].fd);
            ends[end].fd = -1;
            --openEnds;
        }
    }
    for (const pollfd& end : ends)
        if (end.fd >= 0) close(end.fd);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.m_status = WEXITSTATUS(status);
    return run;
}

// A scratch application directory beside the build's: bin64/ with a link to the executable, and the
// generated data, which each case then changes.
class ScratchApplication : public appTest::StartedFramework {
protected:
    void SetUp() override
    {
        StartedFramework::SetUp();
        QOR_REQUIRE_ENVIRONMENT(std::getenv("DISPLAY") != nullptr, "no X display");
        const std::string executable = PALLIMEX_EXECUTABLE;
        m_build = executable.substr(0, executable.rfind("/bin64/"));
        char pattern[] = "scratch_application_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        char* here = getcwd(nullptr, 0);
        m_directory = std::string(here) + "/" + pattern;
        free(here);
        ASSERT_EQ(0, shell("mkdir -p " + shellQuoted(path("bin64")) + " " + shellQuoted(path("log")) + " && cp -l " +
                           shellQuoted(executable) + " " + shellQuoted(path("bin64/")) + " && cp -r " +
                           shellQuoted(m_build + "/data") + " " + shellQuoted(m_build + "/gfx") + " " +
                           shellQuoted(path(""))));
    }
    void TearDown() override
    {
        for (const std::string& folder : {m_directory, m_plainFolder})
            if (!folder.empty()) shell("rm -rf " + shellQuoted(folder));
        StartedFramework::TearDown();
    }

    static int shell(const std::string& command) { return std::system(command.c_str()); }
    ProcessRun run(const std::string& arguments, const std::string& environment = "")
    {
        return runPallimex(arguments, m_directory + "/bin64/Pallimex", environment);
    }
    // The newest main log of the scratch application.
    std::string newestLog() const
    {
        std::string text;
        std::string path = qorTest::runCommand("ls -t " + shellQuoted(m_directory + "/log") +
                                               "/Pallimex_*.log | grep -v -m 1 _framerate")
                               .m_output;
        if (path.empty()) return text;
        if (path.back() == '\n') path.pop_back();
        std::ifstream log(path);
        text.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        return text;
    }
    std::string path(const std::string& name) const { return m_directory + "/" + name; }
    // A scratch folder outside the clone, whose path holds no ':' or ';': the loader splits
    // LD_LIBRARY_PATH at either, wherever the clone lies. Removed with the application's.
    std::string plainFolder()
    {
        char pattern[] = "/tmp/pallimex_scratch_XXXXXX";
        if (m_plainFolder.empty() && mkdtemp(pattern) != nullptr) m_plainFolder = pattern;
        return m_plainFolder;
    }
    // A command that prints how many frame-rate logs the scratch application holds.
    std::string frameRateLogsCount() const
    {
        return "find " + shellQuoted(m_directory) + " -name '*_framerate.log' | grep -c .";
    }

    std::string m_build;
    std::string m_directory;
    std::string m_plainFolder;
};

} // namespace

// Runs of the software path to their end: the last event, a target frame written or missed.
TEST_F(ScratchApplication, RunsEndWithTheirStatus)
{
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    const std::string frame = path("frame.png");
    const char* const refusingDevice = "device that refuses the bytes";
    const struct {
        const char* m_name;
        std::string m_arguments;
        bool m_succeeds;
        std::string m_output;
    } cases[] = {
        {"normal run", "", true, ""},
        {"target frame", "--frame_target 3 --output " + shellQuoted(frame), true, ""},
        // A target frame that is not written names why, in the log and on the console.
        {"target beyond the last event", "--frame_target 100000 --output " + shellQuoted(frame), false,
         "ERROR: Target frame 100000 was not written to \"" + frame + "\": the recording ends after frame 6\n"},
        // A text without digits reads as 0, which names no frame.
        {"target frame 0", "--frame_target abc --output " + shellQuoted(frame), false,
         "ERROR: Target frame 0 was not written to \"" + frame + "\": frames are numbered from 1, so no frame has "
         "that number\n"},
        {"target without output", "--frame_target 3", false,
         "ERROR: Target frame 3 was not written to \"\": no output file was given (--output)\n"},
        {"unknown extension", "--frame_target 3 --output " + shellQuoted(frame + ".gif"), false,
         "ERROR: Target frame 3 was not written to \"" + frame + ".gif\": no image format is known for the "
         "extension \"gif\"\n"},
        {"no extension", "--frame_target 3 --output frame", false,
         "ERROR: Target frame 3 was not written to \"frame\": the file name has no extension to choose the image "
         "format by\n"},
        {"missing folder", "--frame_target 3 --output " + shellQuoted(path("missing/frame.png")), false,
         "ERROR: Target frame 3 was not written to \"" + path("missing/frame.png") + "\": the folder " +
             path("missing") + " does not exist\n"},
        // A device is written where it is, and a full one refuses the bytes.
        {refusingDevice, "--frame_target 3 --output " + shellQuoted(path("full.png")), false,
         "ERROR: Target frame 3 was not written to \"" + path("full.png") + "\": the image could not be written: No "
         "space left on device\n"},
    };
    // A full device of the test's own, behind a link: no run writes to a device of the machine.
    const bool deviceMade = qorTest::makeFullDevice(path("full"));
    const int deviceError = errno;
    ASSERT_EQ(0, symlink("full", path("full.png").c_str()));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        if (std::string(each.m_name) == refusingDevice && !deviceMade) {
            std::printf("[  SKIPPED ] %s: no device can be made here: %s\n", each.m_name, std::strerror(deviceError));
            continue;
        }
        shell("rm -f " + shellQuoted(frame));
        const ProcessRun result = run("--software-rendering --force-60-fps " + each.m_arguments);
        if (each.m_succeeds)
            EXPECT_EQ(0, result.m_status) << result.m_output;
        else
            EXPECT_GT(result.m_status, 0);
        EXPECT_NE(std::string::npos, result.m_output.find(each.m_output)) << result.m_output;
        // Only the run that reached its target wrote the frame.
        EXPECT_EQ(std::string(each.m_name) == "target frame", access(frame.c_str(), F_OK) == 0);
        if (!each.m_succeeds) {
            const std::string line = each.m_output.substr(std::string("ERROR: ").size());
            EXPECT_NE(std::string::npos, newestLog().find(line)) << newestLog();
        }
    }
}

// The run's results reach folders nobody made: the main log below the application folder, the
// frame-rate log below the folder the run was started from. Where the frame-rate log still cannot be
// opened the console says so too, and the run goes on.
TEST_F(ScratchApplication, LogsAreWrittenWhereNoLogFolderWasMade)
{
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    ASSERT_EQ(0, shell("rm -r " + shellQuoted(path("log")) + " && mkdir " + shellQuoted(path("elsewhere"))));
    const std::string elsewhere =
        "cd " + shellQuoted(path("elsewhere")) + " && ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";
    const std::string application = "../bin64/Pallimex --software-rendering --force-60-fps 2>&1";
    const std::string started = elsewhere + application;
    ProcessRun result = qorTest::runCommand(started);
    EXPECT_EQ(0, result.m_status) << result.m_output;
    EXPECT_TRUE(std::regex_match(result.m_output,
                                 std::regex("Frame-rate log: " + qorTest::regexQuoted(path("elsewhere/log/Pallimex_")) +
                                            "[^/]+_framerate\\.log\n")))
        << result.m_output;
    EXPECT_NE(std::string::npos, newestLog().find("INFO")) << "no main log below " << path("log");
    const std::string frameRateLogs = "ls " + shellQuoted(path("elsewhere/log")) + " | grep -c '_framerate\\.log$'";
    EXPECT_EQ("1\n", qorTest::runCommand(frameRateLogs).m_output);

    // A folder that cannot be made gives the reason of that step, not the open's "No such file or
    // directory" that follows from it.
    const struct {
        const char* m_name;
        std::string m_prepare;
        std::string m_mounts;
        std::string m_reason;
        bool m_needsNonRoot;
    } cases[] = {
        {"a file in the folder's place", "touch log", "", "Not a directory", false},
        {"a folder this user cannot write in", "chmod a-w .", "", "Permission denied", true},
        // Refused to root as well: the folder mounted read-only over itself, entered anew.
        {"a read-only folder", "", "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && cd \"$0\"",
         "Read-only file system", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        if (each.m_needsNonRoot && geteuid() == 0) {
            std::printf("[  SKIPPED ] %s: root writes in a read-only folder\n", each.m_name);
            continue;
        }
        if (!each.m_mounts.empty())
            QOR_REQUIRE_ENVIRONMENT(canMakeOwnMounts(), "no user and mount namespace can be made here");
        ASSERT_EQ(0, shell("cd " + shellQuoted(path("elsewhere")) + " && chmod u+w . && rm -rf log && true " +
                           (each.m_prepare.empty() ? "" : "&& " + each.m_prepare)));
        const std::string command =
            each.m_mounts.empty() ? started : elsewhere + inOwnMounts(each.m_mounts, path("elsewhere"), application);
        result = qorTest::runCommand(command);
        EXPECT_EQ(0, result.m_status) << result.m_output;
        const std::regex warning("^WARNING: Unable to open log file:log/Pallimex_.+_framerate\\.log for writing: " +
                                 each.m_reason + "\n$");
        EXPECT_TRUE(std::regex_search(result.m_output, warning)) << result.m_output;
        EXPECT_NE(std::string::npos, newestLog().find("Unable to create folder log: " + each.m_reason)) << newestLog();
    }
    EXPECT_EQ(0, shell("chmod u+w " + shellQuoted(path("elsewhere"))));
}

// A disk that takes no byte more (a file size limit of 0, which refuses writes as a full disk would)
// loses no result without a word: a target frame that cannot be written ends the run with the
// system's reason and leaves no file; a frame-rate log that takes no line says so once, the run goes
// on to its end, and standard error tells how many report lines were lost. The main log has
// nowhere to go but the console, which is not a file and so takes every line.
TEST_F(ScratchApplication, AFullDiskLosesNoResultWithoutAWord)
{
    if (HasFatalFailure() || IsSkipped()) return;
    // The last event at frame 80, replayed at frame 40 at 30 frames per second: the last pass
    // starts well over a second after the clocks, so the frame rate is reported at least once.
    std::string record = SHORT_RECORD;
    record.replace(record.find("\\n6 0 0 5 5 0") + 2, 1, "80");
    ASSERT_EQ(0, shell("printf " + shellQuoted(record) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    ASSERT_EQ(0, shell("rm -r " + shellQuoted(path("log")) + " && touch " + shellQuoted(path("log")) + " && mkdir " +
                       shellQuoted(path("elsewhere"))));
    const std::string limited = "cd " + shellQuoted(path("elsewhere")) + " && trap '' XFSZ && ulimit -f 0 && "
                                "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ../bin64/Pallimex --software-rendering ";

    const std::string frame = path("frame.png");
    ProcessRun result = qorTest::runCommand(limited + "--frame_target 3 --output " + shellQuoted(frame) + " 2>&1");
    EXPECT_EQ(1, result.m_status) << result.m_output;
    EXPECT_NE(std::string::npos, result.m_output.find("Unable to save image: " + frame + " in png format: File too large\n"))
        << result.m_output;
    // The ERROR as the main log on the console holds it.
    EXPECT_NE(std::string::npos, result.m_output.find("int main(int, char**): Target frame 3 was not written to \"" +
                                                      frame + "\": the image could not be written: File too large\n"))
        << result.m_output;
    EXPECT_EQ((std::vector<std::string>{"bin64", "data", "elsewhere", "gfx", "log"}), qorTest::listFolder(m_directory));

    result = qorTest::runCommand(limited + "2>&1");
    EXPECT_EQ(0, result.m_status) << result.m_output;
    const std::string unwritten = "Unable to write log file:log/Pallimex_[^:]+_framerate\\.log: File too large\n";
    const std::regex logLine("\nWARNING [^\n]+ bool_t iterateMainLoop\\(\\): " + unwritten);
    const std::regex consoleLine("\nWARNING: " + unwritten);
    const auto count = [&](const std::regex& line) {
        return std::distance(std::sregex_iterator(result.m_output.begin(), result.m_output.end(), line),
                             std::sregex_iterator());
    };
    EXPECT_EQ(1, count(logLine)) << result.m_output;
    EXPECT_EQ(1, count(consoleLine)) << result.m_output;
    std::smatch lost;
    ASSERT_TRUE(std::regex_search(result.m_output, lost,
                                  std::regex("\nWARNING: Frame-rate report lines not written to log "
                                             "file:log/Pallimex_[^:]+_framerate\\.log: ([0-9]+)\n")))
        << result.m_output;
    EXPECT_GE(std::stoi(lost[1]), 1);
}

// A main log whose every line is refused (a full disk) says so once on standard error, with the
// system's reason and the log's path, the run goes on to its end with its status, and the end of the
// run tells on standard error how many lines were lost, under the same path. The file itself is made
// and stays empty.
TEST_F(ScratchApplication, ARunWhoseMainLogTakesNoLineTellsHowManyWereLost)
{
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    const LimitedRun run =
        runWithoutFileSpace(m_directory, path("bin64/Pallimex"), {"--software-rendering", "--force-60-fps"});
    EXPECT_EQ(0, run.m_status) << run.m_output << run.m_errors;
    const std::string log = qorTest::regexQuoted(path("log/Pallimex_")) + "[0-9_-]+\\.log";
    const std::regex unwritten("(^|\n)WARNING: Unable to write log file:(" + log + "): File too large\n");
    const auto count = [&](const std::regex& line) {
        return std::distance(std::sregex_iterator(run.m_errors.begin(), run.m_errors.end(), line),
                             std::sregex_iterator());
    };
    EXPECT_EQ(1, count(unwritten)) << run.m_errors;
    std::smatch refused;
    ASSERT_TRUE(std::regex_search(run.m_errors, refused, unwritten)) << run.m_errors;
    const std::string logPath = refused[2];
    std::smatch lost;
    ASSERT_TRUE(std::regex_search(run.m_errors, lost,
                                  std::regex("(^|\n)WARNING: Log lines not written to log file:" +
                                             qorTest::regexQuoted(logPath) + ": ([0-9]+)\n")))
        << run.m_errors;
    EXPECT_GE(std::stoll(lost[2]), 1);
    EXPECT_EQ(std::string::npos, run.m_output.find("Log lines not written")) << run.m_output;
    struct stat file;
    ASSERT_EQ(0, stat(logPath.c_str(), &file)) << logPath;
    EXPECT_EQ(0, file.st_size);
}

// The data generator makes the folders it writes into, as for a new, empty application folder; a file
// it still cannot write is named with the system's reason: here the first events file, whose folder's
// name a file holds (the wallpaper's folder is made and written before it).
TEST(DataGenerator, MakesItsFoldersAndNamesAFileItCannotWrite)
{
    const std::string executable = PALLIMEX_EXECUTABLE;
    const std::string generator = executable.substr(0, executable.rfind('/')) + "/make_test_data";
    char pattern[] = "/tmp/qor_generator_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    using Names = std::vector<std::string>;
    const struct {
        const char* m_name;
        const char* m_prepare;
        int m_status;
        std::string m_output;
        Names m_made;
    } cases[] = {
        {"a new, empty folder", "true", 0, "", {"data", "gfx", "review"}},
        {"a file in the data folder's place", "touch data", 1,
         "make_test_data: cannot write " + folder + "/data/cpuanim_60fps.xml: Not a directory\n", {"data", "gfx"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        ASSERT_EQ(0, std::system(("cd " + shellQuoted(folder) + " && rm -rf ./* && " + each.m_prepare).c_str()));
        const ProcessRun result =
            qorTest::runCommand("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + shellQuoted(generator) + " " +
                                shellQuoted(folder) + " " + shellQuoted(folder + "/review") + " 2>&1");
        EXPECT_EQ(each.m_status, result.m_status) << result.m_output;
        EXPECT_NE(std::string::npos, result.m_output.find(each.m_output)) << result.m_output;
        EXPECT_EQ(each.m_made, qorTest::listFolder(folder));
        EXPECT_EQ(Names{"wallpaper_desktop.jpg"}, qorTest::listFolder(folder + "/gfx"));
        if (each.m_status != 0) continue;
        EXPECT_EQ((Names{"cpuanim_60fps.xml", "gpuanim_60fps.xml", "testcpu_guipage.qgp", "testgpu_guipage.qgp"}),
                  qorTest::listFolder(folder + "/data"));
        EXPECT_EQ((Names{"testcpu_guipage.xgp", "testgpu_guipage.xgp"}), qorTest::listFolder(folder + "/review"));
    }
    EXPECT_EQ(0, std::system(("rm -rf " + shellQuoted(folder)).c_str()));
}

// Start-up failures of the software path, each with its ERROR and a failure status.
TEST_F(ScratchApplication, BadInputFilesEndTheRunWithTheirError)
{
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string page = "data/testcpu_guipage.qgp";
    const std::string saved = page + ".saved";
    // A page file that holds another class: an events record saved in the page's format.
    qor::PallimexData record;
    const struct {
        const char* m_name;
        std::string m_prepare;
        std::string m_output;
    } cases[] = {
        {"missing wallpaper", "mv gfx/wallpaper_desktop.jpg gfx/saved.jpg",
         "wallpaper_desktop.jpg. File doesn't exist or corrupted"},
        {"missing page", "mv gfx/saved.jpg gfx/wallpaper_desktop.jpg && mv " + page + " " + saved,
         "Unable to load gui page 2D from: data\\testcpu_guipage.qgp. File doesn't exist or corrupted"},
        {"page of another class", "",
         "File: data\\testcpu_guipage.qgp is not a valid gui page 2D. Unable to copy into current gui page"},
        {"events without a complete event", "mv " + saved + " " + page + " && printf '" + FIVE_INTEGERS_RECORD +
                                                "' > data/cpuanim_60fps.xml",
         "File data\\cpuanim_60fps.xml holds no complete mouse event. Unable to replay"},
        {"missing events", "rm data/cpuanim_60fps.xml",
         "Unable to load pallimex data from data\\cpuanim_60fps.xml: file doesn't exist or corrupted"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        if (!each.m_prepare.empty()) {
            ASSERT_EQ(0, shell("cd " + shellQuoted(m_directory) + " && " + each.m_prepare));
        }
        if (std::string(each.m_name) == "page of another class") {
            ASSERT_TRUE(qor_saveToFile(&record, path(page).c_str(), qor::String(), 0, qor::String()));
        }
        const ProcessRun result = run("--software-rendering");
        EXPECT_GT(result.m_status, 0);
        EXPECT_NE(std::string::npos, result.m_output.find(each.m_output)) << result.m_output;
    }
}

// A damaged GPU library is refused at start with its WARNING and the run falls back to cairo: the
// shader compiler beside the executable, or the Vulkan loader found through LD_LIBRARY_PATH (in a
// folder outside the clone), each cut to half its size, that of the file a link names (the loader
// would map its segments past the end of the file and die of SIGBUS).
TEST_F(ScratchApplication, ATruncatedGpuLibraryFallsBackToCairo)
{
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* events : {"data/cpuanim_60fps.xml", "data/gpuanim_60fps.xml"})
        ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path(events))));
    qor::String loader;
    ASSERT_TRUE(qor::findSharedLibraryFile("libvulkan.so.1", loader));
    const std::string shaderc = m_build + "/bin64/libshaderc_shared.so.1";
    const std::string halve = "head -c $(( $(stat -L -c %s \"$0\") / 2 )) \"$0\" > \"$1\"";
    const std::string damaged = plainFolder();
    ASSERT_FALSE(damaged.empty());
    const struct {
        const char* m_name;
        std::string m_prepare;
        std::string m_environment;
        std::string m_refused;
        std::string m_source;   // the library the damaged copy is half of
        std::string m_damaged;
    } cases[] = {
        {"shader compiler",
         "sh -c " + shellQuoted(halve) + " " + shellQuoted(shaderc) + " bin64/libshaderc_shared.so.1", "",
         "Unable to load library:\"" + path("bin64/libshaderc_shared.so.1") + "\"", shaderc,
         path("bin64/libshaderc_shared.so.1")},
        {"Vulkan loader",
         "cp " + shellQuoted(shaderc) + " bin64/ && sh -c " + shellQuoted(halve) + " " + shellQuoted(loader.m_data) +
             " " + shellQuoted(damaged + "/libvulkan.so.1"),
         "LD_LIBRARY_PATH=" + shellQuoted(damaged), "Unable to load library:\"libvulkan.so.1\"", loader.m_data,
         damaged + "/libvulkan.so.1"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        ASSERT_EQ(0, shell("cd " + shellQuoted(m_directory) + " && " + each.m_prepare));
        // Half of the file itself, not of a link naming it: a copy of a link's few bytes is refused by
        // the dynamic loader itself, and the run would never reach the size check.
        struct stat source, copy;
        ASSERT_EQ(0, stat(each.m_source.c_str(), &source)) << each.m_source;
        ASSERT_EQ(0, stat(each.m_damaged.c_str(), &copy)) << each.m_damaged;
        EXPECT_EQ(source.st_size / 2, copy.st_size) << "the damaged copy of " << each.m_source;
        const ProcessRun result = run("--gpu-rendering --force-60-fps", each.m_environment);
        EXPECT_EQ(0, result.m_status) << result.m_output;
        const std::string log = newestLog();
        EXPECT_NE(std::string::npos, log.find(each.m_refused)) << log;
        EXPECT_NE(std::string::npos, log.find(pallimex::VULKAN_FALLBACK_TEXT)) << log;
    }
}

// Capture options that ask for an image no run can write end the run before the back end starts,
// with their ERROR on the console and in the log and status 1, and leave no image.
TEST_F(ScratchApplication, CaptureOptionsAreCheckedBeforeAnythingIsDrawn)
{
    if (HasFatalFailure() || IsSkipped()) return;
    // Short, so that a run that is not refused ends soon.
    ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    const std::string frame = path("shot.png");
    const std::string quoted = shellQuoted(frame);
    const auto notWritten = [&](const std::string& typed, const std::string& reason) {
        return "ERROR: Target frame " + typed + " was not written to \"" + frame + "\": " + reason + "\n";
    };
    const std::string belowOne = "frames are numbered from 1, so no frame has that number";
    const std::string tooLarge = "the number is too large: frames are numbered up to 2147483647";
    const std::string noTarget =
        "ERROR: No target frame to save as \"" + frame + "\" (--output): give the frame's number with --frame_target\n";
    const struct {
        std::string m_arguments;
        std::string m_output;
    } cases[] = {
        {"--output " + quoted, noTarget},
        {"--output " + quoted + " --frame_target", noTarget},
        {"--frame_target -1 --output " + quoted, notWritten("-1", belowOne)},
        {"--frame_target 0 --output " + quoted, notWritten("0", belowOne)},
        {"--frame_target 99999999999999999999 --output " + quoted, notWritten("99999999999999999999", tooLarge)},
        // Cut to 32 bits this was frame 1.
        {"--frame_target 4294967297 --output " + quoted, notWritten("4294967297", tooLarge)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_arguments);
        const ProcessRun result = run("--software-rendering --force-60-fps " + each.m_arguments);
        EXPECT_EQ(1, result.m_status) << result.m_output;
        EXPECT_NE(std::string::npos, result.m_output.find(each.m_output)) << result.m_output;
        EXPECT_NE(0, access(frame.c_str(), F_OK));
        const std::string log = newestLog();
        EXPECT_NE(std::string::npos, log.find(each.m_output.substr(std::string("ERROR: ").size()))) << log;
        EXPECT_EQ(std::string::npos, log.find(pallimex::SELECTED_SOFTWARE_RENDERING_TEXT)) << log;
    }
}

// Without /proc (a folder of the run's own mounted over it) the application folder cannot be found: a
// run ends at start-up, before it reads a data file or draws, with status 1 and its ERROR on standard
// error and in the main log; the texts of the command line, which read no file, still print.
TEST_F(ScratchApplication, WithoutProcARunEndsAtStartUpSayingWhy)
{
    if (HasFatalFailure() || IsSkipped()) return;
    QOR_REQUIRE_ENVIRONMENT(canMakeOwnMounts(), "no user and mount namespace can be made here");
    // The sanitizers read their options from /proc/self/environ: the folder over /proc holds that
    // file alone, so that the run's leak check stays off as for every other run (it would fail on the
    // threads it cannot list there).
    ASSERT_EQ(0, shell("mkdir -p " + shellQuoted(path("proc/self")) + " && printf 'ASAN_OPTIONS=detect_leaks=0\\0' > " +
                       shellQuoted(path("proc/self/environ"))));
    const std::string frame = path("frame.png");
    const std::string notFound = "Unable to find the application folder: /proc/self/exe could not be read";
    const struct {
        std::string m_arguments;
        int m_status;
        std::string m_error;
        std::string m_output;
    } cases[] = {
        {"--software-rendering --frame_target 3 --output " + shellQuoted(frame), 1, "ERROR: " + notFound + "\n", ""},
        {"-h", 0, "", "Usage: Pallimex [options]\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_arguments);
        const std::string started =
            inOwnMounts("mount --bind \"$0\" /proc", path("proc"), "./Pallimex " + each.m_arguments);
        const ProcessRun result =
            qorTest::runCommand("cd " + shellQuoted(path("bin64")) + " && " + started + " 2>" +
                                shellQuoted(path("errors.txt")));
        const std::string errors = appTest::readText(path("errors.txt"));
        EXPECT_EQ(each.m_status, result.m_status) << result.m_output << errors;
        EXPECT_NE(std::string::npos, result.m_output.find(each.m_output)) << result.m_output;
        // The sanitizers add warnings of their own there: they cannot read the executable's path either.
        if (each.m_error.empty())
            EXPECT_EQ(std::string::npos, errors.find("ERROR")) << errors;
        else
            EXPECT_NE(std::string::npos, errors.find(each.m_error)) << errors;
    }
    // The main log of the refused run, wherever the log found its way (below the folder started from).
    const std::string logs =
        qorTest::runCommand("grep -rlF --include='*.log' " + shellQuoted(notFound) + " " + shellQuoted(m_directory))
            .m_output;
    ASSERT_EQ(1, std::count(logs.begin(), logs.end(), '\n')) << logs;
    const std::string log = appTest::readText(logs.substr(0, logs.size() - 1));
    EXPECT_NE(std::string::npos, log.find(" unknown bool_t qor_getCurrentProcessDirectory(qor::String&): Unable to "
                                          "read symbolic link /proc/self/exe\n"))
        << log;
    EXPECT_NE(std::string::npos, log.find(" unknown int main(int, char**): " + notFound + "\n")) << log;
    EXPECT_EQ(std::string::npos, log.find(pallimex::SELECTED_SOFTWARE_RENDERING_TEXT)) << log;
    EXPECT_NE(0, access(frame.c_str(), F_OK));
    EXPECT_EQ("0\n", qorTest::runCommand(frameRateLogsCount()).m_output);
}

namespace {

// An X server of the test's own with one screen of the given depth, on a display number it picks
// itself (-displayfd); its output goes to the log file. Ended and reaped with the object.
class OwnXServer {
public:
    OwnXServer(int depth, const std::string& log) : m_depth(depth)
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        const std::string screen = "1920x1080x" + std::to_string(depth);
        const char* const arguments[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                                         "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(arguments), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        // The number comes once the server takes connections; none when it did not start.
        std::string number;
        pollfd ready = {ends[0], POLLIN, 0};
        char digit = 0;
        while (m_pid > 0 && poll(&ready, 1, 10000) == 1 && read(ends[0], &digit, 1) == 1 && digit != '\n')
            number += digit;
        close(ends[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~OwnXServer()
    {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // Empty when the server did not start.
    const std::string& display() const { return m_display; }
    int depth() const { return m_depth; }

private:
    int m_depth;
    pid_t m_pid = -1;
    std::string m_display;
};

// The shell commands run at once, each to its end and reaped; their outputs and statuses in order.
std::vector<ProcessRun> runTogether(const std::vector<std::string>& commands)
{
    std::vector<FILE*> pipes;
    for (const std::string& command : commands) pipes.push_back(popen(command.c_str(), "r"));
    std::vector<ProcessRun> runs;
    for (FILE* pipe : pipes) {
        ProcessRun run{-1, ""};
        if (pipe != nullptr) {
            char buffer[4096];
            size_t count = 0;
            while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) != 0) run.m_output.append(buffer, count);
            const int status = pclose(pipe);
            run.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        runs.push_back(run);
    }
    return runs;
}

// The function texts of the Vulkan device's set-up steps, as its WARNINGs give them.
const char* const VULKAN_INITIALIZE_SIGNATURE =
    "virtual bool_t qor::VulkanGraphicsDevice::initialize(qor::IWindow*, const qor::GraphicsDeviceSettings&)";
const char* const VULKAN_CREATE_DRAWABLE_SIGNATURE =
    "virtual qor::IDeviceDrawable* qor::VulkanGraphicsDevice::createWindowDrawable(qor::IWindow*)";

// A display number that no server of this machine listens on.
std::string unservedDisplay()
{
    int number = 9000;
    struct stat found;
    while (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &found) == 0) ++number;
    return ":" + std::to_string(number);
}

} // namespace

// A display the run cannot show its frames on, or cannot open, ends the run before its first frame
// with an ERROR that says why, and leaves no frame-rate log; a software capture, which shows nothing,
// still writes the frame that a 24-bit display gives, and a GPU capture is refused with the run.
TEST_F(ScratchApplication, ADisplayTheRunCannotShowOnIsRefusedWithItsReason)
{
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* events : {"data/cpuanim_60fps.xml", "data/gpuanim_60fps.xml"})
        ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path(events))));
    // The GPU path's shader compiler lives beside the executable.
    const std::string shaderc = m_build + "/bin64/libshaderc_shared.so.1";
    ASSERT_EQ(0, shell("cp " + shellQuoted(shaderc) + " " + shellQuoted(path("bin64/"))));
    // One server of each depth, started once for all of its rows.
    const OwnXServer servers[] = {{8, path("xvfb.log")}, {16, path("xvfb.log")}, {30, path("xvfb.log")}};
    for (const OwnXServer& server : servers)
        QOR_REQUIRE_ENVIRONMENT(!server.display().empty(),
                                "no " + std::to_string(server.depth()) + "-bit Xvfb could be started");
    const std::string unserved = unservedDisplay();
    const std::string frame = path("frame.png");
    const std::string startError = "ERROR: Unable to start the window for drawing the application screen: ";
    struct Case {
        std::string m_name;
        std::string m_display;
        std::string m_arguments;
        std::string m_output;
        // The device's own refusal in the main log (none asked for: empty). A driver that refuses
        // the window anyway gives the same ERROR, so only this line shows the device's check.
        std::string m_refusal;
    };
    std::vector<Case> cases = {
        {"unset", "env -u DISPLAY", "--software-rendering",
         startError + "no display was asked for (DISPLAY is not set)\n", ""},
        {"empty", "DISPLAY=", "--software-rendering", startError + "no display was asked for (DISPLAY is empty)\n", ""},
        {"unserved", "DISPLAY=" + unserved, "", startError + "display \"" + unserved + "\" could not be opened\n", ""},
        {"missing screen", "DISPLAY=" + servers[1].display() + ".3", "--software-rendering",
         startError + "display \"" + servers[1].display() + ".3\" could not be opened\n", ""},
    };
    for (const OwnXServer& server : servers) {
        const std::string bits = std::to_string(server.depth()) + "-bit ";
        const std::string display = "DISPLAY=" + server.display();
        const std::string reason =
            ": the display's depth is " + std::to_string(server.depth()) + " bits, and presenting needs 24\n";
        // No queue of the driver presents to an 8-bit window; the Vulkan device makes no drawable for
        // a window of any depth but 24. A GPU capture reads what it presents, so it is refused too.
        const bool atSetUp = server.depth() == 8;
        const std::string gpuError = atSetUp ? "ERROR: Unable to initialize the graphics device"
                                             : "ERROR: Unable to create the drawable of the application window";
        const std::string refusal = std::string(" unknown ") +
                                    (atSetUp ? VULKAN_INITIALIZE_SIGNATURE : VULKAN_CREATE_DRAWABLE_SIGNATURE) +
                                    ": Screen depth:" + std::to_string(server.depth()) +
                                    " is not 24, unable to present\n";
        cases.push_back({bits + "software", display, "--software-rendering",
                         "ERROR: Unable to initialize the graphics device" + reason, ""});
        cases.push_back({bits + "GPU", display, "--gpu-rendering", gpuError + reason, refusal});
        cases.push_back({bits + "GPU capture", display,
                         "--gpu-rendering --frame_target 3 --output " + shellQuoted(frame), gpuError + reason,
                         refusal});
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.m_name);
        // Each run's main log alone: a row must not read the lines of the one before.
        shell("rm -f " + shellQuoted(path("log")) + "/Pallimex_*.log");
        const ProcessRun result = run(each.m_arguments, each.m_display);
        const std::string log = newestLog();
        if (each.m_arguments.find("--gpu-rendering") != std::string::npos &&
            log.find(pallimex::VULKAN_FALLBACK_TEXT) != std::string::npos) {
            std::printf("[  SKIPPED ] %s: no Vulkan driver\n", each.m_name.c_str());
            continue;
        }
        EXPECT_EQ(1, result.m_status) << result.m_output;
        EXPECT_EQ(each.m_output, result.m_output);
        EXPECT_NE(std::string::npos, log.find(each.m_output.substr(std::string("ERROR: ").size()))) << log;
        if (!each.m_refusal.empty()) {
            // The refusal ends the device's step: main's ERROR follows it at once.
            const size_t refused = log.find(each.m_refusal);
            EXPECT_NE(std::string::npos, refused) << log;
            if (refused != std::string::npos) {
                EXPECT_EQ("ERROR ", log.substr(refused + each.m_refusal.size(), 6)) << log;
            }
        }
        EXPECT_NE(0, access(frame.c_str(), F_OK));
        EXPECT_EQ("0\n", qorTest::runCommand(frameRateLogsCount()).m_output);
    }
    // A software capture shows nothing: on every depth it writes the frame of the fixture's display.
    // The captures run at once.
    const auto capture = [&](const std::string& display, const std::string& image) {
        return "cd " + shellQuoted(path("bin64")) + " && " + display +
               " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ./Pallimex --software-rendering --frame_target 3"
               " --output " +
               shellQuoted(image) + " 2>&1";
    };
    const std::string shown = path("shown.png");
    std::vector<std::string> captures = {capture("", shown)};
    for (const OwnXServer& server : servers)
        captures.push_back(capture("DISPLAY=" + server.display(), path(std::to_string(server.depth()) + "-bit.png")));
    const std::vector<ProcessRun> captured = runTogether(captures);
    EXPECT_EQ(0, captured[0].m_status) << captured[0].m_output;
    for (size_t index = 0; index < std::size(servers); ++index) {
        const std::string image = path(std::to_string(servers[index].depth()) + "-bit.png");
        SCOPED_TRACE(image);
        EXPECT_EQ(0, captured[index + 1].m_status) << captured[index + 1].m_output;
        EXPECT_EQ(0, shell("cmp " + shellQuoted(image) + " " + shellQuoted(shown)));
    }
}

// A GPU run without a Vulkan driver (the driver list names a file that is not there) is refused by
// the device's set-up: the console's ERROR ends with the reason of the device's WARNING, which the
// console does not show.
TEST_F(ScratchApplication, AGpuRunWithoutADriverSaysWhyOnTheConsole)
{
    if (HasFatalFailure() || IsSkipped()) return;
    // Short, so that a run that falls back to cairo (no Vulkan loader at all) ends soon.
    ASSERT_EQ(0, shell("printf " + shellQuoted(SHORT_RECORD) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    const std::string shaderc = m_build + "/bin64/libshaderc_shared.so.1";
    ASSERT_EQ(0, shell("cp " + shellQuoted(shaderc) + " " + shellQuoted(path("bin64/"))));
    const ProcessRun result = run("--gpu-rendering", "VK_ICD_FILENAMES=" + shellQuoted(path("no_driver.json")));
    const std::string log = newestLog();
    QOR_REQUIRE_ENVIRONMENT(log.find(pallimex::VULKAN_FALLBACK_TEXT) == std::string::npos, "no Vulkan loader");
    EXPECT_EQ(1, result.m_status) << result.m_output;
    // The loader's own answer decides which step fails: the reason is the one the device logged.
    std::smatch warning;
    const std::regex deviceWarning("\nWARNING [^\n]* unknown " + qorTest::regexQuoted(VULKAN_INITIALIZE_SIGNATURE) +
                                   ": ([^\n]+?)\\.?\n");
    ASSERT_TRUE(std::regex_search(log, warning, deviceWarning)) << log;
    const std::string error = "ERROR: Unable to initialize the graphics device: " + warning.str(1) + "\n";
    EXPECT_NE(std::string::npos, result.m_output.find(error)) << result.m_output;
    EXPECT_NE(std::string::npos, log.find(error.substr(std::string("ERROR: ").size()))) << log;
}

// Two runs started together, in one hundredth of a second or not, whose log names another run holds
// already (every name of the coming seconds is taken first): each run writes a main log and a
// frame-rate log of its own under the next free names, names its frame-rate log once on standard
// output, and leaves the files that held the names as they were.
TEST_F(ScratchApplication, TwoRunsAtOnceKeepTheirOwnLogs)
{
    if (HasFatalFailure() || IsSkipped()) return;
    // The last event at frame 80, replayed at frame 40 at 30 frames per second: over a second of
    // frames, so that each run reports its frame rate.
    std::string record = SHORT_RECORD;
    record.replace(record.find("\\n6 0 0 5 5 0") + 2, 1, "80");
    ASSERT_EQ(0, shell("printf " + shellQuoted(record) + " > " + shellQuoted(path("data/cpuanim_60fps.xml"))));
    // The main log's name and, for each, the frame-rate log derived from its first free name, for
    // every hundredth of the coming 20 seconds.
    for (const std::string& digest : qorTest::timeDigestsFromNow(2000))
        for (const char* taken : {".log", "-2_framerate.log"}) std::ofstream(path("log/Pallimex" + digest + taken));
    const std::vector<std::string> taken = qorTest::listFolder(path("log"));

    const std::string runs = "cd " + shellQuoted(path("bin64")) +
                             " && export ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" && "
                             "{ ./Pallimex --software-rendering > ../first.txt 2>&1 & ./Pallimex --software-rendering "
                             "> ../second.txt 2>&1 & wait; }";
    ASSERT_EQ(0, shell(runs));
    std::set<std::string> stems;
    std::set<std::string> frameRateLogs;
    for (const char* output : {"first.txt", "second.txt"}) {
        SCOPED_TRACE(output);
        const std::string text = appTest::readText(path(output));
        std::smatch named;
        ASSERT_TRUE(std::regex_match(text, named, std::regex("Frame-rate log: (" + qorTest::regexQuoted(path("log/")) +
                                                             "(Pallimex_[^/]+-[0-9]+)_framerate(-2)?\\.log)\n")))
            << text;
        frameRateLogs.insert(named[1]);
        stems.insert(named[2]);
        EXPECT_TRUE(std::regex_match(appTest::readText(named[1]),
                                     std::regex("(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d\\dZ, \\d+\n)+")))
            << appTest::readText(named[1]);
    }
    EXPECT_EQ(2u, frameRateLogs.size());
    ASSERT_EQ(2u, stems.size());
    // Each main log holds the lines of one process, and the two processes differ.
    std::set<std::string> processes;
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        const std::string log = appTest::readText(path("log/" + stem + ".log"));
        std::set<std::string> ids;
        const std::regex line("(^|\n)[A-Z]+ (\\d+):\\d+ ");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
            ids.insert((*it)[2]);
        EXPECT_EQ(1u, ids.size()) << log;
        processes.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(2u, processes.size());
    // The files made first are still there, and still empty: the runs added their own four.
    std::vector<std::string> after = qorTest::listFolder(path("log"));
    EXPECT_EQ(taken.size() + 4, after.size());
    for (const std::string& name : taken) EXPECT_EQ("", appTest::readText(path("log/" + name))) << name;
}
