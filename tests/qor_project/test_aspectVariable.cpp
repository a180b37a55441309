/*
 * Tests the aspect variable, which pairs a named reference to a descriptor with a value. A value
 * is accepted while the reference is bound to a descriptor object of the same type, so the tests
 * call refObject before setValue. A successful setValue takes over the caller's reference; a
 * refused one leaves it with the caller, who must release the value. Clones, loaded variables and
 * setDescriptor keep the descriptor's name without its object, so the variable has to be bound
 * again before it takes another value. The counts compared here start at 0 for a new object that
 * its maker still owns.
 */
#include "project_test_support.h"
#include "qor_instance.h"

#include <string>

namespace aspectVariableTests {

namespace {

class AspectVariables : public projectTest::StartedProject {
protected:
    // Builds a value whose reference belongs to the caller. It either passes on through an
    // accepted setValue or has to be released.
    template <typename T>
    static qor::IVariableValue<T>* value(const char* name, const T& content)
    {
        qor::IVariableValue<T>* made = qor_createObject<qor::IVariableValue<T> >();
        made->setName(qor::String(name));
        made->setValue(content);
        return made;
    }

    // The descriptor stays the caller's even after binding, because refObject adds a reference of
    // its own.
    template <typename T>
    static qor::IVariableDescriptor<T>* descriptor(const char* name)
    {
        qor::IVariableDescriptor<T>* made = qor_createObject<qor::IVariableDescriptor<T> >();
        made->setName(qor::String(name));
        return made;
    }
};

std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

TEST_F(AspectVariables, AValueIsTakenOnlyWithABoundDescriptorOfItsType)
{
    qor::IAspectVariable* variable = qor_createObject<qor::IAspectVariable>();
    EXPECT_STREQ("AspectVariable", variable->getClassName().m_data);
    EXPECT_TRUE(variable->getDescriptor().isDirty());
    qor::IVariableValue<int>* five = value<int>("Count", 5);
    EXPECT_FALSE(variable->setValue(five));
    // The count is unchanged and the variable is still empty, so the refused value can be offered
    // again below.
    EXPECT_EQ(0u, five->getRefCount());
    EXPECT_EQ(nullptr, variable->getValue());

    qor::IVariableDescriptor<int>* counted = descriptor<int>("Count");
    variable->getMutableDescriptor().refObject(counted, counted->getName());
    // The count goes from 0 to 1 because the variable now holds the descriptor next to the test.
    EXPECT_EQ(1u, counted->getRefCount());
    // Name and number match the descriptor; the type alone differs, and that is enough for a
    // refusal.
    qor::IVariableValue<unsigned int>* unsignedFive = value<unsigned int>("Count", 5u);
    EXPECT_FALSE(variable->setValue(unsignedFive));
    EXPECT_EQ(0u, unsignedFive->getRefCount());
    unsignedFive->release();

    EXPECT_TRUE(variable->setValue(five));
    EXPECT_EQ(five, variable->getValue());
    // The same value again: the caller's owner replaces the variable's.
    five->addRef();
    // The count was raised to 1 just before. The variable drops its former reference and keeps the
    // one handed in, which leaves 0.
    EXPECT_TRUE(variable->setValue(five));
    EXPECT_EQ(0u, five->getRefCount());
    qor::IVariableValue<int>* six = value<int>("Count", 6);
    // The additional reference keeps the old value alive after it is replaced, so its count can be
    // read and it can be released here.
    five->addRef();
    EXPECT_TRUE(variable->setValue(six));
    EXPECT_EQ(0u, five->getRefCount());
    five->release();

    // setDescriptor keeps the name only.
    qor::NameReference<qor::IVariableDescriptorAbstract> bound;
    // The descriptor now has two holders besides the test. setDescriptor drops the variable's and
    // clearing bound drops the other, so the count runs 2, 1, 0.
    bound.refObject(counted, qor::String("Other"));
    variable->setDescriptor(bound);
    EXPECT_STREQ("Other", variable->getDescriptor().getName().m_data);
    EXPECT_EQ(nullptr, variable->getDescriptor().getObject());
    // Losing the descriptor object does not remove the value; it just blocks a later setValue.
    EXPECT_EQ(six, variable->getValue());
    bound.clear();
    EXPECT_EQ(0u, counted->getRefCount());

    // Clearing also drops the value, so six needs no release in the test.
    variable->clear();
    EXPECT_EQ(nullptr, variable->getValue());
    EXPECT_STREQ("", variable->getDescriptor().getName().m_data);
    counted->release();
    variable->release();
}

TEST_F(AspectVariables, ClonesKeepTheNameAndCloneTheValue)
{
    qor::IAspectVariable* variable = qor_createObject<qor::IAspectVariable>();
    qor::IVariableDescriptor<qor::String>* text = descriptor<qor::String>("Text.String");
    variable->getMutableDescriptor().refObject(text, text->getName());
    qor::IVariableValue<qor::String>* caption = value<qor::String>("Text.String", qor::String("OK"));
    ASSERT_TRUE(variable->setValue(caption));

    qor::IAspectVariable* copy = dynamic_cast<qor::IAspectVariable*>(variable->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Text.String", copy->getDescriptor().getName().m_data);
    EXPECT_EQ(nullptr, copy->getDescriptor().getObject());
    ASSERT_NE(nullptr, copy->getValue());
    // A different address shows that the value was cloned, not shared.
    EXPECT_NE(caption, copy->getValue());
    // The source goes first, so what is read from the copy afterwards cannot depend on it. The
    // descriptor's count of 0 also shows that the copy holds no reference to it.
    variable->release();
    EXPECT_EQ(0u, text->getRefCount());
    auto* copied = dynamic_cast<qor::IVariableValue<qor::String>*>(copy->getValue());
    ASSERT_NE(nullptr, copied);
    EXPECT_STREQ("OK", copied->getValue().m_data);
    // Unbound after the copy: refused until bound again.
    qor::IVariableValue<qor::String>* other = value<qor::String>("Text.String", qor::String("Cancel"));
    EXPECT_FALSE(copy->setValue(other));
    other->release();

    // An object of an unrelated class is refused with a message, and the copy's value must survive
    // the attempt.
    qor::IObject* stranger = qor_createObject<qor::IListOfObjects>();
    EXPECT_EQ("virtual void qor::AspectVariable::copyUnsafe(const qor::IObject*): The object to copy from is not a "
              "AspectVariable object, nothing is copied\n",
              objectTest::logOf([&] { copy->copyUnsafe(stranger); }));
    EXPECT_NE(nullptr, copy->getValue());
    stranger->release();
    copy->release();
    text->release();
}

TEST_F(AspectVariables, RoundTripInEveryFormatKeepsTheNameAndTheValue)
{
    qor::IAspectVariable* variable = qor_createObject<qor::IAspectVariable>();
    qor::IVariableDescriptor<float>* alpha = descriptor<float>("Background.Alpha");
    variable->getMutableDescriptor().refObject(alpha, alpha->getName());
    // The new value is passed straight in, and its reference goes to the variable with it.
    ASSERT_TRUE(variable->setValue(value<float>("Background.Alpha", 0.5f)));
    // Has a name but neither descriptor object nor value, so the formats must also carry an absent
    // value as null.
    qor::IAspectVariable* empty = qor_createObject<qor::IAspectVariable>();
    empty->getMutableDescriptor().refObject(nullptr, qor::String("Nothing.Yet"));

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::IAspectVariable* read = projectTest::roundTrip<qor::IAspectVariable>(variable, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Background.Alpha", read->getDescriptor().getName().m_data);
        // The file stores the name, so the loaded reference is unbound while the typed value is
        // fully there.
        EXPECT_EQ(nullptr, read->getDescriptor().getObject());
        auto* readValue = dynamic_cast<qor::IVariableValue<float>*>(read->getValue());
        ASSERT_NE(nullptr, readValue);
        EXPECT_EQ(0.5f, readValue->getValue());
        EXPECT_STREQ("Background.Alpha", readValue->getName().m_data);
        read->release();

        read = projectTest::roundTrip<qor::IAspectVariable>(empty, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("Nothing.Yet", read->getDescriptor().getName().m_data);
        EXPECT_EQ(nullptr, read->getValue());
        read->release();
    }

    // In XML both keys are elements; without "descriptor" the name reads empty.
    qor::Array<unsigned char> data;
    ASSERT_TRUE(qor_saveToData(variable, data, qor::String("xml"), 0, qor::String("")));
    std::string xml = textOf(data);
    // The order is checked first: the descriptor element has to come before the value.
    const size_t open = xml.find("<descriptor");
    ASSERT_NE(std::string::npos, open) << xml;
    EXPECT_LT(open, xml.find("<value")) << xml;
    // Removes the text from the opening tag through the newline that ends its line. With the tag
    // at 100 and the newline at 130, 31 characters go, the newline included.
    xml.erase(open, xml.find('\n', open) + 1 - open);
    qor::Array<unsigned char> edited;
    edited.pushBackRange(xml.data(), xml.size());
    qor::IAspectVariable* read =
        dynamic_cast<qor::IAspectVariable*>(qor_loadFromData(edited, qor::String("xml"), qor::String("")));
    ASSERT_NE(nullptr, read) << xml;
    EXPECT_STREQ("", read->getDescriptor().getName().m_data);
    // A missing name must not cost the variable its value.
    EXPECT_NE(nullptr, read->getValue());
    read->release();
    projectTest::readEveryPrefix(variable);
    empty->release();
    variable->release();
    alpha->release();
}

} // namespace

} // namespace aspectVariableTests
