// Scenes of the chart view drawn by the chart engine itself: a price pane of
// candles, a line and volume bars with its date labels, the oscillator view
// with a price pane over two oscillator panes and their titles, and the
// colour popup. The items are the chart test items, over made-up prices.
#include "tests/tools/render_registry.h"

#include "tests/tools/chart_scene.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting_window/CHARTING_frmChartColour.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace vd;
using vd_tools::addDesignRow;
using vd_tools::pictureOf;

QWidget* withChartEngine(const std::function<QWidget*(VIEW_frmCharting&)>& draw)
{
    return vd_tools::withChartEngine(vd_tools::testItemScene(), draw);
}

} // namespace

// Pane 0: candles with a moving-average line on the same scale; pane 1: the
// closing price over its volume bars.
VD_RENDERABLE("chart-engine-price-panes")
{
    return withChartEngine([](VIEW_frmCharting& window) {
        window.C(0).resize(960, 400);
        window.C(1).resize(960, 300);
        addDesignRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 5);
        addDesignRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("MA"), QStringLiteral("4"), 11);
        addDesignRow(window.D(1), QStringLiteral("BHP"), QStringLiteral("Price"), QString(), 22);
        addDesignRow(window.D(1), QStringLiteral("BHP"), QStringLiteral("Volume"), QString(), 3);
        modCharting::cChart_Update();
        auto* both = new QWidget;
        auto* layout = new QVBoxLayout(both);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(pictureOf(window.C(0)));
        layout->addWidget(pictureOf(window.C(1)));
        both->resize(960, 700);
        return both;
    });
}

VD_RENDERABLE("chart-engine-oscillator-view")
{
    return withChartEngine([](VIEW_frmCharting& window) {
        window.picOscView().resize(960, 600);
        window.picCControlLeft(4).resize(16, 98);
        window.picCControlRight(4).resize(16, 98);
        addDesignRow(window.D(4), QStringLiteral("RIO"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"), 24);
        auto& slotList = window.OscBtmDgn();
        slotList.setCellText(1, design_columns::kMain,
                          makeChartItemText(QStringLiteral("RIO"), QStringLiteral("Momentum"), QStringLiteral("1 days.")));
        slotList.setCellText(3, design_columns::kMain,
                          makeChartItemText(QStringLiteral("BHP"), QStringLiteral("Momentum"), QStringLiteral("1 days.")));
        modCharting::cChart_Update();
        return pictureOf(window.picOscView());
    });
}

VD_RENDERABLE("charting-frmChartColour")
{
    auto* popup = new CHARTING_frmChartColour;
    popup->Load();
    popup->fillLists();
    return popup;
}
