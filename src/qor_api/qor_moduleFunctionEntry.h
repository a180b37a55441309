// Typed functions in the untyped entries of a module function table. A qor::ModuleFunctionTable
// stores every entry under one pointer type; the module that fills an entry and the code that reads
// it agree on the entry's exact function type. The casts go through a generic function pointer type.
#ifndef QOR_MODULE_FUNCTION_ENTRY_H
#define QOR_MODULE_FUNCTION_ENTRY_H

#include "qor_applicationData.h"

namespace qor {

template <typename Function>
inline objectAllocator_FUNC toModuleFunctionEntry(Function* function)
{
    return reinterpret_cast<objectAllocator_FUNC>(reinterpret_cast<void (*)()>(function));
}

template <typename Function>
inline Function* fromModuleFunctionEntry(objectAllocator_FUNC entry)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(entry));
}

} // namespace qor

#endif
