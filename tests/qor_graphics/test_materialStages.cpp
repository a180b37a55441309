// The material stages: defaults, copies that name nodes by GUID only, GUID replacement, the two-pass
// placement of their keys and reading with absent keys.
#include "graphics_test_support.h"
#include "qor_materialNodes.h"
#include "qor_materialStages.h"

#include <string>

namespace {

// Sets two bytes of a zero GUID. The fixed byte 9 keeps the result different from guid_t(), which
// the tests expect of a reference that names no node.
guid_t nodeGUID(unsigned char first)
{
    guid_t guid = guid_t();
    guid.m_bytes[0] = first;
    guid.m_bytes[9] = 0x33;
    return guid;
}

// The scalar node is registered next to the three stages because a stage's input needs a real
// object to bind to.
class MaterialStages : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IScalarMaterialNode, qor::ScalarMaterialNode>(m_data);
        graphicsTest::registerGraphicsClass<qor::IBaseColorMaterialStage, qor::BaseColorMaterialStage>(m_data);
        graphicsTest::registerGraphicsClass<qor::ILightingMaterialStage, qor::LightingMaterialStage>(m_data);
        graphicsTest::registerGraphicsClass<qor::IEmissiveMaterialStage, qor::EmissiveMaterialStage>(m_data);
    }
};

// The references of a lighting stage besides its input, in declaration order.
const qor::MaterialNodeReference* lightingReferences(const qor::LightingMaterialStage& stage, unsigned int index)
{
    // Only the table is local. Its entries point at references inside the stage, so the returned
    // pointer is valid as long as the stage is. The index must be below 8, as it is not checked.
    const qor::MaterialNodeReference* references[] = {&stage.getAmbient(),   &stage.getDiffuse(),
                                                      &stage.getSpecular(),  &stage.getMetallic(),
                                                      &stage.getRoughness(), &stage.getNormalMap(),
                                                      &stage.getHeightMap(), &stage.getLightMap()};
    return references[index];
}

// Used on a new stage and again after clear, which ties the two to the same values. The stage's
// own input is not covered here.
void expectLightingDefaults(const qor::LightingMaterialStage& stage)
{
    EXPECT_FALSE(stage.isEnabled());
    EXPECT_EQ(15.0f, stage.getShininess());
    EXPECT_EQ(1.0f, stage.getStrength());
    // The bound has to match the number of entries in lightingReferences.
    for (unsigned int index = 0; index < 8; ++index) {
        EXPECT_EQ(guid_t(), lightingReferences(stage, index)->getGUID()) << index;
        EXPECT_EQ(nullptr, lightingReferences(stage, index)->getObject()) << index;
    }
}

} // namespace

TEST_F(MaterialStages, DefaultsAndClear)
{
    qor::LightingMaterialStage* lighting = new qor::LightingMaterialStage();
    expectLightingDefaults(*lighting);
    lighting->setEnabled(1);
    lighting->setShininess(3);
    lighting->setStrength(0.5f);
    // Two of the eight references are set, so clear has GUIDs to remove as well as numbers to
    // reset.
    lighting->getMutableDiffuse().setGUID(nodeGUID(4));
    lighting->getMutableLightMap().setGUID(nodeGUID(5));
    lighting->clear();
    expectLightingDefaults(*lighting);
    lighting->release();

    qor::IEmissiveMaterialStage* emissive = qor_createObject<qor::IEmissiveMaterialStage>();
    ASSERT_NE(nullptr, emissive);
    EXPECT_EQ(guid_t(), emissive->getMask().getGUID());
    EXPECT_FALSE(emissive->hasFromEmission());
    EXPECT_FALSE(emissive->hasRadiateLight());
    // Stages and nodes are separate class chains: a stage answers to the stage GUID and not to
    // that of a material node.
    EXPECT_TRUE(emissive->findClassGUID(QOR_MATERIAL_STAGE_CLASS_GUID));
    EXPECT_FALSE(emissive->findClassGUID(QOR_MATERIAL_NODE_CLASS_GUID));
    emissive->release();
}

// Uses the node's reference count to see who holds it: a clone must not add a reference, and a
// replaced GUID must give up the one the input had.
TEST_F(MaterialStages, CopiesNameNodesAndReplacementRetargets)
{
    qor::IObject* node = qor_createObject<qor::IScalarMaterialNode>();
    qor::BaseColorMaterialStage* stage = new qor::BaseColorMaterialStage();
    stage->getMutableInput().refObjectInputIndex(node, nodeGUID(1), 2);
    stage->setEnabled(1);
    // Counts the test's own reference and the one held by the stage's input.
    const unsigned int held = node->getRefCount();
    qor::IObject* cloned = stage->clone();
    auto* clone = dynamic_cast<qor::BaseColorMaterialStage*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->isEnabled());
    EXPECT_EQ(nodeGUID(1), clone->getInput().getGUID());
    EXPECT_EQ(2u, clone->getInput().getInputIndex());
    EXPECT_EQ(nullptr, clone->getInput().getObject());
    // The clone names the node by GUID 1 and index 2 without holding it, so the count has not
    // moved.
    EXPECT_EQ(held, node->getRefCount());
    cloned->release();

    // Not a resource reference.
    qor::HashMultiSet<qor::String, guid_t> references;
    // The input names a node, not a resource, so nothing is collected. The GUID of an image node's
    // texture, by contrast, is collected under "Textures".
    stage->collectResourceGUIDReferences(1, references);
    EXPECT_EQ(0u, references.getSize());

    qor::HashMap<guid_t, guid_t> oldToNew;
    // This pair does not mention the stage's GUID 1, so the first replacement has to leave the
    // binding alone.
    oldToNew.pushBack(nodeGUID(7), nodeGUID(8), nullptr);
    stage->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(node, stage->getInput().getObject());
    oldToNew.pushBack(nodeGUID(1), nodeGUID(9), nullptr);
    // Now GUID 1 maps to 9. The bound node is not the one that the new GUID names, so the input
    // drops it and becomes dirty, while its input index stays 2.
    stage->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(nodeGUID(9), stage->getInput().getGUID());
    EXPECT_EQ(nullptr, stage->getInput().getObject());
    EXPECT_EQ(2u, stage->getInput().getInputIndex());
    EXPECT_TRUE(stage->getInput().isDirty());
    // One less than before: dropping the object also released the input's reference, and the
    // test's own remains until the end.
    EXPECT_EQ(held - 1, node->getRefCount());
    stage->release();
    node->release();
}

// Sends a partly filled stage through every format, then removes two keys from the XML text to see
// what a reader puts in their place.
TEST_F(MaterialStages, RoundTripsAndAbsentKeys)
{
    qor::LightingMaterialStage* lighting = new qor::LightingMaterialStage();
    lighting->setEnabled(1);
    lighting->getMutableInput().setGUID(nodeGUID(1));
    // Sets a GUID without an object, which is enough to store the reference.
    lighting->getMutableSpecular().refObjectInputIndex(nullptr, nodeGUID(2), 0);
    lighting->getMutableHeightMap().setGUID(nodeGUID(3));
    lighting->setShininess(32);
    lighting->setStrength(0.25f);
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(lighting, format, &text);
        auto* read = dynamic_cast<qor::LightingMaterialStage*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_TRUE(read->isEnabled());
        EXPECT_EQ(nodeGUID(1), read->getInput().getGUID());
        EXPECT_EQ(nodeGUID(2), read->getSpecular().getGUID());
        EXPECT_EQ(nodeGUID(3), read->getHeightMap().getGUID());
        // Ambient was not set, so it has to come back as the zero GUID and not pick up a
        // neighbour's value.
        EXPECT_EQ(guid_t(), read->getAmbient().getGUID());
        EXPECT_EQ(32.0f, read->getShininess());
        EXPECT_EQ(0.25f, read->getStrength());
        loaded->release();
        if (format != "xml") continue;
        // The flag is an attribute of the stage's element, ahead of the references.
        const size_t enabled = text.find("enabled=\"");
        const size_t input = text.find("<input");
        ASSERT_NE(std::string::npos, enabled) << text;
        ASSERT_NE(std::string::npos, input) << text;
        EXPECT_LT(enabled, input);
        // Without "enabled" and "shininess": disabled, 15.
        std::string changed = text;
        // The 9 is the length of enabled=" and so the search starts at the value and finds the
        // closing quote. With a one-character value that quote is at offset 10, and 11 characters
        // are erased.
        changed.erase(enabled, text.find('"', enabled + 9) + 1 - enabled);
        // Searched in the edited text, because the first erase has shifted what follows it.
        const size_t shininess = changed.find("<shininess>");
        // Adds 12, the length of the closing tag, so that the element goes as a whole and the XML
        // stays well formed.
        changed.erase(shininess, changed.find("</shininess>") + 12 - shininess);
        qor::IObject* partial = graphicsTest::loadText(changed, "xml");
        auto* partialStage = dynamic_cast<qor::LightingMaterialStage*>(partial);
        ASSERT_NE(nullptr, partialStage) << changed;
        EXPECT_FALSE(partialStage->isEnabled());
        EXPECT_EQ(15.0f, partialStage->getShininess());
        // Was not removed, so it keeps the stored 0.25 instead of the default 1: a missing key
        // affects only its own field.
        EXPECT_EQ(0.25f, partialStage->getStrength());
        partial->release();
    }
    lighting->release();
}
