// The image texture node: defaults, the texture reference through copies and GUID walks, and the
// eleven stored keys with the enumerations by name.
#include "graphics_test_support.h"
#include "qor_materialTextureNodes.h"

#include <string>

namespace {

// The same scheme as the GUID helpers of the other tests, with byte 7 fixed, so that no result
// equals the zero GUID of an unset texture.
guid_t textureGUID(unsigned char first)
{
    guid_t guid = guid_t();
    guid.m_bytes[0] = first;
    guid.m_bytes[7] = 0x42;
    return guid;
}

// Only the image texture node is registered here; the shader program tests further down have a
// fixture of their own.
class ImageTextureNodes : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IImageTexture2DMaterialNode, qor::ImageTexture2DMaterialNode>(m_data);
    }
};

// Run on a new node and again after clear, so both have to agree on each value. The filtering
// default is LINEAR, which is not what a reader assumes when the key is missing.
void expectDefaults(const qor::ImageTexture2DMaterialNode& node)
{
    EXPECT_EQ(guid_t(), node.getTexture().staticValue.getGUID());
    EXPECT_EQ(0xFFFFFFFEu, node.getTexture().attributeSlot);
    EXPECT_EQ(0xFFFFFFFEu, node.getTexCoordIndex());
    EXPECT_TRUE(node.hasTexCoordInPixels());
    EXPECT_EQ(0xFFFFFFFEu, node.getSubImageID().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, node.getSubImageID().attributeSlot);
    EXPECT_EQ(qor::Rect<float>(), node.getSrcRect().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, node.getSrcRect().attributeSlot);
    EXPECT_FALSE(node.hasUseSrcRect());
    EXPECT_EQ(qor::Matrix3x3<float>(), node.getTransform().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, node.getTransform().uniformID);
    EXPECT_FALSE(node.hasAbsoluteCoords());
    EXPECT_EQ(qor::EXTEND_NONE, node.getExtend());
    EXPECT_EQ(qor::FILTERING_LINEAR, node.getFiltering());
    EXPECT_EQ(qor::SAMPLING_NONE, node.getSampling());
}

// The wallpaper's node, with a bound sub-image slot and a source rect.
void fill(qor::ImageTexture2DMaterialNode& node)
{
    // Most values set here differ from those in expectDefaults, so a field lost by a clone or a
    // file shows up. expectFilled repeats them and has to be changed together with this function.
    node.getMutableTexture().staticValue.setGUID(textureGUID(1));
    node.setTexCoordIndex(0);
    node.setTexCoordInPixels(0);
    // The value 3 and the slot 0 differ from each other and from the default, so swapped or
    // dropped halves would be noticed.
    node.setSubImageID(qor::AttributeControl<unsigned int>(3, 0));
    node.setSrcRect(qor::AttributeControl<qor::Rect<float> >(qor::Rect<float>(0.25f, 0.5f, 1, 2), 0xFFFFFFFEu));
    node.setUseSrcRect(1);
    qor::Matrix3x3<float> matrix;
    // Changes a single element of the default matrix; expectFilled looks at that element and at
    // the uniform ID 5.
    matrix.v[2] = 4;
    node.setTransform(qor::UniformControl<qor::Matrix3x3<float> >(matrix, 5));
    node.setAbsoluteCoords(1);
    node.setExtend(qor::EXTEND_REPEAT);
    node.setFiltering(qor::FILTERING_GOOD);
    node.setSampling(qor::SAMPLING_AREA);
}

// The counterpart of fill, used for clones and loaded nodes. It looks at the texture's GUID but
// not at its object, since neither path carries the object over.
void expectFilled(const qor::ImageTexture2DMaterialNode& node)
{
    EXPECT_EQ(textureGUID(1), node.getTexture().staticValue.getGUID());
    EXPECT_EQ(0u, node.getTexCoordIndex());
    EXPECT_FALSE(node.hasTexCoordInPixels());
    EXPECT_EQ(3u, node.getSubImageID().staticValue);
    EXPECT_EQ(0u, node.getSubImageID().attributeSlot);
    EXPECT_EQ(qor::Rect<float>(0.25f, 0.5f, 1, 2), node.getSrcRect().staticValue);
    EXPECT_TRUE(node.hasUseSrcRect());
    EXPECT_EQ(4.0f, node.getTransform().staticValue.v[2]);
    EXPECT_EQ(5u, node.getTransform().uniformID);
    EXPECT_TRUE(node.hasAbsoluteCoords());
    EXPECT_EQ(qor::EXTEND_REPEAT, node.getExtend());
    EXPECT_EQ(qor::FILTERING_GOOD, node.getFiltering());
    EXPECT_EQ(qor::SAMPLING_AREA, node.getSampling());
}

} // namespace

// Fills a node, binds a texture object and clones it. The clone must have all the values but only
// the texture's GUID, and clear must then bring the source back to its defaults.
TEST_F(ImageTextureNodes, DefaultsClearAndClones)
{
    qor::ImageTexture2DMaterialNode* node = new qor::ImageTexture2DMaterialNode();
    expectDefaults(*node);
    fill(*node);
    qor::IObject* texture = qor_createObject<qor::IObject>();
    node->getMutableTexture().staticValue.refObject(texture, textureGUID(1));
    // Cleared on the source, so that the dirty flag found on the clone is set by the copy and not
    // carried over.
    node->getMutableTexture().staticValue.setDirty(0);
    qor::IObject* cloned = node->clone();
    auto* clone = dynamic_cast<qor::ImageTexture2DMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    expectFilled(*clone);
    EXPECT_EQ(nullptr, clone->getTexture().staticValue.getObject());
    EXPECT_TRUE(clone->getTexture().staticValue.isDirty());
    cloned->release();
    node->clear();
    expectDefaults(*node);
    node->release();
    // The test's own reference, given up after the node that was bound to the same object is gone.
    texture->release();
}

// The texture's GUID takes part in two walks: collecting resources, where it is listed under
// "Textures", and replacing GUIDs, where it is exchanged only if the map contains it.
TEST_F(ImageTextureNodes, TheTextureIsOneResourceAndIsRetargeted)
{
    qor::ImageTexture2DMaterialNode* node = new qor::ImageTexture2DMaterialNode();
    qor::HashMultiSet<qor::String, guid_t> references;
    node->collectResourceGUIDReferences(1, references);
    // With no texture set the GUID is zero, and a zero GUID is not reported as a resource.
    EXPECT_EQ(0u, references.count(qor::String("Textures")));
    node->getMutableTexture().staticValue.setGUID(textureGUID(1));
    node->getMutableTexture().attributeSlot = 0;  // a bound slot still reports the static texture
    qor::HashMultiSet<qor::String, guid_t> named;
    node->collectResourceGUIDReferences(1, named);
    // Fatal, because the iterator found on the next line is dereferenced and needs the key to be
    // there.
    ASSERT_EQ(1u, named.count(qor::String("Textures")));
    auto textures = named.find(qor::String("Textures"));
    // The value stored under the key is itself a set of GUIDs, so one entry means that the texture
    // is listed once.
    EXPECT_EQ(1u, textures->m_second.getSize());
    EXPECT_EQ(1u, textures->m_second.count(textureGUID(1)));

    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(textureGUID(7), textureGUID(8), nullptr);
    // Setting the GUID may have left the reference dirty. It is cleared so that the next two
    // checks show whether an unrelated map touches the reference.
    node->getMutableTexture().staticValue.setDirty(0);
    node->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(textureGUID(1), node->getTexture().staticValue.getGUID());
    EXPECT_FALSE(node->getTexture().staticValue.isDirty());
    // The map now holds 7 to 8 and 1 to 2. The texture has GUID 1, so this time it becomes 2 and
    // the reference is marked dirty.
    oldToNew.pushBack(textureGUID(1), textureGUID(2), nullptr);
    node->replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(textureGUID(2), node->getTexture().staticValue.getGUID());
    EXPECT_TRUE(node->getTexture().staticValue.isDirty());
    node->release();
}

// After the plain round trip, the XML text is checked for the names of the enumerations and then
// loaded again with two elements cut out.
TEST_F(ImageTextureNodes, RoundTripsWithEnumerationsByName)
{
    qor::ImageTexture2DMaterialNode* node = new qor::ImageTexture2DMaterialNode();
    fill(*node);
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(node, format, &text);
        auto* read = dynamic_cast<qor::ImageTexture2DMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read);
        expectFilled(*read);
        loaded->release();
        if (format != "xml") continue;
        // The text has the enumerator's name between spaces, and the sampling value is stored
        // under the key "subsampling".
        for (const char* element : {"<extend> REPEAT </extend>", "<filtering> GOOD </filtering>",
                                    "<subsampling> AREA </subsampling>", "<texCoordInPixels>"})
            EXPECT_NE(std::string::npos, text.find(element)) << element << "\n" << text;
        // Without "filtering" the node reads NEAREST; without "texCoordInPixels" it keeps 1.
        std::string changed = text;
        for (const char* key : {"filtering", "texCoordInPixels"}) {
            // Both offsets are looked up anew for each key, since erasing the first element moves
            // the second if it comes later.
            const size_t start = changed.find(std::string("<") + key + ">");
            const std::string close = std::string("</") + key + ">";
            const size_t end = changed.find(close);
            ASSERT_NE(std::string::npos, start);
            // Erases from the opening tag through the closing one. For "<filtering> GOOD
            // </filtering>" that is 11 + 6 + 12 = 29 characters.
            changed.erase(start, end + close.size() - start);
        }
        qor::IObject* partial = graphicsTest::loadText(changed, "xml");
        auto* partialNode = dynamic_cast<qor::ImageTexture2DMaterialNode*>(partial);
        ASSERT_NE(nullptr, partialNode) << changed;
        // Neither the stored GOOD nor the LINEAR of a new node: a missing filtering key is read as
        // its own value.
        EXPECT_EQ(qor::FILTERING_NEAREST, partialNode->getFiltering());
        // The document had 0 for this key, so true shows that the new node's value stays when the
        // key is missing.
        EXPECT_TRUE(partialNode->hasTexCoordInPixels());
        EXPECT_EQ(qor::EXTEND_REPEAT, partialNode->getExtend());
        partial->release();
    }
    node->release();
}

namespace {

// A separate fixture, because these tests need the shader program node and not the image one.
class ShaderProgramNodes : public graphicsTest::StartedCore {
protected:
    void SetUp() override
    {
        graphicsTest::StartedCore::SetUp();
        graphicsTest::registerGraphicsClass<qor::IShaderProgramTexture2DMaterialNode,
                                            qor::ShaderProgramTexture2DMaterialNode>(m_data);
    }
};

// Contains line breaks and a tab, so that any trimming or joining of white space on the way
// through a file would change the string.
const char* const PROGRAM_TEXT = "vec4 mainImage(vec2 fragCoord, vec2 size)\n{\n\treturn vec4(fragCoord / size, 0, 1);\n}\n";

// Used for a new node, a cleared one and one loaded from a file. The two strings must be empty but
// not null, since EXPECT_STREQ tells these apart.
void expectShaderDefaults(const qor::ShaderProgramTexture2DMaterialNode& node)
{
    EXPECT_EQ(qor::RectSize<float>(128, 128), node.getTextureSize());
    EXPECT_EQ(0xFFFFFFFEu, node.getTexCoordIndex());
    EXPECT_TRUE(node.hasTexCoordInPixels());
    EXPECT_EQ(qor::Rect<float>(), node.getSrcRect().staticValue);
    // The source rect here is tied to a uniform ID, whereas the image texture node has an
    // attribute slot for it.
    EXPECT_EQ(0xFFFFFFFEu, node.getSrcRect().uniformID);
    EXPECT_FALSE(node.hasUseSrcRect());
    EXPECT_EQ(qor::Matrix3x3<float>(), node.getTransform().staticValue);
    EXPECT_EQ(0xFFFFFFFEu, node.getTransform().uniformID);
    EXPECT_FALSE(node.hasAbsoluteCoords());
    EXPECT_EQ(qor::EXTEND_NONE, node.getExtend());
    EXPECT_STREQ("", node.getShaderCode().m_data);
    EXPECT_STREQ("", node.getMainFunction().m_data);
    EXPECT_EQ(0u, node.getInputs().getSize());
}

// A GPU page's node: the program, its size and two inputs (the second with a zero GUID).
void fillShader(qor::ShaderProgramTexture2DMaterialNode& node)
{
    // Sets the fields that expectShaderDefaults expects to be empty or zero, so the same node can
    // show that clear removes them again.
    node.setShaderCode(PROGRAM_TEXT);
    node.setMainFunction("mainImage");
    // The fractions are deliberate: the size must come back as it was set, without rounding to
    // whole pixels.
    node.setTextureSize(qor::RectSize<float>(1920.7f, 1080.2f));
    node.setAbsoluteCoords(1);
    node.setUseSrcRect(1);
    node.setSrcRect(qor::UniformControl<qor::Rect<float> >(qor::Rect<float>(1, 2, 3, 4), 2));
    node.setExtend(qor::EXTEND_MIRROR);
    qor::Array<qor::ObjectInputGUIDReference> inputs;
    // Neither input has an object, so nothing is lost when the array grows or is copied. The
    // indexes 3 and 4 differ from the array positions 0 and 1, so the two cannot be mixed up
    // unnoticed.
    inputs.pushBack(qor::ObjectInputGUIDReference(nullptr, textureGUID(5), 3));
    inputs.pushBack(qor::ObjectInputGUIDReference(nullptr, guid_t(), 4));
    node.setInputs(inputs);
}

} // namespace

// Checks that the program text is kept character for character by the setter and by a clone, then
// replaces input GUIDs and finally clears the node.
TEST_F(ShaderProgramNodes, DefaultsTextVerbatimCopiesAndClear)
{
    qor::ShaderProgramTexture2DMaterialNode* node = new qor::ShaderProgramTexture2DMaterialNode();
    expectShaderDefaults(*node);
    fillShader(*node);
    EXPECT_STREQ(PROGRAM_TEXT, node->getShaderCode().m_data);
    qor::IObject* cloned = node->clone();
    auto* clone = dynamic_cast<qor::ShaderProgramTexture2DMaterialNode*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->hasAbsoluteCoords());
    EXPECT_TRUE(clone->hasUseSrcRect());
    EXPECT_STREQ(PROGRAM_TEXT, clone->getShaderCode().m_data);
    ASSERT_EQ(2u, clone->getInputs().getSize());
    EXPECT_EQ(3u, clone->getInputs()[0].getInputIndex());
    cloned->release();

    // Only mapped, non-zero input GUIDs are replaced; indexes stay.
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(textureGUID(5), textureGUID(6), nullptr);
    // A pair for the zero GUID is added on purpose. The second input has a zero GUID and must
    // still keep it, because zero means that no object is named.
    oldToNew.pushBack(guid_t(), textureGUID(7), nullptr);
    node->replaceGUIDsWhereAvailable(1, oldToNew);
    // GUID 5 is in the map and becomes 6, while the input index 3 is left as it was.
    EXPECT_EQ(textureGUID(6), node->getInputs()[0].getGUID());
    EXPECT_EQ(3u, node->getInputs()[0].getInputIndex());
    EXPECT_TRUE(qor::isNullGUID(node->getInputs()[1].getGUID()));
    EXPECT_TRUE(node->findClassGUID(QOR_MATERIAL_NODE_CLASS_GUID));
    // The node has placement fields like those of the patterns, yet it derives from the material
    // node without being a pattern.
    EXPECT_FALSE(node->findClassGUID(QOR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID));
    node->clear();
    expectShaderDefaults(*node);
    node->release();
}

// Each format is tried with a filled node and with an untouched one, so stored values and stored
// defaults are both read back.
TEST_F(ShaderProgramNodes, RoundTripsWithInputsBeforeTheStrings)
{
    qor::ShaderProgramTexture2DMaterialNode* node = new qor::ShaderProgramTexture2DMaterialNode();
    fillShader(*node);
    // Stays at its defaults, with empty strings and no inputs, to show that nothing has to be set
    // for a node to be written and read.
    qor::ShaderProgramTexture2DMaterialNode* bare = new qor::ShaderProgramTexture2DMaterialNode();
    for (const std::string& format : graphicsTest::documentFormats()) {
        SCOPED_TRACE(format);
        std::string text;
        qor::IObject* loaded = graphicsTest::roundTrip(node, format, &text);
        auto* read = dynamic_cast<qor::ShaderProgramTexture2DMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ(PROGRAM_TEXT, read->getShaderCode().m_data);
        EXPECT_STREQ("mainImage", read->getMainFunction().m_data);
        EXPECT_EQ(qor::RectSize<float>(1920.7f, 1080.2f), read->getTextureSize());
        EXPECT_TRUE(read->hasAbsoluteCoords());
        EXPECT_EQ(2u, read->getSrcRect().uniformID);
        EXPECT_EQ(qor::EXTEND_MIRROR, read->getExtend());
        ASSERT_EQ(2u, read->getInputs().getSize());
        EXPECT_EQ(textureGUID(5), read->getInputs()[0].getGUID());
        // The second input has a zero GUID but is still stored as an entry, with its index 4, so
        // the inputs keep their positions.
        EXPECT_EQ(4u, read->getInputs()[1].getInputIndex());
        loaded->release();
        if (format == "xml") {
            // Fixes the order of the elements in the text: extend, inputs, shaderCode,
            // mainFunction. The inputs thus come between the placement values and the strings.
            const size_t inputs = text.find("<inputs>");
            ASSERT_NE(std::string::npos, inputs) << text;
            EXPECT_LT(text.find("<extend>"), inputs);
            EXPECT_LT(inputs, text.find("<shaderCode>"));
            EXPECT_LT(text.find("<shaderCode>"), text.find("<mainFunction>"));
        }
        // Reuses both pointers, which is possible because the filled copy was released just
        // before.
        loaded = graphicsTest::roundTrip(bare, format);
        read = dynamic_cast<qor::ShaderProgramTexture2DMaterialNode*>(loaded);
        ASSERT_NE(nullptr, read);
        expectShaderDefaults(*read);
        loaded->release();
    }
    bare->release();
    node->release();
}
