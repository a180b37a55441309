// Field references: the typed handle on one field of a record or object, through which reflection
// writes a value into a field named by a path.
//
// A holder of a value calls the one change operation of its value's kind; the reference assigns it
// when the kind fits the field (with the five conversions of acceptsVariableChange) and otherwise
// logs a WARNING under the operation's signature and returns 0, leaving the field alone. Whoever
// receives a reference owns it and ends it with release(); the field must outlive it.
//
// The operations and the 66 instantiated field types come from the tables of qor_valueTypes.h.
#ifndef QOR_VARIABLEREFERENCE_H
#define QOR_VARIABLEREFERENCE_H

#include "qor_log.h"
#include "qor_api_object.h"
#include "qor_valueTypes.h"

#include <limits>

namespace qor {

// The abstract reference: 67 change operations in slot order, then the field's type code, its held
// size and release(). A reference is destroyed only by its own release().
class VariableReferenceAbstract {
public:
#define QOR_VARIABLE_REFERENCE_DECLARE_CHANGE(op, sourceCode, parameters, arguments, parameterText, typedefNote) \
    virtual bool_t changeValue##op parameters = 0;
    QOR_VARIABLE_CHANGE_OPERATIONS(QOR_VARIABLE_REFERENCE_DECLARE_CHANGE)
#undef QOR_VARIABLE_REFERENCE_DECLARE_CHANGE

    virtual VariableTypeEnum getClassVariableTypeEnum() const = 0;
    virtual unsigned long getClassVariableTypeSize() const = 0;
    virtual void release() = 0;

protected:
    // Not virtual and not public: nothing deletes a reference through this base.
    ~VariableReferenceAbstract() = default;
};

namespace variable_reference_detail {

// IEEE round-to-nearest narrowing. Written out because a double beyond the float range is undefined
// behaviour in a plain conversion; here it gives the infinity of its sign, as the hardware does.
inline float narrowToFloat(double value) {
    // Half an ulp above the largest float: from here on, rounding goes to infinity.
    const double overflowThreshold = 340282356779733661637539395458142568448.0; // 2^128 - 2^103
    if (value >= overflowThreshold)
        return std::numeric_limits<float>::infinity();
    if (value <= -overflowThreshold)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace variable_reference_detail

// The reference on a field of type T (one of the 66 referenced types of the master table).
template <typename T> class VariableReference final : public VariableReferenceAbstract {
public:
    using Traits = ValueTypeTraits<T>;

    // The referenced field, which the reference does not own.
    T* m_variable;

    explicit VariableReference(T* variable) : m_variable(variable) {}

    // Each change operation is its own member so that a refusal is logged under its own signature.
#define QOR_VARIABLE_REFERENCE_DEFINE_CHANGE(op, sourceCode, parameters, arguments, parameterText, typedefNote) \
    bool_t changeValue##op parameters override {                                                              \
        if constexpr (acceptsVariableChange(Traits::CODE, VariableTypeEnum(sourceCode))) {                    \
            return assign<VariableTypeEnum(sourceCode)> arguments;                                            \
        } else if constexpr (isMissingImplementation(VariableTypeEnum(sourceCode))) {                         \
            QOR_LOG_WARNING("Unable to change the value using the argument. Variable implementation is "       \
                            "missing in this abstraction stage.");                                            \
            return 0;                                                                                         \
        } else {                                                                                              \
            QOR_LOG_WARNING("Unable to change the value using the argument. Two variables of different types " \
                            "cannot be copied or cannot be converted.");                                      \
            return 0;                                                                                         \
        }                                                                                                     \
    }
    QOR_VARIABLE_CHANGE_OPERATIONS(QOR_VARIABLE_REFERENCE_DEFINE_CHANGE)
#undef QOR_VARIABLE_REFERENCE_DEFINE_CHANGE

    VariableTypeEnum getClassVariableTypeEnum() const override { return Traits::CODE; }
    unsigned long getClassVariableTypeSize() const override { return Traits::HELD_SIZE; }
    void release() override { delete this; }

private:
    // The pointer and GUID operations have their own refusal text.
    static constexpr bool isMissingImplementation(VariableTypeEnum sourceCode) {
        return sourceCode == VARIABLE_TYPE_GUID || sourceCode == VARIABLE_TYPE_STRING_REFERENCE ||
               sourceCode == VARIABLE_TYPE_OBJECT_REFERENCE;
    }

    // An accepted change, by the field's kind; returns 1.
    template <VariableTypeEnum SOURCE, typename Value> bool_t assign(const Value& value) {
        if constexpr (Traits::CODE == VARIABLE_TYPE_FLOAT && SOURCE == VARIABLE_TYPE_DOUBLE) {
            *m_variable = variable_reference_detail::narrowToFloat(value);
        } else if constexpr (Traits::CODE != SOURCE && Traits::KIND == ValueKindEnum::STRUCTURE) {
            // An RGB colour into an RGBA field: the field keeps its alpha.
            m_variable->r = value.r;
            m_variable->g = value.g;
            m_variable->b = value.b;
        } else if constexpr (Traits::KIND == ValueKindEnum::STRING_REFERENCE) {
            // Own the new string before releasing the old one: both may be the same string.
            if (value != nullptr)
                value->addRef();
            if (*m_variable != nullptr)
                (*m_variable)->release();
            *m_variable = value;
        } else {
            *m_variable = value;
        }
        return 1;
    }

    template <VariableTypeEnum SOURCE> bool_t assign(IObject* value, bool_t clone) {
        static_assert(Traits::KIND == ValueKindEnum::OBJECT_REFERENCE, "only object slots take objects");
        // Own the new object (a clone, or one more count) before releasing the old one.
        IObject* stored = nullptr;
        if (value != nullptr)
            stored = clone ? value->clone() : value->addRef();
        if (*m_variable != nullptr)
            (*m_variable)->release();
        *m_variable = stored;
        return 1;
    }
};

} // namespace qor

// The 66 instances are compiled in qor_variableReference*.cpp.
#define QOR_VARIABLE_REFERENCE_EXTERN(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_REFERENCED_KIND(kind, extern template class qor::VariableReference<Type>;)
QOR_VALUE_TYPES(QOR_VARIABLE_REFERENCE_EXTERN)
#undef QOR_VARIABLE_REFERENCE_EXTERN

#endif
