// qor::ConstantNameMap: the two-way map between the values of an enumeration (or of a few named
// constants) and their upper-case names, as the name callbacks of the serializers use it.
//
// Built once from a table, in a function-local static (thread-safe one-time initialisation, also
// when several threads make their first call together), and never changed afterwards: lookups need
// no lock. A map that conversions may reach from other static destructors is made with new and
// never destroyed:
//
//     static const ConstantNameMap<unsigned char>& map = *new ConstantNameMap<unsigned char>(entries);
//     return map.convert(name, value, nameToValue);
#ifndef QOR_API_CONSTANT_NAME_MAP_H
#define QOR_API_CONSTANT_NAME_MAP_H

#include "qor_hashmap.h"
#include "qor_string.h"
#include "qor_types.h"

#include <cstddef>

namespace qor {

template <typename T>
class ConstantNameMap {
public:
    struct Entry {
        const char* m_name;
        T m_value;
    };

    template <size_t N>
    explicit ConstantNameMap(const Entry (&entries)[N]) : ConstantNameMap(entries, N)
    {
    }

    // A table built at run time; it is copied, so it need not outlive the map.
    ConstantNameMap(const Entry* entries, size_t count)
    {
        // A name or value listed twice keeps its first entry.
        for (size_t index = 0; index < count; ++index) {
            const String name(entries[index].m_name);
            m_nameToValue.pushBack(name, entries[index].m_value, nullptr);
            m_valueToName.pushBack(entries[index].m_value, name, nullptr);
        }
    }

    // nameToValue set: the value of the name (exact text, case-sensitive) into value; cleared: the
    // name of the value into name. False, with the output unchanged, when there is no entry.
    bool_t convert(String& name, T& value, bool_t nameToValue) const
    {
        if (nameToValue) {
            auto it = m_nameToValue.findConst(name);
            if (it == m_nameToValue.endConst()) return 0;
            value = it->m_second;
            return 1;
        }
        auto it = m_valueToName.findConst(value);
        if (it == m_valueToName.endConst()) return 0;
        name = it->m_second;
        return 1;
    }

private:
    HashMap<String, T> m_nameToValue;
    HashMap<T, String> m_valueToName;

    ConstantNameMap(const ConstantNameMap&) = delete;
    ConstantNameMap& operator=(const ConstantNameMap&) = delete;
};

} // namespace qor

#endif
