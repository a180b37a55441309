// Include after vulkan_driver_support.h. Small 2D scenes on a device: paints of a colour or a
// texture (each a material of its own), layers, and a frame that runs one layer and is captured.
#ifndef QOR_TEST_VULKAN_LAYER_SUPPORT_H
#define QOR_TEST_VULKAN_LAYER_SUPPORT_H

#include "qor_materialNodes.h"
#include "qor_materialTextureNodes.h"

#include <vector>

namespace vulkanTest {

class VulkanLayerScene {
public:
    // device is read at each call: the fixture sets it up after the scene is made.
    explicit VulkanLayerScene(qor::VulkanGraphicsDevice*& device) : m_device(device) {}
    ~VulkanLayerScene() { clear(); }

    // Releases everything the scene made; before the device goes.
    void clear()
    {
        for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it) (*it)->release();
        m_owned.clear();
    }

    template <class T>
    T* own(T* object)
    {
        if (object != nullptr) m_owned.push_back(object);
        return object;
    }

    // A paint of the colour, or of the texture's image through a material image node.
    qor::IDrawingAttribute* paint(const qor::ColorRGBA<float>& color, qor::IImageTexture2D* texture = nullptr,
                                  qor::IDeviceImageTexture2D* deviceTexture = nullptr)
    {
        qor::IMaterial* material = own(qor_createObject<qor::IMaterial>());
        auto* textures = own(qor_createObject<qor::IHashMapOfObjects<qor::IObject*> >());
        qor::IObject* base = nullptr;
        if (texture != nullptr) {
            auto* node = new qor::ImageTexture2DMaterialNode();
            node->getMutableTexture().staticValue.refObject(texture, texture->getGUID());
            node->setTexCoordInPixels(0);
            base = node;
            textures->pushBack(texture, deviceTexture, nullptr);
        } else {
            auto* node = new qor::ColorRGBAMaterialNode();
            node->getMutableValue().staticValue = color;
            base = node;
        }
        material->getMutableNodes(0)->pushBack(base->getGUID(), base, nullptr);
        base->release();
        material->getMutableBaseColorStage(0)->getMutableInput().refObjectInputIndex(base, base->getGUID(), 0);
        material->getMutableBaseColorStage(0)->setEnabled(1);
        material->relocateMaterialNodes();
        qor::IDeviceMaterial* deviceMaterial = own(m_device->createDeviceMaterialFromSystemResource(material, textures));
        qor::IDrawingAttribute* attribute = own(qor_createObject<qor::IDrawingAttribute>());
        attribute->setDeviceMaterial(deviceMaterial);
        return attribute;
    }

    // A 2x2 texture of one RGBA colour, with its device texture (uploaded by the next frame).
    qor::IImageTexture2D* texture(unsigned char r, unsigned char g, unsigned char b, qor::IDeviceImageTexture2D*& made)
    {
        qor::IImageTexture2D* system = own(qor_createObject<qor::IImageTexture2D>());
        system->initImageData(2, 2, qor::PIXEL_FORMAT_RGBA_32, qor::PixelFormatEnum(-1), 0);
        qor::IImage* image = system->getImageData();
        for (unsigned int y = 0; y < 2; ++y)
            for (unsigned int x = 0; x < 2; ++x) {
                unsigned char* pixel = static_cast<unsigned char*>(image->getData()) + y * image->getPitch() + x * 4;
                pixel[0] = r, pixel[1] = g, pixel[2] = b, pixel[3] = 255;
            }
        made = own(m_device->createDeviceImageTexture2DFromSystemResource(system));
        return system;
    }

    qor::IDeviceCommandBuffer2D* newLayer() { return own(m_device->beginCommandBuffer2D(nullptr, qor::Draw2DEnvironment())); }

    // One frame cleared to black running the layer, captured; null when the frame did not begin.
    qor::IImage* draw(qor::IDeviceCommandBuffer2D* layer)
    {
        m_device->endCommandBuffer2D(layer);
        if (!m_device->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f)) return nullptr;
        m_device->execCommandBuffer2D(layer);
        m_device->endFrameRendering(1);
        return own(m_device->captureFramebufferToImage(nullptr));
    }

private:
    qor::VulkanGraphicsDevice*& m_device;
    std::vector<qor::IObject*> m_owned;
};

} // namespace vulkanTest

#endif
