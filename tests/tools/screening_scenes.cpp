// Scenes of screening: the filter designer holding conditions and saved
// sets with one of each selected, and the progress window part-way through
// the second of three conditions.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/market_watch_forms/CD_frmProcessWatchList.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/oscillators/oscillator_classes.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace vd;

// Replaces the shared condition list, so sets saved one after another do not pile up: without the
// clear, "Oversold" would also hold the Price condition of the set before. Each triple is left
// side, operator and right side, and the right side may be a number or another indicator.
void addConditions(const std::vector<std::array<const char*, 3>>& conditions)
{
    modMarketWatch::Filter_CLEAR();
    for (const auto& c : conditions)
        modMarketWatch::Filter_ADD(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2]));
}

} // namespace

VD_RENDERABLE("MARKET_frmFilterDesigner")
{
    // Static, so the folder stays on disk after this function returns, while the designer is still
    // in use and FilterSetPath points into it.
    static const QTemporaryDir folder;
    // Keeps the scene from following the regional settings of the machine it runs on.
    RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    core().FilterSetPath = folder.path() + QStringLiteral("/Filter Sets/");
    QDir().mkpath(core().FilterSetPath);
    // The registry is built from the factories, so both groups of classes must be registered
    // between the reset and the build.
    chartItems().reset();
    indicator_classes::registerIndicatorClasses(chartItems().Factories);
    oscillator_classes::registerOscillatorClasses(chartItems().Factories);
    chartItems().Registry.build(chartItems().Factories);

    addConditions({{"Price ()", ">", "1"}});
    modMarketWatch::FILTERSET_Save(QStringLiteral("Penny stocks out"));
    addConditions({{"RSI (14 days. Extremes, 30 & 70)", "<", "30"}});
    modMarketWatch::FILTERSET_Save(QStringLiteral("Oversold"));
    // Added last, these five conditions are still the current list when the designer opens, in
    // step with the set name made current below.
    addConditions({{"MA (21 days)", ">", "MA (50 days)"},
                   {"Price ()", ">=", "2.5"},
                   {"Volume ()", ">", "250000"},
                   {"EPS ()", ">", "0"},
                   {"Rate of Change (12 days)", ">", "1.05"}});
    modMarketWatch::FILTERSET_Save(QStringLiteral("Uptrend with volume"));
    marketWatch().currentFilterSet = QStringLiteral("Uptrend with volume");

    auto* designer = new MARKET_frmFilterDesigner;
    designer->Show();
    designer->findChild<QComboBox*>(QStringLiteral("cmbIndicator"))->setCurrentText(QStringLiteral("MA [Exponential]"));
    designer->findChild<QComboBox*>(QStringLiteral("cmbOperator"))->setCurrentText(QStringLiteral(">"));
    // A plain number goes in as edit text, which need not match an item of the list.
    designer->findChild<QComboBox*>(QStringLiteral("cmbIndicatorTwo"))->setEditText(QStringLiteral("12.75"));
    designer->findChild<platform::grid::Grid*>(QStringLiteral("lstFilters"))->setSelectedRow(2);
    designer->findChild<platform::grid::Grid*>(QStringLiteral("lstSavedFilters"))->setSelectedRow(3);
    return designer;
}

VD_RENDERABLE("CD_frmProcessWatchList")
{
    auto* window = new CD_frmProcessWatchList;
    window->Show();
    // Both calls take a position and a total: 2 of 3 here, then 5 of 8, which is 62.5 per cent.
    window->Files_Complete(2, 3);
    window->Percentage_Complete(5, 8);
    return window;
}
