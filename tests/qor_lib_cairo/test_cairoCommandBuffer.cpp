/*
 * Checks how the cairo device records 2D draw commands and what replaying them puts on the
 * surface. A test records rects, clips and paths into a command buffer through the device, outside
 * a frame, and then has the fixture run one frame that replays the buffer and presents it. The
 * result is read back as pixels and compared with a mask, with cairo drawing the same shape
 * directly, or with a second replay. Other tests look at the recorded commands themselves, at the
 * log, or at the matrix left in the cairo context. Commands, materials and attributes are
 * reference counted, so the tests release what they create.
 */
#include "qor_cairoCommandBuffer.h"
#include "qor_cairoPathBuffer.h"
#include "qor_cairoTexture.h"
#include "qor_path2D.h"
#include "qor_variableDescriptor.h"
#include "qor_variableValue.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cairo_test_support.h"

namespace {

const qor::ColorRGBA<float> BLACK(0, 0, 0, 1);
const qor::ColorRGBA<float> RED(1, 0, 0, 1);
const qor::ColorRGBA<float> GREEN(0, 1, 0, 1);
const qor::ColorRGBA<float> BLUE(0, 0, 1, 1);
// Captured pixels read as alpha, blue, green, red from the highest byte down, so red sits in the
// lowest byte and blue is 0xFFFF0000.
const uint32_t BLACK_ABGR = 0xFF000000;
const uint32_t RED_ABGR = 0xFF0000FF;
const uint32_t GREEN_ABGR = 0xFF00FF00;
const uint32_t BLUE_ABGR = 0xFFFF0000;

// Lists the commands in recording order. The pointers carry no reference of their own, so they
// must not be used once clearDrawCommands has run on the buffer.
std::vector<qor::DeviceDraw2DCommand*> recorded(qor::IDeviceCommandBuffer2D* buffer)
{
    std::vector<qor::DeviceDraw2DCommand*> commands;
    for (auto it = buffer->getDrawCommands().beginConst(); it != buffer->getDrawCommands().endConst(); ++it)
        commands.push_back(*it);
    return commands;
}

// Adds to the device fixture one command buffer, a red and a blue attribute, and readers for the
// last frame. No drawable is set here: a test that renders calls useOffscreen first with the size
// it needs.
class CairoReplay : public cairoTest::CairoDeviceFixture {
protected:
    void SetUp() override
    {
        CairoDeviceFixture::SetUp();
        m_buffer = commandBuffer();
        m_red = colorAttribute(RED);
        m_blue = colorAttribute(BLUE);
    }
    void TearDown() override
    {
        // These were made by the device, or hold materials made by it, so they go before the base
        // class releases the device.
        m_buffer->release();
        m_red->release();
        m_blue->release();
        CairoDeviceFixture::TearDown();
    }

    // The colour of every pixel of the last frame, row after row.
    std::vector<uint32_t> pixels()
    {
        // The capture is a new image on each call; it is released once its pixels are copied out.
        qor::IImage* image = capture();
        std::vector<uint32_t> all;
        for (unsigned int y = 0; y < image->getHeight(); ++y)
            for (unsigned int x = 0; x < image->getWidth(); ++x) all.push_back(cairoTest::abgrPixel(image, x, y));
        image->release();
        return all;
    }

    // Which pixels of a width x height frame have the colour, as rows of '#' and '.'.
    std::string mask(const std::vector<uint32_t>& all, uint32_t color, unsigned int width)
    {
        // The width decides where a row ends. With width 4 the line break follows indices 3, 7, 11
        // and so on, so an expected string reads like a picture of the frame.
        std::string rows;
        for (size_t index = 0; index < all.size(); ++index) {
            rows += all[index] == color ? '#' : '.';
            if ((index + 1) % width == 0) rows += '\n';
        }
        return rows;
    }

    qor::IDeviceCommandBuffer2D* m_buffer = nullptr;
    cairoTest::TestDrawingAttribute* m_red = nullptr;
    cairoTest::TestDrawingAttribute* m_blue = nullptr;
};

} // namespace

TEST_F(CairoReplay, RectsUnderOneWholeUnitAreNotRecorded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Both sides must be finite and at least 1. 0.99 is too small and 1.0 is just enough, a
    // negative side counts as too small, and NaN and infinity are refused while the huge but
    // finite 1e30 is accepted.
    const struct {
        float m_width, m_height;
        bool m_recorded;
    } sizes[] = {{0.99f, 5, false}, {1.0f, 1.0f, true},   {-3, 5, false}, {5, -1, false},
                 {nan, 5, false},   {5, infinity, false}, {1e30f, 2, true}};
    const qor::Matrix3x3<float> identity;
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.m_width);
        // Without this the commands of the earlier sizes would be counted again.
        m_buffer->clearDrawCommands();
        const qor::Rect<float> rect(0, 0, size.m_width, size.m_height);
        // Skipping a rect is silent, so the log must stay empty for refused sizes as well. An
        // accepted size gives four commands: the clip, the rect, the framed rect and the restore.
        // The framed rect adds just one because its flag of 1 stretches it as a whole instead of
        // cutting it into pieces.
        EXPECT_EQ("", objectTest::logOf([&] {
            m_device->cmdDraw2DSetClipRect(m_buffer, rect, identity);
            m_device->cmdDraw2DRect(m_buffer, rect, nullptr, nullptr, m_red, nullptr);
            m_device->cmdDraw2DFramedRect(m_buffer, rect, 1, rect, rect, rect, rect, rect, identity, m_red, nullptr);
            m_device->cmdDraw2DRestoreClipRect(m_buffer, rect, identity);
        }));
        // The clip and its restore stay paired.
        EXPECT_EQ(size.m_recorded ? 4u : 0u, recorded(m_buffer).size());
    }
}

TEST_F(CairoReplay, FramedRectsRecordTheirPiecesInOrder)
{
    const qor::Matrix3x3<float> identity;
    // Design 40 x 30 with a 10-unit frame drawn at 60 x 50: the centre absorbs the difference.
    const qor::Rect<float> target(0, 0, 60, 50);
    const qor::Rect<float> design(0, 0, 40, 30);
    // The inner rect leaves a margin of 10 on all four sides of the 40 x 30 design, which cuts the
    // frame into nine pieces: the centre first, then the surrounding ones row by row from the top
    // left.
    const qor::Rect<float> inner(10, 10, 20, 10);
    m_device->cmdDraw2DFramedRect(m_buffer, target, 0, design, design, design, inner, inner, identity, m_red, m_blue);
    std::vector<qor::DeviceDraw2DCommand*> pieces = recorded(m_buffer);
    ASSERT_EQ(9u, pieces.size());
    // The rects stay in design units. Fitting them to the target is left to each piece's matrix,
    // so the rect and the matrix have to be checked together.
    const qor::Rect<float> rects[] = {
        {10, 10, 20, 10}, {0, 0, 10, 10}, {10, 0, 20, 10}, {30, 0, 10, 10}, {0, 10, 10, 10},
        {30, 10, 10, 10}, {0, 20, 10, 10}, {10, 20, 20, 10}, {30, 20, 10, 10},
    };
    // Where each piece's design corner lands on the 60 x 50 target.
    const float corners[9][2] = {{10, 10}, {0, 0}, {10, 0}, {50, 0}, {0, 10}, {50, 10}, {0, 40}, {10, 40}, {50, 40}};
    for (size_t index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        qor::CairoDraw2DRectCommand* piece = dynamic_cast<qor::CairoDraw2DRectCommand*>(pieces[index]);
        ASSERT_NE(nullptr, piece);
        const qor::Rect<float>& rect = piece->m_rect;
        EXPECT_EQ(rects[index].x, rect.x);
        EXPECT_EQ(rects[index].y, rect.y);
        EXPECT_EQ(rects[index].width, rect.width);
        EXPECT_EQ(rects[index].height, rect.height);
        // The centre takes the fill attribute and the eight others the stroke attribute, but as
        // their fill: a frame piece is painted, not outlined.
        EXPECT_EQ(index == 0 ? m_red : m_blue, piece->getFillDrawingAttribute(0));
        EXPECT_EQ(nullptr, piece->getStrokeDrawingAttribute(0));
        const qor::Matrix3x3<float>& matrix = piece->getTransform();
        // Applies the matrix by hand: v[0], v[3] and v[6] give x, and v[1], v[4] and v[7] give y.
        // The top right piece starts at x = 30 in the design and must land at 50, which is the
        // target width of 60 less the margin of 10.
        EXPECT_FLOAT_EQ(corners[index][0], matrix.v[0] * rect.x + matrix.v[3] * rect.y + matrix.v[6]);
        EXPECT_FLOAT_EQ(corners[index][1], matrix.v[1] * rect.x + matrix.v[4] * rect.y + matrix.v[7]);
    }
    // The centre (40 x 30 at 60 x 50) and the edges stretch: 2 and 3 times.
    EXPECT_FLOAT_EQ(2.0f, pieces[0]->getTransform().v[0]);
    // The target height of 50 less two margins of 10 leaves 30 for a centre that is 10 high, hence
    // 3. Across, 60 less 20 leaves 40 for a width of 20, hence 2.
    EXPECT_FLOAT_EQ(3.0f, pieces[0]->getTransform().v[4]);
    EXPECT_FLOAT_EQ(2.0f, pieces[2]->getTransform().v[0]);
    EXPECT_FLOAT_EQ(3.0f, pieces[4]->getTransform().v[4]);

    // An inner rect on the frame's top edge has no top pieces; a target under the margins clamps.
    m_buffer->clearDrawCommands();
    // This inner rect starts at y = 0, so the top margin is zero and the three top pieces drop
    // out, leaving six.
    const qor::Rect<float> flush(10, 0, 20, 20);
    m_device->cmdDraw2DFramedRect(m_buffer, qor::Rect<float>(0, 0, 5, 5), 0, design, design, design, flush, flush,
                                  identity, m_red, m_blue);
    pieces = recorded(m_buffer);
    ASSERT_EQ(6u, pieces.size());
    // The margins alone take 20 of a target only 5 wide, which would make the centre's scale
    // negative. It stops at a tiny positive value instead, so the matrix can still be inverted.
    EXPECT_FLOAT_EQ(0.00001f, pieces[0]->getTransform().v[0]);
    EXPECT_FLOAT_EQ(0.00001f, pieces[0]->getTransform().v[4]);
    // The left piece comes right after the centre.
    EXPECT_EQ(0.0f, dynamic_cast<qor::CairoDraw2DRectCommand*>(pieces[1])->m_rect.y);
    EXPECT_EQ(20.0f, dynamic_cast<qor::CairoDraw2DRectCommand*>(pieces[1])->m_rect.height);

    // Stretched to the canvas: the over rect once, with the fill, scaled to the target.
    m_buffer->clearDrawCommands();
    m_device->cmdDraw2DFramedRect(m_buffer, target, 1, design, design, design, inner, inner, identity, m_red, m_blue);
    pieces = recorded(m_buffer);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(m_red, dynamic_cast<qor::CairoDraw2DRectCommand*>(pieces[0])->getFillDrawingAttribute(0));
    // 60 / 40 = 1.5: the whole width is scaled, margins included.
    EXPECT_FLOAT_EQ(1.5f, pieces[0]->getTransform().v[0]);
    m_buffer->clearDrawCommands();
    // In this mode only the fill attribute is used, so without one nothing is recorded even though
    // a frame attribute is given.
    m_device->cmdDraw2DFramedRect(m_buffer, target, 1, design, design, design, inner, inner, identity, nullptr, m_blue);
    EXPECT_TRUE(recorded(m_buffer).empty());
}

TEST_F(CairoReplay, BuffersAndTheRecordingState)
{
    qor::Draw2DEnvironment environment;
    // The translation ends up in v[6] and v[7], so the x part of 3 shows whether the buffer took
    // over the environment's matrix.
    environment.worldViewMatrix.translate(qor::Vector2<float>(3, 4));
    qor::IDeviceCommandBuffer2D* buffer = m_device->beginCommandBuffer2D(nullptr, environment);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(QOR_CAIRO_COMMAND_BUFFER_2D_CLASS_GUID, buffer->getClassGUID());
    EXPECT_EQ(3.0f, buffer->getWorldViewMatrix().v[6]);
    m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 2, 2), nullptr, nullptr, m_red, nullptr);
    // Passing an existing buffer hands the same one back with the new environment's matrix, here
    // without translation, and keeps its recorded command. The test still owes just one release
    // for it.
    EXPECT_EQ(buffer, m_device->beginCommandBuffer2D(buffer, qor::Draw2DEnvironment()));
    EXPECT_EQ(1u, recorded(buffer).size());
    EXPECT_EQ(0.0f, buffer->getWorldViewMatrix().v[6]);
    // A general command buffer that the cairo device did not make. Both beginning on it and
    // recording into it must be refused with a message that gives its address.
    qor::IDeviceCommandBuffer2D* foreign = qor_createObject<qor::IDeviceCommandBuffer2D>();
    char expected[128];
    std::snprintf(expected, sizeof(expected), "update:0x%" PRIxPTR " is not a Cairo command buffer 2D\n",
                  reinterpret_cast<uintptr_t>(foreign));
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf(
                            [&] { EXPECT_EQ(nullptr, m_device->beginCommandBuffer2D(foreign, environment)); })));
    std::snprintf(expected, sizeof(expected), "The argument commandBuffer:0x%" PRIxPTR " is not a Cairo command buffer 2D\n",
                  reinterpret_cast<uintptr_t>(foreign));
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf([&] {
                  m_device->cmdDraw2DRect(foreign, qor::Rect<float>(0, 0, 2, 2), nullptr, nullptr, m_red, nullptr);
              })));
    // An empty buffer only tells so, before its class is looked at.
    useOffscreen(4, 4);
    // Preparing is not enough: between this call and beginFrameRendering a replay is still
    // refused.
    ASSERT_TRUE(m_device->prepareForRendering());
    EXPECT_EQ("Unable to draw if the frame rendering hasn't been started before\n",
              cairoTest::messages(objectTest::logOf([&] { m_device->execCommandBuffer2D(buffer); })));
    ASSERT_TRUE(m_device->beginFrameRendering(BLACK, 1));
    // The message about an empty buffer is logged at info level, so the level is changed for this
    // one call and put back afterwards. The raw output is kept because the level is checked as
    // well as the text.
    const qor::LogLevelEnum level = qor_getLogLevel();
    qor_setLogLevel(qor::LOG_LEVEL_INFO);
    testing::internal::CaptureStdout();
    m_device->execCommandBuffer2D(foreign);
    const std::string raw = testing::internal::GetCapturedStdout();
    qor_setLogLevel(level);
    const std::string info = objectTest::loggedLines(raw);
    EXPECT_EQ("INFO ", raw.substr(0, 5));
    EXPECT_EQ("The argument commandBuffer is empty. Nothing to do\n", cairoTest::messages(info));
    // Recording is refused while a frame is being rendered, so the buffer still holds the single
    // command from before. Commands therefore have to be recorded before beginFrameRendering.
    EXPECT_EQ("This operation cannot be performed during the rendering but only during the draw 2D rendering layer\n",
              cairoTest::messages(objectTest::logOf([&] {
                  m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 2, 2), nullptr, nullptr, m_red, nullptr);
              })));
    EXPECT_EQ(1u, recorded(buffer).size());
    m_device->endFrameRendering(0);
    foreign->release();
    buffer->release();
}

// A rect that is only filled covers exactly its own pixels. One that is also stroked is pulled in
// first, so that the outline stays inside the given rect.
TEST_F(CairoReplay, RectsAreFilledAndStrokedOnWholePixels)
{
    useOffscreen(10, 8);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(1, 1, 3, 2), nullptr, nullptr, m_red, nullptr);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(5, 2, 4, 5), nullptr, nullptr, m_red, m_blue);
    frame(BLACK, m_buffer);
    const std::vector<uint32_t> drawn = pixels();
    EXPECT_EQ(RED_ABGR, drawn[1 * 10 + 1]);
    // Column 4, row 3 lies just past the first rect, which covers columns 1 to 3 and rows 1 to 2,
    // and just short of the second, which starts at column 5.
    EXPECT_EQ(BLACK_ABGR, drawn[3 * 10 + 4]);
    // Cairo itself, without antialiasing: a plain fill; a fill and a one-pixel stroke of the rect
    // inset by one.
    cairo_surface_t* oracle = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 8);
    cairo_t* cr = qor_lib_cairo_create(oracle);
    qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    qor_lib_cairo_set_line_width(cr, 1.0);
    qor_lib_cairo_set_source_rgba(cr, 1, 0, 0, 1);
    qor_lib_cairo_rectangle(cr, 1, 1, 3, 2);
    qor_lib_cairo_fill(cr);
    // The second rect was given as (5, 2, 4, 5). Moving its origin in by one and taking one off
    // each side gives (6, 3, 3, 4).
    qor_lib_cairo_rectangle(cr, 6, 3, 3, 4);
    // Keeps the path for the stroke below; a plain fill would clear it and the stroke would draw
    // nothing.
    qor_lib_cairo_fill_preserve(cr);
    qor_lib_cairo_set_source_rgba(cr, 0, 0, 1, 1);
    qor_lib_cairo_stroke(cr);
    const std::vector<uint32_t> expected = cairoTest::surfacePixels(oracle);
    qor_lib_cairo_destroy(cr);
    qor_lib_cairo_surface_destroy(oracle);
    EXPECT_EQ(expected, drawn);
}

TEST_F(CairoReplay, ClipsNestAndAreRestored)
{
    useOffscreen(8, 4);
    qor::Matrix3x3<float> shifted;
    // The matrix moves the three-unit-wide clip to columns 2 to 4. The first rect spans all eight
    // columns and shows up only there.
    shifted.translate(qor::Vector2<float>(2, 0));
    m_device->cmdDraw2DSetClipRect(m_buffer, qor::Rect<float>(0, 0, 3, 4), shifted);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 8, 2), nullptr, nullptr, m_red, nullptr);
    // The restore takes the same rect and matrix as the clip it ends. If it were lost, the blue
    // rect would be cut to the same three columns.
    m_device->cmdDraw2DRestoreClipRect(m_buffer, qor::Rect<float>(0, 0, 3, 4), shifted);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 2, 8, 2), nullptr, nullptr, m_blue, nullptr);
    frame(BLACK, m_buffer);
    const std::vector<uint32_t> all = pixels();
    EXPECT_EQ("..###...\n..###...\n........\n........\n", mask(all, RED_ABGR, 8));
    EXPECT_EQ("........\n........\n########\n########\n", mask(all, BLUE_ABGR, 8));
    // The buffer replays again unchanged.
    frame(BLACK, m_buffer);
    // Equal pixels show that a replay neither consumes the commands nor leaves a clip behind for
    // the next frame.
    EXPECT_EQ(all, pixels());
}

// After a replay the context's matrix is the one the last records left: a drawn record's own, the
// matrix a restore brings back, and not that of a record skipped for its matrix.
TEST_F(CairoReplay, TheMatrixLeftIsTheLastRecordsOwn)
{
    useOffscreen(8, 8);
    qor::Matrix3x3<float> stroked;
    stroked.translate(qor::Vector2<float>(5, 3));
    qor::Matrix3x3<float> clipped;
    clipped.translate(qor::Vector2<float>(2, 1));
    qor::Matrix3x3<float> flat;
    // Scaling x by zero makes the matrix impossible to invert, so the record that uses it is
    // skipped.
    flat.scale(qor::Vector2<float>(0, 1));
    const auto strokedRect = [&](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 2, 2), &stroked, nullptr, m_blue, m_red);
    };
    const auto clip = [&](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DSetClipRect(buffer, qor::Rect<float>(0, 0, 3, 3), clipped);
    };
    const auto filledRect = [&](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 4, 4), &clipped, nullptr, m_red, nullptr);
    };
    const auto restore = [&](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DRestoreClipRect(buffer, qor::Rect<float>(0, 0, 3, 3), clipped);
    };
    const auto flatRect = [&](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DRect(buffer, qor::Rect<float>(0, 0, 2, 2), &flat, nullptr, m_blue, m_red);
    };
    // The commands are kept as functions so that each case can record its own sequence into a new
    // buffer.
    typedef std::function<void(qor::IDeviceCommandBuffer2D*)> Record;
    // x0 and y0 are the translation expected after the replay. A stroked rect leaves (5, 3) and a
    // filled one (2, 1). In the second case the filled rect lies between a clip and its restore,
    // so the restore brings (5, 3) back.
    const struct {
        std::vector<Record> records;
        double x0, y0;
    } cases[] = {
        {{strokedRect}, 5, 3},
        {{strokedRect, clip, filledRect, restore}, 5, 3},
        {{strokedRect, flatRect}, 5, 3},
        {{filledRect, strokedRect, clip, restore}, 5, 3},
        {{strokedRect, filledRect}, 2, 1},
    };
    for (const auto& entry : cases) {
        qor::IDeviceCommandBuffer2D* buffer = commandBuffer();
        for (const Record& record : entry.records) record(buffer);
        // The skipped record writes to the log, which is captured here to keep it out of the
        // test's output.
        objectTest::logOf([&] { frame(BLACK, buffer); });
        cairo_matrix_t last;
        qor_lib_cairo_get_matrix(m_device->m_cairo, &last);
        EXPECT_EQ(entry.x0, last.x0) << entry.records.size() << " records";
        EXPECT_EQ(entry.y0, last.y0) << entry.records.size() << " records";
        // The skipped matrix has an x scale of 0, so a 1 here shows that it was not left in the
        // context.
        EXPECT_EQ(1.0, last.xx);
        buffer->release();
    }
}

// A record whose paint fails draws nothing instead of the paint before it, and leaves no path for
// the next record.
TEST_F(CairoReplay, RecordsWithoutPaintDrawNothing)
{
    useOffscreen(8, 4);
    // Two ways to have no paint: this attribute has a material whose colour stage is switched off,
    // the next has no device material at all.
    cairoTest::TestDrawingAttribute* disabled = colorAttribute(GREEN, 0);
    cairoTest::TestDrawingAttribute* bare = attribute(nullptr);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 2, 4), nullptr, nullptr, m_red, nullptr);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(2, 0, 2, 4), nullptr, nullptr, disabled, nullptr);
    // Stroke attribute without device material, no fill: its rect must not join the next fill.
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(4, 0, 2, 4), nullptr, nullptr, nullptr, bare);
    // A command of the base class carries ID 0, which the replay does not know. It is reported and
    // passed over, and the blue rect after it is still drawn.
    qor::CairoDraw2DCommand* bareRecord = new qor::CairoDraw2DCommand();
    m_buffer->getMutableDrawCommands().pushBack(bareRecord);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(6, 0, 2, 4), nullptr, nullptr, m_blue, nullptr);
    char expected[128];
    std::snprintf(expected, sizeof(expected), "Cairo draw 2D command:0x%" PRIxPTR " has ID:0x0 that is not supported\n",
                  reinterpret_cast<uintptr_t>(bareRecord));
    // The comparison is exact, so the two records without paint must not log anything themselves.
    EXPECT_EQ(expected, cairoTest::messages(objectTest::logOf([&] { frame(BLACK, m_buffer); })));
    const std::vector<uint32_t> all = pixels();
    EXPECT_EQ("##......\n##......\n##......\n##......\n", mask(all, RED_ABGR, 8));
    EXPECT_EQ("......##\n......##\n......##\n......##\n", mask(all, BLUE_ABGR, 8));
    // Columns 2 to 5 stay in the clear colour. Red in columns 2 and 3 would mean that the earlier
    // paint was reused; blue in columns 4 and 5, that the unpainted rect had joined the last fill.
    EXPECT_EQ("..####..\n..####..\n..####..\n..####..\n", mask(all, BLACK_ABGR, 8));
    disabled->release();
    bare->release();
}

// A matrix cairo cannot invert skips its record; a cairo error drops the contexts, and the next
// frame draws again.
TEST_F(CairoReplay, BrokenRecordsNeverStopLaterFrames)
{
    useOffscreen(4, 4);
    qor::Matrix3x3<float> flat;
    flat.scale(qor::Vector2<float>(0, 1));
    qor::Matrix3x3<float> notFinite;
    // Only the x translation is NaN, so a test of the scale alone would not catch this matrix.
    notFinite.v[6] = std::numeric_limits<float>::quiet_NaN();
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 4, 4), &flat, nullptr, m_red, nullptr);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 4, 4), &notFinite, nullptr, m_red, nullptr);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 2, 4), nullptr, nullptr, m_blue, nullptr);
    const std::string log = cairoTest::messages(objectTest::logOf([&] { frame(BLACK, m_buffer); }));
    // One line for each of the two skipped records and none for the blue rect.
    EXPECT_EQ(2u, std::count(log.begin(), log.end(), '\n'));
    EXPECT_NE(std::string::npos, log.find("has a matrix that cannot be inverted, nothing is drawn"));
    EXPECT_EQ("##..\n##..\n##..\n##..\n", mask(pixels(), BLUE_ABGR, 4));
    // An unpaired restore puts cairo into its error state: the contexts go at the end of the replay.
    qor::IDeviceCommandBuffer2D* broken = commandBuffer();
    // A restore without a matching save is an error in cairo, and an error stays with its context:
    // later drawing calls on that context do nothing. Dropping the context is what lets drawing go
    // on.
    m_device->cmdDraw2DRestoreClipRect(broken, qor::Rect<float>(0, 0, 4, 4), qor::Matrix3x3<float>());
    EXPECT_NE(std::string::npos, objectTest::logOf([&] { frame(BLACK, broken); }).find("Cairo context is in error"));
    // The device has no context now, and the next frame has to make a new one before it can draw
    // the red row.
    EXPECT_EQ(nullptr, m_device->m_cairo);
    m_buffer->clearDrawCommands();
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 4, 1), nullptr, nullptr, m_red, nullptr);
    frame(BLACK, m_buffer);
    EXPECT_EQ("####\n....\n....\n....\n", mask(pixels(), RED_ABGR, 4));
    broken->release();
}

TEST_F(CairoReplay, ColourUniformsOfTheRightTypeOnly)
{
    useOffscreen(4, 1);
    qor::IUniformBuffer* uniforms = qor_createObject<qor::IUniformBuffer>();
    // The value's place in the buffer is the number a material node binds to: 0 is the colour and
    // 1 the float.
    uniforms->insertUniformValue(0, qor_createVariableValue("colour", qor::ColorRGBA<float>(0, 1, 0, 1)));
    uniforms->insertUniformValue(1, qor_createVariableValue("scale", 2.0f));
    qor::IDeviceUniformBuffer* deviceUniforms = nullptr;
    // No descriptor for two values.
    objectTest::logOf([&] { deviceUniforms = m_device->createDeviceUniformBufferFromUniformBuffer(uniforms, nullptr); });
    // A buffer that holds values needs a descriptor that covers them; without one no device buffer
    // is made.
    ASSERT_EQ(nullptr, deviceUniforms);
    qor::IUniformBufferDescriptor* descriptor = qor_createObject<qor::IUniformBufferDescriptor>();
    descriptor->pushUniformDescriptor(qor_createVariableDescriptor<qor::ColorRGBA<float> >(
        "colour", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", qor::ColorRGBA<float>()));
    descriptor->pushUniformDescriptor(
        qor_createVariableDescriptor<float>("scale", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", 0.0f));
    deviceUniforms = m_device->createDeviceUniformBufferFromUniformBuffer(uniforms, descriptor);
    ASSERT_NE(nullptr, deviceUniforms);
    // Bound to uniform 0 (a colour), 1 (a float), 5 (missing), and the same without a buffer.
    const uint32_t bindings[] = {0, 1, 5, 0};
    std::vector<cairoTest::TestDrawingAttribute*> attributes;
    for (int index = 0; index < 4; ++index) {
        qor::IColorRGBAMaterialNode* node = colorNode(RED, bindings[index]);
        qor::IMaterial* systemMaterial = material(node);
        attributes.push_back(attribute(systemMaterial));
        if (index < 3) attributes.back()->m_deviceUniforms.set(deviceUniforms);
        systemMaterial->release();
        node->release();
        // Each attribute paints a single pixel, so the index of a binding is also its column in
        // the expected row.
        m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(float(index), 0, 1, 1), nullptr, nullptr,
                                attributes.back(), nullptr);
    }
    frame(BLACK, m_buffer);
    EXPECT_EQ((std::vector<uint32_t>{GREEN_ABGR, RED_ABGR, RED_ABGR, RED_ABGR}), pixels());
    for (cairoTest::TestDrawingAttribute* made : attributes) made->release();
    deviceUniforms->release();
    descriptor->release();
    uniforms->release();
}

TEST_F(CairoReplay, ImagePatternsTakeTheirTextureSourceRectAndAtlasEntry)
{
    useOffscreen(8, 1);
    // An 8 x 1 image: left half red, right half blue (ARGB_32 bytes A, R, G, B).
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    // The two formats of -1 and the zeros after the pixel format ask for no particular conversion
    // or extra storage; what the test needs is the 8 x 1 size and the four-byte layout filled in
    // below.
    image->init(8, 1, 0, qor::PIXEL_FORMAT_ARGB_32, qor::ColorSpaceEnum(0), qor::PixelFormatEnum(-1), 0);
    unsigned char* bytes = static_cast<unsigned char*>(image->getData());
    for (int x = 0; x < 8; ++x) {
        bytes[4 * x] = 255;
        bytes[4 * x + 1] = x < 4 ? 255 : 0;
        // A new image's bytes are whatever its block held before.
        bytes[4 * x + 2] = 0;
        bytes[4 * x + 3] = x < 4 ? 0 : 255;
    }
    qor::IDeviceImageTexture2D* texture = m_device->createDeviceImageTexture2DFromImage(0, 0, qor::PixelFormatEnum(-1), image);
    ASSERT_NE(nullptr, texture);
    qor::IImageTexture2DMaterialNode* node = qor_createObject<qor::IImageTexture2DMaterialNode>();
    node->setTexture(qor::AttributeControl<qor::ObjectGUIDReference>(qor::ObjectGUIDReference(), 0));
    node->setFiltering(qor::FilteringEnum(0));
    node->setExtend(qor::ExtendEnum(0));
    node->setUseSrcRect(1);
    // Origin (0.5, 0): the image moves half its width to the left; the rect's size plays no part.
    node->setSrcRect(qor::AttributeControl<qor::Rect<float> >(qor::Rect<float>(0.5f, 0, 9, 9), qor::VALUE_CONTROL_UNBOUND));
    qor::IMaterial* systemMaterial = material(node);
    cairoTest::TestDrawingAttribute* painted = attribute(systemMaterial);
    // The texture reaches the paint through the attribute's slots and not through the material.
    // The second attribute shares the material but has empty slots, which is the only difference
    // between the two.
    painted->m_textures.pushBack(texture);
    cairoTest::TestDrawingAttribute* missing = attribute(systemMaterial);
    // Both rects cover the same pixels. The second one finds no texture and must paint nothing, so
    // the result of the first stays visible.
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 8, 1), nullptr, nullptr, painted, nullptr);
    m_device->cmdDraw2DRect(m_buffer, qor::Rect<float>(0, 0, 8, 1), nullptr, nullptr, missing, nullptr);
    std::string log = cairoTest::messages(objectTest::logOf([&] { frame(BLACK, m_buffer); }));
    EXPECT_NE(std::string::npos, log.find("Image texture 2D is NULL, cannot process cairo fragment material node"));
    // Extend NONE: transparent past the image's end. Opaque blue stays itself once premultiplied.
    const uint32_t premultipliedBlue = 0xFFFF0000;
    // Half of the width of 8 is 4, so column 0 shows image column 4, the first blue one. Columns 4
    // to 7 would need image columns 8 to 11, which do not exist, and the black clear colour shows
    // through.
    EXPECT_EQ((std::vector<uint32_t>{premultipliedBlue, premultipliedBlue, premultipliedBlue, premultipliedBlue,
                                     BLACK_ABGR, BLACK_ABGR, BLACK_ABGR, BLACK_ABGR}),
              pixels());
    missing->release();
    painted->release();
    systemMaterial->release();
    node->release();
    texture->release();
    image->release();
}

TEST_F(CairoReplay, PathBuffersDrawTheirCachedPath)
{
    // Setting a drawable does not make a cairo context yet; that happens with the first frame. The
    // path buffer below is therefore created without one.
    useOffscreen(16, 16);
    qor::Path2D<float>* path = new qor::Path2D<float>();
    path->pushBackSVGPath("M 2 2 L 14 2 L 14 14 Z");
    // Made before the first context: built once the context exists.
    qor::IDevicePathBuffer* early = m_device->createDevicePathBufferFromShape2D(path, qor::Rect<float>(0, 0, 16, 16));
    ASSERT_NE(nullptr, early);
    // A cached path needs a context to be built in. The buffer is valid all the same and can be
    // recorded, and the frame that draws it fills in the path.
    EXPECT_EQ(nullptr, dynamic_cast<qor::CairoPathBuffer*>(early)->m_path);
    m_device->cmdDraw2DPathBuffer(m_buffer, early, nullptr, nullptr, m_red, nullptr);
    frame(BLACK, m_buffer);
    const std::vector<uint32_t> drawn = pixels();
    // The same path filled by cairo itself.
    cairo_surface_t* oracle = qor_lib_cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* cr = qor_lib_cairo_create(oracle);
    qor_lib_cairo_move_to(cr, 2, 2);
    qor_lib_cairo_line_to(cr, 14, 2);
    qor_lib_cairo_line_to(cr, 14, 14);
    qor_lib_cairo_close_path(cr);
    qor_lib_cairo_set_source_rgba(cr, 1, 0, 0, 1);
    qor_lib_cairo_fill(cr);
    EXPECT_EQ(cairoTest::surfacePixels(oracle), drawn);
    qor_lib_cairo_destroy(cr);
    qor_lib_cairo_surface_destroy(oracle);
    // Only paths are built; a buffer of another device is refused.
    qor::Shape2D<float>* plain = new qor::Shape2D<float>();
    EXPECT_EQ(nullptr, m_device->createDevicePathBufferFromShape2D(plain, qor::Rect<float>()));
    // A refused update must not damage the buffer: the path built from the earlier shape is still
    // there.
    EXPECT_FALSE(m_device->updateDevicePathBufferFromShape2D(early, plain, qor::Rect<float>()));
    EXPECT_NE(nullptr, dynamic_cast<qor::CairoPathBuffer*>(early)->m_path);
    // A second device of the same class shows that the check is about which device made the buffer
    // and not about its type.
    qor::CairoGraphicsDevice* other = makeDevice(0);
    EXPECT_EQ("Device path buffer has been created by a different graphics device. Unable to update\n",
              cairoTest::messages(objectTest::logOf(
                  [&] { EXPECT_FALSE(other->updateDevicePathBufferFromShape2D(early, path, qor::Rect<float>())); })));
    other->release();
    plain->release();
    // The recorded command refers to the path buffer, so it is removed before the buffer is
    // deleted.
    m_buffer->clearDrawCommands();
    EXPECT_TRUE(m_device->deleteDevicePathBuffer(early));
    EXPECT_TRUE(m_device->m_pathBuffers.isEmpty());
    // Deleting takes the buffer out of the device's list, while the test's own reference is still
    // held and is given back here.
    early->release();
    path->release();
}

namespace {

// FNV-1a over the pixels, for a frame too large to spell out.
uint64_t pixelHash(const std::vector<uint32_t>& pixels)
{
    // Each pixel is fed in lowest byte first by shifting, so the result does not depend on the
    // byte order of the machine. The multiplication is meant to wrap at 64 bits, which is well
    // defined for unsigned numbers.
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t pixel : pixels)
        for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((pixel >> shift) & 0xFF)) * 1099511628211ull;
    return hash;
}

} // namespace

// A stream mixing what the replay keeps between records (runs of one colour, sources made per
// record, clips that save and restore the state, records that paint nothing) draws what its records
// draw one buffer each, and the pixels of the pinned hash.
TEST_F(CairoReplay, MixedStreamsDrawAsTheirRecordsDoAlone)
{
    const int width = 64;
    const int height = 48;
    // Half-transparent green shows errors that an opaque colour would hide: where two such rects
    // overlap, painting one twice or leaving one out changes the blend.
    cairoTest::TestDrawingAttribute* translucent = colorAttribute(qor::ColorRGBA<float>(0, 1, 0, 0.5f));
    cairoTest::TestDrawingAttribute* disabled = colorAttribute(GREEN, 0);
    qor::IRadialPatternTexture2DMaterialNode* radialNode = qor_createObject<qor::IRadialPatternTexture2DMaterialNode>();
    // Both circles are centred on the origin of the rect's own space, so the gradient spreads from
    // a corner of the rect, from radius 1 to radius 9.
    radialNode->setStartCircle(qor::Circle<float>(qor::ExtVector2<float>(), 1.0f));
    radialNode->setEndCircle(qor::Circle<float>(qor::ExtVector2<float>(), 9.0f));
    qor::IMaterial* radialMaterial = material(radialNode);
    cairoTest::TestDrawingAttribute* radial = attribute(radialMaterial);
    qor::Path2D<float>* shape = new qor::Path2D<float>();
    shape->pushBackSVGPath("M 1 1 L 11 3 L 6 11 Z");
    useOffscreen(width, height);
    qor::IDevicePathBuffer* path = m_device->createDevicePathBufferFromShape2D(shape, qor::Rect<float>(0, 0, 12, 12));
    ASSERT_NE(nullptr, path);

    // Makes a matrix that only moves. In the first run the rects are 6 wide but placed 4 apart, so
    // neighbours share two columns.
    const auto at = [](float x, float y) {
        qor::Matrix3x3<float> matrix;
        matrix.translate(qor::Vector2<float>(x, y));
        return matrix;
    };
    // Each entry records one command into the buffer it is given.
    std::vector<std::function<void(qor::IDeviceCommandBuffer2D*)> > records;
    // Adds a rect to the list of commands. The inner function captures by value because it runs
    // long after this call, when a matrix passed as a temporary no longer exists.
    const auto rect = [&](float x, float y, float w, float h, qor::IDrawingAttribute* fill,
                          qor::IDrawingAttribute* stroke, const qor::Matrix3x3<float>& matrix) {
        records.push_back([=](qor::IDeviceCommandBuffer2D* buffer) {
            m_device->cmdDraw2DRect(buffer, qor::Rect<float>(x, y, w, h), &matrix, nullptr, fill, stroke);
        });
    };
    // Runs of like rects, the translucent ones overlapping.
    for (int index = 0; index < 12; ++index)
        rect(0, 0, 6, 5, index < 4 ? m_red : index < 8 ? m_blue : translucent, nullptr, at(float(index * 4), float(index % 3)));
    // A gradient between two rects of one colour; a record without paint between two others.
    rect(0, 0, 10, 8, m_red, nullptr, at(2, 10));
    // The gradient needs a source of its own, so the red rect after it must set its colour again
    // although it matches the last plain colour.
    rect(0, 0, 10, 8, radial, nullptr, at(14, 10));
    rect(0, 0, 10, 8, m_red, nullptr, at(26, 10));
    // This record paints nothing, and the red rect after it must not be affected.
    rect(0, 0, 10, 8, disabled, nullptr, at(38, 10));
    rect(0, 0, 10, 8, m_red, nullptr, at(50, 10));
    // Filled and stroked, stroked only, turned and scaled.
    rect(0, 0, 12, 9, m_blue, m_red, at(2, 20));
    rect(0, 0, 12, 9, nullptr, translucent, at(16, 20));
    // The turned and unevenly scaled rect covers matrices that do more than move.
    qor::Matrix3x3<float> turned = at(40, 18);
    turned.rotate(0.5f);
    turned.scale(qor::Vector2<float>(1.5f, 0.75f));
    rect(0, 0, 12, 9, translucent, m_blue, turned);
    // A clip around a run that goes on after the restore.
    const qor::Matrix3x3<float> clipMatrix = at(4, 32);
    records.push_back([=](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DSetClipRect(buffer, qor::Rect<float>(0, 0, 20, 6), clipMatrix);
    });
    rect(0, 0, 30, 12, m_blue, nullptr, at(0, 30));
    records.push_back([=](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DRestoreClipRect(buffer, qor::Rect<float>(0, 0, 20, 6), clipMatrix);
    });
    // Uses the same blue as the rect inside the clip. A restore also brings back the earlier
    // source, so a replay that still took blue as set would draw this rect in the wrong colour.
    rect(0, 0, 8, 8, m_blue, nullptr, at(26, 38));
    const qor::Matrix3x3<float> pathMatrix = at(44, 34);
    records.push_back([=](qor::IDeviceCommandBuffer2D* buffer) {
        m_device->cmdDraw2DPathBuffer(buffer, path, &pathMatrix, nullptr, translucent, m_red);
    });
    rect(0, 0, 4, 4, m_red, nullptr, at(58, 42));

    for (const auto& record : records) record(m_buffer);
    frame(BLACK, m_buffer);
    const std::vector<uint32_t> together = pixels();
    cairo_matrix_t last;
    qor_lib_cairo_get_matrix(m_device->m_cairo, &last);
    // The last record moves by (58, 42), and its matrix is the one left in the context.
    EXPECT_EQ(58.0, last.x0);
    EXPECT_EQ(42.0, last.y0);

    std::vector<qor::IDeviceCommandBuffer2D*> alone;
    // All buffers are recorded before the frame starts, since recording is refused during
    // rendering.
    for (const auto& record : records) {
        alone.push_back(commandBuffer());
        record(alone.back());
    }
    ASSERT_TRUE(m_device->prepareForRendering());
    ASSERT_TRUE(m_device->beginFrameRendering(BLACK, 1.0f));
    // The buffers are replayed in the original order within one frame, so each draws over the ones
    // before it just as in the single buffer.
    for (qor::IDeviceCommandBuffer2D* buffer : alone) m_device->execCommandBuffer2D(buffer);
    m_device->endFrameRendering(1);
    EXPECT_EQ(together, pixels());
    // The comparison above cannot notice a change that affects both replays alike. The fixed hash
    // can.
    EXPECT_EQ(5809710469638425183ull, pixelHash(together));

    for (qor::IDeviceCommandBuffer2D* buffer : alone) buffer->release();
    m_buffer->clearDrawCommands();
    path->release();
    shape->release();
    radial->release();
    radialMaterial->release();
    radialNode->release();
    disabled->release();
    translucent->release();
}
