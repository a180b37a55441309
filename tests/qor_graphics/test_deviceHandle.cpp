// The device resource handles: counted device and system resource, image texture values and the
// atlas, the vertex buffer's own descriptor map, the index buffer, class chains and clearing.
#include "graphics_test_support.h"
#include "qor_light.h"
#include "qor_material.h"
#include "qor_pathBuffer.h"
#include "qor_storageBuffer.h"
#include "qor_texture.h"
#include "qor_uniformBuffer.h"
#include "qor_vertexBuffer.h"
#include "fake_graphics_device.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Registers the classes that the tests create through the registry. Most handles are made with new
// and need no entry; DeviceMaterial has one because a test also creates it by name and by
// interface.
class DeviceHandles : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        // The base goes first, since the registrations below are made into its m_data.
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IGraphicsDevice, qor::GraphicsDevice>(m_data);
        graphicsTest::registerGraphicsClass<qor::ITexture2D, qor::Texture2D>(m_data);
        graphicsTest::registerGraphicsClass<qor::IUniformBuffer, qor::UniformBuffer>(m_data);
        graphicsTest::registerGraphicsClass<qor::IMaterial, qor::Material>(m_data);
        graphicsTest::registerGraphicsClass<qor::IDeviceMaterial, qor::DeviceMaterial>(m_data);
    }
};

// Every handle holds a device; (name, handle).
std::vector<std::pair<std::string, std::function<qor::IObject*()> > > everyHandle()
{
    // The rows hold factories, not objects, so each call gives a new handle that the caller must
    // release. The name has to equal the class name, and the class chain test also searches it for
    // "Texture". A new kind of handle needs a row here and, unless an interface listed in
    // withDeviceLink already covers it, a branch there.
    return {
        {"DeviceLight", [] { return new qor::DeviceLight(); }},
        {"DevicePathBuffer", [] { return new qor::DevicePathBuffer(); }},
        {"DeviceStorageBuffer", [] { return new qor::DeviceStorageBuffer(); }},
        {"DeviceUniformBuffer", [] { return new qor::DeviceUniformBuffer(); }},
        {"DeviceTexture", [] { return new qor::DeviceTexture(); }},
        {"DeviceTexture1D", [] { return new qor::DeviceTexture1D(); }},
        {"DeviceImageTexture1D", [] { return new qor::DeviceImageTexture1D(); }},
        {"DeviceTexture2D", [] { return new qor::DeviceTexture2D(); }},
        {"DeviceImageTexture2D", [] { return new qor::DeviceImageTexture2D(); }},
        {"DeviceTexture3D", [] { return new qor::DeviceTexture3D(); }},
        {"DeviceImageTexture3D", [] { return new qor::DeviceImageTexture3D(); }},
        {"DeviceVertexBuffer", [] { return new qor::DeviceVertexBuffer(); }},
        {"DeviceIndexBuffer", [] { return new qor::DeviceIndexBuffer(); }},
        {"DeviceMaterial", [] { return new qor::DeviceMaterial(); }},
    };
}

// Runs call on the handle's interface that carries its device link.
template <class Call>
void withDeviceLink(qor::IObject* handle, Call call)
{
    // The first interface that matches gets the call, and the rest are skipped. Callers pass
    // generic lambdas, which are compiled once for each interface, so the setDevice and getDevice
    // of each are reached without a common base. The IDeviceTexture branch serves all seven
    // texture rows.
    if (auto* light = dynamic_cast<qor::IDeviceLight*>(handle)) return call(light);
    if (auto* path = dynamic_cast<qor::IDevicePathBuffer*>(handle)) return call(path);
    if (auto* storage = dynamic_cast<qor::IDeviceStorageBuffer*>(handle)) return call(storage);
    if (auto* uniforms = dynamic_cast<qor::IDeviceUniformBuffer*>(handle)) return call(uniforms);
    if (auto* texture = dynamic_cast<qor::IDeviceTexture*>(handle)) return call(texture);
    if (auto* vertices = dynamic_cast<qor::IDeviceVertexBuffer*>(handle)) return call(vertices);
    if (auto* indices = dynamic_cast<qor::IDeviceIndexBuffer*>(handle)) return call(indices);
    if (auto* material = dynamic_cast<qor::IDeviceMaterial*>(handle)) return call(material);
    // This failure is not fatal: the test is marked as failed but runs on, and heldDevice then
    // returns null.
    ADD_FAILURE() << "no device link";
}

void setDevice(qor::IObject* handle, qor::IGraphicsDevice* device)
{
    withDeviceLink(handle, [device](auto* link) { link->setDevice(device); });
}

// Asks with 0, so looking at the device does not change the count that the tests check.
qor::IGraphicsDevice* heldDevice(qor::IObject* handle)
{
    qor::IGraphicsDevice* held = nullptr;
    withDeviceLink(handle, [&held](auto* link) { held = link->getDevice(0); });
    return held;
}

} // namespace

// One device serves all the rows in turn. Each row must bring its count back to 0, or the next
// row's expected 1 would be wrong.
TEST_F(DeviceHandles, EveryHandleHoldsOneReferenceOnItsDevice)
{
    auto* device = new graphicsTest::FakeGraphicsDevice();
    for (const auto& row : everyHandle()) {
        // Adds the handle's name to any failure in this pass of the loop, as the expectations are
        // the same for every row.
        SCOPED_TRACE(row.first);
        qor::IObject* handle = row.second();
        EXPECT_STREQ(row.first.c_str(), handle->getClassName().m_data);
        EXPECT_EQ(100u, handle->getClassVersion());
        EXPECT_EQ(nullptr, heldDevice(handle));
        setDevice(handle, device);
        EXPECT_EQ(device, heldDevice(handle));
        EXPECT_EQ(1u, device->getRefCount());
        // The device already held stays held, with its count unchanged.
        setDevice(handle, device);
        EXPECT_EQ(1u, device->getRefCount());
        // clear keeps it; null gives it back.
        handle->clear();
        EXPECT_EQ(device, heldDevice(handle));
        setDevice(handle, nullptr);
        EXPECT_EQ(nullptr, heldDevice(handle));
        EXPECT_EQ(0u, device->getRefCount());
        // Linked again so that the handle still holds a device when it is destroyed; after the
        // null above, the release would have nothing to give back.
        setDevice(handle, device);
        handle->release();  // gives the reference back
        EXPECT_EQ(0u, device->getRefCount());
    }
    // A count of 0 still means one owner, here the test. This last release ends the device.
    device->release();
}

TEST_F(DeviceHandles, GettersAddAReferenceOnlyWhenAsked)
{
    auto* device = new graphicsTest::FakeGraphicsDevice();
    qor::ITexture2D* texture = qor_createObject<qor::ITexture2D>();
    qor::IUniformBuffer* buffer = qor_createObject<qor::IUniformBuffer>();
    auto* handle = new qor::DeviceTexture2D();
    // Asking for a reference while nothing is held must give null rather than fail on the missing
    // object.
    EXPECT_EQ(nullptr, handle->getDevice(1));
    EXPECT_EQ(nullptr, handle->getSystemResource(1));
    handle->setDevice(device);
    handle->setSystemResource(texture);
    EXPECT_EQ(device, handle->getDevice(1));
    // One reference is the handle's and one came from getDevice(1); the release below gives back
    // the second.
    EXPECT_EQ(2u, device->getRefCount());
    device->release();
    EXPECT_EQ(texture, handle->getSystemResource(0));
    EXPECT_EQ(1u, texture->getRefCount());
    // Setting the resource already held must not count it twice.
    handle->setSystemResource(texture);
    EXPECT_EQ(1u, texture->getRefCount());

    // A device material keeps its material alive; it is made by name and through its entry.
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    // Both ways of creation go through the same checks. The static_cast gives the braced list a
    // single element type, IObject pointer.
    for (qor::IObject* made : {qor_createObjectFromName("DeviceMaterial"),
                               static_cast<qor::IObject*>(qor_createObject<qor::IDeviceMaterial>())}) {
        auto* deviceMaterial = dynamic_cast<qor::DeviceMaterial*>(made);
        ASSERT_NE(nullptr, deviceMaterial);
        EXPECT_EQ(nullptr, deviceMaterial->getSystemResource(1));
        deviceMaterial->setSystemResource(material);
        // clear must leave the material in place, as it does the device.
        deviceMaterial->clear();
        EXPECT_EQ(material, deviceMaterial->getSystemResource(0));
        EXPECT_EQ(1u, material->getRefCount());
        // Holding a material does not make the handle one: its class chain does not answer to the
        // material's GUID.
        EXPECT_FALSE(deviceMaterial->findClassGUID(QOR_MATERIAL_CLASS_GUID));
        made->release();
        EXPECT_EQ(0u, material->getRefCount());
    }
    material->release();

    auto* uniforms = new qor::DeviceUniformBuffer();
    uniforms->setSystemResource(buffer);
    EXPECT_EQ(buffer, uniforms->getSystemResource(1));
    // The handle holds one and getSystemResource(1) added the other. The two releases below take
    // the count from 2 to 0, with the test still owning the buffer.
    EXPECT_EQ(2u, buffer->getRefCount());
    buffer->release();
    uniforms->release();
    EXPECT_EQ(0u, buffer->getRefCount());
    // This handle held both the texture and the device, so its end must bring both counts to 0.
    handle->release();
    EXPECT_EQ(0u, texture->getRefCount());
    EXPECT_EQ(0u, device->getRefCount());
    buffer->release();
    texture->release();
    device->release();
}

TEST_F(DeviceHandles, ImageTextureValuesAndTheAtlas)
{
    auto* image1D = new qor::DeviceImageTexture1D();
    auto* image2D = new qor::DeviceImageTexture2D();
    auto* image3D = new qor::DeviceImageTexture3D();
    EXPECT_EQ(0u, image1D->getWidth());
    EXPECT_EQ(qor::PIXEL_FORMAT_LUMINANCE_8, image1D->getInternalFormat());
    EXPECT_EQ(0u, image2D->getHeight());
    EXPECT_EQ(qor::PIXEL_FORMAT_LUMINANCE_8, image2D->getInternalFormat());
    EXPECT_EQ(0u, image3D->getDepth());
    EXPECT_EQ(qor::PIXEL_FORMAT_LUMINANCE_8, image3D->getInternalFormat());
    image3D->setDepth(7);
    image3D->setInternalFormat(qor::PIXEL_FORMAT_ARGB_32);
    EXPECT_EQ(7u, image3D->getDepth());

    // The atlas does not exist until getMutableTextureAtlas is first called; the const getter
    // reports null and creates nothing.
    EXPECT_EQ(nullptr, image2D->getTextureAtlas());
    qor::IArrayOfObjects* atlas = image2D->getMutableTextureAtlas(0);
    ASSERT_NE(nullptr, atlas);
    EXPECT_EQ(atlas, image2D->getMutableTextureAtlas(0));
    EXPECT_EQ(atlas, image2D->getTextureAtlas());
    // A sub-texture lives while the atlas holds it.
    auto* cell = new qor::DeviceTexture2D();
    atlas->pushBack(cell);
    // The test gives up its own hold, which leaves the atlas as the sole owner of the cell.
    cell->release();
    image2D->setWidth(64);
    // clear keeps the atlas and the width; dropping the atlas takes clearTextureAtlas.
    image2D->clear();
    EXPECT_EQ(atlas, image2D->getTextureAtlas());
    EXPECT_EQ(64u, image2D->getWidth());
    image2D->clearTextureAtlas();
    EXPECT_EQ(nullptr, image2D->getTextureAtlas());
    qor::IArrayOfObjects* fresh = image2D->getMutableTextureAtlas(1);
    EXPECT_EQ(0u, fresh->getSize());
    // The image owns the new array, which reads as 0, and the argument 1 added a reference for the
    // test, giving 1. When the image goes, the count falls to 0 and the test is the last owner, so
    // it must release fresh itself.
    EXPECT_EQ(1u, fresh->getRefCount());
    image2D->release();
    EXPECT_EQ(0u, fresh->getRefCount());
    fresh->release();
    image1D->release();
    image3D->release();
}

TEST_F(DeviceHandles, VertexBufferCopiesDescriptorsAndIndexBufferCountsNothing)
{
    auto* vertices = new qor::DeviceVertexBuffer();
    qor::VertexAttributesLayout* layout = new qor::VertexAttributesLayout();
    layout->insertVertexAttribute(qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT, 0, 1);
    vertices->setVertexAttributesDescriptors(layout->getVertexAttributesDescriptors());
    // Handing the buffer its own map must not lose the entry, as clearing the target before
    // copying would.
    vertices->setVertexAttributesDescriptors(vertices->getVertexAttributesDescriptors());
    // Added after the copy, so the layout has two attributes while the buffer must still have one.
    layout->insertVertexAttribute(qor::VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, qor::VARIABLE_TYPE_VECTOR2_FLOAT, 0, 1);
    EXPECT_EQ(1u, vertices->getVertexAttributesDescriptors().getSize());
    // Three floats of 4 bytes each make 12.
    EXPECT_EQ(12u, vertices->getVertexAttributesDescriptors().find(0).size);
    // The copy is independent in the other direction too: emptying it leaves the layout's two
    // entries.
    vertices->getMutableVertexAttributesDescriptors().clear();
    EXPECT_EQ(2u, layout->getVertexAttributesDescriptors().getSize());
    layout->release();
    vertices->release();

    auto* indices = new qor::DeviceIndexBuffer();
    EXPECT_EQ(0, static_cast<int>(indices->getType()));
    indices->setType(qor::VARIABLE_TYPE_UINT32);
    EXPECT_EQ(qor::VARIABLE_TYPE_UINT32, indices->getType());
    EXPECT_EQ(0u, indices->getNumOfIndices());
    indices->release();
}

TEST_F(DeviceHandles, ClassChainsOfTheTextureTree)
{
    auto* image2D = new qor::DeviceImageTexture2D();
    // Runs from the class itself up to the root object; each step must be recognised and also
    // yield an interface pointer.
    for (const guid_t* guid : {&QOR_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID, &QOR_DEVICE_TEXTURE_2D_CLASS_GUID,
                               &QOR_DEVICE_TEXTURE_CLASS_GUID, &QOR_OBJECT_CLASS_GUID}) {
        EXPECT_TRUE(image2D->findClassGUID(*guid));
        EXPECT_NE(nullptr, image2D->findInterfaceObjectByClassGUID(*guid));
    }
    // Sibling textures and unrelated handles must be refused, although 1D and 3D textures share
    // the DeviceTexture base.
    for (const guid_t* guid : {&QOR_DEVICE_TEXTURE_1D_CLASS_GUID, &QOR_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID,
                               &QOR_DEVICE_TEXTURE_3D_CLASS_GUID, &QOR_DEVICE_UNIFORM_BUFFER_CLASS_GUID,
                               &QOR_DEVICE_MATERIAL_CLASS_GUID})
        EXPECT_FALSE(image2D->findClassGUID(*guid));
    EXPECT_EQ(QOR_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID, image2D->getClassGUID());
    for (const auto& row : everyHandle()) {
        qor::IObject* handle = row.second();
        const bool texture = row.first.find("Texture") != std::string::npos;
        // The comparison with 0 turns the result into a bool to set against the one taken from the
        // name, so handles that are not textures are checked as well.
        EXPECT_EQ(texture, handle->findClassGUID(QOR_DEVICE_TEXTURE_CLASS_GUID) != 0) << row.first;
        handle->release();
    }
    image2D->release();
}
