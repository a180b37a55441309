// The texture resources: dimensions, class chains, clones and the stored dimensions.
#include "graphics_test_support.h"
#include "qor_texture.h"

#include <string>

namespace {

// Checks that texture resources keep their dimensions and name through cloning and through every
// document format, and that they answer for the classes they derive from. The fixture registers
// the texture classes on top of the started core, which lets the tests create them by interface
// and read them back from documents. Each object created, cloned or loaded is released by the test
// that received it.
class Textures : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::ITexture1D, qor::Texture1D>(m_data);
        graphicsTest::registerGraphicsClass<qor::IImageTexture1D, qor::ImageTexture1D>(m_data);
        graphicsTest::registerGraphicsClass<qor::IImageTexture3D, qor::ImageTexture3D>(m_data);
    }
};

} // namespace

TEST_F(Textures, DimensionsCloneAndRoundTrip)
{
    qor::ImageTexture3D* texture = new qor::ImageTexture3D();
    EXPECT_EQ(0u, texture->getWidth());
    EXPECT_EQ(0u, texture->getHeight());
    EXPECT_EQ(0u, texture->getDepth());
    texture->setWidth(4);
    texture->setHeight(2);
    texture->setDepth(8);
    texture->setName("volume");
    // The clone comes with a reference of its own, released through the IObject pointer; the cast
    // only gives access to the dimensions.
    qor::IObject* cloned = texture->clone();
    auto* clone = dynamic_cast<qor::ImageTexture3D*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(4u, clone->getWidth());
    EXPECT_EQ(2u, clone->getHeight());
    EXPECT_EQ(8u, clone->getDepth());
    EXPECT_STREQ("volume", clone->getName().m_data);
    cloned->release();

    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(texture, format, &text);
        auto* read = dynamic_cast<qor::ImageTexture3D*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(4u, read->getWidth());
        EXPECT_EQ(2u, read->getHeight());
        EXPECT_EQ(8u, read->getDepth());
        EXPECT_STREQ("volume", read->getName().m_data);
        // Only the XML text is compared, which fixes the names and the order of the three
        // attributes; other formats are checked by the values read back.
        if (format == "xml") {
            EXPECT_NE(std::string::npos, text.find("width=\"4\" height=\"2\" depth=\"8\"")) << text;
        }
        loaded->release();
    }
    texture->clear();
    EXPECT_EQ(0u, texture->getDepth());
    texture->release();
}

TEST_F(Textures, ClassChainsAndAMissingWidth)
{
    qor::IObject* texture = qor_createObject<qor::IImageTexture1D>();
    ASSERT_NE(nullptr, texture);
    // Walks from the class itself up to the base object. The 2D texture class is not on that path,
    // so the lookup below must fail.
    for (const guid_t* guid : {&QOR_IMAGE_TEXTURE_1D_CLASS_GUID, &QOR_TEXTURE_1D_CLASS_GUID, &QOR_TEXTURE_CLASS_GUID,
                               &QOR_RESOURCE_CLASS_GUID, &QOR_OBJECT_CLASS_GUID})
        EXPECT_TRUE(texture->findClassGUID(*guid));
    EXPECT_FALSE(texture->findClassGUID(QOR_TEXTURE_2D_CLASS_GUID));
    EXPECT_EQ(texture, texture->findInterfaceObjectByClassGUID(QOR_TEXTURE_CLASS_GUID));
    texture->release();

    // A plain 1D texture's document read as an image texture: no "width", so 0.
    qor::IObject* plain = qor_createObject<qor::ITexture1D>();
    qor::Array<unsigned char> bytes;
    ASSERT_TRUE(qor_saveToData(plain, bytes, "xml", 0, ""));
    plain->release();
    // The size is passed explicitly, so the text does not depend on a terminating zero in the
    // array.
    std::string document(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    const size_t name = document.find("\"Texture1D\"");
    ASSERT_NE(std::string::npos, name) << document;
    // 11 is the nine characters of Texture1D plus its two quotes. Searching with the quotes keeps
    // a longer class name that ends the same way from matching.
    document.replace(name, 11, "\"ImageTexture1D\"");
    qor::IObject* read = graphicsTest::loadText(document, "xml");
    auto* image = dynamic_cast<qor::ImageTexture1D*>(read);
    ASSERT_NE(nullptr, image) << document;
    EXPECT_EQ(0u, image->getWidth());
    read->release();
}
