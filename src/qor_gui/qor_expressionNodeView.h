// qor::ExpressionNodeViewWidget2D<T> and qor::ExpressionNodeItem2D<T>: the view and the items a GUI
// page uses for expression nodes. Both are classes of their own (name, class GUID, companion) that
// add nothing to the list view and list item but the view's four icon-view defaults. Registered as
// "ExpressionNodeViewWidget2D{float}"/"{double}" and "ExpressionNodeItem2D{float}"/"{double}".
#ifndef QOR_GUI_EXPRESSION_NODE_VIEW_H
#define QOR_GUI_EXPRESSION_NODE_VIEW_H

#include "qor_tabStrip.h"

namespace qor {

template <typename T>
class ExpressionNodeViewWidget2D;
template <typename T>
class ExpressionNodeItem2D;

template <typename T>
using ExpressionNodeViewWidget2DCompanion =
    WidgetLevelCompanion<ExpressionNodeViewWidget2D<T>, IExpressionNodeViewWidget2D<T>,
                         ExpressionNodeViewWidget2DReserved<T> >;
template <typename T>
using ExpressionNodeItem2DCompanion =
    WidgetLevelCompanion<ExpressionNodeItem2D<T>, IExpressionNodeItem2D<T>, ExpressionNodeItem2DReserved<T>, bool_t>;

template <typename T>
class ExpressionNodeViewWidget2D : public ListViewWidget2D<T>, public virtual IExpressionNodeViewWidget2D<T> {
public:
    ExpressionNodeViewWidget2D();
    ~ExpressionNodeViewWidget2D() override;
    QOR_DECLARE_WIDGET_LEVEL(ExpressionNodeViewWidget2D)

    ExpressionNodeViewWidget2DReserved<T>* getExpressionNodeViewWidget2DReserved() const override;

    ExpressionNodeViewWidget2DCompanion<T>* m_expressionNodeViewWidget2DReserved;
};

template <typename T>
class ExpressionNodeItem2D : public ListItem2D<T>, public virtual IExpressionNodeItem2D<T> {
public:
    ExpressionNodeItem2D();
    ~ExpressionNodeItem2D() override;
    QOR_DECLARE_ITEM_LEVEL(ExpressionNodeItem2D)

    ExpressionNodeItem2DReserved<T>* getExpressionNodeItem2DReserved() const override;

    ExpressionNodeItem2DCompanion<T>* m_expressionNodeItem2DReserved;
};

extern template class ExpressionNodeViewWidget2D<float>;
extern template class ExpressionNodeViewWidget2D<double>;
extern template class ExpressionNodeItem2D<float>;
extern template class ExpressionNodeItem2D<double>;

} // namespace qor

#endif
