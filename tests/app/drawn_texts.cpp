/*
 * Walks the command buffer of a recorded layer, picks out the text commands and reads each glyph's
 * mask byte by byte. Every mask pixel is moved through the command's transform to a page pixel,
 * then sorted by coverage into the glyph's lists and the text's ink box. The masks are read in
 * place from the commands, so the layer must still hold them during the call.
 */
#include "drawn_texts.h"

#include "qor_cairoCommandBuffer.h"
#include "qor_cairoMaterial.h"
#include "qor_classGUIDs.h"
#include "qor_deviceDrawCommands.h"

#include <algorithm>
#include <cmath>

// Last: it brings the X headers.
#include "qor_cairoFunctions.h"

namespace appTest {

namespace {

// The page pixel of a point of the command's user space (translation and scale, as the page draws).
qor::Vector2<int> onPage(const qor::Matrix3x3<float>& m, float x, float y)
{
    // Column-major: v[6] and v[7] hold the translation. With scale 1 and translation 10.4, x = 5
    // gives 15.4 and so pixel 15.
    return qor::Vector2<int>(int(std::lround(m.v[0] * x + m.v[3] * y + m.v[6])),
                             int(std::lround(m.v[1] * x + m.v[4] * y + m.v[7])));
}

} // namespace

std::vector<DrawnText> drawnTexts(qor::IDraw2DRenderingLayer* layer)
{
    std::vector<DrawnText> texts;
    qor::IDeviceCommandBuffer2D* buffer = layer != nullptr ? layer->getCommandBuffer(0) : nullptr;
    if (buffer == nullptr) return texts;
    const qor::List<qor::DeviceDraw2DCommand*>& commands = buffer->getDrawCommands();
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        auto* command = dynamic_cast<qor::CairoDraw2DTextCommand*>(*it);
        if (command == nullptr) continue;
        DrawnText text;
        text.m_text.assign(command->getTextData() != nullptr ? command->getTextData() : "", command->getLength());
        text.m_solid = qor::getCairoSolidColor(command->m_FillDrawingAttribute.peek(), text.m_color);
        const qor::Matrix3x3<float>& transform = command->getTransform();
        // right < left means no ink yet; the first inked pixel then seeds all four edges, so
        // negative page positions work too.
        int left = 0, top = 0, right = -1, bottom = -1;
        for (unsigned long index = 0; index < command->m_glyphMasks.getSize(); ++index) {
            cairo_surface_t* mask = command->m_glyphMasks[index].m_first;
            const qor::Vector2<float>& at = command->m_glyphMasks[index].m_second;
            // The indexing below needs one byte per pixel. A skipped mask adds no glyph, so
            // m_glyphs can be shorter than m_glyphMasks.
            if (mask == nullptr || qor_lib_cairo_image_surface_get_format(mask) != CAIRO_FORMAT_A8) continue;
            // Cairo must finish pending drawing before its pixel memory is read directly.
            qor_lib_cairo_surface_flush(mask);
            const unsigned char* alpha = qor_lib_cairo_image_surface_get_data(mask);
            const int stride = qor_lib_cairo_image_surface_get_stride(mask);
            DrawnGlyph glyph;
            for (int row = 0; row < qor_lib_cairo_image_surface_get_height(mask); ++row)
                for (int column = 0; column < qor_lib_cairo_image_surface_get_width(mask); ++column) {
                    // Rows are stride bytes apart, which can be more than the width.
                    const unsigned char coverage = alpha[size_t(row) * size_t(stride) + size_t(column)];
                    const qor::Vector2<int> pixel = onPage(transform, at.x + float(column), at.y + float(row));
                    if (coverage == 255) glyph.m_ink.push_back(pixel);
                    if (coverage == 0) glyph.m_clear.push_back(pixel);
                    // Coverage 1 to 127 is recorded nowhere; 128 to 254 only widens the box.
                    if (coverage < 128) continue;
                    if (right < left) {
                        left = right = pixel.x;
                        top = bottom = pixel.y;
                    }
                    left = std::min(left, pixel.x);
                    right = std::max(right, pixel.x);
                    top = std::min(top, pixel.y);
                    bottom = std::max(bottom, pixel.y);
                }
            text.m_glyphs.push_back(glyph);
        }
        // Both edges are inclusive, hence the + 1: left 3 and right 7 give width 5.
        if (right >= left) text.m_inkBox = qor::Rect<int>(left, top, right - left + 1, bottom - top + 1);
        texts.push_back(text);
    }
    return texts;
}

} // namespace appTest
