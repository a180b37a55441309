/*
 * Checks the base classes qor::Serializer and qor::Deserializer by plugging in formats that write
 * and parse no bytes. The recording formats turn the calls they receive into texts such as
 * "writeNullOptional()" in m_calls, and the tests compare that list with the expected calls in
 * order. The describe overloads build the argument part of those texts. A test steers a format
 * before calling it: m_binary picks binary or text behaviour, m_failedNames makes calls for chosen
 * names fail, and m_values holds what the reading format finds by name. Much of the checking
 * concerns optional variables, whose presence a binary format carries in a separate "exist_" flag
 * ahead of the value.
 */
#include "qor_serialization.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// Its recording serializer shares a name with the object tests' one.
namespace serializationTests {

namespace {

// ---- argument texts of recorded calls

std::string describe(const qor::String& text)
{
    // The quotes keep an empty string visible in a record, as "". m_data is read as a C string, so
    // it must not be null here.
    return std::string("\"") + text.m_data + "\"";
}

// std::is_arithmetic is false for enums, so the template below would not accept this type.
std::string describe(qor::RawTypeEnum code)
{
    return std::to_string(static_cast<int>(code));
}

// The enable_if leaves strings, enums, arrays and pointers to the other overloads. Text comes from
// default stream formatting, so 1.5 is recorded as 1.5 and -3 as -3.
template <typename T>
typename std::enable_if<std::is_arithmetic<T>::value, std::string>::type describe(const T& value)
{
    std::ostringstream out;
    out << +value;  // bytes print as numbers
    return out.str();
}

// A non-null pointer is recorded as "&" plus the text of what it points to, so a pointer to 7
// gives "&7". For a run of elements just the first one shows. Function pointers are kept out
// because a function cannot be described by dereferencing; callbacks have their own overload
// below.
template <typename T>
typename std::enable_if<!std::is_function<T>::value, std::string>::type describe(const T* pointer)
{
    return pointer == nullptr ? "null" : "&" + describe(*pointer);
}

// Tells whether a callback was handed on, not which one.
template <typename T>
std::string describe(qor::NameMappingCallback<T> callback)
{
    return callback == nullptr ? "nocb" : "cb";
}

// The contents are left out, so a record cannot tell two arrays apart.
template <typename T>
std::string describe(const qor::Array<T>&)
{
    return "array";
}

// Joins the texts with ", " from left to right: ("x", -3, 1) becomes "x", -3, 1 with the name in
// quotes. The describe overloads have to stand above this template, since for built-in types the
// lookup finds just what is declared before it.
template <typename First, typename... Rest>
std::string describeArguments(const First& first, const Rest&... rest)
{
    std::string text = describe(first);
    ((text += ", " + describe(rest)), ...);
    return text;
}

// Serves calls without arguments, which the template above cannot match because it needs at least
// one.
inline std::string describeArguments()
{
    return "";
}

// Records "name(arguments)" and reports success.
#define RECORD_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override \
    { \
        m_calls.push_back(std::string(#name) + "(" + describeArguments arguments + ")"); \
        return static_cast<result>(1); \
    }

// Void operations need their own macro because there is no result to return. In both macros the
// arguments come as a parenthesised list, so placing it after describeArguments makes a call, and
// () makes the empty call.
#define RECORD_VOID_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { m_calls.push_back(std::string(#name) + "(" + describeArguments arguments + ")"); }

// A format that records every call the base sends it; binary or text as a test chooses.
class RecordingSerializer : public qor::Serializer {
public:
    // Decides whether the base writes an "exist_" flag ahead of an optional value.
    bool_t isBinaryFormat() const override { return m_binary; }

    // The trailing comma passes an empty qualifiers argument, as these overrides are not const.
    RECORD_OPERATION(bool_t, begin, (), (), )
    RECORD_OPERATION(bool_t, end, (), (), )
    RECORD_OPERATION(bool_t, beginWriteHeader, (), (), )
    RECORD_VOID_OPERATION(void, endWriteHeader, (), (), )
    RECORD_OPERATION(bool_t, beginWriteHeaderStructure, (const qor::String& className), (className), )
    RECORD_VOID_OPERATION(void, endWriteHeaderStructure, (), (), )
    bool_t writeHeaderVariable(const qor::String& name, uint8_t rawType, uint8_t subType,
                               const qor::String& className) override
    {
        // Written out by hand because the result depends on m_failedNames. The call is recorded
        // before the result is worked out, so a failing call still appears in m_calls.
        m_calls.push_back("writeHeaderVariable(" + describeArguments(name, rawType, subType, className) + ")");
        return m_failedNames.count(name.m_data) == 0;
    }
    RECORD_OPERATION(bool_t, beginWriteVariable, (const qor::String& name, bool_t declaration), (name, declaration), )
    RECORD_VOID_OPERATION(void, endWriteVariable, (), (), )
    RECORD_OPERATION(bool_t, beginWriteObject, (const qor::String& name, const qor::String& className),
                     (name, className), )
    RECORD_VOID_OPERATION(void, endWriteObject, (), (), )
    RECORD_OPERATION(bool_t, beginWriteMultipleVariables,
                     (const qor::String& name, uint32_t count, qor::RawTypeEnum itemType), (name, count, itemType), )
    RECORD_VOID_OPERATION(void, endWriteMultipleVariables, (), (), )
    RECORD_OPERATION(bool_t, beginWriteVariableItem, (uint32_t index), (index), )
    RECORD_VOID_OPERATION(void, endWriteVariableItem, (), (), )
    RECORD_OPERATION(bool_t, beginWriteObjectItem, (uint32_t index, const qor::String& className), (index, className), )
    RECORD_VOID_OPERATION(void, endWriteObjectItem, (), (), )
    RECORD_OPERATION(bool_t, writeCount, (const uint32_t& count, qor::RawTypeEnum itemType), (count, itemType), )
    const void* getOutputData() const override { return nullptr; }
    size_t getOutputSize() const override { return 0; }
    // These writes come from RECORD_OPERATION and so report success whatever m_failedNames holds.
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_MULTIPLE, QOR_ISERIALIZER_WRITE_MULTIPLE_HEXADECIMAL,
                                RECORD_OPERATION)
    RECORD_OPERATION(bool_t, writeNullReference, (), (), )
    RECORD_OPERATION(bool_t, writeNullOptional, (), (), )

    // Single writes record, and fail for the names the test lists.
#define RECORD_SINGLE_WRITE(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override \
    { \
        m_calls.push_back(std::string(#name) + "(" + describeArguments arguments + ")"); \
        return m_failedNames.count(firstArgument arguments) == 0; \
    }
    QOR_KINDS_SPLIT_HEXADECIMAL(QOR_ISERIALIZER_WRITE_SINGLE, QOR_ISERIALIZER_WRITE_SINGLE_HEXADECIMAL,
                                RECORD_SINGLE_WRITE)
#undef RECORD_SINGLE_WRITE

    template <typename... Rest>
    static std::string firstArgument(const qor::String& name, const Rest&...)
    {
        // Picks the name out of a parenthesised argument list, so that RECORD_SINGLE_WRITE can
        // look it up in m_failedNames; the other arguments are ignored.
        return name.m_data;
    }

    // Grows with each recorded call, so a test with several steps clears it between them.
    std::vector<std::string> m_calls;
    // Holds names exactly as the format receives them. Listing "exist_x" fails the flag of an
    // optional x, listing "x" fails the value after it.
    std::set<std::string> m_failedNames;
    bool_t m_binary = 1;
};

// A format whose single reads find the values a test stores, by name.
class RecordingDeserializer : public qor::Deserializer {
public:
    // Decides whether the base looks for an "exist_" flag before it reads an optional value.
    bool_t isBinaryFormat() const override { return m_binary; }

    // The data pointer is left out of the record because describe cannot dereference a pointer to
    // void.
    RECORD_OPERATION(bool_t, begin, (const void* data, size_t size), (size), )
    RECORD_OPERATION(bool_t, end, (), (), )
    RECORD_OPERATION(bool_t, beginReadSingleVariable, (const qor::String& name, bool_t& found), (name), )
    RECORD_VOID_OPERATION(void, endReadSingleVariable, (), (), )
    RECORD_OPERATION(bool_t, beginReadSingleObject, (const qor::String& name, bool_t& found), (name), )
    RECORD_VOID_OPERATION(void, endReadSingleObject, (), (), )
    RECORD_OPERATION(bool_t, beginReadMultipleVariables, (const qor::String& name, bool_t& found, uint8_t* itemType),
                     (name), )
    RECORD_VOID_OPERATION(void, endReadMultipleVariables, (uint8_t itemType), (itemType), )
    RECORD_OPERATION(bool_t, beginReadSingleVariableItem, (uint32_t index, bool_t& found), (index), )
    RECORD_VOID_OPERATION(void, endReadSingleVariableItem, (), (), )
    RECORD_OPERATION(bool_t, beginReadSingleObjectItem, (uint32_t index, bool_t& found), (index), )
    RECORD_VOID_OPERATION(void, endReadSingleObjectItem, (), (), )
    RECORD_OPERATION(bool_t, readCount, (), (), )
    QOR_KINDS(QOR_IDESERIALIZER_READ_FIXED_MULTIPLE, RECORD_OPERATION)
    QOR_KINDS(QOR_IDESERIALIZER_READ_MULTIPLE, RECORD_OPERATION)

#define STORED_SINGLE_READ(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override { return readStored arguments; }
    QOR_KINDS(QOR_IDESERIALIZER_READ_SINGLE, STORED_SINGLE_READ)
#undef STORED_SINGLE_READ

    template <typename T, typename Callback>
    bool_t readStored(const qor::String& name, bool_t& found, T& value, Callback)
    {
        // Recorded ahead of the failure check, so failed reads are listed too. A failed read
        // returns 0 and leaves found and value as they were.
        m_calls.push_back(std::string("read(") + describe(name) + ")");
        if (m_failedNames.count(name.m_data) != 0)
            return 0;
        // A name that is not stored is no failure: found becomes 0, value stays unchanged and the
        // read still returns 1. The base has to tell this case from a failed read.
        auto stored = m_values.find(name.m_data);
        found = stored != m_values.end();
        if (found)
            assign(value, stored->second);
        return 1;
    }

    // Being no template, this overload wins for strings, which must not go through the number
    // conversion below.
    static void assign(qor::String& value, const std::string& text) { value = text.c_str(); }
    template <typename T>
    static void assign(T& value, const std::string& text)
    {
        // Numbers pass through double, so the stored text must start with a number, or std::stod
        // throws. Integers beyond 2^53 may not come through exactly.
        value = static_cast<T>(std::stod(text));
    }

    std::vector<std::string> m_calls;
    // Values are kept as text whatever their type. The flag of an optional x is a separate entry,
    // "exist_x", with "0" or "1".
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_failedNames;
    bool_t m_binary = 1;
};

// Gives the expected lists a type to compare with m_calls. Lists of several entries stand in extra
// parentheses, because the preprocessor would otherwise split them at their commas.
typedef std::vector<std::string> Calls;

// ---- serializer base

TEST(SerializerBase, HeaderDeclarationsGoThroughWriteHeaderVariable)
{
    RecordingSerializer serializer;
    bool_t headerFlag = 0;
    const int32_t x = 4;
    const qor::String words[2] = {"a", "b"};
    const bool_t flag = 1;
    // An optional variable gives two declarations, first "exist_x" with raw type 1, the same as
    // the plain boolean below, then "x" with its own type.
    ASSERT_TRUE(serializer.writeHeaderOptionalSingleInt32Variable("x", &x, headerFlag));
    // A null value changes nothing: the flag and the variable are declared all the same.
    ASSERT_TRUE(serializer.writeHeaderOptionalSingleStringVariable("absent", nullptr, headerFlag));
    ASSERT_TRUE(serializer.writeHeaderSingleBooleanVariable("flag", flag, headerFlag));
    ASSERT_TRUE(serializer.writeHeaderSingleUInt8Variable("byte", flag, headerFlag));
    ASSERT_TRUE(serializer.writeHeaderSingleDoubleVariable("d", 1.5, headerFlag));
    // A multiple variable is declared once, whatever its count. Its raw type is 253 and the
    // element type moves to the sub type: 15 for the strings, as in the "absent" declaration, and
    // 11 for the floats.
    ASSERT_TRUE(serializer.writeHeaderMultipleStringVariables("words", 2, words, headerFlag));
    // A count of 0 with a null pointer must still give a declaration.
    ASSERT_TRUE(serializer.writeHeaderMultipleFloatVariables("none", 0, nullptr, headerFlag));
    EXPECT_EQ(serializer.m_calls, (Calls{
                                      "writeHeaderVariable(\"exist_x\", 1, 0, \"\")",
                                      "writeHeaderVariable(\"x\", 6, 0, \"\")",
                                      "writeHeaderVariable(\"exist_absent\", 1, 0, \"\")",
                                      "writeHeaderVariable(\"absent\", 15, 0, \"\")",
                                      "writeHeaderVariable(\"flag\", 1, 0, \"\")",
                                      "writeHeaderVariable(\"byte\", 3, 0, \"\")",  // same type, another kind
                                      "writeHeaderVariable(\"d\", 12, 0, \"\")",
                                      "writeHeaderVariable(\"words\", 253, 15, \"\")",
                                      "writeHeaderVariable(\"none\", 253, 11, \"\")",
                                  }));
    EXPECT_EQ(headerFlag, 0);  // no declaration reads or changes the flag
}

TEST(SerializerBase, FailedExistDeclarationStopsTheOptionalDeclaration)
{
    RecordingSerializer serializer;
    // With the flag declaration failing, "x" itself must not be declared, so one call is expected.
    serializer.m_failedNames = {"exist_x"};
    bool_t headerFlag = 0;
    EXPECT_FALSE(serializer.writeHeaderOptionalSingleFloatVariable("x", nullptr, headerFlag));
    EXPECT_EQ(serializer.m_calls, Calls{"writeHeaderVariable(\"exist_x\", 1, 0, \"\")"});

    serializer.m_calls.clear();
    // Now the flag declaration succeeds and the second one fails; two calls show that it was
    // reached and that its failure is passed on.
    serializer.m_failedNames = {"x"};
    EXPECT_FALSE(serializer.writeHeaderOptionalSingleFloatVariable("x", nullptr, headerFlag));
    EXPECT_EQ(serializer.m_calls.size(), 2u);
}

TEST(SerializerBase, OptionalWritesSendTheFlagOnlyToABinaryFormat)
{
    const int16_t value = -3;
    const qor::String text("t");
    RecordingSerializer binary;
    // The flag write gets 0 as its third argument even though the caller passes 1; the caller's
    // settings go to the value write alone.
    ASSERT_TRUE(binary.writeOptionalSingleInt16Variable("x", &value, 1, 1, nullptr));
    // For null, the flag is 0 and writeNullOptional takes the place of the value write.
    ASSERT_TRUE(binary.writeOptionalSingleInt16Variable("x", nullptr, 1, 1, nullptr));
    ASSERT_TRUE(binary.writeOptionalSingleStringVariable("s", &text, 0, nullptr));
    EXPECT_EQ(binary.m_calls, (Calls{
                                  "writeSingleBooleanVariable(\"exist_x\", 1, 0, nocb)",
                                  "writeSingleInt16Variable(\"x\", -3, 1, 1, nocb)",
                                  "writeSingleBooleanVariable(\"exist_x\", 0, 0, nocb)",
                                  "writeNullOptional()",
                                  "writeSingleBooleanVariable(\"exist_s\", 1, 0, nocb)",
                                  "writeSingleStringVariable(\"s\", \"t\", 0, nocb)",
                              }));

    RecordingSerializer textFormat;
    textFormat.m_binary = 0;
    // The differing settings 0 and 1 would show up if they were swapped on the way.
    ASSERT_TRUE(textFormat.writeOptionalSingleInt16Variable("x", &value, 0, 1, nullptr));
    ASSERT_TRUE(textFormat.writeOptionalSingleDoubleVariable("d", nullptr, 1, nullptr));
    EXPECT_EQ(textFormat.m_calls, (Calls{
                                      "writeSingleInt16Variable(\"x\", -3, 0, 1, nocb)",
                                      "writeNullOptional()",
                                  }));
}

// Needs just to be non-null: the recording write notes it as "cb" and does not call it.
bool_t mapInt32(qor::String&, int32_t&, bool_t)
{
    return 1;
}

TEST(SerializerBase, OptionalWritePassesTheCallbackAndStopsOnAFailedFlag)
{
    const int32_t value = 7;
    RecordingSerializer serializer;
    ASSERT_TRUE(serializer.writeOptionalSingleInt32Variable("e", &value, 0, 0, &mapInt32));
    // Looks at the last call, since the flag write comes before it in a binary format.
    EXPECT_EQ(serializer.m_calls.back(), "writeSingleInt32Variable(\"e\", 7, 0, 0, cb)");

    serializer.m_calls.clear();
    serializer.m_failedNames = {"exist_e"};
    EXPECT_FALSE(serializer.writeOptionalSingleInt32Variable("e", &value, 0, 0, &mapInt32));
    // The flag write shows "nocb" although a callback was given, because the callback belongs to
    // the value.
    EXPECT_EQ(serializer.m_calls, Calls{"writeSingleBooleanVariable(\"exist_e\", 1, 0, nocb)"});

    serializer.m_calls.clear();
    // The flag succeeds here, so the false result has to come from the value write.
    serializer.m_failedNames = {"e"};
    EXPECT_FALSE(serializer.writeOptionalSingleInt32Variable("e", &value, 0, 0, &mapInt32));
}

TEST(SerializerBase, IdentitySettingsAndClear)
{
    RecordingSerializer serializer;
    EXPECT_STREQ(serializer.getClassName().m_data, "Serializer");
    EXPECT_EQ(serializer.getClassVersion(), 100u);
    EXPECT_TRUE(serializer.getClassGUID() == QOR_SERIALIZER_CLASS_GUID);
    EXPECT_TRUE(serializer.findClassGUID(QOR_SERIALIZER_CLASS_GUID));
    EXPECT_TRUE(serializer.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(serializer.findClassGUID(QOR_DESERIALIZER_CLASS_GUID));
    // The cast names the base through which IObject is reached; the lookup must return this same
    // pointer.
    qor::IObject* self = static_cast<qor::ISerializer*>(&serializer);
    EXPECT_EQ(serializer.findInterfaceObjectByClassGUID(QOR_SERIALIZER_CLASS_GUID), self);
    EXPECT_EQ(serializer.findInterfaceObjectByClassGUID(QOR_DESERIALIZER_CLASS_GUID), nullptr);
    EXPECT_EQ(serializer.getSerializerReserved()->m_object, &serializer);

    // The defaults are checked before any setter runs, so the checks after clear() can be held
    // against them.
    EXPECT_EQ(serializer.hasSaveDeferredFiles(), 1);
    EXPECT_EQ(serializer.getLastCount(), 0u);
    serializer.setCurrentDirectory("/tmp/dir/");
    serializer.setSaveDeferredFiles(0);
    // Set directly on the member, so that clear() has something to reset.
    serializer.m_lastClassName = "Thing";
    EXPECT_STREQ(serializer.getCurrentDirectory().m_data, "/tmp/dir/");
    EXPECT_STREQ(serializer.getLastClassName().m_data, "Thing");
    serializer.clear();
    EXPECT_STREQ(serializer.getCurrentDirectory().m_data, "");
    EXPECT_STREQ(serializer.getLastClassName().m_data, "");
    // clear() restores the default of 1 rather than keeping the 0 set above.
    EXPECT_EQ(serializer.hasSaveDeferredFiles(), 1);

    // The defaults of a format that overrides nothing: binary, no header pass.
    qor::ISerializer* asInterface = &serializer;
    EXPECT_EQ(asInterface->isHeaderDependant(), 0);
}

// ---- deserializer base

TEST(DeserializerBase, BinaryOptionalReadFollowsTheExistFlag)
{
    RecordingDeserializer deserializer;
    // "absent" has a stored value although its flag is 0, so a read that ignored the flag would
    // come back with 5.
    deserializer.m_values = {{"exist_x", "1"}, {"x", "-12"}, {"exist_absent", "0"}, {"absent", "5"}};

    bool_t found = 0;
    int32_t* x = nullptr;
    ASSERT_TRUE(deserializer.readOptionalSingleInt32Variable("x", found, &x, nullptr));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(*x, -12);
    EXPECT_EQ(found, 1);
    // A successful read hands over a newly allocated value, which the caller must delete.
    delete x;

    // Flag 0, and a missing flag: null, true, and the caller's found untouched.
    for (const char* name : {"absent", "missing"}) {
        // 7 is neither 0 nor 1, so a write to found would show.
        found = 7;
        // The pointer starts at a local variable, so the null afterwards proves that the read
        // resets it. The read must not delete the old target, which is not on the heap.
        double stale = 0;
        double* value = &stale;
        ASSERT_TRUE(deserializer.readOptionalSingleDoubleVariable(name, found, &value, nullptr));
        EXPECT_EQ(value, nullptr);
        EXPECT_EQ(found, 7);
    }
    // Neither "absent" nor "missing" is read itself: after a flag that is 0 or not found, the read
    // ends.
    EXPECT_EQ(deserializer.m_calls, (Calls{"read(\"exist_x\")", "read(\"x\")", "read(\"exist_absent\")",
                                           "read(\"exist_missing\")"}));
}

TEST(DeserializerBase, BinaryOptionalFlaggedButAbsentValueIsFreedNotLeftUninitialised)
{
    RecordingDeserializer deserializer;
    // The flag promises a value that is not stored. The value read then returns 1 with found 0,
    // and the optional read must end in success with a null pointer. Unlike the flag 0 case, found
    // does change, because the value read was reached.
    deserializer.m_values = {{"exist_s", "1"}};
    bool_t found = 1;
    qor::String* text = nullptr;
    ASSERT_TRUE(deserializer.readOptionalSingleStringVariable("s", found, &text, nullptr));
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(found, 0);

    // A failed exist read ends the read before the value.
    deserializer.m_failedNames = {"exist_s"};
    deserializer.m_calls.clear();
    EXPECT_FALSE(deserializer.readOptionalSingleStringVariable("s", found, &text, nullptr));
    EXPECT_EQ(deserializer.m_calls, Calls{"read(\"exist_s\")"});
}

TEST(DeserializerBase, TextOptionalReadHasNoFlagAndDropsAbsentOrFailedValues)
{
    RecordingDeserializer deserializer;
    deserializer.m_binary = 0;
    // "broken" is stored as well as listed as failing, so its null result comes from the failure
    // and not from absence.
    deserializer.m_values = {{"name", "Ada"}, {"broken", "1"}};
    deserializer.m_failedNames = {"broken"};

    bool_t found = 0;
    qor::String* name = nullptr;
    // Without a flag, found comes straight from the read of the value.
    ASSERT_TRUE(deserializer.readOptionalSingleStringVariable("name", found, &name, nullptr));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->m_data, "Ada");
    EXPECT_EQ(found, 1);
    delete name;

    uint64_t* missing = nullptr;
    // Absence in a text format is still success, with null and found 0.
    ASSERT_TRUE(deserializer.readOptionalSingleUInt64Variable("missing", found, &missing, nullptr));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(found, 0);

    bool_t* broken = nullptr;
    // A failed read differs from an absent value in its false result, yet it too must leave the
    // pointer null, so the caller has nothing to delete.
    EXPECT_FALSE(deserializer.readOptionalSingleBooleanVariable("broken", found, &broken, nullptr));
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(deserializer.m_calls, (Calls{"read(\"name\")", "read(\"missing\")", "read(\"broken\")"}));
}

TEST(DeserializerBase, IdentitySettingsAndClear)
{
    RecordingDeserializer deserializer;
    EXPECT_STREQ(deserializer.getClassName().m_data, "Deserializer");
    EXPECT_EQ(deserializer.getClassVersion(), 100u);
    EXPECT_TRUE(deserializer.getClassGUID() == QOR_DESERIALIZER_CLASS_GUID);
    EXPECT_TRUE(deserializer.findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(deserializer.findClassGUID(QOR_SERIALIZER_CLASS_GUID));
    // As with the serializer, the lookup must return the IObject reached through the named
    // interface.
    qor::IObject* self = static_cast<qor::IDeserializer*>(&deserializer);
    EXPECT_EQ(deserializer.findInterfaceObjectByClassGUID(QOR_DESERIALIZER_CLASS_GUID), self);
    EXPECT_EQ(deserializer.getDeserializerReserved()->m_object, &deserializer);

    deserializer.setCurrentDirectory("base/");
    deserializer.m_lastClassName = "Thing";
    // Must empty both the directory and the last class name, which were given values just before.
    deserializer.clear();
    EXPECT_STREQ(deserializer.getCurrentDirectory().m_data, "");
    EXPECT_STREQ(deserializer.getLastClassName().m_data, "");
}

} // namespace

} // namespace serializationTests
