/*
 * These tests pin how scenes and scene levels create, own, copy, clear, save and load their parts.
 * The root, the list of scenes and the resources pack come into being on the first call of their
 * mutable getter, and much of the checking is about who owns them afterwards. Reference counts
 * start at 0 for an object with a single owner, so a count of 1 means two owners. Saved data is
 * checked by reading it back, by searching or editing its XML, and by cutting it short.
 */
#include "project_test_support.h"
#include "qor_projectWrappers.h"
#include "qor_scene.h"

#include <string>

namespace {

using projectTest::FakeElement;

class Scenes : public projectTest::StartedProject {};

// One more owner of an element, as the engine adds for an unfolded entry.
qor::IElement* counted(qor::IElement* element)
{
    element->addRef();
    return element;
}

// Walks the whole list instead of stopping at the first match, so a result of 1 also proves that
// the GUID was not collected twice.
size_t countOf(const qor::List<guid_t>& guids, const guid_t& guid)
{
    size_t count = 0;
    for (auto it = guids.beginConst(); it != guids.endConst(); ++it)
        if (*it == guid) ++count;
    return count;
}

} // namespace

TEST_F(Scenes, RootIsAPlainElementNamedRootForEveryKindOfScene)
{
    qor::IScene* scenes[] = {qor_createObject<qor::IScene>(), qor_createObject<qor::IScene2D<float> >(),
                             qor_createObject<qor::IScene3D<double> >()};
    for (qor::IScene* scene : scenes) {
        SCOPED_TRACE(scene->getClassName().m_data);
        EXPECT_EQ(nullptr, scene->getRoot());
        EXPECT_EQ(nullptr, scene->getEmbeddedResourcesPack());
        EXPECT_TRUE(scene->getSceneReserved()->getUnfoldedScene().isEmpty());
        // The argument says whether the caller gets a reference of its own. With 0 the scene stays
        // the sole owner and the count is 0. With 1 the same root comes back with a count of 1,
        // and the caller has to release it.
        qor::IElement* root = scene->getMutableRoot(0);
        ASSERT_NE(nullptr, root);
        EXPECT_STREQ("root", root->getName().m_data);
        EXPECT_STREQ("Element", root->getClassName().m_data);
        EXPECT_EQ(0u, root->getRefCount());
        EXPECT_EQ(root, scene->getMutableRoot(1));
        EXPECT_EQ(1u, root->getRefCount());
        root->release();
        // The caller's release took the count from 1 back to 0, and the scene still holds the
        // root.
        EXPECT_EQ(root, scene->getRoot());
        scene->release();
    }
}

TEST_F(Scenes, WithoutAnElementCreatorTheRootStaysNull)
{
    // Empties the project's creation slot for elements, so that qor_createObject has nothing to
    // build a root with.
    m_data->m_project->m_entries[qor::ObjectCreationSlot<qor::IElement>::position] = nullptr;
    qor::IScene* scene = qor_createObject<qor::IScene>();
    // Starts as a non-null pointer that is never dereferenced, so the null seen below must have
    // come from the call.
    qor::IElement* root = reinterpret_cast<qor::IElement*>(1);
    EXPECT_EQ("T* qor_createObject() [with T = qor::IElement]: Application data is NULL, cannot create object "
              "from name Element. Return NULL\n",
              objectTest::logOf([&] { root = scene->getMutableRoot(1); }));
    EXPECT_EQ(nullptr, root);
    EXPECT_EQ(nullptr, scene->getRoot());
    scene->release();
}

TEST_F(Scenes, MembersMadeOnDemandAndCleared)
{
    qor::ISceneLevel* level = qor_createObject<qor::ISceneLevel>();
    EXPECT_EQ(nullptr, level->getScenes());
    // Clearing before the list was ever made has to be harmless.
    level->clearScenes();
    qor::IListOfObjects* scenes = level->getMutableScenes(0);
    ASSERT_NE(nullptr, scenes);
    EXPECT_EQ(scenes, level->getMutableScenes(0));
    EXPECT_EQ(0u, scenes->getRefCount());
    level->clearScenes();
    EXPECT_EQ(nullptr, level->getScenes());
    // With 1 the test becomes a second owner. The pack therefore outlives
    // clearEmbeddedResourcesPack, which lowers its count from 1 to 0, and the test's own release
    // is the last one.
    qor::IResourcesPack* pack = level->getMutableEmbeddedResourcesPack(1);
    ASSERT_NE(nullptr, pack);
    EXPECT_EQ(1u, pack->getRefCount());
    level->clearEmbeddedResourcesPack();
    EXPECT_EQ(0u, pack->getRefCount());
    pack->release();
    EXPECT_EQ(nullptr, level->getEmbeddedResourcesPack());
    level->release();
}

TEST_F(Scenes, ClearingTheUnfoldedSceneReleasesEachElementAndParentOnce)
{
    qor::IScene2D<float>* scene = qor_createObject<qor::IScene2D<float> >();
    FakeElement* element = new FakeElement();
    FakeElement* parent = new FakeElement();
    // This reference to the scene's list is used again after clearing, so clearing must empty the
    // list in place and not replace it.
    qor::List<qor::UnfoldedSceneElement>& entries = scene->getSceneReserved()->getMutableUnfoldedScene();
    // The element appears in all three entries, twice as element and once as parent, which gives a
    // count of 3. The parent appears in the first and third entries, which gives 2. The second
    // entry has a null parent, which clearing must cope with.
    entries.pushBack({qor::UnfoldedSceneElementTypeEnum::COLOR, counted(element), counted(parent)});
    entries.pushBack({qor::UnfoldedSceneElementTypeEnum::ITERATE, counted(element), nullptr});
    entries.pushBack({qor::UnfoldedSceneElementTypeEnum::RESTORE, counted(parent), counted(element)});
    EXPECT_EQ(3u, element->getRefCount());
    EXPECT_EQ(2u, parent->getRefCount());

    // Clone and copy leave the copy's list empty.
    qor::IScene2D<float>* clone = dynamic_cast<qor::IScene2D<float>*>(scene->clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->getSceneReserved()->getUnfoldedScene().isEmpty());
    // Had the clone taken the entries without adding references, releasing it would lower the
    // counts and the checks after clearUnfoldedScene would fail.
    clone->release();

    // Gives back one reference per stored pointer, taking the counts from 3 and 2 to 0. The test's
    // own hold on both objects remains, so their counts can still be read.
    scene->getSceneReserved()->clearUnfoldedScene();
    EXPECT_TRUE(scene->getSceneReserved()->getUnfoldedScene().isEmpty());
    EXPECT_EQ(0u, element->getRefCount());
    EXPECT_EQ(0u, parent->getRefCount());

    // clear empties it too, and so does the destructor.
    entries.pushBack({qor::UnfoldedSceneElementTypeEnum::ITERATE, counted(element), counted(parent)});
    scene->clear();
    EXPECT_EQ(0u, element->getRefCount());
    entries.pushBack({qor::UnfoldedSceneElementTypeEnum::ITERATE, counted(element), counted(parent)});
    // The scene dies here, and entries refers to a list inside it, so the list must not be touched
    // from this line on.
    scene->release();
    EXPECT_EQ(0u, element->getRefCount());
    EXPECT_EQ(0u, parent->getRefCount());
    // The test is now the last owner of both fakes.
    element->release();
    parent->release();
}

TEST_F(Scenes, IdentityAndClassTests)
{
    qor::IScene* plain = qor_createObject<qor::IScene>();
    qor::ISceneLevel* level = qor_createObject<qor::ISceneLevel>();
    qor::IScene* scene2D = qor_createObject<qor::IScene2D<float> >();
    qor::IScene* scene2DDouble = qor_createObject<qor::IScene2D<double> >();
    qor::IScene* scene3D = qor_createObject<qor::IScene3D<double> >();
    // Classes without a scalar report a type size of 0, while the float and double variants report
    // 4 and 8. The GUIDs are held by pointer to the global constants.
    const struct {
        qor::IObject* m_object;
        const char* m_name;
        unsigned int m_typeCode;
        unsigned long m_typeSize;
        const guid_t* m_classGUID;
    } cases[] = {
        {plain, "Scene", 78, 0, &QOR_SCENE_CLASS_GUID},
        {level, "SceneLevel", 78, 0, &QOR_SCENE_LEVEL_CLASS_GUID},
        {scene2D, "Scene2D{float}", 9, 4, &QOR_SCENE_2D_CLASS_GUID},
        {scene2DDouble, "Scene2D{double}", 10, 8, &QOR_SCENE_2D_CLASS_GUID},
        {scene3D, "Scene3D{double}", 10, 8, &QOR_SCENE_3D_CLASS_GUID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_STREQ(c.m_name, c.m_object->getClassName().m_data);
        EXPECT_EQ(100u, c.m_object->getClassVersion());
        EXPECT_EQ(c.m_typeCode, static_cast<unsigned int>(c.m_object->getClassVariableTypeEnum()));
        EXPECT_EQ(c.m_typeSize, c.m_object->getClassVariableTypeSize());
        EXPECT_TRUE(*c.m_classGUID == c.m_object->getClassGUID());
        EXPECT_TRUE(c.m_object->findClassGUID(*c.m_classGUID));
        EXPECT_TRUE(c.m_object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        // The lookup must return the very same pointer for the object's own class, and null for a
        // class it does not have.
        EXPECT_EQ(c.m_object, c.m_object->findInterfaceObjectByClassGUID(*c.m_classGUID));
        EXPECT_FALSE(c.m_object->findClassGUID(QOR_PROJECT_CLASS_GUID));
        EXPECT_EQ(nullptr, c.m_object->findInterfaceObjectByClassGUID(QOR_PROJECT_CLASS_GUID));
    }
    EXPECT_TRUE(scene3D->findClassGUID(QOR_SCENE_CLASS_GUID));
    EXPECT_EQ(scene3D, scene3D->findInterfaceObjectByClassGUID(QOR_SCENE_CLASS_GUID));
    // The 2D and 3D scenes are siblings and not base and derived, and a level is not a scene
    // although it offers the same kind of pack.
    EXPECT_FALSE(scene3D->findClassGUID(QOR_SCENE_2D_CLASS_GUID));
    EXPECT_FALSE(level->findClassGUID(QOR_SCENE_CLASS_GUID));
    // The table borrowed the pointers, so this loop gives up the test's ownership of all five
    // objects.
    for (const auto& c : cases) c.m_object->release();
}

TEST_F(Scenes, CopiesTakeOnlyASourceOfTheirOwnClassAndScalar)
{
    qor::Scene2D<double> target;
    target.setName("target");
    // The name and viewport are set first so that a refused copy can be seen to change neither.
    target.setViewport(qor::Rect<double>(1, 2, 3, 4));
    qor::Scene plainSource;
    plainSource.setName("plain");
    qor::Scene2D<float> floatSource;
    floatSource.setName("float");
    // The message names the target's class and not the source's, so one text fits both refused
    // sources.
    const std::string refused = "void qor::Scene2D<T>::copyUnsafe(const qor::IObject*) [with T = double]: The "
                                "object to copy from is not a Scene2D{double} object, nothing is copied\n";
    // Both pointers are cast to IObject because a braced list in a range for needs elements of one
    // type.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&plainSource), static_cast<qor::IObject*>(&floatSource)}) {
        EXPECT_EQ(refused, objectTest::logOf([&] { target.copyUnsafe(source); }));
        EXPECT_STREQ("target", target.getName().m_data);
        EXPECT_TRUE(qor::Rect<double>(1, 2, 3, 4) == target.getViewport());
    }
    // Copying onto itself must be silent and must not clear the target before reading from it.
    EXPECT_EQ("", objectTest::logOf([&] { target.copyUnsafe(&target); }));
    EXPECT_STREQ("target", target.getName().m_data);

    // A source of the same class copies whole, also through a wrapper that holds it.
    qor::WScene2D<double> wrapped;
    // The wrapper has to be given its scene before the setters below can reach one.
    wrapped.initObjectInterface();
    wrapped.setName("wrapped");
    wrapped.getMutableRoot(0);
    wrapped.setViewport(qor::Rect<double>(5, 6, 7, 8));
    target.copyUnsafe(&wrapped);
    EXPECT_STREQ("wrapped", target.getName().m_data);
    EXPECT_TRUE(qor::Rect<double>(5, 6, 7, 8) == target.getViewport());
    ASSERT_NE(nullptr, target.getRoot());
    // The root is copied as a new object. Sharing it would let changes in one scene show up in the
    // other.
    EXPECT_NE(wrapped.getRoot(), target.getRoot());
    EXPECT_STREQ("root", target.getRoot()->getName().m_data);

    // A plain scene takes the scene level of a 2D scene.
    plainSource.copyUnsafe(&target);
    EXPECT_STREQ("wrapped", plainSource.getName().m_data);
}

TEST_F(Scenes, ClearKeepsTheViewAndCloneCopiesIt)
{
    qor::Scene3D<double> scene;
    scene.setName("view");
    // 2.5 and -1.25 are exact in binary, so comparing them with plain equality is sound.
    scene.getMutableWorldViewMatrix().v[3] = 2.5;
    scene.getMutableProjectionMatrix().v[5] = -1.25;
    scene.setViewport(qor::Rect<double>(0, 0, 640, 480));
    scene.getMutableRoot(0);
    qor::IObject* copy = scene.clone();
    auto* clone = dynamic_cast<qor::Scene3D<double>*>(copy);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("view", clone->getName().m_data);
    EXPECT_TRUE(clone->getWorldViewMatrix() == scene.getWorldViewMatrix());
    EXPECT_TRUE(clone->getProjectionMatrix() == scene.getProjectionMatrix());
    EXPECT_TRUE(clone->getViewport() == scene.getViewport());
    ASSERT_NE(nullptr, clone->getRoot());
    // The clone has a root of its own, so releasing the clone leaves the original's root alone.
    EXPECT_NE(scene.getRoot(), clone->getRoot());
    copy->release();

    // Clearing drops the name and the root but leaves both matrices and the viewport. Code that
    // reuses a cleared scene must set the view itself if it wants a fresh one.
    scene.clear();
    EXPECT_STREQ("", scene.getName().m_data);
    EXPECT_EQ(nullptr, scene.getRoot());
    EXPECT_EQ(2.5, scene.getWorldViewMatrix().v[3]);
    EXPECT_EQ(-1.25, scene.getProjectionMatrix().v[5]);
    EXPECT_TRUE(qor::Rect<double>(0, 0, 640, 480) == scene.getViewport());
    // A new scene has the identity and a zero viewport.
    qor::Scene2D<float> fresh;
    EXPECT_TRUE(qor::Matrix3x3<float>() == fresh.getWorldViewMatrix());
    EXPECT_TRUE(qor::Rect<float>() == fresh.getViewport());
}

TEST_F(Scenes, GUIDWalksVisitTheRootButNotThePack)
{
    qor::Scene scene;
    const guid_t rootGUID = scene.getMutableRoot(0)->getGUID();
    // Reading both GUIDs before the walk means that root and pack each have one to be found, so a
    // count of 0 for the pack shows that the walk passes it by.
    const guid_t packGUID = scene.getMutableEmbeddedResourcesPack(0)->getGUID();
    qor::List<guid_t> guids;
    scene.collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(1u, countOf(guids, rootGUID));
    EXPECT_EQ(0u, countOf(guids, packGUID));

    qor::SceneLevel level;
    // Despite its name, this is the GUID of the level's list of scenes, which has no scene in it
    // yet.
    const guid_t sceneGUID = dynamic_cast<qor::IObject*>(level.getMutableScenes(0))->getGUID();
    level.getMutableEmbeddedResourcesPack(0)->getGUID();
    qor::List<guid_t> levelGUIDs;
    level.collectGUIDsWhereAvailable(1, levelGUIDs);
    EXPECT_EQ(0u, countOf(levelGUIDs, sceneGUID));
    // Nothing at all is collected from a level, which is stronger than the check for the list
    // alone and covers the pack as well.
    EXPECT_EQ(0u, levelGUIDs.getSize());
}

TEST_F(Scenes, RoundTripsInEveryFormat)
{
    qor::Scene3D<double> scene;
    scene.setName("world");
    scene.getMutableRoot(0)->setName("top");
    // The scene gets a pack and the level gets none. Reading back must keep that difference: a
    // pack on the scene and null on the level.
    scene.getMutableEmbeddedResourcesPack(0);
    scene.getMutableWorldViewMatrix().v[1] = 0.5;
    scene.getMutableProjectionMatrix().v[14] = 3.0;
    scene.setViewport(qor::Rect<double>(1.5, 2.5, 800, 600));
    qor::SceneLevel level;
    level.setName("level");
    // The list now points at a local scene, which was not created through qor_createObject.
    level.getMutableScenes(0)->pushBack(&scene);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::SceneLevel* readLevel = projectTest::roundTrip<qor::SceneLevel>(&level, format);
        ASSERT_NE(nullptr, readLevel);
        EXPECT_STREQ("level", readLevel->getName().m_data);
        EXPECT_EQ(nullptr, readLevel->getEmbeddedResourcesPack());
        ASSERT_NE(nullptr, readLevel->getScenes());
        ASSERT_EQ(1u, readLevel->getScenes()->getSize());
        // The list stores general objects, so the cast also checks that the file recorded the
        // exact class, including the double scalar.
        auto* read = dynamic_cast<qor::Scene3D<double>*>(readLevel->getScenes()->front());
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("world", read->getName().m_data);
        ASSERT_NE(nullptr, read->getRoot());
        EXPECT_STREQ("top", read->getRoot()->getName().m_data);
        EXPECT_NE(nullptr, read->getEmbeddedResourcesPack());
        EXPECT_TRUE(read->getWorldViewMatrix() == scene.getWorldViewMatrix());
        EXPECT_TRUE(read->getProjectionMatrix() == scene.getProjectionMatrix());
        EXPECT_TRUE(read->getViewport() == scene.getViewport());
        readLevel->release();
    }
    // Lets go of the local scene while it is still alive, before either object is destroyed.
    level.clearScenes();
}

TEST_F(Scenes, TextFormatsWriteTheNameFirstAndTheObjectsInKeyOrder)
{
    qor::Scene2D<float> scene;
    // The name contains none of the words searched for below, so each find hits the stored key and
    // not this value.
    scene.setName("page");
    scene.getMutableRoot(0);
    scene.getMutableEmbeddedResourcesPack(0);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&scene, data, "xml", 0, ""));
    const std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    const size_t name = xml.find("name=\"page\"");
    const size_t root = xml.find("root");
    const size_t pack = xml.find("embeddedResourcesPack");
    const size_t matrix = xml.find("worldViewMatrix");
    const size_t viewport = xml.find("viewport");
    // Only the two ends need a check against npos. It is the largest size_t, so once viewport is
    // found and the chain of EXPECT_LT holds, root, pack and matrix must have been found as well.
    ASSERT_NE(std::string::npos, name) << xml;
    ASSERT_NE(std::string::npos, viewport) << xml;
    EXPECT_LT(name, root);
    EXPECT_LT(root, pack);
    EXPECT_LT(pack, matrix);
    EXPECT_LT(matrix, viewport);
}

TEST_F(Scenes, AStoredRootThatIsNoElementIsDropped)
{
    qor::Scene scene;
    scene.setName("s");
    scene.getMutableRoot(0);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&scene, data, "xml", 0, ""));
    std::string xml(reinterpret_cast<const char*>(data.getData()), data.getSize());
    // The root's stored class becomes a resources pack.
    const size_t at = xml.find("\"Element\"");
    ASSERT_NE(std::string::npos, at) << xml;
    xml.replace(at, 9, "\"ResourcesPack\"");
    qor::Array<unsigned char> edited;
    for (char c : xml) edited.pushBack(static_cast<unsigned char>(c));
    qor::IObject* read = qor_loadFromData(edited, "xml", "");
    auto* readScene = dynamic_cast<qor::Scene*>(read);
    // The wrong root costs only the root: the scene itself still loads and keeps its name.
    ASSERT_NE(nullptr, readScene) << xml;
    EXPECT_STREQ("s", readScene->getName().m_data);
    EXPECT_EQ(nullptr, readScene->getRoot());
    read->release();
}

TEST_F(Scenes, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialScene)
{
    qor::Scene2D<float> scene;
    // The name and root give the file both a string and a nested object, so cuts can fall within
    // either.
    scene.setName("cut");
    scene.getMutableRoot(0);
    projectTest::readEveryPrefix(&scene);
}
