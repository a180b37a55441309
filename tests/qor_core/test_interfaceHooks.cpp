// Creation and name hooks of the container, parser, writer and program interfaces: every hook's
// registered name, WARNING token and core table position, checked against lists written out here
// independently of the tables that generate the hooks.
#include "object_test_support.h"
#include "qor_api_containers.h"
#include "qor_api_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---- the core table filled with creators that record which position was called

int g_calledPosition = -1;

// Creators are called without arguments, so the position has to be part of the function itself:
// each instantiation is a separate function that knows its own table index.
template <unsigned int Position>
qor::IObject* recordingCreator()
{
    g_calledPosition = static_cast<int>(Position);
    // The null result means the tests need no real object behind the entries; only the recorded
    // position counts.
    return nullptr;
}

// The comma fold makes one assignment for each index in the sequence. With the indices 0 to
// CORE_FUNCTION_TABLE_SIZE - 1, a hook that reads a wrong position inside the table reports that
// position instead of finding an empty entry.
template <unsigned int... Positions>
void fillRecordingCreators(qor::ModuleFunctionTable* table, std::integer_sequence<unsigned int, Positions...>)
{
    ((table->m_entries[Positions] = &recordingCreator<Positions>), ...);
}

// ---- one row per hook

struct HookRow {
    // For a keyed interface, name and token are spelled differently: the hash map with the key
    // unsigned char* has the name HashMapOfObjects{uint8 *} and the token
    // HashMapOfObjects_uint8Ptr_.
    std::string m_name;         // expected registered name
    std::string m_token;        // expected WARNING token
    int m_position;             // expected core table position
    const qor::String& (*m_nameHook)();
    qor::IObject* (*m_create)();  // null where the interface cannot be instantiated yet
    // Position that the interface's ObjectCreationSlot declares, kept apart from m_position so
    // that the two can be compared.
    unsigned int m_slotPosition;
};

// Gives the name hook a signature without parameters, so that hooks of different interfaces fit
// the same field of HookRow. The name is asked for with a null pointer, so no object has to exist.
template <typename I>
const qor::String& nameOf()
{
    return qor_getNameAssociatedToType<I>(nullptr);
}

// Converts the result to IObject so that different interfaces share one function pointer type. A
// null from the hook is passed on as null.
template <typename I>
qor::IObject* createAsObject()
{
    I* object = qor_createObject<I>();
    return object != nullptr ? dynamic_cast<qor::IObject*>(object) : nullptr;
}

// Creatable must be false for an interface that is still incomplete: the if constexpr then
// discards the use of createAsObject<I>, and m_create stays null, which the creation tests take as
// the sign to skip the row.
template <typename I, bool Creatable = true>
HookRow row(const std::string& name, const std::string& token, int position)
{
    qor::IObject* (*create)() = nullptr;
    if constexpr (Creatable) create = &createAsObject<I>;
    return HookRow{name, token, position, &nameOf<I>, create, qor::ObjectCreationSlot<I>::position};
}

// The key list as the registered names and tokens spell it.
template <typename K>
struct KeyText;
// KeyText has no general definition, so a listed key without a line below fails to compile instead
// of getting a wrong text.
#define QOR_TEST_KEY(K, nameText, tokenText) \
    template <> \
    struct KeyText<K> { \
        static constexpr const char* name = nameText; \
        static constexpr const char* token = tokenText; \
    };
QOR_TEST_KEY(int, "int32", "int32")
QOR_TEST_KEY(long, "int64", "int64")
QOR_TEST_KEY(unsigned int, "uint32", "uint32")
QOR_TEST_KEY(unsigned long, "uint64", "uint64")
QOR_TEST_KEY(float, "float", "float")
QOR_TEST_KEY(double, "double", "double")
QOR_TEST_KEY(qor::String, "String", "String")
QOR_TEST_KEY(qor::WrappedString, "WrappedString", "WrappedString")
QOR_TEST_KEY(guid_t, "guid", "guid")
QOR_TEST_KEY(unsigned char*, "uint8 *", "uint8Ptr")
QOR_TEST_KEY(qor::String*, "String *", "StringPtr")
QOR_TEST_KEY(qor::IObject*, "Object *", "ObjectPtr")
#undef QOR_TEST_KEY

template <typename... K>
struct Keys {};
// The order matters, because addKind numbers the keys as they come. This list lacks guid_t, so the
// keys from unsigned char* on sit one place earlier than in TwelveKeys.
typedef Keys<int, long, unsigned int, unsigned long, float, double, qor::String, qor::WrappedString, unsigned char*,
             qor::String*, qor::IObject*>
    ElevenKeys;
typedef Keys<int, long, unsigned int, unsigned long, float, double, qor::String, qor::WrappedString, guid_t,
             unsigned char*, qor::String*, qor::IObject*>
    TwelveKeys;

// Adds one row per key. The comma fold runs from left to right, so position++ follows the key
// order: with first = 12 and TwelveKeys, int gets 12, guid_t 20 and qor::IObject* 23.
template <template <typename> class I, bool Creatable = true, typename... K>
void addKind(std::vector<HookRow>& rows, const std::string& base, int first, Keys<K...>)
{
    int position = first;
    ((rows.push_back(row<I<K>, Creatable>(base + "{" + KeyText<K>::name + "}",
                                           base + "_" + KeyText<K>::token + "_", position++))),
     ...);
}

std::vector<HookRow> containerRows()
{
    std::vector<HookRow> rows;
    rows.push_back(row<qor::IArrayOfObjects>("ArrayOfObjects", "ArrayOfObjects", 8));
    rows.push_back(row<qor::ITreeNodeArrayOfObjects>("TreeNodeArrayOfObjects", "TreeNodeArrayOfObjects", 9));
    rows.push_back(row<qor::IListOfObjects>("ListOfObjects", "ListOfObjects", 10));
    rows.push_back(row<qor::ITreeNodeListOfObjects>("TreeNodeListOfObjects", "TreeNodeListOfObjects", 11));
    // Each block starts at the previous start plus the previous key count: 12 + 12 = 24, then 24 +
    // 11 = 35, then 46 and 57. A key added to a list therefore moves the later starts.
    addKind<qor::IHashMapOfObjects>(rows, "HashMapOfObjects", 12, TwelveKeys());
    addKind<qor::ITreeNodeHashMapOfObjects>(rows, "TreeNodeHashMapOfObjects", 24, ElevenKeys());
    addKind<qor::IHashMultiMapOfObjects>(rows, "HashMultiMapOfObjects", 35, ElevenKeys());
    addKind<qor::ITreeNodeHashMultiMapOfObjects>(rows, "TreeNodeHashMultiMapOfObjects", 46, ElevenKeys());
    // The sorted map template arrives with the sorted-map containers; until then the interface is
    // not complete and only its name and position can be checked.
    addKind<qor::ISortedMapOfObjects, false>(rows, "SortedMapOfObjects", 57, TwelveKeys());
    // The sorted map above has twelve keys, so this block starts at 57 + 12 = 69 and ends at 79
    // with its eleventh key.
    addKind<qor::ITreeNodeSortedMapOfObjects>(rows, "TreeNodeSortedMapOfObjects", 69, ElevenKeys());
    rows.push_back(
        row<qor::ITreeNodeGUIDArrayOfObjects>("TreeNodeGUIDArrayOfObjects", "TreeNodeGUIDArrayOfObjects", 80));
    rows.push_back(row<qor::ITreeNodeGUIDListOfObjects>("TreeNodeGUIDListOfObjects", "TreeNodeGUIDListOfObjects", 81));
    addKind<qor::ITreeNodeGUIDHashMapOfObjects>(rows, "TreeNodeGUIDHashMapOfObjects", 82, ElevenKeys());
    addKind<qor::ITreeNodeGUIDHashMultiMapOfObjects>(rows, "TreeNodeGUIDHashMultiMapOfObjects", 93, ElevenKeys());
    return rows;
}

// For interfaces without a key, where the registered name and the token are the same text.
template <typename I>
HookRow plainRow(const char* name, int position)
{
    return row<I>(name, name, position);
}

// Positions 116 to 126 and 134 to 145 give 11 + 12 = 23 rows. The numbers jump between XmlWriter
// and Program, so these rows do not form one run as the container rows do.
std::vector<HookRow> parserWriterAndProgramRows()
{
    return {
        plainRow<qor::ILexer>("Lexer", 116),
        plainRow<qor::IParser>("Parser", 117),
        plainRow<qor::IBinaryParser>("BinaryParser", 118),
        plainRow<qor::ITextParser>("TextParser", 119),
        plainRow<qor::IWriter>("Writer", 120),
        plainRow<qor::IBinaryWriter>("BinaryWriter", 121),
        plainRow<qor::ITextWriter>("TextWriter", 122),
        plainRow<qor::IJsonParser>("JsonParser", 123),
        plainRow<qor::IJsonWriter>("JsonWriter", 124),
        plainRow<qor::IXmlParser>("XmlParser", 125),
        plainRow<qor::IXmlWriter>("XmlWriter", 126),
        plainRow<qor::IProgram>("Program", 134),
        plainRow<qor::IBinaryProgram>("BinaryProgram", 135),
        plainRow<qor::ITextProgram>("TextProgram", 136),
        plainRow<qor::IProgramCompiler>("ProgramCompiler", 137),
        plainRow<qor::IProgramBinaryParser>("ProgramBinaryParser", 138),
        plainRow<qor::IProgramTextParser>("ProgramTextParser", 139),
        plainRow<qor::IProgramBinaryWriter>("ProgramBinaryWriter", 140),
        plainRow<qor::IProgramTextWriter>("ProgramTextWriter", 141),
        plainRow<qor::IExecutor>("Executor", 142),
        plainRow<qor::IASTExecutor>("ASTExecutor", 143),
        plainRow<qor::IRuntimeASTExecutor>("RuntimeASTExecutor", 144),
        plainRow<qor::IProgramExecutor>("ProgramExecutor", 145),
    };
}

std::vector<HookRow> allRows()
{
    std::vector<HookRow> rows = containerRows();
    for (const HookRow& r : parserWriterAndProgramRows()) rows.push_back(r);
    return rows;
}

TEST(InterfaceHooks, ContainerKindsCoverPositions8To103InOrder)
{
    std::vector<HookRow> rows = containerRows();
    // Ends the test on a wrong count, because the fixed indices below, up to 95, need the rows to
    // exist.
    ASSERT_EQ(rows.size(), 96u);
    std::vector<std::string> seen;
    for (size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].m_position, static_cast<int>(8 + n)) << rows[n].m_name;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), rows[n].m_name), seen.end()) << rows[n].m_name;
        seen.push_back(rows[n].m_name);
    }
    // The index is the position minus 8: row 13 is position 21, the tenth key from 12; row 60 is
    // 68, the last key from 57; row 95 is 103, the last key from 93.
    EXPECT_EQ(rows[13].m_name, "HashMapOfObjects{uint8 *}");
    EXPECT_EQ(rows[60].m_name, "SortedMapOfObjects{Object *}");
    EXPECT_EQ(rows[95].m_token, "TreeNodeGUIDHashMultiMapOfObjects_ObjectPtr_");
}

TEST(InterfaceHooks, NamesArePositionedAndBuiltOnce)
{
    for (const HookRow& r : allRows()) {
        SCOPED_TRACE(r.m_name);
        const qor::String& name = r.m_nameHook();
        EXPECT_STREQ(name.m_data, r.m_name.c_str());
        // The same address on a second call shows that the hook returns one stored string and does
        // not build another.
        EXPECT_EQ(&name, &r.m_nameHook());
        EXPECT_EQ(static_cast<int>(r.m_slotPosition), r.m_position);
    }
    // MethodInfo has no row in the lists. Its getClassName must return the very string of the
    // hook, not an equal copy, so the addresses are compared.
    const qor::String& methodInfo = qor_getNameAssociatedToType<qor::MethodInfo>(nullptr);
    EXPECT_STREQ(methodInfo.m_data, "MethodInfo");
    EXPECT_EQ(&methodInfo, &qor::MethodInfo().getClassName());
}

TEST(InterfaceHooks, WithoutApplicationDataEachHookWarnsOnceWithItsToken)
{
    qor_setApplicationData(nullptr);
    for (const HookRow& r : allRows()) {
        if (r.m_create == nullptr) continue;
        SCOPED_TRACE(r.m_name);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.m_create(), nullptr);
        // The whole captured output is compared, so a second warning or other text on stdout would
        // also fail. For IHashMapOfObjects<int> the token in it is HashMapOfObjects_int32_.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "WARNING: Application data is NULL, cannot create object from name " + r.m_token + ". Return NULL\n");
    }
}

// Supplies m_data, the application data whose core table the tests below fill by position.
class InterfaceHookCreation : public objectTest::CurrentRegistry {};

TEST_F(InterfaceHookCreation, EachHookReadsItsOwnEntry)
{
    fillRecordingCreators(m_data->m_core, std::make_integer_sequence<unsigned int, qor::CORE_FUNCTION_TABLE_SIZE>());
    for (const HookRow& r : allRows()) {
        if (r.m_create == nullptr) continue;
        SCOPED_TRACE(r.m_name);
        // Reset for each row, so that a hook that calls no creator at all cannot pass on the
        // position left by the row before.
        g_calledPosition = -1;
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.m_create(), nullptr);
        // A creator that was called and returned null is not reported; only an empty entry or an
        // object of the wrong kind is.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(g_calledPosition, r.m_position);
    }
}

// An empty entry (the owning module not started) is never called: the missing-data WARNING with the
// hook's token, and null.
TEST_F(InterfaceHookCreation, AnEmptyEntryWarnsAsWithoutApplicationData)
{
    for (const HookRow& r : allRows()) {
        if (r.m_create == nullptr) continue;
        SCOPED_TRACE(r.m_name);
        testing::internal::CaptureStdout();
        EXPECT_EQ(r.m_create(), nullptr);
        const std::string line = objectTest::loggedLines(testing::internal::GetCapturedStdout());
        const size_t message = line.find("]: ");
        // Must end the test here: std::string::npos + 3 wraps round to 2, and the substr below
        // would compare text from the wrong place.
        ASSERT_NE(message, std::string::npos) << line;
        // The prefix has 37 characters and stops before the interface's own name, so the spelling
        // of T is left out of the comparison.
        EXPECT_EQ(line.compare(0, 37, "T* qor_createObject() [with T = qor::"), 0) << line;
        EXPECT_EQ(line.substr(message + 3),
                  "Application data is NULL, cannot create object from name " + r.m_token + ". Return NULL\n");
    }
}

// ---- what a creator returns

int g_liveObjects = 0;

// Counts constructions minus destructions, which lets the test see whether a refused object was
// really destroyed.
class CountedObject : public qor::Object {
public:
    CountedObject() { ++g_liveObjects; }
    ~CountedObject() override { --g_liveObjects; }
};

// A plain tree-node hash map: what the GUID tree-node map entries would make without a GUID class.
template <typename K>
class PlainTreeNodeHashMap : public CountedObject, public virtual qor::ITreeNodeHashMapOfObjects<K> {
public:
    QOR_ITREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class StubList : public CountedObject, public virtual qor::IListOfObjects {
public:
    QOR_ILIST_OF_OBJECTS_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

TEST_F(InterfaceHookCreation, AnObjectWithoutTheInterfaceIsReleasedAndRefused)
{
    g_liveObjects = 0;
    // Entries 24 and 82 get the same allocator on purpose: its object implements the plain
    // tree-node interface behind 24 but not the GUID interface behind 82. Entry 8 likewise gets an
    // object that is no array.
    m_data->m_core->m_entries[24] = &qor_objectAllocator<PlainTreeNodeHashMap<int> >;
    m_data->m_core->m_entries[82] = &qor_objectAllocator<PlainTreeNodeHashMap<int> >;
    m_data->m_core->m_entries[10] = &qor_objectAllocator<StubList>;
    m_data->m_core->m_entries[8] = &qor_objectAllocator<CountedObject>;

    qor::ITreeNodeHashMapOfObjects<int>* plain = qor_createObject<qor::ITreeNodeHashMapOfObjects<int> >();
    ASSERT_NE(plain, nullptr);
    qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
    qor::IListOfObjects* secondList = qor_createObject<qor::IListOfObjects>();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, secondList);
    EXPECT_EQ(g_liveObjects, 3);
    // A new object starts at 0, so the count holds the references beyond the creator's own.
    EXPECT_EQ(list->getRefCount(), 0u);

    testing::internal::CaptureStdout();
    EXPECT_EQ(qor_createObject<qor::ITreeNodeGUIDHashMapOfObjects<int> >(), nullptr);
    EXPECT_EQ(qor_createObject<qor::IArrayOfObjects>(), nullptr);
    // The fakes do not override their class name, so both messages say Object.
    EXPECT_EQ(objectTest::loggedLines(testing::internal::GetCapturedStdout()),
              "T* qor_createObject() [with T = qor::ITreeNodeGUIDHashMapOfObjects<int>]: The creator for "
              "TreeNodeGUIDHashMapOfObjects{int32} made a Object. Return NULL\n"
              "T* qor_createObject() [with T = qor::IArrayOfObjects]: The creator for ArrayOfObjects made a Object. "
              "Return NULL\n");
    // Still the three objects made above: the two refused ones were constructed and destroyed
    // again inside qor_createObject.
    EXPECT_EQ(g_liveObjects, 3);

    // With a count of 0, one release destroys each object, which brings the live count back to 0.
    plain->release();
    list->release();
    secondList->release();
    EXPECT_EQ(g_liveObjects, 0);
}

} // namespace
