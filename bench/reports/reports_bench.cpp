// The four reports over a large portfolio, each from REPORT_Invoke to the
// written Report.html, with the options answered without the dialog, beside
// the time cat takes to read the files each report draws on.
//
// The portfolio is generated here: 10 years from 2016-01-04, 200 holdings
// (a price file of every weekday of the 10 years and an information file
// each) holding 9,000 transactions, and 1,000 cash transactions: 10,000
// transactions. The portfolio files are saved so that cat reads them too.
#include "bench/support/median_reporter.h"
#include "bench/support/run_size.h"
#include "bench/support/run_tool.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/modReports.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Each pair gives the full size and the short run's size. The holding transactions must divide
// evenly among the holdings, because buildPortfolio uses integer division: 9,000 / 200 is 45 each,
// and 100 / 10 is 10 in a short run.
const int kHoldings = vd::bench::sized(200, 10);
const int kHoldingTransactions = vd::bench::sized(9000, 100);
const int kCashTransactions = vd::bench::sized(1000, 50);
const QDate kFirstDay(2016, 1, 4);
// Also the date the clock is pinned to. Prices and transactions stop the day before, as both treat
// it as an exclusive end.
const QDate kToday(2026, 1, 2);

struct Installation {
    QTemporaryDir folder;
    std::vector<std::string> portfolioFiles; // with the history templates
    std::vector<std::string> marketFiles;    // price and information files
};

// Built on the first call and kept until the process exits, when QTemporaryDir removes the folder
// with everything generated in it.
Installation& installation()
{
    static Installation i;
    return i;
}

// Writes i as three base-26 digits, the last letter changing fastest: 0 gives AAA, 27 gives ABB
// and 199 gives AHR. Names stay distinct up to 17,576 holdings; after that they would repeat and
// the files of one holding would overwrite another's.
std::string symbolName(int i)
{
    std::string name(3, 'A');
    for (int k = 2; k >= 0; --k, i /= 26)
        name[std::size_t(k)] = char('A' + i % 26);
    return name;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A file that cannot be opened or takes fewer bytes than given ends the run, so that no report
    // is timed over partial data.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// Every weekday of the ten years as one price file.
void writeMarketFiles(const QString& symbol, std::mt19937& random)
{
    std::uniform_real_distribution<float> move(-0.02f, 0.02f);
    QByteArray bytes;
    float close = 10.0f;
    for (QDate day = kFirstDay; day < kToday; day = day.addDays(1)) {
        // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
        if (day.dayOfWeek() > 5)
            continue;
        vd::PriceRecord bar;
        bar.Symbol.assign(symbol);
        bar.Date = vd::toOleDate(day);
        // A random walk: each weekday moves the last close by up to 2 percent either way, and the
        // bar's four prices are all set to the result.
        close *= 1.0f + move(random);
        bar.Close = bar.Open = bar.High = bar.Low = close;
        QByteArray record(vd::kPriceRecordLength, '\0');
        vd::encodePriceRecord(bar, record.data());
        bytes += record;
    }
    const QString priceFile = vd::core().PriceDataPath + "_" + symbol + ".vdd";
    writeFile(priceFile, bytes);
    vd::CompanyInfoRecord info = vd::modStockData::READ_Info(symbol);
    info.Name.assign(QStringLiteral("Company ") + symbol);
    // These indexes point into the list setUpInstallation assigns to SectorList: entry 1 is
    // Materials, and its sub-sector 1 is Mining.
    info.Sector = 1;
    info.SubSector = 1;
    vd::modStockData::Write_Info(info.Symbol.trimmed(), info);
    installation().marketFiles.push_back(QFile::encodeName(priceFile).toStdString());
    installation().marketFiles.push_back(
        QFile::encodeName(vd::core().InfoPath + "_" + symbol + ".vdi").toStdString());
}

void buildPortfolio()
{
    // The fixed seed repeats the same data from run to run. The one generator also drives the
    // price walks, so an extra draw anywhere shifts every later date, type and price.
    std::mt19937 random(29);
    const int span = int(kFirstDay.daysTo(kToday));
    // The range includes both ends, hence span - 1: the span is 3,651 days, and the largest
    // offset, 3,650, falls on 2026-01-01. Weekends are not left out, so a transaction may fall on
    // a day with no price bar.
    std::uniform_int_distribution<int> dayOf(0, span - 1);
    std::uniform_int_distribution<int> typeOf(0, 15);
    // Repeated entries weight the draw: type 1 comes up 4 times in 16, type 2 three times, type 7
    // twice and the others once. The length must match the range of typeOf, 0 to 15.
    const std::int16_t holdingTypes[] = {1, 1, 1, 1, 2, 2, 2, 7, 7, 8, 9, 10, 12, 13, 14, 16};

    vd::PortfolioEntry portfolio;
    portfolio.Number = 1;
    portfolio.Name.assign(QStringLiteral("Benchmark Fund"));
    portfolio.InceptionDate = vd::toOleDate(kFirstDay);
    portfolio.InitialCash = vd::currencyFromDouble(500000);
    portfolio.CashBalance = vd::currencyFromDouble(123456.78);
    for (int c = 0; c < kCashTransactions; ++c) {
        vd::TransactionRecord t;
        t.PortfolioNumber = 1;
        // Cycles through types 3, 4, 5 and 6 in equal shares; the last two also name another
        // portfolio.
        t.Type = std::int16_t(3 + c % 4);
        t.Price = 100 + c;
        t.Date = vd::toOleDate(kFirstDay.addDays(dayOf(random)));
        if (t.Type >= 5)
            t.OtherPortfolio.assign(QStringLiteral("Other Fund"));
        portfolio.CashTransactions.push_back(t);
    }
    for (int h = 0; h < kHoldings; ++h) {
        const QString symbol = QString::fromStdString(symbolName(h));
        vd::HoldingEntry holding;
        holding.PortfolioNumber = 1;
        holding.Symbol.assign(symbol);
        // Quantity and average price are set directly and are not worked out from the transactions
        // drawn below.
        holding.Quantity = h % 10 == 0 ? 0 : 100 + h; // every tenth a prior holding
        holding.AveragePrice = 9.5 + h * 0.01;
        for (int k = 0; k < kHoldingTransactions / kHoldings; ++k) {
            vd::TransactionRecord t;
            t.PortfolioNumber = 1;
            t.Type = holdingTypes[typeOf(random)];
            t.Symbol.assign(symbol);
            t.Quantity = 10 + k;
            t.Price = 10.125 + k;
            t.Date = vd::toOleDate(kFirstDay.addDays(dayOf(random)));
            holding.Transactions.push_back(t);
        }
        portfolio.Holdings.push_back(holding);
        writeMarketFiles(symbol, random);
    }
    vd::portfolios().PortfolioList.push_back(portfolio);
}

// The order matters: the paths come first because writeMarketFiles builds its file names from
// them, and the portfolio is built before it is saved.
void setUpInstallation()
{
    const QString root = installation().folder.path();
    vd::setInstallationFolder(root);
    vd::core().HtmlPath = root + "/Data/HTML/";
    vd::core().PriceDataPath = root + "/Data/Price Data/ASX/";
    vd::core().InfoPath = root + "/Data/Info/ASX/";
    vd::core().PortfolioPath = root + "/Data/Portfolio Data/ASX/";
    for (const QString& folder : {vd::core().HtmlPath + "TEMPLATE_Report/", vd::core().PriceDataPath,
                                  vd::core().InfoPath, vd::core().PortfolioPath})
        QDir().mkpath(folder);
    const QDir templates(QStringLiteral(VD_SOURCE_DIR "/install/Data/HTML/TEMPLATE_Report"));
    for (const QString& name : templates.entryList(QDir::Files)) {
        const QString target = vd::core().HtmlPath + "TEMPLATE_Report/" + name;
        QFile::copy(templates.filePath(name), target);
        installation().portfolioFiles.push_back(QFile::encodeName(target).toStdString());
    }
    // Locale and clock are pinned so that the reports do not vary with the machine's settings or
    // the day of the run.
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    vd::pinClock(vd::toOleDate(kToday));
    vd::SectorList() = {vd::SectorListEntry{},
                        vd::SectorListEntry{QStringLiteral("Materials"), {QString(), QStringLiteral("Mining")}}};
    buildPortfolio();
    vd::modPortfolio::PORTFOLIO_Save();
    for (const char* name : {"Portfolio.vdp", "Portfolio.vde", "Portfolio.vdt"})
        installation().portfolioFiles.push_back(QFile::encodeName(vd::core().PortfolioPath + name).toStdString());
    vd::modReports::STARTUP_Reports();
    // Lets the answers queued by runReport stand in for the options dialog, which would otherwise
    // wait for a user.
    platform::ui::modalSeam().setScriptActive(true);
}

// Slot 0 of each list is taken as a placeholder, so the portfolio built here is at index 1 and one
// is subtracted from each transaction list. A full run gives 1,000 + 200 * 45 = 10,000.
std::size_t transactionCount()
{
    const vd::PortfolioEntry& p = vd::portfolios().PortfolioList[1];
    std::size_t count = p.CashTransactions.size() - 1;
    for (std::size_t h = 1; h < p.Holdings.size(); ++h)
        count += p.Holdings[h].Transactions.size() - 1;
    return count;
}

void runReport(benchmark::State& state, const char* name)
{
    // Looked up once, outside the timed loop. The name must be one that findReport knows, as the
    // result is used directly.
    vd::reports::ReportObject* report = vd::modReports::findReport(QString::fromLatin1(name));
    for (auto _ : state) {
        // One answer is queued for each invocation, inside the loop, so that every iteration finds
        // its own. A report that returns false ends the run instead of being timed as a success.
        platform::ui::modalSeam().queueAnswer(platform::ui::ModalBox::OptionsDialog,
                                              QVariantMap{{QStringLiteral("key"), QStringLiteral("Enter")}});
        if (!report->REPORT_Invoke())
            std::abort();
    }
    state.counters["transactions"] = double(transactionCount());
    // The four reports share one output file, so the size is read right after the loop, before the
    // next benchmark replaces it.
    state.counters["page_KB"] = double(QFile(vd::core().HtmlPath + "Report.html").size()) / 1024.0;
}

void Report_BySymbol(benchmark::State& state) { runReport(state, "Trans History - Sorted by Symbol"); }
void Report_ByType(benchmark::State& state) { runReport(state, "Trans History - Sorted by Type"); }
void Report_ByDate(benchmark::State& state) { runReport(state, "Trans History - Sorted by Date"); }
void Report_Performance(benchmark::State& state) { runReport(state, "Portfolio Performance"); }

// cat over the portfolio files and the template (what a history report
// reads), and over those and every price and information file (what the
// performance report may read).
void Cat_PortfolioFiles(benchmark::State& state)
{
    // The command is put together before the loop, so only running the tool is timed.
    std::vector<std::string> command{"cat"};
    command.insert(command.end(), installation().portfolioFiles.begin(), installation().portfolioFiles.end());
    for (auto _ : state)
        vd::bench::runTool(command);
}

void Cat_PortfolioAndMarketFiles(benchmark::State& state)
{
    std::vector<std::string> command{"cat"};
    command.insert(command.end(), installation().portfolioFiles.begin(), installation().portfolioFiles.end());
    // Two files for each holding, so a full run adds 400 names to the one command.
    command.insert(command.end(), installation().marketFiles.begin(), installation().marketFiles.end());
    for (auto _ : state)
        vd::bench::runTool(command);
}

// These lines only register the functions; nothing runs until main calls RunSpecifiedBenchmarks,
// by which time the file lists are filled.
BENCHMARK(Report_BySymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(Report_ByType)->Unit(benchmark::kMillisecond);
BENCHMARK(Report_ByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(Report_Performance)->Unit(benchmark::kMillisecond);
BENCHMARK(Cat_PortfolioFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(Cat_PortfolioAndMarketFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // The offscreen plugin needs no display, and a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Done once, outside all timing; every benchmark then works on the same installation and
    // portfolio.
    setUpInstallation();
    vd::bench::initializeBenchmarks(&argc, argv);
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.exitCode();
}
