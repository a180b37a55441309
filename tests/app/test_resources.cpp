#include "app_test_support.h"
#include "pallimex_messages.h"
#include "pallimex_resources.h"
#include "qor_api_image.h"
#include "qor_classGUIDs.h"
#include "qor_materialEnumerations.h"
#include "qor_valueControls.h"
#include "qor_wrapper.h"
#include "qor_test_quoted.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

class Resources : public appTest::StartedFramework {
protected:
    void SetUp() override
    {
        StartedFramework::SetUp();
        char pattern[] = "/tmp/pallimex_resources_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_directory = std::string(pattern) + "/";
    }
    void TearDown() override
    {
        std::system(("rm -rf " + qorTest::shellQuoted(m_directory)).c_str());
        StartedFramework::TearDown();
    }

    // A width x height RGB image file of one colour, in the format of name's extension.
    std::string writeImage(const std::string& name, unsigned int width, unsigned int height, unsigned char grey)
    {
        qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
        image->init(width, height, width * 3, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB, qor::PixelFormatEnum(-1), 0);
        unsigned char* data = static_cast<unsigned char*>(image->getData());
        for (unsigned int i = 0; i < width * height * 3; ++i) data[i] = grey;
        const std::string path = m_directory + name;
        EXPECT_TRUE(qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, path.c_str(), qor::String(), nullptr));
        image->release();
        return path;
    }

    std::string m_directory;
};

// The node the material's base colour stage takes, as Node.
template <class Node>
Node* baseColorNode(const qor::IMaterial* material)
{
    const qor::IHashMapOfObjects<guid_t>* nodes = material->getNodes();
    qor::HashMapOfObjectsIterator<guid_t> found = nodes->findConst(material->getBaseColorStage()->getInput().getGUID());
    return found == nodes->endConst() ? nullptr : dynamic_cast<Node*>(found->m_second);
}

const char* const TEXTURE_FUNCTION =
    "qor::IImageTexture2D* createImageTexture2DFromFiles(const qor::String&, const qor::String&, const qor::String&)";

} // namespace

TEST_F(Resources, TheColourMaterialPaintsItsBaseColourFromUniformZero)
{
    qor::IMaterial* material = pallimex::createColorMaterial();
    ASSERT_NE(nullptr, material);
    ASSERT_EQ(1u, material->getNodes()->getSize());
    const qor::IBaseColorMaterialStage* stage = material->getBaseColorStage();
    EXPECT_TRUE(stage->isEnabled());
    EXPECT_EQ(0u, stage->getInput().getInputIndex());
    auto* node = baseColorNode<qor::IColorRGBAMaterialNode>(material);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(0u, node->getValue().uniformID);
    const qor::IUniformBufferDescriptor* block = material->getUniformBufferDescriptor();
    EXPECT_STREQ("material", block->getName().m_data);
    EXPECT_STREQ("materialUBO", block->getTypeName().m_data);
    ASSERT_EQ(1u, block->getUniformDescriptors()->getSize());
    EXPECT_STREQ("color", block->getUniformDescriptor(0)->getName().m_data);
    EXPECT_EQ(qor::DESCRIPTOR_TYPE_COLOR, block->getUniformDescriptor(0)->getType());
    material->release();
}

TEST_F(Resources, TexturesTakeTheColourFileAndTheAlphaFileOverTheSharedArea)
{
    const std::string color = writeImage("color.png", 8, 4, 200);
    const std::string alpha = writeImage("alpha.png", 4, 8, 70);
    qor::IImageTexture2D* opaque = pallimex::createImageTexture2DFromFiles("Opaque", color.c_str(), qor::String());
    EXPECT_STREQ("Opaque", opaque->getName().m_data);
    EXPECT_EQ(8u, opaque->getWidth());
    EXPECT_EQ(4u, opaque->getHeight());
    EXPECT_EQ(qor::PIXEL_FORMAT_ARGB_32, opaque->getFormat());
    // The colour file sets the size whatever the alpha file's.
    qor::IImageTexture2D* masked = pallimex::createImageTexture2DFromFiles("Masked", color.c_str(), alpha.c_str());
    EXPECT_EQ(8u, masked->getWidth());
    EXPECT_EQ(4u, masked->getHeight());
    opaque->release();
    masked->release();
}

TEST_F(Resources, EveryImageFailureEndsTheProcessWithItsError)
{
    const std::string color = writeImage("color.png", 2, 2, 10);
    const std::string missing = m_directory + "missing.png";
    const std::string unserved = writeImage("image.bmp", 2, 2, 10).substr(0, m_directory.size()) + "image.gif";
    const struct {
        std::string colorPath;
        std::string alphaPath;
        std::string message;
    } cases[] = {
        {missing, "", "Unable to load image from: " + missing + ". File doesn't exist or corrupted"},
        {unserved, "", "Unable to load image from: " + unserved + ". File doesn't exist or corrupted"},
        {color, missing, "Unable to load alpha image from: " + missing + ". File doesn't exist or corrupted"},
    };
    for (const auto& each : cases) {
        EXPECT_EXIT(
            {
                std::fflush(stdout);
                dup2(STDERR_FILENO, STDOUT_FILENO);
                pallimex::createImageTexture2DFromFiles("T", each.colorPath.c_str(), each.alphaPath.c_str());
            },
            objectTest::exitedWithFailure, qorTest::regexQuoted(std::string(TEXTURE_FUNCTION) + ": " + each.message))
            << each.colorPath;
    }
}

TEST_F(Resources, ImageMaterialsRepeatTheirTextureLinearlyAtIdentity)
{
    guid_t texture;
    texture.fromString("0a1b2c3d-0000-4000-8000-000000000001");
    qor::IMaterial* material = pallimex::createImageMaterial(texture, "Wall");
    EXPECT_STREQ("Wall", material->getName().m_data);
    const qor::IBaseColorMaterialStage* stage = material->getBaseColorStage();
    EXPECT_TRUE(stage->isEnabled());
    auto* node = baseColorNode<qor::IImageTexture2DMaterialNode>(material);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(texture, node->getTexture().staticValue.getGUID());
    EXPECT_EQ(qor::EXTEND_REPEAT, node->getExtend());
    EXPECT_EQ(qor::FILTERING_LINEAR, node->getFiltering());
    EXPECT_FALSE(node->hasAbsoluteCoords());
    EXPECT_EQ(qor::Matrix3x3<float>(), node->getTransform().staticValue);
    material->release();
}

TEST_F(Resources, ShaderMaterialsTakeTheWholeFileOrStayWithoutCode)
{
    const std::string path = m_directory + "picture.glsl";
    const std::string code = "vec4 mainImage(vec2 pos, vec2 size)\n{\n    return vec4(1.0);\n}\n";
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(code.data(), 1, code.size(), file);
    std::fclose(file);
    for (bool present : {true, false}) {
        qor::IMaterial* material = pallimex::createShaderMaterial(present ? path.c_str() : (path + ".none").c_str());
        auto* node = baseColorNode<qor::IShaderProgramTexture2DMaterialNode>(material);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(present ? code : "", std::string(node->getShaderCode().m_data));
        EXPECT_EQ(present ? "mainImage" : "", std::string(node->getMainFunction().m_data));
        if (present) {
            EXPECT_EQ(qor::RectSize<float>(1920, 1080), node->getTextureSize());
        }
        EXPECT_STREQ("materialUBO", material->getUniformBufferDescriptor()->getTypeName().m_data);
        EXPECT_EQ(nullptr, material->getUniformBufferDescriptor()->getUniformDescriptor(0));
        material->release();
    }
}

TEST_F(Resources, ThePackHoldsTheWallpaperAndTwoMaterials)
{
    ASSERT_EQ(0, system(("mkdir -p " + qorTest::shellQuoted(m_directory + "gfx")).c_str()));
    writeImage("gfx/wallpaper_desktop.jpg", 16, 8, 90);
    pallimex::ApplicationResources resources;
    pallimex::createApplicationResources(m_directory.c_str(), resources);
    ASSERT_NE(nullptr, resources.m_pack);
    qor::IResourcesCategory* textures = resources.m_pack->getCategory(0, pallimex::TEXTURES_CATEGORY_NAME);
    ASSERT_NE(nullptr, textures);
    EXPECT_NE(nullptr, textures->getResourceByName(0, "WallpaperDesktopTexture"));
    EXPECT_NE(nullptr, resources.m_pack->getCategory(0, pallimex::TEMPLATES_CATEGORY_NAME));
    EXPECT_EQ(resources.m_materialsCategory, resources.m_pack->getCategory(0, pallimex::MATERIALS_CATEGORY_NAME));
    EXPECT_EQ(2u, resources.m_materialsCategory->getResources()->getSize());
    qor::IMaterial* wallpaper = resources.m_imageMaterials[pallimex::WALLPAPER_MATERIAL_SLOT];
    ASSERT_NE(nullptr, wallpaper);
    EXPECT_STREQ("WallpaperDesktopMaterial", wallpaper->getName().m_data);
    EXPECT_EQ(wallpaper->getGUID(), resources.m_wallpaperMaterial);
    for (unsigned int slot = 0; slot < pallimex::IMAGE_MATERIAL_SLOTS; ++slot)
        if (slot != pallimex::WALLPAPER_MATERIAL_SLOT) {
            EXPECT_EQ(nullptr, resources.m_imageMaterials[slot]);
        }
    wallpaper->release();
    resources.m_materialsCategory->release();
    resources.m_pack->release();
}
