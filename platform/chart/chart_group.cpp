/*
 * Holds one chart group's series and styles, and derives from them the colours and extents that
 * drawing needs. Series are vectors of doubles in which kHoleValue marks a missing point, and
 * series, points and styles are numbered from 1 outside and from 0 in the vectors. The setters
 * report to the shared change tracker after the data is altered. Element access goes through
 * seriesAt and style, which refuse bad numbers, while styleOf returns null so that the colour
 * methods can fall back to a default.
 */
#include "platform/chart/chart_group.h"

#include "platform/chart/chart_change_tracker.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform::chart {

void ValueExtent::include(double value)
{
    // Values that isValue rejects leave the extent as it was, so gaps in the data do not stretch
    // it.
    if (!isValue(value))
        return;
    // The first value sets both ends; otherwise the marker kNoData would take part in the
    // comparison as if it were data.
    if (isEmpty()) {
        min = max = value;
        return;
    }
    min = std::min(min, value);
    max = std::max(max, value);
}

void ValueExtent::include(const ValueExtent& other)
{
    if (other.isEmpty())
        return;
    include(other.min);
    include(other.max);
}

void ChartGroup::setChartType(int type)
{
    m_chartType = type;
    m_changes->changed();
}

void ChartGroup::setDataLayout(int layout)
{
    // Only the rule for later resizing changes here. Existing series keep their lengths, even if
    // they differ, until a later call resizes them.
    m_dataLayout = layout;
    m_changes->changed();
}

ChartStyle& ChartGroup::addStyle()
{
    // Each style is held by pointer, so references handed out earlier survive the growth of the
    // vector. removeAllStyles ends them.
    m_styles.push_back(std::make_unique<ChartStyle>(m_changes));
    m_changes->changed();
    return *m_styles.back();
}

ChartStyle& ChartGroup::style(int position)
{
    return const_cast<ChartStyle&>(std::as_const(*this).style(position));
}

const ChartStyle& ChartGroup::style(int position) const
{
    if (position < 1 || position > styleCount())
        throw std::out_of_range("chart style " + std::to_string(position) + " does not exist");
    return *m_styles[static_cast<std::size_t>(position - 1)];
}

void ChartGroup::removeAllStyles()
{
    m_styles.clear();
    m_changes->changed();
}

void ChartGroup::setSeriesCount(int count)
{
    if (count < 0 || count > kMaxSeries)
        throw std::out_of_range("chart group cannot hold " + std::to_string(count) + " series");
    // In Array layout new series start as long as the first one; in General layout they start
    // empty. With a first series of 30 points, going from 2 to 4 series adds two series of 30
    // holes each.
    const int shared = m_dataLayout == DataLayout::Array && !m_series.empty()
        ? static_cast<int>(m_series.front().values.size())
        : 0;
    const auto oldCount = m_series.size();
    m_series.resize(static_cast<std::size_t>(count));
    // Runs only when the count grew. Shrinking drops the last series with their data and leaves
    // the others untouched.
    for (auto i = oldCount; i < m_series.size(); ++i)
        resizeSeries(m_series[i], shared);
    m_changes->changed();
}

int ChartGroup::pointCount(int series) const
{
    return static_cast<int>(seriesAt(series).values.size());
}

void ChartGroup::setPointCount(int series, int count)
{
    if (count < 0 || count > kMaxPoints)
        throw std::out_of_range("a series cannot hold " + std::to_string(count) + " points");
    if (m_dataLayout == DataLayout::Array) {
        seriesAt(series); // the series must exist
        // Array layout keeps one common length, so the count applies to every series, not just the
        // one named.
        for (auto& each : m_series)
            resizeSeries(each, count);
    } else {
        resizeSeries(seriesAt(series), count);
    }
    m_changes->changed();
}

double ChartGroup::y(int series, int point) const
{
    const auto& values = seriesAt(series).values;
    if (point < 1 || point > static_cast<int>(values.size()))
        return kHoleValue;
    return values[static_cast<std::size_t>(point - 1)];
}

void ChartGroup::setY(int series, int point, double value)
{
    Series& target = seriesAt(series);
    if (point < 1 || point > kMaxPoints)
        throw std::out_of_range("point " + std::to_string(point) + " is outside a chart series");
    // Writing past the end lengthens the data, and the points skipped over become holes. In Array
    // layout the other series grow too, but std::max keeps a longer one from being cut: writing
    // point 7 with series of 5 and 8 points leaves 7 and 8.
    if (point > static_cast<int>(target.values.size())) {
        if (m_dataLayout == DataLayout::Array) {
            for (auto& each : m_series)
                resizeSeries(each, std::max(point, static_cast<int>(each.values.size())));
        } else {
            resizeSeries(target, point);
        }
    }
    // target is still valid here, because only the value vectors inside the series were resized,
    // not m_series itself.
    target.values[static_cast<std::size_t>(point - 1)] = value;
    m_changes->changed();
}

int ChartGroup::displayState(int series) const
{
    return seriesAt(series).displayState;
}

void ChartGroup::setDisplayState(int series, int state)
{
    seriesAt(series).displayState = state;
    m_changes->changed();
}

void ChartGroup::addLabelText(const QString& text)
{
    m_labelTexts.append(text);
    m_changes->changed();
}

void ChartGroup::removeAllLabelTexts()
{
    m_labelTexts.clear();
    m_changes->changed();
}

const std::vector<double>& ChartGroup::values(int series) const
{
    return seriesAt(series).values;
}

const ChartStyle* ChartGroup::styleOf(int series) const
{
    // Style n belongs to series n. There may be fewer styles than series, so a missing one is a
    // normal result and callers must test for null.
    if (series < 1 || series > styleCount())
        return nullptr;
    return m_styles[static_cast<std::size_t>(series - 1)].get();
}

QColor ChartGroup::seriesColour(int series) const
{
    const ChartStyle* style = styleOf(series);
    return style ? style->drawnColour(series) : defaultSeriesColour(series);
}

QColor ChartGroup::itemColour(int item) const
{
    // An item takes up four consecutive series, and the style of the first one colours it. Item 2
    // starts at series 4 x 2 - 3 = 5, so it uses style 5, while the default colour is chosen by
    // the item number 2.
    const int firstSeries = 4 * item - 3;
    const ChartStyle* style = styleOf(firstSeries);
    return style ? style->drawnColour(item) : defaultSeriesColour(item);
}

bool ChartGroup::drawsAgainstAxes() const
{
    return m_chartType == ChartType::Line || m_chartType == ChartType::Bar
        || m_chartType == ChartType::HiLoOpenClose || m_chartType == ChartType::Candle;
}

ValueExtent ChartGroup::valueExtent() const
{
    ValueExtent extent;
    if (!drawsAgainstAxes())
        return extent;
    for (const auto& series : m_series) {
        if (series.displayState == DisplayState::Hidden)
            continue;
        for (double value : series.values)
            extent.include(value);
    }
    return extent;
}

ValueExtent ChartGroup::pointExtent() const
{
    ValueExtent extent;
    if (!drawsAgainstAxes())
        return extent;
    for (const auto& series : m_series) {
        if (series.displayState == DisplayState::Hidden)
            continue;
        const auto& values = series.values;
        const auto first = std::find_if(values.begin(), values.end(), isValue);
        if (first == values.end())
            continue;
        // Searching backwards finds the last value, and its distance from rend() is already the
        // point number from 1. For hole, hole, 3, hole, 5, hole the forward search gives point 3
        // and this one point 5.
        const auto last = std::find_if(values.rbegin(), values.rend(), isValue);
        extent.include(static_cast<double>(first - values.begin() + 1));
        extent.include(static_cast<double>(values.rend() - last));
    }
    return extent;
}

ChartGroup::Series& ChartGroup::seriesAt(int series)
{
    return const_cast<Series&>(std::as_const(*this).seriesAt(series));
}

const ChartGroup::Series& ChartGroup::seriesAt(int series) const
{
    if (series < 1 || series > seriesCount())
        throw std::out_of_range("chart series " + std::to_string(series) + " does not exist");
    return m_series[static_cast<std::size_t>(series - 1)];
}

void ChartGroup::resizeSeries(Series& series, int count)
{
    // Points added at the end read as holes until they are set; a smaller count discards the tail.
    series.values.resize(static_cast<std::size_t>(count), kHoleValue);
}

} // namespace platform::chart
