/*
 * Drives form window widgets through construction, setters, full updates, saving, copying and GUID
 * walks, and checks the stored properties on one side and the aspect variables written on the
 * other. Writes are seen through a recorder, whose m_writes log a test clears when it wants one
 * call's writes alone. Of the two full updates used, updateUnfoldedAspect adds the base widget's
 * page index, while updateFormWindowAspect starts at the title. Windows that come back from
 * loading or cloning are released by the test.
 */
#include "../qor_core/object_test_support.h"
#include "aspect_recorder.h"
#include "qor_formWindow.h"
#include "window_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using guiTest::AspectRecorder;
using qor::DrawingPatternTypeEnum;
using qor::FormWindowWidget2D;
using qor::FormWindowWidget2DStatusEnum;
// names() returns the logged names in write order and valueOf() the text written for a name, or
// "-" when the log has no write for it.
typedef AspectRecorder<FormWindowWidget2D<float> > RecordingFormWindow;

using guiTest::guidEndingWith;

class FormWindows : public guiTest::StartedProjectWithWidgets<FormWindowWidget2D<float>, FormWindowWidget2D<double> > {
};

// Listed in the order a full update writes them, because the tests compare whole vectors.
// BackgroundLayersByType also counts on the length: it skips these ten entries with begin() + 10,
// so a variable added here must change that offset.
const std::vector<std::string> TITLE_BLOCK = {
    "Title.String", "Title.Color", "Title.Font.Family", "Title.Font.Size", "Title.Font.Height",
    "Title.Font.Bold", "Title.Font.Italic", "Title.Font.Underline", "Title.Font.StrikeOut", "Title.Font.Raster"};
// Enabled comes before Hidden for each button. These six names end a full update, which is why
// BackgroundLayersByType cuts its slice at end() - 6.
const std::vector<std::string> BUTTON_BLOCK = {"Buttons.Minimize.Enabled", "Buttons.Minimize.Hidden",
                                               "Buttons.Maximize.Enabled", "Buttons.Maximize.Hidden",
                                               "Buttons.Exit.Enabled",     "Buttons.Exit.Hidden"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string> > parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST_F(FormWindows, DefaultsAndTheFirstFullUpdate)
{
    RecordingFormWindow window;
    EXPECT_STREQ("Form", window.getTitle().m_data);
    EXPECT_EQ(qor::ColorRGBA<float>(0, 0, 0, 1), window.getTitleColor());
    EXPECT_STREQ("Liberation Sans", window.getTitleFont().m_family.m_data);
    EXPECT_EQ(10.0f, window.getTitleFont().m_size);
    EXPECT_EQ(qor::ColorRGBA<float>(224.0f / 255, 223.0f / 255, 227.0f / 255, 1), window.getBackgroundColor());
    EXPECT_EQ(guid_t(), window.getBackgroundImageGUID());
    EXPECT_EQ(4294967294u, window.getBackgroundSubImageID());
    EXPECT_EQ(DrawingPatternTypeEnum::COLOR, window.getBackgroundType());
    EXPECT_TRUE(window.isMoveable());
    EXPECT_TRUE(window.isSizeable());
    EXPECT_FALSE(window.isBlockingGuiPage());
    EXPECT_TRUE(window.hasMinimizeButton() && window.hasMaximizeButton() && window.hasExitButton());
    EXPECT_EQ(FormWindowWidget2DStatusEnum::NORMAL, window.getStatus());
    EXPECT_TRUE(window.m_writes.empty());

    // The qualified call bypasses virtual dispatch, so the widget's own name is read whatever the
    // recorder class reports.
    EXPECT_STREQ("FormWindowWidget2D{float}", window.FormWindowWidget2D<float>::getClassName().m_data);
    EXPECT_TRUE(window.findClassGUID(QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(window.findClassGUID(QOR_WIDGET_2D_CLASS_GUID));
    FormWindowWidget2D<double> doubles;
    EXPECT_STREQ("FormWindowWidget2D{double}", doubles.getClassName().m_data);
    EXPECT_EQ(8u, doubles.getClassVariableTypeSize());
    EXPECT_EQ(100u, doubles.getClassVersion());
    EXPECT_NE(nullptr, doubles.getFormWindowWidget2DReserved());

    // The base widget's page index, then the form window's 19 variables of a COLOR background.
    window.updateUnfoldedAspect();
    // One page index, ten title names, three background names and six button names make 20
    // entries. Both hidden flags come before the colour, and neither image value appears, since
    // the type is COLOR.
    const std::vector<std::string> expected =
        joined({{"PageIndex"}, TITLE_BLOCK, {"Background.Color.Hidden", "Background.Image.Hidden", "Background.Color"},
                BUTTON_BLOCK});
    EXPECT_EQ(expected, window.names());
    EXPECT_EQ("0 0 0", window.valueOf("Title.Color"));
    // The height is 1.4 times the font size: 10 gives 14 here, and size 12 gives 16.8 in
    // SetterProtocolAndLocks.
    EXPECT_EQ("14", window.valueOf("Title.Font.Height"));
    EXPECT_EQ("0", window.valueOf("Background.Color.Hidden"));
    EXPECT_EQ("1", window.valueOf("Background.Image.Hidden"));
    for (const char* hidden : {"Buttons.Minimize.Hidden", "Buttons.Maximize.Hidden", "Buttons.Exit.Hidden"})
        EXPECT_EQ("0", window.valueOf(hidden)) << hidden;
}

TEST_F(FormWindows, ButtonVisibilityFollowsTheEarlierButtons)
{
    // (minimise, maximise, exit) -> minimise, maximise and exit hidden.
    const struct {
        bool_t buttons[3];
        const char* hidden;
    } rows[] = {{{0, 0, 0}, "111"}, {{0, 0, 1}, "110"}, {{0, 1, 0}, "100"}, {{0, 1, 1}, "100"},
                {{1, 0, 0}, "000"}, {{1, 0, 1}, "000"}, {{1, 1, 0}, "000"}, {{1, 1, 1}, "000"}};
    // A button is hidden when it and all the buttons before it are off. For (0, 1, 0) minimise is
    // hidden, maximise is shown because it is on, and exit stays shown although it is off, because
    // maximise before it is on: "100".
    for (const auto& row : rows) {
        RecordingFormWindow window;
        window.setMinimizeButton(row.buttons[0]);
        window.setMaximizeButton(row.buttons[1]);
        window.setExitButton(row.buttons[2]);
        // The three setters have logged writes of their own; dropping them makes the values below
        // come from the full update.
        window.m_writes.clear();
        window.updateFormWindowAspect();
        const std::string hidden = window.valueOf("Buttons.Minimize.Hidden") +
                                   window.valueOf("Buttons.Maximize.Hidden") + window.valueOf("Buttons.Exit.Hidden");
        const std::string enabled = window.valueOf("Buttons.Minimize.Enabled") +
                                    window.valueOf("Buttons.Maximize.Enabled") + window.valueOf("Buttons.Exit.Enabled");
        const std::string flags = std::to_string(row.buttons[0]) + std::to_string(row.buttons[1]) +
                                  std::to_string(row.buttons[2]);
        EXPECT_EQ(row.hidden, hidden) << flags;
        EXPECT_EQ(flags, enabled);
    }

    // Each setter writes only its own pair: a later button's hidden flag waits for its own setter.
    RecordingFormWindow window;
    // Maximise goes off first, with minimise still on, so its hidden flag is 0. Switching minimise
    // off then leads to (0, 0, 1), where a full update would hide both; the minimise setter writes
    // its own pair and leaves the maximise flag at 0.
    window.setMaximizeButton(0);
    window.m_writes.clear();
    window.setMinimizeButton(0);
    EXPECT_EQ((std::vector<std::string>{"Buttons.Minimize.Enabled", "Buttons.Minimize.Hidden"}), window.names());
}

TEST_F(FormWindows, BackgroundLayersByType)
{
    const struct {
        // Kept as an int because 7 lies outside the types 0 to 3 and is cast on use; it is
        // expected to act like type 3, with both layers.
        int type;
        std::vector<std::string> written;
    } rows[] = {
        {0, {"Background.Color.Hidden", "Background.Image.Hidden"}},
        {1, {"Background.Color.Hidden", "Background.Image.Hidden", "Background.Color"}},
        {2, {"Background.Color.Hidden", "Background.Image.Hidden", "Background.Image", "Background.Image.SubImageID"}},
        {3,
         {"Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
          "Background.Image.SubImageID"}},
        {7,
         {"Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
          "Background.Image.SubImageID"}},
    };
    // Indexed by the row's position, not by its type: the fifth entry belongs to type 7. The
    // digits are colour hidden, then image hidden, so "01" for type 1 shows the colour and hides
    // the image.
    const char* const hiddenByType[] = {"11", "01", "10", "00", "00"};
    int row = 0;
    for (const auto& expected : rows) {
        SCOPED_TRACE(expected.type);
        RecordingFormWindow window;
        window.setBackgroundType(static_cast<DrawingPatternTypeEnum>(expected.type));
        // The setter writes the two flags and no layer value.
        EXPECT_EQ((std::vector<std::string>{"Background.Color.Hidden", "Background.Image.Hidden"}), window.names());
        EXPECT_EQ(hiddenByType[row],
                  window.valueOf("Background.Color.Hidden") + window.valueOf("Background.Image.Hidden"));
        // The setter's two flag writes must go, or they would stand at the front of the log and
        // shift the slice taken below.
        window.m_writes.clear();
        window.updateFormWindowAspect();
        const std::vector<std::string> all = window.names();
        // Cuts off the ten title names and the six button names; updateFormWindowAspect writes no
        // page index, so the offset is 10. Type 1 logs 19 names and leaves three. For types 2, 3
        // and 7 the image values are expected although no image GUID was set.
        EXPECT_EQ(expected.written, std::vector<std::string>(all.begin() + 10, all.end() - 6));
        ++row;
    }
}

TEST_F(FormWindows, SetterProtocolAndLocks)
{
    RecordingFormWindow window;
    // Without the difference lock an equal value is written again; with it nothing happens.
    window.setTitle("Form");
    EXPECT_EQ(1u, window.m_writes.size());
    window.lockAspectDifference();
    window.setTitle("Form");
    window.setMinimizeButton(1);
    EXPECT_EQ(1u, window.m_writes.size());
    window.setTitle("Other");
    EXPECT_EQ("Other", window.valueOf("Title.String"));
    window.unlockAspectDifference();

    // The title colour goes without alpha; the property keeps it.
    window.setTitleColor(qor::ColorRGBA<float>(1, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ("1 0.5 0.25", window.valueOf("Title.Color"));
    EXPECT_EQ(0.5f, window.getTitleColor().a);
    window.setTitleFont(qor::FontDescription("Liberation Mono", 12, 1, 0, 0, 0));
    EXPECT_EQ("16.8", window.valueOf("Title.Font.Height"));
    EXPECT_EQ("1", window.valueOf("Title.Font.Bold"));

    // Locked variables: values are stored, nothing is written until the next full update.
    window.m_writes.clear();
    window.lockAspectVariables();
    window.setTitle("Locked");
    window.setBackgroundImageGUID(guidEndingWith(9));
    window.setBackgroundSubImageID(3);
    window.setBackgroundType(DrawingPatternTypeEnum::IMAGE);
    window.setExitButton(0);
    // Even a full update is held back by the variable lock, so another one has to run after
    // unlocking to send the stored values.
    window.updateFormWindowAspect();
    EXPECT_TRUE(window.m_writes.empty());
    EXPECT_STREQ("Locked", window.getTitle().m_data);
    window.unlockAspectVariables();
    window.updateFormWindowAspect();
    EXPECT_EQ("Locked", window.valueOf("Title.String"));
    EXPECT_EQ("9", window.valueOf("Background.Image"));
    EXPECT_EQ("3", window.valueOf("Background.Image.SubImageID"));
    // "-" means no write: type IMAGE leaves the colour value out, and the log was emptied before
    // the lock, so no earlier colour write can be found.
    EXPECT_EQ("-", window.valueOf("Background.Color"));
    EXPECT_EQ("0", window.valueOf("Buttons.Exit.Enabled"));

    // Flags without an aspect variable and the status are only stored.
    window.m_writes.clear();
    // Copied into a std::string before the setters run, so the later comparison is with the old
    // text and not with a buffer that may have changed.
    const std::string state = window.getSelectedAspectState().m_data;
    window.setMoveable(0);
    window.setSizeable(0);
    window.setBlockGuiPage(1);
    window.setStatus(FormWindowWidget2DStatusEnum::MAXIMIZED);
    EXPECT_TRUE(window.m_writes.empty());
    EXPECT_EQ(FormWindowWidget2DStatusEnum::MAXIMIZED, window.getStatus());
    EXPECT_EQ(state, window.getSelectedAspectState().m_data);
}

TEST_F(FormWindows, OwnAspectVariableNames)
{
    FormWindowWidget2D<float> window;
    for (const auto& name : joined({TITLE_BLOCK, BUTTON_BLOCK,
                                    {"Background.Color.Hidden", "Background.Color", "Background.Image.Hidden",
                                     "Background.Image", "Background.Image.SubImageID", "PageIndex"}}))
        EXPECT_TRUE(window.isAspectVariableAlreadyStored(name.c_str())) << name;
    // Matching is by whole name and exact case: "title" and the bare prefix "Buttons.Minimize"
    // fail. Title.Font.HalfSize is a frame box variable; the form window has Title.Font.Height
    // instead.
    for (const char* name : {"title", "buttons.exit.hidden", "Title.Font.HalfSize", "Buttons.Minimize"})
        EXPECT_FALSE(window.isAspectVariableAlreadyStored(name)) << name;
}

TEST_F(FormWindows, PersistsItsPropertiesInEveryFormat)
{
    // The values set here differ from the defaults, so a property that a format drops would come
    // back as its default and fail. Sizeable stays at 1 to show that clearing its neighbour
    // moveable does not affect it.
    FormWindowWidget2D<float> window;
    window.setTitle("Tools");
    // Quarters and halves are exact in binary floating point, which lets the equality check hold
    // after a trip through a text format.
    window.setTitleColor(qor::ColorRGBA<float>(0.25f, 0.5f, 0.75f, 0.5f));
    window.setTitleFont(qor::FontDescription("Liberation Serif", 13, 1, 0, 1, 0));
    window.setBackgroundColor(qor::ColorRGBA<float>(1, 0, 0, 1));
    window.setBackgroundImageGUID(guidEndingWith(7));
    window.setBackgroundSubImageID(5);
    window.setBackgroundType(DrawingPatternTypeEnum::COLOR_IMAGE);
    window.setMoveable(0);
    window.setBlockGuiPage(1);
    window.setMaximizeButton(0);
    window.setStatus(FormWindowWidget2DStatusEnum::MINIMIZED);
    window.setToolTipText("tip");
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        FormWindowWidget2D<float>* read = projectTest::roundTrip<FormWindowWidget2D<float> >(&window, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Tools", read->getTitle().m_data);
        EXPECT_EQ(window.getTitleColor(), read->getTitleColor());
        EXPECT_TRUE(window.getTitleFont() == read->getTitleFont());
        EXPECT_EQ(window.getBackgroundColor(), read->getBackgroundColor());
        EXPECT_EQ(guidEndingWith(7), read->getBackgroundImageGUID());
        EXPECT_EQ(5u, read->getBackgroundSubImageID());
        EXPECT_EQ(DrawingPatternTypeEnum::COLOR_IMAGE, read->getBackgroundType());
        EXPECT_FALSE(read->isMoveable());
        EXPECT_TRUE(read->isSizeable());
        EXPECT_TRUE(read->isBlockingGuiPage());
        EXPECT_FALSE(read->hasMaximizeButton());
        EXPECT_EQ(FormWindowWidget2DStatusEnum::MINIMIZED, read->getStatus());
        EXPECT_STREQ("tip", read->getToolTipText().m_data);
        read->release();
    }
    FormWindowWidget2D<double> doubles;
    doubles.setTitle("Doubles");
    FormWindowWidget2D<double>* read = projectTest::roundTrip<FormWindowWidget2D<double> >(&doubles, "json");
    ASSERT_NE(nullptr, read);
    EXPECT_STREQ("Doubles", read->getTitle().m_data);
    read->release();

    // Text formats name the enumerations; the 13 keys follow the widget's, in order.
    FormWindowWidget2D<float> plain;
    const std::string text = guiTest::xmlOf(&plain);
    EXPECT_NE(std::string::npos, text.find("<backgroundType> COLOR </backgroundType>"));
    EXPECT_NE(std::string::npos, text.find("<status> NORMAL </status>"));
    // The sub-image ID has no key of its own in this list, yet it comes back as 5 in the round
    // trips above.
    EXPECT_TRUE(guiTest::keysFollowTheWidgetKeys(
        text, {"title", "titleColor", "titleFont", "backgroundColor", "backgroundImageID", "backgroundType",
               "moveable", "sizeable", "blockGuiPage", "minimizeButton", "maximizeButton", "exitButton", "status"}));
}

TEST_F(FormWindows, AbsentEnumerationsReadAsZeroOthersKeepDefaults)
{
    FormWindowWidget2D<float> window;
    window.setTitle("Gone");
    // With its key missing, the title keeps the constructor's "Form", but the background type does
    // not keep its COLOR default: it comes back as NONE.
    FormWindowWidget2D<float>* read =
        guiTest::loadWithout<FormWindowWidget2D<float> >(&window, {"title", "backgroundType", "status"});
    ASSERT_NE(nullptr, read);
    EXPECT_STREQ("Form", read->getTitle().m_data);
    EXPECT_EQ(DrawingPatternTypeEnum::NONE, read->getBackgroundType());
    EXPECT_EQ(FormWindowWidget2DStatusEnum::NORMAL, read->getStatus());
    read->release();
}

TEST_F(FormWindows, CopiesCloneAndGUIDWalks)
{
    FormWindowWidget2D<float> window;
    window.setTitle("Source");
    window.setExitButton(0);
    window.setBackgroundImageGUID(guidEndingWith(1));
    RecordingFormWindow target;
    target.copyUnsafe(&window);
    EXPECT_STREQ("Source", target.getTitle().m_data);
    EXPECT_FALSE(target.hasExitButton());
    EXPECT_TRUE(target.m_writes.empty());

    // clone() hands back a reference typed as the base interface. The cast pointer is the same
    // object, so one release through cloned is enough.
    qor::IObject* cloned = window.clone();
    FormWindowWidget2D<float>* clone = dynamic_cast<FormWindowWidget2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Source", clone->getTitle().m_data);
    EXPECT_EQ(guidEndingWith(1), clone->getBackgroundImageGUID());
    EXPECT_NE(window.getFormWindowWidget2DReserved(), clone->getFormWindowWidget2DReserved());
    cloned->release();

    // Another scalar instance or a plain widget is refused and changes nothing.
    FormWindowWidget2D<double> doubles;
    qor::Widget2D<float> plain;
    // The whole log line is compared, function signature and line break included, so renaming the
    // method or rewording the message has to be matched here.
    const std::string refused = "void qor::FormWindowWidget2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: "
                                "The object to copy from is not a FormWindowWidget2D{float} object, nothing is "
                                "copied\n";
    for (qor::IObject* source : {static_cast<qor::IObject*>(&doubles), static_cast<qor::IObject*>(&plain)}) {
        EXPECT_EQ(refused, objectTest::logOf([&] { target.copyUnsafe(source); }));
        EXPECT_STREQ("Source", target.getTitle().m_data);
    }
    // Copying onto itself must keep the title; a copy that cleared the target before reading the
    // source would lose it.
    target.copyUnsafe(&target);
    EXPECT_STREQ("Source", target.getTitle().m_data);

    qor::HashMultiSet<qor::String, guid_t> references;
    // The type is still the default COLOR here and the GUID is collected all the same: the stored
    // GUID decides, not whether the image layer shows. The noImage window below is the reverse
    // case, with type IMAGE but no GUID set and nothing collected.
    window.collectResourceGUIDReferences(1, references);
    EXPECT_EQ(1u, references.count("Textures"));
    qor::HashMap<guid_t, guid_t> unrelated;
    unrelated.pushBack(guidEndingWith(2), guidEndingWith(3), nullptr);
    window.replaceGUIDsWhereAvailable(1, unrelated);
    EXPECT_EQ(guidEndingWith(1), window.getBackgroundImageGUID());
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(guidEndingWith(1), guidEndingWith(4), nullptr);
    window.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(guidEndingWith(4), window.getBackgroundImageGUID());
    FormWindowWidget2D<float> noImage;
    qor::HashMultiSet<qor::String, guid_t> none;
    noImage.setBackgroundType(DrawingPatternTypeEnum::IMAGE);
    noImage.collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.count("Textures"));

    // The failed assertion ends the process, so the call runs in a child. EXPECT_EXIT matches the
    // child's standard error; dup2(2, 1) sends standard output there too, so the message is found
    // whichever of the two it is printed on. Parentheses, asterisks and square brackets are
    // escaped because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            window.getFormWindowWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::FormWindowWidget2D<T>::copy_Backwards\\(const qor::FormWindowWidget2D<T>\\*\\) \\[with T = "
        "float\\]: assert\\(p_src != NULL\\)");
}
