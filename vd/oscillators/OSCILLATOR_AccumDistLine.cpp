// OSCILLATOR_AccumDistLine: the running total of each day's volume weighted
// by where the close lies in the day's range, drawn from the first record of
// the charting period around a line at 0; screened over the whole price
// file.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

OscillatorTraits accumulationTraits()
{
    OscillatorTraits traits{"OSCILLATOR_AccumDistLine", IndicatorKind::OscillatorAndScreening,
                            "Accumulation Distribution Line", "Acc/Dist Line", "Acc/Dist Line", {{kRed, Solid}},
                            ReferenceLine::AtZero, YAxisRange::FitHidden};
    traits.emptiesLoadedPrices = true;
    return traits;
}

class AccumDistLineClass : public OscillatorClass {
public:
    AccumDistLineClass() : OscillatorClass(accumulationTraits()) {}

    QString Options() override { return QString(); }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            PriceHistory& loaded = modStockData::LoadedPrices();
            if (!modStockData::READ_StockData(symbol) || loaded.isEmpty())
                return symbol + QStringLiteral("- Acc/Dist Line (") + options +
                       QStringLiteral(") - Not enough data for this operation.");
            const double total = oscillator_math::latestAccumulationDistribution(loaded.records());
            loaded.reset();
            return indicator_text::generalText(total);
        });
    }

protected:
    // No options and no least count: every loaded record is drawn from record 1.
    std::optional<DrawPlan> readOptions(const QStringList&) override { return DrawPlan{1, 1}; }

    std::vector<Line> generateLines() override
    {
        return {{1, oscillator_math::accumulationDistribution(modStockData::LoadedPrices().records()), 0, 1}};
    }
};

} // namespace

void oscillator_families::registerAccumDistLine(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_AccumDistLine"), [] { return std::make_unique<AccumDistLineClass>(); });
}

} // namespace vd
