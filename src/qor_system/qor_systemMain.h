// Start-up and shut-down of the system module: opens the one X display of the process, starts
// FreeType and fills the system function table; and the input services of that table (key and
// button state, cursor shape and position, synthetic input through the X Test extension).
#ifndef QOR_SYSTEM_SYSTEM_MAIN_H
#define QOR_SYSTEM_SYSTEM_MAIN_H

#include "qor_api_system.h"
#include "qor_applicationData.h"

#include <cstdint>

struct _XDisplay;

namespace qor {

// Starts the module on appData (made the process-wide registry first), after common and core. A
// missing display is only a WARNING: the module starts without one. Run it through appData's
// memoised start (m_moduleEntryPoints[MODULE_SYSTEM], then appData->systemInitialize()).
bool_t systemInitialize(ApplicationData* appData);
// The module's deinitialiser: ends FreeType, then closes the display (which then reads null).
void systemDeinitialize();
// The display that start-up opened; null before, after shut-down, or when none could be opened.
_XDisplay* getDefaultDisplay();

// The module functions behind the table entries, declared from the service list itself, so that
// each has exactly its entry's type. extern_isKeyDownAsync exists as a function only: the public
// isKeyDownAsync reads the entry of isKeyDown.
#define QOR_DECLARE_SYSTEM_MODULE_FUNCTION(result, name, parameters, arguments, entry, signature) \
    result extern_##name parameters;
QOR_SYSTEM_SERVICES(QOR_DECLARE_SYSTEM_MODULE_FUNCTION)
#undef QOR_DECLARE_SYSTEM_MODULE_FUNCTION

// The X keysym of a key (0 for a key without one, and for codes outside 3 to 222).
unsigned int getKeysymOfSystemKey(uint32_t key);
// The X cursor-font shape of a cursor value.
unsigned int getCursorFontShape(uint32_t cursor);

} // namespace qor

#endif
