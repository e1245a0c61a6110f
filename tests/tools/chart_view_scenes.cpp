// Scenes of the chart view drawn by the chart engine itself: a price pane of
// candles, a line and volume bars with its date labels, the oscillator view
// with a price pane over two oscillator panes and their titles, and the
// colour popup. The items are the chart test items, over made-up prices.
#include "tests/tools/render_registry.h"

#include "tests/tools/chart_engine_scene.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "tests/support/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/charting/CHARTING_frmChartColour.h"
#include "vd/charting/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"

#include <QTemporaryDir>

namespace {

using namespace vd;

// Runs `draw` with the chart test items over two symbols of made-up prices.
template <typename Draw>
QWidget* withChartEngine(Draw draw)
{
    static const QTemporaryDir folder;
    static bool written = false;
    const auto prepare = [] {
        if (!written) {
            chart_test_items::writePriceFile(QStringLiteral("BHP"), 400, chart_engine_scene::kToday, 0, 7);
            chart_test_items::writePriceFile(QStringLiteral("RIO"), 400, chart_engine_scene::kToday, 0, 11);
            written = true;
        }
        chart_test_items::registerTestItems(chartItems().Factories);
    };
    return chart_engine_scene::withChartEngine(folder, prepare, draw);
}

void addRow(platform::grid::Grid& list, const QString& symbol, const QString& shortName, const QString& options,
            int colour)
{
    const int row = list.Rows() + 1;
    list.setCellText(row, design_columns::kMain, makeChartItemText(symbol, shortName, options));
    list.setCellItemData(row, design_columns::kColour, colour);
}

using chart_engine_scene::picture;

} // namespace

// Pane 0: candles with a moving-average line on the same scale; pane 1: the
// closing price over its volume bars.
VD_RENDERABLE("chart-engine-price-panes")
{
    return withChartEngine([](VIEW_frmCharting& window) {
        window.C(0).resize(960, 400);
        window.C(1).resize(960, 300);
        addRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 5);
        addRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("MA"), QStringLiteral("4"), 11);
        addRow(window.D(1), QStringLiteral("BHP"), QStringLiteral("Price"), QString(), 22);
        addRow(window.D(1), QStringLiteral("BHP"), QStringLiteral("Volume"), QString(), 3);
        modCharting::cChart_Update();
        return chart_engine_scene::stacked(window.C(0), window.C(1), 960, 700);
    });
}

VD_RENDERABLE("chart-engine-oscillator-view")
{
    return withChartEngine([](VIEW_frmCharting& window) {
        window.picOscView().resize(960, 600);
        window.picCControlLeft(4).resize(16, 98);
        window.picCControlRight(4).resize(16, 98);
        addRow(window.D(4), QStringLiteral("RIO"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"), 24);
        auto& slotList = window.OscBtmDgn();
        slotList.setCellText(1, design_columns::kMain,
                          makeChartItemText(QStringLiteral("RIO"), QStringLiteral("Momentum"), QStringLiteral("1 days.")));
        slotList.setCellText(3, design_columns::kMain,
                          makeChartItemText(QStringLiteral("BHP"), QStringLiteral("Momentum"), QStringLiteral("1 days.")));
        modCharting::cChart_Update();
        return picture(window.picOscView());
    });
}

VD_RENDERABLE("charting-frmChartColour")
{
    auto* popup = new CHARTING_frmChartColour;
    popup->Load();
    popup->fillLists();
    return popup;
}
