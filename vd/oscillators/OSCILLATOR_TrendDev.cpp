// OSCILLATOR_TrendDev: each close minus the simple moving average of the N
// closes ending on it, and the newest deviation for screening.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmTrendDev.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

// Supplies what sets this oscillator apart: its dialog, the check of a stored options text and the
// deviation formula. The base reads the duration from the options text before it asks for values,
// so duration() is current in both formula calls.
class TrendDevClass : public DurationOscillator {
public:
    // One style means one series, because the base takes the series count from this list, and
    // oneLine writes to series 1.
    TrendDevClass()
        : DurationOscillator({"OSCILLATOR_TrendDev", IndicatorKind::OscillatorAndScreening, "Trend Deviation",
                              "Trend Dev.", "Trend Dev.", {{kRed, Solid}}, ReferenceLine::Hidden, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmTrendDev::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmTrendDev::refusalOf(options);
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            // The lambda runs after the options and the record count have passed and the records
            // are read; otherwise screenDuration answers "not enough data" itself. back() is the
            // newest deviation.
            return screenDuration(symbol, options, [&](std::span<const PriceRecord> records) {
                return indicator_text::generalText(oscillator_math::trendDeviation(records, duration()).back());
            });
        });
    }

protected:
    std::vector<Line> generateLines() override
    {
        return oneLine(oscillator_math::trendDeviation(modStockData::LoadedPrices().records(), duration()));
    }
};

} // namespace

void oscillator_families::registerTrendDev(IndicatorFactories& factories)
{
    // The factory makes a new object on every call, so a duration read by one object is not shared
    // with another.
    factories.add(QStringLiteral("OSCILLATOR_TrendDev"), [] { return std::make_unique<TrendDevClass>(); });
}

} // namespace vd
