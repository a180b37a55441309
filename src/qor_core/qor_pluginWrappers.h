// Wrappers of the descriptor and plug-in interfaces: each creates its implementation through the
// core creation table and forwards every operation (qor_wrapper.h). The picture module's frame
// decoder and encoder descriptors derive from WObjectDescriptor.
#ifndef QOR_CORE_PLUGIN_WRAPPERS_H
#define QOR_CORE_PLUGIN_WRAPPERS_H

#include "qor_plugins.h"
#include "qor_wrapper.h"

// (name without W/I, operation list of the interface); all three wrap a level right above IObject
// and have only the init_This / release_This lifecycle members.
#define QOR_PLUGIN_WRAPPERS(X) \
    X(ObjectDescriptor, QOR_IOBJECT_DESCRIPTOR_OPERATIONS) \
    X(PluginModule, QOR_IPLUGIN_MODULE_OPERATIONS) \
    X(PluginModulesManager, QOR_IPLUGIN_MODULES_MANAGER_OPERATIONS)

namespace qor {

#define QOR_DECLARE_PLUGIN_WRAPPER(Name, OPERATIONS) \
    class W##Name : public WObject, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, WObject, Name, qor_createObject<qor::I##Name>(), OPERATIONS) \
        QOR_WRAPPER_INIT_RELEASE(W##Name, Name) \
    };
QOR_PLUGIN_WRAPPERS(QOR_DECLARE_PLUGIN_WRAPPER)
#undef QOR_DECLARE_PLUGIN_WRAPPER

} // namespace qor

#endif
