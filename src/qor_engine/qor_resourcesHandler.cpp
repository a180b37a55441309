/*
 * Keeps a list of resources packs and three maps of device objects, and searches the packs for
 * categories by name. The four containers share one life cycle: null at first, made on first
 * mutable access, released and set back to null on clearing or destruction. Plain getters don't
 * create anything, so their callers have to expect null.
 */
#include "qor_resourcesHandler.h"

namespace qor {

namespace {

const char* const FIND_CATEGORIES_BY_NAME_SIGNATURE =
    "virtual qor::IListOfObjects* qor::ResourcesHandler::findCategoriesByName(const qor::String&) const";

// A container of the handler, made on first mutable access.
template <class Container>
Container* getMutableContainer(Container*& container, bool_t addRef)
{
    // The container arrives as a reference to the pointer, so the new object lands in the
    // handler's own field and later calls find it there.
    if (container == nullptr) container = qor_createObject<Container>();
    return getEngineLink(container, addRef);
}

template <class Container>
void clearContainer(Container*& container)
{
    // Resetting to null makes a second call harmless and lets the next mutable access start with a
    // new, empty container.
    if (container != nullptr) container->release();
    container = nullptr;
}

} // namespace

ResourcesHandler::ResourcesHandler()
    : m_resourcesPacks(nullptr), m_deviceTextures(nullptr), m_deviceMaterials(nullptr), m_deviceTemplates(nullptr),
      m_resourcesHandlerReserved(nullptr)
{
    WObject::initObjectInterface();
    m_resourcesHandlerReserved = new ResourcesHandlerCompanion(this);
    ResourcesHandler::init_This();
}

ResourcesHandler::~ResourcesHandler()
{
    // The containers are released before the companion, mirroring the constructor.
    ResourcesHandler::release_This();
    m_resourcesHandlerReserved->release();
}

QOR_DEFINE_ENGINE_CLASS_IDENTITY(ResourcesHandler, IResourcesHandler, QOR_RESOURCES_HANDLER_CLASS_GUID)

void ResourcesHandler::init_This()
{
    // Overwrites the pointers without releasing them, so on a handler that already holds
    // containers release_This has to run first, or their references are lost.
    m_resourcesPacks = nullptr;
    m_deviceTextures = nullptr;
    m_deviceMaterials = nullptr;
    m_deviceTemplates = nullptr;
}

void ResourcesHandler::release_This()
{
    clearContainer(m_resourcesPacks);
    clearContainer(m_deviceTextures);
    clearContainer(m_deviceMaterials);
    clearContainer(m_deviceTemplates);
}

IListOfObjects* ResourcesHandler::getResourcesPacks() const { return m_resourcesPacks; }
IListOfObjects* ResourcesHandler::getMutableResourcesPacks(bool_t addRef)
{
    return getMutableContainer(m_resourcesPacks, addRef);
}
void ResourcesHandler::clearResourcesPacks() { clearContainer(m_resourcesPacks); }

IListOfObjects* ResourcesHandler::findCategoriesByName(const String& name) const
{
    if (m_resourcesPacks == nullptr) return nullptr;
    // Made at the first match, so the result is null, not an empty list, when no pack has the
    // category. The handler keeps no pointer to the list, which leaves its release to the caller.
    // With three packs of which two know the name, it holds two categories in pack order.
    IListOfObjects* categories = nullptr;
    for (ListOfObjectsIterator it = m_resourcesPacks->beginConst(); it != m_resourcesPacks->endConst(); ++it) {
        // The list holds resources packs only: anything else is as broken as a null entry.
        IResourcesPack* pack = interfaceCast<IResourcesPack*>(*it);
        if (pack == NULL) qor_assertFailed(FIND_CATEGORIES_BY_NAME_SIGNATURE, "*it != NULL");
        IResourcesCategory* category = pack->getCategory(0, name);
        if (category == nullptr) continue;
        if (categories == nullptr) categories = qor_createObject<IListOfObjects>();
        if (categories != nullptr) categories->pushBack(category);
    }
    return categories;
}

// Generates the plain getter, the creating getter and the clearing method for one map; the member
// name is pasted in, so the helpers work on the field itself.
#define QOR_DEFINE_RESOURCES_HANDLER_DEVICE_MAP(Name, member) \
    IHashMapOfObjects<IObject*>* ResourcesHandler::get##Name() const { return member; } \
    IHashMapOfObjects<IObject*>* ResourcesHandler::getMutable##Name(bool_t addRef) \
    { \
        return getMutableContainer(member, addRef); \
    } \
    void ResourcesHandler::clear##Name() { clearContainer(member); }
QOR_DEFINE_RESOURCES_HANDLER_DEVICE_MAP(DeviceTextures, m_deviceTextures)
QOR_DEFINE_RESOURCES_HANDLER_DEVICE_MAP(DeviceMaterials, m_deviceMaterials)
QOR_DEFINE_RESOURCES_HANDLER_DEVICE_MAP(DeviceTemplates, m_deviceTemplates)
#undef QOR_DEFINE_RESOURCES_HANDLER_DEVICE_MAP

ResourcesHandlerReserved* ResourcesHandler::getResourcesHandlerReserved() const { return m_resourcesHandlerReserved; }

} // namespace qor
