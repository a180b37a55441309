// The command stream that the 2D graphics engine records for a generated scene of some thousand
// elements (rects, framed and rounded rects, paths and texts, nested, hidden, unpainted, inside
// clip regions), through the real context into the recording device's command buffer: its hash,
// over the device's calls and the buffer's commands of two frames, is the one first taken. Any
// change of the walk, the context or the command buffers must leave it as it is.
#include "../qor_core/object_test_support.h"
#include "fake_graphics_device.h"
#include "material_test_support.h"
#include "qor_attribute.h"
#include "qor_descriptorElement2D.h"
#include "qor_framedRectElement2D.h"
#include "qor_graphicsEngine2D.h"
#include "qor_graphicsMain.h"
#include "qor_rectElement2D.h"
#include "qor_textElement2D.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using qor::UnfoldedSceneElementTypeEnum;

// FNV-1a, 64 bits.
class StreamHash {
public:
    void add(const void* data, size_t size)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t index = 0; index < size; ++index) m_value = (m_value ^ bytes[index]) * 0x100000001B3ull;
    }
    void add(const std::string& text) { add(text.c_str(), text.size() + 1); }
    uint64_t m_value = 0xCBF29CE484222325ull;
};

class DrawSceneCommandStream : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        objectTest::CurrentRegistry::SetUp();
        ASSERT_TRUE(qor::graphicsInitialize(m_data));
        m_device = new graphicsTest::FakeGraphicsDevice();
        m_context = qor_createObject<qor::IGraphicsContext>();
        m_context->setDevice(m_device);
        ASSERT_TRUE(m_context->initialize(&m_window, qor::GraphicsDeviceSettings()));
        m_handler = graphicsTest::handlerWithSharedMaterial(m_material);
        m_engine = new qor::GraphicsEngine2D();
        m_engine->setContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_scene = qor_createObject<qor::IScene2D<float> >();
        m_engine->setCurrentScene(m_scene);
    }
    void TearDown() override
    {
        m_engine->setCurrentScene(nullptr);
        m_scene->release();
        m_engine->release();
        m_handler->release();
        m_device->m_drawable.clear();
        m_context->release();
        m_device->release();
        m_data->deinitialize();
        objectTest::CurrentRegistry::TearDown();
    }

    // Slot index of element gets a drawing attribute naming the material; the element holds it.
    void paint(qor::IElement* element, uint32_t index)
    {
        qor::DrawingAttribute* attribute = new qor::DrawingAttribute();
        attribute->getMutableMaterial().setGUID(m_material);
        element->setGraphicsAttribute(index, attribute);
        attribute->release();
    }

    // Element number `index` of its kind, laid out and painted by its number, under parent.
    template <class Element>
    Element* addElement(int index, qor::IElement* parent)
    {
        Element* element = new Element();
        element->getElementReserved()->setTempVisible(index % 13 != 5);
        qor::Matrix3x3<float> matrix;
        matrix.setTranslation(qor::Vector2<float>(float(index % 37) * 17.5f, float(index / 37) * 9.25f));
        if (index % 11 == 3) matrix.setScalePart(qor::Vector2<float>(1.5f, 0.75f));
        element->getElement2DReserved()->setTempMatrix(matrix);
        element->getElement2DReserved()->setUnfoldedRect(
            qor::Rect<float>(float(index % 3), float(index % 5), 20.0f + float(index % 7), 8.0f + float(index % 4)));
        element->getElement2DReserved()->setDisplayScaling(1);
        if (index % 9 != 4) paint(element, 0);
        if (index % 4 == 0 || index % 9 == 4) paint(element, 1);
        parent->pushBack(element);
        element->release();
        return element;
    }

    void entry(UnfoldedSceneElementTypeEnum type, qor::IElement* element, qor::IElement* parent)
    {
        element->addRef();
        if (parent != nullptr) parent->addRef();
        m_scene->getSceneReserved()->getMutableUnfoldedScene().pushBack({type, element, parent});
    }

    // Groups of elements of every drawn kind, every fourth group inside a clip region of its own.
    void generateScene(int groups)
    {
        qor::IElement* root = m_scene->getMutableRoot(0);
        int index = 0;
        for (int group = 0; group < groups; ++group) {
            qor::IElement* panel = addElement<qor::RectElement2D<float> >(index++, root);
            entry(UnfoldedSceneElementTypeEnum::ITERATE, panel, nullptr);
            qor::TextElement2D<float>* clip = nullptr;
            if (group % 4 == 1) {
                clip = addElement<qor::TextElement2D<float> >(index++, panel);
                clip->m_page.m_marginLeft = group % 3;
                clip->m_page.m_marginTop = 1;
                entry(UnfoldedSceneElementTypeEnum::COLOR, clip, panel);
            }
            qor::IElement* parent = clip != nullptr ? static_cast<qor::IElement*>(clip) : panel;
            auto* framed = addElement<qor::FramedRectElement2D<float> >(index++, parent);
            framed->setOuterRect(qor::Rect<float>(1, 1, float(group % 6), 4));
            auto* rounded = addElement<qor::RoundedRectElement2D<float> >(index++, parent);
            auto* path = addElement<qor::PathElement2D<float> >(index++, parent);
            path->setWidth(float(10 + group % 5));
            path->setHeight(6);
            auto* text = addElement<qor::TextElement2D<float> >(index++, parent);
            text->setText(("t" + std::to_string(group % 17)).c_str());
            qor::IElement* plain = addElement<qor::Element2D<float> >(index++, parent);
            for (qor::IElement* element : {static_cast<qor::IElement*>(framed), static_cast<qor::IElement*>(rounded),
                                           static_cast<qor::IElement*>(path), static_cast<qor::IElement*>(text), plain})
                entry(UnfoldedSceneElementTypeEnum::ITERATE, element, parent);
            for (int leaf = 0; leaf < 2; ++leaf)
                entry(UnfoldedSceneElementTypeEnum::ITERATE, addElement<qor::RectElement2D<float> >(index++, framed),
                      framed);
            if (clip != nullptr) entry(UnfoldedSceneElementTypeEnum::RESTORE, clip, panel);
        }
    }

    // One frame recorded into a new layer, hashed into hash: the device's calls, then the buffer's
    // commands by kind and transform.
    void recordFrame(StreamHash& hash)
    {
        m_device->m_calls.clear();
        qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        ASSERT_NE(nullptr, layer);
        EXPECT_TRUE(m_engine->beginIteration());
        EXPECT_TRUE(m_engine->drawScene());
        m_engine->endIteration();
        m_context->endDraw2DRenderingLayer();
        for (const std::string& call : m_device->m_calls) hash.add(call);
        const qor::List<qor::DeviceDraw2DCommand*>& commands = layer->getCommandBuffer(0)->getDrawCommands();
        for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
            const uint32_t id = (*it)->getID();
            hash.add(&id, sizeof(id));
            const qor::Matrix3x3<float>& transform = (*it)->getTransform();
            hash.add(transform.v, sizeof(transform.v));
        }
        m_commands = commands.getSize();
        layer->release();
    }

    graphicsTest::FakeGraphicsDevice* m_device = nullptr;
    graphicsTest::FakeWindow m_window;
    qor::IGraphicsContext* m_context = nullptr;
    qor::ResourcesHandler* m_handler = nullptr;
    guid_t m_material;
    qor::GraphicsEngine2D* m_engine = nullptr;
    qor::IScene2D<float>* m_scene = nullptr;
    unsigned long m_commands = 0;
};

} // namespace

TEST_F(DrawSceneCommandStream, GeneratedSceneRecordsTheCapturedStream)
{
    generateScene(400);
    EXPECT_EQ(3400u, m_scene->getSceneReserved()->getUnfoldedScene().getSize());
    // The first frame brings the material and the path buffers to the device; the second reuses them.
    StreamHash hash;
    recordFrame(hash);
    const unsigned long firstCommands = m_commands;
    recordFrame(hash);
    EXPECT_EQ(firstCommands, m_commands);
    EXPECT_EQ(0x8A58DE0AB2435975ull, hash.m_value) << std::hex << hash.m_value << std::dec << " over " << m_commands << " commands";
}
