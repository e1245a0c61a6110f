// OSCILLATOR_WilliamsR: where each close lies below the highest high of the
// N records ending on it, from 0 to -100, between two extreme levels, and
// the newest value for screening.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmWilliamsR.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::ShortDash;
using platform::chart::LinePattern::Solid;

// Sets the two flags by name after the braces, so the constructor can hand one finished value to
// the base.
OscillatorTraits williamsTraits()
{
    // Three styles make three series: oneLine puts %R on series 1, which leaves the two dashed
    // ones for the extreme levels. The axis stays at -100 to 0 even when the drawn values cover a
    // small part of it.
    OscillatorTraits traits{"OSCILLATOR_WilliamsR", IndicatorKind::OscillatorAndScreening, "Williams %R",
                            "Williams %R", "Williams %R", {{kRed, Solid}, {kBlack, ShortDash}, {kBlack, ShortDash}},
                            ReferenceLine::Hidden, YAxisRange::Fixed, -100, 0};
    traits.levelsBeforePoints = true;
    // The shared loaded prices are reset after drawing, and also when the data prove inadequate,
    // so nothing may read them after that.
    traits.emptiesLoadedPrices = true;
    return traits;
}

// Adds the two extreme levels to the duration: the options text must yield all three numbers
// before anything is drawn or screened.
class WilliamsRClass : public LevelsOscillator {
public:
    WilliamsRClass() : LevelsOscillator(williamsTraits()) {}

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmWilliamsR::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmWilliamsR::refusalOf(options);
    }

    // A flat window has no %R: not enough data.
    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            return screenDuration(symbol, options, [&](std::span<const PriceRecord> records) {
                // By the usual formula a high of 50, a low of 40 and a close of 48 give (50 - 48)
                // / (50 - 40) * -100 = -20. With high equal to low the divisor is zero, hence the
                // test that follows.
                const double value = oscillator_math::williamsR(records, duration()).back();
                if (!oscillator_math::hasValue(value))
                    return notEnoughData(symbol, options);
                return indicator_text::generalText(value);
            });
        });
    }

protected:
    std::vector<Line> generateLines() override
    {
        // Values without a number stay in the list: the base skips them when writing points, and
        // the later values keep their own dates.
        return oneLine(oscillator_math::williamsR(modStockData::LoadedPrices().records(), duration()));
    }

};

} // namespace

void oscillator_families::registerWilliamsR(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_WilliamsR"), [] { return std::make_unique<WilliamsRClass>(); });
}

} // namespace vd
