/*
 * Carries an oscillator from its options text to a drawn pane or a screening answer. Derived
 * classes supply the options reading and the values; the base loads prices, checks that they
 * suffice, sets up styles and series, writes points, fits the axis and stores the title. The
 * loaded prices are shared state, and the members set by readOptions feed the later steps, so the
 * order in Oscillator matters. Records, series and chart points are counted from 1.
 */
#include "vd/oscillators/oscillator_class.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/chart_items/price_loading.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/modFilters.h"
#include "vd/oscillators/oscillator_math.h"

#include <cmath>
#include <limits>

namespace vd {

namespace {

using platform::chart::ChartModel;

constexpr std::int64_t kMostRecords = std::numeric_limits<std::int16_t>::max();

const PriceHistory& loaded() { return modStockData::LoadedPrices(); }

} // namespace

// The base is built before m_traits, so className is read before the traits are moved from.
OscillatorClass::OscillatorClass(OscillatorTraits traits) : IndicatorClass(traits.className), m_traits(std::move(traits))
{
}

QString OscillatorClass::Oscillator(std::int16_t pane, const QString& symbol, const QString& options)
{
    return member("Oscillator", [&]() -> QString {
        ChartPaneRecord& view = paneState(kOscillatorViewPane);
        // Noted before drawing starts; both bounds at 0 mean that no home range has been set.
        const bool homeUnset = view.HomeMax == 0 && view.HomeMin == 0;
        // Reading comes first because it stores the duration and levels used later. A failed read
        // is judged further down, so missing data and refused options get their own answers first.
        const std::optional<DrawPlan> plan = readOptions(indicator_text::optionWords(options));
        const std::int32_t start = modCharting::cChart_DetermineStartRecord(symbol);
        if (start == -1 || !modIndicators::INDICATOR_IsThereAdequateStockData(symbol, start))
            return IndicatorToken::VDDCP;
        if (!loadDrawnPrices(symbol, start))
            return IndicatorToken::VDDCP;
        if (const QString refused = refusedOptions(options); !refused.isEmpty())
            return indicator_text::refusedOptionsToken(symbol, options, refused);
        // A duration of 21 with 20 records stops here; with 21 records it passes and gives one
        // value. The last test keeps the record index below within the loaded prices. The limit is
        // one above 32767, which leaves room for a plan needing one record more than the longest
        // duration.
        if (!plan || loaded().count() < plan->minimumCount || plan->minimumCount > kMostRecords + 1 ||
            plan->firstValueRecord > loaded().count()) {
            if (m_traits.emptiesLoadedPrices)
                modStockData::LoadedPrices().reset();
            return indicator_text::inadequateDataToken(symbol, QLatin1String(m_traits.abbreviation), options);
        }
        const std::int32_t firstPoint =
            modCharting::cChart_DetermineStartChartPoint(loaded()[plan->firstValueRecord].Date, pane, true);
        OSCILLATOR_AddStyle(pane);
        OSCILLATOR_AddSeries(pane);
        const std::vector<Line> lines = generateLines();
        if (m_traits.levelsBeforePoints)
            OSCILLATOR_SetupLines(pane);
        for (const Line& line : lines)
            writeLine(pane, firstPoint, line);
        // The first drawing into an unset view sets its home range; later ones leave it alone.
        if (homeUnset) {
            view.HomeMin = firstPoint;
            view.FirstPoint = toInt16(firstPoint);
            view.HomeMax = view.LastPoint;
        }
        if (!m_traits.levelsBeforePoints)
            OSCILLATOR_SetupLines(pane);
        // Must follow the points and the level lines, since a fitted axis is worked out from the
        // data in the chart.
        OSCILLATOR_FixYAxis(pane);
        const QString title = indicator_text::trimmedSymbol(symbol) + QStringLiteral(" - ") +
                              QLatin1String(m_traits.titleName) + QStringLiteral(" (") + options + u')';
        chartItems().OscillatorPanes.Title.at(static_cast<std::size_t>(pane)) = title;
        modOscillators::OSCILLATOR_LabelChart(pane, title);
        // Left until here because writeLine takes each point's date from the loaded prices.
        if (m_traits.emptiesLoadedPrices)
            modStockData::LoadedPrices().reset();
        return IndicatorToken::Added;
    });
}

void OscillatorClass::writeLine(std::int16_t pane, std::int32_t firstPoint, const Line& line) const
{
    for (std::size_t i = 0; i < line.values.size(); ++i) {
        const double value = line.values[i];
        // A skipped value still uses up its index, so those after it stay aligned. With
        // firstRecord 21, firstPoint 50 and no point offset, index 3 goes to record 24 and point
        // 53.
        if (!oscillator_math::hasValue(value))
            continue;
        const int offset = static_cast<int>(i);
        modOscillators::OSCILLATOR_AddPointToChart(loaded()[line.firstRecord + offset].Date, pane,
                                                   toInt16(line.series),
                                                   toInt16(firstPoint + line.pointOffset + offset),
                                                   indicator_math::fifteenDigits(value), 1);
    }
}

void OscillatorClass::OSCILLATOR_AddStyle(std::int16_t pane)
{
    member("OSCILLATOR_AddStyle", [&] {
        auto& group = oscillatorChart(pane).group(1);
        for (const SeriesStyle& spec : m_traits.styles) {
            platform::chart::ChartStyle& style = group.addStyle();
            style.setLineColour(static_cast<platform::chart::RgbValue>(spec.colour));
            style.setLinePattern(spec.pattern);
            style.setSymbolShape(platform::chart::SymbolShape::None);
        }
    });
}

void OscillatorClass::OSCILLATOR_AddSeries(std::int16_t pane)
{
    member("OSCILLATOR_AddSeries", [&] {
        ChartModel& chart = oscillatorChart(pane);
        // A setting other than Hidden or AtZero leaves the marker as it is.
        if (m_traits.referenceLine == ReferenceLine::Hidden)
            chart.yMarker().setShowing(false);
        if (m_traits.referenceLine == ReferenceLine::AtZero) {
            chart.yMarker().setValue(0);
            chart.yMarker().setShowing(true);
        }
        auto& group = chart.group(1);
        const int count = static_cast<int>(m_traits.styles.size());
        group.setSeriesCount(count);
        // Every series gets the chart's full point count, which the level lines fill and valueAt
        // checks against.
        for (int series = 1; series <= count; ++series)
            group.setPointCount(series, charting().ChartPointCount);
    });
}

void OscillatorClass::OSCILLATOR_FixYAxis(std::int16_t pane)
{
    member("OSCILLATOR_FixYAxis", [&] {
        auto& axis = oscillatorChart(pane).yAxis();
        if (m_traits.axis == YAxisRange::Fixed) {
            axis.setMin(m_traits.fixedMin);
            axis.setMax(m_traits.fixedMax);
        } else {
            fitYAxis(pane);
        }
        // FitHidden is fitted like FitShown and then hidden.
        axis.setShowing(m_traits.axis != YAxisRange::FitHidden);
    });
}

void OscillatorClass::fitYAxis(std::int16_t pane)
{
    auto& axis = oscillatorChart(pane).yAxis();
    const double largest = axis.dataMax();
    const double smallest = axis.dataMin();
    if (!platform::chart::isValue(largest) || !platform::chart::isValue(smallest))
        return; // nothing drawn: the axis keeps its range
    // Widens the range by a tenth of each bound, away from the data whatever the sign: a maximum
    // of 50 becomes 55 and -50 becomes -45, a minimum of 20 becomes 18 and -20 becomes -22. A
    // bound of 0 stays 0.
    axis.setMax(largest >= 0 ? largest * 1.1 : largest * 0.9);
    axis.setMin(smallest >= 0 ? smallest * 0.9 : smallest * 1.1);
}

QString OscillatorClass::paneTitle(std::int16_t pane)
{
    return chartItems().OscillatorPanes.Title.at(static_cast<std::size_t>(pane));
}

std::optional<double> OscillatorClass::valueAt(std::int16_t pane, int series, std::int32_t point)
{
    const auto& group = oscillatorChart(pane).group(1);
    // Checked before the chart is asked, so a series or point outside it reads as no value.
    if (series > group.seriesCount() || point < 1 || point > group.pointCount(series))
        return std::nullopt;
    const double value = group.y(series, point);
    if (value == group.holeValue())
        return std::nullopt;
    return value;
}

QString OscillatorClass::OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint)
{
    return member("OSCILLATOR_GenerateChartTitle", [&] {
        const QString title = paneTitle(pane);
        // Only series 1 is read out; without a value there the plain title is returned.
        const std::optional<double> value = noPoint ? std::nullopt : valueAt(pane, 1, point);
        if (!value)
            return title;
        return title + QStringLiteral(" :  ") +
               RegionalSettings::current().formatFixed(*value, m_traits.readOutDecimals, true);
    });
}

QString OscillatorClass::notEnoughData(const QString& symbol, const QString& options) const
{
    return indicator_text::notEnoughDataText(symbol, QLatin1String(m_traits.filterWords), options);
}

QString OscillatorClass::screenNewest(const QString& symbol, const QString& options, std::optional<std::int64_t> need,
                                      const std::function<QString(std::span<const PriceRecord>)>& value) const
{
    // The range is tested before the need is narrowed to 32 bits and passed on. An empty need
    // stands for options that could not be read.
    if (!need || *need < 1 || *need > kMostRecords ||
        !modFilters::FILTER_DetermineEnoughData(symbol, static_cast<std::int32_t>(*need)))
        return notEnoughData(symbol, options);
    modFilters::FILTER_ReadStockdata(symbol, static_cast<std::int32_t>(*need));
    // The span looks into the shared loaded prices, so the callback must finish with it before
    // they are loaded again or reset.
    return value(loaded().records());
}

std::optional<OscillatorClass::DrawPlan> DurationOscillator::readOptions(const QStringList& words)
{
    const auto read = oscillator_text::duration(words, 0);
    if (!read)
        return std::nullopt;
    m_duration = *read;
    // A window of N records needs N of them, and its first value falls on record N.
    return DrawPlan{m_duration, m_duration};
}

QString DurationOscillator::screenDuration(const QString& symbol, const QString& options,
                                           const std::function<QString(std::span<const PriceRecord>)>& value)
{
    // The derived class's reading applies here, so an oscillator with levels also answers "not
    // enough data" when a level cannot be read.
    const auto plan = readOptions(indicator_text::optionWords(options));
    return screenNewest(symbol, options, plan ? std::optional<std::int64_t>(m_duration) : std::nullopt, value);
}

std::vector<OscillatorClass::Line> DurationOscillator::oneLine(std::vector<double> values) const
{
    // Values go to series 1 from the first point on, with the first one dated by record N.
    return {{1, std::move(values), 0, m_duration}};
}

bool LevelLines::read(const QStringList& words)
{
    const auto earlier = oscillator_text::level(words, m_earlierWord);
    const auto later = oscillator_text::level(words, m_laterWord);
    // Both levels must be readable before either is stored, so a failed read leaves the old pair
    // whole.
    if (!earlier || !later)
        return false;
    m_earlier = *earlier;
    m_later = *later;
    return true;
}

void LevelLines::draw(std::int16_t pane) const
{
    auto& group = oscillatorChart(pane).group(1);
    for (int point = 1; point <= charting().ChartPointCount; ++point) {
        // The later word's level takes the first of the two series: with "30 & 70" that is 70. The
        // lines run across all chart points, including those before the first value.
        group.setY(m_firstSeries, point, m_later);
        group.setY(m_firstSeries + 1, point, m_earlier);
    }
}

void LevelsOscillator::OSCILLATOR_SetupLines(std::int16_t pane)
{
    member("OSCILLATOR_SetupLines", [&] { m_levels.draw(pane); });
}

std::optional<OscillatorClass::DrawPlan> LevelsOscillator::readOptions(const QStringList& words)
{
    const auto plan = DurationOscillator::readOptions(words);
    if (!plan || !m_levels.read(words))
        return std::nullopt;
    return plan;
}

namespace oscillator_text {

std::optional<int> duration(const QStringList& words, int index)
{
    const auto read = indicator_text::durationWord(words, index);
    return read ? std::optional<int>(*read) : std::nullopt;
}

std::optional<int> level(const QStringList& words, int index)
{
    const auto value = indicator_text::numberWord(words, index);
    if (!value)
        return std::nullopt;
    // Halves go to the even neighbour in the default rounding mode: 70.5 becomes 70 and 71.5
    // becomes 72. The 16-bit range is checked before the cast, as converting a double too large
    // for int is undefined.
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace oscillator_text

} // namespace vd
