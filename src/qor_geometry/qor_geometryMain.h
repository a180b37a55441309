// Start-up and shut-down of the geometry module: registers the path command classes and the shape
// generator by name, each as a float and a double instance, and its deinitialiser.
#ifndef QOR_GEOMETRY_GEOMETRY_MAIN_H
#define QOR_GEOMETRY_GEOMETRY_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the geometry module on appData (made the process-wide registry first), starting common
// and core first (core's entry point is installed when missing); false for a null registry or when
// a dependency cannot start. Run it through appData's memoised geometry start: store it as the
// geometry entry point, then call appData->geometryInitialize().
bool_t geometryInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the geometry module keeps no state of its own.
void geometryDeinitialize();

} // namespace qor

#endif
