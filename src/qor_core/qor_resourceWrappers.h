// Wrappers of the resource interfaces. WResource is the base through which other modules build
// their resource classes (materials, textures, templates): such a class derives from it and chains
// its copy and serialization levels first, so the core resource block travels with its own fields.
// The other three are handles on the core objects.
#ifndef QOR_CORE_RESOURCE_WRAPPERS_H
#define QOR_CORE_RESOURCE_WRAPPERS_H

#include "qor_api_resources.h"
#include "qor_dynamicResource.h"
#include "qor_resource.h"
#include "qor_resourcesCategory.h"
#include "qor_resourcesPack.h"
#include "qor_wrapper.h"

// (name without W/I, base wrapper, operation list of the interface's own level); all serializable.
#define QOR_RESOURCE_WRAPPERS(X) \
    X(Resource, WObject, QOR_IRESOURCE_OPERATIONS) \
    X(DynamicResource, WResource, QOR_IDYNAMIC_RESOURCE_OPERATIONS) \
    X(ResourcesCategory, WObject, QOR_IRESOURCES_CATEGORY_OPERATIONS) \
    X(ResourcesPack, WObject, QOR_IRESOURCES_PACK_OPERATIONS)

namespace qor {

#define QOR_DECLARE_RESOURCE_WRAPPER(Name, Base, OPERATIONS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        QOR_WRAPPER_SERIALIZABLE(W##Name, Name) \
    };
QOR_RESOURCE_WRAPPERS(QOR_DECLARE_RESOURCE_WRAPPER)
#undef QOR_DECLARE_RESOURCE_WRAPPER

} // namespace qor

#endif
