/*
 * Gives report tests a private data directory with copied templates, a fixed clock and freshly
 * registered reports, plus sample portfolios to run them on. SetUp must finish before anything
 * else is used; a test then adds a portfolio, scripts the dialogs, calls run and reads the page
 * back as bytes or as text. Portfolios, sectors, clock and report registry are shared program
 * state and not members, so TearDown resets the registry and the sectors itself and leaves the
 * rest to the base fixture. The sample amounts and dates are tied to figures and golden pages
 * expected elsewhere, so changing one changes those results.
 */
#include "tests/vd/reports/report_fixture.h"

#include "tests/support/builders/builders.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/modSectors.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/modReports.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

void ReportFixture::SetUp()
{
    // The base goes first, because path and writeFile below depend on the directory it prepares.
    PortfolioMarket::SetUp();
    vd::core().HtmlPath = path(QStringLiteral("Data/HTML/"));
    const QDir installed(sourceTree() + QStringLiteral("/install/Data/HTML/TEMPLATE_Report"));
    // The installed templates are copied, so that a test can replace or delete one without
    // touching the source tree. A template that cannot be opened is written as an empty file.
    for (const QString& file : installed.entryList(QDir::Files))
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Report/") + file, [&] {
            QFile source(installed.filePath(file));
            return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        }());
    // Date and time are both fixed, because ages of portfolios and anything printed from the clock
    // would otherwise differ from run to run.
    vd::pinClock(vd::toOleDate(QDateTime(kReportToday, QTime(10, 30))));
    // Entry 0 is a blank placeholder; real sectors are numbered from 1.
    vd::SectorList() = {vd::SectorListEntry{}};
    vd::modReports::STARTUP_Reports();
}

void ReportFixture::TearDown()
{
    // Emptied so that the registration in the next SetUp does not add to reports left from this
    // test.
    vd::ReportRegistry().clear();
    vd::SectorList() = {vd::SectorListEntry{}};
    // The base is torn down last, the reverse of SetUp.
    PortfolioMarket::TearDown();
}

// The page is stored as Windows-1252, so reading it as UTF-8 would spoil accented letters such as
// the one in "Café".
QString ReportFixture::page() const { return vd::fromCp1252(pageBytes()); }

// Replaces the copy made by SetUp, so it has to be called before the report runs.
void ReportFixture::writeTemplate(const QString& file, const QByteArray& contents) const
{
    writeFile(QStringLiteral("Data/HTML/TEMPLATE_Report/") + file, contents);
}

void ReportFixture::removeTemplate(const QString& file) const
{
    QFile::remove(path(QStringLiteral("Data/HTML/TEMPLATE_Report/") + file));
}

namespace {

namespace Type = vd::TransactionType;

// Shorthand for a holding's transaction. fromExercise is stored as -1 for true and 0 for false,
// the form the record's integer field uses.
vd::TransactionRecord tx(std::int16_t type, const char* symbol, std::int32_t quantity, double price, QDate date,
                         bool fromExercise = false)
{
    vd::TransactionRecord t = builders::transaction(0, type, QString::fromLatin1(symbol), quantity, price, date);
    t.FromExercise = fromExercise ? -1 : 0;
    return t;
}

// The other portfolio's name is assigned only when given, so plain additions and removals keep the
// builder's value.
vd::TransactionRecord cash(std::int16_t type, double amount, QDate date, const QString& other = QString())
{
    vd::TransactionRecord t = builders::cashTransaction(0, type, amount, date);
    if (!other.isEmpty())
        t.OtherPortfolio.assign(other);
    return t;
}

vd::HoldingEntry holdingOf(const char* symbol, std::int32_t quantity, double averagePrice, std::int16_t primary,
                      std::int16_t secondary, const std::vector<vd::TransactionRecord>& transactions)
{
    vd::HoldingEntry h = builders::holding(QString::fromLatin1(symbol), quantity, averagePrice);
    h.PrimaryType = primary;
    h.SecondaryType = secondary;
    // Appended and not assigned, so anything the builder has already put in the list stays in
    // front.
    h.Transactions.insert(h.Transactions.end(), transactions.begin(), transactions.end());
    return h;
}

// The balance is stated by the caller and not worked out from transactions, so a sample may hold
// any combination of the two.
vd::PortfolioEntry portfolioNamed(const QString& name, double initialCash, double balance, QDate inception)
{
    vd::PortfolioEntry p = builders::portfolio(name, initialCash, inception);
    p.CashBalance = vd::currencyFromDouble(balance);
    return p;
}

} // namespace

// Returns what the report's own Invoke returns. An unknown name throws, so a misspelt report
// cannot pass for one that was cancelled. The call blocks while dialogs are open, so their answers
// must be scripted beforehand.
bool ReportFixture::run(const QString& reportName) const
{
    vd::reports::ReportObject* report = vd::modReports::findReport(reportName);
    if (!report)
        throw std::invalid_argument("no report " + reportName.toStdString());
    return report->REPORT_Invoke();
}

// Sample for the transaction history, built from awkward entries: gaps, negative amounts, dates
// out of order or outside the portfolio's life, and names with accents or a question mark. Returns
// the number of the new portfolio.
int ReportFixture::addHistoryPortfolio() const
{
    vd::PortfolioEntry p = portfolioNamed(QStringLiteral("Family Fund"), 10000, 8765.43, QDate(2025, 1, 6));
    p.CashTransactions.push_back(cash(Type::CashAdded, 5000, QDate(2025, 1, 6)));
    p.CashTransactions.push_back(cash(Type::CashRemoved, 1234.5, QDate(2025, 3, 3)));
    p.CashTransactions.push_back(vd::TransactionRecord{}); // an empty slot
    p.CashTransactions.push_back(cash(Type::CashTransferredIn, 2000, QDate(2025, 4, 1), QStringLiteral("Soci\u00e9t\u00e9 Fund")));
    p.CashTransactions.push_back(cash(Type::CashTransferredOut, 750, QDate(2025, 5, 5), QStringLiteral("Kids? Savings")));
    // A negative addition on the same day as the transfer above, so the order of entries with
    // equal dates matters as well.
    p.CashTransactions.push_back(cash(Type::CashAdded, -100, QDate(2025, 5, 5)));

    // Holdings in symbol order, as the engine keeps them.
    p.Holdings.push_back(holdingOf("AAA", 0, 2.5, 0, 0,
                                   {tx(Type::Buy, "AAA", 100, 2.5, QDate(2025, 2, 3)),
                                    tx(Type::Sell, "AAA", 100, 3.1, QDate(2025, 6, 2))}));
    p.Holdings.push_back(holdingOf("BHP", 300, 40.1234, 0, 0,
                                   {tx(Type::Buy, "BHP", 200, 40, QDate(2025, 1, 6)),
                                    tx(Type::DividendReinvestment, "BHP", 100, 41.5, QDate(2025, 8, 4)),
                                    // Recorded after the reinvestment, dated before it.
                                    tx(Type::CashDividend, "BHP", 0, 123.456, QDate(2025, 7, 1)),
                                    // Dated before the inception.
                                    tx(Type::EquityOrDerivativeAdded, "BHP", 10, 0, QDate(2024, 12, 20))}));
    // Primary type 1, unlike the holdings before it, and a symbol that begins with BHP, so a
    // comparison by prefix would mix the two up.
    p.Holdings.push_back(holdingOf("BHPO", 500, 0.5, 1, 0,
                                   {tx(Type::EquityOrDerivativeAdded, "BHPO", 1000, 0, QDate(2025, 2, 3)),
                                    tx(Type::DerivativeExercised, "BHPO", 500, 0.5, QDate(2025, 9, 1)),
                                    tx(Type::OutstandingBalanceUpdate, "BHPO", 0, 1.25, QDate(2025, 9, 2))}));
    // The first two entries carry the exercise flag and the others do not, so both forms occur in
    // one holding.
    p.Holdings.push_back(holdingOf("CBA", 40, 100, 0, 0,
                                   {tx(Type::Buy, "CBA", 50, 100, QDate(2025, 9, 1), true),
                                    tx(Type::Sell, "CBA", 10, 105, QDate(2025, 10, 6), true),
                                    tx(Type::Instalment, "CBA", 40, 2.5, QDate(2025, 11, 3)),
                                    tx(Type::FinalInstalment, "CBA", 40, 1.75, QDate(2026, 1, 5)),
                                    // Dated after today.
                                    tx(Type::Sell, "CBA", 1, 110, QDate(2026, 4, 1))}));
    // Negative prices and, in the last entry, a negative quantity. That entry also shares its date
    // with the one before it.
    p.Holdings.push_back(holdingOf("NEG", 20, 3, 0, 2,
                                   {tx(Type::Contribution, "NEG", 20, -2.5, QDate(2025, 3, 3)),
                                    tx(Type::FinalContribution, "NEG", 20, 0.5, QDate(2025, 12, 1)),
                                    tx(Type::Sell, "NEG", -5, -1.25, QDate(2025, 12, 1))}));
    // Held without any transaction: never listed.
    p.Holdings.push_back(holdingOf("ZZZ", 5, 1, 0, 0, {}));
    return addPortfolio(p);
}

// Sample for the performance report. Its holdings differ in which files they have: BHP and CBA
// have prices and info, WES prices only, NAB neither. Returns the number of the new portfolio.
int ReportFixture::addPerformancePortfolio() const
{
    // The name contains &, < and > to show that the page escapes them. The inception date gives
    // the 2.0000 years expected on the page.
    vd::PortfolioEntry p = portfolioNamed(QStringLiteral("Growth & <Income>"), 20000, 5432.1, QDate(2024, 3, 16));
    p.CashTransactions.push_back(cash(Type::CashAdded, 3000, QDate(2024, 6, 3)));
    p.CashTransactions.push_back(cash(Type::CashRemoved, 500.25, QDate(2024, 9, 2)));
    p.CashTransactions.push_back(cash(Type::CashTransferredIn, 1000, QDate(2025, 1, 6), QStringLiteral("Other")));
    p.CashTransactions.push_back(cash(Type::CashTransferredOut, 250, QDate(2025, 2, 3), QStringLiteral("Other")));
    p.Holdings.push_back(holdingOf("AAA", 0, 2, 0, 0, {tx(Type::Buy, "AAA", 10, 2, QDate(2024, 4, 1))}));
    // Five decimals in the average price, one more than the page shows: 40.12345 appears as
    // $40.1235.
    p.Holdings.push_back(holdingOf("BHP", 300, 40.12345, 0, 0, {tx(Type::Buy, "BHP", 300, 40.12345, QDate(2024, 4, 1))}));
    p.Holdings.push_back(holdingOf("CBA", 100, 12.5, 0, 1, {tx(Type::Buy, "CBA", 100, 12.5, QDate(2024, 5, 1))}));
    // No price file: left out of the equity value.
    p.Holdings.push_back(holdingOf("NAB", 50, 30, 0, 0, {tx(Type::Buy, "NAB", 50, 30, QDate(2024, 5, 1))}));
    p.Holdings.push_back(holdingOf("WES", 10, 50, 2, 0, {tx(Type::Buy, "WES", 10, 50, QDate(2024, 5, 1))}));

    const QDate lastDay(2026, 3, 13);
    // One bar per symbol is enough, since the report values a holding at its close. The closes are
    // floats, the 4-byte form in which they are stored.
    writePrices(QStringLiteral("BHP"), {builders::priceBar(QStringLiteral("BHP"), lastDay, 45.67f)});
    writePrices(QStringLiteral("CBA"), {builders::priceBar(QStringLiteral("CBA"), lastDay, 12.3456f)});
    writePrices(QStringLiteral("WES"), {builders::priceBar(QStringLiteral("WES"), lastDay, 48.5f)});
    auto writeNamedInfo = [this](const char* symbol, const QString& name, std::int16_t sector, std::int16_t subSector) {
        vd::CompanyInfoRecord info = builders::info(QString::fromLatin1(symbol));
        info.Name.assign(name);
        info.Sector = sector;
        info.SubSector = subSector;
        writeInfo(info);
    };
    // Sector and subsector are positions in the list set below: 1, 1 leads to "Materials" and
    // "Metals & Mining", while 2, 0 leads to "Financials" with the blank subsector.
    writeNamedInfo("BHP", QStringLiteral("Caf\u00e9 Holdings Ltd"), 1, 1);
    writeNamedInfo("CBA", QStringLiteral("Commonwealth <Bank>"), 2, 0);
    // Replaces the list made by SetUp. Slot 0 stays blank in the sectors and in each subsector
    // list, so that the numbers above count from 1.
    vd::SectorList() = {vd::SectorListEntry{},
                        vd::SectorListEntry{QStringLiteral("Materials  "), {QString(), QStringLiteral("Metals & Mining")}},
                        vd::SectorListEntry{QStringLiteral("Financials"), {QString()}}};
    return addPortfolio(p);
}

// Balance equals initial cash and the inception is the pinned day, so the portfolio starts with no
// gain and an age of zero.
int ReportFixture::addEmptyPortfolio(const QString& name, double cash) const
{
    return addPortfolio(portfolioNamed(name, cash, cash, kReportToday));
}
