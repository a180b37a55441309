#include "stream_test_support.h"

#include "qor_atomicFileWriter.h"
#include "qor_test_fileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using qorTest::listFolder;

class AtomicFileWriter : public streamTest::StreamFolder {};

TEST_F(AtomicFileWriter, TheTargetChangesOnlyOnceTheFileIsComplete)
{
    writeFile("doc", "OLD");
    {
        qor::AtomicFileWriter file(path("doc").c_str());
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("NEW", 3));
        EXPECT_TRUE(file.write("", 0));
        // Unnamed while it is written: nothing beside the target yet.
        EXPECT_EQ(std::vector<std::string>{"doc"}, listFolder(m_directory));
        EXPECT_TRUE(file.close());
        EXPECT_EQ("OLD", readFile("doc"));
        EXPECT_TRUE(file.replaceTarget());
        EXPECT_FALSE(file.write("X", 1));
        EXPECT_EQ(0, file.getErrorNumber());
    }
    EXPECT_EQ("NEW", readFile("doc"));
    EXPECT_EQ(std::vector<std::string>{"doc"}, listFolder(m_directory));
    {
        // Given up before the rename: the temporary file goes, the target stays.
        qor::AtomicFileWriter file(path("doc").c_str());
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("LOST", 4));
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ("NEW", readFile("doc"));
    EXPECT_EQ(std::vector<std::string>{"doc"}, listFolder(m_directory));
}

TEST_F(AtomicFileWriter, AFailedStepLeavesNoFileAndGivesTheSystemsReason)
{
    int32_t errorNumber = 0;
    EXPECT_FALSE(qor::AtomicFileWriter::writeWholeFile(path("missing/doc").c_str(), "x", 1, errorNumber));
    EXPECT_EQ(ENOENT, errorNumber);

    // A folder in the target's place: everything is written, the rename refuses.
    ASSERT_EQ(0, std::system(("mkdir '" + path("folder") + "' && touch '" + path("folder/inside") + "'").c_str()));
    EXPECT_FALSE(qor::AtomicFileWriter::writeWholeFile(path("folder").c_str(), "x", 1, errorNumber));
    EXPECT_EQ(EISDIR, errorNumber);
    EXPECT_EQ(std::vector<std::string>{"folder"}, listFolder(m_directory));
    EXPECT_EQ(std::vector<std::string>{"inside"}, listFolder(path("folder")));

    // A link that names itself: followed no further than the system would.
    ASSERT_EQ(0, symlink("loop", path("loop").c_str()));
    EXPECT_FALSE(qor::AtomicFileWriter::writeWholeFile(path("loop").c_str(), "x", 1, errorNumber));
    EXPECT_EQ(ELOOP, errorNumber);
    EXPECT_EQ((std::vector<std::string>{"folder", "loop"}), listFolder(m_directory));
    ASSERT_EQ(0, unlink(path("loop").c_str()));

    // A write the file system refuses (a file size limit, as a full disk would): to a new file, and
    // through a link to a missing file, whose file is not left behind either.
    const std::string target = path("limited");
    const std::string linked = path("link");
    ASSERT_EQ(0, symlink("made", linked.c_str()));
    const std::string folder = m_directory;
    EXPECT_EXIT(
        {
            const std::string bytes(0x50000, 'x');
            bool_t written = 1;
            bool_t linkWritten = 1;
            int32_t linkErrorNumber = 0;
            qorTest::withFileSizeLimit(1024, [&] {
                written = qor::AtomicFileWriter::writeWholeFile(target.c_str(), bytes.data(), bytes.size(), errorNumber);
                linkWritten = qor::AtomicFileWriter::writeWholeFile(linked.c_str(), bytes.data(), bytes.size(),
                                                                    linkErrorNumber);
            });
            const bool failed = !written && errorNumber == EFBIG && !linkWritten && linkErrorNumber == EFBIG;
            std::_Exit(failed && listFolder(folder) == std::vector<std::string>{"folder", "link"} ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Where the file system refuses unnamed files, the new file is created exclusively under a short
// name of its own beside the target, and goes again when the save does not complete.
TEST_F(AtomicFileWriter, WithoutUnnamedFilesTheNewFileHasANameOfItsOwnUntilItsRename)
{
    struct NamedFilesOnly {
        NamedFilesOnly() { qor::AtomicFileWriter::setUnnamedFilesAllowed(0); }
        ~NamedFilesOnly() { qor::AtomicFileWriter::setUnnamedFilesAllowed(1); }
    } namedFilesOnly;
    const std::string temporary = qor::AtomicFileWriter::getTemporaryFileName(0).m_data;
    writeFile("doc", "OLD");
    ASSERT_EQ(0, chmod(path("doc").c_str(), 0604));
    {
        qor::AtomicFileWriter file(path("doc").c_str());
        ASSERT_TRUE(file.open());
        EXPECT_EQ((std::vector<std::string>{temporary, "doc"}), listFolder(m_directory));
        EXPECT_TRUE(file.write("NEW", 3));
        EXPECT_TRUE(file.close());
        EXPECT_TRUE(file.replaceTarget());
    }
    EXPECT_EQ("NEW", readFile("doc"));
    struct stat status;
    ASSERT_EQ(0, stat(path("doc").c_str(), &status));
    EXPECT_EQ(0604u, status.st_mode & 07777);
    {
        qor::AtomicFileWriter file(path("new").c_str());
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write("LOST", 4));
    }
    EXPECT_EQ(std::vector<std::string>{"doc"}, listFolder(m_directory));
}

// A device written in place that refuses the bytes (a full one) fails the save with its reason, and
// the link to it stays.
TEST_F(AtomicFileWriter, AFailedWriteInPlaceGivesTheSystemsReason)
{
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
    ASSERT_EQ(0, symlink("/dev/full", path("full").c_str()));
    int32_t errorNumber = 0;
    EXPECT_FALSE(qor::AtomicFileWriter::writeWholeFile(path("full").c_str(), "x", 1, errorNumber));
    EXPECT_EQ(ENOSPC, errorNumber);
    char target[16] = {};
    EXPECT_EQ(9, readlink(path("full").c_str(), target, sizeof(target) - 1));
    EXPECT_EQ(std::vector<std::string>{"full"}, listFolder(m_directory));
}

} // namespace
