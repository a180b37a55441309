// qor::interfaceCast answers as dynamic_cast does, on its first cast of a class and on the
// remembered ones after it, from every subobject a class is reached through.
#include "project_test_support.h"
#include "qor_interfaceCast.h"
#include "qor_rectElement2D.h"
#include "qor_textElement2D.h"

#include <vector>

namespace {

struct Root {
    virtual ~Root() = default;
    int m_root = 0;
};
struct Left : virtual Root {
    int m_left = 1;
};
struct Right : virtual Root {
    int m_right = 2;
};
struct Both : Left, Right {
    int m_both = 3;
};
struct Unrelated : virtual Root {};

template <class To, class From>
void expectSameAsDynamicCast(From* object)
{
    // Twice: the first asks dynamic_cast, the second uses what the first remembered.
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(dynamic_cast<To>(object), qor::interfaceCast<To>(object)) << pass;
}

TEST(InterfaceCast, AnswersAsDynamicCastThroughVirtualBases)
{
    Both first;
    Both second;
    Left alone;
    for (Root* root : {static_cast<Root*>(&first), static_cast<Root*>(&second), static_cast<Root*>(&alone)}) {
        expectSameAsDynamicCast<Left*>(root);
        expectSameAsDynamicCast<Right*>(root);
        expectSameAsDynamicCast<Both*>(root);
        expectSameAsDynamicCast<Unrelated*>(root);
        expectSameAsDynamicCast<const Right*>(static_cast<const Root*>(root));
    }
    // Across: from one base subobject to its sibling, and from each to the whole.
    expectSameAsDynamicCast<Right*>(static_cast<Left*>(&first));
    expectSameAsDynamicCast<Left*>(static_cast<Right*>(&second));
    expectSameAsDynamicCast<Both*>(static_cast<Right*>(&first));
    EXPECT_EQ(&second, qor::interfaceCast<Both*>(static_cast<Root*>(&second)));
    EXPECT_EQ(3, qor::interfaceCast<Both*>(static_cast<Root*>(&second))->m_both);
    EXPECT_EQ(nullptr, qor::interfaceCast<Left*>(static_cast<Root*>(nullptr)));
}

// Classes whose virtual tables hash to one place are all remembered: two element classes of a
// frame alternating on one place would each pay a full dynamic_cast per object.
TEST(InterfaceCast, ClassesSharingAPlaceAreAllRemembered)
{
    using namespace qor::interface_cast_detail;
    static const char addresses[1 << 16] = {};
    std::vector<const void*> sharing;
    for (size_t offset = 0; offset < sizeof(addresses) && sharing.size() < PROBES + 1; offset += 8)
        if (slotOf(addresses + offset) == slotOf(addresses)) sharing.push_back(addresses + offset);
    ASSERT_EQ(PROBES + 1, sharing.size());
    Table table = {};
    for (size_t index = 0; index < PROBES; ++index) table.remember(sharing[index], std::ptrdiff_t(index));
    for (size_t index = 0; index < PROBES; ++index) {
        const Entry* entry = table.find(sharing[index]);
        ASSERT_NE(nullptr, entry) << index;
        EXPECT_EQ(std::ptrdiff_t(index), entry->m_offset);
    }
    // A class beyond the run takes the home place: the others stay, the first is asked again.
    table.remember(sharing[PROBES], NOT_CONVERTIBLE);
    ASSERT_NE(nullptr, table.find(sharing[PROBES]));
    EXPECT_EQ(NOT_CONVERTIBLE, table.find(sharing[PROBES])->m_offset);
    EXPECT_EQ(nullptr, table.find(sharing[0]));
    for (size_t index = 1; index < PROBES; ++index) EXPECT_NE(nullptr, table.find(sharing[index])) << index;
    // Remembering again replaces the distance in place.
    table.remember(sharing[1], 42);
    EXPECT_EQ(42, table.find(sharing[1])->m_offset);
}

class InterfaceCastElements : public projectTest::StartedProject {};

TEST_F(InterfaceCastElements, ElementsReachTheirInterfacesAsWithDynamicCast)
{
    qor::RectElement2D<float> rect;
    qor::TextElement2D<float> text;
    qor::RectElement2D<double> wide;
    for (qor::IObject* object :
         {static_cast<qor::IObject*>(&rect), static_cast<qor::IObject*>(&text), static_cast<qor::IObject*>(&wide)}) {
        expectSameAsDynamicCast<qor::IElement*>(object);
        expectSameAsDynamicCast<qor::IElement2D<float>*>(object);
        expectSameAsDynamicCast<qor::IElement2D<double>*>(object);
        expectSameAsDynamicCast<qor::IRectElement2D<float>*>(object);
        expectSameAsDynamicCast<qor::ITextElement2D<float>*>(object);
        qor::IElement* element = dynamic_cast<qor::IElement*>(object);
        ASSERT_NE(nullptr, element);
        expectSameAsDynamicCast<qor::IElement2D<float>*>(element);
        expectSameAsDynamicCast<const qor::IRectElement2D<double>*>(static_cast<const qor::IElement*>(element));
    }
    // The remembered distance serves another object of the class.
    qor::RectElement2D<float> other;
    qor::IElement2D<float>* cast = qor::interfaceCast<qor::IElement2D<float>*>(static_cast<qor::IObject*>(&other));
    ASSERT_NE(nullptr, cast);
    EXPECT_EQ(static_cast<qor::IElement2D<float>*>(&other), cast);
}

} // namespace
