// Repaint and pick costs of the chart control on the scale of the chart
// window: four price panes of 2,600 points with ten series each (candles,
// moving-average lines and volume bars), about 1,000 pixels of plot wide.
//
//   build/bench/vd_chart_bench
//
// Target: at least 60 repaints of all four panes a second, a pick under 1 ms.
#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_painter.h"
#include "tests/tools/synthetic_prices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <memory>

using namespace platform::chart;

namespace {

constexpr int kPoints = 2600;
constexpr QSize kPaneSize(1080, 300);

void addSeries(ChartGroup& group, const std::vector<double>& values, RgbValue colour)
{
    group.addStyle().setFillColour(colour);
    const int series = group.seriesCount() + 1;
    group.setSeriesCount(series);
    group.setPointCount(series, static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (isValue(values[i]))
            group.setY(series, static_cast<int>(i) + 1, values[i]);
    }
}

// Panes 0 and 2: a candle item and six moving averages. Panes 1 and 3: the
// close, eight moving averages and volume bars.
std::unique_ptr<ChartModel> makePane(int pane)
{
    auto chart = std::make_unique<ChartModel>();
    chart->setBatched(true);
    chart->setControlSize(kPaneSize);
    chart->setChartAreaBackground(rgbValue(192, 192, 192));
    chart->setPlotAreaBackground(rgbValue(221, 221, 238));
    const auto bars = vd_tools::syntheticPrices(kPoints, QDate(2025, 6, 13), 20.0, static_cast<std::uint32_t>(pane + 1));
    std::vector<double> closes, volumes;
    for (const auto& bar : bars) {
        closes.push_back(bar.close);
        volumes.push_back(bar.volume);
    }
    if (pane % 2 == 0) {
        ChartGroup& candles = chart->group(1);
        candles.setDataLayout(DataLayout::Array);
        candles.setChartType(ChartType::Candle);
        std::array<std::vector<double>, 4> hloc;
        for (const auto& bar : bars) {
            hloc[0].push_back(bar.high);
            hloc[1].push_back(bar.low);
            hloc[2].push_back(bar.open);
            hloc[3].push_back(bar.close);
        }
        for (const auto& values : hloc)
            addSeries(candles, values, rgbValue(38, 38, 38));
        ChartGroup& lines = chart->group(2);
        for (int length : {5, 10, 20, 50, 100, 200})
            addSeries(lines, vd_tools::movingAverage(bars, length), rgbValue(0, 0, 40 * (length % 6)));
        chart->y2Axis().setMin(chart->yAxis().dataMin());
        chart->y2Axis().setMax(chart->yAxis().dataMax());
    } else {
        ChartGroup& lines = chart->group(1);
        addSeries(lines, closes, rgbValue(0, 0, 0));
        for (int length : {5, 10, 15, 20, 30, 50, 100, 200})
            addSeries(lines, vd_tools::movingAverage(bars, length), rgbValue(200, 40 * (length % 6), 0));
        ChartGroup& volume = chart->group(2);
        volume.setChartType(ChartType::Bar);
        addSeries(volume, volumes, rgbValue(153, 153, 153));
        chart->y2Axis().setMin(0);
        chart->y2Axis().setMax(chart->y2Axis().dataMax() * 10);
    }
    chart->xAxis().setMin(1);
    chart->xAxis().setMax(kPoints);
    chart->xAxis().setCodeSetting(1, Annotation::ValueLabels);
    for (int x = 1; x <= kPoints; x += 21)
        chart->xAxis().addValueLabel(x, bars[static_cast<std::size_t>(x - 1)].date.toString(QStringLiteral("MMM")));
    chart->yAxis().setMin(chart->yAxis().dataMin() * 0.95);
    chart->yAxis().setMax(chart->yAxis().dataMax() * 1.05);
    for (int item = 1; item <= 3; ++item) {
        ChartLabel& label = chart->labels().Add();
        label.setText(QStringLiteral("Item %1 $12.345").arg(item));
        label.setAttachMethod(AttachMethod::DataPoint);
        label.setAttachSeries(item);
        label.setAttachPoint(kPoints - 100 * item);
        label.setAttachChartGroup(pane % 2 == 0 ? 2 : 1);
        label.setAnchor(Anchor::Above | Anchor::Left);
        label.setOffset(20);
        label.setIsConnected(true);
        label.setBorderType(BorderType::Plain);
        label.setBorderWidth(1);
    }
    chart->xMarker().setShowing(true);
    chart->setBatched(false);
    return chart;
}

std::array<std::unique_ptr<ChartModel>, 4> makePanes()
{
    return {makePane(0), makePane(1), makePane(2), makePane(3)};
}

// One full repaint of all four panes after the pointer moved: the marker and
// header change, the layout is recomputed and every pane is drawn anew.
void BM_RepaintFourPanes(benchmark::State& state)
{
    auto panes = makePanes();
    QImage image(kPaneSize, QImage::Format_ARGB32_Premultiplied);
    int x = 100;
    for (auto _ : state) {
        x = x % kPoints + 1;
        for (auto& pane : panes) {
            pane->xMarker().setValue(x);
            pane->setHeaderText(QStringLiteral("Point %1").arg(x));
            QPainter painter(&image);
            paintChart(painter, *pane);
        }
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["repaints/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RepaintFourPanes)->Unit(benchmark::kMillisecond);

// A nearest-point pick on a pane whose layout is current.
void BM_PickNearestPoint(benchmark::State& state)
{
    auto pane = makePane(static_cast<int>(state.range(0)));
    const QRectF plot = pane->layout().plotArea();
    int step = 0;
    for (auto _ : state) {
        const int x = static_cast<int>(plot.left() + (step * 37) % static_cast<int>(plot.width()));
        const int y = static_cast<int>(plot.top() + (step * 53) % static_cast<int>(plot.height()));
        ++step;
        benchmark::DoNotOptimize(pane->pickNearestPoint(1, x, y));
    }
}
BENCHMARK(BM_PickNearestPoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A pick right after a change (as on every pointer move of a read-out): the
// pick first recomputes the pane's layout.
void BM_PickAfterChange(benchmark::State& state)
{
    auto pane = makePane(1);
    const QRectF plot = pane->layout().plotArea();
    int step = 0;
    for (auto _ : state) {
        const int x = static_cast<int>(plot.left() + (step * 37) % static_cast<int>(plot.width()));
        ++step;
        pane->xMarker().setValue(step % kPoints);
        benchmark::DoNotOptimize(pane->pickNearestPoint(1, x, static_cast<int>(plot.center().y())));
    }
}
BENCHMARK(BM_PickAfterChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // fonts for the axis annotations and labels
    vd::bench::initializeBenchmarks(&argc, argv);
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.exitCode();
}
