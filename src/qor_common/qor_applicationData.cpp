#include "qor_applicationData.h"

#include "qor_log.h"

namespace {

qor::ApplicationData* g_curr_applicationData = nullptr;

// Registers one callback under every comma-separated name; the newest registration goes in front.
template <typename Callback>
void addCallbackForFormats(qor::ApplicationData* data, qor::HashMap<qor::String, qor::List<Callback>*>& map,
                           const qor::String& formats, Callback callback) {
    qor::List<qor::String> names;
    formats.parseCsvString(',', names);
    data->m_callbacksLock.writeLock();
    for (auto it = names.begin(); it != names.end(); ++it) {
        qor::List<Callback>** slot = nullptr;
        qor::List<Callback>* fresh = new qor::List<Callback>();
        if (!map.pushBack(*it, fresh, &slot)) {
            delete fresh;
            (*slot)->pushFront(callback);
        } else {
            fresh->pushFront(callback);
        }
    }
    data->m_callbacksLock.unlock();
}

// Finds the front callback of a format under the read lock; it is called after the lock is released.
template <typename Callback>
Callback findFrontCallback(qor::HashMap<qor::String, qor::List<Callback>*>& map, const qor::String& format) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) return nullptr;
    Callback callback = nullptr;
    data->m_callbacksLock.readLock();
    auto it = map.find(format);
    if (it != map.end() && (*it).m_second != nullptr && !(*it).m_second->isEmpty()) callback = (*it).m_second->front();
    data->m_callbacksLock.unlock();
    return callback;
}

template <typename Callback>
void deleteCallbackLists(qor::HashMap<qor::String, qor::List<Callback>*>& map) {
    for (auto it = map.begin(); it != map.end(); ++it) delete (*it).m_second;
    map.clear();
}

} // namespace

namespace qor {

ApplicationData::ApplicationData() : m_logLevel(LOG_LEVEL_DEBUG), m_logFileOpened(0), m_logFile(nullptr) {
    for (unsigned int& state : m_moduleStates) state = MODULE_STATE_NOT_TRIED;
}

ApplicationData::~ApplicationData() {
    // The registry owns the callback lists; the log stream stays open until the process ends.
    deleteCallbackLists(m_compressDataCallbacks);
    deleteCallbackLists(m_decompressDataCallbacks);
}

void ApplicationData::openLogFile(const String& path) {
    String fullPath;
    if (path.m_size > 1 && path.m_data[0] == '/') {
        fullPath = path;
    } else {
        qor_getApplicationDirectory(fullPath);
        fullPath += path;
    }
    m_logLock.writeLock();
    m_logFile = std::fopen(fullPath.m_data, "wb");
    if (m_logFile == nullptr) {
        std::printf("ERROR: Cannot open %s file for writing. Use stdout instead\n", fullPath.m_data);
        std::fflush(stdout);
        m_logFile = stdout;
    }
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
    m_logLock.readLock();
    if (m_logFile != nullptr) {
        size_t length = text.m_size > 0 ? text.m_size - 1 : 0;
        if (length > 0) std::fwrite(text.m_data, 1, length, m_logFile);
        std::fflush(m_logFile);
    }
    m_logLock.unlock();
}

bool_t ApplicationData::commonInitialize() {
    unsigned int& state = m_moduleStates[MODULE_COMMON];
    if (state == MODULE_STATE_FAILED) return 0;
    if (state == MODULE_STATE_STARTED) return 1;
    bool_t started = qor::commonInitialize(this);
    state = started ? MODULE_STATE_STARTED : MODULE_STATE_FAILED;
    return started;
}

} // namespace qor

qor::ApplicationData* qor_getApplicationData() { return g_curr_applicationData; }

void qor_setApplicationData(qor::ApplicationData* data) {
    if (data == g_curr_applicationData) return;
    qor::ApplicationData* previous = g_curr_applicationData;
    g_curr_applicationData = nullptr;
    delete previous;
    g_curr_applicationData = data;
}

bool_t qor_getApplicationDirectory(qor::String& out) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot get application folder");
        return 0;
    }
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

void qor_addCompressDataCallback(const qor::String& formats, qor::compressData_FUNC callback) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add compressData callback for formats: %s", formats.m_data);
        return;
    }
    addCallbackForFormats(data, data->m_compressDataCallbacks, formats, callback);
}

void qor_addDecompressDataCallback(const qor::String& formats, qor::decompressData_FUNC callback) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) {
        QOR_LOG_WARNING("Application data is NULL, cannot add decompressData callback for formats: %s", formats.m_data);
        return;
    }
    addCallbackForFormats(data, data->m_decompressDataCallbacks, formats, callback);
}

unsigned long qor_compressData(const qor::String& format, const void* source, unsigned long sourceSize,
                               qor::Array<unsigned char>& output, unsigned char shrink) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) return 0;
    qor::compressData_FUNC callback = findFrontCallback(data->m_compressDataCallbacks, format);
    return callback != nullptr ? callback(source, sourceSize, output, shrink) : 0;
}

unsigned long qor_decompressData(const qor::String& format, const void* source, unsigned long sourceSize,
                                 void* destination, unsigned long capacity) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) return 0;
    qor::decompressData_FUNC callback = findFrontCallback(data->m_decompressDataCallbacks, format);
    return callback != nullptr ? callback(source, sourceSize, destination, capacity) : 0;
}
