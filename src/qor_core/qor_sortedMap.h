// qor::SortedMap<K, V>: an AVL-balanced binary search tree mapping unique keys to values, and its
// in-order iterators.
//
// Values are plain data to the map: storing, overwriting, removing and clearing never count a
// reference on them (the object containers built on it do that). Nodes carry no parent link, so an
// iterator keeps the path from the root to its node on a stack of its own.
#ifndef QOR_SORTED_MAP_H
#define QOR_SORTED_MAP_H

#include "qor_allocator.h"
#include "qor_api_containers.h"
#include "qor_list.h"
#include "qor_memory.h"
#include "qor_string.h"
#include "qor_threading.h"
#include "qor_types.h"
#include "qor_wrappedString.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace qor {

// The order of sorted-map keys. Numbers and texts use their own less-than (texts order by length
// first, then by unsigned bytes, so "b" comes before "aa"); other key types specialise below.
// isOrderable() tells the keys that have no place in the order at all (NaN): they would compare
// equal to every key and hit whatever node the search starts at.
template <typename K>
struct KeyOrder {
    static bool_t lessThan(const K& a, const K& b) { return a < b; }
    static bool_t isOrderable(const K&) { return 1; }
};

template <typename F>
struct FloatingPointKeyOrder {
    // An ordered comparison: false when either side is NaN. Both zeros are one key.
    static bool_t lessThan(F a, F b) { return b > a; }
    static bool_t isOrderable(F key) { return !std::isnan(key); }
};

template <>
struct KeyOrder<float> : FloatingPointKeyOrder<float> {};

template <>
struct KeyOrder<double> : FloatingPointKeyOrder<double> {};

// Bytes 0-7 as a little-endian unsigned 64-bit number, then bytes 8-15 the same way.
template <>
struct KeyOrder<guid_t> {
    static unsigned long littleEndianHalf(const guid_t& guid, unsigned int firstByte)
    {
        unsigned long value = 0;
        for (unsigned int i = 8; i-- > 0;)
            value = (value << 8) | guid.m_bytes[firstByte + i];
        return value;
    }
    static bool_t lessThan(const guid_t& a, const guid_t& b)
    {
        unsigned long aLow = littleEndianHalf(a, 0);
        unsigned long bLow = littleEndianHalf(b, 0);
        if (aLow != bLow)
            return aLow < bLow;
        return littleEndianHalf(a, 8) < littleEndianHalf(b, 8);
    }
    static bool_t isOrderable(const guid_t&) { return 1; }
};

// Pointer keys stand for their address; what they point to is never read.
template <typename T>
struct KeyOrder<T*> {
    static bool_t lessThan(T* a, T* b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); }
    static bool_t isOrderable(T*) { return 1; }
};

template <typename K, typename V>
class SortedMap {
public:
    // What an iterator exposes of a node: its key and its value, in the node's own storage.
    struct Entry {
        K m_first;
        V m_second;
    };

    struct BSTNode : Entry {
        explicit BSTNode(const K& key) : Entry{key, V()}, m_left(nullptr), m_right(nullptr), m_balance(0) {}

        BSTNode* m_left;   // smaller keys
        BSTNode* m_right;  // greater keys
        int m_balance;     // height(right) - height(left): -1..1 between operations
    };

    // Comparators hold no data and are released as raw storage, hence no virtual destructor.
    class Comparator {
    public:
        virtual bool_t lessThan(const K& a, const K& b) = 0;
        virtual Comparator* clone() = 0;

    protected:
        ~Comparator() = default;
    };

    class ClassVariableTypeComparator : public Comparator {
    public:
        bool_t lessThan(const K& a, const K& b) override { return KeyOrder<K>::lessThan(a, b); }
        Comparator* clone() override { return newComparator(); }
    };

    typedef void (*MapAllFunction)(K key, V value);

private:
    // Walking rules shared by iterator and const_iterator. The stack's front is the root, its back
    // the current node; a marker is `visited` once the walk has passed its node and is inside its
    // right subtree. At the end the stack is empty and the index equals the entry count.
    template <typename Self, typename Map, typename Node, typename Value>
    class Position {
    public:
        struct NodeMarker {
            Node* m_node;
            bool_t m_visited;
        };

        Position(Map* map, unsigned int index) : m_map(map), m_index(index) {}

        // Positions compare by map and index only: the end value of a walk is made anew for each
        // comparison and holds the entry count of its time.
        bool operator==(const Self& other) const { return m_map == other.m_map && m_index == other.m_index; }
        bool operator!=(const Self& other) const { return !(*this == other); }

        // Null at the end.
        Value* operator->() const { return m_stack.isEmpty() ? nullptr : lastNode(); }
        Value& operator*() const { return *lastNode(); }

        // Advancing at the end changes nothing.
        Self& operator++()
        {
            if (m_stack.isEmpty())
                return self();
            Node* node = lastNode();
            m_stack.popBack();
            if (node->m_right != nullptr) {
                m_stack.pushBack(NodeMarker{node, 1});
                pushLeftChain(node->m_right);
            } else {
                while (!m_stack.isEmpty() && m_stack.back().m_visited)
                    m_stack.popBack();
            }
            ++m_index;
            return self();
        }

        // Returns a copy of the whole stack as it was.
        Self operator++(int)
        {
            Self before = self();
            ++*this;
            return before;
        }

        Map* m_map;
        unsigned int m_index;
        List<NodeMarker> m_stack;

    protected:
        // The first entry: the root and its chain of left children. No key is compared.
        void descendToFirst()
        {
            if (m_map->m_count != 0)
                pushLeftChain(m_map->m_root);
        }

    private:
        void pushLeftChain(Node* node)
        {
            for (; node != nullptr; node = node->m_left)
                m_stack.pushBack(NodeMarker{node, 0});
        }
        Node* lastNode() const { return m_stack.backConst().m_node; }
        Self& self() { return static_cast<Self&>(*this); }
    };

public:
    class iterator : public Position<iterator, SortedMap, BSTNode, Entry> {
        friend class SortedMap;
        using Position<iterator, SortedMap, BSTNode, Entry>::Position;
    };

    class const_iterator : public Position<const_iterator, const SortedMap, const BSTNode, const Entry> {
        friend class SortedMap;
        using Position<const_iterator, const SortedMap, const BSTNode, const Entry>::Position;
    };

    SortedMap()
        : m_root(nullptr), m_count(0), m_comparator(newComparator()), m_allocator(nullptr), m_refCount(0)
    {
    }

    // A full copy with a fresh allocator and reference count.
    SortedMap(const SortedMap& other) : SortedMap() { *this = other; }

    // The comparator goes first; it is always framework storage, whatever allocator the nodes use.
    virtual ~SortedMap()
    {
        if (m_comparator != nullptr)
            qor_free(m_comparator);
        deleteTree(m_root);
    }

    virtual unsigned int getSize() const { return m_count; }
    virtual bool_t isEmpty() const { return m_count == 0; }

    // Adds the key or overwrites its value; the previous value is neither returned nor released and
    // the node keeps its first copy of the key. A key outside the order (NaN) changes nothing.
    virtual void insert(const K& key, const V& value)
    {
        if (!KeyOrder<K>::isOrderable(key))
            return;
        bool_t heightChanged = 0;
        *addNode(m_root, key, heightChanged) = value;
    }

    virtual V find(const K& key) const
    {
        const BSTNode* node = findNode(key);
        return node != nullptr ? node->m_second : V();
    }

    virtual bool_t containsKey(const K& key) const { return findNode(key) != nullptr; }

    virtual void remove(const K& key) { removeNode(m_root, key); }

    virtual void clear()
    {
        deleteTree(m_root);
        m_root = nullptr;
        m_count = 0;
    }

    // Ascending key order; fn receives a copy of each key.
    virtual void mapAll(MapAllFunction fn) const { mapAll(m_root, fn); }

    virtual SortedMap* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    // Deletes the map when no other owner is left; only for maps created with new.
    virtual void release()
    {
        if (m_refCount == 0)
            delete this;
        else
            qor_interlockedDecrementUInt32(&m_refCount);
    }

    // -1, 0 or +1 as a orders before, with or after b. Every search goes through here.
    virtual int compareKeys(const K& a, const K& b) const
    {
        if (m_comparator->lessThan(a, b))
            return -1;
        if (m_comparator->lessThan(b, a))
            return 1;
        return 0;
    }

    // Only while the map has no nodes: existing nodes are not moved.
    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual iterator begin()
    {
        iterator position(this, 0);
        position.descendToFirst();
        return position;
    }
    virtual iterator end() { return iterator(this, m_count); }
    virtual const_iterator beginConst() const
    {
        const_iterator position(this, 0);
        position.descendToFirst();
        return position;
    }
    virtual const_iterator endConst() const { return const_iterator(this, m_count); }

    // Copies shape and balances exactly; the allocator and reference count stay this map's.
    SortedMap& operator=(const SortedMap& other)
    {
        if (&other == this)
            return *this;
        clear();
        if (other.m_root != nullptr)
            m_root = copyTree(other.m_root);
        m_count = other.m_count;
        if (m_comparator != nullptr)
            qor_free(m_comparator);
        m_comparator = other.m_comparator != nullptr ? other.m_comparator->clone() : nullptr;
        return *this;
    }

    // Finds or creates the node of key below the link, which a rotation may redirect. Returns the
    // node's value slot (a default V in a new node); heightChanged tells whether the subtree grew.
    // The key must be orderable: the public operations filter the others out.
    V* addNode(BSTNode*& node, const K& key, bool_t& heightChanged)
    {
        QOR_ASSERT(KeyOrder<K>::isOrderable(key));
        heightChanged = 0;
        if (node == nullptr) {
            void* block = allocateBlock(m_allocator, sizeof(BSTNode));
            memset(block, 0, sizeof(BSTNode));
            node = new (block) BSTNode(key);
            heightChanged = 1;
            ++m_count;
            return &node->m_second;
        }
        int order = compareKeys(key, node->m_first);
        if (order == 0)
            return &node->m_second;
        bool_t grew = 0;
        V* slot;
        if (order < 0) {
            slot = addNode(node->m_left, key, grew);
            if (grew)
                --node->m_balance;
        } else {
            slot = addNode(node->m_right, key, grew);
            if (grew)
                ++node->m_balance;
        }
        if (node->m_balance == -2 || node->m_balance == 2)
            rebalance(node);
        // A rotation leaves the subtree's root balanced: the growth stops there.
        heightChanged = grew && node->m_balance != 0;
        return slot;
    }

    // Removes key from the subtree below the link; true when the subtree became one level lower.
    // A node with two children takes its in-order predecessor's key and value, and the
    // predecessor's node is the one released.
    bool_t removeNode(BSTNode*& node, const K& key)
    {
        if (node == nullptr || !KeyOrder<K>::isOrderable(key))
            return 0;
        int order = compareKeys(key, node->m_first);
        bool_t shrank;
        if (order < 0) {
            shrank = removeNode(node->m_left, key);
            if (shrank)
                ++node->m_balance;
        } else if (order > 0) {
            shrank = removeNode(node->m_right, key);
            if (shrank)
                --node->m_balance;
        } else if (node->m_left == nullptr || node->m_right == nullptr) {
            BSTNode* removed = node;
            node = node->m_left != nullptr ? node->m_left : node->m_right;
            destroyNode(removed);
            --m_count;
            return 1;
        } else {
            BSTNode* predecessor = node->m_left;
            while (predecessor->m_right != nullptr)
                predecessor = predecessor->m_right;
            node->m_first = predecessor->m_first;
            node->m_second = predecessor->m_second;
            // Searched by the node's own copy: the predecessor's key dies with its node.
            shrank = removeNode(node->m_left, node->m_first);
            if (!shrank)
                return 0;
            ++node->m_balance;
        }
        if (node->m_balance == -2 || node->m_balance == 2)
            rebalance(node);
        return shrank && node->m_balance == 0;
    }

    void deleteTree(BSTNode* node)
    {
        if (node == nullptr)
            return;
        deleteTree(node->m_left);
        deleteTree(node->m_right);
        destroyNode(node);
    }

    // A copy of the subtree, same shape and balances, built from this map's allocator.
    BSTNode* copyTree(const BSTNode* node)
    {
        if (node == nullptr)
            return nullptr;
        void* block = allocateBlock(m_allocator, sizeof(BSTNode));
        memset(block, 0, sizeof(BSTNode));
        BSTNode* copy = new (block) BSTNode(node->m_first);
        copy->m_second = node->m_second;
        copy->m_balance = node->m_balance;
        copy->m_left = copyTree(node->m_left);
        copy->m_right = copyTree(node->m_right);
        return copy;
    }

    void mapAll(const BSTNode* node, MapAllFunction fn) const
    {
        if (node == nullptr)
            return;
        mapAll(node->m_left, fn);
        fn(node->m_first, node->m_second);
        mapAll(node->m_right, fn);
    }

    BSTNode* m_root;
    unsigned int m_count;
    Comparator* m_comparator;
    Allocator* m_allocator;  // null: qor_malloc/qor_free
    volatile unsigned int m_refCount;

private:
    static Comparator* newComparator()
    {
        return new (qor_malloc(sizeof(ClassVariableTypeComparator))) ClassVariableTypeComparator();
    }

    // A loop, without allocation.
    const BSTNode* findNode(const K& key) const
    {
        if (!KeyOrder<K>::isOrderable(key))
            return nullptr;
        const BSTNode* node = m_root;
        while (node != nullptr) {
            int order = compareKeys(key, node->m_first);
            if (order == 0)
                return node;
            node = order < 0 ? node->m_left : node->m_right;
        }
        return nullptr;
    }

    void destroyNode(BSTNode* node)
    {
        node->~BSTNode();
        freeBlock(m_allocator, node);
    }

    // Restores a subtree whose root is at -2 or +2 and points the link at the new root.
    static void rebalance(BSTNode*& link)
    {
        BSTNode* top = link;
        if (top->m_balance < 0) {
            BSTNode* left = top->m_left;
            if (left->m_balance > 0) {
                BSTNode* pivot = left->m_right;
                left->m_right = pivot->m_left;
                pivot->m_left = left;
                top->m_left = pivot->m_right;
                pivot->m_right = top;
                left->m_balance = pivot->m_balance > 0 ? -1 : 0;
                top->m_balance = pivot->m_balance < 0 ? 1 : 0;
                pivot->m_balance = 0;
                link = pivot;
            } else {
                top->m_left = left->m_right;
                left->m_right = top;
                // A left child of balance 0 happens only in removal: the subtree keeps its height.
                bool_t childBalanced = left->m_balance == 0;
                left->m_balance = childBalanced ? 1 : 0;
                top->m_balance = childBalanced ? -1 : 0;
                link = left;
            }
        } else {
            BSTNode* right = top->m_right;
            if (right->m_balance < 0) {
                BSTNode* pivot = right->m_left;
                right->m_left = pivot->m_right;
                pivot->m_right = right;
                top->m_right = pivot->m_left;
                pivot->m_left = top;
                top->m_balance = pivot->m_balance > 0 ? -1 : 0;
                right->m_balance = pivot->m_balance < 0 ? 1 : 0;
                pivot->m_balance = 0;
                link = pivot;
            } else {
                top->m_right = right->m_left;
                right->m_left = top;
                bool_t childBalanced = right->m_balance == 0;
                right->m_balance = childBalanced ? -1 : 0;
                top->m_balance = childBalanced ? 1 : 0;
                link = right;
            }
        }
    }
};

} // namespace qor

// The object containers' instances (V = IObject*, one per container key) are compiled once, in
// qor_sortedMap.cpp.
#define QOR_DECLARE_EXTERN_SORTED_MAP(K, nameText, tokenText, availability, a, b, c) \
    extern template class qor::SortedMap<K, qor::IObject*>;
QOR_CONTAINER_KEYS(QOR_DECLARE_EXTERN_SORTED_MAP, , , )
#undef QOR_DECLARE_EXTERN_SORTED_MAP

#endif
