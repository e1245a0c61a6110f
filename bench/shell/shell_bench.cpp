// modMain.Main from its call to the first shown view, offscreen, on two
// installations made here: a full one (2,000 symbols with ten years of
// weekday prices and an information record each, and 20 portfolios) and an
// empty one (the installed files only). Each measurement runs in a fresh
// process of this program (timed_start.h); a first start of each
// installation (which writes the default settings) is made before any
// measurement. The ratio of the medians is printed at the end: the full
// installation is to start within 1.5 times the empty one.
#include "bench/shell/timed_start.h"
#include "bench/support/fresh_process_steps.h"
#include "bench/support/median_reporter.h"
#include "bench/support/random_walk_prices.h"
#include "bench/support/run_size.h"
#include "tests/support/copy_tree.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/ole_date.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_records.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const int kSymbols = vd::bench::sized(2000, 20);
const int kTenYearDays = vd::bench::sized(2610, 30);
constexpr int kPortfolios = 20;

std::string g_program;

QString symbolName(int s)
{
    QString name;
    for (int k = s + 26; k > 0; k /= 26)
        name.prepend(QChar(u'A' + k % 26));
    return QStringLiteral("Z") + name;
}

void writePrices(const QString& folder, const QString& info)
{
    QDir().mkpath(folder);
    QDir().mkpath(info);
    std::mt19937 random(2013);
    std::uniform_real_distribution<double> firstClose(0.5, 50.0);
    for (int s = 0; s < kSymbols; ++s) {
        const vd::bench::RandomWalk walk =
            vd::bench::randomWalkPrices(symbolName(s), QDate(2015, 1, 5), kTenYearDays, firstClose(random), random);
        std::ofstream(QFile::encodeName(folder + "/_" + symbolName(s) + ".vdd").toStdString(), std::ios::binary)
            .write(walk.bytes.data(), std::streamsize(walk.bytes.size()));
        vd::CompanyInfoRecord record;
        record.Symbol.assign(symbolName(s));
        record.Name.assign(QStringLiteral("Company ") + symbolName(s));
        const QByteArray encoded = vd::encodeCompanyInfoRecord(record);
        QFile file(info + "/_" + symbolName(s) + ".vdi");
        if (file.open(QIODevice::WriteOnly))
            file.write(encoded);
    }
}

void writePortfolios(const QString& root)
{
    vd::setInstallationFolder(root);
    vd::core().PortfolioPath = root + "/Data/Portfolio Data/ASX/";
    QDir().mkpath(vd::core().PortfolioPath);
    vd::modPortfolio::ClearPortfolioList();
    for (int p = 1; p <= kPortfolios; ++p) {
        vd::PortfolioEntry portfolio;
        portfolio.Number = std::int16_t(p);
        portfolio.Name.assign(QStringLiteral("Portfolio %1").arg(p));
        portfolio.InceptionDate = vd::toOleDate(QDate(2015, 1, 5));
        portfolio.InitialCash = vd::currencyFromDouble(100000);
        portfolio.CashBalance = portfolio.InitialCash;
        vd::modPortfolio::PORTFOLIO_Add(portfolio);
        for (int h = 0; h < 10; ++h) {
            vd::TransactionRecord buy;
            buy.PortfolioNumber = std::int16_t(p);
            buy.Type = vd::TransactionType::Buy;
            buy.Symbol.assign(symbolName(p * 37 + h * 11));
            buy.Quantity = 100 * (h + 1);
            buy.Price = 5;
            buy.Date = vd::toOleDate(QDate(2016, 3, 1).addDays(h));
            vd::modPortfolio::PORTFOLIO_Transaction_Add(buy);
        }
    }
    vd::modPortfolio::PORTFOLIO_Save();
}

struct Installations {
    QTemporaryDir folder;
    QString empty;
    QString full;
};

Installations& installations()
{
    static Installations made = [] {
        Installations i;
        i.empty = i.folder.path() + "/empty";
        i.full = i.folder.path() + "/full";
        for (const QString& root : {i.empty, i.full})
            vd_testing::copyTree(QStringLiteral(VD_BENCH_STAGE_DIR) + "/Data", root + "/Data");
        writePrices(i.full + "/Data/Price Data/ASX", i.full + "/Data/Info/ASX");
        writePortfolios(i.full);
        return i;
    }();
    return made;
}

// One start in a fresh process; the milliseconds Main took, or -1.
double startOnce(const QString& root) { return vd::bench::timedStart(g_program, root); }

void BM_MainToFirstView(benchmark::State& state, bool full)
{
    const QString root = full ? installations().full : installations().empty;
    static bool warmed[2] = {false, false};
    if (!warmed[full]) {
        startOnce(root); // the first start writes the default settings
        warmed[full] = true;
    }
    vd::bench::timeEachRun(state, [&] { return startOnce(root); }, "the program did not start");
}

} // namespace

int main(int argc, char* argv[])
{
    if (const int started = vd::bench::startWhenAsked(argc, argv); started >= 0)
        return started;
    g_program = vd::bench::ownProgram(argv[0]);
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("MainToFirstView/Empty", BM_MainToFirstView, false)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
    benchmark::RegisterBenchmark("MainToFirstView/Full", BM_MainToFirstView, true)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
    vd::bench::initializeBenchmarks(&argc, argv);
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Main to the first view, full / empty",
                        "MainToFirstView/Full/iterations:1/repeats:5/manual_time_median",
                        "MainToFirstView/Empty/iterations:1/repeats:5/manual_time_median", 1.5);
    benchmark::Shutdown();
    return reporter.exitCode();
}
