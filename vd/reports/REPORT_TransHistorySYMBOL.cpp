/*
 * Builds a transaction-history body grouped by holding: REPORT_GenerateContent walks the chosen
 * portfolio's stored lists in order and appends markup to Document. Headings go through
 * REPORT_AddHeading and rows through REPORT_AddEntry; a heading closes the table before it and
 * opens the one for its rows, so it has to be written first. The options held in the base class
 * decide which lists are shown.
 */
#include "vd/reports/REPORT_TransHistorySYMBOL.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/reports/report_text.h"

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_TransHistorySYMBOL";
}

REPORT_TransHistorySYMBOL::REPORT_TransHistorySYMBOL()
    : HistoryReport(kClass, QStringLiteral("TransHist_Symbol.html"))
{
}

void REPORT_TransHistorySYMBOL::REPORT_AddHeading(const QString& sText, bool Cash, bool Current)
{
    guarded(kClass, "REPORT_AddHeading", [&] {
        using namespace history_markup;
        // Cash is tested before Current, so the cash section, passed as (true, true), gets the
        // plain closing and not the current-holding mark.
        Document += heading(sText, Cash ? kClosingPlain : Current ? kClosingCurrent : kClosingPrior);
    });
}

void REPORT_TransHistorySYMBOL::REPORT_AddEntry(const QString& sText, bool Current)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] { Document += history_markup::entryRow(sText); });
}

void REPORT_TransHistorySYMBOL::REPORT_GenerateContent()
{
    guarded(kClass, "REPORT_GenerateContent", [&] {
        const PortfolioEntry& portfolio = chosenPortfolio();
        const modPortfolio::PriorList prior(modPortfolio::PriorHoldings(PortfolioNum));
        // The question mark joins date and sentence into one text; REPORT_AddEntry cuts there
        // again to fill the two cells.
        auto entryText = [](const TransactionRecord& transaction) {
            return modPortfolio::ConvertDate(transaction.Date) + u'?' +
                   sentenceOf(SentenceStyle::BySymbol, transaction);
        };

        // Records are read from index 1, so a list of size 1 has none to show and the section is
        // left out.
        if (IncludeCash && portfolio.CashTransactions.size() > 1) {
            REPORT_AddHeading(QStringLiteral("Cash Transactions"), true, true);
            for (std::size_t k = 1; k < portfolio.CashTransactions.size(); ++k) {
                if (portfolio.CashTransactions[k].Type != 0)
                    REPORT_AddEntry(entryText(portfolio.CashTransactions[k]), true);
            }
        }
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
            const HoldingEntry& holding = portfolio.Holdings[k];
            const QString symbol = holding.Symbol.trimmed();
            const bool current = prior.isCurrent(symbol);
            // A holding without transactions gets no heading.
            if (!listsHolding(current) || holding.Transactions.size() <= 1)
                continue;
            REPORT_AddHeading(pageText(symbol), false, current);
            for (std::size_t t = 1; t < holding.Transactions.size(); ++t) {
                if (holding.Transactions[t].Type != 0)
                    REPORT_AddEntry(entryText(holding.Transactions[t]), current);
            }
        }
    });
}

} // namespace vd::reports
