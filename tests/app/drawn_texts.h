// The texts a frame drew on the cairo device, read from its recorded commands: each text's bytes,
// the colour it was filled with and where its glyphs' masks lie on the page, so that a check can
// look at the frame's pixels under and around the ink.
#ifndef PALLIMEX_DRAWN_TEXTS_H
#define PALLIMEX_DRAWN_TEXTS_H

#include "qor_graphicsWrappers.h"

#include <string>
#include <vector>

namespace appTest {

struct DrawnGlyph {
    // Page pixels the mask covers fully, and those of its box it leaves clear.
    std::vector<qor::Vector2<int> > m_ink;
    std::vector<qor::Vector2<int> > m_clear;
};

struct DrawnText {
    std::string m_text;
    // The fill's solid colour; m_solid false when the fill paints none.
    qor::ColorRGBA<float> m_color;
    bool m_solid = false;
    std::vector<DrawnGlyph> m_glyphs;
    // The page rect of the pixels the masks cover at least half; empty for a text without ink.
    qor::Rect<int> m_inkBox;
};

// In drawing order; the layer must be the cairo device's, recorded and not yet released.
std::vector<DrawnText> drawnTexts(qor::IDraw2DRenderingLayer* layer);

} // namespace appTest

#endif
