// The decimal arithmetic on prices that the store and the import share.
// A float price takes part "at its seven significant digits": it is first
// rounded to the decimal number of seven significant digits that it shows
// (1.1f, stored as 1.10000002384..., counts as 1.100000), so that the
// differences of prices are the ones a user sees (1.10 minus 1.00 is exactly
// 0.1 before it is stored as a float).
#pragma once

#include <cstdint>

namespace vd {

// A decimal value mantissa x 10^exponent.
struct DecimalValue {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The float rounded to seven significant digits (halves to even).
DecimalValue sevenDigitDecimal(float value);
// That decimal as the nearest double.
double sevenDigitValue(float value);

// later - earlier, both taken at seven significant digits, subtracted
// exactly and stored as the nearest float: the `Change` of a bar against the
// close of the weekday before.
float priceDifference(float later, float earlier);

// A result computed in double precision, rounded to seven significant
// digits (the nearest, halves to even) and stored as the nearest float:
// the difference of the floats 1.1 and 1.0, 0.10000002384..., becomes 0.1.
float sevenDigitFloat(double value);

// Rounds to `decimals` decimal places, halves to the even digit.
double roundHalfEven(double value, int decimals);

} // namespace vd
