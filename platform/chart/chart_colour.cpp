#include "platform/chart/chart_colour.h"

#include <array>

namespace platform::chart {

QColor defaultSeriesColour(int index)
{
    // Distinct, print-friendly hues that read well on white and on the grey
    // and lavender backgrounds of the program's blue-and-grey scheme.
    static constexpr std::array<RgbValue, 8> palette = {
        rgbValue(31, 83, 160),  rgbValue(200, 70, 30),  rgbValue(40, 130, 60),
        rgbValue(130, 60, 150), rgbValue(190, 140, 20), rgbValue(20, 140, 150),
        rgbValue(150, 40, 70),  rgbValue(90, 90, 90),
    };
    const auto slot = static_cast<std::size_t>((index < 1 ? 0 : index - 1) % static_cast<int>(palette.size()));
    return toQColor(palette[slot]);
}

} // namespace platform::chart
