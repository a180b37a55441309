// Helpers shared by the hash container tests: chain/bucket consistency and a counting allocator.
#ifndef HASH_TEST_SUPPORT_H
#define HASH_TEST_SUPPORT_H

#include "qor_allocator.h"
#include "qor_memory.h"
#include "qor_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hash_test {

inline std::string text(const qor::String& value)
{
    return std::string(value.m_data, value.getLength());
}

// Keys in chain order, walking forwards from beginConst.
template <typename Table>
std::vector<typename Table::Key> keysOf(const Table& table)
{
    std::vector<typename Table::Key> keys;
    for (typename Table::iterator position = table.beginConst(); position != table.endConst(); ++position)
        keys.push_back(position->m_first);
    return keys;
}

inline std::vector<std::string> textKeysOf(const std::vector<qor::String>& keys)
{
    std::vector<std::string> texts;
    for (const qor::String& key : keys)
        texts.push_back(text(key));
    return texts;
}

// Entry pointers of one bucket, first node first.
template <typename Table>
std::vector<typename Table::Entry*> bucketEntries(const Table& table, unsigned long index)
{
    std::vector<typename Table::Entry*> entries;
    for (auto* node = table.m_buckets[index].m_head; node != nullptr; node = node->m_next)
        entries.push_back(node->m_item);
    return entries;
}

// The structural rules every operation keeps: the m_tail form, links both ways, the size, the
// load limit, each entry filed once in bucket (stored hash % count), stored hash = hash of key.
template <typename Table>
void expectConsistent(const Table& table)
{
    if (table.m_size == 0) {
        EXPECT_EQ(nullptr, table.m_head);
        EXPECT_EQ(nullptr, table.m_tail);
        EXPECT_EQ(nullptr, table.m_buckets);
        EXPECT_EQ(0u, table.m_bucketCount);
        return;
    }
    ASSERT_NE(nullptr, table.m_buckets);
    EXPECT_LE(table.m_size, 7 * table.m_bucketCount / 10);
    EXPECT_EQ(0u, table.m_bucketCount % 8);
    EXPECT_EQ(table.m_size == 1, table.m_tail == nullptr);

    unsigned long chained = 0;
    typename Table::Entry* previous = nullptr;
    for (typename Table::Entry* entry = table.m_head; entry != nullptr; entry = entry->m_next) {
        EXPECT_EQ(previous, entry->m_prev);
        EXPECT_EQ(typename Table::KeyHash()(entry->m_first), entry->m_hash);
        std::vector<typename Table::Entry*> bucket = bucketEntries(table, entry->m_hash % table.m_bucketCount);
        EXPECT_EQ(1, std::count(bucket.begin(), bucket.end(), entry));
        previous = entry;
        ++chained;
    }
    EXPECT_EQ(table.m_size, chained);
    if (table.m_size > 1) {
        EXPECT_EQ(previous, table.m_tail);
    }

    unsigned long filed = 0;
    for (unsigned long i = 0; i < table.m_bucketCount; ++i)
        filed += bucketEntries(table, i).size();
    EXPECT_EQ(table.m_size, filed);
}

// Routes a container's memory through qor_malloc while counting the calls.
struct CountingAllocator {
    static int s_allocations;
    static int s_frees;

    static void* allocate(unsigned long size)
    {
        ++s_allocations;
        return qor_malloc(size);
    }
    static void free(void* block)
    {
        if (block != nullptr)
            ++s_frees;
        qor_free(block);
    }
    static qor::Allocator* get()
    {
        static qor::Allocator allocator = {&CountingAllocator::allocate, nullptr, &CountingAllocator::free};
        s_allocations = 0;
        s_frees = 0;
        return &allocator;
    }
};

inline int CountingAllocator::s_allocations = 0;
inline int CountingAllocator::s_frees = 0;

// A class value that counts live instances, so that leaked or doubly destroyed items show.
struct Tracked {
    static int s_live;
    Tracked() : m_value(0) { ++s_live; }
    Tracked(int value) : m_value(value) { ++s_live; }
    Tracked(const Tracked& other) : m_value(other.m_value) { ++s_live; }
    Tracked& operator=(const Tracked& other) = default;
    ~Tracked() { --s_live; }
    int m_value;
};

inline int Tracked::s_live = 0;

} // namespace hash_test

#endif
