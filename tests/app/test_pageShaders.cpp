// The GPU shaders of the project's own materials: the vertex, fragment and unmasked fragment GLSL the
// Vulkan device writes for every material of both generated pages as the application loads them
// (the pages' embedded materials and the application's own: the colour material, the wallpaper and,
// on the GPU page, the two shader pictures), against tests/data/app/page_shaders.txt, byte for byte.
// The texts are written without a device, so the test needs neither a display nor a Vulkan driver.
//
// When a change of the generator or of the data changes a shader on purpose, compare the text a
// failure writes into the test's temporary folder with the committed one, then rewrite the file
// with PALLIMEX_REGENERATE_GOLDEN=1 set for one run of this test (in the environment CTest gives
// test_app: PALLIMEX_APPLICATION_DIRECTORY and QOR_TEST_DATA):
//   PALLIMEX_REGENERATE_GOLDEN=1 build-test/tests/test_app --gtest_filter='PageShaders.*'
#include "app_test_support.h"
#include "pallimex_engines.h"
#include "pallimex_pageElements.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"
#include "qor_valueControls.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanImageTexture.h"
#include "qor_vulkanMaterial.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pageShadersTests {

namespace {

const uint32_t UNBOUND = 0xFFFFFFFEu;

struct PageSetup {
    const char* m_path;
    bool_t m_gpuRendering;
};

// Each page with the application elements of the path that draws it.
const PageSetup PAGES[] = {{"data\\testcpu_guipage.qgp", 0}, {"data\\testgpu_guipage.qgp", 1}};

// The application's elements (the shader pictures) whose unnamed materials the golden names after
// them; the other unnamed one is the colour material.
const char* const UNNAMED_MATERIAL_ELEMENTS[] = {"ShaderRect1", "ShaderRect2"};

// A material's shaders, in the golden's order within a material.
const char* const SHADER_NAMES[] = {"vertex", "fragment", "unmasked fragment"};

// (material, index in SHADER_NAMES) -> text -> the pages whose material writes that text.
using ShaderKey = std::pair<std::string, int>;
using ShaderTexts = std::map<ShaderKey, std::map<std::string, std::set<std::string> > >;

std::string text(const qor::String& value) { return value.m_data != nullptr ? std::string(value.m_data) : ""; }

// The GUID of the material the named element fills with; null when there is no such element.
guid_t fillMaterialOf(qor::IGuiPage2D<float>* page, const char* name)
{
    qor::IElement* element = page->getRoot()->findByNameAndIndex(name, 0, 1);
    auto* fill = element != nullptr ? dynamic_cast<qor::IMaterialGraphicsAttribute*>(element->getGraphicsAttribute(0))
                                    : nullptr;
    return fill != nullptr ? fill->getMaterial().getGUID() : guid_t();
}

// What the graphics engine does for a material before it hands it to the device: each image node's
// static texture reference bound to the pack's texture of its GUID, and a device texture for each
// such texture in the map of system textures to device textures that the device numbers them by.
// No device makes them here: each is a Vulkan texture never uploaded, which the texts do not read.
void bindImageTextures(qor::IMaterial* material, const qor::IResourcesCategory* textures,
                       qor::IHashMapOfObjects<qor::IObject*>* deviceTextures)
{
    qor::IListOfObjects* nodes = material->getMaterialNodesWithTextures();
    for (auto it = nodes != nullptr ? nodes->begin() : qor::ListOfObjectsIterator(); nodes != nullptr && it != nodes->end();
         ++it) {
        auto* node = dynamic_cast<qor::IImageTexture2DMaterialNode*>(*it);
        if (node == nullptr || node->getTexture().attributeSlot != UNBOUND) continue;
        qor::ObjectGUIDReference& reference = node->getMutableTexture().staticValue;
        qor::ITexture* texture = dynamic_cast<qor::ITexture*>(textures->getResource(0, reference.getGUID()));
        reference.refObject(texture, reference.getGUID());
        if (texture == nullptr || deviceTextures->findConst(texture) != deviceTextures->endConst()) continue;
        auto* deviceTexture = new qor::VulkanImageTexture2D();
        deviceTextures->pushBack(texture, deviceTexture, nullptr);
        deviceTexture->release();
    }
}

// The three shaders of material, under name, for page.
void addShaders(const std::string& name, qor::IMaterial* material, const qor::IResourcesCategory* textures,
                qor::IHashMapOfObjects<qor::IObject*>* deviceTextures, const std::string& page, ShaderTexts& texts)
{
    material->relocateMaterialNodes();
    bindImageTextures(material, textures, deviceTextures);
    qor::VulkanMaterial* deviceMaterial = new qor::VulkanMaterial();
    deviceMaterial->setSystemResource(material);
    // The device's own numbering, as its update runs it.
    EXPECT_TRUE(qor::VulkanGraphicsDevice::numberImageTextures(deviceMaterial, material, deviceTextures)) << name;
    qor::String vertex, fragment, unmasked;
    EXPECT_TRUE(qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(deviceMaterial, vertex, fragment)) << name;
    texts[{name, 0}][text(vertex)].insert(page);
    texts[{name, 1}][text(fragment)].insert(page);
    // A material without the glyph-mask step has no twin: its absence is pinned too.
    if (qor::VulkanGraphicsDevice::convertMaterialToUnmaskedFragmentGLSL(deviceMaterial, unmasked))
        texts[{name, 2}][text(unmasked)].insert(page);
    deviceMaterial->release();
}

// The shaders of every material of the page as the application loads it.
void addPageShaders(const std::string& directory, const PageSetup& setup, ShaderTexts& texts)
{
    pallimex::ApplicationResources resources;
    pallimex::createApplicationResources(directory.c_str(), resources);
    for (qor::IMaterial*& material : resources.m_imageMaterials)
        if (material != nullptr) material->release();
    qor::IObject* object = qor_loadFromFile(setup.m_path, qor::String(), directory.c_str());
    auto* page = dynamic_cast<qor::IGuiPage2D<float>*>(object);
    if (page == nullptr) {
        if (object != nullptr) object->release();
        ADD_FAILURE() << setup.m_path << ": the generated page did not load (build the tree first)";
    } else {
        pallimex::mergeEmbeddedResources(page, resources.m_pack);
        qor::ITextElement2D<float>* counter =
            pallimex::addApplicationElements(page, resources, setup.m_gpuRendering, directory.c_str(), setup.m_path);
        std::vector<std::pair<guid_t, std::string> > unnamed = {{resources.m_colorMaterial->getGUID(), "(colour material)"}};
        for (const char* element : UNNAMED_MATERIAL_ELEMENTS)
            unnamed.emplace_back(fillMaterialOf(page, element), std::string("(") + element + "'s material)");
        const std::string path = setup.m_path;
        const std::string pageName = path.substr(path.rfind('\\') + 1);
        const qor::IResourcesCategory* textures = resources.m_pack->getCategory(0, pallimex::TEXTURES_CATEGORY_NAME);
        // The engine's map for the page, shared by its materials.
        auto* deviceTextures = qor_createObject<qor::IHashMapOfObjects<qor::IObject*> >();
        const qor::IHashMapOfObjects<guid_t>* materials = resources.m_materialsCategory->getResources();
        for (auto it = materials->beginConst(); it != materials->endConst(); ++it) {
            auto* material = dynamic_cast<qor::IMaterial*>(it->m_second);
            if (material == nullptr) continue;
            std::string name = text(material->getName());
            if (name.empty()) {
                auto found = std::find_if(unnamed.begin(), unnamed.end(),
                                          [&](const std::pair<guid_t, std::string>& entry) {
                                              return entry.first == material->getGUID();
                                          });
                EXPECT_NE(unnamed.end(), found) << pageName << ": an unnamed material no application element draws";
                if (found == unnamed.end()) continue;
                name = found->second;
            }
            addShaders(name, material, textures, deviceTextures, pageName, texts);
        }
        deviceTextures->release();
        counter->release();
        page->release();
    }
    resources.m_materialsCategory->release();
    resources.m_pack->release();
}

// One block per distinct text of a material's shader, sorted by material, shader and pages:
// "=== <material>: <shader> (<pages>)" and the text.
std::string goldenText(const ShaderTexts& texts)
{
    std::set<std::tuple<ShaderKey, std::string, std::string> > blocks;
    for (const auto& shader : texts)
        for (const auto& variant : shader.second) {
            std::string pages;
            for (const std::string& page : variant.second) pages += (pages.empty() ? "" : ", ") + page;
            blocks.insert(std::make_tuple(shader.first, pages, variant.first));
        }
    std::string golden;
    for (const auto& block : blocks) {
        const ShaderKey& key = std::get<0>(block);
        golden += "=== " + key.first + ": " + SHADER_NAMES[key.second] + " (" + std::get<1>(block) + ")\n";
        golden += std::get<2>(block);
    }
    return golden;
}

// The number and text of the first line where the texts part, for the failure message.
std::string firstDifference(const std::string& drawn, const std::string& expected)
{
    size_t at = 0, line = 1;
    while (at < drawn.size() && at < expected.size() && drawn[at] == expected[at]) {
        if (drawn[at] == '\n') ++line;
        ++at;
    }
    const size_t start = drawn.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
    auto lineAt = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
    return "line " + std::to_string(line) + ": \"" + lineAt(drawn) + "\", expected \"" + lineAt(expected) + "\"";
}

class PageShaders : public appTest::StartedFramework {};

} // namespace

// Every shader of the pages' materials is the committed text, byte for byte, and writing them logs
// no WARNING (none is beyond the generator's bounds).
TEST_F(PageShaders, TheProjectsMaterialsWriteTheirCommittedShaders)
{
    const std::string directory = appTest::applicationDirectory();
    if (directory.empty()) return;
    ShaderTexts texts;
    for (const PageSetup& page : PAGES)
        appTest::expectQuiet(std::string("loading ") + page.m_path + " and writing its shaders",
                             [&] { addPageShaders(directory, page, texts); });
    const std::string golden = goldenText(texts);
    const std::string path = appTest::testDataPath("app/page_shaders.txt");
    if (std::getenv("PALLIMEX_REGENERATE_GOLDEN") != nullptr) {
        std::ofstream out(path, std::ios::binary);
        out << golden;
        out.close();
        EXPECT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    const std::string expected = appTest::readText(path);
    ASSERT_FALSE(expected.empty()) << path << " is missing";
    if (golden != expected) {
        const std::string written = testing::TempDir() + "page_shaders.txt";
        std::ofstream(written, std::ios::binary) << golden;
        ADD_FAILURE() << "the shaders differ from " << path << " at " << firstDifference(golden, expected)
                      << "; written: " << written;
    }
}

} // namespace pageShadersTests
