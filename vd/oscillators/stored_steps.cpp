#include "vd/oscillators/stored_steps.h"

#include "vd/core/wide_integer.h"

#include <array>
#include <bit>
#include <cmath>

namespace vd::oscillator_math::stored_steps {

namespace {

using wide_integer::Unsigned128;
using wide_integer::bitLength;
using wide_integer::powerOfTen;
constexpr int kDecimalDigits = 28;

Unsigned128 magnitude(Int128 value) { return value < 0 ? -static_cast<Unsigned128>(value) : static_cast<Unsigned128>(value); }

Int128 withSign(Unsigned128 value, bool negative)
{
    return negative ? -static_cast<Int128>(value) : static_cast<Int128>(value);
}

// value / divisor and its remainder for a divisor of 64 bits, by machine
// divisions of 128 by 64 bits.
Unsigned128 divide(Unsigned128 value, std::uint64_t divisor, std::uint64_t& remainder)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    // Mostly the quotient fits 64 bits: then one machine division does.
    const std::uint64_t highQuotient = high < divisor ? 0 : high / divisor;
    const std::uint64_t highRemainder = high < divisor ? high : high % divisor;
#if defined(__x86_64__)
    std::uint64_t lowQuotient = 0;
    __asm__("divq %[divisor]"
            : "=a"(lowQuotient), "=d"(remainder)
            : [divisor] "r"(divisor), "a"(static_cast<std::uint64_t>(value)), "d"(highRemainder));
#else
    const Unsigned128 rest = (static_cast<Unsigned128>(highRemainder) << 64) | static_cast<std::uint64_t>(value);
    const auto lowQuotient = static_cast<std::uint64_t>(rest / divisor);
    remainder = static_cast<std::uint64_t>(rest - static_cast<Unsigned128>(lowQuotient) * divisor);
#endif
    return (static_cast<Unsigned128>(highQuotient) << 64) | lowQuotient;
}

// units / 10^count and its remainder, for a quotient below 2^53, without a
// machine division (the slowest step of these values): the quotient
// estimated through doubles, within one of the true one, then put right by
// the remainder.
std::uint64_t divideByPowerOfTen(Unsigned128 units, int count, std::uint64_t& remainder)
{
    static constexpr auto kInverses = [] {
        std::array<double, 20> inverses{};
        double power = 1;
        for (double& inverse : inverses) {
            inverse = 1 / power;
            power *= 10;
        }
        return inverses;
    }();
    const double estimate = (static_cast<double>(static_cast<std::uint64_t>(units >> 64)) * 0x1p64 +
                             static_cast<double>(static_cast<std::uint64_t>(units))) *
        kInverses[static_cast<std::size_t>(count)];
    auto quotient = static_cast<std::int64_t>(estimate);
    const auto divisor = static_cast<Int128>(powerOfTen(count));
    Int128 rest = static_cast<Int128>(units) - static_cast<Int128>(quotient) * divisor;
    while (rest < 0) {
        --quotient;
        rest += divisor;
    }
    while (rest >= divisor) {
        ++quotient;
        rest -= divisor;
    }
    remainder = static_cast<std::uint64_t>(rest);
    return static_cast<std::uint64_t>(quotient);
}

// A whole number of units at scale 0 or more, as the decimal type holds it.
std::optional<Scaled> withoutNegativeScale(const Scaled& value)
{
    if (value.scale >= 0)
        return value;
    if (-value.scale > kDecimalDigits || magnitude(value.units) >= powerOfTen(kDecimalDigits + value.scale))
        return std::nullopt;
    return Scaled{value.units * static_cast<Int128>(powerOfTen(-value.scale)), 0};
}

// Within the decimal type's digits and places, so that no operation rounded.
bool heldExactly(const Scaled& value)
{
    return value.scale <= kDecimalDigits && magnitude(value.units) < powerOfTen(kDecimalDigits);
}

// The body of priceUnits, inlined into dayUnits, which takes three prices of
// every record. The float nearest a number of at most 7 digits lies closer
// to it than half a step of its 7th digit, so that number is the float's
// 7-digit rounding.
inline std::optional<std::int64_t> unitsOf(float price, int scale)
{
    static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    // Exact: a float's 24 bits times a power of ten of at most 20 bits.
    const double scaled = static_cast<double>(price) * kScales[scale];
    if (!(std::fabs(scaled) < 1e7))
        return std::nullopt;
    // The nearest whole number, halves to even, without a call: below 2^51,
    // adding 1.5 x 2^52 leaves no bits for a fraction.
    constexpr double kRounder = 0x1.8p52;
    const auto units = static_cast<std::int64_t>((scaled + kRounder) - kRounder);
    // The price is the float nearest the units when they lie closer to it
    // than half the float's spacing (every side of the comparison exact in
    // doubles). A price at the foot of its binary range, where the spacing
    // below is finer, and a distance of exactly half a spacing, take the
    // division instead.
    const auto bits = std::bit_cast<std::uint32_t>(price);
    const std::uint32_t exponent = (bits >> 23) & 0xffU;
    if (exponent != 0 && exponent != 0xffU && (bits & 0x7fffffU) != 0) {
        const double spacing = std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023 - 150) << 52);
        const double distance = 2 * std::fabs(scaled - static_cast<double>(units));
        const double limit = spacing * kScales[scale];
        if (distance < limit)
            return units;
        if (distance > limit)
            return std::nullopt;
    }
    if (static_cast<float>(static_cast<double>(units) / kScales[scale]) != price)
        return std::nullopt;
    return units;
}

} // namespace

std::optional<std::int64_t> priceUnits(float price, int scale) { return unitsOf(price, scale); }

std::optional<DayUnits> dayUnits(const PriceRecord& day)
{
    for (int scale = 2; scale <= 6; ++scale) {
        const auto high = unitsOf(day.High, scale);
        const auto low = high ? unitsOf(day.Low, scale) : std::nullopt;
        const auto close = low ? unitsOf(day.Close, scale) : std::nullopt;
        if (close)
            return DayUnits{*high, *low, *close, scale};
    }
    return std::nullopt;
}

std::optional<double> exactQuotient(std::int64_t offset, std::int64_t range)
{
    // The quotient q rounded to 28 digits moves by at most 5e-28 of q (or
    // 5e-29 absolute below 0.1); a quotient of whole numbers with a divisor
    // d lies at least q / (d 2^54) from a midpoint of two doubles, and is
    // never one while the dividend is below 2^53. So both round to one
    // double when d is at most 10^6, or at most 10^10 with q at least 0.1.
    const std::uint64_t dividend = offset < 0 ? 0 - static_cast<std::uint64_t>(offset) : static_cast<std::uint64_t>(offset);
    const std::uint64_t divisor = range < 0 ? 0 - static_cast<std::uint64_t>(range) : static_cast<std::uint64_t>(range);
    if (divisor == 0 || dividend >= (1ULL << 53))
        return std::nullopt;
    if (divisor > 1'000'000 && (divisor > 10'000'000'000ULL || dividend * 10 < divisor))
        return std::nullopt;
    return static_cast<double>(offset) / static_cast<double>(range);
}

std::optional<Scaled> throughDouble(const Scaled& value)
{
    const Unsigned128 units = magnitude(value.units);
    const int digits = wide_integer::decimalDigits(units);
    if (digits <= 15) // a 15-digit decimal comes back from its double unchanged
        return value.scale <= kDecimalDigits ? std::optional<Scaled>(value) : std::nullopt;
    const int dropped = digits - 15;
    if (dropped > 19)
        return std::nullopt;
    // The quotient keeps 15 digits.
    const auto divisor = static_cast<std::uint64_t>(powerOfTen(dropped));
    std::uint64_t remainder = 0;
    Unsigned128 kept = divideByPowerOfTen(units, dropped, remainder);
    // The double lies within half a unit of its last place, at most 2^-53
    // of the value: a tie of the 15th digit farther off than that rounds the
    // double as it rounds the value.
    const std::uint64_t half = divisor / 2;
    const std::uint64_t fromTie = remainder > half ? remainder - half : half - remainder;
    if (static_cast<Unsigned128>(fromTie) <= (units >> 53) + 1)
        return std::nullopt;
    if (remainder > half)
        ++kept;
    if (value.scale - dropped > kDecimalDigits)
        return std::nullopt;
    return Scaled{withSign(kept, value.units < 0), value.scale - dropped};
}

std::optional<Scaled> sum(const Scaled& left, const Scaled& right)
{
    auto a = withoutNegativeScale(left), b = withoutNegativeScale(right);
    if (!a || !b)
        return std::nullopt;
    if (a->scale < b->scale)
        std::swap(a, b);
    const int shift = a->scale - b->scale;
    if (shift > kDecimalDigits || magnitude(b->units) >= powerOfTen(kDecimalDigits - shift))
        return std::nullopt;
    const Scaled total{a->units + b->units * static_cast<Int128>(powerOfTen(shift)), a->scale};
    return heldExactly(total) ? std::optional<Scaled>(total) : std::nullopt;
}

std::optional<Scaled> product(const Scaled& left, std::int64_t factor)
{
    const auto a = withoutNegativeScale(left);
    if (!a || bitLength(magnitude(a->units)) + 64 > 126)
        return std::nullopt;
    const Scaled result{a->units * factor, a->scale};
    return heldExactly(result) ? std::optional<Scaled>(result) : std::nullopt;
}

Scaled fromDecimal(const Decimal& value)
{
    if (const auto scaled = value.toScaled())
        return Scaled{scaled->units, scaled->scale};
    // A mantissa beyond 63 bits, read from the plain text.
    Scaled wide;
    bool afterPoint = false;
    for (const QChar c : value.toString()) {
        if (c == u'.') {
            afterPoint = true;
        } else if (c.isDigit()) {
            wide.units = wide.units * 10 + c.digitValue();
            wide.scale += afterPoint ? 1 : 0;
        }
    }
    if (value.isNegative())
        wide.units = -wide.units;
    return wide;
}

Decimal toDecimal(const Scaled& value)
{
    const Scaled held = withoutNegativeScale(value).value_or(value);
    const Unsigned128 units = magnitude(held.units);
    const bool negative = held.units < 0;
    if ((units >> 63) == 0) {
        const auto small = static_cast<std::int64_t>(units);
        return Decimal::fromScaled(negative ? -small : small, held.scale);
    }
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ULL; // 10^19
    std::uint64_t low = 0;
    const Unsigned128 high = divide(units, kChunk, low);
    const Decimal whole = Decimal::fromScaled(static_cast<std::int64_t>(high), 0) *
            Decimal::fromScaled(static_cast<std::int64_t>(kChunk / 10), 0) * Decimal::fromInt64(10) +
        Decimal::fromScaled(static_cast<std::int64_t>(low >> 1), 0) * Decimal::fromInt64(2) +
        Decimal::fromInt64(static_cast<std::int64_t>(low & 1U));
    const Decimal result = whole * Decimal::fromScaled(1, held.scale);
    return negative ? -result : result;
}

} // namespace vd::oscillator_math::stored_steps
