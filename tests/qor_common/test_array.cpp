/*
 * Exercises the growable array, its item-block helpers and the pair type through GoogleTest. Two
 * kinds of static counters carry the evidence: one follows live class items, the other follows the
 * calls to a test allocator that can be told to refuse. The fixture zeroes both before a test and,
 * once the test's locals are gone, expects no live item. Small helpers turn an array into a vector
 * of ints so that whole contents compare at once. Table-driven cases pin down single edits and
 * capacities, and a seeded random run compares long edit sequences with std::vector.
 */
#include "qor_allocator.h"
#include "qor_array.h"
#include "qor_pair.h"
#include "qor_string.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A class item that counts its live instances, so that leaks and double destruction show.
struct Tracked {
    // Rises in the constructors and falls in the destructor, so a leak leaves it above the
    // expected value and a double destruction leaves it below.
    static int s_live;
    // The value -1 marks an item that was default-constructed and never assigned, which lets tests
    // tell fresh items from copied ones.
    Tracked() : m_value(-1) { ++s_live; }
    Tracked(int value) : m_value(value) { ++s_live; }
    // Declaring the copy constructor suppresses the implicit move constructor, so constructing
    // from a temporary also lands here and is counted.
    Tracked(const Tracked& other) : m_value(other.m_value) { ++s_live; }
    // Leaves the count alone because the target must already be alive. Assigning into raw memory
    // would therefore show up later as a count that is one too low.
    Tracked& operator=(const Tracked& other) {
        m_value = other.m_value;
        return *this;
    }
    ~Tracked() { --s_live; }
    int m_value;
};
int Tracked::s_live = 0;

// Counts the calls of a test allocator and can be told to refuse memory.
struct CountingAllocator {
    static int s_allocations;
    static int s_frees;
    static int s_nullFrees;
    static bool s_refuse;
    // A refused request returns before the counter is touched, so s_allocations holds only the
    // requests passed on to qor_malloc and can be balanced against s_frees.
    static void* allocate(unsigned long size) { return s_refuse ? nullptr : (++s_allocations, qor_malloc(size)); }
    static void free(void* block) {
        // Null blocks are counted here as well as in s_nullFrees, so the number of real blocks
        // given back is s_frees - s_nullFrees.
        ++s_frees;
        if (block == nullptr) ++s_nullFrees;
        qor_free(block);
    }
    static void reset() { s_allocations = s_frees = s_nullFrees = 0, s_refuse = false; }
    // The record is returned by value, but an array keeps only a pointer to it. A test must hold
    // it in a variable that lives as long as an array still uses it.
    static qor::Allocator record() { return qor::Allocator{&allocate, nullptr, &free}; }
};
int CountingAllocator::s_allocations = 0;
int CountingAllocator::s_frees = 0;
int CountingAllocator::s_nullFrees = 0;
bool CountingAllocator::s_refuse = false;

// Copies getSize() items, not the whole capacity. For an array without a block this is the range
// from null to null + 0, which gives an empty vector.
std::vector<int> contents(const qor::Array<int>& array) {
    return std::vector<int>(array.getData(), array.getData() + array.getSize());
}

// Collects plain ints instead of copying the items, so the result adds nothing to Tracked::s_live.
std::vector<int> values(const qor::Array<Tracked>& array) {
    std::vector<int> result;
    for (unsigned long i = 0; i < array.getSize(); ++i) result.push_back(array[i].m_value);
    return result;
}

// Appends one item at a time, so the block passes through each capacity of the current model:
// under the default one, three items end in a block of 4 and four items in a block of 8.
void fill(qor::Array<int>& array, std::initializer_list<int> items) {
    for (int item : items) array.pushBack(item);
}

class ArrayTest : public ::testing::Test {
protected:
    // The counters are static and outlive a test, so without this reset one failing test would
    // spoil the numbers of the next.
    void SetUp() override {
        Tracked::s_live = 0;
        CountingAllocator::reset();
    }
    // Runs after the test body has returned, when its local arrays and items are already
    // destroyed. What is still counted then has no owner left.
    void TearDown() override { EXPECT_EQ(Tracked::s_live, 0) << "class items leaked or destroyed twice"; }
};

// ---- item blocks and Pair

TEST_F(ArrayTest, ItemBlocksConstructCopyAndDestroyClassItems) {
    // The item type has to be spelled out because it cannot be deduced from a null block. The
    // calls below deduce it from the block pointer.
    Tracked* block = qor::reallocNewArray<Tracked>(nullptr, nullptr, 0, 3);
    EXPECT_EQ(Tracked::s_live, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(block[i].m_value, -1);
    for (int i = 0; i < 3; ++i) block[i].m_value = 10 + i;

    block = qor::reallocNewArray(nullptr, block, 3, 2);  // shrink: the third item goes
    EXPECT_EQ(Tracked::s_live, 2);
    EXPECT_EQ(block[0].m_value, 10);
    EXPECT_EQ(block[1].m_value, 11);

    block = qor::reallocNewArray(nullptr, block, 2, 5);  // grow: new items are default ones
    EXPECT_EQ(Tracked::s_live, 5);
    const int expected[] = {10, 11, -1, -1, -1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(block[i].m_value, expected[i]) << i;

    qor::copyItems(block, block + 5, 0);  // a count of 0 touches nothing
    // The count must be the number of constructed items, here 5, since each of them needs its
    // destructor run; TearDown notices if some are missed.
    qor::freeNewArray(nullptr, block, 5);
}

TEST_F(ArrayTest, ItemBlocksWithAnAllocator) {
    qor::Allocator allocator = CountingAllocator::record();
    int* block = qor::reallocNewArray<int>(&allocator, nullptr, 0, 2);
    block[0] = 7;
    block[1] = 8;
    block = qor::reallocNewArray(&allocator, block, 2, 4);
    EXPECT_EQ(block[0], 7);
    EXPECT_EQ(block[1], 8);
    EXPECT_EQ(CountingAllocator::s_allocations, 2);
    // One free for two allocations: the first call had no old block and did not hand its null
    // pointer to the free function, while the second released the block of 2.
    EXPECT_EQ(CountingAllocator::s_frees, 1);

    CountingAllocator::s_refuse = true;
    // On refusal the result is null and the old block still belongs to the caller. Writing the
    // result straight into block would lose the only pointer to it.
    EXPECT_EQ(qor::reallocNewArray(&allocator, block, 4, 8), nullptr);
    EXPECT_EQ(block[1], 8) << "a refused block leaves the old one alone";

    qor::freeNewArray(&allocator, block, 4);
    qor::freeNewArray<int>(&allocator, nullptr, 0);
    // One free came from the growth to 4 and two from the calls just above, the second of those
    // with a null block.
    EXPECT_EQ(CountingAllocator::s_frees, 3);
    EXPECT_EQ(CountingAllocator::s_nullFrees, 1) << "a null block is still handed to the free function";
}

TEST_F(ArrayTest, PairCopiesMemberByMember) {
    qor::Pair<Tracked, unsigned int> pair(Tracked(5), 9u);
    qor::Pair<Tracked, unsigned int> copied(pair);
    qor::Pair<Tracked, unsigned int> assigned;
    EXPECT_EQ(assigned.m_first.m_value, -1);
    assigned = pair;
    EXPECT_EQ(copied.m_first.m_value, 5);
    EXPECT_EQ(copied.m_second, 9u);
    EXPECT_EQ(assigned.m_first.m_value, 5);
    EXPECT_EQ(assigned.m_second, 9u);
}

// ---- allocation models

TEST_F(ArrayTest, NewArrayHoldsNothingUnderTheDefaultModel) {
    qor::Array<int> array;
    EXPECT_EQ(array.getSize(), 0u);
    EXPECT_EQ(array.getAllocatedSize(), 0u);
    EXPECT_EQ(array.getData(), nullptr);
    EXPECT_EQ(array.getAllocCondition(), 1u);
    EXPECT_EQ(array.getAllocStep(), 0x20000000u);
    EXPECT_EQ(array.m_refCount, 0u);
    EXPECT_TRUE(array.isEmpty());
    EXPECT_FALSE(array.isFixedSizeDataBound());
}

// The capacity is strictly greater than the size, so a size that is itself a power of two already
// takes the next block: 3 items get 4, 4 items get 8, and 8 items get 16.
TEST_F(ArrayTest, DefaultModelCapacityIsThePowerOfTwoAboveTheSize) {
    qor::Array<int> array;
    std::vector<unsigned long> capacities;
    for (int i = 0; i < 8; ++i) {
        array.pushBack(i);
        capacities.push_back(array.getAllocatedSize());
    }
    EXPECT_EQ(capacities, (std::vector<unsigned long>{2, 4, 4, 8, 8, 8, 8, 16}));

    qor::Array<int> four;
    fill(four, {1, 2, 3, 4});
    EXPECT_EQ(four.getAllocatedSize(), 8u);
    // Going from 4 items to 3 crosses a boundary downwards, so popBack moves the items into a
    // block of 4 and must still return the item it dropped.
    EXPECT_EQ(four.popBack(), 4);
    EXPECT_EQ(four.getAllocatedSize(), 4u) << "the block shrinks at the same boundaries";
    EXPECT_EQ(contents(four), (std::vector<int>{1, 2, 3}));

    qor::Array<int> ten;
    ASSERT_TRUE(ten.resize(10, 0, 0));
    ASSERT_TRUE(ten.resize(0, 0, 0));
    EXPECT_EQ(ten.getSize(), 0u);
    // The smallest power of two above 0 is 1, so resizing to nothing keeps a block of one item
    // under this model.
    EXPECT_EQ(ten.getAllocatedSize(), 1u);
}

// The two vectors run in parallel: sizes[i] is requested on the same array after sizes[i - 1], and
// capacities[i] is expected right after it. The order matters because under condition 6 a capacity
// depends on the block already there.
struct ModelCase {
    unsigned int condition;
    unsigned int step;
    std::vector<unsigned long> sizes;
    std::vector<unsigned long> capacities;
};

TEST_F(ArrayTest, AllocationModelsDecideTheCapacity) {
    // Condition 1 recomputes the capacity for the new size, while condition 6 keeps a block that
    // is large enough. With step 16, 17 items round up to 32 and 3 items fall back to 16. With
    // condition 6 and step 4, 5 items take 8, 1 item keeps that 8, and 9 items take 12. Step 0
    // gives the exact size, and step 0x10000000 gives twice the requested size whenever a new
    // block is needed, so 3 items take 6.
    const ModelCase cases[] = {
        {6, 0x10000000, {1, 2, 3}, {2, 2, 6}},
        {1, 16, {1, 16, 17, 3}, {16, 16, 32, 16}},
        {1, 0, {5, 3, 9}, {5, 3, 9}},
        {1, 1, {4}, {4}},
        {6, 0, {5, 3, 9, 2}, {5, 5, 9, 9}},
        {6, 4, {5, 1, 9}, {8, 8, 12}},
        {1, 0x20000000, {4, 5, 1}, {8, 8, 2}},
    };
    for (const ModelCase& test : cases) {
        qor::Array<int> array;
        ASSERT_TRUE(array.setAllocationModel(test.condition, test.step));
        for (size_t i = 0; i < test.sizes.size(); ++i) {
            ASSERT_TRUE(array.resize(test.sizes[i], 0, 0));
            EXPECT_EQ(array.getAllocatedSize(), test.capacities[i])
                << "condition " << test.condition << " step " << test.step << " size " << test.sizes[i];
        }
    }
}

// pushBack and pushBackRange place items directly while the block stays: they must keep or replace
// it exactly where resize would, under every model, also after a model change left a block that
// the new model would not have made.
TEST_F(ArrayTest, AppendsKeepOrReplaceTheBlockAsResizeDoes) {
    const ModelCase models[] = {
        {1, 0x20000000, {}, {}}, {1, 16, {}, {}}, {1, 0, {}, {}}, {6, 0x20000000, {}, {}}, {6, 0, {}, {}}, {6, 4, {}, {}},
    };
    for (const ModelCase& model : models) {
        // A start of 3 leaves an exact block of 3, which the power-of-two model would have made 4.
        // A start of 0 leaves no block at all.
        for (unsigned long start : {0ul, 3ul}) {
            qor::Array<int> appended;
            qor::Array<int> resized;
            // A block of `start` exact items first, then the model under test.
            for (qor::Array<int>* array : {&appended, &resized}) {
                ASSERT_TRUE(array->setAllocationModel(1, 0));
                ASSERT_TRUE(array->resize(start, 0, 0));
                for (unsigned long i = 0; i < start; ++i) (*array)[i] = static_cast<int>(i);
                // Switching the model does not touch the block by itself, so both arrays enter the
                // loop with the same old block and the new rules.
                ASSERT_TRUE(array->setAllocationModel(model.condition, model.step));
            }
            for (int i = 0; i < 40; ++i) {
                const int values[3] = {i, -i, i * 2};
                // Even rounds append one item and odd rounds three, so sizes step by 1 and 3 in
                // turn and 80 items are added in total. Block boundaries are thus met both exactly
                // and by jumping over them.
                if (i % 2 == 0)
                    appended.pushBack(values[0]);
                else
                    appended.pushBackRange(values, 3);
                // Read before the resize, because it is also the index at which the new items are
                // written.
                const unsigned long before = resized.getSize();
                const unsigned long count = i % 2 == 0 ? 1 : 3;
                ASSERT_TRUE(resized.resize(before + count, 0, 0));
                for (unsigned long k = 0; k < count; ++k) resized[before + k] = values[k];
                ASSERT_EQ(appended.getAllocatedSize(), resized.getAllocatedSize())
                    << "condition " << model.condition << " step " << model.step << " start " << start << " round " << i;
            }
            EXPECT_EQ(contents(appended), contents(resized));
        }
    }
}

// With step 0 a size of 0 means a capacity of 0, so the block is released and the pointer becomes
// null. The next append must be able to start from that state again.
TEST_F(ArrayTest, ExactCapacityOfZeroHoldsNoBlock) {
    qor::Array<Tracked> array;
    ASSERT_TRUE(array.setAllocationModel(1, 0));
    array.pushBack(Tracked(1));
    ASSERT_TRUE(array.resize(0, 0, 0));
    EXPECT_EQ(array.getAllocatedSize(), 0u);
    EXPECT_EQ(array.getData(), nullptr);
    array.pushBack(Tracked(2));
    EXPECT_EQ(array[0].m_value, 2);
}

// The model change itself is accepted and keeps the block of 4 made under the default model. From
// then on each size change fails, even resize(3) on an array of three items, and pushBack drops
// its item because the caller here gets no result to test.
TEST_F(ArrayTest, DoublingUnderTheDefaultConditionRefusesEverySizeChange) {
    qor::Array<int> array;
    fill(array, {1, 2, 3});
    ASSERT_EQ(array.setAllocationModel(1, 0x10000000), 1);
    const int item = 9;
    EXPECT_FALSE(array.resize(3, 0, 0));
    EXPECT_FALSE(array.resize(5, 0, 0));
    EXPECT_FALSE(array.insert(&item, 0, 1, 0));
    EXPECT_FALSE(array.remove(0, 1, 0));
    array.pushBack(item);
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3})) << "nothing may change, not even by remove";
    EXPECT_EQ(array.getAllocatedSize(), 4u);
}

// Conditions 1 and 6 can be exchanged freely, while 0 and 2 are rejected and leave the current
// condition in place. Binding fixed-size data sets condition 0, and setAllocationModel cannot lead
// out of it, so the array cannot start treating the caller's memory as its own.
TEST_F(ArrayTest, AllocationModelMovesOnlyBetweenOwnedBlockConditions) {
    qor::Array<int> array;
    EXPECT_EQ(array.setAllocationModel(2, 0), 0);
    EXPECT_EQ(array.setAllocationModel(0, 0), 0);
    EXPECT_EQ(array.getAllocCondition(), 1u);
    EXPECT_EQ(array.setAllocationModel(6, 3), 1);
    EXPECT_EQ(array.setAllocationModel(1, 16), 1);
    EXPECT_EQ(array.getAllocStep(), 16u);

    int items[4] = {1, 2, 3, 4};
    array.bindFixedSizeData(items, 4);
    EXPECT_EQ(array.setAllocationModel(1, 16), 0);
    EXPECT_EQ(array.getAllocCondition(), 0u);
}

// ---- insert, remove, replace

struct EditCase {
    const char* name;
    std::vector<int> before;
    std::vector<int> source;
    unsigned long position;
    bool_t fromEnd;
    bool expectedResult;
    std::vector<int> after;
};

TEST_F(ArrayTest, InsertOpensRoomBeforeThePosition) {
    // A position equal to the size is valid and appends; one beyond it fails. Counted from the
    // end, the index is size - position: position 1 in three items is index 2, so the 8 lands
    // before the 3. An empty source counts as failure, not as a successful no-op.
    const EditCase cases[] = {
        {"two in the middle", {1, 2, 3}, {8, 9}, 1, 0, true, {1, 8, 9, 2, 3}},
        {"counted from the end", {1, 2, 3}, {8}, 1, 1, true, {1, 2, 8, 3}},
        {"at the end", {1, 2, 3}, {8}, 3, 0, true, {1, 2, 3, 8}},
        {"at the front", {1, 2, 3}, {8}, 0, 0, true, {8, 1, 2, 3}},
        {"past the end", {1, 2, 3}, {8}, 4, 0, false, {1, 2, 3}},
        {"nothing to insert", {1, 2, 3}, {}, 1, 0, false, {1, 2, 3}},
        {"into an empty array", {}, {8, 9}, 0, 0, true, {8, 9}},
    };
    for (const EditCase& test : cases) {
        qor::Array<int> array;
        for (int item : test.before) array.pushBack(item);
        EXPECT_EQ(array.insert(test.source.data(), test.position, test.source.size(), test.fromEnd) != 0,
                  test.expectedResult)
            << test.name;
        EXPECT_EQ(contents(array), test.after) << test.name;
    }
}

// One removal; position and count are passed on unchanged, so rejected combinations can be listed
// beside valid ones.
struct RemoveCase {
    std::vector<int> before;
    unsigned long position;
    unsigned long count;
    bool_t fromEnd;
    bool expectedResult;
    std::vector<int> after;
};

// Order is not kept. When more items follow the hole than were removed, the last count items fill
// it: removing 2 at index 0 of {1, 2, 3, 4, 5} copies 4 and 5 to the front and leaves {4, 5, 3}.
// Otherwise the shorter tail slides down, as in {1, 2, 3, 4} without 2 and 3. A range that runs
// past the end is rejected, not clipped, and so is a count of 0.
TEST_F(ArrayTest, RemoveFillsTheHoleFromTheEnd) {
    const RemoveCase cases[] = {
        {{1, 2, 3, 4, 5}, 1, 1, 0, true, {1, 5, 3, 4}},
        {{1, 2, 3, 4}, 1, 2, 0, true, {1, 4}},
        {{1, 2, 3, 4, 5}, 0, 2, 0, true, {4, 5, 3}},
        {{1, 2, 3, 4, 5}, 1, 1, 1, true, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, 2, 2, 0, true, {1, 2}},
        {{1, 2, 3, 4}, 3, 3, 0, false, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, 5, 1, 0, false, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, 0, 0, 0, false, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, 0, 4, 0, true, {}},
    };
    for (const RemoveCase& test : cases) {
        qor::Array<int> array;
        for (int item : test.before) array.pushBack(item);
        EXPECT_EQ(array.remove(test.position, test.count, test.fromEnd) != 0, test.expectedResult)
            << "remove(" << test.position << ", " << test.count << ", " << int(test.fromEnd) << ")";
        EXPECT_EQ(contents(array), test.after)
            << "remove(" << test.position << ", " << test.count << ", " << int(test.fromEnd) << ")";
    }
}

// The return value is the number of items written. Owned blocks grow as needed: three items at
// index 2 of three overwrite one and add two. Bound data cannot grow, so the same call writes just
// the one item that fits. A position beyond the size writes nothing.
TEST_F(ArrayTest, ReplaceGrowsOwnedBlocksAndClipsFixedSizeData) {
    const int source[] = {7, 8, 9};
    qor::Array<int> growable;
    fill(growable, {1, 2, 3});
    EXPECT_EQ(growable.replace(source, 2, 3, 0), 3u);
    EXPECT_EQ(contents(growable), (std::vector<int>{1, 2, 7, 8, 9}));
    EXPECT_EQ(growable.replace(source, 6, 1, 0), 0u);
    EXPECT_EQ(growable.replace(source, 0, 0, 0), 0u);
    EXPECT_EQ(growable.replace(source, 1, 1, 1), 1u);
    EXPECT_EQ(contents(growable), (std::vector<int>{1, 2, 7, 8, 7}));

    int bound[3] = {1, 2, 3};
    qor::Array<int> fixed;
    fixed.bindFixedSizeData(bound, 3);
    EXPECT_EQ(fixed.replace(source, 2, 3, 0), 1u);
    EXPECT_EQ(bound[2], 7);
    EXPECT_EQ(fixed.getSize(), 3u);
}

TEST_F(ArrayTest, ClassItemsSurviveEditsWithoutLeaks) {
    qor::Array<Tracked> array;
    const Tracked source[] = {Tracked(7), Tracked(8)};
    for (int i = 0; i < 5; ++i) array.pushBack(Tracked(i));
    // The content goes from {0, 1, 2, 3, 4} to {0, 7, 8, 1, 2, 3, 4}. The removal then moves the
    // last item, 4, to the front, and the replace at index 6, now the size, appends 7 and 8.
    ASSERT_TRUE(array.insert(source, 1, 2, 0));
    ASSERT_TRUE(array.remove(0, 1, 0));
    EXPECT_EQ(array.replace(source, 6, 2, 0), 2u);
    std::vector<int> values;
    for (unsigned long i = 0; i < array.getSize(); ++i) values.push_back(array[i].m_value);
    EXPECT_EQ(values, (std::vector<int>{4, 7, 8, 1, 2, 3, 7, 8}));
    EXPECT_EQ(array.popBack().m_value, 8);
    // The 2 stands for the source items. The rest is counted by capacity, not by size, since slots
    // beyond the size hold live items too: after the pop there are 7 items in a block of 8, which
    // makes 10.
    EXPECT_EQ(Tracked::s_live, 2 + static_cast<int>(array.getAllocatedSize()))
        << "all items of the block are constructed";
}

// ---- resize gaps

TEST_F(ArrayTest, ResizeMovesTheLastItemsUpToOpenAGap) {
    qor::Array<int> replaced;
    fill(replaced, {1, 2, 3});
    ASSERT_EQ(replaced.getAllocatedSize(), 4u);
    // The second argument is how many of the last items move and the third how far they move up.
    // Items 2 and 3 go from indexes 1 and 2 to 2 and 3; the slots at 1 and 4 are left for the
    // caller to fill, so they are not checked.
    ASSERT_TRUE(replaced.resize(5, 2, 1));
    EXPECT_EQ(replaced.getAllocatedSize(), 8u);
    EXPECT_EQ(replaced[0], 1);
    EXPECT_EQ(replaced[2], 2);
    EXPECT_EQ(replaced[3], 3);

    qor::Array<int> kept;
    fill(kept, {1, 2, 3, 4});
    const int* block = kept.getData();
    // Source and target overlap inside the same block: indexes 1 to 3 move to 3 to 5. Copying from
    // the front would overwrite the 4 at index 3 before it was read, so kept[5] is the check that
    // matters.
    ASSERT_TRUE(kept.resize(6, 3, 2));
    EXPECT_EQ(kept.getData(), block);
    EXPECT_EQ(kept[0], 1);
    EXPECT_EQ(kept[3], 2);
    EXPECT_EQ(kept[4], 3);
    EXPECT_EQ(kept[5], 4);

    qor::Array<int> clipped;
    fill(clipped, {1, 2, 3, 4});
    ASSERT_TRUE(clipped.resize(5, 3, 2));  // the gap is clipped to the growth of 1
    EXPECT_EQ(clipped[0], 1);
    EXPECT_EQ(clipped[2], 2);
    EXPECT_EQ(clipped[3], 3);
    EXPECT_EQ(clipped[4], 4);
}

TEST_F(ArrayTest, CountsAboveTheSizeAreClipped) {
    qor::Array<Tracked> array;
    for (int i = 0; i < 3; ++i) array.pushBack(Tracked(i));
    ASSERT_TRUE(array.resize(12, 50, 2));  // moves all three items, no more
    EXPECT_EQ(array[2].m_value, 0);
    EXPECT_EQ(array[4].m_value, 2);

    Tracked out[20];
    // The count is clipped to the 12 items present. They arrive in array order from out[0] on, so
    // out[4] receives what was at index 4.
    array.popBackRange(out, 20);
    EXPECT_EQ(array.getSize(), 0u);
    EXPECT_EQ(out[4].m_value, 2);
}

// ---- sources inside the array

TEST_F(ArrayTest, SourcesInsideTheArrayAreReadBeforeTheBlockChanges) {
    qor::Array<Tracked> array;
    array.pushBack(Tracked(1));
    array.pushBack(Tracked(2));
    array.pushBack(Tracked(3));
    array.pushBack(array[0]);  // the fourth item needs a new block while the item is read
    ASSERT_EQ(array.getAllocatedSize(), 8u);
    // The source covers indexes 1 to 3, which hold 2, 3, 1. Opening room at the front shifts those
    // very slots, so the values have to be taken before the shift.
    ASSERT_TRUE(array.insert(&array[1], 0, 3, 0));  // the block stays but its items move
    // Writing at the size of 7 needs 10 items and thus a new block of 16, while the source still
    // points into the old block of 8.
    EXPECT_EQ(array.replace(&array[0], 7, 3, 0), 3u);
    std::vector<int> values;
    for (unsigned long i = 0; i < array.getSize(); ++i) values.push_back(array[i].m_value);
    EXPECT_EQ(values, (std::vector<int>{2, 3, 1, 1, 2, 3, 1, 2, 3, 1}));

    qor::Array<int> numbers;
    numbers.pushBack(5);
    numbers.pushBack(numbers[0]);
    // Two items become four, so the block of 4 gives way to one of 8 while the range is being read
    // from the old one.
    numbers.pushBackRange(numbers.getData(), 2);
    EXPECT_EQ(contents(numbers), (std::vector<int>{5, 5, 5, 5}));
}

// ---- fixed-size data, initial data, unbinding

TEST_F(ArrayTest, FixedSizeDataIsReadAndWrittenButNeverResizedOrFreed) {
    Tracked items[4] = {Tracked(1), Tracked(2), Tracked(3), Tracked(4)};
    {
        qor::Array<Tracked> array;
        array.bindFixedSizeData(items, 4);
        EXPECT_EQ(array.getSize(), 4u);
        EXPECT_EQ(array.getAllocatedSize(), 4u);
        EXPECT_TRUE(array.isFixedSizeDataBound());
        EXPECT_EQ(array.getAllocStep(), 0u);
        array.pushBack(Tracked(5));
        EXPECT_EQ(array.getSize(), 4u);
        // popBack returns a value even though the size change is refused, so on bound data
        // repeated pops keep giving the same last item.
        EXPECT_EQ(array.popBack().m_value, 4);
        EXPECT_EQ(array.getSize(), 4u) << "the last item is copied out but stays";
        EXPECT_FALSE(array.resize(2, 0, 0));
        EXPECT_FALSE(array.remove(0, 1, 0));
        EXPECT_FALSE(array.insert(items, 0, 1, 0));

        array.setOverridePosition(2);  // must not take the caller's block over
        EXPECT_TRUE(array.isFixedSizeDataBound());
        EXPECT_EQ(array.getSize(), 4u);

        qor::Array<Tracked> sharing;
        // Copying a bound array shares the caller's memory, where copying an owned one duplicates
        // the items. Both arrays then point at items, which must outlive them.
        sharing.copy(&array);
        EXPECT_EQ(sharing.getData(), items);
        EXPECT_TRUE(sharing.isFixedSizeDataBound());
    }
    EXPECT_EQ(items[3].m_value, 4);
    EXPECT_EQ(Tracked::s_live, 4) << "the bound items were not destroyed";
}

TEST_F(ArrayTest, InitialDataIsTakenOverAndUnbindingHandsTheBlockBack) {
    // The block comes from qor_malloc because the array takes ownership and will release it with
    // qor_free.
    int* block = static_cast<int*>(qor_malloc(3 * sizeof(int)));
    block[0] = 1, block[1] = 2, block[2] = 3;
    qor::Array<int> array;
    qor::Allocator allocator = CountingAllocator::record();
    array.setAllocatorUnsafe(&allocator);
    array.bindInitialData(block, 3);
    // Binding drops the allocator set just before. Otherwise the array would hand a block to a
    // free function that did not allocate it.
    EXPECT_EQ(array.m_allocator, nullptr);
    EXPECT_EQ(array.getAllocCondition(), 1u);
    array.pushBack(4);  // replaces the taken-over block through qor_free
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3, 4}));

    int* out = nullptr;
    unsigned long size = 0;
    array.unbindData(&out, &size);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(array.getData(), nullptr);
    EXPECT_EQ(array.getAllocatedSize(), 0u);
    EXPECT_EQ(array.getSize(), 0u);
    // After unbinding, the array has forgotten the block, so releasing it is up to the caller.
    qor_free(out);
    EXPECT_EQ(CountingAllocator::s_allocations, 0);
}

TEST_F(ArrayTest, OverridePositionRewindsOverABlockThatStays) {
    qor::Array<int> array;
    fill(array, {1, 2, 3, 4, 5});
    const int* block = array.getData();
    // Sets the size to 2 without touching the items and switches to condition 6. Under condition 1
    // a size of 2 would call for a block of 4 and the later items would not stay in place.
    array.setOverridePosition(2);
    EXPECT_EQ(array.getSize(), 2u);
    EXPECT_EQ(array.getAllocCondition(), 6u);
    ASSERT_TRUE(array.resize(5, 0, 0));
    EXPECT_EQ(array.getData(), block);
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3, 4, 5}));
    // A position beyond the capacity is clipped to it, so the size becomes 8, the whole block.
    array.setOverridePosition(20);
    EXPECT_EQ(array.getSize(), 8u);
}

// ---- copy, swap, ownership

TEST_F(ArrayTest, CopyDuplicatesUnderTheDefaultModel) {
    qor::Allocator allocator = CountingAllocator::record();
    qor::Array<Tracked> source;
    source.setAllocatorUnsafe(&allocator);
    ASSERT_TRUE(source.setAllocationModel(6, 0x10000000));
    for (int i = 1; i <= 3; ++i) source.pushBack(Tracked(i));

    qor::Array<Tracked> target;
    target.setAllocatorUnsafe(&allocator);
    target.pushBack(Tracked(9));
    target.copy(&source);
    EXPECT_EQ(target.getSize(), 3u);
    EXPECT_EQ(target.getAllocatedSize(), 4u);
    EXPECT_EQ(target.m_allocator, nullptr);
    EXPECT_EQ(target.getAllocCondition(), 1u);
    EXPECT_EQ(target[2].m_value, 3);
    EXPECT_NE(target.getData(), source.getData());

    // Releasing the old items before reading the source would empty the array here, because both
    // are the same object.
    target.copy(&target);  // copying onto itself keeps everything
    EXPECT_EQ(target.getSize(), 3u);
    EXPECT_EQ(target[0].m_value, 1);

    qor::Array<Tracked> constructed(source);
    EXPECT_EQ(constructed[1].m_value, 2);
}

// The allocator travels with the block, so each block is still released by the function that
// matches it. The reference count belongs to the array object and its holders, not to the content,
// so it stays.
TEST_F(ArrayTest, SwapExchangesEverythingButTheCounts) {
    qor::Allocator allocator = CountingAllocator::record();
    qor::Array<int> first;
    fill(first, {1, 2, 3});
    first.addRef();
    qor::Array<int> second;
    second.setAllocatorUnsafe(&allocator);
    ASSERT_TRUE(second.setAllocationModel(6, 7));
    second.pushBack(9);
    first.swap(second);
    EXPECT_EQ(contents(first), (std::vector<int>{9}));
    EXPECT_EQ(first.getAllocCondition(), 6u);
    EXPECT_EQ(first.getAllocStep(), 7u);
    EXPECT_EQ(first.m_allocator, &allocator);
    EXPECT_EQ(contents(second), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second.m_allocator, nullptr);
    EXPECT_EQ(first.m_refCount, 1u);
    EXPECT_EQ(second.m_refCount, 0u);
}

TEST_F(ArrayTest, ReleaseDeletesOnlyAtACountOfZero) {
    // Must come from new, since the last release deletes it. A count of 0 still means one holder:
    // after one addRef the first release only lowers the count to 0, and the second one deletes.
    qor::Array<Tracked>* array = new qor::Array<Tracked>();
    array->pushBack(Tracked(1));
    EXPECT_EQ(array->addRef(), array);
    array->release();
    EXPECT_EQ(array->m_refCount, 0u);
    EXPECT_EQ(array->getSize(), 1u);
    array->release();  // deletes: the fixture checks no item is left alive
}

// An empty array still has to return something, so popBack builds a default item and allocates no
// block for it.
TEST_F(ArrayTest, PopBackOfAnEmptyArrayGivesADefaultItem) {
    qor::Array<Tracked> array;
    EXPECT_EQ(array.popBack().m_value, -1);
    EXPECT_EQ(array.getAllocatedSize(), 0u);
    qor::Array<qor::String> strings;
    qor::String popped = strings.popBack();
    EXPECT_EQ(popped.m_size, 1u);
    EXPECT_EQ(strings.getSize(), 0u);
}

TEST_F(ArrayTest, AllocatorRefusalLeavesTheArrayUnchanged) {
    qor::Allocator allocator = CountingAllocator::record();
    qor::Array<int> array;
    array.setAllocatorUnsafe(&allocator);
    fill(array, {1, 2, 3});
    CountingAllocator::s_refuse = true;
    const int item = 4;
    EXPECT_FALSE(array.resize(9, 0, 0));
    EXPECT_FALSE(array.insert(&item, 0, 1, 0));
    array.pushBack(item);  // a fourth item needs a block of 8
    EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(array.getAllocatedSize(), 4u);
    // Two items also want a block of 4, so the pop needs no allocation and succeeds while the
    // allocator is refusing.
    EXPECT_EQ(array.popBack(), 3) << "shrinking to 2 keeps the block of 4";
    CountingAllocator::s_refuse = false;
    array.clear();
    EXPECT_EQ(CountingAllocator::s_allocations, CountingAllocator::s_frees);
}

TEST_F(ArrayTest, RefusedShrinkingRemoveChangesNothing) {
    qor::Allocator allocator = CountingAllocator::record();
    qor::Array<int> array;
    array.setAllocatorUnsafe(&allocator);
    fill(array, {0, 1, 2, 3, 4});
    CountingAllocator::s_refuse = true;
    // The new block has to be obtained before the hole is filled. Otherwise the failed call would
    // leave the items already rearranged.
    EXPECT_FALSE(array.remove(0, 2, 0)) << "three items want a block of 4 instead of 8";
    EXPECT_EQ(contents(array), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(array.getAllocatedSize(), 8u);
    CountingAllocator::s_refuse = false;
    EXPECT_TRUE(array.remove(0, 2, 0));
    EXPECT_EQ(contents(array), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(array.getAllocatedSize(), 4u);
    array.clear();
    EXPECT_EQ(CountingAllocator::s_allocations, CountingAllocator::s_frees);
}

// Pops and removes under each allocation condition: a refused shrink still hands the last items
// out and keeps every item; a shrink into a new block carries as many items as the block holds,
// so growing within its capacity brings the dropped ones back.
TEST_F(ArrayTest, PopsAndRemovesUnderEachAllocationCondition) {
    enum class Model { FixedSizeData, PowerOfTwo, RefusingAllocator, DoublingFollowingSize, GrowOnly };
    enum class Operation { PopBack, PopBackRange, Remove };
    // A table row. For pops, handedOut lists what is copied out even if the size change is then
    // refused; contents and capacity describe the array afterwards. growTo must lie within
    // capacity, as the test expects the same block after growing.
    struct Case {
        const char* name;
        Model model;
        Operation operation;
        unsigned long position, count;     // position for remove only
        std::vector<int> handedOut;        // what the pop copies out
        bool removed;                      // the result of remove
        std::vector<int> contents;         // after the operation
        unsigned long capacity;
        unsigned long growTo;              // a growth within that capacity (0: none)
        std::vector<int> grown;
    };
    using A = qor::Array<Tracked>;
    // Each case starts from {1, 2, 3, 4, 5} in a block of 8, or of 5 when bound. Popping 3 under
    // the power-of-two model leaves {1, 2} in a new block of 4 that also received the old items 3
    // and 4, so growing to 3 shows the 3 again. Removing 3 at the front slides 4 and 5 down over 1
    // and 2, and the old 3 reappears at index 2.
    const Case cases[] = {
        {"fixed popBack", Model::FixedSizeData, Operation::PopBack, 0, 1, {5}, false, {1, 2, 3, 4, 5}, 5, 0, {}},
        {"fixed popBackRange", Model::FixedSizeData, Operation::PopBackRange, 0, 2, {4, 5}, false,
         {1, 2, 3, 4, 5}, 5, 0, {}},
        {"fixed remove", Model::FixedSizeData, Operation::Remove, 0, 2, {}, false, {1, 2, 3, 4, 5}, 5, 0, {}},
        {"doubling popBack", Model::DoublingFollowingSize, Operation::PopBack, 0, 1, {5}, false,
         {1, 2, 3, 4, 5}, 8, 0, {}},
        {"doubling popBackRange", Model::DoublingFollowingSize, Operation::PopBackRange, 0, 2, {4, 5}, false,
         {1, 2, 3, 4, 5}, 8, 0, {}},
        {"doubling remove", Model::DoublingFollowingSize, Operation::Remove, 0, 2, {}, false, {1, 2, 3, 4, 5}, 8, 0,
         {}},
        {"refused popBackRange", Model::RefusingAllocator, Operation::PopBackRange, 0, 3, {3, 4, 5}, false,
         {1, 2, 3, 4, 5}, 8, 0, {}},
        {"refused remove", Model::RefusingAllocator, Operation::Remove, 0, 2, {}, false, {1, 2, 3, 4, 5}, 8, 0, {}},
        {"power of two popBackRange", Model::PowerOfTwo, Operation::PopBackRange, 0, 3, {3, 4, 5}, false, {1, 2}, 4,
         3, {1, 2, 3}},
        {"power of two remove", Model::PowerOfTwo, Operation::Remove, 0, 3, {}, true, {4, 5}, 4, 3, {4, 5, 3}},
        {"grow only popBackRange", Model::GrowOnly, Operation::PopBackRange, 0, 3, {3, 4, 5}, false, {1, 2}, 8, 5,
         {1, 2, 3, 4, 5}},
        {"grow only remove", Model::GrowOnly, Operation::Remove, 1, 1, {}, true, {1, 5, 3, 4}, 8, 5,
         {1, 5, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so the loop has to reset the counters
        // itself.
        CountingAllocator::reset();
        qor::Allocator allocator = CountingAllocator::record();
        // Built in each case, even when the model does not bind it, so that five live items remain
        // at the end whichever model runs.
        Tracked bound[5] = {Tracked(1), Tracked(2), Tracked(3), Tracked(4), Tracked(5)};
        {
            A array;
            array.setAllocatorUnsafe(&allocator);
            if (c.model == Model::FixedSizeData) {
                array.bindFixedSizeData(bound, 5);
            } else {
                // Filled under the default model and before refusal starts, because the doubling
                // model with this condition would reject the appends.
                for (int i = 1; i <= 5; ++i) array.pushBack(Tracked(i));
            }
            if (c.model == Model::DoublingFollowingSize) {
                ASSERT_TRUE(array.setAllocationModel(A::ALLOC_CONDITION_FOLLOW_SIZE, A::ALLOC_STEP_DOUBLING));
            }
            if (c.model == Model::GrowOnly) {
                ASSERT_TRUE(array.setAllocationModel(A::ALLOC_CONDITION_GROW_ONLY, A::ALLOC_STEP_DOUBLING));
            }
            CountingAllocator::s_refuse = c.model == Model::RefusingAllocator;

            std::vector<int> handedOut;
            bool removed = false;
            if (c.operation == Operation::PopBack) {
                handedOut.push_back(array.popBack().m_value);
            } else if (c.operation == Operation::PopBackRange) {
                Tracked out[3];
                array.popBackRange(out, c.count);
                for (unsigned long i = 0; i < c.count; ++i) handedOut.push_back(out[i].m_value);
            } else {
                removed = array.remove(c.position, c.count, 0);
            }
            EXPECT_EQ(handedOut, c.handedOut);
            EXPECT_EQ(removed, c.removed);
            EXPECT_EQ(values(array), c.contents);
            EXPECT_EQ(array.getAllocatedSize(), c.capacity);

            if (c.growTo != 0) {
                const Tracked* block = array.getData();
                ASSERT_TRUE(array.resize(c.growTo, 0, 0));
                EXPECT_EQ(array.getData(), block) << "the growth stays within the block";
                EXPECT_EQ(values(array), c.grown);
            }
            CountingAllocator::s_refuse = false;
        }
        // Checked after the inner scope has destroyed the array. Null frees are taken out because
        // they match no allocation.
        EXPECT_EQ(CountingAllocator::s_allocations, CountingAllocator::s_frees - CountingAllocator::s_nullFrees);
        EXPECT_EQ(Tracked::s_live, 5) << "only the bound items are left";
    }
}

// ---- randomized differential check against std::vector

TEST_F(ArrayTest, RandomEditsMatchAVectorOracle) {
    // A fixed seed makes a failing step repeatable. The raw output is reduced with % because the
    // distributions of the standard library may give different values on different platforms.
    std::mt19937 random(20240611u);
    qor::Array<int> array;
    std::vector<int> oracle;
    for (int step = 0; step < 4000; ++step) {
        const unsigned long size = oracle.size();
        const int value = static_cast<int>(random() % 1000);
        switch (random() % 6) {
        case 0:
            array.pushBack(value);
            oracle.push_back(value);
            break;
        case 1: {
            // The 0 for an empty oracle is only a placeholder; the result of popping an empty
            // array is not compared.
            const int expected = oracle.empty() ? 0 : oracle.back();
            const int popped = array.popBack();
            if (!oracle.empty()) {
                EXPECT_EQ(popped, expected);
                oracle.pop_back();
            }
            break;
        }
        case 2: {
            // The modulus size + 1 includes the position just behind the last item, so appending
            // by insert is covered too.
            const unsigned long position = random() % (size + 1);
            const int items[3] = {value, value + 1, value + 2};
            const unsigned long count = 1 + random() % 3;
            ASSERT_TRUE(array.insert(items, position, count, 0));
            oracle.insert(oracle.begin() + position, items, items + count);
            break;
        }
        case 3: {
            // Must come before the modulus below, which would divide by zero on an empty array.
            if (size == 0) break;
            const unsigned long position = random() % size;
            const unsigned long count = 1 + random() % (size - position);
            ASSERT_TRUE(array.remove(position, count, 0));
            // the hole takes the last items when they outnumber the tail, else the tail slides down
            const unsigned long end = position + count;
            const unsigned long tail = size - end;
            // With 10 items, removing 3 at index 2 leaves a tail of 5, so the items at 7 to 9 go
            // to 2 to 4. Removing 3 at index 6 leaves a tail of 1, and index 9 slides to 6. In the
            // second branch the ranges may overlap, which std::copy allows because the target
            // starts before the source.
            if (tail > count)
                std::copy(oracle.end() - count, oracle.end(), oracle.begin() + position);
            else
                std::copy(oracle.begin() + end, oracle.end(), oracle.begin() + position);
            oracle.resize(size - count);
            break;
        }
        case 4: {
            const unsigned long position = random() % (size + 1);
            const int items[2] = {value, -value};
            ASSERT_EQ(array.replace(items, position, 2, 0), 2u);
            // Grows the oracle only when the two items reach past its end; replacing in the middle
            // keeps the size.
            if (oracle.size() < position + 2) oracle.resize(position + 2);
            oracle[position] = items[0];
            oracle[position + 1] = items[1];
            break;
        }
        case 5:
            // Clears in about one of 48 steps, so that the array has time to grow in between. The
            // other draws of this case change nothing.
            if (random() % 8 == 0) {
                array.clear();
                oracle.clear();
            }
            break;
        }
        ASSERT_EQ(contents(array), oracle) << "step " << step;
        // A cleared array has no block and a capacity of 0, while one emptied by pops or removes
        // keeps a block of 1. The size alone cannot tell the two apart, so the data pointer
        // decides which value is expected.
        ASSERT_EQ(array.getAllocatedSize(), array.getData() ? qor_getNearestPowerOfTwo(oracle.size(), nullptr) : 0u)
            << "step " << step;
    }
}

} // namespace
