#include "qor_api_system.h"

#include "qor_applicationData.h"
#include "qor_log.h"

namespace {

// One call of a system service through its table entry. Function is the service's (and the
// entry's) function type; the arguments pass through with exactly its parameter types.
template <typename Function>
struct SystemEntryCall;

template <typename Result, typename... Parameters>
struct SystemEntryCall<Result(Parameters...)> {
    qor::SystemFunctionEnum m_entry;
    // Name used in the messages, and the signature text logged as the function.
    const char* m_name;
    const char* m_signature;

    Result operator()(Parameters... arguments) const
    {
        qor::ApplicationData* appData = qor_getApplicationData();
        if (appData == nullptr) {
            qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", m_signature,
                         "Application data is NULL, cannot execute call %s. Return FALSE", m_name);
            return Result();
        }
        qor::ModuleFunctionTable* table = appData->m_system;
        if (table == nullptr) qor_assertFailed(m_signature, "appData->m_system != NULL");
        QOR_ASSERT(m_entry < table->m_entryCount);
        // The lock covers the read only: the entry runs unlocked, and nothing is cached.
        table->m_lock.readLock();
        qor::objectAllocator_FUNC stored = table->m_entries[m_entry];
        table->m_lock.unlock();
        if (stored == nullptr) {
            qor_printLog("unknown", 0, qor::LOG_LEVEL_WARNING, "WARNING", m_signature,
                         "Function pointer %s is NULL, unable to execute. Return FALSE", m_name);
            return Result();
        }
        return qor::fromModuleFunctionEntry<Result(Parameters...)>(stored)(arguments...);
    }
};

} // namespace

#define QOR_DEFINE_SYSTEM_SERVICE(result, name, parameters, arguments, entry, signature) \
    result qor_system_##name parameters \
    { \
        return SystemEntryCall<result parameters>{entry, #name, signature} arguments; \
    }
QOR_SYSTEM_SERVICES(QOR_DEFINE_SYSTEM_SERVICE)
#undef QOR_DEFINE_SYSTEM_SERVICE
