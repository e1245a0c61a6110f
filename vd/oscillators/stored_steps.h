// The steps of the oscillators' numeric convention (a price taken at 7
// significant digits, every result stored as a double and taken back at 15)
// done in 64- and 128-bit integers. Each step gives exactly what the decimal
// type gives through the double, or none where it cannot be sure of that
// (a value that lies within a double's error of a rounding tie, or does not
// fit); the caller then takes that step in the decimal type.
#pragma once

#include "vd/core/decimal.h"
#include "vd/market_data/PriceRecord.h"

#include <cstdint>
#include <optional>

namespace vd::oscillator_math::stored_steps {

__extension__ using Int128 = __int128;

// The decimal value units x 10^-scale; the scale may be negative for a
// whole number that ends in zeros.
struct Scaled {
    Int128 units = 0;
    int scale = 0;
};

// Whole units of a price at 7 significant digits with `scale` (0 to 6)
// places, when the price reads back from at most 7 digits of them.
std::optional<std::int64_t> priceUnits(float price, int scale);

// The high, low and close of a day at 7 significant digits, as whole units
// of one scale of 2 to 6 places; none when a price does not read back from
// such units (more places, or 8 or more digits).
struct DayUnits {
    std::int64_t high;
    std::int64_t low;
    std::int64_t close;
    int scale;
};
std::optional<DayUnits> dayUnits(const PriceRecord& day);

// The double nearest offset / range (both whole, range not 0) when it is
// also the double nearest that quotient rounded to the decimal type's 28
// digits, as it is for every quotient of small enough whole numbers; none
// otherwise.
std::optional<double> exactQuotient(std::int64_t offset, std::int64_t range);

// The value stored as a double and taken back at 15 significant digits;
// none when the double's rounding error could carry it across a tie of the
// 15th digit.
std::optional<Scaled> throughDouble(const Scaled& value);

// The exact sum and product, or none when they would exceed the decimal
// type's 28 digits or 28 places.
std::optional<Scaled> sum(const Scaled& left, const Scaled& right);
std::optional<Scaled> product(const Scaled& left, std::int64_t factor);

// Between the decimal type and the integers.
Scaled fromDecimal(const Decimal& value);
// The value must lie within the decimal type's 28 places and 96 bits.
Decimal toDecimal(const Scaled& value);

} // namespace vd::oscillator_math::stored_steps
