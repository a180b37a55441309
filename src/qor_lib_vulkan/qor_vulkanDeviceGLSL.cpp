/*
 * Turns a material and its node graph into the GLSL text of a vertex and a fragment shader. One
 * generator serves one conversion: it writes the vertex shader first, which sets flags about the
 * vertex attributes, then the fragment declarations, which fetch the uniform entries, and then one
 * record per supported node. Only after that can the stage expressions be solved, because solving
 * looks up those records and follows their inputs. The solved expressions end up in the fragment
 * main function, with an optional lighting function written before it. Two device methods drive
 * this, one for the shader pair and one for a fragment shader without the glyph-mask step.
 */
#include "qor_vulkanDevice.h"
#include "qor_vulkanMaterial.h"

#include "qor_classGUIDs.h"
#include "qor_objectReference.h"
#include "qor_sortedMap.h"
#include "qor_valueControls.h"
#include "qor_vertexAttributeInfo.h"
#include "qor_vulkanValueTypes.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qor {

namespace {

// Marks a control that is tied to no uniform or attribute slot, so its static value applies.
// Texture nodes use the same value for a texture coordinate index that is not set.
const uint32_t UNBOUND = 0xFFFFFFFEu;

const char* const CONVERT_SIGNATURE =
    "static bool_t qor::VulkanGraphicsDevice::convertMaterialToGLSLCode(qor::VulkanMaterial*, qor::String&, "
    "qor::String&)";

// Bounds on one expression, so that any graph a file can hold is written promptly: nested calls
// beyond a few thousand overflow the compiler's stack, and shared inputs are written out again at
// each use, which doubles the text per level of a ladder.
const size_t MAX_EXPRESSION_DEPTH = 1024;       // calls and operators open on one input path
const size_t MAX_EXPRESSION_INPUTS = 65536;     // inputs followed, repeats included
const size_t MAX_EXPRESSION_TEXT = 1u << 20;    // characters written, also those taken back

// Holds at most 255 characters and cuts the rest, so shader code and solved expressions are
// appended with + and never passed through here.
std::string formatted(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

// Copies by length, and turns a string without data into an empty one, so callers can append the
// result without a null test.
std::string text(const String& value) { return value.m_data != nullptr ? std::string(value.m_data, value.getLength()) : ""; }

// The index is the numeric attribute format, and writeVertexShader tests the same numbers: 1 for
// the normal, 2 and 3 for tangent and bitangent, 7 to 14 for texture coordinates, 15 to 17 for
// bones. A change of order here must be made there too.
const char* vertexInputName(int format)
{
    static const char* const NAMES[] = {"Position",  "Normal",    "Tangent",    "Bitangent", "Color1",    "Color2",
                                        "ForCoord",  "TexCoord1", "TexCoord2",  "TexCoord3", "TexCoord4", "TexCoord5",
                                        "TexCoord6", "TexCoord7", "TexCoord8",  "BoneWeight", "BoneIndex", "BoneTotal"};
    return format >= 0 && format < 18 ? NAMES[format] : "unknown";
}

// What the node pass records for one node: a value (kind 0), a call (1) or an operator (2 to 5) over
// its inputs.
struct MaterialNodeOutput {
    // A literal or uniform reference for a value, the function name for a call, and empty for an
    // operator, which is how solve tells the last two apart when it closes them.
    std::string m_text;
    // Also the index into the SEPARATORS table in solve, so kind 4 joins its inputs with " * ".
    uint32_t m_kind = 0;
    // Kept in argument order, nulls included. They are resolved through m_outputs only when
    // solved, so a node may be recorded before its inputs are.
    std::vector<IObject*> m_inputs;
    // Being written: met again on its own input path, it closes a cycle.
    bool m_onPath = false;
};

// Meant for a single generate call: the attribute flags and the node records build up and are not
// reset.
class GLSLGenerator {
public:
    GLSLGenerator(IMaterial* material, const VulkanTextureSlots& slots) : m_material(material), m_slots(slots) {}

    // glyphMask false leaves out the glyph-mask step of the fragment shader.
    void generate(std::string& vertex, std::string& fragment, bool glyphMask = true);
    // Whether the fragment shader has the glyph-mask step (known once generated).
    bool hasGlyphMask() const { return !m_hasTexCoords; }
    // Whether an expression went beyond the bounds and was left empty.
    bool exceededBounds() const { return m_exceededBounds; }

private:
    void writeVertexShader(std::string& out);
    void writeFragmentHead(std::string& out);
    void passNodes(std::string& out);
    std::string solve(IObject* node);
    std::string expressionOf(const ExpressionNodeReference<IMaterialNode>& reference)
    {
        return solve(reference.getObject());
    }
    // Records a node that holds either a constant or a uniform reference. T must be laid out as at
    // least that many consecutive floats, and format must take the same number of values.
    template <class Node, typename T>
    void valueNode(IObject* object, const char* format, int components);
    void recordInputs(MaterialNodeOutput& output, const Array<ObjectInputGUIDReference>& inputs);

    // May be null; each use tests for it, and the result is then a default pair of shaders.
    IMaterial* m_material;
    // Held by reference, so the slot map must outlive the generator.
    const VulkanTextureSlots& m_slots;
    // All but m_hasUniforms are found while the vertex shader is written. The fragment side reads
    // them to declare matching inputs, so the vertex shader must come first even when its text is
    // not wanted.
    bool m_hasBones = false, m_hasTexCoords = false, m_hasNormal = false, m_hasTangents = false, m_hasUniforms = false;
    bool m_hasLayout = false;
    bool m_exceededBounds = false;
    IUniformBufferDescriptor* m_uniforms = nullptr;
    IArrayOfObjects* m_uniformEntries = nullptr;
    // Keyed by the same IObject pointer that the inputs hold. While solve runs nothing is
    // inserted, and it keeps pointers to the records in its frames.
    std::unordered_map<IObject*, MaterialNodeOutput> m_outputs;
};

// Besides writing the text, this scans the vertex layout and sets the attribute flags that the
// rest of the generator depends on.
void GLSLGenerator::writeVertexShader(std::string& out)
{
    out += "#version 450\n\n";
    IVertexAttributesLayout* layout = m_material != nullptr ? m_material->getVertexAttributesLayout() : nullptr;
    // A layout without descriptors counts as no layout and gets the default inputs below.
    m_hasLayout = layout != nullptr && layout->getVertexAttributesDescriptors().getSize() != 0;
    if (m_hasLayout) {
        const VertexAttributeInfoMap& attributes = layout->getVertexAttributesDescriptors();
        for (auto it = attributes.beginConst(); it != attributes.endConst(); ++it) {
            const int format = static_cast<int>(it->m_second.format);
            // The flags gather over all attributes, so one match anywhere in the layout is enough.
            m_hasBones |= format >= 15 && format <= 17;
            m_hasTexCoords |= format >= 7 && format <= 14;
            m_hasNormal |= format == 1;
            m_hasTangents |= format == 2 || format == 3;
            out += formatted("layout(location = %u) in %s in%s;\n", it->m_first,
                             getVulkanValueTypeInfo(it->m_second.type).m_glslType, vertexInputName(format));
        }
    } else {
        // The default inputs leave m_hasTexCoords false, even though two coordinate sets are
        // declared. That is what turns on the glyph mask, with the second set as its coordinates.
        out += "layout(location = 0) in vec3 inPosition;\n"
               "layout(location = 7) in vec2 inTexCoord1;\n"
               "layout(location = 8) in vec2 inTexCoord2;\n";
    }
    out += "\n";
    out += "layout(binding = 0) uniform EnvironmentUBO\n{\n    mat4 projectionMatrix;\n    mat4 worldViewMatrix;\n"
           "    float time;\n} environment;\n\n";
    out += "layout(binding = 1) uniform TransformUBO\n{\n    mat4 modelMatrix;\n    mat4 normalMatrix;\n} transform;\n\n";
    out += "layout(std140, binding = 3) buffer BonesMatricesSSBO\n{\n    mat4 bonesMatrices[];\n};\n";
    out += "layout (location = 0) out vec2 outUV;\n";
    // The fragment head declares its inputs under the same conditions, since locations and types
    // must agree between the two stages.
    if (!m_hasTexCoords) out += "layout (location = 1) out vec2 outMaskUV;\n";
    out += "layout (location = 2) out vec3 outNormal;\nlayout (location = 3) out vec3 outEyePos;\n";
    if (m_hasTangents) out += "layout (location = 4) out mat3 outTbnMatrix;\n";
    out += "\nout gl_PerVertex\n{\n    vec4 gl_Position;\n};\n\n";
    // The matrix fills bytes 0 to 63 and the flag 64 to 67. The fragment shader's own push
    // constant therefore starts at 68.
    out += "layout(push_constant) uniform PushConsts {\n    layout(offset = 0) mat4 transformMatrix;\n"
           "    layout(offset = 64) uint applyTransform;\n} pushConsts;\n\n";
    out += "void main()\n{\n    vec3 lightDir = normalize(vec3(1, 1, 1));\n";
    if (!m_hasBones) {
        out += "    vec4 vertexPosition = vec4(inPosition, 1);\n";
        if (m_hasNormal) out += "    vec3 vertexNormal = inNormal;\n";
        if (m_hasTangents) out += "    vec3 vertexTangent = inTangent;\n    vec3 vertexBitangent = inBitangent;\n";
    } else {
        const std::string N = m_hasNormal ? "x" : "", T = m_hasTangents ? "x" : "";
        out += "    vec4 vertexPosition;\n";
        if (m_hasNormal) out += "    vec3 vertexNormal;\n";
        if (m_hasTangents) out += "    vec3 vertexTangent;\n    vec3 vertexBitangent;\n";
        // The sums start at zero because each bone adds its weighted share. A vertex with a bone
        // total of 0 takes the else branch and keeps its plain position.
        out += "    if (inBoneTotal > 0) {\n        vertexPosition = vec4(0, 0, 0, 0);\n";
        if (m_hasNormal) out += "        vertexNormal = vec3(0, 0, 0);\n";
        if (m_hasTangents) out += "        vertexTangent = vec3(0, 0, 0);\n        vertexBitangent = vec3(0, 0, 0);\n";
        out += "        \n        uvec4 curIndex = inBoneIndex;\n        vec4 curWeight = inBoneWeight;\n        \n";
        out += "        for (uint i = 0; i < inBoneTotal; i++)\n        {\n";
        out += "            mat4 m44 = bonesMatrices[curIndex.x];\n            \n";
        out += "            vertexPosition += m44 * vec4(inPosition, 1) * curWeight.x;\n            \n";
        // Directions must turn with the bone but not move with it, so only the upper 3x3 part is
        // applied to them.
        out += "            mat3 m33 = mat3(m44[0].xyz, m44[1].xyz, m44[2].xyz);\n            \n";
        if (m_hasNormal) out += "            vertexNormal += m33 * inNormal * curWeight.x;\n";
        if (m_hasTangents)
            out += "            vertexTangent += m33 * inTangent * curWeight.x;\n"
                   "            vertexBitangent += m33 * inBitangent * curWeight.x;\n";
        // Rotates both vectors by one place so that .x holds the next bone: indices (5, 7, 2, 0)
        // become (7, 2, 0, 5). After four turns they are back at the start, so a vertex can use at
        // most four distinct bones.
        out += "            \n            curIndex = curIndex.yzwx;\n            curWeight = curWeight.yzwx;\n";
        out += "        }\n    } else {\n        vertexPosition = vec4(inPosition, 1);\n";
        if (m_hasNormal) out += "        vertexNormal = inNormal;\n";
        if (m_hasTangents) out += "        vertexTangent = inTangent;\n        vertexBitangent = inBitangent;\n";
        out += "    }\n";
    }
    out += "    outUV = inTexCoord1.xy;\n";
    // inTexCoord2 exists here only among the default inputs, hence the second test.
    if (!m_hasTexCoords && !m_hasLayout) out += "    outMaskUV = inTexCoord2.xy;\n";
    // The pushed matrix is multiplied on the right, so it acts on the vertex before the model
    // matrix does. The normal matrix is taken from the final product, because the inverse
    // transpose keeps normals perpendicular under uneven scaling.
    out += "    mat4 modelView = environment.worldViewMatrix * transform.modelMatrix;\n"
           "    if (pushConsts.applyTransform != 0) {\n        modelView *= pushConsts.transformMatrix;\n    }\n"
           "    mat4 normalMatrix = transpose(inverse(modelView));\n";
    if (m_hasNormal) out += "    outNormal = normalize(mat3(normalMatrix) * vertexNormal);\n";
    // GLSL fills matrices by column, so each column here holds one coordinate of all three axes.
    // The fragment shader relies on this and multiplies with the vector on the left.
    if (m_hasTangents)
        out += "    vec3 tangent = normalize(mat3(normalMatrix) * vertexTangent);\n"
               "    vec3 bitangent = normalize(mat3(normalMatrix) * vertexBitangent);\n"
               "    outTbnMatrix = mat3(tangent.x, bitangent.x, outNormal.x,\n"
               "                        tangent.y, bitangent.y, outNormal.y,\n"
               "                        tangent.z, bitangent.z, outNormal.z);\n";
    // The eye is the origin of view space, so the negated position points from the surface to the
    // eye.
    out += "    vec4 pos = modelView * vertexPosition;\n    outEyePos = -vec3(pos);\n"
           "    vec4 lightPos = vec4(lightDir, 1) * modelView;\n"
           "    gl_Position = environment.projectionMatrix * pos;\n}\n";
}

// Declares everything the node functions and main refer to, and fetches the uniform entries that
// valueNode reads later. It must run after writeVertexShader and before passNodes.
void GLSLGenerator::writeFragmentHead(std::string& out)
{
    out += "#version 450\n\n";
    out += "layout(binding = 0) uniform EnvironmentUBO\n{\n    mat4 projectionMatrix;\n    mat4 worldViewMatrix;\n"
           "    float time;\n} environment;\n\n";
    m_uniforms = m_material != nullptr ? m_material->getUniformBufferDescriptor() : nullptr;
    m_uniformEntries = m_uniforms != nullptr ? m_uniforms->getUniformDescriptors() : nullptr;
    m_hasUniforms = m_uniformEntries != nullptr;
    // The block is opened only at the first usable entry, because GLSL does not allow a uniform
    // block without members.
    bool opened = false;
    for (unsigned long index = 0; m_hasUniforms && index < m_uniformEntries->getSize(); ++index) {
        IObject* entry = m_uniformEntries->get(static_cast<unsigned int>(index));
        IVariableDescriptorAbstract* descriptor = dynamic_cast<IVariableDescriptorAbstract*>(entry);
        if (descriptor == nullptr) continue;
        const char* type = getVulkanValueTypeInfo(descriptor->getClassVariableTypeEnum()).m_glslType;
        // A type without a GLSL name is left out of the block.
        if (std::string(type) == "unknown") continue;
        if (!opened) out += formatted("layout(binding = 2) uniform %s\n", text(m_uniforms->getTypeName()).c_str()) + "{\n";
        opened = true;
        out += std::string("    ") + type + " " + text(descriptor->getName()) + ";\n";
    }
    if (opened) out += formatted("} %s;\n", text(m_uniforms->getName()).c_str()) + "\n";
    // Binding 4 is the mask. Bindings 0 to 3 belong to the environment, transform, material
    // uniform and bone blocks.
    out += formatted("layout (binding = %u) uniform sampler2D imageTextureMask%u;\n\n", 4u, 1u);
    // Material textures follow the mask: slot 0 becomes imageTexture1 at binding 5, slot 1 becomes
    // imageTexture2 at binding 6. passNodes derives the same names from the same slots.
    for (auto it = m_slots.beginConst(); it != m_slots.endConst(); ++it)
        out += formatted("layout (binding = %u) uniform sampler2D imageTexture%u;\n\n", it->m_second + 5, it->m_second + 1);
    out += "layout (location = 0) in vec2 inUV;\n";
    if (!m_hasTexCoords) out += "layout (location = 1) in vec2 inMaskUV;\n";
    out += "layout (location = 2) in vec3 inNormal;\nlayout (location = 3) in vec3 inEyePos;\n";
    if (m_hasTangents) out += "layout (location = 4) in mat3 inTbnMatrix;\n";
    out += "\nlayout(push_constant) uniform PushConsts {\n    layout(offset = 68) uint useTextureMask;\n} pushConsts;\n\n"
           "layout(location = 0) out vec4 outFragColor;\n\n";
}

template <class Node, typename T>
void GLSLGenerator::valueNode(IObject* object, const char* format, int components)
{
    Node* node = dynamic_cast<Node*>(object);
    if (node == nullptr) return;
    const UniformControl<T>& control = node->getValue();
    MaterialNodeOutput output;
    if (control.uniformID == UNBOUND) {
        // Reads the constant as plain floats. Unused places in v stay zero and are ignored by the
        // format, so values 0.5 and 2 with "vec2(%g, %g)" give "vec2(0.5, 2)".
        const float* values = reinterpret_cast<const float*>(&control.staticValue);
        double v[4] = {};
        for (int index = 0; index < components; ++index) v[index] = values[index];
        output.m_text = formatted(format, v[0], v[1], v[2], v[3]);
    } else if (m_hasUniforms && control.uniformID < m_uniformEntries->getSize()) {
        IVariableDescriptorAbstract* entry =
            dynamic_cast<IVariableDescriptorAbstract*>(m_uniformEntries->get(control.uniformID));
        output.m_text = text(m_uniforms->getName()) + "." + (entry != nullptr ? text(entry->getName()) : "");
    } else {
        return;
    }
    m_outputs[object] = std::move(output);
}

void GLSLGenerator::recordInputs(MaterialNodeOutput& output, const Array<ObjectInputGUIDReference>& inputs)
{
    for (unsigned long index = 0; index < inputs.getSize(); ++index) output.m_inputs.push_back(inputs[index].getObject());
}

// Writes a GLSL function for each texture node it can use and records every supported node for
// solve. The order of the map does not matter, since no expression is built until all records
// exist.
void GLSLGenerator::passNodes(std::string& out)
{
    IHashMapOfObjects<guid_t>* nodes = m_material != nullptr ? m_material->getNodes() : nullptr;
    if (nodes == nullptr) return;
    unsigned int programs = 0, images = 0;
    for (auto it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        IObject* object = it->m_second;
        // Null is never used as a key, so a null input finds no record and writes nothing.
        if (object == nullptr) continue;
        const guid_t& guid = object->getClassGUID();
        if (guid == QOR_SCALAR_MATERIAL_NODE_CLASS_GUID) {
            valueNode<IScalarMaterialNode, float>(object, "%g", 1);
        } else if (guid == QOR_VECTOR2_MATERIAL_NODE_CLASS_GUID) {
            valueNode<IVector2MaterialNode, Vector2<float> >(object, "vec2(%g, %g)", 2);
        } else if (guid == QOR_VECTOR3_MATERIAL_NODE_CLASS_GUID) {
            valueNode<IVector3MaterialNode, Vector3<float> >(object, "vec3(%g, %g, %g)", 3);
        } else if (guid == QOR_VECTOR4_MATERIAL_NODE_CLASS_GUID) {
            valueNode<IVector4MaterialNode, Vector4<float> >(object, "vec4(%g, %g, %g, %g)", 4);
        } else if (guid == QOR_COLOR_RGB_MATERIAL_NODE_CLASS_GUID) {
            valueNode<IColorRGBMaterialNode, ColorRGB<float> >(object, "vec3(%g, %g, %g)", 3);
        } else if (guid == QOR_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID) {
            valueNode<IColorRGBAMaterialNode, ColorRGBA<float> >(object, "vec4(%g, %g, %g, %g)", 4);
        } else if (guid == QOR_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            IShaderProgramTexture2DMaterialNode* node = dynamic_cast<IShaderProgramTexture2DMaterialNode*>(object);
            if (node == nullptr) continue;
            const std::string name = formatted("shaderProgramTexture2DMaterialNode%u", ++programs);
            // Without texture coordinates among the attributes, a node that asks for a set returns
            // plain white, which leaves a product unchanged. Its own shader code is then left out
            // as well.
            const bool white = !m_hasTexCoords && node->getTexCoordIndex() != UNBOUND;
            // The node's code goes before the wrapper because GLSL needs a function declared
            // before it is called.
            if (!white) out += "\n" + text(node->getShaderCode()) + "\n";
            out += "vec4 " + name + "()\n{\n";
            if (white) {
                out += "    return vec4(1, 1, 1, 1);\n";
            } else {
                const RectSize<float>& size = node->getTextureSize();
                out += formatted("    vec2 size = vec2(%d, %d);\n", static_cast<int>(size.width),
                                 static_cast<int>(size.height));
                const std::string function = text(node->getMainFunction());
                // The node's main function takes its coordinate in pixels. If inUV is not in
                // pixels already, it is scaled first: 0.5 with a size of 256 becomes 128.
                out += node->hasTexCoordInPixels()
                           ? formatted("    return %s(inUV, size);\n", function.c_str())
                           : formatted("    return %s(vec2(inUV.x * size.x, inUV.y * size.y), size);\n", function.c_str());
            }
            out += "}\n\n";
            MaterialNodeOutput output;
            output.m_text = name;
            output.m_kind = 1;
            m_outputs[object] = std::move(output);
        } else if (guid == QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) {
            IImageTexture2DMaterialNode* node = dynamic_cast<IImageTexture2DMaterialNode*>(object);
            if (node == nullptr) continue;
            const AttributeControl<ObjectGUIDReference>& texture = node->getTexture();
            // A bound attribute slot overrides the static texture, which is then null in the
            // lookup key. The key must be formed the same way as those in the slot map.
            ITexture* staticTexture =
                texture.attributeSlot == UNBOUND ? dynamic_cast<ITexture*>(texture.staticValue.getObject()) : nullptr;
            auto found = m_slots.findConst(Pair<ITexture*, unsigned int>(staticTexture, texture.attributeSlot));
            // A texture without a slot has no sampler declared, so no function is written that
            // would refer to one.
            if (found == m_slots.endConst()) continue;
            const unsigned int slot = found->m_second + 1;
            const std::string name = formatted("imageTexture2DMaterialNode%u", ++images);
            out += "vec4 " + name + "()\n{\n";
            if (!m_hasTexCoords && node->getTexCoordIndex() != UNBOUND)
                out += "    return vec4(1, 1, 1, 1);\n";
            else if (node->hasTexCoordInPixels())
                out += formatted("    vec2 size = textureSize(imageTexture%u, 0);\n", slot) +
                       formatted("    return texture(imageTexture%u, vec2(inUV.x / size.x, inUV.y / size.y), 0);\n", slot);
            else
                out += formatted("    return texture(imageTexture%u, vec2(inUV.x, inUV.y), 0);\n", slot);
            out += "}\n\n";
            MaterialNodeOutput output;
            output.m_text = name;
            output.m_kind = 1;
            m_outputs[object] = std::move(output);
        } else if (guid == QOR_OPERATOR_MATERIAL_NODE_CLASS_GUID) {
            IOperatorMaterialNode* node = dynamic_cast<IOperatorMaterialNode*>(object);
            if (node == nullptr) continue;
            MaterialNodeOutput output;
            // The operator's numeric value is used directly as the kind, so its numbering must
            // match SEPARATORS. The text stays empty.
            output.m_kind = static_cast<uint32_t>(node->getOperator());
            recordInputs(output, node->getInputs());
            m_outputs[object] = std::move(output);
        } else if (guid == QOR_FUNCTION_MATERIAL_NODE_CLASS_GUID) {
            IFunctionMaterialNode* node = dynamic_cast<IFunctionMaterialNode*>(object);
            if (node == nullptr) continue;
            MaterialNodeOutput output;
            output.m_text = text(node->getFunctionName());
            output.m_kind = 1;
            recordInputs(output, node->getInputs());
            m_outputs[object] = std::move(output);
        }
    }
}

// The expression of node: its text, and for calls and operators the non-empty expressions of its
// inputs, joined, in parentheses. Written into one text from an explicit stack, so that the file
// chooses no recursion depth and an operand that turns out empty is simply taken back.
std::string GLSLGenerator::solve(IObject* node)
{
    // Indexed by m_kind: nothing for a value, a comma for call arguments, then the four operators.
    static const char* const SEPARATORS[] = {"", ", ", " + ", " - ", " * ", " / "};
    // One open call or operator. Places are kept as offsets, since the expression may be
    // reallocated as it grows.
    struct Frame {
        MaterialNodeOutput* m_output;
        size_t m_start;            // where the node's text begins
        size_t m_nextInput;
        unsigned long m_operands;  // non-empty operands written
        size_t m_operandStart;     // where the pending operand's separator begins
        size_t m_operandText;      // where its text begins
        bool m_pending;
    };
    std::string expression;
    std::vector<Frame> path;
    // Neither count goes down when text is taken back, so they limit the work done and not just
    // the size of the result.
    size_t inputs = 0, written = 0;
    bool bounded = true;
    // Writes the node's text and, for a call or an operator, opens its frame. No record, or a node
    // already on the path (a cycle), writes nothing.
    auto enter = [&](IObject* input) {
        // Counted before the lookup, so null and unrecorded inputs use up the bound too.
        bounded = ++inputs <= MAX_EXPRESSION_INPUTS;
        auto found = m_outputs.find(input);
        if (!bounded || found == m_outputs.end() || found->second.m_onPath) return;
        MaterialNodeOutput& output = found->second;
        // The extra character accounts for an opening parenthesis; a value is charged for it as
        // well.
        written += output.m_text.size() + 1;
        // Tested before anything is appended. A value opens no frame, so the depth bound does not
        // apply to it.
        bounded = written <= MAX_EXPRESSION_TEXT && (output.m_kind == 0 || path.size() < MAX_EXPRESSION_DEPTH);
        if (!bounded) return;
        const size_t start = expression.size();
        expression += output.m_text;
        if (output.m_kind == 0) return;
        expression += '(';
        output.m_onPath = true;
        path.push_back(Frame{&output, start, 0, 0, 0, 0, false});
    };
    enter(node);
    while (bounded && !path.empty()) {
        Frame& frame = path.back();
        MaterialNodeOutput& output = *frame.m_output;
        // The last operand is finished at this point, whether or not it opened a frame. Growth
        // past m_operandText shows that it wrote something.
        if (frame.m_pending) {
            frame.m_pending = false;
            if (expression.size() > frame.m_operandText)
                ++frame.m_operands;
            else
                expression.resize(frame.m_operandStart);
        }
        if (frame.m_nextInput < output.m_inputs.size()) {
            frame.m_operandStart = expression.size();
            // Written only after a first non-empty operand, so dropped leading inputs leave no
            // stray separator.
            if (frame.m_operands > 0 && output.m_kind <= 5) expression += SEPARATORS[output.m_kind];
            written += expression.size() - frame.m_operandStart;
            frame.m_operandText = expression.size();
            frame.m_pending = true;
            // The index is advanced before the call, and frame must not be touched after it,
            // because a push onto path can move the frames.
            enter(output.m_inputs[frame.m_nextInput++]);  // may move frame
            continue;
        }
        // An operator needs two non-empty operands; with fewer, its whole text is removed and its
        // parent sees an empty input. A named call is kept even without arguments, as "name()".
        if (frame.m_operands > 1 || !output.m_text.empty())
            expression += ')';
        else
            expression.resize(frame.m_start);
        // Only nodes still open are barred, so a node shared by two branches is written out in
        // both.
        output.m_onPath = false;
        path.pop_back();
    }
    if (bounded) return expression;
    // The records serve later expressions too. A mark left set would make its node look like a
    // cycle there.
    for (const Frame& frame : path) frame.m_output->m_onPath = false;
    m_exceededBounds = true;
    return "";
}

// The order of these three passes is fixed: attribute flags, then uniform entries, then node
// records. Only then may expressionOf be called.
void GLSLGenerator::generate(std::string& vertex, std::string& fragment, bool glyphMask)
{
    writeVertexShader(vertex);
    writeFragmentHead(fragment);
    passNodes(fragment);

    std::string base;
    IBaseColorMaterialStage* baseStage = m_material != nullptr ? m_material->getBaseColorStage() : nullptr;
    if (baseStage != nullptr && baseStage->isEnabled()) base = expressionOf(baseStage->getInput());
    // A missing, disabled or empty base colour becomes opaque black, so main always has a valid
    // expression.
    if (base.empty()) base = "vec4(0, 0, 0, 1)";

    std::string lighting;
    ILightingMaterialStage* lightingStage = m_material != nullptr ? m_material->getLightingStage() : nullptr;
    // A normal map alone does not turn lighting on; at least one of the three colour inputs must
    // be present.
    if (lightingStage != nullptr && lightingStage->isEnabled() &&
        (lightingStage->getAmbient().getObject() != nullptr || lightingStage->getDiffuse().getObject() != nullptr ||
         lightingStage->getSpecular().getObject() != nullptr)) {
        // Decided by the presence of the input, not by its solved text, so that the parameter list
        // and the argument list keep the same length.
        const bool normalMap = lightingStage->getNormalMap().getObject() != nullptr;
        fragment += "vec4 lightingMaterialStage(vec4 ambient, vec4 diffuse, vec4 specular";
        if (normalMap) fragment += ", vec4 normalMap";
        fragment += ")\n";
        std::string terms[3] = {expressionOf(lightingStage->getAmbient()), expressionOf(lightingStage->getDiffuse()),
                                expressionOf(lightingStage->getSpecular())};
        // An empty argument would break the call, so a zero vector takes its place.
        for (std::string& term : terms)
            if (term.empty()) term = "vec4(0, 0, 0, 0)";
        lighting = "lightingMaterialStage(" + terms[0] + ", " + terms[1] + ", " + terms[2];
        if (normalMap) {
            std::string normal = expressionOf(lightingStage->getNormalMap());
            // An empty normal map is a flat one.
            lighting += ", " + (normal.empty() ? std::string("vec4(0.5, 0.5, 1, 1)") : normal);
        }
        lighting += ")";
        fragment += "{\n    vec3 lightVector = normalize(vec3(-0.3, -0.5, 1));\n    vec3 spec = vec3(0, 0, 0);\n";
        // Maps colours from 0..1 to -1..1, so (0.5, 0.5, 1) becomes (0, 0, 1). With the vector on
        // the left, each result component is a dot product with a matrix column, and this flat
        // normal yields the vertex normal. Without tangents the map is passed but not used.
        fragment += normalMap && m_hasTangents ? "    vec3 normal = normalize(normalMap.xyz * 2.0 - 1.0) * inTbnMatrix;\n"
                                               : "    vec3 normal = normalize(inNormal);\n";
        fragment += "    float intensity = max(dot(normal, lightVector), 0.0);\n    if (intensity >= 0.0) {\n"
                    "        vec3 halfVector = normalize(lightVector + normalize(inEyePos));\n";
        fragment += formatted("        float specVal = pow(max(dot(halfVector, normal), 0.0), %g) * %g;\n",
                              static_cast<double>(lightingStage->getShininess()),
                              static_cast<double>(lightingStage->getStrength()));
        // Ambient is added to the light intensity and the sum is capped at 1 before it scales the
        // diffuse colour: 0.7 and 0.5 give 1, not 1.2.
        fragment += "        spec = specular.xyz * specVal;\n    }\n"
                    "    return vec4(spec + diffuse.xyz * min(max(dot(normal, lightVector), 0) + ambient.xyz, 1), "
                    "diffuse.w);\n}\n\n";
    }

    fragment += "void main()\n{\n";
    // Lighting text is empty exactly when no lighting function was written, so main calls that
    // function only if it exists.
    if (!lighting.empty())
        fragment += "    vec4 outBaseColor = " + base + ";\n    vec4 outLightingColor = " + lighting +
                    ";\n    vec4 outColor = vec4(outBaseColor.rgb + outLightingColor.rgb, outBaseColor.a * "
                    "outLightingColor.a);\n";
    else
        fragment += "    vec4 outColor = " + base + ";\n";
    // The mask's red channel scales alpha. It comes before the discard test, so pixels the mask
    // hides can be discarded too.
    if (hasGlyphMask() && glyphMask)
        fragment += "    if (pushConsts.useTextureMask == 1) {\n"
                    "        outColor.a *= texture(imageTextureMask1, vec2(inMaskUV.x, inMaskUV.y), 0).r;\n    }\n";
    const float threshold = m_material != nullptr ? m_material->getDiscardAlphaThreshold() : 0.0f;
    // A threshold of 0 or less writes no discard at all.
    if (threshold > 0.0f)
        fragment += formatted("    if (outColor.a < %g) {\n", static_cast<double>(threshold)) + "        discard;\n    }\n";
    fragment += "    outFragColor = outColor;\n}\n";
}

// The generator over the material a device material holds and its texture slots.
GLSLGenerator generatorOf(VulkanMaterial* material)
{
    // Static because the generator keeps a reference to the map it is given; a local one would be
    // gone after the return. For the same reason a non-null material must outlive the generator.
    static const VulkanTextureSlots NO_SLOTS;
    return GLSLGenerator(material != nullptr ? material->getSystemResource(0) : nullptr,
                         material != nullptr ? material->m_imageTextureIndices : NO_SLOTS);
}

} // namespace

// A node that is its own input, directly or through others, gives the empty expression where it
// repeats; so does, as a whole, an expression beyond the bounds.
bool_t VulkanGraphicsDevice::convertMaterialToGLSLCode(VulkanMaterial* material, String& vertexShader,
                                                       String& fragmentShader)
{
    std::string vertex, fragment;
    GLSLGenerator generator = generatorOf(material);
    generator.generate(vertex, fragment);
    if (generator.exceededBounds()) {
        // No null test is needed: the bounds can only be exceeded while solving an expression of a
        // material that exists.
        IMaterial* system = material->getSystemResource(0);
        const char* name = system != nullptr && system->getName().m_data != nullptr ? system->getName().m_data : "";
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", CONVERT_SIGNATURE,
                     "Material:" QOR_ADDRESS_FORMAT
                     " \"%s\" has a node expression deeper than %zu inputs, of more than %zu inputs "
                     "or more than %zu characters. It is left empty",
                     qor_logAddress(system), name,
                     MAX_EXPRESSION_DEPTH, MAX_EXPRESSION_INPUTS, MAX_EXPRESSION_TEXT);
    }
    vertexShader.pushBackUTF8SubString(vertex.data(), vertex.size());
    fragmentShader.pushBackUTF8SubString(fragment.data(), fragment.size());
    return 1;
}

// Silent on bounds: convertMaterialToGLSLCode has said so for the same material.
bool_t VulkanGraphicsDevice::convertMaterialToUnmaskedFragmentGLSL(VulkanMaterial* material, String& fragmentShader)
{
    std::string vertex, fragment;
    GLSLGenerator generator = generatorOf(material);
    // The vertex text is thrown away, but writing it is what sets the attribute flags the fragment
    // shader needs.
    generator.generate(vertex, fragment, false);
    // The answer is known only after generate. Without a mask step both variants would be the same
    // text, so 0 is returned and the output string is left as it was.
    if (!generator.hasGlyphMask()) return 0;
    fragmentShader.pushBackUTF8SubString(fragment.data(), fragment.size());
    return 1;
}

} // namespace qor
