// vd_chart_engine_bench: the chart update of a loaded chart set. Ten years
// of one symbol (about 2,600 weekdays) with a charting period covering them,
// and ten pending rows of the chart test items on two panes: lines with
// other options, volume bars and candles. One measurement is the update
// (cChart_Update) plus one offscreen repaint of the two panes; beside it,
// from the same run, ten reads of the price file and a bare repaint. The
// same update of ten rows of the real price indicators (averages, the
// exponential average, the envelope and the Bollinger bands among them)
// is measured too, and a chart set of seven of those rows with three
// oscillators (RSI, MACD and slow stochastics) in the oscillator view.
#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"
#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/oscillators/oscillator_classes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace vd;

const QDate kToday(2010, 6, 30);
constexpr int kTenYears = 2600;
const QString kSymbol = QStringLiteral("BHP");

struct Row {
    int pane;
    const char* shortName;
    const char* options;
};

// Two panes of five rows each, as a loaded chart set leaves them.
constexpr Row kRows[] = {
    {0, "Price", ""},       {0, "MA", "1"}, {0, "MA", "2"}, {0, "MA", "3"}, {0, "Volume", ""},
    {1, "HiLoOpenClose", "CandleStick"}, {1, "MA", "4"}, {1, "MA", "5"}, {1, "MA", "6"}, {1, "MA", "7"},
};

// Ten rows of the real indicator classes with their dialogs' default options.
constexpr Row kIndicatorRows[] = {
    {0, "Price", ""},
    {0, "MA", "21 days"},
    {0, "MA [Linear]", "21 days"},
    {0, "MA [Exponential]", "21 days. Alpha factor, 0.1"},
    {0, "Volume", ""},
    {1, "HiLoOpenClose", "CandleStick"},
    {1, "MA [Envelope]", "MA, 21 days. Offset, 5.00%."},
    {1, "Bol. Bands", "20 days. Number of Standard Deviations, 2"},
    {1, "Typical Price", ""},
    {1, "Weighted Close", ""},
};

// Seven price-pane rows and three oscillator slots: ten items.
constexpr Row kSevenIndicatorRows[] = {
    {0, "Price", ""},
    {0, "MA", "21 days"},
    {0, "MA [Exponential]", "21 days. Alpha factor, 0.1"},
    {0, "Volume", ""},
    {1, "HiLoOpenClose", "CandleStick"},
    {1, "MA [Envelope]", "MA, 21 days. Offset, 5.00%."},
    {1, "Bol. Bands", "20 days. Number of Standard Deviations, 2"},
};
constexpr Row kOscillatorSlots[] = {
    {0, "RSI", "14 days. Extremes, 30 & 70"},
    {1, "MACD", "Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10"},
    {2, "Stochastics", "Slow - %K Period, 21 days. %D Period, 3 days. Extremes, 30 & 70"},
};

class ChartEngine {
public:
    ChartEngine()
    {
        core().PriceDataPath = m_folder.path() + QStringLiteral("/Prices/");
        pinClock(toOleDate(kToday));
        platform::ui::modalSeam().setScriptActive(true); // no box may wait for an answer
        windowHooks().loadedChartSurface = []() -> ChartSurface& { return VIEW_frmCharting::loaded(); };
        modSettings::record().UserSettings.Charting.DefaultChartingPeriod = kTenYears;
        chart_test_items::writePriceFile(kSymbol, kTenYears, kToday, 37);
        chart_test_items::registerTestItems(chartItems().Factories);
        modIndicators::INDICATORS_Startup();
        modIndicators::INDICATOR_Setup();
        for (int pane = 0; pane < 2; ++pane)
            window().C(pane).resize(1200, 450);
        window().picOscView().resize(1200, 800);
        window().picCControlLeft(4).resize(16, 98);
        window().picCControlRight(4).resize(16, 98);
    }

    VIEW_frmCharting& window() const { return VIEW_frmCharting::loaded(); }

    // Makes the registry's objects from the chart test items, or from the
    // real indicator classes.
    void useClasses(bool realIndicators) const
    {
        chartItems().Factories.clear();
        chart_test_items::registerTestItems(chartItems().Factories);
        if (realIndicators) {
            indicator_classes::registerIndicatorClasses(chartItems().Factories);
            oscillator_classes::registerOscillatorClasses(chartItems().Factories);
        }
        chartItems().Registry.release();
        chartItems().Registry.build(chartItems().Factories);
    }

    // Empties both panes and puts the ten rows back, pending.
    template <std::size_t N>
    void loadChartSet(const Row (&rows)[N]) const
    {
        for (int pane = 0; pane < 2; ++pane) {
            window().D(pane).Clear();
            modCharting::cChart_Clear(static_cast<std::int16_t>(pane), 0, false);
        }
        for (const Row& row : rows) {
            auto& list = window().D(row.pane);
            const int r = list.Rows() + 1;
            list.setCellText(r, design_columns::kMain,
                             makeChartItemText(kSymbol, QString::fromLatin1(row.shortName), QString::fromLatin1(row.options)));
            list.setCellItemData(r, design_columns::kColour, 22);
        }
    }

    // Empties the oscillator slots and puts `slotList` back, pending.
    template <std::size_t N>
    void loadOscillators(const Row (&slotList)[N]) const
    {
        for (int pane = 0; pane < 4; ++pane) {
            if (chartItems().OscillatorPanes.Used.at(static_cast<std::size_t>(pane)))
                modOscillators::OSCILLATOR_Delete(static_cast<std::int16_t>(pane));
        }
        for (const Row& slot : slotList)
            window().OscBtmDgn().setCellText(
                slot.pane + 1, design_columns::kMain,
                makeChartItemText(kSymbol, QString::fromLatin1(slot.shortName), QString::fromLatin1(slot.options)));
    }

    void repaint(bool oscillators = false)
    {
        for (int pane = 0; pane < 2; ++pane)
            render(window().C(pane));
        for (int pane = 0; oscillators && pane < 3; ++pane)
            render(window().cOsc(pane));
    }

private:
    static void render(QWidget& control)
    {
        QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        control.render(&painter);
    }

    QTemporaryDir m_folder;
};

ChartEngine& engine()
{
    static ChartEngine instance;
    return instance;
}

template <std::size_t N>
void updateAndRepaint(benchmark::State& state, const Row (&rows)[N], bool realIndicators)
{
    ChartEngine& chart = engine();
    chart.useClasses(realIndicators);
    for (auto _ : state) {
        state.PauseTiming();
        chart.loadChartSet(rows);
        state.ResumeTiming();
        modCharting::cChart_Update();
        chart.repaint();
    }
    // Every row drawn: each holds its SeriesList.
    int drawn = 0;
    for (int pane = 0; pane < 2; ++pane) {
        const auto& list = chart.window().D(pane);
        for (int row = 1; row <= list.Rows(); ++row)
            drawn += list.CellText(row, design_columns::kLocation).isEmpty() ? 0 : 1;
    }
    state.counters["rows_drawn"] = drawn;
    state.counters["points"] = chart.window().C(0).model().group(1).pointCount(1);
}

void BM_UpdateAndRepaintTenRows(benchmark::State& state) { updateAndRepaint(state, kRows, false); }
BENCHMARK(BM_UpdateAndRepaintTenRows)->Unit(benchmark::kMillisecond);

void BM_UpdateAndRepaintTenIndicatorRows(benchmark::State& state) { updateAndRepaint(state, kIndicatorRows, true); }
BENCHMARK(BM_UpdateAndRepaintTenIndicatorRows)->Unit(benchmark::kMillisecond);

void BM_UpdateAndRepaintSevenRowsAndThreeOscillators(benchmark::State& state)
{
    ChartEngine& chart = engine();
    chart.useClasses(true);
    for (auto _ : state) {
        state.PauseTiming();
        chart.loadChartSet(kSevenIndicatorRows);
        chart.loadOscillators(kOscillatorSlots);
        state.ResumeTiming();
        modCharting::cChart_Update();
        chart.repaint(true);
    }
    state.counters["oscillators_drawn"] = chartItems().OscillatorPanes.UsedCount;
    state.counters["points"] = chart.window().cOsc(0).model().group(1).pointCount(1);
}
BENCHMARK(BM_UpdateAndRepaintSevenRowsAndThreeOscillators)->Unit(benchmark::kMillisecond);

void BM_TenReadsOfThePriceFile(benchmark::State& state)
{
    engine();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(modIndicators::INDICATOR_LoadStockData(kSymbol, 1));
    }
}
BENCHMARK(BM_TenReadsOfThePriceFile)->Unit(benchmark::kMillisecond);

void BM_BareRepaint(benchmark::State& state)
{
    ChartEngine& chart = engine();
    chart.useClasses(false);
    chart.loadChartSet(kRows);
    modCharting::cChart_Update();
    for (auto _ : state)
        chart.repaint();
}
BENCHMARK(BM_BareRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vd::bench::initializeBenchmarks(&argc, argv);
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The windows go while the application object still lives.
    modIndicators::INDICATORS_Unload();
    platform::ui::resetFormInstances();
    return reporter.exitCode();
}
