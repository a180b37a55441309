// What a module's start left in the registry: the registered class names and the deinitialisers,
// in their order.
#ifndef QOR_TEST_MODULE_START_H
#define QOR_TEST_MODULE_START_H

#include "qor_applicationData.h"

#include <string>
#include <vector>

namespace moduleStartTest {

inline std::vector<std::string> registeredNames(qor::ApplicationData* data)
{
    std::vector<std::string> names;
    for (auto it = data->m_objectAllocators.begin(); it != data->m_objectAllocators.end(); ++it)
        names.push_back(it->m_first.m_data);
    return names;
}

inline std::vector<qor::deinitialize_FUNC> deinitializers(qor::ApplicationData* data)
{
    std::vector<qor::deinitialize_FUNC> functions;
    for (auto it = data->m_deinitializers.begin(); it != data->m_deinitializers.end(); ++it) functions.push_back(*it);
    return functions;
}

} // namespace moduleStartTest

#endif
