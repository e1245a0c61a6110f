// The colour tables of chart items and pie slices. Colours are RGB values
// packed as red + 256 x green + 65536 x blue.
#pragma once

#include <cstdint>

namespace vd::modOlectraChartColours {

// ChartColourIndex 2 to 26: greys 2 to 5, black 6, then yellow-to-orange,
// red, green and blue ramps of five; any other index gives 0 (black).
std::int32_t DetermineChartElementColour(std::int16_t index);

// PieColourIndex 1 to 10 (11 to 20 repeat them); any other gives 0 (black).
std::int32_t DeterminePieChartElementColour(std::int16_t index);

// Lowest and highest ChartColourIndex with a colour of its own.
inline constexpr int kFirstChartColour = 2;
inline constexpr int kLastChartColour = 26;

} // namespace vd::modOlectraChartColours
