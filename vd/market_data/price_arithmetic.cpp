#include "vd/market_data/price_arithmetic.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace vd {

namespace {

// Exact room for seven digits shifted by up to 30 decimal places.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// Exact for floats from 1e-4 to below 1e7: the float times 10^k (k <= 10)
// needs at most 24 + 24 significant bits, so the product is exact in a
// double and its rounding to a whole number is the exact decimal rounding.
bool sevenDigitsFast(double magnitude, DecimalValue& out)
{
    if (!(magnitude >= 1e-4 && magnitude < 1e7))
        return false;
    // k such that the float times 10^k has seven digits before the point.
    int k = 0;
    double scaled = magnitude;
    while (scaled < 1e6) {
        scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(++k)];
    }
    out.mantissa = static_cast<std::int64_t>(std::nearbyint(scaled));
    out.exponent = -k;
    return true;
}

// Any float: the shortest correct route through the decimal text.
DecimalValue sevenDigitsFromText(double magnitude)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 6);
    DecimalValue out;
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            out.mantissa = out.mantissa * 10 + (*p - '0');
    int exponent = 0;
    if (p < result.ptr)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    out.exponent = exponent - 6;
    return out;
}

float floatFromText(Int128 mantissa, int exponent)
{
    char text[80];
    char* end = text + sizeof text;
    char* p = end;
    const bool negative = mantissa < 0;
    UInt128 digits = negative ? -static_cast<UInt128>(mantissa) : mantissa;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(digits % 10));
        digits /= 10;
    } while (digits != 0);
    if (negative)
        *--p = '-';
    char full[128];
    const std::size_t length = static_cast<std::size_t>(end - p);
    std::copy(p, end, full);
    char* tail = full + length;
    *tail++ = 'e';
    tail = std::to_chars(tail, full + sizeof full, exponent).ptr;
    float value = 0;
    if (std::from_chars(full, tail, value).ec == std::errc::result_out_of_range) {
        // Beyond the float's range: an infinity (which callers refuse to
        // store), or a zero when too small.
        const bool huge = exponent > 0;
        value = huge ? std::numeric_limits<float>::infinity() : 0.0f;
        return negative ? -value : value;
    }
    return value;
}

// The nearest float to mantissa x 10^exponent. The quick route divides in
// double precision (correctly rounded, both operands exact) and narrows to
// float; it falls back to the text route in the rare case where that double
// lies exactly halfway between two floats, where narrowing would round twice.
float nearestFloat(Int128 mantissa, int exponent)
{
    if (mantissa == 0)
        return 0.0f;
    const UInt128 magnitude = mantissa < 0 ? -static_cast<UInt128>(mantissa) : mantissa;
    if (magnitude < (static_cast<UInt128>(1) << 53) && exponent >= -22 && exponent <= 22) {
        const double whole = static_cast<double>(mantissa);
        const double value = exponent < 0 ? whole / kPowersOfTen[static_cast<std::size_t>(-exponent)]
                                          : whole * kPowersOfTen[static_cast<std::size_t>(exponent)];
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const bool halfway = (bits & ((std::uint64_t{1} << 29) - 1)) == (std::uint64_t{1} << 28);
        if (!halfway && std::fabs(value) >= std::numeric_limits<float>::min())
            return static_cast<float>(value);
    }
    return floatFromText(mantissa, exponent);
}

} // namespace

DecimalValue sevenDigitDecimal(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return {};
    const double magnitude = std::fabs(static_cast<double>(value));
    DecimalValue out;
    if (!sevenDigitsFast(magnitude, out))
        out = sevenDigitsFromText(magnitude);
    if (value < 0)
        out.mantissa = -out.mantissa;
    return out;
}

double sevenDigitValue(float value)
{
    // One operation on exact operands is correctly rounded; beyond the exact
    // powers of ten the decimal text is converted instead.
    const DecimalValue decimal = sevenDigitDecimal(value);
    const auto mantissa = static_cast<double>(decimal.mantissa);
    if (decimal.exponent >= -22 && decimal.exponent < 0)
        return mantissa / kPowersOfTen[static_cast<std::size_t>(-decimal.exponent)];
    if (decimal.exponent >= 0 && decimal.exponent <= 22)
        return mantissa * kPowersOfTen[static_cast<std::size_t>(decimal.exponent)];
    char text[64] = {};
    const auto mantissaEnd = std::to_chars(text, text + 30, decimal.mantissa).ptr;
    mantissaEnd[0] = 'e';
    const auto end = std::to_chars(mantissaEnd + 1, text + sizeof text, decimal.exponent).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}

float priceDifference(float later, float earlier)
{
    const DecimalValue a = sevenDigitDecimal(later);
    const DecimalValue b = sevenDigitDecimal(earlier);
    if (a.mantissa == 0)
        return nearestFloat(-static_cast<Int128>(b.mantissa), b.exponent);
    if (b.mantissa == 0)
        return nearestFloat(a.mantissa, a.exponent);
    const int exponent = std::min(a.exponent, b.exponent);
    const int shiftA = a.exponent - exponent;
    const int shiftB = b.exponent - exponent;
    // Seven digits shifted by up to 30 places still fit in 128 bits; beyond
    // that the smaller value cannot reach the float's precision.
    if (shiftA > 30)
        return nearestFloat(a.mantissa, a.exponent);
    if (shiftB > 30)
        return nearestFloat(-static_cast<Int128>(b.mantissa), b.exponent);
    Int128 scaleA = 1;
    Int128 scaleB = 1;
    for (int i = 0; i < shiftA; ++i)
        scaleA *= 10;
    for (int i = 0; i < shiftB; ++i)
        scaleB *= 10;
    return nearestFloat(a.mantissa * scaleA - b.mantissa * scaleB, exponent);
}

float sevenDigitFloat(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return static_cast<float>(value);
    // The shortest correct route: the decimal text of seven digits, read back.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
    float result = 0;
    if (std::from_chars(text, written.ptr, result).ec == std::errc())
        return result;
    // Beyond the float's range: infinity, or the float nearest a tiny value.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value > 0 ? 1 : -1));
    return static_cast<float>(value);
}

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

} // namespace vd
