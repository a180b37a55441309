// The skins of the generated pages: atlases painted in code at the cells the skin builders fix, one
// distinct colour and border per aspect cell (so a frame's pixels tell Normal, MouseOn, Click, Gray
// and Check apart), their textures and materials, and the templates the gui module's builders make
// over them.
#ifndef PALLIMEX_TEST_DATA_SKINS_H
#define PALLIMEX_TEST_DATA_SKINS_H

#include "qor_engineWrappers.h"
#include "qor_graphicsWrappers.h"
#include "testDataLayout.h"

#include <cstdint>

namespace testData {

struct AtlasColor {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// The button atlases' cell colours by state row (Normal, Check) and look column (Normal, MouseOn,
// Click, Gray). The skin builder engraves a disabled button's caption in a light grey over white: its
// Gray cells are dark enough to read it.
extern const AtlasColor BUTTON_CELL_COLORS[2][4];

// The form windows' title bars by look row: the active window's, then the one shared by the Gray and
// out-of-focus looks, whose caption the skin builder draws in a mid grey: dark enough to read it. The
// disabled frame windows' title bars take that colour too, for their caption of the same grey.
extern const AtlasColor FORM_WINDOW_TITLE_COLORS[2];

// Paints the atlases into textures and materials and builds every skin of SkinEnum into templates;
// the categories take all of them. colorMaterial (in materials already) paints plain colours and
// text. skins receives each template's GUID.
void createSkins(qor::IResourcesCategory* templates, qor::IResourcesCategory* materials,
                 qor::IResourcesCategory* textures, qor::IMaterial* colorMaterial, guid_t (&skins)[SKIN_COUNT]);

} // namespace testData

#endif
