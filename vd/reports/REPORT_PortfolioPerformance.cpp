/*
 * Writes the portfolio performance page: a summary of cash, equity and return, then one block for
 * each holding with a quantity other than zero. REPORT_GenerateContent drives the run and appends
 * markup to Document through the other methods. The calculating methods return ready text and also
 * leave their totals in members that later ones read, so clearForRun must come first and equity
 * and cash totals must precede the net movement and return. The REPORT_ methods run their bodies
 * inside guarded, under the class and method name.
 */
#include "vd/reports/REPORT_PortfolioPerformance.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/reports/REPORT_frmPortfolioPerformance.h"
#include "vd/reports/history_report.h"
#include "vd/reports/report_text.h"
#include "vd/security_info/modStockInfoWizard.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_PortfolioPerformance";

// A currency field (the amount times 10,000) as an exact amount.
Decimal currencyDecimal(std::int64_t raw) { return Decimal::fromInt64(raw) / Decimal::fromInt64(10000); }

// Adds the amounts of the portfolio's cash transactions of one type to
// `total` (as stored: no sign applied) and returns the new total's text.
QString addCashOfType(const PortfolioEntry& portfolio, std::int16_t type, double& total)
{
    // The sum starts from the total passed in, so a second call without clearing adds the same
    // transactions again. Adding is done in Decimal to keep binary rounding errors from building
    // up: 100.10 and 50.25 give 150.35.
    Decimal sum = Decimal::fromDouble(total);
    // The transactions count from 1; entry 0 is not a transaction.
    for (std::size_t k = 1; k < portfolio.CashTransactions.size(); ++k) {
        if (portfolio.CashTransactions[k].Type == type)
            sum += Decimal::fromDouble(portfolio.CashTransactions[k].Price);
    }
    total = sum.toDouble();
    return currencyText(sum, 2);
}

// The texts of one holding's block, each ready for the page.
struct HoldingBlock {
    // A text that the fill functions do not set stays empty, and its row is still written with an
    // empty value.
    QString symbol, name, primaryType, secondaryType, sector, subSector;
    QString lastUpdate, value, quantity, composition, current, returnValue, avgPrice, returnPercent;
};

// The name of list entry `number` (from 1) without surrounding blanks;
// empty for 0 or a number the list does not hold.
QString listedName(const QStringList& names, std::int16_t number)
{
    return number > 0 && number < names.size() ? trimBlanks(names[number]) : QString();
}

// Name, sector and sub-sector from the symbol's information file.
void fillInformation(HoldingBlock& block)
{
    // Without an information file the problem is noted for the list shown at the end of the run,
    // and name, sector and sub-sector stay empty. The block itself is still written.
    if (!modMain::InfoExists(block.symbol)) {
        CD_frmExceptionHandler::EXCEPTION_Add(QStringLiteral("[REPORT ERROR] No information for ") + block.symbol +
                                              QStringLiteral(" could be found."));
        return;
    }
    const CompanyInfoRecord info = modStockData::READ_Info(block.symbol);
    block.name = pageText(info.Name.trimmed());
    const SectorListType& sectors = SectorList();
    // A sub-sector number only has meaning within its sector's own list, so a sector of 0 or
    // beyond the list leaves both texts empty.
    if (info.Sector > 0 && info.Sector < sectors.size()) {
        block.sector = pageText(trimBlanks(sectors[info.Sector].Name));
        block.subSector = pageText(listedName(sectors[info.Sector].SubSectors, info.SubSector));
    }
}

// The latest price and the figures taken from it. Value and the returns use
// the close and the average price as shown (3 and 4 decimals), read back.
void fillPrices(HoldingBlock& block, double equityValue)
{
    // Without prices the last update, value and composition stay empty and the other three figures
    // read N/A. REPORT_CalcEquityValue passes over the same holdings, so they do not weigh on the
    // compositions of the others.
    if (!modMain::DataExists(block.symbol)) {
        CD_frmExceptionHandler::EXCEPTION_Add(QStringLiteral("[REPORT ERROR] No data for ") + block.symbol +
                                              QStringLiteral(" could be found. Report results could be inaccurate."));
        block.current = block.returnValue = QStringLiteral("N/A");
        block.returnPercent = QStringLiteral("N/A %");
        return;
    }
    const PriceRecord last = modStockData::READ_LastRecord(block.symbol);
    block.lastUpdate = RegionalSettings::current().longDate(dateFromOle(last.Date));
    block.current = currencyText(Decimal::fromFloat(last.Close), 3);
    // These read the texts already in the block, so quantity and average price must be filled in
    // before this function is called. A close of 2.3456 is shown as 2.346, and 100 of them then
    // give 234.600, which agrees with the page, instead of 234.56.
    const Decimal current = readBack(block.current);
    const Decimal quantity = readBack(block.quantity);
    const Decimal avgPrice = readBack(block.avgPrice);
    block.value = currencyText(current * quantity, 3);
    // An equity value of 0 (every priced holding closes at 0) gives a composition of 0.
    const Decimal equity = Decimal::fromDouble(equityValue);
    // A value of 250 in an equity of 1000 gives the fraction 0.25. The equity was summed from
    // closes not rounded to 3 decimals, so the compositions may miss a full 100% by a little.
    block.composition = percentText(equity.isZero() ? Decimal() : readBack(block.value) / equity, 2);
    // The sign is taken from the rounded text, so a loss that rounds to zero is not coloured. It
    // has to be read before redText puts its markup around the number.
    block.returnValue = numberText(current - avgPrice, 3);
    if (readBack(block.returnValue).isNegative())
        block.returnValue = redText(block.returnValue);
    // A holding added at no cost has no return to speak of: 0.
    const Decimal cost = avgPrice * quantity;
    // With an average price of 2 and a current price of 2.5 the result is 0.25. The quantity
    // cancels out, but a zero in either factor makes the cost zero and would divide by it.
    const Decimal returnFraction = cost.isZero() ? Decimal() : (current * quantity) / cost - Decimal::fromInt64(1);
    block.returnPercent = percentText(returnFraction, 2);
    if (returnFraction.rounded(2).isNegative())
        block.returnPercent = redText(block.returnPercent);
}

QString labelCell(const QString& label)
{
    // Leaves the label's cell open; the text that follows must begin by closing it.
    return QStringLiteral("<tr><td width='100' align='right' valign='top'>") + label;
}

QString oneColumnRow(const QString& label, const QString& value)
{
    return labelCell(label) + QStringLiteral("</td><td colspan='3'>") + value + QStringLiteral("</td></tr>");
}

QString twoColumnRow(const QString& leftCell, const QString& label, const QString& value, const QString& rightLabel,
                     const QString& rightValue, const QString& rowEnd)
{
    // The caller's leftCell closes the label cell and opens the value cell, and rowEnd must close
    // both the last cell and the row.
    return labelCell(label) + leftCell + value + QStringLiteral("</td><td width='100' align='right' valign='top'>") +
           rightLabel + QStringLiteral("</td><td width ='165'>") + rightValue + rowEnd;
}

// The eight rows of a block and the rule that ends it.
QString holdingBlockRows(const HoldingBlock& b)
{
    // The type and sector rows use a wider left value cell than the rows of figures.
    const QString wide = QStringLiteral("</td><td width='190' valign='top'>");
    const QString narrow = QStringLiteral("</td><td width='165'>");
    const QString br = QStringLiteral("<br></td></tr>");
    // The symbol is turned into page text only here, because the block keeps it plain for looking
    // up files. The return texts may already hold colour markup, so they must go in as they are.
    return oneColumnRow(QStringLiteral("<B>Symbol : </B> "), pageText(b.symbol)) +
           oneColumnRow(QStringLiteral("<B>Name : </B>"), b.name) +
           twoColumnRow(wide, QStringLiteral("<B>Pri.Type : </B>"), b.primaryType, QStringLiteral("<B>Sec.Type : </B>"),
                        b.secondaryType, QStringLiteral("</td></tr>")) +
           twoColumnRow(wide, QStringLiteral("<B>Sector : </B>"), b.sector, QStringLiteral("<B>SubSector : </B>"),
                        b.subSector, QStringLiteral("<br><br></td></tr>")) +
           twoColumnRow(narrow, QStringLiteral("<B>Last Update : </B>"), b.lastUpdate, QStringLiteral("<B>Value : </B>"),
                        b.value, br) +
           twoColumnRow(narrow, QStringLiteral("<B>Quantity : </B>"), b.quantity,
                        QStringLiteral("<B>Composition : </B>"), b.composition, br) +
           twoColumnRow(narrow, QStringLiteral("<B>Current : </B>"), b.current, QStringLiteral("<B>Return : </B>"),
                        b.returnValue, br) +
           twoColumnRow(narrow, QStringLiteral("<B>Avg Price : </B>"), b.avgPrice,
                        QStringLiteral("<B>Return (%) : </B>"), b.returnPercent, br) +
           QStringLiteral("</table><hr width='75%'><table style='margin-left: 60px' cellpadding='0' cellspacing='2'>");
}

} // namespace

REPORT_PortfolioPerformance::REPORT_PortfolioPerformance()
    : SharedReport(kClass, QStringLiteral("Portfolio_Performance.html"))
{
}

void REPORT_PortfolioPerformance::clearForRun()
{
    // The four cash totals are added to, not overwritten, when they are calculated. Without this
    // reset a second run of the same report object would count the transactions twice, and
    // HoldingShown would suppress the line for an empty portfolio.
    EquityValue = 0;
    CashAdded = 0;
    CashRemoved = 0;
    CashTransferredIn = 0;
    CashTransferredOut = 0;
    HoldingShown = false;
}

bool REPORT_PortfolioPerformance::askOptions() { return REPORT_frmPortfolioPerformance::Invoke(PortfolioNum); }

void REPORT_PortfolioPerformance::REPORT_AddHeading(const QString& sText)
{
    guarded(kClass, "REPORT_AddHeading", [&] {
        // Closes the table that is open before it and opens a new one after it, so rows can follow
        // directly. The end of each holding block keeps to the same pattern, which means a table
        // is open whenever rows are appended.
        Document += QStringLiteral("</table><BR><table style = 'border: 1px solid #808080; background-color: #F5F5F5' "
                                   "align = 'center' border='0' cellpadding='0' cellspacing='2' width='90%'><tr><td><b>") +
                    sText +
                    QStringLiteral("</b></td></tr></table><br><table style='margin-left: 60px' cellpadding='0' "
                                   "cellspacing='2'>");
    });
}

void REPORT_PortfolioPerformance::REPORT_AddSummaryEntry(const QString& LabelText, const QString& ValueText,
                                                         std::int16_t NumReturns)
{
    guarded(kClass, "REPORT_AddSummaryEntry", [&] {
        // The value goes in as markup, which lets coloured figures through; plain text such as the
        // portfolio's name has to pass through pageText first. NumReturns adds that many line
        // breaks as space below the entry, and a negative number counts as 0.
        Document += QStringLiteral("<tr><td width ='175' align='right' valign='top'><b>") + LabelText +
                    QStringLiteral("</b></td><td width='25'></td><td valign='top'>") + ValueText +
                    QStringLiteral("<BR>").repeated(std::max<int>(NumReturns, 0)) + QStringLiteral("</td></tr>");
    });
}

void REPORT_PortfolioPerformance::REPORT_AddEntry(const QString& sText, bool Current)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] { Document += history_markup::entryRow(sText); });
}

void REPORT_PortfolioPerformance::REPORT_GenerateContent()
{
    guarded(kClass, "REPORT_GenerateContent", [&] {
        const PortfolioEntry& portfolio = portfolio_access::portfolioAt(PortfolioNum);
        REPORT_AddHeading(QStringLiteral("Portfolio Summary"));
        const RegionalSettings& regional = RegionalSettings::current();
        REPORT_AddSummaryEntry(QStringLiteral("Portfolio Name: "), pageText(portfolio.Name.trimmed()), 2);
        REPORT_AddSummaryEntry(QStringLiteral("Inception Date: "),
                               regional.longDate(dateFromOle(portfolio.InceptionDate)), 0);
        REPORT_AddSummaryEntry(QStringLiteral("Initial Cash Balance: "),
                               currencyText(currencyDecimal(portfolio.InitialCash), 2), 2);
        REPORT_AddSummaryEntry(QStringLiteral("Current Cash Balance: "),
                               currencyText(currencyDecimal(portfolio.CashBalance), 2), 0);
        // This call also sets EquityValue, which the total below, the return on investment and the
        // composition of each holding use. Moved further down, it would leave them working with 0.
        REPORT_AddSummaryEntry(QStringLiteral("Current Equity Value: "), REPORT_CalcEquityValue(PortfolioNum), 2);
        REPORT_AddSummaryEntry(QStringLiteral("TOTAL Portfolio Value : "), REPORT_CalcPortfolioValue(PortfolioNum), 2);
        // These four entries fill the cash totals that the net movement and the return on
        // investment read, so they must stay ahead of both.
        REPORT_AddSummaryEntry(QStringLiteral("Cash Added : "), REPORT_CalcCashAdded(PortfolioNum), 1);
        REPORT_AddSummaryEntry(QStringLiteral("Cash Removed : "), REPORT_CalcCashRemoved(PortfolioNum), 1);
        REPORT_AddSummaryEntry(QStringLiteral("Cash Transferred(In) : "), REPORT_CalcCashTransferredInto(PortfolioNum),
                               1);
        REPORT_AddSummaryEntry(QStringLiteral("Cash Transferred(Out) : "),
                               REPORT_CalcCashTransferredOutof(PortfolioNum), 2);
        REPORT_AddSummaryEntry(QStringLiteral("NET Cash Movement : "), REPORT_NetCashMovement(PortfolioNum), 2);
        // The age counts the calendar-day boundaries crossed since the inception.
        const long long days = oleDayNumber(currentDateTime()) - oleDayNumber(portfolio.InceptionDate);
        // Years of 365 days, leap days ignored: 730 days show as 2 years.
        const Decimal years = Decimal::fromInt64(days) / Decimal::fromInt64(365);
        REPORT_AddSummaryEntry(QStringLiteral("Return on Investment : "),
                               REPORT_CalcROI(PortfolioNum) + QStringLiteral("   over ~ ") + numberText(years, 4) +
                                   QStringLiteral(" Years."),
                               1);

        REPORT_AddHeading(QStringLiteral("Current Holdings"));
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
            // Holdings sold down to zero remain in the list but get no block. A negative quantity
            // does get one.
            if (portfolio.Holdings[k].Quantity != 0)
                REPORT_AddPortfolioEntry(PortfolioNum, static_cast<std::int16_t>(k));
        }
        // Still false only if no holding in the loop reached REPORT_AddPortfolioEntry's marking of
        // it.
        if (!HoldingShown)
            Document += QStringLiteral("<I>There are no current holdings in this Portfolio.</I>");
        // The problems found on the way, once, before the page is written.
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcEquityValue(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcEquityValue", [&] {
        const PortfolioEntry& portfolio = portfolio_access::portfolioAt(PortfolioNum);
        Decimal equity;
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
            const HoldingEntry& holding = portfolio.Holdings[k];
            const QString symbol = holding.Symbol.trimmed();
            // A holding without a price file adds nothing here; it is reported later, when its
            // block is filled. For example, 100 at 2.50 and 40 at 10 make 650, whatever an
            // unpriced third holding may be worth.
            if (holding.Quantity == 0 || !modMain::DataExists(symbol))
                continue;
            equity += Decimal::fromInt64(holding.Quantity) *
                      Decimal::fromFloat(modStockData::READ_LastRecord(symbol).Close);
        }
        // The member keeps the sum before rounding to 2 decimals, so later figures do not inherit
        // the rounding of the text.
        EquityValue = equity.toDouble();
        return currencyText(equity, 2);
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcPortfolioValue(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcPortfolioValue", [&] {
        const PortfolioEntry& portfolio = portfolio_access::portfolioAt(PortfolioNum);
        // Uses the equity of the last REPORT_CalcEquityValue call and does not work it out again.
        // Before that call the result would be the cash balance alone.
        return currencyText(Decimal::fromDouble(EquityValue) + currencyDecimal(portfolio.CashBalance), 2);
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcCashAdded(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcCashAdded",
                   [&] {
        // Updates the member CashAdded and returns its text in one step, so it is meant to run
        // once after each clearing. The three methods that follow work the same way on their own
        // totals.
        return addCashOfType(portfolio_access::portfolioAt(PortfolioNum), TransactionType::CashAdded, CashAdded);
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcCashRemoved(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcCashRemoved",
                   [&] {
        return addCashOfType(portfolio_access::portfolioAt(PortfolioNum), TransactionType::CashRemoved, CashRemoved);
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcCashTransferredInto(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcCashTransferredInto", [&] {
        return addCashOfType(portfolio_access::portfolioAt(PortfolioNum), TransactionType::CashTransferredIn,
                             CashTransferredIn);
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcCashTransferredOutof(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcCashTransferredOutof", [&] {
        return addCashOfType(portfolio_access::portfolioAt(PortfolioNum), TransactionType::CashTransferredOut,
                             CashTransferredOut);
    });
}

QString REPORT_PortfolioPerformance::REPORT_NetCashMovement(std::int16_t PortfolioNum)
{
    (void)PortfolioNum;
    return guarded(kClass, "REPORT_NetCashMovement", [&] {
        // Reads only the members, so the four cash methods must have run. Added 500, transferred
        // in 200, removed 100 and transferred out 50 give 550.
        const Decimal net = (Decimal::fromDouble(CashAdded) + Decimal::fromDouble(CashTransferredIn)) -
                            (Decimal::fromDouble(CashRemoved) + Decimal::fromDouble(CashTransferredOut));
        const QString text = currencyText(net, 2);
        // The sign is tested after rounding, so a net of -0.004, shown as zero, is not coloured.
        return net.rounded(2).isNegative() ? redText(text) : text;
    });
}

QString REPORT_PortfolioPerformance::REPORT_CalcROI(std::int16_t PortfolioNum)
{
    return guarded(kClass, "REPORT_CalcROI", [&] {
        const PortfolioEntry& portfolio = portfolio_access::portfolioAt(PortfolioNum);
        // Money put in less money taken out. With 1000 at the start, 500 added and 200 removed,
        // 1300 is invested; an equity of 1200 and a cash balance of 230 make 1430, and 1430 / 1300
        // - 1 gives 0.1.
        const Decimal invested = currencyDecimal(portfolio.InitialCash) + Decimal::fromDouble(CashAdded) +
                                 Decimal::fromDouble(CashTransferredIn) - Decimal::fromDouble(CashRemoved) -
                                 Decimal::fromDouble(CashTransferredOut);
        // Nothing invested: no return to speak of, shown as 0.
        const Decimal roi = invested.isZero()
                                ? Decimal()
                                : (Decimal::fromDouble(EquityValue) + currencyDecimal(portfolio.CashBalance)) / invested -
                                      Decimal::fromInt64(1);
        const QString text = percentText(roi, 4);
        return roi.rounded(4).isNegative() ? redText(text) : text;
    });
}

void REPORT_PortfolioPerformance::REPORT_AddPortfolioEntry(std::int16_t PortfolioNum, std::int16_t PortfolioEntry)
{
    guarded(kClass, "REPORT_AddPortfolioEntry", [&] {
        // Inside this method PortfolioEntry is the parameter, the holding's number from 1, and
        // hides the type of the same name.
        const HoldingEntry& holding =
            portfolio_access::holdingAt(portfolio_access::portfolioAt(PortfolioNum), PortfolioEntry);
        // Set before the texts are built, so the holding counts as shown even if building them
        // fails.
        HoldingShown = true;
        HoldingBlock block;
        // Symbol, quantity and average price come first: both fill functions look up files by the
        // symbol, and fillPrices reads the other two back from their texts.
        block.symbol = holding.Symbol.trimmed();
        block.quantity = QString::number(holding.Quantity);
        block.avgPrice = currencyText(Decimal::fromDouble(holding.AveragePrice), 4);
        block.primaryType = modStockInfoWizard::RETURN_PrimaryType(holding.PrimaryType);
        block.secondaryType = modStockInfoWizard::RETURN_SecondaryType(holding.PrimaryType, holding.SecondaryType);
        fillInformation(block);
        // Needs EquityValue from the summary part; with 0 the composition would come out as 0.
        fillPrices(block, EquityValue);
        Document += holdingBlockRows(block);
    });
}

} // namespace vd::reports
