// Name tables, name maps, getters and name lists of the anchor, placement and axis enumerations.
#include "qor_geometryAnchors.h"

#include "qor_constantNameMap.h"
#include "qor_list.h"

namespace {

#define QOR_SEPARATOR_NAMES(P)                                                                      \
    P "_SEPARATOR_1", P "_SEPARATOR_2", P "_SEPARATOR_3", P "_SEPARATOR_4", P "_SEPARATOR_5",       \
        P "_SEPARATOR_6", P "_SEPARATOR_7", P "_SEPARATOR_8", P "_SEPARATOR_9", P "_SEPARATOR_10",  \
        P "_SEPARATOR_11", P "_SEPARATOR_12", P "_SEPARATOR_13", P "_SEPARATOR_14", P "_SEPARATOR_15", \
        P "_SEPARATOR_16"

// Texts in value order, as the getters return them.
const char* const POSITION_X_NAMES[] = {
    "LEFT", "RIGHT", "CENTER", "PARENT_WIDTH_PERCENT", "ABSOLUTE",
    "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER", "PREV_LEFT_PLUS_WIDTH_PERCENT",
    "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_LEFT_PLUS_WIDTH_PERCENT",
    "RIGHT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH",
    QOR_SEPARATOR_NAMES("V"),
};
const char* const POSITION_Y_NAMES[] = {
    "TOP", "BOTTOM", "CENTER", "PARENT_HEIGHT_PERCENT", "ABSOLUTE",
    "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER", "PREV_TOP_PLUS_HEIGHT_PERCENT",
    "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_TOP_PLUS_HEIGHT_PERCENT",
    "BOTTOM_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_WITHOUT_HEIGHT",
    QOR_SEPARATOR_NAMES("H"),
};
const char* const POSITION_Z_NAMES[] = {
    "NEAR", "FAR", "CENTER", "PARENT_DEPTH_PERCENT", "ABSOLUTE",
    "PREV_NEAR", "PREV_FAR", "PREV_CENTER", "PREV_NEAR_PLUS_DEPTH_PERCENT",
    "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_NEAR_PLUS_DEPTH_PERCENT",
    "FAR_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_WITHOUT_DEPTH",
    QOR_SEPARATOR_NAMES("D"),
};
const char* const SIZE_WIDTH_NAMES[] = {
    "WIDTH", "PARENT_WIDTH", "PARENT_WIDTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "LEFT", "RIGHT", "CENTER", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER",
    "PREV_WIDTH", "PREV_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_WIDTH",
    "NEXT_WIDTH_PERCENT", "WIDTH_NEWLINE", "CONTENT_WIDTH",
    QOR_SEPARATOR_NAMES("V"),
};
const char* const SIZE_HEIGHT_NAMES[] = {
    "HEIGHT", "PARENT_HEIGHT", "PARENT_HEIGHT_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "TOP", "BOTTOM", "CENTER", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER",
    "PREV_HEIGHT", "PREV_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_HEIGHT",
    "NEXT_HEIGHT_PERCENT", "HEIGHT_NEWLINE", "CONTENT_HEIGHT",
    QOR_SEPARATOR_NAMES("H"),
};
const char* const SIZE_DEPTH_NAMES[] = {
    "DEPTH", "PARENT_DEPTH", "PARENT_DEPTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "NEAR", "FAR", "CENTER", "PREV_NEAR", "PREV_FAR", "PREV_CENTER",
    "PREV_DEPTH", "PREV_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_DEPTH",
    "NEXT_DEPTH_PERCENT", "DEPTH_NEWLINE", "ASPECT_DEPTH",
    QOR_SEPARATOR_NAMES("D"),
};
const char* const HORIZONTAL_PLACEMENT_NAMES[] = {"LEFT", "RIGHT", "CENTER"};
const char* const VERTICAL_PLACEMENT_NAMES[] = {"TOP", "BOTTOM", "CENTER"};
const char* const AXIS_NAMES[] = {"X", "Y", "Z"};

#undef QOR_SEPARATOR_NAMES

static_assert(sizeof(POSITION_X_NAMES) / sizeof(POSITION_X_NAMES[0]) == qor::POSITION_ANCHOR_COUNT, "x positions");
static_assert(sizeof(POSITION_Y_NAMES) / sizeof(POSITION_Y_NAMES[0]) == qor::POSITION_ANCHOR_COUNT, "y positions");
static_assert(sizeof(POSITION_Z_NAMES) / sizeof(POSITION_Z_NAMES[0]) == qor::POSITION_ANCHOR_COUNT, "z positions");
static_assert(sizeof(SIZE_WIDTH_NAMES) / sizeof(SIZE_WIDTH_NAMES[0]) == qor::SIZE_ANCHOR_COUNT, "widths");
static_assert(sizeof(SIZE_HEIGHT_NAMES) / sizeof(SIZE_HEIGHT_NAMES[0]) == qor::SIZE_ANCHOR_COUNT, "heights");
static_assert(sizeof(SIZE_DEPTH_NAMES) / sizeof(SIZE_DEPTH_NAMES[0]) == qor::SIZE_ANCHOR_COUNT, "depths");
static_assert(static_cast<unsigned int>(qor::PositionXAnchorEnum::V_SEPARATOR_16) == 31, "x enum");
static_assert(static_cast<unsigned int>(qor::SizeDepthAnchorEnum::D_SEPARATOR_16) == 37, "depth enum");

const unsigned int NO_RENAMED_VALUE = 0xFFFFFFFF;

// The name map of one enumeration: the getter texts, except where `renamedValue` takes
// `renamedText`. Never destroyed: conversions may run from other static destructors.
template <unsigned int Count>
const qor::ConstantNameMap<unsigned char>& buildNameMap(const char* const (&names)[Count],
                                                        unsigned int renamedValue = NO_RENAMED_VALUE,
                                                        const char* renamedText = nullptr) {
    qor::ConstantNameMap<unsigned char>::Entry entries[Count];
    for (unsigned int value = 0; value < Count; ++value)
        entries[value] = {value == renamedValue ? renamedText : names[value], static_cast<unsigned char>(value)};
    return *new qor::ConstantNameMap<unsigned char>(entries, Count);
}

template <typename E, unsigned int Count> const char* getName(const char* const (&names)[Count], E value) {
    const unsigned int index = static_cast<unsigned int>(value);
    return index < Count ? names[index] : "Unknown";
}

template <unsigned int Count> void appendNames(const char* const (&names)[Count], qor::List<qor::String>& out) {
    for (unsigned int index = 0; index < Count; ++index)
        out.pushBack(qor::String(names[index]));
}

} // namespace

namespace qor {

bool_t constantMapCallbackPositionXAnchorEnum(String& text, unsigned char& value, bool_t nameToValue) {
    static const qor::ConstantNameMap<unsigned char>& map = buildNameMap(POSITION_X_NAMES, 13, "RIGHT_MINUS_SIZE");
    return map.convert(text, value, nameToValue);
}

bool_t constantMapCallbackPositionYAnchorEnum(String& text, unsigned char& value, bool_t nameToValue) {
    static const qor::ConstantNameMap<unsigned char>& map = buildNameMap(POSITION_Y_NAMES);
    return map.convert(text, value, nameToValue);
}

bool_t constantMapCallbackPositionZAnchorEnum(String& text, unsigned char& value, bool_t nameToValue) {
    static const qor::ConstantNameMap<unsigned char>& map = buildNameMap(POSITION_Z_NAMES);
    return map.convert(text, value, nameToValue);
}

bool_t constantMapCallbackSizeWidthAnchorEnum(String& text, unsigned char& value, bool_t nameToValue) {
    static const qor::ConstantNameMap<unsigned char>& map = buildNameMap(SIZE_WIDTH_NAMES);
    return map.convert(text, value, nameToValue);
}

bool_t constantMapCallbackSizeHeightAnchorEnum(String& text, unsigned char& value, bool_t nameToValue) {
    static const qor::ConstantNameMap<unsigned char>& map = buildNameMap(SIZE_HEIGHT_NAMES);
    return map.convert(text, value, nameToValue);
}

bool_t constantMapCallbackSizeDepthAnchorEnum(String& text, unsigned char& value, bool_t nameToValue) {
    static const qor::ConstantNameMap<unsigned char>& map = buildNameMap(SIZE_DEPTH_NAMES);
    return map.convert(text, value, nameToValue);
}

} // namespace qor

const char* qor_getPositionXAnchorString(qor::PositionXAnchorEnum value) { return getName(POSITION_X_NAMES, value); }
const char* qor_getPositionYAnchorString(qor::PositionYAnchorEnum value) { return getName(POSITION_Y_NAMES, value); }
const char* qor_getPositionZAnchorString(qor::PositionZAnchorEnum value) { return getName(POSITION_Z_NAMES, value); }
const char* qor_getSizeWidthAnchorString(qor::SizeWidthAnchorEnum value) { return getName(SIZE_WIDTH_NAMES, value); }
const char* qor_getSizeHeightAnchorString(qor::SizeHeightAnchorEnum value) { return getName(SIZE_HEIGHT_NAMES, value); }
const char* qor_getSizeDepthAnchorString(qor::SizeDepthAnchorEnum value) { return getName(SIZE_DEPTH_NAMES, value); }
const char* qor_getHorizontalPlacementString(qor::HorizontalPlacementEnum value) { return getName(HORIZONTAL_PLACEMENT_NAMES, value); }
const char* qor_getVerticalPlacementString(qor::VerticalPlacementEnum value) { return getName(VERTICAL_PLACEMENT_NAMES, value); }
const char* qor_getAxisString(qor::AxisEnum value) { return getName(AXIS_NAMES, value); }

void qor_getPositionXAnchorStrings(qor::List<qor::String>& out) { appendNames(POSITION_X_NAMES, out); }
void qor_getPositionYAnchorStrings(qor::List<qor::String>& out) { appendNames(POSITION_Y_NAMES, out); }
void qor_getPositionZAnchorStrings(qor::List<qor::String>& out) { appendNames(POSITION_Z_NAMES, out); }
void qor_getSizeWidthAnchorStrings(qor::List<qor::String>& out) { appendNames(SIZE_WIDTH_NAMES, out); }
void qor_getSizeHeightAnchorStrings(qor::List<qor::String>& out) { appendNames(SIZE_HEIGHT_NAMES, out); }
void qor_getSizeDepthAnchorStrings(qor::List<qor::String>& out) { appendNames(SIZE_DEPTH_NAMES, out); }
void qor_getHorizontalPlacementStrings(qor::List<qor::String>& out) { appendNames(HORIZONTAL_PLACEMENT_NAMES, out); }
void qor_getVerticalPlacementStrings(qor::List<qor::String>& out) { appendNames(VERTICAL_PLACEMENT_NAMES, out); }
void qor_getAxisStrings(qor::List<qor::String>& out) { appendNames(AXIS_NAMES, out); }
