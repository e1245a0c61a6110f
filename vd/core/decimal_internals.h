// The representation of Decimal for its two implementation files, and the
// general route of its arithmetic.
//
// decimal.cpp computes with 64- and 128-bit integers whenever the operands
// and the exact intermediate result fit them, which is nearly always for
// prices, volumes and indicator values. decimal_wide.cpp computes every case
// with 256-bit integers; the shortcuts fall back to it and give the same
// value, scale and sign bit for bit, which tests check by holding one
// against the other.
#pragma once

#include "vd/core/decimal.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace vd {

__extension__ using Unsigned128 = unsigned __int128;

// Access to the representation.
struct DecimalInternals {
    static Unsigned128 mantissa(const Decimal& value)
    {
        return (static_cast<Unsigned128>(value.m_high) << 64) | (static_cast<std::uint64_t>(value.m_middle) << 32) |
            value.m_low;
    }
    static int scale(const Decimal& value) { return value.m_scale; }
    static bool isNegative(const Decimal& value) { return value.m_negative; }

    // A value from a mantissa and a scale of 0 to 28; throws DecimalOverflow
    // for a mantissa beyond 96 bits.
    static Decimal make(Unsigned128 mantissa, int scale, bool negative)
    {
        if ((mantissa >> 96) != 0)
            throw DecimalOverflow("Decimal overflow: the value is too large");
        Decimal result;
        result.m_low = static_cast<std::uint32_t>(mantissa);
        result.m_middle = static_cast<std::uint32_t>(mantissa >> 32);
        result.m_high = static_cast<std::uint32_t>(mantissa >> 64);
        result.m_scale = static_cast<std::uint8_t>(scale);
        result.m_negative = negative && mantissa != 0;
        return result;
    }
};

// Every operation by 256-bit integer steps, whatever the operands.
namespace decimal_wide {

// The exact value mantissa / 10^scale rounded half to even to at most 28
// significant digits and 28 places in one step; `inexact` says the exact
// value lies a little above it (a division's remainder).
Decimal round(Unsigned128 mantissa, int scale, bool negative, bool inexact);
Decimal withoutTrailingZeros(const Decimal& value);

Decimal add(const Decimal& left, const Decimal& right);
Decimal multiply(const Decimal& left, const Decimal& right);
// The divisor is not zero.
Decimal divide(const Decimal& left, const Decimal& right);
std::strong_ordering order(const Decimal& left, const Decimal& right);

Decimal fromBinary(double value, int significantDigits);
Decimal parse(QStringView text);
// The double nearest the magnitude.
double nearestDouble(const Decimal& value);
// Plain text into `out` (room for 64); returns its length.
int writePlainText(const Decimal& value, char* out);
// The text of a value from the `count` digits of its mantissa (most
// significant first), its scale and sign, without trailing fractional zeros,
// into `out` (room for 64); returns its length.
int writeDigitsAsText(const char* digits, int count, int scale, bool negative, char* out);
// `places` 0 to 28, below the value's scale.
Decimal rounded(const Decimal& value, int places);
Decimal truncated(const Decimal& value);

} // namespace decimal_wide

} // namespace vd
