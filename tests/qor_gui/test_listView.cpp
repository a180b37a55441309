/*
 * Checks the list view widget without a real skin: a recording subclass keeps the variable writes
 * and border features it is asked for, and the tests compare those records with exact lists.
 * Setters are driven first, then the sharing, cloning and replacing of the item and column lists,
 * the full update, and saving and loading. Walks over mixed lists and copies between scalar types
 * come last. Writes pile up in m_writes, and the dirty flag stays set until it is consumed, so
 * tests clear one or the other just before the call they measure. Objects from new, clone or a
 * load are reference counted and released by hand, while views on the stack are not.
 */
#include "list_view_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace listViewTests {

using guiTest::RecordingListView;
using guiTest::newItem;
typedef qor::ListItem2DBehaviorEnum Behavior;
typedef qor::ListItem2DStatusEnum Status;
typedef std::vector<std::string> Lines;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own while keeping
// its start-up.
class ListViews : public guiTest::StartedListViews {};

// Builds a distinct GUID from a small number by printing it as the last twelve hexadecimal digits,
// so guidOf(3) ends in 000000000003. The text is 36 characters plus the terminator and fits the
// buffer of 40.
guid_t guidOf(unsigned int last)
{
    char text[40];
    snprintf(text, sizeof(text), "00000000-0000-0000-0000-%012x", last);
    guid_t guid;
    guid.fromString(text);
    return guid;
}

// The caller owns the reference returned and has to release it once the view has its own hold on
// the list, or a clone of it.
qor::IListOfObjects* newList() { return qor_createObject<qor::IListOfObjects>(); }

// Appends entry to list, handing the caller's reference to the list.
void append(qor::IListOfObjects* list, qor::IObject* entry)
{
    // The list must take its reference before the caller's is given up, otherwise the entry would
    // be destroyed in between. The caller's pointer stays usable for as long as the list keeps the
    // entry.
    list->pushBack(entry);
    entry->release();
}

// A failed save is reported but does not stop the test, so the caller then gets whatever the
// buffer holds. The size is passed along because the data is not taken to be zero-terminated.
std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, "xml", 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// Counterpart of xmlOf. The object returned belongs to the caller, who casts it to the expected
// class, checks the cast and releases it.
qor::IObject* readXml(const std::string& text)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return qor_loadFromData(data, "xml", "");
}

} // namespace

TEST_F(ListViews, DefaultsAndIdentity)
{
    qor::ListViewWidget2D<float> view;
    EXPECT_STREQ("ListViewWidget2D{float}", view.getClassName().m_data);
    EXPECT_STREQ("ListViewWidget2D{double}", qor::ListViewWidget2D<double>().getClassName().m_data);
    EXPECT_TRUE(view.findClassGUID(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(view.findClassGUID(QOR_WIDGET_2D_CLASS_GUID));
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, view.getBackgroundType());
    EXPECT_EQ(1.0f, view.getBackgroundColor().b);
    EXPECT_EQ(0xFFFFFFFEu, view.getBackgroundSubImageID());
    EXPECT_STREQ("Liberation Sans", view.getItemTextFont().m_family.m_data);
    EXPECT_EQ(10.0f, view.getItemTextFont().m_size);
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, view.getItemBackgroundType());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, view.getItemMouseOnBackgroundType());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, view.getItemSelectedOutOfFocusBackgroundType());
    // EXPECT_EQ compares floats exactly, so the expected value is spelled as the same quotient
    // instead of a rounded decimal such as 0.6.
    EXPECT_EQ(153.0f / 255.0f, view.getItemSelectedBackgroundColor().r);
    EXPECT_EQ(201.0f / 255.0f, view.getItemSelectedMouseOnBackgroundColor().g);
    EXPECT_EQ(1.0f, view.getItemOutOfFocusBackgroundColor().b);
    EXPECT_EQ(qor::BorderTypeEnum::NORMAL, view.getBorder());
    EXPECT_EQ(qor::ListViewWidget2DBehaviorEnum::ROWS, view.getBehavior());
    EXPECT_FALSE(view.hasMultiSelection());
    EXPECT_EQ(nullptr, view.getListItems());
    EXPECT_TRUE(view.hasMarginNewline() && view.hasMarginNewcolumn() && view.isEditable() && view.hasHScroll() &&
                view.hasHScrollAutoHide() && view.hasVScroll() && view.hasVScrollAutoHide() && view.hasMouseWheel());
    EXPECT_FALSE(view.hasIrregularItems() || view.hasLineCounter());
    EXPECT_EQ(0u, view.getMaxHeightInRows());
    // A new view starts out dirty. Consuming returns the flag and resets it, which is why the same
    // call gives true first and false right after.
    EXPECT_TRUE(view.getListViewWidget2DReserved()->consumeListItemsDirtiness());
    EXPECT_FALSE(view.getListViewWidget2DReserved()->consumeListItemsDirtiness());
}

TEST_F(ListViews, SettersFollowTheLocksAndWriteTheirVariables)
{
    RecordingListView<float> view;
    // The modes are written as numbers: ROWS_COLUMNS gives 2, ICONS 0 and ROWS 1. The value 7
    // names no mode and is written as 0, the same as ICONS.
    view.setBehavior(qor::ListViewWidget2DBehaviorEnum::ROWS_COLUMNS);
    view.setBehavior(qor::ListViewWidget2DBehaviorEnum::ICONS);
    view.setBehavior(static_cast<qor::ListViewWidget2DBehaviorEnum>(7));
    view.setBehavior(qor::ListViewWidget2DBehaviorEnum::ROWS);
    EXPECT_EQ((Lines{"2", "0", "0", "1"}), view.writesOf("ContainerView.ViewMode"));

    // The difference lock skips an unchanged value only; the variable lock stores without writing.
    view.m_differenceLocked = 1;
    view.setMarginLeft(0.0f);
    view.setMarginLeft(2.5f);
    // With the lock open, the 2.5 already stored is written once more. Of the three calls, 0 is
    // skipped because it equals the initial margin, and the two calls with 2.5 each leave an
    // entry.
    view.m_differenceLocked = 0;
    view.setMarginLeft(2.5f);
    EXPECT_EQ((Lines{"2.5", "2.5"}), view.writesOf("ContainerView.MarginLeft"));
    view.m_variablesLocked = 1;
    // Both values can be read back afterwards although no write was recorded, so the lock holds
    // back the skin variables and not the widget's state.
    view.setMaxHeightInRows(9);
    view.setHScroll(0);
    EXPECT_EQ(9u, view.getMaxHeightInRows());
    EXPECT_FALSE(view.hasHScroll());
    EXPECT_TRUE(view.writesOf("ContainerView.MaxHeightInRows").empty());
    view.m_variablesLocked = 0;
    // The variable says hidden while the setter says shown, so switching the bar off writes 1.
    view.setVScroll(0);
    EXPECT_EQ((Lines{"1"}), view.writesOf("VScrollBar.Hidden"));

    // The background type as two hidden flags, any type above COLOR_IMAGE showing both layers.
    view.m_writes.clear();
    // Read the two expected lists by column: type 0 hides both layers (1, 1), 1 shows the colour
    // (0, 1), 2 shows the image (1, 0), and 3 and 9 show both (0, 0).
    for (unsigned char type : {0, 1, 2, 3, 9}) view.setBackgroundType(static_cast<qor::DrawingPatternTypeEnum>(type));
    EXPECT_EQ((Lines{"1", "0", "1", "0", "0"}), view.writesOf("Background.Color.Hidden"));
    EXPECT_EQ((Lines{"1", "1", "0", "0", "0"}), view.writesOf("Background.Image.Hidden"));

    // Item looks: the state's prefix and the property's suffix; the font without its last three flags.
    view.m_writes.clear();
    // The prefix comes from the state in the method's name: Selected and MouseOn become
    // "Item.Selected.MouseOn.", while the plain state adds nothing after "Item.". m_writes keeps
    // name and value together in call order, so this comparison also fixes the order of the four
    // font parts.
    view.setItemSelectedMouseOnBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    view.setItemOutOfFocusTextColor(qor::ColorRGBA<float>(1, 0, 0, 1));
    view.setItemBackgroundImageGUID(guidOf(3));
    view.setItemTextFont(qor::FontDescription("Liberation Serif", 11.0f, 1, 0, 1, 1));
    EXPECT_EQ((Lines{"ContainerView.Item.Selected.MouseOn.Background.Type=2",
                     "ContainerView.Item.OutOfFocus.Text.Color=1,0,0,1", "ContainerView.Item.Background.ImageGUID=guid",
                     "ContainerView.Item.Text.Font.Family=Liberation Serif", "ContainerView.Item.Text.Font.Size=11",
                     "ContainerView.Item.Text.Font.Bold=1", "ContainerView.Item.Text.Font.Italic=0"}),
              view.m_writes);

    // The border: no difference test, no lock; a missing feature falls back to "Normal".
    view.m_variablesLocked = 1;
    // This single call accounts for the first two entries: "ThinBorder" is asked for, is not
    // available, and "Normal" is asked for in its place.
    view.setBorder(qor::BorderTypeEnum::THIN);
    view.setBorder(qor::BorderTypeEnum::NONE);
    view.setBorder(static_cast<qor::BorderTypeEnum>(7));
    EXPECT_EQ((Lines{"ThinBorder", "Normal", "NoBorder", "Normal"}), view.m_features);

    RecordingListView<double> twice;
    twice.setMarginTop(1.25);
    // The 1 asks for the scroll bar's own value to be written too; with 0 that write is left out.
    // Both numbers used here are exact in binary, so their text has no rounding tail.
    twice.setVScrollPosition(-3.5, 1);
    EXPECT_EQ((Lines{"1.25"}), twice.writesOf("ContainerView.MarginTop"));
    EXPECT_EQ((Lines{"-3.5"}), twice.writesOf("VScrollBar.Value"));
}

// The second argument of the list setters decides ownership: 1 makes the view share the caller's
// list, 0 gives it a clone. The test goes through both and hands the view its own list back, the
// case in which a wrong order of release and retain would destroy the list in use.
TEST_F(ListViews, ListsAreSharedOrClonedAndReplacedSafely)
{
    RecordingListView<float> view;
    qor::IListOfObjects* items = newList();
    append(items, newItem("a", 0));
    // Resets the flag a new view starts with, so that the true expected further down can only come
    // from setListItems.
    view.getListViewWidget2DReserved()->consumeListItemsDirtiness();

    view.setListItems(items, 1);
    EXPECT_EQ(items, view.getListItems());
    EXPECT_TRUE(view.getListViewWidget2DReserved()->consumeListItemsDirtiness());
    EXPECT_EQ((Lines{"list"}), view.writesOf("ContainerView.ViewItems"));
    // Appended through the test's pointer after the list was set; the view sees two entries
    // because both point to one list.
    append(items, newItem("b", 1));
    EXPECT_EQ(2u, view.getListItems()->getSize());
    // A clone shares a shared list instead of copying it. It starts with its own dirty flag set,
    // although the original's flag has just been consumed.
    qor::IObject* copy = view.clone();
    qor::ListViewWidget2D<float>* clone = dynamic_cast<qor::ListViewWidget2D<float>*>(copy);
    EXPECT_EQ(items, clone->getListItems());
    EXPECT_TRUE(clone->getListViewWidget2DReserved()->consumeListItemsDirtiness());
    EXPECT_EQ(0.0f, clone->getVScrollSmallChange());
    // Drops the one reference that clone() gave out; the pointer named clone is a cast of the same
    // object and holds none.
    copy->release();

    // Giving the view its own list again, shared or cloned, keeps a live list.
    view.setListItems(view.getListItems(), 1);
    // The list and its entries are copied here: neither the list nor its first entry has the old
    // address, while the size stays 2.
    view.setListItems(view.getListItems(), 0);
    ASSERT_NE(nullptr, view.getListItems());
    EXPECT_NE(items, view.getListItems());
    EXPECT_EQ(2u, view.getListItems()->getSize());
    EXPECT_NE(items->front(), view.getListItems()->front());
    // Now the list is the view's own clone and the test holds no reference to it. Letting go of
    // the old list before cloning the argument would read destroyed memory; the size of 2 shows
    // that the order is right.
    view.setListItems(view.getListItems(), 0);
    EXPECT_EQ(2u, view.getListItems()->getSize());

    view.setColumns(items, 1);
    view.setColumns(view.getColumns(), 1);
    EXPECT_EQ(items, view.getColumns());
    view.clearColumns();
    EXPECT_EQ(nullptr, view.getColumns());

    // Emptied once more, so that the next check shows that setting null also marks the items as
    // changed.
    view.getListViewWidget2DReserved()->consumeListItemsDirtiness();
    view.setListItems(nullptr, 1);
    EXPECT_EQ(nullptr, view.getListItems());
    EXPECT_TRUE(view.getListViewWidget2DReserved()->consumeListItemsDirtiness());
    // Asking for the mutable list creates an empty one when there is none. The view owns it, so
    // the test does not release it.
    qor::IListOfObjects* made = view.getMutableListItems(0);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->isEmpty());
    items->release();
}

// Pins the order of the variables a full update writes, because a skin receives them in that
// sequence. Changing the order, or adding a variable, means adapting the counts and slices below.
TEST_F(ListViews, TheFullUpdateWritesEverythingInOrder)
{
    RecordingListView<float> view;
    // Null has to be accepted in clone mode too, where there is nothing to clone.
    view.setListItems(nullptr, 0);
    qor::IListOfObjects* items = newList();
    append(items, newItem("a", 0));
    // With 0 the view works on a clone, so the test can release its own list at once.
    view.setListItems(items, 0);
    items->release();
    view.m_writes.clear();
    // Cleared by hand because the update is expected to mark the list dirty again, which is
    // checked further down.
    view.getListItems()->setDirty(0);
    view.updateListViewAspect();
    const Lines names = view.names();
    // The first 17 names are one background block of three, the two lists, four margins, the text
    // colour and seven font parts.
    const Lines firstNames(names.begin(), names.begin() + 17);
    EXPECT_EQ((Lines{"Background.Color.Hidden", "Background.Image.Hidden", "Background.Color", "ContainerView.Columns",
                     "ContainerView.ViewItems", "ContainerView.MarginLeft", "ContainerView.MarginRight",
                     "ContainerView.MarginTop", "ContainerView.MarginBottom", "ContainerView.Item.Text.Color",
                     "ContainerView.Item.Text.Font.Family", "ContainerView.Item.Text.Font.Size",
                     "ContainerView.Item.Text.Font.Bold", "ContainerView.Item.Text.Font.Italic",
                     "ContainerView.Item.Text.Font.Underline", "ContainerView.Item.Text.Font.StrikeOut",
                     "ContainerView.Item.Text.Font.Raster"}),
              firstNames);
    EXPECT_EQ((Lines{"null"}), view.writesOf("ContainerView.Columns"));
    // Seventeen names are followed by four more and then by five groups of five. The last name of
    // those groups is therefore at index 17 + 4 + 25 - 1 = 45; a variable added anywhere before it
    // shifts this index.
    EXPECT_EQ("ContainerView.Item.Selected.MouseOn.Background.Type", names[17 + 4 + 5 * 5 - 1]);
    // Without size feedback the scroll bars get their hidden flags only.
    EXPECT_EQ((Lines{"ContainerView.ViewMode", "ContainerView.MarginNewline", "ContainerView.MarginNewcolumn",
                     "ContainerView.MaxHeightInRows", "ContainerView.IrregularItems", "ContainerView.LineCounter",
                     "HScrollBar.Hidden", "VScrollBar.Hidden"}),
              Lines(names.end() - 8, names.end()));
    EXPECT_TRUE(view.getListItems()->isDirty());
    // Every name written is one the view stores itself; partial names are not.
    for (const std::string& name : names) EXPECT_TRUE(view.isAspectVariableAlreadyStored(name.c_str())) << name;
    // A name can count as stored without having been written above: HScrollBar.LargeChange, for
    // example, is written only once sizes are reported.
    for (const char* name : {"Temp.AverageItemSize", "HScrollBar.LargeChange", "VScrollBar.Max", "PageIndex"})
        EXPECT_TRUE(view.isAspectVariableAlreadyStored(name)) << name;
    EXPECT_FALSE(view.isAspectVariableAlreadyStored("ContainerView.Item.Text.Font"));

    // Background layers: a value only for a layer shown.
    view.setBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    // The setter has just written its hidden flags; they are dropped so that only the update's own
    // writes are counted.
    view.m_writes.clear();
    view.updateListViewAspect();
    EXPECT_TRUE(view.writesOf("Background.Color").empty());
    EXPECT_EQ(1u, view.writesOf("Background.Image.SubImageID").size());
    view.setBackgroundType(qor::DrawingPatternTypeEnum::COLOR_IMAGE);
    view.m_writes.clear();
    view.updateListViewAspect();
    const Lines both = view.names();
    // With both layers shown, each value follows its own hidden flag. With the colour alone, as at
    // the start of this test, both flags come before the colour.
    EXPECT_EQ((Lines{"Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
                     "Background.Image.SubImageID"}),
              Lines(both.begin(), both.begin() + 5));

    // Locked variables: the border feature and the dirty lists only.
    view.m_variablesLocked = 1;
    view.m_writes.clear();
    view.m_features.clear();
    // The flag is cleared again to show that the lists are marked even while no variable may be
    // written.
    view.getListItems()->setDirty(0);
    view.updateListViewAspect();
    EXPECT_TRUE(view.m_writes.empty());
    EXPECT_EQ((Lines{"Normal"}), view.m_features);
    EXPECT_TRUE(view.getListItems()->isDirty());
}

// Saves a filled view in each project format and loads it again. The values differ from a new
// view's, because a default that returns would not prove that it was stored.
TEST_F(ListViews, RoundTripWithItemsAndColumnsInEveryFormat)
{
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::ListViewWidget2D<double> view;
        // The view has no columns yet, so this call creates the list that the loop fills.
        qor::IListOfObjects* columns = view.getMutableColumns(0);
        for (uint32_t index = 0; index < 3; ++index) {
            qor::ListColumn2D<double>* column = new qor::ListColumn2D<double>();
            column->setText("column");
            append(columns, column);
        }
        qor::IListOfObjects* items = view.getMutableListItems(0);
        // Item 2 becomes a separator among selection items, so the list holds two behaviours. The
        // last item has index 4 and is the one checked below.
        for (uint32_t index = 0; index < 5; ++index)
            append(items, newItem<double>("item", index, index == 2 ? Behavior::SEPARATOR : Behavior::SELECTION));
        dynamic_cast<qor::IListItem2D<double>*>(items->back())->setStatus(Status::CHECK);
        view.setBehavior(qor::ListViewWidget2DBehaviorEnum::ROWS_COLUMNS);
        view.setMarginLeft(2);
        view.setMarginRight(3);
        view.setMarginTop(4);
        view.setMarginBottom(5.5);
        view.setBorder(qor::BorderTypeEnum::THIN);
        view.setMultiSelection(1);
        view.setItemSelectedBackgroundImageGUID(guidOf(4));
        view.setEditable(0);
        qor::ListViewWidget2D<double>* read = projectTest::roundTrip<qor::ListViewWidget2D<double> >(&view, format);
        // A fatal check leaves the whole test and not just this round, so the formats after a
        // failing one are not tried; the trace names the one that failed.
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::ListViewWidget2DBehaviorEnum::ROWS_COLUMNS, read->getBehavior());
        EXPECT_EQ(5.5, read->getMarginBottom());
        EXPECT_EQ(3.0, read->getMarginRight());
        EXPECT_EQ(qor::BorderTypeEnum::THIN, read->getBorder());
        EXPECT_TRUE(read->hasMultiSelection());
        EXPECT_FALSE(read->isEditable());
        EXPECT_EQ(guidOf(4), read->getItemSelectedBackgroundImageGUID());
        ASSERT_NE(nullptr, read->getColumns());
        ASSERT_NE(nullptr, read->getListItems());
        EXPECT_EQ(3u, read->getColumns()->getSize());
        ASSERT_EQ(5u, read->getListItems()->getSize());
        // Entries must come back as their concrete class with the same scalar, since a cast to the
        // double item gives null for anything else.
        auto* last = dynamic_cast<qor::ListItem2D<double>*>(read->getListItems()->back());
        ASSERT_NE(nullptr, last);
        EXPECT_EQ(Status::CHECK, last->getStatus());
        EXPECT_EQ(4u, last->getIndex());
        EXPECT_NE(nullptr, dynamic_cast<qor::ListColumn2D<double>*>(read->getColumns()->front()));
        read->release();
    }
}

TEST_F(ListViews, TextFilesNameTheirKeysAndSharedListsStayOut)
{
    qor::ListViewWidget2D<float> view;
    qor::IListOfObjects* shared = newList();
    append(shared, newItem("a", 0));
    // Shared on purpose: a shared list is not saved with the view, whereas the columns created
    // next belong to it and are.
    view.setListItems(shared, 1);
    view.getMutableColumns(0);
    const std::string text = xmlOf(&view);
    // The popup menu key ends the part in front of the view's own keys, so the search for them
    // starts there.
    size_t last = text.find("<popupMenuBoxTemplateReference");
    ASSERT_NE(std::string::npos, last);
    for (const char* key :
         {"<backgroundColor", "<backgroundImageID", "<backgroundType> COLOR <", "<itemTextColor", "<itemTextFont",
          "<itemBackgroundColor", "<itemBackgroundImageID", "<itemBackgroundType> NONE <", "<itemOutOfFocusTextColor",
          "<itemSelectedMouseOnBackgroundType> COLOR <", "<border> NORMAL <", "<behavior> ROWS <", "<multiSelection",
          "<columns", "<marginLeft", "<marginBottom", "<marginNewline", "<maxHeightInRows",
          "<irregularItems", "<editable", "<hScroll>", "<vScrollAutoHide", "<lineCounter", "<mouseWheel"}) {
        // Each search starts at the previous hit, so a key that exists but comes too early fails
        // as well. Keys given with a value, such as "<border> NORMAL <", also show that
        // enumerations are stored by name.
        const size_t at = text.find(key, last);
        ASSERT_NE(std::string::npos, at) << key;
        last = at;
    }
    // The shared item list is a null reference, which names no element.
    EXPECT_EQ(std::string::npos, text.find("<listItems"));
    qor::IObject* read = readXml(text);
    auto* loaded = dynamic_cast<qor::ListViewWidget2D<float>*>(read);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(nullptr, loaded->getListItems());
    // An empty list that the view owns is stored and comes back as a list, unlike the shared one,
    // which comes back as null.
    ASSERT_NE(nullptr, loaded->getColumns());
    read->release();
    shared->release();

    // A file without the view's keys: the defaults, but enumerations read as 0.
    qor::Widget2D<float> plain;
    // Saves a plain widget and swaps the class name in the text, so the loader builds a list view
    // from a file that has none of its keys.
    std::string bare = xmlOf(&plain);
    const std::string name = "Widget2D{float}";
    bare.replace(bare.find(name), name.size(), "ListViewWidget2D{float}");
    read = readXml(bare);
    loaded = dynamic_cast<qor::ListViewWidget2D<float>*>(read);
    ASSERT_NE(nullptr, loaded);
    // A new view has COLOR, NORMAL and ROWS for the first three of these, so the zero values show
    // that a missing enumeration key overrides the default. The editable flag and the colour keep
    // theirs.
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, loaded->getBackgroundType());
    EXPECT_EQ(qor::BorderTypeEnum::NONE, loaded->getBorder());
    EXPECT_EQ(qor::ListViewWidget2DBehaviorEnum::ICONS, loaded->getBehavior());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, loaded->getItemSelectedBackgroundType());
    EXPECT_TRUE(loaded->isEditable());
    EXPECT_EQ(1.0f, loaded->getBackgroundColor().r);
    read->release();
}

// Numbers the textures to tell their sources apart: 1 and 2 belong to the view, 3 to an item and 4
// to a column. The item list also gets an item of the other scalar, a column and a null, which the
// walks must pass over.
TEST_F(ListViews, ForeignAndNullEntriesAreSkippedInTheWalks)
{
    qor::ListViewWidget2D<float> view;
    view.setBackgroundImageGUID(guidOf(1));
    view.setItemMouseOnBackgroundImageGUID(guidOf(2));
    qor::IListOfObjects* items = view.getMutableListItems(0);
    qor::ListItem2D<float>* item = newItem("a", 0);
    item->setIconImageGUID(guidOf(3));
    append(items, item);
    append(items, newItem<double>("double", 1));
    append(items, new qor::ListColumn2D<float>());
    // Pushed directly because append would call release on the null pointer.
    items->pushBack(nullptr);
    qor::ListColumn2D<float>* column = new qor::ListColumn2D<float>();
    column->setIconGrayImageGUID(guidOf(4));
    append(view.getMutableColumns(0), column);

    qor::HashMultiSet<qor::String, guid_t> own;
    // With 0 the walk stays on the view itself and finds its two images; with 1 it goes into the
    // lists and adds the item's and the column's, making four.
    view.collectResourceGUIDReferences(0, own);
    EXPECT_EQ(2u, own.count("Textures"));
    qor::HashMultiSet<qor::String, guid_t> all;
    std::string log = objectTest::logOf([&] { view.collectResourceGUIDReferences(1, all); });
    EXPECT_EQ(4u, all.count("Textures"));
    EXPECT_NE(std::string::npos, log.find("Skipped a list entry")) << log;

    qor::HashMap<guid_t, guid_t> oldToNew;
    // GUID 3 sits in a list item and 2 in the view, so both levels are replaced. GUID 1 is not in
    // the map and has to stay as it is.
    oldToNew.pushBack(guidOf(3), guidOf(5), nullptr);
    oldToNew.pushBack(guidOf(2), guidOf(6), nullptr);
    objectTest::logOf([&] { view.replaceGUIDsWhereAvailable(1, oldToNew); });
    EXPECT_EQ(guidOf(5), item->getIconImageGUID());
    EXPECT_EQ(guidOf(6), view.getItemMouseOnBackgroundImageGUID());
    EXPECT_EQ(guidOf(1), view.getBackgroundImageGUID());

    // Such a list written and read back still walks without ending the process.
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // Declared outside the lambda, which assigns it by reference while the log output is being
        // captured.
        qor::ListViewWidget2D<float>* read = nullptr;
        objectTest::logOf([&] { read = projectTest::roundTrip<qor::ListViewWidget2D<float> >(&view, format); });
        ASSERT_NE(nullptr, read);
        qor::HashMultiSet<qor::String, guid_t> again;
        objectTest::logOf([&] { read->collectResourceGUIDReferences(1, again); });
        EXPECT_EQ(4u, again.count("Textures"));
        read->release();
    }
}

TEST_F(ListViews, CopiesTakeOnlyAListViewOfTheirScalar)
{
    qor::ListViewWidget2D<float> view;
    view.setMarginTop(7);
    qor::ListViewWidget2D<double> other;
    // A view of the other scalar is refused with a log entry, and the target keeps its margin of
    // 7.
    const std::string log = objectTest::logOf([&] { view.copyUnsafe(&other); });
    EXPECT_NE(std::string::npos, log.find("is not a ListViewWidget2D{float} object")) << log;
    EXPECT_EQ(7.0f, view.getMarginTop());
    qor::ListViewWidget2D<float> copy;
    copy.copyUnsafe(&view);
    EXPECT_EQ(7.0f, copy.getMarginTop());
    // The statement runs in a child process, so its exit does not end the test run. The matcher
    // sees only the child's stderr, hence dup2 sends stdout there first. The pattern contains the
    // function signature as GCC prints it, with "[with T = float]", so it depends on that
    // compiler's wording and on the parameter's name.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            view.getListViewWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::ListViewWidget2D<T>::copy_Backwards\\(const qor::ListViewWidget2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

} // namespace listViewTests
