// Operator and function nodes: their inputs by GUID, copies that drop the bound objects, GUID
// replacement, and the stored operator (by name in the text formats), name and inputs.
#include "graphics_test_support.h"
#include "qor_materialOperatorNodes.h"

#include <string>

namespace materialOperatorNodesTests {

namespace {

// Starts from an all-zero GUID and sets bytes 0 and 15. Different arguments give different GUIDs,
// and the fixed last byte keeps even guidOf(0) apart from guid_t().
guid_t guidOf(unsigned char first)
{
    guid_t guid = guid_t();
    guid.m_bytes[0] = first;
    guid.m_bytes[15] = 0x5a;
    return guid;
}

// Registers the three node classes the tests create, clone or load. The base SetUp runs first
// because the registrations use the inherited m_data.
class MaterialOperatorNodes : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IScalarMaterialNode, qor::ScalarMaterialNode>(m_data);
        graphicsTest::registerGraphicsClass<qor::IOperatorMaterialNode, qor::OperatorMaterialNode>(m_data);
        graphicsTest::registerGraphicsClass<qor::IFunctionMaterialNode, qor::FunctionMaterialNode>(m_data);
    }

    // Inputs bound to fresh scalar nodes, with GUIDs 1, 2, 3... and input indexes 10, 11, 12...
    // (Filled in place: copying an input drops its object.)
    void bindInputs(qor::Array<qor::ObjectInputGUIDReference>& inputs, unsigned int count)
    {
        // Growing moves the inputs by assignment, which unbinds them: size first, then bind.
        inputs.resize(count, 0, 0);
        // Index 0 gets guidOf(1) and input index 10, index 1 gets guidOf(2) and 11. The cast to
        // unsigned char keeps the GUIDs distinct for counts up to 255.
        for (unsigned int index = 0; index < count; ++index) {
            qor::IObject* node = qor_createObject<qor::IScalarMaterialNode>();
            inputs.getData()[index].refObjectInputIndex(
                node, guidOf(static_cast<unsigned char>(index + 1)), 10 + index);
            node->release();  // the input keeps it
        }
    }
};

// Checks the numbering that bindInputs produces, but on inputs that have lost their objects: GUID
// and input index survive, the object is null and the input is dirty. It serves for setInputs, for
// clones and for loaded nodes alike, so a change to the numbering has to be made in both helpers.
void expectNamedInputs(const qor::Array<qor::ObjectInputGUIDReference>& inputs, unsigned int count)
{
    // The fatal check guards the indexing below. It leaves only this helper, so the calling test
    // carries on after a failure here.
    ASSERT_EQ(count, inputs.getSize());
    for (unsigned int index = 0; index < count; ++index) {
        const qor::ObjectInputGUIDReference& input = inputs.getData()[index];
        EXPECT_EQ(guidOf(static_cast<unsigned char>(index + 1)), input.getGUID());
        EXPECT_EQ(10 + index, input.getInputIndex());
        EXPECT_EQ(nullptr, input.getObject());
        EXPECT_TRUE(input.isDirty());
    }
}

} // namespace

TEST_F(MaterialOperatorNodes, DefaultsSetInputsAndClones)
{
    qor::OperatorMaterialNode* node = new qor::OperatorMaterialNode();
    EXPECT_EQ(qor::OPERATOR_ADDITION, node->getOperator());
    EXPECT_EQ(0u, node->getInputs().getSize());
    qor::FunctionMaterialNode* function = new qor::FunctionMaterialNode();
    EXPECT_EQ(0u, function->getFunctionName().getLength());
    EXPECT_EQ(0u, function->getInputs().getSize());

    qor::Array<qor::ObjectInputGUIDReference> bound;
    bindInputs(bound, 2);
    // The node takes GUIDs 1 and 2 with input indexes 10 and 11 but no objects, because copying an
    // input unbinds it.
    node->setInputs(bound);
    expectNamedInputs(node->getInputs(), 2);
    EXPECT_NE(nullptr, bound.getData()[0].getObject());  // the source keeps its objects

    // A clone names its inputs by GUID only, even when the source's are bound.
    node->getMutableInputs().getData()[0].refObject(bound.getData()[0].getObject(), guidOf(1));
    // Division differs from the default addition, so the check on the clone cannot pass by
    // default.
    node->setOperator(qor::OPERATOR_DIVISION);
    qor::IObject* cloned = node->clone();
    auto* clone = dynamic_cast<qor::OperatorMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(qor::OPERATOR_DIVISION, clone->getOperator());
    // Input 0 was bound again just before cloning, so its null object here comes from the clone
    // and not from the earlier setInputs. That refObject call passed no input index, and the 10
    // from bindInputs is still in place.
    expectNamedInputs(clone->getInputs(), 2);
    cloned->release();

    // An empty array replaces the two inputs instead of being ignored.
    node->setInputs(qor::Array<qor::ObjectInputGUIDReference>());
    EXPECT_EQ(0u, node->getInputs().getSize());
    node->release();
    function->release();
}

// Of the inputs 1, 2 and 3 only the middle one is in the map. It has to change its GUID and become
// dirty while it keeps its object and index; the outer two keep their GUIDs.
TEST_F(MaterialOperatorNodes, GUIDReplacementRetargetsOnlyMappedInputs)
{
    qor::FunctionMaterialNode* node = new qor::FunctionMaterialNode();
    bindInputs(node->getMutableInputs(), 3);
    qor::IObject* second = qor_createObject<qor::IScalarMaterialNode>();
    // Binds a node the test also holds, so that the pointer can be compared after the replacement.
    // The input index stays 11, as this call does not take one.
    node->getMutableInputs().getData()[1].refObject(second, guidOf(2));
    // Cleared by hand, so that the dirty flag checked below can only come from the replacement.
    node->getMutableInputs().getData()[1].setDirty(0);
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(guidOf(2), guidOf(9), nullptr);
    node->replaceGUIDsWhereAvailable(1, oldToNew);
    const qor::ObjectInputGUIDReference* inputs = node->getInputs().getData();
    EXPECT_EQ(guidOf(1), inputs[0].getGUID());
    EXPECT_EQ(guidOf(9), inputs[1].getGUID());
    // The bound object outlives the change of GUID here, unlike the input of a material stage,
    // which drops its object when it is retargeted.
    EXPECT_EQ(second, inputs[1].getObject());
    EXPECT_EQ(11u, inputs[1].getInputIndex());
    EXPECT_TRUE(inputs[1].isDirty());
    EXPECT_EQ(guidOf(3), inputs[2].getGUID());

    // The inputs are not reported as GUIDs of the node.
    qor::List<guid_t> guids;
    node->collectGUIDsWhereAvailable(1, guids);
    qor::IObject* plain = qor_createObject<qor::IFunctionMaterialNode>();
    qor::List<guid_t> plainGuids;
    plain->collectGUIDsWhereAvailable(1, plainGuids);
    // Compares with an untouched node instead of a fixed number, so the test does not depend on
    // how many GUIDs a function node reports by itself. Three inputs must add nothing to that
    // count.
    EXPECT_EQ(plainGuids.getSize(), guids.getSize());
    plain->release();
    node->release();
    second->release();
}

// The inputs are bound when the node is written, yet they come back by GUID and index only, so a
// loaded node still has to be connected to its objects.
TEST_F(MaterialOperatorNodes, FunctionNodesRoundTripInEveryFormat)
{
    qor::FunctionMaterialNode* node = new qor::FunctionMaterialNode();
    node->setFunctionName("mix");
    bindInputs(node->getMutableInputs(), 3);
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        qor::IObject* loaded = graphicsTest::roundTrip(node, format);
        auto* read = dynamic_cast<qor::FunctionMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("mix", read->getFunctionName().m_data);
        expectNamedInputs(read->getInputs(), 3);
        loaded->release();
    }
    node->release();
}

// First sends a named operator through every format, then edits the XML text to see how other
// spellings of the attribute are read.
TEST_F(MaterialOperatorNodes, OperatorIsANamedAttributeAndReadsFromZero)
{
    qor::OperatorMaterialNode* node = new qor::OperatorMaterialNode();
    node->setOperator(qor::OPERATOR_PRODUCT);
    bindInputs(node->getMutableInputs(), 1);
    for (const std::string& format : graphicsTest::documentFormats()) {
        qor::IObject* loaded = graphicsTest::roundTrip(node, format);
        auto* read = dynamic_cast<qor::OperatorMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read) << format;
        EXPECT_EQ(qor::OPERATOR_PRODUCT, read->getOperator()) << format;
        expectNamedInputs(read->getInputs(), 1);
        loaded->release();
    }
    std::string text;
    qor::IObject* loaded = graphicsTest::roundTrip(node, "xml", &text);
    loaded->release();
    const std::string attribute = "operator=\"PRODUCT\"";
    // The offset is taken once from the unedited text. It holds for every case below because each
    // one edits a fresh copy.
    const size_t at = text.find(attribute);
    ASSERT_NE(std::string::npos, at) << text;
    // Unnamed values go as numbers; a missing key or a text that is no number reads as 0.
    const struct {
        // Takes the place of the whole attribute, key included, so the empty string stands for a
        // missing key.
        const char* m_replacement;
        // The expected value as a number: "1" reads as 1 and "DIVISION" as 5, while the unknown
        // name "SUM" falls back to 0.
        int m_operator;
    } cases[] = {{"operator=\"1\"", 1}, {"", 0}, {"operator=\"SUM\"", 0}, {"operator=\"DIVISION\"", 5}};
    for (const auto& entry : cases) {
        std::string changed = text;
        changed.replace(at, attribute.size(), entry.m_replacement);
        qor::IObject* read = graphicsTest::loadText(changed, "xml");
        auto* operatorNode = dynamic_cast<qor::OperatorMaterialNode*>(read);
        ASSERT_NE(nullptr, operatorNode) << changed;
        // Compared as int because a stored value, such as 1, need not have a name in the
        // enumeration.
        EXPECT_EQ(entry.m_operator, static_cast<int>(operatorNode->getOperator())) << entry.m_replacement;
        read->release();
    }
    // The writing side of the same rule: the value 1 has no name, so it must appear in the text as
    // a digit.
    node->setOperator(qor::OperatorEnum(1));
    loaded = graphicsTest::roundTrip(node, "xml", &text);
    loaded->release();
    EXPECT_NE(std::string::npos, text.find("operator=\"1\"")) << text;
    node->release();
}

} // namespace materialOperatorNodesTests
