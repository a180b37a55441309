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

// The first steps of a module that builds on common and core (language, shader): a null appData is
// refused, appData becomes the process-wide registry, common starts, and core starts (its entry point
// installed when none is). Failures are logged as WARNINGs under initializeSignature, naming module;
// false then, with nothing of module registered.
bool_t startCommonAndCore(ApplicationData* p_appData, const char* initializeSignature, const char* module);
// A module deinitialiser's one check: without a registry it logs the WARNING naming module.
void checkDeinitializeRegistry(const char* deinitializeSignature, const char* module);

} // namespace qor

#endif
