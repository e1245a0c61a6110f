// Scenes of the charting window: design mode in the triple layout and in the
// oscillator layout with rows and slots; display mode in the quad layout and
// in the oscillator layout with a multiple read-out; the chart-set manager;
// design mode with the real classes in the palettes; and each layout in
// display mode drawn by the real classes, with two
// symbols ten times apart sharing a pane (a line and candles), a symbol
// with a hyphen, indicators and oscillators (also with the read-out on, the
// MACD title carrying its three values).
#include "tests/tools/render_registry.h"

#include "platform/ui/twips.h"

#include "platform/grid/grid.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "tests/tools/chart_scene.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting_window/CHARTING_frmManageChartSets.h"
#include "vd/charting/ChartSetRecord.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/core/core_context.h"
#include "vd/core/name_tags.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/oscillators/oscillator_classes.h"

#include "platform/chart/chart_control.h"

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>

namespace {

using namespace vd;
using vd_tools::addDesignRow;

// The width of the quick-reference pane beside a view that shows it, in twips.
constexpr int kQuickReferenceWidth = 3015;

// The window over the scene's view area, less the quick-reference pane's
// strip when `besideQuickReference`.
void fillViewArea(VIEW_frmCharting& window, bool besideQuickReference = false)
{
    const QSize area = vd_tools::sceneViewArea();
    const int width = platform::ui::pixelsToTwips(area.width()) - (besideQuickReference ? kQuickReferenceWidth : 0);
    window.Move(0, 0, width, platform::ui::pixelsToTwips(area.height()));
}

// The window at the size of the scene's view area, in `style` and `display` mode.
QWidget* windowScene(std::int16_t style, bool display, const std::function<void(VIEW_frmCharting&)>& fill)
{
    return vd_tools::withChartEngine(vd_tools::testItemScene(), [&](VIEW_frmCharting& window) -> QWidget* {
        fillViewArea(window);
        window.Layout_Static();
        window.Layout(style);
        window.txtSymbol().setText(QStringLiteral("BHP"));
        window.lstIndicators().setSelectedRow(1);
        fill(window);
        window.ModeSwitch(display);
        return vd_tools::pictureOf(window);
    });
}

// The pointer two thirds across the oscillator view's price pane with the
// labels multiple: every pane shows its values at that point.
void pointAtTwoThirds(VIEW_frmCharting& window)
{
    charting().ChartLabelMode = 2;
    const QWidget& pane = window.C(4);
    window.C_MouseMove(4, 0, 0, pane.width() * 2 / 3 * 15.0, pane.height() / 2 * 15.0);
}

void setSlot(VIEW_frmCharting& window, int slot, const QString& symbol)
{
    window.OscBtmDgn().setCellText(slot, design_columns::kMain,
                                   makeChartItemText(symbol, QStringLiteral("Momentum"), QStringLiteral("1 days.")));
}

} // namespace

VD_RENDERABLE("charting-design-triple")
{
    return windowScene(2, false, [](VIEW_frmCharting& window) {
        addDesignRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("Price"), QString(), 22);
        addDesignRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("MA"), QStringLiteral("4"), 12);
        addDesignRow(window.D(1), QStringLiteral("RIO"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 5);
        addDesignRow(window.D(2), QStringLiteral("RIO"), QStringLiteral("Volume"), QString(), 6);
    });
}

VD_RENDERABLE("charting-design-oscillator")
{
    return windowScene(4, false, [](VIEW_frmCharting& window) {
        addDesignRow(window.D(4), QStringLiteral("RIO"), QStringLiteral("Price"), QString(), 22);
        setSlot(window, 1, QStringLiteral("RIO"));
        setSlot(window, 2, QStringLiteral("BHP"));
    });
}

VD_RENDERABLE("charting-display-quad")
{
    return windowScene(3, true, [](VIEW_frmCharting& window) {
        addDesignRow(window.D(0), QStringLiteral("BHP"), QStringLiteral("Price"), QString(), 22);
        addDesignRow(window.D(1), QStringLiteral("RIO"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 5);
        addDesignRow(window.D(2), QStringLiteral("BHP"), QStringLiteral("Volume"), QString(), 6);
        addDesignRow(window.D(3), QStringLiteral("RIO"), QStringLiteral("MA"), QStringLiteral("4"), 12);
        addDesignRow(window.D(3), QStringLiteral("RIO"), QStringLiteral("Price"), QString(), 14);
    });
}

VD_RENDERABLE("charting-display-oscillator-readout")
{
    return vd_tools::withChartEngine(vd_tools::testItemScene(), [](VIEW_frmCharting& window) -> QWidget* {
        fillViewArea(window);
        window.Layout_Static();
        window.Layout(4);
        addDesignRow(window.D(4), QStringLiteral("RIO"), QStringLiteral("Price"), QString(), 22);
        addDesignRow(window.D(4), QStringLiteral("BHP"), QStringLiteral("Price"), QString(), 14);
        setSlot(window, 1, QStringLiteral("RIO"));
        setSlot(window, 2, QStringLiteral("BHP"));
        window.ModeSwitch(true);
        pointAtTwoThirds(window);
        return vd_tools::pictureOf(window);
    });
}

VD_RENDERABLE("charting-frmManageChartSets")
{
    return vd_tools::withChartEngine(vd_tools::testItemScene(), [](VIEW_frmCharting&) -> QWidget* {
        QDir().mkpath(core().ChartSetPath);
        for (const char* name : {"Banks", "Miners 2010", "Quad/Review."}) {
            ChartSetRecord record;
            record.Pane = kChartSetSlotPane;
            record.ItemText.assign(kEmptySlotText);
            QFile file(core().ChartSetPath + modMain::tagName(QString::fromLatin1(name)) + QStringLiteral(".vdc"));
            if (file.open(QIODevice::WriteOnly))
                file.write(encodeChartSetRecord(record));
        }
        auto* manager = new CHARTING_frmManageChartSets;
        manager->Load();
        manager->savedCharts().setSelectedRow(2);
        return manager;
    });
}

namespace {

// The real classes over ABC (about 10), XYZ (about 50) and AB-C (about 20).
vd_tools::ChartScene realClassScene()
{
    return {[](IndicatorFactories& factories) {
                indicator_classes::registerIndicatorClasses(factories);
                oscillator_classes::registerOscillatorClasses(factories);
            },
            [] {
                chart_test_items::writePriceFile(QStringLiteral("ABC"), 400, vd_tools::kSceneToday, 0, 7, 10.0);
                chart_test_items::writePriceFile(QStringLiteral("XYZ"), 400, vd_tools::kSceneToday, 0, 11, 50.0);
                chart_test_items::writePriceFile(QStringLiteral("AB-C"), 400, vd_tools::kSceneToday, 0, 5, 20.0);
            }};
}

// Pane `pane`'s rows: a close line and candles of two symbols ten times
// apart, and an indicator that differs from pane to pane.
void fillTwoSymbolPane(platform::grid::Grid& list, int pane)
{
    const QString line = pane == 1 ? QStringLiteral("AB-C") : QStringLiteral("ABC");
    addDesignRow(list, line, QStringLiteral("Price"), QString(), 22);
    addDesignRow(list, QStringLiteral("XYZ"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 5);
    const struct {
        const char* shortName;
        const char* options;
    } indicators[] = {{"MA", "10 days"},
                      {"MA [Exponential]", "21 days. Alpha factor, 0.1"},
                      {"Bol. Bands", "20 days. Number of Standard Deviations, 2"},
                      {"MA [Envelope]", "MA, 21 days. Offset, 5.00%."},
                      {"MA [Linear]", "15 days"}};
    const auto& indicator = indicators[pane];
    addDesignRow(list, line, QString::fromLatin1(indicator.shortName), QString::fromLatin1(indicator.options), 12);
}

// Layout `style` at 1024 wide, or beside the quick-reference pane in the
// scene's view area with the oscillator view's read-out on.
QWidget* realLayoutScene(std::int16_t style, bool readout = false)
{
    return vd_tools::withChartEngine(realClassScene(), [style, readout](VIEW_frmCharting& window) -> QWidget* {
        if (readout)
            fillViewArea(window, true);
        else
            window.Move(0, 0, 15360, 10710);
        window.Layout_Static();
        window.Layout(style);
        if (style == 4) {
            fillTwoSymbolPane(window.D(4), 0);
            const struct {
                const char* symbol;
                const char* shortName;
                const char* options;
            } oscillators[] = {{"ABC", "RSI", "14 days. Extremes, 30 & 70"},
                         {"XYZ", "Momentum", "21 days"},
                         {"AB-C", "MACD", "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"}};
            for (int k = 0; k < 3; ++k)
                window.OscBtmDgn().setCellText(k + 1, design_columns::kMain,
                                               makeChartItemText(QString::fromLatin1(oscillators[k].symbol),
                                                                 QString::fromLatin1(oscillators[k].shortName),
                                                                 QString::fromLatin1(oscillators[k].options)));
        } else {
            for (int pane = 0; pane <= style; ++pane)
                fillTwoSymbolPane(window.D(pane), pane);
        }
        window.ModeSwitch(true);
        if (readout)
            pointAtTwoThirds(window);
        return vd_tools::pictureOf(window);
    });
}

// Design mode over the scene's view area with the real classes in the
// palettes, the triple layout's lists filled.
QWidget* realDesignScene()
{
    return vd_tools::withChartEngine(realClassScene(), [](VIEW_frmCharting& window) -> QWidget* {
        fillViewArea(window);
        window.Layout_Static();
        window.Layout(2);
        for (int pane = 0; pane <= 2; ++pane)
            fillTwoSymbolPane(window.D(pane), pane);
        window.txtSymbol().setText(QStringLiteral("ABC"));
        window.ModeSwitch(false);
        return vd_tools::pictureOf(window);
    });
}

} // namespace

VD_RENDERABLE("charting-real-design") { return realDesignScene(); }
VD_RENDERABLE("charting-real-single") { return realLayoutScene(0); }
VD_RENDERABLE("charting-real-double") { return realLayoutScene(1); }
VD_RENDERABLE("charting-real-triple") { return realLayoutScene(2); }
VD_RENDERABLE("charting-real-quad") { return realLayoutScene(3); }
VD_RENDERABLE("charting-real-oscillator") { return realLayoutScene(4); }
VD_RENDERABLE("charting-real-oscillator-readout") { return realLayoutScene(4, true); }
