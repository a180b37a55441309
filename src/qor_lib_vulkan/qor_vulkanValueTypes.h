// What the GPU path knows of each value type, in one table keyed by the codes of QOR_VALUE_TYPES (the
// common module knows neither GLSL nor Vulkan): the GLSL type name, the vertex input format, and the
// std140 size and base alignment of a uniform member. Types absent from the table are "unknown": no
// shader type, no vertex format, never packed. The GLSL generator, the uniform packing and the vertex
// input of the pipelines all read it.
#ifndef QOR_LIB_VULKAN_VULKAN_VALUE_TYPES_H
#define QOR_LIB_VULKAN_VULKAN_VALUE_TYPES_H

#include "qor_main.h"
#include "qor_vulkanHandles.h"

#include <cstdint>

// (code, GLSL type, vertex format, std140 size, std140 alignment, columns): a matrix is stored as
// `columns` columns, each padded to 16 bytes; a bool is a 4-byte uint.
#define QOR_VULKAN_VALUE_TYPES(X) \
    X(0, "bool", VK_FORMAT_UNDEFINED, 4, 4, 0) \
    X(5, "int", VK_FORMAT_R32_SINT, 4, 4, 0) \
    X(6, "uint", VK_FORMAT_R32_UINT, 4, 4, 0) \
    X(9, "float", VK_FORMAT_R32_SFLOAT, 4, 4, 0) \
    X(10, "double", VK_FORMAT_UNDEFINED, 8, 8, 0) \
    X(12, "uvec2", VK_FORMAT_R32G32_UINT, 8, 8, 0) \
    X(13, "ivec2", VK_FORMAT_R32G32_SINT, 8, 8, 0) \
    X(16, "vec2", VK_FORMAT_R32G32_SFLOAT, 8, 8, 0) \
    X(17, "dvec2", VK_FORMAT_UNDEFINED, 16, 16, 0) \
    X(18, "uvec3", VK_FORMAT_R32G32B32_UINT, 12, 16, 0) \
    X(19, "ivec3", VK_FORMAT_R32G32B32_SINT, 12, 16, 0) \
    X(22, "vec3", VK_FORMAT_R32G32B32_SFLOAT, 12, 16, 0) \
    X(23, "dvec3", VK_FORMAT_UNDEFINED, 24, 32, 0) \
    X(24, "uvec4", VK_FORMAT_R32G32B32A32_UINT, 16, 16, 0) \
    X(25, "ivec4", VK_FORMAT_R32G32B32A32_SINT, 16, 16, 0) \
    X(28, "vec4", VK_FORMAT_R32G32B32A32_SFLOAT, 16, 16, 0) \
    X(29, "dvec4", VK_FORMAT_UNDEFINED, 32, 32, 0) \
    X(30, "mat3", VK_FORMAT_UNDEFINED, 48, 16, 3) \
    X(32, "mat4", VK_FORMAT_UNDEFINED, 64, 16, 4) \
    X(70, "vec3", VK_FORMAT_R32G32B32_SFLOAT, 12, 16, 0) \
    X(71, "dvec3", VK_FORMAT_UNDEFINED, 24, 32, 0) \
    X(72, "vec4", VK_FORMAT_R32G32B32A32_SFLOAT, 16, 16, 0) \
    X(73, "dvec4", VK_FORMAT_UNDEFINED, 32, 32, 0)

namespace qor {

struct VulkanValueTypeInfo {
    const char* m_glslType;
    VkFormat m_vertexFormat;
    uint32_t m_std140Size;
    uint32_t m_std140Alignment;
    uint32_t m_matrixColumns;
};

// The GPU facts of a value type; "unknown" (size 0) for a type without a shader type.
inline VulkanValueTypeInfo getVulkanValueTypeInfo(VariableTypeEnum type)
{
    switch (static_cast<int>(type)) {
#define QOR_VULKAN_VALUE_TYPE_CASE(code, glsl, format, size, alignment, columns) \
    case code: return {glsl, format, size, alignment, columns};
        QOR_VULKAN_VALUE_TYPES(QOR_VULKAN_VALUE_TYPE_CASE)
#undef QOR_VULKAN_VALUE_TYPE_CASE
    default: return {"unknown", VK_FORMAT_UNDEFINED, 0, 0, 0};
    }
}

// The std140 place of each member of a uniform block, in order. add() answers the member's offset,
// or -1 for a type without a shader type (left out of the block).
class VulkanStd140Layout {
public:
    int64_t add(VariableTypeEnum type)
    {
        const VulkanValueTypeInfo info = getVulkanValueTypeInfo(type);
        if (info.m_std140Size == 0) return -1;
        const uint32_t offset = (m_size + info.m_std140Alignment - 1) / info.m_std140Alignment * info.m_std140Alignment;
        m_size = offset + info.m_std140Size;
        return offset;
    }
    // The block's size: the end of its last member rounded up to 16.
    uint32_t getBlockSize() const { return (m_size + 15) / 16 * 16; }

private:
    uint32_t m_size = 0;
};

// Writes a value of type held in its own memory image (heldSize bytes, as copyValueToData writes it)
// into a std140 block at the member's offset: matrix columns padded to 16 bytes, a bool widened to a
// 4-byte uint. False, nothing written, when heldSize is not what the type holds.
bool_t writeVulkanStd140Member(VariableTypeEnum type, const void* held, uint32_t heldSize, uint8_t* block);

} // namespace qor

#endif
