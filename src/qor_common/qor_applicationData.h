// qor::ApplicationData: the process-wide registry. The common module defines the log state,
// the directories, the compression registries, the deinitialiser list and its own memoised start;
// the object model extends the same class with its tables.
#ifndef QOR_APPLICATION_DATA_H
#define QOR_APPLICATION_DATA_H

#include "qor_types.h"
#include "qor_array.h"
#include "qor_hashmap.h"
#include "qor_list.h"
#include "qor_main.h"
#include "qor_pair.h"
#include "qor_string.h"
#include "qor_threading.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace qor {

class IObject;
class IDataFormatInfo;
class IListOfObjects;
class IPluginModulesManager;

typedef size_t (*compressData_FUNC)(const void* source, size_t sourceSize, Array<unsigned char>& output,
                                    bool_t shrink);
typedef size_t (*decompressData_FUNC)(const void* source, size_t sourceSize, void* destination, size_t capacity);
typedef IObject* (*importFromData_FUNC)(VariableTypeEnum type, const Array<unsigned char>& data, const String& format,
                                        IDataFormatInfo* formatInfo);
typedef bool_t (*exportToData_FUNC)(IObject* object, Array<unsigned char>& output, const String& format,
                                    const IDataFormatInfo* formatInfo);
typedef IObject* (*importFromFile_FUNC)(VariableTypeEnum type, const String& path, const String& format,
                                        IDataFormatInfo* formatInfo);
typedef bool_t (*exportToFile_FUNC)(IObject* object, const String& path, const String& format,
                                    const IDataFormatInfo* formatInfo);
typedef void (*deinitialize_FUNC)();
typedef bool_t (*moduleInitialize_FUNC)(ApplicationData* applicationData);
// Makes a new object of one class; the caller owns it.
typedef IObject* (*objectAllocator_FUNC)();

// Start state of a module behind a memoised initialise call.
enum ModuleStateEnum : unsigned int {
    MODULE_STATE_NOT_TRIED = 0,
    MODULE_STATE_STARTED = 1,
    MODULE_STATE_FAILED = 2,
};

// What the common start-up found of the application directory. Without it the input files would
// be looked for below whatever folder the process was started from.
enum ApplicationDirectoryStateEnum : unsigned int {
    APPLICATION_DIRECTORY_NOT_LOOKED_UP = 0,
    APPLICATION_DIRECTORY_FOUND = 1,
    // The executable's path could not be read (/proc/self/exe, as where /proc is missing).
    APPLICATION_DIRECTORY_EXECUTABLE_UNREADABLE = 2,
    // The executable lies directly in the root folder, which the lookup gives no folder for.
    APPLICATION_DIRECTORY_EXECUTABLE_IN_ROOT = 3,
};

// The component modules in the order of their start states, with their memoised start calls.
#define QOR_APPLICATION_MODULES(X) \
    X(MODULE_COMMON, commonInitialize) \
    X(MODULE_CORE, coreInitialize) \
    X(MODULE_GEOMETRY, geometryInitialize) \
    X(MODULE_PICTURE, pictureInitialize) \
    X(MODULE_SAMPLE, sampleInitialize) \
    X(MODULE_SYSTEM, systemInitialize) \
    X(MODULE_PROJECT, projectInitialize) \
    X(MODULE_ENGINE, engineInitialize) \
    X(MODULE_AUDIO, audioInitialize) \
    X(MODULE_GRAPHICS, graphicsInitialize) \
    X(MODULE_PHYSICS, physicsInitialize) \
    X(MODULE_CAIRO, libCairoInitialize) \
    X(MODULE_VULKAN, libVulkanInitialize) \
    X(MODULE_SHADERC, libShadercInitialize) \
    X(MODULE_OPENAL_SOFT, libOpenALSoftInitialize) \
    X(MODULE_OGG_VORBIS, libOggVorbisInitialize) \
    X(MODULE_GUI, guiInitialize) \
    X(MODULE_LANGUAGE, languageInitialize) \
    X(MODULE_SHADER, shaderInitialize) \
    X(MODULE_REMOTE, remoteInitialize)

#define QOR_MODULE_ENUMERATOR(module, startCall) module,
enum ModuleEnum : unsigned int { QOR_APPLICATION_MODULES(QOR_MODULE_ENUMERATOR) MODULE_COUNT };
#undef QOR_MODULE_ENUMERATOR

// A module's table of creators and services at fixed positions, guarded by its own lock. The
// registry only allocates and frees it; the owning module fills it, qor_createObject reads it.
struct ModuleFunctionTable {
    explicit ModuleFunctionTable(unsigned int entryCount);
    ~ModuleFunctionTable();

    objectAllocator_FUNC* m_entries;
    unsigned int m_entryCount;
    RWLock m_lock;

private:
    ModuleFunctionTable(const ModuleFunctionTable&) = delete;
    ModuleFunctionTable& operator=(const ModuleFunctionTable&) = delete;
};

// Entry counts of the module function tables.
enum ModuleFunctionTableSizeEnum : unsigned int {
    CORE_FUNCTION_TABLE_SIZE = 288,
    SPARE_FUNCTION_TABLE_SIZE = 4,
    GRAPHICS_FUNCTION_TABLE_SIZE = 63,
    GUI_FUNCTION_TABLE_SIZE = 68,
    PROJECT_FUNCTION_TABLE_SIZE = 99,
    SYSTEM_FUNCTION_TABLE_SIZE = 22,
};

class ApplicationData {
public:
    ApplicationData();
    // Frees what the registry owns; it neither deinitialises the modules nor closes the log stream.
    virtual ~ApplicationData();

    // Opens the log stream on a file of its own (qor_createLogFileExclusively); a relative path is
    // taken below the application directory. When the file is made under a name with a suffix, the
    // log file path becomes that name, as relative as given and without its extension. A file that
    // cannot be made leaves the log on standard output, after an ERROR with the system's reason.
    virtual void openLogFile(const String& path);
    virtual void getLogFilePath(String& out);
    // True when the log is NOT standard output: a file of its own, or no stream yet.
    virtual bool_t isLogFileStdout();
    // Writes the line and flushes it, as one whole. The first line the stream refuses is told on
    // standard error with the system's reason and the log's name; from then on no line is written,
    // since one written after a lost one would leave a gap nobody sees, and each line is counted as
    // lost (qor_reportLostLogLines tells how many at the end of the run).
    virtual void printStringOnLogFile(const String& text);
    // The plug-in modules manager's list of loaded modules, with a reference added for the caller
    // when addReference is set; null without a manager or before the first module is accepted.
    virtual IListOfObjects* getPluginModules(bool_t addReference) const;

    // Memoised module starts: each module is started at most once, and a failure (a missing entry
    // point included) sticks until deinitialize. commonInitialize calls qor::commonInitialize; the
    // others call the entry point that the caller installed in m_moduleEntryPoints.
#define QOR_DECLARE_MODULE_START_CALL(module, startCall) bool_t startCall();
    QOR_APPLICATION_MODULES(QOR_DECLARE_MODULE_START_CALL)
#undef QOR_DECLARE_MODULE_START_CALL

    // Runs the deinitialisers (most recently started module first), empties the class and callback
    // registries and returns every module to "not tried" with no entry point.
    void deinitialize();

    // Creates the plug-in modules manager when there is none, loads the plug-ins of each directory
    // in turn (the first failing directory ends the call with false) and initialises the modules.
    // Defined with the core module: the manager is made through the core creation table.
    bool_t pluginModulesInitialize(const List<String>& directories);

    unsigned int m_logLevel;
    String m_logFilePath;
    volatile unsigned int m_logFileOpened;
    RWLock m_logLock;
    String m_applicationDirectory;
    String m_applicationProcessDirectory;
    // What the common start-up found of the two directories (ApplicationDirectoryStateEnum): the
    // application asks before it reads a file below them.
    unsigned int m_applicationDirectoryState = APPLICATION_DIRECTORY_NOT_LOOKED_UP;

    // Class name to allocator; the first registration of a name stays.
    HashMap<String, objectAllocator_FUNC> m_objectAllocators;
    RWLock m_objectAllocatorsLock;

    // Callbacks by format name (and class GUID); the front of each list is the one used.
    HashMap<String, List<compressData_FUNC>*> m_compressDataCallbacks;
    HashMap<String, List<decompressData_FUNC>*> m_decompressDataCallbacks;
    HashMap<Pair<guid_t, String>, List<importFromData_FUNC>*> m_importFromDataCallbacks;
    HashMap<Pair<guid_t, String>, List<exportToData_FUNC>*> m_exportToDataCallbacks;
    HashMap<Pair<guid_t, String>, List<importFromFile_FUNC>*> m_importFromFileCallbacks;
    HashMap<Pair<guid_t, String>, List<exportToFile_FUNC>*> m_exportToFileCallbacks;
    // Guards the six callback maps and m_serializerFileFormats.
    RWLock m_callbacksLock;
    // File format name (extension) to serializer family: "raw", "qbf", "xml" or "json".
    HashMap<String, String> m_serializerFileFormats;
    RWLock m_spareLock;

    unsigned int m_moduleStates[MODULE_COUNT];
    // Each module's start-up pushes its deinitialiser to the front: dependents run first.
    List<deinitialize_FUNC> m_deinitializers;

    ModuleFunctionTable* m_core;
    ModuleFunctionTable* m_spareTable;
    ModuleFunctionTable* m_graphics;
    ModuleFunctionTable* m_gui;
    ModuleFunctionTable* m_project;
    ModuleFunctionTable* m_system;

    // Indexed by ModuleEnum; the common slot stays null (common starts through qor::commonInitialize).
    moduleInitialize_FUNC m_moduleEntryPoints[MODULE_COUNT];

    FILE* m_logFile;
    IPluginModulesManager* m_pluginModulesManager;
    // The log's losses, kept apart from the log since they cannot go in it: the name its reports
    // give (the full path of its file, or "standard output"), the lines its stream refused, and
    // whether the first refusal has been told. Reset by openLogFile; the counts are shared by the
    // threads that write under the read lock.
    String m_logFileName;
    std::atomic<uint64_t> m_logLostLines;
    std::atomic<bool> m_logWriteFailed;

private:
    bool_t startModule(ModuleEnum module, moduleInitialize_FUNC entryPoint);

    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;
};

bool_t commonInitialize(ApplicationData* data);

} // namespace qor

qor::ApplicationData* qor_getApplicationData();
void qor_setApplicationData(qor::ApplicationData* data);
bool_t qor_getApplicationDirectory(qor::String& out);
bool_t qor_getApplicationProcessDirectory(qor::String& out);

// The names of log files carry the start time to the hundredth of a second, so runs started
// together build the same name: each log file is made new, never opened over a file that is there.
// The result is the descriptor (write-only, close-on-exec) of a file made exclusively (O_CREAT|O_EXCL)
// under path, or else under the first free one of the names with "-2" up to
// "-<QOR_LOG_FILE_NAME_TRIES>" put before the extension of its file name; suffix receives what was
// put there (empty for the path itself). -1 with errno set when no file is made: the reason of the
// open that failed, EEXIST once every name tried is taken.
constexpr unsigned int QOR_LOG_FILE_NAME_TRIES = 100;
int qor_createLogFileExclusively(const qor::String& path, qor::String& suffix);
// The path with text put before the extension of its file name (at its end when the name has none).
qor::String qor_insertBeforeFileExtension(const qor::String& path, const qor::String& text);

// Callback registries. `formats` is a comma-separated list of format names; the newest callback
// registered for a key is the one called. Lookups call the callback after releasing the lock.
void qor_addCompressDataCallback(const qor::String& formats, qor::compressData_FUNC callback);
void qor_addDecompressDataCallback(const qor::String& formats, qor::decompressData_FUNC callback);
void qor_addImportFromDataCallback(const guid_t& classGUID, const qor::String& formats,
                                   qor::importFromData_FUNC callback);
void qor_addExportToDataCallback(const guid_t& classGUID, const qor::String& formats, qor::exportToData_FUNC callback);
void qor_addImportFromFileCallback(const guid_t& classGUID, const qor::String& formats,
                                   qor::importFromFile_FUNC callback);
void qor_addExportToFileCallback(const guid_t& classGUID, const qor::String& formats, qor::exportToFile_FUNC callback);

size_t qor_compressData(const qor::String& format, const void* source, size_t sourceSize,
                        qor::Array<unsigned char>& output, bool_t shrink);
size_t qor_decompressData(const qor::String& format, const void* source, size_t sourceSize, void* destination,
                          size_t capacity);
qor::IObject* qor_importFromData(const guid_t& classGUID, qor::VariableTypeEnum type,
                                 const qor::Array<unsigned char>& data, const qor::String& format,
                                 qor::IDataFormatInfo* formatInfo);
bool_t qor_exportToData(const guid_t& classGUID, qor::IObject* object, qor::Array<unsigned char>& output,
                        const qor::String& format, const qor::IDataFormatInfo* formatInfo);
// A relative file name is taken below the current working directory; an empty format name means
// the file's extension.
qor::IObject* qor_importFromFile(const guid_t& classGUID, qor::VariableTypeEnum type, const qor::String& fileName,
                                 const qor::String& format, qor::IDataFormatInfo* formatInfo);
bool_t qor_exportToFile(const guid_t& classGUID, qor::IObject* object, const qor::String& fileName,
                        const qor::String& format, const qor::IDataFormatInfo* formatInfo);
// Whether qor_exportToFile would find an exporter for the class and the file name; fullPath and
// formatUsed receive the path it would write and the format it looks for, by the same rules. Asks
// only: nothing is written or logged, so a caller can tell why an export found nothing.
bool_t qor_hasExportToFileCallback(const guid_t& classGUID, const qor::String& fileName, const qor::String& format,
                                   qor::String& fullPath, qor::String& formatUsed);

#endif
