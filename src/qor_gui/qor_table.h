// qor::TableWidget2D<T>: a table on a page as a typed widget with its own class name, class GUID and
// file identity. It has no properties of its own: what it shows comes from its skin, what it does
// from the base widget. Registered as "TableWidget2D{float}" and "TableWidget2D{double}".
#ifndef QOR_GUI_TABLE_H
#define QOR_GUI_TABLE_H

#include "qor_controlWidget.h"

namespace qor {

QOR_DECLARE_PLAIN_CONTROL_WIDGET(TableWidget2D, QOR_ITABLE_WIDGET2D_OPERATIONS)

} // namespace qor

#endif
