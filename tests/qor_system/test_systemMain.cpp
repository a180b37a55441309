// Start-up, the service table and the key, keysym and cursor tables of the system module.
#include "system_test_support.h"

#include "qor_word.h"

#include <cstring>
#include <set>

namespace {

using systemTest::LogCapture;
using systemTest::startRegistry;

class SystemModule : public testing::Test {
protected:
    void SetUp() override { m_data = startRegistry(); }

    // Reads one slot of the service table under the table's read lock and returns a copy, so the
    // lock is released before the caller compares anything.
    qor::objectAllocator_FUNC entry(unsigned int position)
    {
        m_data->m_system->m_lock.readLock();
        qor::objectAllocator_FUNC stored = m_data->m_system->m_entries[position];
        m_data->m_system->m_lock.unlock();
        return stored;
    }

    qor::ApplicationData* m_data = nullptr;
};

TEST_F(SystemModule, EveryEntryHoldsItsModuleFunction)
{
    ASSERT_EQ(m_data->m_system->m_entryCount, static_cast<unsigned int>(qor::SYSTEM_FUNCTION_COUNT));
    // A set drops duplicates, so the count of 22 fails if two services share a position, even when
    // the other comparisons pass.
    std::set<unsigned int> filled;
// QOR_SYSTEM_SERVICES applies this macro to each service. The exclusion of isKeyDownAsync happens
// at run time, so the expression for extern_isKeyDownAsync is still compiled and the name has to
// exist.
#define CHECK_SYSTEM_ENTRY(result, name, parameters, arguments, position, signature) \
    if (std::strcmp(#name, "isKeyDownAsync") != 0) { \
        EXPECT_EQ(entry(position), qor::toModuleFunctionEntry(&qor::extern_##name)) << #name; \
        filled.insert(position); \
    }
    QOR_SYSTEM_SERVICES(CHECK_SYSTEM_ENTRY)
#undef CHECK_SYSTEM_ENTRY
    EXPECT_EQ(filled.size(), 22u);
    // isKeyDownAsync reads the entry of isKeyDown.
    EXPECT_EQ(entry(qor::SYSTEM_FUNCTION_IS_KEY_DOWN), qor::toModuleFunctionEntry(&qor::extern_isKeyDown));
}

TEST_F(SystemModule, PlatformServicesAnswerFalseAndLeaveTheirOutputs)
{
    // Every output starts with a value a service would not produce by itself, so the checks below
    // notice even a call that fails but clears its output first.
    qor::String path("kept path"), directory("kept folder");
    qor::List<qor::String> paths;
    paths.pushBack(qor::String("kept"));
    EXPECT_FALSE(qor_system_openFileDialogBox("title", "*.txt", 1, path, directory, 1, 0));
    EXPECT_FALSE(qor_system_openMultiFileDialogBox("title", "*.txt", 1, paths, directory, 1, 0));
    EXPECT_FALSE(qor_system_saveFileDialogBox("title", "*.txt", 1, path, directory, 1, 1, 1));
    EXPECT_TRUE(path == "kept path");
    EXPECT_TRUE(directory == "kept folder");
    EXPECT_EQ(paths.getSize(), 1u);

    qor::ColorRGBA<float> chosen(0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_FALSE(qor_system_chooseColor(qor::ColorRGBA<float>(1, 1, 1, 1), chosen));
    EXPECT_EQ(chosen.g, 0.5f);
    qor::FontDescription font("Kept", 9, 1, 0, 0, 0);
    EXPECT_FALSE(qor_system_chooseFont(qor::FontDescription(), font));
    EXPECT_TRUE(font.m_family == "Kept");
    qor::Array<unsigned char> data;
    EXPECT_FALSE(qor_system_getFontDataFromDescription(font, data));
    EXPECT_EQ(data.m_size, 0u);
}

TEST_F(SystemModule, StartingAgainReturnsTheStoredOutcome)
{
    LogCapture log;
    // The registry was already started in SetUp. The empty log shows that the second call does not
    // run the start-up steps again.
    EXPECT_TRUE(m_data->systemInitialize());
    EXPECT_EQ(log.text(), "");
}

TEST_F(SystemModule, StartAndStopWithoutRegistryOnlyWarn)
{
    LogCapture log;
    // Passing no registry gives false and a warning, and the test process carries on. The
    // shut-down half runs in a child, where dup2 sends standard output to standard error because
    // the death test reads only the latter. The display is read before the registry is dropped,
    // then compared afterwards.
    EXPECT_FALSE(qor::systemInitialize(nullptr));
    EXPECT_TRUE(log.hasLine({"WARNING", "bool_t qor::systemInitialize(ApplicationData*)",
                             "Application data is NULL, cannot initialize component module: system"}));
    // Shut-down without a registry writes its line and closes nothing (in a child: dropping the
    // registry frees it).
    EXPECT_EXIT(
        {
            dup2(2, 1);
            _XDisplay* display = qor::getDefaultDisplay();
            qor_setApplicationData(nullptr);
            qor::systemDeinitialize();
            std::fprintf(stderr, "display kept %d\n", qor::getDefaultDisplay() == display);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "Application data is NULL, cannot deinitialize module: system(.|\n)*display kept 1");
}

// In a child process of its own: a registry whose start-up finds no X server.
TEST_F(SystemModule, StartsWithoutDisplay)
{
    // A missing display is not a failed start: start-up logs it, returns 1 and still fills the
    // service table, so services that need no display, such as glyph conversion, remain reachable.
    // The window reports 0 and the event pump 1, since having no events to handle is not an error.
    // The child prints these results and the pattern checks them together.
    EXPECT_EXIT(
        {
            qor::ApplicationData* data = systemTest::startRegistryWithoutDisplay();
            bool_t started = data->systemInitialize();
            // Without a display: the window refuses to start, the pump has nothing to do.
            qor::Window* window = new qor::Window();
            bool_t windowStarted = window->start();
            window->release();
            bool_t pumped = qor_system_handleEvents();
            std::fprintf(stderr, "started %d display %p window %d pump %d entry %d\n", started,
                         static_cast<void*>(qor::getDefaultDisplay()), windowStarted, pumped,
                         data->m_system->m_entries[qor::SYSTEM_FUNCTION_CONVERT_GLYPH_TO_BITMAP] != nullptr);
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "bool_t qor::systemInitialize\\(ApplicationData\\*\\): Unable to open XServer default display(.|\n)*"
        "started 1 display \\(nil\\) window 0 pump 1 entry 1");
}

TEST_F(SystemModule, InputServicesWithoutDisplayStopTheProcess)
{
    // Unlike the event pump, a key query cannot do without a display. It ends the process with
    // exit code 1 through an assertion instead of answering false, so callers must make sure that
    // a display is open.
    EXPECT_EXIT(
        {
            systemTest::startRegistryWithoutDisplay();
            qor_system_isKeyDown(qor::SYSTEM_KEY_SHIFT);
        },
        testing::ExitedWithCode(1), "bool_t qor::extern_isKeyDown\\(SystemKeyEnum\\): assert\\(display != NULL\\)");
}

// ---- tables

TEST(SystemKeyTables, KeyToKeysym)
{
    struct Case {
        uint32_t key;
        unsigned int keysym;
    };
    // Digits and letters keep their own codes, while keypad and function keys are offsets into
    // keysym runs: F5 is 0xFFBE + (116 - 112) = 0xFFC2. The table also holds the edges of runs,
    // such as 135 with a keysym and 136 without, and keys that share one: 16 and 160 both give the
    // left Shift. 1000 lies beyond the named keys and must give 0.
    const Case cases[] = {
        {0, 0},       {1, 0},        {2, 0},        {3, 0xFF69},   {4, 0},        {5, 0},        {8, 0xFF08},
        {13, 0xFF0D}, {16, 0xFFE1},  {17, 0xFFE3},  {18, 0xFFE9},  {32, 0x20},    {42, 0xFF61},  {44, 0xFF61},
        {46, 0xFFFF}, {48, 0x30},    {57, 0x39},    {65, 0x41},    {90, 0x5A},    {96, 0xFFB0},  {105, 0xFFB9},
        {108, 0},     {112, 0xFFBE}, {116, 0xFFC2}, {135, 0xFFD5}, {136, 0},      {160, 0xFFE1}, {161, 0xFFE2},
        {164, 0xFFE9}, {165, 0xFE03}, {166, 0},     {186, 0x3B},   {192, 0x60},   {219, 0x5B},   {222, 0x27},
        {223, 0},     {254, 0},      {1000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(qor::getKeysymOfSystemKey(c.key), c.keysym) << c.key;

    // Every named key without a keysym gives 0: 35 runs of keys have one, the rest none.
    unsigned int withKeysym = 0;
    // Counts the whole range, so a key that gains or loses a keysym is noticed even if no case
    // above names it. The sum is digits, letters, keypad digits, function keys and 59 others, 129
    // in all.
    for (uint32_t key = 0; key < 256; ++key) withKeysym += qor::getKeysymOfSystemKey(key) != 0 ? 1 : 0;
    EXPECT_EQ(withKeysym, 10u + 26u + 10u + 24u + 59u);
    for (uint32_t key : {5u, 6u, 23u, 166u, 173u, 176u, 180u, 246u})
        EXPECT_EQ(qor::getKeysymOfSystemKey(key), 0u) << qor_getSystemKeyString(static_cast<qor::SystemKeyEnum>(key));
}

TEST(SystemKeyTables, KeysymToKey)
{
    struct Case {
        unsigned long keysym;
        int key;
    };
    // This is not the inverse of the table above. Both Shift keysyms give 16, so key 161 goes to
    // 0xFFE2 and comes back as 16, and both Alt keysyms give 164. Lower-case letters give 0. The
    // low 16 bits of 0x1FFFF and 0x100FFFF are those of 0xFFFF, key 46, so a lookup that cut the
    // keysym to 16 bits would wrongly match them.
    const Case cases[] = {
        {0x30, 48},     {0x39, 57},     {0x41, 65},     {0x5A, 90},     {0x61, 0},      {0x7A, 0},     {0x21, 0},
        {0x20, 32},     {0x27, 222},    {0xFE20, 9},    {0xFF09, 9},    {0xFF0D, 13},   {0xFF8D, 0},   {0xFFB0, 96},
        {0xFFB9, 105},  {0xFFBE, 112},  {0xFFD5, 135},  {0xFFD6, 0},    {0xFFE1, 16},   {0xFFE2, 16},  {0xFFE4, 17},
        {0xFFE9, 164},  {0xFFEA, 164},  {0xFFFF, 46},   {0x1FFFF, 0},   {0x100FFFF, 0}, {0x1F, 0},     {0xFF1B, 27},
    };
    for (const Case& c : cases) EXPECT_EQ(qor::getSystemKeyEnumFromKeysym(c.keysym), c.key) << std::hex << c.keysym;
    unsigned int mapped = 0;
    // The sweep runs through the 16-bit range twice, the second time with a higher bit set. A
    // truncating lookup would find its matches again there and exceed 126.
    for (unsigned long keysym = 0; keysym <= 0x1FFFF; ++keysym) mapped += qor::getSystemKeyEnumFromKeysym(keysym) != 0;
    EXPECT_EQ(mapped, 126u);
}

TEST(SystemKeyTables, CursorShapes)
{
    // The index is the cursor value. Shape 0 at 3 and 17 is a real entry, so it cannot serve as a
    // mark for "no shape"; values past the table get 68 instead, the same as cursor 0.
    const unsigned int shapes[] = {68, 150, 68, 0, 92, 64, 88, 52, 52, 12, 116, 14, 108, 114, 26, 0, 68, 0, 152, 68};
    for (uint32_t cursor = 0; cursor < 20; ++cursor) EXPECT_EQ(qor::getCursorFontShape(cursor), shapes[cursor]) << cursor;
    EXPECT_EQ(qor::getCursorFontShape(25), 68u);
    // The largest value checks the bound itself: taken as signed it would be -1, pass an upper
    // limit and read in front of the table.
    EXPECT_EQ(qor::getCursorFontShape(0xFFFFFFFFu), 68u);
}

} // namespace
