// Adding, removing and renaming portfolios and holdings, the value of a
// portfolio, the date text of the history rows and the prior holdings.
#include "vd/portfolio/modPortfolio.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/count_text.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio/symbol_order.h"

namespace vd::modPortfolio {

namespace {

constexpr char kModule[] = "modPortfolio";

using portfolio_access::holdingAt;
using portfolio_access::holdingWithSymbol;
using portfolio_access::portfolioAt;

// The look-up's result is unused: it stands for the check of the position, since erase itself
// checks nothing. Later holdings move down by one, so positions and references past this one are
// stale afterwards.
void eraseHolding(PortfolioEntry& portfolio, std::int32_t position)
{
    holdingAt(portfolio, position);
    portfolio.Holdings.erase(portfolio.Holdings.begin() + position);
}

// The holding of `oldSymbol` in a portfolio (0 when it has none) and the
// other holding, of `newSymbol`, that a rename merges it into (0 for none).
struct RenamedHolding {
    std::int32_t renamed = 0;
    std::int32_t mergedInto = 0;
};

RenamedHolding findRenamed(const PortfolioEntry& portfolio, const QString& oldSymbol, const QString& newSymbol)
{
    // Kept in a variable because the string_view only points into these bytes.
    const QByteArray oldBytes = toCp1252(oldSymbol);
    const std::int32_t k = holdingWithSymbol(portfolio, std::string_view(oldBytes.constData(), oldBytes.size()));
    if (k == 0)
        return {};
    // The new symbol goes through a 15-character field first, so that it is compared in the form
    // in which a holding would store it.
    FixedText<15> renamed;
    renamed.assign(newSymbol);
    const std::int32_t existing = holdingWithSymbol(portfolio, renamed.trimmedBytes());
    // When both symbols lead to the same holding, there is nothing to merge; reporting 0 makes it
    // a plain rename and keeps a holding from being merged into itself.
    return {k, existing == k ? 0 : existing};
}

// What the one holding that `from` and `into` become would pass of the
// limits of a holding; one phrase a limit, none when it fits.
QStringList limitsPassedByMerge(const HoldingEntry& into, const HoldingEntry& from)
{
    using count_text::thousands;
    QStringList passed;
    // Entry 0 of each list is empty.
    const qint64 transactions = qint64(into.Transactions.size()) - 1 + qint64(from.Transactions.size()) - 1;
    if (transactions > kMostTransactions)
        passed << QStringLiteral("%1 transactions, more than the %2 a holding can number")
                      .arg(thousands(transactions), thousands(kMostTransactions));
    // Added in 64 bits, as two valid quantities can exceed 32: 2,000,000,000 and 2,000,000,000
    // make 4,000,000,000, which must be seen here and not wrap round.
    const qint64 units = qint64{into.Quantity} + from.Quantity;
    if (units < kLeastQuantity || units > kMostQuantity)
        passed << QStringLiteral("a quantity of %1 units, outside the %2 to %3 a holding can store")
                      .arg(thousands(units), thousands(kLeastQuantity), thousands(kMostQuantity));
    return passed;
}

// Moves holding `from` into holding `into` of the same portfolio: the units
// added, the average weighted, the transactions appended. The merge lies
// within the limits of a holding (renameRefusals).
void mergeHolding(PortfolioEntry& portfolio, std::int32_t from, std::int32_t into)
{
    HoldingEntry moved = std::move(holdingAt(portfolio, from));
    HoldingEntry& target = holdingAt(portfolio, into);
    // Must come before the quantity is changed, because the average is weighted with the target's
    // old quantity.
    target.AveragePrice = ReCalculateWeightedPrice(target.Quantity, target.AveragePrice, moved.Quantity,
                                                   moved.AveragePrice);
    target.Quantity = static_cast<std::int32_t>(std::int64_t{target.Quantity} + moved.Quantity);
    // Starts at the second entry, so that the empty entry 0 of the moved list does not land among
    // the target's transactions.
    target.Transactions.insert(target.Transactions.end(), moved.Transactions.begin() + 1, moved.Transactions.end());
    // Erased last: the erase shifts the holdings behind `from`, which would make both `into` and
    // the target reference wrong if `into` lies further on.
    eraseHolding(portfolio, from);
}

// Renames the holding of `oldSymbol` in one portfolio; false when it has none.
bool renameIn(PortfolioEntry& portfolio, const QString& oldSymbol, const QString& newSymbol)
{
    const RenamedHolding holding = findRenamed(portfolio, oldSymbol, newSymbol);
    if (holding.renamed == 0)
        return false;
    HoldingEntry& renamed = holdingAt(portfolio, holding.renamed);
    // Done for a merge as well as a plain rename. Loading files each transaction under the holding
    // of its symbol (placeOf), so one left with the old symbol would be dropped at the next load.
    for (std::size_t j = 1; j < renamed.Transactions.size(); ++j)
        renamed.Transactions[j].Symbol.assign(newSymbol);
    if (holding.mergedInto != 0) {
        mergeHolding(portfolio, holding.renamed, holding.mergedInto);
        return true;
    }
    // The holding is taken out and placed anew, because its position depends on its symbol. Its
    // content is moved out before the erase, after which `renamed` no longer refers to it.
    HoldingEntry moved = std::move(renamed);
    eraseHolding(portfolio, holding.renamed);
    moved.Symbol.assign(newSymbol);
    symbol_order::placeHolding(portfolio, std::move(moved));
    return true;
}

// renameRefusals for symbols without surrounding blanks.
QStringList refusalsOf(const QString& oldSymbol, const QString& newSymbol)
{
    // Changes nothing. It finds the holdings with findRenamed, just as renameIn does, so the
    // merges checked here are the ones a rename would carry out.
    const PortfolioListType& list = portfolios().PortfolioList;
    QStringList refusals;
    for (std::size_t a = 1; a < list.size(); ++a) {
        const PortfolioEntry& portfolio = list[a];
        const RenamedHolding holding = findRenamed(portfolio, oldSymbol, newSymbol);
        // Zero covers both a portfolio without the old symbol and a rename without a merge;
        // neither adds up quantities or transactions, so no limit can be passed.
        if (holding.mergedInto == 0)
            continue;
        const QStringList passed = limitsPassedByMerge(portfolio.Holdings[std::size_t(holding.mergedInto)],
                                                       portfolio.Holdings[std::size_t(holding.renamed)]);
        if (!passed.isEmpty())
            refusals << QStringLiteral("\"%1\": %2 and %3 together would hold %4.")
                            .arg(portfolio.Name.trimmed(), oldSymbol, newSymbol, passed.join(QStringLiteral(" and ")));
    }
    return refusals;
}

} // namespace

// Appends a copy in memory; writing it is left to PORTFOLIO_Save. The portfolio's Number is not
// set here, since a save numbers the portfolios by their position in the list. Returns false, with
// the list unchanged, when the limit is reached.
bool PORTFOLIO_Add(const PortfolioEntry& portfolio)
{
    return guarded(kModule, "PORTFOLIO_Add", [&portfolio] {
        PortfolioListType& list = portfolios().PortfolioList;
        // Entry 0 is empty: with the new one the list holds size() portfolios.
        if (!record_limit::fits(modPortfolioIO::portfolioFilePath(), static_cast<qint64>(list.size()),
                                modPortfolioIO::kMostPortfolios, QStringLiteral("portfolios")))
            return false;
        // Comes after the last check and before the first change, an order the other changing
        // routines here follow too, so a refused call has no effect.
        keepPortfoliosForAction();
        list.push_back(portfolio);
        return true;
    });
}

// Returns true when the portfolio on display was the one removed. CurrentPortfolio then keeps its
// value, which now names the following portfolio or lies past the end, so the caller has to choose
// what to display next.
bool removePortfolio(std::int32_t position)
{
    return guarded(kModule, "PORTFOLIO_Delete", [position] {
        portfolioAt(position);
        keepPortfoliosForAction();
        PortfolioContext& context = portfolios();
        context.PortfolioList.erase(context.PortfolioList.begin() + position);
        if (position == context.CurrentPortfolio)
            return true;
        // Keeps the same portfolio on display although the list has shifted: with 3 current,
        // removing 1 makes it 2, while removing 5 leaves it at 3.
        if (position < context.CurrentPortfolio)
            --context.CurrentPortfolio;
        return false;
    });
}

// Does not compare the name with those of other portfolios; PORTFOLIO_Exists answers that. The
// name is stored without surrounding blanks.
void PORTFOLIO_Rename(std::int32_t position, const QString& name)
{
    guarded(kModule, "PORTFOLIO_Rename", [position, &name] {
        portfolioAt(position);
        keepPortfoliosForAction();
        portfolioAt(position).Name.assign(trimBlanks(name));
    });
}

// Removes one holding with the symbol EMPTY from the current portfolio. When there is none,
// nothing is kept for the action and nothing changes.
void PORTFOLIO_Entry_Delete()
{
    guarded(kModule, "PORTFOLIO_Entry_Delete", [] {
        PortfolioEntry& portfolio = portfolio_access::currentPortfolio();
        if (const std::int32_t marked = holdingWithSymbol(portfolio, "EMPTY"); marked != 0) {
            keepPortfoliosForAction();
            eraseHolding(portfolio, marked);
        }
    });
}

// The holding's transactions go with it. Positions after it drop by one, so a caller that removes
// several should start with the highest.
void PORTFOLIO_Entry_Delete(std::int32_t position)
{
    guarded(kModule, "PORTFOLIO_Entry_Delete", [position] {
        holdingAt(portfolio_access::currentPortfolio(), position);
        keepPortfoliosForAction();
        eraseHolding(portfolio_access::currentPortfolio(), position);
    });
}

// The balance is in the integer currency form that currencyToDouble converts, not a plain amount.
// The cash transactions are not touched.
void setCashBalance(std::int32_t position, std::int64_t balance)
{
    guarded(kModule, "setCashBalance", [position, balance] {
        portfolioAt(position);
        keepPortfoliosForAction();
        portfolioAt(position).CashBalance = balance;
    });
}

// Clears only the quantity: unlike a deletion, this leaves the average price and the transactions
// with the holding.
void makeHoldingPrior(std::int32_t position)
{
    guarded(kModule, "makeHoldingPrior", [position] {
        holdingAt(portfolio_access::currentPortfolio(), position);
        keepPortfoliosForAction();
        holdingAt(portfolio_access::currentPortfolio(), position).Quantity = 0;
    });
}

// Overwrites both values as given: no average is weighted and no transaction is added, so the
// caller passes final figures.
void setHolding(std::int32_t position, std::int32_t quantity, double averagePrice)
{
    guarded(kModule, "setHolding", [=] {
        holdingAt(portfolio_access::currentPortfolio(), position);
        keepPortfoliosForAction();
        HoldingEntry& holding = holdingAt(portfolio_access::currentPortfolio(), position);
        holding.Quantity = quantity;
        holding.AveragePrice = averagePrice;
    });
}

// Unlike a portfolio's name, the notes keep their surrounding blanks when passed on to be stored.
void setPortfolioNotes(std::int32_t position, const QString& notes)
{
    guarded(kModule, "setPortfolioNotes", [position, &notes] {
        portfolioAt(position);
        keepPortfoliosForAction();
        portfolioAt(position).Notes.assign(notes);
    });
}

// Edits the record in place, so `stored` must refer to the entry inside the model and not to a
// copy. Without a certificate number the old one stays; an empty string, by contrast, overwrites
// it.
void setTransactionText(TransactionRecord& stored, const QString& notes,
                        const std::optional<QString>& certificateNumber)
{
    guarded(kModule, "setTransactionText", [&] {
        keepPortfoliosForAction();
        stored.Notes.assign(notes);
        if (certificateNumber)
            stored.CertificateNumber.assign(*certificateNumber);
    });
}

// Stores copies in the context, beside the portfolio list. PORTFOLIO_Save does not write these two
// records, so they last only as long as the context holds them.
void setExerciseRecords(const TransactionRecord& exercise, const TransactionRecord& result)
{
    guarded(kModule, "setExerciseRecords", [&] {
        keepPortfoliosForAction();
        portfolios().ExerciseTransaction = exercise;
        portfolios().ExerciseResultTransaction = result;
    });
}

// Adds up close times quantity over the holdings, then the cash: 100 units at 12.50 with 500 in
// cash give 1,750. Holdings with a quantity of 0 add nothing.
double Determine_CurrentValue(std::int32_t position)
{
    return guarded(kModule, "Determine_CurrentValue", [position] {
        const PortfolioEntry& portfolio = portfolioAt(position);
        double holdings = 0;
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
            holdings += static_cast<double>(portfolio.Holdings[k].Close) * portfolio.Holdings[k].Quantity;
        // Summed as currency and converted once, so the value shows no binary residue.
        const std::optional<std::int64_t> holdingsValue = currencyIfInRange(holdings);
        // Two steps can leave the currency range, the holdings alone or their sum with the cash;
        // either one leads to the plain floating-point sum below.
        if (const auto value = holdingsValue ? currencySum(*holdingsValue, portfolio.CashBalance) : std::nullopt)
            return currencyToDouble(*value);
        // Beyond the currency range (damaged prices): the value is only shown, never stored.
        return holdings + currencyToDouble(portfolio.CashBalance);
    });
}

// Day and month are padded to two digits and the day comes first, whatever the system's locale: 5
// March 2024 becomes 05/03/2024.
QString ConvertDate(OleDate date)
{
    return guarded(kModule, "ConvertDate", [date] {
        const QDate day = dateFromOle(date);
        return QStringLiteral("%1/%2/%3")
            .arg(day.day(), 2, 10, QLatin1Char('0'))
            .arg(day.month(), 2, 10, QLatin1Char('0'))
            .arg(day.year());
    });
}

// Position 0 asks for the portfolio on display. Each symbol is followed by a blank, the last one
// too, as in "ABC XYZ "; PriorList takes the text apart again at those blanks.
QString PriorHoldings(std::int32_t position)
{
    return guarded(kModule, "PriorHoldings", [position] {
        const std::int32_t at = position == 0 ? portfolios().CurrentPortfolio : position;
        // With no portfolio on display the empty entry 0 has no holdings.
        const PortfolioEntry& portfolio = at == 0 ? portfolios().PortfolioList.front() : portfolioAt(at);
        QString list;
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
            if (portfolio.Holdings[k].isPrior())
                list += portfolio.Holdings[k].Symbol.trimmed() + QLatin1Char(' ');
        return list;
    });
}

// Splits the whole list for a single question; to test many symbols against one list, build a
// PriorList once and ask that.
bool RETURN_IsCurrent(const QString& list, const QString& symbol)
{
    return guarded(kModule, "RETURN_IsCurrent", [&list, &symbol] {
        return PriorList(list).isCurrent(symbol);
    });
}

PriorList::PriorList(const QString& list)
{
    // An empty list has no pieces; otherwise every single blank separates
    // two pieces, so a list ending in a blank has an empty last piece.
    if (list.isEmpty())
        return;
    // The empty last piece has an effect: after "ABC " a blank symbol counts as prior, while with
    // an empty list it counts as current.
    for (const QString& piece : list.split(QLatin1Char(' ')))
        m_pieces.insert(trimBlanks(piece));
}

// Current means only that the list does not name the symbol, so one that the portfolio never held
// is current as well. Apart from surrounding blanks the match is exact, including upper and lower
// case.
bool PriorList::isCurrent(const QString& symbol) const
{
    return !m_pieces.contains(trimBlanks(symbol));
}

// Renames the symbol in all portfolios and saves them. The result tells whether the portfolio on
// display held the old symbol, not whether anything was renamed: false can also mean that only
// other portfolios changed.
bool renameHoldings(const QString& oldSymbol, const QString& newSymbol)
{
    return guarded(kModule, "renameHoldings", [&oldSymbol, &newSymbol] {
        const QString from = trimBlanks(oldSymbol);
        const QString to = trimBlanks(newSymbol);
        // Checked for every portfolio before any is changed, so that a
        // refused rename leaves them all as they were.
        if (const QStringList refusals = refusalsOf(from, to); !refusals.isEmpty())
            VD_FAIL(refusals.join(QLatin1Char(' ')));
        keepPortfoliosForAction();
        PortfolioContext& context = portfolios();
        bool renamedAny = false;
        bool currentHeld = false;
        for (std::size_t a = 1; a < context.PortfolioList.size(); ++a) {
            // Called for every portfolio, even once currentHeld is true, because the call does the
            // renaming itself.
            if (renameIn(context.PortfolioList[a], from, to)) {
                renamedAny = true;
                currentHeld = currentHeld || static_cast<std::int32_t>(a) == context.CurrentPortfolio;
            }
        }
        // The files are rewritten only when some portfolio held the old symbol.
        if (renamedAny)
            PORTFOLIO_Save();
        return currentHeld;
    });
}

// Lets a caller ask beforehand what would make renameHoldings fail, with the same trimming and the
// same checks. An empty result means that no merge would pass a limit; otherwise there is one
// sentence for each portfolio concerned.
QStringList renameRefusals(const QString& oldSymbol, const QString& newSymbol)
{
    return guarded(kModule, "renameRefusals",
                   [&oldSymbol, &newSymbol] { return refusalsOf(trimBlanks(oldSymbol), trimBlanks(newSymbol)); });
}

} // namespace vd::modPortfolio
