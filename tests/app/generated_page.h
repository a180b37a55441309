// A generated page (the CPU page, or the GPU page without its shader pictures), started as the
// application starts it: a context (by default the cairo device drawing off screen, or one the caller
// starts), the application's resources and page engines, the page with its pack merged and the
// application's elements, and a screen engine on an event window (popups placed within its client
// rect). The replay test, the both-devices check and the frame bench share it. Needs the engine,
// cairo and gui modules started and the system table's spies installed.
#ifndef PALLIMEX_GENERATED_PAGE_H
#define PALLIMEX_GENERATED_PAGE_H

#include "../qor_gui/gui_test_support.h"
#include "pallimex_engines.h"
#include "pallimex_pageElements.h"
#include "pallimex_resources.h"
#include "qor_deviceRecords.h"
#include "qor_fileContainer.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"

#include <functional>
#include <string>

namespace appTest {

class GeneratedPage {
public:
    static constexpr int WIDTH = 1920;
    static constexpr int HEIGHT = 1080;

    GeneratedPage() = default;
    GeneratedPage(const GeneratedPage&) = delete;
    GeneratedPage& operator=(const GeneratedPage&) = delete;
    ~GeneratedPage() { release(); }

    static qor::Rect<int> viewport() { return qor::Rect<int>(0, 0, WIDTH, HEIGHT); }
    // What the application clears each frame to before the page draws.
    static qor::ColorRGBA<float> clearColor() { return qor::ColorRGBA<float>(0.3647059f, 0.41960785f, 0.6f, 1.0f); }

    // What makes the context and its drawable: empty when both are up, else what failed (what was
    // made stays for release).
    using ContextStart = std::function<std::string(qor::IGraphicsContext*& context, qor::IDeviceDrawable*& drawable)>;

    static std::string startOffscreenCairoContext(qor::IGraphicsContext*& context, qor::IDeviceDrawable*& drawable)
    {
        qor::IGraphicsDevice* device = nullptr;
        const bool started = guiTest::startOffscreenCairo(WIDTH, HEIGHT, context, device, drawable);
        if (device != nullptr) device->release();
        return started ? std::string() : "no cairo context with an off-screen drawable";
    }

    // Empty when the page is up, else what failed (what was made stays for release).
    // The CPU page, or with gpuPage the GPU page without its shader pictures.
    std::string start(const qor::String& applicationDirectory, bool_t gpuPage = 0,
                      const ContextStart& startContext = startOffscreenCairoContext)
    {
        const std::string contextFailure = startContext(m_context, m_drawable);
        if (!contextFailure.empty()) return contextFailure;
        m_environment.worldViewMatrix.setIdentity();

        pallimex::ApplicationResources resources;
        pallimex::createApplicationResources(applicationDirectory, resources);
        pallimex::PageEngines engines;
        const char* missingEngine = pallimex::createPageEngines(resources.m_pack, m_context, engines);
        m_handler = engines.m_resourcesHandler;
        m_genericEngine = engines.m_genericEngine2D;
        m_physicsEngine = engines.m_physicsEngine2D;
        m_graphicsEngine = engines.m_graphicsEngine2D;
        for (qor::IMaterial*& material : resources.m_imageMaterials) releaseAndClear(material);
        std::string failure;
        if (missingEngine != nullptr) {
            failure = std::string("no ") + missingEngine;
        } else {
            const qor::String pagePath = gpuPage ? "data\\testgpu_guipage.qgp" : "data\\testcpu_guipage.qgp";
            qor::IObject* object = qor_loadFromFile(pagePath, qor::String(), applicationDirectory);
            m_page = dynamic_cast<qor::IGuiPage2D<float>*>(object);
            if (m_page == nullptr) {
                if (object != nullptr) object->release();
                failure = "the generated page did not load (build the tree first)";
            } else {
                pallimex::mergeEmbeddedResources(m_page, resources.m_pack);
                m_counter = pallimex::addApplicationElements(m_page, resources, 0, applicationDirectory, pagePath);
            }
        }
        releaseAndClear(resources.m_materialsCategory);
        releaseAndClear(resources.m_pack);
        if (!failure.empty()) return failure;
        m_page->setViewport(qor::Rect<float>(0, 0, WIDTH, HEIGHT));

        m_guiEngine = qor_createObjectFromAssociatedName<qor::IScreenGuiEngine>();
        if (m_guiEngine == nullptr) return "no screen engine";
        m_guiEngine->setGenericEngine2D(m_genericEngine);
        m_guiEngine->setGraphicsEngine2D(m_graphicsEngine);
        m_guiEngine->setPhysicsEngine2D(m_physicsEngine);
        m_guiEngine->setCurrentPage(m_page);
        m_window = new guiTest::EventWindow();
        m_window->setClientRect(viewport());
        if (!m_guiEngine->setScreenWindow(m_window)) return "the screen engine took no window";
        return std::string();
    }

    // One pass of the main loop's drawing at m_environment's time: layout, the layer recorded and
    // replayed within the scissor (the frame shown when present is set), then the hit test after
    // period nanoseconds. False at the first step that fails. replayed, when given, sees the layer
    // after its replay, before it is released.
    bool frame(const qor::Rect<int>& scissor, const qor::ColorRGBA<float>& clearColor, uint64_t period, bool_t present = 0,
               const std::function<void(qor::IDraw2DRenderingLayer*)>& replayed = nullptr)
    {
        if (!m_guiEngine->beginIteration()) return false;
        m_context->setViewport(viewport());
        m_context->setScissor(scissor);
        if (!m_context->setDrawableForRendering(m_drawable) || !m_context->prepareForRendering()) return false;
        qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, m_environment);
        if (layer == nullptr) return false;
        bool drawn = m_guiEngine->drawPage();
        m_context->endDraw2DRenderingLayer();
        m_guiEngine->endIteration();
        drawn = m_context->beginFrameRendering(clearColor, 1.0f) && drawn;
        m_context->draw2DRenderingLayer(layer);
        m_context->endFrameRendering(present);
        if (replayed) replayed(layer);
        layer->release();
        m_guiEngine->solvePhysics(period, uint64_t(qor_getCurrentTime()));
        return drawn;
    }

    // The application's shut-down order: the page and the engines, the resources handler, the
    // drawable (unset first, since the device holds it), the context and the window.
    void release()
    {
        releaseAndClear(m_page);
        releaseAndClear(m_counter);
        releaseAndClear(m_guiEngine);
        releaseAndClear(m_graphicsEngine);
        releaseAndClear(m_genericEngine);
        releaseAndClear(m_physicsEngine);
        releaseAndClear(m_handler);
        if (m_context != nullptr) m_context->setDrawableForRendering(nullptr);
        releaseAndClear(m_drawable);
        if (m_context != nullptr) m_context->deinitialize();
        releaseAndClear(m_context);
        releaseAndClear(m_window);
    }

    qor::IGraphicsContext* m_context = nullptr;
    qor::IDeviceDrawable* m_drawable = nullptr;
    qor::Draw2DEnvironment m_environment;
    qor::IResourcesHandler* m_handler = nullptr;
    qor::IGenericEngine2D* m_genericEngine = nullptr;
    qor::IPhysicsEngine2D* m_physicsEngine = nullptr;
    qor::IGraphicsEngine2D* m_graphicsEngine = nullptr;
    qor::IScreenGuiEngine* m_guiEngine = nullptr;
    qor::IGuiPage2D<float>* m_page = nullptr;
    qor::ITextElement2D<float>* m_counter = nullptr;
    guiTest::EventWindow* m_window = nullptr;

private:
    template <class T>
    static void releaseAndClear(T*& object)
    {
        if (object != nullptr) object->release();
        object = nullptr;
    }
};

} // namespace appTest

#endif
