// The cairo device's replay beside the same drawing done with direct cairo calls: a 2D command
// buffer of N rects filled by a colour material and by a radial gradient, replayed into a 512 x 512
// off-screen drawable, against a loop of cairo_rectangle / set_source / fill on an image surface of
// the same size. Reported per rect; the difference is what the device adds per record (material
// lookup, pattern construction, matrix checks).
#include "bench_support.h"
#include "qor_cairoDevice.h"
#include "qor_cairoMain.h"
#include "qor_graphicsWrappers.h"
#include "qor_shape2D.h"
#include "qor_valueControls.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace {

// Draws the same picture in two ways and times both. One side records the rects once into a
// command buffer, outside the timed loop, and then replays that buffer as a frame per iteration;
// the other issues its cairo calls anew in each iteration. Both take their positions from
// cellOrigin, start from an opaque black background and use the same colour, circles and stops, so
// a change to one side's drawing has to be made on the other too. The device is made on first use
// and shared by all the runs.
const int SIZE = 512;

qor::CairoGraphicsDevice* startDevice()
{
    static qor::CairoGraphicsDevice* device = [] {
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        if (!data->libCairoInitialize()) std::abort();
        auto* made = dynamic_cast<qor::CairoGraphicsDevice*>(qor_createObjectFromName("CairoGraphicsDevice"));
        qor::GraphicsDeviceSettings settings;
        // The drawing is flat and goes to an off-screen drawable, so no depth, stencil or back
        // buffer is asked for, and initialize gets no window.
        settings.depthBits = 0;
        settings.stencilBits = 0;
        settings.backBuffer = 0;
        if (made == nullptr || !made->initialize(nullptr, settings)) std::abort();
        qor::IDeviceDrawable* drawable = made->createOffscreenDrawable(SIZE, SIZE, qor::PIXEL_FORMAT_XRGB_32);
        if (drawable == nullptr) std::abort();
        made->setDrawableForRendering(drawable);
        // The device keeps the drawable as its target; the reference from createOffscreenDrawable
        // is no longer needed.
        drawable->release();
        return made;
    }();
    return device;
}

// The caller owns the returned node; paintingAttribute takes that reference over and releases it.
qor::IMaterialNode* colorNode()
{
    qor::IColorRGBAMaterialNode* node = qor_createObject<qor::IColorRGBAMaterialNode>();
    node->setValue(qor::UniformControl<qor::ColorRGBA<float> >(qor::ColorRGBA<float>(0.2f, 0.4f, 0.8f, 1.0f),
                                                               qor::VALUE_CONTROL_UNBOUND));
    return node;
}

// Two circles of radius 2 and 24, red at the inner one and blue at the outer. The colour follows
// the distance from the centre: at 13 it is (13 - 2) / (24 - 2) = 0.5, halfway between the two.
// The numbers match those of the radial branch in BM_DirectCairo.
qor::IMaterialNode* radialNode()
{
    qor::IRadialPatternTexture2DMaterialNode* node = qor_createObject<qor::IRadialPatternTexture2DMaterialNode>();
    node->setStartCircle(qor::Circle<float>(qor::ExtVector2<float>(), 2.0f));
    node->setEndCircle(qor::Circle<float>(qor::ExtVector2<float>(), 24.0f));
    qor::Array<qor::ColorRGBAStop<float> > stops;
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(1, 0, 0, 1), 0.0f));
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(0, 0, 1, 1), 1.0f));
    node->setColorStops(stops);
    return node;
}

// An attribute whose enabled base-colour stage paints with the node (the node is released here).
qor::IDrawingAttribute* paintingAttribute(qor::CairoGraphicsDevice* device, qor::IMaterialNode* node)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
    stage->setEnabled(1);
    stage->getMutableInput().refObject(node, guid_t{});
    qor::IDeviceMaterial* deviceMaterial = device->createDeviceMaterialFromSystemResource(material, nullptr);
    qor::IDrawingAttribute* attribute = qor_createObject<qor::IDrawingAttribute>();
    attribute->setDeviceMaterial(deviceMaterial);
    // A failed creation gives null, which must not be released.
    if (deviceMaterial != nullptr) deviceMaterial->release();
    material->release();
    // Ends the caller's reference as well, so the node passed in must not be used after this call
    // unless the caller holds another.
    node->release();
    return attribute;
}

// Rect i of a 16 x 16 grid of 32 x 32 cells, 24 x 24 inside its cell.
void cellOrigin(int index, float& x, float& y)
{
    // Index 17 lies in column 1, row 1, so its origin is (36, 36). The row wraps after 16, so
    // index 256 lands on cell 0 again: 1,024 rects cover the 512 x 512 surface's grid four times
    // over and never leave it.
    x = float((index % 16) * 32 + 4);
    y = float((index / 16 % 16) * 32 + 4);
}

void BM_DeviceReplay(benchmark::State& state, bool radial)
{
    qor::CairoGraphicsDevice* device = startDevice();
    qor::IDrawingAttribute* attribute = paintingAttribute(device, radial ? radialNode() : colorNode());
    const int rects = int(state.range(0));
    // Recorded before the loop, so the cost of recording is left out of the measured time.
    qor::IDeviceCommandBuffer2D* buffer = device->beginCommandBuffer2D(nullptr, qor::Draw2DEnvironment());
    for (int index = 0; index < rects; ++index) {
        float x = 0, y = 0;
        cellOrigin(index, x, y);
        qor::Matrix3x3<float> matrix;
        matrix.translate(qor::Vector2<float>(x, y));
        device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 24, 24), &matrix, nullptr, attribute, nullptr);
    }
    for (auto _ : state) {
        // The replay has to stand between the begin and the end of a frame. The black given to
        // beginFrameRendering is the counterpart of the cairo_paint on the direct side.
        device->prepareForRendering();
        device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f);
        device->execCommandBuffer2D(buffer);
        device->endFrameRendering(0);
    }
    state.SetItemsProcessed(state.iterations() * rects);
    buffer->release();
    attribute->release();
}

void BM_DirectCairo(benchmark::State& state, bool radial)
{
    // The returned device is not used; the call is made for the start of the cairo module, ahead
    // of the first qor_lib_cairo_ call.
    startDevice();
    const int rects = int(state.range(0));
    // Same size as the device's drawable, and likewise 32 bits per pixel with the alpha byte
    // unused.
    cairo_surface_t* surface = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_RGB24, SIZE, SIZE);
    cairo_t* cr = qor_lib_cairo_create(surface);
    for (auto _ : state) {
        qor_lib_cairo_set_source_rgba(cr, 0, 0, 0, 1);
        qor_lib_cairo_paint(cr);
        for (int index = 0; index < rects; ++index) {
            float x = 0, y = 0;
            cellOrigin(index, x, y);
            // Save and restore keep the translation to one rect. Without them the offsets would
            // add up: after (4, 4), the second rect's (36, 4) would put it at (40, 8).
            qor_lib_cairo_save(cr);
            qor_lib_cairo_translate(cr, x, y);
            qor_lib_cairo_rectangle(cr, 0, 0, 24, 24);
            if (radial) {
                // Built anew for every rect, so that pattern construction is part of the direct
                // cost too. As the source is set after the translation, the gradient is centred on
                // the rect's own top left corner.
                cairo_pattern_t* pattern = qor_lib_cairo_pattern_create_radial(0, 0, 2, 0, 0, 24);
                qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 0, 0, 1);
                qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 1, 1);
                // The far corner of the rect is about 33.9 from the centre, beyond the outer
                // radius of 24. Padding continues the blue there; with no extend the corner would
                // stay unpainted.
                qor_lib_cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
                qor_lib_cairo_set_source(cr, pattern);
                // The context holds its own reference to the source, so the pattern can be given
                // up before the fill. Without this call one pattern per rect would leak.
                qor_lib_cairo_pattern_destroy(pattern);
            } else {
                qor_lib_cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 1.0);
            }
            qor_lib_cairo_fill(cr);
            qor_lib_cairo_restore(cr);
        }
        // Completes any pending drawing inside the timed loop.
        qor_lib_cairo_surface_flush(surface);
    }
    state.SetItemsProcessed(state.iterations() * rects);
    qor_lib_cairo_destroy(cr);
    qor_lib_cairo_surface_destroy(surface);
}

} // namespace

// 256 rects fill the grid once and 1,024 fill it four times. The device and direct runs are
// registered in pairs with equal arguments, so their per-rect rates can be compared line by line.
BENCHMARK_CAPTURE(BM_DeviceReplay, color, false)->Arg(256)->Arg(1024);
BENCHMARK_CAPTURE(BM_DirectCairo, color, false)->Arg(256)->Arg(1024);
BENCHMARK_CAPTURE(BM_DeviceReplay, radial, true)->Arg(256)->Arg(1024);
BENCHMARK_CAPTURE(BM_DirectCairo, radial, true)->Arg(256)->Arg(1024);
