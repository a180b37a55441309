// Start-up and shut-down of the cairo module: starts common, core, picture and graphics, loads the
// cairo library at run time, resolves its functions into the table of qor_cairoFunctions.h,
// registers qor::CairoGraphicsDevice by name and queues its deinitialiser.
#ifndef QOR_LIB_CAIRO_CAIRO_MAIN_H
#define QOR_LIB_CAIRO_CAIRO_MAIN_H

#include "qor_applicationData.h"

#include <cstddef>

namespace qor {

// Starts the cairo module on p_appData (made the process-wide registry first), installing the entry
// points of core, picture and graphics where none is set. False for a null registry, a dependency
// that does not start, a library that does not load or a function it lacks; nothing is registered
// then. Run it through the memoised start: store it as the cairo entry point, then call
// p_appData->libCairoInitialize().
bool_t libCairoInitialize(ApplicationData* p_appData);
// Frees the library and empties the function table; the allocator registration stays.
void cairoDeinitialize();

// The library handle, null while no library is loaded.
void* cairoLibraryHandle();

// The file names tried in order when the library is loaded; the first one is named when none loads.
// By default "libcairo.so", then "libcairo.so.2" (the runtime package installs only the latter).
// A test points the module at a missing file or a stub library with a list of its own; a null list
// restores the default. The names must outlive the next start.
void cairoSetLibraryNames(const char* const* names, size_t count);

} // namespace qor

#endif
