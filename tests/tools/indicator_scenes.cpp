// Scenes of the price indicators: their five options dialogs with the
// default entries, and price panes drawn by the real classes over made-up
// prices (candles with a moving average, an envelope and Bollinger bands;
// the close over its volume).
#include "tests/tools/render_registry.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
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
    const QString previous = core().PriceDataPath;
    core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
    chart_test_items::writePriceFile(QStringLiteral("BHP"), 400, kToday, 23, 7);
    pinClock(toOleDate(kToday));
    RegionalSettings::pin(QLocale(QStringLiteral("en_AU")));
    platform::ui::modalSeam().setScriptActive(true);
    charting().reset();
    chartItems().reset();
    modSettings::record().UserSettings.Charting.DefaultChartingPeriod = 150;
    indicator_classes::registerIndicatorClasses(chartItems().Factories);
    modIndicators::INDICATORS_Startup();
    modIndicators::INDICATOR_Setup();
    VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    window.C(0).resize(960, 400);
    window.C(1).resize(960, 300);
    addRow(window.D(0), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 22);
    addRow(window.D(0), QStringLiteral("MA"), QStringLiteral("21 days"), 12);
    addRow(window.D(0), QStringLiteral("MA [Envelope]"), QStringLiteral("MA, 21 days. Offset, 5.00%."), 15);
    addRow(window.D(0), QStringLiteral("Bol. Bands"), QStringLiteral("20 days. Number of Standard Deviations, 2"), 24);
    addRow(window.D(1), QStringLiteral("Price"), QString(), 22);
    addRow(window.D(1), QStringLiteral("Volume"), QString(), 6);
    modCharting::cChart_Update();
    auto* both = new QWidget;
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture(window.C(0)));
    layout->addWidget(picture(window.C(1)));
    both->resize(960, 700);
    modIndicators::INDICATORS_Unload();
    platform::ui::resetFormInstances();
    platform::ui::modalSeam().reset();
    RegionalSettings::unpin();
    unpinClock();
    core().PriceDataPath = previous;
    return both;
}
