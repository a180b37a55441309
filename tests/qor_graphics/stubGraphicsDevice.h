// A graphics device that does nothing: every operation answers zero, null or a default value. Tests
// of the objects that hold a device (handles, attribute caches) count its references.
#ifndef QOR_TEST_STUB_GRAPHICS_DEVICE_H
#define QOR_TEST_STUB_GRAPHICS_DEVICE_H

#include "../qor_core/object_test_support.h"
#include "qor_api_graphics.h"

namespace graphicsTest {

class StubGraphicsDevice : public qor::Object, public virtual qor::IGraphicsDevice {
public:
    QOR_IGRAPHICS_DEVICE_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

} // namespace graphicsTest

#endif
