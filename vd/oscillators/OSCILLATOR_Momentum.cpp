// OSCILLATOR_Momentum: the change of the close (or of its simple moving
// average) over N - 1 records, drawn at 3 decimals around a line at 0, and
// its newest value, unrounded, for screening.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmMomentum.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::Solid;

// N and M are the shared state: read() sets them from the option words, and both the screening and
// the drawing work from them. M = 0 stands for no smoothing and picks the plain branch in each
// place.
class MomentumClass : public OscillatorClass {
public:
    MomentumClass()
        : OscillatorClass({"OSCILLATOR_Momentum", IndicatorKind::OscillatorAndScreening, "Momentum", "Mom", "Mom",
                           {{kRed, Solid}}, ReferenceLine::AtZero, YAxisRange::FitShown})
    {
    }

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmMomentum::InvokeOscillator(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmMomentum::refusalOf(options);
    }

    // Screening needs the N records of the difference, smoothed N + M - 1:
    // one record fewer than the drawing asks for.
    QString Filter(const QString& symbol, const QString& options) override
    {
        return member("Filter", [&] {
            // Calls read() and not readOptions(), since the drawing plan's least count is one too
            // high here when smoothing is on. With N = 10 and M = 5 the need is 14 records; with M
            // = 0 it is 10.
            const bool valid = read(indicator_text::optionWords(options));
            const std::optional<std::int64_t> need =
                valid ? std::optional<std::int64_t>(m_duration + m_averaging - (m_averaging > 0 ? 1 : 0))
                      : std::nullopt;
            return screenNewest(symbol, options, need, [&](std::span<const PriceRecord> records) {
                // The two branches also differ in their text: the plain value goes out through
                // floatText, the smoothed one as a Decimal.
                if (m_averaging == 0)
                    return indicator_text::floatText(oscillator_math::latestMomentum(records, m_duration));
                return indicator_text::decimalText(
                    Decimal::fromDouble(oscillator_math::latestSmoothedMomentum(records, m_duration, m_averaging)));
            });
        });
    }

protected:
    std::optional<DrawPlan> readOptions(const QStringList& words) override
    {
        if (!read(words))
            return std::nullopt;
        // The first average over M records falls on record M, and a difference spans N averages.
        // With N = 10 and M = 5 the averages start at record 5 and the first difference is at
        // record 14, while the plan asks for at least 15 records.
        const int first = m_averaging > 0 ? m_duration + m_averaging - 1 : m_duration;
        return DrawPlan{m_duration + m_averaging, first};
    }

    std::vector<Line> generateLines() override
    {
        const auto records = modStockData::LoadedPrices().records();
        // The span views the vector that closesOf hands back, so it must not be kept beyond this
        // expression.
        const std::vector<double> source =
            m_averaging > 0 ? indicator_math::simpleMovingAverage(std::span<const double>(oscillator_math::closesOf(records)),
                                                                  m_averaging)
                            : oscillator_math::closesOf(records);
        // The same sum as in readOptions; change both together.
        const int first = m_averaging > 0 ? m_duration + m_averaging - 1 : m_duration;
        return {{1, oscillator_math::momentum(source, m_duration), 0, first}};
    }

private:
    // N from word 0; a text of five words or more is smoothed over M, word 4.
    bool read(const QStringList& words)
    {
        const auto duration = oscillator_text::duration(words, 0);
        // A text of fewer than five words gives M = 0 without parsing. From five words on, an
        // unreadable word 4 fails the whole text and does not fall back to the plain momentum.
        const auto averaging = words.size() >= 5 ? oscillator_text::duration(words, 4) : std::optional<int>(0);
        if (!duration || !averaging)
            return false;
        // Stored only once both numbers are good, so a refused text leaves the earlier N and M in
        // place.
        m_duration = *duration;
        m_averaging = *averaging;
        return true;
    }

    int m_duration = 0;
    int m_averaging = 0;
};

} // namespace

void oscillator_families::registerMomentum(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_Momentum"), [] { return std::make_unique<MomentumClass>(); });
}

} // namespace vd
