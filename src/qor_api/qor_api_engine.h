// The engine module's interfaces: the resources handler that holds the loaded resources packs and
// the device objects made from them, and the generic 2D and 3D engines that lay out a scene every
// frame. The engine module registers its classes under the names below; objects are created by
// name. Operation lists follow qor_api_object.h.
#ifndef QOR_API_ENGINE_H
#define QOR_API_ENGINE_H

#include "qor_api_picture.h"
#include "qor_api_project.h"

namespace qor {

class IGraphicsContext;
class IGraphicsEngine;

class IResourcesHandler;
class IGenericEngine2D;
class IGenericEngine3D;

// The engines' companions carry the init and release levels of their owner, and their own release.
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(ResourcesHandler)
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(GenericEngine2D)
QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(GenericEngine3D)

} // namespace qor

// A map of device objects keyed by the system object they were made from: the map or null; the
// map, made when missing, with a reference for the caller when addRef is set; release it.
#define QOR_RESOURCES_HANDLER_DEVICE_MAP_OPERATIONS(X, Name) \
    X(qor::IHashMapOfObjects<qor::IObject*>*, get##Name, (), (), const) \
    X(qor::IHashMapOfObjects<qor::IObject*>*, getMutable##Name, (bool_t addRef), (addRef), ) \
    X(void, clear##Name, (), (), )

// findCategoriesByName hands the caller a new list that it owns.
#define QOR_IRESOURCES_HANDLER_OPERATIONS(X) \
    X(qor::IListOfObjects*, getResourcesPacks, (), (), const) \
    X(qor::IListOfObjects*, getMutableResourcesPacks, (bool_t addRef), (addRef), ) \
    X(void, clearResourcesPacks, (), (), ) \
    X(qor::IListOfObjects*, findCategoriesByName, (const qor::String& name), (name), const) \
    QOR_RESOURCES_HANDLER_DEVICE_MAP_OPERATIONS(X, DeviceTextures) \
    QOR_RESOURCES_HANDLER_DEVICE_MAP_OPERATIONS(X, DeviceMaterials) \
    QOR_RESOURCES_HANDLER_DEVICE_MAP_OPERATIONS(X, DeviceTemplates) \
    X(qor::ResourcesHandlerReserved*, getResourcesHandlerReserved, (), (), const)

// The operations the 2D and 3D engines share, up to the current scene; the getters add a reference
// for the caller when addRef is set.
#define QOR_GENERIC_ENGINE_OPERATIONS(X) \
    X(qor::IResourcesHandler*, getResourcesHandler, (bool_t addRef), (addRef), const) \
    X(bool_t, setResourcesHandler, (qor::IResourcesHandler* handler), (handler), ) \
    X(qor::IGraphicsContext*, getGraphicsContext, (bool_t addRef), (addRef), const) \
    X(void, setGraphicsContext, (qor::IGraphicsContext* context), (context), ) \
    X(qor::IGraphicsEngine*, getGraphicsEngine, (bool_t addRef), (addRef), const) \
    X(void, setGraphicsEngine, (qor::IGraphicsEngine* engine), (engine), ) \
    X(bool_t, beginIteration, (), (), ) \
    X(void, endIteration, (), (), ) \
    X(qor::IResource*, relocateTemplateReference, (qor::ObjectGUIDReference* reference), (reference), ) \
    X(qor::IScene*, getCurrentScene, (bool_t addRef), (addRef), const) \
    X(void, setCurrentScene, (qor::IScene* scene), (scene), )

// Only the 2D engine turns layout units into device pixels.
#define QOR_IGENERIC_ENGINE2D_OPERATIONS(X) \
    QOR_GENERIC_ENGINE_OPERATIONS(X) \
    X(double, getDisplayScaling, (), (), const) \
    X(void, setDisplayScaling, (double scaling), (scaling), ) \
    X(qor::GenericEngine2DReserved*, getGenericEngine2DReserved, (), (), const)

#define QOR_IGENERIC_ENGINE3D_OPERATIONS(X) \
    QOR_GENERIC_ENGINE_OPERATIONS(X) \
    X(qor::GenericEngine3DReserved*, getGenericEngine3DReserved, (), (), const)

// (interface name without I, base interface, operations, class GUID, registered name)
#define QOR_ENGINE_INTERFACES(X) \
    X(ResourcesHandler, IObject, QOR_IRESOURCES_HANDLER_OPERATIONS, QOR_RESOURCES_HANDLER_CLASS_GUID, \
      "ResourcesHandler") \
    X(GenericEngine2D, IObject, QOR_IGENERIC_ENGINE2D_OPERATIONS, QOR_GENERIC_ENGINE_2D_CLASS_GUID, \
      "GenericEngine2D") \
    X(GenericEngine3D, IObject, QOR_IGENERIC_ENGINE3D_OPERATIONS, QOR_GENERIC_ENGINE_3D_CLASS_GUID, \
      "GenericEngine3D")

// A row (name without I, base interface, operations, class GUID, registered name) declares the
// interface (in namespace qor) and its type name (outside).
#define QOR_DECLARE_NAMED_INTERFACE(Name, Base, OPERATIONS, classGUID, registeredName) \
    QOR_DECLARE_PROJECT_INTERFACE(Name, Base, OPERATIONS, classGUID)
#define QOR_DECLARE_NAMED_INTERFACE_NAME(Name, Base, OPERATIONS, classGUID, registeredName) \
    QOR_DECLARE_NAME_ASSOCIATED_TO_TYPE(qor::I##Name, registeredName)

namespace qor {
QOR_ENGINE_INTERFACES(QOR_DECLARE_NAMED_INTERFACE)
} // namespace qor
QOR_ENGINE_INTERFACES(QOR_DECLARE_NAMED_INTERFACE_NAME)

#endif
