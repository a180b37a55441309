/*
 * Keeps the one process-wide registry and routes work through it: log output, module starts, and
 * compression, import and export callbacks looked up by format name, with a class GUID added for
 * objects. The free functions fetch the current registry, add callbacks under its write lock or
 * copy the front one under the read lock, and call that copy once the lock is released. A registry
 * has to be installed with qor_setApplicationData before callbacks are registered, since a
 * registration without one is dropped with a warning. Shutdown has two stages: deinitialize runs
 * the module deinitialisers and releases the plug-ins, while the destructor only frees what is
 * left.
 */
#include "qor_applicationData.h"

#include "qor_api_plugins.h"
#include "qor_file.h"
#include "qor_log.h"
#include "qor_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Owned here: qor_setApplicationData deletes the registry it replaces. The pointer itself has no
// lock, so it must not be swapped while other threads still use the registry.
qor::ApplicationData* g_curr_applicationData = nullptr;

// Keys of the callback maps: the format name alone, or the class GUID with it.
struct FormatKey {
    // Both key makers share this call shape, which lets addCallbackForFormats serve maps with
    // either kind of key.
    qor::String operator()(const qor::String& format) const { return format; }
};

// Holds the GUID by reference, so a maker must not outlive the GUID it was given; the callers
// below use it as a temporary within one call.
struct ClassFormatKey {
    const guid_t& m_classGUID;
    qor::Pair<guid_t, qor::String> operator()(const qor::String& format) const
    {
        return qor::Pair<guid_t, qor::String>(m_classGUID, format);
    }
};

// Registers one callback under every comma-separated name; the newest registration goes in front.
template <typename Key, typename Callback, typename MakeKey>
void addCallbackForFormats(qor::ApplicationData* data, qor::HashMap<Key, qor::List<Callback>*>& map,
                           const qor::String& formats, Callback callback, const MakeKey& makeKey)
{
    // The names are split before the lock is taken, so readers wait only for the map changes.
    qor::List<qor::String> names;
    formats.parseCsvString(',', names);
    // One write lock covers the whole list: a reader finds the callback under all of the names or
    // under none of them yet.
    data->m_callbacksLock.writeLock();
    for (auto it = names.begin(); it != names.end(); ++it) {
        qor::List<Callback>** slot = nullptr;
        // The list is made before it is known whether the key is new, so that one pushBack both
        // searches and inserts. With "a,b" where only "a" is registered, the list made for "a" is
        // deleted and the callback joins the existing one, while the list made for "b" stays in
        // the map.
        qor::List<Callback>* fresh = new qor::List<Callback>();
        if (!map.pushBack(makeKey(*it), fresh, &slot)) {
            // A refused insert leaves the new list with this function, while slot leads to the
            // list already stored under the key.
            delete fresh;
            (*slot)->pushFront(callback);
        } else {
            fresh->pushFront(callback);
        }
    }
    data->m_callbacksLock.unlock();
}

// The front callback of a key, taken under the read lock (null when nothing is registered); the
// caller runs it after the lock is released, so a callback may use the registry itself.
template <typename Key, typename Callback>
bool_t findFrontCallback(qor::ApplicationData* data, qor::HashMap<Key, qor::List<Callback>*>& map, const Key& key,
                         Callback& callback)
{
    // Callers pass an uninitialised variable, so it gets a value even when the lookup fails.
    callback = nullptr;
    data->m_callbacksLock.readLock();
    auto it = map.find(key);
    // A missing key, a null list and an empty list all count as not registered. The callback's own
    // value is not tested, so a null pointer registered as a callback is reported as found and
    // meets the callers' assertion.
    bool_t found = it != map.end() && (*it).m_second != nullptr && !(*it).m_second->isEmpty();
    // The pointer is copied while the lock is held; the list may change as soon as it is released.
    if (found) callback = (*it).m_second->front();
    data->m_callbacksLock.unlock();
    return found;
}

// Accepts null lists, unlike the checked variant below, and does nothing on maps that deinitialize
// has already emptied.
template <typename Key, typename Callback>
void deleteCallbackLists(qor::HashMap<Key, qor::List<Callback>*>& map)
{
    for (auto it = map.begin(); it != map.end(); ++it) delete (*it).m_second;
    // The entries still hold the deleted pointers until this call, so it must follow the loop
    // directly.
    map.clear();
}

// deinitialize: every entry owns a list, anything else is a broken registry.
template <typename Key, typename Callback>
void deleteCheckedCallbackLists(qor::HashMap<Key, qor::List<Callback>*>& map)
{
    for (auto it1 = map.begin(); it1 != map.end(); ++it1) {
        QOR_ASSERT(it1->m_second != NULL);
        delete it1->m_second;
    }
    map.clear();
}

// File name made absolute below the working directory, with "/" separators only.
qor::String getFullFilePath(const qor::String& fileName)
{
    qor::String fullPath;
    // m_size counts the terminating zero, so a size above 1 means a name that is not empty. No
    // separator is added between directory and name here: the directory text has to bring its own.
    if (!(fileName.m_size > 1 && fileName.m_data[0] == '/')) qor_getCurrentWorkingDirectory(fullPath);
    fullPath += fileName;
    // Written as i + 1 < m_size so that the terminator is left out and a size of 0 cannot wrap
    // around, as m_size - 1 would.
    for (size_t i = 0; i + 1 < fullPath.m_size; ++i)
        if (fullPath.m_data[i] == '\\') fullPath.m_data[i] = '/';
    return fullPath;
}

// Where the extension of the path's file name begins (its last "." but a leading one), or the end
// of the path when the name has none.
size_t getFileExtensionStart(const qor::String& path)
{
    const size_t length = path.getLength();
    // Walks back from the end and stops at the first "/", so a dot in a folder name is not taken
    // for an extension. "log/run.txt" gives 7, the index of the dot; "log/.run" gives its full
    // length, 8, because that dot follows the separator.
    for (size_t i = length; i-- > 0;) {
        if (path.m_data[i] == '/') break;
        if (path.m_data[i] == '.' && i > 0 && path.m_data[i - 1] != '/') return i;
    }
    return length;
}

// The given format, or else the text after the last "." of the path (empty without one).
qor::String getFileFormatUsed(const qor::String& format, const qor::String& fullPath)
{
    if (format.m_size > 1) return format;
    for (size_t i = fullPath.m_size; i-- > 0;)
        if (fullPath.m_data[i] == '.') return qor::String(fullPath.m_data + i + 1);
    return qor::String("");
}

} // namespace

namespace qor {

// The empty parentheses after the array set each entry to null, so a position the owning module
// has not filled can be told from a filled one.
ModuleFunctionTable::ModuleFunctionTable(unsigned int entryCount)
    : m_entries(new objectAllocator_FUNC[entryCount]()), m_entryCount(entryCount)
{
}

ModuleFunctionTable::~ModuleFunctionTable() { delete[] m_entries; }

ApplicationData::ApplicationData()
    : m_logLevel(LOG_LEVEL_DEBUG), m_logFileOpened(0), m_core(new ModuleFunctionTable(CORE_FUNCTION_TABLE_SIZE)),
      m_spareTable(new ModuleFunctionTable(SPARE_FUNCTION_TABLE_SIZE)),
      m_graphics(new ModuleFunctionTable(GRAPHICS_FUNCTION_TABLE_SIZE)),
      m_gui(new ModuleFunctionTable(GUI_FUNCTION_TABLE_SIZE)),
      m_project(new ModuleFunctionTable(PROJECT_FUNCTION_TABLE_SIZE)),
      m_system(new ModuleFunctionTable(SYSTEM_FUNCTION_TABLE_SIZE)), m_logFile(nullptr), m_pluginModulesManager(nullptr),
      m_logLostLines(0), m_logWriteFailed(false)
{
    // These arrays have no initialiser of their own; startModule would act on random states if
    // they were left unset.
    for (unsigned int& state : m_moduleStates) state = MODULE_STATE_NOT_TRIED;
    for (moduleInitialize_FUNC& entryPoint : m_moduleEntryPoints) entryPoint = nullptr;
}

// The deinitialisers are not run here, so deinitialize has to be called first when modules were
// started.
ApplicationData::~ApplicationData()
{
    // The registry owns the callback lists and the function tables; the log stream stays open
    // until the process ends and the plug-in manager is released by deinitialize only.
    deleteCallbackLists(m_compressDataCallbacks);
    deleteCallbackLists(m_decompressDataCallbacks);
    deleteCallbackLists(m_importFromDataCallbacks);
    deleteCallbackLists(m_exportToDataCallbacks);
    deleteCallbackLists(m_importFromFileCallbacks);
    deleteCallbackLists(m_exportToFileCallbacks);
    delete m_core;
    delete m_spareTable;
    delete m_graphics;
    delete m_gui;
    delete m_project;
    delete m_system;
}

void ApplicationData::openLogFile(const String& path) {
    String fullPath;
    if (path.m_size > 1 && path.m_data[0] == '/') {
        fullPath = path;
    } else {
        qor_getApplicationDirectory(fullPath);
        fullPath += path;
    }
    // A missing "log" folder is made first: without it every line of the run would go to the console.
    qor_createFolderOfFile(fullPath);
    String suffix;
    // The file is made before m_logLock is taken: threads that log meanwhile go on with the
    // current stream and are held up only while the fields are exchanged.
    const int descriptor = qor_createLogFileExclusively(fullPath, suffix);
    // Saved at once because later library calls may change errno; it is replaced below if the
    // descriptor was made but fdopen refused it.
    int openError = errno;
    FILE* file = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
    if (file == nullptr && descriptor >= 0) {
        openError = errno;
        // fdopen takes over the descriptor only when it succeeds, so after a failure it has to be
        // closed here.
        close(descriptor);
    }
    m_logLock.writeLock();
    if (file != nullptr) {
        m_logFile = file;
        m_logFileName = qor_insertBeforeFileExtension(fullPath, suffix);
        // Without a suffix m_logFilePath is left as it was. With path "log/run.txt" and suffix
        // "-2", taken is "log/run-2.txt" and the stored path is "log/run-2".
        if (suffix.getLength() != 0) {
            const String taken = qor_insertBeforeFileExtension(path, suffix);
            m_logFilePath.assignUTF8SubString(taken.m_data, getFileExtensionStart(taken));
        }
    } else {
        // Printed directly because printStringOnLogFile would ask for m_logLock, which this thread
        // already holds for writing.
        std::printf("ERROR: Cannot open %s file for writing. Use stdout instead: %s\n", fullPath.m_data,
                    std::strerror(openError));
        std::fflush(stdout);
        m_logFile = stdout;
        m_logFileName = "standard output";
    }
    // The losses belong to one stream, so a new one starts with a clean count and may be written
    // again after an earlier failure.
    m_logLostLines = 0;
    m_logWriteFailed = false;
    m_logLock.unlock();
}

void ApplicationData::getLogFilePath(String& out) {
    m_logLock.readLock();
    out = m_logFilePath;
    m_logLock.unlock();
}

bool_t ApplicationData::isLogFileStdout() {
    m_logLock.readLock();
    bool_t notStdout = m_logFile != stdout;
    m_logLock.unlock();
    return notStdout;
}

void ApplicationData::printStringOnLogFile(const String& text) {
    // The read lock only keeps openLogFile from exchanging the stream. Several threads can be here
    // together, and flockfile below puts their writes in order.
    m_logLock.readLock();
    if (m_logFile != nullptr) {
        const size_t length = text.m_size > 0 ? text.m_size - 1 : 0;
        // The stream is held from the write to the flush, so that a failed flush loses this line
        // alone (the C library drops what it could not write) and the count is exact, and so that
        // no line follows a lost one.
        // The caller's errno is left as it was: a line logged between a failure and its report
        // must not change the reason reported.
        const int callerErrno = errno;
        flockfile(m_logFile);
        // Read while the stream is held, so just one thread finds the flag unset and then fails;
        // that thread alone writes the report.
        const bool failedBefore = m_logWriteFailed;
        bool written = false;
        int errorNumber = 0;
        if (!failedBefore) {
            // Cleared so that a reason left by an earlier call is not reported for this write; if
            // the library sets none, EIO stands in.
            errno = 0;
            written = (length == 0 || std::fwrite(text.m_data, 1, length, m_logFile) == length) &&
                      std::fflush(m_logFile) == 0;
            errorNumber = errno != 0 ? errno : EIO;
            if (!written) m_logWriteFailed = true;
        }
        funlockfile(m_logFile);
        // Atomic because the stream is already released here. If the second of three lines fails,
        // it is counted and reported, the third is counted without being tried, and the total is
        // 2. Empty text is never counted.
        if (!written && length > 0) ++m_logLostLines;
        if (!written && !failedBefore) {
            const String report =
                String::newFormatted(QOR_LOG_UNWRITTEN_FORMAT, m_logFileName.m_data, std::strerror(errorNumber));
            std::fprintf(stderr, "WARNING: %s\n", report.m_data);
        }
        errno = callerErrno;
    }
    m_logLock.unlock();
}

IListOfObjects* ApplicationData::getPluginModules(bool_t addReference) const
{
    return m_pluginModulesManager != nullptr ? m_pluginModulesManager->getPluginModules(addReference) : nullptr;
}

bool_t ApplicationData::startModule(ModuleEnum module, moduleInitialize_FUNC entryPoint)
{
    unsigned int& state = m_moduleStates[module];
    // A failure is remembered, so installing an entry point afterwards brings no new attempt until
    // deinitialize resets the state.
    if (state == MODULE_STATE_FAILED) return 0;
    if (state == MODULE_STATE_STARTED) return 1;
    // The state is written only once the entry point has returned: a module that starts its
    // dependencies sees itself as not tried until it is done.
    bool_t started = entryPoint != nullptr && entryPoint(this) != 0;
    state = started ? MODULE_STATE_STARTED : MODULE_STATE_FAILED;
    return started;
}

// Common has no installable entry point: its start call always runs qor::commonInitialize.
#define QOR_DEFINE_MODULE_START_CALL(module, startCall) \
    bool_t ApplicationData::startCall() \
    { \
        return startModule(module, module == MODULE_COMMON ? &qor::commonInitialize : m_moduleEntryPoints[module]); \
    }
// The pair MODULE_CORE and coreInitialize, for instance, becomes ApplicationData::coreInitialize,
// which passes m_moduleEntryPoints[MODULE_CORE] to startModule. The qualified
// qor::commonInitialize is needed because inside the class the plain name means the member
// function.
QOR_APPLICATION_MODULES(QOR_DEFINE_MODULE_START_CALL)
#undef QOR_DEFINE_MODULE_START_CALL

void ApplicationData::deinitialize()
{
    // Runs before anything is emptied, so a deinitialiser still finds the registries and the
    // plug-in manager in place.
    for (auto it = m_deinitializers.begin(); it != m_deinitializers.end(); ++it) {
        QOR_ASSERT(*it != NULL);
        (*it)();
    }
    // No lock is taken for this or the maps below, so other threads must have stopped using the
    // registry by now.
    m_objectAllocators.clear();
    deleteCheckedCallbackLists(m_compressDataCallbacks);
    deleteCheckedCallbackLists(m_decompressDataCallbacks);
    deleteCheckedCallbackLists(m_importFromDataCallbacks);
    deleteCheckedCallbackLists(m_exportToDataCallbacks);
    deleteCheckedCallbackLists(m_importFromFileCallbacks);
    deleteCheckedCallbackLists(m_exportToFileCallbacks);
    // Emptied so that a second call does not run the same deinitialisers again.
    m_deinitializers.clear();
    // Modules may be started again after this, but the caller must first install their entry
    // points anew; common needs none.
    for (unsigned int module = 0; module < MODULE_COUNT; ++module) {
        m_moduleEntryPoints[module] = nullptr;
        m_moduleStates[module] = MODULE_STATE_NOT_TRIED;
    }
    // Releasing the manager releases its modules, which unloads every plug-in library. Only the
    // interface's virtual operations are used here: the manager lives in the core module.
    if (m_pluginModulesManager != nullptr) {
        // Comes last because unloading a library invalidates function pointers into it; the
        // deinitialisers have run and the callback lists are gone by then.
        static_cast<IObject*>(m_pluginModulesManager)->release();
        m_pluginModulesManager = nullptr;
    }
}

} // namespace qor

qor::ApplicationData* qor_getApplicationData() { return g_curr_applicationData; }

// Takes ownership of data; passing null frees the current registry and leaves none.
void qor_setApplicationData(qor::ApplicationData* data) {
    // Setting the same registry again must do nothing, as the code below would delete it and then
    // store the dangling pointer.
    if (data == g_curr_applicationData) return;
    qor::ApplicationData* previous = g_curr_applicationData;
    // Cleared before the delete, so code reached from the destructor sees no registry instead of
    // one half destroyed.
    g_curr_applicationData = nullptr;
    delete previous;
    g_curr_applicationData = data;
}

int qor_createLogFileExclusively(const qor::String& path, qor::String& suffix)
{
    qor::String added;
    // Attempt 1 uses the path unchanged; attempts 2 to 100 use "-2" to "-100".
    qor::String tried = path;
    for (unsigned int attempt = 1; attempt <= QOR_LOG_FILE_NAME_TRIES; ++attempt) {
        if (attempt > 1) {
            added = qor::String::newFormatted("-%u", attempt);
            // Built from path and not from the last name tried, so suffixes do not pile up:
            // "run.txt" is followed by "run-2.txt" and then "run-3.txt".
            tried = qor_insertBeforeFileExtension(path, added);
        }
        // The one open decides: a name that is there (a file, a link, another run's log) is passed over.
        const int descriptor = open(tried.m_data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (descriptor >= 0) {
            suffix = added;
            return descriptor;
        }
        // Only a taken name is worth another try; a missing folder or a denied permission would
        // refuse the other names too. suffix is left untouched on failure.
        if (errno != EEXIST) break;
    }
    return -1;
}

qor::String qor_insertBeforeFileExtension(const qor::String& path, const qor::String& text)
{
    // For "log/run.txt" and "-2" the split is at 7, giving "log/run", "-2" and ".txt". Without an
    // extension the split is at the terminator, so the last part is empty and the text ends the
    // name.
    const size_t extension = getFileExtensionStart(path);
    qor::String result;
    result.assignUTF8SubString(path.m_data, extension);
    result += text;
    result.pushBackUTF8String(path.m_data + extension);
    return result;
}

bool_t qor_getApplicationDirectory(qor::String& out) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot get application folder");
        return 0;
    }
    // Written only on success: without a registry the caller's string keeps its old content.
    out = data->m_applicationDirectory;
    return 1;
}

bool_t qor_getApplicationProcessDirectory(qor::String& out) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot get application process folder");
        return 0;
    }
    out = data->m_applicationProcessDirectory;
    return 1;
}

void qor_addCompressDataCallback(const qor::String& formats, qor::compressData_FUNC callback)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add compressData callback for formats: %s", formats.m_data);
        return;
    }
    // The callback goes in front of earlier ones for the same format, which stay in the list but
    // are no longer reached by lookups.
    addCallbackForFormats(data, data->m_compressDataCallbacks, formats, callback, FormatKey());
}

void qor_addDecompressDataCallback(const qor::String& formats, qor::decompressData_FUNC callback)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add decompressData callback for formats: %s", formats.m_data);
        return;
    }
    addCallbackForFormats(data, data->m_decompressDataCallbacks, formats, callback, FormatKey());
}

void qor_addImportFromDataCallback(const guid_t& classGUID, const qor::String& formats,
                                   qor::importFromData_FUNC callback)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add loadFromData callback for formats: %s", formats.m_data);
        return;
    }
    // The key maker refers to the caller's classGUID only during this call; the pairs it makes are
    // what the map is given.
    addCallbackForFormats(data, data->m_importFromDataCallbacks, formats, callback, ClassFormatKey{classGUID});
}

void qor_addExportToDataCallback(const guid_t& classGUID, const qor::String& formats, qor::exportToData_FUNC callback)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add saveToData callback for formats: %s", formats.m_data);
        return;
    }
    addCallbackForFormats(data, data->m_exportToDataCallbacks, formats, callback, ClassFormatKey{classGUID});
}

void qor_addImportFromFileCallback(const guid_t& classGUID, const qor::String& formats,
                                   qor::importFromFile_FUNC callback)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add loadFromFile callback for formats: %s", formats.m_data);
        return;
    }
    addCallbackForFormats(data, data->m_importFromFileCallbacks, formats, callback, ClassFormatKey{classGUID});
}

void qor_addExportToFileCallback(const guid_t& classGUID, const qor::String& formats, qor::exportToFile_FUNC callback)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add SaveToFile callback for formats: %s", formats.m_data);
        return;
    }
    addCallbackForFormats(data, data->m_exportToFileCallbacks, formats, callback, ClassFormatKey{classGUID});
}

size_t qor_compressData(const qor::String& format, const void* source, size_t sourceSize,
                        qor::Array<unsigned char>& output, bool_t shrink)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot compress data with format %s", format.m_data);
        return 0;
    }
    qor::compressData_FUNC compressDataCallback;
    // An unknown format gives 0 without a log line, so a caller that must tell this from a
    // compressor returning 0 has to find out separately.
    if (!findFrontCallback(data, data->m_compressDataCallbacks, format, compressDataCallback)) return 0;
    QOR_ASSERT(compressDataCallback != NULL);
    return compressDataCallback(source, sourceSize, output, shrink);
}

size_t qor_decompressData(const qor::String& format, const void* source, size_t sourceSize, void* destination,
                          size_t capacity)
{
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot decompress data with format %s", format.m_data);
        return 0;
    }
    qor::decompressData_FUNC decompressDataCallback;
    // The destination is not touched when no decompressor is registered; otherwise capacity is
    // passed on and keeping to it is the callback's task.
    if (!findFrontCallback(data, data->m_decompressDataCallbacks, format, decompressDataCallback)) return 0;
    QOR_ASSERT(decompressDataCallback != NULL);
    return decompressDataCallback(source, sourceSize, destination, capacity);
}

qor::IObject* qor_importFromData(const guid_t& classGUID, qor::VariableTypeEnum type,
                                 const qor::Array<unsigned char>& data, const qor::String& format,
                                 qor::IDataFormatInfo* formatInfo)
{
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot import file format %s from data", format.m_data);
        return nullptr;
    }
    qor::importFromData_FUNC importFromDataCallback;
    // GUID and format must both match. The format is used exactly as given, since raw data has no
    // file name to take an extension from.
    if (!findFrontCallback(appData, appData->m_importFromDataCallbacks, ClassFormatKey{classGUID}(format),
                           importFromDataCallback))
        return nullptr;
    QOR_ASSERT(importFromDataCallback != NULL);
    return importFromDataCallback(type, data, format, formatInfo);
}

bool_t qor_exportToData(const guid_t& classGUID, qor::IObject* object, qor::Array<unsigned char>& output,
                        const qor::String& format, const qor::IDataFormatInfo* formatInfo)
{
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot export file format %s to data", format.m_data);
        return 0;
    }
    qor::exportToData_FUNC exportToDataCallback;
    if (!findFrontCallback(appData, appData->m_exportToDataCallbacks, ClassFormatKey{classGUID}(format),
                           exportToDataCallback))
        return 0;
    QOR_ASSERT(exportToDataCallback != NULL);
    return exportToDataCallback(object, output, format, formatInfo);
}

qor::IObject* qor_importFromFile(const guid_t& classGUID, qor::VariableTypeEnum type, const qor::String& fileName,
                                 const qor::String& format, qor::IDataFormatInfo* formatInfo)
{
    // Resolved before the registry is checked because the warning below names the full path.
    qor::String fullPath = getFullFilePath(fileName);
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot import file format %s from file %s", format.m_data,
                        fullPath.m_data);
        return nullptr;
    }
    qor::String formatUsed = getFileFormatUsed(format, fullPath);
    qor::importFromFile_FUNC importFromFileCallback;
    if (!findFrontCallback(appData, appData->m_importFromFileCallbacks, ClassFormatKey{classGUID}(formatUsed),
                           importFromFileCallback))
        return nullptr;
    QOR_ASSERT(importFromFileCallback != NULL);
    // The callback receives the absolute path and the format actually looked up, so an empty
    // format with "mesh.xml" arrives as "xml".
    return importFromFileCallback(type, fullPath, formatUsed, formatInfo);
}

bool_t qor_hasExportToFileCallback(const guid_t& classGUID, const qor::String& fileName, const qor::String& format,
                                   qor::String& fullPath, qor::String& formatUsed)
{
    // Both outputs are filled before the lookup, so they can be used in a message even when the
    // answer is false.
    fullPath = getFullFilePath(fileName);
    formatUsed = getFileFormatUsed(format, fullPath);
    qor::ApplicationData* appData = qor_getApplicationData();
    qor::exportToFile_FUNC exportToFileCallback;
    // The null test has to come first, as the second operand reads a map inside the registry. The
    // callback found is dropped; only its presence counts.
    return appData != nullptr && findFrontCallback(appData, appData->m_exportToFileCallbacks,
                                                   ClassFormatKey{classGUID}(formatUsed), exportToFileCallback);
}

bool_t qor_exportToFile(const guid_t& classGUID, qor::IObject* object, const qor::String& fileName,
                        const qor::String& format, const qor::IDataFormatInfo* formatInfo)
{
    qor::String fullPath = getFullFilePath(fileName);
    qor::ApplicationData* appData = qor_getApplicationData();
    if (appData == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot export file format %s to file %s", format.m_data,
                        fullPath.m_data);
        return 0;
    }
    qor::String formatUsed = getFileFormatUsed(format, fullPath);
    qor::exportToFile_FUNC exportToFileCallback;
    // A result of 0 can mean no registry, no exporter or an exporter that failed;
    // qor_hasExportToFileCallback with the same arguments tells whether an exporter is registered.
    if (!findFrontCallback(appData, appData->m_exportToFileCallbacks, ClassFormatKey{classGUID}(formatUsed),
                           exportToFileCallback))
        return 0;
    QOR_ASSERT(exportToFileCallback != NULL);
    return exportToFileCallback(object, fullPath, formatUsed, formatInfo);
}
