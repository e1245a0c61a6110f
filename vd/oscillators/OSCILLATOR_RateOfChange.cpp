// OSCILLATOR_RateOfChange: the ratio of each close to the close N - 1
// records before it, drawn at 3 decimals around a line at 1.0, and the
// newest ratio as a float for screening.
#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_model.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/charting/chart_surface.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmRateOfChange.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

class RateOfChangeClass : public DurationOscillator {
public:
    RateOfChangeClass()
        : DurationOscillator({"OSCILLATOR_RateOfChange", IndicatorKind::OscillatorAndScreening, "Rate of Change", "ROC",
                           "ROC", {{kRed, Solid}}, ReferenceLine::Untouched, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmRateOfChange::InvokeOscillator(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmRateOfChange::refusalOf(options);
    }

    // A close of 0 at the start of the window gives no ratio: not enough data.
    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            return screenDuration(symbol, options, [&](std::span<const PriceRecord> records) {
                const double ratio = oscillator_math::latestRateOfChange(records, duration());
                if (!oscillator_math::hasValue(ratio))
                    return notEnoughData(symbol, options);
                return indicator_text::floatText(static_cast<float>(ratio));
            });
        });
    }

    void OSCILLATOR_SetupLines(std::int16_t pane) override
    {
        member("OSCILLATOR_SetupLines", [&] {
            platform::chart::ChartMarker& line = oscillatorChart(pane).yMarker();
            line.setValue(1.0);
            line.setShowing(true);
        });
    }

protected:
    std::vector<Line> generateLines() override
    {
        return oneLine(oscillator_math::rateOfChange(modStockData::LoadedPrices().records(), duration()));
    }
};
} // namespace

void oscillator_families::registerRateOfChange(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_RateOfChange"), [] { return std::make_unique<RateOfChangeClass>(); });
}

} // namespace vd
