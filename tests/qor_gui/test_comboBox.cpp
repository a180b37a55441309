/*
 * Exercises the combo box widget through a recording control, which logs the aspect variables
 * written and the features selected instead of leaving them to be seen on screen. Setters and
 * property paths are checked both for the stored value and for the exact writes they cause, in
 * order, so forget() has to come before the call under test. The drop-down list runs through
 * several tests as shared state: it is either held by reference or owned as a copy, and
 * m_byReference tells which. That flag decides whether copies share the list and whether files
 * contain it.
 */
#include "../qor_core/xml_test_support.h"
#include "gui_control_test_support.h"
#include "qor_comboBox.h"

#include <string>
#include <vector>

namespace {

// names() gives the variables in the order they were written, while feature choices such as
// "Feature:Normal" go to m_selections. Clearing with forget() empties both.
typedef guiTest::RecordingControl<qor::ComboBoxWidget2D<float> > RecordingCombo;

class ComboBoxes : public guiTest::StartedProjectWithControl<qor::ComboBoxWidget2D> {};

using guiTest::guidOf;

// Builds a list of count entries that are themselves empty object lists, so none of them is a list
// item; the walk test depends on that. The caller owns one reference to the result. The inner
// release leaves each entry to the list.
qor::IListOfObjects* listOf(int count)
{
    qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
    for (int index = 0; index < count; ++index) {
        qor::IObject* item = qor_createObject<qor::IListOfObjects>();
        list->pushBack(item);
        item->release();
    }
    return list;
}

} // namespace

TEST_F(ComboBoxes, DefaultsAndTheFullUpdate)
{
    RecordingCombo combo;
    EXPECT_TRUE(combo.getSelectedItemTextColor() == qor::ColorRGBA<float>(0, 0, 0, 1));
    EXPECT_STREQ("Liberation Sans", combo.getSelectedItemTextFont().m_family.m_data);
    EXPECT_TRUE(combo.getSelectedItemIconSize() == qor::RectSize<float>(16, 16));
    EXPECT_TRUE(combo.getSelectedItemIconColor() == qor::ColorRGBA<float>(1, 1, 1, 1));
    EXPECT_EQ(qor::DrawingPatternTypeEnum::IMAGE, combo.getSelectedItemIconType());
    EXPECT_EQ(guid_t(), combo.getSelectedItemIconImageGUID());
    EXPECT_TRUE(combo.getBackgroundColor() == qor::ColorRGBA<float>(1, 1, 1, 1));
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, combo.getBackgroundType());
    EXPECT_EQ(qor::BorderTypeEnum::NORMAL, combo.getBorder());
    EXPECT_EQ(0u, combo.getSelectedItemIndex());
    EXPECT_EQ(nullptr, combo.getDropDownMenuItems());

    combo.updateComboBoxAspect();
    // The comparison fixes the order as well as the set. With the default types the icon is an
    // image and the background a colour, so the icon's colour value and the background's image and
    // sub-image are not written, though the hidden flags of both layers are.
    EXPECT_EQ((std::vector<std::string>{
                  "SelectedItem.Text.String", "SelectedItem.Text.Color", "SelectedItem.Text.Font.Family",
                  "SelectedItem.Text.Font.Size", "SelectedItem.Text.Font.Bold", "SelectedItem.Text.Font.Italic",
                  "SelectedItem.Text.Font.Underline", "SelectedItem.Text.Font.StrikeOut",
                  "SelectedItem.Text.Font.Raster", "SelectedItem.Icon.X", "SelectedItem.Icon.Width",
                  "SelectedItem.Icon.Height", "SelectedItem.Icon.Color.Hidden", "SelectedItem.Icon.Image.Hidden",
                  "SelectedItem.Icon.Image", "SelectedItem.Icon.Image.SubImageID", "Background.Color.Hidden",
                  "Background.Image.Hidden", "Background.Color"}),
              combo.names());
    EXPECT_EQ(std::vector<std::string>{"Feature:Normal"}, combo.m_selections);

    // Both layers shown: flags first, then colour, image and sub-image; type 7 counts as both.
    combo.m_background.m_type = static_cast<qor::DrawingPatternTypeEnum>(7);
    combo.forget();
    combo.updateComboBoxAspect();
    const std::vector<std::string> all = combo.names();
    // The background comes last in a full update, so its five writes are the tail of the list.
    EXPECT_EQ((std::vector<std::string>{"Background.Color.Hidden", "Background.Image.Hidden", "Background.Color",
                                        "Background.Image", "Background.Image.SubImageID"}),
              std::vector<std::string>(all.end() - 5, all.end()));

    // Locked variables: only the border feature.
    combo.m_variablesLocked = 1;
    combo.forget();
    combo.updateComboBoxAspect();
    EXPECT_TRUE(combo.names().empty());
    EXPECT_EQ(1u, combo.m_selections.size());
}

TEST_F(ComboBoxes, Setters)
{
    RecordingCombo combo;
    // Pairs of icon size and expected X. A width of 24 puts the icon at 9, while a width of zero
    // puts it at 0 whatever the height.
    const std::pair<qor::RectSize<float>, float> sizes[] = {{{24, 16}, 9}, {{0, 16}, 0}, {{0, 0}, 0}};
    for (const auto& size : sizes) {
        combo.forget();
        combo.setSelectedItemIconSize(size.first);
        EXPECT_EQ((std::vector<std::string>{"SelectedItem.Icon.X", "SelectedItem.Icon.Width",
                                            "SelectedItem.Icon.Height"}),
                  combo.names());
        EXPECT_EQ(size.second, combo.last<float>("SelectedItem.Icon.X"));
    }
    combo.forget();
    // IMAGE is already the default, so this also shows that setting an unchanged type still writes
    // both flags. The colour layer is hidden for IMAGE; type 7 hides neither layer.
    combo.setSelectedItemIconType(qor::DrawingPatternTypeEnum::IMAGE);
    EXPECT_EQ((std::vector<std::string>{"SelectedItem.Icon.Color.Hidden", "SelectedItem.Icon.Image.Hidden"}),
              combo.names());
    EXPECT_EQ(1, combo.last<bool_t>("SelectedItem.Icon.Color.Hidden"));
    combo.setSelectedItemIconType(static_cast<qor::DrawingPatternTypeEnum>(7));
    EXPECT_EQ(0, combo.last<bool_t>("SelectedItem.Icon.Color.Hidden"));
    EXPECT_EQ(0, combo.last<bool_t>("SelectedItem.Icon.Image.Hidden"));

    // Text under the two locks; name and index only store.
    combo.setSelectedItemText("A");
    combo.forget();
    // With this lock set, assigning the text already held writes nothing. Once it is cleared, the
    // same assignment writes the string again, so equal values are skipped only under the lock.
    combo.m_differenceLocked = 1;
    combo.setSelectedItemText("A");
    EXPECT_TRUE(combo.names().empty());
    combo.m_differenceLocked = 0;
    combo.setSelectedItemText("A");
    EXPECT_EQ(std::vector<std::string>{"SelectedItem.Text.String"}, combo.names());
    combo.forget();
    combo.setSelectedItemName("N");
    // The combo box has no drop-down list here, and the index is stored as given without a range
    // check.
    combo.setSelectedItemIndex(1000);
    EXPECT_TRUE(combo.names().empty());
    EXPECT_EQ(1000u, combo.getSelectedItemIndex());

    // Locked variables: stored, not written; the border still selects its feature.
    combo.m_variablesLocked = 1;
    // Border NONE is requested while the NoBorder feature is reported as missing, and the
    // selection expected is Normal.
    combo.m_missingAspects = {"NoBorder"};
    combo.setSelectedItemIconImageGUID(guidOf(4));
    combo.setBorder(qor::BorderTypeEnum::NONE);
    EXPECT_TRUE(combo.names().empty());
    EXPECT_EQ(guidOf(4), combo.getSelectedItemIconImageGUID());
    EXPECT_EQ(std::vector<std::string>{"Feature:Normal"}, combo.m_selections);
}

TEST_F(ComboBoxes, DropDownListOwnership)
{
    qor::ComboBoxWidget2D<float> combo;
    qor::IListOfObjects* list = listOf(3);
    const unsigned int before = list->getRefCount();
    // The second argument chooses the ownership: 1 keeps the given list itself and adds a
    // reference.
    combo.setDropDownMenuItems(list, 1);
    EXPECT_EQ(list, combo.getDropDownMenuItems());
    EXPECT_EQ(before + 1, list->getRefCount());
    // With 0 the combo box makes its own copy of the three entries and drops the reference it
    // held, so the count returns to its earlier value.
    combo.setDropDownMenuItems(list, 0);
    EXPECT_NE(list, combo.getDropDownMenuItems());
    EXPECT_EQ(3u, combo.getDropDownMenuItems()->getSize());
    EXPECT_EQ(before, list->getRefCount());

    // Setting the held list again keeps it alive.
    combo.setDropDownMenuItems(list, 1);
    // The test's own reference is gone now and the list lives on through the combo box. A setter
    // that released the old list before taking the new one could destroy it in the next call. From
    // here on the test may use the list only through the combo box.
    list->release();
    combo.setDropDownMenuItems(combo.getDropDownMenuItems(), 1);
    EXPECT_EQ(3u, combo.getDropDownMenuItems()->getSize());

    // A copy shares a list held by reference and clones an owned one.
    qor::IObject* cloned = combo.clone();
    auto* clone = dynamic_cast<qor::ComboBoxWidget2D<float>*>(cloned);
    EXPECT_EQ(combo.getDropDownMenuItems(), clone->getDropDownMenuItems());
    cloned->release();

    // Null is accepted and the by-reference flag stays set although there is no list; clearing
    // does not reset it either.
    combo.setDropDownMenuItems(nullptr, 1);
    EXPECT_EQ(nullptr, combo.getDropDownMenuItems());
    EXPECT_TRUE(combo.m_byReference);
    combo.clearDropDownMenuItems();
    EXPECT_TRUE(combo.m_byReference);
    // Passing 1 creates an empty list when none is held. The new list belongs to the combo box, so
    // the flag flips to owned.
    qor::IListOfObjects* made = combo.getMutableDropDownMenuItems(1);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(0u, made->getSize());
    EXPECT_FALSE(combo.m_byReference);
    // The caller's count is its own: after releasing it the combo box still holds the list.
    made->release();
    EXPECT_EQ(made, combo.getDropDownMenuItems());
    EXPECT_EQ(0u, combo.getDropDownMenuItems()->getSize());
}

TEST_F(ComboBoxes, PropertyPaths)
{
    RecordingCombo combo;
    // One assignment by property path: the value, whether the call should accept it, and the
    // variables it should write.
    struct PathCase {
        const char* path;
        // Each row owns a reference to its value, released at the end of its loop turn.
        qor::IVariableValueAbstract* value;
        bool_t answer;
        std::vector<std::string> written;
    };
    qor::IListOfObjects* list = listOf(2);
    // The rows run in order on one combo box. Changing the width also rewrites the icon's X, which
    // is derived from it, while the height writes only itself. The border writes no variable,
    // since it is a feature selection checked separately below. A null object is accepted and
    // empties the list, whereas a string is refused with 0.
    const PathCase cases[] = {
        {"selectedItemIconSize.width", qor_createVariableValue("v", 0.0f), 1,
         {"SelectedItem.Icon.X", "SelectedItem.Icon.Width"}},
        {"selectedItemIconSize.height", qor_createVariableValue("v", 5.0f), 1, {"SelectedItem.Icon.Height"}},
        {"selectedItemText", qor_createVariableValue("v", qor::String("T")), 1, {"SelectedItem.Text.String"}},
        {"selectedItemIconColor", qor_createVariableValue("v", qor::ColorRGBA<float>(1, 0, 0, 1)), 1,
         {"SelectedItem.Icon.Color"}},
        {"border", qor_createVariableValue("v", 2), 1, {}},
        {"dropDownMenuItems", qor_createVariableValue<qor::IObject*>("v", list), 1, {}},
        {"dropDownMenuItems", qor_createVariableValue<qor::IObject*>("v", nullptr), 1, {}},
        {"dropDownMenuItems", qor_createVariableValue("v", qor::String("x")), 0, {}},
    };
    for (const PathCase& test : cases) {
        SCOPED_TRACE(test.path);
        combo.forget();
        EXPECT_EQ(test.answer, combo.setVariableValueByPath(test.path, test.value));
        EXPECT_EQ(test.written, combo.names());
        if (std::string(test.path) == "border") {
            EXPECT_EQ(std::vector<std::string>{"Feature:ThinBorder"}, combo.m_selections);
        }
        // Only the row that assigns the list gets here, as the later two leave the combo box
        // without one. A list assigned by path is held by reference, not copied.
        if (std::string(test.path) == "dropDownMenuItems" && combo.getDropDownMenuItems() != nullptr) {
            EXPECT_EQ(list, combo.getDropDownMenuItems());
            EXPECT_TRUE(combo.m_byReference);
        }
        test.value->release();
    }
    EXPECT_EQ(0.0f, combo.getSelectedItemIconSize().width);
    EXPECT_EQ(nullptr, combo.getDropDownMenuItems());
    // Assigning null by path ends with the flag cleared, unlike setDropDownMenuItems(nullptr, 1),
    // which leaves it set.
    EXPECT_FALSE(combo.m_byReference);
    // A foreign object leaves the list alone.
    combo.setDropDownMenuItems(list, 1);
    // The combo box itself serves as an object that is not a list. The call still answers true
    // because the value has the right type; only the object inside is ignored.
    qor::IVariableValueAbstract* foreign = qor_createVariableValue<qor::IObject*>("v", &combo);
    EXPECT_TRUE(combo.setVariableValueByPath("dropDownMenuItems", foreign));
    EXPECT_EQ(list, combo.getDropDownMenuItems());
    foreign->release();
    list->release();

    qor::VariableReferenceAbstract* width = combo.getVariableReferenceByPath("selectedItemIconSize.width");
    ASSERT_NE(nullptr, width);
    EXPECT_EQ(9, static_cast<int>(width->getClassVariableTypeEnum()));
    // The returned reference object belongs to the caller.
    width->release();
    // The text has no member x, so the path does not resolve and yields null.
    EXPECT_EQ(nullptr, combo.getVariableReferenceByPath("selectedItemText.x"));
    EXPECT_TRUE(combo.isAspectVariableAlreadyStored("Background.Image.Hidden"));
    EXPECT_FALSE(combo.isAspectVariableAlreadyStored("SelectedItem.Icon.Image.Hidden"));
}

TEST_F(ComboBoxes, FilesAndWalks)
{
    qor::ComboBoxWidget2D<double> combo;
    combo.setSelectedItemIconType(qor::DrawingPatternTypeEnum::COLOR_IMAGE);
    combo.setBorder(qor::BorderTypeEnum::THIN);
    combo.setSelectedItemName("n");
    combo.setSelectedItemIndex(2);
    combo.setSelectedItemText("t");
    // 24.5 has an exact binary representation, so the comparison after reading can demand
    // equality.
    combo.setSelectedItemIconSize(qor::RectSize<double>(24.5, 12));
    combo.setBackgroundImageGUID(guidOf(1));
    combo.setSelectedItemIconImageGUID(guidOf(2));
    qor::IListOfObjects* list = listOf(3);
    // Passed with 0 so that the combo box owns a copy; only an owned list is saved.
    combo.setDropDownMenuItems(list, 0);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // Yields a separate object that the test must release. Its list has to come back as owned,
        // even though the file format differs from turn to turn.
        auto* read = projectTest::roundTrip<qor::ComboBoxWidget2D<double> >(&combo, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR_IMAGE, read->getSelectedItemIconType());
        EXPECT_EQ(qor::BorderTypeEnum::THIN, read->getBorder());
        EXPECT_STREQ("n", read->getSelectedItemName().m_data);
        EXPECT_EQ(2u, read->getSelectedItemIndex());
        EXPECT_STREQ("t", read->getSelectedItemText().m_data);
        EXPECT_TRUE(read->getSelectedItemIconSize() == qor::RectSize<double>(24.5, 12));
        EXPECT_EQ(guidOf(2), read->getSelectedItemIconImageGUID());
        ASSERT_NE(nullptr, read->getDropDownMenuItems());
        EXPECT_EQ(3u, read->getDropDownMenuItems()->getSize());
        EXPECT_FALSE(read->m_byReference);
        read->release();
    }
    const std::string text = guiTest::savedText(&combo, "xml");
    EXPECT_NE(std::string::npos, text.find("<selectedItemIconType> COLOR_IMAGE </selectedItemIconType>")) << text;
    EXPECT_NE(std::string::npos, text.find("<border> THIN </border>")) << text;

    // A list held by reference is not saved.
    combo.setDropDownMenuItems(list, 1);
    auto* read = projectTest::roundTrip<qor::ComboBoxWidget2D<double> >(&combo, "qbf");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(nullptr, read->getDropDownMenuItems());
    read->release();

    // The walks: background before icon; entries of an owned list that are no list items are
    // skipped with a warning, never ending the process.
    qor::HashMultiSet<qor::String, guid_t> references;
    combo.collectResourceGUIDReferences(1, references);
    // One reference comes from the background image and one from the icon image, both set above.
    EXPECT_EQ(2u, references.count("Textures"));
    combo.setDropDownMenuItems(list, 0);
    // Goes into the owned copy, so the walks meet three foreign objects and a null while the
    // test's own list stays unchanged.
    combo.getDropDownMenuItems()->pushBack(nullptr);
    // All three walks run inside one capture; the checks below then look for the warning of the
    // first and the last in the combined log.
    const std::string log = objectTest::logOf([&] {
        qor::HashMultiSet<qor::String, guid_t> more;
        combo.collectResourceGUIDReferences(1, more);
        qor::List<guid_t> guids;
        combo.collectGUIDsWhereAvailable(1, guids);
        qor::HashMap<guid_t, guid_t> oldToNew;
        combo.replaceGUIDsWhereAvailable(1, oldToNew);
    });
    EXPECT_NE(std::string::npos,
              log.find("void qor::ComboBoxWidget2D<T>::collectResourceGUIDReferences(bool_t, "
                       "qor::HashMultiSet<qor::String, guid_t>&) const [with T = double; bool_t = unsigned char]: "
                       "The drop-down list holds an entry that is not a list item, it is skipped"))
        << log;
    EXPECT_NE(std::string::npos, log.find("replaceGUIDsWhereAvailable")) << log;
    // Not recursive: nothing is walked.
    EXPECT_EQ("", objectTest::logOf([&] {
                  qor::List<guid_t> guids;
                  combo.collectGUIDsWhereAvailable(0, guids);
              }));
    list->release();

    // A file without the enumerations: NONE for all three.
    qor::ComboBoxWidget2D<float> fromFile;
    // The constructor's defaults were NORMAL, IMAGE and COLOR, so reading replaces the
    // enumerations with NONE when their keys are absent. The text colour, by contrast, still ends
    // up as its default black.
    EXPECT_TRUE(guiTest::readWithoutOwnKeys(fromFile));
    EXPECT_EQ(qor::BorderTypeEnum::NONE, fromFile.getBorder());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, fromFile.getSelectedItemIconType());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, fromFile.getBackgroundType());
    EXPECT_TRUE(fromFile.getSelectedItemTextColor() == qor::ColorRGBA<float>(0, 0, 0, 1));
}
