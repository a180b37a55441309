// Node paths and name patterns. An element property path may start with a segment that names
// descendants instead of a property, "nodes[pattern]" or "nodes[pattern,range]", whose pattern is a
// name with "*" wildcards and whose range limits the indexes ("2", "2..5", "2..", "..5"; absent or
// empty: any). Elements and view items parse and match such paths here, and nowhere else.
#ifndef QOR_PROJECT_NODE_PATH_H
#define QOR_PROJECT_NODE_PATH_H

#include "qor_string.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {

// The index that matches every index; as an end of a range it leaves that end open.
constexpr uint32_t ANY_NODE_INDEX = 0xFFFFFFFE;

// The descendants a node path names.
struct NodePath {
    String m_pattern;
    uint32_t m_low = ANY_NODE_INDEX;
    uint32_t m_high = ANY_NODE_INDEX;
};

// Splits an element path at its first "." outside round, square and curly brackets: first is the
// text before it, rest the text after it; without such a ".", first is the whole path and rest is
// empty. (Value records split at the first "." whatever the brackets: String::getStringPathRoot.)
void splitElementPath(const String& path, String& first, String& rest);

// Whether segment is a node path with a non-empty pattern; when it is, node receives it.
bool_t parseNodePath(const String& segment, NodePath& node);

// Whether name matches pattern: equal, or every "*" of the pattern standing for any text (the text
// before the first "*" begins the name, the pieces between "*"s follow in order, the text after the
// last "*" ends it).
inline bool_t matchesNamePattern(const String& name, const String& pattern)
{
    return name.compareTruncatedString(pattern);
}

// Whether index lies in [low, high]; an end of ANY_NODE_INDEX is open.
inline bool_t isIndexInNodeRange(uint32_t index, uint32_t low, uint32_t high)
{
    return (low == ANY_NODE_INDEX || index >= low) && (high == ANY_NODE_INDEX || index <= high);
}

} // namespace qor

#endif
