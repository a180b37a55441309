// Start-up and shut-down of the core module: registers its classes by name, its serializer file
// formats, its deinitialiser, and fills the core function table.
#ifndef QOR_CORE_CORE_MAIN_H
#define QOR_CORE_CORE_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the core module on appData (made the process-wide registry first); false for a null
// registry or when the common module cannot start. Run it through appData's memoised core start:
// store it as the core entry point, then call appData->coreInitialize().
bool_t coreInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the core module keeps no state of its own.
void coreDeinitialize();

// A module that another module's start brings up first: the entry point installed when none is set
// (null for common, which needs none), its memoised start and the name its failure reports.
struct ModuleDependency {
    ModuleEnum m_module;
    moduleInitialize_FUNC m_entryPoint;
    bool_t (ApplicationData::*m_start)();
    const char* m_name;
};

// The first steps of every module start: a null appData is refused ("Application data is NULL,
// cannot initialize component module: <module>"), appData becomes the process-wide registry, and the
// dependencies start in order; the first that fails ends it with "Unable to initialize component
// module dependency: <name>". Both are WARNINGs under initializeSignature; false then, with the
// dependencies started before it left started.
bool_t startModuleDependencies(ApplicationData* p_appData, const char* initializeSignature, const char* module,
                               const ModuleDependency* dependencies, size_t count);
template <size_t N>
bool_t startModuleDependencies(ApplicationData* p_appData, const char* initializeSignature, const char* module,
                               const ModuleDependency (&dependencies)[N])
{
    return startModuleDependencies(p_appData, initializeSignature, module, dependencies, N);
}

// The first steps of a module that builds on common and core (language, shader): a null appData is
// refused, appData becomes the process-wide registry, common starts, and core starts (its entry point
// installed when none is). Failures are logged as WARNINGs under initializeSignature, naming module;
// false then, with nothing of module registered.
bool_t startCommonAndCore(ApplicationData* p_appData, const char* initializeSignature, const char* module);
// A module deinitialiser's one check: without a registry it logs the WARNING naming module.
void checkDeinitializeRegistry(const char* deinitializeSignature, const char* module);

} // namespace qor

#endif
