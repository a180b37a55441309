// The Vulkan device's text operations over fake glyphs on the real driver: recording (descriptor
// sets, glyph quads grouped by code, cursor and selection), drawing into the frame, measuring and
// hit testing through the device, with their refusals.
#include "qor_vulkanCommandBuffer.h"
#include "qor_vulkanDraw2DTextCommand.h"
#include "qor_vulkanDrawCommands.h"

#include <cstdio>
#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

#include "vulkan_glyph_support.h"

using vulkanTest::VulkanFonts;

namespace {

// These prefixes are the signatures of the refusing methods as the log spells them. The tests
// compare whole log lines, so a change to a parameter list has to be made here too.
const std::string EXTENTS_BITMAP =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsBitmapRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&): ";
const std::string EXTENTS_PATH =
    "virtual const char* qor::VulkanGraphicsDevice::calculateTextExtentsPathRendering(qor::IDeviceFontFace*, const "
    "char*, size_t, const char*, float, qor::TextExtents&): ";
const std::string POINT_IN_TEXT =
    "virtual bool_t qor::VulkanGraphicsDevice::pointInTextToRender(qor::IDeviceFontFace*, const qor::Vector2<float>&, "
    "const char*, size_t, const char*, const qor::Vector2<float>&, float, uint32_t&): ";

const std::string PREPARE =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(qor::IDeviceCommandBuffer2D*, "
    "qor::DeviceDraw2DTextCommand*, qor::IDeviceFontFace*, const qor::HashMap<unsigned int, unsigned int>&): ";
const std::string SELECTION_RECT =
    "virtual void qor::VulkanGraphicsDevice::cmdDraw2DTextInsertSelectionRect(qor::IDeviceCommandBuffer2D*, "
    "qor::DeviceDraw2DTextCommand*, const qor::Rect<float>&): ";
const std::string TEXT =
    "virtual qor::DeviceDraw2DTextCommand* qor::VulkanGraphicsDevice::cmdDraw2DText(qor::IDeviceCommandBuffer2D*, "
    "const char*, size_t, qor::TextIndentationEnum, const qor::FontDescription*, const qor::TextPage*, const "
    "qor::Rect<float>*, const qor::Matrix3x3<float>*, qor::IDeviceUniformBuffer*, qor::IDrawingAttribute*, "
    "qor::IDrawingAttribute*, qor::IDrawingAttribute*, qor::IDrawingAttribute*): ";

const qor::ColorRGBA<float> WHITE(1, 1, 1, 1);
const qor::ColorRGBA<float> BLACK(0, 0, 0, 1);

// The quad numbers of a code's glyph set, or "none".
std::string quadsOf(qor::VulkanDraw2DTextCommand* command, unsigned int code)
{
    // An empty map and a map without the code give the same answer, so a test need not know which
    // of the two it has.
    if (command->m_descriptorSetsGlyphs.isEmpty()) return "none";
    auto it = command->m_descriptorSetsGlyphs.find(code);
    if (it == command->m_descriptorSetsGlyphs.end()) return "none";
    std::string numbers;
    // The numbers are places in the command's glyph rectangle list. A space follows each of them,
    // the last included, so quads 0 and 2 read "0 2 " and the expected strings end with a space.
    for (unsigned long index = 0; index < it->m_second.m_second->getSize(); ++index)
        numbers += std::to_string((*it->m_second.m_second)[index]) + " ";
    return numbers;
}

} // namespace

// A layer and a text of the device with paints, prepared for the codes of a face.
class VulkanText : public VulkanFonts {
protected:
    void SetUp() override
    {
        VulkanFonts::SetUp();
        // A fatal failure or a skip in the base set-up only leaves that function. Without this
        // check the lines below would go on with a device that may not exist.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(m_device->prepareForRendering());
        m_face = face("Sans", 12);
        ASSERT_NE(nullptr, m_face);
        m_fill = paint(WHITE);
        m_cursor = paint(qor::ColorRGBA<float>(1, 0, 0, 1));
        m_selection = paint(qor::ColorRGBA<float>(0, 0, 1, 1));
        // With both flags set, and a paint given for each, a command reserves a descriptor set for
        // the cursor and one for the selection besides those of its codes.
        m_page.m_enableCursor = 1;
        m_page.m_enableSelection = 1;
        m_layer = m_scene.newLayer();
        ASSERT_NE(nullptr, m_layer);
    }
    void TearDown() override
    {
        // The test holds its own references to the command and the face and gives them back before
        // the base fixture goes. Both may still be null when the set-up stopped early. The layer
        // and the paints come from the scene and are not released here.
        if (m_command != nullptr) m_command->release();
        if (m_face != nullptr) m_face->release();
        VulkanFonts::TearDown();
    }

    // A text command of the layer prepared for the codes.
    qor::VulkanDraw2DTextCommand* prepared(const std::vector<unsigned int>& used)
    {
        // The face must have the glyphs before the command is prepared for them, because preparing
        // asserts that each code is found. EXPECT is used since an ASSERT cannot leave a function
        // that returns a value.
        EXPECT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(m_face, codes(used)));
        // The text is empty, so this call records no glyph quad; the lines are added later one by
        // one. The command is kept in m_command, which holds just one, so a test calls prepared
        // once.
        m_command = m_device->cmdDraw2DText(m_layer, "", 0, qor::TextIndentationEnum(0), nullptr, &m_page, nullptr,
                                            nullptr, nullptr, m_fill, nullptr, m_cursor, m_selection);
        m_device->cmdDraw2DTextPrepareResources(m_layer, m_command, m_face, codes(used));
        return dynamic_cast<qor::VulkanDraw2DTextCommand*>(m_command);
    }

    // One line without cursor or selection tracking.
    void line(const qor::Vector2<float>& pen, const char* text, size_t length, const char* mask = nullptr,
              const qor::Rect<float>& clip = qor::Rect<float>(0, 0, 64, 48))
    {
        // Null pointers and zero flags stand for the cursor and selection arguments, so only glyph
        // quads can come out of this call. The line goes to whatever m_command points at.
        m_device->cmdDraw2DTextBitmapRendering(m_layer, m_command, pen, clip, text, length, mask, nullptr, 0, 0,
                                               nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
    }

    // Made in SetUp and released in TearDown.
    qor::VulkanFontFace* m_face = nullptr;
    qor::IDrawingAttribute* m_fill = nullptr;
    qor::IDrawingAttribute* m_cursor = nullptr;
    qor::IDrawingAttribute* m_selection = nullptr;
    // Its cursor and selection flags are switched on in SetUp, before prepared passes it to the
    // command.
    qor::TextPage m_page;
    qor::IDeviceCommandBuffer2D* m_layer = nullptr;
    // Null until prepared is called; TearDown releases it.
    qor::DeviceDraw2DTextCommand* m_command = nullptr;
};

// Three lines, two cursors and two selections go through one command. The quad numbers run on from
// line to line, and the sums at the end depend on each line recorded before, so a line added in
// the middle shifts the later numbers.
TEST_F(VulkanText, PreparesOneSetPerTexturedCodeAndGroupsQuadsByCode)
{
    qor::VulkanDraw2DTextCommand* text = prepared({'A', ' ', 'b', '*'});
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(5u, text->getID());
    // Four codes, the cursor and the selection; the space has no texture and no set.
    EXPECT_EQ(6u, text->m_descriptorSetsCount);
    // The slots follow the order of the codes given: slot 0 is for A, and slot 1, that of the
    // space, stays null although it is counted.
    EXPECT_NE(nullptr, text->m_descriptorSets[0]);
    EXPECT_EQ(nullptr, text->m_descriptorSets[1]);
    EXPECT_EQ(3u, text->m_descriptorSetsGlyphs.getSize());
    EXPECT_EQ("none", quadsOf(text, ' '));
    // The cursor and selection sets come after the four code slots, at 4 and 5.
    EXPECT_EQ(text->m_descriptorSets[4], text->m_descriptorSetsCursorRect.m_first);
    // This value means that no cursor has been placed yet; once one is found on a line, further
    // down, the number becomes 0.
    EXPECT_EQ(qor::VULKAN_TEXT_NO_CURSOR, text->m_descriptorSetsCursorRect.m_second);
    EXPECT_EQ(text->m_descriptorSets[5], text->m_descriptorSetsSelectionRects.m_first);
    EXPECT_EQ(m_face, text->m_fontFace);
    // The text has its own pool: the layer counts no set for it.
    EXPECT_EQ(0u, dynamic_cast<qor::VulkanCommandBuffer2D*>(m_layer)->m_descriptorSetsCount);

    // Glyph quads at pen + offset, metrics-sized; the space only advances.
    line(qor::Vector2<float>(10, 20), "A bA", 4);
    // Each character advances the pen by 5, and a quad starts 1 left of the pen and 7 above the
    // baseline. The first A is at 10 - 1 = 9 and 20 - 7 = 13. The b comes after A and the space,
    // at 10 + 10 - 1 = 19.
    ASSERT_EQ(3u, text->m_glyphRects.getSize());
    EXPECT_EQ(qor::Rect<float>(9, 13, 6, 8), *text->m_glyphRects[0]);
    EXPECT_EQ(qor::Rect<float>(19, 13, 6, 8), *text->m_glyphRects[1]);
    // The quads are numbered in drawing order, A 0, b 1, A 2, and each number is filed under its
    // own code.
    EXPECT_EQ("0 2 ", quadsOf(text, 'A'));
    EXPECT_EQ("1 ", quadsOf(text, 'b'));
    // A password line draws the mask once per character, whatever its bytes.
    line(qor::Vector2<float>(0, 40), "\xC3\xA9" "b\xE2\x82\xAC", 6, "*");
    // The 6 bytes are three characters of 2, 1 and 3 bytes, so three masks follow the three quads
    // already there. The literal is split before the b because a hex escape would otherwise take
    // it in as another digit.
    EXPECT_EQ("3 4 5 ", quadsOf(text, '*'));
    // The third mask starts after two advances of 5, less the 1 of the glyph's offset.
    EXPECT_FLOAT_EQ(10 - 1, text->m_glyphRects[5]->x);

    // The cursor and selection found on a line; a later cursor replaces it; selections are one
    // pixel taller.
    const char* line2 = "Ab";
    bool_t cursorFound = 0;
    float cursorX = 0;
    bool_t selectionFound = 0;
    // The two bounds start far outside the line, in the wrong order, so the values checked below
    // can only come from the call.
    float minX = 1000, maxX = -1000;
    // The cursor is asked for at the second character, and the selection covers the first one
    // alone. The last two arguments, 8 and 12, return as the y and height of the cursor rectangle.
    m_device->cmdDraw2DTextBitmapRendering(m_layer, m_command, qor::Vector2<float>(30, 20),
                                           qor::Rect<float>(0, 0, 64, 48), line2, 2, nullptr, line2 + 1, 1, 1,
                                           &cursorFound, &cursorX, 1, line2, line2 + 1, &minX, &maxX, &selectionFound,
                                           8, 12);
    EXPECT_TRUE(cursorFound);
    // The pen is at 30 + 5 = 35 before the b; the glyph's offset and one more pixel bring the
    // cursor to 33.
    EXPECT_FLOAT_EQ(35 - 1 - 1, cursorX);
    EXPECT_TRUE(selectionFound);
    // The left edge is taken the same way from the A: 30 - 1 - 1 = 28. The right edge is where the
    // cursor stands, 33.
    EXPECT_FLOAT_EQ(30 - 1 - 1, minX);
    EXPECT_FLOAT_EQ(33, maxX);
    ASSERT_NE(nullptr, text->m_cursorRect);
    EXPECT_EQ(qor::Rect<float>(33, 8, 1, 12), *text->m_cursorRect);
    EXPECT_EQ(0u, text->m_descriptorSetsCursorRect.m_second);
    // This cursor is at x 11, left of the clip rectangle that begins at 12, and ends up at 12.
    // There is a single cursor rectangle, so the one at 33 is gone.
    m_device->cmdDraw2DTextInsertCursor(m_layer, m_command, qor::Vector2<float>(11, 0), qor::Rect<float>(12, 0, 50, 40),
                                        1, 2, 10);
    EXPECT_EQ(qor::Rect<float>(12, 2, 1, 10), *text->m_cursorRect);
    m_device->cmdDraw2DTextInsertSelectionRect(m_layer, m_command, qor::Rect<float>(1, 2, 3, 4));
    m_device->cmdDraw2DTextInsertSelectionRect(m_layer, m_command, qor::Rect<float>(5, 6, 7, 8));
    ASSERT_EQ(2u, text->m_selectionRects.getSize());
    // The height of 8 given to the call is stored as 9; position and width stay as they were.
    EXPECT_EQ(qor::Rect<float>(5, 6, 7, 9), *text->m_selectionRects[1]);
    EXPECT_EQ(2u, text->m_descriptorSetsSelectionRects.m_second->getSize());

    // Closing the layer numbers the cursor after the glyphs and the selections after it, in the
    // command's own quad buffers.
    m_device->endCommandBuffer2D(m_layer);
    // The lines gave 3, 3 and 2 glyph quads, numbers 0 to 7. The cursor is therefore quad 8 and
    // the two selections are 9 and 10. The replaced cursor leaves no gap.
    EXPECT_EQ(8u, text->m_cursorRectIndex);
    EXPECT_EQ(9u, text->m_selectionRectsIndex);
    ASSERT_NE(nullptr, text->m_vertexBuffer);
    // 8 glyphs, 1 cursor and 2 selections make 11 quads of 4 vertices with 7 floats each, 1232
    // bytes. At 6 indices a quad, the index buffer takes 264 bytes.
    EXPECT_EQ(11u * 4 * 7 * sizeof(float), text->m_vertexBuffer->m_vkSize);
    EXPECT_EQ(11u * 6 * sizeof(uint32_t), text->m_indexBuffer->m_vkSize);
}

// Refused calls are run against a prepared command, so that anything recorded by mistake would
// show in its lists afterwards.
TEST_F(VulkanText, RefusalsRecordNothing)
{
    qor::VulkanDraw2DTextCommand* text = prepared({'A'});
    ASSERT_NE(nullptr, text);
    // A text record of the shared kind, not of this device.
    qor::DeviceDraw2DTextCommand* rect = new qor::DeviceDraw2DTextCommand();
    // This device is never initialized; two cases below need it that way.
    qor::VulkanGraphicsDevice* other =
        dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
    // The message names the command by its address. The format writes the hex digits only, so the
    // 0x is part of the expected text.
    char rectText[64];
    std::snprintf(rectText, sizeof(rectText), "%" PRIxPTR, reinterpret_cast<uintptr_t>(rect));
    const struct {
        std::string m_expected;
        std::function<void()> m_call;
    } cases[] = {
        {SELECTION_RECT + "The argument commandBuffer is NULL\n",
         [&] { m_device->cmdDraw2DTextInsertSelectionRect(nullptr, m_command, qor::Rect<float>()); }},
        {SELECTION_RECT + "The argument command is NULL\n",
         [&] { m_device->cmdDraw2DTextInsertSelectionRect(m_layer, nullptr, qor::Rect<float>()); }},
        {SELECTION_RECT + "The argument command:0x" + rectText + " is not a Vulkan draw 2d text command\n",
         [&] { m_device->cmdDraw2DTextInsertSelectionRect(m_layer, rect, qor::Rect<float>()); }},
        {SELECTION_RECT + "This operation cannot be performed during the rendering\n",
         [&] {
             // The flag is raised for this one call and lowered again in the same lambda, or the
             // later cases would run as if in a frame.
             m_device->m_renderingStarted = 1;
             m_device->cmdDraw2DTextInsertSelectionRect(m_layer, m_command, qor::Rect<float>());
             m_device->m_renderingStarted = 0;
         }},
        {TEXT + "This graphics device has not been initialized yet\n",
         [&] {
             // The returned pointer is checked inside the captured call, so that result and log
             // line belong to the same call.
             EXPECT_EQ(nullptr, other->cmdDraw2DText(m_layer, "", 0, qor::TextIndentationEnum(0), nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
         }},
        {PREPARE + "This graphics device has not been initialized yet. Unable to prepare resources\n",
         [&] { other->cmdDraw2DTextPrepareResources(m_layer, m_command, m_face, codes({'A'})); }},
        {PREPARE + "The argument fontFace is NULL. Unable to prepare resources\n",
         [&] { m_device->cmdDraw2DTextPrepareResources(m_layer, m_command, nullptr, codes({'A'})); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.m_expected, objectTest::logOf(c.m_call));
    EXPECT_EQ(0u, text->m_selectionRects.getSize());
    // Path-rendered text through the interface reaches nothing: no quad, no out-parameter written.
    qor::IGraphicsDevice* device = m_device;
    // Neither 7 nor -5 is an answer the call would give, so a write to either variable would be
    // noticed.
    bool_t found = 7;
    float x = -5;
    EXPECT_EQ("", objectTest::logOf([&] {
                  device->cmdDraw2DTextPathRendering(m_layer, m_command, qor::Vector2<float>(0, 10),
                                                     qor::Rect<float>(0, 0, 64, 48), "A", 1, nullptr, "A", 1, 1,
                                                     &found, &x, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 9);
              }));
    EXPECT_EQ(7, found);
    EXPECT_FLOAT_EQ(-5, x);
    EXPECT_EQ(0u, text->m_glyphRects.getSize());
    // The one glyph set left is the A's, made when the command was prepared.
    EXPECT_EQ(1u, text->m_descriptorSetsGlyphs.getSize());

    // A command that was never prepared has no face: its lines record nothing.
    qor::DeviceDraw2DTextCommand* unprepared = m_device->cmdDraw2DText(
        m_layer, "", 0, qor::TextIndentationEnum(0), nullptr, nullptr, nullptr, nullptr, nullptr, m_fill, nullptr,
        nullptr, nullptr);
    // The helper line draws into m_command, so the two commands trade places for one call. They
    // are swapped back so that TearDown releases the prepared command while this one is released
    // below.
    std::swap(unprepared, m_command);
    line(qor::Vector2<float>(0, 10), "A", 1);
    std::swap(unprepared, m_command);
    EXPECT_EQ(0u, dynamic_cast<qor::VulkanDraw2DTextCommand*>(unprepared)->m_glyphRects.getSize());
    unprepared->release();
    other->release();
    rect->release();
}

TEST_F(VulkanText, GlyphsAreDrawnInsideTheTextBox)
{
    // The space is prepared along with A because it is part of the line drawn, even though it
    // paints nothing.
    qor::VulkanDraw2DTextCommand* text = prepared({'A', ' '});
    ASSERT_NE(nullptr, text);
    // Two glyphs at pen (10, 30): their quads cover x 9 to 15 and 19 to 25 (with the space's 5
    // between), y 23 to 31; the coverage is full inside the padding.
    line(qor::Vector2<float>(10, 30), "A A", 3);
    // The layer is closed before the frame begins; recording into it is refused during the
    // rendering.
    m_device->endCommandBuffer2D(m_layer);
    ASSERT_TRUE(m_device->prepareForRendering());
    ASSERT_TRUE(m_device->beginFrameRendering(BLACK, 1.0f));
    m_device->execCommandBuffer2D(m_layer);
    m_device->endFrameRendering(1);
    qor::IImage* image = m_device->captureFramebufferToImage(nullptr);
    ASSERT_NE(nullptr, image);
    const uint32_t white = expectedPixel(1, 1, 1);
    const uint32_t black = expectedPixel(0, 0, 0);
    // The columns 11 and 13 lie in the first glyph, 21 and 23 in the second, and both rows are
    // within the quads' height.
    for (unsigned int x : {11u, 13u, 21u, 23u})
        for (unsigned int y : {25u, 28u}) EXPECT_EQ(white, vulkanTest::abgrPixel(image, x, y)) << x << "," << y;
    // The points lie left of the first quad, between the two, right of the second, above and
    // below. At x 17 the gap left by the space is tested: the first quad ends at 15 and the second
    // starts at 19.
    for (const auto& outside : std::vector<std::pair<unsigned, unsigned> >{{5, 27}, {17, 27}, {30, 27}, {12, 18}, {12, 35}})
        EXPECT_EQ(black, vulkanTest::abgrPixel(image, outside.first, outside.second))
            << outside.first << "," << outside.second;
    // The quad's padding column is inside the quad but outside the coverage: the mask, not the
    // quad, decides what is painted.
    EXPECT_NE(white, vulkanTest::abgrPixel(image, 9, 27));
    image->release();
}

TEST_F(VulkanFonts, MeasuresAndHitTestsOverTheFacesGlyphs)
{
    qor::VulkanFontFace* made = face("Sans", 12);
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(m_device->updateDeviceFontFaceUsedGlyphs(made, codes({'a', ' '})));
    const char* text = "a a";
    qor::TextExtents extents;
    // The pointer returned is the end of what was measured, here the end of all three characters.
    EXPECT_EQ(text + 3, m_device->calculateTextExtentsBitmapRendering(made, text, 3, nullptr, 0, extents));
    // Three characters advance by 5 each, the space as well.
    EXPECT_FLOAT_EQ(15, extents.xAdvance);
    // The last glyph starts after two advances, 10, and its 6 pixels of width count in full, so
    // the width is larger than the advance.
    EXPECT_FLOAT_EQ(10 + 6, extents.width);
    EXPECT_FLOAT_EQ(-7, extents.yBearing);
    uint32_t index = 0;
    // With the line starting at 0, x 12 falls in the third character, from 10 to 15, so the index
    // is 2.
    EXPECT_TRUE(m_device->pointInTextToRender(made, qor::Vector2<float>(0, 0), text, 3, nullptr,
                                              qor::Vector2<float>(12, 3), 10, index));
    EXPECT_EQ(2u, index);

    // The refusals leave the extents and the index alone and answer the text or false.
    qor::VulkanGraphicsDevice* other =
        dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
    ASSERT_NE(nullptr, other);
    // A value that no measuring here gives, to show that refused calls do not write the extents.
    // The index keeps its 2 from the hit test for the same purpose.
    extents.width = 77;
    // One call per column is made for each row. The path column shows the order of the checks: a
    // null face is reported before the lack of path rendering, while a face of another device is
    // not mentioned there.
    const struct {
        qor::VulkanGraphicsDevice* m_device;
        qor::IDeviceFontFace* m_face;
        std::string m_extents;
        std::string m_path;
        std::string m_point;
    } cases[] = {
        {m_device, nullptr, EXTENTS_BITMAP + "The argument fontFace is NULL. Unable to calculate text extents\n",
         EXTENTS_PATH + "The argument fontFace is NULL. Unable to calculate text extents\n",
         POINT_IN_TEXT + "The argument fontFace is NULL. Unable to get point in text to render\n"},
        {other, made,
         EXTENTS_BITMAP +
             "Device font face has been created by a different graphics device. Unable to calculate text extents\n",
         EXTENTS_PATH + "Path rendering is not supported\n",
         POINT_IN_TEXT +
             "Device font face has been created by a different graphics device. Unable to get point in text to "
             "render\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m_extents, objectTest::logOf([&] {
                      // A refusal answers the start of the text, as if no character had been
                      // measured.
                      EXPECT_EQ(text, c.m_device->calculateTextExtentsBitmapRendering(c.m_face, text, 3, nullptr, 0,
                                                                                       extents));
                  }));
        EXPECT_EQ(c.m_path, objectTest::logOf([&] {
                      EXPECT_EQ(text, c.m_device->calculateTextExtentsPathRendering(c.m_face, text, 3, nullptr, 0,
                                                                                     extents));
                  }));
        EXPECT_EQ(c.m_point, objectTest::logOf([&] {
                      EXPECT_FALSE(c.m_device->pointInTextToRender(c.m_face, qor::Vector2<float>(0, 0), text, 3,
                                                                    nullptr, qor::Vector2<float>(1, 1), 10, index));
                  }));
        EXPECT_FLOAT_EQ(77, extents.width);
        EXPECT_EQ(2u, index);
    }
    other->release();
    made->release();
}

// Only A is loaded into the face, so Z has no glyph when the command is prepared for it.
TEST_F(VulkanText, PreparingForACodeTheFaceLacksIsABrokenInvariant)
{
    ASSERT_NE(nullptr, prepared({'A'}));
    // The statement runs in a child process, so this process keeps its command for TearDown. The
    // pattern is matched against the child's standard error; dup2 sends standard output there too,
    // so a message printed to either is found.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            m_device->cmdDraw2DTextPrepareResources(m_layer, m_command, m_face, codes({'Z'}));
        },
        objectTest::exitedWithFailure, "cmdDraw2DTextPrepareResources.*assert\\(vulkanGlyph != NULL\\)");
}

// The same path as in the tests above, but driven from the context: it lays out the text in its
// box, records the layer and runs the frame on a device of its own.
TEST_F(VulkanFonts, TheGraphicsContextDrawsATextThroughTheDevice)
{
    // A device of the context's own on the fixture's window.
    qor::VulkanGraphicsDevice* device =
        dynamic_cast<qor::VulkanGraphicsDevice*>(qor_createObjectFromName("VulkanGraphicsDevice"));
    ASSERT_NE(nullptr, device);
    qor::IGraphicsContext* context = qor_createObject<qor::IGraphicsContext>();
    ASSERT_NE(nullptr, context);
    context->setDevice(device);
    // The context holds its own reference from here on; the device pointer is still used below and
    // stays valid until the context is released.
    device->release();
    ASSERT_TRUE(context->initialize(m_window, m_settings));
    qor::IDeviceDrawable* drawable = context->createWindowDrawable(m_window);
    ASSERT_NE(nullptr, drawable);
    {
        // The scene lives in a block of its own so that its paints are gone before the context,
        // and the device with it, is released at the end.
        vulkanTest::VulkanLayerScene scene(device);
        qor::IDrawingAttribute* white = scene.paint(WHITE);
        context->setViewport(qor::Rect<int>(0, 0, WIDTH, HEIGHT));
        context->setScissor(qor::Rect<int>(0, 0, WIDTH, HEIGHT));
        // The drawable is set before the context prepares for rendering, and it is taken out again
        // before it is released.
        context->setDrawableForRendering(drawable);
        ASSERT_TRUE(context->prepareForRendering());
        // The text call below names no layer: it goes into the one begun here, until that is
        // ended. The pointer is needed again to draw the layer in the frame.
        qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
        ASSERT_NE(nullptr, layer);
        const qor::Rect<float> box(10, 10, 40, 20);
        context->cmdDraw2DText(qor::String("AA"), qor::TextIndentationEnum(0),
                               qor::FontDescription("Sans", 12, 0, 0, 0, 0), qor::TextPage(), box, 1.0f, nullptr,
                               nullptr, white, nullptr, nullptr, nullptr, nullptr, nullptr, qor::String(), nullptr);
        context->endDraw2DRenderingLayer();
        ASSERT_TRUE(context->beginFrameRendering(BLACK, 1.0f));
        context->draw2DRenderingLayer(layer);
        context->endFrameRendering(1);
        qor::IImage* image = context->captureFramebufferToImage(nullptr);
        ASSERT_NE(nullptr, image);
        // The glyphs' coverage lands inside the text box, nothing outside it.
        const uint32_t black = expectedPixel(0, 0, 0);
        unsigned int inside = 0;
        unsigned int outside = 0;
        for (unsigned int y = 0; y < unsigned(HEIGHT); ++y)
            for (unsigned int x = 0; x < unsigned(WIDTH); ++x) {
                // A pixel that differs from the clear colour at all counts as painted, partly
                // covered ones included.
                if (vulkanTest::abgrPixel(image, x, y) == black) continue;
                if (box.pointInRect(qor::Vector2<float>(float(x), float(y))))
                    ++inside;
                else
                    ++outside;
            }
        // Each of the two quads is 6 by 8 with one pixel of padding on each side, which leaves 4
        // by 6 covered pixels, 48 in total. The padding may be tinted as well, so this is a lower
        // bound.
        EXPECT_GE(inside, 2u * 4 * 6);
        EXPECT_EQ(0u, outside);
        image->release();
        // The layer begun above belongs to the test and is given back while the context still
        // exists.
        layer->release();
    }
    context->setDrawableForRendering(nullptr);
    drawable->release();
    context->release();
}
