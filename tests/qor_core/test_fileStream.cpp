/*
 * Exercises the file streams on real files, from qor::FileStream with its access modes to the
 * separate input, output and combined stream classes. A case puts a short text or a long byte
 * pattern into the fixture's folder, seeks and transfers through a stream, and compares what came
 * back or what reached the disk. Writes are gathered in a buffer, so the cases look closely at
 * block borders, flush, close, destruction and seeks between them. Errors are followed through
 * return values, hasError and getErrorNumber.
 */
#include "stream_test_support.h"

#include "qor_process.h"
#include "qor_test_fileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using streamTest::textOf;

// Shares its name with a class under test, which is why the cases write qor::FileStream in full.
class FileStream : public streamTest::StreamFolder {
protected:
    static std::string pattern(size_t size)
    {
        std::string bytes(size, 0);
        // Without the i / 251 term the values would repeat after 255 bytes, and data shifted by
        // that much would compare equal. For example, i = 37 gives 259 % 255 + 1 = 5 and i = 251
        // gives 1758 % 255 + 1 = 229.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 255 + 1);  // no NUL
        return bytes;
    }
};

TEST_F(FileStream, OpenRefusesMissingFilesDirectoriesAndASecondOpen)
{
    // One stream object goes through the refused opens and is opened at the end, so a refusal must
    // leave it closed and usable.
    qor::FileStream stream;
    EXPECT_FALSE(stream.open(qor::String(path("missing").c_str()), qor::ACCESS_READ, 1));
    EXPECT_EQ(ENOENT, stream.getErrorNumber());
    EXPECT_FALSE(stream.open(qor::String(m_directory.c_str()), qor::ACCESS_READ, 1));
    EXPECT_FALSE(stream.open(qor::String(m_directory.c_str()), qor::ACCESS_READ_WRITE, 0));
    EXPECT_FALSE(stream.open(qor::String(path("x").c_str()), static_cast<qor::AccessEnum>(3), 1));
    // A FIFO with no writer is refused at once, not waited on in the open.
    ASSERT_TRUE(qorTest::makeIrregularNode(path("fifo"), "fifo"));
    for (const qor::AccessEnum access : {qor::ACCESS_READ, qor::ACCESS_READ_WRITE}) {
        // A blocking open of a FIFO for reading waits until a writer appears, so this checks that
        // the call comes back with no writer there.
        EXPECT_TRUE(qorTest::returnsWithoutAWriter(path("fifo"), [&] {
            EXPECT_FALSE(stream.open(qor::String(path("fifo").c_str()), access, 0));
        }));
        EXPECT_EQ(EINVAL, stream.getErrorNumber());
    }
    writeFile("ten", "0123456789");
    ASSERT_TRUE(stream.open(qor::String(path("ten").c_str()), qor::ACCESS_READ, 1));
    EXPECT_EQ(stream.getSize(), 10u);
    EXPECT_EQ(0, stream.getErrorNumber());  // an open clears the reason of the one before
    EXPECT_FALSE(stream.open(qor::String(path("ten").c_str()), qor::ACCESS_READ, 1));
}

TEST_F(FileStream, RelativeAndBackslashPaths)
{
    mkdir(path("sub").c_str(), 0700);
    writeFile("sub/f.bin", "abc");
    qor::String previous;
    ASSERT_TRUE(qor_getCurrentWorkingDirectory(previous));
    // The working directory belongs to the whole process, so it is saved before and restored
    // after. The loop between uses EXPECT and not ASSERT, so a failed check there cannot leave the
    // test before the restore.
    ASSERT_TRUE(qor_setCurrentWorkingDirectory(qor::String(m_directory.c_str())));
    for (const char* relative : {"sub/f.bin", "sub\\f.bin"}) {
        qor::FileStream stream;
        EXPECT_TRUE(stream.open(qor::String(relative), qor::ACCESS_READ, 1)) << relative;
        char bytes[3] = {};
        EXPECT_EQ(stream.readBytes(bytes, 3), 3u);
        EXPECT_EQ(std::string(bytes, 3), "abc");
    }
    ASSERT_TRUE(qor_setCurrentWorkingDirectory(previous));
}

TEST_F(FileStream, ReadBytesAndSeek)
{
    writeFile("ten", "0123456789");
    qor::FileStream stream;
    ASSERT_TRUE(stream.open(qor::String(path("ten").c_str()), qor::ACCESS_READ, 1));
    char bytes[100];
    EXPECT_TRUE(stream.seek(3, 0));
    // From position 3 the rest is 10 - 3 = 7 bytes. With a count of 0 the buffer must have room
    // for whatever remains of the file.
    EXPECT_EQ(stream.readBytes(bytes, 0), 7u);  // 0: the rest of the file
    EXPECT_EQ(std::string(bytes, 7), "3456789");
    EXPECT_TRUE(stream.seek(8, 0));
    EXPECT_EQ(stream.readBytes(bytes, 100), 2u);
    // The stream was opened for reading, so a write takes 0 bytes and a string is refused.
    EXPECT_EQ(stream.writeBytes("x", 1), 0u);
    EXPECT_FALSE(stream.writeString(qor::String("x")));

    // Whence 0 counts from the start, 1 forward from the position, 2 back from the position and 3
    // back from the end: 2 + 3 = 5, 6 - 4 = 2, 10 - 1 = 9. A move back too far, such as 3 - 9,
    // lands on the end, where nothing is left to read. The unknown whence 7 leaves position 4 and
    // still answers true.
    struct Case {
        size_t start, offset;
        int whence;
        std::string next;
    } cases[] = {
        {0, 4, 0, "4"}, {2, 3, 1, "5"}, {6, 4, 2, "2"}, {0, 1, 3, "9"},
        {0, 99, 3, ""},  // past the start: wraps and lands on the end
        {3, 9, 2, ""},   {4, 0, 7, "4"},
    };
    for (const Case& c : cases) {
        // Sets the position that the relative moves start from, since the pass before left it
        // elsewhere.
        ASSERT_TRUE(stream.seek(c.start, 0));
        EXPECT_TRUE(stream.seek(c.offset, c.whence));
        const size_t got = stream.readBytes(bytes, 1);
        EXPECT_EQ(std::string(bytes, got), c.next) << c.offset << " whence " << c.whence;
    }
}

TEST_F(FileStream, ReadsAcrossBlocks)
{
    const std::string data = pattern(0x50000);
    writeFile("big", data);
    qor::FileStream whole;
    ASSERT_TRUE(whole.open(qor::String(path("big").c_str()), qor::ACCESS_READ, 1));
    std::string bytes(0x50000, 0);
    EXPECT_EQ(whole.readBytes(&bytes[0], 0x50000), 0x50000u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 320 KiB of bytes.
    EXPECT_TRUE(bytes == data);

    qor::FileStream chunked;
    ASSERT_TRUE(chunked.open(qor::String(path("big").c_str()), qor::ACCESS_READ, 1));
    std::string joined;
    // The file holds 0x50000 bytes, so reads of 0x40000 give one full chunk, the remaining 0x10000
    // and then 0, the sign of the end.
    for (size_t expected : {0x40000u, 0x10000u, 0u}) {
        std::string chunk(0x40000, 0);
        const size_t got = chunked.readBytes(&chunk[0], 0x40000);
        EXPECT_EQ(got, expected);
        joined += chunk.substr(0, got);
    }
    EXPECT_TRUE(joined == data);
    // Back over a block boundary and forward again.
    EXPECT_TRUE(chunked.seek(0x40002, 3));
    char two[4];
    EXPECT_EQ(chunked.readBytes(two, 4), 4u);
    EXPECT_EQ(std::string(two, 4), data.substr(0xFFFE, 4));
}

TEST_F(FileStream, ReadStringConsumesExactlyItsCharacters)
{
    writeFile("utf8", "\xC3\xA9\x61\x62");
    qor::FileStream stream;
    ASSERT_TRUE(stream.open(qor::String(path("utf8").c_str()), qor::ACCESS_READ, 1));
    qor::String text;
    // The count is in characters and not in bytes: C3 A9 is one character in UTF-8 and 61 the
    // second, so three bytes are consumed. The byte read next must be b, or the stream has taken
    // more than it handed out.
    EXPECT_TRUE(stream.readString(text, 2));
    EXPECT_EQ(textOf(text), "\xC3\xA9\x61");
    char next;
    EXPECT_EQ(stream.readBytes(&next, 1), 1u);
    EXPECT_EQ(next, 'b');
    EXPECT_FALSE(stream.readString(text, 1));

    // The lone 0x80 is not valid UTF-8, and the line reader passes it through unchanged. The size
    // is 1 + 3 + 1 + 3 = 8.
    writeFile("lines", "\x80one\ntwo");
    qor::InputStreamFile input;
    EXPECT_EQ(input.getFileSize(), 0u);
    EXPECT_FALSE(input.isSeekAvailable());
    ASSERT_TRUE(input.open(qor::String(path("lines").c_str())));
    EXPECT_FALSE(input.open(qor::String(path("lines").c_str())));
    EXPECT_EQ(input.getFileSize(), 8u);
    qor::String line;
    EXPECT_TRUE(input.readLine(line));
    EXPECT_EQ(textOf(line), "\x80one\n");
    line.clear();
    // The last line has no newline: readLine answers false but still delivers the text, so a loop
    // that stops on false has to look at the string once more.
    EXPECT_FALSE(input.readLine(line));
    EXPECT_EQ(textOf(line), "two");
}

TEST_F(FileStream, WritesAreGatheredAndSeekBackDropsTheTail)
{
    {
        qor::FileStream stream;
        ASSERT_TRUE(stream.open(qor::String(path("fifteen").c_str()), qor::ACCESS_WRITE, 1));
        EXPECT_FALSE(stream.writeString(qor::String("")));
        EXPECT_EQ(stream.writeBytes("0123456789", 10), 10u);
        stream.flush();
        // No close is called; these five bytes reach the file when the stream goes out of scope.
        EXPECT_EQ(stream.writeBytes("abcde", 5), 5u);
    }
    EXPECT_EQ(readFile("fifteen"), "0123456789abcde");
    {
        qor::FileStream stream;
        ASSERT_TRUE(stream.open(qor::String(path("eight").c_str()), qor::ACCESS_WRITE, 1));
        EXPECT_EQ(stream.writeBytes("0123456789", 10), 10u);
        // The ten bytes are still in the buffer. Moving back 4 puts the position at 6 and gives up
        // what follows, so xy becomes bytes 6 and 7 and the file ends at 8.
        EXPECT_TRUE(stream.seek(4, 2));
        EXPECT_EQ(stream.writeBytes("xy", 2), 2u);
    }
    EXPECT_EQ(readFile("eight"), "012345xy");
    {
        // Back into bytes already flushed: they are overwritten, the size stays.
        qor::OutputStreamFile output;
        ASSERT_TRUE(output.open(qor::String(path("over").c_str())));
        EXPECT_TRUE(output.writeLine(qor::String("0123456789")));
        output.flush();
        // The flush has put 11 bytes into the file, ten digits and a newline, so this seek cannot
        // drop them; ab replaces bytes 3 and 4.
        EXPECT_TRUE(output.seek(3, 0));
        EXPECT_TRUE(output.writeString(qor::String("ab")));
        EXPECT_TRUE(output.close());
        EXPECT_FALSE(output.hasError());
    }
    EXPECT_EQ(readFile("over"), "012ab56789\n");
}

TEST_F(FileStream, LargeWritesRoundTrip)
{
    const std::string data = pattern(0x90123);
    qor::OutputStreamFile output;
    ASSERT_TRUE(output.open(qor::String(path("large").c_str())));
    // The lengths grow 1, 4, 13, 40 and so on up to 265720, so they fall both below and above
    // 0x40000. The last write is cut to the 191541 bytes left.
    for (size_t offset = 0, step = 1; offset < data.size(); offset += step, step = step * 3 + 1) {
        const size_t length = std::min(step, data.size() - offset);
        EXPECT_EQ(output.writeBytes(data.data() + offset, length), length);
    }
    EXPECT_TRUE(output.close());
    EXPECT_TRUE(readFile("large") == data);
}

TEST_F(FileStream, AFullDeviceIsAFailedWrite)
{
    // A full device of the test's own: no test writes to a device of the machine.
    const std::string full = path("full");
    if (!qorTest::makeFullDevice(full)) GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
    qor::OutputStreamFile small;
    ASSERT_TRUE(small.open(qor::String(full.c_str())));
    EXPECT_EQ(small.writeBytes("0123456789", 10), 10u);  // gathered in the buffer
    EXPECT_EQ(0, small.getErrorNumber());
    // Close has to write the ten gathered bytes, so the full device shows up here and not in
    // writeBytes. A caller who ignores this result would not notice the loss.
    EXPECT_FALSE(small.close());
    EXPECT_TRUE(small.hasError());
    EXPECT_EQ(ENOSPC, small.getErrorNumber());  // the reason outlives the close

    qor::FileStream block;
    ASSERT_TRUE(block.open(qor::String(full.c_str()), qor::ACCESS_WRITE, 1));
    const std::string data(0x40000, 'x');
    // A block of 0x40000 bytes does not wait for the close: the write itself reports the failure
    // as 0 bytes taken.
    EXPECT_EQ(block.writeBytes(data.data(), data.size()), 0u);
    EXPECT_TRUE(block.hasError());
    EXPECT_EQ(ENOSPC, block.getErrorNumber());
    EXPECT_EQ(block.writeBytes("a", 1), 0u);  // a failed stream takes nothing more
}

TEST_F(FileStream, ReadWriteSharesOnePosition)
{
    qor::IOStreamFile stream;
    ASSERT_TRUE(stream.open(qor::String(path("rw").c_str()), 1));
    EXPECT_FALSE(stream.open(qor::String(path("rw").c_str()), 1));
    EXPECT_TRUE(stream.isSeekAvailable());
    const std::string data = pattern(0x40010);
    EXPECT_EQ(stream.writeBytes(data.data(), data.size()), data.size());
    EXPECT_TRUE(stream.seek(0, 0));
    // From 0 the position becomes 0x3FFFE. Applied twice, the move would lead to 0x7FFFC, beyond
    // the 0x40010 bytes written.
    EXPECT_TRUE(stream.seek(0x3FFFE, 1));  // relative moves happen once
    char bytes[4];
    EXPECT_EQ(stream.readBytes(bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), data.substr(0x3FFFE, 4));
    EXPECT_TRUE(stream.seek(2, 0));
    EXPECT_TRUE(stream.writeString(qor::String("XY")));
    // readFile looks at the file while the stream is still open, so the gathered bytes have to be
    // pushed out first.
    stream.flush();
    std::string expected = data;
    expected.replace(2, 2, "XY");
    EXPECT_TRUE(readFile("rw") == expected);

    // Reopened without creating: the content stays and is updated in place.
    qor::IOStreamFile reopened;
    ASSERT_TRUE(reopened.open(qor::String(path("rw").c_str()), 0));
    // One back from the end is the last byte, so the write replaces it and the length stays.
    EXPECT_TRUE(reopened.seek(1, 3));
    EXPECT_TRUE(reopened.writeString(qor::String("!")));
    EXPECT_TRUE(reopened.seek(0, 0));
    qor::String text;
    // The first two pattern bytes are 1 and 8, both below 0x80, so four characters are four bytes
    // here.
    EXPECT_TRUE(reopened.readString(text, 4));
    EXPECT_EQ(textOf(text), data.substr(0, 2) + "XY");
    reopened.flush();
    expected.back() = '!';
    EXPECT_TRUE(readFile("rw") == expected);
}

TEST_F(FileStream, IdentityAndCreation)
{
    struct Case {
        qor::IObject* object;
        const char* name;
        guid_t guid;
    } cases[] = {
        {qor_createObject<qor::IFileStream>(), "FileStream", QOR_FILE_STREAM_CLASS_GUID},
        {qor_createObject<qor::IInputStreamFile>(), "InputStreamFile", QOR_INPUT_STREAM_FILE_CLASS_GUID},
        {qor_createObject<qor::IOutputStreamFile>(), "OutputStreamFile", QOR_OUTPUT_STREAM_FILE_CLASS_GUID},
        {qor_createObject<qor::IIOStreamFile>(), "IOStreamFile", QOR_IO_STREAM_FILE_CLASS_GUID},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(textOf(c.object->getClassName()), c.name);
        EXPECT_TRUE(c.object->getClassGUID() == c.guid);
        // Pointer equality shows that the lookup answers the object itself and not some other part
        // or a new object.
        EXPECT_EQ(c.object->findInterfaceObjectByClassGUID(c.guid), c.object);
        EXPECT_TRUE(c.object->findClassGUID(QOR_OBJECT_CLASS_GUID));
        c.object->release();
    }
}

} // namespace
