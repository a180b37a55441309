// Whole documents through the load and save entry points: every value and object form round-trips
// in the four families, in memory and through files, and the committed documents (tests/data) are
// what the serializers write, byte for byte, and read back.
#include "qor_test_ctestVariables.h"
#include "textFormats_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using fileContainerTest::Bytes;
using fileContainerTest::CoreRegistry;
using fileContainerTest::fromHex;
using fileContainerTest::readFile;
using fileContainerTest::toArray;
using fileContainerTest::toBytes;
using textFormatsTest::KindsHolder;
using textFormatsTest::RecordedEvents;

namespace {

// The two test types are registered after the base setup so that a load can create a KindsHolder
// or RecordedEvents from the class stored in a document. Without that, the casts after each load
// would have nothing of the right type to find.
class TextDocuments : public CoreRegistry {
protected:
    void SetUp() override
    {
        CoreRegistry::SetUp();
        qor_addObjectAllocator<KindsHolder>();
        qor_addObjectAllocator<RecordedEvents>();
    }
};

// The committed documents (through QOR_TEST_DATA).
std::string dataPath(const char* name) { return qorTest::testDataPath(std::string("textFormats/") + name); }

// A missing file is reported with its path, and the empty result is still returned so that the
// caller's own comparison fails as well. EXPECT is used because a gtest ASSERT cannot return from
// a function that yields a value.
Bytes goldenBytes(const char* name)
{
    const Bytes bytes = readFile(dataPath(name));
    EXPECT_FALSE(bytes.empty()) << "missing " << dataPath(name);
    return bytes;
}

// Built from the iterator range, so the length comes from the buffer and not from a terminator.
std::string textOf(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Saves in memory with the family chosen by name. A failed save is recorded as a test failure, but
// whatever the array holds is still returned, so callers compare it or check it for emptiness
// themselves.
Bytes saveToBytes(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, format, 1, ""));
    return toBytes(data);
}

// Returns a new object that the caller must release.
RecordedEvents* makeRecordedEvents()
{
    RecordedEvents* events = new RecordedEvents();
    events->m_framerate = 60;
    // The list is flat, six values to an event, so value v of event e sits at index 6 * e + v. The
    // closing -3 is value 5 of event 1, index 11, and makes the documents carry a negative number
    // too.
    for (int32_t value : {0, 120, 340, 1, 0, 0, 16, 125, 338, 1, 1, -3}) events->m_mouseEvents.pushBack(value);
    return events;
}

// A committed document and the family that writes it.
struct GoldenDocument {
    // Goes to the save call or the deserializer lookup, and doubles as the extension of the files
    // written to the test folder.
    const char* m_format;
    // Relative to the textFormats test data folder; dataPath() adds the rest.
    const char* m_fileName;
};

} // namespace

TEST_F(TextDocuments, EveryFormRoundTripsInEachFamilyThroughDataAndFiles)
{
    // One holder is the source for all four families and the reference for each comparison, so it
    // is released only after the loop. Saving must leave it unchanged, or a later family would be
    // compared against altered values.
    KindsHolder* holder = new KindsHolder();
    holder->fillEveryForm();
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        const Bytes bytes = saveToBytes(holder, format);
        // Fatal, so that a failed save is not followed by a load of nothing.
        ASSERT_FALSE(bytes.empty());
        qor::IObject* loaded = qor_loadFromData(toArray(bytes), format, "");
        // A cast of a null pointer gives null, so the one check below covers both a failed load
        // and an object of another class.
        KindsHolder* fromData = dynamic_cast<KindsHolder*>(loaded);
        ASSERT_NE(nullptr, fromData);
        fromData->expectSameAs(*holder);
        loaded->release();

        // A file holds the same bytes, and its extension names the family.
        const std::string fileName = std::string("holder.") + format;
        // The format argument is empty here, which leaves the choice of family to the extension.
        ASSERT_TRUE(qor_saveToFile(holder, fileName.c_str(), "", 1, m_folder.c_str()));
        EXPECT_EQ(bytes, readFile(path(fileName.c_str())));
        // The first loaded object has been released by now, so the pointer can be reused without
        // losing a reference.
        loaded = qor_loadFromFile(fileName.c_str(), "", m_folder.c_str());
        KindsHolder* fromFile = dynamic_cast<KindsHolder*>(loaded);
        ASSERT_NE(nullptr, fromFile);
        fromFile->expectSameAs(*holder);
        loaded->release();
    }
    holder->release();
}

// The text formats read the enumeration back by its name, and the positional format by value.
TEST_F(TextDocuments, EnumerationTravelsByNameInTheTextFormats)
{
    // Lives on the stack and is only read by the saves, so nothing releases it.
    KindsHolder holder;
    holder.m_mode = 1;
    // The leading space ties the match to an attribute called exactly mode; without it, a longer
    // name ending in "mode" would match too. In the JSON search the opening quote of the key does
    // the same.
    EXPECT_NE(std::string::npos, textOf(saveToBytes(&holder, "xml")).find(" mode=\"ON\""));
    EXPECT_NE(std::string::npos, textOf(saveToBytes(&holder, "json")).find("\"mode\":\"ON\""));
}

// ---- committed documents

TEST_F(TextDocuments, PlainObjectDocumentsAreTheCommittedOnes)
{
    // The documented layouts, independent of the committed files.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<fileHeader format=\"xml\" version=\"100\">\n"
              "    <info> \"\" </info>\n"
              "</fileHeader>\n"
              "<fileObject class=\"Object\" guid=\"\" version=\"100\" />",
              textOf(goldenBytes("object.xml")));
    // The JSON form has no outer braces: the header and the object are two top-level members
    // parted by a comma, a space and a line break, and nothing follows the last brace.
    EXPECT_EQ("\"fileHeader\":{\"format\":\"json\", \"version\":100, \n"
              "    \"info\":\"\"}, \n"
              "\"fileObject\":{\"class\":\"Object\", \"guid\":\"\", \"version\":100}",
              textOf(goldenBytes("object.json")));
    const Bytes raw = goldenBytes("object.raw");
    // Fatal, because the slices below step 16 and 32 bytes into the buffer and would run past a
    // shorter one. The second slice is the last 60 - 32 = 28 bytes. Bytes 16 to 31 are in neither
    // slice and are covered only by the whole-document comparison in the loop.
    ASSERT_EQ(60u, raw.size());
    EXPECT_EQ(fromHex("98880ce68e7d4d8889a88a97997c03b1"), Bytes(raw.begin(), raw.begin() + 16));
    EXPECT_EQ(fromHex("0004636D4633640000000000080054324A715A574E30000064000000"), Bytes(raw.begin() + 32, raw.end()));

    for (const GoldenDocument& golden : {GoldenDocument{"xml", "object.xml"}, GoldenDocument{"json", "object.json"},
                                         GoldenDocument{"raw", "object.raw"}}) {
        SCOPED_TRACE(golden.m_format);
        // Left as constructed, so the committed documents also pin the defaults of a new object,
        // such as version 100.
        qor::Object object;
        EXPECT_EQ(goldenBytes(golden.m_fileName), saveToBytes(&object, golden.m_format));
        const std::string fileName = std::string("object.") + golden.m_format;
        ASSERT_TRUE(qor_saveToFile(&object, fileName.c_str(), "", 1, m_folder.c_str()));
        EXPECT_EQ(goldenBytes(golden.m_fileName), readFile(path(fileName.c_str())));

        // The path is already complete, so no folder is given, and the empty format again leaves
        // the family to the extension.
        qor::IObject* loaded = qor_loadFromFile(dataPath(golden.m_fileName).c_str(), "", "");
        qor::Object* plain = dynamic_cast<qor::Object*>(loaded);
        ASSERT_NE(nullptr, plain);
        EXPECT_STREQ("Object", loaded->getClassName().m_data);
        EXPECT_EQ(100u, plain->m_version);
        EXPECT_EQ(guid_t(), plain->m_guid);
        loaded->release();
    }
}

// The records around the object, read one by one as the loader does: the XML declaration, the
// file header, then the object.
TEST_F(TextDocuments, CommittedDocumentsHoldTheDeclarationHeaderAndObject)
{
    // Only the two text families are walked here; the raw document is checked by its bytes in the
    // test above.
    for (const GoldenDocument& golden : {GoldenDocument{"xml", "object.xml"}, GoldenDocument{"json", "object.json"}}) {
        SCOPED_TRACE(golden.m_format);
        const Bytes bytes = goldenBytes(golden.m_fileName);
        qor::IDeserializer* deserializer = qor_getDeserializerFromFileFormat(golden.m_format);
        ASSERT_NE(nullptr, deserializer);
        ASSERT_TRUE(deserializer->begin(bytes.data(), bytes.size()));

        bool_t found = 0;
        qor::XmlFormatHeader declaration;
        // Emptied first, so that the values expected below can come only from the document and not
        // from the constructor.
        declaration.m_version = "";
        declaration.m_encoding = "";
        // An absent structure is no error: the call still returns true and reports the absence
        // through found. The JSON document takes that path, as it has no XML declaration.
        ASSERT_TRUE(qor::readSingleStructureTypeVariable(deserializer, "xml", found, declaration));
        if (std::string(golden.m_format) == "xml") {
            EXPECT_TRUE(found);
            EXPECT_STREQ("1.0", declaration.m_version.m_data);
            EXPECT_STREQ("utf-8", declaration.m_encoding.m_data);
        } else {
            EXPECT_FALSE(found);
        }

        qor::FileFormatHeader header;
        // Seeded with values the document does not hold, so a field the reader skipped would show
        // up as 0 or "not read".
        header.m_version = 0;
        header.m_info = "not read";
        ASSERT_TRUE(qor::readSingleStructureTypeVariable(deserializer, "fileHeader", found, header));
        EXPECT_TRUE(found);
        EXPECT_STREQ(golden.m_format, header.m_format.m_data);
        EXPECT_EQ(100u, header.m_version);
        // An empty text may come back as a null pointer or as an empty string, and both are
        // accepted.
        EXPECT_STREQ("", header.m_info.m_data != nullptr ? header.m_info.m_data : "");

        qor::IObject* object = nullptr;
        // The reader hands over an object that the test must release. The records are read in
        // document order, and end() comes only after the last of them.
        ASSERT_TRUE(qor::readSingleObject<qor::IObject>(deserializer, "fileObject", found, &object, ""));
        EXPECT_TRUE(found);
        ASSERT_NE(nullptr, object);
        EXPECT_STREQ("Object", object->getClassName().m_data);
        object->release();
        EXPECT_TRUE(deserializer->end());
        deserializer->release();
    }
}

TEST_F(TextDocuments, RecordedEventsDocumentsAreTheCommittedOnesAndLoad)
{
    RecordedEvents* events = makeRecordedEvents();
    for (const GoldenDocument& golden :
         {GoldenDocument{"xml", "recordedEvents.xml"}, GoldenDocument{"json", "recordedEvents.json"}}) {
        SCOPED_TRACE(golden.m_format);
        // The same object is saved in both formats, so any change made by the first save would
        // break the second comparison.
        EXPECT_EQ(goldenBytes(golden.m_fileName), saveToBytes(events, golden.m_format));

        qor::IObject* loaded = qor_loadFromFile(dataPath(golden.m_fileName).c_str(), "", "");
        RecordedEvents* read = dynamic_cast<RecordedEvents*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(60u, read->m_framerate);
        // Fatal, since the loop below indexes twelve values. A shorter list must stop the test
        // before it is read past its end.
        ASSERT_EQ(12u, read->m_mouseEvents.getSize());
        for (unsigned long i = 0; i < 12; ++i) EXPECT_EQ(events->m_mouseEvents[i], read->m_mouseEvents[i]) << i;
        loaded->release();
    }
    // Two events, six values a line, one level below the object.
    EXPECT_NE(std::string::npos, textOf(goldenBytes("recordedEvents.xml"))
                                     .find("    <mouseEvents>\n        0 120 340 1 0 0 \n        16 125 338 1 1 -3 \n"
                                           "    </mouseEvents>\n</fileObject>"));
    events->release();
}

// ---- the object protocol of the text deserializers, driven by the object templates

namespace {

// The same tree in two syntaxes, so that one sequence of calls and one set of expected answers
// serves both deserializers.
struct ObjectProtocolDocument {
    const char* m_format;
    const char* m_text;
};

// Records the versions of the objects read, -1 for a null entry.
std::vector<int> versionsOf(uint32_t count, qor::IObject** objects)
{
    std::vector<int> versions;
    for (uint32_t i = 0; i < count; ++i) {
        // The cast gives null for a null entry and also for an object that is not a qor::Object,
        // so -1 stands for both.
        qor::Object* object = dynamic_cast<qor::Object*>(objects[i]);
        versions.push_back(object != nullptr ? static_cast<int>(object->m_version) : -1);
    }
    return versions;
}

} // namespace

// A "NULL" item answers itself and leaves the cursor on the list, so the item after it opens from
// the list; an object without "class" takes the forced type; an item past the end and a missing
// object are not found; values after the list are read from the enclosing object again.
TEST_F(TextDocuments, TextDeserializersAnswerTheObjectTemplates)
{
    // The list mixes null entries with objects of version 7 and 8. The last item holds an inner
    // object of version 9 that must neither be counted as an item nor replace its parent's
    // version, which gives -1, 7, -1, 8.
    const ObjectProtocolDocument documents[] = {
        {"xml", "<holder class=\"Object\" version=\"1\">\n"
                "    <list>\n"
                "        <item class=\"NULL\" />\n"
                "        <item class=\"Object\" version=\"7\" />\n"
                "        <item class=\"NULL\" />\n"
                "        <item class=\"Object\" version=\"8\"><inner class=\"Object\" version=\"9\" /></item>\n"
                "    </list>\n"
                "    <noClass version=\"11\" />\n"
                "    <after> 42 </after>\n"
                "</holder>"},
        {"json", "\"holder\":{\"class\":\"Object\", \"version\":1, \n"
                 "    \"list\":[\n"
                 "        {\"class\":\"NULL\"}, \n"
                 "        {\"class\":\"Object\", \"version\":7}, \n"
                 "        {\"class\":\"NULL\"}, \n"
                 "        {\"class\":\"Object\", \"version\":8, \"inner\":{\"class\":\"Object\", \"version\":9}}\n"
                 "    ], \n"
                 "    \"noClass\":{\"version\":11}, \n"
                 "    \"after\":42\n"
                 "}"},
    };
    for (const ObjectProtocolDocument& document : documents) {
        SCOPED_TRACE(document.m_format);
        const std::string text = document.m_text;
        qor::IDeserializer* d = qor_getDeserializerFromFileFormat(document.m_format);
        ASSERT_NE(nullptr, d);
        ASSERT_TRUE(d->begin(text.data(), text.size()));
        bool_t found = 0;
        // Opens the holder by hand, so the names read below are looked up inside it until
        // endReadSingleObject() closes it.
        ASSERT_TRUE(d->beginReadSingleObject("holder", found));
        ASSERT_TRUE(found);
        EXPECT_STREQ("Object", d->getLastClassName().m_data);

        // The count starts at a wrong value, so the 4 entries compared below must have been
        // reported by the call.
        uint32_t count = 99;
        qor::IObject** objects = nullptr;
        ASSERT_TRUE(qor::readMultipleObjects<qor::IObject>(d, "list", found, &count, &objects, ""));
        EXPECT_TRUE(found);
        EXPECT_EQ((std::vector<int>{-1, 7, -1, 8}), versionsOf(count, objects));
        // Both the objects and the array belong to the caller: each non-null item is released
        // first, then the array that held the pointers is freed.
        for (uint32_t i = 0; i < count; ++i)
            if (objects[i] != nullptr) objects[i]->release();
        qor_free(objects);

        // Items are counted from the list only: an index past them is not found.
        ASSERT_TRUE(d->beginReadMultipleVariables("list", found, nullptr));
        EXPECT_EQ(4u, d->getLastCount());
        // Starts as found, so the call has to clear it for the check to pass.
        bool_t itemFound = 1;
        EXPECT_TRUE(d->beginReadSingleObjectItem(4, itemFound));
        EXPECT_FALSE(itemFound);
        // Closes the list again, so that the following names are looked up in the holder and not
        // among the items.
        d->endReadMultipleVariables(qor::RAW_TYPE_OBJECT);

        qor::IObject* object = nullptr;
        // The last argument is the type to create when the entry names no class of its own.
        ASSERT_TRUE(qor::readSingleObject<qor::IObject>(d, "noClass", found, &object, "Object"));
        EXPECT_TRUE(found);
        ASSERT_NE(nullptr, dynamic_cast<qor::Object*>(object));
        EXPECT_EQ(11u, dynamic_cast<qor::Object*>(object)->m_version);
        object->release();

        // Any non-null address serves as a marker here, and it is never dereferenced. It shows
        // that a missing object leaves the caller's pointer as it was instead of setting it to
        // null.
        qor::IObject* untouched = reinterpret_cast<qor::IObject*>(&found);
        object = untouched;
        ASSERT_TRUE(qor::readSingleObject<qor::IObject>(d, "missing", found, &object, "Object"));
        EXPECT_FALSE(found);
        EXPECT_EQ(untouched, object);

        int32_t after = 0;
        ASSERT_TRUE(d->readSingleInt32Variable("after", found, after, nullptr));
        EXPECT_TRUE(found);
        EXPECT_EQ(42, after);
        // Closes the holder opened at the start, before end() is asked whether the whole document
        // was read properly.
        d->endReadSingleObject();
        EXPECT_TRUE(d->end());
        d->release();
    }
}
