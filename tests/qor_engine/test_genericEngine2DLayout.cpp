/*
 * Builds small trees of 2D elements, runs the engine's layout pass over them and checks what the
 * pass leaves behind. Each test creates a Page, adds elements below its root with a canvas rect
 * where one is wanted, and runs one or more frames. It then reads solved rects, matrices, flags or
 * the flattened listing back from the elements. Several tests change an input and run again,
 * because some results, such as a content width, arrive one frame late. The last test compares an
 * engine kept over many frames with one replaced before each frame.
 */
#include "engine_test_support.h"
#include "qor_dockingLayoutElement2D.h"
#include "qor_shapeElement2D.h"
#include "qor_textElement2D.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using engineTest::addCanvasElement;
using engineTest::addElement;
using engineTest::canvasRect;
using engineTest::logOf;
using engineTest::Page;
using engineTest::rectText;
using engineTest::solvedRect;

class LayoutTest : public engineTest::StartedEngine {};

typedef qor::Element2D<float> Element;
typedef qor::ExtRect<float> Canvas;

// Anchor codes handed to canvasRect(). With PREV_RIGHT, x counts from the right edge of the
// previous element; with NEXT_LEFT it counts from the left edge of the next one, so a negative x
// lands before that edge. CONTENT_WIDTH goes in the place that governs the width, not in that of
// an anchor.
const unsigned char PREV_RIGHT = 6;
const unsigned char NEXT_LEFT = 9;
const unsigned char CONTENT_WIDTH = 21;
const unsigned char CENTER = 2;

// Prefix expected in front of a logged warning. It is compared character for character, so
// renaming a parameter or changing the signature of that engine method breaks the test that uses
// it.
const char* const LAYOUT_SIGNATURE =
    "void qor::GenericEngine2D::updateElementTransform(qor::ISceneReserved*, qor::IElement2D<T>*, "
    "qor::IElement2D<T>*, const qor::Rect<T>&, bool_t, bool_t) [with T = float; bool_t = unsigned char]";

// Maps a point through the matrix and prints the result with three decimals, so the rounding noise
// of a rotation does not fail a comparison. Mapping (0, 0) shows where an element's local origin
// lands.
std::string pointText(const qor::Matrix3x3<float>& matrix, float x, float y)
{
    // The third component of 1 makes the matrix's translation count; with 0 only rotation and
    // scale would show.
    const qor::Vector3<float> mapped = matrix * qor::Vector3<float>(x, y, 1);
    char text[64];
    std::snprintf(text, sizeof(text), "(%.3f, %.3f)", static_cast<double>(mapped.x), static_cast<double>(mapped.y));
    return text;
}

const qor::Matrix3x3<float>& tempMatrix(qor::IElement2D<float>* element)
{
    return element->getElement2DReserved()->getTempMatrix();
}

typedef qor::DockingLayoutElement2D<float> DockingLayout;

// Separators keep the order of the calls: the first one added is index 0 in the solved list.
void addVSeparator(DockingLayout* docking, float x, unsigned char anchor)
{
    qor::ExtPositionX<float> separator;
    separator.x = x;
    separator.xAnchor = anchor;
    docking->getMutableVSeparators().pushBack(separator);
}

// Prints each segment as its two coordinates and its flag word in eight hex digits, in list order,
// so comparing the text checks count and order as well as values. An empty list gives an empty
// string.
std::string segmentsText(const qor::DockingSeparatorSegments<float>& segments)
{
    std::string text;
    for (unsigned long i = 0; i < segments.getSize(); ++i) {
        // A float printed with %g takes at most 12 characters, so an entry needs no more than 38
        // and the terminator.
        char entry[64];
        const auto& segment = segments.getData()[i];
        std::snprintf(entry, sizeof(entry), "%s(%g, %g) %08X", text.empty() ? "" : " ",
                      static_cast<double>(segment.m_first.x), static_cast<double>(segment.m_first.y),
                      segment.m_second);
        text += entry;
    }
    return text;
}

} // namespace

// Each row switches off one property of the parent while the child's own stay on, so a flag that
// is off on the child can only have come from above. The other three must stay on, which shows
// that the properties pass down independently.
TEST_F(LayoutTest, EffectiveFlagsFollowTheLayoutParent)
{
    struct Case {
        const char* m_name;
        void (*m_parent)(Element*);
        bool m_visible, m_dynamic, m_collision, m_enabled;
    };
    // The four booleans are the child's expected visible, dynamic, collision and enabled flags, in
    // that order. The lambdas turn into plain function pointers, so they cannot capture anything.
    const Case cases[] = {
        {"all on", [](Element*) {}, true, true, true, true},
        {"parent invisible", [](Element* parent) { parent->setVisible(0); }, false, true, true, true},
        {"parent static", [](Element* parent) { parent->setDynamic(0); }, true, false, true, true},
        {"parent without collision", [](Element* parent) { parent->setCollision(0); }, true, true, false, true},
        {"parent disabled", [](Element* parent) { parent->setEnabled(0); }, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Page<float> page;
        Element* parent = addElement<Element>(page.m_root, "parent");
        Element* child = addElement<Element>(parent, "child");
        // Setting everything on first keeps the test independent of the defaults. It has to come
        // before the case's own change, which it would otherwise undo.
        for (Element* element : {parent, child}) {
            element->setVisible(1);
            element->setDynamic(1);
            element->setCollision(1);
            element->setEnabled(1);
        }
        c.m_parent(parent);
        ASSERT_TRUE(page.frame());
        const qor::ElementReserved* flags = child->getElementReserved();
        EXPECT_EQ(c.m_visible, static_cast<bool>(flags->isTempVisible()));
        EXPECT_EQ(c.m_dynamic, static_cast<bool>(flags->isTempDynamic()));
        EXPECT_EQ(c.m_collision, static_cast<bool>(flags->hasTempCollision()));
        EXPECT_EQ(c.m_enabled, static_cast<bool>(flags->isTempEnabled()));
    }

    // Editor mode passes down and lays out in layout units.
    Page<float> page;
    // A scaling of 2 makes the difference visible: the child at (10, 10) would land on (20, 20) if
    // the editor subtree were scaled like the rest of the page.
    page.m_engine->setDisplayScaling(2);
    Element* editor = addElement<Element>(page.m_root, "editor");
    Element* child = addCanvasElement<Element>(editor, "child", canvasRect<float>(10, 10, 20, 20));
    editor->getElementReserved()->setEditorMode(1);
    ASSERT_TRUE(page.frame());
    EXPECT_TRUE(child->getElementReserved()->hasTempEditorMode());
    EXPECT_EQ(1.0f, child->getElement2DReserved()->getDisplayScaling());
    EXPECT_EQ("(10.000, 10.000)", pointText(tempMatrix(child), 0, 0));
}

TEST_F(LayoutTest, ElementWithoutCanvasRectFillsItsParentAndPassesItsSize)
{
    // The filler takes its parent's size but starts at its local origin: (0, 0, 200, 80), not
    // (100, 50, 200, 80). Its own children are then laid out in that rect, as if it had been given
    // explicitly.
    Page<float> page;
    Element* box = addCanvasElement<Element>(page.m_root, "box", canvasRect<float>(100, 50, 200, 80));
    Element* filler = addElement<Element>(box, "filler");
    Element* placed = addCanvasElement<Element>(filler, "placed", canvasRect<float>(5, 6, 7, 8));
    Element* ignored = addCanvasElement<Element>(filler, "ignored", canvasRect<float>(50, 60, 70, 80));
    filler->setRelevantForContentRect(1);
    placed->setRelevantForContentRect(1);
    // Were this child counted, the filler's content would grow to the union (5, 6, 115, 134)
    // instead of staying at (5, 6, 7, 8).
    ignored->setRelevantForContentRect(0);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("(100, 50, 200, 80)", rectText(solvedRect<float>(box)));
    EXPECT_EQ("(0, 0, 200, 80)", rectText(solvedRect<float>(filler)));
    EXPECT_EQ("(5, 6, 7, 8)", rectText(solvedRect<float>(placed)));
    EXPECT_EQ("(0, 0, 200, 80)", rectText(placed->getElement2DReserved()->getParentSolvedRect()));
    // The parent's content: the union of its children.
    EXPECT_EQ("(0, 0, 200, 80)", rectText(box->getElement2DReserved()->getContentRect()));
    EXPECT_EQ("(5, 6, 7, 8)", rectText(filler->getElement2DReserved()->getContentRect()));
}

TEST_F(LayoutTest, NeighbourAnchorsWithoutNeighboursUseTheParentEdges)
{
    // Without a sibling to lean on, PREV_RIGHT falls back to the parent's left edge, x 0, and
    // NEXT_LEFT to its right edge, x 800 on this page. The anchor places the element's left side,
    // so the second one starts at 800 and lies beyond the edge.
    Page<float> page;
    Element* afterNothing = addCanvasElement<Element>(page.m_root, "prev", canvasRect<float>(0, 0, 10, 10, PREV_RIGHT));
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("(0, 0, 10, 10)", rectText(solvedRect<float>(afterNothing)));

    Page<float> second;
    Element* beforeNothing =
        addCanvasElement<Element>(second.m_root, "next", canvasRect<float>(0, 0, 10, 10, NEXT_LEFT));
    ASSERT_TRUE(second.frame());
    EXPECT_EQ("(800, 0, 10, 10)", rectText(solvedRect<float>(beforeNothing)));

    // The implicit previous element is the last shown sibling before it.
    Page<float> third;
    addCanvasElement<Element>(third.m_root, "first", canvasRect<float>(10, 0, 50, 10));
    // The first element ends at 10 + 50 = 60, and the follower's own x of 5 is added to that,
    // which gives 65.
    Element* follower = addCanvasElement<Element>(third.m_root, "follower", canvasRect<float>(5, 0, 10, 10, PREV_RIGHT));
    ASSERT_TRUE(third.frame());
    EXPECT_EQ("(65, 0, 10, 10)", rectText(solvedRect<float>(follower)));
}

TEST_F(LayoutTest, DirtyNeighbourReferenceBindsForTheNextPassAndAMissingOneWarnsOnce)
{
    Page<float> page;
    Element* named = addCanvasElement<Element>(page.m_root, "named", canvasRect<float>(100, 0, 50, 10));
    addCanvasElement<Element>(page.m_root, "implicit", canvasRect<float>(300, 0, 20, 10));
    Element* follower = addCanvasElement<Element>(page.m_root, "follower", canvasRect<float>(0, 0, 10, 10, PREV_RIGHT));
    // Only the GUID is given, so the link stays dirty until a pass has looked the element up. The
    // first frame still uses the implicit neighbour, 300 + 20 = 320; the second uses the named
    // one, 100 + 50 = 150.
    follower->getMutableHConstraintPrev().setGUID(named->getGUID());
    // An ASSERT inside the lambda returns from the lambda alone, so the test goes on to compare
    // the log text.
    ASSERT_EQ("", logOf([&] { ASSERT_TRUE(page.frame()); }));
    EXPECT_EQ("(320, 0, 10, 10)", rectText(solvedRect<float>(follower)));
    EXPECT_FALSE(follower->getHConstraintPrev().isDirty());
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("(150, 0, 10, 10)", rectText(solvedRect<float>(follower)));

    guid_t missing;
    missing.fromString("01234567-89ab-cdef-0123-456789abcdef");
    // No element carries this GUID, so the lookup fails. The pass logs it once and drops the link;
    // the next frame is silent, and the follower is back behind its implicit neighbour at 320.
    follower->getMutableHConstraintPrev().refObject(nullptr, missing);
    EXPECT_EQ(std::string(LAYOUT_SIGNATURE) +
                  ": Unable to find hConstraintPrev element 2D with guid:01234567-89ab-cdef-0123-456789abcdef. "
                  "Remove link\n",
              logOf([&] { ASSERT_TRUE(page.frame()); }));
    EXPECT_EQ("", logOf([&] { ASSERT_TRUE(page.frame()); }));
    EXPECT_EQ("(320, 0, 10, 10)", rectText(solvedRect<float>(follower)));
}

TEST_F(LayoutTest, LaterNeighbourIsSolvedOutOfTurnAndListedOnce)
{
    Page<float> page;
    // Its x depends on an element that comes after it in child order, so that one has to be solved
    // first: 300 - 10 = 290.
    Element* early = addCanvasElement<Element>(page.m_root, "early", canvasRect<float>(-10, 0, 10, 10, NEXT_LEFT));
    Element* late = addCanvasElement<Element>(page.m_root, "late", canvasRect<float>(300, 0, 50, 10));
    early->getMutableHConstraintNext().refObject(late, late->getGUID());
    // The object is bound and the link marked clean, so it counts in this very pass; a link that
    // holds only a GUID would take effect a frame later.
    early->getMutableHConstraintNext().setDirty(0);
    // The pass is opened and closed by hand so that the checks see its state while it is still
    // open. Solving the later element early must neither change the listing order nor list it
    // twice.
    ASSERT_TRUE(page.m_engine->beginIteration());
    EXPECT_EQ("(290, 0, 10, 10)", rectText(solvedRect<float>(early)));
    EXPECT_EQ("ITERATE:early ITERATE:late", page.listing());
    EXPECT_TRUE(late->isTransformUpdated());
    page.m_engine->endIteration();
}

TEST_F(LayoutTest, ContentWidthFollowsTheChildrenOneFrameLater)
{
    Page<float> page;
    engineTest::FixedSizeGraphicsContext* context = new engineTest::FixedSizeGraphicsContext();
    page.m_engine->setGraphicsContext(context);
    // This gives up the test's own reference; from here on the engine's reference keeps the
    // context alive.
    context->release();
    // The parent is solved before its child, so it can only use the content measured in the frame
    // before. Its width therefore runs 0, 100, then still 100 in the frame where the child grows
    // to 150, and 150 one frame later.
    Element* sized = addCanvasElement<Element>(page.m_root, "sized", canvasRect<float>(0, 0, 0, 20, 0, 0, CONTENT_WIDTH));
    Element* child = addCanvasElement<Element>(sized, "child", canvasRect<float>(0, 0, 100, 20));
    child->setRelevantForContentRect(1);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(0.0f, solvedRect<float>(sized).width);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(100.0f, solvedRect<float>(sized).width);
    child->getMutableCanvasRect().width = 150;
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(100.0f, solvedRect<float>(sized).width);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(150.0f, solvedRect<float>(sized).width);

    // Without a context, a content-sized element has no content.
    page.m_engine->setGraphicsContext(nullptr);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(0.0f, solvedRect<float>(sized).width);
}

TEST_F(LayoutTest, ClientAreaShiftsTheShownContentByItsOffset)
{
    Page<float> page;
    page.m_engine->setDisplayScaling(2);
    // The area's departure below names the same keyword, which is how its shortcut finds the place
    // to look for the content.
    page.m_root->setShortcutArrivalKeyword(qor::String("page"));
    Element* content = addElement<Element>(page.m_root, "content");
    // Hidden, the content is not laid out in its own place below the root; its children appear in
    // the listing only through the area.
    content->setHidden(1);
    Element* row = addCanvasElement<Element>(content, "row", canvasRect<float>(0, 10, 50, 100));
    Element* overlay = addCanvasElement<Element>(content, "overlay", canvasRect<float>(0, 10, 50, 100));
    // Both children have the same canvas rect, so this flag alone explains why the overlay stays
    // at y 10 while the row moves to 10 - 40 = -30.
    overlay->setOverlayed(1);
    qor::ClientAreaElement2D<float>* area =
        addCanvasElement<qor::ClientAreaElement2D<float> >(page.m_root, "area", canvasRect<float>(0, 0, 200, 100));
    area->setShortcutDeparture(qor::String("page"), qor::String("content"), 0);
    area->setOffsetPosition(qor::Vector2<float>(0, 40));
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("(0, -30, 50, 100)", rectText(solvedRect<float>(row)));
    // The offset goes into the solved rect only. The canvas rect is the caller's input and must
    // come through unchanged, or the shift would add up from frame to frame.
    EXPECT_EQ(10.0f, row->getCanvasRect().y);
    EXPECT_EQ("(0, 10, 50, 100)", rectText(solvedRect<float>(overlay)));
    const qor::ClientAreaElement2DReserved<float>* areaReserved = area->getClientAreaElement2DReserved();
    // The content size is measured without the offset, from the top to the row's lower end: 10 +
    // 100 = 110. The size on screen is the area's own 200 by 100 times the scaling of 2.
    EXPECT_EQ(110.0f, areaReserved->getMaxContainerSize().height);
    EXPECT_EQ(50.0f, areaReserved->getMaxContainerSize().width);
    EXPECT_EQ(400.0f, areaReserved->getContainerSizeOnScreen().width);
    EXPECT_EQ(200.0f, areaReserved->getContainerSizeOnScreen().height);
    EXPECT_EQ("ITERATE:area ITERATE:row<area ITERATE:overlay<area", page.listing());
}

TEST_F(LayoutTest, ResizeSignalIsRaisedOnlyWhenTheSolvedRectChanges)
{
    Page<float> page;
    Element* element = addCanvasElement<Element>(page.m_root, "element", canvasRect<float>(0, 0, 10, 10));
    ASSERT_TRUE(page.frame());
    // Reading the signal also clears it, so each call reports on the frames since the last one.
    // The first frame counts as a change.
    EXPECT_TRUE(element->consumePendingResizeSignal());
    ASSERT_TRUE(page.frame());
    EXPECT_FALSE(element->consumePendingResizeSignal());
    element->getMutableCanvasRect().width = 20;
    ASSERT_TRUE(page.frame());
    EXPECT_TRUE(element->consumePendingResizeSignal());
    // NaN never equals itself: a change every frame.
    element->getMutableCanvasRect().x = std::numeric_limits<float>::quiet_NaN();
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(page.frame());
        EXPECT_TRUE(element->consumePendingResizeSignal());
    }
}

TEST_F(LayoutTest, ScaledRectTruncatesTowardZeroWithIntegerPixels)
{
    // With the scaling of 1.5, a width of 33 becomes 49.5 and is cut to 49 only when integer
    // pixels are on. An x of -1.8 becomes -2.7 and is cut to -2; rounding down would give -3.
    struct Case {
        float m_x, m_width;
        bool m_integer;
        const char* m_origin;
        float m_unfoldedWidth;
    };
    const Case cases[] = {
        {10, 33, true, "(15.000, 15.000)", 49},
        {10, 33, false, "(15.000, 15.000)", 49.5f},
        {-1.8f, 10, true, "(-2.000, 15.000)", 15},
    };
    for (const Case& c : cases) {
        Page<float> page;
        page.m_engine->setDisplayScaling(1.5);
        Element* element = addCanvasElement<Element>(page.m_root, "element", canvasRect<float>(c.m_x, 10, c.m_width, 20));
        element->setIntegerPixels(c.m_integer);
        ASSERT_TRUE(page.frame());
        EXPECT_EQ(c.m_origin, pointText(tempMatrix(element), 0, 0));
        EXPECT_EQ(c.m_unfoldedWidth, element->getElement2DReserved()->getUnfoldedRect().width);
        EXPECT_EQ(30.0f, element->getElement2DReserved()->getUnfoldedRect().height);
    }
    // A NaN coordinate stays NaN instead of going through an integer.
    Page<float> page;
    Element* element = addCanvasElement<Element>(page.m_root, "element", canvasRect<float>(0, 0, 10, 10));
    element->setIntegerPixels(1);
    element->getMutableCanvasRect().x = std::numeric_limits<float>::quiet_NaN();
    // The width of 10 becomes 1e31, while 64-bit integers end near 9.2e18. In C++, converting a
    // NaN or an out-of-range float to an integer is undefined, so the truncation must leave such
    // values alone.
    page.m_engine->setDisplayScaling(1e30);
    ASSERT_TRUE(page.frame());
    const qor::Vector3<float> origin = tempMatrix(element) * qor::Vector3<float>(0, 0, 1);
    EXPECT_TRUE(std::isnan(origin.x));
    // Far beyond any integer, and kept.
    EXPECT_FLOAT_EQ(1e31f, element->getElement2DReserved()->getUnfoldedRect().width);
}

TEST_F(LayoutTest, MatrixMapsAPointInItsDocumentedOrder)
{
    Page<float> page;
    page.m_scene->setViewport(qor::Rect<float>(20, 10, 800, 600));
    page.m_engine->setDisplayScaling(2);
    // The values differ from each other and the scale is uneven, so that a swapped step shows.
    // Rotating before scaling, for example, would turn (-9, -12) into (-12, 9) and then (-24, 9),
    // not (-12, 18). The display scaling applies to the canvas position and the origin, but not to
    // the viewport offset or the transform's position.
    Element* element = addCanvasElement<Element>(page.m_root, "element", canvasRect<float>(10, 20, 30, 40));
    element->getMutableCanvasRect().origin = qor::ExtVector2<float>(qor::Vector2<float>(5, 6), 0, 0);
    qor::Transform2D<float>& transform = element->getMutableTransform();
    transform.position = qor::Vector2<float>(3, 4);
    transform.rotation = 90;
    transform.scale = qor::Vector2<float>(2, 1);
    ASSERT_TRUE(page.frame());
    // (1, 0) - origin (10, 12) -> (-9, -12); scale -> (-18, -12); rotate by 90 degrees (y down) ->
    // (-12, 18); parent offset (20, 10) -> (8, 28); scaled position (20, 40) -> (28, 68); transform
    // position -> (31, 72).
    EXPECT_EQ("(31.000, 72.000)", pointText(tempMatrix(element), 1, 0));
    EXPECT_EQ(10.0f, element->getElement2DReserved()->getSolvedOrigin().x);
    EXPECT_EQ(12.0f, element->getElement2DReserved()->getSolvedOrigin().y);

    // A centred origin turns the element about its middle.
    element->getMutableCanvasRect().origin = qor::ExtVector2<float>(qor::Vector2<float>(0, 0), CENTER, CENTER);
    // The solved origin is half of the scaled size: 31 * 2 / 2 = 31 across and 40 * 2 / 2 = 40
    // down. Halving and truncating the odd width before scaling would give 30.
    element->getMutableCanvasRect().width = 31;
    ASSERT_TRUE(page.frame());
    EXPECT_EQ(31.0f, element->getElement2DReserved()->getSolvedOrigin().x);
    EXPECT_EQ(40.0f, element->getElement2DReserved()->getSolvedOrigin().y);
}

TEST_F(LayoutTest, ParentTransformIsOptional)
{
    // The two children have equal rects. The attached one adds its parent's position, 100 + 1 and
    // 100 + 2; the detached one keeps just its own (1, 2).
    Page<float> page;
    Element* parent = addCanvasElement<Element>(page.m_root, "parent", canvasRect<float>(100, 100, 50, 50));
    Element* attached = addCanvasElement<Element>(parent, "attached", canvasRect<float>(1, 2, 5, 5));
    Element* detached = addCanvasElement<Element>(parent, "detached", canvasRect<float>(1, 2, 5, 5));
    attached->setParentTransform(1);
    detached->setParentTransform(0);
    ASSERT_TRUE(page.frame());
    EXPECT_EQ("(101.000, 102.000)", pointText(tempMatrix(attached), 0, 0));
    EXPECT_EQ("(1.000, 2.000)", pointText(tempMatrix(detached), 0, 0));
}

TEST_F(LayoutTest, ShapeClassStepsSizeTheDrawingRect)
{
    Page<float> page;
    qor::RectElement2D<float>* stretched =
        addCanvasElement<qor::RectElement2D<float> >(page.m_root, "stretched", canvasRect<float>(0, 0, 200, 100));
    // Stretching scales the drawn rect to the canvas: 200 / 100 = 2 across and 100 / 50 = 2 down.
    stretched->setRect(qor::Rect<float>(0, 0, 100, 50));
    stretched->setStretchToCanvas(1);
    qor::RectElement2D<float>* flat =
        addCanvasElement<qor::RectElement2D<float> >(page.m_root, "flat", canvasRect<float>(0, 0, 200, 100));
    // A width of 0 leaves nothing to divide by, and the x scale is expected to stay at 1.
    flat->setRect(qor::Rect<float>(0, 0, 0, 50));
    flat->setStretchToCanvas(1);
    qor::RectElement2D<float>* fitted =
        addCanvasElement<qor::RectElement2D<float> >(page.m_root, "fitted", canvasRect<float>(0, 0, 60, 30));
    // Fitting takes only the size from the canvas; the rect keeps its own position (3, 4).
    fitted->setRect(qor::Rect<float>(3, 4, 1, 1));
    fitted->setFitRectToCanvasSize(1);
    qor::FramedRectElement2D<float>* framed =
        addCanvasElement<qor::FramedRectElement2D<float> >(page.m_root, "framed", canvasRect<float>(0, 0, 200, 120));
    // The outer rect grows from 100 by 60 to the canvas's 200 by 120. The filled rect grows by the
    // same 100 and 60, to 190 by 110, so the border of 5 keeps its thickness on each side.
    framed->setOuterRect(qor::Rect<float>(0, 0, 100, 60));
    framed->setFilledRect(qor::Rect<float>(5, 5, 90, 50));
    // Without a canvas rect this child fills what its parent offers, which makes the frame's inner
    // area readable from outside.
    Element* inside = addElement<Element>(framed, "inside");
    ASSERT_TRUE(page.frame());

    EXPECT_EQ("(2.000, 0.000)", pointText(tempMatrix(stretched), 1, 0));
    EXPECT_EQ("(0.000, 2.000)", pointText(tempMatrix(stretched), 0, 1));
    EXPECT_EQ("(1.000, 0.000)", pointText(tempMatrix(flat), 1, 0));
    EXPECT_EQ("(3, 4, 60, 30)", rectText(fitted->getElement2DReserved()->getUnfoldedRect()));
    EXPECT_EQ("(0, 0, 200, 120)", rectText(framed->getElement2DReserved()->getUnfoldedRect()));
    EXPECT_EQ("(5, 5, 190, 110)", rectText(solvedRect<float>(inside)));
}

TEST_F(LayoutTest, FitRectToImageSizeRefreshesTheMaterialWhenAsked)
{
    Page<float> page;
    engineTest::FixedSizeGraphicsContext* context = new engineTest::FixedSizeGraphicsContext();
    engineTest::RecordingGraphicsEngine* graphics = new engineTest::RecordingGraphicsEngine();
    page.m_engine->setGraphicsContext(context);
    page.m_engine->setGraphicsEngine(graphics);
    // Makes the context report the image as out of date, which is what should send a material
    // update to the graphics engine.
    context->m_imageNeedsUpdate = 1;
    qor::RectElement2D<float>* picture =
        addCanvasElement<qor::RectElement2D<float> >(page.m_root, "picture", canvasRect<float>(0, 0, 10, 10));
    picture->setFitRectToImageSize(1);
    qor::IGraphicsAttribute* fill = qor_createObject<qor::IGraphicsAttribute>();
    ASSERT_NE(nullptr, fill);
    picture->setGraphicsAttribute(0, fill);
    // The element must hold its own reference from here on. If it did not keep the attribute, the
    // check below skips the test.
    fill->release();
    if (picture->getGraphicsAttribute(0) == nullptr) GTEST_SKIP() << "the rect keeps no fill attribute";
    ASSERT_TRUE(page.frame());
    // The canvas rect is 10 by 10, so a size of 64 by 32 can only come from the image.
    EXPECT_EQ("(0, 0, 64, 32)", rectText(picture->getRect()));
    ASSERT_EQ(3u, graphics->m_calls.size());
    EXPECT_EQ("beginIteration()", graphics->m_calls[0]);
    // Finding the text at position 0 means that the call starts with it; the arguments behind it
    // are left open.
    EXPECT_EQ(0u, graphics->m_calls[1].find("updateMaterialAssociatedToAttribute("));
    EXPECT_EQ("endIteration()", graphics->m_calls[2]);
    // The engine lets go of both helpers before the test gives up its references. The recorded
    // calls have been read by then.
    page.m_engine->setGraphicsContext(nullptr);
    page.m_engine->setGraphicsEngine(nullptr);
    context->release();
    graphics->release();
}

TEST_F(LayoutTest, DockingSeparatorsAreSolvedInTheLayoutsParentRectAndSegmentsMeet)
{
    // The two facing children are added in both orders. Their flag words must come out the same
    // either way, and only the order of the segments may follow the order of the children.
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left first" : "right first");
        Page<float> page;
        DockingLayout* docking =
            addCanvasElement<DockingLayout>(page.m_root, "docking", canvasRect<float>(50, 0, 200, 100));
        // 100 left of the far edge of the rect it is laid out in (the 800-wide page).
        addVSeparator(docking, -100, 1);
        addVSeparator(docking, 30, 0);
        // With no thickness the lone child can be expected exactly on the second separator, at x
        // 30.
        docking->setThickness(0);
        const Canvas left = canvasRect<float>(0, 0, 0, 40, 0, 0, 22);
        const Canvas right = canvasRect<float>(0, 50, 0, 40, 16, 0, 8);
        addCanvasElement<Element>(docking, "first", leftFirst ? left : right);
        addCanvasElement<Element>(docking, "second", leftFirst ? right : left);
        Element* lone = addCanvasElement<Element>(docking, "lone", canvasRect<float>(0, 7, 5, 9, 17));
        ASSERT_TRUE(page.frame());
        const qor::DockingLayoutElement2DReserved<float>* reserved = docking->getDockingLayoutElement2DReserved();
        ASSERT_EQ(2u, reserved->getSolvedVSeparators().getSize());
        // The distance counts from the far edge of the page, 800 - 100 = 700. Within the layout's
        // own 200 it would be 100.
        EXPECT_EQ(700.0f, reserved->getSolvedVSeparators().getData()[0]);
        EXPECT_EQ(30.0f, reserved->getSolvedVSeparators().getData()[1]);
        EXPECT_EQ(0u, reserved->getSolvedHSeparators().getSize());
        // A segment carries the y and height of the child that touches the separator: the lone
        // child at y 7 with height 9 gives (7, 9).
        const std::string segments = segmentsText(reserved->getVSeparatorSegments());
        EXPECT_EQ(leftFirst ? "(0, 40) C0000000 (50, 40) C0000000 (7, 9) 80000001"
                            : "(50, 40) C0000000 (0, 40) C0000000 (7, 9) 80000001",
                  segments);
        EXPECT_EQ(30.0f, solvedRect<float>(lone).x);
        // Rebuilt, not accumulated, each frame.
        ASSERT_TRUE(page.frame());
        EXPECT_EQ(segments, segmentsText(reserved->getVSeparatorSegments()));
    }
}

namespace {

// A page of every element class the element matrix tells apart, with neighbours, nesting and a
// framed rect's inner area; both copies of a twin are built alike.
void buildRememberedPage(qor::IElement* root)
{
    Element* plain = addCanvasElement<Element>(root, "plain", canvasRect<float>(10, 20, 30, 40));
    // The fractions give the change to integer pixels something to cut off.
    addCanvasElement<Element>(plain, "nested", canvasRect<float>(1.25f, 2.5f, 10, 10, 0, 0, 0, 0));
    // It starts where its neighbour ends, 1.25 + 10 + 3 = 14.25. Changing the neighbour's width
    // must move it although none of its own inputs differ.
    addCanvasElement<Element>(plain, "after", canvasRect<float>(3, 0, 7, 5, PREV_RIGHT));
    auto* rect = addCanvasElement<qor::RectElement2D<float> >(root, "rect", canvasRect<float>(50, 60, 70, 80));
    rect->setRect(qor::Rect<float>(1, 2, 35, 40));
    auto* framed = addCanvasElement<qor::FramedRectElement2D<float> >(root, "framed", canvasRect<float>(5, 5, 200, 120));
    framed->setOuterRect(qor::Rect<float>(0, 0, 100, 60));
    framed->setFilledRect(qor::Rect<float>(5, 5, 90, 50));
    addCanvasElement<Element>(framed, "inside", canvasRect<float>(0, 0, 20, 20, CENTER, CENTER));
    auto* text = addCanvasElement<qor::TextElement2D<float> >(root, "text", canvasRect<float>(7, 9, 50, 12));
    text->setRect(qor::Rect<float>(0, 0, 25, 6));
    auto* shape = addCanvasElement<qor::ShapeElement2D<float> >(root, "shape", canvasRect<float>(300, 10, 40, 40));
    shape->setCropRect(qor::Rect<float>(-5, -5, 10, 10));
}

template <class E = Element>
E* named(qor::IElement* root, const char* name)
{
    // The cast gives null when nothing has that name or the class is not E. Callers use the result
    // at once, so the name must exist on the page and E must match.
    return dynamic_cast<E*>(root->findByNameAndIndex(qor::String(name), 0, 1));
}

// Every result the pass leaves on an element, bit for bit, with the flattened list.
std::string layoutBits(engineTest::Page<float>& page)
{
    // Raw bytes are compared rather than numbers: 0.0 and -0.0 count as different, while two NaNs
    // with the same bits count as equal, which a comparison with == would get wrong both ways.
    std::string bits = page.listing();
    for (auto it = page.entries().beginConst(); it != page.entries().endConst(); ++it) {
        qor::IElement2D<float>* element = dynamic_cast<qor::IElement2D<float>*>(it->m_element);
        const qor::Element2DReserved<float>* reserved = element->getElement2DReserved();
        const qor::Matrix3x3<float> matrix = reserved->getTempMatrix();
        const qor::Rect<float> rects[] = {reserved->getSolvedRect(), reserved->getParentSolvedRect(),
                                           reserved->getUnfoldedRect(), reserved->getContentRect()};
        const qor::Vector2<float> origin = reserved->getSolvedOrigin();
        bits.append(reinterpret_cast<const char*>(matrix.v), sizeof(matrix.v));
        bits.append(reinterpret_cast<const char*>(rects), sizeof(rects));
        // The coordinates go in one by one, so nothing but the two floats reaches the string.
        bits.append(reinterpret_cast<const char*>(&origin.x), sizeof(float));
        bits.append(reinterpret_cast<const char*>(&origin.y), sizeof(float));
        // This clears the signal, so a page may be read only once per frame; a second call would
        // return different bits.
        bits.push_back(char(element->consumePendingResizeSignal()));
    }
    return bits;
}

} // namespace

// The engine keeps what it solved for the next frame; whatever changes between frames, a page laid
// out by that engine ends every frame bit for bit like its twin laid out by a new engine each frame.
TEST_F(LayoutTest, RememberedResultsFollowEveryChangeOfTheirInputs)
{
    typedef std::function<void(engineTest::Page<float>&)> Change;
    const struct {
        const char* m_what;
        Change m_change;
    } changes[] = {
        {"nothing", [](engineTest::Page<float>&) {}},
        {"position", [](engineTest::Page<float>& p) { named(p.m_root, "plain")->getMutableTransform().position.x = 4; }},
        {"negative zero",
         [](engineTest::Page<float>& p) { named(p.m_root, "plain")->getMutableTransform().position.x = -0.0f; }},
        {"rotation", [](engineTest::Page<float>& p) { named(p.m_root, "rect")->getMutableTransform().rotation = 30; }},
        {"scale", [](engineTest::Page<float>& p) { named(p.m_root, "text")->getMutableTransform().scale.y = 2; }},
        {"base matrix",
         [](engineTest::Page<float>& p) { named(p.m_root, "shape")->getMutableTransform().baseMatrix.v[6] = 5; }},
        {"canvas", [](engineTest::Page<float>& p) { named(p.m_root, "framed")->getMutableCanvasRect().width = 150; }},
        {"anchor", [](engineTest::Page<float>& p) { named(p.m_root, "nested")->getMutableCanvasRect().xAnchor = CENTER; }},
        {"limit", [](engineTest::Page<float>& p) { named(p.m_root, "rect")->getMutableCanvasRect().maxWidth = 20; }},
        {"origin",
         [](engineTest::Page<float>& p) { named(p.m_root, "rect")->getMutableCanvasRect().origin.xAnchor = CENTER; }},
        {"integer pixels", [](engineTest::Page<float>& p) { named(p.m_root, "nested")->setIntegerPixels(1); }},
        {"stretch", [](engineTest::Page<float>& p) { named(p.m_root, "rect")->setStretchToCanvas(1); }},
        {"own rect",
         [](engineTest::Page<float>& p) {
             // The value is written through a reference, past any setter, so a remembered result
             // has to be checked against the rect's current contents.
             named<qor::RectElement2D<float> >(p.m_root, "rect")->getMutableRect().width = 10;
         }},
        {"fit to canvas",
         [](engineTest::Page<float>& p) { named<qor::RectElement2D<float> >(p.m_root, "rect")->setFitRectToCanvasSize(1); }},
        {"filled rect",
         [](engineTest::Page<float>& p) {
             named<qor::FramedRectElement2D<float> >(p.m_root, "framed")->getMutableFilledRect().x = 9;
         }},
        {"text rect",
         [](engineTest::Page<float>& p) { named<qor::TextElement2D<float> >(p.m_root, "text")->getMutableRect().y = 3; }},
        {"crop rect", [](engineTest::Page<float>& p) { named(p.m_root, "shape")->getMutableCropRect().width = 30; }},
        {"neighbour", [](engineTest::Page<float>& p) { named(p.m_root, "nested")->getMutableCanvasRect().width = 12; }},
        {"viewport", [](engineTest::Page<float>& p) { p.m_scene->setViewport(qor::Rect<float>(3, 4, 640, 480)); }},
        {"display scaling", [](engineTest::Page<float>& p) { p.m_engine->setDisplayScaling(1.5); }},
        {"NaN", [](engineTest::Page<float>& p) {
             named(p.m_root, "text")->getMutableCanvasRect().x = std::numeric_limits<float>::quiet_NaN();
         }},
        {"order",
         [](engineTest::Page<float>& p) {
             Element* rect = named(p.m_root, "rect");
             // The extra reference keeps the element alive between its removal and its return to
             // the list, where it becomes the last child. It is given back afterwards.
             rect->addRef();
             p.m_root->remove(rect);
             p.m_root->pushBack(rect);
             rect->release();
         }},
        {"hidden", [](engineTest::Page<float>& p) { named(p.m_root, "plain")->setVisible(0); }},
    };
    engineTest::Page<float> kept;
    engineTest::Page<float> fresh;
    buildRememberedPage(kept.m_root);
    buildRememberedPage(fresh.m_root);
    // Changes are not undone, so each row works on the page that the rows before it left. Hiding
    // comes last because it takes a whole subtree out of the comparison. Some rows, such as the
    // viewport and the display scaling, touch no element at all, and the remembered results must
    // still follow them.
    for (const auto& change : changes) {
        change.m_change(kept);
        change.m_change(fresh);
        // Twice: once with the change, once more with everything as the frame before left it.
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(kept.frame());
            // A new engine has nothing remembered, so its result serves as the reference for the
            // kept one.
            qor::GenericEngine2D* engine = new qor::GenericEngine2D();
            engine->setResourcesHandler(fresh.m_handler);
            engine->setCurrentScene(fresh.m_scene);
            // The scaling lives on the engine, not on the page's elements. It has to be copied
            // before the old engine is released, or the scaling change would be lost with it.
            engine->setDisplayScaling(fresh.m_engine->getDisplayScaling());
            fresh.m_engine->release();
            fresh.m_engine = engine;
            ASSERT_TRUE(fresh.frame());
            EXPECT_EQ(layoutBits(fresh), layoutBits(kept)) << change.m_what << ", frame " << frame;
        }
    }
}
