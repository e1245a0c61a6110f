/*
 * Holds the settings of one axis and works out the rest when it is read. A limit that was set
 * wins; otherwise min and max are derived from the data limits, which in turn come from the extent
 * callback unless they were set. Nothing derived is cached, so each read reflects the current
 * data. The setters report to the change tracker even when the new value equals the old one.
 */
#include "platform/chart/chart_axis.h"

#include "platform/chart/chart_change_tracker.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform::chart {

// The tracker is not owned and is used without a null check, so it must outlive the axis. The
// callback is called on later reads, so whatever it refers to must stay alive too.
ChartAxis::ChartAxis(ChartChangeTracker* changes, bool isXAxis, ExtentSource dataExtent)
    : m_changes(changes), m_isXAxis(isXAxis), m_dataExtent(std::move(dataExtent)), m_showing(true)
{
}

double ChartAxis::min() const
{
    return m_min ? *m_min : autoMin();
}

void ChartAxis::setMin(double value)
{
    m_min = value;
    m_changes->changed();
}

double ChartAxis::max() const
{
    return m_max ? *m_max : autoMax();
}

void ChartAxis::setMax(double value)
{
    m_max = value;
    m_changes->changed();
}

double ChartAxis::dataMin() const
{
    return m_dataMin ? *m_dataMin : m_dataExtent().min;
}

void ChartAxis::setDataMin(double value)
{
    m_dataMin = value;
    m_changes->changed();
}

double ChartAxis::dataMax() const
{
    return m_dataMax ? *m_dataMax : m_dataExtent().max;
}

void ChartAxis::setDataMax(double value)
{
    m_dataMax = value;
    m_changes->changed();
}

void ChartAxis::setTickSpacing(double spacing)
{
    m_tickSpacing = spacing;
    m_changes->changed();
}

void ChartAxis::setLabelSpacing(double spacing)
{
    m_labelSpacing = spacing;
    m_changes->changed();
}

void ChartAxis::setDecimalPlaces(int places)
{
    m_decimalPlaces = places;
    m_changes->changed();
}

void ChartAxis::setShowing(bool showing)
{
    m_showing = showing;
    m_changes->changed();
}

void ChartAxis::addValueLabel(double value, const QString& text)
{
    m_valueLabels.push_back({value, text});
    m_changes->changed();
}

void ChartAxis::removeAllValueLabels()
{
    m_valueLabels.clear();
    m_changes->changed();
}

int ChartAxis::codeSetting(int number) const
{
    // Settings are numbered from 1 while the array starts at 0.
    if (number < 1 || number > static_cast<int>(m_codeSettings.size()))
        throw std::out_of_range("axis code setting " + std::to_string(number) + " does not exist");
    return m_codeSettings[static_cast<std::size_t>(number - 1)];
}

void ChartAxis::setCodeSetting(int number, int value)
{
    // Throws before anything is stored, so a refused number leaves the axis and the chart's
    // revision untouched.
    codeSetting(number); // refuses an unknown number
    m_codeSettings[static_cast<std::size_t>(number - 1)] = value;
    m_changes->changed();
}

ValueExtent ChartAxis::dataExtent() const
{
    // Built through dataMin and dataMax, so data limits the caller set also steer the automatic
    // range.
    ValueExtent extent;
    extent.include(dataMin());
    extent.include(dataMax());
    return extent;
}

// An axis nobody has set shows its data: the X axis exactly its points, a
// Y axis its values with a little room above and below.
double ChartAxis::autoMin() const
{
    const ValueExtent extent = dataExtent();
    // Together with the 1.0 in autoMax, an axis without data shows the range 0 to 1.
    if (extent.isEmpty())
        return 0.0;
    if (m_isXAxis)
        return extent.min;
    // Values from 10 to 30 get 5% of 20 as room, so the axis starts at 9. A single value of 20 has
    // no spread and gets 5% of itself plus 1, giving 18 to 22; the added 1 keeps the range open
    // even at zero.
    const double room = extent.max > extent.min ? (extent.max - extent.min) * 0.05 : std::abs(extent.min) * 0.05 + 1.0;
    return extent.min - room;
}

double ChartAxis::autoMax() const
{
    const ValueExtent extent = dataExtent();
    if (extent.isEmpty())
        return 1.0;
    if (m_isXAxis)
        return extent.max;
    const double room = extent.max > extent.min ? (extent.max - extent.min) * 0.05 : std::abs(extent.max) * 0.05 + 1.0;
    return extent.max + room;
}

} // namespace platform::chart
