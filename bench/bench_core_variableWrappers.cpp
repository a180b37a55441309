// What the variable wrappers and the system services cost against their direct forms: a value read
// forwarded by qor::WVariableValue<float> against the same read on qor::VariableValue<float>,
// creation through the core table against a plain new, and one qor_system_isKeyDown dispatch
// through the system table (with a trivial entry) against a direct call of that entry.
#include "bench_support.h"
#include "qor_api_system.h"
#include "qor_variableValue.h"
#include "qor_variableWrappers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

namespace {

const uint32_t CALL_COUNT = 1000;

// ---- a value read, forwarded or direct, both through the interface

template <bool Forwarded>
void valueReads(benchmark::State& state)
{
    benchSupport::startCore();
    qor::WVariableValue<float>* wrapper = new qor::WVariableValue<float>();
    wrapper->initObjectInterface();
    wrapper->setValue(1.5f);
    qor::IVariableValue<float>* held = dynamic_cast<qor::IVariableValue<float>*>(wrapper->m_interfaceObject);
    qor::IVariableValue<float>* target = Forwarded ? static_cast<qor::IVariableValue<float>*>(wrapper) : held;
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        for (uint32_t call = 0; call < CALL_COUNT; ++call) benchmark::DoNotOptimize(target->getValue());
    }
    wrapper->release();
    state.SetItemsProcessed(state.iterations() * CALL_COUNT);
}

void BM_FloatValueThroughWrapper(benchmark::State& state) { valueReads<true>(state); }
BENCHMARK(BM_FloatValueThroughWrapper);

void BM_FloatValueDirect(benchmark::State& state) { valueReads<false>(state); }
BENCHMARK(BM_FloatValueDirect);

// ---- creation

void BM_CreateFloatValueThroughCoreTable(benchmark::State& state)
{
    benchSupport::startCore();
    for (auto _ : state) {
        qor::IVariableValue<float>* value = qor_createObject<qor::IVariableValue<float>>();
        benchmark::DoNotOptimize(value);
        value->release();
    }
}
BENCHMARK(BM_CreateFloatValueThroughCoreTable);

void BM_NewFloatValue(benchmark::State& state)
{
    benchSupport::startCore();
    for (auto _ : state) {
        qor::IVariableValue<float>* value = new qor::VariableValue<float>();
        benchmark::DoNotOptimize(value);
        value->release();
    }
}
BENCHMARK(BM_NewFloatValue);

// ---- a system service dispatch

bool_t trivialIsKeyDown(qor::SystemKeyEnum key) { return key == qor::SYSTEM_KEY_CONTROL; }

void BM_IsKeyDownThroughSystemTable(benchmark::State& state)
{
    benchSupport::startCore();
    qor::ApplicationData* data = qor_getApplicationData();
    data->m_system->m_lock.writeLock();
    data->m_system->m_entries[qor::SYSTEM_FUNCTION_IS_KEY_DOWN] = qor::toModuleFunctionEntry(&trivialIsKeyDown);
    data->m_system->m_lock.unlock();
    for (auto _ : state) {
        for (uint32_t call = 0; call < CALL_COUNT; ++call)
            benchmark::DoNotOptimize(qor_system_isKeyDown(qor::SYSTEM_KEY_CONTROL));
    }
    state.SetItemsProcessed(state.iterations() * CALL_COUNT);
}
BENCHMARK(BM_IsKeyDownThroughSystemTable);

void BM_IsKeyDownDirect(benchmark::State& state)
{
    bool_t (*volatile entry)(qor::SystemKeyEnum) = &trivialIsKeyDown;
    for (auto _ : state) {
        for (uint32_t call = 0; call < CALL_COUNT; ++call)
            benchmark::DoNotOptimize(entry(qor::SYSTEM_KEY_CONTROL));
    }
    state.SetItemsProcessed(state.iterations() * CALL_COUNT);
}
BENCHMARK(BM_IsKeyDownDirect);

} // namespace
