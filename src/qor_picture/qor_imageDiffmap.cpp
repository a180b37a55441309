// qor::Image::extractDiffmap: the blocks in which an image differs from the previous one.
#include "qor_diffmap.h"
#include "qor_image.h"

#include <cstring>

namespace qor {

namespace {

// Compares two images of equal format and size block by block and records the result in a map with
// one byte per block. Mismatched input is refused with a warning and a null result before any map
// is made. A map created here gets a 1 for each block that differs, whereas a map passed in only
// has cells cleared, so calling repeatedly with the same map keeps just the blocks that differed
// every time.
const char* const EXTRACT_DIFFMAP_SIGNATURE =
    "virtual qor::IDiffmap* qor::Image::extractDiffmap(qor::IDiffmap*, const qor::IImage*, uint32_t, uint32_t)";

// True when rows y0 to y1 - 1 differ in the byteCount bytes from byte offset of each row.
bool blockDiffers(const unsigned char* current, uint64_t currentPitch, const unsigned char* previous,
                  uint64_t previousPitch, uint32_t y0, uint32_t y1, uint64_t offset, uint64_t byteCount)
{
    // Stops at the first differing row. Only the block's own bytes are compared, so differences in
    // row padding do not count.
    for (uint32_t y = y0; y < y1; ++y)
        if (std::memcmp(current + y * currentPitch + offset, previous + y * previousPitch + offset, byteCount) != 0)
            return true;
    return false;
}

} // namespace

IDiffmap* Image::extractDiffmap(IDiffmap* diffmap, const IImage* prevImage, uint32_t blockWidth, uint32_t blockHeight)
{
    const char* refusal = nullptr;
    PixelFormatDescriptor descriptor;
    // The null test must come first, as the later conditions read prevImage. The size mismatch
    // prints its own warning because its message carries numbers.
    if (prevImage == nullptr) refusal = "Unable to calculate diffmap: prevImage is NULL";
    else if (prevImage->getFormat() != m_format) refusal = "Unable to calculate diffmap: prevImage has different color format";
    else if (prevImage->getWidth() != m_width || prevImage->getHeight() != m_height) {
        QOR_PICTURE_WARNING(EXTRACT_DIFFMAP_SIGNATURE,
                     "Unable to calculate diffmap: size mismatch (currImage {width: %d, height: %d}, prevImage {width: "
                     "%d, height: %d})",
                     static_cast<int>(m_width), static_cast<int>(m_height), static_cast<int>(prevImage->getWidth()),
                     static_cast<int>(prevImage->getHeight()));
        return nullptr;
    } else if (!qor_getPixelFormatDescriptor(m_format, descriptor)) {
        refusal = "Unable to calculate diffmap: invalid format descriptor";
    }
    if (refusal != nullptr) {
        QOR_PICTURE_WARNING(EXTRACT_DIFFMAP_SIGNATURE, "%s", refusal);
        return nullptr;
    }
    // Remembered because diffmap is overwritten below, and the loop treats new and given maps
    // differently.
    const bool created = diffmap == nullptr;
    if (created) {
        diffmap = qor_createObjectFromAssociatedName<IDiffmap>();
        if (diffmap == nullptr || !diffmap->init(m_width, m_height, blockWidth, blockHeight, 0)) {
            QOR_PICTURE_WARNING(EXTRACT_DIFFMAP_SIGNATURE, "%s",
                         "Unable to calculate diffmap: cannot create new diffmap with given arguments");
            // Only a map made here is released on failure; this path is never reached with the
            // caller's map.
            if (diffmap != nullptr) diffmap->release();
            return nullptr;
        }
    }
    const uint64_t bytesPerPixel = descriptor.bytesPerPixel;
    // For pixels of other sizes the map is returned without any comparison.
    if (bytesPerPixel < 1 || bytesPerPixel > 4) return diffmap;
    // Both images must hold the rows compared; otherwise nothing is compared and every block stays.
    const uint64_t rowBytes = m_width * bytesPerPixel;
    const uint64_t previousPitch = prevImage->getPitch();
    if (!qor_imageCoversRows(m_data.getSize(), 0, m_height, m_pitch, rowBytes) ||
        !qor_imageCoversRows(prevImage->getSize(), 0, m_height, previousPitch, rowBytes))
        return diffmap;
    const unsigned char* current = m_data.getData();
    const unsigned char* previous = static_cast<const unsigned char*>(prevImage->getData());
    unsigned char* cells = diffmap->getData();
    const uint32_t hBlocks = diffmap->getHBlocks();
    const uint32_t vBlocks = diffmap->getVBlocks();
    // Read back from the map because a map passed in keeps its own block size, and the blockWidth
    // and blockHeight arguments are used only to create one.
    const uint32_t mapBlockWidth = diffmap->getBlockWidth();
    const uint32_t mapBlockHeight = diffmap->getBlockHeight();
    const uint64_t cellsHeld = diffmap->getSize();
    for (uint32_t row = 0; row < vBlocks; ++row) {
        const uint64_t y0 = static_cast<uint64_t>(row) * mapBlockHeight;
        // Cuts the last row of blocks at the image's edge: with height 100 and blocks of 32, row 3
        // covers 96 to 99.
        const uint64_t y1 = y0 + mapBlockHeight < m_height ? y0 + mapBlockHeight : m_height;
        for (uint32_t column = 0; column < hBlocks; ++column) {
            const uint64_t index = static_cast<uint64_t>(row) * hBlocks + column;
            // The index only grows, so once one cell lies past the map's bytes, all later ones do
            // too.
            if (index >= cellsHeld) return diffmap;
            // A cell already 0 in a given map stays 0, which also saves the comparison.
            if (!created && cells[index] == 0) continue;
            const uint64_t x0 = static_cast<uint64_t>(column) * mapBlockWidth;
            const uint64_t x1 = x0 + mapBlockWidth < m_width ? x0 + mapBlockWidth : m_width;
            // The bounds are tested before x1 - x0 is formed, since for a block starting past the
            // right edge that subtraction would wrap. Such a block counts as unchanged, so a given
            // map has its cell cleared.
            const bool differs = y0 < m_height && x0 < m_width &&
                                 blockDiffers(current, m_pitch, previous, previousPitch, static_cast<uint32_t>(y0),
                                              static_cast<uint32_t>(y1), x0 * bytesPerPixel, (x1 - x0) * bytesPerPixel);
            if (created) {
                if (differs) cells[index] = 1;
            } else if (!differs) {
                cells[index] = 0;
            }
        }
    }
    return diffmap;
}

} // namespace qor
