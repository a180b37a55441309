// qor::ApplicationData: the process-wide registry. The common module defines the log state,
// the directories, the compression registries, the deinitialiser list and its own memoised start;
// the object model extends the same class with its tables.
#ifndef QOR_APPLICATION_DATA_H
#define QOR_APPLICATION_DATA_H

#include "qor_types.h"
#include "qor_array.h"
#include "qor_hashmap.h"
#include "qor_list.h"
#include "qor_string.h"
#include "qor_threading.h"

#include <cstdio>

namespace qor {

typedef unsigned long (*compressData_FUNC)(const void* source, unsigned long sourceSize, Array<unsigned char>& output,
                                           bool_t shrink);
typedef unsigned long (*decompressData_FUNC)(const void* source, unsigned long sourceSize, void* destination,
                                             unsigned long capacity);
typedef void (*deinitialize_FUNC)();

// Start state of a module behind a memoised initialise call.
enum ModuleStateEnum : unsigned int {
    MODULE_STATE_NOT_TRIED = 0,
    MODULE_STATE_STARTED = 1,
    MODULE_STATE_FAILED = 2,
};

// Position of each component module's start state.
enum ModuleEnum : unsigned int {
    MODULE_COMMON = 0,
    MODULE_CORE,
    MODULE_GEOMETRY,
    MODULE_PICTURE,
    MODULE_SAMPLE,
    MODULE_SYSTEM,
    MODULE_PROJECT,
    MODULE_ENGINE,
    MODULE_AUDIO,
    MODULE_GRAPHICS,
    MODULE_PHYSICS,
    MODULE_CAIRO,
    MODULE_VULKAN,
    MODULE_SHADERC,
    MODULE_OPENAL_SOFT,
    MODULE_OGG_VORBIS,
    MODULE_GUI,
    MODULE_LANGUAGE,
    MODULE_SHADER,
    MODULE_REMOTE,
    MODULE_COUNT
};

class ApplicationData {
public:
    ApplicationData();
    virtual ~ApplicationData();

    // Opens the log stream; a relative path is taken below the application directory.
    virtual void openLogFile(const String& path);
    virtual void getLogFilePath(String& out);
    // True when the log is NOT standard output: a file of its own, or no stream yet.
    virtual bool_t isLogFileStdout();
    virtual void printStringOnLogFile(const String& text);

    // Starts the common module at most once; a failure sticks until the modules are taken down.
    bool_t commonInitialize();

    unsigned int m_logLevel;
    String m_logFilePath;
    volatile unsigned int m_logFileOpened;
    RWLock m_logLock;
    String m_applicationDirectory;
    String m_applicationProcessDirectory;

    // Compressors and decompressors by format name; the front of each list is the one used.
    HashMap<String, List<compressData_FUNC>*> m_compressDataCallbacks;
    HashMap<String, List<decompressData_FUNC>*> m_decompressDataCallbacks;
    RWLock m_callbacksLock;

    unsigned int m_moduleStates[MODULE_COUNT];
    // Each module's start-up pushes its deinitialiser to the front: dependents run first.
    List<deinitialize_FUNC> m_deinitializers;

    FILE* m_logFile;

private:
    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;
};

bool_t commonInitialize(ApplicationData* data);

} // namespace qor

qor::ApplicationData* qor_getApplicationData();
void qor_setApplicationData(qor::ApplicationData* data);
bool_t qor_getApplicationDirectory(qor::String& out);
bool_t qor_getApplicationProcessDirectory(qor::String& out);

void qor_addCompressDataCallback(const qor::String& formats, qor::compressData_FUNC callback);
void qor_addDecompressDataCallback(const qor::String& formats, qor::decompressData_FUNC callback);
unsigned long qor_compressData(const qor::String& format, const void* source, unsigned long sourceSize,
                               qor::Array<unsigned char>& output, unsigned char shrink);
unsigned long qor_decompressData(const qor::String& format, const void* source, unsigned long sourceSize,
                                 void* destination, unsigned long capacity);

#endif
