// The anchored layout solvers: solveRect as one table run for every scalar instance, then
// solvePosition, solveVector and solveBox.
#include "qor_array.h"
#include "qor_geometry.h"

#include "test_runtimeSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What `operation` printed (the short log form, as no application data is set).
template <typename Operation> std::string capturedOutput(Operation operation) {
    // The capture must be started and collected as a pair around the operation, because gtest
    // allows one standard output capture at a time. The collected text is removed from the normal
    // test output.
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
}

// Marks a field of `result` that the solver must leave as it was.
const double UNTOUCHED = -7;

// One solveRect case. Values are given as doubles and converted to each instance's scalar; the
// integer instances expect `integer`, the floating-point ones `real` (both set by expect()).
struct SolveCase {
    // The setters below return the case itself, so a table row can be written as one chained
    // expression that names just the values differing from the defaults.
    explicit SolveCase(const char* caseName) : name(caseName) {}

    SolveCase& own(double x, double y, double w, double h) { ownRect = {x, y, w, h}; return *this; }
    // The numbers are indexes into the anchor name lists. Width 8 is RIGHT, for example: with x 10
    // and width -10 in a parent 200 wide, the edge lies at 200 - 10 = 190 and the width becomes
    // 190 - 10 = 180.
    SolveCase& anchors(int x, int y, int w, int h) { anchorBytes = {x, y, w, h}; return *this; }
    // The minimum is tested first and the maximum applies only if that test did not. With minimum
    // 100 and maximum 50, a width of 70 becomes 100 while a width of 120 becomes 50.
    SolveCase& limits(double minW, double maxW, double minH, double maxH) { limitValues = {minW, maxW, minH, maxH}; return *this; }
    SolveCase& parent(double x, double y, double w, double h) { parentRect = {x, y, w, h}; return *this; }
    SolveCase& prev(double x, double y, double w, double h) { prevRect = {x, y, w, h}; return *this; }
    SolveCase& next(double x, double y, double w, double h) { nextRect = {x, y, w, h}; return *this; }
    // Content size feeds the aspect anchors. In a 100 by 100 parent, content of 50 by 40 keeps its
    // size under the upper limit anchor but grows to 100 by 80 under the lower limit anchor.
    SolveCase& content(double w, double h) { contentSize = {w, h}; return *this; }
    // The flag is kept apart from the values because it decides whether the solver gets a list or
    // a null pointer. Without a usable entry, as with separator 3 of two or of none, the own value
    // 5 is expected unchanged.
    SolveCase& vSeparators(std::vector<double> positions) { vList = positions; hasV = true; return *this; }
    SolveCase& hSeparators(std::vector<double> positions) { hList = positions; hasH = true; return *this; }
    // A full margin applies at an edge lying on the parent's edge and half of it at other edges.
    // For x 100 and width 100 in a parent 200 wide, margin 10 gives a left edge of 105 and a right
    // edge of 190, so the width is 85.
    SolveCase& withMargin(double value) { margin = value; return *this; }
    // Sets both expectations at once. A row whose results differ by scalar kind calls the two
    // setters below instead; one way or the other both must be filled, since the test reads four
    // elements from the chosen list.
    SolveCase& expect(double x, double y, double w, double h) { real = integer = {x, y, w, h}; return *this; }
    SolveCase& expectReal(double x, double y, double w, double h) { real = {x, y, w, h}; return *this; }
    SolveCase& expectInteger(double x, double y, double w, double h) { integer = {x, y, w, h}; return *this; }
    // A failing row still needs expect(), because the solver may already have written some fields
    // before it stopped.
    SolveCase& fails(const char* message) { solved = false; warning = message; return *this; }

    const char* name;
    std::vector<double> ownRect = {0, 0, 0, 0};
    std::vector<int> anchorBytes = {0, 0, 0, 0};
    // Order is minimum width, maximum width, minimum height, maximum height. The zero minimum is
    // what turns a negative size into 0; the row that expects height -15 lowers its minimum height
    // to -100 for that reason.
    std::vector<double> limitValues = {0, 65536, 0, 65536};
    std::vector<double> parentRect = {0, 0, 200, 100};
    std::vector<double> prevRect = {0, 0, 0, 0};
    std::vector<double> nextRect = {0, 0, 0, 0};
    std::vector<double> contentSize = {0, 0};
    std::vector<double> vList, hList;
    bool hasV = false, hasH = false;
    double margin = 0;
    bool solved = true;
    std::string warning;
    std::vector<double> real, integer;
};

// The rows show the order of the solver's steps. Width and height come first, then x, then y, so
// an unknown height anchor leaves a finished width of 205 beside untouched fields. Anchor 14 needs
// the final width, so it holds 0 until the limits and margin are done. With x 100, width 50 and
// margin 10, the held 0 counts as the parent's left edge, the edges become 10 and 45, the width
// 35, and x is then 200 - 35 = 165.
std::vector<SolveCase> solveRectCases() {
    // Width anchor 20 wraps a rectangle that passes the parent's right edge. Behind a neighbour
    // ending at 180, a width of 40 reaches 220, beyond 200, so x returns to 0 and y 5 moves down
    // by the height 30 to 35. At y 0 the move goes up, to -30. A width of 20 ends exactly at 200
    // and stays. The move uses the height as stored, not as solved: a stored -60 gives 5 - 60 =
    // -55 although the solved height is 40.
    return {
        SolveCase("plain values").own(10, 20, 50, 30).expect(10, 20, 50, 30),
        SolveCase("right edge becomes a length").own(10, 0, -10, 0).anchors(0, 0, 8, 0).expect(10, 0, 180, 0),
        SolveCase("centre of an odd parent").anchors(2, 2, 0, 0).parent(0, 0, 101, 7)
            .expectReal(50.5, 3.5, 0, 0).expectInteger(50, 3, 0, 0),
        SolveCase("percent truncates toward zero").own(-150, 0, 0, 0).anchors(3, 0, 0, 0).parent(0, 0, 1, 100)
            .expectReal(-1.5, 0, 0, 0).expectInteger(-1, 0, 0, 0),
        SolveCase("ratio, width limits").own(0, 0, 4, 3).anchors(0, 0, 3, 3).parent(0, 0, 100, 100).expect(0, 0, 100, 75),
        SolveCase("ratio, height limits").own(0, 0, 4, 3).anchors(0, 0, 3, 3).parent(0, 0, 200, 100)
            .expectReal(0, 0, 400.0 / 3.0, 100).expectInteger(0, 0, 133, 100),
        SolveCase("upper limit, small content").anchors(0, 0, 5, 5).parent(0, 0, 100, 100).content(50, 40).expect(0, 0, 50, 40),
        SolveCase("upper limit, large content").anchors(0, 0, 5, 5).parent(0, 0, 100, 100).content(200, 100).expect(0, 0, 100, 50),
        SolveCase("lower limit, small content").anchors(0, 0, 6, 6).parent(0, 0, 100, 100).content(50, 40).expect(0, 0, 100, 80),
        SolveCase("lower limit, wide content").anchors(0, 0, 6, 6).parent(0, 0, 100, 100).content(150, 40).expect(0, 0, 150, 40),
        SolveCase("aspect of an unmeasured content").anchors(0, 0, 4, 4).content(0, 0).expect(0, 0, 200, 0),
        SolveCase("ratio of a zero height").own(0, 0, -4, 0).anchors(0, 0, 3, 3).expect(0, 0, 0, 100),
        SolveCase("ratio of a zero size").anchors(0, 0, 3, 3).expect(0, 0, 200, 0),
        SolveCase("separator 3 of two").own(5, 0, 0, 0).anchors(18, 0, 0, 0).vSeparators({10, 20}).expect(5, 0, 0, 0),
        SolveCase("separator 3 of none").own(5, 0, 0, 0).anchors(18, 0, 0, 0).expect(5, 0, 0, 0),
        SolveCase("separator 3 of three").own(5, 0, 0, 0).anchors(18, 0, 0, 0).vSeparators({10, 20, 30}).expect(35, 0, 0, 0),
        SolveCase("separator edges").own(10, -20, 5, 0).anchors(0, 17, 22, 23).vSeparators({60}).hSeparators({30, 80})
            .expect(10, 60, 55, 20),
        SolveCase("margin at the parent edges").own(0, 0, 200, 100).withMargin(10).expect(10, 10, 180, 80),
        SolveCase("margin between neighbours").own(100, 0, 100, 100).withMargin(10).expect(105, 10, 85, 80),
        SolveCase("odd margin halves").own(20, 20, 50, 50).withMargin(5).expectReal(22.5, 22.5, 45, 45).expectInteger(22, 22, 46, 46),
        SolveCase("zero margin").own(0, 0, 200, 100).withMargin(0).expect(0, 0, 200, 100),
        SolveCase("negative margin").own(0, 0, 200, 100).withMargin(-5).expect(0, 0, 200, 100),
        SolveCase("below the minimum").own(0, 0, 20, 50).limits(30, 65536, 0, 40).expect(0, 0, 30, 40),
        SolveCase("at the limits").own(0, 0, 40, 30).limits(40, 40, 30, 30).expect(0, 0, 40, 30),
        SolveCase("minimum above maximum, below").own(0, 0, 70, 0).limits(100, 50, 0, 65536).expect(0, 0, 100, 0),
        SolveCase("minimum above maximum, above").own(0, 0, 120, 0).limits(100, 50, 0, 65536).expect(0, 0, 50, 0),
        SolveCase("default limits lift a negative width").own(50, 0, 0, 0).anchors(0, 0, 7, 0).expect(50, 0, 0, 0),
        SolveCase("percent minus own width").own(100, 0, 50, 0).anchors(14, 0, 0, 0).expect(150, 0, 50, 0),
        SolveCase("percent minus the limited width").own(100, 0, 20, 0).anchors(14, 0, 0, 0).limits(50, 65536, 0, 65536)
            .expect(150, 0, 50, 0),
        SolveCase("percent without own width").own(100, 0, 50, 0).anchors(15, 0, 0, 0).expect(151, 0, 50, 0),
        SolveCase("percent without own width at 0").own(0, 0, 50, 0).anchors(15, 0, 0, 0).expect(0, 0, 50, 0),
        SolveCase("late y anchors").own(0, 50, 0, 20).anchors(0, 14, 0, 0).expect(0, 30, 0, 20),
        // Anchor 14 holds 0 through the margin step, then takes its place on the final width.
        SolveCase("late anchors after the margin").own(100, 0, 50, 0).anchors(14, 0, 0, 0).withMargin(10)
            .limits(0, 65536, -100, 65536).expect(165, 10, 35, -15),
        SolveCase("wrap down").own(0, 5, 40, 30).anchors(6, 0, 20, 0).prev(100, 0, 80, 0).expect(0, 35, 40, 30),
        SolveCase("wrap up at y 0").own(0, 0, 40, 30).anchors(6, 0, 20, 0).prev(100, 0, 80, 0).expect(0, -30, 40, 30),
        SolveCase("exact fit does not wrap").own(0, 5, 20, 30).anchors(6, 0, 20, 0).prev(100, 0, 80, 0).expect(180, 5, 20, 30),
        SolveCase("wrap reads the stored height").own(0, 5, 40, -60).anchors(6, 0, 20, 1).prev(100, 0, 80, 0).expect(0, -55, 40, 40),
        SolveCase("right minus size after an edge width").own(10, 0, 0, 0).anchors(13, 0, 8, 0).expect(10, 0, 190, 0),
        SolveCase("bottom minus height").own(0, -5, 0, 30).anchors(0, 13, 0, 0).expect(0, 65, 0, 30),
        SolveCase("previous neighbour").own(1, 0, 5, 0).anchors(7, 0, 13, 0).prev(20, 10, 61, 30)
            .expectReal(51.5, 0, 66, 0).expectInteger(51, 0, 66, 0),
        SolveCase("neighbour percentages").own(50, 25, 50, 150).anchors(8, 12, 14, 19).prev(20, 10, 61, 30).next(150, 60, 40, 20)
            .expectReal(50.5, 65, 30.5, 30).expectInteger(50, 65, 30, 30),
        SolveCase("neighbour edges").own(10, 0, 0, 5).anchors(0, 0, 16, 10).prev(20, 10, 61, 30).next(150, 60, 40, 20)
            .expect(10, 0, 180, 15),
        SolveCase("neighbour centres").own(0, 0, 1, 0).anchors(11, 7, 17, 12).prev(20, 10, 61, 31).next(150, 60, 41, 20)
            .expectReal(170.5, 25.5, 1, 0).expectInteger(170, 25, 1, 0),
        SolveCase("next lengths").own(2, 3, 4, 5).anchors(9, 10, 18, 18).next(150, 60, 40, 20).expect(152, 83, 44, 25),
        SolveCase("absolute and parent sizes").own(3, 1, -20, 25).anchors(4, 4, 1, 2).parent(7, 9, 200, 100).expect(10, 10, 180, 25),
        SolveCase("content and centre edge").own(-50, 0, 5, -10).anchors(1, 0, 21, 9).content(33, 44).expect(150, 0, 38, 40),
        SolveCase("unknown width anchor").anchors(0, 0, 38, 0).fails("Unknown width anchor type:38")
            .expect(UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED),
        SolveCase("unknown height anchor").own(0, 0, 5, 0).anchors(0, 0, 8, 255).fails("Unknown height anchor type:255")
            .expect(UNTOUCHED, UNTOUCHED, 205, UNTOUCHED),
        SolveCase("unknown x anchor").own(0, 0, 5, 6).anchors(32, 0, 0, 0).fails("Unknown x anchor type:32")
            .expect(UNTOUCHED, UNTOUCHED, 5, 6),
        SolveCase("unknown y anchor").own(3, 0, 5, 6).anchors(14, 32, 0, 0).fails("Unknown y anchor type:32")
            .expect(0, UNTOUCHED, 5, 6),
    };
}

template <typename T> class GeometrySolveRectTable : public ::testing::Test {};
// Two integer and two floating-point scalars, so the table checks both the truncating and the
// exact expectations.
typedef ::testing::Types<int, long, float, double> ScalarTypes;
TYPED_TEST_SUITE(GeometrySolveRectTable, ScalarTypes);

template <typename T> qor::Rect<T> makeRect(const std::vector<double>& values) {
    return qor::Rect<T>(T(values[0]), T(values[1]), T(values[2]), T(values[3]));
}

template <typename T> void fillArray(qor::Array<T>& array, const std::vector<double>& values) {
    for (double value : values) array.pushBack(T(value));
}

// Builds a fresh rectangle from each row, solves it while capturing the output, then compares the
// return value, the log and the four fields. The row name in the trace identifies the failing row,
// as the assertions are shared.
TYPED_TEST(GeometrySolveRectTable, Table) {
    typedef TypeParam T;
    for (const SolveCase& c : solveRectCases()) {
        SCOPED_TRACE(c.name);
        qor::ExtRect<T> rect;
        // Assigns just the base part of the rectangle. Anchors and limits belong to the derived
        // type and are set one by one below.
        static_cast<qor::Rect<T>&>(rect) = makeRect<T>(c.ownRect);
        rect.xAnchor = static_cast<unsigned char>(c.anchorBytes[0]);
        rect.yAnchor = static_cast<unsigned char>(c.anchorBytes[1]);
        rect.widthAnchor = static_cast<unsigned char>(c.anchorBytes[2]);
        rect.heightAnchor = static_cast<unsigned char>(c.anchorBytes[3]);
        rect.minWidth = T(c.limitValues[0]);
        rect.maxWidth = T(c.limitValues[1]);
        rect.minHeight = T(c.limitValues[2]);
        rect.maxHeight = T(c.limitValues[3]);
        qor::Array<T> vList, hList;
        fillArray(vList, c.vList);
        fillArray(hList, c.hList);

        // The result starts with the marker in all four fields, so a field that the solver skipped
        // can be told from one it solved to 0.
        const T untouched = static_cast<T>(UNTOUCHED);
        qor::Rect<T> result(untouched, untouched, untouched, untouched);
        bool_t solved = 0;
        // Output is captured for successful rows too, since those must print nothing.
        const std::string log = capturedOutput([&] {
            // The horizontal separator list comes before the vertical one, the reverse of the x
            // before y order used elsewhere. Both have the same pointer type, so swapping them
            // would still build.
            solved = rect.solveRect(result, makeRect<T>(c.parentRect), makeRect<T>(c.prevRect), makeRect<T>(c.nextRect),
                                    qor::RectSize<T>(T(c.contentSize[0]), T(c.contentSize[1])), c.hasH ? &hList : nullptr,
                                    c.hasV ? &vList : nullptr, T(c.margin));
        });
        EXPECT_EQ(solved, c.solved ? 1 : 0);
        EXPECT_EQ(log, c.warning.empty() ? std::string() : "WARNING: " + c.warning + "\n");
        // Integer scalars drop fractions at each division: a margin of 5 has a half of 2, which
        // gives width 50 - 4 = 46, where floating-point gives 45.
        const std::vector<double>& expected = std::is_integral<T>::value ? c.integer : c.real;
        // The comparison is exact. Expected values are converted to the tested scalar first, so a
        // fraction such as 400 / 3 is rounded to that type before it is compared.
        EXPECT_EQ(result.x, T(expected[0]));
        EXPECT_EQ(result.y, T(expected[1]));
        EXPECT_EQ(result.width, T(expected[2]));
        EXPECT_EQ(result.height, T(expected[3]));
    }
}

// The warning names the solver by its full signature.
TEST(GeometrySolveRect, WarningSignature) {
    qor::ExtRect<float> rect;
    // 38 is the first number past the width anchors. Width is solved first, so the call stops
    // there and zero rectangles are enough for the other arguments.
    rect.widthAnchor = 38;
    qor::Rect<float> result, zero;
    runtime_test::LoggedRun run;
    EXPECT_EQ(rect.solveRect(result, zero, zero, zero, qor::RectSize<float>(), nullptr, nullptr, 0.0f), 0);
    // The expected text holds the parameter types, the const qualifier and the scalar, so a change
    // to the signature of solveRect must be repeated in this string and in the test below.
    EXPECT_TRUE(run.hasWarning("bool_t qor::ExtRect<T>::solveRect(qor::Rect<T>&, const qor::Rect<T>&, const qor::Rect<T>&, "
                               "const qor::Rect<T>&, const qor::RectSize<T>&, const qor::Array<T>*, const qor::Array<T>*, T) "
                               "const [with T = float; bool_t = unsigned char]",
                               "Unknown width anchor type:38"))
        << run.logText();
}

TEST(GeometrySolveRect, WarningSignatureOfTheLongInstance) {
    qor::ExtRect<long> rect;
    // 40 is past the last y anchor, 31. As y is solved last, the default width, height and x
    // anchors must succeed before this warning can appear.
    rect.yAnchor = 40;
    qor::Rect<long> result, zero;
    runtime_test::LoggedRun run;
    EXPECT_EQ(rect.solveRect(result, zero, zero, zero, qor::RectSize<long>(), nullptr, nullptr, 0L), 0);
    EXPECT_TRUE(run.hasWarning("bool_t qor::ExtRect<T>::solveRect(qor::Rect<T>&, const qor::Rect<T>&, const qor::Rect<T>&, "
                               "const qor::Rect<T>&, const qor::RectSize<T>&, const qor::Array<T>*, const qor::Array<T>*, T) "
                               "const [with T = long int; bool_t = unsigned char]",
                               "Unknown y anchor type:40"))
        << run.logText();
}

// Integer products are formed wide: no overflow, and the quotient is exact.
TEST(GeometrySolveRect, IntegerProductsDoNotOverflow) {
    qor::ExtRect<int> rect;
    // 50 percent of 2000000000 forms the product 100000000000, far beyond 32 bits, although the
    // quotient 1000000000 fits again.
    rect.x = 50;
    rect.xAnchor = 3;  // PARENT_WIDTH_PERCENT
    rect.width = 3;
    rect.height = 2;
    rect.widthAnchor = 3;  // RATIO
    rect.heightAnchor = 3;
    // The limits are raised above the expected sizes; otherwise clamping would replace the
    // 1500000000 that the ratio has to produce.
    rect.maxWidth = INT_MAX;
    rect.maxHeight = INT_MAX;
    const qor::Rect<int> parent(0, 0, 2000000000, 1000000000);
    qor::Rect<int> result;
    // The parent also stands in for both neighbours, as none of these anchors refers to one.
    // ASSERT stops the test here because the fields mean nothing after a failed solve.
    ASSERT_EQ(rect.solveRect(result, parent, parent, parent, qor::RectSize<int>(), nullptr, nullptr, 0), 1);
    EXPECT_EQ(result.x, 1000000000);
    // A 3 to 2 ratio in a 2000000000 by 1000000000 parent is limited by the height, so the width
    // is 1000000000 * 3 / 2.
    EXPECT_EQ(result.width, 1500000000);
    EXPECT_EQ(result.height, 1000000000);

    // Repeats the check for 64-bit values: 3 times 4000000000000000000 exceeds the largest signed
    // 64-bit number, so the product needs a wider type before the division by 100.
    qor::ExtRect<long> wide;
    wide.x = 3;
    wide.xAnchor = 3;
    const qor::Rect<long> hugeParent(0, 0, 4000000000000000000L, 1);
    qor::Rect<long> wideResult;
    ASSERT_EQ(wide.solveRect(wideResult, hugeParent, hugeParent, hugeParent, qor::RectSize<long>(), nullptr, nullptr, 0L), 1);
    EXPECT_EQ(wideResult.x, 120000000000000000L);
}

// ---- Anchored positions: parent rect (10, 20, 200, 100).

template <typename T> class GeometrySolvePosition : public ::testing::Test {};
typedef ::testing::Types<float, double> RealTypes;
TYPED_TEST_SUITE(GeometrySolvePosition, RealTypes);

TYPED_TEST(GeometrySolvePosition, ParentAnchors) {
    typedef TypeParam T;
    const qor::Rect<T> parent(10, 20, 200, 100);
    // The own values are 25 for x and -10 for y. Anchors 0 to 3 give positions relative to the
    // parent, so its origin is not added: RIGHT gives 200 + 25 = 225. ABSOLUTE adds the origin
    // instead, giving 10 + 25 = 35 and 20 - 10 = 10.
    const struct { unsigned char anchor; T x; T y; } cases[] = {
        {0, 25, -10}, {1, 225, 90}, {2, 125, 40}, {3, 50, -10}, {4, 35, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        T outX = -1, outY = -1;
        EXPECT_EQ(qor::ExtPositionX<T>(25, c.anchor).solvePosition(outX, parent), 1);
        EXPECT_EQ(qor::ExtPositionY<T>(-10, c.anchor).solvePosition(outY, parent), 1);
        EXPECT_EQ(outX, c.x);
        EXPECT_EQ(outY, c.y);
    }
    // 5 and 16 are named anchors, but they refer to a previous neighbour and a separator list,
    // which this call does not receive. 200 has no name at all. The three fail alike and leave the
    // output at 77.
    for (unsigned char anchor : {5, 16, 200}) {
        T out = 77;
        EXPECT_EQ(qor::ExtPositionX<T>(25, anchor).solvePosition(out, parent), 0);
        EXPECT_EQ(qor::ExtPositionY<T>(25, anchor).solvePosition(out, parent), 0);
        EXPECT_EQ(out, T(77));
    }
}

// ---- Anchored vectors

TEST(GeometrySolveVector, FloatAnchors) {
    const qor::Rect<float> rect(10, 20, 200, 100);
    qor::Vector2<float> out;
    EXPECT_EQ(qor::ExtVector2<float>(qor::Vector2<float>(25, -10), 1, 1).solveVector(out, qor::Vector2<float>(), rect), 1);
    EXPECT_EQ(out, qor::Vector2<float>(225, 90));
    EXPECT_EQ(qor::ExtVector2<float>(qor::Vector2<float>(25, -10), 4, 4).solveVector(out, qor::Vector2<float>(), rect), 1);
    EXPECT_EQ(out, qor::Vector2<float>(35, 10));
    // Anchor 5 adds the previous vector passed as the second argument: 25 + 5 = 30 and -10 + 7 =
    // -3. The parent rectangle has no part in it.
    EXPECT_EQ(qor::ExtVector2<float>(qor::Vector2<float>(25, -10), 5, 5).solveVector(out, qor::Vector2<float>(5, 7), rect), 1);
    EXPECT_EQ(out, qor::Vector2<float>(30, -3));
}

// Components are solved in the order x, y, z and written as they are solved. A failure in y
// therefore leaves the new x in place, while a failure in x leaves y unwritten even though its
// anchor could be solved.
TEST(GeometrySolveVector, StopsAtTheFirstUnsolvedComponent) {
    const qor::Rect<float> rect(10, 20, 200, 100);
    qor::Vector2<float> out(-1, -2);
    EXPECT_EQ(qor::ExtVector2<float>(qor::Vector2<float>(25, -10), 0, 6).solveVector(out, qor::Vector2<float>(), rect), 0);
    EXPECT_EQ(out, qor::Vector2<float>(25, -2));
    // Restores the markers, since the call above has already replaced x.
    out = qor::Vector2<float>(-1, -2);
    EXPECT_EQ(qor::ExtVector2<float>(qor::Vector2<float>(25, -10), 9, 0).solveVector(out, qor::Vector2<float>(), rect), 0);
    EXPECT_EQ(out, qor::Vector2<float>(-1, -2));

    qor::Vector3<float> out3(-1, -2, -3);
    const qor::Box<float> box(0, 0, 0, 10, 20, 50);
    // RIGHT gives 10 + 1 = 11 and CENTER gives 20 / 2 + 2 = 12 before the separator anchor 31
    // fails, so z alone keeps its marker.
    EXPECT_EQ(qor::ExtVector3<float>(qor::Vector3<float>(1, 2, 3), 1, 2, 31).solveVector(out3, qor::Vector3<float>(), box), 0);
    EXPECT_EQ(out3, qor::Vector3<float>(11, 12, -3));
}

TEST(GeometrySolveVector, IntegerHalvesAndPercentagesTruncate) {
    qor::Vector2<int> out;
    EXPECT_EQ(qor::ExtVector2<int>(qor::Vector2<int>(0, 0), 2, 2).solveVector(out, qor::Vector2<int>(), qor::Rect<int>(0, 0, 101, 7)), 1);
    EXPECT_EQ(out, qor::Vector2<int>(50, 3));
    // Truncation goes toward zero, not down: half of -5 is -2, and 33 percent of 30 is 9.9, which
    // becomes 9.
    EXPECT_EQ(qor::ExtVector2<int>(qor::Vector2<int>(0, 33), 2, 3).solveVector(out, qor::Vector2<int>(), qor::Rect<int>(0, 0, -5, 30)), 1);
    EXPECT_EQ(out, qor::Vector2<int>(-2, 9));
    // The percentage product does not overflow 32 bits.
    EXPECT_EQ(qor::ExtVector2<int>(qor::Vector2<int>(100, 0), 3, 0).solveVector(out, qor::Vector2<int>(), qor::Rect<int>(0, 0, INT_MAX, 0)), 1);
    EXPECT_EQ(out.x, INT_MAX);

    // The same centre anchors in floating point keep the halves that the first integer case drops.
    qor::Vector2<float> real;
    EXPECT_EQ(qor::ExtVector2<float>(qor::Vector2<float>(0, 0), 2, 2).solveVector(real, qor::Vector2<float>(), qor::Rect<float>(0, 0, 101, 7)), 1);
    EXPECT_EQ(real, qor::Vector2<float>(50.5f, 3.5f));
}

TEST(GeometrySolveVector, ThreeComponents) {
    qor::Vector3<double> out;
    const qor::Box<double> box(0, 0, 0, 10, 20, 50);
    // The three components use different anchors: right edge 10 + 1, centre 10 + 2, and 3 percent
    // of the depth 50, which is 1.5.
    EXPECT_EQ(qor::ExtVector3<double>(qor::Vector3<double>(1, 2, 3), 1, 2, 3).solveVector(out, qor::Vector3<double>(), box), 1);
    EXPECT_EQ(out, qor::Vector3<double>(11, 12, 1.5));
}

// ---- Anchored box

qor::ExtBox<float> makeBox(float x, float y, float z, float w, float h, float d) {
    qor::ExtBox<float> box;
    // Assigns the base part alone, so anchors and limits keep their defaults. Assigning a new
    // makeBox result to an existing box therefore also resets the anchors set on it earlier.
    static_cast<qor::Box<float>&>(box) = qor::Box<float>(x, y, z, w, h, d);
    return box;
}

TEST(GeometrySolveBox, DefaultBoxSolvesToZero) {
    // Starts from ones so that the zeros expected below must have been written. The parent has a
    // non-zero origin, which shows that the default position anchors do not add it.
    qor::Box<float> result(1, 1, 1, 1, 1, 1);
    EXPECT_EQ(qor::ExtBox<float>().solveBox(result, qor::Box<float>(100, 200, 300, 400, 500, 600)), 1);
    EXPECT_EQ(result, qor::Box<float>());
}

TEST(GeometrySolveBox, AnchorsAgainstTheParent) {
    const qor::Box<float> parent(100, 200, 300, 400, 500, 600);
    // Width to the right edge is 400 - 20 - 10 = 370, the centred y is 250 + 20 = 270, the
    // absolute z is 300 + 30 = 330, and 50 percent of height 500 is 250. Depth 70000 is cut to the
    // default maximum of 65535.
    qor::ExtBox<float> box = makeBox(10, 20, 30, -20, 50, 70000);
    box.widthAnchor = 8;   // RIGHT
    box.yAnchor = 2;       // CENTER
    box.zAnchor = 4;       // ABSOLUTE
    box.heightAnchor = 2;  // PARENT_HEIGHT_PERCENT
    qor::Box<float> result;
    EXPECT_EQ(box.solveBox(result, parent), 1);
    EXPECT_EQ(result, qor::Box<float>(10, 270, 330, 370, 250, 65535));

    // The new box is back on the default width anchor, so -60 is taken as a plain width and lifted
    // to the minimum 0.
    box = makeBox(0, 0, 0, -60, 0, 0);
    EXPECT_EQ(box.solveBox(result, parent), 1);
    EXPECT_EQ(result.width, 0);
}

TEST(GeometrySolveBox, ProportionalFit) {
    // The proportions are 2 to 1 to 1, and the side that runs out first sets the scale. In 100 by
    // 40 by 80, full width would need height 50, so height 40 decides and the box becomes 80 by 40
    // by 40.
    const struct { float pw, ph, pd; qor::Box<float> expected; } cases[] = {
        {100, 40, 80, qor::Box<float>(0, 0, 0, 80, 40, 40)},   // height limits
        {100, 50, 20, qor::Box<float>(0, 0, 0, 40, 20, 20)},   // depth limits
        {100, 50, 80, qor::Box<float>(0, 0, 0, 100, 50, 50)},  // width and height tie
    };
    for (const auto& c : cases) {
        // Both ratio anchors must give the same result for a box, as there is no content size for
        // the second one to use.
        for (unsigned char anchor : {3, 4}) {
            qor::ExtBox<float> box = makeBox(0, 0, 0, 2, 1, 1);
            box.widthAnchor = box.heightAnchor = box.depthAnchor = anchor;
            qor::Box<float> result;
            EXPECT_EQ(box.solveBox(result, qor::Box<float>(0, 0, 0, c.pw, c.ph, c.pd)), 1);
            EXPECT_EQ(result, c.expected);
        }
    }
}

// A tie between the height and the depth test takes the height branch: the box stays inside.
TEST(GeometrySolveBox, HeightDepthTieStaysInsideTheParent) {
    qor::ExtBox<double> box;
    static_cast<qor::Box<double>&>(box) = qor::Box<double>(0, 0, 0, 1, 1, 1);
    // A cube in a 10 by 5 by 5 parent reaches height and depth at the same size, 5. Scaling by the
    // width instead would give 10 and leave the parent.
    box.widthAnchor = box.heightAnchor = box.depthAnchor = 3;
    qor::Box<double> result;
    EXPECT_EQ(box.solveBox(result, qor::Box<double>(0, 0, 0, 10, 5, 5)), 1);
    EXPECT_EQ(result, qor::Box<double>(0, 0, 0, 5, 5, 5));
}

// With all proportions zero, the width takes the parent's 10 and the other two sizes become 0. A
// plain 0 / 0 would give NaN in floating point and spread into the result.
TEST(GeometrySolveBox, ZeroProportionsGiveZeroNotNaN) {
    qor::ExtBox<float> box;
    box.widthAnchor = box.heightAnchor = box.depthAnchor = 4;
    qor::Box<float> result;
    EXPECT_EQ(box.solveBox(result, qor::Box<float>(0, 0, 0, 10, 20, 30)), 1);
    EXPECT_EQ(result, qor::Box<float>(0, 0, 0, 10, 0, 0));
}

// Sizes are solved before positions, in the order width, height, depth. The first case stops at
// the height, so just the width 4 is written; the second gets through the sizes and stops at x,
// leaving the three positions at -1.
TEST(GeometrySolveBox, UnsupportedAnchorsStopWithPartialWrites) {
    const qor::Box<float> parent(0, 0, 0, 100, 100, 100);
    qor::ExtBox<float> box = makeBox(1, 2, 3, 4, 5, 6);
    box.heightAnchor = 9;  // CENTER is not solved for boxes
    qor::Box<float> result(-1, -1, -1, -1, -1, -1);
    EXPECT_EQ(box.solveBox(result, parent), 0);
    EXPECT_EQ(result, qor::Box<float>(-1, -1, -1, 4, -1, -1));

    // Makes the height solvable again, so that the failure now comes from the x anchor, which
    // refers to a neighbour that boxes are not given.
    box.heightAnchor = 0;
    box.xAnchor = 5;
    result = qor::Box<float>(-1, -1, -1, -1, -1, -1);
    EXPECT_EQ(box.solveBox(result, parent), 0);
    EXPECT_EQ(result, qor::Box<float>(-1, -1, -1, 4, 5, 6));
}

} // namespace
