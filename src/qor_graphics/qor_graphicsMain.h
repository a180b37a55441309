// Start-up and shut-down of the graphics module: starts common, core, picture and project, registers
// the graphics classes by name, pushes its deinitialiser and fills the graphics creation table.
#ifndef QOR_GRAPHICS_GRAPHICS_MAIN_H
#define QOR_GRAPHICS_GRAPHICS_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the graphics module on p_appData (made the process-wide registry first), installing the
// entry points of core, picture and project where none is set; false for a null registry or a
// dependency that does not start, with nothing of the graphics module registered. Run it through the
// memoised start: store it as the graphics entry point, then call p_appData->graphicsInitialize().
bool_t graphicsInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the graphics module keeps no state of its own.
void graphicsDeinitialize();

} // namespace qor

#endif
