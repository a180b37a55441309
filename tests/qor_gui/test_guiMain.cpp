/*
 * Starts the gui module through a registry whose entry points for system, graphics and physics are
 * small stubs, while the project module is the real one. The fixture fills the entry points and
 * resets two globals that steer and count the stubs. The tests then check what a successful start
 * registers, that a failed dependency leaves the classes unregistered, that the outcome is
 * remembered on a second call, and what is logged when there is no registry.
 */
#include "../qor_core/object_test_support.h"
#include "qor_coreMain.h"
#include "qor_graphicsMain.h"
#include "qor_guid.h"
#include "qor_guiMain.h"
#include "qor_physicsMain.h"
#include "qor_projectMain.h"
#include "qor_systemMain.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

// The messages below start with this function signature and are compared in full, so a change to
// the signature changes the expected text too.
const char* const GUI_INITIALIZE = "bool_t qor::guiInitialize(ApplicationData*): ";

// Stand-ins for the modules the gui module starts around the project module, which the pages and
// widgets really need: each starts core and reports success (or, for graphics, what the test says).
bool g_graphicsStarts = true;
// Counts how often physics is started. It shows both that a second gui start does nothing and that
// a graphics failure comes before physics is reached.
int g_physicsStarts = 0;
bool_t stubSystemInitialize(qor::ApplicationData* data) { return data->coreInitialize(); }
// With the flag off, the && stops before coreInitialize, so the stub fails without side effects of
// its own.
bool_t stubGraphicsInitialize(qor::ApplicationData* data) { return g_graphicsStarts && data->coreInitialize(); }
bool_t stubPhysicsInitialize(qor::ApplicationData* data)
{
    ++g_physicsStarts;
    return data->coreInitialize();
}

// The project module gets no entry here, which lets the first test see that guiInitialize fills in
// a missing one while leaving the stubs in place.
class GuiModule : public objectTest::CurrentRegistry {
protected:
    void SetUp() override
    {
        // The base runs first because the lines below write into m_data.
        CurrentRegistry::SetUp();
        // Both globals outlive a test, and one test turns graphics off, so they are put back
        // before each run.
        g_graphicsStarts = true;
        g_physicsStarts = 0;
        m_data->m_moduleEntryPoints[qor::MODULE_GUI] = &qor::guiInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_SYSTEM] = &stubSystemInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_GRAPHICS] = &stubGraphicsInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_PHYSICS] = &stubPhysicsInitialize;
    }
};

} // namespace

TEST_F(GuiModule, RegistersItsClassesFileFormatsAndDeinitializer)
{
    // The rest of the test reads what the start registered, so it stops here if the start fails.
    ASSERT_TRUE(m_data->guiInitialize());
    // Entry points already stored stay; the missing ones are the modules' own.
    EXPECT_EQ(&stubSystemInitialize, m_data->m_moduleEntryPoints[qor::MODULE_SYSTEM]);
    EXPECT_EQ(&qor::projectInitialize, m_data->m_moduleEntryPoints[qor::MODULE_PROJECT]);
    EXPECT_EQ(1, g_physicsStarts);
    // Class names carry their scalar, so most appear twice; GuiEngine2D, ScreenGuiEngine and
    // GuiSkin have no scalar and appear once.
    for (const char* name : {"ButtonWidget2D{float}", "ButtonWidget2D{double}", "ComboBoxWidget2D{float}",
                             "ComboBoxWidget2D{double}", "DockingLayoutWidget2D{float}",
                             "DockingLayoutWidget2D{double}", "GuiEngine2D", "ExpressionNodeItem2D{float}",
                             "ExpressionNodeItem2D{double}", "ExpressionNodeViewWidget2D{float}",
                             "ExpressionNodeViewWidget2D{double}", "FormWindowWidget2D{float}",
                             "FormWindowWidget2D{double}", "FrameBoxWidget2D{float}",
                             "FrameBoxWidget2D{double}", "FrameWindowWidget2D{float}",
                             "FrameWindowWidget2D{double}", "GuiPage2D{float}", "GuiPage2D{double}",
                             "ListItem2D{float}", "ListItem2D{double}", "ListColumn2D{float}",
                             "ListColumn2D{double}", "ListViewWidget2D{float}", "ListViewWidget2D{double}",
                             "MdiClientWidget2D{float}", "MdiClientWidget2D{double}", "MenuItem2D{float}",
                             "MenuItem2D{double}", "MenuBoxWidget2D{float}", "MenuBoxWidget2D{double}",
                             "NumberBoxWidget2D{float}", "NumberBoxWidget2D{double}",
                             "PictureBoxWidget2D{float}", "PictureBoxWidget2D{double}", "PropertyItem2D{float}",
                             "PropertyItem2D{double}", "BooleanPropertyItem2D{float}",
                             "BooleanPropertyItem2D{double}", "NumberPropertyItem2D{float}",
                             "NumberPropertyItem2D{double}", "TextPropertyItem2D{float}",
                             "TextPropertyItem2D{double}", "ListPropertyItem2D{float}",
                             "ListPropertyItem2D{double}", "PropertyViewWidget2D{float}",
                             "PropertyViewWidget2D{double}", "ProgressBarWidget2D{float}",
                             "ProgressBarWidget2D{double}", "ScreenGuiEngine", "ScrollBarWidget2D{float}",
                             "ScrollBarWidget2D{double}", "ScrollClientAreaWidget2D{float}",
                             "ScrollClientAreaWidget2D{double}", "SeparatorWidget2D{float}",
                             "SeparatorWidget2D{double}", "GuiSkin", "TableWidget2D{float}",
                             "TableWidget2D{double}", "TabPageItem2D{float}", "TabPageItem2D{double}",
                             "TabStripWidget2D{float}", "TabStripWidget2D{double}", "TextBoxWidget2D{float}",
                             "TextBoxWidget2D{double}", "ToolBarWidget2D{float}", "ToolBarWidget2D{double}",
                             "TreeItem2D{float}", "TreeItem2D{double}", "TreeViewWidget2D{float}",
                             "TreeViewWidget2D{double}", "WidgetItem2D{float}", "WidgetItem2D{double}",
                             "WidgetColumn2D{float}", "WidgetColumn2D{double}", "Widget2D{float}",
                             "Widget2D{double}"}) {
        qor::IObject* made = qor_createObjectFromName(name);
        ASSERT_NE(nullptr, made) << name;
        // The object must report the very name it was made from, which catches a class registered
        // under another one's name.
        EXPECT_STREQ(name, made->getClassName().m_data);
        made->release();
    }
    // A template name without its scalar is not registered, so a caller has to choose float or
    // double.
    for (const char* name : {"Widget2D", "GuiPage2D"})
        EXPECT_TRUE(m_data->m_objectAllocators.findConst(name) == m_data->m_objectAllocators.endConst()) << name;
    // The first letter of the extension gives the format, for both the "wg" and the "gp" endings:
    // "qgp" maps to "qbf" just as "qwg" does.
    const char* const formats[][2] = {{"rwg", "raw"}, {"qwg", "qbf"}, {"xwg", "xml"}, {"jwg", "json"},
                                      {"rgp", "raw"}, {"qgp", "qbf"}, {"xgp", "xml"}, {"jgp", "json"}};
    for (const auto& format : formats) {
        auto found = m_data->m_serializerFileFormats.findConst(format[0]);
        // Stops before the iterator is dereferenced below, which would be invalid at the end of
        // the map.
        ASSERT_NE(m_data->m_serializerFileFormats.endConst(), found) << format[0];
        EXPECT_STREQ(format[1], found->m_second.m_data);
    }
    ASSERT_FALSE(m_data->m_deinitializers.isEmpty());
    // The gui's own function must be at the front of the list, not merely somewhere in it,
    // although other modules were started within the same call.
    EXPECT_EQ(&qor::guiDeinitialize, m_data->m_deinitializers.front());
    // A second memoised start registers nothing again.
    EXPECT_TRUE(m_data->guiInitialize());
    // Still 1 after two gui starts, so the second one did not start the dependencies again.
    EXPECT_EQ(1, g_physicsStarts);
}

TEST_F(GuiModule, AFailingDependencyStopsTheStartForGood)
{
    g_graphicsStarts = false;
    // The whole log is compared, so a second message about a later dependency would fail the test.
    EXPECT_EQ(std::string(GUI_INITIALIZE) + "Unable to initialize component module dependency: graphics\n",
              objectTest::logOf([&] { EXPECT_FALSE(m_data->guiInitialize()); }));
    // Graphics is tried before physics, and its failure ends the start at once.
    EXPECT_EQ(0, g_physicsStarts);
    // Class registration comes after the dependencies, so a failed start leaves the factory
    // without the gui classes.
    EXPECT_EQ(nullptr, qor_createObjectFromName("Widget2D{float}"));
    // The failure is remembered: the second call returns false with an empty log, whereas another
    // attempt would log the graphics message again.
    EXPECT_EQ("", objectTest::logOf([&] { EXPECT_FALSE(m_data->guiInitialize()); }));
}

TEST_F(GuiModule, NullRegistryAndDeinitializationWithoutOne)
{
    // The function is called directly because without a registry there is no object to call the
    // member through.
    EXPECT_EQ(std::string(GUI_INITIALIZE) + "Application data is NULL, cannot initialize component module: gui\n",
              objectTest::logOf([] { EXPECT_FALSE(qor::guiInitialize(nullptr)); }));
    // Pins the class GUID as text, so an accidental change of the constant is noticed.
    EXPECT_STREQ("660eebc0-0096-48e2-aa5f-93c476485a84", qor_getGUIDString(QOR_GUI_PAGE_2D_CLASS_GUID).m_data);
}

// Uses no fixture, since the point is to run without a registry; the test swaps the current one
// out by hand.
TEST(GuiModuleDeinitialize, WarnsOnlyWithoutRegistry)
{
    // Kept so that it can be put back at the end; otherwise later tests in the same process would
    // run without a registry.
    qor::ApplicationData* current = qor_getApplicationData();
    qor_setApplicationData(nullptr);
    EXPECT_EQ("WARNING: Application data is NULL, cannot deinitialize module: gui\n",
              objectTest::logOf([] { qor::guiDeinitialize(); }));
    qor_setApplicationData(current);
}
