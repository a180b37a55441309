#include "qor_file.h"
#include "qor_list.h"
#include "qor_string.h"

#include "qor_test_fileSystem.h"
#include "test_runtimeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kListingFunction =
    "bool_t qor_getFilesListInDirectory(const qor::String&, qor::List<qor::String>&, bool_t)";

// A temporary tree: root/a.txt, root/d/, root/d/b.txt.
class DirectoryListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = runtime_test::makeTemporaryFolder();
        writeFile("a.txt");
        makeFolder("d");
        writeFile("d/b.txt");
    }
    void TearDown() override { runtime_test::removeTree(m_root); }

    void writeFile(const std::string& relative) { std::ofstream(m_root + "/" + relative) << "x"; }
    void makeFolder(const std::string& relative) { ASSERT_EQ(mkdir((m_root + "/" + relative).c_str(), 0755), 0); }
    std::string path(const std::string& relative) const { return m_root + "/" + relative; }

    std::vector<std::string> list(const std::string& folder, bool_t recursive, bool_t expected = 1)
    {
        qor::List<qor::String> files;
        EXPECT_EQ(qor_getFilesListInDirectory(qor::String(folder.c_str()), files, recursive), expected) << folder;
        std::vector<std::string> paths = runtime_test::toVector(files);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::string m_root;
};

// Root reads every folder: drop the effective user for a while so that permissions apply.
class UnprivilegedScope {
public:
    UnprivilegedScope() : m_switched(false)
    {
        if (geteuid() == 0)
            m_switched = seteuid(65534) == 0;
    }
    ~UnprivilegedScope()
    {
        if (m_switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    bool isUnprivileged() const { return geteuid() != 0; }

private:
    bool m_switched;
};

} // namespace

TEST_F(DirectoryListing, FlatListingGivesFilesAndFoldersWithOrWithoutSlash)
{
    std::vector<std::string> expected = {path("a.txt"), path("d")};
    EXPECT_EQ(list(m_root, 0), expected);
    EXPECT_EQ(list(m_root + "/", 0), expected);
}

TEST_F(DirectoryListing, RecursiveListingGivesOnlyFiles)
{
    writeFile(".hidden");
    std::vector<std::string> expected = {path(".hidden"), path("a.txt"), path("d/b.txt")};
    EXPECT_EQ(list(m_root, 1), expected);
}

TEST_F(DirectoryListing, AppendsInReadOrderWithoutClearing)
{
    qor::List<qor::String> files;
    files.pushBack(qor::String("earlier"));
    ASSERT_EQ(qor_getFilesListInDirectory(qor::String(path("d").c_str()), files, 1), 1);
    std::vector<std::string> expected = {"earlier", path("d/b.txt")};
    EXPECT_EQ(runtime_test::toVector(files), expected);
}

TEST_F(DirectoryListing, EmptyFolderGivesNothing)
{
    makeFolder("empty");
    EXPECT_TRUE(list(path("empty"), 1).empty());
    EXPECT_TRUE(list(path("empty/"), 0).empty());
}

TEST_F(DirectoryListing, MissingFolderFailsWithWarning)
{
    runtime_test::LoggedRun log;
    qor::List<qor::String> files;
    files.pushBack(qor::String("kept"));
    EXPECT_EQ(qor_getFilesListInDirectory(qor::String((path("missing") + "/").c_str()), files, 1), 0);
    EXPECT_EQ(runtime_test::toVector(files), std::vector<std::string>{"kept"});
    EXPECT_TRUE(log.hasWarning(kListingFunction, "Unable to open directory: " + path("missing"))) << log.logText();
}

TEST_F(DirectoryListing, DanglingLinkIsSkippedWithWarning)
{
    ASSERT_EQ(symlink(path("nowhere").c_str(), path("dangling").c_str()), 0);
    runtime_test::LoggedRun log;
    std::vector<std::string> expected = {path("a.txt"), path("d/b.txt")};
    EXPECT_EQ(list(m_root, 1), expected);
    EXPECT_TRUE(log.hasWarning(kListingFunction, "Unable to get stat from file path: " + path("dangling")))
        << log.logText();
}

TEST_F(DirectoryListing, UnreadableSubFolderFailsTheRecursiveListing)
{
    makeFolder("d/locked");
    writeFile("d/locked/secret.txt");
    ASSERT_EQ(chmod(path("d/locked").c_str(), 0), 0);
    // Whoever runs the listing must be able to reach the rest of the tree and write the log.
    ASSERT_EQ(chmod(m_root.c_str(), 0755), 0);

    runtime_test::LoggedRun log(0777);
    qor::List<qor::String> files;
    files.pushBack(qor::String("kept"));
    {
        UnprivilegedScope unprivileged;
        if (!unprivileged.isUnprivileged())
            GTEST_SKIP() << "cannot drop the privileges that read every folder";
        EXPECT_EQ(qor_getFilesListInDirectory(qor::String(m_root.c_str()), files, 1), 0);
    }
    // What was appended before the failure stays; nothing from the locked folder appears.
    std::vector<std::string> listed = runtime_test::toVector(files);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), "kept");
    for (const std::string& entry : listed)
        EXPECT_TRUE(entry == "kept" || entry == path("a.txt") || entry == path("d/b.txt")) << entry;

    // Innermost first, then each folder on the way out names the one that failed.
    std::string text = log.logText();
    size_t inner = text.find(kListingFunction + std::string(": Unable to open directory: ") + path("d/locked"));
    size_t middle = text.find(kListingFunction + std::string(": Unable to get file in sub directory: ") +
                              path("d/locked"));
    size_t outer = text.find(kListingFunction + std::string(": Unable to get file in sub directory: ") + path("d") +
                             "\n");
    EXPECT_NE(inner, std::string::npos) << text;
    EXPECT_NE(middle, std::string::npos) << text;
    EXPECT_NE(outer, std::string::npos) << text;
    EXPECT_LT(inner, middle);
    EXPECT_LT(middle, outer);

    // Without recursion the locked folder is just an entry.
    std::vector<std::string> flat = list(path("d"), 0);
    EXPECT_EQ(flat, (std::vector<std::string>{path("d/b.txt"), path("d/locked")}));
}

TEST_F(DirectoryListing, SymbolicLinkCyclesAreNotFollowedForever)
{
    // d/up leads back to the root, d/self to d itself.
    ASSERT_EQ(symlink(m_root.c_str(), path("d/up").c_str()), 0);
    ASSERT_EQ(symlink(".", path("d/self").c_str()), 0);
    std::vector<std::string> expected = {path("a.txt"), path("d/b.txt")};
    EXPECT_EQ(list(m_root, 1), expected);

    // A link to a folder outside the walk is still entered.
    makeFolder("other");
    writeFile("other/c.txt");
    ASSERT_EQ(symlink(path("other").c_str(), path("d/toOther").c_str()), 0);
    expected = {path("a.txt"), path("d/b.txt"), path("d/toOther/c.txt"), path("other/c.txt")};
    EXPECT_EQ(list(m_root, 1), expected);

    // Without recursion the links are listed as entries.
    EXPECT_EQ(list(path("d"), 0),
              (std::vector<std::string>{path("d/b.txt"), path("d/self"), path("d/toOther"), path("d/up")}));
}

// The folder a file is to be written into: made with every missing folder on the way, passed over
// when it exists, refused with its WARNING when a file stands in its place.
TEST_F(DirectoryListing, FolderOfAFileIsMadeWhenMissing)
{
    const struct {
        std::string m_file;
        bool_t m_made;
        std::string m_output;
    } cases[] = {
        {path("new/deeper/f.log"), 1, ""},
        {path("d/f.log"), 1, ""},
        {"f.log", 1, ""},
        {path("a.txt/f.log"), 0, "WARNING: Unable to create folder " + path("a.txt") + ": Not a directory\n"},
        {path("a.txt/below/f.log"), 0, "WARNING: Unable to create folder " + path("a.txt/below") + ": Not a directory\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_file);
        testing::internal::CaptureStdout();
        EXPECT_EQ(qor_createFolderOfFile(qor::String(each.m_file.c_str())), each.m_made);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), each.m_output);
    }
    EXPECT_EQ(list(path("new"), 0), std::vector<std::string>{path("new/deeper")});
}

// Only a regular file opens for reading, decided on what was opened: a FIFO with no writer is
// refused at once instead of holding the open, as are a socket, a device and a folder.
TEST_F(DirectoryListing, OnlyARegularFileOpensForReading)
{
    ASSERT_EQ(symlink("a.txt", path("link").c_str()), 0);
    const struct {
        const char* m_name;
        const char* m_kind;  // a node made first, or null
        int m_errno;         // 0: opens
    } cases[] = {
        {"a.txt", nullptr, 0},    {"link", nullptr, 0},        {"d", nullptr, EISDIR},       {"missing", nullptr, ENOENT},
        {"fifo", "fifo", EINVAL}, {"socket", "socket", ENXIO}, {"device", "device", EINVAL},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        if (each.m_kind != nullptr && !qorTest::makeIrregularNode(path(each.m_name), each.m_kind)) {
            std::cout << "skipped row: no " << each.m_kind << " can be made here: " << std::strerror(errno) << "\n";
            continue;
        }
        for (const int flags : {O_RDONLY, O_RDWR}) {
            int descriptor = -1;
            int reason = 0;
            EXPECT_TRUE(qorTest::returnsWithoutAWriter(path(each.m_name), [&] {
                errno = 0;
                descriptor = qor_openRegularFile(path(each.m_name).c_str(), flags);
                reason = errno;
            }));
            if (each.m_errno == 0) {
                ASSERT_GE(descriptor, 0) << std::strerror(reason);
                // A plain descriptor: reads wait as after a plain open, and it ends with an exec.
                EXPECT_EQ(fcntl(descriptor, F_GETFL) & (O_NONBLOCK | O_ACCMODE), flags);
                EXPECT_EQ(fcntl(descriptor, F_GETFD), FD_CLOEXEC);
                char byte = 0;
                EXPECT_EQ(read(descriptor, &byte, 1), 1);
                EXPECT_EQ(byte, 'x');
                close(descriptor);
            } else {
                EXPECT_EQ(descriptor, -1);
                EXPECT_EQ(reason, each.m_errno) << std::strerror(reason);
            }
        }
    }
}
