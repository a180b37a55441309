/*
 * Checks the frame box widget: its defaults, the font value it derives for the skin, the way a
 * border type picks a feature of the skin, and saving. Title and background travel as aspect
 * variables, which the variable lock holds back, whereas the border travels as a selected feature
 * and ignores that lock. A recorder stands between widget and test, offering the features a test
 * puts in m_features and logging writes and selections.
 */
#include "aspect_recorder.h"
#include "qor_frameBox.h"
#include "window_test_support.h"

#include <string>
#include <vector>

namespace {

using guiTest::AspectRecorder;
using qor::BorderTypeEnum;
using qor::DrawingPatternTypeEnum;
using qor::FrameBoxWidget2D;

class FrameBoxes : public guiTest::StartedProjectWithWidgets<FrameBoxWidget2D<float>, FrameBoxWidget2D<double> > {};

} // namespace

TEST_F(FrameBoxes, DefaultsHalfSizeAndOwnNames)
{
    AspectRecorder<FrameBoxWidget2D<double> > box;
    EXPECT_STREQ("Frame", box.getTitle().m_data);
    EXPECT_EQ(BorderTypeEnum::NORMAL, box.getBorder());
    EXPECT_EQ(DrawingPatternTypeEnum::COLOR, box.getBackgroundType());
    EXPECT_STREQ("FrameBoxWidget2D{double}", box.FrameBoxWidget2D<double>::getClassName().m_data);
    EXPECT_TRUE(box.m_writes.empty());

    // The half size is half the font size plus 1: 12 / 2 + 1 = 7 and 9 / 2 + 1 = 5.5.
    const struct {
        float size;
        const char* halfSize;
    } sizes[] = {{12, "7"}, {9, "5.5"}};
    for (const auto& row : sizes) {
        box.setTitleFont(qor::FontDescription("Liberation Sans", row.size, 0, 0, 0, 0));
        EXPECT_EQ(row.halfSize, box.valueOf("Title.Font.HalfSize"));
    }
    EXPECT_EQ("-", box.valueOf("Title.Font.Height"));

    box.m_writes.clear();
    box.updateFrameBoxAspect();
    // Ten title values, the two hidden flags and the background colour; the page index is not
    // written by this call.
    EXPECT_EQ(13u, box.m_writes.size()); // COLOR: no image values
    for (const char* name : {"Title.Font.HalfSize", "Background.Image.SubImageID", "PageIndex"})
        EXPECT_TRUE(box.isAspectVariableAlreadyStored(name)) << name;
    for (const char* name : {"title", "Title.Font.Height", "title.string", "Buttons.Exit.Hidden"})
        EXPECT_FALSE(box.isAspectVariableAlreadyStored(name)) << name;
}

TEST_F(FrameBoxes, BorderFeatureWithFallback)
{
    // (border, features of the skin, feature selected)
    const struct {
        // An int, so that the out-of-range 7 can be tried; it selects Normal like type 1. Types 0
        // and 2 ask for NoBorder and ThinBorder and fall back to Normal when the skin lacks them.
        int border;
        std::set<std::string> features;
        const char* selected;
    } rows[] = {
        {0, {"Normal", "NoBorder"}, "NoBorder"}, {0, {"Normal"}, "Normal"},
        {2, {"Normal", "ThinBorder"}, "ThinBorder"}, {2, {"Normal"}, "Normal"},
        {1, {"Normal", "NoBorder", "ThinBorder"}, "Normal"}, {7, {"Normal", "NoBorder", "ThinBorder"}, "Normal"},
    };
    for (const auto& row : rows) {
        AspectRecorder<FrameBoxWidget2D<float> > box;
        // The features go in before setBorder, because the setter picks from them at once.
        box.m_features = row.features;
        box.setBorder(static_cast<BorderTypeEnum>(row.border));
        ASSERT_FALSE(box.m_selectedFeatures.empty()) << row.border;
        EXPECT_EQ(row.selected, box.m_selectedFeatures.back()) << row.border;
        EXPECT_TRUE(box.m_writes.empty());

        // The full update selects the feature even while the variables are locked.
        box.m_selectedFeatures.clear();
        box.lockAspectVariables();
        box.updateFrameBoxAspect();
        ASSERT_EQ(1u, box.m_selectedFeatures.size());
        EXPECT_EQ(row.selected, box.m_selectedFeatures.back());
        EXPECT_TRUE(box.m_writes.empty());
    }
}

TEST_F(FrameBoxes, SevenKeysAndAbsentEnumerationsReadNone)
{
    FrameBoxWidget2D<float> box;
    box.setTitle("Group");
    box.setBorder(BorderTypeEnum::THIN);
    box.setBackgroundType(DrawingPatternTypeEnum::IMAGE);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        FrameBoxWidget2D<float>* read = projectTest::roundTrip<FrameBoxWidget2D<float> >(&box, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Group", read->getTitle().m_data);
        EXPECT_EQ(BorderTypeEnum::THIN, read->getBorder());
        EXPECT_EQ(DrawingPatternTypeEnum::IMAGE, read->getBackgroundType());
        read->release();
    }
    const std::string text = guiTest::xmlOf(&box);
    EXPECT_NE(std::string::npos, text.find("<border> THIN </border>"));
    EXPECT_TRUE(guiTest::keysFollowTheWidgetKeys(text, {"title", "titleColor", "titleFont", "backgroundColor",
                                                        "backgroundImageID", "backgroundType", "border"}));
    // Both enumerations lose their defaults when the key is absent: border reads NONE, not NORMAL,
    // and background type NONE, not COLOR, while the title falls back to "Frame".
    FrameBoxWidget2D<float>* read =
        guiTest::loadWithout<FrameBoxWidget2D<float> >(&box, {"title", "backgroundType", "border"});
    ASSERT_NE(nullptr, read);
    EXPECT_STREQ("Frame", read->getTitle().m_data);
    EXPECT_EQ(BorderTypeEnum::NONE, read->getBorder());
    EXPECT_EQ(DrawingPatternTypeEnum::NONE, read->getBackgroundType());
    read->release();
}
