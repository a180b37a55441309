// qor::PictureBoxWidget2D<T>: a picture on a page as a typed widget with its own class name, class
// GUID and file identity. It has no properties of its own: what it shows comes from its skin, what
// it does from the base widget. Registered as "PictureBoxWidget2D{float}" and
// "PictureBoxWidget2D{double}".
#ifndef QOR_GUI_PICTURE_BOX_H
#define QOR_GUI_PICTURE_BOX_H

#include "qor_controlWidget.h"

namespace qor {

QOR_DECLARE_PLAIN_CONTROL_WIDGET(PictureBoxWidget2D, QOR_IPICTURE_BOX_WIDGET2D_OPERATIONS)

} // namespace qor

#endif
