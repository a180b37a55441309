// The resource wrappers: forwarding to the core objects, references handed out through them, and a
// class of another module built on WResource that carries the core resource block with its own fields.
#include "qor_containerOfObjects.h"
#include "qor_resourceWrappers.h"
#include "wrapper_test_support.h"

#include <gtest/gtest.h>

namespace {

// Both class queries of the material rest on this value: getClassGUID returns it, and
// findClassGUID compares against it before asking the resource base.
constexpr guid_t TEST_MATERIAL_CLASS_GUID = qor::classGUIDText::parse("3c0b9e55-71a2-4d3f-8e61-5b2a9c7d1e04");

// What a material of the graphics module looks like: a resource with a field of its own.
class WrapperTestMaterial : public qor::WResource {
public:
    // Creates the interface object itself, so a material can be declared on the stack and used at
    // once; the plain wrappers in the tests below need an explicit initObjectInterface call after
    // construction.
    WrapperTestMaterial() : m_shininess(0)
    {
        initObjectInterface();
        init_This();
    }
    ~WrapperTestMaterial() override { WrapperTestMaterial::release_This(); }

    void init_This() { m_shininess = 0; }
    // Nothing to free, since the one field is a plain number. The destructor and clear() both come
    // through here, so a field that owned something would have to be let go in this place.
    void release_This() {}
    // Copies level by level: the base copies the resource block first, then this class adds its
    // own field. It needs a non-null source and empties nothing itself, which is why copyUnsafe
    // calls clear() beforehand.
    void copy_Backwards(const WrapperTestMaterial* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        qor::WResource::copy_Backwards(p_src);
        m_shininess = p_src->m_shininess;
    }
    // Own fields are released before the base is cleared and set up again after it, so the object
    // ends as a new one would, with m_shininess at 0.
    void clear() override
    {
        release_This();
        qor::WResource::clear();
        init_This();
    }
    void copyUnsafe(const qor::IObject* source) override
    {
        // The cast gives null for a null source as well as for an object of another class, and
        // both leave the target as it was. A copy onto itself has to stop here too, because
        // clear() would wipe the source before it could be read.
        const WrapperTestMaterial* material = dynamic_cast<const WrapperTestMaterial*>(source);
        if (material == nullptr || material == this) return;
        clear();
        copy_Backwards(material);
    }
    const guid_t& getClassGUID() const override { return TEST_MATERIAL_CLASS_GUID; }
    // Answers for its own class, then passes the question up, so a material also counts as each
    // class that WResource answers for.
    bool_t findClassGUID(const guid_t& classGUID) const override
    {
        return classGUID == TEST_MATERIAL_CLASS_GUID || qor::WResource::findClassGUID(classGUID);
    }

    unsigned int m_shininess;
};

// A core pack whose merge records what reached it.
class RecordingPack : public qor::ResourcesPack {
public:
    // Keeps the addresses of its arguments and merges nothing. Returning 1 gives the wrapper a
    // true result to hand on.
    bool_t mergeResourcesPack(const qor::IResourcesPack* source, qor::HashMap<guid_t, guid_t>& oldToNew) override
    {
        s_source = source;
        s_map = &oldToNew;
        return 1;
    }
    // Static because the recording object is made by the registered creator inside the wrapper's
    // initObjectInterface; the test never holds a pointer to it.
    static const qor::IResourcesPack* s_source;
    static qor::HashMap<guid_t, guid_t>* s_map;
};
const qor::IResourcesPack* RecordingPack::s_source = nullptr;
qor::HashMap<guid_t, guid_t>* RecordingPack::s_map = nullptr;

class ResourceWrappers : public wrapperTest::WrapperRegistry {
protected:
    void SetUp() override
    {
        // The base comes first, since the following lines already work on m_data and its core.
        wrapperTest::WrapperRegistry::SetUp();
        m_data->m_core->m_lock.writeLock();
        qor::coreSetContainerCreators(m_data->m_core);
        m_data->m_core->m_lock.unlock();
        // A wrapper's initObjectInterface gets its core object through the creator registered for
        // its interface. Each of the four interfaces wrapped here needs an entry; FatalPaths shows
        // that an empty one ends the process.
        setCreator<qor::IResource, qor::Resource>();
        setCreator<qor::IDynamicResource, qor::DynamicResource>();
        setCreator<qor::IResourcesCategory, qor::ResourcesCategory>();
        setCreator<qor::IResourcesPack, qor::ResourcesPack>();
    }
};

// Sets the name once from each side and reads it from the other, so a wrapper that kept a name of
// its own would fail one of the two checks.
TEST_F(ResourceWrappers, CategoryNameIsTheCoreCategorys)
{
    qor::WResourcesCategory* category = new qor::WResourcesCategory();
    category->initObjectInterface();
    category->setName(qor::String("Textures"));
    qor::IResourcesCategory* core = dynamic_cast<qor::IResourcesCategory*>(category->m_interfaceObject);
    ASSERT_NE(core, nullptr);
    // Both pointers are brought to IObject before comparing, which shows that the core category is
    // a separate object and not the wrapper seen through another interface.
    EXPECT_NE(static_cast<qor::IObject*>(core), static_cast<qor::IObject*>(category));
    EXPECT_TRUE(core->getName() == qor::String("Textures"));
    core->setName(qor::String("Fonts"));
    EXPECT_TRUE(category->getName() == qor::String("Fonts"));
    category->release();
}

TEST_F(ResourceWrappers, PackGetCategoryAddsAReferenceOnlyWithTheFlag)
{
    qor::WResourcesPack* pack = new qor::WResourcesPack();
    pack->initObjectInterface();
    qor::ResourcesCategory* category = new qor::ResourcesCategory();
    category->setName(qor::String("Textures"));
    ASSERT_TRUE(pack->insertCategory(category));
    // Read after the insertion, so the checks below measure only what getCategory adds, whatever
    // count the insertion itself left.
    const unsigned int held = category->getRefCount();

    EXPECT_EQ(pack->getCategory(0, qor::String("Textures")), static_cast<qor::IResourcesCategory*>(category));
    EXPECT_EQ(category->getRefCount(), held);
    // With flag 1 the caller receives a reference of its own: the count goes from held to held +
    // 1, and the release below takes it back.
    EXPECT_EQ(pack->getCategory(1, qor::String("Textures")), static_cast<qor::IResourcesCategory*>(category));
    EXPECT_EQ(category->getRefCount(), held + 1);
    category->release();
    // A missing name gives null even when a reference is asked for.
    EXPECT_EQ(pack->getCategory(1, qor::String("Missing")), nullptr);

    category->release();
    pack->release();
}

TEST_F(ResourceWrappers, MergeReachesTheCorePackWithTheSameArguments)
{
    // Replaces the creator registered in SetUp. It has to happen before initObjectInterface, which
    // is the moment the wrapper obtains its core pack.
    setCreator<qor::IResourcesPack, RecordingPack>();
    qor::WResourcesPack* pack = new qor::WResourcesPack();
    pack->initObjectInterface();
    qor::ResourcesPack source;
    qor::HashMap<guid_t, guid_t> oldToNew;
    EXPECT_TRUE(pack->mergeResourcesPack(&source, oldToNew));
    // Addresses are compared, not contents: the core pack must receive the caller's own source and
    // map, because entries added to a copy of the map would never reach the caller.
    EXPECT_EQ(RecordingPack::s_source, static_cast<const qor::IResourcesPack*>(&source));
    EXPECT_EQ(RecordingPack::s_map, &oldToNew);
    pack->release();
}

// The name belongs to the resource level and the read-only flag to the dynamic level, so both are
// set through the wrapper and read from the core object. Nothing has been packed, hence the null
// unpacked resource.
TEST_F(ResourceWrappers, DynamicResourceForwardsBothLevels)
{
    qor::WDynamicResource* dynamic = new qor::WDynamicResource();
    dynamic->initObjectInterface();
    dynamic->setName(qor::String("brick"));
    dynamic->setReadOnly(1);
    qor::IDynamicResource* core = dynamic_cast<qor::IDynamicResource*>(dynamic->m_interfaceObject);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->getName() == qor::String("brick"));
    EXPECT_TRUE(core->isReadOnly());
    EXPECT_EQ(dynamic->getUnpackedResource(0), nullptr);
    dynamic->release();
}

TEST_F(ResourceWrappers, DerivedResourceCopiesTheCoreBlockAndItsOwnFields)
{
    WrapperTestMaterial source;
    source.setName(qor::String("gold"));
    source.setLabel(qor::String("Gold"));
    source.setGroupName(qor::String("metals"));
    source.setGroupLabel(qor::String("Metals"));
    source.setReadme(qor::String("shiny"));
    qor::ResourceID thumbnail;
    thumbnail.m_guid.m_bytes[0] = 7;
    source.getMutableThumbnailResourceIDs().pushBack(qor::String("small"), thumbnail, nullptr);
    source.m_shininess = 90;

    WrapperTestMaterial target;
    // Gives the target a state of its own, so that the copy has to replace a name and not merely
    // fill an empty one.
    target.setName(qor::String("old"));
    target.copyUnsafe(&source);
    EXPECT_TRUE(target.getName() == qor::String("gold"));
    EXPECT_TRUE(target.getLabel() == qor::String("Gold"));
    EXPECT_TRUE(target.getGroupName() == qor::String("metals"));
    EXPECT_TRUE(target.getGroupLabel() == qor::String("Metals"));
    EXPECT_TRUE(target.getReadme() == qor::String("shiny"));
    EXPECT_EQ(target.getThumbnailResourceIDs().getSize(), 1u);
    EXPECT_NE(target.getThumbnailResourceIDs().findConst(qor::String("small")),
              target.getThumbnailResourceIDs().endConst());
    // The 90 comes from the material's copy_Backwards; the strings and the thumbnail above come
    // from the base call inside it.
    EXPECT_EQ(target.m_shininess, 90u);
    EXPECT_TRUE(target.findClassGUID(TEST_MATERIAL_CLASS_GUID));
    EXPECT_TRUE(target.findClassGUID(QOR_RESOURCE_CLASS_GUID));
}

TEST_F(ResourceWrappers, FatalPaths)
{
    struct Case {
        unsigned int m_position;
        // The lambdas in the table capture nothing, which is what lets them convert to plain
        // function pointers.
        void (*m_run)();
        const char* m_pattern;
    };
    const Case cases[] = {
        {127, [] { qor::WResource().initObjectInterface(); },
         "void qor::WResource::initObjectInterface\\(\\): assert\\(interfaceResource != NULL\\)"},
        {128, [] { qor::WDynamicResource().initObjectInterface(); },
         "void qor::WDynamicResource::initObjectInterface\\(\\): assert\\(interfaceDynamicResource != NULL\\)"},
        {129, [] { qor::WResourcesCategory().initObjectInterface(); },
         "void qor::WResourcesCategory::initObjectInterface\\(\\): assert\\(interfaceResourcesCategory != NULL\\)"},
        {130, [] { qor::WResourcesPack().initObjectInterface(); },
         "void qor::WResourcesPack::initObjectInterface\\(\\): assert\\(interfaceResourcesPack != NULL\\)"},
    };
    for (const Case& c : cases) {
        // Blanks one creator entry for the length of one case and then puts it back, so the next
        // case again has just its own entry missing.
        auto saved = m_data->m_core->m_entries[c.m_position];
        m_data->m_core->m_entries[c.m_position] = nullptr;
        WRAPPER_EXPECT_FATAL(c.m_run(), c.m_pattern);
        m_data->m_core->m_entries[c.m_position] = saved;
    }

// Name is used both as code and as text: for Resource it builds the class qor::WResource and the
// expected signature "void qor::WResource::copy_Backwards". The wrapper is fully initialised
// first, so the null source is what fails, and it is not released because the call is expected to
// end the process.
#define EXPECT_NULL_COPY_SOURCE_IS_FATAL(Name) \
    WRAPPER_EXPECT_FATAL( \
        { \
            qor::W##Name* wrapper = new qor::W##Name(); \
            wrapper->initObjectInterface(); \
            wrapper->copy_Backwards(nullptr); \
        }, \
        "void qor::W" #Name "::copy_Backwards\\(const qor::W" #Name "\\*\\): assert\\(p_src != NULL\\)");
    EXPECT_NULL_COPY_SOURCE_IS_FATAL(Resource)
    EXPECT_NULL_COPY_SOURCE_IS_FATAL(DynamicResource)
    EXPECT_NULL_COPY_SOURCE_IS_FATAL(ResourcesCategory)
    EXPECT_NULL_COPY_SOURCE_IS_FATAL(ResourcesPack)
#undef EXPECT_NULL_COPY_SOURCE_IS_FATAL
}

} // namespace
