/*
 * Checks how the resources handler creates, hands out and drops its containers, and how it looks
 * up categories by name across packs. Containers start as null and appear on the first mutable
 * access. A lookup walks the packs in order and returns a new list that the caller must release,
 * or null when nothing matches.
 */
#include "engine_test_support.h"

namespace {

class ResourcesHandlerTest : public engineTest::StartedEngine {};

// A pack holding one category of the given name (or none), added to the handler's packs.
qor::ResourcesCategory* addPack(qor::ResourcesHandler* handler, const char* categoryName)
{
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    qor::ResourcesCategory* category = nullptr;
    if (categoryName != nullptr) {
        category = new qor::ResourcesCategory();
        category->setName(qor::String(categoryName));
        pack->insertCategory(category);
        category->release();
    }
    handler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();
    return category;
}

} // namespace

TEST_F(ResourcesHandlerTest, ContainersAreMadeOnFirstMutableAccessAndCleared)
{
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    EXPECT_EQ(nullptr, handler->getResourcesPacks());
    EXPECT_EQ(nullptr, handler->getDeviceTextures());
    EXPECT_EQ(nullptr, handler->getDeviceMaterials());
    EXPECT_EQ(nullptr, handler->getDeviceTemplates());
    // With no pack list at all the lookup gives null, not an empty list.
    EXPECT_EQ(nullptr, handler->findCategoriesByName(qor::String("Templates")));

    qor::IListOfObjects* packs = handler->getMutableResourcesPacks(0);
    ASSERT_NE(nullptr, packs);
    EXPECT_TRUE(packs->isEmpty());
    EXPECT_EQ(packs, handler->getMutableResourcesPacks(0));
    EXPECT_EQ(packs, handler->getResourcesPacks());

    // With addRef the caller holds the map too.
    qor::IHashMapOfObjects<qor::IObject*>* materials = handler->getMutableDeviceMaterials(1);
    ASSERT_NE(nullptr, materials);
    // The count is of references beyond the first: handler and caller together read 1, and the
    // caller alone reads 0 after the clear. The final release then gives up the last one.
    EXPECT_EQ(1u, materials->getRefCount());
    handler->clearDeviceMaterials();
    EXPECT_EQ(nullptr, handler->getDeviceMaterials());
    EXPECT_EQ(0u, materials->getRefCount());
    materials->release();

    handler->clearResourcesPacks();
    EXPECT_EQ(nullptr, handler->getResourcesPacks());
    EXPECT_EQ(nullptr, handler->findCategoriesByName(qor::String("Templates")));
    EXPECT_NE(nullptr, handler->getMutableResourcesPacks(0));
    // Device maps that were made are released with the handler.
    handler->getMutableDeviceTextures(0);
    handler->getMutableDeviceTemplates(0);
    EXPECT_NE(nullptr, handler->getResourcesHandlerReserved());
    handler->release();
}

TEST_F(ResourcesHandlerTest, CategoriesOfANameComeInPackOrderInANewListEachCall)
{
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    qor::ResourcesCategory* first = addPack(handler, "Templates");
    addPack(handler, "Textures");
    // A pack without categories must be passed over without ending the search, or the second
    // "Templates" would be missed.
    addPack(handler, nullptr);
    qor::ResourcesCategory* second = addPack(handler, "Templates");

    qor::IListOfObjects* found = handler->findCategoriesByName(qor::String("Templates"));
    ASSERT_NE(nullptr, found);
    ASSERT_EQ(2u, found->getSize());
    EXPECT_EQ(static_cast<qor::IObject*>(first), found->frontConst());
    EXPECT_EQ(static_cast<qor::IObject*>(second), found->backConst());
    qor::IListOfObjects* again = handler->findCategoriesByName(qor::String("Templates"));
    // Both lists are still held here, so different addresses prove that a new list was made and
    // not a freed one reused.
    EXPECT_NE(found, again);
    again->release();
    found->release();
    EXPECT_EQ(nullptr, handler->findCategoriesByName(qor::String("Materials")));
    handler->release();
}

TEST_F(ResourcesHandlerTest, NullPackEntryIsFatal)
{
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    handler->getMutableResourcesPacks(0)->pushBack(nullptr);
    WRAPPER_EXPECT_FATAL(handler->findCategoriesByName(qor::String("Templates")),
                         "virtual qor::IListOfObjects\\* qor::ResourcesHandler::findCategoriesByName\\(const "
                         "qor::String&\\) const.*assert\\(\\*it != NULL\\)");
    // Takes the null entry out before the handler is released, as it is still in the list after
    // the fatal check.
    handler->getMutableResourcesPacks(0)->clear();
    handler->release();
}
