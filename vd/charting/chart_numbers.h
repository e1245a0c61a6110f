// Whole numbers of the chart engine's 16- and 32-bit fields: a value is
// rounded to the nearest whole number (halves to even) and must fit, else it
// is a fatal error of the procedure at hand.
#pragma once

#include "vd/core/fatal_error.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vd {

template <typename Int>
Int toWholeNumber(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        VD_FAIL(QStringLiteral("Overflow: %1 does not fit into %2 bits.").arg(value).arg(sizeof(Int) * 8));
    return static_cast<Int>(rounded);
}

inline std::int16_t toInt16(double value) { return toWholeNumber<std::int16_t>(value); }
inline std::int32_t toInt32(double value) { return toWholeNumber<std::int32_t>(value); }

} // namespace vd
