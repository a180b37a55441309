// Checks of the master value-type table against the compiled types, and the VariableTypeEnum name map.
#include "qor_valueTypes.h"

#include "qor_hashmap.h"

namespace {

using namespace qor;

// Scalars, vectors, matrices and colours: the types whose raw image a uniform buffer copies. Their
// natural layout must be exactly the packed image of the table.
constexpr bool isUniformImageType(int code) {
    return code == VARIABLE_TYPE_FLOAT || code == VARIABLE_TYPE_DOUBLE ||
           (code >= VARIABLE_TYPE_VECTOR2_UINT32 && code <= VARIABLE_TYPE_MATRIX4x4_DOUBLE) ||
           (code >= VARIABLE_TYPE_COLOR_RGB_FLOAT && code <= VARIABLE_TYPE_COLOR_RGBA_DOUBLE);
}

template <int CODE> constexpr bool heldSizeFitsLayout() {
    using Type = ValueTypeOf<CODE>;
    constexpr const ValueTypeRow& row = VALUE_TYPE_ROWS[CODE];
    if constexpr (row.kind == ValueKindEnum::NONE || row.kind == ValueKindEnum::GUID_REFERENCE)
        return true; // no held value, or a record defined with the object model
    else if constexpr (isUniformImageType(CODE))
        return sizeof(Type) == row.heldSize;
    else
        return sizeof(Type) >= row.heldSize; // natural layout may add padding after the packed image
}

#define QOR_VALUE_TYPES_CHECK_ROW(typeCode, Type, kind, suffix, heldSize, textName, op, spelling)            \
    static_assert(VALUE_TYPE_ROWS[typeCode].code == typeCode, "rows are in code order");                    \
    static_assert(heldSizeFitsLayout<typeCode>(), "held size of code " #typeCode " does not match the layout"); \
    static_assert(VALUE_TYPE_ROWS[typeCode].changeSlot == VariableChangeSlotEnum::None ||                   \
                      VARIABLE_CHANGE_OPERATION_ROWS[unsigned(VALUE_TYPE_ROWS[typeCode].changeSlot)].sourceCode == typeCode, \
                  "the change operation of code " #typeCode " carries that code");
QOR_VALUE_TYPES(QOR_VALUE_TYPES_CHECK_ROW)
#undef QOR_VALUE_TYPES_CHECK_ROW

static_assert(VARIABLE_CHANGE_OPERATION_COUNT == 67, "67 change operations");

// Both directions of the name map, built once inside a function-local static and only read after.
class VariableTypeNameMap {
public:
    VariableTypeNameMap() {
        for (const ValueTypeRow& row : VALUE_TYPE_ROWS) {
            if (row.textName == nullptr)
                continue;
            m_nameToCode.pushBack(String(row.textName), static_cast<short>(row.code), nullptr);
            m_codeToName.pushBack(static_cast<short>(row.code), String(row.textName), nullptr);
        }
    }

    bool_t convert(String& name, short& value, bool_t nameToValue) const {
        if (nameToValue) {
            HashMap<String, short>::iterator position = m_nameToCode.findConst(name);
            if (position == m_nameToCode.endConst())
                return 0;
            value = position->m_second;
            return 1;
        }
        HashMap<short, String>::iterator position = m_codeToName.findConst(value);
        if (position == m_codeToName.endConst())
            return 0;
        name = position->m_second;
        return 1;
    }

private:
    HashMap<String, short> m_nameToCode;
    HashMap<short, String> m_codeToName;
};

} // namespace

namespace qor {

bool_t constantMapCallbackVariableTypeEnum(String& name, short& value, bool_t nameToValue) {
    // Never destroyed: serializers may convert from other static destructors.
    static const VariableTypeNameMap& map = *new VariableTypeNameMap();
    return map.convert(name, value, nameToValue);
}

} // namespace qor
