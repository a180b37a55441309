// Anchor, placement and axis enumerations of the anchored layout, with their name maps (used by
// the text formats to write an anchor by name), single name getters and name lists.
//
// Anchors are held as plain bytes by the records that use them; any value 0 to 255 may be stored.
// The three position enumerations run in parallel (x: left/right/width, y: top/bottom/height,
// z: near/far/depth), and so do the three size enumerations.
#ifndef QOR_GEOMETRYANCHORS_H
#define QOR_GEOMETRYANCHORS_H

#include "qor_string.h"
#include "qor_types.h"

namespace qor {

template <typename T> class List;

#define QOR_SEPARATOR_ENUMERATORS(P)                                                                   \
    P##_SEPARATOR_1, P##_SEPARATOR_2, P##_SEPARATOR_3, P##_SEPARATOR_4, P##_SEPARATOR_5, P##_SEPARATOR_6, \
        P##_SEPARATOR_7, P##_SEPARATOR_8, P##_SEPARATOR_9, P##_SEPARATOR_10, P##_SEPARATOR_11,          \
        P##_SEPARATOR_12, P##_SEPARATOR_13, P##_SEPARATOR_14, P##_SEPARATOR_15, P##_SEPARATOR_16

// Position anchors: 32 values; value 15 + n is separator n.
enum class PositionXAnchorEnum : unsigned char {
    LEFT, RIGHT, CENTER, PARENT_WIDTH_PERCENT, ABSOLUTE,
    PREV_LEFT, PREV_RIGHT, PREV_CENTER, PREV_LEFT_PLUS_WIDTH_PERCENT,
    NEXT_LEFT, NEXT_RIGHT, NEXT_CENTER, NEXT_LEFT_PLUS_WIDTH_PERCENT,
    RIGHT_MINUS_WIDTH, PARENT_WIDTH_PERCENT_MINUS_WIDTH, PARENT_WIDTH_PERCENT_WITHOUT_WIDTH,
    QOR_SEPARATOR_ENUMERATORS(V),
};
enum class PositionYAnchorEnum : unsigned char {
    TOP, BOTTOM, CENTER, PARENT_HEIGHT_PERCENT, ABSOLUTE,
    PREV_TOP, PREV_BOTTOM, PREV_CENTER, PREV_TOP_PLUS_HEIGHT_PERCENT,
    NEXT_TOP, NEXT_BOTTOM, NEXT_CENTER, NEXT_TOP_PLUS_HEIGHT_PERCENT,
    BOTTOM_MINUS_HEIGHT, PARENT_HEIGHT_PERCENT_MINUS_HEIGHT, PARENT_HEIGHT_PERCENT_WITHOUT_HEIGHT,
    QOR_SEPARATOR_ENUMERATORS(H),
};
enum class PositionZAnchorEnum : unsigned char {
    NEAR, FAR, CENTER, PARENT_DEPTH_PERCENT, ABSOLUTE,
    PREV_NEAR, PREV_FAR, PREV_CENTER, PREV_NEAR_PLUS_DEPTH_PERCENT,
    NEXT_NEAR, NEXT_FAR, NEXT_CENTER, NEXT_NEAR_PLUS_DEPTH_PERCENT,
    FAR_MINUS_DEPTH, PARENT_DEPTH_PERCENT_MINUS_DEPTH, PARENT_DEPTH_PERCENT_WITHOUT_DEPTH,
    QOR_SEPARATOR_ENUMERATORS(D),
};

// Size anchors: 38 values; value 21 + n is separator n. Values 7 to 12, 15 to 17 and 22 to 37
// name an edge: the size is the distance from the solved position to it.
enum class SizeWidthAnchorEnum : unsigned char {
    WIDTH, PARENT_WIDTH, PARENT_WIDTH_PERCENT, RATIO, RATIO_ASPECT, RATIO_ASPECT_UPPER_LIMIT,
    RATIO_ASPECT_LOWER_LIMIT, LEFT, RIGHT, CENTER, PREV_LEFT, PREV_RIGHT, PREV_CENTER, PREV_WIDTH,
    PREV_WIDTH_PERCENT, NEXT_LEFT, NEXT_RIGHT, NEXT_CENTER, NEXT_WIDTH, NEXT_WIDTH_PERCENT,
    WIDTH_NEWLINE, CONTENT_WIDTH,
    QOR_SEPARATOR_ENUMERATORS(V),
};
enum class SizeHeightAnchorEnum : unsigned char {
    HEIGHT, PARENT_HEIGHT, PARENT_HEIGHT_PERCENT, RATIO, RATIO_ASPECT, RATIO_ASPECT_UPPER_LIMIT,
    RATIO_ASPECT_LOWER_LIMIT, TOP, BOTTOM, CENTER, PREV_TOP, PREV_BOTTOM, PREV_CENTER, PREV_HEIGHT,
    PREV_HEIGHT_PERCENT, NEXT_TOP, NEXT_BOTTOM, NEXT_CENTER, NEXT_HEIGHT, NEXT_HEIGHT_PERCENT,
    HEIGHT_NEWLINE, CONTENT_HEIGHT,
    QOR_SEPARATOR_ENUMERATORS(H),
};
enum class SizeDepthAnchorEnum : unsigned char {
    DEPTH, PARENT_DEPTH, PARENT_DEPTH_PERCENT, RATIO, RATIO_ASPECT, RATIO_ASPECT_UPPER_LIMIT,
    RATIO_ASPECT_LOWER_LIMIT, NEAR, FAR, CENTER, PREV_NEAR, PREV_FAR, PREV_CENTER, PREV_DEPTH,
    PREV_DEPTH_PERCENT, NEXT_NEAR, NEXT_FAR, NEXT_CENTER, NEXT_DEPTH, NEXT_DEPTH_PERCENT,
    DEPTH_NEWLINE, ASPECT_DEPTH,
    QOR_SEPARATOR_ENUMERATORS(D),
};

#undef QOR_SEPARATOR_ENUMERATORS

enum class HorizontalPlacementEnum : unsigned char { LEFT, RIGHT, CENTER };
enum class VerticalPlacementEnum : unsigned char { TOP, BOTTOM, CENTER };
enum class AxisEnum : unsigned char { X, Y, Z };

static const unsigned int POSITION_ANCHOR_COUNT = 32;
static const unsigned int SIZE_ANCHOR_COUNT = 38;
static const unsigned int PLACEMENT_COUNT = 3;

// The anchor byte of an enumerator, for switches over stored anchor bytes.
template <typename E> constexpr unsigned char anchorValue(E enumerator) { return static_cast<unsigned char>(enumerator); }

// Name maps in the form of the serializers' name-mapping callbacks. With nameToValue set, the
// text (exact, case-sensitive) is turned into its value; otherwise the value into its text.
// Unknown texts and values give 0 and leave the output untouched. The x map knows value 13 as
// "RIGHT_MINUS_SIZE"; the depth size map knows 21 as "ASPECT_DEPTH".
bool_t constantMapCallbackPositionXAnchorEnum(String& text, unsigned char& value, bool_t nameToValue);
bool_t constantMapCallbackPositionYAnchorEnum(String& text, unsigned char& value, bool_t nameToValue);
bool_t constantMapCallbackPositionZAnchorEnum(String& text, unsigned char& value, bool_t nameToValue);
bool_t constantMapCallbackSizeWidthAnchorEnum(String& text, unsigned char& value, bool_t nameToValue);
bool_t constantMapCallbackSizeHeightAnchorEnum(String& text, unsigned char& value, bool_t nameToValue);
bool_t constantMapCallbackSizeDepthAnchorEnum(String& text, unsigned char& value, bool_t nameToValue);

} // namespace qor

// Name of one value, "Unknown" outside the enumeration. Value 13 of the x positions is
// "RIGHT_MINUS_WIDTH" here (the name maps use "RIGHT_MINUS_SIZE").
const char* qor_getPositionXAnchorString(qor::PositionXAnchorEnum value);
const char* qor_getPositionYAnchorString(qor::PositionYAnchorEnum value);
const char* qor_getPositionZAnchorString(qor::PositionZAnchorEnum value);
const char* qor_getSizeWidthAnchorString(qor::SizeWidthAnchorEnum value);
const char* qor_getSizeHeightAnchorString(qor::SizeHeightAnchorEnum value);
const char* qor_getSizeDepthAnchorString(qor::SizeDepthAnchorEnum value);
const char* qor_getHorizontalPlacementString(qor::HorizontalPlacementEnum value);
const char* qor_getVerticalPlacementString(qor::VerticalPlacementEnum value);
const char* qor_getAxisString(qor::AxisEnum value);

// Appends the getter's text of every value, from 0 upwards; the list is not cleared first.
void qor_getPositionXAnchorStrings(qor::List<qor::String>& out);
void qor_getPositionYAnchorStrings(qor::List<qor::String>& out);
void qor_getPositionZAnchorStrings(qor::List<qor::String>& out);
void qor_getSizeWidthAnchorStrings(qor::List<qor::String>& out);
void qor_getSizeHeightAnchorStrings(qor::List<qor::String>& out);
void qor_getSizeDepthAnchorStrings(qor::List<qor::String>& out);
void qor_getHorizontalPlacementStrings(qor::List<qor::String>& out);
void qor_getVerticalPlacementStrings(qor::List<qor::String>& out);
void qor_getAxisStrings(qor::List<qor::String>& out);

#endif
