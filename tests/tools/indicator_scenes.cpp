// Scenes of the price indicators: their five options dialogs with the
// default entries, and price panes drawn by the real classes over made-up
// prices (candles with a moving average, an envelope and Bollinger bands;
// the close over its volume).
#include "tests/tools/render_registry.h"

#include "tests/tools/chart_scene.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/indicators/INDICATOR_frmBollingerBands.h"
#include "vd/indicators/INDICATOR_frmExponentialMA.h"
#include "vd/indicators/INDICATOR_frmHiLoOpenClose.h"
#include "vd/indicators/INDICATOR_frmMAEnvelope.h"
#include "vd/indicators/INDICATOR_frmMovingAverage.h"
#include "vd/indicators/indicator_classes.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

using namespace vd;

using vd_tools::dialogWithDefaults;


// Adds one design row for BHP. The symbol is fixed because it is the only one for which the scene
// below writes a price file; a row for another symbol would have no prices there.
void addRow(platform::grid::Grid& list, const QString& shortName, const QString& options, int colour)
{
    vd_tools::addDesignRow(list, QStringLiteral("BHP"), shortName, options, colour);
}

} // namespace

// These five scenes differ only in the dialog type. They set up no chart engine and no prices of
// their own.
VD_RENDERABLE("indicator-frmMovingAverage") { return dialogWithDefaults<INDICATOR_frmMovingAverage>(); }
VD_RENDERABLE("indicator-frmExponentialMA") { return dialogWithDefaults<INDICATOR_frmExponentialMA>(); }
VD_RENDERABLE("indicator-frmMAEnvelope") { return dialogWithDefaults<INDICATOR_frmMAEnvelope>(); }
VD_RENDERABLE("indicator-frmBollingerBands") { return dialogWithDefaults<INDICATOR_frmBollingerBands>(); }
VD_RENDERABLE("indicator-frmHiLoOpenClose") { return dialogWithDefaults<INDICATOR_frmHiLoOpenClose>(); }

VD_RENDERABLE("indicator-price-panes")
{
    // The scene is made of two functions: one registers the indicator classes, the other writes
    // the prices. The price arguments equal those of the oscillator view, so both pictures are
    // drawn from the same made-up data.
    const vd_tools::ChartScene scene{&indicator_classes::registerIndicatorClasses, [] {
                                         chart_test_items::writePriceFile(QStringLiteral("BHP"), 400, vd_tools::kSceneToday, 23, 7);
                                     }};
    return vd_tools::withChartEngine(scene, [](VIEW_frmCharting& window) -> QWidget* {
        // The sizes are set before the update, so the charts are drawn at the size at which they
        // are pictured.
        window.C(0).resize(960, 400);
        window.C(1).resize(960, 300);
        // The four rows of the first list share one price pane, so the average, the envelope and
        // the bands lie over the candles. The second list puts the price and volume together in
        // the pane below.
        addRow(window.D(0), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 22);
        addRow(window.D(0), QStringLiteral("MA"), QStringLiteral("21 days"), 12);
        addRow(window.D(0), QStringLiteral("MA [Envelope]"), QStringLiteral("MA, 21 days. Offset, 5.00%."), 15);
        addRow(window.D(0), QStringLiteral("Bol. Bands"), QStringLiteral("20 days. Number of Standard Deviations, 2"), 24);
        addRow(window.D(1), QStringLiteral("Price"), QString(), 22);
        addRow(window.D(1), QStringLiteral("Volume"), QString(), 6);
        // One update after both lists are complete draws the two panes; a row added later would
        // need another update.
        modCharting::cChart_Update();
        // The window itself is not returned. The layout makes this holder the parent of both
        // pictures, so deleting the holder deletes them too.
        auto* both = new QWidget;
        auto* layout = new QVBoxLayout(both);
        // Without margins and spacing the heights add up exactly: 400 and 300 give the 700 set
        // below, and neither picture is stretched or cut.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(vd_tools::pictureOf(window.C(0)));
        layout->addWidget(vd_tools::pictureOf(window.C(1)));
        both->resize(960, 700);
        return both;
    });
}
