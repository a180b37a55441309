#include "testDataLayout.h"

#include "pallimex_replay.h"

#include <cstring>

namespace testData {

namespace {

using R = qor::Rect<float>;
constexpr int NORMAL = 0;
constexpr int OPTION = 1;
constexpr int CHECK = 2;
constexpr int SELECTION = 3;
constexpr int EXIT = 4;
constexpr int BAR_H = 0;
constexpr int BAR_V = 1;
constexpr int SINGLELINE = 0;
constexpr int MULTILINE = 1;
constexpr int ROWS = 1;
constexpr int ROWS_COLUMNS = 2;
constexpr int NONE = DEFAULT_BEHAVIOR;

// The full test page. Widgets stay inside the 1920 x 1080 viewport and clear of the frame counter's
// rect at (24, 25, 72 x 25).
const std::vector<WidgetLayout> CPU_PAGE_WIDGETS = {
    {"PlainWidget1", "Widget2D{float}", R(1700, 80, 160, 80), SKIN_PLAIN, nullptr, NONE, nullptr, CONTENT_NONE, 1},
    {"MenuBar1", "MenuBoxWidget2D{float}", R(300, 30, 400, 24), SKIN_MENU_BOX, nullptr, NONE, nullptr,
     CONTENT_MENU_ITEMS, 1},
    {"Button1", "ButtonWidget2D{float}", R(120, 80, 120, 32), SKIN_BUTTON, nullptr, NORMAL, "Button1", CONTENT_NONE, 1},
    {"CheckButton1", "ButtonWidget2D{float}", R(260, 80, 120, 32), SKIN_BUTTON, nullptr, CHECK, "Check",
     CONTENT_NONE, 1},
    {"ExitButton1", "ButtonWidget2D{float}", R(400, 80, 120, 32), SKIN_BUTTON, nullptr, EXIT, "Exit", CONTENT_NONE, 1},
    {"CheckBox1", "ButtonWidget2D{float}", R(540, 84, 140, 24), SKIN_CHECK_BOX, nullptr, CHECK, "CheckBox1",
     CONTENT_NONE, 1},
    {"SelectionButton1", "ButtonWidget2D{float}", R(700, 80, 120, 32), SKIN_BUTTON, nullptr, SELECTION, "Select1",
     CONTENT_NONE, 1},
    {"SelectionButton2", "ButtonWidget2D{float}", R(840, 80, 120, 32), SKIN_BUTTON, nullptr, SELECTION, "Select2",
     CONTENT_NONE, 1},
    // Two groups of options split by a separator.
    {"OptionButton1", "ButtonWidget2D{float}", R(120, 130, 160, 24), SKIN_CHECK_BOX, nullptr, OPTION, "Option1",
     CONTENT_NONE, 1},
    {"OptionButton2", "ButtonWidget2D{float}", R(120, 160, 160, 24), SKIN_CHECK_BOX, nullptr, OPTION, "Option2",
     CONTENT_NONE, 1},
    {"OptionSeparator", "SeparatorWidget2D{float}", R(120, 190, 200, 8), SKIN_H_SEPARATOR, nullptr, NONE, nullptr,
     CONTENT_NONE, 1},
    {"OptionButton3", "ButtonWidget2D{float}", R(120, 204, 160, 24), SKIN_CHECK_BOX, nullptr, OPTION, "Option3",
     CONTENT_NONE, 1},
    {"OptionButton4", "ButtonWidget2D{float}", R(120, 234, 160, 24), SKIN_CHECK_BOX, nullptr, OPTION, "Option4",
     CONTENT_NONE, 1},
    {"HScrollBar1", "ScrollBarWidget2D{float}", R(120, 290, 300, 16), SKIN_H_SCROLL_BAR, nullptr, BAR_H, nullptr,
     CONTENT_NONE, 1},
    {"VScrollBar1", "ScrollBarWidget2D{float}", R(440, 130, 16, 200), SKIN_V_SCROLL_BAR, nullptr, BAR_V, nullptr,
     CONTENT_NONE, 1},
    {"TextBox1", "TextBoxWidget2D{float}", R(120, 340, 300, 24), SKIN_TEXT_BOX, nullptr, SINGLELINE,
     "Single line text box", CONTENT_NONE, 1},
    {"TextBox2", "TextBoxWidget2D{float}", R(120, 380, 300, 100), SKIN_TEXT_BOX, nullptr, MULTILINE,
     "Multi line text box\nwith a second line\nand a third one", CONTENT_NONE, 1},
    {"NumberBox1", "NumberBoxWidget2D{float}", R(120, 500, 120, 24), SKIN_NUMBER_BOX, nullptr, NONE, "42",
     CONTENT_NONE, 1},
    {"ComboBox1", "ComboBoxWidget2D{float}", R(260, 500, 160, 24), SKIN_COMBO_BOX, nullptr, NONE, nullptr,
     CONTENT_COMBO_ITEMS, 1},
    {"FormWindow1", "FormWindowWidget2D{float}", R(700, 300, 400, 260), SKIN_FORM_WINDOW, nullptr, NONE,
     "FormWindow1", CONTENT_NONE, 1},
    {"FormWindow2", "FormWindowWidget2D{float}", R(1150, 300, 400, 260), SKIN_FORM_WINDOW, nullptr, NONE,
     "FormWindow2", CONTENT_NONE, 1},
    {"FrameWindow1", "FrameWindowWidget2D{float}", R(1600, 300, 280, 200), SKIN_FRAME_WINDOW, nullptr, NONE,
     "FrameWindow1", CONTENT_NONE, 1},
    // A disabled window: it and its child take the Gray look and swallow clicks. It lies clear of where
    // the opening drags FormWindow1, so that its title stays in sight.
    {"DisabledWindow", "FrameWindowWidget2D{float}", R(1000, 640, 260, 160), SKIN_FRAME_WINDOW, nullptr, NONE,
     "Disabled", CONTENT_NONE, 0},
    {"DisabledWindowButton", "ButtonWidget2D{float}", R(20, 20, 120, 32), SKIN_BUTTON, "DisabledWindow", NORMAL,
     "Disabled", CONTENT_NONE, 1},
    {"ListView1", "ListViewWidget2D{float}", R(120, 600, 240, 160), SKIN_LIST_VIEW, nullptr, ROWS, nullptr,
     CONTENT_LIST_ITEMS, 1},
    {"ListView2", "ListViewWidget2D{float}", R(380, 600, listColumnsWidth() + 2 * VIEW_FRAME, 160), SKIN_LIST_VIEW,
     nullptr, ROWS_COLUMNS, nullptr, CONTENT_LIST_ITEMS, 1},
    {"TreeView1", "TreeViewWidget2D{float}", R(700, 620, 260, 200), SKIN_TREE_VIEW, nullptr, NONE, nullptr,
     CONTENT_TREE_ITEMS, 1},
    // The tool bar's buttons show no icon (their captions move up into its place) and are high enough
    // for a caption inside their skin's inset. The bar places them in its client part, 2 units inside
    // its frame: 2 more on every side centre them in it.
    {"ToolBar1", "ToolBarWidget2D{float}", R(120, 800, 400, 40), SKIN_TOOL_BAR, nullptr, NONE, nullptr, CONTENT_NONE, 1},
    {"ToolBarButton1", "ButtonWidget2D{float}", R(2, 2, 60, 32), SKIN_TOOL_BAR_BUTTON, "ToolBar1", NORMAL, "Tool1",
     CONTENT_NONE, 1},
    {"ToolBarButton2", "ButtonWidget2D{float}", R(66, 2, 60, 32), SKIN_TOOL_BAR_BUTTON, "ToolBar1", CHECK, "Tool2",
     CONTENT_NONE, 1},
    {"ToolBarButton3", "ButtonWidget2D{float}", R(130, 2, 60, 32), SKIN_TOOL_BAR_BUTTON, "ToolBar1", NORMAL, "Tool3",
     CONTENT_NONE, 1},
    // A scroll client area whose client page is larger than its view, so it shows its scroll bars.
    {"ScrollArea1", "ScrollClientAreaWidget2D{float}", R(120, 860, 400, 180), SKIN_SCROLL_CLIENT_AREA, nullptr, NONE,
     nullptr, CONTENT_NONE, 1},
    {"ScrollAreaContent", "Widget2D{float}", R(10, 10, 600, 300), SKIN_PLAIN, "ScrollArea1", NONE, nullptr,
     CONTENT_NONE, 1},
    {"FrameBox1", "FrameBoxWidget2D{float}", R(560, 860, 300, 160), SKIN_FRAME_BOX, nullptr, NONE, "FrameBox1",
     CONTENT_NONE, 1},
    {"DockingLayout1", "DockingLayoutWidget2D{float}", R(900, 860, 600, 180), SKIN_DOCKING_LAYOUT, nullptr, NONE,
     nullptr, CONTENT_SEPARATORS, 1},
    // Docked on both sides of the docking layout's vertical separator, so it can be dragged.
    {"DockedLeft", "Widget2D{float}", R(0, 0, 0, 0), SKIN_PLAIN, "DockingLayout1", NONE, nullptr, CONTENT_NONE, 1, 0,
     1},
    {"DockedRight", "Widget2D{float}", R(0, 0, 0, 0), SKIN_PLAIN, "DockingLayout1", NONE, nullptr, CONTENT_NONE, 1, 0,
     2},
    // A tab strip with a button on each of its first two client pages.
    {"TabStrip1", "TabStripWidget2D{float}", R(1300, 600, 300, 180), SKIN_TAB_STRIP, nullptr, NONE, nullptr,
     CONTENT_TAB_PAGES, 1},
    {"TabPage1Button", "ButtonWidget2D{float}", R(20, 20, 120, 32), SKIN_BUTTON, "TabStrip1", NORMAL, "OnPage1",
     CONTENT_NONE, 1, 0},
    {"TabPage2Button", "ButtonWidget2D{float}", R(20, 60, 120, 32), SKIN_BUTTON, "TabStrip1", NORMAL, "OnPage2",
     CONTENT_NONE, 1, 1},
    {"PropertyView1", "PropertyViewWidget2D{float}", R(1620, 560, 280, 120), SKIN_PROPERTY_VIEW, nullptr, NONE,
     nullptr, CONTENT_PROPERTIES, 1},
    {"PictureBox1", "PictureBoxWidget2D{float}", R(1000, 130, 128, 96), SKIN_PICTURE_BOX, nullptr, NONE, nullptr,
     CONTENT_NONE, 1},
    {"ProgressBar1", "ProgressBarWidget2D{float}", R(1000, 250, 300, 20), SKIN_PROGRESS_BAR, nullptr, NONE, nullptr,
     CONTENT_PROGRESS, 1},
    {"Table1", "TableWidget2D{float}",
     R(1160, 130, TABLE_COLUMNS * TABLE_CELL_WIDTH + 1, TABLE_ROWS * TABLE_CELL_HEIGHT + 1), SKIN_TABLE, nullptr, NONE,
     nullptr, CONTENT_TABLE_CELLS, 1},
};

// The GPU page: the two form windows that show the shader pictures, and a few controls.
const std::vector<WidgetLayout> GPU_PAGE_WIDGETS = {
    {"FormWindow1", "FormWindowWidget2D{float}", R(100, 120, 820, 560), SKIN_FORM_WINDOW, nullptr, NONE,
     "FormWindow1", CONTENT_NONE, 1},
    {"FormWindow2", "FormWindowWidget2D{float}", R(1000, 120, 820, 560), SKIN_FORM_WINDOW, nullptr, NONE,
     "FormWindow2", CONTENT_NONE, 1},
    {"Button1", "ButtonWidget2D{float}", R(100, 760, 160, 32), SKIN_BUTTON, nullptr, NORMAL, "Button1", CONTENT_NONE, 1},
    {"CheckButton1", "ButtonWidget2D{float}", R(280, 760, 160, 32), SKIN_BUTTON, nullptr, CHECK, "Check",
     CONTENT_NONE, 1},
    {"HScrollBar1", "ScrollBarWidget2D{float}", R(100, 820, 340, 16), SKIN_H_SCROLL_BAR, nullptr, BAR_H, nullptr,
     CONTENT_NONE, 1},
};

using V = qor::Vector2<float>;

// A drop-down opens under its box; its rows (the menu item skin's) are 26 high below a 4-unit inset.
constexpr float MENU_ROW_HEIGHT = 26;
constexpr float MENU_INSET = 4;
// The rows of the list and tree views are 24 high below a 2-unit inset; a tree row's open sign
// sits 3 units in from the row's left edge.
const std::vector<ScenarioStep> CPU_SCENARIO = {
    {"Button1", STEP_CLICK, V(60, 16), V(0, 0)},
    {"CheckButton1", STEP_CLICK, V(60, 16), V(0, 0)},
    {"OptionButton2", STEP_CLICK, V(8, 12), V(0, 0)},
    {"OptionButton3", STEP_CLICK, V(8, 12), V(0, 0)},
    // By the title bar ("WidgetMove").
    {"FormWindow1", STEP_DRAG, V(120, 14), V(120, 60)},
    {"TextBox1", STEP_DRAG, V(8, 12), V(120, 0)},
    {"TreeView1", STEP_CLICK, V(10, 14), V(0, 0)},
    {"ListView1", STEP_CLICK, V(60, 38), V(0, 0)},
    {"DisabledWindowButton", STEP_CLICK, V(60, 16), V(0, 0)},
    // The scroll bar's right arrow adds a small change.
    {"HScrollBar1", STEP_CLICK, V(292, 8), V(0, 0)},
    {"ToolBarButton2", STEP_CLICK, V(30, 12), V(0, 0)},
    // The combo box's button opens its popup.
    {"ComboBox1", STEP_CLICK, V(150, 12), V(0, 0)},
    // Its third item, in the popup below the box.
    {"ComboBox1", STEP_CLICK, V(70, 24 + MENU_INSET + MENU_ROW_HEIGHT * 2.5f), V(0, 0)},
    // FormWindow2's title bar buttons: minimise (the window becomes a bar at the page's bottom
    // left), restore from that bar, maximise (the window fills the page), restore.
    {"FormWindow2", STEP_CLICK, V(334, 16), V(0, 0)},
    {nullptr, STEP_CLICK, V(94, 1064), V(0, 0)},
    {"FormWindow2", STEP_CLICK, V(357, 16), V(0, 0)},
    {nullptr, STEP_CLICK, V(1880, 22), V(0, 0)},
    // The second tab, then that tab dragged onto the third: they swap places.
    {"TabStrip1", STEP_CLICK, V(2 + TAB_WIDTH * 1.5f, 2 + TAB_HEIGHT / 2), V(0, 0)},
    {"TabStrip1", STEP_DRAG, V(2 + TAB_WIDTH * 1.5f, 2 + TAB_HEIGHT / 2), V(TAB_WIDTH + 10, 0)},
    // The docking layout's vertical separator, 300 in and 6 thick, dragged 60 to the right.
    {"DockingLayout1", STEP_DRAG, V(302, 40), V(60, 0)},
    // The boolean row's value box opens its drop-down, whose second row reads "TRUE".
    {"PropertyView1", STEP_CLICK, V(210, 2 + PROPERTY_ROW_HEIGHT * (PROPERTY_BOOLEAN + 0.5f)), V(0, 0)},
    {"PropertyView1", STEP_CLICK,
     V(210, 2 + PROPERTY_ROW_HEIGHT * (PROPERTY_BOOLEAN + 1) + MENU_INSET + MENU_ROW_HEIGHT * 1.5f), V(0, 0)},
    // The upper button of the number box's step bar, at its right edge.
    {"NumberBox1", STEP_CLICK, V(112, 6), V(0, 0)},
    // The third row of the list view drawn in columns, in its second column: the row spans them.
    {"ListView2", STEP_CLICK, V(LIST_COLUMNS[0].m_width + 20, 2 + 24 * 2.5f), V(0, 0)},
};

const std::vector<ScenarioStep> GPU_SCENARIO = {
    {"Button1", STEP_CLICK, V(80, 16), V(0, 0)},
    {"CheckButton1", STEP_CLICK, V(80, 16), V(0, 0)},
};

// One round of the tour that keeps a run busy after the opening. A round leaves the windows and the
// docking separator where it found them and the scroll bars' values too (one step each way); it
// toggles the check buttons once. Title bars are held at least 120 units in from the left, clear of
// the window buttons; a drag back starts where the drag out ended.
const std::vector<ScenarioStep> CPU_TOUR = {
    // Across the row of buttons, check box and selection buttons.
    {"Button1", STEP_HOVER, V(10, 16), V(830, 0)},
    {"Button1", STEP_CLICK, V(60, 16), V(0, 0)},
    // The arrows that step the scroll bars forward: right, down.
    {"HScrollBar1", STEP_CLICK, V(292, 8), V(0, 0)},
    {"VScrollBar1", STEP_CLICK, V(8, 192), V(0, 0)},
    {"FormWindow2", STEP_DRAG, V(120, 14), V(60, 40)},
    {"FormWindow2", STEP_DRAG, V(180, 54), V(-60, -40)},
    // The docking separator, 60 right of its place since the opening.
    {"DockingLayout1", STEP_DRAG, V(362, 40), V(-40, 0)},
    {"DockingLayout1", STEP_DRAG, V(322, 40), V(40, 0)},
    {"ListView1", STEP_HOVER, V(60, 14), V(0, 110)},
    {"CheckButton1", STEP_CLICK, V(60, 16), V(0, 0)},
    // And the arrows back: left, up.
    {"HScrollBar1", STEP_CLICK, V(8, 8), V(0, 0)},
    {"VScrollBar1", STEP_CLICK, V(8, 8), V(0, 0)},
    {"ToolBarButton1", STEP_CLICK, V(30, 12), V(0, 0)},
    {"TreeView1", STEP_HOVER, V(40, 14), V(160, 150)},
};

// The GPU page's tour: over the shader pictures, the windows' title bars (which bring a window to
// the front and put the other out of focus), the buttons and the scroll bar.
const std::vector<ScenarioStep> GPU_TOUR = {
    {"FormWindow1", STEP_HOVER, V(40, 80), V(720, 400)},
    {"FormWindow2", STEP_CLICK, V(120, 14), V(0, 0)},
    {"HScrollBar1", STEP_CLICK, V(332, 8), V(0, 0)},
    {"FormWindow2", STEP_DRAG, V(120, 14), V(-40, 30)},
    {"FormWindow2", STEP_DRAG, V(80, 44), V(40, -30)},
    {"Button1", STEP_CLICK, V(80, 16), V(0, 0)},
    {"CheckButton1", STEP_CLICK, V(80, 16), V(0, 0)},
    {"FormWindow2", STEP_HOVER, V(40, 80), V(720, 400)},
    {"HScrollBar1", STEP_CLICK, V(8, 8), V(0, 0)},
    {"FormWindow1", STEP_DRAG, V(200, 14), V(50, 40)},
    {"FormWindow1", STEP_DRAG, V(250, 54), V(-50, -40)},
    {"Button1", STEP_HOVER, V(10, 16), V(420, 0)},
    {"FormWindow1", STEP_CLICK, V(120, 14), V(0, 0)},
};

// Frames between two events; the 30 fps replay halves the frame numbers, so every event keeps a
// frame of its own.
constexpr uint32_t STEP_FRAMES = 2;
constexpr uint32_t FIRST_FRAME = 10;
// Moves of a drag between its press and its release, and of a hover after its first.
constexpr int DRAG_MOVES = 4;
constexpr int HOVER_MOVES = 8;

// The table's texts: a header row, then the data rows.
const char* const TABLE_TEXTS[TABLE_ROWS][TABLE_COLUMNS] = {
    {"Item", "Count", "Share"},
    {"Alpha", "12", "40%"},
    {"Beta", "9", "30%"},
    {"Gamma", "9", "30%"},
};

} // namespace

std::string tableCellVariable(uint32_t row, uint32_t column)
{
    return "Table.Cell." + std::to_string(row) + "." + std::to_string(column);
}

std::string tableCellText(uint32_t row, uint32_t column) { return TABLE_TEXTS[row][column]; }

const std::vector<WidgetLayout>& getPageWidgets(bool_t gpuPage) { return gpuPage ? GPU_PAGE_WIDGETS : CPU_PAGE_WIDGETS; }

const WidgetLayout* findWidget(bool_t gpuPage, const char* name)
{
    for (const WidgetLayout& widget : getPageWidgets(gpuPage))
        if (std::strcmp(widget.m_name, name) == 0) return &widget;
    return nullptr;
}

qor::Rect<float> getPageRect(bool_t gpuPage, const WidgetLayout& widget)
{
    qor::Rect<float> rect = widget.m_rect;
    for (const WidgetLayout* parent = widget.m_parent != nullptr ? findWidget(gpuPage, widget.m_parent) : nullptr;
         parent != nullptr; parent = parent->m_parent != nullptr ? findWidget(gpuPage, parent->m_parent) : nullptr) {
        rect.x += parent->m_rect.x;
        rect.y += parent->m_rect.y;
    }
    return rect;
}

namespace {

// A page's scenario: its steps, their events and each step's last frame.
struct Scenario {
    std::vector<ScenarioStep> m_steps;
    std::vector<RecordedEvent> m_events;
    std::vector<uint32_t> m_stepEnds;
};

class ScenarioWriter {
public:
    explicit ScenarioWriter(bool_t gpuPage) : m_gpuPage(gpuPage) {}

    void write(const ScenarioStep& step)
    {
        using pallimex::MOUSE_EVENT_LEFT_DOWN;
        using pallimex::MOUSE_EVENT_LEFT_UP;
        using pallimex::MOUSE_EVENT_MOVE;
        const WidgetLayout* widget = step.m_widget != nullptr ? findWidget(m_gpuPage, step.m_widget) : nullptr;
        const qor::Rect<float> rect =
            widget != nullptr ? getPageRect(m_gpuPage, *widget) : qor::Rect<float>(0, 0, 0, 0);
        const float x = rect.x + step.m_at.x;
        const float y = rect.y + step.m_at.y;
        auto along = [&](int move, int moves, int flags) {
            add(x + step.m_by.x * move / moves, y + step.m_by.y * move / moves, flags);
        };
        if (step.m_kind == STEP_HOVER) {
            for (int move = 0; move < HOVER_MOVES; ++move) along(move, HOVER_MOVES, MOUSE_EVENT_MOVE);
            m_scenario.m_stepEnds.push_back(m_frame);
            along(HOVER_MOVES, HOVER_MOVES, MOUSE_EVENT_MOVE);
        } else {
            // Hover and the press candidate come from the previous frame's hit test: move, move
            // again, then press.
            add(x, y, MOUSE_EVENT_MOVE);
            add(x, y, MOUSE_EVENT_MOVE);
            add(x, y, MOUSE_EVENT_LEFT_DOWN);
            if (step.m_kind == STEP_DRAG)
                for (int move = 1; move <= DRAG_MOVES; ++move) along(move, DRAG_MOVES, MOUSE_EVENT_MOVE);
            m_scenario.m_stepEnds.push_back(m_frame);
            add(x + step.m_by.x, y + step.m_by.y, MOUSE_EVENT_LEFT_UP);
        }
        m_scenario.m_steps.push_back(step);
        // A pause before the next step, so the effect is drawn before anything else moves.
        m_frame += 2 * STEP_FRAMES;
    }

    uint32_t frame() const { return m_frame; }

    // The last frame of interest is drawn before the record ends.
    Scenario finish()
    {
        m_frame += 4 * STEP_FRAMES;
        m_scenario.m_events.push_back({m_frame, 0, 0, 0});
        return m_scenario;
    }

private:
    void add(float x, float y, int flags)
    {
        m_scenario.m_events.push_back({m_frame, int(x), int(y), flags});
        m_frame += STEP_FRAMES;
    }

    bool_t m_gpuPage;
    uint32_t m_frame = FIRST_FRAME;
    Scenario m_scenario;
};

// The opening, then whole rounds of the tour until a run at the page's frame rate draws
// MEASURED_FRAMES before the record ends.
Scenario writeScenario(bool_t gpuPage)
{
    ScenarioWriter writer(gpuPage);
    for (const ScenarioStep& step : gpuPage ? GPU_SCENARIO : CPU_SCENARIO) writer.write(step);
    const uint32_t recordedFrames = MEASURED_FRAMES * (60 / replayFrameRate(gpuPage));
    while (writer.frame() < recordedFrames)
        for (const ScenarioStep& step : gpuPage ? GPU_TOUR : CPU_TOUR) writer.write(step);
    return writer.finish();
}

const Scenario& scenarioOf(bool_t gpuPage)
{
    static const Scenario scenarios[2] = {writeScenario(0), writeScenario(1)};
    return scenarios[gpuPage ? 1 : 0];
}

} // namespace

const std::vector<ScenarioStep>& getScenarioSteps(bool_t gpuPage) { return scenarioOf(gpuPage).m_steps; }

size_t getOpeningStepCount(bool_t gpuPage) { return (gpuPage ? GPU_SCENARIO : CPU_SCENARIO).size(); }

size_t getTourRoundStepCount(bool_t gpuPage) { return (gpuPage ? GPU_TOUR : CPU_TOUR).size(); }

std::vector<RecordedEvent> getScenario(bool_t gpuPage, std::vector<uint32_t>* stepEnds)
{
    const Scenario& scenario = scenarioOf(gpuPage);
    if (stepEnds != nullptr) *stepEnds = scenario.m_stepEnds;
    return scenario.m_events;
}

} // namespace testData
