// OSCILLATOR_RSI: the relative strength index of the stored daily changes
// over N records, on a scale of 0 to 100 between two extreme levels, and
// its newest value for screening.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmRSI.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::ShortDash;
using platform::chart::LinePattern::Solid;

// The base class supplies the period and the two levels; this class adds the formula, the dialog
// and the traits. The first of the three line styles is for the index, and the two dashed black
// ones are for the levels. The fixed axis of 0 to 100 keeps the scale the same whatever the data.
class RSIClass : public LevelsOscillator {
public:
    RSIClass()
        : LevelsOscillator({"OSCILLATOR_RSI", IndicatorKind::OscillatorAndScreening, "Relative Strength Index", "RSI",
                           "RSI", {{kRed, Solid}, {kBlack, ShortDash}, {kBlack, ShortDash}}, ReferenceLine::Untouched,
                           YAxisRange::Fixed, 0, 100})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmRSI::InvokeOscillator(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmRSI::refusalOf(options);
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            // duration() is called inside the lambda, so the period is looked up when the records
            // are handed over and not when Filter is entered.
            return screenDuration(symbol, options, [&](std::span<const PriceRecord> records) {
                return indicator_text::generalText(oscillator_math::relativeStrength(records, duration()).back());
            });
        });
    }

protected:
    // Works on the loaded prices, whereas Filter works on the records it is handed; both use
    // relativeStrength with the same period.
    std::vector<Line> generateLines() override
    {
        return oneLine(oscillator_math::relativeStrength(modStockData::LoadedPrices().records(), duration()));
    }

};

} // namespace

// RSIClass is in an unnamed namespace, so other files can create one only through this factory.
void oscillator_families::registerRSI(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_RSI"), [] { return std::make_unique<RSIClass>(); });
}

} // namespace vd
