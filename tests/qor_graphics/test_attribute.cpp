// The graphics attributes: slot insertion with its cap, the variable paths skins use, the device
// caches, GUID walks, copies, the stored keys of the three classes and the compositing names.
#include "graphics_test_support.h"
#include "qor_attribute.h"
#include "qor_deviceHandle.h"
#include "qor_drawable.h"
#include "qor_elementAttribute.h"
#include "qor_material.h"
#include "qor_pathBuffer.h"
#include "qor_texture.h"
#include "qor_uniformBuffer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises graphics attributes through their public interfaces, with GUIDs that differ in one
// byte standing for materials and textures. One helper puts a known state into an attribute and a
// second one expects exactly that state, so the pair also judges clones and reloaded documents; a
// change to one needs the same change in the other. The fixture registers the creators before a
// test body asks for objects by interface. References are counted by hand: a new object reports a
// count of 0, and releasing it at 0 deletes it. The compositing name table is tested last, without
// the fixture.
guid_t guidOf(unsigned char first)
{
    guid_t guid = guid_t();
    guid.m_bytes[0] = first;
    guid.m_bytes[9] = 0x17;
    return guid;
}

class Attributes : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the registrations below work on m_data.
        graphicsTest::StartedCore::SetUp();
        // The write lock covers only the direct change of the project's creator table. It is given
        // back before the registerGraphicsClass calls, which receive m_data instead of the
        // project.
        m_data->m_project->m_lock.writeLock();
        qor::setCoreCreator<qor::IGraphicsAttribute, qor::GraphicsAttribute>(m_data->m_project);
        m_data->m_project->m_lock.unlock();
        using graphicsTest::registerGraphicsClass;
        registerGraphicsClass<qor::IMaterialGraphicsAttribute, qor::MaterialGraphicsAttribute>(m_data);
        registerGraphicsClass<qor::IDrawingAttribute, qor::DrawingAttribute>(m_data);
        registerGraphicsClass<qor::IMeshGraphicsAttribute, qor::MeshGraphicsAttribute>(m_data);
        registerGraphicsClass<qor::IUniformBuffer, qor::UniformBuffer>(m_data);
        registerGraphicsClass<qor::IDeviceMaterial, qor::DeviceMaterial>(m_data);
        registerGraphicsClass<qor::IDeviceDrawable, qor::DeviceDrawable>(m_data);
    }

    // Runs the call and hands back the text logged meanwhile, so a test can look for a message and
    // still keep the call's result through a captured variable.
    static std::string logOf(const std::function<void()>& call) { return objectTest::logOf(call); }
};

// Copies the slots into a vector so that one comparison covers both their number and their values.
// A cleared array with a null data pointer and size 0 gives an empty vector.
std::vector<unsigned int> subImageIDsOf(const qor::IMaterialGraphicsAttribute* attribute)
{
    const qor::Array<unsigned int>& slots = attribute->getSubImageIDSlots();
    return std::vector<unsigned int>(slots.getData(), slots.getData() + slots.getSize());
}

// The attribute a skin builds: material, a colour at uniform 0, texture slots A, zero, B, a sub-image
// at slot 3 and a source rect at slot 1.
void fill(qor::IMaterialGraphicsAttribute* attribute)
{
    // A null object with a GUID names the material without binding one, so no material has to
    // exist for these tests.
    attribute->getMutableMaterial().refObject(nullptr, guidOf(0x30));
    attribute->insertMaterialUniform(0, qor_createVariableValue("color", qor::ColorRGBA<float>(1, 0.5f, 0, 1)));
    attribute->insertTextureSlot(0, qor::ObjectGUIDReference(nullptr, guidOf(0xa0)));
    // Slot 1 was not set, so inserting at 2 makes three entries, with a default reference carrying
    // the null GUID in the gap.
    attribute->insertTextureSlot(2, qor::ObjectGUIDReference(nullptr, guidOf(0xb0)));
    // On an empty array, index 3 puts three zeros before the 7, giving 0, 0, 0, 7. The rect at
    // index 1 below likewise leaves a default rect at 0.
    attribute->insertSubImageIDSlot(3, 7);
    attribute->insertSrcRectSlot(1, qor::Rect<float>(1, 2, 3, 4));
}

// Expects what fill() builds. The ASSERT macros return from this helper alone, so a caller carries
// on after a failure here. Sizes are asserted before the texture and rect slots are indexed, which
// keeps a short array from being read past its end.
void expectFilled(const qor::IMaterialGraphicsAttribute* attribute)
{
    EXPECT_EQ(guidOf(0x30), attribute->getMaterial().getGUID());
    // The cast gives null both when the uniform is absent and when it holds another type, so the
    // assertion below catches either case.
    auto* colour = dynamic_cast<qor::IVariableValue<qor::ColorRGBA<float> >*>(attribute->getMaterialUniform(0));
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(0.5f, colour->getValue().g);
    ASSERT_EQ(3u, attribute->getTextureSlots().getSize());
    EXPECT_EQ(guidOf(0xa0), attribute->getTextureSlots()[0].getGUID());
    EXPECT_TRUE(qor::isNullGUID(attribute->getTextureSlots()[1].getGUID()));
    EXPECT_EQ(guidOf(0xb0), attribute->getTextureSlots()[2].getGUID());
    EXPECT_EQ((std::vector<unsigned int>{0, 0, 0, 7}), subImageIDsOf(attribute));
    ASSERT_EQ(2u, attribute->getSrcRectSlots().getSize());
    EXPECT_EQ(qor::Rect<float>(), attribute->getSrcRectSlots()[0]);
    EXPECT_EQ(qor::Rect<float>(1, 2, 3, 4), attribute->getSrcRectSlots()[1]);
}

} // namespace

// The cap applies to the index and not to the number of slots: 1024 is accepted and 1025 is
// refused. A refused insertion must leave the arrays as they were, since growing first and
// refusing later would already have changed the size.
TEST_F(Attributes, SlotsFillGapsOverwriteAndRefuseIndexesAboveTheCap)
{
    qor::IMaterialGraphicsAttribute* attribute = qor_createObject<qor::IMaterialGraphicsAttribute>();
    ASSERT_NE(nullptr, attribute);
    EXPECT_STREQ("MaterialGraphicsAttribute", attribute->getClassName().m_data);
    EXPECT_EQ(100u, attribute->getClassVersion());
    fill(attribute);
    expectFilled(attribute);

    // Overwriting entry 0 of texture slots keeps the count; the slot is named only, and dirty.
    qor::IObject* texture = qor_createObject<qor::IObject>();
    // This reference carries an object as well as a GUID, which lets the test see that insertion
    // takes over the GUID and leaves the object behind.
    qor::ObjectGUIDReference bound(texture, guidOf(0xc0));
    attribute->insertTextureSlot(0, bound);
    EXPECT_EQ(3u, attribute->getTextureSlots().getSize());
    EXPECT_EQ(guidOf(0xc0), attribute->getTextureSlots()[0].getGUID());
    EXPECT_EQ(nullptr, attribute->getTextureSlots()[0].getObject());
    EXPECT_TRUE(attribute->getTextureSlots()[0].isDirty());

    // Indexes from files are capped: refused with a WARNING, nothing changes.
    for (uint32_t index : {1025u, 4000000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        // 1025 is the first index above the cap. For 0xFFFFFFFF, index + 1 wraps to 0 in 32 bits,
        // so a test made on the new size instead of the index would let it through.
        SCOPED_TRACE(index);
        // Starts as true so that the expectation below can only hold if the call really answered
        // false.
        bool_t inserted = 1;
        std::string log = logOf([&] { inserted = attribute->insertSubImageIDSlot(index, 1); });
        EXPECT_FALSE(inserted);
        EXPECT_NE(std::string::npos, log.find("is above the limit of 1024 for subImageID slots")) << log;
        // The second insertion runs only when the first one answered false, and a success of
        // either makes the result true, so one expectation covers both slot kinds.
        log = logOf([&] { inserted = attribute->insertTextureSlot(index, bound) || attribute->insertSrcRectSlot(index, {}); });
        EXPECT_FALSE(inserted);
    }
    EXPECT_EQ((std::vector<unsigned int>{0, 0, 0, 7}), subImageIDsOf(attribute));
    EXPECT_EQ(3u, attribute->getTextureSlots().getSize());
    // The highest accepted index grows the array from 4 entries to 1025.
    EXPECT_TRUE(attribute->insertSubImageIDSlot(1024, 5));
    EXPECT_EQ(1025u, attribute->getSubImageIDSlots().getSize());

    attribute->clearSubImageIDSlots();
    // Clearing gives the storage back and does not merely set the size to 0, hence the null data
    // pointer.
    EXPECT_EQ(nullptr, attribute->getSubImageIDSlots().getData());
    // The local reference outlives the release below, so it is cleared first and no longer points
    // at the texture when it is destroyed itself.
    bound.clear();
    texture->release();
    attribute->release();
}

// Asking for a reference by path does not create anything: a missing container and an index
// outside an existing one both give null, each with its own message. Setting by path behaves
// differently for slots, which it can add.
TEST_F(Attributes, PathReferencesAndTheirFailures)
{
    qor::IMaterialGraphicsAttribute* attribute = qor_createObject<qor::IMaterialGraphicsAttribute>();
    // Pairs a path with a part of the message it must log; the text is searched for within the
    // log, so surrounding words do not matter.
    struct Failure {
        const char* m_path;
        const char* m_message;
    };
    const Failure bare[] = {
        {"uniforms[0]", "This graphics attribute doesn't have uniform values to get"},
        {"textureSlots[0]", "This graphics attribute doesn't have texture slots to get"},
        {"subImageIDSlots[0]", "This graphics attribute doesn't have subImageID slots to get"},
        {"srcRectSlots[0]", "This graphics attribute doesn't have srcRect slots to get"},
    };
    // The sizes in these messages follow from fill(): three texture slots, four sub-image IDs and
    // two source rects. Slot 4 of four and slot 2 of two are the first indexes past the end.
    const Failure filled[] = {
        {"uniforms[1]", "Unable to get uniform value in position: 1"},
        {"textureSlots[5]", "Cannot access to slot:5 in texture slots with size:3"},
        {"subImageIDSlots[4]", "Cannot access to slot:4 in subImageID slots with size:4"},
        {"srcRectSlots[2].x", "Cannot access to slot:2 in srcRect slots with size:2"},
        // 4294967296 would wrap to slot 0.
        {"textureSlots[4294967296]", "The index of \"textureSlots[4294967296]\" is above the limit of 1024"},
        {"subImageIDSlots[4000000000]", "is above the limit of 1024"},
        {"srcRectSlots[-1]", "is above the limit of 1024"},
    };
    // Takes a half-open pointer range because the two tables differ in length. The function name
    // is expected in each log as well, so a message coming from some other method would not pass.
    auto expectFailures = [&](const Failure* begin, const Failure* end) {
        for (const Failure* failure = begin; failure != end; ++failure) {
            SCOPED_TRACE(failure->m_path);
            qor::VariableReferenceAbstract* reference = nullptr;
            const std::string log =
                logOf([&] { reference = attribute->getVariableReferenceByPath(failure->m_path); });
            EXPECT_EQ(nullptr, reference);
            EXPECT_NE(std::string::npos, log.find(failure->m_message)) << log;
            EXPECT_NE(std::string::npos, log.find("qor::MaterialGraphicsAttribute::getVariableReferenceByPath"))
                << log;
        }
    };
    // The bare table has to run before fill(), since its messages are about containers that do not
    // exist yet.
    expectFailures(std::begin(bare), std::end(bare));
    fill(attribute);
    expectFailures(std::begin(filled), std::end(filled));

    // What follows the first "." is ignored; the reference points into the slot.
    qor::VariableReferenceAbstract* reference = attribute->getVariableReferenceByPath("textureSlots[2].x");
    auto* guid = dynamic_cast<qor::VariableReference<guid_t>*>(reference);
    ASSERT_NE(nullptr, guid);
    // Comparing addresses shows that the reference aims at the slot's own GUID and not at a copy.
    // The caller owns the reference and releases it.
    EXPECT_EQ(&attribute->getTextureSlots()[2].m_guid, guid->m_variable);
    reference->release();
    reference = attribute->getVariableReferenceByPath("subImageIDSlots[3]");
    ASSERT_NE(nullptr, reference);
    // Writing through the reference changes the attribute directly, with no call to
    // insertSubImageIDSlot: slot 3 goes from 7 to 9.
    EXPECT_TRUE(reference->changeValueUInt32(9));
    EXPECT_EQ(9u, attribute->getSubImageIDSlots()[3]);
    reference->release();
    reference = attribute->getVariableReferenceByPath("uniforms[0]");
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(qor::VARIABLE_TYPE_COLOR_RGBA_FLOAT, reference->getClassVariableTypeEnum());
    reference->release();
    attribute->release();
}

// Values are taken by exact type, without conversion: a signed integer is refused for a sub-image
// ID and a rect of doubles for a rect of floats. Slots grow on demand when set by path, whereas a
// uniform must already exist.
TEST_F(Attributes, PathValuesOfTheAcceptedTypesOnly)
{
    qor::IMaterialGraphicsAttribute* attribute = qor_createObject<qor::IMaterialGraphicsAttribute>();
    fill(attribute);
    // Releases the value after the call whatever the answer, so the calls below can pass newly
    // created values without keeping them. The log is overwritten at each call that asks for it.
    auto set = [&](const char* path, qor::IVariableValueAbstract* value, std::string* log = nullptr) {
        bool_t result = 0;
        const std::string text = logOf([&] { result = attribute->setVariableValueByPath(path, value); });
        if (log != nullptr) *log = text;
        value->release();
        return result;
    };
    EXPECT_TRUE(set("textureSlots[0]", qor_createVariableValue("guid", guidOf(0x11))));
    EXPECT_EQ(guidOf(0x11), attribute->getTextureSlots()[0].getGUID());
    EXPECT_TRUE(attribute->getTextureSlots()[0].isDirty());
    // Setting slot 4 of a three-entry array extends it to five, where reading a reference to a
    // slot past the end fails. The ".x" after the index is ignored here too.
    EXPECT_TRUE(set("textureSlots[4].x", qor_createVariableValue("ref", qor::ObjectGUIDReference(nullptr, guidOf(0x12)))));
    EXPECT_EQ(5u, attribute->getTextureSlots().getSize());
    EXPECT_EQ(guidOf(0x12), attribute->getTextureSlots()[4].getGUID());
    EXPECT_TRUE(set("subImageIDSlots[1]", qor_createVariableValue("id", 6u)));
    EXPECT_TRUE(set("srcRectSlots[0]", qor_createVariableValue("rect", qor::Rect<float>(5, 6, 7, 8))));
    EXPECT_EQ(qor::Rect<float>(5, 6, 7, 8), attribute->getSrcRectSlots()[0]);

    // Other types are refused and change nothing.
    std::string log;
    EXPECT_FALSE(set("textureSlots[0]", qor_createVariableValue("number", 3), &log));
    EXPECT_NE(std::string::npos, log.find("Variable value is not an object guid reference or compatible")) << log;
    EXPECT_FALSE(set("subImageIDSlots[1]", qor_createVariableValue("signed", -6)));
    EXPECT_FALSE(set("srcRectSlots[0]", qor_createVariableValue("rect", qor::Rect<double>(1, 1, 1, 1))));
    EXPECT_FALSE(set("subImageIDSlots[4000000000]", qor_createVariableValue("id", 6u), &log));
    EXPECT_NE(std::string::npos, log.find("qor::MaterialGraphicsAttribute::setVariableValueByPath")) << log;
    EXPECT_EQ(guidOf(0x11), attribute->getTextureSlots()[0].getGUID());
    // Slot 1 still holds the 6 set earlier, so neither the refused -6 nor the refused index left a
    // trace.
    EXPECT_EQ((std::vector<unsigned int>{0, 6, 0, 7}), subImageIDsOf(attribute));

    // A uniform marks the buffer dirty only when the copy succeeds.
    qor::IUniformBuffer* uniforms = attribute->getMaterialUniforms(0);
    // The flag is reset first, so what isDirty answers afterwards comes from the set call alone.
    uniforms->setDirty(0);
    EXPECT_FALSE(set("uniforms[0]", qor_createVariableValue("text", qor::String("red"))));
    EXPECT_FALSE(uniforms->isDirty());
    EXPECT_TRUE(set("uniforms[0]", qor_createVariableValue("color", qor::ColorRGBA<float>(0, 0, 1, 1))));
    EXPECT_TRUE(uniforms->isDirty());
    auto* colour = dynamic_cast<qor::IVariableValue<qor::ColorRGBA<float> >*>(attribute->getMaterialUniform(0));
    EXPECT_EQ(1.0f, colour->getValue().b);
    // Unlike slots, a uniform is not added by path: position 3 is reported as missing although the
    // buffer exists. Once the buffer itself is cleared, the message changes to one about having no
    // uniform values.
    EXPECT_FALSE(set("uniforms[3]", qor_createVariableValue("color", qor::ColorRGBA<float>()), &log));
    EXPECT_NE(std::string::npos, log.find("Unable to set uniform value in position: 3")) << log;
    attribute->clearMaterialUniforms();
    EXPECT_FALSE(set("uniforms[0]", qor_createVariableValue("color", qor::ColorRGBA<float>()), &log));
    EXPECT_NE(std::string::npos, log.find("This graphics attribute doesn't have uniform values to set")) << log;
    attribute->release();
}

// Device objects are caches tied to one attribute: setting takes a reference, replacing or
// clearing drops it, and a clone starts without them. The counts below leave out the creator's own
// reference, so 1 means the attribute and the test both hold the object.
TEST_F(Attributes, DeviceCachesAreCountedAndNeverCopied)
{
    qor::IDrawingAttribute* attribute = qor_createObject<qor::IDrawingAttribute>();
    fill(attribute);
    EXPECT_EQ(nullptr, attribute->getDeviceMaterial(1));
    qor::IDeviceMaterial* deviceMaterial = qor_createObject<qor::IDeviceMaterial>();
    attribute->setDeviceMaterial(deviceMaterial);
    // Setting the same material again must not count it twice or let it go: the count runs 0, 1,
    // 1.
    attribute->setDeviceMaterial(deviceMaterial);
    EXPECT_EQ(1u, deviceMaterial->getRefCount());
    auto* uniforms = new qor::DeviceUniformBuffer();
    auto* path = new qor::DevicePathBuffer();
    attribute->setDeviceMaterialUniforms(uniforms);
    attribute->setDevicePathBuffer(path);
    uniforms->release();
    path->release();  // the attribute's reference keeps both
    // The argument 1 asks for a reference on the caller's behalf, which raises the count from 0 to
    // 1 and is paid back by the release below.
    EXPECT_EQ(path, attribute->getDevicePathBuffer(1));
    EXPECT_EQ(1u, path->getRefCount());
    path->release();

    // Device texture slots: the attribute owns one reference per non-null entry.
    qor::Array<qor::IDeviceTexture*> slots;
    // The new texture is pushed without an extra reference, so the attribute takes over the one it
    // was created with.
    slots.pushBack(new qor::DeviceTexture2D());
    slots.pushBack(nullptr);
    attribute->setDeviceTextureSlots(slots);
    qor::IDeviceTexture* kept = new qor::DeviceTexture2D();
    kept->addRef();  // the test keeps one to watch it
    qor::Array<qor::IDeviceTexture*> replacement;
    replacement.pushBack(kept);
    attribute->setDeviceTextureSlots(replacement);  // releases the first texture (ASan watches)
    // Passes the attribute its own array. Releasing the old entries before taking the new ones
    // would drop the texture being set again; the count of 1 shows that the attribute and the test
    // still hold it.
    attribute->setDeviceTextureSlots(attribute->getDeviceTextureSlots());
    EXPECT_EQ(1u, kept->getRefCount());

    // A clone has no device objects, the same material GUID (dirty) and a buffer of its own.
    qor::IObject* cloned = attribute->clone();
    auto* clone = dynamic_cast<qor::DrawingAttribute*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(nullptr, clone->getDeviceMaterial(0));
    EXPECT_EQ(nullptr, clone->getDeviceMaterialUniforms(0));
    EXPECT_EQ(nullptr, clone->getDevicePathBuffer(0));
    EXPECT_EQ(0u, clone->getDeviceTextureSlots().getSize());
    EXPECT_TRUE(clone->getMaterial().isDirty());
    // The clone needs its own uniform buffer, otherwise a uniform changed on one attribute would
    // change on the other as well.
    EXPECT_NE(attribute->getMaterialUniforms(0), clone->getMaterialUniforms(0));
    expectFilled(clone);
    cloned->release();

    attribute->clear();
    // After clear() only the test's own references remain, which read as 0. Both objects are still
    // alive and are released at the end.
    EXPECT_EQ(0u, deviceMaterial->getRefCount());
    EXPECT_EQ(0u, kept->getRefCount());
    EXPECT_EQ(nullptr, attribute->getMaterialUniforms(0));
    attribute->release();
    kept->release();
    deviceMaterial->release();
}

// The walk groups GUIDs under the names "Materials" and "Textures". Null GUIDs are left out: the
// attribute has three texture slots but yields two textures, and no "Materials" entry while its
// material is unset.
TEST_F(Attributes, GUIDWalksNameMaterialAndTexturesAndRetarget)
{
    qor::IMaterialGraphicsAttribute* attribute = qor_createObject<qor::IMaterialGraphicsAttribute>();
    attribute->insertTextureSlot(0, qor::ObjectGUIDReference(nullptr, guidOf(0xa0)));
    attribute->insertTextureSlot(2, qor::ObjectGUIDReference(nullptr, guidOf(0xb0)));
    qor::HashMultiSet<qor::String, guid_t> references;
    attribute->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(0u, references.count(qor::String("Materials")));
    ASSERT_EQ(2u, references.count(qor::String("Textures")));
    const auto& textures = references.find(qor::String("Textures"))->m_second;
    EXPECT_EQ(1u, textures.count(guidOf(0xa0)));
    EXPECT_EQ(1u, textures.count(guidOf(0xb0)));

    attribute->getMutableMaterial().refObject(nullptr, guidOf(0x30));
    // The flag is reset so that being dirty later can only come from the replacement, which has to
    // mark the material for a new lookup.
    attribute->getMutableMaterial().setDirty(0);
    qor::HashMap<guid_t, guid_t> oldToNew;
    // Maps old GUIDs to new ones. The texture at slot 0 has no entry here and must keep its GUID.
    oldToNew.pushBack(guidOf(0x30), guidOf(0x31), nullptr);
    oldToNew.pushBack(guidOf(0xb0), guidOf(0xb1), nullptr);
    attribute->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(guidOf(0x31), attribute->getMaterial().getGUID());
    EXPECT_TRUE(attribute->getMaterial().isDirty());
    EXPECT_EQ(guidOf(0xa0), attribute->getTextureSlots()[0].getGUID());
    EXPECT_EQ(guidOf(0xb1), attribute->getTextureSlots()[2].getGUID());
    // A new set keeps the GUIDs gathered before the replacement out of this result.
    qor::HashMultiSet<qor::String, guid_t> named;
    attribute->collectResourceGUIDReferences(1, named);
    EXPECT_EQ(1u, named.find(qor::String("Materials"))->m_second.count(guidOf(0x31)));
    attribute->release();
}

TEST_F(Attributes, EveryClassRoundTripsWithItsPassPlacement)
{
    qor::IDrawingAttribute* drawing = qor_createObject<qor::IDrawingAttribute>();
    fill(drawing);
    drawing->setEnabled(1);
    drawing->setCompositingOperator(qor::COMPOSITING_OPERATOR_MULTIPLY);
    qor::IMeshGraphicsAttribute* mesh = qor_createObject<qor::IMeshGraphicsAttribute>();
    fill(mesh);
    mesh->setGenerateNormals(1);
    mesh->setNormalsAngle(45.5f);
    // The list takes its own reference on the buffer, so the release below gives up the creator's
    // one and leaves the list as sole owner.
    mesh->getMutableTextureWraps(0)->pushBack(qor_createObject<qor::IUniformBuffer>());
    mesh->getMutableTextureWraps(0)->backConst()->release();
    // An attribute with nothing set shows that absent parts stay absent: after loading there must
    // be no uniform buffer at all, not an empty one.
    qor::IMaterialGraphicsAttribute* empty = qor_createObject<qor::IMaterialGraphicsAttribute>();
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(drawing, format, &text);
        auto* readDrawing = dynamic_cast<qor::IDrawingAttribute*>(loaded);
        ASSERT_NE(nullptr, readDrawing);
        expectFilled(readDrawing);
        EXPECT_TRUE(readDrawing->isEnabled());
        EXPECT_EQ(qor::COMPOSITING_OPERATOR_MULTIPLY, readDrawing->getCompositingOperator());
        loaded->release();
        if (format == "xml") {
            // Elements of the second pass; the operator by name; slot IDs one per line.
            EXPECT_NE(std::string::npos, text.find("<compositingOperator> MULTIPLY </compositingOperator>")) << text;
            EXPECT_NE(std::string::npos, text.find("<enabled>")) << text;
            EXPECT_EQ(std::string::npos, text.find("enabled=\"")) << text;
            // Without the operator it reads as 0.
            const size_t begin = text.find("<compositingOperator>");
            const size_t end = text.find("</compositingOperator>") + std::string("</compositingOperator>").size();
            text.erase(begin, end - begin);
            loaded = graphicsTest::loadText(text, format);
            readDrawing = dynamic_cast<qor::IDrawingAttribute*>(loaded);
            ASSERT_NE(nullptr, readDrawing) << text;
            EXPECT_EQ(qor::COMPOSITING_OPERATOR_OVER, readDrawing->getCompositingOperator());
            loaded->release();
        }

        loaded = graphicsTest::roundTrip(mesh, format, &text);
        auto* readMesh = dynamic_cast<qor::IMeshGraphicsAttribute*>(loaded);
        ASSERT_NE(nullptr, readMesh);
        expectFilled(readMesh);
        EXPECT_TRUE(readMesh->hasGenerateNormals());
        EXPECT_EQ(45.5f, readMesh->getNormalsAngle());
        ASSERT_NE(nullptr, readMesh->getTextureWraps());
        EXPECT_EQ(1u, readMesh->getTextureWraps()->getSize());
        loaded->release();
        if (format == "xml") {
            // The mesh class writes its own values as XML attributes, in contrast to the child
            // elements of the drawing class above.
            EXPECT_NE(std::string::npos, text.find("generateNormals=\"")) << text;
            EXPECT_NE(std::string::npos, text.find("normalsAngle=\"")) << text;
        }

        loaded = graphicsTest::roundTrip(empty, format);
        auto* readEmpty = dynamic_cast<qor::IMaterialGraphicsAttribute*>(loaded);
        ASSERT_NE(nullptr, readEmpty);
        EXPECT_EQ(nullptr, readEmpty->getMaterialUniforms(0));
        EXPECT_EQ(0u, readEmpty->getTextureSlots().getSize());
        loaded->release();
    }
    empty->release();
    mesh->release();
    drawing->release();
}

TEST_F(Attributes, MeshDefaultsWrapsAndTheSharedDrawableGUID)
{
    qor::MeshGraphicsAttribute* mesh = new qor::MeshGraphicsAttribute();
    EXPECT_EQ(90.0f, mesh->getNormalsAngle());
    EXPECT_EQ(nullptr, mesh->getTextureWraps());
    // The list is made by the first mutable request and then kept. The argument 0 asks for no
    // extra reference, so the mesh is its only owner and the count reads 0.
    qor::IListOfObjects* wraps = mesh->getMutableTextureWraps(0);
    EXPECT_EQ(wraps, mesh->getTextureWraps());
    EXPECT_EQ(0u, wraps->getRefCount());
    // The GUID text is shared with the device drawable: class tests match both.
    EXPECT_TRUE(mesh->findClassGUID(QOR_DEVICE_DRAWABLE_CLASS_GUID));
    EXPECT_TRUE(mesh->findClassGUID(QOR_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    EXPECT_FALSE(mesh->findClassGUID(QOR_DRAWING_ATTRIBUTE_CLASS_GUID));
    qor::IObject* cloned = mesh->clone();
    EXPECT_NE(wraps, dynamic_cast<qor::IMeshGraphicsAttribute*>(cloned)->getTextureWraps());
    cloned->release();

    // A drawable passes the mesh attribute's class test, yet is never taken for one: a copy from it
    // is refused, and a file naming it where a mesh attribute stood yields no mesh attribute.
    qor::DeviceDrawable* drawable = new qor::DeviceDrawable();
    EXPECT_TRUE(drawable->findClassGUID(QOR_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    // The class GUID says yes where the C++ type says no, so code that accepts an object by its
    // GUID must still test the result of the cast.
    EXPECT_EQ(nullptr, dynamic_cast<qor::IMeshGraphicsAttribute*>(static_cast<qor::IObject*>(drawable)));
    // A value other than the default 90 makes a refused copy that nevertheless reset the mesh
    // visible.
    mesh->setNormalsAngle(12.0f);
    const std::string log = objectTest::logOf([&] { mesh->copy(drawable); });
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(12.0f, mesh->getNormalsAngle());
    EXPECT_EQ(wraps, mesh->getTextureWraps());
    drawable->release();
    // Only the text formats are used, because the class name is swapped inside the saved text.
    for (const std::string& format : {std::string("xml"), std::string("json")}) {
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(mesh, format, &text);
        ASSERT_NE(nullptr, loaded);
        loaded->release();
        const size_t at = text.find("MeshGraphicsAttribute");
        ASSERT_NE(std::string::npos, at);
        text.replace(at, std::string("MeshGraphicsAttribute").size(), "DeviceDrawable");
        loaded = nullptr;
        objectTest::logOf([&] { loaded = graphicsTest::loadText(text, format); });
        EXPECT_EQ(nullptr, dynamic_cast<qor::IMeshGraphicsAttribute*>(loaded)) << format;
        // The loader may answer null or an object of another class; both satisfy the expectation
        // above, and only an object needs releasing.
        if (loaded != nullptr) loaded->release();
    }
    mesh->release();

    qor::DrawingAttribute* drawing = new qor::DrawingAttribute();
    EXPECT_FALSE(drawing->isEnabled());
    EXPECT_EQ(qor::COMPOSITING_OPERATOR_OVER, drawing->getCompositingOperator());
    drawing->release();
}

TEST(CompositingOperators, NamesBothWaysAndNothingElse)
{
    // The position of each name is its enum value, so the order matters: OVER is 0, MULTIPLY is 14
    // and HSL_LUMINOSITY is 28.
    const char* const names[] = {"OVER",     "CLEAR",       "SOURCE",     "IN",         "OUT",       "ATOP",
                                 "DEST",     "DEST_OVER",   "DEST_IN",    "DEST_OUT",   "DEST_ATOP", "XOR",
                                 "ADD",      "SATURATE",    "MULTIPLY",   "SCREEN",     "OVERLAY",   "DARKEN",
                                 "LIGHTEN",  "COLOR_DODGE", "COLOR_BURN", "HARD_LIGHT", "SOFT_LIGHT", "DIFFERENCE",
                                 "EXCLUSION", "HSL_HUE",   "HSL_SATURATION", "HSL_COLOR", "HSL_LUMINOSITY"};
    for (int value = 0; value < 29; ++value) {
        qor::String name(names[value]);
        int found = -1;
        // The last argument picks the direction: 1 turns the name into a value, 0 turns the value
        // into a name. Both parameters are references, which is why the loop variable is copied
        // before the second call.
        EXPECT_TRUE(qor::constantMapCallbackCompositingOperatorEnum(name, found, 1)) << names[value];
        EXPECT_EQ(value, found);
        qor::String back;
        int lookup = value;
        EXPECT_TRUE(qor::constantMapCallbackCompositingOperatorEnum(back, lookup, 0));
        EXPECT_STREQ(names[value], back.m_data);
    }
    qor::String name("unchanged");
    // The first value past the table. A failed lookup must leave its output alone, in this
    // direction and in the one below, where the lower-case name shows that case matters.
    int value = 29;
    EXPECT_FALSE(qor::constantMapCallbackCompositingOperatorEnum(name, value, 0));
    EXPECT_STREQ("unchanged", name.m_data);
    qor::String lower("over");
    value = 5;
    EXPECT_FALSE(qor::constantMapCallbackCompositingOperatorEnum(lower, value, 1));
    EXPECT_EQ(5, value);
}
