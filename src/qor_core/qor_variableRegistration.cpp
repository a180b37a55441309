/*
 * Registers the variable classes from one compile-time list of value types. Each class gets an
 * allocator through qor_addObjectAllocator; the typed ones also get a creator in the core function
 * table, at the slot fixed by their interface. Without application data or a core table, the
 * allocators are still registered and the creators left out.
 */
#include "qor_variableRegistration.h"

#include "qor_variableDescriptor.h"
#include "qor_variableValue.h"

namespace {

template <typename... Types>
struct TypeList {};

// The 67 templated value types in code order, closed by void.
#define QOR_VARIABLE_REGISTRATION_TYPE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, Type, )
using TemplatedValueTypes = TypeList<QOR_VALUE_TYPES(QOR_VARIABLE_REGISTRATION_TYPE) void>;
#undef QOR_VARIABLE_REGISTRATION_TYPE

template <typename Interface, typename Class>
void registerCreator(qor::ModuleFunctionTable* table)
{
    table->m_entries[qor::ObjectCreationSlot<Interface>::position] = &qor_objectAllocator<Class>;
}

template <typename T>
void registerValueType(qor::ModuleFunctionTable* table)
{
    // The list ends in void because every table entry leaves a trailing comma; void has no classes
    // to register.
    if constexpr (!std::is_void<T>::value) {
        qor_addObjectAllocator<qor::VariableValue<T>>();
        qor_addObjectAllocator<qor::VariableDescriptor<T>>();
        if (table != nullptr) {
            registerCreator<qor::IVariableValue<T>, qor::VariableValue<T>>(table);
            registerCreator<qor::IVariableDescriptor<T>, qor::VariableDescriptor<T>>(table);
        }
    }
}

template <typename... Types>
void registerValueTypes(TypeList<Types...>, qor::ModuleFunctionTable* table)
{
    (registerValueType<Types>(table), ...);
}

} // namespace

void qor_registerVariableClasses()
{
    qor_addObjectAllocator<qor::VariableValueAbstract>();
    qor_addObjectAllocator<qor::VariableDescriptorAbstract>();
    qor::ApplicationData* appData = qor_getApplicationData();
    qor::ModuleFunctionTable* table = appData != nullptr ? appData->m_core : nullptr;
    // One write lock spans the whole list, so the table's entries are all filled under it.
    if (table != nullptr) table->m_lock.writeLock();
    registerValueTypes(TemplatedValueTypes(), table);
    if (table != nullptr) table->m_lock.unlock();
}
