#include "qor_button.h"
#include "qor_comboBox.h"
#include "qor_coreMain.h"
#include "qor_dockingLayout.h"
#include "qor_expressionNodeView.h"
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
#include "qor_menuBox.h"
#include "qor_moduleFunctionEntry.h"
#include "qor_numberBox.h"
#include "qor_page.h"
#include "qor_physicsMain.h"
#include "qor_pictureBox.h"
#include "qor_progressBar.h"
#include "qor_projectMain.h"
#include "qor_propertyItem.h"
#include "qor_screenEngine.h"
#include "qor_scrollBar.h"
#include "qor_scrollClientArea.h"
#include "qor_separator.h"
#include "qor_skin.h"
#include "qor_systemMain.h"
#include "qor_tabStrip.h"
#include "qor_table.h"
#include "qor_textBox.h"
#include "qor_toolBar.h"
#include "qor_treeView.h"
#include "qor_utils.h"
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
    X(ComboBoxWidget2D<float>) \
    X(ComboBoxWidget2D<double>) \
    X(DockingLayoutWidget2D<float>) \
    X(DockingLayoutWidget2D<double>) \
    X(GuiEngine2D) \
    X(ExpressionNodeItem2D<float>) \
    X(ExpressionNodeItem2D<double>) \
    X(ExpressionNodeViewWidget2D<float>) \
    X(ExpressionNodeViewWidget2D<double>) \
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
    X(MenuItem2D<float>) \
    X(MenuItem2D<double>) \
    X(MenuBoxWidget2D<float>) \
    X(MenuBoxWidget2D<double>) \
    X(NumberBoxWidget2D<float>) \
    X(NumberBoxWidget2D<double>) \
    X(PictureBoxWidget2D<float>) \
    X(PictureBoxWidget2D<double>) \
    X(PropertyItem2D<float>) \
    X(PropertyItem2D<double>) \
    X(BooleanPropertyItem2D<float>) \
    X(BooleanPropertyItem2D<double>) \
    X(NumberPropertyItem2D<float>) \
    X(NumberPropertyItem2D<double>) \
    X(TextPropertyItem2D<float>) \
    X(TextPropertyItem2D<double>) \
    X(ListPropertyItem2D<float>) \
    X(ListPropertyItem2D<double>) \
    X(PropertyViewWidget2D<float>) \
    X(PropertyViewWidget2D<double>) \
    X(ProgressBarWidget2D<float>) \
    X(ProgressBarWidget2D<double>) \
    X(ScreenGuiEngine) \
    X(ScrollBarWidget2D<float>) \
    X(ScrollBarWidget2D<double>) \
    X(ScrollClientAreaWidget2D<float>) \
    X(ScrollClientAreaWidget2D<double>) \
    X(SeparatorWidget2D<float>) \
    X(SeparatorWidget2D<double>) \
    X(GuiSkin) \
    X(TableWidget2D<float>) \
    X(TableWidget2D<double>) \
    X(TabPageItem2D<float>) \
    X(TabPageItem2D<double>) \
    X(TabStripWidget2D<float>) \
    X(TabStripWidget2D<double>) \
    X(TextBoxWidget2D<float>) \
    X(TextBoxWidget2D<double>) \
    X(ToolBarWidget2D<float>) \
    X(ToolBarWidget2D<double>) \
    X(TreeItem2D<float>) \
    X(TreeItem2D<double>) \
    X(TreeViewWidget2D<float>) \
    X(TreeViewWidget2D<double>) \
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
#define QOR_GUI_BUILDERS(X) \
    X(0, guiCreateRegularButtonAspectTemplate) \
    X(1, guiCreateIconButtonAspectTemplate) \
    X(2, guiCreateWindowButtonAspectTemplate) \
    X(3, guiCreateScrollBarButtonAspectTemplate) \
    X(4, guiCreateCheckButtonAspectTemplate) \
    X(5, guiCreateFormWindowAspectTemplate) \
    X(6, guiCreateFrameWindowAspectTemplate) \
    X(7, guiCreateScrollBarAspectTemplate) \
    X(8, guiCreateStepBarAspectTemplate) \
    X(9, guiCreateTextBoxAspectTemplate) \
    X(10, guiCreateTextBoxItemAspectTemplate) \
    X(11, guiCreateNumberBoxAspectTemplate) \
    X(12, guiCreateNumberBoxItemAspectTemplate) \
    X(13, guiCreateSingleRowListItemAspectTemplate) \
    X(14, guiCreateIconListItemAspectTemplate) \
    X(15, guiCreateListViewAspectTemplate) \
    X(16, guiCreateSingleRowTreeItemAspectTemplate) \
    X(17, guiCreateTreeViewAspectTemplate) \
    X(18, guiCreateParentPropertyItemAspectTemplate) \
    X(19, guiCreatePropertyViewAspectTemplate) \
    X(25, guiCreateMenuBoxAspectTemplate) \
    X(28, guiCreateMenuBarItemAspectTemplate) \
    X(29, guiCreateComboBoxAspectTemplate) \
    X(30, guiCreateSeparatorAspectTemplate) \
    X(33, guiCreateDockingLayoutAspectTemplate) \
    X(34, guiCreateToolBarAspectTemplate) \
    X(35, guiCreateToolBarButtonAspectTemplate) \
    X(36, guiCreateFrameBoxAspectTemplate) \
    X(37, guiCreateScrollClientAreaAspectTemplate) \
    X(38, guiCreateRegularButtonWidgetTemplate) \
    X(39, guiCreateOptionRadioWidgetTemplate) \
    X(40, guiCreateCheckBoxWidgetTemplate) \
    X(41, guiCreateFormWindowWidgetTemplate) \
    X(42, guiCreateFrameWindowWidgetTemplate) \
    X(43, guiCreateToolBarWidgetTemplate) \
    X(44, guiCreateToolBarRegularButtonWidgetTemplate) \
    X(45, guiCreateToolBarOptionButtonWidgetTemplate) \
    X(46, guiCreateToolBarCheckButtonWidgetTemplate) \
    X(47, guiCreateFrameBoxWidgetTemplate) \
    X(48, guiCreateTextBoxWidgetTemplate) \
    X(49, guiCreateNumberBoxWidgetTemplate) \
    X(50, guiCreateOptionButtonWidgetTemplate) \
    X(51, guiCreateCheckButtonWidgetTemplate) \
    X(52, guiCreateHScrollBarWidgetTemplate) \
    X(53, guiCreateVScrollBarWidgetTemplate) \
    X(54, guiCreateHStepBarWidgetTemplate) \
    X(55, guiCreateVStepBarWidgetTemplate) \
    X(56, guiCreateHSeparatorWidgetTemplate) \
    X(57, guiCreateVSeparatorWidgetTemplate) \
    X(58, guiCreateScrollClientAreaWidgetTemplate) \
    X(59, guiCreateIconViewWidgetTemplate) \
    X(60, guiCreateListViewWidgetTemplate) \
    X(61, guiCreateTreeViewWidgetTemplate) \
    X(62, guiCreateComboBoxWidgetTemplate) \
    X(63, guiCreateColorComboBoxWidgetTemplate) \
    X(64, guiCreateTabStripWidgetTemplate) \
    X(65, guiCreateMenuBoxWidgetTemplate) \
    X(66, guiCreateMenuBarWidgetTemplate) \
    X(67, guiCreateIconsMenuBoxWidgetTemplate)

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
    p_appData->m_gui->m_entries[slot] = toModuleFunctionEntry(&builder);
    QOR_GUI_BUILDERS(QOR_STORE_GUI_BUILDER)
#undef QOR_STORE_GUI_BUILDER
    p_appData->m_gui->m_lock.unlock();
    return 1;
}

void guiDeinitialize() { checkDeinitializeRegistry(GUI_DEINITIALIZE_SIGNATURE, "gui"); }

} // namespace qor
