#include "qor_materialEnumerations.h"

#include "qor_constantNameMap.h"

namespace qor {

#define QOR_MATERIAL_ENUMERATION_ENTRY(name, value) {#name, value},
// Each map is built once, on the first call in either direction, and lives for the whole run.
#define QOR_DEFINE_MATERIAL_ENUMERATION_CALLBACK(Enumeration, VALUES) \
    bool_t constantMapCallback##Enumeration(String& name, short& value, bool_t nameToValue) \
    { \
        static const ConstantNameMap<short>::Entry entries[] = {VALUES(QOR_MATERIAL_ENUMERATION_ENTRY)}; \
        static const ConstantNameMap<short>& map = *new ConstantNameMap<short>(entries); \
        return map.convert(name, value, nameToValue); \
    }

QOR_DEFINE_MATERIAL_ENUMERATION_CALLBACK(SamplingEnum, QOR_SAMPLING_VALUES)
QOR_DEFINE_MATERIAL_ENUMERATION_CALLBACK(ExtendEnum, QOR_EXTEND_VALUES)
QOR_DEFINE_MATERIAL_ENUMERATION_CALLBACK(OperatorEnum, QOR_OPERATOR_VALUES)
QOR_DEFINE_MATERIAL_ENUMERATION_CALLBACK(FilteringEnum, QOR_FILTERING_VALUES)

#undef QOR_DEFINE_MATERIAL_ENUMERATION_CALLBACK
#undef QOR_MATERIAL_ENUMERATION_ENTRY

} // namespace qor
