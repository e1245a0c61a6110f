/*
 * Draws a line, volume bars, price bars or candles, and a momentum oscillator from one shared
 * price history, and writes the price and information files for such charts. Each item goes
 * through loadForPane first, then walks the loaded days through prices() and places them from the
 * start point it got back. Failures travel as token texts in the returned string, so a caller
 * tells them from a result by comparing text. The file writers take their folders from vd::core(),
 * whose paths must be set before they are called.
 */
#include "tests/support/chart_items/chart_test_items.h"

#include "platform/chart/chart_model.h"
#include "tests/tools/synthetic_prices.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/charting/modOlectraChartColours.h"
#include "vd/core/core_context.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/modStockData.h"

#include <QDir>
#include <QFile>

namespace chart_test_items {

namespace {

using vd::IndicatorToken::ChartGroup;
using vd::IndicatorToken::VDDCP;
namespace ChartType = platform::chart::ChartType;

// The history is used with positions from 1 to count(), so the first day is prices()[1] and not
// prices()[0].
const vd::PriceHistory& prices() { return vd::modStockData::LoadedPrices(); }

// The first three questions and the load; the start point, or an error token.
struct Start {
    // Empty means the load succeeded; only then does firstPoint hold a usable chart point.
    QString error;
    std::int32_t firstPoint = 0;
};

// Stops at the first question that fails. `priceLoader` picks the price-pane loader or the
// oscillator one, and its opposite is handed on when the start point is worked out.
Start loadForPane(std::int16_t pane, const QString& symbol, bool priceLoader)
{
    const std::int32_t record = vd::modCharting::cChart_DetermineStartRecord(symbol);
    // The test for -1 comes first, so the adequacy check is not asked about a record that was not
    // found.
    if (record == -1 || !vd::modIndicators::INDICATOR_IsThereAdequateStockData(symbol, record))
        return {VDDCP};
    const bool loaded = priceLoader ? vd::modIndicators::INDICATOR_LoadStockData(symbol, record)
                                    : vd::modOscillators::OSCILLATOR_LoadStockData(symbol, record);
    if (!loaded)
        return {VDDCP};
    // This must follow the load, because it reads the date of the first loaded day. The callers
    // put day i at firstPoint + i - 1: with a first point of 41, day 3 lands on point 43.
    return {QString(), vd::modCharting::cChart_DetermineStartChartPoint(prices()[1].Date, pane, !priceLoader)};
}

// A price-pane item of one series per value of `valueOf`.
class SingleSeriesItem : public vd::IndicatorHandler {
public:
    SingleSeriesItem(std::int16_t chartType, std::int32_t colour, QString word)
        : m_chartType(chartType), m_colour(colour), m_word(std::move(word)) {}

    std::int32_t Operations() const override { return vd::IndicatorKind::PricePaneAndScreening; }
    std::int32_t DefaultColour() const override { return m_colour; }
    QString Options() override { return QString(); }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        // The group is asked for before anything is loaded, so a pane with no group for this chart
        // type (0) ends here without touching the loaded prices.
        const std::int16_t group = vd::modCharting::cChart_DetermineChartGroup(pane, m_chartType);
        if (group == 0)
            return ChartGroup;
        const Start start = loadForPane(pane, symbol, true);
        if (!start.error.isEmpty())
            return start.error;
        auto& chartGroup = vd::priceChart(pane).group(group);
        chartGroup.addStyle().setLineColour(vd::modOlectraChartColours::DetermineChartElementColour(colour));
        // A reference, so the two increments below change the pane's own state and the next series
        // drawn in this group gets the next number.
        vd::ChartGroupCounters& counters = vd::paneState(pane).group(group);
        ++counters.SeriesCount;
        ++counters.LiveSeries;
        const std::int16_t series = counters.SeriesCount;
        // The group is given its new series, with room for the whole chart's points and not just
        // the loaded days, before the loop fills it.
        chartGroup.setSeriesCount(series);
        chartGroup.setPointCount(series, vd::charting().ChartPointCount);
        // Options "5" give 1.05, so a close of 20 is drawn at 21. Empty or non-numeric text
        // converts to 0 and leaves the closes as they are.
        const double lift = 1.0 + options.toDouble() / 100.0;
        for (int i = 1; i <= prices().count(); ++i) {
            const vd::PriceRecord& day = prices()[i];
            // Volumes are drawn unlifted, whatever the options say.
            const double value = m_chartType == ChartType::Bar ? day.Volume : day.Close * lift;
            vd::modIndicators::INDICATOR_AddPointToChart(day.Date, pane, group, series,
                                                         static_cast<std::int16_t>(start.firstPoint + i - 1), value);
        }
        vd::modIndicators::INDICATOR_AddChartLabel(pane, group, series, symbol,
                                                   symbol + QStringLiteral(" - ") + m_word + QStringLiteral("(") +
                                                       options + QStringLiteral(")"));
        // The result names the group and the series, so series 2 of group 1 answers "1-2".
        return QStringLiteral("%1-%2").arg(group).arg(series);
    }

private:
    std::int16_t m_chartType;
    std::int32_t m_colour;
    QString m_word;
};

// Draws each day as four neighbouring series of one group, which together form one bar or candle.
class BarItem : public vd::IndicatorHandler {
public:
    std::int32_t Operations() const override { return vd::IndicatorKind::PricePaneOnly; }
    std::int32_t DefaultColour() const override { return 22; }
    QString Options() override { return QStringLiteral("Bar"); }

    QString Indicator(std::int16_t pane, const QString& symbol, const QString& options, std::int16_t colour) override
    {
        // Only the exact text "CandleStick" gives candles; the item's own default, "Bar", falls
        // through to the other type.
        const std::int16_t type = options == QLatin1String("CandleStick") ? ChartType::Candle : ChartType::HiLoOpenClose;
        const std::int16_t group = vd::modCharting::cChart_DetermineChartGroup(pane, type);
        if (group == 0)
            return ChartGroup;
        const Start start = loadForPane(pane, symbol, true);
        if (!start.error.isEmpty())
            return start.error;
        vd::priceChart(pane).group(group).addStyle().setLineColour(
            vd::modOlectraChartColours::DetermineChartElementColour(colour));
        vd::modIndicators::INDICATOR_AddLogicalSeries(pane, group);
        const vd::ChartGroupCounters& counters = vd::paneState(pane).group(group);
        // Read after the logical series is added, so k is the last of its four series. With k = 8
        // the loop below fills series 5 to 8 with high, low, open and close.
        const int k = counters.SeriesCount;
        for (int i = 1; i <= prices().count(); ++i) {
            const vd::PriceRecord& day = prices()[i];
            const auto point = static_cast<std::int16_t>(start.firstPoint + i - 1);
            // The order decides which series gets which price, so it must stay high, low, open,
            // close.
            const float values[4] = {day.High, day.Low, day.Open, day.Close};
            for (int s = 0; s < 4; ++s)
                vd::modIndicators::INDICATOR_AddPointToChart(day.Date, pane, group, static_cast<std::int16_t>(k - 3 + s),
                                                             point, values[s]);
        }
        // One label serves all four series, so it is filed under the bar item count and not under
        // a series number.
        vd::modIndicators::INDICATOR_AddChartLabel(pane, group, counters.BarItemCount, symbol,
                                                   symbol + QStringLiteral(" - HiLoOpnCls()"));
        return QStringLiteral("%1-%2").arg(group).arg(k);
    }
};

// Plots the change in close from one day to the next as the single series of an oscillator pane's
// first group.
class MomentumItem : public vd::IndicatorHandler {
public:
    std::int32_t Operations() const override { return vd::IndicatorKind::OscillatorAndScreening; }
    QString Options() override { return QStringLiteral("1 days."); }

    QString Oscillator(std::int16_t pane, const QString& symbol, const QString& options) override
    {
        // The start point comes from the shared view pane, while the points go to the chart of
        // `pane`.
        const Start start = loadForPane(vd::kOscillatorViewPane, symbol, false);
        if (!start.error.isEmpty())
            return start.error;
        auto& group = vd::oscillatorChart(pane).group(1);
        // The count is set and not raised, so drawing again reuses series 1. The style is likewise
        // added only when the group has none.
        group.setSeriesCount(1);
        group.setPointCount(1, vd::charting().ChartPointCount);
        if (group.styleCount() == 0)
            group.addStyle().setLineColour(vd::modOlectraChartColours::DetermineChartElementColour(22));
        // Starts at day 2 because each value needs the day before: closes of 20 and 20.5 give 0.5
        // on day 2's point. A single loaded day plots nothing.
        for (int i = 2; i <= prices().count(); ++i) {
            const vd::PriceRecord& day = prices()[i];
            vd::modOscillators::OSCILLATOR_AddPointToChart(day.Date, pane, 1,
                                                           static_cast<std::int16_t>(start.firstPoint + i - 1),
                                                           double(day.Close) - prices()[i - 1].Close, 1);
        }
        const QString title = symbol.trimmed() + QStringLiteral(" - Momentum (") + options + QStringLiteral(")");
        // Kept without a value, so that OSCILLATOR_GenerateChartTitle can append the value of
        // whichever point it is asked about.
        vd::chartItems().OscillatorPanes.Title.at(static_cast<std::size_t>(pane)) = title;
        vd::modOscillators::OSCILLATOR_LabelChart(pane, title);
        // The first oscillator of the view gives pane 4 its home range.
        vd::ChartPaneRecord& view = vd::paneState(vd::kOscillatorViewPane);
        // Both ends at 0 count as not yet set; once they are filled, later oscillators leave the
        // home range alone.
        if (view.HomeMin == 0 && view.HomeMax == 0) {
            view.HomeMin = view.FirstPoint;
            view.HomeMax = view.LastPoint;
        }
        return vd::IndicatorToken::Added;
    }

    // The title, with the value at `point` when it has one.
    QString OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint) override
    {
        const QString& title = vd::chartItems().OscillatorPanes.Title.at(static_cast<std::size_t>(pane));
        // The order of the tests below matters: a point's value is looked up only when a point is
        // given and the group has a series.
        const auto& group = vd::oscillatorChart(pane).group(1);
        if (noPoint || group.seriesCount() == 0 || group.y(1, point) == group.holeValue())
            return title;
        return title + QStringLiteral(" :  ") + QString::number(group.y(1, point), 'f', 5);
    }
};

} // namespace

void registerTestItems(vd::IndicatorFactories& factories)
{
    // Each factory call makes a fresh item. The price and moving average entries share one class
    // and differ only in colour and label word.
    factories.add(QStringLiteral("INDICATOR_Price"),
                  [] { return std::make_unique<SingleSeriesItem>(ChartType::Line, 22, QStringLiteral("Price")); });
    factories.add(QStringLiteral("INDICATOR_MovingAverage"),
                  [] { return std::make_unique<SingleSeriesItem>(ChartType::Line, 12, QStringLiteral("MA")); });
    factories.add(QStringLiteral("INDICATOR_Volume"),
                  [] { return std::make_unique<SingleSeriesItem>(ChartType::Bar, 6, QStringLiteral("Volume")); });
    factories.add(QStringLiteral("INDICATOR_HiLoOpenClose"), [] { return std::make_unique<BarItem>(); });
    factories.add(QStringLiteral("OSCILLATOR_Momentum"), [] { return std::make_unique<MomentumItem>(); });
}

void writePriceFile(const QString& symbol, int count, QDate lastDay, int gapEvery, unsigned seed, double startPrice)
{
    const auto bars = vd_tools::syntheticPrices(count, lastDay, startPrice, seed);
    // Sized for all records at once, so record k is encoded straight into its place at k times the
    // record length.
    QByteArray bytes(qsizetype(bars.size()) * vd::kPriceRecordLength, '\0');
    float previousClose = 0;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const auto& day = bars[k];
        vd::PriceRecord record;
        record.Date = vd::toOleDate(day.date);
        // Records 1 and n are always real bars.
        if (gapEvery > 0 && k > 0 && k + 1 < bars.size() && k % static_cast<std::size_t>(gapEvery) == 0) {
            // Keeps the date set above. With `gapEvery` 5 and 11 bars, k = 5 becomes a
            // placeholder, while k = 10 stays real because it is the last.
            record = vd::placeholderRecord(record.Date);
        } else {
            record.Symbol.assign(symbol);
            record.Close = static_cast<float>(day.close);
            record.Open = static_cast<float>(day.open);
            record.High = static_cast<float>(day.high);
            record.Low = static_cast<float>(day.low);
            record.Volume = static_cast<std::int32_t>(day.volume);
            // The change from the last real close before, as the store keeps it.
            record.Change = k == 0 ? 0.0f : record.Close - previousClose;
            // Left alone by placeholders, so a change spans the gap: closes of 20 and 20.5 around
            // a placeholder give 0.5.
            previousClose = record.Close;
        }
        vd::encodePriceRecord(record, bytes.data() + k * vd::kPriceRecordLength);
    }
    QDir().mkpath(vd::core().PriceDataPath);
    // The name is joined directly to the folder, so PriceDataPath must end with a separator.
    // Opening for writing replaces an earlier file of the symbol.
    QFile file(vd::core().PriceDataPath + QStringLiteral("_") + symbol + QStringLiteral(".vdd"));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QStringList writeScreeningMarket(int symbols, int weekdays, QDate lastDay, QStringList& files)
{
    QDir().mkpath(vd::core().InfoPath);
    QStringList written;
    for (int s = 0; s < symbols; ++s) {
        // Padded to four digits, so number 7 becomes "S0007" and the names sort in number order up
        // to 9999.
        const QString symbol = QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'));
        writePriceFile(symbol, weekdays, lastDay, 37, static_cast<unsigned>(s + 1));
        vd::CompanyInfoRecord info;
        info.Symbol.assign(symbol);
        // Runs from 0.25 to 6.25 and repeats every seven symbols: number 9 gets 2.25.
        info.EPS = 0.25f + s % 7;
        info.FrankedPercent = 0.5f;
        vd::modStockData::Write_Info(info.Symbol.trimmed(), info);
        written << symbol;
        // Appended to what the caller's list already holds. The price path repeats the one built
        // in writePriceFile, so the two must change together.
        files << vd::core().PriceDataPath + QStringLiteral("_") + symbol + QStringLiteral(".vdd")
              << vd::core().InfoPath + QStringLiteral("_") + symbol + QStringLiteral(".vdi");
    }
    return written;
}

} // namespace chart_test_items
