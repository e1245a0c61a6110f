/*
 * Builds a transaction-history body grouped by transaction type. REPORT_GenerateContent writes the
 * cash section straight from the cash list, then takes the holdings' records from
 * transactionsByType and looks up each group's title in sectionHeadings, which thereby also
 * decides which types are left out. Markup is appended to Document, and a heading is put off until
 * its first listed row, because it opens the table that the rows go into.
 */
#include "vd/reports/REPORT_TransHistoryTYPE.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/modPortfolio.h"

#include <map>
#include <vector>

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_TransHistoryTYPE";

// The sections of the holdings' transactions, in output order; the other
// types (the cash kinds, 11, unknown codes) have none.
const std::map<std::int16_t, const char*>& sectionHeadings()
{
    // The order written here does not place the sections: the output follows the ascending keys of
    // the transactionsByType map, and this table is only searched by type.
    static const std::map<std::int16_t, const char*> headings = {
        {1, "Buy Transactions"},
        {2, "Sell Transactions"},
        {7, "Dividend Cash Transactions"},
        {8, "Dividend Reinvestment Transactions"},
        {9, "Exercise Derivative Transactions"},
        {10, "Add Equity/Derivative Transactions"},
        {12, "Instalment Transactions"},
        {13, "Final Instalment Transactions"},
        {14, "Contribution Transactions"},
        {15, "Final Contribution Transactions"},
        {16, "Outstanding Balance Updates"},
    };
    return headings;
}

// The holdings' transactions by type, holding by holding in holding-list
// order and each holding's in recorded order.
std::map<std::int16_t, std::vector<const TransactionRecord*>> transactionsByType(const PortfolioEntry& portfolio)
{
    // The pointers lead into the portfolio's own vectors, so the result is valid only while those
    // lists are neither changed nor destroyed.
    std::map<std::int16_t, std::vector<const TransactionRecord*>> buckets;
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
        const auto& list = portfolio.Holdings[k].Transactions;
        // Nothing is filtered here: a record of type 0 or 11 gets a bucket too and drops out
        // later, when no heading is found for it.
        for (std::size_t t = 1; t < list.size(); ++t)
            buckets[list[t].Type].push_back(&list[t]);
    }
    return buckets;
}
} // namespace

REPORT_TransHistoryTYPE::REPORT_TransHistoryTYPE()
    : HistoryReport(kClass, QStringLiteral("TransHist_Type.html"))
{
}

void REPORT_TransHistoryTYPE::REPORT_AddHeading(const QString& sText, bool Cash, bool Current)
{
    (void)Cash;
    (void)Current;
    guarded(kClass, "REPORT_AddHeading", [&] { Document += history_markup::heading(sText, history_markup::kClosingPlain); });
}

void REPORT_TransHistoryTYPE::REPORT_AddEntry(const QString& sText, bool Current, bool Cash)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] {
        const QString start = QStringLiteral("<tr><td width='70'>");
        if (Cash) {
            // One cut gives two cells; the empty middle cell has the symbol column's width, so
            // cash and holding rows share a three-column layout.
            const QStringList cells = entryCells(sText, 1);
            Document += start + trimBlanks(cells[0]) + QStringLiteral("</td><td width='70'></td><td>") +
                        trimBlanks(cells[1]) + QStringLiteral("</td></tr>");
            return;
        }
        // Two cuts: "D?[ABC]?Why?" gives "D", "[ABC]" and "Why?", the last question mark staying
        // in the sentence.
        const QStringList cells = entryCells(sText, 2);
        Document += start + trimBlanks(cells[0]) + QStringLiteral("</td><td width='70'>") + trimBlanks(cells[1]) +
                    QStringLiteral("</td><td>") + cells[2] + QStringLiteral("</td></tr>");
    });
}

void REPORT_TransHistoryTYPE::REPORT_GenerateContent()
{
    guarded(kClass, "REPORT_GenerateContent", [&] {
        const PortfolioEntry& portfolio = chosenPortfolio();
        const modPortfolio::PriorList prior(modPortfolio::PriorHoldings(PortfolioNum));
        auto dateOf = [](const TransactionRecord& transaction) { return modPortfolio::ConvertDate(transaction.Date); };

        if (IncludeCash) {
            // The heading waits for the first record with a non-zero type, so a list holding only
            // type 0 records leaves no empty section.
            bool headed = false;
            for (std::size_t k = 1; k < portfolio.CashTransactions.size(); ++k) {
                const TransactionRecord& transaction = portfolio.CashTransactions[k];
                if (transaction.Type == 0)
                    continue;
                if (!headed) {
                    REPORT_AddHeading(QStringLiteral("Cash Transactions"), true, true);
                    headed = true;
                }
                REPORT_AddEntry(dateOf(transaction) + u'?' + sentenceOf(SentenceStyle::ByType, transaction), true,
                                true);
            }
        }
        // The range-for keeps the returned temporary map alive until the loop ends. Its ascending
        // keys put type 2 before type 7, whatever order the records were stored in.
        for (const auto& [type, transactions] : transactionsByType(portfolio)) {
            const auto heading = sectionHeadings().find(type);
            if (heading == sectionHeadings().end())
                continue;
            // A section whose rows are all left out gets no heading.
            bool headed = false;
            for (const TransactionRecord* transaction : transactions) {
                const bool current = prior.isCurrent(transaction->Symbol.trimmed());
                if (!listsHolding(current))
                    continue;
                if (!headed) {
                    // The flag comes from the first listed row only. A section can mix current and
                    // prior holdings, which is fine as REPORT_AddHeading ignores it.
                    REPORT_AddHeading(QString::fromLatin1(heading->second), false, current);
                    headed = true;
                }
                REPORT_AddEntry(dateOf(*transaction) + QStringLiteral("?[") + pageSymbol(*transaction) +
                                    QStringLiteral("]?") + sentenceOf(SentenceStyle::ByType, *transaction),
                                current, false);
            }
        }
    });
}

} // namespace vd::reports
