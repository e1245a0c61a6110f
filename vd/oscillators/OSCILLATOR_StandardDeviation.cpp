// OSCILLATOR_StandardDeviation: the population standard deviation of each
// window of N closes about its simple moving average, and that of the
// newest N closes for screening (about a mean of its own).
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmStandardDeviation.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

// Drawing and screening use two different functions: standardDeviation slides a window of
// duration() records over the loaded prices, while latestStandardDeviation gives a single figure
// for the records it receives.
class StandardDeviationClass : public DurationOscillator {
public:
    StandardDeviationClass()
        : DurationOscillator({"OSCILLATOR_StandardDeviation", IndicatorKind::OscillatorAndScreening,
                              "Standard Deviation", "Stand. Dev.", "STAND. DEV.", {{kRed, Solid}},
                              ReferenceLine::Untouched, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmStandardDeviation::InvokeOscillator(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmStandardDeviation::refusalOf(options);
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            // The lambda captures nothing and passes no period, so the length of the span is the
            // window. If 25 records were handed over for N = 20, all 25 would go to the function
            // with no sign of the 20.
            return screenDuration(symbol, options, [](std::span<const PriceRecord> records) {
                return indicator_text::generalText(oscillator_math::latestStandardDeviation(records));
            });
        });
    }

protected:
    std::vector<Line> generateLines() override
    {
        // Here the period must be passed, because the loaded prices can run far beyond one window.
        return oneLine(oscillator_math::standardDeviation(modStockData::LoadedPrices().records(), duration()));
    }
};

} // namespace

void oscillator_families::registerStandardDeviation(IndicatorFactories& factories)
{
    // Each call of the factory makes a new object and hands its ownership to the caller.
    factories.add(QStringLiteral("OSCILLATOR_StandardDeviation"),
                  [] { return std::make_unique<StandardDeviationClass>(); });
}

} // namespace vd
