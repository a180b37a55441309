// Hash and equality functors of the hash containers, for every key type the framework uses.
#ifndef QOR_HASH_H
#define QOR_HASH_H

#include "qor_types.h"
#include "qor_pair.h"
#include "qor_string.h"
#include "qor_wrappedString.h"

#include <cstring>
#include <type_traits>

// Key types of later modules, named here so that their pointers can be hashed before those
// modules exist. Only their addresses are ever used.
struct VkDeviceMemory_T;

namespace qor {

class IObject;
class ITexture;
class IMaterialNode;
class VulkanMaterial;
class CairoPathBuffer;

// The byte rule: h = h * 101 + byte, modulo 2^32, bytes taken unsigned in memory order.
// `seed` continues a running hash over several members. Always inlined, so that the fixed sizes
// of GUIDs, pointers and numbers unroll into straight code at every lookup.
__attribute__((always_inline)) inline unsigned int hashBytes(const void* data, unsigned long size, unsigned int seed = 0)
{
    // Four bytes per step give the same sum, h * 101^4 + b0 * 101^3 + b1 * 101^2 + b2 * 101 + b3,
    // with one multiplication instead of four on the chain from one step to the next.
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    unsigned int hash = seed;
    unsigned long i = 0;
    for (; i + 4 <= size; i += 4)
        hash = hash * 104060401u + bytes[i] * 1030301u + bytes[i + 1] * 10201u + bytes[i + 2] * 101u + bytes[i + 3];
    for (; i < size; ++i)
        hash = hash * 101u + bytes[i];
    return hash;
}

// General form: the byte rule over the stored value. Limited to types whose bytes are the value
// (no padding, no owned memory); everything else needs its own specialisation below.
template <typename K>
struct Hash {
    static_assert(std::is_trivially_copyable<K>::value && std::has_unique_object_representations<K>::value,
                  "qor::Hash needs a specialisation for keys whose bytes are not their value");

    unsigned int operator()(const K& key) const { return hashBytes(&key, sizeof(K)); }
};

template <typename K>
struct EqualTo {
    bool operator()(const K& first, const K& second) const { return first == second; }
};

// Pointers hash the 8 bytes of the address: IObject*, String*, unsigned char*, VkDeviceMemory_T*...
template <typename T>
struct Hash<T*> {
    unsigned int operator()(T* key) const { return hashBytes(&key, sizeof(key)); }
};

// Integers of 32 bits and fewer hash to their value; wider ones take the byte rule above.
template <>
struct Hash<int> {
    unsigned int operator()(int key) const { return static_cast<unsigned int>(key); }
};

template <>
struct Hash<unsigned int> {
    unsigned int operator()(unsigned int key) const { return key; }
};

template <>
struct Hash<short> {
    unsigned int operator()(short key) const { return static_cast<unsigned int>(static_cast<int>(key)); }
};

template <>
struct Hash<unsigned char> {
    unsigned int operator()(unsigned char key) const { return key; }
};

// Floating-point keys hash their IEEE bits. 0.0 and -0.0 compare equal, so -0.0 is folded onto
// 0.0 first; NaN equals nothing and is never found.
template <typename F>
struct FloatingPointHash {
    unsigned int operator()(F key) const
    {
        if (key == F(0))
            key = F(0);
        return hashBytes(&key, sizeof(key));
    }
};

template <>
struct Hash<float> : FloatingPointHash<float> {};

template <>
struct Hash<double> : FloatingPointHash<double> {};

template <>
struct Hash<guid_t> {
    unsigned int operator()(const guid_t& key) const { return hashBytes(key.m_bytes, sizeof(key.m_bytes)); }
};

template <>
struct EqualTo<guid_t> {
    bool operator()(const guid_t& first, const guid_t& second) const
    {
        return memcmp(first.m_bytes, second.m_bytes, sizeof(first.m_bytes)) == 0;
    }
};

// Text keys hash their bytes without any terminator; the empty text hashes to 0. Their
// equality is the text comparison of the classes themselves (the general EqualTo).
template <>
struct Hash<String> {
    unsigned int operator()(const String& key) const { return hashBytes(key.m_data, key.getLength()); }
};

template <>
struct Hash<WrappedString> {
    unsigned int operator()(const WrappedString& key) const { return hashBytes(key.m_data, key.m_length); }
};

// Pairs are equal member by member, first member first.
template <typename A, typename B>
struct EqualTo<Pair<A, B> > {
    bool operator()(const Pair<A, B>& first, const Pair<A, B>& second) const
    {
        return EqualTo<A>()(first.m_first, second.m_first) && EqualTo<B>()(first.m_second, second.m_second);
    }
};

// Class GUID and format name of the import/export registries: the sum of both hashes.
template <>
struct Hash<Pair<guid_t, String> > {
    unsigned int operator()(const Pair<guid_t, String>& key) const;
};

// Texture and slot: one running byte rule over the pointer's 8 bytes then the index's 4,
// skipping the padding that follows them in the pair.
template <>
struct Hash<Pair<ITexture*, unsigned int> > {
    unsigned int operator()(const Pair<ITexture*, unsigned int>& key) const
    {
        return hashBytes(&key.m_second, sizeof(key.m_second), hashBytes(&key.m_first, sizeof(key.m_first)));
    }
};

} // namespace qor

#endif
