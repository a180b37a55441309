// The 2D engines a run draws its page with, over one resources handler, the page's embedded
// resources merged into the pack they read, and the settings of the graphics device they draw on.
#ifndef PALLIMEX_ENGINES_H
#define PALLIMEX_ENGINES_H

#include "qor_deviceRecords.h"
#include "qor_engineWrappers.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"

namespace pallimex {

// One reference each, for the caller.
struct PageEngines {
    qor::IResourcesHandler* m_resourcesHandler = nullptr;
    qor::IGenericEngine2D* m_genericEngine2D = nullptr;
    qor::IPhysicsEngine2D* m_physicsEngine2D = nullptr;
    qor::IGraphicsEngine2D* m_graphicsEngine2D = nullptr;
};

// The handler holding pack, and the generic, physics and graphics 2D engines on it (the generic and
// graphics ones on context). Null when every one was made, else the registered name of the first
// class that could not be (what was made before stays in engines for the caller to release).
const char* createPageEngines(qor::IResourcesPack* pack, qor::IGraphicsContext* context, PageEngines& engines);

// Merges the page's embedded pack, when it has one, into pack and re-targets the page's references
// at the merged resources.
void mergeEmbeddedResources(qor::IGuiPage2D<float>* page, qor::IResourcesPack* pack);

// The device settings of a run: 32-bit colour into a back buffer, no depth, stencil or stereo, and
// vertical sync as asked.
qor::GraphicsDeviceSettings getDeviceSettings(bool_t verticalSync);

} // namespace pallimex

#endif
