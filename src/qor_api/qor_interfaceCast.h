// qor::interfaceCast: dynamic_cast with the answer remembered per class. The frame walks cast the
// same few element classes to the same interfaces thousands of times a frame; a full dynamic_cast
// walks the whole virtual-inheritance graph and compares type names each time.
//
// The virtual-table pointer of a polymorphic subobject names both the complete object's class and
// the subobject's place in it, so the distance from that subobject to the target interface (or the
// fact that there is none) is the same for every object sharing the pointer. The first cast of a
// class asks dynamic_cast; later ones add the remembered distance. Each thread keeps its own small
// table per target and source type; a class that finds no place only costs another dynamic_cast.
#ifndef QOR_API_INTERFACE_CAST_H
#define QOR_API_INTERFACE_CAST_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qor {

namespace interface_cast_detail {

constexpr std::ptrdiff_t NOT_CONVERTIBLE = PTRDIFF_MIN;
constexpr unsigned TABLE_BITS = 7;
constexpr std::size_t TABLE_SIZE = std::size_t(1) << TABLE_BITS;
// Classes whose tables hash alike take the next free places: two element classes alternating on
// one place would otherwise each pay a dynamic_cast per object.
constexpr std::size_t PROBES = 4;

// Virtual tables lie close together at aligned addresses: a multiplicative hash spreads them.
inline std::size_t slotOf(const void* vtable)
{
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(vtable) * 0x9E3779B97F4A7C15ull) >>
                                    (64 - TABLE_BITS));
}

struct Entry {
    const void* m_vtable;
    std::ptrdiff_t m_offset;
};

// The remembered distances of one target and source type.
struct Table {
    Entry m_entries[TABLE_SIZE];

    // The entry of vtable, or null when it is not remembered.
    const Entry* find(const void* vtable) const
    {
        const std::size_t home = slotOf(vtable);
        for (std::size_t probe = 0; probe < PROBES; ++probe) {
            const Entry& entry = m_entries[(home + probe) & (TABLE_SIZE - 1)];
            if (entry.m_vtable == vtable) return &entry;
            if (entry.m_vtable == nullptr) return nullptr;
        }
        return nullptr;
    }
    // In the first free place of its run, or over its home place when the run is full.
    void remember(const void* vtable, std::ptrdiff_t offset)
    {
        const std::size_t home = slotOf(vtable);
        Entry* place = &m_entries[home];
        for (std::size_t probe = 0; probe < PROBES; ++probe) {
            Entry& entry = m_entries[(home + probe) & (TABLE_SIZE - 1)];
            if (entry.m_vtable == nullptr || entry.m_vtable == vtable) {
                place = &entry;
                break;
            }
        }
        place->m_vtable = vtable;
        place->m_offset = offset;
    }
};

// The first cast of a class, kept out of line: the remembered path stays short enough to need no
// saved registers.
template <class To, class From>
[[gnu::noinline]] To castAndRemember(From* object, Table& table, const void* vtable)
{
    To cast = dynamic_cast<To>(object);
    table.remember(vtable, cast == nullptr ? NOT_CONVERTIBLE
                                           : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(object));
    return cast;
}

} // namespace interface_cast_detail

// The object as To (a pointer type, as with dynamic_cast), or null when it is null or not a To.
template <class To, class From>
To interfaceCast(From* object)
{
    static_assert(std::is_pointer<To>::value, "interfaceCast<I*>(object)");
    static_assert(std::is_polymorphic<From>::value, "the source must be polymorphic");
    static_assert(!std::is_const<From>::value || std::is_const<typename std::remove_pointer<To>::type>::value,
                  "interfaceCast keeps constness");
    using namespace interface_cast_detail;
    if (object == nullptr) return nullptr;
    const void* vtable = *reinterpret_cast<const void* const*>(object);
    static thread_local Table table;
    if (const Entry* entry = table.find(vtable)) {
        if (entry->m_offset == NOT_CONVERTIBLE) return nullptr;
        // Constness goes to To as dynamic_cast would carry it.
        return reinterpret_cast<To>(const_cast<char*>(reinterpret_cast<const char*>(object)) + entry->m_offset);
    }
    return castAndRemember<To>(object, table, vtable);
}

} // namespace qor

#endif
