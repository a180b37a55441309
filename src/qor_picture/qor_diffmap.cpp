/*
 * Tracks which blocks of an image are marked, in a grid of one byte per block stored row by row,
 * where zero means unmarked and any other value marked. init or changeSize derives the grid's
 * dimensions from the image and block sizes, the draw methods mark cells, and convertIntoRects
 * turns the marks into rectangles, clearing them as it goes. The block counts and the cell array
 * are separate state that can disagree, so methods that walk the cells first compare the two.
 * Rectangles are measured in blocks, not pixels.
 */
#include "qor_diffmap.h"

#include "qor_image.h"
#include "qor_log.h"
#include "qor_serializedField.h"

#include <cstring>

namespace qor {

namespace {

const char* const DIFFMAP_INIT_SIGNATURE = "virtual bool_t qor::Diffmap::init(uint32_t, uint32_t, uint32_t, uint32_t, uint8_t)";
const char* const DIFFMAP_CHANGE_SIZE_SIGNATURE = "virtual bool_t qor::Diffmap::changeSize(uint32_t, uint32_t)";
const char* const DIFFMAP_PRINT_SIGNATURE = "virtual void qor::Diffmap::printToLog(qor::LogLevelEnum, bool_t)";
const char* const DIFFMAP_READ_SIGNATURE = "bool_t qor::Diffmap::readSerialized_Backwards(qor::IDeserializer*)";

QOR_SERIALIZED_KEY(imageWidthKey, "imageWidth")
QOR_SERIALIZED_KEY(imageHeightKey, "imageHeight")
QOR_SERIALIZED_KEY(hBlocksKey, "hBlocks")
QOR_SERIALIZED_KEY(vBlocksKey, "vBlocks")
QOR_SERIALIZED_KEY(blockWidthKey, "blockWidth")
QOR_SERIALIZED_KEY(blockHeightKey, "blockHeight")
QOR_SERIALIZED_KEY(dataKey, "data")

// A grid whose cells the unsigned 32-bit count expresses, within the picture module's memory cap.
bool isGridSizeAccepted(uint64_t cells)
{
    // The count arrives in 64 bits so that 65536 x 65536 = 4294967296 is seen as too large instead
    // of wrapping to 0.
    return cells <= 0xFFFFFFFFull && cells <= PICTURE_MAX_BYTE_SIZE;
}

} // namespace

// Divides rounding up, so a partly covered last block counts: size 100 with blocks of 32 gives 99
// / 32 + 1 = 4, and size 96 gives 95 / 32 + 1 = 3. Subtracting first avoids the overflow that size
// + blockSize - 1 could cause. Both arguments must be at least 1.
uint32_t qor_getDiffmapBlockCount(uint32_t size, uint32_t blockSize)
{
    return (size - 1) / blockSize + 1;
}

Diffmap::Diffmap()
    : m_imageWidth(0), m_imageHeight(0), m_hBlocks(0), m_vBlocks(0), m_blockWidth(0), m_blockHeight(0),
      m_diffmapReserved(nullptr)
{
    WObject::initObjectInterface();
    m_diffmapReserved = new DiffmapBackwardsReserved(this);
    Diffmap::init_This();
}

Diffmap::~Diffmap()
{
    Diffmap::release_This();
    m_diffmapReserved->release();
}

QOR_DEFINE_OBJECT_CLASS_IDENTITY(Diffmap, WObject, IDiffmap, QOR_DIFFMAP_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(Diffmap)

void Diffmap::init_This()
{
    m_imageWidth = 0;
    m_imageHeight = 0;
    m_hBlocks = 0;
    m_vBlocks = 0;
    m_blockWidth = 0;
    m_blockHeight = 0;
}

// Empties the cells but leaves the counts, while init_This zeroes the counts and leaves the cells;
// between the two calls they disagree.
void Diffmap::release_This() { m_data.clear(); }

void Diffmap::copy_Backwards(const Diffmap* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_imageWidth = p_src->m_imageWidth;
    m_imageHeight = p_src->m_imageHeight;
    m_hBlocks = p_src->m_hBlocks;
    m_vBlocks = p_src->m_vBlocks;
    m_blockWidth = p_src->m_blockWidth;
    m_blockHeight = p_src->m_blockHeight;
    m_data.copy(&p_src->m_data);
}

// The number of cells that are both described by the counts and present in the array: with 4 x 3
// blocks but 10 bytes held it is 10. Walking this many cells stays inside the array.
uint64_t Diffmap::getCellCount() const
{
    const uint64_t cells = static_cast<uint64_t>(m_hBlocks) * m_vBlocks;
    return cells < m_data.getSize() ? cells : m_data.getSize();
}

// Stricter than getCellCount: the array must back the whole grid, since the rectangle methods
// address cells by row and column. A grid of no blocks passes, and their loops then do nothing.
bool Diffmap::isGridHeld() const
{
    return static_cast<uint64_t>(m_hBlocks) * m_vBlocks <= m_data.getSize();
}

bool_t Diffmap::init(uint32_t imageWidth, uint32_t imageHeight, uint32_t blockWidth, uint32_t blockHeight,
                     uint8_t value)
{
    // Clearing comes before the argument checks, so it happens for rejected calls too.
    clear();
    const struct {
        uint32_t value;
        const char* message;
    } arguments[] = {{imageWidth, "imageWidth is 0"},
                     {imageHeight, "imageHeight is 0"},
                     {blockWidth, "blockWidth is 0"},
                     {blockHeight, "blockHeight is 0"}};
    // Only the first zero argument, in the order of the table, is logged. Zeros have to be stopped
    // here because the block count below subtracts 1 from the size and divides by the block size.
    for (const auto& argument : arguments) {
        if (argument.value == 0) {
            QOR_PICTURE_WARNING(DIFFMAP_INIT_SIGNATURE, "%s", argument.message);
            return 0;
        }
    }
    const uint32_t hBlocks = qor_getDiffmapBlockCount(imageWidth, blockWidth);
    const uint32_t vBlocks = qor_getDiffmapBlockCount(imageHeight, blockHeight);
    // An image of 100 x 50 with blocks of 32 x 32 gives 4 x 2 = 8 cells. The cast makes the
    // multiplication 64 bits wide.
    const uint64_t cells = static_cast<uint64_t>(hBlocks) * vBlocks;
    if (!isGridSizeAccepted(cells)) {
        QOR_PICTURE_WARNING(DIFFMAP_INIT_SIGNATURE, "Unable to allocate system memory for diffmap with hBlocks:%d, vBlocks:%d",
                          static_cast<int>(hBlocks), static_cast<int>(vBlocks));
        return 0;
    }
    m_blockWidth = blockWidth;
    m_blockHeight = blockHeight;
    m_imageWidth = imageWidth;
    m_imageHeight = imageHeight;
    m_hBlocks = hBlocks;
    m_vBlocks = vBlocks;
    m_data.resize(cells, 0, 0);
    if (m_data.getSize() != 0) std::memset(m_data.getData(), value, m_data.getSize());
    return 1;
}

// Overwrites the cells with value and keeps the dimensions; any nonzero value marks the whole
// grid.
void Diffmap::clearValue(uint8_t value)
{
    const uint64_t cells = getCellCount();
    if (cells != 0) std::memset(m_data.getData(), value, cells);
}

bool_t Diffmap::changeSize(uint32_t imageWidth, uint32_t imageHeight)
{
    // The block sizes are kept from init and are the divisors below, so they must be nonzero.
    if (m_blockWidth == 0 || m_blockHeight == 0) {
        QOR_PICTURE_WARNING(DIFFMAP_CHANGE_SIZE_SIGNATURE, "Block size is 0. Probably diffmap is not initialized yet");
        return 0;
    }
    const uint32_t newH = qor_getDiffmapBlockCount(imageWidth, m_blockWidth);
    const uint32_t newV = qor_getDiffmapBlockCount(imageHeight, m_blockHeight);
    const uint64_t cells = static_cast<uint64_t>(newH) * newV;
    // The new grid is built aside and swapped in at the end, so a failure on the way leaves the
    // current cells and dimensions as they were.
    Array<unsigned char> grid;
    const unsigned int condition = m_data.getAllocCondition();
    // The new array takes over the allocation model before it is sized; under any other condition
    // it keeps the one it was constructed with.
    if (condition == Array<unsigned char>::ALLOC_CONDITION_FOLLOW_SIZE ||
        condition == Array<unsigned char>::ALLOC_CONDITION_GROW_ONLY)
        grid.setAllocationModel(condition, m_data.getAllocStep());
    if (!isGridSizeAccepted(cells) || (cells != 0 && !grid.resize(cells, 0, 0))) {
        QOR_PICTURE_WARNING(DIFFMAP_CHANGE_SIZE_SIGNATURE, "Unable to allocate system memory for diffmap with hBlocks:%d, vBlocks:%d",
                          static_cast<int>(m_hBlocks), static_cast<int>(m_vBlocks));
        return 0;
    }
    // Blocks that the old grid did not have start unmarked.
    std::memset(grid.getData(), 0, grid.getSize());
    // Only rows that the old grid really holds are copied.
    const uint32_t columns = newH < m_hBlocks ? newH : m_hBlocks;
    // Rows are copied one at a time because the row length may change: going from 4 to 6 columns,
    // row 1 moves from offset 4 to offset 6. Marks keep their row and column, and those beyond the
    // new size are dropped.
    for (uint32_t row = 0; row < newV && row < m_vBlocks; ++row) {
        const uint64_t oldStart = static_cast<uint64_t>(row) * m_hBlocks;
        if (oldStart + columns > m_data.getSize()) break;
        std::memcpy(grid.getData() + static_cast<uint64_t>(row) * newH, m_data.getData() + oldStart, columns);
    }
    m_data.swap(grid);
    m_imageWidth = imageWidth;
    m_imageHeight = imageHeight;
    m_hBlocks = newH;
    m_vBlocks = newV;
    return 1;
}

void Diffmap::setAllocationModel(uint32_t allocCondition, uint32_t allocStep)
{
    m_data.setAllocationModel(allocCondition, allocStep);
}

// Stops at the first nonzero cell; a diffmap that holds no cells counts as empty.
bool_t Diffmap::isEmpty()
{
    const unsigned char* cells = m_data.getData();
    const uint64_t count = getCellCount();
    for (uint64_t index = 0; index < count; ++index)
        if (cells[index] != 0) return 0;
    return 1;
}

// Covers the marked cells with disjoint rectangles, appended to rects, and leaves the grid
// unmarked. Each rectangle starts at the first marked cell in reading order, runs right as far as
// the marks go, then grows down. Rows "++##", "+###" and "++#+", with # marked, give (2,0) sized 2
// x 2, then (1,1) sized 1 x 1, then (2,2) sized 1 x 1.
void Diffmap::convertIntoRects(Array<Rect<int> >& rects)
{
    if (!isGridHeld()) return;
    unsigned char* cells = m_data.getData();
    const uint32_t columns = m_hBlocks;
    for (uint32_t row = 0; row < m_vBlocks; ++row) {
        unsigned char* rowCells = cells + static_cast<uint64_t>(row) * columns;
        for (uint32_t column = 0; column < columns; ++column) {
            if (rowCells[column] == 0) continue;
            // The run is cleared while it is measured, so the scan does not start another
            // rectangle from the same cells.
            uint32_t width = 0;
            while (column + width < columns && rowCells[column + width] != 0) rowCells[column + width++] = 0;
            uint32_t height = 1;
            for (uint32_t below = row + 1; below < m_vBlocks; ++below, ++height) {
                unsigned char* run = cells + static_cast<uint64_t>(below) * columns + column;
                bool full = true;
                // The whole run is tested before any of it is cleared: a row marked only in part
                // ends the rectangle and keeps its marks for a later one.
                for (uint32_t index = 0; index < width && full; ++index) full = run[index] != 0;
                if (!full) break;
                std::memset(run, 0, width);
            }
            const Rect<int> rect(static_cast<int>(column), static_cast<int>(row), static_cast<int>(width),
                                 static_cast<int>(height));
            rects.pushBack(rect);
        }
    }
}

void Diffmap::drawSingleRect(const Rect<int>& rect)
{
    if (rect.height <= 0 || rect.width <= 0 || !isGridHeld()) return;
    // Clipped to the grid.
    const int64_t left = rect.x < 0 ? 0 : rect.x;
    const int64_t top = rect.y < 0 ? 0 : rect.y;
    // The ends are computed in 64 bits, as x + width can exceed an int. With x = -2 and width = 5,
    // left is 0 and right is 3, so columns 0 to 2 are marked. A rectangle wholly outside the grid
    // leaves the loops without a pass.
    const int64_t right = static_cast<int64_t>(rect.x) + rect.width;
    const int64_t bottom = static_cast<int64_t>(rect.y) + rect.height;
    const int64_t clippedRight = right < m_hBlocks ? right : m_hBlocks;
    const int64_t clippedBottom = bottom < m_vBlocks ? bottom : m_vBlocks;
    for (int64_t row = top; row < clippedBottom; ++row)
        for (int64_t column = left; column < clippedRight; ++column)
            m_data.getData()[row * m_hBlocks + column] = 1;
}

void Diffmap::drawMultipleRects(const Array<Rect<int> >& rects)
{
    // Drawing goes through the IDiffmap interface of the object that getTLIObject returns, so that
    // object's drawSingleRect is the one run for each rectangle. This object serves when the cast
    // yields none.
    IDiffmap* topLevel = dynamic_cast<IDiffmap*>(getTLIObject());
    if (topLevel == nullptr) topLevel = this;
    for (unsigned long index = 0; index < rects.getSize(); ++index) topLevel->drawSingleRect(rects[index]);
}

void Diffmap::printToLog(LogLevelEnum level, bool_t console)
{
    static const char* const LEVEL_NAMES[] = {"WARNING", "INFO", "DEBUG"};
    // The name table is indexed by the distance from LOG_LEVEL_WARNING, so a level outside the
    // range must return before that.
    if (level < LOG_LEVEL_WARNING || level > LOG_LEVEL_DEBUG) return;
    String text;
    String::newFormatted(text, "Diffmap {imageWidth:%d, imageHeight:%d, hBlocks:%d, vBlocks:%d, blockWidth:%d, blockHeight:%d}:",
                static_cast<int>(m_imageWidth), static_cast<int>(m_imageHeight), static_cast<int>(m_hBlocks),
                static_cast<int>(m_vBlocks), static_cast<int>(m_blockWidth), static_cast<int>(m_blockHeight));
    const unsigned char* cells = m_data.getData();
    const uint64_t held = m_data.getSize();
    for (uint32_t row = 0; row < m_vBlocks; ++row) {
        text += "\n    ";
        for (uint32_t column = 0; column < m_hBlocks; ++column) {
            const uint64_t index = static_cast<uint64_t>(row) * m_hBlocks + column;
            // The bound is tested before the cell is read; a cell that the counts describe but the
            // array lacks prints as "+", like an unmarked one.
            text += index < held && cells[index] != 0 ? "#" : "+";
        }
    }
    qor_printLog("unknown", console, level, LEVEL_NAMES[level - LOG_LEVEL_WARNING], DIFFMAP_PRINT_SIGNATURE, "%s",
                 text.m_data);
}

uint32_t Diffmap::getImageWidth() const { return m_imageWidth; }
uint32_t Diffmap::getImageHeight() const { return m_imageHeight; }
uint32_t Diffmap::getHBlocks() const { return m_hBlocks; }
uint32_t Diffmap::getVBlocks() const { return m_vBlocks; }
uint32_t Diffmap::getBlockWidth() const { return m_blockWidth; }
uint32_t Diffmap::getBlockHeight() const { return m_blockHeight; }
// Gives direct, writable access to the cells. changeSize swaps in another array, so the pointer
// must be fetched again afterwards.
unsigned char* Diffmap::getData() const { return m_data.getData(); }
unsigned long Diffmap::getSize() const { return m_data.getSize(); }
DiffmapReserved* Diffmap::getDiffmapReserved() const { return m_diffmapReserved; }

bool_t Diffmap::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // Numbers and keys are paired by index, here and in readSerialized_Backwards; a change to one
    // list has to be made at the same position in the other.
    const uint32_t* numbers[] = {&m_imageWidth, &m_imageHeight, &m_hBlocks, &m_vBlocks, &m_blockWidth, &m_blockHeight};
    const String* keys[] = {&imageWidthKey(), &imageHeightKey(), &hBlocksKey(), &vBlocksKey(), &blockWidthKey(),
                            &blockHeightKey()};
    for (unsigned int index = 0; index < 6; ++index)
        if (!writeSingleUInt32Field(serializer, *keys[index], *numbers[index], propertyPass, headerPass, headerFlag))
            return 0;
    return writeBytesField(serializer, dataKey(), m_data, propertyPass, headerPass, headerFlag);
}

bool_t Diffmap::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    uint32_t* numbers[] = {&m_imageWidth, &m_imageHeight, &m_hBlocks, &m_vBlocks, &m_blockWidth, &m_blockHeight};
    const String* keys[] = {&imageWidthKey(), &imageHeightKey(), &hBlocksKey(), &vBlocksKey(), &blockWidthKey(),
                            &blockHeightKey()};
    bool_t found = 0;
    for (unsigned int index = 0; index < 6; ++index)
        if (!deserializer->readSingleUInt32Variable(*keys[index], found, *numbers[index], nullptr)) return 0;
    if (!deserializer->readMultipleUInt8Variables(dataKey(), found, m_data, nullptr)) return 0;
    // The grid must be what the counts describe: no operation may walk past the cells held.
    const uint64_t cells = static_cast<uint64_t>(m_hBlocks) * m_vBlocks;
    // Equality is required, not merely enough cells: a 4 x 2 grid fails with 9 bytes as well as
    // with 7. The members already hold the values read when this check fails.
    if (cells > 0xFFFFFFFFull || cells != m_data.getSize()) {
        QOR_PICTURE_WARNING(DIFFMAP_READ_SIGNATURE, "Diffmap data holds %lu cells instead of hBlocks:%u x vBlocks:%u",
                          static_cast<unsigned long>(m_data.getSize()), m_hBlocks, m_vBlocks);
        return 0;
    }
    return 1;
}

} // namespace qor
