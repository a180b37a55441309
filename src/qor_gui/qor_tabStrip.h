// qor::TabStripWidget2D<T>: a list view whose items are tabs and whose client pages are the pages
// the tabs show; it changes only four list view defaults. qor::TabPageItem2D<T>: a list item with
// the index of the page its tab shows and an exit button flag, which decorates the tab's button.
// The GUI engine switches pages, reorders tabs and reports exits. Registered as
// "TabStripWidget2D{float}"/"{double}" and "TabPageItem2D{float}"/"{double}".
#ifndef QOR_GUI_TAB_STRIP_H
#define QOR_GUI_TAB_STRIP_H

#include "qor_listItem.h"
#include "qor_listView.h"
#include "qor_widgetLevel.h"

namespace qor {

// The defaults of the views that show their items as icons of their own size without scroll bars
// (the tab strip and the expression node view), stored straight into the list view's properties:
// they reach the aspect at its next full update.
template <typename T>
void applyIconViewDefaults(ListViewWidget2D<T>& view)
{
    view.m_behavior = ListViewWidget2DBehaviorEnum::ICONS;
    view.m_irregularItems = 1;
    view.m_hScroll = 0;
    view.m_vScroll = 0;
}

template <typename T>
class TabStripWidget2D;
template <typename T>
class TabPageItem2D;

template <typename T>
using TabStripWidget2DCompanion =
    WidgetLevelCompanion<TabStripWidget2D<T>, ITabStripWidget2D<T>, TabStripWidget2DReserved<T> >;
template <typename T>
using TabPageItem2DCompanion =
    WidgetLevelCompanion<TabPageItem2D<T>, ITabPageItem2D<T>, TabPageItem2DReserved<T>, bool_t>;

// The value of a page index that shows no page: pressing its tab keeps the current page.
const uint32_t TAB_PAGE_INDEX_NONE = 0xFFFFFFFEu;

template <typename T>
class TabStripWidget2D : public ListViewWidget2D<T>, public virtual ITabStripWidget2D<T> {
public:
    TabStripWidget2D();
    ~TabStripWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(TabStripWidget2D)

    TabStripWidget2DReserved<T>* getTabStripWidget2DReserved() const override;

    // Writes nothing: the tab strip has no aspect variables of its own.
    void updateTabStripAspect() {}

    TabStripWidget2DCompanion<T>* m_tabStripWidget2DReserved;
};

template <typename T>
class TabPageItem2D : public ListItem2D<T>, public virtual ITabPageItem2D<T> {
public:
    TabPageItem2D();
    ~TabPageItem2D() override;
    QOR_DECLARE_ITEM_LEVEL(TabPageItem2D)

    QOR_ITAB_PAGE_ITEM2D_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)
    // While dirty, the tab's button: its status and draw-order rank from the item's status (a
    // checked tab in front), its exit button shown by the flag; then the list item's copy.
    bool_t copyVariablesToInstanceElement(IElement* element) const override;

    uint32_t m_pageIndex;
    bool_t m_exitButton;
    TabPageItem2DCompanion<T>* m_tabPageItem2DReserved;
};

extern template class TabStripWidget2D<float>;
extern template class TabStripWidget2D<double>;
extern template class TabPageItem2D<float>;
extern template class TabPageItem2D<double>;

} // namespace qor

#endif
