// Adding, removing and renaming portfolios and holdings, the value of a
// portfolio, the date text of the history rows and the prior holdings.
#include "vd/portfolio/modPortfolio.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/portfolio/symbol_order.h"

#include <limits>

namespace vd::modPortfolio {

namespace {

constexpr char kModule[] = "modPortfolio";

using portfolio_access::holdingAt;
using portfolio_access::holdingWithSymbol;
using portfolio_access::portfolioAt;

void eraseHolding(PortfolioEntry& portfolio, std::int32_t position)
{
    holdingAt(portfolio, position);
    portfolio.Holdings.erase(portfolio.Holdings.begin() + position);
}

// Moves holding `from` into holding `into` of the same portfolio: the units
// added, the average weighted, the transactions appended.
void mergeHolding(PortfolioEntry& portfolio, std::int32_t from, std::int32_t into)
{
    HoldingEntry moved = std::move(holdingAt(portfolio, from));
    HoldingEntry& target = holdingAt(portfolio, into);
    target.AveragePrice = ReCalculateWeightedPrice(target.Quantity, target.AveragePrice, moved.Quantity,
                                                   moved.AveragePrice);
    const std::int64_t units = std::int64_t{target.Quantity} + moved.Quantity;
    if (units > std::numeric_limits<std::int32_t>::max() || units < std::numeric_limits<std::int32_t>::min())
        VD_FAIL(QStringLiteral("Overflow"));
    target.Quantity = static_cast<std::int32_t>(units);
    target.Transactions.insert(target.Transactions.end(), moved.Transactions.begin() + 1, moved.Transactions.end());
    eraseHolding(portfolio, from);
}

// Renames the holding of `oldSymbol` in one portfolio; false when it has none.
bool renameIn(PortfolioEntry& portfolio, const QString& oldSymbol, const QString& newSymbol)
{
    const QByteArray oldBytes = toCp1252(oldSymbol);
    const std::int32_t k = holdingWithSymbol(portfolio, std::string_view(oldBytes.constData(), oldBytes.size()));
    if (k == 0)
        return false;
    for (std::size_t j = 1; j < portfolio.Holdings[k].Transactions.size(); ++j)
        portfolio.Holdings[k].Transactions[j].Symbol.assign(newSymbol);
    FixedText<15> renamed;
    renamed.assign(newSymbol);
    if (const std::int32_t existing = holdingWithSymbol(portfolio, renamed.trimmedBytes()); existing != 0 && existing != k) {
        mergeHolding(portfolio, k, existing);
        return true;
    }
    HoldingEntry holding = std::move(portfolio.Holdings[k]);
    eraseHolding(portfolio, k);
    holding.Symbol = renamed;
    symbol_order::placeHolding(portfolio, std::move(holding));
    return true;
}

} // namespace

bool PORTFOLIO_Add(const PortfolioEntry& portfolio)
{
    return guarded(kModule, "PORTFOLIO_Add", [&portfolio] {
        PortfolioListType& list = portfolios().PortfolioList;
        // Entry 0 is empty: with the new one the list holds size() portfolios.
        if (!record_limit::fits(modPortfolioIO::portfolioFilePath(), static_cast<qint64>(list.size()),
                                modPortfolioIO::kMostPortfolios, QStringLiteral("portfolios")))
            return false;
        list.push_back(portfolio);
        return true;
    });
}

bool removePortfolio(std::int32_t position)
{
    return guarded(kModule, "PORTFOLIO_Delete", [position] {
        portfolioAt(position);
        PortfolioContext& context = portfolios();
        context.PortfolioList.erase(context.PortfolioList.begin() + position);
        if (position == context.CurrentPortfolio)
            return true;
        if (position < context.CurrentPortfolio)
            --context.CurrentPortfolio;
        return false;
    });
}

void PORTFOLIO_Rename(std::int32_t position, const QString& name)
{
    guarded(kModule, "PORTFOLIO_Rename", [position, &name] { portfolioAt(position).Name.assign(trimBlanks(name)); });
}

void PORTFOLIO_Entry_Delete()
{
    guarded(kModule, "PORTFOLIO_Entry_Delete", [] {
        PortfolioEntry& portfolio = portfolio_access::currentPortfolio();
        if (const std::int32_t marked = holdingWithSymbol(portfolio, "EMPTY"); marked != 0)
            eraseHolding(portfolio, marked);
    });
}

void PORTFOLIO_Entry_Delete(std::int32_t position)
{
    guarded(kModule, "PORTFOLIO_Entry_Delete",
            [position] { eraseHolding(portfolio_access::currentPortfolio(), position); });
}

double Determine_CurrentValue(std::int32_t position)
{
    return guarded(kModule, "Determine_CurrentValue", [position] {
        const PortfolioEntry& portfolio = portfolioAt(position);
        double holdings = 0;
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
            holdings += static_cast<double>(portfolio.Holdings[k].Close) * portfolio.Holdings[k].Quantity;
        // Summed as currency and converted once, so the value shows no binary residue.
        const std::optional<std::int64_t> holdingsValue = currencyIfInRange(holdings);
        if (const auto value = holdingsValue ? currencySum(*holdingsValue, portfolio.CashBalance) : std::nullopt)
            return currencyToDouble(*value);
        // Beyond the currency range (damaged prices): the value is only shown, never stored.
        return holdings + currencyToDouble(portfolio.CashBalance);
    });
}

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
    for (const QString& piece : list.split(QLatin1Char(' ')))
        m_pieces.insert(trimBlanks(piece));
}

bool PriorList::isCurrent(const QString& symbol) const
{
    return !m_pieces.contains(trimBlanks(symbol));
}

bool renameHoldings(const QString& oldSymbol, const QString& newSymbol)
{
    return guarded(kModule, "renameHoldings", [&oldSymbol, &newSymbol] {
        PortfolioContext& context = portfolios();
        bool renamedAny = false;
        bool currentHeld = false;
        for (std::size_t a = 1; a < context.PortfolioList.size(); ++a) {
            if (renameIn(context.PortfolioList[a], trimBlanks(oldSymbol), trimBlanks(newSymbol))) {
                renamedAny = true;
                currentHeld = currentHeld || static_cast<std::int32_t>(a) == context.CurrentPortfolio;
            }
        }
        if (renamedAny)
            PORTFOLIO_Save();
        return currentHeld;
    });
}

} // namespace vd::modPortfolio
