// A drop-down list held by reference belongs to someone else: the combo box's GUID walks never
// enter it, even when it holds entries an owned list would be warned about.
#include "../qor_core/xml_test_support.h"
#include "gui_control_test_support.h"
#include "qor_comboBox.h"

#include <string>

namespace {

class ComboBoxReferencedList : public guiTest::StartedProjectWithControl<qor::ComboBoxWidget2D> {};

TEST_F(ComboBoxReferencedList, IsNeverWalked)
{
    qor::IListOfObjects* list = qor_createObject<qor::IListOfObjects>();
    list->pushBack(nullptr);  // no list item: an owned list would be warned about
    qor::ComboBoxWidget2D<float> combo;
    qor::List<guid_t> alone;
    combo.collectGUIDsWhereAvailable(1, alone);

    combo.setDropDownMenuItems(list, 1);
    qor::List<guid_t> guids;
    EXPECT_EQ("", objectTest::logOf([&] {
                  qor::HashMultiSet<qor::String, guid_t> references;
                  combo.collectResourceGUIDReferences(1, references);
                  combo.collectGUIDsWhereAvailable(1, guids);
                  qor::HashMap<guid_t, guid_t> oldToNew;
                  combo.replaceGUIDsWhereAvailable(1, oldToNew);
              }));
    EXPECT_EQ(alone.getSize(), guids.getSize());
    EXPECT_EQ(list, combo.getDropDownMenuItems());
    list->release();
}

} // namespace
