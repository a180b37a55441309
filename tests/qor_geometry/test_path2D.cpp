/*
 * Tests Path2D from its builders to its stored form. SVG text, builder calls and the shape
 * generator each fill a path, and pathText turns the result into one string to compare. Further
 * tests cover cloning on copy and assignment, a missing command class, and round trips through a
 * holder object. The fixture starts the geometry module first, because paths create their commands
 * through the class registry.
 */
#include "geometry_test_support.h"
#include "path_test_support.h"
#include "shape_test_support.h"

#include "qor_fileContainer.h"
#include "qor_shapeGenerator.h"

#include <gtest/gtest.h>

namespace {

using geometryTest::pathText;
using geometryTest::StartedGeometry;

// T is deduced from both coordinates, so they must have the same type: point(1.0f, 2.0f) compiles,
// while mixing a float with a double does not.
template <typename T>
qor::ExtVector2<T> point(T x, T y, unsigned char xAnchor = 0, unsigned char yAnchor = 0)
{
    return qor::ExtVector2<T>(qor::Vector2<T>(x, y), xAnchor, yAnchor);
}

struct SVGCase {
    const char* text;
    // Written in the form pathText gives, with "-" for a text that creates no command list.
    const char* commands;
};

// Uses WithParamInterface and not TestWithParam, since the fixture already brings in testing::Test
// and a second copy of that base would be ambiguous.
class SVGPath : public StartedGeometry, public testing::WithParamInterface<SVGCase> {};

} // namespace

// One expected string serves float and double, because the coordinates used here print alike with
// %g.
TEST_P(SVGPath, AppendsTheCommandsOfTheText)
{
    qor::Path2D<float> path;
    path.pushBackSVGPath(GetParam().text);
    EXPECT_EQ(GetParam().commands, pathText(path));
    qor::Path2D<double> pathDouble;
    pathDouble.pushBackSVGPath(GetParam().text);
    EXPECT_EQ(GetParam().commands, pathText(pathDouble));
}

// Capital letters give anchors 0, lowercase ones 5. H and V name one coordinate and leave the
// other at 0 with anchor 5, so "H 5" is L(5,0|0,5). Pairs repeat the command: "L 1 2 3 4 5" makes
// two lines and drops the unpaired 5. A minus sign can end a number ("M 10-20"), but "M10 20", "M
// 10,-5" and an exponent yield no command. The arc flag 2 is taken as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SVGPath,
    testing::Values(SVGCase{"M 10 20 L 30 40 Z", "M(10,20|0,0) L(30,40|0,0) Z"},
                    SVGCase{"m 10 20 30 40", "M(10,20|5,5) M(30,40|5,5)"}, SVGCase{"M 10,20", "M(10,20|0,0)"},
                    SVGCase{"M 10-20", "M(10,-20|0,0)"}, SVGCase{"M -5 -5", "M(-5,-5|0,0)"},
                    SVGCase{"M10 20", "-"}, SVGCase{"M 1e3 0", "-"}, SVGCase{"M 10,-5", "-"},
                    SVGCase{"L 10", "-"}, SVGCase{"L 1 2 3 4 5", "L(1,2|0,0) L(3,4|0,0)"},
                    SVGCase{"H 5", "L(5,0|0,5)"}, SVGCase{"h 5", "L(5,0|5,5)"}, SVGCase{"V 5", "L(0,5|5,0)"},
                    SVGCase{"v 5", "L(0,5|5,5)"},
                    SVGCase{"A 5 5 30 1 0 10 10", "A(5,5)r30/1/0(10,10|0,0)"},
                    SVGCase{"A 5 5 0 2 1 10 10", "A(5,5)r0/0/1(10,10|0,0)"}, SVGCase{"Z 10", "Z"},
                    SVGCase{"M .5 1.", "M(0.5,1|0,0)"}, SVGCase{"", "-"},
                    SVGCase{"C 1 2 3 4 5 6 s 7 8 9 10", "C(1,2|0,0)(3,4|0,0)(5,6|0,0) S(7,8|5,5)(9,10|5,5)"},
                    SVGCase{"Q 1 2 3 4 t 5 6 z", "Q(1,2|0,0)(3,4|0,0) T(5,6|5,5) Z"},
                    SVGCase{"M\t1 2", "-"}, SVGCase{"x M 1 2 \"a\" L 3 4", "M(1,2|0,0) L(3,4|0,0)"},
                    // An invalid byte ends the text; what came before stays.
                    SVGCase{"M 1 2 \xFF L 3 4", "M(1,2|0,0)"}, SVGCase{"M 1 2 L 3 \xC3", "M(1,2|0,0)"}));

TEST_F(StartedGeometry, PathBuildersCopiesAndClear)
{
    qor::Path2D<float> path(point(1.0f, 2.0f, 1, 1));
    // Constructing from a point creates no command list; the first builder call does.
    EXPECT_EQ(nullptr, path.getCommands());
    EXPECT_EQ(6u, path.getID());
    EXPECT_STREQ("Path2D{float}", path.getClassName().m_data);
    path.moveTo(point(1.0f, 2.0f));
    path.curveTo(point(1.0f, 1.0f), point(2.0f, 2.0f, 5, 5), point(3.0f, 3.0f));
    path.close();
    ASSERT_NE(nullptr, path.getCommands());
    EXPECT_EQ(3u, path.getCommands()->getSize());

    // A copy holds clones: appending to it leaves the source alone.
    qor::Path2D<float> copied(path);
    EXPECT_NE(path.getCommands(), copied.getCommands());
    EXPECT_EQ(pathText(path), pathText(copied));
    // Different first elements show that the commands themselves were cloned. Two separate lists
    // sharing the same commands would pass the check before this one.
    EXPECT_NE(path.getCommands()->front(), copied.getCommands()->front());
    copied.lineTo(point(9.0f, 9.0f));
    EXPECT_EQ(3u, path.getCommands()->getSize());

    // Self-assignment keeps the list; assignment replaces it with clones.
    qor::Path2D<float>& same = path;
    // An assignment that released its own list before cloning the source would lose the three
    // commands here.
    path = same;
    EXPECT_EQ(3u, path.getCommands()->getSize());
    EXPECT_EQ("M(1,2|0,0) C(1,1|0,0)(2,2|5,5)(3,3|0,0) Z", pathText(path));
    // The copy has four commands by now, so this replaces a shorter list with a longer one.
    path = copied;
    EXPECT_EQ(pathText(copied), pathText(path));

    path.eraseCommands();
    EXPECT_EQ(nullptr, path.getCommands());
    // eraseCommands removes the list itself, not just its items, and the next builder call creates
    // a new one holding just this line.
    path.lineTo(point(4.0f, 4.0f));
    EXPECT_EQ("L(4,4|0,0)", pathText(path));
    // Unlike the check after eraseCommands, this one also looks at the origin, which clear puts
    // back to zero with anchors 0.
    path.clear();
    EXPECT_EQ(nullptr, path.getCommands());
    EXPECT_EQ(point(0.0f, 0.0f), path.m_origin);

    // Reference counting of shapes.
    qor::Path2D<double>* counted = new qor::Path2D<double>();
    // A new shape starts at count 0. addRef makes it 1 and the first release brings it back to 0
    // with the object still alive, which is why the count can be read. The release that starts
    // from 0 frees it.
    counted->addRef();
    counted->release();
    EXPECT_EQ(0u, counted->m_refCount);
    counted->release();
}

TEST_F(StartedGeometry, BuildersAppendNothingWithoutTheirCommandClass)
{
    // A registry without the geometry classes: the list exists, the command cannot be made.
    m_data->m_objectAllocatorsLock.writeLock();
    // Removes one class under the registry's write lock. The move-to class stays registered and
    // serves as the counterpart at the end of the test.
    m_data->m_objectAllocators.remove("LineToPath2DCommand{float}");
    m_data->m_objectAllocatorsLock.unlock();
    qor::Path2D<float> path;
    // The message starts with the signature of the instantiated function, so a change to lineTo's
    // declaration changes this text too.
    EXPECT_EQ("void qor::Path2D<T>::lineTo(const qor::ExtVector2<T>&) [with T = float]: Unable to create a "
              "LineToPath2DCommand{float} command, nothing is appended\n",
              geometryTest::logOf([&] { path.lineTo(point(1.0f, 1.0f)); }));
    // The path works on after the failure, and its text shows that the failed line left no empty
    // entry behind.
    path.moveTo(point(1.0f, 1.0f));
    EXPECT_EQ("M(1,1|0,0)", pathText(path));
}

namespace {

template <typename T>
using PathHolder = geometryTest::ShapeHolder<qor::Path2D<T>>;

} // namespace

TEST_F(StartedGeometry, PathWithThreeCommandsRoundTripsThroughEveryFormat)
{
    // Needed before loading, which creates the holder by its class.
    qor_addObjectAllocator<PathHolder<float>>();
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        PathHolder<float>* holder = new PathHolder<float>();
        // Anchors other than 0 and different from each other, so that lost or swapped anchors
        // would show.
        holder->m_shape.m_origin = point(3.0f, 4.0f, 2, 1);
        // The lowercase a gives the arc's end point anchors 5, so the mix also checks that anchors
        // inside commands survive.
        holder->m_shape.pushBackSVGPath("M 1 2 a 3 4 5 1 1 6 7 Z");
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(holder, data, format, 0, ""));
        qor::IObject* read = qor_loadFromData(data, format, "");
        PathHolder<float>* readHolder = dynamic_cast<PathHolder<float>*>(read);
        ASSERT_NE(nullptr, readHolder);
        // Compared separately because pathText prints commands and leaves the origin out.
        EXPECT_EQ(holder->m_shape.m_origin, readHolder->m_shape.m_origin);
        EXPECT_EQ("M(1,2|0,0) A(3,4)r5/1/1(6,7|5,5) Z", pathText(readHolder->m_shape));

        // Assigning to a path that holds a list replaces the list (the old one is released).
        qor::Path2D<float> target;
        target.lineTo(point(9.0f, 9.0f));
        // The list replaced here was built by the deserializer, not by builder calls. The
        // assignment takes clones, so the local target can go out of scope independently.
        readHolder->m_shape = target;
        EXPECT_EQ("L(9,9|0,0)", pathText(readHolder->m_shape));
        // read and readHolder point to one object, so it is released once.
        read->release();
        holder->release();
    }
}

TEST_F(StartedGeometry, PathXmlPlacesOriginAndCommandsAsChildren)
{
    qor_addObjectAllocator<PathHolder<float>>();
    PathHolder<float>* holder = new PathHolder<float>();
    holder->m_shape.moveTo(point(1.0f, 2.0f));
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(holder, data, "xml", 0, ""));
    const std::string xml(reinterpret_cast<const char*>(data.m_data), data.getSize());
    // Searching for the opening "<" tells a child element from an attribute, which would appear as
    // origin="...".
    EXPECT_NE(std::string::npos, xml.find("<origin")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<commands")) << xml;
    // The class name has to be in the document, since the list can hold different kinds and
    // loading must know which one to create.
    EXPECT_NE(std::string::npos, xml.find("MoveToPath2DCommand{float}")) << xml;
    holder->release();
}

namespace {

struct GeneratorCase {
    const char* name;
    qor::ExtVector2<float> position;
    // Built from origin, width, height, a corner kind and a radius. With corner kind 0 the radius
    // is ignored, as "plain" shows with 5; with 1 each corner becomes an arc, even at radius 0.
    qor::RoundedRect<float> rect;
    // With WIDTH or HEIGHT the far edge is position plus size and keeps the position's anchor.
    // Otherwise the size is itself the far coordinate with an anchor of its own: 1 for RIGHT and
    // BOTTOM, 2 for CENTER, 0 for LEFT and PARENT_HEIGHT. In "right", x is therefore 3 with anchor
    // 1, not 1 + 3 = 4.
    qor::SizeWidthAnchorEnum widthAnchor;
    qor::SizeHeightAnchorEnum heightAnchor;
    const char* commands;
};

} // namespace

TEST_F(StartedGeometry, GeneratorOutlines)
{
    using W = qor::SizeWidthAnchorEnum;
    using H = qor::SizeHeightAnchorEnum;
    // In "plain", position (10,20) and size 30 by 40 put the far corner at (40,60). In "fillet",
    // radius 2 on a side of 10 starts at (0,2), arcs to (2,0) and runs straight to 10 - 2 = 8. In
    // "center", origin anchors 2 shift by half the size: 100 - 20 = 80 and 50 - 10 = 40.
    const GeneratorCase cases[] = {
        {"plain", point(10.0f, 20.0f, 1, 2), qor::RoundedRect<float>(point(0.0f, 0.0f), 30, 40, 0, 5), W::WIDTH,
         H::HEIGHT, "M(10,20|1,2) L(40,20|1,2) L(40,60|1,2) L(10,60|1,2) Z"},
        {"fillet", point(0.0f, 0.0f), qor::RoundedRect<float>(point(0.0f, 0.0f), 10, 10, 1, 2), W::WIDTH, H::HEIGHT,
         "M(0,2|0,0) A(2,2)r0/0/1(2,0|0,0) L(8,0|0,0) A(2,2)r0/0/1(10,2|0,0) L(10,8|0,0) A(2,2)r0/0/1(8,10|0,0) "
         "L(2,10|0,0) A(2,2)r0/0/1(0,8|0,0) Z"},
        {"no radius", point(0.0f, 0.0f), qor::RoundedRect<float>(point(0.0f, 0.0f), 10, 10, 1, 0), W::WIDTH,
         H::HEIGHT,
         "M(0,0|0,0) A(0,0)r0/0/1(0,0|0,0) L(10,0|0,0) A(0,0)r0/0/1(10,0|0,0) L(10,10|0,0) A(0,0)r0/0/1(10,10|0,0) "
         "L(0,10|0,0) A(0,0)r0/0/1(0,10|0,0) Z"},
        // A radius beyond half a side is not clamped: x runs from 8 back to 2.
        {"large radius", point(0.0f, 0.0f), qor::RoundedRect<float>(point(0.0f, 0.0f), 10, 10, 1, 8), W::WIDTH,
         H::HEIGHT,
         "M(0,8|0,0) A(8,8)r0/0/1(8,0|0,0) L(2,0|0,0) A(8,8)r0/0/1(10,8|0,0) L(10,2|0,0) A(8,8)r0/0/1(2,10|0,0) "
         "L(8,10|0,0) A(8,8)r0/0/1(0,2|0,0) Z"},
        // The origin anchored at the centre pivots the rect around its middle.
        {"center", point(100.0f, 50.0f), qor::RoundedRect<float>(point(0.0f, 0.0f, 2, 2), 40, 20, 0, 0), W::WIDTH,
         H::HEIGHT, "M(80,40|0,0) L(120,40|0,0) L(120,60|0,0) L(80,60|0,0) Z"},
        {"right", point(1.0f, 2.0f, 0, 0), qor::RoundedRect<float>(point(0.0f, 0.0f), 3, 4, 0, 0), W::RIGHT,
         H::BOTTOM, "M(1,2|0,0) L(3,2|1,0) L(3,4|1,1) L(1,4|0,1) Z"},
        {"center anchors", point(1.0f, 2.0f), qor::RoundedRect<float>(point(0.0f, 0.0f), 3, 4, 0, 0), W::CENTER,
         H::CENTER, "M(1,2|0,0) L(3,2|2,0) L(3,4|2,2) L(1,4|0,2) Z"},
        {"other anchors", point(1.0f, 2.0f, 1, 1), qor::RoundedRect<float>(point(0.0f, 0.0f), 3, 4, 0, 0), W::LEFT,
         H::PARENT_HEIGHT, "M(1,2|1,1) L(3,2|0,1) L(3,4|0,0) L(1,4|1,0) Z"},
    };
    qor::IShapeGenerator<float>* generator = qor_createObjectFromAssociatedName<qor::IShapeGenerator<float>>();
    ASSERT_NE(nullptr, generator);
    for (const GeneratorCase& c : cases) {
        SCOPED_TRACE(c.name);
        qor::Path2D<float> path;
        // The result is the very path passed in, filled in place, so there is no second object to
        // release.
        EXPECT_EQ(&path, generator->generateRoundedRectAsPath2D(c.position, c.rect, c.widthAnchor, c.heightAnchor, &path));
        EXPECT_EQ(c.commands, pathText(path));
    }
    // Appended after the commands already there; without a path nothing is made.
    qor::Path2D<float> path;
    path.close();
    generator->generateRoundedRectAsPath2D(point(0.0f, 0.0f), cases[0].rect, W::WIDTH, H::HEIGHT, &path);
    // One close from before plus the five commands of a plain rect: a move, three lines and a
    // close.
    EXPECT_EQ(6u, path.getCommands()->getSize());
    EXPECT_EQ(nullptr, generator->generateRoundedRectAsPath2D(point(0.0f, 0.0f), cases[0].rect, W::WIDTH, H::HEIGHT,
                                                              nullptr));

    EXPECT_STREQ("ShapeGenerator{float}", generator->getClassName().m_data);
    EXPECT_EQ(QOR_PATH_2D_COMMAND_CLASS_GUID, generator->getClassGUID());
    EXPECT_TRUE(generator->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_EQ(qor::VARIABLE_TYPE_FLOAT, generator->getClassVariableTypeEnum());
    generator->release();

    // The double instance computes in double.
    qor::IShapeGenerator<double>* generatorDouble = qor_createObjectFromAssociatedName<qor::IShapeGenerator<double>>();
    ASSERT_NE(nullptr, generatorDouble);
    qor::Path2D<double> pathDouble;
    generatorDouble->generateRoundedRectAsPath2D(point(0.1, 0.0),
                                                 qor::RoundedRect<double>(point(0.0, 0.0), 0.2, 1, 0, 0),
                                                 W::WIDTH, H::HEIGHT, &pathDouble);
    // The command after the opening move is the line to the right edge, whose x is position plus
    // width.
    auto* line = dynamic_cast<qor::ILineToPath2DCommand<double>*>(*(++pathDouble.getCommands()->begin()));
    ASSERT_NE(nullptr, line);
    // An exact comparison works because both sides do the same double addition,
    // 0.30000000000000004. A sum computed in float would differ, and the text form would hide it
    // by printing 0.3.
    EXPECT_EQ(0.1 + 0.2, line->getPosition().x);
    EXPECT_EQ(8u, generatorDouble->getClassVariableTypeSize());
    generatorDouble->release();
}
