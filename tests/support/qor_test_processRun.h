// Runs a shell command and collects what it writes to standard output (add 2>&1 for the errors too).
// A path enters the command as shellQuoted(path).
#ifndef QOR_TEST_PROCESS_RUN_H
#define QOR_TEST_PROCESS_RUN_H

#include "qor_test_quoted.h"

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace qorTest
{
struct ProcessRun {
    int m_status;          // the exit status, or -1 when the command did not run or ended by a signal
    std::string m_output;
};

inline ProcessRun runCommand(const std::string& command)
{
    ProcessRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) != 0) run.m_output.append(buffer, count);
    const int status = pclose(pipe);
    run.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace qorTest

#endif
