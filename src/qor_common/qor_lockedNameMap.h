// qor::LockedNameMap: the two-way map between the byte values of an enumeration and their names,
// in the form of the serializers' name callbacks, filled on its first use.
//
// The fill runs once, also when several threads make their first call together: each map has its
// own reader-writer lock, the fill takes both for writing (name map first) and re-tests the filled
// flag under them; the flag itself is read atomically, so the test before the locks is no race.
// Each lookup then holds only the read lock of the map that it consults.
#ifndef QOR_LOCKEDNAMEMAP_H
#define QOR_LOCKEDNAMEMAP_H

#include "qor_hashmap.h"
#include "qor_string.h"
#include "qor_threading.h"
#include "qor_types.h"

#include <cstddef>

namespace qor {

class LockedNameMap {
public:
    struct Entry {
        const char* m_name;
        unsigned char m_value;
    };

    // The table is kept by address: it must outlive the map (a static constant table).
    template <size_t N>
    explicit LockedNameMap(const Entry (&entries)[N]) : LockedNameMap(entries, static_cast<unsigned int>(N)) {}
    LockedNameMap(const Entry* entries, unsigned int count);

    // nameToValue not 0: the value of the name (exact text) into value; 0: the name of the value
    // into name. False, with the output untouched, when there is no such entry.
    bool_t convert(String& name, unsigned char& value, unsigned char nameToValue);

    // How often the maps have been filled: 0 before the first call, 1 ever after.
    unsigned int getFillCount() const { return m_fillCount; }

private:
    void fillOnce();

    const Entry* m_entries;
    unsigned int m_count;
    HashMap<String, unsigned char> m_nameToValueMap;
    HashMap<unsigned char, String> m_valueToNameMap;
    RWLock m_lock1;  // guards m_nameToValueMap
    RWLock m_lock2;  // guards m_valueToNameMap
    volatile unsigned int m_filled;
    unsigned int m_fillCount;

    LockedNameMap(const LockedNameMap&) = delete;
    LockedNameMap& operator=(const LockedNameMap&) = delete;
};

} // namespace qor

#endif
