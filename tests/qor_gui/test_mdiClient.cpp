/*
 * Checks that an MDI client widget answers to its own class id and to those of the widget and
 * instance element classes, and that its state survives files and clones. A widget is filled, sent
 * through each format and cloned, and the results are compared with what was set. Two refusals
 * follow: a plain widget as copy source is logged and ignored, a null one ends the process.
 */
#include "../qor_core/object_test_support.h"
#include "gui_test_support.h"
#include "qor_mdiClient.h"
#include "window_test_support.h"

#include <unistd.h>

namespace {

using guiTest::RecordingWidget;
using qor::MdiClientWidget2D;

class MdiClients
    : public guiTest::StartedProjectWithWidgets<MdiClientWidget2D<float>, MdiClientWidget2D<double> > {};

} // namespace

TEST_F(MdiClients, IdentityOverThePlainWidget)
{
    MdiClientWidget2D<double> client;
    EXPECT_STREQ("MdiClientWidget2D{double}", client.getClassName().m_data);
    EXPECT_EQ(QOR_MDI_CLIENT_WIDGET_2D_CLASS_GUID, client.getClassGUID());
    EXPECT_TRUE(client.findClassGUID(QOR_MDI_CLIENT_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(client.findClassGUID(QOR_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(client.findClassGUID(QOR_INSTANCE_ELEMENT_2D_CLASS_GUID));
    // The cast brings both sides to the same base pointer, so the comparison is about the object
    // and not about its differing base addresses.
    EXPECT_EQ(static_cast<qor::IObject*>(&client),
              client.findInterfaceObjectByClassGUID(QOR_MDI_CLIENT_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(client.isAspectVariableAlreadyStored("PageIndex"));
    EXPECT_FALSE(client.isAspectVariableAlreadyStored("Title.String"));
    EXPECT_NE(nullptr, client.getMdiClientWidget2DReserved());
}

TEST_F(MdiClients, PersistsAndCopiesTheWidgetState)
{
    MdiClientWidget2D<float> client;
    client.setToolTipText("workspace");
    client.setEventParentCount(3);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        MdiClientWidget2D<float>* read = projectTest::roundTrip<MdiClientWidget2D<float> >(&client, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("workspace", read->getToolTipText().m_data);
        EXPECT_EQ(3u, read->getEventParentCount());
        read->release();
    }
    EXPECT_NE(std::string::npos, guiTest::xmlOf(&client).find("class=\"MdiClientWidget2D{float}\""));

    qor::IObject* cloned = client.clone();
    MdiClientWidget2D<float>* clone = dynamic_cast<MdiClientWidget2D<float>*>(cloned);
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("workspace", clone->getToolTipText().m_data);
    // The clone needs a reserved part of its own; a shared one would let two widgets change each
    // other's run-time state.
    EXPECT_NE(client.getMdiClientWidget2DReserved(), clone->getMdiClientWidget2DReserved());
    cloned->release();

    // A plain widget is no MDI client.
    qor::Widget2D<float> plain;
    plain.setToolTipText("plain");
    MdiClientWidget2D<float> target;
    // The refusal must come before anything is written: the source holds "plain", yet the target's
    // tool tip stays empty.
    EXPECT_EQ("void qor::MdiClientWidget2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy "
              "from is not a MdiClientWidget2D{float} object, nothing is copied\n",
              objectTest::logOf([&] { target.copyUnsafe(&plain); }));
    EXPECT_STREQ("", target.getToolTipText().m_data);
    // The call ends the process, so it runs in a child. The pattern is matched against stderr,
    // hence dup2 points stdout there as well.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            target.getMdiClientWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::MdiClientWidget2D<T>::copy_Backwards\\(const qor::MdiClientWidget2D<T>\\*\\) \\[with T = "
        "float\\]: assert\\(p_src != NULL\\)");
}
