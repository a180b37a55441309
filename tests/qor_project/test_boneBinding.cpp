// Bone bindings: defaults, copies that name the node by GUID only, the temporary name that no copy
// or file carries, re-targeting, the four formats for both scalar types, and the weights handed
// back to their own binding or bound to outside records.
#include "project_test_support.h"
#include "qor_boneBinding.h"
#include "qor_element3D.h"

#include <string>

namespace boneBindingTests {

namespace {

class BoneBindings : public projectTest::StartedProject {};

// Fills one record, so that arrays of weights can be written in a single expression.
template <typename T>
qor::BoneWeight<T> weight(T value, uint32_t point)
{
    qor::BoneWeight<T> made;
    made.m_weight = value;
    made.m_pointIndex = point;
    return made;
}

// Moves the offset matrix, appends three weights and sets the node by GUID. The records are (0.25,
// 0), (0.5, 7) and (0.75, 14) as weight and point index; the weights are exact in both scalar
// types, so the tests can compare them with plain equality.
template <typename T>
void fill(qor::BoneBinding3D<T>& binding, const guid_t& node)
{
    binding.getMutableOffsetMatrix().translate(qor::Vector3<T>(1, 2, 3));
    for (uint32_t point = 0; point < 3; ++point) binding.getMutableWeights().pushBack(weight<T>(T(0.25) * (point + 1), point * 7));
    binding.getMutableNodeReference().setGUID(node);
}

// Sets the last byte of a zeroed GUID, so guidOf(0) would be the same as a default reference.
guid_t guidOf(unsigned char last)
{
    guid_t guid{};
    guid.m_bytes[15] = last;
    return guid;
}

} // namespace

TEST_F(BoneBindings, DefaultsCopiesAndTheTemporaryName)
{
    qor::IObject* made = qor_createObjectFromName("BoneBinding3D{float}");
    auto* binding = dynamic_cast<qor::BoneBinding3D<float>*>(made);
    ASSERT_NE(nullptr, binding);
    // The comparison is with a default-constructed matrix, so the binding starts with whatever
    // that holds.
    EXPECT_TRUE(binding->getOffsetMatrix() == qor::Matrix4x4<float>());
    EXPECT_EQ(0u, binding->getWeights().getSize());
    EXPECT_TRUE(binding->getNodeReference().isDirty());
    EXPECT_TRUE(binding->getNodeReference().getGUID() == guid_t{});
    EXPECT_EQ(0u, binding->getBoneBinding3DReserved()->getTempName().getLength());

    // A copy names the node by GUID only: no object, dirty; the temporary name stays behind.
    qor::Element3D<float>* node = new qor::Element3D<float>();
    // Saved because the test gives up its node before the last GUID check and must not read the
    // node after that.
    const guid_t nodeGUID = node->getGUID();
    fill(*binding, nodeGUID);
    // Binds the real object on top of the GUID, so that the clone below has an object to leave
    // behind.
    binding->getMutableNodeReference().refObject(node, node->getGUID());
    // Lowered in the source, so a raised flag in the clone comes from the copy itself and was not
    // carried over.
    binding->getMutableNodeReference().setDirty(0);
    binding->getBoneBinding3DReserved()->setTempName("bone");
    qor::IObject* cloned = binding->clone();
    auto* clone = dynamic_cast<qor::BoneBinding3D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->getNodeReference().getGUID() == node->getGUID());
    EXPECT_EQ(nullptr, clone->getNodeReference().getObject());
    EXPECT_TRUE(clone->getNodeReference().isDirty());
    EXPECT_EQ(0u, clone->getBoneBinding3DReserved()->getTempName().getLength());
    ASSERT_EQ(3u, clone->getWeights().getSize());
    // Three weights at another address: the clone has its own array, not a view of the source.
    EXPECT_NE(binding->getWeights().getData(), clone->getWeights().getData());
    cloned->release();
    node->release();

    // The other scalar instance shares the class GUID but is refused, leaving the target unchanged.
    qor::BoneBinding3D<double> other;
    const std::string log = objectTest::logOf([&] { binding->copy(&other); });
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(3u, binding->getWeights().getSize());

    // Handing a binding its own weights or node keeps them.
    binding->setWeights(binding->getWeights());
    binding->setNodeReference(binding->getNodeReference());
    ASSERT_EQ(3u, binding->getWeights().getSize());
    EXPECT_EQ(0.5f, binding->getWeights()[1].m_weight);
    EXPECT_TRUE(binding->getNodeReference().getGUID() == nodeGUID);
    made->release();
}

TEST_F(BoneBindings, ReplacementRetargetsTheNodeOnly)
{
    qor::BoneBinding3D<double> binding;
    fill(binding, guidOf(1));
    binding.getMutableNodeReference().setDirty(0);
    qor::HashMap<guid_t, guid_t> map;
    // Names a GUID the binding does not use, so neither the GUID nor the lowered flag may change.
    // The pair 1 to 4 added later matches and raises the flag.
    map.pushBack(guidOf(2), guidOf(3), nullptr);
    binding.replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(binding.getNodeReference().getGUID() == guidOf(1));
    EXPECT_FALSE(binding.getNodeReference().isDirty());
    map.pushBack(guidOf(1), guidOf(4), nullptr);
    binding.replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(binding.getNodeReference().getGUID() == guidOf(4));
    EXPECT_TRUE(binding.getNodeReference().isDirty());
    // The node reference is set at this point, yet the collected set stays empty: the node is not
    // reported as a resource.
    qor::HashMultiSet<qor::String, guid_t> resources;
    binding.collectResourceGUIDReferences(1, resources);
    EXPECT_EQ(0u, resources.getSize());
}

TEST_F(BoneBindings, RoundTripsInEveryFormat)
{
    qor::BoneBinding3D<float> single;
    fill(single, guidOf(9));
    qor::BoneBinding3D<double> twice;
    fill(twice, guidOf(8));
    // The two instances are saved with different node GUIDs, 9 and 8, so a mix-up between them
    // would show.
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* readSingle = projectTest::roundTrip<qor::BoneBinding3D<float> >(&single, format);
        ASSERT_NE(nullptr, readSingle);
        EXPECT_TRUE(readSingle->getOffsetMatrix() == single.getOffsetMatrix());
        ASSERT_EQ(3u, readSingle->getWeights().getSize());
        // The last record was made for point 2, which gives 0.25 * 3 = 0.75 and, below, the index
        // 2 * 7 = 14.
        EXPECT_EQ(0.75f, readSingle->getWeights()[2].m_weight);
        EXPECT_EQ(14u, readSingle->getWeights()[2].m_pointIndex);
        EXPECT_TRUE(readSingle->getNodeReference().getGUID() == guidOf(9));
        readSingle->release();
        auto* readTwice = projectTest::roundTrip<qor::BoneBinding3D<double> >(&twice, format);
        ASSERT_NE(nullptr, readTwice);
        EXPECT_EQ(0.5, readTwice->getWeights()[1].m_weight);
        EXPECT_TRUE(readTwice->getNodeReference().getGUID() == guidOf(8));
        readTwice->release();
    }

    // Weights bound to outside records are shared, never freed by the binding.
    qor::BoneWeight<float> outside[2] = {weight(1.0f, 0), weight(0.5f, 1)};
    qor::Array<qor::BoneWeight<float> > bound;
    bound.bindFixedSizeData(outside, 2);
    {
        // Lives in an inner scope so that it is destroyed before the outside records are read
        // again. The binding must let go of the bound array without freeing it, since it is stack
        // memory.
        qor::BoneBinding3D<float> viewer;
        viewer.setWeights(bound);
        EXPECT_EQ(outside, viewer.getWeights().getData());
    }
    EXPECT_EQ(0.5f, outside[1].m_weight);
}

} // namespace boneBindingTests
