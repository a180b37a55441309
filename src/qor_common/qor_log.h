// Logging: one prefixed line per message, to the time-stamped log file of the current application data.
#ifndef QOR_LOG_H
#define QOR_LOG_H

#include "qor_types.h"

#include <cinttypes>
#include <cstdint>

void qor_printLog(const char* source, bool_t console, qor::LogLevelEnum level, const char* levelName,
                  const char* function, const char* format, ...) __attribute__((format(printf, 6, 7)));
// A WARNING under the given signature, for code that logs on behalf of an operation it names.
void qor_printWarning(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

qor::LogLevelEnum qor_getLogLevel();
void qor_setLogLevel(qor::LogLevelEnum level);

// A log stream that refuses its lines is told of on standard error, since its own lines cannot carry
// it: "WARNING: " and "Unable to write log file:%s: %s" with the log's name and the system's reason,
// once, at the first line refused; and at the end of the run "WARNING: " and "Log lines not written
// to log file:%s: %llu" with the name and the count (the frame-rate log's texts for its own losses).
extern const char* const QOR_LOG_UNWRITTEN_FORMAT;
extern const char* const QOR_LOG_LINES_LOST_FORMAT;
// The end-of-run report of the current application data's log: the lines lost, when there are any.
void qor_reportLostLogLines();

// Logs "assert(<condition>)" at level ERROR and ends the process with a failure status.
[[noreturn]] void qor_assertFailed(const char* function, const char* condition);

#define QOR_LOG_ERROR(...) qor_printLog("unknown", 1, qor::LOG_LEVEL_ERROR, "ERROR", __PRETTY_FUNCTION__, __VA_ARGS__)
#define QOR_LOG_WARNING(...) qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", __PRETTY_FUNCTION__, __VA_ARGS__)
#define QOR_LOG_INFO(...) qor_printLog("unknown", 0, qor::LOG_LEVEL_INFO, "INFO", __PRETTY_FUNCTION__, __VA_ARGS__)
#define QOR_LOG_DEBUG(...) qor_printLog("unknown", 0, qor::LOG_LEVEL_DEBUG, "DEBUG", __PRETTY_FUNCTION__, __VA_ARGS__)
#define QOR_LOG_TRACE(...) qor_printLog("unknown", 0, qor::LOG_LEVEL_TRACE, "TRACE", __PRETTY_FUNCTION__, __VA_ARGS__)

// An address in a log line: "0x" and its hex digits, once, a null pointer included ("0x0"). Used as
// "node:" QOR_ADDRESS_FORMAT with the pointer passed through qor_logAddress; "%p" is not used since the
// C library writes its own "0x" (and "(nil)" for a null pointer).
#define QOR_ADDRESS_FORMAT "0x%" PRIxPTR

inline uintptr_t qor_logAddress(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

// A broken internal invariant: logged as "assert(%s)" and fatal.
#define QOR_ASSERT(condition) \
    do { if (!(condition)) qor_assertFailed(__PRETTY_FUNCTION__, #condition); } while (0)

#endif
