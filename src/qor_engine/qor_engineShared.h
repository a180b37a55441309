// What the resources handler and the generic 2D and 3D engines share: their companion, their log
// lines, the handler, context, engine and scene they hold, the resolution of template references
// against the handler's "Templates" categories and the reclaiming of template resources at the end
// of a frame, and the guard that keeps shortcut walks from running in circles.
#ifndef QOR_ENGINE_ENGINE_SHARED_H
#define QOR_ENGINE_ENGINE_SHARED_H

#include "qor_api_engine.h"
#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_guid.h"
#include "qor_hashset.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_plainElementClass.h"
#include "qor_wrapper.h"

#include <type_traits>
#include <vector>

namespace qor {

// The companion of an engine class: its init and release levels and its own release. Each runs
// exactly Owner's level, never that of a derived class.
template <class Owner, class Abstract>
class EngineReserved : public Abstract {
public:
    explicit EngineReserved(Owner* owner) : m_object(owner) { QOR_ASSERT(m_object != NULL); }
    void init_This() override { m_object->Owner::init_This(); }
    void release_This() override { m_object->Owner::release_This(); }
    void release() override { delete this; }

    // The owner; not owned.
    Owner* m_object;

private:
    EngineReserved(const EngineReserved&) = delete;
    EngineReserved& operator=(const EngineReserved&) = delete;
};

// The identity operations an engine class answers itself; copying, cloning and serialization stay
// with the core object.
#define QOR_DECLARE_ENGINE_CLASS_IDENTITY() \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

#define QOR_DEFINE_ENGINE_CLASS_IDENTITY(Class, Interface, classGUID) \
    QOR_DEFINE_OBJECT_NAMES(Class, WObject, Interface, classGUID) \
    QOR_DEFINE_OBJECT_WALKS(Class, WObject) \
    unsigned int Class::getClassVersion() const { return 100; }

template <typename... Arguments>
void logEngineWarning(const char* signature, const char* format, Arguments... arguments)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, format, arguments...);
}

// A counted link held by an engine: the new object gains a reference before the old one loses its
// own, so that setting the object already held keeps it.
template <class I>
void replaceEngineLink(I*& link, I* object)
{
    if (object != nullptr) object->addRef();
    if (link != nullptr) link->release();
    link = object;
}

template <class I>
I* getEngineLink(I* link, bool_t addRef)
{
    if (addRef && link != nullptr) link->addRef();
    return link;
}

// The state and the operations that both generic engines have, over the engine's interface.
template <class Interface>
class GenericEngineBase : public WObject, public virtual Interface {
public:
    GenericEngineBase()
        : m_currentScene(nullptr), m_resourcesHandler(nullptr), m_graphicsContext(nullptr), m_graphicsEngine(nullptr)
    {
    }

    IResourcesHandler* getResourcesHandler(bool_t addRef) const override
    {
        return getEngineLink(m_resourcesHandler, addRef);
    }
    bool_t setResourcesHandler(IResourcesHandler* handler) override
    {
        replaceEngineLink(m_resourcesHandler, handler);
        return 1;
    }
    IGraphicsContext* getGraphicsContext(bool_t addRef) const override
    {
        return getEngineLink(m_graphicsContext, addRef);
    }
    void setGraphicsContext(IGraphicsContext* context) override { replaceEngineLink(m_graphicsContext, context); }
    IGraphicsEngine* getGraphicsEngine(bool_t addRef) const override { return getEngineLink(m_graphicsEngine, addRef); }
    void setGraphicsEngine(IGraphicsEngine* engine) override { replaceEngineLink(m_graphicsEngine, engine); }
    IScene* getCurrentScene(bool_t addRef) const override { return getEngineLink(m_currentScene, addRef); }
    void setCurrentScene(IScene* scene) override { replaceEngineLink(m_currentScene, scene); }

    // The scene laid out each frame and the objects the engine works with: one reference each.
    IScene* m_currentScene;
    IResourcesHandler* m_resourcesHandler;
    IGraphicsContext* m_graphicsContext;
    IGraphicsEngine* m_graphicsEngine;
    // The dynamic resources whose unpacked template was handed out since the last endIteration.
    HashSet<guid_t> m_usedDynamicResourceGUIDs;

protected:
    void initLinks()
    {
        m_currentScene = nullptr;
        m_resourcesHandler = nullptr;
        m_graphicsContext = nullptr;
        m_graphicsEngine = nullptr;
    }
    void releaseLinks()
    {
        replaceEngineLink<IResourcesHandler>(m_resourcesHandler, nullptr);
        replaceEngineLink<IGraphicsContext>(m_graphicsContext, nullptr);
        replaceEngineLink<IGraphicsEngine>(m_graphicsEngine, nullptr);
        replaceEngineLink<IScene>(m_currentScene, nullptr);
        m_usedDynamicResourceGUIDs.clear();
    }
};

// The template family an engine resolves references to: the template class, its dimension in the
// messages ("2D" or "3D"), the condition text of a bound dynamic resource whose unpacked content is
// not such a template, and the signature the lines carry.
struct TemplateFamily {
    const guid_t& m_templateClassGUID;
    const char* m_dimension;
    const char* m_unpackedTemplateCondition;
    const char* m_signature;
};

// The template a reference stands for, or null; the reference is bound to what was found (see the
// engines' relocateTemplateReference). A dynamic resource bound to the reference itself is recorded
// in usedDynamicResources.
IResource* relocateTemplateReferenceIn(IResourcesHandler* handler, HashSet<guid_t>& usedDynamicResources,
                                       ObjectGUIDReference* reference, const TemplateFamily& family);

// The end of a frame for the templates: resources pending deletion are removed from their
// "Templates" category, dynamic resources nobody used lose their unpacked content, every template is
// clean again; then the used set is emptied. ERROR lines carry signature.
void reclaimTemplateResources(IResourcesHandler* handler, HashSet<guid_t>& usedDynamicResources,
                              const char* signature);

// Clearing a template reference: no object, the all-zero GUID, clean.
void clearTemplateReference(ObjectGUIDReference& reference);

// The "Templates" categories of the handler, each checked to be a category (ERROR otherwise, with
// signature); visit(category) for each until it returns false. The list is released afterwards.
// False when there is none (or no handler).
template <class Visit>
bool_t forEachTemplatesCategory(IResourcesHandler* handler, const char* signature, Visit visit);

// The elements on the current walk, from the top-level element down: a shortcut target already on
// it would lead the walk back into itself.
class WalkPath {
public:
    // True when the target is not on the path yet; false, with a WARNING naming both, otherwise.
    bool_t enterShortcut(const IElement* from, const IElement* target, const char* signature);
    void push(const IElement* element) { m_elements.push_back(element); }
    void pop() { m_elements.pop_back(); }

private:
    std::vector<const IElement*> m_elements;
};

// Keeps an element on the walk path while its walk lasts.
class WalkStep {
public:
    WalkStep(WalkPath& path, const IElement* element) : m_path(path) { m_path.push(element); }
    ~WalkStep() { m_path.pop(); }

private:
    WalkPath& m_path;
};

// The object as T when it is of the class with classGUID (or derives from it), else null.
template <class T>
T* asClass(IObject* object, const guid_t& classGUID)
{
    if (object == nullptr || !object->findClassGUID(classGUID)) return nullptr;
    return interfaceCast<T*>(object);
}

// asClass for a walk that has asked isPlainDrawnClass already: a plain rect, framed rect or text
// is none of the composite kinds, so their class levels are not searched.
template <class T>
T* asCompositeClass(IObject* object, bool_t plain, const guid_t& classGUID)
{
    return plain ? nullptr : asClass<T>(object, classGUID);
}

// The object as E when it is of the class with classGUID and not hidden: a part of the frame.
template <class E>
E* asShown(IObject* object, const guid_t& classGUID)
{
    E* element = asClass<E>(object, classGUID);
    return element != nullptr && !element->isHidden(0) ? element : nullptr;
}

// visit(child) for each shown child of class E, in list order; ERROR with signature for a null entry.
template <class E, class Visit>
void forEachShownChild(const IElement* element, const guid_t& classGUID, const char* signature, Visit visit)
{
    const IListOfObjects* nodes = element->getNodes();
    if (nodes == nullptr) return;
    for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(signature, "*it != NULL");
        E* child = asShown<E>(*it, classGUID);
        if (child != nullptr) visit(child);
    }
}

// visit(layer) for each shown layer of class E, in array order; false without layers.
template <class E, class Visit>
bool_t forEachShownLayer(const Array<ObjectGUIDReference>* layers, const guid_t& classGUID, Visit visit)
{
    if (layers == nullptr) return 0;
    for (unsigned long i = 0; i < layers->getSize(); ++i) {
        E* layer = asShown<E>(layers->getData()[i].getObject(), classGUID);
        if (layer != nullptr) visit(layer);
    }
    return 1;
}

// How an engine unfolds the templates of its instances: the template class a found template must
// have (null: any), the class of the content it takes, the WARNING of a template without content
// (with "%s" for the template's GUID) and the signature of the lines.
struct InstanceUnfolding {
    const guid_t* m_templateClassGUID;
    const guid_t& m_contentClassGUID;
    const char* m_noContent;
    const char* m_signature;
};

// Resolves the instance's template through the engine and refreshes its unfolded aspect: cleared
// when a dirty reference finds nothing or the template is pending deletion, unfolded again from
// the template's content when there is none yet or the template is dirty.
template <class Instance, class Engine>
void refreshUnfoldedAspect(Instance* instance, Engine* engine, const InstanceUnfolding& unfolding)
{
    typedef typename std::remove_pointer<decltype(instance->getUnfoldedAspect())>::type Content;
    ObjectGUIDReference& reference = instance->getMutableReference();
    const bool_t wasDirty = reference.isDirty();
    IResource* found = engine->relocateTemplateReference(&reference);
    if (found == nullptr) {
        if (wasDirty) instance->setUnfoldedAspect(nullptr);
        return;
    }
    if (unfolding.m_templateClassGUID != nullptr && !found->findClassGUID(*unfolding.m_templateClassGUID)) return;
    if (found->isDeletePending()) {
        clearTemplateReference(reference);
        instance->setUnfoldedAspect(nullptr);
        return;
    }
    if (instance->getUnfoldedAspect() != nullptr && !found->isDirty()) return;
    ITemplate* templateObject = interfaceCast<ITemplate*>(found);
    IElement* content = templateObject != nullptr ? templateObject->getContent(0) : nullptr;
    if (content == nullptr) {
        logEngineWarning(unfolding.m_signature, unfolding.m_noContent, qor_getGUIDString(found->getGUID()).m_data);
        clearTemplateReference(reference);
        instance->setUnfoldedAspect(nullptr);
        return;
    }
    Content* aspect = asClass<Content>(content, unfolding.m_contentClassGUID);
    if (aspect == nullptr) return;
    instance->setUnfoldedAspect(aspect);
    instance->updateUnfoldedAspect();
}

template <class Visit>
bool_t forEachTemplatesCategory(IResourcesHandler* handler, const char* signature, Visit visit)
{
    IListOfObjects* categories = handler != nullptr ? handler->findCategoriesByName(String("Templates")) : nullptr;
    if (categories == nullptr) return 0;
    for (ListOfObjectsIterator it = categories->beginConst(); it != categories->endConst(); ++it) {
        if (*it == NULL) qor_assertFailed(signature, "*it != NULL");
        if (!(*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic()))
            qor_assertFailed(signature, "(*it)->findClassGUID(IResourcesCategory::getClassGUIDStatic())");
        if (!visit(interfaceCast<IResourcesCategory*>(*it))) break;
    }
    categories->release();
    return 1;
}

} // namespace qor

#endif
