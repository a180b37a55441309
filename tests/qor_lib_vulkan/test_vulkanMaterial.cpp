// Device materials: the numbering of their image textures, their pipelines (built once a render
// pass exists and rebuilt with it), the registry, and the refusals. The vertex input of a pipeline
// and the numbering's bound are pure functions, tested without a driver.
#include "qor_materialNodes.h"
#include "qor_materialOperatorNodes.h"
#include "qor_materialTextureNodes.h"
#include "qor_vulkanMaterial.h"

#include <cstdio>
#include <string>

#include "vulkan_driver_support.h"

using vulkanTest::VulkanDriver;

namespace {

// The prefixes spell out the full signatures, so an expected line also shows which method refused.
// A creation can fail with the update's prefix, because it passes through the update.
const std::string UPDATE = "virtual bool_t qor::VulkanGraphicsDevice::updateDeviceMaterialFromSystemResource("
                           "qor::IDeviceMaterial*, qor::IMaterial*, const qor::IHashMapOfObjects<qor::IObject*>*): ";
const std::string CREATE = "virtual qor::IDeviceMaterial* qor::VulkanGraphicsDevice::createDeviceMaterialFromSystemResource("
                           "qor::IMaterial*, const qor::IHashMapOfObjects<qor::IObject*>*): ";
const std::string DELETE = "virtual bool_t qor::VulkanGraphicsDevice::deleteDeviceMaterial(qor::IDeviceMaterial*): ";
const uint32_t UNBOUND = 0xFFFFFFFEu;

// The map keeps its own reference, so the one from new is given back at once. The returned pointer
// is borrowed and lives as long as the material holds the node.
template <class Node>
Node* addNode(qor::IMaterial* material)
{
    Node* node = new Node();
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    node->release();
    return node;
}

// An image node on a static texture (or, with texture null, on an attribute slot).
qor::ImageTexture2DMaterialNode* imageNode(qor::IMaterial* material, qor::IObject* texture, unsigned int slot,
                                           unsigned int subImage)
{
    auto* node = addNode<qor::ImageTexture2DMaterialNode>(material);
    // A static texture is stored by reference together with its GUID, and slot is then ignored.
    // Otherwise only the attribute slot is set and the reference stays empty.
    if (texture != nullptr)
        node->getMutableTexture().staticValue.refObject(texture, texture->getGUID());
    else
        node->getMutableTexture().attributeSlot = slot;
    node->getMutableSubImageID().staticValue = subImage;
    return node;
}

// The count of materials the device has on record; a refused creation must leave it unchanged.
size_t registered(qor::VulkanGraphicsDevice* device) { return device->m_deviceMaterials.getSize(); }

// Writes the numbering as text in map order, one "texture,slot->number " per entry, so one
// comparison covers keys, numbers and order. A null texture is recognised before a and b are
// compared, so b may be null. A texture that is neither a nor b shows as "?".
std::string keysOf(const qor::VulkanMaterial* material, qor::IObject* a, qor::IObject* b)
{
    std::string keys;
    for (auto it = material->m_imageTextureIndices.beginConst(); it != material->m_imageTextureIndices.endConst(); ++it) {
        // The key holds an ITexture pointer, while a and b are IObject pointers. The cast brings
        // them to the same base, so that the addresses can be compared.
        const qor::IObject* texture = it->m_first.m_first != nullptr ? dynamic_cast<qor::IObject*>(it->m_first.m_first) : nullptr;
        keys += texture == nullptr ? "null" : texture == a ? "A" : texture == b ? "B" : "?";
        keys += "," + std::to_string(it->m_first.m_second) + "->" + std::to_string(it->m_second) + " ";
    }
    return keys;
}

} // namespace

using VulkanPipelineDescription = vulkanTest::StartedVulkan;
using VulkanMaterialNumbering = vulkanTest::StartedVulkan;

TEST_F(VulkanPipelineDescription, MaterialsTakeTheirLayoutsAttributesOrTheQuadVertex)
{
    const qor::VulkanPipelineDescription quad = qor::vulkanMaterialPipelineDescription(nullptr);
    // Three floats of position and two pairs of texture coordinates make 12 + 8 + 8 = 28 bytes;
    // the second pair therefore starts at 20, as checked below.
    EXPECT_EQ(28u, quad.m_stride);
    ASSERT_EQ(3u, quad.m_attributes.size());
    EXPECT_EQ(7u, quad.m_attributes[1].location);
    EXPECT_EQ(VK_FORMAT_R32G32_SFLOAT, quad.m_attributes[2].format);
    EXPECT_EQ(20u, quad.m_attributes[2].offset);
    EXPECT_EQ(VkCullModeFlags(VK_CULL_MODE_FRONT_BIT), quad.m_cullMode);
    EXPECT_TRUE(quad.m_writesColor);

    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    // A material with a layout of its own no longer gets the quad's three attributes: two are
    // inserted and exactly two must come back.
    qor::IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
    layout->insertVertexAttribute(qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(qor::VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, qor::VARIABLE_TYPE_VECTOR2_FLOAT, 0, 1);
    const qor::VulkanPipelineDescription own = qor::vulkanMaterialPipelineDescription(material);
    EXPECT_EQ(layout->getStride(), own.m_stride);
    ASSERT_EQ(2u, own.m_attributes.size());
    EXPECT_EQ(0u, own.m_attributes[0].location);
    EXPECT_EQ(VK_FORMAT_R32G32B32_SFLOAT, own.m_attributes[0].format);
    EXPECT_EQ(7u, own.m_attributes[1].location);
    EXPECT_EQ(VK_FORMAT_R32G32_SFLOAT, own.m_attributes[1].format);
    // The position before it takes three floats of 4 bytes, so the texture coordinates start at
    // byte 12.
    EXPECT_EQ(12u, own.m_attributes[1].offset);
    material->release();
}

// The numbering the update runs, without a driver: eight textures fill the shaders' eight bindings,
// a ninth is refused and leaves no records, also none of an earlier numbering.
TEST_F(VulkanMaterialNumbering, EightImageTexturesAreNumberedANinthIsRefused)
{
    // One static texture (another object stands for its device texture), then attribute slots.
    qor::IObject* texture = qor_createObject<qor::IImageTexture2D>();
    qor::IObject* deviceTexture = qor_createObject<qor::IImageTexture2D>();
    auto* textures = qor_createObject<qor::IHashMapOfObjects<qor::IObject*> >();
    textures->pushBack(texture, deviceTexture, nullptr);
    qor::IMaterial* full = qor_createObject<qor::IMaterial>();
    qor::IMaterial* crowded = qor_createObject<qor::IMaterial>();
    // full gets slots 0 to 7 and crowded gets 0 to 8, so the two differ only by the ninth node.
    // Slot 0 is the static texture in both, and the slot number doubles as the sub-image.
    for (unsigned int slot = 0; slot < 9; ++slot) {
        if (slot < 8) imageNode(full, slot == 0 ? texture : nullptr, slot, slot);
        imageNode(crowded, slot == 0 ? texture : nullptr, slot, slot);
    }
    full->relocateMaterialNodes();
    crowded->relocateMaterialNodes();
    // No device is made: the numbering is a static function that needs only this record, the
    // material and the texture map.
    qor::VulkanMaterial* deviceMaterial = new qor::VulkanMaterial();
    bool_t numbered = 0;
    // Returns the log and leaves the result in numbered, so the text is compared first and the
    // flag is read on the next line.
    auto number = [&](qor::IMaterial* material) {
        return objectTest::logOf(
            [&] { numbered = qor::VulkanGraphicsDevice::numberImageTextures(deviceMaterial, material, textures); });
    };
    EXPECT_EQ("", number(full));
    EXPECT_TRUE(numbered);
    // A static texture is keyed by its pointer with 4294967294 (0xFFFFFFFE) in place of a slot. An
    // attribute texture is keyed by null and its slot, so the two kinds cannot share a key.
    std::string eight = "A,4294967294->0 ";
    for (unsigned int slot = 1; slot < 8; ++slot)
        eight += "null," + std::to_string(slot) + "->" + std::to_string(slot) + " ";
    EXPECT_EQ(eight, keysOf(deviceMaterial, texture, nullptr));
    EXPECT_NE(nullptr, deviceMaterial->m_imageTextures);
    EXPECT_EQ(8u, deviceMaterial->m_imageTextureSubImageIDs.getSize());

    // The message contains the material's address, which changes from run to run, so the expected
    // line is put together here.
    char expected[160];
    std::snprintf(expected, sizeof(expected),
                  "Material:0x%" PRIxPTR " has more than 8 image textures. Unable to update device material\n",
                  reinterpret_cast<uintptr_t>(crowded));
    EXPECT_EQ(UPDATE + expected, number(crowded));
    EXPECT_FALSE(numbered);
    // The same device material still held the eight records of full, so these zeros show that a
    // refusal clears them and does not just stop adding.
    EXPECT_EQ(0u, deviceMaterial->m_imageTextureIndices.getSize());
    EXPECT_EQ(0u, deviceMaterial->m_imageTextureSubImageIDs.getSize());
    EXPECT_EQ(nullptr, deviceMaterial->m_imageTextures);
    deviceMaterial->release();
    crowded->release();
    full->release();
    textures->release();
    deviceTexture->release();
    texture->release();
}

TEST_F(VulkanDriver, MaterialsNumberTheirTexturesAndBuildPipelinesWithTheRenderPass)
{
    qor::IObject* textureA = qor_createObject<qor::IImageTexture2D>();
    qor::IObject* textureB = qor_createObject<qor::IImageTexture2D>();
    qor::IObject* missing = qor_createObject<qor::IImageTexture2D>();
    // The textures are 2 by 2 pixels without image data; the test cares only which object ends up
    // under which number.
    qor::IDeviceImageTexture2D* deviceA = m_device->createDeviceImageTexture2DFromImage(2, 2, qor::PIXEL_FORMAT_RGBA_32, nullptr);
    qor::IDeviceImageTexture2D* deviceB = m_device->createDeviceImageTexture2DFromImage(2, 2, qor::PIXEL_FORMAT_RGBA_32, nullptr);
    auto* textures = qor_createObject<qor::IHashMapOfObjects<qor::IObject*> >();
    textures->pushBack(textureA, deviceA, nullptr);
    textures->pushBack(textureB, deviceB, nullptr);

    // Static found, static not in the map, attribute slot 3, static found, static A again.
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    // The five nodes trace as follows: A takes number 0, the missing texture is skipped, slot 3
    // takes 1, B takes 2, and the second A finds its key present and takes no new number.
    auto* base = imageNode(material, textureA, 0, 4);
    imageNode(material, missing, 0, 0);
    imageNode(material, nullptr, 3, 0);
    imageNode(material, textureB, 0, 0);
    imageNode(material, textureA, 0, 9);
    // Only the first node feeds the base color, yet the numbering covers the material's other
    // image nodes too.
    material->getMutableBaseColorStage(0)->getMutableInput().refObjectInputIndex(base, base->getGUID(), 0);
    material->getMutableBaseColorStage(0)->setEnabled(1);
    material->relocateMaterialNodes();

    // Before the first render pass the material is numbered and registered, without a pipeline.
    qor::IDeviceMaterial* made = m_device->createDeviceMaterialFromSystemResource(material, textures);
    ASSERT_NE(nullptr, made);
    auto* vulkan = dynamic_cast<qor::VulkanMaterial*>(made);
    ASSERT_NE(nullptr, vulkan);
    EXPECT_EQ(nullptr, vulkan->m_pipeline);
    EXPECT_EQ(1u, registered(m_device));
    EXPECT_EQ("A,4294967294->0 null,3->1 B,4294967294->2 ", keysOf(vulkan, textureA, textureB));
    ASSERT_NE(nullptr, vulkan->m_imageTextures);
    // These records are kept per accepted node, not per number. Four nodes are accepted, and the
    // attribute node has no static texture, which leaves three device textures. Index 3 is the
    // second A node, hence deviceA here and sub-image 9 below.
    EXPECT_EQ(3u, vulkan->m_imageTextures->getSize());
    EXPECT_EQ(static_cast<qor::IObject*>(deviceA), vulkan->m_imageTextures->findConst(3)->m_second);
    EXPECT_EQ(4u, vulkan->m_imageTextureSubImageIDs.getSize());
    EXPECT_EQ(9u, vulkan->m_imageTextureSubImageIDs.findConst(3)->m_second.staticValue);

    // The render pass builds every registered material's pipeline.
    ASSERT_TRUE(m_device->prepareForRendering());
    EXPECT_NE(nullptr, vulkan->m_pipeline);
    EXPECT_NE(nullptr, vulkan->m_sampler);
    // Kept only as a value to compare with; after the update below it must not be used as a live
    // handle.
    const VkPipeline first = vulkan->m_pipeline;

    // An update without a texture map numbers nothing and rebuilds the pipeline.
    std::string log = objectTest::logOf([&] { EXPECT_TRUE(m_device->updateDeviceMaterialFromSystemResource(made, material, nullptr)); });
    // The shader source is logged when a pipeline is built, which shows that the update generated
    // the shaders again.
    EXPECT_NE(std::string::npos, log.find("Fragment shader: #version 450")) << log;
    EXPECT_EQ(0u, vulkan->m_imageTextureIndices.getSize());
    EXPECT_EQ(nullptr, vulkan->m_imageTextures);
    EXPECT_NE(nullptr, vulkan->m_pipeline);
    EXPECT_NE(first, vulkan->m_pipeline);

    // Nine texture slots do not fit the shaders' eight bindings.
    qor::IMaterial* crowded = qor_createObject<qor::IMaterial>();
    // Nine different slots give nine different keys; repeating one slot would have shared a number
    // and stayed within the limit.
    for (unsigned int slot = 0; slot < 9; ++slot) imageNode(crowded, nullptr, slot, 0);
    crowded->relocateMaterialNodes();
    char expected[160];
    std::snprintf(expected, sizeof(expected),
                  "Material:0x%" PRIxPTR " has more than 8 image textures. Unable to update device material\n",
                  reinterpret_cast<uintptr_t>(crowded));
    // Creation runs the same numbering as an update, so the refusal carries the update's prefix
    // and the creation returns null.
    EXPECT_EQ(UPDATE + expected,
              objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->createDeviceMaterialFromSystemResource(crowded, textures)); }));
    EXPECT_EQ(1u, registered(m_device));

    // Shaders that do not compile: the failing text is logged, nothing is registered.
    qor::IMaterial* broken = qor_createObject<qor::IMaterial>();
    // The node is written as a call to a function that no shader declares, so the text is
    // generated without trouble and fails only in the compiler.
    auto* call = addNode<qor::FunctionMaterialNode>(broken);
    call->setFunctionName(qor::String("undefinedThing"));
    broken->getMutableBaseColorStage(0)->getMutableInput().refObjectInputIndex(call, call->getGUID(), 0);
    broken->getMutableBaseColorStage(0)->setEnabled(1);
    log = objectTest::logOf([&] { EXPECT_EQ(nullptr, m_device->createDeviceMaterialFromSystemResource(broken, nullptr)); });
    // Only the start of the line is matched, because the rest of the source and the compiler's own
    // message follow it.
    EXPECT_NE(std::string::npos, log.find("bool_t qor::VulkanGraphicsDevice::refreshMaterial(qor::VulkanMaterial*): "
                                          "Unable to compile fragment shader:\n#version 450\n"))
        << log;
    // The normal source dump must be missing: a failing shader is reported once, inside the error.
    EXPECT_EQ(std::string::npos, log.find("Fragment shader:")) << log;
    EXPECT_EQ(1u, registered(m_device));

    // Refusals.
    qor::VulkanMaterial* stray = new qor::VulkanMaterial();
    // Four calls give four lines in the order of the calls below. A null resource stops the
    // creation before it reaches the update.
    EXPECT_EQ(CREATE + "System resource is NULL. Unable to create device material\n" + UPDATE +
                  "System resource is NULL. Unable to update device material\n" + UPDATE +
                  "Device material has been created by a different graphics device. Unable to update\n" + DELETE +
                  "Device material is NULL. Unable to delete\n",
              objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, m_device->createDeviceMaterialFromSystemResource(nullptr, nullptr));
                  EXPECT_FALSE(m_device->updateDeviceMaterialFromSystemResource(made, nullptr, nullptr));
                  EXPECT_FALSE(m_device->updateDeviceMaterialFromSystemResource(stray, material, nullptr));
                  EXPECT_FALSE(m_device->deleteDeviceMaterial(nullptr));
              }));
    stray->release();

    // Deleting frees the pipeline and leaves the registry; a second delete finds nothing.
    EXPECT_TRUE(m_device->deleteDeviceMaterial(made));
    // The test still holds its reference, so the object's fields can be read after the device has
    // let go of it.
    EXPECT_EQ(nullptr, vulkan->m_pipeline);
    EXPECT_EQ(nullptr, vulkan->m_sampler);
    EXPECT_EQ(0u, registered(m_device));
    // Deleting an unregistered material still answers true, so callers may repeat the call.
    EXPECT_TRUE(m_device->deleteDeviceMaterial(made));
    made->release();
    // Renders a frame after the deletion, when the freed pipeline must no longer be in use.
    ASSERT_TRUE(frame(qor::ColorRGBA<float>(0, 0, 0, 1)));

    broken->release();
    crowded->release();
    material->release();
    textures->release();
    deviceA->release();
    deviceB->release();
    textureA->release();
    textureB->release();
    missing->release();
}
