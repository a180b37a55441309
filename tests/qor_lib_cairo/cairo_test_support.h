// Include this header last. A fresh registry for the cairo tests, the cairo module's start on it, and what the tests compare
// with: log capture and the module's function table.
#ifndef QOR_TEST_CAIRO_TEST_SUPPORT_H
#define QOR_TEST_CAIRO_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_cairoMain.h"
#include "qor_graphicsWrappers.h"
#include "qor_stream.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace cairoTest {

// The graphics module's default device until it registers one itself: the cairo device overrides
// every operation but the companion getter, so the held object only has to exist.
class HeldGraphicsDevice : public qor::Object, public virtual qor::IGraphicsDevice {
public:
    QOR_IGRAPHICS_DEVICE_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// Cairo and the libraries it brings keep caches for the life of the process, which the suppressions
// of lsan.supp cover by library name; a library that the module's deinitialiser unloads can no
// longer be named in a leak report. The tests therefore hold cairo loaded for good.
inline void keepCairoLoaded()
{
    static void* const held = dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NODELETE);
    (void)held;
}

// A current registry whose cairo start is the cairo module; every test leaves the module unloaded
// and the default library names in place.
class CairoRegistry : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        keepCairoLoaded();
        m_data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        provideHeldDevice();
    }
    void TearDown() override
    {
        m_data->deinitialize();
        qor::cairoDeinitialize();
        qor::cairoSetLibraryNames(nullptr, 0);
        m_data->m_logFile = nullptr;
        m_data->m_logFileOpened = 0;
        // Deletes the registry.
        CurrentRegistry::TearDown();
    }

    // The entry the graphics start leaves empty while it has no default device of its own.
    void provideHeldDevice()
    {
        m_data->m_graphics->m_lock.writeLock();
        if (m_data->m_graphics->m_entries[qor::ObjectCreationSlot<qor::IGraphicsDevice>::position] == nullptr)
            qor::setCoreCreator<qor::IGraphicsDevice, HeldGraphicsDevice>(m_data->m_graphics);
        m_data->m_graphics->m_lock.unlock();
    }
};

// The cairo module started on a fresh registry, and a small ARGB32 surface with a context on it.
class StartedCairo : public CairoRegistry {
protected:
    void SetUp() override
    {
        CairoRegistry::SetUp();
        ASSERT_TRUE(m_data->libCairoInitialize());
        m_surface = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        m_cr = qor_lib_cairo_create(m_surface);
    }
    void TearDown() override
    {
        if (m_cr != nullptr) qor_lib_cairo_destroy(m_cr);
        if (m_surface != nullptr) qor_lib_cairo_surface_destroy(m_surface);
        CairoRegistry::TearDown();
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

// One element of a cairo path: its type and its points.
struct PathElement {
    cairo_path_data_type_t m_type;
    std::vector<std::pair<double, double>> m_points;
};

// The elements of a path as cairo_copy_path hands them out.
inline std::vector<PathElement> pathElements(const cairo_path_t* path)
{
    std::vector<PathElement> elements;
    for (int index = 0; path != nullptr && index < path->num_data; index += path->data[index].header.length) {
        const cairo_path_data_t& header = path->data[index];
        PathElement element{header.header.type, {}};
        for (int point = 1; point < header.header.length; ++point)
            element.m_points.emplace_back(path->data[index + point].point.x, path->data[index + point].point.y);
        elements.push_back(element);
    }
    return elements;
}

// The current path of cr, which stays as it is.
inline std::vector<PathElement> currentPath(cairo_t* cr)
{
    cairo_path_t* path = qor_lib_cairo_copy_path(cr);
    std::vector<PathElement> elements = pathElements(path);
    qor_lib_cairo_path_destroy(path);
    return elements;
}

} // namespace cairoTest

#endif
