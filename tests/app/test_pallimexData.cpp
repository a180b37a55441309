// The recorded-events record: its documents, its reading rules, its identity and its copies.
#include "app_test_support.h"

#include "qor_fileContainer.h"

#include <initializer_list>

using appTest::readText;
using appTest::StartedCore;
using appTest::testDataPath;
using appTest::toArray;
using appTest::toText;

namespace {

// Adds nothing to StartedCore and only gives these tests their own group name. The helpers below
// build, save and load records through the core's serialisation calls. Records are reference
// counted: whatever makeRecord, loadRecord, clone or a create call hands out is released by the
// test that asked for it.
class PallimexDataRecord : public StartedCore {};

// The values go in as one flat list with no check on their number, so a test can also build a
// record whose length is not a whole number of events. The caller owns the result.
qor::PallimexData* makeRecord(std::initializer_list<int> values, uint32_t framerate = 60)
{
    qor::PallimexData* record = new qor::PallimexData();
    record->m_framerate = framerate;
    for (int value : values) record->m_mouseEvents.pushBack(value);
    return record;
}

// A failed save is recorded as a test failure but does not stop the test; the caller then compares
// whatever bytes were written.
std::string saveText(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    EXPECT_TRUE(qor_saveToData(object, data, format, 1, ""));
    return toText(data);
}

// The committed document of the core's events fixture, under this record's class name.
std::string committedDocument(const char* fileName)
{
    std::string text = readText(testDataPath(std::string("textFormats/") + fileName));
    EXPECT_FALSE(text.empty()) << fileName;
    // The quotes are part of the search, so a longer name that merely contains this one does not
    // match. Only the first occurrence is replaced.
    const std::string fixtureClass = "\"RecordedEvents\"";
    const size_t position = text.find(fixtureClass);
    EXPECT_NE(std::string::npos, position);
    if (position != std::string::npos) text.replace(position, fixtureClass.size(), "\"PallimexData\"");
    return text;
}

// Returns null, with a failure recorded, when the text does not load or holds another class.
// Callers therefore assert on the result before they use it, and release it afterwards.
qor::PallimexData* loadRecord(const std::string& text, const char* format)
{
    qor::IObject* loaded = qor_loadFromData(toArray(text), format, "");
    qor::PallimexData* record = dynamic_cast<qor::PallimexData*>(loaded);
    EXPECT_NE(nullptr, record);
    // An object of another class is not returned, so its reference has to be given up here.
    if (record == nullptr && loaded != nullptr) loaded->release();
    return record;
}

void expectValues(const qor::PallimexData& record, std::initializer_list<int> values)
{
    // The sizes must agree before the loop indexes the array. ASSERT leaves only this helper, so
    // the calling test carries on after a mismatch.
    ASSERT_EQ(values.size(), record.m_mouseEvents.getSize());
    unsigned long index = 0;
    // The message is built after index++ has run, so it shows a position counted from 1.
    for (int value : values) EXPECT_EQ(value, record.m_mouseEvents[index++]) << index;
}

// Six integers make one event, so these twelve are two events. The last value is negative to cover
// signed numbers.
const std::initializer_list<int> TWO_EVENTS = {0, 120, 340, 1, 0, 0, 16, 125, 338, 1, 1, -3};

} // namespace

TEST_F(PallimexDataRecord, WritesTheCommittedDocumentsAndReadsThemBack)
{
    qor::PallimexData* record = makeRecord(TWO_EVENTS);
    for (const char* format : {"xml", "json"}) {
        SCOPED_TRACE(format);
        const std::string expected = committedDocument(format == std::string("xml") ? "recordedEvents.xml"
                                                                                       : "recordedEvents.json");
        EXPECT_EQ(expected, saveText(record, format));
        // Reads the committed text rather than the text just saved, so a matching mistake in
        // writer and reader cannot cancel out.
        qor::PallimexData* read = loadRecord(expected, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(60u, read->m_framerate);
        expectValues(*read, TWO_EVENTS);
        read->release();
    }
    // "framerate" is an attribute of the object's element; one event a line.
    const std::string xml = saveText(record, "xml");
    EXPECT_NE(std::string::npos, xml.find("<fileObject class=\"PallimexData\" guid=\"\" version=\"100\" framerate=\"60\">"));
    // Each event is one line of six integers, each followed by a space, the last one included.
    EXPECT_NE(std::string::npos, xml.find("        0 120 340 1 0 0 \n        16 125 338 1 1 -3 \n"));
    // The binary families round-trip too (one pass, with the qbf schema).
    for (const char* format : {"raw", "qbf"}) {
        // No committed file backs these formats, so only the round trip is checked: the record is
        // saved, loaded from those bytes and compared by value.
        SCOPED_TRACE(format);
        qor::Array<unsigned char> data;
        ASSERT_TRUE(qor_saveToData(record, data, format, 1, ""));
        qor::PallimexData* read = loadRecord(toText(data), format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(60u, read->m_framerate);
        expectValues(*read, TWO_EVENTS);
        read->release();
    }
    record->release();
}

TEST_F(PallimexDataRecord, MissingVariablesKeepTheDefaults)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<fileHeader format=\"xml\" version=\"100\">\n"
                             "    <info> \"\" </info>\n"
                             "</fileHeader>\n";
    // No "framerate": 60. Integers with base prefixes; 13 integers hold two events.
    qor::PallimexData* read = loadRecord(head + "<fileObject class=\"PallimexData\" guid=\"\" version=\"100\">\n"
                                                "    <mouseEvents>\n        120 0 0 400 300 0x2 \n"
                                                "        122 0 0 400 300 4 \n        7 \n    </mouseEvents>\n"
                                                "</fileObject>",
                                         "xml");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(60u, read->m_framerate);
    // 0x2 arrives as 2, and the trailing 7 is kept in the array although it completes no event: 13
    // / 6 gives 2.
    expectValues(*read, {120, 0, 0, 400, 300, 2, 122, 0, 0, 400, 300, 4, 7});
    EXPECT_EQ(2u, read->getNumOfEvents());
    read->release();

    // No "mouseEvents": an empty record, no event.
    read = loadRecord(head + "<fileObject class=\"PallimexData\" guid=\"\" version=\"100\" framerate=\"30\">\n"
                             "</fileObject>",
                      "xml");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(30u, read->m_framerate);
    EXPECT_EQ(0u, read->m_mouseEvents.getSize());
    EXPECT_EQ(0u, read->getNumOfEvents());
    read->release();
}

TEST_F(PallimexDataRecord, ClearEmptiesTheEventsAndKeepsTheFrameRate)
{
    // 30 differs from the default of 60, so a clear() that reset the frame rate would show.
    qor::PallimexData* record = makeRecord(TWO_EVENTS, 30);
    record->clear();
    EXPECT_EQ(0u, record->m_mouseEvents.getSize());
    EXPECT_EQ(30u, record->m_framerate);
    record->release();
}

TEST_F(PallimexDataRecord, IdentityAndRegistration)
{
    qor::PallimexData* record = new qor::PallimexData();
    EXPECT_STREQ("PallimexData", record->getClassName().m_data);
    // Compares addresses, not characters: both calls must return the same string object.
    EXPECT_EQ(&record->getClassName(), &qor_getNameAssociatedToType<qor::PallimexData>(nullptr));
    EXPECT_EQ(100u, record->getClassVersion());
    EXPECT_EQ(0u, record->getClassVariableTypeSize());
    EXPECT_STREQ("7912c178-e220-44bd-812b-f366bbef5e2e", qor_getGUIDString(record->getClassGUID()).m_data);
    EXPECT_TRUE(record->findClassGUID(QOR_PALLIMEX_DATA_CLASS_GUID));
    EXPECT_TRUE(record->findClassGUID(QOR_OBJECT_CLASS_GUID));
    EXPECT_FALSE(record->findClassGUID(QOR_IMAGE_CLASS_GUID));
    EXPECT_EQ(static_cast<qor::IObject*>(record), record->findInterfaceObjectByClassGUID(QOR_PALLIMEX_DATA_CLASS_GUID));
    EXPECT_EQ(60u, record->m_framerate);
    EXPECT_EQ(0u, record->m_mouseEvents.getSize());
    record->release();

    // Creation by name works only if the class is registered with the core. A null result also
    // fails the cast check, hence the guard on release.
    qor::IObject* created = qor_createObjectFromName("PallimexData");
    EXPECT_NE(nullptr, dynamic_cast<qor::PallimexData*>(created));
    if (created != nullptr) created->release();
}

// A copy or a clone is the whole record; a source of another class changes nothing.
TEST_F(PallimexDataRecord, CopiesTakeTheWholeRecord)
{
    qor::PallimexData* source = makeRecord(TWO_EVENTS, 30);
    qor::IObject* cloned = source->clone();
    // Another pointer to the same object, not a second reference, so only cloned is released at
    // the end.
    qor::PallimexData* clone = dynamic_cast<qor::PallimexData*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(30u, clone->m_framerate);
    expectValues(*clone, TWO_EVENTS);

    // The target starts with six other values and 60, so a copy that appended events or skipped
    // the frame rate would be noticed.
    qor::PallimexData* target = makeRecord({1, 2, 3, 4, 5, 6});
    target->copy(source);
    EXPECT_EQ(30u, target->m_framerate);
    expectValues(*target, TWO_EVENTS);

    qor::IObject* other = qor_createObject<qor::IObject>();
    // The refusal is reported on standard output, so the capture has to begin before copyUnsafe
    // and end before the log is searched.
    testing::internal::CaptureStdout();
    target->copyUnsafe(other);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("The object to copy from is not a PallimexData object, nothing is copied"));
    expectValues(*target, TWO_EVENTS);
    other->release();
    target->release();
    cloned->release();
    source->release();
}
