// Text layout when a 2D layer is closed, as one table over the fake device: every character advances
// 10, a space 4; ascender 10, descender -3, so lineHeight = ceil(16 x 1.15) = 19 and ascent 13.
// Each case records one text, closes the layer and compares the runs the device was handed
// ("text@x,y") and the feedback the callback received.
#include "fake_graphics_device.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using graphicsTest::ContextOverFakeDevice;
using objectTest::logOf;

// Holds what the last callback delivered. m_called tells a callback that never ran from one that
// delivered default values, which m_value alone could not show.
struct Feedback {
    bool m_called = false;
    qor::Draw2DTextFeedback m_value;
};
// Shared by the whole file because keepFeedback is a plain function and has no other place to
// leave its result. layOut resets it before each recording, so a check reads the feedback of its
// own case and not of the one before.
Feedback g_feedback;
// Copies the feedback, so the checks can read it after layOut has returned. The object and the
// path are ignored: they are passed through the call but no table row checks them.
void keepFeedback(const qor::IObject*, const qor::String&, const qor::Draw2DTextFeedback& feedback)
{
    g_feedback.m_called = true;
    g_feedback.m_value = feedback;
}

// What one case records.
struct TextCase {
    std::string m_text;
    qor::TextIndentationEnum m_indentation = qor::TextIndentationEnum::LEFT;
    qor::TextPage m_page;
    // One line fits by default: 20 / 19 truncates to 1. Rows that wrap or hold several lines
    // change the width or height to suit.
    qor::Rect<float> m_rect{0, 0, 100, 20};
    qor::Matrix3x3<float> m_transform;
    // On by default because a text with neither fill nor stroke is not laid out at all, even when
    // it has a cursor paint.
    bool m_fill = true;
    // A stroke switches the runs to path mode, where the device is not asked for offsets inside
    // words.
    bool m_stroke = false;
    bool m_cursorPaint = false;
    bool m_selectionPaint = false;
    // Decides whether m_query is passed. While it is false the call receives a null query and the
    // contents of m_query have no effect.
    bool m_hasQuery = false;
    qor::PointerFeedbackQuery m_query;
};

// One line of the table: the text, the changes to a default TextCase, the runs expected in drawing
// order and an optional look at the other results.
struct TextRow {
    const char* m_name;
    std::string m_text;
    // Called without a test for empty, so a row with nothing to change still needs an empty
    // lambda; calling an empty std::function throws.
    std::function<void(TextCase&)> m_setUp;
    // Compared as a whole, so order and count matter as well as positions. An empty list means the
    // device must receive no text.
    std::vector<std::string> m_runs;
    // May be null when the runs say enough. It runs after the layer is closed, with the feedback
    // and the device as the layout left them.
    std::function<void(const Feedback&, graphicsTest::FakeGraphicsDevice&)> m_check;
};

// Turns a run into one string, so a mismatch prints readably. It also lets the NaN row be
// compared: NaN never equals itself as a float, but the text "nan" equals "nan".
std::string runText(const graphicsTest::FakeTextRun& run)
{
    return run.m_text + "@" + graphicsTest::FakeGraphicsDevice::numberText(run.m_x) + "," +
           graphicsTest::FakeGraphicsDevice::numberText(run.m_y);
}

// Adds one step to the fixture, from a TextCase to its list of runs. The feedback is left in
// g_feedback, while cursors, selection rects and calls stay on the device for the caller to
// inspect.
class TextLayout : public ContextOverFakeDevice {
protected:
    // Records the case's text in a layer, closes it and answers the runs drawn.
    std::vector<std::string> layOut(const TextCase& test)
    {
        // Must come before the recording. Rows that expect no callback check m_called, and a value
        // left from an earlier row would make them fail.
        g_feedback = Feedback();
        // The device serves all rows of the table, so old runs would otherwise appear at the front
        // of this result. Cursors, selection rects and calls are not cleared here; the table loop
        // does that.
        m_device->m_runs.clear();
        // These live until the function returns, so they outlast both the closing of the layer,
        // when the text is laid out, and the release of the layer below.
        graphicsTest::FakePaint fill, stroke, cursor, selection;
        // The paints the case asks for, chosen before the call.
        graphicsTest::FakePaint* const fillPaint = test.m_fill ? &fill : nullptr;
        graphicsTest::FakePaint* const strokePaint = test.m_stroke ? &stroke : nullptr;
        graphicsTest::FakePaint* const cursorPaint = test.m_cursorPaint ? &cursor : nullptr;
        graphicsTest::FakePaint* const selectionPaint = test.m_selectionPaint ? &selection : nullptr;
        // The lambda only records. The layout happens when recordLayer closes the layer
        // afterwards, so the runs and the feedback are complete once this call returns.
        qor::IDraw2DRenderingLayer* layer = recordLayer([&] {
            m_context->cmdDraw2DText(test.m_text.c_str(), test.m_indentation, qor::FontDescription(), test.m_page,
                                     test.m_rect, 1.0f, &test.m_transform, nullptr, fillPaint, strokePaint,
                                     cursorPaint, selectionPaint, &keepFeedback, nullptr, "path",
                                     test.m_hasQuery ? &test.m_query : nullptr);
        });
        // recordLayer hands the layer to its caller, which has to release it. The runs are kept by
        // the device and can still be read below.
        layer->release();
        std::vector<std::string> runs;
        for (const graphicsTest::FakeTextRun& run : m_device->m_runs) runs.push_back(runText(run));
        return runs;
    }
};

// Leaves m_screenCoordinates at its default, so the position is taken relative to the text. The
// collapsed transform row sets that flag itself to get a screen position.
qor::PointerFeedbackQuery relativeQuery(float x, float y)
{
    qor::PointerFeedbackQuery query;
    query.m_position = qor::Vector2<float>(x, y);
    return query;
}

void pointerAt(TextCase& test, float x, float y)
{
    // Without this flag layOut would pass a null query and the position set below would go unused.
    test.m_hasQuery = true;
    test.m_query = relativeQuery(x, y);
}

// What the feedback holds when no character can be named. It has to differ from 0, since 0 is a
// real offset: the row with the pointer left of the line expects it.
const uint32_t NO_CHARACTER = 0xFFFFFFFE;

} // namespace

TEST_F(TextLayout, LinesWordsAlignmentCursorSelectionAndPointer)
{
    // The short rows follow from the metrics. "ab" is 20 wide in a rect of 100, so centering
    // starts it at (100 - 20) / 2 = 40 and right alignment at 100 - 20 = 80. In a height of 20,
    // placement 1 puts the baseline at 20 - 3 = 17 and placement 2 at 10 + 0.5 x 10 = 15. The
    // default placement gives the ascent, 13.
    const std::vector<TextRow> rows = {
        {"left single line", "ab cd", [](TextCase&) {}, {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) {
             // "ab" covers 0 to 20 and the space 20 to 24, so "cd" starts at 24 and the line ends
             // at 44.
             EXPECT_TRUE(f.m_called);
             EXPECT_EQ(1u, f.m_value.m_totalLines);
             EXPECT_EQ(1u, f.m_value.m_screenLines);  // truncate(20 / 19)
             EXPECT_EQ(56u, f.m_value.m_maxTextWidth);  // 44 + max advance 12
             EXPECT_FALSE(f.m_value.m_pointerFeedback);
         }},
        {"center", "ab", [](TextCase& t) { t.m_indentation = qor::TextIndentationEnum::CENTER; }, {"ab@40,13"}, nullptr},
        {"right", "ab", [](TextCase& t) { t.m_indentation = qor::TextIndentationEnum::RIGHT; }, {"ab@80,13"}, nullptr},
        {"bottom and center placement", "ab", [](TextCase& t) { t.m_page.m_vPlacement = 1; }, {"ab@0,17"}, nullptr},
        {"center placement", "ab", [](TextCase& t) { t.m_page.m_vPlacement = 2; }, {"ab@0,15"}, nullptr},
        // The placement sets the first line's baseline only: the following lines run below it, the
        // block as a whole is not centred.
        {"center placement of several lines", "a\nb\nc",
         [](TextCase& t) {
             t.m_page.m_pageType = qor::TextPageTypeEnum::MULTILINE;
             t.m_page.m_vPlacement = 2;
             t.m_rect.height = 60;
         },
         {"a@0,35", "b@0,54", "c@0,73"}, nullptr},  // 30 + 0.5 x 10, then one line height each
        {"skip x", "ab", [](TextCase& t) { t.m_page.m_skipPosition.x = 7; }, {"ab@-7,13"}, nullptr},
        {"justified wrap", "aa bb cc dd",
         [](TextCase& t) {
             // Three words and two spaces take 60 + 8 = 68 of the 70; a fourth word would need 92
             // and wraps. The 2 left over are shared between the two gaps, which grow from 4 to 5.
             // "dd" goes one line height down, 13 + 19 = 32.
             t.m_indentation = qor::TextIndentationEnum::JUSTIFIED;
             t.m_page.m_marginNewline = 1;
             t.m_rect.width = 70;
         },
         {"aa@0,13", "bb@25,13", "cc@50,13", "dd@0,32"},  // gaps (70 - 68 + 2 x 4) / 2 = 5
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) {
             EXPECT_EQ(2u, f.m_value.m_totalLines);
             EXPECT_EQ(70u, f.m_value.m_maxTextWidth);  // the rect's width when wrapping
         }},
        {"wrap stops at the line limit", "aaaa bbbb",
         [](TextCase& t) {
             // "aaaa" takes 40 and the second word would bring the line to 84, past 50. With the
             // limit at one line the rest is dropped, neither drawn nor counted in m_totalLines.
             t.m_page.m_marginNewline = 1;
             t.m_page.m_marginMaxNewlines = 1;
             t.m_rect.width = 50;
         },
         {"aaaa@0,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(1u, f.m_value.m_totalLines); }},
        {"word wider than the rect is cut where measuring stopped", "abcdefgh",
         [](TextCase& t) {
             // There is no space to break at, so the word is split. Five characters fill the 50
             // exactly and still count as fitting; the other three start the next line.
             t.m_page.m_marginNewline = 1;
             t.m_rect.width = 50;
         },
         {"abcde@0,13", "fgh@0,32"}, nullptr},
        {"multiline CR LF is one break", "a\r\nb",
         [](TextCase& t) { t.m_page.m_pageType = qor::TextPageTypeEnum::MULTILINE; }, {"a@0,13", "b@0,32"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(2u, f.m_value.m_totalLines); }},
        {"single line keeps the break bytes in the word", "a\r\nb", [](TextCase&) {}, {"a\r\nb@0,13"}, nullptr},
        {"scrolled two lines", "a\nb\nc",
         [](TextCase& t) {
             // The skip counts lines here: 2 x 19 = 38 is taken from the baselines 13, 32 and 51,
             // giving -25, -6 and 13. The first line is not handed to the device, while the one at
             // -6 still is. m_totalLines counts all three, scrolled out or not.
             t.m_page.m_pageType = qor::TextPageTypeEnum::MULTILINE;
             t.m_page.m_skipPosition.y = 2;
         },
         {"b@0,-6", "c@0,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(3u, f.m_value.m_totalLines); }},
        {"password", "ab c",
         [](TextCase& t) {
             // The run still carries the real characters; the replacement travels beside them in
             // m_passwordCharacter. "c" follows "ab" directly at 20 because the space has no width
             // in this mode.
             t.m_page.m_pageType = qor::TextPageTypeEnum::PASSWORD;
             t.m_page.m_passwordDisplayCharacter = "*";
         },
         {"ab@0,13", "c@20,13"},  // spaces advance 0
         [](const Feedback&, graphicsTest::FakeGraphicsDevice& d) {
             EXPECT_EQ("*", d.m_runs[0].m_passwordCharacter);
             // 42 is the code of '*'. It does not occur in the text, so it must be added to the
             // used glyphs separately for the device to have it ready.
             EXPECT_NE(d.m_usedGlyphs.end(), std::find(d.m_usedGlyphs.begin(), d.m_usedGlyphs.end(), 42u));
         }},
        {"ellipsis that fits", "ab",
         [](TextCase& t) {
             // 20 fits in 100, so the text stays whole and the alignment applies as for a single
             // line. This page type does not run the callback, whether or not the text is cut.
             t.m_page.m_pageType = qor::TextPageTypeEnum::ELLIPSIS;
             t.m_indentation = qor::TextIndentationEnum::CENTER;
         },
         {"ab@40,13"}, [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_FALSE(f.m_called); }},
        {"ellipsis cut", "abcdefgh",
         [](TextCase& t) {
             // The three dots take 30 of the 50. The 20 left hold two characters, and the dots are
             // joined to them in a single run.
             t.m_page.m_pageType = qor::TextPageTypeEnum::ELLIPSIS;
             t.m_rect.width = 50;
         },
         {"ab...@0,13"}, [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_FALSE(f.m_called); }},
        {"ellipsis keeping nothing", "abcdefgh",
         [](TextCase& t) {
             // After the dots only 5 are left, less than one character, so the dots stand alone.
             t.m_page.m_pageType = qor::TextPageTypeEnum::ELLIPSIS;
             t.m_rect.width = 35;
         },
         {"...@0,13"}, nullptr},
        {"cursor at a space is drawn by the layout", "ab cd",
         [](TextCase& t) {
             // Byte 2 is the space, which belongs to no word run, so the layout places the cursor
             // itself at the end of "ab", x = 20. The translation reaches only the screen
             // coordinates: 20 + 100 = 120 and 9.5 + 200 = 209.5.
             t.m_cursorPaint = true;
             t.m_page.m_enableCursor = 1;
             t.m_page.m_cursorPositionInBytes = 2;
             t.m_transform.setTranslation(qor::Vector2<float>(100, 200));
         },
         {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice& d) {
             // Guards the index below. A failed ASSERT returns from this lambda only, so the
             // remaining rows of the table still run.
             ASSERT_EQ(1u, d.m_cursors.size());
             EXPECT_EQ(20.0f, d.m_cursors[0].x);
             EXPECT_TRUE(f.m_value.m_cursorFeedback);
             EXPECT_EQ(20.0f, f.m_value.m_cursorXPositionInRelativeCoords);
             EXPECT_EQ(120.0f, f.m_value.m_cursorXPositionInScreenCoords);
             // The y is the middle of the line: half of the line height 19 is 9.5.
             EXPECT_EQ(9.5f, f.m_value.m_cursorYPositionInRelativeCoords);  // 13 - 13 + 9.5
             EXPECT_EQ(209.5f, f.m_value.m_cursorYPositionInScreenCoords);
         }},
        {"cursor inside a word is found by the device", "ab cd",
         [](TextCase& t) {
             // Byte 4 is the "d", one character into the word at 24, hence 34. No cursor paint is
             // set, so this also shows that the position is reported without the layout drawing a
             // cursor.
             t.m_page.m_enableCursor = 1;
             t.m_page.m_cursorPositionInBytes = 4;
         },
         {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice& d) {
             EXPECT_TRUE(d.m_cursors.empty());
             EXPECT_TRUE(f.m_value.m_cursorFeedback);
             EXPECT_EQ(34.0f, f.m_value.m_cursorXPositionInRelativeCoords);
         }},
        {"selection across a space: one rect per line", "ab cd",
         [](TextCase& t) {
             // The end offset is exclusive: bytes 1 to 3 are selected, from x = 10, after "a", to
             // x = 34, before "d". The width 24 includes the space, so words and gap share one
             // rect.
             t.m_selectionPaint = true;
             t.m_page.m_enableSelection = 1;
             t.m_page.m_textSelectionStartPositionInBytes = 1;
             t.m_page.m_textSelectionEndPositionInBytes = 4;
         },
         {"ab@0,13", "cd@24,13"},
         [](const Feedback&, graphicsTest::FakeGraphicsDevice& d) {
             ASSERT_EQ(1u, d.m_selectionRects.size());
             EXPECT_EQ(10.0f, d.m_selectionRects[0].x);
             EXPECT_EQ(24.0f, d.m_selectionRects[0].width);
             EXPECT_FLOAT_EQ(13.0f - 1.15f * 13.0f, d.m_selectionRects[0].y);
             EXPECT_EQ(19.0f, d.m_selectionRects[0].height);
         }},
        {"pointer left of the line", "ab cd", [](TextCase& t) { pointerAt(t, -5, 5); }, {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) {
             // A pointer before the line gives the first offset, and one past the text gives its
             // length, 5. In between, the space covers 20 to 24 with its middle at 22, so the
             // later rows expect 2 at x = 21 and 3 at x = 23. At 27 the pointer is on the "c",
             // byte 3.
             EXPECT_TRUE(f.m_value.m_pointerFeedback);
             EXPECT_EQ(0u, f.m_value.m_pointerOnCharInBytes);
         }},
        {"pointer inside a word", "ab cd", [](TextCase& t) { pointerAt(t, 27, 5); }, {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(3u, f.m_value.m_pointerOnCharInBytes); }},
        {"pointer on the left half of a space", "ab cd", [](TextCase& t) { pointerAt(t, 21, 5); },
         {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(2u, f.m_value.m_pointerOnCharInBytes); }},
        {"pointer on the right half of a space", "ab cd", [](TextCase& t) { pointerAt(t, 23, 5); },
         {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(3u, f.m_value.m_pointerOnCharInBytes); }},
        {"pointer past the text", "ab cd", [](TextCase& t) { pointerAt(t, 200, 5); }, {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_EQ(5u, f.m_value.m_pointerOnCharInBytes); }},
        {"path mode reports no offsets inside words", "ab cd",
         [](TextCase& t) {
             // The same pointer as in the row inside a word, where it gave 3. With a stroke the
             // device is not asked, so no character is reported although the pointer is over one.
             t.m_stroke = true;
             pointerAt(t, 27, 5);
         },
         {"ab@0,13", "cd@24,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice& d) {
             EXPECT_TRUE(d.m_runs[0].m_path);
             EXPECT_EQ(0u, d.countCalls("pointInTextToRender"));
             EXPECT_EQ(NO_CHARACTER, f.m_value.m_pointerOnCharInBytes);
         }},
        {"only cursor paint: not laid out", "ab",
         [](TextCase& t) {
             // With fill and stroke both off the text is skipped before any measuring, so the
             // cursor paint alone leads to no run and no callback.
             t.m_fill = false;
             t.m_cursorPaint = true;
         },
         {}, [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) { EXPECT_FALSE(f.m_called); }},
        // Mends: bytes, metrics, positions and offsets that would otherwise read or cast out of bounds.
        {"truncated sequence at the end", "a\xF0", [](TextCase&) {}, {"a\xF0@0,13"}, nullptr},
        {"stray continuation byte", "a\x80 b", [](TextCase&) {}, {"a\x80@0,13", "b@24,13"}, nullptr},
        {"stale cursor and selection offsets", "ab",
         [](TextCase& t) {
             t.m_cursorPaint = t.m_selectionPaint = true;
             t.m_page.m_enableCursor = t.m_page.m_enableSelection = 1;
             // 40 lies far beyond the 2 bytes of the text. The cursor is then left out, and so is
             // the whole selection: although its start is valid, it is not shortened to the end of
             // the text.
             t.m_page.m_cursorPositionInBytes = 40;
             t.m_page.m_textSelectionStartPositionInBytes = 1;
             t.m_page.m_textSelectionEndPositionInBytes = 40;
         },
         {"ab@0,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice& d) {
             EXPECT_FALSE(f.m_value.m_cursorFeedback);
             EXPECT_TRUE(d.m_cursors.empty());
             EXPECT_TRUE(d.m_selectionRects.empty());
         }},
        {"NaN rect", "ab",
         [](TextCase& t) {
             // The NaN spreads to the x of the run, while y stays at 13. No comparison with NaN
             // holds, so the pointer is expected to match no character.
             t.m_rect.x = std::numeric_limits<float>::quiet_NaN();
             pointerAt(t, 5, 5);
         },
         {"ab@nan,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) {
             EXPECT_EQ(NO_CHARACTER, f.m_value.m_pointerOnCharInBytes);
         }},
        {"huge positions", "ab",
         [](TextCase& t) {
             // At 1e30 a float can no longer represent a step of 10, so the characters all fall on
             // the same x. The pointer is at the start of the text and still no character is
             // reported.
             t.m_rect.x = 1e30f;
             t.m_rect.height = -5;  // no lines on screen
             pointerAt(t, 1e30f, 5);
         },
         {"ab@1e+30,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) {
             EXPECT_EQ(0u, f.m_value.m_screenLines);
             EXPECT_EQ(NO_CHARACTER, f.m_value.m_pointerOnCharInBytes);
         }},
        {"collapsed transform matches no pointer", "ab",
         [](TextCase& t) {
             // A scale of 0 in x has no inverse, so a screen position cannot be mapped back into
             // the text. That is why this row asks in screen coordinates.
             t.m_transform.setScale(qor::Vector2<float>(0, 1));
             t.m_hasQuery = true;
             t.m_query = relativeQuery(5, 5);
             t.m_query.m_screenCoordinates = 1;
         },
         {"ab@0,13"},
         [](const Feedback& f, graphicsTest::FakeGraphicsDevice&) {
             EXPECT_FALSE(f.m_value.m_pointerFeedback);
             EXPECT_EQ(NO_CHARACTER, f.m_value.m_pointerOnCharInBytes);
         }},
    };
    for (const TextRow& row : rows) {
        // Names the row in every failure below, including those raised inside its check lambda.
        SCOPED_TRACE(row.m_name);
        TextCase test;
        test.m_text = row.m_text;
        row.m_setUp(test);
        // Has to happen before layOut: the checks count cursors, selection rects and calls, and
        // those of earlier rows would be counted too.
        m_device->m_cursors.clear();
        m_device->m_selectionRects.clear();
        m_device->m_calls.clear();
        // Closes the layer and so fills g_feedback and the device lists. The row's check comes
        // after it because it reads both.
        EXPECT_EQ(row.m_runs, layOut(test));
        if (row.m_check) row.m_check(g_feedback, *m_device);
    }
}

TEST_F(TextLayout, ZeroSizeFontIsSkippedWithAWarning)
{
    // Replaces the metrics of the fake device with default ones, from which no line height of at
    // least one pixel results. The text is then dropped before the callback.
    m_device->m_metrics = qor::FontSizeMetrics();
    TextCase test;
    test.m_text = "ab";
    std::string log = logOf([&] { EXPECT_TRUE(layOut(test).empty()); });
    EXPECT_NE(std::string::npos, log.find("Font line height is below 1 pixel, unable to lay out text"));
    EXPECT_FALSE(g_feedback.m_called);
}

TEST_F(TextLayout, InvalidLeadByteEndsTheGlyphCollectionOnly)
{
    TextCase test;
    // "z" is not a hexadecimal digit, so the escape ends at 80. That byte cannot start a UTF-8
    // sequence, which stops the collection there. Drawing does not stop: the stray byte row of the
    // table still draws such a byte, with the normal advance of 10.
    test.m_text = "a\x80z";
    std::string log = logOf([&] { layOut(test); });
    EXPECT_NE(std::string::npos, log.find("Invalid utf-8 character, unable to proceed"));
    // 'a', then the space, the dot: 'z' was not collected.
    EXPECT_EQ((std::vector<uint32_t>{32, 46, 97}), m_device->m_usedGlyphs);
}

TEST_F(TextLayout, TextByReferenceIsLaidOutAsItIsWhenTheLayerCloses)
{
    graphicsTest::FakePaint fill;
    // Starts with a text that must not appear in the result, to show that the string is read at
    // closing time and not when the command is recorded.
    qor::String* text = new qor::String("before");
    qor::TextPage page;
    qor::IDraw2DRenderingLayer* layer = recordLayer([&] {
        m_context->cmdDraw2DTextByRef(text, qor::TextIndentationEnum::LEFT, qor::FontDescription(), page,
                                      qor::Rect<float>(0, 0, 100, 20), 2.0f, nullptr, nullptr, &fill, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, "", nullptr);
        *text = "after";
    });
    ASSERT_EQ(1u, m_device->m_runs.size());
    EXPECT_EQ("after", m_device->m_runs[0].m_text);
    // The font size carries the display scaling.
    EXPECT_EQ(1u, m_device->countCalls("createDeviceFontFace Sans|24.000000|0|0|0|0|0"));
    // The layer goes first, then the test gives up its own reference to the string.
    layer->release();
    text->release();
}

// The device answers a text command with a reference for its caller beside its buffer's own: the
// context hands that reference to the composed command and takes none of its own, so the command
// goes with the layer and its buffer.
TEST_F(TextLayout, TheDeviceTextCommandIsHeldByTheBufferAndTheComposedCommandOnly)
{
    qor::TextPage page;
    // The layer is opened by hand because the command has to be inspected while it is still
    // recording; recordLayer would return with the layer already closed.
    qor::IDraw2DRenderingLayer* layer = m_context->beginDraw2DRenderingLayer(nullptr, qor::Draw2DEnvironment());
    ASSERT_NE(nullptr, layer);
    m_context->cmdDraw2DText("a", qor::TextIndentationEnum::LEFT, qor::FontDescription(), page,
                             qor::Rect<float>(0, 0, 50, 20), 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, "", nullptr);
    const qor::List<qor::DeviceDraw2DCommand*>& commands = layer->getCommandBuffer(0)->getDrawCommands();
    ASSERT_EQ(1u, commands.getSize());
    qor::DeviceDraw2DCommand* recorded = commands.frontConst();
    // Two holders: a count of one extra reference.
    EXPECT_EQ(1u, recorded->getRefCount());
    // Keeps the command alive past the layer, so that its count can still be read below. It goes
    // from 1 to 2 here and falls to 0 once the buffer and the composed command let go.
    recorded->addRef();
    m_context->endDraw2DRenderingLayer();
    layer->release();
    // Only the test's reference is left.
    EXPECT_EQ(0u, recorded->getRefCount());
    recorded->release();
}

TEST_F(TextLayout, RefusedTextRecordingReleasesTheFeedbackObject)
{
    qor::IObject* feedbackObject = qor_createObject<qor::IListOfObjects>();
    // The call takes over one reference, so the test adds one to give away and keeps the first for
    // itself. The count goes from 0 to 1, and back to 0 when the refusal releases the object.
    feedbackObject->addRef();
    qor::TextPage page;
    std::string log = logOf([&] {
        // No layer has been opened, so recording is refused before any command exists.
        m_context->cmdDraw2DText("a", qor::TextIndentationEnum::LEFT, qor::FontDescription(), page, qor::Rect<float>(),
                                 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &keepFeedback,
                                 feedbackObject, "", nullptr);
    });
    EXPECT_NE(std::string::npos, log.find("There is no current draw 2D rendering layer"));
    EXPECT_EQ(0u, feedbackObject->getRefCount());

    // A device that makes no text command: the text is dropped with the object it held.
    m_device->m_refused.insert("cmdDraw2DText");
    // The second call takes a reference as well, and the first call used up the one added before.
    feedbackObject->addRef();
    qor::IDraw2DRenderingLayer* layer = recordLayer([&] {
        // The log is captured around the call alone, inside the recording, since the device
        // refuses while the command is being made.
        log = logOf([&] {
            m_context->cmdDraw2DText("a", qor::TextIndentationEnum::LEFT, qor::FontDescription(), page,
                                     qor::Rect<float>(), 1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     &keepFeedback, feedbackObject, "", nullptr);
        });
    });
    EXPECT_NE(std::string::npos, log.find("Unable to create draw2D text command from device"));
    // Checked before the layer is released, which shows that the refusal itself gave the reference
    // back and the layer does not hold it.
    EXPECT_EQ(0u, feedbackObject->getRefCount());
    layer->release();
    feedbackObject->release();
}

TEST_F(TextLayout, ImageExtentsWaitForAnUnresolvedMaterial)
{
    graphicsTest::FakePaint paint;  // its material reference is not resolved yet
    qor::RectSize<float> size(7, 8);
    bool_t pending = 0;
    // Without a paint there is nothing to wait for: the call succeeds and pending stays false.
    EXPECT_TRUE(m_context->calculateImageExtents(nullptr, size, &pending));
    EXPECT_FALSE(pending);
    EXPECT_TRUE(m_context->calculateImageExtents(&paint, size, &pending));
    // Waiting is not a failure. The call returns true, reports the wait through this flag and
    // leaves the caller's size as it was.
    EXPECT_TRUE(pending);
    EXPECT_EQ(7.0f, size.width);
    // The flag is optional; with a null pointer the call still succeeds for a material that is not
    // resolved.
    EXPECT_TRUE(m_context->calculateImageExtents(&paint, size, nullptr));

    // An ASSERT because the refusal below can be tested only while a frame is open. The same
    // arguments succeeded outside the frame, so the frame alone causes the false result.
    ASSERT_TRUE(m_context->beginFrameRendering(qor::ColorRGBA<float>(), 1.0f));
    std::string log = logOf([&] { EXPECT_FALSE(m_context->calculateImageExtents(&paint, size, &pending)); });
    EXPECT_NE(std::string::npos, log.find("Unable to calculate image extents during frame rendering"));
    m_context->endFrameRendering(0);
}
