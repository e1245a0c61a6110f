// Loading the market's portfolios and displaying the big one on bare
// controls, against reading the same files with cat, and one save.
//
// The market is generated here: 20 portfolios, one of them with 10,000
// transactions over 100 holdings (a fifth of them sold out) since its
// inception five years back, the others small; ten years of weekday prices
// and an information file for every symbol. "Load_Display/<order>" times
// Startup_Portfolios plus PORTFOLIO_Display of the big portfolio with the
// history in that order; "Cat" reads every file the two read (the three
// portfolio files and each displayed holding's price and information
// files); "Save" is one PORTFOLIO_Save. "Load_Display_Charts" does the load
// and display with the window's real charts connected (the performance chart
// of every holding since inception and the pie) and paints both charts once;
// "Hover" is one read-out over that performance chart. "Load_Display_Window"
// does the same load and display into the program's portfolio window, loaded
// as at start-up and laid out in the overview layout of a 1024 x 600 pixel
// window offscreen (both grids, both charts, the labels and buttons), and
// paints the whole window once; "Hover_Window" is one read-out through that
// window's chart. The ratios are printed at the end.
#include "bench/support/run_tool.h"
#include "tests/vd/portfolio_display/bare_surface.h"

#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/history_rows.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_view/chart_entries.h"
#include "vd/portfolio_view/modPieChart.h"
#include "vd/portfolio_view/modPortfolioCharting.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/portfolio_view/performance_hover.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/modListView.h"
#include "platform/chart/chart_control.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>


namespace {

const int kPortfolios = vd::bench::sized(20, 3);
const int kBigHoldings = vd::bench::sized(100, 10);
const int kBigTransactions = vd::bench::sized(10000, 200);
const QString kBigName = QStringLiteral("Big Portfolio");

std::vector<std::string> g_filesRead;

QString symbolName(int i) { return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')); }

vd::TransactionRecord transactionOf(std::int16_t type, const QString& symbol, QDate date, std::mt19937& random)
{
    std::uniform_real_distribution<double> price(0.5, 50);
    vd::TransactionRecord t;
    t.PortfolioNumber = 1;
    t.Type = type;
    t.Symbol.assign(symbol);
    t.Date = vd::toOleDate(date);
    t.Quantity = 100 + int(random() % 900);
    t.Price = price(random);
    t.Brokerage = 19.95;
    return t;
}

// Ten years of weekday bars of one symbol.
void writePrices(const QString& symbol, QDate today, std::mt19937& random)
{
    std::normal_distribution<double> move(0.0, 0.02);
    QByteArray bytes;
    double close = 5 + random() % 40;
    for (QDate day = today.addYears(-10); day <= today; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        const double open = close;
        close = std::max(0.01, close * (1 + move(random)));
        vd::PriceRecord bar;
        bar.Symbol.assign(symbol);
        bar.Date = vd::toOleDate(day);
        bar.Close = float(close);
        bar.Open = float(open);
        bar.High = float(std::max(open, close) * 1.01);
        bar.Low = float(std::min(open, close) * 0.99);
        bar.Change = float(close - open);
        bar.Volume = int(random() % 5000000);
        char record[vd::kPriceRecordLength];
        vd::encodePriceRecord(bar, record);
        bytes.append(record, vd::kPriceRecordLength);
    }
    QFile file(vd::core().PriceDataPath + "_" + symbol + ".vdd");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

vd::PortfolioEntry bigPortfolio(QDate today, std::mt19937& random)
{
    vd::PortfolioEntry p;
    p.Name.assign(kBigName);
    p.InceptionDate = vd::toOleDate(today.addYears(-5));
    p.InitialCash = p.CashBalance = vd::currencyFromDouble(250000);
    const int days = int(today.addYears(-5).daysTo(today));
    const std::int16_t kinds[] = {1, 1, 7, 8, 2, 1, 7, 10, 16, 2};
    int filed = 0;
    for (int h = 0; h < kBigHoldings; ++h) {
        vd::HoldingEntry holding;
        holding.PortfolioNumber = 1;
        holding.Symbol.assign(symbolName(h));
        holding.AveragePrice = 10 + h % 7;
        holding.Quantity = h % 5 == 4 ? 0 : 1000 + h; // a fifth sold out
        for (int j = 0; j < kBigTransactions / kBigHoldings - 2; ++j, ++filed)
            holding.Transactions.push_back(transactionOf(kinds[j % 10], symbolName(h),
                                                         today.addDays(-int(random() % days)), random));
        p.Holdings.push_back(holding);
    }
    while (filed++ < kBigTransactions) {
        vd::TransactionRecord cash = transactionOf(filed % 2 ? 3 : 4, QString(), today.addDays(-int(random() % days)),
                                                   random);
        p.CashTransactions.push_back(cash);
    }
    return p;
}

vd::PortfolioEntry smallPortfolio(int n, QDate today)
{
    vd::PortfolioEntry p;
    p.Name.assign(QStringLiteral("Portfolio %1").arg(n));
    p.InceptionDate = vd::toOleDate(today.addYears(-2));
    std::mt19937 random{static_cast<unsigned>(n)};
    for (int h = 0; h < 5; ++h) {
        vd::HoldingEntry holding;
        holding.Symbol.assign(symbolName((n * 7 + h) % kBigHoldings));
        holding.Quantity = 500;
        for (int j = 0; j < 10; ++j)
            holding.Transactions.push_back(transactionOf(1, holding.Symbol.trimmed(), today.addDays(-j), random));
        p.Holdings.push_back(holding);
    }
    std::sort(p.Holdings.begin() + 1, p.Holdings.end(),
              [](const vd::HoldingEntry& a, const vd::HoldingEntry& b) { return a.Symbol.trimmed() < b.Symbol.trimmed(); });
    return p;
}

void prepareMarket(const QString& root)
{
    // The program writes only inside its installation: the scratch folder
    // stands for one.
    vd::setInstallationFolder(root);
    auto& core = vd::core();
    core.PortfolioPath = root + "/Portfolio Data/";
    core.PriceDataPath = root + "/Price Data/";
    core.InfoPath = root + "/Info/";
    core.SettingsPath = root + "/Settings/";
    for (const QString& folder : {core.PortfolioPath, core.PriceDataPath, core.InfoPath, core.SettingsPath})
        QDir().mkpath(folder);
    vd::modListView::LISTVIEW_Startup();
    const QDate today = QDate::currentDate();
    std::mt19937 random(2004);
    for (int s = 0; s < kBigHoldings; ++s) {
        writePrices(symbolName(s), today, random);
        vd::CompanyInfoRecord info;
        info.Symbol.assign(symbolName(s));
        info.Name.assign(QStringLiteral("Company %1 Limited").arg(s));
        info.EPS = 0.5f;
        vd::modStockData::Write_Info(info.Symbol.trimmed(), info);
    }
    vd::portfolios().PortfolioList.push_back(bigPortfolio(today, random));
    for (int n = 2; n <= kPortfolios; ++n)
        vd::portfolios().PortfolioList.push_back(smallPortfolio(n, today));
    vd::modPortfolio::PORTFOLIO_Save();

    for (const char* name : {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"})
        g_filesRead.push_back(QFile::encodeName(core.PortfolioPath + name).toStdString());
    for (const vd::HoldingEntry& h : vd::portfolios().PortfolioList[1].Holdings) {
        if (h.Symbol.isUnassigned() || h.isPrior())
            continue;
        g_filesRead.push_back(QFile::encodeName(core.PriceDataPath + "_" + h.Symbol.trimmed() + ".vdd").toStdString());
        g_filesRead.push_back(QFile::encodeName(core.InfoPath + "_" + h.Symbol.trimmed() + ".vdi").toStdString());
    }
}

using vd::bench::runTool;

void loadAndDisplay()
{
    vd::modPortfolio::ClearPortfolioList();
    vd::modPortfolio::Startup_Portfolios();
    vd::modPortfolio::PORTFOLIO_Display(kBigName);
}

// The first load and display of the process, in each history order, before
// any measurement: the process's first allocations and the grids' first
// rows cost more than later runs. Returns its time in milliseconds.
// (Qt's font set-up, which the program does at start, is done first.)
double firstLoadAndDisplay()
{
    // The program sets up its fonts at start, long before a portfolio is shown.
    vd::modFonts::Startup_fonts();
    (void)QFontMetrics(vd::modFonts::Font_Arial8()).horizontalAdvance(QStringLiteral("0"));
    BareSurface bare;
    bare.cmbTransHistoryMode.setCurrentIndex(1);
    QElapsedTimer timer;
    timer.start();
    loadAndDisplay();
    const double first = double(timer.nsecsElapsed()) / 1e6;
    for (int order : {0, 1, 2}) {
        bare.cmbTransView.setCurrentIndex(order);
        loadAndDisplay();
    }
    return first;
}

void Load_Display(benchmark::State& state)
{
    BareSurface bare;
    bare.cmbTransView.setCurrentIndex(int(state.range(0)));
    bare.cmbTransHistoryMode.setCurrentIndex(1); // all holdings
    for (auto _ : state)
        loadAndDisplay();
    state.counters["history_rows"] = bare.lstTransHistory.Rows();
    state.counters["holding_rows"] = bare.lstPV.Rows();
}

// The window's two charts on the surface, each the size it has in the
// overview layout of a full-screen window.
struct ConnectedCharts {
    BareSurface bare;
    platform::chart::ChartControl performanceControl;
    platform::chart::ChartControl pieControl;
    vd::modPortfolioCharting performance{performanceControl.model()};
    vd::modPieChart pie{pieControl.model()};

    ConnectedCharts()
    {
        performanceControl.resize(488, 255);
        pieControl.resize(488, 255);
        pie.SetUp_PieChart();
        vd::connectChartEntries(bare.surface, performance, pie);
        bare.cmbTransHistoryMode.setCurrentIndex(1);
        bare.cmbPortfolioChartView.setCurrentIndex(1); // all holdings
        bare.cmbPortfolioChartMode.setCurrentIndex(0);
        bare.cmbPieChartView.setCurrentIndex(0);
    }
    void paint()
    {
        benchmark::DoNotOptimize(performanceControl.grab());
        benchmark::DoNotOptimize(pieControl.grab());
    }
};

void Load_Display_Charts(benchmark::State& state)
{
    ConnectedCharts charts;
    for (auto _ : state) {
        loadAndDisplay();
        charts.paint();
    }
    state.counters["lines"] = charts.performanceControl.model().group(1).seriesCount();
    state.counters["points"] = charts.performance.pChartPointCount();
}

void Hover(benchmark::State& state)
{
    ConnectedCharts charts;
    loadAndDisplay();
    int x = 100;
    for (auto _ : state) {
        vd::showPerformanceReadout(charts.performanceControl.model(), x, 120, charts.performance.pChartMissingList());
        x = x == 100 ? 300 : 100;
    }
}

// The program's portfolio window with the saved choices of a first start
// (history by symbol of all holdings with cash, chart of all holdings, pie
// by value), in the overview layout, shown in the main window.
struct LoadedWindow {
    platform::ui::MainWindow main;
    vd::VIEW_frmPortfolio* view = nullptr;

    LoadedWindow()
    {
        main.setGeometry(0, 0, 1024, 640);
        auto& saved = vd::modSettings::record().Portfolio;
        saved.DefaultLayout = 8;
        saved.DefaultPortfolio = kBigName;
        saved.DefaultTransactionView = 1;
        saved.DefaultTransactionMode = 1;
        saved.DefaultShowCashTransactions = 1;
        saved.DefaultPortfolioChartView = 1;
        saved.DefaultPortfolioChartMode = 0;
        saved.DefaultPieChartView = 0;
        view = &vd::VIEW_frmPortfolio::instance();
        view->Move(0, 0, 15360, 9000);
        view->Layout(8, true);
        view->show();
    }
    ~LoadedWindow() { platform::ui::resetFormInstances(); }
    void paint() { benchmark::DoNotOptimize(view->grab()); }
};

void Load_Display_Window(benchmark::State& state)
{
    LoadedWindow window;
    for (auto _ : state) {
        loadAndDisplay();
        window.paint();
    }
    state.counters["holding_rows"] = window.view->lstPV().Rows();
    state.counters["history_rows"] = window.view->lstTransHistory().Rows();
    state.counters["lines"] = window.view->PP().model().group(1).seriesCount();
}

void Hover_Window(benchmark::State& state)
{
    LoadedWindow window;
    loadAndDisplay();
    int x = 100;
    for (auto _ : state) {
        emit window.view->PP().mouseMove(0, 0, x, 120);
        x = x == 100 ? 300 : 100;
    }
}

// The history rows alone, without the grid.
void History_Rows(benchmark::State& state)
{
    vd::modPortfolio::ClearPortfolioList();
    vd::modPortfolio::Startup_Portfolios();
    const vd::PortfolioEntry& big = vd::portfolios().PortfolioList[1];
    const QString prior = vd::modPortfolio::PriorHoldings(1);
    const vd::history_rows::Choice all{true, true, true};
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(vd::history_rows::byDate(big, prior, all, vd::toOleDate(QDate::currentDate()))); break;
        case 1: benchmark::DoNotOptimize(vd::history_rows::bySymbol(big, prior, all)); break;
        default: benchmark::DoNotOptimize(vd::history_rows::byType(big, prior, all)); break;
        }
    }
}

// Loading alone.
void Load(benchmark::State& state)
{
    for (auto _ : state) {
        vd::modPortfolio::ClearPortfolioList();
        vd::modPortfolio::Startup_Portfolios();
    }
}

void Cat(benchmark::State& state)
{
    std::vector<std::string> command{"cat"};
    command.insert(command.end(), g_filesRead.begin(), g_filesRead.end());
    for (auto _ : state)
        runTool(command);
    state.counters["files"] = double(g_filesRead.size());
}

void Save(benchmark::State& state)
{
    for (auto _ : state)
        vd::modPortfolio::PORTFOLIO_Save();
}

void printRatios(const std::map<std::string, double>& ms, double first)
{
    const auto find = [&](const std::string& prefix) {
        for (const auto& [name, value] : ms)
            if (name.rfind(prefix, 0) == 0)
                return value;
        return 0.0;
    };
    const double cat = find("Cat");
    std::printf("\nMedians of 15 runs each:\n");
    for (const auto& [order, name] : std::vector<std::pair<int, const char*>>{{0, "by date"}, {1, "by symbol"},
                                                                             {2, "by type"}}) {
        const double load = find("Load_Display/" + std::to_string(order));
        std::printf("Load and display, history %-9s: %6.1f ms (target 100 ms), / cat = %.1f\n", name, load,
                    load / cat);
    }
    const double charts = find("Load_Display_Charts");
    std::printf("Load and display with both charts and one paint: %.1f ms (target 100 ms), / cat = %.1f\n", charts,
                charts / cat);
    const double window = find("Load_Display_Window");
    std::printf("Load and display into the portfolio window, one paint: %.1f ms (target 100 ms), / cat = %.1f\n",
                window, window / cat);
    std::printf("One hover read-out over the performance chart: %.3f ms (through the window: %.3f ms)\n",
                find("Hover/"), find("Hover_Window"));
    std::printf("cat of the %zu files read: %.1f ms; one save: %.1f ms\n", g_filesRead.size(), cat, find("Save"));
    std::printf("The first load and display of the process (history by date): %.1f ms\n", first);
}

} // namespace

// Each measurement is one run, repeated; the medians are compared, so that
// a run slowed by other work on the machine does not move the figures.
#define VD_MEASURE(bench) BENCHMARK(bench)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(15)
VD_MEASURE(Load_Display)->Arg(0)->Arg(1)->Arg(2);
VD_MEASURE(Load_Display_Charts);
BENCHMARK(Hover)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
VD_MEASURE(Load_Display_Window);
BENCHMARK(Hover_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);
VD_MEASURE(History_Rows)->Arg(0)->Arg(1)->Arg(2);
VD_MEASURE(Load);
VD_MEASURE(Cat);
VD_MEASURE(Save);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vd::bench::initializeBenchmarks(&argc, argv);
    benchmark::AddCustomContext("aggregates", "the summary below uses the medians");
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    vd::core().SplashDisplayed = true; // no exception window, whatever the prices hold
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    std::printf("Generating the market in %s...\n", qPrintable(root.path()));
    prepareMarket(root.path());
    const double first = firstLoadAndDisplay();
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.milliseconds, first);
    benchmark::Shutdown();
    return reporter.exitCode();
}
