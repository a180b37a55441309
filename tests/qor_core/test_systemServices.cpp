// The qor_system_ services (through fake entries placed in the system function table), the key
// names, and the class GUID groups of the interface layer.
#include "qor_api_system.h"
#include "qor_applicationData.h"
#include "qor_classGUIDGroups.h"
#include "qor_guid.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// ---- services

// What the fake entries saw.
struct EntryLog {
    std::vector<std::string> m_calls;
};
EntryLog g_entryLog;

bool_t fakeIsKeyDown(qor::SystemKeyEnum key)
{
    g_entryLog.m_calls.push_back("isKeyDown " + std::to_string(key));
    return key == qor::SYSTEM_KEY_CONTROL ? 1 : 0;
}

bool_t fakeSimulateKeyState(const qor::String& key, bool_t press, qor::KeyboardSectionEnum section, bool_t special)
{
    char text[128];
    std::snprintf(text, sizeof(text), "simulateKeyState %s %p %d %u %d", key.m_data, static_cast<const void*>(&key),
                  press, static_cast<unsigned int>(section), special);
    g_entryLog.m_calls.push_back(text);
    return 7;
}

bool_t fakeGetCursorPosition(qor::Vector2<int>& position)
{
    position.x = 12;
    position.y = -5;
    return 1;
}

int g_fontFace;

// The services only pass the description through; the record itself is the system module's.
const qor::FontDescription& someFontDescription()
{
    alignas(16) static unsigned char storage[256];
    return *reinterpret_cast<const qor::FontDescription*>(storage);
}

void* fakeCreateFontFace(const qor::FontDescription&) { return &g_fontFace; }

qor::GlyphBitmapInfo* fakeConvertGlyph(qor::FontFace face, uint32_t charCode, uint32_t margin)
{
    char text[96];
    std::snprintf(text, sizeof(text), "convertGlyphToBitmap %p %u %u", face, charCode, margin);
    g_entryLog.m_calls.push_back(text);
    return reinterpret_cast<qor::GlyphBitmapInfo*>(static_cast<uintptr_t>(0x4000));
}

bool_t fakeSetFontSize(qor::FontFace face, float size)
{
    char text[96];
    std::snprintf(text, sizeof(text), "setFontSize %p %g", face, size);
    g_entryLog.m_calls.push_back(text);
    return 0;
}

class SystemServices : public testing::Test {
protected:
    void SetUp() override
    {
        g_entryLog.m_calls.clear();
        m_data = new qor::ApplicationData();
        qor_setApplicationData(m_data);
        m_data->m_logFile = stdout;
        m_data->m_logFileOpened = 1;
    }
    void TearDown() override { qor_setApplicationData(nullptr); }

    template <typename Function>
    void setEntry(qor::SystemFunctionEnum entry, Function* function)
    {
        m_data->m_system->m_lock.writeLock();
        m_data->m_system->m_entries[entry] = qor::toModuleFunctionEntry(function);
        m_data->m_system->m_lock.unlock();
    }

    qor::ApplicationData* m_data;
};

TEST(SystemServicesWithoutApplicationData, WarnAndFail)
{
    struct Case {
        const char* m_name;
        bool (*m_call)();
    };
    const Case cases[] = {
        {"handleEvents", [] { return qor_system_handleEvents() == 0; }},
        {"isKeyDownAsync", [] { return qor_system_isKeyDownAsync(qor::SYSTEM_KEY_Q) == 0; }},
        {"createFontFaceFromDescription",
         [] { return qor_system_createFontFaceFromDescription(someFontDescription()) == nullptr; }},
        {"convertGlyphToBitmap", [] { return qor_system_convertGlyphToBitmap(nullptr, 65, 1) == nullptr; }},
    };
    ASSERT_EQ(qor_getApplicationData(), nullptr);
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(c.m_call()) << c.m_name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("WARNING: Application data is NULL, cannot execute call ") + c.m_name + ". Return FALSE\n");
    }
}

TEST_F(SystemServices, AnEmptyEntryWarnsUnderTheServicesOwnSignature)
{
    struct Case {
        const char* m_line;
        bool (*m_call)();
    };
    const Case cases[] = {
        {"bool_t qor_system_isKeyDown(qor::SystemKeyEnum): Function pointer isKeyDown is NULL, unable to execute. "
         "Return FALSE\n",
         [] { return qor_system_isKeyDown(qor::SYSTEM_KEY_CONTROL) == 0; }},
        {"bool_t qor_system_isKeyDownAsync(qor::SystemKeyEnum): Function pointer isKeyDownAsync is NULL, unable to "
         "execute. Return FALSE\n",
         [] { return qor_system_isKeyDownAsync(qor::SYSTEM_KEY_CONTROL) == 0; }},
        {"bool_t qor_system_handleEvents(): Function pointer handleEvents is NULL, unable to execute. Return FALSE\n",
         [] { return qor_system_handleEvents() == 0; }},
        {"qor::GlyphBitmapInfo* qor_system_convertGlyphToBitmap(qor::FontFace, uint32_t, uint32_t): Function pointer "
         "convertGlyphToBitmap is NULL, unable to execute. Return FALSE\n",
         [] { return qor_system_convertGlyphToBitmap(nullptr, 1, 0) == nullptr; }},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(c.m_call());
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_GE(output.size(), std::string(c.m_line).size());
        EXPECT_EQ(output.substr(output.size() - std::string(c.m_line).size()), c.m_line);
        EXPECT_EQ(output.rfind("WARNING ", 0), 0u) << output;
    }
}

TEST_F(SystemServices, EntriesReceiveTheArgumentsAndGiveBackTheirResult)
{
    setEntry(qor::SYSTEM_FUNCTION_IS_KEY_DOWN, &fakeIsKeyDown);
    setEntry(qor::SYSTEM_FUNCTION_SIMULATE_KEY_STATE, &fakeSimulateKeyState);
    setEntry(qor::SYSTEM_FUNCTION_GET_CURSOR_POSITION, &fakeGetCursorPosition);
    setEntry(qor::SYSTEM_FUNCTION_CREATE_FONT_FACE_FROM_DESCRIPTION, &fakeCreateFontFace);
    setEntry(qor::SYSTEM_FUNCTION_CONVERT_GLYPH_TO_BITMAP, &fakeConvertGlyph);
    setEntry(qor::SYSTEM_FUNCTION_SET_FONT_SIZE, &fakeSetFontSize);

    testing::internal::CaptureStdout();
    EXPECT_EQ(qor_system_isKeyDown(qor::SYSTEM_KEY_CONTROL), 1);
    EXPECT_EQ(qor_system_isKeyDown(qor::SYSTEM_KEY_Q), 0);
    // The asynchronous query answers through the isKeyDown entry.
    EXPECT_EQ(qor_system_isKeyDownAsync(qor::SYSTEM_KEY_CONTROL), 1);

    const qor::String key("Tab");
    EXPECT_EQ(qor_system_simulateKeyState(key, 1, static_cast<qor::KeyboardSectionEnum>(3), 0), 7);
    qor::Vector2<int> position(0, 0);
    EXPECT_EQ(qor_system_getCursorPosition(position), 1);
    EXPECT_EQ(position.x, 12);
    EXPECT_EQ(position.y, -5);
    EXPECT_EQ(qor_system_createFontFaceFromDescription(someFontDescription()), &g_fontFace);
    EXPECT_EQ(qor_system_convertGlyphToBitmap(&g_fontFace, 0x263A, 2),
              reinterpret_cast<qor::GlyphBitmapInfo*>(static_cast<uintptr_t>(0x4000)));
    // A false result passes through without a message of the service's own.
    EXPECT_EQ(qor_system_setFontSize(&g_fontFace, 13.5f), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    char expected[128];
    std::vector<std::string> calls = {"isKeyDown 17", "isKeyDown 81", "isKeyDown 17"};
    std::snprintf(expected, sizeof(expected), "simulateKeyState Tab %p 1 3 0", static_cast<const void*>(&key));
    calls.push_back(expected);
    std::snprintf(expected, sizeof(expected), "convertGlyphToBitmap %p 9786 2", static_cast<void*>(&g_fontFace));
    calls.push_back(expected);
    std::snprintf(expected, sizeof(expected), "setFontSize %p 13.5", static_cast<void*>(&g_fontFace));
    calls.push_back(expected);
    EXPECT_EQ(g_entryLog.m_calls, calls);
}

TEST_F(SystemServices, AMissingSystemTableIsFatal)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            delete m_data->m_system;
            m_data->m_system = nullptr;
            qor_system_handleEvents();
        },
        testing::ExitedWithCode(1), "bool_t qor_system_handleEvents\\(\\): assert\\(appData->m_system != NULL\\)");
}

// ---- key names

TEST(SystemKeyNames, ValueToName)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "None"},       {17, "Control"},         {81, "Q"},           {48, "0"},          {44, "Print"},
        {42, "Print"},     {202, "GamepadTrigger"}, {229, "Processkey"}, {254, "OemClear"},  {112, "F1"},
        {135, "F24"},      {105, "Numpad9"},        {7, "Unknown"},      {94, "Unknown"},    {224, "Unknown"},
        {255, "Unknown"},  {UINT32_MAX, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(qor_getSystemKeyString(static_cast<qor::SystemKeyEnum>(c.first)), c.second) << c.first;
    // 227 values in 0..254 are named.
    unsigned int named = 0;
    for (uint32_t value = 0; value < 255; ++value)
        if (std::string(qor_getSystemKeyString(static_cast<qor::SystemKeyEnum>(value))) != "Unknown") ++named;
    EXPECT_EQ(named, 227u);
}

TEST(SystemKeyNames, NameToValueMap)
{
    qor::HashMap<qor::String, qor::SystemKeyEnum> keys;
    qor_getSystemKeyStrings(keys);
    EXPECT_EQ(keys.getSize(), 226u);
    EXPECT_STREQ(keys.begin()->m_first.m_data, "None");
    auto last = keys.begin();
    for (auto it = keys.begin(); it != keys.end(); ++it) last = it;
    EXPECT_STREQ(last->m_first.m_data, "OemClear");
    ASSERT_NE(keys.find(qor::String("Print")), keys.end());
    EXPECT_EQ(keys.find(qor::String("Print"))->m_second, 42u);
    for (auto it = keys.begin(); it != keys.end(); ++it) EXPECT_NE(it->m_second, 44u);
    EXPECT_EQ(keys.find(qor::String("control")), keys.end());
    EXPECT_EQ(keys.find(qor::String("Unknown")), keys.end());
    EXPECT_EQ(keys.find(qor::String("Return"))->m_second, qor::SYSTEM_KEY_RETURN);

    // A name already present keeps its value; the rest are added; a second call changes nothing.
    qor::HashMap<qor::String, qor::SystemKeyEnum> prefilled;
    prefilled.pushBack(qor::String("Tab"), static_cast<qor::SystemKeyEnum>(100), nullptr);
    qor_getSystemKeyStrings(prefilled);
    qor_getSystemKeyStrings(prefilled);
    EXPECT_EQ(prefilled.getSize(), 226u);
    EXPECT_EQ(prefilled.find(qor::String("Tab"))->m_second, 100u);
}

// ---- class GUID groups of the interface layer

struct GroupFacts {
    const char* m_group;
    std::vector<std::string> m_names;
    std::vector<guid_t> m_values;
    size_t m_count;
    const char* m_first;
    const char* m_last;
};

#define GUID_NAME(name) #name,
#define GUID_VALUE(name) name,
#define GROUP_FACTS(group, count, first, last) \
    GroupFacts{#group, {QOR_CLASS_GUID_GROUP_##group(GUID_NAME)}, {QOR_CLASS_GUID_GROUP_##group(GUID_VALUE)}, count, \
               #first, #last}

TEST(ClassGUIDGroups, CountsOrderAndTexts)
{
    const GroupFacts groups[] = {
        GROUP_FACTS(CORE, 76, QOR_OBJECT_CLASS_GUID, QOR_PLUGIN_MODULES_MANAGER_CLASS_GUID),
        GROUP_FACTS(GEOMETRY, 9, QOR_PATH_2D_COMMAND_CLASS_GUID, QOR_CLOSE_PATH_2D_COMMAND_CLASS_GUID),
        GROUP_FACTS(LANGUAGE, 6, QOR_LANGUAGE_BINARY_PROGRAM_CLASS_GUID, QOR_ANSIC_PARSER_CLASS_GUID),
        GROUP_FACTS(PROJECT, 58, QOR_ANIMATION_NODE_CLASS_GUID, QOR_MESH_ELEMENT_3D_CLASS_GUID),
        GROUP_FACTS(ENGINE, 3, QOR_RESOURCES_HANDLER_CLASS_GUID, QOR_GENERIC_ENGINE_3D_CLASS_GUID),
        GROUP_FACTS(PICTURE, 10, QOR_DIFFMAP_CLASS_GUID, QOR_FRAME_ENCODER_DESCRIPTOR_CLASS_GUID),
        GROUP_FACTS(SYSTEM, 3, QOR_SCREEN_DATA_CLASS_GUID, QOR_WINDOW_CLASS_GUID),
        GROUP_FACTS(AUDIO, 5, QOR_AUDIO_TRACK_CLASS_GUID, QOR_DEVICE_SOUND_CLASS_GUID),
        GROUP_FACTS(GRAPHICS, 66, QOR_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID, QOR_DEVICE_INDEX_BUFFER_CLASS_GUID),
        GROUP_FACTS(PHYSICS, 2, QOR_PHYSICS_ENGINE_2D_CLASS_GUID, QOR_COLLISION_ATTRIBUTE_CLASS_GUID),
        GROUP_FACTS(GUI, 40, QOR_BUTTON_WIDGET_2D_CLASS_GUID, QOR_WIDGET_2D_CLASS_GUID),
        GROUP_FACTS(REMOTE_MESSAGE, 20, QOR_REMOTE_MESSAGE_CLASS_GUID,
                    QOR_KEYBOARD_EVENT_INPUT_REMOTE_MESSAGE_CLASS_GUID),
        GROUP_FACTS(FILE_FORMAT_MAGICS, 2, QOR_BINARY_RAW_FILE_FORMAT_GUID, QOR_BINARY_QBF_FILE_FORMAT_GUID),
    };
    size_t total = 0;
    for (const GroupFacts& group : groups) {
        EXPECT_EQ(group.m_names.size(), group.m_count) << group.m_group;
        EXPECT_EQ(group.m_names.front(), group.m_first) << group.m_group;
        EXPECT_EQ(group.m_names.back(), group.m_last) << group.m_group;
        for (const guid_t& value : group.m_values) {
            // Every text is 8-4-4-4-12 lower-case hexadecimal: printing gives it back unchanged.
            const std::string text = qor_getGUIDString(value).m_data;
            guid_t reparsed;
            reparsed.fromString(text.c_str());
            EXPECT_EQ(reparsed, value);
            EXPECT_EQ(text.size(), 36u);
            // ... in the form of a version 4 UUID.
            EXPECT_EQ(text[14], '4') << text;
            EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        }
        total += group.m_count;
    }
    EXPECT_EQ(total, 300u);
}

TEST(ClassGUIDGroups, SharedTextsAndMagics)
{
    EXPECT_EQ(QOR_BINARY_RAW_FILE_FORMAT_GUID, QOR_OBJECT_CLASS_GUID);
    const unsigned char qbf[16] = {0xB1, 0x36, 0xDD, 0x6D, 0x3D, 0x1D, 0x45, 0xE6,
                                   0x81, 0xAB, 0x68, 0x97, 0xC1, 0x40, 0x73, 0x9B};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(QOR_BINARY_QBF_FILE_FORMAT_GUID.m_bytes[i], qbf[i]) << i;
    // The language and shader programs are told apart by their class GUIDs.
    EXPECT_FALSE(QOR_LANGUAGE_BINARY_PROGRAM_CLASS_GUID == QOR_LANGUAGE_TEXT_PROGRAM_CLASS_GUID);
    EXPECT_FALSE(QOR_LANGUAGE_BINARY_PROGRAM_CLASS_GUID == QOR_SHADER_BINARY_PROGRAM_CLASS_GUID);
    EXPECT_FALSE(QOR_LANGUAGE_TEXT_PROGRAM_CLASS_GUID == QOR_SHADER_BINARY_PROGRAM_CLASS_GUID);
    EXPECT_EQ(QOR_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID, QOR_DEVICE_DRAWABLE_CLASS_GUID);
    EXPECT_EQ(QOR_CONTROL_REMOTE_MESSAGE_CLASS_GUID, QOR_MAIN_REMOTE_MESSAGE_CLASS_GUID);
    EXPECT_FALSE(QOR_REMOTE_MESSAGE_CLASS_GUID == QOR_CONTROL_REMOTE_MESSAGE_CLASS_GUID);
    EXPECT_FALSE(QOR_IMAGE_CLASS_GUID == QOR_OBJECT_CLASS_GUID);
}

} // namespace
