/*
 * Puts into words why a requested frame has no image file. describeUnwrittenTargetFrame picks the
 * explanation by how far the run got, and hands a failed export to describeFailedExport, which
 * inspects the file name and folder afterwards to find the cause. isFrameNumber supplies the range
 * messages and can also check a number by itself.
 */
#include "pallimex_targetFrame.h"

#include "qor_applicationData.h"
#include "qor_atomicFileWriter.h"
#include "qor_classGUIDs.h"

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace pallimex {

// Adjacent string literals join, so both formats share one wording and differ only in how the
// number is printed.
#define PALLIMEX_TARGET_FRAME_NOT_WRITTEN(number) "Target frame " number " was not written to \"%s\": %s"
const char* const TARGET_FRAME_NOT_WRITTEN_FORMAT = PALLIMEX_TARGET_FRAME_NOT_WRITTEN("%d");
const char* const TYPED_TARGET_FRAME_NOT_WRITTEN_FORMAT = PALLIMEX_TARGET_FRAME_NOT_WRITTEN("%s");
#undef PALLIMEX_TARGET_FRAME_NOT_WRITTEN

// The wide parameter lets a number beyond int32_t be judged before it is narrowed: 0 gets the
// first message, 2147483648 the second. reason is left untouched when the number is valid.
bool_t isFrameNumber(long long number, qor::String& reason)
{
    if (number < 1) {
        reason = "frames are numbered from 1, so no frame has that number";
        return 0;
    }
    if (number > LAST_TARGET_FRAME) {
        qor::String::newFormatted(reason, "the number is too large: frames are numbered up to %d", LAST_TARGET_FRAME);
        return 0;
    }
    return 1;
}

namespace {

void describeFailedExport(const qor::String& fileName, int writeErrorNumber, qor::String& reason)
{
    // The path and format the exporter would take, split into the file's folder and its name.
    qor::String fullPath;
    qor::String format;
    // This call fills fullPath and format for the checks below; its result is used only after a
    // missing name or extension has been ruled out.
    const bool_t exporter = qor_hasExportToFileCallback(QOR_IMAGE_CLASS_GUID, fileName, qor::String(), fullPath, format);
    const char* slash = std::strrchr(fullPath.m_data, '/');
    const char* baseName = slash != nullptr ? slash + 1 : fullPath.m_data;
    // "out.png" gives the folder ".", "/out.png" gives "/" and "/tmp/out.png" gives "/tmp".
    const qor::String folder = slash == nullptr ? qor::String(".")
                               : slash == fullPath.m_data ? qor::String("/")
                                                          : qor::String(fullPath.m_data, size_t(slash - fullPath.m_data));
    // stat follows links, so a link to a directory passes as the folder. lstat looks at the entry
    // itself, so even a dangling link counts as an existing file.
    struct stat status;
    if (fileName.m_size <= 1) {
        reason = "no output file was given (--output)";
    } else if (std::strchr(baseName, '.') == nullptr) {
        // Only the base name is searched for a dot, so "run.1/out" has no extension.
        reason = "the file name has no extension to choose the image format by";
    } else if (!exporter) {
        qor::String::newFormatted(reason, "no image format is known for the extension \"%s\"", format.m_data);
    } else if (stat(folder.m_data, &status) != 0 || !S_ISDIR(status.st_mode)) {
        qor::String::newFormatted(reason, "the folder %s does not exist", folder.m_data);
    } else if (lstat(fullPath.m_data, &status) != 0 && access(folder.m_data, W_OK | X_OK) != 0) {
        // Only a new file needs the folder: an existing one is written where it is.
        qor::String::newFormatted(reason, "the folder %s cannot be written", folder.m_data);
    } else if (writeErrorNumber != 0) {
        qor::String::newFormatted(reason, "the image could not be written: %s",
                                  qor::AtomicFileWriter::describeError(writeErrorNumber));
    } else {
        reason = "the image could not be encoded or written (the exporter's WARNING says more)";
    }
}

} // namespace

void describeUnwrittenTargetFrame(TargetFrameOutcomeEnum outcome, int32_t targetFrame, const qor::String& fileName,
                                  uint32_t lastFrame, bool_t recordingEnded, int writeErrorNumber,
                                  qor::String& reason)
{
    switch (outcome) {
    case TARGET_FRAME_NOT_REACHED:
        // For a target below 1 the check has already filled reason, and the break keeps that text.
        if (!isFrameNumber(targetFrame, reason)) break;
        if (recordingEnded)
            qor::String::newFormatted(reason, "the recording ends after frame %u", lastFrame);
        else
            qor::String::newFormatted(reason, "the run ended after frame %u", lastFrame);
        break;
    case TARGET_FRAME_NOT_CAPTURED:
        reason = "the device gave no image of the frame";
        break;
    case TARGET_FRAME_NOT_EXPORTED:
        describeFailedExport(fileName, writeErrorNumber, reason);
        break;
    case TARGET_FRAME_WRITTEN:
        reason = "";
        break;
    }
}

} // namespace pallimex
