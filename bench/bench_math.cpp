// 4x4 matrix products and vector normalisation against GLM on the same data.
#include "qor_math.h"

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <vector>

namespace {

// Length of every input and output array, and the factor in SetItemsProcessed, so the reported
// rates count single matrices or vectors, not passes over the array.
const size_t COUNT = 1024;

// The same pseudo-random affine and projective matrices for both libraries.
std::vector<qor::Matrix4x4<float>> makeMatrices(bool affine) {
    std::vector<qor::Matrix4x4<float>> matrices(COUNT);
    for (size_t index = 0; index < COUNT; ++index) {
        const float f = static_cast<float>(index);
        matrices[index].compose(qor::Vector3<float>(f, -f * 0.5f, 3), qor::Vector3<float>(f * 7, f * 3, f * 11),
                                qor::Vector3<float>(1 + f * 0.001f, 2, 0.5f));
        // Stored element 3 is the bottom row of the first column in column-major order, so a
        // nonzero value makes the matrix projective. Index 0 still gets 0, but the benchmarks pair
        // index i with 1023 - i, so each product keeps at least one projective operand.
        if (!affine) matrices[index].v[3] = 0.01f * f;
    }
    return matrices;
}

std::vector<glm::mat4> toGlm(const std::vector<qor::Matrix4x4<float>>& matrices) {
    std::vector<glm::mat4> result(matrices.size());
    // make_mat4 reads 16 consecutive floats in column-major order, so the elements pass over
    // unchanged, with no transpose.
    for (size_t index = 0; index < matrices.size(); ++index) result[index] = glm::make_mat4(matrices[index].v);
    return result;
}

void BM_qorMatrix4x4Multiply(benchmark::State& state) {
    const auto a = makeMatrices(state.range(0) != 0);
    const auto b = makeMatrices(state.range(0) != 0);
    std::vector<qor::Matrix4x4<float>> out(COUNT);
    for (auto _ : state) {
        // Both operand arrays hold equal values, so b is read backwards to multiply different
        // matrices: a[0] by b[1023], a[1] by b[1022]. With an even COUNT no index meets itself.
        for (size_t index = 0; index < COUNT; ++index) out[index] = a[index] * b[COUNT - 1 - index];
        benchmark::DoNotOptimize(out.data());
        // Together with the escaped pointer above, this makes the compiler treat the results as
        // read, so the stores into out cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * COUNT));
}

void BM_glmMatrix4x4Multiply(benchmark::State& state) {
    // The conversion to GLM types happens before the timed loop, so only the products are
    // measured.
    const auto a = toGlm(makeMatrices(state.range(0) != 0));
    const auto b = toGlm(makeMatrices(state.range(0) != 0));
    std::vector<glm::mat4> out(COUNT);
    for (auto _ : state) {
        for (size_t index = 0; index < COUNT; ++index) out[index] = a[index] * b[COUNT - 1 - index];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * COUNT));
}

std::vector<qor::Vector3<float>> makeVectors() {
    std::vector<qor::Vector3<float>> vectors(COUNT);
    for (size_t index = 0; index < COUNT; ++index) {
        const float f = static_cast<float>(index);
        // x is at least 1, so no vector has zero length and normalising is defined for each. Index
        // 0 gives (1, 2, -7).
        vectors[index] = qor::Vector3<float>(f + 1, 2 - f * 0.5f, f * 0.25f - 7);
    }
    return vectors;
}

void BM_qorVector3Normalize(benchmark::State& state) {
    const auto source = makeVectors();
    std::vector<qor::Vector3<float>> work(COUNT);
    for (auto _ : state) {
        for (size_t index = 0; index < COUNT; ++index) {
            // normalize() changes its object, so each pass starts again from the source; without
            // the copy, later passes would normalise unit vectors. The copy is part of the
            // measured time.
            work[index] = source[index];
            work[index].normalize();
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * COUNT));
}

void BM_glmVector3Normalize(benchmark::State& state) {
    const auto qorSource = makeVectors();
    std::vector<glm::vec3> source(COUNT);
    for (size_t index = 0; index < COUNT; ++index) source[index] = glm::vec3(qorSource[index].x, qorSource[index].y, qorSource[index].z);
    std::vector<glm::vec3> work(COUNT);
    for (auto _ : state) {
        for (size_t index = 0; index < COUNT; ++index) work[index] = glm::normalize(source[index]);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * COUNT));
}

} // namespace

// Argument: 1 affine operands (fast path), 0 projective operands (full product).
BENCHMARK(BM_qorMatrix4x4Multiply)->Arg(1)->Arg(0);
BENCHMARK(BM_glmMatrix4x4Multiply)->Arg(1)->Arg(0);
BENCHMARK(BM_qorVector3Normalize);
BENCHMARK(BM_glmVector3Normalize);
