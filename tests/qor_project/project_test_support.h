// A registry with the project module started, and a stand-in for the element class: a plain counted
// object answering to the element interface with a name, for tests that need an element without
// the element's tree.
#ifndef QOR_TEST_PROJECT_TEST_SUPPORT_H
#define QOR_TEST_PROJECT_TEST_SUPPORT_H

#include "../qor_core/object_test_support.h"
#include "qor_api_project.h"
#include "qor_fileContainer.h"
#include "qor_projectMain.h"
#include "qor_serializedField.h"
#include "qor_stream.h"
#include "qor_test_ctestVariables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace projectTest {

QOR_SERIALIZED_KEY(fakeElementNameKey, "name")

// Every tree-node and element operation a stub.
class FakeElementStubs : public qor::Object, public virtual qor::IElement {
public:
    QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_ITREE_NODE_GUID_LIST_OF_OBJECTS_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IELEMENT_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeElement : public FakeElementStubs {
public:
    const qor::String& getName() const override { return m_name; }
    void setName(const qor::String& name) override { m_name = name; }

    const qor::String& getClassName() const override { return qor_getNameAssociatedToType<qor::IElement>(nullptr); }
    const guid_t& getClassGUID() const override { return QOR_ELEMENT_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == QOR_ELEMENT_CLASS_GUID ? 1 : qor::Object::findClassGUID(guid);
    }
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& guid) const override
    {
        if (guid == QOR_ELEMENT_CLASS_GUID) return const_cast<FakeElement*>(this);
        return qor::Object::findInterfaceObjectByClassGUID(guid);
    }
    qor::IObject* clone() const override
    {
        FakeElement* copy = new FakeElement();
        copy->m_name = m_name;
        return copy;
    }
    void clear() override
    {
        qor::Object::clear();
        m_name.clear();
    }
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        clear();
        bool_t found = 0;
        return qor::Object::readSerialized_This(deserializer) &&
               deserializer->readSingleStringVariable(fakeElementNameKey(), found, m_name, nullptr);
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            return qor::Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag) &&
                   qor::writeSingleStringField(serializer, fakeElementNameKey(), m_name, propertyPass, headerPass,
                                               headerFlag);
        });
    }

    qor::String m_name;
};

// A current registry with the project module started through its memoised start.
class StartedProject : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        CurrentRegistry::SetUp();
        m_data->m_moduleEntryPoints[qor::MODULE_PROJECT] = &qor::projectInitialize;
        ASSERT_TRUE(m_data->projectInitialize());
    }
};

// The four real formats.
const char* const g_formats[] = {"raw", "qbf", "xml", "json"};

// Writes object in format and reads it back as T; null when either step fails.
template <class T>
T* roundTrip(qor::IObject* object, const char* format)
{
    qor::Array<unsigned char> data;
    if (!qor_saveToData(object, data, format, 0, "")) return nullptr;
    qor::IObject* read = qor_loadFromData(data, format, "");
    T* typed = dynamic_cast<T*>(read);
    if (typed == nullptr && read != nullptr) read->release();
    return typed;
}

// A committed file of tests/data/qor_project (through QOR_TEST_DATA).
inline std::string readProjectDataFile(const char* name)
{
    std::ifstream in(qorTest::testDataPath(std::string("qor_project/") + name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads every proper prefix of object written in format, quietly; check(read) looks at each object
// that such a prefix still gives (released afterwards). A prefix must never crash.
template <class Check>
void readEveryPrefixIn(qor::IObject* object, const char* format, Check check)
{
    SCOPED_TRACE(format);
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(object, data, format, 0, ""));
    for (size_t length = 0; length < data.getSize(); ++length) {
        qor::Array<unsigned char> prefix;
        prefix.pushBackRange(data.getData(), length);
        testing::internal::CaptureStdout();
        qor::IObject* read = qor_loadFromData(prefix, format, "");
        testing::internal::GetCapturedStdout();
        if (read == nullptr) continue;
        check(read);
        read->release();
    }
}

inline void readEveryPrefix(qor::IObject* object, const char* format)
{
    readEveryPrefixIn(object, format, [](qor::IObject*) {});
}

// The same in each binary format.
template <class Check>
void readEveryPrefix(qor::IObject* object, Check check)
{
    for (const char* format : {"qbf", "raw"}) readEveryPrefixIn(object, format, check);
}

inline void readEveryPrefix(qor::IObject* object)
{
    readEveryPrefix(object, [](qor::IObject*) {});
}

} // namespace projectTest

#endif
