/*
 * Turns plug-in libraries on disk into objects and starts them.
 * ApplicationData::pluginModulesInitialize makes the manager on first use, has it load each
 * directory in turn and only then initialises the loaded modules. For each library the manager
 * opens, a PluginModule resolves the entry points and, if it accepts the library, becomes its
 * owner and joins the manager's list. Releasing the last reference to a module frees its library,
 * so no pointer obtained from a plug-in may be used after that.
 */
#include "qor_plugins.h"

#include "qor_api_core.h"
#include "qor_backwardsReserved.h"
#include "qor_file.h"
#include "qor_log.h"
#include "qor_process.h"

namespace qor {

namespace {

// A text handed out by a plug-in; null reads as empty.
String textOf(const char* text) { return String(text != nullptr ? text : ""); }

// Assigns the text of a plug-in entry point to out; false when the entry point is not resolved.
bool_t assignEntryPointText(pluginGetText_FUNC entryPoint, String& out)
{
    // An unresolved entry point leaves out as the caller passed it, so callers go by the return
    // value. A resolved one that returns null still counts as success and gives the empty text.
    if (entryPoint == nullptr) return 0;
    out = textOf(entryPoint());
    return 1;
}

// The plug-in's comma-separated text split into its pieces ("a, b" gives "a" and "b").
void splitEntryPointText(pluginGetText_FUNC entryPoint, List<String>& pieces)
{
    // The entry point is called without a null test; both dependency getters make that test before
    // they come here.
    textOf(entryPoint()).parseCsvString(',', pieces);
}

const char* const ENUM_PUBLIC_OBJECTS_EXTENSION = "enum_public_objects";
const char* const ENUM_PUBLIC_OBJECTS_FUNCTION = "enumPublicObjects";
// Written without the dot, because loadFromDirectory compares it with the text after the last dot:
// "a.so" matches, while "a.so.1" yields "1" and is passed over.
const char* const PLUGIN_LIBRARY_EXTENSION = "so";

} // namespace

#define QOR_DEFINE_PLUGIN_CLASS_IDENTITY(Class, Interface, classGUID) \
    QOR_DEFINE_OBJECT_LIFECYCLE(Class, Object) \
    QOR_DEFINE_OBJECT_NAMES(Class, Object, Interface, classGUID)

// ---- ObjectDescriptor

QOR_DEFINE_PLUGIN_CLASS_IDENTITY(ObjectDescriptor, IObjectDescriptor, QOR_OBJECT_DESCRIPTOR_CLASS_GUID)

ObjectDescriptor::ObjectDescriptor() : m_objectDescriptorReserved(nullptr)
{
    // The companion is made before init_This and released after release_This, so it exists during
    // both. The other two classes here keep the same order.
    m_objectDescriptorReserved = new ObjectDescriptorReserved(this);
    ObjectDescriptor::init_This();
}

ObjectDescriptor::~ObjectDescriptor()
{
    ObjectDescriptor::release_This();
    m_objectDescriptorReserved->release();
}

const String& ObjectDescriptor::getName() const
{
    // The getter returns a reference, so the empty text must outlive the call.
    static const String emptyName("");
    return emptyName;
}

int32_t ObjectDescriptor::getPriority() const { return 0; }

ObjectDescriptorReserved* ObjectDescriptor::getObjectDescriptorReserved() const { return m_objectDescriptorReserved; }

// ---- PluginModule

QOR_DEFINE_PLUGIN_CLASS_IDENTITY(PluginModule, IPluginModule, QOR_PLUGIN_MODULE_CLASS_GUID)

PluginModule::PluginModule() : m_libraryHandle(nullptr), m_pluginModuleReserved(nullptr)
{
    m_pluginModuleReserved = new PluginModuleReserved(this);
    PluginModule::init_This();
}

PluginModule::~PluginModule()
{
    PluginModule::release_This();
    m_pluginModuleReserved->release();
}

// Only resets the fields and frees nothing: a module that holds a library has to go through
// release_This first.
void PluginModule::init_This()
{
    forgetEntryPoints();
    m_libraryHandle = nullptr;
}

void PluginModule::release_This()
{
    // The entry points live in the library: forget them before it goes.
    forgetEntryPoints();
    // Nulling the handle afterwards makes a second release_This do nothing, so the library is
    // freed once.
    if (m_libraryHandle != nullptr) qor_freeLibrary(m_libraryHandle);
    m_libraryHandle = nullptr;
}

void PluginModule::forgetEntryPoints()
{
// Expands to one assignment per row of the entry point table, so a row added there is reset here
// without further change.
#define QOR_FORGET_PLUGIN_ENTRY_POINT(name, type) m_qor_plugin_##name = nullptr;
    QOR_PLUGIN_ENTRY_POINTS(QOR_FORGET_PLUGIN_ENTRY_POINT)
#undef QOR_FORGET_PLUGIN_ENTRY_POINT
    m_enumPublicObjects = nullptr;
}

// Stops at the first missing symbol and leaves the pointers found before it set, so the caller
// must call forgetEntryPoints on failure. The returned name is a string literal and needs no
// freeing.
const char* PluginModule::resolveEntryPoints(void* handle)
{
// A row named getName looks up the symbol "qor_plugin_getName" and stores it in
// m_qor_plugin_getName; the casts rely on the table's type matching the plug-in's function.
#define QOR_RESOLVE_PLUGIN_ENTRY_POINT(name, type) \
    m_qor_plugin_##name = reinterpret_cast<type>(qor_getProcAddress(handle, String("qor_plugin_" #name))); \
    if (m_qor_plugin_##name == nullptr) return "qor_plugin_" #name;
    QOR_PLUGIN_ENTRY_POINTS(QOR_RESOLVE_PLUGIN_ENTRY_POINT)
#undef QOR_RESOLVE_PLUGIN_ENTRY_POINT
    return nullptr;
}

// Accepts a library or leaves the module empty. On 0 the handle still belongs to the caller, who
// must free it; on 1 the module frees it in release_This.
bool_t PluginModule::initLibrary(void* handle)
{
    // A class that extends the module through its wrapper answers the extension questions.
    IPluginModule* topLevel = dynamic_cast<IPluginModule*>(getTLIObject());
    if (topLevel == nullptr) topLevel = this;

    // This has to come before the extension questions: isPluginExtensionSupported and
    // getProcAddress go through pointers set here and would answer 0 and null without them.
    const char* missing = resolveEntryPoints(handle);
    if (missing != nullptr) {
        QOR_LOG_WARNING("Unable to load %s. Invalid plugin module", missing);
        forgetEntryPoints();
        m_libraryHandle = nullptr;
        return 0;
    }
    if (topLevel->isPluginExtensionSupported(String(ENUM_PUBLIC_OBJECTS_EXTENSION), nullptr)) {
        // The function is asked of the plug-in's own getProcAddress entry point, not looked up as
        // a library symbol.
        void* function = topLevel->getProcAddress(String(ENUM_PUBLIC_OBJECTS_FUNCTION));
        m_enumPublicObjects = reinterpret_cast<pluginEnumPublicObjects_FUNC>(function);
        // A plug-in may lack the extension, but one that claims it and then gives no function is
        // refused as a whole.
        if (m_enumPublicObjects == nullptr) {
            QOR_LOG_WARNING("Unable to load enumPublicObjects with supported extension enum_public_objects. Invalid "
                            "plugin module");
            forgetEntryPoints();
            m_libraryHandle = nullptr;
            return 0;
        }
    }
    m_libraryHandle = handle;
    return 1;
}

bool_t PluginModule::getName(String& out) const { return assignEntryPointText(m_qor_plugin_getName, out); }

// 0 stands for an unresolved entry point as well as for a real version 0.
unsigned int PluginModule::getMajorVersion() const
{
    return m_qor_plugin_getMajorVersion != nullptr ? m_qor_plugin_getMajorVersion() : 0;
}

unsigned int PluginModule::getMinorVersion() const
{
    return m_qor_plugin_getMinorVersion != nullptr ? m_qor_plugin_getMinorVersion() : 0;
}

bool_t PluginModule::getLongName(String& out) const { return assignEntryPointText(m_qor_plugin_getLongName, out); }

bool_t PluginModule::getPluginGUID(guid_t& out) const
{
    if (m_qor_plugin_getGUID == nullptr) return 0;
    // A partial text sets the bytes it gives and leaves the others as they were.
    out.fromString(m_qor_plugin_getGUID());
    return 1;
}

bool_t PluginModule::getDescription(String& out) const
{
    return assignEntryPointText(m_qor_plugin_getDescription, out);
}

bool_t PluginModule::getNamespace(String& out) const { return assignEntryPointText(m_qor_plugin_getNamespace, out); }

bool_t PluginModule::getDependenciesComponentModules(List<String>& out) const
{
    // 0 means that the plug-in could not be asked; a plug-in without dependencies still gives 1.
    if (m_qor_plugin_getDependenciesComponentModules == nullptr) return 0;
    splitEntryPointText(m_qor_plugin_getDependenciesComponentModules, out);
    return 1;
}

bool_t PluginModule::getDependenciesPluginModules(List<guid_t>& out) const
{
    if (m_qor_plugin_getDependenciesPluginModules == nullptr) return 0;
    List<String> pieces;
    splitEntryPointText(m_qor_plugin_getDependenciesPluginModules, pieces);
    for (List<String>::iterator piece = pieces.begin(); piece != pieces.end(); ++piece) {
        // Zeroed for each piece, so bytes that a partial text does not give are 0 here, whereas
        // getPluginGUID keeps the caller's bytes.
        guid_t guid = {};
        guid.fromString((*piece).m_data);
        out.pushBack(guid);
    }
    return 1;
}

bool_t PluginModule::initialize(ApplicationData* data)
{
    // An unresolved entry point counts as a failed start, which makes initializePluginModules drop
    // the module.
    return m_qor_plugin_initialize != nullptr ? m_qor_plugin_initialize(data) : 0;
}

bool_t PluginModule::deinitialize()
{
    if (m_qor_plugin_deinitialize == nullptr) return 0;
    // 1 says only that the plug-in was called; a result of the call itself is not looked at.
    m_qor_plugin_deinitialize();
    return 1;
}

bool_t PluginModule::isPluginExtensionSupported(const String& extension, int32_t* value)
{
    // The value pointer is passed on untested, and initLibrary passes null, so a plug-in has to
    // accept a null value.
    return m_qor_plugin_isExtensionSupported != nullptr ? m_qor_plugin_isExtensionSupported(extension.m_data, value)
                                                        : 0;
}

void* PluginModule::getProcAddress(const String& name)
{
    return m_qor_plugin_getProcAddress != nullptr ? m_qor_plugin_getProcAddress(name.m_data) : nullptr;
}

void* PluginModule::enumPublicObjects(const guid_t& guid)
{
    // Stays null unless initLibrary found the extension supported.
    return m_enumPublicObjects != nullptr ? m_enumPublicObjects(&guid) : nullptr;
}

void* PluginModule::getLibraryHandle() const { return m_libraryHandle; }

PluginModuleReserved* PluginModule::getPluginModuleReserved() const { return m_pluginModuleReserved; }

// ---- PluginModulesManager

QOR_DEFINE_PLUGIN_CLASS_IDENTITY(PluginModulesManager, IPluginModulesManager, QOR_PLUGIN_MODULES_MANAGER_CLASS_GUID)

PluginModulesManager::PluginModulesManager() : m_pluginModules(nullptr), m_pluginModulesManagerReserved(nullptr)
{
    m_pluginModulesManagerReserved = new PluginModulesManagerReserved(this);
    PluginModulesManager::init_This();
}

PluginModulesManager::~PluginModulesManager()
{
    PluginModulesManager::release_This();
    m_pluginModulesManagerReserved->release();
}

void PluginModulesManager::init_This() { m_pluginModules = nullptr; }

void PluginModulesManager::release_This()
{
    // Drops the list's references; a module that someone else also holds stays loaded until that
    // reference goes.
    if (m_pluginModules != nullptr) m_pluginModules->release();
    m_pluginModules = nullptr;
}

// Fails only when the directory cannot be listed. Libraries that do not load or are refused are
// logged and skipped, and the result is still 1.
bool_t PluginModulesManager::loadFromDirectory(const String& directory)
{
    String path;
    // A relative directory is taken from the process directory; an absolute one is appended to an
    // empty path and so stays as given.
    if (!directory.isAbsolutePath()) qor_getApplicationProcessDirectory(path);
    path += directory;
    path.setCoherentPathSlashes();

    List<String> entries;
    if (!qor_getFilesListInDirectory(path, entries, 0)) {
        QOR_LOG_WARNING("Unable to get files in directory: %s", path.m_data);
        return 0;
    }
    const String libraryExtension(PLUGIN_LIBRARY_EXTENSION);
    for (List<String>::iterator entry = entries.begin(); entry != entries.end(); ++entry) {
        const String& entryPath = *entry;
        // The text after the last "."; letter case counts.
        if (entryPath.getSeparatedStringRight('.', nullptr, 1) != libraryExtension) continue;

        QOR_LOG_INFO("Loading plugin module: %s", entryPath.m_data);
        void* library = qor_loadLibrary(entryPath, 1, 0, 0);
        if (library == nullptr) {
            QOR_LOG_WARNING("Unable to load library. Skip plugin module: %s", entryPath.m_data);
            continue;
        }
        IPluginModule* module = qor_createObject<IPluginModule>();
        // A null module takes the failure branch too, so the library is freed there even when no
        // module could be made.
        if (module != nullptr && module->initLibrary(library)) {
            // Made with the first accepted module, which is why a null list means that nothing has
            // been loaded.
            if (m_pluginModules == nullptr) m_pluginModules = qor_createObject<IListOfObjects>();
            // Without a list the module goes with its creation reference below.
            if (m_pluginModules != nullptr) m_pluginModules->pushBack(module);
        } else {
            QOR_LOG_WARNING("Unable to init plugin module from library. Skip plugin module: %s", entryPath.m_data);
            // The refused module holds no handle, so its release below does not free the library a
            // second time.
            qor_freeLibrary(library);
        }
        // The list holds the only reference from here on.
        if (module != nullptr) module->release();
    }
    return 1;
}

void PluginModulesManager::initializePluginModules(ApplicationData* data)
{
    if (m_pluginModules == nullptr) {
        QOR_LOG_INFO("No plugin modules to initialize");
        return;
    }
    // The list is not changed during the walk: failed modules are removed after it.
    List<IObject*> failed;
    for (ListOfObjectsIterator it = m_pluginModules->begin(); it != m_pluginModules->end(); ++it) {
        QOR_ASSERT(*it != NULL);
        QOR_ASSERT((*it)->findClassGUID(IPluginModule::getClassGUIDStatic()));
        IPluginModule* module = dynamic_cast<IPluginModule*>(*it);
        QOR_ASSERT(module != NULL);
        if (!module->initialize(data)) {
            String name;
            module->getName(name);
            QOR_LOG_WARNING("Unable to initialize plugin module:%s. Remove from the list", name.m_data);
            // Stored without a reference of its own; the module list keeps the object alive until
            // the removal below.
            failed.pushBack(*it);
        }
    }
    // Each position is looked up afresh, so an earlier removal cannot leave a stale iterator
    // behind.
    for (List<IObject*>::iterator itr = failed.begin(); itr != failed.end(); ++itr) {
        QOR_ASSERT(*itr != NULL);
        QOR_ASSERT((*itr)->findClassGUID(IPluginModule::getClassGUIDStatic()));
        // Releases the list's reference, which destroys the module and unloads its library.
        ListOfObjectsIterator position = m_pluginModules->find(*itr);
        if (position != m_pluginModules->end()) m_pluginModules->remove(position);
    }
}

// May return null. With addReference the caller must release the list; without it the pointer is
// borrowed from the manager.
IListOfObjects* PluginModulesManager::getPluginModules(bool_t addReference) const
{
    if (m_pluginModules != nullptr && addReference) m_pluginModules->addRef();
    return m_pluginModules;
}

PluginModulesManagerReserved* PluginModulesManager::getPluginModulesManagerReserved() const
{
    return m_pluginModulesManagerReserved;
}

#undef QOR_DEFINE_PLUGIN_CLASS_IDENTITY

// ---- ApplicationData's plug-in start

// Defined with the core module, not with the registry: the manager is made through the core
// creation table, and the common module never calls this member.
bool_t ApplicationData::pluginModulesInitialize(const List<String>& directories)
{
    if (m_pluginModulesManager == nullptr) {
        m_pluginModulesManager = qor_createObject<IPluginModulesManager>();
        if (m_pluginModulesManager == nullptr) {
            QOR_LOG_WARNING("Unable to create PluginModulesManager. Maybe core module is not initialized yet");
            return 0;
        }
    }
    for (List<String>::const_iterator directory = directories.beginConst(); directory != directories.endConst();
         ++directory) {
        // The first directory that cannot be listed ends the start. With "a" readable and "b" not,
        // the modules of "a" stay loaded in the manager but are not initialised.
        if (!m_pluginModulesManager->loadFromDirectory(*directory)) return 0;
    }
    // Runs after the last directory, so each plug-in starts with the libraries of the whole set
    // already loaded.
    m_pluginModulesManager->initializePluginModules(this);
    return 1;
}

} // namespace qor
