// Start-up shared by the graphics benches: one registry with the graphics module (and the modules
// it starts) for the whole program, log lines to standard error so that they stay apart from the
// results.
#ifndef QOR_BENCH_GRAPHICS_SUPPORT_H
#define QOR_BENCH_GRAPHICS_SUPPORT_H

#include "bench_support.h"
#include "qor_graphicsMain.h"

#include <cstdlib>

namespace benchSupport {

inline qor::ApplicationData* startGraphics()
{
    static qor::ApplicationData* data = [] {
        qor::ApplicationData* created = benchSupport::newApplicationData();
        created->m_moduleEntryPoints[qor::MODULE_GRAPHICS] = &qor::graphicsInitialize;
        if (!created->graphicsInitialize()) std::abort();
        return created;
    }();
    return data;
}

} // namespace benchSupport

#endif
