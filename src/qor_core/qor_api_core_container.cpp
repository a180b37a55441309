#include "qor_containerWrappers.h"

#if __has_include("qor_containerOfObjectsSortedMap.h")
#include "qor_containerOfObjectsSortedMap.h"
#define QOR_HAVE_SORTED_MAP_OF_OBJECTS 1
#endif
#if __has_include("qor_containerOfObjectsHashMap.h")
#include "qor_containerOfObjectsHashMap.h"
#define QOR_HAVE_HASH_MAP_OF_OBJECTS 1
#endif

namespace qor {

#define QOR_DEFINE_SEQUENCE_CONTAINER_WRAPPER_DESTRUCTOR(Name, Base, OPERATIONS, LEVELS) \
    QOR_DEFINE_WRAPPER_DESTRUCTOR(W##Name)
QOR_SEQUENCE_CONTAINER_WRAPPERS(QOR_DEFINE_SEQUENCE_CONTAINER_WRAPPER_DESTRUCTOR)
#undef QOR_DEFINE_SEQUENCE_CONTAINER_WRAPPER_DESTRUCTOR

} // namespace qor

// One instance of a keyed wrapper family per wrapper key (the eleven keys; never guid_t). A family
// is compiled here once its implementation's companion class is available.
#define QOR_INSTANTIATE_KEYED_WRAPPER(K, nameText, tokenText, availability, Family, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(template class qor::Family<K>;)

#ifdef QOR_HAVE_SORTED_MAP_OF_OBJECTS
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_KEYED_WRAPPER, WSortedMapOfObjects, , )
#endif

#ifdef QOR_HAVE_HASH_MAP_OF_OBJECTS
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_KEYED_WRAPPER, WHashMapOfObjects, , )
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_KEYED_WRAPPER, WTreeNodeHashMapOfObjects, , )
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_KEYED_WRAPPER, WTreeNodeGUIDHashMapOfObjects, , )
#endif
