/*
 * Connects a screening run to the indicator registry, the progress windows, the market grid and
 * the exception list. The adapters forward the run's calls, and the Filter_WatchList overloads add
 * what is lacking: first a progress window, then the full set of services. VIEW_WatchList notes
 * the opened list and clears the conditions, then either hands over to the filter designer or
 * runs, displays and reports.
 */
#include "vd/market_watch_forms/modMarketWatch_screening.h"

#include "platform/grid/grid.h"
#include "platform/ui/nested_loops.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/name_tags.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/market_rows.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/CD_frmProcessWatchList.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QCoreApplication>

namespace vd::modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";

} // namespace

void ProgressWindow::show() { CD_frmProcessWatchList::instance().Show(); }

void ProgressWindow::Files_Complete(std::int32_t current, std::int32_t total)
{
    CD_frmProcessWatchList::instance().Files_Complete(current, total);
}

void ProgressWindow::Percentage_Complete(std::int32_t current, std::int32_t total)
{
    CD_frmProcessWatchList::instance().Percentage_Complete(current, total);
}

void ProgressWindow::passMessageLoop() { platform::ui::passEventsDuringWork(); }

void ProgressWindow::unload() { CD_frmProcessWatchList::instance().Unload(); }

bool RegistryIndicators::isEmpty() const { return chartItems().Registry.count() == 0; }

ScreeningIndicators::FilterMember RegistryIndicators::filterOf(const QString& shortName)
{
    IndicatorEntry* entry = chartItems().Registry.find(shortName);
    // An unknown short name and an indicator of a drawing-only kind both give an empty member, so
    // the caller must test the result before calling it. A kind such as OscillatorAndScreening
    // passes both tests.
    if (!entry)
        return {};
    const std::int32_t kind = entry->Handler->Operations();
    if (kind == IndicatorKind::PricePaneOnly || kind == IndicatorKind::OscillatorOnly)
        return {};
    // The member keeps a plain pointer to a handler that the registry entry owns, so it may be
    // called only while that entry stays registered.
    IndicatorHandler* handler = entry->Handler.get();
    return [handler](const QString& symbol, const QString& options) { return handler->Filter(symbol, options); };
}

QString RegistryIndicators::refusedOptions(const QString& shortName, const QString& options)
{
    const IndicatorEntry* entry = chartItems().Registry.find(shortName);
    // The indicator's kind is not looked at here; an unknown short name gives an empty text, as if
    // nothing were refused.
    return entry ? entry->Handler->refusedOptions(options) : QString();
}

void Filter_WatchList(const QString& name)
{
    ProgressWindow progress;
    Filter_WatchList(name, progress);
}

void Filter_WatchList(const QString& name, ScreeningProgress& progress)
{
    RegistryIndicators indicators;
    // Reading the market list has its own progress window, apart from `progress`, which follows
    // the screening itself.
    ProcessingWindowProgress listProgress;
    const ScreeningServices services{
        indicators, progress, listProgress,
        [] { VIEW_frmMarket::instance().lstMarket().Clear(); },
        [](const QString& message) { CD_frmExceptionHandler::EXCEPTION_Add(message); }};
    Filter_WatchList(name, services);
}

void VIEW_WatchList(QString& name)
{
    guarded(kModule, "VIEW_WatchList", [&] {
        // The caller's name is converted before the question, so it keeps the file-name form even
        // after Cancel.
        name = modMain::tagName(name);
        const int answer = CD_frmMsgbox::VD_Msgbox(QStringLiteral("Would you like to apply a filter to this selection?"),
                                                   CD_frmMsgbox::YesNoCancel, QStringLiteral("Watch List Filter"));
        if (answer == CD_frmMsgbox::Cancel)
            return;
        VIEW_frmMarket& view = VIEW_frmMarket::instance();
        MarketWatchContext& watch = marketWatch();
        view.showWatchListName(modMain::untagName(name));
        // The conditions are emptied for Yes and No alike. After No, the run below therefore has
        // no condition that could drop a symbol.
        Filter_CLEAR();
        watch.currentWatchList = name;
        if (answer == CD_frmMsgbox::Yes) {
            // The grid and the market list still belong to the list shown before.
            view.showFilterResult(market_rows::filterResultCaption(view.lstMarket().Rows(),
                                                                   static_cast<int>(watch.marketList.size())));
            MARKET_frmFilterDesigner::instance().Show();
            return;
        }
        // Emptied before the run, so that the run does not meet the name of an earlier list there.
        watch.lastFilteredWatchList.clear();
        // The order matters: the run prepares the market list, the display fills the grid from it
        // and may add messages of its own, and the exception list comes last so that it holds the
        // messages of both steps.
        Filter_WatchList(trimBlanks(name));
        Filter_DisplayCurrent();
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

} // namespace vd::modMarketWatch
