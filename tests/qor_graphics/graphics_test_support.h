// A current registry for the graphics tests, and the start-up of the graphics classes a test needs
// without starting the whole module: allocators by name and creators in the registry's own table.
#ifndef QOR_TEST_GRAPHICS_TEST_SUPPORT_H
#define QOR_TEST_GRAPHICS_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_api_graphics.h"
#include "qor_stream.h"

#include <gtest/gtest.h>

namespace graphicsTest {

// Registers each class by name and stores its creator at its interface's entry of m_graphics.
template <typename I, typename Class>
void registerGraphicsClass(qor::ApplicationData* data)
{
    qor_addObjectAllocator<Class>();
    data->m_graphics->m_lock.writeLock();
    qor::setCoreCreator<I, Class>(data->m_graphics);
    data->m_graphics->m_lock.unlock();
}

// A current registry with the core module started.
using StartedCore = objectTest::StartedCore;

} // namespace graphicsTest

#endif
