#include "qor_table.h"

namespace qor {

QOR_DEFINE_PLAIN_CONTROL_WIDGET(TableWidget2D)

} // namespace qor
