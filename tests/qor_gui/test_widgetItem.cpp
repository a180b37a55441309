/*
 * Checks widget items and widget columns through their life: default values and class identity,
 * saving and loading, cloning, the refusal of a copy from another class, and the hand-over of
 * values to an instance widget. The fixture registers both classes for float and double before a
 * test body runs. Two shared helpers work as a pair: one sets six values, the other expects
 * exactly those, so any path that should preserve an entry is checked by filling it, sending it
 * through and comparing the result.
 */
#include "gui_test_support.h"
#include "qor_widgetItem.h"

#include <unistd.h>

#include <string>

namespace {

class WidgetItems : public guiTest::StartedProjectWithGuiClasses {
protected:
    // The base set-up has to come first, because the registrations extend the project that it
    // starts.
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<qor::WidgetItem2D<float> >();
        qor_addObjectAllocator<qor::WidgetItem2D<double> >();
        qor_addObjectAllocator<qor::WidgetColumn2D<float> >();
        qor_addObjectAllocator<qor::WidgetColumn2D<double> >();
    }
};

// The six values set away from their defaults.
template <class Entry>
void fill(Entry& entry)
{
    // 0.5 is exact in binary, so the later equality check holds for a float and after a trip
    // through a text format.
    entry.setAlphaValue(0.5f);
    entry.setEventParentCount(3);
    entry.setOutOfFocus(1);
    entry.setForcedFocus(1);
    entry.setToolTipText("tip");
    entry.setMouseOnText("on");
}

// Must be kept in step with fill(). The checks are non-fatal, so one run reports every value that
// was lost.
template <class Entry>
void expectFilled(const Entry& entry)
{
    EXPECT_EQ(0.5f, entry.getAlphaValue());
    EXPECT_EQ(3u, entry.getEventParentCount());
    EXPECT_TRUE(entry.isOutOfFocus());
    EXPECT_TRUE(entry.hasForcedFocus());
    EXPECT_STREQ("tip", entry.getToolTipText().m_data);
    EXPECT_STREQ("on", entry.getMouseOnText().m_data);
}

} // namespace

TEST_F(WidgetItems, DefaultsAndIdentity)
{
    qor::WidgetItem2D<float> item;
    qor::WidgetColumn2D<double> column;
    EXPECT_EQ(1.0f, item.getAlphaValue());
    EXPECT_EQ(0u, column.getEventParentCount());
    EXPECT_FALSE(item.isOutOfFocus());
    EXPECT_FALSE(column.hasForcedFocus());
    EXPECT_STREQ("", item.getMouseOnText().m_data);
    EXPECT_STREQ("WidgetItem2D{float}", item.getClassName().m_data);
    EXPECT_STREQ("WidgetColumn2D{double}", column.getClassName().m_data);
    // The float and double variants share one class GUID and differ only in class name, so a GUID
    // lookup can't tell them apart.
    EXPECT_EQ(qor::WidgetItem2D<double>().getClassGUID(), item.getClassGUID());
    EXPECT_TRUE(item.findClassGUID(QOR_WIDGET_ITEM_2D_CLASS_GUID));
    EXPECT_TRUE(item.findClassGUID(QOR_VIEW_ITEM_2D_CLASS_GUID));
    // A column is no kind of widget item, although it carries the same six values.
    EXPECT_FALSE(column.findClassGUID(QOR_WIDGET_ITEM_2D_CLASS_GUID));
    EXPECT_EQ(nullptr, column.getVariableReferenceByPath(""));
    EXPECT_NE(nullptr, item.getWidgetItem2DReserved());
    EXPECT_NE(nullptr, column.getWidgetColumn2DReserved());
}

TEST_F(WidgetItems, RoundTripCloneAndCopyRule)
{
    qor::WidgetItem2D<float> item;
    qor::WidgetColumn2D<float> column;
    fill(item);
    fill(column);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        // The object read back belongs to the test, which releases it once the values are
        // compared.
        qor::WidgetItem2D<float>* readItem = projectTest::roundTrip<qor::WidgetItem2D<float> >(&item, format);
        ASSERT_NE(nullptr, readItem);
        expectFilled(*readItem);
        readItem->release();
        qor::WidgetColumn2D<float>* readColumn = projectTest::roundTrip<qor::WidgetColumn2D<float> >(&column, format);
        ASSERT_NE(nullptr, readColumn);
        expectFilled(*readColumn);
        readColumn->release();
    }
    qor::IObject* clone = item.clone();
    qor::WidgetItem2D<float>* copy = dynamic_cast<qor::WidgetItem2D<float>*>(clone);
    ASSERT_NE(nullptr, copy);
    expectFilled(*copy);
    // The clone needs reserved data of its own; sharing it would tie the two objects together.
    EXPECT_NE(item.getWidgetItem2DReserved(), copy->getWidgetItem2DReserved());
    clone->release();

    // The item's keys follow the view item's in the element pass.
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&item, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    // Each key must start after the one before it. With alphaValue at 120, an eventParentCount at
    // 90 would fail as 120 < 90.
    size_t last = 0;
    for (const char* key : {"<alphaValue", "<eventParentCount", "<outOfFocus", "<forcedFocus", "<toolTipText",
                            "<mouseOnText"}) {
        const size_t at = text.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        EXPECT_LT(last, at) << key;
        last = at;
    }

    // A double item has the same GUID but is still refused as a source. It holds defaults, so even
    // a partial copy would show in the filled item.
    qor::WidgetItem2D<double> other;
    EXPECT_EQ("void qor::WidgetItem2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object to copy "
              "from is not a WidgetItem2D{float} object, nothing is copied\n",
              objectTest::logOf([&] { item.copyUnsafe(&other); }));
    expectFilled(item);
    // The statement runs in a child process, whose stderr is matched against the pattern. dup2
    // sends stdout there too, so the message is found on either stream.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            column.getWidgetColumn2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::WidgetColumn2D<T>::copy_Backwards\\(const qor::WidgetColumn2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

TEST_F(WidgetItems, InstanceWidgetsTakeTheValuesOfDirtyEntries)
{
    qor::WidgetItem2D<float> item;
    qor::IInstanceElement2D<float>* instance = item.createInstanceElementToMatchItem();
    qor::IWidget2D<float>* widget = dynamic_cast<qor::IWidget2D<float>*>(instance);
    ASSERT_NE(nullptr, widget);
    EXPECT_TRUE(widget->getWidget2DReserved()->isLoaded());
    EXPECT_FALSE(widget->getWidget2DReserved()->consumeClientPageDirtiness());

    fill(item);
    // Clearing the flag after fill() overrides whatever the setters did to it. The call still
    // returns true while the widget keeps its alpha of 1, so the result doesn't tell whether
    // values were copied.
    item.setDirty(0);
    EXPECT_TRUE(item.copyVariablesToInstanceElement(widget));
    EXPECT_EQ(1.0f, widget->getAlphaValue());
    item.setDirty(1);
    EXPECT_TRUE(item.copyVariablesToInstanceElement(widget));
    EXPECT_EQ(0.5f, widget->getAlphaValue());
    EXPECT_EQ(3u, widget->getEventParentCount());
    EXPECT_TRUE(widget->hasForcedFocus());
    // The tool tip stays empty although the item holds "tip": this text isn't part of the
    // hand-over.
    EXPECT_STREQ("", widget->getToolTipText().m_data);
    // Not a widget, or none: nothing is handed over.
    qor::IElement2D<float>* plain = qor_createObject<qor::IElement2D<float> >();
    EXPECT_TRUE(item.copyVariablesToInstanceElement(plain));
    EXPECT_TRUE(item.copyVariablesToInstanceElement(nullptr));
    plain->release();
    instance->release();
}
