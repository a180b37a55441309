/*
 * Tests how a 2D shape element stores its graphics and physics attributes, routes variable paths
 * into them, and copies, clones and saves them. Most tests place attributes through the setters,
 * or directly in the public array to imitate what a file may contain, and then ask the getters.
 * PathAttribute objects record the paths that reach them and hold one uniform value, which makes
 * the routing visible. Warnings are captured as text and mostly compared exactly. Attributes are
 * reference counted, so a test that keeps its own pointer has to release it at the end.
 */
#include "painting_test_support.h"
#include "qor_projectWrappers.h"
#include "qor_shapeElement2D.h"

#include <string>

namespace {

using paintingTest::FloatValue;
using paintingTest::PathAttribute;

class ShapeElements : public projectTest::StartedProject {};

// Prefix of the path setter's warnings in a float shape. Two tests compare the whole message, so a
// change to the method's name, parameter types or return type has to be made here as well.
const char* const SHAPE_SET_SIGNATURE_FLOAT =
    "bool_t qor::ShapeElement2D<T>::setVariableValueByPath(const qor::String&, qor::IVariableValueAbstract*) "
    "[with T = float; bool_t = unsigned char]";


} // namespace

TEST_F(ShapeElements, IdentityOfBothScalarTypes)
{
    qor::ShapeElement2D<float> single;
    qor::ShapeElement2D<double> twin;
    EXPECT_STREQ("ShapeElement2D{float}", single.getClassName().m_data);
    EXPECT_STREQ("ShapeElement2D{double}", twin.getClassName().m_data);
    EXPECT_EQ(100u, single.getClassVersion());
    // Both scalar types share one class GUID, so the GUID cannot tell them apart; the class name
    // can.
    EXPECT_TRUE(single.getClassGUID() == twin.getClassGUID());
    EXPECT_TRUE(single.getClassGUID() == QOR_SHAPE_ELEMENT_2D_CLASS_GUID);
    EXPECT_TRUE(single.findClassGUID(QOR_ELEMENT_2D_CLASS_GUID));
    // The lookup has to return the object itself, at the same IObject address, and not some helper
    // object.
    EXPECT_EQ(static_cast<qor::IObject*>(&single), single.findInterfaceObjectByClassGUID(QOR_SHAPE_ELEMENT_2D_CLASS_GUID));
    EXPECT_FALSE(single.findClassGUID(QOR_RECT_ELEMENT_2D_CLASS_GUID));
    EXPECT_NE(nullptr, single.getShapeElement2DReserved());
    // Asking for the interface type has to produce the concrete class with the same scalar type.
    qor::IShapeElement2D<float>* created = qor_createObject<qor::IShapeElement2D<float> >();
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ("ShapeElement2D{float}", created->getClassName().m_data);
    created->release();
}

// The slot rules: two graphics slots, physics slot 0, nothing else; entries that are no attributes of
// the slot's kind (as a file may hold) count as absent.
TEST_F(ShapeElements, SlotsAcceptTheirIndicesOnly)
{
    qor::ShapeElement2D<float> shape;
    // A reference count of 0 is one owner.
    PathAttribute* stroke = new PathAttribute();
    // Index 2 is just past the two slots. The call is ignored before the array is even created,
    // and stroke stays with the test.
    shape.setGraphicsAttribute(2, stroke);
    EXPECT_EQ(nullptr, shape.m_graphicsAttributes);
    // The first accepted index creates the array. Slot 0 then exists but is empty, and the count
    // of 1 stands for two owners: the test and the shape.
    shape.setGraphicsAttribute(1, stroke);
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(0));
    EXPECT_EQ(stroke, shape.getGraphicsAttribute(1));
    EXPECT_EQ(1u, stroke->getRefCount());

    PathAttribute* replacement = new PathAttribute();
    // Replacing an entry has to drop the shape's count on the old one, which leaves stroke at 0
    // with the test as its one owner.
    shape.setGraphicsAttribute(1, replacement);
    EXPECT_EQ(0u, stroke->getRefCount());
    // Null empties the slot and gives back the count; the array itself stays and is used again
    // below.
    shape.setGraphicsAttribute(1, nullptr);
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(1));
    EXPECT_EQ(0u, replacement->getRefCount());

    // A longer array read from a file still answers only the class's slots, and an entry that is
    // no graphics attribute counts as absent.
    shape.m_graphicsAttributes->replace(3, stroke);
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(3));
    // Writing to the array directly goes around the setter, whose parameter type would not admit a
    // physics attribute.
    paintingTest::handOver(new qor::PhysicsAttribute(),
                           [&](qor::IObject* foreign) { shape.m_graphicsAttributes->replace(0, foreign); });
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(0));
    FloatValue value(1);
    // The name 'fill' stands for slot 0, where the physics attribute now sits. The path setter
    // reports it as missing, just as it would for an empty slot.
    EXPECT_EQ(SHAPE_SET_SIGNATURE_FLOAT + std::string(": Unable to find 'fill' attribute\n"),
              objectTest::logOf([&] {
                  EXPECT_FALSE(shape.setVariableValueByPath("graphicsAttributes[fill].uniforms[0]", &value));
              }));

    qor::PhysicsAttribute* physics = new qor::PhysicsAttribute();
    // Physics has slot 0 alone, so index 1 creates no array and takes no count. The test still
    // owns the object and can hand it over next.
    shape.setPhysicsAttribute(1, physics);
    EXPECT_EQ(nullptr, shape.m_physicsAttributes);
    paintingTest::handOver(physics, [&](qor::IPhysicsAttribute* held) { shape.setPhysicsAttribute(0, held); });
    EXPECT_EQ(physics, shape.getPhysicsAttribute(0));
    EXPECT_EQ(nullptr, shape.getPhysicsAttribute(1));
    // This shape has no audio slot. The attribute is a local that is destroyed before the shape,
    // so a shape that kept it would be left with a dangling pointer.
    qor::AudioAttribute audio;
    shape.setAudioAttribute(0, &audio);
    EXPECT_EQ(nullptr, shape.getAudioAttribute(0));

    // Clearing empties the slots of both kinds. The test's own counts on stroke and replacement
    // are not affected and are given back below.
    shape.clear();
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(1));
    EXPECT_EQ(nullptr, shape.getPhysicsAttribute(0));
    stroke->release();
    replacement->release();
}

TEST_F(ShapeElements, NullAtSlotZeroMakesAnEmptyArray)
{
    qor::ShapeElement2D<double> shape;
    // The index decides whether the array is made, not the value: null at slot 0 creates it,
    // whereas an attribute at index 2 in the test above did not.
    shape.setGraphicsAttribute(0, nullptr);
    ASSERT_NE(nullptr, shape.m_graphicsAttributes);
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(0));
}

// A path such as "graphicsAttributes[fill].uniforms[0]" is split at the root: the name in brackets
// picks slot 0 for fill or slot 1 for stroke, and the attribute there gets what follows.
TEST_F(ShapeElements, AttributeRootsHandTheirRemainderToTheAttribute)
{
    qor::ShapeElement2D<float> shape;
    FloatValue value(0.5f);
    // Looking up a reference in an empty slot fails silently, while setting a value through it
    // logs a warning that names the attribute.
    EXPECT_EQ("", objectTest::logOf([&] {
                  EXPECT_EQ(nullptr, shape.getVariableReferenceByPath("graphicsAttributes[fill].uniforms[0]"));
              }));
    EXPECT_EQ(SHAPE_SET_SIGNATURE_FLOAT + std::string(": Unable to find 'stroke' attribute\n"),
              objectTest::logOf([&] {
                  EXPECT_FALSE(shape.setVariableValueByPath("graphicsAttributes[stroke].uniforms[0]", &value));
              }));

    PathAttribute* fill = new PathAttribute();
    PathAttribute* stroke = new PathAttribute();
    shape.setGraphicsAttribute(0, fill);
    shape.setGraphicsAttribute(1, stroke);
    EXPECT_TRUE(shape.setVariableValueByPath("graphicsAttributes[fill].uniforms[0]", &value));
    EXPECT_EQ(0.5f, fill->m_uniform);
    // The caller owns the returned reference and has to release it.
    qor::VariableReferenceAbstract* texture = shape.getVariableReferenceByPath("graphicsAttributes[stroke].textureSlots[0]");
    ASSERT_NE(nullptr, texture);
    texture->release();
    // Through the element's generic setter and a node path from a parent.
    qor::Element2D<float> parent;
    shape.setName("Shape_1");
    // The shape is a local variable. The extra count keeps the parent's release of its node from
    // being the last one, which would delete the shape.
    shape.addRef();
    parent.pushBack(&shape);
    FloatValue other(0.25f);
    // The pattern Shape_* matches the name Shape_1, and the rest of the path is passed to the
    // shape. The value 0.25 differs from the 0.5 set before, so the check cannot pass on the old
    // one.
    EXPECT_TRUE(parent.setVariableValue("nodes[Shape_*].graphicsAttributes[fill].uniforms[0]", &other));
    EXPECT_EQ(0.25f, fill->m_uniform);

    // The recorded paths are emptied so that the next lookup stands alone. With nothing after the
    // root the attribute is still asked, once, with an empty remainder.
    stroke->m_paths.clear();
    EXPECT_EQ(nullptr, shape.getVariableReferenceByPath("graphicsAttributes[stroke]"));
    ASSERT_EQ(1u, stroke->m_paths.size());
    EXPECT_EQ("", stroke->m_paths[0]);

    // Not attribute roots: the whole path goes to the element base, without an attribute WARNING.
    fill->m_paths.clear();
    // Four near misses: no root, a capital G, a number in the brackets and a name that is not a
    // slot.
    for (const char* path : {"fill.uniforms[0]", "GraphicsAttributes[fill].uniforms[0]", "graphicsAttributes[0].uniforms[0]",
                             "graphicsAttributes[cursor].uniforms[0]"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(nullptr, shape.getVariableReferenceByPath(path));
        std::string log = objectTest::logOf([&] { EXPECT_FALSE(shape.setVariableValueByPath(path, &value)); });
        // The search is case-sensitive, so a message that quotes a path containing "Attributes"
        // does not count as an attribute warning.
        EXPECT_EQ(std::string::npos, log.find("attribute")) << log;
    }
    // The fill slot is occupied, so an empty record shows that none of the four paths was passed
    // on to it.
    EXPECT_TRUE(fill->m_paths.empty());
    parent.clearNodes();
    fill->release();
    stroke->release();
}

TEST_F(ShapeElements, ClonesOwnTheirAttributes)
{
    qor::ShapeElement2D<float> shape;
    shape.setName("Shape");
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* fill) { shape.setGraphicsAttribute(0, fill); });
    qor::IObject* cloned = shape.clone();
    auto* clone = dynamic_cast<qor::ShapeElement2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("Shape", clone->getName().m_data);
    ASSERT_NE(nullptr, clone->getGraphicsAttribute(0));
    // The clone needs an attribute of its own; a shared one would let a change to the clone alter
    // the source.
    EXPECT_NE(shape.getGraphicsAttribute(0), clone->getGraphicsAttribute(0));
    cloned->release();
}

// The element answers its attributes from slots kept beside the array: after a copy, a clear or
// a file the slots answer what the array holds, and a file's entry of another kind is absent.
TEST_F(ShapeElements, AttributeSlotsFollowEveryChangeOfTheArray)
{
    // Reads the array entry directly, past the getter, to give a second answer to compare with.
    // The array must exist and index must lie inside it.
    auto held = [](qor::ShapeElement2D<float>& shape, unsigned int index) {
        return qor::interfaceCast<qor::IGraphicsAttribute*>(shape.m_graphicsAttributes->getData()[index]);
    };
    qor::ShapeElement2D<float> source;
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* stroke) { source.setGraphicsAttribute(1, stroke); });
    // The source ends up with a foreign object in slot 0 and a proper stroke in slot 1, put there
    // without the setter noticing.
    paintingTest::handOver(new qor::PhysicsAttribute(),
                           [&](qor::IObject* foreign) { source.m_graphicsAttributes->replace(0, foreign); });

    qor::ShapeElement2D<float> shape;
    // The target starts with a fill of its own, so a slot that was not refreshed by the copy would
    // still answer it afterwards.
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* fill) { shape.setGraphicsAttribute(0, fill); });
    shape.copyUnsafe(&source);
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(0));
    ASSERT_NE(nullptr, shape.getGraphicsAttribute(1));
    EXPECT_EQ(held(shape, 1), shape.getGraphicsAttribute(1));
    EXPECT_NE(source.getGraphicsAttribute(1), shape.getGraphicsAttribute(1));
    shape.clearGraphicsAttributes();
    EXPECT_EQ(nullptr, shape.getGraphicsAttribute(1));

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::ShapeElement2D<float> >(&source, format);
        ASSERT_NE(nullptr, read);
        // Checked first because held() reads through this pointer.
        ASSERT_NE(nullptr, read->m_graphicsAttributes);
        EXPECT_EQ(nullptr, read->getGraphicsAttribute(0));
        ASSERT_NE(nullptr, read->getGraphicsAttribute(1));
        EXPECT_EQ(held(*read, 1), read->getGraphicsAttribute(1));
        read->release();
    }
}

// Copies take their source through the one copy rule.
TEST_F(ShapeElements, CopiesAcceptOnlyShapeElementsOfTheirScalarType)
{
    qor::ShapeElement2D<float> shape;
    shape.setName("Target");
    qor::Element2D<float> base;
    base.setName("Base");
    qor::ShapeElement2D<double> twin;
    twin.setName("Twin");
    const std::string refused =
        "void qor::ShapeElement2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy from is "
        "not a ShapeElement2D{float} object, nothing is copied\n";
    // An object of the base class and one of the other scalar type are refused with the same
    // message. Copying an element onto itself is accepted without a message and must leave its
    // name as it was.
    EXPECT_EQ(refused, objectTest::logOf([&] { shape.copyUnsafe(&base); }));
    EXPECT_EQ(refused, objectTest::logOf([&] { shape.copyUnsafe(&twin); }));
    EXPECT_EQ("", objectTest::logOf([&] { shape.copyUnsafe(&shape); }));
    EXPECT_STREQ("Target", shape.getName().m_data);

    // The wrapper class passes the rule although it is a different type from the target. Its
    // object interface is initialized before the wrapper is used.
    qor::WShapeElement2D<float> wrapped;
    wrapped.initObjectInterface();
    wrapped.setName("Wrapped");
    shape.copyUnsafe(&wrapped);
    EXPECT_STREQ("Wrapped", shape.getName().m_data);
}

TEST_F(ShapeElements, RoundTripsInEveryFormat)
{
    qor::ShapeElement2D<double> shape;
    shape.setName("Shape");
    // The attribute goes into slot 1 with slot 0 left empty, so its position has to survive as
    // well: a reader that closed the gap would return it at index 0.
    paintingTest::handOver(new qor::GraphicsAttribute(),
                           [&](qor::IGraphicsAttribute* stroke) { shape.setGraphicsAttribute(1, stroke); });
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::ShapeElement2D<double> >(&shape, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Shape", read->getName().m_data);
        EXPECT_EQ(nullptr, read->getGraphicsAttribute(0));
        EXPECT_NE(nullptr, read->getGraphicsAttribute(1));
        read->release();
    }
}
