/*
 * Builds the objects a page is drawn with and connects them in dependency order. The resources
 * handler comes first, since each of the three engines made after it is given its pointer, and the
 * first creation that fails ends the sequence. Merging embedded resources and filling in the
 * device settings are separate steps that share no state with it.
 */
#include "pallimex_engines.h"

#include "qor_api_core.h"
#include "qor_api_physics.h"

namespace pallimex {

namespace {

// A new object of I made by the name its class registers (or through the module's creation slot of
// its interface); the name for the caller's message when it cannot be made.
template <class I, bool byName>
bool_t make(I*& made, const char*& missing)
{
    // Decided at compile time: the call not chosen is never instantiated for I.
    if constexpr (byName)
        made = qor_createObjectFromAssociatedName<I>();
    else
        made = qor_createObject<I>();
    // Written on failure only, so the caller's pointer stays null through each creation that
    // succeeds.
    if (made == nullptr) missing = qor_getNameAssociatedToType<I>(nullptr).m_data;
    return made != nullptr;
}

} // namespace

const char* createPageEngines(qor::IResourcesPack* pack, qor::IGraphicsContext* context, PageEngines& engines)
{
    const char* missing = nullptr;
    if (!make<qor::IResourcesHandler, true>(engines.m_resourcesHandler, missing)) return missing;
    // The pack is in the handler before any engine is given that handler.
    engines.m_resourcesHandler->getMutableResourcesPacks(0)->pushBack(pack);
    if (!make<qor::IGenericEngine2D, true>(engines.m_genericEngine2D, missing)) return missing;
    engines.m_genericEngine2D->setResourcesHandler(engines.m_resourcesHandler);
    engines.m_genericEngine2D->setGraphicsContext(context);
    if (!make<qor::IPhysicsEngine2D, true>(engines.m_physicsEngine2D, missing)) return missing;
    engines.m_physicsEngine2D->setResourcesHandler(engines.m_resourcesHandler);
    // Unlike the three objects above, this one is made through the creation slot of its interface,
    // not by a registered name.
    if (!make<qor::IGraphicsEngine2D, false>(engines.m_graphicsEngine2D, missing)) return missing;
    engines.m_graphicsEngine2D->setContext(context);
    engines.m_graphicsEngine2D->setResourcesHandler(engines.m_resourcesHandler);
    return nullptr;
}

void mergeEmbeddedResources(qor::IGuiPage2D<float>* page, qor::IResourcesPack* pack)
{
    const qor::IResourcesPack* embedded = page->getEmbeddedResourcesPack();
    if (embedded == nullptr) return;
    // The merge records here which GUIDs it replaced, and the page's references are then rewritten
    // from it, so the merge must run first.
    qor::HashMap<guid_t, guid_t> oldToNew;
    pack->mergeResourcesPack(embedded, oldToNew);
    page->replaceGUIDsWhereAvailable(1, oldToNew);
}

qor::GraphicsDeviceSettings getDeviceSettings(bool_t verticalSync)
{
    qor::GraphicsDeviceSettings settings;
    settings.colorFormat = qor::PIXEL_FORMAT_XRGB_32;
    settings.depthBits = 0;
    settings.stencilBits = 0;
    settings.backBuffer = 1;
    settings.stereo = 0;
    settings.reservedByte = 0;
    settings.verticalSync = verticalSync;
    return settings;
}

} // namespace pallimex
