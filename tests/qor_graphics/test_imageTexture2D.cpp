// The 2D image texture: delegation to its image, the atlas grid and rects, deep copies, the
// wallpaper's set-up order and the stored image and atlas.
#include "graphics_test_support.h"
#include "qor_pictureMain.h"
#include "qor_texture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tests pass this value in and expect the same one back from getFormat(), also after a round
// trip.
const qor::PixelFormatEnum ARGB_32 = static_cast<qor::PixelFormatEnum>(70);
// Both the answer of a texture without an image and the value passed where no second format
// applies.
const qor::PixelFormatEnum NO_FORMAT = static_cast<qor::PixelFormatEnum>(-1);

// Set-up goes from the bottom up: core, then picture, which supplies the images, then the creator
// that lets ImageTexture2D be made through its interface.
class ImageTextures : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_PICTURE] = &qor::pictureInitialize;
        ASSERT_TRUE(m_data->pictureInitialize());
        graphicsTest::registerGraphicsClass<qor::IImageTexture2D, qor::ImageTexture2D>(m_data);
    }

    // The caller owns the image and must release it. The fill covers the whole buffer, any row
    // padding included.
    static qor::IImage* makeImage(unsigned int width, unsigned int height, unsigned char fill)
    {
        qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
        image->init(width, height, 0, ARGB_32, qor::COLOR_SPACE_RGB, NO_FORMAT, 0);
        std::memset(image->getData(), fill, image->getSize());
        return image;
    }
};

// Flattens each rect to x, y, width, height. A missing atlas and an empty one both give an empty
// vector, so tests that care about the difference check the pointer as well.
std::vector<int> rectValues(const qor::Array<qor::Rect<int> >* atlas)
{
    std::vector<int> values;
    if (atlas == nullptr) return values;
    for (unsigned long index = 0; index < atlas->getSize(); ++index) {
        const qor::Rect<int>& rect = atlas->getData()[index];
        values.insert(values.end(), {rect.x, rect.y, rect.width, rect.height});
    }
    return values;
}

} // namespace

// Without an image the getters answer 0, NO_FORMAT or null, and the operations that need one
// return false. A grid has no size to divide and creates no atlas, while a pushed rect creates the
// atlas itself.
TEST_F(ImageTextures, WithoutImageNothingIsAnswered)
{
    qor::ImageTexture2D* texture = new qor::ImageTexture2D();
    EXPECT_EQ(0u, texture->getWidth());
    EXPECT_EQ(0u, texture->getHeight());
    EXPECT_EQ(NO_FORMAT, texture->getFormat());
    EXPECT_EQ(nullptr, texture->getImageData());
    EXPECT_EQ(nullptr, texture->getPalette());
    EXPECT_FALSE(texture->changeFormat(qor::PIXEL_FORMAT_RGBA_32, NO_FORMAT));
    qor::IImage* source = makeImage(2, 2, 0x80);
    EXPECT_FALSE(texture->setColorChannel(source));
    // The grid needs an image; a rect does not.
    texture->pushBackTextureAtlasGrid(2, 2);
    EXPECT_EQ(nullptr, texture->getTextureAtlas());
    texture->pushBackTextureAtlasRect(qor::Rect<int>(1, 2, 3, 4));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), rectValues(texture->getTextureAtlas()));
    source->release();
    texture->release();
}

TEST_F(ImageTextures, AtlasGridByRepeatedAddition)
{
    qor::ImageTexture2D* texture = new qor::ImageTexture2D();
    texture->initImageData(100, 50, ARGB_32, NO_FORMAT, 0);
    // Zero columns add no rects, yet with an image present the atlas is still created, so it is
    // empty rather than null.
    texture->pushBackTextureAtlasGrid(0, 4);
    ASSERT_NE(nullptr, texture->getTextureAtlas());
    EXPECT_EQ(0u, texture->getTextureAtlas()->getSize());
    // This odd rect must stay in front, which shows that a grid appends to the atlas instead of
    // replacing it.
    texture->pushBackTextureAtlasRect(qor::Rect<int>(9, 9, 9, 9));
    texture->pushBackTextureAtlasGrid(3, 2);
    // Cells run row by row. A third of 100 is 33.33, so the columns start at 0, 33 and 66 and each
    // width is cut to 33; half of 50 gives rows at 0 and 25.
    EXPECT_EQ((std::vector<int>{9, 9, 9, 9, 0, 0, 33, 25, 33, 0, 33, 25, 66, 0, 33, 25, 0, 25, 33, 25, 33, 25, 33, 25,
                                66, 25, 33, 25}),
              rectValues(texture->getTextureAtlas()));
    texture->pushBackTextureAtlasGrid(3, 2);
    // One rect plus two grids of six: equal cells are added again, not merged.
    EXPECT_EQ(13u, texture->getTextureAtlas()->getSize());

    // The image and the atlas are cleared independently; a second init keeps the same image.
    qor::IImage* image = texture->getImageData();
    texture->initImageData(10, 10, ARGB_32, NO_FORMAT, 0);
    EXPECT_EQ(image, texture->getImageData());
    texture->clearTextureAtlas();
    EXPECT_EQ(nullptr, texture->getTextureAtlas());
    texture->pushBackTextureAtlasGrid(4, 1);
    // The grid uses the new 10 by 10 size. The step of 2.5 is added up before it is cut to an
    // integer, giving 0, 2, 5, 7; adding a cut step of 2 would give 0, 2, 4, 6.
    EXPECT_EQ((std::vector<int>{0, 0, 2, 10, 2, 0, 2, 10, 5, 0, 2, 10, 7, 0, 2, 10}),
              rectValues(texture->getTextureAtlas()));
    texture->clearImageData();
    EXPECT_EQ(nullptr, texture->getImageData());
    EXPECT_EQ(4u, texture->getTextureAtlas()->getSize());
    texture->release();
}

TEST_F(ImageTextures, WallpaperSetUpAndDeepClones)
{
    qor::IImageTexture2D* texture = qor_createObject<qor::IImageTexture2D>();
    ASSERT_NE(nullptr, texture);
    texture->setName("WallpaperDesktopTexture");
    qor::IImage* decoded = makeImage(3, 2, 0x40);
    // The texture's own image has to exist before the pixels are handed over, because
    // setColorChannel returns false without one.
    texture->initImageData(decoded->getWidth(), decoded->getHeight(), ARGB_32, NO_FORMAT, 0);
    EXPECT_TRUE(texture->setColorChannel(decoded));
    // Released before the checks, so the texture has to answer without the caller's reference to
    // the decoded image.
    decoded->release();
    EXPECT_EQ(3u, texture->getWidth());
    EXPECT_EQ(ARGB_32, texture->getFormat());
    EXPECT_EQ(0x40, static_cast<unsigned char*>(texture->getImageData()->getData())[0]);

    qor::IObject* cloned = texture->clone();
    auto* clone = dynamic_cast<qor::ImageTexture2D*>(cloned);
    ASSERT_NE(nullptr, clone);
    ASSERT_NE(texture->getImageData(), clone->getImageData());
    // Overwriting the clone's pixels and finding 0x40 still in the source proves that the buffers
    // are separate, which differing image pointers alone would not.
    std::memset(clone->getImageData()->getData(), 0xEE, clone->getImageData()->getSize());
    EXPECT_EQ(0x40, static_cast<unsigned char*>(texture->getImageData()->getData())[0]);
    EXPECT_EQ(nullptr, clone->getTextureAtlas());
    // Both cloned and clone point to the same object, so it is released once.
    cloned->release();
    texture->release();
}

TEST_F(ImageTextures, ImageAndAtlasRoundTripInEveryFormat)
{
    qor::ImageTexture2D* texture = new qor::ImageTexture2D();
    texture->initImageData(2, 2, ARGB_32, NO_FORMAT, 0);
    std::memset(texture->getImageData()->getData(), 0x5A, texture->getImageData()->getSize());
    texture->pushBackTextureAtlasRect(qor::Rect<int>(0, 0, 1, 2));
    // The negative height checks that rect values keep their sign when stored.
    texture->pushBackTextureAtlasRect(qor::Rect<int>(1, 0, 1, -2));
    // Two edge cases: one texture with neither image nor atlas, and one with an image and an atlas
    // of zero rects.
    qor::ImageTexture2D* empty = new qor::ImageTexture2D();
    qor::ImageTexture2D* emptyAtlas = new qor::ImageTexture2D();
    emptyAtlas->initImageData(1, 1, ARGB_32, NO_FORMAT, 0);
    emptyAtlas->pushBackTextureAtlasGrid(0, 0);
    ASSERT_NE(nullptr, emptyAtlas->getTextureAtlas());
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(texture, format);
        auto* read = dynamic_cast<qor::ImageTexture2D*>(loaded);
        ASSERT_NE(nullptr, read);
        ASSERT_NE(nullptr, read->getImageData());
        EXPECT_EQ(2u, read->getWidth());
        EXPECT_EQ(ARGB_32, read->getFormat());
        // The last pixel byte; rows may be padded.
        const unsigned int last = read->getImageData()->getPitch() + 7;
        // The second row starts at the pitch, and its two pixels of 4 bytes take offsets 0 to 7.
        // Without padding the pitch is 8, which makes this byte 15.
        EXPECT_EQ(0x5A, static_cast<unsigned char*>(read->getImageData()->getData())[last]);
        EXPECT_EQ((std::vector<int>{0, 0, 1, 2, 1, 0, 1, -2}), rectValues(read->getTextureAtlas()));
        loaded->release();

        for (qor::ImageTexture2D* source : {empty, emptyAtlas}) {
            qor::IObject* bare = graphicsTest::roundTrip(source, format);
            auto* bareRead = dynamic_cast<qor::ImageTexture2D*>(bare);
            ASSERT_NE(nullptr, bareRead);
            // Compares only whether an image is present: a texture stored without one must not
            // gain one on reading, and the other must not lose its own.
            EXPECT_EQ(source->getImageData() == nullptr, bareRead->getImageData() == nullptr);
            // An empty stored list reads back as no atlas.
            EXPECT_EQ(nullptr, bareRead->getTextureAtlas());
            bare->release();
        }
    }
    // The sources are released only after the loop, since each of them is written once per format.
    emptyAtlas->release();
    empty->release();
    texture->release();
}
