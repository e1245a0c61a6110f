/*
 * Pins down the conversion between twips and pixels, at 15 twips to a pixel, and the rounding of
 * halves to the even neighbour that it rests on.
 */
#include "platform/ui/twips.h"

#include <gtest/gtest.h>

namespace twips_test {
using namespace platform::ui;

TEST(Twips, halves_round_to_the_even_neighbour)
{
    const struct {
        double value;
        long long rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Twips, converts_at_fifteen_to_a_pixel)
{
    EXPECT_EQ(twipsToPixels(875), 58);   // 58.33
    EXPECT_EQ(twipsToPixels(1095), 73);  // exact
    EXPECT_EQ(twipsToPixels(22.5), 2);   // 1.5 goes to 2
    EXPECT_EQ(twipsToPixels(37.5), 2);   // 2.5 goes to 2 as well
    EXPECT_EQ(pixelsToTwips(218), 3270);
    // Each value converts by itself: 135 / 15 = 9, 495 / 15 = 33, 4140 / 15 = 276.
    EXPECT_EQ(twipsToPixels(135, 495, 4140, 875), QRect(9, 33, 276, 58));
}
} // namespace twips_test
