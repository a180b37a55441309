#include "qor_api_system.h"
#include "qor_button.h"
#include "qor_coreMain.h"
#include "qor_dockingLayout.h"
#include "qor_formWindow.h"
#include "qor_frameBox.h"
#include "qor_frameWindow.h"
#include "qor_graphicsMain.h"
#include "qor_guiEngine.h"
#include "qor_guiMain.h"
#include "qor_listColumn.h"
#include "qor_listItem.h"
#include "qor_listView.h"
#include "qor_log.h"
#include "qor_mdiClient.h"
#include "qor_numberBox.h"
#include "qor_page.h"
#include "qor_physicsMain.h"
#include "qor_pictureBox.h"
#include "qor_progressBar.h"
#include "qor_projectMain.h"
#include "qor_screenEngine.h"
#include "qor_scrollBar.h"
#include "qor_separator.h"
#include "qor_skin.h"
#include "qor_systemMain.h"
#include "qor_table.h"
#include "qor_textBox.h"
#include "qor_toolBar.h"
#include "qor_widget.h"
#include "qor_widgetItem.h"

namespace qor {

namespace {

const char* const GUI_INITIALIZE_SIGNATURE = "bool_t qor::guiInitialize(ApplicationData*)";
const char* const GUI_DEINITIALIZE_SIGNATURE = "void qor::guiDeinitialize()";

const ModuleDependency g_guiDependencies[] = {
    {MODULE_COMMON, nullptr, &ApplicationData::commonInitialize, "common"},
    {MODULE_CORE, &coreInitialize, &ApplicationData::coreInitialize, "core"},
    {MODULE_SYSTEM, &systemInitialize, &ApplicationData::systemInitialize, "system"},
    {MODULE_PROJECT, &projectInitialize, &ApplicationData::projectInitialize, "project"},
    {MODULE_GRAPHICS, &graphicsInitialize, &ApplicationData::graphicsInitialize, "graphics"},
    {MODULE_PHYSICS, &physicsInitialize, &ApplicationData::physicsInitialize, "physics"},
};

// The module's classes in registration order (the order of their names: "ButtonWidget2D{float}"
// ... "Widget2D{double}"), each as it lands.
#define QOR_GUI_CLASSES(X) \
    X(ButtonWidget2D<float>) \
    X(ButtonWidget2D<double>) \
    X(DockingLayoutWidget2D<float>) \
    X(DockingLayoutWidget2D<double>) \
    X(GuiEngine2D) \
    X(FormWindowWidget2D<float>) \
    X(FormWindowWidget2D<double>) \
    X(FrameBoxWidget2D<float>) \
    X(FrameBoxWidget2D<double>) \
    X(FrameWindowWidget2D<float>) \
    X(FrameWindowWidget2D<double>) \
    X(GuiPage2D<float>) \
    X(GuiPage2D<double>) \
    X(ListItem2D<float>) \
    X(ListItem2D<double>) \
    X(ListColumn2D<float>) \
    X(ListColumn2D<double>) \
    X(ListViewWidget2D<float>) \
    X(ListViewWidget2D<double>) \
    X(MdiClientWidget2D<float>) \
    X(MdiClientWidget2D<double>) \
    X(NumberBoxWidget2D<float>) \
    X(NumberBoxWidget2D<double>) \
    X(PictureBoxWidget2D<float>) \
    X(PictureBoxWidget2D<double>) \
    X(ProgressBarWidget2D<float>) \
    X(ProgressBarWidget2D<double>) \
    X(ScreenGuiEngine) \
    X(ScrollBarWidget2D<float>) \
    X(ScrollBarWidget2D<double>) \
    X(SeparatorWidget2D<float>) \
    X(SeparatorWidget2D<double>) \
    X(GuiSkin) \
    X(TableWidget2D<float>) \
    X(TableWidget2D<double>) \
    X(TextBoxWidget2D<float>) \
    X(TextBoxWidget2D<double>) \
    X(ToolBarWidget2D<float>) \
    X(ToolBarWidget2D<double>) \
    X(WidgetItem2D<float>) \
    X(WidgetItem2D<double>) \
    X(WidgetColumn2D<float>) \
    X(WidgetColumn2D<double>) \
    X(Widget2D<float>) \
    X(Widget2D<double>)

// Widget and GUI page files: extension and serialization format.
const char* const g_guiFileFormats[][2] = {
    {"rwg", "raw"}, {"qwg", "qbf"}, {"xwg", "xml"}, {"jwg", "json"},
    {"rgp", "raw"}, {"qgp", "qbf"}, {"xgp", "xml"}, {"jgp", "json"},
};

// The skin builders by slot of the gui function table, as they land: X(slot, builder).
#define QOR_GUI_BUILDERS(X)

} // namespace

bool_t guiInitialize(ApplicationData* p_appData)
{
    if (!startModuleDependencies(p_appData, GUI_INITIALIZE_SIGNATURE, "gui", g_guiDependencies)) return 0;
#define QOR_REGISTER_GUI_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_GUI_CLASSES(QOR_REGISTER_GUI_CLASS)
#undef QOR_REGISTER_GUI_CLASS
    for (const auto& format : g_guiFileFormats) qor_addSerializerFileFormat(format[0], format[1]);
    // Front: the gui module is taken down before the modules it started.
    p_appData->m_deinitializers.pushFront(&guiDeinitialize);
    if (p_appData->m_gui == NULL) qor_assertFailed(GUI_INITIALIZE_SIGNATURE, "p_appData->m_gui != NULL");
    p_appData->m_gui->m_lock.writeLock();
#define QOR_STORE_GUI_BUILDER(slot, builder) \
    p_appData->m_gui->m_entries[slot] = toSystemFunctionEntry(&builder);
    QOR_GUI_BUILDERS(QOR_STORE_GUI_BUILDER)
#undef QOR_STORE_GUI_BUILDER
    p_appData->m_gui->m_lock.unlock();
    return 1;
}

void guiDeinitialize() { checkDeinitializeRegistry(GUI_DEINITIALIZE_SIGNATURE, "gui"); }

} // namespace qor
