#include "qor_memory.h"
#include "qor_addressSanitizer.h"

#include "qor_test_processRun.h"
#include "test_runtimeSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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

struct ReuseCase {
    unsigned long freed;      // size of the block freed first
    unsigned long requested;  // size of the next request, of the same size class
    unsigned long counted;    // what the next request counts
};

// Freed blocks wait in the thread's cache: the next request of their size class gets the last
// one freed, counted by its own rounded size, and a zeroed request gets it cleared.
TEST(Memory, FreedBlocksAreReusedWithinTheirSizeClass) {
    const ReuseCase cases[] = {
        {40, 33, 40},            // classes of 8 bytes up to 256
        {300, 320, 320},         // (256, 320]
        {4000, 4096, 4096},      // (3584, 4096]
        {30000, 32768, 32768},   // the largest cached class
    };
    for (const ReuseCase& reuse : cases) {
        const unsigned long before = qor_getProcessMemoryAmount();
        unsigned char* first = static_cast<unsigned char*>(qor_malloc(reuse.freed));
        std::memset(first, 0xCD, reuse.freed);
        qor_free(first);
        unsigned char* again = static_cast<unsigned char*>(qor_malloc0(reuse.requested));
        EXPECT_EQ(first, again) << reuse.freed;
        for (unsigned long i = 0; i < reuse.counted; ++i) ASSERT_EQ(again[i], 0) << reuse.freed << " " << i;
        EXPECT_EQ(qor_getProcessMemoryAmount() - before, reuse.counted);
        qor_free(again);
        EXPECT_EQ(qor_getProcessMemoryAmount(), before);
    }
}

// More freed bytes than a thread keeps (64 MiB), of every class and above the largest: the
// cache passes the rest on to the C library, serves the next round and the count stays exact.
// On a thread of its own, whose end hands the full cache back (a leak would show under LeakSanitizer).
TEST(Memory, TheCacheOverflowsCleanlyAndServesTheNextRound) {
    const unsigned long before = qor_getProcessMemoryAmount();
    unsigned long afterRounds[2] = {};
    std::thread worker([&afterRounds] {
        void* blocks[2400];
        for (unsigned long& after : afterRounds) {
            int count = 0;
            for (unsigned long size = 8; size <= 33000; size += size / 4 + 8)
                blocks[count++] = qor_malloc(size);
            for (int i = 0; i < 2200; ++i) {
                blocks[count] = qor_malloc(32 << 10);
                std::memset(blocks[count++], 0x5A, 32 << 10);
            }
            for (int i = 0; i < count; ++i) qor_free(blocks[i]);
            after = qor_getProcessMemoryAmount();
        }
    });
    worker.join();
    EXPECT_EQ(afterRounds[0], afterRounds[1]);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

// Blocks from 32 MiB on take their own path (aligned for huge pages): same header, count and zeroing.
TEST(Memory, HugeBlocksAreCountedZeroedAndReleased) {
    const unsigned long before = qor_getProcessMemoryAmount();
    const unsigned long size = (40UL << 20) + 3;
    unsigned char* block = static_cast<unsigned char*>(qor_malloc0(size));
    EXPECT_EQ(qor_getProcessMemoryAmount() - before, size + 5);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[size / 2], 0);
    EXPECT_EQ(block[size + 4], 0);
    block[size + 4] = 1;  // the whole rounded area is the caller's
    unsigned char* grown = static_cast<unsigned char*>(qor_realloc(block, size + 100));
    EXPECT_EQ(grown[size + 4], 1);
    qor_free(grown);
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

// A thread keeps the last huge block it freed for its next huge request that fits it and needs
// at least half of it; a larger request takes a new block, and the thread's end releases the kept one.
TEST(Memory, TheLastHugeBlockFreedServesTheNextThatFits) {
    const unsigned long before = qor_getProcessMemoryAmount();
    std::thread worker([] {
        // Figures relative to the thread's own start: its records may be counted blocks.
        const unsigned long start = qor_getProcessMemoryAmount();
        unsigned char* first = static_cast<unsigned char*>(qor_malloc(48UL << 20));
        std::memset(first, 0x77, 48UL << 20);
        qor_free(first);
        unsigned char* again = static_cast<unsigned char*>(qor_malloc0(40UL << 20));
        EXPECT_EQ(first, again);
        EXPECT_EQ(again[0], 0);
        EXPECT_EQ(again[(40UL << 20) - 1], 0);
        EXPECT_EQ(qor_getProcessMemoryAmount() - start, 40UL << 20);
        unsigned char* larger = static_cast<unsigned char*>(qor_malloc(64UL << 20));
        EXPECT_NE(first, larger);
        qor_free(again);
        qor_free(larger);  // kept in place of the first
        unsigned char* small = static_cast<unsigned char*>(qor_malloc(33UL << 20));
        EXPECT_NE(first, small);  // less than half of the kept block
        qor_free(small);
        EXPECT_EQ(qor_getProcessMemoryAmount(), start);
    });
    worker.join();
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

#if defined(QOR_ADDRESS_SANITIZER)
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
    EXPECT_DEATH(
        {
            void* block = qor_malloc(40UL << 20);  // a kept huge block
            qor_free(block);
            qor_free(block);
        },
        "");
    // The capacity of a size class beyond the rounded request is not the caller's.
    EXPECT_DEATH(
        {
            char* block = static_cast<char*>(qor_malloc(300));
            block[304] = 'x';
        },
        "use-after-poison");
}
#endif

// The carving tests need a process of their own, which Memory.TestsPassWhenSmallBlocksAreCarved
// starts with "QOR_MEMORY_CARVE" set to "1": that is what makes a sanitizer build carve at all.
bool inCarvingTestProcess() {
    const char* value = std::getenv("QOR_MEMORY_CARVE");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// A fresh thread's first blocks of classes nobody freed before follow each other in its chunk:
// header and capacity, rounded up to 16 bytes, apart, each user area aligned as the C library's.
// The classes are ones the other tests of this suite do not use.
TEST(CarvedBlocks, FollowEachOtherInTheOrderAskedFor) {
    if (!inCarvingTestProcess()) GTEST_SKIP() << "run in a process of their own";
    const unsigned long before = qor_getProcessMemoryAmount();
    std::thread worker([] {
        const unsigned long sizes[] = {20000, 12000, 5000, 2900};
        const unsigned long capacities[] = {20480, 12288, 5120, 3072};
        unsigned char* blocks[4];
        for (int i = 0; i < 4; ++i) {
            blocks[i] = static_cast<unsigned char*>(qor_malloc(sizes[i]));
            EXPECT_EQ(reinterpret_cast<unsigned long>(blocks[i]) % 16, 0u) << sizes[i];
            std::memset(blocks[i], 0x3C, sizes[i]);
        }
        for (int i = 1; i < 4; ++i) EXPECT_EQ(blocks[i] - blocks[i - 1], long(capacities[i - 1] + 16)) << sizes[i];
        for (unsigned char* block : blocks) qor_free(block);
    });
    worker.join();
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

// A carved block goes back to no system: freed, it serves its class on that thread; once the
// thread ends, on any thread. That holds too for a thread whose first act is to free a block.
TEST(CarvedBlocks, AnEndedThreadsBlocksServeOtherThreads) {
    if (!inCarvingTestProcess()) GTEST_SKIP() << "run in a process of their own";
    const unsigned long before = qor_getProcessMemoryAmount();
    unsigned char* freedByItsMaker = nullptr;
    std::thread maker([&freedByItsMaker] {
        freedByItsMaker = static_cast<unsigned char*>(qor_malloc(9000));
        std::memset(freedByItsMaker, 0xCD, 9000);
        qor_free(freedByItsMaker);
    });
    maker.join();
    unsigned char* freedElsewhere = static_cast<unsigned char*>(qor_malloc(14000));
    std::thread freer([freedElsewhere] { qor_free(freedElsewhere); });
    freer.join();
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);

    std::thread taker([freedByItsMaker, freedElsewhere] {
        // Figures relative to the thread's own start: its records may be counted blocks.
        const unsigned long start = qor_getProcessMemoryAmount();
        unsigned char* again = static_cast<unsigned char*>(qor_malloc0(8800));  // the same class
        EXPECT_EQ(again, freedByItsMaker);
        for (unsigned long i = 0; i < 8800; ++i) ASSERT_EQ(again[i], 0) << i;
        unsigned char* other = static_cast<unsigned char*>(qor_malloc(14000));
        EXPECT_EQ(other, freedElsewhere);
        EXPECT_EQ(qor_getProcessMemoryAmount() - start, 8800u + 14000u);
        qor_free(again);
        qor_free(other);
    });
    taker.join();
    EXPECT_EQ(qor_getProcessMemoryAmount(), before);
}

// The carving tests run in a process of this program of their own, apart from the rest, whose ended
// threads leave blocks of many classes. Under the sanitizers, where only such a process carves, the
// allocator's other tests run again in one that does. Leaks are not checked there: the leak check
// cannot see into carved blocks.
TEST(Memory, TestsPassWhenSmallBlocksAreCarved) {
    if (inCarvingTestProcess()) GTEST_SKIP() << "this is the process the test starts";
    std::vector<const char*> filters = {"CarvedBlocks.*"};
#if defined(QOR_ADDRESS_SANITIZER)
    filters.push_back("Memory*.*-Memory.TestsPassWhenSmallBlocksAreCarved");
#endif
    const std::string program = runtime_test::realPath("/proc/self/exe");
    for (const char* filter : filters) {
        const std::string command = "QOR_MEMORY_CARVE=1 ASAN_OPTIONS=detect_leaks=0 " + qorTest::shellQuoted(program) +
                                    " --gtest_filter=" + qorTest::shellQuoted(filter) + " 2>&1";
        const qorTest::ProcessRun run = qorTest::runCommand(command);
        EXPECT_EQ(run.m_status, 0) << filter << "\n" << run.m_output;
        EXPECT_EQ(run.m_output.find("[  SKIPPED ]"), std::string::npos) << filter << "\n" << run.m_output;
    }
}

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
