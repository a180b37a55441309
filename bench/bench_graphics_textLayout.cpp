// The text layout of the graphics context: one 1,000-word multi-line text recorded and laid out
// when its 2D layer is closed, over the recording device of the graphics tests (fixed advances, no
// rasterising), reported per word. The frame budgets are 16.7 ms (60 Hz) and 33.3 ms (30 Hz).
#include "fake_graphics_device.h"
#include "bench_graphics_support.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// words of 3 to 9 letters, a line break every twelve words.
std::string generatedText(int words)
{
    std::string text;
    for (int word = 0; word < words; ++word) {
        text.append(3 + word % 7, char('a' + word % 26));
        text += (word % 12 == 11) ? '\n' : ' ';
    }
    return text;
}

void BM_TextLayoutPerWord(benchmark::State& state)
{
    benchSupport::startGraphics();
    const int words = int(state.range(0));
    auto* device = new graphicsTest::FakeGraphicsDevice();
    qor::IGraphicsContext* context = qor_createObject<qor::IGraphicsContext>();
    graphicsTest::FakeWindow window;
    context->setDevice(device);
    context->initialize(&window, qor::GraphicsDeviceSettings());
    graphicsTest::FakePaint fill;
    qor::String text(generatedText(words).c_str());
    qor::TextPage page;
    page.m_pageType = qor::TextPageTypeEnum::MULTILINE;
    page.m_marginNewline = 1;
    for (auto _ : state) {
        device->m_calls.clear();
        device->m_runs.clear();
        qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        context->cmdDraw2DText(text, qor::TextIndentationEnum::JUSTIFIED, qor::FontDescription(), page,
                               qor::Rect<float>(0, 0, 800, 100000), 1.0f, nullptr, nullptr, &fill, nullptr, nullptr,
                               nullptr, nullptr, nullptr, "", nullptr);
        context->endDraw2DRenderingLayer();
        layer->release();
        benchmark::DoNotOptimize(device->m_runs.data());
    }
    state.SetItemsProcessed(state.iterations() * words);
    context->release();
    device->release();
}
BENCHMARK(BM_TextLayoutPerWord)->Arg(1000);

} // namespace
