/*
 * Implements scene levels and scenes: their name, the objects they hold, copying, reading, writing
 * and the GUID walks through the element tree. Held objects are counted references that start as
 * null, are made by the getMutable methods or by reading, and are dropped on release. The release
 * and init methods work as a pair: the first drops references but leaves the pointers, the second
 * sets them to null without releasing. Copying writes over the pointers, so it needs an object
 * that has just been cleared. The scene's companion works on the unfolded list kept in the scene
 * itself.
 */
#include "qor_scene.h"

#include "qor_projectMembers.h"

namespace qor {

namespace {

// The last two are not keys: listOfObjectsType is the class name forced when the scenes are read,
// and rootName is the name given to a new root element. rootKey and rootName have the same text
// but separate uses; changing the key changes the stored format, changing the name affects new
// roots only.
QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(scenesKey, "scenes")
QOR_SERIALIZED_KEY(rootKey, "root")
QOR_SERIALIZED_KEY(embeddedResourcesPackKey, "embeddedResourcesPack")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")
QOR_SERIALIZED_KEY(rootName, "root")

} // namespace

// ---- qor::SceneLevel

SceneLevel::SceneLevel() : m_scenes(nullptr), m_embeddedResourcesPack(nullptr), m_sceneLevelReserved(nullptr)
{
    WObject::initObjectInterface();
    m_sceneLevelReserved = new BackwardsReserved<SceneLevel, ISceneLevel, SceneLevelReserved>(this);
    init_This();
}

// The held objects go first, then the reference on the companion. The pointers that release_This
// leaves behind do no harm here, as nothing uses them again.
SceneLevel::~SceneLevel()
{
    SceneLevel::release_This();
    m_sceneLevelReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(SceneLevel, WObject, ISceneLevel, QOR_SCENE_LEVEL_CLASS_GUID)
QOR_DEFINE_OBJECT_WALKS(SceneLevel, WObject)
QOR_DEFINE_OBJECT_CLEARING_READ(SceneLevel)
QOR_DEFINE_OBJECT_WRITE_FRAME(SceneLevel)

unsigned int SceneLevel::getClassVersion() const { return 100; }

// Forgets the pointers without releasing them. Call it only when no reference is held, as in the
// constructor or after release_This; otherwise the held objects would leak.
void SceneLevel::init_This()
{
    m_scenes = nullptr;
    m_embeddedResourcesPack = nullptr;
}

// Leaves both pointers with their old values, so they must be reset or overwritten before anything
// reads them. init_This does that.
void SceneLevel::release_This()
{
    releaseMember(m_scenes);
    releaseMember(m_embeddedResourcesPack);
    m_name.clear();
}

// Makes a deep copy: the scenes and the pack are cloned, so changing the copy leaves the source
// alone. The old pointers are overwritten without a release, so the target must hold nothing when
// this runs. A null member in the source gives null in the copy.
void SceneLevel::copy_Backwards(const SceneLevel* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_scenes = cloneMember(p_src->m_scenes);
    m_embeddedResourcesPack = cloneMember(p_src->m_embeddedResourcesPack);
}

bool_t SceneLevel::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    // The found value is not looked at afterwards, so only a failed read stops the method. For the
    // two objects, a key that is not found leaves the held one in place.
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr)) return 0;
    if (!readMemberObject(deserializer, scenesKey(), m_scenes, listOfObjectsType())) return 0;
    return readMemberObject(deserializer, embeddedResourcesPackKey(), m_embeddedResourcesPack,
                            String::getConstEmpty());
}

bool_t SceneLevel::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                             bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // In the header pass each held object is declared, even when it is null. In a data pass that
    // is not the element pass, the two object calls write nothing and return true, so the chain
    // goes on.
    return writeSingleStringField(serializer, nameKey(), m_name, propertyPass, headerPass, headerFlag) &&
           writeMemberObject(serializer, scenesKey(), m_scenes, propertyPass, headerPass, headerFlag) &&
           writeMemberObject(serializer, embeddedResourcesPackKey(), m_embeddedResourcesPack, propertyPass,
                             headerPass, headerFlag);
}

const String& SceneLevel::getName() const { return m_name; }
void SceneLevel::setName(const String& name) { m_name = name; }
IListOfObjects* SceneLevel::getScenes() const { return m_scenes; }
// Calling this changes a level that has no list yet, while getScenes just returns null. With
// addRef set, the caller owes one release; without it, the pointer is good only as long as the
// level holds the list.
IListOfObjects* SceneLevel::getMutableScenes(bool_t addRef) { return getMutableMember(m_scenes, addRef); }
void SceneLevel::clearScenes() { clearMember(m_scenes); }
IResourcesPack* SceneLevel::getEmbeddedResourcesPack() const { return m_embeddedResourcesPack; }
IResourcesPack* SceneLevel::getMutableEmbeddedResourcesPack(bool_t addRef)
{
    return getMutableMember(m_embeddedResourcesPack, addRef);
}
void SceneLevel::clearEmbeddedResourcesPack() { clearMember(m_embeddedResourcesPack); }
SceneLevelReserved* SceneLevel::getSceneLevelReserved() const { return m_sceneLevelReserved; }

// ---- qor::SceneReserved

SceneReserved::SceneReserved(Scene* owner) : BackwardsReserved<Scene, IScene, ISceneReserved>(owner)
{
    QOR_ASSERT(m_object != NULL);
}

const List<UnfoldedSceneElement>& SceneReserved::getUnfoldedScene() const { return m_object->m_unfoldedScene; }
List<UnfoldedSceneElement>& SceneReserved::getMutableUnfoldedScene() { return m_object->m_unfoldedScene; }

// Each entry counts for itself, so an element is released as often as it appears. For the entries
// (root, null), (a, root) and (b, root), root is released three times and a and b once each; the
// null parent is skipped. The entries keep their old pointers during the loop, so the list must be
// emptied straight after it.
void SceneReserved::clearUnfoldedScene()
{
    List<UnfoldedSceneElement>& entries = m_object->m_unfoldedScene;
    for (List<UnfoldedSceneElement>::iterator it = entries.begin(); it != entries.end(); ++it) {
        releaseMember(it->m_element);
        releaseMember(it->m_parent);
    }
    entries.clear();
}

// ---- qor::Scene

Scene::Scene() : m_root(nullptr), m_embeddedResourcesPack(nullptr), m_sceneReserved(nullptr)
{
    WObject::initObjectInterface();
    // The companion has to exist before release_This can run, because that method clears the
    // unfolded list through it. For the same reason the destructor releases the companion last.
    m_sceneReserved = new SceneReserved(this);
    init_This();
}

Scene::~Scene()
{
    Scene::release_This();
    m_sceneReserved->release();
}

// There is no macro for the walks here, unlike in SceneLevel: the three walks are written out
// below because they also go down into the root.
QOR_DEFINE_OBJECT_COPY_IDENTITY(Scene, WObject, IScene, QOR_SCENE_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Scene)
QOR_DEFINE_OBJECT_WRITE_FRAME(Scene)

unsigned int Scene::getClassVersion() const { return 100; }

// The walks cover the root's tree, not the embedded pack.
void Scene::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    // The object level adds its references first, then the root adds those of the tree to the same
    // set. A scene without a root gives the object level's references only.
    WObject::collectResourceGUIDReferences(recursive, references);
    if (m_root != nullptr) m_root->collectResourceGUIDReferences(recursive, references);
}

void Scene::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WObject::collectGUIDsWhereAvailable(recursive, guids);
    if (m_root != nullptr) m_root->collectGUIDsWhereAvailable(recursive, guids);
}

// One map serves the object level and then the tree, so a GUID used in both places is looked up in
// the same replacements.
void Scene::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WObject::replaceGUIDsWhereAvailable(recursive, oldToNew);
    if (m_root != nullptr) m_root->replaceGUIDsWhereAvailable(recursive, oldToNew);
}

void Scene::init_This()
{
    m_root = nullptr;
    m_embeddedResourcesPack = nullptr;
}

// The unfolded entries hold references of their own, so elements listed there can outlive the
// release of the root until the last line drops them too. The root and pack pointers stay set
// until init_This or a copy overwrites them.
void Scene::release_This()
{
    m_name.clear();
    releaseMember(m_root);
    releaseMember(m_embeddedResourcesPack);
    m_sceneReserved->clearUnfoldedScene();
}

// Needs a cleared target, as the root and pack pointers are overwritten without a release; the 2D
// and 3D scenes call clear just before it. The unfolded list is not copied, since its entries
// refer to the elements of the source tree and not to the cloned ones.
void Scene::copy_Backwards(const Scene* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_root = cloneMember(p_src->m_root);
    m_embeddedResourcesPack = cloneMember(p_src->m_embeddedResourcesPack);
}

bool_t Scene::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr)) return 0;
    // An element that is read replaces the current root, whose reference is dropped. The 2D and 3D
    // scenes call this method first and read their view only if it succeeds.
    if (!readMemberObject(deserializer, rootKey(), m_root, String::getConstEmpty())) return 0;
    return readMemberObject(deserializer, embeddedResourcesPackKey(), m_embeddedResourcesPack,
                            String::getConstEmpty());
}

bool_t Scene::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                        bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    return writeSingleStringField(serializer, nameKey(), m_name, propertyPass, headerPass, headerFlag) &&
           writeMemberObject(serializer, rootKey(), m_root, propertyPass, headerPass, headerFlag) &&
           writeMemberObject(serializer, embeddedResourcesPackKey(), m_embeddedResourcesPack, propertyPass,
                             headerPass, headerFlag);
}

const String& Scene::getName() const { return m_name; }
void Scene::setName(const String& name) { m_name = name; }
IElement* Scene::getRoot() const { return m_root; }

IElement* Scene::getMutableRoot(bool_t addRef)
{
    // Every kind of scene grows a plain element, named "root" when it is made.
    return getMutableMember(m_root, addRef, [] {
        // Runs only when there is no root, so an existing one keeps its name. If creation gives
        // null, the naming is skipped, the root stays null and the caller receives null.
        IElement* root = qor_createObject<IElement>();
        if (root != nullptr) root->setName(rootName());
        return root;
    });
}

IResourcesPack* Scene::getEmbeddedResourcesPack() const { return m_embeddedResourcesPack; }
IResourcesPack* Scene::getMutableEmbeddedResourcesPack(bool_t addRef)
{
    return getMutableMember(m_embeddedResourcesPack, addRef);
}
void Scene::clearEmbeddedResourcesPack() { clearMember(m_embeddedResourcesPack); }
ISceneReserved* Scene::getSceneReserved() const { return m_sceneReserved; }

// Compiles the 2D and 3D scenes for float and double in full at this point, including members that
// nothing calls yet. Their bodies are in the header.
template class Scene2D<float>;
template class Scene2D<double>;
template class Scene3D<float>;
template class Scene3D<double>;

} // namespace qor
