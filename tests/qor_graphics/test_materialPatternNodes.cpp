// Gradient pattern nodes: defaults, the class chain, the placement keys through every format, and
// the colour stops, which copies and clones carry but clear, files and reads leave alone.
#include "graphics_test_support.h"
#include "qor_materialPatternNodes.h"

#include <string>

namespace {

// Registers the plain pattern as well as the linear and radial ones, since the first test creates
// a plain pattern by name to use as a source of the wrong class.
class PatternNodes : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IPatternTexture2DMaterialNode, qor::PatternTexture2DMaterialNode>(
            m_data);
        graphicsTest::registerGraphicsClass<qor::ILinearPatternTexture2DMaterialNode,
                                            qor::LinearPatternTexture2DMaterialNode>(m_data);
        graphicsTest::registerGraphicsClass<qor::IRadialPatternTexture2DMaterialNode,
                                            qor::RadialPatternTexture2DMaterialNode>(m_data);
    }
};

// Red at 0, green at 0.5 and blue at 1. The middle offset is the one the tests look for in the
// clone and in the XML text.
qor::Array<qor::ColorRGBAStop<float> > threeStops()
{
    qor::Array<qor::ColorRGBAStop<float> > stops;
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(1, 0, 0, 1), 0.0f));
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(0, 1, 0, 1), 0.5f));
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(0, 0, 1, 1), 1.0f));
    return stops;
}

} // namespace

// Checks a new linear node, then its place among the classes: it answers to its own GUID, the
// pattern's and the material node's, but not to that of its radial sibling.
TEST_F(PatternNodes, DefaultsAndClassChain)
{
    qor::LinearPatternTexture2DMaterialNode* linear = new qor::LinearPatternTexture2DMaterialNode();
    EXPECT_EQ(qor::Vector2<float>(0, 0), linear->getStartPoint());
    EXPECT_EQ(qor::Vector2<float>(0, 0), linear->getEndPoint());
    EXPECT_EQ(0u, linear->getColorStops().getSize());
    EXPECT_EQ(0xFFFFFFFEu, linear->getTexCoordIndex());
    EXPECT_TRUE(linear->hasTexCoordInPixels());
    EXPECT_EQ(0xFFFFFFFEu, linear->getSrcRect().uniformID);
    EXPECT_FALSE(linear->hasUseSrcRect());
    EXPECT_EQ(qor::Matrix3x3<float>(), linear->getTransform().staticValue);
    EXPECT_FALSE(linear->hasAbsoluteCoords());
    EXPECT_EQ(qor::EXTEND_NONE, linear->getExtend());
    for (const guid_t* guid : {&QOR_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID,
                               &QOR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, &QOR_MATERIAL_NODE_CLASS_GUID})
        EXPECT_TRUE(linear->findClassGUID(*guid));
    // getClassGUID gives the node's own class, whereas findClassGUID also accepts the classes it
    // derives from.
    EXPECT_NE(QOR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, linear->getClassGUID());
    EXPECT_FALSE(linear->findClassGUID(QOR_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));

    qor::IObject* pattern = qor_createObjectFromName("PatternTexture2DMaterialNode");
    ASSERT_NE(nullptr, pattern);
    EXPECT_FALSE(pattern->findClassGUID(QOR_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));
    // A plain pattern is no linear node: the copy is refused and changes nothing.
    linear->setStartPoint(qor::Vector2<float>(3, 4));
    // logOf runs the copy and returns what was logged meanwhile, so a non-empty text shows that
    // the refusal is reported. The start point was moved off its default (0, 0) beforehand, so a
    // reset or a partial copy would show.
    const std::string log = objectTest::logOf([&] { linear->copy(pattern); });
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(qor::Vector2<float>(3, 4), linear->getStartPoint());
    pattern->release();
    linear->release();
}

// Follows the colour stops along three paths: a clone and a copy take them, a written document
// leaves them out, and clear keeps them although it resets the stored placement.
TEST_F(PatternNodes, StopsTravelWithCopiesButNotThroughFiles)
{
    qor::LinearPatternTexture2DMaterialNode* linear = new qor::LinearPatternTexture2DMaterialNode();
    linear->setColorStops(threeStops());
    linear->setStartPoint(qor::Vector2<float>(1, 2));
    linear->setEndPoint(qor::Vector2<float>(30, 40));
    linear->setAbsoluteCoords(1);
    linear->setExtend(qor::EXTEND_REPEAT);
    // The uniform ID 4 is what the loop over the formats looks for; the matrix itself stays at its
    // default.
    linear->setTransform(qor::UniformControl<qor::Matrix3x3<float> >(qor::Matrix3x3<float>(), 4));

    // A clone draws like its source.
    qor::IObject* cloned = linear->clone();
    auto* clone = dynamic_cast<qor::LinearPatternTexture2DMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    ASSERT_EQ(3u, clone->getColorStops().getSize());
    EXPECT_EQ(0.5f, clone->getColorStops()[1].offset);
    // Different storage means that the clone has its own array, so a later change to the stops of
    // one node does not reach the other.
    EXPECT_NE(linear->getColorStops().getData(), clone->getColorStops().getData());
    EXPECT_TRUE(clone->hasAbsoluteCoords());
    cloned->release();

    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(linear, format, &text);
        auto* read = dynamic_cast<qor::LinearPatternTexture2DMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(qor::Vector2<float>(1, 2), read->getStartPoint());
        EXPECT_EQ(qor::Vector2<float>(30, 40), read->getEndPoint());
        EXPECT_TRUE(read->hasAbsoluteCoords());
        EXPECT_EQ(qor::EXTEND_REPEAT, read->getExtend());
        EXPECT_EQ(4u, read->getTransform().uniformID);
        // The source still has three stops while it is written. Code that loads a gradient
        // therefore has to supply the stops itself before it can rely on them.
        EXPECT_EQ(0u, read->getColorStops().getSize());
        loaded->release();
        if (format == "xml") {
            // Of the values set above only the middle stop's offset is 0.5, so finding it in this
            // spelling would mean that the stops had been written.
            EXPECT_EQ(std::string::npos, text.find("0.500000000")) << text;
        }
    }

    // clear keeps the stops; a copy takes the source's, none included.
    linear->clear();
    // Shows that clear did reset the node, which gives the unchanged stop count after it its
    // meaning.
    EXPECT_EQ(qor::Vector2<float>(0, 0), linear->getEndPoint());
    EXPECT_EQ(3u, linear->getColorStops().getSize());
    qor::LinearPatternTexture2DMaterialNode* other = new qor::LinearPatternTexture2DMaterialNode();
    // The source has been cleared by now, so the three stops that arrive are the ones clear left
    // in place.
    other->copy(linear);
    EXPECT_EQ(3u, other->getColorStops().getSize());
    linear->setColorStops(qor::Array<qor::ColorRGBAStop<float> >());
    EXPECT_EQ(0u, linear->getColorStops().getSize());
    // The target still holds three stops from the first copy. Ending at 0 shows that copy replaces
    // the array, and does not skip an empty source or append to the old stops.
    other->copy(linear);
    EXPECT_EQ(0u, other->getColorStops().getSize());
    other->release();
    linear->release();
}

// Runs the radial node through defaults, files, clone and clear. The two circles are stored and
// reset; the stops follow the same rules as on the linear node.
TEST_F(PatternNodes, RadialCirclesDefaultsCopiesAndFiles)
{
    qor::RadialPatternTexture2DMaterialNode* radial = new qor::RadialPatternTexture2DMaterialNode();
    EXPECT_EQ(0.0f, radial->getStartCircle().m_radius);
    // The two circles have different defaults, radius 0 for the start and 50 for the end, so they
    // cannot share one reset value.
    EXPECT_EQ(50.0f, radial->getEndCircle().m_radius);
    EXPECT_EQ(qor::ExtVector2<float>(), radial->getEndCircle().m_origin);
    EXPECT_EQ(0u, radial->getColorStops().getSize());
    EXPECT_TRUE(radial->findClassGUID(QOR_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));
    EXPECT_TRUE(radial->findClassGUID(QOR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));
    EXPECT_FALSE(radial->findClassGUID(QOR_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));
    EXPECT_EQ("RadialPatternTexture2DMaterialNode", std::string(radial->getClassName().m_data));

    // The anchors 1 and 2 are non-zero on purpose: after clear the x anchor must be back at 0,
    // which shows that the origin is rebuilt along with the radius.
    const qor::Circle<float> start(qor::ExtVector2<float>(qor::Vector2<float>(5, 6), 1, 2), 3.0f);
    const qor::Circle<float> end(qor::ExtVector2<float>(qor::Vector2<float>(7, 8), 0, 0), 90.0f);
    radial->setStartCircle(start);
    // One circle goes in through the setter and the other through the mutable reference, so both
    // ways of changing a circle are covered.
    radial->getMutableEndCircle() = end;
    radial->setColorStops(threeStops());
    radial->setExtend(qor::EXTEND_MIRROR);

    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(radial, format, &text);
        auto* read = dynamic_cast<qor::RadialPatternTexture2DMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(start, read->getStartCircle());
        EXPECT_EQ(end, read->getEndCircle());
        EXPECT_EQ(qor::EXTEND_MIRROR, read->getExtend());
        EXPECT_EQ(0u, read->getColorStops().getSize());
        loaded->release();
        if (format == "xml") {
            // Presence is checked before order: find returns npos for a missing key, and npos,
            // being the largest size_t, would satisfy the comparison on the next line.
            EXPECT_NE(std::string::npos, text.find("startCircle")) << text;
            // The extend key, which the linear node has too, comes before the circles, and the
            // start circle comes before the end circle.
            EXPECT_LT(text.find("extend"), text.find("startCircle")) << text;
            EXPECT_LT(text.find("startCircle"), text.find("endCircle")) << text;
        }
    }

    qor::IObject* cloned = radial->clone();
    auto* clone = dynamic_cast<qor::RadialPatternTexture2DMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(start, clone->getStartCircle());
    EXPECT_EQ(end, clone->getEndCircle());
    // The files just read had no stops, but the clone is taken from the node in memory and gets
    // all three.
    EXPECT_EQ(3u, clone->getColorStops().getSize());
    cloned->release();

    // clear rebuilds both circles and keeps the stops.
    radial->clear();
    // Back to 0 from 3, and the end radius below back to 50 from 90: clear restores each circle's
    // own default.
    EXPECT_EQ(0.0f, radial->getStartCircle().m_radius);
    EXPECT_EQ(0, radial->getStartCircle().m_origin.xAnchor);
    EXPECT_EQ(50.0f, radial->getEndCircle().m_radius);
    EXPECT_EQ(3u, radial->getColorStops().getSize());
    radial->release();
}
