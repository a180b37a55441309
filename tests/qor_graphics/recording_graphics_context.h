// The graphics engines' test bench: a context that answers the resource operations with real
// device handles and records them and the 2D drawing calls, and a registry with the classes the
// engines meet, a resources handler whose one pack has the "Textures" and "Materials" categories,
// and an engine of the class under test on that handler and context.
#ifndef QOR_TEST_RECORDING_GRAPHICS_CONTEXT_H
#define QOR_TEST_RECORDING_GRAPHICS_CONTEXT_H

#include "graphics_test_support.h"
#include "qor_attribute.h"
#include "qor_dynamicResource.h"
#include "qor_graphicsEngine.h"
#include "qor_material.h"
#include "qor_pathBuffer.h"
#include "qor_deviceRecords.h"
#include "qor_materialStages.h"
#include "qor_materialTextureNodes.h"
#include "qor_projectMain.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesHandler.h"
#include "qor_resourcesPack.h"
#include "qor_storageBuffer.h"
#include "qor_texture.h"
#include "qor_uniformBuffer.h"
#include "qor_vertexBuffer.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace graphicsEngineTest {

// Runs an engine against a context that draws nothing, so that a test can compare, as text, what
// the engine asked for. ContextStubs gives the context's operations stub bodies, and
// RecordingContext overrides the ones a test looks at, each adding an entry to m_calls before it
// settles its result. EngineBench sets up the registry, then the handler, the context and the
// engine. A test adds textures and materials, names them by GUID in attributes, runs frame() and
// then reads takeCalls() or the handler's device maps. Switches on the context make creations or
// updates fail on demand.
class ContextStubs : public qor::Object, public virtual qor::IGraphicsContext {
public:
    QOR_IGRAPHICS_CONTEXT_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// Answers the six resource operations the engine uses with real handles and records them.
class RecordingContext : public ContextStubs {
public:
    qor::IDeviceImageTexture2D* createDeviceImageTexture2DFromSystemResource(qor::IImageTexture2D* resource) override
    {
        m_calls.push_back("create texture");
        // The call is already recorded here, so a test that clears m_create still sees the attempt
        // and can count retries.
        if (!m_create) return nullptr;
        // The new object's single reference passes to the caller.
        qor::DeviceImageTexture2D* texture = new qor::DeviceImageTexture2D();
        texture->setSystemResource(resource);
        return texture;
    }
    bool_t updateImageTexture2DFromSystemResource(qor::IDeviceImageTexture2D*, qor::IImageTexture2D*) override
    {
        m_calls.push_back("update texture");
        // Neither object is touched: the engine learns only success or failure, as m_update says.
        return m_update;
    }
    qor::IDeviceMaterial* createDeviceMaterialFromSystemResource(qor::IMaterial* resource,
                                                                 const qor::IHashMapOfObjects<qor::IObject*>*) override
    {
        m_calls.push_back("create material");
        if (!m_create) return nullptr;
        qor::DeviceMaterial* material = new qor::DeviceMaterial();
        material->setSystemResource(resource);
        // Built from the resource: up to date.
        material->setDirty(0);
        return material;
    }
    bool_t updateDeviceMaterialFromSystemResource(qor::IDeviceMaterial*, qor::IMaterial*,
                                                  const qor::IHashMapOfObjects<qor::IObject*>*) override
    {
        m_calls.push_back("update material");
        // The device material's dirty flag stays as it was; only creation clears it here.
        return m_update;
    }
    qor::IDeviceUniformBuffer* createDeviceUniformBufferFromUniformBuffer(qor::IUniformBuffer*,
                                                                          const qor::IUniformBufferDescriptor*) override
    {
        // Uniform buffers ignore m_create and m_update, so a test can make textures or paths fail
        // while uniforms still succeed.
        m_calls.push_back("create uniforms");
        return new qor::DeviceUniformBuffer();
    }
    bool_t updateDeviceUniformBufferFromUniformBuffer(qor::IDeviceUniformBuffer*, qor::IUniformBuffer*,
                                                      const qor::IUniformBufferDescriptor*) override
    {
        m_calls.push_back("update uniforms");
        return 1;
    }

    qor::IDevicePathBuffer* createDevicePathBufferFromShape2D(qor::Shape2D<float>*, const qor::Rect<float>& rect) override
    {
        // The rectangle is part of the entry, so a path built again for another size shows up as a
        // different call. The shape itself is not recorded.
        m_calls.push_back("create path " + rectText(rect));
        return m_create ? new qor::DevicePathBuffer() : nullptr;
    }
    void cmdDraw2DSetClipRect(const qor::Rect<float>& rect, const qor::Matrix3x3<float>&) override
    {
        // The matrix is left out of the entry: two clips with equal rectangles and different
        // transforms read the same.
        m_calls.push_back("clip " + rectText(rect));
    }
    void cmdDraw2DRestoreClipRect(const qor::Rect<float>& rect, const qor::Matrix3x3<float>&) override
    {
        m_calls.push_back("restore " + rectText(rect));
    }
    void cmdDraw2DRect(const qor::Rect<float>& rect, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*,
                       qor::IDrawingAttribute* fill, qor::IDrawingAttribute* stroke) override
    {
        // A rectangle at 0,0 of 10 by 20 with a fill and no stroke gives "rect 0,0,10,20 fill -".
        m_calls.push_back("rect " + rectText(rect) + paints({fill, stroke}));
    }
    void cmdDraw2DFramedRect(const qor::Rect<float>& rect, bool_t, const qor::Rect<float>&, const qor::Rect<float>&,
                             const qor::Rect<float>& outerRect, const qor::Rect<float>&, const qor::Rect<float>&,
                             const qor::Matrix3x3<float>&, qor::IDrawingAttribute* fill,
                             qor::IDrawingAttribute* stroke) override
    {
        // Only the rectangle and the outer rectangle are kept; the flag, the other rectangles and
        // the matrix do not reach the entry.
        m_calls.push_back("framed " + rectText(rect) + " outer " + rectText(outerRect) + paints({fill, stroke}));
    }
    void cmdDraw2DPathBuffer(qor::IDevicePathBuffer* pathBuffer, const qor::Matrix3x3<float>*,
                             qor::IDeviceUniformBuffer*, qor::IDrawingAttribute* fill,
                             qor::IDrawingAttribute* stroke) override
    {
        // A null buffer is legal here and gives "path none", so a draw that follows a failed path
        // creation can be told from a normal one.
        m_calls.push_back(std::string("path ") + (pathBuffer != nullptr ? "buffer" : "none") + paints({fill, stroke}));
    }
    // The macro supplies the whole parameter list, including the names used in the body; its
    // argument sets only the type of text, which differs between the two text commands.
    void cmdDraw2DText QOR_GRAPHICS_CONTEXT_TEXT_PARAMETERS(const qor::String&) override
    {
        recordText("text", text, rect, fill, stroke, cursor, selection, feedbackCallback, feedbackObject, query);
    }
    void cmdDraw2DTextByRef QOR_GRAPHICS_CONTEXT_TEXT_PARAMETERS(qor::String*) override
    {
        // The string is read during the call, so text must not be null and the entry holds its
        // value at this moment, not a later one.
        recordText("text by reference", *text, rect, fill, stroke, cursor, selection, feedbackCallback,
                   feedbackObject, query);
    }

    // The 3D side: buffers keep a copy of their data; a draw names its count and its bones buffer.
    qor::IDeviceVertexBuffer* createDeviceVertexBufferFromSystemData(const qor::VertexAttributeInfoMap&, size_t size,
                                                                     void* data) override
    {
        m_calls.push_back("create vertices " + std::to_string(size));
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        // Copied before m_create is looked at, so the bytes can be checked even when creation is
        // refused. Each call replaces the previous copy.
        m_vertexData.assign(bytes, bytes + size);
        return m_create ? new qor::DeviceVertexBuffer() : nullptr;
    }
    qor::IDeviceIndexBuffer* createDeviceIndexBufferFromSystemData(qor::VariableTypeEnum type, size_t size,
                                                                   void* data) override
    {
        m_calls.push_back("create indices " + std::to_string(int(type)) + " " + std::to_string(size));
        const uint32_t* indices = static_cast<const uint32_t*>(data);
        // The data is read as 32-bit indices whatever type says: a size of 24 gives 6 indices.
        m_indexData.assign(indices, indices + size / sizeof(uint32_t));
        // A switch of its own lets the vertex buffer succeed while the index buffer fails.
        return m_createIndices ? new CountedIndexBuffer(uint32_t(size / sizeof(uint32_t))) : nullptr;
    }
    qor::IDeviceStorageBuffer* createDeviceStorageBufferFromSystemData(size_t size, void*) override
    {
        m_calls.push_back("create storage " + std::to_string(size));
        // A size of zero gives null whatever m_create says; the contents are not kept.
        return size != 0 ? new qor::DeviceStorageBuffer() : nullptr;
    }
    void cmdDraw3DVertexBuffer(qor::IDeviceVertexBuffer*, qor::IDeviceIndexBuffer*, uint32_t first, uint32_t count,
                               const qor::Matrix4x4<float>*, qor::IMaterialGraphicsAttribute*,
                               qor::IDeviceUniformBuffer* uniforms, qor::IDeviceStorageBuffer* storage) override
    {
        // A draw from 0 of 36 with uniforms and no storage buffer reads "draw3D 0 36 uniforms".
        // The buffers, the matrix and the material are not recorded.
        m_calls.push_back("draw3D " + std::to_string(first) + " " + std::to_string(count) +
                          (uniforms != nullptr ? " uniforms" : "") + (storage != nullptr ? " bones" : ""));
    }
    class CountedIndexBuffer : public qor::DeviceIndexBuffer {
    public:
        // The count is handed in because the indices go to m_indexData and not into this buffer.
        explicit CountedIndexBuffer(uint32_t count) : m_count(count) {}
        uint32_t getNumOfIndices() override { return m_count; }
        uint32_t m_count;
    };

    static std::string rectText(const qor::Rect<float>& rect)
    {
        char text[96];
        // %g drops trailing zeros, so 10.0 prints as "10" and 0.5 as "0.5", but it keeps six
        // significant digits: 1234567 prints as "1.23457e+06". Four floats, three commas and the
        // terminator fit well within the 96 bytes.
        std::snprintf(text, sizeof(text), "%g,%g,%g,%g", rect.x, rect.y, rect.width, rect.height);
        return text;
    }
    // The paints a command carries: "fill", "stroke", ... by position, "-" for none.
    static std::string paints(std::initializer_list<qor::IDrawingAttribute*> attributes)
    {
        // The order must match the order in which callers list their paints, and a list may have
        // at most four. The index advances for a null paint too: a fill and a cursor alone give "
        // fill - cursor -".
        static const char* const names[] = {"fill", "stroke", "cursor", "selection"};
        std::string text;
        size_t index = 0;
        for (qor::IDrawingAttribute* attribute : attributes)
            text += std::string(" ") + (attribute != nullptr ? names[index++] : (++index, "-"));
        return text;
    }
    // A text command takes over the reference on its feedback object; the last query is kept.
    void recordText(const char* kind, const qor::String& text, const qor::Rect<float>& rect,
                    qor::IDrawingAttribute* fill, qor::IDrawingAttribute* stroke, qor::IDrawingAttribute* cursor,
                    qor::IDrawingAttribute* selection, qor::Draw2DTextFeedbackCallback callback,
                    qor::IObject* feedbackObject, const qor::PointerFeedbackQuery* query)
    {
        // The text 'Hi' with a fill and a callback gives "text 'Hi' 0,0,100,20 fill - - -
        // feedback".
        m_calls.push_back(std::string(kind) + " '" + text.m_data + "' " + rectText(rect) +
                          paints({fill, stroke, cursor, selection}) + (callback != nullptr ? " feedback" : "") +
                          (query != nullptr ? " query" : ""));
        // Copied by value, so it can be read after the caller's query is gone; a command without a
        // query resets it to the default.
        m_lastQuery = query != nullptr ? *query : qor::PointerFeedbackQuery();
        m_lastFeedbackObject = feedbackObject;
        // The caller must have added a reference for the command beforehand. This release may
        // destroy the object, which is why the kept pointer may not be followed.
        if (feedbackObject != nullptr) feedbackObject->release();
    }

    // The calls since the last look, cleared.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> calls;
        // The swap leaves m_calls empty, so the next look shows only later calls.
        calls.swap(m_calls);
        return calls;
    }

    // One entry per call, in call order; tests compare the exact text, so a change of wording in
    // an override changes what they must expect.
    std::vector<std::string> m_calls;
    qor::PointerFeedbackQuery m_lastQuery;
    // Not counted: only compared.
    qor::IObject* m_lastFeedbackObject = nullptr;
    // Zero makes the creation of textures, materials, paths and vertex buffers return null.
    bool_t m_create = 1;
    bool_t m_createIndices = 1;
    // Zero makes texture and material updates report failure.
    bool_t m_update = 1;
    std::vector<unsigned char> m_vertexData;
    std::vector<uint32_t> m_indexData;
};

// The type takeCalls() returns, for writing expected lists.
typedef std::vector<std::string> Calls;

// The signature names qor::GraphicsEngine, whichever engine class the bench is built with.
const char* const UPDATE_SIGNATURE =
    "virtual bool_t qor::GraphicsEngine::updateMaterialAssociatedToAttribute(qor::IMaterialGraphicsAttribute*, "
    "const char*)";

// Engine needs a default constructor and the calls made on m_engine below. The fixture owns one
// reference each on handler, context and engine, and the pointers its helpers return for added
// resources are borrowed.
template <class Engine>
class EngineBench : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        // The attributes extend the project module's graphics attribute.
        m_data->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
        ASSERT_TRUE(m_data->projectInitialize());
        using graphicsTest::registerGraphicsClass;
        // Each call writes into m_data->m_graphics, so the registry must be up by now; objects
        // created through one of these interfaces then get the concrete class.
        registerGraphicsClass<qor::IMaterial, qor::Material>(m_data);
        registerGraphicsClass<qor::IBaseColorMaterialStage, qor::BaseColorMaterialStage>(m_data);
        registerGraphicsClass<qor::IImageTexture2DMaterialNode, qor::ImageTexture2DMaterialNode>(m_data);
        registerGraphicsClass<qor::IImageTexture2D, qor::ImageTexture2D>(m_data);
        registerGraphicsClass<qor::IUniformBuffer, qor::UniformBuffer>(m_data);
        registerGraphicsClass<qor::IUniformBufferDescriptor, qor::UniformBufferDescriptor>(m_data);
        m_handler = new qor::ResourcesHandler();
        qor::ResourcesPack* pack = new qor::ResourcesPack();
        m_textures = categoryIn(pack, "Textures");
        m_materials = categoryIn(pack, "Materials");
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        // The handler's list now keeps the pack, and the pack keeps its categories, so m_textures
        // and m_materials stay valid as long as the handler does.
        pack->release();
        m_context = new RecordingContext();
        m_engine = new Engine();
        m_engine->setContext(m_context);
        m_engine->setResourcesHandler(m_handler);
    }
    void TearDown() override
    {
        // The engine goes first, while the context and handler it was given still exist; the
        // registry goes last, after the objects made under it.
        m_engine->release();
        m_context->release();
        m_handler->release();
        graphicsTest::StartedCore::TearDown();
    }

    static qor::IResourcesCategory* categoryIn(qor::IResourcesPack* pack, const char* name)
    {
        qor::ResourcesCategory* category = new qor::ResourcesCategory();
        category->setName(name);
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(pack->insertCategory(category));
        category->release();
        return category;
    }

    // A resource of the category, held by it alone.
    template <class Resource>
    static Resource* add(qor::IResourcesCategory* category, Resource* resource)
    {
        // Pushed before the release: the new object has a single reference, and dropping it first
        // would destroy it.
        EXPECT_TRUE(category->pushBackResource(resource));
        resource->release();
        return resource;
    }

    // The pointer is borrowed from the category; pass the texture's GUID to addMaterial() to use
    // it.
    qor::ImageTexture2D* addTexture() { return add(m_textures, new qor::ImageTexture2D()); }

    // A material whose base colour is an image node naming texture.
    qor::Material* addMaterial(const guid_t& texture)
    {
        qor::Material* material = new qor::Material();
        qor::ImageTexture2DMaterialNode* node = new qor::ImageTexture2DMaterialNode();
        // The texture is named by GUID alone and not looked up here, so a GUID that no texture has
        // is accepted and can serve for the missing-texture case.
        node->getMutableTexture().staticValue.setGUID(texture);
        // The key must be the node's own GUID, because the stage's input finds the node by it.
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
        stage->getMutableInput().refObjectInputIndex(nullptr, node->getGUID(), 0);
        stage->setEnabled(1);
        // Released only after its GUID has been read for the stage.
        node->release();
        return add(m_materials, material);
    }

    // Nothing else holds the attribute, so the caller must release it. The material need not
    // exist.
    static qor::MaterialGraphicsAttribute* attributeNaming(const guid_t& material)
    {
        qor::MaterialGraphicsAttribute* attribute = new qor::MaterialGraphicsAttribute();
        attribute->getMutableMaterial().setGUID(material);
        return attribute;
    }

    // One frame updating each attribute; the results in order.
    std::vector<bool_t> frame(std::initializer_list<qor::IMaterialGraphicsAttribute*> attributes)
    {
        std::vector<bool_t> results;
        // A failed begin is reported, but the updates still run, so the results always have one
        // entry per attribute. Listing an attribute twice updates it twice within the same frame.
        EXPECT_TRUE(m_engine->beginIteration());
        for (qor::IMaterialGraphicsAttribute* attribute : attributes)
            results.push_back(m_engine->updateMaterialAssociatedToAttribute(attribute, "fill"));
        m_engine->endIteration();
        return results;
    }

    // Null means the handler has no device texture for this one; the pointer is borrowed.
    qor::IObject* deviceTextureOf(qor::IObject* texture) const { return deviceObjectOf(m_handler->getDeviceTextures(), texture); }
    qor::IObject* deviceMaterialOf(qor::IObject* material) const
    {
        return deviceObjectOf(m_handler->getDeviceMaterials(), material);
    }
    static qor::IObject* deviceObjectOf(const qor::IHashMapOfObjects<qor::IObject*>* map, qor::IObject* system)
    {
        // The handler may have no map yet, which counts the same as a map without the entry.
        if (map == nullptr) return nullptr;
        // The key is the system object itself, by address, not its GUID.
        auto it = map->findConst(system);
        return it == map->endConst() ? nullptr : it->m_second;
    }

    qor::ResourcesHandler* m_handler = nullptr;
    qor::IResourcesCategory* m_textures = nullptr;
    qor::IResourcesCategory* m_materials = nullptr;
    RecordingContext* m_context = nullptr;
    Engine* m_engine = nullptr;
};

} // namespace graphicsEngineTest

#endif
