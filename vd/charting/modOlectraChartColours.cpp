/*
 * Turns colour indexes into packed RGB values through two constant tables, one for chart items and
 * one for pie slices; an index outside its table gives 0.
 */
#include "vd/charting/modOlectraChartColours.h"

#include <array>

namespace vd::modOlectraChartColours {

namespace {

// Red sits in the lowest byte: rgb(255, 170, 0) is 255 + 256 * 170 = 43775.
constexpr std::int32_t rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Indexes 2 to 26.
constexpr std::array<std::int32_t, 25> kChartColours{
    rgb(153, 153, 153), rgb(115, 115, 115), rgb(77, 77, 77), rgb(38, 38, 38), rgb(0, 0, 0),
    rgb(255, 240, 0),   rgb(255, 205, 0),   rgb(255, 170, 0), rgb(255, 135, 0), rgb(255, 100, 0),
    rgb(240, 0, 0),     rgb(205, 0, 0),     rgb(170, 0, 0),   rgb(135, 0, 0),   rgb(100, 0, 0),
    rgb(0, 240, 0),     rgb(0, 205, 0),     rgb(0, 170, 0),   rgb(0, 135, 0),   rgb(0, 100, 0),
    rgb(0, 0, 240),     rgb(0, 0, 205),     rgb(0, 0, 170),   rgb(0, 0, 135),   rgb(0, 0, 100),
};

// Indexes 1 to 10.
constexpr std::array<std::int32_t, 10> kPieColours{
    rgb(95, 158, 160),  rgb(210, 105, 30), rgb(178, 34, 34),   rgb(0, 100, 0),    rgb(72, 61, 139),
    rgb(189, 183, 107), rgb(168, 168, 168), rgb(60, 179, 113), rgb(205, 92, 92), rgb(210, 180, 140),
};

} // namespace

std::int32_t DetermineChartElementColour(std::int16_t index)
{
    if (index < kFirstChartColour || index > kLastChartColour)
        return 0;
    // Index 2 reads entry 0 and index 26 entry 24, so the table length and the two limits must
    // change together.
    return kChartColours[static_cast<std::size_t>(index - kFirstChartColour)];
}

std::int32_t DeterminePieChartElementColour(std::int16_t index)
{
    // Only one round is taken off: 13 becomes 3, but 21 becomes 11 and gives 0.
    int reduced = index > 10 ? index - 10 : index;
    if (reduced < 1 || reduced > 10)
        return 0;
    return kPieColours[static_cast<std::size_t>(reduced - 1)];
}

} // namespace vd::modOlectraChartColours
