/*
 * Drives the tool bar widget through its aspect updates, setters, files and copies. The first two
 * tests use a recording subclass: names() tells which aspect variables were written, m_selections
 * which features were chosen, and forget() empties both, so a check sees only what came after it.
 * The third test uses the plain widget, whose state must survive a round trip, a clone and a GUID
 * replacement. The fixture registers the class in both precisions before each test.
 */
#include "../qor_core/xml_test_support.h"
#include "gui_control_test_support.h"
#include "qor_toolBar.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

typedef guiTest::RecordingControl<qor::ToolBarWidget2D<float> > RecordingToolBar;

class ToolBars : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        // The base goes first, since the allocators are added to the project that it starts.
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<qor::ToolBarWidget2D<float> >();
        qor_addObjectAllocator<qor::ToolBarWidget2D<double> >();
    }
};

guid_t guidOf(const char* text)
{
    guid_t guid;
    guid.fromString(text);
    return guid;
}

// Serves as the expected default and also as the equal colour that the difference lock must hold
// back.
const qor::ColorRGBA<float> g_defaultColor(224.0f / 255, 223.0f / 255, 227.0f / 255, 1);

} // namespace

TEST_F(ToolBars, DefaultsAndTheFullUpdateByBackgroundType)
{
    RecordingToolBar bar;
    EXPECT_TRUE(bar.getBackgroundColor() == g_defaultColor);
    EXPECT_EQ(guid_t(), bar.getBackgroundImageGUID());
    // This is 2^32 - 2, one below the largest 32-bit value, so it must not be confused with -1
    // converted to unsigned.
    EXPECT_EQ(4294967294u, bar.getBackgroundSubImageID());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::COLOR, bar.getBackgroundType());
    EXPECT_EQ(qor::BorderTypeEnum::NORMAL, bar.getBorder());

    // The names are compared as a vector, so the order of the writes counts too. Both Hidden flags
    // go out for every type, while the colour or image values follow only when that type shows
    // them.
    struct Row {
        qor::DrawingPatternTypeEnum type;
        std::vector<std::string> written;
    };
    const Row rows[] = {
        {qor::DrawingPatternTypeEnum::NONE, {"Background.Color.Hidden", "Background.Image.Hidden"}},
        {qor::DrawingPatternTypeEnum::COLOR, {"Background.Color.Hidden", "Background.Image.Hidden", "Background.Color"}},
        {qor::DrawingPatternTypeEnum::IMAGE,
         {"Background.Color.Hidden", "Background.Image.Hidden", "Background.Image", "Background.Image.SubImageID"}},
        {static_cast<qor::DrawingPatternTypeEnum>(7),
         {"Background.Color.Hidden", "Background.Color", "Background.Image.Hidden", "Background.Image",
          "Background.Image.SubImageID"}},
    };
    for (const Row& row : rows) {
        // The field is set directly, past the setter. The border stays NORMAL, hence the same
        // single feature for every row.
        bar.m_background.m_type = row.type;
        bar.forget();
        bar.updateToolBarAspect();
        EXPECT_EQ(row.written, bar.names()) << static_cast<int>(row.type);
        EXPECT_EQ(std::vector<std::string>{"Feature:Normal"}, bar.m_selections);
    }
    // The last row used type 7, which writes colour and image alike; these are the values from
    // that row, and a Hidden flag of 0 means that the image is shown.
    EXPECT_TRUE(bar.last<qor::ColorRGBA<float> >("Background.Color") == g_defaultColor);
    EXPECT_EQ(0, bar.last<bool_t>("Background.Image.Hidden"));

    // Locked variables: the feature is still selected, nothing is written.
    bar.m_variablesLocked = 1;
    bar.m_background.m_type = qor::DrawingPatternTypeEnum::COLOR;
    bar.m_border = qor::BorderTypeEnum::THIN;
    bar.forget();
    bar.updateUnfoldedAspect();
    // PageIndex is still written under the lock, but no Background variable is.
    EXPECT_EQ(std::vector<std::string>{"PageIndex"}, bar.names());
    EXPECT_NE(bar.m_selections.end(), std::find(bar.m_selections.begin(), bar.m_selections.end(), "Feature:ThinBorder"));
}

TEST_F(ToolBars, SettersAndBorderFeatures)
{
    RecordingToolBar bar;
    bar.setBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    EXPECT_EQ((std::vector<std::string>{"Background.Color.Hidden", "Background.Image.Hidden"}), bar.names());
    // Changing the type sends the flags alone: first 1 to hide the colour, then 0 to show the
    // image. any_cast needs the exact stored type, bool_t, and throws on another.
    EXPECT_EQ(1, std::any_cast<bool_t>(bar.m_writes.at(0).m_value));
    EXPECT_EQ(0, bar.last<bool_t>("Background.Image.Hidden"));
    bar.forget();
    bar.setBackgroundImageGUID(guidOf("00000000-0000-0000-0000-000000000005"));
    bar.setBackgroundSubImageID(3);
    EXPECT_EQ((std::vector<std::string>{"Background.Image", "Background.Image.SubImageID"}), bar.names());

    // The difference lock holds back an equal colour only.
    bar.forget();
    bar.m_differenceLocked = 1;
    bar.setBackgroundColor(g_defaultColor);
    EXPECT_TRUE(bar.names().empty());
    // With the lock off, even an unchanged colour is written again.
    bar.m_differenceLocked = 0;
    bar.setBackgroundColor(g_defaultColor);
    EXPECT_EQ(std::vector<std::string>{"Background.Color"}, bar.names());

    // Border features with their fall-back.
    const std::tuple<qor::BorderTypeEnum, std::set<std::string>, std::string> borders[] = {
        {qor::BorderTypeEnum::NONE, {}, "Feature:NoBorder"},
        {qor::BorderTypeEnum::NONE, {"NoBorder"}, "Feature:Normal"},
        {qor::BorderTypeEnum::THIN, {}, "Feature:ThinBorder"},
        {qor::BorderTypeEnum::THIN, {"ThinBorder"}, "Feature:Normal"},
        {qor::BorderTypeEnum::NORMAL, {}, "Feature:Normal"},
    };
    for (const auto& border : borders) {
        // A new bar for each row keeps the selections apart. A feature listed in m_missingAspects
        // is not recorded, so NONE without NoBorder leaves just Feature:Normal in the list.
        RecordingToolBar other;
        other.m_missingAspects = std::get<1>(border);
        other.setBorder(std::get<0>(border));
        EXPECT_EQ(std::vector<std::string>{std::get<2>(border)}, other.m_selections);
    }
    // Locked variables: the border is stored, no feature selected.
    bar.m_variablesLocked = 1;
    bar.forget();
    bar.setBorder(qor::BorderTypeEnum::THIN);
    EXPECT_EQ(qor::BorderTypeEnum::THIN, bar.getBorder());
    EXPECT_TRUE(bar.m_selections.empty());
    EXPECT_TRUE(bar.isAspectVariableAlreadyStored("Background.Image.SubImageID"));
    // The border reaches the aspect as a feature and not as a variable, so its name is not among
    // the stored ones.
    EXPECT_FALSE(bar.isAspectVariableAlreadyStored("Border"));
}

TEST_F(ToolBars, FilesCopiesAndImages)
{
    qor::ToolBarWidget2D<double> bar;
    bar.setBackgroundType(qor::DrawingPatternTypeEnum::IMAGE);
    bar.setBackgroundImageGUID(guidOf("00000000-0000-0000-0000-000000000005"));
    bar.setBackgroundSubImageID(3);
    bar.setBorder(qor::BorderTypeEnum::THIN);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::ToolBarWidget2D<double>* read = projectTest::roundTrip<qor::ToolBarWidget2D<double> >(&bar, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::DrawingPatternTypeEnum::IMAGE, read->getBackgroundType());
        EXPECT_EQ(bar.getBackgroundImageGUID(), read->getBackgroundImageGUID());
        EXPECT_EQ(3u, read->getBackgroundSubImageID());
        EXPECT_EQ(qor::BorderTypeEnum::THIN, read->getBorder());
        // The object read back belongs to this loop and has to be released here.
        read->release();
    }
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&bar, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    // Enumerations are written by enumerator name, so renaming one would change the file format.
    EXPECT_NE(std::string::npos, text.find("<backgroundType> IMAGE </backgroundType>")) << text;
    EXPECT_NE(std::string::npos, text.find("<border> THIN </border>")) << text;

    qor::IObject* cloned = bar.clone();
    qor::ToolBarWidget2D<double>* clone = dynamic_cast<qor::ToolBarWidget2D<double>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(qor::BorderTypeEnum::THIN, clone->getBorder());
    // The copy must have a reserved object of its own.
    EXPECT_NE(bar.getToolBarWidget2DReserved(), clone->getToolBarWidget2DReserved());
    cloned->release();

    qor::HashMultiSet<qor::String, guid_t> references;
    bar.collectResourceGUIDReferences(1, references);
    EXPECT_EQ(1u, references.count("Textures"));
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(bar.getBackgroundImageGUID(), guidOf("00000000-0000-0000-0000-000000000006"), nullptr);
    // Only the GUID found in the map changes; the sub-image ID stays 3.
    bar.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(guidOf("00000000-0000-0000-0000-000000000006"), bar.getBackgroundImageGUID());
    EXPECT_EQ(3u, bar.getBackgroundSubImageID());

    // A file without the enumerations reads NONE for both; the colour keeps its default.
    qor::IInstanceElement2D<float>* plain = qor_createObject<qor::IInstanceElement2D<float> >();
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    ASSERT_TRUE(out.beginWriteObject("w", ""));
    bool_t flag = 0;
    // Writing only the instance element yields an object "w" without any tool bar field, which the
    // tool bar then reads as its own.
    ASSERT_TRUE(plain->writeSerialized(&out, 0, flag));
    out.endWriteObject();
    const std::string empty = xmlTest::outputOf(out);
    plain->release();
    qor::ToolBarWidget2D<float> fromFile;
    qor::XmlDeserializer in;
    ASSERT_TRUE(in.begin(empty.data(), empty.size()));
    bool_t found = 0;
    in.beginReadSingleObject("w", found);
    EXPECT_TRUE(fromFile.readSerialized(&in));
    // NONE differs from the constructor's NORMAL and COLOR, so reading does overwrite both
    // enumerations when their entries are absent.
    EXPECT_EQ(qor::BorderTypeEnum::NONE, fromFile.getBorder());
    EXPECT_EQ(qor::DrawingPatternTypeEnum::NONE, fromFile.getBackgroundType());
    EXPECT_TRUE(fromFile.getBackgroundColor() == g_defaultColor);
}
