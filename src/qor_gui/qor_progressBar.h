// qor::ProgressBarWidget2D<T>: a progress bar on a page as a typed widget with its own class name,
// class GUID and file identity. It has no properties of its own: what it shows comes from its skin,
// what it does from the base widget. Registered as "ProgressBarWidget2D{float}" and
// "ProgressBarWidget2D{double}".
#ifndef QOR_GUI_PROGRESS_BAR_H
#define QOR_GUI_PROGRESS_BAR_H

#include "qor_controlWidget.h"

namespace qor {

QOR_DECLARE_PLAIN_CONTROL_WIDGET(ProgressBarWidget2D, QOR_IPROGRESS_BAR_WIDGET2D_OPERATIONS)

} // namespace qor

#endif
