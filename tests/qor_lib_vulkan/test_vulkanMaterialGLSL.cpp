// The GLSL the device writes for materials, without a driver: a table of small materials with the
// lines their shaders must (and must not) hold, and every shader meant to compile compiled by the
// shaderc compiler.
#include "qor_materialNodes.h"
#include "qor_materialOperatorNodes.h"
#include "qor_materialTextureNodes.h"
#include "qor_shadercCompiler.h"
#include "qor_vulkanDevice.h"
#include "qor_vulkanMaterial.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vulkan_test_support.h"

namespace vulkanMaterialGLSLTests {

namespace {

using Build = std::function<void(qor::IMaterial*, qor::VulkanTextureSlots&)>;

// The material's map owns the node once this returns; the pointer handed back is borrowed and must
// not be released by the caller.
template <class Node>
Node* addNode(qor::IMaterial* material)
{
    Node* node = new Node();
    material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    node->release();
    return node;
}

// A constant input; the tests choose values by how they must appear in the shader text.
qor::ScalarMaterialNode* scalar(qor::IMaterial* material, float value)
{
    qor::ScalarMaterialNode* node = addNode<qor::ScalarMaterialNode>(material);
    node->getMutableValue().staticValue = value;
    return node;
}

// Makes node the root of the expression written to outColor. Nodes that are not reachable from it
// do not appear in that expression.
void useAsBase(qor::IMaterial* material, qor::IObject* node)
{
    qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
    stage->getMutableInput().refObjectInputIndex(node, node->getGUID(), 0);
    stage->setEnabled(1);
}

// The two node kinds have no common access to their inputs, so both are tried. The node must be
// one of them, since the second cast is used without a null check.
qor::Array<qor::ObjectInputGUIDReference>& inputsOf(qor::IObject* node)
{
    if (auto* function = dynamic_cast<qor::FunctionMaterialNode*>(node)) return function->getMutableInputs();
    return dynamic_cast<qor::OperatorMaterialNode*>(node)->getMutableInputs();
}

// Binds the inputs of an operator or function node, naming each by its GUID unless byGUID is false
// (the counted nodes below, whose GUIDs are never generated).
void bindInputs(qor::IObject* node, const std::vector<qor::IObject*>& inputs, bool byGUID = true)
{
    // A copied reference is unbound (so is every element a growing array moves): size the array
    // first, then bind the stored references.
    qor::Array<qor::ObjectInputGUIDReference>& references = inputsOf(node);
    references.resize(inputs.size(), 0, 0);
    // An input may be the node itself or occur several times, which is how the cycles and ladders
    // further down are built.
    for (size_t index = 0; index < inputs.size(); ++index)
        references[index].refObjectInputIndex(inputs[index], byGUID ? inputs[index]->getGUID() : guid_t(), 0);
}

// count nodes in the material's map under counted keys (generating as many GUIDs would take longer
// than the generation under test), each a function named name or an operator of that kind.
std::vector<qor::IObject*> countedNodes(qor::IMaterial* material, unsigned int count, const char* name,
                                        qor::OperatorEnum kind = qor::OPERATOR_ADDITION)
{
    std::vector<qor::IObject*> nodes(count);
    qor::IHashMapOfObjects<guid_t>* map = material->getMutableNodes(0);
    for (unsigned int index = 0; index < count; ++index) {
        // The key starts as zeros, takes the index in its first four bytes and a fixed last byte,
        // so index 0 also gets a key that is not all zero. A second call on the same material
        // would produce the same keys again.
        guid_t key = guid_t();
        std::memcpy(key.m_bytes, &index, sizeof(index));
        key.m_bytes[15] = 0x66;
        // A null name asks for operators of the given kind; otherwise kind is ignored.
        if (name != nullptr) {
            auto* node = new qor::FunctionMaterialNode();
            node->setFunctionName(qor::String(name));
            nodes[index] = node;
        } else {
            auto* node = new qor::OperatorMaterialNode();
            node->setOperator(kind);
            nodes[index] = node;
        }
        map->pushBack(key, nodes[index], nullptr);
        // Given back only after the map holds the node, so the pointers in the returned vector
        // stay valid while the material lives.
        nodes[index]->release();
    }
    return nodes;
}

// A chain of length nodes, each with the next and a leaf as inputs; returns its head.
qor::IObject* chainOf(qor::IMaterial* material, unsigned int length, const char* name, qor::IObject* leaf)
{
    // A null name makes a chain of additions, the default kind. length must be at least 1, as the
    // head is taken from the vector's front.
    std::vector<qor::IObject*> nodes = countedNodes(material, length, name);
    // The last node has no next one and takes the leaf twice. With length 3 the chain is n0(n1,
    // leaf), n1(n2, leaf), n2(leaf, leaf).
    for (unsigned int index = 0; index < length; ++index)
        bindInputs(nodes[index], {index + 1 < length ? nodes[index + 1] : leaf, leaf}, false);
    return nodes.front();
}

// An empty list gives a call without arguments. The name goes into the shader as it is, so the
// cases can also use constructors such as vec4.
qor::FunctionMaterialNode* function(qor::IMaterial* material, const char* name, std::initializer_list<qor::IObject*> inputs)
{
    auto* node = addNode<qor::FunctionMaterialNode>(material);
    node->setFunctionName(qor::String(name));
    bindInputs(node, inputs);
    return node;
}

// Must match the generated text character for character, because the test finds this step and cuts
// it out to get the unmasked twin.
const std::string GLYPH_MASK_STEP = "    if (pushConsts.useTextureMask == 1) {\n"
                                    "        outColor.a *= texture(imageTextureMask1, vec2(inMaskUV.x, inMaskUV.y), 0).r;\n"
                                    "    }\n";

// Divides by the size it is given, so both parameters are used and the program has to be called
// with a position and a size.
const char* const MAIN_IMAGE = "vec4 mainImage(vec2 position, vec2 size) { return vec4(position / size, 0.5, 1); }";

// One material with the text its shaders must hold. The fragments are searched for as substrings,
// so a case lists only the lines that it is about.
struct GLSLCase {
    const char* m_name;
    Build m_build;
    std::vector<std::string> m_vertexHolds;
    std::vector<std::string> m_fragmentHolds;
    std::vector<std::string> m_absent;  // from both shaders
    // False where the text is checked but is not meant to be valid GLSL; such a case is not handed
    // to the compiler.
    bool m_compiles;
};

// Built once on first use. The build functions run later, on a new material for each case, so the
// cases share no nodes.
const std::vector<GLSLCase>& cases()
{
    static const std::vector<GLSLCase> table = {
        {"no layout: three default inputs and the glyph mask", [](qor::IMaterial*, qor::VulkanTextureSlots&) {},
         {"#version 450\n\nlayout(location = 0) in vec3 inPosition;\nlayout(location = 7) in vec2 inTexCoord1;\n"
          "layout(location = 8) in vec2 inTexCoord2;\n\nlayout(binding = 0) uniform EnvironmentUBO\n",
          "layout (location = 1) out vec2 outMaskUV;\n", "    outMaskUV = inTexCoord2.xy;\n",
          "layout(std140, binding = 3) buffer BonesMatricesSSBO\n{\n    mat4 bonesMatrices[];\n};\n"},
         {"layout (binding = 4) uniform sampler2D imageTextureMask1;\n\nlayout (location = 0) in vec2 inUV;\n"
          "layout (location = 1) in vec2 inMaskUV;\n",
          "    layout(offset = 68) uint useTextureMask;\n",
          "void main()\n{\n    vec4 outColor = vec4(0, 0, 0, 1);\n    if (pushConsts.useTextureMask == 1) {\n"
          "        outColor.a *= texture(imageTextureMask1, vec2(inMaskUV.x, inMaskUV.y), 0).r;\n    }\n"
          "    outFragColor = outColor;\n}\n"},
         {"discard", "layout(binding = 2)"},
         true},
        {"texture coordinates: no mask",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             // The texture coordinates are inserted before the position, yet the expected shader
             // declares location 0 first: the order of insertion does not decide the order of the
             // inputs. Without second texture coordinates there is nothing to carry a mask.
             qor::IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
             layout->insertVertexAttribute(qor::VertexAttributeFormatEnum(7), qor::VARIABLE_TYPE_VECTOR2_FLOAT, 0, 1);
             layout->insertVertexAttribute(qor::VertexAttributeFormatEnum(0), qor::VARIABLE_TYPE_VECTOR3_FLOAT, 0, 1);
         },
         {"layout(location = 0) in vec3 inPosition;\nlayout(location = 7) in vec2 inTexCoord1;\n\n"},
         {"layout (location = 0) in vec2 inUV;\nlayout (location = 2) in vec3 inNormal;\n"},
         {"MaskUV", "useTextureMask == 1"},
         true},
        {"a custom attribute at location 2",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             // Format -1 has no name of its own, so the input is called inunknown. Its location 2
             // becomes 17 in the shader, 15 above the one given, clear of the locations 0, 7 and 8
             // of the default inputs.
             material->getMutableVertexAttributesLayout(0)->insertVertexAttribute(
                 qor::VertexAttributeFormatEnum(-1), qor::VARIABLE_TYPE_VECTOR3_FLOAT, 2, 1);
         },
         {"layout(location = 17) in vec3 inunknown;\n", "layout (location = 1) out vec2 outMaskUV;\n"},
         {},
         {"    outMaskUV = inTexCoord2.xy;\n"},
         false},
        {"uniform entries without a shader type: no block, references stay",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             // A string has no GLSL type, so the only entry falls out and the whole block with it.
             // The expression still names material.label, which is then undeclared, and for that
             // reason the case does not compile.
             qor::IUniformBufferDescriptor* block = material->getMutableUniformBufferDescriptor(0);
             block->setName(qor::String("material"));
             block->setTypeName(qor::String("MaterialUBO"));
             block->pushUniformDescriptor(qor_createVariableDescriptor<qor::String>(
                 qor::String("label"), qor::DescriptorTypeEnum(2), qor::String(), qor::String(), qor::String(),
                 qor::String(), qor::String()));
             qor::ScalarMaterialNode* node = scalar(material, 0);
             // The uniform index takes precedence over the static value, so the 0 above does not
             // show up in the text.
             node->getMutableValue().uniformID = 0;
             useAsBase(material, node);
         },
         {},
         {"    vec4 outColor = material.label;\n"},
         {"layout(binding = 2)"},
         false},
        {"a uniform block, %g values and operators",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             qor::IUniformBufferDescriptor* block = material->getMutableUniformBufferDescriptor(0);
             block->setName(qor::String("material"));
             block->setTypeName(qor::String("MaterialUBO"));
             // The first entry gets index 0, the number by which the color node below refers to
             // it.
             block->pushUniformDescriptor(qor_createVariableDescriptor<qor::ColorRGBA<float> >(
                 qor::String("color"), qor::DescriptorTypeEnum(2), qor::String(), qor::String(), qor::String(),
                 qor::String(), qor::ColorRGBA<float>()));
             auto* color = addNode<qor::ColorRGBAMaterialNode>(material);
             color->getMutableValue().uniformID = 0;
             auto* tint = addNode<qor::ColorRGBAMaterialNode>(material);
             // Whole numbers are written without a decimal point and fractions without trailing
             // zeros, giving vec4(1, 0.5, 0.25, 1).
             tint->getMutableValue().staticValue = qor::ColorRGBA<float>(1, 0.5f, 0.25f, 1);
             auto* product = addNode<qor::OperatorMaterialNode>(material);
             product->setOperator(qor::OPERATOR_PRODUCT);
             // A function may stand among the operands: the product puts " * " between its three
             // inputs and encloses them in one pair of brackets. The tiny first bound must come
             // out in exponent form, 1e-07.
             bindInputs(product, {color, tint, function(material, "clamp", {scalar(material, 1e-07f), scalar(material, 0.25f), scalar(material, 1)})});
             useAsBase(material, product);
         },
         {},
         {"layout(binding = 2) uniform MaterialUBO\n{\n    vec4 color;\n} material;\n\n",
          "    vec4 outColor = (material.color * vec4(1, 0.5, 0.25, 1) * clamp(1e-07, 0.25, 1));\n"},
         {},
         true},
        {"single operands and calls without arguments",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             auto* difference = addNode<qor::OperatorMaterialNode>(material);
             difference->setOperator(qor::OPERATOR_SUBTRACTION);
             // An operator with a single operand writes nothing and drops out of the call around
             // it. The five arguments below therefore become four, while the function without
             // inputs keeps its empty brackets.
             bindInputs(difference, {scalar(material, 2)});
             useAsBase(material, function(material, "vec4", {difference, function(material, "gl_FragCoord.xyzw.x", {}), scalar(material, 3), scalar(material, 4), scalar(material, 5)}));
         },
         {},
         {"    vec4 outColor = vec4(gl_FragCoord.xyzw.x(), 3, 4, 5);\n"},
         {},
         false},
        {"a shader program of 1920.9 x 1080.2 pixels",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             auto* program = addNode<qor::ShaderProgramTexture2DMaterialNode>(material);
             // The fractions are cut off, not rounded: 1920.9 becomes 1920 and 1080.2 becomes
             // 1080.
             program->setTextureSize(qor::RectSize<float>(1920.9f, 1080.2f));
             // The code is copied into the shader ahead of the numbered wrapper function, which
             // calls it by the name set next.
             program->setShaderCode(qor::String(MAIN_IMAGE));
             program->setMainFunction(qor::String("mainImage"));
             program->setTexCoordInPixels(1);
             useAsBase(material, program);
         },
         {},
         {std::string("\n") + MAIN_IMAGE + "\nvec4 shaderProgramTexture2DMaterialNode1()\n{\n"
                                           "    vec2 size = vec2(1920, 1080);\n    return mainImage(inUV, size);\n}\n\n",
          "    vec4 outColor = shaderProgramTexture2DMaterialNode1();\n"},
         {},
         true},
        {"an image node missing from the slots takes no number",
         [](qor::IMaterial* material, qor::VulkanTextureSlots& slots) {
             // The slots are filled by hand here, without the device's numbering: attribute slot 3
             // is the only known texture and has number 0.
             slots.pushBack(qor::Pair<qor::ITexture*, unsigned int>(nullptr, 3), 0, nullptr);
             // Added first but absent from the slots, so it is skipped without using up a function
             // number.
             addNode<qor::ImageTexture2DMaterialNode>(material)->getMutableTexture().attributeSlot = 5;
             auto* found = addNode<qor::ImageTexture2DMaterialNode>(material);
             // Number 0 becomes sampler imageTexture1 at binding 5, right after the glyph mask at
             // binding 4.
             found->getMutableTexture().attributeSlot = 3;
             found->setTexCoordInPixels(0);
             useAsBase(material, found);
         },
         {},
         {"layout (binding = 5) uniform sampler2D imageTexture1;\n\n",
          "vec4 imageTexture2DMaterialNode1()\n{\n    return texture(imageTexture1, vec2(inUV.x, inUV.y), 0);\n}\n\n",
          "    vec4 outColor = imageTexture2DMaterialNode1();\n"},
         {"imageTexture2DMaterialNode2"},
         true},
        {"lighting with a diffuse node only, and a discard threshold",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             auto* diffuse = addNode<qor::ColorRGBAMaterialNode>(material);
             diffuse->getMutableValue().staticValue = qor::ColorRGBA<float>(0, 1, 0, 1);
             qor::ILightingMaterialStage* lighting = material->getMutableLightingStage(0);
             // Ambient and specular stay unbound, and the expected call passes vec4(0, 0, 0, 0)
             // for both.
             lighting->getMutableDiffuse().refObjectInputIndex(diffuse, diffuse->getGUID(), 0);
             // Shininess is the exponent and strength the factor in the specular line, giving
             // pow(..., 8) * 0.5.
             lighting->setShininess(8);
             lighting->setStrength(0.5f);
             lighting->setEnabled(1);
             // Equals the lighting strength only by coincidence; this 0.5 is the alpha below which
             // a fragment is discarded.
             material->setDiscardAlphaThreshold(0.5f);
         },
         {},
         {"vec4 lightingMaterialStage(vec4 ambient, vec4 diffuse, vec4 specular)\n{\n",
          "        float specVal = pow(max(dot(halfVector, normal), 0.0), 8) * 0.5;\n",
          "    vec4 outLightingColor = lightingMaterialStage(vec4(0, 0, 0, 0), vec4(0, 1, 0, 1), vec4(0, 0, 0, 0));\n",
          "    if (outColor.a < 0.5) {\n        discard;\n    }\n"},
         {},
         true},
        {"a node cycle gives the empty expression",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             auto* sum = addNode<qor::OperatorMaterialNode>(material);
             sum->setOperator(qor::OPERATOR_ADDITION);
             // The node names itself, and that repeat is left out. Only the 2 remains, and an
             // addition with one operand writes nothing, so the base color falls back to vec4(0,
             // 0, 0, 1).
             bindInputs(sum, {sum, scalar(material, 2)});
             useAsBase(material, sum);
         },
         {},
         {"    vec4 outColor = vec4(0, 0, 0, 1);\n"},
         {},
         true},
        {"a cycle beside operands that survive: only the repeated node is left out",
         [](qor::IMaterial* material, qor::VulkanTextureSlots&) {
             // color repeats among its own inputs and among those of sum; sum, named twice without
             // a cycle, is written out twice.
             auto* color = addNode<qor::FunctionMaterialNode>(material);
             // A constructor that needs four components, so the text compiles only if exactly the
             // right arguments survive.
             color->setFunctionName(qor::String("vec4"));
             auto* sum = addNode<qor::OperatorMaterialNode>(material);
             sum->setOperator(qor::OPERATOR_ADDITION);
             // Within color, this sum loses its color operand and keeps two, giving (0.125 +
             // 0.0625).
             bindInputs(sum, {color, scalar(material, 0.125f), scalar(material, 0.0625f)});
             // Of the five inputs only color itself is dropped. The two sums, 0.5 and 1 remain,
             // which makes the four arguments of the vec4. Binding comes after both nodes exist,
             // since each names the other.
             bindInputs(color, {sum, color, sum, scalar(material, 0.5f), scalar(material, 1)});
             useAsBase(material, color);
         },
         {},
         {"    vec4 outColor = vec4((0.125 + 0.0625), (0.125 + 0.0625), 0.5, 1);\n"},
         {},
         true},
    };
    return table;
}

// The modules started (the graphics module makes the materials), and a compiler.
class VulkanMaterialGLSL : public vulkanTest::StartedVulkan {
protected:
    // The base must run first, because the compiler class can be made by name only after its
    // module has registered it.
    void SetUp() override
    {
        StartedVulkan::SetUp();
        m_compiler = dynamic_cast<qor::ShadercCompiler*>(qor_createObjectFromName("ShadercCompiler"));
        ASSERT_NE(nullptr, m_compiler);
    }
    void TearDown() override
    {
        // The teardown also runs when the set-up stopped early, so the pointer may still be null.
        // The compiler is released before the base takes its modules down.
        if (m_compiler != nullptr) m_compiler->release();
        StartedVulkan::TearDown();
    }

    // The compiler reports problems through the log, so an empty string stands for a shader that
    // compiled without complaint.
    std::string compileLog(const std::string& source, qor::ShaderStageEnum stage)
    {
        return objectTest::logOf([&] {
            m_compiler->compile(qor::String("shader"), qor::String("main"), qor::String(source.c_str()), stage,
                                qor::ShaderStageEnum(0));
        });
    }

    // Null until the set-up succeeds, which the teardown relies on.
    qor::ShadercCompiler* m_compiler = nullptr;
};

} // namespace

TEST_F(VulkanMaterialGLSL, MaterialsBecomeTheShadersOfTheDeviceInterface)
{
    for (const GLSLCase& test : cases()) {
        SCOPED_TRACE(test.m_name);
        qor::IMaterial* material = qor_createObject<qor::IMaterial>();
        ASSERT_NE(nullptr, material);
        qor::VulkanMaterial* deviceMaterial = new qor::VulkanMaterial();
        // The conversion reads the material through the device material, so the link is set before
        // converting. The build step then fills nodes and, where needed, the texture slots.
        deviceMaterial->setSystemResource(material);
        test.m_build(material, deviceMaterial->m_imageTextureIndices);
        qor::String vertex, fragment;
        // Every case is within the bounds, cycles included: no WARNING.
        bool_t converted = 0;
        EXPECT_EQ("", objectTest::logOf([&] {
                      converted =
                          qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(deviceMaterial, vertex, fragment);
                  }));
        EXPECT_TRUE(converted);
        const std::string vertexText(vertex.m_data), fragmentText(fragment.m_data);
        // Failed searches print the text they looked for; for fragment shaders the whole source is
        // added.
        for (const std::string& line : test.m_vertexHolds) EXPECT_NE(std::string::npos, vertexText.find(line)) << line;
        for (const std::string& line : test.m_fragmentHolds)
            EXPECT_NE(std::string::npos, fragmentText.find(line)) << line << "\n---\n" << fragmentText;
        for (const std::string& text : test.m_absent) {
            EXPECT_EQ(std::string::npos, vertexText.find(text)) << text;
            EXPECT_EQ(std::string::npos, fragmentText.find(text)) << text;
        }
        // The twin without the glyph mask is the same text with the mask step alone left out.
        qor::String unmasked;
        // npos means that the material has no mask, and this one value decides below what is
        // expected of the twin.
        const size_t mask = fragmentText.find(GLYPH_MASK_STEP);
        // The conversion answers true only if there was a mask to leave out, so a caller can tell
        // from the result whether a second shader exists.
        EXPECT_EQ(mask != std::string::npos,
                  bool(qor::VulkanGraphicsDevice::convertMaterialToUnmaskedFragmentGLSL(deviceMaterial, unmasked)));
        // Where no twin is made the string may have no text, and building a std::string from a
        // null pointer is undefined.
        const std::string unmaskedText(unmasked.m_data != nullptr ? unmasked.m_data : "");
        // The step is erased from a copy, so fragmentText stays whole for the compiler further
        // down.
        EXPECT_EQ(mask == std::string::npos ? "" : std::string(fragmentText).erase(mask, GLYPH_MASK_STEP.size()),
                  unmaskedText);
        if (test.m_compiles) {
            EXPECT_EQ("", compileLog(vertexText, qor::SHADER_STAGE_VERTEX)) << vertexText;
            EXPECT_EQ("", compileLog(fragmentText, qor::SHADER_STAGE_FRAGMENT)) << fragmentText;
            // A material without a mask has no twin, and there is nothing to compile.
            if (!unmaskedText.empty()) {
                EXPECT_EQ("", compileLog(unmaskedText, qor::SHADER_STAGE_FRAGMENT)) << unmaskedText;
            }
        }
        // Both references belong to this round and are given back before the next case makes its
        // own pair.
        deviceMaterial->release();
        material->release();
    }
    // No device material, or one without its material: the empty material's text.
    qor::VulkanMaterial* empty = new qor::VulkanMaterial();
    // The cast gives both list entries the same pointer type, without which the loop's list could
    // not be deduced.
    for (qor::VulkanMaterial* material : {static_cast<qor::VulkanMaterial*>(nullptr), empty}) {
        qor::String vertex, fragment;
        EXPECT_TRUE(qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(material, vertex, fragment));
        EXPECT_NE(std::string::npos, std::string(fragment.m_data).find("    vec4 outColor = vec4(0, 0, 0, 1);\n"));
    }
    empty->release();
}

// Graphs a file can hold whose expressions would never end (or overflow the stack, or the
// compiler's) are cut at the bounds: one WARNING naming the material, and the fragment shader of a
// material without nodes.
TEST_F(VulkanMaterialGLSL, GraphsBeyondTheBoundsGiveOneWarningAndTheEmptyExpression)
{
    using Graph = std::function<qor::IObject*(qor::IMaterial*)>;
    // 1 << 20 is 1048576, the bound on characters, so this name is one character too long even
    // before its brackets are added.
    const std::string oversizedName((1u << 20) + 1, 'f');
    // The graphs aim at different bounds. The chain of 1025 has only about 2050 inputs and short
    // text, so depth alone stops it, one past 1024. The last entry is a single node and can only
    // fail on its length.
    const std::vector<std::pair<const char*, Graph> > hostile = {
        {"a chain of 100,000 operators",
         [](qor::IMaterial* material) { return chainOf(material, 100000, nullptr, scalar(material, 1)); }},
        {"a chain one longer than the depth bound",
         [](qor::IMaterial* material) { return chainOf(material, 1025, "normalize", scalar(material, 1)); }},
        {"a ladder of depth 40, each node twice the input of the one above",
         [](qor::IMaterial* material) {
             // Written out, each level doubles the one below: 40 levels give 2 to the 40th, about
             // 1.1 trillion, leaves. The depth of 40 is far within its bound, so the count of
             // inputs or characters has to stop it.
             std::vector<qor::IObject*> ladder = countedNodes(material, 40, nullptr, qor::OPERATOR_PRODUCT);
             qor::IObject* leaf = scalar(material, 2);
             for (size_t index = 0; index < ladder.size(); ++index) {
                 qor::IObject* next = index + 1 < ladder.size() ? ladder[index + 1] : leaf;
                 bindInputs(ladder[index], {next, next}, false);
             }
             return ladder.front();
         }},
        {"16 nodes each naming all 16",
         [](qor::IMaterial* material) {
             // Leaving out repeated nodes does not tame this graph. From the first node the other
             // 15 can follow in any order, which is 15 factorial or about 1.3 trillion paths, none
             // of them deeper than 16 nodes.
             std::vector<qor::IObject*> dense = countedNodes(material, 16, "max");
             for (qor::IObject* node : dense) bindInputs(node, dense, false);
             return dense.front();
         }},
        {"a name longer than the text bound",
         [&oversizedName](qor::IMaterial* material) { return function(material, oversizedName.c_str(), {}); }},
    };
    qor::String emptyVertex, emptyFragment;
    // The text for no material at all serves as the reference for what a refused graph must leave
    // behind.
    qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(nullptr, emptyVertex, emptyFragment);
    for (const auto& test : hostile) {
        SCOPED_TRACE(test.first);
        qor::IMaterial* material = qor_createObject<qor::IMaterial>();
        // The name is part of the expected warning, in quotes after the address.
        material->setName("Hostile");
        useAsBase(material, test.second(material));
        qor::VulkanMaterial* deviceMaterial = new qor::VulkanMaterial();
        deviceMaterial->setSystemResource(material);
        qor::String vertex, fragment, unmasked;
        char expected[512];
        // The message is the same whichever bound was passed: it lists all three and does not say
        // which one applied.
        std::snprintf(expected, sizeof(expected),
                      "static bool_t qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(qor::VulkanMaterial*, "
                      "qor::String&, qor::String&): Material:0x%" PRIxPTR " \"Hostile\" has a node expression deeper than 1024 "
                      "inputs, of more than 65536 inputs or more than 1048576 characters. It is left empty\n",
                      reinterpret_cast<uintptr_t>(material));
        EXPECT_EQ(expected, objectTest::logOf([&] {
                      qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(deviceMaterial, vertex, fragment);
                  }));
        // The whole shader is compared, so no half-written expression or helper function may
        // remain from the refused graph.
        EXPECT_STREQ(emptyFragment.m_data, fragment.m_data);
        // The twin of the same material says nothing more.
        EXPECT_EQ("", objectTest::logOf([&] {
                      qor::VulkanGraphicsDevice::convertMaterialToUnmaskedFragmentGLSL(deviceMaterial, unmasked);
                  }));
        deviceMaterial->release();
        material->release();
    }

    // The deepest chain within the bounds is written in full, and the compiler takes it.
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    // normalize returns the type of its argument, so a leaf with four components keeps every level
    // a vec4 that can be assigned to outColor. A scalar leaf would not fit.
    auto* leaf = addNode<qor::Vector4MaterialNode>(material);
    leaf->getMutableValue().staticValue = qor::Vector4<float>(1, 2, 3, 4);
    std::vector<qor::IObject*> chain = countedNodes(material, 1024, "normalize");
    // Each node gets one input here, unlike in chainOf, because normalize takes one argument and
    // this text must compile. 1024 nodes are exactly the depth allowed.
    for (size_t index = 0; index < chain.size(); ++index)
        bindInputs(chain[index], {index + 1 < chain.size() ? chain[index + 1] : leaf}, false);
    useAsBase(material, chain.front());
    qor::VulkanMaterial* deviceMaterial = new qor::VulkanMaterial();
    deviceMaterial->setSystemResource(material);
    qor::String vertex, fragment;
    EXPECT_EQ("", objectTest::logOf([&] {
                  qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(deviceMaterial, vertex, fragment);
              }));
    // The expected line is built without recursion: 1024 openings of 10 characters, the 16
    // characters of the leaf and 1024 closing brackets make 11280, far below the bound on
    // characters.
    std::string deepest = "    vec4 outColor = ";
    for (size_t index = 0; index < chain.size(); ++index) deepest += "normalize(";
    deepest += "vec4(1, 2, 3, 4)" + std::string(chain.size(), ')') + ";\n";
    EXPECT_NE(std::string::npos, std::string(fragment.m_data).find(deepest));
    // The depth bound is of use only if the compiler itself copes with an expression this deep, so
    // the longest accepted chain is really compiled.
    EXPECT_EQ("", compileLog(fragment.m_data, qor::SHADER_STAGE_FRAGMENT));
    deviceMaterial->release();
    material->release();
}

} // namespace vulkanMaterialGLSLTests
