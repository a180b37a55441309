/*
 * Checks that a container view's properties, item list and column list survive being saved and
 * read back. Several tests fill a view with buildView, save it, and then examine the text or read
 * it into a second view. expectView compares that second view with the values from buildView, so a
 * value changed in one helper must change in the other, and the golden XML file depends on
 * buildView too. Other tests feed in text with keys cut out or lists with unsuitable entries, or
 * use a live view to check which lists a GUID walk enters and who owns an item.
 */
#include "project_test_support.h"
#include "qor_containerViewElement2D.h"
#include "qor_viewColumn.h"
#include "qor_viewItem2D.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace containerViewFileKeysTests {

namespace {

using View = qor::ContainerViewElement2D<float>;

class ContainerViewFiles : public projectTest::StartedProject {};

std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// Turns edited text back into the bytes that qor_loadFromData takes; the string's terminating zero
// is not copied, because text.size() leaves it out.
qor::Array<unsigned char> dataOf(const std::string& text)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return data;
}

// Appends a new object to list, which holds its only owner.
template <class Made>
Made* appendTo(qor::IListOfObjects* list, const char* name)
{
    Made* made = new Made();
    made->setName(qor::String(name));
    list->pushBack(made);
    // The list must take its owner before this release, or the object would lose its last one and
    // be gone. The returned pointer is borrowed: it is valid only while the list keeps the object.
    made->release();
    return made;
}

// A view with its own items (one with a child) and columns, and looks off their defaults.
void buildView(View& view)
{
    qor::ViewItem2D<float>* row = appendTo<qor::ViewItem2D<float> >(view.getMutableViewItems(0), "Row");
    qor::ViewItem2D<float>* child = new qor::ViewItem2D<float>();
    child->setName(qor::String("Child"));
    row->pushBack(child);
    child->release();
    appendTo<qor::ViewItem2D<float> >(view.getMutableViewItems(0), "Other");
    appendTo<qor::ViewColumn2D<float> >(view.getMutableColumns(0), "Name");
    view.setName("List");
    view.setMarginLeft(3);
    view.setMarginBottom(5);
    view.setOffsetPosition(qor::Vector2<float>(0, 45));
    view.setItemTextColor(qor::ColorRGBA<float>(0.5f, 0.25f, 0, 1));
    view.getMutableItemTextFont().m_size = 13;
    view.setItemOutOfFocusBackgroundImageGUID(QOR_ELEMENT_2D_CLASS_GUID);
    view.setItemSelectedMouseOnBackgroundSubImageID(6);
    view.setItemMouseOnBackgroundType(qor::DrawingPatternTypeEnum::COLOR_IMAGE);
    view.setMarginNewline(1);
    view.setMaxHorizontalSpace(300);
    view.setMaxHeightInRows(8);
    view.setIrregularItems(1);
    view.setViewMode(qor::ContainerViewModeEnum::ROWS_COLUMNS);
    view.setTreeViewMode(qor::ContainerTreeViewModeEnum::INDENTATION);
}

void expectView(const View& view)
{
    // A failed ASSERT leaves only this function, not the test that called it, so the round-trip
    // test still goes on to release the view it read.
    ASSERT_NE(nullptr, view.getViewItems());
    EXPECT_EQ(2u, view.getViewItems()->getSize());
    EXPECT_EQ(0, view.m_viewItemsByRef);
    auto* row = dynamic_cast<qor::IViewItem2D<float>*>(view.getViewItems()->frontConst());
    ASSERT_NE(nullptr, row);
    EXPECT_STREQ("Row", row->getName().m_data);
    ASSERT_NE(nullptr, row->getNodes());
    EXPECT_EQ(1u, row->getNodes()->getSize());
    ASSERT_NE(nullptr, view.getColumns());
    EXPECT_EQ(1u, view.getColumns()->getSize());
    EXPECT_EQ(3.0f, view.getMarginLeft());
    EXPECT_EQ(5.0f, view.getMarginBottom());
    EXPECT_EQ(45.0f, view.getOffsetPosition().y);
    EXPECT_EQ(0.25f, view.getItemTextColor().g);
    EXPECT_EQ(13.0f, view.getItemTextFont().m_size);
    // buildView sets only the font size, so this is the default family, which must come through
    // the file unchanged. The null background GUID and the COLOR type below are untouched defaults
    // as well.
    EXPECT_STREQ("Liberation Sans", view.getItemTextFont().m_family.m_data);
    EXPECT_TRUE(view.getItemOutOfFocusBackgroundImageGUID() == QOR_ELEMENT_2D_CLASS_GUID);
    EXPECT_TRUE(view.getItemBackgroundImageGUID() == guid_t{});
    EXPECT_EQ(6u, view.getItemSelectedMouseOnBackgroundSubImageID());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR_IMAGE, view.getItemMouseOnBackgroundType());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, view.getItemSelectedBackgroundType());
    EXPECT_EQ(1, view.hasMarginNewline());
    EXPECT_EQ(300.0f, view.getMaxHorizontalSpace());
    EXPECT_EQ(8u, view.getMaxHeightInRows());
    EXPECT_EQ(1, view.hasIrregularItems());
    EXPECT_EQ(qor::ContainerViewModeEnum::ROWS_COLUMNS, view.getViewMode());
    EXPECT_EQ(qor::ContainerTreeViewModeEnum::INDENTATION, view.getTreeViewMode());
}

} // namespace

TEST_F(ContainerViewFiles, TheXmlDocumentMatchesTheGoldenFile)
{
    View view;
    buildView(view);
    // The golden comparison is exact to the byte, so GUIDs are replaced by counted ones before the
    // save; values that differ between runs would not match the stored file.
    view.replaceGUIDsWithFakeCounterGUIDs(1);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&view, data, "xml", 0, ""));
    // With this variable set, the document goes to stderr before the golden file is read, so it
    // can be captured even when that file is missing or differs. The checks below still run.
    if (std::getenv("QOR_WRITE_GOLDEN") != nullptr) std::fwrite(data.getData(), 1, data.getSize(), stderr);
    const std::string golden = projectTest::readProjectDataFile("container_view.xml");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(golden, textOf(data));
}

TEST_F(ContainerViewFiles, EveryStoredPropertyRoundTripsInEveryFormat)
{
    View view;
    buildView(view);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        View* read = projectTest::roundTrip<View>(&view, format);
        ASSERT_NE(nullptr, read);
        expectView(*read);
        read->release();
    }
}

// Text formats write names for the enumerations and GUID texts in the element pass; a shared list
// is a null reference.
TEST_F(ContainerViewFiles, TextFormatsWriteNamesTextsAndNullSharedLists)
{
    View view;
    buildView(view);
    qor::IListOfObjects* shared = qor_createObject<qor::IListOfObjects>();
    appendTo<qor::ViewItem2D<float> >(shared, "SharedRow");
    // The argument 1 marks the list as shared, and it takes the place of the owned list from
    // buildView. The view must keep it alive itself, since the test gives up its own owner on the
    // next line.
    view.setViewItems(shared, 1);
    shared->release();
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&view, data, "xml", 0, ""));
    const std::string xml = textOf(data);
    const std::string guidText = qor_getGUIDString(QOR_ELEMENT_2D_CLASS_GUID).m_data;
    // The fourth text shows how a GUID that was not set appears: an empty pair of quotes between
    // the tags.
    const std::string expectedTexts[] = {"ROWS_COLUMNS", "INDENTATION", "COLOR_IMAGE",
                                         "<itemBackgroundImageGUID> \"\" </", guidText};
    for (const std::string& expected : expectedTexts) {
        SCOPED_TRACE(expected);
        EXPECT_NE(std::string::npos, xml.find(expected));
    }
    // The null reference of the shared list writes no element in XML.
    EXPECT_EQ(std::string::npos, xml.find("<viewItems"));
    EXPECT_EQ(std::string::npos, xml.find("SharedRow"));
    EXPECT_EQ(std::string::npos, xml.find("tempMaxContainerSize"));
    EXPECT_LT(xml.find("<columns"), xml.find("<marginLeft"));
    EXPECT_LT(xml.find("<itemSelectedMouseOnBackgroundType"), xml.find("<marginNewline"));
    EXPECT_LT(xml.find("<viewMode"), xml.find("<treeViewMode"));
    View* read = projectTest::roundTrip<View>(&view, "json");
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->getViewItems() == nullptr || read->getViewItems()->getSize() == 0);
    read->release();
}

// A missing enumeration reads as 0, other missing keys keep their initial values.
TEST_F(ContainerViewFiles, MissingKeysReadAsTheirResetValuesAndEnumerationsAsZero)
{
    View view;
    view.setViewMode(qor::ContainerViewModeEnum::ROWS);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&view, data, "xml", 0, ""));
    std::string xml = textOf(data);
    for (const char* key : {"viewMode", "itemSelectedBackgroundType", "maxHorizontalSpace", "marginLeft"}) {
        // The brackets pin the whole tag name, so the key viewMode does not match inside
        // treeViewMode.
        const std::size_t start = xml.find(std::string("<") + key + ">");
        ASSERT_NE(std::string::npos, start) << key;
        const std::string closing = std::string("</") + key + ">";
        // With the opening tag of marginLeft at offset 100 and its closing tag of 13 characters at
        // 115, this erases 115 + 13 - 100 = 28 characters, both tags included.
        xml.erase(start, xml.find(closing, start) + closing.size() - start);
    }
    qor::IObject* object = qor_loadFromData(dataOf(xml), "xml", "");
    View* read = dynamic_cast<View*>(object);
    ASSERT_NE(nullptr, read);
    // The saved view had ROWS, so ICONS can only come from the missing key. In the same way the
    // selected background falls to NONE although its default is COLOR, while the item background,
    // whose key stayed in the text, is still COLOR.
    EXPECT_EQ(qor::ContainerViewModeEnum::ICONS, read->getViewMode());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, read->getItemSelectedBackgroundType());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, read->getItemBackgroundType());
    EXPECT_EQ(65536.0f, read->getMaxHorizontalSpace());
    EXPECT_EQ(0.0f, read->getMarginLeft());
    object->release();
}

// Null and foreign entries of the item and column lists are dropped when read: the layout and the
// GUID walks take every entry as an item of the list's class.
TEST_F(ContainerViewFiles, NullAndForeignListEntriesAreDroppedWithAWarning)
{
    View view;
    qor::IListOfObjects* items = view.getMutableViewItems(0);
    appendTo<qor::ViewItem2D<float> >(items, "Kept");
    appendTo<qor::Element2D<float> >(items, "Foreign");
    // Of the three entries only Kept has the right class; Foreign and this null make the 2 in the
    // warning. The column list gets one object built on double instead of float, so it ends up
    // empty.
    items->pushBack(nullptr);
    appendTo<qor::ViewItem2D<double> >(view.getMutableColumns(0), "WrongColumn");
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        View* read = nullptr;
        const std::string log = objectTest::logOf([&] { read = projectTest::roundTrip<View>(&view, format); });
        ASSERT_NE(nullptr, read);
        EXPECT_NE(std::string::npos, log.find("Dropped 2 entries of \"viewItems\" that are null or of another class"));
        EXPECT_NE(std::string::npos, log.find("Dropped 1 entries of \"columns\""));
        ASSERT_NE(nullptr, read->getViewItems());
        EXPECT_EQ(1u, read->getViewItems()->getSize());
        EXPECT_EQ(0u, read->getColumns()->getSize());
        // The walks and the unfolding now meet only items.
        qor::List<guid_t> guids;
        read->collectGUIDsWhereAvailable(1, guids);
        uint32_t depth = 0;
        read->unfoldViewItems(nullptr, depth);
        EXPECT_EQ(1u, read->getUnfoldedViewItems(0)->getSize());
        read->release();
    }
}

TEST_F(ContainerViewFiles, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialElement)
{
    View view;
    buildView(view);
    projectTest::readEveryPrefix(&view);
}

// The recursive walks enter the owned lists only; the image GUIDs are no resource references.
TEST_F(ContainerViewFiles, GUIDWalksEnterOwnedListsOnly)
{
    View view;
    buildView(view);
    auto* row = dynamic_cast<qor::IViewItem2D<float>*>(view.getViewItems()->front());
    row->getMutableAspectTemplate().setGUID(QOR_TEMPLATE_2D_CLASS_GUID);
    view.setItemBackgroundImageGUID(QOR_ELEMENT_CLASS_GUID);
    auto referencesOf = [](const View& walked, bool_t recursive) {
        qor::HashMultiSet<qor::String, guid_t> references;
        walked.collectResourceGUIDReferences(recursive, references);
        return references.getSize();
    };
    EXPECT_EQ(0u, referencesOf(view, 0));
    // The one reference is the template GUID given to Row, reached through the owned item list;
    // the background image GUID set on the view is not counted.
    EXPECT_EQ(1u, referencesOf(view, 1));
    View sharing;
    // sharing is declared after view and so destroyed first, which keeps the borrowed list alive
    // for as long as sharing uses it.
    sharing.setViewItems(view.getViewItems(), 1);
    EXPECT_EQ(0u, referencesOf(sharing, 1));
}

TEST_F(ContainerViewFiles, TheLastCheckedItemHasOneOwner)
{
    View view;
    qor::ViewItem2D<float>* item = appendTo<qor::ViewItem2D<float> >(view.getMutableViewItems(0), "Checked");
    qor::ContainerViewElement2DReserved<float>* companion = view.getContainerViewElement2DReserved();
    // The list's owner is the count 0.
    companion->setLastCheckedItem(item);
    // Setting the same item again must not add a second owner: the count goes from 0 to 1 with the
    // first call and stays there.
    companion->setLastCheckedItem(item);
    EXPECT_EQ(1u, item->getRefCount());
    EXPECT_EQ(item, companion->getLastCheckedItem(0));
    // Null gives the companion's owner back. The item lives on in the list, which is why its count
    // can still be read afterwards.
    companion->setLastCheckedItem(nullptr);
    EXPECT_EQ(0u, item->getRefCount());
    EXPECT_EQ(nullptr, companion->getLastCheckedItem(0));
}

} // namespace containerViewFileKeysTests
