// The mesh hot paths: the skinning of a 100,000-point mesh by 64 bones with 4 to 8 weights per point,
// beside a plain top-4 selection over the same weights, and a qbf write and read of a 100,000-vertex
// slice with every channel enabled.
#include "bench_project_support.h"
#include "qor_boneBinding.h"
#include "qor_fileContainer.h"
#include "qor_meshElement.h"
#include "qor_meshSlice.h"
#include "qor_stream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

const uint32_t POINTS = 100000;
const uint32_t BONES = 64;

// A deterministic spread of (point, weight, bone) influences: 4 to 8 per point, grouped by bone as
// the bindings hold them.
struct Influence {
    // The bone is not stored here: it is the index of the outer vector that makeInfluences()
    // returns.
    uint32_t m_point;
    float m_weight;
};

// The seed is fixed, so each call gives the same influences and both skinning benches work on
// equal data.
std::vector<std::vector<Influence> > makeInfluences()
{
    std::vector<std::vector<Influence> > perBone(BONES);
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of a generator that wraps at a power of two repeat after short periods, so
        // they are dropped before the callers take remainders.
        return state >> 8;
    };
    for (uint32_t point = 0; point < POINTS; ++point) {
        // The remainder is 0 to 4, so a draw of 13 gives 4 + 3 = 7 influences.
        const uint32_t count = 4 + next() % 5;
        // Bones are drawn independently, so a point can meet the same bone twice. Weights run from
        // 0 to 0.999 and are not scaled to sum to 1. Points are visited in rising order, so each
        // bone's list is sorted by point.
        for (uint32_t index = 0; index < count; ++index)
            perBone[next() % BONES].push_back(Influence{point, float(next() % 1000) / 1000.0f});
    }
    return perBone;
}

// A skeleton of 64 bones under one root, with the mesh beside them.
struct SkinnedScene {
    // The scene owns the root; the mesh pointer is borrowed and valid as long as the root holds
    // the mesh.
    qor::Element3D<float>* m_root;
    qor::MeshElement3D<float>* m_mesh;

    SkinnedScene()
    {
        m_root = new qor::Element3D<float>();
        std::vector<qor::Element3D<float>*> bones;
        for (uint32_t bone = 0; bone < BONES; ++bone) {
            qor::Element3D<float>* node = new qor::Element3D<float>();
            m_root->pushBack(node);
            node->release();
            // The vector keeps plain pointers, kept alive by the root. Its order matches perBone,
            // so bones[3] receives the influences of perBone[3].
            bones.push_back(node);
        }
        m_mesh = new qor::MeshElement3D<float>();
        m_root->pushBack(m_mesh);
        m_mesh->release();
        m_mesh->getMutableSkeletonRootNode().setGUID(m_root->getGUID());
        // The hull needs an entry for every point index the weights use, 0 to POINTS - 1.
        m_mesh->getMutablePolygonHull3D().m_points.resize(POINTS, 0, 0);
        const std::vector<std::vector<Influence> > perBone = makeInfluences();
        for (uint32_t bone = 0; bone < BONES; ++bone) {
            qor::BoneBinding3D<float>* binding = new qor::BoneBinding3D<float>();
            binding->getMutableNodeReference().setGUID(bones[bone]->getGUID());
            for (const Influence& influence : perBone[bone]) {
                qor::BoneWeight<float> weight;
                weight.m_pointIndex = influence.m_point;
                weight.m_weight = influence.m_weight;
                binding->getMutableWeights().pushBack(weight);
            }
            m_mesh->getMutableBoneBindings(0)->pushBack(binding);
            binding->release();
        }
        qor::MeshSlice3D<float>* slice = new qor::MeshSlice3D<float>();
        slice->setNumOfVertices(POINTS);
        // Vertex i uses point i, so every point is used by exactly one vertex.
        for (uint32_t vertex = 0; vertex < POINTS; ++vertex) slice->getMutableVerticesData()[vertex] = vertex;
        slice->enableBones();
        m_mesh->getMutableSlices(0)->pushBack(slice);
        slice->release();
    }
    // The mesh hangs below the very root it names as its skeleton, so its links to the root and
    // the bones are cut before the root is released.
    ~SkinnedScene()
    {
        m_mesh->getMutableSkeletonRootNode().clear();
        m_mesh->setBoneBindings(nullptr);
        m_root->release();
    }
};

// The scene is built before the loop and is not timed. Items are points, so the rate compares
// directly with the plain selection.
void BM_MeshSkinning(benchmark::State& state)
{
    startProject();
    SkinnedScene scene;
    for (auto _ : state) scene.m_mesh->calculateVertexAttributesForBones();
    state.SetItemsProcessed(int64_t(state.iterations()) * POINTS);
}
BENCHMARK(BM_MeshSkinning)->Unit(benchmark::kMillisecond);

// The baseline: the same influences kept four per point by a plain smallest-slot replacement, then
// copied out per vertex, without any object model around it.
void BM_PlainTopFourSelection(benchmark::State& state)
{
    const std::vector<std::vector<Influence> > perBone = makeInfluences();
    // Point p owns slots 4p to 4p + 3 in both arrays, and counts[p] tells how many of them are
    // filled.
    std::vector<float> weights(size_t(POINTS) * 4), outWeights(size_t(POINTS) * 4);
    std::vector<uint32_t> bones(size_t(POINTS) * 4), outBones(size_t(POINTS) * 4), counts(POINTS), outCounts(POINTS);
    for (auto _ : state) {
        // Every iteration must start empty: with counts left at 4, the next pass would compete
        // against the weights kept by the previous one.
        std::fill(weights.begin(), weights.end(), 0.0f);
        std::fill(bones.begin(), bones.end(), 0u);
        std::fill(counts.begin(), counts.end(), 0u);
        for (uint32_t bone = 0; bone < BONES; ++bone)
            for (const Influence& influence : perBone[bone]) {
                float* w = &weights[size_t(influence.m_point) * 4];
                uint32_t* b = &bones[size_t(influence.m_point) * 4];
                uint32_t& n = counts[influence.m_point];
                if (n < 4) {
                    w[n] = influence.m_weight;
                    // Bones are stored from 1 up, so bone 0 is kept as 1 and a 0 still marks an
                    // unused slot.
                    b[n++] = bone + 1;
                    continue;
                }
                // With 0.2, 0.5, 0.1 and 0.4 kept, a new 0.3 replaces the 0.1 in slot 2. Another
                // 0.1 would change nothing, as the new weight must be strictly larger; among equal
                // smallest weights the lowest slot is taken.
                unsigned int smallest = 0;
                for (unsigned int slot = 1; slot < 4; ++slot)
                    if (w[slot] < w[smallest]) smallest = slot;
                if (influence.m_weight > w[smallest]) {
                    w[smallest] = influence.m_weight;
                    b[smallest] = bone + 1;
                }
            }
        // The targets already have the full size, so these assignments copy without allocating.
        outWeights = weights;
        outBones = bones;
        outCounts = counts;
        benchmark::DoNotOptimize(outWeights.data());
        benchmark::DoNotOptimize(outBones.data());
        benchmark::DoNotOptimize(outCounts.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * POINTS);
}
BENCHMARK(BM_PlainTopFourSelection)->Unit(benchmark::kMillisecond);

void BM_SliceQbfWriteAndRead(benchmark::State& state)
{
    startProject();
    qor::MeshSlice3D<float> slice;
    slice.setNumOfVertices(POINTS);
    slice.enableNormals();
    slice.enableTangentsAndBitangents();
    for (uint32_t set = 0; set < 2; ++set) slice.enableColors(set);
    slice.enableFogCoords();
    for (uint32_t set = 0; set < 8; ++set) slice.enableTexCoords(set);
    slice.enableBones();
    for (auto _ : state) {
        // The buffer is new in each iteration, so its growth during the write is timed as well.
        qor::Array<unsigned char> data;
        qor_saveToData(&slice, data, "qbf", 0, "");
        qor::IObject* read = qor_loadFromData(data, "qbf", "");
        benchmark::DoNotOptimize(read);
        // A failed read yields null and leaves nothing to release.
        if (read != nullptr) read->release();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * POINTS);
}
BENCHMARK(BM_SliceQbfWriteAndRead)->Unit(benchmark::kMillisecond);

} // namespace
