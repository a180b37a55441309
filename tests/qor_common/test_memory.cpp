#include "qor_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct RoundingCase {
    unsigned long requested;
    unsigned long counted;
};

TEST(Memory, BlocksAreCountedByRoundedSizeAndReleasedExactly) {
    const RoundingCase cases[] = {{1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
    unsigned long before = qor_getProcessMemoryAmount();
    void* blocks[5];
    unsigned long expected = 0;
    for (int i = 0; i < 5; ++i) {
        blocks[i] = qor_tryMalloc(cases[i].requested);
        ASSERT_NE(blocks[i], nullptr);
        expected += cases[i].counted;
        // The whole rounded area belongs to the caller.
        std::memset(blocks[i], 0xAB, cases[i].counted);
    }
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, expected);
    for (void* block : blocks) qor_free(block);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

// Each thread counts on its own; blocks that change threads and threads that end keep the sum exact.
TEST(Memory, CountIsExactAcrossThreadsAndTheirEnd) {
    const unsigned long before = qor_getProcessMemoryAmount();
    void* fromWorker[3] = {};
    std::thread worker([&fromWorker] {
        for (int i = 0; i < 3; ++i) fromWorker[i] = qor_malloc(8 * (i + 1));
    });
    worker.join();
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, 8u + 16u + 24u);

    void* fromMain = qor_malloc(40);
    // Figures are read once the threads are joined: their own records may be counted blocks.
    std::thread freer([&fromMain, &fromWorker] {
        qor_free(fromMain);
        qor_free(fromWorker[0]);
    });
    freer.join();
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, 16u + 24u);
    qor_free(fromWorker[1]);
    qor_free(fromWorker[2]);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

// Small freed blocks wait in the thread's cache: the next block of their size is the last one
// freed, a zeroed request gets it cleared, and a full cache passes blocks on to the C library.
TEST(Memory, SmallBlocksAreReusedAndTheCacheOverflowsCleanly) {
    std::vector<void*> blocks;
    blocks.reserve(33 * 200);  // before the figure is read: the vector may be a counted block
    const unsigned long before = qor_getProcessMemoryAmount();
    unsigned char* first = static_cast<unsigned char*>(qor_malloc(40));
    std::memset(first, 0xCD, 40);
    qor_free(first);
    unsigned char* again = static_cast<unsigned char*>(qor_malloc0(33));
    EXPECT_EQ(first, again);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(again[i], 0) << i;
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, 40u);
    qor_free(again);

    // Far more blocks than the cache keeps, of every cached size and one above.
    for (unsigned long size = 8; size <= 264; size += 8)
        for (int i = 0; i < 200; ++i) blocks.push_back(qor_malloc(size));
    for (void* block : blocks) qor_free(block);
    blocks.clear();
    for (unsigned long size = 8; size <= 264; size += 8)
        for (int i = 0; i < 200; ++i) {
            blocks.push_back(qor_malloc(size));
            std::memset(blocks.back(), 0x5A, size);
        }
    for (void* block : blocks) qor_free(block);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(MemoryDeathTest, CachedBlocksStillReportUseAfterFree) {
    EXPECT_DEATH(
        {
            char* block = static_cast<char*>(qor_malloc(24));
            qor_free(block);
            block[3] = 'x';
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            void* block = qor_malloc(24);
            qor_free(block);
            qor_free(block);
        },
        "");
}
#endif

TEST(Memory, ZeroSizeAndNullAreNoAllocations) {
    unsigned long before = qor_getProcessMemoryAmount();
    EXPECT_EQ(qor_tryMalloc(0), nullptr);
    EXPECT_EQ(qor_tryMalloc0(0), nullptr);
    qor_free(nullptr);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

TEST(Memory, ZeroedAllocationClearsTheRoundedArea) {
    unsigned char* block = static_cast<unsigned char*>(qor_tryMalloc0(5));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], 0) << i;
    qor_free(block);
}

TEST(Memory, OverflowingSizesFailInsteadOfWrapping) {
    unsigned long before = qor_getProcessMemoryAmount();
    EXPECT_EQ(qor_tryMalloc(~0UL), nullptr);
    EXPECT_EQ(qor_tryMalloc(~0UL - 7), nullptr);
    EXPECT_EQ(qor_tryMalloc0(~0UL - 20), nullptr);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

TEST(Memory, ReallocGrowsKeepingOldRoundedBytesAndZeroesTheRest) {
    unsigned char* block = static_cast<unsigned char*>(qor_malloc(3));
    for (int i = 0; i < 8; ++i) block[i] = static_cast<unsigned char>(i + 1);
    unsigned char* grown = static_cast<unsigned char*>(qor_tryRealloc0(block, 100));
    ASSERT_NE(grown, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(grown[i], i + 1);
    for (int i = 8; i < 104; ++i) EXPECT_EQ(grown[i], 0) << i;
    qor_free(grown);
}

TEST(Memory, ReallocEdgeCases) {
    unsigned long before = qor_getProcessMemoryAmount();
    void* fromNull = qor_tryRealloc(nullptr, 10);
    ASSERT_NE(fromNull, nullptr);
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, 16u);
    EXPECT_EQ(qor_tryRealloc(fromNull, 0), nullptr);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

TEST(Memory, FailedReallocKeepsTheOldBlock) {
    char* block = static_cast<char*>(qor_malloc(16));
    std::strcpy(block, "still here");
    EXPECT_EQ(qor_tryRealloc(block, ~0UL - 3), nullptr);
    EXPECT_STREQ(block, "still here");
    qor_free(block);
}

TEST(Memory, ShrinkCopiesOnlyTheNewSize) {
    char* block = static_cast<char*>(qor_malloc(32));
    std::memcpy(block, "abcdefghijklmnopqrstuvwxyz01234", 32);
    char* shrunk = static_cast<char*>(qor_realloc(block, 4));
    EXPECT_EQ(std::memcmp(shrunk, "abcd", 4), 0);
    qor_free(shrunk);
}

TEST(MemoryDeathTest, PlainFormsAbortOnZeroSize) {
    EXPECT_DEATH(qor_malloc(0), "");
    EXPECT_DEATH(qor_malloc0(0), "");
    EXPECT_DEATH(
        {
            void* block = qor_malloc(8);
            qor_realloc(block, 0);
        },
        "");
}

TEST(Memory, MemcmpOrdersByLengthFirst) {
    struct Case {
        const char* first;
        unsigned long firstSize;
        const char* second;
        unsigned long secondSize;
        int sign;
    };
    const Case cases[] = {
        {"aaa", 3, "z", 1, 1}, {"z", 1, "aaa", 3, -1}, {"", 0, "", 0, 0},
        {"abc", 3, "abc", 3, 0}, {"abd", 3, "abc", 3, 1}, {"\x01", 1, "\xff", 1, -1},
    };
    for (const Case& c : cases) {
        int result = qor_memcmp(c.first, c.firstSize, c.second, c.secondSize);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " vs " << c.second;
    }
}

#if defined(QOR_REPLACE_GLOBAL_NEW)
TEST(Memory, GlobalNewGoesThroughTheCountedAllocator) {
    unsigned long before = qor_getProcessMemoryAmount();
    char* single = new char;
    char* array = new char[0];
    EXPECT_NE(single, array);
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, 16u);
    delete single;
    delete[] array;
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}
#endif

} // namespace
