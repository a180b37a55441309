/*
 * Checks the binary and text writers against an in-memory byte array. A writer is given an array,
 * values written through it land in that array as bytes, and the tests then inspect both the bytes
 * and the array's reference count. The array is shared between the test, the writer and the
 * writer's byte stream, so a writer must be unbound or cleared in the right order for the counts
 * to come out even. Further tests cover cloning, class lookup by GUID, creation by interface and
 * by name, refused copies and assertion texts.
 */
#include "stream_test_support.h"
#include "object_test_support.h"

#include <cstring>

namespace {

using streamTest::StreamRegistry;

class Writer : public StreamRegistry {};

TEST_F(Writer, BinaryWriterEncodesIntoTheBoundArrayAndSharesIt)
{
    // A new array starts with a count of 0, which stands for the creator's own reference.
    // m_refCount therefore shows only the references added later.
    qor::Array<unsigned char>* output = new qor::Array<unsigned char>();
    qor::BinaryWriter writer;
    writer.setOutputData(output);
    // The writer and its byte stream hold a reference each.
    EXPECT_EQ(output->m_refCount, 2u);
    // 258 is 0x0102 and the low byte is written first, so the array receives 0x02 and then 0x01.
    EXPECT_TRUE(writer.writeSingleUInt16(258));
    ASSERT_EQ(output->m_size, 2u);
    EXPECT_EQ(output->m_data[0], 0x02);
    EXPECT_EQ(output->m_data[1], 0x01);

    // The argument 1 adds a reference for the caller, taking the count from 2 to 3. It has to be
    // released again, or the count of 0 expected further down would be 1.
    EXPECT_EQ(writer.getOutputData(1), output);
    EXPECT_EQ(output->m_refCount, 3u);
    output->release();

    EXPECT_TRUE(writer.beginBlock());
    EXPECT_TRUE(writer.writeSingleUInt32(7));
    writer.endBlock();
    // The two bytes from the first write stay in place. The UInt32 takes 4 of the 12 new bytes and
    // the block around it adds the other 8.
    EXPECT_EQ(output->m_size, 2u + 12u);
    // Replacing the array releases both references on the old one.
    writer.setOutputData(nullptr);
    EXPECT_EQ(output->m_refCount, 0u);
    // Gives up the creator's reference, the last one left once the writer has let go.
    output->release();
}

TEST_F(Writer, CloneAndClearLeaveAnUnboundByteStream)
{
    qor::Array<unsigned char> output;
    qor::BinaryWriter writer;
    writer.setOutputData(&output);
    const unsigned char byte = 5;

    // A clone is a writer without output: it does not share the array of its source, so its first
    // write fails and logs.
    qor::IObject* copied = writer.clone();
    qor::BinaryWriter* clone = dynamic_cast<qor::BinaryWriter*>(copied);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getOutputData(0), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(clone->writeBytes(&byte, 1));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Internal data is NULL"), std::string::npos);
    copied->release();

    // Clearing detaches the byte stream but not the array held by the writer. Writes fail from
    // here on, while getOutputData still returns the array, which stays empty.
    writer.clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writer.writeBytes(&byte, 1));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(writer.getOutputData(0), &output);
    EXPECT_EQ(output.m_size, 0u);
    // The array lives on the stack, so the writer has to drop its reference before the count is
    // compared with 0.
    writer.setOutputData(nullptr);
    EXPECT_EQ(output.m_refCount, 0u);
}

TEST_F(Writer, IdentityAndClassGUIDLookups)
{
    qor::Writer writer;
    qor::BinaryWriter binary;
    qor::TextWriter text;
    EXPECT_EQ(streamTest::textOf(writer.getClassName()), "Writer");
    EXPECT_EQ(streamTest::textOf(binary.getClassName()), "BinaryWriter");
    EXPECT_EQ(streamTest::textOf(text.getClassName()), "TextWriter");
    EXPECT_EQ(binary.getClassVersion(), 100u);
    EXPECT_TRUE(binary.getClassGUID() == QOR_BINARY_WRITER_CLASS_GUID);

    // A class answers to its own GUID and to those of its bases, but not to a sibling's:
    // BinaryWriter matches Writer and Object, not TextWriter.
    struct Case {
        const qor::IObject* object;
        guid_t guid;
        bool expected;
    } cases[] = {
        {&binary, QOR_BINARY_WRITER_CLASS_GUID, true}, {&binary, QOR_WRITER_CLASS_GUID, true},
        {&binary, QOR_OBJECT_CLASS_GUID, true},        {&binary, QOR_TEXT_WRITER_CLASS_GUID, false},
        {&text, QOR_TEXT_WRITER_CLASS_GUID, true},     {&text, QOR_BINARY_WRITER_CLASS_GUID, false},
        {&writer, QOR_WRITER_CLASS_GUID, true},        {&writer, QOR_TEXT_WRITER_CLASS_GUID, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->findClassGUID(c.guid) != 0, c.expected);
        // On a match the lookup returns the very object that was asked, otherwise null.
        EXPECT_EQ(c.object->findInterfaceObjectByClassGUID(c.guid), c.expected ? c.object : nullptr);
    }
}

TEST_F(Writer, CreatedThroughTheCoreTableAndByName)
{
    // Asking for the interface yields the concrete class. This part runs before the test registers
    // any allocator itself.
    qor::IBinaryWriter* binary = qor_createObject<qor::IBinaryWriter>();
    ASSERT_NE(dynamic_cast<qor::BinaryWriter*>(binary), nullptr);
    binary->release();
    qor::ITextWriter* text = qor_createObject<qor::ITextWriter>();
    ASSERT_NE(dynamic_cast<qor::TextWriter*>(text), nullptr);
    text->release();

    qor_addObjectAllocator<qor::Writer>();
    qor_addObjectAllocator<qor::BinaryWriter>();
    qor_addObjectAllocator<qor::TextWriter>();
    qor::IObject* byName = qor_createObjectFromName(qor::String("BinaryWriter"));
    EXPECT_NE(dynamic_cast<qor::BinaryWriter*>(byName), nullptr);
    byName->release();
}

TEST_F(Writer, ASourceOfAnotherWriterClassIsRefused)
{
    qor::BinaryWriter binary;
    qor::TextWriter text;
    // The whole log is compared, so a refused copy must print this one message and nothing else.
    EXPECT_EQ(objectTest::logOf([&] { text.copyUnsafe(&binary); }),
              "virtual void qor::TextWriter::copyUnsafe(const qor::IObject*): The object to copy from is not a "
              "TextWriter object, nothing is copied\n");
}

TEST_F(Writer, BrokenInvariantsNameTheirFunction)
{
    qor::BinaryWriter binary;
    qor::TextWriter text;
    // The expected text is a regular expression, which is why the parentheses and asterisks of the
    // signature are escaped.
    STREAM_EXPECT_ASSERT(binary.copy_Backwards(nullptr),
                         "void qor::BinaryWriter::copy_Backwards\\(const qor::BinaryWriter\\*\\): assert\\(p_src != NULL\\)");
    STREAM_EXPECT_ASSERT(text.getTextWriterReserved()->copy_Backwards(nullptr),
                         "void qor::TextWriter::copy_Backwards\\(const qor::TextWriter\\*\\): assert\\(p_src != NULL\\)");
    STREAM_EXPECT_ASSERT(new qor::WriterReserved(nullptr),
                         "qor::WriterReserved::WriterReserved\\(qor::Writer\\*\\): assert\\(m_object != NULL\\)");
}

} // namespace
