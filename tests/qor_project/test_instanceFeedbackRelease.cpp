// A feedback read that resets a referenced field gives up the field's own count: the value object
// holds one of its own, so the referenced string lives exactly as long as its other owners.
#include "../qor_core/resource_test_support.h"
#include "instance_test_support.h"
#include "qor_textElement2D.h"

namespace {

using Instance2D = qor::IInstanceElement2D<float>;
using Element2D = qor::IElement2D<float>;

class InstanceFeedbackRelease : public projectTest::StartedProject {};

TEST_F(InstanceFeedbackRelease, AResetReleasesTheReferencedStringItClears)
{
    // A template whose content holds a text element "Caption", and a feedback name for its
    // referenced text.
    qor::IDynamicTemplate2D<float>* shown = qor_createObject<qor::IDynamicTemplate2D<float> >();
    Element2D* content = qor_createObject<Element2D>();
    qor::TextElement2D<float>* caption = new qor::TextElement2D<float>();
    caption->setName(qor::String("Caption"));
    ASSERT_TRUE(content->pushBack(caption));
    caption->release();
    shown->setContent(content);
    content->release();
    qor::IVariableDescriptor<qor::String*>* descriptor = qor_createObject<qor::IVariableDescriptor<qor::String*> >();
    ASSERT_NE(nullptr, descriptor);
    descriptor->setName(qor::String("Temp.TextRef"));
    descriptor->pushBackPropagationPath(qor::String("nodes[Caption].textByRef"));
    ASSERT_TRUE(shown->pushBackVariableDescriptor(descriptor));
    descriptor->release();

    Instance2D* instance = qor_createObject<Instance2D>();
    instance->getMutableReference().refObject(shown, resourceTest::numberedGUID(7));
    instance->getMutableReference().setDirty(0);
    instance->setUnfoldedAspect(dynamic_cast<Element2D*>(shown->getContent(0)));
    instance->updateUnfoldedAspect();
    auto* unfolded = dynamic_cast<qor::TextElement2D<float>*>(
        instance->getUnfoldedAspect()->findByNameAndIndex(qor::String("Caption"), 0xFFFFFFFE, 1));
    ASSERT_NE(nullptr, unfolded);

    qor::String* text = new qor::String("placed by the drawing pass");  // the test's own count
    unfolded->setTextByRef(text);
    EXPECT_EQ(1u, text->m_refCount);

    for (bool_t reset : {0, 1}) {
        SCOPED_TRACE(reset);
        qor::IVariableValueAbstract* read = instance->getFeedbackValue(qor::String("Temp.TextRef"), reset);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(text, dynamic_cast<qor::IVariableValue<qor::String*>*>(read)->getValue());
        // The value object holds a count of its own; a reset gives up the field's.
        EXPECT_EQ(reset ? 1u : 2u, text->m_refCount);
        read->release();
    }
    EXPECT_EQ(nullptr, unfolded->getTextByRef());
    EXPECT_EQ(0u, text->m_refCount) << "the cleared field's count was given up";

    // A second read finds the cleared field.
    qor::IVariableValueAbstract* again = instance->getFeedbackValue(qor::String("Temp.TextRef"), 1);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(nullptr, dynamic_cast<qor::IVariableValue<qor::String*>*>(again)->getValue());
    again->release();
    EXPECT_EQ(0u, text->m_refCount);

    text->release();
    instance->release();
    shown->release();
}

} // namespace
