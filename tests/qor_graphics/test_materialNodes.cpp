// The material node base and the eight value nodes: defaults, clear, copies and clones, class tests,
// and the stored "value" in the four document formats.
#include "graphics_test_support.h"
#include "qor_materialNodes.h"

#include <string>

namespace {

// Registers the plain node and the value nodes, so that they can be created by interface or name
// and read back from documents.
class MaterialNodes : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IMaterialNode, qor::MaterialNode>(m_data);
// The list macro calls this once per value node. Only Name is used; the other parameters must be
// there to match the list's argument count.
#define REGISTER_VALUE_NODE(Name, ValueType, OPERATIONS, classGUID) \
    graphicsTest::registerGraphicsClass<qor::I##Name, qor::Name>(m_data);
        QOR_VALUE_MATERIAL_NODES(REGISTER_VALUE_NODE)
#undef REGISTER_VALUE_NODE
    }
};

// A node of class Node whose control holds value and uniform ID id, round-tripped through every
// format; each copy read back must be of the same class and hold the same control.
template <class Node, class Value>
void expectRoundTrips(const Value& value, uint32_t id)
{
    // Made with new and not through the factory, so the helper needs only the concrete class. A
    // fatal failure leaves this function alone, and the calls for the other node classes still
    // run.
    Node* node = new Node();
    node->setValue(qor::UniformControl<Value>(value, id));
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format + " " + node->getClassName().m_data);
        qor::IObject* loaded = graphicsTest::roundTrip(node, format);
        Node* read = dynamic_cast<Node*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_TRUE(read->getValue().staticValue == value);
        EXPECT_EQ(id, read->getValue().uniformID);
        loaded->release();
    }
    node->release();
}

} // namespace

// A new node and a cleared one must agree in both halves of the control, the static value and the
// uniform ID.
TEST_F(MaterialNodes, DefaultsAndClear)
{
    qor::ScalarMaterialNode* scalar = new qor::ScalarMaterialNode();
    EXPECT_EQ(0.0f, scalar->getValue().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, scalar->getValue().uniformID);
    // Uniform ID 0 differs from the default, so clear has to restore the ID as well as the value.
    scalar->setValue(qor::UniformControl<float>(3.5f, 0));
    scalar->clear();
    EXPECT_EQ(0.0f, scalar->getValue().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, scalar->getValue().uniformID);
    EXPECT_STREQ("ScalarMaterialNode", scalar->getClassName().m_data);
    scalar->release();

    qor::Matrix4x4MaterialNode* matrix = new qor::Matrix4x4MaterialNode();
    EXPECT_EQ(qor::Matrix4x4<float>(), matrix->getValue().staticValue);
    // The default matrix is not all zeros, which the comparison of two default matrices above
    // would not reveal.
    EXPECT_EQ(1.0f, matrix->getValue().staticValue.v[15]);
    matrix->release();
    qor::ColorRGBAMaterialNode* colour = new qor::ColorRGBAMaterialNode();
    EXPECT_EQ(qor::ColorRGBA<float>(0, 0, 0, 0), colour->getValue().staticValue);
    colour->getMutableValue().uniformID = 4;
    EXPECT_EQ(4u, colour->getValue().uniformID);
    colour->release();
}

// Covers creation by interface and by name, the class tests along the inheritance chain, and what
// a copy does with a source of a class that does not fit.
TEST_F(MaterialNodes, ClassTestsCreationAndClones)
{
    qor::IScalarMaterialNode* scalar = qor_createObject<qor::IScalarMaterialNode>();
    ASSERT_NE(nullptr, scalar);
    scalar->setValue(qor::UniformControl<float>(1.25f, 3));
    qor::IObject* cloned = scalar->clone();
    auto* clone = dynamic_cast<qor::ScalarMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(1.25f, clone->getValue().staticValue);
    EXPECT_EQ(3u, clone->getValue().uniformID);
    cloned->release();

    qor::IObject* vector = qor_createObjectFromName("Vector2MaterialNode");
    ASSERT_NE(nullptr, vector);
    EXPECT_TRUE(vector->findClassGUID(QOR_MATERIAL_NODE_CLASS_GUID));
    EXPECT_TRUE(vector->findClassGUID(QOR_VECTOR2_MATERIAL_NODE_CLASS_GUID));
    EXPECT_TRUE(vector->findClassGUID(QOR_OBJECT_CLASS_GUID));
    // Sibling node classes share the base GUID but do not pass for one another, which is what lets
    // the copy below tell them apart.
    EXPECT_FALSE(vector->findClassGUID(QOR_SCALAR_MATERIAL_NODE_CLASS_GUID));
    EXPECT_EQ(vector, vector->findInterfaceObjectByClassGUID(QOR_MATERIAL_NODE_CLASS_GUID));

    // Another node class changes nothing; the plain base passes the class test but is refused by
    // the copy with its WARNING.
    qor::IMaterialNode* plain = qor_createObject<qor::IMaterialNode>();
    ASSERT_NE(nullptr, plain);
    // The vector node fails the class test, so the copy ends before copyUnsafe and logs nothing.
    EXPECT_EQ("", objectTest::logOf([&] { scalar->copy(vector); }));
    EXPECT_EQ(3u, scalar->getValue().uniformID);
    // The plain node has the base class GUID and so gets as far as copyUnsafe, which needs a
    // scalar node. The whole message is compared, including the function signature.
    EXPECT_EQ("virtual void qor::ScalarMaterialNode::copyUnsafe(const qor::IObject*): The object to copy from is not "
              "a ScalarMaterialNode object, nothing is copied\n",
              objectTest::logOf([&] { scalar->copy(plain); }));
    EXPECT_EQ(1.25f, scalar->getValue().staticValue);
    EXPECT_EQ(3u, scalar->getValue().uniformID);
    // A self-copy changes nothing.
    scalar->copy(scalar);
    EXPECT_EQ(3u, scalar->getValue().uniformID);
    plain->release();
    vector->release();
    scalar->release();
}

// The uniform IDs include 0, 0xFFFFFFFE and 0xFFFFFFFF, so a format that stored them as signed or
// treated the largest ones as absent would fail.
TEST_F(MaterialNodes, EveryValueNodeRoundTripsInEveryFormat)
{
    expectRoundTrips<qor::ScalarMaterialNode>(2.5f, 3);
    expectRoundTrips<qor::Vector2MaterialNode>(qor::Vector2<float>(1, -2), 0xFFFFFFFEu);
    expectRoundTrips<qor::Vector3MaterialNode>(qor::Vector3<float>(1, 2, 3), 0);
    expectRoundTrips<qor::Vector4MaterialNode>(qor::Vector4<float>(1, 2, 3, 4), 0xFFFFFFFFu);
    qor::Matrix3x3<float> matrix3;
    // Changes one element off the diagonal, so a matrix read back as the default or transposed
    // compares unequal. The 4x4 matrix below does the same with element 12.
    matrix3.v[2] = 7;
    expectRoundTrips<qor::Matrix3x3MaterialNode>(matrix3, 1);
    qor::Matrix4x4<float> matrix4;
    matrix4.v[12] = -5;
    expectRoundTrips<qor::Matrix4x4MaterialNode>(matrix4, 2);
    expectRoundTrips<qor::ColorRGBMaterialNode>(qor::ColorRGB<float>(0.25f, 0.5f, 1), 6);
    expectRoundTrips<qor::ColorRGBAMaterialNode>(qor::ColorRGBA<float>(1, 0, 0, 0.5f), 0);
}

TEST_F(MaterialNodes, ValueIsAnElementAndAMissingValueKeepsTheDefault)
{
    qor::ColorRGBAMaterialNode* colour = new qor::ColorRGBAMaterialNode();
    colour->setValue(qor::UniformControl<qor::ColorRGBA<float> >(qor::ColorRGBA<float>(1, 0, 0, 1), 0));
    std::string text;
    qor::IObject* loaded = graphicsTest::roundTrip(colour, "xml", &text);
    ASSERT_NE(nullptr, loaded);
    loaded->release();
    EXPECT_NE(std::string::npos, text.find("<value>")) << text;
    // The match includes the blanks around the number, so it also fixes how the XML writer lays
    // out a simple value.
    EXPECT_NE(std::string::npos, text.find("<uniformID> 0 </uniformID>")) << text;
    colour->release();

    // The plain node's document named as a scalar node: no "value", so the default stays.
    qor::IMaterialNode* plain = qor_createObject<qor::IMaterialNode>();
    qor::Array<unsigned char> bytes;
    ASSERT_TRUE(qor_saveToData(plain, bytes, "xml", 0, ""));
    plain->release();
    // Built with an explicit size, because the saved bytes are not taken to end in a zero.
    std::string document(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize());
    const size_t name = document.find("\"MaterialNode\"");
    ASSERT_NE(std::string::npos, name) << document;
    // 14 is the 12 letters of MaterialNode plus the two quotes. Searching with the quotes finds
    // the whole class name and not the end of a longer one.
    document.replace(name, 14, "\"ScalarMaterialNode\"");
    qor::IObject* read = graphicsTest::loadText(document, "xml");
    auto* scalar = dynamic_cast<qor::ScalarMaterialNode*>(read);
    ASSERT_NE(nullptr, scalar) << document;
    // The document has no element to read the control from, so both halves keep what the
    // constructor set and loading still succeeds.
    EXPECT_EQ(0.0f, scalar->getValue().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, scalar->getValue().uniformID);
    read->release();
}
