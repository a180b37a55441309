/*
 * Checks the property view and the items that fill its rows: groups, booleans, numbers, texts and
 * lists. An item publishes its state by writing named aspect variables into a row widget, but does
 * so when it is dirty, so the tests follow both the writes and the setters that raise the flag. A
 * recording row turns each write into a "name=value" line that can be compared in order. Files,
 * clones and refused copies complete the picture, with attention to who owns a list's choices.
 */
#include "list_view_test_support.h"

#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

typedef std::vector<std::string> Lines;

namespace {

class PropertyViews : public guiTest::StartedListViews {};

// A row that records the typed aspect-variable writes as "name=value".
class RecordingRow : public qor::Widget2D<float> {
public:
// Makes one override per value type; the last argument is the expression that is printed. A colour
// is shortened to red and alpha, an object to "null" or "list", as an address would differ from
// run to run. Each override returns 1, so the item sees its write as accepted.
#define QOR_TEST_ROW_WRITE(Kind, Value, show) \
    bool_t setAspectVariableValue##Kind(const qor::String& name, Value value) override \
    { \
        std::ostringstream line; \
        line << name.m_data << '=' << show; \
        m_writes.push_back(line.str()); \
        return 1; \
    }
    // The unary plus promotes the flag to int, so the stream prints a digit even if the type is a
    // character type.
    QOR_TEST_ROW_WRITE(Bool, bool_t, +value)
    QOR_TEST_ROW_WRITE(Float, float, value)
    QOR_TEST_ROW_WRITE(Double, double, value)
    QOR_TEST_ROW_WRITE(String, const qor::String&, value.m_data)
    QOR_TEST_ROW_WRITE(ColorRGBAFloat, const qor::ColorRGBA<float>&, value.r << ',' << value.a)
    QOR_TEST_ROW_WRITE(ObjectByRef, qor::IObject*, (value == nullptr ? "null" : "list"))
#undef QOR_TEST_ROW_WRITE
    Lines m_writes;
};

// The writes a dirty item makes into a new recording row.
Lines published(qor::IViewItem2D<float>& item)
{
    // The row is made afresh for each call, so lines from an earlier item cannot mix in. The item
    // is marked dirty first, since a clean one writes nothing, and the lines are copied out before
    // the release destroys the row.
    RecordingRow* row = new RecordingRow();
    item.setDirty(1);
    item.copyVariablesToInstanceElement(row);
    Lines writes = row->m_writes;
    row->release();
    return writes;
}

} // namespace

TEST_F(PropertyViews, ViewDefaultsAndIdentity)
{
    qor::PropertyViewWidget2D<float> view;
    EXPECT_EQ(224.0f / 255.0f, view.getBackgroundColor().r);
    EXPECT_FALSE(view.hasHScroll());
    EXPECT_FALSE(view.hasHScrollAutoHide());
    EXPECT_TRUE(view.hasVScroll());
    EXPECT_EQ(qor::TreeViewWidget2DBehaviorEnum::INDENTATION, view.getTreeBehavior());
    // Moves the colour and the scroll flag off their defaults, so that clear has something to
    // restore.
    view.setBackgroundColor(qor::ColorRGBA<float>(1, 1, 1, 1));
    view.setHScroll(1);
    view.clear();
    EXPECT_EQ(227.0f / 255.0f, view.getBackgroundColor().b);
    EXPECT_FALSE(view.hasHScroll());
    for (const guid_t* guid : {&QOR_PROPERTY_VIEW_WIDGET_2D_CLASS_GUID, &QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID,
                               &QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID})
        EXPECT_TRUE(view.findClassGUID(*guid));
    // The menu box and the property view both derive from the tree view; neither counts as the
    // other.
    EXPECT_FALSE(view.findClassGUID(QOR_MENU_BOX_WIDGET_2D_CLASS_GUID));
    EXPECT_STREQ("PropertyViewWidget2D{float}", view.getClassName().m_data);

    // A group row is a button, a value row a plain widget.
    qor::PropertyItem2D<float> group;
    // An item chooses its row's class itself: a group needs a button that can be pressed, a value
    // item a plain widget.
    qor::IInstanceElement2D<float>* row = group.createInstanceElementToMatchItem();
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(row->findClassGUID(QOR_BUTTON_WIDGET_2D_CLASS_GUID));
    row->release();
    qor::TextPropertyItem2D<float> text;
    row = text.createInstanceElementToMatchItem();
    ASSERT_NE(nullptr, row);
    EXPECT_STREQ("Widget2D{float}", row->getClassName().m_data);
    row->release();
    EXPECT_TRUE(text.findClassGUID(QOR_PROPERTY_ITEM_2D_CLASS_GUID));
    EXPECT_TRUE(text.findClassGUID(QOR_TREE_ITEM_2D_CLASS_GUID));
}

TEST_F(PropertyViews, ValueItemsPublishIntoTheirRows)
{
    qor::BooleanPropertyItem2D<float> flag;
    flag.setText("Visible");
    EXPECT_EQ((Lines{"Name.Text=Visible", "Value.Text=FALSE"}), published(flag));
    flag.setBooleanValue(1);
    EXPECT_EQ((Lines{"Name.Text=Visible", "Value.Text=TRUE"}), published(flag));

    qor::NumberPropertyItem2D<float> number;
    // 250 is published unchanged beside a maximum of 100: the item does not limit its value, it
    // passes value and range on to the row.
    number.setValue(250);
    number.setMetricText("px");
    EXPECT_EQ((Lines{"Name.Text=", "MinRange=-100", "MaxRange=100", "Multiple=1", "Metric.Text=px", "Value=250",
                     "Value.Editable=1", "StepValue=1", "StepBar.Enabled=1"}),
              published(number));

    qor::TextPropertyItem2D<float> text;
    text.setTextValue("abc");
    text.setEditable(0);
    EXPECT_EQ((Lines{"Name.Text=", "Value.Text=abc", "Value.Editable=0"}), published(text));

    qor::ListPropertyItem2D<float> list;
    // The selected name is not among the expected lines; what the row gets is the text, the icon's
    // colour and size, and the choices. The colour "0,1" is the default, with red 0 and alpha 1.
    list.setSelectedText("Red");
    list.setSelectedName("red");
    list.setIconSize(qor::RectSize<float>(12, 10));
    EXPECT_EQ((Lines{"Name.Text=", "Value.Text=Red", "Value.Icon.Color=0,1", "Value.Icon.Width=12",
                     "Value.Icon.Height=10", "Value.ListItems=null"}),
              published(list));
    EXPECT_EQ(nullptr, list.getListItems());
    // Asking for the mutable list creates it, so the last line changes from "null" to "list"
    // although the list is still empty.
    list.getMutableListItems(0);
    EXPECT_EQ("Value.ListItems=list", published(list).back());

    // A clean item leaves the row alone.
    RecordingRow* row = new RecordingRow();
    // The call still returns true for a clean item: having nothing to write is no failure.
    text.setDirty(0);
    EXPECT_TRUE(text.copyVariablesToInstanceElement(row));
    EXPECT_TRUE(row->m_writes.empty());
    row->release();
}

TEST_F(PropertyViews, WhichSettersMarkTheItemDirty)
{
    qor::NumberPropertyItem2D<float> number;
    qor::ListPropertyItem2D<float> list;
    // One row of the table: a label for the failure message, the item to look at, the setter to
    // call, and whether it should leave the item dirty.
    struct Case {
        const char* name;
        qor::IObject* item;
        std::function<void()> set;
        bool dirty;
    };
    // The order counts. The last three entries build on each other: clearing with no list changes
    // nothing, making the list marks the item, and clearing the list just made marks it again. The
    // lambdas work on the same two items throughout.
    const Case cases[] = {
        {"min range", &number, [&] { number.setMinRange(-5); }, false},
        {"max range", &number, [&] { number.setMaxRange(5); }, false},
        {"multiple", &number, [&] { number.setMultiple(2); }, false},
        {"metric", &number, [&] { number.setMetricText("mm"); }, false},
        {"value", &number, [&] { number.setValue(250); }, true},
        {"step value", &number, [&] { number.setStepValue(2); }, true},
        {"step bar", &number, [&] { number.setStepBar(0); }, true},
        {"editable", &number, [&] { number.setEditable(0); }, true},
        {"selected name", &list, [&] { list.setSelectedName("n"); }, false},
        {"selected index", &list, [&] { list.setSelectedIndex(3); }, false},
        {"selected colour", &list, [&] { list.setSelectedColor(qor::ColorRGBA<float>(1, 0, 0, 1)); }, true},
        {"selected text", &list, [&] { list.setSelectedText("t"); }, true},
        {"clear without choices", &list, [&] { list.clearListItems(); }, false},
        {"choices made", &list, [&] { list.getMutableListItems(0); }, true},
        {"choices cleared", &list, [&] { list.clearListItems(); }, true},
    };
    for (const Case& entry : cases) {
        // The flag is lowered before every setter, so a mark left by the previous entry cannot be
        // taken for this one's.
        entry.item->setDirty(0);
        entry.set();
        EXPECT_EQ(entry.dirty, static_cast<bool>(entry.item->isDirty())) << entry.name;
    }
    // Setters that leave the item clean still store their value. The number stays 250 although the
    // table set the maximum to 5 before it.
    EXPECT_EQ(250.0, number.getValue());
    EXPECT_EQ(-5.0, number.getMinRange());
}

TEST_F(PropertyViews, ValueItemsRoundTripAndCopiesOwnTheirChoices)
{
    qor::NumberPropertyItem2D<double> number;
    number.setText("Width");
    number.setValue(12.5);
    // The minimum is left alone, so the reads below check a changed limit of 300 next to a default
    // one of -100.
    number.setMaxRange(300);
    number.setMetricText("px");
    number.setStepBar(0);
    qor::ListPropertyItem2D<float> list;
    list.setSelectedName("blue");
    list.setSelectedIndex(2);
    list.setSelectedColor(qor::ColorRGBA<float>(0, 0, 1, 1));
    list.setSelectedText("Blue");
    qor::ListItem2D<float>* choice = guiTest::newItem("blue", 2);
    list.getMutableListItems(0)->pushBack(choice);
    // The list of choices has its own reference to the item, so the creator's is given back.
    choice->release();
    qor::BooleanPropertyItem2D<float> flag;
    flag.setBooleanValue(1);
    qor::TextPropertyItem2D<double> text;
    text.setTextValue("label");
    text.setEditable(0);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* readNumber = projectTest::roundTrip<qor::NumberPropertyItem2D<double> >(&number, format);
        ASSERT_NE(nullptr, readNumber);
        EXPECT_STREQ("Width", readNumber->getText().m_data);
        EXPECT_EQ(12.5, readNumber->getValue());
        EXPECT_EQ(300.0, readNumber->getMaxRange());
        EXPECT_EQ(-100.0, readNumber->getMinRange());
        EXPECT_STREQ("px", readNumber->getMetricText().m_data);
        EXPECT_FALSE(readNumber->hasStepBar());
        readNumber->release();
        auto* readList = projectTest::roundTrip<qor::ListPropertyItem2D<float> >(&list, format);
        ASSERT_NE(nullptr, readList);
        EXPECT_STREQ("blue", readList->getSelectedName().m_data);
        EXPECT_EQ(2u, readList->getSelectedIndex());
        EXPECT_EQ(1.0f, readList->getSelectedColor().b);
        EXPECT_STREQ("Blue", readList->getSelectedText().m_data);
        // Stops the test if the choices did not come back, because the next line goes through the
        // pointer.
        ASSERT_NE(nullptr, readList->getListItems());
        EXPECT_EQ(1u, readList->getListItems()->getSize());
        readList->release();
        auto* readFlag = projectTest::roundTrip<qor::BooleanPropertyItem2D<float> >(&flag, format);
        ASSERT_NE(nullptr, readFlag);
        EXPECT_TRUE(readFlag->getBooleanValue());
        readFlag->release();
        auto* readText = projectTest::roundTrip<qor::TextPropertyItem2D<double> >(&text, format);
        ASSERT_NE(nullptr, readText);
        EXPECT_STREQ("label", readText->getTextValue().m_data);
        EXPECT_FALSE(readText->isEditable());
        readText->release();
    }

    qor::IObject* copy = list.clone();
    auto* cloned = dynamic_cast<qor::ListPropertyItem2D<float>*>(copy);
    ASSERT_NE(nullptr, cloned);
    ASSERT_NE(nullptr, cloned->getListItems());
    // The clone has to own a list of its own. Clearing it below must leave the source's single
    // choice in place; with a shared list both would lose it.
    EXPECT_NE(list.getListItems(), cloned->getListItems());
    EXPECT_EQ(1u, cloned->getListItems()->getSize());
    cloned->clearListItems();
    EXPECT_EQ(1u, list.getListItems()->getSize());
    copy->release();

    // Another kind is refused by the copy rule; a null copy source ends the process.
    const std::string log = objectTest::logOf([&] { list.copyUnsafe(&flag); });
    // The source was a boolean item. Both are property items, but the copy asks for the exact
    // class, so the list keeps "Blue".
    EXPECT_NE(std::string::npos, log.find("is not a ListPropertyItem2D{float} object")) << log;
    EXPECT_STREQ("Blue", list.getSelectedText().m_data);
    // The assertion stops the process that makes the call, so a child makes it. Parentheses and
    // stars are escaped because the expected message is a regular expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            number.getNumberPropertyItem2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::NumberPropertyItem2D<T>::copy_Backwards\\(const qor::NumberPropertyItem2D<T>\\*\\) \\[with T = "
        "double\\]: assert\\(p_src != NULL\\)");
}

TEST_F(PropertyViews, ViewFilesAreTreeViewFilesAndKeepTheirItems)
{
    qor::PropertyViewWidget2D<float> view;
    qor::PropertyItem2D<float>* group = new qor::PropertyItem2D<float>();
    group->setText("Layout");
    qor::TextPropertyItem2D<float>* text = new qor::TextPropertyItem2D<float>();
    text->setTextValue("x");
    // Builds two levels, a group in the view and a text item in the group. Each container takes a
    // reference, so both creators' references are given back.
    group->pushBack(text);
    text->release();
    view.getMutableListItems(0)->pushBack(group);
    group->release();
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        auto* read = projectTest::roundTrip<qor::PropertyViewWidget2D<float> >(&view, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(224.0f / 255.0f, read->getBackgroundColor().r);
        // The casts check the classes as well as the content: a group and a text item must come
        // back as what they were, not as plain tree items.
        auto* readGroup = dynamic_cast<qor::PropertyItem2D<float>*>(read->getListItems()->front());
        ASSERT_NE(nullptr, readGroup);
        // The text item sits one level down, so this also shows that nested nodes are written and
        // read, not just the view's own list.
        ASSERT_NE(nullptr, readGroup->getNodes());
        auto* readText = dynamic_cast<qor::TextPropertyItem2D<float>*>(readGroup->getNodes()->front());
        ASSERT_NE(nullptr, readText);
        EXPECT_STREQ("x", readText->getTextValue().m_data);
        read->release();
    }
}
