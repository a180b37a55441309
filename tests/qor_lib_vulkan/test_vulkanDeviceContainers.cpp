// What the device keeps in its containers and describes at initialize: the uniform-block layouts
// made through the matrix creators and the default transform buffer's first contents.
#include <cstring>
#include <string>
#include <vector>

#include "vulkan_driver_support.h"

using vulkanTest::VulkanDriver;

// Each expected member is fetched by its index, so the tables below follow the order inside the
// blocks. The buffer is read only after a frame has run, as the upload happens there.
TEST_F(VulkanDriver, UniformBlocksAreDescribedWithOneEmptyPropagationPath)
{
    struct Member {
        const char* m_name;
        int m_type;
    };
    const struct {
        qor::IUniformBufferDescriptor* m_layout;
        std::vector<Member> m_members;
    } layouts[] = {
        {m_device->m_environmentDescriptor, {{"projectionMatrix", 4}, {"worldViewMatrix", 4}, {"time", 2}}},
        {m_device->m_transformDescriptor, {{"modelMatrix", 4}, {"normalMatrix", 4}}},
    };
    for (const auto& layout : layouts) {
        ASSERT_NE(nullptr, layout.m_layout);
        for (uint32_t index = 0; index < layout.m_members.size(); ++index) {
            qor::IVariableDescriptorAbstract* member = layout.m_layout->getUniformDescriptor(index);
            ASSERT_NE(nullptr, member);
            EXPECT_STREQ(layout.m_members[index].m_name, member->getName().m_data);
            EXPECT_EQ(layout.m_members[index].m_type, int(member->getType()));
            const qor::List<qor::String>& paths = member->getPropagationPaths();
            // The count is asserted, not just expected, because the next check reads the first
            // path.
            ASSERT_EQ(1u, paths.getSize()) << member->getName().m_data;
            EXPECT_STREQ("", paths.beginConst()->m_data);
            EXPECT_STREQ("", member->getCategory().m_data);
            auto* matrix = dynamic_cast<qor::IVariableDescriptor<qor::Matrix4x4<float> >*>(member);
            // Type 4 marks the matrix members. Their default is compared byte by byte with a
            // default-constructed matrix; time has no such check.
            if (layout.m_members[index].m_type == 4) {
                ASSERT_NE(nullptr, matrix);
                const qor::Matrix4x4<float> identity;
                EXPECT_EQ(0, std::memcmp(&matrix->getDefault(), &identity, sizeof(identity)));
            }
        }
    }

    // The default transform buffer holds two identity matrices once its upload has run.
    ASSERT_TRUE(frame(qor::ColorRGBA<float>(0, 0, 0, 1)));
    auto* transform = dynamic_cast<qor::VulkanUniformBuffer*>(m_device->m_defaultTransformUniformBuffer);
    ASSERT_NE(nullptr, transform);
    void* mapped = nullptr;
    // Two matrices of 16 floats at 4 bytes each make the 128 bytes mapped.
    ASSERT_EQ(VK_SUCCESS, qor_lib_vkMapMemory(m_device->m_device, transform->getVkMemory(), 0, 128, 0, &mapped));
    float identities[32] = {};
    // Diagonal elements of a 4x4 matrix lie 5 floats apart, and the second matrix starts at float
    // 16. Its third diagonal element is thus float 16 + 10 = 26.
    for (int matrix = 0; matrix < 2; ++matrix)
        for (int diagonal = 0; diagonal < 4; ++diagonal) identities[16 * matrix + 5 * diagonal] = 1;
    EXPECT_EQ(0, std::memcmp(identities, mapped, sizeof(identities)));
    // The memory is unmapped after the comparison, as the mapped pointer is no longer valid from
    // here on.
    qor_lib_vkUnmapMemory(m_device->m_device, transform->getVkMemory());
}
