/*
 * These tests pin how a 2D rect element and its client area variant behave: defaults, class
 * identity, lookup of members by path, saving, cloning and copying. Elements are mostly locals,
 * while objects that come back from clone, load, create or a path lookup belong to the test and
 * are released by it. Refusals are checked through their exact log text, captured by logOf around
 * the call. The round trips run over the shared list of formats, and the last test cuts binary
 * files short at each length.
 */
#include "painting_test_support.h"
#include "qor_rectElement2D.h"

#include <string>

namespace {

using paintingTest::FloatValue;

class RectElements : public projectTest::StartedProject {};

// Compares the four floats exactly, which suits values that are only stored, copied or saved and
// never computed.
bool sameRect(const qor::Rect<float>& a, const qor::Rect<float>& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

TEST_F(RectElements, DefaultsAndIdentity)
{
    qor::RectElement2D<float> rect;
    EXPECT_TRUE(sameRect(qor::Rect<float>(), rect.getRect()));
    EXPECT_EQ(0, rect.hasFitRectToImageSize());
    EXPECT_EQ(0, rect.hasFitRectToCanvasSize());
    EXPECT_EQ(nullptr, rect.m_graphicsAttributes);
    EXPECT_STREQ("RectElement2D{float}", rect.getClassName().m_data);
    EXPECT_STREQ("RectElement2D{double}", qor::RectElement2D<double>().getClassName().m_data);
    EXPECT_TRUE(rect.findClassGUID(QOR_RECT_ELEMENT_2D_CLASS_GUID));
    // A rect does not answer to the shape element GUID, so a search for shapes by class GUID
    // passes it by.
    EXPECT_FALSE(rect.findClassGUID(QOR_SHAPE_ELEMENT_2D_CLASS_GUID));
    // Any non-zero flag value is stored as given.
    rect.setFitRectToImageSize(2);
    EXPECT_EQ(2, rect.hasFitRectToImageSize());

    qor::ClientAreaElement2D<float> area;
    EXPECT_TRUE(area.findClassGUID(QOR_CLIENT_AREA_ELEMENT_2D_CLASS_GUID));
    EXPECT_TRUE(area.findClassGUID(QOR_RECT_ELEMENT_2D_CLASS_GUID));
    // The result is compared by address, and the cast picks the IObject part of the area, which is
    // the pointer type the lookup returns.
    EXPECT_EQ(static_cast<qor::IObject*>(&area), area.findInterfaceObjectByClassGUID(QOR_RECT_ELEMENT_2D_CLASS_GUID));
    EXPECT_TRUE(QOR_CLIENT_AREA_ELEMENT_2D_CLASS_GUID == area.getClassGUID());
    EXPECT_STREQ("ClientAreaElement2D{float}", area.getClassName().m_data);
    EXPECT_EQ(0.0f, area.getOffsetPosition().x);
    EXPECT_EQ(0.0f, area.getClientAreaElement2DReserved()->getMaxContainerSize().width);
    qor::IClientAreaElement2D<double>* created = qor_createObject<qor::IClientAreaElement2D<double> >();
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ("ClientAreaElement2D{double}", created->getClassName().m_data);
    created->release();
}

TEST_F(RectElements, TheRectIsNoPathAndAMissingStrokeIsReported)
{
    qor::RectElement2D<float> rect;
    // The inner check covers the returned null and the outer one the log: an unknown path on a
    // rect fails without a message.
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_EQ(nullptr, rect.getVariableReferenceByPath("rect.x")); }));
    FloatValue value(1);
    // The expected text holds the full function signature with its template arguments, so changing
    // the signature or the bool_t type changes this string too.
    EXPECT_EQ("bool_t qor::RectElement2D<T>::setVariableValueByPath(const qor::String&, qor::IVariableValueAbstract*) "
              "[with T = float; bool_t = unsigned char]: Unable to find 'stroke' attribute\n",
              objectTest::logOf([&] {
                  EXPECT_FALSE(rect.setVariableValueByPath("graphicsAttributes[stroke].uniforms[0]", &value));
              }));
    // The client area keeps the rect's attribute roots behind its own.
    qor::ClientAreaElement2D<float> area;
    paintingTest::PathAttribute* fill = new paintingTest::PathAttribute();
    // Slot 0 is the one that paths call fill. The raw pointer is read again below, so the area has
    // to keep the attribute alive after the handover.
    paintingTest::handOver(fill, [&](qor::IGraphicsAttribute* held) { area.setGraphicsAttribute(0, held); });
    EXPECT_TRUE(area.setVariableValue("graphicsAttributes[fill].uniforms[0]", &value));
    EXPECT_EQ(1.0f, fill->m_uniform);
}

TEST_F(RectElements, ClientAreaPaths)
{
    qor::ClientAreaElement2D<float> area;
    area.setOffsetPosition(qor::Vector2<float>(3, 4));
    area.getClientAreaElement2DReserved()->setMaxContainerSize(qor::RectSize<float>(300, 200));
    // A position has x but no width, a size has width but no x, and names are case sensitive, so
    // OffsetPosition is not found.
    const struct {
        const char* m_path;
        bool m_found;
    } cases[] = {
        {"offsetPosition", true},         {"offsetPosition.x", true},    {"offsetPosition.width", false},
        {"containerSizeOnScreen", true},  {"maxContainerSize.width", true}, {"maxContainerSize.x", false},
        {"OffsetPosition", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_path);
        qor::VariableReferenceAbstract* reference = area.getVariableReferenceByPath(entry.m_path);
        EXPECT_EQ(entry.m_found, reference != nullptr);
        // A found reference is owned by the caller, so each one is released here.
        if (reference != nullptr) reference->release();
    }
    qor::VariableReferenceAbstract* width = area.getVariableReferenceByPath("maxContainerSize.width");
    ASSERT_NE(nullptr, width);
    // The reference points at the member itself and not at a copy, which is why writing through a
    // path changes the element. The static_cast is valid only because the member is a float.
    EXPECT_EQ(&area.m_maxContainerSize.width, static_cast<qor::VariableReference<float>*>(width)->m_variable);
    width->release();

    FloatValue forty(40);
    EXPECT_TRUE(area.setVariableValue("offsetPosition.y", &forty));
    // Only the named component may change: (3, 4) becomes (3, 40).
    EXPECT_EQ(3.0f, area.getOffsetPosition().x);
    EXPECT_EQ(40.0f, area.getOffsetPosition().y);
}

TEST_F(RectElements, RectAndFlagsRoundTripInEveryFormat)
{
    qor::RectElement2D<float> rect;
    rect.setName("Wallpaper");
    rect.setRect(qor::Rect<float>(1, 2, 1600, 800));
    // Only one of the two flags is set, and the rect has four different numbers, so values swapped
    // on writing or reading would show.
    rect.setFitRectToCanvasSize(1);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::RectElement2D<float> >(&rect, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Wallpaper", read->getName().m_data);
        EXPECT_TRUE(sameRect(rect.getRect(), read->getRect()));
        EXPECT_EQ(0, read->hasFitRectToImageSize());
        EXPECT_EQ(1, read->hasFitRectToCanvasSize());
        read->release();
    }
}

// A client area writes the element levels only: its offset, the rect and the flags read back at
// their defaults.
TEST_F(RectElements, AClientAreaWritesOnlyTheElementLevels)
{
    qor::ClientAreaElement2D<float> area;
    area.setName("WidgetClientViewRect");
    // The offset, rect and flags all get values other than their defaults. Otherwise a default
    // read back would not prove that they were left out of the file.
    area.setOffsetPosition(qor::Vector2<float>(5, 5));
    area.setRect(qor::Rect<float>(0, 0, 10, 10));
    area.setFitRectToImageSize(1);
    area.setFitRectToCanvasSize(1);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::ClientAreaElement2D<float> >(&area, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("WidgetClientViewRect", read->getName().m_data);
        EXPECT_EQ(0.0f, read->getOffsetPosition().y);
        EXPECT_TRUE(sameRect(qor::Rect<float>(), read->getRect()));
        // The OR of both flags is 0 only when each of them is 0.
        EXPECT_EQ(0, read->hasFitRectToImageSize() | read->hasFitRectToCanvasSize());
        read->release();
    }
    qor::Array<unsigned char> data;
    // The round trip cannot tell a flag that was never written from one that was written and
    // skipped on reading, so the XML text itself is searched.
    ASSERT_TRUE(qor_saveToData(&area, data, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(data.getData()), data.getSize());
    EXPECT_EQ(std::string::npos, text.find("fitRectToImageSize"));
}

TEST_F(RectElements, ClonesAndCopies)
{
    qor::ClientAreaElement2D<float> area;
    area.setOffsetPosition(qor::Vector2<float>(0, 30));
    area.setRect(qor::Rect<float>(1, 1, 2, 2));
    area.setFitRectToCanvasSize(1);
    area.getClientAreaElement2DReserved()->setContainerSizeOnScreen(qor::RectSize<float>(600, 400));
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* fill) { area.setGraphicsAttribute(0, fill); });
    qor::IObject* cloned = area.clone();
    auto* clone = dynamic_cast<qor::ClientAreaElement2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(30.0f, clone->getOffsetPosition().y);
    EXPECT_TRUE(sameRect(area.getRect(), clone->getRect()));
    EXPECT_EQ(1, clone->hasFitRectToCanvasSize());
    // The on-screen container size goes along with a clone.
    EXPECT_EQ(400.0f, clone->getClientAreaElement2DReserved()->getContainerSizeOnScreen().height);
    ASSERT_NE(nullptr, clone->getGraphicsAttribute(0));
    // The attribute is cloned as well, so the two areas do not share one fill.
    EXPECT_NE(area.getGraphicsAttribute(0), clone->getGraphicsAttribute(0));
    cloned->release();

    // A plain rect is no client area; a client area copies its rect level into a rect.
    qor::RectElement2D<float> rect;
    EXPECT_EQ("void qor::ClientAreaElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy "
              "from is not a ClientAreaElement2D{float} object, nothing is copied\n",
              objectTest::logOf([&] { area.copyUnsafe(&rect); }));
    // A refused copy leaves the target as it was, here with its offset of 30.
    EXPECT_EQ(30.0f, area.getOffsetPosition().y);
    rect.copyUnsafe(&area);
    EXPECT_TRUE(sameRect(area.getRect(), rect.getRect()));
    qor::RectElement2D<double> twin;
    // The scalar type counts as part of the class: a double rect is refused by a float rect, with
    // some message in the log.
    EXPECT_NE("", objectTest::logOf([&] { rect.copyUnsafe(&twin); }));

    // Clearing resets the offset, container size and flags and drops the attributes, so nothing
    // set above survives.
    area.clear();
    EXPECT_EQ(0.0f, area.getOffsetPosition().y);
    EXPECT_EQ(0.0f, area.getClientAreaElement2DReserved()->getContainerSizeOnScreen().height);
    EXPECT_EQ(0, area.hasFitRectToCanvasSize());
    EXPECT_EQ(nullptr, area.getGraphicsAttribute(0));
}

// Every prefix of a written file reads as a failure or a partial element, never a crash.
TEST_F(RectElements, EveryPrefixOfABinaryFileReadsAsFailureOrAPartialElement)
{
    qor::RectElement2D<float> rect;
    rect.setRect(qor::Rect<float>(1, 2, 3, 4));
    // The attribute puts a nested object into the file, so some of the cuts below fall inside it.
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* fill) { rect.setGraphicsAttribute(0, fill); });
    qor::ClientAreaElement2D<float> area;
    area.setName("area");
    qor::IObject* objects[] = {&rect, &area};
    for (qor::IObject* object : objects) {
        for (const char* format : {"qbf", "raw"}) {
            SCOPED_TRACE(format);
            qor::Array<unsigned char> data;
            ASSERT_TRUE(qor_saveToData(object, data, format, 0, ""));
            // Lengths run from 0, an empty input, to one byte short of the whole file. The
            // complete file is not read here.
            for (size_t length = 0; length < data.getSize(); ++length) {
                qor::Array<unsigned char> prefix;
                for (size_t index = 0; index < length; ++index) prefix.pushBack(data[index]);
                // Swallows what the loader prints for damaged input. GoogleTest allows one stdout
                // capture at a time, so each must be ended before the next pass starts another.
                testing::internal::CaptureStdout();
                qor::IObject* read = qor_loadFromData(prefix, format, "");
                testing::internal::GetCapturedStdout();
                // Null means the read failed. A partial element is owned by the test like a
                // complete one and would leak without this release.
                if (read != nullptr) read->release();
            }
        }
    }
}
