/*
 * Checks a skin as the owner of GUI pages and of one embedded resources pack. Pages are told apart
 * by GUID and can also be found by name, so two pages may share a name, and adding, removing and
 * clearing have to keep both lookups in step. Page list and pack are null until something is put
 * in or asked for, and the tests follow that state through cloning, saving and loading. The tests
 * create pages themselves and must release their own references besides those the skin takes.
 */
#include "gui_test_support.h"

#include <unistd.h>

#include <string>

namespace {

class GuiSkins : public guiTest::StartedProjectWithGuiClasses {};

// A new page named name (its GUID is made when first asked for).
qor::IScene* newPage(const char* name)
{
    // The caller gets the page with its first reference and has to release it, even after handing
    // the page to a skin.
    qor::GuiPage2D<float>* page = new qor::GuiPage2D<float>();
    page->setName(name);
    return page;
}

// A failed lookup turns into a readable text, so the comparison reports a mismatch instead of
// reading through null.
std::string nameOf(const qor::IScene* page) { return page != nullptr ? page->getName().m_data : "(null)"; }

} // namespace

TEST_F(GuiSkins, NewSkinAndItsIdentity)
{
    qor::GuiSkin skin;
    EXPECT_STREQ("", skin.getName().m_data);
    EXPECT_EQ(nullptr, skin.getGuiPages());
    EXPECT_EQ(nullptr, skin.getEmbeddedResourcesPack());
    EXPECT_STREQ("GuiSkin", skin.getClassName().m_data);
    EXPECT_EQ(100u, skin.getClassVersion());
    EXPECT_EQ(QOR_GUI_SKIN_CLASS_GUID, skin.getClassGUID());
    EXPECT_TRUE(skin.findClassGUID(QOR_GUI_SKIN_CLASS_GUID));
    // The cast gives both sides the same pointer type; with several base classes the address of
    // the base part can differ from that of the skin.
    EXPECT_EQ(static_cast<qor::IObject*>(&skin), skin.findInterfaceObjectByClassGUID(QOR_GUI_SKIN_CLASS_GUID));
    // The pack is made once on demand.
    qor::IResourcesPack* pack = skin.getMutableEmbeddedResourcesPack(0);
    ASSERT_NE(nullptr, pack);
    // The second call must return the pack of the first, not a new one. The const getter does not
    // create a pack, which the null result above shows.
    EXPECT_EQ(pack, skin.getMutableEmbeddedResourcesPack(0));
    skin.clearEmbeddedResourcesPack();
    EXPECT_EQ(nullptr, skin.getEmbeddedResourcesPack());
}

TEST_F(GuiSkins, PagesByGUIDAndByTheirFirstName)
{
    qor::GuiSkin skin;
    qor::IScene* first = newPage("main");
    qor::IScene* second = newPage("main");
    EXPECT_TRUE(skin.pushBackGuiPage(first));
    EXPECT_FALSE(skin.pushBackGuiPage(first));
    EXPECT_EQ(1u, skin.getGuiPages()->getSize());
    // The second page is accepted despite its equal name, because duplicates are judged by GUID.
    // The name keeps leading to the page that came first.
    EXPECT_TRUE(skin.pushBackGuiPage(second));
    EXPECT_EQ(first, skin.getGuiPageByName(0, "main"));
    EXPECT_EQ(nullptr, skin.getGuiPageByName(0, "MAIN"));
    EXPECT_EQ(second, skin.getGuiPage(0, second->getGUID()));

    // The getters add a reference only when asked.
    const unsigned int count = first->getRefCount();
    EXPECT_EQ(first, skin.getGuiPage(1, first->getGUID()));
    EXPECT_EQ(count + 1, first->getRefCount());
    // This gives back the reference that the getter added for the argument 1. The count after the
    // next call, made with 0, is then the old one again.
    first->release();
    EXPECT_EQ(first, skin.getGuiPage(0, first->getGUID()));
    EXPECT_EQ(count, first->getRefCount());

    // Removing the second drops the shared name from the index; the first stays, found by GUID.
    EXPECT_TRUE(skin.removeGuiPage(second->getGUID()));
    EXPECT_EQ(nullptr, skin.getGuiPageByName(0, "main"));
    EXPECT_EQ(first, skin.getGuiPage(0, first->getGUID()));
    EXPECT_FALSE(skin.removeGuiPage(second->getGUID()));
    EXPECT_TRUE(skin.removeGuiPage(first->getGUID()));
    // Removing the last page drops the list itself, so the getter returns null and not an empty
    // list.
    EXPECT_EQ(nullptr, skin.getGuiPages());

    // After clearing, a page of a name held before is found by that name.
    skin.pushBackGuiPage(first);
    // Clearing must empty the name index too. If "main" still led to the first page, the lookup
    // below would not return the second.
    skin.clearGuiPages();
    EXPECT_EQ(nullptr, skin.getGuiPages());
    skin.pushBackGuiPage(second);
    EXPECT_EQ(second, skin.getGuiPageByName(0, "main"));
    // The test still holds its own references from newPage, as neither adding nor removing a page
    // touched them.
    first->release();
    second->release();

    // The statement runs in a child process, so the failing assert does not end the test program.
    // EXPECT_EXIT matches what the child writes to stderr, hence dup2 sends stdout there as well.
    // The expected text is a regular expression, so its parentheses and asterisk are escaped.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            skin.pushBackGuiPage(nullptr);
        },
        objectTest::exitedWithFailure,
        "virtual bool_t qor::GuiSkin::pushBackGuiPage\\(qor::IScene\\*\\): assert\\(p_guiPage != NULL\\)");
}

TEST_F(GuiSkins, CloneIsDeepAndWalksStayOnTheSkinLevel)
{
    qor::GuiSkin skin;
    skin.setName("regular");
    const guid_t skinGUID = skin.getGUID();
    qor::IScene* pages[] = {newPage("main"), newPage("dialog")};
    for (qor::IScene* page : pages) {
        skin.pushBackGuiPage(page);
        // From here on the skin's reference keeps the page alive.
        page->release();
    }
    skin.getMutableEmbeddedResourcesPack(0);

    qor::List<guid_t> guids;
    skin.collectGUIDsWhereAvailable(1, guids);
    // Pages and a pack are present, yet the list holds one GUID: the walk ends at the skin and
    // does not descend into its parts.
    ASSERT_EQ(1u, guids.getSize());
    EXPECT_EQ(skinGUID, guids.front());

    qor::IObject* clone = skin.clone();
    qor::GuiSkin* copy = dynamic_cast<qor::GuiSkin*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("regular", copy->getName().m_data);
    ASSERT_NE(nullptr, copy->getGuiPages());
    EXPECT_EQ(2u, copy->getGuiPages()->getSize());
    for (const char* name : {"main", "dialog"}) {
        // The argument 0 adds no reference, so neither of these two pointers is released.
        qor::IScene* original = skin.getGuiPageByName(0, name);
        qor::IScene* copied = copy->getGuiPageByName(0, name);
        ASSERT_NE(nullptr, copied) << name;
        EXPECT_NE(original, copied);
        // The copy's GUID lookup must lead to its own page, which is why the GUID is taken from
        // the copied page.
        EXPECT_EQ(copied, copy->getGuiPage(0, copied->getGUID()));
    }
    ASSERT_NE(nullptr, copy->getEmbeddedResourcesPack());
    EXPECT_NE(skin.getEmbeddedResourcesPack(), copy->getEmbeddedResourcesPack());

    // A foreign source is refused and changes nothing.
    qor::GuiPage2D<float> page;
    EXPECT_EQ("virtual void qor::GuiSkin::copyUnsafe(const qor::IObject*): The object to copy from is not a GuiSkin "
              "object, nothing is copied\n",
              objectTest::logOf([&] { copy->copyUnsafe(&page); }));
    // Refusing the source must come before the old content is dropped; the two pages are still
    // there.
    EXPECT_EQ(2u, copy->getGuiPages()->getSize());
    clone->release();
}

TEST_F(GuiSkins, RoundTripInEveryFormat)
{
    qor::GuiSkin skin;
    skin.setName("regular");
    qor::IScene* pages[] = {newPage("main"), newPage("dialog")};
    for (qor::IScene* page : pages) {
        skin.pushBackGuiPage(page);
        page->release();
    }
    skin.getMutableEmbeddedResourcesPack(0);
    // The empty skin makes sure that an absent list and an absent pack come back as null and not
    // as empty objects.
    qor::GuiSkin empty;
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::GuiSkin* read = projectTest::roundTrip<qor::GuiSkin>(&skin, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("regular", read->getName().m_data);
        EXPECT_EQ("main", nameOf(read->getGuiPageByName(0, "main")));
        // pages[1] can still be used after its release, because the skin lives until the end of
        // the test and holds a reference.
        EXPECT_EQ("dialog", nameOf(read->getGuiPage(0, pages[1]->getGUID())));
        EXPECT_NE(nullptr, read->getEmbeddedResourcesPack());
        read->release();
        qor::GuiSkin* readEmpty = projectTest::roundTrip<qor::GuiSkin>(&empty, format);
        ASSERT_NE(nullptr, readEmpty);
        EXPECT_EQ(nullptr, readEmpty->getGuiPages());
        EXPECT_EQ(nullptr, readEmpty->getEmbeddedResourcesPack());
        readEmpty->release();
    }
}

TEST_F(GuiSkins, TextFormatsWriteTheNameFirstAndAPageGUIDOnlyOnce)
{
    qor::GuiSkin skin;
    skin.setName("regular");
    qor::IScene* pages[] = {newPage("main"), newPage("copy")};
    for (qor::IScene* page : pages) skin.pushBackGuiPage(page);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&skin, data, "xml", 0, ""));
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    EXPECT_NE(std::string::npos, text.find("name=\"regular\""));
    // The name has to stand in front of the page list in the text.
    EXPECT_LT(text.find("name=\"regular\""), text.find("<guiPages"));
    EXPECT_LT(text.find("<guiPages"), text.find("<embeddedResourcesPack"));

    // The second page of the file takes the first one's GUID: the first is kept, the second dropped.
    const std::string first = qor_getGUIDString(pages[0]->getGUID()).m_data;
    const std::string second = qor_getGUIDString(pages[1]->getGUID()).m_data;
    // The search restarts at the beginning after each replacement and ends because every step
    // removes one occurrence of the second GUID.
    for (size_t at = text.find(second); at != std::string::npos; at = text.find(second))
        text.replace(at, second.size(), first);
    qor::Array<unsigned char> edited;
    edited.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    qor::IObject* loaded = qor_loadFromData(edited, "xml", "");
    qor::GuiSkin* read = dynamic_cast<qor::GuiSkin*>(loaded);
    ASSERT_NE(nullptr, read);
    // The count also guards the edit above: if the GUID had not been found in the text, both pages
    // would load and the size would be 2.
    EXPECT_EQ(1u, read->getGuiPages()->getSize());
    EXPECT_EQ("main", nameOf(read->getGuiPage(0, pages[0]->getGUID())));
    // The dropped page must not leave its name in the index either.
    EXPECT_EQ(nullptr, read->getGuiPageByName(0, "copy"));
    loaded->release();
    for (qor::IScene* page : pages) page->release();
}
