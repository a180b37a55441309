/*
 * Checks a GUI page that keeps its content in a scene object it holds and passes scene questions
 * on to it. A helper builds a page with one named child, and the tests send it through files,
 * clones and copies, then look for that child's name. Replacing content is the main concern: after
 * a copy or a read nothing of the earlier root may remain, and a clone must not share its root
 * with the source. Copies from another scalar type or from a plain scene are refused.
 */
#include "../qor_core/xml_test_support.h"
#include "gui_test_support.h"

#include <unistd.h>

#include <string>

namespace {

class GuiPages : public guiTest::StartedProjectWithGuiClasses {};

// A page named name with a root holding one child named child.
template <typename T>
qor::GuiPage2D<T>* newPage(const char* name, const char* child)
{
    qor::GuiPage2D<T>* page = new qor::GuiPage2D<T>();
    page->setName(name);
    qor::IElement2D<T>* element = qor_createObject<qor::IElement2D<T> >();
    element->setName(child);
    // A new page has no root; asking for the mutable one creates it.
    page->getMutableRoot(0)->pushBack(element);
    // The root holds the child from here on, so the creator's reference is given back.
    element->release();
    page->setViewport(qor::Rect<T>(1, 2, 300, 200));
    // The caller owns the page and has to release it.
    return page;
}

// Gives an empty string when the root, its node list or the first node is missing, so a lost child
// shows up as a failed comparison and not as a crash. The name is copied into the result and stays
// valid after the page is released.
std::string firstChildName(const qor::IScene* page)
{
    const qor::IElement* root = page->getRoot();
    if (root == nullptr || root->getNodes() == nullptr || root->getNodes()->isEmpty()) return "";
    const qor::IElement* child = dynamic_cast<const qor::IElement*>(root->getNodes()->frontConst());
    return child != nullptr ? child->getName().m_data : "";
}

} // namespace

TEST_F(GuiPages, IdentityOfBothScalarInstances)
{
    qor::GuiPage2D<float> page;
    EXPECT_EQ(nullptr, page.getRoot());
    EXPECT_EQ(nullptr, page.getEmbeddedResourcesPack());
    EXPECT_STREQ("GuiPage2D{float}", page.getClassName().m_data);
    EXPECT_EQ(100u, page.getClassVersion());
    EXPECT_EQ(QOR_GUI_PAGE_2D_CLASS_GUID, page.getClassGUID());
    EXPECT_EQ(9, static_cast<int>(page.getClassVariableTypeEnum()));
    EXPECT_EQ(4u, page.getClassVariableTypeSize());
    qor::GuiPage2D<double> pageOfDoubles;
    EXPECT_STREQ("GuiPage2D{double}", pageOfDoubles.getClassName().m_data);
    // Both scalar types share one class id; the class name and the variable type tell them apart.
    EXPECT_EQ(QOR_GUI_PAGE_2D_CLASS_GUID, pageOfDoubles.getClassGUID());
    EXPECT_EQ(10, static_cast<int>(pageOfDoubles.getClassVariableTypeEnum()));
    EXPECT_EQ(8u, pageOfDoubles.getClassVariableTypeSize());
    EXPECT_STREQ("660eebc0-0096-48e2-aa5f-93c476485a84", qor_getGUIDString(QOR_GUI_PAGE_2D_CLASS_GUID).m_data);

    // The page answers for itself; the scene levels answer through the held scene.
    EXPECT_TRUE(page.findClassGUID(QOR_GUI_PAGE_2D_CLASS_GUID));
    EXPECT_TRUE(page.findClassGUID(QOR_SCENE_2D_CLASS_GUID));
    EXPECT_TRUE(page.findClassGUID(QOR_SCENE_CLASS_GUID));
    EXPECT_EQ(static_cast<qor::IObject*>(&page), page.findInterfaceObjectByClassGUID(QOR_GUI_PAGE_2D_CLASS_GUID));
    // Asking for the scene interface gives the held scene, a different object from the page. Code
    // that needs the page must ask with the page's own id.
    qor::IObject* scene = page.findInterfaceObjectByClassGUID(QOR_SCENE_2D_CLASS_GUID);
    EXPECT_NE(static_cast<qor::IObject*>(&page), scene);
    EXPECT_EQ(static_cast<qor::IObject*>(page.m_interfaceScene2D), scene);
    EXPECT_NE(nullptr, page.getGuiPage2DReserved());
}

TEST_F(GuiPages, RoundTripInEveryFormatAsAPageOfItsOwnClass)
{
    qor::GuiPage2D<float>* page = newPage<float>("main", "button");
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::GuiPage2D<float>* read = projectTest::roundTrip<qor::GuiPage2D<float> >(page, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("main", read->getName().m_data);
        EXPECT_EQ("button", firstChildName(read));
        EXPECT_EQ(qor::Rect<float>(1, 2, 300, 200), read->getViewport());
        read->release();
    }
    // The page writes exactly its scene's keys: no key of its own.
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(page, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    EXPECT_NE(std::string::npos, text.find("class=\"GuiPage2D{float}\""));
    for (const char* key : {"<root", "<worldViewMatrix", "<viewport"})
        EXPECT_NE(std::string::npos, text.find(key)) << key;
    page->release();
}

TEST_F(GuiPages, CloneReadAndCopyReplaceTheHeldScene)
{
    qor::GuiPage2D<float>* page = newPage<float>("main", "button");
    qor::IObject* clone = page->clone();
    qor::GuiPage2D<float>* copy = dynamic_cast<qor::GuiPage2D<float>*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("button", firstChildName(copy));
    EXPECT_NE(page->getRoot(), copy->getRoot());
    // Emptying the clone's root shows that the copy is deep: with shared nodes the source would
    // lose its button too.
    copy->getMutableRoot(0)->clearNodes();
    EXPECT_EQ("button", firstChildName(page));

    // Reading first releases the root held before: afterwards only the file's content is there.
    qor::GuiPage2D<float>* other = newPage<float>("other", "label");
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(page, data, "qbf", 0, ""));
    qor::IObject* loaded = qor_loadFromData(data, "qbf", "");
    ASSERT_NE(nullptr, loaded);
    other->copyUnsafe(loaded);
    EXPECT_STREQ("main", other->getName().m_data);
    EXPECT_EQ("button", firstChildName(other));
    loaded->release();
    other->release();

    // Another scalar instance or a plain scene is refused; a self-copy changes nothing.
    qor::GuiPage2D<double> pageOfDoubles;
    qor::IScene2D<float>* plainScene = qor_createObject<qor::IScene2D<float> >();
    const std::string refused = "void qor::GuiPage2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The "
                                "object to copy from is not a GuiPage2D{float} object, nothing is copied\n";
    // The sources have unrelated types, so each is cast to the common base to fit in one list.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&pageOfDoubles), static_cast<qor::IObject*>(plainScene)}) {
        EXPECT_EQ(refused, objectTest::logOf([&] { page->copyUnsafe(source); }));
        EXPECT_STREQ("main", page->getName().m_data);
    }
    // A page copied onto itself must be left alone: releasing its old content first would destroy
    // what is about to be read.
    EXPECT_EQ("", objectTest::logOf([&] { page->copyUnsafe(page); }));
    EXPECT_EQ("button", firstChildName(page));
    plainScene->release();
    clone->release();

    // Runs in a child process because the assertion ends it; dup2 joins stdout to stderr, where
    // the message is looked for.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            page->getGuiPage2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::GuiPage2D<T>::copy_Backwards\\(const qor::GuiPage2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
    page->release();
}

TEST_F(GuiPages, ReadingIntoAPageReleasesWhatItHeld)
{
    // An empty page in a real XML document, read into a page that holds a root and a pack.
    qor::GuiPage2D<double> empty;
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    ASSERT_TRUE(out.beginWriteObject("page", ""));
    bool_t flag = 0;
    // writeSerialized puts out the page's content alone, so the caller opens the enclosing object
    // before it and closes it afterwards.
    ASSERT_TRUE(empty.writeSerialized(&out, 0, flag));
    out.endWriteObject();
    const std::string text = xmlTest::outputOf(out);

    qor::GuiPage2D<double>* page = newPage<double>("main", "button");
    // Called for its effect: it creates the pack, so that the read has both a root and a pack to
    // release.
    page->getMutableEmbeddedResourcesPack(0);
    qor::XmlDeserializer in;
    ASSERT_TRUE(in.begin(text.data(), text.size()));
    bool_t found = 0;
    // Enters the object by the name it was written under; found must be set before the page may
    // read from it.
    in.beginReadSingleObject("page", found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(page->readSerialized(&in));
    in.endReadSingleObject();
    // The file has neither root nor pack, and the page must end up without them. Keeping the old
    // ones would mix two pages.
    EXPECT_EQ(nullptr, page->getRoot());
    EXPECT_EQ(nullptr, page->getEmbeddedResourcesPack());
    EXPECT_STREQ("", page->getName().m_data);
    page->release();
}
