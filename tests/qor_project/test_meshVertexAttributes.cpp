// Vertex attribute blocks: defaults, the "type" map by name or number, the bytes with their
// values per line, copies that own their bytes, bound data that is shared and never freed, and a
// read that starts from a cleared block.
#include "project_test_support.h"
#include "qor_meshVertexAttributes.h"

#include <string>

namespace {

class MeshVertexAttributesTest : public projectTest::StartedProject {};

qor::Array<unsigned char> bytes(unsigned int count)
{
    qor::Array<unsigned char> data;
    for (unsigned int index = 0; index < count; ++index) data.pushBack(static_cast<unsigned char>(index + 1));
    return data;
}

std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, "xml", 0, ""));
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

qor::MeshVertexAttributes* loadXml(const std::string& text)
{
    qor::Array<unsigned char> data;
    data.pushBackRange(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return dynamic_cast<qor::MeshVertexAttributes*>(qor_loadFromData(data, "xml", ""));
}

} // namespace

TEST_F(MeshVertexAttributesTest, DefaultsIdentityAndTheTypeMap)
{
    qor::IObject* made = qor_createObjectFromName("MeshVertexAttributes");
    auto* block = dynamic_cast<qor::MeshVertexAttributes*>(made);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(78, int(block->getType()));
    EXPECT_EQ(0u, block->getSize());
    EXPECT_EQ(0u, block->getItems());
    EXPECT_EQ(0u, block->getData().getSize());
    EXPECT_TRUE(block->findClassGUID(QOR_MESH_VERTEX_ATTRIBUTES_CLASS_GUID));
    EXPECT_EQ(100u, block->getClassVersion());
    // A type without a name is a number; nothing of the block is reachable by path.
    const std::string xml = xmlOf(block);
    EXPECT_NE(std::string::npos, xml.find("type=\"78\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("size=\"0\"")) << xml;
    qor::VariableReferenceAbstract* reference = block->getVariableReferenceByPath("size");
    EXPECT_EQ(nullptr, reference);
    made->release();

    const struct {
        short m_value;
        const char* m_name;
        bool m_named;
    } rows[] = {{8, "UINT64", true}, {58, "RECT_FLOAT", true}, {30, "MATRIX3x3_FLOAT", true}, {11, "STRING", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        qor::String name;
        short value = row.m_value;
        EXPECT_EQ(row.m_named, bool(qor::constantMapCallbackVariableTypeEnum(name, value, 0)));
        if (row.m_named) {
            EXPECT_STREQ(row.m_name, name.m_data);
        }
        qor::String byName(row.m_name);
        short found = -1;
        EXPECT_EQ(row.m_named, bool(qor::constantMapCallbackVariableTypeEnum(byName, found, 1)));
        if (row.m_named) {
            EXPECT_EQ(row.m_value, found);
        }
    }
}

TEST_F(MeshVertexAttributesTest, RoundTripsWithNamedTypesAndSquareRootLines)
{
    qor::MeshVertexAttributes block;
    block.setType(qor::VariableTypeEnum(22));
    block.setSize(12);
    block.setItems(1);
    block.setData(bytes(24));
    const std::string xml = xmlOf(&block);
    EXPECT_NE(std::string::npos, xml.find("type=\"VECTOR3_FLOAT\"")) << xml;
    // 24 bytes: 4 to a line.
    EXPECT_NE(std::string::npos, xml.find("1 2 3 4 \n")) << xml;
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::MeshVertexAttributes* read = projectTest::roundTrip<qor::MeshVertexAttributes>(&block, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(22, int(read->getType()));
        EXPECT_EQ(12u, read->getSize());
        EXPECT_EQ(1u, read->getItems());
        ASSERT_EQ(24u, read->getData().getSize());
        EXPECT_EQ(24, read->getData()[23]);
        read->release();
    }

    // A read starts from a cleared block; an absent "type" gives 0, not 78.
    std::string withoutType = xml;
    const size_t type = withoutType.find(" type=\"VECTOR3_FLOAT\"");
    ASSERT_NE(std::string::npos, type);
    withoutType.erase(type, std::string(" type=\"VECTOR3_FLOAT\"").size());
    qor::MeshVertexAttributes* read = loadXml(withoutType);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0, int(read->getType()));
    EXPECT_EQ(12u, read->getSize());
    read->release();
}

TEST_F(MeshVertexAttributesTest, CopiesOwnTheirBytesAndBoundDataIsShared)
{
    qor::MeshVertexAttributes source;
    source.setType(qor::VariableTypeEnum(22));
    source.setSize(5);
    source.setItems(3);
    // Nothing is checked against size and items.
    source.setData(bytes(7));
    qor::IObject* cloned = source.clone();
    auto* clone = dynamic_cast<qor::MeshVertexAttributes*>(cloned);
    ASSERT_NE(nullptr, clone);
    source.getMutableData()[0] = 99;
    EXPECT_EQ(1, clone->getData()[0]);
    EXPECT_EQ(5u, clone->getSize());
    EXPECT_EQ(7u, clone->getData().getSize());
    cloned->release();

    // Handing the block its own data keeps the bytes.
    source.setData(source.getData());
    ASSERT_EQ(7u, source.getData().getSize());
    EXPECT_EQ(99, source.getData()[0]);

    // Outside memory is shared, then left to its owner by clear and destruction.
    unsigned char outside[4] = {1, 2, 3, 4};
    qor::Array<unsigned char> bound;
    bound.bindFixedSizeData(outside, 4);
    {
        qor::MeshVertexAttributes viewer;
        viewer.setData(bound);
        EXPECT_EQ(outside, viewer.getData().getData());
        viewer.clear();
        EXPECT_EQ(78, int(viewer.getType()));
        viewer.setData(bound);
    }
    EXPECT_EQ(4, outside[3]);
}
