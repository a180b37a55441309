// Start-up and shut-down of the language module: registers the language classes by name after the
// core module has started. The module fills no function table and registers no file formats.
#ifndef QOR_LANGUAGE_LANGUAGE_MAIN_H
#define QOR_LANGUAGE_LANGUAGE_MAIN_H

#include "qor_applicationData.h"

namespace qor {

// Starts the language module on appData (made the process-wide registry first), starting common and
// core (installing the core entry point when none is set); false for a null registry or a failing
// dependency. Run it through appData's memoised language start.
bool_t languageInitialize(ApplicationData* p_appData);
// The module's deinitialiser; the language module keeps no state of its own.
void languageDeinitialize();

} // namespace qor

#endif
