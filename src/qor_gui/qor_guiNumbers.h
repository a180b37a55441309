// The one checked conversion of the GUI from a float or double to an integer: truncation toward
// zero, clamped to the target's range, NaN giving 0. Pages set values that no layout bounds (a bar
// with min < 0, a display scaling of 0), so no raw cast of such a value is defined behaviour.
#ifndef QOR_GUI_NUMBERS_H
#define QOR_GUI_NUMBERS_H

#include <cmath>
#include <cstdint>
#include <limits>

namespace qor {

template <typename Integer, typename T>
Integer truncateToInteger(T value)
{
    if (std::isnan(value)) return 0;
    const long double truncated = std::trunc(static_cast<long double>(value));
    if (truncated <= static_cast<long double>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    if (truncated >= static_cast<long double>(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(truncated);
}

// A value on the grid of multiple: the quotient truncated toward zero, plus one when its fraction
// is above one half (so positive halves round down and negative values go toward zero). A multiple
// of 0, a negative or not finite one, and a quotient beyond the 64-bit range leave the value as it is.
inline double roundToMultiple(double value, double multiple)
{
    if (!(multiple > 0) || !std::isfinite(multiple)) return value;
    const double quotient = value / multiple;
    if (!(std::fabs(quotient) < 9.2e18)) return value;
    double whole = std::trunc(quotient);
    if (quotient - whole > 0.5) whole += 1;
    return multiple * whole;
}

} // namespace qor

#endif
