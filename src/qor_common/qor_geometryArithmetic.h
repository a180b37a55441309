// Scalar arithmetic of the geometry solvers, one template for every scalar type.
//
// Floating-point instances compute exactly as written, in T, one operation at a time. Integer
// instances never overflow or trap: sums wrap, products of percentages and proportions are formed
// in a wider type, quotients truncate toward zero, and a zero divisor gives 0.
#ifndef QOR_GEOMETRYARITHMETIC_H
#define QOR_GEOMETRYARITHMETIC_H

#include "qor_math.h"

#include <type_traits>

namespace qor {
namespace geometry_detail {

template <typename T> struct WiderInteger;
template <> struct WiderInteger<int> { typedef long Type; };
template <> struct WiderInteger<long> { typedef __int128 Type; };

template <typename T> struct Arithmetic {
    static constexpr bool isInteger = std::is_integral<T>::value;
    typedef math_detail::Scalar<T> N;

    static T add(T a, T b) { return (N(a) + b).v; }
    static T sub(T a, T b) { return (N(a) - b).v; }

    // a / 2: a * 0.5 for floats, truncation toward zero for integers (-5 gives -2).
    static T half(T a) {
        if constexpr (isInteger) return a / 2;
        else return a * T(0.5);
    }

    // a * b / 100, the product first.
    static T percent(T a, T b) { return multiplyDivide(a, b, T(100)); }

    // a * b / c, the product first; a zero divisor gives 0 rather than a trap or a NaN.
    static T multiplyDivide(T a, T b, T c) {
        if (c == 0) return T(0);
        if constexpr (isInteger) {
            typedef typename WiderInteger<T>::Type Wide;
            return T(Wide(a) * Wide(b) / Wide(c));
        } else {
            return a * b / c;
        }
    }

    // a * b > c * d, with the products exact for integers.
    static bool productGreater(T a, T b, T c, T d) {
        if constexpr (isInteger) {
            typedef typename WiderInteger<T>::Type Wide;
            return Wide(a) * Wide(b) > Wide(c) * Wide(d);
        } else {
            return a * b > c * d;
        }
    }
};

} // namespace geometry_detail
} // namespace qor

#endif
