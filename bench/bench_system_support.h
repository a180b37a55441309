// Start-up shared by the system module's benches: one registry with the picture (when linked) and
// system modules started, log lines to standard error.
#ifndef QOR_BENCH_SYSTEM_SUPPORT_H
#define QOR_BENCH_SYSTEM_SUPPORT_H

#include "bench_support.h"
#include "qor_coreMain.h"
#include "qor_systemMain.h"

#include <cstdlib>

namespace benchSupport {

typedef bool_t (*ModuleStart)(qor::ApplicationData*);

// The registry with the system module started (and the picture module first, when given).
inline void startSystem(ModuleStart pictureStart)
{
    static const bool started = [pictureStart] {
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_CORE] = &qor::coreInitialize;
        if (pictureStart != nullptr) {
            data->m_moduleEntryPoints[qor::MODULE_PICTURE] = pictureStart;
            if (!data->pictureInitialize()) std::abort();
        }
        data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
        if (!data->systemInitialize()) std::abort();
        return true;
    }();
    (void)started;
}

} // namespace benchSupport

#endif
