/*
 * Checks the callbacks that translate between the names and the stored numbers of four material
 * enumerations. A table of rows drives the first test, which sends each row through its callback
 * in both directions. The second test feeds the callbacks names and numbers they do not know and
 * expects false with the output unchanged. Both rely on the last argument for the direction: 1
 * reads the name and writes the value, 0 does the reverse.
 */
#include "qor_materialEnumerations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

typedef bool_t (*NameCallback)(qor::String&, short&, bool_t);

// One expected pair; m_enumeration only labels the trace of a failing row, since the callback
// already decides which enumeration is asked.
struct NamedValue {
    const char* m_enumeration;
    NameCallback m_callback;
    const char* m_name;
    short m_value;
};

const NamedValue g_rows[] = {
    {"Sampling", &qor::constantMapCallbackSamplingEnum, "NONE", qor::SAMPLING_NONE},
    {"Sampling", &qor::constantMapCallbackSamplingEnum, "AREA", qor::SAMPLING_AREA},
    {"Extend", &qor::constantMapCallbackExtendEnum, "NONE", qor::EXTEND_NONE},
    {"Extend", &qor::constantMapCallbackExtendEnum, "REPEAT", qor::EXTEND_REPEAT},
    {"Extend", &qor::constantMapCallbackExtendEnum, "MIRROR", qor::EXTEND_MIRROR},
    {"Operator", &qor::constantMapCallbackOperatorEnum, "ADDITION", qor::OPERATOR_ADDITION},
    {"Operator", &qor::constantMapCallbackOperatorEnum, "SUBTRACTION", qor::OPERATOR_SUBTRACTION},
    {"Operator", &qor::constantMapCallbackOperatorEnum, "PRODUCT", qor::OPERATOR_PRODUCT},
    {"Operator", &qor::constantMapCallbackOperatorEnum, "DIVISION", qor::OPERATOR_DIVISION},
    {"Filtering", &qor::constantMapCallbackFilteringEnum, "NEAREST", qor::FILTERING_NEAREST},
    {"Filtering", &qor::constantMapCallbackFilteringEnum, "LINEAR", qor::FILTERING_LINEAR},
    {"Filtering", &qor::constantMapCallbackFilteringEnum, "GAUSSIAN", qor::FILTERING_GAUSSIAN},
    {"Filtering", &qor::constantMapCallbackFilteringEnum, "FAST", qor::FILTERING_FAST},
    {"Filtering", &qor::constantMapCallbackFilteringEnum, "GOOD", qor::FILTERING_GOOD},
    {"Filtering", &qor::constantMapCallbackFilteringEnum, "BEST", qor::FILTERING_BEST},
};

} // namespace

TEST(MaterialEnumerations, EveryRowConvertsBothWays)
{
    // The rows use the same constants as the callbacks, so a renumbering would pass unnoticed
    // there. These literals pin three of the stored numbers at compile time.
    static_assert(qor::OPERATOR_ADDITION == 2 && qor::FILTERING_BEST == 5 && qor::EXTEND_MIRROR == 2,
                  "the stored values");
    for (const NamedValue& row : g_rows) {
        SCOPED_TRACE(std::string(row.m_enumeration) + " " + row.m_name);
        qor::String name(row.m_name);
        // Starts from a value the row does not expect, so a callback that returns true without
        // writing is caught; "unchanged" below does the same for the name.
        short value = -7;
        EXPECT_TRUE(row.m_callback(name, value, 1));
        EXPECT_EQ(row.m_value, value);
        qor::String back("unchanged");
        value = row.m_value;
        EXPECT_TRUE(row.m_callback(back, value, 0));
        EXPECT_STREQ(row.m_name, back.m_data);
    }
}

TEST(MaterialEnumerations, UnknownNamesAndValuesLeaveTheOutputUntouched)
{
    const struct {
        NameCallback m_callback;
        const char* m_name;
    } unknownNames[] = {
        {&qor::constantMapCallbackFilteringEnum, "linear"},  // case-sensitive
        {&qor::constantMapCallbackFilteringEnum, "MIRROR"},  // another enumeration's name
        {&qor::constantMapCallbackSamplingEnum, "REPEAT"},
        {&qor::constantMapCallbackOperatorEnum, ""},
    };
    for (const auto& unknown : unknownNames) {
        SCOPED_TRACE(unknown.m_name);
        qor::String name(unknown.m_name);
        short value = 42;
        EXPECT_FALSE(unknown.m_callback(name, value, 1));
        EXPECT_EQ(42, value);
    }
    // The numbers lie just outside the ranges: 0 and 1 come before OPERATOR_ADDITION at 2, 3
    // follows EXTEND_MIRROR at 2, and 6 follows FILTERING_BEST at 5.
    const struct {
        NameCallback m_callback;
        short m_value;
    } unknownValues[] = {
        {&qor::constantMapCallbackOperatorEnum, 0}, {&qor::constantMapCallbackOperatorEnum, 1},
        {&qor::constantMapCallbackExtendEnum, 3},   {&qor::constantMapCallbackSamplingEnum, -1},
        {&qor::constantMapCallbackFilteringEnum, 6},
    };
    for (const auto& unknown : unknownValues) {
        SCOPED_TRACE(unknown.m_value);
        qor::String name("unchanged");
        short value = unknown.m_value;
        EXPECT_FALSE(unknown.m_callback(name, value, 0));
        EXPECT_STREQ("unchanged", name.m_data);
    }
}
