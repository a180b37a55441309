// Scene levels and scenes. A scene holds one element tree under its root, an embedded resources
// pack and the unfolded scene that the engine refills every iteration; its companion hands the
// unfolded scene out. The 2D and 3D scenes add their view (matrices and viewport), which clear and
// reading leave as they are when a file does not carry it. All extend the core object through
// qor::WObject: the held qor::Object keeps the object's base level.
#ifndef QOR_PROJECT_SCENE_H
#define QOR_PROJECT_SCENE_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"
#include "qor_wrapper.h"

namespace qor {

class Scene;

class SceneLevel : public WObject, public virtual ISceneLevel {
public:
    SceneLevel();
    ~SceneLevel() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_ISCENE_LEVEL_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_DECLARE_CLASS_LEVELS(SceneLevel)

    String m_name;
    // One reference each, null until made or read.
    IListOfObjects* m_scenes;
    IResourcesPack* m_embeddedResourcesPack;
    SceneLevelReserved* m_sceneLevelReserved;

private:
    SceneLevel(const SceneLevel&) = delete;
    SceneLevel& operator=(const SceneLevel&) = delete;
};

// The scene's companion: the scene's own levels, and its unfolded scene.
class SceneReserved : public BackwardsReserved<Scene, IScene, ISceneReserved> {
public:
    explicit SceneReserved(Scene* owner);

    const List<UnfoldedSceneElement>& getUnfoldedScene() const override;
    List<UnfoldedSceneElement>& getMutableUnfoldedScene() override;
    // Releases the element, then the parent of every entry (first to last), then empties the list.
    void clearUnfoldedScene() override;
};

class Scene : public WObject, public virtual IScene {
public:
    Scene();
    ~Scene() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_ISCENE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    QOR_DECLARE_CLASS_LEVELS(Scene)

    String m_name;
    // One reference each, null until made or read.
    IElement* m_root;
    IResourcesPack* m_embeddedResourcesPack;
    // Filled by the engine; each entry holds a reference on its element and its parent.
    List<UnfoldedSceneElement> m_unfoldedScene;
    SceneReserved* m_sceneReserved;

private:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// ---- the view of the 2D and 3D scenes

// The view keys of a 2D or 3D scene, read and written as structures: the scene's visitView calls
// visit(key, value) for each in key order.
template <class ViewScene>
bool_t readSceneView(ViewScene& scene, IDeserializer* deserializer)
{
    bool_t read = 1;
    scene.visitView([&](const String& key, auto& value) {
        bool_t found = 0;
        if (read) read = readSingleStructureTypeVariable(deserializer, key, found, value);
    });
    return read;
}

// Header pass: each structure and its key; data pass: the keys in the element (or binary) pass, so
// that text formats write them after the scene's objects.
template <class ViewScene>
bool_t writeSceneView(ViewScene& scene, ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                      bool_t& headerFlag)
{
    if (!headerPass && !isElementPass(propertyPass)) return 1;
    bool_t written = 1;
    scene.visitView([&](const String& key, auto& value) {
        if (!written) return;
        written = headerPass ? writeHeaderSingleStructureTypeVariable(serializer, key, value, headerFlag)
                             : writeSingleStructureTypeVariable(serializer, key, value, 0);
    });
    return written;
}

// The identity of a 2D or 3D scene over T: copy through the one copy-source rule, clone, clear (the
// scene's; the view stays), names, class GUID and the class tests, the scalar type, reading and the
// write frame. The level members are the class's own.
#define QOR_DEFINE_VIEW_SCENE_IDENTITY(Class, Interface, classGUID) \
    void copyUnsafe(const IObject* source) override \
    { \
        copyFromResolvedSource(this, source, __PRETTY_FUNCTION__, [this](const Class<T>* resolved) { \
            clear(); \
            Class<T>::copy_Backwards(resolved); \
        }); \
    } \
    IObject* clone() const override \
    { \
        Class<T>* copied = new Class<T>(); \
        copied->copyUnsafe(this); \
        return copied; \
    } \
    void clear() override { Scene::clear(); } \
    const String& getClassName() const override { return qor_getNameAssociatedToType<Interface<T> >(nullptr); } \
    const guid_t& getClassGUID() const override { return classGUID; } \
    bool_t findClassGUID(const guid_t& guid) const override \
    { \
        return guid == classGUID ? 1 : Scene::findClassGUID(guid); \
    } \
    IObject* findInterfaceObjectByClassGUID(const guid_t& guid) const override \
    { \
        if (guid == classGUID) return const_cast<Class<T>*>(this); \
        return Scene::findInterfaceObjectByClassGUID(guid); \
    } \
    VariableTypeEnum getClassVariableTypeEnum() const override { return qor_getVariableTypeEnum<T>(nullptr); } \
    unsigned long getClassVariableTypeSize() const override { return sizeof(T); } \
    bool_t readSerialized(IDeserializer* deserializer) override \
    { \
        Scene::clear(); \
        return Class<T>::readSerialized_Backwards(deserializer); \
    } \
    bool_t writeSerialized(ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override \
    { \
        return runWritePasses(serializer, [&](bool_t propertyPass) { \
            return Class<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
        }); \
    } \
    /* The view keeps its values across clear. */ \
    void init_This() {} \
    void release_This() {} \
    bool_t readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return Scene::readSerialized_Backwards(deserializer) && readSceneView(*this, deserializer); \
    } \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag) \
    { \
        return Scene::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) && \
               writeSceneView(*this, serializer, propertyPass, headerPass, headerFlag); \
    }

namespace sceneKeys {
QOR_SERIALIZED_KEY(worldViewMatrix, "worldViewMatrix")
QOR_SERIALIZED_KEY(projectionMatrix, "projectionMatrix")
QOR_SERIALIZED_KEY(viewport, "viewport")
} // namespace sceneKeys

template <typename T>
class Scene2D : public Scene, public virtual IScene2D<T> {
public:
    Scene2D() : m_scene2DReserved(nullptr)
    {
        m_scene2DReserved = new BackwardsReserved<Scene2D<T>, IScene2D<T>, Scene2DReserved<T> >(this);
    }
    ~Scene2D() override { m_scene2DReserved->release(); }

    QOR_DEFINE_VIEW_SCENE_IDENTITY(Scene2D, IScene2D, QOR_SCENE_2D_CLASS_GUID)

    void copy_Backwards(const Scene2D<T>* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        Scene::copy_Backwards(p_src);
        m_worldViewMatrix = p_src->m_worldViewMatrix;
        m_viewport = p_src->m_viewport;
    }

    template <class Visit>
    void visitView(Visit&& visit)
    {
        visit(sceneKeys::worldViewMatrix(), m_worldViewMatrix);
        visit(sceneKeys::viewport(), m_viewport);
    }

    const Matrix3x3<T>& getWorldViewMatrix() const override { return m_worldViewMatrix; }
    Matrix3x3<T>& getMutableWorldViewMatrix() override { return m_worldViewMatrix; }
    void setWorldViewMatrix(const Matrix3x3<T>& matrix) override { m_worldViewMatrix = matrix; }
    const Rect<T>& getViewport() const override { return m_viewport; }
    Rect<T>& getMutableViewport() override { return m_viewport; }
    void setViewport(const Rect<T>& viewport) override { m_viewport = viewport; }
    Scene2DReserved<T>* getScene2DReserved() const override { return m_scene2DReserved; }

    Matrix3x3<T> m_worldViewMatrix;
    Rect<T> m_viewport;
    Scene2DReserved<T>* m_scene2DReserved;
};

template <typename T>
class Scene3D : public Scene, public virtual IScene3D<T> {
public:
    Scene3D() : m_scene3DReserved(nullptr)
    {
        m_scene3DReserved = new BackwardsReserved<Scene3D<T>, IScene3D<T>, Scene3DReserved<T> >(this);
    }
    ~Scene3D() override { m_scene3DReserved->release(); }

    QOR_DEFINE_VIEW_SCENE_IDENTITY(Scene3D, IScene3D, QOR_SCENE_3D_CLASS_GUID)

    void copy_Backwards(const Scene3D<T>* p_src)
    {
        QOR_ASSERT(p_src != NULL);
        Scene::copy_Backwards(p_src);
        m_worldViewMatrix = p_src->m_worldViewMatrix;
        m_projectionMatrix = p_src->m_projectionMatrix;
        m_viewport = p_src->m_viewport;
    }

    template <class Visit>
    void visitView(Visit&& visit)
    {
        visit(sceneKeys::worldViewMatrix(), m_worldViewMatrix);
        visit(sceneKeys::projectionMatrix(), m_projectionMatrix);
        visit(sceneKeys::viewport(), m_viewport);
    }

    const Matrix4x4<T>& getWorldViewMatrix() const override { return m_worldViewMatrix; }
    Matrix4x4<T>& getMutableWorldViewMatrix() override { return m_worldViewMatrix; }
    void setWorldViewMatrix(const Matrix4x4<T>& matrix) override { m_worldViewMatrix = matrix; }
    const Matrix4x4<T>& getProjectionMatrix() const override { return m_projectionMatrix; }
    Matrix4x4<T>& getMutableProjectionMatrix() override { return m_projectionMatrix; }
    void setProjectionMatrix(const Matrix4x4<T>& matrix) override { m_projectionMatrix = matrix; }
    const Rect<T>& getViewport() const override { return m_viewport; }
    Rect<T>& getMutableViewport() override { return m_viewport; }
    void setViewport(const Rect<T>& viewport) override { m_viewport = viewport; }
    Scene3DReserved<T>* getScene3DReserved() const override { return m_scene3DReserved; }

    Matrix4x4<T> m_worldViewMatrix;
    Matrix4x4<T> m_projectionMatrix;
    Rect<T> m_viewport;
    Scene3DReserved<T>* m_scene3DReserved;
};

} // namespace qor

#endif
