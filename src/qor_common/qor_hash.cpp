// Out-of-line hash of the import/export registry key.
#include "qor_hash.h"

namespace qor {

unsigned int Hash<Pair<guid_t, String> >::operator()(const Pair<guid_t, String>& key) const
{
    return Hash<guid_t>()(key.m_first) + Hash<String>()(key.m_second);
}

} // namespace qor
