/*
 * Sets up the global state of the chart engine for one scene, lets the scene draw, and takes the
 * engine down again. Scenes supply their prices and item classes as callbacks, fill the window's
 * design lists with addDesignRow(), and return pictures that no longer depend on the window.
 */
#include "tests/tools/chart_scene.h"

#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"

#include <QLabel>
#include <QTemporaryDir>

namespace vd_tools {

QWidget* withChartEngine(const ChartScene& scene, const std::function<QWidget*(vd::VIEW_frmCharting&)>& draw)
{
    using namespace vd;
    // Static, so the folder is shared by the scenes of a run and lasts until the process exits.
    static const QTemporaryDir folder;
    const QString previous = core().PriceDataPath;
    core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
    core().ChartSetPath = folder.path() + QStringLiteral("/Chart Sets/");
    // Has to follow the change of PriceDataPath, which is where the callback writes.
    scene.writePrices();
    pinClock(toOleDate(kSceneToday));
    RegionalSettings::pin(QLocale(QStringLiteral("en_AU")));
    platform::ui::modalSeam().setScriptActive(true);
    windowHooks().loadedChartSurface = []() -> ChartSurface& { return VIEW_frmCharting::loaded(); };
    windowHooks().showQuickReference = [](const QString&) {};
    charting().reset();
    chartItems().reset();
    modSettings::record().UserSettings.Charting.DefaultChartingPeriod = 150;
    // Registered after the reset, so the factories go into the fresh context, and before the
    // indicator start-up.
    scene.registerItems(chartItems().Factories);
    modIndicators::INDICATORS_Startup();
    modIndicators::INDICATOR_Setup();
    // `draw` must return a widget that is not part of the window, since the form instances are
    // reset before it is handed back.
    QWidget* widget = draw(VIEW_frmCharting::loaded());
    // The pictures are taken: the windows go while the application lives.
    modIndicators::INDICATORS_Unload();
    platform::ui::resetFormInstances();
    platform::ui::modalSeam().reset();
    RegionalSettings::unpin();
    unpinClock();
    core().PriceDataPath = previous;
    return widget;
}

ChartScene testItemScene()
{
    // The lambda runs later, inside withChartEngine(), when the price folder is already the
    // scene's own.
    return {&chart_test_items::registerTestItems, [] {
                chart_test_items::writePriceFile(QStringLiteral("BHP"), 400, kSceneToday, 0, 7);
                chart_test_items::writePriceFile(QStringLiteral("RIO"), 400, kSceneToday, 0, 11);
            }};
}

void addDesignRow(platform::grid::Grid& list, const QString& symbol, const QString& shortName, const QString& options,
                  int colour)
{
    // Rows count from 1, so a list of 3 rows gets its new entry at row 4.
    const int row = list.Rows() + 1;
    list.setCellText(row, vd::design_columns::kMain, vd::makeChartItemText(symbol, shortName, options));
    list.setCellItemData(row, vd::design_columns::kColour, colour);
}

QLabel* pictureOf(QWidget& widget)
{
    vd_tools::inspectScene(widget);
    auto* label = new QLabel;
    // grab() renders into a pixmap, so the label keeps the image after `widget` is gone. It has no
    // parent; the caller takes it over.
    label->setPixmap(widget.grab());
    label->resize(widget.size());
    return label;
}

} // namespace vd_tools
