/*
 * Checks the number box, whose value is kept as text and read back as a number. Setters are
 * followed along two ways: into the stored state, and into the aspect variables that drive the
 * step bar, which a recording control captures. Two lock flags on that control hold back the
 * writes. Further tests set values by path, compare files and clones, and try copy sources that
 * must be refused.
 */
#include "qor_numberBox.h"
#include "text_box_test_support.h"

#include <unistd.h>

#include <string>

namespace {

// Records the aspect variables the box writes: names lists them in order, last gives the latest
// value under a name, and forget empties the record before a step that is to be looked at alone.
typedef guiTest::AnsweringControl<qor::NumberBoxWidget2D<float> > Box;

class NumberBoxes : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        // The project is started by the base before the two number box classes are added to it.
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<qor::NumberBoxWidget2D<float> >();
        qor_addObjectAllocator<qor::NumberBoxWidget2D<double> >();
    }
};

template <typename T>
std::string textOf(const qor::NumberBoxWidget2D<T>& box)
{
    const qor::String* text = box.getTextByRef();
    return text == nullptr ? std::string("<none>") : std::string(text->m_data, text->getLength());
}

} // namespace

TEST_F(NumberBoxes, DefaultsIdentityAndClear)
{
    qor::NumberBoxWidget2D<double> box;
    EXPECT_STREQ("NumberBoxWidget2D{double}", box.getClassName().m_data);
    for (const guid_t* guid : {&QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID, &QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID,
                               &QOR_WIDGET_2D_CLASS_GUID})
        EXPECT_TRUE(box.findClassGUID(*guid));
    EXPECT_EQ(static_cast<qor::IObject*>(&box), box.findInterfaceObjectByClassGUID(QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID));
    // The first pass sees the constructed box, the second the same box after clear, so both must
    // give the same defaults. The setters at the end of the pass move values away from them.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(0.0, box.getValue());
        EXPECT_EQ(1.0, box.getStepValue());
        EXPECT_TRUE(box.hasStepBar());
        EXPECT_EQ(qor::TextBoxWidget2DBehaviorEnum::NUMERIC, box.getBehavior());
        EXPECT_FALSE(box.hasHScroll());
        EXPECT_FALSE(box.hasVScroll());
        EXPECT_STREQ("Liberation Sans", box.getTextFont().m_family.m_data);
        box.setValue(5);
        box.setStepValue(3);
        box.setStepBar(0);
        box.setBehavior(qor::TextBoxWidget2DBehaviorEnum::PIN);
        box.clear();
    }
}

TEST_F(NumberBoxes, TheValueIsTheTextAsANumber)
{
    Box box;
    // The two highest 32-bit values are shown as words: 4294967294 becomes "NONE" and 4294967295
    // "MAX", and the words read back as the same numbers. They also escape the upper limit that
    // turns 250 into "100" below.
    box.setValue(4294967294.0);
    EXPECT_EQ("NONE", textOf(box));
    EXPECT_EQ(4294967294.0, box.getValue());
    box.setValue(4294967295.0);
    EXPECT_EQ("MAX", textOf(box));
    EXPECT_EQ(4294967295.0, box.getValue());
    // The words are matched with their case: "none" is an ordinary text without a number and reads
    // as 0.
    box.setText("none");
    EXPECT_EQ(0.0, box.getValue());

    // Above the range: the text holds the maximum, the step bar the value passed until the next update.
    box.forget();
    box.setValue(250);
    EXPECT_EQ("100", textOf(box));
    EXPECT_EQ(100.0, box.getValue());
    EXPECT_EQ(250.0, box.last<double>("StepBar.Value"));
    EXPECT_TRUE(box.last<bool_t>("Cursor.Draw"));
    EXPECT_TRUE(box.getTextBoxWidget2DReserved()->getDrawCursor());
    // The full update takes the value from the text again, so the step bar goes from the 250 that
    // was passed to the stored 100.
    box.updateUnfoldedAspect();
    EXPECT_EQ(100.0, box.last<double>("StepBar.Value"));
    // The limit belongs to the numeric behaviour; as a single line the box keeps 250 as it is.
    box.setBehavior(qor::TextBoxWidget2DBehaviorEnum::SINGLELINE);
    box.setValue(250);
    EXPECT_EQ("250", textOf(box));

    box.setBehavior(qor::TextBoxWidget2DBehaviorEnum::NUMERIC);
    // The unit becomes part of the text, "12 px", and is passed over when the value is read back
    // as 12.
    box.setMetricText("px");
    box.setValue(12);
    EXPECT_EQ("12 px", textOf(box));
    EXPECT_EQ(12.0, box.getValue());
    // A text that is no number reads as 0, and so is formatted.
    box.setText("letters");
    EXPECT_EQ("0 px", textOf(box));
    EXPECT_EQ(0.0, box.getValue());
}

TEST_F(NumberBoxes, StepBarSettersAndTheFullUpdate)
{
    Box box;
    box.setStepBar(0);
    EXPECT_TRUE(box.last<bool_t>("StepBar.Hidden"));
    box.forget();
    // With the difference lock on, setting the value already held writes nothing. With it off, the
    // same call writes again although nothing has changed.
    box.m_differenceLocked = 1;
    box.setStepBar(0);
    EXPECT_TRUE(box.m_writes.empty());
    box.m_differenceLocked = 0;
    box.setStepBar(0);
    EXPECT_EQ(std::vector<std::string>{"StepBar.Hidden"}, box.names());
    box.setStepValue(0.5);
    EXPECT_EQ(0.5, box.last<double>("StepBar.SmallChange"));

    // The two limits are stored independently: a minimum of 10 above a maximum of 5 is kept and
    // published as given.
    box.setMaxRange(5);
    box.setMinRange(10);
    EXPECT_EQ(5.0, box.getMaxRange());
    EXPECT_EQ(10.0, box.getMinRange());
    EXPECT_EQ(5.0, box.last<double>("StepBar.Max"));
    EXPECT_EQ(10.0, box.last<double>("StepBar.Min"));

    box.forget();
    // This lock holds back the writes to the control, not the change itself: the multiple and the
    // text are still updated.
    box.m_variablesLocked = 1;
    box.setMultiple(2);
    box.setValue(3);
    EXPECT_EQ(2.0, box.getMultiple());
    EXPECT_FALSE(textOf(box).empty());
    EXPECT_TRUE(box.m_writes.empty());
    box.m_variablesLocked = 0;

    // Brings back a range that contains 4; the one left from above runs from 10 to 5.
    box.setMinRange(-100);
    box.setMaxRange(100);
    box.setValue(4);
    box.forget();
    box.updateUnfoldedAspect();
    const std::vector<std::string> names = box.names();
    // The inherited levels write their variables first, so the step bar's are the last six. Their
    // order is part of the check.
    const std::vector<std::string> stepBar(names.end() - 6, names.end());
    EXPECT_EQ((std::vector<std::string>{"StepBar.Hidden", "StepBar.Min", "StepBar.Max", "StepBar.Multiple",
                                        "StepBar.SmallChange", "StepBar.Value"}),
              stepBar);
    EXPECT_EQ(4.0, box.last<double>("StepBar.Value"));
    // Still hidden, because the step bar was switched off near the start and nothing has turned it
    // on since.
    EXPECT_TRUE(box.last<bool_t>("StepBar.Hidden"));
}

TEST_F(NumberBoxes, PathsAndStoredNames)
{
    Box box;
    // A path setter looks at the type of the value as well as the name. For "stepBar" an 8-bit
    // integer is accepted, and 5 counts as on.
    qor::VariableValue<uint8_t> five("", 5);
    box.setStepBar(0);
    EXPECT_TRUE(box.setVariableValueByPath("stepBar", &five));
    EXPECT_TRUE(box.hasStepBar());
    qor::VariableValue<float> single("", 3);
    box.setVariableValueByPath("stepBar", &single); // another type goes on to the text box and the widget
    EXPECT_TRUE(box.hasStepBar());
    // The value is taken as a double even in a float box, so a float of 3 leaves it at 0.
    box.setVariableValueByPath("value", &single);
    EXPECT_EQ(0.0, box.getValue());
    qor::VariableValue<double> seven("", 7);
    EXPECT_TRUE(box.setVariableValueByPath("value", &seven));
    EXPECT_EQ(7.0, box.getValue());
    // The part after the dot does not matter here: "stepValue.x" sets the step value itself.
    EXPECT_TRUE(box.setVariableValueByPath("stepValue.x", &seven));
    EXPECT_EQ(7.0, box.getStepValue());
    box.forget();
    qor::VariableValue<double> minimum("", -3);
    EXPECT_TRUE(box.setVariableValueByPath("minRange", &minimum));
    EXPECT_EQ(-3.0, box.last<double>("StepBar.Min"));
    EXPECT_EQ(nullptr, box.getVariableReferenceByPath("value"));

    // These names come from different levels of the class, so the question has to be passed on to
    // the bases.
    for (const char* name : {"StepBar.SmallChange", "Text.String", "PageIndex"})
        EXPECT_TRUE(box.isAspectVariableAlreadyStored(name)) << name;
    // Names must match exactly, including upper and lower case.
    for (const char* name : {"StepBar.Enabled", "stepbar.value"})
        EXPECT_FALSE(box.isAspectVariableAlreadyStored(name)) << name;
}

TEST_F(NumberBoxes, FilesCopiesAndClones)
{
    qor::NumberBoxWidget2D<float> box;
    box.setStepValue(0.25);
    box.setStepBar(0);
    // Set before the value: 2.5 is ten times 0.25 and so fits the multiple. Both numbers are exact
    // in binary, which allows the equality checks after each file.
    box.setMultiple(0.25);
    box.setValue(2.5);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::NumberBoxWidget2D<float>* read = projectTest::roundTrip<qor::NumberBoxWidget2D<float> >(&box, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(0.25, read->getStepValue());
        EXPECT_FALSE(read->hasStepBar());
        EXPECT_EQ(2.5, read->getValue());
        read->release();
    }
    qor::NumberBoxWidget2D<double> wide;
    wide.setStepValue(4);
    qor::NumberBoxWidget2D<double>* read = projectTest::roundTrip<qor::NumberBoxWidget2D<double> >(&wide, "qbf");
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(4.0, read->getStepValue());
    read->release();

    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&box, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    // The position in the text shows the order of writing: the step keys come after "mouseWheel",
    // the value before the flag.
    EXPECT_LT(text.find("<mouseWheel"), text.find("<stepValue"));
    EXPECT_LT(text.find("<stepValue"), text.find("<stepBar"));

    qor::IObject* cloned = box.clone();
    auto* clone = dynamic_cast<qor::NumberBoxWidget2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(0.25, clone->getStepValue());
    EXPECT_EQ(2.5, clone->getValue());
    // A text box is a base of the number box but not one itself, so the copy is refused with a log
    // entry and the step value stays.
    qor::TextBoxWidget2D<float> plainText;
    EXPECT_NE("", objectTest::logOf([&] { clone->copyUnsafe(&plainText); }));
    EXPECT_EQ(0.25, clone->getStepValue());
    cloned->release();
    // The null source trips an assertion that ends the process; the child process keeps this test
    // running and lets the message be matched.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            box.getNumberBoxWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::NumberBoxWidget2D<T>::copy_Backwards\\(const qor::NumberBoxWidget2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}
