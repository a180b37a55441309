// Why a requested target frame was not written, as the run's closing ERROR says it.
#include "app_test_support.h"
#include "pallimex_targetFrame.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class TargetFrameReason : public appTest::StartedFramework {};

TEST_F(TargetFrameReason, EachOutcomeNamesItsCause)
{
    const struct {
        pallimex::TargetFrameOutcomeEnum m_outcome;
        int32_t m_targetFrame;
        bool_t m_recordingEnded;
        int m_writeErrorNumber;
        const char* m_reason;
    } cases[] = {
        // Frames are numbered from 1: 0 (also what a text without digits reads as) and negative
        // numbers name no frame, whatever ended the run.
        {pallimex::TARGET_FRAME_NOT_REACHED, 0, 1, 0, "frames are numbered from 1, so no frame has that number"},
        {pallimex::TARGET_FRAME_NOT_REACHED, -5, 0, 0, "frames are numbered from 1, so no frame has that number"},
        {pallimex::TARGET_FRAME_NOT_REACHED, 1000, 1, 0, "the recording ends after frame 744"},
        {pallimex::TARGET_FRAME_NOT_REACHED, 1000, 0, 0, "the run ended after frame 744"},
        // A file refused by a full disk: the system's reason the exporter left.
        {pallimex::TARGET_FRAME_NOT_EXPORTED, 3, 0, ENOSPC, "the image could not be written: No space left on device"},
        {pallimex::TARGET_FRAME_NOT_EXPORTED, 3, 0, 0,
         "the image could not be encoded or written (the exporter's WARNING says more)"},
    };
    const std::string file = testing::TempDir() + "frame.png";
    for (const auto& each : cases) {
        SCOPED_TRACE(each.m_reason);
        qor::String reason;
        pallimex::describeUnwrittenTargetFrame(each.m_outcome, each.m_targetFrame, file.c_str(), 744,
                                               each.m_recordingEnded, each.m_writeErrorNumber, reason);
        EXPECT_STREQ(each.m_reason, reason.m_data);
    }
}

// A folder this user cannot write in is the reason only for a new file: an existing one is written
// where it is, so its own refusal is the reason.
TEST_F(TargetFrameReason, AnUnwritableFolderIsTheReasonOnlyForANewFile)
{
    char pattern[] = "/tmp/qor_targetFrame_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    std::ofstream(folder + "/old.png") << "OLD";
    ASSERT_EQ(0, chmod(folder.c_str(), 0555));
    qor::String reason;
    pallimex::describeUnwrittenTargetFrame(pallimex::TARGET_FRAME_NOT_EXPORTED, 3, (folder + "/old.png").c_str(), 744, 0,
                                           EACCES, reason);
    EXPECT_STREQ("the image could not be written: Permission denied", reason.m_data);
    // Root may create files in any folder.
    if (access(folder.c_str(), W_OK) != 0) {
        pallimex::describeUnwrittenTargetFrame(pallimex::TARGET_FRAME_NOT_EXPORTED, 3, (folder + "/new.png").c_str(),
                                               744, 0, EACCES, reason);
        EXPECT_EQ("the folder " + folder + " cannot be written", std::string(reason.m_data));
    }
    const std::string quoted = qorTest::shellQuoted(folder);
    EXPECT_EQ(0, std::system(("chmod 700 " + quoted + " && rm -rf " + quoted).c_str()));
}

} // namespace
