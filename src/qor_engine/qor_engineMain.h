// Start-up and shut-down of the engine module: starts common and core, registers the resources
// handler and the generic 2D and 3D engines by name and pushes its deinitialiser.
#ifndef QOR_ENGINE_ENGINE_MAIN_H
#define QOR_ENGINE_ENGINE_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the engine module on appData (made the process-wide registry first), installing the core
// entry point where none is set; false for a null registry or a dependency that does not start.
// Run it through appData's memoised engine start.
bool_t engineInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the engine module keeps no state of its own.
void engineDeinitialize();

} // namespace qor

#endif
