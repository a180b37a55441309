// The Vulkan device's 2D layers on Mesa's lavapipe beside the cairo device: a layer of N rects plus
// one line of text, recorded through a graphics context over each device. Measured: the close of the
// layer (the text line's layout, then endCommandBuffer2D: descriptor sets, quad buffers, glyph
// uploads, the recorded secondary command buffer) and one frame that runs it, the cairo device
// replaying the same layer into an off-screen drawable of the same size; a material's way to its
// pipeline: the GLSL generation alone, then the whole refresh (GLSL, two shaderc compilations, the
// pipeline); and the device-memory pool's allocate / free by key once its free lists are warm. Needs
// an X display (Xvfb will do) and the system's fonts.
#include "bench_support.h"
#include "qor_api_system.h"
#include "qor_cairoDevice.h"
#include "qor_cairoMain.h"
#include "qor_libShadercMain.h"
#include "qor_materialNodes.h"
#include "qor_systemMain.h"
#include "qor_systemObjects.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanMain.h"
#include "qor_vulkanMaterial.h"
#include "qor_vulkanMaterialGLSL.h"
#include "qor_vulkanSurfaceChoices.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const int SIZE = 256;

template <typename T>
struct Default {
    static T get() { return T(); }
};
template <typename T>
struct Default<T&> {
    static T& get()
    {
        static typename std::remove_const<T>::type value;
        return value;
    }
};
template <>
struct Default<void> {
    static void get() {}
};

class NoWindowReserved : public qor::WindowReserved {
public:
    const qor::Rect<int>& getTempClientRect() const override { return m_rect; }
    qor::Rect<int>& getMutableTempClientRect() override { return m_rect; }
    void setTempClientRect(const qor::Rect<int>& rect) override { m_rect = rect; }
    void release() override {}
    qor::Rect<int> m_rect{0, 0, 0, 0};
};

#define QOR_BENCH_WINDOW_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return Default<result>::get(); }

class StubWindow : public qor::Object, public virtual qor::IWindow {
public:
    QOR_IWINDOW_OPERATIONS(QOR_BENCH_WINDOW_OPERATION)
};

// A plain X window of SIZE x SIZE behind the device's window interface.
class BenchWindow : public StubWindow {
public:
    explicit BenchWindow(Display* display) : m_display(display), m_rect(0, 0, SIZE, SIZE)
    {
        m_window = XCreateSimpleWindow(display, RootWindow(display, DefaultScreen(display)), 0, 0, SIZE, SIZE, 0, 0, 0);
        XMapWindow(display, m_window);
        XSync(display, False);
    }
    _XDisplay* getDisplay() const override { return m_display; }
    int32_t getScreen() const override { return DefaultScreen(m_display); }
    unsigned long getXWindow() const override { return m_window; }
    const qor::Rect<int>& getClientRect() const override { return m_rect; }
    bool_t isResizing() const override { return 0; }
    qor::WindowReserved* getWindowReserved() const override { return const_cast<NoWindowReserved*>(&m_reserved); }

    Display* m_display;
    ::Window m_window;
    qor::Rect<int> m_rect;
    NoWindowReserved m_reserved;
};

struct Devices {
    qor::VulkanGraphicsDevice* m_vulkan = nullptr;
    qor::CairoGraphicsDevice* m_cairo = nullptr;
    // A context over each device: the layers are recorded and closed through them.
    qor::IGraphicsContext* m_vulkanContext = nullptr;
    qor::IGraphicsContext* m_cairoContext = nullptr;
};

// A context bound to the device, which it initializes; null on failure.
qor::IGraphicsContext* contextOver(qor::IGraphicsDevice* device, qor::IWindow* window,
                                   const qor::GraphicsDeviceSettings& settings)
{
    if (device == nullptr) return nullptr;
    qor::IGraphicsContext* context = qor_createObject<qor::IGraphicsContext>();
    if (context == nullptr) return nullptr;
    context->setDevice(device);
    if (context->initialize(window, settings)) return context;
    context->release();
    return nullptr;
}

// Both devices, made once: lavapipe as the only Vulkan driver, the cairo device off-screen.
const Devices& devices()
{
    static const Devices made = [] {
        Devices result;
        setenv("VK_ICD_FILENAMES", "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json", 0);
        const std::string runtime = "/tmp/qor_vulkan_bench_runtime_" + std::to_string(getuid());
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
        qor::ApplicationData* data = benchSupport::newApplicationData();
        data->m_moduleEntryPoints[qor::MODULE_VULKAN] = &qor::libVulkanInitialize;
        data->m_moduleEntryPoints[qor::MODULE_SHADERC] = &qor::libShadercInitialize;
        data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &qor::systemInitialize;
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr || !data->systemInitialize() || !data->libVulkanInitialize() ||
            !data->libCairoInitialize())
            return result;
        auto* vulkan = dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
        BenchWindow* window = new BenchWindow(display);
        qor::IGraphicsContext* vulkanContext = contextOver(vulkan, window, qor::GraphicsDeviceSettings());
        if (vulkanContext == nullptr) return result;
        qor::IDeviceDrawable* drawable = vulkan->createWindowDrawable(window);
        vulkan->setDrawableForRendering(drawable);
        vulkan->setViewport(qor::Rect<int>(0, 0, SIZE, SIZE));
        vulkan->setScissor(qor::Rect<int>(0, 0, SIZE, SIZE));
        if (!vulkan->prepareForRendering()) return result;
        auto* cairo = dynamic_cast<qor::CairoGraphicsDevice*>(qor_createObjectFromName("CairoGraphicsDevice"));
        qor::GraphicsDeviceSettings settings;
        settings.depthBits = 0;
        settings.stencilBits = 0;
        settings.backBuffer = 0;
        qor::IGraphicsContext* cairoContext = contextOver(cairo, nullptr, settings);
        if (cairoContext == nullptr) return result;
        qor::IDeviceDrawable* offscreen = cairo->createOffscreenDrawable(SIZE, SIZE, qor::PIXEL_FORMAT_XRGB_32);
        if (offscreen == nullptr) return result;
        cairo->setDrawableForRendering(offscreen);
        offscreen->release();
        result.m_vulkan = vulkan;
        result.m_cairo = cairo;
        result.m_vulkanContext = vulkanContext;
        result.m_cairoContext = cairoContext;
        return result;
    }();
    return made;
}

// A paint of one colour on the device (its material compiled once per device).
qor::IDrawingAttribute* colourPaint(qor::IGraphicsDevice* device)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    auto* node = qor_createObject<qor::IColorRGBAMaterialNode>();
    node->setValue(qor::UniformControl<qor::ColorRGBA<float> >(qor::ColorRGBA<float>(0.2f, 0.4f, 0.8f, 1.0f),
                                                               qor::VALUE_CONTROL_UNBOUND));
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    material->getMutableBaseColorStage(0)->getMutableInput().refObjectInputIndex(node, node->getGUID(), 0);
    material->getMutableBaseColorStage(0)->setEnabled(1);
    qor::IDeviceMaterial* deviceMaterial = device->createDeviceMaterialFromSystemResource(material, nullptr);
    qor::IDrawingAttribute* attribute = qor_createObject<qor::IDrawingAttribute>();
    attribute->setDeviceMaterial(deviceMaterial);
    if (deviceMaterial != nullptr) deviceMaterial->release();
    node->release();
    material->release();
    return attribute;
}

// The device measured and the context over it.
template <bool Vulkan>
struct Side {
    static qor::IGraphicsDevice* device()
    {
        return Vulkan ? static_cast<qor::IGraphicsDevice*>(devices().m_vulkan)
                      : static_cast<qor::IGraphicsDevice*>(devices().m_cairo);
    }
    static qor::IGraphicsContext* context() { return Vulkan ? devices().m_vulkanContext : devices().m_cairoContext; }
};

const char* const TEXT_LINE = "Pallimex draws 0123456789 glyphs: the quick brown fox";

// Opens a layer of N 12 x 12 rects on a grid of 16 x 16 cells, each placed by its transform, and one
// line of 14-pixel text across the bottom; the layer stays open on the context.
qor::IDraw2DRenderingLayer* recordLayer(qor::IGraphicsContext* context, qor::IDrawingAttribute* paint, int rects)
{
    qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
    if (layer == nullptr) return nullptr;
    for (int index = 0; index < rects; ++index) {
        qor::Matrix3x3<float> matrix;
        matrix.translate(qor::Vector2<float>(float(index % 16 * 16 + 2), float(index / 16 % 16 * 16 + 2)));
        context->cmdDraw2DRect(qor::Rect<float>(0, 0, 12, 12), &matrix, nullptr, paint, nullptr);
    }
    context->cmdDraw2DText(qor::String(TEXT_LINE), qor::TextIndentationEnum(0),
                           qor::FontDescription("Liberation Sans", 14, 0, 0, 0, 0), qor::TextPage(),
                           qor::Rect<float>(4, SIZE - 24, SIZE - 8, 20), 1.0f, nullptr, nullptr, paint, nullptr,
                           nullptr, nullptr, nullptr, nullptr, qor::String(), nullptr);
    return layer;
}

void frame(qor::IGraphicsDevice* device, qor::IDraw2DRenderingLayer* layer)
{
    device->prepareForRendering();
    device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f);
    if (layer != nullptr) device->execCommandBuffer2D(layer->getCommandBuffer(0));
    device->endFrameRendering(1);
}

// The close of the layer: the context lays the text line out, then the device ends its buffer.
template <bool Vulkan>
void BM_EndLayer(benchmark::State& state)
{
    qor::IGraphicsDevice* device = Side<Vulkan>::device();
    qor::IGraphicsContext* context = Side<Vulkan>::context();
    if (device == nullptr) return state.SkipWithError("no X display or no Vulkan driver");
    qor::IDrawingAttribute* paint = colourPaint(device);
    const int rects = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        qor::IDraw2DRenderingLayer* layer = recordLayer(context, paint, rects);
        if (layer == nullptr) {
            state.SkipWithError("the layer did not open");
            break;
        }
        state.ResumeTiming();
        context->endDraw2DRenderingLayer();
        state.PauseTiming();
        // The frame frees the layer's staging uploads.
        frame(device, layer);
        layer->release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rects);
    paint->release();
}

template <bool Vulkan>
void BM_Frame(benchmark::State& state)
{
    qor::IGraphicsDevice* device = Side<Vulkan>::device();
    qor::IGraphicsContext* context = Side<Vulkan>::context();
    if (device == nullptr) return state.SkipWithError("no X display or no Vulkan driver");
    qor::IDrawingAttribute* paint = colourPaint(device);
    const int rects = int(state.range(0));
    qor::IDraw2DRenderingLayer* layer = recordLayer(context, paint, rects);
    if (layer == nullptr) {
        paint->release();
        return state.SkipWithError("the layer did not open");
    }
    context->endDraw2DRenderingLayer();
    for (auto _ : state) frame(device, layer);
    state.SetItemsProcessed(state.iterations() * rects);
    layer->release();
    paint->release();
}

// One block per key taken from the pool and all given back, per iteration: after the first round
// every block comes from a free list (a hash look-up, a list pop, then a push on the way back).
void BM_VulkanMemoryPool(benchmark::State& state)
{
    qor::VulkanGraphicsDevice* device = devices().m_vulkan;
    if (device == nullptr) return state.SkipWithError("no X display or no Vulkan driver");
    uint32_t typeIndex = 0;
    if (!device->memoryTypeFromProperties(~0u, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, typeIndex))
        return state.SkipWithError("no device-local memory type");
    const int keys = int(state.range(0));
    std::vector<VkDeviceMemory> blocks(keys);
    for (auto _ : state) {
        // Sizes from 256 bytes up, one power of two per key.
        for (int key = 0; key < keys; ++key) blocks[key] = device->allocateDeviceMemory(VkDeviceSize(256) << key, typeIndex);
        for (int key = 0; key < keys; ++key) device->freeDeviceMemory(blocks[key]);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}

void BM_MaterialGLSL(benchmark::State& state)
{
    qor::VulkanGraphicsDevice* device = devices().m_vulkan;
    if (device == nullptr) return state.SkipWithError("no X display or no Vulkan driver");
    qor::IDrawingAttribute* paint = colourPaint(device);
    auto* material = dynamic_cast<qor::VulkanMaterial*>(paint->getDeviceMaterial(0));
    for (auto _ : state) {
        qor::String vertex, fragment;
        qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(material, vertex, fragment);
        benchmark::DoNotOptimize(fragment.m_data);
    }
    paint->release();
}

void BM_MaterialRefresh(benchmark::State& state)
{
    qor::VulkanGraphicsDevice* device = devices().m_vulkan;
    if (device == nullptr) return state.SkipWithError("no X display or no Vulkan driver");
    qor::IDrawingAttribute* paint = colourPaint(device);
    auto* material = dynamic_cast<qor::VulkanMaterial*>(paint->getDeviceMaterial(0));
    for (auto _ : state) {
        if (!device->refreshMaterial(material)) state.SkipWithError("the material did not compile");
        state.PauseTiming();
        // The replaced pipelines go with the frame.
        frame(device, nullptr);
        state.ResumeTiming();
    }
    paint->release();
}

} // namespace

BENCHMARK(BM_MaterialGLSL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaterialRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VulkanMemoryPool)->Arg(1)->Arg(16)->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_EndLayer, true)->Name("BM_VulkanEndLayer")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EndLayer, false)->Name("BM_CairoEndLayer")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, true)->Name("BM_VulkanFrame")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Frame, false)->Name("BM_CairoFrame")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
