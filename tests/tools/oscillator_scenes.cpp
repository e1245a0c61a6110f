// Scenes of the oscillators: their ten options dialogs with the default
// entries, and the oscillator view with four panes drawn by the real classes
// over made-up prices (RSI, stochastics, MACD and Williams %R).
#include "tests/tools/render_registry.h"

#include "tests/tools/chart_scene.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/chart_items/chart_update.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/oscillators/OSCILLATOR_frmAvgTrueRange.h"
#include "vd/oscillators/OSCILLATOR_frmMACD.h"
#include "vd/oscillators/OSCILLATOR_frmMomentum.h"
#include "vd/oscillators/OSCILLATOR_frmPriceOscillator.h"
#include "vd/oscillators/OSCILLATOR_frmRSI.h"
#include "vd/oscillators/OSCILLATOR_frmRateOfChange.h"
#include "vd/oscillators/OSCILLATOR_frmStandardDeviation.h"
#include "vd/oscillators/OSCILLATOR_frmStochastics.h"
#include "vd/oscillators/OSCILLATOR_frmTrendDev.h"
#include "vd/oscillators/OSCILLATOR_frmWilliamsR.h"
#include "vd/oscillators/oscillator_classes.h"


namespace {

using namespace vd;
using vd_tools::dialogWithDefaults;

// Puts the text of one oscillator into the slot of its pane. Panes are counted from 0 and grid
// rows from 1, so pane 3 is written to row 4. The symbol is BHP, the only one with a price file in
// the scene.
void addSlot(platform::grid::Grid& slotList, int pane, const QString& shortName, const QString& options)
{
    slotList.setCellText(pane + 1, design_columns::kMain, makeChartItemText(QStringLiteral("BHP"), shortName, options));
}

} // namespace

// The ten dialog scenes differ only in the dialog type and need neither the chart engine nor
// prices.
VD_RENDERABLE("oscillator-frmMomentum") { return dialogWithDefaults<OSCILLATOR_frmMomentum>(); }
VD_RENDERABLE("oscillator-frmRateOfChange") { return dialogWithDefaults<OSCILLATOR_frmRateOfChange>(); }
VD_RENDERABLE("oscillator-frmStochastics") { return dialogWithDefaults<OSCILLATOR_frmStochastics>(); }
VD_RENDERABLE("oscillator-frmRSI") { return dialogWithDefaults<OSCILLATOR_frmRSI>(); }
VD_RENDERABLE("oscillator-frmPriceOscillator") { return dialogWithDefaults<OSCILLATOR_frmPriceOscillator>(); }
VD_RENDERABLE("oscillator-frmTrendDev") { return dialogWithDefaults<OSCILLATOR_frmTrendDev>(); }
VD_RENDERABLE("oscillator-frmStandardDeviation") { return dialogWithDefaults<OSCILLATOR_frmStandardDeviation>(); }
VD_RENDERABLE("oscillator-frmMACD") { return dialogWithDefaults<OSCILLATOR_frmMACD>(); }
VD_RENDERABLE("oscillator-frmAvgTrueRange") { return dialogWithDefaults<OSCILLATOR_frmAvgTrueRange>(); }
VD_RENDERABLE("oscillator-frmWilliamsR") { return dialogWithDefaults<OSCILLATOR_frmWilliamsR>(); }

VD_RENDERABLE("oscillator-view")
{
    // The first function registers the oscillator classes, the second writes the prices they are
    // calculated from. Without the first the names in the slots would have no classes from this
    // scene to draw them.
    const vd_tools::ChartScene scene{&oscillator_classes::registerOscillatorClasses, [] {
                                         chart_test_items::writePriceFile(QStringLiteral("BHP"), 400,
                                                                          vd_tools::kSceneToday, 23, 7);
                                     }};
    return vd_tools::withChartEngine(scene, [](VIEW_frmCharting& window) {
        // The sizes are set before the update, so the panes are drawn for a view of 960 by 800.
        window.picOscView().resize(960, 800);
        window.picCControlLeft(4).resize(16, 98);
        window.picCControlRight(4).resize(16, 98);
        // A single list holds the slots of all four panes, one row each, unlike the price panes,
        // which have a list of their own.
        auto& slotList = window.OscBtmDgn();
        // Name and options are passed as text, in the wording of a design row. The figures in it,
        // such as 14 days and the extremes 30 and 70, are the settings of the item.
        addSlot(slotList, 0, QStringLiteral("RSI"), QStringLiteral("14 days. Extremes, 30 & 70"));
        addSlot(slotList, 1, QStringLiteral("Stochastics"),
                QStringLiteral("Slow - %K Period, 14 days. %D Period, 3 days. Extremes, 20 & 80"));
        addSlot(slotList, 2, QStringLiteral("MACD"),
                QStringLiteral("Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"));
        // The extremes are negative because Williams %R runs from -100 to 0, so -20 is the upper
        // one and -80 the lower.
        addSlot(slotList, 3, QStringLiteral("Williams %R"), QStringLiteral("14 days. Extremes, -80 & -20"));
        // One update after the four slots are filled; a slot changed after it would not be in the
        // picture.
        modCharting::cChart_Update();
        // The four panes lie in one view, so one picture takes them all and no holder widget is
        // needed.
        return vd_tools::pictureOf(window.picOscView());
    });
}
