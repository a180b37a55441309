// Creation hooks and registered names of the object-container interfaces.
//
// One kind table crossed with one key table gives every hook: the registered name ("ListOfObjects",
// "HashMapOfObjects{uint8 *}"), qor_createObject's WARNING token ("HashMapOfObjects_uint8Ptr_") and
// the position in the core function table: the kinds take positions 8 to 103 in table order, a
// keyed kind one position per key in key-table order. The guid_t key exists for the hash map and
// the sorted map kinds only.
#ifndef QOR_API_CONTAINERS_H
#define QOR_API_CONTAINERS_H

#include "qor_api_core.h"
#include "qor_api_hashMapContainers.h"
#include "qor_api_multiMapContainers.h"
#include "qor_api_sequenceContainers.h"
#include "qor_api_sortedMapContainers.h"
#include "qor_string.h"
#include "qor_types.h"
#include "qor_wrappedString.h"

// Keys: (K, text in the name, text in the WARNING token, which kinds have it). The three
// trailing parameters are handed through to X unchanged.
#define QOR_CONTAINER_KEYS(X, a, b, c) \
    X(int, "int32", "int32", ALL_KEYED_KINDS, a, b, c) \
    X(long, "int64", "int64", ALL_KEYED_KINDS, a, b, c) \
    X(unsigned int, "uint32", "uint32", ALL_KEYED_KINDS, a, b, c) \
    X(unsigned long, "uint64", "uint64", ALL_KEYED_KINDS, a, b, c) \
    X(float, "float", "float", ALL_KEYED_KINDS, a, b, c) \
    X(double, "double", "double", ALL_KEYED_KINDS, a, b, c) \
    X(qor::String, "String", "String", ALL_KEYED_KINDS, a, b, c) \
    X(qor::WrappedString, "WrappedString", "WrappedString", ALL_KEYED_KINDS, a, b, c) \
    X(guid_t, "guid", "guid", GUID_KEYED_KINDS, a, b, c) \
    X(unsigned char*, "uint8 *", "uint8Ptr", ALL_KEYED_KINDS, a, b, c) \
    X(qor::String*, "String *", "StringPtr", ALL_KEYED_KINDS, a, b, c) \
    X(qor::IObject*, "Object *", "ObjectPtr", ALL_KEYED_KINDS, a, b, c)

// Kinds: (interface or interface template, base name, first core position, keying). Keying is
// UNKEYED, KEYED (11 keys) or GUID_KEYED (12 keys, guid_t included).
#define QOR_CONTAINER_KINDS(X) \
    X(IArrayOfObjects, "ArrayOfObjects", 8, UNKEYED) \
    X(ITreeNodeArrayOfObjects, "TreeNodeArrayOfObjects", 9, UNKEYED) \
    X(IListOfObjects, "ListOfObjects", 10, UNKEYED) \
    X(ITreeNodeListOfObjects, "TreeNodeListOfObjects", 11, UNKEYED) \
    X(IHashMapOfObjects, "HashMapOfObjects", 12, GUID_KEYED) \
    X(ITreeNodeHashMapOfObjects, "TreeNodeHashMapOfObjects", 24, KEYED) \
    X(IHashMultiMapOfObjects, "HashMultiMapOfObjects", 35, KEYED) \
    X(ITreeNodeHashMultiMapOfObjects, "TreeNodeHashMultiMapOfObjects", 46, KEYED) \
    X(ISortedMapOfObjects, "SortedMapOfObjects", 57, GUID_KEYED) \
    X(ITreeNodeSortedMapOfObjects, "TreeNodeSortedMapOfObjects", 69, KEYED) \
    X(ITreeNodeGUIDArrayOfObjects, "TreeNodeGUIDArrayOfObjects", 80, UNKEYED) \
    X(ITreeNodeGUIDListOfObjects, "TreeNodeGUIDListOfObjects", 81, UNKEYED) \
    X(ITreeNodeGUIDHashMapOfObjects, "TreeNodeGUIDHashMapOfObjects", 82, KEYED) \
    X(ITreeNodeGUIDHashMultiMapOfObjects, "TreeNodeGUIDHashMultiMapOfObjects", 93, KEYED)

// Whether a key row belongs to a kind: QOR_CONTAINER_KEY_IN_<keying>_<key availability>(text).
#define QOR_CONTAINER_KEY_IN_KEYED_ALL_KEYED_KINDS(text) text
#define QOR_CONTAINER_KEY_IN_KEYED_GUID_KEYED_KINDS(text)
#define QOR_CONTAINER_KEY_IN_GUID_KEYED_ALL_KEYED_KINDS(text) text
#define QOR_CONTAINER_KEY_IN_GUID_KEYED_GUID_KEYED_KINDS(text) text

namespace qor {

template <typename... Keys>
struct ContainerKeyList {};

// A key that a keying lacks (guid_t among the 11) lies past every position.
constexpr unsigned int containerKeyAbsent = 0x10000;

template <typename K, typename List>
struct ContainerKeyPosition {
    static constexpr unsigned int value = containerKeyAbsent;
};
template <typename K, typename... Rest>
struct ContainerKeyPosition<K, ContainerKeyList<K, Rest...> > {
    static constexpr unsigned int value = 0;
};
template <typename K, typename First, typename... Rest>
struct ContainerKeyPosition<K, ContainerKeyList<First, Rest...> > {
    static constexpr unsigned int value = 1 + ContainerKeyPosition<K, ContainerKeyList<Rest...> >::value;
};

#define QOR_CONTAINER_KEY_LIST_COMMA ,
#define QOR_CONTAINER_KEY_TYPE_OF_KEYED(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(K QOR_CONTAINER_KEY_LIST_COMMA)
#define QOR_CONTAINER_KEY_TYPE_OF_GUID_KEYED(K, nameText, tokenText, availability, a, b, c) \
    QOR_CONTAINER_KEY_IN_GUID_KEYED_##availability(K QOR_CONTAINER_KEY_LIST_COMMA)
// The void closes the lists after the last row's comma.
typedef ContainerKeyList<QOR_CONTAINER_KEYS(QOR_CONTAINER_KEY_TYPE_OF_KEYED, , , ) void> KeyedContainerKeys;
typedef ContainerKeyList<QOR_CONTAINER_KEYS(QOR_CONTAINER_KEY_TYPE_OF_GUID_KEYED, , , ) void> GuidKeyedContainerKeys;
#undef QOR_CONTAINER_KEY_TYPE_OF_KEYED
#undef QOR_CONTAINER_KEY_TYPE_OF_GUID_KEYED
#undef QOR_CONTAINER_KEY_LIST_COMMA

// What the key table says of K: its texts, and its place among the keys of each keying.
template <typename K>
struct ContainerKeyTraits;

#define QOR_DEFINE_CONTAINER_KEY_TRAITS(K, nameText, tokenText, availability, a, b, c) \
    template <> \
    struct ContainerKeyTraits<K> { \
        static constexpr const char* name = nameText; \
        static constexpr const char* token = tokenText; \
        static constexpr unsigned int positionIn_KEYED = ContainerKeyPosition<K, KeyedContainerKeys>::value; \
        static constexpr unsigned int positionIn_GUID_KEYED = ContainerKeyPosition<K, GuidKeyedContainerKeys>::value; \
    };
QOR_CONTAINER_KEYS(QOR_DEFINE_CONTAINER_KEY_TRAITS, , , )
#undef QOR_DEFINE_CONTAINER_KEY_TRAITS

// The kinds are contiguous: each starts where the one before it ends, and the last ends at 104.
struct ContainerKindExtent {
    unsigned int firstPosition;
    unsigned int positionCount;
};
constexpr unsigned int containerKeyCount_UNKEYED = 1;
constexpr unsigned int containerKeyCount_KEYED = 11;
constexpr unsigned int containerKeyCount_GUID_KEYED = 12;
#define QOR_CONTAINER_KIND_EXTENT(Interface, baseName, firstPosition, keying) \
    {firstPosition, containerKeyCount_##keying},
constexpr ContainerKindExtent containerKindExtents[] = {QOR_CONTAINER_KINDS(QOR_CONTAINER_KIND_EXTENT)};
#undef QOR_CONTAINER_KIND_EXTENT

constexpr bool containerKindsAreContiguous(unsigned int first, unsigned int end)
{
    unsigned int next = first;
    for (const ContainerKindExtent& kind : containerKindExtents) {
        if (kind.firstPosition != next) return false;
        next += kind.positionCount;
    }
    return next == end;
}
static_assert(containerKindsAreContiguous(8, 104), "the container kinds must fill core positions 8 to 103");

} // namespace qor

// One hook pair per (kind, key): the name hook and the creation slot.
#define QOR_DECLARE_KEYED_CONTAINER_HOOKS(K, nameText, tokenText, availability, Interface, baseName, keyingAndFirst) \
    QOR_DECLARE_KEYED_CONTAINER_HOOKS_EXPAND(K, nameText, availability, Interface, baseName, keyingAndFirst)
#define QOR_DECLARE_KEYED_CONTAINER_HOOKS_EXPAND(K, nameText, availability, Interface, baseName, keyingAndFirst) \
    QOR_DECLARE_KEYED_CONTAINER_HOOKS_SPLIT(K, nameText, availability, Interface, baseName, QOR_UNPACK_PAIR keyingAndFirst)
#define QOR_UNPACK_PAIR(first, second) first, second
#define QOR_DECLARE_KEYED_CONTAINER_HOOKS_SPLIT(...) QOR_DECLARE_KEYED_CONTAINER_HOOKS_ROW(__VA_ARGS__)
#define QOR_DECLARE_KEYED_CONTAINER_HOOKS_ROW(K, nameText, availability, Interface, baseName, keying, firstPosition) \
    QOR_CONTAINER_KEY_IN_##keying##_##availability( \
        QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Interface<K>, baseName "{" nameText "}") \
        QOR_DECLARE_OBJECT_CREATION_SLOT(qor::Interface<K>, m_core, \
                                         firstPosition + qor::ContainerKeyTraits<K>::positionIn_##keying))

#define QOR_DECLARE_CONTAINER_KIND_HOOKS_UNKEYED(Interface, baseName, firstPosition) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::Interface, baseName) \
    QOR_DECLARE_OBJECT_CREATION_SLOT(qor::Interface, m_core, firstPosition)
#define QOR_DECLARE_CONTAINER_KIND_HOOKS_KEYED(Interface, baseName, firstPosition) \
    QOR_CONTAINER_KEYS(QOR_DECLARE_KEYED_CONTAINER_HOOKS, Interface, baseName, (KEYED, firstPosition))
#define QOR_DECLARE_CONTAINER_KIND_HOOKS_GUID_KEYED(Interface, baseName, firstPosition) \
    QOR_CONTAINER_KEYS(QOR_DECLARE_KEYED_CONTAINER_HOOKS, Interface, baseName, (GUID_KEYED, firstPosition))
#define QOR_DECLARE_CONTAINER_KIND_HOOKS(Interface, baseName, firstPosition, keying) \
    QOR_DECLARE_CONTAINER_KIND_HOOKS_##keying(Interface, baseName, firstPosition)

QOR_CONTAINER_KINDS(QOR_DECLARE_CONTAINER_KIND_HOOKS)

#undef QOR_DECLARE_CONTAINER_KIND_HOOKS
#undef QOR_DECLARE_CONTAINER_KIND_HOOKS_UNKEYED
#undef QOR_DECLARE_CONTAINER_KIND_HOOKS_KEYED
#undef QOR_DECLARE_CONTAINER_KIND_HOOKS_GUID_KEYED
#undef QOR_DECLARE_KEYED_CONTAINER_HOOKS_ROW
#undef QOR_DECLARE_KEYED_CONTAINER_HOOKS_SPLIT
#undef QOR_UNPACK_PAIR
#undef QOR_DECLARE_KEYED_CONTAINER_HOOKS_EXPAND
#undef QOR_DECLARE_KEYED_CONTAINER_HOOKS

#endif
