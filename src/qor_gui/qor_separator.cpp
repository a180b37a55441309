/*
 * Defines the separator widget through one macro, without further code.
 */
#include "qor_separator.h"

namespace qor {

QOR_DEFINE_PLAIN_CONTROL_WIDGET(SeparatorWidget2D)

} // namespace qor
