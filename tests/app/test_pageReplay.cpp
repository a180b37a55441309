// The generated pages and their recorded events, replayed as the application replays them (the
// replay step, one laid-out, recorded and rendered frame per pass, the hit test after it) through
// the mouse handlers the screen engine installs on a window, here one without X, on the cairo
// device drawing off screen. Each scripted effect must show on the page's widgets, so a skin or
// layout change that makes an event miss fails here; the GPU page is replayed without its shader
// pictures.
#include "../qor_gui/gui_test_support.h"
#include "app_test_support.h"
#include "drawn_texts.h"
#include "generated_page.h"
#include "pallimex_engines.h"
#include "pallimex_frameClock.h"
#include "pallimex_pageElements.h"
#include "pallimex_replay.h"
#include "pallimex_resources.h"
#include "qor_api_core.h"
#include "qor_api_image.h"
#include "qor_api_variableValue.h"
#include "qor_cairoMain.h"
#include "qor_classGUIDs.h"
#include "qor_deviceDrawCommands.h"
#include "qor_deviceRecords.h"
#include "qor_fileContainer.h"
#include "qor_graphicsWrappers.h"
#include "qor_guiWrappers.h"
#include "qor_main.h"
#include "qor_test_environment.h"
#include "testDataLayout.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace qor {
bool_t engineInitialize(ApplicationData* appData);
} // namespace qor

namespace {

const uint32_t FRAME_RATE = 60;

// The build's application directory, whose data/ and gfx/ the generator filled.
template <class T>
void releaseAndClear(T*& object)
{
    if (object != nullptr) object->release();
    object = nullptr;
}

// The widgets the engine reported clicked, in order.
std::vector<std::string>& clicks()
{
    static std::vector<std::string> names;
    return names;
}
void clicked(qor::IWidget2D<float>* widget, int) { clicks().push_back(widget != nullptr ? widget->getName().m_data : "null"); }

// The scenario step of the widget at the point, by its place in the scenario.
size_t stepOf(const char* widget, float x, float y)
{
    const std::vector<testData::ScenarioStep>& steps = testData::getScenarioSteps(0);
    for (size_t index = 0; index < steps.size(); ++index) {
        const testData::ScenarioStep& step = steps[index];
        if ((widget == nullptr) == (step.m_widget == nullptr) &&
            (widget == nullptr || std::string(widget) == step.m_widget) && step.m_at.x == x && step.m_at.y == y)
            return index;
    }
    ADD_FAILURE() << "no scenario step at " << x << ", " << y;
    return 0;
}

using Steps = std::vector<testData::ScenarioStep>;

// The steps of the kind on the widget; at the point only, when one is given.
size_t stepsOn(const Steps& steps, const char* widget, testData::StepKindEnum kind,
               const qor::Vector2<float>* at = nullptr)
{
    size_t count = 0;
    for (const testData::ScenarioStep& step : steps)
        if (step.m_widget != nullptr && std::string(widget) == step.m_widget && step.m_kind == kind &&
            (at == nullptr || (step.m_at.x == at->x && step.m_at.y == at->y)))
            ++count;
    return count;
}

// Where the drags of the steps on the widget take it in all.
qor::Vector2<float> dragsOn(const Steps& steps, const char* widget)
{
    qor::Vector2<float> sum(0, 0);
    for (const testData::ScenarioStep& step : steps)
        if (step.m_widget != nullptr && std::string(widget) == step.m_widget && step.m_kind == testData::STEP_DRAG) {
            sum.x += step.m_by.x;
            sum.y += step.m_by.y;
        }
    return sum;
}

// The widget's layout rect moved by the drags of the steps on it.
qor::Rect<float> draggedRect(bool_t gpuPage, const Steps& steps, const char* widget)
{
    const testData::WidgetLayout* layout = testData::findWidget(gpuPage, widget);
    if (layout == nullptr) {
        ADD_FAILURE() << "no widget " << widget;
        return qor::Rect<float>();
    }
    const qor::Vector2<float> drag = dragsOn(steps, widget);
    return qor::Rect<float>(layout->m_rect.x + drag.x, layout->m_rect.y + drag.y, layout->m_rect.width,
                            layout->m_rect.height);
}

// The scroll bar's value after the steps' clicks on its arrows, from the value before them.
double steppedValue(const Steps& steps, const char* name, qor::IScrollBarWidget2D<float>* bar, double before,
                    const qor::Vector2<float>& forwardArrow, const qor::Vector2<float>& backArrow)
{
    const double forward = double(stepsOn(steps, name, testData::STEP_CLICK, &forwardArrow));
    const double back = double(stepsOn(steps, name, testData::STEP_CLICK, &backArrow));
    EXPECT_GT(forward, 0) << name << " is never stepped";
    return before + (forward - back) * bar->getSmallChange();
}

size_t clicksOf(const char* widget) { return size_t(std::count(clicks().begin(), clicks().end(), widget)); }

// The nth scenario step on the widget.
size_t nthStepOf(const char* widget, size_t nth)
{
    const std::vector<testData::ScenarioStep>& steps = testData::getScenarioSteps(0);
    for (size_t index = 0; index < steps.size(); ++index)
        if (steps[index].m_widget != nullptr && std::string(widget) == steps[index].m_widget && nth-- == 0) return index;
    ADD_FAILURE() << "no step " << nth << " on " << widget;
    return 0;
}

// The texts of a list view's items, in order.
std::vector<std::string> itemTexts(qor::IListViewWidget2D<float>* view)
{
    std::vector<std::string> texts;
    qor::IListOfObjects* items = view->getMutableListItems(0);
    for (qor::ListOfObjectsIterator it = items->begin(); it != items->end(); ++it)
        if (auto* item = dynamic_cast<qor::IListItem2D<float>*>(*it)) texts.push_back(item->getText().m_data);
    return texts;
}

// The value the widget's instance keeps for a variable of its skin; null when it keeps none.
template <class T>
const T* skinVariable(qor::IWidget2D<float>* widget, const std::string& name)
{
    qor::IHashMapOfObjects<qor::String>* variables = widget->getAspectVariables(0);
    if (variables == nullptr) return nullptr;
    qor::HashMapOfObjectsIterator<qor::String> found = variables->find(qor::String(name.c_str()));
    if (found == variables->end()) return nullptr;
    auto* variable = dynamic_cast<qor::IAspectVariable*>(found->m_second);
    auto* value = variable != nullptr ? dynamic_cast<qor::IVariableValue<T>*>(variable->getValue()) : nullptr;
    return value != nullptr ? &value->getValue() : nullptr;
}

// A part of the widget's skin as the engine unfolded it for the widget.
template <class I>
I* unfoldedPart(qor::IWidget2D<float>* widget, const std::string& name)
{
    qor::IElement2D<float>* aspect = widget->getUnfoldedAspect();
    return aspect != nullptr ? dynamic_cast<I*>(aspect->findByNameAndIndex(name.c_str(), 0, 1)) : nullptr;
}

// A pixel of a frame captured as ABGR_32 (alpha first in memory), packed as 0xRRGGBB; 0 outside it.
uint32_t pixelAt(qor::IImage* frame, const qor::Vector2<int>& at)
{
    if (at.x < 0 || at.y < 0 || unsigned(at.x) >= frame->getWidth() || unsigned(at.y) >= frame->getHeight()) return 0;
    const unsigned char* pixel =
        static_cast<const unsigned char*>(frame->getData()) + size_t(at.y) * frame->getPitch() + size_t(at.x) * 4;
    return uint32_t(pixel[3]) << 16 | uint32_t(pixel[2]) << 8 | pixel[1];
}

uint32_t packed(const qor::ColorRGBA<float>& color)
{
    auto channel = [](float value) { return uint32_t(std::lround(std::min(1.0f, std::max(0.0f, value)) * 255)); };
    return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

double luminanceOf(uint32_t rgb)
{
    return appTest::relativeLuminance((rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

bool near(uint32_t first, uint32_t second)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(first >> shift & 0xFF) - int(second >> shift & 0xFF)) > 2) return false;
    return true;
}

std::string rgbText(uint32_t rgb)
{
    char text[32];
    std::snprintf(text, sizeof(text), "(%u, %u, %u)", rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
    return text;
}

// What lies behind a text: the colour most often seen in its glyphs' boxes beside their ink, over the
// glyphs that show (a pixel each covers fully keeps the text's colour). False when none shows, as
// under a window drawn later.
bool behindText(const appTest::DrawnText& text, qor::IImage* frame, uint32_t& behind)
{
    const uint32_t ink = packed(text.m_color);
    std::map<uint32_t, size_t> seen;
    for (const appTest::DrawnGlyph& glyph : text.m_glyphs) {
        if (std::none_of(glyph.m_ink.begin(), glyph.m_ink.end(),
                         [&](const qor::Vector2<int>& at) { return near(pixelAt(frame, at), ink); }))
            continue;
        for (const qor::Vector2<int>& at : glyph.m_clear) ++seen[pixelAt(frame, at)];
    }
    auto most = std::max_element(seen.begin(), seen.end(), [](const std::pair<const uint32_t, size_t>& first,
                                                              const std::pair<const uint32_t, size_t>& second) {
        return first.second < second.second;
    });
    if (most == seen.end()) return false;
    behind = most->first;
    return true;
}

// Every text the frame shows reads at 4.5:1 or more against what lies behind it.
void expectTextsRead(const std::vector<appTest::DrawnText>& texts, qor::IImage* frame)
{
    for (const appTest::DrawnText& text : texts) {
        uint32_t behind = 0;
        if (!text.m_solid || !behindText(text, frame, behind)) continue;
        const uint32_t ink = packed(text.m_color);
        EXPECT_GE(appTest::contrastRatio(luminanceOf(ink), luminanceOf(behind)), 4.5)
            << "\"" << text.m_text << "\" in " << rgbText(ink) << " on " << rgbText(behind);
    }
}

bool inside(const qor::Rect<int>& inner, const qor::Rect<int>& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The ink of the drawn text with these bytes inside the page rect; empty when there is none.
qor::Rect<int> inkOf(const std::vector<appTest::DrawnText>& texts, const std::string& bytes,
                     const qor::Rect<int>& within)
{
    for (const appTest::DrawnText& text : texts)
        if (text.m_text == bytes && text.m_inkBox.width > 0 && inside(text.m_inkBox, within)) return text.m_inkBox;
    ADD_FAILURE() << "no text \"" << bytes << "\" drawn inside (" << within.x << ", " << within.y << ", "
                  << within.width << " x " << within.height << ")";
    return qor::Rect<int>();
}

// The texts of a row, none of which reaches below its baseline, end on one pixel row within one.
void expectOneBaseline(const std::vector<appTest::DrawnText>& texts, const qor::Rect<int>& row,
                       const std::vector<std::string>& shown)
{
    std::vector<int> bottoms;
    for (const std::string& bytes : shown) {
        const qor::Rect<int> ink = inkOf(texts, bytes, row);
        bottoms.push_back(ink.y + ink.height);
    }
    const auto range = std::minmax_element(bottoms.begin(), bottoms.end());
    EXPECT_LE(*range.second - *range.first, 1) << "\"" << shown[size_t(range.first - bottoms.begin())] << "\" ends at "
                                               << *range.first << ", \""
                                               << shown[size_t(range.second - bottoms.begin())] << "\" at "
                                               << *range.second;
}

class PageReplay : public appTest::StartedFramework {
protected:
    void SetUp() override
    {
        // Cairo keeps its caches for the life of the process; the module's unload must not hide
        // them from the leak report's suppressions.
        static void* const keptLoaded = dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NODELETE);
        (void)keptLoaded;
        StartedFramework::SetUp();
        if (HasFatalFailure()) return;
        if (appTest::applicationDirectory().empty()) return;
        m_data->m_moduleEntryPoints[qor::MODULE_ENGINE] = &qor::engineInitialize;
        m_data->m_moduleEntryPoints[qor::MODULE_CAIRO] = &qor::libCairoInitialize;
        objectTest::logOf([&] {
            ASSERT_TRUE(m_data->engineInitialize());
            ASSERT_TRUE(m_data->libCairoInitialize());
        });
        if (HasFatalFailure()) return;
        qor_addObjectAllocator<qor::PallimexData>();
        // No display: the cursor and the keyboard are the system table's spies.
        guiTest::SystemSpies::install(m_data);
        // The replay's simulated time: what a frame shows does not depend on how fast it was drawn.
        pallimex::installReplayClock(&m_frameCount, FRAME_RATE);
    }

    // The page's shut-down order, then the record.
    void TearDown() override
    {
        pallimex::removeReplayClock();
        m_run.release();
        releaseAndClear(m_record);
        StartedFramework::TearDown();
        qor::cairoDeinitialize();
    }

    // The page as the application's start-up has it, and the events record.
    void loadPageAndEvents(bool_t gpuPage)
    {
        const qor::String directory = appTest::applicationDirectory().c_str();
        const std::string failure = m_run.start(directory, gpuPage);
        ASSERT_EQ("", failure);
        m_page = m_run.m_page;
        m_window = m_run.m_window;
        m_handlers = pallimex::getMouseEventHandlers(m_window);
        clicks().clear();
        m_run.m_guiEngine->setEventClick(&clicked);

        qor::IObject* record =
            qor_loadFromFile(gpuPage ? "data\\gpuanim_60fps.xml" : "data\\cpuanim_60fps.xml", "xml", directory);
        m_record = dynamic_cast<qor::PallimexData*>(record);
        ASSERT_NE(nullptr, m_record) << "the generated events";
        ASSERT_TRUE(pallimex::beginReplay(m_record->m_mouseEvents, m_replay));
        testData::getScenario(gpuPage, &m_stepEnds);
        m_gpuPage = gpuPage;
    }

    // Replays the rest of the record.
    void replayToTheEnd()
    {
        // Like the application's frames, the passes write no WARNING or ERROR.
        appTest::expectQuiet("during the frames", [&] {
            while (pass()) {
            }
        });
        EXPECT_EQ(0u, m_replay.m_numOfEvents - m_replay.m_currentEvent) << "events left";
        m_replayedSteps = m_stepEnds.size();
    }

    // The steps replayed so far.
    Steps replayed() const
    {
        const Steps& steps = testData::getScenarioSteps(m_gpuPage);
        return Steps(steps.begin(), steps.begin() + std::min(m_replayedSteps, steps.size()));
    }

    // One pass of the main loop: the events due, then a frame laid out, recorded and replayed
    // (rasterised into one pixel only), then the hit test. False once the record has been replayed.
    bool pass()
    {
        if (!pallimex::replayDueEvents(m_replay, m_frameCount, FRAME_RATE, m_window, m_handlers)) return false;
        m_run.m_environment.time = float(m_frameCount) / float(FRAME_RATE);
        ++m_frameCount;
        const bool drawn = m_run.frame(qor::Rect<int>(0, 0, 1, 1), qor::ColorRGBA<float>(0, 0, 0, 1),
                                       uint64_t(1000000000 / FRAME_RATE));
        EXPECT_TRUE(drawn) << "frame " << m_frameCount;
        return drawn;
    }

    // Replays until the step's release has been handled and drawn, and the next frame hit-tested.
    void replayThroughStep(size_t step)
    {
        const uint32_t last = m_stepEnds.at(step) + 2;
        appTest::expectQuiet("during the frames", [&] {
            while (m_frameCount <= last && pass()) {
            }
        });
        m_replayedSteps = std::max(m_replayedSteps, step + 1);
    }

    // The next pass drawn whole and shown, then captured: the frame (the caller releases it), and the
    // texts it drew; null after a failure, which is reported.
    qor::IImage* drawWhole(std::vector<appTest::DrawnText>& texts)
    {
        const qor::Rect<int> whole = appTest::GeneratedPage::viewport();
        bool drawn = false;
        objectTest::logOf([&] {
            m_run.m_environment.time = float(m_frameCount) / float(FRAME_RATE);
            ++m_frameCount;
            drawn = m_run.frame(whole, appTest::GeneratedPage::clearColor(), uint64_t(1000000000 / FRAME_RATE), 1,
                                [&](qor::IDraw2DRenderingLayer* layer) { texts = appTest::drawnTexts(layer); });
        });
        qor::IImage* frame = drawn ? qor_createObjectFromAssociatedName<qor::IImage>() : nullptr;
        if (frame != nullptr) {
            frame->init(unsigned(whole.width), unsigned(whole.height), 0, qor::PIXEL_FORMAT_ABGR_32,
                        qor::ColorSpaceEnum(0), qor::PixelFormatEnum(-1), 0);
            if (m_run.m_context->captureFramebufferToImage(frame) != frame) {
                frame->release();
                frame = nullptr;
            }
        }
        EXPECT_NE(nullptr, frame) << "frame " << m_frameCount << (drawn ? " was not captured" : " was not drawn");
        return frame;
    }

    template <class I>
    I* widget(const char* name)
    {
        qor::IElement* found = m_page->getMutableRoot(0)->findByNameAndIndex(name, 0, 1);
        return dynamic_cast<I*>(found);
    }

    appTest::GeneratedPage m_run;
    // The run's page and window, named as the checks use them.
    qor::IGuiPage2D<float>* m_page = nullptr;
    guiTest::EventWindow* m_window = nullptr;
    qor::PallimexData* m_record = nullptr;
    pallimex::MouseEventHandlers m_handlers;
    pallimex::ReplayState m_replay;
    uint32_t m_frameCount = 0;
    std::vector<uint32_t> m_stepEnds;
    bool_t m_gpuPage = 0;
    size_t m_replayedSteps = 0;
};

bool isChecked(qor::IButtonWidget2D<float>* button)
{
    return button != nullptr && button->getStatus() == qor::ButtonWidget2DStatusEnum::CHECK;
}

} // namespace

TEST(GeneratedScenario, BothRecordsRunLongEnoughToMeasureAndKeepThePageBusy)
{
    for (bool_t gpuPage : {0, 1}) {
        SCOPED_TRACE(gpuPage ? "GPU page" : "CPU page");
        const std::vector<testData::RecordedEvent> events = testData::getScenario(gpuPage);
        ASSERT_GE(events.size(), 2u);
        // The run draws a frame for every recorded frame number up to the last event's, halved at 30
        // frames per second.
        EXPECT_GE(events.back().m_frame / (60 / testData::replayFrameRate(gpuPage)), testData::MEASURED_FRAMES);
        // No lull: the next event at most a step's pause away, up to the end marker.
        uint32_t longestGap = 0;
        for (size_t index = 1; index + 1 < events.size(); ++index)
            longestGap = std::max(longestGap, events[index].m_frame - events[index - 1].m_frame);
        EXPECT_LE(longestGap, 6u);
        // Presses and moves through to the last step.
        const std::vector<testData::ScenarioStep>& steps = testData::getScenarioSteps(gpuPage);
        for (testData::StepKindEnum kind : {testData::STEP_CLICK, testData::STEP_DRAG, testData::STEP_HOVER})
            EXPECT_TRUE(std::any_of(steps.end() - steps.size() / 4, steps.end(),
                                    [kind](const testData::ScenarioStep& step) { return step.m_kind == kind; }))
                << "no step of kind " << kind << " in the last quarter";
    }
}

TEST_F(PageReplay, EveryScriptedEffectShowsOnThePage)
{
    ASSERT_NO_FATAL_FAILURE(loadPageAndEvents(0));
    const testData::WidgetLayout* secondLayout = testData::findWidget(0, "FormWindow2");
    ASSERT_NE(nullptr, secondLayout);
    ASSERT_NE(0.0f, dragsOn(testData::getScenarioSteps(0), "FormWindow1").x);

    // Before the replay nothing is checked, opened or selected.
    ASSERT_FALSE(isChecked(widget<qor::IButtonWidget2D<float> >("CheckButton1")));
    auto* tree = widget<qor::ITreeViewWidget2D<float> >("TreeView1");
    auto* list = widget<qor::IListViewWidget2D<float> >("ListView1");
    auto* bar = widget<qor::IScrollBarWidget2D<float> >("HScrollBar1");
    auto* verticalBar = widget<qor::IScrollBarWidget2D<float> >("VScrollBar1");
    auto* second = widget<qor::IFormWindowWidget2D<float> >("FormWindow2");
    ASSERT_NE(nullptr, tree);
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, verticalBar);
    ASSERT_NE(nullptr, second);
    qor::IViewItem* treeItem = tree->findListItemByNameAndIndex("TreeItem", 0, 1);
    auto* listItem = dynamic_cast<qor::IListItem2D<float>*>(list->findListItemByNameAndIndex("ListItem", 1, 0));
    ASSERT_NE(nullptr, treeItem);
    ASSERT_NE(nullptr, listItem);
    ASSERT_FALSE(treeItem->isOpened());
    ASSERT_EQ(qor::ListItem2DStatusEnum::NORMAL, listItem->getStatus());
    const double barValue = bar->getValue();
    const double verticalBarValue = verticalBar->getValue();
    auto* combo = widget<qor::IComboBoxWidget2D<float> >("ComboBox1");
    auto* strip = widget<qor::ITabStripWidget2D<float> >("TabStrip1");
    auto* properties = widget<qor::IPropertyViewWidget2D<float> >("PropertyView1");
    ASSERT_NE(nullptr, combo);
    ASSERT_NE(nullptr, strip);
    ASSERT_NE(nullptr, properties);
    auto* flag = dynamic_cast<qor::IBooleanPropertyItem2D<float>*>(
        properties->findListItemByNameAndIndex("BooleanProperty", testData::PROPERTY_BOOLEAN, 0));
    ASSERT_NE(nullptr, flag);
    ASSERT_EQ(std::string("ComboBoxItem1"), combo->getSelectedItemText().m_data);
    ASSERT_EQ(0u, strip->getCurrentClientPageIndex());
    ASSERT_EQ((std::vector<std::string>{"Page1", "Page2", "Page3"}), itemTexts(strip));
    ASSERT_EQ(0, flag->getBooleanValue());
    auto* number = widget<qor::INumberBoxWidget2D<float> >("NumberBox1");
    ASSERT_NE(nullptr, number);
    const double numberValue = number->getValue();
    // The view drawn in columns holds its columns, in order, and its rows.
    auto* columnsView = widget<qor::IListViewWidget2D<float> >("ListView2");
    ASSERT_NE(nullptr, columnsView);
    EXPECT_EQ(qor::ListViewWidget2DBehaviorEnum::ROWS_COLUMNS, columnsView->getBehavior());
    qor::IListOfObjects* columns = columnsView->getColumns();
    ASSERT_NE(nullptr, columns);
    std::vector<std::string> columnTexts;
    for (qor::ListOfObjectsIterator it = columns->begin(); it != columns->end(); ++it) {
        auto* column = dynamic_cast<qor::IListColumn2D<float>*>(*it);
        ASSERT_NE(nullptr, column);
        ASSERT_LT(columnTexts.size(), testData::LIST_COLUMN_COUNT);
        EXPECT_EQ(testData::LIST_COLUMNS[columnTexts.size()].m_width, column->getWidth());
        columnTexts.push_back(column->getText().m_data);
    }
    EXPECT_EQ((std::vector<std::string>{"Name", "Value"}), columnTexts);
    auto* columnsRow =
        dynamic_cast<qor::IListItem2D<float>*>(columnsView->findListItemByNameAndIndex("ListItem", 2, 0));
    ASSERT_NE(nullptr, columnsRow);
    ASSERT_EQ(qor::ListItem2DStatusEnum::NORMAL, columnsRow->getStatus());

    // The controls that show only what their skins draw hold their values.
    auto* picture = widget<qor::IPictureBoxWidget2D<float> >("PictureBox1");
    auto* progress = widget<qor::IProgressBarWidget2D<float> >("ProgressBar1");
    auto* table = widget<qor::ITableWidget2D<float> >("Table1");
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(nullptr, progress);
    ASSERT_NE(nullptr, table);
    const float* percent = skinVariable<float>(progress, testData::PROGRESS_VARIABLE);
    ASSERT_NE(nullptr, percent);
    EXPECT_EQ(testData::PROGRESS_PERCENT, *percent);
    for (uint32_t row = 0; row < testData::TABLE_ROWS; ++row)
        for (uint32_t column = 0; column < testData::TABLE_COLUMNS; ++column) {
            const qor::String* text = skinVariable<qor::String>(table, testData::tableCellVariable(row, column));
            ASSERT_NE(nullptr, text) << row << ", " << column;
            EXPECT_EQ(testData::tableCellText(row, column), text->m_data);
        }

    // FormWindow2 minimised to a 160 x 31 bar, restored, maximised to the page, restored.
    const qor::Rect<float> secondRect = secondLayout->m_rect;
    auto secondText = [&] {
        const qor::Rect<float>& rect = second->getCanvasRect();
        return std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
               std::to_string(rect.height);
    };
    replayThroughStep(stepOf("FormWindow2", 334, 16));
    EXPECT_EQ(160, second->getCanvasRect().width) << "minimised: " << secondText();
    EXPECT_EQ(31, second->getCanvasRect().height) << "minimised: " << secondText();
    replayThroughStep(stepOf(nullptr, 94, 1064));
    EXPECT_EQ(secondRect, static_cast<const qor::Rect<float>&>(second->getCanvasRect())) << "restored: " << secondText();
    replayThroughStep(stepOf("FormWindow2", 357, 16));
    EXPECT_EQ(qor::Rect<float>(0, 0, 0, 0), static_cast<const qor::Rect<float>&>(second->getCanvasRect()))
        << "maximised: " << secondText();

    // The second tab shows the second client page.
    replayThroughStep(nthStepOf("TabStrip1", 0));
    EXPECT_EQ(1u, strip->getCurrentClientPageIndex());

    // Then the opening's other steps and a round of the tour, which leaves the windows, the separator
    // and the scroll bars as it found them: every later round is replayed as the first (the GPU page's
    // test replays its record to the end).
    replayThroughStep(testData::getOpeningStepCount(0) + testData::getTourRoundStepCount(0) - 1);
    const Steps steps = replayed();
    // FormWindow2 dragged out and back by its title bar since.
    EXPECT_EQ(draggedRect(0, steps, "FormWindow2"), static_cast<const qor::Rect<float>&>(second->getCanvasRect()))
        << "dragged: " << secondText();

    // The check button toggled by each click, and one option in each group, split by the separator.
    EXPECT_EQ(stepsOn(steps, "CheckButton1", testData::STEP_CLICK) % 2 == 1,
              isChecked(widget<qor::IButtonWidget2D<float> >("CheckButton1")));
    EXPECT_TRUE(isChecked(widget<qor::IButtonWidget2D<float> >("ToolBarButton2")));
    EXPECT_FALSE(isChecked(widget<qor::IButtonWidget2D<float> >("Button1")));
    const struct {
        const char* name;
        bool checked;
    } options[] = {{"OptionButton1", false}, {"OptionButton2", true}, {"OptionButton3", true}, {"OptionButton4", false}};
    for (const auto& option : options)
        EXPECT_EQ(option.checked, isChecked(widget<qor::IButtonWidget2D<float> >(option.name))) << option.name;
    // Every click reaches the enabled buttons; the disabled window swallows its child's.
    for (const char* button : {"Button1", "CheckButton1", "ToolBarButton1"})
        EXPECT_EQ(stepsOn(steps, button, testData::STEP_CLICK), clicksOf(button)) << button;
    EXPECT_EQ(0u, clicksOf("DisabledWindowButton"));

    // The window dragged by its title bar.
    auto* form = widget<qor::IFormWindowWidget2D<float> >("FormWindow1");
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(draggedRect(0, steps, "FormWindow1"), static_cast<const qor::Rect<float>&>(form->getCanvasRect()));

    // The text dragged over from its start.
    auto* textBox = widget<qor::ITextBoxWidget2D<float> >("TextBox1");
    ASSERT_NE(nullptr, textBox);
    const uint32_t start = textBox->getSelectionStartPositionInBytes();
    const uint32_t end = textBox->getSelectionEndPositionInBytes();
    EXPECT_EQ(0u, std::min(start, end));
    EXPECT_GT(std::max(start, end), 4u);

    // The tree's first item opened by its sign, the list's second item selected, the scroll bars a
    // small change further for each click on an arrow forward, one back for each on the other.
    EXPECT_TRUE(treeItem->isOpened());
    EXPECT_EQ(qor::ListItem2DStatusEnum::CHECK, listItem->getStatus());
    EXPECT_EQ(steppedValue(steps, "HScrollBar1", bar, barValue, qor::Vector2<float>(292, 8),
                           qor::Vector2<float>(8, 8)),
              bar->getValue());
    EXPECT_EQ(steppedValue(steps, "VScrollBar1", verticalBar, verticalBarValue, qor::Vector2<float>(8, 192),
                           qor::Vector2<float>(8, 8)),
              verticalBar->getValue());

    // The combo box's third drop-down item picked; the selected second tab dragged onto the third,
    // still showing its page; "TRUE" picked in the boolean property row.
    EXPECT_EQ(std::string("ComboBoxItem3"), combo->getSelectedItemText().m_data);
    EXPECT_EQ(1u, strip->getCurrentClientPageIndex());
    EXPECT_EQ((std::vector<std::string>{"Page1", "Page3", "Page2"}), itemTexts(strip));
    EXPECT_EQ(1, flag->getBooleanValue());

    // The number box one step further through its step bar.
    EXPECT_EQ(numberValue + number->getStepValue(), number->getValue());

    // The skin-only controls' values reached the parts of their skins.
    EXPECT_NE(nullptr, unfoldedPart<qor::IRectElement2D<float> >(picture, "Picture"));
    auto* filled = unfoldedPart<qor::IRectElement2D<float> >(progress, "ProgressFill");
    ASSERT_NE(nullptr, filled);
    EXPECT_EQ(testData::PROGRESS_PERCENT, filled->getCanvasRect().width);
    auto* caption = unfoldedPart<qor::ITextElement2D<float> >(table, "TableCellText_1_0");
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(testData::tableCellText(1, 0), caption->getText().m_data);

    // The third row of the view drawn in columns selected.
    EXPECT_EQ(qor::ListItem2DStatusEnum::CHECK, columnsRow->getStatus());

    // The docking layout's vertical separator follows the drags, from 300 in.
    auto* docking = widget<qor::IDockingLayoutWidget2D<float> >("DockingLayout1");
    ASSERT_NE(nullptr, docking);
    ASSERT_EQ(1u, docking->getVSeparators().getSize());
    EXPECT_EQ(300 + dragsOn(steps, "DockingLayout1").x, docking->getVSeparators()[0].x);
}

TEST_F(PageReplay, EveryScriptedEffectShowsOnTheGpuPage)
{
    ASSERT_NO_FATAL_FAILURE(loadPageAndEvents(1));
    auto* check = widget<qor::IButtonWidget2D<float> >("CheckButton1");
    auto* bar = widget<qor::IScrollBarWidget2D<float> >("HScrollBar1");
    auto* first = widget<qor::IFormWindowWidget2D<float> >("FormWindow1");
    auto* second = widget<qor::IFormWindowWidget2D<float> >("FormWindow2");
    ASSERT_NE(nullptr, check);
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_FALSE(isChecked(check));
    const double barValue = bar->getValue();

    replayToTheEnd();
    const Steps steps = replayed();

    EXPECT_EQ(stepsOn(steps, "Button1", testData::STEP_CLICK), clicksOf("Button1"));
    EXPECT_EQ(stepsOn(steps, "CheckButton1", testData::STEP_CLICK), clicksOf("CheckButton1"));
    EXPECT_EQ(stepsOn(steps, "CheckButton1", testData::STEP_CLICK) % 2 == 1, isChecked(check));
    EXPECT_EQ(steppedValue(steps, "HScrollBar1", bar, barValue, qor::Vector2<float>(332, 8),
                           qor::Vector2<float>(8, 8)),
              bar->getValue());
    // Both windows dragged out and back by their title bars; the one whose title was clicked last
    // has the focus, the other is out of focus.
    EXPECT_EQ(draggedRect(1, steps, "FormWindow1"), static_cast<const qor::Rect<float>&>(first->getCanvasRect()));
    EXPECT_EQ(draggedRect(1, steps, "FormWindow2"), static_cast<const qor::Rect<float>&>(second->getCanvasRect()));
    auto lastTitleClick = std::find_if(steps.rbegin(), steps.rend(), [](const testData::ScenarioStep& step) {
        return step.m_kind == testData::STEP_CLICK && step.m_widget != nullptr &&
               std::string(step.m_widget).rfind("FormWindow", 0) == 0;
    });
    ASSERT_NE(steps.rend(), lastTitleClick);
    const bool firstFocused = std::string(lastTitleClick->m_widget) == "FormWindow1";
    EXPECT_EQ(!firstFocused, bool(first->isOutOfFocus()));
    EXPECT_EQ(firstFocused, bool(second->isOutOfFocus()));

    // Its texts read, the focused window's title among them.
    std::vector<appTest::DrawnText> texts;
    qor::IImage* frame = drawWhole(texts);
    ASSERT_NE(nullptr, frame);
    expectTextsRead(texts, frame);
    frame->release();
}

namespace {

// FNV-1a over the bytes of values, texts and float rows.
class FrameHash {
public:
    void bytes(const void* data, size_t size)
    {
        const unsigned char* byte = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) m_value = (m_value ^ byte[i]) * 0x100000001b3ull;
    }
    template <class V>
    void value(const V& value)
    {
        bytes(&value, sizeof(value));
    }
    void text(const char* text) { bytes(text, text != nullptr ? std::strlen(text) + 1 : 0); }
    uint64_t get() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ull;
};

// The frame's layout as the flattened list holds it: every entry's kind, element, parent, flags,
// rects and matrices, in drawing order.
void hashLayout(qor::IGuiPage2D<float>* page, FrameHash& hash)
{
    const qor::List<qor::UnfoldedSceneElement>& entries = page->getSceneReserved()->getUnfoldedScene();
    for (auto it = entries.beginConst(); it != entries.endConst(); ++it) {
        hash.value(it->m_type);
        hash.text(it->m_element->getName().m_data);
        hash.value(it->m_element->getClassGUID());
        hash.text(it->m_parent != nullptr ? it->m_parent->getName().m_data : "");
        const qor::ElementReserved* flags = it->m_element->getElementReserved();
        hash.value(uint8_t(flags->isTempVisible() | flags->isTempEnabled() << 1 | flags->hasTempCollision() << 2 |
                           flags->isTempDynamic() << 3 | flags->hasTempEditorMode() << 4));
        auto* element = dynamic_cast<qor::IElement2D<float>*>(it->m_element);
        ASSERT_NE(nullptr, element);
        const qor::Element2DReserved<float>* reserved = element->getElement2DReserved();
        hash.value(reserved->getTempMatrix());
        hash.value(reserved->getSolvedRect());
        hash.value(reserved->getParentSolvedRect());
        hash.value(reserved->getUnfoldedRect());
        hash.value(reserved->getContentRect());
        hash.value(reserved->getDisplayScaling());
    }
}

// The layer's recorded commands: kind, matrix and, for texts, the text.
void hashCommands(qor::IDraw2DRenderingLayer* layer, FrameHash& hash)
{
    qor::IDeviceCommandBuffer2D* buffer = layer->getCommandBuffer(0);
    ASSERT_NE(nullptr, buffer);
    const qor::List<qor::DeviceDraw2DCommand*>& commands = buffer->getDrawCommands();
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) {
        hash.value((*it)->getID());
        hash.value((*it)->getTransform());
        if ((*it)->findClassGUID(QOR_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID))
            hash.text(static_cast<qor::DeviceDraw2DTextCommand*>(*it)->getTextData());
    }
}

void hashPixels(qor::IGraphicsContext* context, FrameHash& hash)
{
    qor::IImage* image = context->captureFramebufferToImage(nullptr);
    ASSERT_NE(nullptr, image);
    const unsigned char* rows = static_cast<const unsigned char*>(image->getData());
    for (unsigned int y = 0; y < image->getHeight(); ++y)
        hash.bytes(rows + size_t(y) * image->getPitch(), size_t(image->getWidth()) * 4);
    image->release();
}

} // namespace

// The record's opening and then every kind of change the frame caches depend on (viewport, display
// scaling, a canvas rect, a text, visibility, a move in the tree), each followed by frames: layout,
// recorded commands and pixels must hash as they did when these values were captured (taken before
// the frame walks changed how they reach interfaces, and again when the generated data changed;
// the frames are presented, so that the pixels hashed are the ones drawn).
TEST_F(PageReplay, FramesHashAsCaptured)
{
    ASSERT_NO_FATAL_FAILURE(loadPageAndEvents(0));
    // The record's scripted opening; the tour that follows repeats what it exercises.
    const uint32_t openingFrames = 180;
    const qor::Rect<int> whole = appTest::GeneratedPage::viewport();
    FrameHash hash;
    uint32_t frame = 0;
    // The checkpoints draw frames of their own: the clock counts every frame drawn.
    pallimex::installReplayClock(&frame, FRAME_RATE);
    auto drawFrame = [&] {
        m_run.m_environment.time = float(frame) / float(FRAME_RATE);
        ++frame;
        qor::IGraphicsContext* context = m_run.m_context;
        ASSERT_TRUE(m_run.m_guiEngine->beginIteration());
        context->setViewport(whole);
        context->setScissor(whole);
        ASSERT_TRUE(context->setDrawableForRendering(m_run.m_drawable) && context->prepareForRendering());
        qor::IDraw2DRenderingLayer* layer = context->beginDraw2DRenderingLayer(nullptr, m_run.m_environment);
        ASSERT_NE(nullptr, layer);
        EXPECT_TRUE(m_run.m_guiEngine->drawPage());
        context->endDraw2DRenderingLayer();
        m_run.m_guiEngine->endIteration();
        hashLayout(m_page, hash);
        hashCommands(layer, hash);
        EXPECT_TRUE(context->beginFrameRendering(qor::ColorRGBA<float>(0, 0, 0, 1), 1.0f));
        context->draw2DRenderingLayer(layer);
        // Presented: the device draws into its back surface and the capture reads the front one.
        context->endFrameRendering(1);
        layer->release();
        // Simulated time: the hit test's timers see the same periods on every run.
        m_run.m_guiEngine->solvePhysics(uint64_t(1000000000 / FRAME_RATE), uint64_t(frame) * 1000000000 / FRAME_RATE);
        if (frame % 8 == 0) hashPixels(context, hash);
    };
    std::vector<std::pair<std::string, uint64_t> > hashes;
    auto checkpoint = [&](const char* name, int frames) {
        for (int i = 0; i < frames; ++i) drawFrame();
        hashPixels(m_run.m_context, hash);
        hashes.emplace_back(name, hash.get());
        hash = FrameHash();
    };

    objectTest::logOf([&] {
        while (m_frameCount < openingFrames &&
               pallimex::replayDueEvents(m_replay, m_frameCount, FRAME_RATE, m_window, m_handlers)) {
            ++m_frameCount;
            drawFrame();
        }
        checkpoint("replayed", 1);

        m_page->setViewport(qor::Rect<float>(0, 0, 1600, 900));
        checkpoint("smaller viewport", 2);
        m_page->setViewport(qor::Rect<float>(0, 0, float(whole.width), float(whole.height)));
        checkpoint("whole viewport", 1);

        m_run.m_genericEngine->setDisplayScaling(1.25);
        checkpoint("display scaling", 2);
        m_run.m_genericEngine->setDisplayScaling(1.0);
        checkpoint("no display scaling", 1);

        auto* second = widget<qor::IFormWindowWidget2D<float> >("FormWindow2");
        ASSERT_NE(nullptr, second);
        qor::ExtRect<float>& canvas = second->getMutableCanvasRect();
        canvas.x += 25;
        canvas.width -= 40;
        checkpoint("canvas rect", 2);

        m_run.m_counter->setText("12345 fps");
        checkpoint("text", 2);

        auto* button = widget<qor::IButtonWidget2D<float> >("Button1");
        ASSERT_NE(nullptr, button);
        button->setVisible(0);
        checkpoint("hidden", 2);
        button->setVisible(1);
        checkpoint("shown", 1);

        auto* option = widget<qor::IButtonWidget2D<float> >("OptionButton3");
        ASSERT_NE(nullptr, option);
        qor::ITreeNodeListOfObjects* parent = option->getParent(1);
        ASSERT_NE(nullptr, parent);
        option->addRef();
        EXPECT_TRUE(parent->remove(option));
        parent->release();
        m_page->getMutableRoot(0)->pushBack(option);
        option->release();
        checkpoint("moved in the tree", 2);
    });

    const std::vector<std::pair<std::string, uint64_t> > captured = {
        {"replayed", 0xfe86f1a9182c1cd1ull},
        {"smaller viewport", 0x28826659a90c2edeull},
        {"whole viewport", 0x9dc99383e01d95caull},
        {"display scaling", 0x1366eff10fe1de8cull},
        {"no display scaling", 0x33248c295d7d9ebbull},
        {"canvas rect", 0x4c5d12e7a3d12d9aull},
        {"text", 0x361da0eed94a2c41ull},
        {"hidden", 0x372de77119da8ff5ull},
        {"shown", 0x0979e649dbbda6e4ull},
        {"moved in the tree", 0xf9b9337dc5faeec1ull},
    };
    ASSERT_EQ(captured.size(), hashes.size());
    for (size_t i = 0; i < captured.size(); ++i)
        EXPECT_EQ(captured[i], hashes[i]) << std::hex << "0x" << hashes[i].second;
}

namespace {

// Crops of the CPU page drawn whole on the cairo device at fixed moments of its record, against the
// PNG files below tests/data/app. When a change of the skins, the data or a device moves pixels on
// purpose, look at the crops a failure writes into the test's temporary folder, then write the new
// files with PALLIMEX_REGENERATE_GOLDEN=1 set for one run of this test:
//   PALLIMEX_REGENERATE_GOLDEN=1 ctest -R 'PageReplay.SkinnedWidgetsDrawTheirGoldenLooks'
// (or the test program with --gtest_filter=PageReplay.SkinnedWidgetsDrawTheirGoldenLooks).
struct GoldenCrop {
    const char* m_name;
    qor::Rect<int> m_rect;
};

// A crop of a captured frame, as RGB rows.
struct RgbCrop {
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;
};

RgbCrop cropOf(qor::IImage* frame, const qor::Rect<int>& rect)
{
    RgbCrop crop;
    crop.m_width = rect.width;
    crop.m_height = rect.height;
    crop.m_pixels.resize(size_t(rect.width) * size_t(rect.height) * 3);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const uint32_t rgb = pixelAt(frame, qor::Vector2<int>(rect.x + x, rect.y + y));
            unsigned char* out = &crop.m_pixels[(size_t(y) * size_t(rect.width) + size_t(x)) * 3];
            out[0] = uint8_t(rgb >> 16);
            out[1] = uint8_t(rgb >> 8);
            out[2] = uint8_t(rgb);
        }
    return crop;
}

bool writePng(const RgbCrop& crop, const std::string& path)
{
    qor::IImage* image = qor_createObjectFromAssociatedName<qor::IImage>();
    if (image == nullptr) return false;
    image->init(unsigned(crop.m_width), unsigned(crop.m_height), 0, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB,
                qor::PixelFormatEnum(-1), 0);
    for (int y = 0; y < crop.m_height; ++y)
        std::copy_n(&crop.m_pixels[size_t(y) * size_t(crop.m_width) * 3], size_t(crop.m_width) * 3,
                    static_cast<unsigned char*>(image->getData()) + size_t(y) * image->getPitch());
    const bool written = qor_exportToFile(QOR_IMAGE_CLASS_GUID, image, path.c_str(), "", nullptr);
    image->release();
    return written;
}

// The PNG's pixels as RGB rows; empty when it cannot be read.
RgbCrop readPng(const std::string& path)
{
    RgbCrop crop;
    qor::IObject* object =
        qor_importFromFile(QOR_IMAGE_CLASS_GUID, static_cast<qor::VariableTypeEnum>(78), path.c_str(), "", nullptr);
    auto* image = dynamic_cast<qor::IImage*>(object);
    if (image == nullptr) {
        if (object != nullptr) object->release();
        return crop;
    }
    qor::IImage* rgb = qor_createObjectFromAssociatedName<qor::IImage>();
    rgb->init(image->getWidth(), image->getHeight(), 0, qor::PIXEL_FORMAT_RGB_24, qor::COLOR_SPACE_RGB,
              qor::PixelFormatEnum(-1), 0);
    if (image->convert(0, rgb, 0, 0)) {
        crop.m_width = int(rgb->getWidth());
        crop.m_height = int(rgb->getHeight());
        crop.m_pixels.resize(size_t(crop.m_width) * size_t(crop.m_height) * 3);
        for (int y = 0; y < crop.m_height; ++y)
            std::copy_n(static_cast<const unsigned char*>(rgb->getData()) + size_t(y) * rgb->getPitch(),
                        size_t(crop.m_width) * 3, &crop.m_pixels[size_t(y) * size_t(crop.m_width) * 3]);
    }
    rgb->release();
    image->release();
    return crop;
}

qor::Rect<int> pageRectOf(const char* name)
{
    const testData::WidgetLayout* layout = testData::findWidget(0, name);
    if (layout == nullptr) {
        ADD_FAILURE() << "no widget " << name;
        return qor::Rect<int>(0, 0, 1, 1);
    }
    const qor::Rect<float> rect = testData::getPageRect(0, *layout);
    return qor::Rect<int>(int(rect.x), int(rect.y), int(rect.width), int(rect.height));
}

// The rect from the first's top left to the second's bottom right.
qor::Rect<int> spanning(const qor::Rect<int>& first, const qor::Rect<int>& last)
{
    return qor::Rect<int>(first.x, first.y, last.x + last.width - first.x, last.y + last.height - first.y);
}

// Where the last layout placed the widget on the page.
qor::Rect<int> drawnRect(qor::IWidget2D<float>* widget)
{
    if (widget == nullptr) {
        ADD_FAILURE() << "no widget";
        return qor::Rect<int>();
    }
    const qor::Element2DReserved<float>* reserved = widget->getElement2DReserved();
    const qor::Matrix3x3<float>& matrix = reserved->getTempMatrix();
    const qor::Rect<float>& rect = reserved->getUnfoldedRect();
    return qor::Rect<int>(int(std::lround(matrix.v[6] + rect.x)), int(std::lround(matrix.v[7] + rect.y)),
                          int(std::lround(rect.width)), int(std::lround(rect.height)));
}

} // namespace

// Each skinned widget draws its one look: the tool bar's buttons with their captions in their
// normal, pointed-at, pressed and checked looks, the arrows of the spin, scroll-bar and combo-box
// buttons, the value cells of the property view, the captions of the option buttons and the check
// box, the tree's signs of a closed and an open item, and the selected row of the view drawn in
// columns. At each moment every text reads against what lies behind it; in frame 600 the texts of a
// row stand on one baseline and the tool bar's captions in the middle of their buttons.
TEST_F(PageReplay, SkinnedWidgetsDrawTheirGoldenLooks)
{
    ASSERT_NO_FATAL_FAILURE(loadPageAndEvents(0));
    const bool regenerate = std::getenv("PALLIMEX_REGENERATE_GOLDEN") != nullptr;
    const qor::Rect<int> toolBar = pageRectOf("ToolBar1");
    const qor::Rect<int> spinAndCombo = spanning(pageRectOf("NumberBox1"), pageRectOf("ComboBox1"));
    const qor::Rect<int> properties = pageRectOf("PropertyView1");
    const std::vector<GoldenCrop> settled = {
        {"toolbar", toolBar},
        {"spin_and_combo", spinAndCombo},
        {"scrollbar", pageRectOf("HScrollBar1")},
        {"properties", properties},
        {"options", spanning(pageRectOf("OptionButton1"), pageRectOf("OptionButton4"))},
        {"check_box", pageRectOf("CheckBox1")},
        {"list_columns", pageRectOf("ListView2")},
    };
    // The tour's click on the first tool bar button: pointed at after its hovers, pressed after its
    // press (each drawn in the pass after the hit test that saw it).
    const uint32_t toolClick = m_stepEnds.at(stepOf("ToolBarButton1", 30, 12));
    struct Moment {
        const char* m_name;
        uint32_t m_frame;
        std::vector<GoldenCrop> m_crops;
    };
    std::vector<Moment> moments = {
        // The tree's first item still closed, its second open.
        {"frame1", 1, {{"tree", pageRectOf("TreeView1")}}},
        {"frame300", 300, {}},
        // Tool2 checked, the combo box and the property rows showing their chosen values, the third
        // row of the view drawn in columns selected.
        {"frame600", 600, settled},
        {"tool1_mouseon", toolClick - 3, {{"toolbar", toolBar}}},
        {"tool1_click", toolClick - 1, {{"toolbar", toolBar}}},
    };
    std::sort(moments.begin(), moments.end(),
              [](const Moment& first, const Moment& second) { return first.m_frame < second.m_frame; });

    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.m_name);
        objectTest::logOf([&] {
            while (m_frameCount < moment.m_frame && pass()) {
            }
        });
        ASSERT_EQ(moment.m_frame, m_frameCount) << "the record ended before the moment";
        objectTest::logOf(
            [&] { ASSERT_TRUE(pallimex::replayDueEvents(m_replay, m_frameCount, FRAME_RATE, m_window, m_handlers)); });
        if (HasFatalFailure()) return;
        std::vector<appTest::DrawnText> texts;
        qor::IImage* frame = drawWhole(texts);
        ASSERT_NE(nullptr, frame);
        expectTextsRead(texts, frame);
        if (moment.m_frame == 600) {
            // The number box one step up from 42 beside the combo box's third item; each property's
            // name beside its value, "TRUE" picked.
            expectOneBaseline(texts, spinAndCombo, {"43", "ComboBoxItem3"});
            const std::vector<std::string> rows[] = {
                {"Text", "Some text"}, {"List", "ListChoice1"}, {"Boolean", "TRUE"}, {"Number", "12"}};
            for (size_t row = 0; row < sizeof(rows) / sizeof(rows[0]); ++row)
                expectOneBaseline(texts,
                                  qor::Rect<int>(properties.x,
                                                 properties.y + int(testData::VIEW_FRAME) +
                                                     int(row) * int(testData::PROPERTY_ROW_HEIGHT),
                                                 properties.width, int(testData::PROPERTY_ROW_HEIGHT)),
                                  rows[row]);
            for (const char* name : {"ToolBarButton1", "ToolBarButton2", "ToolBarButton3"}) {
                const qor::Rect<int> button = drawnRect(widget<qor::IWidget2D<float> >(name));
                const qor::Rect<int> caption = inkOf(texts, testData::findWidget(0, name)->m_text, button);
                EXPECT_LE(std::abs(2 * caption.x + caption.width - 2 * button.x - button.width), 2) << name;
                EXPECT_LE(std::abs(2 * caption.y + caption.height - 2 * button.y - button.height), 2) << name;
            }
        }
        for (const GoldenCrop& golden : moment.m_crops) {
            SCOPED_TRACE(golden.m_name);
            const std::string file = std::string("golden_") + moment.m_name + "_" + golden.m_name + ".png";
            const std::string path = appTest::testDataPath("app/" + file);
            const RgbCrop drawn = cropOf(frame, golden.m_rect);
            if (regenerate) {
                EXPECT_TRUE(writePng(drawn, path)) << path;
                continue;
            }
            const RgbCrop expected = readPng(path);
            ASSERT_EQ(drawn.m_width, expected.m_width) << path << " is missing or of another size";
            ASSERT_EQ(drawn.m_height, expected.m_height) << path;
            // The page draws the same pixels on every run; a level's rounding is allowed.
            int worst = 0;
            size_t worstAt = 0;
            for (size_t i = 0; i < drawn.m_pixels.size(); ++i) {
                const int difference = std::abs(int(drawn.m_pixels[i]) - int(expected.m_pixels[i]));
                if (difference > worst) {
                    worst = difference;
                    worstAt = i / 3;
                }
            }
            if (worst > 1) {
                const std::string written = testing::TempDir() + file;
                writePng(drawn, written);
                ADD_FAILURE() << "differs from " << path << " by " << worst << " at (" << worstAt % size_t(drawn.m_width)
                              << ", " << worstAt / size_t(drawn.m_width) << "); drawn: " << written;
            }
        }
        frame->release();
    }
}
