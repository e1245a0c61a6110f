// OSCILLATOR_PriceOscillator: the short minus the long simple moving
// average of the close, both ending on the same record, and its newest value
// for screening.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmPriceOscillator.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

#include <utility>

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

// readOptions puts the two periods in order and stores them; Filter and generateLines then pass
// them to the same priceOscillator function, so the screened value and the drawn line share one
// formula.
class PriceOscillatorClass : public OscillatorClass {
public:
    PriceOscillatorClass()
        : OscillatorClass({"OSCILLATOR_PriceOscillator", IndicatorKind::OscillatorAndScreening, "Price Oscillator",
                           "Price Osc.", "Price Osc.", {{kRed, Solid}}, ReferenceLine::Hidden, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmPriceOscillator::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmPriceOscillator::refusalOf(options);
    }

    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            // The plan serves only to tell whether the options were readable. The call must come
            // before m_long is used, as it is what sets it.
            const std::optional<DrawPlan> plan = readOptions(indicator_text::optionWords(options));
            const auto need = plan ? std::optional<std::int64_t>(m_long) : std::nullopt;
            return screenNewest(symbol, options, need, [&](std::span<const PriceRecord> records) {
                // The newest L records are enough for one value, and back() takes the newest.
                return indicator_text::generalText(oscillator_math::priceOscillator(records, m_short, m_long).back());
            });
        });
    }

protected:
    // S from word 3, L from word 8; a damaged text with S above L is read
    // with the two exchanged, as the dialog writes them.
    std::optional<DrawPlan> readOptions(const QStringList& words) override
    {
        auto shorter = oscillator_text::duration(words, 3);
        auto longer = oscillator_text::duration(words, 8);
        if (!shorter || !longer)
            return std::nullopt;
        // Both optionals hold a value here, so swapping them swaps the numbers: 26 in word 3 and
        // 12 in word 8 give S = 12 and L = 26. Equal periods are let through.
        if (*shorter > *longer)
            std::swap(shorter, longer);
        m_short = *shorter;
        m_long = *longer;
        // L is both the least count and the first record drawn. With S = 10 and L = 30, record 30
        // is the first to have both averages, over records 21 to 30 and 1 to 30.
        return DrawPlan{m_long, m_long};
    }

    std::vector<Line> generateLines() override
    {
        return {{1, oscillator_math::priceOscillator(modStockData::LoadedPrices().records(), m_short, m_long), 0,
                 m_long}};
    }

private:
    // Both stay 0 until a text has been read; a refused text leaves the last good pair.
    int m_short = 0;
    int m_long = 0;
};

} // namespace

void oscillator_families::registerPriceOscillator(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_PriceOscillator"),
                  [] { return std::make_unique<PriceOscillatorClass>(); });
}

} // namespace vd
