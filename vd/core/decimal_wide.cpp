/*
 * Carries out Decimal operations on 256-bit integers, so that intermediate results are exact and
 * rounding comes once, at the end. The functions in decimal_wide mostly pass straight to
 * WideRoute, which lifts 96-bit mantissas into Wide, computes on them as whole numbers and tracks
 * scale and sign separately. Arithmetic results go through round, which limits digits and places,
 * and then make, which rejects a mantissa beyond 96 bits. Binary values try three routes in turn:
 * one multiplication and shift, an exact decimal expansion, and text. Wide reports no overflow of
 * its own, so callers must bound their operands first.
 */
#include "vd/core/decimal_internals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace vd {

namespace {

// An unsigned integer of 256 bits for exact intermediate results. The
// largest that arithmetic needs is below 2^200: a product of two 96-bit
// mantissas, a mantissa scaled by up to 10^29 to align or to divide, or the
// up to 58 digits kept from a text.
class Wide {
public:
    static constexpr int kWords = 8;

    // Words 3 to 7 stay zero from the member initializer, so the result is a valid 96-bit value
    // without further clearing.
    static Wide ofWords(std::uint32_t low, std::uint32_t middle, std::uint32_t high)
    {
        Wide value;
        value.m_words[0] = low;
        value.m_words[1] = middle;
        value.m_words[2] = high;
        return value;
    }

    static Wide ofUnsigned(std::uint64_t value)
    {
        return ofWords(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 0);
    }

    static Wide of(Unsigned128 value)
    {
        Wide wide = ofWords(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32),
                            static_cast<std::uint32_t>(value >> 64));
        wide.m_words[3] = static_cast<std::uint32_t>(value >> 96);
        return wide;
    }

    // The lowest 128 bits.
    Unsigned128 low128() const
    {
        return (static_cast<Unsigned128>(m_words[3]) << 96) | (static_cast<Unsigned128>(m_words[2]) << 64) | low64();
    }

    // The index must be 0 to 7, with 0 the least significant word; it is not checked.
    std::uint32_t word(int index) const { return m_words[static_cast<std::size_t>(index)]; }
    void setWord(int index, std::uint32_t value) { m_words[static_cast<std::size_t>(index)] = value; }
    bool isZero() const
    {
        return std::all_of(m_words.begin(), m_words.end(), [](std::uint32_t w) { return w == 0; });
    }
    bool isOdd() const { return (m_words[0] & 1U) != 0; }
    // Words 3 to 7 hold bits 96 and up, so all of them must be zero for the value to fit a Decimal
    // mantissa.
    bool fits96Bits() const { return std::all_of(m_words.begin() + 3, m_words.end(), [](std::uint32_t w) { return w == 0; }); }

    // The index of the highest non-zero word, -1 for zero.
    int topWord() const
    {
        int i = kWords - 1;
        while (i >= 0 && m_words[static_cast<std::size_t>(i)] == 0)
            --i;
        return i;
    }

    int bitLength() const
    {
        // For 5 the top word is word 0 with 29 leading zeros, giving 0 * 32 + 32 - 29 = 3 bits.
        for (int i = kWords - 1; i >= 0; --i)
            if (m_words[static_cast<std::size_t>(i)] != 0)
                return i * 32 + 32 - std::countl_zero(m_words[static_cast<std::size_t>(i)]);
        return 0;
    }
    bool bit(int index) const { return ((m_words[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1U) != 0; }
    void setBit(int index) { m_words[static_cast<std::size_t>(index / 32)] |= 1U << (index % 32); }

    void multiplyBy(std::uint32_t factor, std::uint32_t addend = 0)
    {
        // The addend enters as the first carry, which lets a caller append a decimal digit in one
        // pass: 12 with factor 10 and addend 3 becomes 123. A carry out of the top word is
        // dropped, so the product must stay below 2^256.
        std::uint64_t carry = addend;
        for (auto& w : m_words) {
            const std::uint64_t product = static_cast<std::uint64_t>(w) * factor + carry;
            w = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }

    // Returns the remainder.
    std::uint32_t divideBy(std::uint32_t divisor)
    {
        // Schoolbook division from the top word down, in place. The remainder is always below the
        // divisor, so each partial quotient fits 32 bits. Zero has no top word, skips the loop and
        // returns 0. The divisor must not be zero.
        std::uint64_t remainder = 0;
        for (int i = topWord(); i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | m_words[static_cast<std::size_t>(i)];
            m_words[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<std::uint32_t>(remainder);
    }

    void add(const Wide& other)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < kWords; ++i) {
            const std::uint64_t sum = static_cast<std::uint64_t>(m_words[i]) + other.m_words[i] + carry;
            m_words[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }

    // Requires *this >= other.
    void subtract(const Wide& other)
    {
        // A word difference that goes below zero wraps around in 64 bits and sets bit 63, which is
        // read back as the borrow for the next word. If other were larger, the last borrow would
        // be lost and the result would wrap.
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < kWords; ++i) {
            const std::uint64_t difference = static_cast<std::uint64_t>(m_words[i]) - other.m_words[i] - borrow;
            m_words[i] = static_cast<std::uint32_t>(difference);
            borrow = (difference >> 63) & 1U;
        }
    }

    // Shifts right by `count` bits (1 to 255) and says whether the first bit
    // shifted out was set (`half`) and whether any after it was (`sticky`).
    void shiftRight(int count, bool& half, bool& sticky)
    {
        // Both flags must be read before the words are overwritten below. Shifting 11 (binary
        // 1011) right by 2 leaves 2 with half and sticky both set: 11 / 4 = 2.75 lies above the
        // midpoint, so a caller rounds it to 3.
        half = bit(count - 1);
        const int below = count - 1; // bits under the half bit
        // Whole words below the half bit are tested first, then the remaining low bits of the word
        // that contains it.
        sticky = std::any_of(m_words.begin(), m_words.begin() + below / 32, [](std::uint32_t w) { return w != 0; })
            || (below % 32 != 0 && (m_words[static_cast<std::size_t>(below / 32)] & ((1U << (below % 32)) - 1U)) != 0);
        const int words = count / 32, bits = count % 32;
        // Runs upwards because each word is built from words at the same or a higher index, which
        // must still hold their old values.
        for (int i = 0; i < kWords; ++i) {
            const int from = i + words;
            const std::uint64_t low = from < kWords ? m_words[static_cast<std::size_t>(from)] : 0;
            const std::uint64_t high = from + 1 < kWords ? m_words[static_cast<std::size_t>(from + 1)] : 0;
            m_words[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(((high << 32) | low) >> bits);
        }
    }

    std::uint64_t low64() const { return (static_cast<std::uint64_t>(m_words[1]) << 32) | m_words[0]; }

    // Shifts left by `count` bits (0 to 255); bits beyond the top are lost.
    void shiftLeft(int count)
    {
        const int words = count / 32, bits = count % 32;
        // Runs downwards, the mirror of shiftRight: the sources lie at the same or a lower index
        // and must not be overwritten before they are read.
        for (int i = kWords - 1; i >= 0; --i) {
            const int from = i - words;
            const std::uint64_t high = from >= 0 ? m_words[static_cast<std::size_t>(from)] : 0;
            const std::uint64_t low = from - 1 >= 0 ? m_words[static_cast<std::size_t>(from - 1)] : 0;
            // The two neighbouring words are shifted as one 64-bit pair and the upper half is
            // kept, so the high bits of the lower word move in. With bits at 0 this is simply the
            // word at `from`.
            m_words[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(((high << 32 | low) << bits) >> 32);
        }
    }

    void shiftLeftOne()
    {
        // Works from the top so that each word takes the old highest bit of the word below it.
        for (std::size_t i = kWords - 1; i > 0; --i)
            m_words[i] = (m_words[i] << 1) | (m_words[i - 1] >> 31);
        m_words[0] <<= 1;
    }

    friend int compare(const Wide& left, const Wide& right)
    {
        // The first differing word from the top decides. The result is -1, 0 or 1, and order
        // relies on being able to negate it.
        for (int i = kWords - 1; i >= 0; --i) {
            const auto l = left.m_words[static_cast<std::size_t>(i)], r = right.m_words[static_cast<std::size_t>(i)];
            if (l != r)
                return l < r ? -1 : 1;
        }
        return 0;
    }

    // Both factors below 2^128.
    friend Wide product(const Wide& left, const Wide& right)
    {
        // Long multiplication over the four low words of each factor; higher words are not read,
        // hence the limit on the factors.
        Wide result;
        for (std::size_t i = 0; i < 4; ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < 4; ++j) {
                // The largest possible cell is (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, so the
                // sum of product, earlier result and carry just fits.
                const std::uint64_t cell =
                    static_cast<std::uint64_t>(left.m_words[i]) * right.m_words[j] + result.m_words[i + j] + carry;
                result.m_words[i + j] = static_cast<std::uint32_t>(cell);
                carry = cell >> 32;
            }
            // A plain assignment is enough: the earlier rows reached only up to word i + 3, so
            // this word is still zero.
            result.m_words[i + 4] = static_cast<std::uint32_t>(carry);
        }
        return result;
    }

private:
    // Least significant word first. Zero-initialized, so a default Wide is the number 0, which the
    // long division and the parser start from.
    std::array<std::uint32_t, kWords> m_words{};
};

// The largest power of ten that fits one 32-bit word, so multiplying or dividing by it moves nine
// decimal digits in one pass.
constexpr std::uint32_t kBillion = 1000000000U;

// Indexed by exponent, 0 to 16. scaledBinary uses the entries at its digit count and one below as
// range limits, so that count must be 1 to 16.
constexpr std::uint64_t kPowersOfTen64[] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL};

constexpr std::uint32_t kSmallPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, kBillion};

// The exponent must not be negative, since what is left of it indexes the table. An exponent of 20
// multiplies by 10^9 twice and then by 100.
void multiplyByPowerOfTen(Wide& value, int exponent)
{
    for (; exponent >= 9; exponent -= 9)
        value.multiplyBy(kBillion);
    value.multiplyBy(kSmallPowersOfTen[exponent]);
}

// value * 5^exponent.
void multiplyByPowerOfFive(Wide& value, int exponent)
{
    // The largest power of five below 2^32, so the loop takes 13 factors per pass and the rest, at
    // most 5^12, also fits one word.
    constexpr std::uint32_t kFiveToThe13 = 1220703125U;
    for (; exponent >= 13; exponent -= 13)
        value.multiplyBy(kFiveToThe13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    value.multiplyBy(rest);
}

Wide powerOfTen(int exponent)
{
    Wide value = Wide::ofUnsigned(1);
    multiplyByPowerOfTen(value, exponent);
    return value;
}

int decimalDigits(const Wide& value)
{
    // Holds 10^0 to 10^77 and is built once, on the first call; later calls only read it.
    static const auto powers = [] {
        std::array<Wide, 78> table; // 10^77 > 2^256
        for (int i = 0; i < static_cast<int>(table.size()); ++i)
            table[static_cast<std::size_t>(i)] = powerOfTen(i);
        return table;
    }();
    const int bits = value.bitLength();
    if (bits == 0)
        return 0;
    // value >= 2^(bits-1) has at least floor((bits-1) * log10(2)) + 1 digits.
    int digits = (bits - 1) * 30103 / 100000 + 1;
    // The estimate from the bit length can be too low, so it is raised while the value reaches
    // 10^digits. For 1000, with 10 bits, the estimate is 9 * 30103 / 100000 + 1 = 3; since 1000 >=
    // 10^3 it becomes 4. For 999 it stays 3.
    while (digits < static_cast<int>(powers.size()) && compare(value, powers[static_cast<std::size_t>(digits)]) >= 0)
        ++digits;
    return digits;
}

// Drops the last `count` (>= 1) digits, rounding half to even. `inexact`
// says the exact value lies a little above `value` (a division's remainder).
void dropDigitsRounded(Wide& value, int count, bool inexact)
{
    // Collects whether anything below the last dropped digit is non-zero; only that digit and this
    // flag are needed to round. Dropping two digits turns 1250 into 12 (exact half, 12 is even),
    // 1251 into 13 and 1350 into 14.
    bool belowNonZero = inexact;
    // Stops at 10 or fewer, so that after the next division exactly one digit remains to be
    // dropped. A count of 20 goes as 9 + 9 + 1 + 1.
    for (; count > 10; count -= 9)
        belowNonZero |= value.divideBy(kBillion) != 0;
    if (count > 1)
        belowNonZero |= value.divideBy(kSmallPowersOfTen[count - 1]) != 0;
    const std::uint32_t last = value.divideBy(10);
    // Rounding up can add a digit, as 9995 without its last digit becomes 1000, so callers cannot
    // assume that the digit count fell by exactly `count`.
    if (last > 5 || (last == 5 && (belowNonZero || value.isOdd())))
        value.add(Wide::ofUnsigned(1));
}

// Quotient and remainder: by 32-bit words for a divisor below 2^64, else by
// binary long division.
std::pair<Wide, Wide> divideWithRemainder(const Wide& dividend, const Wide& divisor)
{
    // A divisor below 2^64 keeps the carried remainder below 2^64 too, so with the next 32-bit
    // word appended it fits 128 bits, and each partial quotient fits one word.
    if (divisor.bitLength() <= 64) {
        __extension__ using Twice = unsigned __int128;
        const std::uint64_t by = (static_cast<std::uint64_t>(divisor.word(1)) << 32) | divisor.word(0);
        Wide quotient;
        Twice carried = 0; // below the divisor
        for (int i = Wide::kWords - 1; i >= 0; --i) {
            const Twice current = (carried << 32) | dividend.word(i);
            quotient.setWord(i, static_cast<std::uint32_t>(current / by));
            carried = current % by;
        }
        return {quotient, Wide::ofUnsigned(static_cast<std::uint64_t>(carried))};
    }
    // Brings the dividend's bits down one at a time and subtracts the divisor whenever it fits.
    // For 13 / 3, binary 1101, the remainder runs 1, 3 (subtract, set bit 2), 0, 1, giving
    // quotient 4 and remainder 1.
    Wide quotient, remainder;
    for (int i = dividend.bitLength() - 1; i >= 0; --i) {
        remainder.shiftLeftOne();
        if (dividend.bit(i))
            remainder.add(Wide::ofUnsigned(1));
        if (compare(remainder, divisor) >= 0) {
            remainder.subtract(divisor);
            quotient.setBit(i);
        }
    }
    return {quotient, remainder};
}

// The digits of `value` into `out` (room for 78), most significant first,
// nine at a time; returns their count. Zero gives "0".
int writeDigits(Wide value, char* out)
{
    // Digits come out least significant first and are turned round at the end.
    char reversed[80];
    int count = 0;
    do {
        std::uint32_t chunk = value.divideBy(kBillion);
        const bool last = value.isZero();
        // Lower chunks write all nine digits, including their leading zeros, while the last chunk
        // stops once it is used up. 5000000012 splits into 12, written as 000000012, and 5. The
        // test on count lets zero still write one digit.
        for (int i = 0; i < 9 && !(last && chunk == 0 && count > 0); ++i, chunk /= 10)
            reversed[count++] = static_cast<char>('0' + chunk % 10);
    } while (!value.isZero());
    std::reverse_copy(reversed, reversed + count, out);
    return count;
}

int scaleOf(const Decimal& value) { return DecimalInternals::scale(value); }
bool negativeOf(const Decimal& value) { return DecimalInternals::isNegative(value); }

// The arithmetic by 256-bit integer steps.
struct WideRoute {
    static Wide mantissaOf(const Decimal& value) { return Wide::of(DecimalInternals::mantissa(value)); }

    // A value from a mantissa that must fit in 96 bits and a scale of 0 to 28.
    static Decimal make(const Wide& mantissa, int scale, bool negative)
    {
        // This test must come before low128, which cuts off words 4 to 7: a mantissa of 2^128
        // would otherwise arrive as 0 and pass the narrower test in DecimalInternals::make.
        if (!mantissa.fits96Bits())
            throw DecimalOverflow("Decimal overflow: the value is too large");
        return DecimalInternals::make(mantissa.low128(), scale, negative);
    }

    // The exact result mantissa / 10^scale rounded to at most 28 significant
    // digits and 28 places in one step. Callers that pass `inexact` keep
    // enough digits that at least one is dropped here.
    static Decimal round(Wide mantissa, int scale, bool negative, bool inexact)
    {
        // Takes the stricter of the two limits so that digits are dropped once only. Rounding
        // twice could change the result: 1.49 to one place is 1.5 and then 2, while a single step
        // to a whole number gives 1.
        const int toDrop = std::max({0, decimalDigits(mantissa) - Decimal::kSignificantDigits, scale - Decimal::kMaxScale});
        if (toDrop > 0) {
            // A carry here can leave 10^28, which has 29 digits but still fits 96 bits.
            dropDigitsRounded(mantissa, toDrop, inexact);
            scale -= toDrop;
        }
        // Happens when more digits were dropped than there were decimal places. A 29-digit whole
        // result loses one digit, reaches scale -1 and is multiplied by 10 again, so its last
        // digit becomes 0.
        if (scale < 0) { // a large whole number: bring the scale up to 0
            if (!mantissa.isZero()) {
                // Checked before scaling up because the product could pass 256 bits and silently
                // lose its top. More than 29 digits cannot fit 96 bits; a 29-digit result may or
                // may not, which make decides.
                if (decimalDigits(mantissa) - scale > 29)
                    throw DecimalOverflow("Decimal overflow: the value is too large");
                multiplyByPowerOfTen(mantissa, -scale);
            }
            scale = 0;
        }
        return make(mantissa, scale, negative);
    }

    static Decimal withoutTrailingZeros(const Decimal& value)
    {
        // Only fractional zeros go: 150 at scale 2 becomes 15 at scale 1, while 1200 at scale 0 is
        // kept. Zero comes out with scale 0 whatever scale it had.
        if ((DecimalInternals::mantissa(value) >> 64) == 0) { // a 64-bit mantissa: plain integer steps
            auto digits = static_cast<std::uint64_t>(DecimalInternals::mantissa(value));
            int scale = scaleOf(value);
            while (scale > 0 && digits != 0 && digits % 10 == 0) {
                digits /= 10;
                --scale;
            }
            return make(Wide::ofUnsigned(digits), digits == 0 ? 0 : scale, negativeOf(value));
        }
        Wide mantissa = mantissaOf(value);
        int scale = scaleOf(value);
        // The division works on a copy because it changes its operand; a non-zero remainder means
        // the copy is discarded and the mantissa is still whole. With 10^20 at scale 20, two
        // passes here and two single steps below leave 1 at scale 0.
        while (scale >= 9 && !mantissa.isZero()) { // nine zeros at a time first
            Wide shorter = mantissa;
            if (shorter.divideBy(kBillion) != 0)
                break;
            mantissa = shorter;
            scale -= 9;
        }
        while (scale > 0 && !mantissa.isZero()) {
            Wide shorter = mantissa;
            if (shorter.divideBy(10) != 0)
                break;
            mantissa = shorter;
            --scale;
        }
        return make(mantissa, mantissa.isZero() ? 0 : scale, negativeOf(value));
    }

    // Both magnitudes at the larger of the two scales.
    struct Aligned {
        Wide left, right;
        int scale;
    };
    static Aligned align(const Decimal& left, const Decimal& right)
    {
        // For 1.5 and 0.25 this gives 150 and 25 at scale 2. The larger scale is used so that
        // neither side loses digits.
        Aligned aligned{mantissaOf(left), mantissaOf(right), std::max(scaleOf(left), scaleOf(right))};
        multiplyByPowerOfTen(aligned.left, aligned.scale - scaleOf(left));
        multiplyByPowerOfTen(aligned.right, aligned.scale - scaleOf(right));
        return aligned;
    }

    static Decimal add(const Decimal& left, const Decimal& right)
    {
        // Works on sign and magnitude: equal signs add, different signs subtract the smaller
        // magnitude from the larger and take the larger one's sign. 1.5 + -2 aligns to 15 and 20
        // at scale 1, and 20 - 15 gives -0.5.
        Aligned aligned = align(left, right);
        if (negativeOf(left) == negativeOf(right)) {
            aligned.left.add(aligned.right);
            return round(aligned.left, aligned.scale, negativeOf(left), false);
        }
        if (compare(aligned.left, aligned.right) >= 0) {
            // Equal magnitudes arrive here and give zero; the left sign passed on is then cleared
            // by DecimalInternals::make.
            aligned.left.subtract(aligned.right);
            return round(aligned.left, aligned.scale, negativeOf(left), false);
        }
        aligned.right.subtract(aligned.left);
        return round(aligned.right, aligned.scale, negativeOf(right), false);
    }

    static Decimal multiply(const Decimal& left, const Decimal& right)
    {
        // Mantissas multiply and scales add: 1.5 * 0.25 is 15 * 25 = 375 at scale 3. The summed
        // scale can reach 56, and round brings it back to 28 or less.
        return round(product(mantissaOf(left), mantissaOf(right)), scaleOf(left) + scaleOf(right),
                     negativeOf(left) != negativeOf(right), false);
    }

    static Decimal divide(const Decimal& left, const Decimal& right)
    {
        if (right.isZero())
            throw DecimalDivideByZero("Decimal division by zero");
        if (left.isZero())
            return {};
        const Wide dividend = mantissaOf(left), divisor = mantissaOf(right);
        // Scale the dividend so that the quotient has at least 29 digits: one
        // more than is kept, with the remainder deciding exact halves.
        const int extraDigits = 29 + decimalDigits(divisor) - decimalDigits(dividend);
        // For 1 / 3 there are 29 extra digits: 10^29 / 3 gives 29 threes and a remainder. The
        // scale is then 29, and round drops one digit to leave 28 threes at scale 28.
        Wide scaled = dividend;
        multiplyByPowerOfTen(scaled, extraDigits);
        bool inexact = false;
        if (divisor.topWord() == 0) { // a one-word divisor, such as a count of days
            inexact = scaled.divideBy(divisor.word(0)) != 0;
        } else {
            auto [quotient, remainder] = divideWithRemainder(scaled, divisor);
            scaled = quotient;
            inexact = !remainder.isZero();
        }
        const Decimal result = round(scaled, scaleOf(left) - scaleOf(right) + extraDigits,
                                     negativeOf(left) != negativeOf(right), inexact);
        // Scaling the dividend pads exact quotients with zeros: 6 / 2 comes out of round as 3 *
        // 10^27 at scale 27 and is reduced here to 3.
        return withoutTrailingZeros(result);
    }

    static std::strong_ordering order(const Decimal& left, const Decimal& right)
    {
        // Different signs settle the order without aligning. This relies on zero never carrying a
        // negative sign.
        if (negativeOf(left) != negativeOf(right))
            return negativeOf(left) ? std::strong_ordering::less : std::strong_ordering::greater;
        const Aligned aligned = align(left, right);
        const int magnitude = compare(aligned.left, aligned.right);
        // Among negatives the larger magnitude is the smaller value: for -2 and -1 the magnitudes
        // compare as 1, which is turned into -1, less.
        const int signedOrder = negativeOf(left) ? -magnitude : magnitude;
        return signedOrder < 0 ? std::strong_ordering::less
            : signedOrder > 0  ? std::strong_ordering::greater
                               : std::strong_ordering::equal;
    }

    // Plain text without trailing fractional zeros into `out` (room for
    // 64); returns its length.
    static int writePlainText(const Decimal& value, char* out)
    {
        char digits[80];
        const int count = writeDigits(mantissaOf(value), digits);
        const int scale = scaleOf(value);
        return decimal_wide::writeDigitsAsText(digits, count, scale, negativeOf(value), out);
    }

    // Plain text in ASCII: [-]digits[.digits]. Digits beyond what a value
    // can hold are rounded as for an arithmetic result.
    template <typename Char>
    static Decimal parse(const Char* text, std::size_t length)
    {
        // Reads left to right in one pass, building the mantissa digit by digit. A minus is
        // accepted only as the first character, and a second point fails the digit test.
        std::size_t position = 0;
        const bool negative = length > 0 && text[0] == '-';
        if (negative)
            ++position;
        Wide mantissa;
        int scale = 0, wholeDigits = 0, digitCount = 0;
        bool pointSeen = false, droppedNonZero = false;
        for (; position < length; ++position) {
            const auto c = text[position];
            if (c == '.' && !pointSeen) {
                pointSeen = true;
                continue;
            }
            if (c < '0' || c > '9')
                throw DecimalNotANumber("Not a decimal number");
            ++digitCount;
            const auto digit = static_cast<std::uint32_t>(c - '0');
            if (!pointSeen) {
                // Leading zeros do not count towards the limit of 29 whole digits, but they are in
                // digitCount, so "0" alone is still a number.
                if (wholeDigits == 0 && digit == 0)
                    continue; // leading zero
                // A 30th whole digit after a non-zero first one means at least 10^29, beyond 96
                // bits whatever follows.
                if (++wholeDigits > 29)
                    throw DecimalOverflow("Decimal overflow: the value is too large");
                mantissa.multiplyBy(10, digit);
            } else if (scale <= Decimal::kMaxScale) { // one digit beyond the last kept place
                mantissa.multiplyBy(10, digit);
                ++scale;
            } else {
                // Digits from the 30th place on can only break a tie. If the 28th place is 2 and
                // the 29th is 5, the value stays at 2 when zeros follow and rounds to 3 when any
                // later digit is non-zero.
                droppedNonZero |= digit != 0;
            }
        }
        // Catches empty text, "-", "." and "-.", which pass the loop without a single digit.
        if (digitCount == 0)
            throw DecimalNotANumber("Not a decimal number");
        // A number that fits is kept as written: "1.50" stays 150 at scale 2, and a 29-digit
        // integer within 96 bits is not cut to 28 digits. droppedNonZero implies a scale of 29, so
        // round then has at least one digit to drop.
        if (!droppedNonZero && scale <= Decimal::kMaxScale && mantissa.fits96Bits())
            return make(mantissa, scale, negative);
        return round(mantissa, scale, negative, droppedNonZero);
    }

    // The common case of a value with a fractional part whose rounded
    // digits lie within 28 places: value * 10^s rounded half to even to an
    // integer of `significantDigits` digits, found by one multiplication and
    // one shift (value = m * 2^-k), without dividing.
    static std::optional<Decimal> scaledBinary(double magnitude, int significantDigits)
    {
        // frexp gives a fraction from 0.5 up to 1, so 53 more bits make it a whole number without
        // loss. For 0.1 the exponent is -3 and the shift 56; at 15 digits the scale starts at 14 +
        // 1 = 15.
        int exponent = 0;
        const double fraction = std::frexp(magnitude, &exponent);
        const auto integer = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = 53 - exponent; // magnitude = integer / 2^shift
        int scale = significantDigits - 1 - static_cast<int>(std::floor(std::log10(magnitude)));
        const std::uint64_t lowest = kPowersOfTen64[significantDigits - 1], limit = kPowersOfTen64[significantDigits];
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Returning none is not an error: fromBinary then goes on to its slower routes. Large
            // whole values fail on scale or shift, tiny ones on a scale above 28.
            if (scale < 0 || scale > Decimal::kMaxScale || shift <= 0 || shift > 200)
                return std::nullopt;
            Wide scaled = Wide::ofUnsigned(integer);
            multiplyByPowerOfTen(scaled, scale);
            bool half = false, sticky = false;
            scaled.shiftRight(shift, half, sticky);
            const bool tooLarge = !scaled.fits96Bits() || scaled.word(2) != 0 || scaled.low64() >= limit;
            // The test runs on the unrounded whole part, which must have exactly
            // `significantDigits` digits. Each retry recomputes from the original integer, so
            // nothing carries over from the failed attempt.
            if (tooLarge || scaled.low64() < lowest) { // the logarithm's estimate was one off
                scale += tooLarge ? -1 : 1;
                continue;
            }
            std::uint64_t digits = scaled.low64();
            // May step up to `limit` itself: the double just below 1 gives 999999999999999 at
            // scale 15, rounds to 10^15, and the loop below reduces it to 1.
            if (half && (sticky || (digits & 1U) != 0))
                ++digits;
            while (scale > 0 && digits % 10 == 0) {
                digits /= 10;
                --scale;
            }
            return make(Wide::ofUnsigned(digits), scale, false);
        }
        return std::nullopt;
    }

    // The double nearest mantissa / 10^scale, exactly: mantissa * 2^k is
    // divided by 5^scale (in two steps beyond 5^27, which is the largest
    // power below 2^64; the floor of a floor is the floor of the product),
    // and the quotient, at least 2^63, is rounded half to even to 53 bits
    // with the remainders as sticky bits. Then value = quotient * 2^-(k + scale).
    static double nearestDouble(const Decimal& value)
    {
        Wide mantissa = mantissaOf(value);
        if (mantissa.isZero())
            return 0.0;
        const int scale = scaleOf(value);
        const int fivesFirst = std::min(scale, 27), fivesThen = scale - fivesFirst;
        std::uint64_t firstDivisor = 1;
        for (int i = 0; i < fivesFirst; ++i)
            firstDivisor *= 5;
        // An upper bound on the bits of 5^scale: for scale 2 it is 5 + 1 = 6, and 25 needs 5. The
        // shift built from it keeps the quotient at 2^63 or more.
        const int divisorBits = scale == 0 ? 1 : static_cast<int>(std::ceil(scale * 2.321928094887362)) + 1;
        const int shift = std::max(0, 64 + divisorBits - mantissa.bitLength());
        mantissa.shiftLeft(shift);
        auto [quotient, remainder] = divideWithRemainder(mantissa, Wide::ofUnsigned(firstDivisor));
        bool inexact = !remainder.isZero();
        if (fivesThen > 0) {
            std::uint32_t rest = 1;
            for (int i = 0; i < fivesThen; ++i)
                rest *= 5;
            inexact |= quotient.divideBy(rest) != 0;
        }
        // At least 11, since the quotient has 64 bits or more, which meets shiftRight's
        // requirement of a count of 1 or more.
        const int drop = quotient.bitLength() - 53;
        bool half = false, sticky = false;
        quotient.shiftRight(drop, half, sticky);
        std::uint64_t bits = quotient.low64();
        // A non-zero remainder lies below the bits shifted out, so it turns an apparent exact half
        // into more than a half.
        if (half && (sticky || inexact || (bits & 1U) != 0))
            ++bits;
        // `bits` is at most 2^53 and converts exactly, and results of this size are far from the
        // subnormal range, so ldexp adds no second rounding.
        return std::ldexp(static_cast<double>(bits), drop - shift - scale);
    }

    // The exact decimal value of a binary one: m * 2^-k is m * 5^k / 10^k.
    // Only for the magnitudes whose digits fit the wide integer; the rest
    // go through text.
    struct ExactDecimal {
        Wide mantissa;
        // Can reach 80, beyond what a Decimal holds, so the pair has to be rounded before make
        // sees it.
        int scale;
    };
    static std::optional<ExactDecimal> exactBinary(double value)
    {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent); // value = fraction * 2^exponent
        const auto integer = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int binaryExponent = exponent - 53;
        constexpr int kLargestScale = 80; // 53 + 80 * log2(5) bits < 256
        // At the upper limit the mantissa has 53 + 150 = 203 bits, leaving room to spare in the
        // wide integer.
        if (binaryExponent < -kLargestScale || binaryExponent > 150)
            return std::nullopt;
        ExactDecimal exact{Wide::ofUnsigned(integer), 0};
        if (binaryExponent >= 0) {
            for (int i = 0; i < binaryExponent; ++i)
                exact.mantissa.shiftLeftOne();
        } else {
            exact.scale = -binaryExponent;
            multiplyByPowerOfFive(exact.mantissa, exact.scale);
        }
        return exact;
    }

    // An exact mantissa / 10^scale rounded half to even to
    // `significantDigits`, or to 28 places where that is coarser.
    static Decimal roundToSignificant(Wide mantissa, int scale, bool negative, int significantDigits)
    {
        // One rounding step to whichever is coarser: the significant digits
        // or the 28th place.
        const int toDrop = std::max(decimalDigits(mantissa) - significantDigits, scale - Decimal::kMaxScale);
        // With 15 digits, 2^60 = 1152921504606846976 drops four digits to 115292150460685 at scale
        // -4, and round then restores the size as 1152921504606850000.
        if (toDrop > 0) {
            dropDigitsRounded(mantissa, toDrop, false);
            scale -= toDrop;
        }
        return round(mantissa, scale, negative, false);
    }

    // A binary value rounded to `significantDigits`, or to 28 places where
    // that is coarser, in one rounding step; then without trailing zeros.
    static Decimal fromBinary(double value, int significantDigits)
    {
        // NaN, infinity and zero are settled first because the routes below take a logarithm and
        // split the value into fraction and exponent. Negative zero also compares equal to 0 and
        // gives plain zero.
        if (std::isnan(value))
            throw DecimalNotANumber("Not a number");
        if (std::isinf(value))
            throw DecimalOverflow("Decimal overflow: the value is infinite");
        if (value == 0)
            return {};
        if (const auto scaled = scaledBinary(std::fabs(value), significantDigits))
            return value < 0 ? -*scaled : *scaled;
        if (const auto exact = exactBinary(value))
            return withoutTrailingZeros(roundToSignificant(exact->mantissa, exact->scale, value < 0, significantDigits));
        char buffer[512];
        auto written = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, significantDigits - 1);
        const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
        const std::size_t exponentAt = scientific.find('e');
        int exponent = 0;
        // std::from_chars accepts a leading minus but not a plus, so the plus of an exponent such
        // as e+20 is stepped over.
        std::from_chars(scientific.data() + exponentAt + 1 + (scientific[exponentAt + 1] == '+'),
                        scientific.data() + scientific.size(), exponent);
        // The power of ten of the last digit written: 1.23e+05 with three digits is 123 * 10^3,
        // since 5 - 2 = 3.
        const int lastDigitPlace = exponent - (significantDigits - 1);
        // The requested digits would reach past the 28th place, so the original value is formatted
        // again with 28 places instead of rounding the already rounded digits a second time. Such
        // values are far below 1, so the fixed text is short.
        if (lastDigitPlace < -Decimal::kMaxScale) {
            written = std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed, Decimal::kMaxScale);
            return withoutTrailingZeros(parse(buffer, static_cast<std::size_t>(written.ptr - buffer)));
        }
        Wide mantissa;
        // Collects the digits before the exponent and skips the sign and the point; the sign is
        // taken from the value itself.
        for (std::size_t i = 0; i < exponentAt; ++i)
            if (scientific[i] >= '0' && scientific[i] <= '9')
                mantissa.multiplyBy(10, static_cast<std::uint32_t>(scientific[i] - '0'));
        return withoutTrailingZeros(round(mantissa, -lastDigitPlace, value < 0, false));
    }
};

} // namespace

namespace decimal_wide {

Decimal round(Unsigned128 mantissa, int scale, bool negative, bool inexact)
{
    return WideRoute::round(Wide::of(mantissa), scale, negative, inexact);
}

Decimal withoutTrailingZeros(const Decimal& value) { return WideRoute::withoutTrailingZeros(value); }
Decimal add(const Decimal& left, const Decimal& right) { return WideRoute::add(left, right); }
Decimal multiply(const Decimal& left, const Decimal& right) { return WideRoute::multiply(left, right); }
Decimal divide(const Decimal& left, const Decimal& right) { return WideRoute::divide(left, right); }
std::strong_ordering order(const Decimal& left, const Decimal& right) { return WideRoute::order(left, right); }
Decimal fromBinary(double value, int significantDigits) { return WideRoute::fromBinary(value, significantDigits); }

// Characters are compared with ASCII digits only, so digits of other scripts are rejected as not a
// number.
Decimal parse(QStringView text) { return WideRoute::parse(text.utf16(), static_cast<std::size_t>(text.size())); }

double nearestDouble(const Decimal& value) { return WideRoute::nearestDouble(value); }
int writePlainText(const Decimal& value, char* out) { return WideRoute::writePlainText(value, out); }

int writeDigitsAsText(const char* digits, int count, int scale, bool negative, char* out)
{
    char* at = out;
    if (negative)
        *at++ = '-';
    if (scale == 0) {
        at = std::copy(digits, digits + count, at);
        return static_cast<int>(at - out);
    }
    // Stops at the units digit, so whole zeros survive: "10000" at scale 2 becomes "100", and
    // "12340" at scale 3 becomes "12.34".
    int fractionEnd = count; // without trailing zeros
    while (fractionEnd > std::max(count - scale, 0) && digits[fractionEnd - 1] == '0')
        --fractionEnd;
    if (count > scale) {
        at = std::copy(digits, digits + count - scale, at);
        if (fractionEnd > count - scale) {
            *at++ = '.';
            at = std::copy(digits + count - scale, digits + fractionEnd, at);
        }
    } else {
        *at++ = '0';
        // Zero with a scale has its only digit trimmed, so fractionEnd is 0 and the text is just
        // "0".
        if (fractionEnd > 0) {
            *at++ = '.';
            // Fills the places between the point and the first digit: "5" at scale 3 gets two
            // zeros and becomes "0.005".
            at = std::fill_n(at, scale - count, '0');
            at = std::copy(digits, digits + fractionEnd, at);
        }
    }
    return static_cast<int>(at - out);
}

Decimal rounded(const Decimal& value, int places)
{
    // The result has exactly `places` as its scale, with trailing zeros kept: 2.345 to two places
    // drops the 5 and stays at 2.34 because 234 is even. `places` must be below the scale, since
    // at least one digit has to be dropped.
    Wide mantissa = WideRoute::mantissaOf(value);
    dropDigitsRounded(mantissa, scaleOf(value) - places, false);
    return WideRoute::make(mantissa, places, negativeOf(value));
}

Decimal truncated(const Decimal& value)
{
    Wide mantissa = WideRoute::mantissaOf(value);
    // Drops one digit per decimal place and ignores the remainders, which cuts towards zero for
    // both signs: -2.7 becomes -2, and -0.7 becomes 0 with its sign cleared by make.
    for (int i = 0; i < scaleOf(value); ++i)
        mantissa.divideBy(10);
    return WideRoute::make(mantissa, 0, negativeOf(value));
}

} // namespace decimal_wide

} // namespace vd
