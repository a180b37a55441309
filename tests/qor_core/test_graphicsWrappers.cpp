// Graphics wrappers, creation slots and type names: every row of the interface table checked
// against a fake generated from the same operation lists (binding, creation once, forwarding of
// each operation of the row's level), the lifecycle levels through recording companions, a device
// derived from its wrapper, and the fatal paths with their texts.
#include "object_test_support.h"
#include "wrapper_test_support.h"

#include "qor_graphicsWrappers.h"
#include "qor_sortedMap.h"

#include <string>
#include <vector>

namespace {

// Counts the fakes constructed so far. The row checks compare the count before and after a
// binding, which makes an unwanted second creation visible; it is never reset, so the difference
// matters and not the value.
int g_fakesMade = 0;

// The roots of the fake hierarchy: the object level, and the two levels the graphics interfaces
// build on that other modules declare.
class FakeObject : public qor::Object {
public:
    // A fake of whatever depth has one FakeObject at its root, so its construction counts once.
    FakeObject() { ++g_fakesMade; }
    // Mutable, because const operations of the interfaces are recorded too.
    mutable std::vector<std::string> m_calls;
};

class FakeGraphicsAttribute : public FakeObject, public virtual qor::IGraphicsAttribute {
public:
    // The list is expanded with the recording operation, so the fake follows the interface when an
    // operation is added to the list.
    QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
};

class FakeResource : public FakeObject, public virtual qor::IResource {
public:
    QOR_IRESOURCE_OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION)
};

// One fake per row, on the fake of its base, answering the class name of the implementation that
// the graphics module registers for the interface.
#define DECLARE_GRAPHICS_FAKE(index, Name, Base, OPERATIONS, LEVEL, classGUID) \
    class Fake##Name : public Fake##Base, public virtual qor::I##Name { \
    public: \
        OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION) \
        const qor::String& getClassName() const override \
        { \
            return qor_getNameAssociatedToType<qor::I##Name>(nullptr); \
        } \
    };
// A fake derives from the fake of its base, so the table has to name a base before the interfaces
// built on it, and the roots above have to be declared first.
QOR_GRAPHICS_INTERFACES(DECLARE_GRAPHICS_FAKE)
#undef DECLARE_GRAPHICS_FAKE

// Companions that record the levels their wrapper runs; the source of a copy is kept.
template <class Reserved>
class RecordingInitReleaseCompanion : public Reserved {
public:
    void init_This() override { m_calls.push_back("init_This"); }
    void release_This() override { m_calls.push_back("release_This"); }
    // The companion is a member of its fake, so release must not delete it.
    void release() override {}
    std::vector<std::string> m_calls;
};

// Stands in for the companion of an implementation that can be copied and serialized. It records
// the order of the calls and the pointers it was given and answers fixed values, so a test can
// tell whether the wrapper passes arguments and results through unchanged.
template <class Reserved, class Interface>
class RecordingSerializableCompanion : public Reserved {
public:
    void init_This() override { m_calls.push_back("init_This"); }
    void release_This() override { m_calls.push_back("release_This"); }
    void copy_Backwards(const Interface* source) override
    {
        m_calls.push_back("copy_Backwards");
        m_source = source;
    }
    bool_t readSerialized_Backwards(qor::IDeserializer* deserializer) override
    {
        m_calls.push_back("readSerialized_Backwards");
        m_deserializer = deserializer;
        // The 3 here and the 4 below are not the usual truth values, so a wrapper that reduced a
        // result to 0 or 1, or mixed up the two calls, would be noticed.
        return 3;
    }
    bool_t writeSerialized_Backwards(qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag) override
    {
        // Puts both flags into the text, so passes 1 and 0 are recorded as
        // "writeSerialized_Backwards 1 0" and an exchange of the two would show.
        m_calls.push_back("writeSerialized_Backwards " + std::to_string(propertyPass) + " " +
                          std::to_string(headerPass));
        m_serializer = serializer;
        // Written through the reference to show that the caller's own variable arrives here and
        // not a copy of it.
        headerFlag = 9;
        return 4;
    }
    void release() override {}

    std::vector<std::string> m_calls;
    // The three pointers are kept as given and compared by address; the companion neither owns
    // them nor looks behind them.
    const Interface* m_source = nullptr;
    qor::IDeserializer* m_deserializer = nullptr;
    qor::ISerializer* m_serializer = nullptr;
};

// The macro below joins the interface's name with Companion to find the type, so these typedefs
// must keep that spelling and stand before it.
typedef RecordingSerializableCompanion<qor::ScalarMaterialNodeReserved, qor::IScalarMaterialNode>
    ScalarMaterialNodeCompanion;
typedef RecordingSerializableCompanion<qor::DrawingAttributeReserved, qor::IDrawingAttribute> DrawingAttributeCompanion;
typedef RecordingInitReleaseCompanion<qor::DeviceMaterialReserved> DeviceMaterialCompanion;

// A fake whose companion getter answers a recording companion.
#define DECLARE_COMPANION_FAKE(Name) \
    class Companion##Name : public Fake##Name { \
    public: \
        qor::Name##Reserved* get##Name##Reserved() const override { return &m_companion; } \
        mutable Name##Companion m_companion; \
    };
// The getter is const but hands out a non-const pointer, which is why the companion is a mutable
// member. It lives exactly as long as its fake.
DECLARE_COMPANION_FAKE(ScalarMaterialNode)
DECLARE_COMPANION_FAKE(DrawingAttribute)
DECLARE_COMPANION_FAKE(DeviceMaterial)
#undef DECLARE_COMPANION_FAKE

class GraphicsWrappers : public wrapperTest::WrapperRegistry {
protected:
    // Makes the graphics table create T for the interface I.
    template <class I, class T>
    void setGraphicsCreator()
    {
        // The table can be shared between threads, so the entry is changed under the write lock,
        // which is given back right after.
        m_data->m_graphics->m_lock.writeLock();
        qor::setCoreCreator<I, T>(m_data->m_graphics);
        m_data->m_graphics->m_lock.unlock();
    }

    // A wrapper bound to a new Fake, and that fake.
    template <class Wrapper, class I, class Fake>
    Wrapper* makeBound(Fake*& fake)
    {
        // The creator has to be in the table before initObjectInterface asks for an
        // implementation.
        setGraphicsCreator<I, Fake>();
        // The wrapper starts with a reference count of 0 and passes to the caller, who ends it
        // with release().
        Wrapper* wrapper = new Wrapper();
        wrapper->initObjectInterface();
        // Gives null when the bound object is not a Fake.
        fake = dynamic_cast<Fake*>(wrapper->m_interfaceObject);
        return wrapper;
    }
};

// One operation of the level `Level` through the wrapper; overloads are told apart by their types.
#define CHECK_GRAPHICS_OPERATION(result, name, parameters, arguments, qualifiers) \
    wrapperTest::checkForwarding<Level>(*wrapper, static_cast<result(Level::*) parameters qualifiers>(&Level::name), \
                                        #name, fake->m_calls);

// The row macro is expanded for each line of the interface table, so a new interface is covered
// without a new case. An ASSERT that fails in one row leaves the test, and the rows after it are
// not run.
TEST_F(GraphicsWrappers, EveryRowBindsOnceAndForwardsEachOperationOfItsLevel)
{
// A row follows the life of a wrapper: unbound with count 0 when built, bound by the first
// initObjectInterface, unchanged by the second, which must not make another fake. The bound fake
// has to answer the wrapper from getTLIObject. Level is the type name that the operation macro
// expects; it stays unused for an interface whose operation list is empty, hence maybe_unused.
#define CHECK_GRAPHICS_ROW(index, Name, Base, OPERATIONS, LEVEL, classGUID) \
    { \
        SCOPED_TRACE(#Name); \
        setGraphicsCreator<qor::I##Name, Fake##Name>(); \
        qor::W##Name* wrapper = new qor::W##Name(); \
        EXPECT_EQ(nullptr, wrapper->m_interfaceObject); \
        EXPECT_EQ(0u, wrapper->getRefCount()); \
        const int madeBefore = g_fakesMade; \
        wrapper->initObjectInterface(); \
        Fake##Name* fake = dynamic_cast<Fake##Name*>(wrapper->m_interfaceObject); \
        ASSERT_NE(nullptr, fake); \
        EXPECT_EQ(static_cast<qor::IObject*>(wrapper), fake->getTLIObject()); \
        wrapper->initObjectInterface(); \
        EXPECT_EQ(madeBefore + 1, g_fakesMade); \
        EXPECT_EQ(static_cast<qor::IObject*>(fake), wrapper->m_interfaceObject); \
        EXPECT_STREQ(#Name, wrapper->getClassName().m_data); \
        [[maybe_unused]] typedef qor::I##Name Level; \
        OPERATIONS(CHECK_GRAPHICS_OPERATION) \
        wrapper->release(); \
    }
    QOR_GRAPHICS_INTERFACES(CHECK_GRAPHICS_ROW)
#undef CHECK_GRAPHICS_ROW
}

// The row test checks the operations in an interface's own list. Those of the attribute and
// resource bases are called here through a wrapper that inherits them.
TEST_F(GraphicsWrappers, TheLevelsOfTheAttributeAndResourceBasesForward)
{
    FakeDrawingAttribute* attribute = nullptr;
    qor::WDrawingAttribute* drawing = makeBound<qor::WDrawingAttribute, qor::IDrawingAttribute>(attribute);
    {
        // The operation macro refers to variables called wrapper and fake and to a type called
        // Level, so the block introduces those names. The next block differs in Level and in the
        // operation list that goes with it.
        qor::WDrawingAttribute* wrapper = drawing;
        FakeDrawingAttribute* fake = attribute;
        [[maybe_unused]] typedef qor::IGraphicsAttribute Level;
        QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS(CHECK_GRAPHICS_OPERATION)
    }
    {
        qor::WDrawingAttribute* wrapper = drawing;
        FakeDrawingAttribute* fake = attribute;
        [[maybe_unused]] typedef qor::IMaterialGraphicsAttribute Level;
        QOR_IMATERIAL_GRAPHICS_ATTRIBUTE_OPERATIONS(CHECK_GRAPHICS_OPERATION)
    }
    drawing->release();

    // These variables already have the names the macro wants, so the block below adds just Level.
    FakeImageTexture2D* fake = nullptr;
    qor::WImageTexture2D* wrapper = makeBound<qor::WImageTexture2D, qor::IImageTexture2D>(fake);
    {
        [[maybe_unused]] typedef qor::IResource Level;
        QOR_IRESOURCE_OPERATIONS(CHECK_GRAPHICS_OPERATION)
    }
    wrapper->release();
}

// The two node-texture lists of the material keep two slots, the plain one first.
TEST_F(GraphicsWrappers, TheMaterialKeepsBothNodeTextureListsApart)
{
    FakeMaterial* fake = nullptr;
    qor::WMaterial* wrapper = makeBound<qor::WMaterial, qor::IMaterial>(fake);
    const qor::IMaterial* material = wrapper;
    material->getMaterialNodesWithTextures();
    material->getMaterialNodesWithTextures(1);
    // Two different entries show that the call without an argument and the call with 1 reach
    // separate operations. The outer parentheses keep the preprocessor from splitting the macro
    // argument at the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"getMaterialNodesWithTextures()", "getMaterialNodesWithTextures(1)"}),
              fake->m_calls);
    wrapper->release();
}

// A back-end device overrides a few operations; the rest reach the default device it holds.
class PartialDevice : public qor::WGraphicsDevice {
public:
    // Binding happens in the constructor, so a creator for IGraphicsDevice has to be registered
    // before such a device is made.
    PartialDevice() { initObjectInterface(); }
    bool_t prepareForRendering() override
    {
        // The override counts and does not call its base, so the held device hears nothing of this
        // operation.
        ++m_prepared;
        return 1;
    }
    int m_prepared = 0;
};

TEST_F(GraphicsWrappers, ADerivedDeviceReachesTheDefaultDeviceForWhatItDoesNotOverride)
{
    setGraphicsCreator<qor::IGraphicsDevice, FakeGraphicsDevice>();
    PartialDevice* device = new PartialDevice();
    FakeGraphicsDevice* fake = dynamic_cast<FakeGraphicsDevice*>(device->m_interfaceObject);
    ASSERT_NE(nullptr, fake);
    // The held device must answer the derived device here and not itself.
    EXPECT_EQ(static_cast<qor::IObject*>(device), fake->getTLIObject());

    // The calls go through the interface, so virtual dispatch chooses between the override and the
    // forwarding of the wrapper.
    qor::IGraphicsDevice* asInterface = device;
    EXPECT_TRUE(asInterface->prepareForRendering());
    EXPECT_EQ(1, device->m_prepared);
    qor::Rect<int> viewport(1, 2, 3, 4);
    asInterface->setViewport(viewport);
    // One entry is expected: setViewport was forwarded with its argument, while
    // prepareForRendering above did not reach the held device.
    EXPECT_EQ(std::vector<std::string>{wrapperTest::describeCall<const qor::Rect<int>&>("setViewport", viewport)},
              fake->m_calls);

    // Reference counting stays the wrapper's own.
    EXPECT_EQ(static_cast<qor::IObject*>(device), device->addRef());
    EXPECT_EQ(1u, device->getRefCount());
    EXPECT_EQ(0u, fake->getRefCount());
    // The first release takes the count from 1 to 0 and the device can still be asked for it; the
    // second, at 0, ends the object. Both calls are therefore needed.
    device->release();
    EXPECT_EQ(0u, device->getRefCount());
    device->release();
}

TEST_F(GraphicsWrappers, LifecycleLevelsRunOnTheImplementationsCompanion)
{
    // Two implementations are needed, so that the source of the copy can be told from its target.
    CompanionScalarMaterialNode* target = nullptr;
    CompanionScalarMaterialNode* source = nullptr;
    qor::WScalarMaterialNode* targetWrapper =
        makeBound<qor::WScalarMaterialNode, qor::IScalarMaterialNode>(target);
    qor::WScalarMaterialNode* sourceWrapper =
        makeBound<qor::WScalarMaterialNode, qor::IScalarMaterialNode>(source);
    ASSERT_NE(nullptr, target);
    ASSERT_NE(nullptr, source);
    EXPECT_STREQ("ScalarMaterialNode", targetWrapper->getClassName().m_data);

    targetWrapper->init_This();
    targetWrapper->copy_Backwards(sourceWrapper);
    // This is just a non-null address to compare. The recording companion stores the two pointers
    // and never follows them, so no real serializer is needed.
    wrapperTest::WrapperRegistry* anyAddress = this;
    qor::IDeserializer* deserializer = reinterpret_cast<qor::IDeserializer*>(anyAddress);
    qor::ISerializer* serializer = reinterpret_cast<qor::ISerializer*>(anyAddress);
    EXPECT_EQ(3, targetWrapper->readSerialized_Backwards(deserializer));
    bool_t headerFlag = 0;
    EXPECT_EQ(4, targetWrapper->writeSerialized_Backwards(serializer, 1, 0, headerFlag));
    targetWrapper->release_This();
    // Comparing the whole list checks order and number at once; a level that ran twice would add
    // an entry.
    EXPECT_EQ((std::vector<std::string>{"init_This", "copy_Backwards", "readSerialized_Backwards",
                                        "writeSerialized_Backwards 1 0", "release_This"}),
              target->m_companion.m_calls);
    // Implementation to implementation: the source wrapper never reaches the companion.
    EXPECT_EQ(static_cast<const qor::IScalarMaterialNode*>(source), target->m_companion.m_source);
    EXPECT_EQ(deserializer, target->m_companion.m_deserializer);
    EXPECT_EQ(serializer, target->m_companion.m_serializer);
    EXPECT_EQ(9, headerFlag);
    // The copy runs on the target's companion alone, so the source's companion must have recorded
    // nothing.
    EXPECT_TRUE(source->m_companion.m_calls.empty());
    targetWrapper->release();
    sourceWrapper->release();

    // The attribute level hands over the same way.
    CompanionDrawingAttribute* attributeTarget = nullptr;
    CompanionDrawingAttribute* attributeSource = nullptr;
    qor::WDrawingAttribute* attribute = makeBound<qor::WDrawingAttribute, qor::IDrawingAttribute>(attributeTarget);
    qor::WDrawingAttribute* attributeFrom =
        makeBound<qor::WDrawingAttribute, qor::IDrawingAttribute>(attributeSource);
    attribute->copy_Backwards(attributeFrom);
    // The cast gives the address of the interface part of the fake, which is the pointer type that
    // the companion was handed.
    EXPECT_EQ(static_cast<const qor::IDrawingAttribute*>(attributeSource), attributeTarget->m_companion.m_source);
    attribute->release();
    attributeFrom->release();

    // A device-side wrapper has the init and release levels only.
    CompanionDeviceMaterial* deviceMaterial = nullptr;
    qor::WDeviceMaterial* device = makeBound<qor::WDeviceMaterial, qor::IDeviceMaterial>(deviceMaterial);
    device->init_This();
    device->release_This();
    // The list would be longer if the wrapper ran further levels on this companion, which records
    // these two.
    EXPECT_EQ((std::vector<std::string>{"init_This", "release_This"}), deviceMaterial->m_companion.m_calls);
    device->release();
}

// ---- creation slots and type names

TEST_F(GraphicsWrappers, CreationSlotsFollowTheGraphicsTableAndEachCallMakesANewObject)
{
    // Positions count from 0 at the first sampled interface. Inserting or moving a row in the
    // table would shift the numbers behind it, and these samples from its start, middle and later
    // part would show that.
    EXPECT_EQ(0u, qor::ObjectCreationSlot<qor::IMaterialGraphicsAttribute>::position);
    EXPECT_EQ(25u, qor::ObjectCreationSlot<qor::IMaterial>::position);
    EXPECT_EQ(36u, qor::ObjectCreationSlot<qor::IGraphicsContext>::position);
    EXPECT_EQ(37u, qor::ObjectCreationSlot<qor::IGraphicsDevice>::position);
    EXPECT_EQ(60u, qor::ObjectCreationSlot<qor::IDeviceLight>::position);
    EXPECT_EQ(62u, qor::ObjectCreationSlot<qor::IDeviceStorageBuffer>::position);

    setGraphicsCreator<qor::IGraphicsContext, FakeGraphicsContext>();
    // Two calls must give two separate objects, both with a count of 0, so they are also released
    // separately.
    qor::IGraphicsContext* first = qor_createObject<qor::IGraphicsContext>();
    qor::IGraphicsContext* second = qor_createObject<qor::IGraphicsContext>();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(0u, first->getRefCount());
    first->release();
    second->release();

    // An entry the graphics module has not filled is never called.
    qor::IGraphicsDevice* device = reinterpret_cast<qor::IGraphicsDevice*>(1);
    EXPECT_EQ("T* qor_createObject() [with T = qor::IGraphicsDevice]: Application data is NULL, cannot create "
              "object from name GraphicsDevice. Return NULL\n",
              objectTest::logOf([&] { device = qor_createObject<qor::IGraphicsDevice>(); }));
    EXPECT_EQ(nullptr, device);
}

// Template arguments appear in braces and nest, as in UniformControl{Vector2{int32}}. Here int and
// unsigned int are named by width, int32 and uint32, a pointer has a space before its star, and
// the interfaces lose their leading I.
TEST(GraphicsTypeNames, InterfacesRecordsAndValueControlsAnswerTheirNames)
{
    // The next line asks again and expects the same String at the same address, so the name is not
    // built anew by a second call.
    const qor::String& device = qor_getNameAssociatedToType<qor::IGraphicsDevice>(nullptr);
    EXPECT_EQ(&device, &qor_getNameAssociatedToType<qor::IGraphicsDevice>(nullptr));
    const struct {
        // A reference and not a copy, so the table relies on the names living on after the calls
        // that returned them.
        const qor::String& m_name;
        const char* m_expected;
    } cases[] = {
        {device, "GraphicsDevice"},
        {qor_getNameAssociatedToType<qor::IMaterialGraphicsAttribute>(nullptr), "MaterialGraphicsAttribute"},
        {qor_getNameAssociatedToType<qor::IDeviceStorageBuffer>(nullptr), "DeviceStorageBuffer"},
        {qor_getNameAssociatedToType<qor::DeviceDraw2DTextCommand>(nullptr), "DeviceDraw2DTextCommand"},
        {qor_getNameAssociatedToType<qor::VertexAttributeInfo>(nullptr), "VertexAttributeInfo"},
        {qor_getNameAssociatedToType<qor::UniformControl<qor::String*> >(nullptr), "UniformControl{String *}"},
        {qor_getNameAssociatedToType<qor::AttributeControl<unsigned int> >(nullptr), "AttributeControl{uint32}"},
        {qor_getNameAssociatedToType<qor::UniformControl<qor::Vector2<int> > >(nullptr),
         "UniformControl{Vector2{int32}}"},
        {qor_getNameAssociatedToType<qor::UniformControl<float> >(nullptr), "UniformControl{float}"},
        {qor_getNameAssociatedToType<qor::AttributeControl<qor::ObjectGUIDReference> >(nullptr),
         "AttributeControl{ObjectGUIDReference}"},
        {qor_getNameAssociatedToType<qor::AttributeControl<qor::Rect<float> > >(nullptr),
         "AttributeControl{Rect{float}}"},
        {qor_getNameAssociatedToType<qor::UniformControl<qor::ExtBox<double> > >(nullptr),
         "UniformControl{ExtBox{double}}"},
    };
    for (const auto& entry : cases)
        EXPECT_STREQ(entry.m_expected, entry.m_name.m_data);
}

TEST(GraphicsCreation, WithoutApplicationDataTheCreationWarnsWithTheInterfaceName)
{
    // Without a registry there is no table to look in, and the message takes the WARNING form with
    // the plain name Material, unlike the empty slot above, where the signature comes first.
    qor_setApplicationData(nullptr);
    qor::IMaterial* created = reinterpret_cast<qor::IMaterial*>(1);
    EXPECT_EQ("WARNING: Application data is NULL, cannot create object from name Material. Return NULL\n",
              objectTest::logOf([&] { created = qor_createObject<qor::IMaterial>(); }));
    EXPECT_EQ(nullptr, created);
}

// ---- fatal paths

TEST_F(GraphicsWrappers, FatalPathsLogTheWrappersSignatureAndExitNonZero)
{
    // No creator is registered yet, so the binding gets no implementation and stops at the
    // assertion. The expected text is a regular expression, which is why its parentheses are
    // escaped.
    WRAPPER_EXPECT_FATAL(qor::WGraphicsDevice().initObjectInterface(),
                         "void qor::WGraphicsDevice::initObjectInterface\\(\\): assert\\(interfaceGraphicsDevice != "
                         "NULL\\)");
    WRAPPER_EXPECT_FATAL(qor::WDeviceImageTexture2D().initObjectInterface(),
                         "void qor::WDeviceImageTexture2D::initObjectInterface\\(\\): "
                         "assert\\(interfaceDeviceImageTexture2D != NULL\\)");
    // With a creator in place the binding succeeds, so the exit that follows comes from the null
    // source of the copy.
    setGraphicsCreator<qor::IMaterialGraphicsAttribute, FakeMaterialGraphicsAttribute>();
    WRAPPER_EXPECT_FATAL(
        {
            qor::WMaterialGraphicsAttribute* wrapper = new qor::WMaterialGraphicsAttribute();
            wrapper->initObjectInterface();
            wrapper->copy_Backwards(nullptr);
        },
        "void qor::WMaterialGraphicsAttribute::copy_Backwards\\(const qor::WMaterialGraphicsAttribute\\*\\): "
        "assert\\(p_src != NULL\\)");
    // The pointer is cleared after the delete, so the creation meets a null table and not a freed
    // one. The registry itself stays set; otherwise the warning for missing application data would
    // come before this assertion.
    WRAPPER_EXPECT_FATAL(
        {
            delete m_data->m_graphics;
            m_data->m_graphics = nullptr;
            qor_createObject<qor::IGraphicsDevice>();
        },
        "T\\* qor_createObject\\(\\) \\[with T = qor::IGraphicsDevice\\]: assert\\(appData->m_graphics != NULL\\)");
}

} // namespace
