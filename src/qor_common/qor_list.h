// qor::List: a doubly linked list with every item held by value in a node of its own.
#ifndef QOR_LIST_H
#define QOR_LIST_H

#include "qor_types.h"
#include "qor_allocator.h"
#include "qor_log.h"
#include "qor_threading.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace qor {

// Shared walking rules of List::iterator and List::const_iterator. A position holds the list, the
// current node (null at the end position) and the node before it (the last node at the end position).
template <typename Self, typename Container, typename Node, typename Item>
class ListPosition {
public:
    ListPosition() : m_container(nullptr), m_current(nullptr), m_previous(nullptr) {}
    ListPosition(Container* container, Node* current, Node* previous)
        : m_container(container), m_current(current), m_previous(previous) {}

    // At the end position advancing changes nothing.
    Self& operator++()
    {
        if (m_current != nullptr) {
            m_previous = m_current;
            m_current = m_current->m_next;
        }
        return self();
    }
    Self operator++(int)
    {
        Self before = self();
        ++*this;
        return before;
    }

    // Stepping back from the end position lands on the last item; at the first item nothing changes.
    Self& operator--()
    {
        if (m_previous != nullptr) {
            m_current = m_previous;
            m_previous = m_previous->m_prev;
        }
        return self();
    }
    Self operator--(int)
    {
        Self before = self();
        --*this;
        return before;
    }

    Item& operator*() const { return m_current->m_item; }
    Item* operator->() const { return &m_current->m_item; }

    // Equal only when all three fields are: an end position taken before the list grew differs from end().
    bool operator==(const ListPosition& other) const
    {
        return m_container == other.m_container && m_current == other.m_current && m_previous == other.m_previous;
    }
    bool operator!=(const ListPosition& other) const { return !(*this == other); }

    Container* m_container;
    Node* m_current;
    Node* m_previous;

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

template <typename T>
class List {
public:
    struct ListNode {
        explicit ListNode(const T& item) : m_item(item), m_prev(nullptr), m_next(nullptr) {}

        T m_item;
        ListNode* m_prev;
        ListNode* m_next;
    };

    class iterator : public ListPosition<iterator, List, ListNode, T> {
    public:
        using ListPosition<iterator, List, ListNode, T>::ListPosition;
    };

    class const_iterator : public ListPosition<const_iterator, const List, const ListNode, const T> {
    public:
        using ListPosition<const_iterator, const List, const ListNode, const T>::ListPosition;
        const_iterator(const iterator& position)
            : ListPosition<const_iterator, const List, const ListNode, const T>(
                  position.m_container, position.m_current, position.m_previous) {}
    };

    List() : m_head(nullptr), m_tail(nullptr), m_allocator(nullptr), m_refCount(0) {}
    explicit List(Allocator* allocator) : m_head(nullptr), m_tail(nullptr), m_allocator(allocator), m_refCount(0) {}

    // Copies are deep; the new list keeps its own (null) allocator.
    List(const List& other) : List() { copy(other); }
    List& operator=(const List& other)
    {
        copy(other);
        return *this;
    }

    virtual ~List() { dropAllNodes(); }

    // Applied to an empty list: nodes already held would be freed through the new allocator.
    virtual void setAllocatorUnsafe(Allocator* allocator) { m_allocator = allocator; }

    virtual iterator begin() { return iterator(this, m_head, m_head != nullptr ? m_head->m_prev : nullptr); }
    virtual const_iterator beginConst() const
    {
        return const_iterator(this, m_head, m_head != nullptr ? m_head->m_prev : nullptr);
    }
    virtual iterator end() { return iterator(this, nullptr, lastNode()); }
    virtual const_iterator endConst() const { return const_iterator(this, nullptr, lastNode()); }

    virtual bool_t isEmpty() const { return m_head == nullptr; }

    // No count is kept: the items are counted by walking.
    virtual unsigned long getSize() const
    {
        unsigned long count = 0;
        for (const_iterator position = beginConst(); position != endConst(); ++position)
            ++count;
        return count;
    }

    // On an empty list these give a placeholder item, reset at every such call.
    virtual T& front()
    {
        if (m_head != nullptr)
            return m_head->m_item;
        static T* dummyT = newPlaceholder(m_allocator);
        return resetPlaceholder(dummyT);
    }
    virtual const T& frontConst() const
    {
        if (m_head != nullptr)
            return m_head->m_item;
        static T* dummyT = newPlaceholder(m_allocator);
        return resetPlaceholder(dummyT);
    }
    virtual T& back()
    {
        if (m_head != nullptr)
            return lastNode()->m_item;
        static T* dummyT = newPlaceholder(m_allocator);
        return resetPlaceholder(dummyT);
    }
    virtual const T& backConst() const
    {
        if (m_head != nullptr)
            return lastNode()->m_item;
        static T* dummyT = newPlaceholder(m_allocator);
        return resetPlaceholder(dummyT);
    }

    virtual void pushFront(const T& item)
    {
        ListNode* node = makeNode(item);
        if (m_head != nullptr) {
            node->m_next = m_head;
            m_head->m_prev = node;
            if (m_tail == nullptr)
                m_tail = m_head;
        }
        m_head = node;
    }

    virtual void popFront()
    {
        if (m_head == nullptr) {
            QOR_LOG_WARNING("Cannot pop further, the list is empty");
            return;
        }
        iterator first = begin();
        remove(first);
    }

    virtual void pushBack(const T& item) { linkBackNode(makeNode(item)); }

    // Appends a node made by another list of the same allocator, its links null.
    void linkBackNode(ListNode* node)
    {
        if (m_head == nullptr) {
            m_head = node;
        } else {
            ListNode* last = lastNode();
            node->m_prev = last;
            last->m_next = node;
            m_tail = node;
        }
    }

    virtual void popBack()
    {
        iterator last = end();
        --last;
        if (m_head == nullptr) {
            QOR_LOG_WARNING("Cannot pop further, the list is empty");
            return;
        }
        remove(last);
    }

    // Inserts before the position's item, or after it when `after` is set; the position is not changed.
    virtual void insert(iterator& position, bool_t after, const T& item)
    {
        if (after) {
            iterator next = position;
            ++next;
            insert(next, 0, item);
            return;
        }
        // A position without a node appends: end(), begin() of an empty list, or an end taken earlier.
        if (position == end() || position.m_current == nullptr) {
            pushBack(item);
            return;
        }
        ListNode* node = makeNode(item);
        ListNode* current = position.m_current;
        if (current == m_head) {
            if (m_tail == nullptr)
                m_tail = current;
            m_head = node;
        } else {
            node->m_prev = current->m_prev;
            current->m_prev->m_next = node;
        }
        node->m_next = current;
        current->m_prev = node;
    }

    // Removes the position's node; the position keeps naming it, so walkers advance a copy first.
    virtual void remove(iterator& position)
    {
        if (m_head == nullptr && m_tail == nullptr)
            return;
        ListNode* node = position.m_current;
        if (node == nullptr) {
            QOR_LOG_WARNING("Unable to remove NULL entry from the list");
            return;
        }
        removeNode(node);
    }

    // Unlinks a node of this list and frees it; what remove does once the position is checked.
    void removeNode(ListNode* node)
    {
        unlinkNode(node);
        dropNode(node);
    }

    // Takes a node of this list out of it, leaving the node's memory to the caller.
    void unlinkNode(ListNode* node)
    {
        if (node == m_head)
            m_head = node->m_next;
        if (node == m_tail)
            m_tail = node->m_prev;
        if (m_tail == m_head)
            m_tail = nullptr;
        if (node->m_prev != nullptr)
            node->m_prev->m_next = node->m_next;
        if (node->m_next != nullptr)
            node->m_next->m_prev = node->m_prev;
    }

    // Removes first through last, both included. A walk that reaches the end position without
    // meeting `last` stops there (removing at the end position logs the usual NULL-entry warning).
    virtual void removeRange(iterator& first, iterator& last)
    {
        iterator walking = first;
        for (;;) {
            iterator next = walking;
            ++next;
            if (walking == last)
                break;
            if (walking.m_current == nullptr) {
                remove(walking);
                return;
            }
            remove(walking);
            walking = next;
        }
        remove(last);
    }

    // Exchanges the nodes and allocators; each list keeps its own reference count.
    virtual void swap(List& other)
    {
        ListNode* head = m_head;
        ListNode* tail = m_tail;
        Allocator* allocator = m_allocator;
        m_head = other.m_head;
        m_tail = other.m_tail;
        m_allocator = other.m_allocator;
        other.m_head = head;
        other.m_tail = tail;
        other.m_allocator = allocator;
    }

    // The new nodes come from this list's allocator.
    virtual void copy(const List& other)
    {
        if (&other == this)
            return;
        clear();
        for (const_iterator position = other.beginConst(); position != other.endConst(); ++position)
            pushBack(*position);
    }

    virtual void clear()
    {
        dropAllNodes();
        m_head = nullptr;
        m_tail = nullptr;
    }

    virtual List* addRef()
    {
        qor_interlockedIncrementUInt32(&m_refCount);
        return this;
    }

    // Deletes the list when no other owner is left; only for lists created with new.
    virtual void release()
    {
        if (m_refCount != 0)
            qor_interlockedDecrementUInt32(&m_refCount);
        else
            delete this;
    }

public:
    ListNode* m_head;
    ListNode* m_tail;  // null unless the list holds two or more items
    Allocator* m_allocator;
    volatile unsigned int m_refCount;

private:
    ListNode* lastNode() const { return m_tail != nullptr ? m_tail : m_head; }

    ListNode* makeNode(const T& item)
    {
        void* block = allocateBlock(m_allocator, sizeof(ListNode));
        return new (block) ListNode(item);
    }

    void dropNode(ListNode* node)
    {
        node->~ListNode();
        freeBlock(m_allocator, node);
    }

    // Reads each successor before its node is dropped; leaves the fields as they were.
    void dropAllNodes()
    {
        ListNode* node = m_head;
        while (node != nullptr) {
            ListNode* next = node->m_next;
            dropNode(node);
            node = next;
        }
    }

    // Plain items (pointers, numbers, guid_t) have a zero-filled placeholder; class items, for which
    // zero bytes are no valid value (qor::String), get a fresh default item instead.
    static constexpr bool s_zeroFilledPlaceholder =
        std::is_trivially_default_constructible<T>::value || !std::is_default_constructible<T>::value;

    // Storage for the empty-list placeholder, allocated once and never freed.
    static T* newPlaceholder(Allocator* allocator)
    {
        T* placeholder = static_cast<T*>(allocateBlock(allocator, sizeof(T)));
        if constexpr (!s_zeroFilledPlaceholder)
            new (static_cast<void*>(placeholder)) T();
        return placeholder;
    }

    static T& resetPlaceholder(T* placeholder)
    {
        if constexpr (s_zeroFilledPlaceholder) {
            memset(static_cast<void*>(placeholder), 0, sizeof(T));
        } else {
            placeholder->~T();
            new (static_cast<void*>(placeholder)) T();
        }
        return *placeholder;
    }
};

} // namespace qor

#endif
