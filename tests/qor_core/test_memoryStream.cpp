#include "stream_test_support.h"

#include <cstring>

namespace {

using streamTest::bytesOf;
using streamTest::textOf;

class MemoryStream : public streamTest::StreamRegistry {
protected:
    void SetUp() override
    {
        StreamRegistry::SetUp();
        m_array = new qor::Array<unsigned char>();
    }
    void TearDown() override
    {
        m_array->release();
        StreamRegistry::TearDown();
    }
    void fill(const std::string& bytes)
    {
        m_array->clear();
        m_array->pushBackRange(bytes.data(), bytes.size());
    }
    std::string contents() const { return std::string(reinterpret_cast<char*>(m_array->m_data), m_array->m_size); }

    qor::Array<unsigned char>* m_array;
};

TEST_F(MemoryStream, OpenCloseAndAccess)
{
    qor::MemoryStream stream;
    EXPECT_EQ(stream.getAccess(), qor::ACCESS_READ_WRITE);
    EXPECT_FALSE(stream.open(nullptr, qor::ACCESS_READ));
    EXPECT_TRUE(stream.open(m_array, qor::ACCESS_READ));
    EXPECT_EQ(m_array->m_refCount, 1u);
    qor::Array<unsigned char> other;
    EXPECT_FALSE(stream.open(&other, qor::ACCESS_WRITE));
    EXPECT_EQ(stream.getAccess(), qor::ACCESS_READ);
    stream.close();
    EXPECT_EQ(m_array->m_refCount, 0u);
    EXPECT_EQ(stream.getAccess(), qor::ACCESS_READ_WRITE);
    EXPECT_TRUE(stream.open(&other, qor::ACCESS_WRITE));
    stream.close();
}

TEST_F(MemoryStream, ReadBytesAndSeek)
{
    fill("xyz");
    qor::MemoryStream stream;
    EXPECT_FALSE(stream.seek(0, 0));
    ASSERT_TRUE(stream.open(m_array, qor::ACCESS_READ));
    char buffer[8] = {};
    EXPECT_EQ(stream.readBytes(nullptr, 1), 1u);  // skips
    EXPECT_EQ(stream.readBytes(buffer, 0), 2u);   // all that is left
    EXPECT_EQ(std::string(buffer, 2), "yz");
    EXPECT_EQ(stream.readBytes(buffer, 1), 0u);

    struct Case {
        uint64_t start, offset;
        int32_t origin;
        uint64_t expected;
    } cases[] = {
        {0, 5, 0, 3}, {1, 1, 1, 2}, {2, 1, 2, 1}, {1, 1, 3, 2}, {1, 9, 4, 1},
        {1, 2, 2, 3},  // back past the start: wraps, lands on the end
        {1, 9, 3, 3},
    };
    for (const Case& c : cases) {
        stream.seek(c.start, 0);
        EXPECT_TRUE(stream.seek(c.offset, c.origin));
        EXPECT_EQ(stream.m_position, c.expected) << c.offset << " origin " << c.origin;
    }
}

TEST_F(MemoryStream, ReadStringTakesWholeCharacters)
{
    fill("\x61\xC3\xA9\xE2\x82\xAC");
    qor::MemoryStream stream;
    ASSERT_TRUE(stream.open(m_array, qor::ACCESS_READ));
    qor::String text;
    EXPECT_TRUE(stream.readString(text, 2));
    EXPECT_EQ(textOf(text), "a\xC3\xA9");
    EXPECT_EQ(stream.m_position, 3u);
    EXPECT_TRUE(stream.readString(text, 0));
    EXPECT_EQ(textOf(text), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(stream.m_position, 6u);
    EXPECT_FALSE(stream.readString(text, 1));
}

TEST_F(MemoryStream, ReadStringNeverStallsOnAStrayByte)
{
    struct Case {
        std::string data;
        uint64_t count;
        std::string expected;
        uint64_t position;
    } cases[] = {
        {"a\x80" "b", 5, "a", 1},              // a stray byte ends the walk before it
        {"\x80\x80" "a", 5, "\x80", 1},       // ... but at the position it is consumed alone
        {"\xFF", 0, "\xFF", 1},
        {"a\xE2\x82", 2, "a\xE2\x82", 3},      // a sequence cut by the end goes as far as it goes
        {std::string("a\0b", 3), 3, "a", 3},   // a NUL ends the appended text, not the read
    };
    for (const Case& c : cases) {
        fill(c.data);
        qor::MemoryStream stream;
        ASSERT_TRUE(stream.open(m_array, qor::ACCESS_READ));
        qor::String text;
        EXPECT_TRUE(stream.readString(text, c.count));
        EXPECT_EQ(textOf(text), c.expected);
        EXPECT_EQ(stream.m_position, c.position);
    }
}

TEST_F(MemoryStream, AccessModesRefuseTheWrongDirection)
{
    fill("abc");
    qor::MemoryStream reader;
    qor::MemoryStream writer;
    ASSERT_TRUE(reader.open(m_array, qor::ACCESS_READ));
    ASSERT_TRUE(writer.open(m_array, qor::ACCESS_WRITE));
    qor::String text;
    char byte;
    EXPECT_FALSE(writer.readString(text, 1));
    EXPECT_EQ(writer.readBytes(&byte, 1), 0u);
    EXPECT_EQ(reader.writeBytes("x", 1), 0u);
    EXPECT_FALSE(reader.writeString(qor::String("x")));
    EXPECT_FALSE(writer.writeString(qor::String("")));
    EXPECT_EQ(writer.writeBytes(nullptr, 1), 0u);
    EXPECT_EQ(writer.writeBytes("x", 0), 0u);
    EXPECT_EQ(contents(), "abc");
}

TEST_F(MemoryStream, WritesReplaceFromThePositionAndGrow)
{
    const char ten[] = "0123456789";
    fill("abcd");
    {
        qor::MemoryStream stream;
        ASSERT_TRUE(stream.open(m_array, qor::ACCESS_WRITE));
        EXPECT_EQ(stream.writeBytes("XY", 2), 2u);
        EXPECT_EQ(contents(), "XYcd");
        EXPECT_EQ(stream.writeBytes(ten, 10), 10u);
        EXPECT_EQ(contents(), "XY0123456789");
    }
    unsigned char fixed[4] = {'a', 'b', 'c', 'd'};
    qor::Array<unsigned char> bound;
    bound.bindFixedSizeData(fixed, 4);
    qor::MemoryStream stream;
    ASSERT_TRUE(stream.open(&bound, qor::ACCESS_WRITE));
    EXPECT_EQ(stream.writeBytes(ten, 10), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed), 4), "0123");
    stream.close();
}

TEST_F(MemoryStream, ViewsOpenOnceAndForward)
{
    fill("abcd");
    qor::OutputStreamMemory output;
    EXPECT_FALSE(output.open(nullptr));
    EXPECT_FALSE(output.isSeekAvailable());
    ASSERT_TRUE(output.open(m_array));
    EXPECT_FALSE(output.open(m_array));
    EXPECT_TRUE(output.isSeekAvailable());
    EXPECT_TRUE(output.writeLine(qor::String("z")));
    EXPECT_EQ(contents(), "z\ncd");

    qor::InputStreamMemory input;
    ASSERT_TRUE(input.open(m_array));
    char buffer[4];
    EXPECT_TRUE(input.seek(2, 0));
    EXPECT_EQ(input.readBytes(buffer, 4), 2u);
    EXPECT_EQ(std::string(buffer, 2), "cd");
}

TEST_F(MemoryStream, CombinedStreamSharesOnePosition)
{
    qor::IOStreamMemory stream;
    EXPECT_FALSE(stream.seek(0, 0));
    ASSERT_TRUE(stream.open(m_array));
    EXPECT_FALSE(stream.open(m_array));
    // The target has three holders: the combined stream and its two views.
    EXPECT_EQ(stream.m_memoryStream->getRefCount(), 2u);
    EXPECT_EQ(stream.writeBytes("abc", 3), 3u);
    EXPECT_TRUE(stream.seek(0, 0));
    char buffer[3];
    EXPECT_EQ(stream.readBytes(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_TRUE(stream.seek(0, 0));
    EXPECT_TRUE(stream.seek(1, 1));
    EXPECT_EQ(stream.readBytes(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "bc");
}

TEST_F(MemoryStream, IdentityAndCreation)
{
    struct Case {
        qor::IObject* object;
        const char* name;
        guid_t guid;
    } cases[] = {
        {qor_createObject<qor::IMemoryStream>(), "MemoryStream", QOR_MEMORY_STREAM_CLASS_GUID},
        {qor_createObject<qor::IInputStreamMemory>(), "InputStreamMemory", QOR_INPUT_STREAM_MEMORY_CLASS_GUID},
        {qor_createObject<qor::IOutputStreamMemory>(), "OutputStreamMemory", QOR_OUTPUT_STREAM_MEMORY_CLASS_GUID},
        {qor_createObject<qor::IIOStreamMemory>(), "IOStreamMemory", QOR_IO_STREAM_MEMORY_CLASS_GUID},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(textOf(c.object->getClassName()), c.name);
        EXPECT_TRUE(c.object->getClassGUID() == c.guid);
        EXPECT_TRUE(c.object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        EXPECT_FALSE(c.object->findClassGUID(QOR_FILE_STREAM_CLASS_GUID));
        qor::IObject* clone = c.object->clone();
        EXPECT_EQ(textOf(clone->getClassName()), c.name);
        clone->release();
        c.object->release();
    }
}

} // namespace
