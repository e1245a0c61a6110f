#include "vd/reports/REPORT_TransHistoryDATE.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/modPortfolio.h"

#include <map>
#include <vector>

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_TransHistoryDATE";

// The portfolio's transactions by calendar day: on each day first the cash
// transactions in cash-list order, then the holdings' in holding-list order,
// each holding's in recorded order. Every transaction has its day, also one
// dated before the inception or after today.
std::map<long long, std::vector<const TransactionRecord*>> transactionsByDay(const PortfolioEntry& portfolio)
{
    std::map<long long, std::vector<const TransactionRecord*>> days;
    auto gather = [&days](const std::vector<TransactionRecord>& list) {
        for (std::size_t k = 1; k < list.size(); ++k) {
            if (list[k].Type != 0)
                days[oleDayNumber(list[k].Date)].push_back(&list[k]);
        }
    };
    gather(portfolio.CashTransactions);
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
        gather(portfolio.Holdings[k].Transactions);
    return days;
}
} // namespace

REPORT_TransHistoryDATE::REPORT_TransHistoryDATE()
    : HistoryReport(kClass, QStringLiteral("TransHist_Date.html"))
{
}

void REPORT_TransHistoryDATE::REPORT_AddHeading(const QString& sText, bool Cash, bool Current)
{
    (void)Cash;
    (void)Current;
    guarded(kClass, "REPORT_AddHeading", [&] { Document += history_markup::heading(sText, history_markup::kClosingPlain); });
}

void REPORT_TransHistoryDATE::REPORT_AddEntry(const QString& sText, bool Current, bool Cash)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] {
        // A cash row holds the sentence alone: no cell to cut off.
        Document += Cash ? history_markup::row(QString(), trimBlanks(sText)) : history_markup::entryRow(sText);
    });
}

void REPORT_TransHistoryDATE::REPORT_GenerateContent()
{
    guarded(kClass, "REPORT_GenerateContent", [&] {
        const modPortfolio::PriorList prior(modPortfolio::PriorHoldings(PortfolioNum));
        const auto days = transactionsByDay(chosenPortfolio());
        // Newest day first.
        for (auto day = days.rbegin(); day != days.rend(); ++day) {
            bool headed = false;
            for (const TransactionRecord* transaction : day->second) {
                const bool cash = TransactionType::isCash(transaction->Type);
                const bool current =
                    cash || prior.isCurrent(transaction->Symbol.trimmed());
                if (!(cash ? IncludeCash : listsHolding(current)))
                    continue;
                if (!headed) {
                    REPORT_AddHeading(RegionalSettings::current().longDate(dateFromOle(day->second.front()->Date)),
                                      false, false);
                    headed = true;
                }
                const QString sentence = sentenceOf(SentenceStyle::ByDate, *transaction);
                REPORT_AddEntry(cash ? sentence : u'[' + pageSymbol(*transaction) + QStringLiteral("]?") + sentence,
                                current, cash);
            }
        }
    });
}

} // namespace vd::reports
