#include "qor_systemKeys.h"

namespace {

// Names by value; null where the value has no name.
struct SystemKeyNameTable {
    const char* m_names[qor::SYSTEM_KEY_VALUE_COUNT];
};

constexpr SystemKeyNameTable makeSystemKeyNameTable()
{
    SystemKeyNameTable table{};
#define QOR_SYSTEM_KEY_NAME_ENTRY(value, identifier, name) table.m_names[value] = name;
    QOR_SYSTEM_KEYS(QOR_SYSTEM_KEY_NAME_ENTRY)
#undef QOR_SYSTEM_KEY_NAME_ENTRY
    return table;
}

constexpr SystemKeyNameTable g_systemKeyNames = makeSystemKeyNameTable();

} // namespace

const char* qor_getSystemKeyString(qor::SystemKeyEnum key)
{
    const uint32_t value = static_cast<uint32_t>(key);
    if (value >= qor::SYSTEM_KEY_VALUE_COUNT || g_systemKeyNames.m_names[value] == nullptr) return "Unknown";
    return g_systemKeyNames.m_names[value];
}

void qor_getSystemKeyStrings(qor::HashMap<qor::String, qor::SystemKeyEnum>& keyStrings)
{
    for (uint32_t value = 0; value < qor::SYSTEM_KEY_VALUE_COUNT; ++value) {
        if (g_systemKeyNames.m_names[value] == nullptr) continue;
        const qor::SystemKeyEnum key = static_cast<qor::SystemKeyEnum>(value);
        // pushBack keeps the value of a name the map already holds.
        keyStrings.pushBack(qor::String(qor_getSystemKeyString(key)), key, nullptr);
    }
}
