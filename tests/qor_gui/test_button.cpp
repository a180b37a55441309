/*
 * Drives qor::ButtonWidget2D through a recording subclass and compares what it writes to its skin
 * with fixed lists of variable names, values and state selections. A setter stores its value and,
 * unless variables are locked, writes the aspect variables that depend on it; updateButtonAspect
 * writes the complete set from the stored values and selects the state for the status. Most tests
 * therefore follow one pattern: set up, call forget() to drop the records so far, act, then read
 * names(), last() or m_selections. The later tests leave the recorder aside and check stored
 * properties through serialization, cloning, GUID replacement and refused copies.
 */
#include "../qor_core/xml_test_support.h"
#include "gui_control_test_support.h"
#include "qor_button.h"
#include "qor_separator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The tests read written variable names in order from names(), the latest value from last(), its
// type from kindOf(), and selected aspects from m_selections as "State:Check". One forget()
// empties both records. The lock flags and m_missingAspects are plain members that a test sets
// directly.
typedef guiTest::RecordingControl<qor::ButtonWidget2D<float> > RecordingButton;

class Buttons : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<qor::ButtonWidget2D<float> >();
        qor_addObjectAllocator<qor::ButtonWidget2D<double> >();
    }
};

// The value fills the last twelve hex digits, so guidOf(10) ends in 00000000000a and different
// values give different GUIDs. The text is 36 characters plus the terminator, which fits the
// 40-byte buffer.
guid_t guidOf(unsigned int value)
{
    guid_t guid;
    char text[40];
    snprintf(text, sizeof(text), "00000000-0000-0000-0000-%012x", value);
    guid.fromString(text);
    return guid;
}

// The 35 variables of one updateButtonAspect, in writing order. FullUpdateStateAndTextX compares
// the sequence exactly, so a variable added to or moved in the widget's update has to be added or
// moved here too. StoredAspectVariables also expects the widget to recognise each of these names.
const std::vector<std::string> g_fullUpdate = {
    "Text.String", "Text.Color", "Text.Font.Family", "Text.Font.Size", "Text.Font.Bold", "Text.Font.Italic",
    "Text.Font.Underline", "Text.Font.StrikeOut", "Text.Font.Raster", "Shortcut.Text.String", "Text.X", "Icon.Width",
    "Icon.Height", "Icon.Color", "Icon.Image", "Icon.Image.SubImageID", "Icon.OutOfFocus.Image",
    "Icon.OutOfFocus.Image.SubImageID", "Icon.MouseOn.Image", "Icon.MouseOn.Image.SubImageID", "Icon.Click.Image",
    "Icon.Click.Image.SubImageID", "Icon.Gray.Image", "Icon.Gray.Image.SubImageID", "Icon.Selected.Image",
    "Icon.Selected.Image.SubImageID", "Icon.Selected.OutOfFocus.Image", "Icon.Selected.OutOfFocus.Image.SubImageID",
    "Icon.Selected.MouseOn.Image", "Icon.Selected.MouseOn.Image.SubImageID", "Icon.Selected.Click.Image",
    "Icon.Selected.Click.Image.SubImageID", "Icon.Selected.Gray.Image", "Icon.Selected.Gray.Image.SubImageID",
    "Icon.Image.Visible"};

// Indexed by situation: 0 to 4 are the unselected ones and 5 to 9 the selected ones in the same
// order, so situation n + 5 is the selected counterpart of n. The expected columns in
// IconSituationsFallBack and the loop from 5 to 10 in IconSettersWriteTheirSituations rely on this
// order. Appending ".SubImageID" gives the partner variable.
const char* const g_situationImages[] = {
    "Icon.Image", "Icon.OutOfFocus.Image", "Icon.MouseOn.Image", "Icon.Click.Image", "Icon.Gray.Image",
    "Icon.Selected.Image", "Icon.Selected.OutOfFocus.Image", "Icon.Selected.MouseOn.Image",
    "Icon.Selected.Click.Image", "Icon.Selected.Gray.Image"};

// The icon references set through their setters: index, GUID value (0: zero GUID), sub-image ID.
struct IconSet {
    // Position in QOR_ICON_REFERENCES and in the widget's m_icons, for example 0 for the plain
    // icon, 5 for the selected one and 9 for selected gray. It indexes the setter table directly,
    // so it has to be a valid position.
    unsigned int reference;
    unsigned int guid;
    uint32_t subImage;
};

// Calls two setters, GUID first and sub-image second, so an unlocked button writes its variables
// twice, once for each. Callers that want to see only the final result lock the variables around
// it.
template <typename T>
void setIcon(qor::IButtonWidget2D<T>* button, const IconSet& icon)
{
    // Members of the interface rather than of the widget class, so one table serves each button
    // type of the same scalar.
    typedef void (qor::IButtonWidget2D<T>::*SetGUID)(const guid_t&);
    typedef void (qor::IButtonWidget2D<T>::*SetSub)(uint32_t);
// Expanded once per entry of the reference list, pasting the entry's name into both setter names:
// IconClick gives setIconClickImageGUID and setIconClickSubImageID. The index argument is unused,
// so a row's position comes from the order of the list alone.
#define QOR_TEST_ICON_SETTERS(Name, index) \
    {&qor::IButtonWidget2D<T>::set##Name##ImageGUID, &qor::IButtonWidget2D<T>::set##Name##SubImageID},
    static const std::pair<SetGUID, SetSub> setters[] = {QOR_ICON_REFERENCES(QOR_TEST_ICON_SETTERS)};
#undef QOR_TEST_ICON_SETTERS
    (button->*setters[icon.reference].first)(icon.guid == 0 ? guid_t() : guidOf(icon.guid));
    (button->*setters[icon.reference].second)(icon.subImage);
}

} // namespace

TEST_F(Buttons, DefaultsAndIdentity)
{
    qor::ButtonWidget2D<double> button;
    EXPECT_STREQ("ButtonWidget2D{double}", button.getClassName().m_data);
    EXPECT_EQ(QOR_BUTTON_WIDGET_2D_CLASS_GUID, button.getClassGUID());
    EXPECT_STREQ("", button.getText().m_data);
    EXPECT_TRUE(button.getTextColor() == qor::ColorRGBA<float>(0, 0, 0, 1));
    EXPECT_TRUE(button.getTextFont() == qor::FontDescription("Liberation Sans", 10, 0, 0, 0, 0));
    EXPECT_TRUE(button.getIconSize() == qor::RectSize<double>(16, 16));
    EXPECT_TRUE(button.getIconColor() == qor::ColorRGBA<float>(1, 1, 1, 1));
    EXPECT_EQ(guid_t(), button.getIconSelectedGrayImageGUID());
    // One below the largest 32-bit value. This is the sub-image ID of a reference that was never
    // set, and the fall-back tests call it none.
    EXPECT_EQ(4294967294u, button.getIconSubImageID());
    EXPECT_EQ(qor::ButtonWidget2DBehaviorEnum::NORMAL, button.getBehavior());
    EXPECT_EQ(qor::ButtonWidget2DStatusEnum::NORMAL, button.getStatus());
    EXPECT_EQ(&button, button.getButtonWidget2DReserved()->m_object);

    // clear brings every property back, behaviour and status included.
    button.setText("x");
    button.setIconClickImageGUID(guidOf(3));
    button.setBehavior(qor::ButtonWidget2DBehaviorEnum::CHECK);
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    // Changed through the mutable reference, not the setter, so clear has to restore a value that
    // no setter call announced.
    button.getMutableIconSize().width = 3;
    button.clear();
    EXPECT_STREQ("", button.getText().m_data);
    EXPECT_EQ(guid_t(), button.getIconClickImageGUID());
    EXPECT_EQ(4294967294u, button.getIconClickSubImageID());
    EXPECT_EQ(qor::ButtonWidget2DBehaviorEnum::NORMAL, button.getBehavior());
    EXPECT_EQ(qor::ButtonWidget2DStatusEnum::NORMAL, button.getStatus());
    EXPECT_EQ(16.0, button.getIconSize().width);
}

// Each setter under the three lock situations: what it writes, and what a locked write leaves for
// the next full update.
TEST_F(Buttons, SetterProtocol)
{
    // One setter call and the exact variables it has to write, in order; what only labels a
    // failure.
    struct SetterCase {
        const char* what;
        std::function<void(RecordingButton&)> set;
        std::vector<std::string> written;
    };
    const qor::FontDescription bold("Liberation Sans", 12, 1, 0, 0, 0);
    // One property can feed several variables: a font is written as seven, and an icon size also
    // rewrites "Text.X", because the text offset depends on the icon width.
    const std::vector<SetterCase> cases = {
        {"text", [](RecordingButton& b) { b.setText("OK"); }, {"Text.String"}},
        {"shortcut", [](RecordingButton& b) { b.setShortcutText("Ctrl+O"); }, {"Shortcut.Text.String"}},
        {"text colour", [](RecordingButton& b) { b.setTextColor(qor::ColorRGBA<float>(1, 0, 0, 1)); }, {"Text.Color"}},
        {"icon colour", [](RecordingButton& b) { b.setIconColor(qor::ColorRGBA<float>(0, 1, 0, 1)); }, {"Icon.Color"}},
        {"font", [&](RecordingButton& b) { b.setTextFont(bold); },
         {"Text.Font.Family", "Text.Font.Size", "Text.Font.Bold", "Text.Font.Italic", "Text.Font.Underline",
          "Text.Font.StrikeOut", "Text.Font.Raster"}},
        {"icon size", [](RecordingButton& b) { b.setIconSize(qor::RectSize<float>(0, 16)); },
         {"Text.X", "Icon.Width", "Icon.Height"}},
    };
    for (const SetterCase& test : cases) {
        SCOPED_TRACE(test.what);
        RecordingButton button;
        test.set(button);
        EXPECT_EQ(test.written, button.names());
        // The same value again: written again without the difference lock, nothing with it.
        button.forget();
        test.set(button);
        EXPECT_EQ(test.written, button.names());
        button.forget();
        // From here a setter compares with the stored value first, and an equal one writes
        // nothing. A changed value still gets through under this lock, as the "OK" to "Cancel"
        // step after the loop shows.
        button.m_differenceLocked = 1;
        test.set(button);
        EXPECT_TRUE(button.names().empty());

        // Locked variables: stored, not written; the next full update shows the value.
        RecordingButton locked;
        locked.m_variablesLocked = 1;
        test.set(locked);
        EXPECT_TRUE(locked.names().empty());
        locked.m_variablesLocked = 0;
        // The full update writes far more than the one property, so the names are searched for in
        // the result instead of compared as a whole list.
        locked.updateButtonAspect();
        const std::vector<std::string> all = locked.names();
        for (const std::string& name : test.written)
            EXPECT_NE(all.end(), std::find(all.begin(), all.end(), name)) << name;
        // An unlocked button gives the reference: a variable must have the same value type whether
        // the setter or the later full update wrote it.
        RecordingButton direct;
        test.set(direct);
        for (const std::string& name : test.written) EXPECT_EQ(direct.kindOf(name), locked.kindOf(name)) << name;
    }
    RecordingButton button;
    button.setText("OK");
    button.m_differenceLocked = 1;
    button.forget();
    button.setText("Cancel");
    EXPECT_EQ(std::vector<std::string>{"Text.String"}, button.names());
    EXPECT_EQ("Cancel", std::string(button.last<qor::String>("Text.String").m_data));
    // The behaviour only stores.
    button.forget();
    button.setBehavior(qor::ButtonWidget2DBehaviorEnum::OPTION);
    EXPECT_TRUE(button.names().empty());
    EXPECT_TRUE(button.m_selections.empty());
}

TEST_F(Buttons, FullUpdateStateAndTextX)
{
    RecordingButton button;
    // Set before the records are dropped, so a "State:Check" found afterwards comes from the
    // update and not from this setter.
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    button.forget();
    button.updateUnfoldedAspect();
    // updateUnfoldedAspect writes "PageIndex" ahead of the button's own variables;
    // updateButtonAspect alone does not.
    std::vector<std::string> expected = {"PageIndex"};
    expected.insert(expected.end(), g_fullUpdate.begin(), g_fullUpdate.end());
    EXPECT_EQ(expected, button.names());
    // Searched for rather than compared exactly, so further selections made by the wider update do
    // not matter here.
    EXPECT_NE(button.m_selections.end(),
              std::find(button.m_selections.begin(), button.m_selections.end(), "State:Check"));
    EXPECT_EQ("Liberation Sans", std::string(button.last<qor::String>("Text.Font.Family").m_data));
    EXPECT_EQ(10.0f, button.last<float>("Text.Font.Size"));
    EXPECT_EQ("ColorRGBAFloat", button.kindOf("Icon.Color"));
    EXPECT_EQ(4294967294u, button.last<uint32_t>("Icon.Selected.Gray.Image.SubImageID"));
    // No plain icon has been set, so the icon is reported as not visible.
    EXPECT_EQ(0, button.last<bool_t>("Icon.Image.Visible"));

    // Locked variables: the state follows the status, nothing is written.
    button.forget();
    // The variable lock holds back writes only. State selection goes on under it, which lets the
    // following checks look at selections without a full list of variables in between.
    button.m_variablesLocked = 1;
    button.updateButtonAspect();
    EXPECT_TRUE(button.names().empty());
    EXPECT_EQ(std::vector<std::string>{"State:Check"}, button.m_selections);

    // A skin without "Check" and an out-of-range status both end on "Normal".
    button.forget();
    // The recorder refuses to select "Check", and the refused attempt leaves no entry, so only the
    // fall-back to "Normal" is recorded.
    button.m_missingAspects = {"Check"};
    button.updateButtonAspect();
    EXPECT_EQ(std::vector<std::string>{"State:Normal"}, button.m_selections);
    button.m_missingAspects.clear();
    // Assigned to the member directly, so that setStatus does not select a state itself and the
    // update alone has to deal with the unknown value.
    button.m_status = static_cast<qor::ButtonWidget2DStatusEnum>(7);
    button.forget();
    button.updateButtonAspect();
    EXPECT_EQ(std::vector<std::string>{"State:Normal"}, button.m_selections);
    button.m_variablesLocked = 0;

    // "Text.X" depends on the icon width alone; the double instance writes floats.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The offset is 6 for a width different from zero and 0 otherwise. Negative zero equals zero
    // and gives 0, while -1 and NaN both differ from zero and give 6; a test for width > 0 would
    // fail those two rows. The pairs with height 0 show that the height plays no part.
    const std::pair<qor::RectSize<float>, float> widths[] = {
        {{16, 16}, 6.0f}, {{0, 16}, 0.0f}, {{16, 0}, 6.0f}, {{-1, 0}, 6.0f}, {{-0.0f, 3}, 0.0f}, {{nan, 0}, 6.0f}};
    for (const auto& width : widths) {
        button.setIconSize(width.first);
        EXPECT_EQ(width.second, button.last<float>("Text.X")) << width.first.width;
    }
    guiTest::RecordingControl<qor::ButtonWidget2D<double> > doubleButton;
    // 0.1 has no exact binary form, so the expected 0.1f is the double rounded to float. Reading
    // it back as a float also checks the type of the written variable.
    doubleButton.setIconSize(qor::RectSize<double>(0.1, 2.5));
    EXPECT_EQ(0.1f, doubleButton.last<float>("Icon.Width"));
    EXPECT_EQ(2.5f, doubleButton.last<float>("Icon.Height"));
}

// The ten situations by their fall-back chains: which reference (by GUID value, 0 for the zero GUID)
// and which sub-image each situation shows.
TEST_F(Buttons, IconSituationsFallBack)
{
    // Both arrays have one column per situation, in the order of g_situationImages.
    struct ChainCase {
        const char* what;
        std::vector<IconSet> icons;
        unsigned int shownGUID[10];
        uint32_t shownSub[10];
        bool visible;
    };
    const uint32_t none = 4294967294u;
    // GUID and sub-image come from the same reference, the first in the chain with a GUID. In
    // "plain and gray", situation 9 has no icon of its own and takes gray (40, 4) before plain
    // (10, 1). In the last case reference 6 has a sub-image but no GUID, so situation 6 skips it
    // and shows (20, 2) from reference 1. Visibility follows the plain icon alone: a selected icon
    // by itself leaves it false.
    const ChainCase cases[] = {
        {"nothing set", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {none, none, none, none, none, none, none, none, none, none},
         false},
        {"only the selected icon", {{5, 50, 5}}, {0, 0, 0, 0, 0, 50, 50, 50, 50, 50},
         {none, none, none, none, none, 5, 5, 5, 5, 5}, false},
        {"plain and gray", {{0, 10, 1}, {4, 40, 4}}, {10, 10, 10, 10, 40, 10, 10, 10, 10, 40}, {1, 1, 1, 1, 4, 1, 1, 1, 1, 4},
         true},
        {"a zero GUID with sub-image 7 is not set", {{0, 10, 1}, {6, 0, 7}, {1, 20, 2}},
         {10, 20, 10, 10, 10, 10, 20, 10, 10, 10}, {1, 2, 1, 1, 1, 1, 2, 1, 1, 1}, true},
    };
    for (const ChainCase& test : cases) {
        SCOPED_TRACE(test.what);
        RecordingButton button;
        // The setters only store while locked, so every value read below comes from the single
        // full update and none from an intermediate write.
        button.m_variablesLocked = 1;
        for (const IconSet& icon : test.icons) setIcon<float>(&button, icon);
        button.m_variablesLocked = 0;
        button.updateButtonAspect();
        for (int situation = 0; situation < 10; ++situation) {
            const std::string image = g_situationImages[situation];
            EXPECT_EQ(test.shownGUID[situation] == 0 ? guid_t() : guidOf(test.shownGUID[situation]),
                      button.last<guid_t>(image))
                << image;
            EXPECT_EQ(test.shownSub[situation], button.last<uint32_t>(image + ".SubImageID")) << image;
        }
        EXPECT_EQ(test.visible, button.last<bool_t>("Icon.Image.Visible") != 0);
    }
}

// An icon setter rewrites exactly the situations whose chain lists its reference.
TEST_F(Buttons, IconSettersWriteTheirSituations)
{
    RecordingButton button;
    // With a plain icon in place, the selected situations already show something, and the next
    // setter has to replace it.
    button.setIconImageGUID(guidOf(10));
    button.forget();
    button.setIconSelectedImageGUID(guidOf(50));
    std::vector<std::string> expected;
    // The selected icon is in the chains of situations 5 to 9 only, so ten variables are expected,
    // each GUID followed by its sub-image. The visibility is not among them, as it does not depend
    // on this reference.
    for (int situation = 5; situation < 10; ++situation) {
        expected.push_back(g_situationImages[situation]);
        expected.push_back(std::string(g_situationImages[situation]) + ".SubImageID");
    }
    EXPECT_EQ(expected, button.names());
    EXPECT_EQ(guidOf(50), button.last<guid_t>("Icon.Selected.Click.Image"));

    // A sub-image of an unset reference: stored, but the written variables show reference 0's.
    RecordingButton plain;
    // Reference 0 ends each chain and supplies its sub-image even without a GUID. That is why 9,
    // and not the 3 stored next, shows up in the out-of-focus variable below.
    plain.setIconSubImageID(9);
    plain.forget();
    plain.setIconOutOfFocusSubImageID(3);
    EXPECT_EQ(3u, plain.getIconOutOfFocusSubImageID());
    EXPECT_EQ((std::vector<std::string>{"Icon.OutOfFocus.Image.SubImageID",
                                        "Icon.Selected.OutOfFocus.Image.SubImageID"}),
              plain.names());
    EXPECT_EQ(9u, plain.last<uint32_t>("Icon.OutOfFocus.Image.SubImageID"));

    // The plain GUID rewrites all twenty and the visibility.
    plain.forget();
    // Reference 0 is in all ten chains, giving ten GUIDs, ten sub-images and the visibility last,
    // 21 in total. The GUID is unchanged, but without the difference lock it is written again.
    plain.setIconImageGUID(guid_t());
    EXPECT_EQ(21u, plain.names().size());
    EXPECT_EQ("Icon.Image.Visible", plain.names().back());
    EXPECT_EQ(0, plain.last<bool_t>("Icon.Image.Visible"));
    plain.forget();
    // A sub-image setter rewrites no GUIDs and leaves the visibility alone, hence ten names
    // instead of 21.
    plain.setIconSubImageID(2);
    EXPECT_EQ(10u, plain.names().size());
}

TEST_F(Buttons, StatusSelectsItsStateOnce)
{
    RecordingButton button;
    // Keeps names() empty, so the test sees selections alone.
    button.m_variablesLocked = 1;
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    // An unchanged status selects nothing, even though the difference lock is off; setStatus
    // differs here from the setters in SetterProtocol.
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    EXPECT_EQ(std::vector<std::string>{"State:Check"}, button.m_selections);
    EXPECT_TRUE(button.names().empty());
    // With "Check" missing, going to NORMAL and back to CHECK selects "Normal" twice. The stored
    // status is still CHECK, so the fall-back affects what is shown and not the property.
    button.m_missingAspects = {"Check"};
    button.setStatus(qor::ButtonWidget2DStatusEnum::NORMAL);
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    EXPECT_EQ((std::vector<std::string>{"State:Check", "State:Normal", "State:Normal"}), button.m_selections);
    EXPECT_EQ(qor::ButtonWidget2DStatusEnum::CHECK, button.getStatus());
}

TEST_F(Buttons, StoredAspectVariables)
{
    qor::ButtonWidget2D<float> button;
    // Names that no full update writes, such as "Icon.Color.Visible" and the inherited
    // "PageIndex", count as stored too. The comparison is case-sensitive: "text.string" is not
    // recognised.
    const std::pair<const char*, bool> names[] = {
        {"PageIndex", true},          {"Text.X", true},     {"Icon.Selected.Image.Hidden", true},
        {"Icon.Color.Visible", true}, {"Text.String", true}, {"Icon.Selected.Gray.Image.SubImageID", true},
        {"text.string", false},       {"Background.Color", false}, {"", false}};
    for (const auto& name : names) EXPECT_EQ(name.second, button.isAspectVariableAlreadyStored(name.first) != 0) << name.first;
    for (const std::string& name : g_fullUpdate) EXPECT_TRUE(button.isAspectVariableAlreadyStored(name.c_str())) << name;
}

TEST_F(Buttons, RoundTripsCopiesAndResourceGUIDs)
{
    // Each property gets a value other than its default, so one that is lost on the way shows up
    // as a difference. The double instance also takes a fractional width, 24.5.
    qor::ButtonWidget2D<double> button;
    button.setText("Save");
    button.setShortcutText("Ctrl+S");
    button.setTextColor(qor::ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1));
    button.setTextFont(qor::FontDescription("Liberation Mono", 9, 1, 0, 1, 0));
    button.setIconSize(qor::RectSize<double>(24.5, 12));
    button.setIconColor(qor::ColorRGBA<float>(0.5f, 0.5f, 0.5f, 0.5f));
    setIcon<double>(&button, {0, 10, 1});
    setIcon<double>(&button, {5, 50, 5});
    // Sub-image 0 differs from the default 4294967294, so a reader that treats zero as absent
    // would fail the comparison.
    setIcon<double>(&button, {9, 90, 0});
    button.setBehavior(qor::ButtonWidget2DBehaviorEnum::SELECTION);
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    // Texts and enumerations are compared with fixed values, the other properties with what button
    // holds at the time of the call. The last use, after the GUID replacement, therefore accepts
    // the new icon GUID.
    auto expectSame = [&](const qor::ButtonWidget2D<double>& read) {
        EXPECT_STREQ("Save", read.getText().m_data);
        EXPECT_STREQ("Ctrl+S", read.getShortcutText().m_data);
        EXPECT_TRUE(read.getTextColor() == button.getTextColor());
        EXPECT_TRUE(read.getTextFont() == button.getTextFont());
        EXPECT_TRUE(read.getIconSize() == button.getIconSize());
        EXPECT_TRUE(read.getIconColor() == button.getIconColor());
        for (unsigned int index = 0; index < qor::ICON_REFERENCE_COUNT; ++index) {
            EXPECT_EQ(button.m_icons[index].m_guid, read.m_icons[index].m_guid) << index;
            EXPECT_EQ(button.m_icons[index].m_subDataID, read.m_icons[index].m_subDataID) << index;
        }
        EXPECT_EQ(qor::ButtonWidget2DBehaviorEnum::SELECTION, read.getBehavior());
        EXPECT_EQ(qor::ButtonWidget2DStatusEnum::CHECK, read.getStatus());
    };
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::ButtonWidget2D<double>* read = projectTest::roundTrip<qor::ButtonWidget2D<double> >(&button, format);
        ASSERT_NE(nullptr, read);
        expectSame(*read);
        // The object read belongs to the test and has to be released, like the clone below.
        read->release();
    }
    qor::IObject* cloned = button.clone();
    expectSame(*dynamic_cast<qor::ButtonWidget2D<double>*>(cloned));
    cloned->release();

    // Text formats name the enumerations; the header declares the structures by type name.
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&button, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    EXPECT_NE(std::string::npos, text.find("<behavior> SELECTION </behavior>")) << text;
    EXPECT_NE(std::string::npos, text.find("<status> CHECK </status>")) << text;
    objectTest::RecordingSerializer header(1);
    bool_t flag = 0;
    ASSERT_TRUE(button.writeSerialized(&header, 1, flag));
    std::string calls;
    // Joined into one text, so each structure declaration can be searched for wherever it occurs
    // among the calls.
    for (const std::string& call : header.m_calls) calls += call + "\n";
    EXPECT_NE(std::string::npos, calls.find("header structure RectSize{double}")) << calls;
    EXPECT_NE(std::string::npos, calls.find("header structure ColorRGBA{float}")) << calls;
    EXPECT_NE(std::string::npos, calls.find("header structure ResourceID")) << calls;

    // The set icons under "Textures", plain icon first; re-targeting keeps the sub-images.
    qor::HashMultiSet<qor::String, guid_t> references;
    button.collectResourceGUIDReferences(1, references);
    // Icons 0, 5 and 9 have a GUID; the seven unset references add no entry.
    EXPECT_EQ(3u, references.count("Textures"));
    qor::HashMap<guid_t, guid_t> oldToNew;
    // 90 belongs to the selected gray icon and becomes 91. 77 matches no icon and has no effect,
    // and the plain icon's 10 is not in the map and stays.
    oldToNew.pushBack(guidOf(90), guidOf(91), nullptr);
    oldToNew.pushBack(guidOf(77), guidOf(78), nullptr);
    button.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(guidOf(91), button.getIconSelectedGrayImageGUID());
    EXPECT_EQ(0u, button.getIconSelectedGraySubImageID());
    EXPECT_EQ(guidOf(10), button.getIconImageGUID());

    // A base-class or other-scalar source is refused and changes nothing.
    qor::Widget2D<double> plain;
    qor::ButtonWidget2D<float> other;
    // The casts give both sources one pointer type for the list. Each refusal has to leave a log
    // message, and the button is compared again after each attempt.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&plain), static_cast<qor::IObject*>(&other)}) {
        EXPECT_NE("", objectTest::logOf([&] { button.copyUnsafe(source); }));
        expectSame(button);
    }
}

// A file without the button's enumerations gives 0 for both, whatever the button held.
TEST_F(Buttons, AbsentKeysGiveDefaultsAndZeroEnumerations)
{
    // A plain instance element writes the inherited keys but none of the button's, which yields a
    // file with those keys absent.
    qor::IInstanceElement2D<float>* plain = qor_createObject<qor::IInstanceElement2D<float> >();
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    // The object is written under the key "w", and the reader has to open the same key before
    // readSerialized can find the fields.
    ASSERT_TRUE(out.beginWriteObject("w", ""));
    bool_t flag = 0;
    ASSERT_TRUE(plain->writeSerialized(&out, 0, flag));
    out.endWriteObject();
    const std::string text = xmlTest::outputOf(out);
    plain->release();

    qor::ButtonWidget2D<float> button;
    // Filled with non-default values first, so anything the read leaves untouched would be
    // noticed.
    button.setBehavior(qor::ButtonWidget2DBehaviorEnum::CHECK);
    button.setStatus(qor::ButtonWidget2DStatusEnum::CHECK);
    button.setText("old");
    button.setIconSize(qor::RectSize<float>(2, 2));
    qor::XmlDeserializer in;
    ASSERT_TRUE(in.begin(text.data(), text.size()));
    bool_t found = 0;
    in.beginReadSingleObject("w", found);
    ASSERT_TRUE(found);
    // Missing keys are no error: the read succeeds, and text, icon size and font return to their
    // defaults instead of keeping "old" and 2 x 2.
    EXPECT_TRUE(button.readSerialized(&in));
    in.endReadSingleObject();
    EXPECT_EQ(qor::ButtonWidget2DStatusEnum::NORMAL, button.getStatus());
    EXPECT_EQ(qor::ButtonWidget2DBehaviorEnum::NORMAL, button.getBehavior());
    EXPECT_STREQ("", button.getText().m_data);
    EXPECT_TRUE(button.getIconSize() == qor::RectSize<float>(16, 16));
    EXPECT_STREQ("Liberation Sans", button.getTextFont().m_family.m_data);
}
