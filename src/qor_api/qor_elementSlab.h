// Memory of the parsed element trees: the nodes, their child maps and attribute maps.
//
// A parse makes a slab current on its thread (qor::ElementSlabScope); every block that a tree node
// or one of its maps asks for while it is current is cut from the slab's chunks, which come from
// the counted allocator. Outside a parse the same blocks come from the counted allocator one by
// one, so nodes made by hand work as before. Each block remembers where it came from, and freeing
// it is always allowed, from any thread. Blocks freed while their slab is still being built are
// reused by the same parse; later frees only count down, and the last one gives every chunk of the
// slab back. A node kept alive beyond its tree therefore keeps its whole slab.
#ifndef QOR_ELEMENT_SLAB_H
#define QOR_ELEMENT_SLAB_H

#include "qor_allocator.h"

#include <stddef.h>

namespace qor {
class ElementSlab;
}

// A block of `size` bytes from the slab current on this thread, else from the counted allocator.
void* qor_allocateElementBlock(size_t size);
// Gives back a block of qor_allocateElementBlock (null does nothing).
void qor_freeElementBlock(void* block);
// The container allocator record of those two functions.
qor::Allocator* qor_getElementAllocator();

namespace qor {

// Makes a new slab current on this thread for its lifetime (a parse); the previous one, if any,
// comes back at its end. The slab itself lives on while a block of it does.
class ElementSlabScope {
public:
    ElementSlabScope();
    ~ElementSlabScope();

private:
    ElementSlabScope(const ElementSlabScope&) = delete;
    ElementSlabScope& operator=(const ElementSlabScope&) = delete;

    ElementSlab* m_slab;
    ElementSlab* m_previous;
};

// Gathers the frees of a node's release (its whole subtree) into one count per slab, taken off
// when the outermost batch of the thread ends: a tree goes in one step instead of one atomic
// step per block. Counts only come down late, so no slab is freed early.
class ElementReleaseBatch {
public:
    ElementReleaseBatch();
    ~ElementReleaseBatch();

private:
    ElementReleaseBatch(const ElementReleaseBatch&) = delete;
    ElementReleaseBatch& operator=(const ElementReleaseBatch&) = delete;
};

// Class-level allocation of the tree nodes (and of their child maps): a derived class inherits it,
// and a virtual destructor sends every node back through it.
#define QOR_ELEMENT_SLAB_ALLOCATION \
    static void* operator new(size_t size) { return ::qor_allocateElementBlock(size); } \
    static void operator delete(void* block) { ::qor_freeElementBlock(block); }

} // namespace qor

#endif
