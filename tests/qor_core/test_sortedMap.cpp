/*
 * Checks an ordered map built on an AVL tree, both through its public calls and by looking into
 * its nodes. Small trees are compared with a text drawn by shapeOf, iterators with the stack
 * printed by stackOf, and long random runs with a std::map. checkInvariants works out heights,
 * order and node count afresh from the root, so a wrong stored balance shows even while lookups
 * still succeed. The typed suite draws its keys from OrderedKeys, where a key's place in the list
 * is its expected place in the walk.
 */
#include "qor_sortedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

typedef qor::SortedMap<int, qor::IObject*> IntObjectMap;
typedef qor::SortedMap<int, int> IntMap;

// Stand-in object values: only their addresses are stored, never dereferenced.
qor::IObject* fakeObject(uintptr_t n) { return reinterpret_cast<qor::IObject*>(n * 16); }

// Checks the AVL invariants of a subtree and returns its height: balances equal the real height
// difference and lie in -1..1, keys ascend strictly in the map's order, and the nodes are counted.
template <typename K, typename V>
int checkSubtree(const qor::SortedMap<K, V>& map, const typename qor::SortedMap<K, V>::BSTNode* node,
                 const K* lowerBound, const K* upperBound, unsigned int& nodes)
{
    // An empty subtree has height 0, so a leaf gets height 1 and balance 0.
    if (node == nullptr)
        return 0;
    ++nodes;
    // A null bound means that the side is open, as both are at the root and along the outer edges
    // of the tree.
    if (lowerBound != nullptr) {
        EXPECT_LT(map.compareKeys(*lowerBound, node->m_first), 0);
    }
    if (upperBound != nullptr) {
        EXPECT_GT(map.compareKeys(*upperBound, node->m_first), 0);
    }
    // Going left, this node's key becomes the upper bound and the lower one is kept; going right
    // it is the reverse. Comparing with the parent alone would miss a 5 placed right of 2 below a
    // root of 4: it is above 2 but not below 4.
    int leftHeight = checkSubtree<K, V>(map, node->m_left, lowerBound, &node->m_first, nodes);
    int rightHeight = checkSubtree<K, V>(map, node->m_right, &node->m_first, upperBound, nodes);
    // The balance is right height minus left height, so a negative value leans left.
    EXPECT_EQ(node->m_balance, rightHeight - leftHeight);
    EXPECT_GE(node->m_balance, -1);
    EXPECT_LE(node->m_balance, 1);
    return 1 + std::max(leftHeight, rightHeight);
}

template <typename K, typename V>
void checkInvariants(const qor::SortedMap<K, V>& map)
{
    unsigned int nodes = 0;
    // The node count collected here is then compared with the size the map keeps for itself, which
    // catches a lost node as well as a count that was not updated.
    checkSubtree<K, V>(map, map.m_root, nullptr, nullptr, nodes);
    EXPECT_EQ(map.getSize(), nodes);
    EXPECT_EQ(map.isEmpty(), nodes == 0);
}

// "key/balance(left,right)", children only when there are any.
template <typename V>
std::string shapeOf(const typename qor::SortedMap<int, V>::BSTNode* node)
{
    if (node == nullptr)
        return "";
    std::string text = std::to_string(node->m_first) + "/" + std::to_string(node->m_balance);
    // The comma stays when one side is empty, so "2/-1(1/0,)" has only a left child and
    // "1/1(,3/0)" only a right one.
    if (node->m_left != nullptr || node->m_right != nullptr)
        text += "(" + shapeOf<V>(node->m_left) + "," + shapeOf<V>(node->m_right) + ")";
    return text;
}

// The value type cannot be deduced from a nested node type, so this overload names it and the
// tests can pass the map itself.
std::string shapeOf(const IntObjectMap& map) { return shapeOf<qor::IObject*>(map.m_root); }

// Front to back, "+" after a marker whose node has been passed.
template <typename Iterator>
std::string stackOf(const Iterator& position)
{
    // The last marker is the current entry and those before it are its ancestors still on the
    // stack. In "4 2+ 3" the walk stands at 3, has passed 2 and has yet to visit 4.
    std::string text;
    for (auto marker = position.m_stack.beginConst(); marker != position.m_stack.endConst(); ++marker) {
        if (!text.empty())
            text += " ";
        text += std::to_string(marker->m_node->m_first) + (marker->m_visited ? "+" : "");
    }
    return text;
}

void insertAll(IntObjectMap& map, const std::vector<int>& keys)
{
    // Key k is stored with the address k * 16, so a lookup shows whether it found the right entry.
    // Key 0 therefore stores a null pointer.
    for (int key : keys)
        map.insert(key, fakeObject(static_cast<uintptr_t>(key)));
}

TEST(SortedMap, EmptyMap)
{
    IntObjectMap map;
    EXPECT_EQ(map.getSize(), 0u);
    EXPECT_TRUE(map.isEmpty());
    EXPECT_EQ(map.find(1), nullptr);
    EXPECT_FALSE(map.containsKey(1));
    // Removing from and clearing an empty map must do nothing, and the root must still be null
    // afterwards.
    map.remove(1);
    map.clear();
    EXPECT_EQ(map.m_root, nullptr);
    // The lambda captures nothing, so the counter has to be static to be reachable from it.
    static int visits = 0;
    map.mapAll([](int, qor::IObject*) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_TRUE(map.beginConst() == map.endConst());
    EXPECT_TRUE(map.begin().m_stack.isEmpty());
}

// Each row of the rebalancing table, with the exact balances it leaves. The rows whose child has
// balance 0 arise only in removal.
TEST(SortedMap, RebalancingTable)
{
    struct Case {
        const char* rotation;
        std::vector<int> inserted;
        std::vector<int> removed;
        const char* shape;
    };
    // The pivot is the grandchild that rises to the top. In "left-right, pivot +1", adding 40
    // makes 50's left side 3 high against 1. 30 rises, its empty left side goes to 20, which then
    // leans left at -1, and its right child 40 goes to 50, which ends at 0.
    const Case cases[] = {
        {"left-right, pivot 0", {3, 1, 2}, {}, "2/0(1/0,3/0)"},
        {"left-right, pivot +1", {50, 20, 70, 10, 30, 40}, {}, "30/0(20/-1(10/0,),50/0(40/0,70/0))"},
        {"left-right, pivot -1", {50, 20, 70, 10, 30, 25}, {}, "30/0(20/0(10/0,25/0),50/1(,70/0))"},
        {"left-left", {3, 2, 1}, {}, "2/0(1/0,3/0)"},
        {"left, child balanced", {4, 2, 5, 1, 3}, {5}, "2/1(1/0,4/-1(3/0,))"},
        {"right-left, pivot 0", {1, 3, 2}, {}, "2/0(1/0,3/0)"},
        {"right-left, pivot +1", {20, 10, 50, 40, 60, 45}, {}, "40/0(20/-1(10/0,),50/0(45/0,60/0))"},
        {"right-left, pivot -1", {20, 10, 50, 40, 60, 35}, {}, "40/0(20/0(10/0,35/0),50/1(,60/0))"},
        {"right-right", {1, 2, 3}, {}, "2/0(1/0,3/0)"},
        {"right, child balanced", {2, 1, 4, 3, 5}, {1}, "4/-1(2/1(,3/0),5/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        IntObjectMap map;
        insertAll(map, c.inserted);
        // Only a removal can meet a balanced child: taking 5 from 4(2(1,3),5) leaves 4 two lower
        // on the right while 2 is even. The rotation then leaves balances of 1 and -1 instead of
        // two zeros, and the height stays 3.
        for (int key : c.removed)
            map.remove(key);
        EXPECT_EQ(shapeOf(map), c.shape);
        checkInvariants(map);
        EXPECT_EQ(map.getSize(), c.inserted.size() - c.removed.size());
    }
}

TEST(SortedMap, InsertStopsGrowingAfterRotation)
{
    // The rotation that 2 causes below 5 restores the subtree's height: 8 stays balanced.
    IntObjectMap map;
    // Before 2 arrives, 5 has only 3 below it, a height of 2. Adding 2 makes that 3, and the
    // rotation to 3(2,5) brings it back to 2. If the growth were still passed up, 8 would end at
    // -1.
    insertAll(map, {8, 5, 10, 3, 9, 11, 2});
    EXPECT_EQ(shapeOf(map), "8/0(3/0(2/0,5/0),10/0(9/0,11/0))");
}

TEST(SortedMap, RemovingTheRootCopiesThePredecessorIntoIt)
{
    IntObjectMap map;
    insertAll(map, {2, 1, 3});
    // Kept to show that the root node stays where it is and takes over key and value of 1. After a
    // removal, a node may thus hold another key than before.
    IntObjectMap::BSTNode* root = map.m_root;
    map.remove(2);
    EXPECT_EQ(map.m_root, root);
    EXPECT_EQ(root->m_first, 1);
    EXPECT_EQ(root->m_second, fakeObject(1));
    EXPECT_EQ(shapeOf(map), "1/1(,3/0)");
    EXPECT_EQ(map.getSize(), 2u);
}

TEST(SortedMap, RemovalCases)
{
    struct Case {
        const char* what;
        std::vector<int> inserted;
        int removed;
        const char* shape;
    };
    // The rows go from no change at all to a rotation on the way back up. A node with two children
    // is replaced by its predecessor, the largest key of its left subtree.
    const Case cases[] = {
        {"absent key", {2, 1, 3}, 7, "2/0(1/0,3/0)"},
        {"leaf", {2, 1, 3}, 3, "2/-1(1/0,)"},
        {"node with a left child only", {2, 1, 3, 0}, 1, "2/0(0/0,3/0)"},
        {"node with a right child only", {2, 1, 3, 4}, 3, "2/0(1/0,4/0)"},
        // The predecessor 3 is the leaf right of 2; 2 tilts left, the tree keeps its height.
        {"two children, predecessor deep", {4, 2, 6, 1, 3, 5, 7}, 4, "3/0(2/-1(1/0,),6/0(5/0,7/0))"},
        // Removing the predecessor leaves 3's left empty against a right subtree two high: rotation.
        {"two children, removal rotates", {3, 2, 5, 4, 6}, 3, "5/-1(2/1(,4/0),6/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntObjectMap map;
        insertAll(map, c.inserted);
        unsigned int before = map.getSize();
        bool present = map.containsKey(c.removed);
        map.remove(c.removed);
        EXPECT_EQ(shapeOf(map), c.shape);
        // An absent key must leave the count alone, so the expected size depends on whether the
        // key was there before the call.
        EXPECT_EQ(map.getSize(), before - (present ? 1 : 0));
        EXPECT_FALSE(map.containsKey(c.removed));
        checkInvariants(map);
    }
}

TEST(SortedMap, InsertOverwritesWithoutGrowing)
{
    IntObjectMap map;
    insertAll(map, {5, 3, 8});
    // The key exists, so only its value changes: no node is added and no balance moves.
    map.insert(3, fakeObject(99));
    EXPECT_EQ(map.getSize(), 3u);
    EXPECT_EQ(map.find(3), fakeObject(99));
    EXPECT_EQ(shapeOf(map), "5/0(3/0,8/0)");
}

// Operations drawn at random over a small key range (so that hits and misses mix), compared with
// std::map after every step together with the AVL invariants and a full walk.
TEST(SortedMap, MatchesStdMapUnderRandomOperations)
{
    // The seed is fixed, so a failure comes back with the same steps.
    std::mt19937 random(20240611);
    for (int round = 0; round < 6; ++round) {
        // The ranges are 8, 32, 128, 512, 2048 and 8192 keys. Small ones mostly overwrite and
        // remove existing keys, large ones grow deeper trees and often remove absent keys.
        const int keyRange = 8 << (round * 2);
        qor::SortedMap<int, int> map;
        std::map<int, int> reference;
        for (int step = 0; step < 1500; ++step) {
            // Shifts the keys around zero: a range of 8 gives -4 to 3, so negative keys take part
            // as well.
            int key = static_cast<int>(random() % static_cast<unsigned int>(keyRange)) - keyRange / 2;
            // Of eight values four insert, three remove and one may clear. The clear happens only
            // once in 16 of those, about once in 128 steps, so trees have time to grow.
            unsigned int action = random() % 8;
            if (action < 4) {
                map.insert(key, step);
                reference[key] = step;
            } else if (action < 7) {
                map.remove(key);
                reference.erase(key);
            } else if (random() % 16 == 0) {
                map.clear();
                reference.clear();
            }
            ASSERT_EQ(map.containsKey(key), reference.count(key) == 1);
            // find gives 0 for an absent key, but 0 is also the value stored in step 0, so only
            // the containsKey check above tells the two apart. reference[key] is evaluated only
            // for a present key and so adds nothing.
            ASSERT_EQ(map.find(key), reference.count(key) == 1 ? reference[key] : 0);
            ASSERT_EQ(map.getSize(), reference.size());
            checkInvariants(map);
            // checkInvariants records failures without stopping this test, so it stops here before
            // each further step repeats them.
            if (::testing::Test::HasFailure())
                return;
            auto expected = reference.begin();
            unsigned int index = 0;
            for (auto position = map.beginConst(); position != map.endConst(); position++, ++index, ++expected) {
                // Must come before expected is read: a map with too many entries would otherwise
                // run past the end of the reference.
                ASSERT_TRUE(expected != reference.end());
                ASSERT_EQ(position->m_first, expected->first);
                ASSERT_EQ(position->m_second, expected->second);
                ASSERT_EQ(position.m_index, index);
            }
            // The loop ends with the map under test, so this check catches entries that it left
            // out.
            ASSERT_TRUE(expected == reference.end());
        }
    }
}

// Texts order by length first: the reference map uses that order too.
TEST(SortedMap, MatchesStdMapWithTextKeys)
{
    struct LengthFirst {
        bool operator()(const std::string& a, const std::string& b) const
        {
            // "b" comes before "aa" although it is greater as text; with the default order of
            // std::map the final walk would not match.
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        }
    };
    std::mt19937 random(7);
    qor::SortedMap<qor::String, int> map;
    std::map<std::string, int, LengthFirst> reference;
    for (int step = 0; step < 2000; ++step) {
        // Up to three letters out of a, b and c give only 1 + 3 + 9 + 27 = 40 texts, so 2000 steps
        // hit existing keys often, the empty text included.
        std::string text(random() % 4, 'a');
        for (char& c : text)
            c = static_cast<char>('a' + random() % 3);
        if (random() % 3 != 0) {
            map.insert(qor::String(text.c_str()), step);
            reference[text] = step;
        } else {
            map.remove(qor::String(text.c_str()));
            reference.erase(text);
        }
        checkInvariants(map);
        ASSERT_EQ(map.getSize(), reference.size());
        if (::testing::Test::HasFailure())
            return;
    }
    auto expected = reference.begin();
    for (auto position = map.begin(); position != map.end(); ++position, ++expected) {
        ASSERT_EQ(std::string(position->m_first.m_data), expected->first);
        ASSERT_EQ(position->m_second, expected->second);
    }
}

// Every key type of the object containers, each with keys listed in ascending order.
template <typename K>
struct OrderedKeys;

template <>
struct OrderedKeys<int> {
    // Both ends of the range are in the list, because a comparison by subtraction would overflow
    // between them.
    static std::vector<int> get() { return {std::numeric_limits<int>::min(), -2, 0, 1, std::numeric_limits<int>::max()}; }
};
template <>
struct OrderedKeys<long> {
    // The low 32 bits of 1L << 40 are all zero, so a comparison cut down to 32 bits would take
    // this key for 0.
    static std::vector<long> get() { return {std::numeric_limits<long>::min(), -1, 0, 1L << 40}; }
};
template <>
struct OrderedKeys<unsigned int> {
    // 0x7FFFFFFF and 0x80000000 are neighbours only when compared as unsigned; as signed values
    // the second would be negative and come first.
    static std::vector<unsigned int> get() { return {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}; }
};
template <>
struct OrderedKeys<unsigned long> {
    // 1ul << 63 has just the top bit set and would sort before 0 in a signed comparison.
    static std::vector<unsigned long> get() { return {0ul, 1ul, 1ul << 63, ~0ul}; }
};
template <>
struct OrderedKeys<float> {
    static std::vector<float> get()
    {
        // 1e-30f differs from 0 by far less than 1, so a difference turned into an integer would
        // make the two equal.
        return {-std::numeric_limits<float>::infinity(), -1.5f, 0.0f, 1e-30f, 2.0f, std::numeric_limits<float>::infinity()};
    }
};
template <>
struct OrderedKeys<double> {
    static std::vector<double> get()
    {
        // 1e-300 is too small for a float and would become 0 there, so these keys also show that
        // the comparison keeps double precision.
        return {-std::numeric_limits<double>::infinity(), -1e300, 0.0, 1e-300, 2.0, std::numeric_limits<double>::infinity()};
    }
};
// Length first, then unsigned bytes: "b" before "aa", and 0xFF after 'a'.
template <>
struct OrderedKeys<qor::String> {
    static std::vector<qor::String> get()
    {
        return {qor::String(""), qor::String("a"), qor::String("b"), qor::String("\xff"), qor::String("aa"),
                qor::String("ab"), qor::String("aaa")};
    }
};
template <>
struct OrderedKeys<qor::WrappedString> {
    static std::vector<qor::WrappedString> get()
    {
        // All keys are slices of this one array. In it "b" is followed by another byte and not by
        // a terminator, so a comparison has to go by the bound length.
        static const char text[] = "aab\xff";
        qor::WrappedString empty;
        empty.bindData(text, 0);
        qor::WrappedString b;
        b.bindData(text + 2, 1);
        qor::WrappedString high;
        high.bindData(text + 3, 1);
        qor::WrappedString aa;
        aa.bindData(text, 2);
        qor::WrappedString ab;
        ab.bindData(text + 1, 2);
        return {empty, b, high, aa, ab};
    }
};
// Bytes 0-7 as a little-endian number first, bytes 8-15 after.
template <>
struct OrderedKeys<guid_t> {
    static guid_t withBytes(std::initializer_list<std::pair<int, unsigned char> > bytes)
    {
        // Every byte that is not listed stays zero, so each key shows only the bytes that matter.
        guid_t guid = {};
        for (const auto& byte : bytes)
            guid.m_bytes[byte.first] = byte.second;
        return guid;
    }
    static std::vector<guid_t> get()
    {
        // Byte 0 at 0xFF makes the first half 255, which outranks anything in bytes 8 to 15. Byte
        // 7 at 1 makes it 2 to the power of 56, which outranks 255 although its byte is smaller.
        return {withBytes({}), withBytes({{15, 0xFF}}), withBytes({{8, 1}, {15, 0xFF}}), withBytes({{0, 0xFF}}),
                withBytes({{7, 1}}), withBytes({{7, 1}, {8, 1}}), withBytes({{7, 0xFF}})};
    }
};
template <typename T>
struct OrderedKeys<T*> {
    static std::vector<T*> get()
    {
        // The keys are addresses within one array, which gives them a defined ascending order.
        // Nothing is read through them.
        static unsigned char storage[4 * sizeof(void*)];
        std::vector<T*> keys;
        for (unsigned int i = 0; i < 4; ++i)
            keys.push_back(reinterpret_cast<T*>(storage + i * sizeof(void*)));
        return keys;
    }
};

template <typename K>
class SortedMapKeyOrder : public ::testing::Test {};

typedef ::testing::Types<int, long, unsigned int, unsigned long, float, double, qor::String, qor::WrappedString,
                         guid_t, unsigned char*, qor::String*, qor::IObject*>
    ContainerKeyTypes;
TYPED_TEST_SUITE(SortedMapKeyOrder, ContainerKeyTypes);

TYPED_TEST(SortedMapKeyOrder, WalksInAscendingOrderWhateverTheInsertionOrder)
{
    typedef qor::SortedMap<TypeParam, qor::IObject*> Map;
    const std::vector<TypeParam> keys = OrderedKeys<TypeParam>::get();
    const size_t n = keys.size();
    // The indexes are shuffled, not the keys, so keys stays in ascending order as the reference.
    std::vector<size_t> insertionOrder(n);
    for (size_t i = 0; i < n; ++i)
        insertionOrder[i] = i;
    std::mt19937 random(3);
    // Ascending, descending, then shuffled.
    for (int order = 0; order < 6; ++order) {
        SCOPED_TRACE(order);
        // Round 0 inserts in ascending order and round 1 in descending order. Rounds 2 to 5 each
        // shuffle the order left by the round before.
        if (order == 1)
            std::reverse(insertionOrder.begin(), insertionOrder.end());
        else if (order > 1)
            std::shuffle(insertionOrder.begin(), insertionOrder.end(), random);
        Map map;
        // The value tells the key's place in ascending order, counted from 1 so that none is null
        // and a failed lookup cannot pass for the first key.
        for (size_t index : insertionOrder)
            map.insert(keys[index], fakeObject(index + 1));
        checkInvariants(map);
        ASSERT_EQ(map.getSize(), n);
        size_t i = 0;
        for (auto position = map.begin(); position != map.end(); ++position, ++i) {
            EXPECT_EQ(position->m_second, fakeObject(i + 1)) << "entry " << i;
            EXPECT_EQ(map.compareKeys(position->m_first, keys[i]), 0);
        }
        EXPECT_EQ(i, n);
        // Each neighbouring pair is compared both ways, and exactly -1 and 1 are expected, not
        // just a negative or positive number.
        for (size_t k = 0; k + 1 < n; ++k) {
            EXPECT_EQ(map.compareKeys(keys[k], keys[k + 1]), -1) << k;
            EXPECT_EQ(map.compareKeys(keys[k + 1], keys[k]), 1) << k;
            EXPECT_EQ(map.find(keys[k]), fakeObject(k + 1));
        }
    }
}

TEST(SortedMapKeyOrder, TextKeysVisitLengthFirst)
{
    qor::SortedMap<qor::String, qor::IObject*> map;
    for (const char* text : {"aa", "b", "", "ab", "a"})
        map.insert(qor::String(text), nullptr);
    static std::string visited;
    // The text is static so that the lambda can reach it without a capture. It would keep its
    // content if the test were run again in the same process, so it is emptied first.
    visited.clear();
    map.mapAll([](qor::String key, qor::IObject*) { visited += std::string("[") + key.m_data + "]"; });
    EXPECT_EQ(visited, "[][a][b][aa][ab]");
}

TEST(SortedMapKeyOrder, PointerKeysAreAddresses)
{
    qor::String first("same");
    qor::String second("same");
    qor::SortedMap<qor::String*, qor::IObject*> map;
    // Both strings hold the same text, so two entries can only mean that the addresses were
    // compared and not what they point to.
    map.insert(&first, fakeObject(1));
    map.insert(&second, fakeObject(2));
    EXPECT_EQ(map.getSize(), 2u);
    EXPECT_EQ(map.find(&first), fakeObject(1));
    EXPECT_EQ(map.find(&second), fakeObject(2));
}

TEST(SortedMapKeyOrder, BothFloatZerosAreOneKey)
{
    qor::SortedMap<double, qor::IObject*> map;
    map.insert(0.0, fakeObject(1));
    // -0.0 == 0.0 holds in floating-point comparison, so this overwrites the first value instead
    // of adding a second key.
    map.insert(-0.0, fakeObject(2));
    EXPECT_EQ(map.getSize(), 1u);
    EXPECT_EQ(map.find(0.0), fakeObject(2));
}

// NaN has no place in the order: it would compare equal to every key and hit the root.
template <typename F>
void checkNaNIsRefused()
{
    const F nan = std::numeric_limits<F>::quiet_NaN();
    qor::SortedMap<F, qor::IObject*> map;
    // The empty map is tried separately: it has no node to compare with, so the refusal cannot
    // come from a comparison.
    map.insert(nan, fakeObject(9));
    EXPECT_TRUE(map.isEmpty());
    for (int key : {2, 1, 3})
        map.insert(static_cast<F>(key), fakeObject(static_cast<uintptr_t>(key)));
    // Now 2 is the root. If NaN counted as equal, this insert would replace the value of 2 and the
    // removal below would delete 2; the size and the lookup of 2 rule out both.
    map.insert(nan, fakeObject(9));
    map.remove(nan);
    EXPECT_EQ(map.getSize(), 3u);
    EXPECT_EQ(map.find(nan), nullptr);
    EXPECT_FALSE(map.containsKey(nan));
    EXPECT_EQ(map.find(F(2)), fakeObject(2));
    EXPECT_EQ(map.m_root->m_first, F(2));
    // Calls the inner removal directly on the root, so NaN has to be refused there too and not
    // only in remove().
    EXPECT_FALSE(map.removeNode(map.m_root, nan));
    checkInvariants(map);
}

TEST(SortedMapKeyOrder, NaNKeysAreRefused)
{
    checkNaNIsRefused<float>();
    checkNaNIsRefused<double>();
}

// A node allocator that counts its blocks.
struct CountingAllocator {
    // Blocks handed out and not yet released, while s_allocations only goes up. Together they show
    // leaks as well as needless allocations.
    static int s_live;
    static int s_allocations;
    static void* allocate(unsigned long size)
    {
        ++s_live;
        ++s_allocations;
        return qor_malloc(size);
    }
    static void release(void* block)
    {
        // A null block was not counted when allocated, so counting its release would push s_live
        // below the true number.
        if (block != nullptr)
            --s_live;
        qor_free(block);
    }
    // The record is filled with plain function addresses, which is why the functions and their
    // counters are static.
    static qor::Allocator record() { return qor::Allocator{&allocate, nullptr, &release}; }
};
int CountingAllocator::s_live = 0;
int CountingAllocator::s_allocations = 0;

TEST(SortedMap, OneNodeAllocationPerKeyThroughTheAllocator)
{
    qor::Allocator allocator = CountingAllocator::record();
    CountingAllocator::s_live = 0;
    CountingAllocator::s_allocations = 0;
    {
        // The inner scope ends the map's life before the final checks, and the allocator, declared
        // outside, outlives the map that frees its nodes through it.
        qor::SortedMap<qor::String, int> map;
        // Set before the first insert, so each node is released by the allocator that made it.
        map.setAllocatorUnsafe(&allocator);
        for (const char* text : {"d", "b", "f", "a", "c", "e", "g"})
            map.insert(qor::String(text), 1);
        // "d" is already there, so the total stays at seven allocations.
        map.insert(qor::String("d"), 2);
        EXPECT_EQ(CountingAllocator::s_allocations, 7);
        map.remove(qor::String("d"));
        map.remove(qor::String("zz"));
        // Of seven nodes one went with "d"; "zz" was absent and released nothing.
        EXPECT_EQ(CountingAllocator::s_live, 6);
        map.clear();
        EXPECT_EQ(CountingAllocator::s_live, 0);
        map.insert(qor::String("x"), 1);
        map.insert(qor::String("y"), 1);
    }
    // The comparator never goes through the node allocator.
    EXPECT_EQ(CountingAllocator::s_live, 0);
    // Seven nodes before the clear and two after it.
    EXPECT_EQ(CountingAllocator::s_allocations, 9);
}

TEST(SortedMap, CopyAssignmentKeepsShapeBalancesAllocatorAndCount)
{
    IntObjectMap source;
    insertAll(source, {50, 20, 70, 10, 30, 40, 80, 90});
    // Taking out 10 makes the tree rotate, which leaves 50/0(30/0(20/0,40/0),80/0(70/0,90/0)) with
    // seven nodes as the source of the copy.
    source.remove(10);
    qor::Allocator allocator = CountingAllocator::record();
    CountingAllocator::s_live = 0;
    {
        IntObjectMap target;
        target.setAllocatorUnsafe(&allocator);
        // These two nodes must be freed by the assignment. The live count below then equals the
        // source's seven and not nine.
        insertAll(target, {1, 2});
        // Raises the count to 1. The assignment must not replace it by the source's, because it
        // counts the owners of target and not of its contents.
        target.addRef();
        target = source;
        EXPECT_EQ(shapeOf(target), shapeOf(source));
        EXPECT_EQ(target.getSize(), source.getSize());
        EXPECT_EQ(target.m_allocator, &allocator);
        EXPECT_EQ(static_cast<unsigned int>(target.m_refCount), 1u);
        EXPECT_NE(target.m_comparator, source.m_comparator);
        EXPECT_EQ(CountingAllocator::s_live, static_cast<int>(source.getSize()));
        // The copy shares no node with the source.
        target.remove(50);
        target.insert(60, fakeObject(60));
        EXPECT_TRUE(source.containsKey(50));
        EXPECT_FALSE(source.containsKey(60));
        checkInvariants(target);

        std::string before = shapeOf(target);
        IntObjectMap& alias = target;
        // Assigns the map to itself. An assignment that cleared its target first would have
        // nothing left to copy.
        target = alias;
        EXPECT_EQ(shapeOf(target), before);
    }
    EXPECT_EQ(CountingAllocator::s_live, 0);

    IntObjectMap constructed(source);
    EXPECT_EQ(shapeOf(constructed), shapeOf(source));
    EXPECT_EQ(constructed.m_allocator, nullptr);
}

TEST(SortedMap, ReleaseDeletesOnlyTheLastOwner)
{
    IntObjectMap* map = new IntObjectMap();
    insertAll(*map, {1, 2, 3});
    // The count starts at 0 for a single owner. Two addRef calls bring it to 2, two releases back
    // to 0 with the map still alive, and only the third release deletes it.
    EXPECT_EQ(map->addRef(), map);
    map->addRef();
    map->release();
    EXPECT_EQ(static_cast<unsigned int>(map->m_refCount), 1u);
    map->release();
    EXPECT_EQ(static_cast<unsigned int>(map->m_refCount), 0u);
    EXPECT_EQ(map->getSize(), 3u);
    map->release();  // deleted here; the sanitizer reports a leak otherwise
}

// ---- iteration ----

TEST(SortedMapIteration, OneEntry)
{
    IntObjectMap map;
    map.insert(5, fakeObject(5));
    IntObjectMap::iterator position = map.begin();
    EXPECT_EQ(stackOf(position), "5");
    EXPECT_EQ(position->m_first, 5);
    EXPECT_EQ(position->m_second, fakeObject(5));
    ++position;
    // Leaving the last entry raises the index to the entry count and empties the stack, which is
    // what makes the iterator equal to end().
    EXPECT_EQ(position.m_index, 1u);
    EXPECT_TRUE(position.m_stack.isEmpty());
    EXPECT_TRUE(position == map.end());
}

TEST(SortedMapIteration, StackThroughAFullTree)
{
    IntObjectMap map;
    insertAll(map, {4, 2, 6, 1, 3, 5, 7});
    ASSERT_EQ(shapeOf(map), "4/0(2/0(1/0,3/0),6/0(5/0,7/0))");
    // The start goes down the left edge and stacks 4, 2 and 1. Leaving 1 pops it. Leaving 2, which
    // has a right child, marks 2 as passed and stacks 3. Leaving 3 pops it together with the
    // passed 2, so only 4 remains.
    const char* const stacks[] = {"4 2 1", "4 2", "4 2+ 3", "4", "4+ 6 5", "4+ 6", "4+ 6+ 7", ""};
    IntObjectMap::const_iterator position = map.beginConst();
    for (unsigned int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(position.m_index, step);
        EXPECT_EQ(stackOf(position), stacks[step]);
        // Step 7 is the end, where there is no entry to read.
        if (step < 7) {
            EXPECT_EQ(position->m_first, static_cast<int>(step + 1));
        }
        ++position;
    }
}

TEST(SortedMapIteration, EqualityIsMapAndIndex)
{
    IntObjectMap map;
    insertAll(map, {1, 2, 3});
    IntObjectMap::iterator first = map.begin();
    IntObjectMap::iterator second = map.begin();
    EXPECT_TRUE(first == second);
    ++first;
    EXPECT_TRUE(first != second);
    ++second;
    EXPECT_TRUE(first == second);

    IntObjectMap emptyOne;
    IntObjectMap emptyOther;
    // Both positions have index 0 and an empty stack, so only the different maps make them
    // unequal.
    EXPECT_TRUE(emptyOne.begin() != emptyOther.end());
    EXPECT_TRUE(emptyOne.begin() == emptyOne.end());
}

// An end value holds the count of its time; walks take a fresh one for every comparison.
TEST(SortedMapIteration, EndTakesTheCountWhenMade)
{
    IntObjectMap map;
    insertAll(map, {1, 2});
    IntObjectMap::iterator staleEnd = map.end();
    map.insert(3, fakeObject(3));
    EXPECT_EQ(staleEnd.m_index, 2u);
    EXPECT_TRUE(staleEnd != map.end());
    IntObjectMap::iterator position = map.begin();
    ++position;
    ++position;
    // Both have index 2, so they are equal although the entry 3 is still to come. A walk that kept
    // the old end would stop one entry early.
    EXPECT_TRUE(position == staleEnd);
    EXPECT_EQ(position->m_first, 3);
}

TEST(SortedMapIteration, PostfixAdvanceReturnsAnIndependentCopy)
{
    IntObjectMap map;
    insertAll(map, {4, 2, 6, 1, 3, 5, 7});
    IntObjectMap::iterator position = map.begin();
    ++position;  // at 2: stack "4 2"
    IntObjectMap::iterator before = position++;
    EXPECT_EQ(stackOf(before), "4 2");
    EXPECT_EQ(stackOf(position), "4 2+ 3");
    EXPECT_EQ(before->m_first, 2);
    EXPECT_EQ(position->m_first, 3);
    // The copy has stack nodes of its own; with shared ones, advancing one iterator would pop
    // markers from under the other.
    EXPECT_NE(before.m_stack.m_head, position.m_stack.m_head);

    // Advanced on its own, the copy leaves the source where it was.
    IntObjectMap::iterator copy = position;
    ++copy;
    ++copy;
    EXPECT_EQ(copy->m_first, 5);
    EXPECT_EQ(position->m_first, 3);
    EXPECT_EQ(stackOf(position), "4 2+ 3");
}

TEST(SortedMapIteration, AdvancingAtTheEndChangesNothing)
{
    IntObjectMap empty;
    IntObjectMap::iterator position = empty.begin();
    position++;
    ++position;
    // If the index moved past the entry count, the iterator would no longer equal end() and a loop
    // would run on.
    EXPECT_EQ(position.m_index, 0u);
    EXPECT_TRUE(position == empty.end());

    IntObjectMap map;
    insertAll(map, {1, 2, 3});
    IntObjectMap::const_iterator walk = map.beginConst();
    while (walk != map.endConst())
        ++walk;
    ++walk;
    walk++;
    EXPECT_EQ(walk.m_index, 3u);
    EXPECT_TRUE(walk.m_stack.isEmpty());
    EXPECT_TRUE(walk == map.endConst());
    // The operator is called by name to look at the pointer itself; reading a member through the
    // arrow would dereference null at the end.
    EXPECT_EQ(walk.operator->(), nullptr);
}

TEST(SortedMapIteration, ValuesCanBeReplacedThroughAnIterator)
{
    IntObjectMap map;
    insertAll(map, {3, 1, 2});
    for (IntObjectMap::iterator position = map.begin(); position != map.end(); ++position)
        position->m_second = fakeObject(static_cast<uintptr_t>(position->m_first * 10));
    EXPECT_EQ(map.find(1), fakeObject(10));
    EXPECT_EQ(map.find(3), fakeObject(30));
}

}  // namespace
