/*
 * Exercises font and text-page records, their enumeration names and the name-to-value maps through
 * GoogleTest. The record tests pin defaults, hashing, equality and copying, then walk tables of
 * reflection paths, where a lookup must yield the address of the very field in the record or null.
 * The enumeration tests convert in both directions and check what happens to the outputs on
 * failure. The last test starts several threads behind a shared flag so that they race on the
 * first use of a function-local static map. Each test builds its own records, so no record state
 * passes between tests.
 */
#include "qor_constantNameMap.h"
#include "qor_variableReference.h"
#include "qor_word.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qor;

// Returns a std::string copy because the String holding the text is destroyed on return, and
// because std::string makes EXPECT_EQ compare contents rather than char pointers.
std::string hashOf(const FontDescription& font) {
    String hash;
    font.getHash(hash);
    return hash.m_data;
}

// What a path yields: "null", or the referenced address with the reference's type code.
struct Lookup {
    // Null both when the path yields no reference and when the reference has a type that lookUp
    // does not cast to; a new field type therefore needs a new branch there.
    const void* address;
    VariableTypeEnum code;
};

// A template so that one helper serves both FontDescription and TextPage. The record is taken by
// reference because callers compare the result with addresses inside their own object; a copy
// would have different ones.
template <typename Record> Lookup lookUp(Record& record, const char* path) {
    VariableReferenceAbstract* reference = record.getVariableReferenceByPath(String(path));
    if (reference == nullptr)
        return {nullptr, VARIABLE_TYPE_BOOL};
    // The type code is read while the reference is still held; after release() the object must not
    // be touched.
    Lookup result{nullptr, reference->getClassVariableTypeEnum()};
    // Every reference type keeps its field pointer first: read it through the concrete types met here.
    if (auto* asInt = dynamic_cast<VariableReference<int>*>(reference))
        result.address = asInt->m_variable;
    else if (auto* asUInt = dynamic_cast<VariableReference<unsigned int>*>(reference))
        result.address = asUInt->m_variable;
    else if (auto* asByte = dynamic_cast<VariableReference<unsigned char>*>(reference))
        result.address = asByte->m_variable;
    else if (auto* asFloat = dynamic_cast<VariableReference<float>*>(reference))
        result.address = asFloat->m_variable;
    else if (auto* asString = dynamic_cast<VariableReference<String>*>(reference))
        result.address = asString->m_variable;
    // Gives back the reference obtained from the record. The address saved in the result points
    // into the record, not into the reference, so it stays usable afterwards.
    reference->release();
    return result;
}

TEST(FontDescription, DefaultsHashAndEquality) {
    FontDescription font;
    EXPECT_EQ("FontDescription", std::string(font.getClassName().m_data));
    // Compares addresses, not text: the member and the free function must return the same name
    // object.
    EXPECT_EQ(&font.getClassName(), &qor_getNameAssociatedToType<FontDescription>(nullptr));
    EXPECT_EQ(100u, font.getClassVersion());
    // Seven fields joined by bars, with the size printed to six decimals and raster last.
    EXPECT_EQ("Sans|12.000000|0|0|0|0|0", hashOf(font));

    // The six-argument form leaves raster clear; flags are raw bytes, hashed as "1" when non-zero.
    FontDescription bold(String("Serif"), 12.5f, 2, 1, 0, 1);
    EXPECT_EQ(0, bold.m_raster);
    EXPECT_EQ("Serif|12.500000|1|1|0|1|0", hashOf(bold));
    // Differs from bold only in the first flag, 1 against 2. Equality compares the raw bytes and
    // sees a difference, while the hash turns both into "1", so equal hashes do not imply equal
    // fonts.
    FontDescription boldOne(String("Serif"), 12.5f, 1, 1, 0, 1);
    EXPECT_TRUE(bold != boldOne);
    EXPECT_EQ(hashOf(bold), hashOf(boldOne));

    FontDescription raster = font;
    raster.m_raster = 1;
    EXPECT_FALSE(raster == font);
    EXPECT_EQ("Sans|12.000000|0|0|0|0|1", hashOf(raster));

    FontDescription notANumber;
    // NaN compares unequal to itself, so a font with this size must differ even from itself. This
    // pins a field-by-field float comparison; a shortcut on identical addresses or a bytewise
    // compare would break it.
    notANumber.m_size = std::nanf("");
    EXPECT_FALSE(notANumber == notANumber);
    EXPECT_TRUE(notANumber != notANumber);

    bold.clear();
    EXPECT_TRUE(bold == font);
}

TEST(FontDescription, ReflectionPathsAreLeaves) {
    FontDescription font;
    // A null address means the path must not resolve, and the code in such a row is only a filler.
    // Names are case-sensitive, and a trailing dot is accepted ("size.") while a further component
    // is not ("size.x").
    const struct {
        const char* path;
        const void* address;
        VariableTypeEnum code;
    } cases[] = {
        {"family", &font.m_family, VARIABLE_TYPE_STRING},    {"size", &font.m_size, VARIABLE_TYPE_FLOAT},
        {"size.", &font.m_size, VARIABLE_TYPE_FLOAT},        {"raster", &font.m_raster, VARIABLE_TYPE_UINT8},
        {"strikeOut", &font.m_strikeOut, VARIABLE_TYPE_UINT8}, {"size.x", nullptr, VARIABLE_TYPE_BOOL},
        {"Size", nullptr, VARIABLE_TYPE_BOOL},               {"bold[2]", nullptr, VARIABLE_TYPE_BOOL},
        {"", nullptr, VARIABLE_TYPE_BOOL},
    };
    for (const auto& expected : cases) {
        const Lookup found = lookUp(font, expected.path);
        EXPECT_EQ(expected.address, found.address) << expected.path;
        if (expected.address != nullptr) {
            EXPECT_EQ(expected.code, found.code) << expected.path;
        }
    }
}

TEST(TextPage, DefaultsClearAndCopy) {
    TextPage page;
    EXPECT_EQ("TextPage", std::string(page.getClassName().m_data));
    EXPECT_EQ(0, page.m_hPlacement);
    EXPECT_EQ(0, page.m_vPlacement);
    EXPECT_EQ(TextPageTypeEnum::SINGLELINE, page.m_pageType);
    EXPECT_EQ(0xFFFFFFFFu, page.m_marginMaxNewlines);
    EXPECT_EQ(3u, page.m_ellipsisLength);
    EXPECT_EQ("*", std::string(page.m_passwordDisplayCharacter.m_data));
    // The reflection table below reaches enumeration fields through an int reference, so each must
    // be exactly as wide as a 32-bit int, or a write would touch the wrong number of bytes.
    static_assert(sizeof(TextPageTypeEnum) == 4 && sizeof(EllipsisTypeEnum) == 4 && sizeof(TextIndentationEnum) == 4 &&
                      sizeof(TextFormatTypeEnum) == 4 && sizeof(TextSelectionTypeEnum) == 4,
                  "text enumerations are 32-bit");

    // Values chosen to differ from the defaults, so a field missed by the copy shows up; 4 and 9
    // also reveal swapped components.
    page.m_skipPosition = Vector2<unsigned int>(4, 9);
    page.m_cursorPositionInBytes = 7;
    page.m_textSelectionEndPositionInBytes = 11;
    page.m_pageType = TextPageTypeEnum::PASSWORD;
    TextPage copy;
    // Assigns to an already constructed page to exercise operator=; the copy constructor is
    // covered separately by TextPage(page) below.
    copy = page;
    EXPECT_EQ(Vector2<unsigned int>(4, 9), copy.m_skipPosition);
    EXPECT_EQ(7u, copy.m_cursorPositionInBytes);
    EXPECT_EQ(11u, copy.m_textSelectionEndPositionInBytes);
    EXPECT_EQ(TextPageTypeEnum::PASSWORD, TextPage(page).m_pageType);

    // init_This leaves the skip position; clear resets it through release_This.
    page.init_This();
    EXPECT_EQ(Vector2<unsigned int>(4, 9), page.m_skipPosition);
    EXPECT_EQ(TextPageTypeEnum::SINGLELINE, page.m_pageType);
    page.clear();
    EXPECT_EQ(Vector2<unsigned int>(0, 0), page.m_skipPosition);
    EXPECT_EQ(0u, page.m_cursorPositionInBytes);
}

TEST(TextPage, ReflectionTable) {
    TextPage page;
    const struct {
        const char* path;
        const void* address;
        VariableTypeEnum code;
    } cases[] = {
        // Enumerations: an int reference over the 32-bit field, whatever follows the name.
        {"pageType", &page.m_pageType, VARIABLE_TYPE_INT32},
        {"pageType.anything", &page.m_pageType, VARIABLE_TYPE_INT32},
        {"hPlacement.x", &page.m_hPlacement, VARIABLE_TYPE_INT32},
        {"ellipsisType", &page.m_ellipsisType, VARIABLE_TYPE_INT32},
        // Leaves.
        {"marginNewline", &page.m_marginNewline, VARIABLE_TYPE_UINT8},
        {"marginNewline.x", nullptr, VARIABLE_TYPE_BOOL},
        {"ellipsisLength", &page.m_ellipsisLength, VARIABLE_TYPE_UINT32},
        {"passwordDisplayCharacter", &page.m_passwordDisplayCharacter, VARIABLE_TYPE_STRING},
        {"drawCursor", &page.m_drawCursor, VARIABLE_TYPE_UINT8},
        {"textSelectionEndPositionInBytes", &page.m_textSelectionEndPositionInBytes, VARIABLE_TYPE_UINT32},
        // The skip position only through a component.
        {"skipPosition", nullptr, VARIABLE_TYPE_BOOL},
        {"skipPosition.y", &page.m_skipPosition.y, VARIABLE_TYPE_UINT32},
        {"skipPosition.z", nullptr, VARIABLE_TYPE_BOOL},
        // Serialized but not reachable.
        {"marginLeft", nullptr, VARIABLE_TYPE_BOOL},
        {"vertical", nullptr, VARIABLE_TYPE_BOOL},
    };
    for (const auto& expected : cases) {
        const Lookup found = lookUp(page, expected.path);
        EXPECT_EQ(expected.address, found.address) << expected.path;
        // The code is compared only for paths that should resolve, since null rows carry a filler.
        if (expected.address != nullptr) {
            EXPECT_EQ(expected.code, found.code) << expected.path;
        }
    }

    // The int reference writes the whole enumeration field.
    VariableReferenceAbstract* reference = page.getVariableReferenceByPath(String("pageType"));
    // ASSERT rather than EXPECT: a null reference must end the test before it is dereferenced.
    ASSERT_NE(nullptr, reference);
    // The reference points at the page's own field, so writing 3 changes m_pageType itself, and
    // the value remains after the reference is released.
    EXPECT_TRUE(reference->changeValueInt32(3));
    reference->release();
    EXPECT_EQ(TextPageTypeEnum::ELLIPSIS, page.m_pageType);
}

TEST(TextEnumerations, NamesListsAndNameMaps) {
    EXPECT_STREQ("PASSWORD", qor_getTextPageTypeString(TextPageTypeEnum::PASSWORD));
    EXPECT_STREQ("LEFT_RIGHT", qor_getEllipsisTypeString(EllipsisTypeEnum::LEFT_RIGHT));
    EXPECT_STREQ("CENTER", qor_getTextIndentationString(TextIndentationEnum(1)));
    EXPECT_STREQ("COLOR", qor_getTextFormatTypeString(TextFormatTypeEnum::COLOR));
    EXPECT_STREQ("RECT", qor_getTextSelectionTypeString(TextSelectionTypeEnum::RECT));
    // Values outside the enumeration, above (7) and below (-1), must give the fallback text
    // instead of indexing past a table.
    EXPECT_STREQ("Unknown", qor_getTextPageTypeString(TextPageTypeEnum(7)));
    EXPECT_STREQ("Unknown", qor_getTextFormatTypeString(TextFormatTypeEnum(-1)));

    List<String> names;
    qor_getTextSelectionTypeStrings(names);
    // The second call uses the same list on purpose: names are appended without clearing, so three
    // entries become six, in order.
    qor_getTextSelectionTypeStrings(names);
    std::vector<std::string> listed;
    for (auto it = names.begin(); it != names.end(); ++it)
        listed.push_back((*it).m_data);
    EXPECT_EQ((std::vector<std::string>{"NONE", "RANGE", "RECT", "NONE", "RANGE", "RECT"}), listed);

    // Value 1 is RIGHT for the placement but CENTER for the indentation.
    String name;
    // The last argument of the callbacks picks the direction: 0 reads value and fills name, 1
    // reads name and fills value.
    unsigned char value = 1;
    ASSERT_TRUE(constantMapCallbackHorizontalPlacementEnum(name, value, 0));
    EXPECT_EQ("RIGHT", std::string(name.m_data));
    name = "BOTTOM";
    ASSERT_TRUE(constantMapCallbackVerticalPlacementEnum(name, value, 1));
    EXPECT_EQ(1, value);
    value = 2;
    ASSERT_TRUE(constantMapCallbackTextPageTypeEnum(name, value, 0));
    EXPECT_EQ("PASSWORD", std::string(name.m_data));
    name = "CENTER";
    ASSERT_TRUE(constantMapCallbackEllipsisTypeEnum(name, value, 1));
    EXPECT_EQ(3, value);

    // Unknown names and values leave the output untouched.
    name = "password";
    // 9 matches no page type and lower-case "password" matches no name, so both directions fail.
    // As neither failure changes its output, the same two variables serve both checks.
    value = 9;
    EXPECT_FALSE(constantMapCallbackTextPageTypeEnum(name, value, 1));
    EXPECT_EQ(9, value);
    EXPECT_FALSE(constantMapCallbackTextPageTypeEnum(name, value, 0));
    EXPECT_EQ("password", std::string(name.m_data));
}

// The name maps are function-local statics: threads making their first call together all see the
// one map, complete.
bool_t convertZeroOneTwo(String& name, unsigned char& value, unsigned char nameToValue) {
    static const ConstantNameMap<unsigned char>::Entry entries[] = {{"ZERO", 0}, {"ONE", 1}, {"TWO", 2}};
    // The language runs this initialiser once, and threads arriving meanwhile wait for it to
    // finish. The map is allocated and never deleted, so no destructor runs at exit while a late
    // caller might still use it.
    static const ConstantNameMap<unsigned char>& map = *new ConstantNameMap<unsigned char>(entries);
    return map.convert(name, value, nameToValue);
}

// The race exists only on the first call in the process, so convertZeroOneTwo must not be called
// by another test beforehand.
TEST(ConstantNameMap, ThreadsCallingFirstTogetherSeeOneCompleteMap) {

    const int threadCount = 8;
    std::atomic<int> ready(0);
    std::atomic<bool> go(false);
    // -1 marks a thread whose conversion failed, as neither expected result, 2 or 1, can be
    // confused with it.
    std::vector<int> results(threadCount, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t]() {
            ready.fetch_add(1);
            while (!go.load())
                std::this_thread::yield();
            // Even threads convert "TWO" to a value starting from 0, odd ones convert 1 to a name
            // starting from empty, so both directions meet the map during its first use.
            String name(t % 2 == 0 ? "TWO" : "");
            unsigned char value = static_cast<unsigned char>(t % 2 == 0 ? 0 : 1);
            if (!convertZeroOneTwo(name, value, static_cast<unsigned char>(t % 2 == 0 ? 1 : 0)))
                return;
            // Each thread writes only its own element and the vector is never resized, so no lock
            // is needed. For t = 2 the result is 2; for t = 3 the name "ONE" gives 1.
            results[t] = t % 2 == 0 ? value : (std::string(name.m_data) == "ONE" ? 1 : 0);
        });
    }
    // Waits until all eight threads are spinning before opening the gate; otherwise early threads
    // could finish the initialisation before later ones had started.
    while (ready.load() != threadCount)
        std::this_thread::yield();
    go.store(true);
    // Joining must come before the results are read: it makes the threads' writes visible here and
    // ends their use of the captured locals.
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(t % 2 == 0 ? 2 : 1, results[t]) << t;
}

} // namespace
