// Plug-in modules: shared libraries that extend a program at run time through thirteen entry points
// with fixed plain names, the manager that loads them from a directory, and the object descriptor
// (a named, prioritised object that other modules' descriptors extend). Operation lists follow the
// convention of qor_api_object.h.
//
// A plug-in library exports, as extern "C" functions:
//     const char* qor_plugin_getName();                      short name
//     unsigned int qor_plugin_getMajorVersion();
//     unsigned int qor_plugin_getMinorVersion();
//     const char* qor_plugin_getLongName();
//     const char* qor_plugin_getGUID();                      8-4-4-4-12 text, or null
//     const char* qor_plugin_getDescription();
//     const char* qor_plugin_getNamespace();
//     const char* qor_plugin_getDependenciesComponentModules();  module names, comma-separated
//     const char* qor_plugin_getDependenciesPluginModules();     plug-in GUID texts, comma-separated
//     bool_t qor_plugin_initialize(qor::ApplicationData*);
//     void qor_plugin_deinitialize();
//     bool_t qor_plugin_isExtensionSupported(const char* extension, int32_t* value);
//     void* qor_plugin_getProcAddress(const char* name);
// Texts stay owned by the plug-in; a null text reads as empty. A plug-in that reports the extension
// "enum_public_objects" must give a function for "enumPublicObjects" (pluginEnumPublicObjects_FUNC).
#ifndef QOR_API_PLUGINS_H
#define QOR_API_PLUGINS_H

#include "qor_classGUIDs.h"
#include "qor_list.h"
#include "qor_api_object.h"
#include "qor_types.h"

namespace qor {

class IListOfObjects;

// Companions of the implementations, defined with them.
class ObjectDescriptorReserved;
class PluginModuleReserved;
class PluginModulesManagerReserved;

// Types of the plug-in entry points, as the framework calls them.
typedef const char* (*pluginGetText_FUNC)();
typedef unsigned int (*pluginGetVersion_FUNC)();
typedef bool_t (*pluginInitialize_FUNC)(ApplicationData* data);
typedef void (*pluginDeinitialize_FUNC)();
typedef bool_t (*pluginIsExtensionSupported_FUNC)(const char* extension, int32_t* value);
typedef void* (*pluginGetProcAddress_FUNC)(const char* name);
// The optional function of the extension "enum_public_objects"; its result is handed back unchanged.
typedef void* (*pluginEnumPublicObjects_FUNC)(const guid_t* guid);

} // namespace qor

// The entry points in the order in which a library is resolved: the first missing one rejects it.
// (name after the "qor_plugin_" prefix, function type)
#define QOR_PLUGIN_ENTRY_POINTS(X) \
    X(getName, qor::pluginGetText_FUNC) \
    X(getMajorVersion, qor::pluginGetVersion_FUNC) \
    X(getMinorVersion, qor::pluginGetVersion_FUNC) \
    X(getLongName, qor::pluginGetText_FUNC) \
    X(getGUID, qor::pluginGetText_FUNC) \
    X(getDescription, qor::pluginGetText_FUNC) \
    X(getNamespace, qor::pluginGetText_FUNC) \
    X(getDependenciesComponentModules, qor::pluginGetText_FUNC) \
    X(getDependenciesPluginModules, qor::pluginGetText_FUNC) \
    X(initialize, qor::pluginInitialize_FUNC) \
    X(deinitialize, qor::pluginDeinitialize_FUNC) \
    X(isExtensionSupported, qor::pluginIsExtensionSupported_FUNC) \
    X(getProcAddress, qor::pluginGetProcAddress_FUNC)

#define QOR_IOBJECT_DESCRIPTOR_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(int32_t, getPriority, (), (), const) \
    X(qor::ObjectDescriptorReserved*, getObjectDescriptorReserved, (), (), const)

// A module whose entry points are not resolved answers false, 0 or null.
#define QOR_IPLUGIN_MODULE_OPERATIONS(X) \
    X(bool_t, getName, (qor::String & out), (out), const) \
    X(unsigned int, getMajorVersion, (), (), const) \
    X(unsigned int, getMinorVersion, (), (), const) \
    X(bool_t, getLongName, (qor::String & out), (out), const) \
    X(bool_t, getPluginGUID, (guid_t & out), (out), const) \
    X(bool_t, getDescription, (qor::String & out), (out), const) \
    X(bool_t, getNamespace, (qor::String & out), (out), const) \
    X(bool_t, getDependenciesComponentModules, (qor::List<qor::String> & out), (out), const) \
    X(bool_t, getDependenciesPluginModules, (qor::List<guid_t> & out), (out), const) \
    X(bool_t, initialize, (qor::ApplicationData * data), (data), ) \
    X(bool_t, deinitialize, (), (), ) \
    X(bool_t, isPluginExtensionSupported, (const qor::String& extension, int32_t* value), (extension, value), ) \
    X(void*, getProcAddress, (const qor::String& name), (name), ) \
    X(void*, enumPublicObjects, (const guid_t& guid), (guid), ) \
    X(void*, getLibraryHandle, (), (), const) \
    X(bool_t, initLibrary, (void* handle), (handle), ) \
    X(qor::PluginModuleReserved*, getPluginModuleReserved, (), (), const)

// getPluginModules: the list of accepted modules (null before the first one); with the flag set the
// caller receives a reference of its own.
#define QOR_IPLUGIN_MODULES_MANAGER_OPERATIONS(X) \
    X(bool_t, loadFromDirectory, (const qor::String& directory), (directory), ) \
    X(void, initializePluginModules, (qor::ApplicationData * data), (data), ) \
    X(qor::IListOfObjects*, getPluginModules, (bool_t addReference), (addReference), const) \
    X(qor::PluginModulesManagerReserved*, getPluginModulesManagerReserved, (), (), const)

namespace qor {

class IObjectDescriptor : public virtual IObject {
public:
    QOR_IOBJECT_DESCRIPTOR_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IPluginModule : public virtual IObject {
public:
    // The class GUID every plug-in module answers to (findClassGUID).
    static const guid_t& getClassGUIDStatic() { return QOR_PLUGIN_MODULE_CLASS_GUID; }

    QOR_IPLUGIN_MODULE_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

class IPluginModulesManager : public virtual IObject {
public:
    QOR_IPLUGIN_MODULES_MANAGER_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
