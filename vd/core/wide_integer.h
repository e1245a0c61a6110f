// Unsigned 128-bit integers as the exact decimal steps use them: the powers
// of ten that fit, the bit length and the count of decimal digits.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vd::wide_integer {

__extension__ using Unsigned128 = unsigned __int128;

inline constexpr int kMostDigits = 38; // 10^38 < 2^128 < 10^39

// 10^0 to 10^38.
inline constexpr auto kPowersOfTen = [] {
    std::array<Unsigned128, kMostDigits + 1> powers{};
    Unsigned128 power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr Unsigned128 powerOfTen(int exponent) { return kPowersOfTen[static_cast<std::size_t>(exponent)]; }

constexpr int bitLength(Unsigned128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// The count of decimal digits (0 for 0).
constexpr int decimalDigits(Unsigned128 value)
{
    const int bits = bitLength(value);
    if (bits == 0)
        return 0;
    // value >= 2^(bits-1) has at least floor((bits-1) * log10(2)) + 1 digits.
    int digits = (bits - 1) * 30103 / 100000 + 1;
    while (digits <= kMostDigits && value >= powerOfTen(digits))
        ++digits;
    return digits;
}

} // namespace vd::wide_integer
