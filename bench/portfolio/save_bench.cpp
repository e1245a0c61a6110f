// The time of one portfolio save of 10,000 transactions, with the flushes to
// disk that make it survive a power cut and without them. Every measurement
// runs in a fresh process, the two kinds taking turns; the medians are
// printed with the machine's load before and after.
//
//   portfolio_save_bench [rounds, 15 by default, one in a short run]
//   portfolio_save_bench --once <portfolio folder> flushed|unflushed   (one measurement)
#include "bench/support/median.h"
#include "bench/support/run_size.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/seams_context.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPortfolios = 4;
constexpr int kHoldingsEach = 25;
constexpr int kTransactionsEach = 100; // 4 x 25 x 100 = 10,000 transactions

vd::PortfolioListType tenThousandTransactions()
{
    vd::PortfolioListType list(1);
    for (int a = 1; a <= kPortfolios; ++a) {
        vd::PortfolioEntry portfolio;
        portfolio.Name.assign(QStringLiteral("Portfolio %1").arg(a));
        portfolio.CashBalance = 100'000'000;
        for (int k = 0; k < kHoldingsEach; ++k) {
            vd::HoldingEntry holding;
            holding.PortfolioNumber = static_cast<std::int16_t>(a);
            holding.Symbol.assign(QStringLiteral("S%1").arg(k, 3, 10, QLatin1Char('0')));
            holding.Quantity = kTransactionsEach * 10;
            holding.AveragePrice = 2.5;
            for (int t = 0; t < kTransactionsEach; ++t) {
                vd::TransactionRecord buy;
                buy.PortfolioNumber = holding.PortfolioNumber;
                buy.Type = vd::TransactionType::Buy;
                buy.Symbol = holding.Symbol;
                buy.Quantity = 10;
                buy.Price = 2.5 + t * 0.01;
                buy.Notes.assign(QStringLiteral("bought"));
                holding.Transactions.push_back(buy);
            }
            portfolio.Holdings.push_back(holding);
        }
        list.push_back(portfolio);
    }
    return list;
}

// One save over an existing set, timed; returns milliseconds.
int measureOnce(const QString& folder, bool flushed)
{
    // The program writes only inside its installation: the scratch folder
    // stands for one.
    vd::setInstallationFolder(folder);
    vd::core().PortfolioPath = folder;
    vd::portfolios().PortfolioList = tenThousandTransactions();
    vd::modPortfolio::PORTFOLIO_Save(); // the set a real save replaces
    vd::seams().Files = flushed ? vd::FileSteps::real() : vd::FileSteps::unflushed();
    QElapsedTimer timer;
    timer.start();
    vd::modPortfolio::PORTFOLIO_Save();
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return 0;
}

void printLoad(const char* when)
{
    QProcess uptime;
    uptime.start(QStringLiteral("uptime"), {});
    uptime.waitForFinished();
    std::printf("uptime %s: %s", when, uptime.readAllStandardOutput().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--once"))
        return measureOnce(args[2], args[3] == QLatin1String("flushed"));

    const int rounds = args.size() > 1 ? std::max(1, args[1].toInt()) : vd::bench::sized(15, 1);
    // On the disk of the working folder, not a memory file system.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/portfolio_save_bench-XXXXXX"));
    if (!folder.isValid())
        return 1;
    printLoad("before");
    std::vector<double> times[2];
    for (int round = 0; round < rounds; ++round)
        for (int flushed : {1, 0}) {
            QProcess child;
            child.start(app.applicationFilePath(),
                        {QStringLiteral("--once"), folder.path() + QLatin1Char('/'),
                         flushed ? QStringLiteral("flushed") : QStringLiteral("unflushed")});
            if (!child.waitForFinished(120'000) || child.exitCode() != 0)
                return 1;
            times[flushed].push_back(child.readAllStandardOutput().trimmed().toDouble());
        }
    printLoad("after");
    for (int flushed : {1, 0}) {
        const std::vector<double>& t = times[flushed];
        std::printf("save of 10,000 transactions %s: median %.2f ms, min %.2f, max %.2f (%d fresh processes)\n",
                    flushed ? "with the flushes   " : "without the flushes", vd::bench::median(t),
                    *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()), rounds);
    }
    return 0;
}
