/*
 * Checks the references that change a typed field through an abstract interface, together with the
 * tables that describe value types and change operations. The central sweep expands the list of
 * value types, makes a reference for each referenced type and calls every change operation on it
 * with a sample of the operation's source type. An accepted change must give the expected field; a
 * refused one must leave the field alone and log a warning. The remaining tests look closely at
 * rounding, colours, structures, ownership in string and object slots, the tables' rows and the
 * map of type names.
 */
#include "qor_variableReference.h"

#include "test_runtimeSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qor;

// ---- A counted object: every IObject operation answers a neutral value, except the counting ones.

template <typename R> R neutralResult() {
    // One body serves every return type of the interface: nothing for void, a static object for
    // references and a value-initialised result, such as zero or a null pointer, for the rest.
    if constexpr (std::is_void<R>::value) {
        return;
    } else if constexpr (std::is_reference<R>::value) {
        // A reference needs an object that outlives the call. There is one for each R, shared by
        // all operations with that return type, so a write through a non-const reference stays
        // visible to later calls.
        static std::remove_cv_t<std::remove_reference_t<R>> value{};
        return value;
    } else {
        return R{};
    }
}

// Every IObject operation answers a neutral value; generated from the interface's list.
class NeutralObject : public IObject {
public:
// The interface's list calls this macro once for each operation, so an operation added to the list
// gets its override here without further work. The fourth parameter is not needed, because the
// body ignores its arguments.
#define NEUTRAL_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return neutralResult<result>(); }
    QOR_IOBJECT_OPERATIONS(NEUTRAL_OPERATION)
#undef NEUTRAL_OPERATION
};

// Counts its owners like a framework object: a new object has count 0 and release at 0 deletes it.
class CountedObject : public NeutralObject {
public:
    // Number of living instances. The tests read it to see whether a release really deleted an
    // object.
    static int s_alive;

    CountedObject() { ++s_alive; }
    ~CountedObject() override { --s_alive; }

    // The copy is a fresh object with count 0, so it has one owner: whoever asked for the clone.
    IObject* clone() const override { return new CountedObject(); }
    IObject* addRef() override {
        ++m_count;
        return this;
    }
    void release() override {
        // The count is the number of owners minus one. At 0 the caller is the last owner; the
        // object is gone after the delete, so the count must not be touched on that path.
        if (m_count == 0)
            delete this;
        else
            --m_count;
    }
    unsigned int getRefCount() const override { return m_count; }

    // Public, so that the tests can compare it directly.
    unsigned int m_count = 0;
};

int CountedObject::s_alive = 0;

// A heap string that reports its destruction.
class TrackedString : public String {
public:
    // Goes down only when the destructor runs. As that overrides String's virtual one, a release
    // through a String pointer is counted too.
    static int s_alive;
    explicit TrackedString(const char* text) : String(text) { ++s_alive; }
    ~TrackedString() override { --s_alive; }
};

int TrackedString::s_alive = 0;

// ---- Sample values: a non-default value of every value type.

template <typename T> struct Tag {};

// The fallback for types without an overload of their own. The Tag parameter lets overload
// resolution choose the most specialised sampleOf, and the assertion stops a structure without its
// own overload from compiling as T(7).
template <typename T> T sampleOf(Tag<T>) {
    static_assert(std::is_arithmetic<T>::value, "scalar samples only");
    return T(7);
}
String sampleOf(Tag<String>) { return String("sample text"); }
guid_t sampleOf(Tag<guid_t>) {
    guid_t guid;
    // The bytes 1 to 16 all differ, so a shifted or partly copied GUID does not compare equal.
    for (unsigned char i = 0; i < 16; ++i)
        guid.m_bytes[i] = static_cast<unsigned char>(i + 1);
    return guid;
}
// The components differ within each structure from here on, so swapped or skipped members show in
// the comparison.
template <typename T> Vector2<T> sampleOf(Tag<Vector2<T>>) { return Vector2<T>(3, 5); }
template <typename T> Vector3<T> sampleOf(Tag<Vector3<T>>) { return Vector3<T>(3, 5, 9); }
template <typename T> Vector4<T> sampleOf(Tag<Vector4<T>>) { return Vector4<T>(3, 5, 9, 11); }
template <typename T> Matrix3x3<T> sampleOf(Tag<Matrix3x3<T>>) { return Matrix3x3<T>(1, 2, 3, 4, 5, 6, 7, 8, 9); }
template <typename T> Matrix4x4<T> sampleOf(Tag<Matrix4x4<T>>) {
    return Matrix4x4<T>(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}
// Defines the sample for one class template that pairs a value with an anchor: value 3, anchor 4.
#define SAMPLE_ANCHORED_SCALAR(Class) \
    template <typename T> Class<T> sampleOf(Tag<Class<T>>) { return Class<T>(T(3), 4); }
SAMPLE_ANCHORED_SCALAR(ExtPositionX)
SAMPLE_ANCHORED_SCALAR(ExtPositionY)
SAMPLE_ANCHORED_SCALAR(ExtPositionZ)
SAMPLE_ANCHORED_SCALAR(ExtDimensionWidth)
SAMPLE_ANCHORED_SCALAR(ExtDimensionHeight)
SAMPLE_ANCHORED_SCALAR(ExtDimensionDepth)
#undef SAMPLE_ANCHORED_SCALAR
template <typename T> ExtVector2<T> sampleOf(Tag<ExtVector2<T>>) { return ExtVector2<T>(Vector2<T>(3, 5), 1, 2); }
template <typename T> ExtVector3<T> sampleOf(Tag<ExtVector3<T>>) { return ExtVector3<T>(Vector3<T>(3, 5, 9), 1, 2, 3); }
template <typename T> RectSize<T> sampleOf(Tag<RectSize<T>>) { return RectSize<T>(3, 5); }
template <typename T> Rect<T> sampleOf(Tag<Rect<T>>) { return Rect<T>(1, 2, 3, 4); }
template <typename T> BoxSize<T> sampleOf(Tag<BoxSize<T>>) { return BoxSize<T>(1, 2, 3); }
template <typename T> Box<T> sampleOf(Tag<Box<T>>) { return Box<T>(1, 2, 3, 4, 5, 6); }
template <typename T> ExtRect<T> sampleOf(Tag<ExtRect<T>>) {
    // Rectangle, then eight numbers, then an origin with its own anchors: the whole structure is
    // filled, so that a partial assignment is noticed.
    return ExtRect<T>(Rect<T>(1, 2, 3, 4), 1, 2, 3, 4, 5, 6, 7, 8, ExtVector2<T>(Vector2<T>(9, 10), 11, 12));
}
template <typename T> ExtBox<T> sampleOf(Tag<ExtBox<T>>) {
    return ExtBox<T>(Box<T>(1, 2, 3, 4, 5, 6), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                     ExtVector3<T>(Vector3<T>(13, 14, 15), 16, 17, 18));
}
// Quarters are exact in binary, so the float and double samples hold the same numbers.
template <typename T> ColorRGB<T> sampleOf(Tag<ColorRGB<T>>) { return ColorRGB<T>(0.25, 0.5, 0.75); }
template <typename T> ColorRGBA<T> sampleOf(Tag<ColorRGBA<T>>) { return ColorRGBA<T>(0.25, 0.5, 0.75, 1); }

// Turns the explicit type into a Tag, since overloads can be chosen by an argument but not by a
// return type.
template <typename T> T sample() { return sampleOf(Tag<T>()); }

// ---- The sweep over every reference and every change operation.

// The arguments handed to the pointer operations.
struct PointerSamples {
    // Both are borrowed from the test, which keeps its own ownership through the whole sweep.
    String* string;
    IObject* object;
};

// Passes the argument that fits the operation's source type. SOURCE is a template parameter, so
// the branches not taken are discarded and the call is compiled only with matching arguments. The
// object operation gets 0 as second argument, which stores the object itself and not a clone; the
// sweep can then compare pointers.
template <int SOURCE, typename Call> bool_t callWithSample(const PointerSamples& pointers, Call call) {
    if constexpr (SOURCE == VARIABLE_TYPE_STRING_REFERENCE)
        return call(pointers.string);
    else if constexpr (SOURCE == VARIABLE_TYPE_OBJECT_REFERENCE)
        return call(pointers.object, bool_t(0));
    else
        return call(sample<ValueTypeOf<SOURCE>>());
}

using ChangeCall = bool_t (*)(VariableReferenceAbstract*, const PointerSamples&);

// One caller per operation, in slot order, each naming its operation.
const ChangeCall CHANGE_CALLS[] = {
#define SWEEP_CALL(op, sourceCode, parameters, arguments, parameterText, typedefNote)                       \
    [](VariableReferenceAbstract* reference, const PointerSamples& pointers) -> bool_t {                  \
        return callWithSample<sourceCode>(pointers,                                                       \
                                          [reference](auto... values) { return reference->changeValue##op(values...); }); \
    },
    QOR_VARIABLE_CHANGE_OPERATIONS(SWEEP_CALL)
#undef SWEEP_CALL
};
// The sweep uses one slot number for both this array and VARIABLE_CHANGE_OPERATION_ROWS, so the
// two must have the same length and order.
static_assert(sizeof(CHANGE_CALLS) / sizeof(CHANGE_CALLS[0]) == 67, "one caller per operation");

// The five conversions besides a field's own kind (operation names as the reference's interface has them).
const std::set<std::pair<int, std::string>> CONVERSIONS = {
    {VARIABLE_TYPE_UINT8, "changeValueBool"},
    {VARIABLE_TYPE_FLOAT, "changeValueDouble"},
    {VARIABLE_TYPE_DOUBLE, "changeValueFloat"},
    {VARIABLE_TYPE_COLOR_RGBA_FLOAT, "changeValueColorRGBFloat"},
    {VARIABLE_TYPE_COLOR_RGBA_DOUBLE, "changeValueColorRGBDouble"},
};

// The field before a change, and also what it must still be after a refusal. Pointer fields start
// as null, so there is nothing to release when the first value is stored.
template <typename T> T initialField() {
    if constexpr (std::is_pointer<T>::value)
        return nullptr;
    else
        return T();
}

// The field after an accepted change from the sample of the operation's source kind.
template <typename T> T expectedAfterChange(int sourceCode, const PointerSamples& pointers) {
    if constexpr (std::is_same<T, String*>::value) {
        return pointers.string;
    } else if constexpr (std::is_same<T, IObject*>::value) {
        return pointers.object;
    } else if constexpr (std::is_same<T, ColorRGBA<float>>::value || std::is_same<T, ColorRGBA<double>>::value) {
        // A source code other than the field's own can only be the RGB conversion here, because
        // the function is called for accepted changes only.
        if (sourceCode != ValueTypeTraits<T>::CODE) {
            using E = decltype(T().r);
            // The conversion writes three components. The expected alpha is 0 because the field
            // started as T() and alpha is kept.
            const ColorRGB<E> rgb = sample<ColorRGB<E>>();
            return T(rgb.r, rgb.g, rgb.b, 0);
        }
        return sample<T>();
    } else {
        return sample<T>(); // every scalar sample is 7, whatever its source width
    }
}

// Builds the function name that a refusal logs, in the form GCC gives __PRETTY_FUNCTION__. For
// changeValueInt32 on a float field the part in brackets is "[with T = float; bool_t = unsigned
// char; int32_t = int]".
std::string signatureOf(const VariableChangeOperationRow& operation, const char* fieldSpelling) {
    std::string text = std::string("bool_t qor::VariableReference<T>::") + operation.name + "(" +
                       operation.parameterText + ") [with T = " + fieldSpelling + "; bool_t = unsigned char";
    // The note names the typedef used by the parameter. It is empty where there is nothing to add,
    // as for changeValueBool, whose bool_t is already listed.
    if (operation.typedefNote[0] != 0)
        text += std::string("; ") + operation.typedefNote;
    return text + "]";
}

// Logged when the source is a GUID, a string reference or an object reference and the field is of
// another type.
const char* const MISSING_IMPLEMENTATION =
    "Unable to change the value using the argument. Variable implementation is missing in this abstraction stage.";
// Logged for refusals from the remaining source types.
const char* const DIFFERENT_TYPES = "Unable to change the value using the argument. Two variables of different types "
                                    "cannot be copied or cannot be converted.";

// Collects the totals over all field types; one instance is passed through every sweepField call.
struct SweepResult {
    unsigned int references = 0;
    unsigned int accepted = 0;
    std::vector<std::string> expectedWarnings; // "signature: message", in call order
};

// Runs every change operation against a field of type T. For each one it derives from the tables
// whether the change must be accepted, performs it and checks the answer and the field. For a
// refusal it also records the warning that the log must contain.
template <typename T> void sweepField(const PointerSamples& pointers, SweepResult& result) {
    const ValueTypeRow& row = VALUE_TYPE_ROWS[ValueTypeTraits<T>::CODE];
    ++result.references;
    for (unsigned int slot = 0; slot < VARIABLE_CHANGE_OPERATION_COUNT; ++slot) {
        const VariableChangeOperationRow& operation = VARIABLE_CHANGE_OPERATION_ROWS[slot];
        SCOPED_TRACE(std::string(row.compilerSpelling) + " <- " + operation.name);
        const bool ownKind = operation.sourceCode == row.code;
        // Besides its own type a field accepts only the listed pairs: a float field, for example,
        // takes changeValueDouble but not changeValueInt32.
        const bool expectAccept = ownKind || CONVERSIONS.count({row.code, operation.name}) != 0;

        // A new field for each operation, so that a value stored by an earlier one cannot hide a
        // change that did nothing.
        T field = initialField<T>();
        VariableReferenceAbstract* reference = new VariableReference<T>(&field);
        EXPECT_EQ(reference->getClassVariableTypeEnum(), row.code);
        EXPECT_EQ(reference->getClassVariableTypeSize(), row.heldSize);
        // The call goes through the abstract interface, so virtual dispatch has to find the
        // override for T.
        const bool_t answer = CHANGE_CALLS[slot](reference, pointers);
        // The reference is given back before the field is checked; the stored value has to outlast
        // it.
        reference->release();

        EXPECT_EQ(answer, expectAccept ? 1 : 0);
        if (expectAccept) {
            ++result.accepted;
            EXPECT_TRUE(field == expectedAfterChange<T>(operation.sourceCode, pointers));
        } else {
            // A refusal must not leave a partly written field behind.
            EXPECT_TRUE(field == initialField<T>());
            // The choice of message depends on the source alone, not on the field's type.
            const bool missing = operation.sourceCode == VARIABLE_TYPE_GUID ||
                                 operation.sourceCode == VARIABLE_TYPE_STRING_REFERENCE ||
                                 operation.sourceCode == VARIABLE_TYPE_OBJECT_REFERENCE;
            // The order matters: the vector is later compared element by element with the log.
            result.expectedWarnings.push_back(signatureOf(operation, row.compilerSpelling) + ": " +
                                              (missing ? MISSING_IMPLEMENTATION : DIFFERENT_TYPES));
        }
        // An accepted pointer change added one owner for the slot. Giving it back here returns the
        // sample's count from 1 to 0 before the next operation.
        if constexpr (std::is_pointer<T>::value) {
            if (field != nullptr)
                field->release();
        }
    }
}

// The "function: message" part of every WARNING line of a log.
std::vector<std::string> loggedWarnings(const std::string& log) {
    // Picks out what the sweep can predict and drops the rest of each line.
    std::vector<std::string> warnings;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // The marker has nine characters including both blanks, so the wanted part begins at
        // source + 9.
        const size_t source = line.find(" unknown ");
        // rfind with position 0 matches only at the start of the line, so it works as a prefix
        // test.
        if (line.rfind("WARNING ", 0) == 0 && source != std::string::npos)
            warnings.push_back(line.substr(source + 9));
    }
    return warnings;
}

TEST(VariableReferenceSweep, EveryReferenceAcceptsExactlyItsKindAndTheFiveConversions) {
    // Created before the first change, so that the log covers every refusal of the sweep.
    runtime_test::LoggedRun log;
    // Both samples start with count 0, which means this test is their only owner.
    String* string = new String("held");
    CountedObject* object = new CountedObject();
    const PointerSamples pointers = {string, object};

    SweepResult result;
// Expands to one sweepField call for each row of the list whose kind can have a field reference,
// and to nothing for the others.
#define SWEEP_REFERENCE(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_REFERENCED_KIND(kind, sweepField<Type>(pointers, result);)
    QOR_VALUE_TYPES(SWEEP_REFERENCE)
#undef SWEEP_REFERENCE

    EXPECT_EQ(result.references, 66u);
    // 66 references accept their own type, and five conversions come on top: 66 + 5 = 71.
    EXPECT_EQ(result.accepted, 71u);
    // There is one operation more than there are references, because changeValueBool has no field
    // type of its own. That makes 66 * 67 = 4422 calls, of which 4422 - 71 = 4351 are refused.
    EXPECT_EQ(result.expectedWarnings.size(), 66u * 67u - 71u);
    // Every refusal logs one WARNING under its own operation's signature, in call order.
    EXPECT_EQ(loggedWarnings(log.logText()), result.expectedWarnings);

    // The sweep gave back every count it took.
    EXPECT_EQ(string->m_refCount, 0u);
    // A count above 0 would mean that a slot took ownership and the sweep did not give it back.
    EXPECT_EQ(object->m_count, 0u);
    string->release();
    object->release();
    EXPECT_EQ(CountedObject::s_alive, 0);
}

TEST(VariableReference, RefusalsLogTheSignaturesOfTheirOperations) {
    runtime_test::LoggedRun log;
    signed char int8Field = 5;
    float floatField = 1.5f;
    int intField = 9;
    VariableReferenceAbstract* int8Reference = new VariableReference<signed char>(&int8Field);
    VariableReferenceAbstract* floatReference = new VariableReference<float>(&floatField);
    VariableReferenceAbstract* intReference = new VariableReference<int>(&intField);

    // The field has the size of a bool_t but is signed, and only unsigned bytes take a boolean.
    EXPECT_EQ(int8Reference->changeValueBool(1), 0);
    EXPECT_EQ(floatReference->changeValueInt32(3), 0);
    // A null object is refused like any other: the field's type decides, not the argument.
    EXPECT_EQ(floatReference->changeValueObjectReference(nullptr, 1), 0);
    EXPECT_EQ(intReference->changeValueInt64(5), 0);
    EXPECT_EQ(intReference->changeValueGUID(guid_t()), 0);
    int8Reference->release();
    floatReference->release();
    intReference->release();

    // The starting values must survive all five refusals.
    EXPECT_EQ(int8Field, 5);
    EXPECT_EQ(floatField, 1.5f);
    EXPECT_EQ(intField, 9);
    EXPECT_TRUE(log.hasWarning("bool_t qor::VariableReference<T>::changeValueBool(bool_t) [with T = signed char; "
                               "bool_t = unsigned char]",
                               DIFFERENT_TYPES));
    EXPECT_TRUE(log.hasWarning("bool_t qor::VariableReference<T>::changeValueInt32(int32_t) [with T = float; "
                               "bool_t = unsigned char; int32_t = int]",
                               DIFFERENT_TYPES));
    EXPECT_TRUE(log.hasWarning("bool_t qor::VariableReference<T>::changeValueObjectReference(qor::IObject*, bool_t) "
                               "[with T = float; bool_t = unsigned char]",
                               MISSING_IMPLEMENTATION));
    // The note follows the platform: int64_t is long int on 64-bit Linux, so the expected text
    // holds only where that is so.
    EXPECT_TRUE(log.hasWarning("bool_t qor::VariableReference<T>::changeValueInt64(int64_t) [with T = int; "
                               "bool_t = unsigned char; int64_t = long int]",
                               DIFFERENT_TYPES));
    EXPECT_TRUE(log.hasWarning("bool_t qor::VariableReference<T>::changeValueGUID(const guid_t&) [with T = int; "
                               "bool_t = unsigned char]",
                               MISSING_IMPLEMENTATION));
}

TEST(VariableReference, BooleanIsStoredUnchangedAndOnlyIntoUnsignedBytes) {
    unsigned char field = 0;
    VariableReferenceAbstract* reference = new VariableReference<unsigned char>(&field);
    // The value 2 is stored as it is and not reduced to 1.
    EXPECT_EQ(reference->changeValueBool(2), 1);
    EXPECT_EQ(field, 2);
    EXPECT_EQ(reference->getClassVariableTypeEnum(), VARIABLE_TYPE_UINT8);
    reference->release();
    EXPECT_EQ(field, 2); // release leaves the field alone
}

TEST(VariableReference, DoubleIntoFloatRoundsToNearestAndOverflowsToInfinity) {
    struct Case {
        double value;
        float expected;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // The largest float is 2^128 - 2^104 and its last digit is worth 2^104, so the long constant
    // 2^128 - 2^103 lies exactly half a step above it. The tie goes to the even neighbour, which
    // is 2^128 and thus infinity. 1e-50 is far below the smallest subnormal float, about 1.4e-45,
    // and becomes 0.
    const Case cases[] = {
        {1e300, infinity},
        {-1e300, -infinity},
        {0.1, 0.1f},
        {double(FLT_MAX), FLT_MAX},
        // Just under half an ulp above the largest float still rounds down to it; half an ulp rounds up.
        {std::nextafter(340282356779733661637539395458142568448.0, 0.0), FLT_MAX},
        {340282356779733661637539395458142568448.0, infinity},
        {std::numeric_limits<double>::infinity(), infinity},
        {-std::nextafter(340282356779733661637539395458142568448.0, 0.0), -FLT_MAX},
        {1e-50, 0.0f},
    };
    for (const Case& c : cases) {
        // The start value differs from all expected results, so that the rows expecting 0 or
        // infinity also prove that something was written.
        float field = 42.0f;
        VariableReferenceAbstract* reference = new VariableReference<float>(&field);
        EXPECT_EQ(reference->changeValueDouble(c.value), 1);
        reference->release();
        EXPECT_EQ(field, c.expected) << c.value;
    }

    float nanField = 0.0f;
    VariableReferenceAbstract* nanReference = new VariableReference<float>(&nanField);
    // NaN is unequal to itself, so this case cannot be part of the table and needs isnan.
    EXPECT_EQ(nanReference->changeValueDouble(std::nan("")), 1);
    nanReference->release();
    EXPECT_TRUE(std::isnan(nanField));

    double wide = 0.0;
    VariableReferenceAbstract* wideReference = new VariableReference<double>(&wide);
    EXPECT_EQ(wideReference->changeValueFloat(0.1f), 1);
    wideReference->release();
    EXPECT_EQ(wide, static_cast<double>(0.1f)); // exact widening, not 0.1
}

TEST(VariableReference, ColorRGBIntoColorRGBAKeepsAlphaButNotTheReverse) {
    // The alpha of 0.5 differs from the other components and from a default of 0 or 1, so it shows
    // whether the conversion touched it.
    ColorRGBA<float> rgba(0.9f, 0.9f, 0.9f, 0.5f);
    VariableReferenceAbstract* rgbaReference = new VariableReference<ColorRGBA<float>>(&rgba);
    EXPECT_EQ(rgbaReference->changeValueColorRGBFloat(ColorRGB<float>(0.1f, 0.2f, 0.3f)), 1);
    rgbaReference->release();
    EXPECT_TRUE(rgba == ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.5f));

    ColorRGBA<double> rgbaDouble(0.9, 0.9, 0.9, 0.25);
    VariableReferenceAbstract* doubleReference = new VariableReference<ColorRGBA<double>>(&rgbaDouble);
    EXPECT_EQ(doubleReference->changeValueColorRGBDouble(ColorRGB<double>(0.1, 0.2, 0.3)), 1);
    // The conversion from RGB exists only within one element type: float colours do not enter a
    // double field. The comparison below shows that the values from the accepted call are still
    // there.
    EXPECT_EQ(doubleReference->changeValueColorRGBFloat(ColorRGB<float>(0.4f, 0.5f, 0.6f)), 0);
    doubleReference->release();
    EXPECT_TRUE(rgbaDouble == ColorRGBA<double>(0.1, 0.2, 0.3, 0.25));

    ColorRGB<float> rgb(0.7f, 0.7f, 0.7f);
    VariableReferenceAbstract* rgbReference = new VariableReference<ColorRGB<float>>(&rgb);
    // The other direction would have to drop the alpha value, and it is refused.
    EXPECT_EQ(rgbReference->changeValueColorRGBAFloat(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)), 0);
    rgbReference->release();
    EXPECT_TRUE(rgb == ColorRGB<float>(0.7f, 0.7f, 0.7f));
}

TEST(VariableReference, StructuresAreAssignedWhole) {
    ExtBox<double> box;
    const ExtBox<double> source = sample<ExtBox<double>>();
    VariableReferenceAbstract* reference = new VariableReference<ExtBox<double>>(&box);
    // The odd size comes from packing without padding: 6 box values, 6 limits and 3 origin values
    // are 15 doubles or 120 bytes, and 6 + 3 anchors add one byte each, 129 in all.
    EXPECT_EQ(reference->getClassVariableTypeSize(), 129u);
    EXPECT_EQ(reference->changeValueExtBoxDouble(source), 1);
    reference->release();
    EXPECT_TRUE(box == source); // box, anchors, limits and origin

    ExtRect<int> rect;
    VariableReferenceAbstract* rectReference = new VariableReference<ExtRect<int>>(&rect);
    // By the same sum, 4 + 4 + 2 = 10 integers take 40 bytes and 4 + 2 anchors take 6.
    EXPECT_EQ(rectReference->getClassVariableTypeSize(), 46u);
    // The float rectangle has the same layout and size as the int one, yet it is refused.
    EXPECT_EQ(rectReference->changeValueExtRectFloat(ExtRect<float>()), 0); // no element type conversion
    rectReference->release();
}

// ---- String slots

TEST(VariableReferenceStringSlot, NullReleasesTheHeldStringAndEmptiesTheSlot) {
    // A new string has count 0, so the slot is its only owner and one release deletes it.
    String* slot = new TrackedString("old");
    ASSERT_EQ(TrackedString::s_alive, 1);
    VariableReferenceAbstract* reference = new VariableReference<String*>(&slot);
    EXPECT_EQ(reference->getClassVariableTypeEnum(), VARIABLE_TYPE_STRING_REFERENCE);
    // The size of the pointer on a 64-bit platform, not of the string behind it.
    EXPECT_EQ(reference->getClassVariableTypeSize(), 8u);
    // Null is a valid value for a slot: the change is accepted and gives up the held string.
    EXPECT_EQ(reference->changeValueStringReference(nullptr), 1);
    reference->release();
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(TrackedString::s_alive, 0);
}

TEST(VariableReferenceStringSlot, TheHeldStringGivenAgainStaysAliveWithItsCount) {
    // Count 0: releasing before owning the new one would delete it and store a dangling pointer.
    String* slot = new TrackedString("same");
    // A second pointer without a count of its own, to compare with the slot afterwards.
    String* held = slot;
    VariableReferenceAbstract* reference = new VariableReference<String*>(&slot);
    // The string is owned first and released after that, so its count goes 0, 1, 0 and never
    // reaches a deletion.
    EXPECT_EQ(reference->changeValueStringReference(held), 1);
    reference->release();
    ASSERT_EQ(TrackedString::s_alive, 1);
    EXPECT_EQ(slot, held);
    EXPECT_EQ(slot->m_refCount, 0u);
    EXPECT_TRUE(*slot == "same");
    // The slot still owns the string, and the reference did not take that ownership with it, so
    // the test has to release it.
    slot->release();
    EXPECT_EQ(TrackedString::s_alive, 0);
}

TEST(VariableReferenceStringSlot, ANewStringIsOwnedAndTheOldOneReleasedOnce) {
    String* slot = new TrackedString("old");
    slot->addRef(); // another owner keeps the old string
    String* old = slot;
    String* fresh = new TrackedString("fresh");
    VariableReferenceAbstract* reference = new VariableReference<String*>(&slot);
    // The new string goes from 0 to 1, as the caller and the slot now both own it. The old one
    // goes from 1 to 0 and lives on for its other owner.
    EXPECT_EQ(reference->changeValueStringReference(fresh), 1);
    reference->release();
    EXPECT_EQ(slot, fresh);
    EXPECT_EQ(fresh->m_refCount, 1u);
    EXPECT_EQ(old->m_refCount, 0u);
    // The last owner of the old string leaves and it is deleted; only the fresh one remains for
    // the counts below.
    old->release();
    fresh->release(); // the caller's own count
    EXPECT_EQ(TrackedString::s_alive, 1);
    slot->release(); // the slot's
    EXPECT_EQ(TrackedString::s_alive, 0);
}

// ---- Object slots

TEST(VariableReferenceObjectSlot, CloneStoresACopyAndAddRefStoresTheObject) {
    CountedObject* previous = new CountedObject();
    IObject* slot = previous;
    CountedObject* object = new CountedObject();
    VariableReferenceAbstract* reference = new VariableReference<IObject*>(&slot);
    EXPECT_EQ(reference->getClassVariableTypeEnum(), VARIABLE_TYPE_OBJECT_REFERENCE);

    // With 1 as second argument the slot gets a clone, which belongs to it alone.
    EXPECT_EQ(reference->changeValueObjectReference(object, 1), 1);
    EXPECT_NE(slot, object);
    EXPECT_NE(slot, nullptr);
    // Cloning must not add an owner to the original.
    EXPECT_EQ(object->m_count, 0u);
    // Three objects were created so far, the previous one, the given one and the clone, and the
    // first of them is gone.
    EXPECT_EQ(CountedObject::s_alive, 3 - 1); // the previous object was released (count 0: deleted)

    // With 0 the slot shares the object itself, so its count rises to 1.
    EXPECT_EQ(reference->changeValueObjectReference(object, 0), 1);
    EXPECT_EQ(slot, object);
    EXPECT_EQ(object->m_count, 1u);
    EXPECT_EQ(CountedObject::s_alive, 1); // the clone went with its release

    // The held object given again, even at count 0, survives.
    object->release();
    // The release above left the slot as the only owner. As with strings, owning must come before
    // releasing, or the object would be deleted while it is being stored.
    EXPECT_EQ(reference->changeValueObjectReference(object, 0), 1);
    EXPECT_EQ(slot, object);
    EXPECT_EQ(object->m_count, 0u);

    // Null empties the slot even when a clone is asked for; the last object had count 0 and is
    // deleted.
    EXPECT_EQ(reference->changeValueObjectReference(nullptr, 1), 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(CountedObject::s_alive, 0);
    reference->release();
}

// ---- The master table

TEST(ValueTypeTable, HeldSizesOfThePackedRecords) {
    // The sizes follow from packed members: a float and a one-byte anchor make 5, and the double
    // rectangle has 10 * 8 + 6 = 86. Padding in a record would change these numbers.
    const std::pair<int, unsigned long> sizes[] = {
        {VARIABLE_TYPE_STRING, 100},          {VARIABLE_TYPE_EXT_POSITION_X_FLOAT, 5},
        {VARIABLE_TYPE_EXT_RECT_INT32, 46},   {VARIABLE_TYPE_EXT_RECT_DOUBLE, 86},
        {VARIABLE_TYPE_EXT_BOX_FLOAT, 69},    {VARIABLE_TYPE_EXT_BOX_DOUBLE, 129},
        {VARIABLE_TYPE_OBJECT_GUID_REFERENCE, 33}, {VARIABLE_TYPE_OBJECT_REFERENCE, 8},
    };
    // The type code is the index into the table, so a row inserted or moved without its code
    // breaks this lookup.
    for (const auto& size : sizes)
        EXPECT_EQ(VALUE_TYPE_ROWS[size.first].heldSize, size.second) << size.first;

    unsigned int templated = 0;
    unsigned int referenced = 0;
    for (const ValueTypeRow& row : VALUE_TYPE_ROWS) {
        // The predicates answer true or false, which adds 1 or 0.
        templated += isTemplatedValueType(row.code);
        referenced += isReferencedValueType(row.code);
    }
    // The two totals differ by one type, the GUID reference checked below.
    EXPECT_EQ(templated, 67u);
    EXPECT_EQ(referenced, 66u);
    // The GUID reference has a value type and a code, but no field reference.
    EXPECT_EQ(qor_getVariableTypeEnum<ObjectGUIDReference>(nullptr), VARIABLE_TYPE_OBJECT_GUID_REFERENCE);
    EXPECT_FALSE(isReferencedValueType(VARIABLE_TYPE_OBJECT_GUID_REFERENCE));
    // Some codes exist without a value type behind them; this one also has a row without a suffix.
    EXPECT_FALSE(isTemplatedValueType(VARIABLE_TYPE_VECTOR3_INT32));
}

// T is given explicitly, so the null argument only fills the parameter. Besides the name, the
// function checks that the type leads back to the same code as the traits.
template <typename T> void expectRegisteredSuffix(const char* suffix) {
    EXPECT_STREQ(qor_getNameAssociatedToType<T>(nullptr).m_data, suffix);
    EXPECT_EQ(qor_getVariableTypeEnum<T>(nullptr), ValueTypeTraits<T>::CODE);
}

TEST(ValueTypeTable, StructureSuffixesAreTheRegisteredNamesOfTheirTypes) {
// Joins the row's kind to the macro name, which picks one of the definitions below for each row.
// Only the one for STRUCTURE keeps its argument, so all other rows vanish.
#define EXPECT_SUFFIX(code, Type, kind, suffix, heldSize, textName, op, spelling) \
    QOR_IF_STRUCTURE_##kind(expectRegisteredSuffix<Type>(suffix);)
// Each kind that occurs in the list needs a definition here, even an empty one. Otherwise the
// joined name would remain in the code as a call of an undeclared function.
#define QOR_IF_STRUCTURE_NONE(...)
#define QOR_IF_STRUCTURE_SCALAR(...)
#define QOR_IF_STRUCTURE_TEXT(...)
// Variadic, because commas in the argument would otherwise split it into several.
#define QOR_IF_STRUCTURE_STRUCTURE(...) __VA_ARGS__
#define QOR_IF_STRUCTURE_GUID(...)
#define QOR_IF_STRUCTURE_GUID_REFERENCE(...)
#define QOR_IF_STRUCTURE_STRING_REFERENCE(...)
#define QOR_IF_STRUCTURE_OBJECT_REFERENCE(...)
    QOR_VALUE_TYPES(EXPECT_SUFFIX)
#undef EXPECT_SUFFIX

    EXPECT_STREQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_RECT_INT32].suffix, "Rect{int32}");
    EXPECT_STREQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_VECTOR2_FLOAT].suffix, "Vector2{float}");
    EXPECT_STREQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_STRING_REFERENCE].suffix, "String *");
    EXPECT_STREQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_OBJECT_REFERENCE].suffix, "Object *");
    EXPECT_STREQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_INT8].suffix, "int8");
    EXPECT_STREQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_GUID].suffix, "guid");
    // A null suffix marks a code without a value type, so users of the table must check for it
    // before they read the text.
    EXPECT_EQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_VECTOR3_INT32].suffix, nullptr);
}

// Slots and type codes are ordered differently, so the row's changeSlot is the link between them.
// A few slots from the start, the middle and the end pin the order.
TEST(ValueTypeTable, ChangeOperationsRunInSlotOrder) {
    // Unsigned before signed, vectors grouped by element type: a dispatch by code must map.
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[0].name, "changeValueBool");
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[1].name, "changeValueUInt8");
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[2].name, "changeValueInt8");
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[15].name, "changeValueVector3Float");
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[17].name, "changeValueVector2Double");
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[39].name, "changeValueExtVector3Float");
    // The last of the 67 slots.
    EXPECT_STREQ(VARIABLE_CHANGE_OPERATION_ROWS[66].name, "changeValueObjectReference");
    EXPECT_EQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_INT8].changeSlot, VariableChangeSlotEnum::Int8);
    // Agrees with the name at index 2 above: the enum's numbers are the positions in the operation
    // table.
    EXPECT_EQ(unsigned(VALUE_TYPE_ROWS[VARIABLE_TYPE_INT8].changeSlot), 2u);
    // None stands for types that no operation takes as its source, whether they have a value type,
    // like this one, or only a code.
    EXPECT_EQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_OBJECT_GUID_REFERENCE].changeSlot, VariableChangeSlotEnum::None);
    EXPECT_EQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_VECTOR2_UINT32].changeSlot, VariableChangeSlotEnum::None);
    // The boolean has a slot although no reference has it as its own type.
    EXPECT_EQ(VALUE_TYPE_ROWS[VARIABLE_TYPE_BOOL].changeSlot, VariableChangeSlotEnum::Bool);
}

// ---- The VariableTypeEnum name map

TEST(VariableTypeNameMap, HoldsExactlyTheFortyFourNamedCodes) {
    // The numbers are written out and not taken from the enum, so a renumbered code fails here.
    const std::pair<const char*, short> pairs[] = {
        {"INT32", 5}, {"UINT32", 6}, {"INT64", 7}, {"UINT64", 8}, {"FLOAT", 9}, {"DOUBLE", 10},
        {"VECTOR2_UINT32", 12}, {"VECTOR2_INT32", 13}, {"VECTOR2_UINT64", 14}, {"VECTOR2_INT64", 15},
        {"VECTOR2_FLOAT", 16}, {"VECTOR2_DOUBLE", 17}, {"VECTOR3_UINT32", 18}, {"VECTOR3_INT32", 19},
        {"VECTOR3_UINT64", 20}, {"VECTOR3_INT64", 21}, {"VECTOR3_FLOAT", 22}, {"VECTOR3_DOUBLE", 23},
        {"VECTOR4_UINT32", 24}, {"VECTOR4_INT32", 25}, {"VECTOR4_UINT64", 26}, {"VECTOR4_INT64", 27},
        {"VECTOR4_FLOAT", 28}, {"VECTOR4_DOUBLE", 29}, {"MATRIX3x3_FLOAT", 30}, {"MATRIX3x3_DOUBLE", 31},
        {"MATRIX4x4_FLOAT", 32}, {"MATRIX4x4_DOUBLE", 33}, {"RECT_SIZE_INT32", 52}, {"RECT_SIZE_INT64", 53},
        {"RECT_SIZE_FLOAT", 54}, {"RECT_SIZE_DOUBLE", 55}, {"RECT_INT32", 56}, {"RECT_INT64", 57},
        {"RECT_FLOAT", 58}, {"RECT_DOUBLE", 59}, {"BOX_SIZE_FLOAT", 60}, {"BOX_SIZE_DOUBLE", 61},
        {"BOX_FLOAT", 62}, {"BOX_DOUBLE", 63}, {"COLOR_RGB_FLOAT", 70}, {"COLOR_RGB_DOUBLE", 71},
        {"COLOR_RGBA_FLOAT", 72}, {"COLOR_RGBA_DOUBLE", 73},
    };
    // Guards the list itself, so that a dropped pair cannot pass unnoticed.
    ASSERT_EQ(sizeof(pairs) / sizeof(pairs[0]), 44u);
    std::set<short> named;
    for (const auto& pair : pairs) {
        String name(pair.first);
        // -1 is not among the listed codes, so a lookup that answers 1 without writing fails the
        // next check.
        short value = -1;
        // The last argument sets the direction: 1 looks up the value for a name, 0 the name for a
        // value.
        EXPECT_EQ(constantMapCallbackVariableTypeEnum(name, value, 1), 1) << pair.first;
        EXPECT_EQ(value, pair.second) << pair.first;

        // Starts with a text that is no name in the map, so the name found must have been written.
        String back("unchanged");
        value = pair.second;
        EXPECT_EQ(constantMapCallbackVariableTypeEnum(back, value, 0), 1) << pair.first;
        EXPECT_STREQ(back.m_data, pair.first);
        named.insert(pair.second);
    }
    // Every other code, and the value 78, has no name.
    for (short code = -1; code <= 80; ++code) {
        // Codes with a name were checked above. Of the 82 values from -1 to 80, this leaves 38
        // that must be refused.
        if (named.count(code) != 0)
            continue;
        String name("unchanged");
        // The callback takes the value by reference, so it gets a copy and not the loop counter.
        short value = code;
        EXPECT_EQ(constantMapCallbackVariableTypeEnum(name, value, 0), 0) << code;
        EXPECT_STREQ(name.m_data, "unchanged");
    }
}

TEST(VariableTypeNameMap, NamesCompareExactly) {
    // Near misses in letter case and a trailing blank, then names of types that have a code but no
    // entry in the map.
    const char* const misses[] = {"MATRIX3X3_FLOAT", "int32", "INT32 ", "", "STRING", "GUID", "BOOL"};
    for (const char* miss : misses) {
        String name(miss);
        // A failed lookup must leave the output alone; 99 belongs to no listed code.
        short value = 99;
        EXPECT_EQ(constantMapCallbackVariableTypeEnum(name, value, 1), 0) << miss;
        EXPECT_EQ(value, 99);
    }
}

} // namespace
