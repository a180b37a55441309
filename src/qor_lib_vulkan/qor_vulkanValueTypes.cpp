/*
 * Packs one value into its slot of a std140 block as a widened bool, a matrix with padded columns
 * or a plain copy, as the type's table entry decides; heldSize is checked before a byte is
 * written.
 */
#include "qor_vulkanValueTypes.h"

#include <cstring>

namespace qor {

bool_t writeVulkanStd140Member(VariableTypeEnum type, const void* held, uint32_t heldSize, uint8_t* block)
{
    const VulkanValueTypeInfo info = getVulkanValueTypeInfo(type);
    if (info.m_std140Size == 0) return 0;
    if (static_cast<int>(type) == 0) {
        if (heldSize != sizeof(bool_t)) return 0;
        const uint32_t value = *static_cast<const bool_t*>(held) != 0 ? 1 : 0;
        std::memcpy(block, &value, 4);
        return 1;
    }
    if (info.m_matrixColumns != 0) {
        const uint32_t column = heldSize / info.m_matrixColumns;
        if (heldSize != info.m_matrixColumns * info.m_matrixColumns * 4) return 0;
        // A mat3 held in 36 bytes has 12-byte columns, which land at block offsets 0, 16 and 32.
        for (uint32_t index = 0; index < info.m_matrixColumns; ++index)
            std::memcpy(block + index * 16, static_cast<const uint8_t*>(held) + index * column, column);
        return 1;
    }
    if (heldSize != info.m_std140Size) return 0;
    std::memcpy(block, held, heldSize);
    return 1;
}

} // namespace qor
