// Fixtures of the hash-map-of-objects tests: the key types of the key table as typed-test lists,
// distinct keys of every type, the names g++ gives each type in signatures, and a regex escape.
#ifndef QOR_TEST_HASH_MAP_OF_OBJECTS_TEST_SUPPORT_H
#define QOR_TEST_HASH_MAP_OF_OBJECTS_TEST_SUPPORT_H

#include "containerOfObjects_test_support.h"
#include "qor_test_quoted.h"
#include "qor_containerOfObjectsHashMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace hashMapTest {

// testing::Types over a key list of qor_api_containers.h (without its closing void).
template <class Collected, class Keys>
struct TestTypesOf;
template <class... Collected>
struct TestTypesOf<testing::Types<Collected...>, qor::ContainerKeyList<void> > {
    typedef testing::Types<Collected...> type;
};
template <class... Collected, class First, class... Rest>
struct TestTypesOf<testing::Types<Collected...>, qor::ContainerKeyList<First, Rest...> > {
    typedef typename TestTypesOf<testing::Types<Collected..., First>, qor::ContainerKeyList<Rest...> >::type type;
};

typedef TestTypesOf<testing::Types<>, qor::GuidKeyedContainerKeys>::type TwelveKeyTypes;
typedef TestTypesOf<testing::Types<>, qor::KeyedContainerKeys>::type ElevenKeyTypes;

const int MAX_TEST_KEYS = 64;

// Distinct keys by index; the pointer keys point into static storage that is never read.
template <typename K>
struct TestKeys {
    static K key(int index) { return static_cast<K>(index); }
};
template <>
struct TestKeys<qor::String> {
    static qor::String key(int index) { return qor::String(("key" + std::to_string(index)).c_str()); }
};
template <>
struct TestKeys<qor::WrappedString> {
    static qor::WrappedString key(int index)
    {
        static std::string texts[MAX_TEST_KEYS];
        if (texts[index].empty()) texts[index] = "view" + std::to_string(index);
        return qor::WrappedString(texts[index].data(), texts[index].size());
    }
};
template <>
struct TestKeys<guid_t> {
    static guid_t key(int index)
    {
        guid_t guid;
        memset(guid.m_bytes, 0, sizeof(guid.m_bytes));
        guid.m_bytes[0] = static_cast<unsigned char>(index + 1);
        guid.m_bytes[15] = 0x5a;
        return guid;
    }
};
template <>
struct TestKeys<unsigned char*> {
    static unsigned char* key(int index)
    {
        static unsigned char bytes[MAX_TEST_KEYS];
        return bytes + index;
    }
};
template <>
struct TestKeys<qor::String*> {
    static qor::String* key(int index)
    {
        // Equal texts: only the addresses tell these keys apart.
        static qor::String* texts = new qor::String[MAX_TEST_KEYS];
        return texts + index;
    }
};
template <>
struct TestKeys<qor::IObject*> {
    static qor::IObject* key(int index)
    {
        alignas(16) static unsigned char storage[MAX_TEST_KEYS * 16];
        return reinterpret_cast<qor::IObject*>(storage + 16 * index);
    }
};

// How g++ spells K after "[with K = ".
template <typename K>
const char* signatureNameOf();
template <> inline const char* signatureNameOf<int>() { return "int"; }
template <> inline const char* signatureNameOf<long>() { return "long int"; }
template <> inline const char* signatureNameOf<unsigned int>() { return "unsigned int"; }
template <> inline const char* signatureNameOf<unsigned long>() { return "long unsigned int"; }
template <> inline const char* signatureNameOf<float>() { return "float"; }
template <> inline const char* signatureNameOf<double>() { return "double"; }
template <> inline const char* signatureNameOf<qor::String>() { return "qor::String"; }
template <> inline const char* signatureNameOf<qor::WrappedString>() { return "qor::WrappedString"; }
template <> inline const char* signatureNameOf<guid_t>() { return "guid_t"; }
template <> inline const char* signatureNameOf<unsigned char*>() { return "unsigned char*"; }
template <> inline const char* signatureNameOf<qor::String*>() { return "qor::String*"; }
template <> inline const char* signatureNameOf<qor::IObject*>() { return "qor::IObject*"; }

// The registered name of Interface<K>: "HashMapOfObjects{" + the key's name text + "}".
template <typename K>
std::string registeredName(const char* kind)
{
    return std::string(kind) + "{" + qor::ContainerKeyTraits<K>::name + "}";
}

} // namespace hashMapTest

#endif
