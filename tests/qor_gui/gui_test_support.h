// A current registry with the project module started (the scenes the pages hold) and the gui
// classes of the test registered by name.
#ifndef QOR_TEST_GUI_TEST_SUPPORT_H
#define QOR_TEST_GUI_TEST_SUPPORT_H

#include "../qor_project/project_test_support.h"
#include "qor_page.h"
#include "qor_skin.h"

namespace guiTest {

class StartedProjectWithGuiClasses : public projectTest::StartedProject {
protected:
    void SetUp() override
    {
        StartedProject::SetUp();
        qor_addObjectAllocator<qor::GuiPage2D<float> >();
        qor_addObjectAllocator<qor::GuiPage2D<double> >();
        qor_addObjectAllocator<qor::GuiSkin>();
    }
};

} // namespace guiTest

#endif
