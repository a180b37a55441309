#include "qor_progressBar.h"

namespace qor {

QOR_DEFINE_PLAIN_CONTROL_WIDGET(ProgressBarWidget2D)

} // namespace qor
