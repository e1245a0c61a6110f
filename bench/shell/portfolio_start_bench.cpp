// vd_portfolio_start_bench: the program's start, from modMain.Main to the
// first view shown (timed_start.h), on an installation whose one portfolio
// holds 32,766 holdings against one whose portfolio holds half as many. The
// start displays that portfolio: it prices every holding, writes its rows,
// pie slices and history. Each holding has one buy and a price file of a
// week; both installations are otherwise the installed files.
//
// Work that grows with the holdings one by one makes the larger start take
// about twice as long as the smaller; the target is at most 2.2 times. Each
// start runs in a fresh process, in alternating pairs (five unless
// "--pairs N" asks for more), after a first start of each installation
// (which writes the default settings); the load average is printed before
// and after. "--holdings N" sets the larger portfolio (the smaller holds
// half as many), to compare smaller sizes; a short run takes 200.
#include "bench/shell/timed_start.h"
#include "bench/support/fresh_process_steps.h"
#include "bench/support/random_walk_prices.h"
#include "bench/support/run_size.h"
#include "tests/support/copy_tree.h"
#include "vd/core/ole_date.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/portfolio_records.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr int kMostHoldings = 32'766;
constexpr int kLeastPairs = 5;

// The symbol of holding `k` (from 0): "Q" and four letters, so that the
// holdings in symbol order are the holdings in `k` order.
QString symbolOf(int k)
{
    QString name = QStringLiteral("Q");
    for (int power = 26 * 26 * 26; power > 0; power /= 26)
        name.append(QChar(u'A' + (k / power) % 26));
    return name;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

// A week of prices for each held symbol.
void writePrices(const QString& folder, int holdings)
{
    std::mt19937 random(2026);
    for (int k = 0; k < holdings; ++k) {
        const vd::bench::RandomWalk walk = vd::bench::randomWalkPrices(symbolOf(k), QDate(2026, 1, 5), 5, 4.0, random);
        writeFile(folder + "/_" + symbolOf(k) + ".vdd", QByteArray(walk.bytes.data(), qsizetype(walk.bytes.size())));
    }
}

// One portfolio of `holdings` holdings of 100 units, each bought in one buy.
void writePortfolio(const QString& folder, int holdings)
{
    vd::PortfolioRecord portfolio;
    portfolio.Number = 1;
    portfolio.Name.assign(QStringLiteral("Everything"));
    portfolio.InceptionDate = vd::toOleDate(QDate(2025, 1, 6));
    portfolio.InitialCash = vd::currencyFromDouble(1e9);
    portfolio.CashBalance = portfolio.InitialCash;
    QByteArray holdingBytes, transactionBytes;
    for (int k = 0; k < holdings; ++k) {
        vd::HoldingRecord holding;
        holding.PortfolioNumber = 1;
        holding.Symbol.assign(symbolOf(k));
        holding.AveragePrice = 4;
        holding.Quantity = 100;
        holdingBytes += vd::encodeHoldingRecord(holding);
        vd::TransactionRecord buy;
        buy.PortfolioNumber = 1;
        buy.Type = vd::TransactionType::Buy;
        buy.Symbol = holding.Symbol;
        buy.Quantity = 100;
        buy.Price = 4;
        buy.Date = vd::toOleDate(QDate(2025, 3, 3).addDays(k % 300));
        transactionBytes += vd::encodeTransactionRecord(buy);
    }
    writeFile(folder + "/Portfolio.vdp", vd::encodePortfolioRecord(portfolio));
    writeFile(folder + "/Portfolio.vde", holdingBytes);
    writeFile(folder + "/Portfolio.vdt", transactionBytes);
}

QString makeInstallation(const QString& root, int holdings)
{
    if (!vd_testing::copyTree(QStringLiteral(VD_BENCH_STAGE_DIR) + "/Data", root + "/Data"))
        std::abort();
    const QString prices = root + "/Data/Price Data/ASX", portfolios = root + "/Data/Portfolio Data/ASX";
    QDir().mkpath(prices);
    QDir().mkpath(portfolios);
    writePrices(prices, holdings);
    writePortfolio(portfolios, holdings);
    return root;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const int started = vd::bench::startWhenAsked(argc, argv); started >= 0)
        return started;
    QCoreApplication app(argc, argv);
    const std::string program = vd::bench::ownProgram(argv[0]);
    const int asked = vd::bench::optionValue(argc, argv, "--holdings", vd::bench::sized(kMostHoldings, 200));
    const int holdings = std::clamp(asked, 2, kMostHoldings);
    const int pairs = std::max(kLeastPairs, vd::bench::optionValue(argc, argv, "--pairs", kLeastPairs));
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString large = makeInstallation(folder.path() + "/large", holdings);
    const QString small = makeInstallation(folder.path() + "/small", holdings / 2);
    const std::string label = "Main to the first view, one portfolio of " + std::to_string(holdings) + " / "
                            + std::to_string(holdings / 2) + " holdings";
    return vd::bench::compareStarts(program, large, small, label, pairs, 2.2) ? 0 : 1;
}
