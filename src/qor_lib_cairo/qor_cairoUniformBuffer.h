// qor::CairoUniformBuffer: the cairo device's uniform buffer. It stores nothing of its own: through
// its base it keeps the system uniform buffer whose values the materials read at draw time.
#ifndef QOR_LIB_CAIRO_CAIRO_UNIFORM_BUFFER_H
#define QOR_LIB_CAIRO_CAIRO_UNIFORM_BUFFER_H

#include "qor_cairoObjectIdentity.h"
#include "qor_graphicsWrappers.h"

namespace qor {

class CairoUniformBuffer : public WDeviceUniformBuffer {
public:
    CairoUniformBuffer();
    ~CairoUniformBuffer() override;

    QOR_DECLARE_CAIRO_OBJECT_IDENTITY()

    // Nothing to free: the buffer holds no cairo object.
    virtual void clearDeviceResources();

    void release_This();

private:
    CairoUniformBuffer(const CairoUniformBuffer&) = delete;
    CairoUniformBuffer& operator=(const CairoUniformBuffer&) = delete;
};

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::CairoUniformBuffer, "CairoUniformBuffer")

#endif
