/*
 * Checks the project object as an owner of lists and a resources pack, and as something that can
 * be cloned, saved and loaded. The lists come into being on the first mutable access, while the
 * pack is there only after it has been set. fillProject builds one sample tree, which the round
 * trip through the formats and the comparison with the committed document share. For that
 * comparison giveCounterGUIDs has to run between filling and saving, so that the written bytes can
 * be repeated. Much of the rest is reference bookkeeping: a count of 0 stands for one remaining
 * owner, so each extra owner adds 1.
 */
#include "project_test_support.h"
#include "qor_project.h"
#include "qor_scene.h"

#include "qor_containerOfObjects.h"

#include <cstdlib>
#include <string>

namespace projectTests {

namespace {

class Projects : public projectTest::StartedProject {};

// The length is passed explicitly, so a zero byte in the data does not cut the text short and no
// terminator is needed. The result is a copy that stays valid after the array is gone.
std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The reverse of textOf. The cast keeps the bit pattern of characters above 127: where char is
// signed, -61 becomes 195.
qor::Array<unsigned char> bytesOf(const std::string& text)
{
    qor::Array<unsigned char> data;
    for (char c : text) data.pushBack(static_cast<unsigned char>(c));
    return data;
}

} // namespace

TEST_F(Projects, ListsAreMadeOnDemandAndCleared)
{
    qor::IProject* project = qor_createObject<qor::IProject>();
    ASSERT_NE(nullptr, project);
    EXPECT_STREQ("", project->getName().m_data);
    EXPECT_EQ(nullptr, project->getSceneLevels());
    // Clearing a list that was never made has to be harmless, so this comes before any list
    // exists.
    project->clearGuiSkins();
    // The argument tells whether the caller gets a reference of its own: 0 only lends the list, 1
    // adds a reference that the caller must release. That is why the count stays at 0 here and
    // goes to 1 after the second call, which returns the same list.
    qor::IListOfObjects* levels = project->getMutableSceneLevels(0);
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(0u, levels->getRefCount());
    EXPECT_EQ(levels, project->getMutableSceneLevels(1));
    EXPECT_EQ(1u, levels->getRefCount());
    // The project gives up its reference and forgets the list. The list itself survives, because
    // the reference taken with getMutableSceneLevels(1) is still held, so the count goes from 1 to
    // 0 and can still be read.
    project->clearSceneLevels();
    EXPECT_EQ(nullptr, project->getSceneLevels());
    EXPECT_EQ(0u, levels->getRefCount());
    // This is the last reference; levels must not be used after it.
    levels->release();
    // Mutable access after clearing makes a new, empty list. Its address would prove nothing,
    // since the memory just freed may be handed out again, so the size is checked instead.
    qor::IListOfObjects* fresh = project->getMutableSceneLevels(0);
    EXPECT_EQ(0u, fresh->getSize());
    EXPECT_NE(nullptr, project->getMutableGuiSkins(0));
    EXPECT_NE(nullptr, project->getMutableLanguageTextPrograms(0));
    project->release();
}

TEST_F(Projects, ResourcesAreSetNeverMade)
{
    qor::Project project;
    // Unlike the lists, the pack is not made on demand: even a caller asking for its own reference
    // gets null.
    EXPECT_EQ(nullptr, project.getResources(1));
    qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
    // The project adds its own reference to the one the test holds, so the count becomes 1.
    // Setting the same pack a second time must leave it at 1, or the pack would outlive its
    // owners.
    project.setResources(pack);
    EXPECT_EQ(1u, pack->getRefCount());
    project.setResources(pack);
    EXPECT_EQ(1u, pack->getRefCount());
    pack->release();  // the project is the only owner now
    EXPECT_EQ(pack, project.getResources(0));
    // Passing 1 takes a reference for the test, 0 to 1, and the release below gives it back.
    // Without that release the pack would leak.
    EXPECT_EQ(pack, project.getResources(1));
    EXPECT_EQ(1u, pack->getRefCount());
    pack->release();
    // Setting null drops the project's reference, which is the last one, so pack is a dangling
    // pointer from here on.
    project.setResources(nullptr);
    EXPECT_EQ(nullptr, project.getResources(0));
}

TEST_F(Projects, IdentityAndWalks)
{
    qor::Project project;
    EXPECT_STREQ("Project", project.getClassName().m_data);
    EXPECT_EQ(100u, project.getClassVersion());
    EXPECT_TRUE(QOR_PROJECT_CLASS_GUID == project.getClassGUID());
    EXPECT_TRUE(project.findClassGUID(QOR_PROJECT_CLASS_GUID));
    EXPECT_TRUE(project.findClassGUID(QOR_OBJECT_CLASS_GUID));
    // The search takes in the class itself and its base, as the two lines before show, but not an
    // unrelated class of the same module.
    EXPECT_FALSE(project.findClassGUID(QOR_SCENE_CLASS_GUID));
    EXPECT_EQ(&project, project.findInterfaceObjectByClassGUID(QOR_PROJECT_CLASS_GUID));
    EXPECT_EQ(78u, static_cast<unsigned int>(project.getClassVariableTypeEnum()));
    EXPECT_NE(nullptr, project.getProjectReserved());

    // The lists and the pack are not walked.
    qor::SceneLevel* level = new qor::SceneLevel();
    // An object has a GUID only once asked for it. Without this call the level would have nothing
    // to collect, and the expected 0 would say nothing about whether the walk enters the lists.
    level->getGUID();
    project.getMutableSceneLevels(0)->pushBack(level);
    level->release();  // the list holds it
    qor::List<guid_t> guids;
    project.collectGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(0u, guids.getSize());
}

TEST_F(Projects, CloneIsDeep)
{
    qor::Project project;
    project.setName("demo");
    qor::SceneLevel* level = new qor::SceneLevel();
    project.getMutableSceneLevels(0)->pushBack(level);
    level->release();
    // Made but left empty, in contrast to the language text programs, which are not made at all.
    // The clone has to keep the two cases apart: an empty list there, null here.
    project.getMutableGuiSkins(0);
    qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
    project.setResources(pack);
    pack->release();
    // The clone belongs to the caller and is released through copy at the end; clone is only a
    // typed view of the same object.
    qor::IObject* copy = project.clone();
    auto* clone = dynamic_cast<qor::Project*>(copy);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("demo", clone->getName().m_data);
    ASSERT_NE(nullptr, clone->getSceneLevels());
    EXPECT_NE(project.getSceneLevels(), clone->getSceneLevels());
    EXPECT_EQ(1u, clone->getSceneLevels()->getSize());
    // Equal sizes would also be seen if the new list shared its levels with the old one. Different
    // first elements show that the level itself was copied.
    EXPECT_NE(project.getSceneLevels()->front(), clone->getSceneLevels()->front());
    EXPECT_NE(nullptr, clone->getGuiSkins());
    EXPECT_EQ(nullptr, clone->getLanguageTextPrograms());
    EXPECT_NE(nullptr, clone->getResources(0));
    EXPECT_NE(project.getResources(0), clone->getResources(0));
    // Emptying the copy must leave the source alone, which still has its 1 level.
    clone->clearSceneLevels();
    EXPECT_EQ(1u, project.getSceneLevels()->getSize());
    copy->release();
}

namespace {

// Two levels, the first holding a 2D page with root, pack, matrices and viewport, then a second,
// bare page (which declares the same structures once more in the binary schema); the project holds
// a resources pack.
void fillProject(qor::Project& project)
{
    project.setName("benchmark");
    qor::SceneLevel* first = new qor::SceneLevel();
    first->setName("first");
    qor::Scene2D<float>* page = new qor::Scene2D<float>();
    page->setName("page");
    // Called for its effect: mutable access makes the root, and likewise the embedded pack on the
    // next line.
    page->getMutableRoot(0);
    page->getMutableEmbeddedResourcesPack(0);
    page->getMutableWorldViewMatrix().v[2] = 12.0f;
    page->setViewport(qor::Rect<float>(0, 0, 1024, 768));
    first->getMutableScenes(0)->pushBack(page);
    qor::Scene2D<float>* secondPage = new qor::Scene2D<float>();
    secondPage->setName("second page");
    first->getMutableScenes(0)->pushBack(secondPage);
    qor::SceneLevel* second = new qor::SceneLevel();
    second->setName("second");
    project.getMutableSceneLevels(0)->pushBack(first);
    project.getMutableSceneLevels(0)->pushBack(second);
    // Creator and list both hold a reference after pushBack, so the creator's is given up once
    // everything is in place. The pointers remain usable for as long as the lists live. The casts
    // are needed because a braced list must have a single element type, and scenes and levels
    // differ.
    for (qor::IObject* held : {static_cast<qor::IObject*>(page), static_cast<qor::IObject*>(secondPage),
                               static_cast<qor::IObject*>(first), static_cast<qor::IObject*>(second)})
        held->release();  // the lists hold them
    qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
    project.setResources(pack);
    pack->release();
}

// Counter GUIDs for the project, its levels, their scenes and the scenes' roots (the packs keep none).
// An object has a GUID once asked for it; the walks of a project and of a level stop at themselves
// and a scene's takes in its root, so each walk counts from 1 on its own.
void giveCounterGUIDs(qor::IObject* object)
{
    // Called for its side effect, the making of the GUID; the result is not needed.
    object->getGUID();
    // Projects and levels fail this cast and skip the step, so one function serves all three
    // kinds.
    if (auto* scene = dynamic_cast<qor::Scene*>(object)) {
        if (scene->getRoot() != nullptr) scene->getRoot()->getGUID();
    }
    // Has to come last, since a GUID made after it would not be a counter value and would differ
    // from run to run.
    object->replaceGUIDsWithFakeCounterGUIDs(1);
}

void giveCounterGUIDs(qor::Project& project)
{
    // The pointer selects the other overload, so this is no recursion.
    giveCounterGUIDs(static_cast<qor::IObject*>(&project));
    // The project's own walk does not enter its levels, so they are visited by hand, and their
    // scenes in turn. The list must hold SceneLevel objects only, as the result of the cast is
    // used directly.
    qor::forEachItemOf(project.getSceneLevels(), [](qor::IObject* level) {
        giveCounterGUIDs(level);
        qor::forEachItemOf(dynamic_cast<qor::SceneLevel*>(level)->getScenes(),
                           [](qor::IObject* scene) { giveCounterGUIDs(scene); });
    });
}

} // namespace

TEST_F(Projects, RoundTripsAProjectWithLevelsAndA2DScene)
{
    qor::Project project;
    fillProject(project);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::Project* read = projectTest::roundTrip<qor::Project>(&project, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("benchmark", read->getName().m_data);
        // The skins list was never made, so it has to come back as null and not as an empty list.
        EXPECT_EQ(nullptr, read->getGuiSkins());
        EXPECT_NE(nullptr, read->getResources(0));
        ASSERT_NE(nullptr, read->getSceneLevels());
        ASSERT_EQ(2u, read->getSceneLevels()->getSize());
        auto* readFirst = dynamic_cast<qor::SceneLevel*>(read->getSceneLevels()->front());
        ASSERT_NE(nullptr, readFirst);
        EXPECT_STREQ("first", readFirst->getName().m_data);
        ASSERT_NE(nullptr, readFirst->getScenes());
        ASSERT_EQ(2u, readFirst->getScenes()->getSize());
        // The cast also proves that the template argument survived: a Scene2D<double> would give
        // null.
        auto* readPage = dynamic_cast<qor::Scene2D<float>*>(readFirst->getScenes()->front());
        ASSERT_NE(nullptr, readPage);
        EXPECT_STREQ("page", readPage->getName().m_data);
        EXPECT_NE(nullptr, readPage->getRoot());
        EXPECT_NE(nullptr, readPage->getEmbeddedResourcesPack());
        EXPECT_EQ(12.0f, readPage->getWorldViewMatrix().v[2]);
        EXPECT_TRUE(qor::Rect<float>(0, 0, 1024, 768) == readPage->getViewport());
        read->release();
    }
}

// The written XML is the committed document byte for byte, and the document reads back into a
// project that writes it again unchanged.
TEST_F(Projects, XmlWithCounterGUIDsMatchesTheCommittedDocument)
{
    const std::string golden = projectTest::readProjectDataFile("project.xml");
    ASSERT_FALSE(golden.empty()) << "missing tests/data/qor_project/project.xml";
    qor::Project project;
    fillProject(project);
    giveCounterGUIDs(project);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&project, data, "xml", 0, ""));
    EXPECT_EQ(golden, textOf(data));

    // The committed text is loaded, not the data just written, so reading is tested even if the
    // first comparison failed.
    qor::IObject* read = qor_loadFromData(bytesOf(golden), "xml", "");
    ASSERT_NE(nullptr, dynamic_cast<qor::Project*>(read));
    qor::Array<unsigned char> again;
    // The GUIDs are not renumbered this time. The second document can only match if they were read
    // back as stored.
    ASSERT_TRUE(qor_saveToData(read, again, "xml", 0, ""));
    EXPECT_EQ(golden, textOf(again));
    read->release();
}

TEST_F(Projects, XmlPutsTheNameFirstThenTheObjectsInKeyOrder)
{
    qor::Project project;
    project.setName("order");
    // The three lists and the pack are made so that each key has something to write.
    project.getMutableSceneLevels(0);
    project.getMutableGuiSkins(0);
    project.getMutableLanguageTextPrograms(0);
    qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
    project.setResources(pack);
    pack->release();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&project, data, "xml", 0, ""));
    const std::string xml = textOf(data);
    // The position of the last key found. Since find returns the first occurrence, each key must
    // first appear behind the one before it in the list below.
    size_t previous = xml.find("name=\"order\"");
    ASSERT_NE(std::string::npos, previous) << xml;
    for (const char* key : {"sceneLevels", "guiSkins", "languageTextPrograms", "resources"}) {
        const size_t at = xml.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        EXPECT_LT(previous, at) << key;
        previous = at;
    }
}

TEST_F(Projects, StoredObjectsOfTheWrongClassAreDropped)
{
    qor::Project project;
    project.setName("wrong");
    project.getMutableSceneLevels(0);
    qor::IResourcesPack* pack = qor_createObject<qor::IResourcesPack>();
    project.setResources(pack);
    pack->release();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&project, data, "xml", 0, ""));
    std::string xml = textOf(data);
    // The pack's stored class becomes a list, the list's a resources pack.
    const size_t packAt = xml.find("\"ResourcesPack\"");
    // Both positions are looked up before anything is replaced, so a missing name stops the test
    // while the text is still intact and can be printed.
    const size_t listAt = xml.find("\"ListOfObjects\"");
    ASSERT_NE(std::string::npos, packAt) << xml;
    ASSERT_NE(std::string::npos, listAt) << xml;
    // Both quoted names have 15 characters, 13 letters and 2 quotes, so the swap moves nothing
    // else in the text.
    xml.replace(packAt, 15, "\"ListOfObjects\"");
    // The text now holds the list's name twice. The scene levels are written before the resources,
    // so the first match is still the list's own.
    xml.replace(xml.find("\"ListOfObjects\""), 15, "\"ResourcesPack\"");
    // Whatever loading prints about the wrong classes is caught and thrown away, to keep it out of
    // the test output.
    testing::internal::CaptureStdout();
    qor::IObject* read = qor_loadFromData(bytesOf(xml), "xml", "");
    testing::internal::GetCapturedStdout();
    auto* readProject = dynamic_cast<qor::Project*>(read);
    ASSERT_NE(nullptr, readProject) << xml;
    EXPECT_STREQ("wrong", readProject->getName().m_data);
    // A list cannot serve as a resources pack, so the member stays null while the rest of the
    // project is still read.
    EXPECT_EQ(nullptr, readProject->getResources(0));
    // The lists fall back on their forced class.
    ASSERT_NE(nullptr, readProject->getSceneLevels());
    EXPECT_STREQ("ListOfObjects", readProject->getSceneLevels()->getClassName().m_data);
    read->release();
}

} // namespace projectTests
