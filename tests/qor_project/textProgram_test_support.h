// A small text program for the templates that carry one: a counted object answering to the text
// program interface with a content text, registered under its own class name. Its written class
// name can be changed, so that a file can name another program class in its place.
#ifndef QOR_TEST_TEXT_PROGRAM_TEST_SUPPORT_H
#define QOR_TEST_TEXT_PROGRAM_TEST_SUPPORT_H

#include "project_test_support.h"

namespace projectTest {

QOR_SERIALIZED_KEY(testProgramContentKey, "content")
QOR_SERIALIZED_KEY(testProgramClassName, "TestTextProgram")

class TestTextProgramStubs : public qor::Object, public virtual qor::ILanguageTextProgram {
public:
    QOR_IPROGRAM_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_ILANGUAGE_TEXT_PROGRAM_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class TestTextProgram : public TestTextProgramStubs {
public:
    TestTextProgram() : m_className(testProgramClassName()) {}

    const qor::String& getContent() const override { return m_content; }
    void setContent(const qor::String& content) override { m_content = content; }

    const qor::String& getClassName() const override { return m_className; }
    qor::IObject* clone() const override
    {
        TestTextProgram* copy = new TestTextProgram();
        copy->m_content = m_content;
        return copy;
    }
    void clear() override
    {
        qor::Object::clear();
        m_content.clear();
    }
    bool_t readSerialized(qor::IDeserializer* deserializer) override
    {
        clear();
        bool_t found = 0;
        return qor::Object::readSerialized_This(deserializer) &&
               deserializer->readSingleStringVariable(testProgramContentKey(), found, m_content, nullptr);
    }
    bool_t writeSerialized(qor::ISerializer* serializer, bool_t headerPass, bool_t& headerFlag) override
    {
        return qor::runWritePasses(serializer, [&](bool_t propertyPass) {
            return qor::Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag) &&
                   qor::writeSingleStringField(serializer, testProgramContentKey(), m_content, propertyPass,
                                               headerPass, headerFlag);
        });
    }

    qor::String m_content;
    // The class name written to files.
    qor::String m_className;
};

} // namespace projectTest

#endif
