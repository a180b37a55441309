/*
 * Keeps the device textures, device materials and uniform buffers of a material attribute in step
 * with its system resources. An iteration opens with beginIteration, which fetches the category
 * lists that resolveByGUID searches. Within it, updateMaterialAssociatedToAttribute rebinds the
 * attribute's references by GUID and creates or updates their device objects through the graphics
 * context; device textures and materials are kept in the resources handler's maps, keyed by system
 * object. endIteration then sweeps the lists: it clears dirty flags, removes resources awaiting
 * deletion and drops the unpacked content of dynamic resources not recorded as used.
 */
#include "qor_graphicsEngine.h"

#include "qor_backwardsReserved.h"
#include "qor_guid.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_valueControls.h"

namespace qor {

namespace {

// How one resolution failed; the rows of the message table.
enum ResolveFailure {
    // The value is the row in g_resolveMessages: NOT_FOUND is 1 and picks the second row. A new
    // failure needs its row at the same position, since a row missing at the end would be
    // zero-filled and leave a null format.
    NO_CATEGORY_LIST,
    NOT_FOUND,
    UNABLE_TO_UNPACK,
    UNPACKED_NULL,
    UNPACKED_NOT_VALID,
    NOT_VALID,
    RESOLVE_FAILURE_COUNT
};

// What a message prints: the reference's GUID, the caller's name for the attribute, or both.
enum class MessageArguments { GUID, NAME, GUID_NAME };

struct ResolveMessage {
    const char* m_format;
    // Must agree with the %s marks in m_format. Only NAME changes what is passed first; GUID and
    // GUID_NAME both start with the GUID, and a format with a single %s leaves the name after it
    // unused.
    MessageArguments m_arguments;
};

#define QOR_GUID_MESSAGE(text) {text, MessageArguments::GUID}
const ResolveMessage TEXTURE_NO_CATEGORY =
    QOR_GUID_MESSAGE("There is no textures category on current resources packs. Cannot find texture with guid:%s");
const ResolveMessage UNPACK_FAILED =
    QOR_GUID_MESSAGE("Unable to unpack content from dynamic resource with guid:%s. Set object reference to NULL.");
const ResolveMessage UNPACKED_IS_NULL =
    QOR_GUID_MESSAGE("Unpacked content from dynamic resource with guid:%s is NULL. Set object reference to NULL.");
const ResolveMessage UNPACKED_NOT_TEXTURE = QOR_GUID_MESSAGE(
    "Unpacked content from dynamic resource with guid:%s is not valid texture. Set object reference to NULL.");
const ResolveMessage TEXTURE_NOT_VALID =
    QOR_GUID_MESSAGE("Texture with guid:%s is not valid texture. Set object reference to NULL.");

// Rows by ResolveFailure, columns by GraphicsEngine::Resolver.
const ResolveMessage g_resolveMessages[RESOLVE_FAILURE_COUNT][3] = {
    {TEXTURE_NO_CATEGORY, TEXTURE_NO_CATEGORY,
     {"There is no materials category on current resources packs. Cannot set the device material for %s",
      MessageArguments::NAME}},
    {QOR_GUID_MESSAGE("System texture with guid:%s cannot be found in textures category. Cannot set the device "
                      "texture"),
     {"System texture with guid:%s cannot be found in textures category. Cannot set the device texture for %s",
      MessageArguments::GUID_NAME},
     {"System material with guid:%s cannot be found in materials category on current resource. Cannot set the "
      "device material for %s",
      MessageArguments::GUID_NAME}},
    {UNPACK_FAILED, UNPACK_FAILED, UNPACK_FAILED},
    {UNPACKED_IS_NULL, UNPACKED_IS_NULL, UNPACKED_IS_NULL},
    {UNPACKED_NOT_TEXTURE, UNPACKED_NOT_TEXTURE,
     QOR_GUID_MESSAGE("Unpacked content from dynamic resource with guid:%s is not valid material. Set object "
                      "reference to NULL.")},
    {TEXTURE_NOT_VALID, TEXTURE_NOT_VALID,
     QOR_GUID_MESSAGE("Material with guid:%s is not valid material. Set object reference to NULL.")},
};
#undef QOR_GUID_MESSAGE

void warnUnresolved(ResolveFailure failure, GraphicsEngine::Resolver resolver, const guid_t& guid, const char* name,
                    const char* function)
{
    const ResolveMessage& message = g_resolveMessages[failure][static_cast<int>(resolver)];
    // The text needs a named variable because first may point into its buffer until the log call
    // is done.
    const String guidText = qor_getGUIDString(guid);
    const char* first = message.m_arguments == MessageArguments::NAME ? name : guidText.m_data;
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, message.m_format, first, name);
}

// The class a resource of each kind answers to.
const guid_t& classGUIDOf(GraphicsEngine::ResourceKind kind)
{
    return kind == GraphicsEngine::ResourceKind::TEXTURE ? QOR_TEXTURE_CLASS_GUID : QOR_MATERIAL_CLASS_GUID;
}

// Assertion texts are passed on together with the caller's function, so a check made in a shared
// helper is reported under the method that asked for it.
const char* const CATEGORY_ENTRY_ASSERT = "*itc != NULL";
const char* const CATEGORY_CLASS_ASSERT = "(*itc)->findClassGUID(IResourcesCategory::getClassGUIDStatic())";
const char* const DEVICE_OBJECT_ASSERT = "it2->m_second != NULL";

// The category at a position of a category list; anything else there is a broken invariant.
IResourcesCategory* categoryAt(IObject* entry, const char* entryAssert, const char* classAssert, const char* function)
{
    if (entry == nullptr) qor_assertFailed(function, entryAssert);
    IResourcesCategory* category = nullptr;
    if (entry->findClassGUID(QOR_RESOURCES_CATEGORY_CLASS_GUID)) category = interfaceCast<IResourcesCategory*>(entry);
    if (category == nullptr) qor_assertFailed(function, classAssert);
    return category;
}

// The value of system's entry in map, or null when map is null or has none; a null value is a
// broken invariant.
IObject* deviceObjectIn(const IHashMapOfObjects<IObject*>* map, IObject* system, const char* function)
{
    if (map == nullptr) return nullptr;
    HashMapOfObjectsIterator<IObject*> it = map->findConst(system);
    if (it == map->endConst()) return nullptr;
    if (it->m_second == nullptr) qor_assertFailed(function, DEVICE_OBJECT_ASSERT);
    return it->m_second;
}

// Compares the class GUID for equality, so a texture class with a GUID of its own does not pass,
// and deviceTextureOf creates nothing for it.
bool_t isImageTexture(ITexture* texture) { return texture->getClassGUID() == QOR_IMAGE_TEXTURE_2D_CLASS_GUID; }

// The reference emptied of its object, GUID kept, clean: what every failed resolution leaves.
void bindReference(ObjectGUIDReference& reference, IObject* object)
{
    // A non-null object is bound the same way. After a failure the reference is clean but empty,
    // and the update methods test for a null object as well as for the dirty flag, so the kept
    // GUID is looked up again on the next update.
    const guid_t guid = reference.getGUID();
    reference.refObject(object, guid);
    reference.setDirty(0);
}

// The image-texture nodes of material, in list order.
template <typename Visit>
void forEachImageTextureNode(IMaterial* material, Visit visit)
{
    // visit returns true to go on and false to end the walk. Null entries and nodes of other
    // classes are passed over, and a material without a node list visits nothing.
    IListOfObjects* nodes = material->getMaterialNodesWithTextures();
    if (nodes == nullptr) return;
    for (ListOfObjectsIterator it = nodes->begin(); it != nodes->end(); ++it) {
        IObject* node = *it;
        if (node == nullptr || !(node->getClassGUID() == QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID)) continue;
        IImageTexture2DMaterialNode* imageNode = interfaceCast<IImageTexture2DMaterialNode*>(node);
        if (imageNode != nullptr && !visit(imageNode)) return;
    }
}

} // namespace

// ---- qor::GraphicsEngine

GraphicsEngine::GraphicsEngine()
    : m_textureCategories(nullptr), m_materialCategories(nullptr), m_graphicsEngineReserved(nullptr)
{
    WObject::initObjectInterface();
    m_graphicsEngineReserved = new GraphicsEngineCompanion(this);
}

// Setting a null handler also releases both category lists, so an engine destroyed between
// beginIteration and endIteration does not leave them held.
GraphicsEngine::~GraphicsEngine()
{
    m_context.clear();
    setResourcesHandler(nullptr);
    m_currentScene.clear();
    m_graphicsEngineReserved->release();
}

QOR_DEFINE_OBJECT_NAMES(GraphicsEngine, WObject, IGraphicsEngine, QOR_GRAPHICS_ENGINE_CLASS_GUID)

unsigned int GraphicsEngine::getClassVersion() const { return 100; }

// The category lists and the record of used dynamic resources belong to the former handler's
// content, so they go with it. Until the next beginIteration, resolveByGUID finds no lists and
// every look-up fails with a warning.
bool_t GraphicsEngine::setResourcesHandler(IResourcesHandler* handler)
{
    if (m_textureCategories != nullptr) m_textureCategories->release();
    if (m_materialCategories != nullptr) m_materialCategories->release();
    m_textureCategories = m_materialCategories = nullptr;
    m_resourcesHandler.set(handler);
    m_usedDynamicResources.clear();
    return 1;
}

IGraphicsContext* GraphicsEngine::getContext(bool_t addRef) const { return m_context.get(addRef); }
void GraphicsEngine::setContext(IGraphicsContext* context) { m_context.set(context); }
IScene* GraphicsEngine::getCurrentScene(bool_t addRef) const { return m_currentScene.get(addRef); }
void GraphicsEngine::setCurrentScene(IScene* scene) { m_currentScene.set(scene); }
GraphicsEngineReserved* GraphicsEngine::getGraphicsEngineReserved() const { return m_graphicsEngineReserved; }

// The lists fetched here are held until endIteration. Each old list is released before it is
// replaced, so calling this twice without an endIteration between does not lose a reference.
// Without a handler it returns 0 and fetches nothing.
bool_t GraphicsEngine::beginIteration()
{
    IResourcesHandler* handler = m_resourcesHandler.peek();
    if (handler == nullptr) {
        QOR_LOG_WARNING("Graphics engine doesn't have a resources handler. Cannot do anything.");
        return 0;
    }
    if (m_textureCategories != nullptr) m_textureCategories->release();
    m_textureCategories = handler->findCategoriesByName("Textures");
    if (m_materialCategories != nullptr) m_materialCategories->release();
    m_materialCategories = handler->findCategoriesByName("Materials");
    return 1;
}

// The record of used dynamic resources is cleared only after both sweeps, because each sweep reads
// it to decide which unpacked content to keep.
void GraphicsEngine::endIteration()
{
    sweepCategories(m_textureCategories);
    sweepCategories(m_materialCategories);
    m_usedDynamicResources.clear();
}

// Takes the member pointer by reference so that it can be nulled after the release; a second
// endIteration then finds nothing to sweep.
void GraphicsEngine::sweepCategories(IListOfObjects*& categories)
{
    if (categories == nullptr) return;
    for (ListOfObjectsIterator it = categories->begin(); it != categories->end(); ++it) {
        IResourcesCategory* category = categoryAt(*it, "*it != NULL",
                                                  "(*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic())",
                                                  __PRETTY_FUNCTION__);
        IHashMapOfObjects<guid_t>* resources = category->getResources();
        if (resources == nullptr) continue;
        // Removal waits until the walk is over, since taking entries out of the map while
        // iterating over it could upset the iterator.
        List<guid_t> pendingDeletion;
        for (HashMapOfObjectsIterator<guid_t> it2 = resources->begin(); it2 != resources->end(); ++it2) {
            if (it2->m_second == nullptr) qor_assertFailed(__PRETTY_FUNCTION__, DEVICE_OBJECT_ASSERT);
            IResource* resource = nullptr;
            if (it2->m_second->findClassGUID(QOR_RESOURCE_CLASS_GUID)) resource = interfaceCast<IResource*>(it2->m_second);
            if (resource == nullptr)
                qor_assertFailed(__PRETTY_FUNCTION__, "it2->m_second->findClassGUID(IResource::getClassGUIDStatic())");
            if (resource->isDeletePending()) pendingDeletion.pushBack(resource->getGUID());
            // The unpacked content goes when afterUpdate did not record the resource's GUID in
            // this iteration. The dynamic resource itself stays, and resolveByGUID unpacks it
            // again when a look-up next needs it.
            if (resource->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID) &&
                m_usedDynamicResources.count(resource->getGUID()) == 0) {
                IDynamicResource* dynamic = interfaceCast<IDynamicResource*>(resource);
                if (dynamic != nullptr) dynamic->setUnpackedResource(nullptr);
            }
            // Dirty flags are cleared here, at the end, so that a change made to a resource stays
            // visible to the updates that run during the iteration.
            resource->setDirty(0);
        }
        for (List<guid_t>::iterator guid = pendingDeletion.begin(); guid != pendingDeletion.end(); ++guid)
            category->removeResource(*guid);
    }
    categories->release();
    categories = nullptr;
}

IHashMapOfObjects<IObject*>* GraphicsEngine::deviceMapOf(ResourceKind kind) const
{
    IResourcesHandler* handler = m_resourcesHandler.peek();
    if (handler == nullptr) return nullptr;
    return kind == ResourceKind::TEXTURE ? handler->getDeviceTextures() : handler->getDeviceMaterials();
}

// An absent handler and an absent map both mean there is nothing to remove. deviceMapOf answers
// for both, so the handler is known to be non-null below.
void GraphicsEngine::removeDeviceObject(ResourceKind kind, IObject* system)
{
    if (deviceMapOf(kind) == nullptr) return;
    IResourcesHandler* handler = m_resourcesHandler.peek();
    IHashMapOfObjects<IObject*>* map =
        kind == ResourceKind::TEXTURE ? handler->getMutableDeviceTextures(0) : handler->getMutableDeviceMaterials(0);
    map->remove(system);
}

// Searches the categories in list order and takes the first hit. The result is a resource of the
// class asked for, with a dynamic resource replaced by its unpacked content, or null. Callers use
// the result without releasing it. The list check comes before the null GUID check, so outside an
// iteration even a null GUID logs a warning, while inside one it gives null silently.
IResource* GraphicsEngine::resolveByGUID(ResourceKind kind, Resolver resolver, const guid_t& guid, const char* name,
                                         const char* function)
{
    IListOfObjects* categories = kind == ResourceKind::TEXTURE ? m_textureCategories : m_materialCategories;
    if (categories == nullptr) {
        warnUnresolved(NO_CATEGORY_LIST, resolver, guid, name, function);
        return nullptr;
    }
    if (isNullGUID(guid)) return nullptr;
    IResource* resource = nullptr;
    for (ListOfObjectsIterator itc = categories->begin(); itc != categories->end() && resource == nullptr; ++itc)
        resource = categoryAt(*itc, CATEGORY_ENTRY_ASSERT, CATEGORY_CLASS_ASSERT, function)->getResource(0, guid);
    if (resource == nullptr) {
        warnUnresolved(NOT_FOUND, resolver, guid, name, function);
        return nullptr;
    }
    // A resource awaiting deletion counts as gone although it stays in its category until the
    // sweep. No warning is logged, as this is an expected state.
    if (resource->isDeletePending()) {
        removeDeviceObject(kind, resource);
        return nullptr;
    }
    IDynamicResource* dynamic = nullptr;
    if (resource->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID)) dynamic = interfaceCast<IDynamicResource*>(resource);
    if (dynamic != nullptr) {
        IResource* unpacked = dynamic->getUnpackedResource(0);
        // Unpacking happens on first need only; content left from an earlier look-up is reused.
        // The pointer is fetched again after unpacking because a successful call may still have
        // left no content, which has its own message.
        if (unpacked == nullptr) {
            if (!dynamic->unpackResourceFromPackedData()) {
                warnUnresolved(UNABLE_TO_UNPACK, resolver, guid, name, function);
                return nullptr;
            }
            unpacked = dynamic->getUnpackedResource(0);
            if (unpacked == nullptr) {
                warnUnresolved(UNPACKED_NULL, resolver, guid, name, function);
                return nullptr;
            }
        }
        if (!unpacked->findClassGUID(classGUIDOf(kind))) {
            warnUnresolved(UNPACKED_NOT_VALID, resolver, guid, name, function);
            return nullptr;
        }
        return unpacked;
    }
    if (!resource->findClassGUID(classGUIDOf(kind))) {
        warnUnresolved(NOT_VALID, resolver, guid, name, function);
        return nullptr;
    }
    return resource;
}

// Finds or creates the device texture for a non-null system texture. A non-null result carries a
// reference that the caller must release or store: a new object passes on the one from its
// creation, a found one gets an addRef. The context and the handler are used unchecked, so callers
// go through canReachDevice first.
IDeviceTexture* GraphicsEngine::deviceTextureOf(ITexture* texture, bool_t updateForDirtyTexture, const char* function)
{
    IResourcesHandler* handler = m_resourcesHandler.peek();
    IHashMapOfObjects<IObject*>* map = handler->getDeviceTextures();
    IObject* found = deviceObjectIn(map, texture, function);
    IImageTexture2D* image = isImageTexture(texture) ? interfaceCast<IImageTexture2D*>(texture) : nullptr;
    if (found == nullptr) {
        // A texture of another class gets no device texture.
        if (image == nullptr) return nullptr;
        IDeviceImageTexture2D* created = m_context.peek()->createDeviceImageTexture2DFromSystemResource(image);
        if (created == nullptr) return nullptr;
        // Marked clean before it is stored, or the next look-up would update a texture that has
        // just been built.
        created->setDirty(0);
        handler->getMutableDeviceTextures(0)->pushBack(texture, created, nullptr);
        return created;
    }
    IDeviceTexture* device = interfaceCast<IDeviceTexture*>(found);
    // A dirty device texture is updated in either mode. A dirty system texture counts only if the
    // caller asks: the textures of a material pass 1, the texture slots of an attribute pass 0.
    if (found->isDirty() || (updateForDirtyTexture && texture->isDirty())) {
        IDeviceImageTexture2D* deviceImage = interfaceCast<IDeviceImageTexture2D*>(found);
        if (image == nullptr || deviceImage == nullptr ||
            !m_context.peek()->updateImageTexture2DFromSystemResource(deviceImage, image))
            qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                         "Unable to update device texture:" QOR_ADDRESS_FORMAT
                         " with system texture:" QOR_ADDRESS_FORMAT,
                         qor_logAddress(found), qor_logAddress(static_cast<IObject*>(texture)));
    }
    found->setDirty(0);
    if (device != nullptr) device->addRef();
    return device;
}

// Closes the update of a bound reference. An object awaiting deletion is unbound, with the GUID
// kept, and its device object leaves the map. For a dynamic resource the GUID is recorded, which
// keeps its unpacked content through this iteration's sweep; that content must already exist and
// be of the right kind.
void GraphicsEngine::afterUpdate(ResourceKind kind, IObject* object, ObjectGUIDReference& reference,
                                 const char* function)
{
    if (object->isDeletePending()) {
        reference.refObject(nullptr, reference.getGUID());
        removeDeviceObject(kind, object);
        return;
    }
    if (!object->findClassGUID(QOR_DYNAMIC_RESOURCE_CLASS_GUID)) return;
    IDynamicResource* dynamic = interfaceCast<IDynamicResource*>(object);
    IResource* unpackedResource = dynamic != nullptr ? dynamic->getUnpackedResource(0) : nullptr;
    if (unpackedResource == nullptr) qor_assertFailed(function, "unpackedResource != NULL");
    if (!unpackedResource->findClassGUID(classGUIDOf(kind)))
        qor_assertFailed(function, kind == ResourceKind::TEXTURE
                                       ? "unpackedResource->findClassGUID(ITexture::getClassGUIDStatic())"
                                       : "unpackedResource->findClassGUID(IMaterial::getClassGUIDStatic())");
    m_usedDynamicResources.pushBack(dynamic->getGUID(), nullptr);
}

// Changes nothing itself. One texture that is dirty or awaiting deletion settles the answer, so
// the walk stops there; nodes with no bound texture are passed over and do not count as a change.
bool_t GraphicsEngine::checkUpdateForTexturesAssociatedToMaterial(IMaterial* material, bool_t* removedFlag)
{
    bool_t changed = 0;
    forEachImageTextureNode(material, [&](IImageTexture2DMaterialNode* node) {
        IObject* texture = node->getTexture().staticValue.getObject();
        if (texture == nullptr || !texture->findClassGUID(QOR_TEXTURE_CLASS_GUID)) return true;
        if (!texture->isDeletePending() && !texture->isDirty()) return true;
        if (removedFlag != nullptr && texture->isDeletePending()) *removedFlag = 1;
        changed = 1;
        return false;
    });
    return changed;
}

bool_t GraphicsEngine::canReachDevice(const char* function) const
{
    if (m_context.peek() != nullptr && m_resourcesHandler.peek() != nullptr) return 1;
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                 "Graphics engine doesn't have a graphics context and a resources handler. Cannot do anything.");
    return 0;
}

// The handler and the scene are tested first because each has its own message. The call to
// canReachDevice then adds the test for the context.
IScene* GraphicsEngine::sceneToDraw(const char* function) const
{
    if (m_resourcesHandler.peek() == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                     "Graphics engine doesn't have a resources handler. Cannot do anything.");
        return nullptr;
    }
    IScene* scene = m_currentScene.peek();
    if (scene == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function, "Current scene is NULL. Cannot do anything.");
        return nullptr;
    }
    return canReachDevice(function) ? scene : nullptr;
}

void GraphicsEngine::updateTexturesAssociatedToMaterial(IMaterial* material)
{
    // Taken outside the lambda, where __PRETTY_FUNCTION__ would name the lambda's call operator
    // instead of this method.
    const char* function = __PRETTY_FUNCTION__;
    if (!canReachDevice(function)) return;
    forEachImageTextureNode(material, [&](IImageTexture2DMaterialNode* node) {
        ObjectGUIDReference& reference = node->getMutableTexture().staticValue;
        IObject* object = reference.getObject();
        // A reference is resolved again when it was retargeted, is unbound, or its texture
        // changed. Otherwise only afterUpdate runs, which is still needed because a texture can be
        // awaiting deletion without being dirty.
        if (reference.isDirty() || object == nullptr || object->isDirty()) {
            ITexture* texture = interfaceCast<ITexture*>(
                resolveByGUID(ResourceKind::TEXTURE, Resolver::MATERIAL_TEXTURE, reference.getGUID(), "", function));
            if (texture != nullptr) {
                // The map's entry is the only holder this adds.
                IDeviceTexture* device = deviceTextureOf(texture, 1, function);
                if (device != nullptr) device->release();
                // Cleared now rather than in the sweep, so another material that shares this
                // texture does not make the device texture update again in the same iteration.
                texture->setDirty(0);
            }
            bindReference(reference, texture);
            if (texture == nullptr) return true;
            object = texture;
        }
        afterUpdate(ResourceKind::TEXTURE, object, reference, function);
        return true;
    });
}

// The order matters: updateAttributeUniforms reads the device material that
// updateAttributeMaterial sets on the attribute. Returns 0 when the context or handler is absent
// or a device material could not be updated; a material that cannot be resolved still gives 1.
bool_t GraphicsEngine::updateMaterialAssociatedToAttribute(IMaterialGraphicsAttribute* p_attribute, const char* name)
{
    QOR_ASSERT(p_attribute != NULL);
    const char* function = __PRETTY_FUNCTION__;
    if (!canReachDevice(function)) return 0;
    updateAttributeTextureSlots(p_attribute, name, function);
    if (!updateAttributeMaterial(p_attribute, name, function)) return 0;
    updateAttributeUniforms(p_attribute);
    return 1;
}

void GraphicsEngine::updateAttributeTextureSlots(IMaterialGraphicsAttribute* attribute, const char* name,
                                                 const char* function)
{
    // The slots are the attribute's own array: the references are rebound in place.
    Array<ObjectGUIDReference>& slots = const_cast<Array<ObjectGUIDReference>&>(attribute->getTextureSlots());
    Array<IDeviceTexture*>& deviceSlots = attribute->getMutableDeviceTextureSlots();
    for (unsigned long index = 0; index < slots.getSize(); ++index) {
        ObjectGUIDReference& reference = slots[index];
        IObject* object = reference.getObject();
        if (reference.isDirty() || object == nullptr) {
            ITexture* texture = interfaceCast<ITexture*>(
                resolveByGUID(ResourceKind::TEXTURE, Resolver::TEXTURE_SLOT, reference.getGUID(), name, function));
            // A slot that fails to resolve stores a null device texture rather than nothing, so
            // later slots keep their index. Starting with no device slots and three unbound
            // references of which the second fails, the result is device, null, device.
            IDeviceTexture* device = texture != nullptr ? deviceTextureOf(texture, 0, function) : nullptr;
            bindReference(reference, texture);
            // The slot takes over the reference deviceTextureOf gave.
            if (index < deviceSlots.getSize()) {
                if (deviceSlots[index] != nullptr) deviceSlots[index]->release();
                deviceSlots[index] = device;
            } else {
                deviceSlots.pushBack(device);
            }
            if (texture == nullptr) continue;
            object = texture;
        }
        // The slot gives up its own reference here; afterUpdate then removes the map's entry and
        // unbinds the system texture.
        if (object->isDeletePending() && index < deviceSlots.getSize() && deviceSlots[index] != nullptr) {
            deviceSlots[index]->release();
            deviceSlots[index] = nullptr;
        }
        afterUpdate(ResourceKind::TEXTURE, object, reference, function);
    }
}

// The context receives the handler's map of device textures, so the material's textures must be
// brought up to date first; every caller runs updateTexturesAssociatedToMaterial before this. A
// failure is logged and travels up as the 0 of updateMaterialAssociatedToAttribute.
bool_t GraphicsEngine::updateDeviceMaterial(IDeviceMaterial* deviceMaterial, IMaterial* material, const char* function)
{
    if (m_context.peek()->updateDeviceMaterialFromSystemResource(deviceMaterial, material,
                                                                 m_resourcesHandler.peek()->getDeviceTextures()))
        return 1;
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", function,
                 "Unable to update device material:" QOR_ADDRESS_FORMAT " with system material:" QOR_ADDRESS_FORMAT,
                 qor_logAddress(static_cast<IObject*>(deviceMaterial)),
                 qor_logAddress(static_cast<IObject*>(material)));
    return 0;
}

bool_t GraphicsEngine::updateAttributeMaterial(IMaterialGraphicsAttribute* attribute, const char* name,
                                               const char* function)
{
    GUIDReference<IMaterial>& reference = attribute->getMutableMaterial();
    IObject* object = reference.getObject();
    IHashMapOfObjects<IObject*>* map = deviceMapOf(ResourceKind::MATERIAL);
    // A clean, bound reference keeps its device material, and only changes in the material's
    // textures are looked for. A dirty or empty one takes the other branch, which resolves the
    // GUID and sets the device material anew.
    if (!reference.isDirty() && object != nullptr) {
        IMaterial* material = object->findClassGUID(QOR_MATERIAL_CLASS_GUID) ? interfaceCast<IMaterial*>(object) : nullptr;
        bool_t removed = 0;
        if (material != nullptr && checkUpdateForTexturesAssociatedToMaterial(material, &removed)) {
            IDeviceMaterial* deviceMaterial = interfaceCast<IDeviceMaterial*>(deviceObjectIn(map, object, function));
            if (deviceMaterial != nullptr) {
                updateTexturesAssociatedToMaterial(material);
                if (removed && !updateDeviceMaterial(deviceMaterial, material, function)) return 0;
            }
        }
    } else {
        // Cleared before the look-up, so a material that cannot be resolved leaves the attribute
        // with no device material instead of the former one.
        attribute->setDeviceMaterial(nullptr);
        IMaterial* material = interfaceCast<IMaterial*>(
            resolveByGUID(ResourceKind::MATERIAL, Resolver::ATTRIBUTE_MATERIAL, reference.getGUID(), name, function));
        if (material != nullptr) {
            IDeviceMaterial* deviceMaterial = interfaceCast<IDeviceMaterial*>(deviceObjectIn(map, material, function));
            if (deviceMaterial != nullptr) {
                if (material->isDeletePending()) {
                    deviceMaterial->setDeletePending();
                    map->remove(material);
                } else if (deviceMaterial->isDirty()) {
                    material->relocateMaterialNodes();
                    updateTexturesAssociatedToMaterial(material);
                    // On failure the method leaves before the device material is marked clean and
                    // before the reference is bound. Both therefore stay as they were, and the
                    // next call comes through this branch and tries again.
                    if (!updateDeviceMaterial(deviceMaterial, material, function)) return 0;
                    deviceMaterial->setDirty(0);
                } else {
                    bool_t removed = 0;
                    if (checkUpdateForTexturesAssociatedToMaterial(material, &removed)) {
                        updateTexturesAssociatedToMaterial(material);
                        if (removed && !updateDeviceMaterial(deviceMaterial, material, function)) return 0;
                    }
                }
                attribute->setDeviceMaterial(deviceMaterial);
            } else if (map == nullptr || !material->isDeletePending()) {
                material->relocateMaterialNodes();
                updateTexturesAssociatedToMaterial(material);
                // Creation reads the handler's device textures, which is why the material's
                // textures are updated just before it.
                IDeviceMaterial* created = m_context.peek()->createDeviceMaterialFromSystemResource(
                    material, m_resourcesHandler.peek()->getDeviceTextures());
                if (created != nullptr) {
                    m_resourcesHandler.peek()->getMutableDeviceMaterials(0)->pushBack(material, created, nullptr);
                    attribute->setDeviceMaterial(created);
                    // The map and the attribute now hold the device material, so the reference
                    // from its creation is given up.
                    created->release();
                }
            }
        }
        bindReference(reference, material);
        // Having no material is not a failure: the reference is left empty, the attribute has no
        // device material, and updateAttributeUniforms then returns without doing anything.
        if (material == nullptr) return 1;
        object = material;
    }
    afterUpdate(ResourceKind::MATERIAL, object, reference, function);
    return 1;
}

// Runs only for an attribute with a device material and dirty uniforms. The device buffer is
// created the first time and updated in place afterwards; clearing the dirty flag at the end
// spares the work until the uniforms change again.
void GraphicsEngine::updateAttributeUniforms(IMaterialGraphicsAttribute* attribute)
{
    IDeviceMaterial* deviceMaterial = attribute->getDeviceMaterial(0);
    if (deviceMaterial == nullptr) return;
    IUniformBuffer* uniforms = attribute->getMaterialUniforms(0);
    if (uniforms == nullptr || !uniforms->isDirty()) return;
    IMaterial* material = deviceMaterial->getSystemResource(0);
    // Stays null when the device material has no system material, and is handed to the context
    // that way.
    const IUniformBufferDescriptor* descriptor =
        material != nullptr ? material->getMutableUniformBufferDescriptor(0) : nullptr;
    IDeviceUniformBuffer* deviceUniforms = attribute->getDeviceMaterialUniforms(0);
    if (deviceUniforms != nullptr) {
        m_context.peek()->updateDeviceUniformBufferFromUniformBuffer(deviceUniforms, uniforms, descriptor);
    } else {
        IDeviceUniformBuffer* created = m_context.peek()->createDeviceUniformBufferFromUniformBuffer(uniforms, descriptor);
        if (created != nullptr) {
            attribute->setDeviceMaterialUniforms(created);
            created->release();
        }
    }
    uniforms->setDirty(0);
}

} // namespace qor
