// Differences of prices taken at the seven significant digits a user sees.
#include "vd/market_data/price_arithmetic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

using namespace vd;

// The comparisons are exact, so a difference must be the very float nearest to the decimal result.
// 1.10f really holds about 1.10000002, an error that a plain float subtraction would carry into
// the result.
TEST(PriceArithmetic, differences_are_taken_on_the_decimal_prices)
{
    const struct { float later, earlier, difference; } cases[] = {
        {1.10f, 1.00f, 0.1f}, // in float arithmetic this would be 0.100000024
        {1.40f, 1.35f, 0.05f},
        {1.55f, 1.50f, 0.05f},
        {0.90f, 1.10f, -0.2f},
        {1.00f, 0.0f, 1.0f},
        {0.0f, 2.5f, -2.5f},
        {12345678.0f, 1.0f, 12345679.0f}, // seven digits: 12345680 - 1
        {0.00012345f, 0.00002f, 0.00010345f},
        {1e-8f, 0.0f, 1e-8f},
        {100000.0f, 0.001f, 99999.999f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(priceDifference(c.later, c.earlier), c.difference) << c.later << " - " << c.earlier;
}

TEST(PriceArithmetic, seven_digit_values_match_the_printed_decimal)
{
    std::mt19937 random(12345);
    // 0x7F7FFFFF is the bit pattern of the largest finite float, so the draws cover zero,
    // denormals and normal values but no infinity or NaN. The sign bit stays clear; negative
    // values are checked by negating.
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x7F7FFFFF);
    for (int i = 0; i < 200000; ++i) {
        float value = 0;
        const std::uint32_t raw = bits(random);
        std::memcpy(&value, &raw, sizeof value);
        char text[64];
        // One digit before the point and six after it make seven significant digits. strtod then
        // gives the double nearest to that decimal, which allows an exact comparison.
        std::snprintf(text, sizeof text, "%.6e", double(value));
        ASSERT_EQ(sevenDigitValue(value), std::strtod(text, nullptr)) << text;
        ASSERT_EQ(sevenDigitValue(-value), -std::strtod(text, nullptr)) << text;
    }
}

TEST(PriceArithmetic, rounding_to_decimals_takes_halves_to_even)
{
    // 2.5 and 3.5 are exact in binary and therefore true ties: one goes down to 2, the other up to
    // 4.
    EXPECT_EQ(roundHalfEven(2.5, 0), 2.0);
    EXPECT_EQ(roundHalfEven(3.5, 0), 4.0);
    EXPECT_EQ(roundHalfEven(1.2000000238, 3), 1.2);
}

TEST(PriceArithmetic, a_double_result_is_stored_at_seven_significant_digits)
{
    // The double 1234.567 - 0.0001234567 is about 1234.56689, which is 1234.567 at seven digits.
    // 1e39 exceeds the largest float, about 3.4e38, and must become infinity.
    const struct { double value; float stored; } cases[] = {
        {double(1.10f) - double(1.00f), 0.1f}, // the float difference would be 0.100000024
        {double(1234.567f) - double(0.0001234567f), 1234.567f}, // priceDifference gives 1234.5669
        {-0.30000001192092896, -0.3f},
        {0.0, 0.0f},
        {1e39, std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sevenDigitFloat(c.value), c.stored) << c.value;
}
