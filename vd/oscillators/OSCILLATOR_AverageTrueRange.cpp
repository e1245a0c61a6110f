// OSCILLATOR_AverageTrueRange: the mean high-low range of the first N
// records, then each day's true range blended in with weight 1/N; screened
// over the charting period, like the chart.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/modCharting.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmAvgTrueRange.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

// Screening and drawing both run averageTrueRange over the prices held by modStockData, with the
// period kept by the base class. Filter loads those prices itself, while generateLines takes them
// as it finds them.
class AverageTrueRangeClass : public DurationOscillator {
public:
    AverageTrueRangeClass()
        : DurationOscillator({"OSCILLATOR_AverageTrueRange", IndicatorKind::OscillatorAndScreening,
                              "Average True Range", "Avg. True Range", "Avg. True Range", {{kRed, Solid}},
                              ReferenceLine::Hidden, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmAvgTrueRange::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmAvgTrueRange::refusalOf(options);
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            // The options are read before anything else because duration(), used twice below, is
            // the period they give.
            if (!readOptions(indicator_text::optionWords(options)))
                return notEnoughData(symbol, options);
            // A start of -1 means that no start record was found. The || stops there, so -1 is
            // passed neither to the data check nor to the load.
            const std::int32_t start = modCharting::cChart_DetermineStartRecord(symbol);
            if (start == -1 || !modIndicators::INDICATOR_IsThereAdequateStockData(symbol, start))
                return notEnoughData(symbol, options);
            modOscillators::OSCILLATOR_LoadStockData(symbol, start);
            const auto records = modStockData::LoadedPrices().records();
            // The check above is given no period, so the loaded records are counted against it
            // here: with N = 14, 13 records are refused and 14 go on. It has to stand before
            // back(), which is undefined on an empty vector.
            if (static_cast<int>(records.size()) < duration())
                return notEnoughData(symbol, options);
            return indicator_text::generalText(oscillator_math::averageTrueRange(records, duration()).back());
        });
    }

protected:
    std::vector<Line> generateLines() override
    {
        return oneLine(oscillator_math::averageTrueRange(modStockData::LoadedPrices().records(), duration()));
    }
};

} // namespace

void oscillator_families::registerAverageTrueRange(IndicatorFactories& factories)
{
    // The key is the same text as the first trait in the constructor; keep the two equal.
    factories.add(QStringLiteral("OSCILLATOR_AverageTrueRange"),
                  [] { return std::make_unique<AverageTrueRangeClass>(); });
}

} // namespace vd
