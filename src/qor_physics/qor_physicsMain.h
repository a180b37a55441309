// Start-up and shut-down of the physics module: starts common, core and project, then registers the
// collision attribute and the 2D physics engine by name and pushes its deinitialiser. The module
// fills no function table and registers no file format.
#ifndef QOR_PHYSICS_PHYSICS_MAIN_H
#define QOR_PHYSICS_PHYSICS_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the physics module on appData (made the process-wide registry first), installing the entry
// points of core and project where none is set; false for a null registry or a dependency that does
// not start. Run it through appData's memoised physics start.
bool_t physicsInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the physics module keeps no state of its own.
void physicsDeinitialize();

} // namespace qor

#endif
