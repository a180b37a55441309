#include "qor_containerWrappers.h"

// The keyed wrappers' lifecycle members reach the implementations' companion classes.
#include "qor_containerOfObjectsHashMap.h"
#include "qor_containerOfObjectsMultiMap.h"
#include "qor_containerOfObjectsSortedMap.h"
#include "qor_containerOfObjectsTreeSortedMap.h"

namespace qor {

#define QOR_DEFINE_SEQUENCE_CONTAINER_WRAPPER_DESTRUCTOR(Name, Base, OPERATIONS, LEVELS) \
    QOR_DEFINE_WRAPPER_DESTRUCTOR(W##Name)
QOR_SEQUENCE_CONTAINER_WRAPPERS(QOR_DEFINE_SEQUENCE_CONTAINER_WRAPPER_DESTRUCTOR)
#undef QOR_DEFINE_SEQUENCE_CONTAINER_WRAPPER_DESTRUCTOR

} // namespace qor

// One instance of every keyed wrapper family per wrapper key (the eleven keys; never guid_t).
#define QOR_INSTANTIATE_KEYED_WRAPPER(K, nameText, tokenText, availability, Family, b, c) \
    QOR_CONTAINER_KEY_IN_KEYED_##availability(template class qor::Family<K>;)
#define QOR_INSTANTIATE_KEYED_WRAPPER_FAMILY(Name, Base, OPERATIONS, LEVELS) \
    QOR_CONTAINER_KEYS(QOR_INSTANTIATE_KEYED_WRAPPER, W##Name, , )
QOR_KEYED_CONTAINER_WRAPPERS(QOR_INSTANTIATE_KEYED_WRAPPER_FAMILY)
#undef QOR_INSTANTIATE_KEYED_WRAPPER_FAMILY
#undef QOR_INSTANTIATE_KEYED_WRAPPER
