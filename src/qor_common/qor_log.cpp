#include "qor_log.h"

#include "qor_applicationData.h"
#include "qor_process.h"
#include "qor_string.h"
#include "qor_textConversion.h"
#include "qor_threading.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Serialises the one-time opening of the log between threads whose first messages coincide.
pthread_mutex_t s_logOpeningMutex = PTHREAD_MUTEX_INITIALIZER;
// Set while this thread opens the log: a message logged meanwhile (the process-name lookup
// failing) must not start a second opening.
thread_local bool t_openingLog = false;

void printShortForm(const char* levelName, const char* format, va_list args) {
    std::printf("%s: ", levelName);
    std::vprintf(format, args);
    std::printf("\n");
    std::fflush(stdout);
}

void openLog(qor::ApplicationData* data) {
    pthread_mutex_lock(&s_logOpeningMutex);
    if (data->m_logFileOpened == 0) {
        t_openingLog = true;
        qor::String name;
        if (!qor_getCurrentProcessName(name)) name = "Unknown";
        qor::String digest;
        qor_getCurrentTimeStringDigest(digest);
        qor::String path("log/");
        path += name;
        path += digest;

        data->m_logLock.writeLock();
        data->m_logFilePath = path;
        data->m_logLock.unlock();

        path += ".log";
        data->openLogFile(path);
        qor_interlockedExchangeUInt32(&data->m_logFileOpened, 1);
        t_openingLog = false;
    }
    pthread_mutex_unlock(&s_logOpeningMutex);
}

void printLogArgList(const char* source, bool_t console, qor::LogLevelEnum level, const char* levelName,
                     const char* function, const char* format, va_list arguments) {
    // Each use of the arguments reads its own copy.
    va_list args;
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr || t_openingLog) {
        va_copy(args, arguments);
        printShortForm(levelName, format, args);
        va_end(args);
        return;
    }

    if (data->m_logFileOpened == 0) openLog(data);

    if (static_cast<int>(level) > static_cast<int>(qor_getLogLevel())) return;

    int processId = qor_getCurrentProcessId();
    int threadId = qor_getCurrentThreadId();
    qor::String timeStamp;
    qor_getCurrentTimeString(timeStamp);

    if (console && data->isLogFileStdout()) {
        va_copy(args, arguments);
        printShortForm(levelName, format, args);
        va_end(args);
    }

    qor::String line;
    qor::String::newFormatted(line, "%s %d:%d %s %s %s: ", levelName, processId, threadId, timeStamp.m_data, source,
                              function);
    qor::String message;
    va_copy(args, arguments);
    qor::String::newArgList(message, format, args);
    va_end(args);
    line += message;
    line += "\n";
    data->printStringOnLogFile(line);
}

} // namespace

void qor_printLog(const char* source, bool_t console, qor::LogLevelEnum level, const char* levelName,
                  const char* function, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printLogArgList(source, console, level, levelName, function, format, arguments);
    va_end(arguments);
}

void qor_printWarning(const char* function, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printLogArgList("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", function, format, arguments);
    va_end(arguments);
}

qor::LogLevelEnum qor_getLogLevel() {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) return qor::LOG_LEVEL_DEBUG;
    data->m_logLock.readLock();
    int level = static_cast<int>(data->m_logLevel);
    data->m_logLock.unlock();
    return static_cast<qor::LogLevelEnum>(level);
}

void qor_setLogLevel(qor::LogLevelEnum level) {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) return;
    data->m_logLock.writeLock();
    data->m_logLevel = static_cast<unsigned int>(level);
    data->m_logLock.unlock();
}

const char* const QOR_LOG_UNWRITTEN_FORMAT = "Unable to write log file:%s: %s";
const char* const QOR_LOG_LINES_LOST_FORMAT = "Log lines not written to log file:%s: %llu";

void qor_reportLostLogLines() {
    qor::ApplicationData* data = qor_getApplicationData();
    if (data == nullptr) return;
    data->m_logLock.readLock();
    const unsigned long long lost = data->m_logLostLines;
    if (lost != 0) {
        const qor::String report = qor::String::newFormatted(QOR_LOG_LINES_LOST_FORMAT, data->m_logFileName.m_data, lost);
        std::fprintf(stderr, "WARNING: %s\n", report.m_data);
    }
    data->m_logLock.unlock();
}

void qor_assertFailed(const char* function, const char* condition) {
    qor_printLog("unknown", 1, qor::LOG_LEVEL_ERROR, "ERROR", function, "assert(%s)", condition);
    std::fflush(nullptr);
    std::exit(EXIT_FAILURE);
}
