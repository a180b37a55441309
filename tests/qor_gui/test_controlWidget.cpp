// The skeleton every control follows, shown on the three controls without fields of their own.
#include "../qor_core/xml_test_support.h"
#include "gui_control_test_support.h"
#include "qor_pictureBox.h"
#include "qor_progressBar.h"
#include "qor_separator.h"
#include "qor_table.h"

#include <unistd.h>

#include <string>

namespace {

// Runs one set of typed checks over the picture box, separator, progress bar and table controls,
// each as float and as double. The Expected specialisations hold what differs between them
// (registered name, class GUID, fatal text), so the test bodies look these up instead of branching
// on the type. The fixture adds the allocator of the control under test before each body. The
// bodies then go from identity and GUID lookups through cloning, files and clear to refused
// copies, and end with the aspect variables a full update writes.
template <class Control>
class PlainControls : public guiTest::StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<Control>();
    }
};

template <class Control, class Scalar>
struct ControlCase {
    typedef Control Type;
    typedef Scalar ScalarType;
};

// Each control with its registered name and the name of its class in the fatal texts.
template <class Control>
struct Expected;
// Stringising builds the texts, so PictureBoxWidget2D with float gives the name
// "PictureBoxWidget2D{float}". copyText is a regular expression, which is why its brackets and
// asterisks are escaped. The GUID is handed out by a function returning a reference, so it is read
// when a test asks for it and not copied during static initialisation.
#define QOR_EXPECTED_CONTROL(Name, Scalar, guid) \
    template <> \
    struct Expected<qor::Name<Scalar> > { \
        static constexpr const char* name = #Name "{" #Scalar "}"; \
        static constexpr const char* copyText = "void qor::" #Name "<T>::copy_Backwards\\(const qor::" #Name \
                                                "<T>\\*\\) \\[with T = " #Scalar "\\]: assert\\(p_src != NULL\\)"; \
        static const guid_t& classGUID() { return guid; } \
    };
// The general Expected is declared without a body, so a control added to PlainControlTypes without
// its own line here fails to compile.
QOR_EXPECTED_CONTROL(PictureBoxWidget2D, float, QOR_PICTURE_BOX_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(PictureBoxWidget2D, double, QOR_PICTURE_BOX_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(SeparatorWidget2D, float, QOR_SEPARATOR_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(SeparatorWidget2D, double, QOR_SEPARATOR_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(ProgressBarWidget2D, float, QOR_PROGRESS_BAR_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(ProgressBarWidget2D, double, QOR_PROGRESS_BAR_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(TableWidget2D, float, QOR_TABLE_WIDGET_2D_CLASS_GUID)
QOR_EXPECTED_CONTROL(TableWidget2D, double, QOR_TABLE_WIDGET_2D_CLASS_GUID)
#undef QOR_EXPECTED_CONTROL

typedef ::testing::Types<qor::PictureBoxWidget2D<float>, qor::PictureBoxWidget2D<double>,
                         qor::SeparatorWidget2D<float>, qor::SeparatorWidget2D<double>,
                         qor::ProgressBarWidget2D<float>, qor::ProgressBarWidget2D<double>,
                         qor::TableWidget2D<float>, qor::TableWidget2D<double> >
    PlainControlTypes;
TYPED_TEST_SUITE(PlainControls, PlainControlTypes);

// Declared without a body because it is used inside decltype only and never called. Passing a
// control pointer converts it to its Widget2D base and deduces T from there: a
// PictureBoxWidget2D<double>* yields double.
template <typename T>
T scalarOf(const qor::Widget2D<T>*);

} // namespace

TYPED_TEST(PlainControls, IdentityAndClassLookups)
{
    typedef TypeParam Control;
    typedef decltype(scalarOf(static_cast<Control*>(nullptr))) T;
    Control control;
    EXPECT_STREQ(Expected<Control>::name, control.getClassName().m_data);
    EXPECT_EQ(100u, control.getClassVersion());
    EXPECT_EQ(sizeof(T) == 4 ? 9 : 10, static_cast<int>(control.getClassVariableTypeEnum()));
    EXPECT_EQ(sizeof(T), control.getClassVariableTypeSize());
    EXPECT_EQ(Expected<Control>::classGUID(), control.getClassGUID());
    // The lookup has to answer for the control's own level and for the base levels beneath it.
    EXPECT_TRUE(control.findClassGUID(Expected<Control>::classGUID()));
    EXPECT_TRUE(control.findClassGUID(QOR_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(control.findClassGUID(QOR_INSTANCE_ELEMENT_2D_CLASS_GUID));
    // Another control's GUID: none of the three answers for another.
    const guid_t& other = Expected<Control>::classGUID() == QOR_SEPARATOR_WIDGET_2D_CLASS_GUID
                              ? QOR_PICTURE_BOX_WIDGET_2D_CLASS_GUID
                              : QOR_SEPARATOR_WIDGET_2D_CLASS_GUID;
    // The foreign GUID is the separator's, except in the separator's own runs, where the picture
    // box's takes its place; otherwise the control would be asked for itself.
    EXPECT_FALSE(control.findClassGUID(other));
    EXPECT_EQ(nullptr, control.findInterfaceObjectByClassGUID(other));
    // Both sides are IObject pointers, so the check compares the address of the same base part of
    // the control.
    EXPECT_EQ(static_cast<qor::IObject*>(&control),
              control.findInterfaceObjectByClassGUID(Expected<Control>::classGUID()));
    EXPECT_NE(nullptr, control.getControlReserved());
    EXPECT_EQ(&control, control.getControlReserved()->m_object);

    // Created by name once registered.
    qor::IObject* made = qor_createObjectFromName(Expected<Control>::name);
    ASSERT_NE(nullptr, made);
    EXPECT_NE(nullptr, dynamic_cast<Control*>(made));
    made->release();
}

TYPED_TEST(PlainControls, CloneCopyAndRoundTripsKeepTheWidgetState)
{
    // The alpha value 0.5 and the text "tip" differ from the defaults 1 and "" checked at the end,
    // so a copy that carried nothing over would be noticed.
    typedef TypeParam Control;
    Control control;
    control.setAlphaValue(0.5f);
    control.setToolTipText("tip");
    control.setName("bar");

    qor::IObject* cloned = control.clone();
    Control* clone = dynamic_cast<Control*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(0.5f, clone->getAlphaValue());
    EXPECT_STREQ("tip", clone->getToolTipText().m_data);
    EXPECT_STREQ("bar", clone->getName().m_data);
    // The clone needs a companion of its own that points back to the clone. A shared one would
    // lead calls made through it to the original control.
    EXPECT_NE(control.getControlReserved(), clone->getControlReserved());
    EXPECT_EQ(clone, clone->getControlReserved()->m_object);
    // cloned and clone point to the same object, so one release is enough and clone must not be
    // used afterwards.
    cloned->release();

    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        Control* read = projectTest::roundTrip<Control>(&control, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(0.5f, read->getAlphaValue());
        EXPECT_STREQ("tip", read->getToolTipText().m_data);
        EXPECT_STREQ("bar", read->getName().m_data);
        read->release();
    }

    // The companion copies through the control's level.
    Control target;
    // The call is made on the target's companion with the source as argument, so the state moves
    // from control into target.
    target.getControlReserved()->copy_Backwards(&control);
    EXPECT_STREQ("tip", target.getToolTipText().m_data);
    // clear gives the base widget's defaults back.
    target.clear();
    EXPECT_EQ(1.0f, target.getAlphaValue());
    EXPECT_STREQ("", target.getToolTipText().m_data);
}

// Three kinds of source must be refused: the bare base widget, a picture box of the other scalar,
// and a different control of the same scalar. Each refusal has to name the expected class in the
// log and leave the text "kept" alone.
TYPED_TEST(PlainControls, CopiesRefuseOtherClassesAndNullIsFatal)
{
    typedef TypeParam Control;
    typedef decltype(scalarOf(static_cast<Control*>(nullptr))) T;
    typedef typename std::conditional<std::is_same<T, float>::value, double, float>::type OtherScalar;
    Control control;
    control.setToolTipText("kept");
    qor::Widget2D<T> plainWidget;
    plainWidget.setToolTipText("plain");
    qor::PictureBoxWidget2D<OtherScalar> otherScalar;
    qor::SeparatorWidget2D<T> separator;
    qor::PictureBoxWidget2D<T> pictureBox;
    qor::IObject* foreign = &separator;
    // In the separator's runs a separator would be a valid source, so a picture box is used there.
    if (Expected<Control>::classGUID() == QOR_SEPARATOR_WIDGET_2D_CLASS_GUID) foreign = &pictureBox;
    for (qor::IObject* source : {static_cast<qor::IObject*>(&plainWidget), static_cast<qor::IObject*>(&otherScalar),
                                 foreign}) {
        const std::string log = objectTest::logOf([&] { control.copyUnsafe(source); });
        EXPECT_NE(std::string::npos, log.find("copyUnsafe(const qor::IObject*)")) << log;
        EXPECT_NE(std::string::npos, log.find(std::string("is not a ") + Expected<Control>::name)) << log;
        EXPECT_STREQ("kept", control.getToolTipText().m_data);
    }
    // A self-copy is accepted silently and must not empty the control on the way.
    EXPECT_EQ("", objectTest::logOf([&] { control.copyUnsafe(&control); }));
    EXPECT_STREQ("kept", control.getToolTipText().m_data);

    // EXPECT_EXIT runs the block in a child process, so the fatal end does not stop the remaining
    // tests. It matches the text against stderr only, hence dup2 sends stdout there first.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            control.copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure, Expected<Control>::copyText);
    // Going through the companion must end in the same text, which names the control's own
    // copy_Backwards.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            control.getControlReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure, Expected<Control>::copyText);
}

TYPED_TEST(PlainControls, AspectUpdateWritesOnlyTheWidgetsVariables)
{
    guiTest::RecordingControl<TypeParam> control;
    control.updateUnfoldedAspect();
    // These controls add no variables, so a full update leaves exactly the one name that comes
    // from the widget level.
    EXPECT_EQ(std::vector<std::string>{"PageIndex"}, control.names());
    EXPECT_TRUE(control.isAspectVariableAlreadyStored("PageIndex"));
    EXPECT_FALSE(control.isAspectVariableAlreadyStored("Text.X"));
}
