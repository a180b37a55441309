// A library that exports the cairo core names only, without the FreeType font-face and Xlib
// surface functions: the cairo module's start must stop at the first of those. The functions are
// never called.
#include "qor_cairoFunctionNames.h"

#define DEFINE_STUB_FUNCTION(name) \
    extern "C" __attribute__((visibility("default"))) void name() {}
QOR_CAIRO_CORE_FUNCTIONS(DEFINE_STUB_FUNCTION)
#undef DEFINE_STUB_FUNCTION
