// The graphics engine's per-frame synchronisation: one steady-state frame of
// updateMaterialAssociatedToAttribute over attributes whose materials and textures are already on
// the device (clean), reported per attribute, through the recording context of the graphics tests
// (no device work). The frame budgets are 16.7 ms (60 Hz) and 33.3 ms (30 Hz).
#include "bench_graphics_support.h"
#include "recording_graphics_context.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

qor::IResourcesCategory* categoryIn(qor::IResourcesPack* pack, const char* name)
{
    qor::ResourcesCategory* category = new qor::ResourcesCategory();
    category->setName(name);
    pack->insertCategory(category);
    category->release();
    return category;
}

void BM_CleanAttributesPerFrame(benchmark::State& state)
{
    benchSupport::startGraphics();
    const int count = int(state.range(0));
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    qor::IResourcesCategory* textures = categoryIn(pack, "Textures");
    qor::IResourcesCategory* materials = categoryIn(pack, "Materials");
    handler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();
    auto* context = new graphicsEngineTest::RecordingContext();
    qor::GraphicsEngine* engine = new qor::GraphicsEngine();
    engine->setContext(context);
    engine->setResourcesHandler(handler);

    // One image-texture material (on its own texture) for every ten attributes.
    std::vector<guid_t> materialGUIDs;
    for (int index = 0; index < count; index += 10) {
        qor::ImageTexture2D* texture = new qor::ImageTexture2D();
        textures->pushBackResource(texture);
        qor::Material* material = new qor::Material();
        qor::ImageTexture2DMaterialNode* node = new qor::ImageTexture2DMaterialNode();
        node->getMutableTexture().staticValue.setGUID(texture->getGUID());
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
        stage->getMutableInput().refObjectInputIndex(nullptr, node->getGUID(), 0);
        stage->setEnabled(1);
        materials->pushBackResource(material);
        materialGUIDs.push_back(material->getGUID());
        node->release();
        material->release();
        texture->release();
    }
    std::vector<qor::MaterialGraphicsAttribute*> attributes;
    for (int index = 0; index < count; ++index) {
        qor::MaterialGraphicsAttribute* attribute = new qor::MaterialGraphicsAttribute();
        attribute->getMutableMaterial().setGUID(materialGUIDs[size_t(index / 10)]);
        attributes.push_back(attribute);
    }
    // The first frame brings everything to the device; the measured ones find it clean.
    auto frame = [&] {
        engine->beginIteration();
        for (qor::MaterialGraphicsAttribute* attribute : attributes)
            benchmark::DoNotOptimize(engine->updateMaterialAssociatedToAttribute(attribute, "fill"));
        engine->endIteration();
    };
    frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * count);

    for (qor::MaterialGraphicsAttribute* attribute : attributes) attribute->release();
    engine->release();
    context->release();
    handler->release();
}

} // namespace

BENCHMARK(BM_CleanAttributesPerFrame)->Arg(100)->Arg(1000);
