// The std140 packing of a uniform block, as the Vulkan device does it on every uniform update: the
// members' offsets from their types (VulkanStd140Layout), then each member's held image written at
// its offset (writeVulkanStd140Member: matrix columns padded to 16 bytes, bools widened). Beside it,
// the floor: the same held images copied back to back with memcpy. No device or display needed.
#include "qor_vulkanValueTypes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Member {
    qor::VariableTypeEnum m_type;
    uint32_t m_heldSize;
};

// A mixed block: what a material's uniforms and a 2D transform look like.
const Member MEMBERS[] = {
    {qor::VARIABLE_TYPE_MATRIX4x4_FLOAT, 64}, {qor::VARIABLE_TYPE_MATRIX3x3_FLOAT, 36},
    {qor::VARIABLE_TYPE_VECTOR4_FLOAT, 16},   {qor::VARIABLE_TYPE_VECTOR3_FLOAT, 12},
    {qor::VARIABLE_TYPE_FLOAT, 4},            {qor::VARIABLE_TYPE_VECTOR2_FLOAT, 8},
    {qor::VARIABLE_TYPE_BOOL, 1},             {qor::VARIABLE_TYPE_VECTOR3_FLOAT, 12},
    {qor::VARIABLE_TYPE_INT32, 4},            {qor::VARIABLE_TYPE_VECTOR4_INT32, 16},
    {qor::VARIABLE_TYPE_UINT32, 4},           {qor::VARIABLE_TYPE_VECTOR2_FLOAT, 8},
};
const size_t MEMBER_COUNT = sizeof(MEMBERS) / sizeof(MEMBERS[0]);

// The members' held images, each in 64 bytes of its own.
std::vector<uint8_t> heldImages()
{
    std::vector<uint8_t> held(MEMBER_COUNT * 64);
    for (size_t index = 0; index < held.size(); ++index) held[index] = uint8_t(index * 7 + 1);
    return held;
}

void BM_Std140Layout(benchmark::State& state)
{
    for (auto _ : state) {
        qor::VulkanStd140Layout layout;
        for (const Member& member : MEMBERS) benchmark::DoNotOptimize(layout.add(member.m_type));
        benchmark::DoNotOptimize(layout.getBlockSize());
    }
    state.SetItemsProcessed(state.iterations() * MEMBER_COUNT);
}

void BM_Std140PackBlock(benchmark::State& state)
{
    const std::vector<uint8_t> held = heldImages();
    std::vector<uint8_t> block(1024);
    int64_t offsets[MEMBER_COUNT];
    for (auto _ : state) {
        qor::VulkanStd140Layout layout;
        for (size_t index = 0; index < MEMBER_COUNT; ++index) offsets[index] = layout.add(MEMBERS[index].m_type);
        std::memset(block.data(), 0, layout.getBlockSize());
        for (size_t index = 0; index < MEMBER_COUNT; ++index)
            if (!qor::writeVulkanStd140Member(MEMBERS[index].m_type, held.data() + index * 64,
                                              MEMBERS[index].m_heldSize, block.data() + offsets[index]))
                state.SkipWithError("a member was refused");
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MEMBER_COUNT);
}

void BM_PlainCopyBlock(benchmark::State& state)
{
    const std::vector<uint8_t> held = heldImages();
    std::vector<uint8_t> block(1024);
    for (auto _ : state) {
        size_t offset = 0;
        for (size_t index = 0; index < MEMBER_COUNT; ++index) {
            std::memcpy(block.data() + offset, held.data() + index * 64, MEMBERS[index].m_heldSize);
            offset += MEMBERS[index].m_heldSize;
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MEMBER_COUNT);
}

} // namespace

BENCHMARK(BM_Std140Layout);
BENCHMARK(BM_Std140PackBlock);
BENCHMARK(BM_PlainCopyBlock);
