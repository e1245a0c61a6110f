// The linear mapping between the values of one axis and pixel positions.
// The range is kept in order and never empty, whatever the caller set: a
// Min above Max is read the other way round, and Min equal to Max is widened.
#pragma once

namespace platform::chart {

class AxisScale {
public:
    AxisScale() = default;
    // `lo` maps to `pixelLo`, `hi` to `pixelHi` (for a Y axis pixelLo is the
    // bottom edge of the plot area).
    AxisScale(double lo, double hi, double pixelLo, double pixelHi);

    double lo() const { return m_lo; }
    double hi() const { return m_hi; }
    double toPixel(double value) const;
    double toValue(double pixel) const;
    // Pixels per unit of value, always positive.
    double pixelsPerUnit() const;

    // The range to use for a Min and Max as set: ordered, finite, not empty.
    static void sanitize(double& lo, double& hi, double emptyHalfWidth);

private:
    double m_lo = 0.0;
    double m_hi = 1.0;
    double m_pixelLo = 0.0;
    double m_pixelHi = 1.0;
};

} // namespace platform::chart
