// The registry's start-up and release, and the two dispatchers through which
// the chart update draws an item by its short name.
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/core/fatal_error.h"

namespace vd {

void modIndicators::INDICATORS_Startup()
{
    guarded("modIndicators", "INDICATORS_Startup", [] {
        ChartItemsContext& context = chartItems();
        context.Registry.build(context.Factories);
    });
}

void modIndicators::INDICATORS_Unload()
{
    guarded("modIndicators", "INDICATORS_Unload", [] { chartItems().Registry.release(); });
}

QString modIndicators::INDICATOR_Add(std::int16_t pane, const QString& symbol, const QString& shortName,
                                     const QString& options, std::int16_t colour)
{
    return guarded("modIndicators", "INDICATOR_Add", [&]() -> QString {
        IndicatorEntry* entry = chartItems().Registry.find(shortName);
        return entry ? entry->Handler->Indicator(pane, symbol, options, colour) : QString();
    });
}

QString modOscillators::OSCILLATOR_Add(std::int16_t pane, const QString& symbol, const QString& shortName,
                                       const QString& options)
{
    return guarded("modOscillators", "OSCILLATOR_Add", [&]() -> QString {
        IndicatorEntry* entry = chartItems().Registry.find(shortName);
        if (!entry)
            return QString();
        const QString result = entry->Handler->Oscillator(pane, symbol, options);
        // A new oscillator changes the view's extent: its zoom starts afresh.
        if (result == IndicatorToken::Added)
            modIndicators::INDICATOR_Zoom(kOscillatorViewPane, 0, 0, false, true);
        return result;
    });
}

} // namespace vd
