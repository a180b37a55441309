// Projects, scene levels and scenes: a project holds scene levels, GUI skins, language text
// programs and a resources pack; a level holds scenes and an embedded pack; a scene holds one
// element tree under its root, an embedded pack and the unfolded scene, the flattened list of its
// elements that the engine refills every iteration and the drawing and hit tests walk. The 2D and
// 3D scenes add their view. Operation lists follow qor_api_object.h.
#ifndef QOR_API_PROJECT_SCENES_H
#define QOR_API_PROJECT_SCENES_H

#include "qor_api_projectElements.h"
#include "qor_list.h"

namespace qor {

// One entry of the unfolded scene: what to do with the element, the element and its parent. Element
// and parent each hold one counted reference (or are null), released by the scene's
// clearUnfoldedScene.
struct UnfoldedSceneElement {
    UnfoldedSceneElementTypeEnum m_type;
    IElement* m_element;
    IElement* m_parent;
};

} // namespace qor

// A list of objects held with one reference: null until made; made when missing (a reference for
// the caller when addRef is set); released.
#define QOR_OWNED_LIST_OPERATIONS(X, Name) \
    X(qor::IListOfObjects*, get##Name, (), (), const) \
    X(qor::IListOfObjects*, getMutable##Name, (bool_t addRef), (addRef), ) \
    X(void, clear##Name, (), (), )

#define QOR_EMBEDDED_RESOURCES_PACK_OPERATIONS(X) \
    X(qor::IResourcesPack*, getEmbeddedResourcesPack, (), (), const) \
    X(qor::IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t addRef), (addRef), ) \
    X(void, clearEmbeddedResourcesPack, (), (), )

#define QOR_NAME_OPERATIONS(X) \
    X(const qor::String&, getName, (), (), const) \
    X(void, setName, (const qor::String& name), (name), )

#define QOR_IPROJECT_OPERATIONS(X) \
    QOR_NAME_OPERATIONS(X) \
    QOR_OWNED_LIST_OPERATIONS(X, SceneLevels) \
    QOR_OWNED_LIST_OPERATIONS(X, GuiSkins) \
    QOR_OWNED_LIST_OPERATIONS(X, LanguageTextPrograms) \
    X(qor::IResourcesPack*, getResources, (bool_t addRef), (addRef), const) \
    X(void, setResources, (qor::IResourcesPack* resources), (resources), ) \
    X(qor::ProjectReserved*, getProjectReserved, (), (), const)

#define QOR_ISCENE_LEVEL_OPERATIONS(X) \
    QOR_NAME_OPERATIONS(X) \
    QOR_OWNED_LIST_OPERATIONS(X, Scenes) \
    QOR_EMBEDDED_RESOURCES_PACK_OPERATIONS(X) \
    X(qor::SceneLevelReserved*, getSceneLevelReserved, (), (), const)

// The root is made (a plain element named "root") on the first getMutableRoot.
#define QOR_ISCENE_OPERATIONS(X) \
    QOR_NAME_OPERATIONS(X) \
    X(qor::IElement*, getRoot, (), (), const) \
    X(qor::IElement*, getMutableRoot, (bool_t addRef), (addRef), ) \
    QOR_EMBEDDED_RESOURCES_PACK_OPERATIONS(X) \
    X(qor::ISceneReserved*, getSceneReserved, (), (), const)

#define QOR_ISCENE2D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix3x3<T>, WorldViewMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, Viewport) \
    X(qor::Scene2DReserved<T>*, getScene2DReserved, (), (), const)

#define QOR_ISCENE3D_OPERATIONS(X) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<T>, WorldViewMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Matrix4x4<T>, ProjectionMatrix) \
    QOR_ELEMENT_VALUE_OPERATIONS(X, qor::Rect<T>, Viewport) \
    X(qor::Scene3DReserved<T>*, getScene3DReserved, (), (), const)

// The scene's companion as other modules see it: the scene's own lifecycle levels, then the
// unfolded scene.
#define QOR_ISCENE_RESERVED_OPERATIONS(X) \
    X(void, init_This, (), (), ) \
    X(void, release_This, (), (), ) \
    X(void, copy_Backwards, (const qor::IScene* source), (source), ) \
    X(bool_t, readSerialized_Backwards, (qor::IDeserializer* deserializer), (deserializer), ) \
    X(bool_t, writeSerialized_Backwards, \
      (qor::ISerializer* serializer, bool_t propertyPass, bool_t headerPass, bool_t& headerFlag), \
      (serializer, propertyPass, headerPass, headerFlag), ) \
    X(const qor::List<qor::UnfoldedSceneElement>&, getUnfoldedScene, (), (), const) \
    X(qor::List<qor::UnfoldedSceneElement>&, getMutableUnfoldedScene, (), (), ) \
    X(void, clearUnfoldedScene, (), (), ) \
    X(void, release, (), (), )

#define QOR_SCENE_INTERFACES(X) \
    X(Project, IObject, QOR_IPROJECT_OPERATIONS, QOR_PROJECT_CLASS_GUID) \
    X(SceneLevel, IObject, QOR_ISCENE_LEVEL_OPERATIONS, QOR_SCENE_LEVEL_CLASS_GUID) \
    X(Scene, IObject, QOR_ISCENE_OPERATIONS, QOR_SCENE_CLASS_GUID)

#define QOR_SCENE_TEMPLATE_INTERFACES(X) \
    X(Scene2D, IScene, QOR_ISCENE2D_OPERATIONS, QOR_SCENE_2D_CLASS_GUID) \
    X(Scene3D, IScene, QOR_ISCENE3D_OPERATIONS, QOR_SCENE_3D_CLASS_GUID)

namespace qor {

QOR_SCENE_INTERFACES(QOR_DECLARE_PROJECT_INTERFACE)
QOR_SCENE_TEMPLATE_INTERFACES(QOR_DECLARE_PROJECT_TEMPLATE_INTERFACE)

// No framework object: a table of operations that the scene's companion implements.
class ISceneReserved {
public:
    virtual ~ISceneReserved() {}
    QOR_ISCENE_RESERVED_OPERATIONS(QOR_DECLARE_PURE_OPERATION)
};

} // namespace qor

#endif
