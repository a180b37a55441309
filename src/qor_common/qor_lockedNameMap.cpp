// The lazily filled, lock-guarded two-way name map of enumerations.
#include "qor_lockedNameMap.h"

namespace qor {

LockedNameMap::LockedNameMap(const Entry* entries, unsigned int count)
    : m_entries(entries), m_count(count), m_filled(0), m_fillCount(0) {}

void LockedNameMap::fillOnce() {
    // Adding 0 is an atomic read with a full barrier: a set flag guarantees filled maps.
    if (qor_interlockedExchangeAddUInt32(&m_filled, 0) != 0)
        return;
    m_lock1.writeLock();
    m_lock2.writeLock();
    if (m_filled == 0) {
        for (unsigned int i = 0; i < m_count; ++i) {
            const String name(m_entries[i].m_name);
            m_nameToValueMap.pushBack(name, m_entries[i].m_value, nullptr);
            m_valueToNameMap.pushBack(m_entries[i].m_value, name, nullptr);
        }
        ++m_fillCount;
        qor_interlockedExchangeUInt32(&m_filled, 1);
    }
    m_lock2.unlock();
    m_lock1.unlock();
}

bool_t LockedNameMap::convert(String& name, unsigned char& value, unsigned char nameToValue) {
    fillOnce();
    bool_t found = 0;
    if (nameToValue != 0) {
        m_lock1.readLock();
        auto position = m_nameToValueMap.findConst(name);
        if (position != m_nameToValueMap.endConst()) {
            value = position->m_second;
            found = 1;
        }
        m_lock1.unlock();
    } else {
        m_lock2.readLock();
        auto position = m_valueToNameMap.findConst(value);
        if (position != m_valueToNameMap.endConst()) {
            name = position->m_second;
            found = 1;
        }
        m_lock2.unlock();
    }
    return found;
}

} // namespace qor
