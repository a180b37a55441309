// The shaderc function table: one pointer per entry point of qor_libShadercFunctionNames.h, named
// qor_lib_ followed by the entry point's name and typed like it. The lib_shaderc module's start-up
// fills it from the library it opens at run time; shaderc's header gives the types only.
#ifndef QOR_LIB_VULKAN_LIB_SHADERC_FUNCTIONS_H
#define QOR_LIB_VULKAN_LIB_SHADERC_FUNCTIONS_H

#include "qor_libShadercFunctionNames.h"

#include <shaderc/shaderc.h>

#define QOR_DECLARE_SHADERC_FUNCTION_POINTER(name) extern decltype(&::name) qor_lib_##name;
QOR_SHADERC_FUNCTIONS(QOR_DECLARE_SHADERC_FUNCTION_POINTER)
#undef QOR_DECLARE_SHADERC_FUNCTION_POINTER

#endif
