/*
 * Gives expression nodes a view and an item class of their own on top of the list view and list
 * item, with almost no behaviour added. Each of the two levels holds a companion pointer and no
 * other field, so copying and the view's GUID and aspect operations go straight on to the list
 * base. What is left is the view's set of icon-view defaults, and key visitors with nothing to
 * visit.
 */
#include "qor_expressionNodeView.h"

namespace qor {

// ---- the view

template <typename T>
void ExpressionNodeViewWidget2D<T>::init_This()
{
    // During construction the list view base is finished before this level starts, so these
    // defaults win over values the base chose for the same properties.
    applyIconViewDefaults<T>(*this);
}

template <typename T>
void ExpressionNodeViewWidget2D<T>::release_This()
{
}

template <typename T>
void ExpressionNodeViewWidget2D<T>::copy_Backwards(const ExpressionNodeViewWidget2D<T>* p_src)
{
    // The source is checked before the base copy gets it. The companion pointer is not copied,
    // since each view keeps its own.
    assertCopySource(p_src);
    ListViewWidget2D<T>::copy_Backwards(p_src);
}

template <typename T>
template <class Visit>
bool_t ExpressionNodeViewWidget2D<T>::visitKeys(Visit&)
{
    // With no keys at this level the answer is 1, as 0 would end a chain of visits joined with &&.
    return 1;
}

QOR_DEFINE_WIDGET_LEVEL_OVER_T(ExpressionNodeViewWidget2D, ListViewWidget2D<T>,
                               QOR_EXPRESSION_NODE_VIEW_WIDGET_2D_CLASS_GUID, m_expressionNodeViewWidget2DReserved)

template <typename T>
void ExpressionNodeViewWidget2D<T>::collectResourceGUIDReferences(bool_t recursive,
                                                                  HashMultiSet<String, guid_t>& references) const
{
    ListViewWidget2D<T>::collectResourceGUIDReferences(recursive, references);
}

template <typename T>
void ExpressionNodeViewWidget2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    ListViewWidget2D<T>::replaceGUIDsWhereAvailable(recursive, oldToNew);
}

template <typename T>
bool_t ExpressionNodeViewWidget2D<T>::isAspectVariableAlreadyStored(const String& name)
{
    return ListViewWidget2D<T>::isAspectVariableAlreadyStored(name);
}

template <typename T>
void ExpressionNodeViewWidget2D<T>::updateUnfoldedAspect()
{
    ListViewWidget2D<T>::updateUnfoldedAspect();
}

template <typename T>
ExpressionNodeViewWidget2DReserved<T>* ExpressionNodeViewWidget2D<T>::getExpressionNodeViewWidget2DReserved() const
{
    return m_expressionNodeViewWidget2DReserved;
}

// ---- the item

template <typename T>
void ExpressionNodeItem2D<T>::init_This()
{
}

template <typename T>
void ExpressionNodeItem2D<T>::release_This()
{
}

template <typename T>
void ExpressionNodeItem2D<T>::copy_Backwards(const ExpressionNodeItem2D<T>* p_src)
{
    assertCopySource(p_src);
    ListItem2D<T>::copy_Backwards(p_src);
}

template <typename T>
template <class Visit>
bool_t ExpressionNodeItem2D<T>::visitKeys(Visit&)
{
    return 1;
}

QOR_DEFINE_ITEM_LEVEL_OVER_T(ExpressionNodeItem2D, ListItem2D<T>, QOR_EXPRESSION_NODE_ITEM_2D_CLASS_GUID,
                             m_expressionNodeItem2DReserved)

template <typename T>
ExpressionNodeItem2DReserved<T>* ExpressionNodeItem2D<T>::getExpressionNodeItem2DReserved() const
{
    return m_expressionNodeItem2DReserved;
}

template class ExpressionNodeViewWidget2D<float>;
template class ExpressionNodeViewWidget2D<double>;
template class ExpressionNodeItem2D<float>;
template class ExpressionNodeItem2D<double>;

} // namespace qor
