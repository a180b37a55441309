/*
 * Checks that the expression node view and its item behave as a list view and a list item with
 * class identities of their own. For the view, four settings are folded into one short string,
 * which is compared after construction, clear, copying and loading. Both types go through each
 * file format and must end fatally when their companion is given null to copy.
 */
#include "../qor_core/object_test_support.h"
#include "list_view_test_support.h"
#include "qor_expressionNodeView.h"
#include "window_test_support.h"

#include <unistd.h>

namespace {

using qor::ExpressionNodeItem2D;
using qor::ExpressionNodeViewWidget2D;
using qor::ListViewWidget2DBehaviorEnum;

class ExpressionNodeViews : public guiTest::StartedListViews {
protected:
    void SetUp() override
    {
        StartedListViews::SetUp();
        qor_addObjectAllocator<ExpressionNodeViewWidget2D<float> >();
        qor_addObjectAllocator<ExpressionNodeViewWidget2D<double> >();
        qor_addObjectAllocator<ExpressionNodeItem2D<float> >();
        qor_addObjectAllocator<ExpressionNodeItem2D<double> >();
    }
};

// One digit per setting, in the order behavior, irregular items, horizontal scroll, vertical
// scroll. "0100" is thus behavior 0 with irregular items and no scrolling. It takes the base list
// view, so the derived view can be passed directly.
template <typename T>
std::string iconViewFlags(const qor::ListViewWidget2D<T>& view)
{
    return std::to_string(static_cast<int>(view.getBehavior())) + std::to_string(view.hasIrregularItems()) +
           std::to_string(view.hasHScroll()) + std::to_string(view.hasVScroll());
}

} // namespace

TEST_F(ExpressionNodeViews, ViewDefaultsResetsAndFiles)
{
    ExpressionNodeViewWidget2D<double> view;
    EXPECT_EQ("0100", iconViewFlags(view));
    EXPECT_TRUE(view.findClassGUID(QOR_EXPRESSION_NODE_VIEW_WIDGET_2D_CLASS_GUID));
    EXPECT_TRUE(view.findClassGUID(QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID));
    EXPECT_FALSE(view.findClassGUID(QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID));
    // Moves two settings off their defaults first, so that clear has something to reset.
    view.setBehavior(ListViewWidget2DBehaviorEnum::ROWS_COLUMNS);
    view.setHScroll(1);
    view.clear();
    EXPECT_EQ("0100", iconViewFlags(view));

    // ROWS turns the first digit into 1. That is the only difference from a fresh view, and it
    // shows whether copies and files really carried the setting.
    view.setBehavior(ListViewWidget2DBehaviorEnum::ROWS);
    ExpressionNodeViewWidget2D<double> copy;
    copy.copyUnsafe(&view);
    EXPECT_EQ("1100", iconViewFlags(copy));

    EXPECT_NE(std::string::npos, guiTest::xmlOf(&view).find("class=\"ExpressionNodeViewWidget2D{double}\""));
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        ExpressionNodeViewWidget2D<double>* read =
            projectTest::roundTrip<ExpressionNodeViewWidget2D<double> >(&view, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ("1100", iconViewFlags(*read));
        read->release();
    }
    // The view still has behavior 1, but with the four keys taken out of the file the loaded view
    // must fall back to its defaults.
    ExpressionNodeViewWidget2D<double>* read = guiTest::loadWithout<ExpressionNodeViewWidget2D<double> >(
        &view, {"behavior", "irregularItems", "hScroll", "vScroll"});
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("0100", iconViewFlags(*read));
    read->release();
    // The null is given to the companion, and the expected text names the view's own
    // copy_Backwards with T = double.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            view.getExpressionNodeViewWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::ExpressionNodeViewWidget2D<T>::copy_Backwards\\(const qor::ExpressionNodeViewWidget2D<T>\\*\\) "
        "\\[with T = double\\]: assert\\(p_src != NULL\\)");
}

TEST_F(ExpressionNodeViews, ItemsAreListItemsOfTheirOwnClass)
{
    ExpressionNodeItem2D<float> item;
    item.setText("node");
    EXPECT_TRUE(item.findClassGUID(QOR_EXPRESSION_NODE_ITEM_2D_CLASS_GUID));
    EXPECT_TRUE(item.findClassGUID(QOR_LIST_ITEM_2D_CLASS_GUID));
    EXPECT_STREQ("ExpressionNodeItem2D{float}", item.getClassName().m_data);
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        ExpressionNodeItem2D<float>* read = projectTest::roundTrip<ExpressionNodeItem2D<float> >(&item, format);
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ("node", read->getText().m_data);
        read->release();
    }
    qor::ListItem2D<float> plain;
    plain.setText("plain");
    // A plain list item is only the base class of a node item, so the copy is refused and "node"
    // stays. logOf catches the message here, and its text is not compared.
    objectTest::logOf([&] { item.copyUnsafe(&plain); });
    EXPECT_STREQ("node", item.getText().m_data);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            item.getExpressionNodeItem2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::ExpressionNodeItem2D<T>::copy_Backwards\\(const qor::ExpressionNodeItem2D<T>\\*\\) \\[with T = "
        "float\\]: assert\\(p_src != NULL\\)");
}
