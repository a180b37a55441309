// qor::IVariableValueAbstract / qor::IVariableValue<T>: a named value of one of the 67 value types of
// the master table (qor_valueTypes.h), and the hooks that name and create them.
//
// The operation lists follow the convention of qor_api_object.h. IVariableValue<T>'s list names the
// template parameter T, so it expands only inside a template over T.
#ifndef QOR_API_VARIABLE_VALUE_H
#define QOR_API_VARIABLE_VALUE_H

#include "qor_api_core.h"
#include "qor_api_object.h"
#include "qor_valueTypes.h"

namespace qor {

class VariableValueAbstractReserved;
template <typename T>
class VariableValueReserved;

} // namespace qor

#define QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS(X) \
    X(qor::VariableReferenceAbstract*, createVariableReference, (), (), ) \
    X(bool_t, copyValueToVariableReference, (qor::VariableReferenceAbstract* reference), (reference), ) \
    X(unsigned long, getValueSize, (), (), const) \
    X(unsigned long, copyValueToData, (void* data), (data), const) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), ) \
    X(qor::VariableValueAbstractReserved*, getVariableValueAbstractReserved, (), (), const)

#define QOR_IVARIABLE_VALUE_OPERATIONS(X) \
    X(const T&, getValue, (), (), const) \
    X(T&, getMutableValue, (), (), ) \
    X(void, setValue, (const T& value), (value), ) \
    X(bool_t, isCloneObject, (), (), const) \
    X(void, setCloneObject, (bool_t cloneObject), (cloneObject), ) \
    X(qor::VariableValueReserved<T>*, getVariableValueReserved, (), (), const)

namespace qor {

class IVariableValueAbstract : public virtual IObject {
public:
    virtual ~IVariableValueAbstract() {}

    QOR_IVARIABLE_VALUE_ABSTRACT_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

template <typename T>
class IVariableValue : public virtual IVariableValueAbstract {
public:
    virtual ~IVariableValue() {}

    QOR_IVARIABLE_VALUE_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

// Core function table positions: the 67 variable values from 146, the 67 descriptors after them,
// both in CORE_VARIABLE_TYPE_ORDER.
constexpr unsigned int CORE_POSITION_FIRST_VARIABLE_VALUE = 146;
constexpr unsigned int CORE_POSITION_FIRST_VARIABLE_DESCRIPTOR = 213;

// The order of the 67 value types inside each run of the core table, as type codes: the order of
// the variable interfaces (vectors by element type, then matrices, sizes, rects and boxes, anchored
// types, colours), except that the GUID reference closes the run after the two pointer types.
inline constexpr int CORE_VARIABLE_TYPE_ORDER[67] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,         // scalars, text
    13, 15, 16, 22, 28, 17, 23, 29,                     // vectors
    30, 31, 32, 33,                                     // matrices
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,     // sizes, rects, boxes
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,     // anchored scalars
    46, 47, 48, 50, 49, 51, 64, 65, 66, 67, 68, 69,     // anchored vectors, rects, boxes
    70, 71, 72, 73,                                     // colours
    74, 76, 77, 75,                                     // GUID, the two pointers, the GUID reference
};

// Rank of a code in CORE_VARIABLE_TYPE_ORDER; 67 for a code without variable classes.
constexpr unsigned int getCoreVariableTypeRank(int code)
{
    for (unsigned int rank = 0; rank < 67; ++rank)
        if (CORE_VARIABLE_TYPE_ORDER[rank] == code) return rank;
    return 67;
}

// Every templated code has exactly one rank, so the order is a permutation of the master table's 67.
constexpr bool coreVariableTypeOrderIsComplete()
{
    for (int code = 0; code < int(VARIABLE_TYPE_CODE_COUNT); ++code) {
        unsigned int occurrences = 0;
        for (int entry : CORE_VARIABLE_TYPE_ORDER) occurrences += entry == code ? 1 : 0;
        if (occurrences != (VALUE_TYPE_ROWS[code].kind != ValueKindEnum::NONE ? 1u : 0u)) return false;
    }
    return true;
}
static_assert(coreVariableTypeOrderIsComplete(), "each of the 67 value types has one core table position");

// Rank of a code among the 67 templated value types (0 for code 1, 66 for code 77).
constexpr unsigned int getTemplatedValueTypeOrdinal(int code)
{
    unsigned int ordinal = 0;
    for (int other = 0; other < code; ++other)
        if (VALUE_TYPE_ROWS[other].kind != ValueKindEnum::NONE) ++ordinal;
    return ordinal;
}

static_assert(getTemplatedValueTypeOrdinal(VARIABLE_TYPE_NONE) == 67, "67 templated value types");
static_assert(CORE_POSITION_FIRST_VARIABLE_DESCRIPTOR + 67 <= CORE_FUNCTION_TABLE_SIZE, "the core table holds them");

} // namespace qor

QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IVariableValueAbstract, "VariableValueAbstract")

#define QOR_DECLARE_VARIABLE_VALUE_HOOKS(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_TEMPLATED_KIND(kind, \
        QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::IVariableValue<Type>, "VariableValue{" suffix "}") \
        QOR_DECLARE_OBJECT_CREATION_SLOT(qor::IVariableValue<Type>, m_core, \
                                         qor::CORE_POSITION_FIRST_VARIABLE_VALUE + \
                                             qor::getCoreVariableTypeRank(code)))
QOR_VALUE_TYPES(QOR_DECLARE_VARIABLE_VALUE_HOOKS)
#undef QOR_DECLARE_VARIABLE_VALUE_HOOKS

// A new variable value of T named `name` holding `value`, created through the core function table;
// owned by the caller. Null (nothing called) when the creation yields none.
template <typename T>
qor::IVariableValue<T>* qor_createVariableValue(const qor::String& name, const T& value)
{
    qor::IVariableValue<T>* variableValue = qor_createObject<qor::IVariableValue<T>>();
    if (variableValue == nullptr) return nullptr;
    variableValue->setName(name);
    variableValue->setValue(value);
    return variableValue;
}

#endif
