// A current registry with the project module started (the scenes the pages hold) and the gui
// classes of the test registered by name.
#ifndef QOR_TEST_GUI_TEST_SUPPORT_H
#define QOR_TEST_GUI_TEST_SUPPORT_H

#include "../qor_project/project_test_support.h"
#include "qor_page.h"
#include "qor_skin.h"
#include "qor_widget.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace guiTest {

class StartedProjectWithGuiClasses : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        StartedProject::SetUp();
        qor_addObjectAllocator<qor::GuiPage2D<float> >();
        qor_addObjectAllocator<qor::GuiPage2D<double> >();
        qor_addObjectAllocator<qor::GuiSkin>();
        qor_addObjectAllocator<qor::Widget2D<float> >();
        qor_addObjectAllocator<qor::Widget2D<double> >();
    }
};

// A widget that records what the widget level does to it through its top-level object: the aspect
// actions selected (only those its "skin" has succeed), the aspect variables set, the draw-order
// moves.
class RecordingWidget : public qor::Widget2D<float> {
public:
    explicit RecordingWidget(const char* name, std::set<std::string> skin = {"Normal", "OutOfFocus", "Gray"})
        : m_skin(std::move(skin))
    {
        setName(name);
    }

    bool_t selectAspectAction(const qor::String& action) override
    {
        if (m_skin.count(action.m_data) == 0) return 0;
        m_actions.push_back(action.m_data);
        return 1;
    }
    bool_t setAspectVariableValueUInt32(const qor::String& name, uint32_t value) override
    {
        m_variables[name.m_data] = value;
        return 1;
    }
    void setDrawOrderFront(int32_t rank) override
    {
        m_frontMoves.push_back(rank);
        qor::Widget2D<float>::setDrawOrderFront(rank);
    }

    std::string look() const { return m_actions.empty() ? "" : m_actions.back(); }

    std::set<std::string> m_skin;
    std::vector<std::string> m_actions;
    std::map<std::string, uint32_t> m_variables;
    std::vector<int32_t> m_frontMoves;
};

} // namespace guiTest

#endif
