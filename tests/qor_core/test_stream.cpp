#include "stream_test_support.h"

namespace {

using streamTest::textOf;

// Line reading is the base's, shared by the memory and file views; the memory view exercises it.
class StreamBase : public streamTest::StreamRegistry {
protected:
    qor::InputStreamMemory* openInput(const std::string& bytes)
    {
        qor::Array<unsigned char>* array = new qor::Array<unsigned char>();
        array->pushBackRange(bytes.data(), bytes.size());
        qor::InputStreamMemory* input = new qor::InputStreamMemory();
        EXPECT_TRUE(input->open(array));
        array->release();
        return input;
    }
};

TEST_F(StreamBase, ReadLineReturnsEachLineWithItsLineFeed)
{
    qor::InputStreamMemory* input = openInput("ab\ncd\n");
    qor::String line;
    EXPECT_TRUE(input->readLine(line));
    EXPECT_EQ(textOf(line), "ab\n");
    line.clear();
    EXPECT_TRUE(input->readLine(line));
    EXPECT_EQ(textOf(line), "cd\n");
    line.clear();
    EXPECT_FALSE(input->readLine(line));
    EXPECT_EQ(textOf(line), "");
    input->release();
}

TEST_F(StreamBase, ReadLineCases)
{
    struct Case {
        std::string data;
        bool result;
        std::string line;
        std::string rest;  // what readBytes gives afterwards
    } cases[] = {
        {"xyz", false, "pre:xyz", ""},                     // appended to what the line holds
        {"abc\ndefgh", true, "pre:abc\n", "defgh"},       // line feed inside a chunk
        {"a\r\nb", true, "pre:a\r\n", "b"},                // a carriage return is an ordinary character
        {"\x80\xFF" "a\nz", true, "pre:\x80\xFF" "a\n", "z"},  // stray bytes step one byte
        {"\xC3\xA9\n\xE2\x82\xAC\n", true, "pre:\xC3\xA9\n", "\xE2\x82\xAC\n"},
        {"a\xE2\x82", false, "pre:a\xE2\x82", ""},         // a sequence cut by the end
        {"\xF0\n", true, "pre:\xF0\n", ""},                // a lead byte whose sequence a line feed cuts
    };
    for (const Case& c : cases) {
        qor::InputStreamMemory* input = openInput(c.data);
        qor::String line("pre:");
        EXPECT_EQ(input->readLine(line) != 0, c.result) << c.line;
        EXPECT_EQ(textOf(line), c.line);
        char rest[16];
        const size_t restLength = input->readBytes(rest, sizeof rest);
        EXPECT_EQ(std::string(rest, restLength), c.rest) << c.line;
        input->release();
    }
}

TEST_F(StreamBase, BasesFailTheirPrimitives)
{
    qor::InputStream input;
    qor::OutputStream output;
    qor::String text("a");
    char byte;
    EXPECT_EQ(input.readBytes(&byte, 1), 0u);
    EXPECT_FALSE(input.readString(text, 1));
    EXPECT_FALSE(input.readLine(text));
    EXPECT_FALSE(input.seek(0, 0));
    EXPECT_FALSE(input.isSeekAvailable());
    EXPECT_EQ(output.writeBytes("a", 1), 0u);
    EXPECT_FALSE(output.writeString(text));
    EXPECT_FALSE(output.writeLine(text));
    EXPECT_FALSE(output.seek(0, 0));
    output.flush();
}

TEST_F(StreamBase, JoinNeedsEquallySeekableStreams)
{
    qor::Array<unsigned char> array;
    qor::InputStreamMemory seekableInput;
    qor::OutputStreamMemory seekableOutput;
    ASSERT_TRUE(seekableInput.open(&array));
    ASSERT_TRUE(seekableOutput.open(&array));
    qor::OutputStream unseekableOutput;

    qor::IOStreamJoin join;
    EXPECT_FALSE(join.seek(0, 0));
    EXPECT_FALSE(join.isSeekAvailable());
    EXPECT_FALSE(join.setInputOutputStreams(&seekableInput, &unseekableOutput));
    EXPECT_EQ(join.getInputStream(), nullptr);
    EXPECT_EQ(join.getOutputStream(), nullptr);
    EXPECT_EQ(seekableInput.getRefCount(), 0u);

    EXPECT_TRUE(join.setInputOutputStreams(&seekableInput, &seekableOutput));
    EXPECT_EQ(seekableInput.getRefCount(), 1u);
    EXPECT_EQ(seekableOutput.getRefCount(), 1u);
    EXPECT_FALSE(join.setInputOutputStreams(&seekableInput, &seekableOutput));
    EXPECT_TRUE(join.isSeekAvailable());
    EXPECT_TRUE(join.writeLine(qor::String("hi")));
    EXPECT_TRUE(join.seek(0, 0));
    qor::String line;
    EXPECT_TRUE(join.readLine(line));
    EXPECT_EQ(textOf(line), "hi\n");
    join.clear();
    EXPECT_EQ(seekableInput.getRefCount(), 0u);
    EXPECT_EQ(seekableOutput.getRefCount(), 0u);
}

TEST_F(StreamBase, KeepObjectIdentityUnderTheirOwnNames)
{
    struct Case {
        qor::IObject* object;
        const char* name;
    } cases[] = {
        {qor_createObject<qor::IInputStream>(), "InputStream"},
        {qor_createObject<qor::IOutputStream>(), "OutputStream"},
        {qor_createObject<qor::IIOStream>(), "IOStream"},
        {qor_createObject<qor::IIOStreamJoin>(), "IOStreamJoin"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(textOf(c.object->getClassName()), c.name);
        EXPECT_TRUE(c.object->getClassGUID() == QOR_OBJECT_CLASS_GUID);
        EXPECT_EQ(c.object->getClassVersion(), 100u);
        qor::IObject* clone = c.object->clone();
        EXPECT_EQ(textOf(clone->getClassName()), c.name);
        clone->release();
        c.object->release();
    }
    // Registered under those names, so a saved stream object reads back as itself.
    qor::coreRegisterStreamClasses();
    qor::IObject* join = qor_createObjectFromName(qor::String("IOStreamJoin"));
    EXPECT_NE(dynamic_cast<qor::IOStreamJoin*>(join), nullptr);
    join->release();
    qor::IObject* file = qor_createObjectFromName(qor::String("IOStreamFile"));
    EXPECT_NE(dynamic_cast<qor::IOStreamFile*>(file), nullptr);
    file->release();
}

TEST_F(StreamBase, CompanionWithoutOwnerNamesItsConstructor)
{
    STREAM_EXPECT_ASSERT(new qor::IOStreamJoinReserved(nullptr),
                         "qor::IOStreamJoinReserved::IOStreamJoinReserved\\(qor::IOStreamJoin\\*\\): "
                         "assert\\(m_object != NULL\\)");
    STREAM_EXPECT_ASSERT(new qor::FileStreamReserved(nullptr),
                         "qor::FileStreamReserved::FileStreamReserved\\(qor::FileStream\\*\\): "
                         "assert\\(m_object != NULL\\)");
}

} // namespace
