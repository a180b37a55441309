/*
 * Saves object graphs in the qbf, raw, xml and json formats, loads them again and compares the
 * result with what went in. The tests build their graphs from TestHolder or the local Surrounded
 * class, write them to an array or to a file in m_folder, in some cases damage or cut the bytes,
 * and then read them back. Where input must be rejected, the null or false result is checked,
 * often together with the message that logOf captures during the call. makeRichHolder and
 * expectRichHolder are a pair: what one builds the other checks, so they must change together.
 */
#include "fileContainer_test_support.h"
#include "qor_compression.h"
#include "qor_deferredFile.h"
#include "qor_qbf.h"
#include "qor_xml.h"

#include <gtest/gtest.h>

#include <string>

using fileContainerTest::Bytes;
using fileContainerTest::CoreRegistry;
using fileContainerTest::TestHolder;
using fileContainerTest::logOf;
using fileContainerTest::readFile;
using fileContainerTest::toArray;
using fileContainerTest::toBytes;

namespace {

// Gives these tests a suite name of their own; the working folder m_folder and path() are
// inherited through CoreRegistry.
class ObjectVariables : public CoreRegistry {};

qor::ObjectNameReference nameReference(const char* name)
{
    // The object is null, so the record carries nothing but its name, which is also all the tests
    // compare through getName().
    qor::ObjectNameReference reference;
    reference.refObject(nullptr, name);
    return reference;
}

// Never registered: a reader meets its class name and cannot create it.
class Stranger : public qor::Object {
public:
    const qor::String& getClassName() const override
    {
        // The name is returned by reference, so it must outlive the call; a local that is not
        // static would dangle.
        static const qor::String name("Stranger");
        return name;
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        // The lambda serves both uses of this method. With headerPass set it declares payload and
        // returns; otherwise it writes the value, and only in the element pass, so the property
        // pass does not write it a second time.
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, flag)) return bool_t(0);
            if (headerPass) return serializer->writeHeaderSingleUInt32Variable("payload", 77, flag);
            // payload is no property, so the property pass has nothing to add here. It must still
            // report success, since 0 stands for a failed write.
            if (!qor::isElementPass(propertyPass)) return bool_t(1);
            return serializer->writeSingleUInt32Variable("payload", 77, 0, 0, nullptr);
        });
    }
};

// Two known values around an object: "before", "middle", "after".
class Surrounded : public qor::Object {
public:
    ~Surrounded() override
    {
        // The object owns its reference to m_middle. The pointer is null when the reader stepped
        // over the object or none was set.
        if (m_middle != nullptr) m_middle->release();
    }
    static const qor::String& className()
    {
        static const qor::String name("Surrounded");
        return name;
    }
    const qor::String& getClassName() const override { return className(); }

    // Reads the three values in the order writeSerialized puts them out. A format that reads by
    // position depends on this, so both methods must be changed together.
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        if (!Object::readSerialized_This(deserializer)) return 0;
        bool_t found = 0;
        // The chain stops at the first failing read. found is not looked at: a value missing from
        // the data would leave its member at the default, which the test notices because it stores
        // 11 and 22, not 0.
        return deserializer->readSingleUInt32Variable("before", found, m_before, nullptr) &&
               qor::readSingleObject<qor::IObject>(deserializer, "middle", found, &m_middle, "") &&
               deserializer->readSingleUInt32Variable("after", found, m_after, nullptr);
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& flag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, flag)) return bool_t(0);
            // The header pass must declare the same names in the same order as the value pass
            // below, because the values are later read according to what was declared.
            if (headerPass)
                return bool_t(serializer->writeHeaderSingleUInt32Variable("before", m_before, flag) &&
                              qor::writeHeaderSingleObject(serializer, "middle", m_middle, flag) &&
                              serializer->writeHeaderSingleUInt32Variable("after", m_after, flag));
            if (!qor::isElementPass(propertyPass)) return bool_t(1);
            return bool_t(serializer->writeSingleUInt32Variable("before", m_before, 0, 0, nullptr) &&
                          qor::writeSingleObject(serializer, "middle", m_middle) &&
                          serializer->writeSingleUInt32Variable("after", m_after, 0, 0, nullptr));
        });
    }

    // Stored next to the object on either side: if the object's bytes were consumed wrongly,
    // m_after would come back different while m_before stayed right.
    uint32_t m_before = 0;
    qor::IObject* m_middle = nullptr;
    uint32_t m_after = 0;
};

// A holder with every form: a child, items [Object, null, holder], a record and two records.
TestHolder* makeRichHolder()
{
    // The new objects are handed over without a release here; callers release only the returned
    // holder.
    TestHolder* holder = new TestHolder();
    holder->setChild(new qor::Object());
    holder->addItem(new qor::Object());
    // A null item keeps its slot, so the inner holder below sits at index 2 and the array has
    // three items.
    holder->addItem(nullptr);
    // Only the record's info is set on the inner holder. Its child and items stay empty, which
    // lets the check confirm that nothing from the outer holder leaks into it.
    TestHolder* inner = new TestHolder();
    inner->m_record.m_info = "inner";
    holder->addItem(inner);
    holder->m_record.m_format = "rec";
    holder->m_record.m_version = 7;
    holder->m_record.m_info = "info";
    holder->m_records.push_back(nameReference("first"));
    holder->m_records.push_back(nameReference("second"));
    return holder;
}

// An ASSERT failure in here returns from this helper only and the calling test goes on. That is
// why callers test the loaded pointer again before they release it.
void expectRichHolder(qor::IObject* loaded)
{
    // dynamic_cast turns null into null, so a failed load ends at the next assertion instead of
    // crashing.
    TestHolder* holder = dynamic_cast<TestHolder*>(loaded);
    ASSERT_NE(nullptr, holder);
    ASSERT_NE(nullptr, holder->m_child);
    EXPECT_STREQ("Object", holder->m_child->getClassName().m_data);
    ASSERT_EQ(3u, holder->m_items.size());
    ASSERT_NE(nullptr, holder->m_items[0]);
    EXPECT_STREQ("Object", holder->m_items[0]->getClassName().m_data);
    // The null must come back at its own index; if it were dropped, the inner holder would move to
    // index 1.
    EXPECT_EQ(nullptr, holder->m_items[1]);
    TestHolder* inner = dynamic_cast<TestHolder*>(holder->m_items[2]);
    ASSERT_NE(nullptr, inner);
    EXPECT_STREQ("inner", inner->m_record.m_info.m_data);
    EXPECT_EQ(nullptr, inner->m_child);
    EXPECT_TRUE(inner->m_items.empty());
    EXPECT_STREQ("rec", holder->m_record.m_format.m_data);
    EXPECT_EQ(7u, holder->m_record.m_version);
    EXPECT_STREQ("info", holder->m_record.m_info.m_data);
    ASSERT_EQ(2u, holder->m_records.size());
    EXPECT_STREQ("first", holder->m_records[0].getName().m_data);
    EXPECT_STREQ("second", holder->m_records[1].getName().m_data);
}

// The payload of a document (the bytes after the container prefix).
Bytes payloadOf(const qor::Array<unsigned char>& document)
{
    const Bytes bytes = toBytes(document);
    // The first 32 bytes are the container prefix, and the deserializers' begin() takes what
    // follows. The document must hold at least that many bytes, so callers assert the save before
    // they come here.
    return Bytes(bytes.begin() + 32, bytes.end());
}

} // namespace

TEST_F(ObjectVariables, EveryFormRoundTripsInMemoryAndThroughAFile)
{
    // One holder is saved three times, so this also relies on a save leaving the object as it was.
    TestHolder* holder = makeRichHolder();
    for (const char* format : {"qbf", "raw"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(holder, data, format, 1, ""));
        qor::IObject* loaded = qor_loadFromData(data, format, "");
        expectRichHolder(loaded);
        // The check above may have given up on a null result, hence the test before the release.
        if (loaded != nullptr) loaded->release();
    }
    ASSERT_TRUE(qor_saveToFile(holder, "rich.qbf", "", 1, m_folder.c_str()));
    qor::IObject* loaded = qor_loadFromFile("rich.qbf", "", m_folder.c_str());
    expectRichHolder(loaded);
    if (loaded != nullptr) loaded->release();
    holder->release();
}

// The first object of a class may hold no record while a later one does: the record structure is
// declared all the same, so the later records read back.
TEST_F(ObjectVariables, EmptyRecordArrayStillDeclaresTheRecordStructure)
{
    TestHolder* outer = new TestHolder();
    // outer and this first item both have no records, so the class is met twice with an empty
    // array before withRecords brings the record "kept".
    outer->addItem(new TestHolder());
    TestHolder* withRecords = new TestHolder();
    withRecords->m_records.push_back(nameReference("kept"));
    outer->addItem(withRecords);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(outer, data, "qbf", 1, ""));
    // The source is gone before the load, so everything checked below comes from the bytes.
    outer->release();
    TestHolder* loaded = dynamic_cast<TestHolder*>(qor_loadFromData(data, "qbf", ""));
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(2u, loaded->m_items.size());
    TestHolder* second = dynamic_cast<TestHolder*>(loaded->m_items[1]);
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(1u, second->m_records.size());
    EXPECT_STREQ("kept", second->m_records[0].getName().m_data);
    loaded->release();
}

// ---- class checks

TEST_F(ObjectVariables, DataClassMustImplementTheExpectedInterface)
{
    qor::Object object;
    qor::Array<unsigned char> document;
    ASSERT_TRUE(qor_saveToData(&object, document, "qbf", 1, ""));
    const Bytes payload = payloadOf(document);

    qor::QbfDeserializer deserializer;
    ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
    // An address that is only compared, not dereferenced. It shows that the refused read left info
    // untouched; a null start value could not be told from a null written by the read.
    qor::ICompressionInfo* sentinel = reinterpret_cast<qor::ICompressionInfo*>(8);
    qor::ICompressionInfo* info = sentinel;
    // found and result start at the opposite of what is expected, so a read that sets neither
    // fails the test.
    bool_t found = 1;
    bool_t result = 0;
    const std::string log = logOf([&] {
        result = qor::readSingleObject<qor::ICompressionInfo>(&deserializer, "fileObject", found, &info, "");
    });
    EXPECT_NE(std::string::npos,
              log.find("The class Object read from the data is not of the expected kind; it is not created"));
    // The read succeeds although no object is made: the data is well formed, and a class that does
    // not fit counts as not found, not as broken input.
    EXPECT_TRUE(result);
    EXPECT_FALSE(found);
    EXPECT_EQ(sentinel, info);

    // A forced type stands in for the unfit class.
    ASSERT_TRUE(qor::readSingleObject<qor::ICompressionInfo>(&deserializer, "fileObject", found, &info,
                                                             "ZipCompressionInfo"));
    // fileObject is asked for a second time on the same deserializer, so this also shows that the
    // refused read left it there to be found.
    ASSERT_TRUE(found);
    ASSERT_NE(sentinel, info);
    EXPECT_STREQ("ZipCompressionInfo", info->getClassName().m_data);
    // The read hands its reference to the caller, who must release it.
    info->release();
    EXPECT_TRUE(deserializer.end());
}

// A class name in the data that does not fit is logged and skipped, as the test above shows. A
// forced name comes from the calling code, and one that creates nothing ends the process.
TEST_F(ObjectVariables, ForcedTypeThatCreatesNothingIsFatal)
{
    qor::Object object;
    qor::Array<unsigned char> document;
    ASSERT_TRUE(qor_saveToData(&object, document, "qbf", 1, ""));
    const Bytes payload = payloadOf(document);
    // The statement runs in a child process, so neither the changed log file nor the exit reaches
    // the other tests.
    EXPECT_EXIT(
        {
            // The fatal line goes where the death test looks.
            qor_getApplicationData()->m_logFile = stderr;
            qor::QbfDeserializer deserializer;
            deserializer.begin(payload.data(), payload.size());
            qor::ICompressionInfo* info = nullptr;
            bool_t found = 0;
            qor::readSingleObject<qor::ICompressionInfo>(&deserializer, "fileObject", found, &info, "NoSuchClass");
        },
        objectTest::exitedWithFailure, "assert\\(object != NULL\\)");
}

// A reader that claims 4e9 items but holds two: the array grows with the items that arrive.
TEST_F(ObjectVariables, ArrayOfObjectsIsNeverSizedByTheStoredCount)
{
    // Answers for an array whose items 0 and 2 are of class Object and whose item 1 is "NULL";
    // asking for index 3 fails. No bytes are involved, so the test sees only how the read
    // functions treat the answers.
    class ClaimingDeserializer : public objectTest::StubDeserializer {
    public:
        bool_t beginReadMultipleVariables(const qor::String&, bool_t& found, uint8_t*) override
        {
            found = 1;
            return 1;
        }
        // With 8-byte pointers an array sized by this count would take about 34 GB, so reserving
        // it up front would show at once.
        uint32_t getLastCount() const override { return 0xFFFFFFFFu; }
        bool_t beginReadSingleObjectItem(uint32_t index, bool_t& found) override
        {
            // found is set even for index 3, so only the false return value tells the caller that
            // the item is missing.
            found = 1;
            m_className = index == 1 ? "NULL" : "Object";
            return index < 3;
        }
        void endReadSingleObjectItem() override { ++m_itemEnds; }
        void endReadMultipleVariables(uint8_t itemType) override { m_arrayEnds.push_back(itemType); }
        const qor::String& getLastClassName() const override { return m_className; }
        bool_t readSingleStringVariable(const qor::String&, bool_t& found, qor::String&,
                                        qor::NameMappingCallback<qor::String>) override
        {
            // Success with found at 0 means that the variable is absent, not that the read failed.
            // The created objects thus keep their defaults and reading goes on to the next item.
            found = 0;
            return 1;
        }
        bool_t readSingleUInt32Variable(const qor::String&, bool_t& found, uint32_t&,
                                        qor::NameMappingCallback<uint32_t>) override
        {
            found = 0;
            return 1;
        }

        qor::String m_className;
        int m_itemEnds = 0;
        // Keeps the type of each end call, so the test can check both how often the array was
        // ended and with which type.
        std::vector<uint8_t> m_arrayEnds;
    } deserializer;

    // The fourth item is not there: the read fails, and the three items read before it (the
    // second a "NULL" item, without an end step) are released instead of handed out.
    bool_t found = 0;
    // 99 is a mark: after the failed read the count must still hold it, just as objects must still
    // be null.
    uint32_t count = 99;
    qor::IObject** objects = nullptr;
    EXPECT_FALSE(qor::readMultipleObjects<qor::IObject>(&deserializer, "items", found, &count, &objects, ""));
    EXPECT_TRUE(found);
    EXPECT_EQ(99u, count);
    EXPECT_EQ(nullptr, objects);
    // Items 0 and 2 were ended; the "NULL" item and the failed index 3 were not.
    EXPECT_EQ(2, deserializer.m_itemEnds);
    // The array itself is ended exactly once, even though reading its items failed.
    EXPECT_EQ(std::vector<uint8_t>{qor::RAW_TYPE_OBJECT}, deserializer.m_arrayEnds);

    // Into an array: it is left as it was.
    qor::Array<qor::IObject*> held;
    // One null entry is enough to notice a change: had the three items read before the failure
    // been appended, the size would be 4.
    held.pushBack(nullptr);
    deserializer.m_itemEnds = 0;
    EXPECT_FALSE(qor::readObjectArray(&deserializer, "items", found, held, "", &qor::isObjectOfInterface<qor::IObject>));
    EXPECT_EQ(1u, held.getSize());
}

// ---- nesting bound

TEST_F(ObjectVariables, NestingIsBoundedOnWriteAndRead)
{
    // fileObject counts as one level: a chain of cap - 1 holders below it is the deepest document.
    const auto makeChain = [](unsigned int depth) {
        // Builds depth holders in all, each the child of the one before. The loop starts at 1
        // because top is the first level: depth 1 gives top alone, depth 256 gives top and 255
        // below it.
        TestHolder* top = new TestHolder();
        TestHolder* current = top;
        for (unsigned int level = 1; level < depth; ++level) {
            TestHolder* child = new TestHolder();
            current->setChild(child);
            current = child;
        }
        return top;
    };
    TestHolder* deepest = makeChain(QOR_MAX_OBJECT_NESTING_DEPTH);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(deepest, data, "qbf", 1, ""));
    qor::IObject* loaded = qor_loadFromData(data, "qbf", "");
    ASSERT_NE(nullptr, loaded);
    loaded->release();

    // Reading below levels already entered fails at the cap.
    for (int level = 0; level < 10; ++level) ASSERT_TRUE(qor::enterObjectNesting());
    // Ten levels are already taken, so this 256-level document, which loaded a moment ago, would
    // need 266 and runs into the bound of 256 at its 247th object.
    const std::string log = logOf([&] { loaded = qor_loadFromData(data, "qbf", ""); });
    // Each enterObjectNesting needs its leave. Levels left behind would lower the bound for what
    // follows and spoil the depth check below.
    for (int level = 0; level < 10; ++level) qor::leaveObjectNesting();
    EXPECT_EQ(nullptr, loaded);
    EXPECT_NE(std::string::npos, log.find("Objects are nested deeper than 256 levels: the object cannot be processed"));
    // Zero here means that the failed load gave back the levels it had entered, even though it
    // stopped in the middle.
    EXPECT_EQ(0u, qor::getObjectNestingDepth());
    deepest->release();

    TestHolder* tooDeep = makeChain(QOR_MAX_OBJECT_NESTING_DEPTH + 1);
    qor::Array<unsigned char> refused;
    EXPECT_NE(std::string::npos, logOf([&] { EXPECT_FALSE(qor_saveToData(tooDeep, refused, "qbf", 1, "")); })
                                     .find("Objects are nested deeper than 256 levels"));
    // A refused save hands out nothing, not even the part written before the bound was met.
    EXPECT_EQ(0u, refused.getSize());
    EXPECT_EQ(0u, qor::getObjectNestingDepth());
    tooDeep->release();
}

// ---- deferred files

TEST_F(ObjectVariables, DeferredObjectIsSavedToItsOwnFileAndLoadedFromIt)
{
    TestHolder* holder = new TestHolder();
    qor::Object* child = new qor::Object();
    // The path is relative; the save resolves it against the folder passed to qor_saveToFile.
    child->setDeferredFile("child.qbf");
    holder->setChild(child);
    ASSERT_TRUE(qor_saveToFile(holder, "main.qbf", "", 1, m_folder.c_str()));
    // The child's file must equal, byte for byte, a plain Object saved by itself. So the file is a
    // complete document and holds nothing about being deferred.
    EXPECT_EQ(readFile(path("child.qbf")), [] {
        qor::Object plain;
        qor::Array<unsigned char> data;
        qor_saveToData(&plain, data, "qbf", 1, "");
        return toBytes(data);
    }());
    // The stand-in kept no trace of the object's own variables, and the object its path.
    EXPECT_STREQ("child.qbf", child->getDeferredFile()->m_data);

    qor::IObject* loaded = qor_loadFromFile("main.qbf", "", m_folder.c_str());
    TestHolder* loadedHolder = dynamic_cast<TestHolder*>(loaded);
    ASSERT_NE(nullptr, loadedHolder);
    ASSERT_NE(nullptr, loadedHolder->m_child);
    EXPECT_STREQ("Object", loadedHolder->m_child->getClassName().m_data);
    ASSERT_NE(nullptr, loadedHolder->m_child->getDeferredFile());
    EXPECT_STREQ("child.qbf", loadedHolder->m_child->getDeferredFile()->m_data);
    EXPECT_FALSE(loadedHolder->m_child->isDeferredFileReadOnly());
    loaded->release();

    // Read-only objects and saves without deferred files leave the object's file alone.
    std::remove(path("child.qbf").c_str());
    // child.qbf was removed first, so its return would give away a write. The first save forbids
    // it through the object, the second through the argument 0, and one listing afterwards checks
    // both.
    child->setDeferredFileReadOnly(1);
    ASSERT_TRUE(qor_saveToFile(holder, "main.qbf", "", 1, m_folder.c_str()));
    child->setDeferredFileReadOnly(0);
    ASSERT_TRUE(qor_saveToFile(holder, "main.qbf", "", 0, m_folder.c_str()));
    EXPECT_EQ(std::vector<std::string>{"main.qbf"}, fileContainerTest::listFolder(m_folder));
    holder->release();
}

TEST_F(ObjectVariables, DeferredPathsStayInsideTheDocumentFolder)
{
    TestHolder* holder = new TestHolder();
    qor::Object* child = new qor::Object();
    child->setDeferredFile("../escape.qbf");
    holder->setChild(child);
    bool_t saved = 1;
    const std::string saveLog = logOf([&] { saved = qor_saveToFile(holder, "main.qbf", "", 1, m_folder.c_str()); });
    EXPECT_FALSE(saved);
    EXPECT_NE(std::string::npos, saveLog.find("Refused file path ../escape.qbf: \"..\" would leave the document's folder"));
    // Only the child's path is at fault, yet main.qbf is not written either: the whole save fails.
    EXPECT_TRUE(fileContainerTest::listFolder(m_folder).empty());

    // A document whose stand-in names an absolute path is refused on load.
    qor::IDeferredFileObject* standIn = qor_createObject<qor::IDeferredFileObject>();
    ASSERT_NE(nullptr, standIn);
    standIn->setFilePath("/etc/hostname");
    holder->setChild(standIn);
    ASSERT_TRUE(qor_saveToFile(holder, "absolute.qbf", "", 1, m_folder.c_str()));
    // Starts as a non-null address that is only compared, so null afterwards must be the result of
    // the load.
    qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
    const std::string loadLog = logOf([&] { loaded = qor_loadFromFile("absolute.qbf", "", m_folder.c_str()); });
    EXPECT_EQ(nullptr, loaded);
    EXPECT_NE(std::string::npos,
              loadLog.find("Refused absolute file path /etc/hostname: a nested file must stay inside the document's folder"));
    EXPECT_NE(std::string::npos, loadLog.find("The object cannot be deserialized from loaded data: bad data format"));
    holder->release();
}

TEST_F(ObjectVariables, FileThatRefersToItselfFailsCleanly)
{
    qor::IDeferredFileObject* standIn = qor_createObject<qor::IDeferredFileObject>();
    ASSERT_NE(nullptr, standIn);
    standIn->setFilePath("self.qbf");
    ASSERT_TRUE(qor_saveToFile(standIn, "self.qbf", "", 1, m_folder.c_str()));
    standIn->release();
    qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
    const std::string log = logOf([&] { loaded = qor_loadFromFile("self.qbf", "", m_folder.c_str()); });
    EXPECT_EQ(nullptr, loaded);
    EXPECT_NE(std::string::npos, log.find("Objects are nested deeper than 256 levels"));
    // The levels entered on the way down must all be left again, or later loads in this process
    // would start with less room.
    EXPECT_EQ(0u, qor::getObjectNestingDepth());
}

// ---- compressed objects

TEST_F(ObjectVariables, CompressedObjectHoldsANestedDocumentOfTheFamily)
{
    for (const char* compression : {"zip", "lz4"}) {
        SCOPED_TRACE(compression);
        qor::ICompressionInfo* info = qor_createObject<qor::ICompressionInfo>();
        ASSERT_NE(nullptr, info);
        info->setFormatName(compression);
        TestHolder* holder = makeRichHolder();
        holder->setCompressionInfo(info);
        // The holder keeps its own reference, so info stays valid for the checks below for as long
        // as the holder has it.
        info->release();
        qor::Array<unsigned char> document;
        ASSERT_TRUE(qor_saveToData(holder, document, "qbf", 1, ""));
        // The info travels back to the object after the save, with the nested document's size.
        EXPECT_EQ(info, holder->getCompressionInfo(0));
        // A document's prefix alone takes 32 bytes, so a larger size means that the nested
        // document has a payload.
        EXPECT_GT(info->getDecompressSize(), 32u);

        // Inside: a compressed object whose bytes are a complete qbf document of exactly that size.
        const Bytes payload = payloadOf(document);
        qor::QbfDeserializer deserializer;
        ASSERT_TRUE(deserializer.begin(payload.data(), payload.size()));
        bool_t found = 0;
        // From here the outer document is read by hand. The public load would unwrap the
        // compressed object and hide the layer under test.
        ASSERT_TRUE(deserializer.beginReadSingleObject("fileObject", found));
        ASSERT_TRUE(found);
        EXPECT_STREQ("CompressedObject", deserializer.getLastClassName().m_data);
        qor::CompressedObject compressed;
        ASSERT_TRUE(compressed.readSerialized(&deserializer));
        // Closes what beginReadSingleObject opened, so it comes after the object's variables were
        // read and before end().
        deserializer.endReadSingleObject();
        deserializer.end();
        qor::Array<unsigned char> inner;
        ASSERT_TRUE(qor_decompressFromObject(&compressed, inner));
        EXPECT_EQ(info->getDecompressSize(), inner.getSize());
        EXPECT_EQ(fileContainerTest::fromHex("b136dd6d3d1d45e681ab6897c140739b"),
                  Bytes(inner.getData(), inner.getData() + 16));
        // The decompressed bytes load by themselves, without help from the outer document.
        qor::IObject* nested = qor_loadFromData(inner, "qbf", "");
        expectRichHolder(nested);
        if (nested != nullptr) nested->release();

        // The same document through the public call: one load undoes both layers, and the
        // compression info ends up on the restored object, ready for the next save.
        qor::IObject* loaded = qor_loadFromData(document, "qbf", "");
        expectRichHolder(loaded);
        ASSERT_NE(nullptr, loaded);
        ASSERT_NE(nullptr, loaded->getCompressionInfo(0));
        EXPECT_STREQ(compression, loaded->getCompressionInfo(0)->getFormatName().m_data);
        loaded->release();
        holder->release();
    }
}

TEST_F(ObjectVariables, DamagedCompressedBytesFailTheLoad)
{
    qor::IZipCompressionInfo* info = qor_createObject<qor::IZipCompressionInfo>();
    ASSERT_NE(nullptr, info);
    info->setFormatName("zip");
    TestHolder holder;
    holder.setCompressionInfo(info);
    info->release();
    qor::Array<unsigned char> document;
    ASSERT_TRUE(qor_saveToData(&holder, document, "raw", 1, ""));
    holder.setCompressionInfo(nullptr);
    // Break the compressed stream, then fix the container's digest so that only the nested
    // document is damaged.
    Bytes bytes = toBytes(document);
    // Flipping all eight bits guarantees a different byte, whatever was stored there.
    bytes[bytes.size() - 3] ^= 0xFF;
    const uint64_t digest = qor_xxHash64(bytes.data() + 32, bytes.size() - 32, QOR_BINARY_RAW_FILE_FORMAT_SEED);
    // The digest covers the bytes from offset 32 and lies at offsets 16 to 23, lowest byte first:
    // 0x0102030405060708 would put 08 at offset 16 and 01 at offset 23.
    for (int byte = 0; byte < 8; ++byte) bytes[16 + byte] = static_cast<unsigned char>(digest >> (8 * byte));
    qor::IObject* loaded = reinterpret_cast<qor::IObject*>(1);
    const std::string log = logOf([&] { loaded = qor_loadFromData(toArray(bytes), "raw", ""); });
    EXPECT_EQ(nullptr, loaded);
    EXPECT_NE(std::string::npos, log.find("The object cannot be deserialized from data: bad data format"));
}

// ---- cut documents

// A text document cut anywhere loads as a failure or, when only trailing blanks were cut, as the
// whole document: never as an object with some fields at their defaults.
TEST_F(ObjectVariables, EveryCutOfATextDocumentFailsOrIsTheWholeDocument)
{
    TestHolder* holder = makeRichHolder();
    for (const char* format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> document;
        ASSERT_TRUE(qor_saveToData(holder, document, format, 1, ""));
        const Bytes whole = toBytes(document);
        // Runs from the empty document up to one byte short of the whole.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            qor::IObject* loaded = nullptr;
            // The log is captured but not used, as most cuts fail and each failure may write
            // messages.
            logOf([&] { loaded = qor_loadFromData(toArray(Bytes(whole.begin(), whole.begin() + cut)), format, ""); });
            if (loaded == nullptr) continue;
            // Saving the loaded object again and comparing the bytes covers every stored field at
            // once: a single field left at its default would change the text.
            qor::Array<unsigned char> saved;
            EXPECT_TRUE(qor_saveToData(loaded, saved, format, 1, ""));
            EXPECT_EQ(whole, toBytes(saved)) << "the first " << cut << " bytes loaded";
            loaded->release();
        }
    }
    holder->release();
}

// ---- objects the reader does not create

// The text formats and qbf step over an object of a class the reader does not know; the raw
// format cannot, so its load fails rather than reading "after" from the object's bytes.
TEST_F(ObjectVariables, UnknownObjectIsSteppedOverOnlyWhereTheFormatCan)
{
    // Surrounded must be known to the reader before the loads. Stranger is deliberately not added,
    // so only the middle object cannot be created.
    qor_addObjectAllocator<Surrounded>();
    Surrounded surrounded;
    surrounded.m_before = 11;
    // surrounded takes over this object and releases it in its destructor.
    surrounded.m_middle = new Stranger();
    surrounded.m_after = 22;
    for (const char* format : {"raw", "qbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        qor::Array<unsigned char> document;
        ASSERT_TRUE(qor_saveToData(&surrounded, document, format, 1, ""));
        qor::IObject* loaded = nullptr;
        const std::string log = logOf([&] { loaded = qor_loadFromData(document, format, ""); });
        if (std::string(format) == "raw") {
            EXPECT_EQ(nullptr, loaded);
            EXPECT_NE(std::string::npos, log.find("Unable to read the object of class Stranger: it is not created "
                                                  "and the data cannot be stepped over"))
                << log;
            if (loaded != nullptr) loaded->release();
            continue;
        }
        Surrounded* read = dynamic_cast<Surrounded*>(loaded);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(11u, read->m_before);
        EXPECT_EQ(nullptr, read->m_middle);
        // 22 shows that reading resumed exactly behind the skipped object, while the null middle
        // shows that the skip did not count as a failure.
        EXPECT_EQ(22u, read->m_after);
        loaded->release();
    }
}

// ---- arrays of records

// Records read into an array bound to fixed-size data are written in place; more than it holds
// fails and leaves it as it was. A growable array gets them appended.
TEST_F(ObjectVariables, RecordArrayReadsIntoBoundAndGrowableArrays)
{
    TestHolder* holder = makeRichHolder();
    qor::Array<unsigned char> document;
    ASSERT_TRUE(qor_saveToData(holder, document, "xml", 1, ""));
    holder->release();
    // Reads "records" of the saved holder into values.
    auto readRecords = [&](qor::Array<qor::ObjectNameReference>& values, std::string& log) {
        // A fresh deserializer for each call, so every read starts at the beginning of the same
        // document.
        qor::XmlDeserializer deserializer;
        EXPECT_TRUE(deserializer.begin(document.getData(), document.getSize()));
        bool_t found = 0;
        EXPECT_TRUE(deserializer.beginReadSingleObject("fileObject", found));
        bool_t result = 0;
        log = logOf([&] { result = qor::readMultipleStructureTypeVariables(&deserializer, "records", found, values); });
        // The array is found even when it does not fit, so callers must look at the result and not
        // at found.
        EXPECT_TRUE(found);
        deserializer.endReadSingleObject();
        deserializer.end();
        return result;
    };
    std::string log;

    // Three places for two records: the first two are overwritten, "c" stays, and the bound array
    // still reports three. Its size therefore does not tell how many records were read.
    qor::ObjectNameReference room[3] = {nameReference("a"), nameReference("b"), nameReference("c")};
    qor::Array<qor::ObjectNameReference> bound;
    bound.bindFixedSizeData(room, 3);
    EXPECT_TRUE(readRecords(bound, log));
    EXPECT_STREQ("first", room[0].getName().m_data);
    EXPECT_STREQ("second", room[1].getName().m_data);
    EXPECT_STREQ("c", room[2].getName().m_data);
    EXPECT_EQ(3u, bound.getSize());

    qor::ObjectNameReference small[1] = {nameReference("a")};
    qor::Array<qor::ObjectNameReference> tooSmall;
    tooSmall.bindFixedSizeData(small, 1);
    EXPECT_FALSE(readRecords(tooSmall, log));
    EXPECT_NE(std::string::npos, log.find("The array records holds 2 items, more than the 1 of its fixed storage"))
        << log;
    // The one place is not used for the first record either; the read is refused as a whole.
    EXPECT_STREQ("a", small[0].getName().m_data);

    qor::Array<qor::ObjectNameReference> growable;
    // One entry is held already, so the two records land at indexes 1 and 2 and the size becomes
    // 3.
    growable.pushBack(nameReference("kept"));
    EXPECT_TRUE(readRecords(growable, log));
    ASSERT_EQ(3u, growable.getSize());
    EXPECT_STREQ("kept", growable[0].getName().m_data);
    EXPECT_STREQ("second", growable[2].getName().m_data);
}
