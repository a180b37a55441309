// The graphics engine's synchronisation of textures and materials with the device, through a context
// that records what it is asked and makes real device handles: resolution outcomes and their
// messages, device materials made once and shared, rebuilt only for a texture gone pending
// deletion, texture slots, the end-of-frame sweep, and the calls refused without a context.
#include "recording_graphics_context.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using graphicsEngineTest::Calls;
using graphicsEngineTest::UPDATE_SIGNATURE;

// The fixture is bound to the base engine class itself, so these tests see only the behaviour that
// the 2D and 3D engines inherit; the suites for those engines bind the same bench to the derived
// classes.
class GraphicsEngines : public graphicsEngineTest::EngineBench<qor::GraphicsEngine> {};

// The characters are copied into the returned std::string before the call's full expression ends,
// so the caller does not depend on how long the engine's own string lives.
std::string guidText(const guid_t& guid) { return qor_getGUIDString(guid).m_data; }

// Only the first and last bytes are set. The fixed last byte keeps the result apart from the
// all-zero GUID even for number 0, which matters because an all-zero reference means "names
// nothing" in these tests.
guid_t numberedGUID(unsigned char number)
{
    guid_t guid = guid_t();
    guid.m_bytes[0] = number;
    guid.m_bytes[15] = 0x3c;
    return guid;
}

// A dynamic resource filed under its own GUID and the resource GUID given, with content unpacked.
qor::DynamicResource* dynamicResource(unsigned char resourceGUID, qor::IResource* content)
{
    // The caller receives the new resource's own reference. With null content the resource has
    // nothing unpacked, which is what the "unable to unpack" case relies on.
    qor::DynamicResource* dynamic = new qor::DynamicResource();
    dynamic->setResourceGUID(numberedGUID(resourceGUID));
    if (content != nullptr) {
        dynamic->setUnpackedResource(content);
        // Callers pass a fresh object straight from new and keep no pointer to it, so the creation
        // reference is given up here once the dynamic resource has taken the content.
        content->release();
    }
    return dynamic;
}

} // namespace

TEST_F(GraphicsEngines, IdentityAndTheCallsThatCannotReachTheDevice)
{
    EXPECT_STREQ("GraphicsEngine", m_engine->getClassName().m_data);
    EXPECT_EQ(QOR_GRAPHICS_ENGINE_CLASS_GUID, m_engine->getClassGUID());
    EXPECT_TRUE(m_engine->findClassGUID(QOR_GRAPHICS_ENGINE_CLASS_GUID));
    EXPECT_EQ(static_cast<qor::IGraphicsContext*>(m_context), m_engine->getContext(0));

    // This engine has neither a context nor a handler. beginIteration complains of the handler
    // alone, while the material update names both.
    qor::GraphicsEngine* bare = new qor::GraphicsEngine();
    qor::MaterialGraphicsAttribute* attribute = attributeNaming(guid_t());
    // Starts true so that the first false check can only pass on a value returned by
    // beginIteration.
    bool_t result = 1;
    EXPECT_EQ("virtual bool_t qor::GraphicsEngine::beginIteration(): Graphics engine doesn't have a resources handler. "
              "Cannot do anything.\n",
              objectTest::logOf([&] { result = bare->beginIteration(); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(std::string(UPDATE_SIGNATURE) +
                  ": Graphics engine doesn't have a graphics context and a resources handler. Cannot do anything.\n",
              objectTest::logOf([&] { result = bare->updateMaterialAssociatedToAttribute(attribute, "fill"); }));
    EXPECT_FALSE(result);
    bare->release();

    // A handler whose packs have no categories: every resolution says so.
    qor::ResourcesHandler* empty = new qor::ResourcesHandler();
    // The context stays in place, so the missing categories are the only thing wrong. Both lookups
    // are reported, textures before materials, yet the update still returns true: an absent
    // category is a logged outcome, not a failure. The materials message appears although the
    // attribute's material GUID is all zero.
    m_engine->setResourcesHandler(empty);
    EXPECT_TRUE(m_engine->beginIteration());
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference(nullptr, QOR_TEXTURE_CLASS_GUID));
    const std::string log = objectTest::logOf([&] { result = m_engine->updateMaterialAssociatedToAttribute(attribute, "fill"); });
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(UPDATE_SIGNATURE) +
                  ": There is no textures category on current resources packs. Cannot find texture with guid:" +
                  guidText(QOR_TEXTURE_CLASS_GUID) + "\n" + UPDATE_SIGNATURE +
                  ": There is no materials category on current resources packs. Cannot set the device material for "
                  "fill\n",
              log);
    m_engine->endIteration();
    // The engine is pointed back at the bench's handler before the local reference to the empty
    // one is released.
    m_engine->setResourcesHandler(m_handler);
    empty->release();
    attribute->release();
}

TEST_F(GraphicsEngines, ResolutionOutcomesAndTheirMessages)
{
    qor::ImageTexture2D* texture = addTexture();
    // A class GUID doubles as a resource GUID here: nothing in this test is filed under it, so
    // looking it up must fail.
    const guid_t missing = QOR_MATERIAL_CLASS_GUID;
    // Each case files what its attribute names just before its frame: the frame's end sweeps pending
    // resources out and drops unused unpacked content.
    const struct {
        const char* m_what;
        // Creation is deferred to a function so that each row's resource comes into being inside
        // the loop. Null means that the row files nothing.
        std::function<qor::IResource*()> m_file;
        // A format with exactly one %s, filled with the GUID. Null means the case must log nothing
        // at all.
        const char* m_message;
    } cases[] = {
        {"all-zero GUID", [] { return nullptr; }, nullptr},
        {"pending deletion",
         [&] {
             qor::Material* material = addMaterial(guid_t());
             material->setDeletePending();
             return material;
         },
         nullptr},
        {"not found", [] { return nullptr; },
         "System material with guid:%s cannot be found in materials category on current resource. Cannot set the "
         "device material for fill"},
        {"not a material", [&] { return add(m_materials, new qor::ImageTexture2D()); },
         "Material with guid:%s is not valid material. Set object reference to NULL."},
        {"unable to unpack", [&] { return add(m_materials, dynamicResource(1, nullptr)); },
         "Unable to unpack content from dynamic resource with guid:%s. Set object reference to NULL."},
        {"unpacked content not a material",
         [&] { return add(m_materials, dynamicResource(2, new qor::ImageTexture2D())); },
         "Unpacked content from dynamic resource with guid:%s is not valid material. Set object reference to NULL."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_what);
        qor::IResource* filed = test.m_file();
        // Two rows file nothing, so their text tells them apart: "not found" gets the missing GUID
        // and the other the all-zero one. Renaming the "not found" row would silently turn it into
        // a second all-zero case. The GUID is copied before the frame because the sweep at its end
        // can remove the filed resource.
        const guid_t guid = filed != nullptr ? filed->getGUID() : std::string(test.m_what) == "not found" ? missing : guid_t();
        qor::MaterialGraphicsAttribute* attribute = attributeNaming(guid);
        std::vector<bool_t> results;
        const std::string log = objectTest::logOf([&] { results = frame({attribute}); });
        // A material that cannot be resolved still counts as a successful update. Only a refusal
        // by the device gives 0, as the failed material update in the next test shows.
        EXPECT_EQ(std::vector<bool_t>{1}, results);
        if (test.m_message == nullptr) {
            EXPECT_EQ("", log);
        } else {
            char message[512];
            std::snprintf(message, sizeof(message), test.m_message, guidText(guid).c_str());
            // The message is searched for rather than compared whole, so a case may log other
            // lines around it.
            EXPECT_NE(std::string::npos, log.find(std::string(UPDATE_SIGNATURE) + ": " + message + "\n")) << log;
        }
        // The reference keeps its GUID, holds nothing and is clean; no device material.
        EXPECT_EQ(nullptr, attribute->m_material.getObject());
        EXPECT_FALSE(attribute->m_material.isDirty());
        EXPECT_EQ(guid, attribute->m_material.getGUID());
        EXPECT_EQ(nullptr, attribute->getDeviceMaterial(0));
        attribute->release();
    }
    // One check covers all six cases, since the recorder is not emptied inside the loop. It also
    // clears the recorder for the texture half below.
    EXPECT_EQ(Calls(), m_context->takeCalls());

    // The texture slot column: a material filed as a texture, and a texture that cannot be found.
    qor::Material* material = add(m_textures, new qor::Material());
    // No material is named, so the log compared below holds texture messages only, in slot order.
    qor::MaterialGraphicsAttribute* attribute = attributeNaming(guid_t());
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference(nullptr, material->getGUID()));
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference(nullptr, missing));
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference(nullptr, texture->getGUID()));
    EXPECT_EQ(std::string(UPDATE_SIGNATURE) + ": Texture with guid:" + guidText(material->getGUID()) +
                  " is not valid texture. Set object reference to NULL.\n" + UPDATE_SIGNATURE +
                  ": System texture with guid:" + guidText(missing) +
                  " cannot be found in textures category. Cannot set the device texture for fill\n",
              objectTest::logOf([&] { frame({attribute}); }));
    // Failed slots still take a place: device slot i belongs to texture slot i, so the good
    // texture stays at index 2 behind two nulls. The size is asserted because the next lines index
    // into the array.
    ASSERT_EQ(3u, attribute->m_deviceTextureSlots.getSize());
    EXPECT_EQ(nullptr, attribute->m_deviceTextureSlots[0]);
    EXPECT_EQ(nullptr, attribute->m_deviceTextureSlots[1]);
    EXPECT_EQ(deviceTextureOf(texture), static_cast<qor::IObject*>(attribute->m_deviceTextureSlots[2]));
    EXPECT_EQ(Calls{"create texture"}, m_context->takeCalls());
    attribute->release();
}

TEST_F(GraphicsEngines, ADeviceMaterialIsMadeOnceSharedAndRebuiltOnlyForARemovedTexture)
{
    qor::ImageTexture2D* texture = addTexture();
    qor::Material* material = addMaterial(texture->getGUID());
    qor::MaterialGraphicsAttribute* first = attributeNaming(material->getGUID());
    qor::MaterialGraphicsAttribute* second = attributeNaming(material->getGUID());

    // The frame gives one result per attribute, in the order passed. Both name the same material,
    // yet one texture and one material are created, the texture first because the material uses
    // it.
    EXPECT_EQ((std::vector<bool_t>{1, 1}), frame({first, second}));
    EXPECT_EQ((Calls{"create texture", "create material"}), m_context->takeCalls());
    qor::IObject* deviceMaterial = deviceMaterialOf(material);
    ASSERT_NE(nullptr, deviceMaterial);
    EXPECT_EQ(deviceMaterial, static_cast<qor::IObject*>(first->getDeviceMaterial(0)));
    EXPECT_EQ(deviceMaterial, static_cast<qor::IObject*>(second->getDeviceMaterial(0)));
    // The count reads one less than the number of holders: three holders give 2, so a lone owner
    // reads 0.
    EXPECT_EQ(2u, deviceMaterial->getRefCount());  // the map's and the two attributes'
    ASSERT_NE(nullptr, deviceTextureOf(texture));
    EXPECT_FALSE(deviceTextureOf(texture)->isDirty());

    // Clean references cost nothing on the device.
    frame({first, second});
    EXPECT_EQ(Calls(), m_context->takeCalls());

    // A merely dirty texture is refreshed in place.
    texture->setDirty(1);
    frame({first});
    EXPECT_EQ(Calls{"update texture"}, m_context->takeCalls());
    EXPECT_FALSE(texture->isDirty());

    // A texture gone pending deletion: the device material is rebuilt, the device texture dropped, and
    // the texture leaves its category at the end of the frame.
    texture->addRef();
    texture->setDeletePending();
    frame({first});
    // The call is an update and not a create: the device material is rebuilt in place, and
    // deviceMaterial stays valid for the steps below.
    EXPECT_EQ(Calls{"update material"}, m_context->takeCalls());
    EXPECT_EQ(nullptr, deviceTextureOf(texture));
    EXPECT_EQ(nullptr, m_textures->getResource(0, texture->getGUID()));
    texture->release();

    // A dirty device material met on re-resolution is updated in full; a failed update ends the call.
    static_cast<qor::IDeviceMaterial*>(first->getDeviceMaterial(0))->setDirty(1);
    // The earlier attributes hold clean references and would not be resolved again, so a new
    // attribute is needed to meet the dirty device material.
    qor::MaterialGraphicsAttribute* third = attributeNaming(material->getGUID());
    EXPECT_EQ((std::vector<bool_t>{1}), frame({third}));
    EXPECT_EQ(Calls{"update material"}, m_context->takeCalls());
    EXPECT_FALSE(deviceMaterial->isDirty());
    // From here on the context refuses updates. The fourth attribute must therefore get no device
    // material, and its reference stays dirty, unlike the failed lookups of the previous test,
    // which end clean.
    m_context->m_update = 0;
    deviceMaterial->setDirty(1);
    qor::MaterialGraphicsAttribute* fourth = attributeNaming(material->getGUID());
    char expected[256];
    std::snprintf(expected, sizeof(expected),
                  ": Unable to update device material:0x%" PRIxPTR " with system material:0x%" PRIxPTR "\n",
                  reinterpret_cast<uintptr_t>(deviceMaterial),
                  reinterpret_cast<uintptr_t>(static_cast<qor::IObject*>(material)));
    std::vector<bool_t> results;
    const std::string log = objectTest::logOf([&] { results = frame({fourth}); });
    EXPECT_EQ(std::vector<bool_t>{0}, results);
    EXPECT_NE(std::string::npos, log.find(std::string(UPDATE_SIGNATURE) + expected)) << log;
    EXPECT_EQ(nullptr, fourth->getDeviceMaterial(0));
    EXPECT_TRUE(fourth->m_material.isDirty());
    for (qor::MaterialGraphicsAttribute* attribute : {first, second, third, fourth}) attribute->release();
}

TEST_F(GraphicsEngines, TextureSlotsHoldTheirDeviceTexturesUntilTheTextureGoes)
{
    qor::ImageTexture2D* texture = addTexture();
    qor::MaterialGraphicsAttribute* attribute = attributeNaming(guid_t());
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference(nullptr, texture->getGUID()));
    // An empty slot still gets its device slot, holding null, so the two arrays keep the same
    // length.
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference(nullptr, guid_t()));
    frame({attribute});
    ASSERT_EQ(2u, attribute->m_deviceTextureSlots.getSize());
    qor::IDeviceTexture* device = attribute->m_deviceTextureSlots[0];
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(static_cast<qor::IObject*>(device), deviceTextureOf(texture));
    EXPECT_EQ(1u, device->getRefCount());  // the map's and the slot's
    EXPECT_EQ(nullptr, attribute->m_deviceTextureSlots[1]);

    // A dirty device texture is updated; the slot keeps the same one.
    device->setDirty(1);
    // Two flags are needed: the slot's makes the engine resolve the reference again, and the
    // device texture's makes that resolution update it.
    attribute->m_textureSlots[0].setDirty(1);
    frame({attribute});
    // The recorder was not emptied after the first frame, so both frames' calls appear here.
    EXPECT_EQ((Calls{"create texture", "update texture"}), m_context->takeCalls());
    EXPECT_EQ(device, attribute->m_deviceTextureSlots[0]);
    // An unchanged count shows that resolving the slot again neither leaks nor drops a reference.
    EXPECT_EQ(1u, device->getRefCount());

    // Keeps the device texture readable after its other holders let go: the count goes from 1 to 2
    // here, then to 0 once the map and the slot release it, leaving the test as sole owner.
    device->addRef();
    texture->setDeletePending();
    frame({attribute});
    EXPECT_EQ(nullptr, attribute->m_deviceTextureSlots[0]);
    EXPECT_EQ(nullptr, attribute->m_textureSlots[0].getObject());
    EXPECT_EQ(nullptr, deviceTextureOf(texture));
    EXPECT_EQ(0u, device->getRefCount());
    device->release();
    attribute->release();
}

TEST_F(GraphicsEngines, TheFrameEndSweepsTheCategories)
{
    qor::ImageTexture2D* texture = addTexture();
    qor::ImageTexture2D* leaving = addTexture();
    leaving->setDeletePending();
    // Two dynamic textures: only the one a reference holds directly keeps its unpacked content.
    qor::DynamicResource* dynamics[2] = {add(m_textures, dynamicResource(1, new qor::ImageTexture2D())),
                                         add(m_textures, dynamicResource(2, new qor::ImageTexture2D()))};
    qor::MaterialGraphicsAttribute* attribute = attributeNaming(guid_t());
    // A copied reference starts unbound: bind the slot in place.
    attribute->m_textureSlots.pushBack(qor::ObjectGUIDReference());
    attribute->m_textureSlots[0].refObject(dynamics[0], dynamics[0]->getGUID());
    // Marked clean so that the frame leaves the binding made above as it is instead of resolving
    // the GUID.
    attribute->m_textureSlots[0].setDirty(0);
    // The attribute does not name this texture, so its flag going clean shows that textures are
    // refreshed through their category, used or not.
    texture->setDirty(1);
    // Copied before the frame because, with no extra reference held, the resource must not be
    // touched after the sweep.
    const guid_t leavingGUID = leaving->getGUID();
    frame({attribute});
    EXPECT_NE(nullptr, dynamics[0]->getUnpackedResource(0));
    // Only the content is dropped. The dynamic resource itself stays in its category and can still
    // be queried.
    EXPECT_EQ(nullptr, dynamics[1]->getUnpackedResource(0));
    EXPECT_FALSE(texture->isDirty());
    EXPECT_EQ(nullptr, m_textures->getResource(0, leavingGUID));
    EXPECT_NE(nullptr, m_textures->getResource(0, texture->getGUID()));
    attribute->release();
}

TEST_F(GraphicsEngines, DirtyUniformsReachTheDeviceOnce)
{
    // The material has no texture, which keeps texture calls out of the recorded lists.
    qor::Material* material = addMaterial(guid_t());
    qor::MaterialGraphicsAttribute* attribute = attributeNaming(material->getGUID());
    qor::IUniformBuffer* uniforms = attribute->m_materialUniforms.getMutable(0);
    ASSERT_NE(nullptr, uniforms);
    uniforms->setDirty(1);
    frame({attribute});
    // The first dirty frame creates the device uniforms and clears the flag, the clean frame after
    // it asks nothing, and dirtying them again updates the existing ones instead of creating more.
    EXPECT_EQ((Calls{"create material", "create uniforms"}), m_context->takeCalls());
    EXPECT_NE(nullptr, attribute->getDeviceMaterialUniforms(0));
    EXPECT_FALSE(uniforms->isDirty());
    frame({attribute});
    EXPECT_EQ(Calls(), m_context->takeCalls());
    uniforms->setDirty(1);
    frame({attribute});
    EXPECT_EQ(Calls{"update uniforms"}, m_context->takeCalls());
    attribute->release();
}
