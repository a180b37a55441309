// A run of the built executable whose main log takes no byte: a file size limit of 0 refuses its
// writes as a full disk would, for any user, and leaves the console (pipes) alone.
#include "qor_test_environment.h"
#include "qor_test_processRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace mainLogLoss {

using qorTest::shellQuoted;

// A short events record: the last event at frame 6, so that the run soon reaches its shut-down.
const char* const SHORT_EVENTS_RECORD =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\\n<fileHeader format=\"xml\" version=\"100\">\\n"
    "<info> \"\" </info>\\n</fileHeader>\\n<fileObject class=\"PallimexData\" guid=\"\" version=\"100\" "
    "framerate=\"60\">\\n<mouseEvents>\\n2 0 0 5 5 1\\n4 0 0 5 5 1\\n6 0 0 5 5 0\\n</mouseEvents>\\n</fileObject>\\n";

struct LimitedRun {
    int m_status = -1;  // -1 when it did not run or ended by a signal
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

// A folder made below the working folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char pattern[] = "main_log_loss_XXXXXX";
        char* here = getcwd(nullptr, 0);
        if (here != nullptr && mkdtemp(pattern) != nullptr) m_path = std::string(here) + "/" + pattern;
        free(here);
    }
    ~ScratchFolder()
    {
        if (m_path.empty()) return;
        const int removed = std::system(("rm -rf " + shellQuoted(m_path)).c_str());
        EXPECT_EQ(0, removed) << m_path;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Empty when none could be made.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace mainLogLoss

// A main log whose every line is refused (a full disk) says so once on standard error, with the
// system's reason and the log's path, the run goes on to its end with its status, and the end of the
// run tells on standard error how many lines were lost, under the same path. The file itself is made
// and stays empty.
TEST(MainLogLoss, ARunWhoseMainLogTakesNoLineTellsHowManyWereLost)
{
    using namespace mainLogLoss;
    QOR_REQUIRE_ENVIRONMENT(std::getenv("DISPLAY") != nullptr, "no X display");
    // A scratch application folder below the working folder: bin64/ with the executable (a hard
    // link, on the build's file system; a copy where this user may not link it), the generated data
    // and a log folder.
    const std::string executable = PALLIMEX_EXECUTABLE;
    const std::string build = executable.substr(0, executable.rfind("/bin64/"));
    const ScratchFolder scratch;
    const std::string& folder = scratch.path();
    ASSERT_FALSE(folder.empty());
    const auto shell = [](const std::string& command) { return std::system(command.c_str()); };
    ASSERT_EQ(0, shell("cd " + shellQuoted(folder) + " && mkdir bin64 log && cp -r " + shellQuoted(build + "/data") +
                       " " + shellQuoted(build + "/gfx") + " . && printf " + shellQuoted(SHORT_EVENTS_RECORD) +
                       " > data/cpuanim_60fps.xml"));
    const std::string linked = folder + "/bin64/Pallimex";
    if (link(executable.c_str(), linked.c_str()) != 0) {
        ASSERT_EQ(0, shell("cp " + shellQuoted(executable) + " " + shellQuoted(linked)));
    }

    const LimitedRun run =
        runWithoutFileSpace(folder, linked, {"--software-rendering", "--force-60-fps"});
    EXPECT_EQ(0, run.m_status) << run.m_output << run.m_errors;
    const std::string log = qorTest::regexQuoted(folder + "/log/Pallimex_") + "[0-9_-]+\\.log";
    const std::regex unwritten("(^|\n)WARNING: Unable to write log file:(" + log + "): File too large\n");
    const auto count = [&](const std::regex& line) {
        return std::distance(std::sregex_iterator(run.m_errors.begin(), run.m_errors.end(), line),
                             std::sregex_iterator());
    };
    EXPECT_EQ(1, count(unwritten)) << run.m_errors;
    std::smatch refused;
    ASSERT_TRUE(std::regex_search(run.m_errors, refused, unwritten)) << run.m_errors;
    const std::string path = refused[2];
    std::smatch lost;
    ASSERT_TRUE(std::regex_search(run.m_errors, lost,
                                  std::regex("(^|\n)WARNING: Log lines not written to log file:" +
                                             qorTest::regexQuoted(path) + ": ([0-9]+)\n")))
        << run.m_errors;
    EXPECT_GE(std::stoll(lost[2]), 1);
    EXPECT_EQ(std::string::npos, run.m_output.find("Log lines not written")) << run.m_output;
    struct stat file;
    ASSERT_EQ(0, stat(path.c_str(), &file)) << path;
    EXPECT_EQ(0, file.st_size);
}
