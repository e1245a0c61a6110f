// OSCILLATOR_Stochastics: %K, the close's place in the range of the last K
// records, and %D, its simple average over D records (fast); or the fast %D
// as %K and its average over 3 records as %D (slow). Drawn on a scale of 0
// to 100 between two extreme levels; no screening value.
#include "platform/chart/chart_codes.h"
#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/oscillators/OSCILLATOR_frmStochastics.h"
#include "vd/oscillators/oscillator_class.h"
#include "vd/oscillators/oscillator_families.h"
#include "vd/oscillators/oscillator_math.h"

namespace vd {

namespace {

using platform::chart::LinePattern::LongDash;
using platform::chart::LinePattern::ShortDash;
using platform::chart::LinePattern::Solid;

// The slow %D always averages three slow %K values.
constexpr int kSlowPeriod = 3;

OscillatorTraits stochasticTraits()
{
    OscillatorTraits traits{"OSCILLATOR_Stochastics",
                            IndicatorKind::OscillatorOnly,
                            "Stochastics",
                            "K%D",
                            "K%D",
                            {{kRed, Solid}, {kBlue, LongDash}, {kBlack, ShortDash}, {kBlack, ShortDash}},
                            ReferenceLine::Hidden,
                            YAxisRange::Fixed,
                            0,
                            100};
    traits.levelsBeforePoints = true;
    return traits;
}

class StochasticsClass : public OscillatorClass {
public:
    StochasticsClass() : OscillatorClass(stochasticTraits()) {}

    QString Options() override
    {
        return member("Options", [] { return OSCILLATOR_frmStochastics::InvokeOptions(); });
    }

    QString refusedOptions(const QString& options) const override
    {
        return OSCILLATOR_frmStochastics::refusalOf(options);
    }

    void OSCILLATOR_SetupLines(std::int16_t pane) override
    {
        member("OSCILLATOR_SetupLines", [&] { m_levels.draw(pane); });
    }

    // "%K, " and the %K value, then " %D, " and the %D value where %D has one.
    QString OSCILLATOR_GenerateChartTitle(std::int16_t pane, std::int32_t point, bool noPoint) override
    {
        return member("OSCILLATOR_GenerateChartTitle", [&] {
            const QString title = paneTitle(pane);
            const auto k = noPoint ? std::nullopt : valueAt(pane, 1, point);
            if (!k)
                return title;
            const RegionalSettings& settings = RegionalSettings::current();
            QString text = title + QStringLiteral(" :  %K, ") + settings.formatFixed(*k, 5, true);
            if (const auto d = valueAt(pane, 2, point))
                text += QStringLiteral(" %D, ") + settings.formatFixed(*d, 5, true);
            return text;
        });
    }

protected:
    // The mode from word 0 ("Slow" exactly, else fast), K from word 4, D from
    // word 8, the levels from words 11 and 13.
    std::optional<DrawPlan> readOptions(const QStringList& words) override
    {
        const auto k = oscillator_text::duration(words, 4);
        const auto d = oscillator_text::duration(words, 8);
        if (!k || !d || !m_levels.read(words))
            return std::nullopt;
        m_slow = words.value(0).trimmed() == QStringLiteral("Slow");
        m_k = *k;
        m_d = *d;
        return DrawPlan{static_cast<std::int64_t>(m_k) + m_d, m_k};
    }

    // Each value at the X point of its own record, counted from record K.
    std::vector<Line> generateLines() override
    {
        std::vector<double> fastK = oscillator_math::stochasticK(modStockData::LoadedPrices().records(), m_k);
        std::vector<double> fastD = indicator_math::simpleMovingAverage(std::span<const double>(fastK), m_d);
        if (!m_slow)
            return {{1, std::move(fastK), 0, m_k}, {2, std::move(fastD), m_d - 1, m_k + m_d - 1}};
        std::vector<double> slowD = indicator_math::simpleMovingAverage(std::span<const double>(fastD), kSlowPeriod);
        return {{1, std::move(fastD), m_d - 1, m_k + m_d - 1}, {2, std::move(slowD), m_d + 1, m_k + m_d + 1}};
    }

private:
    LevelLines m_levels{11, 13, 3};
    bool m_slow = false;
    int m_k = 0;
    int m_d = 0;
};

} // namespace

void oscillator_families::registerStochastics(IndicatorFactories& factories)
{
    factories.add(QStringLiteral("OSCILLATOR_Stochastics"), [] { return std::make_unique<StochasticsClass>(); });
}

} // namespace vd
