/*
 * Exercises the callbacks that translate between enumeration names in text and their stored byte
 * values. The last argument picks the direction: 1 turns the name into a value, 0 turns the value
 * into a name. A success must fill the output, and a failure must return false and leave it alone,
 * so the outputs start with marker values that no table contains. The first test lists single
 * cases with their values, and the second lists whole tables in which the position is the value.
 */
#include "qor_api_project.h"
#include "qor_guiEnumerationNames.h"
#include "qor_textElement2D.h"
#include "qor_word.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// One signature serves both directions: name and value are both references, and the last argument
// decides which of them is written.
typedef bool_t (*NameCallback)(qor::String&, unsigned char&, unsigned char);

struct NameCase {
    NameCallback callback;
    const char* name;
    int value;  // -1: not in the table
};

} // namespace

TEST(GuiEnumerationNames, EveryNameBothWaysAndNothingElse)
{
    // The rejected rows try the near misses for one table: lower case, the full word, a prefixed
    // name and an empty string.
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
        // 77 lies outside these tables, so a failed lookup that still wrote something would show.
        unsigned char value = 77;
        EXPECT_EQ(test.value >= 0, test.callback(name, value, 1) != 0);
        // For "V" the callback returns true and value becomes 1; for "v" it returns false and
        // value must still be 77.
        EXPECT_EQ(test.value >= 0 ? test.value : 77, value);
        // A rejected name has no value to turn back into text.
        if (test.value < 0) continue;
        qor::String back("unchanged");
        // The callback takes the value by non-const reference, so it needs a variable of exactly
        // this type and not the int from the row.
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
        // The table is const and the callback wants a modifiable byte, so a copy is passed.
        unsigned char value = test.second;
        EXPECT_FALSE(test.first(name, value, 0));
        EXPECT_STREQ("kept", name.m_data);
    }
}

// The six enumerations of the controls: every name and value both ways, case-sensitive, and nothing
// past each table.
TEST(GuiEnumerationNames, ControlEnumerations)
{
    typedef bool_t (*Callback)(qor::String&, unsigned char&, bool_t);
    // The position in names is the expected value, so the lists must keep the order of the
    // enumerations. The same word can have different values: CENTER is 2 for vertical placement, 3
    // for ellipsis and 1 for text indentation.
    struct Table {
        Callback callback;
        std::vector<const char*> names;
    };
    const Table tables[] = {
        {&qor::constantMapCallbackVerticalPlacementEnum, {"TOP", "BOTTOM", "CENTER"}},
        {&qor::constantMapCallbackBorderTypeEnum, {"NONE", "NORMAL", "THIN"}},
        {&qor::constantMapCallbackEllipsisTypeEnum, {"LEFT", "RIGHT", "LEFT_RIGHT", "CENTER"}},
        {&qor::constantMapCallbackTextIndentationEnum, {"LEFT", "CENTER", "RIGHT", "JUSTIFIED"}},
        {&qor::constantMapCallbackDrawingPatternTypeEnum, {"NONE", "COLOR", "IMAGE", "COLOR_IMAGE"}},
        {&qor::constantMapCallbackTextBoxWidget2DBehaviorEnum,
         {"SINGLELINE", "MULTILINE", "NUMERIC", "PASSWORD", "PIN", "FILENAME", "ELLIPSIS", "COLOR_RGB_REG",
          "COLOR_RGB_HEX", "COLOR_RGB_REG_HEX", "COLOR_RGBA_REG", "COLOR_RGBA_HEX", "COLOR_RGBA_REG_HEX"}},
        {&qor::constantMapCallbackButtonWidget2DBehaviorEnum, {"NORMAL", "OPTION", "CHECK", "SELECTION", "EXIT"}},
        {&qor::constantMapCallbackButtonWidget2DStatusEnum, {"NORMAL", "CHECK"}},
    };
    for (const Table& table : tables) {
        for (size_t value = 0; value < table.names.size(); ++value) {
            const std::string name = table.names[value];
            SCOPED_TRACE(name);
            qor::String text(name.c_str());
            // 99 is well past the longest list, which has 13 names and so ends at 12.
            unsigned char read = 99;
            EXPECT_TRUE(table.callback(text, read, 1));
            EXPECT_EQ(value, read);
            qor::String back("unchanged");
            unsigned char stored = static_cast<unsigned char>(value);
            EXPECT_TRUE(table.callback(back, stored, 0));
            EXPECT_EQ(name, back.m_data);
            // Another case or surrounding blanks are no names.
            std::string lower = name;
            // The names are upper case throughout, so the lower-case form is sure to differ from
            // the original.
            for (char& c : lower) c = static_cast<char>(tolower(c));
            // For "TOP" this tries "top" and " TOP", which shows that the lookup neither ignores
            // case nor trims.
            for (const std::string& wrong : {lower, " " + name}) {
                qor::String other(wrong.c_str());
                unsigned char kept = 99;
                EXPECT_FALSE(table.callback(other, kept, 1));
                EXPECT_EQ(99, kept);
            }
        }
        qor::String name("kept");
        // The list's length is the first unused value, 3 for vertical placement. If an enumeration
        // gains a name, the callback succeeds here and the test fails until the list is extended.
        unsigned char past = static_cast<unsigned char>(table.names.size());
        EXPECT_FALSE(table.callback(name, past, 0));
        EXPECT_STREQ("kept", name.m_data);
    }
}
