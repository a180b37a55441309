// Engine wrappers: every operation reaches the same operation of the engine registered under the
// interface's name (fakes generated from the same operation lists), the binding rules, the init and
// release levels, the engine's self-calls through its top-level object, and the fatal creation.
#include "companion_test_support.h"
#include "qor_engineWrappers.h"

#include <string>
#include <vector>

// (name without I, operations, companion)
#define ENGINE_FAKES(X) \
    X(ResourcesHandler, QOR_IRESOURCES_HANDLER_OPERATIONS, qor::ResourcesHandlerReserved) \
    X(GenericEngine2D, QOR_IGENERIC_ENGINE2D_OPERATIONS, qor::GenericEngine2DReserved) \
    X(GenericEngine3D, QOR_IGENERIC_ENGINE3D_OPERATIONS, qor::GenericEngine3DReserved)

#define ENGINE_FAKE_COMPANION(Name, OPERATIONS, Reserved) \
    WRAPPER_TEST_FAKE_COMPANION(Reserved, wrapperTest::RecordingInitReleaseCompanion<Reserved>)
ENGINE_FAKES(ENGINE_FAKE_COMPANION)

namespace {

// Objects of the fakes made since the last reset (the registration makes one of its own).
int g_created = 0;

// An engine class answering to its interface's registered name, every operation recorded.
#define DECLARE_ENGINE_FAKE(Name, OPERATIONS, Reserved) \
    class Recording##Name : public qor::Object, public virtual qor::I##Name { \
    public: \
        Recording##Name() { ++g_created; } \
        OPERATIONS(WRAPPER_TEST_RECORDING_OPERATION) \
        const qor::String& getClassName() const override { return qor_getNameAssociatedToType<qor::I##Name>(nullptr); } \
        mutable std::vector<std::string> m_calls; \
    };
ENGINE_FAKES(DECLARE_ENGINE_FAKE)

class EngineWrappers : public wrapperTest::WrapperRegistry {
protected:
    template <class Fake>
    void registerFake()
    {
        qor_addObjectAllocator<Fake>();
        g_created = 0;
    }
};

// Every operation of the level forwarded, the wrapper as the engine's top level, the engine's class
// name, no second engine from a second binding, and the companion's two levels.
#define ENGINE_WRAPPER_TEST(Name, OPERATIONS, Reserved) \
    TEST_F(EngineWrappers, Name##ForwardsToTheRegisteredEngine) \
    { \
        registerFake<Recording##Name>(); \
        qor::W##Name* wrapper = new qor::W##Name(); \
        EXPECT_EQ(0, g_created); \
        wrapper->initObjectInterface(); \
        wrapper->initObjectInterface(); \
        EXPECT_EQ(1, g_created); \
        Recording##Name* fake = dynamic_cast<Recording##Name*>(wrapper->m_interfaceObject); \
        ASSERT_NE(nullptr, fake); \
        EXPECT_EQ(static_cast<qor::IObject*>(wrapper), fake->getTLIObject()); \
        EXPECT_STREQ(#Name, wrapper->getClassName().m_data); \
        { \
            [[maybe_unused]] typedef qor::I##Name Level; \
            OPERATIONS(WRAPPER_TEST_CHECK_OPERATION) \
        } \
        auto& companion = wrapperTest::FakeResult<Reserved*>::companion(); \
        companion.m_calls.clear(); \
        wrapper->init_This(); \
        wrapper->release_This(); \
        EXPECT_EQ((std::vector<std::string>{"init_This", "release_This"}), companion.m_calls); \
        wrapper->release(); \
    }
ENGINE_FAKES(ENGINE_WRAPPER_TEST)

TEST_F(EngineWrappers, TypeNamesAreBuiltOnceAndMatchTheRegisteredClasses)
{
    EXPECT_STREQ("ResourcesHandler", qor_getNameAssociatedToType<qor::IResourcesHandler>(nullptr).m_data);
    EXPECT_STREQ("GenericEngine2D", qor_getNameAssociatedToType<qor::IGenericEngine2D>(nullptr).m_data);
    EXPECT_STREQ("GenericEngine3D", qor_getNameAssociatedToType<qor::IGenericEngine3D>(nullptr).m_data);
    EXPECT_EQ(&qor_getNameAssociatedToType<qor::IGenericEngine2D>(nullptr),
              &qor_getNameAssociatedToType<qor::IGenericEngine2D>(nullptr));
    EXPECT_EQ(QOR_GENERIC_ENGINE_3D_CLASS_GUID, qor::IGenericEngine3D::getClassGUIDStatic());
}

// A 2D engine whose frame asks its top-level object for the display scaling, as the layout pass
// does through dynamic_cast<IGenericEngine2D*>(getTLIObject()).
class SelfCallingEngine2D : public RecordingGenericEngine2D {
public:
    bool_t beginIteration() override
    {
        qor::IGenericEngine2D* top = dynamic_cast<qor::IGenericEngine2D*>(getTLIObject());
        m_seenScaling = (top != nullptr ? top : this)->getDisplayScaling();
        return 1;
    }
    double getDisplayScaling() const override { return 1.0; }
    double m_seenScaling = 0;
};

// An application class that extends the engine and changes its display scaling.
class ScaledEngine2D : public qor::WGenericEngine2D {
public:
    ScaledEngine2D() { initObjectInterface(); }
    double getDisplayScaling() const override { return 2.0; }
};

TEST_F(EngineWrappers, SelfCallsComeBackThroughTheDerivedClass)
{
    registerFake<SelfCallingEngine2D>();
    ScaledEngine2D* engine = new ScaledEngine2D();
    SelfCallingEngine2D* implementation = dynamic_cast<SelfCallingEngine2D*>(engine->m_interfaceObject);
    ASSERT_NE(nullptr, implementation);
    EXPECT_TRUE(engine->beginIteration());
    EXPECT_EQ(2.0, implementation->m_seenScaling);
    // Not overridden: the implementation's own answer through the wrapper.
    qor::WGenericEngine2D* plain = new qor::WGenericEngine2D();
    plain->initObjectInterface();
    EXPECT_TRUE(plain->beginIteration());
    EXPECT_EQ(1.0, dynamic_cast<SelfCallingEngine2D*>(plain->m_interfaceObject)->m_seenScaling);
    plain->release();
    engine->release();
}

TEST_F(EngineWrappers, CreationWithoutTheEngineModuleIsFatal)
{
    WRAPPER_EXPECT_FATAL(
        {
            qor::WResourcesHandler handler;
            handler.initObjectInterface();
        },
        "void qor::WResourcesHandler::initObjectInterface\\(\\).*assert\\(interfaceResourcesHandler != NULL\\)");
    WRAPPER_EXPECT_FATAL(
        {
            qor::WGenericEngine3D engine;
            engine.initObjectInterface();
        },
        "void qor::WGenericEngine3D::initObjectInterface\\(\\).*assert\\(interfaceGenericEngine3D != NULL\\)");
}

} // namespace
