/*
 * Fills a framed element's four rects with distinct numbers and checks that they survive files,
 * cloning, a refused copy and clearing. The table of member pointers drives both the filling and
 * the comparison, so the two helpers cover the same rects in the same order. A fifth rect needs a
 * row there, or neither helper will notice it.
 */
#include "painting_test_support.h"
#include "qor_framedRectElement2D.h"

namespace {

class FramedRectElements : public projectTest::StartedProject {};

// A pointer to member names a rect without an object; frame.*member then picks it from whichever
// frame a loop is handling.
typedef qor::Rect<double> (qor::FramedRectElement2D<double>::*RectMember);

const struct {
    const char* m_name;
    RectMember m_member;
} g_frameRects[] = {
    {"overRect", &qor::FramedRectElement2D<double>::m_overRect},
    {"outerRect", &qor::FramedRectElement2D<double>::m_outerRect},
    {"innerRect", &qor::FramedRectElement2D<double>::m_innerRect},
    {"filledRect", &qor::FramedRectElement2D<double>::m_filledRect},
};

// A frame whose four rects differ: rect k is (k, k + 1, 10 k, 20 k).
void fillFrame(qor::FramedRectElement2D<double>& frame)
{
    double k = 1;
    for (const auto& entry : g_frameRects) {
        // For the second row k is 2, which gives (2, 3, 20, 40). No two rects share a value in the
        // same position, so swapped rects fail the comparison.
        frame.*entry.m_member = qor::Rect<double>(k, k + 1, 10 * k, 20 * k);
        k += 1;
    }
}

void expectSameFrame(const qor::FramedRectElement2D<double>& expected, const qor::FramedRectElement2D<double>& actual)
{
    for (const auto& entry : g_frameRects) {
        SCOPED_TRACE(entry.m_name);
        const qor::Rect<double>& a = expected.*entry.m_member;
        const qor::Rect<double>& b = actual.*entry.m_member;
        // Exact comparison suits these values: they are small whole numbers, which a double holds
        // without rounding.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
    }
}

} // namespace

TEST_F(FramedRectElements, IdentityAndPaths)
{
    qor::FramedRectElement2D<float> frame;
    EXPECT_STREQ("FramedRectElement2D{float}", frame.getClassName().m_data);
    // The double variant is asked here and the float one above: both carry the same class GUID,
    // and the class name tells them apart.
    EXPECT_TRUE(QOR_FRAMED_RECT_ELEMENT_2D_CLASS_GUID == qor::FramedRectElement2D<double>().getClassGUID());
    EXPECT_FALSE(frame.findClassGUID(QOR_RECT_ELEMENT_2D_CLASS_GUID));
    EXPECT_EQ(0.0f, frame.getInnerRect().width);
    frame.getMutableInnerRect().width = 4;
    EXPECT_EQ(4.0f, frame.getInnerRect().width);
    // The rects have no path; the attribute roots do.
    EXPECT_EQ(nullptr, frame.getVariableReferenceByPath("overRect"));
    paintingTest::PathAttribute* stroke = new paintingTest::PathAttribute();
    paintingTest::handOver(stroke, [&](qor::IGraphicsAttribute* held) { frame.setGraphicsAttribute(1, held); });
    qor::VariableReferenceAbstract* slot = frame.getVariableReferenceByPath("graphicsAttributes[stroke].textureSlots[0]");
    ASSERT_NE(nullptr, slot);
    // Comparing addresses shows that the path leads to the attribute's own field and not to a copy
    // of its value.
    EXPECT_EQ(&stroke->m_texture, static_cast<qor::VariableReference<uint32_t>*>(slot)->m_variable);
    slot->release();
}

TEST_F(FramedRectElements, FourRectsRoundTripAndCopy)
{
    qor::FramedRectElement2D<double> frame;
    frame.setName("Frame");
    fillFrame(frame);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::FramedRectElement2D<double> >(&frame, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Frame", read->getName().m_data);
        expectSameFrame(frame, *read);
        read->release();
    }
    qor::IObject* cloned = frame.clone();
    auto* clone = dynamic_cast<qor::FramedRectElement2D<double>*>(cloned);
    ASSERT_NE(nullptr, clone);
    expectSameFrame(frame, *clone);
    cloned->release();

    qor::FramedRectElement2D<double> empty;
    qor::Element2D<double> base;
    // The base element lacks the four rects, so the copy is refused with a log line.
    EXPECT_EQ("void qor::FramedRectElement2D<T>::copyUnsafe(const qor::IObject*) [with T = double]: The object to copy "
              "from is not a FramedRectElement2D{double} object, nothing is copied\n",
              objectTest::logOf([&] { frame.copyUnsafe(&base); }));
    qor::FramedRectElement2D<double> unchanged;
    fillFrame(unchanged);
    // The filling is repeatable, so a second filled frame serves as the record of what the refused
    // copy had to leave alone.
    expectSameFrame(unchanged, frame);
    frame.clear();
    expectSameFrame(empty, frame);
}
