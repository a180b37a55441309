// The one description of the generated test pages: every widget with its class, place, skin and
// settings, and the scenario of mouse events played on them. The pages, the recorded events and the
// replay test are all made from it, so the events always hit what the pages hold.
#ifndef PALLIMEX_TEST_DATA_LAYOUT_H
#define PALLIMEX_TEST_DATA_LAYOUT_H

#include "qor_geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testData {

// The skins of the page's embedded pack: the hand-built plain one, the builders' widget skins and
// the item skins the views' rows take.
enum SkinEnum : unsigned int {
    SKIN_PLAIN = 0,
    SKIN_BUTTON,
    SKIN_CHECK_BOX,
    SKIN_H_SCROLL_BAR,
    SKIN_V_SCROLL_BAR,
    SKIN_H_SEPARATOR,
    SKIN_TEXT_BOX,
    SKIN_NUMBER_BOX,
    SKIN_COMBO_BOX,
    SKIN_FORM_WINDOW,
    SKIN_FRAME_WINDOW,
    SKIN_LIST_VIEW,
    SKIN_TREE_VIEW,
    SKIN_MENU_BOX,
    SKIN_LIST_ITEM,
    SKIN_TREE_ITEM,
    SKIN_MENU_BAR_ITEM,
    SKIN_TOOL_BAR,
    SKIN_TOOL_BAR_BUTTON,
    SKIN_FRAME_BOX,
    SKIN_SCROLL_CLIENT_AREA,
    SKIN_DOCKING_LAYOUT,
    // The popup menu box's widget template of the combo boxes and menu bars.
    SKIN_POPUP_MENU_BOX,
    // The drop-down rows of the combo boxes.
    SKIN_MENU_ITEM,
    SKIN_TAB_STRIP,
    SKIN_TAB_PAGE_ITEM,
    SKIN_PROPERTY_VIEW,
    // One row skin per property value kind.
    SKIN_TEXT_PROPERTY_ITEM,
    SKIN_LIST_PROPERTY_ITEM,
    SKIN_BOOLEAN_PROPERTY_ITEM,
    SKIN_NUMBER_PROPERTY_ITEM,
    // Hand-built skins of the controls the builders leave out: a picture, a bar filled to the value
    // the widget holds, a grid of cells showing the texts the widget holds.
    SKIN_PICTURE_BOX,
    SKIN_PROGRESS_BAR,
    SKIN_TABLE,
    SKIN_COUNT,
};

// The sample items a widget holds.
enum ContentEnum : unsigned int {
    CONTENT_NONE = 0,
    // Five list items ("ListItem1".."ListItem5") and, for ROWS_COLUMNS, the LIST_COLUMNS.
    CONTENT_LIST_ITEMS,
    // Two top items with three children each ("TreeItem1".."TreeItem8"), the first top item closed.
    CONTENT_TREE_ITEMS,
    // Three menu bar items ("MenuItem1".."MenuItem3").
    CONTENT_MENU_ITEMS,
    // Five drop-down items ("ComboBoxItem1".."ComboBoxItem5") and the popup menu box.
    CONTENT_COMBO_ITEMS,
    // A vertical separator 300 units in from the left and one horizontal 90 down.
    CONTENT_SEPARATORS,
    // Three tabs of TAB_WIDTH x TAB_HEIGHT ("Page1".."Page3"), each showing the client page of its
    // index; the first selected.
    CONTENT_TAB_PAGES,
    // One property row of each value kind, PROPERTY_ROW_HEIGHT high, in the order of PropertyRowEnum.
    CONTENT_PROPERTIES,
    // The progress bar's PROGRESS_PERCENT.
    CONTENT_PROGRESS,
    // The table's cell texts, tableCellText of every row and column.
    CONTENT_TABLE_CELLS,
};

constexpr float TAB_WIDTH = 80;
constexpr float TAB_HEIGHT = 24;
constexpr float PROPERTY_ROW_HEIGHT = 24;
enum PropertyRowEnum : unsigned int { PROPERTY_TEXT = 0, PROPERTY_LIST, PROPERTY_BOOLEAN, PROPERTY_NUMBER, PROPERTY_COUNT };

// The frame of the views, tool bars and boxes: their items and children start this far in.
constexpr float VIEW_FRAME = 2;

// The columns of a ROWS_COLUMNS list view, "ListColumn1".. with these captions and widths.
struct ListColumnLayout {
    const char* m_text;
    float m_width;
};
constexpr ListColumnLayout LIST_COLUMNS[] = {{"Name", 160}, {"Value", 136}};
constexpr uint32_t LIST_COLUMN_COUNT = sizeof(LIST_COLUMNS) / sizeof(LIST_COLUMNS[0]);
// The width of a row drawn in columns: its columns side by side. Such a row spans its columns, not
// the view, so the view is made as wide as they are inside its frame: a selected row is marked
// across it.
constexpr float listColumnsWidth()
{
    float width = 0;
    for (const ListColumnLayout& column : LIST_COLUMNS) width += column.m_width;
    return width;
}

// The progress bar's value: the part of its width filled, in percent, held in the aspect variable
// PROGRESS_VARIABLE of its skin.
constexpr float PROGRESS_PERCENT = 60;
constexpr const char* PROGRESS_VARIABLE = "Progress.Value";

// The table's grid: a header row and data rows of TABLE_COLUMNS cells, each TABLE_CELL_WIDTH x
// TABLE_CELL_HEIGHT inside one-unit grid lines; each cell's text is held in the aspect variable
// tableCellVariable of its skin.
constexpr uint32_t TABLE_ROWS = 4;
constexpr uint32_t TABLE_COLUMNS = 3;
constexpr float TABLE_CELL_WIDTH = 80;
constexpr float TABLE_CELL_HEIGHT = 24;
std::string tableCellVariable(uint32_t row, uint32_t column);
std::string tableCellText(uint32_t row, uint32_t column);

// No behaviour of the class set: the class default stays.
constexpr int DEFAULT_BEHAVIOR = -1;

struct WidgetLayout {
    const char* m_name;
    const char* m_className;
    // The canvas rect, relative to the parent's.
    qor::Rect<float> m_rect;
    SkinEnum m_skin;
    // The parent widget's name; null for the page's root.
    const char* m_parent;
    // The value of the class's behaviour enumeration (button, scroll bar, text box, list view).
    int m_behavior;
    // The button's caption, the text box's text or the window's title; null for none.
    const char* m_text;
    ContentEnum m_content;
    bool_t m_enabled;
    // The parent's client page the widget goes into (a tab strip's page).
    uint32_t m_clientPage = 0;
    // Docked to the parent docking layout's first vertical separator: 1 fills the parent left of it,
    // 2 right of it (the rect is then unused); 0 placed by the rect.
    uint32_t m_dockedSide = 0;
};

// The widgets of a page, parents before their children.
const std::vector<WidgetLayout>& getPageWidgets(bool_t gpuPage);
// The widget of that name on the page, or null.
const WidgetLayout* findWidget(bool_t gpuPage, const char* name);
// The widget's rect on the page: its rect moved by its parents'.
qor::Rect<float> getPageRect(bool_t gpuPage, const WidgetLayout& widget);

// What a scenario step does at its point: a click (two hovers, press, release), a drag from the
// point by the step's offset (hovers, press, one move a frame, release) or a hover from the point
// along the offset (moves only).
enum StepKindEnum : unsigned int { STEP_CLICK = 0, STEP_DRAG = 1, STEP_HOVER = 2 };

struct ScenarioStep {
    // The widget the point is relative to; null for a point of the page (a window moved by an
    // earlier step, a popup).
    const char* m_widget;
    StepKindEnum m_kind;
    // The point, relative to the widget's page rect.
    qor::Vector2<float> m_at;
    // The drag's offset.
    qor::Vector2<float> m_by;
};

// The steps of a page's scenario, in order: the scripted opening, then rounds of a tour of the page
// (hovers, presses, drags out and back, scroll-bar steps both ways) until the record is long enough
// to measure.
const std::vector<ScenarioStep>& getScenarioSteps(bool_t gpuPage);
// The steps of the opening, and of one round of the tour.
size_t getOpeningStepCount(bool_t gpuPage);
size_t getTourRoundStepCount(bool_t gpuPage);

// The frames a run of either path draws at least before its record ends: some ten seconds of
// frame-rate reports at 60 frames per second, twenty on the software path's 30.
constexpr uint32_t MEASURED_FRAMES = 660;
// The frame rate the page's run replays its record at (recorded frame numbers count at 60).
constexpr uint32_t replayFrameRate(bool_t gpuPage) { return gpuPage ? 60 : 30; }

// One recorded event: the frame it is due, the position and the flags of the replay.
struct RecordedEvent {
    uint32_t m_frame;
    int m_x;
    int m_y;
    int m_flags;
};

// The events of the page's scenario: every step's events on even frames two apart, the record ended
// by an event without flags after the last frame of interest. stepEnds, when given, receives each
// step's last frame (its release, or its last move).
std::vector<RecordedEvent> getScenario(bool_t gpuPage, std::vector<uint32_t>* stepEnds = nullptr);

} // namespace testData

#endif
