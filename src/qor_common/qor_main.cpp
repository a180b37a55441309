#include "qor_main.h"

#include "qor_applicationData.h"
#include "qor_compress.h"
#include "qor_log.h"
#include "qor_process.h"
#include "qor_string.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>

long qor_getCurrentTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec * 1000000000L + (long)now.tv_nsec;
}

static timespec microsecondsToTimespec(unsigned int microseconds)
{
    timespec duration;
    duration.tv_sec = microseconds / 1000000u;
    duration.tv_nsec = (long)(microseconds % 1000000u) * 1000L;
    return duration;
}

void qor_sleep(unsigned int microseconds)
{
    timespec duration = microsecondsToTimespec(microseconds);
    nanosleep(&duration, NULL);
}

void qor_sleepAccurate(unsigned int microseconds)
{
    // nanosleep leaves the unslept time in its second argument; passing the same record resumes with it.
    timespec duration = microsecondsToTimespec(microseconds);
    while (nanosleep(&duration, &duration) == -1 && errno == EINTR) {
    }
}

const char* qor_getCompilerInfo()
{
    static char compilerInfo[256];
#if defined(__clang__)
    snprintf(compilerInfo, sizeof(compilerInfo), "%s %d.%d.%d", "clang", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
    snprintf(compilerInfo, sizeof(compilerInfo), "%s %d.%d.%d", "gcc", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
    snprintf(compilerInfo, sizeof(compilerInfo), "%s %d.%d.%d", "unknown", 0, 0, 0);
#endif
    return compilerInfo;
}

static unsigned int ufGetEndiannessRes = 0;

unsigned int qor_getEndianness()
{
    if (ufGetEndiannessRes == 0) {
        const unsigned int probe = 1;
        // Little-endian is 1; big-endian is stored as 2 so that the cached value stays non-zero.
        ufGetEndiannessRes = (*(const unsigned char*)&probe == 1) ? 1u : 2u;
    }
    return ufGetEndiannessRes;
}

// ---- Common module start-up

namespace {

// Registered under the built-in format names; each forwards to its compression entry point.
unsigned long compressLZ4(const void* source, unsigned long sourceSize, qor::Array<unsigned char>& output,
                          bool_t shrink)
{
    return qor_compressLZ4(source, sourceSize, output, shrink);
}

unsigned long decompressLZ4(const void* source, unsigned long sourceSize, void* destination, unsigned long capacity)
{
    return qor_decompressLZ4(source, sourceSize, destination, capacity);
}

unsigned long compressZIP(const void* source, unsigned long sourceSize, qor::Array<unsigned char>& output,
                          bool_t shrink)
{
    return qor_compressZIP(source, sourceSize, output, shrink);
}

unsigned long decompressZIP(const void* source, unsigned long sourceSize, void* destination, unsigned long capacity)
{
    return qor_decompressZIP(source, sourceSize, destination, capacity);
}

} // namespace

namespace qor {

bool_t isBin64Directory(const String& directory, String& parentDirectory)
{
    String lastFolder = directory.getDirectoryRight(&parentDirectory);
    return lastFolder.m_size == sizeof("bin64") && memcmp(lastFolder.m_data, "bin64", sizeof("bin64")) == 0;
}

void getApplicationDirectoryFromProcessDirectory(const String& processDirectory, String& applicationDirectory)
{
    String parentDirectory;
    if (isBin64Directory(processDirectory, parentDirectory))
        applicationDirectory = parentDirectory;
    else
        applicationDirectory = processDirectory;
}

bool_t commonInitialize(ApplicationData* applicationData)
{
    if (applicationData == NULL) {
        QOR_LOG_WARNING("Application data is NULL, cannot initialize component module: common");
        return 0;
    }
    qor_setApplicationData(applicationData);

    // A failed lookup is logged there; start-up goes on with whatever it left, and records why, so
    // that the application can end before it reads a file below a folder that is not its own. An
    // unreadable link leaves the text as it was; an executable in the root folder, the link's text.
    String processDirectory;
    const bool_t found = qor_getCurrentProcessDirectory(processDirectory);
    const bool_t linkRead = found || processDirectory.getLength() != 0;
    if (linkRead) applicationData->m_applicationProcessDirectory = processDirectory;
    applicationData->m_applicationDirectoryState = found      ? APPLICATION_DIRECTORY_FOUND
                                                   : linkRead ? APPLICATION_DIRECTORY_EXECUTABLE_IN_ROOT
                                                              : APPLICATION_DIRECTORY_EXECUTABLE_UNREADABLE;
    getApplicationDirectoryFromProcessDirectory(applicationData->m_applicationProcessDirectory,
                                                applicationData->m_applicationDirectory);

    String workingDirectory;
    String workingParent;
    if (qor_getCurrentWorkingDirectory(workingDirectory) && isBin64Directory(workingDirectory, workingParent))
        qor_setCurrentWorkingDirectory(workingParent);

    qor_addCompressDataCallback(String("lz4", 0), compressLZ4);
    qor_addDecompressDataCallback(String("lz4", 0), decompressLZ4);
    qor_addCompressDataCallback(String("zip", 0), compressZIP);
    qor_addDecompressDataCallback(String("zip", 0), decompressZIP);

    // Front: modules started later are taken down first.
    applicationData->m_deinitializers.pushFront(&commonDeinitialize);
    return 1;
}

void commonDeinitialize()
{
    // The registered compressors stay until the registry itself goes.
    if (qor_getApplicationData() == NULL)
        QOR_LOG_WARNING("Application data is NULL, cannot deinitialize module: common");
}

} // namespace qor
