// A resources handler for the graphics engines' tests and benches: one pack with the two categories
// the engines look in and one material in "Materials", which every attribute of a scene can share
// (as a skin's attributes share a few).
#ifndef QOR_TESTS_MATERIAL_TEST_SUPPORT_H
#define QOR_TESTS_MATERIAL_TEST_SUPPORT_H

#include "qor_resourcesCategory.h"
#include "qor_resourcesHandler.h"
#include "qor_resourcesPack.h"

namespace graphicsTest {

// A new handler (one reference, the caller's); material receives the shared material's GUID.
inline qor::ResourcesHandler* handlerWithSharedMaterial(guid_t& material)
{
    qor::ResourcesHandler* handler = new qor::ResourcesHandler();
    qor::ResourcesPack* pack = new qor::ResourcesPack();
    qor::IResourcesCategory* materials = nullptr;
    for (const char* name : {"Textures", "Materials"}) {
        qor::ResourcesCategory* category = new qor::ResourcesCategory();
        category->setName(name);
        pack->insertCategory(category);
        materials = category;
        category->release();
    }
    qor::IMaterial* shared = qor_createObject<qor::IMaterial>();
    materials->pushBackResource(shared);
    material = shared->getGUID();
    shared->release();
    handler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();
    return handler;
}

} // namespace graphicsTest

#endif
