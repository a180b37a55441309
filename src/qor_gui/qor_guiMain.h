// Start-up and shut-down of the gui module: starts common, core, system, project, graphics and
// physics, registers the GUI classes by name and the widget and GUI page file extensions, pushes its
// deinitialiser and fills the gui function table with the skin builders.
#ifndef QOR_GUI_GUI_MAIN_H
#define QOR_GUI_GUI_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the gui module on p_appData (made the process-wide registry first), installing the entry
// points of its dependencies where none is set; false for a null registry or a dependency that does
// not start, with nothing of the gui module registered. Run it through the memoised start: store it
// as the gui entry point, then call p_appData->guiInitialize().
bool_t guiInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the gui module keeps no state of its own.
void guiDeinitialize();

} // namespace qor

#endif
