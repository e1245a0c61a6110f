// Scenes of the oscillators: their ten options dialogs with the default
// entries, and the oscillator view with four panes drawn by the real classes
// over made-up prices (RSI, stochastics, MACD and Williams %R).
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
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

#include <QLabel>
#include <QTemporaryDir>

namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);

template <typename Dialog>
QWidget* dialogWithDefaults()
{
    auto* dialog = new Dialog;
    dialog->prepare();
    return dialog;
}

QLabel* picture(QWidget& widget)
{
    auto* label = new QLabel;
    label->setPixmap(widget.grab());
    label->resize(widget.size());
    return label;
}

void addSlot(platform::grid::Grid& slotList, int pane, const QString& shortName, const QString& options)
{
    slotList.setCellText(pane + 1, design_columns::kMain, makeChartItemText(QStringLiteral("BHP"), shortName, options));
}

} // namespace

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
    static const QTemporaryDir folder;
    const QString previous = core().PriceDataPath;
    core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
    chart_test_items::writePriceFile(QStringLiteral("BHP"), 400, kToday, 23, 7);
    pinClock(toOleDate(kToday));
    RegionalSettings::pin(QLocale(QStringLiteral("en_AU")));
    platform::ui::modalSeam().setScriptActive(true);
    charting().reset();
    chartItems().reset();
    modSettings::record().UserSettings.Charting.DefaultChartingPeriod = 150;
    oscillator_classes::registerOscillatorClasses(chartItems().Factories);
    modIndicators::INDICATORS_Startup();
    modIndicators::INDICATOR_Setup();
    VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    window.picOscView().resize(960, 800);
    window.picCControlLeft(4).resize(16, 98);
    window.picCControlRight(4).resize(16, 98);
    auto& slotList = window.OscBtmDgn();
    addSlot(slotList, 0, QStringLiteral("RSI"), QStringLiteral("14 days. Extremes, 30 & 70"));
    addSlot(slotList, 1, QStringLiteral("Stochastics"),
            QStringLiteral("Slow - %K Period, 14 days. %D Period, 3 days. Extremes, 20 & 80"));
    addSlot(slotList, 2, QStringLiteral("MACD"),
            QStringLiteral("Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"));
    addSlot(slotList, 3, QStringLiteral("Williams %R"), QStringLiteral("14 days. Extremes, -80 & -20"));
    modCharting::cChart_Update();
    QWidget* shown = picture(window.picOscView());
    modIndicators::INDICATORS_Unload();
    platform::ui::resetFormInstances();
    platform::ui::modalSeam().reset();
    RegionalSettings::unpin();
    unpinClock();
    core().PriceDataPath = previous;
    return shown;
}
