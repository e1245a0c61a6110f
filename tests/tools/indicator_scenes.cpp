// Scenes of the price indicators: their five options dialogs with the
// default entries, and price panes drawn by the real classes over made-up
// prices (candles with a moving average, an envelope and Bollinger bands;
// the close over its volume).
#include "tests/tools/render_registry.h"

#include "tests/tools/chart_engine_scene.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "tests/support/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/charting/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/indicators/INDICATOR_frmBollingerBands.h"
#include "vd/indicators/INDICATOR_frmExponentialMA.h"
#include "vd/indicators/INDICATOR_frmHiLoOpenClose.h"
#include "vd/indicators/INDICATOR_frmMAEnvelope.h"
#include "vd/indicators/INDICATOR_frmMovingAverage.h"
#include "vd/indicators/indicator_classes.h"

#include <QTemporaryDir>

namespace {

using namespace vd;

using chart_engine_scene::dialogWithDefaults;

void addRow(platform::grid::Grid& list, const QString& shortName, const QString& options, int colour)
{
    const int row = list.Rows() + 1;
    list.setCellText(row, design_columns::kMain, makeChartItemText(QStringLiteral("BHP"), shortName, options));
    list.setCellItemData(row, design_columns::kColour, colour);
}

} // namespace

VD_RENDERABLE("indicator-frmMovingAverage") { return dialogWithDefaults<INDICATOR_frmMovingAverage>(); }
VD_RENDERABLE("indicator-frmExponentialMA") { return dialogWithDefaults<INDICATOR_frmExponentialMA>(); }
VD_RENDERABLE("indicator-frmMAEnvelope") { return dialogWithDefaults<INDICATOR_frmMAEnvelope>(); }
VD_RENDERABLE("indicator-frmBollingerBands") { return dialogWithDefaults<INDICATOR_frmBollingerBands>(); }
VD_RENDERABLE("indicator-frmHiLoOpenClose") { return dialogWithDefaults<INDICATOR_frmHiLoOpenClose>(); }

VD_RENDERABLE("indicator-price-panes")
{
    static const QTemporaryDir folder;
    const auto prepare = [] {
        chart_test_items::writePriceFile(QStringLiteral("BHP"), 400, chart_engine_scene::kToday, 23, 7);
        indicator_classes::registerIndicatorClasses(chartItems().Factories);
    };
    return chart_engine_scene::withChartEngine(folder, prepare, [](VIEW_frmCharting& window) {
        window.C(0).resize(960, 400);
        window.C(1).resize(960, 300);
        addRow(window.D(0), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 22);
        addRow(window.D(0), QStringLiteral("MA"), QStringLiteral("21 days"), 12);
        addRow(window.D(0), QStringLiteral("MA [Envelope]"), QStringLiteral("MA, 21 days. Offset, 5.00%."), 15);
        addRow(window.D(0), QStringLiteral("Bol. Bands"), QStringLiteral("20 days. Number of Standard Deviations, 2"),
               24);
        addRow(window.D(1), QStringLiteral("Price"), QString(), 22);
        addRow(window.D(1), QStringLiteral("Volume"), QString(), 6);
        modCharting::cChart_Update();
        return chart_engine_scene::stacked(window.C(0), window.C(1), 960, 700);
    });
}
