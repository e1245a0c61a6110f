// Where the annotations of an axis go: value annotations every label
// spacing (or at a rounded step of our own when the spacing is unset or
// would crowd the labels), minor ticks every tick spacing, or the value
// labels that the caller added to the axis.
#pragma once

#include <QFontMetricsF>
#include <QString>

#include <vector>

namespace platform::chart {

class AxisScale;
class ChartAxis;

struct AxisTick {
    double value = 0.0;
    double pixel = 0.0;
    QString text;
};

struct AxisTicks {
    std::vector<AxisTick> labels;
    std::vector<double> minorPixels;
};

// Annotations of a value axis (Y, Y2, or an X axis without value labels).
// `minimumGap` is the least distance in pixels between two annotations.
AxisTicks valueTicks(const ChartAxis& axis, const AxisScale& scale, double minimumGap);

// The caller's value labels of an X axis inside the shown range, leaving out
// those that would overlap others.
std::vector<AxisTick> valueLabelTicks(const ChartAxis& axis, const AxisScale& scale, const QFontMetricsF& metrics);

// A round step (1, 2, 2.5 or 5 times a power of ten) of at least `rawStep`.
double roundStep(double rawStep);

} // namespace platform::chart
