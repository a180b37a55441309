// qor::Pair: two values held together, used as keys, array items and small result records.
#ifndef QOR_PAIR_H
#define QOR_PAIR_H

#include "qor_types.h"

namespace qor {

// Owns both members by value; a pointer member is not owned. No ordering and no equality of its
// own: keys are hashed and compared by the hash containers' functors.
template <typename A, typename B>
class Pair {
public:
    // Each member default-constructed: plain members stay unset, as in any item block.
    Pair() = default;
    Pair(const A& first, const B& second) : m_first(first), m_second(second) {}
    Pair(const Pair& other) = default;
    Pair& operator=(const Pair& other) = default;

    A m_first;
    B m_second;
};

} // namespace qor

#endif
