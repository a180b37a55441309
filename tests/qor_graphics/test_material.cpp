// Materials: owned parts made on first use, the application's two materials through every format,
// relocation (enabled stages only, operator inputs at any depth, cycles and very deep chains), copies
// that bind to their own nodes, GUID walks and replacement, and file-borne oddities.
#include "graphics_test_support.h"
#include "qor_material.h"
#include "qor_materialNodes.h"
#include "qor_materialOperatorNodes.h"
#include "qor_materialPatternNodes.h"
#include "qor_materialStages.h"
#include "qor_materialTextureNodes.h"
#include "qor_uniformBuffer.h"
#include "qor_vertexBuffer.h"

#include <cstring>
#include <string>
#include <vector>

namespace materialTests {

namespace {

// Sets only the first and last byte, so GUIDs made with different first bytes never match each
// other. Bytes 4 to 7 are left alone, and the deep-chain test writes its counter there.
guid_t guidOf(unsigned char first, unsigned char last = 0x3c)
{
    guid_t guid = guid_t();
    guid.m_bytes[0] = first;
    guid.m_bytes[15] = last;
    return guid;
}

// No texture object with this GUID is created here; the tests only follow the GUID itself through
// files, copies of the node and the reference walk.
const guid_t WALLPAPER_TEXTURE = guidOf(0xee);

// Registers the interface and implementation pairs the material tests need, so that objects can be
// created by interface and read back from documents by class name. The static helpers build small
// graphs whose links are GUIDs, except for colourMaterial, which binds its stage at once.
class Materials : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it must be called by hand, and before the
        // registrations that use m_data.
        graphicsTest::StartedCore::SetUp();
        using graphicsTest::registerGraphicsClass;
        registerGraphicsClass<qor::IMaterial, qor::Material>(m_data);
        registerGraphicsClass<qor::IDisplacementMaterialStage, qor::DisplacementMaterialStage>(m_data);
        registerGraphicsClass<qor::IBaseColorMaterialStage, qor::BaseColorMaterialStage>(m_data);
        registerGraphicsClass<qor::ILightingMaterialStage, qor::LightingMaterialStage>(m_data);
        registerGraphicsClass<qor::IOpacityMaterialStage, qor::OpacityMaterialStage>(m_data);
        registerGraphicsClass<qor::IEmissiveMaterialStage, qor::EmissiveMaterialStage>(m_data);
        registerGraphicsClass<qor::IColorRGBAMaterialNode, qor::ColorRGBAMaterialNode>(m_data);
        registerGraphicsClass<qor::IImageTexture2DMaterialNode, qor::ImageTexture2DMaterialNode>(m_data);
        registerGraphicsClass<qor::IOperatorMaterialNode, qor::OperatorMaterialNode>(m_data);
        registerGraphicsClass<qor::IFunctionMaterialNode, qor::FunctionMaterialNode>(m_data);
        registerGraphicsClass<qor::ILinearPatternTexture2DMaterialNode, qor::LinearPatternTexture2DMaterialNode>(
            m_data);
        registerGraphicsClass<qor::IVertexAttributesLayout, qor::VertexAttributesLayout>(m_data);
        registerGraphicsClass<qor::IUniformBufferDescriptor, qor::UniformBufferDescriptor>(m_data);
    }

    // Puts node into the material's map under its GUID; the map holds the only reference.
    static void addNode(qor::IMaterial* material, qor::IObject* node)
    {
        // The node arrives with the reference from new, the map adds its own, and the release
        // leaves the map's. The caller's raw pointer therefore stays usable only while the map, or
        // something bound later, holds the node.
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        node->release();
    }

    // A base-colour stage naming node by GUID only.
    static void nameBaseColor(qor::IMaterial* material, const guid_t& node, bool_t enabled)
    {
        qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
        // The null object leaves the input unbound: it carries the GUID and input index 0, and
        // relocateMaterialNodes has to find the node in the map. Naming a GUID that no node has is
        // allowed and simply stays unbound.
        stage->getMutableInput().refObjectInputIndex(nullptr, node, 0);
        stage->setEnabled(enabled);
    }

    // The colour material: one colour node bound to uniform 0, its descriptor "material".
    static qor::IMaterial* colourMaterial()
    {
        qor::IMaterial* material = qor_createObject<qor::IMaterial>();
        auto* node = new qor::ColorRGBAMaterialNode();
        node->getMutableValue().uniformID = 0;
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
        // Passes the node itself as well as its GUID, so this stage is bound without relocation.
        // The copy and round-trip tests rely on that: the source is bound while what they make
        // from it is not.
        stage->getMutableInput().refObjectInputIndex(node, node->getGUID(), 0);
        stage->setEnabled(1);
        qor::IUniformBufferDescriptor* descriptor = material->getMutableUniformBufferDescriptor(0);
        descriptor->setName("material");
        descriptor->setTypeName("materialUBO");
        // One RGBA colour of four floats gives a buffer of 4 * 4 = 16 bytes, the size checked
        // after each round trip.
        descriptor->pushUniformDescriptor(qor_createVariableDescriptor<qor::ColorRGBA<float> >(
            "color", qor::DESCRIPTOR_TYPE_COLOR, "", "", "", "", qor::ColorRGBA<float>()));
        // Released only after the map and the stage have been given the node, since this is the
        // reference that came from new.
        node->release();
        return material;
    }

    // The wallpaper material: one image node naming the wallpaper texture, REPEAT, LINEAR.
    static qor::IMaterial* wallpaperMaterial()
    {
        qor::IMaterial* material = qor_createObject<qor::IMaterial>();
        material->setName("WallpaperDesktopMaterial");
        auto* node = new qor::ImageTexture2DMaterialNode();
        node->getMutableTexture().staticValue.setGUID(WALLPAPER_TEXTURE);
        node->setAbsoluteCoords(0);
        node->setExtend(qor::EXTEND_REPEAT);
        node->setFiltering(qor::FILTERING_LINEAR);
        // Read before addNode hands over the reference, then used to name the node in the stage by
        // GUID alone.
        const guid_t nodeGUID = node->getGUID();
        addNode(material, node);
        nameBaseColor(material, nodeGUID, 1);
        return material;
    }

    // An operator node with the given GUID whose inputs name the given GUIDs.
    static qor::OperatorMaterialNode* operatorNode(const std::vector<guid_t>& inputs)
    {
        // The node keeps the GUID it gets on construction, and callers ask for it with getGUID.
        // The reference from new goes to the caller, who normally passes it on through addNode.
        auto* node = new qor::OperatorMaterialNode();
        qor::Array<qor::ObjectInputGUIDReference>& references = node->getMutableInputs();
        references.resize(inputs.size(), 0, 0);
        // The input index follows the position, so {colour, missing} gives the indices 0 and 1.
        // The objects stay null until relocation.
        for (size_t index = 0; index < inputs.size(); ++index)
            references.getData()[index].refObjectInputIndex(nullptr, inputs[index], static_cast<uint32_t>(index));
        return node;
    }

    // Returns null while the stage names its node by GUID only. The material must already have a
    // base-colour stage, because the pointer is not checked.
    static const qor::IObject* baseColorObject(const qor::IMaterial* material)
    {
        return material->getBaseColorStage()->getInput().getObject();
    }
};

} // namespace

// Follows the ownership of one stage through creation, a second request, clearing and re-creation,
// then checks that clear drops every part set up here. The argument of the getters says whether
// the caller gets a reference of its own: 1 adds one that must be released, 0 does not.
TEST_F(Materials, PartsAreMadeOnFirstMutableUseAndCleared)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(nullptr, material->getBaseColorStage());
    EXPECT_EQ(nullptr, material->getNodes());
    EXPECT_EQ(0.0f, material->getDiscardAlphaThreshold());
    qor::IBaseColorMaterialStage* stage = material->getMutableBaseColorStage(0);
    ASSERT_NE(nullptr, stage);
    EXPECT_FALSE(stage->isEnabled());
    // The count is of references beyond the first: with the material as sole holder it is 0, and
    // the request with 1 below raises it to 1.
    EXPECT_EQ(0u, stage->getRefCount());
    EXPECT_EQ(stage, material->getMutableBaseColorStage(1));
    EXPECT_EQ(1u, stage->getRefCount());
    stage->setEnabled(1);
    // Drops the material's reference only. The one taken by the request with 1 keeps the stage
    // readable until the release below.
    material->clearBaseColorStage();
    EXPECT_EQ(nullptr, material->getBaseColorStage());
    EXPECT_TRUE(stage->isEnabled());  // still alive through the caller's reference
    stage->release();
    // The old stage was enabled, so a disabled one with a null input GUID shows that a new stage
    // was made and the old one was not handed out again.
    qor::IBaseColorMaterialStage* fresh = material->getMutableBaseColorStage(0);
    EXPECT_FALSE(fresh->isEnabled());
    EXPECT_TRUE(qor::isNullGUID(fresh->getInput().getGUID()));
    ASSERT_NE(nullptr, material->getMutableVertexAttributesLayout(0));
    ASSERT_NE(nullptr, material->getMutableUniformBufferDescriptor(0));
    material->setDiscardAlphaThreshold(0.5f);

    // The list is never made on request, and a getter asked for a reference adds one.
    EXPECT_EQ(nullptr, material->getMaterialNodesWithTextures(1));
    // An empty map is enough for relocation to make the list, which then holds no nodes.
    material->getMutableNodes(0);
    material->relocateMaterialNodes();
    qor::IListOfObjects* list = material->getMaterialNodesWithTextures(1);
    ASSERT_NE(nullptr, list);
    // The material's reference counts as 0 and the one added for this caller makes it 1.
    EXPECT_EQ(1u, list->getRefCount());
    list->release();

    // Everything set above must go back to its initial state, including the threshold of 0.5,
    // while the object itself stays a usable material.
    material->clear();
    EXPECT_EQ(nullptr, material->getBaseColorStage());
    EXPECT_EQ(nullptr, material->getVertexAttributesLayout());
    EXPECT_EQ(nullptr, material->getUniformBufferDescriptor());
    EXPECT_EQ(nullptr, material->getNodes());
    EXPECT_EQ(nullptr, material->getMaterialNodesWithTextures());
    EXPECT_EQ(0.0f, material->getDiscardAlphaThreshold());
    EXPECT_TRUE(material->findClassGUID(QOR_RESOURCE_CLASS_GUID));
    material->release();
}

// Sends three materials through each document format: one with a colour node, one with a texture
// node and one with no parts. What is read back must hold GUIDs only, and one relocation must turn
// them into pointers to its own nodes.
TEST_F(Materials, ApplicationMaterialsRoundTripAndNameTheirNodesByGUIDUntilRelocated)
{
    qor::IMaterial* colour = colourMaterial();
    qor::IMaterial* wallpaper = wallpaperMaterial();
    wallpaper->getMutableVertexAttributesLayout(0)->insertVertexAttribute(
        qor::VERTEX_ATTRIBUTE_FORMAT_POSITION, qor::VARIABLE_TYPE_VECTOR3_FLOAT, 0, 1);
    wallpaper->setDiscardAlphaThreshold(0.5f);
    qor::IMaterial* empty = qor_createObject<qor::IMaterial>();
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(colour, format);
        auto* read = dynamic_cast<qor::IMaterial*>(loaded);
        // The fatal assertions guard the lines that dereference the pointer; a failed cast would
        // otherwise crash the run and hide which format was at fault.
        ASSERT_NE(nullptr, read);
        ASSERT_NE(nullptr, read->getNodes());
        ASSERT_EQ(1u, read->getNodes()->getSize());
        auto* node = dynamic_cast<qor::ColorRGBAMaterialNode*>(read->getNodes()->frontConst());
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(0u, node->getValue().uniformID);
        EXPECT_EQ(colour->getNodes()->frontConst()->getGUID(), node->getGUID());
        ASSERT_NE(nullptr, read->getBaseColorStage());
        EXPECT_TRUE(read->getBaseColorStage()->isEnabled());
        EXPECT_EQ(node->getGUID(), read->getBaseColorStage()->getInput().getGUID());
        // The stage of the source was bound to its node, but a document stores the GUID and not
        // the pointer, so the loaded stage starts unbound and the list has not been made.
        EXPECT_EQ(nullptr, baseColorObject(read));
        EXPECT_EQ(nullptr, read->getMaterialNodesWithTextures());
        ASSERT_NE(nullptr, read->getUniformBufferDescriptor());
        EXPECT_STREQ("materialUBO", read->getUniformBufferDescriptor()->getTypeName().m_data);
        EXPECT_EQ(16u, read->getUniformBufferDescriptor()->getBufferSize());
        // The colour material never asked for a vertex layout, and reading must not make one for
        // it.
        EXPECT_EQ(nullptr, read->getVertexAttributesLayout());
        read->relocateMaterialNodes();
        EXPECT_EQ(node, baseColorObject(read));
        ASSERT_NE(nullptr, read->getMaterialNodesWithTextures());
        // Relocation makes the list even when no node uses a texture, so the result is an empty
        // list and not null.
        EXPECT_EQ(0u, read->getMaterialNodesWithTextures()->getSize());
        loaded->release();

        loaded = graphicsTest::roundTrip(wallpaper, format);
        read = dynamic_cast<qor::IMaterial*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("WallpaperDesktopMaterial", read->getName().m_data);
        EXPECT_EQ(0.5f, read->getDiscardAlphaThreshold());
        ASSERT_NE(nullptr, read->getVertexAttributesLayout());
        // One position attribute of three floats takes 3 * 4 = 12 bytes.
        EXPECT_EQ(12u, read->getVertexAttributesLayout()->getStride());
        read->relocateMaterialNodes();
        auto* image = dynamic_cast<const qor::ImageTexture2DMaterialNode*>(baseColorObject(read));
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(WALLPAPER_TEXTURE, image->getTexture().staticValue.getGUID());
        EXPECT_EQ(qor::EXTEND_REPEAT, image->getExtend());
        EXPECT_EQ(qor::FILTERING_LINEAR, image->getFiltering());
        ASSERT_EQ(1u, read->getMaterialNodesWithTextures()->getSize());
        // The list refers to the very node the stage is bound to, not to a copy of it.
        EXPECT_EQ(image, read->getMaterialNodesWithTextures()->frontConst());
        loaded->release();

        // Without a map: "nodes" is a null reference and reads back as no map.
        loaded = graphicsTest::roundTrip(empty, format);
        read = dynamic_cast<qor::IMaterial*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(nullptr, read->getNodes());
        EXPECT_EQ(nullptr, read->getBaseColorStage());
        loaded->release();
    }
    empty->release();
    wallpaper->release();
    colour->release();
}

// Runs relocation on one graph again and again while stages are switched on, so each step shows
// what the last change added. The graph also has an input that names no node in the map.
TEST_F(Materials, RelocationBindsEnabledStagesAndOperatorInputsAtAnyDepth)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    auto* colour = new qor::ColorRGBAMaterialNode();
    auto* image = new qor::ImageTexture2DMaterialNode();
    const guid_t colourGUID = colour->getGUID();
    const guid_t imageGUID = image->getGUID();
    const guid_t missing = guidOf(0x77);
    // outer(inner(colour, missing), image)
    qor::OperatorMaterialNode* inner = operatorNode({colourGUID, missing});
    qor::OperatorMaterialNode* outer = operatorNode({inner->getGUID(), imageGUID});
    const guid_t outerGUID = outer->getGUID();
    addNode(material, colour);
    // The nodes go in out of dependency order: outer comes before both image and inner, which it
    // names. Binding must not depend on a node being listed before its user.
    addNode(material, outer);
    addNode(material, image);
    addNode(material, inner);

    // A disabled base-colour stage stays unbound; the list lists the image node only.
    nameBaseColor(material, outerGUID, 0);
    // The list is filled from the map and not from what the enabled stages reach, so the image is
    // listed although nothing leads to it yet.
    material->relocateMaterialNodes();
    EXPECT_EQ(nullptr, baseColorObject(material));
    ASSERT_EQ(1u, material->getMaterialNodesWithTextures()->getSize());
    EXPECT_EQ(image, material->getMaterialNodesWithTextures()->frontConst());

    material->getMutableBaseColorStage(0)->setEnabled(1);
    qor::ILightingMaterialStage* lighting = material->getMutableLightingStage(0);
    lighting->getMutableLightMap().refObjectInputIndex(nullptr, colourGUID, 4);
    lighting->getMutableInput().refObjectInputIndex(nullptr, colourGUID, 0);
    material->relocateMaterialNodes();
    // Enabling the stage binds nothing by itself; the relocation after it binds the stage, then
    // the inputs of outer, then those of inner.
    EXPECT_EQ(outer, baseColorObject(material));
    EXPECT_EQ(inner, outer->getInputs().getData()[0].getObject());
    EXPECT_EQ(image, outer->getInputs().getData()[1].getObject());
    EXPECT_EQ(colour, inner->getInputs().getData()[0].getObject());
    // An input whose GUID is not in the map keeps its index 1 and its GUID and has a null object,
    // so a later relocation could still bind it.
    EXPECT_EQ(1u, inner->getInputs().getData()[1].getInputIndex());
    EXPECT_EQ(nullptr, inner->getInputs().getData()[1].getObject());
    EXPECT_EQ(missing, inner->getInputs().getData()[1].getGUID());
    // A disabled lighting stage is not relocated; an enabled one binds its references, not its input.
    EXPECT_EQ(nullptr, lighting->getLightMap().getObject());
    lighting->setEnabled(1);
    material->relocateMaterialNodes();
    EXPECT_EQ(colour, lighting->getLightMap().getObject());
    EXPECT_EQ(4u, lighting->getLightMap().getInputIndex());
    // The input names the same colour node as the light map, so its null object is due to the kind
    // of reference and not to a missing node.
    EXPECT_EQ(nullptr, lighting->getInput().getObject());

    // Without a map the list keeps what it listed.
    material->clearNodes();
    material->relocateMaterialNodes();
    ASSERT_NE(nullptr, material->getMaterialNodesWithTextures());
    EXPECT_EQ(1u, material->getMaterialNodesWithTextures()->getSize());
    material->release();
}

// Checks that relocation stops on two kinds of graph that defeat a simple recursive walk: one that
// leads back to itself and one that is extremely deep.
TEST_F(Materials, RelocationEndsOnCyclesAndVeryDeepChains)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    // Two operators naming each other, the first also itself.
    auto* first = new qor::OperatorMaterialNode();
    // The second node needs the GUID of the first, so first is created without inputs and gets
    // them once second exists.
    auto* second = operatorNode({first->getGUID()});
    first->getMutableInputs().resize(2, 0, 0);
    first->getMutableInputs().getData()[0].refObjectInputIndex(nullptr, second->getGUID(), 0);
    first->getMutableInputs().getData()[1].refObjectInputIndex(nullptr, first->getGUID(), 1);
    const guid_t firstGUID = first->getGUID();
    addNode(material, first);
    addNode(material, second);
    nameBaseColor(material, firstGUID, 1);
    material->relocateMaterialNodes();
    EXPECT_EQ(first, baseColorObject(material));
    EXPECT_EQ(second, first->getInputs().getData()[0].getObject());
    // A node already visited must still be bound where it is named again; only the walk into it is
    // cut short. All three links of the cycle are checked for that.
    EXPECT_EQ(first, first->getInputs().getData()[1].getObject());
    EXPECT_EQ(first, second->getInputs().getData()[0].getObject());
    material->release();

    // A chain of 100,000 operators, each naming the next. Their GUIDs are counted, not generated:
    // each takes the prototype's GUID by copy and has it replaced.
    qor::IMaterial* deep = qor_createObject<qor::IMaterial>();
    // A walk with one nested call per node would need 100,000 stack frames here, so this depth is
    // a test of how relocation walks and not just of its result.
    const unsigned int depth = 100000;
    qor::OperatorMaterialNode* prototype = new qor::OperatorMaterialNode();
    // Copies the counter to byte 4 onwards, clear of the two bytes set by guidOf, so each index
    // gives a different GUID.
    auto countedGUID = [](unsigned int index) {
        guid_t guid = guidOf(0x55);
        std::memcpy(guid.m_bytes + 4, &index, sizeof(index));
        return guid;
    };
    std::vector<qor::OperatorMaterialNode*> chain(depth);
    for (unsigned int index = 0; index < depth; ++index) {
        chain[index] = new qor::OperatorMaterialNode();
        chain[index]->copy(prototype);
        qor::HashMap<guid_t, guid_t> renamed;
        // After the copy each node has the prototype's GUID, so one old key serves for all of
        // them; node 7, for example, goes from that GUID to countedGUID(7). This must happen
        // before addNode, which uses the GUID as the map's key.
        renamed.pushBack(prototype->getGUID(), countedGUID(index), nullptr);
        chain[index]->replaceGUIDsWhereAvailable(0, renamed);
    }
    prototype->release();
    // Stops one short of the end: node 99,998 names node 99,999, and the last has no inputs.
    // Writing the condition as index + 1 < depth also avoids subtracting from an unsigned depth.
    for (unsigned int index = 0; index + 1 < depth; ++index) {
        chain[index]->getMutableInputs().resize(1, 0, 0);
        chain[index]->getMutableInputs().getData()[0].refObjectInputIndex(nullptr, countedGUID(index + 1), 0);
    }
    const guid_t head = chain[0]->getGUID();
    // Listed last first, so that the map drops the head last.
    for (unsigned int index = depth; index > 0; --index) addNode(deep, chain[index - 1]);
    nameBaseColor(deep, head, 1);
    deep->relocateMaterialNodes();
    EXPECT_EQ(chain[0], baseColorObject(deep));
    // The last link is bound only if the walk went through the whole chain, so the two ends stand
    // for all the links between.
    EXPECT_EQ(chain[depth - 1], chain[depth - 2]->getInputs().getData()[0].getObject());
    // Releasing is part of the test too, since the bound inputs tie the 100,000 nodes together.
    deep->release();
}

// Read back from a file and relocated, a graph whose inputs form cycles holds references on itself:
// releasing the material frees every node that nothing else holds (the leak check guards it too).
TEST_F(Materials, ReleasingAMaterialFreesTheCyclesOfItsGraph)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    // An operator among its own inputs, and the input of a function that is its input too.
    auto* colour = new qor::ColorRGBAMaterialNode();
    auto* call = new qor::FunctionMaterialNode();
    // The null GUID is a placeholder, because the node's own GUID is known only once it exists;
    // the next line fills it in. The links are sum to sum, call and colour, and call back to sum.
    auto* sum = operatorNode({guid_t(), call->getGUID(), colour->getGUID()});
    sum->getMutableInputs().getData()[0].refObjectInputIndex(nullptr, sum->getGUID(), 0);
    call->getMutableInputs().resize(1, 0, 0);
    call->getMutableInputs().getData()[0].refObjectInputIndex(nullptr, sum->getGUID(), 0);
    const guid_t sumGUID = sum->getGUID(), callGUID = call->getGUID(), colourGUID = colour->getGUID();
    addNode(material, sum);
    addNode(material, call);
    addNode(material, colour);
    nameBaseColor(material, sumGUID, 1);
    // The material built above is never relocated, so its inputs stay plain GUIDs and hold no
    // references; the cycles exist only in the loaded ones.
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(material, format);
        auto* read = dynamic_cast<qor::IMaterial*>(loaded);
        ASSERT_NE(nullptr, read);
        read->relocateMaterialNodes();
        // Looked up by GUID, so the test does not depend on the order in which the three nodes
        // were read back.
        auto* readSum = dynamic_cast<qor::OperatorMaterialNode*>(read->getNodes()->find(sumGUID)->m_second);
        auto* readCall = dynamic_cast<qor::FunctionMaterialNode*>(read->getNodes()->find(callGUID)->m_second);
        qor::IObject* readColour = read->getNodes()->find(colourGUID)->m_second;
        ASSERT_NE(nullptr, readSum);
        ASSERT_NE(nullptr, readCall);
        EXPECT_EQ(readSum, readSum->getInputs().getData()[0].getObject());
        EXPECT_EQ(readCall, readSum->getInputs().getData()[1].getObject());
        EXPECT_EQ(readSum, readCall->getInputs().getData()[0].getObject());
        // The colour outlives the material through this reference alone once the cycle is freed.
        readColour->addRef();
        loaded->release();
        // The count leaves out the first reference, so 0 means this one is the last. Had the cycle
        // survived, the third input of sum would still hold the colour and the count would be at
        // least 1.
        EXPECT_EQ(0u, readColour->getRefCount());
        readColour->release();
    }
    material->release();

    // A node that something else holds keeps its inputs, and what they reach, bound.
    qor::IMaterial* shared = qor_createObject<qor::IMaterial>();
    auto* leaf = new qor::ColorRGBAMaterialNode();
    auto* product = operatorNode({leaf->getGUID()});
    addNode(shared, leaf);
    addNode(shared, product);
    nameBaseColor(shared, product->getGUID(), 1);
    shared->relocateMaterialNodes();
    // Stands for an outside holder, so that product outlives the material and its map.
    product->addRef();
    shared->release();
    // With the map gone, the input of product is what keeps leaf alive. Cutting all the inputs on
    // release would leave null here.
    EXPECT_EQ(leaf, product->getInputs().getData()[0].getObject());
    product->release();
}

// A copy gets nodes of its own under the same GUIDs. The danger is a stage in the copy that still
// points into the source, so pointers and GUIDs are compared separately.
TEST_F(Materials, CopiesBindToTheirOwnNodesAfterRelocation)
{
    qor::IMaterial* source = colourMaterial();
    qor::IMaterial* copied = qor_createObject<qor::IMaterial>();
    copied->copy(source);
    const qor::IObject* sourceNode = source->getNodes()->frontConst();
    ASSERT_NE(nullptr, copied->getNodes());
    const qor::IObject* ownNode = copied->getNodes()->frontConst();
    EXPECT_NE(sourceNode, ownNode);
    EXPECT_EQ(sourceNode->getGUID(), ownNode->getGUID());
    EXPECT_NE(source->getBaseColorStage(), copied->getBaseColorStage());
    EXPECT_EQ(sourceNode->getGUID(), copied->getBaseColorStage()->getInput().getGUID());
    // The source stage is bound, but the copy takes over the GUID only; a copied pointer would tie
    // it to the source's node.
    EXPECT_EQ(nullptr, baseColorObject(copied));
    EXPECT_NE(source->getUniformBufferDescriptor(), copied->getUniformBufferDescriptor());
    copied->relocateMaterialNodes();
    EXPECT_EQ(ownNode, baseColorObject(copied));
    // Relocating the copy must leave the source bound to its own node, although both nodes have
    // the same GUID.
    EXPECT_EQ(sourceNode, baseColorObject(source));
    // A cloned gradient keeps its stops, so the clone draws like its source.
    auto* gradient = new qor::LinearPatternTexture2DMaterialNode();
    qor::Array<qor::ColorRGBAStop<float> > stops;
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(1, 0, 0, 1), 0.0f));
    stops.pushBack(qor::ColorRGBAStop<float>(qor::ColorRGBA<float>(0, 0, 1, 1), 1.0f));
    gradient->setColorStops(stops);
    const guid_t gradientGUID = gradient->getGUID();
    addNode(source, gradient);
    // Copies over a material that already has nodes and a bound stage, this time with the gradient
    // in the source.
    copied->copy(source);
    auto* clonedGradient = dynamic_cast<qor::ILinearPatternTexture2DMaterialNode*>(
        copied->getNodes()->find(gradientGUID)->m_second);
    ASSERT_NE(nullptr, clonedGradient);
    EXPECT_NE(static_cast<qor::ILinearPatternTexture2DMaterialNode*>(gradient), clonedGradient);
    EXPECT_EQ(2u, clonedGradient->getColorStops().getSize());
    // The list of the source is not copied.
    source->relocateMaterialNodes();
    // The source has its list by now, so a null list in the clone shows that it must be made by
    // the clone's own relocation.
    qor::IObject* cloned = source->clone();
    EXPECT_EQ(nullptr, dynamic_cast<qor::IMaterial*>(cloned)->getMaterialNodesWithTextures());
    cloned->release();
    copied->release();
    source->release();
}

// Compares both GUID operations with the recursion flag off and on. The flag decides whether they
// enter the nodes, and a replacement that skips them leaves stage and map out of step.
TEST_F(Materials, GUIDWalksAndReplacement)
{
    qor::IMaterial* material = wallpaperMaterial();
    const guid_t nodeGUID = material->getNodes()->frontConst()->getGUID();
    qor::HashMultiSet<qor::String, guid_t> shallow;
    material->collectResourceGUIDReferences(0, shallow);
    // The texture is named inside the node, so a walk that stays out of the nodes does not find
    // it.
    EXPECT_EQ(0u, shallow.count(qor::String("Textures")));
    qor::HashMultiSet<qor::String, guid_t> deep;
    material->collectResourceGUIDReferences(1, deep);
    ASSERT_EQ(1u, deep.count(qor::String("Textures")));
    // Each key leads to a set of GUIDs: the first count is about the key "Textures", this one
    // about the GUID in its set.
    EXPECT_EQ(1u, deep.find(qor::String("Textures"))->m_second.count(WALLPAPER_TEXTURE));

    // Not recursive: the stage is re-targeted, the node is not, so relocation leaves it unbound.
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(nodeGUID, guidOf(0x99), nullptr);
    material->replaceGUIDsWhereAvailable(0, oldToNew);
    EXPECT_EQ(guidOf(0x99), material->getBaseColorStage()->getInput().getGUID());
    material->relocateMaterialNodes();
    // The stage now names the new GUID while the map still has the node under the old one, so the
    // lookup finds nothing.
    EXPECT_EQ(nullptr, baseColorObject(material));
    // Recursive: the node takes the new GUID, the map is keyed by it, relocation binds again.
    material->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(guidOf(0x99), material->getNodes()->frontConst()->getGUID());
    EXPECT_EQ(1u, material->getNodes()->count(guidOf(0x99)));
    material->relocateMaterialNodes();
    EXPECT_EQ(material->getNodes()->frontConst(), baseColorObject(material));
    material->release();
}

// Edits a saved document by hand to make two faults that the interface would not produce: two
// nodes with one GUID, and an opacity stage where the base-colour stage belongs.
TEST_F(Materials, DuplicateNodesKeepTheFirstAndAStageOfAnotherClassIsDropped)
{
    qor::IMaterial* material = qor_createObject<qor::IMaterial>();
    auto* first = new qor::ColorRGBAMaterialNode();
    // The uniform IDs 1 and 2 tell the nodes apart once their GUIDs are made equal.
    first->getMutableValue().uniformID = 1;
    auto* second = new qor::ColorRGBAMaterialNode();
    second->getMutableValue().uniformID = 2;
    const std::string firstGUID = qor_getGUIDString(first->getGUID()).m_data;
    const std::string secondGUID = qor_getGUIDString(second->getGUID()).m_data;
    addNode(material, first);
    addNode(material, second);
    // The stage names no node; it is there so that its class name appears in the text to be
    // edited.
    material->getMutableBaseColorStage(0)->setEnabled(1);
    // Only the two text formats, because the names and GUIDs are replaced as plain text.
    for (const std::string& format : {std::string("xml"), std::string("json")}) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(material, format, &text);
        ASSERT_NE(nullptr, loaded);
        loaded->release();
        // Each pass removes one occurrence, and the text put in is the GUID of another node, so
        // the search from the start comes to an end.
        for (size_t at = text.find(secondGUID); at != std::string::npos; at = text.find(secondGUID))
            text.replace(at, secondGUID.size(), firstGUID);
        const size_t stage = text.find("BaseColorMaterialStage");
        ASSERT_NE(std::string::npos, stage);
        // 22 is the length of "BaseColorMaterialStage". The class put in is registered, so the
        // object can be created and is refused only for being of the wrong class.
        text.replace(stage, 22, "OpacityMaterialStage");
        loaded = graphicsTest::loadText(text, format);
        auto* read = dynamic_cast<qor::IMaterial*>(loaded);
        ASSERT_NE(nullptr, read) << text;
        ASSERT_EQ(1u, read->getNodes()->getSize());
        auto* kept = dynamic_cast<qor::ColorRGBAMaterialNode*>(read->getNodes()->frontConst());
        ASSERT_NE(nullptr, kept);
        // Uniform ID 1 belongs to the node added first, so the later duplicate was dropped and did
        // not overwrite it.
        EXPECT_EQ(1u, kept->getValue().uniformID);
        EXPECT_EQ(nullptr, read->getBaseColorStage());
        loaded->release();
    }
    material->release();
}

} // namespace materialTests
