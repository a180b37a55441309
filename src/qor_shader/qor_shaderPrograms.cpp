#include "qor_shaderPrograms.h"

#include "qor_constantNameMap.h"

namespace qor {

bool_t constantMapCallbackShaderBinaryProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<uint8_t>::Entry entries[] = {{"SPIRV", SHADER_BINARY_PROGRAM_TYPE_SPIRV}};
    static const ConstantNameMap<uint8_t> map(entries);
    return map.convert(name, value, nameToValue);
}

bool_t constantMapCallbackShaderTextProgramTypeEnum(String& name, uint8_t& value, bool_t nameToValue)
{
    static const ConstantNameMap<uint8_t>::Entry entries[] = {{"GLSL", SHADER_TEXT_PROGRAM_TYPE_GLSL},
                                                              {"HLSL", SHADER_TEXT_PROGRAM_TYPE_HLSL},
                                                              {"SPIRV_ASM", SHADER_TEXT_PROGRAM_TYPE_SPIRV_ASM}};
    static const ConstantNameMap<uint8_t> map(entries);
    return map.convert(name, value, nameToValue);
}

QOR_SHADER_PROGRAM_CLASSES(QOR_DEFINE_TYPED_PROGRAM)

} // namespace qor
