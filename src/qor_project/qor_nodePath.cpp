#include "qor_nodePath.h"

#include "qor_pair.h"

namespace qor {

namespace {

const char* const NODE_PATH_PREFIX = "nodes";

} // namespace

void splitElementPath(const String& path, String& first, String& rest)
{
    if (path.getSeparatedStrings('.', &first, &rest, 0, 1)) return;
    first = path;
    rest.clear();
}

bool_t parseNodePath(const String& segment, NodePath& node)
{
    static const String prefix(NODE_PATH_PREFIX);
    // The range is written only when the segment gives one: preset to any index.
    Pair<unsigned int, unsigned int> range(ANY_NODE_INDEX, ANY_NODE_INDEX);
    String pattern = segment.parseBraketsStringAndIndexRange(prefix, '[', ']', &range);
    if (pattern.getLength() == 0) return 0;
    node.m_pattern = pattern;
    node.m_low = range.m_first;
    node.m_high = range.m_second;
    return 1;
}

} // namespace qor
