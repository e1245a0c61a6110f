/*
 * Turns an axis range into annotations along two separate paths. For value annotations it settles
 * on a step, derives the decimals from that step and walks its multiples across the range; minor
 * ticks reuse the same walk with their own spacing. For the caller's labels it measures each text
 * and places them greedily, longest text first.
 */
#include "platform/chart/axis_ticks.h"

#include "platform/chart/axis_scale.h"
#include "platform/chart/chart_axis.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace platform::chart {
namespace {

constexpr int kMaxTicks = 1000;
constexpr double kMinorTickGap = 3.0;

int decimalsForStep(double step)
{
    // Finds the fewest decimals that show the step exactly: 0.25 gives 0.25, 2.5, then 25, so 2
    // places. Six is the limit for steps that never come out whole.
    for (int places = 0; places < 6; ++places) {
        const double scaled = step * std::pow(10.0, places);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return places;
    }
    return 6;
}

// Values first + k * step inside [lo, hi].
std::vector<double> stepValues(double lo, double hi, double step)
{
    std::vector<double> values;
    // The first multiple of step at or above lo: lo 12 with step 5 gives 15. The small allowance
    // keeps a multiple that rounding has pushed just past a whole number.
    const double first = std::ceil(lo / step - 1e-9) * step;
    for (int k = 0; k < kMaxTicks; ++k) {
        // Multiplying from first, instead of adding step repeatedly, keeps rounding errors from
        // piling up.
        double value = first + k * step;
        if (value > hi + step * 1e-9)
            break;
        if (std::abs(value) < step * 1e-9)
            value = 0.0; // no "-0.00"
        values.push_back(value);
    }
    return values;
}

// The caller's spacing, unless it is unset or would put more than one
// annotation into `minimumGap` pixels.
double usableStep(double spacing, double span, double length, double minimumGap)
{
    // At least one step, even when the axis is shorter than minimumGap.
    const double mostSteps = std::max(1.0, length / minimumGap);
    if (spacing > 0.0 && std::isfinite(spacing) && span / spacing <= mostSteps)
        return spacing;
    // A span of 100 over 300 pixels with a gap of 40 allows 7.5 steps, so the raw step of 13.3 is
    // rounded up to 20.
    return roundStep(span / mostSteps);
}

} // namespace

double roundStep(double rawStep)
{
    if (!(rawStep > 0.0) || !std::isfinite(rawStep))
        return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rawStep)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The allowance stops a raw step that is a hair above a round one through rounding from
        // jumping to the next factor.
        if (factor * magnitude >= rawStep * (1.0 - 1e-9))
            return factor * magnitude;
    }
    return 10.0 * magnitude;
}

AxisTicks valueTicks(const ChartAxis& axis, const AxisScale& scale, double minimumGap)
{
    AxisTicks ticks;
    const double span = scale.hi() - scale.lo();
    const double length = span * scale.pixelsPerUnit();
    // Written as negated comparisons so that NaN also ends here, with no ticks.
    if (!(span > 0.0) || !(length > 0.0))
        return ticks;

    const double step = usableStep(axis.labelSpacing(), span, length, minimumGap);
    const int places = axis.decimalPlaces() >= 0 ? std::min(axis.decimalPlaces(), 10) : decimalsForStep(step);
    const QLocale locale;
    for (double value : stepValues(scale.lo(), scale.hi(), step))
        ticks.labels.push_back({value, scale.toPixel(value), locale.toString(value, 'f', places)});

    const double minor = axis.tickSpacing();
    // Minor ticks are dropped altogether when they would stand closer than kMinorTickGap pixels or
    // are no finer than the label step.
    if (minor > 0.0 && std::isfinite(minor) && span / minor <= length / kMinorTickGap && minor < step) {
        for (double value : stepValues(scale.lo(), scale.hi(), minor))
            ticks.minorPixels.push_back(scale.toPixel(value));
    }
    return ticks;
}

std::vector<AxisTick> valueLabelTicks(const ChartAxis& axis, const AxisScale& scale, const QFontMetricsF& metrics)
{
    struct Candidate {
        AxisTick tick;
        double halfWidth;
    };
    std::vector<Candidate> candidates;
    for (const AxisValueLabel& label : axis.valueLabels()) {
        if (label.value < scale.lo() - 1e-9 || label.value > scale.hi() + 1e-9)
            continue;
        candidates.push_back({{label.value, scale.toPixel(label.value), label.text}, metrics.horizontalAdvance(label.text) / 2.0});
    }
    // Where labels would overlap, the longer ones (a year among month
    // initials) keep their place and the others fill the gaps between them.
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The stable sort lets labels of equal length keep the order they were added in, so the
    // earlier one wins a contested place.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return candidates[a].tick.text.size() > candidates[b].tick.text.size();
    });
    const double gap = metrics.averageCharWidth() * 0.8;
    std::map<double, double> taken; // left edge -> right edge, gap included
    std::vector<AxisTick> shown;
    for (std::size_t index : order) {
        const Candidate& candidate = candidates[index];
        // Half the gap goes on each side, so two neighbouring labels end up at least one whole gap
        // apart.
        const double left = candidate.tick.pixel - candidate.halfWidth - gap / 2.0;
        const double right = candidate.tick.pixel + candidate.halfWidth + gap / 2.0;
        // Accepted intervals do not overlap, so checking the nearest one on either side of left is
        // enough.
        const auto next = taken.lower_bound(left);
        if (next != taken.end() && next->first < right)
            continue;
        if (next != taken.begin() && std::prev(next)->second > left)
            continue;
        taken.emplace(left, right);
        shown.push_back(candidate.tick);
    }
    // Placement ran by text length; the result goes back to pixel order.
    std::sort(shown.begin(), shown.end(), [](const AxisTick& a, const AxisTick& b) { return a.pixel < b.pixel; });
    return shown;
}

} // namespace platform::chart
