// The cairo function table: one pointer per function of qor_cairoFunctionNames.h, named
// qor_lib_cairo_ followed by the function's name and typed like it. The module's start-up fills the
// table from the cairo library it loads at run time and its deinitialiser empties it; every cairo
// call of the module goes through it. Cairo's headers are used for the types only.
//
// Include it last: cairo-xlib.h brings the X headers, whose macros (Bool, None, Status, Complex,
// True, False) the framework's headers must not see.
#ifndef QOR_LIB_CAIRO_CAIRO_FUNCTIONS_H
#define QOR_LIB_CAIRO_CAIRO_FUNCTIONS_H

#include "qor_cairoFunctionNames.h"

#include <cairo-ft.h>
#include <cairo-xlib.h>
#include <cairo.h>

#define QOR_DECLARE_CAIRO_FUNCTION_POINTER(name) extern decltype(&::name) qor_lib_##name;
QOR_CAIRO_FUNCTIONS(QOR_DECLARE_CAIRO_FUNCTION_POINTER)
#undef QOR_DECLARE_CAIRO_FUNCTION_POINTER

// cairo's FreeType load flag that keeps the font's own hinting (FreeType's published value).
#define QOR_CAIRO_FT_LOAD_NO_AUTOHINT 0x8000

#endif
