/*
 * Tests the path command classes one by one: registration, identity, copying, reflection,
 * serialization and use through wrappers. Commands are created by interface through the registry
 * that the fixture starts, and most tests release by hand what they create. For the round trips,
 * filledCommands supplies one object per kind, each is saved and loaded again, and sameFields
 * compares the pair by reflection.
 */
#include "geometry_test_support.h"
#include "qor_test_moduleStart.h"

#include "qor_api_variableValue.h"
#include "qor_fileContainer.h"
#include "qor_geometryWrappers.h"
#include "qor_path2DCommands.h"
#include "qor_shapeGenerator.h"
#include "qor_variableReference.h"

#include <cmath>
#include <vector>

namespace path2DCommandsTests {

namespace {

using moduleStartTest::registeredNames;

using geometryTest::logOf;
using geometryTest::StartedGeometry;

// Giving T explicitly, as in point<T>(-3, 4.5), lets integer and floating-point literals be mixed;
// with deduction both coordinates must have one type.
template <typename T>
qor::ExtVector2<T> point(T x, T y, unsigned char xAnchor = 0, unsigned char yAnchor = 0)
{
    return qor::ExtVector2<T>(qor::Vector2<T>(x, y), xAnchor, yAnchor);
}

// Looks the class up by its interface type, so the tests need not name the implementing class. The
// caller owns the result and has to release it.
template <typename I>
I* create()
{
    return qor_createObjectFromAssociatedName<I>();
}

} // namespace

TEST_F(StartedGeometry, RegistersTheCommandsAfterTheCore)
{
    const std::vector<std::string> names = registeredNames(m_data);
    // The order is part of the expectation. Each kind is registered for float and then for double,
    // so ten kinds give the last twenty names.
    const char* const kinds[] = {"Path2DCommand",         "MoveToPath2DCommand",      "LineToPath2DCommand",
                                 "CurveToPath2DCommand",  "SmoothPath2DCommand",      "QuadCurveToPath2DCommand",
                                 "QuadSmoothPath2DCommand", "ArcPath2DCommand",      "ClosePath2DCommand",
                                 "ShapeGenerator"};
    std::vector<std::string> expected;
    for (const char* kind : kinds)
        for (const char* scalar : {"{float}", "{double}"}) expected.push_back(std::string(kind) + scalar);
    // Must stop the test on failure: with fewer names than expected, the iterator arithmetic below
    // would go before the start of the vector.
    ASSERT_GE(names.size(), expected.size());
    // Just the tail is compared, so what the modules started earlier register can change without
    // touching this test.
    EXPECT_EQ(expected, std::vector<std::string>(names.end() - expected.size(), names.end()));

    qor::IObject* arc = qor_createObjectFromName("ArcPath2DCommand{double}");
    ASSERT_NE(nullptr, arc);
    EXPECT_NE(nullptr, dynamic_cast<qor::ArcPath2DCommand<double>*>(arc));
    arc->release();
    // The shape itself is not among the registered classes, so it cannot be created by name; the
    // commands it holds can.
    EXPECT_EQ(nullptr, qor_createObjectFromName("Path2D{float}"));
}

TEST_F(StartedGeometry, CommandIdentity)
{
    qor::IArcPath2DCommand<float>* arc = create<qor::IArcPath2DCommand<float>>();
    ASSERT_NE(nullptr, arc);
    EXPECT_STREQ("ArcPath2DCommand{float}", arc->getClassName().m_data);
    EXPECT_EQ(100u, arc->getClassVersion());
    EXPECT_EQ(qor::VARIABLE_TYPE_FLOAT, arc->getClassVariableTypeEnum());
    EXPECT_EQ(4u, arc->getClassVariableTypeSize());
    // From here on the state of a fresh arc is checked: zero radius, rotation and flags, and an
    // end point at zero with anchors 0.
    EXPECT_EQ(qor::Vector2<float>(), arc->getRadius());
    EXPECT_EQ(0.0f, arc->getRotation());
    EXPECT_FALSE(arc->isLargeArc());
    EXPECT_FALSE(arc->isClockwise());
    EXPECT_EQ(point(0.0f, 0.0f), arc->getEndArc());
    // The flag is kept as the number given and not reduced to 0 or 1, so code that reads it should
    // test for non-zero and not compare with 1.
    arc->setLargeArc(2);
    EXPECT_EQ(2, arc->isLargeArc());

    qor::IMoveToPath2DCommand<float>* moveFloat = create<qor::IMoveToPath2DCommand<float>>();
    qor::IMoveToPath2DCommand<double>* moveDouble = create<qor::IMoveToPath2DCommand<double>>();
    qor::IPath2DCommand<double>* base = create<qor::IPath2DCommand<double>>();
    ASSERT_NE(nullptr, moveFloat);
    ASSERT_NE(nullptr, moveDouble);
    ASSERT_NE(nullptr, base);
    // Compares addresses, not values: both scalars return the same GUID object. A GUID thus tells
    // the kind of command but not its scalar, for which the variable type has to be asked.
    EXPECT_EQ(&moveFloat->getClassGUID(), &moveDouble->getClassGUID());
    EXPECT_EQ(QOR_MOVE_TO_PATH_2D_COMMAND_CLASS_GUID, moveFloat->getClassGUID());
    EXPECT_EQ(qor::VARIABLE_TYPE_DOUBLE, moveDouble->getClassVariableTypeEnum());
    EXPECT_EQ(8u, moveDouble->getClassVariableTypeSize());
    for (qor::IObject* command : std::vector<qor::IObject*>{arc, moveFloat, moveDouble, base}) {
        EXPECT_TRUE(command->findClassGUID(QOR_PATH_2D_COMMAND_CLASS_GUID));
        EXPECT_TRUE(command->findClassGUID(QOR_OBJECT_CLASS_GUID));
        // The lookup by the base GUID gives back the same object, so the pointer needs no release
        // of its own.
        EXPECT_EQ(command, command->findInterfaceObjectByClassGUID(QOR_PATH_2D_COMMAND_CLASS_GUID));
    }
    // Sibling kinds do not answer to each other's GUID, although both answer to the base GUID.
    EXPECT_FALSE(moveFloat->findClassGUID(QOR_LINE_TO_PATH_2D_COMMAND_CLASS_GUID));
    EXPECT_EQ(nullptr, moveFloat->findInterfaceObjectByClassGUID(QOR_LINE_TO_PATH_2D_COMMAND_CLASS_GUID));
    EXPECT_STREQ("Path2DCommand{double}", base->getClassName().m_data);
    arc->release();
    moveFloat->release();
    moveDouble->release();
    base->release();
}

TEST_F(StartedGeometry, CommandClearCloneAndCopy)
{
    qor::IArcPath2DCommand<float>* arc = create<qor::IArcPath2DCommand<float>>();
    arc->setRadius(qor::Vector2<float>(3, 4));
    arc->setRotation(30);
    arc->setLargeArc(1);
    arc->setClockwise(1);
    arc->setEndArc(point(5.0f, 6.0f, 2, 3));
    // clone returns the general object interface, so the cast also proves that the copy is of the
    // arc kind.
    qor::IArcPath2DCommand<float>* cloned = dynamic_cast<qor::IArcPath2DCommand<float>*>(arc->clone());
    ASSERT_NE(nullptr, cloned);
    // A clone starts at count 0 like any newly created object, and a single release frees it.
    EXPECT_EQ(0u, cloned->getRefCount());
    EXPECT_EQ(point(5.0f, 6.0f, 2, 3), cloned->getEndArc());
    EXPECT_EQ(30.0f, cloned->getRotation());
    EXPECT_EQ(1, cloned->isClockwise());
    arc->clear();
    EXPECT_EQ(qor::Vector2<float>(), arc->getRadius());
    EXPECT_EQ(0.0f, arc->getRotation());
    EXPECT_EQ(0, arc->isLargeArc());
    EXPECT_EQ(point(0.0f, 0.0f), arc->getEndArc());
    // Clearing the source leaves the clone as it was, so the two share no fields.
    EXPECT_EQ(point(5.0f, 6.0f, 2, 3), cloned->getEndArc());

    // A copy from the same kind and scalar takes every field; any other source is refused and the
    // destination keeps its fields (the double arc shares the class GUID, the base answers the
    // base GUID, the move-to is another kind).
    arc->copy(cloned);
    EXPECT_EQ(qor::Vector2<float>(3, 4), arc->getRadius());
    qor::IArcPath2DCommand<double>* arcDouble = create<qor::IArcPath2DCommand<double>>();
    qor::IPath2DCommand<float>* base = create<qor::IPath2DCommand<float>>();
    qor::IMoveToPath2DCommand<float>* move = create<qor::IMoveToPath2DCommand<float>>();
    // All three refused sources give the same text, as it names the class expected and not the one
    // received.
    const std::string refused = "void qor::ArcPath2DCommand<T>::copyUnsafe(const qor::IObject*) [with T = float]: The "
                                "object to copy from is not a ArcPath2DCommand{float} object, nothing is copied\n";
    EXPECT_EQ(refused, logOf([&] { arc->copyUnsafe(arcDouble); }));
    EXPECT_EQ(refused, logOf([&] { arc->copyUnsafe(base); }));
    EXPECT_EQ(refused, logOf([&] { arc->copyUnsafe(move); }));
    // The values are still those taken from the clone, so no refused copy changed a field on the
    // way.
    EXPECT_EQ(qor::Vector2<float>(3, 4), arc->getRadius());
    EXPECT_EQ(point(5.0f, 6.0f, 2, 3), arc->getEndArc());
    // A self-copy changes nothing.
    arc->copyUnsafe(arc);
    EXPECT_EQ(30.0f, arc->getRotation());
    for (qor::IObject* object : std::vector<qor::IObject*>{arc, cloned, arcDouble, base, move}) object->release();
}

TEST_F(StartedGeometry, CommandReflection)
{
    qor::ICurveToPath2DCommand<float>* curve = create<qor::ICurveToPath2DCommand<float>>();
    qor::IArcPath2DCommand<float>* arc = create<qor::IArcPath2DCommand<float>>();
    qor::IClosePath2DCommand<float>* close = create<qor::IClosePath2DCommand<float>>();
    curve->setP1(point(1.0f, 2.0f, 3, 4));

    // One lookup: the path is resolved on the command and the reference found must have the given
    // type.
    struct Case {
        qor::IObject* command;
        const char* path;
        qor::VariableTypeEnum type;  // VARIABLE_TYPE_NONE: null
    };
    // Names are case-sensitive ("P1" finds nothing), a scalar has no members ("rotation.x"), and
    // the close command has no position. The "p1" row also carries VARIABLE_TYPE_NONE, but the
    // loop singles it out: a reference to the whole point is expected there, not null.
    const Case cases[] = {
        {curve, "p1.x", qor::VARIABLE_TYPE_FLOAT},       {curve, "p1", qor::VARIABLE_TYPE_NONE},
        {curve, "P1", qor::VARIABLE_TYPE_NONE},          {arc, "rotation.x", qor::VARIABLE_TYPE_NONE},
        {arc, "rotation", qor::VARIABLE_TYPE_FLOAT},     {arc, "largeArc", qor::VARIABLE_TYPE_UINT8},
        {close, "position", qor::VARIABLE_TYPE_NONE},    {arc, "radius.y", qor::VARIABLE_TYPE_FLOAT},
        {arc, "unknown", qor::VARIABLE_TYPE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        qor::VariableReferenceAbstract* reference = c.command->getVariableReferenceByPath(c.path);
        // Compared as a std::string, because == on two char pointers would compare addresses.
        if (std::string(c.path) == "p1") {
            ASSERT_NE(nullptr, reference);
            EXPECT_NE(nullptr, dynamic_cast<qor::VariableReference<qor::ExtVector2<float>>*>(reference));
        } else if (c.type == qor::VARIABLE_TYPE_NONE) {
            EXPECT_EQ(nullptr, reference);
        } else {
            ASSERT_NE(nullptr, reference);
            EXPECT_EQ(c.type, reference->getClassVariableTypeEnum());
        }
        if (reference != nullptr) reference->release();
    }
    qor::VariableReferenceAbstract* x = curve->getVariableReferenceByPath("p1.x");
    // The reference points at the command's own field, so writing through it changes the command.
    // The static_cast is unchecked and relies on "p1.x" being a float, which the table above has
    // tested.
    EXPECT_EQ(&curve->getMutableP1().x, static_cast<qor::VariableReference<float>*>(x)->m_variable);
    x->release();

    // A null value is refused with a false result.
    EXPECT_FALSE(arc->setVariableValueByPath("endArc.y", nullptr));
    qor::IVariableValue<float>* value = qor_createVariableValue<float>("v", 7.5f);
    ASSERT_NE(nullptr, value);
    // setVariableValue accepts a dotted path as well and reaches a coordinate inside the point.
    // The value is copied into the field, which is read before the value object is released.
    EXPECT_TRUE(arc->setVariableValue("endArc.y", value));
    EXPECT_EQ(7.5f, arc->getEndArc().y);
    value->release();
    for (qor::IObject* object : std::vector<qor::IObject*>{curve, arc, close}) object->release();
}

namespace {

// Every command kind filled with distinct values, float and double.
template <typename T>
std::vector<qor::IObject*> filledCommands()
{
    // The values differ between the fields of a command, so a swap on the way through a file would
    // show. Fractions such as 4.5 and 30.25 are exact in float and in double. The caller owns the
    // objects.
    std::vector<qor::IObject*> commands;
    auto* move = create<qor::IMoveToPath2DCommand<T>>();
    move->setPosition(point<T>(1, 2, 5, 5));
    auto* line = create<qor::ILineToPath2DCommand<T>>();
    line->setPosition(point<T>(-3, 4.5, 0, 5));
    auto* curve = create<qor::ICurveToPath2DCommand<T>>();
    curve->setP1(point<T>(1, 2, 1, 2));
    curve->setP2(point<T>(3, 4, 3, 4));
    curve->setP3(point<T>(5, 6, 5, 0));
    auto* smooth = create<qor::ISmoothPath2DCommand<T>>();
    smooth->setP2(point<T>(7, 8));
    smooth->setP3(point<T>(9, 10, 2, 2));
    auto* quad = create<qor::IQuadCurveToPath2DCommand<T>>();
    quad->setP1(point<T>(11, 12));
    quad->setP2(point<T>(13, 14, 1, 1));
    auto* quadSmooth = create<qor::IQuadSmoothPath2DCommand<T>>();
    quadSmooth->setP2(point<T>(15, 16, 4, 4));
    auto* arc = create<qor::IArcPath2DCommand<T>>();
    arc->setRadius(qor::Vector2<T>(5, 6));
    arc->setRotation(30.25);
    // The two flags get different values, so that exchanging them would be noticed.
    arc->setLargeArc(1);
    arc->setClockwise(0);
    arc->setEndArc(point<T>(10, 11, 5, 5));
    auto* close = create<qor::IClosePath2DCommand<T>>();
    // The plain base command goes last. It has none of the fields compared later, so for it the
    // round trip checks the class name.
    commands = {move, line, curve, smooth, quad, quadSmooth, arc, close, create<qor::IPath2DCommand<T>>()};
    return commands;
}

// Field equality of two commands of one class, through the kind's reflection of each field.
template <typename T>
bool sameFields(qor::IObject* a, qor::IObject* b)
{
    // The class name includes the scalar, so past this line both objects have the same kind and
    // scalar. The unchecked casts below rely on that, and on T being this scalar.
    if (a->getClassName() != b->getClassName()) return false;
    for (const char* path : {"position", "p1", "p2", "p3", "radius", "endArc"}) {
        auto* ra = a->getVariableReferenceByPath(path);
        auto* rb = b->getVariableReferenceByPath(path);
        // A kind without the field gives null on both sides, which counts as equal; this lets one
        // list of names serve all kinds.
        bool same = (ra == nullptr) == (rb == nullptr);
        if (ra != nullptr && rb != nullptr) {
            // The radius is a plain Vector2 while the other fields carry anchors. The cast must
            // name the exact type, as static_cast does not check it.
            if (std::string(path) == "radius")
                same = *static_cast<qor::VariableReference<qor::Vector2<T>>*>(ra)->m_variable ==
                       *static_cast<qor::VariableReference<qor::Vector2<T>>*>(rb)->m_variable;
            else
                same = *static_cast<qor::VariableReference<qor::ExtVector2<T>>*>(ra)->m_variable ==
                       *static_cast<qor::VariableReference<qor::ExtVector2<T>>*>(rb)->m_variable;
        }
        // Both references are released before the early return, so a difference does not leak
        // them.
        if (ra != nullptr) ra->release();
        if (rb != nullptr) rb->release();
        if (!same) return false;
    }
    // Rotation and flags are not in the list of names above and are compared through the
    // interface. Testing arcA is enough, because equal class names mean that b is an arc too.
    auto* arcA = dynamic_cast<qor::IArcPath2DCommand<T>*>(a);
    auto* arcB = dynamic_cast<qor::IArcPath2DCommand<T>*>(b);
    if (arcA != nullptr)
        return arcA->getRotation() == arcB->getRotation() && arcA->isLargeArc() == arcB->isLargeArc() &&
               arcA->isClockwise() == arcB->isClockwise();
    return true;
}

template <typename T>
void roundTripEveryCommand()
{
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        // A new set is made for each format, since the loop releases its commands as it goes. Nine
        // commands in four formats give 36 round trips per scalar.
        for (qor::IObject* command : filledCommands<T>()) {
            SCOPED_TRACE(std::string(format) + " " + command->getClassName().m_data);
            qor::Array<unsigned char> data;
            ASSERT_TRUE(qor_saveToData(command, data, format, 0, ""));
            qor::IObject* read = qor_loadFromData(data, format, "");
            ASSERT_NE(nullptr, read);
            // The comparison includes the class name, so a command that came back as another kind
            // fails as well.
            EXPECT_TRUE(sameFields<T>(command, read));
            read->release();
            command->release();
        }
    }
}

// The object stays with the caller; it is neither released nor changed hands here.
std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, "xml", 0, ""));
    return std::string(reinterpret_cast<const char*>(data.m_data), data.getSize());
}

} // namespace

TEST_F(StartedGeometry, CommandsRoundTripThroughEveryFormat)
{
    roundTripEveryCommand<float>();
    roundTripEveryCommand<double>();
}

TEST_F(StartedGeometry, ArcScalarsAreAttributesAndPointsChildren)
{
    qor::IArcPath2DCommand<float>* arc = create<qor::IArcPath2DCommand<float>>();
    arc->setRotation(30);
    arc->setLargeArc(1);
    const std::string xml = xmlOf(arc);
    // The closing quote is left out of the pattern, so that digits following 30, such as a decimal
    // part, are accepted.
    EXPECT_NE(std::string::npos, xml.find("rotation=\"30")) << xml;
    EXPECT_NE(std::string::npos, xml.find("largeArc=\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("clockwise=\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<radius")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<endArc")) << xml;
    // The radius must not appear as an attribute besides being an element. The search for
    // "<radius" alone would not notice both being written.
    EXPECT_EQ(std::string::npos, xml.find("radius=\"")) << xml;
    arc->release();
}

TEST_F(StartedGeometry, WrappersReachTheCommandLevels)
{
    // A class of another module extends a command through its wrapper and chains its levels.
    qor::WArcPath2DCommand<float> wrapper;
    // Each wrapper here gets this call before its other members are used. The wrappers live on the
    // stack, so none of them is released through the reference count.
    wrapper.initObjectInterface();
    wrapper.setRotation(12);
    wrapper.setEndArc(point(1.0f, 2.0f, 5, 5));
    qor::WArcPath2DCommand<float> target;
    target.initObjectInterface();
    // The copy runs from the argument into the object it is called on: target takes the values of
    // wrapper.
    target.copy_Backwards(&wrapper);
    EXPECT_EQ(12.0f, target.getRotation());
    EXPECT_EQ(point(1.0f, 2.0f, 5, 5), target.getEndArc());
    // Resets the fields of this level without destroying the object, which is still read in the
    // next lines.
    target.release_This();
    EXPECT_EQ(point(0.0f, 0.0f), target.getEndArc());
    EXPECT_STREQ("ArcPath2DCommand{float}", target.getClassName().m_data);

    qor::WShapeGenerator<double> generator;
    generator.initObjectInterface();
    generator.init_This();
    qor::Path2D<double> path;
    EXPECT_EQ(&path, generator.generateRoundedRectAsPath2D(point(0.0, 0.0), qor::RoundedRect<double>(), qor::SizeWidthAnchorEnum::WIDTH,
                                                           qor::SizeHeightAnchorEnum::HEIGHT, &path));
    // A default RoundedRect gives the plain outline of a move, three lines and a close. With
    // rounded corners there would be nine commands: a move, four arcs, three lines and a close.
    EXPECT_EQ(5u, path.getCommands()->getSize());
}

} // namespace path2DCommandsTests
