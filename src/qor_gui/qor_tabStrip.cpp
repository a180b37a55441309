/*
 * Puts two thin levels on the list view classes: a strip that only changes defaults, and a tab
 * item that adds a page index and an exit button flag. Copies, resource GUID walks and aspect
 * updates of the strip pass through to the list view. The item's status and exit flag reach the
 * tab's button in copyVariablesToInstanceElement, and only while the item is dirty.
 */
#include "qor_tabStrip.h"

namespace qor {

namespace {

namespace keys {
QOR_SERIALIZED_KEY(pageIndex, "pageIndex")
QOR_SERIALIZED_KEY(exitButton, "exitButton")
QOR_SERIALIZED_KEY(exitHidden, "Buttons.Exit.Hidden")
} // namespace keys

} // namespace

// ---- the tab strip

template <typename T>
void TabStripWidget2D<T>::init_This()
{
    // Writes into fields of the list view, so it must run after the list view has set its own
    // defaults, or those would win.
    applyIconViewDefaults<T>(*this);
}

template <typename T>
void TabStripWidget2D<T>::release_This()
{
}

template <typename T>
void TabStripWidget2D<T>::copy_Backwards(const TabStripWidget2D<T>* p_src)
{
    assertCopySource(p_src);
    // Nothing follows the base copy: the strip's one own field is its companion, which stays with
    // its strip.
    ListViewWidget2D<T>::copy_Backwards(p_src);
}

template <typename T>
template <class Visit>
bool_t TabStripWidget2D<T>::visitKeys(Visit&)
{
    // No keys to visit counts as success.
    return 1;
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(TabStripWidget2D, ListViewWidget2D<T>, QOR_TAB_STRIP_WIDGET_2D_CLASS_GUID,
                               m_tabStripWidget2DReserved)

template <typename T>
void TabStripWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                        HashMultiSet<String, guid_t>& references) const
{
    ListViewWidget2D<T>::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void TabStripWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    ListViewWidget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

template <typename T>
bool_t TabStripWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    return ListViewWidget2D<T>::isAspectVariableAlreadyStored(name);
}

template <typename T>
void TabStripWidget2D<T>::updateUnfoldedAspect()
{
    ListViewWidget2D<T>::updateUnfoldedAspect();
    // Comes after the list view's update, so a variable written there would override the list
    // view's value.
    updateTabStripAspect();
}

template <typename T>
TabStripWidget2DReserved<T>* TabStripWidget2D<T>::getTabStripWidget2DReserved() const
{
    return m_tabStripWidget2DReserved;
}

// ---- the tab page item

template <typename T>
void TabPageItem2D<T>::init_This()
{
    // A new tab shows page 0; a tab without a page needs TAB_PAGE_INDEX_NONE set explicitly.
    m_pageIndex = 0;
    m_exitButton = 0;
}

template <typename T>
void TabPageItem2D<T>::release_This()
{
}

template <typename T>
void TabPageItem2D<T>::copy_Backwards(const TabPageItem2D<T>* p_src)
{
    assertCopySource(p_src);
    ListItem2D<T>::copy_Backwards(p_src);
    // A field added to the item belongs here, in init_This and in visitKeys, or copies and files
    // lose it.
    m_pageIndex = p_src->m_pageIndex;
    m_exitButton = p_src->m_exitButton;
}

template <typename T>
template <class Visit>
bool_t TabPageItem2D<T>::visitKeys(Visit& visit)
{
    // Stops at the first failure: if the page index fails, the exit flag is not visited.
    return visit(keys::pageIndex(), m_pageIndex) && visit(keys::exitButton(), element_fields::flag(m_exitButton));
}

QOR_DEFINE_ITEM_LEVEL_OVER_T(TabPageItem2D, ListItem2D<T>, QOR_TAB_PAGE_ITEM_2D_CLASS_GUID, m_tabPageItem2DReserved)

template <typename T>
bool_t TabPageItem2D<T>::copyVariablesToInstanceElement(IElement* element) const
{
    // A clean item returns success untouched, so a new exit flag waits until something else marks
    // the item dirty.
    if (!this->getTLIObject()->isDirty()) return 1;
    IButtonWidget2D<T>* button = this->asButton(element);
    if (button == nullptr) return ListItem2D<T>::copyVariablesToInstanceElement(element);
    int32_t rank = 0;
    switch (this->getStatus()) {
    case ListItem2DStatusEnum::NORMAL: button->setStatus(ButtonWidget2DStatusEnum::NORMAL); break;
    case ListItem2DStatusEnum::CHECK:
        button->setStatus(ButtonWidget2DStatusEnum::CHECK);
        rank = 1;
        break;
    // Other statuses leave the button's status as it was and keep rank 0.
    default: break;
    }
    // The variable means hidden and the flag means shown, hence the negation: flag 1 writes 0.
    button->setAspectVariableValueBool(keys::exitHidden(), !m_exitButton);
    // Written on each dirty copy, so a tab that loses its check drops from rank 1 to 0.
    button->setDrawOrderRank(rank);
    return ListItem2D<T>::copyVariablesToInstanceElement(element);
}

// The two setters only store: no aspect variable, no dirty mark.
template <typename T>
uint32_t TabPageItem2D<T>::getPageIndex() const
{
    return m_pageIndex;
}

template <typename T>
void TabPageItem2D<T>::setPageIndex(uint32_t value)
{
    m_pageIndex = value;
}

template <typename T>
bool_t TabPageItem2D<T>::hasExitButton() const
{
    return m_exitButton;
}

template <typename T>
void TabPageItem2D<T>::setExitButton(bool_t value)
{
    m_exitButton = value;
}

template <typename T>
TabPageItem2DReserved<T>* TabPageItem2D<T>::getTabPageItem2DReserved() const
{
    return m_tabPageItem2DReserved;
}

// The header declares these as extern templates, so other files link against the code made here;
// another T needs a line in both places.
template class TabStripWidget2D<float>;
template class TabStripWidget2D<double>;
template class TabPageItem2D<float>;
template class TabPageItem2D<double>;

} // namespace qor
