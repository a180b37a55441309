// What the interface layer costs: an XML-like tree of 10^5 name-keyed nodes built and queried on
// qor::TreeNodeHashMultiMap<qor::WrappedString> and on std::unordered_multimap<std::string_view>,
// creation of a list of objects through the core table against a plain new, and a container call
// forwarded by a wrapper against the same call on the implementation.
#include "bench_support.h"
#include "qor_api_core_parser.h"
#include "qor_containerOfObjects.h"
#include "qor_containerWrappers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Measures framework containers and wrappers in pairs, each benchmark next to a plain counterpart
// doing the same work. The tree benchmarks build two trees of identical shape and tag names and
// then count the children named "item" in each. The creation pair makes and releases one list per
// iteration, and the call pair runs one template on either a wrapper or the object it holds. Trees
// are freed through their root, and framework objects are reference counted, so each creator
// releases its own reference.
const uint32_t NODE_COUNT = 100000;
// Node n has the children 8n + 1 to 8n + 8 as far as they exist, so nodes 0 to 12499 have children
// and the rest are leaves.
const uint32_t FAN_OUT = 8;

// Tag names as a parser sees them: views into the input text, many repeats.
const char* const TAG_NAMES[] = {"item", "name", "value", "row", "cell", "item", "group", "item",
                                 "link", "value", "text", "item", "node", "style", "row", "item"};
const uint32_t TAG_NAME_COUNT = sizeof(TAG_NAMES) / sizeof(TAG_NAMES[0]);

// Picks a name in a scattered but repeatable way: the product wraps at 32 bits, is shifted right
// by 7 and reduced to 0 to 15. Index 1 gives 20737779, which leaves 3 and so "row". The views
// point at string literals, so keys made from them stay valid for the whole run.
std::string_view tagNameOf(uint32_t index)
{
    return std::string_view(TAG_NAMES[(index * 2654435761u >> 7) % TAG_NAME_COUNT]);
}

// ---- name-keyed trees; node n hangs under node (n - 1) / FAN_OUT

typedef qor::TreeNodeHashMultiMap<qor::WrappedString> FrameworkNode;

// The nodes in creation order; the first is the root and owns the others.
std::vector<FrameworkNode*> buildFrameworkTree()
{
    std::vector<FrameworkNode*> nodes;
    nodes.reserve(NODE_COUNT);
    nodes.push_back(new FrameworkNode());
    for (uint32_t index = 1; index < NODE_COUNT; ++index) {
        FrameworkNode* node = new FrameworkNode();
        std::string_view name = tagNameOf(index);
        // (index - 1) / FAN_OUT is below index, so the parent is already in the vector.
        nodes[(index - 1) / FAN_OUT]->pushBack(qor::WrappedString(name.data(), name.size()), node);
        // Drops the creator's reference; the parent keeps the node alive. The pointers in nodes
        // own nothing and become invalid once the root is released.
        node->release();
        nodes.push_back(node);
    }
    return nodes;
}

// Owns its children: deleting a node deletes the subtree below it. The recursion stays shallow, as
// 100000 nodes at a fan-out of 8 reach only six levels below the root.
struct StdNode {
    ~StdNode()
    {
        for (auto& child : m_children) delete child.second;
    }
    StdNode* m_parent = nullptr;
    std::unordered_multimap<std::string_view, StdNode*> m_children;
};

std::vector<StdNode*> buildStdTree()
{
    std::vector<StdNode*> nodes;
    nodes.reserve(NODE_COUNT);
    nodes.push_back(new StdNode());
    for (uint32_t index = 1; index < NODE_COUNT; ++index) {
        StdNode* node = new StdNode();
        StdNode* parent = nodes[(index - 1) / FAN_OUT];
        node->m_parent = parent;
        parent->m_children.emplace(tagNameOf(index), node);
        nodes.push_back(node);
    }
    return nodes;
}

void BM_TreeNodeHashMultiMap_Build(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<FrameworkNode*> nodes = buildFrameworkTree();
        benchmark::DoNotOptimize(nodes.back());
        // Inside the loop, so the time covers tearing the tree down as well as building it; the
        // std variant deletes its root in the same place.
        nodes[0]->release();
    }
    state.SetItemsProcessed(state.iterations() * NODE_COUNT);
}
BENCHMARK(BM_TreeNodeHashMultiMap_Build)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMultiMapTree_Build(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<StdNode*> nodes = buildStdTree();
        benchmark::DoNotOptimize(nodes.back());
        delete nodes[0];
    }
    state.SetItemsProcessed(state.iterations() * NODE_COUNT);
}
BENCHMARK(BM_StdUnorderedMultiMapTree_Build)->Unit(benchmark::kMillisecond);

// Every node asked for its "item" children and the last of them, as a reader of elements does.
void BM_TreeNodeHashMultiMap_Query(benchmark::State& state)
{
    std::vector<FrameworkNode*> nodes = buildFrameworkTree();
    const qor::WrappedString item("item", 4);
    for (auto _ : state) {
        uint64_t found = 0;
        for (FrameworkNode* node : nodes) {
            FrameworkNode::NodeArray* items = node->findVectorOfNodes(item);
            // A node without "item" children yields null and adds nothing to the count.
            if (items == nullptr) continue;
            found += items->getSize();
            benchmark::DoNotOptimize(node->findNode(item, items->getSize() - 1));
        }
        benchmark::DoNotOptimize(found);
    }
    nodes[0]->release();
    state.SetItemsProcessed(state.iterations() * NODE_COUNT);
}
BENCHMARK(BM_TreeNodeHashMultiMap_Query)->Unit(benchmark::kMillisecond);

void BM_StdUnorderedMultiMapTree_Query(benchmark::State& state)
{
    std::vector<StdNode*> nodes = buildStdTree();
    const std::string_view item("item");
    for (auto _ : state) {
        uint64_t found = 0;
        for (StdNode* node : nodes) {
            auto range = node->m_children.equal_range(item);
            StdNode* last = nullptr;
            // The multimap gives no direct access to the last match, so the whole range is walked
            // and counted on the way. For an empty range last stays null.
            for (auto it = range.first; it != range.second; ++it, ++found) last = it->second;
            benchmark::DoNotOptimize(last);
        }
        benchmark::DoNotOptimize(found);
    }
    delete nodes[0];
    state.SetItemsProcessed(state.iterations() * NODE_COUNT);
}
BENCHMARK(BM_StdUnorderedMultiMapTree_Query)->Unit(benchmark::kMillisecond);

// ---- creation

void BM_CreateListOfObjectsThroughCoreTable(benchmark::State& state)
{
    benchSupport::startCore();
    for (auto _ : state) {
        qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
        benchmark::DoNotOptimize(list);
        list->release();
    }
}
BENCHMARK(BM_CreateListOfObjectsThroughCoreTable);

void BM_NewListOfObjects(benchmark::State& state)
{
    // Not needed for a plain new, but it puts this benchmark under the same conditions as the one
    // through the core table.
    benchSupport::startCore();
    for (auto _ : state) {
        qor::IListOfObjects* list = new qor::ListOfObjects();
        benchmark::DoNotOptimize(list);
        list->release();
    }
}
BENCHMARK(BM_NewListOfObjects);

// ---- a container call, forwarded or direct, both through the interface

const uint32_t CALL_COUNT = 1000;

// Forwarded selects the target at compile time: the wrapper itself, or the object it forwards to.
// Both are called through the same interface pointer type, so the difference in time is the cost
// of forwarding.
template <bool Forwarded>
void listCalls(benchmark::State& state)
{
    benchSupport::startCore();
    qor::WListOfObjects* wrapper = new qor::WListOfObjects();
    wrapper->initObjectInterface();
    qor::IObject* item = qor_createObject<qor::IObject>();
    // Added through the wrapper so that the list it holds has a front element, whichever target is
    // called.
    wrapper->pushBack(item);
    qor::IListOfObjects* held = dynamic_cast<qor::IListOfObjects*>(wrapper->m_interfaceObject);
    qor::IListOfObjects* target = Forwarded ? static_cast<qor::IListOfObjects*>(wrapper) : held;
    // Hides from the compiler which object target points to, so the calls in the loop remain real
    // virtual calls.
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        // A single call is very short; 1000 per iteration keep the loop's own overhead small, and
        // the item count below turns the result into calls per second.
        for (uint32_t call = 0; call < CALL_COUNT; ++call) benchmark::DoNotOptimize(target->frontConst());
    }
    // held is only borrowed from the wrapper and gets no release of its own, and it must not be
    // used after this line.
    wrapper->release();
    item->release();
    state.SetItemsProcessed(state.iterations() * CALL_COUNT);
}

void BM_ListFrontThroughWrapper(benchmark::State& state) { listCalls<true>(state); }
BENCHMARK(BM_ListFrontThroughWrapper);

void BM_ListFrontDirect(benchmark::State& state) { listCalls<false>(state); }
BENCHMARK(BM_ListFrontDirect);

} // namespace
