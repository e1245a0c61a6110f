/*
 * Converts between values and pixels by linear interpolation over the stored end points. The
 * constructor keeps the range as given, so a caller runs sanitize first: toPixel and pixelsPerUnit
 * divide by its width.
 */
#include "platform/chart/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::chart {

AxisScale::AxisScale(double lo, double hi, double pixelLo, double pixelHi)
    : m_lo(lo), m_hi(hi), m_pixelLo(pixelLo), m_pixelHi(pixelHi)
{
}

double AxisScale::toPixel(double value) const
{
    const double pixel = m_pixelLo + (value - m_lo) / (m_hi - m_lo) * (m_pixelHi - m_pixelLo);
    // Keep far-off values within what the raster engine handles safely.
    return std::clamp(pixel, -1.0e6, 1.0e6);
}

double AxisScale::toValue(double pixel) const
{
    // A plot area of no extent would divide by zero, so any pixel reads as the low end.
    if (m_pixelHi == m_pixelLo)
        return m_lo;
    return m_lo + (pixel - m_pixelLo) / (m_pixelHi - m_pixelLo) * (m_hi - m_lo);
}

double AxisScale::pixelsPerUnit() const
{
    return std::abs(m_pixelHi - m_pixelLo) / (m_hi - m_lo);
}

void AxisScale::sanitize(double& lo, double& hi, double emptyHalfWidth)
{
    if (!std::isfinite(lo) || std::abs(lo) > 1e300)
        lo = 0.0;
    if (!std::isfinite(hi) || std::abs(hi) > 1e300)
        hi = lo + 1.0;
    if (lo > hi)
        std::swap(lo, hi);
    // The tolerance is relative to hi. With lo and hi both 100 and an emptyHalfWidth of 1, half is
    // 5 and the range becomes 95 to 105.
    if (hi - lo <= std::abs(hi) * 1e-12) {
        const double half = std::max(emptyHalfWidth, std::abs(lo) * 0.05);
        lo -= half;
        hi += half;
    }
}

} // namespace platform::chart
