#include "qor_guiEnumerationNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

typedef bool_t (*NameCallback)(qor::String&, unsigned char&, unsigned char);

struct NameCase {
    NameCallback callback;
    const char* name;
    int value;  // -1: not in the table
};

} // namespace

TEST(GuiEnumerationNames, EveryNameBothWaysAndNothingElse)
{
    const NameCase cases[] = {
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, "H", 0},
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, "V", 1},
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, "v", -1},
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, "VERTICAL", -1},
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, "BEHAVIOR_V", -1},
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, "", -1},
        {&qor::constantMapCallbackTreeViewWidget2DBehaviorEnum, "INDENTATION", 0},
        {&qor::constantMapCallbackTreeViewWidget2DBehaviorEnum, "EXPLORER", 1},
        {&qor::constantMapCallbackFormWindowWidget2DStatusEnum, "NORMAL", 0},
        {&qor::constantMapCallbackFormWindowWidget2DStatusEnum, "MINIMIZED", 1},
        {&qor::constantMapCallbackFormWindowWidget2DStatusEnum, "MAXIMIZED", 2},
        {&qor::constantMapCallbackFormWindowWidget2DStatusEnum, "Normal", -1},
    };
    for (const NameCase& test : cases) {
        SCOPED_TRACE(test.name);
        qor::String name(test.name);
        unsigned char value = 77;
        EXPECT_EQ(test.value >= 0, test.callback(name, value, 1) != 0);
        EXPECT_EQ(test.value >= 0 ? test.value : 77, value);
        if (test.value < 0) continue;
        qor::String back("unchanged");
        unsigned char stored = static_cast<unsigned char>(test.value);
        EXPECT_TRUE(test.callback(back, stored, 0));
        EXPECT_STREQ(test.name, back.m_data);
    }
    // Values past each table leave the name as it was.
    const std::pair<NameCallback, unsigned char> pastTheEnd[] = {
        {&qor::constantMapCallbackScrollBarWidget2DBehaviorEnum, 2},
        {&qor::constantMapCallbackTreeViewWidget2DBehaviorEnum, 2},
        {&qor::constantMapCallbackFormWindowWidget2DStatusEnum, 3},
    };
    for (const auto& test : pastTheEnd) {
        qor::String name("kept");
        unsigned char value = test.second;
        EXPECT_FALSE(test.first(name, value, 0));
        EXPECT_STREQ("kept", name.m_data);
    }
}
