#include "stream_test_support.h"

#include "qor_atomicFileWriter.h"
#include "qor_test_fileSystem.h"
#include "qor_test_replacedFile.h"
#include "qor_test_withoutProc.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <linux/seccomp.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using qorTest::listFolder;
using qorTest::withoutProc;

// Runs `step` with only `free` descriptors left to open, and the limit as it was after it.
void withFreeDescriptors(int free, const std::function<void()>& step)
{
    // The lowest free descriptor is where the open count stands.
    const int next = dup(STDERR_FILENO);
    close(next);
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t previous = limit.rlim_cur;
    limit.rlim_cur = rlim_t(next + free);
    setrlimit(RLIMIT_NOFILE, &limit);
    step();
    limit.rlim_cur = previous;
    setrlimit(RLIMIT_NOFILE, &limit);
}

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

    // A folder in the target's place: its open refuses it.
    ASSERT_EQ(0, std::system(("mkdir " + qorTest::shellQuoted(path("folder")) + " && touch " +
                              qorTest::shellQuoted(path("folder/inside")))
                                 .c_str()));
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
    if (!qorTest::makeFullDevice(path("device")))
        GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
    ASSERT_EQ(0, symlink("device", path("full").c_str()));
    int32_t errorNumber = 0;
    EXPECT_FALSE(qor::AtomicFileWriter::writeWholeFile(path("full").c_str(), "x", 1, errorNumber));
    EXPECT_EQ(ENOSPC, errorNumber);
    struct stat status;
    ASSERT_EQ(0, lstat(path("device").c_str(), &status));
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ((std::vector<std::string>{"device", "full"}), listFolder(m_directory));
}

// A file that the open made through a link to a missing file is the writer's own: a save given up
// takes it back, but only while its name still names it, empty, and never a file that was there.
TEST_F(AtomicFileWriter, AGivenUpSaveTakesBackOnlyTheEmptyFileItsOpenMade)
{
    const struct {
        const char* m_name;
        // Readies the folder before the open ("made" is what the link "link" names) ...
        std::function<void()> m_before;
        // ... and changes it while the save is open.
        std::function<void()> m_during;
        std::vector<std::string> m_left;
    } cases[] = {
        {"the made file goes", [] {}, [] {}, {"link"}},
        {"a file renamed over the made one stays", [] {},
         [&] {
             writeFile("other", "OTHER");
             ASSERT_EQ(0, rename(path("other").c_str(), path("made").c_str()));
         },
         {"link", "made"}},
        // Empty, as the made file is: only its inode tells it from the made one.
        {"an empty file renamed over the made one stays", [] {},
         [&] {
             writeFile("other", "");
             ASSERT_EQ(0, rename(path("other").c_str(), path("made").c_str()));
         },
         {"link", "made"}},
        {"a made file with bytes stays", [] {}, [&] { writeFile("made", "WRITTEN"); }, {"link", "made"}},
        {"an empty file that was there stays", [&] { writeFile("made", ""); }, [] {}, {"link", "made"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        ASSERT_EQ(0, symlink("made", path("link").c_str()));
        each.m_before();
        {
            qor::AtomicFileWriter file(path("link").c_str());
            ASSERT_TRUE(file.open());
            EXPECT_EQ((std::vector<std::string>{"link", "made"}), listFolder(m_directory));
            each.m_during();
            EXPECT_TRUE(file.write("NEW", 3));
        }
        EXPECT_EQ(each.m_left, listFolder(m_directory));
        std::remove(path("made").c_str());
        std::remove(path("link").c_str());
    }
}

// A name that another file took while the new file was written, a new name or the replaced file's:
// a plain file of this user's (what another save makes) is replaced, so the last save wins; anything
// else is left to what took it, and the save fails with EEXIST, which the writer names as a name
// taken meanwhile. With the unnamed new file and with a named one alike.
TEST_F(AtomicFileWriter, ANameTakenSinceItsOpenIsReplacedOnlyWhereAnotherSaveCouldHaveMadeIt)
{
    const bool root = geteuid() == 0;
    // What takes the name once the replaced file has gone.
    const auto afterRemoving = [&](const std::function<void()>& take) {
        return [&, take] {
            std::remove(path("doc").c_str());
            take();
        };
    };
    const struct {
        const char* m_name;
        bool m_needsRoot;
        // Takes the name "doc" while the save is open.
        std::function<void()> m_take;
        bool m_replaced;
    } cases[] = {
        {"another save of the name", false,
         [&] {
             int32_t errorNumber = 0;
             EXPECT_TRUE(qor::AtomicFileWriter::writeWholeFile(path("doc").c_str(), "THEIRS", 6, errorNumber));
         },
         true},
        {"a plain file of this user's", false, afterRemoving([&] { writeFile("doc", "THEIRS"); }), true},
        {"nothing, the name being free again", false, afterRemoving([] {}), true},
        {"a link", false, afterRemoving([&] {
             writeFile("victim", "THEIRS");
             ASSERT_EQ(0, symlink("victim", path("doc").c_str()));
         }),
         false},
        {"a FIFO", false, afterRemoving([&] { ASSERT_EQ(0, mkfifo(path("doc").c_str(), 0644)); }), false},
        {"a folder", false, afterRemoving([&] { ASSERT_EQ(0, mkdir(path("doc").c_str(), 0755)); }), false},
        {"a file with a second name", false, afterRemoving([&] {
             writeFile("victim", "THEIRS");
             ASSERT_EQ(0, link(path("victim").c_str(), path("doc").c_str()));
         }),
         false},
        {"another user's file", true, afterRemoving([&] {
             writeFile("doc", "THEIRS");
             ASSERT_EQ(0, chown(path("doc").c_str(), qorTest::UNPRIVILEGED_USER, qorTest::UNPRIVILEGED_USER));
         }),
         false},
    };
    for (const auto& each : cases) {
        if (each.m_needsRoot && !root) {
            std::fputs(qorTest::skippedLine(std::string("a name taken by ") + each.m_name, "it needs root's rights")
                           .c_str(),
                       stdout);
            continue;
        }
        for (const bool replacing : {false, true}) {
            for (const bool unnamed : {true, false}) {
                SCOPED_TRACE(std::string(each.m_name) + (replacing ? ", over the replaced file" : ", a new name") +
                             (unnamed ? ", unnamed new file" : ", named new file"));
                if (replacing) writeFile("doc", "OLD");
                struct stat taken = {};
                qor::AtomicFileWriter::setUnnamedFilesAllowed(unnamed);
                {
                    qor::AtomicFileWriter file(path("doc").c_str());
                    ASSERT_TRUE(file.open());
                    each.m_take();
                    lstat(path("doc").c_str(), &taken);
                    EXPECT_TRUE(file.write("NEW", 3));
                    EXPECT_TRUE(file.close());
                    EXPECT_EQ(each.m_replaced, file.replaceTarget() != 0);
                    EXPECT_EQ(each.m_replaced ? 0 : EEXIST, file.getErrorNumber());
                }
                qor::AtomicFileWriter::setUnnamedFilesAllowed(1);
                struct stat now = {};
                lstat(path("doc").c_str(), &now);
                if (each.m_replaced) {
                    EXPECT_EQ("NEW", readFile("doc"));
                } else {
                    EXPECT_EQ(taken.st_ino, now.st_ino);
                    EXPECT_EQ(taken.st_mode, now.st_mode);
                }
                if (S_ISREG(now.st_mode) && !each.m_replaced) {
                    EXPECT_EQ("THEIRS", readFile("doc"));
                }
                const std::vector<std::string> left = listFolder(m_directory);
                EXPECT_TRUE(left == std::vector<std::string>{"doc"} ||
                            left == (std::vector<std::string>{"doc", "victim"}))
                    << testing::PrintToString(left);
                const std::string removal =
                    "rm -rf " + qorTest::shellQuoted(path("doc")) + " " + qorTest::shellQuoted(path("victim"));
                ASSERT_EQ(0, std::system(removal.c_str()));
            }
        }
    }
    // The reason given for it says what happened, not a bare "File exists".
    EXPECT_STRNE(std::strerror(EEXIST), qor::AtomicFileWriter::describeError(EEXIST));
    EXPECT_NE(nullptr, std::strstr(qor::AtomicFileWriter::describeError(EEXIST), "took the name"));
    EXPECT_STREQ(std::strerror(ENOSPC), qor::AtomicFileWriter::describeError(ENOSPC));
}

// The reason of a taken name says where that file lies only for the save that could not give it its
// name back: a later save whose taken name went back to what took it reads as before.
TEST_F(AtomicFileWriter, OnlyTheSaveThatKeptATakenNameAsideSaysWhereItLies)
{
    if (!qorTest::succeedsInChild([] { return qorTest::actingAtItsFirstCall({SYS_renameat2}, [] {}); }))
        GTEST_SKIP() << "a system call cannot be held for a thread to act first (seccomp's user notification)";
    const std::string plain = qor::AtomicFileWriter::describeError(EEXIST);
    EXPECT_EXIT(
        {
            std::string failures;
            writeFile("aside", "OLD");
            writeFile("back", "OLD");
            const auto takeName = [&](const char* name) {
                std::remove(path(name).c_str());
                mkfifo(path(name).c_str(), 0644);
            };
            // The exchange that gives the first save's name back fails; the second save's goes.
            const qorTest::HeldCallAnswer secondExchangeFails = [exchanges = 0](const seccomp_data& call) mutable {
                const bool exchange = call.nr == SYS_renameat2 && (call.args[4] & RENAME_EXCHANGE) != 0;
                return exchange && ++exchanges == 2 ? EIO : 0;
            };
            if (!qorTest::actingAtItsFirstCall({SYS_linkat, SYS_renameat2}, [&] { takeName("aside"); },
                                               secondExchangeFails))
                std::_Exit(2);
            int32_t errorNumber = 0;
            const bool_t written = qor::AtomicFileWriter::writeWholeFile(path("aside").c_str(), "NEW", 3, errorNumber);
            const char* reason = qor::AtomicFileWriter::describeError(errorNumber);
            if (written || errorNumber != EEXIST || std::strstr(reason, "now lies at") == nullptr)
                failures += std::string("the first save: ") + reason + "\n";
            {
                qor::AtomicFileWriter file(path("back").c_str());
                file.open();
                takeName("back");
                file.write("NEW", 3);
                file.close();
                if (file.replaceTarget() || file.getErrorNumber() != EEXIST)
                    failures += "the second save did not fail with EEXIST\n";
            }
            if (plain != qor::AtomicFileWriter::describeError(EEXIST))
                failures += std::string("the second save: ") + qor::AtomicFileWriter::describeError(EEXIST) + "\n";
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Short of descriptors, a save of the writer's own file fails with EMFILE and keeps the old file
// whole, or replaces it whole: it is never written in place.
TEST_F(AtomicFileWriter, AShortageOfDescriptorsNeverTurnsAReplaceIntoAWriteInPlace)
{
    const std::string old(3000, 'o');
    const std::string target = path("doc");
    EXPECT_EXIT(
        {
            std::string failures;
            for (int free = 1; free <= 4; ++free) {
                writeFile("doc", old);
                struct stat before;
                stat(target.c_str(), &before);
                int32_t errorNumber = 0;
                const std::string bytes(5000, 'n');
                bool_t written = 0;
                withFreeDescriptors(free, [&] {
                    written =
                        qor::AtomicFileWriter::writeWholeFile(target.c_str(), bytes.data(), bytes.size(), errorNumber);
                });
                const std::string now = readFile("doc");
                struct stat after;
                stat(target.c_str(), &after);
                const bool kept = !written && errorNumber == EMFILE && now == old && after.st_ino == before.st_ino;
                const bool replaced = written && now == bytes && after.st_ino != before.st_ino;
                if (!kept && !replaced) failures += std::to_string(free) + " free: neither kept nor replaced\n";
            }
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Short of descriptors, a save through a link to a missing file never leaves the empty file its
// open made: it is not made, or it is taken back, or the save succeeds.
TEST_F(AtomicFileWriter, AShortageOfDescriptorsNeverLeavesTheFileAnOpenMade)
{
    const std::string linked = path("link");
    const std::string made = path("made");
    ASSERT_EQ(0, symlink("made", linked.c_str()));
    EXPECT_EXIT(
        {
            std::string failures;
            for (int free = 1; free <= 5; ++free) {
                std::remove(made.c_str());
                int32_t errorNumber = 0;
                bool_t written = 0;
                withFreeDescriptors(free, [&] {
                    written = qor::AtomicFileWriter::writeWholeFile(linked.c_str(), "NEW", 3, errorNumber);
                });
                const bool left = access(made.c_str(), F_OK) == 0;
                if (written ? readFile("made") != "NEW" : left || errorNumber != EMFILE)
                    failures += std::to_string(free) + " free: " + (left ? "the made file was left\n" : "failed\n");
            }
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Refuses every linkat with AT_EMPTY_PATH, as a kernel refuses it to a user without
// CAP_DAC_READ_SEARCH.
bool withoutLinkingByDescriptor()
{
    return qorTest::answerCalls({SYS_linkat}, SECCOMP_RET_ERRNO | ENOENT, 4, AT_EMPTY_PATH);
}

// Where a call that the writer could use is refused, as an older kernel or another file system
// refuses it, a replace and a new save still write, with unnamed new files and named ones, and
// leave no other file.
TEST_F(AtomicFileWriter, WhereACallIsRefusedAReplaceAndANewSaveStillWrite)
{
    const struct {
        const char* m_name;
        std::function<bool()> m_refuse;
    } cases[] = {
        // /proc is present: an unnamed file is named through it, never by its descriptor.
        {"linking by descriptor", withoutLinkingByDescriptor},
        // Today's rename stands in for the exchange: where the kernel or the file system lacks it
        // (EINVAL; the C library gives that for an older kernel's ENOSYS too), or where the file
        // system answers that it does not support it (EOPNOTSUPP).
        {"exchanging two names",
         [] { return qorTest::answerCalls({SYS_renameat2}, SECCOMP_RET_ERRNO | EINVAL, 4, RENAME_EXCHANGE); }},
        {"exchanging two names, unsupported by the file system",
         [] { return qorTest::answerCalls({SYS_renameat2}, SECCOMP_RET_ERRNO | EOPNOTSUPP, 4, RENAME_EXCHANGE); }},
    };
    const std::string folder = m_directory;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        EXPECT_EXIT(
            {
                if (!each.m_refuse()) std::_Exit(2);
                std::string failures;
                for (const bool unnamed : {true, false}) {
                    qor::AtomicFileWriter::setUnnamedFilesAllowed(unnamed);
                    const std::string kind = unnamed ? "unnamed: " : "named: ";
                    writeFile("doc", "OLD");
                    struct stat before;
                    stat(path("doc").c_str(), &before);
                    int32_t errorNumber = 0;
                    const bool_t replaced =
                        qor::AtomicFileWriter::writeWholeFile(path("doc").c_str(), "NEW", 3, errorNumber);
                    struct stat after;
                    stat(path("doc").c_str(), &after);
                    if (!replaced || readFile("doc") != "NEW" || after.st_ino == before.st_ino)
                        failures += kind + "not replaced: " + std::strerror(errorNumber) + "\n";
                    if (!qor::AtomicFileWriter::writeWholeFile(path("new").c_str(), "NEW", 3, errorNumber) ||
                        readFile("new") != "NEW")
                        failures += kind + "a new file was not written: " + std::strerror(errorNumber) + "\n";
                    if (listFolder(folder) != std::vector<std::string>{"doc", "new"})
                        failures += kind + "other files were left\n";
                    std::remove(path("new").c_str());
                }
                std::fputs(failures.c_str(), stderr);
                std::_Exit(failures.empty() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// Without /proc (a user namespace of its own, with an empty folder over /proc), the writer's own
// file is still replaced in its folder, named by its path or reached through a link: a failed save
// keeps the whole old file. A new file is named without AT_EMPTY_PATH, and a file that an open made
// through a link is taken back. As root and as an ordinary user alike.
TEST_F(AtomicFileWriter, WithoutProcTheWritersOwnFileIsStillReplaced)
{
    const std::string empty = path("empty");
    ASSERT_EQ(0, mkdir(empty.c_str(), 0755));
    if (!qorTest::succeedsInChild([&] { return withoutProc(empty); }))
        GTEST_SKIP() << "a user namespace with mounts of its own is not permitted here";
    const std::string old(3000, 'o');
    ASSERT_EQ(0, mkdir(path("real").c_str(), 0755));
    writeFile("doc", old);
    writeFile("real/linked", old);
    ASSERT_EQ(0, symlink("real/linked", path("link").c_str()));
    ASSERT_EQ(0, symlink("real/made", path("dangling").c_str()));
    const std::string folder = m_directory;
    EXPECT_EXIT(
        {
            if (!withoutProc(empty) || !withoutLinkingByDescriptor()) std::_Exit(2);
            std::string failures;
            const std::string bytes(5000, 'n');
            int32_t errorNumber = 0;
            for (const char* name : {"doc", "link"}) {
                const std::string target = folder + "/" + name;
                struct stat before;
                stat(target.c_str(), &before);
                bool_t written = 1;
                qorTest::withFileSizeLimit(1024, [&] {
                    written =
                        qor::AtomicFileWriter::writeWholeFile(target.c_str(), bytes.data(), bytes.size(), errorNumber);
                });
                if (written || errorNumber != EFBIG || readFile(name) != old)
                    failures += std::string(name) + ": a failed save did not keep the old file\n";
                const bool_t replaced = qor::AtomicFileWriter::writeWholeFile(target.c_str(), "NEW", 3, errorNumber);
                struct stat after;
                stat(target.c_str(), &after);
                if (!replaced || after.st_ino == before.st_ino || readFile(name) != "NEW")
                    failures += std::string(name) + ": not replaced\n";
            }
            bool_t written = 1;
            qorTest::withFileSizeLimit(1024, [&] {
                written = qor::AtomicFileWriter::writeWholeFile((folder + "/dangling").c_str(), bytes.data(),
                                                                bytes.size(), errorNumber);
            });
            if (written || listFolder(folder + "/real") != std::vector<std::string>{"linked"})
                failures += "the file made through a link was left by a failed save\n";
            if (!qor::AtomicFileWriter::writeWholeFile((folder + "/new").c_str(), "NEW", 3, errorNumber) ||
                readFile("new") != "NEW")
                failures += std::string("a new file was not written: ") + std::strerror(errorNumber) + "\n";
            std::fputs(failures.c_str(), stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Every case of the replaced-file table that cannot run is listed with its reason; those that
// cannot run here are this test's skip.
TEST(ReplacedFileCases, ThoseThatCannotRunHereAreReportedAsSkipped) { qorTest::reportReplacedFileCasesThatCannotRun(); }

} // namespace
