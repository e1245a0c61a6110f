// The decimal number type of indicator and report arithmetic: a 96-bit
// unsigned integer mantissa, a sign and a scale of 0 to 28 (the value is
// mantissa / 10^scale), so amounts such as 0.1 are held exactly.
//
// Every arithmetic result keeps at most 28 significant digits and at most
// 28 decimal places, rounded half to even in one step from the exact
// result. Text and integers are taken exactly when they fit (up to
// 79228162514264337593543950335, or 28 decimal places); longer text is
// rounded like a result. Binary floating-point values enter with their
// meaningful digits only: a 4-byte float at 7 and a double at 15 significant
// digits.
#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace vd {

class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result or a converted value too large for 96 bits.
class DecimalOverflow : public DecimalError {
public:
    using DecimalError::DecimalError;
};

class DecimalDivideByZero : public DecimalError {
public:
    using DecimalError::DecimalError;
};

// Text that is not a plain decimal number, or a binary NaN.
class DecimalNotANumber : public DecimalError {
public:
    using DecimalError::DecimalError;
};

class Decimal {
public:
    static constexpr int kMaxScale = 28;
    static constexpr int kSignificantDigits = 28;

    // Zero.
    constexpr Decimal() = default;

    static Decimal fromInt64(std::int64_t value);
    // The float's binary value rounded to 7 significant digits (half even),
    // then without trailing zeros: 0.1f gives 0.1.
    static Decimal fromFloat(float value);
    // The double's binary value rounded to 15 significant digits (half
    // even), then without trailing zeros: 0.1 + 0.2 gives 0.3.
    static Decimal fromDouble(double value);
    // mantissa x 10^-scale, for a scale of 0 to 28.
    static Decimal fromScaled(std::int64_t mantissa, int scale);
    // Plain text: an optional "-", digits, optionally "." and more digits
    // ("12", "-0.5", ".25"); no blanks, signs "+", exponents or grouping.
    static Decimal fromString(QStringView text);

    // The nearest double.
    double toDouble() const;
    // Plain text without trailing fractional zeros: "-1234.5", "0.001", "0".
    QString toString() const;

    // The value as `units` x 10^-`scale`, as held (trailing zeros kept),
    // when the units fit 63 bits; none otherwise.
    struct Scaled {
        std::int64_t units;
        int scale;
    };
    std::optional<Scaled> toScaled() const;

    bool isZero() const { return m_low == 0 && m_middle == 0 && m_high == 0; }
    bool isNegative() const { return m_negative; }

    // Rounded to `places` decimal places (0 to 28), halves to even.
    Decimal rounded(int places) const;
    // The whole part, towards zero.
    Decimal truncated() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& left, const Decimal& right);
    friend Decimal operator-(const Decimal& left, const Decimal& right);
    friend Decimal operator*(const Decimal& left, const Decimal& right);
    // Throws DecimalDivideByZero when `right` is zero.
    friend Decimal operator/(const Decimal& left, const Decimal& right);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // By value: 1.50 equals 1.5.
    friend bool operator==(const Decimal& left, const Decimal& right);
    friend std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);

private:
    friend struct DecimalInternals;

    // Mantissa in three 32-bit words, least significant first.
    std::uint32_t m_low = 0;
    std::uint32_t m_middle = 0;
    std::uint32_t m_high = 0;
    std::uint8_t m_scale = 0;
    // Never set for zero.
    bool m_negative = false;
};

} // namespace vd
