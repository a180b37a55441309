#include "qor_main.h"
#include "qor_process.h"
#include "qor_sharedLibraryFile.h"
#include "qor_string.h"

#include "test_runtimeSupport.h"

#include "qor_test_fileSystem.h"
#include "qor_test_withoutProc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(ProcessIdentity, IdAndShortName)
{
    EXPECT_EQ(qor_getCurrentProcessId(), (int)getpid());
    qor::String name("stale");
    ASSERT_EQ(qor_getCurrentProcessName(name), 1);
    // The kernel keeps at most 15 bytes of the name; the line feed is gone.
    std::string expected = std::string(program_invocation_short_name).substr(0, 15);
    EXPECT_STREQ(name.m_data, expected.c_str());
    EXPECT_EQ(name.getLength(), expected.size());
}

TEST(SharedLibrary, LoadsResolvesAndFrees)
{
    void* library = qor_loadLibrary(qor::String("libz.so.1"), 1, 0, 0);
    ASSERT_NE(library, nullptr);
    typedef const char* (*VersionFunction)();
    VersionFunction version = (VersionFunction)qor_getProcAddress(library, qor::String("zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');

    testing::internal::CaptureStdout();
    EXPECT_EQ(qor_getProcAddress(library, qor::String("noSuchSymbolAnywhere")), nullptr);
    EXPECT_EQ(qor_loadLibrary(qor::String("libNoSuchLibrary.so.7"), 1, 0, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    void* eager = qor_loadLibrary(qor::String("libz.so.1"), 0, 1, 1);
    EXPECT_NE(eager, nullptr);
    qor_freeLibrary(eager);
    qor_freeLibrary(library);
}

TEST(SharedLibrary, NullHandlesAreWarnedAbout)
{
    runtime_test::LoggedRun log;
    EXPECT_EQ(qor_getProcAddress(nullptr, qor::String("zlibVersion")), nullptr);
    qor_freeLibrary(nullptr);
    EXPECT_TRUE(log.hasWarning("void* qor_getProcAddress(void*, const qor::String&)",
                               "Unable to getProcAddress from NULL handle"))
        << log.logText();
    EXPECT_TRUE(log.hasWarning("void qor_freeLibrary(void*)", "Trying to freeLibrary with NULL handle: nothing to do"))
        << log.logText();
}

namespace {

// Copies of a system library in a folder of their own: whole, or cut to a number of its bytes.
class LibraryCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qor::findSharedLibraryFile("libz.so.1", m_original));
        std::ifstream original(m_original.m_data, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(original), std::istreambuf_iterator<char>());
        ASSERT_GT(m_bytes.size(), 4096u);
        m_folder = runtime_test::makeTemporaryFolder();
    }
    void TearDown() override { runtime_test::removeTree(m_folder); }

    // The descriptors this process has open.
    static int openDescriptors()
    {
        struct rlimit limit = {};
        const rlim_t highest = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? limit.rlim_cur : 65536;
        int open = 0;
        for (rlim_t descriptor = 0; descriptor < highest; ++descriptor)
            if (fcntl(static_cast<int>(descriptor), F_GETFD) != -1) ++open;
        return open;
    }

    // The copy's path; its file name keeps the library's soname out of the way of the loaded one.
    std::string copy(const std::string& name, size_t length)
    {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary).write(m_bytes.data(), std::streamsize(std::min(length, m_bytes.size())));
        return path;
    }

    qor::String m_original;
    std::vector<char> m_bytes;
    std::string m_folder;
};

} // namespace

TEST_F(LibraryCopies, TheLoaderSearchFindsTheLibrary)
{
    EXPECT_EQ(m_original.m_data[0], '/') << m_original.m_data;
    // A path is taken as it is; a name nowhere on the search path is not found.
    qor::String path;
    ASSERT_TRUE(qor::findSharedLibraryFile("./libz.so.1", path));
    EXPECT_STREQ(path.m_data, "./libz.so.1");
    EXPECT_FALSE(qor::findSharedLibraryFile("libNoSuchLibrary.so.7", path));
    EXPECT_FALSE(qor::findSharedLibraryFile("", path));
}

TEST_F(LibraryCopies, OnlyWholeFilesAreLoaded)
{
    const size_t size = m_bytes.size();
    const struct {
        const char* m_name;
        size_t m_length;
        bool m_complete;
    } cases[] = {
        {"whole", size, true},
        {"half", size / 2, false},
        {"one byte short", size - 1, true},  // the section table at the end is not mapped
        {"the ELF header only", 64, false},
        {"ten bytes", 10, false},
        {"empty", 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        const std::string path = copy(std::string("libcopy_") + std::to_string(each.m_length) + ".so", each.m_length);
        EXPECT_EQ(each.m_complete, qor::isSharedLibraryFileComplete(path.c_str()) != 0);
        // A refused or broken file gives null and no message, never a signal.
        testing::internal::CaptureStdout();
        void* library = qor_loadLibrary(qor::String(path.c_str()), 1, 0, 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(each.m_complete, library != nullptr);
        if (library != nullptr) qor_freeLibrary(library);
    }
    // Not an ELF object of this machine: a text file, a missing file.
    std::ofstream(m_folder + "/libtext.so") << "GROUP ( libz.so.1 )\n";
    EXPECT_FALSE(qor::isSharedLibraryFileComplete((m_folder + "/libtext.so").c_str()));
    EXPECT_FALSE(qor::isSharedLibraryFileComplete((m_folder + "/libmissing.so").c_str()));
}

// A path naming anything but a regular file (a FIFO with no writer, a socket, a device, a link to a
// FIFO) gives null at once, without a message: the loader, which would wait in its open of a FIFO
// even to look for a library already loaded, never sees it. A link to a whole library still loads,
// and so does the library itself, however often, with no descriptor left open by the check.
TEST_F(LibraryCopies, APathNamingNoRegularFileIsRefusedAtOnce)
{
    const std::string fifo = m_folder + "/libfifo.so";
    ASSERT_TRUE(qorTest::makeIrregularNode(fifo, "fifo"));
    const std::string whole = copy("libwhole.so", m_bytes.size());
    const struct {
        const char* m_name;
        const char* m_kind;    // of the node made, "link", or "file" for the copy made
        std::string m_target;  // a link's target
        bool m_loads;
        int m_loadsInARow = 1;
    } cases[] = {
        {"libfifo.so", "fifo", "", false},
        {"libsocket.so", "socket", "", false},
        {"libdevice.so", "device", "", false},
        {"liblinkToFifo.so", "link", fifo, false},
        {"liblinkToWhole.so", "link", whole, true},
        {"libwhole.so", "file", "", true, 2000},
    };
    for (const auto& each : cases) {
        const std::string kind = each.m_kind;
        const std::string path = m_folder + "/" + each.m_name;
        SCOPED_TRACE(each.m_name);
        if (kind == "link") {
            ASSERT_EQ(0, symlink(each.m_target.c_str(), path.c_str()));
        } else if (kind != "fifo" && kind != "file" && !qorTest::makeIrregularNode(path, kind)) {
            std::cout << "skipped row: no " << kind << " can be made here: " << std::strerror(errno) << "\n";
            continue;
        }
        const int descriptorsBefore = openDescriptors();
        void* library = nullptr;
        std::string printed;
        EXPECT_TRUE(qorTest::returnsWithoutAWriter(fifo, [&] {
            testing::internal::CaptureStdout();
            library = qor_loadLibrary(qor::String(path.c_str()), 1, 0, 0);
            printed = testing::internal::GetCapturedStdout();
        }));
        EXPECT_EQ(printed, "");
        EXPECT_EQ(each.m_loads, library != nullptr);
        if (library != nullptr) qor_freeLibrary(library);
        // Loads in a row of a file that returns at once need no watchdog.
        for (int load = 1; load < each.m_loadsInARow && !HasFailure(); ++load) {
            library = qor_loadLibrary(qor::String(path.c_str()), 1, 0, 0);
            EXPECT_EQ(each.m_loads, library != nullptr) << "load " << load + 1;
            if (library != nullptr) qor_freeLibrary(library);
        }
        EXPECT_EQ(descriptorsBefore, openDescriptors()) << "descriptors left open by " << each.m_loadsInARow << " loads";
    }
}

namespace {

class WorkingDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        char* previous = getcwd(nullptr, 0);
        m_previous = previous;
        free(previous);
        m_folder = runtime_test::realPath(runtime_test::makeTemporaryFolder());
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(m_previous.c_str()), 0);
        runtime_test::removeTree(m_folder);
    }

    std::string m_previous;
    std::string m_folder;
};

} // namespace

TEST_F(WorkingDirectory, SetThenGetEndsWithSlash)
{
    ASSERT_EQ(qor_setCurrentWorkingDirectory(qor::String(m_folder.c_str())), 1);
    qor::String directory;
    ASSERT_EQ(qor_getCurrentWorkingDirectory(directory), 1);
    EXPECT_EQ(std::string(directory.m_data), m_folder + "/");
}

TEST_F(WorkingDirectory, FailuresWarnAndChangeNothing)
{
    ASSERT_EQ(chdir(m_folder.c_str()), 0);
    runtime_test::LoggedRun log;
    EXPECT_EQ(qor_setCurrentWorkingDirectory(qor::String((m_folder + "/missing").c_str())), 0);
    EXPECT_TRUE(log.hasWarning("bool_t qor_setCurrentWorkingDirectory(const qor::String&)",
                               "Failed to set current working directory"))
        << log.logText();

    // A working directory deeper than the 1024-byte buffer cannot be read.
    std::string deep = m_folder;
    ASSERT_EQ(chdir(m_folder.c_str()), 0);
    while (deep.size() <= 1100) {
        ASSERT_EQ(mkdir(std::string(200, 'd').c_str(), 0755), 0);
        ASSERT_EQ(chdir(std::string(200, 'd').c_str()), 0);
        deep += "/" + std::string(200, 'd');
    }
    qor::String directory("unchanged");
    EXPECT_EQ(qor_getCurrentWorkingDirectory(directory), 0);
    EXPECT_STREQ(directory.m_data, "unchanged");
    EXPECT_TRUE(log.hasWarning("bool_t qor_getCurrentWorkingDirectory(qor::String&)",
                               "Unable to get current working directory. getcwd returned with error"))
        << log.logText();
}

TEST(ProcessDirectory, IsTheExecutablesFolder)
{
    std::string executable = runtime_test::realPath("/proc/self/exe");
    qor::String directory;
    ASSERT_EQ(qor_getCurrentProcessDirectory(directory), 1);
    EXPECT_EQ(std::string(directory.m_data), executable.substr(0, executable.rfind('/') + 1));
}

// The common start-up records whether the lookup found the folder. Without /proc (in a child, with an
// empty folder over it) the executable's path cannot be read: the lookup fails with its WARNING and
// leaves the folder as it was, and the start-up records why, for the application to end on.
TEST(ProcessDirectoryDeathTest, StartUpRecordsWhetherTheLookupFoundTheFolder)
{
    {
        runtime_test::LoggedRun log;
        ASSERT_EQ(qor::commonInitialize(qor_getApplicationData()), 1);
        EXPECT_EQ(qor_getApplicationData()->m_applicationDirectoryState, qor::APPLICATION_DIRECTORY_FOUND);
    }

    const std::string empty = runtime_test::makeTemporaryFolder();
    // Probed in a child of its own: this process keeps its namespaces.
    const pid_t probe = fork();
    if (probe == 0) _exit(qorTest::withoutProc(empty) ? 0 : 1);
    int status = 0;
    waitpid(probe, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        runtime_test::removeTree(empty);
        GTEST_SKIP() << "no user and mount namespace can be made here";
    }
    EXPECT_EXIT(
        {
            qorTest::withoutProc(empty);
            qor::String directory("unchanged");
            bool_t found = 1;
            bool warned = false;
            unsigned int recorded = 0;
            qor::String processDirectory;
            {
                runtime_test::LoggedRun log;
                found = qor_getCurrentProcessDirectory(directory);
                warned = log.hasWarning("bool_t qor_getCurrentProcessDirectory(qor::String&)",
                                        "Unable to read symbolic link /proc/self/exe");
                qor::ApplicationData* data = qor_getApplicationData();
                qor::commonInitialize(data);
                recorded = data->m_applicationDirectoryState;
                processDirectory = data->m_applicationProcessDirectory;
            }
            std::fprintf(stderr, "found %d, \"%s\", warned %d; recorded %u, process folder \"%s\"\n", found,
                         directory.m_data, warned, recorded, processDirectory.m_data);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "found 0, \"unchanged\", warned 1; recorded " +
            std::to_string(qor::APPLICATION_DIRECTORY_EXECUTABLE_UNREADABLE) + ", process folder \"\"");
    runtime_test::removeTree(empty);
}

TEST(ProcessDirectory, DerivedFromTheExecutablePath)
{
    struct Case {
        const char* executable;
        bool_t found;
        const char* directory;
    };
    const Case cases[] = {
        {"/opt/app/prog", 1, "/opt/app/"},
        {"/opt/app/bin64/prog", 1, "/opt/app/bin64/"},
        {"/prog", 0, "untouched"},
        {"prog", 0, "untouched"},
    };
    for (const Case& c : cases) {
        qor::String directory("untouched");
        EXPECT_EQ(qor::getProcessDirectoryFromExecutablePath(qor::String(c.executable), directory), c.found)
            << c.executable;
        EXPECT_STREQ(directory.m_data, c.directory) << c.executable;
    }
}

TEST_F(WorkingDirectory, LongLinkTargetsAreReadWhole)
{
    // Targets around and beyond the first 1024-byte read must never come back cut.
    for (size_t length : {1, 1023, 1024, 1025, 3000}) {
        std::string target = "/" + std::string(length - 1, 't');
        std::string link = m_folder + "/link" + std::to_string(length);
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
        qor::String read;
        ASSERT_EQ(qor_readSymbolicLink(link.c_str(), read), 1) << length;
        EXPECT_EQ(read.getLength(), length);
        EXPECT_EQ(std::string(read.m_data), target) << length;
    }
    qor::String read("unchanged");
    EXPECT_EQ(qor_readSymbolicLink((m_folder + "/missing").c_str(), read), 0);
    EXPECT_STREQ(read.m_data, "unchanged");
}
