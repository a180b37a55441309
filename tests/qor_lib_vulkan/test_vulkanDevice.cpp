// The device on the real driver: lavapipe under Xvfb. A handful of scenarios, each paying for an
// instance, a device and a swapchain.
#include "qor_vulkanDevice.h"

#include <string>

#include "vulkan_driver_support.h"

using vulkanTest::VulkanDriver;

namespace {

// logOf output is compared as a whole string, so the full function signature that prefixes a
// message has to match character for character. Changing the parameters of beginFrameRendering or
// endFrameRendering means changing these constants too.
const std::string BEGIN_FRAME =
    "virtual bool_t qor::VulkanGraphicsDevice::beginFrameRendering(const qor::ColorRGBA<float>&, float): ";
const std::string END_FRAME = "virtual void qor::VulkanGraphicsDevice::endFrameRendering(bool_t): ";

const qor::ColorRGBA<float> ORANGE(1.0f, 0.5f, 0.0f, 1.0f);
// The alpha of 0.25 matters: captured pixels are compared with a value built from r, g and b
// alone, so this colour shows whether the clear's alpha leaks into the captured image.
const qor::ColorRGBA<float> TRANSLUCENT_BLUE(0.0f, 0.0f, 1.0f, 0.25f);

} // namespace

// The steps depend on their order. Each one starts from the swapchain, window size and frame state
// the previous one left, so a step moved or removed changes what the later checks see.
TEST_F(VulkanDriver, BuildsTheSwapchainClearsFramesAndFollowsTheWindow)
{
    EXPECT_EQ("", m_initializeLog);
    EXPECT_NE(nullptr, m_device->m_device);
    EXPECT_EQ(m_device->m_graphicsQueueFamilyIndex, m_device->m_presentQueueFamilyIndex);
    EXPECT_FALSE(m_device->m_separatePresentQueue);
    EXPECT_NE(nullptr, m_device->m_pipelineLayout);
    ASSERT_NE(nullptr, m_device->m_environmentDescriptor);
    ASSERT_NE(nullptr, m_device->m_transformDescriptor);
    EXPECT_STREQ("EnvironmentUBO", m_device->m_environmentDescriptor->getTypeName().m_data);
    EXPECT_STREQ("TransformUBO", m_device->m_transformDescriptor->getTypeName().m_data);
    EXPECT_EQ(132u, m_device->m_environmentDescriptor->getBufferSize());
    // Two 4x4 float matrices: 2 * 64 = 128 bytes, the same size the default transform buffer
    // reports in the buffer test.
    EXPECT_EQ(128u, m_device->m_transformDescriptor->getBufferSize());

    qor::HashMap<unsigned int, unsigned int> capabilities;
    // A pair that must not survive: 42=7 is missing from the expected string below, so
    // getCapabilities has to empty the map before filling it.
    capabilities.pushBack(42, 7, nullptr);
    m_device->getCapabilities(capabilities);
    std::string pairs;
    for (auto it = capabilities.begin(); it != capabilities.end(); ++it)
        pairs += std::to_string(it->m_first) + "=" + std::to_string(it->m_second) + " ";
    // The string fixes the iteration order of the map as well as the values, so the ten keys must
    // come out as 1 to 10 in that order.
    EXPECT_EQ("1=1 2=1 3=1 4=1 5=0 6=1 7=1 8=0 9=1 10=1 ", pairs);

    // The first preparation builds; an unchanged window changes nothing.
    ASSERT_TRUE(m_device->prepareForRendering());
    EXPECT_NE(nullptr, m_device->m_swapchain);
    EXPECT_EQ(3u, m_device->m_framebufferImageCount);
    EXPECT_EQ(windowDrawable()->m_surfaceFormat.format, m_device->m_renderPassFormat);
    // The handle is kept so that the second prepareForRendering can be shown to reuse the
    // swapchain instead of building another.
    const VkSwapchainKHR swapchain = m_device->m_swapchain;
    EXPECT_TRUE(m_device->prepareForRendering());
    EXPECT_EQ(swapchain, m_device->m_swapchain);

    // A clear-only frame; the capture after the present is opaque even for a translucent clear.
    for (const auto& color : {ORANGE, TRANSLUCENT_BLUE}) {
        ASSERT_TRUE(frame(color));
        qor::IImage* image = m_device->captureFramebufferToImage(nullptr);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(unsigned(WIDTH), image->getWidth());
        EXPECT_EQ(unsigned(HEIGHT), image->getHeight());
        const uint32_t expected = expectedPixel(color.r, color.g, color.b);
        EXPECT_EQ(expected, vulkanTest::abgrPixel(image, 0, 0));
        // The first and the last pixel together show that the clear reached the whole image and
        // that the rows are read with the right width.
        EXPECT_EQ(expected, vulkanTest::abgrPixel(image, WIDTH - 1, HEIGHT - 1));
        image->release();
    }

    // Frame state errors.
    EXPECT_EQ(END_FRAME + "The rendering didn't started at all, unable to end\n",
              objectTest::logOf([&] { m_device->endFrameRendering(1); }));
    // Opens a frame so that the second begin has something to collide with. The refused call must
    // leave this frame open: clearColor still works without a message, and the single
    // endFrameRendering below closes it.
    ASSERT_TRUE(m_device->beginFrameRendering(ORANGE, 1.0f));
    EXPECT_EQ(BEGIN_FRAME + "This function cannot be called if the rendering already started\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_device->beginFrameRendering(ORANGE, 1.0f)); }));
    EXPECT_EQ("", objectTest::logOf([&] { m_device->clearColor(ORANGE); }));
    m_device->endFrameRendering(0);

    // A new window size: the loop goes on through the rebuild (the driver reports the old
    // swapchain suboptimal until then).
    m_window->resize(80, 40);
    m_device->setViewport(qor::Rect<int>(0, 0, 80, 40));
    m_device->setScissor(qor::Rect<int>(0, 0, 80, 40));
    // The size checks come only after three frames, so the rebuild may fall in any of them, but no
    // frame may fail on the way. The turn number is printed if one does.
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(frame(ORANGE)) << turn;
    EXPECT_EQ(80, windowDrawable()->m_clientRect.width);
    qor::IImage* resized = m_device->captureFramebufferToImage(nullptr);
    ASSERT_NE(nullptr, resized);
    EXPECT_EQ(80u, resized->getWidth());
    EXPECT_EQ(40u, resized->getHeight());
    // (79, 39) is the last pixel of an 80 by 40 image, so the new area must be cleared too, not
    // just the part the old size covered.
    EXPECT_EQ(expectedPixel(1.0f, 0.5f, 0.0f), vulkanTest::abgrPixel(resized, 79, 39));
    resized->release();

    // While the border is dragged the device renders into an image of its own and puts it into
    // the window; the drag's end brings a new swapchain.
    m_window->m_resizing = 1;
    // 50 by 30 differs from the 80 by 40 the window had until now, so the captured width of 50
    // proves that the size during a drag is taken from m_tempClientRect.
    m_window->m_reserved.m_tempClientRect = qor::Rect<int>(0, 0, 50, 30);
    // An ASSERT inside the lambda leaves only the lambda on failure, not the test. The empty log
    // shows that switching to the offscreen image is not reported as an error.
    EXPECT_EQ("", objectTest::logOf([&] { ASSERT_TRUE(frame(TRANSLUCENT_BLUE)); }));
    EXPECT_TRUE(m_device->m_offscreenRendering);
    // The swapchain is gone during the drag, so the capture below can only come from the device's
    // own image.
    EXPECT_EQ(nullptr, m_device->m_swapchain);
    qor::IImage* dragged = m_device->captureFramebufferToImage(nullptr);
    ASSERT_NE(nullptr, dragged);
    EXPECT_EQ(50u, dragged->getWidth());
    EXPECT_EQ(expectedPixel(0.0f, 0.0f, 1.0f), vulkanTest::abgrPixel(dragged, 49, 29));
    dragged->release();
    m_window->m_resizing = 0;
    // With m_resizing cleared, one frame is enough to leave offscreen mode and have a swapchain
    // again.
    ASSERT_TRUE(frame(ORANGE));
    EXPECT_FALSE(m_device->m_offscreenRendering);
    EXPECT_NE(nullptr, m_device->m_swapchain);

    // A minimised window: nothing to build, no message.
    m_window->m_clientRect = qor::Rect<int>(0, 0, 0, 0);
    // False together with an empty log is how a window of no size differs from a real failure. The
    // step stands last because the client rect stays 0 by 0 afterwards.
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_FALSE(m_device->prepareForRendering()); }));
}

TEST_F(VulkanDriver, TheMemoryPoolHandsOutBlocksByTypeAndSizeLastInFirstOut)
{
    uint32_t type = 0;
    // A mask with all bits set allows every memory type, so only the host visible property
    // decides. The index found is used for all allocations below.
    ASSERT_TRUE(m_device->memoryTypeFromProperties(0xFFFFFFFFu, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, type));
    // An empty mask allows no type at all, so the search fails even though no property is asked
    // for.
    EXPECT_FALSE(m_device->memoryTypeFromProperties(0, 0, type));

    VkDeviceMemory a = m_device->allocateDeviceMemory(300, type);
    VkDeviceMemory b = m_device->allocateDeviceMemory(400, type);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    // The order of these two calls decides the reuse below: a goes in first and b last, so b must
    // come out first.
    m_device->freeDeviceMemory(a);
    m_device->freeDeviceMemory(b);
    // 300 and 400 share the 512-byte key; 600 does not.
    VkDeviceMemory bigger = m_device->allocateDeviceMemory(600, type);
    // 600 bytes do not fit a 512-byte block, so neither freed block may be handed out, although
    // both are free and of the right type.
    EXPECT_NE(a, bigger);
    EXPECT_NE(b, bigger);
    // 257 and 511 also fall under the 512 key. The first request takes b, the block freed last,
    // and the next takes a.
    EXPECT_EQ(b, m_device->allocateDeviceMemory(257, type));
    EXPECT_EQ(a, m_device->allocateDeviceMemory(511, type));
    // Both 512-byte blocks are in use again, so the same request now has to bring a new one.
    VkDeviceMemory third = m_device->allocateDeviceMemory(511, type);
    EXPECT_NE(a, third);
    // The device gives back to the driver only the blocks it holds free.
    for (VkDeviceMemory block : {a, b, bigger, third}) m_device->freeDeviceMemory(block);

    const std::string freeSignature = "void qor::VulkanGraphicsDevice::freeDeviceMemory(VkDeviceMemory): ";
    EXPECT_EQ(freeSignature + "Memory block:0x10 was not allocated by the device memory pool\n",
              objectTest::logOf([&] { m_device->freeDeviceMemory(reinterpret_cast<VkDeviceMemory>(0x10)); }));
    // 0x80000000 is 2147483648 bytes, or 2 to the power of 31. The pool refuses it with a message
    // and a null handle.
    EXPECT_EQ("VkDeviceMemory_T* qor::VulkanGraphicsDevice::allocateDeviceMemory(VkDeviceSize, uint32_t): Memory block "
              "of 2147483648 bytes is too large for the device memory pool\n",
              objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->allocateDeviceMemory(0x80000000ull, type)); }));
}

namespace {

const std::string UPDATE_VERTEX = "virtual bool_t qor::VulkanGraphicsDevice::updateDeviceVertexBufferSubDataFromSystemData("
                                  "qor::IDeviceVertexBuffer*, size_t, size_t, void*): ";
const std::string CREATE_VERTEX =
    "virtual qor::IDeviceVertexBuffer* qor::VulkanGraphicsDevice::createDeviceVertexBufferFromSystemData(const "
    "qor::SortedMap<unsigned int, qor::VertexAttributeInfo>&, size_t, void*): ";

// Counts the staging buffers whose copies still wait for a frame. Compared before and after a
// write, it shows whether the write recorded anything.
size_t pendingStagingBuffers(qor::VulkanGraphicsDevice* device) { return device->m_pendingStagingBuffers.getSize(); }

} // namespace

// Writes are recorded into m_uploadCommandBuffer, each non-empty one with a staging buffer of its
// own, and stay there until a frame runs them. The counts below depend on no frame being drawn
// between the writes.
TEST_F(VulkanDriver, DeviceBuffersUploadThroughTheNextFrame)
{
    // initialize made the default transform buffer: two matrices.
    auto* transform = dynamic_cast<qor::VulkanUniformBuffer*>(m_device->m_defaultTransformUniformBuffer);
    ASSERT_NE(nullptr, transform);
    EXPECT_EQ(128u, transform->getVkSize());
    m_device->prepareForRendering();
    ASSERT_TRUE(frame(ORANGE));
    // The frame has used up whatever initialize recorded, so the staging counts below start from
    // zero.
    EXPECT_EQ(nullptr, m_device->m_uploadCommandBuffer);

    // 16 floats of 4 bytes make 64 bytes, the size the vertex buffer must report and the limit for
    // the ranges tried below.
    float data[16] = {};
    qor::IDeviceVertexBuffer* vertices =
        m_device->createDeviceVertexBufferFromSystemData(qor::VertexAttributeInfoMap(), sizeof(data), data);
    ASSERT_NE(nullptr, vertices);
    auto* vulkanVertices = dynamic_cast<qor::VulkanVertexBuffer*>(vertices);
    ASSERT_NE(nullptr, vulkanVertices);
    EXPECT_EQ(64u, vulkanVertices->getVkSize());
    EXPECT_NE(nullptr, m_device->m_uploadCommandBuffer);
    EXPECT_EQ(1u, pendingStagingBuffers(m_device));

    // The range ends at the size at most; an empty write records nothing.
    EXPECT_TRUE(m_device->updateDeviceVertexBufferSubDataFromSystemData(vertices, 32, 32, data));
    // 33 + 32 = 65 is one byte past the end of 64, while 32 + 32 = 64 above just fits.
    EXPECT_EQ(UPDATE_VERTEX +
                  "Vertex subdata range (offset:33 size:32) is out of vertex buffer range (size:64). Unable to update "
                  "vertex buffer data\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_device->updateDeviceVertexBufferSubDataFromSystemData(vertices, 33, 32, data)); }));
    EXPECT_TRUE(m_device->updateDeviceVertexBufferSubDataFromSystemData(vertices, 8, 0, data));
    // One staging buffer from the creation and one from the 32-byte update. The refused write and
    // the empty write added none.
    EXPECT_EQ(2u, pendingStagingBuffers(m_device));
    // A size of 0 is an error when creating, unlike the empty update above, which succeeds.
    EXPECT_EQ(CREATE_VERTEX + "Vertex buffer size is 0. Unable to create vertex buffer\n", objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, m_device->createDeviceVertexBufferFromSystemData(qor::VertexAttributeInfoMap(), 0, data));
              }));

    // A buffer of no device, and null.
    qor::VulkanVertexBuffer* stray = new qor::VulkanVertexBuffer();
    // Both calls run under one logOf, so their messages come back joined in call order.
    EXPECT_EQ(UPDATE_VERTEX + "Device vertex buffer has been created by a different graphics device. Unable to update\n" +
                  UPDATE_VERTEX + "Device vertex buffer is NULL. Unable to update\n",
              objectTest::logOf([&] {
                  EXPECT_FALSE(m_device->updateDeviceVertexBufferSubDataFromSystemData(stray, 0, 4, data));
                  EXPECT_FALSE(m_device->updateDeviceVertexBufferSubDataFromSystemData(nullptr, 0, 4, data));
              }));
    stray->release();

    // Index buffers count 32-bit indices whatever their recorded type.
    qor::IDeviceIndexBuffer* indices =
        m_device->createDeviceIndexBufferFromSystemData(qor::VARIABLE_TYPE_UINT16, 24, data);
    ASSERT_NE(nullptr, indices);
    // 24 bytes / 4 = 6 indices. Counting by the recorded UINT16 would give 12.
    EXPECT_EQ(6u, indices->getNumOfIndices());

    // A uniform block packed by std140: the float at 0, the string left out, the matrix at 16.
    qor::IUniformBufferDescriptor* layout = qor_createObject<qor::IUniformBufferDescriptor>();
    layout->setName(qor::String("material"));
    layout->pushUniformDescriptor(qor_createVariableDescriptor<float>(qor::String("a"), qor::DescriptorTypeEnum(2),
                                                                      qor::String(), qor::String(), qor::String(),
                                                                      qor::String(), 0.0f));
    layout->pushUniformDescriptor(qor_createVariableDescriptor<qor::String>(
        qor::String("s"), qor::DescriptorTypeEnum(2), qor::String(), qor::String(), qor::String(), qor::String(),
        qor::String()));
    layout->pushUniformDescriptor(qor_createVariableDescriptor<qor::Matrix4x4<float> >(
        qor::String("m"), qor::DescriptorTypeEnum(4), qor::String(), qor::String(), qor::String(), qor::String(),
        qor::Matrix4x4<float>()));
    qor::IUniformBuffer* values = qor_createObject<qor::IUniformBuffer>();
    // The first argument is the position of the descriptor in the layout, counted from 0 in push
    // order, so the values must follow the order of the descriptors above.
    values->insertUniformValue(0, qor_createVariableValue<float>(qor::String("a"), 0.5f));
    values->insertUniformValue(1, qor_createVariableValue<qor::String>(qor::String("s"), qor::String("text")));
    values->insertUniformValue(2, qor_createVariableValue<qor::Matrix4x4<float> >(qor::String("m"), qor::Matrix4x4<float>()));
    qor::IDeviceUniformBuffer* uniforms = nullptr;
    // The empty log shows that the string is skipped silently and does not count as a failure.
    EXPECT_EQ("", objectTest::logOf([&] { uniforms = m_device->createDeviceUniformBufferFromUniformBuffer(values, layout); }));
    ASSERT_NE(nullptr, uniforms);
    // The float takes bytes 0 to 3, the matrix is aligned up to 16 and takes 64 bytes, so the
    // block ends at 16 + 64 = 80.
    EXPECT_EQ(80u, dynamic_cast<qor::VulkanUniformBuffer*>(uniforms)->getVkSize());

    // The next frame runs the uploads and frees their staging buffers.
    ASSERT_TRUE(frame(ORANGE));
    EXPECT_EQ(nullptr, m_device->m_uploadCommandBuffer);
    EXPECT_EQ(0u, pendingStagingBuffers(m_device));

    // Deleting empties the buffer; releasing it afterwards frees nothing twice.
    EXPECT_TRUE(m_device->deleteDeviceVertexBuffer(vertices));
    // vulkanVertices points to the same object as vertices. The object outlives the deletion
    // because the test holds its reference until the release below.
    EXPECT_EQ(0u, vulkanVertices->getVkSize());
    // Either outcome is accepted for an empty write to a deleted buffer, a refusal or a success.
    // The check fails only if the update succeeds while a VkBuffer is still there.
    EXPECT_FALSE(m_device->updateDeviceVertexBufferSubDataFromSystemData(vertices, 0, 0, data) &&
                 vulkanVertices->getVkBuffer() != nullptr);
    vertices->release();
    indices->release();
    uniforms->release();
    values->release();
    layout->release();
    // One more frame after the releases shows that the device can still draw once the buffers are
    // gone.
    ASSERT_TRUE(frame(ORANGE));
}

TEST_F(VulkanDriver, CompilesShaderModulesThroughOneCompiler)
{
    qor::String vertex, fragment;
    // A null material still has to yield source for both stages, and the modules built from it
    // below must compile.
    qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(nullptr, vertex, fragment);
    VkShaderModule vertexModule = m_device->compileShaderToSPIRV(qor::SHADER_STAGE_VERTEX, vertex);
    ASSERT_NE(nullptr, vertexModule);
    qor::IShaderProgramCompiler* compiler = m_device->m_shaderProgramCompiler;
    ASSERT_NE(nullptr, compiler);
    VkShaderModule fragmentModule = m_device->compileShaderToSPIRV(qor::SHADER_STAGE_FRAGMENT, fragment);
    ASSERT_NE(nullptr, fragmentModule);
    // The pointer read after the first compilation must be unchanged after the second, so both
    // stages share one compiler object.
    EXPECT_EQ(compiler, m_device->m_shaderProgramCompiler);
    // The caller owns the returned modules and must destroy them while the VkDevice still exists.
    qor_lib_vkDestroyShaderModule(m_device->m_device, vertexModule, nullptr);
    qor_lib_vkDestroyShaderModule(m_device->m_device, fragmentModule, nullptr);

    const std::string log = objectTest::logOf([&] {
        EXPECT_EQ(nullptr, m_device->compileShaderToSPIRV(qor::SHADER_STAGE_FRAGMENT, qor::String("#version 450\nbroken")));
    });
    // The log is searched instead of compared whole, so the compiler's own text about the broken
    // source may stand beside this message. The full log is printed if the message is not found.
    EXPECT_NE(std::string::npos,
              log.find("VkShaderModule_T* qor::VulkanGraphicsDevice::compileShaderToSPIRV(qor::ShaderStageEnum, const "
                       "qor::String&): Unable to compile\n"))
        << log;
}
