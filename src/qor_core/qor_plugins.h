// qor::PluginModule (the entry points of one loaded plug-in library as object operations),
// qor::PluginModulesManager (loads every "so" library of a directory and initialises the accepted
// modules) and qor::ObjectDescriptor (base of the named, prioritised descriptors of other modules).
#ifndef QOR_CORE_PLUGINS_H
#define QOR_CORE_PLUGINS_H

#include "qor_api_plugins.h"
#include "qor_api_containers.h"
#include "qor_object.h"

namespace qor {

class ObjectDescriptor;
class PluginModule;
class PluginModulesManager;

class ObjectDescriptorReserved : public Reserved<ObjectDescriptor> {
public:
    explicit ObjectDescriptorReserved(ObjectDescriptor* owner) : Reserved<ObjectDescriptor>(owner) {}
};

class PluginModuleReserved : public Reserved<PluginModule> {
public:
    explicit PluginModuleReserved(PluginModule* owner) : Reserved<PluginModule>(owner) {}
};

class PluginModulesManagerReserved : public Reserved<PluginModulesManager> {
public:
    explicit PluginModulesManagerReserved(PluginModulesManager* owner) : Reserved<PluginModulesManager>(owner) {}
};

// The identity operations of the three classes (own class GUID and registered name); copying,
// serialisation and the GUID walks are those of qor::Object.
#define QOR_DECLARE_PLUGIN_CLASS_IDENTITY() \
    void clear() override; \
    IObject* clone() const override; \
    const String& getClassName() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override;

class ObjectDescriptor : public Object, public virtual IObjectDescriptor {
public:
    ObjectDescriptor();
    ~ObjectDescriptor() override;

    QOR_DECLARE_PLUGIN_CLASS_IDENTITY()
    QOR_IOBJECT_DESCRIPTOR_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This() {}
    void release_This() {}

    ObjectDescriptorReserved* m_objectDescriptorReserved;

private:
    ObjectDescriptor(const ObjectDescriptor&) = delete;
    ObjectDescriptor& operator=(const ObjectDescriptor&) = delete;
};

class PluginModule : public Object, public virtual IPluginModule {
public:
    PluginModule();
    // Unloads an accepted library.
    ~PluginModule() override;

    QOR_DECLARE_PLUGIN_CLASS_IDENTITY()
    QOR_IPLUGIN_MODULE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    // Unloads an accepted library and forgets every entry point.
    void release_This();

    // One pointer per entry point (m_qor_plugin_getName ...), null until resolved.
#define QOR_DECLARE_PLUGIN_ENTRY_POINT_FIELD(name, type) type m_qor_plugin_##name;
    QOR_PLUGIN_ENTRY_POINTS(QOR_DECLARE_PLUGIN_ENTRY_POINT_FIELD)
#undef QOR_DECLARE_PLUGIN_ENTRY_POINT_FIELD
    pluginEnumPublicObjects_FUNC m_enumPublicObjects;
    // Set only once the library is accepted; the module then owns it.
    void* m_libraryHandle;
    PluginModuleReserved* m_pluginModuleReserved;

private:
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Looks the entry points up in table order; the symbol name of the first missing one, else null.
    const char* resolveEntryPoints(void* handle);
    void forgetEntryPoints();
};

class PluginModulesManager : public Object, public virtual IPluginModulesManager {
public:
    PluginModulesManager();
    // Releases the module list and with it every module (which unloads its library).
    ~PluginModulesManager() override;

    QOR_DECLARE_PLUGIN_CLASS_IDENTITY()
    QOR_IPLUGIN_MODULES_MANAGER_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    void release_This();

    // One counted reference per accepted module, in loading order; null until the first one.
    IListOfObjects* m_pluginModules;
    PluginModulesManagerReserved* m_pluginModulesManagerReserved;

private:
    PluginModulesManager(const PluginModulesManager&) = delete;
    PluginModulesManager& operator=(const PluginModulesManager&) = delete;
};

} // namespace qor

#endif
