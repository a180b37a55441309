// What the generator's parts share: creation that ends the generator when a framework class is
// missing, and the three categories of a page's embedded pack.
#ifndef PALLIMEX_TEST_DATA_SUPPORT_H
#define PALLIMEX_TEST_DATA_SUPPORT_H

#include "qor_api_core.h"
#include "qor_engineWrappers.h"
#include "qor_geometryAnchors.h"

#include <cstdio>
#include <cstdlib>

namespace testData {

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "make_test_data: %s\n", what);
    std::exit(EXIT_FAILURE);
}

template <class I>
I* create()
{
    I* made = qor_createObject<I>();
    if (made == nullptr) fail("a framework class is missing");
    return made;
}

template <class I>
I* createByName()
{
    I* made = qor_createObjectFromAssociatedName<I>();
    if (made == nullptr) fail("a framework class is missing");
    return made;
}

// A canvas at rect's place under the anchors given, at least minimum on each side.
inline qor::ExtRect<float> anchoredCanvas(const qor::Rect<float>& rect, qor::PositionXAnchorEnum x,
                                          qor::PositionYAnchorEnum y, qor::SizeWidthAnchorEnum width,
                                          qor::SizeHeightAnchorEnum height, float minimum = 0)
{
    using qor::anchorValue;
    return qor::ExtRect<float>(rect, anchorValue(x), anchorValue(y), anchorValue(width), anchorValue(height), minimum,
                               65536, minimum, 65536, qor::ExtVector2<float>());
}

// The pack's categories, borrowed.
struct Categories {
    qor::IResourcesCategory* m_templates;
    qor::IResourcesCategory* m_materials;
    qor::IResourcesCategory* m_textures;
};

} // namespace testData

#endif
