// The application's own elements on the loaded page: the desktop wallpaper behind every widget, the
// frame counter in front, and on the GPU path a full-size shader rect in each of the page's two
// form windows. Elements name their materials by GUID; the engines find them through the pack.
#ifndef PALLIMEX_PAGE_ELEMENTS_H
#define PALLIMEX_PAGE_ELEMENTS_H

#include "pallimex_resources.h"
#include "qor_guiWrappers.h"
#include "qor_projectWrappers.h"

namespace pallimex {

// A canvas whose edges follow its holder's, at least minimum on each side.
qor::ExtRect<float> edgeAnchoredCanvas(float minimum);
// A canvas at rect's place and size, at least minimum on each side.
qor::ExtRect<float> placedCanvas(const qor::Rect<float>& rect, float minimum);
// Makes an enabled drawing attribute naming the material element's fill, with uniform 0 "color"
// when color is given.
void setFill(qor::IElement* element, const guid_t& material, const qor::ColorRGBA<float>* color);

// Adds the elements to page (whose file is pagePath, for messages). On the GPU path it first makes
// the two shader materials from the application directory's GLSL files into the materials category;
// a page lacking either form window ends the process with an ERROR naming it. Returns the counter
// text with one reference for the caller (the page holds its own).
qor::ITextElement2D<float>* addApplicationElements(qor::IGuiPage2D<float>* page, const ApplicationResources& resources,
                                                   bool_t gpuRendering, const qor::String& applicationDirectory,
                                                   const qor::String& pagePath);

} // namespace pallimex

#endif
