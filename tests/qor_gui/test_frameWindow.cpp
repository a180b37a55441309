/*
 * Drives FrameWindowWidget2D through a recorder that logs the aspect writes a window makes, then
 * through files and copies. A setter or updateFrameWindowAspect adds entries to m_writes, which
 * names() lists in order and valueOf() looks up by name. The tests therefore clear m_writes before
 * the step they measure. The float window serves the aspect checks and the double one the file
 * checks, while the copy test needs both to show that one scalar refuses the other.
 */
#include "../qor_core/object_test_support.h"
#include "aspect_recorder.h"
#include "qor_frameWindow.h"
#include "window_test_support.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using guiTest::AspectRecorder;
using guiTest::guidEndingWith;
using qor::DrawingPatternTypeEnum;
using qor::FrameWindowWidget2D;

class FrameWindows
    : public guiTest::StartedProjectWithWidgets<FrameWindowWidget2D<float>, FrameWindowWidget2D<double> > {};

} // namespace

TEST_F(FrameWindows, DefaultsAndFullUpdate)
{
    AspectRecorder<FrameWindowWidget2D<float> > window;
    EXPECT_STREQ("Frame", window.getTitle().m_data);
    EXPECT_EQ(10.0f, window.getTitleFont().m_size);
    EXPECT_EQ(DrawingPatternTypeEnum::COLOR, window.getBackgroundType());
    EXPECT_EQ(4294967294u, window.getBackgroundSubImageID());
    EXPECT_TRUE(window.hasMinimizeButton() && window.hasExitButton());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_STREQ("FrameWindowWidget2D{float}", window.FrameWindowWidget2D<float>::getClassName().m_data);
    EXPECT_TRUE(window.findClassGUID(QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID));
    EXPECT_FALSE(window.findClassGUID(QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(window.m_writes.empty());

    // 9 lies past the named pattern types, so the list below also shows that an unknown type still
    // gets both the color and the image group written.
    window.setBackgroundType(static_cast<DrawingPatternTypeEnum>(9));
    // Drops whatever the setter wrote, so that the comparison sees only the full update.
    window.m_writes.clear();
    window.updateFrameWindowAspect();
    const std::vector<std::string> expected = {
        "Title.String", "Title.Color", "Title.Font.Family", "Title.Font.Size", "Title.Font.Height",
        "Title.Font.Bold", "Title.Font.Italic", "Title.Font.Underline", "Title.Font.StrikeOut", "Title.Font.Raster",
        "Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
        "Background.Image.SubImageID", "Buttons.Minimize.Hidden", "Buttons.Exit.Hidden"};
    EXPECT_EQ(expected, window.names());
    // The height follows from the font size by a factor of 1.4: the default size 10 gives 14 here,
    // and size 12 gives 16.8 in the next test.
    EXPECT_EQ("14", window.valueOf("Title.Font.Height"));
    // What the full update writes and what the window reports as stored must agree; a variable
    // added to one side only fails here or in the list comparison.
    for (const std::string& name : expected) EXPECT_TRUE(window.isAspectVariableAlreadyStored(name.c_str())) << name;
    // The lookup is exact: a different case, or a plausible name that the window does not write,
    // must not match.
    for (const char* name : {"title", "Buttons.Minimize.Enabled", "buttons.exit.hidden", "Title.Font.HalfSize"})
        EXPECT_FALSE(window.isAspectVariableAlreadyStored(name)) << name;
}

TEST_F(FrameWindows, ButtonsHideOnlyAtZeroAndMinimizedIsStoredOnly)
{
    AspectRecorder<FrameWindowWidget2D<float> > window;
    const struct {
        bool_t flag;
        // The expected Hidden value is the inverse of the flag: 0 gives "1", while 1 and 2 both
        // give "0", so a nonzero flag counts as shown even when it is not 1.
        const char* hidden;
    } rows[] = {{0, "1"}, {1, "0"}, {2, "0"}};
    for (const auto& row : rows) {
        window.m_writes.clear();
        window.setMinimizeButton(row.flag);
        window.setExitButton(row.flag);
        EXPECT_EQ((std::vector<std::string>{"Buttons.Minimize.Hidden", "Buttons.Exit.Hidden"}), window.names());
        EXPECT_EQ(row.hidden, window.valueOf("Buttons.Minimize.Hidden")) << int(row.flag);
        EXPECT_EQ(row.hidden, window.valueOf("Buttons.Exit.Hidden")) << int(row.flag);
    }
    window.m_writes.clear();
    // The lock is still held when setTitleFont runs below, and that write is recorded all the
    // same.
    window.lockAspectDifference();
    window.setMinimized(1);
    // The repeated call covers the case where the value does not change; neither the change nor
    // the repeat may write an aspect variable.
    window.setMinimized(1);
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.m_writes.empty());

    window.setTitleFont(qor::FontDescription("Liberation Sans", 12, 0, 0, 0, 0));
    EXPECT_EQ("16.8", window.valueOf("Title.Font.Height"));
}

TEST_F(FrameWindows, NineKeysPersistedAndAbsentBackgroundTypeReadsNone)
{
    FrameWindowWidget2D<double> window;
    window.setTitle("Tools");
    window.setTitleColor(qor::ColorRGBA<float>(0.5f, 0.5f, 0.5f, 0.5f));
    // The values set here differ from those of a new window, so a key lost on the way shows up as
    // a default after reading.
    window.setExitButton(0);
    window.setMinimized(1);
    window.setBackgroundImageGUID(guidEndingWith(3));
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        FrameWindowWidget2D<double>* read = projectTest::roundTrip<FrameWindowWidget2D<double> >(&window, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Tools", read->getTitle().m_data);
        EXPECT_EQ(0.5f, read->getTitleColor().a);
        EXPECT_FALSE(read->hasExitButton());
        EXPECT_TRUE(read->isMinimized());
        EXPECT_EQ(guidEndingWith(3), read->getBackgroundImageGUID());
        // Each round trip hands back a new object that the test has to release, once per format.
        read->release();
    }
    // The order of the keys is checked as well as their presence: the nine must come after those
    // of the base widget, in this sequence.
    EXPECT_TRUE(guiTest::keysFollowTheWidgetKeys(
        guiTest::xmlOf(&window), {"title", "titleColor", "titleFont", "backgroundColor", "backgroundImageID",
                                  "backgroundType", "minimizeButton", "exitButton", "minimized"}));

    FrameWindowWidget2D<double>* read = guiTest::loadWithout<FrameWindowWidget2D<double> >(
        &window, {"title", "backgroundType", "minimizeButton", "exitButton"});
    ASSERT_NE(nullptr, read);
    EXPECT_STREQ("Frame", read->getTitle().m_data);
    // A new window has COLOR, but a file without the key gives NONE, the first entry of the
    // enumeration. The constructor's default is not used here, unlike for the title.
    EXPECT_EQ(DrawingPatternTypeEnum::NONE, read->getBackgroundType());
    // The window was saved with exitButton 0, so a true value can only come from the default for
    // the missing key.
    EXPECT_TRUE(read->hasMinimizeButton() && read->hasExitButton());
    read->release();
}

TEST_F(FrameWindows, CopyRefusesOtherWindowsAndEndsOnNull)
{
    FrameWindowWidget2D<float> window;
    window.setTitle("Kept");
    window.setMinimized(1);
    FrameWindowWidget2D<float> copy;
    copy.copyUnsafe(&window);
    EXPECT_STREQ("Kept", copy.getTitle().m_data);
    EXPECT_TRUE(copy.isMinimized());
    FrameWindowWidget2D<double> doubles;
    // The double window is a different class to the float copy, even though both come from one
    // template. The refusal is logged, not fatal.
    EXPECT_EQ("void qor::FrameWindowWidget2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to "
              "copy from is not a FrameWindowWidget2D{float} object, nothing is copied\n",
              objectTest::logOf([&] { copy.copyUnsafe(&doubles); }));
    // The refused copy must leave the title from the earlier successful one in place.
    EXPECT_STREQ("Kept", copy.getTitle().m_data);
    // The assertion ends the process, so it runs in a child. EXPECT_EXIT matches only what the
    // child writes to stderr, hence dup2 points stdout there first. The pattern is a regular
    // expression, which is why the parentheses and the star are escaped.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            doubles.getFrameWindowWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::FrameWindowWidget2D<T>::copy_Backwards\\(const qor::FrameWindowWidget2D<T>\\*\\) \\[with T = "
        "double\\]: assert\\(p_src != NULL\\)");
}
