#include "qor_pictureBox.h"

namespace qor {

QOR_DEFINE_PLAIN_CONTROL_WIDGET(PictureBoxWidget2D)

} // namespace qor
