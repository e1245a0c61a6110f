// Colours of the chart control. Callers pass colours as the program stores
// them: a 32-bit value with red in the lowest byte (red + 256 x green +
// 65536 x blue). The drawing works with QColor; these helpers convert.
#pragma once

#include <QColor>

#include <cstdint>

namespace platform::chart {

using RgbValue = std::uint32_t;

constexpr RgbValue rgbValue(int red, int green, int blue)
{
    return static_cast<RgbValue>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

inline QColor toQColor(RgbValue value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

inline RgbValue toRgbValue(const QColor& colour)
{
    return rgbValue(colour.red(), colour.green(), colour.blue());
}

// The colour of series `index` (from 1) whose style names no colour.
QColor defaultSeriesColour(int index);

} // namespace platform::chart
