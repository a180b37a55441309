/*
 * Builds the pack of resources that the page's elements paint with. For the wallpaper, an image
 * file becomes an image, then a texture in the "Textures" category, then a material that names the
 * texture by GUID. The colour, image and shader materials each make one node and connect it
 * through paintBaseColorWith. Ownership follows one pattern: a creator returns an object with one
 * reference, a container takes its own, and the creator's is then released unless
 * ApplicationResources keeps it for the caller.
 */
#include "pallimex_resources.h"

#include "pallimex_messages.h"
#include "qor_api_core.h"
#include "qor_api_image.h"
#include "qor_api_stream.h"
#include "qor_api_variableDescriptor.h"
#include "qor_applicationData.h"
#include "qor_classGUIDs.h"
#include "qor_valueControls.h"
#include "qor_materialEnumerations.h"

namespace pallimex {

const char* const TEXTURES_CATEGORY_NAME = "Textures";
const char* const TEMPLATES_CATEGORY_NAME = "Templates";
const char* const MATERIALS_CATEGORY_NAME = "Materials";

namespace {

const char* const WALLPAPER_TEXTURE_NAME = "WallpaperDesktopTexture";
const char* const WALLPAPER_MATERIAL_NAME = "WallpaperDesktopMaterial";
const char* const WALLPAPER_PATH = "gfx\\wallpaper_desktop.jpg";
// A value type that asks the importer for no particular one.
constexpr qor::VariableTypeEnum ANY_VALUE_TYPE = qor::VariableTypeEnum(78);

// An image imported from path, or the process ends with the ERROR of its kind.
qor::IImage* importImageOrExit(const qor::String& path, const char* missingFormat, const char* assertedCondition)
{
    // The caller must release the returned image. A null result means the file could not be
    // loaded, while an object of another class fails the separate check below.
    qor::IObject* object = qor_importFromFile(QOR_IMAGE_CLASS_GUID, ANY_VALUE_TYPE, path, qor::String(), nullptr);
    if (object == nullptr) exitWithError(CREATE_IMAGE_TEXTURE_SIGNATURE, missingFormat, path.m_data);
    // The class GUID is asked first and the cast second; failing either gives null and ends in the
    // same assertion message.
    qor::IImage* image = object->findClassGUID(QOR_IMAGE_CLASS_GUID) ? dynamic_cast<qor::IImage*>(object) : nullptr;
    if (image == nullptr) exitWithError(CREATE_IMAGE_TEXTURE_SIGNATURE, "assert(%s)", assertedCondition);
    return image;
}

// The base colour stage takes output 0 of node, which joins the material's node map.
void paintBaseColorWith(qor::IMaterial* material, qor::IMaterialNode* node)
{
    // The stage input below receives the node's GUID and no pointer, so this map entry is what
    // connects that GUID to the node. It also keeps the node alive after the calling creator
    // releases its own reference.
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
    stage->getMutableInput().refObjectInputIndex(nullptr, node->getGUID(), 0);
    stage->setEnabled(1);
}

// Used for the colour and shader materials; the image material leaves its block unnamed.
void nameUniformBlock(qor::IMaterial* material)
{
    qor::IUniformBufferDescriptor* block = material->getMutableUniformBufferDescriptor(0);
    block->setName("material");
    block->setTypeName("materialUBO");
}

// The new category carries one reference, which the caller releases or keeps after inserting it in
// a pack.
qor::IResourcesCategory* createCategory(const char* name)
{
    qor::IResourcesCategory* category = qor_createObject<qor::IResourcesCategory>();
    category->setName(name);
    return category;
}

} // namespace

qor::IImageTexture2D* createImageTexture2DFromFiles(const qor::String& name, const qor::String& colorPath,
                                                    const qor::String& alphaPath)
{
    qor::IImage* colorImage = importImageOrExit(colorPath, "Unable to load image from: %s. File doesn't exist or corrupted",
                                                "imageObject->findClassGUID(qor::IImage::getClassGUIDStatic())");
    qor::IImageTexture2D* texture = qor_createObject<qor::IImageTexture2D>();
    texture->setName(name);
    // The colour image sets the texture's size. The ARGB format provides an alpha channel for the
    // optional second file to replace.
    texture->initImageData(colorImage->getWidth(), colorImage->getHeight(), qor::PIXEL_FORMAT_ARGB_32,
                           qor::PixelFormatEnum(-1), 0);
    if (!texture->setColorChannel(colorImage))
        exitWithError(CREATE_IMAGE_TEXTURE_SIGNATURE, "Unable to set image content to texture");
    // Only the success path needs this release, since a failure above ends the process.
    colorImage->release();
    if (alphaPath.getLength() == 0) return texture;

    qor::IImage* alphaImage = importImageOrExit(alphaPath, "Unable to load alpha image from: %s. File doesn't exist or corrupted",
                                                "alphaImageObject->findClassGUID(qor::IImage::getClassGUIDStatic())");
    if (!texture->setAlphaChannel(alphaImage))
        exitWithError(CREATE_IMAGE_TEXTURE_SIGNATURE, "Unable to set alpha channel to texture");
    alphaImage->release();
    return texture;
}

qor::IMaterial* createColorMaterial()
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    qor::IColorRGBAMaterialNode* node = qor_createObject<qor::IColorRGBAMaterialNode>();
    // This ID must match the position of the descriptor pushed below. "color" is the block's first
    // and only uniform, hence 0.
    node->getMutableValue().uniformID = 0;
    paintBaseColorWith(material, node);
    nameUniformBlock(material);
    // The block takes over the descriptor with its one reference.
    material->getMutableUniformBufferDescriptor(0)->pushUniformDescriptor(
        qor_createVariableDescriptor<qor::ColorRGBA<float> >("color", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "",
                                                            qor::ColorRGBA<float>(0, 0, 0, 0)));
    // The node was not handed over as the descriptor was, so the reference held here must be
    // released.
    node->release();
    return material;
}

qor::IMaterial* createImageMaterial(const guid_t& texture, const qor::String& materialName)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    material->setName(materialName);
    qor::IImageTexture2DMaterialNode* node = qor_createObject<qor::IImageTexture2DMaterialNode>();
    // Only the GUID is given, with a null object, so something else, here the textures category,
    // has to keep the texture alive.
    node->getMutableTexture().staticValue.refObject(nullptr, texture);
    qor::Matrix3x3<float>& transform = node->getMutableTransform().staticValue;
    transform.translate(qor::Vector2<float>(0, 0));
    transform.scale(qor::Vector2<float>(1, 1));
    node->setAbsoluteCoords(0);
    node->setExtend(qor::EXTEND_REPEAT);
    node->setFiltering(qor::FILTERING_LINEAR);
    paintBaseColorWith(material, node);
    node->release();
    return material;
}

qor::IMaterial* createImageMaterialFromFiles(const qor::String& textureName, const qor::String& materialName,
                                             const qor::String& colorPath, const qor::String& alphaPath,
                                             qor::IResourcesCategory* texturesCategory)
{
    qor::IImageTexture2D* texture = createImageTexture2DFromFiles(textureName, colorPath, alphaPath);
    // This must come before the release below: from then on the category's reference is the one
    // that holds the texture.
    texturesCategory->pushBackResource(texture);
    qor::IMaterial* material = createImageMaterial(texture->getGUID(), materialName);
    texture->release();
    return material;
}

qor::IMaterial* createShaderMaterial(const qor::String& path)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    qor::IShaderProgramTexture2DMaterialNode* node = qor_createObject<qor::IShaderProgramTexture2DMaterialNode>();
    qor::IInputStreamFile* file = qor_createObject<qor::IInputStreamFile>();
    // When the file cannot be opened, the main function and texture size are left unset along with
    // the code, yet the material is still wired up and returned.
    if (file != nullptr && file->open(path)) {
        qor::String code;
        // The file's size is the read length, so the whole source is read in one call.
        file->readString(code, size_t(file->getFileSize()));
        node->setShaderCode(code);
        node->setMainFunction("mainImage");
        node->setTextureSize(qor::RectSize<float>(1920, 1080));
    }
    if (file != nullptr) file->release();
    paintBaseColorWith(material, node);
    nameUniformBlock(material);
    node->release();
    return material;
}

void createApplicationResources(const qor::String& applicationDirectory, ApplicationResources& resources)
{
    resources.m_pack = qor_createObject<qor::IResourcesPack>();
    qor::IResourcesCategory* textures = createCategory(TEXTURES_CATEGORY_NAME);
    resources.m_pack->insertCategory(textures);
    qor::IResourcesCategory* templates = createCategory(TEMPLATES_CATEGORY_NAME);
    resources.m_pack->insertCategory(templates);
    // Nothing is added to this category later, so the local reference can go at once and the
    // pack's remains.
    templates->release();
    // This reference is not released here, because the caller keeps the category and can still add
    // shader materials to it.
    resources.m_materialsCategory = createCategory(MATERIALS_CATEGORY_NAME);

    resources.m_colorMaterial = createColorMaterial();
    resources.m_materialsCategory->pushBackResource(resources.m_colorMaterial);
    // The pointer stays in resources after this release and is valid only while the materials
    // category holds the material.
    resources.m_colorMaterial->release();

    // Every slot is cleared first, so a loop over all 32 can tell the one filled slot, index 31,
    // from the empty ones.
    for (qor::IMaterial*& slot : resources.m_imageMaterials) slot = nullptr;
    // The two parts are joined without a separator, so applicationDirectory must end with its own:
    // "/opt/app" would give a path starting "/opt/appgfx".
    const qor::String wallpaperPath = applicationDirectory + WALLPAPER_PATH;
    qor::IMaterial* wallpaper = createImageMaterialFromFiles(WALLPAPER_TEXTURE_NAME, WALLPAPER_MATERIAL_NAME,
                                                             wallpaperPath, qor::String(), textures);
    // The creator's reference moves into the slot, which is why no release follows; the category
    // adds its own below.
    resources.m_imageMaterials[WALLPAPER_MATERIAL_SLOT] = wallpaper;
    resources.m_wallpaperMaterial = wallpaper->getGUID();
    resources.m_materialsCategory->pushBackResource(wallpaper);
    resources.m_pack->insertCategory(resources.m_materialsCategory);
    // Kept until now because building the wallpaper appends its texture to this category, which
    // was already in the pack.
    textures->release();
}

} // namespace pallimex
