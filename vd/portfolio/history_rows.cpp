/*
 * Turns a portfolio's cash and holding transactions into the heading and transaction rows of the
 * history, in symbol, date or type order. By symbol, rows are appended directly while walking the
 * holdings; by date and by type, transactions are first filed as pointers into groups, and
 * appendSection then writes each group under a heading. The text functions share cashText and
 * holdingText and differ in decimals, endings and whether the date and symbol are written. Index 0
 * of each list is passed over, so a transaction's position in its list is the number that goes
 * into the row's key.
 */
#include "vd/portfolio/history_rows.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/modPortfolio.h"

#include <algorithm>
#include <array>

namespace vd::history_rows {

namespace {

using UTIL_modString::RETURN_2Decimal;
using UTIL_modString::RETURN_3Decimal;

// A2 and A3 write the same price with two or three decimals; each text function picks one, so a
// transaction can read differently from one order to another.
QString A2(const TransactionRecord& t) { return RETURN_2Decimal(t.Price).Text; }
QString A3(const TransactionRecord& t) { return RETURN_3Decimal(t.Price).Text; }
QString Q(const TransactionRecord& t) { return QString::number(t.Quantity); }
QString S(const TransactionRecord& t) { return t.Symbol.trimmed(); }
QString O(const TransactionRecord& t) { return t.OtherPortfolio.trimmed(); }
QString D(const TransactionRecord& t) { return modPortfolio::ConvertDate(t.Date); }

// The text of a cash row after its date, with the decimals of a transfer.
QString cashText(const TransactionRecord& t, const QString& transferAmount)
{
    // Added and removed cash has two decimals in each order; only the transfer amount comes from
    // the caller, with three decimals from bySymbolText and two from byDateText and byTypeText.
    // Other kinds give an empty text.
    switch (t.Type) {
    case TransactionType::CashAdded: return A2(t) + " added to portfolio.";
    case TransactionType::CashRemoved: return A2(t) + " removed from portfolio.";
    case TransactionType::CashTransferredIn: return transferAmount + " received from " + O(t) + ".";
    case TransactionType::CashTransferredOut: return transferAmount + " sent to " + O(t) + ".";
    default: return {};
    }
}

// The text of a holding's row after its date or bracketed symbol, as the
// by-symbol and by-date orders write it; `exerciseEnd` ends the exercise row.
QString holdingText(const TransactionRecord& t, const QString& exerciseEnd)
{
    // The flag changes only the verb: a buy of 100 units reads as called instead of bought, a sell
    // as put instead of sold.
    const bool fromExercise = t.FromExercise != 0;
    switch (t.Type) {
    case TransactionType::Buy:
        return Q(t) + (fromExercise ? " units called at " : " units bought at ") + A3(t) + " each.";
    case TransactionType::Sell:
        return Q(t) + (fromExercise ? " units put at " : " units sold at ") + A3(t) + " each.";
    case TransactionType::CashDividend: return A3(t) + " cash dividend added.";
    case TransactionType::DividendReinvestment: return Q(t) + " shares reinvested at  " + A3(t) + " each.";
    // The caller supplies the ending because the orders close this sentence differently: by symbol
    // with "each.", by date with a full stop alone.
    case TransactionType::DerivativeExercised: return Q(t) + " units exercised at " + A3(t) + exerciseEnd;
    case TransactionType::EquityOrDerivativeAdded: return Q(t) + " units added.";
    case TransactionType::Instalment:
    case TransactionType::Contribution: return A3(t) + " paid on " + Q(t) + " units.";
    case TransactionType::FinalInstalment:
    case TransactionType::FinalContribution:
        return "Outstanding balance of " + A3(t) + " paid on " + Q(t) + " units.";
    case TransactionType::OutstandingBalanceUpdate: return "Outstanding balance updated to " + A3(t);
    default: return {};
    }
}

// The blanks on both sides are part of the text, so callers join it to a date or a sentence
// without adding their own.
QString bracketed(const TransactionRecord& t) { return "   [" + S(t) + "]   "; }

Row heading(const QString& text, Font font, std::int32_t colour) { return Row{true, text, font, colour, 0, {}}; }

// The numbers first and second are positions in the portfolio's lists, not row numbers; rowKey
// needs the kind as well to choose the form of the key.
Row transactionRow(const QString& text, Font font, const TransactionRecord& t, std::int32_t first, std::int32_t second)
{
    return Row{false, text, font, -1, t.Type, rowKey(t.Type, first, second)};
}

// Whether a transaction of a current (or prior) holding gets a row.
bool shown(const Choice& choice, bool current) { return current ? choice.showCurrent : choice.showPrior; }

// Appends the cash section: its heading and one row per cash transaction.
template <typename Text>
void appendCashSection(std::vector<Row>& rows, const PortfolioEntry& portfolio, const Choice& choice, Text text)
{
    // A size of 1 means that nothing follows index 0, so no heading is written that would stand
    // without rows.
    if (!choice.showCash || portfolio.CashTransactions.size() <= 1)
        return;
    rows.push_back(heading(QStringLiteral("CASH Transactions"), Font::Bold9, kCashHeadingColour));
    for (std::size_t c = 1; c < portfolio.CashTransactions.size(); ++c) {
        const TransactionRecord& t = portfolio.CashTransactions[c];
        rows.push_back(transactionRow(text(t), Font::Plain8, t, static_cast<std::int32_t>(c), 0));
    }
}

// A transaction filed for the by-date and by-type orders, by its place in
// the portfolio's own lists.
struct Filed {
    // Points into the portfolio's own lists, so it holds only while those lists stay unchanged.
    // byDate and byType discard their Filed entries before returning; the rows keep their own text
    // and key.
    const TransactionRecord* transaction;
    std::int32_t first;  // cash index, or holding index
    std::int32_t second; // transaction index; 0 for cash
};

// Appends one filed transaction's row when the choice shows it; true when it did.
bool appendFiled(std::vector<Row>& rows, const Filed& filed, const QString& text, const modPortfolio::PriorList& prior,
                 const Choice& choice)
{
    const TransactionRecord& t = *filed.transaction;
    // Cash is tested first because a cash row depends on showCash alone and must not reach the
    // symbol test.
    if (TransactionType::isCash(t.Type)) {
        if (!choice.showCash)
            return false;
        rows.push_back(transactionRow(text, Font::Plain8, t, filed.first, 0));
        return true;
    }
    // The transaction's own symbol decides here, whereas bySymbol asks once for the holding's
    // symbol.
    const bool current = prior.isCurrent(S(t));
    if (!shown(choice, current))
        return false;
    rows.push_back(transactionRow(text, current ? Font::Plain8 : Font::Plain8Strike, t, filed.first, filed.second));
    return true;
}

// The heading texts of the by-type sections, by kind; empty for a kind without one.
QString typeHeading(std::int16_t type)
{
    switch (type) {
    case TransactionType::Buy: return QStringLiteral("BUY Transactions");
    case TransactionType::Sell: return QStringLiteral("SELL Transactions");
    case TransactionType::CashDividend: return QStringLiteral("DIVIDEND Cash Transaction");
    case TransactionType::DividendReinvestment: return QStringLiteral("DIVIDEND Reinvestment Transactions");
    case TransactionType::DerivativeExercised: return QStringLiteral("Exercise Derivative Transactions");
    case TransactionType::EquityOrDerivativeAdded: return QStringLiteral("ADD Equity/Derivative Transactions");
    case TransactionType::Instalment: return QStringLiteral("Instalment Transactions");
    case TransactionType::FinalInstalment: return QStringLiteral("Final Instalment Transactions");
    case TransactionType::Contribution: return QStringLiteral("Contribution Transactions");
    case TransactionType::FinalContribution: return QStringLiteral("Final Contribution Transactions");
    case TransactionType::OutstandingBalanceUpdate: return QStringLiteral("Oustanding Balance Updates");
    default: return {};
    }
}

// Appends a section: its heading, then its rows; a heading that gets no row is dropped.
template <typename Text>
void appendSection(std::vector<Row>& rows, const Row& sectionHeading, const std::vector<Filed>& filed, Text text,
                   const modPortfolio::PriorList& prior, const Choice& choice)
{
    // The heading goes in before it is known whether a row will follow, because appendFiled
    // applies the choice row by row.
    rows.push_back(sectionHeading);
    bool rowAdded = false;
    // appendFiled stands to the left of the "or" so that it runs for each transaction; with
    // rowAdded first, short-circuiting would skip the rest after the first row.
    for (const Filed& f : filed)
        rowAdded = appendFiled(rows, f, text(*f.transaction), prior, choice) || rowAdded;
    // With no row added the heading is still the last element, so pop_back removes exactly that.
    if (!rowAdded)
        rows.pop_back();
}

} // namespace

int rowIcon(std::int16_t type)
{
    // The index is the kind: 12 and 13 share icon 45, 14 and 15 share 46. A kind outside 0 to 16
    // is caught before the lookup and gets -1, as 0 and 11 do.
    static constexpr std::array<int, 17> icons{-1, 10, 11, 8, 9, 12, 13, 14, 15, 44, 47, -1, 45, 45, 46, 46, 48};
    return type >= 0 && type < static_cast<int>(icons.size()) ? icons[static_cast<std::size_t>(type)] : -1;
}

QString rowKey(std::int16_t type, std::int32_t first, std::int32_t second)
{
    // The dash keeps the two lists apart: cash transaction 3 has the key 3, while transaction 1 of
    // holding 3 has 3-1. The second number is ignored for cash.
    if (TransactionType::isCash(type))
        return QString::number(first);
    return QString::number(first) + QLatin1Char('-') + QString::number(second);
}

QString bySymbolText(const TransactionRecord& t)
{
    if (TransactionType::isCash(t.Type))
        return D(t) + "   " + cashText(t, A3(t));
    return D(t) + "   " + holdingText(t, QStringLiteral(" each."));
}

QString byDateText(const TransactionRecord& t)
{
    if (TransactionType::isCash(t.Type))
        return cashText(t, A2(t));
    // The date is left out because the section heading gives the day; the symbol is needed because
    // one day can mix several holdings.
    return bracketed(t) + holdingText(t, QStringLiteral("."));
}

QString byTypeText(const TransactionRecord& t)
{
    if (TransactionType::isCash(t.Type))
        return D(t) + "   " + cashText(t, A2(t));
    const QString start = D(t) + bracketed(t);
    // Only kinds worded differently in this order are written here, the rest come from
    // holdingText. A cash dividend, for one, has two decimals here and three in the other orders.
    switch (t.Type) {
    case TransactionType::Sell:
        return start + Q(t) + (t.FromExercise != 0 ? " units put at " : " units sold at ") + A3(t) + ".";
    case TransactionType::CashDividend: return start + A2(t) + " cash dividend added.";
    case TransactionType::DerivativeExercised: return start + Q(t) + " units exercised at  " + A3(t) + " each.";
    case TransactionType::FinalInstalment:
    case TransactionType::FinalContribution:
        return start + "Outstanding Balance of " + A3(t) + " paid on " + Q(t) + " units.";
    case TransactionType::OutstandingBalanceUpdate: return start + "Outstanding Balance updated to " + A3(t);
    // The empty exercise ending is never used, because the exercised kind is handled above.
    default: return start + holdingText(t, QString());
    }
}

std::vector<Row> bySymbol(const PortfolioEntry& portfolio, const QString& priorList, const Choice& choice)
{
    const modPortfolio::PriorList prior(priorList);
    std::vector<Row> rows;
    appendCashSection(rows, portfolio, choice, bySymbolText);
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
        const HoldingEntry& holding = portfolio.Holdings[k];
        const QString symbol = holding.Symbol.trimmed();
        const bool current = prior.isCurrent(symbol);
        // Both tests come before the heading is pushed. All rows of a holding share one current or
        // prior state, so a heading written below is sure to get rows.
        if (!shown(choice, current) || holding.Transactions.size() <= 1)
            continue;
        rows.push_back(heading(symbol, current ? Font::Bold9 : Font::Bold8Strike, kHeadingColour));
        for (std::size_t j = 1; j < holding.Transactions.size(); ++j) {
            const TransactionRecord& t = holding.Transactions[j];
            rows.push_back(transactionRow(bySymbolText(t), current ? Font::Plain8 : Font::Plain8Strike, t,
                                          static_cast<std::int32_t>(k), static_cast<std::int32_t>(j)));
        }
    }
    return rows;
}

std::vector<Row> byDate(const PortfolioEntry& portfolio, const QString& priorList, const Choice& choice, OleDate today)
{
    const long long todayNumber = oleDayNumber(today);
    // The lower bound of 0 covers an inception day after today: one bucket remains and the clamp
    // below has a valid range. With today at day 1000 and inception at day 990, days is 10 and
    // there are 11 buckets.
    const long long days = std::max(0LL, todayNumber - oleDayNumber(portfolio.InceptionDate));
    // One bucket per day, entry k for the day k days before today.
    std::vector<std::vector<Filed>> buckets(static_cast<std::size_t>(days) + 1);
    auto file = [&](const TransactionRecord& t, std::int32_t first, std::int32_t second) {
        if (t.Type == 0)
            return;
        // With those numbers, a transaction at day 1002 gives -2 and lands in bucket 0; one at day
        // 980 gives 20 and lands in bucket 10. Without the clamp both would index outside the
        // buckets.
        const long long k = std::clamp(todayNumber - oleDayNumber(t.Date), 0LL, days);
        buckets[static_cast<std::size_t>(k)].push_back(Filed{&t, first, second});
    };
    // Cash is filed before the holdings, so within a day the cash rows come first, then the
    // holdings in list order.
    for (std::size_t c = 1; c < portfolio.CashTransactions.size(); ++c)
        file(portfolio.CashTransactions[c], static_cast<std::int32_t>(c), 0);
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
        for (std::size_t j = 1; j < portfolio.Holdings[k].Transactions.size(); ++j)
            file(portfolio.Holdings[k].Transactions[j], static_cast<std::int32_t>(k), static_cast<std::int32_t>(j));

    const modPortfolio::PriorList prior(priorList);
    std::vector<Row> rows;
    // Only a starting size: the holdings' transactions are not counted in it, and the vector grows
    // when they need more.
    rows.reserve(portfolio.CashTransactions.size() + buckets.size());
    const RegionalSettings& regional = RegionalSettings::current();
    for (const std::vector<Filed>& day : buckets) {
        if (day.empty())
            continue;
        const QString date = regional.longDate(dateFromOle(day.front().transaction->Date));
        appendSection(rows, heading(date, Font::Bold9, kHeadingColour), day, byDateText, prior, choice);
    }
    return rows;
}

std::vector<Row> byType(const PortfolioEntry& portfolio, const QString& priorList, const Choice& choice)
{
    const modPortfolio::PriorList prior(priorList);
    std::vector<Row> rows;
    appendCashSection(rows, portfolio, choice, byTypeText);
    // Kinds not listed here, such as 0 and 11, may be grouped but get no section. Each listed
    // number must stay below the size of groups, because it is used as an index without a check.
    static constexpr std::array<std::int16_t, 11> kSectionOrder{1, 2, 7, 8, 9, 10, 12, 13, 14, 15, 16};
    std::array<std::vector<Filed>, 17> groups;
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
        for (std::size_t j = 1; j < portfolio.Holdings[k].Transactions.size(); ++j) {
            const TransactionRecord& t = portfolio.Holdings[k].Transactions[j];
            // Guards the index into groups: a kind outside 0 to 16 is dropped without a row.
            if (t.Type >= 0 && t.Type < static_cast<int>(groups.size()))
                groups[static_cast<std::size_t>(t.Type)].push_back(
                    Filed{&t, static_cast<std::int32_t>(k), static_cast<std::int32_t>(j)});
        }
    }
    for (std::int16_t type : kSectionOrder) {
        const std::vector<Filed>& group = groups[static_cast<std::size_t>(type)];
        // A group with transactions can still be hidden entirely by the choice; appendSection then
        // takes its heading back.
        if (!group.empty())
            appendSection(rows, heading(typeHeading(type), Font::Bold9, kHeadingColour), group, byTypeText, prior,
                          choice);
    }
    return rows;
}

} // namespace vd::history_rows
