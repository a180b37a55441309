// Start-up shared by the core benches: one registry with the core module started for the whole
// program, log lines to standard error so that they stay apart from the results.
#ifndef QOR_BENCH_SUPPORT_H
#define QOR_BENCH_SUPPORT_H

#include "qor_coreMain.h"

#include <cstdio>
#include <cstdlib>

namespace benchSupport {

// A new registry, current for the program, its log on standard error; the caller starts the modules
// it measures through its entry points.
inline qor::ApplicationData* newApplicationData()
{
    qor::ApplicationData* data = new qor::ApplicationData();
    qor_setApplicationData(data);
    data->m_logFile = stderr;
    data->m_logFileOpened = 1;
    return data;
}

// The registry with the core module started, made once.
inline void startCore()
{
    static const bool started = [] {
        qor::ApplicationData* data = newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
        if (!data->coreInitialize()) std::abort();
        return true;
    }();
    (void)started;
}

// The started core, then `setup` run once (once per call site: each lambda is a type of its own).
template <class Setup>
void startCore(Setup setup)
{
    static const bool done = (startCore(), setup(), true);
    (void)done;
}

} // namespace benchSupport

#endif
