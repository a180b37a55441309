// Start-up and shut-down of the shader module: registers the shader classes by name after the
// core module has started. The module fills no function table and registers no file formats.
#ifndef QOR_SHADER_SHADER_MAIN_H
#define QOR_SHADER_SHADER_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the shader module on appData (made the process-wide registry first), starting common and
// core (installing the core entry point when none is set); false for a null registry or a failing
// dependency. Run it through appData's memoised shader start.
bool_t shaderInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the shader module keeps no state of its own.
void shaderDeinitialize();

} // namespace qor

#endif
