// qor::ResourcesHandler: the resources packs the engines look templates, textures and materials
// up in, and the maps of the device objects made from them. Registered under "ResourcesHandler".
#ifndef QOR_ENGINE_RESOURCES_HANDLER_H
#define QOR_ENGINE_RESOURCES_HANDLER_H

#include "qor_engineShared.h"

namespace qor {

class ResourcesHandler;
typedef EngineReserved<ResourcesHandler, ResourcesHandlerReserved> ResourcesHandlerCompanion;

class ResourcesHandler : public WObject, public virtual IResourcesHandler {
public:
    ResourcesHandler();
    ~ResourcesHandler() override;

    QOR_DECLARE_ENGINE_CLASS_IDENTITY()
    QOR_IRESOURCES_HANDLER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    // One reference each on the containers the handler made; null until made.
    IListOfObjects* m_resourcesPacks;
    IHashMapOfObjects<IObject*>* m_deviceTextures;
    IHashMapOfObjects<IObject*>* m_deviceMaterials;
    IHashMapOfObjects<IObject*>* m_deviceTemplates;
    ResourcesHandlerCompanion* m_resourcesHandlerReserved;

private:
    ResourcesHandler(const ResourcesHandler&) = delete;
    ResourcesHandler& operator=(const ResourcesHandler&) = delete;
};

} // namespace qor

#endif
