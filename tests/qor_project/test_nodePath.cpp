/*
 * Checks the helpers behind element paths such as "nodes[Caption*].visible". A path is split at
 * its first dot outside brackets, the leading segment is parsed into a name pattern and an index
 * range, and names and indices are then tested against these. The functions are called directly on
 * literal texts, so no project has to be started. The star rules are checked twice, by a table and
 * against fnmatch.
 */
#include "qor_nodePath.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <random>
#include <string>

namespace {

// Marks an open end of a range, on either side.
const uint32_t ANY = qor::ANY_NODE_INDEX;

// In rows that are no node path only the segment and the flag count; the other fields are never
// compared.
struct NodePathCase {
    const char* m_segment;
    bool m_isNodePath;
    const char* m_pattern;
    uint32_t m_low;
    uint32_t m_high;
};

// A single number sets both ends, so "2" means 2 to 2, while "2.." and "..2" leave one end open. A
// comma with nothing behind it is accepted and restricts nothing.
const NodePathCase g_nodePathCases[] = {
    {"nodes[Button]", true, "Button", ANY, ANY},
    {"nodes[Button,2]", true, "Button", 2, 2},
    {"nodes[Button,2..]", true, "Button", 2, ANY},
    {"nodes[Button,..2]", true, "Button", ANY, 2},
    {"nodes[Button,]", true, "Button", ANY, ANY},
    {"nodes[TextBoxAspect_Text*,0..3]", true, "TextBoxAspect_Text*", 0, 3},
    {"nodes[*]", true, "*", ANY, ANY},
    // No pattern, another prefix or no brackets: the path is an ordinary property path.
    {"nodes[]", false, "", ANY, ANY},
    {"nodes[,2]", false, "", ANY, ANY},
    {"node[Button]", false, "", ANY, ANY},
    {"xnodes[Button]", false, "", ANY, ANY},
    {"nodes", false, "", ANY, ANY},
    {"visible", false, "", ANY, ANY},
};

TEST(NodePaths, SegmentsParseIntoPatternAndIndexRange)
{
    for (const NodePathCase& c : g_nodePathCases) {
        SCOPED_TRACE(c.m_segment);
        qor::NodePath node;
        // Filled with a value that no row expects, so the parser has to write both ends even where
        // the segment gives no index.
        node.m_low = node.m_high = 7;
        ASSERT_EQ(c.m_isNodePath, static_cast<bool>(qor::parseNodePath(c.m_segment, node)));
        if (!c.m_isNodePath) continue;
        EXPECT_STREQ(c.m_pattern, node.m_pattern.m_data);
        EXPECT_EQ(c.m_low, node.m_low);
        EXPECT_EQ(c.m_high, node.m_high);
    }
}

TEST(NodePaths, ElementPathsSplitAtTheFirstDotOutsideBrackets)
{
    // Each row holds the path, its first segment and the rest. In the second row the dots of "a.b"
    // and "1..2" are inside brackets, so the cut comes after "]"; the rest is left whole, with its
    // own dots.
    const char* const cases[][3] = {
        {"nodes[Caption*].visible", "nodes[Caption*]", "visible"},
        {"nodes[a.b,1..2].nodes[c].hidden", "nodes[a.b,1..2]", "nodes[c].hidden"},
        {"transform.position.x", "transform", "position.x"},
        {"hidden", "hidden", ""},
        {"nodes[x(y.z)]", "nodes[x(y.z)]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // Both outputs start with old text, so a path without a separating dot has to clear the
        // rest.
        qor::String first("stale");
        qor::String rest("stale");
        qor::splitElementPath(c[0], first, rest);
        EXPECT_STREQ(c[1], first.m_data);
        EXPECT_STREQ(c[2], rest.m_data);
    }
}

TEST(NodePaths, NamePatternsMatchByTheStarRules)
{
    // "TeBarX" fails because the text after the last star has to end the name. "BtA" fails because
    // "B*t*tA" needs two separate "t". For "abcabc" the star has to run past the first "c".
    struct {
        const char* m_name;
        const char* m_pattern;
        bool m_matches;
    } const cases[] = {
        {"TextHScrollBar", "Text*", true},    {"TextHScrollBar", "*Bar", true},
        {"TeBarX", "Te*Bar", false},          {"TeBar", "Te*Bar", true},
        {"anything", "*", true},              {"", "*", true},
        {"Button", "Button", true},           {"Button2", "Button", false},
        {"Bu*on", "Bu*on", true},             {"ButtonA", "B*t*A", true},
        {"BtA", "B*t*tA", false},             {"abcabc", "a*c", true},
        {"ScrollArea_ImageBackground_3", "ScrollArea_ImageBackground_*", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_name) + " ~ " + c.m_pattern);
        EXPECT_EQ(c.m_matches, static_cast<bool>(qor::matchesNamePattern(c.m_name, c.m_pattern)));
    }
}

// The "*" rules are those of fnmatch(3) without "?", "[" and "\".
TEST(NodePaths, NamePatternsAgreeWithFnmatchOnRandomPatterns)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(20261217);
    const char alphabet[] = "ab*";
    auto text = [&](size_t maximum, bool stars) {
        std::string result;
        const size_t length = random() % (maximum + 1);
        // Without stars only "a" and "b" are drawn, so a star is special only in the pattern. The
        // length may be 0, which lets empty names and patterns occur.
        for (size_t i = 0; i < length; ++i) result += alphabet[random() % (stars ? 3 : 2)];
        return result;
    };
    for (int round = 0; round < 400; ++round) {
        const std::string pattern = text(6, true);
        const std::string name = text(8, false);
        SCOPED_TRACE(name + " ~ " + pattern);
        // fnmatch returns 0 for a match, hence the comparison before the two results are set
        // against each other.
        EXPECT_EQ(fnmatch(pattern.c_str(), name.c_str(), 0) == 0,
                  static_cast<bool>(qor::matchesNamePattern(name.c_str(), pattern.c_str())));
    }
}

TEST(NodePaths, IndexRangesHaveOpenEnds)
{
    EXPECT_TRUE(qor::isIndexInNodeRange(5, ANY, ANY));
    // Both ends belong to the range: 2 is inside "2.." and 3 is outside "..2".
    EXPECT_TRUE(qor::isIndexInNodeRange(2, 2, ANY));
    EXPECT_FALSE(qor::isIndexInNodeRange(1, 2, ANY));
    EXPECT_TRUE(qor::isIndexInNodeRange(0, ANY, 2));
    EXPECT_FALSE(qor::isIndexInNodeRange(3, ANY, 2));
    EXPECT_FALSE(qor::isIndexInNodeRange(4, 2, 3));
}

} // namespace
