// What the project benches share: one registry with the project module started, for the whole run.
#ifndef QOR_BENCH_PROJECT_SUPPORT_H
#define QOR_BENCH_PROJECT_SUPPORT_H

#include "qor_applicationData.h"
#include "qor_projectMain.h"

inline void startProject()
{
    static qor::ApplicationData* data = [] {
        qor::ApplicationData* created = new qor::ApplicationData();
        qor_setApplicationData(created);
        created->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
        created->projectInitialize();
        return created;
    }();
    (void)data;
}

#endif
