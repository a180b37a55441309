/*
 * Checks a 2D canvas value type for its defaults, resetting, copying, comparison and lookup of
 * fields by path, once with float and once with double. The tests start from one shared filled
 * canvas and compare it with a fresh or altered one. For lookup, a table pairs each path with the
 * address of the expected field and a typed helper that pulls the address out of the returned
 * reference.
 */
#include "project_test_support.h"
#include "qor_itemCanvas2D.h"

#include <cmath>
#include <limits>

namespace {

template <typename T>
class ItemCanvas : public testing::Test {};
using Scalars = testing::Types<float, double>;
TYPED_TEST_SUITE(ItemCanvas, Scalars);

// The field a reference of field type F points at, null for another type.
template <class F>
const void* fieldOf(qor::VariableReferenceAbstract* reference)
{
    // The cast also checks the type: a reference to a float field asked for as unsigned char gives
    // null, so the address comparison fails.
    auto* typed = dynamic_cast<qor::VariableReference<F>*>(reference);
    return typed != nullptr ? typed->m_variable : nullptr;
}

template <typename T>
qor::ItemCanvas2D<T> fullCanvas()
{
    // Later checks depend on these values: 2 is read back as m_hPlacement and 400 as m_maxHeight,
    // while no argument is 7, so setting a margin to 7 must break equality.
    return qor::ItemCanvas2D<T>(qor::RectSize<T>(120, 24), 1, 0, 1, 0, 2, 1, 3, 4, 5, 6, 10, 300, 20, 400);
}

TYPED_TEST(ItemCanvas, DefaultsClearAndInitThis)
{
    using Canvas = qor::ItemCanvas2D<TypeParam>;
    const Canvas fresh;
    EXPECT_EQ(qor::RectSize<TypeParam>(0, 0), fresh.m_fixedSize);
    EXPECT_EQ(65536, fresh.m_maxWidth);
    EXPECT_EQ(65536, fresh.m_maxHeight);
    EXPECT_EQ(0, fresh.m_minWidth);
    EXPECT_EQ(0, fresh.m_hPlacement);

    Canvas canvas = fullCanvas<TypeParam>();
    EXPECT_TRUE(canvas != fresh);
    canvas.init_This();
    // init_This keeps the fixed size; clear resets it too.
    EXPECT_EQ(qor::RectSize<TypeParam>(120, 24), canvas.m_fixedSize);
    // The kept 120 by 24 still differs from the fresh 0 by 0.
    EXPECT_TRUE(canvas != fresh);
    canvas.clear();
    EXPECT_TRUE(canvas == fresh);
    EXPECT_EQ(100u, canvas.getClassVersion());
}

TYPED_TEST(ItemCanvas, CopyAndEqualityFieldByField)
{
    using Canvas = qor::ItemCanvas2D<TypeParam>;
    const Canvas source = fullCanvas<TypeParam>();
    Canvas copy;
    copy = source;
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(2, copy.m_hPlacement);
    EXPECT_EQ(400, copy.m_maxHeight);
    Canvas constructed(source);
    EXPECT_TRUE(constructed == source);

    copy.m_marginBottom = 7;
    EXPECT_TRUE(copy != source);
    copy = source;
    copy.m_fitRowHeight = 1;
    EXPECT_FALSE(copy == source);

    // NaN never equals itself, so even a faithful copy compares unequal; isnan shows that the
    // value was carried over.
    Canvas withNaN = source;
    withNaN.m_marginLeft = std::numeric_limits<TypeParam>::quiet_NaN();
    const Canvas nanCopy = withNaN;
    EXPECT_FALSE(nanCopy == withNaN);
    EXPECT_TRUE(std::isnan(nanCopy.m_marginLeft));
}

TYPED_TEST(ItemCanvas, PathsNameTheFifteenFields)
{
    using Canvas = qor::ItemCanvas2D<TypeParam>;
    Canvas canvas = fullCanvas<TypeParam>();
    const struct {
        const char* path;
        const void* field; // null: no reference
        // Chosen per row because the field type is a template argument, fixed at compile time.
        const void* (*address)(qor::VariableReferenceAbstract*);
    } cases[] = {
        {"fixedSize", &canvas.m_fixedSize, &fieldOf<qor::RectSize<TypeParam> >},
        {"fixedSize.height", &canvas.m_fixedSize.height, &fieldOf<TypeParam>},
        {"fitColumnWidth", &canvas.m_fitColumnWidth, &fieldOf<unsigned char>},
        {"addContentHeight", &canvas.m_addContentHeight, &fieldOf<unsigned char>},
        {"vPlacement", &canvas.m_vPlacement, &fieldOf<unsigned char>},
        {"maxWidth", &canvas.m_maxWidth, &fieldOf<TypeParam>},
        {"marginBottom", &canvas.m_marginBottom, &fieldOf<TypeParam>},
        {"hPlacement.x", nullptr, nullptr},
        {"minWidth.x", nullptr, nullptr},
        {"fixedSize.depth", nullptr, nullptr},
        {"margin", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.path);
        qor::VariableReferenceAbstract* reference = canvas.getVariableReferenceByPath(qor::String(entry.path));
        if (entry.field == nullptr) {
            EXPECT_EQ(nullptr, reference);
            continue;
        }
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(entry.field, entry.address(reference));
        // The caller owns the returned reference and gives it up only after its address has been
        // read.
        reference->release();
    }
}

} // namespace
