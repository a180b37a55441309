/*
 * Checks which structures and variables the geometry classes declare in a serializer's header
 * pass. A stub serializer answers each operation with a default result, and a recorder derived
 * from it overrides the two declaring operations to collect lines of text. schemaOf runs one
 * header pass on a record and returns those lines for comparison.
 */
#include "geometry_test_support.h"

#include "qor_object.h"
#include "qor_path2D.h"
#include "qor_serializer.h"
#include "qor_shape2D.h"

#include <set>
#include <string>
#include <type_traits>

namespace {

// The general case returns a value-initialized result: zero for numbers, null for pointers. The
// specializations below cover the result types for which that does not work or would mean failure.
template <typename T>
struct StubResult {
    static T get() { return T(); }
};
// A returned reference needs an object that outlives the call, hence the static. Operations with
// the same result type share it. The const is removed so that the object can be
// default-initialized.
template <typename T>
struct StubResult<T&> {
    static T& get()
    {
        static typename std::remove_const<T>::type value;
        return value;
    }
};
template <>
struct StubResult<void> {
    static void get() {}
};
// Every write succeeds; isBinaryFormat answers yes, as qbf's schema pass does.
template <>
struct StubResult<bool_t> {
    // Zero would read as a failed write and make the record stop before its remaining
    // declarations.
    static bool_t get() { return 1; }
};

// Handed to the operation list as a macro, which expands it once per serializer operation. The
// arguments parameter is part of that calling form and is not needed for a stub.
#define GEOMETRY_TEST_STUB_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return StubResult<result>::get(); }

class StubSerializer : public qor::Object, public virtual qor::ISerializer {
public:
    QOR_ISERIALIZER_OPERATIONS(GEOMETRY_TEST_STUB_OPERATION)
};

// Records the schema as qbf builds it: "S name" when a structure is first declared (a later
// declaration re-enters it), "V name raw sub type" for each variable declared.
class HeaderRecorder : public StubSerializer {
public:
    bool_t beginWriteHeaderStructure(const qor::String& className) override
    {
        // insert(...).second is true just for a name not seen before, so re-entering a structure
        // adds no second line.
        if (m_structures.insert(className.m_data).second) m_lines += std::string("S ") + className.m_data + "\n";
        return 1;
    }
    bool_t writeHeaderVariable(const qor::String& name, uint8_t rawType, uint8_t subType,
                               const qor::String& className) override
    {
        // std::to_string turns the uint8_t into an int and prints digits, such as 254; appending
        // the byte itself would add a single character.
        m_lines += std::string("V ") + name.m_data + " " + std::to_string(rawType) + " " + std::to_string(subType) +
                   " " + className.m_data + "\n";
        return 1;
    }

    std::set<std::string> m_structures;
    std::string m_lines;
};

// Record can be a command or a shape, as the one thing needed is writeSerialized. The lines are
// copied out before release, because the recorder is not usable afterwards.
template <typename Record>
std::string schemaOf(Record& record)
{
    HeaderRecorder* recorder = new HeaderRecorder();
    bool_t headerFlag = 0;
    EXPECT_TRUE(record.writeSerialized(recorder, 1, headerFlag));
    const std::string lines = recorder->m_lines;
    recorder->release();
    return lines;
}

} // namespace

using StartedGeometry = geometryTest::StartedGeometry;

TEST_F(StartedGeometry, HeaderPassDeclaresEachStructureOnce)
{
    qor::IObject* curve = qor_createObjectFromName("CurveToPath2DCommand{float}");
    ASSERT_NE(nullptr, curve);
    const std::string curveSchema = schemaOf(*curve);
    EXPECT_NE(std::string::npos, curveSchema.find("S ExtVector2{float}\n")) << curveSchema;
    // The first and the last match being at one position proves a single occurrence, although
    // three points use the structure.
    EXPECT_EQ(curveSchema.find("S ExtVector2{float}"), curveSchema.rfind("S ExtVector2{float}")) << curveSchema;
    // One search string over three lines also fixes their order and that nothing is declared
    // between them.
    EXPECT_NE(std::string::npos,
              curveSchema.find("V p1 254 0 ExtVector2{float}\nV p2 254 0 ExtVector2{float}\nV p3 254 0 ExtVector2{float}\n"))
        << curveSchema;
    curve->release();

    qor::IObject* arc = qor_createObjectFromName("ArcPath2DCommand{double}");
    const std::string arcSchema = schemaOf(*arc);
    EXPECT_NE(std::string::npos, arcSchema.find("V radius 254 0 Vector2{double}\n")) << arcSchema;
    EXPECT_NE(std::string::npos, arcSchema.find("V endArc 254 0 ExtVector2{double}\n")) << arcSchema;
    arc->release();

    qor::PolygonHull2D<float> hull;
    // One item in triangles, none in points and quads: the expected text has the same form for all
    // three arrays.
    hull.m_triangles.pushBack(qor::PolyTriangle2D<float>());
    const std::string hullSchema = schemaOf(hull);
    // Empty arrays declare a default item's structure all the same.
    EXPECT_EQ("S ExtVector2{float}\nV origin 254 0 ExtVector2{float}\nS Vector2{float}\nV points 253 254 "
              "Vector2{float}\nS PolyTriangle2D{float}\nV triangles 253 254 PolyTriangle2D{float}\n"
              "S PolyQuad2D{float}\nV quads 253 254 PolyQuad2D{float}\n",
              hullSchema);

    // A text format asked for a header gets the declarations twice; a path sets the header byte.
    qor::Path2D<float> path;
    // The recorder is made by hand here because schemaOf keeps the header flag to itself, and this
    // case has to look at it.
    HeaderRecorder* recorder = new HeaderRecorder();
    bool_t headerFlag = 0;
    EXPECT_TRUE(path.writeSerialized(recorder, 1, headerFlag));
    EXPECT_EQ(1, headerFlag);
    EXPECT_NE(std::string::npos, recorder->m_lines.find("V commands")) << recorder->m_lines;
    recorder->release();
}
