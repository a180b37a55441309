/*
 * Tests list items and list columns, the entries of a list view that hold a text, a font, icon
 * images and a status and hand them to a row button. RecordingButton logs the calls it gets, so
 * the order of that handover can be compared. The templates fill, expectFilled and expectDefaults
 * work on both entry classes and both scalars; the first two belong together, and their values
 * must be changed in step. The remaining tests take entries through files, GUID replacement and
 * copies.
 */
#include "list_view_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace listItemTests {

using guiTest::RecordingButton;
typedef qor::ListItem2DBehaviorEnum Behavior;
typedef qor::ListItem2DStatusEnum Status;

namespace {

class ListEntries : public guiTest::StartedListViews {};

// Builds a GUID that is zero except for its last group, which holds the number as 12 hex digits: 7
// ends in 000000000007. The text has 36 characters, so the buffer has room for it and its
// terminator.
guid_t guidOf(unsigned int last)
{
    char text[40];
    snprintf(text, sizeof(text), "00000000-0000-0000-0000-%012x", last);
    guid_t guid;
    guid.fromString(text);
    return guid;
}

// The entry with a look away from every default.
template <class Entry>
void fill(Entry& entry)
{
    entry.setText("Open");
    entry.setTextColor(qor::ColorRGBA<float>(0.5f, 0.25f, 0.0f, 1.0f));
    entry.setTextFont(qor::FontDescription("Liberation Mono", 12.0f, 1, 0, 1, 0));
    // The entry may use float or double, so the scalar is taken from the icon size itself; decay
    // strips a reference or const that could not be used as the type argument.
    typedef typename std::decay<decltype(entry.getIconSize().width)>::type Scalar;
    entry.setIconSize(qor::RectSize<Scalar>(24, 20));
    entry.setIconSelectedImageGUID(guidOf(7));
    entry.setIconSelectedSubImageID(3);
    // Neither the behavior nor the status is the default NORMAL, so an enumeration lost in a file
    // or a copy is noticed.
    entry.setBehavior(Behavior::SEPARATOR);
    entry.setStatus(Status::CHECK);
}

template <class Entry>
void expectFilled(const Entry& entry)
{
    EXPECT_STREQ("Open", entry.getText().m_data);
    EXPECT_EQ(0.25f, entry.getTextColor().g);
    EXPECT_STREQ("Liberation Mono", entry.getTextFont().m_family.m_data);
    EXPECT_EQ(12.0f, entry.getTextFont().m_size);
    EXPECT_EQ(24, entry.getIconSize().width);
    EXPECT_EQ(20, entry.getIconSize().height);
    EXPECT_EQ(guidOf(7), entry.getIconSelectedImageGUID());
    EXPECT_EQ(3u, entry.getIconSelectedSubImageID());
    // fill does not touch this one, so it shows that an unset sub-image survives as 0xFFFFFFFE.
    // That is the 4294967294 seen in the recorded calls further down.
    EXPECT_EQ(0xFFFFFFFEu, entry.getIconSubImageID());
    EXPECT_EQ(Behavior::SEPARATOR, entry.getBehavior());
    EXPECT_EQ(Status::CHECK, entry.getStatus());
}

// Used for freshly made entries and also for an item read from a file without its keys, so the two
// sets of defaults must stay equal.
template <class Entry>
void expectDefaults(const Entry& entry)
{
    EXPECT_STREQ("", entry.getText().m_data);
    EXPECT_EQ(0.0f, entry.getTextColor().r);
    EXPECT_EQ(1.0f, entry.getTextColor().a);
    EXPECT_STREQ("Liberation Sans", entry.getTextFont().m_family.m_data);
    EXPECT_EQ(10.0f, entry.getTextFont().m_size);
    EXPECT_EQ(16, entry.getIconSize().width);
    EXPECT_EQ(1.0f, entry.getIconColor().g);
    EXPECT_EQ(guid_t(), entry.getIconImageGUID());
    EXPECT_EQ(0xFFFFFFFEu, entry.getIconSelectedGraySubImageID());
    EXPECT_EQ(Behavior::NORMAL, entry.getBehavior());
    EXPECT_EQ(Status::NORMAL, entry.getStatus());
}

} // namespace

TEST_F(ListEntries, DefaultsIdentityAndDirtyMarks)
{
    qor::ListItem2D<float> item;
    qor::ListColumn2D<double> column;
    expectDefaults(item);
    expectDefaults(column);
    // Checked here and not in expectDefaults, because that template also takes columns, which lack
    // these flags.
    EXPECT_FALSE(item.hasCustomTextColor());
    EXPECT_FALSE(item.hasCustomTextFont());
    EXPECT_EQ(Status::NORMAL, item.getListItem2DReserved()->getTempStatus());
    EXPECT_STREQ("ListItem2D{float}", item.getClassName().m_data);
    EXPECT_STREQ("ListColumn2D{double}", column.getClassName().m_data);
    // The class GUID is the same for float and double; only the class name tells the scalars
    // apart.
    EXPECT_EQ(qor::ListItem2D<double>().getClassGUID(), item.getClassGUID());
    EXPECT_TRUE(item.findClassGUID(QOR_LIST_ITEM_2D_CLASS_GUID));
    EXPECT_TRUE(item.findClassGUID(QOR_WIDGET_ITEM_2D_CLASS_GUID));
    EXPECT_TRUE(column.findClassGUID(QOR_LIST_COLUMN_2D_CLASS_GUID));
    // A column is a class of its own and not a kind of list item, which is also why copying one
    // into an item is refused below.
    EXPECT_FALSE(column.findClassGUID(QOR_LIST_ITEM_2D_CLASS_GUID));
    // The size is that of the scalar: 8 bytes for double.
    EXPECT_EQ(8u, column.getClassVariableTypeSize());

    // Every property setter marks the entry dirty; the custom flags and mutable getters do not.
    item.setDirty(0);
    item.setCustomTextColor(1);
    // Writing through the reference bypasses the setter, so the entry stays clean. As a clean item
    // is skipped when it is copied to its row, code that changes the look this way has to mark the
    // entry dirty itself.
    item.getMutableTextColor().r = 1.0f;
    EXPECT_FALSE(item.isDirty());
    item.setStatus(Status::CHECK);
    EXPECT_TRUE(item.isDirty());
    EXPECT_EQ(Behavior::NORMAL, item.getBehavior());
    column.setDirty(0);
    column.setIconMouseOnSubImageID(4);
    EXPECT_TRUE(column.isDirty());
}

TEST_F(ListEntries, ItemHandsItsLookToTheRowInOrder)
{
    qor::ListItem2D<float> item;
    item.setText("Save");
    // Only the color flag is set, not the font one, so the expected calls contain setTextColor but
    // no setTextFont.
    item.setCustomTextColor(1);
    item.setIconOutOfFocusImageGUID(guidOf(1));
    item.setBehavior(Behavior::SELECTION);
    item.setStatus(Status::CHECK);
    RecordingButton* row = new RecordingButton();
    EXPECT_TRUE(item.copyVariablesToInstanceElement(row));
    // The icon variants are set between lock and unlock, and the main image follows only after the
    // unlock. The numbers at the end are the enumeration values: SELECTION is 3 and CHECK is 1.
    // The status then selects the state "Check".
    const std::vector<std::string> expected = {
        "setText", "setTextColor", "setIconSize", "setIconColor", "lock", "setIconSubImageID 4294967294",
        "setIconOutOfFocusImageGUID", "setIconOutOfFocusSubImageID 4294967294", "setIconMouseOnImageGUID",
        "setIconMouseOnSubImageID 4294967294", "setIconClickImageGUID", "setIconClickSubImageID 4294967294",
        "setIconGrayImageGUID", "setIconGraySubImageID 4294967294", "setIconSelectedImageGUID",
        "setIconSelectedSubImageID 4294967294", "setIconSelectedOutOfFocusImageGUID",
        "setIconSelectedOutOfFocusSubImageID 4294967294", "setIconSelectedMouseOnImageGUID",
        "setIconSelectedMouseOnSubImageID 4294967294", "setIconSelectedClickImageGUID",
        "setIconSelectedClickSubImageID 4294967294", "setIconSelectedGrayImageGUID",
        "setIconSelectedGraySubImageID 4294967294", "unlock", "setIconImageGUID", "setBehavior 3", "setStatus 1",
        "state Check", "setAlphaValue"};
    EXPECT_EQ(expected, row->m_calls);

    // A clean item asks nobody; a separator leaves the row's behaviour; a skin without "Check" falls
    // back to "Normal"; an unknown status calls no setStatus.
    row->m_calls.clear();
    item.setDirty(0);
    // Skipping a clean item still counts as success, so the result does not tell whether anything
    // was copied.
    EXPECT_TRUE(item.copyVariablesToInstanceElement(row));
    EXPECT_TRUE(row->m_calls.empty());
    // This setter also marks the item dirty again; without that, the copy below would be skipped
    // like the one before.
    item.setBehavior(Behavior::SEPARATOR);
    // The row now knows a single state, which forces the fallback.
    row->m_states = {"Normal"};
    item.copyVariablesToInstanceElement(row);
    // The list starts at setIconImageGUID and goes straight to setStatus, so no setBehavior was
    // called for the separator. "Check" is tried first and "Normal" follows because the row lacks
    // it.
    EXPECT_EQ((std::vector<std::string>{"setIconImageGUID", "setStatus 1", "state Check", "state Normal",
                                        "setAlphaValue"}),
              row->callsFrom("setIconImageGUID"));
    row->m_calls.clear();
    // 7 is no known status. The row goes directly to "Normal", without an attempt at another state
    // first.
    item.setStatus(static_cast<Status>(7));
    item.copyVariablesToInstanceElement(row);
    EXPECT_EQ((std::vector<std::string>{"setIconImageGUID", "state Normal", "setAlphaValue"}),
              row->callsFrom("setIconImageGUID"));
    // Without the custom flags the colour and font stay the view's.
    row->m_calls.clear();
    // Changing the flag does not mark the item dirty. The next copy still runs because the mark
    // from setStatus is there: copying to a row does not clear it.
    item.setCustomTextColor(0);
    item.copyVariablesToInstanceElement(row);
    // Index 1 is the call right after setText. It was setTextColor while the flag was set, and now
    // the icon size follows at once.
    EXPECT_EQ("setIconSize", row->callsFrom("setText")[1]);
    // Not a button: only the widget item's copy.
    qor::Widget2D<float>* plain = new qor::Widget2D<float>();
    // An element that is not a button is no error; the call still returns true.
    EXPECT_TRUE(item.copyVariablesToInstanceElement(plain));
    plain->release();
    row->release();
}

TEST_F(ListEntries, ColumnAlwaysHandsColourAndFont)
{
    qor::ListColumn2D<float> column;
    RecordingButton* row = new RecordingButton();
    EXPECT_TRUE(column.copyVariablesToInstanceElement(row));
    // Only the first four calls are compared. Color and font both appear without a flag being set,
    // where an item would need one for each.
    EXPECT_EQ((std::vector<std::string>{"setText", "setTextColor", "setTextFont", "setIconSize"}),
              std::vector<std::string>(row->m_calls.begin(), row->m_calls.begin() + 4));
    row->release();
}

TEST_F(ListEntries, RowsAreButtonsMadeByName)
{
    qor::ListItem2D<float> item;
    qor::IInstanceElement2D<float>* row = item.createInstanceElementToMatchItem();
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(row->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID));
    // The row arrives as an instance element, and the widget interface is a different base of the
    // same object, so a dynamic_cast is needed to cross over.
    qor::IWidget2D<float>* widget = dynamic_cast<qor::IWidget2D<float>*>(row);
    EXPECT_TRUE(widget->getWidget2DReserved()->isLoaded());
    // A new row must not carry page dirtiness left over from its creation.
    EXPECT_FALSE(widget->getWidget2DReserved()->consumeClientPageDirtiness());
    row->release();
    // No "ButtonWidget2D{double}" is registered here: no row, a WARNING, nothing else.
    qor::ListColumn2D<double> column;
    std::string log = objectTest::logOf([&] { EXPECT_EQ(nullptr, column.createInstanceElementToMatchItem()); });
    // Searches for the message instead of comparing the whole log, so the text around it is left
    // open.
    EXPECT_NE(std::string::npos, log.find("Unable to create a \"ButtonWidget2D{double}\" widget")) << log;
}

// Writes a float item and a double column in each format, which covers both entry classes and both
// scalars in one pass.
TEST_F(ListEntries, RoundTripInEveryFormatKeepsAllButTheTemporaryStatus)
{
    qor::ListItem2D<float> item;
    fill(item);
    item.setCustomTextFont(1);
    // Set to something other than NORMAL on purpose: reading NORMAL back then proves that the
    // temporary status was not stored.
    item.getListItem2DReserved()->setTempStatus(Status::CHECK);
    qor::ListColumn2D<double> column;
    fill(column);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::ListItem2D<float>* readItem = projectTest::roundTrip<qor::ListItem2D<float> >(&item, format);
        ASSERT_NE(nullptr, readItem);
        expectFilled(*readItem);
        EXPECT_TRUE(readItem->hasCustomTextFont());
        // Only the font flag was set, so this catches the two flags being swapped or merged in the
        // file.
        EXPECT_FALSE(readItem->hasCustomTextColor());
        EXPECT_EQ(Status::NORMAL, readItem->getListItem2DReserved()->getTempStatus());
        readItem->release();
        qor::ListColumn2D<double>* readColumn = projectTest::roundTrip<qor::ListColumn2D<double> >(&column, format);
        ASSERT_NE(nullptr, readColumn);
        expectFilled(*readColumn);
        readColumn->release();
    }
    // Copies carry the temporary status.
    qor::IObject* copy = item.clone();
    // A clone is made in memory and keeps CHECK, whereas the same item read from a file has
    // NORMAL.
    EXPECT_EQ(Status::CHECK, dynamic_cast<qor::ListItem2D<float>*>(copy)->getListItem2DReserved()->getTempStatus());
    copy->release();

    // Text formats: the own keys are elements, in key order, enumerations by name; a column has no
    // custom flags.
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&item, xml, "xml", 0, ""));
    // The length comes from the array's size, so the data does not need a terminator.
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    // The search starts from a key that the widget item writes, so the item's own keys must come
    // after it.
    size_t last = text.find("<mouseOnText");
    ASSERT_NE(std::string::npos, last);
    // Each key has to lie beyond the one before, which fixes the order as well as the presence.
    // "<text>" includes its closing bracket because "<text" also begins the two keys after it.
    // Behavior and status are matched with their names, so a stored number would fail.
    for (const char* key : {"<text>", "<textColor", "<textFont", "<iconSize", "<iconColor", "<iconImageID",
                            "<iconSelectedGrayImageID", "<customTextColor", "<customTextFont",
                            "<behavior> SEPARATOR <", "<status> CHECK <"}) {
        const size_t at = text.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        EXPECT_LT(last, at) << key;
        last = at;
    }
    qor::Array<unsigned char> columnXml;
    ASSERT_TRUE(qor_saveToData(&column, columnXml, "xml", 0, ""));
    const std::string columnText(reinterpret_cast<const char*>(columnXml.getData()), columnXml.getSize());
    // "customText" is the common start of both flag names, so one search rules out the two of
    // them.
    EXPECT_EQ(std::string::npos, columnText.find("customText"));
}

TEST_F(ListEntries, MissingKeysReadAsDefaultsAndEnumerationsAsZero)
{
    // A widget item's file: none of the list item's keys.
    qor::WidgetItem2D<float> bare;
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(&bare, data, "xml", 0, ""));
    std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    const std::string from = "WidgetItem2D{float}";
    // Changing only the class name makes the loader build a list item from a file that holds just
    // the widget item's keys.
    text.replace(text.find(from), from.size(), "ListItem2D{float}");
    qor::Array<unsigned char> renamed;
    // The edited text has another length than the saved data, so it goes into a new array for the
    // loader.
    renamed.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    qor::IObject* read = qor_loadFromData(renamed, "xml", "");
    qor::ListItem2D<float>* item = dynamic_cast<qor::ListItem2D<float>*>(read);
    ASSERT_NE(nullptr, item);
    expectDefaults(*item);
    // The cast above takes no reference of its own, so the object is released once, through the
    // pointer that was returned.
    read->release();
}

TEST_F(ListEntries, ImagesInTheGUIDWalks)
{
    qor::ListItem2D<float> item;
    item.setIconSelectedGrayImageGUID(guidOf(5));
    qor::HashMultiSet<qor::String, guid_t> references;
    item.collectResourceGUIDReferences(0, references);
    // The item has many image fields but only one is set, so a count of 1 shows that empty GUIDs
    // are not reported as textures.
    EXPECT_EQ(1u, references.count("Textures"));

    item.setIconImageGUID(guidOf(1));
    item.setIconSubImageID(2);
    // Clears the mark left by the setters above, so the last check can tell whether the
    // replacement sets it again.
    item.setDirty(0);
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(guidOf(1), guidOf(9), nullptr);
    // An entry for the empty GUID is put in deliberately. Unset images must not be replaced
    // through it, or they would suddenly all point to a texture; the click image below shows that
    // they stay empty.
    oldToNew.pushBack(guid_t(), guidOf(8), nullptr);
    item.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(guidOf(9), item.getIconImageGUID());
    // Only the GUID changes; the index of the sub-image within the texture is kept.
    EXPECT_EQ(2u, item.getIconSubImageID());
    // This GUID has no entry in the map, so it stays as it is.
    EXPECT_EQ(guidOf(5), item.getIconSelectedGrayImageGUID());
    EXPECT_EQ(guid_t(), item.getIconClickImageGUID());
    // Replacing a GUID does not mark the item dirty, so this step alone does not cause its row to
    // be updated.
    EXPECT_FALSE(item.isDirty());
}

TEST_F(ListEntries, CopiesTakeOnlyAnEntryOfTheirClassAndScalar)
{
    qor::ListItem2D<float> item;
    item.setText("kept");
    qor::ListItem2D<double> other;
    qor::ListColumn2D<float> column;
    // One source has the right class but the wrong scalar, the other the right scalar but the
    // wrong class; both must be refused. The casts give the two elements of the list one common
    // type.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&other), static_cast<qor::IObject*>(&column)}) {
        const std::string log = objectTest::logOf([&] { item.copyUnsafe(source); });
        EXPECT_NE(std::string::npos, log.find("is not a ListItem2D{float} object")) << log;
        EXPECT_STREQ("kept", item.getText().m_data);
    }
    // Copying an item onto itself must not lose its text, as could happen if the target were
    // cleared before the source is read.
    item.copyUnsafe(&item);
    EXPECT_STREQ("kept", item.getText().m_data);
    // A null source is fatal here, unlike the wrong class above, which is only logged. The call
    // runs in a child process, and dup2 sends its stdout to stderr because that is the only stream
    // the pattern is matched against.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            item.getListItem2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::ListItem2D<T>::copy_Backwards\\(const qor::ListItem2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

} // namespace listItemTests
