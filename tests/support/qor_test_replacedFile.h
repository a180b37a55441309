// What a save must keep of the file it replaces, for every writer of whole files (a document save,
// an image export): one table of cases, run on the save under test. Each case has a folder of its
// own in a scratch folder, which goes afterwards.
#ifndef QOR_TEST_REPLACED_FILE_H
#define QOR_TEST_REPLACED_FILE_H

#include "qor_atomicFileWriter.h"
#include "qor_test_fileSystem.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qorTest
{
// Saves to the path; true when the save says it succeeded.
using SaveToPath = std::function<bool(const std::string& path)>;

// The folder of one case, with the file operations its cases need.
struct CaseFolder {
    std::string m_path;

    std::string path(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& bytes, mode_t mode) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        chmod(path(name).c_str(), mode);
    }
    std::string read(const std::string& name) const
    {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void makeFolder(const std::string& name, mode_t mode) const
    {
        mkdir(path(name).c_str(), 0700);
        chmod(path(name).c_str(), mode);
    }
    void link(const std::string& name, const std::string& target) const { symlink(target.c_str(), path(name).c_str()); }
    // The link's text; empty when the name is no link.
    std::string linkTarget(const std::string& name) const
    {
        char target[PATH_MAX];
        const ssize_t length = readlink(path(name).c_str(), target, sizeof(target));
        return length > 0 ? std::string(target, size_t(length)) : std::string();
    }
    struct stat status(const std::string& name) const
    {
        struct stat status = {};
        lstat(path(name).c_str(), &status);
        return status;
    }
    mode_t mode(const std::string& name) const { return status(name).st_mode & 07777; }
    std::vector<std::string> names(const std::string& name = ".") const { return listFolder(path(name)); }
};

// The user id that the refusals run as when the tests run as root, who may write anywhere.
const uid_t UNPRIVILEGED_USER = 65534;

// Runs the save as a user without special rights: in a child that gives up root's, when the tests
// run as root. The scratch folder is open to that user for it.
inline bool saveWithoutSpecialRights(const SaveToPath& save, const std::string& path)
{
    if (geteuid() != 0) return save(path);
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(UNPRIVILEGED_USER) == 0 && setuid(UNPRIVILEGED_USER) == 0;
        _exit(!dropped ? 2 : save(path) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not give up root's rights";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// The name of a file or link with the extension the save takes its format from.
inline std::string named(const std::string& stem, const std::string& extension) { return stem + "." + extension; }

// Runs every case on the save, for files of the extension. The umask is 027 throughout, so that a
// mode a plain create gives and a mode kept from the old file differ.
inline void checkReplacedFiles(const std::string& extension, const SaveToPath& save)
{
    char pattern[] = "/tmp/qor_replacedFile_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string scratch = pattern;
    chmod(scratch.c_str(), 0755);
    const mode_t umaskBefore = umask(027);
    const bool root = geteuid() == 0;

    // The bytes the save writes, from a save to a new file.
    const CaseFolder reference{scratch};
    const std::string doc = named("doc", extension);
    ASSERT_TRUE(save(reference.path(doc)));
    const std::string saved = reference.read(doc);
    ASSERT_FALSE(saved.empty());
    unlink(reference.path(doc).c_str());

    const std::string longName = named(std::string(250 - 1 - extension.size(), 'n'), extension);
    const std::string firstTemporary = qor::AtomicFileWriter::getTemporaryFileName(0).m_data;
    const std::string secondTemporary = qor::AtomicFileWriter::getTemporaryFileName(1).m_data;
    using Names = std::vector<std::string>;
    // The case of a doc already there with the mode, and the check of a doc of the saved bytes alone
    // in its folder, with the mode.
    const auto existingDoc = [&](mode_t mode) {
        return [&, mode](const CaseFolder& folder) {
            folder.write(doc, "OLD", mode);
            return doc;
        };
    };
    const auto holdsOnlyTheSavedDoc = [&](mode_t mode) {
        return [&, mode](const CaseFolder& folder) {
            EXPECT_EQ(saved, folder.read(doc));
            EXPECT_EQ(mode, folder.mode(doc));
            EXPECT_EQ(Names{doc}, folder.names());
        };
    };
    const struct {
        const char* m_name;
        // The case needs root's rights to be set up.
        bool m_needsRoot;
        // Sets the case up; the save is given the name returned.
        std::function<std::string(const CaseFolder&)> m_prepare;
        // The refusals: run without special rights, they must fail.
        bool m_refused;
        std::function<void(const CaseFolder&)> m_check;
    } cases[] = {
        {"a new file gets the mode of a plain create", false, [&](const CaseFolder&) { return doc; }, false,
         holdsOnlyTheSavedDoc(0640)},
        {"a 0600 target stays 0600", false, existingDoc(0600), false, holdsOnlyTheSavedDoc(0600)},
        {"a 0664 target stays 0664", false, existingDoc(0664), false,
         [&](const CaseFolder& folder) { EXPECT_EQ(0664u, folder.mode(doc)); }},
        {"a file of another user keeps its owner and group", true,
         [&](const CaseFolder& folder) {
             folder.write(doc, "OLD", 0640);
             EXPECT_EQ(0, chown(folder.path(doc).c_str(), UNPRIVILEGED_USER, UNPRIVILEGED_USER));
             return doc;
         },
         false,
         [&](const CaseFolder& folder) {
             EXPECT_EQ(saved, folder.read(doc));
             EXPECT_EQ(UNPRIVILEGED_USER, folder.status(doc).st_uid);
             EXPECT_EQ(UNPRIVILEGED_USER, folder.status(doc).st_gid);
             EXPECT_EQ(0640u, folder.mode(doc));
         }},
        {"a link stays a link, and the file it names gets the new bytes", false,
         [&](const CaseFolder& folder) {
             // A relative link, read from its own folder whatever the working folder.
             folder.makeFolder("real", 0755);
             folder.write("real/" + doc, "OLD", 0640);
             folder.link(named("link", extension), "real/" + doc);
             return named("link", extension);
         },
         false,
         [&](const CaseFolder& folder) {
             EXPECT_EQ("real/" + doc, folder.linkTarget(named("link", extension)));
             EXPECT_EQ(saved, folder.read("real/" + doc));
             EXPECT_EQ(0640u, folder.mode("real/" + doc));
             EXPECT_EQ((Names{named("link", extension), "real"}), folder.names());
             EXPECT_EQ(Names{doc}, folder.names("real"));
         }},
        {"a link to a missing file makes that file", false,
         [&](const CaseFolder& folder) {
             folder.link(named("link", extension), folder.path(doc));
             return named("link", extension);
         },
         false,
         [&](const CaseFolder& folder) {
             EXPECT_EQ(folder.path(doc), folder.linkTarget(named("link", extension)));
             EXPECT_EQ(saved, folder.read(doc));
         }},
        {"a 250-character name is written", false,
         [&](const CaseFolder& folder) {
             folder.write(longName, "OLD", 0644);
             return longName;
         },
         false,
         [&](const CaseFolder& folder) {
             EXPECT_EQ(saved, folder.read(longName));
             EXPECT_EQ(Names{longName}, folder.names());
         }},
        {"an existing file or link at the temporary name is left untouched", false,
         [&](const CaseFolder& folder) {
             folder.write(firstTemporary, "PLANTED", 0666);
             folder.write("victim", "VICTIM", 0666);
             folder.link(secondTemporary, "victim");
             return doc;
         },
         false,
         [&](const CaseFolder& folder) {
             EXPECT_EQ(saved, folder.read(doc));
             EXPECT_EQ("PLANTED", folder.read(firstTemporary));
             EXPECT_EQ("victim", folder.linkTarget(secondTemporary));
             EXPECT_EQ("VICTIM", folder.read("victim"));
             EXPECT_EQ((Names{firstTemporary, secondTemporary, doc, "victim"}), folder.names());
         }},
        {"a writable file in a folder that cannot be written is refused and kept", false,
         [&](const CaseFolder& folder) {
             folder.makeFolder("locked", 0755);
             folder.write("locked/" + doc, "OLD", 0666);
             chmod(folder.path("locked").c_str(), 0555);
             return "locked/" + doc;
         },
         true,
         [&](const CaseFolder& folder) {
             EXPECT_EQ("OLD", folder.read("locked/" + doc));
             EXPECT_EQ(Names{doc}, folder.names("locked"));
             chmod(folder.path("locked").c_str(), 0755);
         }},
        {"a read-only file is refused and kept", false,
         [&](const CaseFolder& folder) {
             folder.write(doc, "OLD", 0444);
             chmod(folder.m_path.c_str(), 0777);
             return doc;
         },
         true,
         [&](const CaseFolder& folder) {
             EXPECT_EQ("OLD", folder.read(doc));
             EXPECT_EQ(0444u, folder.mode(doc));
             EXPECT_EQ(Names{doc}, folder.names());
         }},
    };
    int index = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_name);
        if (each.m_needsRoot && !root) continue;
        const CaseFolder folder{scratch + "/case" + std::to_string(index++)};
        mkdir(folder.m_path.c_str(), 0755);
        const std::string target = folder.path(each.m_prepare(folder));
        const bool written = each.m_refused ? saveWithoutSpecialRights(save, target) : save(target);
        EXPECT_EQ(!each.m_refused, written);
        each.m_check(folder);
    }
    umask(umaskBefore);
    EXPECT_EQ(0, std::system(("rm -rf '" + scratch + "'").c_str()));
}
} // namespace qorTest

#endif
