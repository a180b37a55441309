// Start-up and shut-down of the project module: starts common, core, geometry and language,
// registers its classes by name, maps the scene file extensions to the serializer families, pushes
// its deinitialiser and fills the project module function table.
#ifndef QOR_PROJECT_PROJECT_MAIN_H
#define QOR_PROJECT_PROJECT_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the project module on appData (made the process-wide registry first), installing the
// entry points of core, geometry and language where none is set; false for a null registry or a
// dependency that does not start. Run it through appData's memoised project start. Called directly
// again it registers nothing new but pushes its deinitialiser once more.
bool_t projectInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the project module keeps no state of its own.
void projectDeinitialize();

} // namespace qor

#endif
