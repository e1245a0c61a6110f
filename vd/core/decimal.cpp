// Decimal arithmetic and conversions by 64- and 128-bit integer steps where
// the operands and the exact intermediate result fit them; every other case
// takes the general route of decimal_wide.cpp, which gives the same results.
#include "vd/core/decimal_internals.h"
#include "vd/core/wide_integer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

namespace vd {

namespace {

using wide_integer::bitLength;
using wide_integer::decimalDigits;
using wide_integer::kPowersOfTen;
constexpr int kMostDigits128 = wide_integer::kMostDigits;

constexpr auto kPowerOfTenBits = [] {
    std::array<int, kMostDigits128 + 1> bits{};
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = bitLength(kPowersOfTen[i]);
    return bits;
}();

std::uint64_t powerOfTen64(int exponent) { return static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(exponent)]); }

int trailingZeroBits(Unsigned128 value)
{
    const auto low = static_cast<std::uint64_t>(value);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(value >> 64));
}

// value * 10^exponent when the product stays below 2^126, so that two such
// products still add up without overflow.
bool scaleUp(Unsigned128& value, int exponent)
{
    if (exponent == 0 || value == 0)
        return true;
    if (bitLength(value) + kPowerOfTenBits[static_cast<std::size_t>(exponent)] > 126)
        return false;
    value *= kPowersOfTen[static_cast<std::size_t>(exponent)];
    return true;
}

// (high * 2^64 + low) / divisor for high < divisor, so that the quotient
// has 64 bits: one machine division where there is one.
std::uint64_t divideNarrow(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder)
{
#if defined(__x86_64__)
    std::uint64_t quotient = 0;
    __asm__("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : [divisor] "r"(divisor), "a"(low), "d"(high));
    return quotient;
#else
    const Unsigned128 dividend = (static_cast<Unsigned128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend - static_cast<Unsigned128>(quotient) * divisor);
    return quotient;
#endif
}

// value / divisor and its remainder, by two 64-bit divisions.
Unsigned128 divideBy64(Unsigned128 value, std::uint64_t divisor, std::uint64_t& remainder)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const std::uint64_t highQuotient = high / divisor;
    const std::uint64_t lowQuotient = divideNarrow(high % divisor, static_cast<std::uint64_t>(value), divisor, remainder);
    return (static_cast<Unsigned128>(highQuotient) << 64) | lowQuotient;
}

// 5^k and its inverse modulo 2^64 (5^k * inverse = 1), for exact divisions
// by multiplication.
struct PowerOfFive {
    std::uint64_t power;
    std::uint64_t inverse;
};
constexpr PowerOfFive powerOfFive(int exponent)
{
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 5;
    std::uint64_t inverse = power; // right in the lowest 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - power * inverse;
    return {power, inverse};
}

constexpr auto kPowersOfFive = [] {
    std::array<PowerOfFive, 17> powers{};
    for (std::size_t i = 0; i < powers.size(); ++i)
        powers[i] = powerOfFive(static_cast<int>(i));
    return powers;
}();

// Drops the trailing zeros of `digits`, at most `most` of them, and returns
// their count: 16, 8, 4, 2 and 1 at a time, which covers any count below 32.
// 10^k divides the digits when 2^k does and the digits / 2^k times the
// inverse of 5^k is a whole number no larger than 2^64 / 5^k; that product is
// then the quotient.
int removeTrailingZeros(std::uint64_t& digits, int most)
{
    int removable = digits == 0 ? 0 : std::min(most, std::countr_zero(digits));
    int removed = 0;
    for (const int count : {16, 8, 4, 2, 1}) {
        if (removable < count)
            continue;
        const PowerOfFive five = kPowersOfFive[static_cast<std::size_t>(count)];
        const std::uint64_t quotient = (digits >> count) * five.inverse;
        if (quotient <= UINT64_MAX / five.power) {
            digits = quotient;
            removed += count;
            removable -= count;
        }
    }
    return removed;
}

// Drops the last `count` (1 to 38) digits, rounding half to even; `inexact`
// says the exact value lies a little above `value`.
Unsigned128 dropDigitsRounded(Unsigned128 value, int count, bool inexact)
{
    const Unsigned128 divisor = kPowersOfTen[static_cast<std::size_t>(count)];
    Unsigned128 quotient = 0, remainder = 0;
    if (count <= 19) {
        std::uint64_t narrowRemainder = 0;
        quotient = divideBy64(value, static_cast<std::uint64_t>(divisor), narrowRemainder);
        remainder = narrowRemainder;
    } else {
        quotient = value / divisor;
        remainder = value - quotient * divisor;
    }
    const Unsigned128 half = divisor / 2;
    if (remainder > half || (remainder == half && (inexact || (quotient & 1U) != 0)))
        ++quotient;
    return quotient;
}

// 2^exponent for an exponent whose power is a normal double.
double powerOfTwo(int exponent) { return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52); }

// The shortcuts. Each gives up (std::nullopt) where its integers would not
// hold the exact intermediate result.
struct DecimalShortcuts {
    using In = DecimalInternals;

    // As decimal_wide::round.
    static Decimal round(Unsigned128 mantissa, int scale, bool negative, bool inexact)
    {
        const int toDrop = std::max({0, decimalDigits(mantissa) - Decimal::kSignificantDigits, scale - Decimal::kMaxScale});
        if (toDrop > kMostDigits128 || scale - toDrop < 0) // a large whole number
            return decimal_wide::round(mantissa, scale, negative, inexact);
        if (toDrop > 0) {
            mantissa = dropDigitsRounded(mantissa, toDrop, inexact);
            scale -= toDrop;
        }
        return In::make(mantissa, scale, negative);
    }

    static Decimal withoutTrailingZeros(const Decimal& value)
    {
        Unsigned128 mantissa = In::mantissa(value);
        if (mantissa == 0)
            return {};
        // 10^k divides the mantissa only where 2^k does.
        int removable = std::min(In::scale(value), trailingZeroBits(mantissa));
        if (removable == 0)
            return value;
        int scale = In::scale(value);
        if ((mantissa >> 64) != 0) {
            // The lowest 19 digits hold every zero to remove, or are all
            // zeros and leave a quotient of 64 bits.
            constexpr int kChunk = 19;
            std::uint64_t lowDigits = 0;
            const Unsigned128 high = divideBy64(mantissa, powerOfTen64(kChunk), lowDigits);
            if (lowDigits != 0 || removable < kChunk) {
                const int count = lowDigits == 0 ? removable : removeTrailingZeros(lowDigits, removable);
                std::uint64_t remainder = 0;
                return In::make(divideBy64(mantissa, powerOfTen64(count), remainder), scale - count,
                                In::isNegative(value));
            }
            mantissa = high;
            scale -= kChunk;
            removable -= kChunk;
        }
        auto digits = static_cast<std::uint64_t>(mantissa);
        scale -= removeTrailingZeros(digits, removable);
        return In::make(digits, scale, In::isNegative(value));
    }

    static std::optional<Decimal> add(const Decimal& left, const Decimal& right)
    {
        const int scale = std::max(In::scale(left), In::scale(right));
        Unsigned128 a = In::mantissa(left), b = In::mantissa(right);
        if (!scaleUp(a, scale - In::scale(left)) || !scaleUp(b, scale - In::scale(right)))
            return std::nullopt;
        if (In::isNegative(left) == In::isNegative(right))
            return round(a + b, scale, In::isNegative(left), false);
        if (a >= b)
            return round(a - b, scale, In::isNegative(left), false);
        return round(b - a, scale, In::isNegative(right), false);
    }

    static std::optional<Decimal> multiply(const Decimal& left, const Decimal& right)
    {
        const Unsigned128 a = In::mantissa(left), b = In::mantissa(right);
        if (bitLength(a) + bitLength(b) > 128)
            return std::nullopt;
        return round(a * b, In::scale(left) + In::scale(right), In::isNegative(left) != In::isNegative(right), false);
    }

    // Both operands non-zero. The quotient of the dividend scaled by
    // 10^extraDigits, which has 29 or 30 digits, by long division in steps of
    // up to 19 digits: each step divides a remainder below the divisor
    // times 10^19, which 128 bits hold while the divisor has 64 bits.
    static std::optional<Decimal> divide(const Decimal& left, const Decimal& right)
    {
        const Unsigned128 dividend = In::mantissa(left), wideDivisor = In::mantissa(right);
        if ((wideDivisor >> 64) != 0)
            return std::nullopt;
        const auto divisor = static_cast<std::uint64_t>(wideDivisor);
        const int extraDigits = 29 + decimalDigits(divisor) - decimalDigits(dividend);
        std::uint64_t remainder = 0;
        Unsigned128 quotient = divideBy64(dividend, divisor, remainder);
        for (int digits = extraDigits; digits > 0;) {
            const int step = std::min(digits, 19);
            const Unsigned128 part = static_cast<Unsigned128>(remainder) * powerOfTen64(step);
            const std::uint64_t partQuotient =
                divideNarrow(static_cast<std::uint64_t>(part >> 64), static_cast<std::uint64_t>(part), divisor, remainder);
            quotient = quotient * powerOfTen64(step) + partQuotient;
            digits -= step;
        }
        const Decimal result = round(quotient, In::scale(left) - In::scale(right) + extraDigits,
                                     In::isNegative(left) != In::isNegative(right), remainder != 0);
        return withoutTrailingZeros(result);
    }

    static std::optional<std::strong_ordering> orderOfMagnitudes(const Decimal& left, const Decimal& right)
    {
        const int scale = std::max(In::scale(left), In::scale(right));
        Unsigned128 a = In::mantissa(left), b = In::mantissa(right);
        if (!scaleUp(a, scale - In::scale(left)) || !scaleUp(b, scale - In::scale(right)))
            return std::nullopt;
        return a <=> b;
    }

    // A positive normal double rounded half to even to `significantDigits`
    // (7 or 15) with at most 22 places and at least 1: magnitude =
    // integer * 2^-shift, so the digits are integer * 10^scale shifted right,
    // with the shifted-out bits deciding the rounding. The scale is the one
    // that gives exactly `significantDigits` digits before rounding; its
    // estimate from the binary exponent is corrected by a step or two.
    static std::optional<Decimal> scaledBinary(double magnitude, int significantDigits)
    {
        const auto bits = std::bit_cast<std::uint64_t>(magnitude);
        const int biasedExponent = static_cast<int>(bits >> 52);
        if (biasedExponent == 0) // subnormal
            return std::nullopt;
        const std::uint64_t integer = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
        const int exponent = biasedExponent - 1022; // magnitude in [2^(exponent-1), 2^exponent)
        const int shift = 53 - exponent;
        if (shift < 1 || shift > 127)
            return std::nullopt;
        // floor((exponent - 1) * log10(2)): floor(log10(magnitude)) or one less.
        int scale = significantDigits - 1 - (((exponent - 1) * 78913) >> 18);
        const std::uint64_t lowest = powerOfTen64(significantDigits - 1), limit = powerOfTen64(significantDigits);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (scale < 1 || scale > 22) // 2^53 * 10^22 < 2^127
                return std::nullopt;
            const Unsigned128 scaled = static_cast<Unsigned128>(integer) * kPowersOfTen[static_cast<std::size_t>(scale)];
            const Unsigned128 truncated = scaled >> shift;
            if (truncated >= limit || truncated < lowest) {
                scale += truncated >= limit ? -1 : 1;
                continue;
            }
            auto digits = static_cast<std::uint64_t>(truncated);
            const bool half = ((scaled >> (shift - 1)) & 1U) != 0;
            const bool sticky = (scaled & ((static_cast<Unsigned128>(1) << (shift - 1)) - 1)) != 0;
            if (half && (sticky || (digits & 1U) != 0))
                ++digits;
            scale -= removeTrailingZeros(digits, scale);
            return In::make(digits, scale, false);
        }
        return std::nullopt;
    }

    static Decimal fromBinary(double value, int significantDigits)
    {
        if (std::isfinite(value) && value != 0) {
            if (const auto scaled = scaledBinary(std::fabs(value), significantDigits))
                return value < 0 ? -*scaled : *scaled;
        }
        return decimal_wide::fromBinary(value, significantDigits);
    }

    // The double nearest mantissa / 10^scale: mantissa / 10^scale =
    // (mantissa * 2^shift / 5^scale) * 2^-(shift + scale), with the mantissa
    // shifted to a full 128 bits and divided by 5^scale (in two steps beyond
    // 5^27, the largest power below 2^64, as the floor of a floor is the
    // floor of the quotient). The quotient keeps at least 61 bits; it is
    // rounded half to even to 53 with the remainders as a sticky bit.
    static double nearestDouble(const Decimal& value)
    {
        Unsigned128 mantissa = In::mantissa(value);
        if (mantissa == 0)
            return 0.0;
        const int scale = In::scale(value), shift = 128 - bitLength(mantissa);
        mantissa <<= shift;
        std::uint64_t fives = 1;
        for (int i = 0; i < std::min(scale, 27); ++i)
            fives *= 5;
        std::uint64_t remainder = 0;
        Unsigned128 quotient = divideBy64(mantissa, fives, remainder);
        bool inexact = remainder != 0;
        if (scale > 27) {
            quotient = divideBy64(quotient, 5, remainder);
            inexact |= remainder != 0;
        }
        const int drop = bitLength(quotient) - 53;
        auto bits = static_cast<std::uint64_t>(quotient >> drop);
        const bool half = ((quotient >> (drop - 1)) & 1U) != 0;
        const bool sticky = (quotient & ((static_cast<Unsigned128>(1) << (drop - 1)) - 1)) != 0;
        if (half && (sticky || inexact || (bits & 1U) != 0))
            ++bits;
        // The value lies between 10^-28 and 2^96: the power and the product are normal doubles.
        return static_cast<double>(bits) * powerOfTwo(drop - shift - scale);
    }

    // Plain text of a mantissa below 10^38, as decimal_wide::writePlainText.
    static int writePlainText(const Decimal& value, char* out)
    {
        char digits[48];
        const int count = writeDigits(In::mantissa(value), digits);
        const int scale = In::scale(value);
        return decimal_wide::writeDigitsAsText(digits, count, scale, In::isNegative(value), out);
    }

    // The digits most significant first; zero gives "0".
    static int writeDigits(Unsigned128 value, char* out)
    {
        if ((value >> 64) == 0)
            return static_cast<int>(std::to_chars(out, out + 20, static_cast<std::uint64_t>(value)).ptr - out);
        const std::uint64_t chunk = powerOfTen64(19);
        const auto high = static_cast<std::uint64_t>(value / chunk);
        const auto low = static_cast<std::uint64_t>(value - static_cast<Unsigned128>(high) * chunk);
        char* at = std::to_chars(out, out + 20, high).ptr;
        char lowDigits[20];
        const int lowCount = static_cast<int>(std::to_chars(lowDigits, lowDigits + 20, low).ptr - lowDigits);
        at = std::fill_n(at, 19 - lowCount, '0');
        at = std::copy(lowDigits, lowDigits + lowCount, at);
        return static_cast<int>(at - out);
    }

    // Text of at most 38 digits, as decimal_wide::parse takes it: plain
    // digits with an optional "-" and ".", whole digits beyond 29 refused,
    // fractional digits beyond the 29th dropped and rounded.
    static std::optional<Decimal> parse(QStringView text)
    {
        const auto length = static_cast<std::size_t>(text.size());
        if (length > kMostDigits128)
            return std::nullopt;
        const char16_t* chars = text.utf16();
        const bool negative = length > 0 && chars[0] == u'-';
        Unsigned128 mantissa = 0;
        int scale = 0, digitCount = 0;
        bool pointSeen = false;
        for (std::size_t position = negative ? 1 : 0; position < length; ++position) {
            const char16_t c = chars[position];
            if (c == u'.' && !pointSeen) {
                pointSeen = true;
                continue;
            }
            if (c < u'0' || c > u'9')
                return std::nullopt; // the general route reports it
            ++digitCount;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - u'0');
            scale += pointSeen ? 1 : 0;
        }
        // No digit dropped, and no more whole digits than the general route takes.
        if (digitCount == 0 || scale > Decimal::kMaxScale + 1 || decimalDigits(mantissa) - scale > 29)
            return std::nullopt;
        if (scale <= Decimal::kMaxScale && (mantissa >> 96) == 0)
            return In::make(mantissa, scale, negative);
        return round(mantissa, scale, negative, false);
    }

    // `places` below the value's scale.
    static Decimal rounded(const Decimal& value, int places)
    {
        return In::make(dropDigitsRounded(In::mantissa(value), In::scale(value) - places, false), places,
                        In::isNegative(value));
    }
};

} // namespace

Decimal Decimal::fromInt64(std::int64_t value)
{
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return DecimalInternals::make(magnitude, 0, value < 0);
}

Decimal Decimal::fromScaled(std::int64_t mantissa, int scale)
{
    const std::uint64_t magnitude =
        mantissa < 0 ? 0 - static_cast<std::uint64_t>(mantissa) : static_cast<std::uint64_t>(mantissa);
    if (scale < 0 || scale > kMaxScale)
        throw DecimalError("Decimal scale outside 0 to 28");
    return DecimalInternals::make(magnitude, scale, mantissa < 0);
}

std::optional<Decimal::Scaled> Decimal::toScaled() const
{
    if (m_high != 0 || (m_middle >> 31) != 0)
        return std::nullopt;
    const auto units = static_cast<std::int64_t>((static_cast<std::uint64_t>(m_middle) << 32) | m_low);
    return Scaled{m_negative ? -units : units, m_scale};
}

Decimal Decimal::fromFloat(float value) { return DecimalShortcuts::fromBinary(value, 7); }

Decimal Decimal::fromDouble(double value) { return DecimalShortcuts::fromBinary(value, 15); }

Decimal Decimal::fromString(QStringView text)
{
    if (const auto parsed = DecimalShortcuts::parse(text))
        return *parsed;
    return decimal_wide::parse(text);
}

double Decimal::toDouble() const
{
    // A mantissa below 2^53 and a power of ten up to 10^22 are both exact
    // doubles, so one correctly rounded division gives the nearest double.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double magnitude = m_high == 0 && m_middle < (1U << 21) && m_scale <= 22
        ? static_cast<double>((static_cast<std::uint64_t>(m_middle) << 32) | m_low) / kExactPowers[m_scale]
        : DecimalShortcuts::nearestDouble(*this);
    return m_negative ? -magnitude : magnitude;
}

QString Decimal::toString() const
{
    char text[64];
    return QString::fromLatin1(text, DecimalShortcuts::writePlainText(*this, text));
}

Decimal Decimal::rounded(int places) const
{
    places = std::clamp(places, 0, kMaxScale);
    if (m_scale <= places)
        return *this;
    return DecimalShortcuts::rounded(*this, places);
}

Decimal Decimal::truncated() const
{
    const Unsigned128 mantissa = DecimalInternals::mantissa(*this) / kPowersOfTen[m_scale];
    return DecimalInternals::make(mantissa, 0, m_negative);
}

Decimal Decimal::operator-() const
{
    Decimal result = *this;
    result.m_negative = !m_negative && !isZero();
    return result;
}

Decimal operator+(const Decimal& left, const Decimal& right)
{
    if (const auto sum = DecimalShortcuts::add(left, right))
        return *sum;
    return decimal_wide::add(left, right);
}

Decimal operator-(const Decimal& left, const Decimal& right) { return left + -right; }

Decimal operator*(const Decimal& left, const Decimal& right)
{
    if (const auto product = DecimalShortcuts::multiply(left, right))
        return *product;
    return decimal_wide::multiply(left, right);
}

Decimal operator/(const Decimal& left, const Decimal& right)
{
    if (right.isZero())
        throw DecimalDivideByZero("Decimal division by zero");
    if (left.isZero())
        return {};
    if (const auto quotient = DecimalShortcuts::divide(left, right))
        return *quotient;
    return decimal_wide::divide(left, right);
}

bool operator==(const Decimal& left, const Decimal& right) { return (left <=> right) == 0; }

std::strong_ordering operator<=>(const Decimal& left, const Decimal& right)
{
    if (left.m_negative != right.m_negative)
        return left.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const auto magnitudes = DecimalShortcuts::orderOfMagnitudes(left, right);
    if (!magnitudes)
        return decimal_wide::order(left, right);
    return left.m_negative ? 0 <=> *magnitudes : *magnitudes;
}

} // namespace vd
