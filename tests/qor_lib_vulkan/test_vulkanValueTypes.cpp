// The GPU facts of the value types and the std140 layout of uniform blocks, without a driver.
#include "qor_valueTypes.h"
#include "qor_vulkanValueTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(VulkanValueTypes, EveryValueTypeHasAnAnswerAndShaderTypesFitTheirHeldSize)
{
    int withShaderType = 0;
#define QOR_CHECK_VALUE_TYPE(code, type, kind, suffix, heldSize, enumName, change, spelling) \
    { \
        const qor::VulkanValueTypeInfo info = qor::getVulkanValueTypeInfo(static_cast<qor::VariableTypeEnum>(code)); \
        ASSERT_NE(nullptr, info.m_glslType); \
        if (std::string(info.m_glslType) != "unknown") { \
            ++withShaderType; \
            /* What a value holds is what its std140 member takes, apart from padding. */ \
            if (heldSize != 0 && info.m_matrixColumns == 0) { \
                EXPECT_EQ(unsigned(heldSize), info.m_std140Size) << code; \
            } \
            EXPECT_EQ(0u, info.m_std140Size % 4) << code; \
        } else { \
            EXPECT_EQ(0u, info.m_std140Size) << code; \
            EXPECT_EQ(VK_FORMAT_UNDEFINED, info.m_vertexFormat) << code; \
        } \
    }
    QOR_VALUE_TYPES(QOR_CHECK_VALUE_TYPE)
#undef QOR_CHECK_VALUE_TYPE
    EXPECT_EQ(23, withShaderType);
    EXPECT_STREQ("unknown", qor::getVulkanValueTypeInfo(static_cast<qor::VariableTypeEnum>(11)).m_glslType);
}

TEST(VulkanValueTypes, Std140OffsetsAndBlockSizes)
{
    const struct {
        std::vector<int> m_types;
        std::vector<int64_t> m_offsets;
        uint32_t m_size;
    } blocks[] = {
        // EnvironmentUBO and TransformUBO keep their offsets.
        {{32, 32, 9}, {0, 64, 128}, 144},
        {{32, 32}, {0, 64}, 128},
        // A scalar before a vec3, two vec3 in a row, a mat3, a double vector, a bool, a string skipped.
        {{9, 22, 22, 30, 23, 0, 11, 9}, {0, 16, 32, 48, 96, 120, -1, 124}, 128},
        {{16, 9, 72}, {0, 8, 16}, 32},
    };
    for (const auto& block : blocks) {
        qor::VulkanStd140Layout layout;
        for (size_t index = 0; index < block.m_types.size(); ++index)
            EXPECT_EQ(block.m_offsets[index], layout.add(static_cast<qor::VariableTypeEnum>(block.m_types[index])))
                << index;
        EXPECT_EQ(block.m_size, layout.getBlockSize());
    }
}

TEST(VulkanValueTypes, MembersAreWrittenWithPaddedMatrixColumnsAndWidenedBools)
{
    float matrix[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    float written[12] = {};
    ASSERT_TRUE(qor::writeVulkanStd140Member(qor::VARIABLE_TYPE_MATRIX3x3_FLOAT, matrix, 36,
                                             reinterpret_cast<uint8_t*>(written)));
    const float expected[12] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    EXPECT_EQ(0, std::memcmp(expected, written, sizeof(expected)));

    const bool_t flag = 1;
    uint32_t widened = 0xFFFFFFFFu;
    ASSERT_TRUE(qor::writeVulkanStd140Member(static_cast<qor::VariableTypeEnum>(0), &flag, 1,
                                             reinterpret_cast<uint8_t*>(&widened)));
    EXPECT_EQ(1u, widened);

    // A held size other than the type's is refused, nothing written.
    uint8_t untouched[16] = {};
    EXPECT_FALSE(qor::writeVulkanStd140Member(qor::VARIABLE_TYPE_FLOAT, matrix, 8, untouched));
    EXPECT_FALSE(qor::writeVulkanStd140Member(static_cast<qor::VariableTypeEnum>(11), matrix, 4, untouched));
    EXPECT_EQ(0, untouched[0]);
}
