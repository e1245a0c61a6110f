// OSCILLATOR_OnBalanceVolume: the running total of the daily volume, added
// on a rising day and taken off on a falling one (by the stored change),
// from the first record of the charting period; screened over that period.
// The total is 64-bit: it never wraps.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/modCharting.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

OscillatorTraits onBalanceTraits()
{
    OscillatorTraits traits{"OSCILLATOR_OnBalanceVolume", IndicatorKind::OscillatorAndScreening,
                            "On Balance Vol", "OBV", "OBV", {{kRed, Solid}}, ReferenceLine::Hidden,
                            YAxisRange::FitHidden};
    traits.readOutDecimals = 0;
    return traits;
}

std::vector<double> totalsOf(std::span<const PriceRecord> records)
{
    const std::vector<std::int64_t> totals = oscillator_math::onBalanceVolume(records);
    return {totals.begin(), totals.end()};
}

class OnBalanceVolumeClass : public OscillatorClass {
public:
    OnBalanceVolumeClass() : OscillatorClass(onBalanceTraits()) {}

    QString Options() override { return QString(); }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            const std::int32_t start = modCharting::cChart_DetermineStartRecord(symbol);
            if (start == -1)
                return notEnoughData(symbol, options);
            if (!modIndicators::INDICATOR_IsThereAdequateStockData(symbol, start))
                return symbol + QStringLiteral("- OBV (") + options +
                       QStringLiteral(") - Not enough data for the default charting period.");
            modOscillators::OSCILLATOR_LoadStockData(symbol, start);
            const std::vector<std::int64_t> totals =
                oscillator_math::onBalanceVolume(modStockData::LoadedPrices().records());
            return indicator_text::generalText(static_cast<double>(totals.back()));
        });
    }

protected:
    // No options and no least count: every loaded record is drawn from record 1.
    std::optional<DrawPlan> readOptions(const QStringList&) override { return DrawPlan{1, 1}; }

    std::vector<Line> generateLines() override
    {
        return {{1, totalsOf(modStockData::LoadedPrices().records()), 0, 1}};
    }
};

} // namespace

void oscillator_families::registerOnBalanceVolume(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_OnBalanceVolume"),
                  [] { return std::make_unique<OnBalanceVolumeClass>(); });
}

} // namespace vd
