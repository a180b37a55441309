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

// x on the grid of multiple: the quotient truncated toward zero, plus one when what was cut off is
// above one half (2.5 gives 2, 2.51 gives 3, -2.7 gives -2). A multiple that is 0, negative or not
// finite means no grid, and a quotient beyond the 64-bit range (or not a number) keeps x as it is.
inline double roundToMultiple(double x, double multiple)
{
    if (!(multiple > 0.0) || !std::isfinite(multiple)) return x;
    const double quotient = x / multiple;
    if (!(std::fabs(quotient) < 9.2e18)) return x;
    int64_t whole = static_cast<int64_t>(quotient);
    if (quotient - static_cast<double>(whole) > 0.5) ++whole;
    return multiple * static_cast<double>(whole);
}

// numerator / denominator for the percentages the controls publish: 0 when the denominator is 0,
// so that an empty range never puts an infinity or NaN into an aspect.
inline double percentOrZero(double numerator, double denominator)
{
    return denominator == 0.0 ? 0.0 : numerator / denominator;
}

} // namespace qor

#endif
