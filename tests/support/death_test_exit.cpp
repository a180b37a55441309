// Linked into every test program. A death test forks the test process and ends the child through
// the framework's own exit path (an assertion ends the process with status 1). Under the sanitizers
// that exit would check the child's whole heap for leaks and unregister every instrumented global:
// over a second per death test, spent on a process that is dying by design. A child therefore
// leaves straight after its output is flushed; the parent exits as usual, with every check.
#include <cstdio>
#include <stdlib.h>
#include <unistd.h>

namespace
{
const pid_t testProcessID = getpid();

void leaveForkedChildAtOnce(int status, void*)
{
    if (getpid() == testProcessID)
        return;
    std::fflush(nullptr);
    _exit(status);
}

// Registered after the sanitizer runtime's own exit handlers, so it runs before them.
const int registered = on_exit(leaveForkedChildAtOnce, nullptr);
} // namespace
