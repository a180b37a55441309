// The generated GUI pages: widgets created by class name, each bound by GUID to a skin template of
// the page's embedded pack, which holds every template, material and texture the page uses.
#ifndef PALLIMEX_TEST_DATA_PAGE_H
#define PALLIMEX_TEST_DATA_PAGE_H

#include "qor_guiWrappers.h"

namespace testData {

// A new float GUI page (owned by the caller) with the widgets of the layout and its resources.
qor::IGuiPage2D<float>* createTestPage(bool_t gpuPage);

} // namespace testData

#endif
