// qor::SeparatorWidget2D<T>: a separator line on a page as a typed widget with its own class name,
// class GUID and file identity. It has no properties of its own: what it shows comes from its skin,
// what it does from the base widget. Registered as "SeparatorWidget2D{float}" and
// "SeparatorWidget2D{double}".
#ifndef QOR_GUI_SEPARATOR_H
#define QOR_GUI_SEPARATOR_H

#include "qor_controlWidget.h"

namespace qor {

QOR_DECLARE_PLAIN_CONTROL_WIDGET(SeparatorWidget2D, QOR_ISEPARATOR_WIDGET2D_OPERATIONS)

} // namespace qor

#endif
