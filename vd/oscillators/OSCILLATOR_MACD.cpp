// OSCILLATOR_MACD: the short minus the long blended moving average of the
// close, and its signal line, the simple average of G differences; the
// newest signal value for screening. The pane's second chart group is an
// empty bar group on a Y2 axis three times as wide as the Y axis.
#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_model.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmMACD.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

#include <utility>

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

// A value as the read-out shows it: rounded to 5 decimals, in the decimal type.
Decimal fiveDecimals(double value)
{
    const RegionalSettings& settings = RegionalSettings::current();
    return settings.decimalValue(settings.formatFixed(value, 5, false)).value_or(Decimal::fromDouble(value));
}

class MACDClass : public OscillatorClass {
public:
    MACDClass()
        : OscillatorClass({"OSCILLATOR_MACD", IndicatorKind::OscillatorAndScreening, "MACD", "MACD", "MACD",
                           {{kRed, Solid}, {kBlue, Solid}}, ReferenceLine::Hidden, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmMACD::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmMACD::refusalOf(options);
    }

    // The newest L + G records give the newest signal value, with placeholder
    // days filled in as the chart fills them.
    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            const auto plan = readOptions(indicator_text::optionWords(options));
            const auto need = plan ? std::optional<std::int64_t>(plan->minimumCount) : std::nullopt;
            return screenNewest(symbol, options, need, [&](std::span<const PriceRecord> records) {
                return indicator_text::generalText(
                    oscillator_math::macd(records, m_short, m_long, m_signal, m_alpha).signal.back());
            });
        });
    }

    QString OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint) override
    {
        return member("OSCILLATOR_GenerateChartTitle", [&] {
            const QString title = paneTitle(pane);
            const auto difference = noPoint ? std::nullopt : valueAt(pane, 1, point);
            if (!difference)
                return title;
            const Decimal macd = fiveDecimals(*difference);
            const auto signal = valueAt(pane, 2, point);
            if (!signal)
                return title + QStringLiteral(" >  MA Diff,") + indicator_text::decimalText(macd);
            const Decimal line = fiveDecimals(*signal);
            return title + QStringLiteral(" >  MA Diff, ") + indicator_text::decimalText(macd) +
                   QStringLiteral(", Signal Line, ") + indicator_text::decimalText(line) + QStringLiteral(", {Diff}, ") +
                   indicator_text::decimalText(line - macd);
        });
    }

protected:
    // S, L and G from words 2, 6 and 10, alpha from word 13; a damaged text
    // with S above L is read with the two exchanged, as the dialog writes them.
    std::optional<DrawPlan> readOptions(const QStringList& words) override
    {
        auto shorter = oscillator_text::duration(words, 2);
        auto longer = oscillator_text::duration(words, 6);
        const auto signal = oscillator_text::duration(words, 10);
        const auto alpha = indicator_text::floatWord(words, 13);
        if (!shorter || !longer || !signal || !alpha)
            return std::nullopt;
        if (*shorter > *longer)
            std::swap(shorter, longer);
        m_short = *shorter;
        m_long = *longer;
        m_signal = *signal;
        m_alpha = *alpha;
        return DrawPlan{static_cast<std::int64_t>(m_long) + m_signal, m_long};
    }

    // The MACD line from the record after L, the signal line from record L + G.
    std::vector<Line> generateLines() override
    {
        oscillator_math::Macd lines =
            oscillator_math::macd(modStockData::LoadedPrices().records(), m_short, m_long, m_signal, m_alpha);
        return {{1, std::move(lines.difference), 1, m_long + 1}, {2, std::move(lines.signal), m_signal, m_long + m_signal}};
    }

    void OSCILLATOR_AddStyle(std::int16_t pane) override
    {
        OscillatorClass::OSCILLATOR_AddStyle(pane);
        member("OSCILLATOR_AddStyle", [&] {
            platform::chart::ChartStyle& style = oscillatorChart(pane).group(2).addStyle();
            style.setLineColour(static_cast<platform::chart::RgbValue>(kBlack));
            style.setSymbolShape(platform::chart::SymbolShape::None);
        });
    }

    void OSCILLATOR_AddSeries(std::int16_t pane) override
    {
        OscillatorClass::OSCILLATOR_AddSeries(pane);
        member("OSCILLATOR_AddSeries", [&] {
            auto& group = oscillatorChart(pane).group(2);
            group.setSeriesCount(1);
            group.setPointCount(1, charting().ChartPointCount);
        });
    }

    // The Y axis fitted to the data; the Y2 axis three times as wide.
    void OSCILLATOR_FixYAxis(std::int16_t pane) override
    {
        member("OSCILLATOR_FixYAxis", [&] {
            platform::chart::ChartModel& chart = oscillatorChart(pane);
            const double largest = chart.yAxis().dataMax();
            const double smallest = chart.yAxis().dataMin();
            fitYAxis(pane);
            if (platform::chart::isValue(largest) && platform::chart::isValue(smallest)) {
                const double top = chart.yAxis().max();
                const double bottom = chart.yAxis().min();
                chart.y2Axis().setMax(largest >= 0 ? top * 3 : top / 3);
                chart.y2Axis().setMin(smallest >= 0 ? bottom / 3 : bottom * 3);
            }
            chart.yAxis().setShowing(true);
            chart.group(2).setChartType(platform::chart::ChartType::Bar);
        });
    }

private:
    int m_short = 0;
    int m_long = 0;
    int m_signal = 0;
    float m_alpha = 0;
};

} // namespace

void oscillator_families::registerMACD(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_MACD"), [] { return std::make_unique<MACDClass>(); });
}

} // namespace vd
