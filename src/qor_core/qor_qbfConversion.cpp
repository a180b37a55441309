// Numbers stored as one kind and read as another. One template from stored kind to requested kind
// serves the single reads and the array reads.
#include "qor_memory.h"
#include "qor_qbf.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace qor {

namespace {

// Truncation toward zero, saturated to the integer's range; NaN gives 0. The bounds are powers of
// two, exact in every floating type, so values near them compare exactly.
template <typename Integer, typename Real>
Integer truncateSaturated(Real value)
{
    if (value != value)
        return 0;
    const Real truncated = std::trunc(value);
    const int magnitudeBits = std::numeric_limits<Integer>::digits;
    const Real upperExclusive = std::ldexp(Real(1), magnitudeBits);
    const Real lower = std::is_signed<Integer>::value ? -upperExclusive : Real(0);
    if (truncated < lower)
        return std::numeric_limits<Integer>::min();
    if (truncated >= upperExclusive)
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(truncated);
}

template <RawTypeEnum To, RawTypeEnum From>
typename RawKind<To>::ValueType convertQbfValue(typename RawKind<From>::ValueType value)
{
    typedef typename RawKind<To>::ValueType Target;
    typedef typename RawKind<From>::ValueType Source;
    if constexpr (To == RAW_TYPE_BOOLEAN) {
        // NaN is not zero; -0.0 is.
        return value != 0 ? 1 : 0;
    } else if constexpr (From == RAW_TYPE_BOOLEAN) {
        return static_cast<Target>(value != 0 ? 1 : 0);
    } else if constexpr (std::is_integral<Target>::value && std::is_floating_point<Source>::value) {
        return truncateSaturated<Target>(value);
    } else {
        // Integers keep their low bits or extend by their own sign; integers and reals become the
        // nearest real (a UInt64 straight to Float, never through Double).
        return static_cast<Target>(value);
    }
}

template <RawTypeEnum To, RawTypeEnum From>
bool_t convertStoredValues(BinaryParser* parser, uint32_t count, typename RawKind<To>::ValueType* values)
{
    typedef typename RawKind<From>::ValueType Source;
    Source* stored = static_cast<Source*>(qor_malloc(static_cast<size_t>(count) * sizeof(Source)));
    if (!QbfKindReader<From>::readMany(parser, count, stored)) {
        qor_free(stored);
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i)
        values[i] = convertQbfValue<To, From>(stored[i]);
    qor_free(stored);
    return 1;
}

} // namespace

bool_t isQbfConvertibleType(uint8_t storedType)
{
    return storedType != RAW_TYPE_STRING && isRawValueKind(storedType);
}

template <RawTypeEnum Code>
bool_t parseCorrectIntVariableType(BinaryParser* parser, uint8_t storedType, typename RawKind<Code>::ValueType& value)
{
    switch (storedType) {
#define QOR_QBF_CONVERT_ONE(X, word, type, code, width) \
    case code: { \
        type stored; \
        if (!QbfKindReader<code>::readOne(parser, stored)) \
            return 0; \
        value = convertQbfValue<Code, code>(stored); \
        return 1; \
    }
        QOR_KINDS_FIXED_WIDTH(QOR_QBF_CONVERT_ONE, )
#undef QOR_QBF_CONVERT_ONE
    default:
        return 0;
    }
}

template <RawTypeEnum Code>
bool_t parseCorrectMultipleIntVariablesType(BinaryParser* parser, uint8_t storedType, uint32_t count,
                                            typename RawKind<Code>::ValueType* values)
{
    if (!isQbfConvertibleType(storedType) || count == 0)
        return 1;
    // The count comes from the data: the temporary buffer is made only for values that are there.
    const uint64_t width = getRawKindWidth(storedType);
    if (count > parser->getRemainingSize() / width) {
        QOR_LOG_WARNING("%u values of %lu bytes do not fit in the %lu bytes left", count,
                        static_cast<unsigned long>(width), static_cast<unsigned long>(parser->getRemainingSize()));
        return 0;
    }
    switch (storedType) {
#define QOR_QBF_CONVERT_MANY(X, word, type, code, width) \
    case code: \
        return convertStoredValues<Code, code>(parser, count, values);
        QOR_KINDS_FIXED_WIDTH(QOR_QBF_CONVERT_MANY, )
#undef QOR_QBF_CONVERT_MANY
    default:
        return 1;
    }
}

#define QOR_QBF_INSTANTIATE_CONVERSIONS(X, word, type, code, width) \
    template bool_t parseCorrectIntVariableType<code>(BinaryParser*, uint8_t, type&); \
    template bool_t parseCorrectMultipleIntVariablesType<code>(BinaryParser*, uint8_t, uint32_t, type*);
QOR_KINDS_FIXED_WIDTH(QOR_QBF_INSTANTIATE_CONVERSIONS, )
#undef QOR_QBF_INSTANTIATE_CONVERSIONS

} // namespace qor
