// The application's own resources: the colour material every plain-colour element paints with, the
// wallpaper texture and material made from image files, and the shader-program materials of the GPU
// page. The pack holding them joins the resources handler before the engines exist.
#ifndef PALLIMEX_RESOURCES_H
#define PALLIMEX_RESOURCES_H

#include "qor_engineWrappers.h"
#include "qor_graphicsWrappers.h"
#include "qor_string.h"

namespace pallimex {

// Slots of the image materials; the wallpaper takes the last one.
constexpr unsigned int IMAGE_MATERIAL_SLOTS = 32;
constexpr unsigned int WALLPAPER_MATERIAL_SLOT = 31;

// Names of the pack's categories.
extern const char* const TEXTURES_CATEGORY_NAME;
extern const char* const TEMPLATES_CATEGORY_NAME;
extern const char* const MATERIALS_CATEGORY_NAME;

// A texture from an image file, with its alpha channel replaced by a second file's when alphaPath
// is not empty. Every failure logs its ERROR and ends the process. The caller owns the texture.
qor::IImageTexture2D* createImageTexture2DFromFiles(const qor::String& name, const qor::String& colorPath,
                                                    const qor::String& alphaPath);

// A material whose base colour is one colour node bound to uniform 0 of its block "material" /
// "materialUBO", declared as the colour "color"; each element sets that uniform to its own colour.
qor::IMaterial* createColorMaterial();
// A material named materialName whose base colour repeats the texture named by GUID, filtered
// linearly, at identity.
qor::IMaterial* createImageMaterial(const guid_t& texture, const qor::String& materialName);
// The texture from files (appended to texturesCategory) and a new material named materialName over it.
qor::IMaterial* createImageMaterialFromFiles(const qor::String& textureName, const qor::String& materialName,
                                             const qor::String& colorPath, const qor::String& alphaPath,
                                             qor::IResourcesCategory* texturesCategory);
// A material whose base colour is the shader program of the GLSL file at path (function "mainImage"
// over a 1920 x 1080 texture). A file that does not open leaves the node without code, silently.
qor::IMaterial* createShaderMaterial(const qor::String& path);

// The application's pack: "Textures" with the wallpaper, an empty "Templates" and "Materials" with
// the colour material and the wallpaper material; the wallpaper material also fills its slot of
// imageMaterials (one reference each, released by the caller once the engines exist). The caller
// owns the pack and materialsCategory; colorMaterial is borrowed from the category.
struct ApplicationResources {
    qor::IResourcesPack* m_pack = nullptr;
    qor::IResourcesCategory* m_materialsCategory = nullptr;
    qor::IMaterial* m_colorMaterial = nullptr;
    qor::IMaterial* m_imageMaterials[IMAGE_MATERIAL_SLOTS] = {};
    // The wallpaper material's GUID, which outlives the slot's reference.
    guid_t m_wallpaperMaterial{};
};
void createApplicationResources(const qor::String& applicationDirectory, ApplicationResources& resources);

} // namespace pallimex

#endif
