/*
 * Checks the small 3D records (animation keys, mesh faces and bone weights) from three sides:
 * their zero state and reset levels, their lookup by reflection path, and the way they are written
 * and read. A recorder captures the calls a record makes, so order, passes and missing keys can be
 * checked without a real format. The last test then sends records through the real formats, and it
 * alone runs on the StartedCore fixture.
 */
#include "projectRecords_test_support.h"
#include "qor_api_project3DRecords.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using recordTest::topLevelCalls;

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests without a fixture use the
// separate suite name Project3DRecordFields.
class Project3DRecords : public objectTest::StartedCore {};

} // namespace

TEST(Project3DRecordFields, NewAndClearedRecordsAreZero)
{
    qor::AnimationRotationKey<float> rotation;
    EXPECT_EQ(0.0, rotation.m_time);
    EXPECT_TRUE(qor::Vector4<float>(0, 0, 0, 0) == rotation.m_value);
    qor::MeshQuad3D<double> quad;
    // Index 3 is the last corner, so a clear that stopped after three corners would leave the 9
    // behind.
    quad.m_indices[3] = 9;
    quad.m_polygonIndex = 4;
    quad.clear();
    EXPECT_TRUE(quad == qor::MeshQuad3D<double>());
    EXPECT_EQ(0u, quad.m_indices[3]);
    qor::BoneWeight<float> weight;
    weight.m_weight = 0.5f;
    weight.m_pointIndex = 3;
    weight.clear();
    EXPECT_EQ(0.0f, weight.m_weight);
    EXPECT_EQ(0u, weight.m_pointIndex);

    // A key's init level resets the time only, its release level the value only.
    qor::AnimationScaleKey<double> scale;
    scale.m_time = 2.0;
    scale.m_value = qor::Vector3<double>(1, 2, 3);
    scale.init_This();
    EXPECT_EQ(0.0, scale.m_time);
    EXPECT_TRUE(qor::Vector3<double>(1, 2, 3) == scale.m_value);
    // The time is set again because init_This zeroed it; only a nonzero time can show that
    // release_This leaves it alone.
    scale.m_time = 2.0;
    scale.release_This();
    EXPECT_EQ(2.0, scale.m_time);
    EXPECT_TRUE(qor::Vector3<double>() == scale.m_value);
    scale.m_time = 2.0;
    scale.clear();
    EXPECT_EQ(0.0, scale.m_time);
}

TEST(Project3DRecordFields, ReflectionPaths)
{
    qor::AnimationRotationKey<float> rotation;
    recordTest::expectPathTo(rotation, "value.w", &rotation.m_value.w);
    recordTest::expectPathTo(rotation, "value", &rotation.m_value);
    recordTest::expectPathTo(rotation, "time", &rotation.m_time);
    // A number has no components, names are case-sensitive and must match whole, and the empty
    // path finds nothing.
    recordTest::expectNoPath(rotation, {"time.x", "Time", "values", ""});
    qor::AnimationPositionKey<double> position;
    recordTest::expectPathTo(position, "value.z", &position.m_value.z);
    recordTest::expectNoPath(position, {"value.w"});

    qor::MeshTriangle3D<float> triangle;
    recordTest::expectPathTo(triangle, "indices[2]", &triangle.m_indices[2]);
    // The bare array name and the ".x" form both lead to the first item.
    recordTest::expectPathTo(triangle, "indices", &triangle.m_indices[0]);
    recordTest::expectPathTo(triangle, "indices.x", &triangle.m_indices[0]);
    recordTest::expectPathTo(triangle, "polygonIndex", &triangle.m_polygonIndex);
    // Index 3 is the first one past a triangle's three corners; the quad below accepts it and
    // stops at 4.
    recordTest::expectNoPath(triangle, {"indices[3]", "indices[-1]", "polygonIndex.x"});
    qor::MeshQuad3D<double> quad;
    recordTest::expectPathTo(quad, "indices[3]", &quad.m_indices[3]);
    recordTest::expectNoPath(quad, {"indices[4]", "indices[-1]"});

    qor::BoneWeight<double> weight;
    recordTest::expectPathTo(weight, "weight", &weight.m_weight);
    recordTest::expectPathTo(weight, "pointIndex", &weight.m_pointIndex);
    recordTest::expectNoPath(weight, {"weight.x", "pointIndex.x"});
}

TEST(Project3DRecordFields, PassesAndOrderOfEachRecord)
{
    qor::AnimationPositionKey<float> key;
    key.m_time = 0.25;
    EXPECT_EQ((Calls{"double time=0.250000 @", "begin value:"}), topLevelCalls(key, 1));
    EXPECT_EQ((Calls{"double time=0.250000 @", "begin value:"}), topLevelCalls(key, 0));
    // In the header pass the vector's structure is declared before the variable that uses it.
    EXPECT_EQ((Calls{"header double time", "header structure Vector3{float}", "header variable value 254"}),
              topLevelCalls(key, 1, 1));

    // Binary: indices before polygonIndex; text: polygonIndex as a property, then the list.
    qor::MeshTriangle3D<float> triangle;
    triangle.m_polygonIndex = 7;
    EXPECT_EQ((Calls{"uint32[] indices count=3 perLine=3", "uint32 polygonIndex=7 @"}), topLevelCalls(triangle, 1));
    EXPECT_EQ((Calls{"uint32 polygonIndex=7 @", "uint32[] indices count=3 perLine=3"}), topLevelCalls(triangle, 0));
    // The header lists the quad's fields in the binary data order, indices first, because a binary
    // reader finds the values by that order.
    EXPECT_EQ((Calls{"header uint32[] indices count=4", "header uint32 polygonIndex"}),
              topLevelCalls(qor::MeshQuad3D<double>(), 1, 1));

    // A bone weight's two values are properties of the first pass; nothing follows.
    qor::BoneWeight<double> weight;
    weight.m_pointIndex = 12;
    EXPECT_EQ((Calls{"double weight=0.000000 @", "uint32 pointIndex=12 @"}), topLevelCalls(weight, 0));
    EXPECT_EQ((Calls{"header double weight", "header uint32 pointIndex"}), topLevelCalls(weight, 1, 1));
}

TEST(Project3DRecordFields, AbsentKeysKeepTheirFields)
{
    qor::AnimationRotationKey<double> written;
    written.m_time = 1.5;
    written.m_value = qor::Vector4<double>(1, 2, 3, 4);
    recordTest::CallRecorder recorder(0);
    bool_t headerFlag = 0;
    ASSERT_TRUE(written.writeSerialized(&recorder, 0, headerFlag));

    // The recording keeps plain values and nested objects in separate maps, so the vector is
    // erased from m_objects and the time from m_values.
    objectTest::RecordedObject withoutValue = recorder.m_root;
    withoutValue.m_objects.erase("value");
    objectTest::RecordedObject withoutTime = recorder.m_root;
    withoutTime.m_values.erase("time");

    qor::AnimationRotationKey<double> read;
    // The nines differ from the written 1 to 4, so they survive only if the read leaves the field
    // alone.
    read.m_value = qor::Vector4<double>(9, 9, 9, 9);
    recordTest::CallReplay replayWithoutValue(withoutValue, 0);
    ASSERT_TRUE(read.readSerialized(&replayWithoutValue));
    EXPECT_EQ(1.5, read.m_time);
    EXPECT_TRUE(qor::Vector4<double>(9, 9, 9, 9) == read.m_value);

    // 8.0 differs from the written 1.5 and from the result of the first read, so neither can pass
    // for a kept value.
    read.m_time = 8.0;
    recordTest::CallReplay replayWithoutTime(withoutTime, 0);
    ASSERT_TRUE(read.readSerialized(&replayWithoutTime));
    EXPECT_EQ(8.0, read.m_time);
    // The value still held nines before this read, so equality proves that the vector was read
    // although the time was missing.
    EXPECT_TRUE(written.m_value == read.m_value);
}

TEST_F(Project3DRecords, RoundTripInEveryFormat)
{
    qor::AnimationPositionKey<float> position;
    position.m_time = 0.1;
    position.m_value = qor::Vector3<float>(1.5f, -2, 3);
    qor::AnimationRotationKey<double> rotation;
    rotation.m_time = 2.75;
    // These doubles have no exact binary form, so a text format must write enough digits to
    // restore the same bits.
    rotation.m_value = qor::Vector4<double>(0.1, 0.2, 0.3, 0.4);
    qor::BoneWeight<float> weight;
    weight.m_weight = 0.125f;
    // The index lies above 2147483647, the largest int32_t, so a signed step on the way would
    // change it.
    weight.m_pointIndex = 4000000000u;
    qor::MeshQuad3D<float> quad;
    // The corners get 10, 11, 12 and 13, so a swapped or repeated corner shows.
    for (uint32_t corner = 0; corner < 4; ++corner) quad.m_indices[corner] = 10 + corner;
    quad.m_polygonIndex = 3;
    for (const char* format : recordTest::g_formats) {
        SCOPED_TRACE(format);
        const qor::AnimationPositionKey<float> readPosition = recordTest::roundTrip(position, format);
        // The time of a float key stays the double 0.1, not the float nearest to it.
        EXPECT_EQ(0.1, readPosition.m_time);
        EXPECT_TRUE(position.m_value == readPosition.m_value);
        const qor::AnimationRotationKey<double> readRotation = recordTest::roundTrip(rotation, format);
        EXPECT_EQ(2.75, readRotation.m_time);
        EXPECT_TRUE(rotation.m_value == readRotation.m_value);
        EXPECT_TRUE(weight == recordTest::roundTrip(weight, format));
        EXPECT_TRUE(quad == recordTest::roundTrip(quad, format));
    }
}
