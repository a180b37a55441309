// Helpers shared by the qor::String tests.
#ifndef TEST_STRING_SUPPORT_H
#define TEST_STRING_SUPPORT_H

#include "qor_applicationData.h"
#include "qor_string.h"

#include <string>
#include <unistd.h>

inline std::string bytesOf(const qor::String& s) {
    return std::string(s.m_data, s.getLength());
}

// For death tests: makes the log write full lines ("... unknown <signature>: <message>") to
// stderr, where the death test reads them. The log file cannot be created, so stdout takes over.
inline void logFullLinesToStderr() {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    qor::ApplicationData* data = new qor::ApplicationData();
    // No folder can be made below a device file: the log falls back to standard output.
    data->openLogFile(qor::String("/dev/null/string-test.log"));
    data->m_logFileOpened = 1;
    qor_setApplicationData(data);
}

// A string in the degenerate state that only resize(0) produces.
inline qor::String makeSizeZeroString() {
    qor::String s("abc");
    s.resize(0);
    return s;
}

#endif
