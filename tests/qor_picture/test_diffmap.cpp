/*
 * Exercises the diffmap, a grid with one byte per image block that tells which blocks are marked,
 * both directly and through the image comparison that fills it. Cells lie row by row, so the tests
 * write and read the grid as flat vectors. Many cases use blocks of 1x1, which makes image
 * coordinates and cell coordinates the same. Objects are made by class name or returned to the
 * test, which releases them.
 */
#include "picture_test_support.h"
#include "qor_api_core.h"
#include "qor_diffmap.h"
#include "qor_pictureWrappers.h"

using namespace pictureTest;

namespace {

class DiffmapTest : public PictureModule {
protected:
    // Returns a new map that the caller releases. EXPECT is used because the ASSERT macros of
    // gtest can return only from a function without a result.
    qor::IDiffmap* makeMap(uint32_t width, uint32_t height, uint32_t blockWidth, uint32_t blockHeight, uint8_t value)
    {
        qor::IDiffmap* map = qor_createObjectFromAssociatedName<qor::IDiffmap>();
        EXPECT_NE(map, nullptr);
        EXPECT_TRUE(map->init(width, height, blockWidth, blockHeight, value));
        return map;
    }
    // Replaces the whole grid; the cell at column x and row y is element y * hBlocks + x. A vector
    // of the wrong size fails the assertion before anything is copied.
    static void setCells(qor::IDiffmap* map, const std::vector<unsigned char>& cells)
    {
        ASSERT_EQ(cells.size(), map->getSize());
        std::memcpy(map->getData(), cells.data(), cells.size());
    }
    static std::vector<unsigned char> cellsOf(const qor::IDiffmap* map)
    {
        return std::vector<unsigned char>(map->getData(), map->getData() + map->getSize());
    }
};

TEST_F(DiffmapTest, InitExamples)
{
    // Block counts round up so that partial blocks at the edges get a cell: 100 / 32 gives 4, 50 /
    // 32 gives 2, hence 8 cells.
    qor::IDiffmap* map = makeMap(100, 50, 32, 32, 0);
    EXPECT_EQ(4u, map->getHBlocks());
    EXPECT_EQ(2u, map->getVBlocks());
    EXPECT_EQ(8u, map->getSize());
    EXPECT_TRUE(map->isEmpty());
    // A map can be initialised again, which replaces both grid and contents: 64 / 32 by 64 / 16 is
    // 2 by 4 cells, now all 1.
    EXPECT_TRUE(map->init(64, 64, 32, 16, 1));
    EXPECT_EQ(2u, map->getHBlocks());
    EXPECT_EQ(4u, map->getVBlocks());
    EXPECT_EQ(std::vector<unsigned char>(8, 1), cellsOf(map));
    const char* const SIGNATURE = "virtual bool_t qor::Diffmap::init(uint32_t, uint32_t, uint32_t, uint32_t, uint8_t): ";
    // Each zero dimension has its own message. The last case passes the zero checks but asks for
    // far more cells than can be allocated; its counts of 0xFFFFFFFF are logged as signed numbers,
    // hence -1.
    const struct {
        uint32_t arguments[4];
        const char* message;
    } refusals[] = {{{0, 10, 8, 8}, "imageWidth is 0"},
                    {{10, 0, 8, 8}, "imageHeight is 0"},
                    {{10, 10, 0, 8}, "blockWidth is 0"},
                    {{10, 10, 8, 0}, "blockHeight is 0"},
                    {{0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1},
                     "Unable to allocate system memory for diffmap with hBlocks:-1, vBlocks:-1"}};
    for (const auto& refusal : refusals) {
        const std::string log = logOf([&] {
            EXPECT_FALSE(map->init(refusal.arguments[0], refusal.arguments[1], refusal.arguments[2],
                                   refusal.arguments[3], 0));
        });
        EXPECT_EQ(std::string(SIGNATURE) + refusal.message + "\n", log);
        // A refused init doesn't keep the earlier grid: the first refusal already drops the 2 by 4
        // cells set up above.
        EXPECT_EQ(0u, map->getHBlocks());
        EXPECT_EQ(0u, map->getBlockWidth());
        EXPECT_EQ(0u, map->getSize());
    }
    map->release();
}

TEST_F(DiffmapTest, ConvertIntoRectsCoversRowFirst)
{
    qor::IDiffmap* map = makeMap(4, 3, 1, 1, 0);
    // The rows are 1101, 1111 and 0110. The scan takes the first marked cell, widens it to the
    // right, then extends it down while the full width is marked. From (0,0) that gives 2x2, from
    // (3,0) 1x2, from (2,1) 1x2 because column 3 is already taken, and (1,2) is left alone.
    setCells(map, {1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0});
    qor::Array<qor::Rect<int> > rects;
    // An entry already in the array must survive, since the conversion appends its rectangles.
    rects.pushBack(qor::Rect<int>(9, 9, 9, 9));
    map->convertIntoRects(rects);
    const int expected[][4] = {{9, 9, 9, 9}, {0, 0, 2, 2}, {3, 0, 1, 2}, {2, 1, 1, 2}, {1, 2, 1, 1}};
    ASSERT_EQ(5u, rects.getSize());
    for (unsigned int index = 0; index < 5; ++index) {
        EXPECT_EQ(expected[index][0], rects[index].x);
        EXPECT_EQ(expected[index][1], rects[index].y);
        EXPECT_EQ(expected[index][2], rects[index].width);
        EXPECT_EQ(expected[index][3], rects[index].height);
    }
    // The conversion consumes the grid: cells covered by a rectangle are cleared, so a caller who
    // still needs the marks has to copy them first.
    EXPECT_TRUE(map->isEmpty());
    // With all cells marked, the same scan yields a single rectangle over the whole 4x3 grid.
    map->clearValue(1);
    rects.clear();
    map->convertIntoRects(rects);
    ASSERT_EQ(1u, rects.getSize());
    EXPECT_EQ(4, rects[0].width);
    EXPECT_EQ(3, rects[0].height);
    map->release();
}

TEST_F(DiffmapTest, DrawRectsClipToTheGrid)
{
    qor::IDiffmap* map = makeMap(4, 2, 1, 1, 0);
    map->drawSingleRect(qor::Rect<int>(1, 0, 2, 2));
    EXPECT_EQ((std::vector<unsigned char>{0, 1, 1, 0, 0, 1, 1, 0}), cellsOf(map));
    map->clearValue(0);
    // A rectangle of zero width marks nothing, whatever its height.
    map->drawSingleRect(qor::Rect<int>(1, 0, 0, 2));
    EXPECT_TRUE(map->isEmpty());
    // A rectangle reaching past the grid marks only the cells inside it.
    qor::Array<qor::Rect<int> > rects;
    // Columns -2 to 0 and rows 1 to 5 leave just column 0 of row 1, which is element 4.
    rects.pushBack(qor::Rect<int>(-2, 1, 3, 5));
    // Rows -1 and 0 from column 3 onwards leave just column 3 of row 0, which is element 3.
    rects.pushBack(qor::Rect<int>(3, -1, 100, 2));
    // The sum of x and width exceeds the range of int. The rectangle lies wholly to the right of
    // the grid, so a wrapped right edge must not mark any cell.
    rects.pushBack(qor::Rect<int>(2147483000, 0, 2147483000, 1));
    map->drawMultipleRects(rects);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 1, 1, 0, 0, 0}), cellsOf(map));
    map->release();
}

TEST_F(DiffmapTest, ChangeSizeKeepsTheOverlap)
{
    qor::IDiffmap* map = qor_createObjectFromAssociatedName<qor::IDiffmap>();
    // The size change works with the block size given to init, so a map that never had one
    // refuses.
    const std::string log = logOf([&] { EXPECT_FALSE(map->changeSize(10, 10)); });
    EXPECT_EQ("virtual bool_t qor::Diffmap::changeSize(uint32_t, uint32_t): Block size is 0. Probably diffmap is not "
              "initialized yet\n",
              log);
    ASSERT_TRUE(map->init(3, 2, 1, 1, 0));
    setCells(map, {1, 2, 3, 4, 5, 6});
    // Going from 3x2 to 2x3 changes the row length, so the cells have to move: the rows 123 and
    // 456 become 12 and 45, and the new third row is filled with 0.
    ASSERT_TRUE(map->changeSize(2, 3));
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 4, 5, 0, 0}), cellsOf(map));
    EXPECT_EQ(2u, map->getImageWidth());
    map->release();
}

TEST_F(DiffmapTest, PrintToLogDrawsTheGrid)
{
    qor::IDiffmap* map = makeMap(90, 60, 32, 32, 0);
    // A marked cell prints as # and a clear one as +, one line per row of blocks, so 1 0 1 becomes
    // #+#.
    setCells(map, {1, 0, 1, 0, 0, 0});
    const std::string log = logOf([&] { map->printToLog(qor::LOG_LEVEL_INFO, 0); });
    EXPECT_EQ("virtual void qor::Diffmap::printToLog(qor::LogLevelEnum, bool_t): Diffmap {imageWidth:90, "
              "imageHeight:60, hBlocks:3, vBlocks:2, blockWidth:32, blockHeight:32}:\n    #+#\n    +++\n",
              log);
    // At these two levels nothing is printed, not even the heading.
    EXPECT_EQ("", logOf([&] {
                  map->printToLog(qor::LOG_LEVEL_ERROR, 0);
                  map->printToLog(qor::LOG_LEVEL_TRACE, 0);
              }));
    map->release();
}

TEST_F(DiffmapTest, ExtractDiffmapComparesBlocks)
{
    qor::IImage* current = makeImage(100, 50, qor::PIXEL_FORMAT_RGBA_32);
    qor::IImage* previous = makeImage(100, 50, qor::PIXEL_FORMAT_RGBA_32);
    // Both images are zeroed so that the byte set below is their only difference.
    std::memset(current->getData(), 0, current->getSize());
    std::memset(previous->getData(), 0, previous->getSize());
    // One byte of the pixel at column 40, row 10. With blocks of 32 that is block column 1, block
    // row 0, so cell 1 is expected. The row offset uses the pitch, since a row may be longer than
    // its pixels.
    static_cast<unsigned char*>(current->getData())[10 * current->getPitch() + 40 * 4 + 2] = 1;

    qor::IDiffmap* created = current->extractDiffmap(nullptr, previous, 32, 32);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ((std::vector<unsigned char>{0, 1, 0, 0, 0, 0, 0, 0}), cellsOf(created));
    // A supplied map keeps only its marked cells that differ, and is returned as it is.
    created->clearValue(1);
    EXPECT_EQ(created, current->extractDiffmap(created, previous, 32, 32));
    EXPECT_EQ((std::vector<unsigned char>{0, 1, 0, 0, 0, 0, 0, 0}), cellsOf(created));
    created->clearValue(1);
    // The block that differs is unmarked beforehand, so it isn't marked again, and the equal
    // blocks lose their marks: the map ends up empty.
    created->getData()[1] = 0;
    current->extractDiffmap(created, previous, 32, 32);
    EXPECT_TRUE(created->isEmpty());
    created->release();

    const char* const SIGNATURE =
        "virtual qor::IDiffmap* qor::Image::extractDiffmap(qor::IDiffmap*, const qor::IImage*, uint32_t, uint32_t): ";
    qor::IImage* narrower = makeImage(99, 50, qor::PIXEL_FORMAT_RGBA_32);
    qor::IImage* grey = makeImage(100, 50, qor::PIXEL_FORMAT_LUMINANCE_8);
    const std::string log = logOf([&] {
        EXPECT_EQ(nullptr, current->extractDiffmap(nullptr, nullptr, 32, 32));
        EXPECT_EQ(nullptr, current->extractDiffmap(nullptr, grey, 32, 32));
        EXPECT_EQ(nullptr, current->extractDiffmap(nullptr, narrower, 32, 32));
        // A block width of 0 gets past the image checks and fails when the new map is set up.
        EXPECT_EQ(nullptr, current->extractDiffmap(nullptr, previous, 0, 32));
    });
    // The log is searched instead of compared whole, which leaves room for lines logged by the
    // calls underneath.
    EXPECT_NE(std::string::npos, log.find(std::string(SIGNATURE) + "Unable to calculate diffmap: prevImage is NULL\n"));
    EXPECT_NE(std::string::npos, log.find("Unable to calculate diffmap: prevImage has different color format\n"));
    EXPECT_NE(std::string::npos, log.find("Unable to calculate diffmap: size mismatch (currImage {width: 100, height: "
                                          "50}, prevImage {width: 99, height: 50})\n"));
    EXPECT_NE(std::string::npos, log.find("Unable to calculate diffmap: cannot create new diffmap with given arguments\n"));
    narrower->release();
    grey->release();

    // More than four bytes per pixel: an all-clear map.
    qor::IImage* wide = makeImage(4, 4, qor::PIXEL_FORMAT_RGBA_64);
    qor::IImage* widePrevious = makeImage(4, 4, qor::PIXEL_FORMAT_RGBA_64);
    // Every byte differs between the two images and the map still comes back clear, so for such
    // formats an empty map doesn't mean equal images.
    std::memset(wide->getData(), 1, wide->getSize());
    std::memset(widePrevious->getData(), 2, widePrevious->getSize());
    qor::IDiffmap* clear = wide->extractDiffmap(nullptr, widePrevious, 2, 2);
    EXPECT_TRUE(clear->isEmpty());
    clear->release();
    wide->release();
    widePrevious->release();
    current->release();
    previous->release();
}

TEST_F(DiffmapTest, CloneAndWrapper)
{
    qor::IDiffmap* map = makeMap(4, 2, 2, 2, 1);
    qor::IDiffmap* copy = dynamic_cast<qor::IDiffmap*>(map->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cellsOf(map), cellsOf(copy));
    // The clone has its own cell buffer, so later drawing in one map doesn't reach the other.
    EXPECT_NE(map->getData(), copy->getData());
    copy->release();
    qor::WDiffmap* wrapper = new qor::WDiffmap();
    wrapper->initObjectInterface();
    EXPECT_TRUE(wrapper->init(8, 8, 4, 4, 0));
    qor::Array<qor::Rect<int> > rects;
    rects.pushBack(qor::Rect<int>(0, 0, 1, 1));
    wrapper->drawMultipleRects(rects);
    EXPECT_FALSE(wrapper->isEmpty());
    wrapper->release();
    map->release();
}

} // namespace

namespace {

TEST_F(DiffmapTest, SerializedRoundTripAndInconsistentGrid)
{
    qor::IDiffmap* map = makeMap(3, 3, 1, 1, 0);
    // Marks the middle cell of the 3x3 grid, which makes the second row 0 1 0.
    map->getData()[4] = 1;
    for (const std::string& format : documentFormats()) {
        std::string text;
        qor::IObject* loaded = roundTrip(map, format, &text);
        qor::IDiffmap* read = dynamic_cast<qor::IDiffmap*>(loaded);
        ASSERT_NE(read, nullptr) << format;
        EXPECT_EQ(3u, read->getHBlocks());
        EXPECT_EQ(1u, read->getBlockHeight());
        EXPECT_EQ(cellsOf(map), cellsOf(read)) << format;
        read->release();
        // Nine cells, three values per line.
        if (format == "xml") {
            EXPECT_NE(std::string::npos, text.find("        0 1 0 \n")) << text;
        }
    }
    // A grid whose data is not hBlocks x vBlocks cells is refused.
    dynamic_cast<qor::Diffmap*>(map)->m_vBlocks = 1000;
    for (const std::string& format : documentFormats()) {
        qor::IObject* loaded = nullptr;
        // The log is captured just to keep the expected errors out of the test output. A null
        // result covers a failed save as well as a failed load.
        logOf([&] { loaded = roundTrip(map, format); });
        EXPECT_EQ(nullptr, loaded) << format;
        if (loaded != nullptr) loaded->release();
    }
    map->release();
}

} // namespace
