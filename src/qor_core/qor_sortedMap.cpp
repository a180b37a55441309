// The sorted maps behind the sorted maps of objects, one per container key, compiled here once.
#include "qor_sortedMap.h"

#define QOR_INSTANTIATE_SORTED_MAP(K, nameText, tokenText, availability, a, b, c) \
    template class qor::SortedMap<K, qor::IObject*>;
QOR_CONTAINER_KEYS(QOR_INSTANTIATE_SORTED_MAP, , , )
#undef QOR_INSTANTIATE_SORTED_MAP
