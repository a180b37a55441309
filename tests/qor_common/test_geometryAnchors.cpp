// Anchor, placement and axis enumerations: name maps in both directions, getters and name lists.
#include "qor_geometryAnchors.h"
#include "qor_list.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Shared signature of the six name maps. The last argument picks the direction: 0 turns the byte
// into text, 1 turns the text into the byte. The maps return 1 on success and 0 for an unknown
// input, and the tests below require a failed call to leave its output argument as it was.
typedef bool_t (*NameMap)(qor::String&, unsigned char&, bool_t);

// Copies the names into standard strings so that whole lists can be compared and printed by gtest.
// It starts from an empty list because the list functions append to whatever they are given.
std::vector<std::string> namesOf(void (*listFunction)(qor::List<qor::String>&)) {
    qor::List<qor::String> list;
    listFunction(list);
    std::vector<std::string> names;
    for (qor::String& name : list) names.push_back(name.m_data);
    return names;
}

// Takes its argument by value, so the caller's list is extended as a copy. The numbers carry no
// leading zero and are added in rising order, because a name's index must equal its enumeration
// value: after 16 other names, separator 1 gets value 16 and separator 16 gets value 31.
std::vector<std::string> withSeparators(std::vector<std::string> names, const std::string& prefix) {
    for (int n = 1; n <= 16; ++n) names.push_back(prefix + "_SEPARATOR_" + std::to_string(n));
    return names;
}

// The index of a name is its enumeration value, so a name inserted in the middle would shift the
// expected value of those after it. These are the getter's texts; the map uses another text for
// index 13.
const std::vector<std::string> X_POSITIONS = withSeparators(
    {"LEFT", "RIGHT", "CENTER", "PARENT_WIDTH_PERCENT", "ABSOLUTE", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER",
     "PREV_LEFT_PLUS_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_LEFT_PLUS_WIDTH_PERCENT",
     "RIGHT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH"},
    "V");
// Follows the x list slot by slot, but the separators use the prefix H, so an x separator name is
// unknown to the y map.
const std::vector<std::string> Y_POSITIONS = withSeparators(
    {"TOP", "BOTTOM", "CENTER", "PARENT_HEIGHT_PERCENT", "ABSOLUTE", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER",
     "PREV_TOP_PLUS_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_TOP_PLUS_HEIGHT_PERCENT",
     "BOTTOM_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_WITHOUT_HEIGHT"},
    "H");
const std::vector<std::string> Z_POSITIONS = withSeparators(
    {"NEAR", "FAR", "CENTER", "PARENT_DEPTH_PERCENT", "ABSOLUTE", "PREV_NEAR", "PREV_FAR", "PREV_CENTER",
     "PREV_NEAR_PLUS_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_NEAR_PLUS_DEPTH_PERCENT",
     "FAR_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_WITHOUT_DEPTH"},
    "D");
// The size lists hold 22 names before the separators, so separator 1 has value 22 here, not 16 as
// in the position lists, and the last value is 37.
const std::vector<std::string> WIDTHS = withSeparators(
    {"WIDTH", "PARENT_WIDTH", "PARENT_WIDTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
     "RATIO_ASPECT_LOWER_LIMIT", "LEFT", "RIGHT", "CENTER", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER", "PREV_WIDTH",
     "PREV_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_WIDTH", "NEXT_WIDTH_PERCENT",
     "WIDTH_NEWLINE", "CONTENT_WIDTH"},
    "V");
const std::vector<std::string> HEIGHTS = withSeparators(
    {"HEIGHT", "PARENT_HEIGHT", "PARENT_HEIGHT_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
     "RATIO_ASPECT_LOWER_LIMIT", "TOP", "BOTTOM", "CENTER", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER", "PREV_HEIGHT",
     "PREV_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_HEIGHT", "NEXT_HEIGHT_PERCENT",
     "HEIGHT_NEWLINE", "CONTENT_HEIGHT"},
    "H");
// Index 21 is where this list departs from the pattern of width and height: it is ASPECT_DEPTH,
// and CONTENT_DEPTH is tested below as an unknown text.
const std::vector<std::string> DEPTHS = withSeparators(
    {"DEPTH", "PARENT_DEPTH", "PARENT_DEPTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
     "RATIO_ASPECT_LOWER_LIMIT", "NEAR", "FAR", "CENTER", "PREV_NEAR", "PREV_FAR", "PREV_CENTER", "PREV_DEPTH",
     "PREV_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_DEPTH", "NEXT_DEPTH_PERCENT",
     "DEPTH_NEWLINE", "ASPECT_DEPTH"},
    "D");

// One row per enumeration, so that the tests can run the same checks over all six through plain
// function pointers.
struct AnchorEnumeration {
    const char* name;
    NameMap map;
    void (*list)(qor::List<qor::String>&);
    const char* (*getter)(unsigned int);
    const std::vector<std::string>* names;
    // The one value whose map text differs from the getter text (x position 13).
    int renamedValue;
    const char* renamedText;
};

// Wraps a getter that takes its own enumeration type in a function taking a plain number. This
// gives the six getters one pointer type for the table and lets the tests pass numbers outside the
// enumeration, such as 255.
template <typename E, const char* (*Getter)(E)> const char* getterByNumber(unsigned int value) {
    return Getter(static_cast<E>(value));
}

const AnchorEnumeration ENUMERATIONS[] = {
    {"PositionX", qor::constantMapCallbackPositionXAnchorEnum, qor_getPositionXAnchorStrings,
     getterByNumber<qor::PositionXAnchorEnum, qor_getPositionXAnchorString>, &X_POSITIONS, 13, "RIGHT_MINUS_SIZE"},
    {"PositionY", qor::constantMapCallbackPositionYAnchorEnum, qor_getPositionYAnchorStrings,
     getterByNumber<qor::PositionYAnchorEnum, qor_getPositionYAnchorString>, &Y_POSITIONS, -1, nullptr},
    {"PositionZ", qor::constantMapCallbackPositionZAnchorEnum, qor_getPositionZAnchorStrings,
     getterByNumber<qor::PositionZAnchorEnum, qor_getPositionZAnchorString>, &Z_POSITIONS, -1, nullptr},
    {"SizeWidth", qor::constantMapCallbackSizeWidthAnchorEnum, qor_getSizeWidthAnchorStrings,
     getterByNumber<qor::SizeWidthAnchorEnum, qor_getSizeWidthAnchorString>, &WIDTHS, -1, nullptr},
    {"SizeHeight", qor::constantMapCallbackSizeHeightAnchorEnum, qor_getSizeHeightAnchorStrings,
     getterByNumber<qor::SizeHeightAnchorEnum, qor_getSizeHeightAnchorString>, &HEIGHTS, -1, nullptr},
    {"SizeDepth", qor::constantMapCallbackSizeDepthAnchorEnum, qor_getSizeDepthAnchorStrings,
     getterByNumber<qor::SizeDepthAnchorEnum, qor_getSizeDepthAnchorString>, &DEPTHS, -1, nullptr},
};

// Every name of every enumeration: the list, the getter and both map directions agree.
TEST(GeometryAnchorNames, EveryValueInBothDirections) {
    for (const AnchorEnumeration& e : ENUMERATIONS) {
        SCOPED_TRACE(e.name);
        const std::vector<std::string>& names = *e.names;
        EXPECT_EQ(namesOf(e.list), names);
        for (unsigned int value = 0; value < names.size(); ++value) {
            SCOPED_TRACE(value);
            EXPECT_EQ(std::string(e.getter(value)), names[value]);
            // The replacement text is converted to a string just when this branch is chosen, which
            // matters because it is null in five of the six rows.
            const std::string mapText = int(value) == e.renamedValue ? e.renamedText : names[value];

            // Starts with a text that is no anchor name, so a map that reports success without
            // writing is caught.
            qor::String text("previous");
            unsigned char byte = static_cast<unsigned char>(value);
            EXPECT_EQ(e.map(text, byte, 0), 1);
            EXPECT_EQ(std::string(text.m_data), mapText);

            qor::String name(mapText.c_str());
            // 250 lies above the highest value of the lists, 37, so the comparison below passes
            // only if the map wrote the byte.
            byte = 250;
            EXPECT_EQ(e.map(name, byte, 1), 1);
            EXPECT_EQ(byte, value);
        }
        // The list size is the first value past the last name: 32 for positions and 38 for sizes.
        // 255 is the highest value a byte can hold.
        EXPECT_STREQ(e.getter(static_cast<unsigned int>(names.size())), "Unknown");
        EXPECT_STREQ(e.getter(255), "Unknown");
    }
}

// Unknown texts and values fail and leave the caller's output exactly as it was.
TEST(GeometryAnchorNames, UnknownTextsAndValuesLeaveTheOutput) {
    for (const AnchorEnumeration& e : ENUMERATIONS) {
        SCOPED_TRACE(e.name);
        // These texts must be unknown to all six maps. They cover wrong letter case, a zero-padded
        // number, a number past 16, trailing characters, and RIGHT_MINUS_WIDTH, which the x getter
        // returns but the x map does not accept.
        for (const char* unknown : {"left", "", "Width", "RIGHT_MINUS_WIDTH", "CONTENT_DEPTH", "V_SEPARATOR_01", "V_SEPARATOR_17", "LEFT[i]"}) {
            qor::String text(unknown);
            unsigned char byte = 99;
            EXPECT_EQ(e.map(text, byte, 1), 0) << unknown;
            EXPECT_EQ(byte, 99);
        }
        qor::String text("kept");
        unsigned char byte = static_cast<unsigned char>(e.names->size());
        EXPECT_EQ(e.map(text, byte, 0), 0);
        byte = 255;
        EXPECT_EQ(e.map(text, byte, 0), 0);
        EXPECT_STREQ(text.m_data, "kept");
    }
}

// A name has a value only within its own enumeration: CENTER is 2 for y but 9 for height, and
// V_SEPARATOR_16 is 16 + 15 = 31 for x but 22 + 15 = 37 for width.
TEST(GeometryAnchorNames, SameNameDifferentValues) {
    qor::String center("CENTER");
    unsigned char value = 0;
    EXPECT_EQ(qor::constantMapCallbackPositionYAnchorEnum(center, value, 1), 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(qor::constantMapCallbackSizeHeightAnchorEnum(center, value, 1), 1);
    EXPECT_EQ(value, 9);
    qor::String separator("V_SEPARATOR_16");
    EXPECT_EQ(qor::constantMapCallbackPositionXAnchorEnum(separator, value, 1), 1);
    EXPECT_EQ(value, 31);
    EXPECT_EQ(qor::constantMapCallbackSizeWidthAnchorEnum(separator, value, 1), 1);
    EXPECT_EQ(value, 37);
    EXPECT_EQ(qor::constantMapCallbackPositionYAnchorEnum(separator, value, 1), 0);
}

// The first conversion of a map, from several threads at once, gives the same answer as later ones.
TEST(GeometryAnchorNames, ConcurrentFirstUse) {
    std::vector<std::thread> threads;
    // Each thread writes its own element, so no lock is needed. A remaining -1 means that the
    // thread stored nothing, and -2 means that the map rejected the name.
    std::vector<int> results(8, -1);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop changes it while the threads run; the
        // vector is captured by reference and outlives them.
        threads.emplace_back([i, &results] {
            qor::String text("ASPECT_DEPTH");
            unsigned char value = 0;
            results[i] = qor::constantMapCallbackSizeDepthAnchorEnum(text, value, 1) ? value : -2;
        });
    }
    // Joining must come before the results are read, and before the thread objects are destroyed,
    // since destroying a joinable thread ends the program.
    for (std::thread& thread : threads) thread.join();
    for (int result : results) EXPECT_EQ(result, 21);
}

TEST(GeometryPlacementNames, GettersAndLists) {
    EXPECT_STREQ(qor_getHorizontalPlacementString(qor::HorizontalPlacementEnum::CENTER), "CENTER");
    EXPECT_STREQ(qor_getVerticalPlacementString(qor::VerticalPlacementEnum::BOTTOM), "BOTTOM");
    EXPECT_STREQ(qor_getAxisString(qor::AxisEnum::Z), "Z");
    // The axis and horizontal placement lists hold three names, so 3 is the first number past the
    // end.
    EXPECT_STREQ(qor_getAxisString(static_cast<qor::AxisEnum>(3)), "Unknown");
    EXPECT_STREQ(qor_getHorizontalPlacementString(static_cast<qor::HorizontalPlacementEnum>(3)), "Unknown");
    EXPECT_EQ(namesOf(qor_getHorizontalPlacementStrings), (std::vector<std::string>{"LEFT", "RIGHT", "CENTER"}));
    EXPECT_EQ(namesOf(qor_getVerticalPlacementStrings), (std::vector<std::string>{"TOP", "BOTTOM", "CENTER"}));

    // Lists append without clearing.
    qor::List<qor::String> list;
    list.pushBack(qor::String("a"));
    list.pushBack(qor::String("b"));
    qor_getAxisStrings(list);
    // The names are copied by hand here because namesOf starts from an empty list and could not
    // show that the earlier entries are kept.
    std::vector<std::string> names;
    for (qor::String& name : list) names.push_back(name.m_data);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "X", "Y", "Z"}));
}

} // namespace
