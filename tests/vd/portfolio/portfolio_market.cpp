/*
 * Sets up and clears the market that the portfolio tests run in, and prints its records for
 * failure messages. The model, the paths, the clock and the regional settings are shared by the
 * whole program, so SetUp resets and pins them for each test and TearDown releases them before the
 * installation goes. Tests then change the model directly or through addPortfolio, starting from a
 * list that holds only the placeholder at position 0.
 */
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"

#include <QDir>

#include <stdexcept>

namespace vd {
// GoogleTest finds these overloads by the namespace of the argument, so they have to stay in vd
// beside the record types.
void PrintTo(const TransactionRecord& t, std::ostream* os)
{
    *os << "{type " << t.Type << " \"" << t.Symbol.text().toStdString() << "\" " << t.Quantity << " at " << t.Price
        << " portfolio " << t.PortfolioNumber << " date " << dateFromOle(t.Date).toString(Qt::ISODate).toStdString()
        << "}";
}
// The count leaves out the placeholder, so Transactions must hold at least that one entry: the
// size is unsigned and 0 - 1 would wrap round.
void PrintTo(const HoldingEntry& h, std::ostream* os)
{
    *os << "{\"" << h.Symbol.text().toStdString() << "\" " << h.Quantity << " at " << h.AveragePrice << " portfolio "
        << h.PortfolioNumber << ", " << h.Transactions.size() - 1 << " transactions}";
}
void PrintTo(const PortfolioEntry& p, std::ostream* os)
{
    *os << "{" << p.Number << " \"" << p.Name.text().toStdString() << "\" cash " << p.CashBalance << ", "
        << p.CashTransactions.size() - 1 << " cash transactions, holdings";
    for (std::size_t k = 1; k < p.Holdings.size(); ++k) {
        *os << ' ';
        PrintTo(p.Holdings[k], os);
    }
    *os << "}";
}
} // namespace vd

namespace {
// The exception carries module, procedure and description as its text; the error number is not
// passed on.
void throwingReporter(const QString& module, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((module + "." + procedure + ": " + description).toStdString());
}
} // namespace

void PortfolioMarket::SetUp()
{
    // The installation comes first, because the paths set below lie inside it, and the resets come
    // before the paths are filled in.
    TempInstallation::SetUp();
    vd::core().reset();
    vd::marketData().reset();
    vd::portfolios().reset();
    vd::core().PortfolioPath = path("Data/Portfolio Data/ASX/");
    vd::core().PriceDataPath = path("Data/Price Data/ASX/");
    vd::core().InfoPath = path("Data/Info/ASX/");
    for (const QString& folder : {vd::core().PortfolioPath, vd::core().PriceDataPath, vd::core().InfoPath})
        QDir().mkpath(folder);
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    // An OLE date counts whole days and keeps the time as a fraction, so adding 0.5 pins the clock
    // to noon of kToday.
    vd::pinClock(vd::toOleDate(kToday) + 0.5);
    vd::setFatalReporter(&throwingReporter);
}

void PortfolioMarket::TearDown()
{
    vd::setFatalReporter(nullptr);
    vd::unpinClock();
    vd::RegionalSettings::unpin();
    vd::portfolios().reset();
    vd::marketData().reset();
    vd::core().reset();
    TempInstallation::TearDown();
}

void PortfolioMarket::writePrices(const QString& symbol, const std::vector<vd::PriceRecord>& records) const
{
    builders::writePriceFile(priceFile(symbol), records);
}

// The symbol field is padded to its width, so it is trimmed before it is passed on as the symbol
// to write under.
void PortfolioMarket::writeInfo(const vd::CompanyInfoRecord& record) const { vd::modStockData::Write_Info(record.Symbol.trimmed(), record); }

std::int32_t PortfolioMarket::addPortfolio(const vd::PortfolioEntry& portfolio) const
{
    // On a fresh model the first portfolio lands at position 1, after the placeholder. Its Number
    // field stays as the caller set it.
    vd::portfolios().PortfolioList.push_back(portfolio);
    return static_cast<std::int32_t>(vd::portfolios().PortfolioList.size()) - 1;
}
